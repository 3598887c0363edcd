// Which values of an axis get a label: value labels stepped down from the maximum, logarithmic
// labels, labels asked from the chart's OnGetNextAxisLabel, series point labels with overlap
// trimming, series titles on a depth axis, and custom labels. Every loop ends when a step no
// longer changes the value and after MaxAxisLabels labels.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DateTimeSteps.h"
#include "platform/rtl/MathUtils.h"

namespace {

// The date-time step index: from the entry equal to the increment, the first at least step.
int DateTimeStepIndexFor(double increment, double step)
{
    const int start = DateTimeStepIndexOf(increment);
    // An increment that matches no table entry gives DateTimeStepCount, which callers treat as
    // having no date-time step.
    if (start >= DateTimeStepCount) return DateTimeStepCount;
    for (int i = start; i < DateTimeStepCount; ++i)
        if (DateTimeStepTable[static_cast<size_t>(i)] >= step) return i;
    return dtOneYear;
}

}  // namespace

// Rebuilds ticks_ from nothing on each call, and the automatic labels too while the list is
// automatic. Labels that lie behind are painted as they are registered, so BeginElement and
// EndElement must enclose the whole run; an early return in between would leave the element open.
void TChartAxis::GenerateLabels()
{
    TCanvas3D* canvas = chart_ ? chart_->Canvas3D() : nullptr;
    const bool behind = labels_->Behind() && canvas;
    if (behind) canvas->BeginElement("Labels", this, nullptr);
    ticks_.clear();
    if (items_->Automatic()) {
        items_->ClearAutomatic();
        const TAxisLabelStyle style = LabelStyleInUse();
        if (style != talNone) {
            // Set before any label is made, because registerLabel measures its text on this
            // canvas.
            if (canvas) canvas->UseFont(*labels_->Font());
            const double step = ComputeLabelStep();
            const int index = ShowsDateTime() && exactDateTime_ && increment_ != 0
                                  ? DateTimeStepIndexFor(increment_, step)
                                  : DateTimeStepCount;
            const bool calendar = index >= dtHalfMonth && index <= dtOneYear;
            if ((step > 0 || calendar) && workMaximum_ >= workMinimum_) {
                switch (style) {
                case talValue:
                    // A false result means the handler stopped at its first call, and the axis
                    // then makes its own value labels.
                    if (chart_ && chart_->HasGetNextAxisLabel() && nextAxisLabels()) break;
                    if (logarithmic_ && increment_ == 0)
                        logarithmicLabels();
                    else
                        valueLabels(step, index);
                    break;
                case talText: {
                    const auto* depth = dynamic_cast<const TChartDepthAxis*>(this);
                    if (depth && depth->LabelsAsSeriesTitles())
                        seriesTitleLabels();
                    else
                        seriesLabels(style);
                    break;
                }
                case talMark:
                case talPointValue: seriesLabels(style); break;
                default: break;
                }
            }
        }
    } else {
        customLabels();
    }
    if (behind) canvas->EndElement();
}

void TChartAxis::registerLabel(int pixel, const String& text, double value, TGraphic* picture)
{
    // Recorded before the shift below, so the tick stays at the value while the label moves. With
    // a text 40 wide at pixel 100, lpAfterTick puts the label at 120 and the tick remains at 100.
    if (tickOnLabelsOnly_) ticks_.push_back(pixel);
    const TAxisLabelsPosition position = labels_->Position();
    if (position != lpAtTick && chart_ && chart_->Canvas3D()) {
        const int half = chart_->Canvas3D()->TextWidth(text) / 2;
        pixel += position == lpAfterTick ? half : -half;
    }
    // Hidden labels leave here, after their tick has been recorded.
    if (!Labels()) return;
    TAxisItem* item = items_->AddAutomatic(text, value, pixel);
    item->Picture = picture;
    if (labels_->Behind() && chart_ && chart_->Canvas3D())
        paintLabelItem(*item, items_->AutomaticCount() - 1, *LabelsFormat());
}

void TChartAxis::valueLabels(double step, int stepIndex)
{
    // Written as a negated "less than" so that a step of zero, which gives infinity or NaN, is
    // refused along with a range holding too many steps.
    if (!(std::fabs(static_cast<double>(range_) / step) < MaxAxisLabels)) return;
    const bool dateTime = ShowsDateTime();
    // From half a month up, steps differ in length, so StepDateTime walks them on the calendar.
    // Shorter steps subtract a fixed amount, though the start is already rounded from one day up.
    const bool calendarSteps = dateTime && exactDateTime_ && stepIndex >= dtHalfMonth && stepIndex < DateTimeStepCount;
    // A cut range leaves the labels their uncut top.
    const double top = workMaximum_ + rangeCut_;
    // The walk begins here. With top 97 and step 10, RoundFirst starts at trunc(9.7) * 10 = 90;
    // without it the start is 97.
    double value;
    if (dateTime && exactDateTime_ && stepIndex >= dtOneDay && stepIndex <= dtOneYear)
        value = RoundDateTimeToStep(stepIndex, top);
    else if (workMaximum_ == workMinimum_)
        value = top;
    else if (labels_->RoundFirst())
        value = std::trunc(top / step) * step;
    else
        value = top;

    // One step down; false when the value would not change (a step below its precision) or leave
    // the doubles.
    auto stepDown = [&](double& v) {
        double next = v;
        if (calendarSteps)
            StepDateTime(false, next, stepIndex, step);
        else
            next = v - step;
        // At 1e16 a step of 0.5 is lost in rounding, so next equals v and the walk would never
        // end.
        if (!(std::fabs(next) <= 1.7e308) || next == v) return false;
        v = next;
        return true;
    };
    // Truncation goes towards zero, so a negative top can start too high: top -97 with step 10
    // gives -90, and one step brings it to -100.
    for (int i = 0; value > top && i < MaxAxisLabels; ++i)
        if (!stepDown(value)) return;

    // A grid that is drawn regardless also needs registerLabel, which records the ticks when
    // tickOnLabelsOnly_ is set.
    const bool labelsShown = Labels() || (grid_->Visible() && grid_->DrawAlways());
    auto place = [&](double v) {
        const int pixel = ValueToPixel(v);
        // With OnAxis off, a value exactly on either end of the axis gets neither tick nor label.
        if (!labels_->OnAxis() && !(pixel > start_ && pixel < end_)) return;
        if (!tickOnLabelsOnly_) ticks_.push_back(pixel);
        if (labelsShown) registerLabel(pixel, ValueToLabelText(v), v);
    };
    if (zeroRange_) {
        place(value);
        return;
    }
    // Matters only for a minimum at or next to zero: 5 minus the smallest double is still 5, while
    // 0 becomes a hair less than zero.
    const double lowest = workMinimum_ >= 0 ? workMinimum_ - std::numeric_limits<double>::denorm_min() : workMinimum_;
    // Goes from the top down: a range of 0 to 100 with step 25 places 100, 75, 50, 25 and 0 in
    // that order.
    for (int count = 0; value >= lowest && count < MaxAxisLabels; ++count) {
        // A moved label leaves the walk on its steps, so the labels after it stay round.
        double shown = value;
        bool twice = false;
        if (LabelValueHook) {
            LabelValueHook(*this, shown);
            // Moved onto the value the walk reaches next: placed once.
            twice = shown != value && shown == value - step;
        }
        // At value 20 with step 10, a hook answer of 10 is skipped here and left to the next
        // round. An answer below the lowest value is dropped.
        if (shown >= lowest && !twice) place(shown);
        if (!stepDown(value)) break;
    }
}

void TChartAxis::logarithmicLabels()
{
    if (workMinimum_ == workMaximum_) return;
    // The walk multiplies, so it needs a start above zero: a minimum of 0 starts at 0.1, and a
    // negative one at the step for 1e-10.
    double first = workMinimum_ > 0 ? LogStep(workMinimum_) : workMinimum_ == 0 ? 0.1 : LogStep(1e-10);
    if (!(first > 0) || !std::isfinite(first)) return;
    const double base = logarithmicBase_;
    const bool minorGrid = minorGrid_->Visible();
    if (minorGrid) {
        // One power below the first value: for base 10 and first 1 this is 10^(0 - 1) = 0.1. It
        // becomes a tick without a label, and only if it lies below the minimum.
        const double below = std::pow(base, std::log(first) / std::log(base) - 1);
        if (below < workMinimum_) ticks_.push_back(ValueToPixel(below));
    }
    auto place = [&](double v) {
        const int pixel = ValueToPixel(v);
        if (!tickOnLabelsOnly_) ticks_.push_back(pixel);
        if (Labels()) registerLabel(pixel, ValueToLabelText(v), v);
    };
    int placed = 0;
    double value = first;
    if (base > 1) {
        for (int i = 0; value <= workMaximum_ && i < MaxAxisLabels; ++i) {
            // Values under the minimum get no label but still carry the walk up into the range.
            if (value >= workMinimum_) {
                place(value);
                ++placed;
            }
            const double next = value * base;
            if (next == value) break;
            value = next;
        }
    }
    // Multiplying does not climb when the base is 1 or less, and a narrow range may hold no power
    // at all. Equal steps are used instead: with first 10 and base 10 over a range of 12 to 18, s
    // is 1 and the labels are 12, 13 and so on up to 18.
    if (base <= 1 || placed == 0) {
        const double s = first / base;
        value = first;
        for (int i = 0; value <= workMaximum_ && i < MaxAxisLabels; ++i) {
            if (value >= workMinimum_) place(value);
            const double next = value + s;
            if (next == value) break;
            value = next;
        }
    }
    // The walk normally stops at the first step past the maximum, which closes the minor grid with
    // a tick but no label.
    if (minorGrid) ticks_.push_back(ValueToPixel(value));
}

bool TChartAxis::nextAxisLabels()
{
    double value = workMinimum_;
    // Starts true, so a handler that leaves it alone ends the loop at index 0. Once set to false
    // it stays so until the handler sets it again.
    bool stop = true;
    // A small margin keeps a value that misses an end of the range only by rounding.
    const double low = workMinimum_ - 1e-7, high = workMaximum_ + 1e-7;
    for (int index = 0; index <= 2000; ++index) {
        chart_->OnGetNextAxisLabel()(this, index, value, stop);
        if (stop) return index > 0;
        // Ends on NaN as well. The result is true even at index 0, so no value labels are made in
        // its place.
        if (!(value >= low && value <= high)) return true;
        const int pixel = ValueToPixel(value);
        if (!tickOnLabelsOnly_) ticks_.push_back(pixel);
        if (Labels()) registerLabel(pixel, ValueToLabelText(value), value);
    }
    return true;
}

// The style picks the text, then the chart's handler may replace it. An empty result makes
// seriesLabels skip the point. The caller must have checked chart_.
String TChartAxis::labelOfSeries(TChartSeries& series, int index, TAxisLabelStyle style)
{
    String text;
    if (style == talText)
        text = series.GetPointLabel(index);
    else if (style == talPointValue) {
        if (const TChartValueList* list = series.GetAxisValueList(this)) text = ValueToLabelText(list->ValueAt(index));
    }
    else if (style == talMark)
        text = series.ComposeMarkText(index);
    if (chart_->HasGetAxisLabel()) chart_->OnGetAxisLabel()(this, &series, index, text);
    return text;
}

// Works in two passes. The first collects the series bound to this axis and joins their visible
// ranges into one index range; the second walks that range for each series, dropping or trimming
// labels that would touch the one before.
void TChartAxis::seriesLabels(TAxisLabelStyle style)
{
    if (!chart_) return;
    TCanvas3D& canvas = *chart_->Canvas3D();
    std::vector<TChartSeries*> bound;
    int first = -1, last = -1;
    bool labelsSet = false;
    for (int i = 0; i < chart_->NumSeries(); ++i) {
        TChartSeries* series = chart_->GetSeriesAt(i);
        if (!series->Active() || !series->IsBoundToAxis(this)) continue;
        bound.push_back(series);
        // Such a series stays in bound but does not widen the index range.
        if (!series->HasPointLabels() && LabelStyle() != talPointValue) continue;
        labelsSet |= series->HasPointLabels();
        // Axes draw before the series: the range a series kept is the previous frame's (none
        // on the first), so it is found here from this frame's axis ranges.
        series->FindVisibleRange();
        const int f = series->FirstVisibleIndex(), l = series->LastVisibleIndex();
        // The joined range covers both series: 3..10 and 5..20 give 3..20.
        if (f >= 0 && (first < 0 || f < first)) first = f;
        if (l > last) last = l;
    }
    if (first < 0 || last < first) return;
    int step = 1;
    if (!chart_->HasGetAxisLabel() && !labelsSet) {
        const int count = last - first + 1;
        const int length = horizontal_ ? chart_->ChartWidth() : chart_->ChartHeight();
        // Thins out the points when they outnumber the pixels: 1000 points on 400 pixels give a
        // step of 2 * 1000 / 400 = 5. Point labels or a handler turn this off, since a skipped
        // index could carry a text of its own.
        if (length < count && length >= 1) step = std::max(1, static_cast<int>(Round(2.0 * count / length)));
    }
    const int angle = labels_->Angle();
    // True when the text runs along the axis: level on a horizontal axis, or turned by 90 or 270
    // on a vertical one. Otherwise the height of its lines counts.
    const bool widthAlong = horizontal_ != (angle == 90 || angle == 270);
    const int separation = labels_->Separation();
    const int fontHeight = canvas.StandardTextHeight();
    const bool depth = depth_;
    int placed = 0;
    for (TChartSeries* series : bound) {
        bool firstOfSeries = true;
        int previous = 0, previousHalf = 0;
        // The joined range can reach past the end of a shorter series, hence the check against its
        // own Count. The placed limit is shared by the series together.
        for (int index = first; index <= last && index < series->Count() && placed < MaxAxisLabels; index += step) {
            String text = labelOfSeries(*series, index, style);
            if (text.empty()) continue;
            double value;
            if (depth)
                value = series->LowestZ();
            else if (series->PlacesByPointIndex())
                value = index;
            else
                value = horizontal_ ? series->XValues()->ValueAt(index) : series->YValues()->ValueAt(index);
            if (value < workMinimum_ || value > workMaximum_) continue;
            const int pixel = ValueToPixel(value);
            const bool tickThere = std::find(ticks_.begin(), ticks_.end(), pixel) != ticks_.end();
            // Added before the overlap test, so a point whose label does not fit keeps its tick.
            if (!tickOnLabelsOnly_ && !tickThere) ticks_.push_back(pixel);
            auto extentOf = [&](const String& t) {
                int lines = 0;
                const int width = chart_->TextBlockWidth(t, lines, ttfNormal);
                return widthAlong ? width : lines * fontHeight;
            };
            int extent = extentOf(text);
            // A separation of 0 turns the overlap test off. Labels are compared only within one
            // series, so its first label has nothing to clear.
            if (separation != 0 && !firstOfSeries) {
                auto fits = [&](int e) {
                    // Separation is a percentage of the extent added on each side: extent 50 with
                    // separation 10 gives (50 + 10) / 2 = 30. If the previous label is at 100 with
                    // half 20, this one fits from pixel 150 on, or up to 50 when pixels run the
                    // other way.
                    const int half = (e + static_cast<int>(e * 0.02 * separation)) / 2;
                    return pixel >= previous ? pixel - half >= previous + previousHalf
                                             : pixel + half <= previous - previousHalf;
                };
                bool fit = fits(extent);
                // Cuts one character at a time and measures again; a text cut down to nothing is
                // dropped.
                while (!fit && labels_->Trim() && !text.empty()) {
                    text.pop_back();
                    extent = text.empty() ? 0 : extentOf(text);
                    fit = fits(extent);
                }
                if (!fit || text.empty()) continue;
            }
            // When ticks are not tied to labels, a pixel that already has a tick gets no second
            // label, so points shared by two series are labelled once.
            if (!tickThere || tickOnLabelsOnly_) registerLabel(pixel, text, value);
            ++placed;
            firstOfSeries = false;
            previous = pixel;
            previousHalf = extent / 2;
        }
    }
}

void TChartAxis::seriesTitleLabels()
{
    if (!chart_ || chart_->ActiveSeriesTotal() == 0) return;
    const int low = static_cast<int>(std::trunc(workMinimum_)), high = static_cast<int>(std::trunc(workMaximum_));
    for (int z = low; z <= high && z - low < MaxAxisLabels; ++z) {
        // Places the titles in reverse order: on a range of -0.5 to 2.5, z runs from 0 to 2 and
        // lands on the values 2, 1 and 0.
        const int pixel = ValueToPixel(workMaximum_ - z - 0.5);
        if (!tickOnLabelsOnly_) ticks_.push_back(pixel);
        if (!Labels()) continue;
        String text = chart_->SeriesTitleText(z, true);
        // No single point is meant here, so the handler gets a null series and z as the index.
        if (chart_->HasGetAxisLabel()) chart_->OnGetAxisLabel()(this, nullptr, z, text);
        registerLabel(pixel, text, z);
    }
}

// Creates no items: it only updates Pixel on the stored ones and records their ticks.
void TChartAxis::customLabels()
{
    for (int i = 0; i < items_->Count(); ++i) {
        TAxisItem& item = *items_->GetItem(i);
        if (!ItemsIgnoreRange && (item.Value() < workMinimum_ || item.Value() > workMaximum_)) continue;
        item.Pixel = ValueToPixel(item.Value());
        if (!tickOnLabelsOnly_) ticks_.push_back(item.Pixel);
        // An item with a hidden format keeps its tick only when ticks are not tied to labels. The
        // format is not null here, because a listed item falls back to the list's own.
        if (!item.EffectiveFormat()->Visible()) continue;
        if (tickOnLabelsOnly_) ticks_.push_back(item.Pixel);
    }
}
