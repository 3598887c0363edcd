/*
 * Connects the controls of a form to one TZebFont that the form does not own. BindFont fills the
 * controls while filling_ is set; the change handlers ask editable(), which gives nullptr during
 * that time, so filling does not write back. User changes go straight into the font, and a modal
 * session is undone through the copy that FormShow takes and Button2Click assigns back. Editors
 * for the font's parts are made when their page is first shown and rebound by later BindFont
 * calls. SetFontToEdit merely stores the pointer; the controls follow when FormShow binds it.
 */
#include "chart/editor/FontEditor.h"

#include <cmath>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShadowEditor.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ExtDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TZebFontEditor)
{
    Method("FormShow", &TZebFontEditor::FormShow);
    Method("PageControl1Change", &TZebFontEditor::PageControl1Change);
    Method("CBNameChange", &TZebFontEditor::CBNameChange);
    Method("TBSizeChange", &TZebFontEditor::TBSizeChange);
    Method("StyleClick", &TZebFontEditor::StyleClick);
    Method("BColorClick", &TZebFontEditor::BColorClick);
    Method("TBTranspChange", &TZebFontEditor::TBTranspChange);
    Method("Button3Click", &TZebFontEditor::Button3Click);
    Method("EInterChange", &TZebFontEditor::EInterChange);
    Method("EDepthChange", &TZebFontEditor::EDepthChange);
    Method("Button2Click", &TZebFontEditor::Button2Click);
}

TZebFontEditor::TZebFontEditor(TComponent* owner) : TForm(owner)
{
    RegisterGradientEditor();
    InitEditorForm(*this, "TZebFontEditor");
    // Embedded use is the default, so the button panel is hidden and its height given up; EditFont
    // shows it again and adds the same height back.
    PanelButtons->SetVisible(false);
    SetClientHeight(ClientHeight() - PanelButtons->Height());
    PageControl1->SetDoubleBuffered(true);
}

TZebFontEditor::~TZebFontEditor() = default;

void TZebFontEditor::Loaded()
{
    TForm::Loaded();
    TZebFontEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBQuality, "Quality");
}

void TZebFontEditor::FormShow(TObject*)
{
    LocalizeControl(*this);
    if (!font_) return;
    BindFont(font_);
    // The copy is needed only where the button panel offers a way back. It is refreshed at each
    // showing, before the user edits, and reused rather than made anew.
    if (PanelButtons->Visible()) {
        if (!backup_) backup_ = std::make_unique<TZebFont>();
        backup_->Assign(font_);
    }
}

void TZebFontEditor::BindFont(TZebFont* font)
{
    // The name list is filled once, on the first call, even if that call passes nullptr. The hook
    // gets the filled list and can change it.
    if (CBName->Items()->Count() == 0) {
        CBName->Items()->Assign(*Screen->Fonts());
        if (const TFontListHook& hook = FontListHook()) hook(*CBName->Items());
    }
    font_ = font;
    if (!font) {
        bindings_->Read(nullptr);
        BColor->LinkProperty(nullptr, String());
        return;
    }
    BColor->LinkProperty(font, "Color");
    showBasics();
    {
        // Rounding to percent loses detail: a top byte of 100 shows as 39, and 39 would be written
        // back as 99. The guard keeps filling from changing the font this way.
        const TScopedValue guard(filling_, true);
        bindings_->Read(font, [this, font] { UDInter->SetPosition(font->InterCharSize()); });
        UDDepth->SetPosition(RoundHalfEven(font->Depth()));
        // The automatic colour's top byte is its mark, not a transparency.
        const int alpha = font->Color() == clDefault ? 0 : TZebCanvas::ColorAlpha(font->Color());
        TBTransp->SetPosition(RoundHalfEven(alpha / 2.55));
    }
    transparencyEnabling();
    // Editors already made move to the new font's parts; a page not yet shown has none and gets
    // its editor in PageControl1Change.
    if (GradientEditor) GradientEditor->BindGradient(font->Gradient());
    if (ShadowEditor) ShadowEditor->BindShadow(font->Shadow());
    if (EmbossEditor) EmbossEditor->BindShadow(font->Emboss());
    if (PictureEditor) PictureEditor->BindPicture(font->Picture());
    if (OutlineEditor) OutlineEditor->BindPen(font->OutLine());
}

void TZebFontEditor::showBasics()
{
    const TScopedValue guard(filling_, true);
    TBSize->SetPosition(font_->Size());
    LSize->SetCaption(IntToStr(font_->Size()));
    const TFontStyles style = font_->Style();
    CBBold->SetChecked(style.Contains(fsBold));
    CBItalic->SetChecked(style.Contains(fsItalic));
    CBUnder->SetChecked(style.Contains(fsUnderline));
    CBStrike->SetChecked(style.Contains(fsStrikeOut));
    // A font the screen does not have is still shown as the font's.
    int index = CBName->Items()->IndexOf(font_->Name());
    if (index < 0) index = CBName->Items()->Add(font_->Name());
    CBName->SetItemIndex(index);
}

void TZebFontEditor::PageControl1Change(TObject*)
{
    TZebFont* font = font_;
    // Without a font there is no part to hand over, so no editor is made; a later page change with
    // a font bound makes it.
    if (!font) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabShadow && !ShadowEditor) ShadowEditor = EmbedShadowEditor(font->Shadow(), *TabShadow);
    if (page == TabEmboss && !EmbossEditor) EmbossEditor = EmbedShadowEditor(font->Emboss(), *TabEmboss);
    if (page == TabGradient && !GradientEditor) GradientEditor = EmbedGradientEditor(font->Gradient(), *TabGradient);
    if (page == TabPicture && !PictureEditor) {
        PictureEditor = EmbedBackImageEditor(*TabPicture, font->Picture());
        PictureEditor->RGBitmap->SetVisible(false);
        PictureEditor->GBPosition->SetVisible(false);
    }
    if (page == TabOutline && !OutlineEditor) OutlineEditor = EmbedPenEditor(font->OutLine(), *TabOutline);
}

void TZebFontEditor::CBNameChange(TObject*)
{
    if (TZebFont* font = editable(); font && CBName->ItemIndex() >= 0) font->SetName(CBName->Text());
}

void TZebFontEditor::TBSizeChange(TObject*)
{
    TZebFont* font = editable();
    // Position changes that arrive before the form shows are ignored. The caption is read back
    // from the font, so it shows the size the font kept.
    if (!font || !Showing()) return;
    font->SetSize(TBSize->Position());
    LSize->SetCaption(IntToStr(font->Size()));
}

void TZebFontEditor::StyleClick(TObject*)
{
    TZebFont* font = editable();
    if (!font) return;
    // The set is rebuilt from all four boxes, so clearing a box removes its style: Bold and
    // Underline checked give fsBold and fsUnderline and nothing else.
    TFontStyles style;
    if (CBBold->Checked()) style += fsBold;
    if (CBItalic->Checked()) style += fsItalic;
    if (CBUnder->Checked()) style += fsUnderline;
    if (CBStrike->Checked()) style += fsStrikeOut;
    font->SetStyle(style);
}

// Callers make sure there is a font and that its colour is not automatic. The bar's percent
// becomes a byte, so 40 gives 102 and 100 gives 255; more than 100 would not fit. The button is
// repainted because the colour changed without it.
void TZebFontEditor::applyTransparency()
{
    TZebFont* font = font_;
    const auto alpha = static_cast<Byte>(RoundHalfEven(TBTransp->Position() * 2.55));
    font->SetColor(TZebCanvas::ColorWithAlpha(font->Color(), alpha));
    BColor->Invalidate();
}

// A transparency given to the automatic colour would turn it into a half-transparent black.
void TZebFontEditor::transparencyEnabling()
{
    const bool automatic = font_ && font_->Color() == clDefault;
    TBTransp->SetEnabled(!automatic);
    Label6->SetEnabled(!automatic);
}

void TZebFontEditor::TBTranspChange(TObject*)
{
    if (editable() && Showing() && font_->Color() != clDefault) applyTransparency();
}

void TZebFontEditor::BColorClick(TObject*)
{
    if (!editable()) return;
    // The colour dialog gives an opaque colour: the transparency shown is kept.
    if (font_->Color() != clDefault) applyTransparency();
    // The new colour may have moved to or from the automatic one, so the bar is enabled afresh.
    transparencyEnabling();
}

void TZebFontEditor::Button3Click(TObject*)
{
    if (!font_) return;
    EditFontWithDialog(this, font_);
    BColor->Invalidate();
    showBasics();
}

void TZebFontEditor::EInterChange(TObject*)
{
    if (TZebFont* font = editable(); font && Showing()) font->SetInterCharSize(UDInter->Position());
}

void TZebFontEditor::EDepthChange(TObject*)
{
    if (TZebFont* font = editable(); font && Showing()) font->SetDepth(UDDepth->Position());
}

void TZebFontEditor::Button2Click(TObject*)
{
    if (font_ && backup_) font_->Assign(backup_.get());
}

TZebFontEditor* EmbedFontEditor(TWinControl& parent)
{
    // No font is bound yet, and the handlers ignore input until the host calls BindFont.
    auto* editor = new TZebFontEditor(parent.Owner());
    editor->SetAlign(alClient);
    EmbedForm(*editor, parent);
    return editor;
}

namespace {

// Client size of the font dialog opened on its own: it holds the gradient, shadow and picture editors.
constexpr int FontDialogWidth = 440;
constexpr int FontDialogHeight = 360;

}  // namespace

bool EditFont(TComponent* owner, TZebFont* font)
{
    TOwnedPtr<TZebFontEditor> editor(new TZebFontEditor(owner));
    editor->SetBorderStyle(bsSizeable);
    // Both the font and the visible panel must be set before ShowModal: FormShow binds the one and
    // takes its copy only if it finds the other.
    editor->SetFontToEdit(font);
    editor->PanelButtons->SetVisible(true);
    editor->SetClientHeight(editor->ClientHeight() + editor->PanelButtons->Height());
    GrowClientTo(*editor, FontDialogWidth, FontDialogHeight);
    return editor->ShowModal() == mrOk;
}

bool EditFontWithDialog(TComponent* owner, TFont* font)
{
    TOwnedPtr<TFontDialog> dialog(new TFontDialog(owner));
    dialog->SetFont(font);
    if (!dialog->Execute()) return false;
    font->Assign(dialog->Font());
    return true;
}
