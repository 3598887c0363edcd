#pragma once
// The pages of the funnel, pyramid and volume pipe series: limits, colours, sizes, transparency
// and the pens and pattern of each. Every control writes at once.
#include "chart/editor/pages/series/FunnelSeriesEditor.form.h"
#include "chart/editor/pages/series/PyramidSeriesEditor.form.h"
#include "chart/editor/pages/series/VolumePipeSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TFunnelSeries;
class TPropertyBindings;
class TPyramidSeries;
class TVolumePipeSeries;

class TFunnelSeriesEditor : public TForm, public TFunnelSeriesEditorControls {
    TV_CLASS(TFunnelSeriesEditor, TForm)
public:
    explicit TFunnelSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Button1Click(TObject* Sender);


protected:
    void Loaded() override;

private:
    TFunnelSeries* series_ = nullptr;
    bool updating_ = true;
};

class TPyramidSeriesEditor : public TForm, public TPyramidSeriesEditorControls {
    TV_CLASS(TPyramidSeriesEditor, TForm)
public:
    explicit TPyramidSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void BColorClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void refreshDefaultColor();

    TPyramidSeries* series_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = true;
};

class TVolumePipeSeriesEditor : public TForm, public TVolumePipeSeriesEditorControls {
    TV_CLASS(TVolumePipeSeriesEditor, TForm)
public:
    explicit TVolumePipeSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void CBDirectionChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void TBTranspChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TVolumePipeSeries* writable() const { return updating_ ? nullptr : series_; }

    TVolumePipeSeries* series_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = true;
};

void StartFunnelSeriesEditorsUnit();
