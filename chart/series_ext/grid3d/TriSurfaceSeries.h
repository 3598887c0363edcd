#pragma once
// A surface through scattered points: the points' X and Z are triangulated in the plane and each
// triangle is painted at the points' heights in the colour of its first vertex, farther triangles
// first. The triangulation is kept between draws and made again only after a data change; it
// reads the points through an index map, so duplicates are left out without touching the data.
#include <array>
#include <memory>
#include <vector>

#include "chart/core/ChartException.h"
#include "chart/series_ext/grid3d/CoverMask.h"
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
    void SetHideTriangles(bool value) { Change(hideTriangles_, value); }
    bool Improve() const { return triangulator_.Improve; }

    // Point indices of triangle t (from 1), counter-clockwise in X/Z.
    int TriangleCount() const { return static_cast<int>(triangles_.size()); }
    const std::array<int, 3>& TriangleAt(int t) const { return triangles_[static_cast<size_t>(t - 1)]; }
    // Point indices of the hull's edges, in order.
    const std::vector<std::array<int, 2>>& HullEdges() const { return hull_; }
    // Triangle numbers in the order of the last sorted paint, those it left out as hidden
    // included; empty after a canvas paint.
    std::vector<int> PaintOrder() const;
    // How many triangles the last sorted paint left out: every pixel they would touch, outline
    // and antialiased edge included, a later opaque triangle replaces.
    int HiddenTriangles() const { return hiddenCount_; }
    // Off: hidden triangles are painted too (tests compare the pictures).
    static void SetLeaveOutHidden(bool on);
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
    // The triangle (from 1) seen at the screen point, -1 when none holds it.
    int TriangleHitTest(int x, int y);
    // The point that colours the triangle seen there: callers of a hit test take it for a point
    // index, which a triangle number (up to twice the points) is not.
    int HitTest(int x, int y) override;

private:
    void triangulate();
    void freeCache();
    TPoint3D vertexPoint(int index) const;
    void sortTriangles(bool reversed);
    void projectPoints(TCanvas3D& canvas);
    void screenTriangle(int t, TPoint (&out)[3]) const;
    void findHidden(TCanvas3D& canvas, bool opaque);

    std::unique_ptr<TZebPen> border_;
    bool fastBrush_ = false;
    bool hideTriangles_ = true;
    TTriangulator triangulator_;
    std::vector<int> map_;
    std::vector<std::array<int, 3>> triangles_;
    std::vector<std::array<int, 2>> hull_;
    // The painter's order depends on the data and on which way the depth runs, not on the view:
    // it is sorted again only when either changes.
    std::vector<int> order_;
    bool orderValid_ = false;
    bool orderReversed_ = false;
    // Each point projected once per sorted paint; with order_, what that paint drew (hit tests).
    std::vector<TPoint> screen_;
    bool sortedPaint_ = false;
    std::vector<char> hidden_;  // by place in order_: wholly covered by later triangles
    int hiddenCount_ = 0;
    int orderVersion_ = 0;  // counts the sorts
    std::vector<char> covers_;  // by place in order_: an opaque colour, which covers what lies beneath
    struct THiddenFor {         // what hidden_ was found for
        int orderVersion = -1;
        double reach = 0;
        std::vector<TPoint> box, screen;
        std::vector<char> covers;
    } hiddenFor_;
    TCoverMask cover_;
    std::vector<TPoint> runPoints_;
    std::vector<TColor> runColors_;
    TTriangleCache* cache_ = nullptr;
    bool stale_ = true;
    int triangulations_ = 0;
};

class TTriSurfaceSeries : public TCustomTriSurfaceSeries {
    TV_CLASS(TTriSurfaceSeries, TCustomTriSurfaceSeries)
public:
    using TCustomTriSurfaceSeries::TCustomTriSurfaceSeries;
};
