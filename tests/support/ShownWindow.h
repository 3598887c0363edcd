#pragma once
// What a window shows once the paints it asked for have run, as bytes to compare.
#include <string>

#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"

namespace testsupport {

// Runs messages until a round of them brings no paint pass (bounded: a window that never stops
// painting ends it too), however slowly a loaded machine paints: the paints asked for have all
// been made.
inline void PumpUntilPaintsSettle()
{
    for (int round = 0; round < 200; ++round) {
        testkit::PaintPassCounter passes;
        testkit::Pump(20);
        if (passes.Passes() == 0) return;
    }
}

// What the control's window shows now, row by row (24-bit pixels).
inline std::string ShownPixels(TWinControl& control)
{
    TBitmap picture;
    testkit::ShownToBitmap(control, picture);
    std::string pixels;
    for (int y = 0; y < picture.Height(); ++y)
        pixels.append(reinterpret_cast<const char*>(picture.ScanLine(y)), static_cast<size_t>(picture.Width()) * 3);
    return pixels;
}

}  // namespace testsupport
