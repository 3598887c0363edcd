/*
 * Groups the points of a series into clusters by one of three methods and shows the result on the
 * chart. The provider copies the series' points, RunClustering has the chosen method compute
 * clusters from that copy, and colorPoints and ChartDrawStage then read the clusters back. Each
 * method object keeps its own result, so changing a setting or the method computes nothing until
 * RunClustering is called. Clusters refer to the provider's points, so results have to be cleared
 * before the series is changed or dropped.
 */
#include "chart/tools/ClusterTool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartException.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Published.h"

// ---- provider ----

void TSeriesProvider::SetSeries(TChartSeries* value)
{
    if (!AssignIfChanged(series_, value)) return;
    if (series_)
        LoadPoints();
    else
        ClearPoints();
}

void TSeriesProvider::LoadPoints()
{
    std::vector<TClusterPoint> points;
    if (!series_) {
        SetPoints(std::move(points), false);
        return;
    }
    const TChartValueLists& lists = series_->ValueLists();
    // A third value list, whatever the series uses it for, is taken as Z; with just X and Y every
    // Z is 0. Each point also keeps its series index, which colouring and drawing need later to
    // find it again.
    const bool hasZ = lists.Count() > 2;
    const int count = series_->Count();
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        points.push_back({series_->XValues()->ValueAt(i), series_->YValues()->ValueAt(i),
                          hasZ ? lists.ValueListAt(2)->ValueAt(i) : 0.0, i});
    SetPoints(std::move(points), hasZ);
}

int TSeriesProvider::ItemCount()
{
    if (!series_) return 0;
    // The copy is compared with the series by count: one that grew from 10 to 12 points is read
    // again before the number is returned.
    if (series_->Count() != TPointArrayProvider::ItemCount()) LoadPoints();
    return TPointArrayProvider::ItemCount();
}

// ---- tool ----

namespace {

class TClusteringToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TClusteringToolEditor"; }
    String GalleryName() const override { return "Clustering"; }
    String GalleryHint() const override { return "Perform \"clustering\" on your data."; }
};

// A symbol hidden by default (so that showing it is what gets stored).
class TToolPointer : public TSeriesPointer {
public:
    // The symbol is made before the tool has a chart; SetParentChart and SetSeries give it the
    // panel.
    explicit TToolPointer(TColor color) : TSeriesPointer(nullptr)
    {
        PresetVisible(false);
        Pen()->InitVisible(false);
        InitStyle(psCircle);
        Brush()->InitColor(color);
    }
};

struct TPointD {
    double X, Y;
};

// Twice the signed area of the triangle o, a, b: positive for a left turn with Y pointing up, 0
// when the three lie on one line. For (0,0), (1,0), (1,1) it is 1.
double cross(const TPointD& o, const TPointD& a, const TPointD& b)
{
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

// The area centroid of the points' convex hull in their own units; with no area the mean of the
// points (one point is itself, two give the midpoint).
TPointD hullCentroid(std::vector<TPointD> points)
{
    TPointD mean{0, 0};
    for (const TPointD& p : points) mean = {mean.X + p.X, mean.Y + p.Y};
    if (!points.empty()) mean = {mean.X / static_cast<double>(points.size()), mean.Y / static_cast<double>(points.size())};
    if (points.size() < 3) return mean;
    // The hull is built by the monotone chain method, which needs the points ordered by X and then
    // by Y.
    std::sort(points.begin(), points.end(),
              [](const TPointD& a, const TPointD& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    // Room for the lower and the upper chain together, before either has dropped a point.
    std::vector<TPointD> hull(points.size() * 2);
    std::size_t k = 0;
    // Lower chain, left to right. A point that makes no strict left turn is dropped, which removes
    // points along a straight edge and duplicates as well.
    for (const TPointD& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Upper chain, walking back from the last point but one. Because lower is fixed at k + 1, the
    // loop cannot drop points of the finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the point the lower one began with, so the repeat is cut off.
    hull.resize(k - 1);
    // Sums over the hull's edges, where area ends up as twice the real area; that is why the
    // result divides by 3 and not 6. For (0,0), (3,0), (0,3) area is 9 and cx is 27, giving a
    // centroid X of 1.
    double area = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const TPointD& a = hull[i];
        const TPointD& b = hull[(i + 1) % hull.size()];
        const double f = a.X * b.Y - b.X * a.Y;
        area += f;
        cx += (a.X + b.X) * f;
        cy += (a.Y + b.Y) * f;
    }
    // Points on one line enclose nothing, and dividing by their area would fail.
    if (area == 0) return mean;
    return {cx / (3 * area), cy / (3 * area)};
}

}  // namespace

TV_PUBLISHED_AS(TClusteringTool, TClusteringToolClass)
{
    Prop("Brush", &TClusteringTool::Brush, &TClusteringTool::SetBrush);
    Prop("Pen", &TClusteringTool::Pen, &TClusteringTool::SetPen);
    Prop("Centers", &TClusteringTool::Centers, &TClusteringTool::SetCenters);
    Prop("Centroids", &TClusteringTool::Centroids, &TClusteringTool::SetCentroids);
    Prop("ColorEach", &TClusteringTool::ColorEach, &TClusteringTool::SetColorEach, true);
    PropEnum("Distance", &TClusteringTool::Distance, &TClusteringTool::SetDistance, dmEuclidean, TDistanceMethodNames);
    // Having no setter, a method object is changed through its own properties and cannot be
    // replaced.
    Prop("Hierarchical", &TClusteringTool::Hierarchical, nullptr);
    Prop("KMeans", &TClusteringTool::KMeans, nullptr);
    // Each method object stores its own linkage; this one only sets all three, so it writes none.
    PropEnum("Linkage", &TClusteringTool::Linkage, &TClusteringTool::SetLinkage, lmNone, TLinkageMethodNames)
        .Stored(false);
    PropEnum("Method", &TClusteringTool::Method, &TClusteringTool::SetMethod, cmKMeans, TClusteringMethodNames);
    Prop("MinkowskiLambda", &TClusteringTool::MinkowskiLambda, &TClusteringTool::SetMinkowskiLambda, 3.0f);
    Prop("QTClustering", &TClusteringTool::QTClustering, nullptr);
    Prop("ShowBounds", &TClusteringTool::ShowBounds, &TClusteringTool::SetShowBounds, true);
    Prop("Transparency", &TClusteringTool::Transparency, &TClusteringTool::SetTransparency,
         static_cast<TZebTransparency>(75));
}

// The three methods keep a plain pointer to the one provider, so it must exist before them.
// Members are built in the order the class declares them, whatever the order of this list.
TClusteringTool::TClusteringTool(TComponent* owner)
    : TZebCustomToolSeries(owner),
      centers_(std::make_unique<TToolPointer>(clRed)),
      centroids_(std::make_unique<TToolPointer>(clLime)),
      provider_(std::make_unique<TSeriesProvider>()),
      hierarchical_(std::make_unique<THierarchicalClustering>(provider_.get())),
      kmeans_(std::make_unique<TKMeansClustering>(provider_.get())),
      qt_(std::make_unique<TQTClustering>(provider_.get()))
{
    Brush()->InitColor(clWhite);
    // Has to agree with the default that MinkowskiLambda is published with.
    provider_->SetLambda(3);
}

// The results refer to the provider's points: the methods go first.
TClusteringTool::~TClusteringTool()
{
    hierarchical_.reset();
    kmeans_.reset();
    qt_.reset();
}

void TClusteringTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TClusteringTool*>(source)) {
        showBounds_ = s->showBounds_;
        centers_->Assign(s->centers_.get());
        centroids_->Assign(s->centroids_.get());
        colorEach_ = s->colorEach_;
        method_ = s->method_;
        // Distance and lambda are kept by the provider and not by the tool, so all three methods
        // share them.
        provider_->SetDistance(s->Distance());
        provider_->SetLambda(s->MinkowskiLambda());
        transparency_ = s->transparency_;
        hierarchical_->Assign(s->hierarchical_.get());
        kmeans_->Assign(s->kmeans_.get());
        qt_->Assign(s->qt_.get());
    }
    TZebCustomToolSeries::Assign(source);
}

void TClusteringTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomToolSeries::SetParentChart(value);
    centers_->SetParentPanel(value);
    centroids_->SetParentPanel(value);
}

void TClusteringTool::clearResults()
{
    hierarchical_->ClearClusters();
    kmeans_->ClearClusters();
    qt_->ClearClusters();
}

void TClusteringTool::SetSeries(TChartSeries* value)
{
    // Compared before the base class call, since afterwards Series() already gives the new one.
    const bool changed = value != Series();
    TZebCustomToolSeries::SetSeries(value);
    if (!changed) return;
    // Clears the clusters while the points they refer to still exist; the provider drops those
    // points next and then loads the new series.
    clearResults();
    provider_->SetSeries(nullptr);
    centers_->SetParentPanel(ParentChart());
    centroids_->SetParentPanel(ParentChart());
    provider_->SetSeries(value);
}

void TClusteringTool::Notification(TComponent* component, TOperation operation)
{
    // The provider keeps a series pointer of its own, which would dangle once the series is freed.
    // This comes before the base class call, while Series() can still be compared.
    if (operation == opRemove && component && component == Series()) {
        clearResults();
        provider_->SetSeries(nullptr);
    }
    TZebCustomToolSeries::Notification(component, operation);
}

TBaseClustering& TClusteringTool::methodObject() const
{
    switch (method_) {
        case cmHierarchical: return *hierarchical_;
        case cmQT: return *qt_;
        case cmKMeans: break;
    }
    return *kmeans_;
}

TCluster& TClusteringTool::CurrentClusters() const { return methodObject().Clusters(); }

TCluster& TClusteringTool::RunClustering()
{
    // Loads the points if the provider has another series or none; for the same series it does
    // nothing.
    provider_->SetSeries(Series());
    TCluster& result = methodObject().ComputeClusters();
    if (colorEach_) colorPoints();
    return result;
}

// Sets every point back to the automatic colour, so colours given to single points by other code
// are lost too.
void TClusteringTool::resetPointColors()
{
    TChartSeries* series = Series();
    if (!series) return;
    const TPointUpdateBlock block(*series);
    for (int i = 0; i < series->Count(); ++i) series->SetPointColor(i, clAutomatic);
}

void TClusteringTool::colorPoints()
{
    TChartSeries* series = Series();
    if (!series) return;
    // Points that are in no cluster this time would otherwise keep the colour of an earlier run.
    resetPointColors();
    // A tool without a chart of its own borrows the palette of the chart the series is on.
    TCustomAxisPanel* chart = ParentChart() ? ParentChart() : series->ParentChart();
    const TCluster& clusters = CurrentClusters();
    const TPointUpdateBlock block(*series);
    for (int i = 0; i < clusters.Count(); ++i) {
        const TColor color = chart ? chart->PaletteColor(i) : clAutomatic;
        clusters.Member(i)->ForEachPoint([&](const TClusterPoint& p) {
            // The series may have lost points since the clusters were computed, leaving indexes
            // past its end.
            if (p.Index < series->Count()) series->SetPointColor(p.Index, color);
        });
    }
}

void TClusteringTool::SetColorEach(bool value)
{
    if (!AssignIfChanged(colorEach_, value)) return;
    if (value)
        colorPoints();
    else
        resetPointColors();
}

// SetLinkage writes all three methods, but this reads k-means alone, so it does not show a linkage
// set directly on one of the others.
TLinkageMethod TClusteringTool::Linkage() const { return kmeans_->Linkage(); }

void TClusteringTool::SetLinkage(TLinkageMethod value)
{
    hierarchical_->SetLinkage(value);
    kmeans_->SetLinkage(value);
    qt_->SetLinkage(value);
}

void TClusteringTool::SetMethod(TClusteringMethod value)
{
    if (!AssignIfChanged(method_, value)) return;
    // Shows what the newly chosen method last computed, and does not run it.
    if (colorEach_) colorPoints();
    // With no symbols and no bounds visible, the change alters nothing that this tool draws
    // itself.
    if (showBounds_ || centers_->Visible() || centroids_->Visible()) InvalidateChart();
}

void TClusteringTool::SetMinkowskiLambda(float value)
{
    // The distance parameters use 1 / lambda, which has no value at 0.
    if (value == 0) throw ChartException("Minkowski Lambda cannot be zero");
    provider_->SetLambda(value);
}

void TClusteringTool::SetCenters(TSeriesPointer* value)
{
    centers_->Assign(value);
    InvalidateChart();
}

void TClusteringTool::SetCentroids(TSeriesPointer* value)
{
    centroids_->Assign(value);
    InvalidateChart();
}

// ---- statistics ----

TClusterStatistics TClusteringTool::ClusterStatistics(const TCluster& cluster) const
{
    TClusterStatistics result;
    if (cluster.Count() == 0) return result;
    std::vector<TPointD> points;
    std::vector<const TClusterPoint*> records;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    cluster.ForEachPoint([&](const TClusterPoint& p) {
        points.push_back({p.X, p.Y});
        records.push_back(&p);
        sx += p.X;
        sy += p.Y;
        sxx += p.X * p.X;
        syy += p.Y * p.Y;
        sxy += p.X * p.Y;
    });
    const double n = static_cast<double>(points.size());
    if (n == 0) return result;
    // The sum of the products of the deviations, not divided by n. For (1,2) and (3,6) it is 20 -
    // 4 * 8 / 2 = 4.
    result.Covariance = sxy - sx * sy / n;
    const double v = (sxx - sx * sx / n) * (syy - sy * sy / n);
    // The missing division by n cancels out here: the same two points give 4 / sqrt(2 * 8) = 1.
    // When all X or all Y are equal v is 0, and the result is set to 1 instead of dividing by it.
    result.Correlation = v > 0 ? result.Covariance / std::sqrt(v) : 1;
    // The centroid of the hull taken in data units, so that the distances are the measure's own.
    const TPointD centroid = hullCentroid(points);
    // Index -1 says that the centre is not a point of the series.
    const TClusterPoint centre{centroid.X, centroid.Y, 0, -1};
    TDistanceParams params;
    params.Lambda = provider_->Lambda();
    params.InverseLambda = 1.0f / params.Lambda;
    const TDistanceFunction measure = DistanceFunction(provider_->Distance());
    for (const TClusterPoint* p : records) {
        const double d = measure(*p, centre, params);
        result.SumOfSquares += d * d;
    }
    return result;
}

// ---- drawing ----

void TClusteringTool::drawSymbol(TSeriesPointer& symbol, int x, int y, int z)
{
    // The depth must be set beforehand, as DrawAt is given just x and y.
    symbol.SetOwnZ(z);
    symbol.SetupCanvas(*ParentChart()->Canvas3D(), symbol.Brush()->Color());
    symbol.DrawAt(x, y);
}

void TClusteringTool::draw2D(const TCluster& cluster)
{
    TChartSeries& series = *Series();
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    if (centers_->Visible()) {
        // The centre is in data units and goes through the axes, unlike the hull below, which is
        // built from pixels.
        const TClusterPoint& c = *cluster.CenterPoint;
        drawSymbol(*centers_, series.ValueScreenX(c.X), series.ValueScreenY(c.Y), 0);
    }
    // The centroid and the bounds both come from the hull, so it is skipped when neither is
    // wanted.
    if (!centroids_->Visible() && !showBounds_) return;
    std::vector<TPoint> hull;
    cluster.ForEachPoint([&](const TClusterPoint& p) {
        if (p.Index < series.Count()) hull.push_back({series.PointScreenX(p.Index), series.PointScreenY(p.Index)});
    });
    if (hull.empty()) return;
    ComputeConvexHull(hull);
    if (centroids_->Visible()) {
        // This is the centroid of the hull on screen. ClusterStatistics takes its own in data
        // units, so the two can differ, for example on a logarithmic axis. Drawn before the
        // bounds, the symbol lies under their fill.
        const TPointFloat c = PolygonCentroid(hull);
        drawSymbol(*centroids_, RoundHalfEven(c.X), RoundHalfEven(c.Y), 0);
    }
    if (!showBounds_) return;
    canvas.UsePen(*Pen());
    canvas.UseBrushColored(*Brush(), Brush()->Color());
    TRect blendRect;
    // For canvases other than GDI+ the hull's box is projected corner by corner, because in a
    // rotated view it does not stay an upright rectangle.
    if (!dynamic_cast<TGDIPlusCanvas*>(&canvas)) {
        const TRect box = BoundsOfPointArray(hull);
        const TPoint corners[] = {canvas.ProjectXYZ(box.Left, box.Top, 0), canvas.ProjectXYZ(box.Right, box.Top, 0),
                                  canvas.ProjectXYZ(box.Right, box.Bottom, 0),
                                  canvas.ProjectXYZ(box.Left, box.Bottom, 0)};
        blendRect = BoundsOfPointArray(corners);
    }
    // The blend lasts until this object goes out of scope, so the polygon has to be drawn while it
    // lives.
    const TBlendSection blend(canvas, blendRect, transparency_);
    canvas.PolygonAtZ(hull, 0);
}

void TClusteringTool::draw3D(const TCluster& cluster)
{
    TChartSeries& series = *Series();
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // A chart without a depth axis puts everything at depth 0.
    const auto depth = [&](double z) { return chart.DepthAxis() ? chart.DepthAxis()->ValueToPixel(z) : 0; };
    if (centers_->Visible()) {
        const TClusterPoint& c = *cluster.CenterPoint;
        drawSymbol(*centers_, series.ValueScreenX(c.X), series.ValueScreenY(c.Y), depth(c.Z));
    }
    if (!showBounds_ && !centroids_->Visible()) return;
    bool any = false;
    TClusterPoint low, high;
    cluster.ForEachPoint([&](const TClusterPoint& p) {
        // The first point seeds both corners, so no artificial starting limits are needed.
        if (!any) {
            low = high = p;
            any = true;
            return;
        }
        low = {std::min(low.X, p.X), std::min(low.Y, p.Y), std::min(low.Z, p.Z), -1};
        high = {std::max(high.X, p.X), std::max(high.Y, p.Y), std::max(high.Z, p.Z), -1};
    });
    if (!any) return;
    const int x0 = series.ValueScreenX(low.X), x1 = series.ValueScreenX(high.X);
    const int y0 = series.ValueScreenY(low.Y), y1 = series.ValueScreenY(high.Y);
    const int z0 = depth(low.Z), z1 = depth(high.Z);
    if (showBounds_) {
        canvas.UsePen(*Pen());
        canvas.UseBrushColored(*Brush(), Brush()->Color());
        TRect blendRect;
        if (!dynamic_cast<TGDIPlusCanvas*>(&canvas)) {
            const TPoint corners[] = {canvas.ProjectXYZ(x0, y1, z0), canvas.ProjectXYZ(x0, y1, z1),
                                      canvas.ProjectXYZ(x0, y0, z1), canvas.ProjectXYZ(x0, y0, z0)};
            blendRect = BoundsOfPointArray(corners);
        }
        const TBlendSection blend(canvas, blendRect, transparency_);
        // y1 comes from the highest value and is passed as the top, since pixel Y grows downwards.
        canvas.DrawBox(x0, x1, y1, y0, z0, z1, true);
    }
    // In 3D the centroid symbol marks the middle of the bounding box, not a hull centroid. It is
    // drawn after the blend has ended, so it stays opaque.
    if (centroids_->Visible()) drawSymbol(*centroids_, (x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
}

void TClusteringTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    // Waits for the last stage so that the clusters lie over the finished chart. Past this check
    // the draw methods use the chart and the series without testing them again.
    if (stage != cdsEnd || !Active() || !ParentChart() || !Series()) return;
    const TCluster& clusters = CurrentClusters();
    for (int i = 0; i < clusters.Count(); ++i) {
        const TCluster& cluster = *clusters.Member(i);
        // The remainder gets no symbols or bounds, although colorPoints colours its points like
        // those of any other cluster.
        if (cluster.IsRemainder) continue;
        if (provider_->HasZ())
            draw3D(cluster);
        else
            draw2D(cluster);
    }
}
