// Pixel columns of a line from its stored values.
#include "chart/series/LineColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"

namespace {

// A linear axis (of either direction) turns ordered values into ordered pixels. A logarithmic one
// does not: values at or below zero land on its minimum's end, small positive ones beyond it.
bool MonotoneAxis(const TChartAxis* axis)
{
    return axis && !axis->Logarithmic() && !axis->HorizValueToPixelHook && !axis->VertValueToPixelHook;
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

int RunEnd(int inside, int last, const std::function<bool(int)>& inRun)
{
    int outside = inside + 1;  // past the run or unknown
    for (int step = 1; outside <= last && inRun(outside); step *= 2) {
        inside = outside;
        outside = inside + step;
    }
    outside = std::min(outside, last + 1);
    while (outside - inside > 1) {
        const int middle = inside + (outside - inside) / 2;
        if (inRun(middle))
            inside = middle;
        else
            outside = middle;
    }
    return outside;
}

// The first point after `from` outside column x.
int TLineColumns::columnEnd(int from, int x) const
{
    return RunEnd(from, to_, [&](int i) { return series_.ValueScreenX(xs_[i]) == x; });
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
    // The extremes' first points and whether every value is finite (v - v is 0 only then).
    double lowest = y[from], highest = y[from];
    int lowestAt = from, highestAt = from;
    bool finite = y[from] - y[from] == 0;
    double travel = 0;
    if (crossings_) {
        for (int i = from + 1; i <= to; ++i) {
            const double v = y[i];
            travel += std::fabs(v - y[i - 1]);
            finite &= v - v == 0;
            if (v < lowest)
                lowest = v, lowestAt = i;
            else if (v > highest)
                highest = v, highestAt = i;
        }
    } else {
        for (int i = from + 1; i <= to; ++i) {
            const double v = y[i];
            finite &= v - v == 0;
            if (v < lowest)
                lowest = v, lowestAt = i;
            else if (v > highest)
                highest = v, highestAt = i;
        }
    }
    column.crossings = highest > lowest ? travel / (highest - lowest) : 0;
    column.finite = finite;
    column.first = series_.ValueScreenY(y[from]);
    column.last = series_.ValueScreenY(y[to]);
    const int a = series_.ValueScreenY(lowest), b = series_.ValueScreenY(highest);
    // An axis drawn upwards puts the lowest value on the largest row.
    const bool upwards = a > b;
    column.low = upwards ? b : a;
    column.high = upwards ? a : b;
    column.lowFirst = (upwards ? highestAt : lowestAt) <= (upwards ? lowestAt : highestAt);
    return true;
}
