#pragma once
// Helpers shared by the gauge series: colours from their components and degrees to radians.
#include <numbers>

#include "platform/graphics/Colors.h"

inline constexpr double DegToRad = std::numbers::pi / 180;

constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }
