#pragma once
// The run of an ordered column that lies between two values, found by bisection. The ends are
// those of a walk from the first point (lower end) and from the lower end on (upper end); a
// descending column keeps that walk's answers, so the series types built on it see one rule.
#include <span>

struct TVisibleRange {
    int First = -1;
    int Last = -1;
};

// values ordered ascending (or descending); -1, -1 when empty or all below lowest. With beyondLast
// the first value at or beyond highest stays in; a Last below First means nothing is in view.
// near (ascending values only, none of them NaN): where the lower end is likely to be, the last
// frame's; the ends are then searched outward from there, among values a live view has just read,
// where a bisection of millions of values reaches into pages long out of the cache. -1: no guess.
TVisibleRange OrderedVisibleRange(std::span<const double> values, bool descending, double lowest, double highest,
                                  bool beyondLast, int near = -1);
