#pragma once
// The editor of a shadow or an emboss: visibility, colour with a lightness bar that keeps the hue,
// transparency, sizes on a bar that widens itself, smoothing, blur, clipping and direction. It is
// embedded into a page of another editor; every change applies at once.
#include "chart/editor/ShadowEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TZebShadow;

class TZebShadowEditor : public TSubjectPage, public TZebShadowEditorControls {
    TV_CLASS(TZebShadowEditor, TSubjectPage)
public:
    explicit TZebShadowEditor(TComponent* owner);

    // Shows shadow (not owned) in the controls and keeps it in Tag; the controls write it from the
    // first showing on.
    void BindShadow(TZebShadow* shadow);
    TZebShadow* Shadow() const;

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
    void SubjectFreed() override;

private:
    void syncSizeBar();
    void takeColor();

    bool shown_ = false;
    int hue_ = 0, saturation_ = 0;
};

// A shadow editor bound to shadow, embedded into parent (owned by the parent's owner).
TZebShadowEditor* EmbedShadowEditor(TZebShadow* shadow, TWinControl& parent);
