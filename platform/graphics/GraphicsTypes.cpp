/*
 * Does the integer arithmetic on rectangles: overlap, bounding box, shift, growth and frame ring
 * count.
 */
#include "platform/graphics/GraphicsTypes.h"

#include <algorithm>

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b)
{
    // The overlap is built in a local first, so dst may be the same rectangle as a or b.
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty()) {
        dst = TRect{};
        return false;
    }
    dst = r;
    return true;
}

bool UnionRect(TRect& dst, const TRect& a, const TRect& b)
{
    if (a.IsEmpty() && b.IsEmpty()) {
        dst = TRect{};
        return false;
    }
    if (a.IsEmpty())
        dst = b;
    else if (b.IsEmpty())
        dst = a;
    else
        dst = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
    return true;
}

void OffsetRect(TRect& r, std::int32_t dx, std::int32_t dy)
{
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

void InflateRect(TRect& r, std::int32_t dx, std::int32_t dy)
{
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

std::int32_t VisibleFrameRings(const TRect& r, std::int32_t width)
{
    const std::int64_t side = std::min(std::int64_t{r.Right} - r.Left, std::int64_t{r.Bottom} - r.Top);
    // A 10 by 4 rectangle has a shorter side of 4, so at most 4 / 2 + 1 = 3 rings count: width 5
    // gives 3, width 2 gives 2.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(side / 2 + 1, 0, std::max(width, 0)));
}
