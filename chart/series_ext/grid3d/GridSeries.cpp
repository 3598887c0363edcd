/*
 * Keeps a lookup table from grid nodes to point indexes, and generates or loads the points it
 * describes. Changes to the data just mark the table stale; PrepareDraw rebuilds it, so many edits
 * cost one rebuild. A rebuild turns X and Z values into node numbers from 1, by rounding on a
 * regular grid or by distinct value on an irregular one, and also resets the column and row
 * counts. Code that reads nodes between a change and the next draw must call RebuildGridIndex
 * first.
 */
#include "chart/series_ext/grid3d/GridSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/canvas/Geometry.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "platform//classes/Component.h"

namespace {

// Holds the value lists' growth step at a whole grid for its lifetime.
class TGrowthStepScope {
public:
    // The larger step wins, so a small grid does not lower a step already in force. The destructor
    // restores the global even when filling the grid throws.
    explicit TGrowthStepScope(int step) : old_(ValueListGrowthStep) { ValueListGrowthStep = std::max(step, old_); }
    ~TGrowthStepScope() { ValueListGrowthStep = old_; }
    TGrowthStepScope(const TGrowthStepScope&) = delete;
    TGrowthStepScope& operator=(const TGrowthStepScope&) = delete;

private:
    int old_;
};

// Distinct finite values in ascending order (exact comparison).
std::vector<double> distinctValues(const TChartValueList& list)
{
    std::vector<double> v;
    v.reserve(static_cast<size_t>(list.Count()));
    // NaN has to be left out because it breaks the ordering std::sort relies on.
    for (int i = 0; i < list.Count(); ++i)
        if (std::isfinite(list.Values()[i])) v.push_back(list.Values()[i]);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Needs an ascending list. NaN equals nothing, so it gives -1 like a missing value.
int positionOf(const std::vector<double>& sorted, double value)
{
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), value);
    return at != sorted.end() && *at == value ? static_cast<int>(at - sorted.begin()) : -1;
}

// The whole number a value of a regular grid rounds to, halves to even (rint in the default rounding
// mode), in any range.
double wholeOf(double value) { return std::rint(value); }

// A count as an int holds it: the most an int holds beyond.
int boundedCount(double count)
{
    // Converting a double beyond the int range is undefined, so the comparison comes first.
    return count >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(count);
}

}  // namespace

TCustom3DGridSeries::TCustom3DGridSeries(TComponent* owner) : TCustom3DPaletteSeries(owner)
{
    TChartSeries::RemoveAllPoints();
}

void TCustom3DGridSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustom3DGridSeries*>(source)) {
        numX_ = s->numX_;
        numZ_ = s->numZ_;
        irregularGrid_ = s->irregularGrid_;
        gridIndexStale_ = true;
    }
    TCustom3DPaletteSeries::Assign(source);
}

void TCustom3DGridSeries::SetNumXValues(int value)
{
    if (value == numX_) return;
    // Checked before numX_ changes, so a refused size leaves the grid intact. When no grid can be
    // built the size is accepted, but the points are still removed and the series stays empty.
    if (CanBuildGrid()) CheckGridCells(value, numZ_);
    numX_ = value;
    RemoveAllPoints();
    RegenerateGrid();
}

void TCustom3DGridSeries::SetNumZValues(int value)
{
    if (value == numZ_) return;
    if (CanBuildGrid()) CheckGridCells(numX_, value);
    numZ_ = value;
    RemoveAllPoints();
    RegenerateGrid();
}

double TCustom3DGridSeries::NumXValuesUnbounded() const
{
    // The span is the larger one once boundedCount has capped it: whole values 0 and 3000000000
    // give numX_ 2147483647 but a span of 3000000001.
    return !irregularGrid_ && regularX_.Span() > numX_ ? regularX_.Span() : numX_;
}

void TCustom3DGridSeries::SetIrregularGrid(bool value)
{
    if (!AssignIfChanged(irregularGrid_, value)) return;
    gridIndexStale_ = true;
    InvalidateChart();
}

bool TCustom3DGridSeries::CanBuildGrid() const
{
    // Overrides even an assigned event.
    if (NoGridGeneration) return false;
    return bool(onGetYValue_) || ComponentState().Contains(csDesigning) || SampleMode;
}

double TCustom3DGridSeries::CellValue(int x, int z)
{
    if (onGetYValue_) return onGetYValue_(this, x, z);
    if (!ComponentState().Contains(csDesigning) && !SampleMode) return 0;
    // Dividing by the grid size keeps the shape the same at any resolution: at x = numX_ the first
    // angle is 5 whether there are 10 columns or 1000. BuildGrid stores the sizes before asking
    // for values for this reason.
    const double cx = std::cos(x / (0.2 * numX_)), cz = std::cos(z / (0.2 * numZ_));
    return 0.5 * cx * cx + cz * cz - std::cos(z / (0.5 * numZ_));
}

void TCustom3DGridSeries::BuildGrid(int numX, int numZ)
{
    if (!CanBuildGrid()) return;
    CheckGridCells(numX, numZ);
    numX_ = numX;
    numZ_ = numZ;
    {
        // The product fits an int because CheckGridCells has passed; negative sizes count as 0
        // here and make the loops below empty.
        const TGrowthStepScope growth(std::max(numX, 0) * std::max(numZ, 0));
        TChartSeries::RemoveAllPoints();
        const TPointUpdateBlock block(*this);
        // X runs fastest: a 3 x 2 grid is inserted as (1,1), (2,1), (3,1), (1,2), (2,2), (3,2).
        for (int z = 1; z <= numZ; ++z)
            for (int x = 1; x <= numX; ++x) InsertPoint3D(x, CellValue(x, z), z);
    }
    BuildPalette();
}

// Rows run along X and columns along Z, and -1 marks a node without a point.
void TCustom3DGridSeries::resizeIndex(int rows, int columns)
{
    gridRows_ = std::max(rows, 0);
    gridColumns_ = std::max(columns, 0);
    gridIndex_.assign(static_cast<size_t>(gridRows_) * static_cast<size_t>(gridColumns_), -1);
}

void TCustom3DGridSeries::TRegularAxis::Clear()
{
    dense_.clear();
    wholes_.clear();
    nodes_.clear();
    span_ = 0;
    follows_ = true;
}

// Values 3, 4 and 9 have a span of 7 and get nodes 1, 2 and 4. Node 3 stays empty for the gap, and
// follows_ turns false because 9 no longer sits at the offset that 3 and 4 share.
int TCustom3DGridSeries::TRegularAxis::Build(const double* values, int count)
{
    Clear();
    double low = std::numeric_limits<double>::infinity(), high = -low;
    int finite = 0;
    for (int i = 0; i < count; ++i)
        if (std::isfinite(values[i])) {
            const double whole = wholeOf(values[i]);
            low = std::min(low, whole);
            high = std::max(high, whole);
            ++finite;
        }
    if (finite == 0) return 0;
    span_ = high - low + 1;
    int node = 0;
    // The next node after a gap of the given width: one empty node stands for any wider gap.
    const auto next = [&](double gap) {
        // A gap of 2 misses one whole number and gets one empty node, so nodes still match values.
        // Wider gaps are shortened, which breaks that match.
        node += gap == 1 ? 1 : 2;
        if (gap > 2) follows_ = false;
        return node;
    };
    // Limits the table to four entries per finite value, duplicates counted: three values over 0
    // to 11 use it, over 0 to 12 they are sorted instead.
    if (high - low < 4.0 * finite) {
        // Dense: a table over the span, without sorting.
        low_ = low;
        dense_.assign(static_cast<size_t>(high - low) + 1, 0);
        for (int i = 0; i < count; ++i)
            if (std::isfinite(values[i])) dense_[static_cast<size_t>(wholeOf(values[i]) - low)] = 1;
        size_t last = 0;
        // Presence flags are overwritten by node numbers in place. Nodes start at 1, so 0 keeps
        // meaning no value.
        for (size_t at = 0; at < dense_.size(); ++at)
            if (dense_[at]) {
                dense_[at] = next(at == 0 ? 1 : static_cast<double>(at - last));
                last = at;
            }
        return node;
    }
    wholes_.reserve(static_cast<size_t>(finite));
    for (int i = 0; i < count; ++i)
        if (std::isfinite(values[i])) wholes_.push_back(wholeOf(values[i]));
    std::sort(wholes_.begin(), wholes_.end());
    // Duplicates must go before the gaps are measured, as a gap of 0 would be numbered like a wide
    // one.
    wholes_.erase(std::unique(wholes_.begin(), wholes_.end()), wholes_.end());
    nodes_.resize(wholes_.size());
    for (size_t i = 0; i < wholes_.size(); ++i) nodes_[i] = next(i == 0 ? 1 : wholes_[i] - wholes_[i - 1]);
    return node;
}

int TCustom3DGridSeries::TRegularAxis::NodeOf(double whole) const
{
    if (!dense_.empty()) {
        const double at = whole - low_;
        // Written as a negation so that NaN is rejected too, before the cast to an index.
        if (!(at >= 0 && at < static_cast<double>(dense_.size()))) return -1;
        const int node = dense_[static_cast<size_t>(at)];
        return node > 0 ? node : -1;
    }
    const int at = positionOf(wholes_, whole);
    return at < 0 ? -1 : nodes_[static_cast<size_t>(at)];
}

// When several points fall on one node, the one with the highest index is kept, since later points
// overwrite earlier ones.
void TCustom3DGridSeries::RebuildGridIndex()
{
    const int count = Count();
    const double* xs = XValues()->Values();
    const double* zs = ZValues()->Values();
    regularX_.Clear();
    regularZ_.Clear();
    if (count == 0) {
        // No node holds a point, whatever the sizes say.
        resizeIndex(0, 0);
    } else if (!irregularGrid_) {
        xStartsAtNonZero_ = XValues()->Lowest() != 0;
        zStartsAtNonZero_ = ZValues()->Lowest() != 0;
        const int nx = regularX_.Build(xs, count), nz = regularZ_.Build(zs, count);
        // One more than the node count because nodes start at 1; row 0 and column 0 stay empty.
        resizeIndex(nx + 1, nz + 1);
        for (int i = 0; i < count; ++i) {
            // Such a point has no node, and indexAt does not check its arguments.
            if (!std::isfinite(xs[i]) || !std::isfinite(zs[i])) continue;
            indexAt(regularX_.NodeOf(wholeOf(xs[i])), regularZ_.NodeOf(wholeOf(zs[i]))) = i;
        }
        // The counts are the spans, whatever nodes the index closed up.
        numX_ = boundedCount(regularX_.Span());
        numZ_ = boundedCount(regularZ_.Span());
    } else {
        // X values 0.5, 2 and 7.25 become nodes 1, 2 and 3 and numX_ 3; distances between them
        // play no part.
        const std::vector<double> dx = distinctValues(*XValues()), dz = distinctValues(*ZValues());
        const int nx = static_cast<int>(dx.size()), nz = static_cast<int>(dz.size());
        resizeIndex(nx + 1, nz + 1);
        for (int i = 0; i < count; ++i) {
            const int px = positionOf(dx, xs[i]), pz = positionOf(dz, zs[i]);
            if (px >= 0 && pz >= 0) indexAt(px + 1, pz + 1) = i;
        }
        numX_ = nx;
        numZ_ = nz;
    }
    gridIndexStale_ = false;
    ++gridIndexBuilds_;
}

void TCustom3DGridSeries::SetCellValue(int x, int z, double y)
{
    if (!gridIndexStale_) {
        const int p = GridIndexAt(x, z);
        if (p >= 0) {
            // A new height leaves the index as it is.
            settingCell_ = true;
            // The flag around this write keeps a notice arriving in NotifyDependents from marking
            // the index stale.
            YValues()->SetValueAt(p, y);
            settingCell_ = false;
            return;
        }
    }
    const int added = InsertPoint3D(x, y, z);
    if (!gridIndexStale_ && added >= 0 && x >= 0 && z >= 0 && x < gridRows_ && z < gridColumns_) indexAt(x, z) = added;
    // A new point can add a node or widen the span, so the node numbers have to be worked out
    // again.
    gridIndexStale_ = true;
}

void TCustom3DGridSeries::RemoveAllPoints()
{
    TCustom3DPaletteSeries::RemoveAllPoints();
    XValues()->SetOrder(loNone);
}

void TCustom3DGridSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TCustom3DPaletteSeries::NotifyDependents(kind, index);
    // The kind of notice is not examined: outside a height change made by SetCellValue, each one
    // makes the index stale.
    if (!settingCell_) gridIndexStale_ = true;
}

void TCustom3DGridSeries::PrepareDraw()
{
    TCustom3DPaletteSeries::PrepareDraw();
    // Runs after the inherited preparation, which may therefore still see the old index.
    if (gridIndexStale_) RebuildGridIndex();
}

void TCustom3DGridSeries::ReloadFromSource(TChartSeries* source)
{
    if (auto* s = dynamic_cast<TCustom3DGridSeries*>(source)) {
        numX_ = s->numX_;
        numZ_ = s->numZ_;
    }
    TCustom3DPaletteSeries::ReloadFromSource(source);
    InvalidateChart();
}

void TCustom3DGridSeries::FillWithSamples(int count)
{
    // Resolves a count of 0 as the sample count if positive, otherwise the default, just for this
    // check; the inherited call receives the count as given.
    CheckLimit(count != 0 ? count : SampleCount() > 0 ? SampleCount() : DefaultSampleCount(), MaxSampleCount());
    TCustom3DPaletteSeries::FillWithSamples(count);
}

void TCustom3DGridSeries::AddRandomPoints(int count, bool)
{
    // count is the length of one side, so 10 makes 100 points.
    CheckLimit(count, MaxSampleCount());
    if (count <= 0) return;
    const bool old = SampleMode;
    // Lets CanBuildGrid and CellValue use the sample formula at run time. The old mode is restored
    // on a throw too, or later builds would keep generating samples.
    SampleMode = true;
    try {
        BuildGrid(count, count);
    } catch (...) {
        SampleMode = old;
        throw;
    }
    SampleMode = old;
}

bool TCustom3DGridSeries::FunctionAcceptsSource(TChartSeries* series) const
{
    return dynamic_cast<TCustom3DGridSeries*>(series) != nullptr;
}

void TCustom3DGridSeries::LoadFromRGBArray(int width, int height, bool negative, const std::vector<Byte*>& rows)
{
    CheckGridCells(width, height);
    // Both sizes at once, as the setters would leave them one after the other.
    if (width != numX_ || height != numZ_) {
        numX_ = width;
        numZ_ = height;
        RemoveAllPoints();
        RegenerateGrid();
    }
    RebuildGridIndex();
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            const Byte* p = rows[static_cast<size_t>(r)] + 3 * c;
            // Packed as in the base class: a white pixel gives 16777215.
            const double value = p[2] + p[1] * 256.0 + p[0] * 65536.0;
            SetCellValue(c, r, negative ? -value : value);
        }
}

TV_PUBLISHED(TCustom3DGridSeries)
{
    Prop("IrregularGrid", &TCustom3DGridSeries::IrregularGrid, &TCustom3DGridSeries::SetIrregularGrid, false);
    // The default 10 here and for NumZValues equals the members' initial value; change them
    // together.
    Prop("NumXValues", &TCustom3DGridSeries::NumXValues, &TCustom3DGridSeries::SetNumXValues, 10);
    Prop("NumZValues", &TCustom3DGridSeries::NumZValues, &TCustom3DGridSeries::SetNumZValues, 10);
    Prop("OnGetYValue", &TCustom3DGridSeries::OnGetYValue, &TCustom3DGridSeries::SetOnGetYValue);
}
