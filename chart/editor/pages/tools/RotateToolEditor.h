#pragma once
// The rotate tool's page: direction, style, mouse button, speed, inertia, cursor and outline pen.
#include "platform/forms/Forms.h"

class TCheckBox;
class TComboFlat;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TPageControl;
class TRotateTool;
class TScrollBar;
class TSpeedButton;
class TTabSheet;
class TUpDown;

class TRotateToolEditor : public TForm {
    TV_CLASS(TRotateToolEditor, TForm)
public:
    explicit TRotateToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBInvertedClick(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBButtonChange(TObject* Sender);
    void ESpeedChange(TObject* Sender);
    void SBInertiaChange(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabOutline = nullptr;
    TCheckBox* CBInverted = nullptr;
    TComboFlat* CBStyle = nullptr;
    TComboFlat* CBButton = nullptr;
    TEdit* ESpeed = nullptr;
    TUpDown* UDSpeed = nullptr;
    TScrollBar* SBInertia = nullptr;
    TLabel* LabelInertia = nullptr;
    TComboFlat* CBCursor = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TImage* ImageCursor = nullptr;

protected:
    void Loaded() override;

private:
    void showCursor();

    TRotateTool* tool_ = nullptr;
    bool loading_ = false;
};

void RegisterRotateToolEditor();
