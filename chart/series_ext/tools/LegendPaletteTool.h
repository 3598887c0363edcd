#pragma once
// The colour scale of a palette series (a 3-D palette series, a contour or a polar grid) drawn
// as a small chart inside the host chart: one cell per palette entry along an axis of the entry
// values, with an optional marker at a value.
#include <iterator>
#include <memory>

#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"
#include "chart/core/SeriesPointer.h"

class TLegendPaletteTool;
class TChartTitle;
class TChartFootTitle;
class TZebEmboss;
class TZebGradient;
class TZebShadow;

enum TLegendPaletteAxis { laDefault, laOther, laBoth };
inline constexpr const char* TLegendPaletteAxisNames[] = {"laDefault", "laOther", "laBoth"};
static_assert(std::size(TLegendPaletteAxisNames) == laBoth + 1);

// The tool's inner chart: without a window; its repaints go to the host chart.
class TPaletteChart : public TChart {
    TV_CLASS(TPaletteChart, TChart)
public:
    explicit TPaletteChart(TComponent* owner = nullptr);
    TCustomAxisPanel* Host() const { return host_; }
    void SetHost(TCustomAxisPanel* value) { host_ = value; }
    // Dropped while the host is drawing: the tool refills the strip inside the host's pass.
    void Invalidate() override;
    // The host's input, in the host's coordinates.
    void HostMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y);

private:
    TCustomAxisPanel* host_ = nullptr;
};

// The strip's cells: point i spans from point i - 1 to point i along the value axis.
class TLegendPaletteSeries : public TChartSeries {
    TV_CLASS(TLegendPaletteSeries, TChartSeries)
public:
    explicit TLegendPaletteSeries(TComponent* owner = nullptr);
    TLegendPaletteTool* Tool() const { return tool_; }
    void SetTool(TLegendPaletteTool* value) { tool_ = value; }
    void DrawVisiblePoints() override;

private:
    void drawVertical(TCanvas3D& canvas);
    void drawHorizontal(TCanvas3D& canvas);
    void drawMarker();

    TLegendPaletteTool* tool_ = nullptr;
};

class TLegendPointer : public TSeriesPointer {
    TV_CLASS(TLegendPointer, TSeriesPointer)
public:
    TLegendPointer();
    void Assign(TPersistent* source) override;
    double Value() const { return value_; }
    void SetValue(double value);

private:
    double value_ = 0;
};

class TLegendPaletteTool : public TZebCustomToolSeries {
    TV_CLASS(TLegendPaletteTool, TZebCustomToolSeries)
public:
    explicit TLegendPaletteTool(TComponent* owner);
    ~TLegendPaletteTool() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;
    void SetSeries(TChartSeries* value) override;

    TLegendPaletteAxis Axis() const;
    void SetAxis(TLegendPaletteAxis value);
    TZebHiddenPen* Border() const;
    void SetBorder(TZebHiddenPen* value);
    TColor Color() const;
    void SetColor(TColor value);
    TZebEmboss* Emboss() const;
    void SetEmboss(TZebEmboss* value);
    TZebGradient* Gradient() const;
    void SetGradient(TZebGradient* value);
    TZebShadow* Shadow() const;
    void SetShadow(TZebShadow* value);
    TChartTitle* Title() const;
    void SetTitle(TChartTitle* value);
    TChartTitle* SubTitle() const;
    void SetSubTitle(TChartTitle* value);
    TChartFootTitle* Foot() const;
    void SetFoot(TChartFootTitle* value);
    TChartFootTitle* SubFoot() const;
    void SetSubFoot(TChartFootTitle* value);
    // The box in pixels or percents (PositionUnits), each bounded to +-MaxPixelCoordinate.
    int Height() const { return height_; }
    void SetHeight(int value) { Change(height_, BoundedPixels(value)); }
    int Width() const { return width_; }
    void SetWidth(int value) { Change(width_, BoundedPixels(value)); }
    int Left() const { return left_; }
    void SetLeft(int value) { Change(left_, BoundedPixels(value)); }
    int Top() const { return top_; }
    void SetTop(int value) { Change(top_, BoundedPixels(value)); }
    TZebUnits PositionUnits() const { return units_; }
    void SetPositionUnits(TZebUnits value) { Change(units_, value); }
    bool Inverted() const;
    void SetInverted(bool value);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value) { Change(smooth_, value); }
    bool Transparent() const;
    void SetTransparent(bool value);
    bool Vertical() const { return vertical_; }
    // Outside loading and Assign a change also swaps Width and Height.
    void SetVertical(bool value);

    TPaletteChart& Chart() const { return *chart_; }
    TLegendPaletteSeries& PaletteSeries() const { return *series_; }
    // The value marker, made on first use.
    TLegendPointer* Pointer();
    bool HasPointer() const { return pointer_ != nullptr; }
    // Where the strip's chart is drawn on the host this frame (host pixels).
    TRect DrawRect() const;
    // Empties the strip and adds one point per entry of the series' palette.
    void FillPalette();

private:
    void showAxes();

    TOwnedPtr<TPaletteChart> chart_;
    TLegendPaletteSeries* series_ = nullptr;  // owned by the inner chart
    std::unique_ptr<TLegendPointer> pointer_;
    int height_ = 200, width_ = 100, left_ = 10, top_ = 10;
    TZebUnits units_ = muPixels;
    bool smooth_ = false;
    bool vertical_ = true;
};
