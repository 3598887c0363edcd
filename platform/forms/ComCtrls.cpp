// Status bar, up-down, track bar.
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

namespace {

// Turns the alignment into its DrawText flag; any value other than right or centre falls back to
// left.
unsigned AlignFlag(TAlignment a)
{
    if (a == taRightJustify) return DT_RIGHT;
    if (a == taCenter) return DT_CENTER;
    return DT_LEFT;
}

}  // namespace

// ---- status panels -----------------------------------------------------------------------------

TV_PUBLISHED(TStatusPanel)
{
    PropEnum("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, taLeftJustify, TAlignmentNames);
    PropEnum("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, pbLowered, TStatusPanelBevelNames);
    PropEnum("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, psText, TStatusPanelStyleNames);
    Prop("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    Prop("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}

void TStatusPanel::SetText(const String& value)
{
    // An equal text reports nothing, so code may set the same text repeatedly without causing a
    // repaint.
    if (AssignIfChanged(text_, value)) Changed(false);
}

void TStatusPanel::SetWidth(int value)
{
    // A new width also shifts every panel to its right, so this passes true where the setters that
    // affect one panel pass false.
    if (AssignIfChanged(width_, value)) Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel value)
{
    bevel_ = value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle value)
{
    style_ = value;
    Changed(false);
}

void TStatusPanel::Assign(TPersistent* source)
{
    // The fields are copied directly and not through the setters, so the collection hears of one
    // change instead of five. A source of another type goes to the base class.
    if (auto* p = dynamic_cast<TStatusPanel*>(source)) {
        text_ = p->text_;
        width_ = p->width_;
        alignment_ = p->alignment_;
        bevel_ = p->bevel_;
        style_ = p->style_;
        Changed(true);
        return;
    }
    TCollectionItem::Assign(source);
}

String TStatusPanel::DisplayName() const { return text_.empty() ? TCollectionItem::DisplayName() : text_; }

TV_PUBLISHED(TStatusPanels) {}

TStatusPanels::TStatusPanels(TStatusBar* statusBar) : TCollection(TStatusPanel::StaticClass()), statusBar_(statusBar)
{
    SetPropName("Panels");
}

TPersistent* TStatusPanels::GetOwner() const { return statusBar_; }

// The item is ignored: whichever panel changed, the whole bar is repainted.
void TStatusPanels::Update(TCollectionItem*)
{
    if (statusBar_) statusBar_->Invalidate();
}

// ---- TStatusBar --------------------------------------------------------------------------------

TV_PUBLISHED(TStatusBar)
{
    PropEnum("Align", &TStatusBar::Align, &TStatusBar::SetAlign, alBottom, TAlignNames);
    Prop("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    Prop("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel, false);
    Prop("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    Prop("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip, true);
    Prop("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont, true);
    PropColor("Color", &TStatusBar::Color, &TStatusBar::SetColor, clBtnFace).Stored(&TStatusBar::IsColorStored);
    Prop("ParentColor", &TStatusBar::ParentColor, &TStatusBar::SetParentColor, false);
}

TStatusBar::TStatusBar(TComponent* owner) : TCustomControl(owner)
{
    // The bar owns this collection and frees it in its destructor. SetPanels assigns into it and
    // never replaces the pointer, so panels_ stays the same object for the bar's whole life.
    panels_ = new TStatusPanels(this);
    SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 19);
    SetAlign(alBottom);
}

TStatusBar::~TStatusBar() { TObject::Free(panels_); }

void TStatusBar::SetPanels(TStatusPanels* value)
{
    if (value) panels_->Assign(value);
}

void TStatusBar::SetSimplePanel(bool value)
{
    simplePanel_ = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& value)
{
    simpleText_ = value;
    // The simple text is visible only in simple mode; otherwise it is just kept for later.
    if (simplePanel_) Invalidate();
}

void TStatusBar::SetSizeGrip(bool value)
{
    sizeGrip_ = value;
    Invalidate();
}

// Adds up the widths of the panels before this one to find its left edge. With two panels of 50 in
// a bar 150 wide, panel 0 spans 0 to 50 and panel 1 spans 50 to 150. An index out of range gives
// an empty rectangle. The size grip is not considered here; Paint subtracts it.
TRect TStatusBar::PanelRect(int index) const
{
    int x = 0;
    int count = panels_->Count();
    if (index < 0 || index >= count) return {};
    for (int i = 0; i < index; ++i) x += panels_->Items(i)->Width();
    // The last panel reaches the right edge.
    int right = index == count - 1 ? std::max(x + panels_->Items(index)->Width(), ClientWidth())
                                   : x + panels_->Items(index)->Width();
    return Rect(x, 2, right, ClientHeight());
}

void TStatusBar::WndProc(TMessage& m)
{
    // The base class handles the message first; a nonzero result from it leaves the hint
    // untouched.
    TCustomControl::WndProc(m);
    if (m.Msg != CM_HINTSHOW || m.Result != 0) return;
    auto& info = *reinterpret_cast<THintInfo*>(m.LParam);
    if (simplePanel_) {
        if (!simpleText_.empty()) info.HintStr = simpleText_;
        return;
    }
    for (int i = 0; i < panels_->Count(); ++i) {
        const TRect r = PanelRect(i);
        if (!PtInRect(r, info.CursorPos)) continue;
        // A panel with text supplies it as the hint and narrows the hint's area to itself. An
        // empty panel keeps the hint already in place, and the search still ends there because the
        // cursor is in that panel.
        if (!panels_->Items(i)->Text().empty()) {
            info.HintStr = panels_->Items(i)->Text();
            info.CursorRect = r;
        }
        return;
    }
}

void TStatusBar::Paint()
{
    TCanvas& c = *Canvas();
    TRect all = ClientRect();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(all);
    c.SetFont(Font());
    // A clear brush keeps the texts from painting a background over what is already drawn.
    c.Brush()->SetStyle(bsClear);
    TCustomForm* form = GetParentForm(this);
    // The grip appears only where it can mean something: on a form with a sizeable border. It
    // takes a square as wide as the bar is high.
    bool grip = sizeGrip_ && form && (form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin);
    int gripWidth = grip ? all.Height() : 0;
    auto drawText = [&](TRect r, const String& text, TAlignment align) {
        InflateRect(r, -2, -1);
        DrawText(tvforms::Ready(c), text, r,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | AlignFlag(align));
    };
    if (simplePanel_) {
        TRect r = Rect(0, 2, all.Right - gripWidth, all.Bottom);
        drawText(r, simpleText_, taLeftJustify);
    } else {
        for (int i = 0; i < panels_->Count(); ++i) {
            TStatusPanel* p = panels_->Items(i);
            TRect r = PanelRect(i);
            // The last panel gives way to the grip. If the grip covers it entirely, the right edge
            // stops at the left one and the panel is skipped as empty.
            if (i == panels_->Count() - 1) r.Right = std::max(r.Left, all.Right - gripWidth);
            r.Right = std::min<int>(r.Right, all.Right);
            if (r.IsEmpty()) continue;
            // Two pixels are left free on the right as the gap between neighbouring bevels.
            TRect edge = Rect(r.Left, r.Top, r.Right - 2, r.Bottom);
            if (p->Bevel() == pbLowered)
                DrawEdge(tvforms::Ready(c), edge, BDR_SUNKENOUTER, BF_RECT);
            else if (p->Bevel() == pbRaised)
                DrawEdge(tvforms::Ready(c), edge, BDR_RAISEDINNER, BF_RECT);
            c.Brush()->SetStyle(bsClear);
            drawText(Rect(edge.Left + 1, edge.Top, edge.Right - 1, edge.Bottom), p->Text(), p->Alignment());
        }
    }
    if (grip) {
        c.Pen()->SetWidth(1);
        for (int i = 0; i < 3; ++i) {
            // Three diagonal ridges at offsets 3, 7 and 11 from the corner. Each is one highlight
            // line followed by two shadow lines, each a pixel nearer the corner.
            int off = 4 * i + 3;
            c.Pen()->SetColor(clBtnHighlight);
            c.MoveTo(all.Right - off, all.Bottom - 1);
            c.LineTo(all.Right, all.Bottom - 1 - off);
            c.Pen()->SetColor(clBtnShadow);
            c.MoveTo(all.Right - off + 1, all.Bottom - 1);
            c.LineTo(all.Right, all.Bottom - off);
            c.MoveTo(all.Right - off + 2, all.Bottom - 1);
            c.LineTo(all.Right, all.Bottom - off + 1);
        }
    }
}

// ---- TUpDown -----------------------------------------------------------------------------------

namespace {

// The handler lives in a function-local static, so it is constructed on first use, even if that
// happens during another file's static initialization.
TNumberRefusal& numberRefusal()
{
    static TNumberRefusal handler;
    return handler;
}

}  // namespace

// Installs the handler that RefuseNumber calls and returns the previous one, so a caller can put
// it back later. An empty handler brings back the message box.
TNumberRefusal SetNumberRefusal(TNumberRefusal handler)
{
    TNumberRefusal old = std::move(numberRefusal());
    numberRefusal() = std::move(handler);
    return old;
}

namespace {

String rangeReason(const String& box, const String& min, const String& max)
{
    return box + " must be between " + min + " and " + max;
}

// A sign and digits only: a whole number, whether an int holds it or not.
bool isWholeNumberText(const String& digits)
{
    const size_t first = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    return digits.size() > first && std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end(),
                                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// Reads text as a whole number and returns the reason for refusing it, or an empty string when
// value holds a number from min to max. Commas are dropped wherever they stand, so "1,250" reads
// as 1250. The outcome is the returned string alone: value may have been changed even when the
// number is refused.
String WholeNumberRefusal(const String& text, int min, int max, int& value, const String& box)
{
    String digits = text;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    const bool read = TryStrToInt(digits, value);
    // Digits that do not fit an int are still a number, so "99999999999" gets the range message,
    // while "12x" is called invalid.
    if (!read && !isWholeNumberText(digits)) return "'" + text + "' is not a valid integer value";
    if (!read || value < min || value > max) return rangeReason(box, std::to_string(min), std::to_string(max));
    return String();
}

// Finds the name to use for a box in messages: the caption of the label whose FocusControl is that
// box. The parent's controls are searched first, then the owner's components, and the first match
// wins. Without a label, or with a caption that comes out empty, the name is "Value".
String NumberBoxName(const TWinControl& box)
{
    const auto leadsHere = [&box](const TComponent* c) {
        const auto* label = dynamic_cast<const TLabel*>(c);
        return label && label->FocusControl() == &box ? label : nullptr;
    };
    const TLabel* label = nullptr;
    if (const TWinControl* parent = box.Parent())
        for (int i = 0; i < parent->ControlCount() && !label; ++i) label = leadsHere(parent->Controls(i));
    if (const TComponent* owner = box.Owner())
        for (int i = 0; i < owner->ComponentCount() && !label; ++i) label = leadsHere(owner->Components(i));
    String name;
    if (label) {
        const String& caption = label->Caption();
        for (size_t i = 0; i < caption.size(); ++i) {
            // An '&' marks the access key and is dropped, while the character after it is kept as
            // it is: "&Width:" becomes "Width" once the colon is trimmed, and "R&&D" becomes
            // "R&D".
            if (caption[i] == '&' && i + 1 < caption.size()) ++i;
            name += caption[i];
        }
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    return name.empty() ? String("Value") : name;
}

void RefuseNumber(const String& reason)
{
    if (const TNumberRefusal& handler = numberRefusal())
        handler(reason);
    else
        ShowMessage(reason);
}

// The counterpart of WholeNumberRefusal for fractions. The text goes to TryStrToFloat as it is, so
// no commas are removed here.
String NumberRefusal(const String& text, double min, double max, double& value, const String& box)
{
    if (!TryStrToFloat(text, value)) return "'" + text + "' is not a valid floating point value";
    if (value < min || value > max) return rangeReason(box, FloatToStr(min), FloatToStr(max));
    return String();
}

namespace {

// Text a number can still grow from: a sign, digits, one decimal separator (fractions only) and an
// exponent mark with its sign after a digit; nothing else.
bool isStartOfNumber(const String& text, bool whole)
{
    const char separator = FormatSettings.DecimalSeparator;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (whole && c == ',' && digits) {
            // thousands separator, as WholeNumberRefusal reads it
        } else if (!whole && c == separator && !point) {
            point = true;
        } else if (!whole && digits && (c == 'e' || c == 'E')) {
            // After the exponent mark only an optional sign and digits may follow. None are
            // required, so "1e" and "1e-" both count as a start.
            ++i;
            if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
            for (; i < text.size(); ++i)
                if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
            return true;
        } else {
            return false;
        }
    }
    return true;
}

// Set while a refused box is given its text back: the change that makes is not the user's.
bool givingBack = false;

// Gives the box its last good text and then reports the reason, so the box is already in order
// while the message is shown. The inner block ends the flag before the report, and edits made
// during it count as the user's again.
void refuse(TWinControl& box, const String& shown, const String& reason)
{
    {
        const TScopedValue giving(givingBack, true);
        box.SetText(shown);
    }
    RefuseNumber(reason);
}

// Judges a box while the user is typing. It returns true only for a number in range; false means
// either that the text was refused and replaced by shown, or that it may still become valid and
// was left alone. Callers must not use value after false, as the second reading below overwrites
// it.
template <class Number>
bool typedNumber(TWinControl& box, Number min, Number max, const String& shown, Number& value, bool whole,
                 String (*refusal)(const String&, Number, Number, Number&, const String&))
{
    // Writing the old text back can raise the box's change event, which would lead here again.
    if (givingBack) return false;
    const String text = Trim(box.Text());
    const String reason = refusal(text, min, max, value, NumberBoxName(box));
    if (reason.empty()) return true;
    // A number cut short ("1e", "-") or one that more digits may bring into range (0 of 1 .. 9)
    // is still being typed; a complete one that does not read (too many digits) is refused.
    const bool read = refusal(text, std::numeric_limits<Number>::lowest(), std::numeric_limits<Number>::max(),
                              value, String()).empty();
    const bool cutShort =
        isStartOfNumber(text, whole) && (text.empty() || !std::isdigit(static_cast<unsigned char>(text.back())));
    // More digits only move a number away from zero. In 10 to 50, a typed 5 may become 50 and is
    // left alone, but 60 can only grow and is refused. In -50 to -10, -5 is left alone in the same
    // way. Text that does not read is left alone only if it was cut short.
    if (read ? (value < min && value >= 0) || (value > max && value <= 0) : cutShort) return false;
    refuse(box, shown, reason);
    return false;
}

}  // namespace

bool TypedWholeNumber(TWinControl& box, int min, int max, const String& shown, int& value)
{
    return typedNumber(box, min, max, shown, value, true, WholeNumberRefusal);
}

bool TypedNumber(TWinControl& box, double min, double max, const String& shown, double& value)
{
    return typedNumber(box, min, max, shown, value, false, NumberRefusal);
}

// The final check, for when typing is over: unlike TypedWholeNumber it does not wait for further
// digits, so a 5 in a box for 10 to 50 is refused at once.
bool WholeNumberOrRefuse(TWinControl& box, int min, int max, const String& shown, int& value)
{
    const String reason = WholeNumberRefusal(Trim(box.Text()), min, max, value, NumberBoxName(box));
    if (reason.empty()) return true;
    refuse(box, shown, reason);
    return false;
}

bool NumberOrRefuse(TWinControl& box, double min, double max, const String& shown, double& value)
{
    const String reason = NumberRefusal(Trim(box.Text()), min, max, value, NumberBoxName(box));
    if (reason.empty()) return true;
    refuse(box, shown, reason);
    return false;
}

// Without limits of its own the box accepts whatever an int holds; only unreadable or oversized
// numbers are refused.
bool TypedWholeNumber(TWinControl& box, const String& shown, int& value)
{
    return TypedWholeNumber(box, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), shown, value);
}

bool TypedNumber(TWinControl& box, const String& shown, double& value)
{
    return TypedNumber(box, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), shown, value);
}

TV_PUBLISHED(TUpDown)
{
    Prop("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
    Prop("Min", &TUpDown::Min, &TUpDown::SetMin, 0);
    Prop("Max", &TUpDown::Max, &TUpDown::SetMax, 100);
    Prop("Position", &TUpDown::Position, &TUpDown::SetPosition, 0);
    Prop("Increment", &TUpDown::Increment, &TUpDown::SetIncrement, 1);
    PropColor("Color", &TUpDown::Color, &TUpDown::SetColor, clBtnFace).Stored(&TUpDown::IsColorStored);
    Prop("ParentColor", &TUpDown::ParentColor, &TUpDown::SetParentColor, false);
    Prop("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands, true);
    Prop("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap, false);
    Prop("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys, true);
    PropEnum("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation, udVertical, TUDOrientationNames);
    PropEnum("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton, udRight, TUDAlignButtonNames);
    Prop("OnClick", &TUpDown::OnClick, &TUpDown::SetOnClick);
    Prop("OnChanging", &TUpDown::OnChanging, &TUpDown::SetOnChanging);
}

TUpDown::TUpDown(TComponent* owner) : TCustomControl(owner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetHearsFocusChanges(true);  // to check the associate's text when the focus leaves it
    SetColor(clBtnFace);
    SetBounds(0, 0, 17, 25);
}

void TUpDown::SetMin(int value)
{
    min_ = value;
    // Brings the position into the new range and rewrites the associate's text. During loading
    // this waits for Loaded, because the other limit may not have been read yet.
    if (!IsLoading()) SetPosition(position_);
    Invalidate();
}

void TUpDown::SetMax(int value)
{
    max_ = value;
    if (!IsLoading()) SetPosition(position_);
    Invalidate();
}

// A getter with an effect: a valid number found in the associate is stored in position_. Code that
// needs what the user has typed must call this and not read the field.
int TUpDown::Position() const
{
    // The associated edit's number is the position, as long as it holds one in range: what the
    // user is typing is taken as it comes, and text that will be refused changes nothing.
    int v;
    if (associate_ && !IsLoading() &&
        WholeNumberRefusal(associate_->Text(), std::min(min_, max_), std::max(min_, max_), v).empty())
        const_cast<TUpDown*>(this)->position_ = v;
    return position_;
}

// Checks the associate's text once editing is over. True means it is acceptable or there is
// nothing to check; false means it was put back and the reason reported.
bool TUpDown::CheckAssociate()
{
    if (!associate_ || IsLoading()) return true;
    int v;
    const String reason = WholeNumberRefusal(associate_->Text(), std::min(min_, max_), std::max(min_, max_), v,
                                             NumberBoxName(*associate_));
    if (reason.empty()) return true;
    // Goes back to the position from when the focus came in, because Position() may have stored
    // numbers typed since. Enter at 20 with Max 100, type 5 and then 500: 20 returns, not 5. The
    // text is restored before the message appears.
    SetPosition(entered_.value_or(position_));
    RefuseNumber(reason);
    return false;
}

void TUpDown::WndProc(TMessage& message)
{
    if (message.Msg == CM_FOCUSCHANGED) {
        // Every control of the form hears where the focus went: leaving the edit checks its text.
        const bool had = associateFocused_;
        associateFocused_ = associate_ && reinterpret_cast<TControl*>(message.LParam) == associate_;
        // Remembers the starting value on entry only; it is dropped again after the check on
        // leaving.
        if (!had && associateFocused_) entered_ = Position();
        if (had && !associateFocused_) {
            CheckAssociate();
            entered_.reset();
        }
    }
    TCustomControl::WndProc(message);
}

void TUpDown::SetPosition(int value)
{
    // Min may be above Max, and std::clamp needs its bounds in order, hence the min and max here.
    if (!IsLoading()) value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    position_ = value;
    if (!IsLoading()) updateAssociate();
}

void TUpDown::SetThousands(bool value)
{
    thousands_ = value;
    if (!IsLoading()) updateAssociate();
}

void TUpDown::SetOrientation(TUDOrientation value)
{
    if (!AssignIfChanged(orientation_, value)) return;
    // Turning the control swaps width and height. While loading, the stored bounds are left as
    // they are.
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TUpDown::SetAlignButton(TUDAlignButton value)
{
    alignButton_ = value;
    if (!IsLoading()) placeBesideAssociate();
}

void TUpDown::SetAssociate(TWinControl* value)
{
    if (value == associate_) return;
    // With itself as associate, placing the control and writing its text would act on the control
    // itself.
    if (value == this) throw EInvalidOperation("An up-down control cannot be its own associate");
    if (associate_) associate_->RemoveFreeNotification(this);
    associate_ = value;
    if (value) {
        // Asks to be told when the associate is destroyed; Notification then clears the pointer.
        // The previous associate's request is withdrawn above, before the pointer changes.
        value->FreeNotification(this);
        if (!IsLoading()) {
            placeBesideAssociate();
            updateAssociate();
        }
    }
}

// Does the work that the setters put off during loading, now that limits, position and associate
// are all known: clamp first, then place, then write the text.
void TUpDown::Loaded()
{
    TCustomControl::Loaded();
    position_ = std::clamp(position_, std::min(min_, max_), std::max(min_, max_));
    placeBesideAssociate();
    // Only a differing text is written: an equal one would report a change that is none.
    if (associate_ && associate_->Text() != positionText(position_)) updateAssociate();
}

void TUpDown::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == associate_) associate_ = nullptr;
}

String TUpDown::positionText(int value) const
{
    // Widened before negating, because the lowest int has no positive counterpart in an int.
    String digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    if (thousands_)
        for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), 1, ',');
    return value < 0 ? "-" + digits : digits;
}

void TUpDown::updateAssociate()
{
    if (associate_) associate_->SetText(positionText(position_));
}

void TUpDown::placeBesideAssociate()
{
    if (!associate_) return;
    // Left and Top are relative to the parent, so both controls must share one before the
    // associate's coordinates can be used.
    if (associate_->Parent() && Parent() != associate_->Parent()) SetParent(associate_->Parent());
    // On the right the control starts where the associate ends: left 10 and width 100 give 110. On
    // the left it ends where the associate starts.
    int x = alignButton_ == udRight ? associate_->Left() + associate_->Width() : associate_->Left() - Width();
    int w = orientation_ == udVertical ? Width() : Width();
    SetBounds(x, associate_->Top(), w, associate_->Height());
}

// One arrow press: works out the next position, asks OnChanging, stores the position, writes the
// text and fires OnClick. OnChanging runs while the old position is still in force and can veto
// the step.
void TUpDown::Press(TUDBtnType button)
{
    if (!IsEnabledInTree()) return;
    // Starts from the number in the associate when it is valid, so a press continues from what the
    // user has typed.
    int pos = Position();
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // With Min above Max the arrows work the other way round.
    int step = min_ <= max_ ? increment_ : -increment_;
    int next = button == btNext ? pos + step : pos - step;
    // A step past a limit lands exactly on a limit: from 98 with increment 5 and range 0 to 100,
    // 103 becomes 0 with Wrap and 100 without.
    if (next > hi) next = wrap_ ? lo : hi;
    if (next < lo) next = wrap_ ? hi : lo;
    bool allow = true;
    if (onChanging_) onChanging_(this, allow);
    // The handler may have destroyed this control, so no field may be touched before this test.
    // The same holds after updateAssociate, where the text change can run handlers too.
    if (!allow || !tvforms::IsLive(this)) return;
    position_ = next;
    updateAssociate();
    if (!tvforms::IsLive(this)) return;
    if (onClick_) onClick_(this, button);
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !tvforms::IsLive(this)) return;
    // The upper half counts up in a vertical control, the right half in a horizontal one. At
    // height 25, y from 0 to 11 is the upper half.
    TUDBtnType which = orientation_ == udVertical ? (y < Height() / 2 ? btNext : btPrev)
                                                  : (x < Width() / 2 ? btPrev : btNext);
    pressed_ = which;
    Press(which);
}

void TUpDown::Paint()
{
    TCanvas& c = *Canvas();
    TRect all = ClientRect();
    c.Brush()->SetColor(clBtnFace);
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(all);
    bool vertical = orientation_ == udVertical;
    TRect first = vertical ? Rect(0, 0, all.Right, all.Bottom / 2) : Rect(0, 0, all.Right / 2, all.Bottom);
    // The second half takes the odd pixel: a height of 25 splits into 12 and 13.
    TRect second = vertical ? Rect(0, all.Bottom / 2, all.Right, all.Bottom)
                            : Rect(all.Right / 2, 0, all.Right, all.Bottom);
    TColor arrow = IsEnabledInTree() ? clBtnText : clGrayText;
    auto drawButton = [&](TRect r, int direction) {  // 0 up, 1 down, 2 left, 3 right
        TRect e = r;
        DrawEdge(tvforms::Ready(c), e, EDGE_RAISED, BF_RECT);
        int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
        // Half the arrow's base is a quarter of the shorter side, but at least 1. A button 17 by
        // 12 gives 3, so its up arrow has corners (5, 7), (11, 7) and (8, 4).
        int s = std::max(1, std::min(r.Width(), r.Height()) / 4);
        c.Pen()->SetColor(arrow);
        c.Brush()->SetColor(arrow);
        TPoint pts[3];
        switch (direction) {
        case 0:
            pts[0] = {cx - s, cy + s / 2};
            pts[1] = {cx + s, cy + s / 2};
            pts[2] = {cx, cy - s / 2 - 1};
            break;
        case 1:
            pts[0] = {cx - s, cy - s / 2};
            pts[1] = {cx + s, cy - s / 2};
            pts[2] = {cx, cy + s / 2 + 1};
            break;
        case 2:
            pts[0] = {cx + s / 2, cy - s};
            pts[1] = {cx + s / 2, cy + s};
            pts[2] = {cx - s / 2 - 1, cy};
            break;
        default:
            pts[0] = {cx - s / 2, cy - s};
            pts[1] = {cx - s / 2, cy + s};
            pts[2] = {cx + s / 2 + 1, cy};
            break;
        }
        c.Polygon(pts, 3);
    };
    drawButton(first, vertical ? 0 : 2);
    drawButton(second, vertical ? 1 : 3);
}

// ---- TTrackBar ---------------------------------------------------------------------------------

TV_PUBLISHED(TTrackBar)
{
    Prop("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0);
    Prop("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10);
    Prop("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0);
    Prop("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1);
    Prop("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1);
    Prop("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2);
    PropEnum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, trHorizontal,
             TTrackBarOrientationNames);
    PropEnum("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks, tmBottomRight, TTickMarkNames);
    PropEnum("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle, tsAuto, TTickStyleNames);
    Prop("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop, true);
    Prop("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange);
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner)
{
    SetTabStop(true);
    SetBounds(0, 0, 150, 45);
}

void TTrackBar::SetMin(int value)
{
    min_ = value;
    // The limit just set wins and pulls the other along: with Max 10, setting Min to 20 makes both
    // 20. While loading the values are taken as they come, since the order of the properties must
    // not alter them.
    if (max_ < min_ && !IsLoading()) max_ = min_;
    if (!IsLoading()) SetPosition(position_);
    pushToHost();
}

void TTrackBar::SetMax(int value)
{
    max_ = value;
    if (min_ > max_ && !IsLoading()) min_ = max_;
    if (!IsLoading()) SetPosition(position_);
    pushToHost();
}

// Both code and the user's dragging end here. The position is clamped, an unchanged value stops at
// once, and otherwise the slider is updated before OnChange fires, so the handler sees both in
// agreement. Loading fires nothing.
void TTrackBar::SetPosition(int value)
{
    if (!IsLoading()) value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (!AssignIfChanged(position_, value)) return;
    pushToHost();
    if (!IsLoading()) Changed();
}

void TTrackBar::SetFrequency(int value)
{
    frequency_ = value;
    pushToHost();
}

void TTrackBar::SetPageSize(int value)
{
    pageSize_ = value;
    pushToHost();
}

void TTrackBar::SetOrientation(TTrackBarOrientation value)
{
    if (!AssignIfChanged(orientation_, value)) return;
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    pushToHost();
}

void TTrackBar::SetTickMarks(TTickMark value)
{
    tickMarks_ = value;
    pushToHost();
}

void TTrackBar::SetTickStyle(TTickStyle value)
{
    tickStyle_ = value;
    pushToHost();
}

void TTrackBar::Changed()
{
    if (onChange_) onChange_(this);
}

std::unique_ptr<THostWindow> TTrackBar::CreateHostWindow() { return MakeHost<QSlider>(this, true); }

void TTrackBar::HostCreated()
{
    auto* w = HostWidgetAs<QSlider>(this);
    if (!w) return;
    w->setFocusPolicy(Qt::StrongFocus);
    // The new slider gets the stored values before the signal is connected, so creating it does
    // not count as a move by the user.
    pushToHost();
    // The slider is also the connection's context, so Qt drops the connection along with the
    // widget. IsLive covers the other case, a signal arriving when this object is gone.
    QObject::connect(w, &QSlider::valueChanged, w, [this](int v) {
        if (!tvforms::IsLive(this)) return;
        tvforms::DispatchScope scope(tvforms::dispatchDepth);
        tvforms::Guard(this, [&] { UserMoved(v); });
    });
}

// Copies every stored setting to the slider. Before the widget exists it does nothing, and
// HostCreated calls it once there is one, so the setters may be used at any time.
void TTrackBar::pushToHost()
{
    auto* w = HostWidgetAs<QSlider>(this);
    if (!w) return;
    // Setting range or value would emit valueChanged and come back through UserMoved as if the
    // user had moved the slider.
    QSignalBlocker block(w);
    w->setOrientation(orientation_ == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    // The range must precede the value, because QSlider clamps a value to the range it has at that
    // moment.
    w->setRange(std::min(min_, max_), std::max(min_, max_));
    w->setValue(position_);
    w->setSingleStep(lineSize_);
    w->setPageStep(pageSize_);
    w->setTickInterval(frequency_);
    // The tick style decides only between none and some; the sides come from tickMarks_. Qt gives
    // above and left the same value, and likewise below and right, so the choice serves both
    // orientations.
    QSlider::TickPosition ticks = QSlider::NoTicks;
    if (tickStyle_ != tsNone) {
        if (tickMarks_ == tmBoth)
            ticks = QSlider::TicksBothSides;
        else if (tickMarks_ == tmTopLeft)
            ticks = QSlider::TicksAbove;
        else
            ticks = QSlider::TicksBelow;
    }
    w->setTickPosition(ticks);
}

void TTrackBar::UserMoved(int position) { SetPosition(position); }
