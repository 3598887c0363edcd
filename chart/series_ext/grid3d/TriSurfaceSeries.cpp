#include "chart/series_ext/grid3d/TriSurfaceSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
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
    triangulator_.OnGetY = [this](int i) { return ZValues()->ValueAt(map_[static_cast<size_t>(i)]); };
    triangulator_.OnRemovePoint = [this](int target, int source) {
        map_[static_cast<size_t>(target)] = map_[static_cast<size_t>(source)];
    };
}

TCustomTriSurfaceSeries::~TCustomTriSurfaceSeries() { freeCache(); }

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

void TCustomTriSurfaceSeries::SetBorder(TZebPen* value) { border_->Assign(value); }

std::vector<int> TCustomTriSurfaceSeries::PaintOrder() const
{
    std::vector<int> order;
    order.reserve(sorted_.size());
    for (const TSortedTriangle& e : sorted_) order.push_back(e.triangle);
    return order;
}

void TCustomTriSurfaceSeries::freeCache()
{
    if (cache_) cache_->Free();
    cache_ = nullptr;
}

void TCustomTriSurfaceSeries::StyleChanged(TObject* sender)
{
    TCustom3DPaletteSeries::StyleChanged(sender);
    freeCache();
}

void TCustomTriSurfaceSeries::AxisRangeChanged(TChartAxis* axis)
{
    TCustom3DPaletteSeries::AxisRangeChanged(axis);
    freeCache();
}

void TCustomTriSurfaceSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TCustom3DPaletteSeries::NotifyDependents(kind, index);
    stale_ = true;
}

void TCustomTriSurfaceSeries::AddRandomPoints(int count, bool)
{
    const TPointUpdateBlock block(*this);
    for (int i = 0, n = std::max(count, 3); i < n; ++i) {
        const float x = static_cast<float>(RandomInt(1000) - 500);
        const float z = static_cast<float>(RandomInt(1000) - 500);
        const double u = x / 100.0, v = z / 100.0;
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
    for (int i = 0; i < n; ++i) map_[static_cast<size_t>(i)] = i;
    map_[static_cast<size_t>(n)] = 0;
    triangles_.clear();
    hull_.clear();
    ++triangulations_;
    const bool ok = triangulator_.Triangulate(n + 1);
    const auto point = [this](int v) { return map_[static_cast<size_t>(v)]; };
    for (int t = 1; ok && t <= triangulator_.TriangleCount(); ++t) {
        const auto& v = triangulator_.Triangle(t);
        triangles_.push_back({point(v[0]), point(v[1]), point(v[2])});
    }
    for (int k = 1; ok && k <= triangulator_.HullEdgeCount(); ++k)
        hull_.push_back({point(triangulator_.HullEdge(k).Start), point(triangulator_.HullEdge(k).End)});
    triangulator_.Clear();
    map_ = {};
    if (!ok) {
        SetActive(false);
        throw ETriSurfaceException(TxtSimilarXyzPointsCannotCalculate);
    }
}

void TCustomTriSurfaceSeries::BeforeDrawPoints()
{
    TCustom3DPaletteSeries::BeforeDrawPoints();
    if (Count() <= 2) {
        triangles_.clear();
        hull_.clear();
        sorted_.clear();
    } else if (stale_) {
        freeCache();
        sorted_.clear();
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

void TCustomTriSurfaceSeries::DrawVisiblePoints()
{
    sorted_.clear();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || (!Pen()->Visible() && Brush()->Style() == bsClear)) {
        RememberView();
        return;
    }
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UseBrush(*Brush());
    canvas.UsePen(*Pen());
    {
        const TOptionalBlend blend(canvas, Transparency());
        const auto transparency = static_cast<TZebTransparency>(Transparency());
        if (!hideTriangles_ || canvas.IsTrue3D() || Brush()->Style() != bsSolid) {
            freeCache();
            canvas.DrawTriangleStream(
                TriangleCount(), blend.Get(), transparency,
                [this](int t, TStreamTriangle& out) {
                    const auto& v = TriangleAt(t);
                    for (int k = 0; k < 3; ++k) {
                        out.Points[k] = vertexPoint(v[static_cast<size_t>(k)]);
                        out.Indices[k] = v[static_cast<size_t>(k)];
                        out.Colors[k] = GetPointColor(v[static_cast<size_t>(k)]);
                    }
                },
                &cache_);
        } else {
            sorted_.reserve(triangles_.size());
            const double* zs = ZValues()->Values();
            for (int t = 1; t <= TriangleCount(); ++t) {
                const auto& v = TriangleAt(t);
                TSortedTriangle e{t, GetPointColor(v[0]), {}, 0};
                canvas.ProjectTriangle(vertexPoint(v[0]), vertexPoint(v[1]), vertexPoint(v[2]), e.points);
                e.key = std::max({zs[v[0]], zs[v[1]],
                                  zs[v[2]]});
                sorted_.push_back(e);
            }
            bool reversed = !(chart->DepthAxis() && chart->DepthAxis()->Inverted());
            if (chart->View3D() && chart->View3DOptions() && chart->View3DOptions()->IsRotatedToBack())
                reversed = !reversed;
            // Equal keys keep the triangles' order.
            std::stable_sort(sorted_.begin(), sorted_.end(), [reversed](const TSortedTriangle& a, const TSortedTriangle& b) {
                return reversed ? a.key > b.key : a.key < b.key;
            });
            // Smoothing goes off for borderless triangles (no seams between them); an outline
            // brings its own, and switching it per triangle would split the run.
            std::optional<TSmoothingPaused> smoothing;
            if (!Pen()->Visible()) smoothing.emplace(canvas);
            HDC dc = fastBrush_ && canvas.SelectStockDCBrush() ? canvas.GetDeviceContext() : nullptr;
            if (!dc && !blend.Get()) {
                // One run: the canvas sets up its painter once for all triangles.
                std::vector<TPoint> points;
                std::vector<TColor> colors;
                points.reserve(3 * sorted_.size());
                colors.reserve(sorted_.size());
                for (const TSortedTriangle& e : sorted_) {
                    points.insert(points.end(), std::begin(e.points), std::end(e.points));
                    colors.push_back(e.color);
                }
                canvas.ColoredPolygons(points, 3, colors);
            }
            for (const TSortedTriangle& e : sorted_) {
                if (!dc && !blend.Get()) break;
                if (dc)
                    dc->SetDCBrushColor(e.color);
                else
                    canvas.Brush()->SetColor(e.color);
                if (blend.Get()) blend.Get()->CaptureRect(BoundsOfPointArray(e.points));
                canvas.Polygon(e.points);
                if (blend.Get()) blend.Get()->BlendBack(transparency);
            }
        }
    }
    if (border_->Visible()) {
        canvas.SelectPen(*border_, border_->Color());
        for (const auto& [a, b] : hull_) {
            canvas.MoveToPoint3D(vertexPoint(a));
            canvas.LineToPoint3D(vertexPoint(b));
        }
    }
    RememberView();
}

void TCustomTriSurfaceSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    Marks().SetZPosition(PointScreenZ(index));
    Marks().ApplyCalloutOffset(position);
    TCustom3DPaletteSeries::DrawPointMark(index, text, position);
}

int TCustomTriSurfaceSeries::HitTest(int x, int y)
{
    const TPoint click{x, y};
    if (!sorted_.empty()) {
        for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it)
            if (IsInsidePolygon(click, it->points)) return it->triangle;
        return -1;
    }
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return -1;
    TCanvas3D& canvas = *chart->Canvas3D();
    for (int t = 1; t <= TriangleCount(); ++t) {
        const auto& v = TriangleAt(t);
        TPoint p[3];
        canvas.ProjectTriangle(vertexPoint(v[0]), vertexPoint(v[1]), vertexPoint(v[2]), p);
        if (IsInsidePolygon(click, p)) return t;
    }
    return -1;
}
