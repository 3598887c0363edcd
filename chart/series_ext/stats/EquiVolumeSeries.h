#pragma once
// Equi-volume series: each trading period as a box from its low to its high whose width is its
// share of the volume in view; the boxes stand side by side across the plot. While active in a
// chart the series takes over its horizontal axis: a volume-weighted value-to-pixel conversion,
// blank axis labels (the series writes its own, one per box where there is room) and the marks
// showing each volume against the mean. Everything the axis, the chart and the series had before
// comes back when the series lets go.
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "chart/core/AxisPanel.h"
#include "chart/series/CandleSeries.h"

enum TBoxFillStyle { bfsFillToClose, bfsOutline };
inline constexpr const char* TBoxFillStyleNames[] = {"bfsFillToClose", "bfsOutline"};
static_assert(std::size(TBoxFillStyleNames) == bfsOutline + 1);

// The volume symbol: yellow, 6 by 6 pixels.
class TEquiVolumePointer : public TSeriesPointer {
    TV_CLASS(TEquiVolumePointer, TSeriesPointer)
public:
    explicit TEquiVolumePointer(TChartSeries* series = nullptr);
};

class TEquiVolumeSeries : public TCandleSeries {
    TV_CLASS(TEquiVolumeSeries, TCandleSeries)
public:
    explicit TEquiVolumeSeries(TComponent* owner);
    ~TEquiVolumeSeries() override;
    void Assign(TPersistent* source) override;

    TChartValueList* VolumeValues() const { return volumeValues_; }
    void SetVolumeValues(TChartValueList* value);
    TBoxFillStyle BoxFillStyle() const { return boxFillStyle_; }
    void SetBoxFillStyle(TBoxFillStyle value);
    // Pixels between neighbouring boxes, bounded to +-MaxPixelCoordinate.
    int PointGap() const { return pointGap_; }
    void SetPointGap(int value);
    // Marks a rise in volume; made on first read, none frees it.
    TSeriesPointer* VolumePointer();
    void SetVolumePointer(TSeriesPointer* value);
    bool HasVolumePointer() const { return volumePointer_ != nullptr; }

    int AppendVolume(double date, double open, double high, double low, double close, double volume,
                     const String& label = String(), TColor color = clAutomatic);
    // Whether the series holds its horizontal axis now.
    bool OwnsAxis() const { return taken_.axis != nullptr; }
    // The volume conversion of x to a pixel on the horizontal axis.
    int VolumePixel(double x);
    // Left and right pixel of the box of index (right exclusive); false when it has none.
    bool BoxSpan(int index, int& left, int& right);

    void SetActive(bool value) override;
    // The series lets go of its old axis and takes the new one.
    void SetHorizAxis(THorizAxis value) override;
    void AddedToChart() override;
    void RemovedFromChart() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    void AfterDrawPoints() override;
    int PointScreenY(int index) const override;
    bool IsPointInPlot(int index) const override;
    void MeasureAxisOverhang(const TChartAxis& axis, TRect& margins) const override;
    void ApplyGallery3D(bool view3D) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    int DefaultSampleCount() const override { return 6; }

private:
    // What the series changed on the chart while it holds the axis, to give back.
    struct TTaken {
        TChartAxis* axis = nullptr;
        double increment = 0;
        int labelsAngle = 0, fontSize = 0;
        std::function<int(const TChartAxis&, double)> toPixel;
        std::function<double(const TChartAxis&, int)> toValue;
        std::function<void(TChartAxis&)> rangeHook;
        // Every horizontal axis of the chart shows blanks instead of its labels.
        std::vector<std::pair<TChartAxis*, std::function<void(TChartAxis&, double, String&)>>> labelTexts;
        std::function<int(const TChartAxis&, int)> labelSize;
        TSeriesOnGetMarkText markText;
    };
    void takeAxis();
    void releaseAxis();
    // Totals of the points inside the axis range, once per range.
    void computeTotals();
    double pointX(int index) const;
    int keptPixel(double x) const;
    String labelText(int index) const;
    void volumeMarkText(TChartSeries* sender, int index, String& text);
    void drawLabels();

    TChartValueList* volumeValues_;
    TBoxFillStyle boxFillStyle_ = bfsFillToClose;
    int pointGap_ = 0;
    std::unique_ptr<TEquiVolumePointer> volumePointer_;
    TTaken taken_;
    // Working state of one range: the first point in view, the volume in view and the running
    // volumes from the first point, the gaps in view.
    bool totalsValid_ = false;
    int first_ = 0;
    double totalVolume_ = 0;
    double totalGap_ = 0;
    std::vector<double> runningVolume_;
};
