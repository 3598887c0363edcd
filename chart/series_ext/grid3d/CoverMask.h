#pragma once
// Pixels that an opaque fill has certainly replaced, for leaving out figures of a painter's order
// that later ones hide wholly: walk the order backwards, ask Hides before adding each figure.
// Pixel (x, y) is the square [x, x + 1] x [y, y + 1]. A pixel counts as covered only when that
// square grown by half a pixel lies inside one added triangle (an antialiased fill replaces only
// the pixels wholly inside it, and the canvas may offset pixels by a half), and grown by three
// inside the area given to Reset (the clip shape, whose soft edge never counts as covered). The
// seam between two added triangles is never covered: both leave some of what lay below.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/graphics/GraphicsTypes.h"

class TCoverMask {
public:
    // area: a convex polygon, either way round; covering is recorded only inside it.
    void Reset(std::span<const TPoint> area);
    // True when every pixel within reach (pixels) of the triangle is covered.
    bool Hides(const TPoint (&triangle)[3], double reach) const;
    void Add(const TPoint (&triangle)[3]);
    bool Covered(int x, int y) const;

private:
    bool allSet(int row, int from, int to) const;
    void setRange(int row, int from, int to);

    std::vector<TPoint> area_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_;
    std::vector<std::pair<int, int>> inside_;  // per row, absolute x
};
