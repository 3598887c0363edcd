#pragma once
// Renko series: equal-height bricks laid one column each time the value has moved a whole brick
// beyond the last one; rising and falling bricks in two colours. Brick k stands at X = k.
#include "chart/core/ChartSeries.h"

// Bricks between two values: |b - a| / box rounded to two decimals (half up), then to the nearest
// whole number (half even), so a move of 0.6 boxes already lays one brick. Counts are whole
// numbers in a double: a move may lay more bricks than an int counts.
double RenkoBrickCount(double a, double b, double boxSize);

class TRenkoSeries : public TChartSeries {
    TV_CLASS(TRenkoSeries, TChartSeries)
public:
    explicit TRenkoSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    double BoxSize() const { return boxSize_; }
    void SetBoxSize(double value) { Change(boxSize_, value); }
    TColor UpSwingColor() const { return upSwingColor_; }
    void SetUpSwingColor(TColor value) { Change(upSwingColor_, value); }
    TColor DownSwingColor() const { return downSwingColor_; }
    void SetDownSwingColor(TColor value) { Change(downSwingColor_, value); }
    bool Draw3D() const { return draw3D_; }
    void SetDraw3D(bool value) { Change(draw3D_, value); }

    // The number of bricks; they are drawn when draw is set. Also sets the level range.
    double CalcBricks(bool draw);
    double LowestLevel() const { return low_; }
    double HighestLevel() const { return high_; }

    void CopyAppearance(TChartSeries* other) override;
    void DrawVisiblePoints() override;
    void FindVisibleRange() override;
    double LowestX() override { return -0.5; }
    double HighestX() override { return CalcBricks(false) - 0.5; }
    double LowestY() override;
    double HighestY() override;
    int GetPointCount() const override { return 2; }
    TColor GetLegendColor(int index) const override { return index == 0 ? upSwingColor_ : downSwingColor_; }
    String FormatLegendText(int index, TLegendTextStyle style) const override;
    int DefaultSampleCount() const override { return 8; }
    void SetupGalleryPreview() override;
    void AddRandomPoints(int count, bool valuesOnly) override;

private:
    void drawBricks(bool up, double count, double level, double start);
    void widen(double level);

    double boxSize_ = 1;
    TColor upSwingColor_ = clWhite;
    TColor downSwingColor_ = clBlack;
    bool draw3D_ = true;
    double low_ = 0, high_ = 0;
    bool blend_ = false;
};
