/*
 * Scrolls and resizes an axis' range with a bar placed beside its labels. Both directions go
 * through a fixed scale of positions over the axis' full extent: PositionFromAxis shows the axis
 * on the bar as drawing starts, while SetPosition and ResizePage turn bar movement into a range
 * for applyRange. An axis in use has two things to get back, the margin reserved for the bar and
 * the range kept in held_, so leaving an axis or chart returns both before the pointer changes.
 */
#include "chart/tools/AxisScrollBarTool.h"

#include <algorithm>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebProCo.h"
#include "chart/tools/AxisScrollTool.h"
#include "platform/classes/Published.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TAxisScrollBarToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAxisScrollBarEditor"; }
    String GalleryName() const override { return TxtAxisScrollBar; }
    String GalleryHint() const override { return TxtScrollsAnAxis; }
};

// The bar's full length in positions, which stands for the axis' whole extent. The constructor
// sets it as the maximum, and the conversions below divide by it, so the two must agree.
constexpr int positions = 1000;

// The axis while it is still one of chart's (a chart being torn down has freed its axes).
TChartAxis* liveAxis(TCustomAxisPanel* chart, TChartAxis* axis)
{
    // Compares pointers without reading through axis, which may already be freed.
    if (!chart || !axis) return nullptr;
    for (int i = 0; i < chart->Axes().Count(); ++i)
        if (chart->Axes().Items(i) == axis) return axis;
    return nullptr;
}

}  // namespace

TV_PUBLISHED_AS(TAxisScrollBarTool, TAxisScrollBarToolClass)
{
    Prop("AllowResize", &TAxisScrollBarTool::AllowResize, &TAxisScrollBarTool::SetAllowResize, true);
    Prop("Margin", &TAxisScrollBarTool::Margin, &TAxisScrollBarTool::SetMargin, 5);
}

TAxisScrollBarTool::TAxisScrollBarTool(TComponent* owner) : TZebScrollBar(owner)
{
    SetAllowResize(true);
    SetMaxPosition(positions);
}

TAxisScrollBarTool::~TAxisScrollBarTool() = default;

void TAxisScrollBarTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TAxisScrollBarTool*>(source)) {
        // Also moves this bar into the source axis' chart, since SetAxis passes that chart on to
        // SetParentChart.
        SetAxis(s->axis_);
        SetMargin(s->margin_);
    }
    TZebScrollBar::Assign(source);
}

int TAxisScrollBarTool::axisID() const
{
    TCustomAxisPanel* chart = axis_ ? axis_->ParentChart() : nullptr;
    if (!chart) return -1;
    for (int i = 0; i < chart->Axes().Count(); ++i)
        if (chart->Axes().Items(i) == axis_) return i;
    return -1;
}

void TAxisScrollBarTool::DefineProperties(TFiler& filer)
{
    TZebScrollBar::DefineProperties(filer);
    // The axis is stored as its index in the chart's list. Reading just notes the number, and
    // Loaded looks the axis up; nothing is written when the axis has no index.
    filer.DefineProperty(
        "AxisID", [this](TReader& reader) { pendingAxisID_ = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(axisID()); }, axisID() >= 0);
}

void TAxisScrollBarTool::Loaded()
{
    TZebScrollBar::Loaded();
    const int id = pendingAxisID_;
    pendingAxisID_ = -1;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // A bar stored without an axis serves the bottom one, as a new bar does.
    SetAxis(id >= 0 && id < chart->Axes().Count() ? chart->Axes().Items(id) : chart->BottomAxis());
}

void TAxisScrollBarTool::BeforeDestruction()
{
    // Done before the base's part, while ParentChart() can still be asked for the axis; an axis
    // already gone is skipped.
    if (TChartAxis* axis = liveAxis(ParentChart(), axis_)) axis->ToolMargin = 0;
    held_.Release(ParentChart(), true);
    TZebScrollBar::BeforeDestruction();
}

void TAxisScrollBarTool::reserveSpace()
{
    if (TChartAxis* axis = liveAxis(ParentChart(), axis_)) {
        // The axis keeps the bar's thickness plus the distance to it free: size 20 and margin 5
        // reserve 25 pixels, an inactive bar none.
        axis->ToolMargin = Active() ? Size() + margin_ : 0;
        InvalidateChart();
    }
}

void TAxisScrollBarTool::SetAxis(TChartAxis* value)
{
    if (value == axis_ && (!value || value->ParentChart() == ParentChart())) return;
    // Compared by hand: the old axis gives back its margin (and range) before the new one is held.
    if (TChartAxis* old = liveAxis(ParentChart(), axis_)) old->ToolMargin = 0;
    held_.Release(ParentChart(), true);
    axis_ = value;
    // axis_ is already set here, so SetParentChart finds it among the new chart's axes and keeps
    // it instead of falling back to the bottom axis.
    SetParentChart(value ? value->ParentChart() : nullptr);
    if (value) SetHorizontal(value->Horizontal());
    reserveSpace();
}

// The axis' margin goes with it.
void TAxisScrollBarTool::AxisFreed(const TChartAxis* axis)
{
    if (axis == axis_) axis_ = nullptr;
    // Without this, a later Release could reach for an axis that no longer exists.
    held_.Forget(axis);
}

void TAxisScrollBarTool::SetActive(bool value)
{
    TZebScrollBar::SetActive(value);
    if (!value) held_.Release(ParentChart(), true);
    reserveSpace();
}

void TAxisScrollBarTool::SetMargin(int value)
{
    // Pixels past the pixel range place the bar as their end would.
    if (!AssignIfChanged(margin_, BoundedPixels(value))) return;
    reserveSpace();
}

void TAxisScrollBarTool::SetSize(int value)
{
    TZebScrollBar::SetSize(value);
    reserveSpace();
}

void TAxisScrollBarTool::SetParentChart(TCustomAxisPanel* value)
{
    if (value != ParentChart()) {
        // Leaving a chart gives the space and range back; a chart being torn down has no axes left
        // to touch.
        if (TChartAxis* old = liveAxis(ParentChart(), axis_)) old->ToolMargin = 0;
        held_.Release(ParentChart(), true);
        // An axis of the old chart can't serve the new one; clearing it lets the bottom axis take
        // over below.
        if (!liveAxis(value, axis_)) axis_ = nullptr;
    }
    TZebScrollBar::SetParentChart(value);
    // While loading, the choice of axis is left to Loaded, which knows the stored index.
    if (!value || IsLoading()) return;
    if (!axis_) axis_ = value->BottomAxis();
    SetHorizontal(axis_->Horizontal());
    reserveSpace();
}

bool TAxisScrollBarTool::extent(double& low, double& high) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !axis_) return false;
    low = chart->AxisExtreme(axis_, true, axis_->Horizontal());
    high = chart->AxisExtreme(axis_, false, axis_->Horizontal());
    return true;
}

int TAxisScrollBarTool::GetPageSize()
{
    double low = 0, high = 0;
    if (!extent(low, high) || high == low) return 0;
    // The visible share of the extent in positions: axis 50 .. 100 within 0 .. 200 gives 250.
    return static_cast<int>(Round(positions * (axis_->Maximum() - axis_->Minimum()) / (high - low)));
}

void TAxisScrollBarTool::PositionFromAxis()
{
    double low = 0, high = 0;
    if (!extent(low, high)) return;
    const double range = axis_->Maximum() - axis_->Minimum();
    if (range == 0) return;
    int position = 0;
    if (high != low) {
        // A vertical bar counts from the top, where the high values are. Axis 50 .. 100 within 0
        // .. 200 gives position 250 on a horizontal bar and 500 on a vertical one.
        const double v = Horizontal() ? axis_->Minimum() - low : high - axis_->Maximum();
        position = static_cast<int>(Round(positions * v / (high - low)));
    }
    // Only shows where the axis is: putting the rounded position back would snap the range.
    following_ = true;
    // With following_ set, SetPosition stops after moving the bar. Otherwise a minimum of 33.33
    // within 0 .. 100, shown as position 333, would come back as 33.3.
    SetPosition(position);
    following_ = false;
}

void TAxisScrollBarTool::applyRange(double minimum, double maximum)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !axis_) return;
    // An automatic axis already showing these limits is left as it is, neither held nor given a
    // range.
    if (axis_->Automatic() && axis_->Minimum() == minimum && axis_->Maximum() == maximum) return;
    // Taken before ApplyRange changes the minimum, as the paired axis moves by the same amount.
    const double delta = minimum - axis_->Minimum();
    // Held before the new range goes in, so that Release has the earlier one to give back.
    held_.Hold(*axis_);
    axis_->ApplyRange(minimum, maximum);
    if (TChartAxis* partner = PairedAxis(*chart, *axis_)) {
        held_.Hold(*partner);
        // The partner shifts by delta and takes the new range's length: when the axis goes from 0
        // .. 50 to 10 .. 60, a partner at 100 .. 150 goes to 110 .. 160.
        partner->ApplyRange(partner->Minimum() + delta, partner->Minimum() + delta + (maximum - minimum));
    }
}

void TAxisScrollBarTool::SetPosition(int value)
{
    TZebScrollBar::SetPosition(value);
    if (following_) return;
    double low = 0, high = 0;
    if (!extent(low, high)) return;
    const double range = axis_->Maximum() - axis_->Minimum();
    if (range == 0 || high == low) return;
    // Reads the position back from the base instead of using value. For extent 0 .. 200 and a
    // range of 50, position 250 is a step of 50: 50 .. 100 on a horizontal bar, 100 .. 150 on a
    // vertical one.
    const double step = GetPosition() * (high - low) / positions;
    const double minimum = Horizontal() ? low + step : high - step - range;
    applyRange(minimum, minimum + range);
}

void TAxisScrollBarTool::ResizePage(bool atEnd, double delta)
{
    double low = 0, high = 0;
    if (!extent(low, high)) return;
    if (axis_->Maximum() - axis_->Minimum() == 0) return;
    double d = delta * (high - low) / positions;
    // Positions on a vertical bar run against the values, so its end is the axis' minimum. With
    // extent 0 .. 200 and axis 50 .. 100, pulling the end by 100 lowers the minimum by 20 to 30.
    if (!Horizontal()) {
        atEnd = !atEnd;
        d = -d;
    }
    double minimum = axis_->Minimum(), maximum = axis_->Maximum();
    if (atEnd) {
        // A pull that would close or reverse the range leaves the limits as they are.
        if (maximum + d > minimum) maximum += d;
    } else if (minimum + d < maximum) {
        minimum += d;
    }
    applyRange(minimum, maximum);
    PositionFromAxis();
}

bool TAxisScrollBarTool::GetScrollArea(TRect& area)
{
    // The area is the one laid out at the last end stage, so there is none before the first
    // drawing.
    if (!areaValid_ || !axis_ || !axis_->Visible()) return false;
    area = area_;
    return true;
}

void TAxisScrollBarTool::ChartDrawStage(TChartDrawStage stage)
{
    if (stage == cdsStart) {
        PositionFromAxis();
    } else if (stage == cdsEnd) {
        // Laid out now: the bar lies Margin pixels beyond the labels, along the axis' span.
        areaValid_ = axis_ && axis_->Visible() && ParentChart();
        if (areaValid_) {
            const int outer = axis_->InflateAxisPos(axis_->LabelsPosition(), axis_->Labels() ? axis_->LabelBandSize() : 0);
            const int edge = axis_->InflateAxisPos(outer, margin_);
            // An inverted axis may have its start pixel beyond its end pixel; the area needs them
            // in order.
            const int low = std::min(axis_->StartPixel(), axis_->EndPixel());
            const int high = std::max(axis_->StartPixel(), axis_->EndPixel());
            const int size = Size();
            if (axis_->Horizontal())
                area_ = axis_->OtherSide() ? TRect{low, edge - 2 * size, high, edge - size} : TRect{low, edge - size, high, edge};
            else
                area_ = axis_->OtherSide() ? TRect{edge, low, edge + size + 1, high} : TRect{edge - size - 1, low, edge, high};
        }
    }
    // The base runs last, so it meets the position or area just worked out for this stage.
    TZebScrollBar::ChartDrawStage(stage);
}
