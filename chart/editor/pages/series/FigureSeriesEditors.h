#pragma once
// The pages of series whose points are figures: the shape (one figure with text between two
// corners), Gantt bars and arrows. Every control writes at once.
#include "chart/editor/pages/series/ArrowSeriesEditor.form.h"
#include "chart/editor/pages/series/ChartShapeEditor.form.h"
#include "chart/editor/pages/series/GanttSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TArrowSeries;
class TChartShape;
class TEdit;
class TGanttSeries;
class TSeriesPointerEditor;

class TChartShapeEditor : public TSubjectPage, public TChartShapeEditorControls {
    TV_CLASS(TChartShapeEditor, TSubjectPage)
public:
    explicit TChartShapeEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void SEX0Change(TObject* Sender);
    void SEY0Change(TObject* Sender);
    void SEX1Change(TObject* Sender);
    void SEY1Change(TObject* Sender);
    void MemoTextChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TChartShape* shape() const;
    // A corner edit's number written through setter; a text that is not a number writes nothing.
    void writePosition(TEdit& edit, void (TChartShape::*setter)(double));
};

class TGanttSeriesEditor : public TSubjectPage, public TGanttSeriesEditorControls {
    TV_CLASS(TGanttSeriesEditor, TSubjectPage)
public:
    explicit TGanttSeriesEditor(TComponent* owner);

    TSeriesPointerEditor* PointerPage() const { return pointerPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BColorClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGanttSeries* series() const;
    TSeriesPointerEditor* pointerPage_ = nullptr;  // with free notification
};

class TArrowSeriesEditor : public TSubjectPage, public TArrowSeriesEditorControls {
    TV_CLASS(TArrowSeriesEditor, TSubjectPage)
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
    TArrowSeries* series() const;
};

void StartFigureSeriesEditorsUnit();
