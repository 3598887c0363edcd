/*
 * Draws a circular gauge as a knob and lets the user turn it with the mouse. A paint first squares
 * GaugeBounds and sets KnobMargin, the room for the ticks; the overrides that place the face, the
 * ranges and the cap then work from these two. DrawCenter leaves the cap's rectangle in
 * CenterRect, and the mouse handler tests presses against it, so dragging works only after a
 * paint. A drag ends in SetValue, one step for each move that counts.
 */
#include "chart/series_ext/gauges/KnobGauge.h"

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
#include "chart/core/ChartAxis.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/GaugeHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"

namespace {

class TKnobGaugeClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TKnobGaugeEditor"; }
};

// A negative d shrinks. Whole pixels are added on each side, so shrinking and then growing by the
// same d gives back the exact rectangle, which DrawFace relies on.
TRect Inflated(const TRect& r, int d) { return Rect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

}  // namespace

TV_PUBLISHED_AS(TKnobGauge, TKnobGaugeClass)
{
    // The false given here is the stored default and has to match the field's initialiser in the
    // header.
    Prop("ActiveCenter", &TKnobGauge::ActiveCenter, &TKnobGauge::SetActiveCenter, false);
    Prop("AxisInside", &TKnobGauge::AxisInside, &TKnobGauge::SetAxisInside, false);
}

TKnobGauge::TKnobGauge(TComponent* owner) : TCircularGauge(owner), highlight_(std::make_unique<TZebBrush>())
{
    TGaugeHand& hand = *FirstHand();
    hand.SetDistance(0);
    hand.SetOffset(100);
    hand.SetStyle(psTriangle);
    hand.Shadow()->SetTransparency(50);
    hand.Shadow()->SetSize(1);
    hand.Gradient()->SetVisible(false);
    // Comes before the lines below that read the centre's colour, which the scheme sets from its
    // entry 17. During construction this call reaches this class's own ApplyColorScheme.
    ApplyScheme(GaugeSchemeKnob);
    KeepFaceGradientAsDefault();
    // The scheme's centre is the stored default.
    Center()->Brush()->InitColor(Center()->Brush()->Color());
    Center()->Gradient()->InitVisible(false);
    // Has to follow ApplyScheme, which may fill in the middle and end colours cleared here.
    for (TGaugePointerRange* line : {GreenLine(), RedLine()}) {
        line->Gradient()->SetMidColor(clNone);
        line->Gradient()->SetEndColor(clNone);
        line->Pen()->SetStyle(psClear);
        line->SetSpiralled(false);
    }
    Frame()->InitVisible(false);
    EndPoint()->InitVisible(false);
    // The crescents fade from the cap's own colour to a pale tone and back, so both sides of the
    // gradient blend into the cap.
    TZebGradient& g = *highlight_->Gradient();
    g.SetVisible(true);
    g.SetStartColor(Center()->Brush()->Color());
    g.SetMidColor(Rgb(230, 245, 253));
    g.SetEndColor(Center()->Brush()->Color());
    g.SetDirection(gdLeftRight);
    Center()->SetSymbolSize(50);
}

TKnobGauge::~TKnobGauge() = default;

// Detaches from the chart while the object is still whole, and puts the cursor back in case the
// gauge goes away in the middle of a drag.
void TKnobGauge::BeforeDestruction()
{
    if (listening_) listening_->RemoveListener(this);
    listening_ = nullptr;
    restoreCursor();
    TCircularGauge::BeforeDestruction();
}

// Copies settings only: the drag state, the saved cursor and CenterRect stay with each gauge. A
// source of another type skips this part and goes straight to the base.
void TKnobGauge::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TKnobGauge*>(source)) {
        activeCenter_ = s->activeCenter_;
        axisInside_ = s->axisInside_;
        highlight_->Assign(s->highlight_.get());
    }
    TCircularGauge::Assign(source);
}

TZebGradient* TKnobGauge::Highlight() const { return highlight_->Gradient(); }

void TKnobGauge::SetParentChart(TCustomAxisPanel* value)
{
    // listening_ remembers the panel this gauge was added to. Removing it first keeps a single
    // registration even when the same chart is set twice, and the IsDestroying test below stops a
    // dying gauge from being added again.
    if (listening_) listening_->RemoveListener(this);
    listening_ = nullptr;
    TCircularGauge::SetParentChart(value);
    if (value && !IsDestroying()) {
        value->AddListener(this);
        listening_ = value;
    }
}

void TKnobGauge::InitScaleAxis()
{
    TCircularGauge::InitScaleAxis();
    if (TChartAxis* axis = ScaleAxis()) axis->LabelsFont()->SetSize(12);
}

void TKnobGauge::SetupGalleryPreview()
{
    TCircularGauge::SetupGalleryPreview();
    FirstHand()->SetDistance(0);
    if (TChartAxis* axis = ScaleAxis()) axis->LabelsFont()->SetColor(Rgb(128, 128, 128));
}

void TKnobGauge::CalcGaugeBounds()
{
    TCircularGauge::CalcGaugeBounds();
    TRect& r = GaugeBounds;
    if (TChartAxis* axis = ScaleAxis(); axis && axis->Labels() && ParentChart()) {
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        canvas.UseFont(*axis->LabelsFont());
        // Half a line of label text comes off the top only, measured in the label font selected
        // just above.
        r.Top += static_cast<int>(std::round(canvas.TextHeight("0") / 2.0));
    }
    const int w = r.Width(), h = r.Height();
    // Centres a square in the longer direction: 300 by 200 moves Left by 50 and sets the width to
    // 200. With an odd difference the spare pixel stays at the right or bottom.
    if (w > h) {
        r.Left += (w - h) / 2;
        r.Right = r.Left + h;
    } else if (h > w) {
        r.Top += (h - w) / 2;
        r.Bottom = r.Top + w;
    }
}

void TKnobGauge::DrawVisiblePoints()
{
    CalcGaugeBounds();
    // Has to be set before the base paints, because the overrides below read it. Visible ticks of
    // 4 and minor ticks of 2 pixels give 7; without ticks it is 1.
    KnobMargin = 1;
    if (const TChartAxis* axis = ScaleAxis()) {
        if (axis->MinorTicks()->Visible()) KnobMargin += axis->MinorTickLength();
        if (axis->Ticks()->Visible()) KnobMargin += axis->TickLength();
    }
    TCircularGauge::DrawVisiblePoints();
}

void TKnobGauge::AdjustInnerBounds()
{
    TCircularGauge::AdjustInnerBounds();
    const int w = GaugeBounds.Width(), h = GaugeBounds.Height();
    if (w > 0) {
        // These are half sizes: in a gauge 200 wide the cap gets 50 and so spans 100, half the
        // gauge. An empty rectangle leaves the previous sizes alone.
        Center()->SetHorizSize(w / 4);
        FirstHand()->SetHorizSize(w / 5);
    }
    if (h > 0) Center()->SetVertSize(h / 4);
    // Makes the range bands as thick as the visible tick lengths together, replacing any thickness
    // set before.
    RedLine()->SetVertSize(KnobMargin - 1);
    GreenLine()->SetVertSize(KnobMargin - 1);
}

void TKnobGauge::DrawFace()
{
    if (axisInside_) {
        TCircularGauge::DrawFace();
        return;
    }
    // With the scale outside, the face is drawn smaller to leave the ring free, and the bounds are
    // put back afterwards.
    InnerBounds = Inflated(InnerBounds, -KnobMargin);
    TCircularGauge::DrawFace();
    InnerBounds = Inflated(InnerBounds, KnobMargin);
}

void TKnobGauge::DrawGaugeBody()
{
    // Unlike in DrawFace the smaller bounds stay in force after this method; DrawRange grows them
    // again by KnobMargin - 1.
    if (!axisInside_) InnerBounds = Inflated(InnerBounds, -KnobMargin);
    TCircularGauge::DrawGaugeBody();
}

void TKnobGauge::DrawRange(TGaugePointerRange& range)
{
    if (!range.Visible()) return;
    // The scale may have shrunk since the range was set.
    const double start = std::max(range.StartValue(), Minimum());
    const double end = std::min(range.EndValue(), Maximum());
    // With a maximum of 100, a range of 80 to 150 is cut to 80 to 100, while 120 to 150 leaves
    // start above end and draws nothing.
    if (start >= end) return;
    range.DrawArcBand(Inflated(InnerBounds, KnobMargin - 1), AngleOfValue(end), AngleOfValue(start));
}

std::vector<TPointFloat> TKnobGauge::HighlightPoints(TRect r, int a, bool flag, int e)
{
    std::vector<TPointFloat> points;
    const int b = e - 20;
    // Up to 39 degrees give the outer arc alone, one point per degree. Longer spans add an inner
    // arc 20 degrees shorter at each end: 90 to 180 gives 91 + 51 = 142 points.
    const int count = b < a + 20 ? e - a + 1 : 2 * e - 2 * a - 38;
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
    double cx = r.Left + rx, cy = r.Top + ry;
    for (int d = a; d <= e; ++d)
        points.push_back({static_cast<float>(cx + std::cos(d * DegToRad) * rx),
                          static_cast<float>(cy - std::sin(d * DegToRad) * ry)});
    if (b < a + 20) return points;
    // The inner arc lies on an ellipse a quarter larger whose centre is moved. For a 200 pixel
    // square the centre goes from 100 to about 122, or with flag to about 77, which puts the thick
    // part of the crescent at the upper left or the lower right.
    r.Right += static_cast<int>(std::round(rx / 2));
    r.Bottom += static_cast<int>(std::round(ry / 2));
    rx = r.Width() / 2.0;
    ry = r.Height() / 2.0;
    const double f = flag ? 0.38 : 0.02;
    const int dx = static_cast<int>(std::round(rx * f)), dy = static_cast<int>(std::round(ry * f));
    r = Rect(r.Left - dx, r.Top - dy, r.Right - dx, r.Bottom - dy);
    cx = r.Left + rx;
    cy = r.Top + ry;
    // Runs backwards so that the outline closes without crossing itself.
    for (int d = e - 20; d >= a + 20; --d)
        points.push_back({static_cast<float>(cx + std::cos(d * DegToRad) * rx),
                          static_cast<float>(cy - std::sin(d * DegToRad) * ry)});
    return points;
}

void TKnobGauge::drawHighlight(const TRect& r, int a, bool flag, int e)
{
    const std::vector<TPointFloat> points = HighlightPoints(r, a, flag, e);
    if (points.empty()) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UseBrush(*highlight_);
    canvas.Pen()->SetStyle(psClear);
    canvas.PolygonFloat(points);
}

void TKnobGauge::DrawCenter()
{
    // The cap is the knob the user turns: it keeps its size.
    CenterRoom = std::numeric_limits<double>::max();
    TCircularGauge::DrawCenter();
    const TPoint c{(GaugeBounds.Left + GaugeBounds.Right) / 2, (GaugeBounds.Top + GaugeBounds.Bottom) / 2};
    const int hw = Center()->HorizSize(), hh = Center()->VertSize();
    // Recorded before the visibility test, so the drag handle follows the layout even when the cap
    // or its highlight is hidden.
    CenterRect = Rect(c.X - hw, c.Y - hh, c.X + hw, c.Y + hh);
    if (!Center()->Visible() || !Highlight()->Visible()) return;
    // Keeps the crescents a fifteenth inside the rim: 6 pixels for a cap of 100.
    const int sx = CenterRect.Width() / 15, sy = CenterRect.Height() / 15;
    const TRect r = Rect(CenterRect.Left + sx, CenterRect.Top + sy, CenterRect.Right - sx, CenterRect.Bottom - sy);
    drawHighlight(r, 90, false, 180);
    drawHighlight(r, 270, true, 360);
}

void TKnobGauge::ApplyColorScheme(const TColor* colors, int highIndex)
{
    // SchemeColor reads the stored scheme, so the base goes first. The bands' gradient colours
    // change only while their gradients are visible.
    TCircularGauge::ApplyColorScheme(colors, highIndex);
    TGaugePointerRange& green = *GreenLine();
    green.Gradient()->SetDirection(gdRightLeft);
    if (green.Gradient()->Visible()) {
        green.Gradient()->SetStartColor(SchemeColor(9));
        green.Gradient()->SetMidColor(SchemeColor(10));
        green.Gradient()->SetEndColor(SchemeColor(11));
    }
    TGaugePointerRange& red = *RedLine();
    red.Gradient()->SetDirection(gdLeftRight);
    if (red.Gradient()->Visible()) {
        red.Gradient()->SetStartColor(SchemeColor(6));
        red.Gradient()->SetMidColor(SchemeColor(7));
        red.Gradient()->SetEndColor(SchemeColor(8));
    }
    Center()->Brush()->SetColor(SchemeColor(17));
    Center()->Gradient()->SetVisible(false);
    FirstHand()->Pen()->SetColor(SchemeColor(12));
    FirstHand()->Brush()->SetColor(SchemeColor(15));
}

void TKnobGauge::restoreCursor()
{
    // -1 means that nothing is saved, so calling this again without a new press does nothing.
    if (SavedCursor != -1 && Screen) Screen->SetCursor(static_cast<TCursor>(SavedCursor));
    SavedCursor = -1;
}

void TKnobGauge::HandleChartEvent(TZebEvent& event)
{
    auto* mouse = dynamic_cast<TZebMouseEvent*>(&event);
    if (!mouse || !activeCenter_ || mouse->Button != mbLeft || !Screen) return;
    switch (mouse->Kind) {
    case meDown: {
        // A second press while the hand cursor is still showing must not save the hand as the
        // cursor to return to.
        if (SavedCursor == -1 || Screen->Cursor() != crHandPoint) SavedCursor = Screen->Cursor();
        const double rx = CenterRect.Width() / 2.0, ry = CenterRect.Height() / 2.0;
        const double dx = mouse->X - (CenterRect.Left + rx), dy = mouse->Y - (CenterRect.Top + ry);
        // Tests the ellipse inside CenterRect, not its box. For a cap of 100 by 100, a point 30
        // right and 30 below the centre gives 0.72 and starts a drag; the corner gives 2 and does
        // not. An empty rectangle never matches and is never divided by.
        Dragging = rx > 0 && ry > 0 && (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1;
        if (Dragging)
            Screen->SetCursor(crHandPoint);
        else
            restoreCursor();
        break;
    }
    case meUp:
        Dragging = false;
        restoreCursor();
        break;
    case meMove:
        if (Dragging) turn(mouse->X, mouse->Y);
        break;
    }
}

void TKnobGauge::turn(int x, int y)
{
    const int lx = LastX, ly = LastY;
    LastX = x;
    LastY = y;
    // A move along one axis only turns nothing, but it has already become the point the next move
    // is compared with.
    if (x == lx || y == ly) return;
    const int cx = (GaugeBounds.Left + GaugeBounds.Right) / 2, cy = (GaugeBounds.Top + GaugeBounds.Bottom) / 2;
    const bool left = lx >= x, up = ly >= y;
    bool counter = false;
    // Y grows downwards. Right of and above the centre, counterclockwise means left and up; the
    // other quadrants follow in the same way. Whatever matches no counterclockwise case raises the
    // value.
    if (x > cx && y < cy)
        counter = left && up;
    else if (x > cx && y > cy)
        counter = !left && up;
    else if (x < cx && y > cy)
        counter = !left && !up;
    else if (x < cx && y < cy)
        counter = left && !up;
    // One hundredth of the scale for each move, however far the mouse went: 2.5 on a scale of 0 to
    // 250.
    const double step = (Maximum() - Minimum()) / 100;
    // Clamped before it is stored, so no step is reported beyond either end.
    if (counter)
        SetValue(std::max(Minimum(), Value() - step));
    else
        SetValue(std::min(Maximum(), Value() + step));
}
