/*
 * Turns an axis' range, length, font and label settings into a label step and label texts.
 * ComputeLabelStep measures sample texts through LabelExtent, StepForLabelSize turns the largest
 * into a count of labels, and IncrementForCount widens a step towards that count;
 * RoundRangeToIncrement then moves automatic ends of the range to whole steps. The step is kept in
 * measures_ for one working range and axis size, so both must be set before it is asked for. The
 * settings themselves live in TAxisLabels, to which the axis' own accessors forward.
 */
#include "chart/core/AxisLabels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/canvas/ZebFont.h"
#include "chart/core/AxisItems.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProcs.h"
#include "chart/canvas/Canvas3D.h"
#include "platform/classes/Assign.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

// The smallest positive double, used as a floor so that a step handed to a caller is above zero.
// std::fmax also puts it in place of a NaN.
constexpr double SmallestStep = std::numeric_limits<double>::denorm_min();

}  // namespace

// Scales x into 1 to 10, picks the next of 2, 5 and 10 there and scales back: 35 becomes 3.5 with
// scale 10 and gives 50, 0.3 becomes 3 with scale 0.1 and gives 0.5.
double NiceStep(double x)
{
    // Written as a negation so that NaN is caught too. Zero would otherwise stay below 1 however
    // often it is multiplied, and infinity would never come down.
    if (std::isinf(x) || !(x > 0)) return 1;
    // Powers of ten scaled out in a loop: the recursion of the definition, without its depth.
    double scale = 1;
    while (x >= 10) {
        x /= 10;
        scale *= 10;
    }
    while (x < 1) {
        x *= 10;
        scale /= 10;
    }
    // The comparisons are strict because the result must exceed x: exactly 2 moves on to 5, and
    // exactly 5 to 10.
    if (x < 2) return 2 * scale;
    if (x < 5) return 5 * scale;
    return 10 * scale;
}

// The sign goes into the hemisphere letter and the digits come from the absolute value: -12.5 on a
// horizontal axis gives 12 degrees, 30 minutes and W.
String GeographicLabelText(double v, bool horizontal)
{
    // Rounding to float absorbs the noise of repeated steps: 29.999999999 becomes 30, where
    // truncating the double would print 29 degrees, 59 minutes and 59 seconds.
    const float value = static_cast<float>(v);
    const double a = std::fabs(value);
    String text;
    // Keeps the cast to Int64 below within range for huge and infinite values.
    if (a > 2e15) {
        text = value < 0 ? "-INF" : "+INF";
    } else {
        const double d = std::trunc(a);
        text = std::to_string(static_cast<Int64>(d)) + "\xC2\xB0";
        const double s = (a - d) * 3600;
        const Int64 m = static_cast<Int64>(std::trunc(s / 60));
        const Int64 r = static_cast<Int64>(std::trunc(s - 60.0 * m));
        // Zero minutes are written when seconds follow, so that the seconds keep their place; a
        // whole degree shows neither.
        if (m != 0 || r != 0) text += std::to_string(m) + "'";
        if (r != 0) text += std::to_string(r) + "\"";
    }
    if (horizontal)
        text += value >= 0 ? " E" : " W";
    else
        text += value >= 0 ? " N" : " S";
    return text;
}

// ---- label settings ----

TV_PUBLISHED(TAxisLabels) {}

// Repaints only when the value differs. A settings object without an axis, or one whose axis has
// no chart, just stores it. The body needs the full axis and chart types, which the header only
// declares; that is why the types used by inline setters are instantiated below.
template <class T>
void TAxisLabels::change(T& field, T value)
{
    if (AssignIfChanged(field, value) && axis_ && axis_->ParentChart()) axis_->ParentChart()->Invalidate();
}
// The setters inline in the header whose types nothing here uses.
template void TAxisLabels::change<TAxisLabelsPosition>(TAxisLabelsPosition&, TAxisLabelsPosition);
// The editor sets flags and sizes through the header's setters too; a release build inlines none here.
template void TAxisLabels::change<bool>(bool&, bool);
template void TAxisLabels::change<int>(int&, int);

// Copies the fields directly, so no repaint is asked for here. axis_ stays because it ties the
// object to its own axis, and LineCount and ImageHeight stay because they are results of layout. A
// new setting must be added to this list to be copied.
void TAxisLabels::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TAxisLabels*>(source);
    // The cast also yields null for a null source, so that case goes to the base class as well.
    if (!s) return TPersistent::Assign(source);
    align_ = s->align_;
    alternate_ = s->alternate_;
    angle_ = s->angle_;
    behind_ = s->behind_;
    gridIgnoresLabelSize_ = s->gridIgnoresLabelSize_;
    marginToAxis_ = s->marginToAxis_;
    onAxis_ = s->onAxis_;
    separation_ = s->separation_;
    size_ = s->size_;
    style_ = s->style_;
    exponent_ = s->exponent_;
    multiLine_ = s->multiLine_;
    roundFirst_ = s->roundFirst_;
    position_ = s->position_;
    useImages_ = s->useImages_;
    trim_ = s->trim_;
}

// The check comes before the assignment, so a refused value leaves the old one in place. Zero is
// allowed and has a meaning of its own: IncrementForCount then skips its thinning of numeric
// labels.
void TAxisLabels::SetSeparation(int value)
{
    if (value < 0) throw AxisException(TxtLabelsSeparationMustBeGreater);
    change(separation_, value);
}

// The format belongs to the axis' items, so a font or visibility set through here is set on that
// shared object. It is null without an axis, which the three methods below test for.
TAxisLabelsFormat* TAxisLabels::Format() const { return axis_ ? axis_->Items().Format() : nullptr; }

TZebFont* TAxisLabels::Font() const { return Format() ? Format()->Font() : nullptr; }

bool TAxisLabels::Visible() const { return Format() && Format()->Visible(); }

void TAxisLabels::SetVisible(bool value)
{
    if (Format()) Format()->SetVisible(value);
}

int TChartAxis::LabelsSeparation() const { return labels_->Separation(); }
void TChartAxis::SetLabelsSeparation(int value) { labels_->SetSeparation(value); }
bool TChartAxis::RoundFirstLabel() const { return labels_->RoundFirst(); }
void TChartAxis::SetRoundFirstLabel(bool value) { labels_->SetRoundFirst(value); }
TAxisLabelStyle TChartAxis::LabelStyle() const { return labels_->Style(); }
void TChartAxis::SetLabelStyle(TAxisLabelStyle value) { labels_->SetStyle(value); }
bool TChartAxis::Labels() const { return labels_->Visible(); }
void TChartAxis::SetLabels(bool value) { labels_->SetVisible(value); }
TAxisLabelAlign TChartAxis::LabelsAlign() const { return labels_->Align(); }
void TChartAxis::SetLabelsAlign(TAxisLabelAlign value) { labels_->SetAlign(value); }
bool TChartAxis::LabelsAlternate() const { return labels_->Alternate(); }
void TChartAxis::SetLabelsAlternate(bool value) { labels_->SetAlternate(value); }
int TChartAxis::LabelsAngle() const { return labels_->Angle(); }
void TChartAxis::SetLabelsAngle(int value) { labels_->SetAngle(value); }
bool TChartAxis::LabelsBehind() const { return labels_->Behind(); }
void TChartAxis::SetLabelsBehind(bool value) { labels_->SetBehind(value); }
bool TChartAxis::LabelsExponent() const { return labels_->Exponent(); }
void TChartAxis::SetLabelsExponent(bool value) { labels_->SetExponent(value); }
TZebFont* TChartAxis::LabelsFont() const { return labels_->Font(); }
// Copies the contents into the labels' existing font rather than taking over the pointer, so the
// caller keeps its object. The labels need a format here, since Font() is used without a test.
void TChartAxis::SetLabelsFont(TZebFont* value) { labels_->Font()->Assign(value); }
TAxisLabelsFormat* TChartAxis::LabelsFormat() const { return labels_->Format(); }
void TChartAxis::SetLabelsFormat(TAxisLabelsFormat* value) { labels_->Format()->Assign(value); }
bool TChartAxis::LabelsGridIgnoresLabelSize() const { return labels_->GridIgnoresLabelSize(); }
void TChartAxis::SetLabelsGridIgnoresLabelSize(bool value) { labels_->SetGridIgnoresLabelSize(value); }
bool TChartAxis::LabelsMultiLine() const { return labels_->MultiLine(); }
void TChartAxis::SetLabelsMultiLine(bool value) { labels_->SetMultiLine(value); }
bool TChartAxis::LabelsOnAxis() const { return labels_->OnAxis(); }
void TChartAxis::SetLabelsOnAxis(bool value) { labels_->SetOnAxis(value); }
int TChartAxis::LabelsSize() const { return labels_->Size(); }
void TChartAxis::SetLabelsSize(int value) { labels_->SetSize(value); }

// The first active series that has a value list for the axis decides, even if later ones differ.
bool TChartAxis::ShowsDateTime() const
{
    // A sub-axis is resolved to its outermost parent, because the series are asked for the list of
    // that axis.
    const TChartAxis* root = this;
    while (root->parentAxis_) root = root->parentAxis_;
    if (!chart_) return false;
    for (int i = 0; i < chart_->NumSeries(); ++i) {
        const TChartSeries* series = chart_->GetSeriesAt(i);
        if (!series->Active()) continue;
        if (const TChartValueList* list = series->GetAxisValueList(root)) return list->DateTime();
    }
    return false;
}

// Rounds x to the nearest whole power of the base, nearest in the exponent: with base 10, 300 has
// exponent 2.48 and gives 100, while 400 has 2.6 and gives 1000.
double TChartAxis::LogStep(double x) const
{
    return std::pow(logarithmicBase_, static_cast<double>(Round(std::log(x) / std::log(logarithmicBase_))));
}

// Starts from the set increment, or from an even share of the range, and widens it until about
// count labels remain. Dates climb their own table of steps; numbers climb by NiceStep, by
// doubling a set increment, or by the logarithmic base.
double TChartAxis::IncrementForCount(int count) const
{
    const bool dateTime = ShowsDateTime();
    const double range = static_cast<double>(range_);
    if (count < 1) return dateTime ? DateTimeStepTable[0] : SmallestStep;
    if (dateTime) {
        double step = std::fmax(DateTimeStepTable[0], increment_);
        if (step > 0) {
            // A tiny step over a long range starts at a millionth of that range, which keeps the
            // number of turns small.
            if (range / step > 1000000) step = range / 1000000;
            // A step that no longer grows ends the loop.
            while (std::isfinite(step) && Round(range / step) > count) {
                // Dates count in days: from 365 days the step doubles, from one second it takes
                // the next table entry, and below a second it follows NiceStep.
                double next;
                if (step >= 365)
                    next = step * 2;
                else if (step >= 1.0 / 86400)
                    next = NextDateTimeStep(step);
                else
                    next = NiceStep(step);
                if (!(next > step)) break;
                step = next;
            }
        }
        return std::fmax(step, DateTimeStepTable[0]);
    }

    double step;
    if (increment_ > 0)
        step = increment_;
    else if (zeroRange_)
        step = 1;
    else {
        // For a range of 100 and a count of 4 the share is 20. That makes 5 steps, one too many,
        // so the loop below moves to 50, which makes 2.
        step = std::fabs(range) / (count + 1);
        if (logarithmic_) step = LogStep(step);
    }
    // On the axis along which the points run, a step below 1 would label places between them. If a
    // bound series has no more points than count, the step is raised to at least 1: a range of 2
    // with a count of 5 starts at 0.33 and becomes 1.
    if (range >= 1.1 && chart_) {
        for (int i = 0; i < chart_->NumSeries(); ++i) {
            const TChartSeries* series = chart_->GetSeriesAt(i);
            if (!series->Active() || !series->IsBoundToAxis(this)) continue;
            const bool indexAxis = series->YMandatory() == horizontal_;
            if (indexAxis && series->Count() <= count) {
                step = std::fmax(step, 1);
                break;
            }
        }
    }
    if (labels_->Separation() != 0 && range != 0 && step != 0) {
        for (;;) {
            const double q = range / step;
            // A quotient beyond 32 bits counts as too many labels without being rounded. The
            // negated test treats NaN the same way.
            const bool huge = !(std::fabs(q) < 2147483647);
            if (!huge && Round(q) <= count) break;
            double next;
            if (logarithmic_) {
                // A base below 1 only shrinks the step, which then never comes down to the count:
                // the walk would end at the smallest step, after as many turns as the doubles allow.
                if (logarithmicBase_ < 1) {
                    step = 0;
                    break;
                }
                next = step * logarithmicBase_;
                // A base near 1 grows the step by a hair a turn: the turns that surely still leave
                // too many labels (those to half a label above the count, less one) are taken at once.
                const double turns =
                    std::floor(std::log(q / (count + 0.5)) / std::log1p(logarithmicBase_ - 1)) - 1;
                // With base 1.001, a quotient of 1000 and a count of 9, this takes 4657 turns in
                // one multiplication. Shorter walks go turn by turn.
                if (std::isfinite(turns) && turns > 64) next = step * std::pow(logarithmicBase_, turns);
            } else if (increment_ > 0 && !huge)
                next = step * 2;
            else
                next = NiceStep(step);
            // Stops where growing no longer changes the step.
            if (!(next != step)) break;
            step = next;
            // Once the step exceeds the range, growing it further gains nothing; an infinite step
            // ends the walk too and is replaced by the range below.
            if (!(range >= step) || !std::isfinite(step)) break;
        }
    }
    if (std::isinf(step)) return range;
    return std::fmax(step, SmallestStep);
}

// Separation is added to the label before dividing: 50 pixels with 10 percent need 55, so an axis
// of 400 pixels aims for 7 labels. Without a length or a label size it aims for one.
double TChartAxis::StepForLabelSize(int size) const
{
    int count = 1;
    if (size > 0 && size_ > 0) {
        const double room = labels_->Separation() > 0 ? size + static_cast<double>(Round(labels_->Separation() / 100.0 * size))
                                                  : size;
        count = static_cast<int>(Round(size_ / room));
    }
    return IncrementForCount(count);
}

void TChartAxis::SetAxisValuesFormat(const String& value) { change(axisValuesFormat_, value); }

bool TChartAxis::IsAxisValuesFormatStored() const { return axisValuesFormat_ != "#,##0.###"; }

void TChartAxis::SetDateTimeFormat(const String& value) { change(dateTimeFormat_, value); }

// The chart's event and then the hook may rewrite the text; both also run while labels are merely
// measured, since LabelExtent and WidestLabel come through here.
String TChartAxis::ValueToLabelText(double value) const
{
    String text;
    if (ShowsDateTime()) {
        const String format = dateTimeFormat_.empty() ? PickDateTimeFormat(static_cast<double>(range_))
                                                      : dateTimeFormat_;
        text = FormatDateTime(format, value);
    } else if (GeographicLabels) {
        text = GeographicLabelText(value, horizontal_);
    } else {
        text = FormatFloat(axisValuesFormat_, value);
    }
    // No series or point belongs to a plain axis value, hence the null and the -1.
    if (chart_ && chart_->HasGetAxisLabel())
        chart_->OnGetAxisLabel()(const_cast<TChartAxis*>(this), nullptr, -1, text);
    if (LabelTextHook) LabelTextHook(const_cast<TChartAxis&>(*this), value, text);
    // Done last, so that blanks put in by the event or the hook break lines as well.
    if (labels_->MultiLine()) std::replace(text.begin(), text.end(), ' ', LineBreakChar);
    return text;
}

// Gives the room a label takes along the axis, not across it: its width on a horizontal axis at
// angle 0, but the height of its lines at 90 or 270. Slanted labels count with their full
// unrotated width.
int TChartAxis::LabelExtent(double value) const
{
    // One pixel in effect lifts the limit on the number of labels. It also serves where there is
    // no canvas to measure with.
    if (labels_->GridIgnoresLabelSize() || !chart_ || !chart_->Canvas3D()) return 1;
    int lines = 0;
    const int width = chart_->TextBlockWidth(ValueToLabelText(value), lines, ttfNormal);
    const int angle = labels_->Angle();
    const bool across = horizontal_ ? angle == 90 || angle == 270 : angle == 0 || angle == 180;
    return across ? chart_->Canvas3D()->StandardTextHeight() * lines : width;
}

// Drops the stored results when they belong to another range or size, and marks the empty store
// with the present ones. open is carried over, because clearing it would turn the storing off for
// a scope that is still running.
void TChartAxis::keepMeasures() const
{
    if (measures_.open == 0 || measuredFor()) return;
    const int open = measures_.open;
    measures_ = {};
    measures_.open = open;
    measures_.low = workMinimum_;
    measures_.high = workMaximum_;
    measures_.size = size_;
}

// Measures both ends and some values between them, since the widest text need not be at an end,
// and sizes the step for the largest.
double TChartAxis::ComputeLabelStep() const
{
    // The font must be chosen before any text is measured. It is set ahead of the early return, so
    // the canvas ends up with the labels' font in either case.
    if (chart_ && chart_->Canvas3D() && labels_->Font()) chart_->Canvas3D()->UseFont(*labels_->Font());
    keepMeasures();
    if (measures_.hasStep && measuredFor()) return measures_.step;
    double low = workMinimum_, high = workMaximum_;
    // Measures the values that rounded labels fall on: with an increment of 5, a range from 3 to
    // 48 is measured at 0 and 45.
    if (labels_->RoundFirst() && increment_ != 0) {
        low = std::trunc(low / increment_) * increment_;
        high = std::trunc(high / increment_) * increment_;
    }
    int extent = std::max(LabelExtent(low), LabelExtent(high));
    if (increment_ == 0) {
        // A whole midpoint is halved until it has decimals, so that such a label is measured.
        double middle = (low + high) * 0.5;
        // For 0 to 10 the midpoint 5 becomes 2.5. Zero stays whole however often it is halved, so
        // it is let through at once.
        for (int i = 0; i < 2000 && middle != 0 && std::isfinite(middle) && middle == std::trunc(middle); ++i)
            middle *= 0.5;
        extent = std::max(extent, LabelExtent(middle));
    } else {
        // Neighbours of the ends can be wider than the ends: from 0 to 1 by 0.25, the labels 0.25
        // and 0.75 need more room.
        extent = std::max({extent, LabelExtent(high - increment_), LabelExtent(low + increment_)});
    }
    double step = StepForLabelSize(extent);
    // Alternating labels lie in two rows, so neighbours within a row are two steps apart and the
    // step may be halved. On a logarithmic axis steps are factors, so one factor is taken out
    // instead.
    if (labels_->Alternate()) step = logarithmic_ ? step / logarithmicBase_ : step / 2;
    if (measuredFor()) {
        measures_.step = step;
        measures_.hasStep = true;
    }
    return step;
}

// Moves only ends that are both automatic and set to round, and only outwards: with a step of 20,
// a range from 3 to 97 becomes 0 to 100.
void TChartAxis::RoundRangeToIncrement()
{
    if (size_ == 0 || zeroRange_) return;
    const bool roundMaximum = maximumRound_ && (automatic_ || automaticMaximum_);
    const bool roundMinimum = minimumRound_ && (automatic_ || automaticMinimum_);
    if (!roundMaximum && !roundMinimum) return;
    // Taken once before either end moves, because the step depends on the working range and both
    // ends must use the same one.
    const double step = ComputeLabelStep();
    if (step == 0) return;
    if (roundMaximum) workMaximum_ = step * std::ceil(workMaximum_ / step);
    if (roundMinimum) workMinimum_ = step * std::floor(workMinimum_ / step);
    // The ends were written directly, so the scale has to be brought in line with them.
    RecalcScale();
}


// The first active bound series that prefers something other than values decides. Bound series
// that all prefer values give talValue, and an axis without any gives talNone.
TAxisLabelStyle TChartAxis::EffectiveLabelStyle() const
{
    if (parentAxis_) return parentAxis_->EffectiveLabelStyle();
    if (!chart_) return talNone;
    bool bound = false;
    for (int i = 0; i < chart_->NumSeries(); ++i) {
        TChartSeries* series = chart_->GetSeriesAt(i);
        if (!series->Active() || !series->IsBoundToAxis(this)) continue;
        bound = true;
        const TAxisLabelStyle style = series->PreferredLabelStyle(this);
        if (style != talValue) return style;
    }
    return bound ? talValue : talNone;
}

// One active series that spans a stretch of depth is enough for numeric labels; if each lies at a
// single depth, or there is no chart, texts are used.
TAxisLabelStyle TChartDepthAxis::EffectiveLabelStyle() const
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart)
        for (int i = 0; i < chart->NumSeries(); ++i) {
            TChartSeries* series = chart->GetSeriesAt(i);
            if (series->Active() && series->LowestZ() != series->HighestZ()) return talValue;
        }
    return talText;
}
