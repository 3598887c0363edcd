/*
 * Draws price candles from open, high, low and close values as sticks, bodies alone, bars with
 * ticks, or a line through the closes, and tests clicks against the same shapes. DrawVisiblePoints
 * starts a run, DrawPoint prepares the canvas, pen and colour for each candle, and one of
 * drawCandle, drawLinePart or drawBar does the drawing. CandleGeometry supplies the screen
 * positions for drawing, hit testing and the plot test, so a change there moves them all together.
 * The line style carries the previous close from candle to candle in lineFrom_, which drawing and
 * HitTest share; both reset it first and need the candles in index order. The pointer supplies the
 * body's pen, brush and depth, while the two gradients hold the up and down colours.
 */
#include "chart/series/CandleSeries.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/graphics/GdiConsts.h"

namespace {
class TCandleSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TCandleEditor"; }
};

// The edges count as inside. The rectangle must have its sides in order, as bodyRect returns them.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }
}  // namespace

TV_PUBLISHED_AS(TCandleSeries, TCandleSeriesClass)
{
    Prop("AutoSize", &TCandleSeries::AutoSize, &TCandleSeries::SetAutoSize, true);
    PropEnum("BorderColor", &TCandleSeries::BorderColor, &TCandleSeries::SetBorderColor, cbUseColor,
             TCandleBorderColorNames);
    PropEnum("CandleStyle", &TCandleSeries::CandleStyle, &TCandleSeries::SetCandleStyle, csCandleStick,
             TCandleStyleNames);
    Prop("CandleWidth", &TCandleSeries::CandleWidth, &TCandleSeries::SetCandleWidth, 4);
    PropEnum("ColorStyle", &TCandleSeries::ColorStyle, &TCandleSeries::SetColorStyle, cssRelativeToOpen,
             TCandleColorStyleNames);
    Prop("Draw3D", &TCandleSeries::Draw3D, &TCandleSeries::SetDraw3D, true);
    Prop("Dark3D", &TCandleSeries::Dark3D, &TCandleSeries::SetDark3D, true);
    // This colour is the start colour of DownCloseGradient, not a value of its own, so setting
    // either property affects the other. The up colour and its gradient are tied in the same way.
    PropColor("DownCloseColor", &TCandleSeries::DownCloseColor, &TCandleSeries::SetDownCloseColor, clRed);
    Prop("DownCloseGradient", &TCandleSeries::DownCloseGradient, &TCandleSeries::SetDownCloseGradient);
    PropEnum("HighLowColor", &TCandleSeries::HighLowColor, &TCandleSeries::SetHighLowColor, cbUseColor,
             TCandleBorderColorNames);
    Prop("HighLowPen", &TCandleSeries::HighLowPen, &TCandleSeries::SetHighLowPen);
    // clNullPoint means that the tick has no colour of its own; drawBar then uses the candle's.
    PropColor("OpenTickColor", &TCandleSeries::OpenTickColor, &TCandleSeries::SetOpenTickColor, clNullPoint);
    PropColor("CloseTickColor", &TCandleSeries::CloseTickColor, &TCandleSeries::SetCloseTickColor, clNullPoint);
    Prop("RemoveGaps", &TCandleSeries::RemoveGaps, &TCandleSeries::SetRemoveGaps, false);
    Prop("ShowOpenTick", &TCandleSeries::ShowOpenTick, &TCandleSeries::SetShowOpenTick, true);
    Prop("ShowCloseTick", &TCandleSeries::ShowCloseTick, &TCandleSeries::SetShowCloseTick, true);
    PropColor("UpCloseColor", &TCandleSeries::UpCloseColor, &TCandleSeries::SetUpCloseColor, clWhite);
    Prop("UpCloseGradient", &TCandleSeries::UpCloseGradient, &TCandleSeries::SetUpCloseGradient);
}

TCandleSeries::TCandleSeries(TComponent* owner)
    : TOHLCSeries(owner),
      downGradient_(std::make_unique<TZebGradient>(TNotifyEvent(this, &TCandleSeries::styleChanged))),
      upGradient_(std::make_unique<TZebGradient>(TNotifyEvent(this, &TCandleSeries::styleChanged))),
      highLowPen_(CreatePen())
{
    // These start colours must agree with the published defaults of DownCloseColor and
    // UpCloseColor.
    downGradient_->SetStartColor(clRed);
    upGradient_->SetStartColor(clWhite);
    // Automatic is resolved at drawing time: UseHighLowPen puts the pointer pen's colour in its
    // place.
    highLowPen_->SetColor(clAutomatic);
    highLowPen_->InitEndStyle(esSquare);
}

TCandleSeries::~TCandleSeries() = default;

// ---- settings ----

void TCandleSeries::SetBorderColor(TCandleBorderColor value) { Change(borderColor_, value); }

void TCandleSeries::SetCandleStyle(TCandleStyle value) { Change(candleStyle_, value); }

void TCandleSeries::SetColorStyle(TCandleColorStyle value) { Change(colorStyle_, value); }

void TCandleSeries::SetHighLowColor(TCandleBorderColor value) { Change(highLowColor_, value); }

// The 3D settings live in the shared pointer, so these accessors keep no copy that could get out
// of step.
bool TCandleSeries::Draw3D() const { return Pointer()->Draw3D(); }
void TCandleSeries::SetDraw3D(bool value) { Pointer()->SetDraw3D(value); }
bool TCandleSeries::Dark3D() const { return Pointer()->Dark3D(); }
void TCandleSeries::SetDark3D(bool value) { Pointer()->SetDark3D(value); }
int TCandleSeries::CandleDepth() const { return Pointer()->Depth(); }
void TCandleSeries::SetCandleDepth(int value) { Pointer()->SetDepth(value); }
TColor TCandleSeries::DownCloseColor() const { return downGradient_->StartColor(); }
void TCandleSeries::SetDownCloseColor(TColor value) { downGradient_->SetStartColor(value); }
void TCandleSeries::SetDownCloseGradient(TZebGradient* value) { downGradient_->Assign(value); }
TColor TCandleSeries::UpCloseColor() const { return upGradient_->StartColor(); }
void TCandleSeries::SetUpCloseColor(TColor value) { upGradient_->SetStartColor(value); }
void TCandleSeries::SetUpCloseGradient(TZebGradient* value) { upGradient_->Assign(value); }
void TCandleSeries::SetHighLowPen(TZebPen* value) { highLowPen_->Assign(value); }

void TCandleSeries::SetRemoveGaps(bool value)
{
    // The scan flag must stay the opposite of removeGaps_: with gaps removed a candle's horizontal
    // position comes from its index and not from its x value.
    SetScanVisibleRange(!value);
    Change(removeGaps_, value);
}

// ---- colours and geometry ----

TColor TCandleSeries::CandleColor(int index) const
{
    // A colour stored with the point wins over the up or down colour. It does not affect
    // CandleGradient, which goes by the prices alone.
    const TColor stored = GetStoredColor(index);
    return stored != clAutomatic ? stored : CandleGradient(index)->StartColor();
}

TZebGradient* TCandleSeries::CandleGradient(int index) const
{
    // The index must be that of an existing point: the loop walks back until a comparison decides
    // or point 0 is reached. With closes 5, 7, 7 and a style other than cssRelativeToOpen, point 2
    // ties with point 1, and point 1 is up because 7 > 5.
    const TChartValueList& close = *CloseValues();
    const TChartValueList& open = *OpenValues();
    // Equal closes defer to the previous point: a loop, so a long flat run costs no stack.
    for (int i = index;; --i) {
        // Point 0 has no earlier close, so it is compared with its own open in both styles. A
        // candle that closes at its open falls through to the previous close: open 7, close 7
        // after a close of 8 is down.
        if (colorStyle_ == cssRelativeToOpen || i == 0) {
            if (close[i] > open[i]) return upGradient_.get();
            if (close[i] < open[i]) return downGradient_.get();
            // With nothing left to compare, a flat start counts as up.
            if (i == 0) return upGradient_.get();
        }
        if (close[i] > close[i - 1]) return upGradient_.get();
        if (close[i] < close[i - 1]) return downGradient_.get();
    }
}

TCandleSeries::TCandleGeometry TCandleSeries::CandleGeometry(int index) const
{
    TCandleGeometry g{};
    g.x = PointScreenX(index);
    g.open = ValueScreenY(OpenValues()->ValueAt(index));
    g.close = ValueScreenY(CloseValues()->ValueAt(index));
    g.high = ValueScreenY(HighValues()->ValueAt(index));
    g.low = ValueScreenY(LowValues()->ValueAt(index));
    // left and right are distances from x, not positions. The odd pixel goes to the right: width 5
    // gives 2 and 3.
    g.left = candleWidth_ / 2;
    g.right = candleWidth_ - g.left;
    const TCustomAxisPanel* chart = ParentChart();
    // On a canvas that supports alpha the right half is one pixel narrower: width 4 gives 2 and 1.
    if (chart && chart->Canvas3D() && chart->Canvas3D()->SupportsAlpha()) --g.right;
    return g;
}

TRect TCandleSeries::bodyRect(const TCandleGeometry& g, bool in3D) const
{
    // Screen y grows downwards, so which of open and close is the top depends on the candle;
    // sorting them gives a rectangle that Inside can test.
    int top = std::min(g.open, g.close), bottom = std::max(g.open, g.close);
    if (in3D) return {g.x - g.left, top, g.x + g.right, bottom};
    // A flat candle gets a body one pixel high in 2D. With x 100, both halves 2 and open and close
    // at 50, the body is 98, 49 to 103, 50; in 3D it would be 98, 50 to 102, 50.
    if (g.open == g.close) --top;
    return {g.x - g.left, top, g.x + g.right + 1, bottom};
}

int TCandleSeries::PointScreenX(int index) const
{
    // Without gaps the index itself serves as the x value, so neighbouring candles are one unit
    // apart whatever their dates.
    return removeGaps_ ? ValueScreenX(index) : TOHLCSeries::PointScreenX(index);
}

// These limits must follow the index positions that PointScreenX uses: five candles without gaps
// run from 0 to 4.
double TCandleSeries::LowestX() { return removeGaps_ ? 0 : TOHLCSeries::LowestX(); }
double TCandleSeries::HighestX() { return removeGaps_ ? Count() - 1 : TOHLCSeries::HighestX(); }
// The line style draws the closes alone, so it takes its range from TCustomSeries rather than from
// the extremes used for candles with shadows. The argument is false for the highest value and true
// for the lowest.
double TCandleSeries::HighestY() { return candleStyle_ == csLine ? TCustomSeries::ExtremeValue(false) : ExtremeValue(false); }
double TCandleSeries::LowestY() { return candleStyle_ == csLine ? TCustomSeries::ExtremeValue(true) : ExtremeValue(true); }

void TCandleSeries::PrepareDraw()
{
    TOHLCSeries::PrepareDraw();
    // A candle width of 0 gives 4, the same margin MeasureAxisOverhang starts from for a single
    // candle.
    candleMargin_ = candleWidth_ != 0 ? candleWidth_ : 4;
}

void TCandleSeries::MeasureAxisOverhang(const TChartAxis& axis, TRect& margins) const
{
    TOHLCSeries::MeasureAxisOverhang(axis, margins);
    // The spacing matters for the horizontal axis, and when the candles size themselves: by
    // autoSize_ or by a width of 0.
    if (&axis != GetHorizAxis() || Count() == 0 || !(autoSize_ || candleWidth_ == 0)) return;
    int margin = 4;  // one candle: no gap to measure
    // Looks at the first 10 gaps at most, so the cost does not grow with the number of points.
    // Candles at 100, 112 and 118 have gaps of 12 and 6, which gives a margin of 3.
    if (const int gaps = std::min(10, Count() - 1); gaps > 0) {
        int smallest = std::abs(PointScreenX(1) - PointScreenX(0));
        for (int i = 1; i < gaps; ++i) smallest = std::min(smallest, std::abs(PointScreenX(i + 1) - PointScreenX(i)));
        // Candles that share a pixel have a gap of 0; the margin still stays at 1 or more.
        margin = std::max(1, smallest / 2);
    }
    // The margin is stored even when the pointer does not inflate the margins, so this must come
    // before the return below.
    const_cast<TCandleSeries*>(this)->candleMargin_ = margin;
    if (!Pointer()->InflateMargins()) return;
    // An end of the axis that was set by hand gets no extra room; each side is widened when its
    // own end is automatic.
    if (axis.Automatic() || axis.AutomaticMinimum()) margins.Left = std::max(margins.Left, margin);
    if (axis.Automatic() || axis.AutomaticMaximum()) margins.Right = std::max(margins.Right, margin);
}

// ---- drawing ----

void TCandleSeries::UseHighLowPen(TColor color)
{
    // Needs a parent chart with a canvas. The colour is the candle's, the pointer pen's or the
    // high-low pen's own, in that order of choice.
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    if (highLowColor_ == cbSameAsCandle)
        canvas.SelectPen(*highLowPen_, color);
    else if (highLowPen_->Color() == clAutomatic)
        canvas.SelectPen(*highLowPen_, Pointer()->Pen()->Color());
    else
        canvas.SelectPen(*highLowPen_, highLowPen_->Color());
    // Keeps the gaps of a dashed pen from being filled with the background colour.
    canvas.SetBackgroundMode(TRANSPARENT);
}

void TCandleSeries::fillBodyGradient(int index, const TRect& rect)
{
    // With both gradients hidden there is no need to compare prices, which may walk back over many
    // flat points.
    if (!upGradient_->Visible() && !downGradient_->Visible()) return;
    TZebGradient* gradient = CandleGradient(index);
    if (!gradient->Visible()) return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    // drawCandle passes open and close unsorted for flat bodies in a 3D view, so the sides are put
    // in order here.
    TRect r{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
            std::max(rect.Top, rect.Bottom)};
    // The gradient is painted in screen coordinates, so the body is projected first: at the front
    // of a 3D box, or at the middle depth where a flat body lies.
    if (chart->View3D()) r = canvas.ProjectRectAtZ(r, Draw3D() ? Pointer()->GetStartZ() : DepthRange().middle);
    gradient->Draw(canvas, r);
    // A flat body is drawn after its gradient; a filling brush would paint over it, so from here
    // on just the outline is drawn.
    canvas.Brush()->SetStyle(bsClear);
}

void TCandleSeries::DrawVisiblePoints()
{
    // Forgets the last close of an earlier drawing or hit test, so the first candle starts a new
    // line.
    hasLineFrom_ = false;
    // Flat candles without gradients, transparency or anything drawn between them leave the
    // pointer's pen and brush on the canvas as the next candle wants them, but for the colours
    // each candle sets: the canvas is set up once for the run instead of once a candle. Only with
    // a solid brush and a solid or hidden pen: the background mode a colour change leaves would
    // show through a hatch or a dashed outline.
    const TCustomAxisPanel* chart = ParentChart();
    const TCanvas3D* canvas = chart ? chart->Canvas3D() : nullptr;
    const TZebPen& pen = *Pointer()->Pen();
    const TZebBrush& brush = *Pointer()->Brush();
    const bool plain = (!pen.Visible() || pen.Style() == psSolid) && brush.Style() == bsSolid &&
                       !brush.HasImage() && !brush.HasGradient() && !(brush.Bitmap() && !brush.Bitmap()->Empty());
    keepCanvas_ = canvas && plain && !chart->View3D() && !chart->DrawPointHook && !canvas->RecordElements() &&
                  !OnGetPointerStyle() && Transparency() == 0 && !upGradient_->Visible() &&
                  !downGradient_->Visible() && (candleStyle_ == csCandleStick || candleStyle_ == csOpenClose);
    // The first candle of the run still has to set up the canvas.
    canvasReady_ = false;
    // Clears both flags however the drawing ends, also by an exception. Otherwise a candle drawn
    // later, outside this run, would rely on a canvas that has since been changed.
    struct TRunEnd {
        TCandleSeries& series;
        ~TRunEnd() { series.keepCanvas_ = series.canvasReady_ = false; }
    } end{*this};
    TChartSeries::DrawVisiblePoints();
}

void TCandleSeries::DrawPoint(int index)
{
    if (IsNullPoint(index)) return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    // The handler runs before the canvas is set up and the geometry taken, so changes it makes to
    // the pointer or the candle width apply to this candle. Its result is not used.
    if (OnGetPointerStyle()) OnGetPointerStyle()(this, index);
    if (!(keepCanvas_ && canvasReady_)) Pointer()->SetupCanvas(canvas, SeriesColor());
    const TCandleGeometry g = CandleGeometry(index);
    // Declared outside the if so that the blend section lasts until the candle is completely
    // drawn.
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) {
        // Covers the candle from high to low, not just its body. The far sides are one pixel
        // further out, so the last column and row are included.
        const TRect r{g.x - g.left, std::min(g.high, g.low), g.x + g.right + 1, std::max(g.high, g.low) + 1};
        blend.emplace(canvas, chart->View3D() ? canvas.ProjectRectAtZ(r, DepthRange().middle) : r, Transparency());
    }
    const TColor color = CandleColor(index);
    const bool hover = ApplyHoverPen(index);
    canvasReady_ = !hover;  // a hovered candle keeps the hover pen
    switch (candleStyle_) {
    case csCandleStick:
    case csOpenClose: drawCandle(index, g, color, hover); break;
    case csLine: drawLinePart(index, g, color, hover); break;
    case csCandleBar: drawBar(g, color, hover); break;
    }
}

void TCandleSeries::drawCandle(int index, const TCandleGeometry& g, TColor color, bool hover)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    TZebPen& pen = *Pointer()->Pen();
    const bool stick = candleStyle_ == csCandleStick;
    const int middle = DepthRange().middle;
    // A hovered candle keeps the pen that ApplyHoverPen chose, so each pen selection below is
    // skipped for it.
    if (!hover) UseHighLowPen(color);
    if (chart->View3D() && Draw3D()) {
        const int top = std::min(g.open, g.close), bottom = std::max(g.open, g.close);
        // The lower shadow goes first and the box may cover it; the upper shadow is drawn after
        // the box, or the box's top face would hide its foot.
        if (stick) canvas.LineAlongY3D(g.x, bottom, g.low, middle);
        canvas.Brush()->SetColor(color);
        // A flat box would show nothing but its outline, so it takes the candle's colour, as does
        // a body whose pen is hidden.
        if (!hover) canvas.SelectPen(pen, g.open == g.close || !pen.Visible() ? color : pen.Color());
        const TRect body{g.x - g.left, top, g.x + g.right, bottom};
        // A point's own visual object draws its body itself.
        if (TSeriesVisual* visual = VisualsOrNull() ? Visuals().VisualAt(index) : nullptr)
            DrawSeriesVisual(*visual, canvas, body, chart->Height(), Pointer()->GetStartZ(), Pointer()->GetEndZ(),
                             pen, *Brush(), static_cast<TZebTransparency>(Transparency()), color);
        else
            canvas.DrawBox(body.Left, body.Right, body.Top, body.Bottom, Pointer()->GetStartZ(),
                           Pointer()->GetEndZ(), Dark3D(), 0);
        fillBodyGradient(index, body);
        // The box was drawn with the body's pen, so the high-low pen has to be selected again for
        // the upper shadow.
        if (!hover) UseHighLowPen(color);
        if (stick) canvas.LineAlongY3D(g.x, top, g.high, middle);
        return;
    }
    // A flat candle draws its shadow in one piece from high to low; the body drawn afterwards lies
    // over the middle of it.
    if (stick) {
        if (chart->View3D())
            canvas.LineAlongY3D(g.x, g.high, g.low, middle);
        else
            canvas.VerticalSegment(g.x, g.high, g.low);
    }
    int open = g.open, close = g.close;
    // Equal prices would give a body without height: 50 and 50 become 50 and 49.
    if (open == close) --close;
    canvas.Brush()->SetColor(color);
    if (!hover) canvas.SelectPen(pen, borderColor_ == cbSameAsCandle ? color : pen.Color());
    if (chart->View3D()) {
        const TRect body{g.x - g.left, open, g.x + g.right, close};
        fillBodyGradient(index, body);
        canvas.RectangleAtZ(body, middle);
        return;
    }
    // Without an outline the top edge moves up one pixel: open 50 and close 60 give a body from 49
    // to 60.
    if (!pen.Visible()) (open < close ? open : close) -= 1;
    const TRect body{g.x - g.left, std::min(open, close), g.x + g.right + 1, std::max(open, close)};
    fillBodyGradient(index, body);
    canvas.DrawRect(body);
}

void TCandleSeries::drawLinePart(int index, const TCandleGeometry& g, TColor color, bool hover)
{
    const TPoint p{g.x, g.close};
    // DrawPoint skips null points without touching lineFrom_, which then still holds the close
    // before the gap. Checking the previous point keeps the line from bridging it.
    if (hasLineFrom_ && !(index > 0 && IsNullPoint(index - 1))) {
        TCustomAxisPanel* chart = ParentChart();
        TCanvas3D& canvas = *chart->Canvas3D();
        if (!hover) canvas.SelectPen(*Pointer()->Pen(), color);
        canvas.SetBackgroundMode(TRANSPARENT);
        if (chart->View3D())
            canvas.LineAtZ(lineFrom_.X, lineFrom_.Y, p.X, p.Y, DepthRange().middle);
        else
            canvas.DrawLine(lineFrom_.X, lineFrom_.Y, p.X, p.Y);
    }
    // Stored after the drawing, also when no line was drawn, so that the next candle can start
    // here.
    lineFrom_ = p;
    hasLineFrom_ = true;
}

void TCandleSeries::drawBar(const TCandleGeometry& g, TColor color, bool hover)
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D& canvas = *chart->Canvas3D();
    TZebPen& pen = *Pointer()->Pen();
    const int middle = DepthRange().middle;
    const auto line = [&](int x0, int y0, int x1, int y1) {
        if (chart->View3D())
            canvas.LineAtZ(x0, y0, x1, y1, middle);
        else
            canvas.DrawLine(x0, y0, x1, y1);
    };
    canvas.SetBackgroundMode(TRANSPARENT);
    if (!hover) canvas.SelectPen(pen, color);
    // The shadow comes before the ticks, while the candle's colour is still selected; a tick may
    // select its own.
    line(g.x, g.low, g.x, g.high);
    // A tick without a colour of its own takes the candle's, also after the other tick's.
    const auto tick = [&](TColor own, int y, int end) {
        if (!hover) canvas.SelectPen(pen, own != clNullPoint ? own : color);
        line(g.x, y, end, y);
    };
    // Ticks reach one pixel beyond the half width, open to the left and close to the right: with x
    // 100 and both halves 2 they end at 97 and 103. CandleContains uses the same ends.
    if (showOpenTick_) tick(openTickColor_, g.open, g.x - g.left - 1);
    if (showCloseTick_) tick(closeTickColor_, g.close, g.x + g.right + 1);
}

void TCandleSeries::FillLegendSymbol(int, const TRect& rect)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // Selects no pen or brush, so the symbol appears in those already on the canvas. A 40 by 20
    // rectangle at 0, 0 gives dx 7 and dy 4: the body is 7, 4 to 33, 16, with shadows above and
    // below it at x 20.
    const int dx = rect.Width() / 5 - 1, dy = rect.Height() / 5;
    const TRect body{rect.Left + dx, rect.Top + dy, rect.Right - dx, rect.Bottom - dy};
    canvas.DrawRect(body);
    const int x = (rect.Left + rect.Right) / 2;
    canvas.VerticalSegment(x, rect.Top, body.Top - 1);
    canvas.VerticalSegment(x, rect.Bottom, body.Bottom + 1);
}

// ---- hits ----

bool TCandleSeries::CandleContains(int index, int x, int y)
{
    const TCandleGeometry g = CandleGeometry(index);
    const TPoint click{x, y};
    const bool in3D = ParentChart() && ParentChart()->View3D();
    switch (candleStyle_) {
    case csCandleStick:
        // A stick is hit on its shadow or, by falling through, on its body; csOpenClose has no
        // shadow to hit.
        if (IsNearSegment(click, {g.x, g.high}, {g.x, g.low}, 0)) return true;
        [[fallthrough]];
    case csOpenClose: return Inside(bodyRect(g, in3D), x, y);
    case csLine: {
        // This case changes state: it tests the line from the previous candle's close and then
        // stores its own. Calls must go in index order after hasLineFrom_ was cleared, and the
        // first call cannot hit.
        const TPoint p{g.x, g.close};
        const bool hit = hasLineFrom_ && IsNearSegment(click, lineFrom_, p, 0);
        lineFrom_ = p;
        hasLineFrom_ = true;
        return hit;
    }
    case csCandleBar:
        // Tests the parts drawBar draws; a hidden tick cannot be hit.
        return IsNearSegment(click, {g.x, g.high}, {g.x, g.low}, 0) ||
               (showOpenTick_ && IsNearSegment(click, {g.x - g.left - 1, g.open}, {g.x, g.open}, 0)) ||
               (showCloseTick_ && IsNearSegment(click, {g.x, g.close}, {g.x + g.right + 1, g.close}, 0));
    }
    return false;
}

int TCandleSeries::HitTest(int x, int y)
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    // No visible points means no hit.
    if (first < 0 || last < first) return -1;
    TCustomAxisPanel* chart = ParentChart();
    // Candle geometry is not projected, so in a 3D view the click is taken back to the plane at
    // the pointer's start depth before comparing.
    if (chart && chart->View3D() && chart->Canvas3D()) chart->Canvas3D()->UnprojectXY(x, y, Pointer()->GetStartZ());
    hasLineFrom_ = false;
    // The lowest index wins where candles overlap.
    for (int i = first; i <= last; ++i)
        if (CandleContains(i, x, y)) return i;
    return -1;
}

bool TCandleSeries::IsPointInPlot(int index) const
{
    if (candleStyle_ == csLine || !ParentChart()) return false;
    // The body alone decides, with touching edges counted as inside: a candle whose shadow reaches
    // the plot but whose body does not gives false.
    const TRect body = bodyRect(CandleGeometry(index), ParentChart()->View3D());
    const TRect plot = ParentChart()->ChartRect();
    return body.Left <= plot.Right && body.Right >= plot.Left && body.Top <= plot.Bottom && body.Bottom >= plot.Top;
}

// ---- gallery and appearance ----

void TCandleSeries::CopyAppearance(TChartSeries* other)
{
    // Up and down colours come along with the gradients that hold them. Another kind of series
    // passes on just what the base class copies.
    if (auto* s = dynamic_cast<TCandleSeries*>(other)) {
        autoSize_ = s->autoSize_;
        borderColor_ = s->borderColor_;
        candleWidth_ = s->candleWidth_;
        candleStyle_ = s->candleStyle_;
        colorStyle_ = s->colorStyle_;
        upGradient_->Assign(s->upGradient_.get());
        downGradient_->Assign(s->downGradient_.get());
        highLowPen_->Assign(s->highLowPen_.get());
        highLowColor_ = s->highLowColor_;
        showOpenTick_ = s->showOpenTick_;
        showCloseTick_ = s->showCloseTick_;
    }
    TOHLCSeries::CopyAppearance(other);
}

void TCandleSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TChartSeries::ListGalleryStyles(add);
    // The order must match cases 1 to 5 of ApplyGalleryStyle: bar, no open tick, no close tick, no
    // border, line.
    for (const String* name : {&TxtBar, &TxtNoOpen, &TxtNoClose, &TxtNoBorder, &TxtLine}) add(*name);
}

void TCandleSeries::ApplyGalleryStyle(int index)
{
    if (index > 5) {
        TOHLCSeries::ApplyGalleryStyle(index);
        return;
    }
    // Undoes what an earlier style may have hidden: going from style 2 to style 1 has to bring the
    // open tick back.
    Pointer()->Pen()->SetVisible(true);
    SetShowOpenTick(true);
    SetShowCloseTick(true);
    switch (index) {
    case 0: SetCandleStyle(csCandleStick); break;
    case 1: SetCandleStyle(csCandleBar); break;
    case 2:
        SetCandleStyle(csCandleBar);
        SetShowOpenTick(false);
        break;
    case 3:
        SetCandleStyle(csCandleBar);
        SetShowCloseTick(false);
        break;
    case 4:
        SetCandleStyle(csCandleStick);
        Pointer()->Pen()->SetVisible(false);
        break;
    default: SetCandleStyle(csLine); break;
    }
}

void TCandleSeries::ApplyGallery3D(bool view3D)
{
    TOHLCSeries::ApplyGallery3D(view3D);
    if (TCustomAxisPanel* chart = ParentChart()) {
        // Replaces the start colours of both gradients; a series without a chart has no palette to
        // ask and keeps its own.
        SetDownCloseColor(chart->PaletteColor(2));
        SetUpCloseColor(chart->PaletteColor(5));
    }
}

void TCandleSeries::SetupGalleryPreview()
{
    TOHLCSeries::SetupGalleryPreview();
    // A few wide candles stay readable in a small preview, and removing the gaps spaces them
    // evenly.
    FillWithSamples(4);
    SetColorEachPoint(true);
    Pointer()->Pen()->SetWidth(2);
    SetCandleWidth(12);
    SetAutoSize(true);
    SetRemoveGaps(true);
}
