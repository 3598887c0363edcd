// Pixel columns of a line from its stored values.
#include "chart/series/LineColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
// vectors are: the travel tells the antialiased walk how often to cross a span, and the picture
// is the same on every machine.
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

// Rows of values on a linear axis, as static_cast<int>(std::clamp((v - lowest) * scale + start,
// 1.0, top)), each row equal to the one before left out; returns the rows written. `last` is the
// row before the first value (none: -1).
struct TRowLine {
    double lowest, scale, start, top;
};

int DistinctRows(const TRowLine& line, const double* y, int i, int count, int* rows, int n, int last)
{
    for (; i < count; ++i) {
        const int row = static_cast<int>(std::clamp((y[i] - line.lowest) * line.scale + line.start, 1.0, line.top));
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

// DistinctRows eight values a step: the conversion in vectors (the same operations, so the same
// rows), the repeats left out by packing the lanes that differ from the lane before. A column's
// rows through one chain of compares and a store at a moving place waited on each other point
// after point. Writes up to seven ints past the rows it returns.
__attribute__((target("avx2"))) int DistinctRowsAvx2(const TRowLine& line, const double* y, int count, int* rows)
{
    const __m256d lowest = _mm256_set1_pd(line.lowest), scale = _mm256_set1_pd(line.scale),
                  start = _mm256_set1_pd(line.start), one = _mm256_set1_pd(1.0), top = _mm256_set1_pd(line.top);
    const __m256i before = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
    __m256i last = _mm256_set1_epi32(-1);  // lane 7: the row before
    int n = 0, i = 0;
    for (; i + 8 <= count; i += 8) {
        __m128i half[2];
        for (int k = 0; k < 2; ++k) {
            const __m256d v = _mm256_add_pd(_mm256_mul_pd(_mm256_sub_pd(_mm256_loadu_pd(y + i + 4 * k), lowest), scale), start);
            half[k] = _mm256_cvttpd_epi32(_mm256_min_pd(_mm256_max_pd(v, one), top));
        }
        const __m256i here = _mm256_setr_m128i(half[0], half[1]);
        // Each lane's row before: the lane below, and for lane 0 the last block's lane 7.
        const __m256i previous = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(here, before),
                                                    _mm256_permutevar8x32_epi32(last, _mm256_set1_epi32(7)), 1);
        const int keep = ~_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(here, previous))) & 0xFF;
        const __m256i lanes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(Compress.lanes[keep])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows + n), _mm256_permutevar8x32_epi32(here, lanes));
        n += Compress.kept[keep];
        last = here;
    }
    return DistinctRows(line, y, i, count, rows, n, i > 0 ? _mm256_extract_epi32(last, 7) : -1);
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

int TLineColumn::Walk(int extraCrossings, int* rows) const
{
    const int a = lowFirst ? low : high, b = lowFirst ? high : low;
    int n = 0;
    rows[n++] = a;
    if (extraCrossings > 0 && high > low && rowCrossings) {
        // The rows the points crossed more often than the walk does (a band of noise, not a
        // spike's rows) are crossed again by pairs of strokes of one length, each pair blended
        // over the same rows: as many pairs as the band's rows ask for on average, up to
        // extraCrossings. A row the points cover twice where the walk covers it once (the ends of
        // a smooth line's short strokes overlap) is nearer three blends than one; rows of once and
        // twice (points a row or two apart) are nearer one.
        const int most = 1 + 2 * extraCrossings;
        const int firstFrom = std::min(first, a), firstTo = std::max(first, a);
        const int lastFrom = std::min(last, b), lastTo = std::max(last, b);
        int from = high + 1, to = low, excess = 0, bandExcess = 0;
        for (int row = low; row <= high; ++row) {
            const int walked = 1 + (row >= firstFrom && row <= firstTo) + (row >= lastFrom && row <= lastTo);
            const int more = std::min(rowCrossings[row - low], most) - walked;
            if (more <= 0) continue;
            if (from > high) from = row;
            excess += more;
            to = row, bandExcess = excess;
        }
        const int pairs = from > high ? 0 : std::min(extraCrossings, (bandExcess + (to - from + 1)) / (2 * (to - from + 1)));
        // Where the way from a to b passes the band's near end.
        const int near = b > a ? from : to, far = b > a ? to : from;
        if (pairs > 0) rows[n++] = near;
        for (int k = 0; k < pairs; ++k) rows[n++] = far, rows[n++] = near;
    }
    rows[n++] = b;
    rows[n++] = last;
    return n;
}

bool TLineColumns::Applies(const TChartSeries& series)
{
    return series.XValues()->Order() != loNone && MonotoneAxis(series.GetHorizAxis()) &&
           MonotoneAxis(series.GetVertAxis());
}

TLineColumns::TLineColumns(const TChartSeries& series, int from, int to, bool crossings)
    : series_(series), xs_(series.XValues()->Values()), ys_(series.YValues()->Values()), at_(from), to_(to),
      crossings_(crossings)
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
    const double* y = ys_;
    const TColumnValues values = ColumnValues(y, from, to);
    const double lowest = values.lowest, highest = values.highest, travel = values.travel;
    const bool finite = values.finite;
    // Which extreme the points reach first: the column's values are in the cache by now.
    const bool lowestFirst = !(highest > lowest) || y[FirstExtreme(y, from, to, lowest, highest)] == lowest;
    column.crossings = crossings_ && highest > lowest ? travel / (highest - lowest) : 0;
    column.finite = finite;
    column.first = series_.ValueScreenY(y[from]);
    column.last = series_.ValueScreenY(y[to]);
    const int a = series_.ValueScreenY(lowest), b = series_.ValueScreenY(highest);
    // An axis drawn upwards puts the lowest value on the largest row.
    const bool upwards = a > b;
    column.low = upwards ? b : a;
    column.high = upwards ? a : b;
    column.lowFirst = upwards ? !lowestFirst : lowestFirst;
    column.rowCrossings = nullptr;
    lowest_ = lowest, highest_ = highest, lowestRow_ = a, highestRow_ = b;
    if (crossings_ && finite && column.high > column.low) countRowCrossings(column, lowest, highest, a, b);
    return true;
}

void TLineColumns::rowsOf(const TLineColumn& column, const double* y, int count, int* rows) const
{
    const double scale = (highestRow_ - lowestRow_) / (highest_ - lowest_);
    const double start = lowestRow_ - (column.low - 1) + 0.5, top = column.high - column.low + 1;
    for (int i = 0; i < count; ++i) rows[i] = static_cast<int>(std::clamp((y[i] - lowest_) * scale + start, 1.0, top));
}

int TLineColumns::distinctRowsOf(const TLineColumn& column, const double* y, int count, int* rows) const
{
    const TRowLine line{lowest_, (highestRow_ - lowestRow_) / (highest_ - lowest_),
                        lowestRow_ - (column.low - 1) + 0.5, static_cast<double>(column.high - column.low + 1)};
#if defined(__x86_64__) && defined(__GNUC__)
    if (LanesAvx2 && CpuHasAvx2()) return DistinctRowsAvx2(line, y, count, rows);
#endif
    return DistinctRows(line, y, 0, count, rows, 0, -1);
}

void TLineColumns::CountStrokes(const TLineColumn& column, int* covers, int* ends)
{
    const int rows = column.high - column.low + 2;
    std::fill_n(covers, rows + 1, 0);
    std::fill_n(ends, rows, 0);
    const int count = column.to - column.from + 1;
    const bool runs = count > RunLength;
    const int pathLength = runs ? 4 * ((count + RunLength - 1) / RunLength) : count;
    // Eight more: the vector conversion writes past the rows it keeps.
    if (rowsOfPoints_.size() < static_cast<size_t>(pathLength) + 8) rowsOfPoints_.resize(static_cast<size_t>(pathLength) + 8);
    int* path = rowsOfPoints_.data();
    if (!runs) {
        // A point on the row of the one before adds nothing to the counts (the strokes into it and
        // out of it are those of a single point there), and a slow signal has many: left out, the
        // count of a column of them no longer waits on its own row's sum point after point.
        countPath(path, distinctRowsOf(column, ys_ + column.from, count, path), rows, covers, ends);
        return;
    }
    int n = 0;
    for (int k = column.from; k <= column.to; k += RunLength) {
        const int end = std::min(k + RunLength - 1, column.to);
        rowsOf(column, RunWalk(ys_, k, end).data(), 4, path + n);
        // As many points as rows or more: every row between the run's extremes holds a point,
        // where the strokes into and out of it overlap.
        const int above = std::min(path[n + 1], path[n + 2]), below = std::max(path[n + 1], path[n + 2]);
        if (end - k >= below - above && below > above + 1) ++covers[above + 1], --covers[below];
        n += 4;
    }
    // A stroke from row a down to b passes over rows a .. b - 1; its round or square ends reach
    // half a row past its points, into rows a - 1 and b. Points on one row draw nothing.
    for (int i = 1; i < pathLength; ++i) {
        const int a = std::min(path[i - 1], path[i]), b = std::max(path[i - 1], path[i]);
        if (a == b) continue;
        ++covers[a], --covers[b];
        ++ends[a - 1], ++ends[b];
    }
    for (int r = 1; r < rows; ++r) covers[r] += covers[r - 1];
}

void TLineColumns::AddStroke(int a, int b, int* covers, int* ends)
{
    if (a == b) return;
    if (a > b) std::swap(a, b);
    for (int row = a; row < b; ++row) ++covers[row];
    ++ends[a - 1], ++ends[b];
}

// The strokes between a path's points (at most RunLength of them), as CountStrokes counts them,
// taken a point at a time: a point is the upper end of the strokes towards it from below and the
// lower end of those from above, and where the path turns the strokes over its row start or end.
// Its three counts share one 64-bit word, 16 bits each with a sign (a row's counts stay under
// 2 * RunLength), changed once a point with no branch on the path's turns.
void TLineColumns::countPath(const int* path, int count, int rows, int* covers, int* ends)
{
    marks_.assign(static_cast<size_t>(rows) + 1, 0);
    std::int64_t* marks = marks_.data();
    const auto sign = [](int d) { return (d > 0) - (d < 0); };
    int into = 0;  // the way the stroke into the point goes: down (1), up (-1), none
    for (int i = 0; i < count; ++i) {
        const int here = path[i];
        const int out = i + 1 < count ? sign(path[i + 1] - here) : 0;
        // Strokes from here down start passing over rows here, those ending here stop; a stroke's
        // lower end is here (row here), its upper end (row here - 1).
        const std::int64_t starts = out - into;
        const std::int64_t lower = (into > 0) + (out < 0), upper = (into < 0) + (out > 0);
        marks[here] += starts + lower * (1 << 16) + upper * (std::int64_t(1) << 32);
        into = out;
    }
    int uppers = 0;
    for (int r = rows - 1; r >= 0; --r) {
        std::int64_t m = marks[r];
        const auto field = [&m] {
            const int v = static_cast<std::int16_t>(m & 0xFFFF);
            m = (m - v) >> 16;
            return v;
        };
        const int starts = field(), lower = field(), upper = field();
        ends[r] = lower + uppers;  // the upper ends of the strokes from row r + 1 lie on row r
        uppers = upper;
        covers[r] = starts;
    }
    for (int r = 1; r < rows; ++r) covers[r] += covers[r - 1];
}

TStrokeColumnBatch::TCounts TStrokeColumnBatch::Add(int x, int top, int rows)
{
    const size_t at = counts_.size();
    counts_.resize(at + 2 * static_cast<size_t>(rows) + 1);
    columns_.push_back({x, top, rows, nullptr, nullptr});
    at_.push_back(at);
    return {counts_.data() + at, counts_.data() + at + rows + 1};
}

void TStrokeColumnBatch::Flush(TZebCanvas& canvas)
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        columns_[i].covers = counts_.data() + at_[i];
        columns_[i].ends = columns_[i].covers + columns_[i].rows + 1;
    }
    if (!columns_.empty()) canvas.StrokeColumns(columns_);
    columns_.clear();
    at_.clear();
    counts_.clear();
}
// Rows of the values on the axis's line through the extremes' rows (a linear axis): a row off at
// most where rounding differs, which moves a crossing to the next row. A stroke's ends reach half
// a pixel past its points, so a segment counts on every row from its one end to its other, both
// ends in; one on a single row draws nothing across the rows. A column of more than RunLength
// points is taken as runs of RunLength, each read in vectors and walked from its first point
// through its extremes to its last: that walk crosses a row as often as the run's points do where
// they reach it once or twice (a spike's rows, the edges of a band of noise), fewer times only
// where they cross it again and again (the middle of the band, dark from many crossings either
// way).
void TLineColumns::countRowCrossings(TLineColumn& column, double lowest, double highest, int lowestRow,
                                     int highestRow)
{
    const int span = column.high - column.low;
    const int count = column.to - column.from + 1;
    const bool runs = count > RunLength;
    const int pathLength = runs ? 4 * ((count + RunLength - 1) / RunLength) : count;
    rowCrossings_.assign(static_cast<size_t>(span) + 2, 0);
    if (rowsOfPoints_.size() < static_cast<size_t>(pathLength)) rowsOfPoints_.resize(static_cast<size_t>(pathLength));
    int* rows = rowsOfPoints_.data();
    int* counts = rowCrossings_.data();
    const double scale = (highestRow - lowestRow) / (highest - lowest);
    const double start = lowestRow - column.low + 0.5, top = span;
    const auto row = [&](double v) { return static_cast<int>(std::min((v - lowest) * scale + start, top)); };
    if (!runs) {
        const double* y = ys_ + column.from;
        for (int i = 0; i < count; ++i) rows[i] = row(y[i]);
    } else {
        int n = 0;
        for (int k = column.from; k <= column.to; k += RunLength) {
            const int end = std::min(k + RunLength - 1, column.to);
            for (const double v : RunWalk(ys_, k, end)) rows[n++] = row(v);
            // As many points as rows or more: every row between the run's extremes holds a point,
            // where the strokes into and out of it overlap.
            const int above = std::min(rows[n - 3], rows[n - 2]), below = std::max(rows[n - 3], rows[n - 2]);
            if (end - k >= below - above && below > above + 1) ++counts[above + 1], --counts[below];
        }
    }
    for (int i = 1; i < pathLength; ++i) {
        const int low = std::min(rows[i - 1], rows[i]), high = std::max(rows[i - 1], rows[i]);
        const int counted = low != high;
        counts[low] += counted, counts[high + 1] -= counted;
    }
    for (int r = 1; r <= span; ++r) counts[r] += counts[r - 1];
    column.rowCrossings = counts;
}
