#pragma once
// The editor of a framed border (the ring frame of round series and gauges): visibility, width,
// circle or rectangle, its three brushes, shadow, emboss and its own pattern.
#include "platform/forms/Forms.h"

class TCheckBox;
class TEdit;
class TFramedBorder;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class TFramedBorderEditor : public TForm {
    TV_CLASS(TFramedBorderEditor, TForm)
public:
    explicit TFramedBorderEditor(TComponent* owner);

    // The border edited (not owned); set before the page shows.
    void SetBorder(TFramedBorder* border) { border_ = border; }
    TFramedBorder* Border() const { return border_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBFrameVisibleClick(TObject* Sender);
    void EWidthChange(TObject* Sender);
    void RGStyleClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabGeneral = nullptr;
    TCheckBox* CBFrameVisible = nullptr;
    TEdit* EWidth = nullptr;
    TUpDown* UDWidth = nullptr;
    TRadioGroup* RGStyle = nullptr;
    TTabSheet* TabOuter = nullptr;
    TTabSheet* TabMiddle = nullptr;
    TTabSheet* TabInner = nullptr;
    TTabSheet* TabShadow = nullptr;
    TTabSheet* TabEmboss = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    TFramedBorder* writable() const { return updating_ || !Showing() ? nullptr : border_; }

    TFramedBorder* border_ = nullptr;
    bool updating_ = false;
};

// A border page for border embedded into sheet (owned by the sheet's owner).
TFramedBorderEditor* EmbedFramedBorderEditor(TWinControl& sheet, TFramedBorder* border);
