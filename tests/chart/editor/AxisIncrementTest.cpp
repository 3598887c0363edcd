// The axis increment and axis limit dialogs: the texts they show, what they read back, and input
// they refuse without touching the axis.
#include <gtest/gtest.h>

#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Runs the increment and limit dialogs by script and compares what they show with what ends up in
// the axis or in the dialog's own fields. The fixture pins the global format settings and installs
// a dialog handler that records message texts; TearDown puts both back. Edit registers an action
// for the next increment dialog and opens it on an axis; the action works the controls and returns
// the modal result. DateTimeAxis supplies an axis whose values count days, so increments there are
// fractions or multiples of a day.
struct AxisDialogs : ::testing::Test {
    // Copied while the fixture is constructed, before SetUp changes the global, so TearDown can
    // restore it.
    TFormatSettings saved = FormatSettings;
    TDialogHandler oldDialogs;
    std::vector<String> messages;
    TCustomChart chart{nullptr};

    void SetUp() override
    {
        // The tests compare literal texts such as "18:00:00" and "11/12/2026", so nothing may come
        // from the machine's locale.
        FormatSettings = TFormatSettings::Invariant();
        FormatSettings.LongTimeFormat = "hh:nn:ss";
        FormatSettings.ShortDateFormat = "dd/mm/yyyy";
        FormatSettings.DateSeparator = '/';
        // Answering at once keeps a refusal from waiting for a user, and the stored text lets a
        // test count and compare messages.
        oldDialogs = SetDialogHandler([this](const TDialogRequest& r) {
            messages.push_back(r.Text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetDialogHandler(oldDialogs);
        FormatSettings = saved;
    }
    // The bottom axis of a line series whose X values are date-times.
    TChartAxis& DateTimeAxis()
    {
        auto* series = new TLineSeries(&chart);
        series->SetParentChart(&chart);
        series->XValues()->SetDateTime(true);
        series->InsertXY(EncodeDate(2026, 1, 1), 1);
        series->InsertXY(EncodeDate(2026, 2, 1), 2);
        return *chart.BottomAxis();
    }
    // Opens the increment dialog on axis; action works it and answers the result.
    bool Edit(TChartAxis& axis, const std::function<int(TAxisIncrement&)>& action)
    {
        // Has to exist before the next line, because the action runs while EditAxisIncrement is
        // showing the dialog.
        OnNextModal<TAxisIncrement> modal(action);
        return EditAxisIncrement(nullptr, axis);
    }
    // Types text as the custom increment and presses OK; the dialog's result.
    static int TypeAndOk(TAxisIncrement& d, const String& text)
    {
        d.ECustom->SetText(text);
        testkit::Click(*d.BOk);
        return d.ModalResult();
    }
};

// The box and the step table share one index, which the later tests rely on when they pick a step
// by number. An index past the end or below zero gives an empty name.
TEST_F(AxisDialogs, StepNamesAreTheStepBoxLines)
{
    TAxisIncrement dialog(nullptr);
    ASSERT_EQ(dialog.CBSteps->Items()->Count(), DateTimeStepCount);
    for (int i = 0; i < DateTimeStepCount; ++i) EXPECT_EQ(DateTimeStepName(i), dialog.CBSteps->Items()->Strings(i));
    EXPECT_EQ(DateTimeStepName(DateTimeStepCount), "");
    EXPECT_EQ(DateTimeStepName(-1), "");
}

// Date-time values split into whole days and a time: 1.5 reads "1 12:00:00" and 0.25 reads
// "06:00:00", while zero reads as one second. With exact on, a value equal to a step gets its
// name, so 7 is "One Week"; 2.25 equals none and falls back to days and time.
TEST_F(AxisDialogs, IncrementTexts)
{
    const struct {
        bool dateTime, exact;
        // For plain numbers the format does not cut digits: 0.25 under "0.0" still reads "0.25".
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {true, false, "", 1, "1"},
        {true, false, "", 1.5, "1 12:00:00"},
        {true, false, "", 0, "00:00:01"},
        {true, false, "", 0.25, "06:00:00"},
        {true, true, "", 7, "One Week"},
        {true, true, "", 1.0 / 24, "One Hour"},
        {true, true, "", 2.25, "2 06:00:00"},
        {false, false, "0.0", 0.25, "0.25"},
        {false, false, "0.0", 0.5, "0.5"},
        {false, false, "0", 3, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisIncrementText(c.dateTime, c.exact, c.format, c.value), c.text) << c.value;
}

// "2 06:00:00" is 2 days plus 6/24, which is 2.25. A time alone is a fraction of a day, and a
// plain number counts days, so "0.5" means twelve hours.
TEST_F(AxisDialogs, CustomDateTimeTextsReadAsDays)
{
    TChartAxis& axis = DateTimeAxis();
    const struct {
        const char* text;
        double days;
    } cases[] = {{"2 06:00:00", 2.25}, {"06:00:00", 0.25}, {"3", 3}, {"0.5", 0.5}};
    for (const auto& c : cases) {
        // Clears the previous case's result. Even with exact on, zero opens the dialog on the
        // custom choice, index 1, where text can be typed.
        axis.SetIncrement(0);
        axis.SetExactDateTime(true);
        EXPECT_TRUE(Edit(axis, [&](TAxisIncrement& d) {
            EXPECT_EQ(d.RadioGroup1->ItemIndex(), 1);
            return TypeAndOk(d, c.text);
        }));
        EXPECT_DOUBLE_EQ(axis.Increment(), c.days) << c.text;
    }
}

// Two runs on one axis: the first picks a step and confirms, the second changes the choices and
// cancels. The second starts from the hour stored by the first, so their order matters.
TEST_F(AxisDialogs, ExactStepOpensOnStandardAndChoosesSteps)
{
    TChartAxis& axis = DateTimeAxis();
    EXPECT_EQ(chart.AxisDisplayName(&axis), "Bottom Axis");
    axis.SetIncrement(7);
    axis.SetExactDateTime(true);
    EXPECT_TRUE(Edit(axis, [&](TAxisIncrement& d) {
        EXPECT_EQ(d.Caption(), "Desired Bottom Axis Increment");
        EXPECT_TRUE(d.CBExact->Visible());
        EXPECT_TRUE(d.CBExact->Checked());
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(d.CBSteps->Text(), "One Week");
        EXPECT_FALSE(d.ECustom->Enabled());
        EXPECT_EQ(d.ECustom->Text(), "");
        EXPECT_FALSE(d.LIncrement->Visible());
        d.CBSteps->UserSelected(12);
        testkit::Click(*d.BOk);
        return d.ModalResult();
    }));
    EXPECT_DOUBLE_EQ(axis.Increment(), 1.0 / 24);
    EXPECT_TRUE(axis.ExactDateTime());

    // Unchecking the exact box goes to the custom text; the standard choice checks it again.
    EXPECT_FALSE(Edit(axis, [&](TAxisIncrement& d) {
        testkit::Click(*d.CBExact);
        EXPECT_EQ(d.RadioGroup1->ItemIndex(), 1);
        EXPECT_TRUE(d.ECustom->Enabled());
        EXPECT_EQ(d.ECustom->Text(), "01:00:00");
        EXPECT_FALSE(d.CBExact->Enabled());
        EXPECT_FALSE(d.CBSteps->Enabled());
        d.RadioGroup1->SetItemIndex(0);
        EXPECT_TRUE(d.CBExact->Checked());
        EXPECT_TRUE(d.CBExact->Enabled());
        EXPECT_EQ(d.CBSteps->ItemIndex(), 12);
        return mrCancel;
    }));
    EXPECT_DOUBLE_EQ(axis.Increment(), 1.0 / 24);
}

// A refusal shows in three ways: ModalResult stays mrNone, exactly one message appears, and the
// axis still holds 1. In "2 25:00" the day count is usable but the hour is not.
TEST_F(AxisDialogs, RefusedInputKeepsTheDialogOpenAndTheAxis)
{
    TChartAxis& axis = DateTimeAxis();
    axis.SetIncrement(1);
    axis.SetExactDateTime(false);
    const struct {
        const char* name;
        std::function<void(TAxisIncrement&)> input;
    } cases[] = {
        {"bad custom text", [](TAxisIncrement& d) { d.ECustom->SetText("two days"); }},
        {"bad time after days", [](TAxisIncrement& d) { d.ECustom->SetText("2 25:00"); }},
        // A typed step text selects no line of the table.
        {"no step selected",
         [](TAxisIncrement& d) {
             d.RadioGroup1->SetItemIndex(0);
             d.CBSteps->UserEdited("Ten Weeks");
         }},
    };
    for (const auto& c : cases) {
        // Makes the count below belong to this case alone.
        messages.clear();
        EXPECT_FALSE(Edit(axis, [&](TAxisIncrement& d) {
            c.input(d);
            testkit::Click(*d.BOk);
            EXPECT_EQ(d.ModalResult(), mrNone) << c.name;
            // A refused dialog would stay open, so the action cancels to end the run. An accepted
            // one passes its result on and fails the check around Edit.
            return d.ModalResult() == mrNone ? mrCancel : d.ModalResult();
        }));
        ASSERT_EQ(messages.size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the reason's wording open.
        EXPECT_EQ(messages[0].rfind("Incorrect value. Reason: '", 0), 0u) << messages[0];
        EXPECT_EQ(axis.Increment(), 1) << c.name;
    }
}

// Steps and exactness belong to date-times, so for plain numbers those controls are hidden and
// only the custom text is left.
TEST_F(AxisDialogs, NumberAxisIncrement)
{
    TChartAxis& axis = *chart.LeftAxis();
    axis.SetIncrement(2.5);
    EXPECT_TRUE(Edit(axis, [&](TAxisIncrement& d) {
        EXPECT_FALSE(d.CBExact->Visible());
        EXPECT_FALSE(d.RadioGroup1->Visible());
        EXPECT_FALSE(d.CBSteps->Visible());
        EXPECT_EQ(d.ECustom->Text(), "2.5");
        EXPECT_EQ(d.ECustom->Top(), 40);
        return TypeAndOk(d, "0.75");
    }));
    EXPECT_EQ(axis.Increment(), 0.75);
    // A negative increment passes the dialog; the axis refuses it.
    try {
        // The axis' exception passes through Edit into this try; the next line is reached only
        // when nothing was thrown.
        Edit(axis, [](TAxisIncrement& d) { return TypeAndOk(d, "-1"); });
        ADD_FAILURE() << "no refusal";
    } catch (const AxisException& e) {
        EXPECT_EQ(e.Message(), "Axis increment must be >= 0");
    }
    EXPECT_EQ(axis.Increment(), 0.75);
}

// The two boxes change their role: for a date-time EMaximum holds the date and EMinimum the time,
// for a number EMaximum holds the whole value. MaxMin carries the value in and out.
TEST_F(AxisDialogs, LimitDialogReadsNumbersOrDateAndTime)
{
    // The 0.75 is three quarters of a day, 18:00:00.
    const double when = EncodeDate(2026, 12, 11) + 0.75;
    const struct {
        bool dateTime;
        double value;
        const char* date;
        const char* time;
        const char* typedDate;
        const char* typedTime;
        // An empty date adds nothing, so "06:00:00" alone gives 0.25.
        double expected;
    } cases[] = {
        {true, when, "11/12/2026", "18:00:00", "12/12/2026", "06:00:00", EncodeDate(2026, 12, 12) + 0.25},
        {true, when, "11/12/2026", "18:00:00", "", "06:00:00", 0.25},
        // Beyond the year 9999: no date, the time of the last day.
        {true, 3e6, "", "23:59:59", "", "12:00", 0.5},
        {false, 12.5, "12.5", "", "-3", "", -3},
    };
    for (const auto& c : cases) {
        TOwnedPtr<TAxisMaxMin> dialog(new TAxisMaxMin(nullptr));
        dialog->IsDateTime = c.dateTime;
        dialog->MaxMin = c.value;
        OnNextModal<TAxisMaxMin> modal([&](TAxisMaxMin& d) {
            EXPECT_EQ(d.EMaximum->Text(), c.date);
            EXPECT_EQ(d.EMinimum->Visible(), c.dateTime);
            EXPECT_EQ(d.EMinimum->Text(), c.time);
            EXPECT_EQ(d.Label1->Caption(), c.dateTime ? "&Date:" : "Value:");
            d.EMaximum->SetText(c.typedDate);
            d.EMinimum->SetText(c.typedTime);
            testkit::Click(*d.BitBtn1);
            return d.ModalResult();
        });
        EXPECT_EQ(dialog->ShowModal(), mrOk);
        EXPECT_DOUBLE_EQ(dialog->MaxMin, c.expected) << c.typedDate << " " << c.typedTime;
    }
    // A date that is none is refused and the value kept.
    TOwnedPtr<TAxisMaxMin> dialog(new TAxisMaxMin(nullptr));
    dialog->IsDateTime = true;
    dialog->MaxMin = when;
    OnNextModal<TAxisMaxMin> modal([&](TAxisMaxMin& d) {
        // February has no day 31. The time box stays as it opened, so the message joins the typed
        // date with 18:00:00.
        d.EMaximum->SetText("31/02/2026");
        testkit::Click(*d.BitBtn1);
        return d.ModalResult() == mrNone ? mrCancel : mrOk;
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(dialog->MaxMin, when);
    // The list is never cleared in this test, so one entry also means that none of the cases above
    // raised a message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Incorrect value. Reason: '31/02/2026 18:00:00' is not a valid date and time");
}

}  // namespace
