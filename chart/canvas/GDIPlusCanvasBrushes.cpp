// Pens, brushes and gradients of the antialiased canvas: the chart pen becomes one cached layer pen
// (dashes, caps, joins, an optional gradient fill); every fill makes a fresh brush: gradient,
// picture texture, class-library pattern, hatch or solid.
#include <algorithm>
#include <cmath>

#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GdiPlus.h"

namespace {

// The smallest box around the points; the edges start at the first point, so figures lying wholly
// at negative coordinates are not stretched to the origin. Right and Bottom are the largest
// coordinates themselves, with no added unit: points (10,5) and (20,9) give 10, 5, 20, 9. An empty
// span gives a rectangle of zeros.
TFloatRect boundsOf(std::span<const TPointFloat> points)
{
    if (points.empty()) return {};
    TFloatRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPointFloat& p : points) {
        r.Left = std::min(r.Left, p.X), r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X), r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

TFloatRect inflated(TFloatRect r, float by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

// A picture as a layer bitmap: bitmaps directly, other graphics drawn into one first.
std::unique_ptr<TGPBitmap> layerBitmap(TGraphic& graphic)
{
    if (const auto* bitmap = dynamic_cast<TBitmap*>(&graphic)) return std::make_unique<TGPBitmap>(*bitmap);
    TBitmap drawn;
    TZebPicture::CopyGraphicToBitmap(graphic, drawn);
    return std::make_unique<TGPBitmap>(drawn);
}

}  // namespace

// ---- pens ----

TGDIPlusCanvas::TPenKey TGDIPlusCanvas::penKey() const
{
    // The colour is taken with the current alpha, so the same chart pen inside a transparent
    // section gives another key. A pen setting that PreparePen starts to use must be added here
    // too, or ApplyPen keeps a layer pen that no longer fits.
    const TZebPen& pen = *Pen();
    return {color(pen.Color()), pen.Width(),   GPDashStyle(pen), static_cast<int>(pen.EndStyle()),
            GPLineJoin(pen),    pen.Visible(), pen.HasGradientFill()};
}

void TGDIPlusCanvas::ApplyPen()
{
    const TPenKey key = penKey();
    if (layerPenIs(key)) return;
    // The pending lines were meant for the old pen and flushRun strokes them with gpPen_, so they
    // must go out before it is replaced.
    flushRun();
    // Series often take turns between two pens (a candle's wick and its body): the pen left and the
    // one before it change places instead of one being made again.
    std::unique_ptr<TGPPen> left;
    // A pen with a gradient fill is not kept: its brush was shaped to the extent of one stroke and
    // would be wrong for the next.
    if (gpPen_ && !penFill_ && !gpPenKey_.Gradient) left = std::move(gpPen_);
    const TPenKey leftKey = gpPenKey_;
    gpPen_.reset();
    penFill_.reset();
    // Without a match gpPen_ stays null and PreparePen makes the pen at the next stroke, so a pen
    // selected but never drawn with costs nothing.
    if (sparePen_ && sparePenKey_ == key) {
        gpPen_ = std::move(sparePen_);
        gpPenKey_ = key;
    }
    if (left) {
        sparePen_ = std::move(left);
        sparePenKey_ = leftKey;
    }
}

void TGDIPlusCanvas::SelectPen(TZebPen& pen, TColor color)
{
    // A pen just applied has no layer pen until PreparePen has run, so layerPenIs is false and
    // selecting it again still takes the full way.
    if (!ownPenSelected(pen, color) || !layerPenIs(penKey())) TZebCanvas::SelectPen(pen, color);
}

bool TGDIPlusCanvas::PreparePen()
{
    TZebPen& pen = *Pen();
    // No outline: the layer pen and the smoothing stay untouched, and callers skip the stroke.
    if (!pen.Visible() || pen.Style() == psClear) return false;
    if (!gpPen_) {
        gpPen_ = std::make_unique<TGPPen>(color(pen.Color()), 1.0f, UnitWorld);
        gpPen_->SetWidth(static_cast<float>(pen.Width()));
        const int dash = GPDashStyle(pen);
        // A negative dash value leaves the new pen at its default, a solid line.
        if (dash >= 0) gpPen_->SetDashStyle(static_cast<TGPDashStyle>(dash));
        const TGPCaps caps = GPCapsOf(pen);
        gpPen_->SetLineCap(static_cast<TGPLineCap>(caps.Start), static_cast<TGPLineCap>(caps.End),
                           static_cast<TGPDashCap>(caps.Dash));
        gpPen_->SetLineJoin(static_cast<TGPLineJoin>(GPLineJoin(pen)));
        gpPenKey_ = penKey();
    }
    // Runs for a cached pen too, because fills and other pens may have changed the smoothing
    // since. Callers that fill and stroke in one call compare smoothing_ before and after this
    // method.
    setSmoothingForPen(GPPenSmoothing(pen, antiAlias_));
    return true;
}

void TGDIPlusCanvas::PenFillForRect(const TFloatRect& extent)
{
    TZebPen& pen = *Pen();
    if (!gpPen_ || !pen.HasGradientFill()) return;
    TFloatRect r = extent;
    // Pens of width 0 or odd width reach one row higher. A width of 3 on the extent 10, 20, 50, 60
    // moves Top to 19, and widening by 1.5 then gives 8.5, 17.5, 51.5, 61.5.
    if (pen.Width() == 0 || pen.Width() % 2 == 1) r.Top -= 1;
    r = inflated(r, pen.Width() / 2.0f);
    // Once penFill_ is set, layerPenIs is false, so the next ApplyPen drops this pen instead of
    // reusing its gradient for another figure.
    penFill_ = gradientBrushForRect(*pen.Fill()->Gradient(), r);
    if (penFill_) gpPen_->SetBrush(*penFill_);
}

void TGDIPlusCanvas::PenFillForPoints(std::span<const TPointFloat> points, bool wholeWidth)
{
    TZebPen& pen = *Pen();
    if (!gpPen_ || !pen.HasGradientFill() || points.empty()) return;
    // Curves ask for the whole width, as a cardinal curve can swing outside the bounds of its
    // points. A pen of width 4 widens the box by 4 on each side then, otherwise by 2.
    const float by = wholeWidth ? static_cast<float>(pen.Width()) : pen.Width() / 2.0f;
    penFill_ = gradientBrushForRect(*pen.Fill()->Gradient(), inflated(boundsOf(points), by));
    if (penFill_) gpPen_->SetBrush(*penFill_);
}

// ---- brushes ----

void TGDIPlusCanvas::ApplyBrush(TBrush& brush)
{
    const auto* zeb = &brush == Brush() ? Brush() : dynamic_cast<TZebBrush*>(&brush);
    // Read before the copy below; a brush that is not a TZebBrush counts as having no back colour.
    const TColor back = zeb ? zeb->BackColor() : clNone;
    // Fills take the canvas's own brush: another brush applied becomes it, as a device's brush
    // becomes the one selected, else its colour would be lost.
    if (&brush != Brush()) {
        TZebBrush& own = *Brush();
        TChangeEventDetach quiet(own);
        if (zeb) {
            own.AssignZebBrush(*zeb);
        } else {
            // A plain brush has no picture, gradient or back colour to copy. Left over from the
            // brush before, a gradient or picture would be chosen ahead of the new colour in
            // BrushForRect and PlainBrush.
            own.SetImage(nullptr);
            if (own.HasGradient()) own.Gradient()->SetVisible(false);
            own.SetBackColor(clNone);
            own.AssignBrush(brush);
        }
    }
    // The background is opaque only for a patterned brush with a back colour. A solid brush with a
    // back colour leaves mode and colour as they were.
    if (back == clNone || brush.Style() == bsClear) {
        SetBackgroundMode(TRANSPARENT);
    } else if (brush.Style() != bsSolid) {
        SetBackgroundMode(OPAQUE);
        SetBackgroundColor(back);
    }
}

TGPBrush* TGDIPlusCanvas::replaceFillBrush(std::unique_ptr<TGPBrush> brush)
{
    // The canvas owns the one current fill brush: the pointer returned holds only until the next
    // replacement, so two fill brushes cannot be used side by side. Null is accepted and means no
    // fill.
    fillBrush_ = std::move(brush);
    return fillBrush_.get();
}

TGPBrush* TGDIPlusCanvas::BrushForRect(const TFloatRect& rect)
{
    if (Brush()->Style() == bsClear) return nullptr;
    if (HasBrushGradient()) {
        // The empty span is never used as a shape here, since BrushForPoints prefers the gradient
        // polygon.
        if (!gradientPolygon_.empty()) return BrushForPoints({});
        return replaceFillBrush(gradientBrushForRect(*Brush()->Gradient(), rect));
    }
    return PlainBrush();
}

TGPBrush* TGDIPlusCanvas::BrushForPoints(std::span<const TPointFloat> points)
{
    if (Brush()->Style() == bsClear) return nullptr;
    if (!HasBrushGradient()) return PlainBrush();
    // The gradient polygon lets a part be filled with the ramp of a larger figure:
    // DrawShineOverlay sets the full ellipse here and then fills a single slice. With neither
    // polygon nor points the result is null and nothing is filled.
    const std::span<const TPointFloat> shape = gradientPolygon_.empty() ? points : gradientPolygon_;
    return replaceFillBrush(gradientBrushForPoints(*Brush()->Gradient(), shape));
}

TGPBrush* TGDIPlusCanvas::PlainBrush()
{
    // The order decides which setting wins: picture, then bitmap pattern, then hatch, then solid.
    // If the picture yields no graphic, the style and colour are used.
    TZebBrush& brush = *Brush();
    TGraphic* texture = nullptr;
    if (brush.HasImage())
        texture = brush.Image()->GetFilteredGraphic();
    else if (brush.Bitmap() && !brush.Bitmap()->Empty())
        texture = brush.Bitmap();
    if (texture) {
        const auto image = layerBitmap(*texture);
        // An opaque fill needs no image attributes; below 255 they carry the alpha into the
        // texture's pixels.
        if (alpha_ == 255) return replaceFillBrush(std::make_unique<TGPTextureBrush>(*image, WrapModeTile));
        const auto attributes = AlphaImageAttributes(alpha_);
        auto textureBrush = std::make_unique<TGPTextureBrush>(*image, attributes.get(), 0.0f, 0.0f,
                                                              static_cast<float>(image->GetWidth()),
                                                              static_cast<float>(image->GetHeight()));
        textureBrush->SetWrapMode(WrapModeTile);
        return replaceFillBrush(std::move(textureBrush));
    }
    if (brush.Style() != bsSolid)
        return replaceFillBrush(
            std::make_unique<TGPHatchBrush>(static_cast<TGPHatchStyle>(GPHatchStyle(brush, brush.HatchStyle())),
                                            color(brush.Color()), color(brush.BackColor())));
    // A solid brush is kept and recoloured: solids fill many faces one after the other.
    if (auto* solid = dynamic_cast<TGPSolidBrush*>(fillBrush_.get())) {
        // The same object is handed out again, so a pointer from an earlier solid fill changes
        // colour as well.
        solid->SetColor(color(brush.Color()));
        return solid;
    }
    return replaceFillBrush(std::make_unique<TGPSolidBrush>(color(brush.Color())));
}

// ---- gradients ----

namespace {
void presetBlend(TGPLinearGradientBrush& brush, const TGPBlend& blend)
{
    // Without stops the brush keeps the colours it was made with.
    if (!blend.Colors.empty())
        brush.SetPresetBlend(blend.Colors.data(), blend.Positions.data(), static_cast<int>(blend.Colors.size()));
}
void presetBlend(TGPPathGradientBrush& brush, const TGPBlend& blend)
{
    if (!blend.Colors.empty())
        brush.SetPresetBlend(blend.Colors.data(), blend.Positions.data(), static_cast<int>(blend.Colors.size()));
}
}  // namespace

std::unique_ptr<TGPBrush> TGDIPlusCanvas::gradientBrushForRect(TCustomZebGradient& gradient, const TFloatRect& rect)
{
    const TGradientDirection direction = gradient.Direction();
    const TGPBlend blend = GPPresetBlend(gradient, alpha_);
    if (GPGradientIsPath(direction)) {
        TGPGraphicsPath path;
        TFloatRect r = rect;
        if (direction == gdFromCenter) {
            // The added unit takes in the last column and row: edges 10 and 20 give a width of 11,
            // and a rectangle of no width still gets a box one unit wide.
            path.AddRectangle(MakeRect(r.Left, r.Top, r.Right - r.Left + 1, r.Bottom - r.Top + 1));
        } else {
            r = GPRadialBounds(rect);
            path.AddEllipse(r.Left - 1, r.Top - 1, r.Right - r.Left + 2, r.Bottom - r.Top + 2);
        }
        auto brush = std::make_unique<TGPPathGradientBrush>(path);
        // The radial offsets move the centre from the middle of the box: edges 0 and 100 with
        // RadialX 10 put it at 60.
        brush->SetCenterPoint(MakePoint((r.Left + r.Right) / 2 + static_cast<float>(gradient.RadialX()),
                                        (r.Top + r.Bottom) / 2 + static_cast<float>(gradient.RadialY())));
        presetBlend(*brush, blend);
        return brush;
    }
    std::uint32_t c1 = 0, c2 = 0;
    GPLinearColors(gradient, alpha_, c1, c2);
    const TGPRectF box = MakeRect(rect.Left, rect.Top, rect.Right - rect.Left + 1, rect.Bottom - rect.Top + 1);
    std::unique_ptr<TGPLinearGradientBrush> brush;
    if (gradient.Angle() == 0)
        brush = std::make_unique<TGPLinearGradientBrush>(box, c1, c2,
                                                         static_cast<TGPLinearGradientMode>(GPLinearMode(direction)));
    else
        brush = std::make_unique<TGPLinearGradientBrush>(box, c1, c2, GPLinearAngle(direction, gradient.Angle()));
    // Two colours are already covered by c1 and c2; only a ramp with middle stops needs the preset
    // blend.
    if (blend.Colors.size() > 2) presetBlend(*brush, blend);
    return brush;
}

std::unique_ptr<TGPBrush> TGDIPlusCanvas::gradientBrushForPoints(TCustomZebGradient& gradient,
                                                                 std::span<const TPointFloat> points)
{
    if (points.empty()) return nullptr;
    const TGradientDirection direction = gradient.Direction();
    TFloatRect b = boundsOf(points);
    if (!GPGradientIsPath(direction)) {
        // The linear brush over the bounds, without the added unit of a rectangle's.
        b.Right -= 1, b.Bottom -= 1;
        // Taking one off here cancels the unit gradientBrushForRect adds: points from 10 to 20
        // pass 19 as the right edge, and the box is 10 wide.
        return gradientBrushForRect(gradient, b);
    }
    TGPGraphicsPath path;
    if (direction == gdFromCenter) {
        path.AddRectangle(MakeRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top));
    } else {
        // The ellipse is a quarter larger on each side, because one fitted to the bounds would
        // miss their corners, and a path gradient paints nothing outside its path. A width of 100
        // gives 25 a side, 150 in all; a width of 10 gives 2.5, rounded to the even 2, so 14 in
        // all.
        const auto dx = static_cast<float>(RoundHalfEven((b.Right - b.Left) / 4));
        const auto dy = static_cast<float>(RoundHalfEven((b.Bottom - b.Top) / 4));
        path.AddEllipse(b.Left - dx, b.Top - dy, b.Right - b.Left + 2 * dx, b.Bottom - b.Top + 2 * dy);
    }
    auto brush = std::make_unique<TGPPathGradientBrush>(path);
    // With no offset the brush keeps its own centre, which reading and writing it back in whole
    // units could shift.
    if (gradient.RadialX() != 0 || gradient.RadialY() != 0) {
        TPoint c;
        brush->GetCenterPointI(c);
        brush->SetCenterPointI({c.X + gradient.RadialX(), c.Y + gradient.RadialY()});
    }
    presetBlend(*brush, GPPresetBlend(gradient, alpha_));
    return brush;
}

// The balance bends the GDI-style ramp only; here the ramp stays linear.
void TGDIPlusCanvas::FillRectGradient(const TRect& rect, TColor startColor, TColor endColor,
                                      TGradientDirection direction, int balance, int radialX, int radialY)
{
    // The ramp lives in a temporary gradient, so the canvas's own brush settings stay as they are
    // for the next fill.
    TZebGradient gradient;
    gradient.SetVisible(true);
    gradient.SetStartColor(startColor);
    gradient.SetEndColor(endColor);
    gradient.SetDirection(direction);
    gradient.SetBalance(balance);
    gradient.SetRadialX(radialX);
    gradient.SetRadialY(radialY);
    if (!GetGraphics()) return;
    // Reversed edges are put in order, as the fill takes a width and height: 50 to 10 becomes 10
    // with a width of 40.
    TRect r = rect;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    TGPBrush* brush = replaceFillBrush(
        gradientBrushForRect(gradient, {static_cast<float>(r.Left), static_cast<float>(r.Top),
                                        static_cast<float>(r.Right), static_cast<float>(r.Bottom)}));
    // The right and bottom edges are left out of the fill. From 10 to 50 it covers 40 columns
    // while the brush box spans 41, so the ramp ends just past the last column.
    if (brush) graphics_->FillRectangleI(*brush, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}
