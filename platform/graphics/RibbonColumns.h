#pragma once
// A ribbon's pixel columns: a line drawn in depth, each of its segments a plane from its front
// edge to a back edge moved right and up, filled and outlined. Crowded into pixel columns, a
// column's planes lie over one another; what shows is the band they sweep, filled, with the pen
// along its front and back edges and across it at the rows where a plane's end stays in sight.
#include <cstdint>

struct TRibbonSlice {
    std::int32_t front = 0;           // x of the front edge
    std::int32_t low = 0, high = 0;   // the band's rows at the front edge, low <= high
    const std::int32_t* ends = nullptr;  // rows at the front of the pen's lines across the band, ascending
    std::int32_t endCount = 0;
};

struct TRibbonLook {
    // The back edge lies depthX to the right of the front and depthY rows up (both >= 0).
    std::int32_t depthX = 0, depthY = 0;
    std::int32_t penWidth = 1;
    std::uint32_t pen = 0, fill = 0;  // opaque colours, 0xAARRGGBB
};
