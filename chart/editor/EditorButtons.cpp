/*
 * Implements the self-painted push button, its colour variant, a flat drop-down list and the
 * colour dialog behind them. The base button paints frame and caption, then calls DrawSymbol,
 * which the colour button overrides to show a swatch. That colour is read afresh through
 * GetSymbolColor at each paint and click, so it follows a callback or linked property changed
 * elsewhere. A click leads through PickColor to RunColorDialog, and only a changed colour is
 * written back and reported. The combo keeps the platform's look while hovered or focused and
 * frames over it otherwise.
 */
#include "chart/editor/EditorButtons.h"

#include <algorithm>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/ExtDialogs.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TZebButton)
{
    Prop("Caption", &TZebButton::Caption, &TZebButton::SetCaption);
    Prop("TabStop", &TZebButton::TabStop, &TZebButton::SetTabStop, true);
    Prop("SymbolWidth", &TZebButton::SymbolWidth, &TZebButton::SetSymbolWidth, 0);
    Prop("SymbolVisible", &TZebButton::SymbolVisible, &TZebButton::SetSymbolVisible, true);
}

TZebButton::TZebButton(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque});
    SetTabStop(true);
    SetBounds(Left(), Top(), 75, 25);
}

void TZebButton::SetSymbolWidth(int value) { if (AssignIfChanged(symbolWidth_, value)) Invalidate(); }

void TZebButton::SetSymbolVisible(bool value) { if (AssignIfChanged(symbolVisible_, value)) Invalidate(); }

void TZebButton::LinkProperty(TObject* instance, const String& propertyName)
{
    linked_ = instance;
    // A name the object does not publish is stored as empty, so later reads and writes can test
    // for an empty name instead of looking the property up again.
    propertyName_ = instance && !propertyName.empty() && FindPropInfo(instance, propertyName, nullptr) ? propertyName
                                                                                                    : String();
    if (linked_) Invalidate();
}

TRect TZebButton::SymbolRect() const
{
    // Without a set width, a caption reserves 19 pixels at the right and no caption gives the
    // symbol the middle of the button. At 75 by 25 (q is 6) the results are (56, 7, 69, 19) with a
    // caption and (9, 7, 66, 19) without.
    const int w = symbolWidth_ != 0 ? symbolWidth_ : (Caption().empty() ? 0 : 19);
    const int q = Height() / 4;
    if (w != 0) return Rect(Width() - w, Height() - 3 * q, Width() - 6, Height() - q);
    const int a = std::max(4, Width() / 8);
    return Rect(a, Height() - 3 * q, Width() - a, Height() - q);
}

void TZebButton::Paint()
{
    TCanvas& canvas = *Canvas();
    TRect r = Rect(0, 0, Width(), Height());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(r);
    canvas.Handle()->DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed_ ? DFCS_PUSHED : 0u));
    canvas.SetFont(Font());
    canvas.Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    canvas.Brush()->SetStyle(bsClear);
    // "&&" is an ampersand, a single "&" marks the hot key.
    const String caption = Caption();
    String text;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Skips the marker and copies what follows: "&Open" becomes "Open" and "R&&D" becomes
        // "R&D". A single "&" at the very end has nothing to mark and is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    const TRect symbol = SymbolRect();
    // The caption is centred between 4 and this edge. With the symbol starting at 56 the edge is
    // 54, so a text 30 wide starts at (4 + 54 - 30) / 2 = 14; a text too wide starts at 4.
    const int right = symbolWidth_ != 0 || !text.empty() ? symbol.Left - 2 : Width() - 4;
    const int shift = pressed_ ? 1 : 0;
    const int x = std::max(4, (4 + right - canvas.TextWidth(text)) / 2) + shift;
    // Measuring a fixed letter keeps the text line at the same height whatever the caption is.
    const int y = (Height() - canvas.TextHeight("W")) / 2 + shift;
    canvas.TextOut(x, y, text);
    DrawSymbol(canvas);
}

// The plain button has no symbol; derived buttons draw theirs here, on top of the finished frame
// and caption.
void TZebButton::DrawSymbol(TCanvas&) {}

void TZebButton::CMTextChanged(TMessage& message)
{
    TWinControl::CMTextChanged(message);
    // The caption is painted by this class, so a new text shows only after a repaint.
    Invalidate();
}

void TZebButton::CMEnabledChanged(TMessage& message)
{
    TCustomControl::CMEnabledChanged(message);
    Repaint();
}

void TZebButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
}

void TZebButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    pressed_ = false;
    Invalidate();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TZebButton::KeyUp(Word& key, TShiftState shift)
{
    TCustomControl::KeyUp(key, shift);
    // Acts on release, so a held space bar does not click repeatedly. Click is virtual: on a
    // colour button this opens the dialog.
    if (key == VK_SPACE) Click();
}

// ---- colour button ----

TV_PUBLISHED(TButtonColor) { Prop("FullOpen", &TButtonColor::FullOpen, &TButtonColor::SetFullOpen, true); }

TButtonColor::TButtonColor(TComponent* owner) : TZebButton(owner) {}

TColor TButtonColor::GetSymbolColor() const
{
    if (callback_) return callback_();
    if (LinkedObject() && !LinkedPropertyName().empty())
        return static_cast<TColor>(GetOrdProp(LinkedObject(), LinkedPropertyName()));
    return color_;
}

void TButtonColor::SetSymbolColor(TColor value)
{
    // The linked property may have changed since the button last painted.
    if (value == GetSymbolColor()) return;
    // With a callback set, the written value shows only if the callback returns it, since
    // GetSymbolColor asks the callback first.
    if (LinkedObject() && !LinkedPropertyName().empty())
        SetOrdProp(LinkedObject(), LinkedPropertyName(), value);
    else
        color_ = value;
    Invalidate();
}

void TButtonColor::Click()
{
    color_ = GetSymbolColor();
    TColor color = color_;
    // Leaving here also skips the inherited Click, so OnClick handlers run only once a new colour
    // is in place.
    if (!PickColor(this, color, fullOpen_)) return;
    SetSymbolColor(color);
    Repaint();
    TZebButton::Click();
}

void TButtonColor::DrawSymbol(TCanvas& canvas)
{
    if (!Enabled() || !SymbolVisible()) return;
    color_ = GetSymbolColor();
    // clNone stands for no colour, so no swatch is drawn instead of a misleading one.
    if (color_ == clNone) return;
    canvas.Pen()->SetColor(clBlack);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetStyle(bsSolid);
    // System colours are resolved to real ones first, and the mask keeps just the three colour
    // bytes.
    canvas.Brush()->SetColor(static_cast<TColor>(ColorToRGB(color_) & 0xFFFFFF));
    const TRect r = SymbolRect();
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// ---- flat combo ----

TV_PUBLISHED(TComboFlat)
{
    PropEnum("Style", &TComboFlat::Style, &TComboFlat::SetStyle, csDropDownList, TComboBoxStyleNames);
    Prop("DropDownWidth", &TComboFlat::DropDownWidth, &TComboFlat::SetDropDownWidth)
        .Stored(&TComboFlat::IsDropDownWidthStored);
}

TComboFlat::TComboFlat(TComponent* owner) : TComboBox(owner)
{
    SetStyle(csDropDownList);
    SetBounds(Left(), Top(), Width(), 21);
}

void TComboFlat::AddItem(const String& text) { Items()->Add(text); }

String TComboFlat::GetSelectedText() const { return ItemIndex() < 0 ? String() : Items()->Get(ItemIndex()); }

TObject* TComboFlat::GetSelectedObject() const { return ItemIndex() < 0 ? nullptr : Items()->GetObject(ItemIndex()); }

namespace {

// The height of the desktop's window caption buttons, which the drop-down button matches.
constexpr int CaptionButtonHeight = 18;

}  // namespace

void TComboFlat::PaintOver(TCanvas& canvas)
{
    // With the mouse inside or the focus on the box, the platform's own raised look stays visible.
    if (mouseInside_ || Focused()) return;
    TRect r = ClientRect();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FrameRect(r);
    // Two nested one-pixel frames together cover a border two pixels thick.
    r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    canvas.FrameRect(r);
    // In a box of 100 by 21, r is now (1, 1, 99, 20), which puts the button at (83, 1, 99, 20), 16
    // pixels wide.
    const TRect button = Rect(r.Right - CaptionButtonHeight + 2, r.Top, r.Right, r.Bottom);
    canvas.Brush()->SetColor(clWindow);
    canvas.FrameRect(button);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetWidth(1);
    canvas.Pen()->SetColor(clWindow);
    canvas.MoveTo(button.Right - 1, button.Top);
    canvas.LineTo(button.Right - 1, button.Bottom);
}

void TComboFlat::CMMouseEnter(TMessage& message)
{
    TComboBox::CMMouseEnter(message);
    mouseInside_ = true;
    Invalidate();
}

void TComboFlat::CMMouseLeave(TMessage& message)
{
    TComboBox::CMMouseLeave(message);
    mouseInside_ = false;
    Invalidate();
}

void TComboFlat::DoEnter()
{
    TComboBox::DoEnter();
    mouseInside_ = false;
    Invalidate();
}

void TComboFlat::DoExit()
{
    TComboBox::DoExit();
    // The box turns flat as the focus leaves, even with the mouse still over it, until the mouse
    // enters again.
    mouseInside_ = false;
    Invalidate();
}

// ---- colour dialog ----

namespace {

// The custom colours the user built up, kept for the program's life.
TStringList& customColors()
{
    // Created on first use and shared by the dialogs of all buttons.
    static TStringList list;
    return list;
}

}  // namespace

TColor RunColorDialog(TComponent* owner, TColor color, bool)
{
    TOwnedPtr<TColorDialog> dialog(new TColorDialog(owner));
    dialog->SetColor(color);
    dialog->SetCustomColors(&customColors());
    if (!dialog->Execute()) return color;
    // Reached only after the dialog was accepted; cancelling returns before the list is updated.
    customColors().Assign(*dialog->CustomColors());
    return dialog->Color();
}

bool PickColor(TComponent* owner, TColor& color, bool fullOpen)
{
    const TColor picked = RunColorDialog(owner, color, fullOpen);
    // Cancelling and accepting the same colour look alike here: both return false and leave color
    // untouched.
    if (picked == color) return false;
    color = picked;
    return true;
}

void RegisterEditorButtons()
{
    RegisterClasses({&TZebButton::StaticClass(), &TButtonColor::StaticClass(), &TComboFlat::StaticClass()});
}
