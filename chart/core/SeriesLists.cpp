/*
 * Keeps ordered lists of series pointers, with the searches and bulk operations a chart runs over
 * them, and folds a master series' sub-series into its points. The detail list pairs entry i with
 * point i of its owner, and an empty entry stands for a point without a sub-series. Rebuild first
 * adds the points the owner lacks, then writes one aggregate per sub-series. The source list works
 * through the series that owns it, which checks new sources and undoes the links when the list is
 * cleared.
 */
#include "chart/core/SeriesLists.h"

#include <algorithm>

#include "chart/core/ChartSeries.h"
#include "platform/classes/Assign.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

TChartSeries* TCustomSeriesList::GetSeriesAt(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)];
}

int TCustomSeriesList::IndexOf(const TChartSeries* series) const
{
    const auto it = std::find(items_.begin(), items_.end(), series);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// Takes out the first occurrence only; a series listed twice stays listed once. The series itself
// is not freed.
int TCustomSeriesList::Remove(const TChartSeries* series)
{
    const int index = IndexOf(series);
    if (index >= 0) Delete(index);
    return index;
}

// Unlike GetSeriesAt this does not check its positions: both must lie in 0 .. Count-1.
void TCustomSeriesList::Exchange(int a, int b)
{
    std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
}

void TCustomSeriesList::InsertAt(int index, TChartSeries* series)
{
    // With two entries and index 5 the list first grows to five, three of them null, and the
    // insertion makes it six. An index inside the list just moves the later entries up.
    if (index > Count()) items_.resize(static_cast<size_t>(index));
    Insert(index, series);
}

// ---- chart's list ----

TChartSeries* TChartSeriesList::SeriesAtPoint(int x, int y, int& index) const
{
    // Runs from the end because later series are drawn over earlier ones. Each test overwrites
    // index, which is why it is set back to -1 after the loop.
    for (int i = Count() - 1; i >= 0; --i) {
        TChartSeries* series = GetSeriesAt(i);
        if (!series->Active()) continue;
        index = series->HitTest(x, y);
        if (index != -1) return series;
    }
    index = -1;
    return nullptr;
}

// True for an empty list.
bool TChartSeriesList::IsEverySeriesActive() const
{
    return std::all_of(begin(), end(), [](const TChartSeries* s) { return s->Active(); });
}

void TChartSeriesList::SetEverySeriesActive(bool value) const
{
    for (TChartSeries* series : *this) series->SetActive(value);
}

void TChartSeriesList::ClearAllPoints() const
{
    for (TChartSeries* series : *this) series->RemoveAllPoints();
}

void TChartSeriesList::FillAllWithSamples(int count) const
{
    for (TChartSeries* series : *this) series->FillWithSamples(count);
}

// ---- detail ----

TSeriesDetail::~TSeriesDetail()
{
    for (TChartSeries* sub : *this)
        if (sub) sub->Free();
}

void TSeriesDetail::DeleteRange(int start, int count)
{
    // The end is clamped to the list: start 2 and count 5 on four entries removes 3, then 2. Going
    // backwards keeps the positions still to be visited valid.
    const int end = std::min(start + count, Count());
    for (int i = end - 1; i >= start && i >= 0; --i) {
        if (TChartSeries* sub = GetSeriesAt(i)) sub->Free();
        Delete(i);
    }
}

void TSeriesDetail::Swap(int a, int b)
{
    // Both positions must exist before the exchange: swapping 1 and 4 in a list of two appends
    // three empty entries first.
    const int high = std::max(a, b);
    while (Count() <= high) AppendSeries(nullptr);
    Exchange(a, b);
}

void TSeriesDetail::SetAggregate(TSeriesDetailAggregate value) { if (AssignIfChanged(aggregate_, value)) Rebuild(); }

namespace {
double aggregateOf(const TChartValueList& list, TSeriesDetailAggregate aggregate)
{
    const int n = list.Count();
    // An empty list gives 0 for each aggregate; without this the average would divide by zero and
    // the minimum and maximum would read past the end.
    if (n == 0) return 0;
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += list.ValueAt(i);
    switch (aggregate) {
    case daSum: return sum;
    case daCount: return n;
    case daAverage: return sum / n;
    case daMin: return *std::min_element(list.Values(), list.Values() + n);
    case daMax: return *std::max_element(list.Values(), list.Values() + n);
    }
    return 0;
}
}  // namespace

void TSeriesDetail::Rebuild()
{
    TPointUpdateBlock block(*owner_);
    // The owner's point count is also the position of the next entry without a point. Points
    // beyond the detail list are left alone.
    while (owner_->Count() < Count()) {
        TChartSeries* sub = GetSeriesAt(owner_->Count());
        owner_->AppendMainValue(0, sub ? sub->Title() : String());
    }
    // A point whose entry is empty keeps the value it has.
    for (int j = 0; j < Count(); ++j)
        if (TChartSeries* sub = GetSeriesAt(j))
            owner_->MandatoryValueList()->SetValueAt(j, aggregateOf(*sub->MandatoryValueList(), aggregate_));
    owner_->InvalidateChart();
}

// ---- data sources ----

int TDataSourcesList::IndexOf(const TComponent* component) const
{
    const auto it = std::find(items_.begin(), items_.end(), component);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TDataSourcesList::AddSource(TComponent* component) { return owner_->AddSourceChecked(component, false); }

void TDataSourcesList::Clear()
{
    // Comes first, while items_ still lists the sources. The loop below then drops the free
    // notification of the sources that are not series.
    owner_->UnlinkFromSources();
    for (TComponent* c : items_)
        if (!dynamic_cast<TChartSeries*>(c)) c->RemoveFreeNotification(owner_);
    items_.clear();
    if (!owner_->ManualData()) owner_->RemoveAllPoints();
}

void FillSeriesNames(TStrings& strings, const TCustomSeriesList& list, bool useTitles)
{
    strings.BeginUpdate();
    for (TChartSeries* series : list)
        if (series && series->ShowInEditor() && !series->Internal())
            strings.AddObject(useTitles ? series->GetTitleOrName(true) : series->Name(), series);
    strings.EndUpdate();
}
