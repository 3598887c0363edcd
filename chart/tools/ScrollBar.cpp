/*
 * Draws a scroll bar with arrows and a thumb beside a chart's scroll area and turns mouse presses
 * and drags on it into positions. HandleMouse passes a press to pressAt, which finds the part hit
 * and calls ScrollBy; that bounds the target, stores it through SetPosition and may start a timer
 * that repeats the press. The geometry is worked out afresh from the scroll area, position,
 * maximum and page size for each drawing and hit test. thumbStart_ and thumbEnd_ are shared by
 * these steps and are current only after ThumbRect or calcThumb has run.
 */
#include "chart/tools/ScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/ResourceBitmaps.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

void TvRegisterResources_charttools();

namespace {

class TZebScrollBarClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TScrollBarEditor"; }
    String GalleryName() const override { return "Scrollbar"; }
};

// How near a thumb end grabs it, and the repeat interval after the first delay.
constexpr int thumbEdgeTolerance = 3;
constexpr Cardinal repeatInterval = 50;

// All four borders count as inside, so neighbouring parts share their border pixels and the order
// of the tests in pressAt decides which one gets the press.
bool inside(const TRect& r, int x, int y) { return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom; }

}  // namespace

TV_PUBLISHED(TScrollBarThumb)
{
    Prop("Brush", &TScrollBarThumb::Brush, &TScrollBarThumb::SetBrush);
    Prop("Pen", &TScrollBarThumb::Pen, &TScrollBarThumb::SetPen);
    Prop("Visible", &TScrollBarThumb::Visible, &TScrollBarThumb::SetVisible)
        .NoDefault()
        .Stored(&TScrollBarThumb::IsVisibleStored);
    // Gradient and Image are parts of Brush, which is published above, so they are not stored a
    // second time.
    Prop("Gradient", &TScrollBarThumb::Gradient, &TScrollBarThumb::SetGradient).Stored(false);
    Prop("Image", &TScrollBarThumb::Image, &TScrollBarThumb::SetImage).Stored(false);
    // The style first: its picture sizes the thumb, a stored Size then wins.
    PropEnum("Style", &TScrollBarThumb::Style, &TScrollBarThumb::SetStyle, stsCustom, TScrollThumbStyleNames);
    Prop("Size", &TScrollBarThumb::Size, &TScrollBarThumb::SetSize, 0);
}

TV_PUBLISHED_AS(TZebScrollBar, TZebScrollBarClass)
{
    Prop("AllowResize", &TZebScrollBar::AllowResize, &TZebScrollBar::SetAllowResize, false);
    Prop("ArrowBrush", &TZebScrollBar::ArrowBrush, &TZebScrollBar::SetArrowBrush);
    Prop("Arrows", &TZebScrollBar::Arrows, &TZebScrollBar::SetArrows, true);
    Prop("AutoRepeat", &TZebScrollBar::AutoRepeat, &TZebScrollBar::SetAutoRepeat, true);
    PropColor("BackColor", &TZebScrollBar::BackColor, &TZebScrollBar::SetBackColor, static_cast<TColor>(0xF0F0F0))
        .Stored(false);
    PropEnum("Bevel", &TZebScrollBar::Bevel, &TZebScrollBar::SetBevel, bvRaised, TBevelCutNames);
    Prop("Brush", &TZebScrollBar::Brush, &TZebScrollBar::SetBrush);
    Prop("DisabledArrow", &TZebScrollBar::DisabledArrow, &TZebScrollBar::SetDisabledArrow);
    PropEnum("DrawStyle", &TZebScrollBar::DrawStyle, &TZebScrollBar::SetDrawStyle, dsAlways,
             TZebScrollBarDrawStyleNames);
    Prop("Gradient", &TZebScrollBar::Gradient, &TZebScrollBar::SetGradient).Stored(false);
    Prop("InitialDelay", &TZebScrollBar::InitialDelay, &TZebScrollBar::SetInitialDelay, 250);
    Prop("MinThumbSize", &TZebScrollBar::MinThumbSize, &TZebScrollBar::SetMinThumbSize, 4);
    Prop("Pen", &TZebScrollBar::Pen, &TZebScrollBar::SetPen);
    Prop("RoundSize", &TZebScrollBar::RoundSize, &TZebScrollBar::SetRoundSize, 0);
    Prop("Size", &TZebScrollBar::Size, &TZebScrollBar::SetSize, 18);
    Prop("Thumb", &TZebScrollBar::Thumb, &TZebScrollBar::SetThumb);
    Prop("ThumbBrush", &TZebScrollBar::ThumbBrush, &TZebScrollBar::SetThumbBrush).Stored(false);
    Prop("ThumbSize", &TZebScrollBar::ThumbSize, &TZebScrollBar::SetThumbSize, 0).Stored(false);
    Prop("OnChangeSize", &TZebScrollBar::OnChangeSize, &TZebScrollBar::SetOnChangeSize);
    Prop("OnScrolled", &TZebScrollBar::OnScrolled, &TZebScrollBar::SetOnScrolled);
    Prop("OnSetPosition", &TZebScrollBar::OnSetPosition, &TZebScrollBar::SetOnSetPosition);
}

// ---- thumb ----

TScrollBarThumb::TScrollBarThumb(TZebScrollBar* bar) : bar_(bar)
{
    Brush()->InitColor(clSilver);
    Brush()->SetBackColor(clSilver);
    Pen()->InitVisible(false);
}

void TScrollBarThumb::Assign(TPersistent* source)
{
    // The fields are copied directly, so SetStyle does not run: no picture is loaded and the bar's
    // own size is left alone.
    if (auto* s = dynamic_cast<TScrollBarThumb*>(source)) {
        size_ = s->size_;
        style_ = s->style_;
    }
    TZebCustomShapeBrushPen::Assign(source);
}

void TScrollBarThumb::InvalidateChart()
{
    // The thumb's changes are passed to the bar it belongs to; the inherited way serves only a
    // thumb without a bar.
    if (bar_)
        bar_->InvalidateChart();
    else
        TZebCustomShapeBrushPen::InvalidateChart();
}

TZebGradient* TScrollBarThumb::Gradient() { return Brush()->Gradient(); }
void TScrollBarThumb::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }
TZebPicture* TScrollBarThumb::Image() { return Brush()->Image(); }
void TScrollBarThumb::SetImage(TZebPicture* value) { Brush()->SetImage(value); }
bool TScrollBarThumb::IsImageStored() const { return Brush()->IsImageStored(); }

// A size of 0 makes calcThumb derive the length from the page size; another value fixes it in
// pixels.
void TScrollBarThumb::SetSize(int value)
{
    if (!AssignIfChanged(size_, BoundedPixels(value))) return;
    InvalidateChart();
}

// A style other than stsCustom loads the picture named after its number, so value 2 looks for
// "ZebThumb2". If no bitmap is found, the picture already in the brush stays.
void TScrollBarThumb::SetStyle(TScrollThumbStyle value)
{
    if (!AssignIfChanged(style_, value)) return;
    TZebPicture& image = *Image();
    if (value == stsCustom) {
        image.SetGraphic(nullptr);
    } else {
        // The local static runs the registration once, before the first picture is looked up by
        // name.
        static const bool registered = (TvRegisterResources_charttools(), true);
        (void)registered;
        TBitmap bitmap;
        if (LoadNamedBitmapResource(bitmap, "ZebThumb" + IntToStr(static_cast<int>(value)), String()))
            image.Assign(&bitmap);
    }
    // The picture sets both measures: its width becomes the thumb's size and its height the bar's.
    // StoreSize is called directly, so OnChangeSize is not raised by SetSize on this path.
    if (image.HasGraphic()) {
        size_ = image.Graphic()->Width();
        if (bar_) bar_->StoreSize(image.Graphic()->Height());
    }
    InvalidateChart();
}

// ---- bar ----

TZebScrollBar::TZebScrollBar(TComponent* owner) : TZebCustomTool(owner)
{
    // Both arrow brushes report their changes to this tool's StyleChanged.
    const TNotifyEvent changed(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged);
    thumb_ = std::make_unique<TScrollBarThumb>(this);
    arrowBrush_ = std::make_unique<TZebBrush>(changed);
    arrowBrush_->SetBackColor(clGray);
    disabledArrow_ = std::make_unique<TZebBrush>(changed);
    disabledArrow_->SetBackColor(clWhite);
    Brush()->InitColor(clWhite);
    Brush()->SetBackColor(static_cast<TColor>(0xF0F0F0));
    // The system colour is resolved to a plain RGB value once, at construction, so a later change
    // of the system colours does not reach this pen.
    Pen()->SetColor(static_cast<TColor>(ColorToRGB(clWindowFrame)));
}

TZebScrollBar::~TZebScrollBar() = default;

void TZebScrollBar::Assign(TPersistent* source)
{
    // Position, page size and event handlers are not copied here. SetSize is used instead of a
    // plain copy, so this tool's OnChangeSize fires when the sizes differ.
    if (auto* s = dynamic_cast<TZebScrollBar*>(source)) {
        allowResize_ = s->allowResize_;
        arrowBrush_->Assign(s->arrowBrush_.get());
        arrows_ = s->arrows_;
        autoRepeat_ = s->autoRepeat_;
        SetBackColor(s->BackColor());
        bevel_ = s->bevel_;
        disabledArrow_->Assign(s->disabledArrow_.get());
        drawStyle_ = s->drawStyle_;
        if (s->Brush()->HasGradient()) SetGradient(s->Brush()->Gradient());
        initialDelay_ = s->initialDelay_;
        minThumbSize_ = s->minThumbSize_;
        roundSize_ = s->roundSize_;
        SetSize(s->size_);
        thumb_->Assign(s->thumb_.get());
    }
    TZebCustomTool::Assign(source);
}

void TZebScrollBar::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomTool::SetParentChart(value);
    // The thumb is a shape of its own and has to be given the panel separately.
    thumb_->SetParentPanel(value);
    InvalidateChart();
}

void TZebScrollBar::SetArrowBrush(TZebBrush* value) { arrowBrush_->Assign(value); }
void TZebScrollBar::SetDisabledArrow(TZebBrush* value) { disabledArrow_->Assign(value); }
TColor TZebScrollBar::BackColor() const { return Brush()->BackColor(); }
void TZebScrollBar::SetBackColor(TColor value) { Brush()->SetBackColor(value); }
void TZebScrollBar::SetMinThumbSize(int value) { Change(minThumbSize_, BoundedPixels(value)); }
void TZebScrollBar::SetRoundSize(int value) { Change(roundSize_, BoundedPixels(value)); }
TZebGradient* TZebScrollBar::Gradient() { return Brush()->Gradient(); }
void TZebScrollBar::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }

void TZebScrollBar::SetSize(int value)
{
    // Bounded before the comparison, so a value that is cut back to the present size neither
    // redraws nor raises the event.
    value = BoundedPixels(value);
    if (value == size_) return;
    StoreSize(value);
    if (onChangeSize_) onChangeSize_(this);
}

// Stores the value without a range check; ScrollBy does the bounding for mouse scrolling.
// OnSetPosition fires even when the position stays the same, while the redraw is asked for only on
// a change.
void TZebScrollBar::SetPosition(int value)
{
    if (AssignIfChanged(position_, value)) InvalidateChart();
    if (onSetPosition_) onSetPosition_(this, value);
}

void TZebScrollBar::ResizePage(bool atEnd, double delta)
{
    (void)atEnd;
    // The page stays at 1 or more: a page of 5 with a delta of -9 becomes 1.
    pageSize_ = std::max(1, pageSize_ + static_cast<int>(Round(delta)));
}

// ---- geometry ----

TRect TZebScrollBar::BarRect()
{
    // A horizontal bar lies just below the scroll area, a vertical one inside it along the right
    // edge: with a size of 18 and a right edge at 300 it spans 281 to 300. Without a scroll area
    // the result is an empty rectangle, which callers have to expect.
    TRect a;
    if (!GetScrollArea(a)) return {};
    return horizontal_ ? TRect{a.Left, a.Bottom, a.Right, a.Bottom + size_}
                       : TRect{a.Right - size_ - 1, a.Top, a.Right, a.Bottom};
}

// The bar without the arrow boxes, each of which takes size_ pixels at its end. PixelsToPosition
// measures against this length.
TRect TZebScrollBar::TrackRect()
{
    TRect r = BarRect();
    if (!arrows_) return r;
    if (horizontal_) {
        r.Left += size_;
        r.Right -= size_;
    } else {
        r.Top += size_;
        r.Bottom -= size_;
    }
    return r;
}

TRect TZebScrollBar::DecreaseRect()
{
    const TRect b = BarRect();
    return horizontal_ ? TRect{b.Left, b.Top, b.Left + size_, b.Bottom} : TRect{b.Left, b.Top, b.Right, b.Top + size_};
}

TRect TZebScrollBar::IncreaseRect()
{
    const TRect b = BarRect();
    return horizontal_ ? TRect{b.Right - size_, b.Top, b.Right, b.Bottom}
                       : TRect{b.Left, b.Bottom - size_, b.Right, b.Bottom};
}

// Sets thumbStart_ and thumbEnd_ along the bar. With automatic size, a horizontal area from 0 to
// 236 and arrows of 18, the track is 200 long. A maximum of 100 gives a scale of 2, so a page of
// 20 makes a thumb 40 long, and position 40 puts it from 18 + 80 = 98 to 139.
void TZebScrollBar::calcThumb(const TRect& area)
{
    const int n = arrows_ ? size_ : 0;
    const int low = horizontal_ ? area.Left : area.Top, high = horizontal_ ? area.Right : area.Bottom;
    const int track = high - low - 2 * n;
    const int maximum = GetMaxPosition(), page = GetPageSize();
    // With nothing to scroll or no room, the thumb shrinks to a point at the track's start. This
    // also keeps the divisions below away from a maximum of 0.
    if (maximum <= 0 || track <= 0) {
        thumbStart_ = thumbEnd_ = low + n;
        return;
    }
    double scale = 0;
    int length = 0;
    if (thumb_->Size() == 0) {
        scale = static_cast<double>(track) / maximum;
        length = std::max(static_cast<int>(Round(page * scale)), minThumbSize_);
    } else {
        length = thumb_->Size();
        // A fixed thumb is scaled by the number of possible positions instead; the lower bound of
        // 1 avoids dividing by 0 when the page is larger than the maximum.
        scale = static_cast<double>(track) / std::max(1, maximum - page + 1);
    }
    thumbStart_ = low + n + static_cast<int>(Round(GetPosition() * scale));
    thumbEnd_ = thumbStart_ + length + 1;
    // A position outside the model (an axis shown beyond its data) still draws inside the track.
    thumbStart_ = std::clamp(thumbStart_, low + n, std::max(low + n, high - n - length));
    thumbEnd_ = std::min(std::max(thumbEnd_, thumbStart_ + length), high - n);
}

// Also refreshes thumbStart_ and thumbEnd_, which thumbEdgeAt and pressAt read after calling this.
TRect TZebScrollBar::ThumbRect()
{
    TRect a;
    if (!GetScrollArea(a)) return {};
    calcThumb(a);
    if (horizontal_) {
        TRect r{thumbStart_, a.Bottom + 1, thumbEnd_, a.Bottom + size_ - 1};
        if (r.Width() < 2) ++r.Right;
        return r;
    }
    return {a.Right - size_, thumbStart_, a.Right, thumbEnd_};
}

std::vector<TPoint> TZebScrollBar::arrowTriangle(bool increase, const TRect& r) const
{
    // The triangle is inset by a sixth of the bar's size. At 18 that is 3 pixels, so the left
    // arrow has its tip at Left + 3, Top + 9 and its base at Left + 15.
    const int s = size_, d = s / 6;
    if (horizontal_) {
        if (!increase) return {{r.Left + d, r.Top + s / 2}, {r.Left + s - d, r.Top + d}, {r.Left + s - d, r.Bottom - d}};
        return {{r.Right - d, r.Top + s / 2}, {r.Right + d - s, r.Top + d}, {r.Right + d - s, r.Bottom - d}};
    }
    if (!increase)
        return {{r.Left + d, r.Top + s - 2 * d}, {r.Left + s / 2, r.Top + d}, {r.Left + s - d, r.Top + s - 2 * d}};
    return {{r.Left + d, r.Bottom + 2 * d - s}, {r.Left + s / 2, r.Bottom - d}, {r.Left + s - d, r.Bottom + 2 * d - s}};
}

// ---- drawing ----

void TZebScrollBar::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    // Only the end stage paints the bar; the other stages go to the inherited method alone.
    if (stage != cdsEnd || !chart || !Active()) return;
    TRect area;
    if (!GetScrollArea(area)) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UsePen(*Pen());
    canvas.UseBrush(*Brush());
    const TRect bar = BarRect();
    if (roundSize_ != 0)
        canvas.RoundRect(bar.Left, bar.Top, bar.Right, bar.Bottom, roundSize_, roundSize_);
    else
        canvas.Rectangle(bar.Left, bar.Top, bar.Right, bar.Bottom);

    if (arrows_) {
        const TRect dec = DecreaseRect(), inc = IncreaseRect();
        canvas.Rectangle(dec.Left, dec.Top, dec.Right, dec.Bottom);
        canvas.Rectangle(inc.Left, inc.Top, inc.Right, inc.Bottom);
        // The triangles are filled without an outline; the thumb sets its own pen again further
        // down.
        canvas.Pen()->SetVisible(false);
        canvas.Pen()->SetStyle(psClear);
        // An arrow gets the disabled brush while it is pressed and when no step is left in its
        // direction. With a maximum of 100 and a page of 20, the increase arrow is disabled at
        // position 80.
        const int position = GetPosition();
        const bool decOff = pressed_ == sbpDecrease || position == 0;
        const bool incOff = pressed_ == sbpIncrease || position == GetMaxPosition() - GetPageSize();
        canvas.UseBrush(decOff ? *disabledArrow_ : *arrowBrush_);
        canvas.Polygon(arrowTriangle(false, dec));
        canvas.UseBrush(incOff ? *disabledArrow_ : *arrowBrush_);
        canvas.Polygon(arrowTriangle(true, inc));
        // The boxes have just been painted over, so no highlight is left on them. Stale flags
        // would make the next highlightArrow call draw where it should erase.
        decreaseHot_ = increaseHot_ = false;
    }

    // An empty range still shows the bar and its arrows, but no thumb.
    if (GetMaxPosition() <= 0) return;
    TRect thumb = ThumbRect();
    TZebPicture* image = thumb_->Brush()->IsImageStored() ? thumb_->Image() : nullptr;
    if (image && image->HasGraphic()) {
        canvas.StretchGraphic({thumb.Left, thumb.Top, thumb.Right - 1, thumb.Bottom}, image->GetFilteredGraphic());
    } else {
        canvas.UsePen(*thumb_->Pen());
        canvas.UseBrush(*thumb_->Brush());
        // Moving in by half the pen's width keeps a thick outline within the thumb's rectangle.
        const int half = thumb_->Pen()->HalfWidth();
        TRect r{thumb.Left + half, thumb.Top + half, thumb.Right - half, thumb.Bottom - half};
        if (!arrows_ && roundSize_ != 0)
            canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, roundSize_, roundSize_);
        else
            canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
    if (bevel_ != bvNone) {
        TRect r{thumb.Left, thumb.Top, thumb.Right - 1, thumb.Bottom};
        // A lowered bevel swaps the two colours of a raised one, and bvSpace uses the face colour
        // for both.
        const bool raised = bevel_ == bvRaised;
        const TColor light = bevel_ == bvSpace ? clBtnFace : raised ? clBtnHighlight : clBtnShadow;
        const TColor dark = bevel_ == bvSpace ? clBtnFace : raised ? clBtnShadow : clBtnHighlight;
        canvas.DrawBevelFrame(r, light, dark, 1);
    }
}

// Toggles the highlight: the pen inverts, so the same outline drawn again removes it. Callers
// therefore call this only when the wanted state differs from decreaseHot_ or increaseHot_.
void TZebScrollBar::highlightArrow(bool increase)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    const TRect r = increase ? IncreaseRect() : DecreaseRect();
    const std::vector<TPoint> triangle = arrowTriangle(increase, r);
    TZebPen pen;
    pen.SetColor(clSilver);
    pen.SetWidth(2);
    // The area reaches 2 pixels beyond the arrow box to leave room for the pen's width.
    const bool drawn = PaintOverBuffer(*chart, {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}, [&](TCanvas3D& canvas) {
        canvas.Brush()->Clear();
        chart->ApplyXorPen(pen);
        canvas.Polyline(std::vector<TPoint>{triangle[0], triangle[1], triangle[2], triangle[0]});
    });
    // The flag flips only if something was drawn, so it keeps matching the screen and the next
    // mouse move tries again.
    if (!drawn) return;
    (increase ? increaseHot_ : decreaseHot_) = !(increase ? increaseHot_ : decreaseHot_);
}

// ---- scrolling ----

double TZebScrollBar::PixelsToPosition(int newPixel, int oldPixel)
{
    if (newPixel == oldPixel) return 0;
    const TRect track = TrackRect();
    const int length = horizontal_ ? track.Width() : track.Height();
    if (length <= 0) return 0;
    // Uses the same ratio as an automatically sized thumb: with a maximum of 100 on a track of
    // 200, a move of 10 pixels is 5 positions. The fraction is kept for the caller to judge.
    const double change = static_cast<double>(GetMaxPosition()) * std::abs(newPixel - oldPixel) / length;
    return newPixel < oldPixel ? -change : change;
}

void TZebScrollBar::stopRepeat()
{
    if (timer_) timer_->SetEnabled(false);
}

// Moves by delta, but not past 0 or the last position, which is the maximum less the page. With a
// maximum of 100 and a page of 20, going 10 on from 75 gives 80, and going 10 back from 3 gives 0.
// With repeat set, a timer keeps the movement going until an end or the release.
void TZebScrollBar::ScrollBy(double delta, bool repeat)
{
    const int position = GetPosition(), last = GetMaxPosition() - GetPageSize();
    int target = 0;
    // Reaching either end stops a repeat at once: there is nothing left to step to.
    bool atEnd = false;
    if (delta >= 0) {
        atEnd = position + delta >= last;
        target = atEnd ? last : static_cast<int>(Round(position + delta));
    } else {
        delta = std::max(delta, -static_cast<double>(position));
        // Already at the start: the repeat ends, and neither the position nor OnScrolled is
        // touched.
        if (position <= 0) {
            stopRepeat();
            return;
        }
        atEnd = position + delta <= 0;
        target = atEnd ? 0 : static_cast<int>(Round(position + delta));
    }
    SetPosition(target);
    if (onScrolled_) onScrolled_(this);
    if (atEnd) {
        stopRepeat();
        return;
    }
    if (!repeat || !autoRepeat_) return;
    if (!timer_) {
        // The tool owns the timer as a component, so nothing here deletes it. A new TTimer starts
        // enabled, hence the switch-off before its handler and interval are set.
        timer_ = new TTimer(this);
        timer_->SetEnabled(false);
        timer_->SetOnTimer(TNotifyEvent([this](TObject*) { RepeatTick(); }));
    }
    // The first repeat waits the initial delay; later ticks keep the shorter interval.
    if (timer_->Enabled()) return;
    timer_->SetInterval(static_cast<Cardinal>(std::max(1, initialDelay_)));
    timer_->SetEnabled(true);
}

void TZebScrollBar::RepeatTick()
{
    // Presses again at the point of the mouse-down, since moves change last_ only while the thumb
    // or one of its ends is dragged. The part under that point is looked up anew, so stepping
    // along the track ceases once the thumb arrives there.
    pressAt(last_.X, last_.Y);
    // Only shortens the wait: an initial delay of 250 drops to 50 after the first tick, while a
    // delay already below 50 stays.
    if (timer_ && timer_->Interval() > repeatInterval) timer_->SetInterval(repeatInterval);
}

TScrollBarPart TZebScrollBar::thumbEdgeAt(int x, int y)
{
    if (!allowResize_) return sbpNone;
    // Called first because it refreshes the two thumb ends compared below.
    const TRect t = ThumbRect();
    const int across = horizontal_ ? y : x, along = horizontal_ ? x : y;
    const int sideA = horizontal_ ? t.Top : t.Left, sideB = horizontal_ ? t.Bottom : t.Right;
    if (across <= sideA || across >= sideB) return sbpNone;
    // Up to 2 pixels on either side of an end count as a hit. The far end is tested first and wins
    // when a short thumb puts both within reach.
    if (std::abs(along - thumbEnd_) < thumbEdgeTolerance) return sbpThumbEnd;
    if (std::abs(along - thumbStart_) < thumbEdgeTolerance) return sbpThumbStart;
    return sbpNone;
}

void TZebScrollBar::pressAt(int x, int y)
{
    // Cleared first, so a press that misses the bar leaves no part for a later move or release to
    // act on.
    pressed_ = sbpNone;
    double step = 0;
    const TRect bar = BarRect();
    // Needed because inside counts borders, and an all-zero rectangle would still contain the
    // point 0, 0.
    if (bar.IsEmpty()) return;
    if (arrows_ && inside(DecreaseRect(), x, y)) {
        pressed_ = sbpDecrease;
        step = -1;
    } else if (arrows_ && inside(IncreaseRect(), x, y)) {
        pressed_ = sbpIncrease;
        // The ends are tested before the thumb itself, since they overlap it and could otherwise
        // hardly be grabbed from within.
        step = 1;
    } else if (const TScrollBarPart edge = thumbEdgeAt(x, y); edge != sbpNone) {
        pressed_ = edge;
        return;
    } else if (inside(ThumbRect(), x, y)) {
        pressed_ = sbpThumb;
        return;
    } else if (!inside(bar, x, y)) {
        return;
    } else {
        // ThumbRect has just refreshed both ends. A press beside the thumb, on the bar's edge,
        // lies between them and leaves the step at 0, so nothing scrolls.
        const int along = horizontal_ ? x : y;
        if (along < thumbStart_)
            step = -GetSmallStep();
        else if (along > thumbEnd_)
            step = GetSmallStep();
    }
    if (step != 0) ScrollBy(step, true);
}

void TZebScrollBar::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    (void)button, (void)shift;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Active()) return;
    switch (kind) {
    case tmkDown:
        // Stored before pressAt, which may start the repeat timer that presses at this point
        // again.
        last_ = {x, y};
        pressAt(x, y);
        if (inside(BarRect(), x, y)) chart->SetMouseHandled(true);
        break;
    case tmkMove: {
        const int along = horizontal_ ? x : y, lastAlong = horizontal_ ? last_.X : last_.Y;
        if (pressed_ == sbpThumb) {
            const double change = PixelsToPosition(along, lastAlong);
            // Moves worth less than one position leave last_ alone, so that slow drags add up. At
            // half a position per pixel, the first pixel does nothing and the second scrolls by 1.
            if (std::abs(change) >= 1) {
                ScrollBy(change, false);
                last_ = {x, y};
            }
            chart->SetMouseHandled(true);
        } else if (pressed_ == sbpThumbEnd || pressed_ == sbpThumbStart) {
            const double change = PixelsToPosition(along, lastAlong);
            if (std::abs(change) >= 1) {
                ResizePage(pressed_ == sbpThumbEnd, change);
                last_ = {x, y};
                // ResizePage changes only the page size, so the redraw is asked for here.
                InvalidateChart();
            }
            chart->SetMouseHandled(true);
        } else if (pressed_ == sbpNone) {
            // With no part pressed, an arrow lights up only under the pointer and while there is a
            // step left in its direction.
            const bool overDec = arrows_ && inside(DecreaseRect(), x, y) && GetPosition() >= 1;
            const bool overInc =
                arrows_ && inside(IncreaseRect(), x, y) && GetPosition() < GetMaxPosition() - GetPageSize();
            if (overDec != decreaseHot_) highlightArrow(false);
            if (overInc != increaseHot_) highlightArrow(true);
            if (thumbEdgeAt(x, y) != sbpNone) {
                chart->SetCursor(horizontal_ ? crHSplit : crVSplit);
                chart->SetMouseHandled(true);
            }
        }
        break;
    }
    case tmkUp:
        stopRepeat();
        if (pressed_ != sbpNone) {
            pressed_ = sbpNone;
            // A pressed arrow was drawn with the disabled brush, so the release needs a redraw to
            // give it its normal look back.
            InvalidateChart();
        }
        break;
    }
}
