/*
 * Edits one pen through a form whose controls write each change straight into it, and draws the
 * button that opens this form. BindPen fills the controls under filling_, so that the change
 * events this raises find editable() null and write nothing; a user's edit ends in edited(), which
 * marks the dialog modified and tells the listener. FormShow copies the pen before binding it, and
 * BCancelClick puts that copy back. The style combo and the swatch gallery share their indexes and
 * follow each other, with gallerySync_ stopping the echo. The gallery and the gradient editor are
 * built when their page is first opened.
 */
#include "chart/editor/PenDialog.h"

#include <algorithm>

#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/AttributePaint.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// Client size of the pen dialog opened on its own: it holds the gradient editor.
constexpr int PenDialogWidth = 440;
constexpr int PenDialogHeight = 340;

constexpr const char* SmallDotsText = "Small Dots";
// The index Add gives the entry when the combo already holds the five plain styles, 0 (psSolid) to
// 4 (psDashDotDot). BindPen, CBStyleChange and the gallery's drawing all count on this place.
constexpr int SmallDotsEntry = 5;
}  // namespace

TV_PUBLISHED(TPenDialog)
{
    Method("FormCreate", &TPenDialog::FormCreate);
    Method("FormShow", &TPenDialog::FormShow);
    Method("PageControl1Change", &TPenDialog::PageControl1Change);
    Method("CBVisibleClick", &TPenDialog::CBVisibleClick);
    Method("BColorClick", &TPenDialog::BColorClick);
    Method("CBDefColorClick", &TPenDialog::CBDefColorClick);
    Method("TBSizeChange", &TPenDialog::TBSizeChange);
    Method("TBTranspChange", &TPenDialog::TBTranspChange);
    Method("CBStyleChange", &TPenDialog::CBStyleChange);
    Method("CBStyleDrawItem", &TPenDialog::CBStyleDrawItem);
    Method("ESpaceChange", &TPenDialog::ESpaceChange);
    Method("BCancelClick", &TPenDialog::BCancelClick);
}

TPenDialog::TPenDialog(TComponent* owner) : TForm(owner)
{
    RegisterPenDialog();
    InitEditorForm(*this, "TPenDialog");
}

TPenDialog::~TPenDialog() = default;

// The controls have to be found before two of them can be bound. BindPen reads through bindings_,
// so no pen may be bound before this has run. What the bindings write reaches edited() as well,
// like the edits made by the handlers.
void TPenDialog::Loaded()
{
    TForm::Loaded();
    TPenDialogControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBEndStyle, "EndStyle");
    bindings_->Bind(CBJoinStyle, "JoinStyle");
    bindings_->OnWritten = [this] { edited(); };
}

void TPenDialog::FormCreate(TObject*)
{
    PageControl1->SetDoubleBuffered(true);
    PageControl1->SetActivePage(TabSheet1);
}

void TPenDialog::FormShow(TObject*)
{
    if (!backup_) {
        backup_ = std::make_unique<TZebPen>();
        LocalizeControl(*this);
    }
    // The copy is taken before BindPen, which then adds the pen's visibility to it.
    if (pen_) {
        backup_->Assign(pen_);
        BindPen(pen_);
    }
    // Cleared last, so that Cancel puts the pen back only for edits made since this showing.
    modified_ = false;
}

// Null both without a pen and with a plain TPen, so handlers for settings of a chart pen need just
// this one test.
TZebPen* TPenDialog::zebPen() const { return dynamic_cast<TZebPen*>(pen_); }

TPen* TPenDialog::editable() const { return filling_ ? nullptr : pen_; }

void TPenDialog::BindPen(TPen* pen)
{
    const TScopedValue guard(filling_, true);
    pen_ = pen;
    // Only a chart pen has end and join styles.
    bindings_->Read(zebPen());
    // The colour button holds a link of its own to the pen, which has to go too when the pen is
    // let go.
    if (!pen) {
        BColor->LinkProperty(nullptr, String());
        Panel2->SetEnabled(false);
        return;
    }
    if (TZebPen* zp = zebPen()) {
        CBVisible->SetVisible(true);
        CBVisible->SetChecked(zp->Visible());
        // Visibility is kept apart from Assign, here and in BCancelClick, so Cancel restores it
        // whatever Assign carries over.
        if (backup_) backup_->SetVisible(zp->Visible());
        if (CBStyle->Items()->IndexOf(SmallDotsText) < 0) CBStyle->Items()->Add(SmallDotsText);
        // Small dots win over the pen's own style. A style past psDashDotDot, such as psClear, has
        // no entry and leaves the combo without a selection (-1).
        if (zp->SmallDots())
            CBStyle->SetItemIndex(SmallDotsEntry);
        else
            CBStyle->SetItemIndex(pen->Style() <= psDashDotDot ? pen->Style() : -1);
        styleEnabling(zp->SmallDots());
        UDSpace->SetPosition(zp->SmallSpace());
        TabGradient->SetTabVisible(true);
        if (gradientEditor_) gradientEditor_->BindGradient(zp->Fill()->Gradient());
    } else {
        CBVisible->SetVisible(false);
        // The entry may be left from a chart pen bound earlier; a plain pen has no small dots to
        // offer.
        const int small = CBStyle->Items()->IndexOf(SmallDotsText);
        if (small >= 0) CBStyle->Items()->Delete(small);
        CBStyle->SetItemIndex(pen->Style() <= psDashDotDot ? pen->Style() : -1);
        styleEnabling(false);
        TabGradient->SetTabVisible(false);
    }
    TBSize->SetPosition(pen->Width());
    LSize->SetCaption(IntToStr(pen->Width()));
    // clDefault is a marker and not a colour with alpha bits to read, so the slider rests at 0.
    TBTransp->SetPosition(pen->Color() == clDefault ? 0 : TZebCanvas::ColorAlpha(pen->Color()));
    if (Styles) {
        const TScopedValue sync(gallerySync_, true);
        Styles->SetItemIndex(CBStyle->ItemIndex());
    }
    BColor->LinkProperty(pen, "Color");
    updateDefaultColor();
    Panel2->SetEnabled(true);
}

void TPenDialog::updateDefaultColor()
{
    const bool automatic = pen_ && pen_->Color() == clDefault;
    {
        // Guarded here as well, because the click handlers call this outside BindPen and ticking
        // the box would run CBDefColorClick again.
        const TScopedValue guard(filling_, true);
        CBDefColor->SetChecked(automatic);
    }
    // The user can only tick this box: once the colour is automatic it is disabled, and choosing a
    // colour with BColor is what clears it.
    CBDefColor->SetEnabled(!automatic);
    // A transparency moved on the automatic colour would turn it into black.
    TBTransp->SetEnabled(!automatic);
    LTransp->SetEnabled(!automatic);
}

// Width and dot spacing exclude each other: small dots take a spacing, the other styles a width.
void TPenDialog::styleEnabling(bool smallDots)
{
    TBSize->SetEnabled(!smallDots);
    LSize->SetEnabled(!smallDots);
    LSpace->SetEnabled(smallDots);
    ESpace->SetEnabled(smallDots);
    UDSpace->SetEnabled(smallDots);
}

void TPenDialog::edited()
{
    modified_ = true;
    if (onChange_) onChange_(this);
}

void TPenDialog::CBVisibleClick(TObject*)
{
    TZebPen* zp = editable() ? zebPen() : nullptr;
    // The box also stays without effect until the form is on screen, whatever sets it before that.
    if (!zp || !Showing()) return;
    zp->SetVisible(CBVisible->Checked());
    edited();
}

// Each entry shows a sample line of its style in the pen's colour, unless that colour would vanish
// into the row's background.
void TPenDialog::CBStyleDrawItem(TWinControl* control, int index, TRect rect, TOwnerDrawState state)
{
    if (!pen_ || index < 0) return;
    auto& combo = *static_cast<TComboBox*>(control);
    TCanvas& c = *combo.Canvas();
    c.FillRect(rect);
    const TColor background = state.Selected ? clHighlight : combo.Color();
    TColor color = pen_->Color();
    // Compared as RGB, so a system colour matches the plain colour it stands for. A white pen on a
    // white row is drawn black; on a row of another colour equal to the pen's, the line is white.
    if (ColorToRGB(color) == ColorToRGB(background)) color = ColorToRGB(color) == clWhite ? clBlack : clWhite;
    TPen& linePen = *c.Pen();
    linePen.SetWidth(1);
    linePen.SetColor(color);
    if (combo.Items()->Get(index) == SmallDotsText) {
        // Small dots are no TPenStyle, so a dotted pen is selected straight into the device
        // context, past the canvas's own pen.
        c.Handle()->SelectPen(TZebCanvas::CreateDottedPen(color, 0));
    } else {
        linePen.SetStyle(static_cast<TPenStyle>(std::min(index, static_cast<int>(psDashDotDot))));
    }
    c.MoveTo(rect.Left + 2, rect.Top + 8);
    c.LineTo(rect.Left + 30, rect.Top + 8);
    linePen.SetStyle(psSolid);
    // With a clear brush the text leaves the row's background, highlighted or not, as it was
    // filled above.
    c.Brush()->SetStyle(bsClear);
    c.TextOut(rect.Left + 34, rect.Top + 2, combo.Items()->Get(index));
}

void TPenDialog::CBStyleChange(TObject*)
{
    TPen* pen = editable();
    if (!pen || CBStyle->ItemIndex() < 0) return;
    const int index = CBStyle->ItemIndex();
    TZebPen* zp = zebPen();
    const bool smallDots = zp && index == SmallDotsEntry;
    if (smallDots) {
        zp->SetSmallDots(true);
    } else {
        // The combo's index is the TPenStyle value itself. On a chart pen the small dots must go
        // off too, or the next BindPen would show their entry in place of this style.
        pen->SetStyle(static_cast<TPenStyle>(index));
        if (zp) zp->SetSmallDots(false);
    }
    styleEnabling(smallDots);
    if (Styles) {
        // Without this the gallery's change would come back through styleChosen and write the pen
        // a second time.
        const TScopedValue sync(gallerySync_, true);
        Styles->SetItemIndex(index);
    }
    edited();
}

void TPenDialog::styleChosen(TObject*)
{
    if (gallerySync_ || Styles->ItemIndex() < 0) return;
    // Goes by way of the combo, so that both ways of choosing a style share one path to the pen.
    CBStyle->SetItemIndex(Styles->ItemIndex());
    CBStyleChange(CBStyle);
}

void TPenDialog::ESpaceChange(TObject*)
{
    TZebPen* zp = editable() ? zebPen() : nullptr;
    if (!zp || !Showing()) return;
    zp->SetSmallSpace(UDSpace->Position());
    edited();
}

void TPenDialog::TBSizeChange(TObject*)
{
    TPen* pen = editable();
    if (!pen) return;
    pen->SetWidth(TBSize->Position());
    // Read back from the pen, so the caption shows the width it really took.
    LSize->SetCaption(IntToStr(pen->Width()));
    edited();
}

void TPenDialog::TBTranspChange(TObject*)
{
    TPen* pen = editable();
    if (!pen || pen->Color() == clDefault) return;
    // Replaces the alpha and keeps the colour. The cast keeps eight bits, so positions have to
    // stay within 0 to 255.
    pen->SetColor(TZebCanvas::ColorWithAlpha(pen->Color(), static_cast<Byte>(TBTransp->Position())));
    BColor->Invalidate();
    edited();
}

// Writes no colour itself, since BColor is linked to the pen's Color; it refreshes what depends on
// that colour and reports the edit.
void TPenDialog::BColorClick(TObject*)
{
    if (!pen_) return;
    updateDefaultColor();
    CBStyle->Invalidate();
    if (Styles) Styles->Invalidate();
    edited();
}

void TPenDialog::CBDefColorClick(TObject*)
{
    TPen* pen = editable();
    // Unticking writes nothing, as there would be no colour to give the pen.
    if (!pen || !CBDefColor->Checked()) return;
    pen->SetColor(clDefault);
    BColor->Invalidate();
    updateDefaultColor();
    edited();
}

void TPenDialog::gradientChanged(TObject*) { edited(); }

void TPenDialog::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabStyle && !Styles) buildStyles();
    // Made for the pen bound now; BindPen points it at the gradient of each later chart pen.
    if (page == TabGradient && !gradientEditor_ && zebPen()) {
        gradientEditor_ = EmbedGradientEditor(zebPen()->Fill()->Gradient(), *TabGradient);
        gradientEditor_->SetOnChange(TNotifyEvent(this, &TPenDialog::gradientChanged));
    }
}

void TPenDialog::buildStyles()
{
    Styles = new TSwatchGrid(this);
    Styles->SetName("Styles");
    Styles->SetParent(TabStyle);
    Styles->SetBounds(8, 40, TabStyle->ClientWidth() - 16, TabStyle->ClientHeight() - 48);
    Styles->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    Styles->SetColumns(3);
    Styles->SetShowHint(true);
    // Copied from the combo in its order, which keeps an index meaning the same style in both.
    std::vector<String> titles;
    for (int i = 0; i < CBStyle->Items()->Count(); ++i) titles.push_back(CBStyle->Items()->Strings(i));
    Styles->SetItems(std::move(titles));
    Styles->SetOnDrawCell([this](TCanvas& canvas, int index, const TRect& cell) {
        // A pen made for the cell, so drawing the samples never touches the edited one. An
        // automatic colour is shown as black.
        TZebPen sample;
        sample.SetWidth(3);
        sample.SetColor(pen_ && pen_->Color() != clDefault ? pen_->Color() : clBlack);
        if (index == SmallDotsEntry)
            sample.SetSmallDots(true);
        else
            sample.SetStyle(static_cast<TPenStyle>(index));
        const int y = (cell.Top + cell.Bottom) / 2;
        PaintPenLine(canvas, sample, cell.Left + cell.Width() / 4, cell.Right - cell.Width() / 4, y);
    });
    Styles->SetOnChange(TNotifyEvent(this, &TPenDialog::styleChosen));
    const TScopedValue sync(gallerySync_, true);
    Styles->SetItemIndex(CBStyle->ItemIndex());
}

void TPenDialog::BCancelClick(TObject*)
{
    if (!modified_ || !pen_ || !backup_) return;
    // The pen's fill may go with the restore: the gradient page lets go of it first.
    if (gradientEditor_) gradientEditor_->BindGradient(nullptr);
    pen_->Assign(backup_.get());
    if (TZebPen* zp = zebPen()) zp->SetVisible(backup_->Visible());
    // Called by hand with the dialog as sender, so the pen's owner hears of the restored state
    // even if the calls above reported nothing.
    if (pen_->OnChange()) pen_->OnChange()(this);
}

TPenDialog* EmbedPenEditor(TPen* pen, TWinControl& parent)
{
    auto* dialog = new TPenDialog(parent.Owner());
    dialog->PanelButtons->SetVisible(false);
    dialog->SetAlign(alClient);
    dialog->BindPen(pen);
    EmbedForm(*dialog, parent);
    return dialog;
}

// ---- TButtonPen ----

TV_PUBLISHED(TButtonPen) {}

TButtonPen::TButtonPen(TComponent* owner) : TZebButton(owner) {}

void TButtonPen::LinkPen(TPen* pen)
{
    LinkProperty(pen, String());
    Invalidate();
}

// Asked from the link each time, so the button keeps no second pointer to the pen.
TPen* TButtonPen::Pen() const { return dynamic_cast<TPen*>(LinkedObject()); }

TPenDialog* TButtonPen::GetDialog()
{
    if (!dialog_) {
        dialog_ = CreateEditorDialog<TPenDialog>(this);
        GrowClientTo(*dialog_, PenDialogWidth, PenDialogHeight);
        // Only stored here: FormShow makes the backup first and then fills the controls.
        dialog_->SetPen(Pen());
        // Lets Notification clear dialog_ when the dialog is freed, after which the next call
        // makes a new one.
        dialog_->FreeNotification(this);
    }
    return dialog_;
}

void TButtonPen::Notification(TComponent* component, TOperation operation)
{
    TZebButton::Notification(component, operation);
    if (operation == opRemove && component == dialog_) dialog_ = nullptr;
}

void TButtonPen::Click()
{
    if (!Pen()) {
        TZebButton::Click();
        return;
    }
    // The dialog lives for this one click. Its OnClick comes only after OK, while a button without
    // a pen clicks like a plain one.
    TOwnedPtr<TPenDialog> dialog(GetDialog());
    if (dialog->ShowModal() == mrOk) {
        Invalidate();
        TZebButton::Click();
    }
}

void TButtonPen::DrawSymbol(TCanvas& canvas)
{
    TPen* pen = Pen();
    if (!Enabled() || !pen) return;
    const TRect r = SymbolRect();
    const int oldWidth = pen->Width();
    // A wide pen is shown 6 wide; its owner hears nothing of the loan.
    TChangeEventDetach quiet(*pen);
    // A pen 10 wide is painted at 6 and set back to 10; one of 6 or less is painted as it is.
    if (oldWidth > 6) pen->SetWidth(6);
    PaintPenLine(canvas, *pen, r.Left, r.Right, Height() / 2);
    if (oldWidth > 6) pen->SetWidth(oldWidth);
}

void RegisterPenDialog()
{
    // The initialiser of a static runs once, so every dialog's constructor can call this.
    static const bool registered = [] {
        RegisterGradientEditor();
        RegisterClasses({&TButtonPen::StaticClass()});
        return true;
    }();
    (void)registered;
}
