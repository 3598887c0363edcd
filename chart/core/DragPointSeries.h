#pragma once
// A series that moves its own points under the mouse (the polar family): the drag-point tool asks
// it before moving the values itself.
class IDragPointSeries {
public:
    virtual ~IDragPointSeries() = default;
    virtual void DragPoint(int index, int x, int y, bool changeX, bool changeY) = 0;
};
