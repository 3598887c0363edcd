#include "chart/series_ext/stats/RenkoSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"

namespace {

class TRenkoSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TRenkoSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TRenkoSeries, TRenkoSeriesClass)
{
    Prop("BoxSize", &TRenkoSeries::BoxSize, &TRenkoSeries::SetBoxSize, 1.0);
    PropColor("DownSwingColor", &TRenkoSeries::DownSwingColor, &TRenkoSeries::SetDownSwingColor, clBlack);
    Prop("Draw3D", &TRenkoSeries::Draw3D, &TRenkoSeries::SetDraw3D, true);
    PropColor("UpSwingColor", &TRenkoSeries::UpSwingColor, &TRenkoSeries::SetUpSwingColor, clWhite);
}

double RenkoBrickCount(double a, double b, double boxSize)
{
    if (!(boxSize > 0)) return 0;
    const double boxes = std::fabs(b - a) / boxSize;
    if (!std::isfinite(boxes)) return 0;
    // From 2^52 on a double holds whole numbers only: nothing to round (a hundred times it may not fit).
    if (boxes >= 0x1p52) return boxes;
    // Two decimals first: the small error of the division must not flip a half-way case.
    const double twoDecimals = std::floor(boxes * 100 + 0.5) / 100;
    return twoDecimals - std::floor(twoDecimals) == 0.5 ? 2 * std::round(twoDecimals / 2) : std::round(twoDecimals);
}

TRenkoSeries::TRenkoSeries(TComponent* owner) : TChartSeries(owner) { XValues()->InitDateTime(false); }

void TRenkoSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TRenkoSeries*>(source)) boxSize_ = s->boxSize_;
    TChartSeries::Assign(source);
}

void TRenkoSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TRenkoSeries*>(other)) {
        downSwingColor_ = s->downSwingColor_;
        draw3D_ = s->draw3D_;
        upSwingColor_ = s->upSwingColor_;
    }
    TChartSeries::CopyAppearance(other);
}

String TRenkoSeries::FormatLegendText(int index, TLegendTextStyle) const { return index == 0 ? TxtUp : TxtDown; }

void TRenkoSeries::widen(double level)
{
    low_ = std::min(low_, level);
    high_ = std::max(high_, level);
}

void TRenkoSeries::drawBricks(bool up, double count, double level, double start)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D() || !GetHorizAxis() || !GetVertAxis()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const double sign = up ? 1 : -1;
    // Bricks left of the axis or right of it cost nothing.
    const double lo = std::min(GetHorizAxis()->Minimum(), GetHorizAxis()->Maximum());
    const double hi = std::max(GetHorizAxis()->Minimum(), GetHorizAxis()->Maximum());
    const double first = std::max(0.0, std::floor(lo - 0.5) - start), last = std::min(count - 1, std::ceil(hi + 0.5) - start);
    if (!(first <= last)) return;
    // Bricks narrower than a pixel are drawn a pixel column's worth at a time, as one rectangle
    // from the first one's edges to the last one's: a frame costs the columns, not the bricks.
    const double columns = std::abs(ValueScreenX(start + last + 0.5) - ValueScreenX(start + first - 0.5)) + 1.0;
    const double bricks = last - first + 1;
    const double group = bricks > columns ? std::ceil(bricks / columns) : 1;
    const auto groups = static_cast<Int64>(std::ceil(bricks / group));  // at most the columns and one
    for (Int64 g = 0; g < groups; ++g) {
        const double b = first + static_cast<double>(g) * group, end = std::min(b + group - 1, last);
        const int left = ValueScreenX(start + b - 0.5), right = ValueScreenX(start + end + 0.5);
        const int y0 = ValueScreenY(level + sign * b * boxSize_), y1 = ValueScreenY(level + sign * (end + 1) * boxSize_);
        const TRect rect{std::min(left, right), std::min(y0, y1), std::max(left, right), std::max(y0, y1)};
        std::optional<TBlendSection> blend;
        if (blend_) blend.emplace(canvas, rect, Transparency());
        canvas.SelectBrush(*Brush(), up ? upSwingColor_ : downSwingColor_, Brush()->Color());
        canvas.UsePen(*Pen());
        if (chart->View3D() && draw3D_)
            canvas.DrawBox(rect.Left, rect.Right, rect.Top, rect.Bottom, DepthRange().start, DepthRange().end, true);
        else
            canvas.RectangleAtZ(rect, DepthRange().middle);
    }
}

double TRenkoSeries::CalcBricks(bool draw)
{
    TChartValueList& v = *YValues();
    const int n = Count();
    low_ = n > 0 ? v.Lowest() : 0;
    high_ = n > 0 ? v.Highest() : 0;
    if (n <= 1) return 0;
    int i = 1;
    while (i < n && RenkoBrickCount(v[0], v[i], boxSize_) == 0) ++i;
    if (i == n) return 0;
    low_ = high_ = v[0];
    double k = RenkoBrickCount(v[0], v[i], boxSize_);
    bool up = v[i] > v[0];
    if (draw) drawBricks(up, k, v[0], 0);
    double level = v[0] + (up ? k : -k) * boxSize_;
    widen(level);
    double total = k;
    for (int j = i + 1; j < n; ++j) {
        const bool direction = v[j] > level;
        // A turn starts the new column from the far edge of the last brick.
        if (direction != up) level += direction ? boxSize_ : -boxSize_;
        up = direction;
        k = RenkoBrickCount(v[j], level, boxSize_);
        if (k > 0) {
            if (draw) drawBricks(up, k, level, total);
            level += (up ? k : -k) * boxSize_;
            widen(level);
            total += k;
        }
    }
    return total;
}

double TRenkoSeries::LowestY()
{
    CalcBricks(false);
    return low_;
}

double TRenkoSeries::HighestY()
{
    CalcBricks(false);
    return high_;
}

void TRenkoSeries::FindVisibleRange()
{
    TChartSeries::FindVisibleRange();
    // The bricks are not the points: marks and hits still index points only.
    const double bricks = CalcBricks(false);
    SetVisibleRange(bricks > 0 ? 0 : -1, static_cast<int>(std::min(bricks, static_cast<double>(Count()))) - 1);
}

void TRenkoSeries::DrawVisiblePoints()
{
    TChartSeries::DrawVisiblePoints();
    blend_ = Transparency() > 0;
    CalcBricks(true);
    blend_ = false;
}

void TRenkoSeries::SetupGalleryPreview()
{
    TChartSeries::SetupGalleryPreview();
    FillWithSamples(5);
}

void TRenkoSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    double x = r.startX;
    for (int i = 0; i < count; ++i) {
        InsertXY(x, (1 + RandomInt(2)) * (count + 2.0));
        x += r.stepX;
    }
}
