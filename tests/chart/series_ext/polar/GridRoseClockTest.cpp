// The polar grid, the roses and the clock: cell geometry and colours, stacking, compass labels,
// the clock's hands, labels, axes and timer with a fixed time.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "chart/core/ChartAxis.h"
#include "chart/core/ZebSelected.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Checks the polar grid, the roses and the clock through their getters and through what they draw:
// a series joins a flat chart, Frame paints it, and the recorded Polygon calls are counted or
// compared as text. Angles grow counterclockwise, so hours and clockwise labels count down as the
// angle rises. Tests that depend on the current time give the clock a source whose time the test
// sets. The suite starts the polar units, and the one file test starts the chart file unit for
// itself.
class GridRoseClockTest : public PolarSuite {};

// ---- polar grid ----

TEST_F(GridRoseClockTest, DefaultGridPutsSectorZeroOnTheTop)
{
    TPolarChart c;
    auto& s = c.Add<TPolarGridSeries>();
    EXPECT_EQ(s.NumSectors(), 10);
    EXPECT_EQ(s.NumTracks(), 10);
    EXPECT_EQ(s.RotationAngle(), 90);
    // Ten sectors span 36 degrees each. Centred, sector 0 starts half a sector back, at -18;
    // uncentred, sector 1 starts at 36, and clockwise that becomes 360 - 36 = 324.
    EXPECT_EQ(s.SectorAngle(0), -18);
    EXPECT_EQ(s.SectorAngle(1), 18);
    s.SetCentered(false);
    EXPECT_EQ(s.SectorAngle(1), 36);
    s.SetClockWiseLabels(true);
    EXPECT_EQ(s.SectorAngle(1), 324);
    struct Case {
        int index;
        const char* text;
    };
    // Clockwise labels count down from the sector count: index 3 reads 10 - 3 = 7, but index 0
    // stays "0" and does not become "10".
    for (const Case& k : {Case{0, "0"}, Case{3, "7"}}) EXPECT_EQ(s.GetAngleLabel(k.index, 0), k.text);
    s.SetClockWiseLabels(false);
    EXPECT_EQ(s.GetAngleLabel(3, 0), "3");
}

TEST_F(GridRoseClockTest, SectorCountStaysPositiveAlsoFromAFile)
{
    TPolarChart c;
    auto& s = c.Add<TPolarGridSeries>();
    // Zero and negative counts both end up as one sector, which then spans the whole 360 degrees
    // that AngleIncrement reports below.
    for (const int n : {0, -3}) {
        s.SetNumSectors(n);
        EXPECT_EQ(s.NumSectors(), 1) << n;
    }
    s.AddCell(0, 0, 1);
    c.Frame();
    EXPECT_EQ(s.AngleIncrement(), 360);
    // The same limit has to hold when the count comes from a stored component. The binary stream
    // is rewound before reading because the conversion leaves it at its end.
    TOwnedPtr<TPolarGridSeries> read(new TPolarGridSeries(nullptr));
    TStringStream text("object PolarGrid1: TPolarGridSeries\n  NumSectors = 0\nend\n");
    TMemoryStream binary;
    ObjectTextToBinary(text, binary);
    binary.SetPosition(0);
    ReadComponentFromStream(binary, read.get());
    EXPECT_EQ(read->NumSectors(), 1);
}

TEST_F(GridRoseClockTest, NullCellsLeaveAHoleUnlessIgnored)
{
    for (const TTreatNullsStyle nulls : {tnDontPaint, tnIgnore}) {
        TPolarChart c;
        auto& s = c.Add<TPolarGridSeries>();
        s.SetNumSectors(4);
        s.SetNumTracks(2);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 2; ++j) s.AddCell(i, j, i + j);
        s.SetTreatNulls(nulls);
        // Cells were added sector by sector with two tracks each, so index 5 is sector 2, track 1.
        // Of the 4 * 2 = 8 cells, seven polygons remain when that one is not painted.
        s.SetPointNull(5, true);
        c.Frame();
        EXPECT_EQ(c.Calls("Polygon(").size(), nulls == tnIgnore ? 8u : 7u);
        // An ignored null cell takes its palette colour, not the null colour.
        for (const std::string& line : c.Calls("Polygon("))
            EXPECT_EQ(line.find("brush=1FFFFFFF"), std::string::npos) << line;
    }
}

TEST_F(GridRoseClockTest, HoveredCellIsDrawnAgainAfterAllCells)
{
    TPolarChart c;
    auto& s = c.Add<TPolarGridSeries>();
    s.FillWithSamples(3);
    // The hover state is set by hand, without a mouse. The frame then holds nine cells and a tenth
    // polygon that repeats cell 2 in the hover colour.
    s.Selected()->SetHoverIndex(2);
    s.SetHoverPart(1);
    s.Selected()->Hover()->Brush()->SetColor(static_cast<TColor>(0x00FF00));
    c.Frame();
    const std::vector<std::string> cells = c.Calls("Polygon(");
    ASSERT_EQ(cells.size(), 10u);
    // Only the text before the brush is compared: the points must match, while the colour is meant
    // to differ.
    EXPECT_EQ(cells.back().substr(0, cells.back().find(" brush")), cells[2].substr(0, cells[2].find(" brush")));
    EXPECT_NE(cells.back().find("brush=00FF00"), std::string::npos) << cells.back();
}

// ---- roses ----

TEST_F(GridRoseClockTest, RoseWithOnePointDrawsNoPetal)
{
    TPolarChart c;
    auto& s = c.Add<TRoseSeries>();
    s.AddPolar(0, 5);
    c.Frame();
    EXPECT_TRUE(c.Calls("Polygon(").empty());
    s.AddPolar(90, 5);
    c.Frame();
    EXPECT_EQ(c.Calls("Polygon(").size(), 2u);
}

TEST_F(GridRoseClockTest, StackedRosesSitOnEachOther)
{
    TPolarChart c;
    auto& a = c.Add<TRoseSeries>();
    auto& b = c.Add<TRoseSeries>();
    a.AddPolar(0, 3), a.AddPolar(180, 1);
    b.AddPolar(0, 2), b.AddPolar(180, 1);
    // Set on the second rose, the stacking mode reaches the first one too, as the next line
    // checks.
    b.SetMultiRose(TMultiRose::mrStacked);
    EXPECT_EQ(a.MultiRose(), TMultiRose::mrStacked);
    // The flag says whether the rose's own value counts: below b lies a's 3, and with b's own 2
    // the sum is 5. Nothing lies below a, so its total is its own 3.
    EXPECT_EQ(b.StackedValue(0, 0, false), 3);
    EXPECT_EQ(b.StackedValue(0, 0, true), 5);
    EXPECT_EQ(a.StackedValue(0, 0, true), 3);
    // Both roses report the highest stack, max(3 + 2, 1 + 1) = 5, so either one alone makes the
    // radius axis long enough.
    EXPECT_EQ(a.HighestY(), 5);
    EXPECT_EQ(b.HighestY(), 5);
    c.Frame();
    // The first rose's petals start at the centre, the second's on the first.
    a.ComputePetal(0);
    EXPECT_EQ(a.Petal[0], (TPoint{a.CenterX, a.CenterY}));
    b.ComputePetal(0);
    EXPECT_EQ(b.Petal[0], (TPoint{a.Petal[1]}));
}

TEST_F(GridRoseClockTest, CompassLabels)
{
    struct Case {
        double angle;
        const char* text;
    };
    // Names follow counterclockwise angles, so 90 is west and 270 east. 360 wraps to north, 44.6
    // is close enough to 45 to read NW, and 20 is near no named direction and gets an empty label.
    for (const Case& k : {Case{0, "N"}, Case{45, "NW"}, Case{90, "W"}, Case{135, "SW"}, Case{180, "S"},
                          Case{225, "SE"}, Case{270, "E"}, Case{315, "NE"}, Case{360, "N"}, Case{15, "NNNW"},
                          Case{22.5, "NNW"}, Case{337.5, "NNE"}, Case{20, ""}, Case{44.6, "NW"}})
        EXPECT_EQ(CompassLabel(k.angle), k.text) << k.angle;
    TPolarChart c;
    auto& s = c.Add<TWindRoseSeries>();
    s.SetMirrorLabels(true);
    std::vector<String> mirrored;
    for (int a = 0; a < 360; a += 45) mirrored.push_back(s.GetAngleLabel(0, a));
    EXPECT_EQ(mirrored, (std::vector<String>{"N", "NE", "E", "SE", "S", "SW", "W", "NW"}));
    // Mirrored labels leave the data alone, so the point stays at 30. Gallery style 7 mirrors the
    // angles themselves and moves it to 360 - 30 = 330.
    s.InsertXY(30, 1);
    EXPECT_EQ(s.GetPointX(0), 30);
    s.ApplyGalleryStyle(7);
    EXPECT_TRUE(s.MirrorAngles());
    EXPECT_EQ(s.GetPointX(0), 330);
}

// ---- clock ----

class TFixedClock : public IClockSource {
public:
    TDateTime Now() const override { return At; }
    // Public, so that a test can move the time on by hand. A TDateTime counts days: 3:00 is 0.125
    // and one hour is 1.0 / 24.
    TDateTime At = EncodeTime(3, 0, 0, 0);
};

TEST_F(GridRoseClockTest, ClockLabels)
{
    TPolarChart c;
    auto& s = c.Add<TClockSeries>();
    EXPECT_EQ(s.AngleIncrement(), 30);
    struct Case {
        TClockSeriesStyle style;
        double angle;
        const char* text;
    };
    // The hour is (360 - angle) / 30: 330 gives 1, 90 gives 9 and 0 gives 12.
    for (const Case& k : {Case{cssRoman, 0, "XII"}, Case{cssRoman, 330, "I"}, Case{cssRoman, 90, "IX"},
                          Case{cssDecimal, 0, "12"}, Case{cssDecimal, 330, "1"}}) {
        s.SetStyle(k.style);
        EXPECT_EQ(s.GetAngleLabel(0, k.angle), k.text) << k.angle;
    }
}

TEST_F(GridRoseClockTest, ClockHandsFollowTheTime)
{
    struct Case {
        int hour, minute;
        float hours, minutes;
    };
    // With the clock's rotation of 90 degrees: 3:00 puts the hour hand right (270 + 90) and the
    // minute hand up; 9:30 the hour hand halfway between 9 (180) and 10 (150).
    for (const Case& k : {Case{3, 0, 270, 360}, Case{9, 30, 75, 180}, Case{15, 0, -90, 360}}) {
        // The hour hand stands at 360 - 30 * hours: 9:30 gives 360 - 285 = 75. Afternoon hours are
        // not wrapped, so 15:00 gives -90, the same direction as 270.
        const auto a = TClockSeries::HandAngles(EncodeTime(k.hour, k.minute, 0, 0));
        EXPECT_FLOAT_EQ(a[0], k.hours) << k.hour;
        EXPECT_FLOAT_EQ(a[1], k.minutes) << k.hour;
    }
    TPolarChart c;
    auto& s = c.Add<TClockSeries>();
    TFixedClock clock;
    s.SetClockSource(&clock);
    c.Frame();
    // The hour hand (the first filled arrow) ends at 3:00 right of the centre, at 0.65 radius.
    const std::vector<std::string> arrows = c.Calls("Polygon(");
    ASSERT_FALSE(arrows.empty());
    // PolarToPixel takes radians and adds the clock's rotation itself, so the unrotated 270
    // degrees is passed.
    const TPoint tip = s.PolarToPixel(270 * std::numbers::pi / 180, s.RadiusX * 0.65, s.RadiusY * 0.65);
    EXPECT_EQ(tip.Y, s.CenterY);
    EXPECT_NE(arrows[0].find(std::to_string(tip.X) + "," + std::to_string(tip.Y)), std::string::npos) << arrows[0];
}

TEST_F(GridRoseClockTest, ClockTimeAndCustomTime)
{
    TPolarChart c;
    auto& s = c.Add<TClockSeries>();
    TFixedClock clock;
    s.SetClockSource(&clock);
    EXPECT_EQ(s.Time(), clock.At);
    EXPECT_TRUE(s.Timer()->Enabled());
    // Setting a time switches the clock to custom time by itself; turning custom time off makes it
    // read the source again.
    s.SetTime(EncodeTime(7, 15, 0, 0));
    EXPECT_TRUE(s.CustomTime());
    EXPECT_EQ(s.Time(), EncodeTime(7, 15, 0, 0));
    s.SetCustomTime(false);
    EXPECT_EQ(s.Time(), clock.At);
    EXPECT_TRUE(s.Timer()->Enabled());
    // Turned custom again, the clock stays at the time it last showed while the clock moves on.
    const TDateTime shown = clock.At;
    s.SetCustomTime(true);
    clock.At += 1.0 / 24;
    EXPECT_EQ(s.Time(), shown);
    s.SetCustomTime(false);
    EXPECT_EQ(s.Time(), clock.At);
    // The handler gets the time by reference and may change it. The exact comparison of doubles
    // holds because both sides add the same hour to the same value.
    s.SetOnGetTime(TClockSeriesGetTimeEvent([](TClockSeries*, TDateTime& t) { t += 1.0 / 24; }));
    EXPECT_EQ(s.Time(), clock.At + 1.0 / 24);
    // One legend entry, the time.
    EXPECT_EQ(s.GetPointCount(), 1);
    EXPECT_EQ(s.FormatLegendText(0, ltsPlain), TimeToStr(s.Time()));
}

TEST_F(GridRoseClockTest, ClockGivesTheAxesBackAndStopsItsTimer)
{
    TPolarChart c;
    // Without visible axes at the start, the later checks that they come back would prove nothing.
    ASSERT_TRUE(c.chart.AxisVisible());
    auto& s = c.Add<TClockSeries>();
    EXPECT_FALSE(c.chart.AxisVisible());
    s.SetActive(false);
    EXPECT_TRUE(c.chart.AxisVisible());
    EXPECT_FALSE(s.Timer()->Enabled());
    s.SetActive(true);
    EXPECT_FALSE(c.chart.AxisVisible());
    EXPECT_TRUE(s.Timer()->Enabled());
    // Detaching does not destroy the series, which belongs to the fixture's root component, so its
    // timer can still be asked.
    s.SetParentChart(nullptr);
    EXPECT_TRUE(c.chart.AxisVisible());
    EXPECT_FALSE(s.Timer()->Enabled());
}

TEST_F(GridRoseClockTest, HiddenLegendEntryStaysHiddenInAFile)
{
    StartChartFileUnit();
    TPolarChart c;
    auto& s = c.Add<TClockSeries>();
    s.SetName("Clock1");
    s.SetShowInLegend(false);
    // A custom time is stored with the series; a running clock would give no fixed value to
    // compare after reading.
    s.SetTime(EncodeTime(1, 2, 3, 0));
    for (const bool asText : {false, true}) {
        TOwnedPtr<TChart> back = ReadBackChart(c.chart, asText);
        ASSERT_EQ(back->SeriesList().Count(), 1);
        auto& read = static_cast<TClockSeries&>(*back->SeriesList().GetSeriesAt(0));
        EXPECT_FALSE(read.ShowInLegend());
        EXPECT_EQ(read.Time(), EncodeTime(1, 2, 3, 0));
    }
    StopChartFileUnit();
}

}  // namespace
