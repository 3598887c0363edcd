#pragma once
// The pages of the gauge family, one chain each adding the controls of the next gauge class:
// numeric (value, palette, digital font, markers, frame and face), linear (scale axis, ranges,
// value area, maximum indicator and hand), circular (angles, clock, centre, face and several
// hands) and knob (axis inside, active centre and highlight). The markers of a numeric gauge are
// listed on a tools page of their own.
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/series/CircularGaugeEditor.form.h"
#include "chart/editor/pages/series/KnobGaugeEditor.form.h"
#include "chart/editor/pages/series/LinearGaugeEditor.form.h"
#include "chart/editor/pages/series/NumericGaugeEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCustomGauge;
class TCustomGaugeMinMax;
class TCircularGauge;
class TFormZebAxis;
class TKnobGauge;
class TNumericMarkers;
class TPropertyBindings;
class TSeriesPointerEditor;

// The tools page on the marker list of a numeric gauge: "add" makes a "Marker", "clone" copies
// the selected marker onto the same gauge.
class TMarkersEditor : public TFormZebTools {
    TV_CLASS(TMarkersEditor, TFormZebTools)
public:
    explicit TMarkersEditor(TComponent* owner);

    TNumericMarkers* Markers() const { return markers_; }
    void SetMarkers(TNumericMarkers* value);

    TZebCustomTool* CloneTool(TZebCustomTool* tool) override;
    TZebCustomTool* AddNewTool() override;

private:
    TNumericMarkers* markers_ = nullptr;
};

class TNumericGaugeEditor : public TSubjectPage, public TNumericGaugeEditorControls {
    TV_CLASS(TNumericGaugeEditor, TSubjectPage)
public:
    explicit TNumericGaugeEditor(TComponent* owner);

    TCustomGauge* Gauge() const;
    TMarkersEditor* MarkersPage() const { return markersPage_; }

    void FormShow(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void CBPaletteChange(TObject* Sender);
    void BBrushClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Writes only while showing and not loading.
    bool Writing() const;
    void step(double delta);

private:
    TMarkersEditor* markersPage_ = nullptr;  // owned by its tab's form, with free notification
    TPropertyBindings* numericBindings_ = nullptr;  // a numeric gauge's own
};

class TLinearGaugeEditor : public TNumericGaugeEditor, public TLinearGaugeEditorControls {
    TV_CLASS(TLinearGaugeEditor, TNumericGaugeEditor)
public:
    explicit TLinearGaugeEditor(TComponent* owner);
    void BeforeDestruction() override;

    TCustomGaugeMinMax* MinMax() const;
    TSeriesPointerEditor* RangeEditor() const { return rangeEditor_; }
    TFormZebAxis* AxisPage() const { return axisPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void EIncrChange(TObject* Sender);
    void EFormatChange(TObject* Sender);
    void CBLabelsClick(TObject* Sender);
    void Button3Click(TObject* Sender);
    void EMinorChange(TObject* Sender);
    void EMinLengthChange(TObject* Sender);
    void EAxisTitleChange(TObject* Sender);
    void CBUseColorPaletteClick(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void LBRangesClick(TObject* Sender);
    void SBAddRangeClick(TObject* Sender);
    void BDeleteRangeClick(TObject* Sender);
    void EStartRangeChange(TObject* Sender);
    void EEndRangeChange(TObject* Sender);
    void CBSpiralledClick(TObject* Sender);
    void ERangePosChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    // The controls that only copy a property of a gauge with a scale, the derived pages' too.
    TPropertyBindings* minMaxBindings_ = nullptr;

private:
    void fillRanges(int select);

    TSeriesPointerEditor* rangeEditor_ = nullptr;  // with free notification
    TFormZebAxis* axisPage_ = nullptr;             // with free notification; its title pages moved here
};

class TCircularGaugeEditor : public TLinearGaugeEditor, public TCircularGaugeEditorControls {
    TV_CLASS(TCircularGaugeEditor, TLinearGaugeEditor)
public:
    explicit TCircularGaugeEditor(TComponent* owner);

    TCircularGauge* Circular() const;
    TSeriesPointerEditor* HandEditor() const { return handEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void LBHandsClick(TObject* Sender);
    void BAddHandClick(TObject* Sender);
    void BDeleteHandClick(TObject* Sender);
    void EHandValueChange(TObject* Sender);
    void EHandDistanceChange(TObject* Sender);
    void EHandOffsetChange(TObject* Sender);
    void CBHandStyleChange(TObject* Sender);
    // The page's colour hook: the face colour.
    void SetColor(TColor color);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillHands(int select);

    TPropertyBindings* clockBindings_ = nullptr;  // a clock's own, read only for a clock
    TSeriesPointerEditor* handEditor_ = nullptr;  // with free notification
};

class TKnobGaugeEditor : public TCircularGaugeEditor, public TKnobGaugeEditorControls {
    TV_CLASS(TKnobGaugeEditor, TCircularGaugeEditor)
public:
    explicit TKnobGaugeEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl4Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TKnobGauge* knob() const;
};

void StartGaugeEditorsUnit();
