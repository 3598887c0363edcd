// The line, area and point family's settings, per-point pointers, margins, visible range,
// extremes, stacking and hit test.
#include "chart/series/CustomSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebSelected.h"
#include "chart/core/ZebSpline.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "chart/canvas/Geometry.h"

// Keeps the settings of a point-based series and turns its values into pixels, axis limits and
// click results. PrepareDraw swaps smoothing in or out before drawing, and the visible range found
// afterwards bounds the loops of the hit tests. Every stacked position and most stacked limits
// come from StackedSum, which walks the chart's series in order, so that order decides what lies
// beneath what. A shared pointer object holds optional per-point overrides and records which point
// is hovered, while the hover part tells click handling whether a symbol or the line was hit.
TV_PUBLISHED(TSeriesPointerItems) {}

TV_PUBLISHED_AS(TCustomLineSeries, TChartElementClass) {}

TV_PUBLISHED_AS(TCustomSeries, TChartElementClass)
{
    Prop("ClickableLine", &TCustomSeries::ClickableLine, &TCustomSeries::SetClickableLine, true);
    Prop("ClickTolerance", &TCustomSeries::ClickTolerance, &TCustomSeries::SetClickTolerance, 0);
    Prop("Pointer", &TCustomSeries::Pointer, &TCustomSeries::SetPointer);
    Prop("OnClickPointer", &TCustomSeries::OnClickPointer, &TCustomSeries::SetOnClickPointer);
    Prop("OnGetPointerStyle", &TCustomSeries::OnGetPointerStyle, &TCustomSeries::SetOnGetPointerStyle);
    // While smoothing runs the live data source is the internal copy, so this property reads
    // through its own getter and has its own test for being stored.
    Prop("DataSource", &TCustomSeries::StoredDataSource, &TCustomSeries::SetDataSource)
        .Stored(&TCustomSeries::IsStoredDataSourceStored);
}

// ---- pointer list ----

namespace {
// Gives the depth range a symbol is placed in, or nullopt when there is no series or the series is
// on no chart. Both the shared pointer and the per-point ones ask here, so they cannot drift apart
// in depth.
std::optional<TSeriesDepth> depthSlot(TChartSeries* series)
{
    if (!series || !series->ParentChart()) return std::nullopt;
    const auto range = series->ComputeDepthRange();
    return TSeriesDepth{range.start, range.middle, range.end};
}

// A point's own pointer stands in its series' depth slot, as the shared one does.
class TPointPointer final : public TSeriesPointer {
public:
    using TSeriesPointer::TSeriesPointer;

protected:
    std::optional<TSeriesDepth> SeriesDepth() const override { return depthSlot(Series()); }
    void SymbolHit() override
    {
        if (Series()) Series()->SetHoverPart(2);
    }
};
}  // namespace

TSeriesPointerItems::TSeriesPointerItems(TCustomSeries* series) : TSeriesPointer(series) {}

TSeriesPointerItems::~TSeriesPointerItems() { items_.clear(); }

// Creates a point's own pointer on demand. A negative index yields the shared pointer itself, so
// the caller would then be editing every point's default. The list grows only as far as needed:
// with 2 items, index 5 resizes it to 6 and leaves slots 2 to 4 null, which ItemOrSelf treats as
// "use the shared one". The list owns the result; growing it moves the owners, not the objects, so
// a returned pointer stays valid until its item is removed or cleared.
TSeriesPointer* TSeriesPointerItems::EnsureItem(int index)
{
    if (index < 0) return this;
    if (index >= ItemCount()) items_.resize(static_cast<size_t>(index) + 1);
    auto& item = items_[static_cast<size_t>(index)];
    if (!item) {
        item = std::make_unique<TPointPointer>(Series());
        // A new item starts from the shared settings, so creating it gives the point the current
        // common look as a base to change.
        item->Assign(this);
    }
    return item.get();
}

// Read access that never creates anything: an index out of range or an empty slot falls back to
// the shared pointer, so the result is never null.
TSeriesPointer* TSeriesPointerItems::ItemOrSelf(int index)
{
    if (index >= 0 && index < ItemCount() && items_[static_cast<size_t>(index)])
        return items_[static_cast<size_t>(index)].get();
    return this;
}

const TSeriesPointer* TSeriesPointerItems::ItemOrSelf(int index) const
{
    return const_cast<TSeriesPointerItems*>(this)->ItemOrSelf(index);
}

// Erasing shifts the later slots down by one, in step with the points after RemovePoint. An index
// past the list is normal, because the list may be shorter than the series.
void TSeriesPointerItems::RemoveItem(int index)
{
    if (index >= 0 && index < ItemCount()) items_.erase(items_.begin() + index);
}

void TSeriesPointerItems::ClearItems()
{
    items_.clear();
    InvalidateChart();
}

void TSeriesPointerItems::SwapItems(int a, int b)
{
    if (std::max(a, b) >= ItemCount() || std::min(a, b) < 0) return;
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

std::optional<TSeriesDepth> TSeriesPointerItems::SeriesDepth() const { return depthSlot(Series()); }

void TSeriesPointerItems::SymbolHit()
{
    if (Series()) Series()->SetHoverPart(2);
}

// ---- construction ----

TCustomSeries::TCustomSeries(TComponent* owner) : TCustomLineSeries(owner)
{
    const TNotifyEvent changed(this, &TCustomSeries::styleChanged);
    areaBrush_ = std::make_unique<TZebBrush>(changed);
    areaBrush_->InitColor(clGray);
    areaBrush_->SetBackColor(clAutomatic);
    areaLinesPen_ = CreatePen();
    emboss_ = std::make_unique<TZebEmboss>(changed);
    shadow_ = std::make_unique<TZebShadow>(changed);
    pointer_ = std::make_unique<TSeriesPointerItems>(this);
    SetHoverElement(THoverElements{heCurrent});
    Brush()->SetColor(clAutomatic);
    Brush()->SetBackColor(clAutomatic);
    // Hooked up after the colours above are set, so those two calls do not run brushChanged.
    Brush()->SetOnChange(TNotifyEvent(this, &TCustomSeries::brushChanged));
}

TCustomSeries::~TCustomSeries() = default;

void TCustomSeries::BeforeDestruction()
{
    TCustomLineSeries::BeforeDestruction();
}

// Drops the raw pointers to components that are going away. If the smoothing copy is destroyed
// from outside, smoothing_ must fall with it, or stopSmoothing and WriteDataBinary would act on a
// state whose points are gone.
void TCustomSeries::Notification(TComponent* component, TOperation operation)
{
    TCustomLineSeries::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == savedSource_) savedSource_ = nullptr;
    if (component == smoothCopy_) smoothCopy_ = nullptr, smoothing_ = false;
}

void TCustomSeries::styleChanged(TObject* sender) { StyleChanged(sender); }

// A colour set on the series brush itself becomes the series colour.
void TCustomSeries::brushChanged(TObject* sender)
{
    // An automatic colour has nothing to pass on, and an equal one would be a redundant set.
    // During loading the series colour is left alone, but the style change is still reported.
    const TColor color = Brush()->Color();
    if (color != clAutomatic && color != SeriesColor() && !IsLoading()) SetSeriesColor(color);
    StyleChanged(sender);
}

void TCustomSeries::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TCustomSeries*>(source)) {
        clickableLine_ = other->clickableLine_;
        clickTolerance_ = other->clickTolerance_;
        drawStyle_ = other->drawStyle_;
        stacked_ = other->stacked_;
    }
    TCustomLineSeries::Assign(source);
}

void TCustomSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomSeries*>(other)) {
        areaBrush_->Assign(s->areaBrush_.get());
        areaColor_ = s->areaColor_;
        areaLinesPen_->Assign(s->areaLinesPen_.get());
        colorEachLine_ = s->colorEachLine_;
        dark3D_ = s->dark3D_;
        drawArea_ = s->drawArea_;
        drawLines_ = s->drawLines_;
        inflateMargins_ = s->inflateMargins_;
        invertedStairs_ = s->invertedStairs_;
        lineHeight_ = s->lineHeight_;
        pointer_->Assign(s->pointer_.get());
        pointerBehind_ = s->pointerBehind_;
        stairs_ = s->stairs_;
        // Reads the field and not OutLine(), so copying does not create an outline in the source;
        // a null here removes this series' outline too.
        SetOutLine(s->outLine_.get());
        emboss_->Assign(s->emboss_.get());
        shadow_->Assign(s->shadow_.get());
    }
    TCustomLineSeries::CopyAppearance(other);
}

// ---- settings ----

void TCustomSeries::SetAreaChartBrush(TZebBrush* value) { areaBrush_->Assign(value); }

TBrushStyle TCustomSeries::AreaBrush() const { return areaBrush_->Style(); }

void TCustomSeries::SetAreaBrush(TBrushStyle value) { areaBrush_->SetStyle(value); }

void TCustomSeries::SetLineHeight(int value)
{
    Change(lineHeight_, BoundedPixels(value));
}

void TCustomSeries::SetAreaLinesPen(TZebPen* value) { areaLinesPen_->Assign(value); }

void TCustomSeries::SetDrawStyle(TCustomSeriesDrawStyle value) { Change(drawStyle_, value); }

void TCustomSeries::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }

void TCustomSeries::SetShadow(TZebShadow* value) { shadow_->Assign(value); }

void TCustomSeries::SetPointer(TSeriesPointerItems* value) { pointer_->Assign(value); }

TZebGradient* TCustomSeries::GetGradient() { return Brush()->Gradient(); }

void TCustomSeries::SetGradient(TZebGradient* value) { GetGradient()->Assign(value); }

TBrushStyle TCustomSeries::LineBrush() const { return Brush()->Style(); }

void TCustomSeries::SetLineBrush(TBrushStyle value) { Brush()->SetStyle(value); }

// Created on first use. Code that only asks whether there is an outline, such as the margin
// methods, tests the field for null and so does not bring one into being.
TZebHiddenPen* TCustomSeries::OutLine()
{
    if (!outLine_) outLine_ = std::make_unique<TZebHiddenPen>(TNotifyEvent(this, &TCustomSeries::styleChanged));
    return outLine_.get();
}

void TCustomSeries::SetOutLine(TZebHiddenPen* value)
{
    if (!value) {
        outLine_.reset();
        InvalidateChart();
        return;
    }
    OutLine()->Assign(value);
}

void TCustomSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCustomLineSeries::SetParentChart(value);
    pointer_->SetParentPanel(value);
}

void TCustomSeries::UseDefaultColor()
{
    Brush()->SetStyle(bsSolid);
    Brush()->SetColor(clAutomatic);
    Brush()->SetBackColor(clAutomatic);
    ResetSeriesColor();
    InvalidateChart();
}

// The event handler, when set, wins over both the point's own style and the shared one. The hit
// test asks here too, so a handler returning psNothing also makes that point's symbol unclickable.
TSeriesPointerStyle TCustomSeries::GetPointerStyle(int index) const
{
    if (onGetPointerStyle_) return onGetPointerStyle_(const_cast<TCustomSeries*>(this), index);
    return pointer_->ItemOrSelf(index)->Style();
}

int TCustomSeries::MarkGap() const
{
    const TSeriesMarks* marks = MarksOrNull();
    if (!marks) return 0;
    auto* m = const_cast<TSeriesMarks*>(marks);
    return m->Callout()->Length() + m->Callout()->Distance();
}

// ---- smoothing ----

namespace {
// Replaces the target's points with the X and Y values of the source; nothing else about a point
// is carried over. The update block spans the clearing and all the inserts.
void copyPoints(TChartSeries& from, TChartSeries& to)
{
    const TPointUpdateBlock block(to);
    to.RemoveAllPoints();
    for (int i = 0; i < from.Count(); ++i) to.InsertXY(from.XValues()->ValueAt(i), from.YValues()->ValueAt(i));
}
}  // namespace

void TCustomSeries::PrepareDraw()
{
    TCustomLineSeries::PrepareDraw();
    updateSmoothing();
}

// The existence of smoothCopy_ marks whether smoothing has been set up, so repeated draws do
// nothing until smoothed_ changes. With both lines and area turned off the state is left as it is,
// neither started nor stopped.
void TCustomSeries::updateSmoothing()
{
    if (!drawLines_ && !drawArea_) return;
    if (smoothed_ && !smoothCopy_)
        startSmoothing();
    else if (!smoothed_ && smoothCopy_)
        stopSmoothing();
}

// Moves the series' real points into an internal copy, then makes that copy the data source of a
// smoothing function attached to this series. From then on the series shows computed points and
// the copy holds the originals.
void TCustomSeries::startSmoothing()
{
    smoothCopy_ = new TCustomSeries(this);
    smoothCopy_->SetInternal(true);
    smoothCopy_->SetShowInEditor(false);
    smoothCopy_->SetShowInLegend(false);
    if (!YMandatory()) smoothCopy_->MakeHorizontal();
    smoothCopy_->XValues()->Assign(XValues());
    smoothCopy_->YValues()->Assign(YValues());
    // The copy must hold the points before it becomes the data source below. They are inserted one
    // by one when assigning the lists left it empty, or when this series' points were cleared
    // since the last start.
    if (smoothCopy_->Count() == 0 || valuesCleared_) copyPoints(*this, *smoothCopy_);
    // A series that already has a function keeps it, unless its points were cleared. The copy
    // stays in place so the next draw does not try again, and smoothing_ stays false so that
    // stopping only has to free the copy.
    if (FunctionObject() && !valuesCleared_) return;
    // Linking a function and a source clears the manual-data flag; the points are still the
    // series' own (the copy stores them), so the flag stays.
    const bool manual = ManualData();
    TComponent* owner = ParentChart() ? static_cast<TComponent*>(ParentChart()) : this;
    auto* function = new TSmoothingFunction(owner);
    function->SetInterpolate(true);
    function->SetFactor(8);
    AttachFunction(function);
    savedSource_ = DataSource();
    // Asks to be told if the earlier source is destroyed while smoothing runs; Notification then
    // clears savedSource_, and stopSmoothing falls back to the points in the copy.
    if (savedSource_) savedSource_->FreeNotification(this);
    SetDataSource(smoothCopy_);
    smoothing_ = true;
    valuesCleared_ = false;
    SetManualData(manual);
}

// Undoes startSmoothing. An earlier data source is linked again if there was one; otherwise the
// original points are copied back, which has to happen before the copy is emptied and freed. When
// smoothing_ is false the series' own data was never replaced, so only the copy goes.
void TCustomSeries::stopSmoothing()
{
    if (smoothing_) {
        const bool manual = ManualData();
        smoothing_ = false;
        AttachFunction(nullptr);
        TComponent* saved = savedSource_;
        savedSource_ = nullptr;
        if (saved) {
            saved->RemoveFreeNotification(this);
            SetDataSource(saved);
        } else {
            SetDataSource(nullptr);
            copyPoints(*smoothCopy_, *this);
        }
        SetManualData(manual);
    }
    TCustomSeries* copy = smoothCopy_;
    // Cleared before Free, so the removal notice finds no match and PrepareDraw cannot see a dying
    // copy.
    smoothCopy_ = nullptr;
    copy->RemoveAllPoints();
    copy->Free();
    NotifyBulkChange();
}

// During smoothing this series holds computed points, so the copy writes the data in its place and
// the originals are what gets saved.
void TCustomSeries::WriteDataBinary(TStream& stream)
{
    if (smoothing_ && smoothCopy_)
        smoothCopy_->WriteDataBinary(stream);
    else
        TCustomLineSeries::WriteDataBinary(stream);
}

// Hides the internal smoothing function from whoever enumerates the children, such as the
// streaming code. A function that was attached by other means is still reported, because
// smoothing_ is false then.
void TCustomSeries::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TZebFunction* smoothing = smoothing_ ? FunctionObject() : nullptr;
    TCustomLineSeries::GetChildren(
        [&](TComponent* child) {
            if (child != smoothing) proc(child);
        },
        root);
}

// ---- points ----

void TCustomSeries::RemoveAllPoints()
{
    TCustomLineSeries::RemoveAllPoints();
    // Tells startSmoothing that the lists were emptied, so it refills its copy point by point and
    // attaches its function even if one is already present.
    valuesCleared_ = true;
}

void TCustomSeries::RemovePoint(int index)
{
    TCustomLineSeries::RemovePoint(index);
    pointer_->RemoveItem(index);
}

void TCustomSeries::SwapPoints(int a, int b)
{
    TCustomLineSeries::SwapPoints(a, b);
    pointer_->SwapItems(a, b);
}

// ---- margins ----

namespace {

// Room a pen of this width needs at the axis ends.
int penRoom(const TZebPen& pen, bool stairs)
{
    const int width = pen.Width();
    if (stairs) return width;
    return width >= 2 ? RoundHalfEven(width * 0.5) + 1 : 0;
}

void atLeast(int& a, int& b, int value)
{
    a = std::max(a, value);
    b = std::max(b, value);
}

}  // namespace

void TCustomSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCustomLineSeries::MeasureHorizMargins(left, right);
    const int count = Count();
    // With per-point pointers, the first point sets the left margin and the last one the right;
    // the opposite side of each goes into a throwaway variable. Symbols in between are not asked.
    if (count > 0 && pointer_->ItemCount() > 0) {
        int ignored = 0;
        pointer_->ItemOrSelf(0)->WidenHorizMargins(left, ignored);
        pointer_->ItemOrSelf(count - 1)->WidenHorizMargins(ignored, right);
    } else {
        pointer_->WidenHorizMargins(left, right);
    }
    // Each margin only ever grows to the largest need; the needs of pen, outline and symbol are
    // not added up.
    if (inflateMargins_) {
        if (drawLines_) atLeast(left, right, penRoom(*LinePen(), stairs_));
        if (outLine_ && outLine_->Visible()) atLeast(left, right, outLine_->Width());
        if (drawArea_ && Pen()->Visible()) atLeast(left, right, penRoom(*Pen(), stairs_));
    }
    if (!YMandatory() && HasVisibleMarks()) right = std::max(right, MarkGap());
}

void TCustomSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCustomLineSeries::MeasureVertMargins(top, bottom);
    pointer_->WidenVertMargins(top, bottom);
    if (inflateMargins_) {
        if (drawLines_) atLeast(top, bottom, penRoom(*LinePen(), stairs_));
        if (outLine_ && outLine_->Visible()) atLeast(top, bottom, outLine_->Width());
        if (drawArea_ && Pen()->Visible()) atLeast(top, bottom, penRoom(*Pen(), stairs_));
    }
    // Marks need their callout gap on the side the values grow towards: the top here, the right
    // edge for a horizontal series in MeasureHorizMargins.
    if (YMandatory() && HasVisibleMarks()) top = std::max(top, MarkGap());
    if (lineHeight_ > 0 && !drawArea_ && inflateMargins_ && ParentChart() && ParentChart()->View3D())
        bottom = std::max(bottom, lineHeight_);
}

// ---- visible range ----

void TCustomSeries::FindVisibleRange()
{
    TCustomLineSeries::FindVisibleRange();
    int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return;
    // Widens the range found by the base class at both ends: first over neighbours whose symbol
    // still reaches into the plot, then over points sharing the edge point's position value. With
    // positions 1, 2, 2, 2, 5 and last at index 1, the second step moves last to 3. Each walk
    // stops at the first neighbour that fails, and an empty range was already left untouched.
    const TChartValueList& order = *IndependentValueList();
    const int count = Count();
    while (last + 1 < count && IsPointInPlot(last + 1)) ++last;
    while (last + 1 < count && order.ValueAt(last + 1) == order.ValueAt(last)) ++last;
    while (first > 0 && IsPointInPlot(first - 1)) --first;
    while (first > 0 && order.ValueAt(first - 1) == order.ValueAt(first)) --first;
    SetVisibleRange(first, last);
}

// Tests the symbol's box and not just its centre, so a point slightly outside the plot counts
// while part of its symbol shows. The size comes from the shared pointer, whatever the point's own
// pointer is.
bool TCustomSeries::IsPointInPlot(int index) const
{
    if (!ParentChart()) return false;
    const int x = PointScreenX(index), y = PointScreenY(index);
    const int h = pointer_->HorizSize(), v = pointer_->VertSize();
    const TRect& r = ParentChart()->ChartRect();
    return x + h >= r.Left && x - h <= r.Right && y + v >= r.Top && y - v <= r.Bottom;
}

// ---- extremes and stacking ----

double TCustomSeries::ExtremeValue(bool lowest)
{
    TChartValueList& list = *MandatoryValueList();
    const int count = Count();
    if (count == 0) return 0;
    if (NullPointCount() == 0 || TreatNulls() == tnIgnore) return lowest ? list.Lowest() : list.Highest();
    bool any = false;
    double result = 0;
    for (int i = 0; i < count; ++i) {
        if (IsNullPoint(i)) continue;
        const double v = list.ValueAt(i);
        if (!any || (lowest ? v < result : v > result)) result = v;
        any = true;
    }
    return result;
}

void TCustomSeries::SetStacked(TCustomSeriesStack value)
{
    // Stacking is a joint mode, so the new value spreads to the other series. One follows if this
    // series' class is the same as its class or derived from it. The field is written directly,
    // since going through the setter would start the same spreading again from each of them.
    if (!AssignIfChanged(stacked_, value)) return;
    if (TCustomAxisPanel* chart = ParentChart())
        for (int i = 0; i < chart->NumSeries(); ++i)
            if (auto* s = dynamic_cast<TCustomSeries*>(chart->GetSeriesAt(i)); s && InheritsFrom(s->ClassType()))
                s->stacked_ = value;
    InvalidateChart();
}

// Without total, adds the signed values of the stacking series that come before this one and stops
// at it, giving the base this series stands on. With total, it adds absolute values over all of
// them, this one included, as the divisor for percentages. Inactive series, and series too short
// to have this index, add nothing.
double TCustomSeries::StackedSum(int index, bool total) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return 0;
    double sum = 0;
    for (int i = 0; i < chart->NumSeries(); ++i) {
        TChartSeries* series = chart->GetSeriesAt(i);
        if (!total && series == this) break;
        auto* s = dynamic_cast<TCustomSeries*>(series);
        if (!s || !s->Active() || !StacksWith(s) || s->Count() <= index) continue;
        const double v = s->GetStackValue(index);
        sum += total ? std::fabs(v) : v;
    }
    return sum;
}

int TCustomSeries::StackedPixel(int index, double value) const
{
    const TChartAxis* axis = GetValueAxis();
    const int end = axis ? axis->EndPixel() : 0;
    const double below = StackedSum(index, false);
    if (stacked_ == cssStack100) {
        const double total = StackedSum(index, true);
        // The running sum becomes a percentage: 10 below, a value of 30 and a total of 80 land at
        // (10 + 30) * 100 / 80 = 50. A zero total has no percentage, so the point goes to the axis
        // end.
        return total != 0 ? MainValueToScreen((below + value) * 100 / total) : end;
    }
    return std::min(MainValueToScreen(below + value), end);
}

int TCustomSeries::PointScreenX(int index) const
{
    if (!YMandatory() && (stacked_ == cssStack || stacked_ == cssStack100))
        return StackedPixel(index, MandatoryValueList()->ValueAt(index));
    return TCustomLineSeries::PointScreenX(index);
}

int TCustomSeries::PointScreenY(int index) const
{
    if (YMandatory() && (stacked_ == cssStack || stacked_ == cssStack100))
        return StackedPixel(index, MandatoryValueList()->ValueAt(index));
    return TCustomLineSeries::PointScreenY(index);
}

int TCustomSeries::OriginPixel(int index) const
{
    // A value of 0 on top of the sum below is the upper edge of the series underneath, which is
    // where this one's area begins.
    if (stacked_ == cssStack || stacked_ == cssStack100) return StackedPixel(index, 0);
    if (YMandatory()) {
        const TChartAxis* axis = GetVertAxis();
        if (!axis) return 0;
        // An inverted axis swaps its ends, so the area then hangs from the opposite edge.
        return axis->Inverted() ? axis->StartPixel() : axis->EndPixel();
    }
    const TChartAxis* axis = GetHorizAxis();
    if (!axis) return 0;
    return axis->Inverted() ? axis->EndPixel() : axis->StartPixel();
}

double TCustomSeries::HighestY()
{
    if (!YMandatory()) return TCustomLineSeries::HighestY();
    if (stacked_ == cssStack100) return 100;
    double r = ExtremeValue(false);
    if (stacked_ == cssStack)
        for (int i = 0; i < Count(); ++i) r = std::max(r, StackedSum(i, false) + YValues()->ValueAt(i));
    return r;
}

double TCustomSeries::HighestX()
{
    if (YMandatory()) return TCustomLineSeries::HighestX();
    if (stacked_ == cssStack100) return 100;
    double r = ExtremeValue(false);
    if (stacked_ == cssStack)
        for (int i = 0; i < Count(); ++i) r = std::max(r, StackedSum(i, false) + XValues()->ValueAt(i));
    return r;
}

double TCustomSeries::LowestY()
{
    if (!YMandatory()) return TCustomLineSeries::LowestY();
    double r = ExtremeValue(true);
    if (stacked_ == cssStack) {
        for (int i = 0; i < Count(); ++i) r = std::min(r, StackedSum(i, false) + YValues()->ValueAt(i));
    } else if (stacked_ == cssStack100) {
        // Percentages start from a low of 0, and only negative sums pull it down: -10 below, a
        // value of -20 and a total of 60 give -50. Points whose total is 0 are left out of the
        // division.
        r = 0;
        for (int i = 0; i < Count(); ++i)
            if (const double total = StackedSum(i, true); total != 0)
                r = std::min(r, (StackedSum(i, false) + YValues()->ValueAt(i)) * 100 / total);
    }
    return r;
}

double TCustomSeries::LowestX()
{
    if (YMandatory()) return TCustomLineSeries::LowestX();
    return stacked_ == cssStack100 ? 0 : ExtremeValue(true);
}

void TCustomSeries::ReserveZSlot()
{
    TCustomAxisPanel* chart = ParentChart();
    // In 3D a stacked series takes the chart's current highest depth slot, never below 0, instead
    // of going through the base class's own choice.
    if (stacked_ != cssNone && chart && chart->View3D())
        SetZSlot(std::max(chart->MaxZSlot(), 0));
    else
        TCustomLineSeries::ReserveZSlot();
}

// ---- hover and clicks ----

bool TCustomSeries::IsPointHovered(int index) const
{
    if (TCustomLineSeries::IsPointHovered(index)) return true;
    // When both the current and the join elements are chosen for hover, the point under the
    // pointer symbol counts as hovered even if the base class says no.
    return index == pointer_->HoverIndex && HoverElement().Contains(heCurrent) && HoverElement().Contains(heJoin);
}

bool TCustomSeries::HasClickHandlers() const
{
    return TCustomLineSeries::HasClickHandlers() || (pointer_->Visible() && bool(onClickPointer_));
}

void TCustomSeries::FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomLineSeries::FirePointClick(index, button, shift, x, y);
    // Part 2 means the symbol itself and part 1 the line or area. The hit test sets it, so it must
    // have run for this click before the event is raised.
    if (HoverPart() == 2 && onClickPointer_)
        onClickPointer_(this, index, x, y);
}

// Prepares the shared pointer for this point first, because the size read next depends on it. The
// test is a box around the centre, strict at its edges: a half-width of 4 with tolerance 2 accepts
// a distance of 5 but not 6.
bool TCustomSeries::IsOverPointer(int index, int x, int y, int clickX, int clickY)
{
    if (GetPointerStyle(index) == psNothing) return false;
    PreparePointer(index);
    int h = 0, v = 0;
    pointer_->GetEffectiveSize(h, v);
    if (std::abs(clickX - x) < h + clickTolerance_ && std::abs(clickY - y) < v + clickTolerance_) {
        SetHoverPart(2);
        return true;
    }
    return false;
}

// ---- marks ----

void TCustomSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    TSeriesMarks& marks = Marks();
    marks.SetZPosition(ComputeDepthRange().start);
    if (YMandatory()) marks.ApplyCalloutOffset(position);
    TCustomLineSeries::DrawPointMark(index, text, position);
}

// ---- hit test ----

bool TCustomSeries::segmentHit(TPoint click, int qx, int qy, int px, int py) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D()) {
        // The slot's own offsets: an orthogonal view at other than 45 degrees shifts unequally.
        const int dx = chart->SeriesWidth3D, dy = chart->SeriesHeight3D;
        // In 3D the line is a ribbon, so the target is the parallelogram between the front edge
        // from q to p and the same edge shifted back by the depth offsets. The click tolerance and
        // the stairs shape play no part here.
        const TPoint quad[4] = {{px, py}, {px + dx, py - dy}, {qx + dx, qy - dy}, {qx, qy}};
        return IsInsidePolygon(click, quad);
    }
    if (!stairs_) return IsNearSegmentXY(click, qx, qy, px, py, clickTolerance_);
    // Stairs are tested as two straight legs. From q (10, 50) to p (30, 20) the corner is (30, 50)
    // normally, and (10, 20) when inverted, where the step comes first.
    if (invertedStairs_)
        return IsNearSegmentXY(click, qx, qy, qx, py, clickTolerance_) ||
               IsNearSegmentXY(click, qx, py, px, py, clickTolerance_);
    return IsNearSegmentXY(click, qx, qy, px, qy, clickTolerance_) ||
           IsNearSegmentXY(click, px, qy, px, py, clickTolerance_);
}

// Tests the patch between the segment q to p and the origin line. Stairs make it a rectangle as
// high as one of the two points, and otherwise it is a four-sided shape whose far corners are the
// two origins, which may differ in a stack.
bool TCustomSeries::areaHit(TPoint click, int qx, int qy, int px, int py, int qOrigin, int pOrigin) const
{
    if (!YMandatory()) {
        // Horizontal series: the origins lie on the X side.
        if (stairs_ && invertedStairs_) {
            const TPoint r[4] = {{px, qy}, {px, py}, {pOrigin, py}, {pOrigin, qy}};
            return IsInsidePolygon(click, r);
        }
        if (stairs_) {
            const TPoint r[4] = {{qx, qy}, {qx, py}, {qOrigin, py}, {qOrigin, qy}};
            return IsInsidePolygon(click, r);
        }
        const TPoint poly[4] = {{qx, qy}, {px, py}, {pOrigin, py}, {qOrigin, qy}};
        return IsInsidePolygon(click, poly);
    }
    // Inverted stairs hold the level of p across the step, so the rectangle uses py and p's
    // origin; the plain form below uses qy and q's origin.
    if (stairs_ && invertedStairs_) {
        const TPoint r[4] = {{qx, py}, {px, py}, {px, pOrigin}, {qx, pOrigin}};
        return IsInsidePolygon(click, r);
    }
    if (stairs_) {
        const TPoint r[4] = {{qx, qy}, {px, qy}, {px, qOrigin}, {qx, qOrigin}};
        return IsInsidePolygon(click, r);
    }
    const TPoint poly[4] = {{qx, qy}, {px, py}, {px, pOrigin}, {qx, qOrigin}};
    return IsInsidePolygon(click, poly);
}

// Rewrites x and y in place, undoing the 3D projection at the depth of the series' front, so
// callers go on in the same flat coordinates as PointScreenX and PointScreenY. Returns whether the
// click lies in the area spanned by the two axes; with either axis missing there is no such limit.
bool TCustomSeries::unprojectClick(int& x, int& y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->View3D()) chart->Canvas3D()->UnprojectXY(x, y, ComputeDepthRange().start);
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!h || !v) return true;
    // An inverted axis may run from a larger to a smaller pixel, so the ends are sorted before
    // comparing.
    const int x0 = std::min(h->StartPixel(), h->EndPixel()), x1 = std::max(h->StartPixel(), h->EndPixel());
    const int y0 = std::min(v->StartPixel(), v->EndPixel()), y1 = std::max(v->StartPixel(), v->EndPixel());
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool TCustomSeries::IsOverPointer(int x, int y)
{
    if (!pointer_->Visible() || !unprojectClick(x, y)) return false;
    const int first = FirstVisibleIndex(), last = std::min(LastVisibleIndex(), Count() - 1);
    if (first < 0) return false;
    for (int a = first; a <= last; ++a)
        if (IsOverPointer(a, PointScreenX(a), PointScreenY(a), x, y)) return true;
    return false;
}

// Returns the index of the point hit, or -1. Any hit found by the base class wins; after that each
// point is tried for its symbol, for an exact position match, and then for the segment or area
// joining it to the point before it in the walk.
int TCustomSeries::HitTest(int x, int y)
{
    if (!unprojectClick(x, y)) return -1;
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (const int inherited = TCustomLineSeries::HitTest(x, y); inherited != -1) return inherited;
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return -1;

    const TChartAxis* independent = YMandatory() ? h : v;
    const bool downward = independent && independent->Inverted();
    // A clickable line also takes in the point before the first visible one, so the piece of line
    // entering the plot from outside can be hit.
    const int start = clickableLine_ ? std::max(0, first - 1) : first;
    const TPoint click{x, y};
    int qx = 0, qy = 0, qOrigin = 0;
    // False until one point has been passed, since a segment needs both its ends.
    bool second = false;
    const int step = downward ? -1 : 1;
    for (int a = downward ? last : start; downward ? a >= start : a <= last; a += step) {
        pointer_->HoverIndex = -1;
        if (a >= Count()) continue;
        const int px = PointScreenX(a), py = PointScreenY(a);
        if (pointer_->Visible() && IsOverPointer(a, px, py, x, y)) {
            pointer_->HoverIndex = a;
            return a;
        }
        if (px == x && py == y) {
            SetHoverPart(1);
            return a;
        }
        const int pOrigin = OriginPixel(a);
        if (second && ((clickableLine_ && segmentHit(click, qx, qy, px, py)) ||
                       (drawArea_ && areaHit(click, qx, qy, px, py, qOrigin, pOrigin)))) {
            SetHoverPart(1);
            // A segment is reported by its lower index in either direction: for the piece between
            // points 4 and 5, the upward walk is at 5 and returns 4, while the downward walk is
            // already at 4.
            return downward ? a : a - 1;
        }
        qx = px, qy = py, qOrigin = pOrigin;
        second = true;
    }
    return -1;
}
