#pragma once
// The range every pixel place and size of a chart is kept in, so that sums of a few stay in an int.
#include <algorithm>
#include <cmath>

#include "platform/rtl/Types.h"

inline constexpr int MaxPixelCoordinate = 32767;

// A pixel count or place brought into +-MaxPixelCoordinate.
inline constexpr int BoundedPixels(Int64 value)
{
    return static_cast<int>(std::clamp<Int64>(value, -MaxPixelCoordinate, MaxPixelCoordinate));
}

// The same for a fractional place; not a number is no offset.
inline double BoundedPixelsFloat(double value)
{
    return std::isnan(value) ? 0.0 : std::clamp<double>(value, -MaxPixelCoordinate, MaxPixelCoordinate);
}

// A fractional place rounded to the nearest pixel (half away from zero) in that range.
inline int RoundedPixels(double value) { return static_cast<int>(std::round(BoundedPixelsFloat(value))); }
