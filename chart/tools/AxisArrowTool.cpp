/*
 * Draws arrows at one or both ends of an axis and scrolls the axis when one is pressed. Drawing
 * happens at the last stage, over the finished chart, and takes its positions from the axis's
 * current pixels, so the arrows follow any change of layout. HandleMouse asks ClickedArrow which
 * arrow lies under the mouse, then either shows the hand cursor or scrolls by a share of the
 * visible range and raises the click event.
 */
#include "chart/tools/AxisArrowTool.h"

#include <algorithm>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebProCo.h"
#include "chart/tools/AxisScrollTool.h"
#include "platform/classes/Published.h"

namespace {

class TAxisArrowToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAxisArrowToolEditor"; }
    String GalleryName() const override { return TxtAxisArrows; }
    String GalleryHint() const override { return TxtDisplaysClickableArrowsAtAxis; }
};

}  // namespace

TV_PUBLISHED_AS(TAxisArrowTool, TAxisArrowToolClass)
{
    // The defaults given here match the field initialisers in the header and have to be kept in
    // step with them.
    PropEnum("Position", &TAxisArrowTool::Position, &TAxisArrowTool::SetPosition, aaBoth,
             TAxisArrowToolPositionNames);
    Prop("Brush", &TAxisArrowTool::Brush, &TAxisArrowTool::SetBrush);
    Prop("Pen", &TAxisArrowTool::Pen, &TAxisArrowTool::SetPen);
    Prop("HeadWidth", &TAxisArrowTool::HeadWidth, &TAxisArrowTool::SetHeadWidth, 8);
    Prop("Length", &TAxisArrowTool::Length, &TAxisArrowTool::SetLength, 16);
    Prop("ScrollInverted", &TAxisArrowTool::ScrollInverted, &TAxisArrowTool::SetScrollInverted, false);
    Prop("ScrollPercent", &TAxisArrowTool::ScrollPercent, &TAxisArrowTool::SetScrollPercent, 10);
    Prop("SizePercent", &TAxisArrowTool::SizePercent, &TAxisArrowTool::SetSizePercent, 50);
    Prop("OnClick", &TAxisArrowTool::OnClick, &TAxisArrowTool::SetOnClick);
}

void TAxisArrowTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TAxisArrowTool*>(source)) {
        position_ = s->position_;
        headWidth_ = s->headWidth_;
        length_ = s->length_;
        scrollInverted_ = s->scrollInverted_;
        scrollPercent_ = s->scrollPercent_;
        sizePercent_ = s->sizePercent_;
    }
    TZebCustomToolAxis::Assign(source);
}

void TAxisArrowTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolAxis::ChartDrawStage(stage);
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = ParentChart();
    if (stage != cdsEnd || !axis || !chart || !Active()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UseBrush(*Brush());
    canvas.UsePen(*Pen());
    // The arrows sit at the front, depth 0, unless a 3D chart has the axis on its other side; then
    // they move back to the full chart depth.
    const int depth = chart->View3D() && axis->OtherSide() ? chart->Depth3D() : 0;
    const int q = axis->AxisLinePosition(), start = axis->StartPixel(), end = axis->EndPixel();
    auto arrow = [&](int from, int to) {
        const TPoint a = axis->Horizontal() ? TPoint{from, q} : TPoint{q, from};
        const TPoint b = axis->Horizontal() ? TPoint{to, q} : TPoint{q, to};
        canvas.DrawArrowAtZ(true, a, b, headWidth_, headWidth_, depth - 5, depth + 5, sizePercent_);
    };
    // Direction from the start pixel towards the end pixel, so that tails lie inside the axis and
    // tips touch its ends. With start 300, end 100 and length 16 it is -1: the arrows run from 284
    // to 300 and from 116 to 100.
    const int inward = start <= end ? 1 : -1;
    if (hasStart()) arrow(start + inward * length_, start);
    if (hasEnd()) arrow(end - inward * length_, end);
}

int TAxisArrowTool::ClickedArrow(int x, int y) const
{
    const TChartAxis* axis = Axis();
    if (!axis) return -1;
    const bool horizontal = axis->Horizontal();
    const int across = horizontal ? y : x, along = horizontal ? x : y;
    // A head width of 8 accepts up to 3 pixels either side of the line, as the distance must be
    // below 4. The minimum of 3 keeps very thin arrows clickable.
    if (std::abs(across - axis->AxisLinePosition()) >= std::max(3, headWidth_ / 2)) return -1;
    const int start = std::min(axis->StartPixel(), axis->EndPixel()), end = std::max(axis->StartPixel(), axis->EndPixel());
    // The limits are exclusive: on a horizontal axis from 100 to 300 with length 16, x from 101 to
    // 115 hits the first arrow and 285 to 299 the second. Where the arrows overlap on a short
    // axis, this first test wins.
    if (hasStart() && start < along && along < start + length_) return 0;
    if (hasEnd() && end - length_ < along && along < end) return 1;
    return -1;
}

void TAxisArrowTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    (void)button, (void)shift;
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = ParentChart();
    if (!axis || !chart || !Active() || !axis->Visible()) return;
    const int arrow = ClickedArrow(x, y);
    if (arrow == -1) return;
    if (kind == tmkMove) {
        chart->SetCursor(crHandPoint);
        chart->SetMouseHandled(true);
    } else if (kind == tmkDown && scrollPercent_ != 0) {
        // A range of 0 to 200 at 10 percent gives 20; the start arrow passes +20 and the end arrow
        // -20, or the reverse when inverted.
        double delta = (axis->Maximum() - axis->Minimum()) * scrollPercent_ / 100.0;
        if (scrollInverted_) delta = -delta;
        ScrollAxisBy(*chart, *axis, arrow == 0 ? delta : -delta, false, true);
        chart->SetMouseHandled(true);
        // Raised last, so the handler runs after the scroll call.
        if (onClick_) onClick_(this, arrow == 0);
    }
}
