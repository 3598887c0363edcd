/*
 * Declares a palette series whose points carry a second coordinate triple and which owns one pen
 * for each kind of arrow head. Object setters assign into the existing lists and pens instead of
 * replacing them, so pointers handed out by the getters stay valid.
 */
#pragma once
// Each point a segment in 3-D from (X, Y, Z) to (EndX, EndY, EndZ) in its palette colour, with open
// arrow heads at the start, the end or both, pointing along the segment.
#include <memory>

#include "chart/series_ext/grid3d/PaletteSeries.h"

class TZebPen;

class TVector3DSeries : public TCustom3DPaletteSeries {
    TV_CLASS(TVector3DSeries, TCustom3DPaletteSeries)
public:
    explicit TVector3DSeries(TComponent* owner);
    // Defined in the .cpp, where TZebPen is a complete type; the unique_ptr members could not
    // delete a type that is merely declared here.
    ~TVector3DSeries() override;
    void CopyAppearance(TChartSeries* other) override;

    int ArrowHeight() const { return arrowHeight_; }
    // Pixels, bounded to +-MaxPixelCoordinate, as is ArrowWidth.
    void SetArrowHeight(int value) { Change(arrowHeight_, BoundedPixels(value)); }
    int ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(int value) { Change(arrowWidth_, BoundedPixels(value)); }
    TZebPen* EndArrow() const { return endArrow_.get(); }
    void SetEndArrow(TZebPen* value);
    TZebPen* StartArrow() const { return startArrow_.get(); }
    void SetStartArrow(TZebPen* value);
    TChartValueList* EndXValues() const { return endX_; }
    void SetEndXValues(TChartValueList* value) { endX_->Assign(value); }
    TChartValueList* EndYValues() const { return endY_; }
    void SetEndYValues(TChartValueList* value) { endY_->Assign(value); }
    TChartValueList* EndZValues() const { return endZ_; }
    void SetEndZValues(TChartValueList* value) { endZ_->Assign(value); }

    // Adds a point with both ends and returns what InsertXYZ returns. The default clAutomatic
    // leaves the colour to the series.
    int InsertVector(double x, double y, double z, double endX, double endY, double endZ, const String& label = String(),
                     TColor color = clAutomatic);

    bool AcceptsSourceSeries(const TChartSeries* series) const override;
    double LowestX() override;
    double HighestX() override;
    double LowestY() override;
    double HighestY() override;
    double LowestZ() override;
    double HighestZ() override;
    int DefaultSampleCount() const override { return 250; }
    void AddRandomPoints(int count, bool valuesOnly) override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;

private:
    // x, y, z is the tip; angle is in radians, 0 to the right and growing upwards on the screen.
    void drawHead(TCanvas3D& canvas, TZebPen& pen, TColor color, int x, int y, int z, double angle);

    // Run parallel to the X, Y and Z lists: the same index gives the end of that point's segment.
    // The destructor of this class does not delete them.
    TChartValueList* endX_;
    TChartValueList* endY_;
    TChartValueList* endZ_;
    int arrowHeight_ = 4;
    int arrowWidth_ = 4;
    std::unique_ptr<TZebPen> startArrow_;
    std::unique_ptr<TZebPen> endArrow_;
};
