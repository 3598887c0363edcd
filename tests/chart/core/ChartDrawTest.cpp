// The chart's drawing order, walls and titles in a frame, on the recording canvas, and pictures
// of the main window's chart.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AxisFixtures.h"
#include "CoreGolden.h"
#include "ElementCanvas.h"
#include "MainWindowLook.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/Legend.h"
#include "platform/classes/Published.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/Golden.h"

namespace {

using TLines = std::vector<std::string>;

// The element groups opened at the outermost level, in order.
TLines TopLevel(const TLines& structure)
{
    TLines out;
    int depth = 0;
    for (const std::string& line : structure) {
        if (line.starts_with("Begin")) {
            // Six characters drop "Begin " and leave the name. The depth is tested before it is
            // raised, so Begin Walls, Begin Back, End, End, Begin Axes yields Walls and Axes.
            if (depth++ == 0) out.push_back(line.substr(6));
        } else if (line == "End") {
            --depth;
        }
    }
    return out;
}

// The groups directly inside the first group named outer.
TLines Inside(const TLines& structure, const std::string& outer)
{
    TLines out;
    // -1 means that the outer group has not been found yet; from 0 on, the value counts the groups
    // open inside it. If outer never opens, the result stays empty.
    int depth = -1;
    for (const std::string& line : structure) {
        if (depth < 0) {
            if (line == "Begin " + outer) depth = 0;
            continue;
        }
        if (line.starts_with("Begin")) {
            // A group is listed when it opens at depth 0, directly inside outer; deeper ones just
            // change the depth.
            if (depth++ == 0) out.push_back(line.substr(6));
        } else if (line == "End" && depth-- == 0) {
            // An End at depth 0 closes outer itself. Stopping here leaves out a later group of the
            // same name.
            break;
        }
    }
    return out;
}

// Keeps the chart rectangle that titles and legend left, before the axes take theirs.
class TProbeChart : public TChart {
    TV_CLASS(TProbeChart, TChart)
public:
    using TChart::TChart;
    // Kept apart because the axes shrink ChartRect() later in the frame, so the value can no
    // longer be read from the chart once the frame is done.
    TRect AfterSurroundings;
    void DrawSurroundings(bool beforeSeries) override
    {
        // The base class runs first, since it is what takes the space for titles and legend. The
        // check on beforeSeries keeps the second pass, after the series, from overwriting the
        // value with the final rectangle.
        TChart::DrawSurroundings(beforeSeries);
        if (beforeSeries) AfterSurroundings = ChartRect();
    }
};

}  // namespace

TV_PUBLISHED(TProbeChart) {}

namespace {

class ChartDrawTest : public ChartCoreSuite {
protected:
    void SetUp() override { UseCanvas(400, 300); }
    // A flat chart of that size on a recording canvas with fixed text metrics.
    void UseCanvas(int width, int height)
    {
        // This puts a new canvas into the chart, so the pointer kept here must be renewed with it.
        // A test that changes the chart's size has to come through here again before it records.
        canvas = RecordFlat(chart, width, height);
        canvas->SetFixedTextMetrics(6, 12);
    }
    TTestSeries& Add(int points)
    {
        auto* series = new TTestSeries(nullptr);
        // Add(3) gives the points 0, 0 and 1, 10 and 2, 20.
        for (int i = 0; i < points; ++i) series->AddXY(i, 10 * i);
        series->SetParentChart(&chart);
        return *series;
    }
    // Tests that draw several frames count on the log holding just the latest one: the wall test
    // finds four boxes in one frame and two dark ones in the next, which would otherwise add up.
    void Frame() { RecordFrame(chart, *canvas); }
    bool Logged(const std::string& prefix) const
    {
        // Matches by the start of a line, so callers include the opening bracket where names
        // overlap: "Rectangle(" does not match a "RectangleAtZ(" line.
        for (const std::string& line : canvas->Log())
            if (line.starts_with(prefix)) return true;
        return false;
    }
    // The texts written inside the first element named outer.
    TLines TextsInside(const std::string& outer) const
    {
        TLines out;
        // Counts depth as Inside does, but collects texts at every level below outer. This matters
        // for "Items", where each entry opens a group of its own around its text.
        int depth = -1;
        for (const std::string& line : canvas->Log()) {
            if (depth < 0) {
                if (line == "Begin " + outer) depth = 0;
            } else if (line.starts_with("Begin")) {
                ++depth;
            } else if (line == "End" && depth-- == 0) {
                break;
            } else if (line.starts_with("TextOut(")) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Titles laid out over the chart rectangle rect.
    void LayOutTitles(const TRect& rect)
    {
        // Lays out and draws the titles without a whole frame. The rectangle must be set first,
        // because the titles take their bands from it; afterwards ChartRect() holds what they
        // left.
        chart.SetChartRect(rect);
        chart.NormalizeChartRect();
        chart.DrawTitles(false);
    }

    // Must stay above the reference below: members are initialised in the order of their
    // declaration, and the reference is bound to the object held here.
    TOwnedPtr<TProbeChart> owned{new TProbeChart(nullptr)};
    TProbeChart& chart = *owned;
    TElementCanvas* canvas = nullptr;
};

TEST_F(ChartDrawTest, A2DFramePaintsTitlesThenTheBackWallThenAxesAndSeries)
{
    Add(3);
    chart.Title()->Lines()->Add("Tilt");
    Frame();
    const TLines s = canvas->Structure();
    // The titles come before the walls because they take their band from the chart rectangle that
    // the back wall then fills.
    EXPECT_EQ(TopLevel(s), (TLines{"Panel", "Titles", "Walls", "Axes", "Series", "Legend"}));
    EXPECT_EQ(Inside(s, "Walls"), (TLines{"Back"}));
    EXPECT_EQ(Inside(s, "Titles"), (TLines{"Title"}));
    const TRect& r = chart.ChartRect();
    EXPECT_TRUE(Logged("Rectangle(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                       std::to_string(r.Right + 1) + "," + std::to_string(r.Bottom + 1) + ")"))
        << "the back wall is one pixel wider and taller than the chart rectangle";
}

TEST_F(ChartDrawTest, ACustomPositionedTitleDrawsAfterTheSeriesAndTakesNoBand)
{
    Add(3);
    chart.Title()->Lines()->Add("Tilt");
    // Fixing a position moves the "Titles" group from right after the panel, as in the test above,
    // to the end of the frame. The frame must also leave the two coordinates as they were set.
    chart.Title()->SetLeft(20);
    chart.Title()->SetTop(30);
    Frame();
    EXPECT_EQ(TopLevel(canvas->Structure()), (TLines{"Panel", "Walls", "Axes", "Series", "Legend", "Titles"}));
    EXPECT_EQ(chart.Title()->Left(), 20);
    EXPECT_EQ(chart.Title()->Top(), 30);
}

TEST_F(ChartDrawTest, AChartOfAxisFreeSeriesPaintsNoWalls)
{
    // The series is axis-free while the chart is in 3D, where the side and bottom walls would
    // normally be painted as well as the back one.
    Add(3).AxisFree = true;
    chart.SetView3D(true);
    Frame();
    const TLines top = TopLevel(canvas->Structure());
    EXPECT_EQ(std::count(top.begin(), top.end(), "Walls"), 0);
}

TEST_F(ChartDrawTest, ATransparentBackWallDrawsOnlyItsFrame)
{
    chart.SetColor(clWhite);
    chart.BackWall()->SetColor(clYellow);
    for (const bool transparent : {true, false}) {
        chart.BackWall()->SetTransparent(transparent);
        Frame();
        // No series is added, so the pixel in the middle shows either the yellow wall or, through
        // it, the white panel.
        const TColor middle = canvas->Bitmap().Canvas()->Pixels(chart.ChartXCenter(), chart.ChartYCenter());
        EXPECT_EQ(middle, transparent ? clWhite : clYellow) << transparent;
    }
}

TEST_F(ChartDrawTest, WallsIn3DArePlanesOrBoxes)
{
    chart.SetView3D(true);
    chart.View3DOptions()->SetOrthogonal(true);
    Frame();
    // With walls that have no thickness each one is a flat plane: the left a YZ plane, the bottom
    // an XZ plane and the back a rectangle at a depth. A size, set below, turns them into boxes.
    EXPECT_EQ(Inside(canvas->Structure(), "Walls"), (TLines{"Back", "Left", "Bottom"}));
    EXPECT_TRUE(Logged("PlaneAlongYZ("));
    EXPECT_TRUE(Logged("PlaneAlongXZ("));
    EXPECT_TRUE(Logged("RectangleAtZ("));
    EXPECT_FALSE(Logged("DrawBox("));
    chart.Walls().SetAllSizes(10);
    chart.RightWall()->SetVisible(true);
    Frame();
    EXPECT_EQ(canvas->Calls("DrawBox").size(), 4u);
    EXPECT_EQ(TopLevel(canvas->Structure()).back(), "Right") << "the right side faces the viewer: after the series";
    // The "true" near the end of a logged box is its dark sides flag, which all four walls have at
    // first.
    for (const std::string& box : canvas->Calls("DrawBox")) EXPECT_NE(box.find(",true,0)"), std::string::npos) << box;
    // The two walls lose their dark sides in different ways, the left through its own switch and
    // the bottom through its clear brush. That leaves 4 - 2 = 2.
    chart.LeftWall()->SetDark3D(false);
    chart.BottomWall()->Brush()->SetStyle(bsClear);
    Frame();
    size_t dark = 0;
    for (const std::string& box : canvas->Calls("DrawBox")) dark += box.find(",true,0)") != std::string::npos;
    EXPECT_EQ(dark, 2u) << "only the back and right walls keep dark sides";
}

// The side facing the viewer has its axis drawn again in front, projected like the first time, but
// only an axis the frame laid out: an unused right axis has no position and drew a line down the
// panel's left edge.
TEST_F(ChartDrawTest, OnlyAnAxisInUseIsDrawnAgainBesideTheFacingSideWall)
{
    chart.SetView3D(true);
    chart.View3DOptions()->SetOrthogonal(true);
    // The test makes sense only when the right side faces the viewer, as no axis is repeated there
    // otherwise, so it stops here if that does not hold.
    ASSERT_TRUE(chart.IsRightSideVisible());
    TTestSeries& series = Add(3);
    const auto strokesAt = [&](int from, int to) {
        int n = 0;
        for (const char* name : {"MoveTo", "LineTo"})
            for (const std::string& line : canvas->Calls(name)) {
                // Reads the number right after the bracket; the conversion stops at the comma, so
                // a call starting "LineTo(12,5" gives 12.
                const int x = std::stoi(line.substr(line.find('(') + 1));
                n += x >= from && x <= to;
            }
        return n;
    };
    Frame();
    EXPECT_EQ(strokesAt(0, 5), 0) << canvas->LogText();
    // Moving the series makes the right axis the one in use and leaves the left axis without a
    // series. The strip left of the plot must now stay empty, while strokes appear from the plot's
    // right edge to 399, the last column of the 400 wide canvas.
    series.SetVertAxis(aRightAxis);
    Frame();
    const TRect plot = chart.ChartRect();
    EXPECT_EQ(strokesAt(0, plot.Left - 1), 0) << "the unused left axis draws nothing";
    EXPECT_GT(strokesAt(plot.Right, 399), 0) << "the right axis is drawn";
    // True between clearing the projection and restoring it. A "Right" group opened in that
    // stretch would be drawn flat on the panel instead of in the chart's depth.
    bool flat = false;
    for (const std::string& line : canvas->Log()) {
        if (line == "SaveAndClearProjection()") flat = true;
        if (line == "RestoreProjection()") flat = false;
        EXPECT_FALSE(flat && line == "Begin Right") << "the axis in front stands in the chart box: projected";
    }
}

// A projection that mirrors: every plane faces away, as in a chart turned to show its back.
class TBehindCanvas : public TElementCanvas {
public:
    explicit TBehindCanvas(int width, int height) : TElementCanvas(width, height), width_(width) {}
    TPoint ProjectXYZ(int x, int y, int z) override
    {
        const TPoint p = TElementCanvas::ProjectXYZ(x, y, z);
        // Mirrors x about the canvas: at width 400 a point at 100 lands on 300. That reverses the
        // direction in which a plane's corners run, which is how it comes to face the other way.
        // Points outside the projection stay where they are.
        return Projecting() ? TPoint{width_ - p.X, p.Y} : p;
    }

private:
    int width_;
};

// Seen from behind, the back plane stands in front of the series: the bottom axis' grid comes again
// over them, but not its line, ticks or labels. Seen from the front nothing comes again.
TEST_F(ChartDrawTest, FacingPlanesDrawTheirAxesAgainAfterTheSeriesGridOrNotAsTheyLie)
{
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind);
        if (behind) {
            auto* mirrored = new TBehindCanvas(400, 300);
            // UseCanvas is bypassed here because it would install a plain recorder, so the fixed
            // metrics have to be set by hand, and the fixture's pointer must follow the new canvas
            // or the log of the old one would be read.
            mirrored->SetFixedTextMetrics(6, 12);
            chart.ReplaceCanvas(mirrored);
            canvas = mirrored;
        }
        chart.SetView3D(true);
        chart.View3DOptions()->SetOrthogonal(true);
        chart.BottomAxis()->Grid()->SetVisible(true);
        // The chart lives through both passes, so the series is added just once; a second one
        // would change the picture being compared.
        if (!behind) Add(3);
        Frame();
        // Confirms that the mirrored canvas really turned the back plane towards the viewer;
        // without that, the counts below would be about the wrong case.
        ASSERT_EQ(chart.IsPlaneFacing(chart.Depth3D()), behind);
        const TLines top = TopLevel(canvas->Structure());
        const auto series = std::find(top.begin(), top.end(), "Series");
        ASSERT_NE(series, top.end());
        // Starts one past "Series", which is valid because the check above has ruled out the end
        // of the list.
        const TLines after(series + 1, top.end());
        const auto count = [&](const std::string& name) { return std::count(after.begin(), after.end(), name); };
        EXPECT_EQ(count("Grid"), behind ? 1 : 0) << "the bottom axis' grid over a back plane in front";
        EXPECT_EQ(count("Bottom"), 0) << "never the bottom axis' line, ticks or labels";
    }
}

TEST_F(ChartDrawTest, AnOrthoAngleAbove90MovesThePlotsLeftEdge)
{
    chart.SetView3D(true);
    chart.View3DOptions()->SetOrthogonal(true);
    chart.BackWall()->SetSize(5);
    const TRect start{40, 40, 360, 260};
    for (const int angle : {45, 135}) {
        chart.View3DOptions()->SetOrthoAngle(angle);
        // FitPlotTo3D narrows whatever rectangle the chart has, so each angle must start from the
        // same one.
        chart.SetChartRect(start);
        chart.NormalizeChartRect();
        chart.FitPlotTo3D();
        const int depth = std::abs(chart.Depth3D());
        ASSERT_GT(depth, 0);
        if (angle <= 90) {
            EXPECT_EQ(chart.ChartRect().Left, start.Left);
            // The depth and the wall size come off the side towards which the plot leans. With a
            // depth of 20, 45 degrees moves the right edge to 360 - 20 - 5 = 335, and 135 degrees
            // moves the left edge to 40 + 20 + 5 + 1 = 66. The other side stays put.
            EXPECT_EQ(chart.ChartRect().Right, start.Right - depth - 5);
        } else {
            EXPECT_EQ(chart.ChartRect().Left, start.Left + depth + 5 + 1) << "and the left wall's size and one";
            EXPECT_EQ(chart.ChartRect().Right, start.Right);
        }
        EXPECT_EQ(chart.ChartRect().Top, start.Top + std::abs(chart.Height3D) + 5);
    }
}

// ---- titles ----

TEST_F(ChartDrawTest, AVisibleTitleWithoutLinesTakesNoBand)
{
    // Asks for the title but adds no line, so the rectangle's top must stay at 40.
    chart.Title();
    LayOutTitles({40, 40, 360, 260});
    EXPECT_EQ(chart.ChartRect().Top, 40);
    EXPECT_FALSE(Logged("TextOut"));
}

TEST_F(ChartDrawTest, TitlesStackFromTheTopAndFeetFromTheBottom)
{
    // The casts give the list a single element type, which the loop needs in order to deduce it.
    for (TChartTitle* title : {chart.Title(), chart.SubTitle(), static_cast<TChartTitle*>(chart.Foot()),
                               static_cast<TChartTitle*>(chart.SubFoot())})
        title->Lines()->Add("Text");
    LayOutTitles({40, 40, 360, 260});
    // One height serves for all four, since each holds the same single line. With h = 16 the
    // subtitle starts at 40 + 16 + 5 = 61 and the plot at 82; from below, the second foot ends at
    // 239 and the plot at 218.
    const int h = chart.Title()->BoundsHeight();
    EXPECT_EQ(chart.Title()->Top(), 40);
    EXPECT_EQ(chart.SubTitle()->Top(), 40 + h + 5);
    EXPECT_EQ(chart.Foot()->Bottom(), 260);
    EXPECT_EQ(chart.SubFoot()->Bottom(), 260 - h - 5);
    EXPECT_EQ(chart.ChartRect().Top, 40 + 2 * (h + 5));
    EXPECT_EQ(chart.ChartRect().Bottom, 260 - 2 * (h + 5));
    EXPECT_EQ(Inside(canvas->Structure(), "Titles"), (TLines{"Title", "Subtitle", "Foot", "Subfoot"}));
}

TEST_F(ChartDrawTest, ACentredTitleFollowsTheNarrowedPlotButNotPastTheEdgeMargin)
{
    TChartTitle& title = *chart.Title();
    title.Lines()->Add("A title wider than the plot");
    const int edge = chart.FrameWidth() + 8;  // 2 % of 400
    // The plot's centre is at 30, so centring such a wide title would start it left of the margin,
    // and the margin wins. The next rectangle has its centre at (200 + 380) / 2 = 290, which
    // leaves room.
    LayOutTitles({0, 40, 60, 260});
    EXPECT_EQ(title.Left(), edge);
    LayOutTitles({200, 40, 380, 260});
    EXPECT_EQ(title.Left(), 290 - title.BoundsWidth() / 2);
    // Without the adjusted frame the box no longer follows the text: it runs from margin to
    // margin, whatever the plot's position.
    title.SetAdjustFrame(false);
    LayOutTitles({200, 40, 380, 260});
    EXPECT_EQ(title.Left(), edge);
    EXPECT_EQ(title.BoundsWidth(), 400 - 2 * edge) << "the box spans the panel";
}

TEST_F(ChartDrawTest, AThickFrameWidensTheBandByHalfItsWidthOnEachSide)
{
    TChartTitle& title = *chart.Title();
    title.Lines()->Add("Tilt");
    const struct {
        int width, extra;
    } cases[] = {{1, 0}, {2, 2}, {3, 2}};
    for (const auto& c : cases) {
        title.Pen()->SetWidth(c.width);
        LayOutTitles({40, 40, 360, 260});
        EXPECT_EQ(title.Top(), 40 + c.extra / 2) << c.width;
        EXPECT_EQ(chart.ChartRect().Top, 40 + title.BoundsHeight() + 5 + c.extra) << c.width;
    }
}

TEST_F(ChartDrawTest, TitleLinesBecomeOneTextJoinedByCrLf)
{
    TChartTitle& title = *chart.Title();
    title.Lines()->Add("Tilt");
    title.Lines()->Add("X and Y");
    EXPECT_EQ(title.Text(), "Tilt\r\nX and Y");
    // The new text replaces the old lines instead of joining them: three lines remain, not five.
    title.SetText("One\r\nTwo\r\nThree");
    EXPECT_EQ(title.Lines()->Count(), 3);
    EXPECT_EQ(title.FirstLine(), "One");
}

// ---- pictures ----

// Draws its points as a polyline in its colour, two pixels wide.
class TLineTestSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    void DrawPoint(int index) override
    {
        TCanvas3D& c = *ParentChart()->Canvas3D();
        c.Pen()->SetColor(SeriesColor());
        c.Pen()->SetWidth(2);
        c.Pen()->SetStyle(psSolid);
        const TPoint p{PointScreenX(index), PointScreenY(index)};
        // Draws from where the previous point left the pen, so the points must come in rising
        // order. The first visible point has no predecessor and just moves the pen; a line there
        // would start wherever the last drawing ended.
        if (index > FirstVisibleIndex()) c.LineTo(p.X, p.Y);
        c.MoveTo(p.X, p.Y);
    }
};

// The main window's chart settings with two series in place of its line series.
void MainWindowChart(TChart& chart, TLineTestSeries& x, TLineTestSeries& y)
{
    // Comes first so that the settings below can change what the shared look has set.
    MainWindowLook(chart);
    chart.SetColorPaletteIndex(0);
    chart.BackWall()->SetTransparent(false);
    chart.BackWall()->SetColor(clWhite);
    chart.BackWall()->Pen()->SetColor(clSilver);
    TChartTitle& title = *chart.Title();
    // An empty line still counts as a line, so the title takes its band; with no lines at all it
    // would take none.
    title.Lines()->Add("");
    title.Font()->SetStyle(TFontStyles{fsBold});
    title.Font()->SetHeight(-13);
    title.Font()->SetColor(clWhite);
    title.Pen()->SetColor(clWhite);
    title.SetAutoSize(false);
    for (TChartAxis* axis : {chart.LeftAxis(), chart.BottomAxis()}) {
        axis->LabelsFont()->SetColor(clWhite);
        axis->Axis()->SetColor(clSilver);
        axis->Axis()->SetWidth(1);
    }
    TChartLegend& legend = *chart.Legend();
    legend.SetAlignment(laBottom);
    legend.SetLegendStyle(lsSeries);
    legend.SetFontSeriesColor(true);
    legend.SetTopPos(0);
    legend.Brush()->Gradient()->SetStartColor(static_cast<TColor>(10814240));
    legend.Brush()->Gradient()->SetEndColor(static_cast<TColor>(16744576));
    legend.Brush()->Gradient()->SetVisible(true);
    chart.LeftAxis()->SetAutomatic(false);
    chart.LeftAxis()->SetMaximum(90);
    chart.LeftAxis()->SetMinimum(-90);
    x.SetTitle("X-Value");
    y.SetTitle("Y-Value");
    x.SetSeriesColor(clRed);
    y.SetSeriesColor(static_cast<TColor>(4259584));
    // The chart gets series that belong to the caller, so the caller has to detach them before
    // they go out of scope.
    for (TLineTestSeries* s : {&x, &y}) s->SetParentChart(&chart);
    for (int i = 0; i < 250; ++i) {
        x.AddY(60 * std::sin(i / 9.0));
        y.AddY(40 * std::cos(i / 13.0));
    }
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetAutomaticMinimum(false);
    // Needs the points added above, and must run before Maximum() is read. With a maximum of 249
    // the axis then begins at 149 and shows the last 100 units; the automatic minimum is off so
    // that this value stays.
    bottom.ComputeRange();
    bottom.SetMinimum(bottom.Maximum() - 100);
}

// ---- legend ----

TEST_F(ChartDrawTest, TheMainWindowsLegendIsOneCentredRowBelowThePlot)
{
    TLineTestSeries x(nullptr), y(nullptr);
    MainWindowChart(chart, x, y);
    // Follows MainWindowChart because the chart's size is settled there, and the recording canvas
    // has to match it.
    UseCanvas(chart.Width(), chart.Height());
    canvas->SetRecordElements(true);
    TRect atLayout;
    // Notes the chart rectangle at the moment the legend is laid out and leaves the legend's own
    // rectangle alone. The handler refers to a local variable, so no frame may be drawn after the
    // test has ended.
    chart.SetOnGetLegendRect([&](TCustomChart* sender, TRect&) { atLayout = sender->ChartRect(); });
    Frame();
    const TChartLegend& legend = *chart.Legend();
    EXPECT_EQ(legend.Columns(), 2);
    EXPECT_EQ(legend.Rows(), 1);
    EXPECT_FALSE(legend.Justified());
    // Both centres are halved in whole numbers, so they may differ by one pixel.
    EXPECT_LE(std::abs((legend.Left() + legend.Right()) / 2 - (atLayout.Left + atLayout.Right) / 2), 1);
    // The gap is 4 % of the height at layout, rounded down: a height of 260 gives 10. The probe's
    // rectangle is used because the axes have narrowed the chart's own by now.
    EXPECT_EQ(chart.AfterSurroundings.Bottom, legend.Top() - 4 * atLayout.Height() / 100);
    EXPECT_GT(atLayout.Top, chart.Title()->Bottom()) << "laid out inside the title band";
    // One entry per series, each written in its series' colour.
    const TLines texts = TextsInside("Items");
    ASSERT_EQ(texts.size(), 2u);
    // The log writes colours as blue, green, red: clRed appears as 0000FF, and the second series'
    // 4259584 is 40FF00 in hexadecimal.
    EXPECT_NE(texts[0].find("\"X-Value\") font=0000FF"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("\"Y-Value\") font=40FF00"), std::string::npos) << texts[1];
    const TLines s = canvas->Structure();
    EXPECT_EQ(Inside(s, "Legend"), (TLines{"Items"}));
    EXPECT_EQ(Inside(s, "Items"), (TLines{"0", "1"}));
    // The series are locals and go before the fixture's chart does, so they are taken out of it
    // while both still exist.
    x.SetParentChart(nullptr);
    y.SetParentChart(nullptr);
}

TEST_F(ChartDrawTest, DrawBehindPaintsTheLegendBeforeWallsAxesAndSeries)
{
    Add(3);
    const struct {
        bool behind;
        // No title has lines here, so "Titles" is missing from both orders. The one difference is
        // the legend's place: last, or straight after the panel.
        TLines order;
    } cases[] = {{false, {"Panel", "Walls", "Axes", "Series", "Legend"}},
                 {true, {"Panel", "Legend", "Walls", "Axes", "Series"}}};
    for (const auto& c : cases) {
        chart.Legend()->SetDrawBehind(c.behind);
        Frame();
        EXPECT_EQ(TopLevel(canvas->Structure()), c.order) << c.behind;
    }
}

TEST_F(ChartDrawTest, ASideLegendIsLaidOutBeforeTheTitleBandAndABottomOneAfter)
{
    Add(3);
    TChartTitle& title = *chart.Title();
    title.Lines()->Add("Tilt");
    chart.Legend()->SetTopPos(0);
    TRect atLayout;
    chart.SetOnGetLegendRect([&](TCustomChart* sender, TRect&) { atLayout = sender->ChartRect(); });
    Frame();
    EXPECT_LT(atLayout.Top, title.Bottom()) << "right legend: before the title band";
    EXPECT_EQ(chart.Legend()->Top(), atLayout.Top + chart.Legend()->FrameWidth() / 2);
    // The plot ends where the legend begins, less a gap of 3 % of the width. With a left edge of
    // 10, a width of 380 and the legend at 330, the gap is 11 and the centre (10 + 330 - 11) / 2 =
    // 164.
    EXPECT_EQ(title.Left(), (atLayout.Left + chart.Legend()->Left() - 3 * atLayout.Width() / 100) / 2 -
                                title.BoundsWidth() / 2)
        << "centred over the plot the legend left";
    EXPECT_EQ(TopLevel(canvas->Structure()), (TLines{"Panel", "Titles", "Walls", "Axes", "Series", "Legend"}));
    chart.Legend()->SetAlignment(laBottom);
    Frame();
    EXPECT_GT(atLayout.Top, title.Bottom()) << "bottom legend: inside the title band";
}

TEST_F(ChartDrawTest, TheLegendEventsChangeTextPlaceAndBounds)
{
    Add(3);
    chart.Legend()->SetLegendStyle(lsSeries);
    TLegendStyle style = lsAuto;
    chart.SetOnGetLegendText([&](TCustomAxisPanel*, TLegendStyle s, int index, String& text) {
        style = s;
        text = "Entry " + std::to_string(index);
    });
    // The handler gets the place by reference, so assigning x and y moves the entry. The rectangle
    // handler below replaces the bounds in the same way, and the legend must keep them unchanged.
    chart.SetOnGetLegendPos([](TCustomChart*, int, int& x, int& y, int&) { x = 50, y = 60; });
    chart.SetOnGetLegendRect([](TCustomChart*, TRect& rect) { rect = {10, 20, 200, 100}; });
    Frame();
    EXPECT_EQ(style, lsSeries);
    EXPECT_EQ(chart.FormatLegendItem(*chart.Legend(), 0), "Entry 0");
    const TLines texts = TextsInside("Items");
    // There are three points but just one text, because this style lists series and not points.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("TextOut(48,")) << texts[0] << ": the text starts 2 left of X";
    EXPECT_NE(texts[0].find("Entry 0"), std::string::npos) << texts[0];
    EXPECT_EQ(chart.Legend()->ShapeBounds(), (TRect{10, 20, 200, 100}));
}

TEST_F(ChartDrawTest, ASeriesPaintsItsLegendSymbolInItsColoursButNoneForANullPoint)
{
    TTestSeries& series = Add(3);
    series.SetSeriesColor(clRed);
    series.SetPointColor(1, clBlue);
    series.SetPointNull(2, true);
    series.Pen()->SetWidth(10);
    const TRect rect{10, 10, 30, 18};
    // Index -1 stands for the series as a whole and takes its red; point 1 has a blue of its own,
    // logged as FF0000; point 2 is null and must leave no box.
    const struct {
        int index;
        const char* brush;  // none: nothing drawn
    } cases[] = {{-1, "brush=0000FF"}, {1, "brush=FF0000"}, {2, nullptr}};
    for (const auto& c : cases) {
        // The symbol is drawn directly and not through a frame, so the previous case's boxes have
        // to be cleared by hand.
        canvas->ClearLog();
        series.DrawLegendSymbol(c.index, rect);
        const std::vector<std::string> boxes = canvas->Calls("Rectangle");
        if (!c.brush) {
            EXPECT_TRUE(boxes.empty()) << c.index;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.index;
        EXPECT_NE(boxes[0].find(c.brush), std::string::npos) << boxes[0];
        // The box is 18 - 10 = 8 high, so the pen of 10 is cut to 4. That happens on the canvas,
        // and the series' own pen keeps its 10, as the last check shows.
        EXPECT_EQ(canvas->Pen()->Width(), rect.Height() / 2) << "the pen is at most half the box high";
    }
    EXPECT_EQ(series.Pen()->Width(), 10) << "the series keeps its pen";
}

// The name serves both as the golden picture's name and as the test's suffix, so it must be unique
// and made of letters, digits and underscores. An empty setup leaves the main window's settings as
// they are.
struct PictureCase {
    const char* name;
    const char* canvasClass;
    std::function<void(TChart&)> setup;
};

class ChartPicture : public ChartCoreSuite, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ChartPicture, Frame)
{
    const PictureCase& c = GetParam();
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    // The canvas is chosen by class name, so the same settings can be drawn through two different
    // canvases and held against separate pictures.
    chart->SetCanvasClassName(c.canvasClass);
    TLineTestSeries x(nullptr), y(nullptr);
    MainWindowChart(*chart, x, y);
    // An empty function would throw when called, hence the check. Running after MainWindowChart
    // lets a case override its settings.
    if (c.setup) c.setup(*chart);
    TBitmap window;
    testkit::RenderToBitmap(*chart, window);
    testsupport::ExpectMatchesGolden(window, CoreGoldenDir, c.name);
    x.SetParentChart(nullptr);
    y.SetParentChart(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Chart, ChartPicture,
    ::testing::Values(
        PictureCase{"chart_main_window", "TZebCanvas3D", {}},
        PictureCase{"chart_main_window_gdiplus", "TGDIPlusCanvas", {}},
        PictureCase{"chart_walls_3d", "TZebCanvas3D",
                    [](TChart& chart) {
                        chart.SetView3D(true);
                        chart.View3DOptions()->SetOrthogonal(true);
                        chart.BackWall()->SetColor(0xE0E0E0);
                        chart.Walls().SetAllSizes(6);
                        chart.BottomWall()->SetColor(0xC0FFC0);
                    }},
        PictureCase{"chart_titles_four", "TZebCanvas3D",
                    [](TChart& chart) {
                        const char* const texts[] = {"Title", "SubTitle", "Foot", "SubFoot"};
                        // Removes the empty line that MainWindowChart added, which would otherwise
                        // stand above the new text; automatic sizing, switched off there, is
                        // turned on again as well.
                        chart.Title()->Lines()->Clear();
                        chart.Title()->SetAutoSize(true);
                        chart.Title()->Pen()->SetWidth(3);
                        chart.Title()->SetTransparent(false);
                        chart.Title()->SetColor(clYellow);
                        chart.Title()->Font()->SetColor(clNavy);
                        TChartTitle* titles[] = {chart.Title(), chart.SubTitle(), chart.Foot(), chart.SubFoot()};
                        // Texts and titles are paired by index, so both arrays must keep the same
                        // order.
                        for (int i = 0; i < 4; ++i) titles[i]->Lines()->Add(texts[i]);
                        chart.SubTitle()->SetAlignment(taLeftJustify);
                        chart.SubFoot()->SetAlignment(taRightJustify);
                    }}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

}  // namespace
