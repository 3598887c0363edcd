#pragma once
// The editor of a chart font: name, size, style, colour with transparency, spacing, quality and
// depth, and on further pages its shadow, emboss, gradient, picture and outline, each through the
// attribute editor of that kind made on the page's first showing. Embedded (edits apply at once) or
// modal with OK and Cancel (Cancel puts the font back).
#include <memory>

#include "chart/editor/FontEditor.form.h"
#include "chart/editor/PartEditors.h"
#include "platform/forms/Forms.h"

class TBackImageEditor;
class TFont;
class TPenDialog;
class TPropertyBindings;
class TZebFont;
class TZebGradientEditor;
class TZebShadowEditor;

class TZebFontEditor : public TForm, public TZebFontEditorControls, public TPartEditor {
    TV_CLASS(TZebFontEditor, TForm)
public:
    explicit TZebFontEditor(TComponent* owner);
    ~TZebFontEditor() override;

    // Binds font (not owned) and refills the controls and the page editors made so far.
    void BindFont(TZebFont* font);
    void LetGoPart() override { BindFont(nullptr); }
    TZebFont* Font() const { return font_; }
    // The font shown when the form is next shown.
    void SetFontToEdit(TZebFont* font) { font_ = font; }

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBNameChange(TObject* Sender);
    void TBSizeChange(TObject* Sender);
    void StyleClick(TObject* Sender);
    void BColorClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void Button3Click(TObject* Sender);
    void EInterChange(TObject* Sender);
    void EDepthChange(TObject* Sender);
    void Button2Click(TObject* Sender);

    TZebShadowEditor* ShadowEditor = nullptr;
    TZebShadowEditor* EmbossEditor = nullptr;
    TZebGradientEditor* GradientEditor = nullptr;
    TBackImageEditor* PictureEditor = nullptr;
    TPenDialog* OutlineEditor = nullptr;

protected:
    void Loaded() override;

private:
    TZebFont* editable() const { return filling_ ? nullptr : font_; }
    void showBasics();
    void applyTransparency();
    void transparencyEnabling();

    TZebFont* font_ = nullptr;  // not owned
    std::unique_ptr<TZebFont> backup_;
    bool filling_ = false;
    TPropertyBindings* bindings_ = nullptr;
};

// A font editor embedded into parent (owned by the parent's owner); the host binds a font.
TZebFontEditor* EmbedFontEditor(TWinControl& parent);
// Modal; true when closed with OK.
bool EditFont(TComponent* owner, TZebFont* font);
// The platform's font dialog on a copy of the font; true and the font assigned when confirmed.
bool EditFontWithDialog(TComponent* owner, TFont* font);
