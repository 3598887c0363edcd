// A ribbon's slices (RibbonColumns.h) written straight into a bitmap's rows, a pixel column at a
// time. In a column every shape of a slice is a run of rows: its fill between the lines through its
// extremes, each pen line across it, its front and back edges. A slice is painted over the ones
// before as its planes would be, but only outside the rows a later slice paints opaque in that
// column: a crowded ribbon's slices lie over one another, and most of each is hidden by the next.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics/DeviceContextImpl_p.h"
#include "platform/graphics/PixelBlend_p.h"
#include "platform/graphics/RibbonColumns.h"

namespace {

using Rows = TRowSpan;

// A shape's cross-section in one pixel column: continuous rows a .. b (pixel row r spans r .. r + 1)
// over `share` of the column's width; nothing where share is 0.
struct Piece {
    float a = 0, b = 0, share = 0;
};

// A shape's cross-section at one place across the band, from the rows it stands on: rows
// top + from .. bottom + to; and the pixel rows it reaches and those it paints opaque, as offsets
// from the same rows (worked out once: every slice's rows are whole).
struct Offsets {
    float from = 0, to = 0, share = 0;
    Rows reach, solid;
    bool any = false, solidAny = false;
    Piece At(int top, int bottom) const { return {float(top) + from, float(bottom) + to, share}; }
    Rows Reach(int top, int bottom) const { return any ? Rows{top + reach.from, bottom + reach.to} : Rows{}; }
    Rows Solid(int top, int bottom) const { return solidAny ? Rows{top + solid.from, bottom + solid.to} : Rows{}; }
};

// Every shape's cross-section at one pixel column of a slice: its fill and edges from its extremes'
// rows, a line across it from its end's row.
struct Place {
    Offsets fill, front, back, line;
};

class RibbonRaster {
public:
    // columnRows: the rows the clip leaves in each pixel column of bounds, or empty for all.
    RibbonRaster(const TRibbonLook& look, bool antialiased, uchar* bits, qsizetype stride, const QRect& bounds,
                 std::span<const Rows> columnRows)
        : w_(look.penWidth), antialiased_(antialiased), bits_(bits), stride_(stride), bounds_(bounds),
          columnRows_(columnRows), pen_(look.pen | 0xFF000000u), fill_(look.fill | 0xFF000000u),
          width_(look.depthX), rise_(look.depthY)
    {
        reach_ = w_ / 2 + 1;
        // Every slice has the same shapes, moved: their cross-sections at each pixel column of a
        // slice are worked out once.
        for (int j = -reach_; j <= width_ + reach_; ++j) {
            Place place = placeAt(j);
            for (Offsets* o : {&place.fill, &place.front, &place.back, &place.line}) rowsOf(*o);
            places_.push_back(place);
        }
    }

    int FirstColumn(const TRibbonSlice& s) const { return s.front - reach_; }
    int LastColumn(const TRibbonSlice& s) const { return s.front + width_ + reach_; }

    void Draw(std::span<const TRibbonSlice> slices, QPoint shift)
    {
        if (slices.empty()) return;
        // Device coordinates.
        moved_.assign(slices.begin(), slices.end());
        for (TRibbonSlice& s : moved_) s.front += shift.x(), s.low += shift.y(), s.high += shift.y();
        dy_ = shift.y();
        int first = FirstColumn(moved_[0]), last = LastColumn(moved_[0]);
        for (const TRibbonSlice& s : moved_) first = std::min(first, FirstColumn(s)), last = std::max(last, LastColumn(s));
        // Each slice's column covers (the rows later slices paint opaque there), from the last back.
        const std::size_t span = places_.size();
        covers_.assign(moved_.size() * span, Rows{});
        running_.assign(std::size_t(last - first + 1), Rows{});
        for (std::size_t i = moved_.size(); i-- > 0;) {
            const TRibbonSlice& s = moved_[i];
            for (std::size_t j = 0; j < span; ++j) {
                Rows& run = running_[std::size_t(FirstColumn(s) - first) + j];
                covers_[i * span + j] = run;
                const Place& place = places_[j];
                Rows opaque = place.fill.Solid(s.low, s.high);
                merge(opaque, place.front.Solid(s.low, s.high));
                merge(run, opaque);
            }
        }
        for (std::size_t i = 0; i < moved_.size(); ++i) {
            const TRibbonSlice& s = moved_[i];
            const int from = std::max(FirstColumn(s), bounds_.left()), to = std::min(LastColumn(s), bounds_.right());
            for (int u = from; u <= to; ++u) {
                const std::size_t j = std::size_t(u - FirstColumn(s));
                column(s, u, places_[j], covers_[i * span + j]);
            }
        }
    }

private:
    // ---- shapes across a slice, j pixel columns right of its front ----
    Place placeAt(int j) const
    {
        const float half = float(w_) / 2, slope = float(rise_) / float(width_);
        // The context strokes an odd width about the pixel's centre, an even one about its corner.
        const float off = antialiased_ || w_ % 2 == 0 ? 0.f : 0.5f;
        Place place;
        const float t = float(j) + 0.5f;
        if (t > 0 && t < float(width_)) place.fill = {-t * slope, -t * slope, 1};
        // The pen's line across: a thin aliased line takes one row a column (as it steps along x),
        // a wider one is as tall across as its width over the cosine of its slope; round ends.
        const float along = t - off;
        if (!antialiased_ && w_ == 1) {
            if (j >= 0 && j <= width_) place.line = {off - along * slope - 0.5f, off - along * slope + 0.5f, 1};
        } else if (along >= 0 && along <= float(width_)) {
            const float across = half * std::sqrt(1 + slope * slope);
            place.line = {off - along * slope - across, off - along * slope + across, 1};
        } else {
            const float beyond = along < 0 ? -along : along - float(width_);
            const float y = off - (along < 0 ? 0 : float(rise_));
            if (beyond < half) {
                const float tall = std::sqrt(half * half - beyond * beyond);
                place.line = {y - tall, y + tall, 1};
            }
        }
        place.front = edgeAt(0, j, half, off);
        place.back = edgeAt(width_, j, half, off);
        place.back.from -= float(rise_), place.back.to -= float(rise_);
        return place;
    }
    // The pen along an edge x pixel columns right of the front, at column j.
    Offsets edgeAt(int x, int j, float half, float off) const
    {
        if (antialiased_) {
            const float share = std::min(float(j + 1), float(x) + half) - std::max(float(j), float(x) - half);
            if (share <= 0) return {};
            return {-half, half, std::min(share, 1.f)};
        }
        if (w_ == 1) return j == x ? Offsets{0, 1, 1} : Offsets{};
        const float beyond = std::abs(float(j) + 0.5f - (float(x) + off));
        if (beyond > half) return {};
        const float tall = std::sqrt(half * half - beyond * beyond);
        return {off - tall, off + tall, 1};
    }

    // ---- rows ----
    // The offsets' rows: a piece from rows 0 .. 0 reaches offsets whose floor and ceiling
    // bound any whole rows' alike.
    void rowsOf(Offsets& o) const
    {
        const Piece p{o.from, o.to, o.share};
        o.any = o.share > 0;
        if (!o.any) return;
        o.reach = antialiased_ ? Rows{int(std::floor(p.a)), int(std::ceil(p.b)) - 1}
                               : Rows{int(std::ceil(p.a - 0.5f)), int(std::ceil(p.b - 0.5f)) - 1};
        o.solidAny = !antialiased_ || o.share >= 1;
        o.solid = antialiased_ ? Rows{int(std::ceil(p.a)), int(std::floor(p.b)) - 1} : o.reach;
    }
    static void merge(Rows& into, Rows add)
    {
        if (add.Empty()) return;
        if (into.Empty() || (add.from <= into.to + 1 && add.to >= into.from - 1)) {
            into = into.Empty() ? add : Rows{std::min(into.from, add.from), std::max(into.to, add.to)};
            return;
        }
        // Apart: the larger is kept, either is painted over.
        if (add.to - add.from > into.to - into.from) into = add;
    }

    void paint(const Offsets& o, int top, int bottom, Rows within, int u, QRgb color)
    {
        Rows rows = o.Reach(top, bottom);
        rows.from = std::max(rows.from, within.from), rows.to = std::min(rows.to, within.to);
        if (rows.Empty()) return;
        QRgb* pixel = reinterpret_cast<QRgb*>(bits_ + qsizetype(rows.from) * stride_) + u;
        const qsizetype step = stride_ / 4;
        if (!antialiased_) {
            for (int r = rows.from; r <= rows.to; ++r, pixel += step) *pixel = color;
            return;
        }
        // Rows wholly inside a piece as wide as the column are its colour.
        const Rows whole = o.Solid(top, bottom);
        const Piece p = o.At(top, bottom);
        for (int r = rows.from; r <= rows.to; ++r, pixel += step) {
            if (r >= whole.from && r <= whole.to) {
                const int till = std::min(whole.to, rows.to);
                for (; r <= till; ++r, pixel += step) *pixel = color;
                if (r > rows.to) break;
            }
            const float covered = p.share * (std::min(float(r + 1), p.b) - std::max(float(r), p.a));
            const int cover = int(covered * 255 + 0.5f);
            if (cover >= 255)
                *pixel = color;
            else if (cover > 0)
                *pixel = ByteMul(color, uint(cover)) + ByteMul(*pixel, 255 - uint(cover));
        }
    }
    // A piece over the rows of within that hidden leaves.
    void paintAround(const Offsets& o, int top, int bottom, Rows within, Rows hidden, int u, QRgb color)
    {
        if (hidden.Empty() || hidden.to < within.from || hidden.from > within.to)
            return paint(o, top, bottom, within, u, color);
        if (hidden.from > within.from) paint(o, top, bottom, {within.from, hidden.from - 1}, u, color);
        if (hidden.to < within.to) paint(o, top, bottom, {hidden.to + 1, within.to}, u, color);
    }

    void column(const TRibbonSlice& s, int u, const Place& place, Rows cover)
    {
        const int low = s.low, high = s.high;
        Rows all = place.fill.Reach(low, high);
        for (const Rows r : {place.line.Reach(low, low), place.line.Reach(high, high), place.front.Reach(low, high),
                             place.back.Reach(low, high)}) {
            if (r.Empty()) continue;
            all = all.Empty() ? r : Rows{std::min(all.from, r.from), std::max(all.to, r.to)};
        }
        all.from = std::max(all.from, bounds_.top()), all.to = std::min(all.to, bounds_.bottom());
        if (!columnRows_.empty()) {
            const Rows shown = columnRows_[std::size_t(u - bounds_.left())];
            all.from = std::max(all.from, shown.from), all.to = std::min(all.to, shown.to);
        }
        if (all.Empty() || (!cover.Empty() && cover.from <= all.from && cover.to >= all.to)) return;
        Rows parts[2] = {all, {}};
        if (!cover.Empty()) {
            parts[0] = {all.from, std::min(all.to, cover.from - 1)};
            parts[1] = {std::max(all.from, cover.to + 1), all.to};
        }
        // What the slice's own edges paint opaque over its fill and lines.
        Rows edges = place.front.Solid(low, high);
        merge(edges, place.back.Solid(low, high));
        const int* ends = s.ends;
        const int* endsEnd = s.ends + s.endCount;
        for (const Rows& part : parts) {
            if (part.Empty()) continue;
            paintAround(place.fill, low, high, part, edges, u, fill_);
            if (place.line.any) {
                // The lines whose rows reach the part, from the front rows they start on.
                const int lowest = part.from - place.line.reach.to, highest = part.to - place.line.reach.from;
                for (const int* e = std::lower_bound(ends, endsEnd, lowest - dy_); e != endsEnd && *e + dy_ <= highest; ++e)
                    paintAround(place.line, *e + dy_, *e + dy_, part, edges, u, pen_);
            }
            paint(place.front, low, high, part, u, pen_);
            paint(place.back, low, high, part, u, pen_);
        }
    }

    int w_;
    bool antialiased_;
    uchar* bits_;
    qsizetype stride_;
    QRect bounds_;
    std::span<const Rows> columnRows_;
    QRgb pen_, fill_;
    int width_, rise_;
    int reach_ = 1, dy_ = 0;
    std::vector<Place> places_;  // from reach_ left of a slice's front on
    std::vector<TRibbonSlice> moved_;
    std::vector<Rows> covers_, running_;
};

}  // namespace

bool DCRibbonColumns(TDeviceContext& dc, std::span<const TRibbonSlice> slices, const TRibbonLook& look, QPoint shift,
                     const QRect& clip, bool antialiased, std::span<const TRowSpan> shown, int shownLeft)
{
    auto& I = dc.impl();
    if (look.depthX <= 0 || look.depthY < 0 || look.penWidth < 1 || look.penWidth > 64) return false;
    QImage& img = I.image->image;
    if (img.format() != QImage::Format_RGB32) return false;
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    if (bounds.isEmpty()) return true;
    // A clip of several rectangles (a 3-D chart clips its series to the outline of its box) as the
    // rows it leaves in each pixel column, one run a column.
    thread_local std::vector<Rows> columnRows;
    columnRows.clear();
    const bool several = I.s.hasClip && I.s.clip.rectCount() > 1;
    if (several || !shown.empty()) columnRows.assign(std::size_t(bounds.width()), Rows{bounds.top(), bounds.bottom()});
    if (several) {
        std::vector<bool> met(std::size_t(bounds.width()), false);
        for (const QRect& r : I.s.clip) {
            const int from = std::max(r.left(), bounds.left()), to = std::min(r.right(), bounds.right());
            for (int u = from; u <= to; ++u) {
                Rows& rows = columnRows[std::size_t(u - bounds.left())];
                if (!met[std::size_t(u - bounds.left())])
                    rows = {r.top(), r.bottom()}, met[std::size_t(u - bounds.left())] = true;
                else if (r.top() <= rows.to + 1 && r.bottom() >= rows.from - 1)
                    rows = {std::min(rows.from, r.top()), std::max(rows.to, r.bottom())};
                else
                    return false;
            }
        }
        for (std::size_t k = 0; k < met.size(); ++k)
            if (!met[k]) columnRows[k] = Rows{};
    }
    for (int u = bounds.left(); u <= bounds.right() && !shown.empty(); ++u) {
        Rows& rows = columnRows[std::size_t(u - bounds.left())];
        const std::int64_t k = std::int64_t(u) - shownLeft;
        const Rows more = k >= 0 && k < std::int64_t(shown.size()) ? shown[std::size_t(k)] : Rows{};
        rows = {std::max(rows.from, more.from), std::min(rows.to, more.to)};
    }
    // Far-off slices are the painter's (the rows work in floats).
    for (const TRibbonSlice& s : slices)
        if (std::abs(std::int64_t(s.front) + shift.x()) > (1 << 20) || std::abs(std::int64_t(s.low) + shift.y()) > (1 << 20) ||
            std::abs(std::int64_t(s.high) + shift.y()) > (1 << 20))
            return false;
    RibbonRaster raster(look, antialiased, img.bits(), img.bytesPerLine(), bounds, columnRows);
    raster.Draw(slices, shift);
    return true;
}

bool TDeviceContext::RibbonColumns(std::span<const TRibbonSlice> slices, const TRibbonLook& look)
{
    auto& I = *impl_;
    if (I.inPath || I.s.rop2 != R2_COPYPEN || !I.ensure() || I.scaled() || !I.rowsWritable()) return false;
    const QRect everywhere(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    return DCRibbonColumns(*this, slices, look, I.toDevice(0, 0), everywhere, false);
}
