/*
 * Declares an axis tool whose arrows are both drawn and clickable. One position setting decides
 * which ends have an arrow, and drawing and hit testing both consult it through hasStart and
 * hasEnd, so an arrow that is not shown cannot be clicked. The remaining settings split into those
 * that shape the arrows and those that control the scrolling.
 */
#pragma once
// Clickable arrows at the ends of an axis that scroll its range by a percentage.
#include "chart/core/ChartTools.h"

enum TAxisArrowToolPosition { aaStart, aaEnd, aaBoth };
inline constexpr const char* TAxisArrowToolPositionNames[] = {"aaStart", "aaEnd", "aaBoth"};
// The names are looked up by enum value, so a new position needs its name at the same index; this
// catches a differing count but not a wrong order.
static_assert(std::size(TAxisArrowToolPositionNames) == aaBoth + 1);

class TAxisArrowTool;
using TAxisArrowClickEvent = TMethodEvent<void(TAxisArrowTool* Sender, bool AtStart)>;

class TAxisArrowTool : public TZebCustomToolAxis {
    TV_CLASS(TAxisArrowTool, TZebCustomToolAxis)
public:
    using TZebCustomToolAxis::TZebCustomToolAxis;
    void Assign(TPersistent* source) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;

    TAxisArrowToolPosition Position() const { return position_; }
    void SetPosition(TAxisArrowToolPosition value) { Change(position_, value); }
    int HeadWidth() const { return headWidth_; }
    void SetHeadWidth(int value) { Change(headWidth_, value); }
    int Length() const { return length_; }
    void SetLength(int value) { Change(length_, value); }
    bool ScrollInverted() const { return scrollInverted_; }
    // Stored without Change, like ScrollPercent: both are read when the mouse is pressed and have
    // no part in the picture.
    void SetScrollInverted(bool value) { scrollInverted_ = value; }
    int ScrollPercent() const { return scrollPercent_; }
    void SetScrollPercent(int value) { scrollPercent_ = value; }
    int SizePercent() const { return sizePercent_; }
    void SetSizePercent(int value) { Change(sizePercent_, value); }
    const TAxisArrowClickEvent& OnClick() const { return onClick_; }
    void SetOnClick(TAxisArrowClickEvent value) { onClick_ = std::move(value); }

    // 0 the start arrow, 1 the end arrow, -1 none.
    int ClickedArrow(int x, int y) const;

private:
    bool hasStart() const { return position_ != aaEnd; }
    bool hasEnd() const { return position_ != aaStart; }

    TAxisArrowToolPosition position_ = aaBoth;
    // Serves as both dimensions of the arrow head and also sets how far from the axis line a click
    // still counts.
    int headWidth_ = 8;
    // Pixels along the axis, used for the drawn arrow and for its clickable stretch alike.
    int length_ = 16;
    bool scrollInverted_ = false;
    // Share of the current axis range moved per press, not a fixed distance, so steps shrink as
    // the range narrows.
    int scrollPercent_ = 10;
    int sizePercent_ = 50;
    TAxisArrowClickEvent onClick_;
};
