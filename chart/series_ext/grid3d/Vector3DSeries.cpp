/*
 * Draws vectors: a line from a point's own coordinates to a second set of coordinates, with
 * optional two-stroke heads at either end. The second set lives in three extra value lists, which
 * InsertVector primes before the point is added and which the range methods merge into the axis
 * limits. DrawVisiblePoints opens the transparency scope around the base class loop, DrawPoint
 * draws one segment and works out its direction on the screen, and drawHead turns that direction
 * into the strokes of a head.
 */
#include "chart/series_ext/grid3d/Vector3DSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/series_ext/grid3d/DrawScopes.h"
#include "platform/classes/Published.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TVector3DSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TVectorSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TVector3DSeries, TVector3DSeriesClass)
{
    // The default of 4 here and in the next line has to agree with the initial values of
    // arrowHeight_ and arrowWidth_ in the header.
    Prop("ArrowHeight", &TVector3DSeries::ArrowHeight, &TVector3DSeries::SetArrowHeight, 4);
    Prop("ArrowWidth", &TVector3DSeries::ArrowWidth, &TVector3DSeries::SetArrowWidth, 4);
    Prop("EndArrow", &TVector3DSeries::EndArrow, &TVector3DSeries::SetEndArrow);
    Prop("EndXValues", &TVector3DSeries::EndXValues, &TVector3DSeries::SetEndXValues);
    Prop("EndYValues", &TVector3DSeries::EndYValues, &TVector3DSeries::SetEndYValues);
    Prop("EndZValues", &TVector3DSeries::EndZValues, &TVector3DSeries::SetEndZValues);
    Prop("StartArrow", &TVector3DSeries::StartArrow, &TVector3DSeries::SetStartArrow);
}

TVector3DSeries::TVector3DSeries(TComponent* owner)
    : TCustom3DPaletteSeries(owner),
      endX_(new TChartValueList(this, "EndX")),
      endY_(new TChartValueList(this, "EndY")),
      endZ_(new TChartValueList(this, "EndZ")),
      startArrow_(std::make_unique<TZebHiddenPen>(
          TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged))),
      endArrow_(std::make_unique<TZebPen>(
          TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged)))
{
    XValues()->InitDateTime(false);
    // clAutomatic is the mark drawHead looks for: such a pen paints its head in the colour of the
    // point.
    startArrow_->SetColor(clAutomatic);
    endArrow_->SetColor(clAutomatic);
}

TVector3DSeries::~TVector3DSeries() = default;

// The sizes are written straight to the fields, past the setters. The base part runs for a source
// of another class too, so what the two have in common is still copied.
void TVector3DSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TVector3DSeries*>(other)) {
        arrowHeight_ = s->arrowHeight_;
        arrowWidth_ = s->arrowWidth_;
        endArrow_->Assign(s->endArrow_.get());
        startArrow_->Assign(s->startArrow_.get());
    }
    TCustom3DPaletteSeries::CopyAppearance(other);
}

void TVector3DSeries::SetEndArrow(TZebPen* value) { endArrow_->Assign(value); }
void TVector3DSeries::SetStartArrow(TZebPen* value) { startArrow_->Assign(value); }

int TVector3DSeries::InsertVector(double x, double y, double z, double endX, double endY, double endZ,
                                  const String& label, TColor color)
{
    // The end coordinates have to be waiting in their lists before InsertXYZ creates the point;
    // set afterwards they would miss it.
    endX_->SetPendingValue(endX);
    endY_->SetPendingValue(endY);
    endZ_->SetPendingValue(endZ);
    return InsertXYZ(x, y, z, label, color);
}

bool TVector3DSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    return dynamic_cast<const TVector3DSeries*>(series) != nullptr;
}

// Both ends of a vector count for the limits: with starts from 0 to 10 and ends from 5 to 14, X
// runs from 0 to 14.
double TVector3DSeries::LowestX() { return std::min(TCustom3DPaletteSeries::LowestX(), endX_->Lowest()); }
double TVector3DSeries::HighestX() { return std::max(TCustom3DPaletteSeries::HighestX(), endX_->Highest()); }
double TVector3DSeries::LowestY() { return std::min(TCustom3DPaletteSeries::LowestY(), endY_->Lowest()); }
double TVector3DSeries::HighestY() { return std::max(TCustom3DPaletteSeries::HighestY(), endY_->Highest()); }
double TVector3DSeries::LowestZ() { return std::min(TCustom3DPaletteSeries::LowestZ(), endZ_->Lowest()); }
double TVector3DSeries::HighestZ() { return std::max(TCustom3DPaletteSeries::HighestZ(), endZ_->Highest()); }

void TVector3DSeries::AddRandomPoints(int count, bool)
{
    const TPointUpdateBlock block(*this);
    // Nothing is random here: the angle makes four full turns over the whole count, about 0.1
    // radian a step for 250 points. The max keeps the division from meeting a count of 0.
    const double a = 0.6 * count, step = 8 * std::numbers::pi / std::max(count, 1);
    for (int i = 0; i < count; ++i) {
        const double t = i * step, s = std::sin(t), c = std::cos(t);
        InsertVector(i + s, i, c, i + 2 * s, i + a * s * c, (i + 1) * c);
    }
}

void TVector3DSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // Has to live until the base call returns, so that all points are painted inside one blend.
    const TOptionalBlend blend(*chart->Canvas3D(), Transparency());
    TCustom3DPaletteSeries::DrawVisiblePoints();
}

void TVector3DSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.SetBackgroundMode(TRANSPARENT);
    const TColor color = GetPointColor(index);
    canvas.SelectPen(*Pen(), color);
    const TPoint3D s{PointScreenX(index), PointScreenY(index), PointScreenZ(index)};
    const TPoint3D e{ValueScreenX(endX_->ValueAt(index)), ValueScreenY(endY_->ValueAt(index)),
                     DepthValueToPixel(endZ_->ValueAt(index))};
    canvas.MoveToPoint3D(s);
    canvas.LineToPoint3D(e);
    if (!startArrow_->Visible() && !endArrow_->Visible()) return;
    // The heads are laid out from the projected ends, so they follow the direction seen on the
    // screen after rotation. Both get the same angle, hence a start head points into the segment
    // and an end head out of it.
    const TPoint ps = canvas.ProjectPoint3D(s), pe = canvas.ProjectPoint3D(e);
    // Upwards positive, so a segment of no length points right.
    const double angle = std::atan2(static_cast<double>(ps.Y - pe.Y), static_cast<double>(pe.X - ps.X));
    if (startArrow_->Visible()) drawHead(canvas, *startArrow_, color, s.X, s.Y, s.Z, angle);
    if (endArrow_->Visible()) drawHead(canvas, *endArrow_, color, e.X, e.Y, e.Z, angle);
}

void TVector3DSeries::drawHead(TCanvas3D& canvas, TZebPen& pen, TColor color, int x, int y, int z, double angle)
{
    if (pen.Color() == clAutomatic)
        canvas.SelectPen(pen, color);
    else
        canvas.UsePen(pen);
    // Width runs back along the segment and height to either side. With angle 0 and both sizes 4,
    // the strokes go from (x - 4, y - 4) to the tip (x, y) and on to (x - 4, y + 4); all three
    // points share the depth z.
    const double c = std::cos(angle), s = std::sin(angle), w = arrowWidth_, h = arrowHeight_;
    canvas.MoveToXYZFloat(static_cast<float>(x - w * c - h * s), static_cast<float>(y + w * s - h * c),
                          static_cast<float>(z));
    canvas.LineToXYZ(x, y, z);
    canvas.LineToXYZ(x + RoundHalfEven(-w * c + h * s), y + RoundHalfEven(w * s + h * c), z);
}
