#include "platform/graphics/PolygonCover_p.h"

#include <QtNumeric>
#include <algorithm>
#include <bit>
#include <cmath>

namespace {

using i64 = std::int64_t;

constexpr int Bits = 8;  // 256ths of a pixel
constexpr i64 One = i64(1) << Bits;

int whole(i64 v) { return static_cast<int>(v >> Bits); }

// p / d rounded down, the remainder in mod (0 <= mod < d); d > 0.
i64 divDown(i64 p, i64 d, i64& mod)
{
    i64 q = p / d;
    mod = p % d;
    if (mod < 0) --q, mod += d;
    return q;
}

// The painter's coverage of a pixel from twice its covered area in 256ths squared.
int coverage(i64 area, bool evenOdd)
{
    int c = static_cast<int>(area >> (2 * Bits + 1 - 8));
    if (c < 0) c = -c;
    if (evenOdd) {
        c &= 511;
        if (c > 256)
            c = 512 - c;
        else if (c == 256)
            c = 255;
    } else if (c >= 256) {
        c = 255;
    }
    return c;
}

}  // namespace

void TPolygonCover::moveTo(i64 x, i64 y)
{
    keep();
    cx_ = whole(x), cy_ = whole(y), cover_ = 0, area_ = 0;
    x_ = x, y_ = y;
}

// The part of an edge inside row y, from (x1, y1) to (x2, y2), the heights within the row.
void TPolygonCover::row(int y, i64 x1, i64 y1, i64 x2, i64 y2)
{
    int ex1 = whole(x1);
    const int ex2 = whole(x2);
    const i64 fx1 = x1 - (i64(ex1) << Bits), fx2 = x2 - (i64(ex2) << Bits);
    if (y1 == y2) {
        cellAt(ex2, y);
        return;
    }
    if (ex1 == ex2) {
        const i64 d = y2 - y1;
        area_ += (fx1 + fx2) * d;
        cover_ += static_cast<int>(d);
        return;
    }
    // Through several pixels of the row: the height at each pixel edge rounded down, the rounding
    // carried on as a remainder.
    i64 p = (One - fx1) * (y2 - y1), first = One, dx = x2 - x1;
    int step = 1;
    if (dx < 0) p = fx1 * (y2 - y1), first = 0, step = -1, dx = -dx;
    i64 mod;
    i64 delta = divDown(p, dx, mod);
    area_ += (fx1 + first) * delta;
    cover_ += static_cast<int>(delta);
    ex1 += step;
    cellAt(ex1, y);
    y1 += delta;
    if (ex1 != ex2) {
        i64 rem;
        const i64 lift = divDown(One * (y2 - y1 + delta), dx, rem);
        mod -= dx;
        while (ex1 != ex2) {
            delta = lift;
            mod += rem;
            if (mod >= 0) mod -= dx, ++delta;
            area_ += One * delta;
            cover_ += static_cast<int>(delta);
            y1 += delta;
            ex1 += step;
            cellAt(ex1, y);
        }
    }
    delta = y2 - y1;
    area_ += (fx2 + One - first) * delta;
    cover_ += static_cast<int>(delta);
}

void TPolygonCover::lineTo(i64 tx, i64 ty)
{
    int ey1 = whole(y_);
    const int ey2 = whole(ty);
    const i64 fy1 = y_ - (i64(ey1) << Bits), fy2 = ty - (i64(ey2) << Bits);
    const i64 dx = tx - x_, dy = ty - y_;
    if (ey1 == ey2) {
        if (shown(ey1)) row(ey1, x_, fy1, tx, fy2);
    } else if (dx == 0) {
        // Straight up or down: one pixel per row.
        const int ex = whole(x_);
        const i64 twoFx = (x_ - (i64(ex) << Bits)) * 2;
        i64 first = One;
        int step = 1;
        if (dy < 0) first = 0, step = -1;
        i64 delta = first - fy1;
        area_ += twoFx * delta;
        cover_ += static_cast<int>(delta);
        ey1 += step;
        cellAt(ex, ey1);
        delta = first + first - One;
        const i64 rowArea = twoFx * delta;
        while (ey1 != ey2) {
            if (const int hidden = hiddenRows(ey1, step, std::abs(ey2 - ey1)); hidden > 0) {
                ey1 += step * hidden;  // nothing kept there
                cellAt(ex, ey1);
                continue;
            }
            area_ += rowArea;
            cover_ += static_cast<int>(delta);
            ey1 += step;
            cellAt(ex, ey1);
        }
        delta = fy2 - One + first;
        area_ += twoFx * delta;
        cover_ += static_cast<int>(delta);
    } else {
        // Row by row: the x at each row edge rounded down, the rounding carried on.
        i64 p = (One - fy1) * dx, first = One, ady = dy;
        int step = 1;
        if (dy < 0) p = fy1 * dx, first = 0, step = -1, ady = -dy;
        i64 mod;
        i64 delta = divDown(p, ady, mod);
        i64 x = x_ + delta;
        if (shown(ey1)) row(ey1, x_, fy1, x, first);
        ey1 += step;
        cellAt(whole(x), ey1);
        if (ey1 != ey2) {
            i64 rem;
            const i64 lift = divDown(One * dx, ady, rem);
            mod -= ady;
            while (ey1 != ey2) {
                if (const int hidden = hiddenRows(ey1, step, std::abs(ey2 - ey1)); hidden > 0) {
                    // The rows nobody sees at once: the x they carry the edge to, as row by row.
                    const i64 carried = mod + ady + hidden * rem;
                    x += hidden * lift + carried / ady;
                    mod = carried % ady - ady;
                    ey1 += step * hidden;
                    cellAt(whole(x), ey1);
                    continue;
                }
                delta = lift;
                mod += rem;
                if (mod >= 0) mod -= ady, ++delta;
                const i64 x2 = x + delta;
                row(ey1, x, One - first, x2, first);
                x = x2;
                ey1 += step;
                cellAt(whole(x), ey1);
            }
        }
        if (shown(ey1)) row(ey1, x, One - first, tx, fy2);
    }
    x_ = tx, y_ = ty;
}

int TPolygonCover::hiddenRows(int y, int step, int rows) const
{
    if (shown(y)) return 0;
    // Above the clip going down, or below it going up, the rows up to its edge; else all of them.
    if (step > 0 && y < top_) return std::min(rows, top_ - y);
    if (step < 0 && y > bottom_) return std::min(rows, y - bottom_);
    return rows;
}

// Rows [first, past) that only upright edges cross, no corner between them: the rows are alike
// (a 3-D area's quad down to its origin, a pixel wide and hundreds of rows tall). The widest such
// band of a polygon of a few corners; none where it is not worth the walks around it.
std::pair<int, int> TPolygonCover::uprightBand(std::span<const std::int64_t> xs, std::span<const std::int64_t> ys)
{
    constexpr std::size_t MostCorners = 8;
    constexpr int LeastRows = 8;
    const std::size_t n = xs.size();
    if (n > MostCorners) return {0, 0};
    std::int64_t corners[MostCorners];
    std::copy(ys.begin(), ys.end(), corners);
    std::sort(corners, corners + n);
    std::pair<int, int> band{0, 0};
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const std::int64_t from = corners[k], to = corners[k + 1];
        // Whole rows between the two corners that no slanted edge crosses.
        const int first = whole(from + One - 1), past = whole(to);
        if (past - first < std::max(LeastRows, band.second - band.first + 1)) continue;
        bool upright = true;
        for (std::size_t i = 0; i < n && upright; ++i) {
            const std::size_t j = (i + 1) % n;
            upright = xs[i] == xs[j] || std::max(ys[i], ys[j]) <= from || std::min(ys[i], ys[j]) >= to;
        }
        if (upright) band = {first, past};
    }
    return band;
}

void TPolygonCover::Fill(std::span<const QPointF> polygon, bool evenOdd, const QRect& clip,
                         std::vector<TCoverRect>& runs, QPoint at)
{
    cells_.clear();
    kept_ = 0;
    if (polygon.size() < 3 || clip.isEmpty()) return;
    // The painter's fixed point: 64ths, rounded; walked in 256ths. Scaled by 64 the sums are exact.
    const auto fixed = [](double v, int from) {
        return (i64(qRound(v * 64 + from * 64.0)) - i64(from) * 64) << (Bits - 6);
    };
    xs_.clear(), ys_.clear();
    for (const QPointF& q : polygon) xs_.push_back(fixed(q.x(), at.x())), ys_.push_back(fixed(q.y(), at.y()));
    const auto [first, past] = uprightBand(xs_, ys_);
    const int shownFirst = std::max(first, clip.top()), shownLast = std::min(past - 1, clip.bottom());
    if (shownFirst > shownLast) {
        fillRows(evenOdd, clip, runs);
        return;
    }
    // The rows above the band, one row of it copied to its other rows, the rows below it: each
    // walk passes the rows outside its own at once.
    const auto rows = [&](int top, int bottom) { return QRect(clip.left(), top, clip.width(), bottom - top + 1); };
    if (clip.top() < shownFirst) fillRows(evenOdd, rows(clip.top(), shownFirst - 1), runs);
    // The band's row apart: the runs before may be of its row and take it on.
    band_.clear();
    fillRows(evenOdd, rows(shownFirst, shownFirst), band_);
    runs.reserve(runs.size() + band_.size() * std::size_t(shownLast - shownFirst + 1));
    for (int y = shownFirst; y <= shownLast; ++y)
        for (TCoverRect r : band_) {
            r.y = y;
            runs.push_back(r);
        }
    if (shownLast < clip.bottom()) fillRows(evenOdd, rows(shownLast + 1, clip.bottom()), runs);
}

void TPolygonCover::fillRows(bool evenOdd, const QRect& clip, std::vector<TCoverRect>& runs)
{
    cells_.clear();
    top_ = clip.top(), bottom_ = clip.bottom();
    cover_ = area_ = 0;
    moveTo(xs_[0], ys_[0]);
    for (std::size_t i = 1; i < xs_.size(); ++i) lineTo(xs_[i], ys_[i]);
    lineTo(xs_[0], ys_[0]);
    keep();
    kept_ += cells_.size();
    cover_ = area_ = 0;
    sweep(evenOdd, clip, runs);
}

// The cells in order of rows (counted into place) and, within a row, of columns (few to a row);
// each row's cover carried from left to right.
void TPolygonCover::sweep(bool evenOdd, const QRect& clip, std::vector<TCoverRect>& runs)
{
    if (cells_.empty()) return;
    int top = clip.bottom() + 1, bottom = clip.top() - 1;
    for (const Cell& c : cells_) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    top = std::max(top, clip.top());
    bottom = std::min(bottom, clip.bottom());
    if (top > bottom) return;
    const int rows = bottom - top + 1;
    rowStart_.assign(std::size_t(rows) + 1, 0);
    std::size_t kept = 0;
    for (const Cell& c : cells_)
        if (c.y >= top && c.y <= bottom) ++rowStart_[std::size_t(c.y - top) + 1], ++kept;
    for (int r = 0; r < rows; ++r) rowStart_[std::size_t(r) + 1] += rowStart_[std::size_t(r)];
    sorted_.resize(kept);
    {
        std::vector<int>& next = rowStart_;  // advanced while placing, then restored
        for (const Cell& c : cells_)
            if (c.y >= top && c.y <= bottom) sorted_[std::size_t(next[std::size_t(c.y - top)]++)] = c;
        for (int r = rows; r > 0; --r) next[std::size_t(r)] = next[std::size_t(r) - 1];
        next[0] = 0;
    }
    const int left = clip.left(), right = clip.right() + 1;
    const auto run = [&](int x, int y, int width, int cover) {
        const int from = std::max(x, left), to = std::min(x + width, right);
        if (from >= to || cover == 0) return;
        if (!runs.empty()) {
            TCoverRect& last = runs.back();
            if (last.y == y && last.height == 1 && last.cover == cover && last.x + last.width == from) {
                last.width += to - from;
                return;
            }
        }
        runs.push_back({from, y, to - from, 1, cover});
    };
    for (int r = 0; r < rows; ++r) {
        Cell* const begin = sorted_.data() + rowStart_[std::size_t(r)];
        Cell* const end = sorted_.data() + rowStart_[std::size_t(r) + 1];
        if (begin == end) continue;
        for (Cell* c = begin + 1; c < end; ++c)
            for (Cell* d = c; d > begin && d[-1].x > d->x; --d) std::swap(d[-1], *d);
        const int y = top + r;
        i64 cover = 0;
        int x = begin->x;
        for (Cell* c = begin; c < end;) {
            const int cx = c->x;
            i64 area = 0, climb = 0;
            for (; c < end && c->x == cx; ++c) area += c->area, climb += c->cover;
            if (cx > x && cover != 0) run(x, y, cx - x, coverage(cover * (One * 2), evenOdd));
            cover += climb;
            const i64 a = cover * (One * 2) - area;
            if (a != 0) run(cx, y, 1, coverage(a, evenOdd));
            x = cx + 1;
        }
    }
}

std::uint64_t TCoverShapes::bits(double v) { return std::bit_cast<std::uint64_t>(v); }

bool TCoverShapes::Keeps(std::span<const QPointF> relative)
{
    constexpr double Most = 256;
    return relative.size() <= 64 && std::all_of(relative.begin(), relative.end(), [](const QPointF& q) {
               return std::abs(q.x()) <= Most && std::abs(q.y()) <= Most;
           });
}

std::size_t TCoverShapes::Hash::operator()(const std::vector<std::uint64_t>& key) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t k : key) h = (h ^ k) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
}
