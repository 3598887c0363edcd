#include "chart/series_ext/grid3d/CoverMask.h"

#include <algorithm>
#include <cmath>

namespace {

// A device pixel lies within the pixel square grown by Margin whichever half-pixel offset the
// canvas draws with; the area's margin also takes the clip region's own rounding.
constexpr double Margin = 0.5;    // around a pixel inside a triangle
constexpr double AreaMargin = 3;  // around a pixel inside the area
constexpr long long MaxPixels = 1 << 24;

struct TSpan {
    double from = 1, to = 0;  // empty while from > to
    bool Empty() const { return from > to; }
    void Include(double x)
    {
        if (Empty()) {
            from = to = x;
        } else {
            from = std::min(from, x);
            to = std::max(to, x);
        }
    }
};

// Without a library call or a branch (which chords falling either side of a whole pixel would
// mispredict); coordinates stay far inside the range of long long.
double floorOf(double x)
{
    const auto i = static_cast<long long>(x);
    return static_cast<double>(i - static_cast<long long>(static_cast<double>(i) > x));
}

double ceilOf(double x)
{
    const auto i = static_cast<long long>(x);
    return static_cast<double>(i + static_cast<long long>(static_cast<double>(i) < x));
}

// Where the line at height y crosses a convex polygon.
TSpan chordAt(std::span<const TPoint> polygon, double y)
{
    TSpan out;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const TPoint& a = polygon[i];
        const TPoint& b = polygon[(i + 1) % n];
        if (a.Y == b.Y) {
            if (a.Y == y) {
                out.Include(a.X);
                out.Include(b.X);
            }
        } else if ((a.Y <= y && y <= b.Y) || (b.Y <= y && y <= a.Y)) {
            out.Include(a.X + (y - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
        }
    }
    return out;
}

// A triangle's rows: its vertices top to bottom, with the slopes of its edges.
class TTriangleRows {
public:
    explicit TTriangleRows(const TPoint (&t)[3])
    {
        TPoint p[3] = {t[0], t[1], t[2]};
        std::sort(std::begin(p), std::end(p), [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
        ax_ = p[0].X, ay_ = p[0].Y, bx_ = p[1].X, by_ = p[1].Y, cx_ = p[2].X, cy_ = p[2].Y;
        ac_ = cy_ > ay_ ? (cx_ - ax_) / (cy_ - ay_) : 0;
        ab_ = by_ > ay_ ? (bx_ - ax_) / (by_ - ay_) : 0;
        bc_ = cy_ > by_ ? (cx_ - bx_) / (cy_ - by_) : 0;
    }
    double Top() const { return ay_; }
    double Bottom() const { return cy_; }

    // Where the line at height y crosses the triangle.
    TSpan ChordAt(double y) const
    {
        TSpan out;
        if (y < ay_ || y > cy_) return out;
        if (ay_ == cy_) {
            out.Include(ax_);
            out.Include(bx_);
            out.Include(cx_);
            return out;
        }
        out.Include(ax_ + (y - ay_) * ac_);
        if (y < by_ || (y == by_ && by_ == cy_))
            out.Include(y == by_ ? bx_ : ax_ + (y - ay_) * ab_);
        else
            out.Include(bx_ + (y - by_) * bc_);
        return out;
    }

    // How far the triangle reaches left and right between heights y0 and y1.
    TSpan ExtentBetween(double y0, double y1) const
    {
        y0 = std::max(y0, ay_);
        y1 = std::min(y1, cy_);
        TSpan out;
        if (y0 > y1) return out;
        for (const double y : {y0, y1}) {
            const TSpan c = ChordAt(y);
            out.Include(c.from);
            out.Include(c.to);
        }
        if (y0 <= by_ && by_ <= y1) out.Include(bx_);
        return out;
    }

private:
    double ax_, ay_, bx_, by_, cx_, cy_;
    double ac_, ab_, bc_;
};

// Where an edge crosses the heights k - 1/2 for k = k0, k0 + 1, ...: x + shift / 2 rounded up or
// down, exactly, in whole numbers: x0 + (N / D) with N = (2 (k - y0) - 1) dx + shift dy and
// D = 2 dy, kept as quotient and remainder and stepped by 2 dx a height.
class THalfHeightEdge {
public:
    void Start(const TPoint& from, const TPoint& to, int k, int shift, bool up)
    {
        x0_ = from.X;
        up_ = up;
        const long long dx = to.X - from.X, dy = to.Y - from.Y;
        d_ = 2 * dy;
        divide(2 * dx, stepQ_, stepR_);
        divide((2 * (static_cast<long long>(k) - from.Y) - 1) * dx + shift * dy, q_, r_);
    }
    int Value() const { return static_cast<int>(x0_ + q_ + (up_ && r_ != 0 ? 1 : 0)); }
    void Step()
    {
        q_ += stepQ_;
        r_ += stepR_;
        const bool carry = r_ >= d_;
        q_ += carry;
        r_ -= carry ? d_ : 0;
    }

private:
    // Floor division by d_ (positive): n = q d_ + r, 0 <= r < d_.
    void divide(long long n, long long& q, long long& r) const
    {
        q = n / d_;
        r = n % d_;
        if (r < 0) {
            r += d_;
            --q;
        }
    }
    long long x0_ = 0, d_ = 1, q_ = 0, r_ = 0, stepQ_ = 0, stepR_ = 0;
    bool up_ = false;
};

}  // namespace

void TCoverMask::Reset(std::span<const TPoint> area)
{
    area_.assign(area.begin(), area.end());
    width_ = height_ = words_ = 0;
    bits_.clear();
    if (area_.size() < 3) return;
    int right = area_[0].X, bottom = area_[0].Y;
    left_ = right;
    top_ = bottom;
    for (const TPoint& p : area_) {
        left_ = std::min(left_, p.X);
        top_ = std::min(top_, p.Y);
        right = std::max(right, p.X);
        bottom = std::max(bottom, p.Y);
    }
    const long long w = static_cast<long long>(right) - left_, h = static_cast<long long>(bottom) - top_;
    if (w <= 0 || h <= 0 || w * h > MaxPixels) return;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    words_ = (width_ + 63) / 64;
    bits_.assign(static_cast<size_t>(words_) * static_cast<size_t>(height_), 0);
    // Per row, the pixels whose square grown by AreaMargin lies inside the area.
    inside_.assign(static_cast<size_t>(height_), {1, 0});
    for (int row = 0; row < height_; ++row) {
        const int y = top_ + row;
        const TSpan c = chordAt(area_, y - AreaMargin), d = chordAt(area_, y + 1 + AreaMargin);
        if (c.Empty() || d.Empty()) continue;
        inside_[static_cast<size_t>(row)] = {static_cast<int>(ceilOf(std::max(c.from, d.from) + AreaMargin)),
                                             static_cast<int>(floorOf(std::min(c.to, d.to) - AreaMargin - 1))};
    }
}

bool TCoverMask::Covered(int x, int y) const
{
    x -= left_;
    y -= top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (bits_[static_cast<size_t>(y * words_ + x / 64)] >> (x % 64)) & 1;
}

// Called for every row a hidden test looks at: one word for most rows, no branch per bit.
inline bool TCoverMask::allSet(int row, int from, int to) const
{
    if (row < 0 || row >= height_ || from < 0 || to >= width_) return false;
    const std::uint64_t* line = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    const int first = from / 64, last = to / 64;
    const std::uint64_t head = ~std::uint64_t{0} << (from % 64), tail = ~std::uint64_t{0} >> (63 - to % 64);
    if (first == last) return (line[first] & head & tail) == (head & tail);
    if ((line[first] & head) != head || (line[last] & tail) != tail) return false;
    for (int w = first + 1; w < last; ++w)
        if (line[w] != ~std::uint64_t{0}) return false;
    return true;
}

void TCoverMask::setRange(int row, int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, width_ - 1);
    if (row < 0 || row >= height_ || from > to) return;
    std::uint64_t* line = bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    for (int w = from / 64, last = to / 64; w <= last; ++w) {
        const int lo = w == from / 64 ? from % 64 : 0, hi = w == last ? to % 64 : 63;
        line[w] |= (hi == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi + 1)) - 1) & ~((std::uint64_t{1} << lo) - 1);
    }
}

bool TCoverMask::Hides(const TPoint (&triangle)[3], double reach) const
{
    if (width_ == 0) return false;
    int boxTop = triangle[0].Y, boxBottom = triangle[0].Y, boxFrom = triangle[0].X, boxTo = triangle[0].X;
    for (const TPoint& p : triangle) {
        boxTop = std::min(boxTop, p.Y);
        boxBottom = std::max(boxBottom, p.Y);
        boxFrom = std::min(boxFrom, p.X);
        boxTo = std::max(boxTo, p.X);
    }
    // Pixels outside the mask are never covered.
    const double first = floorOf(boxTop - reach) - 1, last = ceilOf(boxBottom + reach) + 1;
    if (first < top_ || last >= top_ + height_) return false;
    // Most figures left standing show at a corner, where the seams of those in front meet.
    for (const TPoint& p : triangle) {
        const int from = static_cast<int>(floorOf(p.X - reach)) - left_, to = static_cast<int>(ceilOf(p.X + reach)) - left_;
        if (!allSet(p.Y - top_, from, to)) return false;
    }
    // Deep inside a nearer figure the bounding box is covered too, and costs no chords.
    const double boxLeft = floorOf(boxFrom - reach) - 1, boxRight = ceilOf(boxTo + reach) + 1;
    if (boxLeft >= left_ && boxRight < left_ + width_) {
        bool all = true;
        for (int y = static_cast<int>(first); all && y <= static_cast<int>(last); ++y)
            all = allSet(y - top_, static_cast<int>(boxLeft) - left_, static_cast<int>(boxRight) - left_);
        if (all) return true;
    }
    const TTriangleRows t(triangle);
    for (int y = static_cast<int>(first); y <= static_cast<int>(last); ++y) {
        // Pixels of this row within reach: the triangle's extent over the row grown by reach.
        const TSpan s = t.ExtentBetween(y - reach, y + 1 + reach);
        if (s.Empty()) continue;
        const double from = floorOf(s.from - reach) - 1, to = ceilOf(s.to + reach) + 1;
        if (from < left_ || to >= left_ + width_) return false;
        if (!allSet(y - top_, static_cast<int>(from) - left_, static_cast<int>(to) - left_)) return false;
    }
    return true;
}

void TCoverMask::Add(const TPoint (&triangle)[3])
{
    if (width_ == 0) return;
    // Far-off figures (beyond the sums' whole-number range) count as covering nothing.
    constexpr int Far = 1 << 24;
    for (const TPoint& p : triangle)
        if (p.X < -Far || p.X > Far || p.Y < -Far || p.Y > Far) return;
    TPoint p[3] = {triangle[0], triangle[1], triangle[2]};
    std::sort(std::begin(p), std::end(p), [](const TPoint& u, const TPoint& v) { return u.Y < v.Y; });
    const TPoint &a = p[0], &b = p[1], &c = p[2];
    // The pixel square grown by Margin has its corners at heights y - Margin and y + 1 + Margin;
    // for convex shapes the corners being inside is enough. Rows whose corners both lie within
    // the triangle's height only: heights k - 1/2 from first to last + 2, row y taking its left
    // end from those at k = y and y + 2 rounded up after adding Margin, its right end from them
    // rounded down after taking 1 + Margin.
    static_assert(Margin == 0.5);
    const int first = std::max(a.Y + 1, top_), last = std::min(c.Y - 2, top_ + height_ - 1);
    if (first > last || std::max({a.X, b.X, c.X}) - std::min({a.X, b.X, c.X}) < 2 * (Margin + 0.5)) return;
    // A pixel square grown by Margin holds a circle of radius Margin + 0.5, which fits only in a
    // triangle whose inscribed circle is at least as large (radius: twice the area / perimeter),
    // and as wide as its diameter.
    const auto side = [&](int i, int j) {
        const double dx = triangle[j].X - triangle[i].X, dy = triangle[j].Y - triangle[i].Y;
        return std::sqrt(dx * dx + dy * dy);
    };
    const double twiceArea = std::abs(double(triangle[1].X - triangle[0].X) * (triangle[2].Y - triangle[0].Y) -
                                      double(triangle[2].X - triangle[0].X) * (triangle[1].Y - triangle[0].Y));
    if (twiceArea < (Margin + 0.5) * (side(0, 1) + side(1, 2) + side(2, 0))) return;
    const long long turn =
        static_cast<long long>(c.X - a.X) * (b.Y - a.Y) - static_cast<long long>(b.X - a.X) * (c.Y - a.Y);
    const bool bLeft = turn > 0;
    constexpr int FromShift = 1, ToShift = -3;
    THalfHeightEdge along, bent;  // the edge a-c; a-b then b-c
    along.Start(a, c, first, bLeft ? ToShift : FromShift, !bLeft);
    if (first <= b.Y)
        bent.Start(a, b, first, bLeft ? FromShift : ToShift, bLeft);
    else
        bent.Start(b, c, first, bLeft ? FromShift : ToShift, bLeft);
    int from[3], to[3];
    for (int k = first, i = 0; k <= last + 2; ++k, ++i) {
        if (k == b.Y + 1 && k != first) bent.Start(b, c, k, bLeft ? FromShift : ToShift, bLeft);
        const int slot = i % 3;
        from[slot] = bLeft ? bent.Value() : along.Value();
        to[slot] = bLeft ? along.Value() : bent.Value();
        along.Step();
        bent.Step();
        if (i < 2) continue;
        const int y = k - 2, row = y - top_, above = (i - 2) % 3;
        const auto [areaFrom, areaTo] = inside_[static_cast<size_t>(row)];
        const int x0 = std::max({from[above], from[slot], areaFrom}), x1 = std::min({to[above], to[slot], areaTo});
        if (x0 <= x1) setRange(row, x0 - left_, x1 - left_);
    }
}
