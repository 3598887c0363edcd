/*
 * Turns a format text into a set of dialog controls and the controls back into a text.
 * EditValueFormat stores the text in FormatText and shows the dialog; FormShow fills the lists,
 * then readFormat takes the text apart and ticks the matching mode and boxes. While the user
 * works, modeChanged keeps the radio buttons and the enabled state of the lists in step, with
 * changing_ silencing the click handlers for changes made in code. On OK, BuildFormat composes the
 * result from the controls alone, not from FormatText. Separators and the currency sign come from
 * the global FormatSettings in both directions, so those must not change while the dialog is open.
 */
#include "chart/editor/FormatEditor.h"

#include <algorithm>
#include <tuple>

#include "chart/core/ControlRoutines.h"
#include "chart/core/ZebConst.h"
#include "chart/editor/EditorResources.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/forms/FormComponents.h"

namespace {

// Degree formats; the degree sign is the Latin-1 one, held here as UTF-8. Entry 4 repeats entry 2.
const char* const GeoFormats[] = {"ddd\u00B0 mm' ss\".zzz",
                                  "ddd mm' ss\".zzz",
                                  "ddd deg mm' ss\".zzz",
                                  "ddd mm' ss\".zzz",
                                  "ddd mm ss.zzz",
                                  "ddd mm ss",
                                  "ddd mm",
                                  "ddd\u00B0",
                                  "ddd"};

void AddWhenMissing(TStrings& items, const String& s)
{
    if (items.IndexOf(s) < 0) items.Add(s);
}

// Removes the first occurrence; true when there was one.
bool RemoveFirst(String& text, const String& part)
{
    // An empty part would be found at position 0 and reported as removed; with an empty currency
    // string, readFormat would then tick the currency box for any number format.
    if (part.empty()) return false;
    auto at = text.find(part);
    if (at == String::npos) return false;
    text.erase(at, part.size());
    return true;
}

}  // namespace

TV_PUBLISHED(TFormatEditor)
{
    Method("FormCreate", &TFormatEditor::FormCreate);
    Method("FormShow", &TFormatEditor::FormShow);
    Method("RBIntegerClick", &TFormatEditor::RBIntegerClick);
    Method("RBDateClick", &TFormatEditor::RBDateClick);
    Method("CBPercentClick", &TFormatEditor::CBPercentClick);
    Method("CBDateChange", &TFormatEditor::CBDateChange);
    Method("CBGeoChange", &TFormatEditor::CBGeoChange);
    Method("CBCustomChange", &TFormatEditor::CBCustomChange);
}

TFormatEditor::TFormatEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TFormatEditor"); }

void TFormatEditor::Loaded()
{
    TForm::Loaded();
    TFormatEditorControls::FindControls(*this);
}

void TFormatEditor::FormCreate(TObject*)
{
    AddWhenMissing(*CBDate->Items(), FormatSettings.ShortDateFormat);
    AddWhenMissing(*CBDate->Items(), FormatSettings.ShortTimeFormat);
}

void TFormatEditor::focus(TComboBox* combo)
{
    if (combo->CanFocus()) combo->SetFocus();
}

// The lists are cleared and refilled on each showing so that entries do not pile up. They must be
// complete before readFormat runs, because it recognises a degree format by looking FormatText up
// in CBGeo.
void TFormatEditor::FormShow(TObject*)
{
    CBCustom->Items()->Clear();
    CBCustom->Items()->Add("#.#");
    CBCustom->Items()->Add("0.0%");
    CBGeo->Items()->Clear();
    for (const char* f : GeoFormats) CBGeo->Items()->Add(f);
    readFormat();
    LocalizeControl(*this);
}

// Whole-text matches in the date and degree lists are tried first; anything else is read as a
// number format by striking out the parts it knows. With "." and "," as separators, "#,##0.00"
// loses its comma to become "###0.00", then ".00" sets two fixed decimals, and the remaining
// "###0" holds one zero, so UpDown2 gets 1. BuildFormat turns these settings back into "#,##0.00".
void TFormatEditor::readFormat()
{
    const TScopedValue guard(changing_, true);
    // A date-time or degree format of the lists chooses its mode.
    for (auto [combo, button, flag] : {std::tuple{CBDate, RBDate, &isDate_}, std::tuple{CBGeo, RBGeo, &isGeo_}}) {
        if (combo->Items()->IndexOf(FormatText) < 0) continue;
        combo->SetEnabled(true);
        combo->SetText(FormatText);
        focus(combo);
        button->SetChecked(true);
        *flag = true;
        // The flag was set by hand because the guard keeps RBDateClick from reaching modeChanged,
        // which sets it otherwise.
        return;
    }
    String rest = FormatText;
    if (RemoveFirst(rest, "%")) CBPercent->SetChecked(true);
    if (RemoveFirst(rest, FormatSettings.CurrencyString)) CBCurrency->SetChecked(true);
    if (RemoveFirst(rest, String(1, FormatSettings.ThousandSeparator))) CBThousands->SetChecked(true);
    auto sep = rest.find(FormatSettings.DecimalSeparator);
    if (sep != String::npos) {
        RBInteger->SetChecked(true);
        // The decimals are the unbroken run of "#" and "0" after the separator. The first
        // character of the run decides between fixed and optional decimals, so a mixed run such as
        // "0#" counts as two fixed ones.
        auto end = rest.find_first_not_of("#0", sep + 1);
        if (end == String::npos) end = rest.size();
        const auto run = end - sep - 1;
        UpDown1->SetPosition(static_cast<int>(run));
        CBFixedDecimals->SetChecked(run >= 1 && rest[sep + 1] == '0');
        rest.erase(sep, run + 1);
    }
    // Characters left over after all known parts are gone cannot be expressed by the number
    // controls, so the untouched FormatText is offered as a custom format. RBInteger is cleared
    // again because the decimals step may have checked it.
    if (rest.find_first_not_of("#0") != String::npos) {
        RBCustom->SetChecked(true);
        RBInteger->SetChecked(false);
        CBCustom->SetEnabled(true);
        AddWhenMissing(*CBCustom->Items(), FormatText);
        CBCustom->SetText(FormatText);
        focus(CBCustom);
        CBPercent->SetEnabled(false);
    } else {
        RBInteger->SetChecked(true);
        UpDown2->SetPosition(static_cast<int>(std::count(rest.begin(), rest.end(), '0')));
    }
}

// The other modes are cleared under the guard, so a click handler set off by that returns at once;
// modeChanged then runs a single time on the settled state.
void TFormatEditor::RBIntegerClick(TObject*)
{
    if (changing_) return;
    {
        const TScopedValue guard(changing_, true);
        RBDate->SetChecked(false);
        RBGeo->SetChecked(false);
        RBCustom->SetChecked(false);
    }
    modeChanged();
}

void TFormatEditor::RBDateClick(TObject*)
{
    if (!changing_) modeChanged();
}

// Derives the flags and enabled lists from the radio buttons, so it must run after they have
// settled. An empty date or degree list gets a default text, which BuildFormat would otherwise
// return as an empty format.
void TFormatEditor::modeChanged()
{
    isDate_ = RBDate->Checked();
    isGeo_ = RBGeo->Checked();
    if (RBDate->Checked() || RBGeo->Checked() || RBCustom->Checked()) {
        const TScopedValue guard(changing_, true);
        RBInteger->SetChecked(false);
    }
    CBDate->SetEnabled(RBDate->Checked());
    CBGeo->SetEnabled(RBGeo->Checked());
    CBCustom->SetEnabled(RBCustom->Checked());
    if (isDate_) {
        if (CBDate->Text().empty()) CBDate->SetText(FormatSettings.ShortDateFormat);
        focus(CBDate);
    } else if (isGeo_) {
        if (CBGeo->Text().empty()) CBGeo->SetText(GeoFormats[0]);
        focus(CBGeo);
    } else {
        CBPercent->SetEnabled(!CBCustom->Enabled());
        if (RBCustom->Checked()) focus(CBCustom);
    }
}

// Unticking the percentage only makes the two boxes available again; ticks cleared earlier are not
// brought back.
void TFormatEditor::CBPercentClick(TObject*)
{
    // A percentage has no thousands and no currency.
    const bool percent = CBPercent->Checked();
    if (percent) {
        CBThousands->SetChecked(false);
        CBCurrency->SetChecked(false);
    }
    CBThousands->SetEnabled(!percent);
    CBCurrency->SetEnabled(!percent);
}

void TFormatEditor::CBDateChange(TObject*) { FormatText = CBDate->Text(); }

void TFormatEditor::CBGeoChange(TObject*) { FormatText = CBGeo->Text(); }

void TFormatEditor::CBCustomChange(TObject*) { FormatText = CBCustom->Text(); }

// The list modes return their text as it stands, and no mode at all gives an empty string. A
// number format is put together in a fixed order: currency, whole part, decimals, percent sign,
// whatever the order in the text first read.
String TFormatEditor::BuildFormat() const
{
    if (RBCustom->Checked()) return CBCustom->Text();
    if (RBDate->Checked()) return CBDate->Text();
    if (RBGeo->Checked()) return CBGeo->Text();
    if (!RBInteger->Checked()) return String();
    const String thousands(1, FormatSettings.ThousandSeparator);
    String result = CBCurrency->Checked() ? FormatSettings.CurrencyString : String();
    const int fixed = UpDown2->Position();
    const bool withThousands = CBThousands->Checked();
    // At least one thousands group is written out in full. With "," as separator, 2 digits give
    // "#,#00" and 5 digits give "00,000"; without thousands, 5 digits are simply "00000".
    if (fixed > 0) {
        if (!withThousands)
            result += String(static_cast<size_t>(fixed), '0');
        else if (fixed <= 3)
            result += "#" + thousands + String(static_cast<size_t>(3 - fixed), '#') +
                      String(static_cast<size_t>(fixed), '0');
        else
            result += String(static_cast<size_t>(fixed - 3), '0') + thousands + "000";
    } else {
        result += withThousands ? "#" + thousands + "###" : "#";
    }
    const int decimals = UpDown1->Position();
    if (decimals > 0)
        result += String(1, FormatSettings.DecimalSeparator) +
                  String(static_cast<size_t>(decimals), CBFixedDecimals->Checked() ? '0' : '#');
    if (CBPercent->Checked()) result += "%";
    return result;
}

String EditValueFormat(TComponent* owner, const String& format, bool dateTimes)
{
    // FormatText must be set before ShowModal, because FormShow reads it. The dialog is released
    // on return, after BuildFormat has read its controls.
    TOwnedPtr<TFormatEditor> dialog(new TFormatEditor(owner));
    dialog->FormatText = format;
    dialog->RBDate->SetVisible(dateTimes);
    dialog->CBDate->SetVisible(dateTimes);
    return dialog->ShowModal() == mrOk ? dialog->BuildFormat() : format;
}

// Adds to whatever the list already holds, without clearing it or looking for duplicates.
void AddCustomFormats(TStrings& list)
{
    list.Add(TxtValueFormat);
    list.Add(TxtPercentFormat);
    list.Add(TxtExponentFormat);
    for (const char* f : {"0", "0.0", "0.#", "#.#", "#,##0.00;(#,##0.00)", "00e-0", "#.# x10E-#"}) list.Add(f);
}
