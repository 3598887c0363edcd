/*
 * Holds the place settings of a self-stacked bar series and picks hatch styles by index. Changes
 * made through the setters reach the parent element for a repaint, and without a parent the value
 * is just stored.
 */
#include "chart/series/SeriesShared.h"

#include "chart/core/ChartSeries.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TSelfStack)
{
    Prop("Position", &TSelfStack::Position, &TSelfStack::SetPosition);
    Prop("UsePosition", &TSelfStack::UsePosition, &TSelfStack::SetUsePosition, false);
}

void TSelfStack::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TSelfStack*>(source)) {
        position_ = other->position_;
        usePosition_ = other->usePosition_;
        return;
    }
    TPersistent::Assign(source);
}

void TSelfStack::SetUsePosition(bool value)
{
    if (parent_)
        parent_->Change(usePosition_, value);
    else
        usePosition_ = value;
}

void TSelfStack::SetPosition(double value)
{
    if (AssignIfChanged(position_, value) && parent_) parent_->InvalidateChart();
}

TBrushStyle PatternBrushStyle(int index)
{
    static constexpr TBrushStyle styles[] = {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross};
    // Index 7 gives 7 % 6 = 1, bsVertical. The index must be 0 or more.
    return styles[index % 6];
}
