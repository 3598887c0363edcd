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

class RibbonRaster {
public:
    // columnRows: the rows the clip leaves in each pixel column of bounds, or empty for all.
    RibbonRaster(const TRibbonLook& look, bool antialiased, uchar* bits, qsizetype stride, const QRect& bounds,
                 std::span<const Rows> columnRows)
        : w_(look.penWidth), antialiased_(antialiased), bits_(bits), stride_(stride), bounds_(bounds),
          columnRows_(columnRows),
          pen_(look.pen | 0xFF000000u), fill_(look.fill | 0xFF000000u)
    {
        width_ = float(look.depthX), rise_ = float(look.depthY);
        slope_ = rise_ / width_;
        half_ = float(w_) / 2;
        // The context strokes an odd width about the pixel's centre, an even one about its corner.
        off_ = antialiased || w_ % 2 == 0 ? 0.f : 0.5f;
        // A thin aliased line takes one row a column (as it steps along x); a wider one is as
        // tall across as its width over the cosine of its slope.
        across_ = !antialiased && w_ == 1 ? 0.5f : half_ * std::sqrt(1 + slope_ * slope_);
        reach_ = w_ / 2 + 1;
    }

    int FirstColumn(const TRibbonSlice& s) const { return s.front - reach_; }
    int LastColumn(const TRibbonSlice& s) const { return s.front + int(width_) + reach_; }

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
        const int span = LastColumn(moved_[0]) - FirstColumn(moved_[0]) + 1;
        covers_.assign(moved_.size() * std::size_t(span), Rows{});
        running_.assign(std::size_t(last - first + 1), Rows{});
        for (std::size_t i = moved_.size(); i-- > 0;) {
            const TRibbonSlice& s = moved_[i];
            for (int u = FirstColumn(s); u <= LastColumn(s); ++u) {
                Rows& run = running_[std::size_t(u - first)];
                covers_[i * std::size_t(span) + std::size_t(u - FirstColumn(s))] = run;
                merge(run, opaque(s, u));
            }
        }
        for (std::size_t i = 0; i < moved_.size(); ++i) {
            const TRibbonSlice& s = moved_[i];
            const int from = std::max(FirstColumn(s), bounds_.left()), to = std::min(LastColumn(s), bounds_.right());
            for (int u = from; u <= to; ++u) column(s, u, covers_[i * std::size_t(span) + std::size_t(u - FirstColumn(s))]);
        }
    }

private:
    // ---- shapes in a column ----
    Piece fillAt(const TRibbonSlice& s, int u) const
    {
        const float t = float(u - s.front) + 0.5f;
        if (t <= 0 || t >= width_) return {};
        const float up = t * slope_;
        return {float(s.low) - up, float(s.high) - up, 1};
    }
    // The pen's line across the ribbon from front row e.
    Piece lineAt(const TRibbonSlice& s, int e, int u) const
    {
        const float t = float(u - s.front) + 0.5f - off_;
        if (!antialiased_ && w_ == 1) {
            if (u < s.front || u > s.front + int(width_)) return {};
            const float y = float(e) + off_ - t * slope_;
            return {y - across_, y + across_, 1};
        }
        if (t >= 0 && t <= width_) {
            const float y = float(e) + off_ - t * slope_;
            return {y - across_, y + across_, 1};
        }
        // A round end.
        const float beyond = t < 0 ? -t : t - width_;
        if (beyond >= half_) return {};
        const float tall = std::sqrt(half_ * half_ - beyond * beyond);
        const float y = float(e) + off_ - (t < 0 ? 0 : rise_);
        return {y - tall, y + tall, 1};
    }
    // The pen along an edge at x over rows top .. bottom.
    Piece edgeAt(int x, int top, int bottom, int u) const
    {
        if (antialiased_) {
            const float share = std::min(float(u + 1), float(x) + half_) - std::max(float(u), float(x) - half_);
            if (share <= 0) return {};
            return {float(top) - half_, float(bottom) + half_, std::min(share, 1.f)};
        }
        if (w_ == 1) return u == x ? Piece{float(top), float(bottom) + 1, 1} : Piece{};
        const float beyond = std::abs(float(u) + 0.5f - (float(x) + off_));
        if (beyond > half_) return {};
        const float tall = std::sqrt(half_ * half_ - beyond * beyond);
        return {float(top) + off_ - tall, float(bottom) + off_ + tall, 1};
    }
    Piece frontAt(const TRibbonSlice& s, int u) const { return edgeAt(s.front, s.low, s.high, u); }
    Piece backAt(const TRibbonSlice& s, int u) const
    {
        const int up = int(rise_);
        return edgeAt(s.front + int(width_), s.low - up, s.high - up, u);
    }

    // ---- rows ----
    // The rows a piece reaches at all, and those it paints opaque.
    Rows reached(const Piece& p) const
    {
        if (p.share <= 0 || p.b <= p.a) return {};
        if (antialiased_) return {int(std::floor(p.a)), int(std::ceil(p.b)) - 1};
        return {int(std::ceil(p.a - 0.5f)), int(std::ceil(p.b - 0.5f)) - 1};
    }
    Rows opaqueRows(const Piece& p) const
    {
        if (!antialiased_) return reached(p);
        if (p.share < 1 || p.b <= p.a) return {};
        return {int(std::ceil(p.a)), int(std::floor(p.b)) - 1};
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
    Rows opaque(const TRibbonSlice& s, int u) const
    {
        Rows rows = opaqueRows(fillAt(s, u));
        merge(rows, opaqueRows(frontAt(s, u)));
        return rows;
    }

    void paint(const Piece& p, Rows within, int u, QRgb color)
    {
        Rows rows = reached(p);
        rows.from = std::max(rows.from, within.from), rows.to = std::min(rows.to, within.to);
        if (rows.Empty()) return;
        QRgb* pixel = reinterpret_cast<QRgb*>(bits_ + qsizetype(rows.from) * stride_) + u;
        const qsizetype step = stride_ / 4;
        if (!antialiased_) {
            for (int r = rows.from; r <= rows.to; ++r, pixel += step) *pixel = color;
            return;
        }
        for (int r = rows.from; r <= rows.to; ++r, pixel += step) {
            const float covered = p.share * (std::min(float(r + 1), p.b) - std::max(float(r), p.a));
            const int cover = int(covered * 255 + 0.5f);
            if (cover >= 255)
                *pixel = color;
            else if (cover > 0)
                *pixel = ByteMul(color, uint(cover)) + ByteMul(*pixel, 255 - uint(cover));
        }
    }

    void column(const TRibbonSlice& s, int u, Rows cover)
    {
        const Piece fill = fillAt(s, u), front = frontAt(s, u), back = backAt(s, u);
        Rows all = reached(fill);
        for (const Piece& p : {lineAt(s, s.low, u), lineAt(s, s.high, u), front, back}) {
            const Rows r = reached(p);
            if (r.Empty()) continue;
            all = all.Empty() ? r : Rows{std::min(all.from, r.from), std::max(all.to, r.to)};
        }
        all.from = std::max(all.from, bounds_.top()), all.to = std::min(all.to, bounds_.bottom());
        if (!columnRows_.empty()) {
            const Rows shown = columnRows_[std::size_t(u - bounds_.left())];
            all.from = std::max(all.from, shown.from), all.to = std::min(all.to, shown.to);
        }
        if (all.Empty()) return;
        Rows parts[2] = {all, {}};
        if (!cover.Empty()) {
            parts[0] = {all.from, std::min(all.to, cover.from - 1)};
            parts[1] = {std::max(all.from, cover.to + 1), all.to};
        }
        // Where the lines across cross this column, from the front row.
        const float t = std::clamp(float(u - s.front) + 0.5f - off_, 0.f, width_);
        const float up = t * slope_ - off_;
        const int* ends = s.ends;
        const int* endsEnd = s.ends + s.endCount;
        for (const Rows& part : parts) {
            if (part.Empty()) continue;
            paint(fill, part, u, fill_);
            const float lowest = float(part.from) + up - across_ - 1, highest = float(part.to + 1) + up + across_ + 1;
            for (const int* e = std::lower_bound(ends, endsEnd, int(std::floor(lowest)) - dy_);
                 e != endsEnd && float(*e + dy_) <= highest; ++e)
                paint(lineAt(s, *e + dy_, u), part, u, pen_);
            paint(front, part, u, pen_);
            paint(back, part, u, pen_);
        }
    }

    int w_;
    bool antialiased_;
    uchar* bits_;
    qsizetype stride_;
    QRect bounds_;
    std::span<const Rows> columnRows_;
    QRgb pen_, fill_;
    float width_ = 1, rise_ = 0, slope_ = 0, half_ = 0.5f, off_ = 0, across_ = 0.5f;
    int reach_ = 1, dy_ = 0;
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
