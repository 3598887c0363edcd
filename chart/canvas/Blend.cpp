/*
 * Saves a section of a canvas before something transparent is drawn there and mixes the saved
 * pixels back afterwards, and also blurs shadow pictures and multiplies them into a surface. A
 * section runs from CaptureRect through the drawing to BlendBack, or to MultiplyShadowAndSettle,
 * which joins the shadow multiply and the mix in one pass. Where the canvas pixels can be reached
 * as rows both ends work on them directly, otherwise they go through bitmap copies. The vector and
 * scalar loops round the same way, so a pixel's result does not depend on the processor or its
 * place in the row.
 */
#include "chart/canvas/Blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebCanvas.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/CpuFeatures.h"

TV_PUBLISHED(TZebBlend) {}

namespace {
// round(x / 255) for 0 <= x <= 255 * 255, without a division.
inline Byte div255(int x)
{
    // The half is added before dividing, which makes the result round: 127 gives 0, 128 gives 1,
    // and 255 * 100 gives exactly 100. Multiplying by 255 and dividing again therefore leaves a
    // byte as it was.
    x += 128;
    return static_cast<Byte>((x + (x >> 8)) >> 8);
}

// d = div255(s * alpha + d * (255 - alpha)) over n bytes; with keepAlpha every fourth byte (a
// 32-bit pixel's alpha) stays as it was.
void mixBytes(const Byte* s, Byte* d, int n, int alpha, bool keepAlpha)
{
    // The two weights add up to 255, so a mix never exceeds 255 * 255 = 65025. With the rounding
    // terms added it peaks at 65407, which still fits an unsigned 16-bit lane.
    const int keep = 255 - alpha;
    int k = 0;
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha)), b = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    // On this little-endian platform the top byte of each 32-bit lane is the pixel's fourth byte,
    // its alpha. A zero mask lets the mixed bytes through whole.
    const __m128i alphaBytes = keepAlpha ? _mm_set1_epi32(static_cast<int>(0xFF000000u)) : zero;
    // The sums stay below 2^16, so the division by 255 is the scalar one on 16-bit lanes.
    auto mix = [&](__m128i sv, __m128i dv) {
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(sv, a), _mm_mullo_epi16(dv, b)), half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; k + 16 <= n; k += 16) {
        // Unaligned loads, because a row may start at any pixel. For 24-bit rows a block ends
        // inside a pixel, which does no harm since each byte gets the same weights.
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        const __m128i lo = mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        const __m128i mixed = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k),
                         _mm_or_si128(_mm_andnot_si128(alphaBytes, mixed), _mm_and_si128(alphaBytes, dv)));
    }
#endif
    // Finishes what the blocks left, or does the whole row without SSE2. The blocks advance k by
    // 16, so k % 4 still marks the alpha byte; s and d must start on a pixel boundary when
    // keepAlpha is set.
    for (; k < n; ++k)
        if (!keepAlpha || k % 4 != 3) d[k] = div255(s[k] * alpha + d[k] * keep);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The target attribute allows AVX2 instructions here while the rest of the build keeps its
// baseline. Code marked this way may run only after CpuHasAvx2 has said yes.
__attribute__((target("avx2"))) inline __m256i div255Avx2(__m256i x, __m256i half)
{
    x = _mm256_add_epi16(x, half);
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// shadeRow32's whole blocks of eight pixels on 256-bit lanes; returns the bytes done.
__attribute__((target("avx2"))) int shadeRow32Avx2(const Byte* s, Byte* d, const Byte* b, int n, int alpha)
{
    const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i c = _mm256_set1_epi16(static_cast<short>(255 - alpha));
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int k = 0;
    // Unpacking and packing keep to each 128-bit half, so the bytes come back in place.
    for (; k + 32 <= n; k += 32) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero));
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero));
        // The product is brought back to a byte before the background is mixed in. Joining the two
        // divisions would round differently from the SSE2 and scalar loops.
        lo = div255Avx2(lo, half), hi = div255Avx2(hi, half);
        if (b) {
            const __m256i bv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k));
            lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(bv, zero), a), _mm256_mullo_epi16(lo, c));
            hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(bv, zero), a), _mm256_mullo_epi16(hi, c));
            lo = div255Avx2(lo, half), hi = div255Avx2(hi, half);
        }
        const __m256i shaded = _mm256_packus_epi16(lo, hi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k),
                            _mm256_or_si256(_mm256_andnot_si256(alphaBytes, shaded), _mm256_and_si256(alphaBytes, dv)));
    }
    // A multiple of 32, so the caller can carry on from here at a pixel boundary.
    return k;
}
#endif

// The shadow multiply of 32-bit pixels: d = div255(d * s) per colour byte, then with a kept
// background b, d = div255(b * alpha + d * (255 - alpha)); the alpha bytes of d stay.
void shadeRow32(const Byte* s, Byte* d, const Byte* b, int pixels, int alpha)
{
    const int keep = 255 - alpha, n = pixels * 4;
    int k = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    // Each loop continues at the k the one before it reached: 32-byte blocks, then 16-byte blocks,
    // then single bytes. Without AVX2 the first step is skipped and k stays 0.
    if (CpuHasAvx2()) k = shadeRow32Avx2(s, d, b, n, alpha);
#endif
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha)), c = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // Products and sums stay below 2^16: the scalar division by 255 on 16-bit lanes.
    const auto div = [&](__m128i x) {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; k + 16 <= n; k += 16) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        __m128i lo = div(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero)));
        __m128i hi = div(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero)));
        if (b) {
            const __m128i bv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
            lo = div(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bv, zero), a), _mm_mullo_epi16(lo, c)));
            hi = div(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(bv, zero), a), _mm_mullo_epi16(hi, c)));
        }
        const __m128i shaded = _mm_packus_epi16(lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k),
                         _mm_or_si128(_mm_andnot_si128(alphaBytes, shaded), _mm_and_si128(alphaBytes, dv)));
    }
#endif
    for (; k < n; ++k) {
        if (k % 4 == 3) continue;
        // With d 200 and s 128 the shadowed value m is 100. Over a kept background of 200 with
        // alpha 102, the result is (200 * 102 + 100 * 153) / 255 = 140.
        const Byte m = div255(d[k] * s[k]);
        d[k] = b ? div255(b[k] * alpha + m * keep) : m;
    }
}

// Row addresses together with the bytes per pixel needed to step along them. The default of 3
// matches the 24-bit branch of rowsOf.
struct Rows {
    std::vector<Byte*> lines;
    int bpp = 3;
};

// Has a side effect: a bitmap that is not 32-bit is converted to 24-bit in place. Callers that
// must leave a surface's format alone check it first, as pixels and reachableSurface do.
Rows rowsOf(TBitmap& bitmap)
{
    Rows r;
    if (bitmap.PixelFormat() == pf32bit) {
        r.lines = BitmapScanLines32(bitmap);
        r.bpp = 4;
    } else {
        r.lines = BitmapScanLines24(bitmap);
    }
    return r;
}

// The bitmap an unbuffered canvas draws on, when rect (logical) can be reached in its rows: a
// 24- or 32-bit surface under an unscaled mapping, rect wholly inside it and inside a plain clip.
// Capturing and blending there spares two bitmaps with their painters and two copies.
TBitmap* reachableSurface(const TZebCanvas& canvas, const TRect& rect, TPoint& offset)
{
    TCanvas* const target = canvas.TargetCanvas();
    // While a metafile is recorded, the drawing is not taken from or put into surface pixels, so
    // no surface is offered.
    TBitmap* const surface = target && !canvas.Metafiling() ? target->SurfaceBitmap() : nullptr;
    if (!surface || (surface->PixelFormat() != pf24bit && surface->PixelFormat() != pf32bit)) return nullptr;
    HDC dc = target->Handle();
    constexpr int far = 4096;
    offset = dc->LPtoDP({0, 0});
    // Maps two points 4096 apart and compares the distance, so that a slight scale shows up too: a
    // factor of 1.001 would give 4100. Only a pure shift passes, and offset then turns logical
    // into surface coordinates.
    const TPoint step = dc->LPtoDP({far, far});
    if (step.X - offset.X != far || step.Y - offset.Y != far) return nullptr;
    if (rect.Left + offset.X < 0 || rect.Top + offset.Y < 0 || rect.Right + offset.X > surface->Width() ||
        rect.Bottom + offset.Y > surface->Height())
        return nullptr;
    TRect box;
    // For a region of several rectangles the box is just its outline, and writing rows would paint
    // over the gaps. Hence a single rectangle is demanded, with rect wholly inside it.
    if (dc->GetClipBox(box) != SIMPLEREGION || rect.Left < box.Left || rect.Top < box.Top || rect.Right > box.Right ||
        rect.Bottom > box.Bottom)
        return nullptr;
    return surface;
}
}  // namespace

TZebBlend::TZebBlend(TZebCanvas* canvas, const TRect& rect) : canvas_(canvas)
{
    if (canvas_) CaptureRect(rect);
}

TZebBlend::~TZebBlend() = default;

// Hands the bitmap to the caller and leaves bitmap_ null. Call it after BlendBack, which still
// reads the bitmap.
std::unique_ptr<TBitmap> TZebBlend::ReleaseBitmap() { return std::move(bitmap_); }

// Fixes the section's rectangle and copies its present pixels into bitmap_. It must run before the
// drawing that is to become transparent; valid_ tells the later steps whether there is anything to
// mix back.
void TZebBlend::CaptureRect(const TRect& rect)
{
    if (!canvas_) return;  // a section of a canvas that blends as it draws
    TRect r = NormalizeRect(rect);
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    // A flat rectangle is widened to one pixel, so a horizontal or vertical line still gets a
    // section: left and right both 10 become 10 to 11. The bounds are applied last, so a rectangle
    // beyond them ends with right below left and is marked invalid.
    r.Right = std::max(r.Right, r.Left + 1);
    r.Bottom = std::max(r.Bottom, r.Top + 1);
    const TRect& bounds = canvas_->DrawBounds();
    r.Right = std::min(r.Right, bounds.Right);
    r.Bottom = std::min(r.Bottom, bounds.Bottom);
    rect_ = r;
    valid_ = r.Right > r.Left && r.Bottom > r.Top;
    if (!valid_) return;
    // A buffered canvas holds its current pixels in the buffer, so that is read in preference to
    // the target.
    TCanvas* source = canvas_->BufferBitmap() ? canvas_->BufferBitmap()->Canvas() : canvas_->TargetCanvas();
    if (!source) {
        valid_ = false;
        return;
    }
    if (!bitmap_) {
        // The last section's bitmap when of this size: resizing one would fill and copy first.
        bitmap_ = canvas_->TakeSpareBlendBitmap();
        if (!bitmap_ || bitmap_->Width() != r.Width() || bitmap_->Height() != r.Height())
            bitmap_ = std::make_unique<TBitmap>();
    }
    TPoint offset;
    // Depends on rect_, which has to be set by now.
    TBitmap* const surface = pixels(offset);
    // Taken in the format of the pixels it goes back to, row by row.
    bitmap_->SetPixelFormat(surface ? surface->PixelFormat() : pf24bit);
    bitmap_->SetSize(r.Width(), r.Height());
    // No rows to reach: the canvas does the copy, applying its own mapping.
    if (!surface) {
        bitmap_->Canvas()->CopyRect({0, 0, r.Width(), r.Height()}, source, r);
        return;
    }
    const Rows from = rowsOf(*surface), to = rowsOf(*bitmap_);
    // Counts pixel bytes alone, without any padding at the row end. Both bitmaps have the same
    // format here, so rows can be copied as they are.
    const std::size_t rowBytes = static_cast<std::size_t>(r.Width()) * static_cast<std::size_t>(to.bpp);
    for (int y = 0; y < r.Height(); ++y)
        std::memcpy(to.lines[static_cast<std::size_t>(y)],
                    from.lines[static_cast<std::size_t>(r.Top + offset.Y + y)] + (r.Left + offset.X) * from.bpp, rowBytes);
    bitmap_->ImageChanged();
}

// Finds the bitmap whose rows hold the section, and the shift from canvas to bitmap coordinates. A
// buffer needs no shift; if it exists but is unsuitable the answer is null, and the target is not
// tried instead. Left and top need no test for a buffer because CaptureRect has raised them to 0.
TBitmap* TZebBlend::pixels(TPoint& offset) const
{
    offset = {};
    if (TBitmap* buffer = canvas_->BufferBitmap()) {
        const auto format = buffer->PixelFormat();
        const bool inside = rect_.Right <= buffer->Width() && rect_.Bottom <= buffer->Height();
        return inside && (format == pf24bit || format == pf32bit) ? buffer : nullptr;
    }
    return reachableSurface(*canvas_, rect_, offset);
}

// Mixes the saved background over what has been drawn since. The background's share is the
// transparency: at 40, percent is 60 and the saved pixels weigh 102 of 255. valid_ stays set, so a
// second call would mix once more.
void TZebBlend::BlendBack(TZebTransparency transparency)
{
    if (!valid_ || canvas_->Metafiling()) return;
    TPoint offset;
    // Looked up again instead of remembered, since mapping, clip or format may have changed while
    // the section was drawn.
    if (TBitmap* surface = pixels(offset); surface && bitmap_->PixelFormat() == surface->PixelFormat()) {
        BlendBitmaps(*bitmap_, *surface, {rect_.Left + offset.X, rect_.Top + offset.Y}, nullptr, 100 - transparency);
        return;
    }
    if (TBitmap* buffer = canvas_->BufferBitmap()) {
        BlendBitmaps(*bitmap_, *buffer, rect_.TopLeft(), nullptr, 100 - transparency);
        return;
    }
    TCanvas* target = canvas_->TargetCanvas();
    if (!target) return;
    // Without reachable rows the target is copied out, blended in memory and drawn back at the
    // same place.
    TBitmap drawn(rect_.Width(), rect_.Height(), pf24bit);
    drawn.Canvas()->CopyRect({0, 0, rect_.Width(), rect_.Height()}, target, rect_);
    BlendBitmaps(*bitmap_, drawn, {0, 0}, nullptr, 100 - transparency);
    canvas_->DrawGraphic(rect_.Left, rect_.Top, &drawn);
}

// Gives the result of MultiplyBlurredShadow followed by BlendBack in one pass. The shadow must be
// the only thing drawn in the section since the capture, because pixels outside the picture are
// not mixed. False is returned before a pixel of the surface changes, so the caller can still take
// the two separate steps.
bool TZebBlend::MultiplyShadowAndSettle(TBitmap& blurred, TBitmap& surface, TPoint position,
                                        TZebTransparency transparency, std::span<const TShadedColumns> shaded)
{
    // When LoadAlphaBlend says no, BlendBitmaps mixes with weights out of 256, which the
    // arithmetic here would not match.
    if (!valid_ || canvas_->Metafiling() || !LoadAlphaBlend()) return false;
    TPoint offset;
    // The saved rows are walked with the surface's bytes per pixel, so the two formats have to
    // agree.
    if (pixels(offset) != &surface || bitmap_->PixelFormat() != surface.PixelFormat()) return false;
    const TPoint origin{rect_.Left + offset.X, rect_.Top + offset.Y};
    const int w = blurred.Width(), h = blurred.Height();
    // The loops below do not clip, so the whole picture has to lie on the surface.
    if (origin.X < 0 || origin.Y < 0 || position.X < 0 || position.Y < 0 || position.X + w > surface.Width() ||
        position.Y + h > surface.Height())
        return false;
    if (!shaded.empty() && shaded.size() != static_cast<std::size_t>(h)) return false;
    // The section's part of the surface, as BlendBitmaps places it.
    const TRect section{origin.X, origin.Y, origin.X + std::min(bitmap_->Width(), surface.Width() - origin.X),
                        origin.Y + std::min(bitmap_->Height(), surface.Height() - origin.Y)};
    // The same derivation as in BlendBitmaps with percent set to 100 - transparency; the two must
    // stay in step or the one-pass result would drift from the two-step one.
    const int alpha = std::clamp(255 - RoundHalfEven(2.55 * (100 - transparency)), 0, 255), keep = 255 - alpha;
    const Rows shade = rowsOf(blurred), dst = rowsOf(surface), kept = rowsOf(*bitmap_);
    const int sb = shade.bpp, db = dst.bpp;
    // Fixed strides in the loops: the picture is 24-bit, the surface 32- or 24-bit.
    const auto run = [alpha, keep]<int SB, int DB, bool Mixed>(const Byte* s, Byte* d, const Byte* b, int n) {
        for (int x = 0; x < n; ++x, s += SB, d += DB) {
            const Byte c0 = div255(d[0] * s[0]), c1 = div255(d[1] * s[1]), c2 = div255(d[2] * s[2]);
            if constexpr (Mixed) {
                d[0] = div255(b[0] * alpha + c0 * keep), d[1] = div255(b[1] * alpha + c1 * keep);
                d[2] = div255(b[2] * alpha + c2 * keep);
                b += DB;
            } else {
                d[0] = c0, d[1] = c1, d[2] = c2;
            }
        }
    };
    // Picks the loop for the two pixel sizes. A null b means multiply without mixing, and an empty
    // run returns before its pointers are read.
    const auto part = [&](const Byte* s, Byte* d, const Byte* b, int n) {
        if (n <= 0) return;
        if (sb == 4 && db == 4)
            shadeRow32(s, d, b, n, alpha);
        else if (sb == 3 && db == 4)
            b ? run.operator()<3, 4, true>(s, d, b, n) : run.operator()<3, 4, false>(s, d, b, n);
        else
            b ? run.operator()<3, 3, true>(s, d, b, n) : run.operator()<3, 3, false>(s, d, b, n);
    };
    // No loop above handles this pair: the last branch of part would step a 32-bit picture by 3
    // bytes.
    if (sb == 4 && db == 3) return false;
    for (int y = 0; y < h; ++y) {
        // Where the picture is white, the pixels stay: times 255, and mixed back with themselves.
        const int first = shaded.empty() ? 0 : std::clamp(shaded[static_cast<std::size_t>(y)].From, 0, w);
        const int last = shaded.empty() ? w : std::clamp(shaded[static_cast<std::size_t>(y)].To, first, w);
        if (first == last) continue;
        const int row = position.Y + y;
        const Byte* s = shade.lines[static_cast<std::size_t>(y)];
        Byte* d = dst.lines[static_cast<std::size_t>(row)] + position.X * db;
        // With alpha 0 the background has no weight, and rows outside the section have no saved
        // pixels, so here the shadow is just multiplied in.
        if (alpha == 0 || row < section.Top || row >= section.Bottom) {
            part(s + first * sb, d + first * db, nullptr, last - first);
            continue;
        }
        // Columns before the section, in it, after it.
        const int from = std::clamp(section.Left - position.X, first, last),
                  to = std::clamp(section.Right - position.X, from, last);
        // Points at the saved pixel for column from. A picture of width 50 at X 10 over a section
        // from 20 to 40 gives from 10 and to 30: columns 0 to 9 are multiplied, 10 to 29 also
        // mixed starting at saved column 0, and 30 to 49 multiplied.
        const Byte* back = kept.lines[static_cast<std::size_t>(row - section.Top)] + (position.X + from - section.Left) * db;
        part(s + first * sb, d + first * db, nullptr, from - first);
        part(s + from * sb, d + from * db, back, to - from);
        part(s + to * sb, d + to * db, nullptr, last - to);
    }
    surface.ImageChanged();
    // The section is settled, so a later BlendBack returns at once instead of mixing the
    // background in a second time.
    valid_ = false;
    return true;
}

// Here percent is the share the destination keeps: 100 leaves it as it is and 0 replaces it with
// the source. With a mask, percent plays no part and the mask's bytes weigh each channel
// separately.
void BlendBitmaps(TBitmap& source, TBitmap& destination, TPoint position, TBitmap* mask, int percent)
{
    const int x0 = std::max(position.X, 0), y0 = std::max(position.Y, 0);
    const int w = std::min(source.Width(), destination.Width() - x0);
    const int h = std::min(source.Height(), destination.Height() - y0);
    if (w <= 0 || h <= 0) return;
    // A 32-bit bitmap keeps its format (converting a chart's buffer would send every later frame
    // down the 24-bit paths): its pixels mix in their colour bytes, alpha left alone.
    const Rows src = rowsOf(source), dst = rowsOf(destination);
    const int sb = src.bpp, db = dst.bpp;
    if (!mask && LoadAlphaBlend()) {
        // The alpha blend of the source over the destination with a constant source alpha, done
        // on the rows: cheaper than a painter for one call per transparent section.
        const int alpha = std::clamp(255 - RoundHalfEven(2.55 * percent), 0, 255);
        if (alpha == 0) return;
        const int keep = 255 - alpha;
        for (int y = 0; y < h; ++y) {
            const Byte* s = src.lines[static_cast<std::size_t>(y)];
            Byte* d = dst.lines[static_cast<std::size_t>(y + y0)] + x0 * db;
            // Equal formats let a row be mixed as one run of bytes. Different ones need separate
            // strides, and then just the three colour bytes are touched.
            if (sb == db) {
                mixBytes(s, d, w * db, alpha, db == 4);
                continue;
            }
            for (int x = 0; x < w; ++x, s += sb, d += db)
                for (int k = 0; k < 3; ++k) d[k] = div255(s[k] * alpha + d[k] * keep);
        }
        destination.ImageChanged();
        return;
    }
    std::vector<Byte*> msk;
    if (mask) msk = BitmapScanLines24(*mask);
    // The same share out of 256 for the path that divides by shifting: percent 60 gives 256 - 154
    // = 102.
    const int weight = 256 - RoundHalfEven(2.56 * percent);
    for (int y = 0; y < h; ++y) {
        const Byte* s = src.lines[static_cast<std::size_t>(y)];
        Byte* d = dst.lines[static_cast<std::size_t>(y + y0)] + x0 * db;
        const Byte* m = mask && y < mask->Height() ? msk[static_cast<std::size_t>(y)] : nullptr;
        for (int x = 0; x < w; ++x, s += sb, d += db) {
            if (d[0] == 255 && d[1] == 255 && d[2] == 255) d[2] = 254;
            for (int k = 0; k < 3; ++k) {
                // The difference is signed and the shift rounds down. With weight 102, going from
                // 100 towards 200 adds 39, while going from 200 towards 100 takes off 40.
                const int diff = s[k] - d[k];
                if (mask) {
                    // Pixels beyond the mask's width or height count as 0 and keep the
                    // destination's colour.
                    const int mk = m && x < mask->Width() ? m[x * 3 + k] : 0;
                    d[k] = static_cast<Byte>(d[k] + ((diff * mk) >> 8));
                } else {
                    d[k] = static_cast<Byte>(d[k] + ((weight * diff) >> 8));
                }
            }
        }
    }
    destination.ImageChanged();
}

// Returns the weight for each distance from the centre, falling off with the square of the
// distance for a base above 1. With smoothBlur 0 the base is 1.8, so radius 4 gives 100000 at the
// centre, 55556 at distance 2 and 9526 at distance 4.
std::vector<Int64> BlurWeights(int radius, int smoothBlur)
{
    // A base of zero or less has no powers; the sharpest kernel is kept instead.
    const float base = std::max((static_cast<float>(smoothBlur) + 180.0f) / 100.0f, 0.01f);
    // A radius of 0 or less leaves just the centre weight, and the loop that divides by radius
    // does not run.
    std::vector<Int64> w(static_cast<std::size_t>(std::max(radius, 0)) + 1);
    w[0] = 100000;
    for (int d = 1; d <= radius; ++d)
        w[static_cast<std::size_t>(d)] = std::llround(
            100000.0 * std::pow(static_cast<double>(base), -static_cast<double>(d * d) / radius));
    return w;
}

namespace {
// Integer division by a fixed positive divisor through its reciprocal (exact, corrected by one).
struct Divider {
    // Divides by 1, a placeholder until the window's weight sum is known.
    Divider() = default;
    explicit Divider(Int64 divisor) : d(divisor), inv(1.0 / static_cast<double>(divisor)) {}
    Int64 operator()(Int64 n) const
    {
        // The product can land just beside a whole number and be cut to the wrong side: 9 / 3
        // computed as 2.999 becomes 2. The test below then sees that 3 * 3 still fits into 9 and
        // moves up by one.
        Int64 q = static_cast<Int64>(static_cast<double>(n) * inv);
        if (q * d > n)
            --q;
        else if ((q + 1) * d <= n)
            ++q;
        return q;
    }
    Int64 d = 1;
    double inv = 1;
};

// Blurs across into an intermediate and then down, which costs two short sums per pixel in place
// of a full square. With a destination the result is multiplied into it at position; without one
// it replaces the source's own pixels. Acc is the type of the running sums and must hold 255 times
// the sum of the kernel's weights.
template <class Acc>
void blurPasses(TBitmap& source, TBitmap* destination, TPoint position, int radius, const std::vector<Int64>& weights64,
                const TBlurClip* clip)
{
    const int W = source.Width(), H = source.Height();
    if (W <= 0 || H <= 0) return;
    const int dw = destination ? destination->Width() : W, dh = destination ? destination->Height() : H;
    const int x0 = destination ? position.X : 0, y0 = destination ? position.Y : 0;
    // In 64 bits: a shadow far off the destination stands near the ends of the int range.
    const auto within = [](Int64 value, int size) { return static_cast<int>(std::clamp<Int64>(value, 0, size)); };
    // Narrows the work to source pixels that land on the destination. With x0 -30, a source 100
    // wide and a destination 50 wide, columns 30 up to but not including 80 are computed.
    const int xFrom = within(-Int64{x0}, W), xTo = within(Int64{dw} - x0, W);
    const int yFrom = within(-Int64{y0}, H), yTo = within(Int64{dh} - y0, H);
    if (xFrom >= xTo || yFrom >= yTo) return;
    const std::vector<Acc> weights(weights64.begin(), weights64.end());
    const Rows src = rowsOf(source);

    // Horizontal pass into an intermediate of the computed rows and columns. The window of every
    // column (and its weight sum) is the same for all rows.
    const int cw = xTo - xFrom, ch = yTo - yFrom;
    // The inclusive range of indices one blurred pixel reads, and the division by the weights in
    // that range.
    struct Window {
        int from, to;
        Divider divide;
    };
    auto window = [&](int i, int first, int last) {
        // At an edge the range is cut short and the divisor shrinks with it, so a flat area keeps
        // its level up to the border instead of darkening.
        Window w{std::max(first, i - radius), std::min(last, i + radius), {}};
        Int64 total = 0;
        for (int k = w.from; k <= w.to; ++k) total += weights64[static_cast<std::size_t>(std::abs(k - i))];
        w.divide = Divider(total);
        return w;
    };
    std::vector<Window> columns;
    // Columns may read the full source width, including pixels that do not land on the destination
    // themselves.
    for (int x = xFrom; x < xTo; ++x) columns.push_back(window(x, 0, W - 1));
    std::vector<Byte> mid(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch) * 3);
    for (int y = yFrom; y < yTo; ++y) {
        const Byte* row = src.lines[static_cast<std::size_t>(y)];
        Byte* out = &mid[static_cast<std::size_t>(y - yFrom) * static_cast<std::size_t>(cw) * 3];
        for (int x = xFrom; x < xTo; ++x) {
            const Window& w = columns[static_cast<std::size_t>(x - xFrom)];
            Acc sum[3] = {0, 0, 0};
            for (int k = w.from; k <= w.to; ++k) {
                const Acc wt = weights[static_cast<std::size_t>(std::abs(k - x))];
                const Byte* p = row + k * src.bpp;
                sum[0] += wt * p[0];
                sum[1] += wt * p[1];
                sum[2] += wt * p[2];
            }
            Byte* o = out + (x - xFrom) * 3;
            for (int c = 0; c < 3; ++c) o[c] = static_cast<Byte>(w.divide(sum[c]));
        }
    }
    // Vertical pass, a row at a time; the destination is multiplied by the blurred shadow.
    const Rows dst = destination ? rowsOf(*destination) : src;
    const std::size_t midStride = static_cast<std::size_t>(cw) * 3;
    std::vector<Acc> acc(midStride);
    for (int y = yFrom; y < yTo; ++y) {
        // Limited to the computed rows, the ones that mid holds.
        const Window w = window(y, yFrom, yTo - 1);
        std::fill(acc.begin(), acc.end(), 0);
        for (int k = w.from; k <= w.to; ++k) {
            const Acc wt = weights[static_cast<std::size_t>(std::abs(k - y))];
            const Byte* m = &mid[static_cast<std::size_t>(k - yFrom) * midStride];
            for (std::size_t i = 0; i < midStride; ++i) acc[i] += wt * m[i];
        }
        Byte* row = dst.lines[static_cast<std::size_t>(y0 + y)];
        for (int x = xFrom; x < xTo; ++x) {
            // The clip is asked in destination coordinates, pixel by pixel, before anything is
            // written.
            if (clip && !clip->Visible(x0 + x, y0 + y)) continue;
            Byte* d = row + (x0 + x) * dst.bpp;
            const Acc* a = &acc[static_cast<std::size_t>(x - xFrom) * 3];
            for (int c = 0; c < 3; ++c) {
                const int b = static_cast<int>(w.divide(a[c]));
                // As a multiplier, white (255) leaves the destination alone and black makes it
                // black.
                d[c] = destination ? div255(d[c] * b) : static_cast<Byte>(b);
            }
        }
    }
    if (destination)
        destination->ImageChanged();
    else
        source.ImageChanged();
}
}  // namespace

// Multiplies an already blurred picture into the destination. Rows and columns are not clipped to
// the destination, so the picture must lie wholly inside it at position.
void MultiplyBlurredShadow(TBitmap& blurred, TBitmap& destination, TPoint position, const TBlurClip* clip,
                           std::span<const TShadedColumns> shaded)
{
    const Rows src = rowsOf(blurred), dst = rowsOf(destination);
    const int w = blurred.Width(), h = blurred.Height();
    // A table that does not have one entry per row is ignored and full rows are done, which is
    // slower but gives the same pixels.
    if (shaded.size() != static_cast<std::size_t>(h)) shaded = {};
    for (int y = 0; y < h; ++y) {
        const int first = shaded.empty() ? 0 : std::clamp(shaded[static_cast<std::size_t>(y)].From, 0, w);
        const int last = shaded.empty() ? w : std::clamp(shaded[static_cast<std::size_t>(y)].To, first, w);
        const Byte* s = src.lines[static_cast<std::size_t>(y)] + first * src.bpp;
        Byte* row = dst.lines[static_cast<std::size_t>(position.Y + y)];
        if (!clip && src.bpp == 4 && dst.bpp == 4) {
            // With a null background the alpha argument has no effect.
            shadeRow32(s, row + (position.X + first) * 4, nullptr, last - first, 0);
            continue;
        }
        if (!clip && src.bpp == 3 && dst.bpp == 4) {
            // A 24-bit picture over a 32-bit surface in a loop of fixed strides.
            Byte* d = row + (position.X + first) * 4;
            for (int x = first; x < last; ++x, d += 4, s += 3)
                d[0] = div255(d[0] * s[0]), d[1] = div255(d[1] * s[1]), d[2] = div255(d[2] * s[2]);
            continue;
        }
        // The general loop, for a clip or a 24-bit destination. s advances in the loop header, so
        // a clipped pixel skipped by continue still moves it on.
        for (int x = first; x < last; ++x, s += src.bpp) {
            if (clip && !clip->Visible(position.X + x, position.Y + y)) continue;
            Byte* d = row + (position.X + x) * dst.bpp;
            for (int c = 0; c < 3; ++c) d[c] = div255(d[c] * s[c]);
        }
    }
    destination.ImageChanged();
}

// Finds for each row the span from its first to its last pixel that is not white, with To one past
// the end: in a row 8 wide with shade at 2 and 5, the span is 2 to 6. White inside the span stays
// in it. A white row gives the width twice, an empty span. The multiply loops can skip what lies
// outside, since multiplying by white changes nothing.
std::vector<TShadedColumns> ShadedColumns(TBitmap& blurred)
{
    const Rows src = rowsOf(blurred);
    const int w = blurred.Width(), bpp = src.bpp;
    std::vector<TShadedColumns> columns(src.lines.size());
    const auto white = [bpp](const Byte* row, int x) {
        const Byte* p = row + x * bpp;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    };
    for (std::size_t y = 0; y < src.lines.size(); ++y) {
        const Byte* row = src.lines[y];
        int first = 0, last = w;
        while (first < last && white(row, first)) ++first;
        while (last > first && white(row, last - 1)) --last;
        columns[y] = {first, last};
    }
    return columns;
}

// Chooses the width of the sums for blurPasses from the largest value they can reach, a full
// window of 255s.
void BlurShadowInto(TBitmap& source, TBitmap* destination, TPoint position, int radius, int smoothBlur,
                    const TBlurClip* clip)
{
    const auto weights = BlurWeights(radius, smoothBlur);
    Int64 total = 0;
    // The centre counts once and the other distances twice, for both sides. Radius 4 with
    // smoothBlur 0 totals about 456000, and times 255 about 116 million, well within 32 bits.
    for (std::size_t i = 0; i < weights.size(); ++i) total += weights[i] * (i ? 2 : 1);
    // Sums of 32 bits whenever they fit: the usual kernels are far below that.
    if (total * 255 < 0x7FFFFFFF)
        blurPasses<std::int32_t>(source, destination, position, radius, weights, clip);
    else
        blurPasses<Int64>(source, destination, position, radius, weights, clip);
}
