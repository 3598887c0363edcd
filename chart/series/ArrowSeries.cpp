// Arrow series: the arrow geometry is the canvas'; the series places the ends and tests clicks.
#include "chart/series/ArrowSeries.h"

#include <algorithm>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Published.h"

namespace {

class TArrowSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TArrowSeriesEditor"; }
};

// Segment tolerance of a click on a 2-D arrow.
constexpr int ArrowClickTolerance = 3;

}  // namespace

// The start lists are the inherited X and Y lists under other names; the end lists belong to this
// class and are filled in step with them.
TV_PUBLISHED_AS(TArrowSeries, TArrowSeriesClass)
{
    Prop("ArrowPercent", &TArrowSeries::ArrowPercent, &TArrowSeries::SetArrowPercent, 50);
    Prop("EndXValues", &TArrowSeries::EndXValues, &TArrowSeries::SetEndXValues);
    Prop("EndYValues", &TArrowSeries::EndYValues, &TArrowSeries::SetEndYValues);
    Prop("Fill2D", &TArrowSeries::Fill2D, &TArrowSeries::SetFill2D, false);
    Prop("StartXValues", &TArrowSeries::StartXValues, &TArrowSeries::SetStartXValues);
    Prop("StartYValues", &TArrowSeries::StartYValues, &TArrowSeries::SetStartYValues);
}

TArrowSeries::TArrowSeries(TComponent* owner)
    : TPointSeries(owner),
      endXValues_(new TChartValueList(this, "EndX")),
      endYValues_(new TChartValueList(this, "EndY"))
{
    SetScanVisibleRange(false);
    // Start and end X are placed on the same horizontal axis, so both lists get the same date-time
    // setting.
    XValues()->InitDateTime(true);
    endXValues_->InitDateTime(true);
    Pointer()->SetInflateMargins(false);
    // Stored defaults too: a frame or an opaque box the user turns on is stored.
    Marks().Pen()->InitVisible(false);
    Marks().PresetTransparent(true);
}

// The two own settings are copied just from another arrow series; a source of a different kind
// still passes through the inherited copy.
void TArrowSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TArrowSeries*>(source)) {
        arrowPercent_ = s->arrowPercent_;
        fill2D_ = s->fill2D_;
    }
    TPointSeries::Assign(source);
}

// The end values are set as pending before InsertXY adds the point, so they join the same index as
// the start. Reversing the order would leave the new point without its own end. Returns what
// InsertXY returns.
int TArrowSeries::AddArrow(double startX, double startY, double endX, double endY, const String& label, TColor color)
{
    endXValues_->SetPendingValue(endX);
    endYValues_->SetPendingValue(endY);
    return InsertXY(startX, startY, label, color);
}

// Needs a valid index. The end lists go through the same axes as the start, so both pixels share
// one coordinate system.
void TArrowSeries::ArrowEndPoints(int index, TPoint& start, TPoint& end) const
{
    start = {PointScreenX(index), PointScreenY(index)};
    end = {ValueScreenX(endXValues_->ValueAt(index)), ValueScreenY(endYValues_->ValueAt(index))};
}

void TArrowSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TArrowSeries*>(other)) {
        arrowPercent_ = s->arrowPercent_;
        fill2D_ = s->fill2D_;
    }
    TCustomSeries::CopyAppearance(other);
}

// Shared by drawing and hit testing, so a click is tested against the outline computed from the
// current sizes. Without a chart there is no canvas to ask and the result is empty.
std::vector<TPoint> TArrowSeries::arrowPolygon(int index) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return {};
    TPoint start, end;
    ArrowEndPoints(index, start, end);
    return chart->Canvas3D()->CalcArrowPointsAtZ(start, end, DepthRange().middle, Pointer()->VertSize(),
                                                 Pointer()->HorizSize(), arrowPercent_);
}

void TArrowSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TColor c = GetPointColor(index);
    // In 3-D an arrow is filled whatever Fill2D says; the flag matters for flat charts alone.
    const bool filled = fill2D_ || chart->View3D();
    if (filled) {
        Pointer()->SetupCanvas(canvas, c);
    } else {
        // An unfilled arrow is lines alone, so the point's colour goes to the pen and no brush is
        // set up.
        canvas.UsePen(*Pointer()->Pen());
        canvas.Pen()->SetColor(c);
    }
    // Comes after the pen setup above, which would otherwise overwrite the hover look.
    ApplyHoverPen(index);
    const std::vector<TPoint> polygon = arrowPolygon(index);
    if (polygon.empty()) return;
    std::optional<TBlendSection> blend;
    // The section must enclose the drawing below, so blend is declared at method level and ends
    // when the method returns.
    if (Transparency() > 0) {
        TRect bounds{polygon[0].X, polygon[0].Y, polygon[0].X, polygon[0].Y};
        for (const TPoint& p : polygon) {
            bounds.Left = std::min(bounds.Left, p.X), bounds.Right = std::max(bounds.Right, p.X);
            bounds.Top = std::min(bounds.Top, p.Y), bounds.Bottom = std::max(bounds.Bottom, p.Y);
        }
        // One pixel is added on each side: corners spanning 10 to 50 give 9 to 51. The saturated
        // sum keeps extreme coordinates from overflowing. A canvas with alpha support gets an
        // empty rectangle instead.
        const TRect around{SaturatedSum(bounds.Left, -1), SaturatedSum(bounds.Top, -1), SaturatedSum(bounds.Right, 1),
                           SaturatedSum(bounds.Bottom, 1)};
        blend.emplace(canvas, canvas.SupportsAlpha() ? TRect{} : around, Transparency());
    }
    TPoint start, end;
    ArrowEndPoints(index, start, end);
    canvas.DrawArrowAtZ(filled, start, end, Pointer()->HorizSize(), Pointer()->VertSize(), DepthRange().start,
                        DepthRange().end, arrowPercent_);
}

// The four limits take in both ends of the arrows, so the axes leave room for heads as well as
// tails. With starts from 2 to 6 and ends from 1 to 9, the X range is 1 to 9.
double TArrowSeries::HighestX() { return std::max(TCustomSeries::HighestX(), endXValues_->Highest()); }
double TArrowSeries::LowestX() { return std::min(TCustomSeries::LowestX(), endXValues_->Lowest()); }
double TArrowSeries::HighestY() { return std::max(TCustomSeries::HighestY(), endYValues_->Highest()); }
double TArrowSeries::LowestY() { return std::min(TCustomSeries::LowestY(), endYValues_->Lowest()); }

// Returns the first arrow in index order that is hit, or -1 without a chart or a hit. Arrows with
// an empty outline are passed over.
int TArrowSeries::HitTest(int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return -1;
    const TPoint click{x, y};
    for (int i = 0; i < Count(); ++i) {
        const std::vector<TPoint> p = arrowPolygon(i);
        if (p.empty()) continue;
        bool hit;
        // A 3-D arrow is tested as a filled area. A flat one is tested along its shaft and two
        // head edges, with a tolerance of 3 pixels.
        if (chart->View3D()) {
            hit = IsInsidePolygon(click, p);
        } else {
            TPoint start, end;
            ArrowEndPoints(i, start, end);
            // The head edges run from the tip to the two head corners.
            hit = IsNearSegment(click, start, end, ArrowClickTolerance) ||
                  IsNearSegment(click, end, p[4], ArrowClickTolerance) ||
                  IsNearSegment(click, end, p[2], ArrowClickTolerance);
        }
        if (hit) {
            SetHoverPart(1);
            return i;
        }
    }
    return -1;
}

// Another series kind has no end lists to copy from. The cast also turns a null pointer into
// false.
bool TArrowSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    return dynamic_cast<const TArrowSeries*>(series) != nullptr;
}

void TArrowSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    // The spans are rounded because RandomInt takes whole numbers: 3 points with a step of 1.5
    // give 4.5, which half-even rounding makes 4. The end is a second random shift from the start,
    // not from the range's minimum.
    const int xSpan = RoundHalfEven(count * r.stepX), ySpan = RoundHalfEven(r.spanY);
    for (int i = 0; i < count; ++i) {
        const double x = r.startX + RandomInt(xSpan), y = r.minY + RandomInt(ySpan);
        const double endX = x + RandomInt(xSpan), endY = y + RandomInt(ySpan);
        AddArrow(x, y, endX, endY);
    }
}

void TArrowSeries::SetupGalleryPreview()
{
    // The inherited setup runs first, so the head sizes set below are the ones that remain.
    TPointSeries::SetupGalleryPreview();
    FillWithSamples(3);
    SetArrowWidth(12);
    SetArrowHeight(12);
}
