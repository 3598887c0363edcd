#pragma once
// The eight grips of a box the mouse resizes (the rectangle tool, a sub-chart): its sides and
// corners, the cursor each shows, and the box a drag of one leaves.
#include "platform/forms/Control.h"
#include "platform/graphics/GraphicsTypes.h"

// The values are the ones the tools reported as bare numbers before; keep them.
enum class TBoxGrip { None = -1, Left, Top, Right, Bottom, LeftTop, LeftBottom, RightTop, RightBottom };

// The grip within tolerance pixels of (x, y) on box's outline, a corner before a side; None when
// no side is near. Whether (x, y) lies in the box at all is the caller's test.
TBoxGrip BoxGripAt(const TRect& box, int x, int y, int tolerance);

bool GripMovesLeft(TBoxGrip grip);
bool GripMovesTop(TBoxGrip grip);
bool GripMovesRight(TBoxGrip grip);
bool GripMovesBottom(TBoxGrip grip);

// The point of box the grip drags: the mouse keeps its offset from it while resizing.
TPoint BoxGripAnchor(const TRect& box, TBoxGrip grip);

// The box after the grip's sides moved to (x, y); no side passes its opposite by less than
// minimumSide.
TRect ResizeBoxByGrip(TRect box, TBoxGrip grip, int x, int y, int minimumSide);

// The sizing cursor of a grip; crDefault for None.
TCursor BoxGripCursor(TBoxGrip grip);
