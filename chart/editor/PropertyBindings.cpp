#include "chart/editor/PropertyBindings.h"

#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TPropertyBindings) {}

TPropertyBindings::TPropertyBindings(TComponent* owner) : TComponent(owner) {}

void TPropertyBindings::Bind(TCheckBox* box, const char* property)
{
    bindings_.push_back({box, property});
    box->SetOnClick(TNotifyEvent([this, box, p = String(property)](TObject*) { write(*box, p); }));
}

void TPropertyBindings::Bind(TComboBox* combo, const char* property)
{
    bindings_.push_back({combo, property});
    combo->SetOnChange(TNotifyEvent([this, combo, p = String(property)](TObject*) { write(*combo, p); }));
}

void TPropertyBindings::Bind(TUpDown* upDown, const char* property)
{
    bindings_.push_back({upDown, property});
    // The edit shows the position; its change is the one the user makes, typed or clicked.
    if (auto* edit = dynamic_cast<TEdit*>(upDown->Associate()))
        edit->SetOnChange(TNotifyEvent([this, upDown, p = String(property)](TObject*) { write(*upDown, p); }));
}

void TPropertyBindings::Bind(TTrackBar* trackBar, const char* property)
{
    bindings_.push_back({trackBar, property});
    trackBar->SetOnChange(TNotifyEvent([this, trackBar, p = String(property)](TObject*) { write(*trackBar, p); }));
}

void TPropertyBindings::Bind(TRadioGroup* group, const char* property)
{
    bindings_.push_back({group, property});
    group->SetOnClick(TNotifyEvent([this, group, p = String(property)](TObject*) { write(*group, p); }));
}

void TPropertyBindings::Bind(TEdit* edit, const char* property)
{
    bindings_.push_back({edit, property});
    edit->SetOnChange(TNotifyEvent([this, edit, p = String(property)](TObject*) { write(*edit, p); }));
}

void TPropertyBindings::watch(TObject* subject)
{
    // The old subject may be gone already (a part freed with its owner): only the component
    // watched, which a free clears, is touched.
    if (watched_ && watched_ != subject) watched_->RemoveFreeNotification(this);
    subject_ = subject;
    auto* component = dynamic_cast<TComponent*>(subject);
    if (component && component != watched_) component->FreeNotification(this);
    watched_ = component;
}

void TPropertyBindings::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove || component != watched_) return;
    watched_ = nullptr;
    subject_ = nullptr;
}

void TPropertyBindings::Read(TObject* subject, const std::function<void()>& first)
{
    watch(subject);
    if (!subject_) return;
    TScopedValue<bool> filling(filling_, true);
    if (first) first();
    for (const Binding& b : bindings_) {
        if (auto* edit = dynamic_cast<TEdit*>(b.Control)) {
            edit->SetText(GetStrProp(subject_, b.Property));
            continue;
        }
        const int value = static_cast<int>(GetOrdProp(subject_, b.Property));
        if (auto* box = dynamic_cast<TCheckBox*>(b.Control)) box->SetChecked(value != 0);
        else if (auto* combo = dynamic_cast<TComboBox*>(b.Control)) combo->SetItemIndex(value);
        else if (auto* upDown = dynamic_cast<TUpDown*>(b.Control)) upDown->SetPosition(value);
        else if (auto* trackBar = dynamic_cast<TTrackBar*>(b.Control)) trackBar->SetPosition(value);
        else if (auto* group = dynamic_cast<TRadioGroup*>(b.Control)) group->SetItemIndex(value);
    }
}

void TPropertyBindings::write(TControl& control, const String& property)
{
    if (filling_ || !subject_) return;
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) SetOrdProp(subject_, property, box->Checked() ? 1 : 0);
    else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
        if (combo->ItemIndex() < 0) return;
        SetOrdProp(subject_, property, combo->ItemIndex());
    } else if (auto* upDown = dynamic_cast<TUpDown*>(&control))
        SetOrdProp(subject_, property, upDown->Position());
    else if (auto* trackBar = dynamic_cast<TTrackBar*>(&control))
        SetOrdProp(subject_, property, trackBar->Position());
    else if (auto* group = dynamic_cast<TRadioGroup*>(&control)) {
        if (group->ItemIndex() < 0) return;
        SetOrdProp(subject_, property, group->ItemIndex());
    } else if (auto* edit = dynamic_cast<TEdit*>(&control))
        SetStrProp(subject_, property, edit->Text());
    if (OnWritten) OnWritten();
}
