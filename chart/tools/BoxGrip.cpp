/*
 * Finds the side or corner of a box under the mouse and works out the box that dragging it gives.
 * The GripMoves functions say which sides a grip carries, and both the anchor and the resize build
 * on them, so a corner is just two sides moving together.
 */
#include "chart/tools/BoxGrip.h"

#include <algorithm>
#include <cstdlib>

TBoxGrip BoxGripAt(const TRect& box, int x, int y, int tolerance)
{
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    const bool left = near(x, box.Left), top = near(y, box.Top);
    const bool right = near(x, box.Right), bottom = near(y, box.Bottom);
    // On a box so small that opposite sides are both near, left wins over right and top over
    // bottom.
    if (left) return top ? TBoxGrip::LeftTop : bottom ? TBoxGrip::LeftBottom : TBoxGrip::Left;
    if (top) return right ? TBoxGrip::RightTop : TBoxGrip::Top;
    if (right) return bottom ? TBoxGrip::RightBottom : TBoxGrip::Right;
    if (bottom) return TBoxGrip::Bottom;
    return TBoxGrip::None;
}

bool GripMovesLeft(TBoxGrip grip)
{
    return grip == TBoxGrip::Left || grip == TBoxGrip::LeftTop || grip == TBoxGrip::LeftBottom;
}

bool GripMovesTop(TBoxGrip grip)
{
    return grip == TBoxGrip::Top || grip == TBoxGrip::LeftTop || grip == TBoxGrip::RightTop;
}

bool GripMovesRight(TBoxGrip grip)
{
    return grip == TBoxGrip::Right || grip == TBoxGrip::RightTop || grip == TBoxGrip::RightBottom;
}

bool GripMovesBottom(TBoxGrip grip)
{
    return grip == TBoxGrip::Bottom || grip == TBoxGrip::LeftBottom || grip == TBoxGrip::RightBottom;
}

TPoint BoxGripAnchor(const TRect& box, TBoxGrip grip)
{
    // A side grip gets the left or top value for the coordinate it does not move; ResizeBoxByGrip
    // ignores that one.
    return {GripMovesRight(grip) ? box.Right : box.Left, GripMovesBottom(grip) ? box.Bottom : box.Top};
}

TRect ResizeBoxByGrip(TRect box, TBoxGrip grip, int x, int y, int minimumSide)
{
    // The opposite side stays put: with Right 100 and minimumSide 20, dragging to x 95 stops Left
    // at 80.
    if (GripMovesLeft(grip)) box.Left = std::min(x, box.Right - minimumSide);
    if (GripMovesTop(grip)) box.Top = std::min(y, box.Bottom - minimumSide);
    if (GripMovesRight(grip)) box.Right = std::max(x, box.Left + minimumSide);
    if (GripMovesBottom(grip)) box.Bottom = std::max(y, box.Top + minimumSide);
    return box;
}

TCursor BoxGripCursor(TBoxGrip grip)
{
    switch (grip) {
    case TBoxGrip::Left:
    case TBoxGrip::Right: return crSizeWE;
    case TBoxGrip::Top:
    case TBoxGrip::Bottom: return crSizeNS;
    case TBoxGrip::LeftTop:
    case TBoxGrip::RightBottom: return crSizeNWSE;
    case TBoxGrip::LeftBottom:
    case TBoxGrip::RightTop: return crSizeNESW;
    case TBoxGrip::None: break;
    }
    return crDefault;
}
