/*
 * Runs two modal dialogs that edit copies of axis values, one for the increment and one for a
 * single limit, and puts increments into words. The caller fills a dialog's public fields,
 * FormShow turns them into control states, and OK parses the controls back into the fields. The
 * modal result is set after a successful parse, so refused text leaves the dialog open.
 * EditAxisIncrement makes the whole round trip for one axis. While code changes the increment
 * dialog's own controls, setting_ is raised so that their click handlers do not switch the mode
 * again.
 */
#include "chart/editor/AxisIncrement.h"

#include <cmath>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZebConst.h"
#include "chart/editor/EditorHelpers_p.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeParse.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// Date-time values count in days, so one second is 1/86400.
constexpr double OneSecond = 1.0 / 86400;

// Whole days as a number, then a blank and the time of a fraction of a day; up to one day the
// time alone, and one second for nothing.
String daysAndTimeText(double value)
{
    if (value <= 0) return TimeToStr(OneSecond);
    if (value < 1) return TimeToStr(value);
    // For 2.25 the floor is 2 and the remaining 0.25 is written as the time six hours after
    // midnight. Exactly 2 leaves no remainder and stays a bare "2", which readIncrement takes as
    // days again.
    const double days = std::floor(value);
    String text = FloatToStr(days);
    if (value > days) text += " " + TimeToStr(value - days);
    return text;
}

}  // namespace

TV_PUBLISHED(TAxisIncrement)
{
    Method("FormShow", &TAxisIncrement::FormShow);
    Method("RadioGroup1Click", &TAxisIncrement::RadioGroup1Click);
    Method("CBExactClick", &TAxisIncrement::CBExactClick);
    Method("CBStepsChange", &TAxisIncrement::CBStepsChange);
    Method("BOkClick", &TAxisIncrement::BOkClick);
}

TAxisIncrement::TAxisIncrement(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TAxisIncrement"); }

void TAxisIncrement::Loaded()
{
    TForm::Loaded();
    TAxisIncrementControls::FindControls(*this);
}

void TAxisIncrement::fillCustomText() { ECustom->SetText(daysAndTimeText(Increment)); }

void TAxisIncrement::FormShow(TObject*)
{
    const TScopedValue setting(setting_, true);
    CBExact->SetVisible(IsDateTime);
    CBExact->SetChecked(IsExact);
    if (IsDateTime) {
        LIncrement->Hide();
        ECustom->SetHint("Enter [Number of Days] [hh:nn:ss]");
        fillCustomText();
        // An exact axis whose increment matches no table entry arrives with Step equal to
        // DateTimeStepCount, which is no row of the list, so it opens in custom mode.
        if (IsExact && Step != DateTimeStepCount) {
            RadioGroup1->SetItemIndex(0);
            CBSteps->SetItemIndex(Step);
            ECustom->SetText("");
            ECustom->SetEnabled(false);
            SetActiveControl(CBSteps);
        } else {
            RadioGroup1->SetItemIndex(1);
            CBSteps->SetItemIndex(-1);
            CBSteps->SetEnabled(false);
            SetActiveControl(ECustom);
        }
    } else {
        CBSteps->Hide();
        RadioGroup1->Hide();
        RadioGroup1->SetItemIndex(1);
        ECustom->SetHint("");
        ECustom->SetText(FloatToStr(Increment));
        // The label keeps its distance above (or below) the box.
        const int distance = LIncrement->Top() - ECustom->Top();
        ECustom->SetTop(40);
        LIncrement->SetTop(40 + distance);
        ECustom->SelectAll();
        SetActiveControl(ECustom);
    }
    CBExact->SetEnabled(RadioGroup1->ItemIndex() == 0);
}

void TAxisIncrement::setStandardMode(bool standard)
{
    const TScopedValue setting(setting_, true);
    ECustom->SetEnabled(!standard);
    CBExact->SetChecked(standard);
    CBExact->SetEnabled(standard);
    IsExact = standard;
    CBSteps->SetEnabled(standard);
    if (standard) {
        // DateTimeStepCount means no step was chosen. The list needs a row to show, so the first
        // step is taken; a step picked earlier is kept.
        if (Step == DateTimeStepCount) Step = 0;
        CBSteps->SetItemIndex(Step);
        if (CBSteps->CanFocus()) CBSteps->SetFocus();
    } else {
        // The text comes from Increment, not from the step picked in the list, because
        // CBStepsChange changes Step alone.
        fillCustomText();
        if (ECustom->CanFocus()) ECustom->SetFocus();
    }
}

void TAxisIncrement::RadioGroup1Click(TObject*)
{
    if (!setting_) setStandardMode(RadioGroup1->ItemIndex() == 0);
}

void TAxisIncrement::CBExactClick(TObject*)
{
    if (setting_ || CBExact->Checked()) return;
    {
        // The guard keeps RadioGroup1Click from switching the mode as well; the switch is made
        // once, by the call below.
        const TScopedValue setting(setting_, true);
        RadioGroup1->SetItemIndex(1);
    }
    setStandardMode(false);
}

void TAxisIncrement::CBStepsChange(TObject*)
{
    const int index = CBSteps->ItemIndex();
    Step = index >= 0 && index < DateTimeStepCount ? index : DateTimeStepCount;
}

// Tries the readings in a fixed order and lets conversion errors pass to BOkClick, which shows
// them. Increment is assigned after this returns, so a failed read leaves it unchanged.
double TAxisIncrement::readIncrement() const
{
    const String text = ECustom->Text();
    if (!IsDateTime) return static_cast<double>(StrToFloat(text));
    if (RadioGroup1->ItemIndex() == 0) {
        // A typed text that names no step leaves none chosen.
        if (Step < 0 || Step >= DateTimeStepCount)
            throw EConvertError("'" + CBSteps->Text() + "' is not a date-time step");
        return DateTimeStepTable[static_cast<std::size_t>(Step)];
    }
    // The first blank parts days from time: "1 06:00:00" gives 1 + 0.25 = 1.25.
    const auto blank = text.find(' ');
    if (blank != String::npos)
        return static_cast<double>(StrToFloat(text.substr(0, blank))) + StrToTime(text.substr(blank + 1));
    // The number is tried before the time, so a bare "2" means two days. Text that is neither
    // reaches the last StrToFloat, which raises the error to show.
    double value = 0;
    if (TryStrToFloat(text, value)) return value;
    TDateTime time = 0;
    if (TryStrToTime(text, time)) return time;
    return static_cast<double>(StrToFloat(text));
}

void TAxisIncrement::BOkClick(TObject*)
{
    try {
        Increment = readIncrement();
    } catch (const Exception& e) {
        ShowIncorrectValue(e.Message());
        return;
    }
    SetModalResult(mrOk);
}

TV_PUBLISHED(TAxisMaxMin)
{
    Method("FormShow", &TAxisMaxMin::FormShow);
    Method("BitBtn1Click", &TAxisMaxMin::BitBtn1Click);
}

TAxisMaxMin::TAxisMaxMin(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TAxisMaxMin"); }

void TAxisMaxMin::Loaded()
{
    TForm::Loaded();
    TAxisMaxMinControls::FindControls(*this);
}

void TAxisMaxMin::FormShow(TObject*)
{
    if (IsDateTime) {
        // A value outside the shown dates leaves the date box empty. BitBtn1Click takes an empty
        // date box as a time alone, so such a value keeps its meaning after OK.
        EMaximum->SetText(MaxMin > FirstShownDate && MaxMin < LastShownDate ? DateToStr(MaxMin) : String());
        EMinimum->SetText(TimeToStr(MaxMin));
    } else {
        EMaximum->SetHint("");
        EMinimum->SetHint("");
        Label1->SetCaption("Value:");
        EMaximum->SetText(FloatToStr(MaxMin));
        Label2->Hide();
        EMinimum->Hide();
    }
    LocalizeControl(*this);
}

void TAxisMaxMin::BitBtn1Click(TObject*)
{
    try {
        if (!IsDateTime)
            MaxMin = static_cast<double>(StrToFloat(EMaximum->Text()));
        else if (!EMaximum->Text().empty())
            MaxMin = StrToDateTime(EMaximum->Text() + " " + EMinimum->Text());
        else
            MaxMin = StrToTime(EMinimum->Text());
    } catch (const Exception& e) {
        ShowIncorrectValue(e.Message());
        return;
    }
    SetModalResult(mrOk);
}

bool EditAxisIncrement(TComponent* owner, TChartAxis& axis)
{
    TOwnedPtr<TAxisIncrement> dialog(new TAxisIncrement(owner));
    auto* chart = dynamic_cast<TCustomChart*>(axis.ParentChart());
    dialog->SetCaption(Format(TxtDesiredIncrement, {chart ? chart->AxisDisplayName(&axis) : String()}));
    dialog->IsDateTime = axis.ShowsDateTime();
    dialog->IsExact = axis.ExactDateTime();
    dialog->Increment = axis.Increment();
    dialog->Step = DateTimeStepIndexOf(axis.Increment());
    CenterEditorForm(*dialog);
    LocalizeControl(*dialog);
    if (dialog->ShowModal() != mrOk) return false;
    // If the axis refuses the increment, the exception leaves before the exact flag is touched, so
    // both settings stay as they were.
    axis.SetIncrement(dialog->Increment);
    axis.SetExactDateTime(dialog->IsExact);
    return true;
}

String AxisIncrementText(bool dateTime, bool exact, const String& numberFormat, double value)
{
    if (dateTime) {
        const int step = DateTimeStepIndexOf(value);
        if (exact && step != DateTimeStepCount) return DateTimeStepName(step);
        return daysAndTimeText(value);
    }
    // The formatted text is kept if it reads back as the same number. A two-decimal format turns
    // 0.125 into text with another value, so the full "0.125" is shown instead. Text that does not
    // parse counts as 0.
    const String text = FormatFloat(numberFormat, value);
    double back = 0;
    if (!TryStrToFloat(text, back)) back = 0;
    return back == value ? text : FloatToStr(value);
}

void ShowIncorrectValue(const String& reason) { ShowMessage(Format(TxtIncorrectValueReason, {reason})); }
