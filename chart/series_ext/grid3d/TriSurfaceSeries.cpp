/*
 * Turns scattered points into a triangulated surface, paints it and tells which triangle lies
 * under a screen point. A data notice marks the triangulation stale and BeforeDrawPoints rebuilds
 * it ahead of the next paint, so triangles_ and hull_ name points of the current data.
 * DrawVisiblePoints then either streams the triangles to the canvas or sorts them by depth,
 * projects the points and leaves out covered triangles. The sorted path depends on that order of
 * steps, because findHidden, the painting loops and later hit tests read order_ and screen_
 * together.
 */
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/DrawScopes.h"
#include "platform/classes/Published.h"
#include "platform/graphics/DeviceContext.h"

namespace {

// One switch shared by every series in the process. findHidden reads it at each sorted paint, so a
// change shows at the next one.
bool leaveOutHidden = true;

class TTriSurfaceSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TTriSurfaceSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED(TCustomTriSurfaceSeries) {}

TV_PUBLISHED_AS(TTriSurfaceSeries, TTriSurfaceSeriesClass)
{
    Prop("Border", &TTriSurfaceSeries::Border, &TTriSurfaceSeries::SetBorder);
    Prop("FastBrush", &TTriSurfaceSeries::FastBrush, &TTriSurfaceSeries::SetFastBrush, false);
    Prop("HideTriangles", &TTriSurfaceSeries::HideTriangles, &TTriSurfaceSeries::SetHideTriangles, true);
}

// The border pen reports its changes to StyleChanged, which is virtual, so the override below runs
// and drops the cache.
TCustomTriSurfaceSeries::TCustomTriSurfaceSeries(TComponent* owner)
    : TCustom3DPaletteSeries(owner),
      border_(std::make_unique<TZebHiddenPen>(
          TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged)))
{
    border_->SetColor(clWhite);
    triangulator_.Improve = true;
    // The map stands between the triangulator's indices and the points: a duplicate is dropped by
    // rewriting the map, never the series' values.
    triangulator_.OnGetX = [this](int i) { return XValues()->ValueAt(map_[static_cast<size_t>(i)]); };
    // The triangulator's Y is the series' Z: triangles are formed in the floor plane, and heights
    // have no say in which points are joined.
    triangulator_.OnGetY = [this](int i) { return ZValues()->ValueAt(map_[static_cast<size_t>(i)]); };
    // If index 5 repeats index 2 and 9 is the last index, the call is (5, 9): slot 5 then names
    // the point of slot 9, and the triangulator works on with 8 indices.
    triangulator_.OnRemovePoint = [this](int target, int source) {
        map_[static_cast<size_t>(target)] = map_[static_cast<size_t>(source)];
    };
}

// cache_ is a raw pointer released through Free, so it needs this explicit call.
TCustomTriSurfaceSeries::~TCustomTriSurfaceSeries() { freeCache(); }

// Takes over the switches but no triangles, which belong to the points of one series. The border's
// look travels in CopyAppearance.
void TCustomTriSurfaceSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomTriSurfaceSeries*>(source)) {
        triangulator_.Improve = s->triangulator_.Improve;
        hideTriangles_ = s->hideTriangles_;
        fastBrush_ = s->fastBrush_;
    }
    TCustom3DPaletteSeries::Assign(source);
}

void TCustomTriSurfaceSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomTriSurfaceSeries*>(other)) border_->Assign(s->border_.get());
    TCustom3DPaletteSeries::CopyAppearance(other);
}

void TCustomTriSurfaceSeries::SetLeaveOutHidden(bool on) { leaveOutHidden = on; }

void TCustomTriSurfaceSeries::SetBorder(TZebPen* value) { border_->Assign(value); }

std::vector<int> TCustomTriSurfaceSeries::PaintOrder() const
{
    return sortedPaint_ ? order_ : std::vector<int>{};
}

// Resets the pointer as well, so repeated calls do nothing and the next stream paint starts from
// null.
void TCustomTriSurfaceSeries::freeCache()
{
    if (cache_) cache_->Free();
    cache_ = nullptr;
}

// The stream is handed colours along with positions, so a style change outdates the cache. The
// triangulation does not depend on style and stays.
void TCustomTriSurfaceSeries::StyleChanged(TObject* sender)
{
    TCustom3DPaletteSeries::StyleChanged(sender);
    freeCache();
}

// Vertex positions come from the axes, so a new range outdates the cache, while triangles formed
// from data values remain valid.
void TCustomTriSurfaceSeries::AxisRangeChanged(TChartAxis* axis)
{
    TCustom3DPaletteSeries::AxisRangeChanged(axis);
    freeCache();
}

// Any kind of notice counts as a data change. Only the flag is set here, so a run of changes costs
// one triangulation, made in BeforeDrawPoints.
void TCustomTriSurfaceSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TCustom3DPaletteSeries::NotifyDependents(kind, index);
    stale_ = true;
}

void TCustomTriSurfaceSeries::AddRandomPoints(int count, bool)
{
    // At least three points are added, the fewest that form a triangle.
    const TPointUpdateBlock block(*this);
    for (int i = 0, n = std::max(count, 3); i < n; ++i) {
        const float x = static_cast<float>(RandomInt(1000) - 500);
        const float z = static_cast<float>(RandomInt(1000) - 500);
        const double u = x / 100.0, v = z / 100.0;
        // The well-known "peaks" test surface, with u and v running from about -5 to 5. At u = v =
        // 0 it gives 3/e - 0 - 1/(3e), about 0.98.
        const double y = 3 * (1 - u) * (1 - u) * std::exp(-u * u - (v + 1) * (v + 1)) -
                         10 * (u / 5 - u * u * u - std::pow(v, 5)) * std::exp(-u * u - v * v) -
                         std::exp(-(u + 1) * (u + 1) - v * v) / 3;
        InsertPoint3D(x, static_cast<float>(y), z);
    }
}

void TCustomTriSurfaceSeries::SetupGalleryPreview()
{
    TCustom3DPaletteSeries::SetupGalleryPreview();
    FillWithSamples(DefaultSampleCount());
}

void TCustomTriSurfaceSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom3DPaletteSeries::ListGalleryStyles(add);
    add(TxtWireframe);
    add(TxtNoLine);
    add(TxtBorder);
}

void TCustomTriSurfaceSeries::ApplyGalleryStyle(int index)
{
    // Cases 2, 3 and 4 follow the order in which ListGalleryStyles adds its names, which holds
    // while the base class lists two styles, 0 and 1. A longer base list would shift them.
    switch (index) {
    case 2: Brush()->SetStyle(bsClear); break;
    case 3: Pen()->SetVisible(false); break;
    case 4: border_->SetVisible(true); break;
    default: TCustom3DPaletteSeries::ApplyGalleryStyle(index);
    }
}

// ---- triangulating ----

void TCustomTriSurfaceSeries::triangulate()
{
    const int n = Count();
    // Indices 1 .. n: points 1 .. n-1, and n (as 0) names point 0.
    map_.resize(static_cast<size_t>(n) + 1);
    // With 4 points the map becomes 0, 1, 2, 3, 0. The triangulator builds on indices 1 to 4 and
    // uses index 0 just to measure a first distance, so point 0 must appear again at the end to
    // become a vertex.
    for (int i = 0; i < n; ++i) map_[static_cast<size_t>(i)] = i;
    map_[static_cast<size_t>(n)] = 0;
    triangles_.clear();
    hull_.clear();
    orderValid_ = false;
    ++triangulations_;
    // False means that the points lie on one line. Fewer than three different points give true and
    // no triangles, so such data draws an empty surface and raises nothing.
    const bool ok = triangulator_.Triangulate(n + 1);
    const auto point = [this](int v) { return map_[static_cast<size_t>(v)]; };
    for (int t = 1; ok && t <= triangulator_.TriangleCount(); ++t) {
        const auto& v = triangulator_.Triangle(t);
        triangles_.push_back({point(v[0]), point(v[1]), point(v[2])});
    }
    for (int k = 1; ok && k <= triangulator_.HullEdgeCount(); ++k)
        hull_.push_back({point(triangulator_.HullEdge(k).Start), point(triangulator_.HullEdge(k).End)});
    // The results have to be translated through the map before it is released; from here on the
    // triangulator's callbacks have nothing to read.
    triangulator_.Clear();
    map_ = {};
    if (!ok) {
        // Switched off before the throw, so that the error is not raised again by each repaint.
        SetActive(false);
        throw ETriSurfaceException(TxtSimilarXyzPointsCannotCalculate);
    }
}

// Decides how much of the earlier work survives: new data costs a triangulation, a changed view
// just the cache, and two points or fewer leave nothing to draw.
void TCustomTriSurfaceSeries::BeforeDrawPoints()
{
    TCustom3DPaletteSeries::BeforeDrawPoints();
    if (Count() <= 2) {
        triangles_.clear();
        hull_.clear();
        orderValid_ = false;
        sortedPaint_ = false;
    } else if (stale_) {
        freeCache();
        // order_ still numbers the old triangles, so hit tests must not use it until the next
        // sorted paint.
        sortedPaint_ = false;
        // Cleared before triangulate, which may throw: the same data is then not tried again until
        // another notice arrives.
        stale_ = false;
        triangulate();
    } else if (ViewChanged()) {
        freeCache();
    }
}

// ---- drawing ----

TPoint3D TCustomTriSurfaceSeries::vertexPoint(int index) const
{
    return {PointScreenX(index), PointScreenY(index), PointScreenZ(index)};
}

// Stable: equal keys keep the triangles' order.
void TCustomTriSurfaceSeries::sortTriangles(bool reversed)
{
    // The result is reused while the triangles and the direction are the same. triangulate clears
    // orderValid_, since new triangles can come out in equal number.
    if (orderValid_ && orderReversed_ == reversed && order_.size() == triangles_.size()) return;
    std::vector<double> keys(triangles_.size());
    const double* zs = ZValues()->Values();
    for (size_t t = 0; t < triangles_.size(); ++t) {
        const auto& v = triangles_[t];
        // A triangle is placed by its largest Z. Keys 3, 7, 5 give the order 1, 3, 2, or 2, 3, 1
        // when reversed.
        keys[t] = std::max({zs[v[0]], zs[v[1]], zs[v[2]]});
    }
    order_.resize(triangles_.size());
    // Triangle numbers start at 1, as TriangleAt expects.
    for (size_t t = 0; t < order_.size(); ++t) order_[t] = static_cast<int>(t) + 1;
    const auto key = [&keys](int t) { return keys[static_cast<size_t>(t - 1)]; };
    std::stable_sort(order_.begin(), order_.end(),
                     [&key, reversed](int a, int b) { return reversed ? key(a) > key(b) : key(a) < key(b); });
    orderValid_ = true;
    orderReversed_ = reversed;
    // Tells findHidden that places in order_ may have changed meaning, without comparing the
    // lists.
    ++orderVersion_;
}

// Neighbouring triangles share points, so projecting by point saves repeated work and makes shared
// corners land on the same pixel.
void TCustomTriSurfaceSeries::projectPoints(TCanvas3D& canvas)
{
    screen_.resize(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) screen_[static_cast<size_t>(i)] = canvas.ProjectPoint3D(vertexPoint(i));
}

// A triangle whose every pixel, antialiased edge and outline included, a later opaque fill
// replaces leaves nothing in the picture: painting it is left out. Seen at a low elevation, most
// of a folded surface lies behind its nearer folds.
void TCustomTriSurfaceSeries::findHidden(TCanvas3D& canvas, bool opaque)
{
    TCustomAxisPanel* chart = ParentChart();
    std::vector<TPoint> box;
    TRect rect = chart->ChartRect();
    --rect.Top;
    ++rect.Bottom;
    if (!leaveOutHidden || !opaque || !canvas.BoxOutline(rect, 0, chart->Depth3D(), box)) {
        // The default orderVersion of -1 matches no sort, so the next opaque paint searches
        // afresh. hidden_ still needs one entry per triangle, because the painting loops index it.
        hiddenFor_ = {};
        hidden_.assign(order_.size(), 0);
        hiddenCount_ = 0;
        return;
    }
    // An outline reaches half its width from the edges, a mitred corner (limit 10) five widths;
    // the antialiased edge and the canvas' half-pixel offset a pixel more.
    const int width = canvas.Pen()->Visible() ? std::max(1, canvas.Pen()->Width()) : 0;
    // Without a pen the reach is 1 pixel, with width 1 it is 1.5, and with width 3 it is 1 + 15 =
    // 16.
    const double reach = 1 + (width <= 1 ? width / 2.0 : 5.0 * width);
    // A translucent colour (a range colour given an alpha) lets what lies beneath show.
    covers_.resize(order_.size());
    for (size_t i = 0; i < order_.size(); ++i)
        covers_[i] = TZebCanvas::ColorAlpha(TZebCanvas::ResolveColor(GetPointColor(TriangleAt(order_[i])[0]))) == 0;
    // Which triangles are hidden depends only on where they land, in what order and which cover:
    // a paint of the same view (another series changed, a tool's mark moved) keeps the last answer.
    if (hiddenFor_.orderVersion == orderVersion_ && hiddenFor_.reach == reach && hiddenFor_.box == box &&
        hiddenFor_.screen == screen_ && hiddenFor_.covers == covers_ && hidden_.size() == order_.size())
        return;
    hiddenFor_ = {orderVersion_, reach, box, screen_, covers_};
    hidden_.assign(order_.size(), 0);
    hiddenCount_ = 0;
    cover_.Reset(box);
    // Runs from the last painted triangle to the first, so cover_ holds just what is painted later
    // than the triangle being tested. Testing before adding keeps a triangle from hiding itself.
    for (size_t i = order_.size(); i-- > 0;) {
        TPoint points[3];
        screenTriangle(order_[i], points);
        if (cover_.Hides(points, reach)) {
            hidden_[i] = 1;
            ++hiddenCount_;
        } else if (covers_[i]) {
            // A hidden triangle is not added, as its area is already covered, and a translucent
            // one must not be, as it covers nothing.
            cover_.Add(points);
        }
    }
}

// Valid after projectPoints has run for the current points.
void TCustomTriSurfaceSeries::screenTriangle(int t, TPoint (&out)[3]) const
{
    const auto& v = TriangleAt(t);
    for (size_t k = 0; k < 3; ++k) out[k] = screen_[static_cast<size_t>(v[k])];
}

void TCustomTriSurfaceSeries::DrawVisiblePoints()
{
    // Cleared first, so that an early return or a stream paint leaves hit tests projecting for
    // themselves.
    sortedPaint_ = false;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || (!Pen()->Visible() && Brush()->Style() == bsClear)) {
        RememberView();
        return;
    }
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UseBrush(*Brush());
    canvas.UsePen(*Pen());
    {
        // The enclosing block ends the blend and the smoothing pause before the border is drawn.
        const TOptionalBlend blend(canvas, Transparency());
        const auto transparency = static_cast<TZebTransparency>(Transparency());
        // Sorting and covering apply to solid fills on a canvas that is not truly
        // three-dimensional; other cases go to the canvas as a stream.
        if (!hideTriangles_ || canvas.IsTrue3D() || Brush()->Style() != bsSolid) {
            freeCache();
            canvas.DrawTriangleStream(
                TriangleCount(), blend.Get(), transparency,
                [this](int t, TStreamTriangle& out) {
                    // Colours are given per vertex here, whereas the sorted path fills a whole
                    // triangle with the colour of its first vertex.
                    const auto& v = TriangleAt(t);
                    for (int k = 0; k < 3; ++k) {
                        out.Points[k] = vertexPoint(v[static_cast<size_t>(k)]);
                        out.Indices[k] = v[static_cast<size_t>(k)];
                        out.Colors[k] = GetPointColor(v[static_cast<size_t>(k)]);
                    }
                },
                &cache_);
        } else {
            // On a normal depth axis the largest Z is painted first. An inverted axis or a view
            // from the back turns that round, and both together cancel out.
            bool reversed = !(chart->DepthAxis() && chart->DepthAxis()->Inverted());
            if (chart->View3D() && chart->View3DOptions() && chart->View3DOptions()->IsRotatedToBack())
                reversed = !reversed;
            sortTriangles(reversed);
            projectPoints(canvas);
            // Set once order_ and screen_ describe the same paint, which is what TriangleHitTest
            // relies on.
            sortedPaint_ = true;
            // A pen mode other than copying also combines the fills with what lies beneath.
            const bool opaque = !blend.Get() && canvas.Transparency() == 0 && Pen()->Mode() == pmCopy &&
                                !canvas.HasBrushGradient() &&
                                !canvas.Brush()->HasImage() &&
                                !(canvas.Brush()->Bitmap() && !canvas.Brush()->Bitmap()->Empty());
            findHidden(canvas, opaque);
            // Smoothing goes off for borderless triangles (no seams between them); an outline
            // brings its own, and switching it per triangle would split the run.
            std::optional<TSmoothingPaused> smoothing;
            if (!Pen()->Visible()) smoothing.emplace(canvas);
            // The stock brush is selected only if fastBrush_ is on. A null dc sends the colours
            // through the canvas brush instead.
            HDC dc = fastBrush_ && canvas.SelectStockDCBrush() ? canvas.GetDeviceContext() : nullptr;
            if (!dc && !blend.Get()) {
                // One run: the canvas sets up its painter once for all triangles.
                runPoints_.clear();
                runColors_.clear();
                for (size_t i = 0; i < order_.size(); ++i) {
                    if (hidden_[i]) continue;
                    const auto& v = TriangleAt(order_[i]);
                    // Three points go in for each colour, so colour i belongs to points 3i to 3i +
                    // 2; skipping a hidden triangle must skip both.
                    for (size_t k = 0; k < 3; ++k) runPoints_.push_back(screen_[static_cast<size_t>(v[k])]);
                    runColors_.push_back(GetPointColor(v[0]));
                }
                canvas.ColoredPolygons(runPoints_, 3, runColors_);
            } else {
                for (size_t i = 0; i < order_.size(); ++i) {
                    if (hidden_[i]) continue;
                    const int t = order_[i];
                    TPoint points[3];
                    screenTriangle(t, points);
                    const TColor color = GetPointColor(TriangleAt(t)[0]);
                    if (dc)
                        dc->SetDCBrushColor(color);
                    else
                        canvas.Brush()->SetColor(color);
                    // The background under the triangle's bounds has to be captured before the
                    // fill and mixed back after it, one triangle at a time, so overlapping
                    // triangles show through each other.
                    if (blend.Get()) blend.Get()->CaptureRect(BoundsOfPointArray(points));
                    canvas.Polygon(points);
                    if (blend.Get()) blend.Get()->BlendBack(transparency);
                }
            }
        }
    }
    // Drawn after the triangles, so the outline lies on top of them, and at the points' own
    // heights.
    if (border_->Visible()) {
        canvas.SelectPen(*border_, border_->Color());
        for (const auto& [a, b] : hull_) {
            canvas.MoveToPoint3D(vertexPoint(a));
            canvas.LineToPoint3D(vertexPoint(b));
        }
    }
    // Gives ViewChanged its reference for the next BeforeDrawPoints; the early return above does
    // the same.
    RememberView();
}

void TCustomTriSurfaceSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    // The depth has to be set before the base class draws the mark, or it would appear at another
    // point's depth.
    Marks().SetZPosition(PointScreenZ(index));
    Marks().ApplyCalloutOffset(position);
    TCustom3DPaletteSeries::DrawPointMark(index, text, position);
}

int TCustomTriSurfaceSeries::HitTest(int x, int y)
{
    const int t = TriangleHitTest(x, y);
    return t == -1 ? -1 : TriangleAt(t)[0];
}

int TCustomTriSurfaceSeries::TriangleHitTest(int x, int y)
{
    const TPoint click{x, y};
    if (sortedPaint_) {
        // Searched from the last painted triangle back, so the topmost one wins. Hidden triangles
        // may stay in the list, because those covering them are met first.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            TPoint points[3];
            screenTriangle(*it, points);
            if (IsInsidePolygon(click, points)) return *it;
        }
        return -1;
    }
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return -1;
    TCanvas3D& canvas = *chart->Canvas3D();
    // Without a sorted paint there are no kept screen points, so each triangle is projected anew
    // and the lowest number that holds the click is returned.
    for (int t = 1; t <= TriangleCount(); ++t) {
        const auto& v = TriangleAt(t);
        TPoint p[3];
        canvas.ProjectTriangle(vertexPoint(v[0]), vertexPoint(v[1]), vertexPoint(v[2]), p);
        if (IsInsidePolygon(click, p)) return t;
    }
    return -1;
}
