/*
 * Places points by angle and radius and provides the radar and bar variants of that layout.
 * TPolarSeries keeps angles in a list of their own and writes the radius to both X and Y, then
 * converts the pair to pixels through the axes. Drawing may be clipped to the circle:
 * BeforeDrawPoints sets the clip, and AfterDrawPoints, or a failure in between, removes it.
 * TRadarSeries derives the angles from point positions instead, using a side count that
 * PrepareDraw refreshes, and TPolarBarSeries draws a line from the centre to each usable point.
 */
#include "chart/series_ext/polar/PolarSeries.h"

#include <cmath>
#include <numbers>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TPolarSeries)
{
    Prop("AngleValues", &TPolarSeries::AngleValues, &TPolarSeries::SetAngleValues);
}

TV_PUBLISHED(TRadarSeries) {}

TV_PUBLISHED(TPolarBarSeries) {}

// ---- polar ----

TPolarSeries::TPolarSeries(TComponent* owner)
    : TCustomPolarSeries(owner), angleValues_(new TChartValueList(this, "AngleValues"))
{
    // X holds radii, so sorting by it would change the order in which the points were added.
    XValues()->SetOrder(loNone);
}

void TPolarSeries::SetPointAngle(int index, double angle)
{
    // The angle is stored as given; the clockwise conversion happens in AddPolar, not here.
    angleValues_->SetValueAt(index, angle);
    InvalidateChart();
}

int TPolarSeries::AddPolar(double angle, double radius, const String& label, TColor color)
{
    const int index = InsertXY(radius, radius, label, color);
    // With clockwise labels an angle of 30 is stored as 330. An index of -1 means that no point
    // was inserted, so there is no angle to set.
    if (index != -1) angleValues_->SetValueAt(index, ClockWiseLabels() ? 360 - angle : angle);
    return index;
}

int TPolarSeries::AppendNull(const String& label)
{
    const int index = AddPolar(0, 0, label);
    if (index != -1) SetPointNull(index, true);
    return index;
}

int TPolarSeries::AppendNullXY(double x, double y, const String& label)
{
    // Here x is the angle and y the radius.
    const int index = AddPolar(x, y, label);
    if (index != -1) SetPointNull(index, true);
    return index;
}

void TPolarSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    // The angles divide the circle evenly and end at 360: 8 points stand 45 degrees apart. The
    // added 1 keeps the radius above zero.
    for (int i = 1; i <= count; ++i) AddPolar(360.0 / count * i, RandomInt(1000) + 1);
}

int TPolarSeries::PointScreenX(int index) const
{
    return CalcXYPos(InnerXRadius, *GetHorizAxis(), YValues()->ValueAt(index), GetPointAngle(index)).X;
}

int TPolarSeries::PointScreenY(int index) const
{
    return CalcXYPos(InnerYRadius, *GetVertAxis(), YValues()->ValueAt(index), GetPointAngle(index)).Y;
}

// Mirrors the value within the axis range: on an axis from 0 to 100, 30 is placed where 70 would
// be. ValueAtScreenY applies the same mirror on the way back, so the two must change together.
int TPolarSeries::ValueScreenY(double value) const
{
    const TChartAxis* axis = GetVertAxis();
    if (!axis) return TCustomPolarSeries::ValueScreenY(value);
    return TCustomPolarSeries::ValueScreenY(axis->Maximum() + axis->Minimum() - value);
}

double TPolarSeries::ValueAtScreenX(int pixel) const { return std::abs(TCustomPolarSeries::ValueAtScreenX(pixel)); }

double TPolarSeries::ValueAtScreenY(int pixel) const
{
    const TChartAxis* axis = GetVertAxis();
    const double v = TCustomPolarSeries::ValueAtScreenY(pixel);
    return axis ? std::abs(axis->Maximum() + axis->Minimum() - v) : std::abs(v);
}

void TPolarSeries::MovePoint(int x, int y, int index, bool changeAngle, bool changeRadius)
{
    // AngleOfPixel returns radians, while the list holds degrees.
    if (changeAngle) angleValues_->SetValueAt(index, AngleOfPixel(x, y) * 180 / std::numbers::pi);
    if (changeRadius) {
        XValues()->SetValueAt(index, RadiusOfPixel(x, y));
        // Y is copied from X to keep both equal to the radius, as AddPolar stores them.
        YValues()->SetValueAt(index, XValues()->ValueAt(index));
    }
    InvalidateChart();
}

void TPolarSeries::BeforeDrawPoints()
{
    TCustomPolarSeries::BeforeDrawPoints();
    TCustomAxisPanel& chart = *ParentChart();
    if (!chart.ClipPoints() || !NeedsCircleClip()) return;
    TCanvas3D& canvas = *chart.Canvas3D();
    TRect r{CircleBounds.Left + 1, CircleBounds.Top + 1, CircleBounds.Right + 1, CircleBounds.Bottom + 1};
    // In 3-D the clip is taken from the circle's rectangle projected at the chart's full depth.
    if (chart.View3D()) r = canvas.ProjectRectAtZ(r, chart.Depth3D());
    canvas.ClipToEllipse(r);
    clipped_ = true;
}

void TPolarSeries::removeClip()
{
    if (!clipped_) return;
    // The flag makes a second call do nothing, so a clip is removed once for each time it was set.
    clipped_ = false;
    ParentChart()->Canvas3D()->RemoveClip();
}

void TPolarSeries::DrawVisiblePoints()
{
    try {
        TCustomPolarSeries::DrawVisiblePoints();
    } catch (...) {
        // If drawing throws, the clip is taken off before the exception goes on, so that it does
        // not stay on the canvas.
        removeClip();
        throw;
    }
}

void TPolarSeries::AfterDrawPoints()
{
    // The clip goes first, so that what the base class draws afterwards is not cut at the circle.
    removeClip();
    TCustomPolarSeries::AfterDrawPoints();
}

// ---- radar ----

double TRadarSeries::GetPointX(int index) const
{
    // With 5 sides, category 2 stands at 144 degrees; with no sides the angle is 0 instead of a
    // division by zero.
    return SideCount <= 0 ? 0 : 360.0 / SideCount * categoryOf(index);
}

String TRadarSeries::GetAngleLabel(int index, double angle) const
{
    (void)angle;
    // Clockwise labels run backwards: of 5 points, index 0 takes the label of point 4. A missing
    // or empty label is replaced by the number itself.
    const int i = ClockWiseLabels() ? Count() - index - 1 : index;
    const String text = i >= 0 && i < Count() ? GetLabelAt(i) : String();
    return text.empty() ? IntToStr(i) : text;
}

void TRadarSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    const String* names[] = {&TxtCars, &TxtPhones, &TxtTables, &TxtMonitors, &TxtLamps};
    for (int i = 0; i < count; ++i) AppendMainValue(RandomInt(1000), *names[i % 5]);
}

void TRadarSeries::SetupGalleryPreview()
{
    TCustomPolarSeries::SetupGalleryPreview();
    FillWithSamples(DefaultSampleCount());
}

void TRadarSeries::PrepareDraw()
{
    TCustomPolarSeries::PrepareDraw();
    SetRotationAngle(90);
    TCustomAxisPanel* chart = ParentChart();
    // The chart's largest point count is used, so radars sharing a chart get the same spokes even
    // when one has fewer points.
    SideCount = chart ? chart->MaxPointCount() : Count();
    if (SideCount > 0) SetAngleIncrement(360.0 / SideCount);
}

// ---- polar bar ----

void TPolarBarSeries::DrawPolarPoint(int index, int x, int y)
{
    if (!IsPointUsable(index)) return;
    ApplyLinePen(index);
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.MoveToXYZ(CenterX, CenterY, DepthRange().start);
    canvas.LineToXYZ(x, y, DepthRange().start);
}
