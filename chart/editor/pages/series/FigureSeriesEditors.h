#pragma once
// The pages of series whose points are figures: the shape (one figure with text between two
// corners), Gantt bars and arrows. Every control writes at once.
#include "chart/editor/pages/series/ArrowSeriesEditor.form.h"
#include "chart/editor/pages/series/ChartShapeEditor.form.h"
#include "chart/editor/pages/series/GanttSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TArrowSeries;
class TChartShape;
class TEdit;
class TGanttSeries;
class TPropertyBindings;
class TSeriesPointerEditor;

class TChartShapeEditor : public TForm, public TChartShapeEditorControls {
    TV_CLASS(TChartShapeEditor, TForm)
public:
    explicit TChartShapeEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void SEX0Change(TObject* Sender);
    void SEY0Change(TObject* Sender);
    void SEX1Change(TObject* Sender);
    void SEY1Change(TObject* Sender);
    void MemoTextChange(TObject* Sender);
    void RGAlignClick(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TChartShape* writable() const { return updating_ ? nullptr : shape_; }
    // A corner edit's number written through setter; a text that is not a number writes nothing.
    void writePosition(TEdit& edit, void (TChartShape::*setter)(double));

    TChartShape* shape_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = true;
};

class TGanttSeriesEditor : public TForm, public TGanttSeriesEditorControls {
    TV_CLASS(TGanttSeriesEditor, TForm)
public:
    explicit TGanttSeriesEditor(TComponent* owner);

    TSeriesPointerEditor* PointerPage() const { return pointerPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BColorClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGanttSeries* series_ = nullptr;
    TSeriesPointerEditor* pointerPage_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
};

class TArrowSeriesEditor : public TForm, public TArrowSeriesEditorControls {
    TV_CLASS(TArrowSeriesEditor, TForm)
public:
    explicit TArrowSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void SBPercentChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TArrowSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TArrowSeries* series_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = false;
};

void StartFigureSeriesEditorsUnit();
