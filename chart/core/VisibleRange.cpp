#include "chart/core/VisibleRange.h"

#include <algorithm>

namespace {

// The first of v[0..n) that is not `below` (ascending values, no NaN: one answer however it is
// found), found by galloping out of near and halving the last step.
template <class Below>
int BoundNear(const double* v, int n, int near, const Below& below)
{
    if (n <= 0) return 0;
    near = std::clamp(near, 0, n - 1);
    int under = near, over = near;  // the answer lies in (under, over]
    if (below(v[near])) {
        over = near + 1;
        for (int step = 1; over < n && below(v[over]); step *= 2) {
            under = over;
            over = under + step;
        }
        over = std::min(over, n);
    } else {
        under = near - 1;
        for (int step = 1; under >= 0 && !below(v[under]); step *= 2) {
            over = under;
            under = over - step;
        }
        under = std::max(under, -1);
    }
    return static_cast<int>(std::partition_point(v + under + 1, v + over, below) - v);
}

}  // namespace

TVisibleRange OrderedVisibleRange(std::span<const double> values, bool descending, double lowest, double highest,
                                  bool beyondLast, int near)
{
    const int n = static_cast<int>(values.size());
    if (n == 0) return {};
    const double* v = values.data();
    const auto indexOf = [v](const double* p) { return static_cast<int>(p - v); };

    // Lower end: the first value not below lowest. A descending column has it at 0 or nowhere.
    int first = 0;
    if (!(v[0] > lowest)) {
        if (descending)
            first = v[0] < lowest ? n : 0;
        else if (near >= 0)
            first = BoundNear(v, n, near, [lowest](double x) { return x < lowest; });
        else
            first = indexOf(std::lower_bound(v, v + n, lowest));
        if (first == n) return {};
    }

    // Upper end: everything when the last value is in view; else the first value from the lower
    // end on that is not below highest (the last point when none), stepped back past the values
    // above highest unless the one beyond the edge is wanted.
    if (!(v[n - 1] > highest)) return {first, n - 1};
    int last;
    if (descending)
        last = v[first] < highest ? n - 1 : first;
    else if (near >= 0)
        last = first + BoundNear(v + first, n - 1 - first, 0, [highest](double x) { return x < highest; });
    else
        last = indexOf(std::lower_bound(v + first, v + n - 1, highest));
    if (!beyondLast && v[last] > highest) {
        if (descending)
            last = 0;
        else if (near >= 0)
            last = std::max(BoundNear(v, last, last - 1, [highest](double x) { return !(highest < x); }) - 1, 0);
        else
            last = std::max(indexOf(std::upper_bound(v, v + last, highest)) - 1, 0);
    }
    return {first, last};
}
