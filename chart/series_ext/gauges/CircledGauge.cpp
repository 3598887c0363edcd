/*
 * Draws a dial with a needle for a single value, which is kept in point 0. AngleOf turns a value
 * into a dial angle and PointAt turns that into a pixel; ticks, labels and needle all go through
 * them, while filled slices and arcs use 180 minus the dial angle. A full paint runs
 * BeforeDrawPoints, which leaves room around the circle, and then DrawVisiblePoints, which draws
 * the needle last. After that, SetValue can move the needle alone by drawing it inverted twice,
 * once at the old value and once at the new, as long as XorMode allows it.
 */
#include "chart/series_ext/gauges/CircledGauge.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/ValueList.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/GaugeHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Random.h"

namespace {

class TGaugeSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TGaugeSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TGaugeSeries, TGaugeSeriesClass)
{
    Prop("Center", &TGaugeSeries::Center, &TGaugeSeries::SetCenter);
    Prop("CirclePen", &TGaugeSeries::CirclePen, &TGaugeSeries::SetCirclePen);
    Prop("EndPoint", &TGaugeSeries::EndPoint, &TGaugeSeries::SetEndPoint);
    Prop("FullRepaint", &TGaugeSeries::FullRepaint, &TGaugeSeries::SetFullRepaint, false);
    Prop("HandDistance", &TGaugeSeries::HandDistance, &TGaugeSeries::SetHandDistance, 3);
    PropEnum("HandStyle", &TGaugeSeries::HandStyle, &TGaugeSeries::SetHandStyle, hsLine, THandStyleNames);
    Prop("HandWidth", &TGaugeSeries::HandWidth, &TGaugeSeries::SetHandWidth, 0);
    Prop("LabelsInside", &TGaugeSeries::LabelsInside, &TGaugeSeries::SetLabelsInside, true);
    Prop("Maximum", &TGaugeSeries::Maximum, &TGaugeSeries::SetMaximum, 100.0);
    Prop("Minimum", &TGaugeSeries::Minimum, &TGaugeSeries::SetMinimum, 0.0);
    Prop("MinorTickDistance", &TGaugeSeries::MinorTickDistance, &TGaugeSeries::SetMinorTickDistance, 0);
    Prop("RotationAngle", &TGaugeSeries::RotationAngle, &TGaugeSeries::SetRotationAngle, 135);
    PropEnum("ShapeStyle", &TGaugeSeries::ShapeStyle, &TGaugeSeries::SetShapeStyle, gsSlice, TGaugeShapeStyleNames);
    Prop("ShowInLegend", &TGaugeSeries::ShowInLegend, &TGaugeSeries::SetShowInLegend, false);
    Prop("TotalAngle", &TGaugeSeries::TotalAngle, &TGaugeSeries::SetTotalAngle, 90.0);
    Prop("Value", &TGaugeSeries::Value, &TGaugeSeries::SetValue).NoDefault();
    Prop("OnChange", &TGaugeSeries::OnChange, &TGaugeSeries::SetOnChange);
}

TGaugeSeries::TGaugeSeries(TComponent* owner)
    : TCircledSeries(owner),
      center_(std::make_unique<TGaugeSeriesPointer>(this, gpCenter)),
      endPoint_(std::make_unique<TGaugeSeriesPointer>(this, gpCenter)),
      circlePen_(CreatePen())
{
    center_->Brush()->SetStyle(bsSolid);
    center_->Brush()->InitColor(clBlack);
    center_->InitStyle(psCircle);
    center_->SetSymbolSize(8);
    center_->Gradient()->InitVisible(true);
    endPoint_->Brush()->SetStyle(bsSolid);
    endPoint_->Brush()->InitColor(clWhite);
    endPoint_->InitStyle(psCircle);
    endPoint_->SetSymbolSize(3);
    endPoint_->InitVisible(false);
    SetShowInLegend(false);
    SetRotationAngle(135);
    Shadow()->InitDefaults(false, Shadow()->Color(), Shadow()->LargestSize());
    // The reading lives in point 0, so one point exists from the start.
    AppendMainValue(0);
}

TGaugeSeries::~TGaugeSeries() = default;

void TGaugeSeries::Assign(TPersistent* source)
{
    // Takes over the range and the repaint mode; needle, pointers and angles are copied by
    // CopyAppearance.
    if (auto* s = dynamic_cast<TGaugeSeries*>(source)) {
        fullRepaint_ = s->fullRepaint_;
        maximum_ = s->maximum_;
        minimum_ = s->minimum_;
    }
    TCircledSeries::Assign(source);
}

void TGaugeSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TGaugeSeries*>(other)) {
        totalAngle_ = s->totalAngle_;
        center_->Assign(s->center_.get());
        circlePen_->Assign(s->circlePen_.get());
        handDistance_ = s->handDistance_;
        endPoint_->Assign(s->endPoint_.get());
        handWidth_ = s->handWidth_;
        labelsInside_ = s->labelsInside_;
        minorTickDistance_ = s->minorTickDistance_;
        handStyle_ = s->handStyle_;
        shapeStyle_ = s->shapeStyle_;
    }
    TCircledSeries::CopyAppearance(other);
}

void TGaugeSeries::SetCirclePen(TZebPen* value) { circlePen_->Assign(value); }

void TGaugeSeries::SetShapeStyle(TGaugeShapeStyle value)
{
    if (AssignIfChanged(shapeStyle_, value)) InvalidateChart();
}

void TGaugeSeries::SetHandStyle(THandStyle value)
{
    if (AssignIfChanged(handStyle_, value)) InvalidateChart();
}

void TGaugeSeries::SetMaximum(double value)
{
    Change(maximum_, value);
    // Pulls the reading down into the new range: with a value of 80, a maximum of 60 sets it to
    // 60, which also fires OnChange. SetValue itself does no clamping.
    SetValue(std::min(Value(), maximum_));
}

void TGaugeSeries::SetMinimum(double value)
{
    Change(minimum_, value);
    SetValue(std::max(Value(), minimum_));
}

double TGaugeSeries::Value() const { return Count() > 0 ? YValues()->ValueAt(0) : 0; }

bool TGaugeSeries::XorMode() const
{
    const TCustomAxisPanel* chart = ParentChart();
    // Inverted drawing needs a canvas that can do it, and FullRepaint switches it off. DrawHand
    // asks again, so the needle is drawn the same way in a full paint and in an update; otherwise
    // the second inversion would not erase it.
    return !fullRepaint_ && chart && chart->Canvas3D() && chart->Canvas3D()->CanDrawInverted();
}

void TGaugeSeries::drawNeedleInverted()
{
    TCustomAxisPanel& chart = *ParentChart();
    TPoint start, tip;
    NeedleEnds(start, tip);
    // Room around the needle for its thickness and the end pointer. With a hidden end pointer, a
    // pen 1 wide and a hand width of 0 this is 1 + 8 + 2 = 11 pixels.
    const int margin = RoundPixel(std::max(pointerSize(*endPoint_), Pen()->Width()) + std::max(handWidth_, 8) + 2.0);
    const TRect touched = Rect(std::min(start.X, tip.X) - margin, std::min(start.Y, tip.Y) - margin,
                        std::max(start.X, tip.X) + margin, std::max(start.Y, tip.Y) + margin);
    // If the buffer cannot be painted over, the whole chart is redrawn instead.
    if (!PaintOverBuffer(chart, touched, [this](TCanvas3D&) { DrawHand(); })) chart.Invalidate();
}

void TGaugeSeries::SetValue(double value)
{
    if (Count() == 0) AppendMainValue(0);
    // An unchanged value causes no repaint and no OnChange. This also ends the nested call made
    // through PointAdded when point 0 itself is added.
    if (YValues()->ValueAt(0) == value) return;
    TCustomAxisPanel* chart = ParentChart();
    // Inverted drawing takes the old needle off and puts the new one on; only a picture that shows
    // a needle can be drawn over.
    const bool inverted = XorMode() && shown_ && chart->Visible() && !chart->Rendering();
    // Must run before the value is stored: NeedleEnds reads Value(), so this draws over the old
    // needle and erases it.
    if (inverted && Pen()->Visible()) drawNeedleInverted();
    YValues()->SetValueAt(0, value);
    if (inverted) {
        if (Pen()->Visible()) drawNeedleInverted();
    } else
        InvalidateChart();
    if (onChange_) onChange_(this);
}

void TGaugeSeries::PointAdded(int index)
{
    // A newly added point becomes the reading: its value is copied to point 0, so the dial shows
    // the latest one.
    SetValue(YValues()->ValueAt(index));
    TCircledSeries::PointAdded(index);
}

void TGaugeSeries::SetActive(bool value)
{
    TCircledSeries::SetActive(value);
    // A chart is set up once on activation, so hiding and showing the gauge does not undo settings
    // changed since.
    if (value && ParentChart() && ParentChart() != preparedChart_) prepareChart();
}

void TGaugeSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCircledSeries::SetParentChart(value);
    // No needle has been painted in the new chart yet, so an inverted update would leave a stray
    // line there; DrawVisiblePoints sets the flag again.
    shown_ = false;
    if (IsDestroying()) return;
    if (Active() && value) prepareChart();
}

void TGaugeSeries::prepareChart()
{
    // Callers check that there is a chart. Its settings are changed for the dial: flat, without
    // walls or frame, and with longer ticks on the scale axis.
    TCustomAxisPanel* chart = ParentChart();
    preparedChart_ = chart;
    chart->SetView3DWalls(false);
    chart->SetView3D(false);
    if (auto* c = dynamic_cast<TCustomChart*>(chart)) c->Frame()->SetVisible(false);
    if (TChartAxis* axis = scaleAxis()) {
        axis->SetTickLength(14);
        axis->SetMinorTickLength(6);
    }
}

double TGaugeSeries::AngleOf(double value) const
{
    const double r = maximum_ - minimum_;
    // An empty range would divide by zero, so a fixed angle is used.
    if (r == 0) return RotationAngle() + 90;
    // The minimum lies at 360 - TotalAngle + RotationAngle and the maximum a TotalAngle further
    // on. With 90 and 135 over 0 to 100, the values 0, 50 and 100 give 405, 450 and 495, that is
    // 45, 90 and 135 after a full turn.
    return static_cast<float>(360 - (totalAngle_ - totalAngle_ * (value - minimum_) / r) + RotationAngle());
}

TPoint TGaugeSeries::PointAt(double angle, double rx, double ry) const
{
    // Subtracting both parts makes 0 point left, 90 up and 180 right, so growing angles run
    // clockwise on the screen. 450 is straight up.
    return {CenterX - RoundPixel(std::cos(angle * DegToRad) * rx),
            CenterY - RoundPixel(std::sin(angle * DegToRad) * ry)};
}

int TGaugeSeries::pointerSize(const TSeriesPointer& pointer) const
{
    if (!pointer.Visible()) return 0;
    // The full extent, since VertSize is half of it: a VertSize of 8 with a visible pen 1 wide
    // gives 17. A hidden pointer takes no room.
    return RoundPixel(2.0 * pointer.VertSize() + (pointer.Pen()->Visible() ? pointer.Pen()->Width() : 0));
}

void TGaugeSeries::BeforeDrawPoints()
{
    TCustomAxisPanel* chart = ParentChart();
    const TChartAxis* axis = scaleAxis();
    double margin = 0;
    if (chart && axis) {
        // Half of the axis line lies outside the circle, and labels placed outside need one text
        // line more.
        margin = axis->Axis()->Width() / 2;
        if (axis->Labels() && !labelsInside_) {
            chart->Canvas3D()->UseFont(*axis->LabelsFont());
            margin += chart->Canvas3D()->TextHeight("0");
        }
    }
    if (const int m = RoundPixel(margin); m != 0) {
        const TRect r = chart->ChartRect();
        // Shrunk before the base class runs, so that what it lays out from this rectangle keeps
        // clear of the edge.
        chart->SetChartRect(Rect(r.Left + m, r.Top + m, r.Right - m, r.Bottom - m));
    }
    TCircledSeries::BeforeDrawPoints();
}

void TGaugeSeries::NeedleEnds(TPoint& start, TPoint& tip) const
{
    const TPoint c{CenterX, CenterY};
    tip = PointAt(AngleOf(Value()), RadiusX, RadiusY);
    // The tip starts on the rim and is pulled back by the end pointer, the hand distance and a
    // line of inside labels. With a hidden pointer, a distance of 3 and text 13 high it ends 16
    // pixels inside.
    double d = pointerSize(*endPoint_) + static_cast<double>(handDistance_);
    const TChartAxis* axis = scaleAxis();
    if (axis && axis->Labels() && labelsInside_ && ParentChart()) {
        // The font has to be selected before the text is measured. This changes the canvas font,
        // for callers as well.
        ParentChart()->Canvas3D()->UseFont(*axis->LabelsFont());
        d += ParentChart()->Canvas3D()->TextHeight("0");
    }
    const auto toward = [](TPoint from, TPoint to, double distance) {
        const double dx = to.X - from.X, dy = to.Y - from.Y, length = std::hypot(dx, dy);
        // With both points in the same place there is no direction, and the division below would
        // be by zero.
        if (length == 0) return from;
        return TPoint{from.X + RoundPixel(dx * distance / length),
                      from.Y + RoundPixel(dy * distance / length)};
    };
    if (d > 0) tip = toward(tip, c, d);
    start = c;
    // A round centre hides the start of the needle, so it begins at the circle's edge, half the
    // size out. With other shapes it starts in the middle.
    if (center_->Visible() && center_->Style() == psCircle) start = toward(c, tip, pointerSize(*center_) / 2.0);
}

void TGaugeSeries::DrawHand()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const bool inverted = XorMode();
    TPoint start, tip;
    NeedleEnds(start, tip);
    if (inverted)
        chart.ApplyXorPen(*Pen());
    else
        canvas.UsePen(*Pen());
    if (handStyle_ == hsLine) {
        canvas.MoveTo(start.X, start.Y);
        canvas.LineTo(tip.X, tip.Y);
    } else {
        // A hand width of 0 means automatic: the size of the visible centre pointer, at least 1,
        // or else 4.
        const int w = handWidth_ != 0 ? handWidth_ : center_->Visible() ? std::max(pointerSize(*center_), 1) : 4;
        const double theta = std::atan2(tip.Y - start.Y, tip.X - start.X);
        const TPoint q{start.X - RoundPixel(std::cos(theta) * w),
                       start.Y - RoundPixel(std::sin(theta) * w)};
        canvas.Polygon(std::vector<TPoint>{q, tip, q});
    }
    if (endPoint_->Visible()) {
        if (inverted) {
            endPoint_->Pen()->SetMode(pmNotXor);
            canvas.Brush()->SetStyle(bsClear);
        } else
            endPoint_->Pen()->SetMode(pmCopy);
        const double dx = tip.X - CenterX, dy = tip.Y - CenterY, length = std::hypot(dx, dy);
        const double half = pointerSize(*endPoint_) / 2.0;
        // The pointer's middle sits half its size beyond the tip, in the room NeedleEnds left by
        // taking off the full size. With the tip on the centre it is drawn right there.
        const TPoint at = length == 0 ? tip
                                      : TPoint{tip.X + RoundPixel(dx * half / length),
                                               tip.Y + RoundPixel(dy * half / length)};
        endPoint_->PrepareCanvas();
        // Cleared again, because PrepareCanvas may have selected the pointer's own brush, and a
        // filled shape would not invert as an outline.
        if (inverted) canvas.Brush()->SetStyle(bsClear);
        endPoint_->DrawFlatAt(at.X, at.Y);
        endPoint_->Pen()->SetMode(pmCopy);
    }
    // Put back to plain copying, or whatever is drawn next with this pen would be inverted too.
    if (inverted) canvas.Pen()->SetMode(pmCopy);
}

void TGaugeSeries::DrawVisiblePoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    TChartAxis* axis = scaleAxis();
    const TPoint c{CenterX, CenterY};
    double s = axis ? axis->Increment() : 0;
    // Without an increment on the axis the range is split into quarters: 0 to 100 gets a step of
    // 25.
    if (s == 0) s = (maximum_ - minimum_) / 4;
    const TRect& rect = CircleBounds;
    if (Brush()->Style() != bsClear) {
        PaintCircleShadow();
        canvas.UseBrushColored(*CircleBrush(), ResolveCircleBackColor());
        canvas.UsePen(*circlePen_);
        if (shapeStyle_ != gsEllipse && totalAngle_ != 360) {
            double end = 180 - AngleOf(maximum_);
            // Brings the end of the slice into the positive turn: a dial angle of 495 gives 180 -
            // 495 = -315, which becomes 45.
            if (end < 0) end += 360;
            canvas.PieByAngles(rect, 180 - AngleOf(minimum_), end);
        } else
            canvas.Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom);
    }
    if (center_->Visible()) {
        center_->PrepareCanvas();
        center_->DrawFlatAt(c.X, c.Y);
    }
    const double range = maximum_ - minimum_;
    if (axis && (axis->Ticks()->Visible() || axis->Labels())) {
        canvas.UseFont(*axis->LabelsFont());
        canvas.UsePen(*axis->Ticks());
        canvas.SetBackgroundMode(TRANSPARENT);
        const int tick = axis->TickLength();
        const double irx = RadiusX - static_cast<double>(tick), iry = RadiusY - static_cast<double>(tick);
        const int h = canvas.TextHeight("0");
        const TTextAlign oldAlign = canvas.GetTextAlignment();
        canvas.SetTextAlignment(TA_CENTER);
        if (range != 0 && s != 0) {
            const bool full = totalAngle_ >= 360;
            // No more ticks than an axis labels: a step too fine for the range draws that many.
            const double steps = std::min(range / s + 1e-9, static_cast<double>(MaxAxisLabels));
            // 0 to 100 by 25 gives 4, so k runs from 0 to 4 and draws five ticks. The small
            // addition saves the last tick from rounding: 0.3 / 0.1 comes out just below 3. A
            // negative quotient gives -1 and no ticks.
            const int count = steps >= 0 ? static_cast<int>(std::floor(steps)) : -1;
            for (int k = 0; k <= count; ++k) {
                const double v = minimum_ + k * s;
                // On a full circle the maximum falls on the same spot as the minimum, so its tick
                // and label are left out.
                if (full && v >= maximum_ - 1e-9) break;
                const double a = AngleOf(v);
                const TPoint outer = PointAt(a, RadiusX, RadiusY);
                if (axis->Ticks()->Visible()) {
                    const TPoint inner = PointAt(a, irx, iry);
                    canvas.MoveTo(inner.X, inner.Y);
                    canvas.LineTo(outer.X, outer.Y);
                }
                if (!axis->Labels()) continue;
                String text = FormatFloat(ValueFormat(), v);
                // The handler may replace the text, so this comes before the width is measured.
                if (chart.HasGetAxisLabel()) chart.OnGetAxisLabel()(axis, nullptr, k, text);
                TPoint at = labelsInside_ ? outer : PointAt(a, RadiusX + h, RadiusY + h);
                double theta = std::fmod(a, 360.0);
                if (theta < 0) theta += 360;
                // Text is centred on its point, so a label at the left or right end of the dial
                // would straddle the rim. The cosine moves it inwards by up to half its width, and
                // by nothing at the top.
                if (labelsInside_)
                    at.X += RoundPixel(canvas.TextWidth(text) / 2.0 * std::cos(theta * DegToRad));
                // Text hangs down from its point, which suits the upper half. In the lower half
                // the sine is negative and lifts the label by up to its height, so inside labels
                // stay inside and outside ones start at the rim.
                if (theta > 180 && theta < 360) at.Y += RoundPixel(h * std::sin(theta * DegToRad));
                canvas.TextOut(at.X, at.Y, text);
            }
        }
        // The alignment belongs to the shared canvas, so the previous one is restored.
        canvas.SetTextAlignment(oldAlign);
    }
    const int n = axis ? std::min(axis->MinorTickCount(), MaxAxisLabels) : 0;
    if (axis && axis->MinorTicks()->Visible() && n > 0 && s != 0 && range != 0) {
        canvas.UsePen(*axis->MinorTicks());
        // n minor ticks cut a step into n + 1 parts: a step of 25 with 4 minor ticks puts them 5
        // apart.
        const double minor = s / (n + 1);
        const double length = axis->MinorTickLength();
        // No more minor ticks in all than an axis labels, however fine the step (a step below the
        // resolution of v would not move it at all).
        int drawn = 0;
        const auto minorTicks = [&](double v) {
            for (int i = 1; i <= n && drawn < MaxAxisLabels; ++i, ++drawn) {
                // Stops at the end of the scale, which matters for the last, partial step.
                if (v + i * minor > maximum_) break;
                const double a = AngleOf(v + i * minor);
                const double inset = static_cast<double>(minorTickDistance_);
                const TPoint p0 = PointAt(a, RadiusX - length - inset, RadiusY - length - inset);
                const TPoint p1 = PointAt(a, RadiusX - inset, RadiusY - inset);
                canvas.MoveTo(p0.X, p0.Y);
                canvas.LineTo(p1.X, p1.Y);
            }
        };
        double v = minimum_;
        for (int k = 0; maximum_ - s >= v - 1e-9 && k < MaxAxisLabels && drawn < MaxAxisLabels; v += s, ++k) minorTicks(v);
        // The loop above covers whole steps, and this one the rest. For 0 to 90 by 25 it leaves v
        // at 75, and with minor ticks 5 apart this draws 80, 85 and 90.
        if (v < maximum_ - 1e-9) minorTicks(v);
    }
    if (axis && axis->Axis()->Visible()) {
        canvas.UsePen(*axis->Axis());
        canvas.Brush()->SetStyle(bsClear);
        // Runs from maximum to minimum because these angles turn the opposite way to the dial's:
        // 495 and 405 become -315 and -225.
        canvas.ArcByAngles(rect.Left, rect.Top, rect.Right, rect.Bottom, static_cast<float>(180 - AngleOf(maximum_)),
                           static_cast<float>(180 - AngleOf(minimum_)));
    }
    if (Pen()->Visible()) DrawHand();
    // From here on the picture holds a needle, which SetValue may erase by inverting it.
    shown_ = true;
}

int TGaugeSeries::HitTest(int x, int y)
{
    TPoint start, tip;
    NeedleEnds(start, tip);
    const double dx = tip.X - start.X, dy = tip.Y - start.Y, length2 = dx * dx + dy * dy;
    // Finds the nearest place on the needle, with 0 at the start and 1 at the tip. From (100,100)
    // to (100,50), the point (101,60) gives t = 0.8 and a distance of 1, a hit with a pen 1 wide,
    // whose limit is 2. A needle without length is treated as a point.
    double t = length2 > 0 ? ((x - start.X) * dx + (y - start.Y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double distance = std::hypot(x - (start.X + t * dx), y - (start.Y + t * dy));
    return distance <= Pen()->Width() + 1 ? 0 : -1;
}

void TGaugeSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)count, (void)valuesOnly;
    // A gauge has a single reading, so the count is ignored and one value within the range is set.
    SetValue(minimum_ + Random() * (maximum_ - minimum_));
}

void TGaugeSeries::SetupGalleryPreview()
{
    TCircledSeries::SetupGalleryPreview();
    if (TChartAxis* axis = scaleAxis()) {
        axis->SetMinorTickCount(1);
        axis->SetTickLength(4);
        axis->SetMinorTickLength(2);
    }
    SetHandDistance(3);
    center_->SetSymbolSize(2);
    // Turns XorMode off, so the preview's needle is drawn with its plain pen colour.
    SetFullRepaint(true);
    Pen()->SetColor(clBlue);
    Frame()->SetVisible(true);
}

void TGaugeSeries::ApplyGallery3D(bool view3D)
{
    TCircledSeries::ApplyGallery3D(view3D);
    // The dial is drawn flat, so whatever view the gallery asks for, 3D is switched off again
    // after the base class has run.
    if (ParentChart()) ParentChart()->SetView3D(false);
    SetCircled(true);
}
