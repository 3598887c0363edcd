// Drawing of the line, area and point family: the whole-series passes, one point with the segment
// or step into it, areas down to the origin, pointers around the segments, nulls, clamping, the
// one-call draw styles, and the pointer symbols, hover pens and legend symbols.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <vector>

#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Path.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/ZebSelected.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineColumns.h"
#include "chart/series/SeriesDrawing_p.h"
#include "platform/rtl/ScopedValue.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A column's rows taken back from its last point, as ValueScreenY gives each, converted a block at a
// time as the walk reaches them: a walk back usually stops well before the column's first point.
class TRowsBack {
public:
    TRowsBack(const TChartSeries& series, const double* ys, int first) : series_(series), ys_(ys), first_(first) {}
    static constexpr int Block = 64;
    int operator()(int i)
    {
        if (i < from_ || i >= to_) load(i);
        return rows_[i - from_];
    }
    // The rows of points i - n + 1 .. i (n at most Block, none before the first).
    const int* block(int i, int n)
    {
        if (i - n + 1 < from_ || i >= to_) load(i);
        return rows_ + (i - n + 1 - from_);
    }

private:
    void load(int i)
    {
        from_ = std::max(first_, i - Block + 1), to_ = i + 1;
        const TChartAxis* axis = series_.GetVertAxis();
        if (axis && axis->LinearPixels(ys_ + from_, to_ - from_, false, rows_)) return;
        for (int k = from_; k < to_; ++k) rows_[k - from_] = series_.ValueScreenY(ys_[k]);
    }
    const TChartSeries& series_;
    const double* ys_;
    int first_, from_ = 0, to_ = 0;
    int rows_[Block];
};

// Whether two pens stroke the same pixels, whatever their colours.
bool StrokesAlike(const TZebPen& a, const TZebPen& b)
{
    return a.Width() == b.Width() && a.Style() == b.Style() && a.Mode() == b.Mode() && a.EndStyle() == b.EndStyle() &&
           a.JoinStyle() == b.JoinStyle() && a.SmallDots() == b.SmallDots() &&
           a.HasGradientFill() == b.HasGradientFill();
}

// Whether an edge along the depth moved by shift passes the same pixels traced either way: one row
// a column, or straight along a row or a column.
bool TracedAlike(TPoint shift) { return shift.X == 0 || shift.Y == 0 || std::abs(shift.X) == std::abs(shift.Y); }

// Bit k set where rows[k] lies outside [low, high] (eight rows).
unsigned PastRows(const int* rows, int low, int high)
{
#if defined(__SSE2__)
    const __m128i lo = _mm_set1_epi32(low), hi = _mm_set1_epi32(high);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows)),
                  b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + 4));
    const __m128i pastA = _mm_or_si128(_mm_cmplt_epi32(a, lo), _mm_cmpgt_epi32(a, hi)),
                  pastB = _mm_or_si128(_mm_cmplt_epi32(b, lo), _mm_cmpgt_epi32(b, hi));
    const int first = _mm_movemask_ps(_mm_castsi128_ps(pastA)), second = _mm_movemask_ps(_mm_castsi128_ps(pastB));
    return static_cast<unsigned>(first | second << 4);
#else
    unsigned past = 0;
    for (int k = 0; k < 8; ++k) past |= static_cast<unsigned>(rows[k] < low || rows[k] > high) << k;
    return past;
#endif
}

// A pen shown for one call without telling its owner.
class TPenShown {
public:
    // The change event is copied only when the pen is to be shown: lines take this for every segment.
    TPenShown(TZebPen& pen, bool show) : pen_(pen), saved_(pen.Visible())
    {
        if (!show || saved_) return;
        change_ = pen_.OnChange();
        pen_.SetOnChange({});
        pen_.SetVisible(true);
        active_ = true;
    }
    ~TPenShown()
    {
        if (!active_) return;
        pen_.SetVisible(saved_);
        pen_.SetOnChange(change_);
    }
    TPenShown(const TPenShown&) = delete;
    TPenShown& operator=(const TPenShown&) = delete;

private:
    TZebPen& pen_;
    bool saved_;
    TNotifyEvent change_;
    bool active_ = false;
};

// The chart's axes with fast pixel conversion meanwhile.
class TFastPixels {
public:
    TFastPixels(TCustomAxisPanel& chart, bool on) : axes_(chart.Axes()), saved_(axes_.FastPixelCalc())
    {
        if (on && !saved_) axes_.SetFastPixelCalc(true);
    }
    ~TFastPixels()
    {
        if (axes_.FastPixelCalc() != saved_) axes_.SetFastPixelCalc(saved_);
    }
    TFastPixels(const TFastPixels&) = delete;
    TFastPixels& operator=(const TFastPixels&) = delete;

private:
    TChartAxes& axes_;
    bool saved_;
};

constexpr int Limit = MaxPixelCoordinate;

int limited(int v) { return std::clamp(v, -Limit, Limit); }

// Moves p along the line from q until both coordinates lie within the pixel limit.
void clampOnLine(int qx, int qy, int& px, int& py)
{
    if (px >= -Limit && px <= Limit && py >= -Limit && py <= Limit) return;
    double x = px, y = py;
    const auto cut = [&](double& main, double& other, double qMain, double qOther) {
        if (std::fabs(main) <= Limit || main == qMain) return;
        const double edge = main > 0 ? Limit : -Limit;
        const double t = (edge - qMain) / (main - qMain);
        other = qOther + t * (other - qOther);
        main = edge;
    };
    cut(x, y, qx, qy);
    cut(y, x, qy, qx);
    px = limited(RoundHalfEven(x));
    py = limited(RoundHalfEven(y));
}

}  // namespace

// ---- whole series ----

void TCustomSeries::drawPointsLoop()
{
    column_.active = false;
    reduceColumns_ = columnsReducible(*ParentChart()->Canvas3D());
    if (columnWalkApplies())
        drawColumnWalk();
    else if (ribbonWalkApplies() || areaRibbonWalkApplies())
        drawRibbonColumns();
    else if (areaWalkApplies())
        drawAreaColumns();
    else
        TChartSeries::DrawVisiblePoints();
    flushColumn();
}

void TCustomSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    chartRect_ = chart->ChartRect();
    prevColor_ = clAutomatic;
    const TFastPixels fast(*chart, drawLines_);

    if (!inEffectPass_) {
        if (TSeriesVisual* visual = lineVisual()) return drawThroughVisual(canvas, *visual);
        if (shadow_->Visible() && shadow_->LargestSize() > 0) effectPass(*shadow_, 1);
        if (emboss_->Visible() && emboss_->LargestSize() > 0) effectPass(*emboss_, -1);
        if (outLine_ && outLine_->Visible()) outlinePass();
    }
    if (!chart->View3D() && drawLines_ && !Pen()->Visible() && !pointer_->Visible() && !drawArea_) Pen()->Show();
    if (drawAllAtOnce(*LinePen(), SeriesColor(), true)) return;
    canvas.UseBrush(*Brush());
    drawPointsLoop();
}

TSeriesVisual* TCustomSeries::lineVisual()
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart->View3D() || !(drawArea_ || drawLines_) || !VisualsOrNull() || FirstVisibleIndex() < 0) return nullptr;
    return Visuals().VisualAt(FirstVisibleIndex());
}

void TCustomSeries::drawThroughVisual(TCanvas3D& canvas, TSeriesVisual& visual)
{
    const TScopedValue<TSeriesVisual*> handing(visual_, &visual);
    visual.SetClosing(false);
    visual.ClearPoints();
    TChartValueList& main = *MandatoryValueList();
    const int first = FirstVisibleIndex(), last = std::max(first, LastVisibleIndex());
    const int low = MainValueToScreen(main.Lowest()), high = MainValueToScreen(main.Highest());
    const TRect block = YMandatory() ? TRect{PointScreenX(first), high, PointScreenX(last), low}
                                     : TRect{low, PointScreenY(first), high, PointScreenY(last)};
    const TElementScope element(canvas, "Visual", &visual);
    const auto depth = ComputeDepthRange();
    visual.PlaceBlock(block, ParentChart()->Height(), depth.start, depth.end);
    canvas.UseBrush(*Brush());
    drawPointsLoop();
    visual.Draw(canvas, *LinePen(), *Brush(), Transparency(), SeriesColor());
}

void TCustomSeries::handToVisual(int index, int x, int y)
{
    TColor color = GetStoredColor(index);
    if (color == clAutomatic && ColorEachPoint()) color = GetPointColor(index);
    const int height = ParentChart()->Height();
    if (stairs_ && !visual_->Points().empty()) {
        const TPoint corner = invertedStairs_ ? TPoint{prevX_, y} : TPoint{x, prevY_};
        visual_->AddPoint(height - corner.Y, corner.X, color);
    }
    visual_->AddPoint(height - y, x, color);
}

void TCustomSeries::effectPass(const TZebShadow& effect, int direction)
{
    TCustomAxisPanel* chart = ParentChart();
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return;
    const TColor savedColor = SeriesColor();
    const bool savedStored = IsSeriesColorStored();
    const TScopedValue<bool> eachLine(colorEachLine_, false);
    const TScopedValue<bool> inPass(inEffectPass_, true);
    const bool pointerShown = pointer_->Visible(), penShown = Pen()->Visible();
    const TAutoRepaintOff quiet(chart);
    SetSeriesColor(effect.Color());
    pointer_->SetVisible(false);
    Pen()->SetVisible(false);
    const int dx = direction * effect.HorizSize(), dy = direction * effect.VertSize();
    h->SetPixelBounds(h->StartPixel() + dx, h->EndPixel() + dx);
    v->SetPixelBounds(v->StartPixel() + dy, v->EndPixel() + dy);
    try {
        drawPointsLoop();
    } catch (...) {
        h->SetPixelBounds(h->StartPixel() - dx, h->EndPixel() - dx);
        v->SetPixelBounds(v->StartPixel() - dy, v->EndPixel() - dy);
        throw;
    }
    h->SetPixelBounds(h->StartPixel() - dx, h->EndPixel() - dx);
    v->SetPixelBounds(v->StartPixel() - dy, v->EndPixel() - dy);
    pointer_->SetVisible(pointerShown);
    Pen()->SetVisible(penShown);
    if (savedStored)
        SetSeriesColor(savedColor);
    else
        ResetSeriesColor();
}

void TCustomSeries::outlinePass()
{
    if (drawAllAtOnce(*outLine_, outLine_->Color(), false)) return;
    TCustomAxisPanel* chart = ParentChart();
    const TAutoRepaintOff quiet(chart);
    const TScopedValue<bool> inPass(inEffectPass_, true);
    TZebPen saved;
    saved.Assign(LinePen());
    const int lineWidth = LinePen()->Visible() ? LinePen()->Width() : 1;
    const TColor savedColor = SeriesColor();
    const bool savedStored = IsSeriesColorStored();
    SetSeriesColor(outLine_->Color());
    LinePen()->Assign(outLine_.get());
    LinePen()->SetWidth(2 * outLine_->Width() + lineWidth);
    drawPointsLoop();
    LinePen()->Assign(&saved);
    if (chart->View3D())
        savedStored ? SetSeriesColor(savedColor) : ResetSeriesColor();
    else
        SetSeriesColor(LinePen()->Color());
}

// One polyline, polygon or curve for the whole series; false when this series draws per point.
bool TCustomSeries::drawAllAtOnce(TZebPen& pen, TColor color, bool withPointers)
{
    TCustomAxisPanel* chart = ParentChart();
    if ((ColorEachPoint() && colorEachLine_) || (!drawArea_ && !drawLines_) || drawStyle_ == dsSegments ||
        chart->View3D())
        return false;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int count = Count();
    int first = FirstDrawnIndex();
    if (first > 0) --first;
    int last = LastDrawnIndex();
    bool partial = false;
    double r = 0;
    if (drawnFraction_ != 1.0f) {
        const double scaled = count * static_cast<double>(drawnFraction_);
        last = std::min(static_cast<int>(std::trunc(scaled)), count - 1);
        if (last < first) {
            last = first;
        } else if (last < count - 1) {
            r = scaled - std::trunc(scaled);
            partial = r > 0;  // a whole number of points draws no partial point
        }
    }
    if (!partial && last <= first) return true;
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(canvas, canvas.DrawBounds(), Transparency());

    std::vector<TPoint> points;
    points.reserve(static_cast<size_t>(last - first + 1) * (stairs_ ? 2 : 1) + 3);
    for (int i = first; i <= last; ++i) {
        const TPoint p{PointScreenX(i), PointScreenY(i)};
        points.push_back(p);
        if (stairs_ && i < last) {
            const TPoint n{PointScreenX(i + 1), PointScreenY(i + 1)};
            points.push_back(invertedStairs_ ? TPoint{p.X, n.Y} : TPoint{n.X, p.Y});
        }
    }
    int partialX = 0, partialY = 0;
    if (partial) {
        const double at = IndependentValueList()->ValueAt(last) + r;
        const int value = InterpolatedPixel(last, last + 1, at);
        if (YMandatory())
            partialX = ValueScreenX(at), partialY = value;
        else
            partialX = value, partialY = ValueScreenY(at);
        points.push_back({partialX, partialY});
    }
    const int z = ComputeDepthRange().start;
    if (withPointers) drawAllPointers(first, last, true, partial ? last + 1 : -1, partialX, partialY, r);
    if (drawArea_) {
        const int origin = OriginPixel(last);
        canvas.SelectPen(pen, color);
        canvas.UseBrushColored(*areaBrush_, color);
        const TPoint firstPoint = points.front(), lastPoint = points.back();
        if (drawStyle_ == dsAll) {
            if (YMandatory())
                points.push_back({lastPoint.X, origin}), points.push_back({firstPoint.X, origin});
            else
                points.push_back({origin, lastPoint.Y}), points.push_back({origin, firstPoint.Y});
            canvas.PolygonAtZ(points, z);
        } else {
            // The curve through the points, closed by straight lines down to the origin.
            TOwnedPtr<TZebBasePath> path(canvas.StartPath());
            path->MoveToPoint(firstPoint);
            path->AddPoints(points, 0.5f, false);
            path->LineToPoint(YMandatory() ? TPoint{lastPoint.X, origin} : TPoint{origin, lastPoint.Y});
            path->LineToPoint(YMandatory() ? TPoint{firstPoint.X, origin} : TPoint{origin, firstPoint.Y});
            path->CloseFigure();
            path->DrawWith(canvas);
        }
        if (areaLinesPen_->Visible()) {
            canvas.UsePen(*areaLinesPen_);
            for (size_t i = 1; i < points.size(); ++i) {
                const TPoint p = points[i];
                if (YMandatory())
                    canvas.LineAtZ(p.X, p.Y, p.X, origin, z);
                else
                    canvas.LineAtZ(p.X, p.Y, origin, p.Y, z);
            }
        }
    } else {
        canvas.SelectPen(pen, color);
        if (drawStyle_ == dsAll) {
            canvas.PolylineAtZ(points, z);
        } else {
            canvas.Brush()->SetStyle(bsClear);
            canvas.PolylineOrPolygon(points, 0.5f, false);
        }
    }
    if (withPointers) drawAllPointers(first, last, false, partial ? last + 1 : -1, partialX, partialY, r);
    return true;
}

void TCustomSeries::drawAllPointers(int first, int last, bool behind, int partialIndex, int partialX, int partialY,
                                    double r)
{
    if (!pointer_->Visible() || pointerBehind_ != behind) return;
    for (int i = std::max(first, FirstDrawnIndex()); i <= last; ++i)
        if (IsPointUsable(i)) DrawPointSymbol(PointScreenX(i), PointScreenY(i), i, GetPointColor(i));
    if (partialIndex < 0 || partialIndex >= Count() || !IsPointUsable(partialIndex)) return;
    const Byte alpha = static_cast<Byte>(255 - RoundHalfEven(r * 255));
    TZebPen& pen = *pointer_->Pen();
    const TColor savedPen = pen.Color();
    pen.SetColor(TZebCanvas::ColorWithAlpha(savedPen, alpha));
    DrawPointSymbol(partialX, partialY, partialIndex, TZebCanvas::ColorWithAlpha(GetPointColor(partialIndex), alpha));
    pen.SetColor(savedPen);
}

// ---- one point ----

void TCustomSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const bool forward = IsPointOrderForward();
    TColor c = GetPointColor(index);
    if (drawArea_ && !forward && index + 1 < Count()) c = GetPointColor(index + 1);
    int x = PointScreenX(index), y = PointScreenY(index);
    if (breakPlace_.active) (breakPlace_.horizontal ? x : y) = breakPlace_.pixel;
    const int firstDrawn = FirstDrawnIndex(), lastDrawn = LastDrawnIndex();
    if (TreatNulls() == tnSkip && IsNullPoint(index)) {
        if (index == firstDrawn) {
            for (int i = index + 1; i < Count(); ++i)
                if (!IsNullPoint(i)) {
                    x = PointScreenX(i), y = PointScreenY(i);
                    break;
                }
        } else {
            x = prevX_, y = prevY_;
        }
    }
    if (prevColor_ == clNullPoint && TreatNulls() == tnDontPaint) prevX_ = x, prevY_ = y;
    origin_ = OriginPixel(index);
    const bool isLast = index == lastDrawn;
    const int neighbour = forward ? std::max(index - 1, FirstVisibleIndex()) : std::min(index + 1, LastVisibleIndex());
    // A flat line takes no brush: setting its colour would only re-apply the brush twice a point.
    if (drawArea_ || pointer_->Visible() || chart->View3D()) canvas.Brush()->SetColor(c);
    const bool true3D = canvas.IsTrue3D();

    if (index == firstDrawn) {
        // How steeply the slot's depth rises: a segment rising faster faces away and is darkened.
        if (dark3D_ && !visual_)
            slopeRatio_ = chart->SeriesWidth3D == 0
                              ? 1.0
                              : std::fabs(static_cast<double>(chart->SeriesHeight3D) / chart->SeriesWidth3D);
        if (firstDrawn == FirstVisibleIndex() && index > 0)
            drawLeadIn(index, x, y, c);
        else if (visual_)
            handToVisual(index, x, y);
        if (isLast || true3D) drawOwnPointer(index, x, y, c);
        if (!visual_ && drawArea_ && chart->View3D() && true3D) {
            const auto depth = ComputeDepthRange();
            canvas.PlaneAlongYZ(x, y, origin_, depth.start, depth.end);
        }
    } else if (isLast) {
        drawSegment(index, x, y, c, !true3D, neighbour, true);
        if (firstDrawn == LastVisibleIndex() && index > 0) drawLeadIn(index, x, y, c);
        if (true3D) drawOwnPointer(index, x, y, c);
    } else if (true3D) {
        drawSegment(index, x, y, c, false, neighbour, false);
        drawOwnPointer(index, x, y, c);
    } else {
        drawSegment(index, x, y, c, true, neighbour, false);
    }
    prevX_ = x, prevY_ = y;
    prevOrigin_ = origin_;
    prevColor_ = c;
}

void TCustomSeries::DrawPointAtBreak(int index, int gap, double start, double end, TChartAxis* axis)
{
    (void)end;
    if (!axis) return DrawPoint(index);
    // The gap follows the break start where pixels grow with the value, else precedes it.
    const bool rising = axis->Horizontal() != axis->Inverted();
    breakPlace_ = {true, axis->Horizontal(), axis->ValueToPixel(start) + (rising ? gap / 2 : -gap / 2)};
    struct TEnd {
        TBreakPlace& place;
        ~TEnd() { place.active = false; }
    } restore{breakPlace_};
    DrawPoint(index);
}

void TCustomSeries::drawOwnPointer(int index, int x, int y, TColor color)
{
    if (pointer_->Visible() && color != clNullPoint) DrawPointSymbol(x, y, index, color);
}

void TCustomSeries::drawPointersAround(int index, int x, int y, int neighbour, bool isLast, bool behind)
{
    if (!pointer_->Visible() || pointerBehind_ != behind) return;
    const TColor c = GetPointColor(index);
    if (prevColor_ != clNullPoint && prevColor_ != clAutomatic)
        DrawPointSymbol(prevX_, prevY_, neighbour, prevColor_);
    else if (TreatNulls() != tnDontPaint)
        DrawPointSymbol(prevX_, prevY_, neighbour, c);
    if (isLast) drawOwnPointer(index, x, y, c);
}

void TCustomSeries::drawLeadIn(int index, int x, int y, TColor color)
{
    const int a = index - 1;
    if (drawArea_) {
        prevX_ = PointScreenX(a), prevY_ = PointScreenY(a);
        prevOrigin_ = OriginPixel(a);
    } else if (YMandatory()) {
        const TChartAxis* h = GetHorizAxis();
        prevX_ = h && h->Inverted() ? chartRect_.Right : chartRect_.Left;
        prevY_ = stairs_ ? PointScreenY(a) : InterpolatedPixel(a, index, ValueAtScreenX(prevX_));
    } else {
        const TChartAxis* v = GetVertAxis();
        prevY_ = v && v->Inverted() ? chartRect_.Top : chartRect_.Bottom;
        prevX_ = stairs_ ? PointScreenX(a) : InterpolatedPixel(a, index, ValueAtScreenY(prevY_));
    }
    if (!IsNullPoint(a)) drawSegment(index, x, y, color, false, a, false);
}

int TCustomSeries::InterpolatedPixel(int from, int to, double v) const
{
    const TChartValueList& independent = *IndependentValueList();
    const TChartValueList& main = *MandatoryValueList();
    const double i0 = independent.ValueAt(from), i1 = independent.ValueAt(to);
    if (i0 == i1) return YMandatory() ? PointScreenY(to) : PointScreenX(to);
    double m0 = main.ValueAt(from), m1 = main.ValueAt(to);
    const TChartAxis* axis = GetValueAxis();
    const double t = (v - i0) / (i1 - i0);
    double value;
    if (axis && axis->Logarithmic()) {
        value = m0 > 0 && m1 > 0 ? std::exp(std::log(m0) + t * (std::log(m1) - std::log(m0))) : 0;
    } else {
        value = m0 + t * (m1 - m0);
    }
    return MainValueToScreen(value);
}

// ---- segments ----

void TCustomSeries::drawSegment(int index, int x, int y, TColor color, bool pointersAround, int neighbour, bool isLast)
{
    TCustomAxisPanel* chart = ParentChart();
    if (pointersAround) drawPointersAround(index, x, y, neighbour, isLast, true);
    const bool same = x == prevX_ && y == prevY_;
    if (!same && !(color == clNullPoint && TreatNulls() != tnIgnore)) {
        if (visual_)
            handToVisual(index, x, y);
        else if (chart->View3D() && (drawArea_ || drawLines_))
            drawLine3D(index, x, y, color, isLast);
        if (drawArea_)
            drawArea2D3D(index, x, y, color);
        else if (!chart->View3D() && drawLines_)
            drawLine2D(index, x, y, color);
    }
    if (pointersAround) drawPointersAround(index, x, y, neighbour, isLast, false);
}

void TCustomSeries::clampSegment(int& x0, int& y0, int& x1, int& y1, bool clampPrevious) const
{
    if (stairs_) {
        x0 = limited(x0), y0 = limited(y0), x1 = limited(x1), y1 = limited(y1);
        return;
    }
    const int qx = x0, qy = y0;
    if (clampPrevious) clampOnLine(x1, y1, x0, y0);
    clampOnLine(qx, qy, x1, y1);
}

void TCustomSeries::PrepareLinePen(TCanvas3D& canvas, TColor color)
{
    if (canvas.GetMonochromeMode()) color = clWhite;
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D()) {
        if (Brush()->Image() && Brush()->Image()->Graphic())
            canvas.UseBrushColored(*Brush(), color);
        else {
            canvas.Brush()->SetStyle(LineBrush());
            canvas.Brush()->SetColor(color);
        }
        canvas.UsePen(*LinePen());
        return;
    }
    canvas.Brush()->SetStyle(bsClear);
    const TPenShown shown(*LinePen(), !drawArea_ && !pointer_->Visible());
    canvas.SelectPen(*LinePen(), color);
}

bool TCustomSeries::segmentEnds2D(int x, int y, TRect& box, int& x0, int& y0, int& x1, int& y1) const
{
    box = {std::min(prevX_, x) - 1, std::min(prevY_, y) - 1, std::max(prevX_, x) + 1, std::max(prevY_, y) + 1};
    if (box.Right < chartRect_.Left || box.Left > chartRect_.Right || box.Bottom < chartRect_.Top ||
        box.Top > chartRect_.Bottom)
        return false;
    x0 = prevX_, y0 = prevY_, x1 = x, y1 = y;
    const TCustomAxisPanel* chart = ParentChart();
    const bool prevOutside = stairs_
                                 ? (x0 < 0 || x0 > chart->Width() || y0 < 0 || y0 > chart->Height())
                                 : (YMandatory() ? (x0 < 0 || x0 > chart->Width()) : (y0 < 0 || y0 > chart->Height()));
    clampSegment(x0, y0, x1, y1, prevOutside);
    return true;
}

void TCustomSeries::drawLine2D(int index, int x, int y, TColor c)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    if (colorEachLine_)
        c = GetPointColor(index);
    else if (LinePen()->Color() != SeriesColor())
        c = LinePen()->Color();
    TRect box;
    int x0, y0, x1, y1;
    if (!segmentEnds2D(x, y, box, x0, y0, x1, y1)) return;
    const TColor penColor = colorEachLine_ || (ColorEachPoint() && !pointer_->Visible()) ? c : SeriesColor();
    const bool hover = hoverPenApplies(index - 1);
    if (!hover && extendColumn(x0, y0, x1, y1, penColor)) return;
    if (hover)
        ApplyHoverPen(index - 1);
    else
        PrepareLinePen(canvas, penColor);
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) {
        const int w = LinePen()->Width();
        blend.emplace(canvas, TRect{box.Left - w, box.Top - w, box.Right + w, box.Bottom + w}, Transparency());
    }
    canvas.MoveTo(x0, y0);
    if (stairs_) {
        if (invertedStairs_)
            canvas.LineTo(x0, y1);
        else
            canvas.LineTo(x1, y0);
    }
    canvas.LineTo(x1, y1);
}

// ---- pixel columns ----

bool ReducePixelColumns = true;

// Opaque strokes of one solid pen cover the same pixels whichever way a column is walked, as long
// as the walk reaches both extremes and leaves out the last point exactly when the point-by-point
// path does. Antialiased strokes blend their overlaps, so there the column is not reduced; nor
// is a dashed one, whose dashes start again with each stroke.
bool TCustomSeries::columnsReducible(const TCanvas3D& canvas) const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TZebPen& pen = *LinePen();
    return ReducePixelColumns && chart && !chart->View3D() && drawLines_ && !drawArea_ && !stairs_ &&
           !pointer_->Visible() && Transparency() == 0 && !canvas.SupportsAlpha() && pen.Style() == psSolid &&
           pen.Mode() == pmCopy && !pen.SmallDots();
}

// Takes the vertical segment into the pending column, drawing the column first when the segment
// does not continue it; false when the segment is to be drawn as it is.
bool TCustomSeries::extendColumn(int x0, int y0, int x1, int y1, TColor color)
{
    const bool vertical = reduceColumns_ && x0 == x1 && y0 != y1;
    TColumnRun& run = column_;
    if (vertical && run.active && run.x == x0 && run.last == y0 && run.color == color) {
        run.Extend(y1);
        return true;
    }
    flushColumn();
    if (!vertical) return false;
    run = TColumnRun::At(color, x0, y0);
    run.Extend(y1);
    return true;
}

void TCustomSeries::flushColumn()
{
    if (!column_.active) return;
    const TColumnRun run = column_;
    column_.active = false;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    PrepareLinePen(canvas, run.color);
    if (LinePen()->Width() <= 1) {
        canvas.MoveTo(run.x, run.ThinTop());
        canvas.LineTo(run.x, run.ThinBottom());
        return;
    }
    int walk[3] = {run.low, run.high, run.last};
    if (run.last == run.high && !run.highBefore)
        walk[2] = run.high;  // up to the last point, which stays open
    else if (run.last == run.low && !run.lowBefore)
        walk[0] = run.high, walk[1] = run.low, walk[2] = run.low;
    else if (run.last == run.high)
        walk[0] = run.high, walk[1] = run.low;  // and back up: the highest point is crossed
    canvas.MoveTo(run.x, run.first);
    int at = run.first;
    for (int y : walk) {
        if (y == at) continue;
        canvas.LineTo(run.x, y);
        at = y;
    }
}

bool TCustomSeries::walkable(bool in3D)
{
    const TCustomAxisPanel* chart = ParentChart();
    if (chart->View3D() != in3D) return false;
    // Columns of a point or two are drawn point by point: no use looking for them.
    if (LastVisibleIndex() - FirstVisibleIndex() < 2 * (chartRect_.Right - chartRect_.Left)) return false;
    std::vector<int> order;
    GetPointDrawOrder(FirstVisibleIndex(), LastVisibleIndex(), order, true);
    return walksColumns_ && ReducePixelColumns && !stairs_ && !pointer_->Visible() && !visual_ && Transparency() == 0 &&
           stacked_ == cssNone && YMandatory() && !breakPlace_.active && !ColorEachPoint() && !HasPointColors() &&
           NullPointCount() == 0 && !TChartSeries::IsHoverEnabled() && !chart->DrawPointHook &&
           !chart->Canvas3D()->RecordElements() && IsPointOrderForward() && order.empty() &&
           TLineColumns::Applies(*this);
}

// A plain line of one colour and a thin solid pen, every point drawn by DrawPoint alone. Where its
// points crowd into pixel columns, a column's many vertical segments then come down to a walk
// through its extremes, and the stored values tell those without converting every point.
bool TCustomSeries::columnWalkApplies()
{
    const TZebPen& pen = *LinePen();
    return drawLines_ && !drawArea_ && pen.Style() == psSolid && pen.Mode() == pmCopy && !pen.SmallDots() &&
           !pen.HasGradientFill() && walkable(false);
}

// A plain 3-D line of a solid 1- or 2-pixel pen of one colour (no raise, a flat canvas; a gradient
// pen is laid by each segment's points): its ribbon, where the box moves both its edges by whole
// pixels, so that a pixel column's planes lie over one another in one column. A wider pen's round
// ends reach into the columns beside, over their fill.
bool TCustomSeries::ribbonWalkApplies()
{
    const TZebPen& pen = *LinePen();
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const auto depth = ComputeDepthRange();
    return drawLines_ && !drawArea_ && lineHeight_ == 0 && !canvas.IsTrue3D() &&
           !(Brush()->Image() && Brush()->Image()->Graphic()) && !canvas.GetMonochromeMode() && pen.Visible() &&
           pen.Width() <= 2 && pen.Style() == psSolid && pen.Mode() == pmCopy && !pen.SmallDots() &&
           !pen.HasGradientFill() && canvas.ShiftsWholePixelsAtZ(depth.start) &&
           canvas.ShiftsWholePixelsAtZ(depth.end) && walkable(true);
}

// Columns kept for the canvas to write together, each with what drawing it alone asks: its colour
// and the series' state before it (DrawPoint draws the plane into it from the point before).
struct TCustomSeries::TRibbonBatch {
    struct Column {
        TRibbonColumn ribbon;
        std::size_t endsAt = 0;
        int from = 0;
        int prevX = 0, prevY = 0, origin = 0, prevOrigin = 0;
        TColor prevColor = clNone;
    };
    // At most Most columns, all of one colour: the canvas writes them in the brush's.
    static constexpr std::size_t Most = 256;
    std::vector<Column> columns;
    std::vector<int> ends;
    std::vector<TRibbonColumn> ribbons;
    TColor color = clNone;
    bool united = true;  // the canvas took the last columns together (else a column's plane into it goes first)

    void clear()
    {
        columns.clear();
        ends.clear();
        united = true;
    }
};

// A 3-D line's segment is a plane along the depth, filled and outlined in the line's pen; inside a
// pixel column the planes lie one over another. The plane into each column is drawn as it is, the
// column's own planes (and an area's quads under them) as drawRibbonColumn or drawShownPlanes takes
// them.
void TCustomSeries::drawRibbonColumns()
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return;
    DrawPoint(first);
    const bool thin = drawArea_ || LinePen()->Width() < 2;
    // A thin line's segment into each column goes to the canvas with the column's own; aliased, an
    // area's too.
    const bool entersWithColumn = thin && (!drawArea_ || !ParentChart()->Canvas3D()->SupportsAlpha());
    const auto insideRows = [&](int row) { return row >= chartRect_.Top - 1 && row <= chartRect_.Bottom + 1; };
    // The last column is walked where its shown shapes leave what all its points would: a thin
    // pen's and an area's (its closing side drawn point by point), and aliased a wide pen's, whose
    // planes are whole polygons (its span, ends and edges).
    const bool lastAsColumn = thin || !ParentChart()->Canvas3D()->SupportsAlpha();
    TLineColumns columns(*this, first, last, 3);  // shorter columns are drawn point by point
    const auto byPoints = [&](const TLineColumn& c) {
        // An aliased wide pen's column beside the rectangle still reaches into the box along the
        // depth: its shapes are cut to the box's clip as its points' would be.
        const bool insideColumns = thin || ParentChart()->Canvas3D()->SupportsAlpha()
                                       ? c.x >= chartRect_.Left - 1 && c.x <= chartRect_.Right + 1
                                       : c.x >= 0 && c.x <= ParentChart()->Width();
        const bool inside = insideColumns && insideRows(c.low) && insideRows(c.high) &&
                            (!drawArea_ || insideRows(OriginPixel(c.from)));
        return (c.to == last && !lastAsColumn) || c.to - c.from < 2 || !c.finite || !inside;
    };
    // A thin line's or area's columns are read ahead as far as a plane reaches along the depth:
    // their front edges pass over the rows of their points (TLaterFronts).
    TLaterFronts fronts;
    // Blended, an area's front is its outlines down to the origin, over the rows between its
    // segments' planes in the line's pen: where the two pens differ, a hidden segment's rows blend
    // the two the other way round. The area lines' automatic colour is the point's; the line pen is
    // used as it is, an automatic colour resolving as any other.
    const bool blended = ParentChart()->Canvas3D()->SupportsAlpha();
    const TColor areaLinesColor = areaLinesPen_->Color() == clAutomatic ? SeriesColor() : areaLinesPen_->Color();
    if (thin && (!drawArea_ || (blended && areaLinesPen_->Visible() && StrokesAlike(*areaLinesPen_, *LinePen()) &&
                                ColorToRGB(areaLinesColor) == ColorToRGB(LinePen()->Color()))))
        fronts = laterFronts(blended);
    // Aliased, an edge along the depth at another angle passes rows rounded, the one way or the
    // other as it is traced, and the fill beside it a row past: a plane is hidden only inside the
    // later ones' rows, past the rows their ends' edges pass in a column.
    int inset = 0;
    if (const TPoint shift = depthShift(); thin && !ParentChart()->Canvas3D()->SupportsAlpha() && !TracedAlike(shift))
        inset = 1 + (std::abs(shift.Y) + std::abs(shift.X) - 1) / std::abs(shift.X);
    std::deque<TLineColumn> ahead;
    // The later columns lie to the right only where the points run left to right on the screen
    // (not X values in descending order, or an inverted axis).
    int lastRead = INT_MIN;
    const auto read = [&](TLineColumn& c) {
        if (!columns.Next(c)) return false;
        if (c.x <= lastRead) fronts.across = 0;
        lastRead = c.x;
        if (fronts.across > 0 && !byPoints(c)) {
            const int origin = drawArea_ ? OriginPixel(c.to) : c.low;
            fronts.Add(c.x, std::min(c.low, origin), std::max(c.high, origin));
        }
        return true;
    };
    const auto next = [&](TLineColumn& c) {
        if (ahead.empty()) return read(c);
        c = ahead.front();
        ahead.pop_front();
        return true;
    };
    TLineColumn c;
    thread_local TRibbonBatch batch;
    batch.clear();
    while (next(c)) {
        for (TLineColumn later;
             fronts.across > 0 && (ahead.empty() || ahead.back().x < c.x + fronts.across) && read(later);)
            ahead.push_back(later);
        if (byPoints(c)) {
            flushRibbonColumns(batch);
            flushShownPlanes();
            for (int i = std::max(c.from, first + 1); i <= c.to; ++i) DrawPoint(i);
            continue;
        }
        const bool entering = c.from != first;
        if (thin && entering && !entersWithColumn) {
            flushShownPlanes();
            DrawPoint(c.from);
        }
        if (thin)
            drawShownPlanes(c, entering && entersWithColumn, fronts.across > 0 ? &fronts : nullptr, inset);
        else
            drawRibbonColumn(c, entering, batch);
        prevX_ = c.x;
        prevY_ = c.last;
        prevColor_ = GetPointColor(c.to);
        origin_ = prevOrigin_ = OriginPixel(c.to);
    }
    flushRibbonColumns(batch);
    flushShownPlanes();
}

// A thin pen's ends across the ribbon show wherever the fills of the planes over them leave a pixel
// of them (rising runs are a hatch of them, blended ones darker with each), which a few lines do
// not draw. But a plane is hidden under the later planes of its column wherever they pass over all
// its rows (and with them its pen, which they cover as wide): the column's later segments join end
// to end, so their rows are one run, from the smallest of the later points to the largest, and a
// plane lies within it when its first point does. Taken backwards, a plane is drawn only when its
// first point reaches past every later one; the planes shown are drawn in their order, as every
// point draws them, so each pixel is left by the same plane. Blended, a pen's edge shades the row
// beside it: a plane is hidden only a row inside the later ones, and its front and back edges,
// which blend over the pixels beside the fills, are still stroked (strokeHiddenEdges); so are a
// hidden area segment's outline down to the origin and its line along the front edge, which blend
// over the rows beside the fills and between the ribbon and the origin.
void TCustomSeries::drawShownPlanes(const TLineColumn& c, bool entering, const TLaterFronts* fronts, int inset)
{
    const double* ys = YValues()->Values();
    const bool blended = ParentChart()->Canvas3D()->SupportsAlpha();
    const int margin = blended ? 1 : 0;
    const bool outlined = blended && drawArea_ && areaLinesPen_->Visible();
    const int origin = drawArea_ ? OriginPixel(c.to) : c.low;
    // The rows the column's strokes reach: an area's outlines reach the origin.
    const int top = std::min(c.low, origin), bottom = std::max(c.high, origin);
    thread_local std::vector<std::pair<int, int>> shown;  // the point a plane goes to, the row it starts at
    thread_local std::vector<int> shownEnds;              // and the row of that point
    thread_local std::vector<std::pair<int, int>> covered;  // blended: the rows the later planes pass over
    // Strokes over each row on, as differences: the planes' edges, an area's outlines.
    thread_local std::vector<int> hiddenEdges, shownEdges, hiddenOutlines, shownOutlines;
    shown.clear();
    shownEnds.clear();
    covered.clear();
    const size_t rows = static_cast<size_t>(bottom - top + 2);
    if (blended) {
        hiddenEdges.assign(rows, 0);
        shownEdges.assign(rows, 0);
    }
    if (outlined) {
        hiddenOutlines.assign(rows, 0);
        shownOutlines.assign(rows, 0);
    }
    const auto count = [&](std::vector<int>& strokes, int from, int to) {
        ++strokes[static_cast<size_t>(from - top)];
        --strokes[static_cast<size_t>(to - top + 1)];
    };
    int low = c.last, high = c.last, after = c.last;
    TRowsBack rowOf(*this, ys, c.from);
    if (!blended) {
        // The later segments always reach the row of the point a segment goes to: a segment shows
        // exactly where the point it comes from lies past every later one's row, so the walk looks
        // for such points, eight at a time, and the segments before them are passed together.
        for (int i = c.to, next = c.last; i > c.from && (inset || low > c.low || high < c.high);) {
            // next: the row of point i.
            if (!inset && i - 8 >= c.from) {
                const int* const back = rowOf.block(i - 1, 8);  // points i - 8 .. i - 1
                const unsigned past = PastRows(back, low, high);
                if (!past) {
                    next = back[0];
                    i -= 8;
                    continue;
                }
                const int k = 31 - std::countl_zero(past), point = i - 8 + k, y0 = back[k];
                low = std::min(low, y0);
                high = std::max(high, y0);
                shown.emplace_back(point + 1, y0);
                shownEnds.push_back(k < 7 ? back[k + 1] : next);
                next = y0;
                i = point;
                continue;
            }
            const int y0 = rowOf(i - 1);
            if (y0 < low + inset || y0 > high - inset || next < low + inset || next > high - inset) {
                shown.emplace_back(i, y0);
                shownEnds.push_back(next);
            }
            low = std::min(low, y0);
            high = std::max(high, y0);
            next = y0;
            --i;
        }
    }
    const auto [coveredFrom, coveredTo] = fronts ? fronts->Within(c.x) : std::pair{0, -1};
    for (int i = c.to; blended && i > c.from; --i) {
        const int y0 = rowOf(i - 1), y1 = after;
        const int lo = std::min(y0, y1), hi = std::max(y0, y1);
        after = y0;
        const bool hidden = (lo - margin >= low && hi + margin <= high) || (lo >= coveredFrom && hi <= coveredTo);
        // The rows of this plane the later planes pass over.
        const std::pair<int, int> under{std::max(lo, low), std::min(hi, high)};
        low = std::min(low, lo);
        high = std::max(high, hi);
        if (lo == hi) continue;
        count(hidden ? hiddenEdges : shownEdges, lo, hi);
        if (outlined) count(hidden ? hiddenOutlines : shownOutlines, std::min(lo, origin), std::max(hi, origin));
        if (!hidden) {
            shown.emplace_back(i, y0);
            shownEnds.push_back(y1);
            covered.push_back(under);
        }
    }
    // A line's planes, each from the point before as DrawPoint draws it (the plane into the column
    // first, when asked for), handed over together. Aliased and solid, opaque planes of one pen and
    // brush: those of the columns after them, drawn later alike, go with them.
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    std::vector<TColoredPlane>& planes = shownPlanes_;
    TColor fill = shownFill_;
    const auto lineBrush = [&] {
        fill = setLine3DBrush(canvas, GetPointColor(c.to));
        if (!planes.empty() && fill != shownFill_) {
            flushShownPlanes();
            setLine3DBrush(canvas, GetPointColor(c.to));
        }
        shownFill_ = fill;
    };
    const auto enter = [&] {
        const TPoint from{prevX_, prevY_}, to{PointScreenX(c.from), PointScreenY(c.from)};
        if (darkens(canvas, from, to)) {
            if (LineBrush() == bsSolid) {
                planes.push_back({from, to, DarkenColor(fill, DarkSideAmountLight)});
            } else {
                flushShownPlanes();
                DrawPoint(c.from);  // a hatch darkens its background
                setLine3DBrush(canvas, GetPointColor(c.to));
            }
        } else if (!(from == to)) {
            planes.push_back({from, to, fill});
        }
    };
    if (!drawArea_) lineBrush();
    if (!drawArea_ && entering && blended) {
        // The hidden edges blend over the plane into the column: it is drawn before them.
        enter();
        flushShownPlanes();
        entering = false;
    }
    if (outlined) strokeHiddenOutlines(c, top, hiddenOutlines, shownOutlines);
    if (blended) strokeHiddenEdges(c, top, hiddenEdges, shownEdges);
    if (!drawArea_) {
        if (entering) enter();
        // Every point from the one into the column on lies in its pixel column. Aliased, a plane
        // the later columns' front edges pass over wholly shows only its own front edge: those
        // planes' front edges go first, as one flat plane over their rows.
        const std::size_t from = planes.size();
        int flatFrom = INT_MAX, flatTo = INT_MIN;
        for (std::size_t k = shown.size(); k-- > 0;) {
            const int lo = std::min(shown[k].second, shownEnds[k]), hi = std::max(shown[k].second, shownEnds[k]);
            if (!blended && lo >= coveredFrom && hi <= coveredTo) {
                flatFrom = std::min(flatFrom, lo);
                flatTo = std::max(flatTo, hi);
                continue;
            }
            planes.push_back({{c.x, shown[k].second}, {c.x, shownEnds[k]}, fill});
            if (blended) std::tie(planes.back().coveredFrom, planes.back().coveredTo) = covered[k];
        }
        if (flatFrom <= flatTo)
            planes.insert(planes.begin() + static_cast<std::ptrdiff_t>(from),
                          {{c.x, flatFrom}, {c.x, flatTo}, fill, 0, -1, true});
        if (blended || LineBrush() != bsSolid) flushShownPlanes();
        return;
    }
    // The segment closing the area draws its side down to the origin, which DrawPoint draws.
    const bool closing = closesArea(c.to);
    if (!blended && !closing && drawAreaColumnTogether(c, shown, entering)) return;
    // The segment into the column is cut where the column's own quads are: its tails lie under theirs.
    if (outlined && !closing && (!entering || (OriginPixel(c.from - 1) == origin && OriginPixel(c.from) == origin)))
        areaCut_ = strokeOutlineTails(c, origin, shown);
    if (!blended || closing || !drawAreaColumnTogether(c, shown, entering)) {
        if (entering) DrawPoint(c.from);
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            prevX_ = c.x;
            prevY_ = it->second;
            if (drawArea_) prevOrigin_ = OriginPixel(it->first - 1);
            DrawPoint(it->first);
        }
    }
    areaCut_.reset();
}

// Inside a pixel column each shown segment's quad is upright: its outline strokes the column from
// the segment's rows to the origin and back. Past the rows the segments' planes and lines reach
// (a margin of a few rows and the depth's rise), nothing else the column draws after its hidden
// outlines touches those pixels: there the outlines are stroked together before the segments (twice
// for each), and the segments' quads cut at that row, which leaves their own sides' rows above it.
std::optional<int> TCustomSeries::strokeOutlineTails(const TLineColumn& c, int origin,
                                                     const std::vector<std::pair<int, int>>& shown)
{
    if (shown.empty()) return std::nullopt;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    const auto depth = ComputeDepthRange();
    const int frontZ = areaFrontZ(), front = canvas.ProjectXYZ(0, 0, frontZ).Y;
    const int margin = 3 + std::abs(canvas.ProjectXYZ(0, 0, depth.start).Y - front) +
                       std::abs(canvas.ProjectXYZ(0, 0, depth.end).Y - front);
    int cut;
    if (origin > c.high + margin)
        cut = c.high + margin;
    else if (origin < c.low - margin)
        cut = c.low - margin;
    else
        return std::nullopt;
    for (const auto& [index, row] : shown)
        if (OriginPixel(index - 1) != origin || OriginPixel(index) != origin) return std::nullopt;
    // The pen and brush drawArea2D3D draws the quads with.
    const TColor color = GetPointColor(c.to);
    selectAreaLinesPen(canvas, color);
    assignAreaBrush(areaFill(color));
    // Every quad's corners, cut or not, lie on the column between these rows.
    const int top = std::min(c.low, origin) - 1, bottom = std::max(c.high, origin) + 1;
    if (!canvas.UprightSidesAtZ(c.x, top, bottom, cut, origin, 2 * static_cast<int>(shown.size()), frontZ))
        return std::nullopt;
    return cut;
}

TPoint TCustomSeries::depthShift()
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const auto depth = ComputeDepthRange();
    const TPoint front = canvas.ProjectXYZ(0, 0, depth.start), back = canvas.ProjectXYZ(0, 0, depth.end);
    return {back.X - front.X, back.Y - front.Y};
}

TCustomSeries::TLaterFronts TCustomSeries::laterFronts(bool blended)
{
    const auto [across, rise] = depthShift();
    TLaterFronts fronts;
    if (across <= 0 || !TracedAlike({across, rise})) return fronts;
    fronts.across = across;
    fronts.rise = rise / across;
    fronts.margin = blended ? 2 : 0;
    // Room for the columns a plane reaches and those read past them.
    fronts.runs.assign(std::bit_ceil(2u * static_cast<unsigned>(across) + 2u), {INT_MIN, 0, -1});
    return fronts;
}

std::pair<int, int> TCustomSeries::TLaterFronts::Within(int x) const
{
    int low = INT_MIN, high = INT_MAX;
    for (int k = 1; k <= across && low <= high; ++k) {
        const Run& run = runs[static_cast<unsigned>(x + k) & (runs.size() - 1)];
        if (run.x != x + k) return {0, -1};
        low = std::max(low, run.low + margin - rise * k);
        high = std::min(high, run.high - margin - rise * k);
    }
    return {low, high};
}

void TCustomSeries::flushShownPlanes()
{
    if (shownPlanes_.empty()) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(*LinePen());
    const auto depth = ComputeDepthRange();
    canvas.ColoredPlanes(shownPlanes_, depth.start, depth.end);
    if (shownPlanes_.back().color != shownFill_) canvas.Brush()->SetColor(shownFill_);
    shownPlanes_.clear();
}

namespace {

// Strokes past which a blended row no longer changes.
constexpr int Darkest = 10;

// The levels a column's hidden strokes still darken its rows to: a row is struck as often as hidden
// strokes reach it, but no more than Darkest less the shown ones over it. The counts are
// differences from the row before, the last one past the rows; `hidden` is left as the levels (the
// last as none). False: no row is struck.
bool HiddenLevels(std::vector<int>& hidden, const std::vector<int>& shown)
{
    int hiddenAt = 0, shownAt = 0;
    bool any = false;
    const std::size_t rows = hidden.size() - 1;
    for (std::size_t row = 0; row < rows; ++row) {
        hiddenAt += hidden[row];
        shownAt += shown[row];
        hidden[row] = std::clamp(Darkest - shownAt, 0, hiddenAt);
        any = any || hidden[row] > 0;
    }
    hidden[rows] = 0;
    return any;
}

// The levels as strokes counted for StrokeColumns: the runs of rows struck alike, level by level,
// each a stroke from its first row to its last. Over a row and the next, as many as the lower of
// their levels; from and to a row, as many as its level climbs past the row's above and below.
// Only the rows from the first struck to the last: a column reaching rows nothing strikes (an
// area's, down to its origin at the box's floor) would pass a shaped clip's edge for nothing.
struct TCountedStrokes {
    std::vector<int> covers, tops, bottoms;
    int first = 0;  // the row of the first count

    void count(const std::vector<int>& levels)
    {
        const auto struck = [](int level) { return level > 0; };
        const auto from = std::find_if(levels.begin(), levels.end(), struck);
        const auto past = std::find_if(levels.rbegin(), std::make_reverse_iterator(from), struck).base();
        first = static_cast<int>(from - levels.begin());
        // Up to the row past the last struck, whose level is none.
        const std::size_t rows = from == levels.end() ? 0 : static_cast<std::size_t>(past - from) + 1;
        covers.assign(rows, 0);
        tops.assign(rows + 1, 0);
        bottoms.assign(rows + 1, 0);
        const int* const level = levels.data() + first;
        for (std::size_t row = 0; row + 1 < rows; ++row) {
            const int above = row > 0 ? level[row - 1] : 0, below = level[row + 1];
            covers[row] = std::min(level[row], below);
            tops[row] = std::max(0, level[row] - above);
            bottoms[row] = std::max(0, level[row] - below);
        }
    }
    // Placed with the levels' first row at top.
    TStrokeColumn at(TPoint top) const
    {
        return {top.X, top.Y + first, static_cast<int>(covers.size()), covers.data(), tops.data(), bottoms.data()};
    }
};

}  // namespace

// Outside the planes' fills, the pen along the ribbon's front and back edges blends a row once for
// each plane over it, darker each time until nothing under it shows: the hidden planes' edges are
// stroked before the planes shown, each row as many times as hidden planes reach it and still
// show, in runs of rows struck alike, counted (strokes of one pen blend alike in any order). An
// area's segment strokes its front edge twice, its plane's outline and its line.
void TCustomSeries::strokeHiddenEdges(const TLineColumn& c, int top, std::vector<int>& hidden,
                                      const std::vector<int>& shown)
{
    if (!LinePen()->Visible() || !HiddenLevels(hidden, shown)) return;
    thread_local TCountedStrokes strokes;
    strokes.count(hidden);
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(*LinePen());
    const auto depth = ComputeDepthRange();
    const TStrokeColumn front = strokes.at(canvas.ProjectXYZ(c.x, top, depth.start)),
                        back = strokes.at(canvas.ProjectXYZ(c.x, top, depth.end));
    const TStrokeColumn columns[] = {front, back, front};
    canvas.StrokeColumns(std::span(columns, drawArea_ ? 3 : 2));
}

// A hidden area segment's outline in the area lines pen reaches from its rows to the origin, on the
// front of the box beside the planes' fills and between the ribbon and the origin, where each
// blends once more. The outline turns back at its ends, where a line's round end would reach half
// a pixel past them (past the origin, a row no outline blends): the runs end flat.
void TCustomSeries::strokeHiddenOutlines(const TLineColumn& c, int top, std::vector<int>& hidden,
                                         const std::vector<int>& shown)
{
    if (!HiddenLevels(hidden, shown)) return;
    thread_local TCountedStrokes strokes;
    strokes.count(hidden);
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    TZebPen flat;
    flat.AssignZebPen(*areaLinesPen_);
    flat.SetEndStyle(esFlat);
    canvas.SelectPen(flat, areaLinesPen_->Color() == clAutomatic ? GetPointColor(c.to) : areaLinesPen_->Color());
    const TStrokeColumn column = strokes.at(canvas.ProjectXYZ(c.x, top, areaFrontZ()));
    canvas.StrokeColumns(std::span(&column, 1));
}

// Each segment DrawPoint draws in 3-D as a plane along the depth in the line pen (drawLine3D), its
// quad down to the origin (or to the cut below which its tails were stroked) in the area lines pen
// and its line in the line pen (drawArea2D3D); a column's segments (the one into it, when entering,
// and those shown) go together, in the same order and colours, where their brushes are plain solid
// ones and, blended, both pens stroke alike but for their colour. The canvas is left with the pen and
// brush the last segment leaves.
bool TCustomSeries::drawAreaColumnTogether(const TLineColumn& c, const std::vector<std::pair<int, int>>& shown,
                                           bool entering)
{
    const TZebBrush& area = *areaBrush_;
    if (LineBrush() != bsSolid || area.Style() != bsSolid || area.HasImage() ||
        (area.Bitmap() && !area.Bitmap()->Empty()) || area.HasVisibleGradient())
        return false;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    const auto depth = ComputeDepthRange();
    const int frontZ = areaFrontZ();
    const bool lined = LinePen()->Visible(), outlined = areaLinesPen_->Visible();
    if (canvas.SupportsAlpha() && lined && outlined && !StrokesAlike(*LinePen(), *areaLinesPen_)) return false;
    const auto outlineOf = [&](TColor color) {
        if (!outlined) return clNone;
        return areaLinesPen_->Color() == clAutomatic ? color : areaLinesPen_->Color();
    };
    thread_local std::vector<TColoredShape> shapes;
    shapes.clear();
    TColor first = clNone, last = clNone;  // the colours of the first and last segments drawn
    bool inked = true;                     // no colour drawn in is the one that stands for none
    const auto add = [&](int index, TPoint from, int fromOrigin) {
        const TColor color = GetPointColor(index);
        const TPoint to{PointScreenX(index), PointScreenY(index)};
        if (from == to || color == clNullPoint) return;  // drawSegment draws nothing
        if (shapes.empty()) first = color;
        const TColor plane = line3DColor(color);
        shapes.push_back({TColoredShape::Plane,
                          {from, to},
                          0,
                          darkens(canvas, from, to) ? DarkenColor(plane, DarkSideAmountLight) : plane,
                          lined ? LinePen()->Color() : clNone});
        int x0 = from.X, y0 = from.Y, x1 = to.X, y1 = to.Y;
        clampSegment(x0, y0, x1, y1, false);
        shapes.push_back({TColoredShape::Quad,
                          {{x0, fromOrigin}, {x0, y0}, {x1, y1}, {x1, areaCut_ ? *areaCut_ : OriginPixel(index)}},
                          frontZ,
                          areaFill(color),
                          outlineOf(color)});
        if (lined)
            shapes.push_back({TColoredShape::Line, {{x0, y0}, {x1, y1}}, depth.start, clNone, LinePen()->Color()});
        last = color;
        inked = inked && plane != clNone && areaFill(color) != clNone && (!outlined || outlineOf(color) != clNone) &&
                (!lined || LinePen()->Color() != clNone);
    };
    if (entering) add(c.from, {prevX_, prevY_}, prevOrigin_);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        add(it->first, {c.x, it->second}, areaCut_ ? *areaCut_ : OriginPixel(it->first - 1));
    if (shapes.empty()) return true;
    if (!inked) return false;
    // The brush and pen the first plane is drawn with: the canvas takes its kind from them.
    setLine3DBrush(canvas, first);
    if (lined)
        canvas.UsePen(*LinePen());
    else
        canvas.SelectPen(*areaLinesPen_, outlineOf(last));
    if (!canvas.ColoredShapes(shapes, depth.start, depth.end)) return false;
    assignAreaBrush(areaFill(last));
    return true;
}

// A 2-pixel pen's column: a row shows the fill of the last plane over it, the pen across the ribbon
// where a plane ends and no later plane passes over that end, and the pen along the front and back
// edges. So the column is its span's plane unoutlined, the ends that stay in sight as lines across the
// depth, and its two edges.
void TCustomSeries::drawRibbonColumn(const TLineColumn& c, bool entering, TRibbonBatch& batch)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const double* ys = YValues()->Values();
    const TColor color = GetPointColor(c.to);
    if (!batch.columns.empty() && (color != batch.color || batch.columns.size() == TRibbonBatch::Most))
        flushRibbonColumns(batch);
    // The plane into the column goes to the canvas with the column's own shapes where DrawPoint would
    // draw it in their colours (a darkened one is drawn first, alone).
    TPoint enter[2];
    bool enterWithColumn = false;
    if (entering) {
        if (batch.united) {
            enter[0] = {prevX_, prevY_}, enter[1] = {PointScreenX(c.from), PointScreenY(c.from)};
            enterWithColumn = !(enter[0] == enter[1]) && GetPointColor(c.from) == color &&
                              !darkens(canvas, enter[0], enter[1]);
        }
        if (!enterWithColumn) {
            flushRibbonColumns(batch);
            flushShownPlanes();
            DrawPoint(c.from);
        }
    }
    // Taken backwards, the later segments join end to end: their rows are one run [low, high], and a
    // row inside it that no later plane passes over is one of their joints, its end kept already. So
    // a segment adds an end only where the point it comes from lies past every later one's row (the
    // walk looks for such points eight at a time), and once the run reaches the extremes no earlier
    // end shows. Each end kept sets a new low or high: the lows come descending, the highs ascending,
    // so with the last row between them they are the ends in order.
    thread_local std::vector<int> lows, highs;
    lows.clear();
    highs.clear();
    int low = c.last, high = c.last;
    TRowsBack rowOf(*this, ys, c.from);
    const auto keep = [&](int y0) {
        if (y0 < low)
            lows.push_back(low = y0);
        else
            highs.push_back(high = y0);
    };
    for (int i = c.to; i > c.from && (low > c.low || high < c.high);) {
        if (i - 8 >= c.from) {
            const int* const back = rowOf.block(i - 1, 8);  // points i - 8 .. i - 1
            const unsigned past = PastRows(back, low, high);
            if (!past) {
                i -= 8;
                continue;
            }
            const int k = 31 - std::countl_zero(past);
            keep(back[k]);
            i -= 8 - k;
            continue;
        }
        const int y0 = rowOf(i - 1);
        if (y0 < low || y0 > high) keep(y0);
        --i;
    }
    std::vector<int>& ends = batch.ends;
    const std::size_t endsAt = ends.size();
    ends.insert(ends.end(), lows.rbegin(), lows.rend());
    ends.push_back(c.last);
    ends.insert(ends.end(), highs.begin(), highs.end());
    // The extremes are ends whatever rows the walk met.
    if (ends[endsAt] != c.low || ends.back() != c.high) {
        ends.insert(ends.end(), {c.low, c.high});
        const auto kept = ends.begin() + static_cast<std::ptrdiff_t>(endsAt);
        std::sort(kept, ends.end());
        ends.erase(std::unique(kept, ends.end()), ends.end());
    }
    TRibbonBatch::Column& column = batch.columns.emplace_back();
    column.ribbon.x = c.x, column.ribbon.low = c.low, column.ribbon.high = c.high;
    column.ribbon.entering = enterWithColumn;
    if (enterWithColumn) column.ribbon.enter[0] = enter[0], column.ribbon.enter[1] = enter[1];
    column.endsAt = endsAt;
    column.from = c.from;
    column.prevX = prevX_, column.prevY = prevY_, column.origin = origin_, column.prevOrigin = prevOrigin_;
    column.prevColor = prevColor_;
    batch.color = color;
}

void TCustomSeries::flushRibbonColumns(TRibbonBatch& batch)
{
    if (batch.columns.empty()) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const auto depth = ComputeDepthRange();
    batch.ribbons.clear();
    for (std::size_t k = 0; k < batch.columns.size(); ++k) {
        TRibbonBatch::Column& column = batch.columns[k];
        const std::size_t endsTo = k + 1 < batch.columns.size() ? batch.columns[k + 1].endsAt : batch.ends.size();
        column.ribbon.ends = std::span<const int>(batch.ends).subspan(column.endsAt, endsTo - column.endsAt);
        batch.ribbons.push_back(column.ribbon);
    }
    // The series' state after the last column, as the columns left it.
    const int prevX = prevX_, prevY = prevY_, origin = origin_, prevOrigin = prevOrigin_;
    const TColor prevColor = prevColor_;
    const std::span<const TRibbonColumn> ribbons = batch.ribbons;
    // After a refusal the next call asks at most twice what the last took (one after a column refused
    // first): a canvas refusing column after column is not handed the rest over and over.
    std::size_t ask = ribbons.size();
    for (std::size_t k = 0; k < ribbons.size();) {
        const std::size_t asked = std::min(ask, ribbons.size() - k);
        setLine3DBrush(canvas, batch.color);
        const auto taken = static_cast<std::size_t>(
            canvas.RibbonColumnsUnited(*LinePen(), ribbons.subspan(k, asked), depth.start, depth.end));
        k += taken;
        batch.united = taken == asked;
        ask = std::max<std::size_t>(1, 2 * taken);
        if (batch.united) continue;
        // Refused: drawn one by one from the state before it.
        const TRibbonBatch::Column& column = batch.columns[k++];
        const TRibbonColumn& c = column.ribbon;
        prevX_ = column.prevX, prevY_ = column.prevY, origin_ = column.origin, prevOrigin_ = column.prevOrigin;
        prevColor_ = column.prevColor;
        if (c.entering) {
            flushShownPlanes();
            DrawPoint(column.from);
            setLine3DBrush(canvas, batch.color);
        }
        if (c.high > c.low) {
            TZebPen clear;
            clear.SetVisible(false);
            canvas.SelectPen(clear, clBlack);
            canvas.PlaneFromTwoPoints({c.x, c.low}, {c.x, c.high}, depth.start, depth.end);
        }
        canvas.UsePen(*LinePen());
        canvas.LinesAlongZ3D(c.x, c.ends, depth.start, depth.end);
        if (c.high > c.low)
            for (const int z : {depth.start, depth.end}) canvas.LineAlongY3D(c.x, c.low, c.high, z);
    }
    prevX_ = prevX, prevY_ = prevY, origin_ = origin, prevOrigin_ = prevOrigin, prevColor_ = prevColor;
    batch.columns.clear();
    batch.ends.clear();
}

void TCustomSeries::walkTo(int index, int x, int y)
{
    if (x == prevX_ && y == prevY_) return;
    drawLine2D(index, x, y, SeriesColor());
    prevX_ = x, prevY_ = y;
}

// In a walked line (one colour, no pointers, nulls, hover or stairs) DrawPoint comes down to the
// segment into each point: here the points' pixels come a stretch at a time from the vector
// conversion, a point's column is its stretch's (no conversions of column ends), and the pen set
// up once, as every segment would set it up again alike. The canvas gets the same strokes.
int TCustomSeries::drawShortColumns(int from, int last)
{
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    const TColor color = SeriesColor();
    if (!h || !v || color == clNullPoint || from > last) return from;
    const double* xs = XValues()->Values();
    const double* ys = YValues()->Values();
    int lastColumn = 0;
    if (!h->LinearPixels(xs + last, 1, true, &lastColumn)) return from;
    constexpr int Stretch = 256;
    thread_local std::vector<int> columns, rows;
    columns.resize(Stretch + 2);
    rows.resize(Stretch + 2);
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    PrepareLinePen(canvas, color);
    int i = from;
    int column = 0;
    bool started = false;  // `from` lies in a column of one or two points: no look ahead for it
    while (i <= last) {
        // Two points past the stretch: a column's length is told by the point two on.
        const int end = std::min(i + Stretch + 2, last + 1), count = end - i;
        if (!h->LinearPixels(xs + i, count, true, columns.data()) ||
            !v->LinearPixels(ys + i, count, false, rows.data()))
            return i;
        const int stop = std::min(i + Stretch, end);
        for (int k = 0; i < stop; ++i, ++k) {
            const int x = columns[static_cast<size_t>(k)];
            if (started && x != column &&
                (x == lastColumn || (i + 2 <= last && columns[static_cast<size_t>(k) + 2] == x)))
                return i;
            started = true;
            column = x;
            const int y = rows[static_cast<size_t>(k)];
            if (x == prevX_ && y == prevY_) continue;
            TRect box;
            int x0, y0, x1, y1;
            if (segmentEnds2D(x, y, box, x0, y0, x1, y1) && !extendColumn(x0, y0, x1, y1, color)) {
                canvas.MoveTo(x0, y0);
                canvas.LineTo(x1, y1);
            }
            prevX_ = x, prevY_ = y;
        }
    }
    return i;
}

// Point by point, but a column of three or more points whose segments all reach the chart's
// rectangle is drawn as a walk from its first point through its extremes to its last. With an
// opaque pen the walk covers the same pixels as the segments but for the last point's own, which
// the segment out of the column paints; so on the aliased canvas the last column keeps its points.
// Antialiased strokes blend where they overlap: there a column's points are handed to the canvas as
// the strokes between them, counted row by row (TLineColumns::CountStrokes), each pixel blended
// once with what they make of it, as their strokes each blended in turn would leave it; a wide
// round line the canvas fills a piece of segments at a time (LinePiecePoints) is counted so, each
// piece's strokes filled together (CountPieces). A column costs what its points and rows do.
// Points on one pixel draw nothing either way (drawSegment).
void TCustomSeries::drawColumnWalk()
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return;
    DrawPoint(first);
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const bool counted = canvas.SupportsAlpha();
    // Aliased, a thin pen's opaque strokes in one colour (a walked line has no point colours) paint
    // the same pixels in any order: the strokes between inside columns and each column's own go
    // to the canvas together.
    const bool gathered = !counted && LinePen()->Width() <= 1;
    PrepareLinePen(canvas, SeriesColor());
    const int pieceSegments = counted ? std::max(canvas.LinePiecePoints() - 1, 0) : 0;
    int drawn = 0;  // segments of the canvas's piece drawn so far
    const auto drew = [&](int segments) {
        if (pieceSegments > 0) drawn = (drawn + segments) % pieceSegments;
    };
    // Counted columns go to the canvas in batches that stay in the processor's cache, and so do
    // the strokes from one counted (or gathered) column into the next: both ends inside the
    // chart, in the series' colour (a walked line has no point colours), they need neither
    // clipping nor a pen set up for each (drawLine2D). They are drawn before the batch, as the
    // canvas draws the strokes waiting when the batch comes; where the canvas joins a line's
    // segments, each alone (as one piece, not one outline with the next).
    thread_local TStrokeColumnBatch batch;
    thread_local std::vector<TPoint> between;
    const auto strokeBetween = [&] {
        if (between.empty()) return;
        PrepareLinePen(canvas, SeriesColor());
        if (pieceSegments > 0) {
            for (std::size_t i = 0; i + 1 < between.size(); i += 2) {
                canvas.MoveTo(between[i].X, between[i].Y);
                canvas.LineTo(between[i + 1].X, between[i + 1].Y);
            }
        } else {
            canvas.LineSegments(between);
        }
        between.clear();
    };
    const auto flush = [&] {
        strokeBetween();
        PrepareLinePen(canvas, SeriesColor());
        batch.Flush(canvas);
    };
    // A column's path from its first row through rows as the one stroke that paints its rows.
    const auto gatherColumn = [&](int x, int from, const int* rows, int count) {
        TColumnRun run = TColumnRun::At(SeriesColor(), x, from);
        for (int k = 0; k < count; ++k)
            if (rows[k] != run.last) run.Extend(rows[k]);
        if (run.high > run.low) between.insert(between.end(), {{x, run.ThinTop()}, {x, run.ThinBottom()}});
    };
    TLineColumns columns(*this, first, last, 3);  // shorter columns are drawn point by point
    TLineColumn c;
    int rows[TLineColumn::MostRows];
    bool fromInside = false;  // the last point drawn is a counted or gathered column's, inside the chart
    while (columns.Next(c)) {
        const bool inside = c.x >= chartRect_.Left - 1 && c.x <= chartRect_.Right + 1 && c.low >= chartRect_.Top - 1 &&
                            c.high <= chartRect_.Bottom + 1;
        if ((c.to == last && !counted) || c.to - c.from < 2 || !c.finite || !inside) {
            strokeBetween();
            const int from = std::max(c.from, first + 1);
            if (!counted && c.to != last && c.to - c.from < 2 && from <= c.to) {
                // A stretch of short columns in one pass, on to the next long column.
                const int end = drawShortColumns(from, last);
                if (end > from) {
                    prevColor_ = GetPointColor(end - 1);
                    origin_ = prevOrigin_ = OriginPixel(end - 1);
                    columns.SkipTo(end);
                    fromInside = false;
                    continue;
                }
            }
            for (int i = from; i <= c.to; ++i) DrawPoint(i);
            drew(c.to - from + 1);
            fromInside = false;
            continue;
        }
        if ((counted || gathered) && fromInside) {
            if (c.x != prevX_ || c.first != prevY_) {
                between.insert(between.end(), {{prevX_, prevY_}, {c.x, c.first}});
                drew(1);
            }
        } else if (c.from != first) {
            strokeBetween();
            walkTo(c.from, c.x, c.first);
            drew(1);
        }
        if (gathered) {
            gatherColumn(c.x, c.first, rows, c.Walk(rows));
            prevX_ = c.x, prevY_ = c.last;
            fromInside = true;
        } else if (counted) {
            if (c.high > c.low) {
                if (pieceSegments > 0) {
                    drawn = columns.CountPieces(c, pieceSegments, drawn, c.from > first, c.to < last, batch);
                } else {
                    const TStrokeColumnBatch::TCounts counts = batch.Add(c.x, c.low, c.high - c.low);
                    columns.CountStrokes(c, counts.covers, counts.tops, counts.bottoms);
                }
                if (batch.Size() > 1 << 15) flush();
            }
            prevX_ = c.x, prevY_ = c.last;
            fromInside = true;
        } else {
            const int count = c.Walk(rows);
            for (int k = 0; k < count; ++k) walkTo(c.to, c.x, rows[k]);
        }
        prevColor_ = GetPointColor(c.to);
        origin_ = prevOrigin_ = OriginPixel(c.to);
    }
    flush();
}

namespace {

// A pen whose strokes paint their pixels over whatever is under them, or no pen.
bool ThinOpaqueOrHidden(const TZebPen& pen)
{
    return !pen.Visible() || (pen.Width() <= 1 && pen.Style() == psSolid && pen.Mode() == pmCopy && !pen.SmallDots() &&
                              !pen.HasGradientFill());
}

}  // namespace

// A plain area in 2-D, its lines and its area lines thin and opaque (or hidden), on an origin of
// its own: a stacked area's origins are the series' below, which move from point to point.
bool TCustomSeries::areaWalkApplies()
{
    return drawArea_ && drawStyle_ == dsSegments && ThinOpaqueOrHidden(*LinePen()) &&
           ThinOpaqueOrHidden(*areaLinesPen_) && walkable(false);
}

// A plain area in 3-D, its pens thin and opaque (or hidden), where the box moves its ribbon's edges
// by whole pixels: inside a pixel column its segments' planes lie over one another as a thin line's
// do, and their quads, which have no width, are the column from each segment to the origin in the
// area lines pen. A segment whose planes the later ones wholly cover lies within their quads too
// (each reaches the origin), so the column is drawn as a thin line's (drawShownPlanes); blended,
// with the strokes of the segments left out counted a row at a time.
bool TCustomSeries::areaRibbonWalkApplies()
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const auto depth = ComputeDepthRange();
    return drawArea_ && drawStyle_ == dsSegments && !canvas.IsTrue3D() && !canvas.GetMonochromeMode() &&
           !(Brush()->Image() && Brush()->Image()->Graphic()) && ThinOpaqueOrHidden(*LinePen()) &&
           ThinOpaqueOrHidden(*areaLinesPen_) && canvas.ShiftsWholePixelsAtZ(depth.start) &&
           canvas.ShiftsWholePixelsAtZ(depth.end) && walkable(true);
}

// Point by point, but a column of three or more points whose rows all lie inside the chart. Inside
// a pixel column a segment's quad has no width: it fills nothing, its outline in the area lines pen
// paints the column from the segment's higher end to the origin, then the line pen its rows from
// its one end to its other (the last left out, as a line leaves it). A row keeps the colour of the
// last segment that reaches it, so the column's segments are taken backwards until they reach no
// row they have not reached, and the rows drawn as runs of one pen each (paintAreaColumn); the quad
// into each column, which has a width, is drawn as it is. The last column keeps its points.
void TCustomSeries::drawAreaColumns()
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return;
    DrawPoint(first);
    const int origin = OriginPixel(first);
    const bool originInside = origin >= -Limit && origin <= Limit;
    TLineColumns columns(*this, first, last, 3);  // shorter columns are drawn point by point
    TLineColumn c;
    while (columns.Next(c)) {
        const bool inside = c.x >= chartRect_.Left - 1 && c.x <= chartRect_.Right + 1 && c.low >= chartRect_.Top - 1 &&
                            c.high <= chartRect_.Bottom + 1;
        if (c.to == last || c.to - c.from < 2 || !c.finite || !inside || !originInside) {
            for (int i = std::max(c.from, first + 1); i <= c.to; ++i) DrawPoint(i);
            continue;
        }
        if (c.from != first) DrawPoint(c.from);
        paintAreaColumn(c);
        prevX_ = c.x, prevY_ = c.last;
        prevColor_ = GetPointColor(c.to);
        origin_ = prevOrigin_ = origin;
    }
}

// Aliased, a row shows the pen of the last segment over it, and the column is drawn as runs of one
// pen each. Blended, each segment's strokes blend over the rows they cover, so a row takes the pen
// of its last segment over what the segments before left: the area lines pen is stroked once for
// each outline over a row (as many as darken it), and the line pen over the rows a line paints
// last; without area lines each row takes as many line strokes as lines cover it.
void TCustomSeries::paintAreaColumn(const TLineColumn& column)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const double* ys = YValues()->Values();
    const int x = column.x, origin = origin_;
    const bool areaLines = areaLinesPen_->Visible(), lines = LinePen()->Visible();
    const bool blended = canvas.SupportsAlpha();
    // Strokes blended more often than this leave next to nothing of what was under them.
    constexpr int MostStrokes = 6;
    const int top = std::min(column.low, origin), bottom = std::max(column.high, origin);
    const int rows = bottom - top + 1;
    enum : char { Unpainted, ByAreaLines, ByLine };
    thread_local std::vector<char> pen;
    thread_local std::vector<int> outlines, strokes;  // over each row, as differences from the row before
    pen.assign(static_cast<size_t>(rows), Unpainted);
    if (blended) outlines.assign(static_cast<size_t>(rows) + 1, 0), strokes.assign(static_cast<size_t>(rows) + 1, 0);
    // Rows reached so far, from the last segment back; every outline reaches the origin.
    int reachedTop = origin + 1, reachedBottom = origin - blended;
    const auto paint = [&](int from, int to, int lineFrom, int lineTo) {
        for (int row = from; row <= to; ++row)
            pen[static_cast<size_t>(row - top)] = lines && row >= lineFrom && row <= lineTo ? ByLine : ByAreaLines;
    };
    int linesTop = bottom + 1, linesBottom = top - 1;  // rows the lines reach, without area lines
    int after = column.last;
    for (int i = column.to; i > column.from; --i) {
        const int y1 = after, y0 = ValueScreenY(ys[i - 1]);
        after = y0;
        if (y0 == y1) continue;  // a segment on one pixel draws nothing
        // Its line's rows: aliased, the last one left out as a line leaves it; blended, the rows
        // the stroke passes over from its one end to its other.
        const int lineFrom = blended || y0 < y1 ? std::min(y0, y1) : y1 + 1;
        const int lineTo = blended || y0 < y1 ? std::max(y0, y1) - 1 : y0;
        if (!areaLines) {
            if (blended) {
                ++strokes[static_cast<size_t>(lineFrom - top)], --strokes[static_cast<size_t>(lineTo - top) + 1];
            } else if (lines) {
                // A line starts where the one after it ended: the rows they reach stay one run.
                if (linesTop > linesBottom) {
                    paint(lineFrom, lineTo, lineFrom, lineTo);
                } else {
                    paint(lineFrom, std::min(lineTo, linesTop - 1), lineFrom, lineTo);
                    paint(std::max(lineFrom, linesBottom + 1), lineTo, lineFrom, lineTo);
                }
                linesTop = std::min(linesTop, lineFrom), linesBottom = std::max(linesBottom, lineTo);
                if (linesTop <= column.low && linesBottom >= column.high) break;
            } else {
                break;  // neither pen draws: nothing inside the column
            }
            continue;
        }
        // The rows of its outline: aliased both ends in, blended those it passes over.
        const int reachTop = std::min({y0, y1, origin}), reachBottom = std::max({y0, y1, origin}) - blended;
        paint(reachTop, reachedTop - 1, lineFrom, lineTo);
        paint(reachedBottom + 1, reachBottom, lineFrom, lineTo);
        reachedTop = std::min(reachedTop, reachTop), reachedBottom = std::max(reachedBottom, reachBottom);
        if (blended)
            ++outlines[static_cast<size_t>(reachTop - top)], --outlines[static_cast<size_t>(reachBottom - top) + 1];
        else if (reachedTop <= top && reachedBottom >= bottom)
            break;  // nothing before reaches a row the segments after it did not
    }
    thread_local std::vector<TPoint> areaRuns, lineRuns;
    areaRuns.clear(), lineRuns.clear();
    // Runs of the rows that keep(row) holds for, both ends in.
    const auto runsOf = [&](std::vector<TPoint>& runs, const auto& keep) {
        for (int row = 0; row < rows;) {
            if (!keep(row)) {
                ++row;
                continue;
            }
            const int from = row;
            while (row < rows && keep(row)) ++row;
            runs.insert(runs.end(), {{x, top + from}, {x, top + row}});
        }
    };
    // The rows that `counts` (differences from row to row) puts under at least each level.
    const auto levels = [&](std::vector<TPoint>& runs, std::vector<int>& counts) {
        for (int row = 1; row < rows; ++row) counts[static_cast<size_t>(row)] += counts[static_cast<size_t>(row) - 1];
        for (int level = 1; level <= MostStrokes; ++level)
            runsOf(runs, [&](int row) { return counts[static_cast<size_t>(row)] >= level; });
    };
    if (!blended)
        runsOf(areaRuns, [&](int row) { return pen[static_cast<size_t>(row)] == ByAreaLines; });
    else if (areaLines)
        levels(areaRuns, outlines);
    if (blended && !areaLines)
        levels(lineRuns, strokes);
    else
        runsOf(lineRuns, [&](int row) { return pen[static_cast<size_t>(row)] == ByLine; });
    if (!areaRuns.empty()) {
        selectAreaLinesPen(canvas, prevColor_);
        canvas.LineSegments(areaRuns);
    }
    if (!lineRuns.empty()) {
        canvas.UsePen(*LinePen());
        canvas.LineSegments(lineRuns);
    }
}

TColor TCustomSeries::areaFill(TColor c) const
{
    if (areaColor_ != clAutomatic) return areaColor_;
    return areaBrush_->BackColor() == clAutomatic ? c : areaBrush_->BackColor();
}

void TCustomSeries::selectAreaLinesPen(TCanvas3D& canvas, TColor c) const
{
    if (areaLinesPen_->Color() == clAutomatic)
        canvas.SelectPen(*areaLinesPen_, c);
    else
        canvas.UsePen(*areaLinesPen_);
}

void TCustomSeries::assignAreaBrush(TColor fill)
{
    TColor back = areaBrush_->Color() == clAutomatic ? SeriesColor() : areaBrush_->Color();
    // A picture drawn over its own colour would vanish.
    if (areaBrush_->Image() && areaBrush_->Image()->Graphic() && back == fill) back = clWhite;
    ParentChart()->AssignCanvasBrush(*areaBrush_, fill, back);
}

TColor TCustomSeries::line3DColor(TColor c) const
{
    if (!colorEachLine_ && !drawArea_) return SeriesColor();
    const TColor base = Brush()->Color() == clAutomatic ? c : Brush()->Color();
    return areaColor_ != clAutomatic ? areaColor_ : base;
}

// The brush a 3-D segment's plane is filled with, for a point of colour c; returns its colour.
TColor TCustomSeries::setLine3DBrush(TCanvas3D& canvas, TColor c)
{
    TColor color = line3DColor(c);
    if (canvas.GetMonochromeMode()) color = clWhite;
    if (Brush()->Image() && Brush()->Image()->Graphic()) {
        canvas.SelectBrush(*Brush(), color, clWhite);
    } else {
        canvas.Brush()->SetStyle(LineBrush());
        canvas.Brush()->SetColor(color);
    }
    return color;
}

// Whether a segment's plane faces away, rising faster than the depth slot does: it is darkened.
bool TCustomSeries::darkens(const TCanvas3D& canvas, TPoint from, TPoint to) const
{
    return dark3D_ && !canvas.IsTrue3D() && to.X != from.X && slopeRatio_ != 0 &&
           slopeRatio_ < static_cast<double>(from.Y - to.Y) / (to.X - from.X);
}

void TCustomSeries::drawLine3D(int index, int x, int y, TColor c, bool isLast)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    const TColor color = setLine3DBrush(canvas, c);
    if (!ApplyHoverPen(index - 1)) canvas.UsePen(*LinePen());
    const auto depth = ComputeDepthRange();
    const TPoint from{prevX_, prevY_}, to{x, y};
    if (!stairs_) {
        if (lineHeight_ > 0 && !drawArea_) {
            canvas.PlaneFromFourPoints(from, to, {x, y + lineHeight_}, {prevX_, prevY_ + lineHeight_}, depth.start);
            if (isLast) canvas.PlaneAlongYZ(x, y, y + lineHeight_, depth.start, depth.end);
        }
        const bool darken = darkens(canvas, from, to);
        if (darken) canvas.DarkenBrushColor(color, DarkSideAmountLight);
        if (drawArea_ && std::abs(to.X - from.X) <= 1) {
            // An area's plane inside a pixel column or into the next (a crowded area's, many a
            // column): the canvas keeps such planes' covers by shape.
            const TColoredPlane plane{from, to, canvas.Brush()->Color()};
            canvas.ColoredPlanes(std::span(&plane, 1), depth.start, depth.end);
        } else {
            canvas.PlaneFromTwoPoints(from, to, depth.start, depth.end);
        }
        if (darken) canvas.Brush()->SetColor(color);
        return;
    }
    if (invertedStairs_) {
        if (dark3D_) canvas.DarkenBrushColor(color, DarkSideAmountLight);
        canvas.PlaneAlongYZ(prevX_, prevY_, y, depth.start, depth.end);
        canvas.Brush()->SetColor(color);
        canvas.PlaneAlongXZ(prevX_, y, x, depth.start, depth.end);
    } else {
        canvas.PlaneAlongXZ(prevX_, prevY_, x, depth.start, depth.end);
        if (dark3D_) canvas.DarkenBrushColor(color, DarkSideAmountLight);
        canvas.PlaneAlongYZ(x, prevY_, y, depth.start, depth.end);
        canvas.Brush()->SetColor(color);
    }
}

// The depth an area's front faces lie at: the box turned round shows its back.
int TCustomSeries::areaFrontZ()
{
    const TCustomAxisPanel* chart = ParentChart();
    const auto depth = ComputeDepthRange();
    const int rotation = chart->View3D() && chart->View3DOptions() ? chart->View3DOptions()->Rotation() : 0;
    return rotation > 90 && rotation < 270 ? depth.end : depth.start;
}

bool TCustomSeries::closesArea(int index)
{
    // The area ends at the last drawn point and before a point left unpainted.
    const int next = IsPointOrderForward() ? index + 1 : index - 1;
    return index == LastDrawnIndex() ||
           (TreatNulls() == tnDontPaint && next >= 0 && next < Count() && IsNullPoint(next));
}

void TCustomSeries::drawArea2D3D(int index, int x, int y, TColor c)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    const TColor fill = areaFill(c);
    const bool hover = ApplyHoverPen(index - 1);
    if (!hover) selectAreaLinesPen(canvas, c);
    int x0 = prevX_, y0 = prevY_, x1 = x, y1 = y;
    clampSegment(x0, y0, x1, y1, false);
    assignAreaBrush(fill);
    const auto depth = ComputeDepthRange();
    const bool in3D = chart->View3D();
    const int frontZ = areaFrontZ();
    const int o0 = areaCut_ ? *areaCut_ : prevOrigin_, o1 = areaCut_ ? *areaCut_ : origin_;
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(canvas, canvas.DrawBounds(), Transparency());
    if (in3D && closesArea(index)) {
        // Its side from the point to the origin closes the block.
        if (dark3D_) canvas.DarkenBrushColor(fill, DarkSideAmountLight);
        if (YMandatory())
            canvas.PlaneAlongYZ(x1, y1, o1, depth.start, depth.end);
        else
            canvas.PlaneAlongXZ(x1, y1, o1, depth.start, depth.end);
        if (dark3D_) assignAreaBrush(fill);
    }
    if (!stairs_) {
        const TPoint quad[4] = {YMandatory() ? TPoint{x0, o0} : TPoint{o0, y0},
                                {x0, y0},
                                {x1, y1},
                                YMandatory() ? TPoint{x1, o1} : TPoint{o1, y1}};
        if (in3D) {
            // Inside a walked pixel column the quad has no width: its sides' rows are counted.
            if (x0 != x1 || !canvas.UprightPolygonAtZ(quad, frontZ)) canvas.PolygonAtZ(quad, frontZ);
            if (canvas.IsTrue3D()) canvas.PolygonAtZ(quad, depth.end);
        } else {
            canvas.Polygon(quad);
        }
        if (hover || LinePen()->Visible()) {
            if (!hover) canvas.UsePen(*LinePen());
            canvas.LineAtZ(x0, y0, x1, y1, depth.start);
        }
        return;
    }
    const int level = invertedStairs_ ? y1 : y0;
    const TRect step = YMandatory()
                           ? TRect{std::min(x0, x1), std::min(level, o0), std::max(x0, x1) + 1, std::max(level, o0)}
                           : TRect{std::min(o0, invertedStairs_ ? x1 : x0), std::min(y0, y1),
                                   std::max(o0, invertedStairs_ ? x1 : x0), std::max(y0, y1) + 1};
    {
        // The step's fill has no outline of its own: the top edges follow.
        TZebPen clear;
        clear.SetVisible(false);
        canvas.SelectPen(clear, clBlack);
        canvas.RectangleAtZ(step, depth.start);
        if (in3D && canvas.IsTrue3D()) canvas.RectangleAtZ(step, depth.end);
    }
    if (hover || LinePen()->Visible()) {
        if (!hover) canvas.UsePen(*LinePen());
        canvas.MoveToXYZ(x0, y0, depth.start);
        if (invertedStairs_)
            canvas.LineToXYZ(x0, y1, depth.start);
        else
            canvas.LineToXYZ(x1, y0, depth.start);
        canvas.LineToXYZ(x1, y1, depth.start);
    }
}

// ---- pointers, hover pens and legend symbols ----

TSeriesPointer* TCustomSeries::DrawPointSymbol(int x, int y, int index, TColor color)
{
    TSeriesPointer* pointer = pointer_->ItemOrSelf(index);
    TCustomAxisPanel* chart = ParentChart();
    if (!pointer->Visible() || !chart) return pointer;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TColor own = pointer->Brush()->Color();
    if (own != clAutomatic && pointer->Brush()->Style() != bsClear) color = own;
    pointer->SetupCanvas(canvas, color);
    // The pointer's own hover pen: the hovered pointer itself, or the neighbours of a hovered point.
    const TZebSelected* pointerSelected = pointer->SelectedOrNull();
    if (chart->Hover()->Visible() && pointerSelected && pointerSelected->Hover()->Visible()) {
        const int selected = SelectedOrNull() ? SelectedOrNull()->HoverIndex() : -1;
        const THoverElements elements = HoverElement();
        const bool pointHovered = HoverPart() == 1;
        const bool applies = (pointHovered && ((elements.Contains(heNext) && selected + 1 == index) ||
                                               (elements.Contains(hePrevious) && selected == index))) ||
                             (!pointHovered && elements.Contains(heCurrent) && pointer_->HoverIndex == index) ||
                             (HoveredMarkIndex() == index && elements.Contains(heJoin));
        if (applies) canvas.UsePen(*pointerSelected->Hover()->Pen());
    }
    const TSeriesPointerStyle style = GetPointerStyle(index);
    if (onGetPointerStyle_) pointer->SetupCanvas(canvas, color);
    if (style == psNothing) return pointer;
    const TElementScope element(canvas, "SeriesPointer", pointer, ElementTransform);
    if (style == psVisual) {
        if (TSeriesVisual* visual = VisualsOrNull() ? Visuals().VisualAt(index) : nullptr)
            DrawSeriesVisual(
                *visual, canvas,
                {x - pointer->HorizSize(), y - pointer->VertSize(), x + pointer->HorizSize(), y + pointer->VertSize()},
                chart->Height(), pointer->GetStartZ(), pointer->GetEndZ(), *Pen(), *Brush(),
                static_cast<TZebTransparency>(Transparency()), color);
        return pointer;
    }
    pointer->DrawStyled(x, y, style, color);
    return pointer;
}

bool TCustomSeries::IsHoverEnabled() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && !chart->Hover()->Visible()) return false;
    const auto shown = [](const TZebSelected* selected) { return selected && selected->Hover()->Visible(); };
    return shown(SelectedOrNull()) || shown(pointer_->SelectedOrNull());
}

bool TCustomSeries::ApplyHoverPen(int index)
{
    if (!hoverPenApplies(index) || !ParentChart()) return false;
    ParentChart()->Canvas3D()->UsePen(*Selected()->Hover()->Pen());
    return true;
}

bool TCustomSeries::hoverPenApplies(int index) const
{
    // The series' own hover display; the pointer's marks pointers only.
    if (!TChartSeries::IsHoverEnabled()) return false;
    int i = index;
    if (YMandatory() && GetHorizAxis() && GetHorizAxis()->Inverted()) i = index + 1;
    if (!YMandatory() && GetVertAxis() && GetVertAxis()->Inverted()) i = index - 1;
    const THoverElements elements = HoverElement();
    const int pointerHover = pointer_->HoverIndex;
    const int markHover = HoveredMarkIndex();
    bool applies = false;
    if (pointerHover != -1 || markHover != -1) {
        const int hovered = pointerHover != -1 ? pointerHover
                                               : (SelectedOrNull() ? SelectedOrNull()->HoverIndex() : -1);
        applies = (elements.Contains(heNext) && hovered == i) || (elements.Contains(hePrevious) && hovered == i + 1);
    } else {
        applies = i != -1 && HoveredPointIndex() == i && elements.Contains(heCurrent);
    }
    return applies;
}

void TCustomSeries::FillLegendSymbol(int index, const TRect& rect)
{
    const TColor color = index == -1 ? SeriesColor() : GetLegendColor(index);
    const TSeriesPointer* pointer = pointer_->ItemOrSelf(index);
    if (pointer->Visible()) {
        if (pointerBehind_) pointerPart(index, rect, color);
        if (drawLines_) linePart(index, rect, color);
        if (!pointerBehind_) pointerPart(index, rect, color);
        return;
    }
    if (!drawLines_ || drawArea_) {
        ApplyHoverPen(index);
        TCustomLineSeries::FillLegendSymbol(index, rect);
        return;
    }
    linePart(index, rect, color);
}

void TCustomSeries::linePart(int index, const TRect& rect, TColor color)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(canvas, rect, Transparency());
    // The line pen with the colour the series' line is drawn in (its points' colours, which are the
    // series' own unless given), not with a colour the pen keeps of its own.
    if (!ApplyHoverPen(index)) PrepareLinePen(canvas, color);
    if (TZebPen* pen = canvas.Pen(); pen->Width() > rect.Height() / 2) pen->SetWidth(std::max(1, rect.Height() / 2));
    if (chart->View3D()) {
        canvas.DrawRect(rect);
    } else {
        const int middle = (rect.Top + rect.Bottom) / 2;
        canvas.MoveTo(rect.Left, middle);
        canvas.LineTo(rect.Right, middle);
    }
}

void TCustomSeries::pointerPart(int index, const TRect& rect, TColor color)
{
    TSeriesPointerStyle style;
    if (index != -1 && onGetPointerStyle_)
        style = onGetPointerStyle_(this, index);
    else
        style = pointer_->ItemOrSelf(index)->Style();
    if (style == psVisual && VisualsOrNull() && Visuals().VisualAt(index)) return;
    PaintPointerLegendSymbol(*pointer_->ItemOrSelf(index), color, rect, style, LinePen()->Visible());
}

void PaintPointerLegendSymbol(TSeriesPointer& pointer, TColor color, const TRect& rect, TSeriesPointerStyle style,
                              bool penShown)
{
    TCustomZebPanel* chart = pointer.Chart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    pointer.SetupCanvas(canvas, color);
    const int w = rect.Width(), h = rect.Height();
    const bool pen = penShown && pointer.Pen()->Visible();
    int halfW, halfH;
    if (pen) {
        halfW = w / 2, halfH = h / 2;
        const int width = pointer.Pen()->Width();
        if (w < 2LL * width || h < 2LL * width) canvas.Pen()->SetWidth(std::min(w, h) / 2);
    } else {
        halfW = w / 2 + 1, halfH = h / 2 + 1;
    }
    int cx = (rect.Left + rect.Right) / 2;
    const int cy = (rect.Top + rect.Bottom) / 2;
    if (pointer.HasShadow() && pointer.Shadow()->Visible()) {
        cx -= pointer.Shadow()->HorizSize() / 2;
        halfW -= pointer.Shadow()->HorizSize() / 2;
    }
    const double ratio = pointer.HorizSize() == 0 ? 1.0 : static_cast<double>(pointer.VertSize()) / pointer.HorizSize();
    if (halfW >= halfH * ratio)
        halfW = std::min(RoundHalfEven(halfH / ratio), halfW);
    else
        halfH = std::min(RoundHalfEven(halfW * ratio), halfH);
    halfW = std::min(halfW, pointer.HorizSize());
    halfH = std::min(halfH, pointer.VertSize());
    const TPointerSizeUnits units = pointer.SizeUnits();
    pointer.SetSizeUnits(suPixels);
    canvas.PushFlatMode();
    pointer.DrawSymbol(canvas, false, style, color, halfH, halfW, cy, cx);
    canvas.PopFlatMode();
    pointer.SetSizeUnits(units);
}
