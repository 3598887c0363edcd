/*
 * Edits one shadow through controls that write to it as they change. The shadow is kept in the
 * form's tag and, once the form has been shown, also as the page's subject, which is what lets
 * Writable hand it to the change handlers. BindShadow fills the controls inside ReadSubject, so
 * that filling does not write back, and the first FormShow binds again before it turns writing on.
 * The horizontal size sits on both an up-down and a bar, and HoldWrites keeps one from answering
 * the other.
 */
#include "chart/editor/ShadowEditor.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "chart/canvas/HlsColor.h"
#include "chart/canvas/Shadow.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TZebShadowEditor)
{
    Method("FormShow", &TZebShadowEditor::FormShow);
    Method("CBVisibleClick", &TZebShadowEditor::CBVisibleClick);
    Method("BShadowColorClick", &TZebShadowEditor::BShadowColorClick);
    Method("TBColorChange", &TZebShadowEditor::TBColorChange);
    Method("Edit1Change", &TZebShadowEditor::Edit1Change);
    Method("TBSizeChange", &TZebShadowEditor::TBSizeChange);
    Method("CBSmoothClick", &TZebShadowEditor::CBSmoothClick);
    Method("TBBlurChange", &TZebShadowEditor::TBBlurChange);
}

TZebShadowEditor::TZebShadowEditor(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TZebShadowEditor");
}

void TZebShadowEditor::Loaded()
{
    TSubjectPage::Loaded();
    TZebShadowEditorControls::FindControls(*this);
    // FindControls has to run first, since the bindings take the control pointers it fills in. The
    // four properties bound here are carried both ways by their binding, which is why BindShadow
    // does not fill them.
    TPropertyBindings& b = Bindings();
    b.Bind(UDShaVert, "VertSize");
    b.Bind(TBTransp, "Transparency");
    b.Bind(CBClip, "Clip");
    b.Bind(CBDirection, "Direction");
}

// The colour button holds its own link to the shadow, apart from the page's subject, so it has to
// be cut separately.
void TZebShadowEditor::SubjectFreed() { BShadowColor->LinkProperty(nullptr, String()); }

TZebShadow* TZebShadowEditor::Shadow() const { return TaggedSubject<TZebShadow>(); }

void TZebShadowEditor::FormShow(TObject*)
{
    if (TZebShadow* shadow = Shadow()) BindShadow(shadow);
    LocalizeControl(*this);
    // As long as shown_ is false, BindShadow ends by dropping the subject. The first showing
    // therefore sets the flag and reads the shadow once more, and only then can the handlers
    // write.
    shown_ = true;
    ReadSubject(Shadow());
}

void TZebShadowEditor::BindShadow(TZebShadow* shadow)
{
    // The tag is set before the controls are filled because takeColor and syncSizeBar reach the
    // shadow through Shadow(), which reads the tag. The pointer is turned into a TObject first, so
    // the number stored is the address of that base.
    SetTag(reinterpret_cast<std::int64_t>(static_cast<TObject*>(shadow)));
    if (!shadow) {
        ReadSubject(nullptr);
        BShadowColor->LinkProperty(nullptr, String());
        return;
    }
    ReadSubject(shadow, [this, shadow] {
        UDShadowSize->SetPosition(shadow->HorizSize());
        syncSizeBar();
        CBSmooth->SetChecked(shadow->Smooth());
        CBVisible->SetChecked(shadow->Visible());
        // The enabled states are set here too, because the click handlers that normally keep them
        // return early while the page is reading.
        Edit1->SetEnabled(shadow->Visible());
        EVertSize->SetEnabled(shadow->Visible());
        TBBlur->SetPosition(shadow->SmoothBlur());
        LBlur->SetCaption(IntToStr(shadow->SmoothBlur()));
        TBBlur->SetEnabled(shadow->Smooth());
        CBClip->SetEnabled(shadow->Smooth());
        takeColor();
    });
    // The controls write from the first showing on.
    if (!shown_) ReadSubject(nullptr);
    BShadowColor->LinkProperty(shadow, "Color");
}

void TZebShadowEditor::takeColor()
{
    Word hue = 0, luminance = 0, saturation = 0;
    ColorToHLS(Shadow()->Color(), hue, luminance, saturation);
    // Hue and saturation are remembered and only the luminance goes to the bar. The hold stops the
    // move of the bar from writing back a colour rebuilt from rounded parts.
    hue_ = hue;
    saturation_ = saturation;
    const auto hold = HoldWrites();
    TBColor->SetPosition(luminance);
}

void TZebShadowEditor::syncSizeBar()
{
    // The bar reaches twice the size, up to the int range.
    const Int64 size = std::abs(Int64{Shadow()->HorizSize()});
    // The range grows but is not narrowed again. With a maximum of 20, a size of 30 gives a range
    // of -60 to 60 and a tick every 120 / 12 = 10. The sums are done in Int64 because doubling a
    // size, or the distance between both ends, can exceed an int.
    if (size > TBSize->Max()) {
        const int reach = static_cast<int>(std::min<Int64>(2 * size, std::numeric_limits<int>::max()));
        TBSize->SetMin(-reach);
        TBSize->SetMax(reach);
        TBSize->SetFrequency(static_cast<int>((Int64{TBSize->Max()} - TBSize->Min()) / 12));
    }
    const auto hold = HoldWrites();
    TBSize->SetPosition(Shadow()->HorizSize());
}

void TZebShadowEditor::Edit1Change(TObject*)
{
    TZebShadow* s = Writable<TZebShadow>();
    if (!s) return;
    s->SetHorizSize(UDShadowSize->Position());
    syncSizeBar();
}

void TZebShadowEditor::TBSizeChange(TObject*)
{
    TZebShadow* s = Writable<TZebShadow>();
    if (!s) return;
    s->SetSize(TBSize->Position());
    {
        // Moving the up-down would run Edit1Change, so writes are held for this block only; the
        // vertical up-down below needs them on again.
        const auto hold = HoldWrites();
        UDShadowSize->SetPosition(s->HorizSize());
    }
    // The bound vertical up-down writes the size it can show.
    UDShaVert->SetPosition(s->VertSize());
}

void TZebShadowEditor::TBColorChange(TObject*)
{
    TZebShadow* s = Writable<TZebShadow>();
    if (!s) return;
    // The remembered hue is used rather than that of the current colour, so a bar dragged down to
    // black and back up returns to the same hue.
    s->SetColor(HLSToColor(hue_, TBColor->Position(), saturation_));
    BShadowColor->Invalidate();
}

void TZebShadowEditor::BShadowColorClick(TObject*)
{
    // The linked button may have given the shadow another colour, so the bar and the remembered
    // hue start again from the present one.
    if (Shadow()) takeColor();
}

void TZebShadowEditor::TBBlurChange(TObject*)
{
    TZebShadow* s = Writable<TZebShadow>();
    if (!s) return;
    s->SetSmoothBlur(TBBlur->Position());
    LBlur->SetCaption(IntToStr(TBBlur->Position()));
}

void TZebShadowEditor::CBVisibleClick(TObject*)
{
    TZebShadow* shadow = Shadow();
    if (!shadow || Reading()) return;
    shadow->SetVisible(CBVisible->Checked());
    Edit1->SetEnabled(CBVisible->Checked());
    EVertSize->SetEnabled(CBVisible->Checked());
}

void TZebShadowEditor::CBSmoothClick(TObject*)
{
    TZebShadow* shadow = Shadow();
    if (!shadow || Reading()) return;
    shadow->SetSmooth(CBSmooth->Checked());
    TBBlur->SetEnabled(CBSmooth->Checked());
    CBClip->SetEnabled(CBSmooth->Checked());
}

TZebShadowEditor* EmbedShadowEditor(TZebShadow* shadow, TWinControl& parent)
{
    // The shadow is bound before the form is embedded, which fills the controls but leaves them
    // unable to write until FormShow has run.
    auto* editor = new TZebShadowEditor(parent.Owner());
    editor->BindShadow(shadow);
    editor->SetAlign(alClient);
    EmbedForm(*editor, parent);
    return editor;
}
