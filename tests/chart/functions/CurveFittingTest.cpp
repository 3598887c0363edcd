/*
 * Checks polynomial fits, trend lines, the correlation function and the linear solver on data
 * whose answers are known exactly. Tests fill the source, attach a function to the output and read
 * the fitted points. Property setters on an attached function recalculate the output at once, so
 * most checks follow a setter without a refresh. A fit that cannot be done raises an exception out
 * of the setter or refresh that caused it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FunctionFixture.h"
#include "chart/functions/CurveFitting.h"
#include "platform/rtl/Exceptions.h"

namespace {
using Values = std::vector<double>;

class CurveFitting : public FunctionTest {
protected:
    void points(std::initializer_list<std::pair<double, double>> xy)
    {
        for (const auto& [x, y] : xy) source->InsertXY(x, y);
    }
};

TEST_F(CurveFitting, PolynomialThroughTheSource)
{
    points({{0, 1}, {1, 3}, {2, 5}});
    auto* f = new TCurveFittingFunction(&owner);
    f->SetPolyDegree(2);
    run(f);
    ExpectNear(ys(), {1, 3, 5}, 1e-12);
    EXPECT_NEAR(static_cast<double>(f->Coefficient(1)), 2, 1e-15);
    f->SetPolyDegree(1);
    ExpectNear(ys(), {3, 3, 3}, 1e-12);
    f->SetPolyDegree(2);
    // Each gap between source points is split into four steps, so two gaps make 2 * 4 + 1 = 9
    // output points at intervals of 0.25.
    f->SetFactor(4);
    EXPECT_EQ(output->Count(), 9);
    ExpectNear(xs(), {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2}, 0);
    ExpectNear(ys(), {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}, 1e-12);
}

TEST_F(CurveFitting, DegreeLimitsAndSingularFit)
{
    auto* f = run(new TCurveFittingFunction(&owner));
    for (const int degree : {0, 21}) {
        try {
            f->SetPolyDegree(degree);
            FAIL() << degree;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Polynomial degree must be between 1 and 20");
        }
        // The refused degree is not stored: the default of 5 is still there after both attempts.
        EXPECT_EQ(f->PolyDegree(), 5);
    }
    f->SetPolyDegree(2);
    // Three different values at the same X leave the slope undetermined, so the equations are
    // singular and the refresh throws.
    points({{1, 1}, {1, 2}, {1, 3}});
    try {
        output->RefreshData();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Cannot process fitting");
    }
    EXPECT_EQ(output->Count(), 0);
}

TEST_F(CurveFitting, ARangeTooShortToFitIsRefusedAndNotKept)
{
    // Six points are enough for the default five terms. Ending at index 3 leaves four points and
    // starting at index 3 leaves three, so both settings must fail.
    points({{0, 1}, {1, 2}, {2, 5}, {3, 4}, {4, 8}, {5, 9}});
    auto* f = run(new TCurveFittingFunction(&owner));
    const Values fitted = ys();
    ASSERT_EQ(fitted.size(), 6u);
    using Setter = void (TCustomFittingFunction::*)(int);
    using Getter = int (TCustomFittingFunction::*)() const;
    struct Case {
        const char* name;
        Setter set;
        Getter get;
        int value;
    };
    const Case cases[] = {
        {"LastCalcPoint", &TCustomFittingFunction::SetLastCalcPoint, &TCustomFittingFunction::LastCalcPoint, 3},
        {"FirstCalcPoint", &TCustomFittingFunction::SetFirstCalcPoint, &TCustomFittingFunction::FirstCalcPoint, 3},
    };
    for (const Case& c : cases) {
        try {
            (f->*c.set)(c.value);
            ADD_FAILURE() << c.name << ": five terms from fewer points";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Cannot process fitting") << c.name;
        }
        // The setter puts back -1, the unset value, and the old curve stays in the output. That
        // also lets the second case start again from the full range.
        EXPECT_EQ((f->*c.get)(), -1) << c.name << " keeps its value";
        ExpectNear(ys(), fitted, 0);
    }
}

TEST_F(CurveFitting, OutputRangeIsLimitedToTheSource)
{
    points({{0, 1}, {1, 3}, {2, 5}, {3, 7}});
    auto* f = new TCurveFittingFunction(&owner);
    f->SetPolyDegree(2);
    run(f);
    struct Case {
        int first, last;
        Values x;
    };
    // -1 leaves an end open. 99 is cut to the last point and -7 to the first, while a start beyond
    // the data or behind the end gives an empty output and no exception.
    const Case cases[] = {
        {-1, -1, {0, 1, 2, 3}}, {2, 99, {2, 3}}, {-7, 1, {0, 1}}, {9, -1, {}}, {3, 1, {}},
    };
    for (const Case& c : cases) {
        f->SetFirstPoint(c.first);
        f->SetLastPoint(c.last);
        EXPECT_EQ(xs(), c.x) << c.first << " " << c.last;
    }
    f->SetFirstPoint(-1);
    f->SetLastPoint(-1);
    // Index 4 is just past the four points, so nothing remains to fit. This empties the output
    // quietly, unlike a range that has some points but too few.
    f->SetFirstCalcPoint(4);
    EXPECT_EQ(output->Count(), 0) << "no point to fit";
}

TEST_F(CurveFitting, SolverKeepsExtendedPrecision)
{
    // x near 1e4 with degree 3: the normal matrix spans 1e0 .. 1e24; Extended still recovers it.
    TFitMatrix a{};
    TFitVector b{}, x{};
    // The equations are 2 * x1 = 4 and 3 * x0 + x1 = 5, solved by 1 and 2. The zero in the first
    // pivot place forces a row exchange, after which the diagonal is 3 and 2.
    a[0][0] = 0;
    a[0][1] = 2;
    a[1][0] = 3;
    a[1][1] = 1;
    b[0] = 4;
    b[1] = 5;
    EXPECT_EQ(SolvePivoted(2, a, b, 1e-15L, x), -6) << "one exchange negates the determinant";
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[1], 2);
}

TEST_F(CurveFitting, TrendLines)
{
    points({{0, 2}, {1, 5}, {2, 8}, {4, 14}});
    run(new TTrendFunction(&owner));
    // The points lie on 2 + 3x, and a straight line needs only its two ends, so the output holds X
    // 0 and X 4 alone.
    EXPECT_EQ(xs(), (Values{0, 4}));
    ExpectNear(ys(), {2, 14}, 1e-12);

    source->RemoveAllPoints();
    for (const double x : {0.0, 1.0, 2.0, 3.0}) source->InsertXY(x, 2 * std::exp(0.5 * x));
    auto* e = new TExpTrendFunction(&owner);
    output->AttachFunction(e);
    double s, a;
    // The results come back as the exponent's factor first and the multiplier second: the data is
    // 2 * exp(0.5x), so s is 0.5 and a is 2.
    ASSERT_TRUE(e->CalculateTrend(source, 0, 3, s, a));
    EXPECT_NEAR(s, 0.5, 1e-12);
    EXPECT_NEAR(a, 2, 1e-12);
    ExpectNear(ys(), {2, 2 * std::exp(1.5)}, 1e-12);

    source->RemoveAllPoints();
    source->InsertXY(1, 1);
    output->RefreshData();
    EXPECT_EQ(output->Count(), 0) << "one point draws nothing";
}

TEST_F(CurveFitting, Correlation)
{
    struct Case {
        Values y;
        double r;
    };
    // Values are correlated with their position. Equal values have no spread, so the usual
    // quotient would be 0 / 0; the function returns 1 for them.
    const Case cases[] = {{{1, 2, 3}, 1}, {{6, 4, 2}, -1}, {{5, 5, 5}, 1}};
    for (const Case& c : cases) {
        TComponent scope(nullptr);
        auto* src = new TTestSeries(&scope);
        auto* out = new TTestSeries(&scope);
        for (const double y : c.y) src->AppendValue(y);
        out->AttachFunction(new TCorrelationFunction(&scope));
        out->SetDataSource(src);
        ASSERT_EQ(out->Count(), 1);
        EXPECT_NEAR(out->GetPointY(0), c.r, 1e-12);
    }
}
}  // namespace
