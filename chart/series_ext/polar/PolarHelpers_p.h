#pragma once
// Numeric helpers shared by the polar-family series: angles and value labels (RoundInt comes with
// MathUtils.h).
#include <numbers>

#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

inline constexpr double DegToRad = std::numbers::pi / 180;

// A label value in general format, up to 15 significant digits.
inline String General(double value) { return FloatToStrF(value, ffGeneral, 15, 0); }
