// Bezier series: every point takes part in the curve, visible or not, so scrolling does not
// change the shape of a segment.
#include "chart/series/BezierSeries.h"

#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartException.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "platform/graphics/GdiConsts.h"

namespace {

class TBezierSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TCustomSeriesEditor"; }
};

}  // namespace

// The default of 32 is the number of straight pieces in a segment, not the number of data points.
TV_PUBLISHED_AS(TBezierSeries, TBezierSeriesClass)
{
    PropEnum("BezierStyle", &TBezierSeries::BezierStyle, &TBezierSeries::SetBezierStyle, bsWindows,
             TBezierStyleNames);
    Prop("LinePen", &TBezierSeries::LinePen, &TBezierSeries::SetLinePen);
    Prop("NumBezierPoints", &TBezierSeries::NumBezierPoints, &TBezierSeries::SetNumBezierPoints, 32);
}

TBezierSeries::TBezierSeries(TComponent* owner) : TCustomSeries(owner) {}

// The style and the step count are copied just from another Bezier series; other sources still
// pass through the inherited copy.
void TBezierSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TBezierSeries*>(source)) {
        bezierStyle_ = s->bezierStyle_;
        numBezierPoints_ = s->numBezierPoints_;
    }
    TCustomSeries::Assign(source);
}

void TBezierSeries::SetBezierStyle(TBezierStyle value) { Change(bezierStyle_, value); }

// Both limits are checked before the change, so a rejected value leaves the old count in force.
// Two is the least accepted: one step at the middle of the curve and one at its end.
void TBezierSeries::SetNumBezierPoints(int value)
{
    if (value < 2) throw ChartException(TxtNumberOfBezierPointsShould);
    CheckLimit(value, MaxBezierPoints);
    Change(numBezierPoints_, value);
}

// The curve is drawn with LinePen, so the pen must follow the series colour.
void TBezierSeries::SetSeriesColor(TColor value)
{
    TCustomSeries::SetSeriesColor(value);
    LinePen()->SetColor(value);
}

void TBezierSeries::SetupGalleryPreview()
{
    TCustomSeries::SetupGalleryPreview();
    FillWithSamples(3);
    SetColorEachPoint(true);
    Pointer()->SetDraw3D(false);
    SetBezierStyle(bsBezier3);
}

// Draws one segment ending at point k, with kind 2 using three points and kind 3 using four. The
// pen must already stand on the segment's first point, since the loop starts at step 1. The caller
// guarantees a chart, a filled points_ and k of at least kind and below the count.
void TBezierSeries::drawSegment(int kind, int k)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // A segment spans several points but has one colour, that of its last point.
    if (ColorEachPoint() && ColorEachLine()) canvas.Pen()->SetColor(GetPointColor(k));
    const int n = numBezierPoints_, z = DepthRange().start;
    const auto at = [this](int i) {
        const TPoint& p = points_[static_cast<size_t>(i)];
        return std::pair<double, double>{p.X, p.Y};
    };
    for (int i = 1; i <= n; ++i) {
        // t runs from 1/n to 1, and at 1 the weights of the other points vanish, so the segment
        // ends exactly on point k and the next one can continue there.
        const double t = static_cast<double>(i) / n, m = 1 - t;
        double x, y;
        if (kind == 2) {
            const auto [x0, y0] = at(k - 2);
            const auto [x1, y1] = at(k - 1);
            const auto [x2, y2] = at(k);
            // Halfway through (0,0), (10,20), (20,0) the weights are 1/4, 1/2 and 1/4, which gives
            // (10,10): the middle point pulls the curve without lying on it.
            x = x0 * m * m + 2 * x1 * t * m + x2 * t * t;
            y = y0 * m * m + 2 * y1 * t * m + y2 * t * t;
        } else {
            const auto [x0, y0] = at(k - 3);
            const auto [x1, y1] = at(k - 2);
            const auto [x2, y2] = at(k - 1);
            const auto [x3, y3] = at(k);
            // Halfway along, the four weights are 1/8, 3/8, 3/8 and 1/8.
            x = x0 * m * m * m + 3 * x1 * t * m * m + 3 * x2 * t * t * m + x3 * t * t * t;
            y = y0 * m * m * m + 3 * y1 * t * m * m + 3 * y2 * t * t * m + y3 * t * t * t;
        }
        const int px = RoundHalfEven(x), py = RoundHalfEven(y);
        if (chart.View3D())
            canvas.LineToXYZ(px, py, z);
        else
            canvas.LineTo(px, py);
    }
}

void TBezierSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int count = Count();
    // Resized before the empty check, so a series that lost its points keeps no old pixels.
    points_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) points_[static_cast<size_t>(i)] = {PointScreenX(i), PointScreenY(i)};
    if (count == 0) return;
    std::optional<TBlendSection> blend;
    // The section lives to the end of the method and so covers the point symbols as well as the
    // curve. A canvas without alpha support gets the whole chart rectangle.
    if (Transparency() > 0) blend.emplace(canvas, canvas.SupportsAlpha() ? TRect{} : chart->ChartRect(), Transparency());
    canvas.UsePen(*LinePen());
    // An automatic series colour is picked, not stored, so the pen never received it.
    if (!IsSeriesColorStored()) canvas.Pen()->SetColor(SeriesColor());
    canvas.Brush()->SetStyle(bsClear);
    // A transparent background leaves the gaps of a dashed pen unpainted.
    canvas.SetBackgroundMode(TRANSPARENT);
    if (chart->View3D())
        canvas.MoveToXYZ(points_[0].X, points_[0].Y, DepthRange().start);
    else
        canvas.MoveTo(points_[0].X, points_[0].Y);
    // Segment ends past the last point are skipped.
    switch (bezierStyle_) {
    case bsWindows:
        // The first segment takes points 0 to 2, then each cubic adds three more: 9 points give
        // segments ending at 2, 5 and 8, while with 7 points the last one is not reached.
        if (count > 2) drawSegment(2, 2);
        for (int k = 5; k < count; k += 3) drawSegment(3, k);
        break;
    case bsBezier3:
        // Each segment starts where the previous one ended: 6 points give ends at 2 and 4, and
        // point 5 stays off the curve.
        for (int k = 2; k < count; k += 2) drawSegment(2, k);
        break;
    case bsBezier4:
        for (int k = 3; k < count; k += 3) drawSegment(3, k);
        break;
    }
    // Symbols come after the curve and so lie over it. A null point can lose its symbol here, yet
    // it still shapes the curve above.
    if (Pointer()->Visible())
        for (int j = 0; j < count; ++j)
            if (!(IsNullPoint(j) && TreatNulls() == tnDontPaint))
                DrawPointSymbol(points_[static_cast<size_t>(j)].X, points_[static_cast<size_t>(j)].Y, j,
                                GetPointColor(j));
}
