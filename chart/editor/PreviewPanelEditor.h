#pragma once
// The print preview panel's own options: moving, resizing, the picture while dragging, the
// orientation, the paper colour, the panel's look (the panel page) and the margin lines' pen.
#include "platform/forms/Forms.h"

class TButtonColor;
class TCheckBox;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TZebPreviewPanel;

class TFormPreviewPanelEditor : public TForm {
    TV_CLASS(TFormPreviewPanelEditor, TForm)
public:
    explicit TFormPreviewPanelEditor(TComponent* owner);
    TFormPreviewPanelEditor(TComponent* owner, TZebPreviewPanel* panel);

    TZebPreviewPanel* Panel() const { return panel_; }

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBAllowMoveClick(TObject* Sender);
    void CBAllowResizeClick(TObject* Sender);
    void CBShowImageClick(TObject* Sender);
    void CBDragImageClick(TObject* Sender);
    void CBAsBitmapClick(TObject* Sender);
    void RGOrientationClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TTabSheet* TabPanel = nullptr;
    TTabSheet* TabMargins = nullptr;
    TCheckBox* CBAllowMove = nullptr;
    TCheckBox* CBAllowResize = nullptr;
    TCheckBox* CBShowImage = nullptr;
    TCheckBox* CBDragImage = nullptr;
    TCheckBox* CBAsBitmap = nullptr;
    TRadioGroup* RGOrientation = nullptr;
    TButtonColor* BPaperColor = nullptr;

protected:
    void Loaded() override;

private:
    TZebPreviewPanel* panel_ = nullptr;  // not owned
    bool filling_ = false;
};

void RegisterPreviewPanelEditor();
