/*
 * Computes the points of an output series from one or more source series. RecomputeFrom picks the
 * path: several data sources are combined by point index or by X value, while a single source goes
 * to FillFromSource, which reduces it whole, in periods or, for the moving variant, over a sliding
 * window. These paths gather values into the shared buffer work_, hand it to ComputeFromValues for
 * the actual formula, and insert the result into output_. They only add points, so the output has
 * to be empty before a run starts.
 */
#include "chart/core/ZebFunction.h"

#include <algorithm>
#include <cmath>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartException.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED_AS(TZebFunction, TZebFunctionClass)
{
    Prop("CalcByValue", &TZebFunction::CalcByValue, &TZebFunction::SetCalcByValue, false);
    Prop("IncludeNulls", &TZebFunction::IncludeNulls, &TZebFunction::SetIncludeNulls, true);
    Prop("Period", &TZebFunction::Period, &TZebFunction::SetPeriod, 0.0);
    PropEnum("PeriodAlign", &TZebFunction::PeriodAlign, &TZebFunction::SetPeriodAlign, paCenter,
             TFunctionPeriodAlignNames);
    PropEnum("PeriodStyle", &TZebFunction::PeriodStyle, &TZebFunction::SetPeriodStyle, psNumPoints,
             TFunctionPeriodStyleNames);
}

// The defaults 1.0 and paLast repeat what the constructor sets. Keep the two in step, because
// ReadState applies the published defaults before loading.
TV_PUBLISHED_AS(TZebMovingFunction, TZebFunctionClass)
{
    Prop("Period", &TZebMovingFunction::Period, &TZebMovingFunction::SetPeriod, 1.0);
    PropEnum("PeriodAlign", &TZebMovingFunction::PeriodAlign, &TZebMovingFunction::SetPeriodAlign, paLast,
             TFunctionPeriodAlignNames);
}

String EditorFormClassNameOfFunction(const TMetaClass& cls)
{
    // Climbs from the given class towards the root and stops at the first function metaclass. A
    // class with none in its ancestry gives an empty string.
    for (const TMetaClass* c = &cls; c; c = c->ClassParent())
        if (auto* function = dynamic_cast<const TZebFunctionClass*>(c)) return function->EditorFormClassName();
    return String();
}

namespace {
// Periods of whole points: at least one, at most the point count (round() of a huge period does
// not fit an int).
int pointsPerPeriod(double period, int count)
{
    // The negated test also catches NaN and infinity, so Round only sees values below count. With
    // 10 points, a period of 2.4 gives 2, 0.3 gives 1 and 50 gives 10.
    if (!(period < count)) return std::max(count, 1);
    return std::max(static_cast<int>(Round(period)), 1);
}
}  // namespace

TZebFunction::TZebFunction(TComponent* owner) : TComponent(owner) {}

void TZebFunction::Assign(TPersistent* source)
{
    // Copies the settings straight into the fields, bypassing the setters, and does not itself
    // request a recalculation. The link to the output series and the suspended state stay as they
    // are.
    if (auto* other = dynamic_cast<TZebFunction*>(source)) {
        calcByValue_ = other->calcByValue_;
        includeNulls_ = other->includeNulls_;
        period_ = other->period_;
        periodStyle_ = other->periodStyle_;
        periodAlign_ = other->periodAlign_;
        return;
    }
    TComponent::Assign(source);
}

void TZebFunction::HandleSeriesCleared() { owned_.EmptyAll(); }

void TZebFunction::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Drops the reference to a component that is being removed, so that owned_ does not keep a
    // pointer to it.
    if (operation == opRemove) owned_.Forget(component);
}

void TZebFunction::ReadState(TReader& reader)
{
    // The defaults must go in before the reader runs, so that values found in the stream override
    // them and not the other way round.
    ApplyPublishedDefaults(*this, &TComponent::StaticClass());
    TComponent::ReadState(reader);
}

void TZebFunction::SetCalcByValue(bool value) { Change(calcByValue_, value); }

void TZebFunction::SetIncludeNulls(bool value) { Change(includeNulls_, value); }

void TZebFunction::SetPeriod(double value)
{
    // Zero is accepted and has its own meaning: FillFromSource then reduces the whole source at
    // once.
    if (!(value >= 0)) throw ChartException(TxtFunctionPeriodShouldBe0);  // NaN too
    Change(period_, value);
}

void TZebFunction::SetPeriodAlign(TFunctionPeriodAlign value) { Change(periodAlign_, value); }

void TZebFunction::SetPeriodStyle(TFunctionPeriodStyle value) { Change(periodStyle_, value); }

void TZebFunction::SetOutputSeries(TChartSeries* series)
{
    // This early return also protects the else branch: when series is null there, output_ is known
    // to be set.
    if (output_ == series) return;
    if (series)
        series->AttachFunction(this);
    else
        output_->ForgetFunction();
}

void TZebFunction::SetParentComponent(TComponent* value)
{
    if (auto* series = dynamic_cast<TChartSeries*>(value)) SetOutputSeries(series);
}

void TZebFunction::ResumeRecalc()
{
    // Suspension is a single flag, not a counter, so one call ends it. It is cleared first because
    // RequestRecalc does nothing while it is set.
    if (!suspended_) return;
    suspended_ = false;
    RequestRecalc();
}

void TZebFunction::RequestRecalc()
{
    if (!suspended_ && output_) output_->RefreshData();
}

void TZebFunction::recalcAfterRefusal() noexcept
{
    // The refused value's error is the one reported; the old value's output is only rebuilt.
    try {
        RequestRecalc();
    } catch (...) {
    }
}

TChartValueList* TZebFunction::SourceValueList(TChartSeries* source) const
{
    // The list name is configured on the output's mandatory list but looked up in the source. An
    // empty name selects the source's own mandatory list.
    const String& name = output_ ? output_->MandatoryValueList()->ValueSource() : String();
    return name.empty() ? source->MandatoryValueList() : source->FindValueList(name);
}

void TZebFunction::SplitVerticalAxes()
{
    if (!output_) return;
    // Moves the output to the right axis and lets the two vertical axes meet at 70, so that the
    // left one ends where the right one starts.
    output_->SetVertAxis(aRightAxis);
    if (TCustomAxisPanel* chart = output_->ParentChart()) {
        chart->LeftAxis()->SetEndPosition(70);
        chart->RightAxis()->SetStartPosition(70);
    }
}

void TZebFunction::AddOutputPoint(bool sourceYMandatory, double value, double x)
{
    // The computed value belongs in the mandatory direction: Y when the flag is set, otherwise X,
    // with the position taking the other coordinate.
    if (sourceYMandatory)
        output_->InsertXY(x, value);
    else
        output_->InsertXY(value, x);
}

void TZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    const int n = chart->NumSeries();
    if (n == 0) return;
    TChartSeries* last = chart->GetSeriesAt(n - 1);
    // The last series becomes the output and the one before it the source. With a single series
    // the function is attached but no source is assigned.
    last->AttachFunction(this);
    if (n >= 2) last->SetDataSource(chart->GetSeriesAt(n - 2));
}

void TZebFunction::RecomputeFrom(TChartSeries* source)
{
    // A single source without points adds nothing, whereas the combining paths are entered on the
    // number of sources alone.
    if (suspended_ || !source || !output_) return;
    if (output_->DataSources().Count() > 1) {
        if (calcByValue_)
            combineByValue();
        else
            combineByIndex(source);
    } else if (source->Count() > 0) {
        FillFromSource(source, source->IndependentValueList());
    }
}

void TZebFunction::FillFromSource(TChartSeries* source, TChartValueList* list)
{
    if (period_ != 0)
        FillByPeriod(source, list);
    else
        FillWhole(source, list);
}

void TZebFunction::FillWhole(TChartSeries* source, TChartValueList* list)
{
    // The -1 asks ComputeOverRange for all points. The one result is drawn either as a single
    // point midway, so X from 2 to 10 puts it at 6, or as two points of equal value spanning the
    // lowest to the highest X. The single point takes its orientation from the output, the pair
    // from the source.
    const double value = ComputeOverRange(source, -1, -1);
    const double low = list->Lowest(), high = list->Highest();
    if (output_->SinglePointResult()) {
        AddOutputPoint(output_->YMandatory(), value, low + (high - low) / 2);
    } else {
        AddOutputPoint(source->YMandatory(), value, low);
        AddOutputPoint(source->YMandatory(), value, high);
    }
}

double TZebFunction::rangePeriodEnd(double boundary, bool& advanced) const
{
    double next = boundary + period_;
    TChartAxis* axis = output_->GetHorizAxis();
    const int stepIndex = DateTimeStepIndexOf(period_);
    // From half a month upwards, steps on a date axis follow the calendar, where months differ in
    // length, so adding a fixed number of days would drift. Other periods keep the plain sum.
    if (axis && axis->ShowsDateTime() && stepIndex >= dtHalfMonth && stepIndex < DateTimeStepCount) {
        TDateTime d = boundary;
        StepDateTime(true, d, stepIndex, period_);
        next = d;
    }
    // Reports whether the walk can go on. Adding 1 to a boundary of 1e17 leaves the double
    // unchanged, and without this flag the caller's loop would never end.
    advanced = next > boundary && std::isfinite(next);
    return next;
}

void TZebFunction::FillByPeriod(TChartSeries* source, TChartValueList* list)
{
    const int n = source->Count();
    const bool byRange = periodStyle_ == psRange;
    const int perPeriod = byRange ? 0 : pointsPerPeriod(period_, n);
    // The walk starts at the first X and ends once its boundary is past the highest finite X, the
    // last period taking what is left (X values that are not numbers, or infinite): X values in
    // any order meet their period on the way.
    const double highest = byRange && n > 0 ? list->Highest() : 0;
    double boundary = n > 0 ? list->ValueAt(0) : 0;
    if (byRange && n > 0) {
        // The walk starts at the first finite X: the others, wherever they stand, go with the last
        // period, and with none finite that period is the whole source.
        int first = 0;
        while (first < n && !std::isfinite(list->ValueAt(first))) ++first;
        if (first == n) {
            EmitPeriod(source, 0, n - 1, boundary);
            return;
        }
        boundary = list->ValueAt(first);
        // Refused before any point is added: a period this small against the span would make the
        // output too large to hold.
        const double periods = (highest - boundary) / period_;
        if (periods > MaxFunctionRangePeriods)
            throw ChartException(Format("Function Period %g makes more than %d periods over the source",
                                        {period_, MaxFunctionRangePeriods}));
    }
    int e = 0;
    // Here e is the first point not yet consumed and i the last point of the current period.
    // Counting points, 10 points with period 4 give 0 to 3 and 4 to 7; the third group would end
    // at 11, so points 8 and 9 produce no output. By range, X values 0, 1, 5 with period 2 give a
    // period with 0 and 1, an empty one from 2 to 4, and a last one with 5.
    while (e <= n - 1) {
        int i = e;
        double startX, endX = 0;
        bool nonEmpty = true;
        if (!byRange) {
            i = e + perPeriod - 1;
            startX = list->ValueAt(e);
            if (i < n) endX = list->ValueAt(i);
        } else {
            startX = boundary;
            bool advanced;
            const double next = rangePeriodEnd(boundary, advanced);
            // A period that no longer moves the boundary ends the run.
            if (!advanced) break;
            boundary = next;
            // Stays a thousandth of a period short of the boundary, so that a point aligned last
            // does not land on the start of the next period. Period 10 ending at 20 gives 19.99.
            endX = boundary - period_ * 0.001;
            // Once the boundary is past the highest X, the remaining points all go in here. An X
            // equal to the boundary is not past it and gets a further period, since periods
            // exclude their end.
            if (boundary > highest) {
                i = n - 1;
            } else {
                while (i < n - 1 && list->ValueAt(i + 1) < boundary) ++i;
                // The scan starts with i at e without testing e itself, so this check tells
                // whether the period holds any point at all.
                nonEmpty = list->ValueAt(e) < boundary;
            }
        }
        // Only the point-counting style can run beyond the source, which is how an incomplete last
        // group is dropped.
        if (i < n) {
            const double x = periodAlign_ == paFirst ? startX : periodAlign_ == paLast ? endX : (startX + endX) * 0.5;
            if (nonEmpty)
                EmitPeriod(source, e, i, x);
            else
                AddOutputPoint(source->YMandatory(), 0, x);
        }
        // An empty period leaves e in place, so the same point is tried against the next one. The
        // loop still advances because the boundary has moved.
        if (nonEmpty) e = i + 1;
    }
}

void TZebFunction::EmitPeriod(TChartSeries* source, int first, int last, double x)
{
    AddOutputPoint(source->YMandatory(), ComputeOverRange(source, first, last), x);
}

void TZebFunction::PutWorkValue(std::vector<double>& work, int position, double value)
{
    // Grows the buffer on demand but never shrinks it; callers trim it to the number of values
    // they stored.
    if (position >= static_cast<int>(work.size())) work.resize(static_cast<size_t>(position) + 1);
    work[static_cast<size_t>(position)] = value;
}

double TZebFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    // A first of -1 stands for the whole source, and last is then ignored.
    if (first == -1) {
        first = 0;
        last = source->Count() - 1;
    }
    TChartValueList* values = SourceValueList(source);
    work_.clear();
    int position = 0;
    // Skipped nulls leave no gap, because position advances only on a stored value: points 3 to 6
    // with 5 null give three values. If all are null, ComputeFromValues receives an empty vector.
    for (int i = first; i <= last; ++i)
        if (includeNulls_ || !source->IsNullPoint(i)) PutWorkValue(work_, position++, values->ValueAt(i));
    work_.resize(static_cast<size_t>(position));
    return ComputeFromValues(work_);
}

double TZebFunction::ComputeAcrossSourcesAt(const TDataSourcesList& sources, int index)
{
    work_.clear();
    int position = 0;
    for (TComponent* c : sources) {
        auto* s = dynamic_cast<TChartSeries*>(c);
        if (!s) continue;
        TChartValueList* values = SourceValueList(s);
        // Sources too short to have this index contribute nothing, so the number of values can
        // differ from one index to the next.
        if (values->Count() > index && (includeNulls_ || !s->IsNullPoint(index)))
            PutWorkValue(work_, position++, values->ValueAt(index));
    }
    work_.resize(static_cast<size_t>(position));
    return ComputeFromValues(work_);
}

double TZebFunction::ComputeAcrossSourcesAtX(const TDataSourcesList& sources, double x)
{
    work_.clear();
    int position = 0;
    for (TComponent* c : sources) {
        auto* s = dynamic_cast<TChartSeries*>(c);
        if (!s) continue;
        // Finds the point by its X value, so the same X may sit at a different index in each
        // source. A source without it is left out of the calculation.
        const int index = s->IndependentValueList()->IndexOfValue(x);
        if (index >= 0 && (includeNulls_ || !s->IsNullPoint(index)))
            PutWorkValue(work_, position++, SourceValueList(s)->ValueAt(index));
    }
    work_.resize(static_cast<size_t>(position));
    return ComputeFromValues(work_);
}

void TZebFunction::combineByIndex(TChartSeries* source)
{
    const TDataSourcesList& sources = output_->DataSources();
    // The longest source supplies X, label and orientation; on a tie the earlier candidate stays.
    // Sources of 3 and 5 points give 5 output points, the last two computed from the longer source
    // alone.
    TChartSeries* reference = source;
    for (TComponent* c : sources)
        if (auto* s = dynamic_cast<TChartSeries*>(c); s && s->Count() > reference->Count()) reference = s;
    for (int i = 0; i < reference->Count(); ++i) {
        const double x = reference->IndependentValueList()->ValueAt(i);
        const double value = ComputeAcrossSourcesAt(sources, i);
        const String label = reference->GetLabelAt(i);
        if (reference->YMandatory())
            output_->InsertXY(x, value, label);
        else
            output_->InsertXY(value, x, label);
    }
}

void TZebFunction::combineByValue()
{
    const TDataSourcesList& sources = output_->DataSources();
    std::vector<TChartSeries*> series;
    int m = 0;
    for (TComponent* c : sources)
        if (auto* s = dynamic_cast<TChartSeries*>(c)) {
            series.push_back(s);
            m = std::max(m, s->Count());
        }
    // Goes through the sources row by row, collecting the X values found at index i and computing
    // each across all sources. X values 1, 2 and 2, 3 meet 1 and 2 in the first row, then 2 again
    // and 3 in the second. Only 2 exists in both and becomes a real point; 1 and 3 become null
    // points, or are left out when includeNulls_ is off.
    for (int i = 0; i < m; ++i) {
        std::vector<double> xs;
        std::vector<std::pair<String, TChartSeries*>> labelled;
        for (TChartSeries* s : series) {
            if (i >= s->Count()) continue;
            const double x = s->IndependentValueList()->ValueAt(i);
            xs.push_back(x);
            if (!s->GetLabelAt(i).empty()) labelled.emplace_back(FloatToStr(x), s);
        }
        for (const double x : xs) {
            // The output itself records which X values are done, so points left over from an
            // earlier run would suppress new ones.
            if (output_->IndependentValueList()->IndexOfValue(x) >= 0) continue;
            const double value = ComputeAcrossSourcesAtX(sources, x);
            String label;
            // Labels are matched on the text form of X, among the sources that hold it in this
            // row. The first one in source order wins.
            const String text = FloatToStr(x);
            for (const auto& [valueText, s] : labelled)
                if (valueText == text) {
                    label = s->GetLabelAt(i);
                    break;
                }
            const bool everywhere = std::all_of(series.begin(), series.end(), [x](TChartSeries* s) {
                return s->IndependentValueList()->IndexOfValue(x) >= 0;
            });
            if (everywhere)
                output_->InsertXY(x, value, label);
            else if (includeNulls_)
                output_->AppendNullXY(x, value, label);
        }
    }
}

// ---- moving ----

TZebMovingFunction::TZebMovingFunction(TComponent* owner) : TZebFunction(owner)
{
    InitPeriod(1);
    OneSource = true;
    SetPeriodAlign(paLast);
}

void TZebMovingFunction::FillFromSource(TChartSeries* source, TChartValueList* list)
{
    // The window slides by one point at a time, so neighbouring results share all but one of their
    // points. With 5 points and period 3 the windows are 0 to 2, 1 to 3 and 2 to 4, giving three
    // results.
    const int n = source->Count();
    // A window of fewer points than the period gives nothing; below one point counts as one.
    if (!(Period() < n + 1.0)) return;
    // The test above keeps NaN and huge periods away from the int conversion, but rounding can
    // still exceed n. With 5 points, 5.4 rounds to 5 and gives one window, while 5.6 rounds to 6
    // and is stopped by the next check.
    const int p = std::max(static_cast<int>(Round(Period())), 1);
    if (n < p) return;
    for (int i = p - 1; i < n; ++i) {
        const int first = i - p + 1;
        const double x = PeriodAlign() == paFirst  ? list->ValueAt(first)
                         : PeriodAlign() == paLast ? list->ValueAt(i)
                                                   : (list->ValueAt(first) + list->ValueAt(i)) * 0.5;
        AddOutputPoint(source->YMandatory(), ComputeOverRange(source, first, i), x);
    }
}
