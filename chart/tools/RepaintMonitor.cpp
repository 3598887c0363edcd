/*
 * Measures how often the parent chart draws, the time between draws or the allocated memory, and
 * shows the figure in a box with a small line chart of past values. Each cdsEnd stage leads to
 * drawingEnded, which updates the counters and, once the interval has passed, calls measure for a
 * new text and history point. The history is a separate chart in history_, rendered into picture_
 * when its points or size change; other draws just copy that picture.
 */
#include "chart/tools/RepaintMonitor.h"

#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/Legend.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ParallelFor.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/SystemRoutines.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

class TRepaintMonitorClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TRepaintMonitorEditor"; }
    String GalleryName() const override { return TxtRepaintMonitor; }
    String GalleryHint() const override { return TxtDisplaysCurrentRepaintSpeedIn; }
};

constexpr int chartWidth = 70, chartHeight = 50;
// The history keeps this many points after the newest is added.
constexpr int historyPoints = 101;

}  // namespace

TV_PUBLISHED_AS(TRepaintMonitor, TRepaintMonitorClass)
{
    Prop("Interval", &TRepaintMonitor::Interval, &TRepaintMonitor::SetInterval, 1000);
    PropEnum("Mode", &TRepaintMonitor::Mode, &TRepaintMonitor::SetMode, rmFrames, TRepaintMonitorModeNames);
    Prop("ShowChart", &TRepaintMonitor::ShowChart, &TRepaintMonitor::SetShowChart, true);
}

TRepaintMonitor::TRepaintMonitor(TComponent* owner) : TRectangleTool(owner)
{
    TZebShadow& shadow = *Shape()->Shadow();
    shadow.InitDefaults(false, shadow.Color(), shadow.LargestSize());
    Shape()->SetColor(clGray);
    Shape()->Font()->InitColor(clWhite);
    Shape()->SetTransparency(20);
    // Mode rmMemory reports growth from this figure. The three clocks start together, so the first
    // draw is timed from the tool's creation.
    baseMemory_ = TZebCPU::AllocatedMemory();
    lastSample_ = secondStart_ = lastDraw_ = SystemMilliseconds();
    SetShowChart(true);
}

TRepaintMonitor::~TRepaintMonitor() = default;

void TRepaintMonitor::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TRepaintMonitor*>(source)) {
        interval_ = s->interval_;
        // These run before the base's Assign because SetShowChart changes AutoSize and may set the
        // box size, which would otherwise go over what the base copies.
        SetMode(s->mode_);
        SetShowChart(s->ShowChart());
    }
    TRectangleTool::Assign(source);
}

String TRepaintMonitor::GetText() const { return Shape()->Visible() ? text_ : String(); }

// Sets text_ for the mode and returns the same figure for the history. Frames read like "25fps
// 1340", the last closed count and the total of draws; memory is in whole kilobytes, so 1535 bytes
// show as 1KB.
double TRepaintMonitor::measure()
{
    switch (mode_) {
    case rmFrames:
        text_ = IntToStr(lastSecond_) + "fps " + IntToStr(total_);
        return lastSecond_;
    case rmMsec:
        text_ = IntToStr(msBetween_) + "ms";
        return msBetween_;
    case rmMemory:
    case rmTotalMemory: {
        std::int64_t bytes = TZebCPU::AllocatedMemory();
        if (mode_ == rmMemory) bytes -= baseMemory_;
        const std::int64_t kb = bytes / 1024;
        text_ = IntToStr(kb) + "KB";
        return static_cast<double>(kb);
    }
    }
    return 0;
}

void TRepaintMonitor::SetMode(TRepaintMonitorMode value)
{
    if (!AssignIfChanged(mode_, value)) return;
    // The text is renewed at once, without waiting for the interval. The old points go because
    // they are in the former mode's unit.
    measure();
    if (series_) series_->RemoveAllPoints();
    InvalidateChart();
}

bool TRepaintMonitor::ShowChart() const { return history_ && history_->Visible(); }

void TRepaintMonitor::SetShowChart(bool value)
{
    if (value) {
        ensureHistory();
        history_->SetVisible(true);
        SetAutoSize(false);
        // A stream gives the box its stored size, which may be read before this.
        if (!IsLoading()) {
            SetWidth(chartWidth);
            SetHeight(chartHeight);
        }
    } else {
        // The history chart and its points stay for a later showing. The picture has to go, as
        // drawingEnded draws it for as long as it exists.
        if (history_) history_->SetVisible(false);
        SetAutoSize(true);
        picture_.reset();
    }
}

void TRepaintMonitor::ensureHistory()
{
    if (history_) return;
    history_.reset(new TChart(nullptr));
    TChart& chart = *history_;
    chart.Legend()->SetVisible(false);
    chart.SetView3D(false);
    chart.Walls().HideWalls();
    chart.Axes().HideAll();
    chart.SetBevelOuter(bvNone);
    chart.Title()->SetVisible(false);
    // The engine lists its fast line class by name; without it the box shows only the text.
    if (const TMetaClass* fastLine = RegisteredSeriesTypes().FindSeriesClassByName("TFastLineSeries"))
        series_ = MakeSeriesOfClass(&chart, &chart, *fastLine);
}

void TRepaintMonitor::renderHistory(const TRect& area)
{
    // The old picture goes first, so an area without width or height leaves nothing to draw.
    picture_.reset();
    if (!history_ || area.Width() <= 0 || area.Height() <= 0) return;
    history_->SetColor(Shape()->Color());
    history_->SetBounds(0, 0, area.Width(), area.Height());
    picture_.reset(history_->MakeBitmap(Shape()->Color(), area));
}

void TRepaintMonitor::drawingEnded(TCustomAxisPanel& chart)
{
    const double now = SystemMilliseconds();
    ++total_;
    ++thisSecond_;
    msBetween_ = static_cast<int>(Round(now - lastDraw_));
    lastDraw_ = now;
    // The count closes at the first draw more than 1000 ms after it began, that draw included:
    // with draws 400, 800 and 1200 ms after the start, the third closes it and lastSecond_ becomes
    // 3.
    if (now - secondStart_ > 1000) {
        lastSecond_ = thisSecond_;
        thisSecond_ = 0;
        secondStart_ = now;
    }

    TCanvas3D& canvas = *chart.Canvas3D();
    int textHeight = 0;
    if (Shape()->Visible()) {
        canvas.UseFont(*Shape()->Font());
        textHeight = canvas.StandardTextHeight();
    }
    const TRect box = GetBounds();
    // Four pixels stay free on each side, below a line for the text. A box of 70 by 50 with text
    // 13 high leaves 62 by 29, drawn 4 across and 17 down from its corner.
    const TRect area{0, 0, box.Width() - 8, box.Height() - textHeight - 8};

    // Between samples the picture is reused and rendered again only when the area has changed
    // size.
    if (now - lastSample_ < interval_) {
        if (picture_ && (picture_->Width() != area.Width() || picture_->Height() != area.Height()))
            renderHistory(area);
    } else {
        lastSample_ = now;
        const double value = measure();
        // A zero adds no point, as in frames mode before the first count closes; the picture then
        // stays as it was.
        if (ShowChart() && series_ && value != 0) {
            series_->AppendValue(value);
            if (series_->Count() > historyPoints) {
                series_->RemovePoint(0);
                // The 102nd value pushes out the oldest, and the rest are numbered 0 to 100 again,
                // so the X range stays put instead of drifting.
                for (int i = 0; i < series_->Count(); ++i) series_->SetPointX(i, i);
            }
            renderHistory(area);
        }
    }
    if (picture_) canvas.DrawGraphic(box.Left + 4, box.Top + textHeight + 4, picture_.get());
}

void TRepaintMonitor::ChartDrawStage(TChartDrawStage stage)
{
    // The base does its work for the stage before the measuring, so a text measured at cdsEnd
    // appears with a later draw.
    TRectangleTool::ChartDrawStage(stage);
    if (stage == cdsEnd && ParentChart()) drawingEnded(*ParentChart());
}
