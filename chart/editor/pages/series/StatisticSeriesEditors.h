#pragma once
// The pages of the histogram series and of the error series (error and error bar): colours,
// origin, border and lines; error width, its units and style, and the error pen.
#include "chart/editor/pages/series/ErrorSeriesEditor.form.h"
#include "chart/editor/pages/series/HistogramSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TBarSeriesEditor;
class TCustomErrorSeries;
class THistogramSeries;
class TPenDialog;
class TPropertyBindings;

class THistogramSeriesEditor : public TForm, public THistogramSeriesEditorControls {
    TV_CLASS(THistogramSeriesEditor, TForm)
public:
    explicit THistogramSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBUseOriginClick(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    THistogramSeries* series_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = true;
};

class TErrorSeriesEditor : public TForm, public TErrorSeriesEditorControls {
    TV_CLASS(TErrorSeriesEditor, TForm)
public:
    explicit TErrorSeriesEditor(TComponent* owner);

    TBarSeriesEditor* BarPage() const { return barPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void BColorClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomErrorSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    // Error bar series list only the vertical styles, which start at the fourth.
    int styleOffset() const;

    TCustomErrorSeries* series_ = nullptr;
    TBarSeriesEditor* barPage_ = nullptr;  // with free notification
    TPenDialog* borderEditor_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = false;
};

void StartStatisticSeriesEditorsUnit();
