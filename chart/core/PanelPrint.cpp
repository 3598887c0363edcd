// Printing and picture output: the panel's render pass redirected to a printer page, a metafile or
// a bitmap.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/core/PanelPlatform_p.h"
#include "chart/core/ZebPanel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/forms/Printers.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/graphics/Metafile.h"

// Wraps DrawUnbuffered in the canvas's metafiling flag. The flag ends up false on both paths
// rather than at its earlier value, so calls must not be nested.
void TCustomZebPanel::DrawToExternalCanvas(TCanvas* canvas, const TRect& rect)
{
    canvas_->SetMetafiling(true);
    try {
        DrawUnbuffered(canvas, rect);
    } catch (...) {
        canvas_->SetMetafiling(false);
        throw;
    }
    canvas_->SetMetafiling(false);
}

// Renders once straight onto a foreign canvas, then gives the panel's canvas back its own target
// and buffering. The old binding and buffering are read first because the render replaces them;
// restore() runs after success and failure alike.
void TCustomZebPanel::DrawUnbuffered(TCanvas* canvas, const TRect& rect)
{
    TCanvas* const bound = canvas_->TargetCanvas();
    const bool buffered = canvas_->GetBuffered();
    auto* gdi = dynamic_cast<TZebCanvas3D*>(canvas_);
    if (gdi) gdi->SetExternalDrawing(true);
    auto restore = [&] {
        canvas_->CacheDeviceContext(false);
        canvas_->SetBuffered(buffered);
        canvas_->BindCanvas(bound);
        if (gdi) {
            gdi->SetExternalDrawing(false);
            if (!buffered) Invalidate();
        }
    };
    try {
        canvas_->SetBuffered(false);
        // The old value is back before restore() runs, so the Invalidate there already sees the
        // caller's setting.
        const bool saved = std::exchange(autoRepaint_, false);
        try {
            RenderTo(canvas, rect);
        } catch (...) {
            autoRepaint_ = saved;
            throw;
        }
        autoRepaint_ = saved;
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// The caller owns the result. An empty rect still gives a metafile of 1 x 1, and an exception
// while drawing frees it through the owning pointer.
TMetafile* TCustomZebPanel::RenderToMetafile(bool enhanced, const TRect& rect)
{
    TOwnedPtr<TMetafile> metafile(new TMetafile);
    metafile->SetWidth(std::max(1, rect.Width()));
    metafile->SetHeight(std::max(1, rect.Height()));
    metafile->SetEnhanced(enhanced);
    {
        // The inner scope matters: a metafile canvas hands its recording to the metafile when it
        // is destroyed, so it must be gone before the metafile is returned.
        TMetafileCanvas canvas(metafile.get(), nullptr);
        DrawToExternalCanvas(&canvas, rect);
    }
    return metafile.release();
}

TBitmap* TCustomZebPanel::MakePanelBitmap() { return MakeBitmap(Color(), GetPanelRect()); }

// Copies the panel's buffer when it can and otherwise renders afresh without buffering. The caller
// owns the bitmap.
TBitmap* TCustomZebPanel::MakeBitmap(TColor color, const TRect& rect, TPixelFormat format, int resolution)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap);
    TPixelFormat pixels = format;
    TGraphic* graphic = bitmap.get();
    // The buffer was painted over the panel's own colour, so it serves only a request for that
    // same colour; a failed copy falls through to the render.
    if (canvas_ && color == Color() && canvas_->CopyBufferTo(graphic, rect)) {
        if (pixels != pfDevice) bitmap->SetPixelFormat(pixels);
    } else {
        if (canvas_ && canvas_->IsTrue3D() && pixels == pfDevice) pixels = pf32bit;
        bitmap->SetPixelFormat(pixels);
        bitmap->SetSize(rect.Width(), rect.Height());
        // White is not filled, which relies on a newly sized bitmap starting out white.
        if (color != clWhite) {
            TCanvas& c = *bitmap->Canvas();
            c.Brush()->SetColor(color == clDefault ? Color() : color);
            c.Brush()->SetStyle(bsSolid);
            c.FillRect({0, 0, rect.Width(), rect.Height()});
        }
        DrawUnbuffered(bitmap->Canvas(), rect);
    }
    if (color == clNone || static_cast<std::uint32_t>(color) == 0xFF000000u) {
        bitmap->SetTransparentMode(tmFixed);
        bitmap->SetTransparentColor(color);
        bitmap->SetTransparent(true);
    }
    // Zero or less leaves the bitmap's resolution as it is.
    if (resolution > 0) SetBitmapResolution(*bitmap, resolution);
    return bitmap.release();
}

namespace {
// Print coordinates stay below this, so that their differences (widths) fit an Integer too.
constexpr int MaxPrintPixels = 1 << 30;
}  // namespace

// Turns a device rectangle into logical units, whose number shrinks as printResolution_ grows. For
// a 400 x 300 panel at 50, the logical size is 200 x 150; a print rectangle from 100 to 2100
// across is 2000 device pixels wide and becomes 10 to 210. The mapping in PrintToCanvas scales by
// 2000 / 200, which puts 10 back at device pixel 100.
void TCustomZebPanel::ApplyPrintResolution(TRect& printRect, const TRect& panelRect, int& logicalWidth,
                                           int& logicalHeight, int& deviceWidth, int& deviceHeight) const
{
    const int w = panelRect.Width(), h = panelRect.Height();
    deviceWidth = printRect.Width();
    deviceHeight = printRect.Height();
    // Worked out in doubles and bounded to the pixel range: a panel as wide as an Integer holds
    // gives products far beyond it. A resolution of 100 or more would leave no logical pixels.
    auto pixels = [](double v) {
        return RoundHalfEven(std::clamp(v, -static_cast<double>(MaxPrintPixels), static_cast<double>(MaxPrintPixels)));
    };
    logicalWidth = std::max(1, pixels(w - static_cast<double>(w) * printResolution_ * 0.01));
    logicalHeight = std::max(1, pixels(h - static_cast<double>(h) * printResolution_ * 0.01));
    // At least 1, since an empty print rectangle would otherwise divide by zero below.
    const double pw = std::max(1, deviceWidth), ph = std::max(1, deviceHeight);
    printRect.Left = pixels(static_cast<double>(printRect.Left) * logicalWidth / pw);
    printRect.Right = pixels(static_cast<double>(printRect.Right) * logicalWidth / pw);
    printRect.Top = pixels(static_cast<double>(printRect.Top) * logicalHeight / ph);
    printRect.Bottom = pixels(static_cast<double>(printRect.Bottom) * logicalHeight / ph);
}

// Margins are percentages of the page. On a page of 2000 x 3000 with 15 on every side, the result
// runs from (300, 450) to (1700, 2550).
TRect TCustomZebPanel::MarginsToPageRect(int pageWidth, int pageHeight) const
{
    const float cw = static_cast<float>(pageWidth) * 0.01f, ch = static_cast<float>(pageHeight) * 0.01f;
    return {RoundHalfEven(static_cast<float>(printMargins_.Left) * cw),
            RoundHalfEven(static_cast<float>(printMargins_.Top) * ch),
            pageWidth - RoundHalfEven(cw * static_cast<float>(printMargins_.Right)),
            pageHeight - RoundHalfEven(ch * static_cast<float>(printMargins_.Bottom))};
}

TRect TCustomZebPanel::AspectKeepingMargins() const
{
    int pageWidth = 0, pageHeight = 0;
    double aspect = 1;
    // The screen stands in for a missing printer. All three values are set again because a failed
    // query may have changed some of them.
    if (!tvpanel::PrinterPage(pageWidth, pageHeight, aspect) || pageWidth < 1 || pageHeight < 1) {
        const TPoint screen = tvpanel::ScreenSize();
        pageWidth = screen.X;
        pageHeight = screen.Y;
        aspect = 1;
    }
    return AspectKeepingMarginsFor(pageWidth, pageHeight, aspect);
}

// Fixes 15 percent on both ends of the panel's longer side, leaving 70 percent of the page, and
// derives the other pair from the panel's shape. With aspect 1, a 400 x 200 panel on a 2000 x 3000
// page gets 1400 pixels across and needs 700 down; 2300 of 3000 is left over, rounded to 77
// percent and halved to 38. Whole percentages keep the shape only approximately.
TRect TCustomZebPanel::AspectKeepingMarginsFor(int pageWidth, int pageHeight, double aspect) const
{
    const TRect panel = GetPanelRect();
    const int w = panel.Width(), h = panel.Height();
    // A panel without an extent has no aspect to keep.
    if (w <= 0 || h <= 0) return printMargins_;
    auto m = [aspect](int a, int b, double ratio) {
        if (b == 0) return 0;
        const float seventy = static_cast<float>(a) - static_cast<float>(a) * 30.0f * 0.01f;
        return RoundHalfEven(100.0 * (b - seventy * ratio * aspect) / b) / 2;
    };
    if (h < w) {
        const int tb = m(pageWidth, pageHeight, static_cast<double>(h) / w);
        return {15, tb, 15, tb};
    }
    const int lr = m(pageHeight, pageWidth, static_cast<double>(w) / h);
    return {lr, 15, lr, 15};
}

TRect TCustomZebPanel::PrintPageRect()
{
    // This overwrites the stored margins, and does so even when the printer query below then
    // raises.
    if (printProportional_) printMargins_ = AspectKeepingMargins();
    int pageWidth = 0, pageHeight = 0;
    double aspect = 1;
    tvpanel::PrinterPageOrRaise(pageWidth, pageHeight, aspect);
    return MarginsToPageRect(pageWidth, pageHeight);
}

// Maps the logical size from ApplyPrintResolution onto the device size of rect, draws through
// DrawToExternalCanvas and puts the device's state back, also after an exception. printRect_ keeps
// the rectangle in device pixels, while the drawing uses the converted one.
void TCustomZebPanel::PrintToCanvas(TCanvas* canvas, const TRect& rect)
{
    printRect_ = rect;
    TRect converted = rect;
    int logicalWidth = 0, logicalHeight = 0, deviceWidth = 0, deviceHeight = 0;
    ApplyPrintResolution(converted, GetPanelRect(), logicalWidth, logicalHeight, deviceWidth, deviceHeight);
    HDC dc = canvas->Handle();
    const int savedMode = dc->GetMapMode();
    const TPoint savedViewportOrg = dc->GetViewportOrg(), savedWindowOrg = dc->GetWindowOrg();
    // The mode comes first, because the fixed mapping modes ignore the extents set below.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg({0, 0});
    dc->SetWindowExt({std::max(1, logicalWidth), std::max(1, logicalHeight)});
    dc->SetViewportExt({std::max(1, deviceWidth), std::max(1, deviceHeight)});
    // Both origins stay at zero because the converted rectangle already carries the page offset.
    dc->SetViewportOrg({0, 0});
    printing_ = true;
    preview_ = true;
    const bool clip = ClippingAllowed();
    // Saved after the mapping was changed, so RestoreDC only brings back the print mapping; the
    // separate calls after it return to the caller's.
    const int savedClip = clip ? dc->SaveDC() : 0;
    auto restore = [&] {
        printing_ = false;
        preview_ = false;
        // A job aborted while the page was drawn (a handler calling the printer's Abort) took the
        // device with it: only a device the canvas still holds gets its mapping back.
        if (canvas->HandleAllocated() && canvas->Handle() == dc) {
            if (clip) dc->RestoreDC(savedClip);
            dc->SetMapMode(savedMode);
            dc->SetWindowOrg(savedWindowOrg);
            dc->SetViewportOrg(savedViewportOrg);
        }
        canvas->Refresh();
    };
    try {
        // Clip rectangles are given in logical units, hence the converted rectangle and the
        // mapping set beforehand.
        if (clip) dc->IntersectClipRect(converted.Left, converted.Top, converted.Right, converted.Bottom);
        // The handler gets logical units too, and runs inside the try so that its exception also
        // restores the device.
        if (onBeforePrint_) onBeforePrint_(this, canvas, converted);
        DrawToExternalCanvas(canvas, converted);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Expects device pixels, as PrintPageRect returns them, and itself neither begins nor ends a print
// job.
void TCustomZebPanel::PrintOnPage(const TRect& rect) { PrintToCanvas(Printer()->Canvas(), rect); }
