#pragma once
// Circles whose area follows the values, packed into a cloud in the middle of the chart: the
// largest first, each further one touching its predecessor and an earlier bubble. The axes play no
// part; the layout is made before every draw over an index array sorted by value, so the stored
// point order never changes.
#include <vector>

#include "chart/core/ZebPanel.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"

class TBubbleCloudSeries : public TCustom3DPaletteSeries {
    TV_CLASS(TBubbleCloudSeries, TCustom3DPaletteSeries)
public:
    explicit TBubbleCloudSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    int Rotation() const { return rotation_; }
    void SetRotation(int value) { Change(rotation_, value); }
    int Separation() const { return separation_; }
    void SetSeparation(int value) { Change(separation_, value); }
    TZebUnits SeparationUnits() const { return separationUnits_; }
    void SetSeparationUnits(TZebUnits value) { Change(separationUnits_, value); }
    double SizeRatio() const { return sizeRatio_; }
    void SetSizeRatio(double value) { Change(sizeRatio_, value); }

    // The drawn radius of point index (pixels).
    double Radius(int index) const;
    // Point indices in packing order (largest value first), as the last layout made them.
    const std::vector<int>& PackingOrder() const { return order_; }
    // The index of the bubble each one was placed against besides its predecessor (-1 for the
    // first two), by point index.
    int AnchorOf(int index) const { return anchor_[static_cast<size_t>(index)]; }
    // Lays the cloud out now (drawing does so first).
    void Layout();

    bool DependsOnAxes() const override { return false; }
    bool IsXYZSeries() const override { return false; }
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
    int HitTest(int x, int y) override;

private:
    double packingRadius(int index) const;
    void touch(int i, int anchor, int previous);
    TRect bubbleRect(int index) const;

    int rotation_ = 0;
    int separation_ = 0;
    TZebUnits separationUnits_ = muPercent;
    double sizeRatio_ = 1.2;

    TRect box_{};
    std::vector<int> order_;     // packing position -> point
    std::vector<TPoint> centre_;  // by point, without the offset
    std::vector<int> anchor_;    // by point
    std::vector<double> radius_;  // by point
    std::vector<double> packing_;  // by point: the radius with the separation, while laying out
    TPoint offset_{};
};
