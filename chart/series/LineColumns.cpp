// Pixel columns of a line from its stored values.
#include "chart/series/LineColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

}  // namespace

int TLineColumn::Walk(int extraCrossings, int* rows) const
{
    const int a = lowFirst ? low : high, b = lowFirst ? high : low;
    int again = 0;
    if (extraCrossings > 0 && high > low) {
        const double walked = (std::abs(first - a) + (high - low) + std::abs(last - b)) / double(high - low);
        again = std::clamp(static_cast<int>(std::lround((crossings - walked) / 2)), 0, extraCrossings);
    }
    int n = 0;
    for (int k = 0; k <= again; ++k) rows[n++] = a, rows[n++] = b;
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
    column.x = x;
    column.from = from;
    column.to = to;
    const double* y = ys_;
    const TColumnValues values = ColumnValues(y, from, to);
    const double lowest = values.lowest, highest = values.highest, travel = values.travel;
    const bool finite = values.finite;
    // Which extreme the points reach first: the column's values are in the cache by now.
    bool lowestFirst = true;
    if (highest > lowest) {
        int i = from;
        while (y[i] != lowest && y[i] != highest) ++i;
        lowestFirst = y[i] == lowest;
    }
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
    return true;
}
