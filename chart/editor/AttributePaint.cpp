/*
 * Paints a gradient, a pen line or a brush fill on a control's canvas by way of a temporary chart
 * canvas. Each function builds a DirectCanvas for one call, turns off the pen or brush it doesn't
 * want, and draws.
 */
#include "chart/editor/AttributePaint.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "platform/graphics/Canvas.h"

namespace {

// A pixel-exact chart canvas drawing straight onto the control's canvas.
struct DirectCanvas {
    explicit DirectCanvas(TCanvas& target) : target(target)
    {
        zc.SetBuffered(false);
        zc.BindCanvas(&target);
    }
    // A pattern brush lends the canvas a bitmap that goes with the chart canvas.
    ~DirectCanvas() { target.Brush()->SetBitmap(nullptr); }
    TCanvas& target;
    TZebCanvas3D zc;
};

}  // namespace

void PaintGradient(TCanvas& canvas, TCustomZebGradient& gradient, const TRect& rect)
{
    DirectCanvas d(canvas);
    d.zc.Pen()->SetStyle(psClear);
    gradient.Draw(d.zc, rect);
}

void PaintPenLine(TCanvas& canvas, TPen& pen, int x0, int x1, int y)
{
    DirectCanvas d(canvas);
    d.zc.Brush()->SetStyle(bsClear);
    if (auto* zebPen = dynamic_cast<TZebPen*>(&pen)) {
        d.zc.UsePen(*zebPen);
    } else {
        // A plain TPen is first copied into a TZebPen, the type UsePen is given in both branches.
        TZebPen copy;
        copy.Assign(&pen);
        d.zc.UsePen(copy);
    }
    d.zc.MoveTo(x0, y);
    d.zc.LineTo(x1, y);
}

void PaintBrushFill(TCanvas& canvas, TZebBrush& brush, const TRect& rect)
{
    DirectCanvas d(canvas);
    d.zc.Pen()->SetStyle(psClear);
    // A visible gradient replaces the fill entirely, so the brush's own style isn't applied.
    if (brush.HasVisibleGradient()) {
        brush.Gradient()->Draw(d.zc, rect);
        return;
    }
    d.zc.UseBrush(brush);
    d.zc.FillRectangle(rect);
}
