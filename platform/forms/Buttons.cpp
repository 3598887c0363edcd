// Push button, check box and radio button (native widgets), and the dialog keys: Return and Escape
// click the default and cancel buttons.
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <vector>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/StdCtrls_p.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Colors.h"

using tvforms::Q;
using tvforms::Wire;

namespace {
// Check and radio boxes answer a click anywhere in their window, as the platform's do.
class TvCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Qt's own test accepts only the box and its label, so without this a click on the empty part
    // of a wide control would do nothing.
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

class TvRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

// Walks the control tree depth first, in Controls order, and appends to out without clearing it. A
// button inside a panel therefore comes before a button that follows the panel. This order decides
// which one DialogKey clicks when several qualify.
void FindButtons(TWinControl* parent, std::vector<TButton*>& out)
{
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c)) out.push_back(b);
        if (auto* w = dynamic_cast<TWinControl*>(c)) FindButtons(w, out);
    }
}

}  // namespace

namespace tvforms {

// Returns true when the key was used up by a click, and false when the caller should go on
// handling it. Tests run from the control itself outwards: its own claim on the key, then a
// focused button, then the whole form.
bool DialogKey(TWinControl* control, Word vk)
{
    if (!IsLive(control)) return false;
    if (auto* memo = dynamic_cast<TMemo*>(control); memo && vk == VK_RETURN && memo->WantReturns()) return false;
    // A control that asks for every key keeps Return and Escape.
    if (control->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS) return false;
    // Return on a button clicks that button, even when another one on the form is marked Default.
    // Escape passes on to the search below.
    if (auto* button = dynamic_cast<TButton*>(control); button && vk == VK_RETURN) {
        button->Click();
        return true;
    }
    TCustomForm* form = GetParentForm(control);
    if (!form) return false;
    std::vector<TButton*> buttons;
    FindButtons(form, buttons);
    for (TButton* b : buttons) {
        // Any key other than VK_RETURN is treated as Escape here, so callers must pass only these
        // two.
        bool wanted = vk == VK_RETURN ? b->Default() : b->Cancel();
        if (wanted && b->Visible() && b->IsEnabledInTree()) {
            // The click handler may destroy controls, which would leave stale pointers in the
            // list, so the loop ends here and touches no further button. Hidden or disabled
            // buttons are passed over, and a later match can still win.
            b->Click();
            return true;
        }
    }
    return false;
}

}  // namespace tvforms

// ---- TButton -----------------------------------------------------------------------------------

TV_PUBLISHED(TButtonControl) {}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}

// The last arguments repeat the values a new button gets from its field initialisers and
// constructor, such as TabStop true and clBtnFace. Change both places together.
TV_PUBLISHED(TButton)
{
    Prop("Caption", &TButton::Caption, &TButton::SetCaption);
    Prop("Default", &TButton::Default, &TButton::SetDefault, false);
    Prop("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
    Prop("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0);
    Prop("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    PropColor("Color", &TButton::Color, &TButton::SetColor, clBtnFace).Stored(&TButton::IsColorStored);
    Prop("ParentColor", &TButton::ParentColor, &TButton::SetParentColor, false);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner)
{
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetColor(clBtnFace);
    SetBounds(0, 0, 75, 25);
}

std::unique_ptr<THostWindow> TButton::CreateHostWindow() { return MakeHost<QPushButton>(this, true); }

void TButton::HostCreated()
{
    auto* b = HostWidgetAs<QPushButton>(this);
    b->setText(Q(Caption()));
    // Keeps Qt from picking a default button by itself in a dialog; DialogKey makes that choice
    // from Default and Cancel.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::StrongFocus);
    // User clicks enter through the same virtual Click that DialogKey calls, so both have the same
    // effect.
    Wire(this, b, &QPushButton::clicked, [this](bool) { Click(); });
}

// A nonzero ModalResult is put on the form before the inherited Click runs, so code run by that
// call already finds it there. Zero leaves the form's result alone.
void TButton::Click()
{
    if (modalResult_ != 0)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::CMTextChanged(TMessage& m)
{
    if (auto* b = HostWidgetAs<QPushButton>(this)) b->setText(Q(Caption()));
    TButtonControl::CMTextChanged(m);
}

// ---- TCheckBox ---------------------------------------------------------------------------------

TV_PUBLISHED(TCheckBox)
{
    Prop("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption);
    // Checked is derived from State and cannot tell cbGrayed from cbUnchecked, so State is the one
    // that gets stored.
    Prop("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Stored(false);
    PropEnum("State", &TCheckBox::State, &TCheckBox::SetState, cbUnchecked, TCheckBoxStateNames);
    Prop("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false);
    PropEnum("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, taRightJustify, TAlignmentNames);
    Prop("TabStop", &TCheckBox::TabStop, &TCheckBox::SetTabStop, true);
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner)
{
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
}

std::unique_ptr<THostWindow> TCheckBox::CreateHostWindow() { return MakeHost<TvCheckBox>(this, true); }

void TCheckBox::HostCreated()
{
    auto* w = HostWidgetAs<QCheckBox>(this);
    if (!w) return;
    w->setText(Q(Caption()));
    w->setTristate(allowGrayed_);
    w->setCheckState(state_ == cbChecked ? Qt::Checked : state_ == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    w->setFocusPolicy(Qt::StrongFocus);
    Wire(this, w, &QCheckBox::clicked, [this](bool) { Toggle(); });
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
// checked alternate, and a grayed box becomes checked. SetState ends in Click, whose handler may
// destroy this control, hence the IsLive test before the widget is touched again.
void TCheckBox::Toggle()
{
    switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
    // The widget toggled itself; it shows our state whatever the handler did.
    if (tvforms::IsLive(this))
        if (auto* w = HostWidgetAs<QCheckBox>(this)) {
            QSignalBlocker block(w);
            w->setCheckState(state_ == cbChecked  ? Qt::Checked
                             : state_ == cbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
        }
}

void TCheckBox::SetState(TCheckBoxState value)
{
    // Setting the current value again does nothing and fires no click, which also stops a handler
    // that sets the same state from recursing.
    if (!AssignIfChanged(state_, value)) return;
    if (auto* w = HostWidgetAs<QCheckBox>(this)) {
        QSignalBlocker block(w);
        // Code may set cbGrayed while AllowGrayed is false. The widget then stays tristate and
        // would step from unchecked to partially checked on a click, but Toggle picks cbChecked
        // from state_ and that value is written over the widget's.
        if (value == cbGrayed) w->setTristate(true);
        w->setCheckState(value == cbChecked ? Qt::Checked : value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    // Comes last, so the handler sees state_ and the widget in agreement and nothing here uses the
    // object afterwards. It runs even when no widget exists yet; HostCreated copies the state
    // later.
    Click();
}

void TCheckBox::CMTextChanged(TMessage& m)
{
    if (auto* w = HostWidgetAs<QCheckBox>(this)) w->setText(Q(Caption()));
    TButtonControl::CMTextChanged(m);
}

// ---- TRadioButton ------------------------------------------------------------------------------

TV_PUBLISHED(TRadioButton)
{
    Prop("Caption", &TRadioButton::Caption, &TRadioButton::SetCaption);
    Prop("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false);
    PropEnum("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment, taRightJustify, TAlignmentNames);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner)
{
    SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
    SetBounds(0, 0, 113, 17);
}

std::unique_ptr<THostWindow> TRadioButton::CreateHostWindow() { return MakeHost<TvRadioButton>(this, true); }

void TRadioButton::HostCreated()
{
    auto* w = HostWidgetAs<QRadioButton>(this);
    if (!w) return;
    // Qt would otherwise uncheck sibling widgets on its own, leaving their checked_ fields behind.
    // SetChecked does the grouping instead.
    w->setAutoExclusive(false);
    w->setText(Q(Caption()));
    w->setChecked(checked_);
    w->setFocusPolicy(Qt::StrongFocus);
    Wire(this, w, &QRadioButton::clicked, [this](bool) {
        // Without auto-exclusion, clicking a checked radio button makes the widget uncheck itself.
        // It is set back with signals blocked, and no Click follows because nothing changed.
        if (checked_) {
            auto* rw = HostWidgetAs<QRadioButton>(this);
            QSignalBlocker block(rw);
            rw->setChecked(true);
            return;
        }
        SetChecked(true);
    });
}

// If A is checked and the user clicks B, B takes the check and calls A.SetChecked(false); A clears
// its own field, tab stop and widget and returns early, then B alone fires Click. The group is the
// set of radio buttons directly under the same Parent.
void TRadioButton::SetChecked(bool value)
{
    if (!AssignIfChanged(checked_, value)) return;
    // The tab stop follows the check, so Tab reaches the checked button of a group and skips the
    // others.
    SetTabStop(value);
    if (auto* w = HostWidgetAs<QRadioButton>(this)) {
        QSignalBlocker block(w);
        w->setChecked(value);
    }
    // Unchecking ends here, so it fires no Click and does not reach the siblings. Code can thus
    // leave a group with nothing checked.
    if (!value) return;
    if (TWinControl* p = Parent())
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(p->Controls(i)); r && r != this) r->SetChecked(false);
    Click();
}

void TRadioButton::CMTextChanged(TMessage& m)
{
    if (auto* w = HostWidgetAs<QRadioButton>(this)) w->setText(Q(Caption()));
    TButtonControl::CMTextChanged(m);
}

// ---- TBitBtn -----------------------------------------------------------------------------------

TV_PUBLISHED(TBitBtn)
{
    Prop("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
    Prop("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1);
    Prop("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {}

// Defined here because the header only forward-declares TBitmap, and unique_ptr needs the complete
// type to delete it.
TBitBtn::~TBitBtn() = default;

void TBitBtn::SetGlyph(TBitmap* value)
{
    // Copies into the bitmap this button owns, so pointers from Glyph() stay valid and the caller
    // keeps its own bitmap.
    glyph_->Assign(value);
    applyGlyph();
}

void TBitBtn::SetMargin(int value)
{
    margin_ = value;
    applyGlyph();
}

void TBitBtn::SetSpacing(int value)
{
    spacing_ = value;
    applyGlyph();
}

void TBitBtn::HostCreated()
{
    // The base sets the plain caption, which applyGlyph then replaces with the spaced one, so it
    // has to run first. The same order holds in CMTextChanged.
    TButton::HostCreated();
    applyGlyph();
}

void TBitBtn::CMTextChanged(TMessage& m)
{
    TButton::CMTextChanged(m);
    applyGlyph();
}

// The picture's transparent colour (its bottom-left pixel) shows the button through.
void TBitBtn::applyGlyph()
{
    // Icon, style and text are all rebuilt from the fields on each call. Before the widget exists
    // this does nothing, and HostCreated calls it again.
    auto* b = HostWidgetAs<QPushButton>(this);
    if (!b) return;
    if (glyph_->Empty()) {
        b->setIcon(QIcon());
    } else {
        const int w = glyph_->Width(), h = glyph_->Height();
        const TColor clear = static_cast<TColor>(ColorToRGB(glyph_->Canvas()->Pixels(0, h - 1)));
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto c = static_cast<unsigned>(ColorToRGB(glyph_->Canvas()->Pixels(x, y)));
                // TColor keeps red in the low byte while QImage wants it high: 0x00FF8040 becomes
                // opaque 0xFF4080FF. Every pixel of the transparent colour turns to alpha 0,
                // including those inside the picture.
                image.setPixel(x, y, c == static_cast<unsigned>(clear)
                                         ? 0u
                                         : qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                                static_cast<int>((c >> 16) & 0xFF)));
            }
        b->setIcon(QIcon(QPixmap::fromImage(image)));
        // Shows the picture at its own size; Qt would otherwise shrink a larger one to the style's
        // default icon size.
        b->setIconSize(QSize(w, h));
    }
    // The caption keeps Spacing from the picture; a margin pins the picture to the left edge.
    QString style = QString("QPushButton { padding-left: %1px; text-align: %2; }")
                        .arg(margin_ < 0 ? 0 : margin_)
                        .arg(margin_ < 0 ? "center" : "left");
    // Margin 8 gives 8px padding and left alignment, and 0 also aligns left; a negative margin
    // gives no padding and centres the content.
    b->setStyleSheet(style);
    // Spacing is approximated with leading blanks, one per three pixels plus one: the default 4
    // gives two, 0 gives one. The real gap depends on the font. Only the widget's text gets them;
    // Caption stays unchanged.
    b->setText(glyph_->Empty() ? Q(Caption()) : QString(spacing_ / 3 + 1, QChar(' ')) + Q(Caption()));
}

void RegisterBitButtons() { RegisterClass(TBitBtn::StaticClass()); }
