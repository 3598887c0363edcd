#pragma once
// The editor of a shadow or an emboss: visibility, colour with a lightness bar that keeps the hue,
// transparency, sizes on a bar that widens itself, smoothing, blur, clipping and direction. It is
// embedded into a page of another editor; every change applies at once.
#include "platform/forms/Forms.h"

class TButton;
class TButtonColor;
class TCheckBox;
class TComboFlat;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZebShadow;

class TZebShadowEditor : public TForm {
    TV_CLASS(TZebShadowEditor, TForm)
public:
    explicit TZebShadowEditor(TComponent* owner);

    // Shows shadow (not owned) in the controls.
    void BindShadow(TZebShadow* shadow);
    TZebShadow* Shadow() const { return shadow_; }

    void FormShow(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void BShadowColorClick(TObject* Sender);
    void TBColorChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void EVertSizeChange(TObject* Sender);
    void TBSizeChange(TObject* Sender);
    void CBSmoothClick(TObject* Sender);
    void TBBlurChange(TObject* Sender);
    void CBClipClick(TObject* Sender);
    void CBDirectionChange(TObject* Sender);

    TPanel* PanelButtons = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabFormat = nullptr;
    TCheckBox* CBVisible = nullptr;
    TButtonColor* BShadowColor = nullptr;
    TTrackBar* TBColor = nullptr;
    TTrackBar* TBTransp = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDShadowSize = nullptr;
    TEdit* EVertSize = nullptr;
    TUpDown* UDShaVert = nullptr;
    TTrackBar* TBSize = nullptr;
    TTabSheet* TabOptions = nullptr;
    TCheckBox* CBSmooth = nullptr;
    TTrackBar* TBBlur = nullptr;
    TLabel* LBlur = nullptr;
    TCheckBox* CBClip = nullptr;
    TComboFlat* CBDirection = nullptr;

protected:
    void Loaded() override;

private:
    // The shadow while controls may write it (bound, and not binding or filling).
    TZebShadow* editable() const;
    void syncSizeBar();
    void takeColor();

    TZebShadow* shadow_ = nullptr;  // not owned
    bool binding_ = true;           // until the end of the first showing
    bool filling_ = false;
    bool sizeSync_ = false;
    int hue_ = 0, saturation_ = 0;
};

// A shadow editor bound to shadow, embedded into parent (owned by the parent's owner).
TZebShadowEditor* EmbedShadowEditor(TZebShadow* shadow, TWinControl& parent);
