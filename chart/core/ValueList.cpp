/*
 * Keeps a column of doubles together with what is known about it: whether it rises or falls, its
 * extremes and its sums. A change to the values either updates these cached figures or marks them
 * stale, and the getters bring stale ones up to date. Extremes and sums go stale separately, so
 * asking for the range alone costs no pass over the sums. Reading a figure also clears modified_,
 * which lets SetDirty tell the owner about the next change.
 */
#include "chart/core/ValueList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chart/core/ChartSeries.h"
#include "chart/core/ErrorBox.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"

int ValueListGrowthStep = 1000;

TV_PUBLISHED(TChartValueList)
{
    Prop("DateTime", &TChartValueList::DateTime, &TChartValueList::SetDateTime)
        .NoDefault()
        .Stored(&TChartValueList::IsDateTimeStored);
    Prop("Name", &TChartValueList::Name, &TChartValueList::SetName).NoDefault();  // each list starts named
    PropEnum("Order", &TChartValueList::Order, &TChartValueList::SetOrder, loNone, TChartListOrderNames);
    Prop("ValueSource", &TChartValueList::ValueSource, &TChartValueList::SetValueSource);
}

TChartValueList::TChartValueList(TChartSeries* owner, const String& name) : owner_(owner), name_(name)
{
    if (owner_) owner_->ValueLists().Add(this);
}

TChartValueList::~TChartValueList() = default;

// Writes the fields directly, past the setters, so the owner neither reloads its data nor sorts
// its points. Any other source, null included, goes to the base class.
void TChartValueList::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TChartValueList*>(source)) {
        order_ = other->order_;
        dateTime_ = other->dateTime_;
        valueSource_ = other->valueSource_;
        return;
    }
    TPersistent::Assign(source);
}

void TChartValueList::SetDateTime(bool value)
{
    if (owner_)
        owner_->Change(dateTime_, value);
    else
        dateTime_ = value;
}

void TChartValueList::InitDateTime(bool value)
{
    dateTime_ = value;
    defaultDateTime_ = value;
}

void TChartValueList::SetValueSource(const String& value)
{
    if (AssignIfChanged(valueSource_, value) && owner_) owner_->RefreshData();
}

// Callers ask for one entry more than Count(), so a single step is enough. With a step of 1000 the
// reported capacity goes 1000, 2000, 3000, 4000 while the storage goes 1000, 2000, 4000: the
// fourth step finds the room already there and reserves nothing.
void TChartValueList::growFor(int count)
{
    if (count <= capacity_) return;
    // A step below 1 would never make room.
    capacity_ += std::max(ValueListGrowthStep, 1);
    if (values_.capacity() < static_cast<size_t>(capacity_))
        values_.reserve(std::max(static_cast<size_t>(capacity_), values_.capacity() * 2));
}

int TChartValueList::AddInOrder(double value)
{
    pendingValue_ = value;
    return InsertPendingValue();
}

// Looks from the end backwards, so a value that arrives in order needs no walk. Equal values stay
// in arrival order: ascending 1, 3, 5 with a new 3 stops at index 1 and inserts at 2. Under
// loNone, or for a NaN, the value is appended.
int TChartValueList::InsertPendingValue()
{
    const double value = pendingValue_;
    int index = Count();
    if (order_ == loAscending && index > 0 && value < values_.back()) {
        int i = index - 1;
        while (i >= 0 && values_[static_cast<size_t>(i)] > value) --i;
        index = i + 1;
    } else if (order_ == loDescending && index > 0 && value > values_.back()) {
        int i = index - 1;
        while (i >= 0 && values_[static_cast<size_t>(i)] < value) --i;
        index = i + 1;
    }
    InsertAt(index, value);
    return index;
}

// InsertAt has to call this before the value goes in, while before and after still index the old
// neighbours. The flags can only fall here. A NaN fails every compare, so it clears both unless it
// has no neighbour. Between 2 and 5, a 7 clears ascending_ because 7 <= 5 fails, and descending_
// because 2 >= 7 fails.
void TChartValueList::noteOrder(int before, double value, int after)
{
    const bool first = before < 0, last = after >= Count();
    const auto at = [&](int i) { return values_[static_cast<size_t>(i)]; };
    ascending_ = ascending_ && (first || at(before) <= value) && (last || value <= at(after));
    descending_ = descending_ && (first || at(before) >= value) && (last || value >= at(after));
}

void TChartValueList::InsertAt(int index, double value)
{
    growFor(Count() + 1);
    noteOrder(index - 1, value, index);
    if (index == Count()) {
        values_.push_back(value);
        noteAppended(value);
    } else {
        values_.insert(static_cast<size_t>(index), value);
        statsStale_ = extremesStale_ = true;
    }
    SetDirty(true);
}

void TChartValueList::noteAppended(double value)
{
    // The same steps, in the same order, as a full recompute over the list.
    if (!statsStale_) {
        // The first value is set rather than added, as RecomputeAllStats does: 0 + -0.0 would give
        // 0.0 and lose the sign.
        if (Count() == 1) {
            total_ = value;
            absTotal_ = std::fabs(value);
        } else {
            total_ += value;
            absTotal_ += std::fabs(value);
        }
    }
    if (extremesStale_ || !std::isfinite(value)) return;
    if (!anyFinite_) {
        lowest_ = highest_ = value;
        anyFinite_ = true;
    } else if (value < lowest_)
        lowest_ = value;
    else if (value > highest_)
        highest_ = value;
}

void TChartValueList::RemoveRange(int start, int count)
{
    // Cuts a range that reaches past the end: start 8 and count 5 in a list of 10 remove 2.
    count = std::min(count, Count() - start);
    if (count <= 0) return;
    // Values strictly between the extremes (or not finite) leave them where they are: a live
    // line dropping its oldest points keeps its values' range without a pass over the rest.
    if (!extremesStale_) {
        const double* v = values_.data() + start;
        bool inside = true;
        for (int i = 0; i < count; ++i) inside &= !(v[i] <= lowest_ || v[i] >= highest_);
        extremesStale_ = !inside;
    }
    values_.erase(static_cast<size_t>(start), static_cast<size_t>(start + count));
    // The known orders stay as they are, since leaving values out of an ordered run keeps it
    // ordered.
    statsStale_ = true;
    SetDirty(true);
}

void TChartValueList::RemoveAll()
{
    values_.release();
    capacity_ = 0;
    // With no values left both orders hold trivially. Without this reset a cleared flag would
    // outlast the data and shut the refilled list out of the quick path in ensureExtremes.
    ascending_ = descending_ = true;
    statsChanged();
}

void TChartValueList::statsChanged()
{
    statsStale_ = extremesStale_ = true;
    modified_ = true;
}

void TChartValueList::SetValueAt(int index, double value)
{
    noteOrder(index - 1, value, index + 1);
    values_[static_cast<size_t>(index)] = value;
    statsChanged();
    if (owner_) owner_->ValuesModified(index);
}

void TChartValueList::SwapValues(int a, int b)
{
    const bool alike = values_[static_cast<size_t>(a)] == values_[static_cast<size_t>(b)];
    // Only a swap of equal values is sure to keep an order, so any other clears both flags without
    // looking at the neighbours.
    ascending_ = ascending_ && alike;
    descending_ = descending_ && alike;
    std::swap(values_[static_cast<size_t>(a)], values_[static_cast<size_t>(b)]);
    statsChanged();
    if (owner_) owner_->ValuesModified(a);
}

void TChartValueList::FillWithIndexes()
{
    for (int i = 0; i < Count(); ++i) values_[static_cast<size_t>(i)] = i;
    ascending_ = true;
    descending_ = Count() <= 1;
    statsChanged();
    if (owner_) owner_->ValuesModified(0);
}

void TChartValueList::SortPoints()
{
    if (owner_) owner_->SortByValueList(this, order_);
}

void TChartValueList::RotateFirstToEnd()
{
    if (values_.empty()) return;
    // An ascending list whose first value equals its last holds one value throughout, so the move
    // changes nothing; otherwise the smallest lands after the largest.
    ascending_ = ascending_ && values_.front() == values_.back();
    descending_ = descending_ && values_.front() == values_.back();
    std::rotate(values_.begin(), values_.begin() + 1, values_.end());
    // The sums do not change with the order, but a recompute adds in index order; keep results
    // equal to one.
    statsStale_ = true;
}

// The owner hears of the first change after a read: a thousand appends with no read in between
// give one call. The index -1 names no single point.
void TChartValueList::SetDirty(bool value)
{
    if (AssignIfChanged(modified_, value) && value && owner_) owner_->ValuesModified(-1);
}

void TChartValueList::RecomputeAllStats()
{
    total_ = absTotal_ = 0;
    if (!values_.empty()) {
        total_ = values_.front();
        absTotal_ = std::fabs(total_);
        for (size_t i = 1; i < values_.size(); ++i) {
            total_ += values_[i];
            absTotal_ += std::fabs(values_[i]);
        }
    }
    if (extremesStale_) ensureExtremes();
    statsStale_ = false;
    modified_ = false;
}

// The extremes of the finite values, eight lanes at a time: an axis asks for them after every
// change (a live line drops its lowest X each frame), and one chain of compares and branches
// waits on itself at every value. A value that is not finite takes part as the lane's own start.
void TChartValueList::ensureExtremes()
{
    if (!extremesStale_) return;
    extremesStale_ = false;
    const size_t n = values_.size();
    // Values that never fall (a line's X values as they arrive) have theirs at the ends.
    if (ascending_ && n > 0 && std::isfinite(values_.front()) && std::isfinite(values_.back())) {
        // An ascending run can hold infinities only at its ends, and a NaN only as a lone value,
        // so two finite ends prove everything between them finite.
        lowest_ = values_.front(), highest_ = values_.back();
        anyFinite_ = true;
        return;
    }
    constexpr int Lanes = 8;
    const double* v = values_.data();
    const double inf = std::numeric_limits<double>::infinity();
    double low[Lanes], high[Lanes];
    for (int k = 0; k < Lanes; ++k) low[k] = inf, high[k] = -inf;
    size_t i = 0;
#if defined(__SSE2__)
    if (n >= Lanes) {
        const __m128d zero = _mm_setzero_pd(), up = _mm_set1_pd(inf), down = _mm_set1_pd(-inf);
        __m128d lo[Lanes / 2], hi[Lanes / 2];
        for (int k = 0; k < Lanes / 2; ++k) lo[k] = up, hi[k] = down;
        for (; i + Lanes <= n; i += Lanes)
            for (int k = 0; k < Lanes / 2; ++k) {
                const __m128d x = _mm_loadu_pd(v + i + 2 * size_t(k));
                // x - x is 0 for a finite x and NaN for an infinity or a NaN, so the mask is all
                // ones just for finite values.
                const __m128d finite = _mm_cmpeq_pd(_mm_sub_pd(x, x), zero);
                lo[k] = _mm_min_pd(_mm_or_pd(_mm_and_pd(finite, x), _mm_andnot_pd(finite, up)), lo[k]);
                hi[k] = _mm_max_pd(_mm_or_pd(_mm_and_pd(finite, x), _mm_andnot_pd(finite, down)), hi[k]);
            }
        for (int k = 0; k < Lanes / 2; ++k) _mm_storeu_pd(low + 2 * k, lo[k]), _mm_storeu_pd(high + 2 * k, hi[k]);
    }
#endif
    for (; i + Lanes <= n; i += Lanes)
        for (int k = 0; k < Lanes; ++k) {
            const double x = v[i + size_t(k)];
            const bool finite = x - x == 0;
            low[k] = finite && x < low[k] ? x : low[k];
            high[k] = finite && x > high[k] ? x : high[k];
        }
    for (; i < n; ++i) {
        const double x = v[i];
        const bool finite = x - x == 0;
        low[0] = finite && x < low[0] ? x : low[0];
        high[0] = finite && x > high[0] ? x : high[0];
    }
    for (int k = 1; k < Lanes; ++k) low[0] = std::min(low[0], low[k]), high[0] = std::max(high[0], high[k]);
    // With no finite value low[0] is still +inf and high[0] -inf, so the test fails and both
    // extremes read 0.
    anyFinite_ = low[0] <= high[0];
    lowest_ = anyFinite_ ? low[0] : 0;
    highest_ = anyFinite_ ? high[0] : 0;
}

void TChartValueList::ensureStats()
{
    if (statsStale_)
        RecomputeAllStats();
    else
        modified_ = false;
}

double TChartValueList::Highest()
{
    ensureExtremes();
    modified_ = false;
    return highest_;
}

double TChartValueList::Lowest()
{
    ensureExtremes();
    modified_ = false;
    return lowest_;
}

double TChartValueList::Sum()
{
    ensureStats();
    return total_;
}

double TChartValueList::AbsSum()
{
    ensureStats();
    return absTotal_;
}

void TChartValueList::OverrideAbsSum(double value)
{
    // The sums are made fresh first: were statsStale_ left set, the next AbsSum would recompute
    // and lose the given value.
    ensureStats();
    absTotal_ = value;
}

int TChartValueList::IndexOfValue(double value, int first, int last) const
{
    for (int i = std::max(first, 0); i <= last && i < Count(); ++i)
        if (values_[static_cast<size_t>(i)] == value) return i;
    return -1;
}

void TChartValueList::DefineProperties(TFiler& filer)
{
    TPersistent::DefineProperties(filer);
    // No writer is given, so the property is read from a stream that has it but not written by
    // this class.
    filer.DefineProperty(
        "Multiplier", [this](TReader& reader) { readMultiplier(reader); }, nullptr, false);
}

// The number is read in either case, which moves the reader past it. A 1 passes silently; any
// other value shows the message and is then dropped.
void TChartValueList::readMultiplier(TReader& reader)
{
    if (reader.ReadFloat() != 1)
        ShowErrorBox(String("Error: Multiplier property is obsolete.") + '\r' +
                     "Modify ZebDefs (enable Multiplier) and recompile.");
}
