// The fast line series: one polyline or decimated point-by-point drawing, and the direct segment
// of each new point while AutoRepaint is off.
#include "chart/series/FastLineSeries.h"

#include <algorithm>
#include <optional>
#include <span>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebSelected.h"
#include "chart/series/LineColumns.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

namespace {
class TFastLineSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TFastLineSeriesEditor"; }
};

// The canvas keeps its device context for the scope.
class TCachedContext {
public:
    TCachedContext(TZebCanvas& canvas, bool on) : canvas_(on ? &canvas : nullptr)
    {
        if (canvas_) canvas_->CacheDeviceContext(true);
    }
    ~TCachedContext()
    {
        if (canvas_) canvas_->CacheDeviceContext(false);
    }
    TCachedContext(const TCachedContext&) = delete;
    TCachedContext& operator=(const TCachedContext&) = delete;

private:
    TZebCanvas* canvas_;
};
// Where strokes blend, a walked column crosses its span again up to this many pairs, and a column
// on one pixel draws up to 1 + 2 * BlendedCrossings dots: beyond that a thin stroke's blends leave
// next to nothing of what was under it.
constexpr int BlendedCrossings = 3;
// The stroke from a counted min-max column to the counted one beside it is counted as two
// vertical halves, split at the row where it crosses the pixels' edge between them, where both
// columns' points pass over their rows at least this often on average and that row lies inside
// both spans (so do the halves, within the counts): the halves blend their pixels unlike the
// slanted stroke most at that row, which the points' many blends there leave next to nothing of.
// Elsewhere (a ramp, a few points a column, a gap in X) it is stroked.
constexpr double DenseCrossings = 8;

// Appends path[0..count) to out with each run of points in one pixel column (equal X) but the
// path's last reduced to its entry, its first lowest and first highest points in path order, and
// its exit. Drawn with a thin opaque pen the vertical steps of a run fill the column from its
// lowest to its highest pixel, leaving only the exit's own pixel to the next segment, which
// starts there: the reduced run does the same. The last run keeps every point, since there no
// segment follows to paint the exit and whether it was crossed before depends on them all.
// Blended strokes darken a pixel with each one over it: there a run that turned back and forth
// crosses between its extremes again, up to extraCrossings pairs, as the many strokes would.
void reduceColumnRuns(const TPoint* path, std::size_t count, std::vector<TPoint>& out, int extraCrossings)
{
    const auto pushNew = [&](const TPoint& p) {
        if (out.empty() || out.back().X != p.X || out.back().Y != p.Y) out.push_back(p);
    };
    std::size_t entry = 0;
    while (entry < count) {
        const int x = path[entry].X;
        std::size_t exit = entry, low = entry, high = entry;
        int turns = 0, direction = 0;
        while (exit + 1 < count && path[exit + 1].X == x) {
            ++exit;
            if (path[exit].Y < path[low].Y)
                low = exit;
            else if (path[exit].Y > path[high].Y)
                high = exit;
            const int step = path[exit].Y - path[exit - 1].Y;
            if (step != 0) {
                const int now = step > 0 ? 1 : -1;
                turns += direction != 0 && now != direction;
                direction = now;
            }
        }
        if (exit + 1 == count) {
            out.insert(out.end(), path + entry, path + count);
            return;
        }
        const std::size_t first = std::min(low, high), second = std::max(low, high);
        const int again = low == high ? 0 : std::min(turns / 2, extraCrossings);
        if (again > 0) {
            for (std::size_t i : {entry, first, second}) pushNew(path[i]);
            for (int k = 0; k < again; ++k) pushNew(path[first]), pushNew(path[second]);
            pushNew(path[exit]);
        } else {
            out.push_back(path[entry]);
            if (first != entry && first != exit) out.push_back(path[first]);
            if (second != first && second != entry && second != exit) out.push_back(path[second]);
            if (exit != entry) out.push_back(path[exit]);
        }
        entry = exit + 1;
    }
}

}  // namespace

TV_PUBLISHED_AS(TFastLineSeries, TFastLineSeriesClass)
{
    Prop("AutoRepaint", &TFastLineSeries::AutoRepaint, &TFastLineSeries::SetAutoRepaint, true);
    Prop("ClickTolerance", &TFastLineSeries::ClickTolerance, &TFastLineSeries::SetClickTolerance, 0);
    Prop("DrawAllPoints", &TFastLineSeries::DrawAllPoints, &TFastLineSeries::SetDrawAllPoints, true);
    PropEnum("DrawAllPointsStyle", &TFastLineSeries::DrawAllPointsStyle, &TFastLineSeries::SetDrawAllPointsStyle,
             daFirst, TDrawAllPointsStyleNames);
    PropEnum("DrawStyle", &TFastLineSeries::DrawStyle, &TFastLineSeries::SetDrawStyle, flSegments,
             TFastLineDrawStyleNames);
    Prop("FastPen", &TFastLineSeries::FastPen, &TFastLineSeries::SetFastPen, false);
    Prop("IgnoreNulls", &TFastLineSeries::IgnoreNulls, &TFastLineSeries::SetIgnoreNulls, true);
    Prop("InvertedStairs", &TFastLineSeries::InvertedStairs, &TFastLineSeries::SetInvertedStairs, false);
    Prop("LinePen", &TFastLineSeries::LinePen, &TFastLineSeries::SetLinePen);
    Prop("Stairs", &TFastLineSeries::Stairs, &TFastLineSeries::SetStairs, false);
    PropEnum("TreatNulls", &TFastLineSeries::TreatNulls, &TFastLineSeries::SetTreatNulls, tnIgnore,
             TTreatNullsStyleNames);
}

TFastLineSeries::TFastLineSeries(TComponent* owner) : TCustomLineSeries(owner)
{
    LinePen()->SetColor(clAutomatic);
    LinePen()->InitEndStyle(esFlat);
    SetTreatNulls(tnIgnore);
    Selected()->Hover()->SetVisible(false);
    SetSinglePointResult(false);
    SetDrawBeyondLastVisible(true);
}

void TFastLineSeries::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TFastLineSeries*>(source)) {
        autoRepaint_ = other->autoRepaint_;
        clickTolerance_ = other->clickTolerance_;
        drawAllPointsStyle_ = other->drawAllPointsStyle_;
        drawAllPoints_ = other->drawAllPoints_;
        drawStyle_ = other->drawStyle_;
        fastPen_ = other->fastPen_;
        ignoreNulls_ = other->ignoreNulls_;
        invertedStairs_ = other->invertedStairs_;
        stairs_ = other->stairs_;
    }
    TCustomLineSeries::Assign(source);
}

void TFastLineSeries::SetDrawAllPointsStyle(TDrawAllPointsStyle value) { Change(drawAllPointsStyle_, value); }

void TFastLineSeries::SetDrawStyle(TFastLineDrawStyle value) { Change(drawStyle_, value); }

void TFastLineSeries::SetPen(TZebPen* value)
{
    TCustomLineSeries::SetPen(value);
    SetSeriesColor(LinePen()->Color());
}

void TFastLineSeries::SetSeriesColor(TColor value)
{
    TCustomLineSeries::SetSeriesColor(value);
    LinePen()->SetColor(value);
}

int TFastLineSeries::penRoom() const
{
    const int w = LinePen()->Width();
    return w - (w - 2) / 2;
}

void TFastLineSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCustomLineSeries::MeasureHorizMargins(left, right);
    left += penRoom();
    right += penRoom();
}

void TFastLineSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCustomLineSeries::MeasureVertMargins(top, bottom);
    const TChartAxis* axis = GetVertAxis();
    if (!axis || Count() == 0) return;
    auto* self = const_cast<TFastLineSeries*>(this);
    if (self->HighestY() >= axis->Maximum()) top += penRoom();
    if (self->LowestY() <= axis->Minimum()) bottom += penRoom();
}

void TFastLineSeries::CopyAppearance(TChartSeries* other)
{
    TCustomLineSeries::CopyAppearance(other);
    LinePen()->SetVisible(true);
    LinePen()->SetColor(clAutomatic);
}

void TFastLineSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomLineSeries::ListGalleryStyles(add);
    for (const char* name : {"Marks", "Dotted", "Stairs"}) add(name);
}

void TFastLineSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: Marks().SetVisible(true); break;
    case 2: LinePen()->SetSmallDots(true); break;
    case 3: SetStairs(true); break;
    default: break;
    }
}

// ---- drawing ----

bool TFastLineSeries::polylineMode() const
{
    return drawAllPoints_ && drawStyle_ == flAll && TreatNulls() == tnIgnore && !stairs_ &&
           !(ParentChart() && ParentChart()->View3D());
}

bool TFastLineSeries::thinOpaquePen() const
{
    const TZebPen& pen = *LinePen();
    return pen.Width() <= 1 && pen.Style() == psSolid && pen.Mode() == pmCopy && !pen.SmallDots() && !pen.HasGradientFill();
}

// In 3-D the line lies at its middle depth: where that moves every point by the same whole pixels,
// the columns are those of the flat line, moved, and reduce as they do.
bool TFastLineSeries::columnsReducible() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return ReducePixelColumns && drawAllPoints_ && TreatNulls() == tnIgnore && !stairs_ &&
           !(chart && chart->View3D() && !chart->Canvas3D()->ShiftsWholePixelsAtZ(ComputeDepthRange().middle)) &&
           thinOpaquePen();
}

// Without nulls every point of a column draws, and the column closes across its extremes when
// the line leaves it: the same kind of run, ending on an extreme.
bool TFastLineSeries::minMaxReducible() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return ReducePixelColumns && !drawAllPoints_ && drawAllPointsStyle_ == daMinMax && NullPointCount() == 0 &&
           !stairs_ && !(chart && chart->View3D()) && thinOpaquePen() && TLineColumns::Applies(*this);
}

bool TFastLineSeries::fastPenInUse() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return fastPen_ && !(chart && chart->Canvas3D()->IsTrue3D() && polylineMode());
}

void TFastLineSeries::preparePen(TCanvas3D& canvas) const
{
    const TColor color = LinePen()->Color() == clAutomatic ? SeriesColor() : LinePen()->Color();
    canvas.SelectPen(*LinePen(), color);
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(TRANSPARENT);
}

void TFastLineSeries::GetLegendSymbolStyle(int, TColor&, TBrushStyle&) const
{
    if (const TCustomAxisPanel* chart = ParentChart()) preparePen(*chart->Canvas3D());
}

void TFastLineSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    Marks().ApplyCalloutOffset(position);
    TCustomLineSeries::DrawPointMark(index, text, position);
}

void TFastLineSeries::FillLegendSymbol(int, const TRect& rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    preparePen(canvas);
    const int middle = (rect.Top + rect.Bottom) / 2;
    canvas.MoveTo(rect.Left, middle);
    canvas.LineTo(rect.Right, middle);
}

TPoint TFastLineSeries::screenPoint(int index) const
{
    return {ValueScreenX(XValues()->ValueAt(index)), ValueScreenY(YValues()->ValueAt(index))};
}

void TFastLineSeries::moveTo(TCanvas3D& canvas, int x, int y)
{
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D())
        canvas.MoveToXYZ(x, y, ComputeDepthRange().middle);
    else
        canvas.MoveTo(x, y);
}

void TFastLineSeries::lineTo(TCanvas3D& canvas, int x, int y)
{
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D()) {
        const int z = ComputeDepthRange().middle;
        if (stairs_) canvas.LineToXYZ(invertedStairs_ ? lastX_ : x, invertedStairs_ ? y : lastY_, z);
        canvas.LineToXYZ(x, y, z);
    } else if (fastPenInUse()) {
        const TCachedContext cached(canvas, !drawing_);
        if (stairs_) canvas.LineToCached(invertedStairs_ ? lastX_ : x, invertedStairs_ ? y : lastY_);
        canvas.LineToCached(x, y);
    } else {
        if (stairs_) canvas.LineTo(invertedStairs_ ? lastX_ : x, invertedStairs_ ? y : lastY_);
        canvas.LineTo(x, y);
    }
    lastX_ = x, lastY_ = y;
}

void TFastLineSeries::PrecalcPoints()
{
    FindVisibleRange();
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) {
        points_.clear();
        reduced_ = walkedColumns_ = false;
        return;
    }
    const int start = std::max(first - 1, 0);
    const TPoint p = screenPoint(start);
    lastX_ = p.X, lastY_ = p.Y;
    const TCustomAxisPanel* chart = ParentChart();
    // More points than pixel columns: walked a column at a time from the stored values.
    const bool crowded = chart && last - start > 2 * (chart->ChartRect().Right - chart->ChartRect().Left) &&
                         TLineColumns::Applies(*this);
    reduced_ = columnsReducible() || (crowded && minMaxReducible());
    const bool blended = chart && chart->Canvas3D()->SupportsAlpha();
    // daMinMax's columns, and every point's where strokes blend, are walked as they are drawn.
    walkedColumns_ = reduced_ && (!drawAllPoints_ || (crowded && blended));
    if (walkedColumns_) {
        points_.clear();
        return;
    }
    if (!polylineMode() && !reduced_) return;
    if (reduced_ && crowded) {
        walkColumns(start, last);
        return;
    }
    points_.resize(static_cast<size_t>(last - start + 1));
    points_[0] = p;
    for (int i = start + 1; i <= last; ++i) points_[static_cast<size_t>(i - start)] = screenPoint(i);
    if (!reduced_) return;
    // A frame then costs about what its pixel columns do, however many points they hold.
    columnPoints_.clear();
    reduceColumnRuns(points_.data(), points_.size(), columnPoints_, blended ? BlendedCrossings : 0);
    points_.swap(columnPoints_);
}

// Each column but the last as reduceColumnRuns leaves it with a thin opaque pen, from a few
// conversions per column; the last keeps its points, and a column with a value that is not finite
// too.
void TFastLineSeries::walkColumns(int start, int last)
{
    points_.clear();
    const auto push = [&](int x, int y) {
        if (points_.empty() || points_.back().X != x || points_.back().Y != y) points_.push_back({x, y});
    };
    TLineColumns columns(*this, start, last);
    TLineColumn c;
    int rows[TLineColumn::MostRows];
    while (columns.Next(c)) {
        if (c.to == last || !c.finite) {
            for (int i = c.from; i <= c.to; ++i) points_.push_back(screenPoint(i));
            continue;
        }
        points_.push_back({c.x, c.first});
        const int count = c.Walk(rows);
        for (int k = 0; k < count; ++k) push(c.x, rows[k]);
    }
}

// Crowded columns drawn as they are walked. With daMinMax a column closes across its extremes
// when the line leaves it, so whichever way its points go it covers its span. Aliased it is the
// stroke into its first point and one stroke over its span, from the extreme it closes from to the
// one it closes on, where the stroke out of it starts: the pixels of its points and its closing
// pair in two strokes, all handed to the canvas together. Blended, its points' strokes (and the
// closing pair) are counted row by row (StrokeColumns) and each pixel blended once with what they
// make of it, as the line series draws its columns; so are every point's where each is drawn. A
// column on one row draws a dot for each point, as many as darken it, as its strokes would. The
// last column keeps its points (with daMinMax it closes even on its last point, which it leaves
// out); a column with a value that is not finite, or reaching past the chart, keeps its points.
void TFastLineSeries::drawWalkedColumns(TCanvas3D& canvas, int start, int last)
{
    const bool blended = canvas.SupportsAlpha();
    const bool minMax = !drawAllPoints_;
    const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
    const TRect chartRect = ParentChart()->ChartRect();
    // Columns go to the canvas in batches that stay in the processor's cache, after the strokes
    // gathered up to them.
    thread_local TStrokeColumnBatch batch;
    segments_.clear();
    // In 3-D the line's depth moves every point by the same whole pixels (columnsReducible): the
    // columns are walked flat and handed to the canvas moved.
    TPoint shift{0, 0};
    if (ParentChart()->View3D()) {
        const TPoint origin = canvas.ProjectXYZ(0, 0, 0), atDepth = canvas.ProjectXYZ(0, 0, ComputeDepthRange().middle);
        shift = {atDepth.X - origin.X, atDepth.Y - origin.Y};
    }
    const auto flush = [&] {
        if (shift.X != 0 || shift.Y != 0)
            for (TPoint& p : segments_) p.X += shift.X, p.Y += shift.Y;
        if (!segments_.empty()) canvas.LineSegments(segments_);
        segments_.clear();
        batch.Flush(canvas);
    };
    TPoint at{lastX_, lastY_};
    bool started = false;  // the first point is where the pen is
    // A stroke to p, a dot where it stays.
    const auto strokeTo = [&](TPoint p) {
        if (started) segments_.insert(segments_.end(), {at, p});
        started = true;
        at = p;
    };
    const auto moveOn = [&](TPoint p) {
        if (p.X != at.X || p.Y != at.Y) strokeTo(p);
    };
    TLineColumns columns(*this, start, last);
    // A counted column's strokes, its path going on through the rows `then` and coming in from `in`.
    const auto count = [&](const TLineColumn& k, std::span<const int> then, std::optional<int> in) {
        const TStrokeColumnBatch::TCounts counts = batch.Add(k.x + shift.X, k.low + shift.Y, k.high - k.low);
        columns.CountStrokes(k, counts.covers, counts.tops, counts.bottoms, then,
                             in ? std::span<const int>(&*in, 1) : std::span<const int>());
        if (batch.Size() > 1 << 15) flush();
    };
    // A counted min-max column waits for the column after it: its stroke out leaves from an extreme,
    // across the band, and where the next column is counted beside it (DenseCrossings) the stroke
    // is counted too, its half up to the pixels' edge between them into each (the painter took a
    // long slanted stroke a column).
    struct TWaiting {
        TLineColumn column;
        std::optional<int> in;
        int from, to;
    };
    std::optional<TWaiting> waiting;
    const auto release = [&](std::optional<int> out) {
        const int then[] = {waiting->from, waiting->to, out.value_or(0)};
        count(waiting->column, std::span<const int>(then, out ? 3 : 2), waiting->in);
        waiting.reset();
    };
    TLineColumn c;
    while (columns.Next(c)) {
        int low = c.low, high = c.high;
        const bool closes = minMax && c.to > c.from;
        // The closing pair goes from the last point to the one extreme and on to the other.
        const int from = inverted ? c.high : c.low, to = inverted ? c.low : c.high;
        const bool inside = c.low >= chartRect.Top - 1 && c.high <= chartRect.Bottom + 1;
        const bool counted = blended && c.finite && inside && c.to != last && c.low != c.high;
        std::optional<int> in;  // the row the stroke into this column is counted from
        if (waiting) {
            const TLineColumn& before = waiting->column;
            const int edge = waiting->to + (c.first - waiting->to) / 2;
            const auto within = [edge](const TLineColumn& k) { return edge > k.low && edge < k.high; };
            if (counted && c.x == before.x + 1 && c.crossings >= DenseCrossings &&
                before.crossings >= DenseCrossings && within(c) && within(before))
                in = edge;
            release(in);
        }
        if (c.to == last || !c.finite || (blended && !inside)) {
            const int end = c.to == last && closes ? c.to - 1 : c.to;
            for (int i = c.from; i <= c.to; ++i) {
                const TPoint p = screenPoint(i);
                if (i <= end) strokeTo(p);
                if (i == c.from) low = high = p.Y;
                low = std::min(low, p.Y), high = std::max(high, p.Y);
            }
            if (closes && c.to == last) {
                if (inverted) moveOn({c.x, high});
                moveOn({c.x, low});
                moveOn({c.x, high});
            } else if (closes) {
                moveOn({c.x, inverted ? high : low});
                moveOn({c.x, inverted ? low : high});
            }
        } else if (!blended) {
            strokeTo({c.x, c.first});
            if (from != to) segments_.insert(segments_.end(), {TPoint{c.x, from}, TPoint{c.x, to}});
            at = {c.x, to};
        } else if (c.low == c.high) {
            strokeTo({c.x, c.first});
            for (int k = std::min(c.to - c.from, 1 + 2 * BlendedCrossings); k > 0; --k) strokeTo({c.x, c.first});
        } else {
            if (!in) strokeTo({c.x, c.first});
            at = {c.x, closes ? to : c.last};
            if (closes)
                waiting = {c, in, from, to};
            else
                count(c, {}, {});
        }
        if (minMax) tailMin_ = low, tailMax_ = high, tailPending_ = closes;
    }
    if (waiting) release({});
    flush();
    moveTo(canvas, at.X, at.Y);
    lastX_ = at.X, lastY_ = at.Y;
}

void TFastLineSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    struct TDrawing {
        bool& flag;
        explicit TDrawing(bool& f) : flag(f) { flag = true; }
        ~TDrawing() { flag = false; }
    } drawing(drawing_);
    std::optional<TBlendSection> blend;
    if (Transparency() > 0 && !canvas.SupportsAlpha()) blend.emplace(canvas, canvas.DrawBounds(), Transparency());
    preparePen(canvas);
    const bool polyline = polylineMode();
    if (!polyline) {
        moveTo(canvas, lastX_, lastY_);
        if (!drawAllPoints_) {
            columnMin_ = columnMax_ = lastY_;
            columnPending_ = false;
        }
    }
    const TCachedContext cached(canvas, fastPenInUse());
    if (polyline) {
        if (chart->View3D())
            canvas.PolylineAtZ(points_, ComputeDepthRange().middle);
        else
            canvas.Polyline(points_);
        return;
    }
    if (reduced_) {
        if (walkedColumns_)
            drawWalkedColumns(canvas, std::max(FirstVisibleIndex() - 1, 0), LastVisibleIndex());
        else
            for (std::size_t i = 1; i < points_.size(); ++i) lineTo(canvas, points_[i].X, points_[i].Y);
        if (!drawAllPoints_) columnMin_ = tailMin_, columnMax_ = tailMax_, columnPending_ = tailPending_;
        return;
    }
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first > 0) DrawPoint(first);
    if (columnsSkippable()) {
        int from = first + 1;
        if (from == 0) DrawPoint(from++);  // the pen's move to the first point
        for (int i = nextColumn(from, last); i <= last; i = nextColumn(i + 1, last)) DrawPoint(i);
        return;
    }
    for (int i = first + 1; i <= last; ++i) DrawPoint(i);
}

bool TFastLineSeries::columnsSkippable() const
{
    const TChartAxis* axis = GetHorizAxis();
    return ReducePixelColumns && !drawAllPoints_ && drawAllPointsStyle_ == daFirst && NullPointCount() == 0 &&
           XValues()->Order() != loNone && axis && !axis->HorizValueToPixelHook;
}

// Without nulls, daFirst draws only the first point of each pixel column; the points after it in
// the same column do nothing. Ordered X values give monotonic columns, so the points still in the
// pen's column form a run from `from` on, whose end is found by galloping and halving: a frame
// costs a few conversions per column instead of one per stored point.
int TFastLineSeries::nextColumn(int from, int last) const
{
    const TChartValueList& xs = *XValues();
    const auto inColumn = [&](int i) { return ValueScreenX(xs.ValueAt(i)) == lastX_; };
    if (from > last || !inColumn(from)) return from;
    return RunEnd(from, last, inColumn);
}

// Whether point index draws; moves the pen where the rules say it only moves.
bool TFastLineSeries::decide(int index, int x, int y)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const bool minMax = drawAllPointsStyle_ == daMinMax && !drawAllPoints_;
    const bool changed = x != lastX_ || ((drawAllPoints_ || drawAllPointsStyle_ == daMinMax) && y != lastY_);
    const bool isNull = IsNullPoint(index);
    const bool prevNull = index > 0 && IsNullPoint(index - 1);
    const int firstDrawn = FirstVisibleIndex() > 0 ? FirstVisibleIndex() : 0;
    if (!isNull) {
        bool yes = index == 0 || changed || (minMax && index > 0 && !prevNull);
        if ((prevNull && (TreatNulls() == tnDontPaint || (TreatNulls() == tnSkip && index - 1 == firstDrawn))) ||
            index == 0) {
            moveTo(canvas, x, y);
            if (stairs_ || true) lastX_ = x, lastY_ = y;
            yes = false;
        }
        return yes;
    }
    switch (TreatNulls()) {
    case tnIgnore: return index > 0 && (changed || !prevNull);
    case tnSkip: return false;
    case tnDontPaint:
        if (!drawAllPoints_) {
            if (drawAllPointsStyle_ == daFirst)
                moveTo(canvas, x, y);
            else
                lastX_ = x, lastY_ = y;
        }
        return false;
    }
    return false;
}

void TFastLineSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TPoint p = screenPoint(index);
    const int x = p.X, y = p.Y;
    if (TreatNulls() == tnIgnore && drawAllPoints_) {
        lineTo(canvas, x, y);
        return;
    }
    const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
    const bool minMax = !drawAllPoints_ && drawAllPointsStyle_ == daMinMax;
    if (decide(index, x, y)) {
        if (!minMax) {
            lineTo(canvas, x, y);
            return;
        }
        if (x == lastX_) {
            columnMin_ = std::min(columnMin_, y);
            columnMax_ = std::max(columnMax_, y);
            columnPending_ = true;
            if (index == LastVisibleIndex()) {
                const int column = lastX_;
                if (inverted) lineTo(canvas, column, columnMax_);
                lineTo(canvas, column, columnMin_);
                lineTo(canvas, column, columnMax_);
            } else {
                lineTo(canvas, x, y);
            }
            return;
        }
        if (columnPending_) {
            const int column = lastX_;
            lineTo(canvas, column, inverted ? columnMax_ : columnMin_);
            lineTo(canvas, column, inverted ? columnMin_ : columnMax_);
        }
        lineTo(canvas, x, y);
        columnPending_ = false;
        columnMin_ = columnMax_ = y;
        return;
    }
    if (minMax) {
        if (index != FirstVisibleIndex()) moveTo(canvas, x, y);
        columnMin_ = columnMax_ = y;
    } else if (TreatNulls() == tnSkip && IsNullPoint(index)) {
        // the null point's position becomes the last position only for the decision above
    }
}

void TFastLineSeries::PointAdded(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (autoRepaint_ || !chart || !chart->Canvas3D()) {
        TCustomLineSeries::PointAdded(index);
        return;
    }
    TCanvas3D& canvas = *chart->Canvas3D();
    // A window is drawn only in a paint: the segment goes into the off-screen buffer and the next
    // paint copies it. Without a buffer (unbuffered, or nothing painted yet) the window repaints.
    const bool buffered = canvas.GetBuffered();
    TBitmap* buffer = buffered ? canvas.BufferBitmap() : nullptr;
    if (buffered ? !buffer : chart->Parent() != nullptr) {
        chart->Invalidate();
        return;
    }
    // Outside a paint the canvas stays bound to its buffer, as the panel's rubber band does; the
    // next paint binds the window again.
    if (buffer && canvas.TargetCanvas() != buffer->Canvas()) canvas.BindCanvas(buffer->Canvas());
    const TPoint before = screenPoint(std::max(index - 1, 0));
    if (!drawAllPoints_ && before.X != lastX_) lastX_ = before.X, lastY_ = before.Y;
    preparePen(canvas);
    moveTo(canvas, lastX_, lastY_);
    const int fromX = lastX_, fromY = lastY_;
    DrawPoint(index);
    if (buffered) {
        const int w = LinePen()->Width() + 1;
        chart->RepaintBufferRect({std::min(fromX, lastX_) - w, std::min(fromY, lastY_) - w, std::max(fromX, lastX_) + w,
                                  std::max(fromY, lastY_) + w});
    }
}

void TFastLineSeries::RemoveAllPoints()
{
    TCustomLineSeries::RemoveAllPoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !GetHorizAxis() || !GetVertAxis()) return;
    lastX_ = GetVertAxis()->AxisLinePosition();
    lastY_ = GetHorizAxis()->AxisLinePosition();
    if (chart->Canvas3D()) moveTo(*chart->Canvas3D(), lastX_, lastY_);
}

void TFastLineSeries::FindVisibleRange()
{
    TCustomLineSeries::FindVisibleRange();
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (drawAllPoints_ || first < 0 || first != last) return;
    if (first == 0) {
        SetVisibleRange(-1, last);
        return;
    }
    const int column = screenPoint(first - 1).X;
    int start = first - 1;
    while (start > 0 && screenPoint(start - 1).X == column) --start;
    SetVisibleRange(start, last);
}

int TFastLineSeries::HitTest(int x, int y)
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return -1;
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D()) chart->Canvas3D()->UnprojectXY(x, y, ComputeDepthRange().middle);
    const TPoint click{x, y};
    TPoint prev{};
    for (int i = first; i <= last; ++i) {
        const TPoint p = screenPoint(i);
        if (p.X == x && p.Y == y) return i;
        if (i > first) {
            bool near;
            if (!stairs_)
                near = IsNearSegment(click, prev, p, clickTolerance_);
            else if (invertedStairs_)
                near = IsNearSegmentXY(click, prev.X, prev.Y, prev.X, p.Y, clickTolerance_) ||
                       IsNearSegmentXY(click, prev.X, p.Y, p.X, p.Y, clickTolerance_);
            else
                near = IsNearSegmentXY(click, prev.X, prev.Y, p.X, prev.Y, clickTolerance_) ||
                       IsNearSegmentXY(click, p.X, prev.Y, p.X, p.Y, clickTolerance_);
            if (near) return i - 1;
        }
        prev = p;
    }
    return -1;
}
