#pragma once
// Small helpers the standard series' drawing code shares: angles and the darkening of 3-D dark
// sides (RoundInt comes with MathUtils.h).
#include <cmath>
#include <numbers>

#include "platform/rtl/MathUtils.h"

// An angle in radians brought into [0, 2 pi).
inline double WrapAngle(double angle)
{
    constexpr double full = 2 * std::numbers::pi;
    angle = std::fmod(angle, full);
    return angle < 0 ? angle + full : angle;
}

// How much 3-D dark sides and bevel shades are darkened.
constexpr int DarkSideAmountLight = 64;
