#pragma once
// A table of the series' values beside the axis they spread along: one row per shown series, one
// cell per point column lined up with the points, grid lines and a legend column. The room comes
// from the axis' label area, enlarged through the axes' label-size hook.
#include <memory>
#include <vector>

#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTools.h"
#include "chart/core/LegendSymbol.h"

class TDataTableTool;

// The legend column of the table: titles and symbols of the shown series.
class TTableLegend : public TZebCustomShape {
    TV_CLASS(TTableLegend, TZebCustomShape)
public:
    explicit TTableLegend(TCustomZebPanel* panel = nullptr);
    ~TTableLegend() override;
    void Assign(TPersistent* source) override;
    void SetParentPanel(TCustomZebPanel* panel) override;

    // Each title in its series' colour instead of the font's.
    bool FontSeriesColor() const { return fontSeriesColor_; }
    void SetFontSeriesColor(bool value) { Change(fontSeriesColor_, value); }
    // After the last column instead of before the first.
    bool OtherSide() const { return otherSide_; }
    void SetOtherSide(bool value) { Change(otherSide_, value); }
    TLegendSymbol* Symbol() const { return symbol_.get(); }
    void SetSymbol(TLegendSymbol* value) { symbol_->Assign(value); }

private:
    bool fontSeriesColor_ = false;
    bool otherSide_ = false;
    std::unique_ptr<TLegendSymbol> symbol_;
};

using TDataTableFilterSeries = TMethodEvent<void(TDataTableTool* Sender, TChartSeries* Series, bool& Accept)>;

class TDataTableTool : public TZebCustomTool {
    TV_CLASS(TDataTableTool, TZebCustomTool)
public:
    explicit TDataTableTool(TComponent* owner);
    ~TDataTableTool() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    bool AutoPosition() const { return autoPosition_; }
    void SetAutoPosition(bool value) { Change(autoPosition_, value); }
    bool ClipText() const { return clipText_; }
    void SetClipText(bool value) { Change(clipText_, value); }
    TZebPen* ColumnPen() const { return columnPen_.get(); }
    void SetColumnPen(TZebPen* value);
    TZebFont* Font() const { return font_.get(); }
    void SetFont(TZebFont* value);
    bool Inverted() const { return inverted_; }
    void SetInverted(bool value) { Change(inverted_, value); }
    int Left() const { return left_; }
    void SetLeft(int value) { Change(left_, value); }
    int Top() const { return top_; }
    void SetTop(int value) { Change(top_, value); }
    TTableLegend* Legend() const { return legend_.get(); }
    void SetLegend(TTableLegend* value) { legend_->Assign(value); }
    // The element's own pen.
    TZebPen* RowPen() const { return Pen(); }
    void SetRowPen(TZebPen* value) { SetPen(value); }
    const TDataTableFilterSeries& OnFilterSeries() const { return onFilterSeries_; }
    void SetOnFilterSeries(TDataTableFilterSeries value) { onFilterSeries_ = std::move(value); }

    // The series with a row, in chart order.
    std::vector<TChartSeries*> ShownSeries();
    // The axis the first shown series spreads its points along; none without shown series.
    TChartAxis* TableAxis();
    // The room the table takes across its axis; 0 without shown series.
    int TableSize();
    // The chart axes' label-size hook.
    int LabelSize(const TChartAxis& axis, int size);
    // The text of point index of series.
    static String CellText(TChartSeries& series, int index);

private:
    struct TLayout;
    int rowSize(const TLayout& t);
    int legendWidth(const std::vector<TChartSeries*>& shown);
    // How far past the axis' end a cell there reaches.
    int endCellReach(const TLayout& t);
    int rowCoordinate(const TLayout& t, int index) const;
    void draw();
    void drawCells(const TLayout& t);
    void drawLegend(const TLayout& t, int a, int b);
    void unhook(TCustomAxisPanel* chart);

    bool autoPosition_ = true;
    bool clipText_ = true;
    bool inverted_ = false;
    int left_ = 0, top_ = 0;
    std::unique_ptr<TZebPen> columnPen_;
    std::unique_ptr<TZebFont> font_;
    std::unique_ptr<TTableLegend> legend_;
    TDataTableFilterSeries onFilterSeries_;
};

// Registers the data table tool among the tool types (counted).
void StartDataTableUnit();
void StopDataTableUnit();
