#pragma once
// A line's points walked a pixel column at a time: a column's first and last row and its extremes,
// found from the stored values with a few conversions per column instead of two per point.

class TChartSeries;

// The first index past the run that starts at `inside` (inRun(inside) holds), looking no further
// than last: ordered X values give monotonic columns, so a column's points form a run whose end is
// found by galloping and halving, a few tests per run however long it is.
template <class InRun>
int RunEnd(int inside, int last, const InRun& inRun)
{
    int outside = inside + 1;  // past the run or unknown
    for (int step = 1; outside <= last && inRun(outside); step *= 2) {
        inside = outside;
        outside = inside + step;
    }
    if (outside > last + 1) outside = last + 1;
    while (outside - inside > 1) {
        const int middle = inside + (outside - inside) / 2;
        if (inRun(middle))
            inside = middle;
        else
            outside = middle;
    }
    return outside;
}

struct TLineColumn {
    int x = 0;
    int from = 0, to = 0;      // its points
    int first = 0, last = 0;   // rows of its first and last point
    int low = 0, high = 0;     // its smallest and largest row
    bool lowFirst = true;      // the smallest row comes before the largest in point order
    double crossings = 0;      // how often the points' path crossed the column's span, when asked for
    bool finite = true;        // false: a value is not finite, and the rows say nothing of it

    // The rows a column drawn in a few strokes goes through after its first: its extremes in the
    // order the points reach them, then its last. Blended strokes darken a pixel with each one over
    // it: there the walk crosses between the extremes again, up to extraCrossings pairs, until it
    // crosses the span about as often as the points' path did. Consecutive rows may repeat. Returns
    // the count written to rows (3 + 2 * extraCrossings at most).
    int Walk(int extraCrossings, int* rows) const;
};

class TLineColumns {
public:
    // Points from..to of series. Their X values must be ordered and both of the series' axes
    // linear without a replacement conversion (see Applies), so that pixels follow values.
    // With crossings, each column also tells how often the points' path crossed its span.
    TLineColumns(const TChartSeries& series, int from, int to, bool crossings = false);
    // Whether the series' points and axes allow the walk.
    static bool Applies(const TChartSeries& series);
    // The next column; false after the last.
    bool Next(TLineColumn& column);

private:
    int columnEnd(int from, int x);

    const TChartSeries& series_;
    const double* xs_;
    const double* ys_;
    int at_, to_;
    int length_ = 0;  // of the column before
    bool crossings_;
};

// Off: a column's values are read by the SSE2 loop even where the processor has AVX2 (tests
// compare the two).
void SetLineColumnsAvx2(bool on);
