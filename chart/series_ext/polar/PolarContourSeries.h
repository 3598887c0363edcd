#pragma once
// Contour levels of a grid drawn round a centre: grid columns become angles (the first and the
// last column meet) and grid rows radii on the vertical axis. An inner contour series holds the
// grid and draws its lines and bands through that mapping; the polar series' own points are
// nulls, one per grid point (X the column, Y the value, GridZ the row), which carry the grid
// through chart files: a series read back without a grid rebuilds it from them.
#include <memory>

#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"

class TPolarContourSeries;

class TInnerContour : public TContourSeries {
    TV_CLASS(TInnerContour, TContourSeries)
public:
    explicit TInnerContour(TPolarContourSeries* polar = nullptr);
    TPolarContourSeries* Polar() const { return polar_; }
    // Column x at x * 360 / (columns - 1) degrees counting from the first column, row z at its
    // value on the polar series' radius axis. In 3-D the point is projected at the back of the
    // polar series' depth, where its circle and grid stand.
    TPoint LevelPointToScreen(const TLevelPoint& p) const override;

protected:
    bool LevelsOnFloor() const override { return false; }
    TIsoSurfaceSeries* CreateBandSeries() override;

private:
    TPolarContourSeries* polar_;
};

// The bands of the inner contour, placed as its lines are.
class TPolarIso : public TIsoSurfaceSeries {
    TV_CLASS(TPolarIso, TIsoSurfaceSeries)
public:
    using TIsoSurfaceSeries::TIsoSurfaceSeries;

protected:
    TPoint bandPointToScreen(double x, double z) const override;
    bool flat() const override { return true; }
};

class TPolarContourSeries : public TPolarSeries {
    TV_CLASS(TPolarContourSeries, TPolarSeries)
public:
    explicit TPolarContourSeries(TComponent* owner);
    ~TPolarContourSeries() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    // The grid and its levels; a program fills the grid here.
    TInnerContour& InnerContour() const { return *inner_; }
    bool AutomaticLevels() const { return inner_->AutomaticLevels(); }
    void SetAutomaticLevels(bool value) { inner_->SetAutomaticLevels(value); }
    TContourLevels* Levels() const { return inner_->Levels(); }
    void SetLevels(TContourLevels* value) { inner_->SetLevels(value); }
    bool IsLevelsStored() const { return inner_->IsLevelsStored(); }
    int NumLevels() const { return inner_->NumLevels(); }
    void SetNumLevels(int value) { inner_->SetNumLevels(value); }

    // Null points for the inner contour's points, carrying their columns, values and rows.
    void AppendGridNulls();
    TChartValueList* GridZValues() const { return gridZ_; }
    void RemoveAllPoints() override;
    void ReloadFromSource(TChartSeries* source) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    // The legend lists the inner contour's levels, not the null points.
    int GetPointCount() const override { return inner_->GetPointCount(); }
    int LegendItemSource(int index) const override { return inner_->LegendItemSource(index); }
    int PointOfLegendItem(int index) const override { return inner_->PointOfLegendItem(index); }
    int LegendItemOfPoint(int index) const override { return inner_->LegendItemOfPoint(index); }
    TColor GetLegendColor(int index) const override { return inner_->GetLegendColor(index); }
    String FormatLegendText(int index, TLegendTextStyle style) const override
    {
        return inner_->FormatLegendText(index, style);
    }
    void FillLegendSymbol(int index, const TRect& rect) override { inner_->FillLegendSymbol(index, rect); }
    double HighestX() override;
    double LowestX() override;
    double HighestY() override;
    double LowestY() override;
    // The levels are made here, before the legend lists them.
    void PrepareDraw() override;
    void DrawVisiblePoints() override;
    // The polar preview, flat.
    void SetupGalleryPreview() override;

protected:
    void Loaded() override;
    // Rows up to the radius axis' maximum stay inside the circle (those below its minimum sit at
    // the centre): the costly elliptic clip is needed only for rows beyond it.
    bool NeedsCircleClip() const override;

private:
    void rebuildGrid();
    // The inner contour draws with the polar series' look, chart and axes.
    void lendSettings();

    TChartValueList* gridZ_;
    std::unique_ptr<TInnerContour, TFreeDeleter> inner_;
};
