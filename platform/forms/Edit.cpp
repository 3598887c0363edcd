// TCustomEdit and TEdit on the native line edit.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cctype>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/forms/Edit.h"
#include "platform/forms/StdCtrls_p.h"

using tvforms::Q;
using tvforms::S;
using tvforms::Wire;

// The defaults given here repeat the members' initial values and what the constructor sets
// (AutoSize, TabStop, Color, ParentColor), so a change to one needs the same change to the other.
TV_PUBLISHED(TCustomEdit)
{
    Prop("Text", &TCustomEdit::Text, &TCustomEdit::SetText);
    Prop("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize, true);
    Prop("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0);
    Prop("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
    PropEnum("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, ecNormal, TEditCharCaseNames);
    Prop("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar, 0);
    Prop("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true);
    PropEnum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, bsSingle, TBorderStyleNames);
    Prop("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true);
    Prop("TabStop", &TCustomEdit::TabStop, &TCustomEdit::SetTabStop, true);
    PropColor("Color", &TCustomEdit::Color, &TCustomEdit::SetColor, clWindow).Stored(&TCustomEdit::IsColorStored);
    Prop("ParentColor", &TCustomEdit::ParentColor, &TCustomEdit::SetParentColor, false);
    Prop("OnChange", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange);
}

TV_PUBLISHED(TEdit) {}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks});
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);  // the colour is already the window colour, so SetColor left the flag on
    SetBounds(0, 0, 121, 21);
    TControl::SetAutoSize(true);
}

TCustomEdit::~TCustomEdit() = default;

std::unique_ptr<THostWindow> TCustomEdit::CreateHostWindow() { return MakeHost<QLineEdit>(this, true); }

// Settings made before the native widget exists live in the members and are copied into it here. A
// derived class whose widget is not a QLineEdit leaves at the first test and has to set up its
// own.
void TCustomEdit::HostCreated()
{
    auto* e = HostWidgetAs<QLineEdit>(this);
    if (!e) return;
    e->setText(Q(value_));
    // 0 stands for no limit of the control's own; the widget then gets 32767, QLineEdit's usual
    // maximum.
    e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    e->setReadOnly(readOnly_);
    e->setEchoMode(passwordChar_ ? QLineEdit::Password : QLineEdit::Normal);
    e->setFocusPolicy(Qt::StrongFocus);
    // textEdited reports the user's typing but not setText, so texts set by the program don't
    // arrive in UserEdited.
    Wire(this, e, &QLineEdit::textEdited, [this](const QString& text) { UserEdited(S(text)); });
}

String TCustomEdit::GetText() const { return value_; }

namespace {
String ApplyCase(const String& s, TEditCharCase c)
{
    if (c == ecNormal) return s;
    String r = s;
    // Works byte by byte and keeps the length, which UserEdited needs for the cursor. The cast to
    // unsigned char is required because toupper and tolower are undefined for negative values.
    for (char& ch : r)
        ch = c == ecUpperCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))
                              : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return r;
}
}  // namespace

// The text set by the program: value_ is the master copy and is valid without a widget. Unlike
// UserEdited this leaves modified_ alone.
void TCustomEdit::SetTextValue(const String& value)
{
    value_ = ApplyCase(value, charCase_);
    if (auto* e = HostWidgetAs<QLineEdit>(this)) {
        // Keeps the widget's own signals quiet, so the change is reported once, by Change below.
        QSignalBlocker block(e);
        e->setText(Q(value_));
    }
    // The edit reports its own change, as the platform's edit does on a new text.
    if (!IsLoading()) Change();
}

// Takes over what the user typed. The widget is rewritten only if the case rule altered the text.
void TCustomEdit::UserEdited(const String& text)
{
    String v = ApplyCase(text, charCase_);
    if (v != text)
        if (auto* e = HostWidgetAs<QLineEdit>(this)) {
            QSignalBlocker block(e);
            // setText moves the cursor to the end. With upper case, a "b" typed between "A" and
            // "C" gives "AbC" with the cursor at 2; after the rewrite to "ABC" it goes back to 2.
            int pos = e->cursorPosition();
            e->setText(Q(v));
            e->setCursorPosition(pos);
        }
    value_ = v;
    modified_ = true;
    Change();
}

void TCustomEdit::Change()
{
    Changed();
    if (onChange_) onChange_(this);
}

void TCustomEdit::CMTextChanged(TMessage& m) { TWinControl::CMTextChanged(m); }

void TCustomEdit::SetMaxLength(int value)
{
    // A negative value becomes 0 and so means no limit.
    maxLength_ = std::max(0, value);
    if (auto* e = HostWidgetAs<QLineEdit>(this)) e->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TCustomEdit::SetReadOnly(bool value)
{
    readOnly_ = value;
    if (auto* e = HostWidgetAs<QLineEdit>(this)) e->setReadOnly(value);
    // Derived edits may sit on a QPlainTextEdit; of the two casts the one that fits the widget
    // acts.
    if (auto* m = HostWidgetAs<QPlainTextEdit>(this)) m->setReadOnly(value);
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    // A switch to upper or lower case converts the present text at once. Going back to ecNormal
    // changes nothing in it, since the original spelling is not kept.
    if (AssignIfChanged(charCase_, value) && value != ecNormal) SetText(ApplyCase(Text(), value));
}

void TCustomEdit::SetPasswordChar(char value)
{
    passwordChar_ = value;
    // The widget is only told whether to mask; the character itself stays in passwordChar_, and
    // value_ holds the plain text.
    if (auto* e = HostWidgetAs<QLineEdit>(this)) e->setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
}

// In Qt the cursor may stand at either end of a selection, so the selection's own start is taken
// when there is one. Without a widget the answer is 0.
int TCustomEdit::SelStart() const
{
    if (auto* e = HostWidgetAs<QLineEdit>(this))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return 0;
}

void TCustomEdit::SetSelStart(int value)
{
    // Moving the cursor drops the selection, so set SelStart first and SelLength after it.
    if (auto* e = HostWidgetAs<QLineEdit>(this)) e->setCursorPosition(value);
}

int TCustomEdit::SelLength() const
{
    if (auto* e = HostWidgetAs<QLineEdit>(this)) return static_cast<int>(e->selectedText().size());
    return 0;
}

void TCustomEdit::SetSelLength(int value)
{
    // Extends from the present start: with SelStart 2, a length of 3 selects the characters at 2,
    // 3 and 4.
    if (auto* e = HostWidgetAs<QLineEdit>(this)) e->setSelection(SelStart(), value);
}

String TCustomEdit::SelText() const
{
    if (auto* e = HostWidgetAs<QLineEdit>(this)) return S(e->selectedText());
    return {};
}

void TCustomEdit::SelectAll()
{
    if (auto* e = HostWidgetAs<QLineEdit>(this)) e->selectAll();
}
