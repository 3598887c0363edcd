/*
 * Draws chart output through a Windows-style device context, optionally by way of an off-screen
 * bitmap, and sets up the projection for each frame. A frame starts in PrepareView, which takes
 * over the view options, binds either the bitmap's canvas or the target and returns the rectangle
 * to draw in. FlushBuffer ends it by copying the bitmap out and binding the next canvas. A stale
 * flag links the frames: while it is set, RepaintFromBuffer and CopyBufferTo refuse and the chart
 * has to be drawn again. Pen selection is skipped when canvas, target and device already agree on
 * the pen.
 */
#include "chart/canvas/ZebCanvas3D.h"

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TZebCanvas3D) {}

int PixelRound(long double value)
{
    // NaN fails both range tests below, and converting it or an out-of-range value to int is
    // undefined, so NaN becomes 0 and the rest is clamped first.
    if (std::isnan(value)) return 0;
    constexpr long double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    // Round halves to even without frndint and converts without switching the x87 unit to
    // truncation and back: a 3-D frame projects every corner of every face.
    return static_cast<int>(Round(value));
}

// Rounds the value before adding the offset, so points sharing an offset keep their whole-pixel
// distances. With value 2.5 and offset 0.5 the result is 2 (2.5 rounds to 2, then 2.5 to 2), where
// rounding the sum 3.0 would give 3. A NaN value counts as 0.
int PixelRoundAt(long double value, long double offset)
{
    if (std::isnan(value)) return PixelRound(offset);
    // Large and infinite values stay in floating point through rint, so no integer conversion can
    // overflow before PixelRound clamps the sum.
    const bool small = value > -0x1p52L && value < 0x1p52L;
    return PixelRound((small ? static_cast<long double>(Round(value)) : std::rint(value)) + offset);
}

TZebCanvas3D::TZebCanvas3D()
{
    SetFontZoom(100.0);
    SetFontZoomActive(true);
}

TZebCanvas3D::~TZebCanvas3D() = default;

void TZebCanvas3D::SelectPen(TZebPen& pen, TColor color)
{
    if (!penSelected(pen, color)) TZebCanvas::SelectPen(pen, color);
}

bool TZebCanvas3D::ownPenSelected(const TZebPen& pen, TColor color) const
{
    // Pens with dots, gradients, dashes or other caps and joins are never treated as selected;
    // they take the full selection each time.
    const TZebPen& mine = *Pen();
    // A fill draws only through a visible gradient; a pen read from a stream always holds one.
    if (IsTrue3D() || !pen.Visible() || pen.SmallDots() || pen.HasGradientFill() || pen.Style() != psSolid ||
        pen.EndStyle() != esRound || pen.JoinStyle() != jsRound)
        return false;
    // Monochrome drawing compares as black, whatever colour was asked for.
    if (GetMonochromeMode()) color = clBlack;
    return mine.Visible() && !mine.SmallDots() && mine.SmallSpace() == pen.SmallSpace() && !mine.HasGradientFill() &&
           mine.EndStyle() == esRound && mine.JoinStyle() == jsRound && samePen(mine, pen, color);
}

bool TZebCanvas3D::samePen(const TPen& p, const TZebPen& pen, TColor color)
{
    return p.Color() == color && p.Width() == pen.Width() && p.Style() == pen.Style() && p.Mode() == pen.Mode();
}

// Checks three layers in turn: the canvas's own pen, the target's pen and what the device context
// really holds. Any of them can be changed without the others, so a match in one is not enough to
// skip the selection.
bool TZebCanvas3D::penSelected(const TZebPen& pen, TColor color) const
{
    TCanvas* const target = TargetCanvas();
    if (!target || !ownPenSelected(pen, color)) return false;
    if (GetMonochromeMode()) color = clBlack;
    if (!samePen(*target->Pen(), pen, color)) return false;
    const HDC context = target->Handle();
    // What the canvas selects on the context for such a pen: a thin one is the target's own.
    if (pen.Width() < 2)
        return context->GetPen() == target->Pen()->LogPen() && context->GetROP2() == PenModeToROP2(pen.Mode());
    // This description has to stay equal to the pen BuildExtendedPen makes for a solid round pen;
    // if they differ, wide pens are merely selected again every time.
    const TLogPen wide{PS_GEOMETRIC | PS_ENDCAP_ROUND | PS_JOIN_ROUND | PS_SOLID, pen.Width(), color, {}};
    return context->GetPen() == wide;
}

// ---- binding and attributes ----

void TZebCanvas3D::BindCanvas(TCanvas* target)
{
    TCanvas3D::BindCanvas(target);
    if (!target) return;
    // The new target carries its own font, pen and brush, so the chart's are applied again. A null
    // target just unbinds.
    ApplyFont();
    ApplyPen();
    ApplyBrush(*Brush());
}

HDC TZebCanvas3D::GetDeviceContext() { return TargetCanvas() ? TargetCanvas()->Handle() : nullptr; }

TColor TZebCanvas3D::GetBackgroundColor() const
{
    return static_cast<TColor>(const_cast<TZebCanvas3D*>(this)->dc()->GetBkColor());
}

TBkMode TZebCanvas3D::GetBackgroundMode() const
{
    return static_cast<TBkMode>(const_cast<TZebCanvas3D*>(this)->dc()->GetBkMode());
}

TTextAlign TZebCanvas3D::GetTextAlignment() const
{
    return static_cast<TTextAlign>(const_cast<TZebCanvas3D*>(this)->dc()->GetTextAlign());
}

void TZebCanvas3D::SetBackgroundColor(TColor color) { dc()->SetBkColor(color); }

void TZebCanvas3D::SetBackgroundMode(TBkMode mode) { dc()->SetBkMode(mode); }

void TZebCanvas3D::SetTextAlignment(TTextAlign align) { dc()->SetTextAlign(align); }

TColor TZebCanvas3D::GetPixelColor(int x, int y) { return static_cast<TColor>(dc()->GetPixel(x, y)); }

void TZebCanvas3D::SetPixelColor(int x, int y, TColor color) { dc()->SetPixel(x, y, color); }

void TZebCanvas3D::MoveTo(int x, int y) { dc()->MoveTo(x, y); }

void TZebCanvas3D::LineTo(int x, int y) { dc()->LineTo(x, y); }

// Thin lines go to the device in one call, which writes a grid's columns row by row; wide ones are
// drawn segment by segment with their caps, as LineTo draws them.
void TZebCanvas3D::LineSegments(std::span<const TPoint> ends)
{
    // An odd last point is dropped: 5 points give a count of 4 and two pairs.
    const std::size_t count = ends.size() - ends.size() % 2;
    if (count == 0 || Pen()->Width() > 1) {
        TZebCanvas::LineSegments(ends);
        return;
    }
    // Kept between calls so that its storage is reused.
    thread_local std::vector<int> pairs;
    pairs.assign(count / 2, 2);
    dc()->PolyPolyline(ends.data(), pairs.data(), static_cast<int>(pairs.size()));
    // PolyPolyline leaves the current position alone; this puts it where separate line-tos would
    // have ended.
    dc()->MoveTo(ends[count - 1].X, ends[count - 1].Y);
}

void TZebCanvas3D::CacheDeviceContext(bool cache) { cachedDC_ = cache ? dc() : nullptr; }

// Without a remembered device the current one draws, rather than a stale or null handle.
void TZebCanvas3D::LineToCached(int x, int y) { (cachedDC_ ? cachedDC_ : dc())->LineTo(x, y); }

bool TZebCanvas3D::SelectStockDCBrush()
{
    // The device context always has a DC brush colour.
    dc()->SetDCBrushColor(Brush()->Color());
    return true;
}

// Windows are painted only in paint events, so inverted drawing goes into the buffer and the
// window is refreshed from it; without a buffer the caller repaints in full.
bool TZebCanvas3D::CanDrawInverted() const { return buffered_ && buffer_ != nullptr; }

void TZebCanvas3D::SetMonochromeMode(bool value)
{
    if (!AssignIfChanged(monochrome_, value)) return;
    // The buffered picture has the old colours, so it must not be used for a repaint.
    bufferStale_ = true;
    if (View3DOptions()) View3DOptions()->Changed();
}

TColor TZebCanvas3D::GetPixelAtZ(int x, int y, int z)
{
    const TPoint p = ProjectXYZ(x, y, z);
    return GetPixelColor(p.X, p.Y);
}

void TZebCanvas3D::SetPixelAtZ(int x, int y, int z, TColor color)
{
    const TPoint p = ProjectXYZ(x, y, z);
    if (Pen()->Width() <= 1) {
        SetPixelColor(p.X, p.Y, color);
        return;
    }
    // A dot of the pen's width: the wide pen's line of no length.
    MoveTo(p.X, p.Y);
    LineTo(p.X, p.Y);
}

// ---- buffer ----

void TZebCanvas3D::SetBufferBitmap(std::unique_ptr<TBitmap> bitmap) { buffer_ = std::move(bitmap); }

void TZebCanvas3D::FreeBufferBitmap() { buffer_.reset(); }

void TZebCanvas3D::SetBuffered(bool value)
{
    if (!AssignIfChanged(buffered_, value)) return;
    // Without a bitmap only the flag changes; the next PrepareView creates one.
    if (!buffer_) return;
    if (!value) {
        if (externalDrawing_) return;
        FreeBufferBitmap();
        // The bitmap owning the bound canvas has just been destroyed, so the binding is dropped
        // too.
        TCanvas3D::BindCanvas(nullptr);
        bufferStale_ = true;
    } else {
        BindCanvas(buffer_->Canvas());
    }
}

void TZebCanvas3D::BlitBuffer(int x, int y, TCanvas& canvas)
{
    if (!buffer_) return;
    canvas.Handle()->BitBlt(x, y, buffer_->Width(), buffer_->Height(), *buffer_->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// The whole bitmap is copied to the rectangle's top left corner; the rectangle's size plays no
// part. The next canvas is bound even when nothing was copied, and may be null.
void TZebCanvas3D::FlushBuffer(TCanvas* destination, TCanvas* next, const TRect& rect)
{
    if (buffered_ && buffer_ && destination) {
        BlitBuffer(rect.Left, rect.Top, *destination);
        bufferStale_ = false;
    }
    BindCanvas(next);
}

// Returns false when the caller has to draw the chart afresh. The copy goes to the bound canvas,
// normally the one FlushBuffer was given as next.
bool TZebCanvas3D::RepaintFromBuffer()
{
    if (bufferStale_) return false;
    if (TargetCanvas()) BlitBuffer(0, 0, *TargetCanvas());
    return true;
}

bool TZebCanvas3D::CopyBufferTo(TGraphic*& graphic, const TRect& rect)
{
    if (bufferStale_ || !buffered_ || !buffer_) return false;
    // Only the full picture is handed out: a 400 by 300 buffer accepts just {0, 0, 400, 300}.
    if (rect != TRect{0, 0, buffer_->Width(), buffer_->Height()}) return false;
    if (!graphic) return false;
    graphic->Assign(buffer_.get());
    return true;
}

TRect TZebCanvas3D::PrepareView(TCanvas* target, TView3DOptions* options, TColor background, bool is3D,
                                const TRect& bounds)
{
    (void)background;
    SetDrawBounds(bounds);
    SetView3DOptions(options);
    // Set before the binding below, because BindCanvas applies the font.
    if (options) {
        SetFontZoom(options->FontZoom());
        SetFontZoomActive(options->ZoomText() != ztNo);
    }
    // Reset each frame, so a flat frame keeps nothing of an earlier orthogonal one.
    projectionOn_ = is3D;
    SetOrthogonal(false);
    zoom_ = 1.0;
    if (is3D && options) {
        SetOrthogonal(options->Orthogonal());
        if (IsOrthogonal()) {
            long double a = options->OrthoAngle();
            // Angles past 90 are mirrored: 120 steps left (-1) and continues as 60, whose tangent
            // gives a vertical step of about 1.73.
            if (a > 90) {
                orthoStepX_ = -1.0;
                a = 180 - a;
            } else {
                orthoStepX_ = 1.0;
            }
            const long double rad = a * 0.017453292519943295L;
            // Close to 90 degrees the tangent grows without limit, so a cosine below 0.01 uses 1.0
            // instead.
            orthoStepY_ = std::cos(rad) < 0.01L ? 1.0 : static_cast<double>(std::sin(rad) / std::cos(rad));
        }
    }
    if (is3D) CalcRotationTerms();

    TRect drawRect = bounds;
    if (buffered_) {
        const int w = bounds.Right - bounds.Left, h = bounds.Bottom - bounds.Top;
        if (!buffer_)
            buffer_ = std::make_unique<TBitmap>(w, h, pf32bit);
        else if (buffer_->Width() != w || buffer_->Height() != h)
            buffer_->SetSize(w, h);
        buffer_->Canvas()->SetOnChange({});
        buffer_->Canvas()->SetOnChanging({});
        BindCanvas(buffer_->Canvas());
        // The bitmap has its own origin: bounds {10, 20, 410, 320} are drawn in {0, 0, 400, 300},
        // and FlushBuffer moves the result back when given the bounds.
        drawRect = {0, 0, w, h};
    } else {
        BindCanvas(target);
    }
    // Needs a bound canvas, so it comes after the binding and is skipped for a null target.
    if (TargetCanvas()) SetBackgroundMode(OPAQUE);
    return drawRect;
}
