/*
 * Implements a two-state control driven by a 32-bit status word, and a button that draws it.
 * SetChecked and SetStatusInt call each other to keep the state and the word in step, and their
 * unchanged-value guards end the exchange. A new word is handed to the controls with the same
 * owner and group index. For the button, a change outside painting only asks for a repaint; Paint
 * then builds the background in faceCache_ and RedrawFace draws bevel, text and glyph over it.
 * Flash messages arrive through WndProc and switch the blink state those steps read.
 */
#include "widgets/meters/ColBitBtn.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"  // before Published.h, which uses it
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StandardProps.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "widgets/meters/GaugeDraw.h"
#include "widgets/meters/GaugeMath.h"
#include "widgets/meters/Register.h"

namespace {
// Set while a status word is handed round a group, so the members do not hand it on again.
bool groupUpdating = false;

// Gives the index of the lowest set bit: 12 is binary 1100 and gives 2. The unsigned type keeps
// the shift to bit 31 well defined.
int lowestSetBit(std::uint32_t v)
{
    for (int i = 0; i < 32; ++i)
        if (v & (std::uint32_t{1} << i)) return i;
    // With no bit set the result is 32, one past the highest index.
    return 32;
}
}  // namespace

// ---- TVnBinGControl ----

TV_PUBLISHED(TVnBinGControl)
{
    Prop("Checked", &TVnBinGControl::Checked, &TVnBinGControl::SetChecked).NoDefault();
    PropEnum("Frequency", &TVnBinGControl::Frequency, &TVnBinGControl::SetFrequency, TFlashFreqNames).NoDefault();
    Prop("Flashing", &TVnBinGControl::Flashing, &TVnBinGControl::SetFlashing).NoDefault();
    Prop("StatusInt", &TVnBinGControl::StatusInt, &TVnBinGControl::SetStatusInt).NoDefault();
    Prop("StatusBit", &TVnBinGControl::StatusBit, &TVnBinGControl::SetStatusBit).NoDefault();
    Prop("GroupIndex", &TVnBinGControl::GroupIndex, &TVnBinGControl::SetGroupIndex).NoDefault();
    PropEnum("Mode", &TVnBinGControl::Mode, &TVnBinGControl::SetMode, TModeNames).NoDefault();
    Prop("OnStatusChanged", &TVnBinGControl::OnStatusChanged, &TVnBinGControl::SetOnStatusChanged);
    Prop("OnStatusIntChanged", &TVnBinGControl::OnStatusIntChanged, &TVnBinGControl::SetOnStatusIntChanged);
}

TVnBinGControl::TVnBinGControl(TComponent* owner) : TGraphicControl(owner) {}

// Unregistering keeps the flash list from holding a pointer to a destroyed control.
TVnBinGControl::~TVnBinGControl() { UnregisterFlashControl(this); }

// The control is registered only while it is both checked and flashing, so this has to run after
// either flag changes.
void TVnBinGControl::updateFlashRegistration()
{
    if (checked_ && flashing_)
        RegisterFlashControl(this, FlashCodeOf(frequency_));
    else
        UnregisterFlashControl(this);
}

void TVnBinGControl::SetChecked(bool v)
{
    // This guard ends the mutual calls: SetStatusInt calls back with the state stored here and
    // returns at once.
    if (!AssignIfChanged(checked_, v)) return;
    updateFlashRegistration();
    const auto status = static_cast<std::uint32_t>(statusInt_);
    // A radio button replaces the whole word with its own bit, which clears the bits of the others
    // in its group. The other modes touch only their own bit: with mask 2, the word 5 becomes 7
    // when checked and 5 again when unchecked. An unchecked radio button leaves the word alone,
    // since by then it carries another member's choice.
    if (v)
        SetStatusInt(static_cast<int>(mode_ == mRadioButton ? bit() : status | bit()));
    else if (mode_ != mRadioButton)
        SetStatusInt(static_cast<int>(status & ~bit()));
    RedrawFace();
    // Called directly, SetChecked raises this after the word's own event and the group update.
    // Called from SetStatusInt, it raises it before them.
    if (onStatusChanged_) onStatusChanged_(this);
}

// Stores the word, derives the checked state from this control's bit, then passes the word on to
// the group. Group 0 means no group, and a control without an owner has no list to search.
void TVnBinGControl::SetStatusInt(int v)
{
    if (!AssignIfChanged(statusInt_, v)) return;
    SetChecked((static_cast<std::uint32_t>(v) & bit()) != 0);
    lowestBit_ = lowestSetBit(static_cast<std::uint32_t>(v));
    StatusIntChanged();
    if (onStatusIntChanged_) onStatusIntChanged_(this);
    if (groupIndex_ == 0 || groupUpdating || !Owner()) return;
    groupUpdating = true;
    try {
        TComponent* owner = Owner();
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TVnBinGControl*>(owner->Components(i));
            // The word is read from the field on every pass, so if a handler changes it midway,
            // later members get the newer one.
            if (other && other != this && other->groupIndex_ == groupIndex_) other->SetStatusInt(statusInt_);
        }
    } catch (...) {
        // If the flag stayed set after an exception, no group would pass on its status word again.
        groupUpdating = false;
        throw;
    }
    groupUpdating = false;
}

void TVnBinGControl::SetStatusBit(int v)
{
    // The bit index must lie within the 32-bit word. Other values are ignored and the old index
    // stays.
    if (v < 0 || v > 31 || !AssignIfChanged(statusBit_, v)) return;
    // The word stays and is read at the new position: with the word 4, moving from bit 0 to bit 2
    // checks the control.
    SetChecked((static_cast<std::uint32_t>(statusInt_) & bit()) != 0);
}

// A control joining a group takes over the word of the first member in the owner's list. Its own
// index is already stored, so the search can meet the control itself, which then keeps its word.
void TVnBinGControl::SetGroupIndex(int v)
{
    if (v < 0 || !AssignIfChanged(groupIndex_, v)) return;
    if (TComponent* owner = Owner()) {
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            auto* first = dynamic_cast<TVnBinGControl*>(owner->Components(i));
            if (first && first->groupIndex_ == v) {
                SetStatusInt(first->statusInt_);
                break;
            }
        }
    }
    GroupIndexChanged();
}

void TVnBinGControl::SetMode(TMode v)
{
    // Stored before the word is set, because SetChecked decides by mode how to change the word.
    // Switch and indicator modes keep the current word.
    mode_ = v;
    if (v == mButton) SetStatusInt(0);
    if (v == mRadioButton) SetStatusInt(1);
}

void TVnBinGControl::SetFrequency(TFlashFreq v)
{
    frequency_ = v;
    // A running flash is registered again with the new code. Otherwise the frequency is only
    // stored, and updateFlashRegistration uses it when flashing starts.
    if (checked_ && flashing_) RegisterFlashControl(this, FlashCodeOf(v));
}

void TVnBinGControl::SetFlashing(bool v)
{
    if (!AssignIfChanged(flashing_, v)) return;
    updateFlashRegistration();
    RedrawFace();
    // OnStatusChanged also reports flashing going on or off, even when the checked state is the
    // same.
    if (onStatusChanged_) onStatusChanged_(this);
}

void TVnBinGControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft) {
        // Set before the state changes, so a redraw caused by that change already shows the
        // pressed look.
        pressed_ = true;
        switch (mode_) {
        case mButton: SetChecked(true); break;
        case mSwitch: SetChecked(!checked_); break;
        // Sets the word to this button's bit alone, so clicking a button that is already selected
        // changes nothing and cannot deselect it.
        case mRadioButton: SetStatusInt(static_cast<int>(bit())); break;
        case mIndicator: break;
        }
    }
    inherited::MouseDown(button, shift, x, y);
}

void TVnBinGControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The inherited handling comes first, so a push button is still checked while it runs and is
    // released only afterwards.
    inherited::MouseUp(button, shift, x, y);
    if (mode_ == mIndicator || button != mbLeft) return;
    pressed_ = false;
    if (mode_ == mButton) SetChecked(false);
    // Switches and radio buttons keep their state on release, so this redraw is what removes their
    // pressed look.
    RedrawFace();
}

void TVnBinGControl::WndProc(TMessage& message)
{
    // The message's LParam carries the blink phase. The message is used up here and does not reach
    // the inherited handler.
    if (message.Msg == WM_FLASH) {
        BlinkStateChanged(message.LParam != 0);
        return;
    }
    inherited::WndProc(message);
}

void TVnBinGControl::CMTextChanged(TMessage& message)
{
    inherited::CMTextChanged(message);
    CaptionChanged();
}

// ---- TVnColBitBtn ----

TV_PUBLISHED(TVnColBitBtn)
{
    Prop("ButtonBevel", &TVnColBitBtn::ButtonBevel, &TVnColBitBtn::SetButtonBevel);
    PropSet("FlashOptions", &TVnColBitBtn::FlashOptions, &TVnColBitBtn::SetFlashOptions,
            TFlashOptions{foGlyph, foText, foTextCol, foBtnCol}, TFlashOptionNames)
        .NoDefault();
    PropSet("CheckedOptions", &TVnColBitBtn::CheckedOptions, &TVnColBitBtn::SetCheckedOptions,
            TCheckedOptions{coGlyph, coText, coTextCol, coBtnCol, coBevel}, TCheckedOptionNames)
        .NoDefault();
    Prop("Glyph", &TVnColBitBtn::Glyph, &TVnColBitBtn::SetGlyph);
    Prop("NumGlyph", &TVnColBitBtn::NumGlyph, &TVnColBitBtn::SetNumGlyph).NoDefault();
    PropColor("ColorOff", &TVnColBitBtn::ColorOff, &TVnColBitBtn::SetColorOff, clBtnFace).NoDefault();
    PropColor("ColorDisabled", &TVnColBitBtn::ColorDisabled, &TVnColBitBtn::SetColorDisabled, 0xA0A0A0).NoDefault();
    PropColor("ColorOn", &TVnColBitBtn::ColorOn, &TVnColBitBtn::SetColorOn, clBtnFace).NoDefault();
    Prop("OffsetDown", &TVnColBitBtn::OffsetDown, &TVnColBitBtn::SetOffsetDown).NoDefault();
    Prop("OffsetX", &TVnColBitBtn::OffsetX, &TVnColBitBtn::SetOffsetX).NoDefault();
    Prop("OffsetY", &TVnColBitBtn::OffsetY, &TVnColBitBtn::SetOffsetY).NoDefault();
    Prop("Beveled", &TVnColBitBtn::Beveled, &TVnColBitBtn::SetBeveled).NoDefault();
    Prop("Transparent", &TVnColBitBtn::Transparent, &TVnColBitBtn::SetTransparent).NoDefault();
    Prop("Flat", &TVnColBitBtn::Flat, &TVnColBitBtn::SetFlat).NoDefault();
    Prop("Spacing", &TVnColBitBtn::Spacing, &TVnColBitBtn::SetSpacing).NoDefault();
    Prop("TextOn", &TVnColBitBtn::TextOn, &TVnColBitBtn::SetTextOn);
    Prop("TextOff", &TVnColBitBtn::TextOff, &TVnColBitBtn::SetTextOff);
    PropColor("TextColOn", &TVnColBitBtn::TextColOn, &TVnColBitBtn::SetTextColOn, 0x00FF00).NoDefault();
    PropColor("TextColOff", &TVnColBitBtn::TextColOff, &TVnColBitBtn::SetTextColOff, clBlack).NoDefault();
    PropColor("TextColDisabled", &TVnColBitBtn::TextColDisabled, &TVnColBitBtn::SetTextColDisabled, clBtnShadow)
        .NoDefault();
    Prop("Text3D", &TVnColBitBtn::Text3D, &TVnColBitBtn::SetText3D).NoDefault();
    Prop("GradBtnFace", &TVnColBitBtn::GradBtnFace, &TVnColBitBtn::SetGradBtnFace);
    PropEnum("PosHorizontal", &TVnColBitBtn::PosHorizontal, &TVnColBitBtn::SetPosHorizontal, TPosHNames).NoDefault();
    PropEnum("PosVertical", &TVnColBitBtn::PosVertical, &TVnColBitBtn::SetPosVertical, TPosVNames).NoDefault();
    PropEnum("PosGlyph", &TVnColBitBtn::PosGlyph, &TVnColBitBtn::SetPosGlyph, TPosNames).NoDefault();
    Prop("Font", &TVnColBitBtn::Font, &TVnColBitBtn::SetFont);
    PublishStandardProps(*this, ShowHintStorage::DefaultFalse);
    Prop("ParentFont", &TVnColBitBtn::ParentFont, &TVnColBitBtn::SetParentFont, false);
}

TVnColBitBtn::TVnColBitBtn(TComponent* owner)
    : TVnBinGControl(owner),
      bevel_(new TVnBtnBevel),
      glyph_(new TBitmap),
      grad_(new TVnGradSettings(TColor(0xF0F0F0), TColor(0x696969), true)),
      faceCache_(new TBitmap)
{
    // Set before the change handler is linked below, so it causes no notification.
    bevel_->SetWidth(4);
    SetBounds(Left(), Top(), 65, 33);
    SetParentFont(false);
    Font()->SetStyle(Font()->Style() + fsBold);
    SetMode(mButton);
    // Linked at once rather than after loading, so a button made in code follows its settings too.
    const TNotifyEvent changed([this](TObject*) { CaptionChanged(); });
    bevel_->SetOnChange(changed);
    grad_->SetOnChange(changed);
}

TVnColBitBtn::~TVnColBitBtn() = default;

void TVnColBitBtn::ReadState(TReader& reader)
{
    // The defaults go in before the stored state is read, so values found in the stream replace
    // them.
    ApplyPublishedDefaults(*this, &TVnBinGControl::StaticClass());
    TVnBinGControl::ReadState(reader);
}

void TVnColBitBtn::SetCheckedOptions(TCheckedOptions v)
{
    checkedOptions_ = v;
    RedrawFace();
}

void TVnColBitBtn::SetGlyph(TBitmap* v)
{
    glyph_->Assign(v);
    // An empty picture has no pixel to sample and falls back to a single glyph. Otherwise the
    // bottom left pixel gives the colour that is left out when the glyph is drawn.
    if (glyph_->Height() == 0)
        numGlyph_ = 1;
    else
        glyph_->SetTransparentColor(glyph_->Canvas()->Pixels(0, glyph_->Height() - 1));
    RedrawFace();
}

void TVnColBitBtn::SetNumGlyph(int v)
{
    // The count is a divisor in GlyphCell and drawFace, so zero and negative numbers are refused.
    if (v > 0 && AssignIfChanged(numGlyph_, v)) RedrawFace();
}

void TVnColBitBtn::SetTransparent(bool v)
{
    // Paint decides from this flag whether the gradient goes into faceCache_, so drawing over the
    // existing cache would not be enough.
    if (AssignIfChanged(transparent_, v)) Invalidate();
}

void TVnColBitBtn::SetEnabled(bool value)
{
    if (value == Enabled()) return;
    inherited::SetEnabled(value);
    RedrawFace();
}

void TVnColBitBtn::BlinkStateChanged(bool state)
{
    // The phase is kept even during painting, when no redraw is started; the next drawing picks it
    // up through aspect.
    blinkState_ = state;
    if (!painting_) RedrawFace();
}

void TVnColBitBtn::CMMouseEnter(TMessage& message)
{
    inherited::CMMouseEnter(message);
    // The hover look applies only to a flat, enabled button and does not start while the mouse is
    // captured.
    if (flat_ && Enabled() && !mouseOver_ && !MouseCapture()) {
        mouseOver_ = true;
        RedrawFace();
    }
}

void TVnColBitBtn::CMMouseLeave(TMessage& message)
{
    inherited::CMMouseLeave(message);
    if (flat_ && mouseOver_ && Enabled()) {
        mouseOver_ = false;
        RedrawFace();
    }
}

void TVnColBitBtn::VisibleChanged()
{
    inherited::VisibleChanged();
    if (!IsDesigning()) Invalidate();
}

// Decides whether one visual element shows its on look. While a checked button flashes, an element
// listed in FlashOptions follows the blink phase even if CheckedOptions lists it too. Other
// elements show the on look when the button is checked and CheckedOptions names them.
bool TVnColBitBtn::aspect(TFlashOption flash, TCheckedOption checked) const
{
    if (flashOptions_.Contains(flash) && Checked() && Flashing()) return blinkState_;
    return checkedOptions_.Contains(checked) && Checked();
}

int TVnColBitBtn::GlyphCell() const
{
    // No picture, or one with fewer pixels across than glyphs, gives -1. A strip 48 wide with 3
    // glyphs has cells of 16.
    if (glyph_->Width() / numGlyph_ <= 0) return -1;
    if (numGlyph_ < 2) return 0;
    if (!Enabled()) return 1;
    // The on picture is the third cell, so a strip of two has only a normal and a disabled one and
    // shows the normal cell when on.
    return aspect(foGlyph, coGlyph) && numGlyph_ > 2 ? 2 : 0;
}

void TVnColBitBtn::Paint()
{
    // The flag stops a nested call from starting a second paint while the background is being
    // captured.
    if (painting_ || !(Visible() || IsDesigning())) return;
    painting_ = true;
    paintCanvas_ = Canvas();
    try {
        // The face starts from what the parent painted under the button.
        const TRect client = ClientRect();
        CaptureBackground(*paintCanvas_, *faceCache_, client);
        if (!transparent_ && grad_->Visible()) {
            TRect inner = client;
            // The gradient stays inside the bevel, whose frame is drawn later by drawFace.
            ShrinkRect(inner, bevel_->Width());
            FillGradientRect(*faceCache_->Canvas(), inner, grad_->ColorFrom(), grad_->ColorTo(), grad_->Style());
        }
        // Released before the call, since RedrawFace returns at once while the flag is set.
        painting_ = false;
        RedrawFace();
    } catch (...) {
        painting_ = false;
        // The canvas pointer is valid only during this paint. Left set, it would make a later
        // RedrawFace draw on it instead of asking for a repaint.
        paintCanvas_ = nullptr;
        throw;
    }
    paintCanvas_ = nullptr;
}

void TVnColBitBtn::RedrawFace()
{
    if (painting_) return;
    if (!paintCanvas_) {
        // Outside a paint the face is drawn by the repaint this asks for.
        if (Visible() || IsDesigning()) Invalidate();
        return;
    }
    painting_ = true;
    try {
        if (Visible() || IsDesigning())
            drawFace(*paintCanvas_, aspect(foGlyph, coGlyph), aspect(foText, coText), aspect(foBtnCol, coBtnCol),
                     aspect(foTextCol, coTextCol));
    } catch (...) {
        // Without this reset one failed drawing would block every later Paint and RedrawFace.
        painting_ = false;
        throw;
    }
    painting_ = false;
}

void TVnColBitBtn::drawFace(TCanvas& canvas, bool glyphState, bool textState, bool faceState, bool textColState)
{
    // The cached background goes down first, which wipes the previous look wherever no solid face
    // is filled in.
    canvas.Draw(0, 0, faceCache_.get());
    TCanvas& fc = canvas;
    TRect cr = ClientRect();
    int offX = offsetX_, offY = offsetY_;
    const int cellW = glyph_->Width() / numGlyph_;
    const int cellH = glyph_->Height();

    // An empty TextOff falls back to TextOn, so a single caption serves both states. An empty
    // TextOn shows nothing in the on state.
    const String& text = textState ? textOn_ : (!textOff_.empty() ? textOff_ : textOn_);
    if (Pressed() || (Checked() && checkedOptions_.Contains(coBevel))) {
        offX += offsetDown_;
        offY += offsetDown_;
    }
    const TColor face = Enabled() ? (faceState ? colorOn_ : colorOff_) : colorDisabled_;
    // A solid fill would hide the captured background or the gradient, so it is used only when
    // neither is wanted.
    const bool fill = !(transparent_ || grad_->Visible());
    // The frame is drawn for a beveled button that is not flat, for a flat one under the mouse,
    // and at design time for either, so that a flat button can still be seen there.
    if ((beveled_ && (!flat_ || IsDesigning())) || (!beveled_ && flat_ && IsDesigning()) || (mouseOver_ && flat_)) {
        // With coBevel the button stays sunken while checked; without it, only while pressed.
        const bool raised = checkedOptions_.Contains(coBevel) ? !Checked() && !Pressed() : !Pressed();
        bevel_->Draw3DFrame(fc, cr, face, fill, raised);
    } else if (fill) {
        fc.Brush()->SetStyle(bsSolid);
        fc.Brush()->SetColor(face);
        fc.FillRect(cr);
    }

    fc.SetFont(Font());
    int textW = 0, unused = 0;
    // The width covers both captions, so the layout does not shift sideways when the state swaps
    // them.
    WidestSeparatedItem(fc, textOn_ + "|" + textOff_, '|', textW, unused);
    // Each '|' starts a new line, so a caption with one separator counts as two lines.
    const int textH = fc.TextHeight("X") * (CountChar(text, '|') + 1);
    // The gap applies only when there is both a glyph and text; otherwise the single part would
    // sit off centre.
    const int sp = cellW < 1 || textW < 1 ? 0 : spacing_;
    const bool sideways = posGlyph_ == pLeft || posGlyph_ == pRight;
    // Size of glyph and text as one block. A glyph 16 wide, a gap of 4 and text 40 wide side by
    // side make 60; stacked, the width is the larger of the two.
    const int wc = sideways ? cellW + sp + textW : std::max(cellW, textW);
    const int hc = sideways ? std::max(cellH, textH) : cellH + sp + textH;
    const TPoint centre = RectCentre(cr);
    // This is the centre of the block, not its edge: aligned left, half the block width is added
    // so that the block starts at the client edge.
    const int x = posH_ == phLeft ? cr.Left + wc / 2 : posH_ == phRight ? cr.Right - wc / 2 : centre.X;
    const int y = posV_ == pvTop ? cr.Top + hc / 2 : posV_ == pvBottom ? cr.Bottom - hc / 2 : centre.Y;
    TPoint g, t;
    int anchor = 0;
    switch (posGlyph_) {
    case pLeft:
        // With a block 60 wide centred on 100, the glyph starts at 70 and the text at 70 + 16 + 4
        // = 90.
        g = Point(x - wc / 2, y - cellH / 2);
        t = Point(g.X + cellW + sp, y);
        anchor = 3;
        break;
    case pRight:
        g = Point(x + wc / 2 - cellW, y - cellH / 2);
        t = Point(g.X - sp, y);
        anchor = 5;
        break;
    case pTop:
        g = Point(x - cellW / 2, y - hc / 2);
        t = Point(x, g.Y + cellH + sp);
        anchor = 1;
        break;
    case pBottom:
        g = Point(x - cellW / 2, y + hc / 2 - cellH);
        t = Point(x, g.Y - sp);
        anchor = 7;
        break;
    }
    // The offsets are added after the layout, so glyph and text move together when pressed while
    // the frame stays in place.
    g.X += offX;
    g.Y += offY;
    t.X += offX;
    t.Y += offY;

    const TColor textColour = !Enabled() ? textColDisabled_ : textColState ? textColOn_ : textColOff_;
    if (!text.empty()) {
        // A clear brush keeps the text output from painting a box over the face.
        fc.Brush()->SetStyle(bsClear);
        MultiLineText(fc, t.X, t.Y, text3D_, anchor, text, bevel_->HighlightColTo(), bevel_->ShadowColTo(), textColour,
                      0);
    }
    if (cellW > 0) {
        // The choice has to match GlyphCell, but uses the state passed in. The cell index times
        // the cell width is the source position, so cell 2 of width 16 starts at 32.
        const int cell = numGlyph_ < 2 ? 0 : !Enabled() ? 1 : glyphState && numGlyph_ > 2 ? 2 : 0;
        fc.Handle()->TransparentBlt(g.X, g.Y, cellW, cellH, *glyph_->Canvas()->Handle(), cell * cellW, 0, cellW, cellH,
                                    glyph_->TransparentColor());
    }
}

namespace {
// The constant exists for its initialiser: the comma expression runs the registration during
// static initialisation and then yields true.
const bool colBitBtnRegistered = (RegisterMeterControls(), true);
}  // namespace
