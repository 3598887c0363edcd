#pragma once
// Helpers shared by the gauge series: colours from their components, degrees to radians and
// pixels from float lengths.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/core/ChartAxis.h"
#include "platform/graphics/Colors.h"

inline constexpr double DegToRad = std::numbers::pi / 180;

// A float length in whole pixels, halves away from zero. A length no chart can show (an angle or
// scale of no value) stops at the pixel limit, and NaN gives 0, so that a coordinate plus it stays
// an int.
inline int RoundPixel(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double limit = MaxPixelCoordinate;
    return static_cast<int>(std::round(std::clamp(value, -limit, limit)));
}

constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }
