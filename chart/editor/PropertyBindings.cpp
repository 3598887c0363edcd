/*
 * Moves values both ways between editor controls and the published properties of one subject. Bind
 * records a control with its property and installs a change handler; Read then picks the subject
 * and fills the controls, with filling_ set so that the handlers they fire write nothing back. A
 * later change by the user goes through write, which converts the number, sets the property and
 * runs the hooks. The subject is held by raw pointer, so free notifications on it or on its holder
 * clear it in time.
 */
#include "chart/editor/PropertyBindings.h"

#include <limits>

#include "chart/editor/EditorButtons.h"
#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TPropertyBindings) {}

namespace {

// Chooses between the float and ordinal accessors; dates count as floats here.
bool isFloat(TPropKind kind) { return kind == pkSingle || kind == pkDouble || kind == pkExtended || kind == pkDate; }

// The number a control shows, before conversion; false when it shows none (no item chosen, an
// edit's text that is not a number).
bool controlNumber(const TControl& control, double& value)
{
    if (auto* box = dynamic_cast<const TCheckBox*>(&control)) value = box->Checked() ? 1 : 0;
    else if (auto* combo = dynamic_cast<const TComboBox*>(&control)) value = combo->ItemIndex();
    else if (auto* upDown = dynamic_cast<const TUpDown*>(&control)) value = upDown->Position();
    else if (auto* trackBar = dynamic_cast<const TTrackBar*>(&control)) value = trackBar->Position();
    else if (auto* group = dynamic_cast<const TRadioGroup*>(&control)) value = group->ItemIndex();
    else return false;
    // An index of -1 means no item is chosen, so it is no number. The test is limited to combos
    // and radio groups because a position of -1 on an up-down or track bar is a real value.
    return !((dynamic_cast<const TComboBox*>(&control) || dynamic_cast<const TRadioGroup*>(&control)) && value < 0);
}

}  // namespace

TBindRules NumberText()
{
    TBindRules rules;
    rules.Number = true;
    return rules;
}

// A property of 0.25 shows as 25, and 40 in the control writes 0.4.
TBindRules Percent()
{
    TBindRules rules;
    rules.ToControl = [](double v) { return v * 100; };
    rules.ToProperty = [](double v) { return v * 0.01; };
    return rules;
}

TPropertyBindings::TPropertyBindings(TComponent* owner) : TComponent(owner) {}

TNotifyEvent TPropertyBindings::add(TControl* control, const char* property, TBindRules rules)
{
    bindings_.push_back({control, property, std::move(rules)});
    // The handler keeps an index, not a reference: a later Bind can reallocate the vector and
    // leave a reference dangling. Indexes stay valid because bindings are only ever appended.
    return TNotifyEvent([this, i = bindings_.size() - 1](TObject*) { write(bindings_[i]); });
}

void TPropertyBindings::Bind(TCheckBox* box, const char* property, TBindRules rules)
{
    box->SetOnClick(add(box, property, std::move(rules)));
}

void TPropertyBindings::Bind(TComboBox* combo, const char* property, TBindRules rules)
{
    combo->SetOnChange(add(combo, property, std::move(rules)));
}

void TPropertyBindings::Bind(TUpDown* upDown, const char* property, TBindRules rules)
{
    // The association must exist before this call. Without an associated edit the position is
    // still filled on reading, but no handler is installed to write it.
    const TNotifyEvent writeIt = add(upDown, property, std::move(rules));
    // The edit shows the position; its change is the one the user makes, typed or clicked.
    if (auto* edit = dynamic_cast<TEdit*>(upDown->Associate()))
        edit->SetOnChange(writeIt);
}

void TPropertyBindings::Bind(TTrackBar* trackBar, const char* property, TBindRules rules)
{
    trackBar->SetOnChange(add(trackBar, property, std::move(rules)));
}

void TPropertyBindings::Bind(TRadioGroup* group, const char* property, TBindRules rules)
{
    group->SetOnClick(add(group, property, std::move(rules)));
}

void TPropertyBindings::Bind(TEdit* edit, const char* property, TBindRules rules)
{
    edit->SetOnChange(add(edit, property, std::move(rules)));
}

void TPropertyBindings::Bind(TButtonColor* button, const char* property, TBindRules rules)
{
    // The returned handler is dropped: write finds no number in a colour button and would return
    // before the hooks, so the click handler below runs them itself.
    add(button, property, std::move(rules));
    button->FreeNotification(this);
    // The dialog has written the colour through the link already.
    button->SetOnClick(TNotifyEvent([this, i = bindings_.size() - 1](TObject*) {
        if (filling_ || !subject_) return;
        if (bindings_[i].Rules.AfterWrite) bindings_[i].Rules.AfterWrite();
        if (OnWritten) OnWritten();
    }));
}

void TPropertyBindings::watch(TObject* subject, TComponent* holder)
{
    // The old subject may be gone already (a part freed with its owner): only the component
    // watched, which a free clears, is touched.
    auto* component = dynamic_cast<TComponent*>(subject);
    // A subject that is not a component cannot announce its own freeing, so its holder is watched
    // instead. Two parts of one holder read in turn keep the same watch, and the comparisons below
    // avoid registering twice.
    if (!component && subject) component = holder;
    if (watched_ && watched_ != component) watched_->RemoveFreeNotification(this);
    subject_ = subject;
    if (component && component != watched_) component->FreeNotification(this);
    watched_ = component;
}

void TPropertyBindings::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // A page's controls may go before its subject (freed with their parent): none is touched after.
    for (Binding& b : bindings_)
        if (b.Control == component) b.Control = nullptr;
    if (component != watched_) return;
    // Cleared before the callback, so an OnSubjectFreed that reads a new subject does not make
    // watch touch the component being freed.
    watched_ = nullptr;
    forget();
    if (OnSubjectFreed) OnSubjectFreed();
}

void TPropertyBindings::LetGo()
{
    // With the notification withdrawn, a later freeing of that component no longer reaches
    // OnSubjectFreed through this watch.
    if (watched_) watched_->RemoveFreeNotification(this);
    watched_ = nullptr;
    forget();
}

void TPropertyBindings::forget()
{
    subject_ = nullptr;
    for (const Binding& b : bindings_)
        if (auto* button = dynamic_cast<TButtonColor*>(b.Control)) button->LinkProperty(nullptr, String());
}

// Gives the property's value after ToControl, unrounded; the callers round where their control
// needs whole numbers. Needs a subject.
double TPropertyBindings::number(const Binding& binding) const
{
    TObject* holder = nullptr;
    const TPropInfo& info = GetPropInfo(subject_, binding.Property, &holder);
    const double value = isFloat(info.Kind) ? static_cast<double>(GetFloatProp(subject_, binding.Property))
                                            : static_cast<double>(GetOrdProp(subject_, binding.Property));
    return binding.Rules.ToControl ? binding.Rules.ToControl(value) : value;
}

void TPropertyBindings::setNumber(const Binding& binding, double value)
{
    // Conversion comes before rounding, so an ordinal property gets the rounded result. Ties go to
    // the even number: 2.5 gives 2 and 3.5 gives 4.
    if (binding.Rules.ToProperty) value = binding.Rules.ToProperty(value);
    TObject* holder = nullptr;
    const TPropInfo& info = GetPropInfo(subject_, binding.Property, &holder);
    if (isFloat(info.Kind)) SetFloatProp(subject_, binding.Property, value);
    else SetOrdProp(subject_, binding.Property, RoundHalfEven(value));
}

String TPropertyBindings::ShownValue(const Binding& binding) const
{
    // A colour button yields the name of its linked property, not a colour, and an empty string
    // while it is linked to another object.
    if (auto* button = dynamic_cast<const TButtonColor*>(binding.Control))
        return button->LinkedObject() == subject_ ? button->LinkedPropertyName() : String();
    if (dynamic_cast<const TEdit*>(binding.Control) && !binding.Rules.Number)
        return GetStrProp(subject_, binding.Property);
    const double value = number(binding);
    if (dynamic_cast<const TEdit*>(binding.Control)) return FloatToStr(value);
    return IntToStr(RoundHalfEven(value));
}

void TPropertyBindings::readOne(const Binding& b)
{
    if (!b.Control) return;
    if (auto* button = dynamic_cast<TButtonColor*>(b.Control)) button->LinkProperty(subject_, b.Property);
    else if (auto* edit = dynamic_cast<TEdit*>(b.Control)) edit->SetText(ShownValue(b));
    else {
        // A fraction is shown rounded: 0.256 under Percent becomes 25.6 and the control gets 26.
        const int value = RoundHalfEven(number(b));
        if (auto* box = dynamic_cast<TCheckBox*>(b.Control)) box->SetChecked(value != 0);
        else if (auto* combo = dynamic_cast<TComboBox*>(b.Control)) combo->SetItemIndex(value);
        else if (auto* upDown = dynamic_cast<TUpDown*>(b.Control)) upDown->SetPosition(value);
        else if (auto* trackBar = dynamic_cast<TTrackBar*>(b.Control)) trackBar->SetPosition(value);
        else if (auto* group = dynamic_cast<TRadioGroup*>(b.Control)) group->SetItemIndex(value);
        if (b.Rules.ValueLabel) b.Rules.ValueLabel->SetCaption(IntToStr(value));
    }
    // Runs during filling too, so dependent controls match the new subject from the start.
    if (b.Rules.AfterWrite) b.Rules.AfterWrite();
}

void TPropertyBindings::Read(TObject* subject, const std::function<void()>& first, TComponent* holder)
{
    // Runs before the null test, so reading nullptr also ends the watch on the previous subject.
    watch(subject, holder);
    if (!subject_) return;
    TScopedValue<bool> filling(filling_, true);
    if (first) first();
    for (const Binding& b : bindings_) readOne(b);
}

// A whole-number control over a fraction shows it rounded: the control given back what it showed
// (a refused text, a box left as it was) writes nothing, so the fraction is kept.
bool TPropertyBindings::showsUnchanged(const Binding& b, double value) const
{
    TObject* holder = nullptr;
    const TPropInfo& info = GetPropInfo(subject_, b.Property, &holder);
    // With 0.256 under Percent, number gives 25.6 and the control shows 26; a 26 coming back
    // counts as unchanged, while 27 is written as 0.27. Where the number is already whole nothing
    // could be lost, so the result is false.
    return isFloat(info.Kind) && value == RoundHalfEven(number(b)) && value != number(b);
}

void TPropertyBindings::write(const Binding& b)
{
    if (!b.Control) return;
    // The label is updated ahead of the guards, so it follows the control during filling and
    // without a subject.
    if (b.Rules.ValueLabel) {
        double shown = 0;
        if (controlNumber(*b.Control, shown)) b.Rules.ValueLabel->SetCaption(IntToStr(RoundHalfEven(shown)));
    }
    if (filling_ || !subject_) return;
    if (b.Rules.OnlyWhileShowing) {
        // The rule applies only when the owner is a control; under any other owner the write goes
        // ahead.
        auto* page = dynamic_cast<TControl*>(Owner());
        if (page && !page->Showing()) return;
    }
    auto* edit = dynamic_cast<TEdit*>(b.Control);
    if (edit && !b.Rules.Number)
        SetStrProp(subject_, b.Property, edit->Text());
    else {
        double value = 0;
        if (edit) {
            // The range is left open, so no limit is applied to the typed number here. The lower
            // end is -most because min() of a double is the smallest positive normal value, not
            // the lowest.
            constexpr double most = std::numeric_limits<double>::max();
            if (!TypedNumber(*edit, -most, most, ShownValue(b), value)) return;
        } else if (!controlNumber(*b.Control, value) || showsUnchanged(b, value))
            return;
        setNumber(b, value);
    }
    // AfterWrite comes first, so dependent controls are up to date when OnWritten runs. Neither
    // runs when the value was refused or unchanged.
    if (b.Rules.AfterWrite) b.Rules.AfterWrite();
    if (OnWritten) OnWritten();
}
