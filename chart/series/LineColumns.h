#pragma once
// A line's points walked a pixel column at a time: a column's first and last row and its extremes,
// found from the stored values with a few conversions per column instead of two per point.

#include <cstdint>
#include <vector>

#include "chart/canvas/CanvasTypes.h"

class TChartSeries;
class TZebCanvas;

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
    // With crossings asked for: how many of the points' strokes cover each row low..high (a
    // stroke covers the rows from its one end to its other, both in), valid until the next column
    // is read; null otherwise.
    const int* rowCrossings = nullptr;
    bool finite = true;        // false: a value is not finite, and the rows say nothing of it

    // Rows Walk writes at most.
    static constexpr int MostRows = 5 + 2 * 8;
    // The rows a column drawn in a few strokes goes through after its first: its extremes in the
    // order the points reach them, then its last. Blended strokes darken a pixel with each one over
    // it: with rowCrossings, the walk also goes back and forth over the rows the points crossed
    // more often than it does, on its way between the extremes, until the busiest of them is
    // crossed about as often as the points crossed it, at most 1 + 2 * extraCrossings times
    // (beyond that a thin stroke's blends leave next to nothing of what was under it); a spike's
    // rows, crossed twice, stay as the extremes' walk crosses them. Consecutive rows may repeat;
    // extraCrossings is at most 8. Returns the count written to rows.
    int Walk(int extraCrossings, int* rows) const;
};

class TLineColumns {
public:
    // Points from..to of series. Their X values must be ordered and both of the series' axes
    // linear without a replacement conversion (see Applies), so that pixels follow values.
    // With crossings, each column also tells how often the points' path crossed its span and each
    // of its rows.
    TLineColumns(const TChartSeries& series, int from, int to, bool crossings = false);
    // Whether the series' points and axes allow the walk.
    static bool Applies(const TChartSeries& series);
    // The next column; false after the last.
    bool Next(TLineColumn& column);
    // The column last read (finite, more than one row) as the strokes between its points
    // (TStrokeColumn), rows column.low - 1 .. column.high: covers holds one more than those rows.
    // A point's row is found on the axis's line through the extremes' rows (a row off at most where
    // rounding differs). A column of more than RunLength points is taken as runs of that many, each
    // walked from its first point through its extremes to its last: that walk passes a row as
    // often as the run's points do where they reach it once or twice (a spike's rows, the edges of a
    // band of noise), less often only where they pass it again and again (the middle of the band,
    // dark from many strokes either way).
    void CountStrokes(const TLineColumn& column, int* covers, int* ends);
    // One more stroke from row a to row b into counts as CountStrokes leaves them (rows from its
    // top): it passes over the rows between, and its round ends reach half a row past a and b.
    static void AddStroke(int a, int b, int* covers, int* ends);
    static constexpr int RunLength = 256;

private:
    int columnEnd(int from, int x);
    // Rows of the last column's values (see CountStrokes), from row column.low - 1 on.
    void rowsOf(const TLineColumn& column, const double* y, int count, int* rows) const;
    // The same with each row repeated by the next value left out; returns the rows written.
    int distinctRowsOf(const TLineColumn& column, const double* y, int count, int* rows) const;
    void countPath(const int* path, int count, int rows, int* covers, int* ends);
    void countRowCrossings(TLineColumn& column, double lowest, double highest, int lowestRow, int highestRow);

    const TChartSeries& series_;
    const double* xs_;
    const double* ys_;
    int at_, to_;
    int length_ = 0;  // of the column before
    bool crossings_;
    std::vector<int> rowCrossings_, rowsOfPoints_;
    std::vector<std::int64_t> marks_;
    double lowest_ = 0, highest_ = 0;  // the last column's extremes
    int lowestRow_ = 0, highestRow_ = 0;
};

// Columns of strokes handed to the canvas together (TZebCanvas::StrokeColumns).
class TStrokeColumnBatch {
public:
    struct TCounts {
        int* covers;
        int* ends;
    };
    // Room for a column's counts, zeroed, until the next Add: rows of covers and ends, and one
    // more of covers.
    TCounts Add(int x, int top, int rows);
    // The counts held so far.
    size_t Size() const { return counts_.size(); }
    // The columns so far, in the canvas's pen.
    void Flush(TZebCanvas& canvas);

private:
    std::vector<int> counts_;
    std::vector<TStrokeColumn> columns_;  // their counts placed at Flush, as counts_ grows
    std::vector<size_t> at_;              // where each column's counts start in counts_
};

// Off: a column's values are read by the SSE2 loop even where the processor has AVX2 (tests
// compare the two).
void SetLineColumnsAvx2(bool on);
