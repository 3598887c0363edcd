// Pixel columns of a line from its stored values.
#include "chart/series/LineColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "chart/canvas/ZebCanvas.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "platform/rtl/CpuFeatures.h"

namespace {
bool LanesAvx2 = true;
}  // namespace

void SetLineColumnsAvx2(bool on) { LanesAvx2 = on; }

namespace {

// A linear axis (of either direction) turns ordered values into ordered pixels. A logarithmic one
// does not: values at or below zero land on its minimum's end, small positive ones beyond it.
bool MonotoneAxis(const TChartAxis* axis)
{
    return axis && !axis->Logarithmic() && !axis->HorizValueToPixelHook && !axis->VertValueToPixelHook;
}

struct TColumnValues {
    double lowest, highest, travel;
    bool finite;  // every value is finite
};

// Eight lanes of extremes and travel, and their sum in one order however wide the processor's
// vectors are: the same columns on every machine.
struct TLanes {
    double low[8], high[8], walked[8];
};

void Reduce(const TLanes& lanes, TColumnValues& r)
{
    r.travel = 0;
    for (int k = 0; k < 8; ++k) {
        r.lowest = lanes.low[k] < r.lowest ? lanes.low[k] : r.lowest;
        r.highest = lanes.high[k] > r.highest ? lanes.high[k] : r.highest;
    }
    for (int k = 0; k < 8; k += 2) r.travel += lanes.walked[k] + lanes.walked[k + 1];
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) int ColumnLanesAvx2(const double* y, int from, int to, TLanes& lanes)
{
    __m256d low[2], high[2], walked[2];
    for (int k = 0; k < 2; ++k)
        low[k] = high[k] = _mm256_set1_pd(y[from]), walked[k] = _mm256_setzero_pd();
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    int i = from + 1;
    for (; i + 8 <= to + 1; i += 8)
        for (int k = 0; k < 2; ++k) {
            const __m256d v = _mm256_loadu_pd(y + i + 4 * k), before = _mm256_loadu_pd(y + i + 4 * k - 1);
            low[k] = _mm256_min_pd(v, low[k]);
            high[k] = _mm256_max_pd(v, high[k]);
            walked[k] = _mm256_add_pd(walked[k], _mm256_and_pd(_mm256_sub_pd(v, before), magnitude));
        }
    for (int k = 0; k < 2; ++k) {
        _mm256_storeu_pd(lanes.low + 4 * k, low[k]);
        _mm256_storeu_pd(lanes.high + 4 * k, high[k]);
        _mm256_storeu_pd(lanes.walked + 4 * k, walked[k]);
    }
    return i;
}
#endif

#if defined(__SSE2__)
int ColumnLanesSse2(const double* y, int from, int to, TLanes& lanes)
{
    __m128d low[4], high[4], walked[4];
    for (int k = 0; k < 4; ++k) low[k] = high[k] = _mm_set1_pd(y[from]), walked[k] = _mm_setzero_pd();
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    int i = from + 1;
    for (; i + 8 <= to + 1; i += 8)
        for (int k = 0; k < 4; ++k) {
            const __m128d v = _mm_loadu_pd(y + i + 2 * k), before = _mm_loadu_pd(y + i + 2 * k - 1);
            low[k] = _mm_min_pd(v, low[k]);
            high[k] = _mm_max_pd(v, high[k]);
            walked[k] = _mm_add_pd(walked[k], _mm_and_pd(_mm_sub_pd(v, before), magnitude));
        }
    for (int k = 0; k < 4; ++k) {
        _mm_storeu_pd(lanes.low + 2 * k, low[k]);
        _mm_storeu_pd(lanes.high + 2 * k, high[k]);
        _mm_storeu_pd(lanes.walked + 2 * k, walked[k]);
    }
    return i;
}
#endif

// A column's extremes and the path's travel, eight values a step where the processor has vectors:
// a column holds a thousand points or more, and one chain of compares and sums would wait on
// itself at every point. A value that is not a number never becomes an extreme (min and max keep
// the extreme so far then), as in one chain. The travel is not finite when a value is not (or
// when finite values sum past the largest double: such a column is then drawn point by point).
TColumnValues ColumnValues(const double* y, int from, int to)
{
    TColumnValues r{y[from], y[from], 0, false};
    int i = from + 1;
    if (to - from >= 16) {
        TLanes lanes;
#if defined(__x86_64__) && defined(__GNUC__)
        if (LanesAvx2 && CpuHasAvx2())
            i = ColumnLanesAvx2(y, from, to, lanes);
        else
#endif
#if defined(__SSE2__)
            i = ColumnLanesSse2(y, from, to, lanes);
#else
            i = from + 1;
#endif
        if (i > from + 1) Reduce(lanes, r);
    }
    for (; i <= to; ++i) {
        const double v = y[i];
        r.lowest = v < r.lowest ? v : r.lowest;
        r.highest = v > r.highest ? v : r.highest;
        r.travel += std::fabs(v - y[i - 1]);
    }
    r.finite = y[from] - y[from] == 0 && r.travel - r.travel == 0;
    return r;
}

// Rows in place, each less offset, each equal to the one before left out; returns the rows kept.
// `last` is the row before the first (none: -1).
int DistinctRows(int* rows, int i, int count, int offset, int n, int last)
{
    for (; i < count; ++i) {
        const int row = rows[i] - offset;
        rows[n] = row;
        n += row != last;
        last = row;
    }
    return n;
}

#if defined(__x86_64__) && defined(__GNUC__)
// For each mask of the eight lanes to keep, the kept lanes' indices packed to the front.
struct TCompress {
    std::uint8_t lanes[256][8];
    std::uint8_t kept[256];
};

constexpr TCompress MakeCompress()
{
    TCompress c{};
    for (int mask = 0; mask < 256; ++mask) {
        int n = 0;
        for (int lane = 0; lane < 8; ++lane)
            if (mask >> lane & 1) c.lanes[mask][n++] = static_cast<std::uint8_t>(lane);
        c.kept[mask] = static_cast<std::uint8_t>(n);
    }
    return c;
}

constexpr TCompress Compress = MakeCompress();

// DistinctRows eight rows a step, the repeats left out by packing the lanes that differ from the
// lane before: one chain of compares and a store at a moving place waited on each other point
// after point. The kept rows are written at or before the block read, never past the next one.
__attribute__((target("avx2"))) int DistinctRowsAvx2(int* rows, int count, int offset)
{
    const __m256i before = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6), less = _mm256_set1_epi32(offset);
    __m256i last = _mm256_set1_epi32(-1);  // lane 7: the row before
    int n = 0, i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i here = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows + i)), less);
        // Each lane's row before: the lane below, and for lane 0 the last block's lane 7.
        const __m256i previous = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(here, before),
                                                    _mm256_permutevar8x32_epi32(last, _mm256_set1_epi32(7)), 1);
        const int keep = ~_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(here, previous))) & 0xFF;
        const __m256i lanes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Compress.lanes[keep])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + n), _mm256_permutevar8x32_epi32(here, lanes));
        n += Compress.kept[keep];
        last = here;
    }
    return DistinctRows(rows, i, count, offset, n, i > 0 ? _mm256_extract_epi32(last, 7) : -1);
}
#endif

// The first value from `from` on equal to lowest or highest, one of which is there.
int FirstExtremeFrom(const double* y, int from, double lowest, double highest)
{
    while (y[from] != lowest && y[from] != highest) ++from;
    return from;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) int FirstExtremeAvx2(const double* y, int from, int to, double lowest, double highest)
{
    const __m256d low = _mm256_set1_pd(lowest), high = _mm256_set1_pd(highest);
    int i = from;
    for (; i + 8 <= to + 1; i += 8) {
        int mask = 0;
        for (int k = 0; k < 2; ++k) {
            const __m256d v = _mm256_loadu_pd(y + i + 4 * k);
            mask |= _mm256_movemask_pd(_mm256_or_pd(_mm256_cmp_pd(v, low, _CMP_EQ_OQ), _mm256_cmp_pd(v, high, _CMP_EQ_OQ)))
                    << 4 * k;
        }
        if (mask) return i + __builtin_ctz(static_cast<unsigned>(mask));
    }
    return FirstExtremeFrom(y, i, lowest, highest);
}
#endif

// The first of the values from..to equal to one of their extremes (values among them, not NaN),
// eight values a step where the processor has AVX2: a value at a time, each compare waited on the
// branch of the one before, a tenth of a crowded line's frame.
int FirstExtreme(const double* y, int from, [[maybe_unused]] int to, double lowest, double highest)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (LanesAvx2 && CpuHasAvx2()) return FirstExtremeAvx2(y, from, to, lowest, highest);
#endif
    return FirstExtremeFrom(y, from, lowest, highest);
}

// A run of a column's points walked from its first through its extremes, the nearer one first, to
// its last.
std::array<double, 4> RunWalk(const double* y, int from, int to)
{
    const TColumnValues run = ColumnValues(y, from, to);
    const double first = y[from];
    const bool lowFirst = first - run.lowest <= run.highest - first;
    return {first, lowFirst ? run.lowest : run.highest, lowFirst ? run.highest : run.lowest, y[to]};
}

}  // namespace

int TLineColumn::Walk(int* rows) const
{
    rows[0] = lowFirst ? low : high;
    rows[1] = lowFirst ? high : low;
    rows[2] = last;
    return 3;
}

bool TLineColumns::Applies(const TChartSeries& series)
{
    // A value set out of its place (SetValueAt), or one that is not a number, leaves a list
    // unsorted: its columns are no longer runs of neighbours.
    const TChartValueList& xs = *series.XValues();
    const bool sorted = xs.Order() == loAscending ? xs.KnownAscending()
                        : xs.Order() == loDescending ? xs.KnownDescending()
                                                     : false;
    return sorted && MonotoneAxis(series.GetHorizAxis()) && MonotoneAxis(series.GetVertAxis());
}

TLineColumns::TLineColumns(const TChartSeries& series, int from, int to, int pointsWithRows)
    : series_(series),
      xs_(series.XValues()->Values()),
      ys_(series.YValues()->Values()),
      at_(from),
      to_(to),
      pointsWithRows_(pointsWithRows)
{
}

// The first point after `from` outside column x. Columns of evenly spread points are about as long
// as the one before: two tests there, near the values just read, mostly find the end, where a
// gallop from the start reaches far ahead into values not yet in the cache.
int TLineColumns::columnEnd(int from, int x)
{
    const auto inColumn = [&](int i) { return series_.ValueScreenX(xs_[i]) == x; };
    const int guess = from + length_;  // past the column if it is as long as the last
    int end;
    if (length_ < 2 || guess > to_)
        end = RunEnd(from, to_, inColumn);
    else if (!inColumn(guess - 1))
        end = RunEnd(from, guess - 2, inColumn);
    else
        end = inColumn(guess) ? RunEnd(guess, to_, inColumn) : guess;
    length_ = end - from;
    return end;
}

bool TLineColumns::Next(TLineColumn& column)
{
    if (at_ > to_) return false;
    const int from = at_;
    const int x = series_.ValueScreenX(xs_[from]);
    const int to = columnEnd(from, x) - 1;
    at_ = to + 1;
#if defined(__GNUC__)
    // The next column's values, while this one is read: a frame reads the values from memory, and
    // a column is too short for the processor's own prefetch to catch up within it.
    if (at_ <= to_) {
        const int end = std::min(at_ + length_, to_ + 1);
        for (int i = at_; i < end; i += 8) __builtin_prefetch(ys_ + i);
        __builtin_prefetch(xs_ + end - 1);
    }
#endif
    column.x = x;
    column.from = from;
    column.to = to;
    if (to - from + 1 < pointsWithRows_) {
        column.first = column.last = column.low = column.high = 0;
        column.lowFirst = column.finite = true;
        return true;
    }
    const double* y = ys_;
    const TColumnValues values = ColumnValues(y, from, to);
    const double lowest = values.lowest, highest = values.highest;
    // Which extreme the points reach first: the column's values are in the cache by now.
    const bool lowestFirst = !(highest > lowest) || y[FirstExtreme(y, from, to, lowest, highest)] == lowest;
    column.finite = values.finite;
    column.crossings = highest > lowest ? values.travel / (highest - lowest) : 0;
    column.first = series_.ValueScreenY(y[from]);
    column.last = series_.ValueScreenY(y[to]);
    const int a = series_.ValueScreenY(lowest), b = series_.ValueScreenY(highest);
    // An axis drawn upwards puts the lowest value on the largest row.
    const bool upwards = a > b;
    column.low = upwards ? b : a;
    column.high = upwards ? a : b;
    column.lowFirst = upwards ? !lowestFirst : lowestFirst;
    return true;
}

void TLineColumns::rowsOf(const TLineColumn& column, const double* y, int count, int* rows) const
{
    const TChartAxis& axis = *series_.GetVertAxis();
    axis.LinearPixels(y, count, false, rows);
    for (int i = 0; i < count; ++i) rows[i] -= column.low;
}

int TLineColumns::distinctRowsOf(const TLineColumn& column, const double* y, int count, int* rows) const
{
    series_.GetVertAxis()->LinearPixels(y, count, false, rows);
#if defined(__x86_64__) && defined(__GNUC__)
    if (LanesAvx2 && CpuHasAvx2()) return DistinctRowsAvx2(rows, count, column.low);
#endif
    return DistinctRows(rows, 0, count, column.low, 0, -1);
}

int* TLineColumns::pathRoom(int count)
{
    // Eight more: the vector conversion writes past the rows it keeps.
    if (rowsOfPoints_.size() < static_cast<size_t>(count) + 8) rowsOfPoints_.resize(static_cast<size_t>(count) + 8);
    return rowsOfPoints_.data();
}

void TLineColumns::CountStrokes(const TLineColumn& column, int* covers, int* tops, int* bottoms,
                                std::span<const int> then, std::span<const int> before)
{
    const int span = column.high - column.low;
    const int count = column.to - column.from + 1;
    const bool runs = count > RunLength;
    const int comeFrom = static_cast<int>(before.size());
    const int pathLength =
        comeFrom + (runs ? 4 * ((count + RunLength - 1) / RunLength) : count) + static_cast<int>(then.size());
    int* path = pathRoom(pathLength);
    for (int k = 0; k < comeFrom; ++k) path[k] = before[static_cast<size_t>(k)] - column.low;
    const auto goOn = [&](int n) {
        for (const int row : then) path[n++] = row - column.low;
        return n;
    };
    if (!runs) {
        // A point on the row of the one before adds nothing to the counts (the strokes into it and
        // out of it are those of a single point there), and a slow signal has many: left out, the
        // count of a column of them no longer waits on its own row's sum point after point.
        const int points = distinctRowsOf(column, ys_ + column.from, count, path + comeFrom);
        countPath(path, goOn(comeFrom + points), 0, span, covers, tops, bottoms);
        return;
    }
    std::fill_n(covers, span + 1, 0);
    std::fill_n(tops, span + 1, 0);
    std::fill_n(bottoms, span + 1, 0);
    int n = comeFrom;
    for (int k = column.from; k <= column.to; k += RunLength) {
        const int end = std::min(k + RunLength - 1, column.to);
        rowsOf(column, RunWalk(ys_, k, end).data(), 4, path + n);
        // As many points as rows or more: every row between the run's extremes holds a point,
        // where the strokes into and out of it overlap.
        const int above = std::min(path[n + 1], path[n + 2]), below = std::max(path[n + 1], path[n + 2]);
        if (end - k >= below - above && below > above + 1) ++covers[above + 1], --covers[below];
        n += 4;
    }
    goOn(n);
    // A stroke from row a down to b passes over rows a .. b - 1, its ends at a and b. Points on
    // one row draw nothing.
    for (int i = 1; i < pathLength; ++i) {
        const int a = std::min(path[i - 1], path[i]), b = std::max(path[i - 1], path[i]);
        if (a == b) continue;
        ++covers[a], --covers[b];
        ++tops[a], ++bottoms[b];
    }
    for (int r = 1; r < span; ++r) covers[r] += covers[r - 1];
}

int TLineColumns::CountPieces(const TLineColumn& column, int segments, int drawn, bool joinedIn, bool joinedOut,
                              TStrokeColumnBatch& batch)
{
    const int count = column.to - column.from + 1;
    int* path = pathRoom(count);
    // Points on the row of the one before draw no segment, as the line leaves them out.
    const int n = distinctRowsOf(column, ys_ + column.from, count, path);
    for (int start = 0; start + 1 < n;) {
        const int end = std::min(n - 1, start + segments - drawn);
        const auto [low, high] = std::minmax_element(path + start, path + end + 1);
        const TStrokeColumnBatch::TCounts counts = batch.Add(column.x, column.low + *low, *high - *low, true);
        const TPathEnds ends{start > 0 || !joinedIn, end < n - 1 || !joinedOut};
        countPath(path + start, end - start + 1, *low, *high - *low, counts.covers, counts.tops, counts.bottoms, &ends);
        drawn = (drawn + end - start) % segments;
        start = end;
    }
    return drawn;
}

// The strokes between a path's points (at most RunLength and a closing pair), as CountStrokes counts them,
// taken a point at a time: a point is the upper end of the strokes towards it from below and the
// lower end of those from above, and where the path turns the strokes over its row start or end.
// Its three counts share one 64-bit word, 16 bits each with a sign (a row's counts stay under
// 2 * RunLength), changed once a point with no branch on the path's turns.
void TLineColumns::countPath(const int* path, int count, int from, int span, int* covers, int* tops, int* bottoms,
                             const TPathEnds* joined)
{
    marks_.assign(static_cast<size_t>(span) + 1, 0);
    std::int64_t* marks = marks_.data();
    const auto sign = [](int d) { return (d > 0) - (d < 0); };
    int into = 0;  // the way the stroke into the point goes: down (1), up (-1), none
    for (int i = 0; i < count; ++i) {
        const int here = path[i] - from;
        const int out = i + 1 < count ? sign(path[i + 1] - path[i]) : 0;
        // Strokes from here down start passing over rows here, those ending here stop; a stroke's
        // lower end is here, and its upper end. Joined, the line passing through keeps on, and so
        // does one going on out of the path.
        const bool on = joined && (into == out || (i == 0 && !joined->first) || (i + 1 == count && !joined->last));
        const std::int64_t starts = out - into, end = !on;
        const std::int64_t lower = ((into > 0) + (out < 0)) * end, upper = ((into < 0) + (out > 0)) * end;
        marks[here] += starts + lower * (1 << 16) + upper * (std::int64_t(1) << 32);
        into = out;
    }
    int over = 0;
    for (int r = 0; r <= span; ++r) {
        std::int64_t m = marks[r];
        const auto field = [&m] {
            const int v = static_cast<std::int16_t>(m & 0xFFFF);
            m = (m - v) >> 16;
            return v;
        };
        over += field();
        bottoms[r] = field();
        tops[r] = field();
        covers[r] = over;
    }
}

TStrokeColumnBatch::TCounts TStrokeColumnBatch::Add(int x, int top, int rows, bool joined)
{
    const size_t at = counts_.size(), each = static_cast<size_t>(rows) + 1;
    counts_.resize(at + 3 * each);
    columns_.push_back({x, top, rows, nullptr, nullptr, nullptr, joined});
    at_.push_back(at);
    int* counts = counts_.data() + at;
    return {counts, counts + each, counts + 2 * each};
}

void TStrokeColumnBatch::Flush(TZebCanvas& canvas)
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        const size_t each = static_cast<size_t>(columns_[i].rows) + 1;
        columns_[i].covers = counts_.data() + at_[i];
        columns_[i].tops = columns_[i].covers + each;
        columns_[i].bottoms = columns_[i].tops + each;
    }
    if (!columns_.empty()) canvas.StrokeColumns(columns_);
    columns_.clear();
    at_.clear();
    counts_.clear();
}
