// The series' drawing loop: the visible run of points, the order it is walked in, the canvas
// elements around the series and its points, and the conversions between values and pixels.
#include <algorithm>
#include <optional>

#include "chart/canvas/Geometry.h"
#include "chart/canvas/PixelBounds.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/VisibleRange.h"
#include "platform/rtl/Strings.h"

// ---- visible range ----

void TChartSeries::FindVisibleRange()
{
    // Kept from the previous call as a starting hint for the search at the end; the next line
    // overwrites it.
    const int lastFirst = firstVisible_;
    // -1 in both means that nothing is visible, and DrawInChart stops on it. An empty series
    // leaves here with these values.
    firstVisible_ = lastVisible_ = -1;
    const int count = Count();
    if (count == 0) return;
    const TChartValueList& list = *IndependentValueList();
    // The axis the independent values lie on.
    const TChartAxis* axis = yMandatory_ ? horizAxisObject_ : vertAxisObject_;
    // The search below relies on sorted values and an axis to turn pixels into values. Where
    // either is missing, or scanning is switched off, the whole series counts as visible.
    if (!scanVisibleRange_ || list.Order() == loNone || !axis || !ParentChart()) {
        firstVisible_ = 0;
        lastVisible_ = count - 1;
        return;
    }
    const TRect& r = ParentChart()->ChartRect();
    const bool inverted = axis->Inverted();
    const bool offsets = axis->MinimumOffset() != 0 || axis->MaximumOffset() != 0;
    // Offsets may be any int: the ends are worked out in 64 bits and kept in the pixel range.
    const Int64 minimumOffset = axis->MinimumOffset(), maximumOffset = axis->MaximumOffset();
    // lowPixel is the end of the chart rectangle where the axis has its minimum, highPixel the end
    // with its maximum; an inverted axis swaps them.
    Int64 lowPixel, highPixel;
    if (yMandatory_) {
        lowPixel = inverted ? r.Right : r.Left;
        highPixel = inverted ? r.Left : r.Right;
        if (offsets) lowPixel += minimumOffset - 1, highPixel -= maximumOffset - 1;
    } else {
        // Pixels grow downwards, so an axis that is not inverted has its minimum at the bottom.
        lowPixel = inverted ? r.Top : r.Bottom;
        highPixel = inverted ? r.Bottom : r.Top;
        // The bottom (top when inverted) is the minimum's end, so it takes the minimum's offset.
        if (offsets) lowPixel -= minimumOffset, highPixel += maximumOffset;
    }
    // The hint is passed only for a list known to be ascending, with a previous -1 raised to 0;
    // otherwise -1 is passed in its place.
    const TVisibleRange range = OrderedVisibleRange(
        {list.Values(), static_cast<size_t>(count)}, list.Order() == loDescending,
        axis->PixelToValue(BoundedPixels(lowPixel)), axis->PixelToValue(BoundedPixels(highPixel)), drawBeyondLastVisible_,
        list.KnownAscending() && list.Order() == loAscending ? std::max(lastFirst, 0) : -1);
    firstVisible_ = range.First;
    lastVisible_ = range.Last;
}

// ---- drawing ----

void TChartSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart ? chart->Canvas3D() : nullptr;
    const TSeriesVisual* visualTemplate = visuals_ ? visuals_->Template() : nullptr;
    // Points become canvas elements when the canvas records them, unless a template visual exists
    // and is disabled. Having no template does not prevent it.
    const bool elements = canvas && canvas->RecordElements() && !(visualTemplate && !visualTemplate->Enabled());
    const auto drawOne = [&](int index) {
        // The scope lives until the lambda returns, so all that one point draws, through the hook
        // or DrawPoint, falls into the element named by its index.
        std::optional<TElementScope> element;
        if (elements) element.emplace(*canvas, IntToStr(index), visuals_ ? visuals_->VisualAt(index) : nullptr);
        if (chart && chart->DrawPointHook)
            chart->DrawPointHook(*this, index);
        else
            DrawPoint(index);
    };

    // An order left empty means the plain run from firstVisible_ to lastVisible_. A filled one
    // replaces that run entirely, so it must name every point to be drawn. The direction from
    // IsPointOrderForward applies to both.
    std::vector<int> order;
    GetPointDrawOrder(firstVisible_, lastVisible_, order, true);
    const bool forward = IsPointOrderForward();
    if (!order.empty()) {
        if (forward)
            for (int index : order) drawOne(index);
        else
            for (auto it = order.rbegin(); it != order.rend(); ++it) drawOne(*it);
    } else if (forward) {
        // Needs a found range: with both ends at -1 this loop would run once and draw point -1.
        // DrawInChart returns before that can happen.
        for (int i = firstVisible_; i <= lastVisible_; ++i) drawOne(i);
    } else {
        for (int i = lastVisible_; i >= firstVisible_; --i) drawOne(i);
    }
}

// The tools are told before the handler is called, so what the handler draws comes after what the
// tools draw; AfterDrawPoints keeps the same sequence.
void TChartSeries::BeforeDrawPoints()
{
    NotifyTools(sdsBeforePoints);
    if (beforeDrawValues_) beforeDrawValues_(this);
}

void TChartSeries::AfterDrawPoints()
{
    NotifyTools(sdsAfterPoints);
    if (afterDrawValues_) afterDrawValues_(this);
}

void TChartSeries::DrawInChart()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // The range has to be fresh before the early return and before PrecalcPoints and
    // DrawVisiblePoints.
    FindVisibleRange();
    if (firstVisible_ == -1) return;
    TChartBoxClip clip(*chart);
    if (DependsOnAxes() && chart->ClipPoints()) clip.Set();
    // Stays open to the end of the method, so marks and the drawing done in AfterDrawPoints belong
    // to the series' element as well. The chart must have a canvas here.
    const TElementScope element(*chart->Canvas3D(), GetFallbackName(), this, ElementTransform);
    BeforeDrawPoints();
    PrecalcPoints();
    DrawVisiblePoints();
    // Lifted before the marks are drawn, so marks and whatever AfterDrawPoints adds are not cut
    // off at the box the points were clipped to.
    clip.Remove();
    chart->DrawSeriesMarks(*this);
    AfterDrawPoints();
}

// The default names no order of its own: the emptied list sends DrawVisiblePoints to its plain
// loop.
void TChartSeries::GetPointDrawOrder(int first, int last, std::vector<int>& order, bool singleSeries)
{
    (void)first, (void)last, (void)singleSeries;
    order.clear();
}

void TChartSeries::GetStackDrawOrder(int position, int count, std::vector<int>& order, int index)
{
    (void)position, (void)count, (void)index;
    order.clear();
}

// An inverted axis reverses the walk. Mirroring flips the result once more, but only when the y
// values are mandatory, so an inverted horizontal axis in a mirrored chart walks forward again.
bool TChartSeries::IsPointOrderForward() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (yMandatory_) {
        const bool forward = !(horizAxisObject_ && horizAxisObject_->Inverted());
        return chart && chart->PointOrderMirrored ? !forward : forward;
    }
    return !(vertAxisObject_ && vertAxisObject_->Inverted());
}

bool TChartSeries::IsStackOrderForward(int index) const
{
    (void)index;
    return !(ParentChart() && ParentChart()->PointOrderMirrored);
}

bool TChartSeries::IsSeriesOrderForward() const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TChartAxis* depth = chart ? chart->DepthAxis() : nullptr;
    const bool inverted = depth && depth->Inverted();
    if (chart && chart->View3D() && chart->Canvas3D() && !chart->Canvas3D()->IsTrue3D()) {
        // From 90 up to but not including 270 degrees the depth order is reversed: at 180 an axis
        // that is not inverted gives false, an inverted one true. A true 3D canvas skips this, as
        // does a flat view.
        const int rotation = chart->View3DOptions()->Rotation();
        if (rotation >= 90 && rotation < 270) return inverted;
    }
    return !inverted;
}

void TChartSeries::GetPageRange(int& first, int& last) const
{
    if (const TCustomAxisPanel* chart = ParentChart()) {
        chart->Pages()->PageRange(Count(), first, last);
        return;
    }
    // Without a chart there are no pages and the range is the whole series: 0 to 4 for five
    // points, -1 to -1 for none.
    first = Count() > 0 ? 0 : -1;
    last = Count() - 1;
}

// Only opens the element; unlike the scope in DrawInChart nothing here closes it, so the caller
// has to end it.
void TChartSeries::BeginCanvasElement()
{
    if (TCustomAxisPanel* chart = ParentChart())
        chart->Canvas3D()->BeginElement(GetFallbackName(), this, ElementTransform);
}

void TChartSeries::NotifyTools(TSeriesDrawStage stage)
{
    if (!ParentChart()) return;
    for (TZebCustomTool* tool : ParentChart()->Tools())
        if (tool->Active()) tool->SeriesDrawStage(this, stage);
}

// ---- screen positions ----

int TChartSeries::ValueScreenX(double value) const
{
    // 0 stands for a missing axis here and in the conversions below, and cannot be told from a
    // real pixel or value 0. Callers that care must check the axis themselves.
    return horizAxisObject_ ? horizAxisObject_->HorizontalValueToPixel(value) : 0;
}

int TChartSeries::ValueScreenY(double value) const
{
    return vertAxisObject_ ? vertAxisObject_->VerticalValueToPixel(value) : 0;
}

double TChartSeries::ValueAtScreenX(int pixel) const
{
    return horizAxisObject_ ? horizAxisObject_->PixelToValue(pixel) : 0;
}

double TChartSeries::ValueAtScreenY(int pixel) const
{
    return vertAxisObject_ ? vertAxisObject_->PixelToValue(pixel) : 0;
}

void TChartSeries::GetPointXY(int index, int& x, int& y) const
{
    x = PointScreenX(index);
    y = PointScreenY(index);
}

int TChartSeries::XPixelSpan(double span) const { return horizAxisObject_ ? horizAxisObject_->PixelSpan(span) : 0; }

int TChartSeries::YPixelSpan(double span) const { return vertAxisObject_ ? vertAxisObject_->PixelSpan(span) : 0; }

// Tests just the one pixel position of the point, not the extent of what is drawn for it; without
// a chart the answer is false.
bool TChartSeries::IsPointInPlot(int index) const
{
    return ParentChart() && RectContainsXY(ParentChart()->ChartRect(), PointScreenX(index), PointScreenY(index));
}
