#pragma once
// One solid per node of a grid: a tower standing on the floor of its cell, as tall as the node's
// value, in one of nine shapes. The tower series of a chart can stack on each other in absolute
// values or as percentages of the cell total; the first of them then draws every tower of a cell,
// lower ones first, and cells go from back to front.
#include <iterator>
#include <vector>

#include "chart/series_ext/grid3d/GridSeries.h"

class TZebBlend;

enum TTowerStyle { tsCube, tsRectangle, tsCover, tsCylinder, tsArrow, tsCone, tsPyramid, tsSlantCube, tsVisual };
inline constexpr const char* TTowerStyleNames[] = {"tsCube",    "tsRectangle", "tsCover",     "tsCylinder", "tsArrow",
                                                   "tsCone",    "tsPyramid",   "tsSlantCube", "tsVisual"};
static_assert(std::size(TTowerStyleNames) == tsVisual + 1);

// Scoped: the platform's track bars name a tsNone of their own.
enum class TTowerStacked { tsNone, tsStacked, tsStacked100 };
inline constexpr const char* TTowerStackedNames[] = {"tsNone", "tsStacked", "tsStacked100"};

class TTowerSeries : public TCustom3DGridSeries {
    TV_CLASS(TTowerSeries, TCustom3DGridSeries)
public:
    explicit TTowerSeries(TComponent* owner);
    void Assign(TPersistent* source) override;
    void CopyAppearance(TChartSeries* other) override;

    bool Dark3D() const { return dark3D_; }
    void SetDark3D(bool value) { Change(dark3D_, value); }
    double Origin() const { return origin_; }
    void SetOrigin(double value) { Change(origin_, value); }
    int PercentDepth() const { return percentDepth_; }
    void SetPercentDepth(int value) { Change(percentDepth_, value); }
    int PercentWidth() const { return percentWidth_; }
    void SetPercentWidth(int value) { Change(percentWidth_, value); }
    TTowerStacked Stacked() const { return stacked_; }
    // Every tower series of the chart takes the value.
    void SetStacked(TTowerStacked value);
    TTowerStyle TowerStyle() const { return towerStyle_; }
    void SetTowerStyle(TTowerStyle value) { Change(towerStyle_, value); }
    bool UseOrigin() const { return useOrigin_; }
    void SetUseOrigin(bool value) { Change(useOrigin_, value); }

    // Origin plus the absolute stack values at index of the active tower series before this one
    // (StackTotal: of all of them) that have a non-null point there.
    double StackBase(int index) const;
    double StackTotal(int index) const;
    // The vertical pixels of a tower's base.
    int TowerBottom(int index) const;

    void SetParentChart(TCustomAxisPanel* value) override;
    double LowestX() override { return XValues()->Lowest() - 0.5; }
    double HighestX() override { return XValues()->Highest() + 0.5; }
    double LowestZ() override { return ZValues()->Lowest() - 0.5; }
    double HighestZ() override { return ZValues()->Highest() + 0.5; }
    double LowestY() override;
    double HighestY() override;
    int PointScreenY(int index) const override;
    void DrawVisiblePoints() override;
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
    int HitTest(int x, int y) override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void SetupGalleryPreview() override;

private:
    struct TGeometry {
        TRect rect;          // sorted
        int top, bottom;     // as computed, unsorted
        int nearZ, farZ;
    };
    template <class F>
    double stackSum(int index, F&& counts) const;
    bool firstTower() const;
    void setHalfSizes();
    TGeometry geometry(int index) const;
    void drawTower(TCanvas3D& canvas, int x, int z, TZebBlend* blend);
    std::vector<TTowerSeries*> towersOfChart(bool withPointsOnly) const;

    bool dark3D_ = true;
    double origin_ = 0;
    int percentDepth_ = 100;
    int percentWidth_ = 100;
    TTowerStacked stacked_ = TTowerStacked::tsNone;
    TTowerStyle towerStyle_ = tsCube;
    bool useOrigin_ = false;

    double halfWidth_ = 0.5, halfDepth_ = 0.5;
    bool pointColor_ = false;
    bool first_ = true;
};
