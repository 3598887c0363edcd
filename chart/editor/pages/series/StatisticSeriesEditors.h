#pragma once
// The pages of the histogram series and of the error series (error and error bar): colours,
// origin, border and lines; error width, its units and style, and the error pen.
#include "chart/editor/pages/series/ErrorSeriesEditor.form.h"
#include "chart/editor/pages/series/HistogramSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TBarSeriesEditor;
class TCustomErrorSeries;
class THistogramSeries;
class TPenDialog;

class THistogramSeriesEditor : public TSubjectPage, public THistogramSeriesEditorControls {
    TV_CLASS(THistogramSeriesEditor, TSubjectPage)
public:
    explicit THistogramSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
};

class TErrorSeriesEditor : public TSubjectPage, public TErrorSeriesEditorControls {
    TV_CLASS(TErrorSeriesEditor, TSubjectPage)
public:
    explicit TErrorSeriesEditor(TComponent* owner);

    TBarSeriesEditor* BarPage() const { return barPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomErrorSeries* series() const;
    // Error bar series list only the vertical styles, which start at the fourth.
    int styleOffset() const;

    TBarSeriesEditor* barPage_ = nullptr;  // with free notification
    TPenDialog* borderEditor_ = nullptr;
};

void StartStatisticSeriesEditorsUnit();
