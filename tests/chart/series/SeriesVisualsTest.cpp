// Per-point format objects in the standard series: a pointer of style psVisual, a bar and a 3-D
// candle body hand their place to the point's object, which draws once per point with the
// series' pen, brush and colour; the base object draws its block as a box.
#include <vector>

#include "SeriesTestPanel.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/SeriesColumns.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Published.h"

namespace {

// One draw as the format object saw it. The pen is kept only to compare its address with the
// series' pen; it is not owned.
struct TVisualDraw {
    TRect rect;
    int z0, z1;
    TColor color;
    const TZebPen* pen;
};
// Global because the tests hold only the template, while the objects that draw are reached through
// the series. Draw doesn't empty it, so records add up over several passes of one test.
std::vector<TVisualDraw> visualDraws;

// Notes every draw and then draws as the base does.
class TNotingVisual : public TSeriesVisual {
    TV_CLASS(TNotingVisual, TSeriesVisual)
public:
    using TSeriesVisual::TSeriesVisual;
    void Draw(TCanvas3D& canvas, TZebPen& pen, TZebBrush& brush, TZebTransparency transparency, TColor color) override
    {
        // Noted before the base draws, so the record holds the place the series gave to the
        // object.
        visualDraws.push_back({PlacedRect(), PlacedZ0(), PlacedZ1(), color, &pen});
        TSeriesVisual::Draw(canvas, pen, brush, transparency, color);
    }
};

class SeriesVisuals : public LineFamily {
protected:
    void SetUp() override
    {
        LineFamily::SetUp();
        // The list outlives each fixture, so records of an earlier test would otherwise be counted
        // in this one.
        visualDraws.clear();
    }
    // Until this is called a series has no template, which lets a test draw once without objects
    // and once with them.
    void UseVisuals(TChartSeries& s)
    {
        model = new TNotingVisual(&owner);
        s.Visuals().SetTemplate(model);
    }
    TNotingVisual* model = nullptr;
};

}  // namespace

TV_PUBLISHED(TNotingVisual) {}

TEST_F(SeriesVisuals, VisualPointerIsDrawnByThePointsObject)
{
    auto* s = Add<TPointSeries>({2, 5, 7});
    s->Pointer()->SetStyle(psVisual);
    s->Pointer()->SetHorizSize(4);
    s->Pointer()->SetVertSize(3);
    Draw(*s);
    // The style alone draws nothing: neither an object nor a pointer of the series' own appears.
    EXPECT_TRUE(visualDraws.empty()) << "no object without a template: nothing drawn";
    EXPECT_TRUE(canvas->Calls("DrawBox").empty());

    UseVisuals(*s);
    Draw(*s);
    ASSERT_EQ(visualDraws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TVisualDraw& d = visualDraws[static_cast<size_t>(i)];
        // The pointer sizes are half sizes: 4 and 3 give a block 8 pixels wide and 6 high around
        // the point.
        EXPECT_EQ(d.rect, (TRect{X(i) - 4, Y(s->YValues()->ValueAt(i)) - 3, X(i) + 4, Y(s->YValues()->ValueAt(i)) + 3}))
            << i;
        EXPECT_EQ(d.color, clRed);
        EXPECT_EQ(d.pen, s->Pen()) << "the series pen";
    }
    EXPECT_EQ(canvas->Calls("DrawBox").size(), 3u) << "the base object draws its block";
}

TEST_F(SeriesVisuals, BarVisualTakesTheBarsPlace)
{
    auto* plain = Add<TBarSeries>({3, 6});
    Draw(*plain);
    // Shows that plain bars are logged as Rectangle, which gives the empty list at the end its
    // meaning.
    const std::vector<std::string> plainRects = canvas->Calls("Rectangle");
    ASSERT_EQ(plainRects.size(), 2u);
    std::vector<TRect> bounds;
    // Taken before the template is set, so the objects are measured against the places of the
    // plain bars.
    for (int i = 0; i < 2; ++i) bounds.push_back(plain->ComputeBarRect(i));

    UseVisuals(*plain);
    Draw(*plain);
    ASSERT_EQ(visualDraws.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // A bar's rectangle may have its edges swapped, while the object is handed one in order.
        EXPECT_EQ(visualDraws[static_cast<size_t>(i)].rect, NormalizeRect(bounds[static_cast<size_t>(i)])) << i;
        EXPECT_EQ(visualDraws[static_cast<size_t>(i)].pen, plain->BarPen());
    }
    EXPECT_TRUE(canvas->Calls("Rectangle").empty()) << "the bar itself is not painted";
}

TEST_F(SeriesVisuals, CandleBodyIn3DIsTheVisual)
{
    chart.SetView3D(true);
    auto* s = new TCandleSeries(&owner);
    s->SetParentChart(&chart);
    // After the x value come open, high, low and close: this candle rises from 2 to 6, the next
    // one falls from 6 to 4, so both directions of a body are drawn.
    s->AppendCandle(String(), clAutomatic, 1, 2, 8, 1, 6);
    s->AppendCandle(String(), clAutomatic, 2, 6, 9, 3, 4);
    s->SetDraw3D(true);
    UseVisuals(*s);
    Draw(*s);
    ASSERT_EQ(visualDraws.size(), 2u) << "one body each";
    for (const TVisualDraw& d : visualDraws) {
        // Start and end depth can come in either order; the object gets the smaller one first.
        EXPECT_EQ(d.z0, std::min(s->Pointer()->GetStartZ(), s->Pointer()->GetEndZ())) << "the pointer's depths";
        EXPECT_EQ(d.z1, std::max(s->Pointer()->GetStartZ(), s->Pointer()->GetEndZ()));
    }
    // Pixels grow downwards, so the higher price is the top. The high of 8 and the low of 1 belong
    // to the wick and must not widen the body.
    EXPECT_EQ(visualDraws[0].rect.Top, Y(6)) << "the first body from close 6";
    EXPECT_EQ(visualDraws[0].rect.Bottom, Y(2)) << "down to open 2";
    EXPECT_EQ(canvas->Calls("DrawBox").size(), 2u) << "the objects' boxes, no body of the series' own";
}

// A 3-D line with a format object hands its points to the object, which draws the ribbon through
// them once, between the series' depths; the series draws no ribbon of its own. In 2-D the line is
// drawn as always.
TEST_F(SeriesVisuals, A3DLineHandsItsPointsToOneObjectInsteadOfTheRibbon)
{
    chart.SetView3D(true);
    auto* s = Add<TLineSeries>({2, 5, 7});
    s->SetColorEachPoint(true);
    // One point in another colour shows that the object gets a colour for each point and not just
    // the series' own.
    s->SetPointColor(1, clBlue);
    Draw(*s);
    // Three points have two stretches between them, hence two planes. The count is kept to compare
    // with the object's ribbon.
    const size_t ribbon = canvas->Calls("PlaneFromTwoPoints").size();
    EXPECT_EQ(ribbon, 2u) << "without an object the series draws its ribbon";

    UseVisuals(*s);
    Draw(*s);
    ASSERT_EQ(visualDraws.size(), 1u) << "one object for the whole line";
    // The whole line uses the object at index 0. The pointer is used again after the next Draw, so
    // the test relies on the series keeping that object.
    TSeriesVisual* visual = s->Visuals().VisualAt(0);
    ASSERT_NE(visual, nullptr);
    const std::vector<TSeriesVisual::TLinePoint>& points = visual->Points();
    ASSERT_EQ(points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TSeriesVisual::TLinePoint& p = points[static_cast<size_t>(i)];
        EXPECT_EQ(p.X, X(i)) << i;
        // Up is measured from the chart's bottom edge, against the direction of pixel rows: with a
        // height of 400, row 260 becomes 140.
        EXPECT_EQ(p.Up, chart.Height() - Y(s->YValues()->ValueAt(i))) << i;
        EXPECT_EQ(p.Color, s->GetPointColor(i)) << i;
    }
    EXPECT_EQ(points[1].Color, clBlue);
    const TVisualDraw& d = visualDraws[0];
    EXPECT_EQ(d.rect, (TRect{X(0), Y(7), X(2), Y(2)})) << "from the first to the last point, lowest to highest";
    const auto depth = s->ComputeDepthRange();
    EXPECT_EQ(d.z0, std::min(depth.start, depth.end));
    EXPECT_EQ(d.z1, std::max(depth.start, depth.end));
    EXPECT_EQ(d.pen, s->LinePen());
    EXPECT_EQ(canvas->Calls("PlaneFromTwoPoints").size(), ribbon) << "the object's ribbon, none of the series'";
    EXPECT_TRUE(canvas->Calls("DrawBox").empty());

    s->SetStairs(true);
    Draw(*s);
    // The values 2, 5, 7 become (0,2), (1,2), (1,5), (2,5), (2,7): each corner has the new x and
    // the old height.
    EXPECT_EQ(visual->Points().size(), 5u) << "each step's corner before its point";
    EXPECT_EQ(visual->Points()[1].X, X(1));
    EXPECT_EQ(visual->Points()[1].Up, chart.Height() - Y(2));

    chart.SetView3D(false);
    // Needed because the two 3-D passes above have left their records in the list.
    visualDraws.clear();
    Draw(*s);
    EXPECT_TRUE(visualDraws.empty()) << "a flat line draws itself";
}
