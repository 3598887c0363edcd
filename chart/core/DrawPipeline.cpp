// The chart frame: background, surroundings, axis layout and ranges, walls, axes and series with
// their marks, the tools' stages and the draw events, in that order. Every state a frame switches
// for its duration is a scope guard, so a throwing event handler, tool or series leaves auto-repaint
// on and no clip or element open.
#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/DrawGuards.h"

// Draws one frame. Both device kinds run the same steps, but a true 3-D canvas needs slots, depth
// and projection before its first drawing, while a projected one sets its projection only after
// axis layout and margins have settled the chart rectangle.
void TCustomAxisPanel::DrawChart(const TRect& rect)
{
    // Declared first and so destroyed last: on a throw, auto-repaint comes back only after
    // resetState has restored the pen, brush and font.
    TAutoRepaintOff pause(*this);
    TCanvas3D& canvas = *Canvas3D();
    const bool true3D = canvas.IsTrue3D();
    const TView3DOptions& view = *View3DOptions();
    // Reads the view anew at each call. An orthogonal view at angle 135 is mirrored and one at 45
    // is not; otherwise rotation 90 is mirrored and 345 is not. A 2-D chart gives false.
    const auto mirrored = [&] { return View3D() && (view.Orthogonal() ? view.OrthoAngle() > 90 : view.Rotation() < 180); };
    PointOrderMirrored = mirrored();
    if (!true3D) PaintPanelBackground(rect);
    TDrawingStateReset resetState(canvas);
    ToolsDrawStage(cdsStart);
    FireBeforeDrawChart();
    for (TChartSeries* series : SeriesList())
        if (series->Active()) series->PrepareDraw();
    // Again: a series' preparation may have switched the view flat.
    PointOrderMirrored = mirrored();
    if (true3D) {
        assignZSlots();
        FitPlotTo3D();
        canvas.SetupProjection(Depth3D(), PanelBounds(), ChartRect());
        PaintPanelBackground(rect);
    }
    DrawSurroundings(true);
    // Slots come before the fit here as in the branch above, because Compute3DSize multiplies one
    // slot's depth by the count that assignZSlots leaves in SeriesZSlotMax.
    if (!true3D) {
        assignZSlots();
        FitPlotTo3D();
    }
    for (TChartSeries* series : SeriesList())
        if (series->Active()) series->AdjustChartLayout();
    layoutAxes();
    for (TChartSeries* series : SeriesList())
        if (series->Active()) series->SetDepthRange(series->ComputeDepthRange());
    ApplyAxisMargins();
    // ChartRect is passed as layoutAxes and the margins left it; projecting earlier would use the
    // rectangle from before the axes took their space.
    if (!true3D) canvas.SetupProjection(Depth3D(), PanelBounds(), ChartRect());
    DrawWallsAxesSeries();
    DrawSurroundings(false);
    if (Zoom()->Active()) PaintZoomFrame();
    ToolsDrawStage(cdsEnd);
    // Called openly rather than left to the destructor, which swallows exceptions: a failure here
    // reaches the caller. It also gives the after-draw handler default drawing state.
    resetState.Reset();
    FireAfterDraw();
}

// Gives each active, non-internal series its depth slot. In 3-D the reserved numbers are then
// mirrored: with SeriesZSlotMax 2, slot 0 becomes 2, 1 stays and 2 becomes 0.
void TCustomAxisPanel::assignZSlots()
{
    SeriesZSlotMax = 0;
    const auto takesSlot = [](const TChartSeries* s) { return s->Active() && !s->Internal(); };
    if (View3D()) {
        ResetZSlots();
        for (TChartSeries* series : SeriesList())
            if (takesSlot(series)) series->ReserveZSlot();
        // A grid series sets the count itself (its TimesZOrder): slots times a slot's depth stay an int.
        SeriesZSlotMax = std::clamp(SeriesZSlotMax, -1, 1 << 16);
    }
    // The first series takes the deepest slot, unless the depth axis is inverted.
    if (DepthAxis()->Inverted()) return;
    for (TChartSeries* series : SeriesList())
        if (takesSlot(series)) series->SetZSlot(View3D() ? SeriesZSlotMax - series->GetZSlot() : 0);
}

// Derives the depth from the chart width. Orthogonal, 15 percent, width 400, slope 1 and three
// slots: f is 0.015, one slot is 6 wide and 6 high, and the whole depth is 18. Other views double
// f, giving 12 and 36.
int TCustomAxisPanel::Compute3DSize()
{
    if (!View3D()) {
        SeriesWidth3D = SeriesHeight3D = Height3D = 0;
        SetDepth3D(0);
        return 0;
    }
    const TView3DOptions& view = *View3DOptions();
    // At least one slot, so a 3-D chart whose series reserved none (maximum -1) still has depth.
    const int slots = std::max(1, SeriesZSlotMax + 1);
    double f = Chart3DPercent() * 0.001;
    if (!view.Orthogonal()) f *= 2;
    SeriesWidth3D = RoundHalfEven(ChartWidth() * f);
    const double slope = view.GetOrthoSlope();
    // Above slope 1 the width is divided first, so the height stays near the original width: 6 at
    // slope 2 becomes 3 wide and 6 high instead of 12 high.
    if (slope > 1) SeriesWidth3D = RoundHalfEven(SeriesWidth3D / slope);
    SeriesHeight3D = RoundHalfEven(SeriesWidth3D * slope);
    Height3D = SeriesHeight3D * slots;
    SetDepth3D(SeriesWidth3D * slots);
    return Depth3D();
}

namespace {

// Takes amount off the side of rect where axis stands.
void ShrinkAtAxis(TRect& rect, const TChartAxis& axis, int amount)
{
    // The sign follows the side: with amount 20, a bottom axis takes Bottom from 300 to 280 and a
    // left axis takes Left from 10 to 30.
    if (axis.Horizontal())
        (axis.OtherSide() ? rect.Top : rect.Bottom) += axis.OtherSide() ? amount : -amount;
    else
        (axis.OtherSide() ? rect.Right : rect.Left) += axis.OtherSide() ? -amount : amount;
}

// Adds the axis and then, depth first, its sub-axes. Only the top axis was tested for being shown;
// its sub-axes follow it untested.
void CollectShown(const TChartAxis& axis, std::vector<const TChartAxis*>& shown)
{
    shown.push_back(&axis);
    if (!axis.HasSubAxes()) return;
    TChartCustomAxes* subAxes = const_cast<TChartAxis&>(axis).SubAxes();
    for (int i = 0; i < subAxes->Count(); ++i) CollectShown(*subAxes->GetAxisAt(i), shown);
}

}  // namespace

// Fixes the frame's shown axes and shrinks the chart rectangle around them. Ranges come first,
// then pixel bounds, then the space each axis takes.
void TCustomAxisPanel::layoutAxes()
{
    TChartAxes& axes = Axes();
    shownAxes_.clear();
    for (int i = 0; i < axes.Count(); ++i) {
        TChartAxis& axis = *axes.Items(i);
        if (IsAxisShown(&axis)) CollectShown(axis, shownAxes_);
        // Outside the test above: hidden axes get a range too.
        axis.ComputeRange();
    }
    for (int i = 0; i < axes.Count(); ++i) axes.Items(i)->ComputePixelBounds();
    TRect work = ChartRect();
    for (int i = 0; i < axes.Count(); ++i) {
        TChartAxis& axis = *axes.Items(i);
        if (IsAxisShownInFrame(&axis)) {
            // Each axis starts from what the earlier ones left, so the space they take adds up in
            // list order.
            TRect placed = work;
            axis.CalcRect(placed, axis.IsStandard());
            TRect common;
            // The overlap can only narrow the work area. A placement that misses it altogether is
            // dropped and the area stays as it was.
            if (IntersectRect(common, placed, work)) work = common;
        } else if (AxesSpaceHook) {
            ShrinkAtAxis(work, axis, AxesSpaceHook(axis, 0));
        }
    }
    SetChartRect(work);
    NormalizeChartRect();
    // The bounds computed above belong to the larger rectangle, so they are computed again for the
    // final one.
    for (int i = 0; i < axes.Count(); ++i) axes.Items(i)->ComputePixelBounds();
}

// Answers from the list of the latest layoutAxes, not from the axis' present visibility, so one
// frame stays consistent even if a handler hides an axis halfway.
bool TCustomAxisPanel::IsAxisShownInFrame(const TChartAxis* axis) const
{
    return std::find(shownAxes_.begin(), shownAxes_.end(), axis) != shownAxes_.end();
}

// Decides by the winding of the chart rectangle's corners once projected at this depth. A true 3-D
// canvas gets false, so DrawAxes leaves out no bottom axis there.
bool TCustomAxisPanel::IsPlaneFacing(int depth) const
{
    TCanvas3D& canvas = *Canvas3D();
    if (canvas.IsTrue3D()) return false;
    const TFourPoints corners = canvas.ProjectRectCorners(ChartRect(), depth);
    return !IsBackFacingTriangle(corners);
}

void TCustomAxisPanel::ToolsDrawStage(TChartDrawStage stage)
{
    for (TZebCustomTool* tool : Tools())
        if (tool->Active()) tool->ChartDrawStage(stage);
    for (TZebCustomTool* animation : Animations())
        if (animation->Active()) animation->ChartDrawStage(stage);
}

// AxisBehind puts the axes before or after the series. The cdsBeforeAxes stage moves with them,
// and it is sent even when DrawAxes then returns because axes are invisible.
void TCustomAxisPanel::DrawWallsAxesSeries()
{
    PaintWalls();
    if (AxisBehind()) {
        ToolsDrawStage(cdsBeforeAxes);
        DrawAxes();
    }
    ToolsDrawStage(cdsBeforeSeries);
    FireBeforeDrawSeries();
    DrawAllSeries();
    ToolsDrawStage(cdsAfterSeries);
    if (!AxisBehind()) {
        ToolsDrawStage(cdsBeforeAxes);
        DrawAxes();
    }
}

void TCustomAxisPanel::DrawAxes()
{
    if (!AxisVisible()) return;
    TElementScope element(*Canvas3D(), "Axes", this);
    FireBeforeDrawAxes();
    // Walks the top-level axes only, although shownAxes_ holds sub-axes as well.
    for (int i = 0; i < Axes().Count(); ++i) {
        TChartAxis& axis = *Axes().Items(i);
        if (!IsAxisShownInFrame(&axis)) continue;
        if (&axis == BottomAxis() && IsPlaneFacing(0)) continue;
        axis.Draw(true);  // inside its own element
    }
}

void TCustomAxisPanel::DrawAllSeries()
{
    TElementScope element(*Canvas3D(), "Series", this);
    if (NumSeries() == 0) return;
    // The first series decides the direction for all. The empty chart has returned already, so
    // index 0 exists. Backward with three series draws 2, 1, 0.
    const bool forward = Canvas3D()->IsTrue3D() || GetSeriesAt(0)->IsSeriesOrderForward();
    const int count = NumSeries();
    for (int k = 0; k < count; ++k) {
        TChartSeries& series = *GetSeriesAt(forward ? k : count - 1 - k);
        if (series.Active()) drawSeries(series);
    }
}

void TCustomAxisPanel::drawSeries(TChartSeries& series)
{
    if (!Canvas3D()->IsTrue3D() && View3D() && series.SharesZSlot()) {
        drawInterleaved(series);
        return;
    }
    series.DrawInChart();
}

// Draws the series sharing one depth slot point by point: for each index, the point of every
// member in stack order, then the next index. Drawing series by series would let a later series
// cover points that should lie in front of it.
void TCustomAxisPanel::drawInterleaved(TChartSeries& series)
{
    const int position = IndexOfSeries(&series);
    const int slot = series.GetZSlot();
    const auto inSlot = [slot](const TChartSeries* s) { return s->Active() && s->GetZSlot() == slot; };
    // The first series of the slot draws the points of all of them.
    if (!series.IsFirstInZSlot()) return;
    const int count = NumSeries();
    // One clip serves the whole slot. Set does nothing once active, so several members asking for
    // it still open a single clip.
    TChartBoxClip clip(*this);
    int first = -1, last = -1;
    for (int i = position; i < count; ++i) {
        TChartSeries& other = *GetSeriesAt(i);
        if (!inSlot(&other)) continue;
        other.FindVisibleRange();
        if (other.FirstVisibleIndex() == -1) continue;
        // Widens the range to cover all members: visible points 0 to 5 and 3 to 9 give 0 to 9. An
        // index of -1 means no visible points.
        first = first == -1 ? other.FirstVisibleIndex() : std::min(first, other.FirstVisibleIndex());
        last = std::max(last, other.LastVisibleIndex());
        other.BeforeDrawPoints();
        if (ClipPoints()) clip.Set();
    }
    if (first == -1) return;
    const bool forward = series.IsPointOrderForward();
    std::vector<int> points;
    // An order left empty by the series means plain ascending indexes, filled in below before any
    // reversal.
    series.GetPointDrawOrder(first, last, points, false);
    if (points.empty())
        for (int i = first; i <= last; ++i) points.push_back(i);
    if (!forward) std::reverse(points.begin(), points.end());
    std::vector<int> stack;
    for (const int index : points) {
        stack.clear();
        series.GetStackDrawOrder(position, count, stack, index);
        if (stack.empty())
            for (int i = position; i < count; ++i) stack.push_back(i);
        // The range may run past the first series' own points when another member is longer, hence
        // the Count test before asking it about this index.
        if (index < series.Count() && !series.IsStackOrderForward(index)) std::reverse(stack.begin(), stack.end());
        // The stack may name series of other slots or ones too short for this index; the test
        // inside passes over them.
        for (const int at : stack) {
            TChartSeries& other = *GetSeriesAt(at);
            // A 3-D grid series keeps its own depth: it draws no points here.
            if (inSlot(&other) && other.Count() > index && !other.IsXYZSeries()) other.DrawPoint(index);
        }
    }
    // Removed before the marks, as DrawSeriesMarks decides on clipping for each series by itself.
    clip.Remove();
    for (int i = position; i < count; ++i) {
        TChartSeries& other = *GetSeriesAt(i);
        // The same members that were skipped before drawing are skipped here, which pairs
        // AfterDrawPoints with BeforeDrawPoints.
        if (!inSlot(&other) || other.FirstVisibleIndex() == -1) continue;
        DrawSeriesMarks(other);
        other.AfterDrawPoints();
    }
}

void TCustomAxisPanel::DrawSeriesMarks(TChartSeries& series)
{
    if (series.Count() == 0 || !series.HasVisibleMarks()) return;
    // Declared before the element, so the element ends first and the clip is removed after it.
    TChartBoxClip clip(*this);
    if (series.ClipsMarks()) clip.Set();
    TElementScope element(*Canvas3D(), "Marks", &series);
    series.DrawPointMarks();
}
