#pragma once
// The pages most tool pages stand on: a series selector for tools bound to a series, an axis
// selector with a border button for tools bound to an axis. The tool is the page's subject: it
// comes from the page's Tag at showing and is let go when freed.
#include <cstddef>
#include <functional>

#include "chart/editor/pages/tools/AxisToolEditor.form.h"
#include "chart/editor/pages/tools/SeriesToolEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TChartAxis;
class TChartSeries;
class TComboBox;
class TCustomAxisPanel;
class TZebCustomTool;

class TSeriesToolEditor : public TSubjectPage, public TSeriesToolEditorControls {
    TV_CLASS(TSeriesToolEditor, TSubjectPage)
public:
    explicit TSeriesToolEditor(TComponent* owner);

    // "(none)" first, then the chart's series shown in editors; enabled when the chart has series.
    static void FillSeriesCombo(TComboBox& combo, TChartSeries* selected, TCustomAxisPanel* chart);
    // The tool chart's series of seriesClass (or derived), the tool's selected; enabled when any.
    void FillSeriesOfClass(TComboBox& combo, const TMetaClass& seriesClass, bool clear);
    TChartSeries* GetToolSeries() const;
    TZebCustomTool* Tool() const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBSeriesChange(TObject* Sender);


protected:
    // Reads this page's description; a derived page's constructor then reads its additions with
    // InitDerivedPage, whose handlers bind by name to the derived class (its root names again the
    // show and create handlers it overrides).
    TSeriesToolEditor(TComponent* owner, std::nullptr_t);
    void InitDerivedPage(const String& description);
    void Loaded() override;
    // Takes the tool Tag names and fills the selector, then own (the derived page's controls), then
    // the bound controls, under one guard.
    void ReadTool(const std::function<void()>& own = {});
    // After the selector set the tool's series.
    virtual void SeriesChanged() {}
};

class TAxisToolEditor : public TSubjectPage, public TAxisToolEditorControls {
    TV_CLASS(TAxisToolEditor, TSubjectPage)
public:
    explicit TAxisToolEditor(TComponent* owner);

    virtual TChartAxis* GetToolAxis() const;
    virtual void SetToolAxis(TChartAxis* axis);
    TZebCustomTool* Tool() const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBAxisChange(TObject* Sender);


protected:
    // Reads this page's description; a derived page's constructor then reads its additions with
    // InitDerivedPage, whose handlers bind by name to the derived class (its root names again the
    // show and create handlers it overrides).
    TAxisToolEditor(TComponent* owner, std::nullptr_t);
    void InitDerivedPage(const String& description);
    void Loaded() override;
    // Takes the tool Tag names and fills the selector and border button, then own (the derived
    // page's controls), then the bound controls, under one guard.
    void ReadTool(const std::function<void()>& own = {});
};

// The tool pages' stored descriptions and classes (counted from the Tools tab's unit).
void RegisterToolPageBases();
