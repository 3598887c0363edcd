#pragma once
// A surface through scattered points: the points' X and Z are triangulated in the plane and each
// triangle is painted at the points' heights in the colour of its first vertex, farther triangles
// first. The triangulation is kept between draws and made again only after a data change; it
// reads the points through an index map, so duplicates are left out without touching the data.
#include <array>
#include <memory>
#include <vector>

#include "chart/core/ChartException.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "chart/series_ext/grid3d/Triangulator.h"

class TZebPen;
class TTriangleCache;

class ETriSurfaceException : public ChartException {
public:
    using ChartException::ChartException;
};

class TCustomTriSurfaceSeries : public TCustom3DPaletteSeries {
    TV_CLASS(TCustomTriSurfaceSeries, TCustom3DPaletteSeries)
public:
    explicit TCustomTriSurfaceSeries(TComponent* owner);
    ~TCustomTriSurfaceSeries() override;
    void Assign(TPersistent* source) override;
    void CopyAppearance(TChartSeries* other) override;

    TZebPen* Border() const { return border_.get(); }
    void SetBorder(TZebPen* value);
    bool FastBrush() const { return fastBrush_; }
    // Ignored where the canvas has no device-context brush.
    void SetFastBrush(bool value) { fastBrush_ = value; }
    bool HideTriangles() const { return hideTriangles_; }
    void SetHideTriangles(bool value) { ChangeBoolean(hideTriangles_, value); }
    bool Improve() const { return triangulator_.Improve; }

    // Point indices of triangle t (from 1), counter-clockwise in X/Z.
    int TriangleCount() const { return static_cast<int>(triangles_.size()); }
    const std::array<int, 3>& TriangleAt(int t) const { return triangles_[static_cast<size_t>(t - 1)]; }
    // Point indices of the hull's edges, in order.
    const std::vector<std::array<int, 2>>& HullEdges() const { return hull_; }
    // Triangle numbers in the order the last sorted paint drew them; empty after a canvas paint.
    std::vector<int> PaintOrder() const;
    // How many times the points were triangulated.
    int Triangulations() const { return triangulations_; }
    bool Stale() const { return stale_; }

    void StyleChanged(TObject* sender) override;
    void AxisRangeChanged(TChartAxis* axis) override;
    void NotifyDependents(TDependantNotice kind, int index = 0) override;
    int DefaultSampleCount() const override { return 15; }
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
    // A triangle number (from 1), -1 when none holds the point.
    int HitTest(int x, int y) override;

private:
    struct TSortedTriangle {
        int triangle;
        TColor color;
        TPoint points[3];
        double key;
    };
    void triangulate();
    void freeCache();
    TPoint3D vertexPoint(int index) const;

    std::unique_ptr<TZebPen> border_;
    bool fastBrush_ = false;
    bool hideTriangles_ = true;
    TTriangulator triangulator_;
    std::vector<int> map_;
    std::vector<std::array<int, 3>> triangles_;
    std::vector<std::array<int, 2>> hull_;
    std::vector<TSortedTriangle> sorted_;
    TTriangleCache* cache_ = nullptr;
    bool stale_ = true;
    int triangulations_ = 0;
};

class TTriSurfaceSeries : public TCustomTriSurfaceSeries {
    TV_CLASS(TTriSurfaceSeries, TCustomTriSurfaceSeries)
public:
    using TCustomTriSurfaceSeries::TCustomTriSurfaceSeries;
};
