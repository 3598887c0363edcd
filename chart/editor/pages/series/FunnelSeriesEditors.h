/*
 * Declares three editor pages of one shape: a subject page base that gives access to the edited
 * series, joined with a controls base that supplies the control pointers. The form, click and
 * change handlers are public and are published by name in the source file, while Loaded overrides
 * the base to find and bind the controls. The series classes are forward declared, so code that
 * calls into them needs their own headers.
 */
#pragma once
// The pages of the funnel, pyramid and volume pipe series: limits, colours, sizes, transparency
// and the pens and pattern of each. Every control writes at once.
#include "chart/editor/SubjectPage.h"
#include "chart/editor/pages/series/FunnelSeriesEditor.form.h"
#include "chart/editor/pages/series/PyramidSeriesEditor.form.h"
#include "chart/editor/pages/series/VolumePipeSeriesEditor.form.h"

class TFunnelSeries;
class TPyramidSeries;
class TVolumePipeSeries;

class TFunnelSeriesEditor : public TSubjectPage, public TFunnelSeriesEditorControls {
    TV_CLASS(TFunnelSeriesEditor, TSubjectPage)
public:
    explicit TFunnelSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);


protected:
    void Loaded() override;
};

class TPyramidSeriesEditor : public TSubjectPage, public TPyramidSeriesEditorControls {
    TV_CLASS(TPyramidSeriesEditor, TSubjectPage)
public:
    explicit TPyramidSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBDefColorClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Null when the subject is missing or is no pyramid series, so callers test it.
    TPyramidSeries* series() const;
    void refreshDefaultColor();
};

class TVolumePipeSeriesEditor : public TSubjectPage, public TVolumePipeSeriesEditorControls {
    TV_CLASS(TVolumePipeSeriesEditor, TSubjectPage)
public:
    explicit TVolumePipeSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void CBDirectionChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Used by the handlers that change the series; they do nothing when it returns null.
    TVolumePipeSeries* writable() const;
};

void StartFunnelSeriesEditorsUnit();
