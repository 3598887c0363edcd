/*
 * Opens and closes the transparent section a shadow is drawn in, and hands the shadow's shape to
 * the canvas to paint. The Draw methods run BeginShadow, PaintShadow and EndShadow in that order,
 * and paint nothing when BeginShadow returns false. The open section is held in the shadow object
 * itself, so one shadow can keep track of only one section at a time.
 */
#include "chart/canvas/Shadow.h"

#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebPen.h"

namespace {

// Ends an open shadow once: Close on the way out, or on unwinding when drawing the shadow threw,
// so that the section's bitmap is freed and the canvas's transparency restored either way.
class TOpenShadow {
public:
    TOpenShadow(TZebShadow& shadow, TCanvas3D& canvas) : shadow_(shadow), canvas_(canvas) {}
    TOpenShadow(const TOpenShadow&) = delete;
    TOpenShadow& operator=(const TOpenShadow&) = delete;
    ~TOpenShadow()
    {
        if (open_) try {
                shadow_.EndShadow(canvas_);
            } catch (...) {
            }
    }
    void Close()
    {
        // Cleared first, so that if EndShadow throws here the destructor does not end the section
        // a second time.
        open_ = false;
        shadow_.EndShadow(canvas_);
    }

private:
    TZebShadow& shadow_;
    TCanvas3D& canvas_;
    bool open_ = true;
};

}  // namespace

bool TZebShadow::BeginShadow(TCanvas3D& canvas, const TRect& rect, double angle)
{
    blend_ = nullptr;
    sectionTransparency_ = 0;
    if (color_ == clNone || (horizSize_ == 0 && vertSize_ == 0)) return false;
    const TZebTransparency inUse = transparency_ != 0 ? transparency_ : canvas.Transparency();
    // An opaque shadow is still drawn, but without a section: sectionTransparency_ stays 0, so
    // EndShadow has nothing to finish.
    if (inUse == 0) return true;
    sectionTransparency_ = inUse;
    if (canvas.SupportsAlpha()) {
        blend_ = canvas.StartBlend({}, transparency_);
        return true;
    }
    TRect r;
    if (smooth_) {
        // A smooth shadow gets room on all four sides whatever its direction: with a horizontal
        // size of 4, a rect from 10 to 50 across becomes 2 to 58.
        const long long h = 2LL * std::abs(horizSize_), v = 2LL * std::abs(vertSize_);
        r = {SaturatedSum(rect.Left, -h), SaturatedSum(rect.Top, -v), SaturatedSum(rect.Right, h),
             SaturatedSum(rect.Bottom, v)};
    } else {
        r = ShadowRect(rect);
    }
    if (angle != 0) r = BoundsOfPointArray(RotatedRectCorners(r, angle));
    blend_ = canvas.StartBlend(r, transparency_);
    return true;
}

void TZebShadow::EndShadow(TCanvas3D& canvas)
{
    // The test is on the transparency, not on blend_, so FinishBlend is called whatever StartBlend
    // returned.
    if (sectionTransparency_ != 0) canvas.FinishBlend(blend_);
    blend_ = nullptr;
    sectionTransparency_ = 0;
}

void TZebShadow::DrawRect(TCanvas3D& canvas, const TRect& rect, int roundSize, double angle)
{
    TZebPen& pen = *canvas.Pen();
    const TPenStyle style = pen.Style();
    const TColor color = pen.Color();
    try {
        if (BeginShadow(canvas, rect, angle)) {
            TOpenShadow open(*this, canvas);
            const TRect sr = ShadowRect(rect);
            if (angle != 0) {
                // The rotation is carried by the corner points, and roundSize has no effect once
                // the angle is not 0.
                const auto pts = RotatedRectCorners(sr, angle);
                canvas.PaintShadow(*this, sr, false, 0, pts, 0, 0, 360);
            } else {
                canvas.PaintShadow(*this, sr, false, roundSize, {}, 0, 0, 360);
            }
            open.Close();
        }
    } catch (...) {
        pen.SetStyle(style);
        pen.SetColor(color);
        throw;
    }
    pen.SetStyle(style);
    pen.SetColor(color);
}

void TZebShadow::DrawEllipse(TCanvas3D& canvas, const TRect& rect, int holePercent, double startAngle, double endAngle)
{
    if (!BeginShadow(canvas, rect, 0)) return;
    TOpenShadow open(*this, canvas);
    canvas.PaintShadow(*this, ShadowRect(rect), true, 0, {}, holePercent, startAngle, endAngle);
    open.Close();
}

void TZebShadow::DrawPolygon(TCanvas3D& canvas, std::span<const TPoint> points)
{
    std::vector<TPoint> moved(points.begin(), points.end());
    for (TPoint& p : moved) p = {SaturatedSum(p.X, horizSize_), SaturatedSum(p.Y, vertSize_)};
    // BeginShadow does not read the rectangle on a canvas with alpha support, so the bounds are
    // worked out only for one without it.
    const TRect bounds = canvas.SupportsAlpha() ? TRect{} : BoundsOfPointArray(moved);
    if (!BeginShadow(canvas, bounds, 0)) return;
    TOpenShadow open(*this, canvas);
    canvas.PaintShadow(*this, bounds, false, 0, moved, 0, 0, 360);
    open.Close();
}
