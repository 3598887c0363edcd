// The option pages of the functions: each loads its function on show and writes at Apply; the
// pages that write at once (pens, money flow style) do so without Apply.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "chart/core/SeriesCloning.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/functions/FunctionOptionPages.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/functions/CompressFunction.h"
#include "chart/functions/CurveFitting.h"
#include "chart/functions/FinancialFunctions.h"
#include "chart/functions/MovingAverages.h"
#include "chart/functions/OscillatorFunctions.h"
#include "chart/functions/PriceVolumeFunctions.h"
#include "chart/functions/StatisticsFunctions.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/pages/PageHost.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

// Runs the option pages inside the function page that hosts them. Options puts a new function on a
// series, opens the function page for it and returns the embedded option form as the expected
// type; a test then sets controls, calls Apply and reads the function back. The page pointer links
// the two steps: it is null until the first Options call and replaced by each later one, so Apply
// has to follow Options and works on the function opened last. Edits that skip the page show up in
// its controls after it is hidden and shown again.
class OptionPages : public PageHost {
public:
    // The option page of a new F attached to a fresh output series, shown on the function page.
    template <class P, class F>
    P& Options(F*& function, TChartSeries* output = nullptr)
    {
        if (page) page->BApply->SetEnabled(false);  // what the last page left is dropped
        if (!output) output = &Add<TLineSeries>(0);
        // The cast is unchecked and holds because the class handed over is F's own.
        function = static_cast<F*>(AttachNewFunction(output, F::StaticClass()));
        page = OpenFunctionPage(*output);
        // ASSERT_NE cannot stand here: it leaves with a plain return, which a function returning
        // P& does not allow.
        EXPECT_NE(page, nullptr);
        auto* options = dynamic_cast<P*>(page->OptionPage());
        EXPECT_NE(options, nullptr);
        // Filling the controls from the function must not count as an edit, so a freshly opened
        // page has nothing to apply.
        EXPECT_FALSE(page->BApply->Enabled());
        return *options;
    }
public:
    // Calls the handler directly, so it runs whether or not the button is enabled. What the
    // handler throws reaches the caller, which the refusal tests below depend on.
    void Apply() { page->BApplyClick(page->BApply); }

    TZebFuncEditor* page = nullptr;
};

// Compression is set by points, by date or by time, and choosing one way has to cancel the other.
// A point count of 4 gives way to "Monthly", which leaves period 0 and ocMonth; "Hour" then
// replaces that with ocHour.
TEST_F(OptionPages, CompressionDatePeriodClearsThePointCount)
{
    TCompressFunction* f = nullptr;
    TCandleSeries& candles = Add<TCandleSeries>(0);
    auto& options = Options<TCompressFuncEditor>(f, &candles);
    f->SetPeriod(4);
    // The period was set on the function behind the page's back. Hiding and showing the page makes
    // it load again, so that ENum reads "4".
    options.Hide();
    options.Show();
    EXPECT_TRUE(options.RadioPoints->Checked());
    EXPECT_EQ(options.ENum->Text(), "4");
    options.RadioDate->SetChecked(true);
    // The click handler is called by hand, so the page's answer to a click runs here whatever
    // SetChecked itself raises.
    options.RadioDateClick(options.RadioDate);
    Choose(*options.CBDatePeriod, "Monthly");
    EXPECT_TRUE(page->BApply->Enabled());
    Apply();
    EXPECT_DOUBLE_EQ(f->Period(), 0);
    EXPECT_EQ(f->Compress(), ocMonth);
    // The radio buttons are left alone this time: picking a time period has to move the choice to
    // RadioTime by itself.
    Choose(*options.CBTimePeriod, "Hour");
    EXPECT_TRUE(options.RadioTime->Checked());
    Apply();
    EXPECT_EQ(f->Compress(), ocHour);
}

// "All" is stored as -1 in both the first and the last point. A range of 2 to 5 therefore loads
// with the box unticked, and ticking it replaces both ends at Apply.
TEST_F(OptionPages, CurveFittingAllWritesMinusOne)
{
    TCurveFittingFunction* f = nullptr;
    auto& options = Options<TCurveFittingEditor>(f);
    f->SetFirstPoint(2);
    f->SetLastPoint(5);
    options.Hide();
    options.Show();
    EXPECT_FALSE(options.CBAllDisp->Checked());
    options.CBAllDisp->SetChecked(true);
    EXPECT_EQ(f->FirstPoint(), 2) << "nothing before Apply";
    Apply();
    EXPECT_EQ(f->FirstPoint(), -1);
    EXPECT_EQ(f->LastPoint(), -1);
}

// One page class serves both functions. Skewness has a Complete setting to compare before and
// after; for AO the test asks just that Apply gets through with the box changed.
TEST_F(OptionPages, RMSPageWritesCompleteForSkewnessButNotForAO)
{
    TSkewnessFunction* skew = nullptr;
    auto& options = Options<TRMSFuncEditor>(skew);
    const bool stored = skew->Complete();
    EXPECT_EQ(options.CBComplete->Checked(), stored);
    // The new state is the opposite of the stored one, so the test makes a real change whichever
    // default the function has.
    options.CBComplete->SetChecked(!stored);
    Apply();
    EXPECT_EQ(skew->Complete(), !stored);
    TAOFunction* ao = nullptr;
    auto& aoOptions = Options<TRMSFuncEditor>(ao);
    aoOptions.CBComplete->SetChecked(!aoOptions.CBComplete->Checked());
    EXPECT_NO_THROW(Apply());
}

TEST_F(OptionPages, VolumeListsNeverOfferTheOwnSeriesAndNoneClearsTheVolume)
{
    // The volume series joins the chart before the page opens, so that the list can offer it.
    TVolumeSeries& volume = Add<TVolumeSeries>(4);
    TOBVFunction* f = nullptr;
    TCandleSeries& output = Add<TCandleSeries>(0);
    auto& options = Options<TOBVFuncEditor>(f, &output);
    TStrings& rows = *options.CBVolume->Items();
    EXPECT_EQ(rows.Get(0), "(none)");
    // Rows carry their series as objects, and IndexOfObject gives a negative index for one that is
    // not listed. Looking rows up by pointer also spares the test from relying on their order.
    EXPECT_LT(rows.IndexOfObject(&output), 0);
    Choose(*options.CBVolume, rows.IndexOfObject(&volume));
    Apply();
    EXPECT_EQ(f->Volume(), &volume);
    // Row 0 is "(none)", which Apply has to turn into a null volume, not leave the earlier series
    // in place.
    Choose(*options.CBVolume, 0);
    Apply();
    EXPECT_EQ(f->Volume(), nullptr);
}

TEST_F(OptionPages, MoneyFlowStyleIsWrittenAtOnce)
{
    TMoneyFlowFunction* f = nullptr;
    TCandleSeries& output = Add<TCandleSeries>(0);
    auto& options = Options<TMoneyFlowFuncEditor>(f, &output);
    EXPECT_FALSE(options.CBAccumulate->Visible());
    // The last two fields are the expected enabled states of BUpColor and ButtonPen1. Line uses
    // the colours and no pen, area and histogram the pen and no colours, volume neither.
    const struct {
        const char* row;
        TCMFStyle style;
        bool colours, pen;
    } cases[] = {{"area", cmfArea, false, true}, {"volume", cmfVolume, false, false},
                 {"histogram", cmfHistogram, false, true}, {"line", cmfLine, true, false}};
    for (const auto& c : cases) {
        // No Apply follows: Choose fires the combo's change handler, and that alone has to write
        // the style.
        Choose(*options.CBSeriesStyle, c.row);
        EXPECT_EQ(f->CMFStyle(), c.style) << c.row;
        EXPECT_EQ(options.BUpColor->Enabled(), c.colours) << c.row;
        EXPECT_EQ(options.ButtonPen1->Enabled(), c.pen) << c.row;
    }
}

// Apply refuses a box's text that is no number as the number boxes do, applies nothing of the page
// and shows the function's values again.
TEST_F(OptionPages, ABadNumberIsRefusedAtApplyAndNothingIsApplied)
{
    TBollingerFunction* f = nullptr;
    auto& options = Options<TBollingerFuncEditor>(f);
    const double deviation = f->Deviation();
    // Taken before the edit, as the text the box must return to after the refusal.
    const String shown = options.Edit1->Text();
    options.Edit1->SetText("two");
    // EXPECT_THROW sits inside the lambda, so the EAbort is caught there and RefusedWhile can
    // return the refusal for comparison with the expected one.
    EXPECT_EQ(RefusedWhile([&] { EXPECT_THROW(Apply(), EAbort); }), NotANumber("two", "floating point"));
    EXPECT_DOUBLE_EQ(f->Deviation(), deviation);
    EXPECT_EQ(options.Edit1->Text(), shown);
    TSARFunction* sar = nullptr;
    auto& sarOptions = Options<TSARFuncEditor>(sar);
    const double accel = sar->AccelerationFactor(), step = sar->MaxStep();
    // One good number and one bad one: 0.05 is valid, "-" is not. The acceleration must still keep
    // its old value, which shows that a page is applied whole or not at all.
    sarOptions.EAccel->SetText("0.05");
    sarOptions.EMaxStep->SetText("-");
    EXPECT_EQ(RefusedWhile([&] { EXPECT_THROW(Apply(), EAbort); }), NotANumber("-", "floating point"));
    EXPECT_DOUBLE_EQ(sar->AccelerationFactor(), accel);
    EXPECT_DOUBLE_EQ(sar->MaxStep(), step);
    EXPECT_EQ(sarOptions.EAccel->Text(), FloatToStr(accel));
    // The refusal has put the old values back in the boxes, so 0.05 is typed again. This Apply
    // gets through because "-" is gone from the other box.
    sarOptions.EAccel->SetText("0.05");
    Apply();
    EXPECT_DOUBLE_EQ(sar->AccelerationFactor(), 0.05);
}

}  // namespace

namespace {

// Each page shows its function's settings and writes them only at Apply.
TEST_F(OptionPages, ThePeriodPagesLoadAndWriteAtApply)
{
    // The fixture comes in as a parameter, so the lambdas capture nothing. They call Options and
    // Apply through an OptionPages&, which is why those two are public: a derived test class
    // cannot reach protected members through a reference to its base.
    struct Row {
        const char* page;
        std::function<void(OptionPages&)> run;
    };
    const Row rows[] = {
        {"ADX",
         [](OptionPages& t) {
             TADXFunction* f = nullptr;
             auto& o = t.Options<TADXFuncEditor>(f);
             // Period is a floating-point value and the up-down position a whole number, hence the
             // rounding.
             EXPECT_EQ(o.UDPeriod->Position(), std::lround(f->Period()));
             o.UDPeriod->SetPosition(21);
             // Holds as long as the function's default period is not 21; pick another number here
             // if that default changes.
             EXPECT_NE(f->Period(), 21);
             t.Apply();
             EXPECT_EQ(f->Period(), 21);
         }},
        {"moving average",
         [](OptionPages& t) {
             TMovingAverageFunction* f = nullptr;
             auto& o = t.Options<TMovAveFuncEditor>(f);
             EXPECT_EQ(o.CBStyle->ItemIndex(), 0);
             o.UpDown1->SetPosition(7);
             // Row 2 of the style list is the index-weighted average, so Weighted has to stay
             // false while WeightedIndex becomes true.
             Choose(*o.CBStyle, 2);
             Choose(*o.CBAlign, 0);
             t.Apply();
             EXPECT_EQ(f->Period(), 7);
             EXPECT_FALSE(f->Weighted());
             EXPECT_TRUE(f->WeightedIndex());
             EXPECT_EQ(f->PeriodAlign(), paFirst);
         }},
        {"MACD",
         [](OptionPages& t) {
             TMACDFunction* f = nullptr;
             auto& o = t.Options<TMACDFuncEditor>(f);
             EXPECT_EQ(o.UpDown3->Position(), f->Period3());
             // Three different numbers, so that two periods written to each other's place would be
             // noticed.
             o.UpDown1->SetPosition(10);
             o.UpDown2->SetPosition(20);
             o.UpDown3->SetPosition(5);
             t.Apply();
             EXPECT_EQ(f->Period(), 10);
             EXPECT_EQ(f->Period2(), 20);
             EXPECT_EQ(f->Period3(), 5);
         }},
        {"RVI",
         [](OptionPages& t) {
             TRVIFunction* f = nullptr;
             auto& o = t.Options<TRVIFuncEditor>(f);
             o.UDPeriod->SetPosition(9);
             t.Apply();
             EXPECT_EQ(f->Period(), 9);
         }},
        {"exponential average",
         [](OptionPages& t) {
             TExpAverageFunction* f = nullptr;
             auto& o = t.Options<TExpAveFuncEditor>(f);
             EXPECT_EQ(o.Edit1->Text(), FloatToStr(f->Weight()));
             o.Edit1->SetText("0.35");
             // Row 2 of the alignment list is paLast; the moving average case above covers row 0,
             // paFirst.
             Choose(*o.CBAlign, 2);
             t.Apply();
             EXPECT_DOUBLE_EQ(f->Weight(), 0.35);
             EXPECT_EQ(f->PeriodAlign(), paLast);
         }},
        {"CCI",
         [](OptionPages& t) {
             TCCIFunction* f = nullptr;
             auto& o = t.Options<TCCIFuncEditor>(f);
             const double constant = f->Constant();
             o.EConst->SetText("c");
             EXPECT_EQ(RefusedWhile([&] { EXPECT_THROW(t.Apply(), EAbort); }), NotANumber("c", "floating point"));
             EXPECT_DOUBLE_EQ(f->Constant(), constant);
             // The refused "c" must not linger: if it were still in the box, this Apply would be
             // refused too. The period is written with the constant unchanged.
             o.UDPeriod->SetPosition(14);
             t.Apply();
             EXPECT_EQ(f->Period(), 14);
             o.EConst->SetText("0.02");
             t.Apply();
             EXPECT_DOUBLE_EQ(f->Constant(), 0.02);
         }},
        {"PVO",
         [](OptionPages& t) {
             TPVOFunction* f = nullptr;
             auto& o = t.Options<TPVOFuncEditor>(f);
             o.UDPeriod->SetPosition(6);
             o.UDPeriod2->SetPosition(13);
             // The box is set against the stored value, and the expected result is read from the
             // box, so the default does not matter.
             o.CBPercent->SetChecked(!f->Percentage());
             const bool percent = o.CBPercent->Checked();
             t.Apply();
             EXPECT_EQ(f->Period(), 6);
             EXPECT_EQ(f->Period2(), 13);
             EXPECT_EQ(f->Percentage(), percent);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        row.run(*this);
        // Each case ends with an Apply that succeeded, and that has to leave the button disabled
        // again.
        EXPECT_FALSE(page->BApply->Enabled());
    }
}

}  // namespace
