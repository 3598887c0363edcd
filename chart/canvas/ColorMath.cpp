/*
 * Shifts colours lighter or darker by one amount per channel and packs four bytes into a colour
 * value.
 */
#include "chart/canvas/ColorMath.h"

#include <algorithm>

namespace {
// In 64 bits: an amount may be any int, and its negation too.
TColor shifted(TColor color, long long amount)
{
    // Clamped per channel, so nothing carries into the next one: 250 plus 10 gives 255.
    auto channel = [&](int shift) { return std::clamp(((color >> shift) & 0xFF) + amount, 0LL, 255LL); };
    return static_cast<TColor>(
        RGB(static_cast<Byte>(channel(0)), static_cast<Byte>(channel(8)), static_cast<Byte>(channel(16))));
}
}  // namespace

TColor DarkenColor(TColor color, int amount) { return shifted(color, -static_cast<long long>(amount)); }

TColor LightenColor(TColor color, int amount) { return shifted(color, amount); }

TColor MakeRGBAColor(Byte r, Byte g, Byte b, Byte a)
{
    // Widened to unsigned first, as 128 or more shifted by 24 does not fit a signed int.
    return static_cast<TColor>(static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
                               (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24));
}
