#pragma once
// Reading back a device context's finished path: flattening its curves and listing its points
// with their kinds, as GDI's FlattenPath and GetPath do.
#include <vector>

#include "platform/graphics/DeviceContext.h"

// The kinds of GetPath's points.
inline constexpr Byte PT_CLOSEFIGURE = 0x01;
inline constexpr Byte PT_LINETO = 0x02;
inline constexpr Byte PT_BEZIERTO = 0x04;
inline constexpr Byte PT_MOVETO = 0x06;

// The finished path's curves become runs of straight segments (Qt's flattening: within about an
// eighth of a device pixel of the curve on circles of radius 5 to 100); false without a finished
// path.
bool FlattenPath(HDC dc);
// The finished path in logical units: each point with its kind (PT_MOVETO, PT_LINETO, or
// PT_BEZIERTO for each of a curve's three points), the last point of a closed figure also carrying
// PT_CLOSEFIGURE. False without a finished path. The path stays.
bool GetPath(HDC dc, std::vector<TPoint>& points, std::vector<Byte>& types);
