#pragma once
// A box measuring the chart's own drawing: frames per second, milliseconds between drawings or the
// memory in use, as text, with the recent values plotted in a small chart inside the box.
#include <cstdint>
#include <memory>

#include "chart/tools/RectangleTool.h"
#include "platform/classes/Object.h"

class TBitmap;
class TChart;
class TChartSeries;

enum TRepaintMonitorMode { rmFrames, rmMsec, rmMemory, rmTotalMemory };
inline constexpr const char* TRepaintMonitorModeNames[] = {"rmFrames", "rmMsec", "rmMemory", "rmTotalMemory"};

class TRepaintMonitor : public TRectangleTool {
    TV_CLASS(TRepaintMonitor, TRectangleTool)
public:
    explicit TRepaintMonitor(TComponent* owner);
    ~TRepaintMonitor() override;
    void Assign(TPersistent* source) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    String GetText() const override;

    int Interval() const { return interval_; }
    void SetInterval(int value) { interval_ = value; }
    TRepaintMonitorMode Mode() const { return mode_; }
    void SetMode(TRepaintMonitorMode value);
    bool ShowChart() const;
    void SetShowChart(bool value);

    // The history chart, made on first use; nil until then.
    TChart* HistoryChart() const { return history_.get(); }
    // The plotted values; nil without a history chart or without a registered fast line class.
    TChartSeries* HistorySeries() const { return series_; }
    std::int64_t DrawCount() const { return total_; }

private:
    // The current value, and the text it shows.
    double measure();
    void ensureHistory();
    void renderHistory(const TRect& area);
    void drawingEnded(TCustomAxisPanel& chart);

    int interval_ = 1000;
    TRepaintMonitorMode mode_ = rmFrames;

    TOwnedPtr<TChart> history_;
    TChartSeries* series_ = nullptr;  // owned by history_
    std::unique_ptr<TBitmap> picture_;
    std::int64_t total_ = 0;
    int thisSecond_ = 0;
    int lastSecond_ = 0;
    int msBetween_ = 0;
    double lastDraw_ = 0, secondStart_ = 0, lastSample_ = 0;
    std::int64_t baseMemory_ = 0;
    String text_;
};
