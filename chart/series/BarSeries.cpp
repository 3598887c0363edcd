/*
 * Places vertical bars: it turns slots and values into rectangles, reserves axis margins, reports
 * category ranges and positions marks. TCustomBarSeries supplies the bar size, the slot and the
 * base pixel, and this class applies them with X as the category direction. A slot pixel is the
 * left edge of a bar, so code that needs the centre adds half of BarSize. In a rectangle, Top is
 * the value end and Bottom the base end, so Top can be the larger number.
 */
#include "chart/series/BarSeries.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Published.h"

TV_PUBLISHED_AS(TBarSeries, TBarSeriesClass)
{
    Prop("CustomBarWidth", &TBarSeries::CustomBarWidth, &TBarSeries::SetCustomBarWidth, 0);
}

TBarSeries::TBarSeries(TComponent* owner) : TCustomBarSeries(owner)
{
    Gradient()->InitDirection(gdTopBottom);
    YValues()->SetName("Bar");
}

// ---- margins and ranges ----

void TBarSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCustomBarSeries::MeasureHorizMargins(left, right);
    auto& self = const_cast<TBarSeries&>(*this);
    // The bar size is brought up to date before the group margin is asked for; const_cast is
    // needed because measuring is const and this call is not.
    self.ComputeBarSize();
    left += BarGroupMargin();
    right += BarGroupMargin();
}

void TBarSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCustomBarSeries::MeasureVertMargins(top, bottom);
    auto& self = const_cast<TBarSeries&>(*this);
    int a = MarksOnBar() ? 0 : self.MarksMargin(0);
    // The outline needs room too: a pen 3 wide gives 1.5, rounded to 2, plus 2, so 4. The larger
    // of this and the marks' margin counts.
    if (BarPen()->Visible()) a = std::max(RoundHalfEven(BarPen()->Width() * 0.5) + 2, a);
    if (a <= 0) return;
    const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
    // With origin 0, values from -5 to 8 reserve room at both ends, and values from -5 to -1 just
    // below. An inverted axis swaps the sides.
    if (UseYOrigin() && YValues()->Lowest() < YOrigin()) (inverted ? top : bottom) += a + 1;
    if (!(UseYOrigin() && YValues()->Highest() <= YOrigin())) (inverted ? bottom : top) += a + 1;
}

double TBarSeries::HighestX()
{
    return OwnsCategoryRange() ? CategoryHighest() : TCustomBarSeries::HighestX();
}

double TBarSeries::LowestX() { return MultiBar() == mbSelfStack ? CategoryLowest() : TCustomBarSeries::LowestX(); }

// Moves from the left edge to the centre: a bar at 100 with size 21 gives 110.
void TBarSeries::GetPointXY(int index, int& x, int& y) const
{
    TCustomBarSeries::GetPointXY(index, x, y);
    x += BarSize / 2;
}

bool TBarSeries::IsStackOrderForward(int index) const
{
    switch (MultiBar()) {
    case mbNone:
    case mbSide:
    case mbSideAll: return TCustomBarSeries::IsStackOrderForward(index);
    case mbSelfStack: {
        // Self-stacked bars on either side of the origin run in opposite orders, and an inverted
        // axis flips both.
        const bool above = ValueOf(index) >= YOrigin();
        return GetVertAxis() && GetVertAxis()->Inverted() ? !above : above;
    }
    default: return !(GetVertAxis() && GetVertAxis()->Inverted());
    }
}

// ---- marks ----

int TBarSeries::MarkExtent(int index)
{
    (void)index;
    return ParentChart() ? ParentChart()->Canvas3D()->StandardTextHeight() : 0;
}

void TBarSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    TSeriesMarks& marks = Marks();
    const int h = BarSize / 2;
    if (!MarksOnBar()) {
        const TMarksCallout& callout = *marks.Callout();
        // With length 8 and distance 2, a mark above moves up 10 and the arrow's start up 2.
        // Below, a mark of height 15 moves down 25.
        const int c = callout.Length() + callout.Distance();
        // A bar hanging down from its base has its mark below.
        const bool below = BarOriginPixel(index) < position.ArrowFrom.Y;
        const int dy = below ? c + position.Height : -c;
        position.LeftTop.Y += dy;
        position.ArrowTo.Y += dy;
        position.ArrowFrom.Y += below ? callout.Distance() : -callout.Distance();
        position.LeftTop.X += h;
        position.ArrowFrom.X += h;
        position.ArrowTo.X += h;
    } else {
        position.LeftTop.X += h;
        const TRect bar = ComputeBarRect(index);
        const bool inverted = GetVertAxis() && GetVertAxis()->Inverted();
        if (MarksLocation() == mlCenter) {
            const int angle = marks.Angle();
            // Text turned by 90 or 270 degrees extends vertically by its width, so the width is
            // halved for centring.
            const int half = angle == 90 || angle == 270 ? position.Width / 2 : position.Height / 2;
            position.LeftTop.Y = (bar.Top + bar.Bottom) / 2 - half;
        } else {
            const int inset = MarksOnBarInset(position, false);
            if (MarksLocation() == mlEnd)
                position.LeftTop.Y = inverted ? bar.Top - inset - position.Height : bar.Top + inset;
            else
                position.LeftTop.Y = inverted ? bar.Bottom + inset : bar.Bottom - inset - position.Height;
        }
    }
    DrawBarMark(index, text, position);
}

// ---- geometry ----

TRect TBarSeries::ComputeBarRect(int index) const
{
    TRect r;
    // A hook replaces the whole calculation, including the pen adjustments at the end.
    if (BarRectHook) {
        BarRectHook(index, r);
        return r;
    }
    r.Left = PointScreenX(index);
    if (BarWidthPercent() == 100 && CustomBarWidth() == 0 && MultiBar() != mbSelfStack && MultiBar() != mbSide) {
        // The bar reaches its neighbour.
        const int p = BarPen()->Visible() ? std::max(1, BarPen()->Width()) : 0;
        // On an inverted axis the neighbour to the right is the previous point. The outermost bar
        // has no neighbour and uses its own size.
        if (GetHorizAxis() && GetHorizAxis()->Inverted())
            r.Right = index >= 1 ? PointScreenX(index - 1) : r.Left + BarSize + p;
        else
            r.Right = index < Count() - 1 ? PointScreenX(index + 1) + 1 - p / 2 : r.Left + BarSize + 1 - p / 2;
    } else {
        r.Right = r.Left + BarSize + 1;
    }
    r.Top = PointScreenY(index);
    r.Bottom = BarOriginPixel(index);
    if (!BarPen()->Visible()) {
        // Without an outline the lower and right edges move out one pixel. The larger of Top and
        // Bottom is the lower edge, whichever way the bar points.
        ++(r.Top > r.Bottom ? r.Top : r.Bottom);
        ++r.Right;
    }
    return r;
}
