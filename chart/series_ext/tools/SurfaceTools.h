#pragma once
// Tools for grid-shaped data: the surface cell under the mouse marked with its row and column,
// a 3-D grid's X and Z exchanged, and a chart's series turned into series of its point indexes.
#include <vector>

#include "chart/core/ChartTools.h"

class TCustom3DGridSeries;
class TSurfaceSeries;

class TSurfaceNearestTool : public TZebCustomToolSeries {
    TV_CLASS(TSurfaceNearestTool, TZebCustomToolSeries)
public:
    explicit TSurfaceNearestTool(TComponent* owner);
    ~TSurfaceNearestTool() override;
    void Assign(TPersistent* source) override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;
    // Only a surface series is taken; any other leaves the tool without one.
    void SetSeries(TChartSeries* value) override;

    TColor CellColor() const { return cellColor_; }
    void SetCellColor(TColor value) { Change(cellColor_, value); }
    TColor ColumnColor() const { return columnColor_; }
    void SetColumnColor(TColor value) { Change(columnColor_, value); }
    TColor RowColor() const { return rowColor_; }
    void SetRowColor(TColor value) { Change(rowColor_, value); }
    const TNotifyEvent& OnSelectCell() const { return onSelectCell_; }
    void SetOnSelectCell(TNotifyEvent value) { onSelectCell_ = std::move(value); }

    TSurfaceSeries* Surface() const;
    // The first point of the marked cell; -1 for none.
    int SelectedCell() const { return cell_; }
    // Marks the cell at point index (-1: none) as a mouse move onto it does.
    void SelectCell(int index);

private:
    // The colours the points had before the first marking, put back when the marking ends.
    void keepColors();
    void restoreColors();
    TColor keptColor(int index) const;

    TColor cellColor_ = clRed;
    TColor columnColor_ = clGreen;
    TColor rowColor_ = clBlue;
    TNotifyEvent onSelectCell_;
    int cell_ = -1;
    std::vector<TColor> kept_;
    bool keeping_ = false;
};

class TGridTransposeTool : public TZebCustomToolSeries {
    TV_CLASS(TGridTransposeTool, TZebCustomToolSeries)
public:
    using TZebCustomToolSeries::TZebCustomToolSeries;
    // Exchanges X and Z of every point of the grid series, keeping its palette.
    void SwapXZ();
    TCustom3DGridSeries* GridSeries() const;
};

class TTransposeSeriesTool : public TZebCustomTool {
    TV_CLASS(TTransposeSeriesTool, TZebCustomTool)
public:
    using TZebCustomTool::TZebCustomTool;
    // N series of up to M points become M series of N points (of the first series' class);
    // missing points become nulls.
    void SwapSeriesAndPoints();
};
