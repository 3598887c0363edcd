/*
 * Draws series on a circle, taking X values as angles in degrees and Y values as distances from
 * the centre. FitRadii sets the inner radii that points, grid and scales are all measured with.
 * BeforeDrawPoints makes room for the labels, paints the circle and, when the axes lie behind, the
 * grid; DrawPoint then joins each point to LastPoint, and AfterDrawPoints draws the grid when it
 * lies in front. Series of one class on a chart share this frame, so the first paints the
 * background and the last a grid in front.
 */
#include "chart/series_ext/polar/PolarBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusPath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/ZebConst.h"
#include "chart/series_ext/polar/PolarHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TPolarSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TPolarSeriesEditor"; }
};

// Points come from the chart's canvas; a series without one draws nothing.
TCanvas3D& CanvasOf(const TChartSeries& series) { return *series.ParentChart()->Canvas3D(); }

// Grid, tick and scale pens: clear brush, transparent background, gray when automatic.
void ApplyGridPen(TCanvas3D& canvas, TZebPen& pen)
{
    canvas.SelectPen(pen, pen.Color() == GridAutomaticColor ? clGray : pen.Color());
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(TRANSPARENT);
}

// A pointer whose visibility can be made its stored default.
class TPresetPointer : public TSeriesPointer {
public:
    using TSeriesPointer::PresetVisible;
    using TSeriesPointer::TSeriesPointer;
};

}  // namespace

TV_PUBLISHED_AS(TCustomCircledSeries, TPolarSeriesClass)
{
    Prop("Brush", &TCustomCircledSeries::Brush, &TCustomCircledSeries::SetBrush);
    Prop("Pen", &TCustomCircledSeries::Pen, &TCustomCircledSeries::SetPen);
    PropColor("CircleBackColor", &TCustomCircledSeries::CircleBackColor, &TCustomCircledSeries::SetCircleBackColor,
              clAutomatic);
    Prop("CircleBrush", &TCustomCircledSeries::CircleBrush, &TCustomCircledSeries::SetCircleBrush);
    Prop("CircleGradient", &TCustomCircledSeries::CircleGradient, &TCustomCircledSeries::SetCircleGradient)
        .Stored(false);
    Prop("CirclePen", &TCustomCircledSeries::CirclePen, &TCustomCircledSeries::SetCirclePen);
    Prop("ColorEachLine", &TCustomCircledSeries::ColorEachLine, &TCustomCircledSeries::SetColorEachLine, true);
    PropEnum("DrawStyle", &TCustomCircledSeries::DrawStyle, &TCustomCircledSeries::SetDrawStyle, dsSegments,
             TCustomSeriesDrawStyleNames);
    Prop("Pointer", &TCustomCircledSeries::Pointer, &TCustomCircledSeries::SetPointer);
    Prop("PointerBehind", &TCustomCircledSeries::PointerBehind, &TCustomCircledSeries::SetPointerBehind, false);
    Prop("RotationAngle", &TCustomCircledSeries::RotationAngle, &TCustomCircledSeries::SetRotationAngle, 0);
    Prop("OnGetPointerStyle", &TCustomCircledSeries::OnGetPointerStyle, &TCustomCircledSeries::SetOnGetPointerStyle);
}

TV_PUBLISHED(TPolarLabels)
{
    Prop("AntiOverlap", &TPolarLabels::AntiOverlap, &TPolarLabels::SetAntiOverlap, true);
    Prop("Brush", &TPolarLabels::Brush, &TPolarLabels::SetBrush);
    Prop("Pen", &TPolarLabels::Pen, &TPolarLabels::SetPen);
    Prop("ClockWise", &TPolarLabels::ClockWise, &TPolarLabels::SetClockWise, false);
    Prop("Curved", &TPolarLabels::Curved, &TPolarLabels::SetCurved, false);
    Prop("Inside", &TPolarLabels::Inside, &TPolarLabels::SetInside, false);
    Prop("Margin", &TPolarLabels::Margin, &TPolarLabels::SetMargin, 3);
    Prop("Rotated", &TPolarLabels::Rotated, &TPolarLabels::SetRotated, false);
}

TV_PUBLISHED_AS(TCustomPolarSeries, TPolarSeriesClass)
{
    // The value shown is worked out from the axis, so there is no fixed default to compare with;
    // IsAngleIncrementStored decides instead.
    Prop("AngleIncrement", &TCustomPolarSeries::AngleIncrement, &TCustomPolarSeries::SetAngleIncrement)
        .NoDefault()
        .Stored(&TCustomPolarSeries::IsAngleIncrementStored);
    Prop("AngleLabels", &TCustomPolarSeries::AngleLabels, &TCustomPolarSeries::SetAngleLabels);
    Prop("CircleLabels", &TCustomPolarSeries::CircleLabels, &TCustomPolarSeries::SetCircleLabels).Stored(false);
    Prop("CircleLabelsFont", &TCustomPolarSeries::CircleLabelsFont, &TCustomPolarSeries::SetCircleLabelsFont)
        .Stored(false);
    Prop("CircleLabelsInside", &TCustomPolarSeries::CircleLabelsInside, &TCustomPolarSeries::SetCircleLabelsInside)
        .Stored(false);
    Prop("CircleLabelsRotated", &TCustomPolarSeries::CircleLabelsRotated,
         &TCustomPolarSeries::SetCircleLabelsRotated)
        .Stored(false);
    Prop("ClockWiseLabels", &TCustomPolarSeries::ClockWiseLabels, &TCustomPolarSeries::SetClockWiseLabels)
        .Stored(false);
    Prop("CloseCircle", &TCustomPolarSeries::CloseCircle, &TCustomPolarSeries::SetCloseCircle, true);
    Prop("LabelsMargin", &TCustomPolarSeries::LabelsMargin, &TCustomPolarSeries::SetLabelsMargin).Stored(false);
    Prop("RadiusIncrement", &TCustomPolarSeries::RadiusIncrement, &TCustomPolarSeries::SetRadiusIncrement)
        .NoDefault();
    Prop("RadiusValues", &TCustomPolarSeries::RadiusValues, &TCustomPolarSeries::SetRadiusValues)
        .Stored(&TCustomPolarSeries::IsRadiusValuesStored);
    Prop("OnGetCircleLabel", &TCustomPolarSeries::OnGetCircleLabel, &TCustomPolarSeries::SetOnGetCircleLabel);
}

// ---- circled series with lines and pointers ----

TCustomCircledSeries::TCustomCircledSeries(TComponent* owner)
    : TCircledSeries(owner), circlePen_(CreatePen()), pointer_(std::make_unique<TPresetPointer>(this))
{
    Brush()->InitColor(clAutomatic);  // a colour makes a brush solid: the style comes after
    Brush()->SetStyle(bsClear);
}

TCustomCircledSeries::~TCustomCircledSeries() = default;

void TCustomCircledSeries::SetCirclePen(TZebPen* value) { circlePen_->Assign(value); }

void TCustomCircledSeries::SetPointer(TSeriesPointer* value) { pointer_->Assign(value); }

void TCustomCircledSeries::PresetPointerVisible(bool value)
{
    // Valid because the constructor creates pointer_ as a TPresetPointer and SetPointer assigns
    // into it. Putting an object of another pointer class there would break this cast.
    static_cast<TPresetPointer&>(*pointer_).PresetVisible(value);
}

void TCustomCircledSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomCircledSeries*>(other)) {
        circlePen_->Assign(s->circlePen_.get());
        colorEachLine_ = s->colorEachLine_;
        drawStyle_ = s->drawStyle_;
        pointer_->Assign(s->pointer_.get());
        pointerBehind_ = s->pointerBehind_;
    }
    TCircledSeries::CopyAppearance(other);
    // With a clear brush the line is what shows of the series, so a hidden pen is switched on. The
    // test comes after the base call, so that it sees the brush as the copy left it.
    if (Brush()->Style() == bsClear) Pen()->SetVisible(true);
}

void TCustomCircledSeries::SetParentChart(TCustomAxisPanel* value)
{
    // Has to be worked out before the base call, which makes value the parent; compared afterwards
    // the two would be equal. Leaving a chart (null) is no joining.
    const bool joining = value && value != ParentChart();
    TCircledSeries::SetParentChart(value);
    pointer_->SetParentPanel(value);
    // A series put on a chart at design time turns the chart flat; a loaded one keeps its view.
    if (joining && IsDesigning() && !IsLoading()) value->SetView3D(false);
}

void TCustomCircledSeries::SetSeriesColor(TColor value)
{
    TCircledSeries::SetSeriesColor(value);
    // An unfilled series shows its colour through the line, so the pen follows. With a filled one
    // the pen keeps its own colour.
    if (Brush()->Style() == bsClear) Pen()->SetColor(value);
}

void TCustomCircledSeries::MeasureHorizMargins(int& left, int& right) const
{
    TCircledSeries::MeasureHorizMargins(left, right);
    pointer_->WidenHorizMargins(left, right);
}

void TCustomCircledSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TCircledSeries::MeasureVertMargins(top, bottom);
    pointer_->WidenVertMargins(top, bottom);
}

// The cap keeps an extremely wide pen from driving the radius and rectangle sums out of range.
int TCustomCircledSeries::CirclePenHalfWidth() const { return std::min(circlePen_->HalfWidth(), MaxPixelCoordinate); }

void TCustomCircledSeries::FitRadii()
{
    TCircledSeries::FitRadii();
    // Points on the rim must not stick out of the circle: half the pen comes off, then the pointer
    // size if margins are inflated. A RadiusX of 100, a half pen of 1 and a pointer size of 4
    // leave an InnerXRadius of 95.
    const int h = CirclePenHalfWidth();
    InnerXRadius = RadiusX - h;
    InnerYRadius = RadiusY - h;
    if (pointer_->Visible() && pointer_->InflateMargins()) {
        InnerXRadius -= pointer_->HorizSize();
        InnerYRadius -= pointer_->VertSize();
    }
}

TColor TCustomCircledSeries::ResolvedPointColor(int index) const
{
    // A null point keeps clNullPoint unless nulls are ignored. In that case it is drawn like the
    // others and gets the palette colour of its index, or the series colour when points are not
    // coloured one by one.
    const TColor c = GetPointColor(index);
    if (c != clNullPoint || TreatNulls() != tnIgnore) return c;
    if (ColorEachPoint() && ParentChart()) return ParentChart()->PaletteColor(index);
    return SeriesColor();
}

TSeriesPointerStyle TCustomCircledSeries::pointerStyleOf(int index) const
{
    // The handler takes a pointer to a non-const series, hence the cast. When one is set, its
    // answer replaces the pointer's own style altogether.
    if (onGetPointerStyle_) return onGetPointerStyle_(const_cast<TCustomCircledSeries*>(this), index);
    return pointer_->Style();
}

void TCustomCircledSeries::drawPointers(bool behind)
{
    // DrawVisiblePoints calls this before and after the lines, and pointerBehind_ lets just one of
    // the two calls through.
    if (!pointer_->Visible() || behind != pointerBehind_) return;
    TCanvas3D& canvas = CanvasOf(*this);
    // The drawn range may run downwards, so its ends are put in order first.
    const int first = std::min(FirstDrawnIndex(), LastDrawnIndex());
    const int last = std::max(FirstDrawnIndex(), LastDrawnIndex());
    for (int i = first; i <= last; ++i) {
        if (!IsPointUsable(i)) continue;
        TColor color = ResolvedPointColor(i);
        // A colour set on the pointer's brush wins over the point's colour; clAutomatic and
        // clDefault both mean that none is set.
        if (pointer_->Brush()->Color() != clAutomatic && pointer_->Brush()->Color() != clDefault)
            color = pointer_->Brush()->Color();
        pointer_->SetupCanvas(canvas, color);
        ApplyHoverPen(i);
        pointer_->DrawStyled(PointScreenX(i), PointScreenY(i), pointerStyleOf(i), color);
    }
}

void TCustomCircledSeries::ApplyLinePen(int index)
{
    TCanvas3D& canvas = CanvasOf(*this);
    TZebPen& pen = *Pen();
    // Callers go on moving and drawing lines without asking about visibility, so a hidden pen
    // becomes an empty style. The early return leaves the brush as it was.
    if (!pen.Visible()) {
        canvas.Pen()->SetStyle(psClear);
        return;
    }
    TColor color = pen.Color();
    // An index of -1 stands for the whole line, which takes the series colour even when the pen
    // has a fixed one.
    if (index == -1 || color == clAutomatic || color == clDefault)
        color = SeriesColor();
    else if (ColorEachPoint() && colorEachLine_)
        color = ResolvedPointColor(index);
    // Colouring line by line goes before everything else for a real index, an automatic pen colour
    // included. A red pen at index 3 thus stays red only while ColorEachPoint or colorEachLine_ is
    // off.
    if (index != -1 && ColorEachPoint() && colorEachLine_) color = ResolvedPointColor(index);
    canvas.SelectPen(pen, color);
    canvas.SetBackgroundMode(TRANSPARENT);
    // A closed run of lines is filled with the brush of the moment on antialiased canvases.
    canvas.Brush()->SetStyle(bsClear);
}

// ---- angle labels ----

TPolarLabels::TPolarLabels(TCustomPolarSeries* series) : series_(series)
{
    PresetTransparent(true);
    PresetVisible(false);
}

void TPolarLabels::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TPolarLabels*>(source)) {
        antiOverlap_ = s->antiOverlap_;
        clockWise_ = s->clockWise_;
        curved_ = s->curved_;
        inside_ = s->inside_;
        margin_ = s->margin_;
        rotated_ = s->rotated_;
    }
    TZebShape::Assign(source);
}

void TPolarLabels::settingChanged()
{
    // The labels can exist without a series, and then there is no chart to repaint.
    if (series_) series_->InvalidateChart();
}

void TPolarLabels::SetClockWise(bool value)
{
    if (!AssignIfChanged(clockWise_, value)) return;
    if (!series_) return;
    if (!series_->IsLoading()) {
        // The points are mirrored along with the flag: an angle of 90 becomes 270. GetAngleLabel
        // subtracts from 360 once more, so the label at 270 reads 90. Setting the flag back
        // mirrors again and restores the angles. While loading, the values being read are left
        // alone.
        TChartValueList& angles = *series_->GetAngleValues();
        for (int i = 0; i < angles.Count(); ++i) angles.SetValueAt(i, 360 - angles.ValueAt(i));
    }
    series_->InvalidateChart();
}

// ---- polar series ----

TCustomPolarSeries::TCustomPolarSeries(TComponent* owner)
    : TCustomCircledSeries(owner), angleLabels_(std::make_unique<TPolarLabels>(this))
{
    Shadow()->InitDefaults(false, static_cast<TColor>(0xA0A0A0), 3);
    // IsRadiusValuesStored compares with this name; changing it in one place alone would make
    // untouched lists count as changed.
    YValues()->SetName("Radius");
    ConvertsZoomRectangle = true;
}

TCustomPolarSeries::~TCustomPolarSeries() = default;

void TCustomPolarSeries::Assign(TPersistent* source)
{
    // CloseCircle is copied here and not in CopyAppearance, so copying the appearance alone leaves
    // the target's closing line as it is.
    if (auto* s = dynamic_cast<TCustomPolarSeries*>(source)) closeCircle_ = s->closeCircle_;
    TCustomCircledSeries::Assign(source);
}

void TCustomPolarSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomPolarSeries*>(other)) angleLabels_->Assign(s->angleLabels_.get());
    TCustomCircledSeries::CopyAppearance(other);
}

void TCustomPolarSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCustomCircledSeries::SetParentChart(value);
    angleLabels_->SetParentPanel(value);
}

double TCustomPolarSeries::AngleIncrement() const
{
    // The step lives in the horizontal axis. A missing axis and an increment of 0 both read as 10,
    // so callers that divide by the step do not meet 0.
    const TChartAxis* axis = GetHorizAxis();
    const double step = axis ? axis->Increment() : 0;
    return step == 0 ? 10 : step;
}

void TCustomPolarSeries::SetAngleIncrement(double value)
{
    if (TChartAxis* axis = GetHorizAxis()) axis->SetIncrement(value);
}

// The 10 read for an axis increment of 0 is not stored: loading it would give the axis one.
bool TCustomPolarSeries::IsAngleIncrementStored() const
{
    const TChartAxis* axis = GetHorizAxis();
    return axis && axis->Increment() != 0;
}

double TCustomPolarSeries::RadiusIncrement() const
{
    const TChartAxis* axis = GetVertAxis();
    return axis ? axis->Increment() : 0;
}

void TCustomPolarSeries::SetRadiusIncrement(double value)
{
    if (TChartAxis* axis = GetVertAxis()) axis->SetIncrement(value);
}

bool TCustomPolarSeries::IsRadiusValuesStored() const
{
    // Stored once the list differs from a fresh one in name, date flag, sort order or source; a
    // list left as the constructor made it is not written.
    const TChartValueList& list = *YValues();
    return list.Name() != "Radius" || list.DateTime() || list.Order() != loNone || !list.ValueSource().empty();
}

void TCustomPolarSeries::SetPointAngle(int index, double angle)
{
    XValues()->SetValueAt(index, angle);
    InvalidateChart();
}

String TCustomPolarSeries::GetAngleLabel(int index, double angle) const
{
    (void)index;
    // For clockwise labels angle 0 first turns into 360, so the full circle is folded back to 0
    // after the subtraction. An angle of 90 reads 270 then.
    double a = angleLabels_->ClockWise() ? 360 - angle : angle;
    if (a == 360) a = 0;
    return FloatToStrF(a, ffGeneral, 15, 0) + TxtDegreeSymbol;
}

// ---- geometry ----

TPoint TCustomPolarSeries::CalcXYPos(double r, const TChartAxis& axis, double value, double angle) const
{
    // Scales the value's distance from the axis minimum to r. On an axis from 0 to 50 with r 200,
    // the value 25 lies 100 pixels out. On an inverted axis the distance counts from the maximum,
    // so the value 10 lies 160 pixels out.
    const double lo = axis.Minimum(), hi = axis.Maximum();
    const double d = hi - lo;
    const double f = axis.Inverted() ? hi - value : value - lo;
    const double rad = angle * DegToRad;
    // An axis of no span, a value beyond the end that sits at the centre, and values without a
    // logarithm all fall on the centre itself. This keeps the divisions and logarithms below from
    // meeting arguments they cannot take.
    if (d == 0 || f < 0 || (axis.Logarithmic() && (f <= 0 || value <= 0))) return {CenterX, CenterY};
    double pixels;
    if (axis.Logarithmic()) {
        // A minimum of 0 or less has no logarithm, so 0 stands in, as if the axis began at 1. From
        // 1 to 100 with r 200, the value 10 lies 100 pixels out.
        const double lmax = std::log(hi), lmin = lo > 0 ? std::log(lo) : 0;
        if (lmax == lmin) return {CenterX, CenterY};
        pixels = axis.Inverted() ? Round((lmax - std::log(value)) * r / (lmax - lmin))
                                 : Round((std::log(value) - lmin) * r / (lmax - lmin));
    } else {
        pixels = f * r / d;
    }
    return PolarToPixel(rad, pixels, pixels);
}

TPoint TCustomPolarSeries::ValueToRadii(double value) const
{
    const TChartAxis* axis = GetVertAxis();
    if (!axis || axis->Maximum() == axis->Minimum()) return {0, 0};
    // The share of the axis span applied to both inner radii: on an axis from 0 to 50 with inner
    // radii of 200 and 100, the value 25 gives 100 and 50. Values outside the axis are not
    // clipped, so callers have to keep to its range.
    const double t = (value - axis->Minimum()) / (axis->Maximum() - axis->Minimum());
    return {RoundInt(InnerXRadius * t), RoundInt(InnerYRadius * t)};
}

// X is measured with the horizontal radius and PointScreenY with the vertical one; each keeps just
// its own coordinate of the result. Together they place the point on an ellipse when the radii
// differ. The vertical axis must exist.
int TCustomPolarSeries::PointScreenX(int index) const
{
    return CalcXYPos(InnerXRadius, *GetVertAxis(), YValues()->ValueAt(index), GetPointX(index)).X;
}

int TCustomPolarSeries::PointScreenY(int index) const
{
    return CalcXYPos(InnerYRadius, *GetVertAxis(), YValues()->ValueAt(index), GetPointX(index)).Y;
}

void TCustomPolarSeries::MovePoint(int x, int y, int index, bool changeAngle, bool changeRadius)
{
    // AngleOfPixel answers in radians while the X values are degrees. Both changes start from the
    // same pixel, so neither depends on the other having been made.
    if (changeAngle) XValues()->SetValueAt(index, AngleOfPixel(x, y) * 180 / std::numbers::pi);
    if (changeRadius) YValues()->SetValueAt(index, RadiusOfPixel(x, y));
    InvalidateChart();
}

// ---- the shared frame ----

bool TCustomPolarSeries::IsFirstOfClass() const
{
    // Descendants of this object's class count as well, and inactive series are passed over, so
    // the frame goes to the first series that is really shown. With no active one the answer is
    // true.
    for (const TChartSeries* series : ParentChart()->SeriesList())
        if (series->Active() && series->InheritsFrom(ClassType())) return series == this;
    return true;
}

bool TCustomPolarSeries::lastOfClass() const
{
    const auto& list = ParentChart()->SeriesList();
    // This series must be in the chart's list: the search starts one place after it.
    const auto mine = std::find(list.begin(), list.end(), this);
    return std::none_of(mine + 1, list.end(), [&](const TChartSeries* s) { return s->InheritsFrom(ClassType()); });
}

bool TCustomPolarSeries::AxesBehind() const
{
    const TCustomAxisPanel& chart = *ParentChart();
    bool behind = chart.AxisBehind();
    // The back plane facing the viewer means the chart is seen from behind: the walls swap sides
    // then, and so does the frame.
    if (chart.View3D() && !chart.View3DOptions()->Orthogonal() && chart.IsPlaneFacing(chart.Depth3D()))
        behind = !behind;
    return behind;
}

bool TCustomPolarSeries::reserveAngleLabelSpace()
{
    // The result tells whether labels can be drawn at all. Inside labels take no room from the
    // chart, so they need no measuring.
    if (!angleLabels_->Visible()) return false;
    if (angleLabels_->Inside()) return true;
    TCustomAxisPanel& chart = *ParentChart();
    chart.ApplyFont(*angleLabels_->Font());
    TCanvas3D& canvas = *chart.Canvas3D();
    // Three digits stand for the widest usual label. With a width of 20, a chart narrower than 60
    // pixels gives up its labels rather than shrink the circle to nothing.
    const int w = canvas.TextWidth("360");
    TRect r = chart.ChartRect();
    if (r.Right - r.Left < 3 * w) return false;
    // A rotated label at the top or bottom stands upright, so there its width is what takes up
    // height.
    const int h = angleLabels_->Rotated() ? w : canvas.StandardTextHeight() + 2;
    chart.SetChartRect({r.Left + w, r.Top + h, r.Right - w, r.Bottom - h});
    return true;
}

void TCustomPolarSeries::BeforeDrawPoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    const int h = CirclePenHalfWidth();
    // The circle's outline straddles its edge, so half the pen is taken off every side to keep it
    // within the chart.
    const TRect r = chart.ChartRect();
    chart.SetChartRect({r.Left + h, r.Top + h, r.Right - h, r.Bottom - h});
    TCustomCircledSeries::BeforeDrawPoints();
    const bool first = IsFirstOfClass();
    ShowAngleLabels = true;
    // Taking room for the labels narrows the chart rectangle, and the base step runs again below
    // so that it works with the rectangle left over.
    if (first) ShowAngleLabels = reserveAngleLabelSpace();
    TCustomCircledSeries::BeforeDrawPoints();
    // Later series of the class share the frame; painting the background again would cover the
    // points already drawn.
    if (!first) return;
    ShrinkToFrame();
    drawCircleBackground();
    // The grid is drawn now to lie under the points. Otherwise AfterDrawPoints draws it over them,
    // and the two tests must stay opposites for it to appear once.
    if (AxesBehind()) DrawPolarAxes();
}

void TCustomPolarSeries::drawCircleBackground()
{
    TCustomAxisPanel& chart = *ParentChart();
    // The shadow goes first so that the circle covers its inner part.
    PaintCircleShadow();
    TCanvas3D& canvas = *chart.Canvas3D();
    chart.AssignCanvasBrush(*CircleBrush(), ResolveCircleBackColor(), ResolveCircleBackColor());
    canvas.UsePen(*CirclePen());
    DrawGridRing(CircleSizeX / 2, CircleSizeY / 2, DepthRange().end);
}

void TCustomPolarSeries::DrawGridRing(int rx, int ry, int z)
{
    TCanvas3D& canvas = CanvasOf(*this);
    // A SideCount of 0 means a round frame; any other value gives a polygon with that many sides.
    if (SideCount == 0) {
        canvas.EllipseAtZ(CenterX - rx, CenterY - ry, CenterX + rx, CenterY + ry, z);
        return;
    }
    const double s = AngleIncrement() * DegToRad;
    std::vector<TPoint> points;
    // The corner after the last side is included, which closes the ring as long as the sides times
    // the increment make 360: six sides at 60 degrees give seven points, the last one on the
    // first.
    for (int i = 0; i <= SideCount; ++i) points.push_back(PolarToPixel(i * s, rx, ry));
    // The filled area is built as a fan of triangles around the centre. Pen style and smoothing
    // are put back afterwards, since the outline below still needs the pen.
    if (canvas.Brush()->Style() != bsClear) {
        // Seams between antialiased triangles of the fan would show.
        const TPenStyle style = canvas.Pen()->Style();
        const bool smooth = canvas.IsSmoothingOn();
        canvas.Pen()->SetStyle(psClear);
        canvas.SetSmoothingOn(false);
        for (size_t i = 1; i < points.size(); ++i) canvas.TriangleAtZ({CenterX, CenterY}, points[i - 1], points[i], z);
        canvas.SetSmoothingOn(smooth);
        canvas.Pen()->SetStyle(style);
    }
    // The outline fills nothing, whatever an antialiased canvas makes of the closed run.
    canvas.Brush()->SetStyle(bsClear);
    canvas.MoveToXYZ(points.front().X, points.front().Y, z);
    for (const TPoint& p : points) canvas.LineToXYZ(p.X, p.Y, z);
}

void TCustomPolarSeries::DrawPolarAxes()
{
    TCustomAxisPanel& chart = *ParentChart();
    chart.FireBeforeDrawAxes();
    // Spokes, angle ticks and angle labels do not depend on the chart's axes being visible; the
    // rings and radius scales after the test do.
    drawAngleGrid(InnerXRadius, InnerYRadius);
    if (!chart.AxisVisible()) return;
    drawRadiusGrid();
    drawRadiusScales();
}

int TCustomPolarSeries::AngleLabelStride(double step, int textHeight) const
{
    if (!angleLabels_->AntiOverlap()) return 1;
    // At least 2, so that a font without height cannot cause a division by zero.
    const int hgt = std::max(2, textHeight);
    const int c = std::max(1, RoundInt(static_cast<double>(CircleSizeY) / hgt));
    // Compares the text rows that fit down the circle with the labels on one half of it. A height
    // of 200 with text of 20 gives 10 rows; a step of 5 gives 36 labels, so 36 / 10 = 3 and every
    // third label is drawn. The step must be above 0.
    const int e = RoundInt(180 / step);
    return c < e ? std::max(1, e / c) : 1;
}

void TCustomPolarSeries::drawAngleGrid(int rx, int ry)
{
    TCustomAxisPanel& chart = *ParentChart();
    TChartAxis& axis = *GetHorizAxis();
    if (!axis.Visible() && !CircleLabels()) return;
    double step = axis.Increment();
    // The loops below advance by the step and would never end with 0 or a negative one.
    if (step <= 0) step = 10;
    TCanvas3D& canvas = *chart.Canvas3D();
    const int z = DepthRange().end;
    int sx = rx, sy = ry;
    // Gives back the pointer size FitRadii took off, so the spokes reach the circle itself and not
    // just the outermost points.
    if (Pointer()->Visible() && Pointer()->InflateMargins()) sx += Pointer()->HorizSize(), sy += Pointer()->VertSize();
    if (axis.Grid()->Visible()) {
        ApplyGridPen(canvas, *axis.Grid());
        for (double a = 0; a < 360; a += step) {
            const TPoint p = PolarToPixel(a * DegToRad, sx, sy);
            canvas.MoveToXYZ(CenterX, CenterY, z);
            canvas.LineToXYZ(p.X, p.Y, z);
        }
    }
    // Minor ticks split a step into one part more than their number: two ticks in a step of 30
    // stand at 10 and 20 degrees. Frames with straight sides get none.
    if (SideCount == 0 && axis.MinorTicks()->Visible() && axis.MinorTickCount() > 0)
        drawAngleTicks(*axis.MinorTicks(), axis.MinorTickCount(), axis.MinorTickLength(),
                       step / (axis.MinorTickCount() + 1), step, rx, ry);
    // One tick per step, placed at the step's far end: the first at one step, the last at the end
    // of the circle, which is angle 0 again.
    if (axis.Ticks()->Visible()) drawAngleTicks(*axis.Ticks(), 1, axis.TickLength(), step, step, rx, ry);
    if (!ShowAngleLabels) return;
    chart.ApplyFont(*angleLabels_->Font());
    const int k = AngleLabelStride(step, canvas.StandardTextHeight());
    // The angle is multiplied out each time, so rounding errors do not add up. The index counts
    // skipped positions too, so a label handler sees the same number for an angle whatever the
    // stride.
    for (int i = 0; i * step < 360; ++i)
        if (i % k == 0) drawAngleLabel(i, i * step);
}

void TCustomPolarSeries::drawAngleTicks(TZebPen& pen, int count, int length, double spacing, double step, int rx,
                                        int ry)
{
    TCanvas3D& canvas = CanvasOf(*this);
    ApplyGridPen(canvas, pen);
    const int z = DepthRange().end;
    // The tick length is a percentage of the radius and runs inwards: a length of 5 draws from
    // 0.95 of the radius to the rim.
    const double inner = 1 - length / 100.0;
    for (double a = 0; a < 360; a += step)
        for (int j = 1; j <= count; ++j) {
            const double t = (a + spacing * j) * DegToRad;
            const TPoint p = PolarToPixel(t, inner * rx, inner * ry);
            const TPoint q = PolarToPixel(t, rx, ry);
            canvas.MoveToXYZ(p.X, p.Y, z);
            canvas.LineToXYZ(q.X, q.Y, z);
        }
}

void TCustomPolarSeries::drawRadiusGrid()
{
    TChartAxis& axis = *GetVertAxis();
    if (!axis.Grid()->Visible()) return;
    const double s = axis.ComputeLabelStep();
    if (s <= 0) return;
    TCanvas3D& canvas = CanvasOf(*this);
    ApplyGridPen(canvas, *axis.Grid());
    const double lo = axis.Minimum(), hi = axis.Maximum();
    // Rings are drawn from the outside in, starting at the maximum counted in steps.
    double v = hi / s;
    // Gives up when the quotient goes beyond the range of a 32-bit integer or the axis would need
    // 10000 rings or more, which would stall the drawing.
    if (std::abs(v) >= 2147483647 || std::abs((hi - lo) / s) >= 10000) return;
    // With rounding, the first ring lies on a multiple of the step: a maximum of 95 and a step of
    // 20 start at 80. Without it the first ring is at 95.
    v = axis.RoundFirstLabel() ? std::trunc(v) * s : hi;
    const auto ring = [&](double value) {
        canvas.Brush()->SetStyle(bsClear);
        const TPoint r = ValueToRadii(value);
        DrawGridRing(r.X, r.Y, DepthRange().end);
    };
    // With labels on the axis ends, an axis from 0 to 100 in steps of 25 gets rings from 100 down
    // to 0; otherwise just 75, 50 and 25. The while loops matter for negative maxima: -50 with a
    // step of 20 truncates to -40, which lies outside, and steps on to -60.
    if (axis.LabelsOnAxis()) {
        while (v > hi) v -= s;
        for (; v >= lo; v -= s) ring(v);
    } else {
        while (v >= hi) v -= s;
        for (; v > lo; v -= s) ring(v);
    }
}

void TCustomPolarSeries::drawRadiusScales()
{
    TCustomAxisPanel& chart = *ParentChart();
    TChartAxis& vert = *GetVertAxis();
    TChartAxis& horiz = *GetHorizAxis();
    // Borrows one of the chart's axes to draw the radius scale between two pixels, from and to,
    // with line as its position across. The range is that of the vertical axis whichever axis is
    // borrowed.
    const auto scale = [&](TChartAxis& axis, bool invert, int from, int to, int line) {
        if (!axis.Visible()) return;
        // Inverted as asked, and at the depth of the rings and spokes, so that in 3-D the scales
        // meet at the circle's centre; both put back afterwards.
        struct TBack {
            TChartAxis& axis;
            bool inverted = axis.Inverted();
            double z = axis.ZPosition();
            ~TBack()
            {
                axis.StoreInverted(inverted);
                axis.SetZPosition(z);
                axis.SetPixelBounds(axis.StartPixel(), axis.EndPixel());  // works its own depth out again
            }
        };
        // Declared before the guard that restores the axis, so it is destroyed after it: neither
        // the changes nor their undoing cause a repaint.
        const TAutoRepaintOff quiet(&chart);
        const TBack back{axis};
        if (invert) axis.StoreInverted(!back.inverted);
        // The axis takes its depth as a percentage of the chart's depth, so the pixel depth of the
        // grid is converted; a chart without depth would divide by zero.
        if (const int depth = chart.Depth3D(); depth > 0) axis.SetZPosition(100.0 * DepthRange().end / depth);
        TChartAxis::TTemporaryRange range;
        range.Increment = vert.Increment();
        range.Minimum = vert.Minimum();
        range.Maximum = vert.Maximum();
        range.Start = from;
        range.End = to;
        range.Position = line;
        range.Grid = false;
        axis.PaintWithTemporaryRange(range);
    };
    TChartAxis& right = *chart.RightAxis();
    if (SideCount > 0) right.StoreInverted(vert.Inverted());
    right.StoreLogarithmic(vert.Logarithmic());
    const int off = right.TickZoneSize(true);
    scale(right, false, CenterY - InnerYRadius, CenterY, CenterX + off);
    // A frame with straight sides carries the one scale running up from the centre.
    if (SideCount > 0) return;
    TChartAxis& left = *chart.LeftAxis();
    TChartAxis& top = *chart.TopAxis();
    TChartAxis& bottom = *chart.BottomAxis();
    if (&left != &vert) left.StoreLogarithmic(horiz.Logarithmic());
    top.StoreLogarithmic(horiz.Logarithmic());
    bottom.StoreLogarithmic(horiz.Logarithmic());
    // The left and top scales are inverted because their low end has to be at the centre, which is
    // the upper end of the left scale and the right end of the top one. The right and bottom
    // scales have their low end there already.
    scale(left, true, CenterY, CenterY + InnerYRadius, CenterX - left.TickZoneSize(true));
    scale(top, true, CenterX - InnerXRadius, CenterX, CenterY - top.TickZoneSize(true));
    scale(bottom, false, CenterX, CenterX + InnerXRadius, CenterY + bottom.TickZoneSize(true));
}

void TCustomPolarSeries::drawAngleLabel(int index, double angle)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int h = canvas.StandardTextHeight();
    if (angle >= 360) angle -= 360;
    String text = GetAngleLabel(index, angle);
    // Called before the text is measured or placed, so that what is drawn is the text as it stands
    // after the handler.
    if (onGetCircleLabel_) onGetCircleLabel_(this, angle, index, text);
    int rx, ry, m;
    if (angleLabels_->Inside()) {
        // Inside labels are pulled in by three blanks across and a line of text down, and the
        // margin turns negative so that it too moves them towards the centre.
        rx = InnerXRadius - canvas.TextWidth("   ");
        ry = InnerYRadius - h;
        m = -angleLabels_->Margin();
    } else {
        const int p = CirclePenHalfWidth();
        rx = RadiusX + p;
        ry = RadiusY + p;
        m = angleLabels_->Margin();
    }
    // The margin is a percentage of the radius: 200 pixels with a margin of 3 become 206. The sum
    // saturates, so a huge margin cannot wrap around to the other side.
    rx = SaturatedSum(rx, RoundInt(static_cast<double>(rx) * m / 100.0));
    ry = SaturatedSum(ry, RoundInt(static_cast<double>(ry) * m / 100.0));
    TPoint p = PolarToPixel(angle * DegToRad, rx, ry);
    // From here on b is the angle on the screen, rotation included, and decides the placement; the
    // text was made from the angle without it.
    double b = angle + RotationAngle();
    const int z = DepthRange().end;
    if (angleLabels_->Rotated()) {
        const int sg = b > 90 && b < 270 ? 1 : -1;
        // Moves the anchor by half the text height at right angles to the spoke, so that the spoke
        // meets the middle of the text and not its top edge.
        p.X += sg * RoundInt(std::sin(b * DegToRad) * h / 2);
        p.Y += sg * RoundInt(std::cos(b * DegToRad) * h / 2);
    }
    if (b >= 360) b -= 360;
    // A canvas path that gives no point data leaves curved labels straight rather than out.
    if (angleLabels_->Curved() && drawCurvedLabel(text, b)) return;
    if (angleLabels_->Rotated()) {
        // Text on the left half would stand on its head, so it is turned by another 180 degrees
        // and aligned by its other end: at 135 it is drawn at 315, ending at the circle.
        if (b > 90 && b < 270) {
            canvas.SetTextAlignment(TA_RIGHT);
            b += 180;
        } else {
            canvas.SetTextAlignment(TA_LEFT);
        }
        canvas.RotatedTextXYZ(p.X, p.Y, z, text, b);
        return;
    }
    // The anchor is the top of the text. At the sides the text is centred on it, in the upper half
    // it is lifted by a full line to stand above the circle, and in the lower half it hangs below
    // as it is.
    if (b == 0 || b == 180)
        p.Y -= h / 2;
    else if (b > 0 && b < 180)
        p.Y -= h;
    TTextAlign align;
    // Straight above and below, the text is centred. Elsewhere it grows away from the circle, or
    // towards the centre when the labels are inside, which is why the two cases mirror each other.
    if (b == 90 || b == 270)
        align = TA_CENTER;
    else if (angleLabels_->Inside())
        align = b > 90 && b < 270 ? TA_LEFT : TA_RIGHT;
    else
        align = b > 90 && b < 270 ? TA_RIGHT : TA_LEFT;
    const int w = canvas.TextWidth(text);
    if (!angleLabels_->Transparent()) {
        // The box leaves a tenth of the text height at the sides and a twenty-fifth above and
        // below, plus half the border so that the border does not touch the letters.
        int px = RoundInt(h * 0.1), py = RoundInt(h * 0.04);
        if (angleLabels_->Pen()->Visible()) px += angleLabels_->Pen()->Width() / 2, py += angleLabels_->Pen()->Width() / 2;
        TRect r{p.X - px, p.Y - py, p.X + w + px, p.Y + h + py};
        // The rectangle above supposes left alignment; centred and right-aligned text lie
        // differently about the anchor, so the box has to move with them.
        if (align == TA_CENTER) r.Left = p.X - w / 2 - px, r.Right = p.X + w / 2 + px;
        if (align == TA_RIGHT) r.Left = p.X - w - px, r.Right = p.X + px;
        angleLabels_->DrawInRect(r, 0, z);
        // Painting the box may leave other canvas settings behind, so the label font is set again
        // before the text.
        chart.ApplyFont(*angleLabels_->Font());
    }
    canvas.SetTextAlignment(align);
    canvas.PlainTextXYZ(p.X, p.Y, z, text);
}

// Bends a straight line of text around the centre. A point's horizontal offset becomes an angle,
// measured at the height of top for all points, so that upright strokes stay straight along the
// radius; its vertical distance from the centre becomes the radius. At angle 0 a point straight
// above the centre does not move: atan2 gives a quarter turn, which is taken off again, and the
// negative distance leads back up.
void BendLabelPoints(std::vector<TPointFloat>& points, float top, TPoint centre, double angle)
{
    const double b = angle * DegToRad;
    for (TPointFloat& p : points) {
        const double a = std::atan2(centre.Y - top, p.X - centre.X) - std::numbers::pi / 2 + b;
        const double d = p.Y - centre.Y;
        p = {static_cast<float>(centre.X + std::sin(a) * d), static_cast<float>(centre.Y + std::cos(a) * d)};
    }
}

bool TCustomPolarSeries::drawCurvedLabel(const String& text, double b)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int h = canvas.StandardTextHeight();
    // The text is laid out above the circle for b within 90 degrees of 0 and below it otherwise.
    // Starting below, BendLabelPoints turns by b less 180 degrees, so the letters at 180 stay
    // upright.
    const int y0 = b <= 90 || b >= 270 ? CircleBounds.Top - h : CircleBounds.Bottom + RoundInt(h * 0.2);
    std::vector<Byte> types;
    std::vector<TPointFloat> points;
    TFloatRect bounds;
    {
        TOwnedPtr<TZebBasePath> path(canvas.CreatePathObject());
        // Centred on CenterX, so that the middle of the text ends up at the wanted angle.
        path->AddText(text, static_cast<float>(CenterX - canvas.TextWidth(text) / 2.0), static_cast<float>(y0));
        path->GetPathData(types, points, bounds);
    }
    // Nothing has been painted up to this return or the next, so drawAngleLabel can still draw the
    // label straight after false.
    if (points.empty()) return false;
    BendLabelPoints(points, bounds.Top, {CenterX, CenterY}, b);
    TOwnedPtr<TZebBasePath> bent(canvas.CreatePathObject());
    auto* outline = dynamic_cast<TZebGDIPlusPath*>(bent.get());
    if (!outline) return false;
    outline->Replace(points, types);
    TZebFont& font = *angleLabels_->Font();
    // The letters are now a shape and no longer text, so the font's colour has to come from the
    // brush and its outline from the pen.
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(font.Color());
    if (font.OutLine()->Visible())
        canvas.UsePen(*font.OutLine());
    else
        canvas.Pen()->SetStyle(psClear);
    outline->DrawWith(canvas);
    return true;
}

// ---- points ----

void TCustomCircledSeries::DrawVisiblePoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // On a canvas with alpha one blend covers lines, fills and pointers together. Without alpha it
    // stays null here, and FillSector blends its triangles one at a time.
    TZebBlend* blend = Transparency() > 0 && canvas.SupportsAlpha() ? canvas.StartBlend({}, Transparency()) : nullptr;
    drawPointers(true);
    // The outline can be drawn in one piece when the chart is flat and the whole line has one
    // colour. Separate colours, the segment style or a real 3-D view need the point-by-point way
    // through DrawPoint.
    const bool flat = !chart.View3D() || chart.View3DOptions()->Orthogonal();
    if ((ColorEachPoint() && ColorEachLine()) || DrawStyle() == dsSegments || !flat)
        TCircledSeries::DrawVisiblePoints();
    else
        DrawOutlineAll();
    drawPointers(false);
    if (blend) canvas.FinishBlend(blend);
}

void TCustomCircledSeries::DrawOutlineAll()
{
    std::vector<TPoint> points;
    // Unusable points are left out, so their neighbours are joined directly.
    for (int i = FirstDrawnIndex(); i <= LastDrawnIndex(); ++i)
        if (IsPointUsable(i)) points.push_back({PointScreenX(i), PointScreenY(i)});
    if (points.empty()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // Has to come before the brush is chosen, because it leaves the brush clear.
    ApplyLinePen(-1);
    const bool clear = Brush()->Style() == bsClear;
    if (clear)
        canvas.Brush()->SetStyle(bsClear);
    else
        chart.AssignCanvasBrush(*Brush(), Brush()->Color() == clAutomatic ? SeriesColor() : Brush()->Color(),
                                chart.GetBackgroundColor());
    const int z = DepthRange().middle;
    if (DrawStyle() == dsCurve) {
        canvas.PolylineOrPolygon(points, 0.5f, IsOutlineClosed());
    } else if (clear) {
        // A polyline stays open by itself, so the first point is repeated to close it; a polygon
        // needs no such help.
        if (IsOutlineClosed()) points.push_back(points.front());
        canvas.PolylineAtZ(points, z);
    } else {
        canvas.PolygonAtZ(points, z);
    }
}

void TCustomPolarSeries::DrawPoint(int index)
{
    TCanvas3D& canvas = CanvasOf(*this);
    if (IsPointUsable(index)) {
        const int x = PointScreenX(index), y = PointScreenY(index);
        ApplyLinePen(index);
        DrawPolarPoint(index, x, y);
        // Set after drawing, because DrawPolarPoint starts its line at the previous point held
        // here.
        LastPoint = {x, y};
    } else if (TreatNulls() == tnDontPaint) {
        // Leaves a gap by moving the start on to the next point, going round to 0 after the last.
        // When that point is drawn it equals LastPoint, so no line leads to it. Under other null
        // treatments LastPoint stays and the line bridges the gap.
        const int next = index + 1 < Count() ? index + 1 : 0;
        LastPoint = {PointScreenX(next), PointScreenY(next)};
        canvas.MoveToXYZ(LastPoint.X, LastPoint.Y, DepthRange().start);
    }
}

void TCustomPolarSeries::DrawPolarPoint(int index, int x, int y)
{
    TCanvas3D& canvas = CanvasOf(*this);
    const int z = DepthRange().start;
    // The first point has nothing to be joined to; it just sets the position.
    if (index == FirstDrawnIndex()) {
        canvas.MoveToXYZ(x, y, z);
        return;
    }
    if (TPoint{x, y} != LastPoint) {
        // The fill goes before the line, which would otherwise lose half its width under the
        // triangle.
        FillSector(index, LastPoint, {x, y});
        canvas.MoveToXYZ(LastPoint.X, LastPoint.Y, z);
        canvas.LineToXYZ(x, y, z);
    }
    if (index == LastDrawnIndex() && CloseCircle()) {
        const int first = FirstDrawnIndex();
        // The closing side needs the first point again, and it is worked out afresh since
        // LastPoint has moved on by now.
        const TPoint start{PointScreenX(first), PointScreenY(first)};
        if (ColorEachPoint() && Brush()->Style() != bsClear) ApplyLinePen(first);
        LastPoint = {x, y};
        FillSector(index, {x, y}, start);
        canvas.MoveToXYZ(x, y, z);
        canvas.LineToXYZ(start.X, start.Y, z);
    }
}

void TCustomPolarSeries::FillSector(int index, TPoint from, TPoint to)
{
    if (Brush()->Style() == bsClear) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    chart.AssignCanvasBrush(*Brush(), ResolvedPointColor(index), chart.GetBackgroundColor());
    const int z = DepthRange().start;
    const TPenStyle style = canvas.Pen()->Style();
    // The two sides that run to the centre must not show, so the triangle is painted without a
    // border.
    canvas.Pen()->SetStyle(psClear);
    TZebBlend* blend = nullptr;
    if (Transparency() > 0 && !canvas.SupportsAlpha()) {
        // The blend needs the area it covers: the box around the centre and both points, one pixel
        // larger to the right and below so that the outermost pixels are inside.
        const int l = std::min({CenterX, from.X, to.X}), r = std::max({CenterX, from.X, to.X});
        const int t = std::min({CenterY, from.Y, to.Y}), b = std::max({CenterY, from.Y, to.Y});
        blend = canvas.StartBlend(canvas.ProjectRectAtZ({l, t, r + 1, b + 1}, z), Transparency());
    }
    canvas.TriangleAtZ({CenterX, CenterY}, from, to, z);
    if (blend) canvas.FinishBlend(blend);
    canvas.Pen()->SetStyle(style);
    // Choosing the fill changed the canvas brush, so line pen and clear brush are set up again for
    // the line the caller draws next.
    ApplyLinePen(index);
}

void TCustomPolarSeries::AfterDrawPoints()
{
    // The last series of the class draws the frame, so that it lies over the points of all of
    // them.
    if (!AxesBehind() && lastOfClass()) DrawPolarAxes();
    TCustomCircledSeries::AfterDrawPoints();
}

// ---- hits and legend ----

bool TCustomPolarSeries::inSector(TPoint p, TPoint q, int x, int y) const
{
    // A filled series is hit anywhere in the triangle between the two points and the centre, an
    // unfilled one just on the line, and that only while the pen shows.
    const TPoint m{x, y};
    return (Brush()->Style() != bsClear && IsInsideTriangle(m, {CenterX, CenterY}, p, q)) ||
           (Pen()->Visible() && IsOnSegment(m, p, q));
}

int TCustomPolarSeries::HitTest(int x, int y)
{
    const int base = TCustomCircledSeries::HitTest(x, y);
    if (base != -1) return base;
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first == -1 || last < first) return -1;
    TCustomAxisPanel& chart = *ParentChart();
    TPoint m{x, y};
    // The mouse position is taken back to the depth at which the lines are drawn, so that hits
    // also work in a rotated view.
    chart.Canvas3D()->UnprojectXY(m.X, m.Y, DepthRange().start);
    TPoint previous{}, c{};
    for (int i = first; i <= last; ++i) {
        c = {PointScreenX(i), PointScreenY(i)};
        if (c == m) return i;
        if (Pointer()->Visible() && std::abs(c.X - m.X) < Pointer()->HorizSize() &&
            std::abs(c.Y - m.Y) < Pointer()->VertSize())
            return i;
        // A line belongs to the point it starts from, so a hit between points 2 and 3 answers 2.
        if (i > first && inSector(previous, c, m.X, m.Y)) return i - 1;
        previous = c;
    }
    if (CloseCircle() && last > first) {
        // The closing side runs from the last point, still held in c after the loop, to the first
        // one, and counts as the last point's line.
        previous = {PointScreenX(first), PointScreenY(first)};
        if (inSector(previous, c, m.X, m.Y)) return last;
    }
    return -1;
}

void TCustomCircledSeries::FillLegendSymbol(int index, const TRect& rect)
{
    TCanvas3D& canvas = CanvasOf(*this);
    // Called before and after the line, like drawPointers, so the symbol shows the same layering
    // as the chart.
    const auto legendPointer = [&](bool behind) {
        TSeriesPointer& pointer = *Pointer();
        if (!pointer.Visible() || behind != PointerBehind()) return;
        TColor color = index == -1 ? SeriesColor() : ResolvedPointColor(index);
        const TColor own = pointer.Brush()->Color();
        if (color != clNullPoint && own != clAutomatic && own != clDefault) color = own;
        TSeriesPointerStyle style = pointer.Style();
        if (index != -1 && OnGetPointerStyle()) {
            // The handler finds the colour in the pointer's brush and may change it there, so it
            // is read back afterwards. The brush's own colour is restored below, so one legend row
            // does not colour the next.
            pointer.Brush()->SetColor(color);
            style = OnGetPointerStyle()(this, index);
            color = pointer.Brush()->Color();
        }
        PaintPointerLegendSymbol(pointer, color, rect, style, pointer.Pen()->Visible());
        pointer.Brush()->SetColor(own);
    };
    legendPointer(true);
    if (Pen()->Visible()) {
        ApplyLinePen(index);
        // A pen wider than the legend row would run into the rows above and below.
        canvas.Pen()->SetWidth(std::min(canvas.Pen()->Width(), rect.Bottom - rect.Top));
        const int y = (rect.Top + rect.Bottom) / 2;
        canvas.MoveTo(rect.Left, y);
        canvas.LineTo(rect.Right, y);
    }
    if (Pointer()->Visible())
        legendPointer(false);
    else if (!Pen()->Visible())
        TCircledSeries::FillLegendSymbol(index, rect);
}

// ---- gallery and samples ----

void TCustomPolarSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomCircledSeries::ListGalleryStyles(add);
    // The order has to match the cases 1 to 6 of ApplyGalleryStyle, where "No Point" is 1; this
    // supposes that the base class has put in one style, at index 0.
    for (const char* name : {"No Point", "No Line", "Filled", "Labels", "No Border", "No Circle"}) add(name);
}

void TCustomPolarSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: Pointer()->SetVisible(false); break;
    case 2: Pen()->SetVisible(false); break;
    case 3: Brush()->SetStyle(bsSolid); break;
    case 4: SetCircleLabels(true); break;
    case 5: Pointer()->Pen()->SetVisible(false); break;
    case 6: CirclePen()->SetVisible(false); break;
    default: TCustomCircledSeries::ApplyGalleryStyle(index);
    }
}

void TCustomPolarSeries::SetupGalleryPreview()
{
    TCustomCircledSeries::SetupGalleryPreview();
    SetCircled(true);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // An increment of 90 leaves four spokes, enough for a small picture. The axes belong to the
    // chart, so this and what follows must come after the test for one.
    GetHorizAxis()->SetIncrement(90);
    chart->SetChart3DPercent(5);
    chart->RightAxis()->SetLabels(false);
    chart->TopAxis()->SetLabels(false);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetElevation(360);
    chart->View3DOptions()->SetZoom(90);
}

void TCustomPolarSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    // The angles are spread evenly and end on the full circle: four points stand at 90, 180, 270
    // and 360. The 1 added keeps a radius from being 0, and a count of 0 skips the loop and with
    // it the division.
    for (int i = 1; i <= count; ++i) InsertXY(360.0 / count * i, RandomInt(1000) + 1);
}
