#pragma once
// A line's points walked a pixel column at a time: a column's first and last row and its extremes,
// found from the stored values with a few conversions per column instead of two per point.

#include <cstdint>
#include <span>
#include <vector>

#include "chart/canvas/CanvasTypes.h"

class TChartSeries;
class TStrokeColumnBatch;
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
    bool finite = true;        // false: a value is not finite, and the rows say nothing of it
    // How often the points' strokes pass over a row between the extremes, on average: their travel
    // over the span of values (0 when the span is none).
    double crossings = 0;

    // Rows Walk writes at most.
    static constexpr int MostRows = 3;
    // The rows a column drawn in a few strokes goes through after its first: its extremes in the
    // order the points reach them, then its last (consecutive rows may repeat). Returns the count
    // written to rows.
    int Walk(int* rows) const;
};

class TLineColumns {
public:
    // Points from..to of series. Their X values must be ordered and both of the series' axes
    // linear without a replacement conversion (see Applies), so that pixels follow values. A
    // column of fewer than pointsWithRows points comes with its place and points only (x, from,
    // to; its rows 0, finite): for walks that draw such a column point by point.
    TLineColumns(const TChartSeries& series, int from, int to, int pointsWithRows = 0);
    // Whether the series' points and axes allow the walk.
    static bool Applies(const TChartSeries& series);
    // The next column; false after the last.
    bool Next(TLineColumn& column);
    // The next column starts at point index (the points before it drawn otherwise).
    void SkipTo(int index)
    {
        at_ = index;
        length_ = 0;
    }
    // The column last read (finite, more than one row) as the strokes between its points
    // (TStrokeColumn from row column.low, column.high - column.low rows): covers holds one more
    // than those rows, tops and bottoms one more too. A point's row is the axis's pixel of its
    // value, converted a vector of values at a time. A column of more than RunLength points is
    // taken as runs of that many, each walked from its first point through its extremes to its
    // last: that walk passes a row as often as the run's points do where they reach it once or
    // twice (a spike's rows, the edges of a band of noise), less often only where they pass it
    // again and again (the middle of the band, dark from many strokes either way).
    // The path goes on from its last point through the rows `then` (min-max's closing pair), and
    // comes into its first from the rows `before` (the half of a stroke from the column before);
    // rows of both within the column's span.
    void CountStrokes(const TLineColumn& column, int* covers, int* tops, int* bottoms, std::span<const int> then = {},
                      std::span<const int> before = {});
    // The column last read (finite, more than one row) as the pieces of a line the canvas fills
    // together, `segments` a piece (TZebCanvas::LinePiecePoints), `drawn` of them drawn before
    // its first point: every point's row, each piece's part in the column added to batch as a
    // joined column of its strokes between turns (a point the line passes through on its way up
    // or down is no end, nor the first or last where the line comes in or goes on: the stroke
    // from or to the next column rounds it). Returns the segments drawn of the piece its last
    // point is in.
    int CountPieces(const TLineColumn& column, int segments, int drawn, bool joinedIn, bool joinedOut,
                    TStrokeColumnBatch& batch);
    static constexpr int RunLength = 256;

private:
    int columnEnd(int from, int x);
    // Rows of the last column's values, from row column.low on: their pixels as the axis gives each.
    void rowsOf(const TLineColumn& column, const double* y, int count, int* rows) const;
    // The same with each row repeated by the next value left out; returns the rows written (and
    // writes up to count).
    int distinctRowsOf(const TLineColumn& column, const double* y, int count, int* rows) const;
    // Room for count rows of the column's points (and the few the vector conversion writes past).
    int* pathRoom(int count);
    // Whether a joined path ends at its first and its last point.
    struct TPathEnds {
        bool first, last;
    };
    // The strokes between path's points (rows from `from`) into covers, tops and bottoms of span
    // rows; joined, a point the path passes through is no end, nor an end joined says goes on.
    void countPath(const int* path, int count, int from, int span, int* covers, int* tops, int* bottoms,
                   const TPathEnds* joined = nullptr);

    const TChartSeries& series_;
    const double* xs_;
    const double* ys_;
    int at_, to_;
    int length_ = 0;  // of the column before
    int pointsWithRows_;
    std::vector<int> rowsOfPoints_;
    std::vector<std::int64_t> marks_;
};

// Columns of strokes handed to the canvas together (TZebCanvas::StrokeColumns).
class TStrokeColumnBatch {
public:
    struct TCounts {
        int* covers;
        int* tops;
        int* bottoms;
    };
    // Room for a column's counts, zeroed, until the next Add: one more than its rows of each.
    TCounts Add(int x, int top, int rows, bool joined = false);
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
