#pragma once
// A colour value from its red, green and blue parts, as the tests write expected pixels.
#include "platform/graphics/Colors.h"

namespace testsupport {

constexpr TColor Rgb(int r, int g, int b) { return static_cast<TColor>(r | (g << 8) | (b << 16)); }

}  // namespace testsupport
