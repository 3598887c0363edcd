// The chart editor's Axis tab on a live chart: the list of axes with custom axes and sub-axes,
// what its tabs show of an axis, and values the axis refuses.
#include <gtest/gtest.h>

#include <vector>

#include "chart/core/AxisItems.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ChartRoundTrip.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

// Opens the chart editor on its Axis tab over a live chart and checks that page and axis agree:
// what the page shows of an axis, what its controls write, and how it recovers from values the
// axis refuses. The fixture builds a form, a chart with a three point line series and an editor;
// Open finds the page inside the modal editor and hands it to the test's action. ShowTab and
// PickAxisRow change a selection and then call the page's handlers, so the page follows as it
// would for a user. Lines joins a list with bars, so that its content and order can be compared as
// one text.
String Lines(const TStrings& list)
{
    String text;
    for (int i = 0; i < list.Count(); ++i) text += (i ? "|" : "") + list.Strings(i);
    return text;
}

// The chart, series and editor are created with the form as owner and held as plain pointers;
// TearDown resets only the form. The chart outlives each editor run, so a test can look at it
// after Open returns or open the editor again.
class AxisPageTest : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        FormatSettings = TFormatSettings::Invariant();
        // This format and the next one are the texts that the label format test expects the page
        // to offer.
        FormatSettings.ShortTimeFormat = "hh:nn";
        FormatSettings.ShortDateFormat = "dd/mm/yyyy";
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        series = new TLineSeries(form.get());
        series->SetName("Series1");
        series->SetParentChart(chart);
        // None of the values is negative, so the left axis can be switched to logarithmic until a
        // test adds a negative one.
        for (double y : {5.0, 7.0, 6.0}) series->AppendValue(y);
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
        // Messages add up over a whole test, so a count of one also says that earlier steps raised
        // none.
        previousDialogs = SetDialogHandler([this](const TDialogRequest& r) {
            messages.push_back(r.Text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The installed handler captures this fixture, so it has to be replaced before the fixture
        // goes away.
        SetDialogHandler(previousDialogs);
        form.reset();
        FormatSettings = saved;
    }
    // Opens the editor on its Axis tab; action drives the page.
    void Open(const std::function<void(TFormZebAxis&)>& action)
    {
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.MainPage->SetActivePage(d.TabChart);
            d.SubPage->SetActivePage(d.TabAxis);
            // Called directly after both pages are set; once it has run, the Axis page is expected
            // as the first control on its tab.
            d.SubPageChange(d.SubPage);
            // The count is tested first because Controls(0) needs a control to return. An empty
            // tab or a control of another type gives null, which fails the check and skips the
            // action.
            auto* page = d.TabAxis->ControlCount() > 0 ? dynamic_cast<TFormZebAxis*>(d.TabAxis->Controls(0)) : nullptr;
            EXPECT_NE(page, nullptr);
            if (page) action(*page);
            // Ends the run whatever the action did. Cancelling does not undo the page's edits:
            // tests find them in the chart after Open returns.
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    static void ShowTab(TFormZebAxis& page, TTabSheet* tab)
    {
        // Leaves the old tab through the changing handler and enters the new one through the
        // change handler. The flag is not read afterwards, so the switch goes ahead whatever the
        // handler puts in it.
        bool allow = true;
        page.PageAxisChanging(page.PageAxis, allow);
        page.PageAxis->SetActivePage(tab);
        page.PageAxisChange(page.PageAxis);
    }
    static void PickAxisRow(TFormZebAxis& page, int row)
    {
        page.LBAxes->SetItemIndex(row);
        // The click handler is what moves the page to the axis of the selected row.
        page.LBAxesClick(page.LBAxes);
    }

    TFormatSettings saved = FormatSettings;
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TLineSeries* series = nullptr;
    TChartEditor* editor = nullptr;
    TDialogHandler previousDialogs;
    std::vector<String> messages;
};

// Rows 0 to 5 are the standard axes and custom ones start at row 6, so row 7 is custom axis 1. The
// delete button follows the selection: disabled on the left axis, enabled on a custom one.
TEST_F(AxisPageTest, AxisListHasTheStandardAxesThenTheCustomOnes)
{
    chart->CustomAxes()->AddAxis();
    chart->CustomAxes()->AddAxis();
    Open([&](TFormZebAxis& page) {
        const std::vector<String> rows = {"Left Axis",   "Right Axis", "Top Axis", "Bottom Axis",
                                          "Depth Right", "Depth Top",  "Custom 0", "Custom 1"};
        // A failed ASSERT returns from the action only; Open still closes the editor and the test
        // goes on after it.
        ASSERT_EQ(page.LBAxes->Items()->Count(), static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(page.LBAxes->Items()->Strings(static_cast<int>(i)), rows[i]);
        EXPECT_EQ(page.Axis(), chart->LeftAxis());
        EXPECT_EQ(page.LBAxes->ItemIndex(), 0);
        EXPECT_FALSE(page.BDelete->Enabled());
        PickAxisRow(page, 7);
        EXPECT_EQ(page.Axis(), chart->CustomAxes()->GetAxisAt(1));
        EXPECT_TRUE(page.BDelete->Enabled());
        // Horizontal only for custom axes.
        PickAxisRow(page, 3);
        ShowTab(page, page.TabPosition);
        EXPECT_FALSE(page.CBHorizAxis->Enabled());
        // The handler is run although the box is disabled, to show that it leaves a standard axis'
        // direction alone by itself.
        page.CBHorizAxisClick(page.CBHorizAxis);
        EXPECT_TRUE(chart->BottomAxis()->Horizontal());
    });
    // The tool pages' variant: "(all)" first, no depth rows.
    TStringList names;
    FillAxisNames(*chart, names, false, true);
    EXPECT_EQ(Lines(names), "(all)|Left Axis|Right Axis|Top Axis|Bottom Axis|Custom 0|Custom 1");
    EXPECT_EQ(names.Objects(5), chart->CustomAxes()->GetAxisAt(0));
}

// Follows one custom axis from creation to deletion in a single run. After an addition the new
// axis is selected, after a deletion the row above, and the page must edit whatever is selected.
TEST_F(AxisPageTest, AddAndDeleteCustomAxesAndSubAxes)
{
    Open([&](TFormZebAxis& page) {
        testkit::Click(*page.BAdd);
        ASSERT_EQ(chart->CustomAxes()->Count(), 1);
        // Six standard rows come first, so the new axis is row 6.
        EXPECT_EQ(page.LBAxes->ItemIndex(), 6);
        TChartAxis* custom = chart->CustomAxes()->GetAxisAt(0);
        EXPECT_EQ(page.Axis(), custom);
        testkit::Click(*page.BAddSub);
        testkit::Click(*page.BAddSub);
        ASSERT_EQ(custom->SubAxes()->Count(), 2);
        // Ties the series to the axis that is deleted further down, where the link must turn to
        // null.
        series->SetCustomVertAxis(custom);
        EXPECT_EQ(Lines(*page.LBSubAxis->Items()), "0|1");
        // Each click selects the sub-axis it adds, so after two clicks the page edits index 1.
        EXPECT_EQ(page.Axis(), custom->SubAxes()->GetAxisAt(1));
        EXPECT_TRUE(page.BDeleteSub->Enabled());
        // The sub-axis "-" frees only the sub-axis and selects the row above.
        testkit::Click(*page.BDeleteSub);
        ASSERT_EQ(custom->SubAxes()->Count(), 1);
        EXPECT_EQ(page.LBSubAxis->ItemIndex(), 0);
        EXPECT_EQ(page.Axis(), custom->SubAxes()->GetAxisAt(0));
        // With a sub-axis selected, "-" frees the custom axis with it, and nothing edits a freed axis:
        // not even the pen editors and the margins editor bound to it before.
        for (TTabSheet* tab : {page.TabAxisPen, page.TabTicks, page.TabGrid, page.TabScales}) ShowTab(page, tab);
        testkit::Click(*page.BDelete);
        EXPECT_EQ(chart->CustomAxes()->Count(), 0);
        EXPECT_EQ(page.LBAxes->Items()->Count(), 6);
        // Row 6 is gone, and row 5 above it is the depth top axis.
        EXPECT_EQ(page.LBAxes->ItemIndex(), 5);
        EXPECT_EQ(page.Axis(), chart->DepthTopAxis());
        EXPECT_EQ(page.LBSubAxis->Items()->Count(), 0);
        EXPECT_EQ(series->CustomVertAxis(), nullptr);
        for (TTabSheet* tab : {page.TabAxisPen, page.TabTicks, page.TabGrid}) {
            ShowTab(page, tab);
            // Drawing the page makes the editors on the tab read what they are bound to, so a
            // binding left on the deleted axis would be used here.
            TBitmap shown;
            testkit::RenderToBitmap(page, shown);
        }
        ShowTab(page, page.TabTitle);
        // Shows where the page writes now: the text has to land on the depth top axis.
        page.ETitle->SetText("Depth");
    });
    EXPECT_EQ(chart->DepthTopAxis()->Title()->Caption(), "Depth");
    // Draws the chart once more after the editor has closed, now without the deleted axes.
    chart->DrawWhole();
}

// Unusable bases end in three ways: 1 and 0 are ignored silently, "x" is refused while typing, and
// -2 is answered with a message. The base stays 10 in all three, and after the last two the box
// shows "10" again.
TEST_F(AxisPageTest, LogarithmicBaseRules)
{
    Open([&](TFormZebAxis& page) {
        TChartAxis* axis = chart->LeftAxis();
        ShowTab(page, page.TabScales);
        EXPECT_FALSE(page.ELogBase->Enabled());
        page.CBLogarithmic->SetChecked(true);
        EXPECT_TRUE(axis->Logarithmic());
        EXPECT_TRUE(page.ELogBase->Enabled());
        // Both are also how usable bases begin, such as 12 or 0.5, so they can occur halfway
        // through typing.
        for (const char* ignored : {"1", "0"}) {
            page.ELogBase->SetText(ignored);
            EXPECT_EQ(axis->LogarithmicBase(), 10) << ignored;
        }
        EXPECT_EQ(RefusedTyping(*page.ELogBase, "x"), NotANumber("x", "floating point"));
        EXPECT_EQ(page.ELogBase->Text(), "10");
        EXPECT_EQ(axis->LogarithmicBase(), 10);
        // The refusal of "x" does not come through the dialog handler, so the message for -2 is
        // the first one counted.
        EXPECT_TRUE(messages.empty());
        page.ELogBase->SetText("-2");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Axis Logarithmic Base should be <> 1 and > 0");
        EXPECT_EQ(axis->LogarithmicBase(), 10);
        EXPECT_EQ(page.ELogBase->Text(), "10");
        // "e" writes the number and takes it.
        page.LogE->SetChecked(true);
        // Compared with a tolerance, since the value passes through the edit's text on its way to
        // the axis.
        EXPECT_NEAR(axis->LogarithmicBase(), 2.718281828459045, 1e-13);
        EXPECT_TRUE(page.LogE->Checked());
        // With the base already at e there is nothing left to choose, so the button shows checked
        // and disabled.
        EXPECT_FALSE(page.LogE->Enabled());
    });
}

// The value -3 takes the data below zero. A logarithmic flag set through StoreLogarithmic stays on
// and opening the page keeps it, but checking the box goes through the axis' own test. For such
// data the box can therefore be cleared but not set again.
TEST_F(AxisPageTest, NegativeDataKeepsAStoredLogarithmicAxisButRefusesSwitchingOn)
{
    series->AppendValue(-3);
    chart->LeftAxis()->StoreLogarithmic(true);
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabScales);
        EXPECT_TRUE(page.CBLogarithmic->Checked());
        EXPECT_TRUE(chart->LeftAxis()->Logarithmic());
        // Switching off raises no message; the single one counted below comes from switching back
        // on.
        page.CBLogarithmic->SetChecked(false);
        EXPECT_FALSE(chart->LeftAxis()->Logarithmic());
        page.CBLogarithmic->SetChecked(true);
        EXPECT_FALSE(chart->LeftAxis()->Logarithmic());
        // After the refusal the box returns to the axis' state, and the base edit is disabled with
        // it.
        EXPECT_FALSE(page.CBLogarithmic->Checked());
        EXPECT_FALSE(page.ELogBase->Enabled());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Logarithmic Axis Min and Max values should be >= 0");
    });
}

// Each refused value breaks an order between two settings: a minimum of 60 is above the maximum of
// 50, a start of 60 is past the end at 50, and an end of 10 is before the start at 20. After each
// refusal the control shows the axis' value again.
TEST_F(AxisPageTest, LimitsAndPositionsTheAxisRefuses)
{
    TChartAxis* axis = chart->LeftAxis();
    axis->SetMinimum(0);
    axis->SetMaximum(50);
    axis->SetAutomatic(false);
    axis->SetEndPosition(50);
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabScales);
        EXPECT_EQ(page.EAxisMax->Text(), "50");
        page.EAxisMin->SetText("60");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Axis Minimum Value must be <= Maximum");
        EXPECT_EQ(axis->Minimum(), 0);
        EXPECT_EQ(page.EAxisMin->Text(), "0");
        // 80 is above the minimum of 0, so this one is taken.
        page.EAxisMax->SetText("80");
        EXPECT_EQ(axis->Maximum(), 80);
        EXPECT_FALSE(page.CBAutoMax->Checked());
        // The limit dialog: caption by the axis' name, the value written on OK only.
        for (const int result : {mrCancel, mrOk}) {
            OnNextModal<TAxisMaxMin> modal([&](TAxisMaxMin& d) {
                EXPECT_EQ(d.Caption(), "Minimum Left Axis");
                // The dialog holds its value in EMaximum even when it edits the minimum. This text
                // also needs the cancelled run to come first, because after the OK run the dialog
                // would open on 2.5.
                EXPECT_EQ(d.EMaximum->Text(), "0");
                d.EMaximum->SetText("2.5");
                if (result == mrOk) testkit::Click(*d.BitBtn1);
                // Both runs type 2.5, but only the OK run returns the dialog's own result; the
                // cancelled one must leave the axis at 0.
                return result == mrOk ? d.ModalResult() : mrCancel;
            });
            testkit::Click(*page.BAxisMin);
            EXPECT_EQ(axis->Minimum(), result == mrOk ? 2.5 : 0);
        }
        EXPECT_EQ(page.EAxisMin->Text(), "2.5");

        ShowTab(page, page.TabPosition);
        page.UDStart->SetPosition(60);
        EXPECT_EQ(axis->StartPosition(), 0);
        EXPECT_EQ(page.UDStart->Position(), 0);
        // 20 is accepted and becomes the bound that the end position of 10 then fails.
        page.UDStart->SetPosition(20);
        EXPECT_EQ(axis->StartPosition(), 20);
        page.UDEnd->SetPosition(10);
        EXPECT_EQ(axis->EndPosition(), 50);
        EXPECT_EQ(page.UDEnd->Position(), 50);
    });
}

// The box is a view of the separation, with 0 meaning that all labels show. Checking it writes 0,
// clearing it writes 10 and not the 40 from before, and typing a separation above 0 clears it.
TEST_F(AxisPageTest, ShowAllLabelsAndSeparation)
{
    TChartAxis* axis = chart->LeftAxis();
    axis->SetLabelsSeparation(40);
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabScales);
        EXPECT_FALSE(page.CBShowAll->Checked());
        // Showing the tab must not write anything back to the axis.
        EXPECT_EQ(axis->LabelsSeparation(), 40);
        testkit::Click(*page.CBShowAll);
        EXPECT_EQ(axis->LabelsSeparation(), 0);
        testkit::Click(*page.CBShowAll);
        EXPECT_EQ(axis->LabelsSeparation(), 10);
        // Brings the separation back to 0, so that the 25 typed next has a checked box to clear.
        testkit::Click(*page.CBShowAll);
        ShowTab(page, page.TabLabels);
        page.SESepar->SetText("25");
        EXPECT_EQ(axis->LabelsSeparation(), 25);
        EXPECT_FALSE(page.CBShowAll->Checked());
    });
}

// An increment of 0 stands for automatic. Checking the box writes 0 and disables the box; a fixed
// increment, here 5 from the dialog, enables it again.
TEST_F(AxisPageTest, IncrementBoxAndDialog)
{
    TChartAxis* axis = chart->LeftAxis();
    // The format sets the least number of decimals in the edit: 5 is filled up to "5.0" below,
    // while 0.25 keeps both of its digits.
    axis->SetAxisValuesFormat("0.0");
    axis->SetIncrement(0.25);
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabScales);
        EXPECT_EQ(page.EIncrement->Text(), "0.25");
        EXPECT_FALSE(page.CBAutoInc->Checked());
        page.EIncrement->SetText("2");
        EXPECT_EQ(axis->Increment(), 2);
        page.CBAutoInc->SetChecked(true);
        EXPECT_EQ(axis->Increment(), 0);
        EXPECT_FALSE(page.CBAutoInc->Enabled());
        // Registered before the button is clicked, because the click opens the dialog and the
        // action has to be waiting for it.
        OnNextModal<TAxisIncrement> modal([](TAxisIncrement& d) {
            EXPECT_EQ(d.Caption(), "Desired Left Axis Increment");
            d.ECustom->SetText("5");
            testkit::Click(*d.BOk);
            return d.ModalResult();
        });
        testkit::Click(*page.BIncre);
        EXPECT_EQ(axis->Increment(), 5);
        EXPECT_EQ(page.EIncrement->Text(), "5.0");
        EXPECT_TRUE(page.CBAutoInc->Enabled());
    });
}

// The first format offered depends on how far the axis reaches: half a day gives the time format,
// 30 days the date format. An axis of plain numbers gets a number format under another label.
TEST_F(AxisPageTest, LabelFormatsFollowTheDateTimeSpan)
{
    series->XValues()->SetDateTime(true);
    series->RemoveAllPoints();
    const double day = EncodeDate(2026, 12, 11);
    const struct {
        double span;
        const char* first;
        const char* label;
    } cases[] = {{0.5, "hh:nn", "DateTime For&mat:"}, {30, "dd/mm/yyyy", "DateTime For&mat:"}};
    for (const auto& c : cases) {
        // Points of the previous case would stretch the span, so each case starts from an empty
        // series.
        series->RemoveAllPoints();
        series->InsertXY(day, 1);
        series->InsertXY(day + c.span, 2);
        // Brings the axis' range up to the two new points before the page reads it.
        chart->BottomAxis()->ComputeRange();
        Open([&](TFormZebAxis& page) {
            PickAxisRow(page, 3);
            ShowTab(page, page.TabLabels);
            EXPECT_EQ(page.CBFormat->Items()->Strings(0), c.first);
            EXPECT_EQ(page.LFormat->Caption(), c.label);
            EXPECT_EQ(page.CBFormat->Text(), c.first);
            EXPECT_FALSE(page.EAxisMin->Enabled());
        });
    }
    // No row is picked in this run, so the page stays on the left axis, whose values are plain
    // numbers.
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabLabels);
        EXPECT_EQ(page.LFormat->Caption(), "Values For&mat:");
        EXPECT_EQ(page.CBFormat->Text(), "#,##0.###");
        page.CBFormat->UserEdited("0.00");
    });
    EXPECT_EQ(chart->LeftAxis()->AxisValuesFormat(), "0.00");
}

// Takes one axis through adding, editing and deleting label items. A row shows the item's text
// when something is left of it after trimming, and its value otherwise.
TEST_F(AxisPageTest, CustomLabelItems)
{
    Open([&](TFormZebAxis& page) {
        TChartAxis* axis = chart->LeftAxis();
        ShowTab(page, page.TabItems);
        EXPECT_TRUE(page.CBItemsAuto->Checked());
        // The button is disabled while Automatic is on, so the first item is added through the
        // handler; once Automatic is off, a click does it.
        EXPECT_FALSE(page.SBAddItem->Enabled());
        // Adding turns Automatic off first; the new item lists as its value.
        page.SBAddItemClick(page.SBAddItem);
        EXPECT_FALSE(page.CBItemsAuto->Checked());
        EXPECT_FALSE(axis->Items().Automatic());
        ASSERT_EQ(axis->Items().Count(), 1);
        EXPECT_EQ(Lines(*page.ListItems->Items()), "0");
        EXPECT_TRUE(page.ListItems->Selected(0)) << "the item edited shows chosen";
        // This is no number, so the page shows its warning label, which the valid 4.5 typed later
        // hides again.
        page.EItemValue->SetText("x");
        EXPECT_TRUE(page.LInvalidValue->Visible());
        // The row shows what the item holds as it is typed: its value, then its text, trimmed.
        const struct {
            TEdit* box;
            const char* typed;
            const char* row;
        } edits[] = {{page.EItemValue, "4.5", "4.5"}, {page.AxisItemText, " Four ", "Four"},
                     {page.AxisItemText, " ", "4.5"}, {page.AxisItemText, "Four", "Four"}};
        for (const auto& e : edits) {
            SCOPED_TRACE(e.typed);
            e.box->SetText(e.typed);
            EXPECT_EQ(Lines(*page.ListItems->Items()), e.row);
        }
        EXPECT_FALSE(page.LInvalidValue->Visible());
        // Value and text are kept side by side: the text only covers the value in the list, which
        // is why a blank text brought back "4.5".
        EXPECT_EQ(axis->Items().GetItem(0)->Value(), 4.5);
        EXPECT_EQ(axis->Items().GetItem(0)->Text(), "Four");
        // The item's format box shows its pages whole.
        layoutcheck::Walk walk;
        walk.Explore(*page.PanelItemFormat);
        EXPECT_EQ(walk.Report(), "");
        testkit::Click(*page.SBAddItem);
        EXPECT_EQ(page.ListItems->ItemIndex(), 1);
        EXPECT_EQ(Lines(*page.ListItems->Items()), "Four|0");
        // Row selection is checked besides the index, because the first row has to be released
        // when the new one is chosen.
        EXPECT_FALSE(page.ListItems->Selected(0));
        EXPECT_TRUE(page.ListItems->Selected(1));
        testkit::Click(*page.SBDeleteItem);
        EXPECT_EQ(axis->Items().Count(), 1);
        // Row 1 is deleted, so the selection moves to the row above it.
        EXPECT_EQ(page.ListItems->ItemIndex(), 0);
    });
}

// The order of the steps decides which axis gets an edit. Up to the click on BAdd everything goes
// to the left axis; after it the page edits the new custom axis, so the start position and the
// direction land there.
TEST_F(AxisPageTest, TheStoredChartKeepsWhatThePageWrote)
{
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabTitle);
        page.ETitle->SetText("Volts");
        page.UDTitleAngle->SetPosition(180);
        ShowTab(page, page.TabLabels);
        page.UDLabelsAngle->SetPosition(45);
        page.CBFormat->UserEdited("0.00");
        ShowTab(page, page.TabScales);
        page.CBLogarithmic->SetChecked(true);
        // Typed only after the logarithmic box is checked, since the base edit is disabled until
        // then.
        page.ELogBase->SetText("2");
        testkit::Click(*page.BAdd);
        ShowTab(page, page.TabPosition);
        page.UDStart->SetPosition(10);
        page.CBHorizAxis->SetChecked(true);
        // Selects the new sub-axis, so the page no longer edits the custom axis from here on.
        testkit::Click(*page.BAddSub);
        ShowTab(page, page.TabItems);
        testkit::Click(*page.SBAddItem);
        page.AxisItemText->SetText("Zero");
    });
    TChartAxis* custom = chart->CustomAxes()->GetAxisAt(0);
    EXPECT_EQ(chart->LeftAxis()->Title()->Caption(), "Volts");
    EXPECT_EQ(chart->LeftAxis()->LogarithmicBase(), 2);
    EXPECT_TRUE(custom->Horizontal());
    EXPECT_EQ(custom->StartPosition(), 10);
    EXPECT_EQ(custom->SubAxes()->Count(), 1);
    ExpectSameAfterReload(*chart);
    // Searched in addition to the reload check, to show that the edited values themselves are in
    // the stored text.
    const String text = ChartText(*chart);
    for (const char* written : {"'Volts'", "LogarithmicBase = 2", "'0.00'", "CustomAxes"})
        EXPECT_NE(text.find(written), String::npos) << written;
}

// The shape editors appear as the first control of their tab once the change handler has run. Each
// must be bound to the matching shape of the selected axis: its title's or the one behind its
// labels.
TEST_F(AxisPageTest, ShapePagesOfTheTitleLabelsAndBack)
{
    Open([&](TFormZebAxis& page) {
        ShowTab(page, page.TabTitle);
        page.PageTitle->SetActivePage(page.TabTitleFormat);
        page.PageTitleChange(page.PageTitle);
        // On an empty tab the expression yields null, which the ASSERT below reports, instead of
        // asking for a control that is not there.
        auto* title = dynamic_cast<TFormZebShape*>(page.TabTitleFormat->ControlCount() ? page.TabTitleFormat->Controls(0) : nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Shape(), chart->LeftAxis()->Title());
        ShowTab(page, page.TabLabels);
        page.PageLabels->SetActivePage(page.TabLabelsBack);
        page.PageLabelsChange(page.PageLabels);
        auto* back = dynamic_cast<TFormZebShape*>(page.TabLabelsBack->ControlCount() ? page.TabLabelsBack->Controls(0) : nullptr);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Shape(), chart->LeftAxis()->Shape());
        EXPECT_FALSE(back->TabText->TabVisible());
        // Another axis: the page shown rebinds to its shape.
        PickAxisRow(page, 3);
        // Looked up again instead of reusing the old pointer, so the check holds whether the
        // editor was rebound or built anew.
        back = dynamic_cast<TFormZebShape*>(page.TabLabelsBack->Controls(0));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Shape(), chart->BottomAxis()->Shape());
    });
}

}  // namespace
