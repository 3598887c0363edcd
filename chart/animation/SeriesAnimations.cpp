/*
 * Animates the mandatory values of one series, or of each series of a chart, and gives the
 * originals back at the end. Prepare copies the values of active series into kept_, fixes their
 * axes and opens a point update; ApplyFraction then computes each frame from those copies, never
 * from the values of the frame before. Finish restores values, axis modes and legend items. An
 * index into kept_ names the same series throughout a run, and the random variant relies on this
 * to match its own list of targets. Pointers to series, charts and axes are cleared as those
 * objects go, so a run can outlive them.
 */
#include "chart/animation/SeriesAnimations.h"

#include <algorithm>

#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/Legend.h"
#include "chart/core/LegendItems.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"

TV_PUBLISHED(TCustomAnimationChart)
{
    Prop("Chart", &TCustomAnimationChart::Chart, &TCustomAnimationChart::SetChart);
    Prop("Series", &TCustomAnimationChart::Series, &TCustomAnimationChart::SetSeries);
}

TV_PUBLISHED(TSeriesAnimation)
{
    Prop("DrawEvery", &TSeriesAnimation::DrawEvery, &TSeriesAnimation::SetDrawEvery, 0);
    PropEnum("Loop", &TSeriesAnimation::SeriesLoop, &TSeriesAnimation::SetSeriesLoop, salNo, TSeriesAnimationLoopNames);
    Prop("StartAtMin", &TSeriesAnimation::StartAtMin, &TSeriesAnimation::SetStartAtMin, true);
    Prop("StartValue", &TSeriesAnimation::StartValue, &TSeriesAnimation::SetStartValue);
}

TV_PUBLISHED(TRandomPointsAnimation) {}

// ---- chart animation ----

TCustomAnimationChart::~TCustomAnimationChart()
{
    if (series_) series_->RemoveFreeNotification(this);
    if (chart_) chart_->RemoveFreeNotification(this);
}

void TCustomAnimationChart::SetChart(TCustomAxisPanel* value)
{
    if (chart_ == value) return;
    // Old subscriptions stay: a run's kept series and charts may share them.
    chart_ = value;
    if (chart_) chart_->FreeNotification(this);
}

// Clearing the series during a run stops the run; setting the series it already has does nothing.
void TCustomAnimationChart::SetSeries(TChartSeries* value)
{
    if (!AssignIfChanged(series_, value)) return;
    if (series_) series_->FreeNotification(this);
    if (!series_ && RunState() == arsRunning) DoStop();
}

bool TCustomAnimationChart::AcceptsPanel(TComponent* panel) const
{
    return dynamic_cast<TCustomAxisPanel*>(panel) != nullptr;
}

void TCustomAnimationChart::Notification(TComponent* component, TOperation operation)
{
    TZebAnimation::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == series_) series_ = nullptr;
    if (component == chart_) chart_ = nullptr;
    if (!series_ && RunState() == arsRunning) DoStop();
}

// A set series wins over the chart. With neither, the list is empty and a run has nothing to keep
// or move.
std::vector<TChartSeries*> TCustomAnimationChart::ActedOn() const
{
    if (series_) return {series_};
    std::vector<TChartSeries*> all;
    if (chart_)
        for (TChartSeries* s : chart_->SeriesList()) all.push_back(s);
    return all;
}

TCustomAxisPanel* TCustomAnimationChart::WorkingChart() const
{
    if (chart_) return chart_;
    return series_ ? series_->ParentChart() : nullptr;
}

// ---- series values ----

namespace {
TChartAxis* valueAxis(TChartSeries* s)
{
    return s->YMandatory() ? s->GetVertAxis() : s->GetHorizAxis();
}

// The second axis to hold still when a series uses both sides: right for vertical values, top for
// horizontal ones. Null when the series uses one side or has no chart.
TChartAxis* pairedAxis(TChartSeries* s)
{
    TCustomAxisPanel* chart = s->ParentChart();
    if (!chart) return nullptr;
    if (s->YMandatory()) return s->VertAxis() == aBothVertAxis ? chart->RightAxis() : nullptr;
    return s->HorizAxis() == aBothHorizAxis ? chart->TopAxis() : nullptr;
}

void drawNow(TCustomAxisPanel* chart)
{
    if (chart && !chart->IsDestroying()) chart->DrawWhole();
}
}  // namespace

TSeriesAnimation::~TSeriesAnimation() { releaseKept(); }

// Chart and series go through their setters, so that this animation subscribes to their removal.
// The state of a run in progress is not copied.
void TSeriesAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TSeriesAnimation*>(source)) {
        SetChart(other->Chart());
        SetSeries(other->Series());
        drawEvery_ = other->drawEvery_;
        seriesLoop_ = other->seriesLoop_;
        startAtMin_ = other->startAtMin_;
        startValue_ = other->startValue_;
    }
    TCustomAnimationChart::Assign(source);
}

void TSeriesAnimation::releaseKept()
{
    // Subscriptions stay: one may be shared with Chart or Series, and a stale one costs nothing.
    kept_.clear();
    legendChart_ = nullptr;
}

TChartSeries* TSeriesAnimation::KeptCopy(int index) const
{
    return index >= 0 && index < static_cast<int>(kept_.size()) ? kept_[static_cast<size_t>(index)].copy.get()
                                                                : nullptr;
}

void TSeriesAnimation::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove) {
        // Kept entries let go of the component before the base call, because that call can stop
        // the run.
        for (auto& k : kept_)
            if (k.series == component) k.series = nullptr;
        if (component == legendChart_) legendChart_ = nullptr;
        // The chart's axes go with it.
        for (auto& k : kept_)
            if (k.chart == component) k.axis = k.paired = nullptr, k.chart = nullptr;
    }
    TCustomAnimationChart::Notification(component, operation);
}

// Finish turns automatic scaling back on through these pointers, so an axis freed during the run
// must be dropped here.
void TSeriesAnimation::AxisFreed(const TChartAxis* axis)
{
    for (auto& k : kept_) {
        if (k.axis == axis) k.axis = nullptr;
        if (k.paired == axis) k.paired = nullptr;
    }
}

void TSeriesAnimation::Prepare()
{
    TCustomAnimationChart::Prepare();
    // Entries outlive Finish, so those of the last run are dropped here before new ones are added.
    releaseKept();
    for (TChartSeries* s : ActedOn()) KeepOriginalValues(s);
    if (auto* chart = dynamic_cast<TChart*>(legendChart_)) {
        // The legend keeps showing the items it had while the values move.
        TLegendItems& items = chart->Legend()->Items();
        savedCustomItems_ = items.UseCustomItems();
        if (!savedCustomItems_ && items.Count() > 0) items.SetUseCustomItems(true);
    }
    // Marks savedCustomItems_ as valid; Finish touches the legend only while this is set.
    prepared_ = true;
    if (Started) Started(this);
}

// The copy must be taken before FillStartValues overwrites the points. When two series share an
// automatic axis, the first entry records it as automatic and fixes it; the second finds it
// already fixed, so only the first turns it back.
void TSeriesAnimation::KeepOriginalValues(TChartSeries* s)
{
    Kept k;
    k.series = s;
    s->FreeNotification(this);
    k.copy.reset(static_cast<TChartSeries*>(s->ClassType().CreateComponent(nullptr)));
    if (s->Active()) {
        k.copy->CopyValuesFrom(s);
        if (TChartAxis* axis = valueAxis(s)) {
            TCustomAxisPanel* chart = s->ParentChart();
            k.axis = axis;
            k.chart = chart;
            if (chart) chart->FreeNotification(this);
            HearAxesOf(chart);
            k.wasAutomatic = axis->Automatic();
            // The draw has to come before automatic scaling is switched off, or the axis would be
            // fixed at an empty range.
            if (k.wasAutomatic && axis->Maximum() == axis->Minimum() && chart) {
                // No range yet: one draw off screen computes it.
                TOwnedPtr<TBitmap> drawn(chart->MakePanelBitmap());
            }
            axis->SetAutomatic(false);
            if ((k.paired = pairedAxis(s))) {
                k.pairedWasAutomatic = k.paired->Automatic();
                k.paired->SetAutomatic(false);
            }
        }
        // This update stays open for the whole run; the updating flag tells Finish to close it
        // once.
        s->BeginPointUpdate();
        k.updating = true;
    }
    // An inactive series gets an entry too, with an empty copy, so that indexes stay in step with
    // the order of the series.
    kept_.push_back(std::move(k));
    if (s->Active()) FillStartValues(s);
    if (s->ParentChart() && legendChart_ != s->ParentChart()) {
        legendChart_ = s->ParentChart();
        legendChart_->FreeNotification(this);
    }
}

// An inverted run leaves the points as they are. Otherwise the start value is read once before the
// loop, since writing points could change the lowest value.
void TSeriesAnimation::FillStartValues(TChartSeries* s)
{
    if (Inverted()) return;
    TChartValueList* list = s->MandatoryValueList();
    const double v = startAtMin_ ? list->Lowest() : startValue_;
    for (int i = 0; i < list->Count(); ++i) list->SetValueAt(i, v);
}

void TSeriesAnimation::ApplyFraction(float fraction)
{
    bool any = false;
    TCustomAxisPanel* chart = nullptr;
    // Entries whose series is gone are skipped but not erased, which would shift the indexes of
    // the rest.
    for (size_t i = 0; i < kept_.size(); ++i) {
        TChartSeries* s = kept_[i].series;
        if (!s) continue;
        if (InterpolateValues(s, static_cast<int>(i), fraction)) {
            any = true;
            if (!chart) chart = s->ParentChart();
        }
    }
    if (any) drawNow(chart ? chart : Chart());
    if (Stepped) Stepped(this);
}

bool TSeriesAnimation::InterpolateValues(TChartSeries* s, int index, float fraction)
{
    if (!s->Active()) return false;
    TChartSeries* copy = KeptCopy(index);
    if (!copy) return false;
    TChartValueList* values = s->MandatoryValueList();
    const TChartValueList* orig = copy->MandatoryValueList();
    // The smaller count keeps both lists in range if points were added or removed during the run.
    const int count = std::min(values->Count(), orig->Count());
    if (drawEvery_ <= 0) {
        for (int k = 0; k < count; ++k) values->SetValueAt(k, fraction * orig->ValueAt(k));
        return true;
    }
    const int n = drawEvery_;
    const int groups = count / n;
    // With fewer points than one group, such as 3 with DrawEvery 5, nothing moves until Finish
    // writes the originals back.
    if (groups == 0) return true;
    const int full = static_cast<int>(groups * fraction);
    for (int k = 0; k < std::min(full * n, count); ++k) values->SetValueAt(k, orig->ValueAt(k));
    const double g = full > 0 ? groups * (fraction - static_cast<double>(full) / groups) : groups * fraction;
    for (int k = full * n; k < std::min((full + 1) * n, count); ++k) values->SetValueAt(k, orig->ValueAt(k) * g);
    return true;
}

// Values and axes of all series are restored before any chart is redrawn, and each chart is drawn
// once however many series it holds. Stopped is called last, when the charts already show the
// final state.
bool TSeriesAnimation::Finish()
{
    const bool freeIt = TCustomAnimationChart::Finish();
    std::vector<TCustomAxisPanel*> redraw;
    for (auto& k : kept_) {
        TChartSeries* s = k.series;
        if (s && k.copy && s->Active()) {
            TChartValueList* values = s->MandatoryValueList();
            const TChartValueList* orig = k.copy->MandatoryValueList();
            const int count = std::min(values->Count(), orig->Count());
            for (int i = 0; i < count; ++i) values->SetValueAt(i, orig->ValueAt(i));
        }
        if (k.axis && k.wasAutomatic) k.axis->SetAutomatic(true);
        if (k.paired && k.pairedWasAutomatic) k.paired->SetAutomatic(true);
        // Cleared so that another Finish without a new Prepare leaves the axis modes alone.
        k.axis = k.paired = nullptr;
        if (s && k.updating) s->EndPointUpdate();
        k.updating = false;
        if (s && s->ParentChart() && std::find(redraw.begin(), redraw.end(), s->ParentChart()) == redraw.end())
            redraw.push_back(s->ParentChart());
    }
    if (auto* chart = dynamic_cast<TChart*>(legendChart_); chart && prepared_ && !chart->IsDestroying())
        chart->Legend()->Items().SetUseCustomItems(savedCustomItems_);
    prepared_ = false;
    for (TCustomAxisPanel* chart : redraw) drawNow(chart);
    if (Stopped) Stopped(this);
    return freeIt;
}

// ---- random points ----

void TRandomPointsAnimation::Prepare()
{
    // Must come before the base call, which fills this list again through KeepOriginalValues.
    targets_.clear();
    TSeriesAnimation::Prepare();
}

void TRandomPointsAnimation::KeepOriginalValues(TChartSeries* s)
{
    TSeriesAnimation::KeepOriginalValues(s);
    TOwnedPtr<TChartSeries> target(static_cast<TChartSeries*>(s->ClassType().CreateComponent(nullptr)));
    if (s->Active()) {
        target->CopyValuesFrom(s);
        TChartValueList* m = target->MandatoryValueList();
        TChartValueList* o = target->OrderValueList();
        // Lowest value and range are taken before the loop, because the loop overwrites the lists
        // they come from.
        const double lowM = m->Lowest(), rangeM = m->Highest() - lowM;
        const double lowI = o->Lowest(), rangeI = o->Highest() - lowI;
        for (int k = 0; k < m->Count(); ++k) {
            // Random(1000) - 500 runs from -500 to 499, so the target lies from 2 ranges below the
            // lowest value to just under 2 above it. With lowest 10 and range 20 that is -30 to
            // 49.92.
            m->SetValueAt(k, lowM + 4 * rangeM * (Random(1000) - 500) * 0.001);
            o->SetValueAt(k, lowI + 4 * rangeI * (Random(1000) - 500) * 0.001);
        }
    }
    // Added for inactive series as well, to keep targets_ parallel to kept_.
    targets_.push_back(std::move(target));
}

// Points travel from their random target at fraction 0 to the original at 1, in both value and
// order. An original of 10 with target 50 stands at 10 + 0.75 * 40 = 40 when the fraction is 0.25.
bool TRandomPointsAnimation::InterpolateValues(TChartSeries* s, int index, float fraction)
{
    if (!s->Active()) return false;
    TChartSeries* copy = KeptCopy(index);
    if (!copy || index >= static_cast<int>(targets_.size())) return false;
    TChartSeries* target = targets_[static_cast<size_t>(index)].get();
    auto move = [fraction](TChartValueList* values, const TChartValueList* orig, const TChartValueList* to) {
        const int count = std::min({values->Count(), orig->Count(), to->Count()});
        for (int k = 0; k < count; ++k)
            values->SetValueAt(k, orig->ValueAt(k) + (1 - fraction) * (to->ValueAt(k) - orig->ValueAt(k)));
    };
    move(s->MandatoryValueList(), copy->MandatoryValueList(), target->MandatoryValueList());
    move(s->OrderValueList(), copy->OrderValueList(), target->OrderValueList());
    return true;
}
