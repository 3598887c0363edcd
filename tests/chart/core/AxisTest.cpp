/*
 * Checks the axes themselves: their defaults, the rules of their setters, the conversion between
 * values and pixels, and their ties to series, sub-axes and the axis list. A conversion test
 * follows one order: pixel bounds, range, then ComputeRange, after which the working range and the
 * pixels can be read. The parameterised tests run the same checks over linear, fast, logarithmic
 * and depth axes in their orientations. The series tests bind two shared series to the chart and
 * watch how ranges and bindings follow them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AxisFixtures.h"
#include "chart/core/ChartAxes.h"

namespace {

class Axis : public ChartCoreSuite {
protected:
    TTestAxisPanel chart{nullptr};
};

TEST_F(Axis, StandardAxesInCreationOrder)
{
    // The rows below stand in the order of creation, so the positions 0 and 5 checked at the end
    // are the bottom and the depth top axis.
    const TChartAxes& axes = chart.Axes();
    ASSERT_EQ(axes.Count(), 6);
    struct Expect {
        TChartAxis* axis;
        bool horizontal, otherSide, depth, visible;
        double z;
    };
    for (const Expect& e : {Expect{chart.BottomAxis(), true, false, false, true, 0.01},
                            Expect{chart.TopAxis(), true, true, false, true, 100},
                            Expect{chart.LeftAxis(), false, false, false, true, 0.01},
                            Expect{chart.RightAxis(), false, true, false, true, 100},
                            Expect{chart.DepthAxis(), false, true, true, false, 0.01},
                            Expect{chart.DepthTopAxis(), false, false, true, false, 0.01}}) {
        // Names the axis by its index when a check in the loop fails.
        SCOPED_TRACE(e.axis->Index());
        EXPECT_TRUE(e.axis->IsStandard());
        EXPECT_EQ(e.axis->Horizontal(), e.horizontal);
        EXPECT_EQ(e.axis->OtherSide(), e.otherSide);
        EXPECT_EQ(e.axis->IsDepthAxis(), e.depth);
        EXPECT_EQ(e.axis->Visible(), e.visible);
        EXPECT_EQ(e.axis->ZPosition(), e.z);
        // The positions in the table are the defaults, 0.01 or 100 depending on the axis, so none
        // of them needs storing.
        EXPECT_FALSE(e.axis->IsZPositionStored());
    }
    EXPECT_EQ(axes.Items(0), chart.BottomAxis());
    EXPECT_EQ(axes.Items(5), chart.DepthTopAxis());
}

TEST_F(Axis, RefusedSettingsRaiseAndChangeNothing)
{
    TChartAxis& axis = *chart.LeftAxis();
    // Against this range 11 is above the maximum and -1 below the minimum, which makes the first
    // two cases fail.
    axis.ApplyRange(0, 10);
    struct Case {
        const char* text;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(TChartAxis&);
    };
    const Case cases[] = {
        {"Axis Minimum Value must be <= Maximum", [](TChartAxis& a) { a.SetMinimum(11); }},
        {"Axis Maximum Value must be >= Minimum", [](TChartAxis& a) { a.SetMaximum(-1); }},
        {"Axis increment must be >= 0", [](TChartAxis& a) { a.SetIncrement(-1); }},
        {"Axis Logarithmic Base should be <> 1 and > 0", [](TChartAxis& a) { a.SetLogarithmicBase(1); }},
        {"Axis Logarithmic Base should be <> 1 and > 0", [](TChartAxis& a) { a.SetLogarithmicBase(0); }},
        {"Axis Logarithmic Base should be <> 1 and > 0", [](TChartAxis& a) { a.SetLogarithmicBase(-2); }},
        {"Axis Logarithmic Base should be <> 1 and > 0",
         [](TChartAxis& a) { a.SetLogarithmicBase(std::numeric_limits<double>::quiet_NaN()); }},
        {"Logarithmic Axis Min and Max values should be >= 0",
         [](TChartAxis& a) {
             // The range is accepted and only the switch to logarithmic is refused, so the minimum
             // stays at -1 afterwards. That is why this case stands last: with a minimum of -1,
             // SetMaximum(-1) would no longer be out of order.
             a.ApplyRange(-1, 10);
             a.SetLogarithmic(true);
         }},
    };
    for (const Case& c : cases) {
        try {
            c.set(axis);
            // Without this a setter that accepts its value would pass unnoticed.
            ADD_FAILURE() << "no exception: " << c.text;
        } catch (const AxisException& e) {
            EXPECT_EQ(e.Message(), c.text);
        }
    }
    // The maximum is still that of the first range, and the increment and base still have their
    // defaults. The minimum is left out, since the last case moved it.
    EXPECT_EQ(axis.Maximum(), 10);
    EXPECT_EQ(axis.Increment(), 0);
    EXPECT_EQ(axis.LogarithmicBase(), 10);
    EXPECT_FALSE(axis.Logarithmic());
    // Zero is the lowest increment allowed, and 2 is a valid base that has to be stored.
    axis.SetIncrement(0);
    axis.SetLogarithmicBase(2);
    EXPECT_EQ(axis.LogarithmicBase(), 2);
    EXPECT_TRUE(axis.IsLogarithmicBaseStored());
}

TEST_F(Axis, OrderIsNotCheckedWhileLoading)
{
    TChartAxis& axis = *chart.BottomAxis();
    // While loading, properties arrive one by one, so a minimum of 20 may meet a maximum that has
    // not been read yet.
    chart.SetLoading();
    axis.SetMinimum(20);
    axis.SetMaximum(5);
    // Outside loading this call would also clear the flags of both ends.
    axis.SetAutomatic(false);
    EXPECT_TRUE(axis.AutomaticMinimum()) << "the stored flags are read on their own";
    static_cast<TComponent&>(chart).Loaded();
    // The end of loading neither swaps nor corrects the ends, it only brings the check back: 30 is
    // then refused against the maximum of 5.
    EXPECT_EQ(axis.Minimum(), 20);
    EXPECT_EQ(axis.Maximum(), 5);
    EXPECT_THROW(axis.SetMinimum(30), AxisException);
}

TEST_F(Axis, ApplyRangeFixesBothEnds)
{
    TChartAxis& axis = *chart.BottomAxis();
    // Added before the range is set, so that the checks at the end show the range being passed on
    // to it.
    TChartAxis* sub = axis.SubAxes()->AddAxis();
    EXPECT_TRUE(sub->Horizontal()) << "a sub-axis takes its parent's orientation";
    EXPECT_EQ(sub->ParentAxis(), &axis);
    EXPECT_EQ(chart.Axes().Count(), 6) << "sub-axes are not in the chart's list";
    // Ends given the wrong way round are swapped, not refused.
    axis.ApplyRange(10, 5);
    EXPECT_EQ(axis.Minimum(), 5);
    EXPECT_EQ(axis.Maximum(), 10);
    EXPECT_FALSE(axis.Automatic());
    EXPECT_FALSE(axis.AutomaticMinimum());
    EXPECT_FALSE(axis.AutomaticMaximum());
    EXPECT_EQ(sub->Minimum(), 5);
    EXPECT_EQ(sub->Maximum(), 10);
}

TEST_F(Axis, AutomaticFlagsFollowEachOther)
{
    TChartAxis& axis = *chart.LeftAxis();
    // Setting the common flag writes both ends. In the other direction it is true only while both
    // ends are automatic, so clearing one end clears it and leaves the other end as it was.
    axis.SetAutomatic(false);
    EXPECT_FALSE(axis.AutomaticMinimum());
    EXPECT_FALSE(axis.AutomaticMaximum());
    axis.SetAutomaticMinimum(true);
    EXPECT_FALSE(axis.Automatic()) << "the maximum is still fixed";
    axis.SetAutomaticMaximum(true);
    EXPECT_TRUE(axis.Automatic());
    axis.SetAutomaticMinimum(false);
    EXPECT_FALSE(axis.Automatic());
    EXPECT_TRUE(axis.AutomaticMaximum());
    axis.SetAutomatic(true);
    EXPECT_TRUE(axis.AutomaticMinimum());
}

TEST_F(Axis, ZPositionAndItsStoredRule)
{
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetZPosition(50);
    EXPECT_TRUE(bottom.IsZPositionStored());
    // Zero is turned into 0.01, which is the default of the bottom axis and so is not stored.
    bottom.SetZPosition(0);
    EXPECT_EQ(bottom.ZPosition(), 0.01);
    EXPECT_FALSE(bottom.IsZPositionStored());
    TChartAxis& top = *chart.TopAxis();
    // The default here is 100, so the same zero is a real change and must be stored.
    top.SetZPosition(0);
    EXPECT_TRUE(top.IsZPositionStored());
    // A depth axis does not store its position even when it differs from the default.
    chart.DepthAxis()->SetZPosition(50);
    EXPECT_FALSE(chart.DepthAxis()->IsZPositionStored());
}

// Axis pixels 100 .. 400 (the depth axis 0 .. 300); linear range 0 .. 30, logarithmic 1 .. 1000.
enum class Kind { Linear, Fast, Logarithmic, Depth };
// One axis set-up, with a value and the pixel it must give over the default range of its kind.
struct ConversionCase {
    Kind kind;
    bool horizontal, inverted;
    double value;
    int pixel;
};

class Conversion : public Axis, public ::testing::WithParamInterface<ConversionCase> {
protected:
    // Builds the axis a case describes, ready for conversions. Each call adds a new custom axis,
    // except for the depth kind, which reuses the chart's own and keeps its orientation.
    TChartAxis& Prepare(const ConversionCase& c, double low, double high)
    {
        TChartAxis* axis = c.kind == Kind::Depth ? chart.DepthAxis() : chart.CustomAxes()->AddAxis();
        // The switch belongs to the axis list and not to one axis, so it is written for each case
        // in both directions.
        chart.Axes().SetFastPixelCalc(c.kind == Kind::Fast);
        if (c.kind != Kind::Depth) axis->SetHorizontal(c.horizontal);
        axis->SetInverted(c.inverted);
        if (c.kind == Kind::Depth)
            axis->SetPixelBounds(0, 300);
        else
            axis->SetPixelBounds(100, 400);
        axis->ApplyRange(low, high);
        // Set after the range, because a logarithmic axis refuses a negative minimum.
        if (c.kind == Kind::Logarithmic) axis->SetLogarithmic(true);
        axis->ComputeRange();
        return *axis;
    }
};

TEST_P(Conversion, ValueToPixelAndBack)
{
    const ConversionCase& c = GetParam();
    const bool log = c.kind == Kind::Logarithmic;
    TChartAxis& axis = Prepare(c, log ? 1 : 0, log ? 1000 : 30);
    EXPECT_EQ(axis.ValueToPixel(c.value), c.pixel);
    EXPECT_EQ(c.horizontal ? axis.HorizontalValueToPixel(c.value) : axis.VerticalValueToPixel(c.value), c.pixel);
    // The tolerance covers the rounding to a whole pixel. A linear pixel is 30 / 300 = 0.1 wide; a
    // logarithmic one is a hundredth of a decade, a factor of about 1.023, so 3 percent of the
    // value is enough.
    EXPECT_NEAR(axis.PixelToValue(c.pixel), c.value, log ? c.value * 0.03 : 0.1);
    // The ends map back exactly.
    for (const int pixel : {axis.StartPixel(), axis.EndPixel()})
        EXPECT_NEAR(axis.ValueToPixel(axis.PixelToValue(pixel)), pixel, 0) << pixel;
}

// Far values, infinities and NaN all land within +-32767.
TEST_P(Conversion, EveryValueLandsWithinThePixelRange)
{
    const ConversionCase& c = GetParam();
    // A range of 1 .. 2 is valid for the logarithmic kind as well, and so narrow that 1e6 already
    // lies far outside it.
    TChartAxis& axis = Prepare(c, 1, 2);
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {1e300, -1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e-300, 1e6}) {
        const int p = axis.ValueToPixel(v);
        EXPECT_LE(std::abs(p), MaxPixelCoordinate) << v;
    }
    // Not a number goes to the lower limit whatever the orientation or inversion.
    EXPECT_EQ(axis.ValueToPixel(std::numeric_limits<double>::quiet_NaN()), -MaxPixelCoordinate);
}

TEST_P(Conversion, ZeroRangeMapsToTheCentre)
{
    const ConversionCase& c = GetParam();
    // With no width there is nothing to scale by, so any value, even one far from 7, gives the
    // centre.
    TChartAxis& axis = Prepare(c, 7, 7);
    EXPECT_TRUE(axis.ZeroRange());
    EXPECT_EQ(axis.ValueToPixel(7), axis.CentrePixel());
    EXPECT_EQ(axis.ValueToPixel(1e9), axis.CentrePixel());
}

// Values converted many at a time give each value's pixel as converted alone: halves of a pixel
// (rounded to even), values far past the ends, infinities and not a number, in runs of four and
// the rest. An axis that does not convert linearly, or with a replacement conversion installed,
// says so and writes nothing.
TEST_P(Conversion, ValuesConvertedTogetherAsEachAlone)
{
    const ConversionCase& c = GetParam();
    const bool log = c.kind == Kind::Logarithmic;
    TChartAxis& axis = Prepare(c, log ? 1 : 0, log ? 1000 : 30);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values;
    // The values run from -2.25 to 32.95 and so pass both ends of the range 0 .. 30.
    for (int k = -45; k < 660; ++k) values.push_back(k * 0.05);  // ten pixels a unit: every other a half
    // Inserted a third of the way in, so the special values fall among ordinary ones inside the
    // runs of four. The value 3.2766e3 lies 32766 pixels from zero: added to a start of 100 it
    // passes the limit of 32767, subtracted from 400 it stays within.
    for (const double v : {1e300, -1e300, inf, -inf, nan, 1e-300, 1e6, -3.5e4, 3.2766e3})
        values.insert(values.begin() + std::ptrdiff_t(values.size() / 3), v);
    const auto one = [&](double v) { return c.horizontal ? axis.HorizontalValueToPixel(v) : axis.VerticalValueToPixel(v); };
    const bool linear = c.kind == Kind::Linear || c.kind == Kind::Fast;
    // The full list has 714 values, which is 178 runs of four and a rest of two. A count of 3 has
    // no full run at all.
    for (const int count : {int(values.size()), 3}) {
        // The filler value shows what was written: entries past count must keep it, and so must
        // the whole buffer when the axis does not convert linearly.
        std::vector<int> pixels(values.size(), 12345);
        ASSERT_EQ(axis.LinearPixels(values.data(), count, c.horizontal, pixels.data()), linear);
        for (int i = 0; i < int(values.size()); ++i)
            EXPECT_EQ(pixels[std::size_t(i)], linear && i < count ? one(values[std::size_t(i)]) : 12345) << values[std::size_t(i)];
    }
    if (!linear) return;
    (c.horizontal ? axis.HorizValueToPixelHook : axis.VertValueToPixelHook) = [](const TChartAxis&, double) { return 0; };
    // The hook alone must make the call refuse, even for a single value on a linear axis, and
    // leave the target untouched.
    int pixel = 12345;
    EXPECT_FALSE(axis.LinearPixels(values.data(), 1, c.horizontal, &pixel));
    EXPECT_EQ(pixel, 12345);
    (c.horizontal ? axis.HorizValueToPixelHook : axis.VertValueToPixelHook) = nullptr;
    // Prepare returns a new axis here, with a zero range. Infinities land on the centre like other
    // values, while not a number keeps its own pixel.
    TChartAxis& flat = Prepare(c, 7, 7);
    std::vector<int> centre(values.size());
    ASSERT_TRUE(flat.LinearPixels(values.data(), int(values.size()), c.horizontal, centre.data()));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(centre[i], std::isnan(values[i]) ? -MaxPixelCoordinate : flat.CentrePixel()) << values[i];
}

// The linear value 5 is a sixth of 0 .. 30, so 50 of the 300 pixels: 100 + 50 = 150 when counted
// from the left and 400 - 50 = 350 from the bottom. Inverting swaps the two. On the logarithmic
// axis 10 is one of three decades, hence 100 pixels. The depth axis starts at 0 and gives 50 or
// 250.
INSTANTIATE_TEST_SUITE_P(
    Axis, Conversion,
    ::testing::Values(
        ConversionCase{Kind::Linear, true, false, 5, 150}, ConversionCase{Kind::Linear, true, true, 5, 350},
        ConversionCase{Kind::Linear, false, false, 5, 350}, ConversionCase{Kind::Linear, false, true, 5, 150},
        ConversionCase{Kind::Fast, true, false, 5, 150}, ConversionCase{Kind::Fast, true, true, 5, 350},
        ConversionCase{Kind::Fast, false, false, 5, 350}, ConversionCase{Kind::Fast, false, true, 5, 150},
        ConversionCase{Kind::Logarithmic, true, false, 10, 200}, ConversionCase{Kind::Logarithmic, true, true, 10, 300},
        ConversionCase{Kind::Logarithmic, false, false, 10, 300},
        ConversionCase{Kind::Logarithmic, false, true, 10, 200}, ConversionCase{Kind::Depth, false, false, 5, 50},
        ConversionCase{Kind::Depth, false, true, 5, 250}));

TEST_F(Axis, NonFiniteRangeCountsAsZero)
{
    TChartAxis& axis = *chart.LeftAxis();
    axis.SetPixelBounds(0, 100);
    // An infinite width cannot be scaled, so the axis behaves as with a zero range: values go to
    // the centre, 50 here, and a span has no length.
    axis.ApplyRange(0, std::numeric_limits<double>::infinity());
    axis.ComputeRange();
    EXPECT_TRUE(axis.ZeroRange());
    EXPECT_EQ(axis.ValueToPixel(5), 50);
    EXPECT_EQ(axis.PixelSpan(5), 0);
}

TEST_F(Axis, LogarithmicFromZero)
{
    TChartAxis& axis = *chart.LeftAxis();
    axis.SetPixelBounds(0, 300);
    axis.ApplyRange(0, 100);
    axis.SetLogarithmic(true);
    axis.ComputeRange();
    // Zero and negative values have no logarithm and are placed at the low end, which is the
    // bottom pixel of a vertical axis and the top one once it is inverted.
    EXPECT_EQ(axis.ValueToPixel(0), 300);
    EXPECT_EQ(axis.ValueToPixel(-5), 300);
    axis.SetInverted(true);
    EXPECT_EQ(axis.ValueToPixel(0), 0);
}

TEST_F(Axis, PixelBoundsFromTheChartRectangle)
{
    chart.SetChartRect(TRect{10, 20, 410, 220});
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetStartPosition(25);
    bottom.SetEndPosition(75);
    EXPECT_TRUE(bottom.IsStartPositionStored());
    EXPECT_TRUE(bottom.IsEndPositionStored());
    // The panel computes its chart width when it lays out; here the axis is told directly.
    bottom.SetPixelBounds(110, 310);
    EXPECT_EQ(bottom.AxisSize(), 200);
    EXPECT_EQ(bottom.CentrePixel(), 210);
}

TEST_F(Axis, MarginsWidenTheRange)
{
    TChartAxis& axis = *chart.BottomAxis();
    axis.SetPixelBounds(0, 100);
    axis.ApplyRange(0, 100);
    axis.ComputeRange();
    // The 100 units now have to fit in the 80 pixels between the margins, which is 1.25 units a
    // pixel, and 10 pixels of margin make 12.5 units.
    axis.AdjustRangeForMargins(10, 10);
    // Pixels 0 .. 100 now show what 10 .. 90 showed: the range grows by 12.5 at each end.
    EXPECT_DOUBLE_EQ(axis.WorkingMinimum(), -12.5);
    EXPECT_DOUBLE_EQ(axis.WorkingMaximum(), 112.5);
    EXPECT_EQ(axis.ValueToPixel(0), 10);
    EXPECT_EQ(axis.ValueToPixel(100), 90);
}

class AxisSeries : public Axis {
protected:
    // Members of the derived fixture are destroyed before the chart in its base, so the series go
    // first.
    TTestSeries a{nullptr}, b{nullptr};
};

TEST_F(AxisSeries, AutomaticRangeFromTheBoundSeries)
{
    TChartAxis& bottom = *chart.BottomAxis();
    TChartAxis& left = *chart.LeftAxis();
    // With no series bound the automatic range is 0 .. 0.
    bottom.ComputeRange();
    EXPECT_EQ(bottom.WorkingMinimum(), 0);
    EXPECT_EQ(bottom.WorkingMaximum(), 0);

    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    // AddY places the points at X = 0, 1 and 2, so together with the point of b at -5 the bottom
    // axis spans -5 .. 2.
    for (const double y : {3, -2, 8}) a.AddY(y);
    b.AddXY(-5, 100);
    // Takes the 100 of b away from the left axis, which then sees only the values of a, until b is
    // bound to both vertical axes.
    b.SetVertAxis(aRightAxis);
    bottom.ComputeRange();
    left.ComputeRange();
    EXPECT_EQ(bottom.WorkingMinimum(), -5);
    EXPECT_EQ(bottom.WorkingMaximum(), 2);
    EXPECT_EQ(left.WorkingMinimum(), -2);
    EXPECT_EQ(left.WorkingMaximum(), 8);
    b.SetVertAxis(aBothVertAxis);
    left.ComputeRange();
    EXPECT_EQ(left.WorkingMaximum(), 100);

    a.SetActive(false);
    b.SetActive(false);
    left.ComputeRange();
    EXPECT_EQ(left.WorkingMaximum(), 100) << "hidden series keep the range while no active one is bound";

    // A fixed end stays; the other follows the series.
    a.SetActive(true);
    left.SetAutomaticMaximum(false);
    left.SetMaximum(50);
    left.ComputeRange();
    EXPECT_EQ(left.WorkingMinimum(), -2);
    EXPECT_EQ(left.WorkingMaximum(), 50);
}

TEST_F(AxisSeries, BindingToAxes)
{
    a.SetParentChart(&chart);
    EXPECT_EQ(a.GetHorizAxis(), chart.BottomAxis());
    EXPECT_EQ(a.GetVertAxis(), chart.LeftAxis());
    EXPECT_EQ(a.GetValueAxis(), chart.LeftAxis());
    EXPECT_EQ(a.GetAxisValueList(chart.BottomAxis()), a.XValues());
    EXPECT_EQ(a.GetAxisValueList(chart.LeftAxis()), a.YValues());
    // A series has no list for an axis it is not bound to.
    EXPECT_EQ(a.GetAxisValueList(chart.TopAxis()), nullptr);
    EXPECT_TRUE(a.IsBoundToAxis(chart.DepthAxis()));
    a.SetHorizAxis(aTopAxis);
    EXPECT_TRUE(a.IsBoundToAxis(chart.TopAxis()));
    EXPECT_FALSE(a.IsBoundToAxis(chart.BottomAxis()));
    // Binding to both sides keeps the bottom axis and the top axis at the same time.
    a.SetHorizAxis(aBothHorizAxis);
    EXPECT_TRUE(a.IsBoundToAxis(chart.BottomAxis()));
    EXPECT_TRUE(a.IsBoundToAxis(chart.TopAxis()));
}

TEST_F(AxisSeries, RemovingACustomAxisSendsItsSeriesBack)
{
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    // Custom axes also join the chart's own list, which grows from 6 to 8 and shrinks back when
    // they are deleted.
    TChartAxis* horizontal = chart.CustomAxes()->AddAxis();
    horizontal->SetHorizontal(true);
    TChartAxis* vertical = chart.CustomAxes()->AddAxis();
    EXPECT_EQ(chart.Axes().Count(), 8);
    a.SetCustomHorizAxis(horizontal);
    b.SetCustomVertAxis(vertical);
    EXPECT_EQ(a.HorizAxis(), aCustomHorizAxis);
    EXPECT_EQ(a.GetHorizAxis(), horizontal);
    EXPECT_TRUE(b.IsBoundToAxis(vertical));
    a.SetVertAxis(aRightAxis);  // the other choice keeps its custom axis
    EXPECT_EQ(a.GetHorizAxis(), horizontal);

    chart.CustomAxes()->Delete(0);
    // Index 0 again, because the second axis moved up when the first was deleted.
    chart.CustomAxes()->Delete(0);
    EXPECT_EQ(chart.CustomAxes()->Count(), 0);
    EXPECT_EQ(chart.Axes().Count(), 6);
    // Deleting the axis must clear the pointer in the series and reset its choice to the standard
    // side; otherwise the series would still refer to an axis that no longer exists.
    EXPECT_EQ(a.HorizAxis(), aBottomAxis);
    EXPECT_EQ(a.GetHorizAxis(), chart.BottomAxis());
    EXPECT_EQ(a.CustomHorizAxis(), nullptr);
    EXPECT_EQ(b.VertAxis(), aLeftAxis);
    EXPECT_EQ(b.GetVertAxis(), chart.LeftAxis());
}

// Setting a range tells every series, then repaints.
TEST_F(AxisSeries, RangeChangesReachTheSeries)
{
    struct Listening : TTestSeries {
        using TTestSeries::TTestSeries;
        // Records each notice, so a call that changes nothing must leave no entry.
        std::vector<TChartAxis*> changed;
        void AxisRangeChanged(TChartAxis* axis) override { changed.push_back(axis); }
    } listening(nullptr);
    listening.SetParentChart(&chart);
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetMaximum(10);
    // The same maximum again is no change and sends nothing, which is why two notices are expected
    // from three calls.
    bottom.SetMaximum(10);
    bottom.SetMinimum(2);
    EXPECT_EQ(listening.changed, (std::vector<TChartAxis*>{&bottom, &bottom}));
}

TEST_F(AxisSeries, GuardedShiftMovesOnlyWhileDataLiesBeyond)
{
    a.SetParentChart(&chart);
    // The points lie at X = 0 .. 20, which are the limits the guarded shift looks at.
    for (int i = 0; i <= 20; ++i) a.AddY(i);
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.ApplyRange(0, 10);
    struct Step {
        bool guarded;
        double delta, minimum, maximum;
    };
    // The steps build on each other. The first moves 0 .. 10 to 5 .. 15, as 20 - 5 = 15 is above
    // the old maximum of 10. A shift by 4 is then allowed, as 16 is above 15, and one by -2 from 9
    // .. 19, as 0 + 2 is below 9. A refused step leaves both ends alone, and the unguarded one
    // goes past the data to 22.
    for (const Step s : {Step{true, 5, 5, 15}, Step{true, 5, 5, 15} /* 20 - 5 is not above 15 */, Step{true, 4, 9, 19},
                         Step{true, 0, 9, 19}, Step{true, -2, 7, 17}, Step{true, -8, 7, 17} /* 0 + 8 is not below 7 */,
                         Step{false, 5, 12, 22}}) {
        bottom.ShiftRange(s.guarded, s.delta);
        EXPECT_EQ(bottom.Minimum(), s.minimum) << s.delta;
        EXPECT_EQ(bottom.Maximum(), s.maximum) << s.delta;
    }
}

TEST_F(Axis, ListCallsReachEveryAxisAndTheChart)
{
    TChartAxes& axes = chart.Axes();
    // Fixes the ends of each axis first, so that the return to automatic has something to change.
    for (int i = 0; i < axes.Count(); ++i) axes.Items(i)->ApplyRange(1, 2);
    axes.SetAutomatic(false);
    for (int i = 0; i < axes.Count(); ++i) EXPECT_FALSE(axes.Items(i)->Automatic()) << i;
    axes.MakeAllAutomatic();
    for (int i = 0; i < axes.Count(); ++i) {
        EXPECT_TRUE(axes.Items(i)->Automatic()) << i;
        EXPECT_TRUE(axes.Items(i)->AutomaticMinimum()) << i;
    }
    // Off and then on, so that a value left over from before cannot satisfy both turns. The list
    // and the chart must report the same state.
    for (bool on : {false, true}) {
        axes.SetVisible(on);
        EXPECT_EQ(chart.AxisVisible(), on);
        EXPECT_EQ(axes.GetVisible(), on);
        axes.SetBehind(on);
        EXPECT_EQ(chart.AxisBehind(), on);
        EXPECT_EQ(axes.GetBehind(), on);
    }
}

TEST_F(Axis, SubAxesTakeTheirMastersRange)
{
    TChartAxis& bottom = *chart.BottomAxis();
    TChartAxis* a = bottom.SubAxes()->AddAxis();
    TChartAxis* b = bottom.SubAxes()->AddAxis();
    // Gives this sub-axis a range of its own, which the master's range has to replace.
    b->ApplyRange(-5, 5);
    bottom.ApplyRange(10, 20);
    bottom.SubAxes()->ApplyRangeToSubAxes(&bottom);
    for (TChartAxis* sub : {a, b}) {
        EXPECT_EQ(sub->Minimum(), 10);
        EXPECT_EQ(sub->Maximum(), 20);
    }
    // Another axis is nobody's master here.
    chart.LeftAxis()->ApplyRange(0, 1);
    // The sub-axes belong to the bottom axis, so a call with a different master must leave their
    // range at 10 .. 20.
    bottom.SubAxes()->ApplyRangeToSubAxes(chart.LeftAxis());
    EXPECT_EQ(a->Maximum(), 20);
}

TEST(ChartAxesList, ClearFreesEveryAxisOnce)
{
    TChartAxes axes;
    // Axes without a chart do not leave the list on their own.
    axes.Add(new TChartAxis(static_cast<TCustomAxisPanel*>(nullptr)));
    axes.Add(new TChartAxis(static_cast<TCustomAxisPanel*>(nullptr)));
    // The axes were made with new and are not deleted here, so emptying the list and freeing them
    // is left to Clear.
    axes.Clear();
    EXPECT_EQ(axes.Count(), 0);
}

}  // namespace

namespace {

TEST_F(Axis, AssignCopiesTheSettings)
{
    TChartAxis& source = *chart.LeftAxis();
    // Each setting is given a value that differs from the target's own, so that the copy can be
    // seen. The negative minimum is allowed because the axis stays linear even with a logarithmic
    // base of 2.
    source.ApplyRange(-3, 7);
    source.SetInverted(true);
    source.SetLogarithmicBase(2);
    source.SetAxisValuesFormat("0.0");
    source.SetLabelsSeparation(30);
    source.SetStartPosition(10);
    TChartAxis& target = *chart.RightAxis();
    target.Assign(&source);
    EXPECT_EQ(target.Minimum(), -3);
    EXPECT_EQ(target.Maximum(), 7);
    // The target was automatic until now. ApplyRange fixed the ends of the source, and that state
    // must come along with the numbers.
    EXPECT_FALSE(target.Automatic());
    EXPECT_TRUE(target.Inverted());
    EXPECT_EQ(target.LogarithmicBase(), 2);
    EXPECT_EQ(target.AxisValuesFormat(), "0.0");
    EXPECT_EQ(target.LabelsSeparation(), 30);
    EXPECT_EQ(target.StartPosition(), 10);
}

}  // namespace
