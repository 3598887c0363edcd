/*
 * Lays out a chart's titles and takes the room they need from the chart rectangle. LayoutTitle
 * measures the box, places it against the rectangle's current top or bottom edge, draws it, then
 * moves that edge past the box and its margin. The order of calls matters: of two titles on the
 * same side, the one laid out first lies outermost. A custom-positioned title is drawn without
 * touching the rectangle.
 */
#include "chart/core/ChartTitles.h"

#include <algorithm>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/ZebProcs.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TChartTitle)
{
    Prop("AdjustFrame", &TChartTitle::AdjustFrame, &TChartTitle::SetAdjustFrame, true);
    Prop("VertMargin", &TChartTitle::VertMargin, &TChartTitle::SetVertMargin, 5);
    PropEnum("Alignment", &TChartTitle::Alignment, &TChartTitle::SetAlignment, taCenter, TAlignmentNames);
    Prop("Visible", &TChartTitle::Visible, &TChartTitle::SetVisible).NoDefault().Stored(&TChartTitle::IsVisibleStored);
}

TV_PUBLISHED(TChartFootTitle) {}

TChartTitle::TChartTitle(TCustomZebPanel* panel) : TStringsShape(panel)
{
    SetAlignment(taCenter);
    SetDefaultTextAlignment(taCenter);
    // This moves the stored default too, so a title left transparent does not count as changed.
    PresetTransparent(true);
    Font()->InitColor(clBlue);
}

TChartFootTitle::TChartFootTitle(TCustomZebPanel* panel) : TChartTitle(panel)
{
    Font()->InitColor(clRed);
    Font()->InitStyle(TFontStyles{fsItalic});
}

void TChartTitle::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TChartTitle*>(source)) {
        adjustFrame_ = s->adjustFrame_;
        Lines()->Assign(*s->Lines());
        vertMargin_ = s->vertMargin_;
    }
    TStringsShape::Assign(source);
}

void TChartTitle::SetAdjustFrame(bool value)
{
    if (ParentPanel())
        ParentPanel()->Change(adjustFrame_, value);
    else
        adjustFrame_ = value;
}

void TChartTitle::SetVertMargin(int value)
{
    if (AssignIfChanged(vertMargin_, value)) InvalidateChart();
}

bool TChartTitle::Clicked(TPoint p) const
{
    const TRect& r = ShapeBounds();
    // Right and bottom are exclusive: a box from 10 to 110 is hit at 109 but not at 110.
    return Visible() && p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

void TChartTitle::LayoutTitle(TCustomChart& chart)
{
    if (!IsVisibleWithText()) return;
    // An earlier layout without AdjustFrame leaves auto-size off, and MeasureBounds collapses only
    // auto-sized bounds.
    SetAutoSize(true);
    MeasureBounds(chart);
    const int penHalf = Pen()->Visible() && Pen()->Width() > 1 ? Pen()->Width() / 2 : 0;
    if (!CustomPosition()) {
        // A chart 400 wide with a frame of 2 gives 2 + 8 = 10.
        const int edge = chart.FrameWidth() + RoundHalfEven(chart.Width() * 0.02);
        const int y = IsOnTop() ? chart.ChartRect().Top + penHalf : chart.ChartRect().Bottom - BoundsHeight() - penHalf;
        if (AdjustFrame()) {
            // A box wider than the chart starts at the edge instead of left of it.
            int x = std::max(edge, chart.ChartXCenter() - BoundsWidth() / 2);
            if (Alignment() == taLeftJustify) x = edge;
            if (Alignment() == taRightJustify) x = chart.Width() - BoundsWidth() - edge;
            MoveBoundsTo(x, y);
        } else {
            // The box spans the panel; the text aligns inside it.
            SetAutoSize(false);
            MoveBoundsTo(edge, y);
            SetBoundsWidth(chart.Width() - 2 * edge);
        }
    }
    DrawAtBounds();
    if (CustomPosition()) return;
    TRect rect = chart.ChartRect();
    // With Top 10, height 20, no pen allowance and margin 5, the plot's top becomes 35.
    if (IsOnTop())
        rect.Top = Bottom() + penHalf + VertMargin();
    else
        rect.Bottom = Top() - penHalf - VertMargin();
    chart.SetChartRect(rect);
    chart.NormalizeChartRect();
}
