/*
 * Draws a round dial with a scale bent along an arc and one or more hands over it, and can hold a
 * linear and a numeric gauge inside. AdjustInnerBounds turns the inner rectangle into the centre,
 * radii and start angle; AngleOf and AngleOfValue then map the scale to degrees, and PointAt maps
 * degrees to pixels. DrawGaugeBody lays out ticks and labels and leaves in CenterRoom the free
 * radius round the centre, which DrawCenter reads, so the body has to be drawn before the hands.
 * The hand collection and inner gauges are built on first request, so their getters change the
 * object.
 */
#include "chart/series_ext/gauges/CircularGauge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/OwnedSeries.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebProCo.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/GaugeHelpers_p.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

namespace {

// A hand needs its series while it is being built, so the item fetches it through the collection;
// a collection of another class gives null.
TChartSeries* handSeries(TCollection* collection)
{
    auto* hands = dynamic_cast<TGaugeHands*>(collection);
    return hands ? hands->Gauge() : nullptr;
}

class TCircularGaugeClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TCircularGaugeEditor"; }
};

}  // namespace

// The last arguments are also what a hand created during loading starts from, through
// ApplyPublishedDefaults. Changing one changes how stored dials that leave the value out are read.
TV_PUBLISHED(TGaugeHand)
{
    Prop("Distance", &TGaugeHand::Distance, &TGaugeHand::SetDistance, 30);
    Prop("Offset", &TGaugeHand::Offset, &TGaugeHand::SetOffset, 80);
    Prop("Value", &TGaugeHand::Value, &TGaugeHand::SetValue, 0.0);
}

TV_PUBLISHED(TGaugeHandItem) { Prop("Format", &TGaugeHandItem::Format, &TGaugeHandItem::SetFormat); }

TV_PUBLISHED(TGaugeHands) {}

TV_PUBLISHED_AS(TCircularGauge, TCircularGaugeClass)
{
    Prop("AutoPositionLinearGauge", &TCircularGauge::AutoPositionLinearGauge,
         &TCircularGauge::SetAutoPositionLinearGauge, true);
    Prop("AutoValueLinearGauge", &TCircularGauge::AutoValueLinearGauge, &TCircularGauge::SetAutoValueLinearGauge, true);
    // Not stored, since the getter and setter pass straight through to the frame, which holds the
    // angle.
    Prop("DisplayRotationAngle", &TCircularGauge::DisplayRotationAngle, &TCircularGauge::SetDisplayRotationAngle)
        .Stored(false);
    Prop("DisplayTotalAngle", &TCircularGauge::DisplayTotalAngle, &TCircularGauge::SetDisplayTotalAngle).Stored(false);
    Prop("GreenLine", &TCircularGauge::GreenLine, &TCircularGauge::SetGreenLine).Stored(false);
    // Another way to reach item 0 of Hands, which is published itself. Merely reading it can
    // create a hand.
    Prop("Hand", &TCircularGauge::FirstHand, &TCircularGauge::SetFirstHand).Stored(false);
    Prop("HandOffset", &TCircularGauge::HandOffset, &TCircularGauge::SetHandOffset).Stored(false);
    Prop("RedLine", &TCircularGauge::RedLine, &TCircularGauge::SetRedLine).Stored(false);
    Prop("Center", &TCircularGauge::Center, &TCircularGauge::SetCenter);
    Prop("Circled", &TCircularGauge::Circled, &TCircularGauge::SetCircled, true);
    Prop("EndPoint", &TCircularGauge::EndPoint, &TCircularGauge::SetEndPoint);
    Prop("FillToSemiCircle", &TCircularGauge::FillToSemiCircle, &TCircularGauge::SetFillToSemiCircle, true);
    Prop("Frame", &TCircularGauge::Frame, &TCircularGauge::SetFrame);
    Prop("Hands", &TCircularGauge::Hands, &TCircularGauge::SetHands);
    Prop("LabelsInside", &TCircularGauge::LabelsInside, &TCircularGauge::SetLabelsInside, true);
    Prop("MinorTickDistance", &TCircularGauge::MinorTickDistance, &TCircularGauge::SetMinorTickDistance, 3);
    Prop("RotateLabels", &TCircularGauge::RotateLabels, &TCircularGauge::SetRotateLabels, true);
    Prop("RotationAngle", &TCircularGauge::RotationAngle, &TCircularGauge::SetRotationAngle, 0.0);
    Prop("TotalAngle", &TCircularGauge::TotalAngle, &TCircularGauge::SetTotalAngle, 300.0);
}

// ---- hands ----

TGaugeHand::TGaugeHand(TChartSeries* series) : TGaugeSeriesPointer(series, gpHand)
{
    // HandPolygon takes the width from HorizSize and the length from Distance and Offset, so this
    // height has no part in the hand's outline.
    SetVertSize(distance_);
    SetHorizSize(5);
    Brush()->SetStyle(bsSolid);
    Brush()->InitColor(clBlack);
    Pen()->InitVisible(false);
    Gradient()->InitVisible(true);
    Gradient()->InitDirection(gdLeftRight);
    Shadow()->InitDefaults(true, clBlack, 5);
}

// The three fields are copied without their setters, so they ask for no repaint of their own. A
// source that is only a pointer skips them and copies what the base understands.
void TGaugeHand::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TGaugeHand*>(source)) {
        distance_ = s->distance_;
        offset_ = s->offset_;
        value_ = s->value_;
    }
    TGaugeSeriesPointer::Assign(source);
}

// Percent of the radius that the tail reaches past the centre, on the side away from the value. At
// zero or less the hand starts at the centre.
void TGaugeHand::SetDistance(int value)
{
    if (AssignIfChanged(distance_, value)) InvalidateChart();
}

// Percent of the radius at which the tip lies; below 1 RadialPoint leaves the tip at the centre.
void TGaugeHand::SetOffset(int value)
{
    if (AssignIfChanged(offset_, value)) InvalidateChart();
}

// For the first hand a value set here lasts until the next DrawHand, which writes the gauge's own
// value over it. Further hands keep theirs.
void TGaugeHand::SetValue(double value)
{
    if (AssignIfChanged(value_, value)) InvalidateChart();
}

TGaugeHandItem::TGaugeHandItem(TCollection* collection)
    : TCollectionItem(collection), format_(std::make_unique<TGaugeHand>(handSeries(collection)))
{
    // What the stream leaves out is the default.
    if (TChartSeries* s = handSeries(collection); s && s->IsLoading()) ApplyPublishedDefaults(*format_);
}

TGaugeHandItem::~TGaugeHandItem() = default;

// The settings go into the existing hand object, so a pointer taken earlier from Format() stays
// valid.
void TGaugeHandItem::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TGaugeHandItem*>(source))
        format_->Assign(s->format_.get());
    else
        TCollectionItem::Assign(source);
}

// The gauge is kept as a series beside its role as owner, because handSeries asks for it each time
// an item is built.
TGaugeHands::TGaugeHands(TChartSeries* gauge) : TOwnedCollection(gauge, TGaugeHandItem::StaticClass()), gauge_(gauge) {}

// Puts a look of its own over the one from TGaugeHand's constructor: a solid colour, transparency
// and a tail of 25 instead of 30. The setters run after the item has joined the collection.
TGaugeHandItem* TGaugeHands::AddHand(double value)
{
    // The cast holds because the constructor named TGaugeHandItem as the collection's item class.
    auto* item = static_cast<TGaugeHandItem*>(Add());
    TGaugeHand& hand = *item->Format();
    hand.SetGaugeStyle(gpHand);
    hand.Brush()->SetColor(Rgb(255, 0, 0));
    hand.SetTransparency(70);
    hand.SetDistance(25);
    hand.SetValue(value);
    return item;
}

// ---- dial ----

TCircularGauge::TCircularGauge(TComponent* owner)
    : TCustomGaugeMinMax(owner),
      center_(std::make_unique<TGaugeSeriesPointer>(this, gpCenter)),
      endPoint_(std::make_unique<TGaugeSeriesPointer>(this, gpCenter)),
      frame_(std::make_unique<TCircularFrame>())
{
    // IsRound follows circled_ and has to change with it, as in Assign and SetCircled.
    IsRound = true;
    SetMinorTickDistance(3);
    center_->SetSymbolSize(16);
    center_->Gradient()->InitVisible(true);
    center_->Pen()->InitVisible(false);
    center_->InitStyle(psCircle);
    center_->Shadow()->InitDefaults(true, clBlack, 2);
    endPoint_->InitStyle(psCircle);
    endPoint_->Brush()->InitColor(clWhite);

    frame_->InitCircled(true);
    frame_->InitVisible(true);
    frame_->SetWidth(6);

    // With these limits the stretch from 70 to 80 carries neither band.
    TGaugePointerRange* green = GreenLine();
    green->SetEndValue(70);
    green->Pen()->SetVisible(false);
    TGaugePointerRange* red = RedLine();
    red->SetStartValue(80);
    red->SetEndValue(100);
    red->Pen()->SetVisible(false);
    // The face takes the recorded scheme's gradient from the start, as its stored default.
    TZebGradient& face = *Face()->Gradient();
    face.InitColors(SchemeColor(3), SchemeColor(4), SchemeColor(5));
    face.InitVisible(true);
}

TCircularGauge::~TCircularGauge() = default;

void TCircularGauge::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCircularGauge*>(source)) {
        center_->Assign(s->center_.get());
        circled_ = s->circled_;
        IsRound = circled_;
        endPoint_->Assign(s->endPoint_.get());
        // The field is tested instead of calling Hands(), which would create a collection in the
        // source. A source without hands takes them from this gauge too, until Hands() is next
        // called.
        if (s->hands_)
            Hands()->Assign(s->hands_.get());
        else
            hands_.reset();
        labelsInside_ = s->labelsInside_;
        autoPositionLinear_ = s->autoPositionLinear_;
        autoValueLinear_ = s->autoValueLinear_;
        // The same holds for the inner gauges: asking the source through its getter would create
        // one there, and a gauge the source lacks is freed here together with its axes.
        if (s->innerLinear_)
            InnerLinearGauge()->Assign(s->innerLinear_);
        else
            releaseInnerGauge(innerLinear_);
        autoPositionNumeric_ = s->autoPositionNumeric_;
        autoValueNumeric_ = s->autoValueNumeric_;
        if (s->innerNumeric_)
            InnerNumericGauge()->Assign(s->innerNumeric_);
        else
            releaseInnerGauge(innerNumeric_);
        rotateLabels_ = s->rotateLabels_;
        fillToSemiCircle_ = s->fillToSemiCircle_;
        rotationAngle_ = s->rotationAngle_;
        totalAngle_ = s->totalAngle_;
        frame_->Assign(s->frame_.get());
    }
    TCustomGaugeMinMax::Assign(source);
}

void TCircularGauge::SetParentChart(TCustomAxisPanel* value)
{
    TCustomGaugeMinMax::SetParentChart(value);
    frame_->SetParentPanel(value);
    // BeforeDestruction lets the inner gauges go by itself, so during destruction they are not
    // moved again. Otherwise they are series of their own and have to follow the dial to its
    // chart.
    if (IsDestroying()) return;
    if (innerLinear_) innerLinear_->SetParentChart(value);
    if (innerNumeric_) innerNumeric_->SetParentChart(value);
}

void TCircularGauge::SetActive(bool value)
{
    // The inner gauges' state is recorded only on the step from shown to hidden. If a second
    // SetActive(false) came in here, it would record both as hidden and neither would return with
    // the dial.
    if (!value && Active()) {
        innerLinearShown_ = innerLinear_ && innerLinear_->Active();
        innerNumericShown_ = innerNumeric_ && innerNumeric_->Active();
        if (innerLinear_) innerLinear_->SetActive(false);
        if (innerNumeric_) innerNumeric_->SetActive(false);
    }
    // Taken before the base changes the state. SetActive(true) on a dial already shown then leaves
    // alone an inner gauge that was switched off separately.
    const bool wasHidden = !Active();
    TCustomGaugeMinMax::SetActive(value);
    if (value && wasHidden) {
        if (innerLinear_ && innerLinearShown_) innerLinear_->SetActive(true);
        if (innerNumeric_ && innerNumericShown_) innerNumeric_->SetActive(true);
    }
}

// The first call creates the collection with one hand at 0, so a dial has a needle without any
// setup. A collection emptied later stays empty.
TGaugeHands* TCircularGauge::Hands()
{
    if (!hands_) {
        // Has to be set before the scheme is applied: ApplyColorScheme returns before styling the
        // hands while this pointer is null.
        hands_ = std::make_unique<TGaugeHands>(this);
        hands_->AddHand(0);
        // The scheme styles the new hand; the face keeps what was set or read (its scheme
        // colours are its starting values).
        TZebGradient& face = *Face()->Gradient();
        const bool visible = face.Visible();
        const TColor start = face.StartColor(), mid = face.MidColor(), end = face.EndColor();
        // The second argument is the highest index, not the count: 20 colours pass 19. The call
        // restyles the whole gauge, not just the new hand, hence the saving and restoring around
        // it.
        ApplyColorScheme(colorScheme_.data(), static_cast<int>(colorScheme_.size()) - 1);
        face.SetStartColor(start);
        face.SetMidColor(mid);
        face.SetEndColor(end);
        face.SetVisible(visible);
    }
    return hands_.get();
}

void TCircularGauge::SetHands(TGaugeHands* value) { Hands()->Assign(value); }

// Adds a hand at 0 if the collection has been emptied, so the caller gets an object in either
// case.
TGaugeHand* TCircularGauge::FirstHand()
{
    TGaugeHands* hands = Hands();
    if (hands->Count() == 0) hands->AddHand(0);
    return hands->Hand(0)->Format();
}

// On an emptied collection this does nothing, while FirstHand would add a hand. On a new dial
// Hands() has just made one, so the assignment takes effect.
void TCircularGauge::SetFirstHand(TGaugeHand* value)
{
    if (Hands()->Count() > 0) FirstHand()->Assign(value);
}

TFramedBorder* TCircularGauge::Frame() const { return frame_.get(); }

TFramedBorder* TCircularGauge::GaugeFrame() const { return frame_.get(); }

void TCircularGauge::SetFrame(TFramedBorder* value)
{
    if (value) frame_->Assign(value);
}

// The opening of the face and frame is kept apart from that of the scale: DrawFace goes by this
// angle, the ticks and hands by totalAngle_.
int TCircularGauge::DisplayTotalAngle() const { return frame_->TotalAngle(); }

void TCircularGauge::SetDisplayTotalAngle(int value) { frame_->SetTotalAngle(value); }

int TCircularGauge::DisplayRotationAngle() const { return frame_->RotationAngle(); }

void TCircularGauge::SetDisplayRotationAngle(int value) { frame_->SetRotationAngle(value); }

void TCircularGauge::SetCircled(bool value)
{
    Change(circled_, value);
    IsRound = circled_;
}

// At 360 both ends of the scale fall on the same spot, and TickOffsets then leaves out the tick at
// the maximum.
void TCircularGauge::SetTotalAngle(double value) { Change(totalAngle_, std::clamp(value, 0.0, 360.0)); }

void TCircularGauge::InitScaleAxis()
{
    TCustomGaugeMinMax::InitScaleAxis();
    if (TChartAxis* axis = ScaleAxis()) {
        axis->Title()->SetCaption("");
        // Zero lets LabelStep search for a step that fits. Another increment is used as it stands,
        // even where labels then overlap.
        axis->SetIncrement(0);
        axis->LabelsFont()->SetColor(Rgb(192, 192, 192));
    }
}

// Pulls the value up to the new minimum: with a minimum of 20, a value of 10 becomes 20 and one of
// 50 stays.
void TCircularGauge::SetMinimum(double value)
{
    TCustomGaugeMinMax::SetMinimum(value);
    SetValue(std::max(Value(), value));
}

// Takes the distance from Minimum(), not the value itself, and gives degrees in PointAt's sense.
// With a range of 100, a total of 300 and no rotation, StartAngle is 30: offset 0 gives -60 (lower
// left), 50 gives 90 (top) and 100 gives 240 (lower right). An empty range puts everything at the
// start.
double TCircularGauge::AngleOf(double x) const
{
    return (ValueRange != 0 ? x * totalAngle_ / ValueRange : 0) + StartAngle - 90;
}

// Takes a value on the scale and counts clockwise from straight down, so the result is 90 more
// than AngleOf gives for the same place. On a scale of 0 to 100 without rotation the value 50
// gives 180, the top. Mixing up the two turns a drawing by a quarter.
double TCircularGauge::AngleOfValue(double value) const
{
    const double k = ValueRange != 0 ? totalAngle_ / ValueRange : 1;
    return (value - Minimum()) * k + StartAngle;
}

// Angle 0 lies left of the centre, 90 above it and 180 to the right, so angles grow clockwise on
// the screen. Separate radii let the same formula serve an ellipse.
TPoint TCircularGauge::PointAt(double angle, double rx, double ry) const
{
    return {CenterPoint.X - RoundPixel(std::cos(angle * DegToRad) * rx),
            CenterPoint.Y - RoundPixel(std::sin(angle * DegToRad) * ry)};
}

int TCircularGauge::PercentOfRadius(double percent) const
{
    if (percent <= 0) return 0;
    double m = std::min(XRadius, YRadius);
    // Percentages end at the inner ends of the ticks when the axis shows. With radii of 100 and
    // 120 and ticks of 10, 80 percent is 72 pixels.
    if (const TChartAxis* axis = GetHorizAxis(); axis && axis->Visible()) m -= TickLength();
    return RoundPixel(percent * m / 100);
}

// Goes from the centre towards the rim at the angle and stops at the percentage of the smaller
// radius, so on an ellipse a hand keeps its length as it turns. A rim point nearer than that is
// returned as it is.
TPoint TCircularGauge::RadialPoint(double percent, double angle) const
{
    if (percent < 1) return CenterPoint;
    const TPoint p = PointAt(angle, XRadius, YRadius);
    const double dx = p.X - CenterPoint.X, dy = p.Y - CenterPoint.Y;
    const double dist = std::hypot(dx, dy);
    const double limit = PercentOfRadius(percent);
    // The test for zero also keeps a dial without size from dividing by zero below.
    if (dist <= limit || dist == 0) return p;
    return {CenterPoint.X + RoundPixel(dx * limit / dist),
            CenterPoint.Y + RoundPixel(dy * limit / dist)};
}

// Builds the outline in order round the hand. The tail lies opposite to the value and is HorizSize
// wide to either side of the middle line. A triangle runs straight from there to the tip; other
// styles narrow to a neck 12 pixels before it. With a HorizSize of 5 the hand is 10 pixels wide at
// the tail and 6 at the neck.
std::vector<TPoint> TCircularGauge::HandPolygon(const TGaugeHand& hand, double angle, int tail, TPoint tip) const
{
    const double c = std::cos(angle * DegToRad), s = std::sin(angle * DegToRad);
    // Screen direction of the angle is (-cos, -sin); its perpendicular is (sin, -cos).
    const auto perp = [&](double x, double y, double a) {
        return TPoint{RoundPixel(x + s * a), RoundPixel(y - c * a)};
    };
    const double tx = CenterPoint.X + c * tail, ty = CenterPoint.Y + s * tail;
    const double hw = hand.HorizSize();
    std::vector<TPoint> points{perp(tx, ty, -hw), perp(tx, ty, hw)};
    if (hand.Style() == psTriangle) {
        points.push_back(tip);
        return points;
    }
    const double nx = tip.X + c * 12, ny = tip.Y + s * 12;
    // Starts on the side where the tail's second corner lies; with the two neck points exchanged
    // the outline would cross itself.
    points.push_back(perp(nx, ny, hw - 2));
    points.push_back(tip);
    points.push_back(perp(nx, ny, 2 - hw));
    return points;
}

namespace {

using TLabelQuad = std::array<std::array<double, 2>, 4>;

// Whether two convex quadrilaterals come closer than the clearance: no edge normal of either
// separates them by that much.
bool quadsMeet(const TLabelQuad& p, const TLabelQuad& q, double clearance)
{
    const auto span = [](const TLabelQuad& quad, double nx, double ny) {
        double lo = quad[0][0] * nx + quad[0][1] * ny, hi = lo;
        for (const auto& c : quad) {
            const double d = c[0] * nx + c[1] * ny;
            lo = std::min(lo, d), hi = std::max(hi, d);
        }
        return std::pair{lo, hi};
    };
    for (const TLabelQuad* quad : {&p, &q})
        for (size_t i = 0; i < 4; ++i) {
            const auto& a = (*quad)[i];
            const auto& b = (*quad)[(i + 1) % 4];
            const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
            // An edge without length has no normal, and dividing by its length would spoil the
            // test. A label with no width has two such edges.
            if (length == 0) continue;
            // The normal is brought to length 1 because the clearance is in pixels and is compared
            // with the projections directly.
            const double nx = (b[1] - a[1]) / length, ny = (a[0] - b[0]) / length;
            const auto [plo, phi] = span(p, nx, ny);
            const auto [qlo, qhi] = span(q, nx, ny);
            // One direction with enough room proves the two apart. With spans of 0 to 10 and 14 to
            // 20 and a clearance of 4 the search ends here; had the second begun at 13, the next
            // normal would have to decide.
            if (qlo - phi >= clearance || plo - qhi >= clearance) return false;
        }
    return true;
}

// Two labels closer than a space between them read as one number ("01,000").
double labelGap(TCanvas3D& canvas) { return std::max(2, canvas.TextWidth(" ")); }

// The rows of a text cell of height h that the label's characters ink: digits and signs leave the
// leading above them and the descent below blank; anything else may reach either edge.
std::pair<double, double> inkedRows(const String& text, double h)
{
    // A cell 12 high counts from row 2 to row 10 for plain numbers. A comma or a letter, as in
    // "1,000", brings back the full height.
    if (text.find_first_not_of("0123456789+-.:% ") != String::npos) return {0, h};
    return {h / 6, h - h / 6};
}

// The distance from a point to a convex quadrilateral (0 inside it).
double distanceTo(const TLabelQuad& quad, double x, double y)
{
    double nearest = std::numeric_limits<double>::max();
    bool inside = true;
    for (size_t i = 0; i < 4; ++i) {
        const auto& a = quad[i];
        const auto& b = quad[(i + 1) % 4];
        const double ex = b[0] - a[0], ey = b[1] - a[1], l2 = ex * ex + ey * ey;
        // Clamping keeps the nearest point on the edge itself and not on its extension. An edge
        // without length stands for its first corner.
        const double t = l2 > 0 ? std::clamp(((x - a[0]) * ex + (y - a[1]) * ey) / l2, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(x - a[0] - t * ex, y - a[1] - t * ey));
        // The point has to lie on the same side of each edge as a corner across from it. Comparing
        // with that corner makes the test work whichever way round the corners run.
        const double side = ex * (y - a[1]) - ey * (x - a[0]);
        const auto& c = quad[(i + 2) % 4];
        inside = inside && side * (ex * (c[1] - a[1]) - ey * (c[0] - a[0])) >= 0;
    }
    return inside ? 0 : nearest;
}

// The smallest of 1, 2, 5 times a power of ten not below x.
double niceStepFrom(double x) { return NiceStep(x * (1 - 1e-12)); }

}  // namespace

// The cap keeps ticks from filling a small dial: with a smaller radius of 40 they are at most 8
// long. Labels, hands and the drawn ticks share this length, so they stay in line with each other.
double TCircularGauge::TickLength() const
{
    return std::min<double>(Ticks()->VertSize(), std::min(XRadius, YRadius) / 5.0);
}

// Gives the point where the middle of the text's upper edge goes, which fits only centred text
// output. DrawGaugeBody prints from it and labelQuad measures from it, so overlap tests and
// drawing agree.
TPoint TCircularGauge::labelAnchor(double angle, double rx, double ry, int textHeight) const
{
    const double tick = TickLength(), h = textHeight;
    if (rotateLabels_) {
        // Rotated text hangs from its anchor towards the centre. Inside, it starts a quarter of
        // its height past the ticks; outside, it starts one height beyond the rim and so ends at
        // the rim.
        const double r = labelsInside_ ? -tick - h / 4 : h;
        return PointAt(angle, rx + r, ry + r);
    }
    const TPoint p = labelsInside_ ? PointAt(angle, rx - tick - h / 2, ry - tick - h / 2) : PointAt(angle, rx + h, ry + h / 2);
    // Upright text hangs down from its anchor, so half its height is taken off to centre it on the
    // point.
    return {p.X, p.Y - textHeight / 2};
}

// Takes an offset from the minimum, as AngleOf does. The width is measured with the font now in
// the canvas, so the axis's label font has to be selected before the call.
TLabelQuad TCircularGauge::labelQuad(double offset, double rx, double ry, int textHeight) const
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const double d = AngleOf(offset);
    const TPoint p = labelAnchor(d, rx, ry, textHeight);
    const String text = FormatValueText(Minimum() + offset);
    const double w = canvas.TextWidth(text);
    // The inked part of the text: centred on its anchor and hanging from it, turned with the text
    // when rotated.
    const auto [top, bottom] = inkedRows(text, textHeight);
    const double a = rotateLabels_ ? (90 - d) * std::numbers::pi / 180 : 0;
    // The first pair runs along the text, the second down through it. At the top of the dial the
    // angle is 90, the turn is 0, and they are plain right and down, just as for upright labels.
    const double ux = std::cos(a), uy = -std::sin(a), vx = std::sin(a), vy = std::cos(a);
    const double along[] = {-w / 2, w / 2, w / 2, -w / 2}, down[] = {top, top, bottom, bottom};
    TLabelQuad quad;
    for (size_t i = 0; i < 4; ++i) quad[i] = {p.X + along[i] * ux + down[i] * vx, p.Y + along[i] * uy + down[i] * vy};
    return quad;
}

bool TCircularGauge::labelsMeet(const std::vector<double>& offsets, double rx, double ry, int textHeight) const
{
    // The calls to front() and back() below need a label to exist, and a single one has no other
    // to meet.
    if (offsets.size() < 2) return false;
    const double gap = labelGap(*ParentChart()->Canvas3D());
    std::vector<TLabelQuad> quads;
    quads.reserve(offsets.size());
    for (const double offset : offsets) quads.push_back(labelQuad(offset, rx, ry, textHeight));
    // The last faces the first across the rest of the circle: where they meet, it is left out.
    if (quadsMeet(quads.back(), quads.front(), gap)) quads.pop_back();
    // Every pair, not only neighbours: on a small dial wide labels reach across it to others.
    for (size_t i = 0; i < quads.size(); ++i)
        for (size_t j = i + 1; j < quads.size(); ++j)
            if (quadsMeet(quads[i], quads[j], gap)) return true;
    return false;
}

double TCircularGauge::LabelStep(int rx, int ry) const
{
    TChartAxis* axis = GetHorizAxis();
    const double s = axis ? axis->Increment() : 0;
    // A fixed increment skips the search. Without an axis the step is 0, for which TickOffsets
    // gives no ticks.
    if (s != 0 || !axis) return s;
    // The axis spans the scale along the arc.
    const double arc = std::sqrt((static_cast<double>(rx) * rx + static_cast<double>(ry) * ry) / 2) * totalAngle_ *
                       std::numbers::pi / 180;
    // A step is never finer than a thousandth of the range. The arc length uses the root mean
    // square of the two radii: a circle of radius 100 over 300 degrees gives about 524 pixels.
    const double axisStep = std::max(ValueRange / 1000, AxisLabelStep(*axis, RoundHalfEven(arc)));
    // Without labels nothing can overlap, so the axis's own step will do.
    if (!axis->Labels() || ValueRange == 0) return axisStep;
    // The finest step of 1, 2, 5 times a power of ten whose labels all stand apart, searched from
    // one whose labels could not even fit side by side along the arc.
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // labelQuad measures with the canvas's current font, so the search has to run with the one the
    // labels are printed in.
    canvas.UseFont(*axis->LabelsFont());
    const int h = canvas.TextHeight("0");
    const double narrowest = std::max(1, std::min(h, canvas.TextWidth("0")));
    // With a range of 100, an arc of 524 and a narrowest side of 6, labels need at least 1.15
    // each, so the search begins at 2. Finer steps cannot fit and are not tried.
    double step = niceStepFrom(std::max(ValueRange / 1000, ValueRange * narrowest / std::max(1.0, arc)));
    for (int tries = 0; tries < 64 && step < ValueRange; ++tries) {
        if (!labelsMeet(TickOffsets(step), rx, ry, h)) break;
        // NiceStep moves on from a step that is already round, so this takes the next of the
        // series, such as 2 to 5 and then 10.
        step = NiceStep(step);
    }
    return step;
}

std::vector<double> TCircularGauge::TickOffsets(double step) const
{
    std::vector<double> offsets;
    // A range or step of zero gives no offsets at all, and with that no ticks and no labels.
    if (ValueRange == 0 || step <= 0) return offsets;
    const float s = static_cast<float>(step);
    // On a full circle the maximum falls on the minimum and is left out: a range of 100 with step
    // 20 gives 0 to 80 there, but 0 to 100 on an open arc.
    const bool full = totalAngle_ >= 360;
    // A step too fine for the range (or below the float's resolution of it) stops where an axis
    // stops labelling.
    for (float c = 0; (full ? c < ValueRange : c <= ValueRange) && offsets.size() < static_cast<size_t>(MaxAxisLabels); c += s)
        offsets.push_back(c);
    return offsets;
}

String TCircularGauge::FormatValueText(double value) const { return FormatFloat(ValueFormat(), value); }

void TCircularGauge::calcRadii()
{
    XRadius = InnerBounds.Width() / 2;
    YRadius = InnerBounds.Height() / 2;
    CenterPoint = {(InnerBounds.Left + InnerBounds.Right) / 2, (InnerBounds.Top + InnerBounds.Bottom) / 2};
}

// With circled_ off the rectangle keeps its proportions, and the two radii may differ.
void TCircularGauge::CalcGaugeBounds()
{
    TCustomGaugeMinMax::CalcGaugeBounds();
    if (circled_)
        TCircledSeries::KeepRectRound(GaugeBounds.Width() / 2, GaugeBounds.Height() / 2,
                                      TCircledSeries::ScreenPixelRatio(ParentChart()->Printing()), GaugeBounds);
}

void TCircularGauge::AdjustInnerBounds()
{
    TCustomGaugeMinMax::AdjustInnerBounds();
    // The part of the circle the scale leaves open is split evenly about the bottom: a total of
    // 300 leaves 60, so the scale begins 30 degrees past straight down. The radii are worked out
    // only after the base has set the inner bounds.
    StartAngle = (360 - totalAngle_) / 2 + rotationAngle_;
    calcRadii();
}

void TCircularGauge::DrawFace()
{
    TZebShape& face = *Face();
    if (face.Visible()) {
        const int total = DisplayTotalAngle();
        if (total >= 360)
            face.DrawInRect(InnerBounds, 0, 0);
        else if (total > 0) {
            // The arc from the display rotation, closed by its chord.
            const double rx = InnerBounds.Width() / 2.0, ry = InnerBounds.Height() / 2.0;
            const double cx = InnerBounds.Left + rx, cy = InnerBounds.Top + ry;
            // Here angles run clockwise from the right, unlike in PointAt, so 135 is the lower
            // left. A total of 270 without rotation ends at 405, the lower right, with the opening
            // centred at the bottom.
            const double start = DisplayRotationAngle() + 135;
            std::vector<TPointFloat> points;
            points.reserve(static_cast<size_t>(total) + 1);
            // One corner for each degree with both ends included, hence one point more than the
            // total.
            for (int d = 0; d <= total; ++d) {
                const double a = (start + d) * DegToRad;
                points.push_back(
                    {static_cast<float>(cx + std::cos(a) * rx), static_cast<float>(cy + std::sin(a) * ry)});
            }
            TCanvas3D& canvas = *ParentChart()->Canvas3D();
            canvas.UseBrushColored(*face.Brush(), face.Color());
            // Without this the closing chord would be outlined as well.
            canvas.Pen()->SetStyle(psClear);
            canvas.PolygonFloat(points);
        }
    }
    // The ranges belong to the scale and are drawn even when the face is hidden.
    DrawRanges();
}

void TCircularGauge::bindInnerGauge(TCustomGauge& gauge)
{
    HideOwnedSeries(gauge);
    gauge.SetActive(false);
    if (TCustomAxisPanel* chart = ParentChart()) {
        gauge.SetParentChart(chart);
        // The inner gauge gets a pair of axes of its own, so its scale and label settings do not
        // touch the dial's. releaseInnerGauge frees them again.
        TChartAxis* horiz = chart->CustomAxes()->AddAxis();
        horiz->SetHorizontal(true);
        TChartAxis* vert = chart->CustomAxes()->AddAxis();
        gauge.SetCustomHorizAxis(horiz);
        gauge.SetCustomVertAxis(vert);
    }
    // Has Notification called when the gauge is freed elsewhere, so that the pointer to it can be
    // cleared.
    gauge.FreeNotification(this);
}

// Creates the gauge on first use, switched off until it is activated. Code that only needs to know
// whether there is one reads innerLinear_ instead.
TLinearGauge* TCircularGauge::InnerLinearGauge()
{
    if (!innerLinear_) {
        innerLinear_ = new TLinearGauge(this);
        bindInnerGauge(*innerLinear_);
        innerLinear_->SetHorizontal(false);
        innerLinear_->GreenLine()->SetVisible(false);
        innerLinear_->RedLine()->SetVisible(false);
        innerLinear_->Face()->SetTransparent(true);
        innerLinear_->MaxValueIndicator()->SetVisible(false);
        if (TChartAxis* axis = innerLinear_->ScaleAxis()) {
            if (axis->HasTitle()) axis->Title()->SetVisible(false);
            axis->LabelsFont()->SetSize(7);
            axis->LabelsFont()->SetColor(SchemeColor(16));
        }
    }
    return innerLinear_;
}

TNumericGauge* TCircularGauge::InnerNumericGauge()
{
    if (!innerNumeric_) {
        innerNumeric_ = new TNumericGauge(this);
        bindInnerGauge(*innerNumeric_);
        // Keeps a single marker. The loop ends only because a freed marker leaves the collection.
        TNumericMarkers& markers = innerNumeric_->Markers();
        while (markers.Count() > 1) TObject::Free(markers.Marker(markers.Count() - 1));
        innerNumeric_->ValueMarker()->Shape()->Font()->SetSize(12);
    }
    return innerNumeric_;
}

// A strip below the centre, a quarter of the inner width wide. At an inner height of 215 it runs
// from 78 to 100 pixels below the centre.
TRect TCircularGauge::InnerNumericBounds() const
{
    const int a = InnerBounds.Width() / 8, h = InnerBounds.Height();
    return Rect(CenterPoint.X - a, CenterPoint.Y + RoundPixel(h / 2.75), CenterPoint.X + a,
                 CenterPoint.Y + RoundPixel(h / 2.15));
}

// The upright form is narrower and reaches from a fifth of the height below the centre down to the
// rim; the level form is wider and stops short of the rim. At 200 by 200 the upright one is 40
// wide and runs from 40 to 100 below the centre.
TRect TCircularGauge::InnerLinearBounds(bool horizontal) const
{
    const int w = InnerBounds.Width(), h = InnerBounds.Height();
    const int cx = CenterPoint.X, cy = CenterPoint.Y;
    if (horizontal) {
        const int a = w / 7;
        return Rect(cx - a, cy + RoundPixel(h / 2.9), cx + a,
                     cy + RoundPixel(h / 2.15));
    }
    const int a = w / 10;
    return Rect(cx - a, cy + RoundPixel(h / 5.0), cx + a,
                 cy + RoundPixel(h / 2.0));
}

void TCircularGauge::DrawVisiblePoints()
{
    TCustomGaugeMinMax::DrawVisiblePoints();
    if (innerLinear_) {
        // With the automatic settings on, a value or place given to the inner gauge directly lasts
        // only until the next paint. Nothing is drawn for it here; it only receives its data.
        if (autoValueLinear_) innerLinear_->SetValue(Value());
        if (autoPositionLinear_) innerLinear_->CustomBounds = InnerLinearBounds(innerLinear_->Horizontal());
    }
    if (innerNumeric_) {
        if (autoValueNumeric_) innerNumeric_->SetValue(Value());
        if (autoPositionNumeric_) innerNumeric_->CustomBounds = InnerNumericBounds();
    }
}

template <class G>
void TCircularGauge::releaseInnerGauge(G*& gauge)
{
    if (!gauge) return;
    G* g = gauge;
    // Cleared before the gauge is freed, so nothing called during the freeing can reach a
    // half-destroyed object through the field.
    gauge = nullptr;
    // Read now, because the gauge is gone once it is freed. A chart that is being destroyed keeps
    // its axes to itself.
    TChartAxis* axes[] = {g->CustomHorizAxis(), g->CustomVertAxis()};
    TObject::Free(g);
    // The axes were made for the inner gauge alone.
    if (TCustomAxisPanel* chart = ParentChart(); chart && !chart->IsDestroying())
        for (TChartAxis* axis : axes) TObject::Free(axis);
}

// The inner gauges go first, while the parent chart can still be asked for, as freeing their axes
// depends on it.
void TCircularGauge::BeforeDestruction()
{
    releaseInnerGauge(innerLinear_);
    releaseInnerGauge(innerNumeric_);
    TCustomGaugeMinMax::BeforeDestruction();
}

// A gauge freed by other code would otherwise leave a dangling pointer behind the null tests made
// on these fields.
void TCircularGauge::Notification(TComponent* component, TOperation operation)
{
    TCustomGaugeMinMax::Notification(component, operation);
    if (operation == opRemove && component == innerLinear_) innerLinear_ = nullptr;
    if (operation == opRemove && component == innerNumeric_) innerNumeric_ = nullptr;
}

void TCircularGauge::DrawRange(TGaugePointerRange& range)
{
    if (!range.Visible()) return;
    // The scale may have shrunk since the range was written.
    const double start = std::max(range.StartValue(), Minimum());
    const double end = std::min(range.EndValue(), Maximum());
    // A range wholly off the scale ends here: 80 to 100 on a scale of 0 to 50 becomes 80 to 50.
    if (start >= end) return;
    // Position moves the band inwards by a percentage of the smaller radius: at radius 100, 10
    // sets it 10 pixels in from each side.
    const int d = RoundPixel(static_cast<double>(std::min(XRadius, YRadius)) * range.Position() / 100.0);
    const TRect rect = Rect(InnerBounds.Left + d, InnerBounds.Top + d, InnerBounds.Right - d, InnerBounds.Bottom - d);
    range.DrawArcBand(rect, AngleOfValue(end), AngleOfValue(start));
}

void TCircularGauge::DrawGaugeBody()
{
    // Stays at this value when no label is drawn, which leaves the cap at its full size.
    CenterRoom = std::numeric_limits<double>::max();
    TChartAxis* axis = GetHorizAxis();
    if (!axis || !axis->Visible()) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    double rx = XRadius, ry = YRadius;
    if (axis->Axis()->Visible()) {
        canvas.Brush()->SetStyle(bsClear);
        int widest = 0;
        const auto arc = [&](TZebPen& pen, double from, double to) {
            canvas.UsePen(pen);
            canvas.ArcByAngles(InnerBounds.Left, InnerBounds.Top, InnerBounds.Right, InnerBounds.Bottom,
                               static_cast<float>(from), static_cast<float>(to));
            widest = std::max(widest, pen.Width());
        };
        TGaugeRanges& ranges = *AxisRanges();
        if (ranges.Count() == 0) {
            // The canvas arc runs from the maximum back to the minimum, so rotation counts the
            // other way. StartAngle already contains it once; taking it off twice leaves it
            // negative. With a total of 300 and a rotation of 20 the arc starts at 50 + 270 - 40 =
            // 280, against 300 without rotation.
            const double o = 270 - 2 * rotationAngle_;
            arc(*axis->Axis(), StartAngle + o, StartAngle + o + totalAngle_);
        } else {
            // The line in pieces, each in its range's pen; canvas angles run against the scale.
            const double o = -2 * rotationAngle_;
            for (int i = 0; i < ranges.Count(); ++i) {
                const TGaugeRange& range = *ranges.Range(i);
                // Measuring from the maximum mirrors the scale: on 0 to 100 a range starting at 20
                // is placed as offset 80.
                arc(*range.Format()->Pen(), AngleOf(Maximum() - range.StartValue()) + o,
                    AngleOf(Maximum() - range.EndValue()) + o);
            }
        }
        // Ticks and labels begin inside the line, clear of its widest pen: a width of 4 moves them
        // in by 3 pixels.
        const int n = widest / 2 + 1;
        rx -= n;
        ry -= n;
    }
    const double step = LabelStep(RoundPixel(rx), RoundPixel(ry));
    const bool labels = axis->Labels();
    const double tickLength = TickLength();
    canvas.UseFont(*axis->LabelsFont());
    const int h = labels ? canvas.TextHeight("0") : 0;
    const TTextAlign oldAlign = canvas.GetTextAlignment();
    // The label geometry takes the anchor as the middle of the text, so printing needs this
    // alignment. The old one is put back after the loop.
    canvas.SetTextAlignment(TA_CENTER);
    canvas.Brush()->SetStyle(bsClear);
    const std::vector<double> offsets = TickOffsets(step);
    // The last label faces the first across the rest of the circle: where they meet, it is left
    // out rather than printed into the first.
    bool lastLabel = true;
    if (labels && offsets.size() >= 2)
        lastLabel = !quadsMeet(labelQuad(offsets.front(), rx, ry, h), labelQuad(offsets.back(), rx, ry, h),
                               labelGap(canvas));
    for (const double c : offsets) {
        const double d = AngleOf(c);
        const double w = Ticks()->HorizSize();
        // The width is in degrees, so ticks grow with the dial, and the outer end is twice as wide
        // as the inner: a HorizSize of 10 spans 4 degrees at the rim and 2 at the inner end.
        const std::array<TPoint, 4> quad{PointAt(d + 0.2 * w, rx, ry), PointAt(d - 0.2 * w, rx, ry),
                                         PointAt(d - 0.1 * w, rx - tickLength, ry - tickLength),
                                         PointAt(d + 0.1 * w, rx - tickLength, ry - tickLength)};
        Ticks()->DrawGaugeShape(quad, PointAt(d, rx, ry));
        // Comparing for equality is exact here, since both numbers come from the same vector. The
        // tick of a dropped label has already been drawn.
        if (!labels || (c == offsets.back() && !lastLabel)) continue;
        // Keeps the distance to the nearest label, less one pixel of space. DrawCenter limits the
        // cap to it.
        CenterRoom = std::min(CenterRoom, distanceTo(labelQuad(c, rx, ry, h), CenterPoint.X, CenterPoint.Y) - 1);
        // Selected again for each label because the tick shape is drawn in between.
        canvas.UseFont(*axis->LabelsFont());
        const String text = FormatValueText(Minimum() + c);
        const TPoint p = labelAnchor(d, rx, ry, h);
        if (rotateLabels_)
            canvas.RotatedTextOut(p.X, p.Y, text, 90 - d);
        else
            canvas.TextOut(p.X, p.Y, text);
    }
    canvas.SetTextAlignment(oldAlign);
    const int m = std::min(axis->MinorTickCount(), MaxAxisLabels);
    if (ValueRange != 0 && MinorTicks()->Visible() && m > 0 && step != 0) {
        // With a step of 10 and 4 minor ticks they fall at 2, 4, 6 and 8 after each main tick.
        const double minor = step / (m + 1);
        const double dist = MinorTickDistance();
        // No more minor ticks in all than an axis labels, however fine the steps.
        int k = 0, drawn = 0;
        // Only whole steps are filled: a range of 95 with step 10 has no minor ticks after 90. The
        // small tolerance keeps rounding in the running sum from losing the last whole step.
        for (double c = 0; ValueRange - step >= c - 1e-9 && k < MaxAxisLabels && drawn < MaxAxisLabels; c += step, ++k)
            for (int j = 1; j <= m && drawn < MaxAxisLabels; ++j, ++drawn) {
                const TPoint p = PointAt(AngleOf(c + j * minor), rx - dist, ry - dist);
                MinorTicks()->DrawGaugeShape({p, p, p, p}, p);
            }
    }
}

void TCircularGauge::drawOneHand(TGaugeHand& hand)
{
    // AngleOf wants the distance from the minimum. The result is not limited, so a value off the
    // scale turns the hand past its end.
    const double theta = AngleOf(hand.Value() - Minimum());
    // The end point sits at 95 percent whatever the hand's own offset, and is drawn even for a
    // hidden hand.
    const TPoint tip95 = RadialPoint(95, theta);
    if (hand.Visible()) {
        const int tail = PercentOfRadius(hand.Distance());
        const TPoint tip = RadialPoint(hand.Offset(), theta);
        std::vector<TPoint> polygon = HandPolygon(hand, theta, tail, tip);
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        if (TZebShadow* shadow = hand.Shadow(); shadow->Visible() && shadow->Color() != clNone) {
            std::vector<TPoint> shifted = polygon;
            // The shadow is the same outline moved by its two sizes, drawn first so that the hand
            // covers it.
            for (TPoint& p : shifted) p = {p.X + shadow->HorizSize(), p.Y + shadow->VertSize()};
            TZebBlend* blend = shadow->Transparency() > 0 ? canvas.StartBlend(GaugeBounds, shadow->Transparency())
                                                          : nullptr;
            canvas.Pen()->SetStyle(psClear);
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(shadow->Color());
            canvas.Polygon(shifted);
            if (blend) canvas.FinishBlend(blend);
        }
        // Has to come after the shadow, which leaves its own pen and brush in the canvas.
        hand.PrepareCanvas();
        canvas.Polygon(polygon);
    }
    if (endPoint_->Visible()) {
        endPoint_->PrepareCanvas();
        endPoint_->DrawFlatAt(tip95.X, tip95.Y);
    }
}

void TCircularGauge::DrawHand()
{
    TGaugeHands* hands = Hands();
    // Only the first hand follows the gauge's value. The centre is drawn after all hands so that
    // the cap covers where they cross.
    if (hands->Count() > 0) hands->Hand(0)->Format()->SetValue(Value());
    for (int i = 0; i < hands->Count(); ++i) drawOneHand(*hands->Hand(i)->Format());
    DrawCenter();
}

void TCircularGauge::DrawCenter()
{
    if (!center_->Visible()) return;
    // The needle's angle turns the gradient; a value of no angle (NaN, or past any turn) leaves it upright.
    const double angle = AngleOfValue(Value());
    // NaN fails the comparison and takes the upright angle; converting it or a huge number to int
    // would be undefined. A needle at the top has the angle 180 and gives 270.
    center_->Gradient()->SetAngle(std::fabs(angle) <= 360 * 360 ? static_cast<int>(std::round(angle)) + 90 : 90);
    center_->PrepareCanvas();
    // On a small dial the cap leaves the labels around it in sight.
    const int room = static_cast<int>(std::clamp(CenterRoom, 0.0, 1e6));
    center_->DrawFlatAt((GaugeBounds.Left + GaugeBounds.Right) / 2, (GaugeBounds.Top + GaugeBounds.Bottom) / 2,
                        std::min(center_->HorizSize(), room), std::min(center_->VertSize(), room));
}

void TCircularGauge::ApplyColorScheme(const TColor* colors, int highIndex)
{
    TCustomGaugeMinMax::ApplyColorScheme(colors, highIndex);
    // The field is read instead of calling Hands(), which itself calls this method and would
    // create a hand just to colour it.
    if (!hands_) return;
    for (int i = 0; i < hands_->Count(); ++i) {
        TGaugeHand& hand = *hands_->Hand(i)->Format();
        hand.Pen()->SetColor(SchemeColor(12));
        hand.Gradient()->SetEndColor(SchemeColor(13));
        hand.Gradient()->SetMidColor(SchemeColor(14));
        hand.Gradient()->SetStartColor(SchemeColor(15));
    }
}

// ApplyGalleryStyle chooses by number, so adding or moving an entry here means changing its cases
// as well.
void TCircularGauge::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomGaugeMinMax::ListGalleryStyles(add);
    add(TxtLight);
    add(TxtFlat);
    add(TxtFacts);
}

void TCircularGauge::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: Face()->SetTransparent(true); break;
    case 2:
        frame_->SetVisible(false);
        Face()->SetTransparent(true);
        break;
    case 3: {
        Face()->SetTransparent(true);
        TZebGradient& g = *frame_->InnerBrush()->Gradient();
        g.SetStartColor(Rgb(196, 98, 0));
        g.SetMidColor(clWhite);
        g.SetEndColor(Rgb(213, 106, 0));
        g.SetBalance(4);
        g.SetVisible(true);
        g.SetDirection(gdRadial);
        break;
    }
    // Numbers without a case of their own are passed on to the base.
    default: TCustomGaugeMinMax::ApplyGalleryStyle(index);
    }
}
