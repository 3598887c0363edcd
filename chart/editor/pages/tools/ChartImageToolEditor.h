#pragma once
// The image tool's page: the picture drawn over the series' area (browse, clear, filters, save)
// and the border pen.
#include "chart/editor/pages/tools/ChartImageToolEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TChartImageTool;

class TChartImageToolEditor : public TSeriesToolEditor, public TChartImageToolEditorControls {
    TV_CLASS(TChartImageToolEditor, TSeriesToolEditor)
public:
    explicit TChartImageToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void BSaveClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Button1 clears a picture that is there, else browses for one; preview and save follow.
    void refreshImage();
    TChartImageTool* image() const;

    bool clears_ = false;
};

void RegisterChartImageToolEditor();
