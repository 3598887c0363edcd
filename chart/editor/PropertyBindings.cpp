#include "chart/editor/PropertyBindings.h"

#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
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

void TPropertyBindings::Read(TObject* subject, const std::function<void()>& first)
{
    subject_ = subject;
    if (!subject_) return;
    TScopedValue<bool> filling(filling_, true);
    if (first) first();
    for (const Binding& b : bindings_) {
        const Int64 value = GetOrdProp(subject_, b.Property);
        if (auto* box = dynamic_cast<TCheckBox*>(b.Control)) box->SetChecked(value != 0);
        else if (auto* combo = dynamic_cast<TComboBox*>(b.Control)) combo->SetItemIndex(static_cast<int>(value));
        else if (auto* upDown = dynamic_cast<TUpDown*>(b.Control)) upDown->SetPosition(static_cast<int>(value));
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
    if (OnWritten) OnWritten();
}
