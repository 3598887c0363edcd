// The function page on the Data Source tab: choosing a function, its sources, the option page's
// Apply cycle, "Copy", a refused circular source and the order of the selected sources.
#include <gtest/gtest.h>

#include "chart/core/SeriesCloning.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/functions/BaseFunctionEditor.h"
#include "chart/editor/pages/functions/FunctionOptionPages.h"
#include "chart/editor/pages/functions/SelectListForm.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/functions/FinancialFunctions.h"
#include "chart/functions/KernelDensity.h"
#include "chart/functions/MovingAverages.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/pages/PageHost.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

// Exercises the function page from choosing a function to closing with a change pending. Choosing
// a function attaches it to the output series at once, but sources, option values and the
// calculation wait for Apply, so tests compare the series before and after BApplyClick.
// Functions() opens the page, ChooseFunction() picks a combo row by its text and Select() marks a
// series in a source list. Refusals are checked from both sides: the message shown, and the old
// value or sources still in force.
class FunctionPage : public PageHost {
protected:
    // The series' Data Source tab on "Function": the function page embedded there.
    TZebFuncEditor& Functions(TChartSeries& series)
    {
        TZebFuncEditor* page = OpenFunctionPage(series);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Looks the row up by text, so the tests do not depend on the order of the functions. A failed
    // ASSERT leaves only this helper, and the test itself goes on.
    static void ChooseFunction(TZebFuncEditor& page, const String& text)
    {
        const int row = page.CBSources->Items()->IndexOf(text);
        ASSERT_GE(row, 0) << text;
        Choose(*page.CBSources, row);
    }
    // The row is found by the series object stored with the item and not by its title, so series
    // with equal titles are told apart.
    static void Select(TListBox& list, TChartSeries& series)
    {
        const int row = list.Items()->IndexOfObject(&series);
        ASSERT_GE(row, 0);
        list.SetSelected(row, true);
    }
};

TEST_F(FunctionPage, AMovingAverageChosenRecalculatesOnlyAtApply)
{
    TLineSeries& source = Add<TLineSeries>(10);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor& page = Functions(output);
    EXPECT_EQ(page.CBSources->Items()->Get(0), "Copy");
    ChooseFunction(page, "Moving Average");
    ASSERT_NE(output.FunctionObject(), nullptr);
    EXPECT_TRUE(output.FunctionObject()->Is<TMovingAverageFunction>());
    EXPECT_TRUE(page.PanSingle->Visible()) << "one source";
    // Choosing the source is what enables the values combo, so the checks on CBValues have to
    // follow it.
    Choose(*page.CBSingle, page.CBSingle->Items()->IndexOfObject(&source));
    ASSERT_TRUE(page.CBValues->Enabled());
    ASSERT_GE(page.CBValues->ItemIndex(), 0);
    const String values = page.CBValues->Items()->Get(page.CBValues->ItemIndex());
    EXPECT_EQ(values, source.YValues()->Name());
    // The function is attached and a source chosen, yet no point exists: nothing is calculated
    // before Apply.
    EXPECT_EQ(output.Count(), 0);
    page.BApplyClick(page.BApply);
    EXPECT_EQ(output.DataSource(), &source);
    EXPECT_EQ(output.MandatoryValueList()->ValueSource(), values);
    EXPECT_FALSE(page.BApply->Enabled());
    // Kept to show that typing a period in the option page changes neither the function nor its
    // points.
    const int before = output.Count();
    EXPECT_GT(before, 0);
    // The option page's period reaches the function only with Apply.
    auto* options = dynamic_cast<TMovAveFuncEditor*>(page.OptionPage());
    ASSERT_NE(options, nullptr);
    options->Edit1->SetText("3");
    EXPECT_TRUE(page.BApply->Enabled());
    EXPECT_EQ(output.Count(), before);
    EXPECT_NE(output.FunctionObject()->Period(), 3);
    page.BApplyClick(page.BApply);
    EXPECT_DOUBLE_EQ(output.FunctionObject()->Period(), 3);
    // A period of 3 needs three points for its first value, so 10 source points give 10 - 3 + 1 =
    // 8.
    EXPECT_EQ(output.Count(), 8);
}

TEST_F(FunctionPage, ShowingAPageWithAFunctionLeavesApplyDisabled)
{
    TLineSeries& source = Add<TLineSeries>(6);
    TLineSeries& output = Add<TLineSeries>(0);
    auto* average = static_cast<TAverageZebFunction*>(AttachNewFunction(&output, TAverageZebFunction::StaticClass()));
    // Period and source are set before the page opens. Loading them into the controls raises
    // change events, which must not leave Apply enabled as if the user had edited something.
    average->SetPeriod(2);
    output.SetDataSource(&source);
    TZebFuncEditor& page = Functions(output);
    EXPECT_FALSE(page.BApply->Enabled());
    auto* options = dynamic_cast<TAverageFuncEditor*>(page.OptionPage());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->CBStyle->ItemIndex(), 1);
    EXPECT_EQ(options->ENum->Text(), "2");
    EXPECT_FALSE(page.BApply->Enabled());
    // "All points" clears and disables the number: period 0. A number that is not one is refused.
    Choose(*options->CBStyle, 1);
    options->ENum->SetText("x");
    // The two nested checks look at different things: RefusedWhile collects the message shown, and
    // EAbort is what leaves the Apply handler afterwards. Without the exception, Apply would go on
    // as if the number had been taken.
    EXPECT_EQ(RefusedWhile([&] { EXPECT_THROW(page.BApplyClick(page.BApply), EAbort); }),
              NotANumber("x", "floating point"));
    // The function still has 2, and the edit is put back to it, so screen and function agree after
    // a refusal.
    EXPECT_DOUBLE_EQ(average->Period(), 2);
    EXPECT_EQ(options->ENum->Text(), "2");
    Choose(*options->CBStyle, 0);
    EXPECT_FALSE(options->ENum->Enabled());
    EXPECT_TRUE(page.BApply->Enabled());
    page.BApplyClick(page.BApply);
    EXPECT_DOUBLE_EQ(average->Period(), 0);
}

// y = f(x)'s "Num. points" refused at Apply: the message names the box and the range it takes,
// and the box shows the count in force again.
TEST_F(FunctionPage, ACountOfPointsPastItsRangeIsRefusedByName)
{
    TLineSeries& output = Add<TLineSeries>(0);
    auto* f = static_cast<TCustomZebFunction*>(AttachNewFunction(&output, TCustomZebFunction::StaticClass()));
    // 40 is the count in force; every refused text below must leave it in the function and bring
    // it back to the box.
    f->SetNumPoints(40);
    TZebFuncEditor& page = Functions(output);
    auto* options = dynamic_cast<TCustomFunctionEditor*>(page.OptionPage());
    ASSERT_NE(options, nullptr);
    const std::vector<String> range{"Num. points must be between 0 and " + IntToStr(MaxCalculatedPoints)};
    const struct {
        const char* typed;
        std::vector<String> reasons;
    } cases[] = {{"1000001", range}, {"99999999999", range}, {"-1", range}, {"x", NotANumber("x", "integer")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        options->ENum->SetText(c.typed);
        EXPECT_EQ(RefusedWhile([&] { EXPECT_THROW(page.BApplyClick(page.BApply), EAbort); }), c.reasons);
        EXPECT_EQ(f->NumPoints(), 40);
        EXPECT_EQ(options->ENum->Text(), "40");
    }
    // The upper limit itself is accepted, so the range includes its end.
    options->ENum->SetText(IntToStr(MaxCalculatedPoints));
    page.BApplyClick(page.BApply);
    EXPECT_EQ(f->NumPoints(), MaxCalculatedPoints);
}

TEST_F(FunctionPage, EveryRangeTakesItsPeriodFromTheIncrementDialog)
{
    TLineSeries& source = Add<TLineSeries>(6);
    // The dialog's date mode depends on this flag of the source, not on the output series.
    source.XValues()->SetDateTime(true);
    TLineSeries& output = Add<TLineSeries>(0);
    auto* average = static_cast<TAverageZebFunction*>(AttachNewFunction(&output, TAverageZebFunction::StaticClass()));
    average->SetPeriod(7);
    output.SetDataSource(&source);
    TZebFuncEditor& page = Functions(output);
    auto* options = dynamic_cast<TAverageFuncEditor*>(page.OptionPage());
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->BChange->Enabled()) << "only for ranges";
    // Row 2 is the range style, and choosing it is what enables the button that opens the dialog.
    Choose(*options->CBStyle, 2);
    ASSERT_TRUE(options->BChange->Enabled());
    bool shown = false;
    // Has to be in place before the click, because the click opens the dialog and returns only
    // once it is closed. The handler plays the user: it checks what the dialog was given, sets 14
    // and answers OK.
    OnNextModal<TAxisIncrement> modal([&](TAxisIncrement& d) {
        shown = true;
        EXPECT_EQ(d.Caption(), "Period range");
        EXPECT_TRUE(d.IsDateTime) << "the source's X values are dates";
        EXPECT_TRUE(d.IsExact);
        EXPECT_EQ(d.Increment, 7);
        d.Increment = 14;  // what OK leaves when two weeks were chosen
        return mrOk;
    });
    testkit::Click(*options->BChange);
    // Without this, the checks inside the handler could be skipped unnoticed if no dialog came up.
    EXPECT_TRUE(shown);
    EXPECT_EQ(options->ENum->Text(), "14");
    // The 14 in the edit is only pending; the period and the range style reach the function here.
    page.BApplyClick(page.BApply);
    EXPECT_EQ(average->PeriodStyle(), psRange);
    EXPECT_DOUBLE_EQ(average->Period(), 14);
}

TEST_F(FunctionPage, AFunctionTheGalleryDoesNotOfferStaysAttached)
{
    TLineSeries& source = Add<TLineSeries>(6);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFunction* density = AttachNewFunction(&output, TKDEFunction::StaticClass());
    output.SetDataSource(&source);
    TZebFuncEditor& page = Functions(output);
    // Compares the object and not just its class, so a page that replaced the function with a new
    // one of the same kind would fail.
    EXPECT_EQ(output.FunctionObject(), density);
    EXPECT_EQ(page.ChosenFunctionClass(), &TKDEFunction::StaticClass());
    EXPECT_FALSE(page.BApply->Enabled());
}

TEST_F(FunctionPage, CopyRemovesTheFunctionAndKeepsTheLists)
{
    Add<TLineSeries>(6);
    TLineSeries& output = Add<TLineSeries>(0);
    AttachNewFunction(&output, TAverageZebFunction::StaticClass());
    TZebFuncEditor& page = Functions(output);
    // Row 0 is "Copy", the entry that stands for no function.
    Choose(*page.CBSources, 0);
    EXPECT_EQ(output.FunctionObject(), nullptr);
    EXPECT_FALSE(page.TabOptions->TabVisible());
    EXPECT_TRUE(page.SelectForm()->Visible());
    // The chart has two series but only one is offered, since the output is not listed as its own
    // source.
    EXPECT_EQ(page.SelectForm()->FromList->Items()->Count(), 1);
}

TEST_F(FunctionPage, TheGalleryButtonChoosesTheFunction)
{
    Add<TLineSeries>(6);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor& page = Functions(output);
    {
        // The gallery opens on its functions with the first one chosen.
        OnNextModal<TCustomForm> gallery([](TCustomForm&) { return static_cast<int>(mrOk); });
        // The gallery is accepted as it opens, without a click inside it, so the function chosen
        // is its first one.
        page.SpeedButton1Click(page.SpeedButton1);
    }
    ASSERT_NE(output.FunctionObject(), nullptr);
    // Class descriptions are compared by address, so this asks for exactly the attached class and
    // not a related one.
    EXPECT_EQ(page.ChosenFunctionClass(), &output.FunctionObject()->ClassType());
    EXPECT_EQ(page.CBSources->Items()->Get(page.CBSources->ItemIndex()), "Average");
}

TEST_F(FunctionPage, RSIShowsTheSingleSourceComboWithoutValues)
{
    Add<TLineSeries>(6);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor& page = Functions(output);
    ChooseFunction(page, "R.S.I.");
    EXPECT_TRUE(page.PanSingle->Visible());
    // Like the moving average it takes a single source, but it offers no choice of value list.
    EXPECT_FALSE(page.CBValues->Visible());
    EXPECT_FALSE(page.SelectForm()->Visible());
}

TEST_F(FunctionPage, TheSelectedOrderIsTheSourcesOrderAndACircularSourceIsRefused)
{
    TLineSeries& a = Add<TLineSeries>(4);
    TLineSeries& b = Add<TLineSeries>(4);
    TLineSeries& output = Add<TLineSeries>(0);
    TZebFuncEditor& page = Functions(output);
    ChooseFunction(page, "Add");
    TSelectListForm& lists = *page.SelectForm();
    ASSERT_TRUE(lists.Visible());
    lists.BRightAllClick(lists.BRightAll);
    ASSERT_EQ(lists.ToList->Items()->Count(), 2);
    // After moving everything the order is a, b. Moving b up gives b, a, and Apply has to keep
    // that order in the data sources.
    lists.ToList->SetItemIndex(lists.ToList->Items()->IndexOfObject(&b));
    lists.BMoveUPClick(lists.BMoveUP);
    EXPECT_EQ(lists.ToList->Items()->GetObject(0), &b);
    page.BApplyClick(page.BApply);
    ASSERT_EQ(output.DataSources().Count(), 2);
    EXPECT_EQ(output.DataSources().Items(0), &b);
    EXPECT_EQ(output.DataSources().Items(1), &a);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "function-lists.png"));
    // A series fed by the output may not feed it: the sources stay and Apply stays enabled.
    TLineSeries& fed = Add<TLineSeries>(0);
    // The output now feeds this series, so taking it as a source would close a circle: output from
    // fed, and fed from output.
    fed.SetDataSource(&output);
    // Empties the chosen list first, so fed is the only source asked for and the refusal can only
    // be about it.
    lists.BLeftAllClick(lists.BLeftAll);
    Select(*lists.FromList, fed);
    lists.BRightOneClick(lists.BRightOne);
    EXPECT_TRUE(page.BApply->Enabled());
    EXPECT_ANY_THROW(page.BApplyClick(page.BApply));
    EXPECT_TRUE(page.BApply->Enabled());
    // Still b and a from the earlier Apply: a refused change must not remove the old sources
    // first.
    EXPECT_EQ(output.DataSources().Count(), 2);
    // Closing with the change pending asks to apply; Yes with an apply that fails keeps it open.
    int asked = 0, shown = 0;
    // Answers Yes to each dialog and counts the question and the refusal apart. It captures local
    // variables by reference, so the old handler is put back as soon as the query returns.
    const TDialogHandler old = SetDialogHandler([&](const TDialogRequest& request) {
        asked += request.Text == "Apply Changes ?";
        shown += request.Text.find("Circular") != String::npos;
        return mrYes;
    });
    // Starts as true, so false at the end must have been set by the page.
    bool canClose = true;
    page.FormCloseQuery(&page, canClose);
    SetDialogHandler(old);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, 1) << "the refusal is shown";
    EXPECT_FALSE(canClose);
}

}  // namespace
