/*
 * Runs the standard functions on small sources whose results can be worked out by hand. In most
 * tests a source is filled, a function is attached to an output series, and the output's points
 * are compared after a fill or after a setter that recomputes by itself. The NaN test goes round
 * the output and asks the function for its value directly. Where objects are made per case, a
 * local component owns them, so no case sees series left by another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "FunctionFixture.h"
#include "chart/functions/StandardFunctions.h"
#include "tests/support/ProcessorBudget.h"

namespace {
using Values = std::vector<double>;

class StandardFunctions : public FunctionTest {};

// One period over the whole source: each function's result over the values.
TEST_F(StandardFunctions, ResultOverTheCollectedValues)
{
    struct Case {
        std::string what;
        // A plain function pointer, which works because the lambdas below capture nothing; each
        // case makes its function under its own owner.
        TZebFunction* (*make)(TComponent*);
        Values values;
        double expected;
    };
    // Divide takes 10 / 2 and passes over the zero, and subtract takes 10 - 3 - 2. An even count
    // gives the median (3 + 7) / 2 = 5. In a tie the mode is the smallest value: 2 and 5 both
    // occur twice and 2 wins, and among 3, 1, 2 it is 1.
    const Case cases[] = {
        {"divide skips zeros", [](TComponent* o) -> TZebFunction* { return new TDivideZebFunction(o); }, {10, 0, 2}, 5},
        {"divide of 0 alone", [](TComponent* o) -> TZebFunction* { return new TDivideZebFunction(o); }, {0}, 0},
        {"subtract", [](TComponent* o) -> TZebFunction* { return new TSubtractZebFunction(o); }, {10, 3, 2}, 5},
        {"multiply", [](TComponent* o) -> TZebFunction* { return new TMultiplyZebFunction(o); }, {2, 3, 4}, 24},
        {"add", [](TComponent* o) -> TZebFunction* { return new TAddZebFunction(o); }, {2, 3, 4}, 9},
        {"median even", [](TComponent* o) -> TZebFunction* { return new TMedianZebFunction(o); }, {1, 3, 7, 9}, 5},
        {"median odd", [](TComponent* o) -> TZebFunction* { return new TMedianZebFunction(o); }, {4, 1, 9}, 4},
        {"mode", [](TComponent* o) -> TZebFunction* { return new TModeZebFunction(o); }, {2, 2, 5, 5, 7}, 2},
        {"mode all distinct", [](TComponent* o) -> TZebFunction* { return new TModeZebFunction(o); }, {3, 1, 2}, 1},
        {"low", [](TComponent* o) -> TZebFunction* { return new TLowZebFunction(o); }, {3, -1, 2}, -1},
        {"average", [](TComponent* o) -> TZebFunction* { return new TAverageZebFunction(o); }, {1, 2, 6}, 3},
    };
    for (const Case& c : cases) {
        TComponent scope(nullptr);
        auto* src = new TTestSeries(&scope);
        auto* out = new TTestSeries(&scope);
        for (const double v : c.values) src->AppendValue(v);
        out->AttachFunction(c.make(&scope));
        out->SetDataSource(src);
        // Stops here if there is no point, because the next line reads point 0.
        ASSERT_EQ(out->Count(), 1) << c.what;
        EXPECT_EQ(out->GetPointY(0), c.expected) << c.what;
    }
}

// A NaN sorts after every number and equals nothing, itself included: a run of its own that
// parts no run of numbers.
TEST_F(StandardFunctions, ModeAndMedianOverANaN)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Returns a plain number, so the temporary source can be freed at once and the same function
    // object used again.
    const auto over = [](TZebFunction* f, const Values& values) {
        TComponent scope(nullptr);
        auto* src = new TTestSeries(&scope);
        for (const double v : values) src->AppendValue(v);
        return f->ValueOverRange(src);
    };
    // A loop that waits for equal values would not end on a NaN, so the call runs under a time
    // budget first. If that fails, the test stops before making the same call without a limit.
    ASSERT_NO_FATAL_FAILURE(testsupport::EndsWithinBudget([&] {
        TModeZebFunction mode(nullptr);
        over(&mode, {1, nan, 3});
    }));
    TModeZebFunction mode(nullptr);
    EXPECT_EQ(over(&mode, {1, nan, 3}), 1);
    // Sorted this is 2, 5, 5, NaN, NaN. The two NaNs are not equal and form two runs of one, so
    // the pair of fives is the longest.
    EXPECT_EQ(over(&mode, {5, nan, 2, nan, 5}), 5);
    EXPECT_EQ(over(&mode, {nan, 4}), 4);
    // A comparison with EXPECT_EQ would fail even for the right result, because a NaN is not equal
    // to itself.
    EXPECT_TRUE(std::isnan(over(&mode, {nan})));
    TMedianZebFunction median(nullptr);
    EXPECT_EQ(over(&median, {3, nan, 1}), 3) << "1, 3, then the NaN";
    // Sorted 2, 4, 8, NaN: four values, so the result is (4 + 8) / 2.
    EXPECT_EQ(over(&median, {nan, 8, 2, 4}), 6);
}

TEST_F(StandardFunctions, MedianOfAnEmptyPeriodIsZero)
{
    fillY({4, 8});
    source->SetPointNull(0, true);
    source->SetPointNull(1, true);
    auto* f = run(new TMedianZebFunction(&owner));
    // With both points null and nulls left out, the period of two has no values at all, yet it
    // still gives one output point.
    f->SetIncludeNulls(false);
    f->SetPeriod(2);
    EXPECT_EQ(ys(), Values{0});
}

TEST_F(StandardFunctions, ParetoIsTheCumulativePercentOfAbsoluteValues)
{
    fillY({5, -3, 2});
    run(new TParetoZebFunction(&owner));
    // The sign is dropped, so the total is 5 + 3 + 2 = 10 and the running sums 5, 8, 10 become
    // percentages.
    ExpectNear(ys(), {50, 80, 100});
    EXPECT_EQ(xs(), (Values{0, 1, 2}));
}

TEST_F(StandardFunctions, SubsetCopiesTheXRange)
{
    for (int x = 1; x <= 5; ++x) source->InsertXY(x, x * 10);
    auto* f = run(new TSubsetZebFunction(&owner));
    EXPECT_FALSE(f->UsesPeriod);
    // Both limits belong to the range. Nothing refreshes the output afterwards, so the setters
    // themselves must recompute it.
    f->SetStartValue(2);
    f->SetEndValue(4);
    EXPECT_EQ(xs(), (Values{2, 3, 4}));
    EXPECT_EQ(ys(), (Values{20, 30, 40}));
}

TEST_F(StandardFunctions, CustomHandlerGetsThePreviousY)
{
    auto* f = new TCustomZebFunction(&owner);
    EXPECT_TRUE(f->NeedsNoSource);
    f->SetNumPoints(4);
    f->SetStartX(10);
    output->AttachFunction(f);
    EXPECT_EQ(output->Count(), 0) << "without a handler no points";
    std::vector<int> indexes;
    // The handler gets y by reference, holding the previous result, and may leave it alone. It
    // starts at 0, becomes 7 at x = 11 and stays 7 for the points after that.
    f->SetOnCalculate(TCalculateEvent([&](TCustomZebFunction* sender, double x, double& y) {
        indexes.push_back(sender->CurrentIndex());
        if (x == 11) y = 7;
    }));
    // The period is the step between the X values, so four points from 10 lie at 10, 11, 12, 13.
    f->SetPeriod(1);
    output->RefreshData();
    EXPECT_EQ(xs(), (Values{10, 11, 12, 13}));
    EXPECT_EQ(ys(), (Values{0, 7, 7, 7}));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3}));
    // The index has a meaning only during a calculation; outside it is -1.
    EXPECT_EQ(f->CurrentIndex(), -1);
}

TEST_F(StandardFunctions, WholeSourceHighWithAndWithoutNulls)
{
    fillY({1, 9, 4});
    source->SetPointNull(1, true);
    auto* f = run(new THighZebFunction(&owner));
    EXPECT_EQ(ys(), Values{9}) << "the value stored at a null point counts";
    // Changing the setting recomputes at once: without the null point the highest of 1 and 4 is
    // left.
    f->SetIncludeNulls(false);
    EXPECT_EQ(ys(), Values{4});
}

TEST_F(StandardFunctions, TwoSourcesByIndexAndByX)
{
    auto* other = new TTestSeries(&owner);
    // The first source holds 10, 11, 12 at X 0 to 2, the second holds 1 at X 1 to 3, so pairing by
    // index and pairing by X give different results.
    for (const double x : {0.0, 1.0, 2.0}) source->InsertXY(x, 10 + x);
    for (const double x : {1.0, 2.0, 3.0}) other->InsertXY(x, 1);
    struct Case {
        bool subtract;
        bool byX;
        Values x, y;
    };
    // By index the X values come from the first source and the values pair up as 10, 11, 12 with
    // 1. By X the sums at 1 and 2 are 11 + 1 and 12 + 1. At X = 3 only the second source has a
    // value, and subtract keeps it as 1 rather than -1.
    const Case cases[] = {
        {false, false, {0, 1, 2}, {11, 12, 13}},
        {true, false, {0, 1, 2}, {9, 10, 11}},
        // By X only 1 and 2 are in both; the others are null points holding one source's value.
        {false, true, {0, 1, 2, 3}, {10, 12, 13, 1}},
        {true, true, {0, 1, 2, 3}, {10, 10, 11, 1}},
    };
    for (const Case& c : cases) {
        TComponent scope(nullptr);
        auto* out = new TTestSeries(&scope);
        // The cast gives both branches one type, which the conditional operator needs.
        TZebFunction* f = c.subtract ? static_cast<TZebFunction*>(new TSubtractZebFunction(&scope))
                                     : new TAddZebFunction(&scope);
        f->SetCalcByValue(c.byX);
        out->AttachFunction(f);
        // The order matters for subtract: the first source is the one the other is taken from.
        out->DataSources().AddSource(source);
        out->DataSources().AddSource(other);
        out->RefreshData();
        EXPECT_EQ(valuesOf(out->XValues()), c.x) << c.subtract << c.byX;
        EXPECT_EQ(valuesOf(out->YValues()), c.y) << c.subtract << c.byX;
    }
}

TEST_F(StandardFunctions, EditorFormsAndStoredSettings)
{
    EXPECT_EQ(EditorFormClassNameOfFunction(TAverageZebFunction::StaticClass()), "TAverageFuncEditor");
    EXPECT_EQ(EditorFormClassNameOfFunction(TCustomZebFunction::StaticClass()), "TCustomFunctionEditor");
    EXPECT_EQ(EditorFormClassNameOfFunction(TSubsetZebFunction::StaticClass()), "TSubsetFuncEditor");
    EXPECT_EQ(EditorFormClassNameOfFunction(TMedianZebFunction::StaticClass()), "TZebFunctionEditor");
    // The default period of 1 gives one output point per source point, which the Pareto test above
    // relies on.
    EXPECT_EQ(TParetoZebFunction(nullptr).Period(), 1);
}
}  // namespace
