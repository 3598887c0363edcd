#pragma once
// The page of polar series (polar, radar, polar bar) and the pages derived from it for polar grid,
// wind rose and rose series: circle, increments, colours, nulls, draw style and the angle labels;
// pen, pattern, background and border tabs filled on first visit. It adds the "Point" and
// "Circled" tabs to the series form once. Every control writes at once.
#include "chart/editor/pages/series/CircledLineOptions.h"
#include "chart/editor/pages/series/PolarContourSeriesEditor.form.h"
#include "chart/editor/pages/series/PolarGridEditor.form.h"
#include "chart/editor/pages/series/PolarSeriesEditor.form.h"
#include "chart/editor/pages/series/RoseSeriesEditor.form.h"
#include "chart/editor/pages/series/WindRoseEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCircledSeriesEditor;
class TContourSeriesEditor;
class TCustomPolarSeries;
class TGrid3DSeriesEditor;
class TSeriesPointerEditor;

class TPolarSeriesEditor : public TSubjectPage, public TPolarSeriesEditorControls {
    TV_CLASS(TPolarSeriesEditor, TSubjectPage)
public:
    explicit TPolarSeriesEditor(TComponent* owner);

    // The edited series, from Tag.
    virtual TCustomPolarSeries* GetPolarSeries() const;
    TCircledSeriesEditor* CircledPage() const { return circledPage_; }
    TSeriesPointerEditor* PointerPage() const { return pointerPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void SEAngleIncChange(TObject* Sender);
    void SERadiusIncChange(TObject* Sender);
    void BColorClick(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBNullsChange(TObject* Sender);
    void CBAngleLabelsClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The series while the page shows and is not loading.
    TCustomPolarSeries* writable() const;
    void SubjectFreed() override;

private:
    TCustomPolarSeries* edited() const;
    void enableLabels();

    TSeriesPointerEditor* pointerPage_ = nullptr;  // with free notification
    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
    TCircledLineOptions lineOptions_;
};

// Polar grid series: centred cells and grid style in place of the circle and draw style, and a
// "Palette" tab holding the palette page, made once.
class TPolarGridEditor : public TPolarSeriesEditor, public TPolarGridEditorControls {
    TV_CLASS(TPolarGridEditor, TPolarSeriesEditor)
public:
    explicit TPolarGridEditor(TComponent* owner);
    ~TPolarGridEditor() override;

    TGrid3DSeriesEditor* PalettePage() const { return palettePage_; }

    void PolarGridShow(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // No owner: the page frees it unless its tab's controls went first (free notification).
    TGrid3DSeriesEditor* palettePage_ = nullptr;
    TPropertyBindings* gridBindings_ = nullptr;
};

// Wind rose series: mirrored labels and angles; no clockwise labels.
class TWindRoseEditor : public TPolarSeriesEditor, public TWindRoseEditorControls {
    TV_CLASS(TWindRoseEditor, TPolarSeriesEditor)
public:
    explicit TWindRoseEditor(TComponent* owner);

    void WindRoseShow(TObject* Sender);


protected:
    void Loaded() override;

private:
    TPropertyBindings* roseBindings_ = nullptr;
};

// Rose series: stacking of the roses.
class TRoseSeriesEditor : public TPolarSeriesEditor, public TRoseSeriesEditorControls {
    TV_CLASS(TRoseSeriesEditor, TPolarSeriesEditor)
public:
    explicit TRoseSeriesEditor(TComponent* owner);

    void RoseShow(TObject* Sender);


protected:
    void Loaded() override;

private:
    TPropertyBindings* roseBindings_ = nullptr;
};

// Polar contour series: the contour page's level controls lent to a "Levels" tab (the contour page
// keeps owning them and frees them once) and the "Grid 3D" tab of the inner contour.
class TPolarContourSeriesEditor : public TPolarSeriesEditor, public TPolarContourSeriesEditorControls {
    TV_CLASS(TPolarContourSeriesEditor, TPolarSeriesEditor)
public:
    explicit TPolarContourSeriesEditor(TComponent* owner);
    ~TPolarContourSeriesEditor() override;

    TContourSeriesEditor* ContourPage() const { return contourPage_; }
    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }

    void PolarContourShow(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TContourSeriesEditor* contourPage_ = nullptr;  // no owner, with free notification
    TGrid3DSeriesEditor* gridPage_ = nullptr;      // with free notification
};

void StartPolarSeriesEditorUnit();
