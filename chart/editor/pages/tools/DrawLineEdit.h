#pragma once
// The drawn-lines tool's page: mouse button, drawing and selecting, click tolerance, the style of
// new lines, repainting and the lines' pen.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TCheckBox;
class TDrawLineTool;
class TEdit;
class TPageControl;
class TTabSheet;
class TUpDown;

class TDrawLineEdit : public TSeriesToolEditor {
    TV_CLASS(TDrawLineEdit, TSeriesToolEditor)
public:
    explicit TDrawLineEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBButtonChange(TObject* Sender);
    void CBEnableClick(TObject* Sender);
    void CBSelectClick(TObject* Sender);
    void CBSelectNewClick(TObject* Sender);
    void EPixelsChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBFullRepaintClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TComboFlat* CBButton = nullptr;
    TCheckBox* CBEnable = nullptr;
    TCheckBox* CBSelect = nullptr;
    TCheckBox* CBSelectNew = nullptr;
    TEdit* EPixels = nullptr;
    TUpDown* UDClick = nullptr;
    TComboFlat* CBStyle = nullptr;
    TCheckBox* CBFullRepaint = nullptr;

protected:
    void Loaded() override;

private:
    TDrawLineTool* draw_ = nullptr;
    bool loading_ = false;
};

void RegisterDrawLineEdit();
