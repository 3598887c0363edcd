/*
 * Draws the link between a text box and its point: first a line or an arrow, then, when there is
 * no arrow head, a pointer symbol at the target. Both parts take one fill colour but have separate
 * visibility, the pen's for the connector and the shape's for the symbol. The setters bound
 * lengths and ask for a repaint only on a real change. The marks' variant also shifts the mark's
 * coordinates, which its caller passes in by reference before drawing.
 */
#include "chart/core/Callout.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ZebPanel.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TCallout)
{
    Prop("Arrow", &TCallout::Arrow, &TCallout::SetArrow);
    PropEnum("ArrowHead", &TCallout::ArrowHead, &TCallout::SetArrowHead, ahNone, TArrowHeadStyleNames);
    Prop("ArrowHeadSize", &TCallout::ArrowHeadSize, &TCallout::SetArrowHeadSize, 8);
    Prop("Distance", &TCallout::Distance, &TCallout::SetDistance, 0);
    Prop("Draw3D", &TCallout::Draw3D, &TCallout::SetDraw3D, false);
}

TV_PUBLISHED(TMarksCallout)
{
    // The default differs per object, as InitLength can change it, so no constant is given here
    // and IsLengthStored decides.
    Prop("Length", &TMarksCallout::Length, &TMarksCallout::SetLength).NoDefault().Stored(&TMarksCallout::IsLengthStored);
}

TCallout::TCallout(TChartSeries* series) : TSeriesPointer(series)
{
    arrow_ = new TWhitePen(TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this), &TCallout::StyleChanged));
    SetStyle(psRectangle);
    SetDraw3D(false);
    SetInflateMargins(true);
    PresetFullGradient(true);
    Brush()->InitColor(clBlack);
}

TCallout::~TCallout() { TObject::Free(arrow_); }

void TCallout::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCallout*>(source)) {
        distance_ = s->distance_;
        arrow_->Assign(s->arrow_);
        arrowHead_ = s->arrowHead_;
        arrowHeadSize_ = s->arrowHeadSize_;
    }
    TSeriesPointer::Assign(source);
}

void TCallout::SetArrow(TZebPen* value) { arrow_->Assign(value); }

void TCallout::SetArrowHead(TArrowHeadStyle value)
{
    if (AssignIfChanged(arrowHead_, value)) InvalidateChart();
}

namespace {
// Lengths in pixels, added to and taken from point and mark positions (negated too): bounded so
// that those sums stay within an int.
constexpr int MaxCalloutLength = 1 << 20;
// For example, 2000000 becomes 1048576 and -2000000 becomes -1048576; negative lengths are kept.
int boundedLength(int value) { return std::clamp(value, -MaxCalloutLength, MaxCalloutLength); }
}  // namespace

void TCallout::SetArrowHeadSize(int value)
{
    // Bounding comes before the comparison, so repeating an out-of-range value asks for no second
    // repaint.
    if (AssignIfChanged(arrowHeadSize_, boundedLength(value))) InvalidateChart();
}

void TCallout::SetDistance(int value)
{
    if (AssignIfChanged(distance_, boundedLength(value))) InvalidateChart();
}

void TCallout::DrawCallout(TCustomZebPanel& chart, TColor color, bool withBend, int z, TPoint markPoint,
                           TPoint bendPoint, TPoint targetPoint)
{
    TCanvas3D& canvas = *chart.Canvas3D();
    const TColor fill = Brush()->Color() == clDefault ? color : Brush()->Color();
    const bool in3D = chart.View3D();
    if (arrow_->Visible()) {
        SetupCanvas(canvas, fill);
        // Only a solid head keeps the fill that SetupCanvas has just set.
        if (arrowHead_ != ahSolid) canvas.Brush()->SetStyle(bsClear);
        canvas.UsePen(*arrow_);
        // With a head the arrow runs straight between the two points, and bendPoint is not used.
        if (arrowHead_ != ahNone) {
            canvas.DrawArrowAtZ(arrowHead_ == ahSolid, markPoint, targetPoint, arrowHeadSize_, arrowHeadSize_, z, z,
                                50);
        } else if (in3D) {
            // Drawn from the target back to the mark, so the bend falls between them.
            canvas.MoveToXYZ(targetPoint.X, targetPoint.Y, z);
            if (withBend) canvas.LineToXYZ(bendPoint.X, bendPoint.Y, z);
            canvas.LineToXYZ(markPoint.X, markPoint.Y, z);
        } else {
            canvas.MoveToPoint(targetPoint);
            if (withBend) canvas.LineToPoint(bendPoint);
            canvas.LineToPoint(markPoint);
        }
    }
    if (arrowHead_ == ahNone && Visible()) {
        // Set up again because the connector may have left a clear brush and its own pen on the
        // canvas.
        SetupCanvas(canvas, fill);
        const TPoint at = in3D ? canvas.ProjectPointAtZ(targetPoint, z) : targetPoint;
        DrawSymbol(canvas, false, Style(), fill, VertSize(), HorizSize(), at.Y, at.X);
    }
}

void TCallout::DrawCalloutOnParent(TColor color, bool withBend, int z, TPoint markPoint, TPoint bendPoint,
                                   TPoint targetPoint)
{
    if (TCustomZebPanel* chart = Chart()) DrawCallout(*chart, color, withBend, z, markPoint, bendPoint, targetPoint);
}

TMarksCallout::TMarksCallout(TChartSeries* series) : TCallout(series) { PresetVisible(false); }

void TMarksCallout::Assign(TPersistent* source)
{
    // The default length stays the target's own, so IsLengthStored may answer differently for the
    // copy.
    if (auto* s = dynamic_cast<TMarksCallout*>(source)) length_ = s->length_;
    TCallout::Assign(source);
}

// Setting both fields makes IsLengthStored false; unlike SetLength, this neither bounds the value
// nor repaints.
void TMarksCallout::InitLength(int value) { length_ = defaultLength_ = value; }

void TMarksCallout::SetLength(int value)
{
    if (AssignIfChanged(length_, boundedLength(value))) InvalidateChart();
}

void TMarksCallout::OffsetMarkPosition(TPoint& arrowFrom, TPoint& arrowTo, TPoint& leftTop) const
{
    // With Distance 4, length 8 and all Y at 100, arrowFrom.Y becomes 96 and the other two 88,
    // leaving a connector of 8.
    arrowFrom.Y -= Distance();
    arrowTo.Y -= length_ + Distance();
    leftTop.Y -= length_ + Distance();
}
