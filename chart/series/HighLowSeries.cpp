// High-low series: the band is filled pixel column by pixel column from the interpolated high and
// low lines, so a crossing between two points splits the fill exactly where the lines meet.
#include "chart/series/HighLowSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "platform/classes/Published.h"

namespace {

// Draws a high line and a low line over shared X values, the fill between them and a connector at
// each point. BeforeDrawPoints resets the frame's state, builds the band polygons in fillBand and
// paints them, so the band lies under everything else. DrawPoint then works from the previous
// point's pixels, which it updates at its end, and adds segments and connectors. These are either
// drawn at once or, when gather_ is set, collected and drawn by AfterDrawPoints, so the three
// stages must run in that order for each frame.
class THighLowSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "THighLowEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TBaseHighLowSeries, TChartElementClass)
{
    Prop("HighValues", &TBaseHighLowSeries::HighValues, &TBaseHighLowSeries::SetHighValues);
    Prop("LowValues", &TBaseHighLowSeries::LowValues, &TBaseHighLowSeries::SetLowValues);
}

TV_PUBLISHED_AS(THighLowSeries, THighLowSeriesClass)
{
    Prop("HighBrush", &THighLowSeries::HighBrush, &THighLowSeries::SetHighBrush);
    Prop("HighPen", &THighLowSeries::HighPen, &THighLowSeries::SetHighPen);
    Prop("LowBrush", &THighLowSeries::LowBrush, &THighLowSeries::SetLowBrush);
    Prop("LowPen", &THighLowSeries::LowPen, &THighLowSeries::SetLowPen);
}

// ---- base ----

TBaseHighLowSeries::TBaseHighLowSeries(TComponent* owner)
    : TChartSeries(owner), lowValues_(new TChartValueList(this, "Low"))
{
    // The high values live in the series' own Y list; only the lows need an extra one.
    YValues()->SetName("High");
}

int TBaseHighLowSeries::AppendHighLow(double x, double high, double low, const String& label, TColor color)
{
    // The low must be pending before InsertXY, which is given only x and the high.
    lowValues_->SetPendingValue(low);
    return InsertXY(x, high, label, color);
}

// Both lists are searched because a low may lie above its high: high 5 with low 8 gives 8. LowestY
// does the same for the minimum.
double TBaseHighLowSeries::HighestY() { return std::max(lowValues_->Highest(), YValues()->Highest()); }

double TBaseHighLowSeries::LowestY() { return std::min(lowValues_->Lowest(), YValues()->Lowest()); }

bool TBaseHighLowSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    return dynamic_cast<const TBaseHighLowSeries*>(series) != nullptr;
}

void TBaseHighLowSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    const double span = r.spanY;
    double x = r.startX, y = RandomInt(RoundHalfEven(span));
    for (int i = 1; i <= count; ++i) {
        // The high drifts both ways: with a span of 100 it changes by RandomInt(20) less 10. Every
        // third low is then y + 17 less RandomInt(25), which gives the sample data some crossings.
        y += RandomInt(RoundHalfEven(span / 5)) - span / 10;
        // Every third low may lie above its high.
        const double low = i % 3 != 0 ? y - RandomInt(RoundHalfEven(span / 5))
                                       : y + RoundHalfEven(span / 6) - RandomInt(RoundHalfEven(span / 4));
        AppendHighLow(x, y, low);
        x += r.stepX;
    }
}

// ---- high-low series ----

THighLowSeries::THighLowSeries(TComponent* owner)
    : TBaseHighLowSeries(owner),
      lowBrush_(std::make_unique<TZebBrush>(TNotifyEvent(this, &THighLowSeries::styleChanged))),
      highPen_(std::make_unique<TZebPen>(TNotifyEvent(this, &THighLowSeries::styleChanged))),
      lowPen_(std::make_unique<TZebPen>(TNotifyEvent(this, &THighLowSeries::styleChanged)))
{
    SetScanVisibleRange(false);
    // Both brushes start clear, so the band shows no fill until a brush gets another style.
    Brush()->SetStyle(bsClear);
    lowBrush_->SetStyle(bsClear);
    // An automatic pen colour makes each connector take its point's colour; drawConnector replaces
    // that only when another colour is set.
    Pen()->SetColor(clAutomatic);
}

THighLowSeries::~THighLowSeries() = default;

void THighLowSeries::SetLowBrush(TZebBrush* value) { lowBrush_->Assign(value); }
void THighLowSeries::SetHighPen(TZebPen* value) { highPen_->Assign(value); }
void THighLowSeries::SetLowPen(TZebPen* value) { lowPen_->Assign(value); }

void THighLowSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<THighLowSeries*>(other)) {
        // HighBrush is the series' own Brush, so only the members added by this class are copied
        // here.
        highPen_->Assign(s->highPen_.get());
        lowPen_->Assign(s->lowPen_.get());
        lowBrush_->Assign(s->lowBrush_.get());
    }
    TBaseHighLowSeries::CopyAppearance(other);
}

void THighLowSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TBaseHighLowSeries::ListGalleryStyles(add);
    // The order must match cases 1 to 4 of ApplyGalleryStyle, which selects by position and not by
    // name.
    for (const char* name : {"Filled", "No Lines", "No High", "No Low"}) add(name);
}

void THighLowSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: HighBrush()->SetStyle(bsSolid); break;
    case 2: Pen()->SetVisible(false); break;
    case 3: highPen_->SetVisible(false); break;
    case 4: lowPen_->SetVisible(false); break;
    default: break;
    }
}

// ---- interpolation ----

bool THighLowSeries::XAscending() const
{
    // Equal neighbours still count as ascending, and so does a list of no or one point. The scan
    // reads the whole list, which is why fillBand calls this once and passes the result on for
    // every pixel.
    const TChartValueList& x = *XValues();
    for (int i = 1; i < x.Count(); ++i)
        if (x.ValueAt(i) < x.ValueAt(i - 1)) return false;
    return true;
}

double THighLowSeries::InterpolateAt(bool high, double x) const { return InterpolateBy(high, x, XAscending()); }

double THighLowSeries::InterpolateBy(bool high, double x, bool bisection) const
{
    const TChartValueList& xs = *XValues();
    const TChartValueList& ys = high ? *YValues() : *LowValues();
    const int count = xs.Count();
    int b;
    if (bisection) {
        // Finds the first X greater than x. For X values 10, 20, 30 and x = 20 that is index 2, so
        // the pair used is 20 and 30.
        b = static_cast<int>(std::upper_bound(xs.Values(), xs.Values() + count, x) - xs.Values());
    } else {
        // Finds the same index as the bisection when the list ascends, but needs no sorted order.
        b = 0;
        while (b < count && !(xs.ValueAt(b) > x)) ++b;
    }
    // Keeps a valid pair b - 1 and b at both ends: with three points, x at the last one gives 3,
    // cut to 2. An x outside the points is extrapolated from the nearest pair. With fewer than two
    // points the bounds of the clamp would cross, so callers must make sure of two.
    b = std::clamp(b, 1, count - 1);
    const double x0 = xs.ValueAt(b - 1), x1 = xs.ValueAt(b);
    // Two points at the same X would make the division below one by zero.
    if (x0 == x1) return 0;
    const double y0 = ys.ValueAt(b - 1), y1 = ys.ValueAt(b);
    // Points (10, 100) and (20, 200) give 150 at x = 15.
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// ---- drawing ----

void THighLowSeries::BeforeDrawPoints()
{
    TBaseHighLowSeries::BeforeDrawPoints();
    firstDrawn_ = true;
    lastSolidColor_ = clWhite;
    // Cleared before the chart test, so a series without a chart keeps no polygons from an earlier
    // frame.
    polygons_.Clear();
    highRun_.clear();
    lowRun_.clear();
    connectors_.clear();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    const bool perPointFills =
        ColorEachPoint() && (HighBrush()->Style() != bsClear || lowBrush_->Style() != bsClear);
    // Gathered lines are drawn after all points. Fills made point by point in DrawPoint would then
    // end up beneath lines they should partly cover, so such fills, like 3-D, draw everything at
    // once.
    gather_ = !chart->View3D() && !perPointFills;
    TChartBoxClip clip(*chart);
    clip.Set();
    // InterpolateBy needs two points.
    if (Count() >= 2) fillBand();
    for (int i = 0; i < polygons_.Count(); ++i) {
        const THighLowPolygon& p = polygons_.Item(i);
        TZebBrush& brush = p.HighAbove ? *HighBrush() : *lowBrush_;
        // A brush left automatic fills in the series' colour.
        const TColor color = brush.Color() == clAutomatic || brush.Color() == clDefault ? SeriesColor() : brush.Color();
        fillPolygon(p.Points, brush, color, true);
    }
}

void THighLowSeries::fillBand()
{
    const TChartAxis& axis = *GetHorizAxis();
    // From the axis minimum towards its maximum: leftward on an inverted axis.
    const int from = axis.ValueToPixel(axis.Minimum()), to = axis.ValueToPixel(axis.Maximum());
    // The step follows the direction from minimum to maximum; with the wrong sign the loop below
    // would run past its end.
    const int step = to >= from ? 1 : -1;
    const double firstX = XValues()->ValueAt(0), highestX = XValues()->Highest();
    const bool bisection = XAscending();
    std::vector<TPoint> upper, lower;
    bool highAbove = false;
    // Ends the current polygon by appending the lower chain backwards, which makes one closed
    // outline: upper (10,5), (11,5) and lower (10,9), (11,8) become (10,5), (11,5), (11,8),
    // (10,9). With no pixels collected it does nothing, as at a first pixel that already has the
    // high above.
    const auto close = [&] {
        if (upper.empty()) return;
        THighLowPolygon polygon{polygons_.Count(), upper, highAbove};
        polygon.Points.insert(polygon.Points.end(), lower.rbegin(), lower.rend());
        polygons_.Add(std::move(polygon));
        upper.clear();
        lower.clear();
    };
    for (int px = from; px != to; px += step) {
        const double v = axis.PixelToValue(px);
        // Columns outside the data are skipped, as InterpolateBy would extend the lines there.
        if (v < firstX || v > highestX) continue;
        const int h = ValueScreenY(InterpolateBy(true, v, bisection));
        const int l = ValueScreenY(InterpolateBy(false, v, bisection));
        // Pixel rows grow downwards, so the smaller row is the higher one. Equal rows count as not
        // above.
        const bool above = h < l;
        if (above != highAbove) {
            close();
            highAbove = above;
        }
        upper.push_back({px, std::min(h, l)});
        lower.push_back({px, std::max(h, l)});
    }
    close();
}

void THighLowSeries::fillPolygon(const std::vector<TPoint>& points, TZebBrush& brush, TColor color, bool band)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const bool is3D = !band && chart.View3D();
    // With a colour per point the band stays empty: DrawPoint fills between the points.
    const TBrushStyle saved = brush.Style();
    const bool perPoint = band && ColorEachPoint();
    if (perPoint) brush.SetStyle(bsClear);
    // A solid band sets the colour that later non-solid bands of the frame take. Until a solid one
    // has been painted, that colour is white.
    if (band) {
        if (brush.Style() == bsSolid)
            lastSolidColor_ = color;
        else
            color = lastSolidColor_;
    }
    canvas.UseBrushColored(brush, color);
    canvas.Pen()->SetStyle(psClear);
    {
        std::optional<TBlendSection> blend;
        if (Transparency() > 0)
            blend.emplace(canvas, canvas.SupportsAlpha() ? TRect{} : BoundsOfPointArray(points), Transparency());
        // Only the quadrilaterals from DrawPoint get here, as band polygons are always drawn flat;
        // the call relies on exactly four corners.
        if (is3D)
            canvas.PlaneFromFourPoints(points[0], points[1], points[2], points[3], DepthRange().middle);
        else
            canvas.Polygon(points);
    }
    // The brush belongs to the series, so the style cleared above for the band must be put back
    // for DrawPoint.
    if (perPoint) brush.SetStyle(saved);
}

void THighLowSeries::drawConnector(int x, int high, int low, TColor color)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    if (Pen()->Color() != clAutomatic) color = Pen()->Color();
    if (gather_) {
        // The pixels a line from high to low covers: its start, not its end.
        if (high == low) return;
        // From high 10 to low 14 the rows are 10 to 13; from high 14 to low 10 they are 11 to 14.
        const TConnector c{x, high < low ? high : low + 1, high < low ? low - 1 : high, color};
        if (!connectors_.empty()) {
            TConnector& last = connectors_.back();
            // Ranges that overlap or touch are joined: 10 to 13 and 14 to 20 become 10 to 20. Only
            // the newest entry is compared, so connectors of different colours keep their drawing
            // order.
            if (last.x == c.x && last.color == c.color && c.top <= last.bottom + 1 && c.bottom >= last.top - 1) {
                last.top = std::min(last.top, c.top);
                last.bottom = std::max(last.bottom, c.bottom);
                return;
            }
        }
        connectors_.push_back(c);
        return;
    }
    canvas.UsePen(*Pen());
    canvas.Pen()->SetColor(color);
    if (chart.View3D())
        canvas.LineAtZ(x, high, x, low, DepthRange().middle);
    else
        canvas.DrawLine(x, high, x, low);
}

void THighLowSeries::drawLine(TZebPen& pen, std::vector<TPoint>& run, int y0, int y1, int x)
{
    if (!pen.Visible()) return;
    if (gather_) {
        // A run goes on only if it ends at the previous point. After a null point it does not, so
        // the old run is drawn and a new one begins, which leaves the gap open.
        if (run.empty() || run.back() != TPoint{previousX_, y0}) {
            flushRun(pen, run);
            run.push_back({previousX_, y0});
        }
        run.push_back({x, y1});
        return;
    }
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(pen);
    if (ParentChart()->View3D())
        canvas.LineAtZ(previousX_, y0, x, y1, DepthRange().middle);
    else
        canvas.DrawLine(previousX_, y0, x, y1);
}

void THighLowSeries::flushRun(TZebPen& pen, std::vector<TPoint>& run)
{
    if (run.size() >= 2) {
        // Within one pixel column the path covers the rows from its lowest to its highest point,
        // so entering, lowest, highest and leaving point cover them alike.
        std::vector<TPoint> path;
        path.reserve(run.size());
        // Handles one pixel column per pass. Rows 20, 35, 12, 25 in a column become 20, 12, 35,
        // 25; repeated points are dropped, so a column with one point adds just one. The inner
        // loop takes at least one point, so i always advances.
        for (size_t i = 0; i < run.size();) {
            size_t j = i;
            TPoint low = run[i], high = run[i];
            for (; j < run.size() && run[j].X == run[i].X; ++j) {
                if (run[j].Y < low.Y) low = run[j];
                if (run[j].Y > high.Y) high = run[j];
            }
            for (const TPoint& p : {run[i], low, high, run[j - 1]})
                if (path.empty() || path.back() != p) path.push_back(p);
            i = j;
        }
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        canvas.UsePen(pen);
        canvas.Polyline(path);
    }
    run.clear();
}

void THighLowSeries::flushConnectors()
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(*Pen());
    for (const TConnector& c : connectors_) {
        canvas.Pen()->SetColor(c.color);
        // The stored bottom row is to be drawn, but the line leaves out its end pixel, hence the
        // extra one.
        canvas.DrawLine(c.x, c.top, c.x, c.bottom + 1);
    }
    connectors_.clear();
}

void THighLowSeries::AfterDrawPoints()
{
    if (ParentChart() && gather_) {
        // Both lines go first so that the connectors lie on top of them.
        flushRun(*highPen_, highRun_);
        flushRun(*lowPen_, lowRun_);
        flushConnectors();
    }
    TBaseHighLowSeries::AfterDrawPoints();
}

void THighLowSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    const int x = PointScreenX(index), h = PointScreenY(index), l = ValueScreenY(LowValues()->ValueAt(index));
    // The first point drawn has no predecessor in this frame, so it only records its pixels. The
    // test for index 0 also keeps index - 1 valid below.
    if (firstDrawn_ || index == 0) {
        firstDrawn_ = false;
        previousX_ = x, previousHigh_ = h, previousLow_ = l;
        return;
    }
    const bool nullHere = IsNullPoint(index), nullBefore = IsNullPoint(index - 1);
    if (!nullHere && !nullBefore) {
        // The values at the right-hand point choose the brush for the whole quadrilateral; equal
        // values take the low brush.
        TZebBrush& brush =
            YValues()->ValueAt(index) > LowValues()->ValueAt(index) ? *HighBrush() : *lowBrush_;
        if (brush.Style() != bsClear && ColorEachPoint()) {
            // The corners go round the outline, down the previous point and up this one. The fill
            // takes the previous point's colour.
            const std::vector<TPoint> quad{
                {previousX_, previousHigh_}, {previousX_, previousLow_}, {x, l}, {x, h}};
            fillPolygon(quad, brush, GetPointColor(index - 1), false);
        }
        drawLine(*highPen_, highRun_, previousHigh_, h, x);
        drawLine(*lowPen_, lowRun_, previousLow_, l, x);
    }
    if (Pen()->Visible()) {
        // The connector of the previous point waits until the segment to its right is drawn, so
        // that the segment does not cover it.
        if (!nullBefore) drawConnector(previousX_, previousHigh_, previousLow_, GetPointColor(index - 1));
        // The last point has no successor to draw its connector: it draws its own.
        if (index == LastVisibleIndex() && !nullHere) drawConnector(x, h, l, GetPointColor(index));
    }
    // Recorded for a null point too; nullBefore then keeps the next call from drawing anything
    // that starts there.
    previousX_ = x, previousHigh_ = h, previousLow_ = l;
}

int THighLowSeries::HitTest(int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    const int first = FirstVisibleIndex();
    if (!chart || first == -1) return -1;
    const int last = std::min(LastVisibleIndex(), Count() - 1);
    const int z = DepthRange().middle;
    // In 3-D the corners are projected at the middle depth, where the lines are drawn, so the
    // click is compared with what is on screen.
    const auto corner = [&](int index, bool high) {
        const TPoint p{PointScreenX(index),
                       high ? PointScreenY(index) : ValueScreenY(LowValues()->ValueAt(index))};
        return chart->View3D() ? chart->Canvas3D()->ProjectPointAtZ(p, z) : p;
    };
    // Tests the area between each pair of neighbours and returns the right-hand one. A single
    // visible point has no such area and is never hit.
    for (int i = first + 1; i <= last; ++i) {
        const TPoint quad[] = {corner(i - 1, true), corner(i - 1, false), corner(i, false), corner(i, true)};
        if (IsInsidePolygon({x, y}, quad)) return i;
    }
    return -1;
}
