/*
 * Keeps a pen, a brush and a font beside a device context and copies them into the device only
 * when a drawing call asks for them. A change to one of these objects clears its bit in state_,
 * and RequiredState selects again whatever the next call needs and finds missing. Drawing methods
 * run Changing, RequiredState, the device call and Changed in that order, so a listener hears of
 * the drawing before it starts and after it ends; queries such as TextExtent notify nobody. The
 * drawing methods take no lock themselves: threads that share a canvas bracket their calls with
 * Lock and Unlock.
 */
#include "platform/graphics/Canvas.h"

#include <vector>

#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exceptions.h"

TV_PUBLISHED(TCanvas) {}

TCanvas::TCanvas()
    : pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>()), font_(std::make_unique<TFont>())
{
    // One handler serves all three objects and tells them apart by address.
    TNotifyEvent onObj = [this](TObject* sender) { objectChanged(sender); };
    pen_->SetOnChange(onObj);
    brush_->SetOnChange(onObj);
    font_->SetOnChange(onObj);
}

TCanvas::~TCanvas() = default;

// Only drops a bit and leaves the device alone, so several changes between two drawing calls cost
// one selection.
void TCanvas::objectChanged(TObject* sender)
{
    if (sender == pen_.get())
        state_ -= csPenValid;
    else if (sender == brush_.get())
        state_ -= csBrushValid;
    else if (sender == font_.get())
        state_ -= csFontValid;
}

HDC TCanvas::selectAll()
{
    // Callers draw on the device directly (DrawText, DrawEdge): they expect the canvas's objects.
    RequiredState({csHandleValid, csPenValid, csBrushValid, csFontValid});
    return dc_;
}

void TCanvas::SetHandle(HDC dc)
{
    // Setting the same device again keeps the selection bits; use Refresh when its objects were
    // changed behind the canvas.
    if (!AssignIfChanged(dc_, dc)) return;
    // A new device holds none of the canvas's objects yet, so only the handle bit may be set.
    state_ = dc ? TCanvasState{csHandleValid} : TCanvasState{};
}

void TCanvas::Refresh() { state_ = dc_ ? TCanvasState{csHandleValid} : TCanvasState{}; }

void TCanvas::RequiredState(TCanvasState needed)
{
    // Set difference: needing handle, pen and brush with handle and pen valid leaves just the
    // brush.
    TCanvasState missing = needed - state_;
    if (missing.Empty()) return;
    if (missing.Contains(csHandleValid) || !dc_) {
        // CreateHandle may attach a device through SetHandle, which clears the other bits. That is
        // why the tests below look at state_ again instead of at missing. The base version does
        // nothing, so a plain canvas without a device ends in the exception.
        CreateHandle();
        if (!dc_) throw EInvalidOperation("Canvas does not allow drawing");
        state_ += csHandleValid;
    }
    if (needed.Contains(csPenValid) && !state_.Contains(csPenValid)) {
        dc_->SelectPen(pen_->LogPen());
        // The raster operation comes from the pen's mode, so it is refreshed together with the
        // pen.
        dc_->SetROP2(PenModeToROP2(pen_->Mode()));
        state_ += csPenValid;
    }
    if (needed.Contains(csBrushValid) && !state_.Contains(csBrushValid)) {
        dc_->SelectBrush(brush_->LogBrush());
        // Background colour and mode follow the brush. Text and styled lines depend on them, which
        // is why those calls ask for csBrushValid too.
        dc_->SetBkColor(brush_->Color());
        dc_->SetBkMode(brush_->Style() == bsSolid ? OPAQUE : TRANSPARENT);
        state_ += csBrushValid;
    }
    if (needed.Contains(csFontValid) && !state_.Contains(csFontValid)) {
        dc_->SelectFont(font_->LogFont());
        dc_->SetTextColor(font_->Color());
        state_ += csFontValid;
    }
}

void TCanvas::Changing()
{
    if (onChanging_) onChanging_(this);
}

void TCanvas::Changed()
{
    if (onChange_) onChange_(this);
}

TPoint TCanvas::PenPos()
{
    RequiredState({csHandleValid});
    return dc_->GetCurrentPosition();
}

TRect TCanvas::ClipRect()
{
    RequiredState({csHandleValid});
    TRect r;
    dc_->GetClipBox(r);
    return r;
}

TColor TCanvas::Pixels(int x, int y)
{
    RequiredState({csHandleValid});
    TColorRef c = dc_->GetPixel(x, y);
    // An unreadable point gives -1, which differs from every plain 24-bit colour.
    return c == CLR_INVALID ? static_cast<TColor>(-1) : static_cast<TColor>(c);
}

void TCanvas::SetPixels(int x, int y, TColor c)
{
    Changing();
    RequiredState({csHandleValid, csPenValid});
    dc_->SetPixel(x, y, c);
    Changed();
}

void TCanvas::MoveTo(int x, int y)
{
    RequiredState({csHandleValid});
    dc_->MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    dc_->LineTo(x, y);
    Changed();
}

// The call is expanded after RequiredState because dc_ may still be null before it. The macro is
// several statements without braces, so it must not be the lone body of an if or a loop.
#define CANVAS_DRAW(call)                                     \
    Changing();                                               \
    RequiredState({csHandleValid, csPenValid, csBrushValid}); \
    call;                                                     \
    Changed()

void TCanvas::Polyline(const TPoint* pts, int count) { CANVAS_DRAW(dc_->Polyline(pts, count)); }
void TCanvas::Polygon(const TPoint* pts, int count) { CANVAS_DRAW(dc_->Polygon(pts, count)); }
void TCanvas::PolyBezier(const TPoint* pts, int count) { CANVAS_DRAW(dc_->PolyBezier(pts, count)); }
void TCanvas::Rectangle(int l, int t, int r, int b) { CANVAS_DRAW(dc_->Rectangle(l, t, r, b)); }
void TCanvas::RoundRect(int l, int t, int r, int b, int cw, int ch) { CANVAS_DRAW(dc_->RoundRect(l, t, r, b, cw, ch)); }
void TCanvas::Ellipse(int l, int t, int r, int b) { CANVAS_DRAW(dc_->Ellipse(l, t, r, b)); }
void TCanvas::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    CANVAS_DRAW(dc_->Arc(l, t, r, b, x1, y1, x2, y2));
}
void TCanvas::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    CANVAS_DRAW(dc_->Pie(l, t, r, b, x1, y1, x2, y2));
}
void TCanvas::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    CANVAS_DRAW(dc_->Chord(l, t, r, b, x1, y1, x2, y2));
}

void TCanvas::FillRect(const TRect& r)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    dc_->FillRect(r, dc_->GetBrush());
    Changed();
}

void TCanvas::FrameRect(const TRect& r)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    dc_->FrameRect(r, dc_->GetBrush());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    dc_->DrawFocusRect(r);
    Changed();
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    // Scan-line fill over the readable surface: fsBorder fills up to pixels of color,
    // fsSurface fills the area that has color.
    int w = dc_->Width(), h = dc_->Height();
    // GetPixel takes logical points while the fill walks device pixels. With an origin of (10, 0),
    // x = 5 starts at pixel 15, which is read back as logical 5.
    TPoint o = dc_->GetViewportOrg();
    TColorRef target = ColorToRGB(color);
    auto inside = [&](int dx, int dy) {
        TColorRef c = dc_->GetPixel(dx - o.X, dy - o.Y);
        // An unreadable pixel counts as outside for both styles, so the fill stops there.
        if (c == CLR_INVALID) return false;
        return style == fsBorder ? c != target : c == target;
    };
    // One flag per pixel, row by row: pixel (x, y) is at y * w + x.
    std::vector<std::uint8_t> seen(static_cast<size_t>(std::max(0, w * h)), 0);
    std::vector<TPoint> stack{{x + o.X, y + o.Y}};
    TRegion area;
    while (!stack.empty()) {
        TPoint p = stack.back();
        stack.pop_back();
        // The bounds test has to come first, since the next line uses the point as an index into
        // seen.
        if (p.X < 0 || p.Y < 0 || p.X >= w || p.Y >= h) continue;
        // Neighbouring runs push the same pixel more than once; repeats end here, which also makes
        // the loop finish.
        if (seen[static_cast<size_t>(p.Y * w + p.X)] || !inside(p.X, p.Y)) continue;
        int l = p.X, r = p.X;
        while (l > 0 && !seen[static_cast<size_t>(p.Y * w + l - 1)] && inside(l - 1, p.Y)) --l;
        while (r + 1 < w && !seen[static_cast<size_t>(p.Y * w + r + 1)] && inside(r + 1, p.Y)) ++r;
        // The whole run is marked, then the pixels above and below it are queued. Popping (4, 2)
        // where pixels 3 to 6 match gives l = 3, r = 6 and the rectangle {3, 2, 7, 3}, whose right
        // and bottom edges are exclusive.
        for (int i = l; i <= r; ++i) {
            seen[static_cast<size_t>(p.Y * w + i)] = 1;
            stack.push_back({i, p.Y - 1});
            stack.push_back({i, p.Y + 1});
        }
        TRegion run = TRegion::FromRect({l, p.Y, r + 1, p.Y + 1});
        area.Combine(area, run, RGN_OR);
    }
    // Painting waits until the search is over, so new pixels cannot disturb the colour tests.
    dc_->FillRgn(area, dc_->GetBrush());
    Changed();
}

void TCanvas::TextOut(int x, int y, const String& text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    dc_->ExtTextOut(x, y, textFlags_, nullptr, text);
    // With TA_UPDATECP the device moves the position itself. Otherwise it goes to the end of the
    // text: x = 10 and a width of 30 give 40.
    if (!(dc_->GetTextAlign() & TA_UPDATECP)) dc_->MoveTo(x + dc_->GetTextExtent(text).cx, y);
    Changed();
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    // ETO_OPAQUE is removed from the caller's flags so that the brush style alone decides whether
    // the rectangle is filled.
    unsigned options = ETO_CLIPPED | (textFlags_ & ~ETO_OPAQUE);
    if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
    dc_->ExtTextOut(x, y, options, &r, text);
    Changed();
}

TSize TCanvas::TextExtent(const String& text)
{
    RequiredState({csHandleValid, csFontValid});
    return dc_->GetTextExtent(text);
}

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    // Leaves before Changing, so drawing nothing raises no notification.
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid});
    graphic->Draw(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
    Changed();
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic)
{
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid});
    graphic->Draw(*this, r);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src)
{
    if (!source) return;
    Changing();
    // The brush is needed because a raster operation in copyMode_ can combine it with the pixels.
    RequiredState({csHandleValid, csBrushValid});
    HDC s = source->Handle();
    dc_->StretchBlt(dest.Left, dest.Top, dest.Width(), dest.Height(), *s, src.Left, src.Top, src.Width(), src.Height(),
                    copyMode_);
    Changed();
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor transparent)
{
    if (!bitmap) return;
    Changing();
    RequiredState({csHandleValid});
    dc_->DrawImageTransparent(dest, bitmap->Image(), src, transparent);
    Changed();
}

void TCanvas::Lock()
{
    // The mutex is recursive: one thread may nest calls, with one Unlock for each Lock.
    lock_.lock();
    ++lockCount_;
}

void TCanvas::Unlock()
{
    // Counted down while the lock is still held, since another thread may own it right after the
    // release.
    --lockCount_;
    lock_.unlock();
}

bool TCanvas::TryLock()
{
    // On false nothing is held, so Unlock must not be called.
    if (!lock_.try_lock()) return false;
    ++lockCount_;
    return true;
}
