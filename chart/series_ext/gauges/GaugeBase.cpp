/*
 * Holds what the gauges share: one current value stored as point 0, a face, pointers, coloured
 * ranges and a rectangle within the chart. A frame starts in DrawVisiblePoints, where
 * CalcGaugeBounds finds the gauge's slot, AdjustInnerBounds takes off the frame's width, and frame
 * and face are painted; the min-max class then draws its body and hand. These steps pass
 * GaugeBounds, InnerBounds and ValueRange along as members, so drawing code depends on the earlier
 * steps having run. Colours are looked up by position in a scheme that ApplyColorScheme copies
 * into the gauge.
 */
#include "chart/series_ext/gauges/GaugeBase.h"

#include <algorithm>
#include <cmath>

#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ValueList.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/GaugeHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/rtl/Random.h"

// Schemes are read by position, so entries must not be reordered. In this code 3 to 5 are the face
// gradient, 6 to 8 the second range, 9 to 11 the first range, 12 the hand's pen, 20 the axis
// labels, 21 the axis title, 22 the ticks' pen and 23 the minor ticks' pen.
const TGaugeColorScheme GaugeSchemeLCD = {
    Rgb(40, 40, 40),    Rgb(50, 50, 50),    Rgb(100, 100, 100), Rgb(170, 170, 130), Rgb(219, 219, 200),
    Rgb(170, 170, 130), Rgb(100, 40, 40),   Rgb(0, 0, 0),       Rgb(100, 100, 100), Rgb(100, 100, 100),
    Rgb(0, 0, 0),       Rgb(30, 200, 30),   Rgb(200, 115, 60),  Rgb(200, 115, 60),  Rgb(200, 115, 60),
    Rgb(150, 50, 10),   Rgb(130, 130, 130), Rgb(130, 130, 130), Rgb(0, 0, 0),       Rgb(30, 30, 30),
    Rgb(40, 40, 40),    Rgb(100, 100, 100), Rgb(100, 100, 100), Rgb(100, 100, 100)};

const TGaugeColorScheme GaugeSchemeLED = {
    Rgb(5, 55, 125),  Rgb(10, 120, 200),  Rgb(5, 90, 160),    Rgb(10, 10, 10),    Rgb(10, 10, 10),
    Rgb(10, 10, 10),  Rgb(100, 40, 40),   Rgb(0, 0, 0),       Rgb(100, 100, 100), Rgb(100, 100, 100),
    Rgb(0, 0, 0),     Rgb(30, 200, 30),   Rgb(200, 115, 60),  Rgb(200, 115, 60),  Rgb(200, 115, 60),
    Rgb(150, 50, 10), Rgb(130, 130, 130), Rgb(130, 130, 130), Rgb(0, 0, 0),       Rgb(30, 30, 30),
    Rgb(255, 30, 30), Rgb(100, 100, 100), Rgb(100, 100, 100), Rgb(100, 100, 100)};

// The TCustomGaugeMinMax constructor copies this scheme, so SchemeColor answers from it until
// ApplyColorScheme brings another.
const TGaugeColorScheme GaugeSchemeMinMax = {Rgb(40, 40, 40),
                                             Rgb(50, 50, 50),
                                             Rgb(100, 100, 100),
                                             Rgb(15, 15, 15),
                                             Rgb(72, 72, 72),
                                             Rgb(15, 15, 15),
                                             Rgb(100, 40, 40),
                                             clNone,
                                             Rgb(100, 100, 100),
                                             Rgb(100, 100, 100),
                                             clNone,
                                             Rgb(30, 200, 30),
                                             Rgb(200, 115, 60),
                                             Rgb(255, 0, 0),
                                             Rgb(200, 115, 60),
                                             Rgb(150, 50, 10),
                                             Rgb(130, 130, 130),
                                             Rgb(130, 130, 130),
                                             clNone,
                                             Rgb(30, 30, 30),
                                             Rgb(100, 100, 100),
                                             Rgb(100, 100, 100),
                                             Rgb(100, 100, 100),
                                             Rgb(100, 100, 100)};

const TGaugeColorScheme GaugeSchemeKnob = {
    Rgb(0, 0, 254),     Rgb(170, 206, 255), Rgb(26, 58, 104),   Rgb(147, 172, 209), Rgb(207, 220, 233),
    Rgb(147, 172, 209), Rgb(100, 40, 40),   Rgb(240, 220, 220), Rgb(240, 220, 220), Rgb(30, 200, 30),
    Rgb(205, 250, 205), Rgb(205, 250, 205), Rgb(171, 139, 72),  Rgb(253, 190, 91),  Rgb(0, 0, 0),
    Rgb(255, 213, 142), Rgb(4, 85, 131),    Rgb(9, 92, 138),    Rgb(0, 0, 0),       Rgb(22, 66, 112),
    Rgb(4, 85, 131),    Rgb(4, 85, 131),    Rgb(100, 100, 100), Rgb(100, 100, 100)};

TV_PUBLISHED(TGaugeSeriesPointer)
{
    // No single default fits: each pointer gets its style from the constructor call, such as
    // gpHand for the hand and gpTick for the ticks.
    PropEnum("GaugeStyle", &TGaugeSeriesPointer::GaugeStyle, &TGaugeSeriesPointer::SetGaugeStyle, gpHand,
             TGaugePointerStylesNames)
        .NoDefault();
}

TV_PUBLISHED(TGaugePointerRange)
{
    Prop("EndValue", &TGaugePointerRange::EndValue, &TGaugePointerRange::SetEndValue, 0.0);
    Prop("Position", &TGaugePointerRange::Position, &TGaugePointerRange::SetPosition, 50);
    Prop("Spiralled", &TGaugePointerRange::Spiralled, &TGaugePointerRange::SetSpiralled, true);
    Prop("StartValue", &TGaugePointerRange::StartValue, &TGaugePointerRange::SetStartValue, 0.0);
}

TV_PUBLISHED(TGaugeRange) { Prop("Format", &TGaugeRange::Format, &TGaugeRange::SetFormat); }

TV_PUBLISHED(TGaugeRanges) {}

TV_PUBLISHED(TGaugeShape) {}

TV_PUBLISHED(TGaugeFace) {}

TV_PUBLISHED(TCustomGauge)
{
    Prop("Face", &TCustomGauge::Face, &TCustomGauge::SetFace);
    // There is no default because a new gauge starts at a random value; if the property were left
    // out of a stream, the loaded gauge would show that random number.
    Prop("Value", &TCustomGauge::Value, &TCustomGauge::SetValueProp).NoDefault();
    Prop("OnChange", &TCustomGauge::OnChange, &TCustomGauge::SetOnChange);
}

TV_PUBLISHED(TCustomGaugeMinMax)
{
    Prop("AllowDrag", &TCustomGaugeMinMax::AllowDrag, &TCustomGaugeMinMax::SetAllowDrag, true);
    Prop("Maximum", &TCustomGaugeMinMax::Maximum, &TCustomGaugeMinMax::SetMaximum, 100.0);
    Prop("Minimum", &TCustomGaugeMinMax::Minimum, &TCustomGaugeMinMax::SetMinimumProp, 0.0);
    Prop("MinorTicks", &TCustomGaugeMinMax::MinorTicks, &TCustomGaugeMinMax::SetMinorTicks);
    Prop("Ticks", &TCustomGaugeMinMax::Ticks, &TCustomGaugeMinMax::SetTicks);
    Prop("Ranges", &TCustomGaugeMinMax::Ranges, &TCustomGaugeMinMax::SetRanges)
        .Stored(&TCustomGaugeMinMax::IsRangesStored);
}

// ---- pointers ----

TGaugeSeriesPointer::TGaugeSeriesPointer(TChartSeries* series, TGaugePointerStyles style)
    : TSeriesPointer(series), gaugeStyle_(style)
{
}

void TGaugeSeriesPointer::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TGaugeSeriesPointer*>(source)) gaugeStyle_ = s->gaugeStyle_;
    TSeriesPointer::Assign(source);
}

void TGaugeSeriesPointer::SetGaugeStyle(TGaugePointerStyles value) { Change(gaugeStyle_, value); }

// The quad is used for gpTick alone; the other styles draw their symbol at the anchor. Nothing is
// drawn for a hidden pointer or one without a chart.
void TGaugeSeriesPointer::DrawGaugeShape(const std::array<TPoint, 4>& quad, TPoint anchor)
{
    if (!Visible() || !Chart()) return;
    PrepareCanvas();
    if (gaugeStyle_ == gpTick) {
        Chart()->Canvas3D()->Polygon(quad);
        return;
    }
    const TSeriesPointerStyle old = Style();
    // DrawFlatAt takes its shape from Style(), so a minor tick becomes a circle just for this call
    // and then gets its own style back.
    if (gaugeStyle_ == gpMinorTick) InitStyle(psCircle);
    DrawFlatAt(anchor.X, anchor.Y);
    if (gaugeStyle_ == gpMinorTick) InitStyle(old);
}

void TGaugeSeriesPointer::DrawFlatAt(int x, int y, int horizSize, int vertSize)
{
    if (TCustomZebPanel* chart = Chart())
        DrawSymbol(*chart->Canvas3D(), false, Style(), Brush()->Color(), vertSize, horizSize, y, x);
}

TGaugePointerRange::TGaugePointerRange(TChartSeries* series) : TGaugeSeriesPointer(series, gpColorLine) {}

void TGaugePointerRange::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TGaugePointerRange*>(source)) {
        endValue_ = s->endValue_;
        position_ = s->position_;
        spiralled_ = s->spiralled_;
        startValue_ = s->startValue_;
    }
    TGaugeSeriesPointer::Assign(source);
}

// Stored as given, whatever the gauge's scale: a range written before the scale (as a user sets
// them) and one read after it (as a file gives them) keep the same value. Drawing clips the band.
void TGaugePointerRange::SetStartValue(double value)
{
    if (AssignIfChanged(startValue_, value)) InvalidateChart();
}

void TGaugePointerRange::SetEndValue(double value)
{
    if (AssignIfChanged(endValue_, value)) InvalidateChart();
}

void TGaugePointerRange::SetPosition(int value)
{
    if (AssignIfChanged(position_, value)) InvalidateChart();
}

void TGaugePointerRange::SetSpiralled(bool value)
{
    if (AssignIfChanged(spiralled_, value)) InvalidateChart();
}

// Builds the outline of a curved band: along the outer edge in steps of one degree, then back
// along the inner edge. Mind that the end angle comes before the start angle. Angles are turned by
// 90 degrees, so 0 points straight down on screen. A start of 0 and an end of 90 give degrees 90
// to 179 on each edge, 180 points in all. The result is empty for an angle that is not finite or a
// sweep of one degree or less.
std::vector<TPointFloat> TGaugePointerRange::ArcBandPoints(const TRect& rect, double endAngle, double startAngle) const
{
    std::vector<TPointFloat> points;
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return points;
    // Ten turns at most: a spiral that far in has shrunk to its centre. A start of whole turns
    // more or less draws the same band, so a far one is taken within a turn.
    const double span = std::min(std::abs(std::round(endAngle - startAngle)), 3600.0);
    // Folding a far start also keeps the casts to int below within range: 3600045 becomes 45, and
    // 135 with the quarter turn added.
    const double a = std::abs(startAngle) < 1e6 ? startAngle + 90 : std::fmod(startAngle, 360) + 90;
    const double b = a + span;
    const int ra = static_cast<int>(std::round(a));
    const int rb = static_cast<int>(std::round(b));
    const int n = rb - ra;
    if (n <= 1) return points;
    points.reserve(2 * static_cast<size_t>(n));
    const double radius = std::min(rect.Width(), rect.Height()) / 2.0;
    // The division is done on integers, so the centre falls on a whole pixel: edges at 10 and 21
    // give 15.
    const double cx = (rect.Left + rect.Right) / 2;
    const double cy = (rect.Top + rect.Bottom) / 2;
    for (int d = ra; d < rb; ++d)
        points.push_back({static_cast<float>(cx + std::cos(d * DegToRad) * radius),
                          static_cast<float>(cy + std::sin(d * DegToRad) * radius)});
    // The inner edge runs backwards so that the outline closes without crossing itself.
    for (int d = rb - 1; d >= ra; --d) {
        const double theta = std::abs(d * DegToRad);
        // Within the pixel limit: the band's inner edge is a clip region as well as a polygon.
        constexpr double limit = MaxPixelCoordinate;
        // A spiral shrinks with the angle, a plain band has the same depth throughout. With radius
        // 100 and VertSize 5 the spiral's inner radius is about 92.4 at 90 degrees and 85.5 at
        // 180, while the plain band stays at 95.
        const double r =
            std::clamp(spiralled_ ? radius * std::exp(-(VertSize() / 100.0) * theta) : radius - VertSize(), -limit, limit);
        points.push_back(
            {static_cast<float>(cx + std::cos(d * DegToRad) * r), static_cast<float>(cy + std::sin(d * DegToRad) * r)});
    }
    return points;
}

void TGaugePointerRange::DrawArcBand(const TRect& rect, double endAngle, double startAngle)
{
    if (!Visible() || !Chart()) return;
    const std::vector<TPointFloat> points = ArcBandPoints(rect, endAngle, startAngle);
    // With no outline to draw, the gradient and the canvas are left as they were.
    if (points.empty()) return;
    // Before the canvas takes the pointer's brush, or the band would show the last frame's angle.
    Gradient()->SetAngle(static_cast<int>(std::round(startAngle - 90)));
    PrepareCanvas();
    Chart()->Canvas3D()->PolygonFloat(points);
}

// ---- ranges ----

namespace {

// A range finds its gauge through the collection that holds it. For any other kind of collection
// this gives null, and the format is then made without a series.
TChartSeries* rangeSeries(TCollection* collection)
{
    auto* ranges = dynamic_cast<TGaugeRanges*>(collection);
    return ranges ? ranges->Gauge() : nullptr;
}

}  // namespace

TGaugeRange::TGaugeRange(TCollection* collection)
    : TCollectionItem(collection), format_(std::make_unique<TGaugePointerRange>(rangeSeries(collection)))
{
    // What the stream leaves out is the default.
    if (TChartSeries* s = rangeSeries(collection); s && s->IsLoading()) ApplyPublishedDefaults(*format_);
}

TGaugeRange::~TGaugeRange() = default;

// The format's contents are copied and the object itself stays, so a pointer obtained from Format,
// GreenLine or RedLine remains valid after an Assign.
void TGaugeRange::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TGaugeRange*>(source))
        format_->Assign(s->format_.get());
    else
        TCollectionItem::Assign(source);
}

TGaugeRanges::TGaugeRanges(TCustomGauge* gauge) : TOwnedCollection(gauge, TGaugeRange::StaticClass()), gauge_(gauge) {}

TGaugeRange* TGaugeRanges::AddRange(TColor color)
{
    auto* range = static_cast<TGaugeRange*>(Add());
    // The new range is already counted here, so a count of 1 means it is itself Range(0) and has
    // nothing to copy from. Later ranges take over the first one's look.
    if (Count() > 1) range->Format()->Assign(Range(0)->Format());
    // Values and colours come after the Assign, which would otherwise overwrite them with those of
    // the first range. The range starts as 0 to 0 and the caller sets its real limits.
    range->Format()->SetStartValue(0);
    range->Format()->SetEndValue(0);
    range->Format()->Brush()->SetColor(color);
    range->Format()->Gradient()->SetStartColor(color);
    return range;
}

// ---- gauge ----

TGaugeFace::TGaugeFace()
{
    PresetVisible(false);
    Gradient()->InitDirection(gdBottomTop);
    Shadow()->InitDefaults(false, clBlack, 3);
}

TCustomGauge::TCustomGauge(TComponent* owner) : TChartSeries(owner), face_(std::make_unique<TGaugeFace>())
{
    SetShowInLegend(false);
    // A gauge starts with one point, from 0 to 99, so that there is something to show; SetValue
    // later overwrites this point instead of adding more.
    AppendMainValue(Random(100));
}

TCustomGauge::~TCustomGauge() = default;

void TCustomGauge::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomGauge*>(source)) {
        CustomBounds = s->CustomBounds;
        face_->Assign(s->face_.get());
        colorScheme_ = s->colorScheme_;
    }
    TChartSeries::Assign(source);
}

double TCustomGauge::Value() const { return Count() > 0 ? YValues()->ValueAt(0) : 0; }

// An empty gauge gets its point and an existing point is overwritten. An equal value returns
// before OnChange, so a handler that sets the same value again does not call itself endlessly.
void TCustomGauge::SetValue(double value)
{
    if (Count() == 0)
        AppendMainValue(value);
    else if (YValues()->ValueAt(0) != value) {
        YValues()->SetValueAt(0, value);
        InvalidateChart();
    } else
        return;
    if (onChange_) onChange_(this);
}

void TCustomGauge::SetFace(TZebShape* value) { face_->Assign(value); }

void TCustomGauge::SetParentChart(TCustomAxisPanel* value)
{
    TChartSeries::SetParentChart(value);
    // The face is a shape of its own, separate from the series, and has to be told about the panel
    // here.
    face_->SetParentPanel(value);
}

void TCustomGauge::ApplyGallery3D(bool view3D)
{
    TChartSeries::ApplyGallery3D(view3D);
    // Runs after the base class and ignores the requested view: gauges are shown flat in the
    // gallery.
    if (ParentChart()) ParentChart()->SetView3D(false);
}

void TCustomGauge::SetupGalleryPreview()
{
    TChartSeries::SetupGalleryPreview();
    if (NoPreviewAnimation) return;
    // Player and animation are made once, with the gauge as their owner, and later previews only
    // start the player again.
    if (!previewAnimation_) {
        previewPlayer_ = new TZebAnimate(this);
        previewPlayer_->SetSpeed(20);
        previewPlayer_->SetLoop(true);
        previewAnimation_ = new TNumberAnimation(this);
        previewAnimation_->SetInstance(this);
        // The animation finds the property by its published name, so this text must stay the same
        // as the one registered for TCustomGauge.
        previewAnimation_->SetPropertyName("Value");
        previewAnimation_->SetStartValue(0);
        previewAnimation_->SetEndValue(100);
        previewAnimation_->SetDuration(150000);
        previewAnimation_->SetTwoWay(true);
        previewAnimation_->SetKeepEndValue(true);
        previewAnimation_->SetAnimate(previewPlayer_);
    }
    previewPlayer_->StartPlaying();
}

void TCustomGauge::DrawFace()
{
    if (face_->Visible()) face_->DrawInRect(InnerBounds, 0, 0);
}

// highIndex is the last valid index, not the count: a table of 24 colours is passed with 23, and
// the caller's array must hold highIndex + 1 entries. They are copied, so the array need not
// outlive the call.
void TCustomGauge::ApplyColorScheme(const TColor* colors, int highIndex)
{
    colorScheme_.assign(colors, colors + highIndex + 1);
    // The face gradient reads entries 3 to 5; a shorter scheme leaves the face unchanged.
    if (highIndex >= 5) {
        TZebGradient* g = face_->Gradient();
        g->SetStartColor(colors[3]);
        g->SetMidColor(colors[4]);
        g->SetEndColor(colors[5]);
        g->SetVisible(true);
    }
    InvalidateChart();
}

void TCustomGauge::KeepFaceGradientAsDefault()
{
    TZebGradient& g = *face_->Gradient();
    g.InitColors(g.StartColor(), g.MidColor(), g.EndColor());
    g.InitVisible(g.Visible());
}

// An index outside the scheme takes the nearest entry: with 24 colours, -1 gives entry 0 and 30
// gives entry 23. Without a scheme the chart's palette is used, or colour 0 when there is no
// chart.
TColor TCustomGauge::SchemeColor(int index) const
{
    if (colorScheme_.empty()) return ParentChart() ? ParentChart()->PaletteColor(index) : TColor(0);
    return colorScheme_[std::min<size_t>(static_cast<size_t>(std::max(index, 0)), colorScheme_.size() - 1)];
}

// Custom bounds are used exactly as given. Otherwise the chart rectangle, less the room for the
// frame's effects, is divided among the active gauges, and for that the gauge must be on a chart.
void TCustomGauge::CalcGaugeBounds()
{
    if (!CustomBounds.IsEmpty()) {
        GaugeBounds = CustomBounds;
        return;
    }
    TRect rect = ParentChart()->ChartRect();
    if (const TFramedBorder* frame = GaugeFrame(); frame && frame->Visible()) {
        // Room for the frame's shadow (down-right for positive sizes) and emboss (the other way).
        const auto shrink = [&rect](const TZebShadow& effect, int direction) {
            if (!effect.Visible()) return;
            const int h = effect.HorizSize(), v = effect.VertSize();
            // A size of 4 takes 4 pixels off the right for the shadow, where 1 * 4 is positive,
            // and off the left for the emboss, where -1 * 4 is not. A negative size swaps the
            // sides.
            if (direction * h <= 0)
                rect.Left += std::abs(h);
            else
                rect.Right -= std::abs(h);
            if (direction * v <= 0)
                rect.Top += std::abs(v);
            else
                rect.Bottom -= std::abs(v);
        };
        shrink(*frame->Shadow(), 1);
        shrink(*frame->Emboss(), -1);
    }
    const int w = rect.Width();
    const int h = rect.Height();
    int count = 0;
    int slot = 0;
    bool allRound = true;
    for (TChartSeries* s : ParentChart()->SeriesList()) {
        auto* g = dynamic_cast<TCustomGauge*>(s);
        // Hidden and internal gauges take no slot, so the others share their space. Slots follow
        // the order of the chart's series list.
        if (!g || !g->Active() || g->Internal()) continue;
        if (g == this) slot = count;
        ++count;
        // A single gauge that is not round makes all of them stack vertically.
        allRound = allRound && g->IsRound;
    }
    // The count is zero when this gauge is itself hidden or internal and no other takes a slot; it
    // then keeps the whole rectangle, and the division below is avoided.
    if (count > 0) {
        if (w > h && allRound) {
            // Three round gauges in an area 900 wide and 300 high get cells of 300. The second
            // runs from 300 to 597 past the left edge, as 3 pixels are kept free as a gap.
            const int cell = w / count;
            rect = Rect(rect.Left + slot * cell, rect.Top, rect.Left + slot * cell + std::min(w, cell) - 3,
                         rect.Top + h);
        } else {
            // Two gauges in a height of 300 get cells of 150, and the second runs from 150 to 297
            // below the top.
            const int cell = h / count;
            rect = Rect(rect.Left, rect.Top + slot * cell, rect.Left + w,
                         rect.Top + slot * cell + std::min(h, cell) - 3);
        }
    }
    GaugeBounds = rect;
}

void TCustomGauge::DrawVisiblePoints()
{
    CalcGaugeBounds();
    // Must be reset for each frame: AdjustInnerBounds shrinks the rectangle in place, and without
    // the reset the gauge would get smaller with each repaint.
    InnerBounds = GaugeBounds;
    AdjustInnerBounds();
    if (TFramedBorder* frame = GaugeFrame(); frame && frame->Visible()) frame->PaintFrame(GaugeBounds);
    DrawFace();
}

void TCustomGauge::AdjustInnerBounds()
{
    if (TFramedBorder* frame = GaugeFrame(); frame && frame->Visible()) {
        // The value is negative for a frame wider than one pixel, so the rectangle shrinks. A
        // width of 10 gives -9, which moves each side in by 9 and leaves the face one pixel under
        // the frame, without a gap between them.
        const int d = 1 - static_cast<int>(std::round(frame->PixelWidth(InnerBounds)));
        InnerBounds = Rect(InnerBounds.Left - d, InnerBounds.Top - d, InnerBounds.Right + d, InnerBounds.Bottom + d);
    }
}

// The whole rectangle counts as point 0, its edges included, and -1 means a miss. The bounds are
// those of the last frame drawn.
int TCustomGauge::HitTest(int x, int y)
{
    return x >= GaugeBounds.Left && x <= GaugeBounds.Right && y >= GaugeBounds.Top && y <= GaugeBounds.Bottom ? 0 : -1;
}

// ---- min-max ----

TCustomGaugeMinMax::TCustomGaugeMinMax(TComponent* owner)
    : TCustomGauge(owner),
      axisRanges_(std::make_unique<TGaugeRanges>(this)),
      hand_(std::make_unique<TGaugeSeriesPointer>(this, gpHand)),
      minorTicks_(std::make_unique<TGaugeSeriesPointer>(this, gpMinorTick)),
      ranges_(std::make_unique<TGaugeRanges>(this)),
      ticks_(std::make_unique<TGaugeSeriesPointer>(this, gpTick))
{
    hand_->Brush()->InitColor(Rgb(255, 0, 0));
    hand_->SetTransparency(70);
    minorTicks_->Brush()->InitColor(clNone);
    minorTicks_->SetVertSize(1);
    minorTicks_->SetHorizSize(1);
    // Ticks are drawn as polygons, and a clear brush leaves just their outline.
    ticks_->Brush()->SetStyle(bsClear);
    ticks_->SetVertSize(10);
    // Only recorded: the pens keep their published defaults so that a stream can leave them out.
    const TGaugeColorScheme& scheme = GaugeSchemeMinMax;
    colorScheme_.assign(scheme.begin(), scheme.end());
}

TCustomGaugeMinMax::~TCustomGaugeMinMax() = default;

void TCustomGaugeMinMax::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomGaugeMinMax*>(source)) {
        allowDrag_ = s->allowDrag_;
        axisRanges_->Assign(s->axisRanges_.get());
        hand_->Assign(s->hand_.get());
        maximum_ = s->maximum_;
        minimum_ = s->minimum_;
        minorTickDistance_ = s->minorTickDistance_;
        ranges_->Assign(s->ranges_.get());
        minorTicks_->Assign(s->minorTicks_.get());
        ticks_->Assign(s->ticks_.get());
    }
    TCustomGauge::Assign(source);
}

void TCustomGaugeMinMax::SetParentChart(TCustomAxisPanel* value)
{
    TCustomGauge::SetParentChart(value);
    // The axis is styled once, when the gauge first joins a chart. While the gauge or its owner is
    // being loaded this is skipped, as it would compete with the axis settings read from the file.
    if (value && !ScaleInitialised && !IsLoading() && !IsDestroying() && !(Owner() && Owner()->IsLoading()))
        InitScaleAxis();
}

void TCustomGaugeMinMax::InitScaleAxis()
{
    TChartAxis* axis = ScaleAxis();
    // Leaves ScaleInitialised unset, so the next SetParentChart tries again.
    if (!axis) return;
    axis->Axis()->SetVisible(true);
    axis->Title()->SetVisible(true);
    axis->Title()->Font()->SetColor(SchemeColor(21));
    axis->SetLabels(true);
    TZebFont& font = *axis->LabelsFont();
    font.SetColor(SchemeColor(20));
    font.SetName("Arial");
    font.SetStyle(TFontStyles{fsBold});
    ScaleInitialised = true;
}

TChartAxis* TCustomGaugeMinMax::ScaleAxis() const { return GetHorizAxis(); }

// Besides returning the label step this changes the axis passed in: its range becomes the gauge's
// limits and its pixel bounds 0 to length. A negative length counts as 0.
double TCustomGaugeMinMax::AxisLabelStep(TChartAxis& axis, int length) const
{
    axis.ApplyRange(Minimum(), Maximum());
    axis.SetPixelBounds(0, std::max(0, length));
    axis.ComputeRange();
    return axis.ComputeLabelStep();
}

void TCustomGaugeMinMax::SetRanges(TGaugeRanges* value) { ranges_->Assign(value); }

// Gives the first range and creates it when there is none, so merely reading it can change the
// collection. The collection keeps ownership of the result.
TGaugePointerRange* TCustomGaugeMinMax::GreenLine()
{
    if (ranges_->Count() == 0) ranges_->AddRange(Rgb(0, 128, 0));
    return ranges_->Range(0)->Format();
}

TGaugePointerRange* TCustomGaugeMinMax::RedLine()
{
    if (ranges_->Count() < 2) {
        // Makes sure that index 0 is taken, so the range added next lands at index 1. On an empty
        // collection both ranges are created; with one range present this call changes nothing.
        GreenLine();
        ranges_->AddRange(Rgb(255, 0, 0));
    }
    return ranges_->Range(1)->Format();
}

void TCustomGaugeMinMax::StyleColorLine(TGaugePointerRange& range, TColor a, TColor b, TColor c)
{
    range.SetGaugeStyle(gpColorLine);
    // ArcBandPoints reads this size as the depth of the band.
    range.SetVertSize(5);
    range.Brush()->SetStyle(bsSolid);
    range.Brush()->SetColor(c);
    TZebGradient* g = range.Gradient();
    g->SetVisible(true);
    g->SetDirection(gdBottomTop);
    g->SetStartColor(a);
    g->SetMidColor(b);
    g->SetEndColor(c);
}

void TCustomGaugeMinMax::ApplyColorScheme(const TColor* colors, int highIndex)
{
    // Has to come first, because SchemeColor reads the scheme stored here. A short scheme still
    // works: with six entries, the indices from 6 up all give the last one.
    TCustomGauge::ApplyColorScheme(colors, highIndex);
    // Only restyle ranges that exist: reading GreenLine would create them.
    if (ranges_->Count() > 0) StyleColorLine(*GreenLine(), SchemeColor(9), SchemeColor(10), SchemeColor(11));
    // The second range takes entries 6 to 8, ahead of the first range's 9 to 11 in the scheme.
    // Ranges after the second keep their own colours.
    if (ranges_->Count() > 1) StyleColorLine(*RedLine(), SchemeColor(6), SchemeColor(7), SchemeColor(8));
    minorTicks_->Pen()->SetColor(SchemeColor(23));
    ticks_->Pen()->SetColor(SchemeColor(22));
    hand_->Pen()->SetColor(SchemeColor(12));
}

void TCustomGaugeMinMax::AdjustInnerBounds()
{
    TCustomGauge::AdjustInnerBounds();
    // Refreshed for each frame before the body and hand are drawn, so a change of the limits needs
    // no update of its own. It is zero when both limits are equal.
    ValueRange = maximum_ - minimum_;
}

void TCustomGaugeMinMax::DrawVisiblePoints()
{
    TCustomGauge::DrawVisiblePoints();
    DrawGaugeBody();
    // The hand comes last so that it lies on top of the face, ticks and ranges.
    DrawHand();
}

void TCustomGaugeMinMax::AddRandomPoints(int count, bool valuesOnly)
{
    (void)count, (void)valuesOnly;
    // A gauge has one value, so the count is ignored. Random(n) gives 0 to n - 1: limits of 20 and
    // 120 lead to a value from 20 to 119.
    SetValue(minimum_ + Random(static_cast<int>(std::round(maximum_ - minimum_))));
}

void TCustomGaugeMinMax::SetupGalleryPreview()
{
    TCustomGauge::SetupGalleryPreview();
    // Small labels to suit the small preview; a gauge without a scale axis skips this.
    if (TChartAxis* axis = ScaleAxis()) axis->LabelsFont()->SetSize(6);
    SetValue(Random(100));
}

void TCustomGaugeMinMax::DrawRanges()
{
    // Ranges are drawn in collection order, so where two overlap the later one covers the earlier.
    for (int i = 0; i < ranges_->Count(); ++i) DrawRange(*ranges_->Range(i)->Format());
}
