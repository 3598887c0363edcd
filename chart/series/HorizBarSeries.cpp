/*
 * Lays out bars that run along the horizontal axis, with values read from X and categories placed
 * by Y. The margin methods reserve room for marks and borders, the range methods adapt the
 * category axis to the stacking mode, and the order methods say which way series, points and
 * stacked segments are drawn. ComputeBarRect builds on the pixel positions of the base class, and
 * DrawPointMark uses its rectangle to place marks that sit on the bar.
 */
#include "chart/series/HorizBarSeries.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Published.h"

TV_PUBLISHED_AS(THorizBarSeries, TBarSeriesClass)
{
    Prop("CustomBarHeight", &THorizBarSeries::CustomBarHeight, &THorizBarSeries::SetCustomBarHeight, 0);
}

THorizBarSeries::THorizBarSeries(TComponent* owner) : TCustomBarSeries(owner)
{
    // The roles of the two lists are swapped: Y holds the categories and is kept ascending, while
    // X holds the values and must stay unsorted.
    MakeHorizontal();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    Gradient()->InitDirection(gdLeftRight);
    XValues()->SetName("Bar");
}

bool THorizBarSeries::RotatedHalfway() const
{
    const TCustomAxisPanel* chart = ParentChart();
    // Without a chart there is no rotation, so the order methods keep the base class's answer.
    if (!chart) return false;
    const int rotation = chart->View3DOptions()->Rotation();
    return rotation > 0 && rotation < 180;
}

// ---- margins and ranges ----

void THorizBarSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCustomBarSeries::MeasureVertMargins(top, bottom);
    auto& self = const_cast<THorizBarSeries&>(*this);
    self.ComputeBarSize();
    top += BarGroupMargin();
    bottom += BarGroupMargin();
}

// The room needed beyond a bar's end is the larger of mark and border, plus one pixel. With marks
// on the bar and a visible pen of width 3, 1.5 rounds to 2, 2 more give 4, and the result is 5.
void THorizBarSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCustomBarSeries::MeasureHorizMargins(left, right);
    auto& self = const_cast<THorizBarSeries&>(*this);
    int a = MarksOnBar() ? 0 : self.MarksMargin(-1);
    if (BarPen()->Visible()) a = std::max(RoundHalfEven(BarPen()->Width() * 0.5) + 2, a);
    if (a > 0) ++a;
    const bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
    if (UseYOrigin() && XValues()->Lowest() < YOrigin()) left += a;
    // Skipped only when an origin is in use and no value exceeds it, as no bar then extends past
    // the origin on that side.
    if (!(UseYOrigin() && XValues()->Highest() <= YOrigin())) (inverted ? left : right) += a;
}

double THorizBarSeries::HighestY()
{
    if (MultiBar() == mbSideAll) return CategoryHighest();
    // Self-stacked points share one category slot, so highest and lowest are the same.
    if (MultiBar() == mbSelfStack) return LowestY();
    return TCustomBarSeries::HighestY();
}

double THorizBarSeries::LowestY()
{
    return MultiBar() == mbSelfStack ? CategoryLowest() : TCustomBarSeries::LowestY();
}

void THorizBarSeries::GetPointXY(int index, int& x, int& y) const
{
    TCustomBarSeries::GetPointXY(index, x, y);
    // Half the thickness is an integer division: a BarSize of 15 adds 7.
    y += BarSize / 2;
}

// ---- orders ----

bool THorizBarSeries::InvertsLegend() const { return !(GetVertAxis() && GetVertAxis()->Inverted()); }

bool THorizBarSeries::IsSeriesOrderForward() const
{
    const bool forward = TCustomBarSeries::IsSeriesOrderForward();
    if ((MultiBar() == mbSideAll || MultiBar() == mbSelfStack) && RotatedHalfway()) return !forward;
    return forward;
}

bool THorizBarSeries::IsPointOrderForward() const
{
    const bool forward = TCustomBarSeries::IsPointOrderForward();
    return MultiBar() == mbSelfStack && RotatedHalfway() ? !forward : forward;
}

// Side-by-side modes never stack forward. In the stacked modes the base answer is kept or flipped
// by axis direction, and for self-stacking also by sign: on a normal axis a value of -5 flips it,
// a value of 5 does not.
bool THorizBarSeries::IsStackOrderForward(int index) const
{
    switch (MultiBar()) {
    case mbNone: return TCustomBarSeries::IsStackOrderForward(index);
    case mbSide:
    case mbSideAll: return false;
    default: break;
    }
    const bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
    // Self-stacked segments compare with 0 whatever YOrigin is.
    const bool f = MultiBar() == mbSelfStack ? !inverted == (ValueOf(index) >= 0) : !inverted;
    return TCustomBarSeries::IsStackOrderForward(index) ? f : !f;
}

// ---- marks ----

int THorizBarSeries::MarkExtent(int index)
{
    // Index -1 asks for the widest of the marks instead of a single one.
    if (index == -1) return WidestMarkWidth();
    return Marks().MarkTextWidth(index);
}

void THorizBarSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    TSeriesMarks& marks = Marks();
    const int h = BarSize / 2;
    if (!MarksOnBar()) {
        const TMarksCallout& callout = *marks.Callout();
        const int c = callout.Length() + callout.Distance();
        // A bar reaching left of its base has its mark on the left.
        const bool leftwards = position.ArrowFrom.X < BarOriginPixel(index);
        // With callout length 10, distance 2 and mark width 40, the shift is 12 to the right or
        // -52 to the left, where the mark's own width must be cleared too.
        const int shift = leftwards ? -(c + position.Width) : c;
        position.LeftTop.X += shift + position.Width / 2;
        position.LeftTop.Y += h + position.Height / 2;
        position.ArrowTo.X += shift;
        position.ArrowTo.Y += h;
        position.ArrowFrom.Y += h;
        position.ArrowFrom.X += leftwards ? -callout.Distance() : callout.Distance();
    } else {
        position.LeftTop.Y += h + position.Height / 2;
        const TRect bar = ComputeBarRect(index);
        const bool inverted = GetHorizAxis() && GetHorizAxis()->Inverted();
        if (MarksLocation() == mlCenter) {
            position.LeftTop.X = (bar.Left + bar.Right) / 2 - position.Width / 2;
        } else {
            // Both ends keep the mark inside the bar by the inset. For a bar from 100 to 200,
            // inset 3 and width 40, the end position is 157 and the start position 103.
            const int inset = MarksOnBarInset(position, true);
            if (MarksLocation() == mlEnd)
                position.LeftTop.X = inverted ? bar.Right + inset : bar.Right - inset - position.Width;
            else
                position.LeftTop.X = inverted ? bar.Left - inset - position.Width : bar.Left + inset;
        }
    }
    DrawBarMark(index, text, position);
}

// ---- geometry ----

TRect THorizBarSeries::ComputeBarRect(int index) const
{
    TRect r;
    // A hook replaces the whole computation, including the adjustments below.
    if (BarRectHook) {
        BarRectHook(index, r);
        return r;
    }
    r.Top = PointScreenY(index);
    r.Bottom = r.Top + BarSize - 1;
    // Full-height bars end at the neighbour's top edge instead of at their own size, so rounding
    // of slot positions leaves no gaps. The neighbour below is the next point on an inverted axis
    // and the previous one otherwise; the last bar in that direction has none and falls back to
    // BarSize.
    if (BarWidthPercent() == 100 && CustomBarWidth() == 0 && MultiBar() != mbSelfStack && MultiBar() != mbSide) {
        const int p = BarPen()->Visible() ? BarPen()->Width() : 0;
        if (GetVertAxis() && GetVertAxis()->Inverted())
            r.Bottom = index < Count() - 1 ? PointScreenY(index + 1) : r.Top + BarSize - p;
        else
            r.Bottom = index == 0 ? r.Top + BarSize - p : PointScreenY(index - 1);
    }
    // Right is the value's edge and Left the origin's, so Right is the smaller for a bar reaching
    // left. Callers must not assume a normalised rectangle.
    r.Right = PointScreenX(index);
    r.Left = BarOriginPixel(index);
    // Without a border the fill grows outwards: 100 to 200 becomes 100 to 201, and 200 to 100
    // becomes 201 to 99. A bar of no length at 100 becomes 101 to 99, so it still has some width.
    if (!BarPen()->Visible()) {
        ++r.Bottom;
        if (r.Left < r.Right)
            ++r.Right;
        else
            ++r.Left, --r.Right;
    }
    return r;
}
