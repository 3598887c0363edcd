#pragma once
// Fills tied to a series' points, behind the series or over them: the band between two series
// (or a series and a fixed value), optionally only where one lies below or above the other, and
// the region between a series and a horizontal base line within an X range.
#include <memory>
#include <vector>

#include "chart/core/ChartTools.h"

class TCanvas3D;
class TZebGradient;
class TZebHiddenPen;

enum TBandCondition { bcAll, bcLower, bcHigher };
inline constexpr const char* TBandConditionNames[] = {"bcAll", "bcLower", "bcHigher"};
static_assert(std::size(TBandConditionNames) == bcHigher + 1);

class TSeriesBandTool : public TZebCustomToolSeries {
    TV_CLASS(TSeriesBandTool, TZebCustomToolSeries)
public:
    explicit TSeriesBandTool(TComponent* owner);
    void Assign(TPersistent* source) override;
    void SetSeries(TChartSeries* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void SeriesDrawStage(TChartSeries* series, TSeriesDrawStage stage) override;

    // ---- published ----
    double BoundValue() const { return boundValue_; }
    void SetBoundValue(double value) { Change(boundValue_, value); }
    TBandCondition Condition() const { return condition_; }
    void SetCondition(TBandCondition value) { Change(condition_, value); }
    bool DrawBehindSeries() const { return drawBehindSeries_; }
    void SetDrawBehindSeries(bool value) { Change(drawBehindSeries_, value); }
    TZebGradient* Gradient() const;
    void SetGradient(TZebGradient* value);
    TChartSeries* Series2() const { return series2_; }
    void SetSeries2(TChartSeries* value);
    int Transparency() const { return transparency_; }
    void SetTransparency(int value) { Change(transparency_, value); }

    // The polygons the band fills, in screen points before projection; none when nothing is
    // drawn.
    std::vector<std::vector<TPoint>> BandPolygons() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void drawBand(TCanvas3D& canvas);

    double boundValue_ = 0;
    TBandCondition condition_ = bcAll;
    bool drawBehindSeries_ = true;
    TChartSeries* series2_ = nullptr;
    int transparency_ = 0;
    bool reached1_ = false, reached2_ = false, drawn_ = false;
};

class TSeriesRegionTool : public TZebCustomToolSeries {
    TV_CLASS(TSeriesRegionTool, TZebCustomToolSeries)
public:
    explicit TSeriesRegionTool(TComponent* owner);
    ~TSeriesRegionTool() override;
    void Assign(TPersistent* source) override;
    void SetSeries(TChartSeries* value) override;
    void SeriesDrawStage(TChartSeries* series, TSeriesDrawStage stage) override;

    // ---- published ----
    bool AutoBounds() const { return autoBounds_; }
    void SetAutoBounds(bool value) { Change(autoBounds_, value); }
    // The fill colour: the brush's back colour.
    TColor Color() const;
    void SetColor(TColor value);
    bool DrawBehindSeries() const { return drawBehindSeries_; }
    void SetDrawBehindSeries(bool value) { Change(drawBehindSeries_, value); }
    TZebGradient* Gradient() const;
    void SetGradient(TZebGradient* value);
    double LowerBound() const { return lowerBound_; }
    void SetLowerBound(double value) { Change(lowerBound_, value); }
    double UpperBound() const { return upperBound_; }
    void SetUpperBound(double value) { Change(upperBound_, value); }
    double Origin() const { return origin_; }
    void SetOrigin(double value) { Change(origin_, value); }
    TZebHiddenPen* OriginPen() const { return originPen_.get(); }
    void SetOriginPen(TZebHiddenPen* value);
    int Transparency() const { return transparency_; }
    void SetTransparency(int value) { Change(transparency_, value); }
    bool UseOrigin() const { return useOrigin_; }
    void SetUseOrigin(bool value) { Change(useOrigin_, value); }

    // The region's outline in screen points before projection: the series' edge (EdgeCount
    // points) followed by the four closing corners; empty when nothing is drawn.
    std::vector<TPoint> RegionPolygon(int& edgeCount) const;

private:
    void drawRegion(TCanvas3D& canvas);

    bool autoBounds_ = true;
    bool drawBehindSeries_ = true;
    double lowerBound_ = 0, upperBound_ = 0, origin_ = 0;
    std::unique_ptr<TZebHiddenPen> originPen_;
    int transparency_ = 0;
    bool useOrigin_ = true;
};
