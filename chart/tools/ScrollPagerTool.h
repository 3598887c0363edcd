#pragma once
// A pager over a large series: a small overview chart (an inner chart of a sub-chart tool) shows
// the whole series, and a colour band on it marks what the host chart shows. Dragging or resizing
// the band scrolls or zooms the host; zooming or panning the host moves the band.
#include <iterator>
#include <memory>

#include "chart/core/ChartTools.h"
#include "chart/core/SeriesPointer.h"
#include "chart/tools/HeldAxes.h"

class TChartAxis;
class TColorBandTool;
class TInnerChart;
class TSubChartTool;

enum TScrollPagerAlign { saAfter, saBefore, saCustom };
inline constexpr const char* TScrollPagerAlignNames[] = {"saAfter", "saBefore", "saCustom"};
static_assert(std::size(TScrollPagerAlignNames) == saCustom + 1);

// A triangle at one edge of the band; hot while the mouse is over it.
class TScrollPagerPointer : public TSeriesPointer {
    TV_CLASS(TScrollPagerPointer, TSeriesPointer)
public:
    explicit TScrollPagerPointer(TChartSeries* series = nullptr);

    bool Hot() const { return hot_; }
    void SetHot(bool value) { hot_ = value; }
    // Turning hot keeps the pen colour and shows highlight; turning cold gives the colour back.
    void Highlight(bool hot, TColor highlight);

private:
    bool hot_ = false;
    TColor savedColor_ = clBlack;
    bool colorSaved_ = false;
};

class TScrollPagerTool : public TZebCustomToolSeries {
    TV_CLASS(TScrollPagerTool, TZebCustomToolSeries)
public:
    explicit TScrollPagerTool(TComponent* owner);
    ~TScrollPagerTool() override;
    void Assign(TPersistent* source) override;
    // The band and the scroller may go before the pager (with the overview, or as its own components).
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;
    void SetSeries(TChartSeries* value) override;
    void AxisFreed(const TChartAxis* axis) override;

    // ---- published ----
    TScrollPagerAlign Align() const { return align_; }
    void SetAlign(TScrollPagerAlign value);
    double DivisionRatio() const { return divisionRatio_; }
    // Never below 1.
    void SetDivisionRatio(double value);
    TScrollPagerPointer* StartLinePointer();
    void SetStartLinePointer(TScrollPagerPointer* value) { StartLinePointer()->Assign(value); }
    TScrollPagerPointer* EndLinePointer();
    void SetEndLinePointer(TScrollPagerPointer* value) { EndLinePointer()->Assign(value); }
    TColor PointerHighlightColor() const { return highlightColor_; }
    void SetPointerHighlightColor(TColor value);
    // The band's; writing is ignored while loading.
    bool NoLimitDrag();
    void SetNoLimitDrag(bool value);
    const TNotifyEvent& OnScrolled() const { return onScrolled_; }
    void SetOnScrolled(TNotifyEvent value) { onScrolled_ = std::move(value); }

    // ---- made on first use ----
    TSubChartTool* SubChartTool();
    // The overview: the chart of the sub-chart tool's first item.
    TInnerChart* SubChartTChart();
    // The first colour band among the overview's tools.
    TColorBandTool* ColorBandTool();

    // The host axis the band scrolls and the overview axis it lies on.
    TChartAxis* HostAxis() const;
    TChartAxis* OverviewAxis();
    // Places the overview and shrinks the host's plot rectangle (nothing with saCustom).
    void ApplyLayout();
    // The band over the middle third of the series, shown by the host.
    void ResetBand();

private:
    bool verticalSeries() const;
    std::unique_ptr<TScrollPagerPointer>& pointerField(bool start);
    TScrollPagerPointer* pointer(bool start);
    void bindOverview(TInnerChart* overview);
    void bindBand(TColorBandTool* band);
    void makeBand(TInnerChart* overview);
    void setZoomDirections();
    void freeCopies();
    void addCopy();
    void bandChanged();
    void drawPointers();
    bool pointerUnder(bool start, int x, int y);
    void overviewMouseDown(int x, int y);
    void overviewMouseMove(int x, int y);
    void overviewMouseUp();
    bool hasExtent() const;
    // The host axis' range is the pager's from the first time it sets it until the pager is
    // switched off or leaves the chart (or the series is emptied): the axis then goes back to how
    // it was.
    void releaseHostAxis(bool withRange);
    // The series was emptied (the viewer's Chart Clear): the axis follows the next points again.
    void seriesEmptied();
    void applyHostRange(TChartAxis* axis, double minimum, double maximum);
    void followStream();

    TScrollPagerAlign align_ = saAfter;
    double divisionRatio_ = 3.0;
    std::unique_ptr<TScrollPagerPointer> startPointer_, endPointer_;
    TColor highlightColor_ = clRed;
    TSubChartTool* subChart_ = nullptr;  // owned (as component)
    TColorBandTool* band_ = nullptr;     // owned, or read with the overview
    TNotifyEvent onScrolled_;
    // The band waits for a series with an extent before it takes the middle third.
    bool bandPending_ = false;
    bool settingBand_ = false;
    // The band edge a pointer drags: 0 none, 1 start, 2 end.
    int dragEdge_ = 0;
    // NoLimitDrag for a band not made or not read yet: -1 none, else 0 or 1.
    int pendingNoLimitDrag_ = -1;
    THeldAxes held_;
    // Gone with the pager: an overview copy that outlives it (read with the host) finds no pager
    // to tell of its clearing.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    // The series' newest independent value at the last frame; none while it is empty.
    double newest_ = 0;
    bool hasNewest_ = false;
};
