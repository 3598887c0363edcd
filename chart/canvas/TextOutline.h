#pragma once
// The outlines of texts in a canvas' font, as the device's path recording gives them.
#include <span>
#include <vector>

#include "chart/canvas/ZebCanvas.h"

// Lines of text in the canvas font, each written from its point (left, top) with the characters
// turned by orientation (tenths of a degree), flattened into straight runs: points and kinds as
// the device's GetPath gives them (platform/graphics/DevicePath.h). False when the device records
// no path. Nothing is drawn.
bool TextOutlinePath(TZebCanvas& canvas, std::span<const TPoint> at, std::span<const String> lines, int orientation,
                     std::vector<TPoint>& points, std::vector<Byte>& types);
