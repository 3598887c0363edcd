// The bar series base: settings, the layout shared by the bar series of a chart, the value axis'
// range, Z slots and depth.
#include "chart/series/CustomBarSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartPage.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/TextShapes.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/SeriesShared.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

// Lays out bars that share a chart and works out the value range they need. PrepareDraw counts
// slots and points over the grouped series, ComputeBarSize turns those counts into a width, and
// the slot, value and origin methods give the pixels of one bar. BarBaseValue supplies the sum a
// stacked bar stands on, for the pixels as well as for the highest and lowest values, so drawing
// and axis range agree. The MultiBar mode selects the branch in nearly all of these steps and is
// kept equal among related series by shareMultiBar.
TV_PUBLISHED_AS(TCustomBarSeries, TBarSeriesClass)
{
    Prop("AutoBarSize", &TCustomBarSeries::AutoBarSize, &TCustomBarSeries::SetAutoBarSize, false);
    // Not stored here because the value belongs to the marks' AutomaticText, to which getter and
    // setter forward.
    Prop("AutoMarkPosition", &TCustomBarSeries::AutoMarkPosition, &TCustomBarSeries::SetAutoMarkPosition)
        .Stored(false);
    Prop("BarBrush", &TCustomBarSeries::BarBrush, &TCustomBarSeries::SetBarBrush);
    Prop("BarPen", &TCustomBarSeries::BarPen, &TCustomBarSeries::SetBarPen);
    PropEnum("BarRound", &TCustomBarSeries::BarRound, &TCustomBarSeries::SetBarRound, brAtValue, TBarRoundNames);
    PropEnum("BarStyle", &TCustomBarSeries::BarStyle, &TCustomBarSeries::SetBarStyle, bsRectangle, TBarStyleNames);
    Prop("BarWidthPercent", &TCustomBarSeries::BarWidthPercent, &TCustomBarSeries::SetBarWidthPercent, 70);
    Prop("BevelSize", &TCustomBarSeries::BevelSize, &TCustomBarSeries::SetBevelSize, 1);
    Prop("ConePercent", &TCustomBarSeries::ConePercent, &TCustomBarSeries::SetConePercent, 0);
    Prop("Dark3D", &TCustomBarSeries::Dark3D, &TCustomBarSeries::SetDark3D, true);
    Prop("DarkPen", &TCustomBarSeries::DarkPen, &TCustomBarSeries::SetDarkPen, 0);
    Prop("DepthPercent", &TCustomBarSeries::DepthPercent, &TCustomBarSeries::SetDepthPercent, 100);
    Prop("Emboss", &TCustomBarSeries::Emboss, &TCustomBarSeries::SetEmboss);
    Prop("Gradient", &TCustomBarSeries::Gradient, &TCustomBarSeries::SetGradient);
    Prop("GradientRelative", &TCustomBarSeries::GradientRelative, &TCustomBarSeries::SetGradientRelative, false);
    PropEnum("MarksLocation", &TCustomBarSeries::MarksLocation, &TCustomBarSeries::SetMarksLocation, mlEnd,
             TMarksLocationNames);
    Prop("MarksOnBar", &TCustomBarSeries::MarksOnBar, &TCustomBarSeries::SetMarksOnBar, false);
    PropEnum("MultiBar", &TCustomBarSeries::MultiBar, &TCustomBarSeries::SetMultiBar, mbSide, TMultiBarNames);
    Prop("OffsetPercent", &TCustomBarSeries::OffsetPercent, &TCustomBarSeries::SetOffsetPercent, 0);
    Prop("RoundSize", &TCustomBarSeries::RoundSize, &TCustomBarSeries::SetRoundSize, 16);
    Prop("SelfStack", &TCustomBarSeries::SelfStack, &TCustomBarSeries::SetSelfStack);
    Prop("Shadow", &TCustomBarSeries::Shadow, &TCustomBarSeries::SetShadow);
    Prop("SideMargins", &TCustomBarSeries::SideMargins, &TCustomBarSeries::SetSideMargins, true);
    Prop("Sides", &TCustomBarSeries::Sides, &TCustomBarSeries::SetSides, 32);
    Prop("StackGroup", &TCustomBarSeries::StackGroup, &TCustomBarSeries::SetStackGroup, 0);
    // Reading TickLines() creates the pen, so HasTickLines decides about storing without making
    // one.
    Prop("TickLines", &TCustomBarSeries::TickLines, &TCustomBarSeries::SetTickLines)
        .Stored(&TCustomBarSeries::HasTickLines);
    Prop("UseYOrigin", &TCustomBarSeries::UseYOrigin, &TCustomBarSeries::SetUseYOrigin, true);
    Prop("YOrigin", &TCustomBarSeries::YOrigin, &TCustomBarSeries::SetYOrigin);
    Prop("OnGetBarStyle", &TCustomBarSeries::OnGetBarStyle, &TCustomBarSeries::SetOnGetBarStyle);
}

namespace {

constexpr TColor BarEffectColor = clGray;

}  // namespace

TCustomBarSeries::TCustomBarSeries(TComponent* owner) : TChartSeries(owner)
{
    TSeriesMarks& marks = Marks();
    marks.InitVisible(true);
    marks.SetOnTop(true);
    marks.Callout()->InitLength(20);
    const TNotifyEvent changed(this, &TCustomBarSeries::effectsChanged);
    emboss_ = std::make_unique<TZebEmboss>(changed);
    // Hands back the emboss's present size, so the call changes no size.
    emboss_->InitDefaults(false, BarEffectColor, emboss_->HorizSize());
    shadow_ = std::make_unique<TZebShadow>(changed);
    shadow_->InitDefaults(true, BarEffectColor, 0);
    selfStack_ = std::make_unique<TSelfStack>(this);
}

TCustomBarSeries::~TCustomBarSeries() = default;

void TCustomBarSeries::effectsChanged(TObject*) { InvalidateChart(); }

void TCustomBarSeries::Assign(TPersistent* source)
{
    // Takes over what the bars mean, such as stacking and origin, while CopyAppearance takes the
    // look. A source of another kind still reaches the base.
    if (auto* other = dynamic_cast<TCustomBarSeries*>(source)) {
        barStyle_ = other->barStyle_;
        multiBar_ = other->multiBar_;
        yOrigin_ = other->yOrigin_;
        selfStack_->Assign(other->selfStack_.get());
        stackGroup_ = other->stackGroup_;
        useYOrigin_ = other->useYOrigin_;
    }
    TChartSeries::Assign(source);
}

void TCustomBarSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* bar = dynamic_cast<TCustomBarSeries*>(other)) {
        barWidthPercent_ = bar->barWidthPercent_;
        barRound_ = bar->barRound_;
        bevelSize_ = bar->bevelSize_;
        conePercent_ = bar->conePercent_;
        customBarWidth_ = bar->customBarWidth_;
        dark3D_ = bar->dark3D_;
        darkPen_ = bar->darkPen_;
        depthPercent_ = bar->depthPercent_;
        emboss_->Assign(bar->emboss_.get());
        gradientRelative_ = bar->gradientRelative_;
        marksLocation_ = bar->marksLocation_;
        marksOnBar_ = bar->marksOnBar_;
        offsetPercent_ = bar->offsetPercent_;
        roundSize_ = bar->roundSize_;
        shadow_->Assign(bar->shadow_.get());
        sideMargins_ = bar->sideMargins_;
        // Passes the raw pointer: a source without the pen frees this one's, and reading it
        // through TickLines() would have created one there.
        SetTickLines(bar->tickLines_.get());
    }
    TChartSeries::CopyAppearance(other);
}

void TCustomBarSeries::SetParentChart(TCustomAxisPanel* value)
{
    TChartSeries::SetParentChart(value);
    // Runs after the base call, when ParentChart() is the new chart, and takes over the mode
    // already used there.
    if (ParentChart()) shareMultiBar(false);
}

// ---- settings ----

bool TCustomBarSeries::AutoMarkPosition() { return Marks().AutomaticText()->Move(); }

void TCustomBarSeries::SetAutoMarkPosition(bool value) { Marks().AutomaticText()->SetMove(value); }

void TCustomBarSeries::SetBarRound(TBarRound value) { Change(barRound_, value); }

void TCustomBarSeries::SetCustomBarWidth(int value)
{
    // Bounded before it is stored, since ComputeBarSize uses a custom width unchecked.
    Change(customBarWidth_, BoundedPixels(value));
}

void TCustomBarSeries::SetOffsetPercent(int value)
{
    Change(offsetPercent_, BoundedPixels(value));
}

void TCustomBarSeries::SetBarStyle(TBarStyle value)
{
    if (!AssignIfChanged(barStyle_, value)) return;
    // Switching to rectangles hides the gradient. It happens on a real change alone, so a gradient
    // shown later survives setting the same style again.
    if (value == bsRectangle) Gradient()->SetVisible(false);
    InvalidateChart();
}

void TCustomBarSeries::SetMarksLocation(TMarksLocation value) { Change(marksLocation_, value); }

void TCustomBarSeries::SetEmboss(TZebEmboss* value) { emboss_->Assign(value); }

void TCustomBarSeries::SetShadow(TZebShadow* value) { shadow_->Assign(value); }

void TCustomBarSeries::SetSelfStack(TSelfStack* value) { selfStack_->Assign(value); }

TZebGradient* TCustomBarSeries::Gradient() const { return Brush()->Gradient(); }

void TCustomBarSeries::SetGradient(TZebGradient* value) { Gradient()->Assign(value); }

TZebHiddenPen* TCustomBarSeries::TickLines()
{
    // Created on first read, so a series that does not use tick lines carries no pen.
    if (!tickLines_) {
        tickLines_ = std::make_unique<TZebHiddenPen>(TNotifyEvent(this, &TCustomBarSeries::effectsChanged));
        tickLines_->InitEndStyle(esFlat);
    }
    return tickLines_.get();
}

void TCustomBarSeries::SetTickLines(TZebHiddenPen* value)
{
    if (!value) {
        tickLines_.reset();
        // A freed pen cannot report a change, so the repaint is asked for here.
        InvalidateChart();
        return;
    }
    TickLines()->Assign(value);
}

void TCustomBarSeries::SetMultiBar(TMultiBar value)
{
    if (!AssignIfChanged(multiBar_, value)) return;
    shareMultiBar(true);
    InvalidateChart();
}

void TCustomBarSeries::SetSideMargins(bool value)
{
    Change(sideMargins_, value);
    shareMultiBar(true);
}

// Keeps mode and side margins equal among bar series of a chart. With give set, this series writes
// its values to them; otherwise it takes those of the first one found and stops.
void TCustomBarSeries::shareMultiBar(bool give)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) {
        // Without a chart there is just this series' own scan flag to bring in line with the mode.
        if (give) scanVisibleRange_ = multiBar_ != mbSelfStack;
        return;
    }
    for (TChartSeries* series : chart->SeriesList()) {
        // Matches this class and classes derived from it, which makes the cast below valid. The
        // list can contain this series too, and its scan flag is then updated by the same loop.
        if (!series->InheritsFrom(ClassType())) continue;
        auto& bar = static_cast<TCustomBarSeries&>(*series);
        if (!give) {
            multiBar_ = bar.multiBar_;
            sideMargins_ = bar.sideMargins_;
            scanVisibleRange_ = multiBar_ != mbSelfStack;
            return;
        }
        bar.multiBar_ = multiBar_;
        bar.sideMargins_ = sideMargins_;
        bar.scanVisibleRange_ = multiBar_ != mbSelfStack;
    }
}

TBarStyle TCustomBarSeries::BarStyleOf(int index)
{
    TBarStyle style = barStyle_;
    // The handler changes a local copy, so a style chosen for one point does not alter the series'
    // setting.
    if (onGetBarStyle_) onGetBarStyle_(this, index, style);
    return style;
}

// ---- layout ----

bool TCustomBarSeries::IsGroupedWith(const TChartSeries* other) const
{
    if (!other->Active() || !IsSameKind(other)) return false;
    const TChartAxis* mine = GetValueAxis();
    const TChartAxis* theirs = other->GetValueAxis();
    // Also true when neither series has a value axis, as both pointers are then null.
    if (mine == theirs) return true;
    // Series on the standard value axes group together; a custom axis only with itself.
    const auto standard = [](const TChartAxis* axis) { return axis && axis->IsStandard(); };
    return standard(mine) && standard(theirs);
}

// Resets the layout counts and gathers them again from the series list. For three side-by-side
// series with 5, 7 and 5 points and side margins, the second one gets BarSlotCount 3, BarSlotOrder
// 2, PointsBeforeSeries 5 and MaxBarPoints 8.
void TCustomBarSeries::PrepareDraw()
{
    TChartSeries::PrepareDraw();
    // Zero means not yet computed: BeforeDrawPoints works out the width when it finds this value.
    BarSize = 0;
    BarSlotOrder = 1;
    PointsBeforeSeries = 0;
    BarSlotCount = 0;
    MaxBarPoints = -1;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) {
        BarSlotCount = 1;
        return;
    }
    std::vector<int> groups;
    bool seenSelf = false;
    int most = -1;
    for (TChartSeries* series : chart->SeriesList()) {
        // This series counts itself even if IsGroupedWith would turn it down, for instance while
        // it is inactive.
        if (series != this && !IsGroupedWith(series)) continue;
        if (series == this) seenSelf = true;
        const int count = series->Count();
        if (count > most) {
            most = count;
            // The longest series sets the number of points; side margins add the room of one more,
            // unless there are no points.
            MaxBarPoints = count + (sideMargins_ && count > 0 ? 1 : 0);
        }
        switch (multiBar_) {
        case mbNone: BarSlotCount = 1; break;
        case mbSide:
        case mbSideAll:
        case mbSelfStack:
            ++BarSlotCount;
            // The order starts at 1 and grows for each slot met before this series, which is why
            // seenSelf is set above the switch.
            if (!seenSelf) ++BarSlotOrder;
            break;
        case mbStacked:
        case mbStacked100: {
            // Stacked series share one slot per stack group, so a slot is added when a group
            // number first appears.
            const auto* bar = dynamic_cast<const TCustomBarSeries*>(series);
            const int group = bar ? bar->stackGroup_ : 0;
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
                groups.push_back(group);
                ++BarSlotCount;
                if (!seenSelf) ++BarSlotOrder;
            }
            break;
        }
        }
        if (!seenSelf) PointsBeforeSeries += count;
    }
    // The order follows the group and not the series. For groups 0, 1, 0 with this series third,
    // the loop has counted up to 3, but group 0 was found first, so the order becomes 1.
    if (const auto at = std::find(groups.begin(), groups.end(), stackGroup_); at != groups.end())
        BarSlotOrder = static_cast<int>(at - groups.begin()) + 1;
    // ComputeBarSize divides by the slot count, so it must not stay 0.
    if (BarSlotCount == 0) BarSlotCount = 1;
    const int perPage = chart->GetMaxPointsPerPage();
    // A self-stacked series needs a single place on the axis, so slots are counted and not points.
    // A page size, when set, replaces either count.
    if (multiBar_ == mbSelfStack)
        MaxBarPoints = perPage != 0 ? perPage : BarSlotCount;
    else if (perPage > 0)
        MaxBarPoints = perPage;
    // A slot for the margins, unless a page already holds more points than an int counts.
    if (perPage > 0 && sideMargins_ && MaxBarPoints > 0 && MaxBarPoints < std::numeric_limits<int>::max()) ++MaxBarPoints;
}

// Divides the category axis among points and slots. An axis of 600 pixels, 6 points, 70 percent
// and 2 slots give 600 * 0.7 / 6 = 70 per point and 35 per bar, evened up to 36.
void TCustomBarSeries::ComputeBarSize()
{
    // A custom width is taken as it is; a computed one is made even.
    if (customBarWidth_ != 0) {
        BarSize = customBarWidth_;
        return;
    }
    // With no points the width stays 0, which also avoids dividing by zero below.
    if (MaxBarPoints < 1) {
        BarSize = 0;
    } else {
        const TChartAxis* axis = CategoryAxis();
        const double length = axis ? axis->AxisSize() : 0;
        double span = length;
        // Sizes bars by the visible axis range. MaxBarPoints cancels out against the division
        // below: 600 pixels at 70 percent and a range of 0 to 18 give 600 * 0.7 / 20 = 21, and
        // zooming to 0 to 8 gives 42.
        if (autoBarSize_ && axis) span = length * MaxBarPoints / (axis->Maximum() + 2 - axis->Minimum());
        const double x = barWidthPercent_ * 0.01 * span / MaxBarPoints;
        // A width no chart can show (a percent of no value) stops at the pixel limit.
        constexpr double limit = MaxPixelCoordinate - 1;
        BarSize = RoundHalfEven(std::clamp(multiBar_ == mbSelfStack ? x * 0.8 : x / BarSlotCount, -limit, limit));
    }
    // An even width makes BarSize / 2 exact, so bars sit centred on their category. The limit
    // above is one below the maximum to leave room for this step.
    if (BarSize > 0 && BarSize % 2 == 1) ++BarSize;
}

int TCustomBarSeries::BarGroupMargin() const
{
    // With a width of 20 and 3 slots side by side the group is 60 wide, so the margin is 60, or 30
    // without side margins. In the two excluded modes a single bar stands at a position, so one
    // width is enough.
    int margin = BarSize;
    if (multiBar_ != mbSideAll && multiBar_ != mbSelfStack) margin *= BarSlotCount;
    return sideMargins_ ? margin : margin / 2;
}

double TCustomBarSeries::SelfStackPosition() const
{
    return selfStack_->UsePosition() ? selfStack_->Position() : IndexInChart();
}

// Gives the value a bar starts from or, with all set, the absolute total used for percentages. For
// stacked values 10, -4 and 6 with this series third, the base is 10 because signs stack apart,
// and the total is 20.
double TCustomBarSeries::BarBaseValue(int index, bool all) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if ((multiBar_ == mbStacked || multiBar_ == mbStacked100) && chart) {
        // Zero counts as positive, so an empty bar sits on top of the positive stack.
        const bool positive = ValueOf(index) >= 0;
        double sum = 0;
        for (const TChartSeries* series : chart->SeriesList()) {
            // The base stops at this series: its place in the chart's list decides what lies
            // beneath it. The total goes through the whole list.
            if (!all && series == this) break;
            const auto* bar = dynamic_cast<const TCustomBarSeries*>(series);
            // Series that are inactive, of another kind, in another stack group or too short for
            // this index add nothing.
            if (!bar || !series->Active() || !IsSameKind(series) || series->Count() <= index ||
                bar->stackGroup_ != stackGroup_)
                continue;
            const double v = series->GetStackValue(index);
            if (all)
                sum += std::abs(v);
            else if (positive ? v > 0 : v < 0)
                sum += v;
        }
        return sum;
    }
    if (multiBar_ == mbSelfStack) {
        // Self-stacking sums the earlier points on the same side of the origin. For 3, 5, -2, 4
        // and origin 0, the last point starts at 8. The all argument makes no difference here.
        const bool above = ValueOf(index) >= yOrigin_;
        double sum = 0;
        for (int i = 0; i < index; ++i)
            if (const double v = ValueOf(i); (v >= yOrigin_) == above) sum += v;
        return sum;
    }
    return yOrigin_;
}

int TCustomBarSeries::BarSlotPixel(int index) const
{
    int pixel;
    switch (multiBar_) {
    // Points of successive series follow one another on the axis, so with 5 points before this
    // series its point 2 stands at position 7.
    case mbSideAll: pixel = CategoryPixel(index + PointsBeforeSeries) - BarSize / 2; break;
    case mbSelfStack: pixel = CategoryPixel(SelfStackPosition()) - BarSize / 2; break;
    case mbNone: pixel = CategoryPixel(CategoryOf(index)) - BarSize / 2; break;
    default:
        // Centres the group on the category. With 3 slots of 20 pixels, orders 1, 2 and 3 start at
        // -30, -10 and 10, filling -30 to 30.
        pixel = CategoryPixel(CategoryOf(index)) + RoundHalfEven((BarSlotOrder - BarSlotCount * 0.5 - 1) * BarSize);
    }
    // The offset is a percent of the bar width: 50 percent of 20 moves the bar by 10. The sum
    // saturates, so extreme offsets cannot overflow an int.
    if (offsetPercent_ != 0) pixel = SaturatedSum(pixel, RoundHalfEven(static_cast<double>(offsetPercent_) * BarSize * 0.01));
    return pixel;
}

int TCustomBarSeries::BarValuePixel(int index) const
{
    switch (multiBar_) {
    case mbStacked:
    // The far end of a stacked bar is its base plus its own value, the point where the next bar of
    // the same sign starts.
    case mbSelfStack: return ValuePixel(BarBaseValue(index, false) + ValueOf(index));
    case mbStacked100: {
        const double total = BarBaseValue(index, true);
        // A category whose values are all zero has no shares, so the bar collapses at 0 and the
        // division is avoided.
        if (total == 0) return ValuePixel(0);
        // For values 10 and 30 the total is 40, so the first bar ends at 25 and the second at (10
        // + 30) * 100 / 40 = 100.
        return ValuePixel((BarBaseValue(index, false) + ValueOf(index)) * 100 / total);
    }
    default: return ValuePixel(ValueOf(index));
    }
}

int TCustomBarSeries::BarOriginPixel(int index) const
{
    switch (multiBar_) {
    case mbStacked:
    // Uses the same base as BarValuePixel, so stacked bars meet without a gap.
    case mbSelfStack: return ValuePixel(BarBaseValue(index, false));
    case mbStacked100: {
        const double total = BarBaseValue(index, true);
        // Must handle a zero total as BarValuePixel does, so both ends of such a bar fall on 0.
        return ValuePixel(total == 0 ? 0 : BarBaseValue(index, false) * 100 / total);
    }
    default:
        if (useYOrigin_) return ValuePixel(yOrigin_);
        // Without an origin value the bar starts at an edge of the value axis; YMandatory()
        // decides which end is taken.
        if (const TChartAxis* axis = ValueAxisOfBars()) return YMandatory() ? axis->EndPixel() : axis->StartPixel();
        return 0;
    }
}

double TCustomBarSeries::BarHighestValue()
{
    TChartValueList& values = *MandatoryValueList();
    double highest = values.Highest();
    if (multiBar_ == mbStacked100) {
        double sum = 0;
        for (int i = 0; i < Count(); ++i) sum += ValueOf(i);
        // The sum of this series' own values picks the top of the percent range: 100 when it is
        // zero or more, which includes a series without points, else 0.
        return sum >= 0 ? 100 : 0;
    }
    // Stacked bars reach beyond their own values, so the end of each bar is compared: a value of 6
    // on a base of 10 needs 16.
    if (multiBar_ == mbStacked || multiBar_ == mbSelfStack)
        for (int i = 0; i < Count(); ++i) highest = std::max(highest, BarBaseValue(i, false) + ValueOf(i));
    // The origin is part of the range so that the foot of the bars stays on the axis.
    return useYOrigin_ ? std::max(highest, yOrigin_) : highest;
}

double TCustomBarSeries::BarLowestValue()
{
    TChartValueList& values = *MandatoryValueList();
    if (multiBar_ == mbStacked100) {
        // A category whose total is 0 adds nothing: the lowest starts from 0.
        double lowest = 0;
        for (int i = 0; i < Count(); ++i)
            if (const double total = BarBaseValue(i, true); total != 0)
                lowest = std::min(lowest, (BarBaseValue(i, false) + ValueOf(i)) * 100 / total);
        return lowest;
    }
    double lowest = values.Lowest();
    if (multiBar_ == mbStacked || multiBar_ == mbSelfStack)
        for (int i = 0; i < Count(); ++i) lowest = std::min(lowest, BarBaseValue(i, false) + ValueOf(i));
    return useYOrigin_ ? std::min(lowest, yOrigin_) : lowest;
}

double TCustomBarSeries::CategoryHighest()
{
    // The last position used by BarSlotPixel in this mode: 4 points after 5 earlier ones end at 4
    // + 5 - 1 = 8.
    if (multiBar_ == mbSideAll) return Count() + PointsBeforeSeries - 1;
    return SelfStackPosition();
}

double TCustomBarSeries::CategoryLowest() { return SelfStackPosition(); }

// ---- Z slots and depth ----

void TCustomBarSeries::ReserveZSlot()
{
    TCustomAxisPanel* chart = ParentChart();
    // Bars drawn next to or on top of one another take the Z slot of the first active series of
    // the kind before them, which must have reserved its slot already. In mbNone mode, or when
    // there is no such series, the base gives out a slot.
    if (chart && multiBar_ != mbNone) {
        for (TChartSeries* series : chart->SeriesList()) {
            if (series == this) break;
            if (series->Active() && IsSameKind(series)) {
                SetZSlot(series->GetZSlot());
                return;
            }
        }
    }
    TChartSeries::ReserveZSlot();
}

bool TCustomBarSeries::SharesZSlot() const
{
    // In these modes the bars have category positions of their own, so the answer is no without
    // asking the base.
    if (multiBar_ == mbSideAll || multiBar_ == mbSelfStack) return false;
    return TChartSeries::SharesZSlot();
}

TChartSeries::TDepthRange TCustomBarSeries::ComputeDepthRange() const
{
    TDepthRange range = TChartSeries::ComputeDepthRange();
    // Narrows the depth evenly from both ends. At 50 percent a range of 0 to 40 loses 10 on each
    // side and becomes 10 to 30, middle 20; at 150 percent it grows to -10 to 50. Zero percent
    // leaves the base's range as it is.
    if (depthPercent_ != 0) {
        // Worked out in doubles: a percent far outside 0 .. 100 (a damaged file's) would overflow, and
        // past the pixel limit no bar shows it.
        constexpr double limit = MaxPixelCoordinate;
        const double span = static_cast<double>(range.end) - range.start;
        const int d = RoundHalfEven(std::clamp((100.0 - depthPercent_) * span * 0.005, -limit, limit));
        range.start += d;
        range.end -= d;
        range.middle = (range.start + range.end) / 2;
    }
    return range;
}

void TCustomBarSeries::BeforeDrawPoints()
{
    TChartSeries::BeforeDrawPoints();
    // A width already computed since PrepareDraw is kept; planBarColumns runs once the width is
    // settled.
    if (BarSize == 0) ComputeBarSize();
    planBarColumns();
}

// ---- legend ----

void TCustomBarSeries::GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const
{
    (void)index;
    style = Brush()->Style();
    // clDefault stands for the chart's colour here; without a chart it is returned unresolved.
    backColor = Brush()->Color() == clDefault && ParentChart() ? ParentChart()->Color() : Brush()->Color();
}

void TCustomBarSeries::FillLegendSymbol(int index, const TRect& rect)
{
    if (TCustomAxisPanel* chart = ParentChart(); chart && Brush()->HasImage())
        if (auto* picture = dynamic_cast<TBitmap*>(Brush()->Image()->GetFilteredGraphic()))
            chart->Canvas3D()->Brush()->SetBitmap(picture);
    TChartSeries::FillLegendSymbol(index, rect);
}

// ---- marks margin ----

int TCustomBarSeries::MarksMargin(int index)
{
    TSeriesMarks* marks = MarksOrNull();
    if (Count() == 0 || !marks || !marks->Visible() || !ParentChart()) return 0;
    // Marks are measured in their own font, so it is applied before MarkExtent. An extent of 30, a
    // callout of 20 and a visible pen of width 1 give a margin of 52.
    ParentChart()->ApplyFont(*marks->Font());
    int margin = MarkExtent(index) + marks->Callout()->Length();
    if (marks->Pen()->Visible()) margin += 2 * marks->Pen()->Width();
    return margin;
}

int TCustomBarSeries::MarksOnBarInset(const TSeriesMarkPosition& position, bool horizontal)
{
    TSeriesMarks& marks = Marks();
    TMargins& margins = *marks.Margins();
    // Transparent marks have their margins computed here, before they are read below.
    if (marks.Transparent()) margins.ComputePixels(position.Width, position.Height, 4 * marks.Font()->Size());
    const int angle = marks.Angle();
    // Along a horizontal bar an unturned text needs its left margin, one turned by 180 degrees its
    // right margin, and other angles none.
    if (horizontal) {
        if (angle == 0 || angle == 360) return margins.LeftPixels();
        return angle == 180 ? margins.RightPixels() : 0;
    }
    int inset = angle == 90 ? margins.LeftPixels() : angle == 270 ? margins.RightPixels() : 0;
    // A turned text adds half the difference of its width and height: 40 x 12 at 90 degrees with a
    // left margin of 3 gives 3 + 14 = 17. An unturned one uses half its height, here 6.
    if (angle != 0 && angle != 360)
        inset += (position.Width - position.Height) / 2;
    else
        inset = position.Height / 2;
    return inset;
}

void TCustomBarSeries::DrawBarMark(int index, const String& text, TSeriesMarkPosition& position)
{
    if (!marksOnBar_) {
        TChartSeries::DrawPointMark(index, text, position);
        return;
    }
    // Off while the base draws, back after.
    class TMarksOnBarScope {
    public:
        explicit TMarksOnBarScope(TSeriesMarks& marks)
            : marks_(marks), arrow_(marks.Arrow()->Visible()), move_(marks.AutoPosition())
        {
            marks_.Arrow()->SetVisible(false);
            marks_.SetAutoPosition(false);
        }
        ~TMarksOnBarScope()
        {
            marks_.SetAutoPosition(move_);
            marks_.Arrow()->SetVisible(arrow_);
        }
        // Not copyable, because a copy would put the settings back a second time, possibly while
        // the marks are still being drawn.
        TMarksOnBarScope(const TMarksOnBarScope&) = delete;
        TMarksOnBarScope& operator=(const TMarksOnBarScope&) = delete;

    private:
        TSeriesMarks& marks_;
        bool arrow_, move_;
    };
    // Declared before the scope and so destroyed after it: the setters that restore arrow and
    // position still run with repainting off.
    const TAutoRepaintOff quiet(ParentChart());
    const TMarksOnBarScope scope(Marks());
    TChartSeries::DrawPointMark(index, text, position);
}
