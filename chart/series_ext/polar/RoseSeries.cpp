/*
 * Draws roses, wind roses and clocks on the polar frame and publishes their properties. A rose
 * finds its stacking start in PrepareDraw, after which drawing and hit testing both go through
 * ComputePetal, which fills the shared Petal corners from RosePoint and StackedValue. The wind
 * rose changes only angles, labels and gallery settings. The clock ignores its point values: a
 * timer asks for repaints, and each drawing reads Time, turns it into angles and draws the hands.
 * It also hides the chart's axes while active, so activation, chart changes and destruction have
 * to keep the axes and the timer in step.
 */
#include "chart/series_ext/polar/RoseSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/PixelBounds.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/series_ext/polar/PolarHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// Gives a published class the name of its editor form through the template argument, so each
// series needs no class description of its own.
template <const char* Name>
class TEditorClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return Name; }
};

// These are named arrays because a string literal can't be a template argument.
constexpr char RoseEditor[] = "TRoseSeriesEditor";
constexpr char WindRoseEditor[] = "TWindRoseEditor";
constexpr char ClockEditor[] = "TClockEditor";

}  // namespace

TV_PUBLISHED_AS(TRoseSeries, TEditorClass<RoseEditor>)
{
    PropEnum("MultiRose", &TRoseSeries::MultiRose, &TRoseSeries::SetMultiRose, TMultiRose::mrNone, TMultiRoseNames);
}

TV_PUBLISHED(TCustom2DPolarSeries) {}

TV_PUBLISHED_AS(TWindRoseSeries, TEditorClass<WindRoseEditor>)
{
    Prop("MirrorAngles", &TWindRoseSeries::MirrorAngles, &TWindRoseSeries::SetMirrorAngles, false);
    Prop("MirrorLabels", &TWindRoseSeries::MirrorLabels, &TWindRoseSeries::SetMirrorLabels, false);
    // The default matches the 90 set in the constructor; change both together.
    Prop("RotationAngle", &TWindRoseSeries::RotationAngle, &TWindRoseSeries::SetRotationAngle, 90);
}

TV_PUBLISHED(TClockHand)
{
    Prop("Arrow", &TClockHand::Arrow, &TClockHand::SetArrow, 50);
    Prop("Brush", &TClockHand::Brush, &TClockHand::SetBrush);
    Prop("Pen", &TClockHand::Pen, &TClockHand::SetPen);
    Prop("Visible", &TClockHand::Visible, &TClockHand::SetVisible).NoDefault().Stored(&TClockHand::IsVisibleStored);
    // The clock builds its three hands with different sizes, such as 14 by 20 for the hours and 0
    // by 0 for the seconds, so no single default would fit them.
    Prop("Height", &TClockHand::Height, &TClockHand::SetHeight).NoDefault();
    Prop("Size", &TClockHand::Size, &TClockHand::SetSize).NoDefault();
    Prop("Width", &TClockHand::Width, &TClockHand::SetWidth).NoDefault();
}

TV_PUBLISHED_AS(TClockSeries, TEditorClass<ClockEditor>)
{
    Prop("Center", &TClockSeries::Center, &TClockSeries::SetCenter);
    Prop("CustomTime", &TClockSeries::CustomTime, &TClockSeries::SetCustomTime, false);
    Prop("Hours", &TClockSeries::Hours, &TClockSeries::SetHours);
    Prop("Minutes", &TClockSeries::Minutes, &TClockSeries::SetMinutes);
    Prop("Seconds", &TClockSeries::Seconds, &TClockSeries::SetSeconds);
    // The three pens belong to the hands, which publish them as Pen, so storing them here would
    // write them twice.
    Prop("PenHours", &TClockSeries::PenHours, &TClockSeries::SetPenHours).Stored(false);
    Prop("PenMinutes", &TClockSeries::PenMinutes, &TClockSeries::SetPenMinutes).Stored(false);
    Prop("PenSeconds", &TClockSeries::PenSeconds, &TClockSeries::SetPenSeconds).Stored(false);
    Prop("RotationAngle", &TClockSeries::RotationAngle, &TClockSeries::SetRotationAngle, 90);
    PropEnum("Style", &TClockSeries::Style, &TClockSeries::SetStyle, cssRoman, TClockSeriesStyleNames);
    // Stored for a custom time only. Reading it back goes through SetTime, which turns CustomTime
    // on.
    Prop("Time", &TClockSeries::Time, &TClockSeries::SetTime).NoDefault().Stored(&TClockSeries::IsTimeStored);
    Prop("OnGetTime", &TClockSeries::OnGetTime, &TClockSeries::SetOnGetTime);
}

// ---- rose ----

TRoseSeries::TRoseSeries(TComponent* owner) : TPolarSeries(owner) { Brush()->SetStyle(bsSolid); }

void TRoseSeries::Assign(TPersistent* source)
{
    // Copies the field directly, so the other roses of this chart keep their mode; SetMultiRose
    // would change them too.
    if (auto* s = dynamic_cast<TRoseSeries*>(source)) multiRose_ = s->multiRose_;
    TPolarSeries::Assign(source);
}

// Passes the mode on to the chart's series of this class or a class derived from it. Their fields
// are written directly, so one change makes one pass and one repaint instead of starting a new
// pass from each rose.
void TRoseSeries::SetMultiRose(TMultiRose value)
{
    if (!AssignIfChanged(multiRose_, value)) return;
    if (TCustomAxisPanel* chart = ParentChart())
        for (TChartSeries* s : chart->SeriesList())
            if (s->InheritsFrom(ClassType())) static_cast<TRoseSeries*>(s)->multiRose_ = value;
    InvalidateChart();
}

void TRoseSeries::PrepareDraw()
{
    TPolarSeries::PrepareDraw();
    // ComputePetal compares against this index to decide which rose starts at the centre, so it
    // has to be found anew before the points are drawn. Inactive roses are passed over, and -1
    // remains if none is active.
    FirstRoseIndex = -1;
    const auto& list = ParentChart()->SeriesList();
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetSeriesAt(i)->Active() && list.GetSeriesAt(i)->IsSameKind(this)) {
            FirstRoseIndex = i;
            break;
        }
}

// Adds up the values at valueIndex of the active roses that come before this one in the chart's
// list, and this rose's own value when outer. With 3 and 4 before a value of 5, the inner total is
// 7 and the outer 12. A rose too short for either index adds nothing.
double TRoseSeries::StackedValue(int angleIndex, int valueIndex, bool outer) const
{
    double sum = 0;
    for (const TChartSeries* s : ParentChart()->SeriesList()) {
        if (s == this) {
            if (outer) sum += YValues()->ValueAt(valueIndex);
            break;
        }
        if (s->Active() && s->IsSameKind(this) && s->Count() > angleIndex && valueIndex < s->Count())
            sum += s->YValues()->ValueAt(valueIndex);
    }
    return sum;
}

// Inner radii, as the rose's own points take them, so that a petal's two outer corners lie on
// one ring.
int TRoseSeries::RosePoint(int angleIndex, int valueIndex, bool outer, bool wantX) const
{
    // The angle and the value may come from different points: a petal's far corner takes the next
    // point's angle but keeps its own point's value. Without stacking, outer has no effect.
    const double v = multiRose_ == TMultiRose::mrStacked ? StackedValue(angleIndex, valueIndex, outer)
                                             : YValues()->ValueAt(valueIndex);
    const double angle = AngleValues()->ValueAt(angleIndex);
    return wantX ? CalcXYPos(InnerXRadius, *GetHorizAxis(), v, angle).X
                 : CalcXYPos(InnerYRadius, *GetVertAxis(), v, angle).Y;
}

int TRoseSeries::PointScreenX(int index) const
{
    return multiRose_ != TMultiRose::mrNone ? RosePoint(index, index, true, true) : TPolarSeries::PointScreenX(index);
}

int TRoseSeries::PointScreenY(int index) const
{
    return multiRose_ != TMultiRose::mrNone ? RosePoint(index, index, true, false) : TPolarSeries::PointScreenY(index);
}

// Adds value(rose) over the active series of this kind, this one included when active. IsSameKind
// has to hold before the cast to TRoseSeries.
template <class F>
double TRoseSeries::sumOverRoses(F&& value)
{
    double sum = 0;
    for (TChartSeries* s : ParentChart()->SeriesList())
        if (s->Active() && s->IsSameKind(this)) sum += value(static_cast<TRoseSeries&>(*s));
    return sum;
}

double TRoseSeries::HighestX()
{
    if (multiRose_ == TMultiRose::mrNone || !ParentChart()) return TPolarSeries::HighestX();
    // The qualified call skips the override; a virtual call on a stacked rose would come back here
    // without end. Peaks of 3 and 6 give 9, which leaves room for the stack even when the peaks
    // lie at different points.
    return sumOverRoses([](TRoseSeries& s) { return s.TPolarSeries::HighestX(); });
}

double TRoseSeries::HighestY()
{
    if (multiRose_ == TMultiRose::mrNone || !ParentChart()) return TPolarSeries::HighestY();
    return sumOverRoses([](TRoseSeries& s) { return s.TPolarSeries::HighestY(); });
}

// Fills Petal in order round the outline: inner and outer corner at the point's own angle, then
// outer and inner at the next point's angle. Keeping this order stops the polygon from crossing
// itself. With fewer than two points there is no next angle, and Petal is left unchanged.
void TRoseSeries::ComputePetal(int index)
{
    const int n = Count();
    if (n < 2) return;
    // The last point closes the circle by ending at the first visible point's angle; with four
    // points all visible, petal 3 runs from angle 3 to angle 0.
    int next = index < n - 1 ? index + 1 : FirstVisibleIndex();
    if (next < 0) next = 0;
    Petal[1] = {PointScreenX(index), PointScreenY(index)};
    Petal[2] = {RosePoint(next, index, true, true), RosePoint(next, index, true, false)};
    // An unstacked rose, or the first one of a stack, has both inner corners at the centre, which
    // makes the petal a triangle. Later roses begin at the running total below them.
    const bool fromCentre = multiRose_ == TMultiRose::mrNone || ParentChart()->SeriesList().IndexOf(this) == FirstRoseIndex;
    if (fromCentre) {
        Petal[0] = Petal[3] = {CenterX, CenterY};
    } else {
        Petal[0] = {RosePoint(index, index, false, true), RosePoint(index, index, false, false)};
        Petal[3] = {RosePoint(next, index, false, true), RosePoint(next, index, false, false)};
    }
}

// Returns the lowest index whose petal holds the pixel, or -1 when there is none. It overwrites
// Petal on the way, so nothing may rely on Petal keeping its corners across a call.
int TRoseSeries::HitTest(int x, int y)
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first == -1 || last < first || Count() < 2) return -1;
    for (int i = first; i <= last; ++i) {
        if (!IsPointUsable(i)) continue;
        ComputePetal(i);
        if (IsInsidePolygon({x, y}, Petal)) return i;
    }
    return -1;
}

void TRoseSeries::DrawPoint(int index)
{
    if (!IsPointUsable(index) || Count() < 2) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    ApplyLinePen(index);
    ApplyHoverPen(index);
    chart.AssignCanvasBrush(*Brush(), ResolvedPointColor(index), chart.GetBackgroundColor());
    ComputePetal(index);
    TZebBlend* blend = nullptr;
    // A canvas with alpha gets an empty rectangle. Otherwise the blend is limited to a box round
    // the centre and the two outer corners, widened by one pixel to the right and bottom: corners
    // from 10 to 50 give 10 to 51.
    if (Transparency() > 0) {
        if (canvas.SupportsAlpha()) {
            blend = canvas.StartBlend({}, Transparency());
        } else {
            const int l = std::min({CenterX, Petal[1].X, Petal[2].X}), r = std::max({CenterX, Petal[1].X, Petal[2].X});
            const int t = std::min({CenterY, Petal[1].Y, Petal[2].Y}), b = std::max({CenterY, Petal[1].Y, Petal[2].Y});
            blend = canvas.StartBlend(canvas.ProjectRectAtZ({l, t, r + 1, b + 1}, DepthRange().start), Transparency());
        }
    }
    canvas.Polygon(Petal);
    if (blend) canvas.FinishBlend(blend);
}

// ---- flat polar and wind rose ----

void TCustom2DPolarSeries::SetupGalleryPreview()
{
    TCustomPolarSeries::SetupGalleryPreview();
    CircleLabelsFont()->SetSize(6);
    Pointer()->SetHorizSize(2);
    Pointer()->SetVertSize(2);
}

void TCustom2DPolarSeries::ApplyGallery3D(bool view3D)
{
    TCustomPolarSeries::ApplyGallery3D(view3D);
    // Comes after the base call so that the chart ends up flat whatever view3D asks for.
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetView3D(false);
}

TWindRoseSeries::TWindRoseSeries(TComponent* owner) : TCustom2DPolarSeries(owner)
{
    AngleLabels()->InitShapeVisible(true);
    SetRotationAngle(90);
}

void TWindRoseSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TWindRoseSeries*>(source)) {
        mirrorAngles_ = s->mirrorAngles_;
        mirrorLabels_ = s->mirrorLabels_;
    }
    TCustom2DPolarSeries::Assign(source);
}

double TWindRoseSeries::GetPointX(int index) const
{
    const double x = XValues()->ValueAt(index);
    // Mirroring swaps the two sides of the circle: a point at 90 moves to 270.
    return mirrorAngles_ ? 360 - x : x;
}

String CompassLabel(double angle)
{
    static const char* const byFifteen[] = {"N",   "NNNW", "NNW", "NW",   "NWW", "NWWW", "W",   "SWWW",
                                            "SWW", "SW",   "SSW", "SSSW", "S",   "SSSE", "SSE", "SE",
                                            "SEE", "SEEE", "E",   "NEEE", "NEE", "NE",   "NNE", "NNNE"};
    const double r = std::nearbyint(angle);  // halves to even: 22.5 is 22, left to the exact test
    // The table goes in steps of 15 degrees, so 45 is entry 3, NW. The remainder by 24 brings 360
    // back to N.
    if (r >= 0 && r <= 360 && std::fmod(r, 15) == 0) return byFifteen[static_cast<int>(r / 15) % 24];
    struct Half {
        double angle;
        const char* text;
    };
    static const Half halves[] = {{22.5, "NNW"},  {67.5, "WNW"},  {112.5, "WSW"}, {157.5, "SSW"},
                                  {202.5, "SSE"}, {247.5, "ESE"}, {292.5, "ENE"}, {337.5, "NNE"}};
    // These angles lie between the table's steps and are compared without rounding, which works
    // because halves are exact in binary. An angle of 22.4 gets no label.
    for (const Half& h : halves)
        if (angle == h.angle) return h.text;
    return String();
}

String TWindRoseSeries::GetAngleLabel(int index, double angle) const
{
    (void)index;
    // With mirrored labels, 90 is read as 270 and shows E instead of W.
    return CompassLabel(mirrorLabels_ ? 360 - angle : angle);
}

void TWindRoseSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom2DPolarSeries::ListGalleryStyles(add);
    add("Mirrored");
}

void TWindRoseSeries::ApplyGalleryStyle(int index)
{
    // This number has to be the position of "Mirrored" in ListGalleryStyles, so it moves if the
    // base class lists more or fewer styles.
    if (index == 7)
        SetMirrorAngles(true);
    else
        TCustom2DPolarSeries::ApplyGalleryStyle(index);
}

void TWindRoseSeries::SetupGalleryPreview()
{
    TCustom2DPolarSeries::SetupGalleryPreview();
    // Leaves eight labels, 360 / 45, at the main and diagonal compass points.
    SetAngleIncrement(45);
}

// ---- clock ----

TClockHand::TClockHand(TClockSeries* clock) : clock_(clock) {}

// The clock_ pointer is not copied, so the hand goes on repainting the clock it belongs to.
void TClockHand::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TClockHand*>(source)) {
        arrow_ = s->arrow_;
        height_ = s->height_;
        size_ = s->size_;
        width_ = s->width_;
    }
    TZebCustomShapeBrushPen::Assign(source);
}

void TClockHand::change(int& field, int value)
{
    // A hand made without a clock just keeps the value.
    if (AssignIfChanged(field, value) && clock_) clock_->InvalidateChart();
}

namespace {

// Runs in the clock's initialiser list, where the setters may already ask the clock to repaint;
// the clock's base class is complete by then.
std::unique_ptr<TClockHand> MakeHand(TClockSeries* clock, int width, int height, int size)
{
    auto hand = std::make_unique<TClockHand>(clock);
    hand->SetWidth(width);
    hand->SetHeight(height);
    hand->SetSize(size);
    return hand;
}

}  // namespace

// The hand sizes 30, 70 and 80 put the tips at 0.65, 0.85 and 0.9 of the radius. The timer gets no
// owner because timer_ alone deletes it.
TClockSeries::TClockSeries(TComponent* owner)
    : TCustom2DPolarSeries(owner),
      center_(std::make_unique<TSeriesPointer>(this)),
      hours_(MakeHand(this, 14, 20, 30)),
      minutes_(MakeHand(this, 10, 16, 70)),
      seconds_(MakeHand(this, 0, 0, 80)),
      timer_(std::make_unique<TTimer>(nullptr))
{
    PresetPointerVisible(false);
    Brush()->SetStyle(bsSolid);
    AngleLabels()->InitShapeVisible(true);
    SetRotationAngle(90);
    SetCircled(true);
    // The clock reports one point through GetPointCount, and this is that point; its value is not
    // used for the hands.
    AppendMainValue(0);
    center_->InitStyle(psCircle);
    timer_->SetInterval(1000);
    timer_->SetOnTimer(TNotifyEvent(this, &TClockSeries::tick));
    timer_->SetEnabled(Active());
}

// Defined here because the header only declares TTimer, and deleting it needs the full type.
TClockSeries::~TClockSeries() = default;

void TClockSeries::BeforeDestruction()
{
    // The timer stops first so that no tick reaches a clock being destroyed. The axes are given
    // back while the chart is still at hand; an inactive clock did so in SetActive.
    timer_->SetEnabled(false);
    if (TCustomAxisPanel* chart = ParentChart(); chart && Active()) chart->SetAxisVisible(SavedAxisVisible);
    TCustom2DPolarSeries::BeforeDestruction();
}

void TClockSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TClockSeries*>(source)) {
        // Sets the field directly because SetTime would turn CustomTime on even when the source
        // follows the current time.
        time_ = s->time_;
        SetCustomTime(s->customTime_);
    }
    TCustom2DPolarSeries::Assign(source);
}

void TClockSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TClockSeries*>(other)) {
        hours_->Assign(s->hours_.get());
        minutes_->Assign(s->minutes_.get());
        seconds_->Assign(s->seconds_.get());
        style_ = s->style_;
        center_->Assign(s->center_.get());
    }
    TCustom2DPolarSeries::CopyAppearance(other);
}

void TClockSeries::SetCenter(TSeriesPointer* value) { center_->Assign(value); }

TDateTime TClockSeries::Time() const
{
    // The time read is kept, so a clock turned custom stays at the time it last showed.
    if (!customTime_) time_ = source_ ? source_->Now() : ::Now();
    TDateTime t = time_;
    // The handler gets a copy, so what it changes is shown but not kept in time_.
    if (onGetTime_) onGetTime_(const_cast<TClockSeries*>(this), t);
    return t;
}

void TClockSeries::SetTime(TDateTime value)
{
    customTime_ = true;
    time_ = value;
    InvalidateChart();
}

void TClockSeries::SetCustomTime(bool value)
{
    customTime_ = value;
    InvalidateChart();
    // Ticks are needed only while the time moves and the clock is active in a chart.
    timer_->SetEnabled(!value && Active() && ParentChart());
}

void TClockSeries::tick(TObject*)
{
    // Stopped while the repaint is requested so that no further tick comes in between, then
    // started again only if the clock is still active in a chart.
    timer_->SetEnabled(false);
    InvalidateChart();
    timer_->SetEnabled(Active() && ParentChart());
}

void TClockSeries::hideAxes()
{
    ParentChart()->SetAxisVisible(false);
    // One label per hour: 360 / 30 gives 12. Callers make sure there is a chart.
    SetAngleIncrement(30);
}

void TClockSeries::SetActive(bool value)
{
    // Read before the base call changes it, so that setting the same value again leaves the axes
    // alone.
    const bool was = Active();
    TCustom2DPolarSeries::SetActive(value);
    if (TCustomAxisPanel* chart = ParentChart(); chart && was != value) {
        if (!value)
            chart->SetAxisVisible(SavedAxisVisible);
        else
            hideAxes();
    }
    timer_->SetEnabled(value && !customTime_ && ParentChart());
}

void TClockSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCustomAxisPanel* old = ParentChart();
    // On leaving a chart, its axes get their saved visibility back before the base call drops the
    // link.
    if (!value && old && Active()) old->SetAxisVisible(SavedAxisVisible);
    TCustom2DPolarSeries::SetParentChart(value);
    center_->SetParentPanel(value);
    // The visibility is saved before hideAxes turns it off. Setting the same chart again is
    // skipped, as it would save the hidden state.
    if (value && value != old && Active()) {
        SavedAxisVisible = value->AxisVisible();
        hideAxes();
    }
    // No tick reaches a clock without a chart.
    timer_->SetEnabled(Active() && !customTime_ && value);
}

String TClockSeries::GetAngleLabel(int index, double angle) const
{
    (void)index;
    static const char* const roman[] = {"XII", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    // Angles run counter-clockwise and hours clockwise, hence the subtraction: 90 gives 9 and 330
    // gives 1. Angle 0 gives 12 and 360 gives 0, so the Roman table has XII at both ends.
    const int n = static_cast<int>(Round((360 - angle) / 30));
    if (style_ == cssDecimal) return IntToStr(n);
    // A number outside the table is written in digits.
    return n >= 0 && n <= 12 ? roman[n] : IntToStr(n);
}

TColor TClockSeries::GetLegendColor(int index) const
{
    (void)index;
    return clNullPoint;
}

String TClockSeries::FormatLegendText(int index, TLegendTextStyle style) const
{
    (void)index, (void)style;
    // Goes through Time, so the legend shows what OnGetTime made of it and drawing the legend
    // raises that event too.
    return TimeToStr(Time());
}

void TClockSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    for (int i = 0; i < count; ++i) AppendMainValue(0);
}

void TClockSeries::SetupGalleryPreview()
{
    TCustom2DPolarSeries::SetupGalleryPreview();
    Brush()->Gradient()->SetVisible(true);
}

// Angles count counter-clockwise from the top, so each is 360 less the clockwise turn. For 3:30:15
// that is 360 - 105 = 255, 360 - 180 = 180 and 360 - 90 = 270. Afternoon hours go below zero,
// 15:00 giving -90, which points the same way as 270. The hour hand moves on with the minutes and
// the second hand with the milliseconds, while the minute hand steps by whole minutes.
std::array<float, 3> TClockSeries::HandAngles(TDateTime time)
{
    Word h, m, s, ms;
    DecodeTime(time, h, m, s, ms);
    return {360.0f - (h * 60 + m) * 360.0f / 720, 360.0f - m * 360.0f / 60, 360.0f - (s + ms / 1000.0f) * 360 / 60};
}

void TClockSeries::BeforeDrawPoints()
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // Blends what the base class draws before the points; the hands get a blend of their own in
    // DrawVisiblePoints. Each blend has to be finished after its drawing.
    TZebBlend* blend = Transparency() > 0 ? canvas.StartBlend(ParentChart()->ChartRect(), Transparency()) : nullptr;
    TCustom2DPolarSeries::BeforeDrawPoints();
    if (blend) canvas.FinishBlend(blend);
}

void TClockSeries::drawHand(TClockHand& hand, double angle)
{
    if (!hand.Visible()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // A Size of 30 gives 1.3, halved below to 0.65, so on a radius of 200 the tip is 130 pixels
    // out. Size 100 reaches the full radius.
    const double f = hand.Size() * 0.01 + 1;
    const TPoint tip = PolarToPixel(angle * DegToRad, RadiusX * f / 2, RadiusY * f / 2);
    const TPoint centre{CenterX, CenterY};
    chart.AssignCanvasBrush(*hand.Brush(), hand.Brush()->Color(), chart.GetBackgroundColor());
    canvas.UsePen(*hand.Pen());
    // A hand without a head, such as the second hand as built, is a plain line in the hand's pen.
    if (hand.Width() == 0 && hand.Height() == 0) {
        canvas.MoveTo(centre.X, centre.Y);
        canvas.LineTo(tip.X, tip.Y);
        return;
    }
    const int length = BoundedPixels(static_cast<Int64>(std::hypot(tip.X - centre.X, tip.Y - centre.Y)));
    // The head is never longer than the hand: with 12 pixels from centre to tip, a Height of 20 is
    // cut to 12.
    canvas.DrawArrow(true, centre, tip, std::min(hand.Height(), length), hand.Width(), hand.Arrow());
}

void TClockSeries::DrawVisiblePoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    TZebBlend* blend = Transparency() > 0 ? canvas.StartBlend(chart.ChartRect(), Transparency()) : nullptr;
    // The time is read once so that all three hands show the same moment.
    const std::array<float, 3> a = HandAngles(Time());
    drawHand(*hours_, a[0]);
    drawHand(*minutes_, a[1]);
    drawHand(*seconds_, a[2]);
    if (Pointer()->Visible()) {
        // Repeats the tip formula of drawHand, so a change there has to be made here to keep the
        // pointer on the second hand's tip. The pointer has its own Visible and shows even when
        // that hand is hidden.
        const double f = seconds_->Size() * 0.01 + 1;
        const TPoint tip = PolarToPixel(a[2] * DegToRad, RadiusX * f / 2, RadiusY * f / 2);
        Pointer()->PrepareCanvas();
        Pointer()->DrawAt(tip.X, tip.Y);
    }
    // Drawn last so that it covers the place where the hands meet.
    if (center_->Visible()) {
        center_->PrepareCanvas();
        center_->DrawAt(CenterX, CenterY);
    }
    if (blend) canvas.FinishBlend(blend);
}
