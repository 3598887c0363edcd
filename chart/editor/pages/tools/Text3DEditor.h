#pragma once
// The 3-D text tool's page: the text, font, position, extra rotation of the view, and the font's
// fill and outline.
#include "platform/forms/Forms.h"

class TButton;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TTabSheet;
class TText3DTool;
class TTrackBar;
class TUpDown;

class TText3DEditor : public TForm {
    TV_CLASS(TText3DEditor, TForm)
public:
    explicit TText3DEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void MemoTextChange(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ECustLeftChange(TObject* Sender);
    void ECustTopChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void TBRotationChange(TObject* Sender);
    void TBElevationChange(TObject* Sender);
    void TBTiltChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabFont = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabPattern = nullptr;
    TTabSheet* TabBorder = nullptr;
    TMemo* MemoText = nullptr;
    TButton* Button2 = nullptr;
    TEdit* ECustLeft = nullptr;
    TEdit* ECustTop = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDLeft = nullptr;
    TUpDown* UDTop = nullptr;
    TUpDown* UDZ = nullptr;
    TTrackBar* TBRotation = nullptr;
    TTrackBar* TBElevation = nullptr;
    TTrackBar* TBTilt = nullptr;
    TLabel* LRotation = nullptr;
    TLabel* LElevation = nullptr;
    TLabel* LTilt = nullptr;

protected:
    void Loaded() override;

private:
    TText3DTool* tool_ = nullptr;
    bool loading_ = false;
};
