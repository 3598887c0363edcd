#pragma once
// Tools that add to the chart's legend: a second legend of one series anywhere on the chart, a
// box holding a grid of texts the user fills, and a scroll bar along the legend.
#include <memory>

#include "chart/tools/RectangleTool.h"
#include "chart/tools/ScrollBar.h"

class TChartLegend;
class TCustomChartLegend;
class TStringGrid;

class TExtraLegendTool : public TZebCustomToolSeries {
    TV_CLASS(TExtraLegendTool, TZebCustomToolSeries)
public:
    explicit TExtraLegendTool(TComponent* owner);
    ~TExtraLegendTool() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void SetSeries(TChartSeries* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    // Made on first request on the tool's chart, at a custom position, listing values.
    TChartLegend* Legend();
    void SetLegend(TChartLegend* value);
    bool HasLegend() const { return legend_ != nullptr; }

private:
    std::unique_ptr<TChartLegend> legend_;
};

class TCustomLegendTool : public TRectangleTool {
    TV_CLASS(TCustomLegendTool, TRectangleTool)
public:
    explicit TCustomLegendTool(TComponent* owner);
    ~TCustomLegendTool() override;
    void ChartDrawStage(TChartDrawStage stage) override;

    // The grid painted inside the box: the tool's own until another is set (the own one is freed
    // then); a grid of someone else's is dropped when it is freed. None: only the box draws.
    TStringGrid* Grid() const { return grid_; }
    void SetGrid(TStringGrid* value);
    bool OwnsGrid() const { return ownGrid_ != nullptr && grid_ == ownGrid_.get(); }
    // Where the last frame painted the grid (empty when it did not).
    const TRect& GridRect() const { return gridRect_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void paintGrid();

    TOwnedPtr<TStringGrid> ownGrid_;
    TStringGrid* grid_ = nullptr;
    TRect gridRect_;
};

class TLegendScrollBar : public TZebScrollBar {
    TV_CLASS(TLegendScrollBar, TZebScrollBar)
public:
    explicit TLegendScrollBar(TComponent* owner);
    ~TLegendScrollBar() override;
    void SetParentChart(TCustomAxisPanel* value) override;

    bool GetScrollArea(TRect& area) override;
    int GetMaxPosition() override;
    int GetPageSize() override;
    int GetSmallStep() override;
    int GetPosition() override;
    void SetPosition(int value) override;

    // The legend of the chart the bar is on; none without a chart.
    TCustomChartLegend* ChartLegend() const;

private:
    // The chart pages its points: the bar steps through the pages.
    bool paging() const;
    void hookLegend(bool on);

    TCustomChartLegend* hooked_ = nullptr;
};
