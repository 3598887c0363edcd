#pragma once
// A grid of cells laid out round a centre: NumSectors equal sectors by NumTracks concentric tracks,
// one point per cell (X the sector, Y the track) with its value in CellValues, coloured through a
// palette. Cells are quadrilaterals on the radius axis or ring sectors of fixed width.
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "chart/series_ext/polar/PolarSeries.h"

class TSeriesColorPalette;

enum TPolarGridStyle { gsSquared, gsCircled };
// The most sectors, and the most tracks, of a grid: its corners are held for every pair.
inline constexpr int MaxPolarGridSize = 4'096;
inline constexpr const char* TPolarGridStyleNames[] = {"gsSquared", "gsCircled"};
static_assert(std::size(TPolarGridStyleNames) == gsCircled + 1);

class TPolarGridSeries : public TCustomPolarSeries {
    TV_CLASS(TPolarGridSeries, TCustomPolarSeries)
public:
    explicit TPolarGridSeries(TComponent* owner);
    ~TPolarGridSeries() override;
    void Assign(TPersistent* source) override;
    void CopyAppearance(TChartSeries* other) override;

    bool Centered() const { return centered_; }
    void SetCentered(bool value) { Change(centered_, value); }
    TPolarGridStyle GridStyle() const { return gridStyle_; }
    void SetGridStyle(TPolarGridStyle value) { Change(gridStyle_, value); }
    // Kept at 1 or more: sector angles divide by it.
    int NumSectors() const { return numSectors_; }
    // Below 1 stores 1; ERangeError above MaxPolarGridSize, as for NumTracks.
    void SetNumSectors(int value);
    int NumTracks() const { return numTracks_; }
    void SetNumTracks(int value);
    TSeriesColorPalette* Palette() const { return palette_.get(); }
    void SetPalette(TSeriesColorPalette* value);
    TChartValueList* CellValues() const { return cellValues_; }
    void SetCellValues(TChartValueList* value) { cellValues_->Assign(value); }

    int AddCell(int sector, int track, double value);
    double SectorAngle(double sector) const;
    TColor ColorOfValue(double value) const;
    // The four corners of a cell: inner and outer edge at the sector's two angles.
    std::array<TPoint, 4> CellPolygon(int index) const;

    bool AcceptsSourceSeries(const TChartSeries* series) const override;
    int GetPointCount() const override;
    TColor GetLegendColor(int index) const override;
    String FormatLegendText(int index, TLegendTextStyle style) const override;
    // The palette's colour boxes, not the polar line.
    void FillLegendSymbol(int index, const TRect& rect) override { TCircledSeries::FillLegendSymbol(index, rect); }
    String GetAngleLabel(int index, double angle) const override;
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    int HitTest(int x, int y) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;

    void PrepareDraw() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    void AfterDrawPoints() override;

protected:
    void DrawGridRing(int rx, int ry, int z) override;

private:
    bool cellColor(int index, TColor& c) const;
    void drawCell(int index, bool applyPen);

    bool centered_ = true;
    TPolarGridStyle gridStyle_ = gsSquared;
    int numSectors_ = 10;
    int numTracks_ = 10;
    std::unique_ptr<TSeriesColorPalette> palette_;
    TChartValueList* cellValues_;
};
