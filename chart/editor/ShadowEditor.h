#pragma once
// The editor of a shadow or an emboss: visibility, colour with a lightness bar that keeps the hue,
// transparency, sizes on a bar that widens itself, smoothing, blur, clipping and direction. It is
// embedded into a page of another editor; every change applies at once.
#include "chart/editor/ShadowEditor.form.h"
#include "platform/forms/Forms.h"

class TPropertyBindings;
class TZebShadow;

class TZebShadowEditor : public TForm, public TZebShadowEditorControls {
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
    void Edit1Change(TObject* Sender);
    void TBSizeChange(TObject* Sender);
    void CBSmoothClick(TObject* Sender);
    void TBBlurChange(TObject* Sender);

protected:
    void Loaded() override;

private:
    // The shadow while controls may write it (bound, and not binding or filling).
    TZebShadow* editable() const;
    bool filling() const;
    void syncSizeBar();
    void takeColor();

    TZebShadow* shadow_ = nullptr;  // not owned
    TPropertyBindings* bindings_ = nullptr;
    bool binding_ = true;           // until the end of the first showing
    bool filling_ = false;
    bool sizeSync_ = false;
    int hue_ = 0, saturation_ = 0;
};

// A shadow editor bound to shadow, embedded into parent (owned by the parent's owner).
TZebShadowEditor* EmbedShadowEditor(TZebShadow* shadow, TWinControl& parent);
