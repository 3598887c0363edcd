/*
 * Draws a gauge as a straight bar, horizontal or vertical, with ticks, labels, coloured ranges
 * beside it, a filled hand and a marker at the highest value. AdjustInnerBounds lays out
 * ScaleRect, and the drawing methods place their parts from it, using PixelOf to turn values into
 * distances from the minimum end. A horizontal gauge measures from the left and a vertical one
 * from the bottom. The orientation also decides which chart axis lends its settings, so code that
 * changes it has to deal with both axes.
 */
#include "chart/series_ext/gauges/LinearGauge.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/PixelBounds.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ZebProCo.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/GaugeHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Random.h"

namespace {

class TLinearGaugeClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TLinearGaugeEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TLinearGauge, TLinearGaugeClass)
{
    Prop("Frame", &TLinearGauge::Frame, &TLinearGauge::SetFrame);
    // The green and red lines are items 0 and 1 of Ranges, so their data belongs to that
    // collection and is not written a second time under these names.
    Prop("GreenLine", &TLinearGauge::GreenLine, &TLinearGauge::SetGreenLine).Stored(false);
    Prop("Hand", &TLinearGauge::Hand, &TLinearGauge::SetHand);
    Prop("Horizontal", &TLinearGauge::Horizontal, &TLinearGauge::SetHorizontal, true);
    Prop("MaxValueIndicator", &TLinearGauge::MaxValueIndicator, &TLinearGauge::SetMaxValueIndicator);
    Prop("MinorTickDistance", &TLinearGauge::MinorTickDistance, &TLinearGauge::SetMinorTickDistance, 0);
    Prop("RedLine", &TLinearGauge::RedLine, &TLinearGauge::SetRedLine).Stored(false);
    Prop("UseValueColorPalette", &TLinearGauge::UseValueColorPalette, &TLinearGauge::SetUseValueColorPalette, false);
    Prop("ValueArea", &TLinearGauge::ValueArea, &TLinearGauge::SetValueArea);
}

TLinearGauge::TLinearGauge(TComponent* owner)
    : TCustomGaugeMinMax(owner),
      maxValueIndicator_(std::make_unique<TGaugeSeriesPointer>(this, gpHand)),
      valueArea_(std::make_unique<TGaugeShape>())
{
    valueArea_->PresetTransparent(true);
    SetValue(Random(100));
    // Set after the random value, so the marker starts at 100 whatever was drawn.
    MaxValue = 100;
    // GreenLine has to be read before RedLine here to follow their order in Ranges. The two bands
    // leave 40 to 80 unmarked.
    TGaugePointerRange* green = GreenLine();
    green->SetStartValue(0);
    green->SetEndValue(40);
    TGaugePointerRange* red = RedLine();
    red->SetStartValue(80);
    red->SetEndValue(100);
    maxValueIndicator_->InitStyle(psTriangle);
    maxValueIndicator_->Brush()->InitColor(Rgb(255, 0, 0));
    maxValueIndicator_->SetVertSize(5);
    maxValueIndicator_->SetDraw3D(false);
}

TLinearGauge::~TLinearGauge() = default;

void TLinearGauge::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TLinearGauge*>(source)) {
        horizontal_ = s->horizontal_;
        maxValueIndicator_->Assign(s->maxValueIndicator_.get());
        useValueColorPalette_ = s->useValueColorPalette_;
        valueArea_->Assign(s->valueArea_.get());
        // A source without a frame removes this gauge's frame too. Testing the field instead of
        // calling Frame() avoids creating one in the source.
        if (s->frame_)
            Frame()->Assign(s->frame_.get());
        else
            frame_.reset();
    }
    TCustomGaugeMinMax::Assign(source);
}

void TLinearGauge::SetParentChart(TCustomAxisPanel* value)
{
    TCustomGaugeMinMax::SetParentChart(value);
    valueArea_->SetParentPanel(value);
    // Tests the field, since calling Frame() would create a frame for each gauge that gets a
    // chart.
    if (frame_) frame_->SetParentPanel(value);
}

TFramedBorder* TLinearGauge::Frame()
{
    // Made on first use and hidden until shown. It takes the current chart here because
    // SetParentChart may have run before the frame existed.
    if (!frame_) {
        frame_ = std::make_unique<TFramedBorder>();
        frame_->InitVisible(false);
        frame_->SetParentPanel(ParentChart());
    }
    return frame_.get();
}

void TLinearGauge::SetFrame(TFramedBorder* value)
{
    // Null drops the frame; the next call of Frame() makes a new, hidden one.
    if (value)
        Frame()->Assign(value);
    else
        frame_.reset();
}

void TLinearGauge::SetValueArea(TZebShape* value) { valueArea_->Assign(value); }

void TLinearGauge::SetHorizontal(bool value)
{
    if (horizontal_ == value) return;
    // Has to run before the change: ScaleAxis() follows horizontal_, so this clears the title on
    // the axis being left. InitScaleAxis below then styles the newly chosen one.
    if (TChartAxis* axis = ScaleAxis(); axis && axis->HasTitle()) axis->Title()->SetCaption("");
    Change(horizontal_, value);
    if (ParentChart() && !IsLoading()) InitScaleAxis();
}

void TLinearGauge::SetValue(double value)
{
    // Keeps the highest value seen and does not lower it: starting from 100, the values 60, 130
    // and 90 leave 130.
    if (value > MaxValue) MaxValue = value;
    TCustomGaugeMinMax::SetValue(value);
}

TChartAxis* TLinearGauge::ScaleAxis() const { return horizontal_ ? GetHorizAxis() : GetVertAxis(); }

int TLinearGauge::BarLength() const { return horizontal_ ? ScaleRect.Width() : ScaleRect.Height(); }

int TLinearGauge::PixelOf(double x) const
{
    // With a minimum of 0, a range of 100 and a bar of 240 pixels, 25 lies at 60. The result is
    // not limited to the bar, so callers that need that clip the value first. An empty range gives
    // 0 and avoids the division.
    return ValueRange != 0 ? RoundedPixels((x - Minimum()) * BarLength() / ValueRange) : 0;
}

// Takes the axis's own increment if one is set, then the step of its labels, then a tenth of the
// range, which is 10 for 0 to 100. An empty range can still give 0, so callers test for a positive
// step.
double TLinearGauge::TickStep() const
{
    TChartAxis* axis = ScaleAxis();
    double s = axis ? axis->Increment() : 0;
    if (s == 0 && axis) s = AxisLabelStep(*axis, BarLength());
    return s != 0 ? s : ValueRange * 0.1;
}

void TLinearGauge::CalcScaleRect()
{
    // The bar takes 80 percent of the length, centred: 300 pixels give 240, from 30 to 270. Its
    // thickness is the ticks' VertSize in both orientations.
    const int a = InnerBounds.Width(), b = InnerBounds.Height();
    const int t = Ticks()->VertSize();
    if (horizontal_) {
        const int c = static_cast<int>(std::round(0.8 * a));
        ScaleRect.Left = InnerBounds.Left + a / 2 - c / 2;
        ScaleRect.Right = ScaleRect.Left + c;
        ScaleRect.Top = InnerBounds.Top + (b - t) / 2;
        ScaleRect.Bottom = ScaleRect.Top + t;
    } else {
        const int c = static_cast<int>(std::round(0.8 * b));
        ScaleRect.Top = InnerBounds.Top + b / 2 - c / 2;
        ScaleRect.Bottom = ScaleRect.Top + c;
        ScaleRect.Left = InnerBounds.Left + (a - t) / 2;
        ScaleRect.Right = ScaleRect.Left + t;
    }
}

void TLinearGauge::AdjustInnerBounds()
{
    CalcGaugeBounds();
    // Starts again from the full bounds so that margins do not add up over repeated calls.
    // ScaleRect comes last because it is cut from the final InnerBounds.
    InnerBounds = GaugeBounds;
    TCustomGaugeMinMax::AdjustInnerBounds();
    CalcScaleRect();
}

void TLinearGauge::DrawVisiblePoints()
{
    // A vertical gauge has its marker on the bar's right edge, so the triangle has to point left;
    // the face gradient is turned as well.
    if (!horizontal_) {
        maxValueIndicator_->InitStyle(psLeftTriangle);
        Face()->Gradient()->SetDirection(gdRightLeft);
    }
    TCustomGaugeMinMax::DrawVisiblePoints();
    if (!maxValueIndicator_->Visible()) return;
    maxValueIndicator_->PrepareCanvas();
    // Drawn after the base has painted, so the marker lies on top. In a vertical gauge the
    // distance counts up from the bottom.
    const int p = PixelOf(MaxValue);
    if (horizontal_)
        maxValueIndicator_->DrawFlatAt(ScaleRect.Left + p, ScaleRect.Bottom);
    else
        maxValueIndicator_->DrawFlatAt(ScaleRect.Right, ScaleRect.Bottom - p);
}

void TLinearGauge::DrawFace() { TCustomGaugeMinMax::DrawFace(); }

namespace {

// Whole steps in a range of this many steps, at most an axis's label limit.
int tickCount(double steps)
{
    // NaN has no valid conversion to int; -1 makes the callers' loops, which run from 0 up to the
    // count, do nothing.
    if (std::isnan(steps)) return -1;
    // The small addition saves a step lost to rounding: 0.3 / 0.1 comes out just under 3 and would
    // otherwise be floored to 2.
    return static_cast<int>(std::clamp(std::floor(steps + 1e-9), -1.0, static_cast<double>(MaxAxisLabels)));
}

}  // namespace

void TLinearGauge::DrawGaugeBody()
{
    TChartAxis* axis = ScaleAxis();
    // Without a visible axis there is no bar, tick or label to draw, but the ranges still show.
    if (!axis || !axis->Visible()) {
        DrawRanges();
        return;
    }
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const double step = TickStep();
    const int length = BarLength();
    canvas.UsePen(*axis->Axis());
    const int w = axis->Axis()->Visible() ? axis->Axis()->Width() : 0;
    if (w > 0) {
        // Widens the area by the axis line, then restores ScaleRect because ticks and ranges are
        // measured from the plain bar. A line of 3 pixels adds 2 at the left and top and 4 at the
        // right and bottom.
        const TRect saved = ScaleRect;
        ScaleRect = Rect(ScaleRect.Left - w + w / 2, ScaleRect.Top - w + w / 2, ScaleRect.Right + w + w / 2,
                          ScaleRect.Bottom + w + w / 2);
        valueArea_->DrawInRect(ScaleRect, 0, 0);
        ScaleRect = saved;
    } else
        valueArea_->DrawInRect(ScaleRect, 0, 0);

    canvas.UseFont(*axis->LabelsFont());
    const int h = canvas.TextHeight("0");
    if (axis->HasTitle() && axis->Title()->Visible() && !axis->Title()->Caption().empty()) {
        if (horizontal_)
            axis->PaintTitle(static_cast<int>(std::round(ScaleRect.Left + length / 2.0)), ScaleRect.Bottom + h / 2);
        else
            axis->PaintTitle(ScaleRect.Right + h + 10, static_cast<int>(std::round(ScaleRect.Top + length / 2.0)));
    }
    const bool labels = axis->Labels();
    if ((axis->Ticks()->Visible() || labels) && ValueRange != 0 && step > 0) {
        // Pixels from one tick to the next: a step of 10 in a range of 100 on 240 pixels gives 24.
        const double e = step * length / ValueRange;
        const int hw = static_cast<int>(std::round(Ticks()->HorizSize() / 2.0));
        const TTextAlign oldAlign = canvas.GetTextAlignment();
        canvas.Brush()->SetStyle(bsClear);
        const auto label = [&](int x, int y, double v, TTextAlign align) {
            if (!labels) return;
            canvas.UseFont(*axis->LabelsFont());
            canvas.SetTextAlignment(align);
            canvas.TextOut(x, y, FormatFloat(ValueFormat(), v));
        };
        // Whole steps counted as integers so that rounding never adds or drops the last tick; no
        // more of them than an axis labels.
        const int count = tickCount(ValueRange / step);
        for (int k = 0; k <= count; ++k) {
            // Multiplied afresh for each tick so that rounding errors do not add up: with 24.3
            // pixels a step, tick 10 lands on 243, not on 240.
            const int offset = RoundPixel(k * e);
            if (horizontal_) {
                const int x = ScaleRect.Left + offset;
                Ticks()->DrawGaugeShape({TPoint{x + hw, ScaleRect.Bottom}, TPoint{x - hw, ScaleRect.Bottom},
                                         TPoint{x - hw, ScaleRect.Top}, TPoint{x + hw, ScaleRect.Top}},
                                        {x, ScaleRect.Bottom});
                // Counted from the minimum at the left. For 0 to 100 in steps of 30 the labels are
                // 0, 30, 60 and 90.
                label(x, ScaleRect.Top - h - 2, Minimum() + k * step, TA_CENTER);
            } else {
                const int y = ScaleRect.Top + offset;
                Ticks()->DrawGaugeShape({TPoint{ScaleRect.Right, y + hw}, TPoint{ScaleRect.Right, y - hw},
                                         TPoint{ScaleRect.Left, y - hw}, TPoint{ScaleRect.Left, y + hw}},
                                        {ScaleRect.Right, y});
                // Counted down from the maximum because offsets grow downwards: the same scale
                // reads 100, 70, 40 and 10 from the top.
                label(ScaleRect.Left - 4, y - h / 2, Maximum() - k * step, TA_RIGHT);
            }
        }
        // The canvas is shared with the rest of the chart, so the alignment found at the start is
        // put back.
        canvas.SetTextAlignment(oldAlign);
    }
    const int m = axis->MinorTickCount();
    if (ValueRange != 0 && MinorTicks()->Visible() && m > 0 && step > 0) {
        const double e = step * length / ValueRange;
        // m minor ticks cut a step into m + 1 parts: 4 ticks in a step of 24 pixels stand 4.8
        // apart.
        const double minor = (step / (m + 1)) * length / ValueRange;
        // The index of the last full step, as minor ticks fill only whole ones. A range of 100 in
        // steps of 10 gives 9, so ten steps are filled; a range of 95 gives 8 and leaves the last
        // half step bare.
        const int count = tickCount((ValueRange - step) / step);
        const int d = MinorTickDistance();
        for (int k = 0; k <= count; ++k)
            for (int j = 1; j <= std::min(m, MaxAxisLabels); ++j) {
                // Both parts are rounded separately, so minor ticks keep the same distances from
                // their major tick in each step.
                const int along = RoundPixel(std::round(k * e) + std::round(j * minor));
                TPoint p, end;
                if (horizontal_) {
                    p = {ScaleRect.Left + along, ScaleRect.Top + d};
                    end = {p.X, p.Y + (ScaleRect.Height() - w) / 2};
                } else {
                    p = {ScaleRect.Left + d, ScaleRect.Top + along};
                    end = {p.X + (ScaleRect.Width() - w) / 2, p.Y};
                }
                const int mhw = MinorTicks()->HorizSize() / 2;
                const int v = MinorTicks()->VertSize();
                MinorTicks()->DrawGaugeShape({TPoint{p.X + mhw, p.Y + v}, TPoint{p.X - mhw, p.Y + v},
                                              TPoint{p.X - mhw, p.Y}, TPoint{p.X + mhw, p.Y}},
                                             end);
            }
    }
    DrawRanges();
}

void TLinearGauge::DrawRange(TGaugePointerRange& range)
{
    if (!range.Visible()) return;
    const TChartAxis* axis = ScaleAxis();
    const int w = axis && axis->Axis()->Visible() ? axis->Axis()->Width() : 0;
    // Clipped to the scale, which may have shrunk since the range was set.
    const double lo = std::min(Minimum(), Maximum()), hi = std::max(Minimum(), Maximum());
    // The limits are sorted above because std::clamp needs them in order. A range wholly outside
    // the scale has both ends moved to the same limit, so a equals b and nothing is drawn.
    const int a = PixelOf(std::clamp(range.StartValue(), lo, hi)), b = PixelOf(std::clamp(range.EndValue(), lo, hi));
    if (a == b) return;
    TRect r;
    // The band lies outside the bar, below it or to its right, clear of the axis line. VertSize is
    // its thickness in both orientations.
    if (horizontal_)
        r = Rect(ScaleRect.Left + a, ScaleRect.Bottom + w, ScaleRect.Left + b,
                  ScaleRect.Bottom + w + range.VertSize());
    else
        r = Rect(ScaleRect.Right + w, ScaleRect.Bottom - b, ScaleRect.Right + w + range.VertSize(),
                  ScaleRect.Bottom - a);
    range.PrepareCanvas();
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    if (range.Gradient()->Visible()) {
        // Follows the orientation so that the gradient starts at the low end of the range.
        range.Gradient()->SetDirection(horizontal_ ? gdLeftRight : gdBottomTop);
        range.Gradient()->Draw(canvas, r);
        if (range.Pen()->Visible()) {
            // The gradient has already filled the band; a clear brush lets the rectangle add the
            // outline without covering it.
            canvas.Brush()->SetStyle(bsClear);
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        }
    } else
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void TLinearGauge::DrawHand()
{
    TGaugeSeriesPointer& hand = *Hand();
    if (!hand.Visible()) return;
    // Tied to the palette setting at each paint, which replaces any gradient visibility set on the
    // hand itself.
    hand.Gradient()->SetVisible(useValueColorPalette_);
    if (useValueColorPalette_) hand.Gradient()->SetDirection(horizontal_ ? gdLeftRight : gdBottomTop);
    hand.SetDraw3D(false);
    // The hand is a filled bar from the minimum to the value, and pointers are sized by halves
    // from their centre. The value 50 of 100 on 240 pixels gives a half size of 60. A value at or
    // below the minimum draws nothing.
    const int half = static_cast<int>(std::round(PixelOf(Value()) / 2.0));
    if (half <= 0) return;
    const int thick = (horizontal_ ? ScaleRect.Height() : ScaleRect.Width()) / 2;
    if (thick == 0) return;
    if (horizontal_) {
        hand.SetHorizSize(half);
        hand.SetVertSize(thick);
    } else {
        hand.SetVertSize(half);
        hand.SetHorizSize(thick);
    }
    hand.PrepareCanvas();
    const TSeriesPointerStyle old = hand.Style();
    // The rectangle is only borrowed for this drawing; the hand's own style is put back below.
    hand.InitStyle(psRectangle);
    if (horizontal_)
        hand.DrawFlatAt(ScaleRect.Left + hand.HorizSize(), ScaleRect.Top + hand.VertSize());
    else
        hand.DrawFlatAt(ScaleRect.Left + hand.HorizSize(), ScaleRect.Bottom - hand.VertSize());
    hand.InitStyle(old);
}

void TLinearGauge::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomGaugeMinMax::ListGalleryStyles(add);
    // Added after the base's styles because ApplyGalleryStyle takes index 0 as horizontal and any
    // other index as vertical.
    add(TxtVertical);
}

void TLinearGauge::ApplyGalleryStyle(int index) { SetHorizontal(index == 0); }

void TLinearGauge::ApplyGallery3D(bool view3D)
{
    (void)view3D;
    // The gauge is drawn flat, so the chart is switched to a flat view whichever view the gallery
    // asks for.
    if (ParentChart()) ParentChart()->SetView3D(false);
}
