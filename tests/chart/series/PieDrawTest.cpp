// Pie and donut drawing: zero slices, bevels, cut faces, marks and their callouts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PieFixtures.h"
#include "platform/classes/Published.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/series/FramedBorder.h"
#include "chart/core/Callout.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/SeriesMarks.h"
#include "platform/graphics/Bitmap.h"

// Records which 3-D slices draw their side walls (cut faces).
class TSliceSidesCanvas : public TRecordingCanvas {
    TV_CLASS(TSliceSidesCanvas, TRecordingCanvas)
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Entries come in drawing order, which need not follow the angles, so a reader that wants them
    // by position sorts them first.
    std::vector<std::pair<double, bool>> Slices;  // start angle, sides
    void DrawSolidPieSlice(const TSolidPieSlice& slice) override
    {
        // The entry is taken before the call is passed on, so the base canvas still does its own
        // recording of the slice.
        Slices.emplace_back(slice.StartAngle, slice.DrawSides);
        TRecordingCanvas::DrawSolidPieSlice(slice);
    }
};

TV_PUBLISHED(TSliceSidesCanvas) {}

namespace {

class PieDraw : public PieSuite {};

// A smooth shadow is blurred in the first frame and reused in the next ones, where its section's
// mix back goes with the multiply: every frame is the same, whatever the shadow's transparency and
// the surface's format.
TEST_F(PieDraw, ASmoothShadowDrawsTheSameInEveryFrame)
{
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const int transparency : {0, 40, 100}) {
            SCOPED_TRACE(std::to_string(transparency) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            // A new chart is built for each format and transparency, but it lives through all
            // three frames below, so what it keeps from the first frame is in play in the second
            // and third.
            TOwnedPtr<TComponent> root{new TComponent(nullptr)};
            TChart& chart = *new TChart(root.get());
            chart.SetCanvasClassName("TZebCanvas3D");
            chart.SetBufferedDisplay(false);
            chart.SetBounds(0, 0, 240, 180);
            chart.SetView3D(false);
            chart.Legend()->SetVisible(false);
            auto& pie = *new TPieSeries(root.get());
            pie.SetParentChart(&chart);
            pie.Marks().SetVisible(false);
            for (const double v : {5.0, 3.0, 2.0, 1.0}) pie.AppendValue(v);
            pie.Shadow()->SetVisible(true);
            pie.Shadow()->SetSmooth(true);
            pie.Shadow()->SetTransparency(static_cast<TZebTransparency>(transparency));
            const auto frame = [&] {
                // Each frame gets its own bitmap, so no pixels of an earlier frame can lie under
                // the next one; only state held by the chart and its canvas carries over.
                TBitmap target(240, 180, format);
                chart.RenderTo(target.Canvas(), {0, 0, 240, 180});
                std::vector<TColor> pixels;
                for (int y = 0; y < 180; ++y)
                    for (int x = 0; x < 240; ++x) pixels.push_back(target.Canvas()->Pixels(x, y));
                return pixels;
            };
            const std::vector<TColor> first = frame();
            EXPECT_EQ(frame(), first);
            EXPECT_EQ(frame(), first);
        }
}

// The hole size is part of the copied appearance. A plain pie as source puts the donut's 30 back
// to 50, the value a new donut has, while another donut passes on its own 70.
TEST_F(PieDraw, ADonutKeepsItsHoleAfterCopyingAPie)
{
    TPieChart c;
    TPieSeries& pie = c.Add({1});
    TDonutSeries& donut = c.Add<TDonutSeries>({1});
    EXPECT_EQ(donut.DonutPercent(), 50);
    donut.SetDonutPercent(30);
    donut.CopyAppearance(&pie);
    EXPECT_EQ(donut.DonutPercent(), 50);
    TDonutSeries& other = c.Add<TDonutSeries>({1});
    other.SetDonutPercent(70);
    donut.CopyAppearance(&other);
    EXPECT_EQ(donut.DonutPercent(), 70);
}

// The values 1, 0, 2 give three slice calls in a pie, the zero slice included, but only two in a
// donut, which leaves the empty slice out.
TEST_F(PieDraw, AZeroSliceIsPaintedInAPieButNotInADonut)
{
    {
        TPieChart c;
        c.Add({1, 0, 2});
        c.Frame();
        EXPECT_EQ(c.Shapes({"PieByAngles"}).size(), 3u);
    }
    TPieChart c;
    c.Add<TDonutSeries>({1, 0, 2});
    c.Frame();
    EXPECT_EQ(c.Shapes({"DrawDonutSlice"}).size(), 2u);
}

// The bevel is drawn with the donut primitive even on a plain pie, so the one DrawDonutSlice call
// here is the ring and not a slice.
TEST_F(PieDraw, BevelRingIsALighterOuterBand)
{
    TPieChart c;
    TPieSeries& pie = c.Add({1});
    pie.SetSeriesColor(static_cast<TColor>(0x204060));
    // With one colour for the whole series, the ring's colour can be worked out from the series
    // colour alone.
    pie.SetColorEachPoint(false);
    pie.SetBevelPercent(20);
    c.Frame();
    const auto bevel = c.Shapes({"DrawDonutSlice"});
    ASSERT_EQ(bevel.size(), 1u);
    // A bevel of 20 percent leaves a hole of 100 - 20 = 80 percent, the last argument of the call.
    // Each channel is 0x20 lighter: 20, 40, 60 becomes 40, 60, 80.
    EXPECT_NE(bevel[0].find(",80)"), std::string::npos) << bevel[0];
    EXPECT_NE(bevel[0].find("brush=406080"), std::string::npos) << bevel[0];
}

// Three equal values over 180 degrees make slices of 60 degrees each. Only the first and the last
// border on the open half, so the middle one needs no side walls.
TEST_F(PieDraw, AHalfPieIn3DShowsTheCutFacesOfItsEnds)
{
    TPieChart c(true);
    auto* canvas = new TSliceSidesCanvas(400, 300);
    c.chart.ReplaceCanvas(canvas);
    TPieSeries& pie = c.Add({1, 1, 1});
    pie.SetAngleSize(180);
    c.chart.RenderTo(nullptr, {0, 0, 400, 300});
    ASSERT_EQ(canvas->Slices.size(), 3u);
    // Pairs sort by start angle first, which makes index 0 and index 2 the two ends of the half
    // pie, whatever order the slices were painted in.
    std::sort(canvas->Slices.begin(), canvas->Slices.end());
    EXPECT_TRUE(canvas->Slices[0].second) << "first slice";
    EXPECT_FALSE(canvas->Slices[1].second) << "middle slice";
    EXPECT_TRUE(canvas->Slices[2].second) << "last slice";
    EXPECT_FALSE(pie.SideWalls) << "restored after each end";
}

TEST_F(PieDraw, ASinglePointsMarkSitsOnTheRight)
{
    TPieChart c;
    TPieSeries& pie = c.Add({5}, true);
    c.Frame();
    const TSeriesMarkPosition* p = pie.Marks().Positions().PositionAt(0);
    ASSERT_NE(p, nullptr);
    // The left edge of the mark lies beyond the rightmost point of the rim, so the whole mark is
    // clear of the circle.
    EXPECT_GT(p->LeftTop.X, pie.CenterX + pie.RadiusX);
}

// Two charts with the same values differ only in where the marks go, so the larger circle and the
// fewer lines of the second come from the inside placement alone.
TEST_F(PieDraw, MarksInsideTheSlicesNeitherShrinkTheCircleNorDrawCallouts)
{
    TPieChart outside;
    TPieSeries& a = outside.Add({1, 2, 3}, true);
    outside.Frame();
    TPieChart inside;
    TPieSeries& b = inside.Add({1, 2, 3}, true);
    b.PieMarks()->SetInsideSlice(true);
    inside.Frame();
    EXPECT_GT(b.CircleSizeY, a.CircleSizeY);
    EXPECT_TRUE(b.Marks().Callout()->Arrow()->Visible()) << "the arrow's visibility comes back";
    for (int i = 0; i < 3; ++i) {
        const TSeriesMarkPosition* p = b.Marks().Positions().PositionAt(i);
        ASSERT_NE(p, nullptr);
        const TRect box = p->GetBounds();
        // This checks only the horizontal middle of each mark, which must lie less than one radius
        // from the centre.
        EXPECT_LT(std::abs((box.Left + box.Right) / 2 - b.CenterX), b.RadiusX) << i;
    }
    // The callouts of outside marks are lines from the rim.
    EXPECT_GT(outside.Shapes({"LineTo"}).size(), inside.Shapes({"LineTo"}).size());
}

}  // namespace

namespace {

TEST_F(PieDraw, AVisibleFrameRingsTheCircleWhichShrinksInsideIt)
{
    TPieChart plain;
    TPieSeries& a = plain.Add({1, 2});
    plain.Frame();
    TPieChart framed;
    TPieSeries& b = framed.Add({1, 2});
    b.Frame()->SetVisible(true);
    framed.Frame();
    // The width is measured on the unframed pie's circle, because the framed pie's own circle has
    // already shrunk. The frame takes w pixels on each side, hence 2 * w off the diameter.
    const int w = static_cast<int>(std::lround(b.Frame()->PixelWidth(a.CircleBounds)));
    EXPECT_EQ(b.CircleSizeX, a.CircleSizeX - 2 * w);
    EXPECT_FALSE(b.Shadow()->Visible()) << "the frame replaces the shadow";
    EXPECT_EQ(framed.Shapes({"Ellipse"}).size(), 3u) << "three rings";
}

}  // namespace
