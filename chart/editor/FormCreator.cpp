/*
 * Builds a column of option controls for one edited object and writes the user's changes back to
 * its properties by name. Each Add method puts its control at nextTop_ on the owner, reads the
 * property's current value and moves nextTop_ down, so the order of calls is the order on screen.
 * addControl keeps a TFormItem per control and puts its address in the control's Tag, from which
 * SetOptionValue learns what to write and whom to notify. The edited object has to be set before
 * the Add calls, since they read it only then.
 */
#include "chart/editor/FormCreator.h"

#include <cctype>

#include "chart/editor/EditorButtons.h"
#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/ScrollBar.h"

TV_PUBLISHED(TFormCreator) {}

namespace {

// Valid only for controls made by addControl, whose Tag holds the item's address.
TFormItem& ItemOf(const TControl& control) { return *reinterpret_cast<TFormItem*>(control.Tag()); }

// The property's current value as an integer; 0 when the object lacks it.
Int64 OrdOf(TObject* instance, const String& name)
{
    TObject* holder = nullptr;
    return instance && FindPropInfo(instance, name, &holder) ? GetOrdProp(instance, name) : 0;
}

}  // namespace

TFormCreator::TFormCreator(TComponent* owner) : TComponent(owner) {}

TWinControl* TFormCreator::parentControl() const { return dynamic_cast<TWinControl*>(Owner()); }

template <class C>
C* TFormCreator::addControl(const String& propertyName, TNotifyEvent afterChange)
{
    TWinControl* parent = parentControl();
    auto* control = new C(parent);
    control->SetParent(parent);
    // Each item is allocated on its own, so the address in Tag stays good when items_ grows.
    items_.push_back(std::make_unique<TFormItem>(TFormItem{propertyName, std::move(afterChange)}));
    control->SetTag(reinterpret_cast<Int64>(items_.back().get()));
    return control;
}

void TFormCreator::AddCheckBox(const String& propertyName, const String& caption, TNotifyEvent onClick)
{
    auto* check = addControl<TCheckBox>(propertyName, std::move(onClick));
    check->SetBounds(4, nextTop_, 75, 16);
    check->SetCaption(caption);
    check->SetChecked(OrdOf(edited_, propertyName) != 0);
    // Set after the initial value, so that filling the box is not taken for a user change.
    check->SetOnClick(TNotifyEvent([this, check](TObject*) { SetOptionValue(*check); }));
    nextTop_ += check->Height() + 2;
}

void TFormCreator::AddColor(const String& propertyName, const String& caption)
{
    auto* button = addControl<TButtonColor>(propertyName);
    button->SetBounds(4, nextTop_, 75, 25);
    button->SetCaption(caption);
    button->LinkProperty(edited_, propertyName);
    button->SetOnClick(TNotifyEvent([this, button](TObject*) { SetOptionValue(*button); }));
    nextTop_ += button->Height() + 6;
}

void TFormCreator::AddEnumList(const String& propertyName)
{
    auto* combo = addControl<TComboFlat>(propertyName);
    combo->SetStyle(csDropDownList);
    combo->SetBounds(4, nextTop_, parentControl()->Width() - 8, 21);
    TObject* holder = nullptr;
    const TPropInfo* info = edited_ ? FindPropInfo(edited_, propertyName, &holder) : nullptr;
    if (info && info->EnumInfo) {
        // Captions are added in the order of the enum's names, so the list index doubles as the
        // property's value: the third name is index 2.
        for (const String& name : info->EnumInfo->Names) combo->AddItem(EnumValueCaption(name));
        combo->SetItemIndex(static_cast<int>(GetOrdProp(edited_, propertyName)));
    }
    combo->SetOnChange(TNotifyEvent([this, combo](TObject*) { SetOptionValue(*combo); }));
    nextTop_ += combo->Height() + 6;
}

void TFormCreator::AddInteger(const String& propertyName, const String& caption, int maximum, int minimum)
{
    TWinControl* parent = parentControl();
    auto* label = new TLabel(parent);
    label->SetParent(parent);
    String text = caption.empty() ? propertyName : caption;
    if (text.find('&') == String::npos) text.insert(0, "&");
    label->SetCaption(text);
    label->SetBounds(4, nextTop_ + 4, 38, 13);
    auto* edit = addControl<TEdit>(propertyName);
    // Leaves 24 pixels on the right for the up-down: in a parent 200 wide the edit is 132 wide and
    // ends at 176.
    edit->SetBounds(44, nextTop_, parent->Width() - 68, 21);
    label->SetFocusControl(edit);
    auto* upDown = new TUpDown(parent);
    upDown->SetParent(parent);
    upDown->SetMin(minimum);
    upDown->SetMax(maximum);
    upDown->SetAssociate(edit);
    upDown->SetPosition(static_cast<int>(OrdOf(edited_, propertyName)));
    edit->SetOnChange(TNotifyEvent([this, edit](TObject*) { SetOptionValue(*edit); }));
    nextTop_ += edit->Height() + 6;
}

TScrollBar* TFormCreator::addScroll(const String& propertyName, int minimum, int maximum)
{
    TWinControl* parent = parentControl();
    auto* label = new TLabel(parent);
    label->SetParent(parent);
    label->SetCaption(propertyName);
    label->SetBounds(4, nextTop_ - 2, 60, 13);
    // The bar goes under its label: from 10, a label 13 high puts the bar at 23 and the next row
    // at 45.
    nextTop_ += label->Height();
    auto* bar = addControl<TScrollBar>(propertyName);
    bar->SetBounds(4, nextTop_, parent->Width() - 8, 16);
    bar->SetParams(static_cast<int>(OrdOf(edited_, propertyName)), minimum, maximum);
    label->SetFocusControl(bar);
    bar->SetOnChange(TNotifyEvent([this, bar](TObject*) { SetOptionValue(*bar); }));
    nextTop_ += 16 + 6;
    return bar;
}

TScrollBar* TFormCreator::AddScrollBar(const String& propertyName, int minimum, int maximum)
{
    return addScroll(propertyName, minimum, maximum);
}

void TFormCreator::AddSignedScrollBar(const String& propertyName, int minimum, int maximum)
{
    addScroll(propertyName, minimum, maximum);
}

void TFormCreator::SetOptionValue(TControl& control)
{
    // While suspended, or without an object, the property is not written and neither notification
    // is sent.
    if (suspended_ || !edited_) return;
    TFormItem& item = ItemOf(control);
    const String& name = item.PropertyName;
    if (auto* check = dynamic_cast<TCheckBox*>(&control))
        SetOrdProp(edited_, name, check->Checked() ? 1 : 0);
    else if (auto* combo = dynamic_cast<TComboBox*>(&control))
        SetOrdProp(edited_, name, combo->ItemIndex());
    else if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        // Text being typed ("-" before "-5") is no number yet: nothing changes until it is one.
        try {
            SetPropValue(edited_, name, edit->Text());
        } catch (const EConvertError&) {
            // Leaving here skips both notifications as well.
            return;
        }
    }
    else if (auto* bar = dynamic_cast<TScrollBar*>(&control))
        SetOrdProp(edited_, name, bar->Position());
    // A colour button has written its property through its link already.
    if (item.AfterChange) item.AfterChange(&control);
    if (onChange_) onChange_(edited_);
}

// Drops the lower-case prefix and splits words: fsStrikeOut becomes "Strike Out". Digits count as
// capitals, since toupper leaves them unchanged, so psLevel2Up becomes "Level 2 Up".
String EnumValueCaption(const String& name)
{
    String text = name;
    size_t start = 0;
    while (start < text.size() && !std::isupper(static_cast<unsigned char>(text[start]))) ++start;
    text.erase(0, start);
    // A name without a capital has been erased entirely and is returned as it was.
    if (text.empty()) return name;
    // The last character is not tested, so AxisX stays whole.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == static_cast<unsigned char>(std::toupper(c))) {
            text.insert(i, 1, ' ');
            // Steps over the character just moved right; otherwise it would match again and get
            // another space.
            ++i;
        }
    }
    return text;
}
