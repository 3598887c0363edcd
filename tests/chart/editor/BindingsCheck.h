#pragma once
// Checks every property binding a page holds, embedded pages included: filling the controls from
// values other than those shown writes nothing back and shows the new values; each control,
// changed as the user changes it, writes its property and calls the page's repaint rule.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace bindingscheck {

// Every binding table owned by root or by a component it owns, at any depth.
inline void collect(TComponent& root, std::vector<TPropertyBindings*>& out)
{
    if (auto* b = dynamic_cast<TPropertyBindings*>(&root)) out.push_back(b);
    for (int i = 0; i < root.ComponentCount(); ++i) collect(*root.Components(i), out);
}

inline std::vector<TPropertyBindings*> BindingsUnder(TComponent& root)
{
    std::vector<TPropertyBindings*> out;
    collect(root, out);
    return out;
}

// The value a control shows, as text; and whether the subject's property holds the same.
inline String shown(const TControl& control)
{
    if (auto* box = dynamic_cast<const TCheckBox*>(&control)) return box->Checked() ? "1" : "0";
    if (auto* combo = dynamic_cast<const TComboBox*>(&control)) return std::to_string(combo->ItemIndex());
    if (auto* upDown = dynamic_cast<const TUpDown*>(&control)) return std::to_string(upDown->Position());
    if (auto* bar = dynamic_cast<const TTrackBar*>(&control)) return std::to_string(bar->Position());
    if (auto* group = dynamic_cast<const TRadioGroup*>(&control)) return std::to_string(group->ItemIndex());
    return dynamic_cast<const TEdit&>(control).Text();
}

// The property's value as the binding shows it (after its conversion).
inline String stored(const TPropertyBindings& bindings, const TPropertyBindings::Binding& b)
{
    return bindings.ShownValue(b);
}

// A colour button shows its property through the link the reading made.
inline bool isButton(const TPropertyBindings::Binding& b) { return dynamic_cast<const TButtonColor*>(b.Control); }
inline bool isNumberEdit(const TPropertyBindings::Binding& b)
{
    return dynamic_cast<const TEdit*>(b.Control) && b.Rules.Number;
}

// Another value than `value` the control can show; false when it can show only one.
inline bool otherValue(const TControl& control, Int64 value, Int64& other)
{
    auto step = [&](Int64 min, Int64 max) {
        if (min >= max) return false;
        other = value < max ? value + 1 : value - 1;
        return true;
    };
    if (dynamic_cast<const TCheckBox*>(&control)) return step(0, 1);
    if (auto* combo = dynamic_cast<const TComboBox*>(&control)) return step(0, combo->Items()->Count() - 1);
    if (auto* group = dynamic_cast<const TRadioGroup*>(&control)) return step(0, group->Items()->Count() - 1);
    if (auto* upDown = dynamic_cast<const TUpDown*>(&control)) return step(upDown->Min(), upDown->Max());
    if (auto* bar = dynamic_cast<const TTrackBar*>(&control)) return step(bar->Min(), bar->Max());
    return false;
}

// Changes the control to another value as the user would; false when it can show only one.
inline bool changeLikeUser(const TPropertyBindings::Binding& b)
{
    TControl& control = *b.Control;
    if (isButton(b)) return false;  // the colour dialog is the user's
    if (auto* edit = dynamic_cast<TEdit*>(&control); edit && isNumberEdit(b)) {
        edit->SetText(FloatToStr(StrToFloat(edit->Text()) + 1));
        return true;
    }
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        edit->SetText(edit->Text() + "x");
        return true;
    }
    Int64 other = 0;
    if (!otherValue(control, std::stoll(shown(control)), other)) return false;
    const int to = static_cast<int>(other);
    if (auto* box = dynamic_cast<TCheckBox*>(&control)) box->Toggle();
    else if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
        combo->SetItemIndex(to);
        if (combo->OnChange()) combo->OnChange()(combo);
    } else if (auto* group = dynamic_cast<TRadioGroup*>(&control)) group->SetItemIndex(to);
    else if (auto* upDown = dynamic_cast<TUpDown*>(&control)) upDown->SetPosition(to);
    else if (auto* bar = dynamic_cast<TTrackBar*>(&control)) bar->SetPosition(to);
    return true;
}

// Checks every binding table under root (those `which` takes, when given); returns how many
// bindings were checked.
inline int CheckBindings(TComponent& root, const std::function<bool(const TPropertyBindings&)>& which = {})
{
    int checked = 0;
    for (TPropertyBindings* bindings : BindingsUnder(root)) {
        TObject* subject = bindings->Subject();
        if (!subject || (which && !which(*bindings))) continue;
        SCOPED_TRACE(String(root.ClassName()) + " bound to " + subject->ClassName());
        int writes = 0;
        const std::function<void()> repaint = bindings->OnWritten;
        bindings->OnWritten = [&writes, &repaint] {
            ++writes;
            if (repaint) repaint();
        };
        for (const TPropertyBindings::Binding& b : bindings->Bindings()) {
            if (isButton(b) || isNumberEdit(b)) continue;
            if (dynamic_cast<const TEdit*>(b.Control)) {
                SetStrProp(subject, b.Property, GetStrProp(subject, b.Property) + "y");
                continue;
            }
            // A float property shown by an up-down or track bar moves in whole steps too.
            TObject* holder = nullptr;
            const TPropKind kind = GetPropInfo(subject, b.Property, &holder).Kind;
            const bool isFloat = kind == pkSingle || kind == pkDouble || kind == pkExtended;
            const Int64 now = isFloat ? RoundHalfEven(GetFloatProp(subject, b.Property)) : GetOrdProp(subject, b.Property);
            Int64 other = 0;
            if (!otherValue(*b.Control, now, other)) continue;
            if (isFloat) SetFloatProp(subject, b.Property, static_cast<double>(other));
            else SetOrdProp(subject, b.Property, other);
        }
        bindings->Read(subject);
        EXPECT_EQ(writes, 0) << "filling wrote";
        for (const TPropertyBindings::Binding& b : bindings->Bindings()) {
            if (isButton(b))
                EXPECT_EQ(static_cast<const TButtonColor*>(b.Control)->LinkedObject(), subject) << b.Control->Name();
            else
                EXPECT_EQ(shown(*b.Control), stored(*bindings, b)) << b.Control->Name() << " -> " << b.Property;
        }

        for (const TPropertyBindings::Binding& b : bindings->Bindings()) {
            SCOPED_TRACE(b.Control->Name() + " -> " + b.Property);
            b.Control->SetEnabled(true);
            const int before = writes;
            // A hidden page's controls are moved by others: such a binding writes nothing then.
            auto* page = dynamic_cast<const TControl*>(bindings->Owner());
            if (b.Rules.OnlyWhileShowing && page && !page->Showing()) continue;
            if (!changeLikeUser(b)) continue;
            EXPECT_EQ(stored(*bindings, b), shown(*b.Control));
            EXPECT_GT(writes, before);
            ++checked;
        }
        bindings->OnWritten = repaint;
    }
    return checked;
}

}  // namespace bindingscheck
