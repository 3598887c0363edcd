#pragma once
// The image tool's page: the picture drawn over the series' area (browse, clear, filters, save)
// and the border pen.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TButton;
class TChartImageTool;
class TImage;
class TPageControl;
class TTabSheet;

class TChartImageToolEditor : public TSeriesToolEditor {
    TV_CLASS(TChartImageToolEditor, TSeriesToolEditor)
public:
    explicit TChartImageToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void BSaveClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TImage* Image1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* BSave = nullptr;

protected:
    void Loaded() override;

private:
    // Button1 clears a picture that is there, else browses for one; preview and save follow.
    void refreshImage();

    TChartImageTool* image_ = nullptr;
    bool clears_ = false;
};

void RegisterChartImageToolEditor();
