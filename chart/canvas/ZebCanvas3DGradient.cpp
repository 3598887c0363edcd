// Gradient fills painted as bands of solid colour handed to the device in one call, and clips on
// device regions.
#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/rtl/MathUtils.h"

namespace {

// The colour ramp of one fill: colour i of 0 .. n. Its bands go to the device together when the
// fill is done.
class TColorRamp {
public:
    // Splits both colours into byte channels, each kept as a start and a signed difference, so a
    // falling channel needs no special case: from 200 to 50 gives 200 and -150.
    TColorRamp(HDC dc, TColor start, TColor end, int balance) : dc_(dc), balance_(balance)
    {
        const auto s = static_cast<std::uint32_t>(start), e = static_cast<std::uint32_t>(end);
        for (int c = 0; c < 3; ++c) {
            c0_[c] = static_cast<int>((s >> (8 * c)) & 0xFF);
            d_[c] = static_cast<int>((e >> (8 * c)) & 0xFF) - c0_[c];
        }
    }
    // The painting happens here: the fill's loop only collects bands, so they reach the device
    // when the ramp goes out of scope. The device context must still be valid then, and an early
    // return with no bands draws nothing.
    ~TColorRamp()
    {
        flush();
        if (!bands_.empty()) dc_->FillBands(bands_);
    }
    TColorRamp(const TColorRamp&) = delete;
    TColorRamp& operator=(const TColorRamp&) = delete;

    void SetSteps(int n) { n_ = std::max(1, n); }
    TColor Color(int i) const
    {
        std::uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) {
            int v;
            // At balance 50 the ramp is linear in integers: colour 0 is exactly the start and
            // colour n_ exactly the end. With a channel from 0 to 200 and n_ = 4, colour 1 is 50.
            if (balance_ == 50) {
                v = c0_[c] + i * d_[c] / n_;
            } else {
                // Other balances bend the ramp by a power, 0.5 at balance 0 and 1.5 at 100.
                // Halfway along, balance 100 gives 0.5^1.5, about 0.35, so the start colour holds
                // longer. Counting from i + 1 still makes colour n_ the exact end, but colour 0 is
                // already slightly past the start.
                const double x = std::pow(static_cast<double>(i + 1) / (n_ + 1), balance_ / 100.0 + 0.5);
                // Beyond a channel's whole range either way, the clamp below gives the same colour.
                v = c0_[c] + PixelRound(std::clamp(d_[c] * x, -512.0, 512.0));
            }
            rgb |= static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << (8 * c);
        }
        return static_cast<TColor>(rgb);
    }
    // Selects colour i unless it is the one selected last.
    void Use(int i)
    {
        const TColor c = Color(i);
        if (c == last_) return;
        // The pending band belongs to the previous colour, so it has to be stored before last_
        // changes.
        flush();
        last_ = c;
    }
    // A band next to the last one in the same colour, along the same edge, joins it: a gentle ramp
    // over many rows has far fewer colours than bands, and each band has a cost of its own.
    // Sizes in 64 bits: a band may span a rectangle from one end of the int range to the other,
    // whose far edge is still an int.
    void Band(int x, int y, long long w, long long h)
    {
        if (w <= 0 || h <= 0) return;
        const int right = static_cast<int>(x + w), bottom = static_cast<int>(y + h);
        TRect& p = pending_;
        // An empty pending_ has equal left and right edges. Without this test a new band could
        // join the blank rectangle at the origin.
        const bool open = p.Right > p.Left;
        // Same columns and touching above or below: the pending band grows in height. Bands may
        // arrive in either direction, since some fills run upwards. Colours need no check, because
        // Use flushes on every change.
        if (open && x == p.Left && right == p.Right && (bottom == p.Top || y == p.Bottom)) {
            p.Top = std::min(p.Top, y), p.Bottom = std::max(p.Bottom, bottom);
            return;
        }
        // The same for bands of equal rows that touch at the left or right.
        if (open && y == p.Top && bottom == p.Bottom && (right == p.Left || x == p.Right)) {
            p.Left = std::min(p.Left, x), p.Right = std::max(p.Right, right);
            return;
        }
        flush();
        p = {x, y, right, bottom};
    }

private:
    HDC dc_;
    int balance_;
    int c0_[3] = {}, d_[3] = {};
    int n_ = 1;
    // The colour of pending_, and of whatever Band receives until the next Use.
    TColor last_ = clNone;
    TRect pending_{};
    std::vector<TColorBand> bands_;

    // Stores the pending band under last_ and empties it, so a second call in a row adds nothing.
    void flush()
    {
        if (pending_.Right > pending_.Left) bands_.push_back({pending_, last_});
        pending_ = {};
    }
};

// 2^26 pixels, as in 8192 by 8192, which is still drawn because the test is for more than this.
constexpr int MaxDiagonalArea = 0x4000000;
// The fills that step a pixel at a time around a centre or a corner are not drawn past this side.
constexpr long long MaxSteppedSide = 1 << 20;

// The plain average of the three channels, written back to all of them: pure red, 255 + 0 + 0,
// becomes 85 in each.
TColor Grey(TColor color)
{
    // clNone has to survive, as PaintGradient reads it as "no middle colour".
    if (color == clNone) return color;
    const auto v = static_cast<std::uint32_t>(TZebCanvas::ResolveColor(color));
    const std::uint32_t g = ((v & 0xFF) + ((v >> 8) & 0xFF) + ((v >> 16) & 0xFF)) / 3;
    return static_cast<TColor>(g | (g << 8) | (g << 16));
}

}  // namespace

void TZebCanvas3D::FillRectGradient(const TRect& rect, TColor startColor, TColor endColor, TGradientDirection direction,
                                    int balance, int radialX, int radialY)
{
    TRect r = rect;
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    // In 64 bits: the sides of a rectangle between far coordinates do not fit an int.
    const long long w = static_cast<long long>(r.Right) - r.Left, h = static_cast<long long>(r.Bottom) - r.Top;
    TColor start = ResolveColor(startColor), end = ResolveColor(endColor);
    // The radial fill is left to a temporary gradient object, which gets the resolved colours and
    // the ordered rectangle and draws back onto this canvas.
    if (direction == gdRadial) {
        TCustomZebGradient radial;
        radial.SetDirection(gdRadial);
        radial.SetStartColor(start);
        radial.SetEndColor(end);
        radial.SetBalance(balance);
        radial.SetRadialX(radialX);
        radial.SetRadialY(radialY);
        radial.DrawRadialEllipses(*this, r);
        return;
    }
    // For the directions not listed the colours change places, so one loop can serve both
    // directions of an axis. gdTopBottom keeps its order and ends up with the start colour at the
    // bottom.
    if (direction != gdTopBottom && direction != gdLeftRight && direction != gdDiagonalUp &&
        direction != gdDiagonalDown)
        std::swap(start, end);

    HDC d = dc();
    TColorRamp ramp(d, start, end, balance);
    switch (direction) {
    case gdTopBottom:
    case gdBottomTop:
    case gdLeftRight:
    case gdRightLeft: {
        const bool rows = direction == gdTopBottom || direction == gdBottomTop;
        const long long size = rows ? h : w;
        // At most 256 bands, however long the side. A side of 0 or 1 pixel draws nothing.
        const int m = static_cast<int>(std::min(size, 256LL));
        if (m - 1 <= 0) return;
        ramp.SetSteps(m - 1);
        // The first colour lies on the bottom (right) edge.
        for (int k = 0; k < m; ++k) {
            // Each band begins where the one before ended, so rounding leaves no gaps: for a side
            // of 1000 the first bands cover 0 to 3 and 3 to 7.
            const long long c0 = k * size / m, c1 = (k + 1) * size / m;
            ramp.Use(k);
            if (rows)
                ramp.Band(r.Left, static_cast<int>(r.Bottom - c1), w, c1 - c0);
            else
                ramp.Band(static_cast<int>(r.Right - c1), r.Top, c1 - c0, h);
        }
        return;
    }
    case gdFromCenter: {
        // The limit also keeps the ramp's integer product in range: two sides of 2^20 give 2^21
        // steps, times 255 about 535 million.
        if (w > MaxSteppedSide || h > MaxSteppedSide) return;
        const int a = static_cast<int>(w / 2), b = static_cast<int>(h / 2);
        // Rings run from the edge inwards, c counting rows and dd columns. The shorter way stops
        // at its half while the other goes on, so c + dd reaches a + b just as the loop ends. A 5
        // by 3 rectangle uses colours 0 and 2 for its rings and 3 for the middle pixel.
        ramp.SetSteps(a + b);
        int c = 0, dd = 0;
        do {
            ramp.Use(c + dd);
            ramp.Band(r.Left + dd, r.Top + c, 1, h - 2 * c);
            ramp.Band(r.Right - dd - 1, r.Top + c, 1, h - 2 * c);
            ramp.Band(r.Left + dd, r.Top + c, w - 2 * dd, 1);
            ramp.Band(r.Left + dd, r.Bottom - c - 1, w - 2 * dd, 1);
            if (c < b) ++c;
            if (dd < a) ++dd;
        } while (c < b || dd < a);
        // An odd side leaves a middle line the rings do not reach.
        ramp.Use(c + dd);
        ramp.Band(r.Left + dd, r.Top + c, w - 2 * dd, h - 2 * c);
        return;
    }
    case gdFromTopLeft:
    case gdFromBottomLeft: {
        // L-shaped bands around the corner, band t being a column and a row t pixels from it.
        if (w > MaxSteppedSide || h > MaxSteppedSide) return;
        const bool top = direction == gdFromTopLeft;
        const int sw = static_cast<int>(w), sh = static_cast<int>(h);
        ramp.SetSteps(sw + sh);
        for (int t = 0; t < std::max(sw, sh); ++t) {
            // Capped because the longer side can outlast the ramp: at 100 by 20 there are 120
            // steps, reached at t = 60, and the remaining bands keep the last colour.
            ramp.Use(std::min(2 * t, sw + sh));
            const int extent = std::min(t + 1, sh);
            if (t < sw) ramp.Band(r.Left + t, top ? r.Top : r.Bottom - extent, 1, extent);
            if (t < sh) ramp.Band(r.Left, top ? r.Top + t : r.Bottom - 1 - t, std::min(t + 1, sw), 1);
        }
        return;
    }
    case gdDiagonalUp:
    case gdDiagonalDown: {
        if (w * h > MaxDiagonalArea) return;
        const bool up = direction == gdDiagonalUp;
        int rt = r.Top, rb = r.Bottom;
        // The line's end b runs along the row just outside the rectangle, then along the column at
        // r.Right. LineTo leaves its last pixel undrawn, so nothing spills over. Upwards that row
        // is r.Bottom; downwards it is the one above r.Top, hence the shift.
        if (!up) --rt, --rb;
        TPoint a{r.Left, up ? rb : rt}, b = a;
        const int s = static_cast<int>(w + h);
        const int n = std::max(1, std::min(255, s - 1));
        ramp.SetSteps(n);
        // Pen and raster operation are changed directly on the context, so both are put back after
        // the loop for whoever draws next.
        const TLogPen saved = d->GetPen();
        const int rop = d->SetROP2(R2_COPYPEN);
        for (int k = 0; k < s; ++k) {
            // The lines bypass the bands and take their colour straight from the ramp. The product
            // is formed in 64 bits because a long, thin rectangle within the area limit can have
            // millions of lines.
            d->SelectPen({PS_SOLID, 1, ramp.Color(static_cast<int>(static_cast<long long>(k) * n / s)), {}});
            d->MoveTo(a.X, a.Y);
            d->LineTo(b.X, b.Y);
            // b goes right and then along the far side, while a first follows the left side and
            // then goes right, so the line sweeps from one corner to the opposite one.
            if (b.X < r.Right)
                ++b.X;
            else if (up ? b.Y > rt : b.Y < rb)
                b.Y += up ? -1 : 1;
            if (up ? a.Y > rt : a.Y < rb)
                a.Y += up ? -1 : 1;
            else if (a.X < r.Right)
                ++a.X;
        }
        d->SetROP2(rop);
        d->SelectPen(saved);
        return;
    }
    default: return;
    }
}

void TZebCanvas3D::PaintGradient(TCustomZebGradient& gradient, const TRect& rect)
{
    if (gradient.Angle() != 0) {
        gradient.DrawRotated(*this, rect);
        return;
    }
    TColor start = gradient.StartColor(), mid = gradient.MidColor(), end = gradient.EndColor();
    if (GetMonochromeMode()) start = Grey(start), mid = Grey(mid), end = Grey(end);
    const TGradientDirection dir = gradient.Direction();
    if (dir == gdRadial) {
        FillRectGradient(rect, start, end, gdRadial, gradient.Balance(), gradient.RadialX(), gradient.RadialY());
        return;
    }
    // A middle colour is painted as two fills that meet at it, both at balance 50 whatever the
    // gradient's own balance. Diagonals ignore it and take the plain fill at the end.
    if (mid != clNone && dir != gdDiagonalUp && dir != gdDiagonalDown) {
        const auto middle = [](int a, int b) { return static_cast<int>((static_cast<long long>(a) + b) / 2); };
        const int midRow = middle(rect.Top, rect.Bottom), midCol = middle(rect.Left, rect.Right);
        // Both halves share midRow or midCol, so they meet without gap or overlap.
        const TRect upper{rect.Left, rect.Top, rect.Right, midRow}, lower{rect.Left, midRow, rect.Right, rect.Bottom};
        const TRect left{rect.Left, rect.Top, midCol, rect.Bottom}, right{midCol, rect.Top, rect.Right, rect.Bottom};
        switch (dir) {
        // The start colour lies at the bottom in this direction, so the lower half runs from start
        // to mid and the upper from mid to end.
        case gdTopBottom:
            FillRectGradient(upper, mid, end, dir, 50, 0, 0);
            FillRectGradient(lower, start, mid, dir, 50, 0, 0);
            return;
        case gdBottomTop:
            FillRectGradient(upper, start, mid, dir, 50, 0, 0);
            FillRectGradient(lower, mid, end, dir, 50, 0, 0);
            return;
        case gdLeftRight:
            FillRectGradient(left, mid, end, dir, 50, 0, 0);
            FillRectGradient(right, start, mid, dir, 50, 0, 0);
            return;
        case gdRightLeft:
            FillRectGradient(left, start, mid, dir, 50, 0, 0);
            FillRectGradient(right, mid, end, dir, 50, 0, 0);
            return;
        // Centre and corner fills have no halves to split: the middle colour is left out, and the
        // balance is 50 here too.
        default: FillRectGradient(rect, start, end, dir, 50, 0, 0); return;
        }
    }
    FillRectGradient(rect, start, end, dir, gradient.Balance(), 0, 0);
}

// ---- clipping (regions in device units) ----

namespace {
// Regions are not affected by the mapping, so the corners are converted first; inside a
// transformed element the two units differ.
TRect DeviceRect(HDC dc, const TRect& r)
{
    const TPoint a = dc->LPtoDP(r.TopLeft()), b = dc->LPtoDP(r.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
}
}  // namespace

TObject* TZebCanvas3D::BeginElement(const String& name, TObject* owner, TZebTransform* transform)
{
    (void)name;
    TElementMapping saved;
    // A transformed element nested in another one finds MM_ANISOTROPIC here and gets no mapping of
    // its own.
    HDC context = dc();
    // Over a plain mapping only: logical (x, y) lands on (x - C) * S + C + T, then as before.
    if (transform && transform->Enabled && context && context->GetMapMode() == MM_TEXT) {
        const TZebTransform& t = *transform;
        // The scale is the ratio of viewport to window extent, in steps of 1/10000: a scale of 1.5
        // gives 15000 to 10000. The minimum of 1 keeps a zero or negative scale from yielding an
        // extent the context cannot use.
        constexpr int extent = 10000;
        const auto scaled = [](float scale) {
            return std::isfinite(scale) ? std::max(1, RoundHalfEven(extent * scale)) : extent;
        };
        const auto whole = [](float value) { return std::isfinite(value) ? RoundHalfEven(value) : 0; };
        saved = {true, t.Clip, context->GetWindowOrg(), context->GetViewportOrg()};
        // Clipped before the mapping changes, so the bounds are read in the coordinates outside
        // the element.
        if (t.Clip) ClipToRect(t.Bounds);
        const TPoint center{whole(t.CenterX), whole(t.CenterY)};
        // The mode comes first, since MM_TEXT ignores extents.
        context->SetMapMode(MM_ANISOTROPIC);
        context->SetWindowExt({extent, extent});
        context->SetViewportExt({scaled(t.ScaleX), scaled(t.ScaleY)});
        // With centre 100, shift 10, scale 2 and both old origins 0, x = 120 lands on (120 - 100)
        // * 2 + 110 = 150.
        context->SetWindowOrg(center);
        context->SetViewportOrg({center.X + whole(t.TranslateX) - saved.windowOrg.X + saved.viewportOrg.X,
                                 center.Y + whole(t.TranslateY) - saved.windowOrg.Y + saved.viewportOrg.Y});
    }
    // Pushed even when nothing was applied, so that each EndElement takes off its own entry.
    elementMappings_.push_back(saved);
    return owner;
}

void TZebCanvas3D::EndElement()
{
    if (elementMappings_.empty()) return;
    const TElementMapping saved = elementMappings_.back();
    elementMappings_.pop_back();
    HDC context = dc();
    if (!saved.applied || !context) return;
    // Going back to MM_TEXT restores the one-to-one scale but not the origins, which are set
    // separately.
    context->SetMapMode(MM_TEXT);
    context->SetWindowOrg(saved.windowOrg);
    context->SetViewportOrg(saved.viewportOrg);
    // Takes off the topmost clip, so clips set inside the element must have been removed by now.
    if (saved.clipped) RemoveClip();
}

void TZebCanvas3D::ClipToRect(const TRect& rect)
{
    HDC d = dc();
    PushClipRegion(d, TRegion::FromRect(DeviceRect(d, rect)), RGN_AND);
}

void TZebCanvas3D::ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight)
{
    HDC d = dc();
    PushClipRegion(d, TRegion::FromRoundRect(DeviceRect(d, rect), cornerWidth, cornerHeight), RGN_AND);
}

void TZebCanvas3D::ClipToEllipse(const TRect& rect, bool exclusive)
{
    HDC d = dc();
    if (exclusive)
        PushClipRegion(d, TRegion::FromEllipse(rect), RGN_XOR);
    else
        PushClipEllipse(d, DeviceRect(d, rect));
}

void TZebCanvas3D::ClipToPolygon(std::span<const TPoint> points, bool exclude)
{
    if (points.empty()) return;
    PushClipPolygon(dc(), points, exclude);
}

void TZebCanvas3D::ClipToBox(const TRect& rect, int z0, int z1)
{
    if (projectionOn_) {
        std::vector<TPoint> outline;
        // Under projection the box is clipped to its outline on the screen; without an outline no
        // clip is added.
        if (BoxOutline(rect, z0, z1, outline)) ClipToPolygon(outline, false);
        return;
    }
    // The flat clip stays inside the frame: for 0, 0, 100, 50 it is 1, 1, 100, 49, and as a region
    // leaves out its right and bottom edges, columns 1 to 99 and rows 1 to 48 remain.
    ClipToRect({rect.Left + 1, rect.Top + 1, rect.Right, rect.Bottom - 1});
}

void TZebCanvas3D::RemoveClip() { PopClipRegion(dc()); }
