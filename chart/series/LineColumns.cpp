// Pixel columns of a line from its stored values.
#include "chart/series/LineColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"

namespace {

// A linear axis (of either direction) turns ordered values into ordered pixels. A logarithmic one
// does not: values at or below zero land on its minimum's end, small positive ones beyond it.
bool MonotoneAxis(const TChartAxis* axis)
{
    return axis && !axis->Logarithmic() && !axis->HorizValueToPixelHook && !axis->VertValueToPixelHook;
}

struct TColumnValues {
    double lowest, highest, travel;
    bool finite;  // every value is finite (v - v is 0 only then)
};

// A column's extremes and the path's travel, four values a step where the processor has vectors:
// a column holds a thousand points or more, and one chain of compares and sums would wait on
// itself at every point. A value that is not a number never becomes an extreme (min and max keep
// the extreme so far then), as in one chain.
TColumnValues ColumnValues(const double* y, int from, int to)
{
    TColumnValues r{y[from], y[from], 0, y[from] - y[from] == 0};
    int i = from + 1;
#if defined(__SSE2__)
    if (to - from >= 8) {
        __m128d low[2], high[2], walked[2], notFinite[2];
        for (int k = 0; k < 2; ++k)
            low[k] = high[k] = _mm_set1_pd(y[from]), walked[k] = notFinite[k] = _mm_setzero_pd();
        const __m128d zero = _mm_setzero_pd();
        const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFF));
        for (; i + 4 <= to + 1; i += 4)
            for (int k = 0; k < 2; ++k) {
                const __m128d v = _mm_loadu_pd(y + i + 2 * k), before = _mm_loadu_pd(y + i + 2 * k - 1);
                low[k] = _mm_min_pd(v, low[k]);
                high[k] = _mm_max_pd(v, high[k]);
                walked[k] = _mm_add_pd(walked[k], _mm_and_pd(_mm_sub_pd(v, before), magnitude));
                notFinite[k] = _mm_or_pd(notFinite[k], _mm_cmpneq_pd(_mm_sub_pd(v, v), zero));
            }
        double l[4], h[4], w[4];
        _mm_storeu_pd(l, low[0]), _mm_storeu_pd(l + 2, low[1]);
        _mm_storeu_pd(h, high[0]), _mm_storeu_pd(h + 2, high[1]);
        _mm_storeu_pd(w, walked[0]), _mm_storeu_pd(w + 2, walked[1]);
        r.travel = 0;
        for (int k = 0; k < 4; ++k) {
            r.lowest = l[k] < r.lowest ? l[k] : r.lowest;
            r.highest = h[k] > r.highest ? h[k] : r.highest;
            r.travel += w[k];
        }
        r.finite = r.finite && _mm_movemask_pd(_mm_or_pd(notFinite[0], notFinite[1])) == 0;
    }
#endif
    for (; i <= to; ++i) {
        const double v = y[i];
        r.finite &= v - v == 0;
        r.lowest = v < r.lowest ? v : r.lowest;
        r.highest = v > r.highest ? v : r.highest;
        r.travel += std::fabs(v - y[i - 1]);
    }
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
