// Pixels and block transfers of the device context. Transfers with raster operations read the
// surface back and evaluate the ternary operation per pixel, then write the result through the
// painter so the clip still applies.
#include <QPaintEngine>
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/graphics/DeviceContextImpl_p.h"
#include "platform/graphics/PixelBlend_p.h"
#include "platform/graphics/PolygonScan_p.h"
#include "platform/rtl/CpuFeatures.h"

namespace {
bool Avx2Rows = true;
bool Avx512Rows = true;
bool BandRows = true;
bool GridRows = true;

// The AVX2 loops where the processor has them and they are not switched off; the AVX-512 ones
// likewise, only where the AVX2 ones are taken.
bool avx2() { return Avx2Rows && CpuHasAvx2(); }
bool avx512() { return Avx512Rows && avx2() && CpuHasAvx512(); }
}  // namespace

void DCSetAvx2Rows(bool on) { Avx2Rows = on; }
void DCSetAvx512Rows(bool on) { Avx512Rows = on; }
void DCSetBandRows(bool on) { BandRows = on; }
void DCSetGridRows(bool on) { GridRows = on; }

namespace {

// One ternary raster operation on 32-bit pixels: each set bit i of the code adds the minterm
// (P if i&4) & (S if i&2) & (D if i&1), complemented where the bit of i is clear.
inline std::uint32_t ropEval(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x33: return ~s;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFF;
    default: break;
    }
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (code & (1u << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r;
}

bool ropUsesSource(unsigned code) { return ((code >> 2) & 0x33) != (code & 0x33); }
bool ropUsesPattern(unsigned code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }
bool ropUsesDest(unsigned code) { return ((code >> 1) & 0x55) != (code & 0x55); }

QImage keyed(const QImage& src, TColorRef key)
{
    QImage m = src.convertToFormat(QImage::Format_ARGB32);
    QRgb k = qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF;
    for (int y = 0; y < m.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m.scanLine(y));
        for (int x = 0; x < m.width(); ++x)
            if ((line[x] & 0xFFFFFF) == k) line[x] = 0;
    }
    return m;
}

}  // namespace

QImage* TDeviceContext::Impl::backing(QPoint& offset) const
{
    if (image) {
        if (image->prepare && !painter->isActive()) image->prepare();
        offset = QPoint(0, 0);
        return &image->image;
    }
    QPaintEngine* engine = painter->paintEngine();
    if (!engine) return nullptr;
    QPaintDevice* dev = engine->paintDevice();
    if (!dev || dev->devType() != QInternal::Image) return nullptr;
    offset = (mapping().inverted() * painter->deviceTransform()).map(QPointF(0, 0)).toPoint();
    return static_cast<QImage*>(dev);
}

namespace {

// ByteMul of one channel by a for every channel value.
const uchar* destinationShare(int a)
{
    thread_local std::array<std::array<uchar, 256>, 256> shares;
    thread_local std::array<bool, 256> made{};
    if (!made[static_cast<std::size_t>(a)]) {
        for (uint v = 0; v < 256; ++v)
            shares[static_cast<std::size_t>(a)][v] = static_cast<uchar>(ByteMul(v, static_cast<uint>(a)));
        made[static_cast<std::size_t>(a)] = true;
    }
    return shares[static_cast<std::size_t>(a)].data();
}

// Source-over of src (premultiplied, its alpha the coverage) on opaque pixels, keep = 255 - alpha:
// each channel src + ByteMul(d, keep), four pixels at a time where the processor has vectors (the
// sums never exceed a channel: ByteMul(255, a) + ByteMul(255, 255 - a) = 255), eight where it has
// AVX2 (the same steps on twice the width).
void blendRow32Sse(QRgb* p, int n, QRgb src, uint keep)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(src)), k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    auto share = [&](__m128i v) {
        v = _mm_mullo_epi16(v, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        const __m128i mixed = _mm_packus_epi16(share(_mm_unpacklo_epi8(d, zero)), share(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_add_epi8(mixed, s));
    }
#endif
    for (; x < n; ++x) p[x] = src + ByteMul(p[x], keep);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) inline __m256i shareAvx2(__m256i v, __m256i k, __m256i half)
{
    v = _mm256_mullo_epi16(v, k);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), half), 8);
}

__attribute__((target("avx2"))) void blendRow32Avx2(QRgb* p, int n, QRgb src, uint keep)
{
    int x = 0;
    const __m256i s = _mm256_set1_epi32(static_cast<int>(src)), k = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(0x80);
    // Unpacking and packing both work within each 128-bit lane, so the pixels keep their order.
    for (; x + 8 <= n; x += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
        const __m256i mixed = _mm256_packus_epi16(shareAvx2(_mm256_unpacklo_epi8(d, zero), k, half),
                                                  shareAvx2(_mm256_unpackhi_epi8(d, zero), k, half));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x), _mm256_add_epi8(mixed, s));
    }
    blendRow32Sse(p + x, n - x, src, keep);
}
#endif

#if defined(__SSE2__)
// Two pixels a row down the rows, two rows in one vector (the first in the low half): k holds the
// keep of each channel of a row's two pixels, s4 the source of each pixel of both rows.
void blendPixelPairs(uchar* at, qsizetype stride, int rows, __m128i k, __m128i s4)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    auto share = [&](__m128i v) {
        v = _mm_mullo_epi16(v, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
    };
    auto mix = [&](__m128i d) {
        return _mm_add_epi8(_mm_packus_epi16(share(_mm_unpacklo_epi8(d, zero)), share(_mm_unpackhi_epi8(d, zero))), s4);
    };
    int i = 0;
    for (; i + 2 <= rows; i += 2, at += 2 * stride) {
        const __m128i d = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)));
        const __m128i r = mix(d);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), r);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at + stride), _mm_unpackhi_epi64(r, r));
    }
    if (i < rows)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), mix(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at))));
}
#endif

// The same blend down a column one or two pixels wide (a vertical line's antialiased edge).
void blendColumn32(uchar* at, qsizetype stride, int rows, int width, QRgb src, uint keep)
{
#if defined(__SSE2__)
    if (width == 2) {
        blendPixelPairs(at, stride, rows, _mm_set1_epi16(static_cast<short>(keep)),
                        _mm_set1_epi32(static_cast<int>(src)));
        return;
    }
    const __m128i s = _mm_set1_epi32(static_cast<int>(src)), k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    for (int i = 0; i < rows; ++i, at += stride) {
        std::uint32_t d;
        std::memcpy(&d, at, 4);
        __m128i v = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero), k);
        v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
        d = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_add_epi8(_mm_packus_epi16(v, zero), s)));
        std::memcpy(at, &d, 4);
    }
#else
    for (int i = 0; i < rows; ++i, at += stride) {
        QRgb* p = reinterpret_cast<QRgb*>(at);
        p[0] = src + ByteMul(p[0], keep);
        if (width == 2) p[1] = src + ByteMul(p[1], keep);
    }
#endif
}

// Two columns side by side, each of its own level, in one pass down the rows.
void blendColumnPair32(uchar* at, qsizetype stride, int rows, QRgb srcLeft, uint keepLeft, QRgb srcRight,
                       uint keepRight)
{
#if defined(__SSE2__)
    blendPixelPairs(at, stride, rows,
                    _mm_set_epi16(short(keepRight), short(keepRight), short(keepRight), short(keepRight),
                                  short(keepLeft), short(keepLeft), short(keepLeft), short(keepLeft)),
                    _mm_set_epi32(static_cast<int>(srcRight), static_cast<int>(srcLeft), static_cast<int>(srcRight),
                                  static_cast<int>(srcLeft)));
#else
    for (int i = 0; i < rows; ++i, at += stride) {
        QRgb* p = reinterpret_cast<QRgb*>(at);
        p[0] = srcLeft + ByteMul(p[0], keepLeft);
        p[1] = srcRight + ByteMul(p[1], keepRight);
    }
#endif
}

void blendRow32(QRgb* p, int n, QRgb src, uint keep)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (avx2() && n >= 8) {
        blendRow32Avx2(p, n, src, keep);
        return;
    }
#endif
    blendRow32Sse(p, n, src, keep);
}

// Where rows of an image are written: rows by address, since scanLine() and bits() check for
// sharing on every call.
struct RowTarget {
    explicit RowTarget(QImage& img)
        : bits(img.bits()), stride(img.bytesPerLine()), bgr(img.format() == QImage::Format_BGR888)
    {
    }
    uchar* bits;
    qsizetype stride;
    bool bgr;
};

// Fills a device rectangle inside the image with an opaque colour (formats as rowsWritable).
// QRect's intersection, inline: a wide line comes as many runs of a few pixels each. A run given
// back to front is turned round first, as QRect does; bounds are normalized already.
QRect runWithin(const QRect& run, QPoint shift, const QRect& bounds)
{
    // In 64 bits: a run may lie anywhere in the int range, and the shift takes it further.
    std::int64_t l = run.left(), r = run.right(), t = run.top(), b = run.bottom();
    if (r < l - 1) std::swap(l, r), ++l, --r;
    if (b < t - 1) std::swap(t, b), ++t, --b;
    const auto low = [](std::int64_t v, int bound) {
        return static_cast<int>(std::clamp<std::int64_t>(v, bound, std::numeric_limits<int>::max()));
    };
    const auto high = [](std::int64_t v, int bound) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), bound));
    };
    return QRect(QPoint(low(l + shift.x(), bounds.left()), low(t + shift.y(), bounds.top())),
                 QPoint(high(r + shift.x(), bounds.right()), high(b + shift.y(), bounds.bottom())));
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void fillRows32Avx2(uchar* left, qsizetype stride, int top, int bottom, int n,
                                                    QRgb pixel)
{
    const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
    for (int y = top; y <= bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(left + y * stride);
        int x = 0;
        for (; x + 8 <= n; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + x), v);
        // The last few pixels as the last eight, overlapping what is already filled.
        if (x < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + n - 8), v);
    }
}
#endif

void fillRows(const RowTarget& to, const QRect& r, QRgb pixel)
{
    uchar* const bits = to.bits;
    const qsizetype stride = to.stride;
    if (to.bgr) {
        // The first row is laid four pixels at a time, the other rows copy it.
        uchar pattern[12];
        for (int k = 0; k < 12; k += 3)
            pattern[k] = static_cast<uchar>(qBlue(pixel)), pattern[k + 1] = static_cast<uchar>(qGreen(pixel)),
            pattern[k + 2] = static_cast<uchar>(qRed(pixel));
        const std::size_t rowBytes = 3 * static_cast<std::size_t>(r.width());
        uchar* const first = bits + r.top() * stride + 3 * r.left();
        std::size_t at = 0;
        for (; at + 12 <= rowBytes; at += 12) std::memcpy(first + at, pattern, 12);
        std::memcpy(first + at, pattern, rowBytes - at);
        for (int y = r.top() + 1; y <= r.bottom(); ++y) std::memcpy(bits + y * stride + 3 * r.left(), first, rowBytes);
        return;
    }
#if defined(__x86_64__) && defined(__GNUC__)
    // Wide fills (a gradient's bands, a wall) eight pixels a store.
    if (avx2() && r.width() >= 16) {
        fillRows32Avx2(bits + r.left() * 4, stride, r.top(), r.bottom(), r.width(), pixel);
        return;
    }
#endif
    if (r.width() == 1) {
        // A column (a horizontal gradient's band): one store a row, no loop set up for each.
        uchar* at = bits + r.top() * stride + 4 * qsizetype(r.left());
        for (int y = r.top(); y <= r.bottom(); ++y, at += stride) *reinterpret_cast<QRgb*>(at) = pixel;
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bits + y * stride) + r.left();
        std::fill(line, line + r.width(), pixel);
    }
}

// Fills run within a clip region. A region's rectangles lie in bands from the top down (their
// bottoms never decrease), so a run visits only the bands of its rows: a line clipped to an
// ellipse of hundreds of bands no longer meets every band with each of its runs.
void fillRunInBands(const RowTarget& to, const QRect& run, const QRegion& clip, QRgb pixel)
{
    const QRect* const first = std::partition_point(clip.begin(), clip.end(),
                                                    [&](const QRect& c) { return c.bottom() < run.top(); });
    for (const QRect* c = first; c != clip.end() && c->top() <= run.bottom(); ++c) {
        const QRect part = run.intersected(*c);
        if (!part.isEmpty()) fillRows(to, part, pixel);
    }
}

}  // namespace

bool TDeviceContext::Impl::rowsWritable() const
{
    // Only the context's own bitmap, unshared (a shared one would detach from the painter) and
    // painted in plain device units.
    if (!image || metafile || inPath || !painter->isActive() || !base.isIdentity()) return false;
    const QImage& img = image->image;
    const auto format = img.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_BGR888)
        return false;
    return img.isDetached();
}

namespace {

// A solid fill of a device rectangle within the image's bounds and the clip (null: none). The
// clip's rectangles one by one rather than an intersected region: gradients come here hundreds of
// times a frame, and a region allocates.
void fillWithin(const RowTarget& to, const QRect& bounds, const QRect& dev, TColorRef color, const QRegion* clip)
{
    const QRect area = dev.intersected(bounds);
    if (area.isEmpty()) return;
    const QRgb pixel = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    if (!clip) {
        fillRows(to, area, pixel);
        return;
    }
    for (const QRect& c : *clip) {
        const QRect run = area.intersected(c);
        if (!run.isEmpty()) fillRows(to, run, pixel);
    }
}

}  // namespace

bool TDeviceContext::Impl::fillSolid(const QRect& dev, TColorRef color)
{
    if (!rowsWritable()) return false;
    QImage& img = image->image;
    fillWithin(RowTarget(img), img.rect(), dev, color, s.hasClip ? &s.clip : nullptr);
    return true;
}

namespace {

// A band's edges brought near, so its width and height stay ints (a gradient over a rectangle
// between far coordinates).
TRect nearBand(const TRect& r)
{
    return {nearCoordinate(r.Left), nearCoordinate(r.Top), nearCoordinate(r.Right), nearCoordinate(r.Bottom)};
}

}  // namespace

void TDeviceContext::FillBands(const std::vector<TColorBand>& bands)
{
    DC_ACTIVE();
    auto& I = *impl_;
    if (BandRows && I.rowsWritable()) {
        // The surface is checked and its rows found once for all the bands.
        QImage& img = I.image->image;
        const RowTarget to(img);
        const QRect bounds = img.rect();
        const QRegion* clip = I.s.hasClip ? &I.s.clip : nullptr;
        for (const TColorBand& b : bands) {
            const TRect r = nearBand(b.Rect);
            fillWithin(to, bounds, I.toDeviceRect(r.Left, r.Top, r.Width(), r.Height()), b.Color, clip);
        }
        return;
    }
    const TLogBrush selected = I.s.brush;
    for (const TColorBand& b : bands) {
        I.s.brush = TLogBrush{BS_SOLID, b.Color, 0, nullptr};
        const TRect r = nearBand(b.Rect);
        PatBlt(r.Left, r.Top, r.Width(), r.Height(), PATCOPY);
    }
    I.s.brush = selected;
}

namespace {

// One-pixel columns of one opaque colour (a grid's vertical lines) written row by row: down a
// column every pixel is a cache line of its own.
void fillColumnsByRow(const RowTarget& to, std::vector<QRect>& columns, QRgb pixel)
{
    std::sort(columns.begin(), columns.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    // The columns reaching the row, kept in order of their tops as rows go down.
    thread_local std::vector<QRect> open;
    open.clear();
    std::size_t next = 0;
    for (int y = columns.front().top(); next < columns.size() || !open.empty(); ++y) {
        if (open.empty() && columns[next].top() > y) y = columns[next].top();
        while (next < columns.size() && columns[next].top() == y) open.push_back(columns[next++]);
        uchar* const row = to.bits + y * to.stride;
        if (to.bgr) {
            for (const QRect& c : open) {
                uchar* p = row + 3 * c.left();
                p[0] = uchar(qBlue(pixel)), p[1] = uchar(qGreen(pixel)), p[2] = uchar(qRed(pixel));
            }
        } else {
            for (const QRect& c : open) reinterpret_cast<QRgb*>(row)[c.left()] = pixel;
        }
        std::erase_if(open, [y](const QRect& c) { return c.bottom() == y; });
    }
}

}  // namespace

namespace {

// The clip's rectangle holding the device box [left, right] x [top, bottom] whole, if one does
// (null otherwise): under a shaped clip (a 3-D box's outline, cut only at its corners) a small
// shape mostly lies in one of its bands.
const QRect* rectHolding(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                         const QRegion& clip)
{
    const QRect* c = std::partition_point(clip.begin(), clip.end(), [&](const QRect& r) { return r.bottom() < top; });
    for (; c != clip.end() && c->top() <= top; ++c)
        if (c->left() <= left && c->right() >= right && c->top() <= top && c->bottom() >= bottom) return c;
    return nullptr;
}

// The clip's rectangle holding every run whole, if one does.
const QRect* rectHoldingRuns(const std::vector<QRect>& runs, QPoint shift, const QRegion& clip)
{
    if (runs.empty()) return nullptr;
    std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
    for (const QRect& run : runs) {
        // Turned round as runWithin turns a run given back to front.
        std::int64_t l = run.left(), r = run.right(), t = run.top(), b = run.bottom();
        if (r < l - 1) std::swap(l, r), ++l, --r;
        if (b < t - 1) std::swap(t, b), ++t, --b;
        if (r < l || b < t) continue;
        left = std::min(left, l), right = std::max(right, r), top = std::min(top, t), bottom = std::max(bottom, b);
    }
    if (right < left) return nullptr;
    return rectHolding(left + shift.x(), top + shift.y(), right + shift.x(), bottom + shift.y(), clip);
}

}  // namespace

bool TDeviceContext::Impl::fillRuns(QColor color)
{
    // The runs are in logical units, a shift from the device; a scaled mapping's go through the
    // painter, which scales them as it would the line they stand for.
    if (s.rop2 != R2_COPYPEN || scaled() || !rowsWritable()) return false;
    QImage& img = image->image;
    const QRgb pixel = color.rgb() | 0xFF000000u;
    const QPoint shift = toDevice(0, 0);
    const RowTarget to(img);
    // A wide line comes as runs of a few pixels each: one rectangle to keep them in unless the
    // clip has several.
    const QRect* holder = s.hasClip && s.clip.rectCount() > 1 ? rectHoldingRuns(runs, shift, s.clip) : nullptr;
    if (!s.hasClip || s.clip.rectCount() == 1 || holder) {
        const QRect bounds = !s.hasClip ? img.rect()
                             : holder   ? holder->intersected(img.rect())
                                        : s.clip.boundingRect().intersected(img.rect());
        thread_local std::vector<QRect> columns;
        columns.clear();
        for (const QRect& run : runs) {
            // A wide line's runs are a few pixels of a row each: stored in place, no call set up
            // for each (longer runs take the wide stores).
            if (!to.bgr && run.height() == 1 && run.width() > 0 && run.width() <= 16) {
                const std::int64_t y = std::int64_t{run.top()} + shift.y();
                if (y < bounds.top() || y > bounds.bottom()) continue;
                const std::int64_t left = std::max<std::int64_t>(std::int64_t{run.left()} + shift.x(), bounds.left());
                const std::int64_t right = std::min<std::int64_t>(std::int64_t{run.right()} + shift.x(),
                                                                  bounds.right());
                QRgb* const line = reinterpret_cast<QRgb*>(to.bits + y * to.stride);
                for (std::int64_t x = left; x <= right; ++x) line[x] = pixel;
                continue;
            }
            const QRect dev = runWithin(run, shift, bounds);
            if (dev.isEmpty()) continue;
            if (dev.width() == 1 && dev.height() > 1)
                columns.push_back(dev);
            else
                fillRows(to, dev, pixel);
        }
        if (columns.size() > 1)
            fillColumnsByRow(to, columns, pixel);
        else if (!columns.empty())
            fillRows(to, columns[0], pixel);
        runs.clear();
        return true;
    }
    for (const QRect& run : runs) {
        const QRect dev = run.translated(shift).intersected(img.rect());
        if (!dev.isEmpty()) fillRunInBands(to, dev, s.clip, pixel);
    }
    runs.clear();
    return true;
}

bool TDeviceContext::Impl::fillPolygonRows(const QPoint* pts, int count)
{
    // Odd-even pairing of the crossings: the winding rule differs where a polygon crosses itself.
    if (count < 3 || count > tvgraphics::MaxRowPoints || s.brush.Style != BS_SOLID || s.rop2 != R2_COPYPEN ||
        s.fillMode != ALTERNATE || scaled() || !rowsWritable())
        return false;
    const QPoint shift = toDevice(0, 0);
    QPoint device[tvgraphics::MaxRowPoints];
    std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = std::int64_t{pts[i].x()} + shift.x(), y = std::int64_t{pts[i].y()} + shift.y();
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        device[i] = QPoint(static_cast<int>(std::clamp<std::int64_t>(x, INT_MIN, INT_MAX)),
                           static_cast<int>(std::clamp<std::int64_t>(y, INT_MIN, INT_MAX)));
    }
    // The rows lie within the corners' box: inside the surface, in the scan's 16.16 range, and
    // inside one of the clip's rectangles.
    QImage& img = image->image;
    const int width = std::min(img.width(), 16384), height = std::min(img.height(), 16384);
    if (left < 0 || top < 0 || right >= width || bottom >= height) return false;
    if (s.hasClip && !rectHolding(left, top, right, bottom, s.clip)) return false;
    const RowTarget to(img);
    const QRgb pixel = rgbColor(ColorToRGB(s.brush.Color)).rgb() | 0xFF000000u;
    if (to.bgr) {
        tvgraphics::ScanPolygon(device, count, [&](int x, int y, int n) { fillRows(to, QRect(x, y, n, 1), pixel); });
        return true;
    }
    // A plane's rows are a few pixels each: stored in place, no call set up for each.
    tvgraphics::ScanPolygon(device, count, [&](int x, int y, int n) {
        std::fill_n(reinterpret_cast<QRgb*>(to.bits + y * to.stride) + x, n, pixel);
    });
    return true;
}

namespace {

// A polygon's pixels from its first corner, in its box with rows sixteen bytes apart: bit 1 where its
// fill covers a pixel, bit 2 where its outline does. Laid over the mask a row of sixteen at a time.
struct TPolygonStamp {
    int x = 0, y = 0, width = 0, height = 0, pitch = 0;  // the box, from the first corner
    std::vector<std::uint8_t> cells;
};

// Polygons of one shape, moved, have the same pixels moved (whole-point corners, the scan's fixed
// point and the line steps all move alike): a 3-D line's planes have a few dozen shapes a frame.
struct TShapeKey {
    std::uint64_t low, high;
    bool operator==(const TShapeKey&) const = default;
};

// Shape keys found by open addressing in a table of twice Most slots, each naming the place of its
// shape's entry (0 .. Most - 1) in the owner's own list. High: the type a key's high half fits in.
template <std::size_t Most, class High>
class TShapeSlots {
public:
    // The place of the key's entry, or -1 with `at` the empty slot it would take.
    int find(const TShapeKey& key, std::size_t& at)
    {
        if (slots_.empty()) clear();
        at = slotOf(key);
        for (; slots_[at].place >= 0; at = (at + 1) & (2 * Most - 1))
            if (slots_[at].low == key.low && slots_[at].high == key.high) return slots_[at].place;
        return -1;
    }
    void put(std::size_t at, const TShapeKey& key, std::size_t place)
    {
        slots_[at] = {key.low, static_cast<High>(key.high), static_cast<int>(place)};
    }
    void clear() { slots_.assign(2 * Most, Slot{0, 0, -1}); }

private:
    static_assert(std::has_single_bit(Most));
    struct Slot {
        std::uint64_t low;
        High high;
        int place;  // -1 for an empty slot
    };
    static std::size_t slotOf(const TShapeKey& k)
    {
        constexpr int bits = std::countr_zero(2 * Most);
        return static_cast<std::size_t>(((k.low ^ (k.high * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >>
                                        (64 - bits));
    }
    std::vector<Slot> slots_;
};

// Stamps by shape, at most Most of them (all dropped when full): a frame looks a shape up for each
// of its thousands of planes.
class TStampsByShape {
public:
    static constexpr std::size_t Most = 1024;
    // Room for every stamp from the start: a stamp found stays in place until the table is cleared.
    TStampsByShape() { stamps_.reserve(Most); }
    // Whether a new shape would clear the table (and so make over the stamps found before).
    bool full() const { return used_ == Most; }
    // The stamp of the key's shape; made a fresh (empty) one when new.
    TPolygonStamp& find(const TShapeKey& key, bool& made)
    {
        std::size_t at;
        const int place = slots_.find(key, at);
        made = place < 0;
        if (!made) return stamps_[static_cast<std::size_t>(place)];
        if (used_ == Most) {
            slots_.clear();
            used_ = 0;
            slots_.find(key, at);
        }
        if (stamps_.size() <= used_) stamps_.resize(used_ + 1);
        slots_.put(at, key, used_);
        return stamps_[used_++];
    }

private:
    // Sixteen-byte slots: a polygon key's high half holds two 16-bit differences.
    TShapeSlots<Most, std::uint32_t> slots_;
    std::vector<TPolygonStamp> stamps_;  // kept, their cells' room reused
    std::size_t used_ = 0;
};

// The key of a four-cornered polygon whose corners lie within 2^15 of its first; false otherwise.
inline __attribute__((always_inline)) bool ShapeKey(const QPoint* corner, int corners, TShapeKey& key)
{
    if (corners != 4) return false;
    std::uint64_t packed[6];
    for (int i = 1; i < 4; ++i) {
        const QPoint d = corner[i] - corner[0];
        if (std::abs(d.x()) >= 1 << 15 || std::abs(d.y()) >= 1 << 15) return false;
        packed[2 * i - 2] = static_cast<std::uint16_t>(d.x()), packed[2 * i - 1] = static_cast<std::uint16_t>(d.y());
    }
    key.low = packed[0] | packed[1] << 16 | packed[2] << 32 | packed[3] << 48;
    key.high = packed[4] | packed[5] << 16;
    return true;
}

}  // namespace

namespace {

// A polygon's stamp laid over the mask: where its fill bit is set (fillBit 1, or 0 for none) the
// fill's ink, then where its outline bit is (penBit 2, or 0) the pen's.
void LayStamp(const std::uint8_t* from, int fromPitch, int height, std::uint8_t* to, std::ptrdiff_t toPitch,
              std::uint8_t fillBit, std::uint8_t penBit, std::uint8_t ink)
{
    constexpr std::uint8_t PenInk = 255;
#if defined(__SSE2__)
    const __m128i fillBits = _mm_set1_epi8(char(fillBit)), penBits = _mm_set1_epi8(char(penBit)),
                  inks = _mm_set1_epi8(char(ink)), pen = _mm_set1_epi8(char(PenInk)), zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < height; ++y, from += fromPitch, to += toPitch) {
        for (int x = 0; x < fromPitch; x += 16) {
#if defined(__SSE2__)
            const __m128i bits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            const __m128i keep = _mm_cmpeq_epi8(_mm_and_si128(bits, fillBits), zero),
                          unlined = _mm_cmpeq_epi8(_mm_and_si128(bits, penBits), zero);
            __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            cells = _mm_or_si128(_mm_and_si128(keep, cells), _mm_andnot_si128(keep, inks));
            cells = _mm_or_si128(_mm_and_si128(unlined, cells), _mm_andnot_si128(unlined, pen));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), cells);
#else
            for (int i = x; i < x + 16; ++i) {
                std::uint8_t cell = to[i];
                cell = (from[i] & fillBit) ? ink : cell;
                to[i] = (from[i] & penBit) ? PenInk : cell;
            }
#endif
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// LayStamp with the stamp's bits looked up (1 the fill's ink, 2 and 3 the pen's) and laid where
// they are set; a plane's stamp is a row of sixteen, so two rows go in one vector.
__attribute__((target("avx2"))) void LayStampAvx2(const std::uint8_t* from, int fromPitch, int height, std::uint8_t* to,
                                                  std::ptrdiff_t toPitch, std::uint8_t fillBit, std::uint8_t penBit,
                                                  std::uint8_t ink)
{
    constexpr char Pen = char(255);
    const __m128i lookup = _mm_setr_epi8(0, char(ink), Pen, Pen, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i lookup2 = _mm256_broadcastsi128_si256(lookup), bits2 = _mm256_set1_epi8(char(fillBit | penBit));
    const __m128i bits1 = _mm256_castsi256_si128(bits2);
    int y = 0;
    if (fromPitch == 16)
        for (; y + 2 <= height; y += 2, from += 32, to += 2 * toPitch) {
            const __m256i bits = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)), bits2);
            const __m256i cells = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(to + toPitch),
                                                      reinterpret_cast<const __m128i*>(to));
            const __m256i laid = _mm256_blendv_epi8(_mm256_shuffle_epi8(lookup2, bits), cells,
                                                    _mm256_cmpeq_epi8(bits, _mm256_setzero_si256()));
            _mm256_storeu2_m128i(reinterpret_cast<__m128i*>(to + toPitch), reinterpret_cast<__m128i*>(to), laid);
        }
    for (; y < height; ++y, from += fromPitch, to += toPitch)
        for (int x = 0; x < fromPitch; x += 16) {
            const __m128i bits = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), bits1);
            const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(to + x),
                _mm_blendv_epi8(_mm_shuffle_epi8(lookup, bits), cells, _mm_cmpeq_epi8(bits, _mm_setzero_si128())));
        }
}

// LayStampAvx2 with each row stored under a byte mask of its set cells, so the mask's cells are
// never read.
__attribute__((target("avx512bw,avx512vl"))) void LayStampAvx512(const std::uint8_t* from, int fromPitch, int height,
                                                                 std::uint8_t* to, std::ptrdiff_t toPitch,
                                                                 std::uint8_t fillBit, std::uint8_t penBit,
                                                                 std::uint8_t ink)
{
    // A cell's bits straight to its ink, those switched off looked up as if clear.
    std::uint32_t inks = 0;
    for (std::uint32_t b = 1; b < 4; ++b) inks |= ((b & penBit) ? 255u : (b & fillBit) ? ink : 0u) << (8 * b);
    const __m128i lookup = _mm_cvtsi32_si128(static_cast<int>(inks)), bits1 = _mm_set1_epi8(char(fillBit | penBit));
    const __m256i lookup2 = _mm256_broadcastsi128_si256(lookup), bits2 = _mm256_broadcastsi128_si256(bits1);
    int y = 0;
    if (fromPitch == 16)
        for (; y + 2 <= height; y += 2, from += 32, to += 2 * toPitch) {
            const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
            const __mmask32 set = _mm256_test_epi8_mask(cells, bits2);
            const __m256i laid = _mm256_shuffle_epi8(lookup2, cells);
            _mm_mask_storeu_epi8(to, static_cast<__mmask16>(set), _mm256_castsi256_si128(laid));
            _mm_mask_storeu_epi8(to + toPitch, static_cast<__mmask16>(set >> 16), _mm256_extracti128_si256(laid, 1));
        }
    for (; y < height; ++y, from += fromPitch, to += toPitch)
        for (int x = 0; x < fromPitch; x += 16) {
            const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            _mm_mask_storeu_epi8(to + x, _mm_test_epi8_mask(cells, bits1), _mm_shuffle_epi8(lookup, cells));
        }
}

// A row of mask cells from..till into its pixels, a cell's ink the palette's entry by the cell's
// low four bits (the pen's 255 at 15), untouched cells left as they are; sixteen cells a step, the
// mask's row reaching sixteen bytes past till.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void WriteInksAvx512(const std::uint8_t* cells, int from, int till,
                                                                          QRgb* pixels, const QRgb* palette)
{
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette)),
                  high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette + 8));
    for (int x = from; x < till; x += 16) {
        const __m128i ink = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + x));
        __mmask16 set = _mm_test_epi8_mask(ink, ink);
        if (till - x < 16) set &= static_cast<__mmask16>((1u << (till - x)) - 1);
        if (!set) continue;
        const __m256i first = _mm256_cvtepu8_epi32(ink), second = _mm256_cvtepu8_epi32(_mm_srli_si128(ink, 8));
        _mm256_mask_storeu_epi32(pixels + x, static_cast<__mmask8>(set), _mm256_permutex2var_epi32(low, first, high));
        _mm256_mask_storeu_epi32(pixels + x + 8, static_cast<__mmask8>(set >> 8),
                                 _mm256_permutex2var_epi32(low, second, high));
    }
}
#endif

}  // namespace

namespace {

// A mask over box written by write(part) where the clip lets it: whole when one of the clip's
// rectangles holds it, else the part of it in each of the rectangles over its rows.
template <class Write>
void writeWithinClip(const QRect& box, const QRegion* clip, const Write& write)
{
    if (!clip || rectHolding(box.left(), box.top(), box.right(), box.bottom(), *clip)) {
        write(box);
        return;
    }
    // The clip's rectangles lie in bands from the top down: those of the box's rows.
    const QRect* const first =
        std::partition_point(clip->begin(), clip->end(), [&](const QRect& c) { return c.bottom() < box.top(); });
    for (const QRect* c = first; c != clip->end() && c->top() <= box.bottom(); ++c) {
        const QRect part = box.intersected(*c);
        if (!part.isEmpty()) write(part);
    }
}

// The device box of points moved by shift, where it lies inside the surface (16384 pixels a side at
// most) and a mask over it holds no more than 2^20 pixels.
std::optional<QRect> MaskBox(const QPoint* pts, std::size_t points, QPoint shift, const QImage& img)
{
    // The extremes before the shift, which moves them all alike: a batch has tens of thousands of
    // corners, and 32-bit extremes go a vector at a time.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (std::size_t i = 0; i < points; ++i) {
        minX = std::min(minX, pts[i].x()), maxX = std::max(maxX, pts[i].x());
        minY = std::min(minY, pts[i].y()), maxY = std::max(maxY, pts[i].y());
    }
    const std::int64_t left = std::int64_t{minX} + shift.x(), right = std::int64_t{maxX} + shift.x();
    const std::int64_t top = std::int64_t{minY} + shift.y(), bottom = std::int64_t{maxY} + shift.y();
    const int width = std::min(img.width(), 16384), height = std::min(img.height(), 16384);
    if (points == 0 || left < 0 || top < 0 || right >= width || bottom >= height) return std::nullopt;
    const QRect box(QPoint(static_cast<int>(left), static_cast<int>(top)),
                    QPoint(static_cast<int>(right), static_cast<int>(bottom)));
    if (std::int64_t{box.width()} * box.height() > 1 << 20) return std::nullopt;
    return box;
}

}  // namespace

bool TDeviceContext::Impl::polygonsInRows(const QPoint* pts, int corners, int polygons, const TColor* fills)
{
    // Each polygon as Polygon draws it on its own: the fill's rows (fillPolygonRows), then the
    // one-pixel outline's runs (addLine, as polyline closes it), the later over the earlier.
    const bool filled = s.brush.Style != BS_NULL, outlined = penVisible();
    if (corners < 3 || corners > tvgraphics::MaxRowPoints || polygons <= 0 || s.rop2 != R2_COPYPEN || scaled() ||
        (filled && (s.brush.Style != BS_SOLID || s.fillMode != ALTERNATE)) || (outlined && !thinSolidPen()) ||
        !rowsWritable() || !runs.empty())
        return false;
    const QPoint shift = toDevice(0, 0);
    // Every polygon inside the surface and one of the clip's rectangles, as fillPolygonRows has
    // them, the whole drawing in a small mask.
    QImage& img = image->image;
    const std::optional<QRect> box =
        MaskBox(pts, static_cast<std::size_t>(corners) * static_cast<std::size_t>(polygons), shift, img);
    if (!box) return false;
    const std::int64_t left = box->left(), top = box->top();
    const int w = box->width(), h = box->height();
    // 0 untouched, the pen's ink, or a fill's (its colour's place among the colours, from 1).
    constexpr std::uint8_t PenInk = 255;
    thread_local std::vector<QRgb> inks;
    thread_local std::vector<std::uint8_t> fillInks;
    inks.assign({0});
    fillInks.resize(fills ? static_cast<std::size_t>(polygons) : 1u);
    std::uint8_t* const polygonInk = fillInks.data();  // held: a byte store may alias the vector
    for (int k = 0; k < (fills ? polygons : 1); ++k) {
        // A line's planes mostly share their colour.
        if (k > 0 && fills[k] == fills[k - 1]) {
            polygonInk[k] = polygonInk[k - 1];
            continue;
        }
        const QRgb pixel = rgbColor(ColorToRGB(fills ? fills[k] : s.brush.Color)).rgb() | 0xFF000000u;
        auto at = std::find(inks.begin() + 1, inks.end(), pixel);
        if (at == inks.end()) {
            if (inks.size() == PenInk) return false;
            at = inks.insert(inks.end(), pixel);
        }
        polygonInk[k] = static_cast<std::uint8_t>(at - inks.begin());
    }
    const std::size_t fillsUsed = inks.size();  // the untouched cells' 0 and the fills
    inks.resize(PenInk + 1, 0);
    inks[PenInk] = penColor().rgb() | 0xFF000000u;
    // Row by row, sixteen bytes more than the box: a stamp's row of sixteen laid anywhere inside
    // stays inside the mask.
    const std::ptrdiff_t pitch = w + 16;
    thread_local std::vector<std::uint8_t> mask;
    mask.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), 0);
    // A polygon's pixels, worked out from its first corner as Polygon would (inside the surface
    // addLine cuts nothing).
    const auto work = [&](const QPoint* corner, TPolygonStamp& stamp) {
        thread_local std::vector<QRect> fill;
        fill.clear();
        QPoint device[tvgraphics::MaxRowPoints];
        for (int i = 0; i < corners; ++i) device[i] = corner[i] + shift;
        const QPoint at = device[0];
        tvgraphics::ScanPolygon(device, corners,
                                [&](int x, int y, int n) { fill.emplace_back(x - at.x(), y - at.y(), n, 1); });
        for (int i = 0; i < corners; ++i) {
            const QPoint a = corner[i], b = corner[i + 1 < corners ? i + 1 : 0];
            addLine(a.x(), a.y(), b.x(), b.y());
        }
        for (QRect& run : runs) run.translate(-corner[0]);
        QRect box;
        for (const QRect& r : fill) box |= r;
        for (const QRect& r : runs) box |= r;
        stamp.x = box.x(), stamp.y = box.y(), stamp.width = box.width(), stamp.height = box.height();
        stamp.pitch = (stamp.width + 15) & ~15;
        stamp.cells.assign(static_cast<std::size_t>(stamp.pitch) * static_cast<std::size_t>(stamp.height), 0);
        const auto mark = [&](const QRect& r, std::uint8_t bit) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                std::uint8_t* const row = stamp.cells.data() + (y - stamp.y) * stamp.pitch - stamp.x;
                for (int x = r.left(); x <= r.right(); ++x) row[x] |= bit;
            }
        };
        for (const QRect& r : fill) mark(r, 1);
        for (const QRect& r : runs) mark(r, 2);
        runs.clear();
    };
    thread_local TStampsByShape shapes;
    thread_local TPolygonStamp own;
    const std::uint8_t fillBit = filled ? 1 : 0, penBit = outlined ? 2 : 0;
    std::uint8_t* const cells = mask.data();
    const bool layAvx2 = avx2(), layAvx512 = avx512();
    const auto paint = [&](const TPolygonStamp& stamp, QPoint at, std::uint8_t ink) {
        if (stamp.width <= 0) return;
        const std::int64_t x0 = std::int64_t{stamp.x} + at.x() - left, y0 = std::int64_t{stamp.y} + at.y() - top;
        if (x0 >= 0 && x0 + stamp.width <= w && y0 >= 0 && y0 + stamp.height <= h) {
            auto* lay = LayStamp;
#if defined(__x86_64__) && defined(__GNUC__)
            if (layAvx2) lay = LayStampAvx2;
            if (layAvx512) lay = LayStampAvx512;
#endif
            lay(stamp.cells.data(), stamp.pitch, stamp.height, cells + y0 * pitch + x0, pitch, fillBit, penBit, ink);
            return;
        }
        // The scan keeps to the corners' columns; a crossing rounded past them is cut.
        for (int y = 0; y < stamp.height; ++y) {
            if (y0 + y < 0 || y0 + y >= h) continue;
            for (int x = 0; x < stamp.width; ++x) {
                if (x0 + x < 0 || x0 + x >= w) continue;
                const std::uint8_t bits = stamp.cells[static_cast<std::size_t>(y * stamp.pitch + x)];
                std::uint8_t& cell = cells[(y0 + y) * pitch + x0 + x];
                if (bits & fillBit) cell = ink;
                if (bits & penBit) cell = PenInk;
            }
        }
    };
    const auto inkOf = [&](int k) { return fillInks[fills ? static_cast<std::size_t>(k) : 0]; };
    // The stamps of a run of polygons are found before any is laid: the look-ups then overlap one
    // another instead of each waiting behind the stamp laid before it. A run ends before the table
    // would drop the stamps found, and at a polygon of no kept shape.
    thread_local std::vector<const TPolygonStamp*> found;
    for (int k = 0; k < polygons;) {
        found.clear();
        int end = k;
        for (; end < polygons && !shapes.full(); ++end) {
            const QPoint* corner = pts + static_cast<std::ptrdiff_t>(end) * corners;
            TShapeKey key;
            if (!ShapeKey(corner, corners, key)) break;
            bool made = false;
            TPolygonStamp& known = shapes.find(key, made);
            if (made) work(corner, known);
            found.push_back(&known);
        }
        for (int i = k; i < end; ++i)
            paint(*found[static_cast<std::size_t>(i - k)], pts[static_cast<std::ptrdiff_t>(i) * corners] + shift,
                  inkOf(i));
        if (end == polygons) break;
        if (end == k) {
            const QPoint* corner = pts + static_cast<std::ptrdiff_t>(k) * corners;
            TShapeKey key;
            const TPolygonStamp* stamp = &own;
            if (ShapeKey(corner, corners, key)) {
                bool made = false;
                TPolygonStamp& known = shapes.find(key, made);
                if (made) work(corner, known);
                stamp = &known;
            } else {
                work(corner, own);
            }
            paint(*stamp, corner[0] + shift, inkOf(k));
            ++end;
        }
        k = end;
    }
    const RowTarget to(img);
    // Up to fourteen fills: their inks and the pen's looked up sixteen cells at a time.
    QRgb palette[16] = {};
    const bool paletted = layAvx512 && fillsUsed <= 15;
    if (paletted) {
        std::copy(inks.begin(), inks.begin() + static_cast<std::ptrdiff_t>(fillsUsed), palette);
        palette[15] = inks[PenInk];
    }
    // The mask's cells within part of the box (device pixels) into the rows.
    const auto write = [&](const QRect& part) {
        const int from = static_cast<int>(part.left() - left), till = static_cast<int>(part.right() + 1 - left);
        for (int y = static_cast<int>(part.top() - top); y <= static_cast<int>(part.bottom() - top); ++y) {
            const std::uint8_t* const cells = mask.data() + static_cast<std::ptrdiff_t>(y) * pitch;
            uchar* const row = to.bits + (top + y) * to.stride;
            if (to.bgr) {
                for (int x = from; x < till; ++x) {
                    if (const std::uint8_t ink = cells[x]) {
                        uchar* const at = row + 3 * (left + x);
                        at[0] = static_cast<uchar>(qBlue(inks[ink])), at[1] = static_cast<uchar>(qGreen(inks[ink])),
                        at[2] = static_cast<uchar>(qRed(inks[ink]));
                    }
                }
                continue;
            }
            QRgb* const pixels = reinterpret_cast<QRgb*>(row) + left;
#if defined(__x86_64__) && defined(__GNUC__)
            if (paletted) {
                WriteInksAvx512(cells, from, till, pixels, palette);
                continue;
            }
#endif
            // Runs of one ink stored together; untouched cells passed eight at a time.
            for (int x = from; x < till;) {
                std::uint64_t eight;
                if (x + 8 <= till && (std::memcpy(&eight, cells + x, 8), eight == 0)) {
                    x += 8;
                    continue;
                }
                const std::uint8_t ink = cells[x];
                int end = x + 1;
#if defined(__SSE2__)
                // The mask's rows reach sixteen bytes past the box.
                for (const __m128i same = _mm_set1_epi8(char(ink)); end < till;) {
                    const unsigned differ =
                        ~static_cast<unsigned>(_mm_movemask_epi8(
                            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + end)), same))) &
                        0xFFFFu;
                    if (differ) {
                        end = std::min(till, end + std::countr_zero(differ));
                        break;
                    }
                    end = std::min(till, end + 16);
                }
#else
                while (end < till && cells[end] == ink) ++end;
#endif
                if (ink) std::fill(pixels + x, pixels + end, inks[ink]);
                x = end;
            }
        }
    };
    writeWithinClip(*box, s.hasClip ? &s.clip : nullptr, write);
    return true;
}

bool TDeviceContext::Impl::fillRunsAt(const std::vector<QRect>& shape, QPoint at, QColor color)
{
    if (s.rop2 != R2_COPYPEN || scaled() || (s.hasClip && s.clip.rectCount() != 1) || !rowsWritable()) return false;
    QImage& img = image->image;
    const RowTarget to(img);
    if (to.bgr) return false;
    const QRgb pixel = color.rgb() | 0xFF000000u;
    const QPoint shift = toDevice(0, 0) + at;
    const QRect bounds = s.hasClip ? s.clip.boundingRect().intersected(img.rect()) : img.rect();
    for (const QRect& run : shape) {
        if (run.height() != 1) {
            const QRect dev = runWithin(run, shift, bounds);
            if (!dev.isEmpty()) fillRows(to, dev, pixel);
            continue;
        }
        const int y = run.top() + shift.y();
        if (y < bounds.top() || y > bounds.bottom()) continue;
        const int left = std::max(run.left() + shift.x(), bounds.left()),
                  right = std::min(run.right() + shift.x(), bounds.right());
        QRgb* const line = reinterpret_cast<QRgb*>(to.bits + y * to.stride);
        for (int x = left; x <= right; ++x) line[x] = pixel;
    }
    return true;
}

namespace {

// A shape's pixels as bits a row, from its origin: bit i of rows[r] is the pixel (left + i, top + r).
// Kept only for shapes within 64 columns; `fits` false otherwise.
struct TRowBits {
    int left = 0, top = 0, width = 0;  // width: the columns up to the rows' last set bit
    bool fits = false;
    std::vector<std::uint64_t> rows;
};

// Runs of one row each (a capsule's, a polygon's fill) as row bits.
void MakeRowBits(const std::vector<QRect>& runs, TRowBits& bits)
{
    bits.rows.clear();
    bits.fits = true;
    if (runs.empty()) {
        bits.left = bits.top = bits.width = 0;
        return;
    }
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const QRect& r : runs) {
        if (r.height() != 1 || r.width() <= 0) {
            bits.fits = false;
            return;
        }
        left = std::min(left, r.left()), right = std::max(right, r.right());
        top = std::min(top, r.top()), bottom = std::max(bottom, r.top());
    }
    if (right - left >= 64 || bottom - top >= 4096) {
        bits.fits = false;
        return;
    }
    bits.left = left, bits.top = top, bits.width = right - left + 1;
    bits.rows.assign(static_cast<std::size_t>(bottom - top + 1), 0);
    for (const QRect& r : runs) {
        const int n = r.width();
        bits.rows[static_cast<std::size_t>(r.top() - top)] |= (n == 64 ? ~0ull : (1ull << n) - 1) << (r.left() - left);
    }
}

// Row bits by shape (capsule steps and quads' fills), at most Most of them: a ribbon's column looks
// up half a dozen. Entries stay where they are until makeRoom drops them all.
class TRowBitsByShape {
public:
    static constexpr std::size_t Most = 2048;
    // Room for n more shapes: all dropped when they would not fit.
    void makeRoom(std::size_t n)
    {
        if (shapes_.empty()) shapes_.resize(Most);
        if (used_ + std::min(n, Most) <= Most) return;
        slots_.clear();
        used_ = 0;
    }
    // The key's shape's bits; a fresh (unfitting, empty) one when new, null when full.
    TRowBits* find(const TShapeKey& key, bool& made)
    {
        std::size_t at;
        const int place = slots_.find(key, at);
        made = place < 0;
        if (!made) return &shapes_[static_cast<std::size_t>(place)];
        if (used_ == Most) return nullptr;
        slots_.put(at, key, used_);
        TRowBits& bits = shapes_[used_++];
        bits.fits = false;
        bits.rows.clear();
        return &bits;
    }

private:
    TShapeSlots<Most, std::uint64_t> slots_;
    std::vector<TRowBits> shapes_;  // kept, their rows' room reused
    std::size_t used_ = 0;
};

}  // namespace

bool TDeviceContext::Impl::unitedWritable() const
{
    return runs.empty() && s.rop2 == R2_COPYPEN && !scaled() && rowsWritable() && roundCapsulePen() &&
           penWidth() % 2 == 0 && image->image.format() != QImage::Format_BGR888;
}

int TDeviceContext::Impl::unitedInRows(const QPoint* quads, const QPoint* lines, const TUnitedColumn* columns,
                                       int count)
{
    // Polygon fills each quad's rows (fillPolygonRows) and strokes an outline as its sides' capsules
    // (strokeInCapsules), LineTo writes a line's capsule: two opaque colours, a pixel left by the last
    // shape over it. Worked out in two bit masks (a fill sets its bits and clears the pen's, a pen
    // sets its own; the pen's bit over the fill's), each pixel is written once. The set-and-clear
    // walk goes on from one column's shapes to the next's in their order, so a batch of columns
    // leaves each pixel as drawing the columns one after another does. Where any of a column's
    // shapes would go another way (the painter, past the surface) the columns before it are written
    // and it is left to be drawn one by one.
    if (count <= 0 || !unitedWritable()) return 0;
    QImage& img = image->image;
    const RowTarget to(img);
    const QRgb penPixel = penColor().rgb() | 0xFF000000u,
               fillPixel = rgbColor(ColorToRGB(s.brush.Color)).rgb() | 0xFF000000u;
    const QPoint shift = toDevice(0, 0);
    const int half = penWidth() / 2;
    const int width = std::min(img.width(), 16384), height = std::min(img.height(), 16384);
    // Where each column's shapes start.
    thread_local std::vector<std::pair<int, int>> starts;
    starts.resize(static_cast<std::size_t>(count) + 1);
    starts[0] = {0, 0};
    for (int g = 0; g < count; ++g)
        starts[g + 1] = {starts[g].first + columns[g].quads, starts[g].second + columns[g].lines};
    struct Box {
        std::int64_t left, top, right, bottom;
    };
    // A column's device box, inside the surface (and the scan's range) as each shape alone writes it
    // uncut (each capsule within the surface, its kept step then taken); none where it goes otherwise.
    const auto columnBox = [&](int g) -> std::optional<Box> {
        const TUnitedColumn& c = columns[g];
        const QPoint* const q = quads + 4 * starts[g].first;
        const QPoint* const l = lines + 2 * starts[g].second;
        if (c.quads + c.lines == 0 || (c.quads > 0 && (s.brush.Style != BS_SOLID || s.fillMode != ALTERNATE)) ||
            (c.outlined > 0 && (s.pen.Style & PS_JOIN_MASK) != PS_JOIN_ROUND))
            return std::nullopt;
        for (int k = 0; k < c.outlined; ++k) {
            const QPoint* p = q + 4 * k;
            if (p[1] == p[0] && p[2] == p[0] && p[3] == p[0]) return std::nullopt;  // a dot, not capsules
        }
        Box b{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
              std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()};
        const auto extend = [&](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t bt) {
            b.left = std::min(b.left, l), b.top = std::min(b.top, t), b.right = std::max(b.right, r),
            b.bottom = std::max(b.bottom, bt);
        };
        for (int i = 0; i < 4 * c.quads; ++i) {
            const std::int64_t x = std::int64_t{q[i].x()} + shift.x(), y = std::int64_t{q[i].y()} + shift.y();
            extend(x, y, x, y);
        }
        // An even pen's capsule from a to b keeps to columns min x - w/2 .. max x + w/2 - 1 and rows
        // min y - w/2 .. max y + w/2 (capsuleRuns).
        for (int i = 0; i < 4 * c.outlined; ++i) {
            const std::int64_t x = std::int64_t{q[i].x()} + shift.x(), y = std::int64_t{q[i].y()} + shift.y();
            extend(x - half, y - half, x + half - 1, y + half);
        }
        if (c.lines > 0) {
            // The lines' points' extremes first, moved and widened once.
            int lineLeft = INT_MAX, lineTop = INT_MAX, lineRight = INT_MIN, lineBottom = INT_MIN;
            for (int i = 0; i < 2 * c.lines; ++i) {
                lineLeft = std::min(lineLeft, l[i].x()), lineRight = std::max(lineRight, l[i].x());
                lineTop = std::min(lineTop, l[i].y()), lineBottom = std::max(lineBottom, l[i].y());
            }
            extend(std::int64_t{lineLeft} + shift.x() - half, std::int64_t{lineTop} + shift.y() - half,
                   std::int64_t{lineRight} + shift.x() + half - 1, std::int64_t{lineBottom} + shift.y() + half);
        }
        if (b.left < 0 || b.top < 0 || b.right >= width || b.bottom >= height) return std::nullopt;
        return b;
    };
    // A batch's mask: a few words a row, each row the pen's words, then the fill's. Each shape alone
    // is cut to the clip's rectangles: so is their union.
    constexpr int MostWords = 4, MostRows = 4096;
    thread_local std::vector<std::uint64_t> mask;
    int x0 = 0, y0 = 0, words = 1, rows = 1;
    std::ptrdiff_t pitch = 2;
    bool outside = false;  // a run past the box: the column left to be drawn one by one
    // Runs: a fill's set its bits and clear the pen's; a pen's only set its own.
    const auto set = [&](int x, int y, int n, bool pen) {
        if (y < y0 || y >= y0 + rows || x < x0 || n <= 0 || x - x0 + n > 64 * words) {
            outside = true;
            return;
        }
        std::uint64_t* const row = mask.data() + static_cast<std::ptrdiff_t>(y - y0) * pitch;
        for (int from = x - x0; n > 0;) {
            const int bit = from & 63, k = std::min(n, 64 - bit);
            const std::uint64_t bits = (k == 64 ? ~0ull : (1ull << k) - 1) << bit;
            if (pen) {
                row[from >> 6] |= bits;
            } else {
                row[words + (from >> 6)] |= bits, row[from >> 6] &= ~bits;
            }
            from += k, n -= k;
        }
    };
    // Row bits laid with their origin at device point `at` likewise.
    const auto lay = [&](const TRowBits& bits, QPoint at, bool pen) {
        if (bits.rows.empty()) return;
        const int from = at.x() + bits.left - x0, first = at.y() + bits.top - y0;
        if (from < 0 || from + bits.width > 64 * words || first < 0 ||
            first + static_cast<int>(bits.rows.size()) > rows) {
            outside = true;
            return;
        }
        // The pitch held here: the rows' stores could otherwise alias it and have it read again.
        const std::ptrdiff_t step = pitch, fills = words;
        std::uint64_t* row = mask.data() + static_cast<std::ptrdiff_t>(first) * step + (from >> 6);
        const int bit = from & 63;
        if (bit + bits.width <= 64) {  // within one word
            if (pen) {
                for (const std::uint64_t b : bits.rows) *row |= b << bit, row += step;
            } else {
                for (const std::uint64_t b : bits.rows) row[fills] |= b << bit, row[0] &= ~(b << bit), row += step;
            }
            return;
        }
        for (const std::uint64_t b : bits.rows) {
            const std::uint64_t low = b << bit, high = b >> (64 - bit);
            if (pen) {
                row[0] |= low, row[1] |= high;
            } else {
                row[fills] |= low, row[0] &= ~low;
                row[fills + 1] |= high, row[1] &= ~high;
            }
            row += step;
        }
    };
    // Capsules and fills by shape, moved: whole-pixel moves move their pixels alike. A shape's bits
    // are a function of its shape alone, so what is kept never changes a pixel.
    thread_local TRowBitsByShape kept;
    // A capsule's step looked up again only when it changes: a column's ends are one step, its edges
    // another. Its bits, or (too wide for them) its runs.
    bool stepKnown = false;
    const TRowBits* stepBits = nullptr;
    const std::vector<QRect>* stepRuns = nullptr;
    QPoint stepDelta;
    const auto capsule = [&](const QPoint& a, const QPoint& b) {
        if (!stepKnown || b - a != stepDelta) {
            stepDelta = b - a;
            stepKnown = true;
            if (penWidth() > 64 || std::abs(stepDelta.x()) > 512 || std::abs(stepDelta.y()) > 512) return false;
            // capsuleStep's key, told apart from a quad's (whose high word holds 32 bits).
            const TShapeKey key{static_cast<std::uint64_t>(penWidth()) << 32 |
                                    static_cast<std::uint64_t>(static_cast<std::uint16_t>(stepDelta.x())) << 16 |
                                    static_cast<std::uint16_t>(stepDelta.y()),
                                1ull << 63};
            bool made = false;
            TRowBits* const bits = kept.find(key, made);
            stepRuns = nullptr;
            if (made || !bits || !bits->fits) {
                stepRuns = capsuleStep(penWidth(), stepDelta.x(), stepDelta.y());
                if (!stepRuns) return false;
                if (made && bits) MakeRowBits(*stepRuns, *bits);
            }
            stepBits = bits && bits->fits ? bits : nullptr;
        }
        const QPoint at = a + shift;
        if (stepBits) {
            lay(*stepBits, at, true);
        } else {
            for (const QRect& r : *stepRuns) set(r.left() + at.x(), r.top() + at.y(), r.width(), true);
        }
        return true;
    };
    thread_local std::vector<QRect> scanned;
    // Column g's shapes into the mask; false where one goes another way.
    const auto layColumn = [&](int g) {
        const TUnitedColumn& c = columns[g];
        const QPoint* const column = quads + 4 * starts[g].first;
        const QPoint* const ends = lines + 2 * starts[g].second;
        kept.makeRoom(static_cast<std::size_t>(c.quads) + 4 * static_cast<std::size_t>(c.outlined) +
                      static_cast<std::size_t>(c.lines));
        stepKnown = false;  // its bits perhaps dropped with the room made
        for (int k = 0; k < c.quads; ++k) {
            const QPoint* q = column + 4 * k;
            TShapeKey key;
            bool made = false;
            TRowBits* bits = nullptr;
            if (ShapeKey(q, 4, key)) {
                bits = kept.find(key, made);
                if (made && bits) {
                    const QPoint relative[4] = {{0, 0}, q[1] - q[0], q[2] - q[0], q[3] - q[0]};
                    scanned.clear();
                    tvgraphics::ScanPolygon(relative, 4,
                                            [&](int x, int y, int n) { scanned.emplace_back(x, y, n, 1); });
                    MakeRowBits(scanned, *bits);
                }
            }
            if (bits && bits->fits) {
                lay(*bits, q[0] + shift, false);
            } else {
                QPoint device[4];
                for (int i = 0; i < 4; ++i) device[i] = q[i] + shift;
                tvgraphics::ScanPolygon(device, 4, [&](int x, int y, int n) { set(x, y, n, false); });
            }
            // Where a later fill covers the strokes it clears them: a pixel is the pen's where its bit
            // is left, else the fill's.
            if (k < c.outlined)
                for (int i = 0; i < 4; ++i)
                    if (q[i] != q[(i + 1) % 4] && !capsule(q[i], q[(i + 1) % 4])) return false;
        }
        for (int k = 0; k < c.lines;) {
            if (!capsule(ends[2 * k], ends[2 * k + 1])) return false;
            // The lines after it of the same step (a column's ends) from its bits straight.
            for (++k; stepBits && k < c.lines && ends[2 * k + 1] - ends[2 * k] == stepDelta; ++k)
                lay(*stepBits, ends[2 * k] + shift, true);
        }
        return !outside;
    };
    const auto write = [](QRgb* line, std::uint64_t bits, QRgb pixel) {
        while (bits) {
            const int from = std::countr_zero(bits), n = std::countr_one(bits >> from);
            std::fill_n(line + from, n, pixel);
            bits = from + n >= 64 ? 0 : bits & (~0ull << (from + n));
        }
    };
    const auto writePart = [&](const QRect& part) {
        // The part's columns of each word.
        std::uint64_t partColumns[MostWords];
        for (int w = 0; w < words; ++w) {
            const int from = std::max(part.left() - x0 - 64 * w, 0), last = std::min(part.right() - x0 - 64 * w, 63);
            partColumns[w] = from > last ? 0 : (last - from == 63 ? ~0ull : ((1ull << (last - from + 1)) - 1) << from);
        }
        for (int y = part.top() - y0; y <= part.bottom() - y0; ++y) {
            QRgb* const line = reinterpret_cast<QRgb*>(to.bits + static_cast<std::ptrdiff_t>(y0 + y) * to.stride) + x0;
            const std::uint64_t* const row = mask.data() + static_cast<std::ptrdiff_t>(y) * pitch;
            for (int w = 0; w < words; ++w) {
                if (penPixel == fillPixel) {
                    write(line + 64 * w, (row[w] | row[words + w]) & partColumns[w], penPixel);
                    continue;
                }
                write(line + 64 * w, row[w] & partColumns[w], penPixel);
                write(line + 64 * w, row[words + w] & ~row[w] & partColumns[w], fillPixel);
            }
        }
    };
    int drawn = 0;
    std::optional<Box> next = columnBox(0);
    while (drawn < count && next) {
        // A batch: the columns after it while their union keeps to the mask's bounds.
        Box box = *next;
        int end = drawn + 1;
        for (; end < count; ++end) {
            next = columnBox(end);
            if (!next) break;
            const Box both{std::min(box.left, next->left), std::min(box.top, next->top),
                           std::max(box.right, next->right), std::max(box.bottom, next->bottom)};
            if (both.right - both.left >= 64 * MostWords || both.bottom - both.top >= MostRows) break;
            box = both;
        }
        if (box.right - box.left >= 64 * MostWords || box.bottom - box.top >= MostRows) break;
        x0 = static_cast<int>(box.left), y0 = static_cast<int>(box.top);
        words = static_cast<int>((box.right - box.left) / 64 + 1), rows = static_cast<int>(box.bottom - box.top + 1);
        pitch = 2 * words;
        const auto layBatch = [&](int till) {
            mask.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows), 0);
            outside = false;
            for (int g = drawn; g < till; ++g)
                if (!layColumn(g)) return g;
            return till;
        };
        // A column refused part way: the batch laid again without it.
        const int laid = layBatch(end);
        if (laid < end && (laid == drawn || layBatch(laid) < laid)) break;
        writeWithinClip(QRect(x0, y0, static_cast<int>(box.right - box.left + 1), rows), s.hasClip ? &s.clip : nullptr,
                        writePart);
        drawn = laid;
        if (laid < end) break;
    }
    return drawn;
}

bool DCRowShift(TDeviceContext& dc, QPoint& shift)
{
    auto& I = dc.impl();
    if (!I.ensure() || I.scaled() || !I.rowsWritable()) return false;
    const auto format = I.image->image.format();
    // Blending keeps the pixels opaque.
    if (format != QImage::Format_RGB32 && format != QImage::Format_BGR888) return false;
    shift = I.toDevice(0, 0);
    return true;
}

QRect DCRowBounds(TDeviceContext& dc) { return dc.impl().image->image.rect(); }

namespace {

// A four-cornered shape's pixels from its first corner, as shapesInRows paints its column-wise mask:
// its fill's one-column runs and its outline's runs.
struct TShapeRuns {
    std::vector<QRect> fill, outline;
};
struct TShapeRunsHash {
    std::size_t operator()(const TShapeKey& k) const { return k.low * 0x9E3779B97F4A7C15ull ^ k.high; }
};

}  // namespace

bool TDeviceContext::Impl::shapesInRows(const QPoint* pts, const TInkedShape* shapes, int count)
{
    // Each shape as Polygon or Polyline draws it on its own: a closed one's fill (fillPolygonRows'
    // rows), then its outline's or an open one's one-pixel runs (addLine), the later over the earlier.
    bool filled = false, stroked = false;
    std::size_t points = 0;
    for (int k = 0; k < count; ++k) {
        const TInkedShape& shape = shapes[k];
        if (shape.points < 2 || shape.points > tvgraphics::MaxRowPoints) return false;
        filled = filled || (shape.closed && shape.points >= 3 && shape.fill != clNone);
        stroked = stroked || shape.pen != clNone;
        points += static_cast<std::size_t>(shape.points);
    }
    if (count <= 0 || s.rop2 != R2_COPYPEN || scaled() ||
        (filled && (s.brush.Style != BS_SOLID || s.fillMode != ALTERNATE)) ||
        (stroked && !(penVisible() && thinSolidPen())) || !rowsWritable() || !runs.empty())
        return false;
    const QPoint shift = toDevice(0, 0);
    // Inside the surface, where the lines cut nothing, and in a small mask.
    QImage& img = image->image;
    const std::optional<QRect> box = MaskBox(pts, points, shift, img);
    if (!box) return false;
    const std::int64_t left = box->left(), top = box->top();
    const int w = box->width(), h = box->height();
    // The mask holds each pixel's ink: 0 untouched, else its colour's place among the colours.
    thread_local std::vector<QRgb> inks;
    thread_local std::vector<std::pair<std::uint8_t, std::uint8_t>> shapeInks;  // fill, pen
    inks.assign({0});
    shapeInks.clear();
    const auto inkOf = [&](TColor color) -> int {
        if (color == clNone) return 0;
        const QRgb pixel = rgbColor(ColorToRGB(color)).rgb() | 0xFF000000u;
        const auto at = std::find(inks.begin() + 1, inks.end(), pixel);
        if (at != inks.end()) return static_cast<int>(at - inks.begin());
        if (inks.size() > 255) return -1;
        inks.push_back(pixel);
        return static_cast<int>(inks.size()) - 1;
    };
    for (int k = 0; k < count; ++k) {
        const int fill = shapes[k].closed ? inkOf(shapes[k].fill) : 0, pen = inkOf(shapes[k].pen);
        if (fill < 0 || pen < 0) return false;
        shapeInks.emplace_back(static_cast<std::uint8_t>(fill), static_cast<std::uint8_t>(pen));
    }
    // Column by column, as a 3-D area's column is: an outline down to the origin is one run. The
    // rows each column reaches are kept, to write only those.
    thread_local std::vector<std::uint8_t> mask;
    thread_local std::vector<std::pair<int, int>> reached;
    mask.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    reached.assign(static_cast<std::size_t>(w), {h, -1});
    std::uint8_t* const cells = mask.data();
    std::pair<int, int>* const reach = reached.data();
    // A run moved to `at` in device units; the scan keeps to the corners' box, which is the mask's,
    // and a crossing rounded past it is cut (as polygonsInRows cuts it).
    // Inside the surface every point's device coordinates, and the runs', are small.
    const int maskLeft = static_cast<int>(left), maskTop = static_cast<int>(top);
    const auto paint = [=](const QRect& run, QPoint at, std::uint8_t ink) __attribute__((always_inline))
    {
        const int x0 = std::max(run.left() + at.x() - maskLeft, 0),
                  x1 = std::min(run.right() + at.x() - maskLeft, w - 1);
        const int from = std::max(run.top() + at.y() - maskTop, 0),
                  to = std::min(run.bottom() + at.y() - maskTop, h - 1);
        if (from > to) return;
        for (int x = x0; x <= x1; ++x) {
            std::uint8_t* const cell = cells + static_cast<std::ptrdiff_t>(x) * h + from;
            if (from == to)
                *cell = ink;
            else
                std::memset(cell, ink, static_cast<std::size_t>(to - from + 1));
            auto& [low, high] = reach[x];
            low = std::min(low, from), high = std::max(high, to);
        }
    };
    // The one-pixel runs of a shape's lines, from its first point (inside the surface addLine cuts
    // nothing).
    const auto outline = [&](const QPoint* corner, int n, bool closed, std::vector<QRect>& out) {
        const auto line = [&](QPoint a, QPoint b) {
            // Upright, as addLine steps it: from its first end, the last one left out.
            if (a.x() == b.x() && a.y() != b.y())
                runs.emplace_back(a.x(), a.y() < b.y() ? a.y() : b.y() + 1, 1, std::abs(b.y() - a.y()));
            else
                addLine(a.x(), a.y(), b.x(), b.y());
        };
        for (int i = 0; i + 1 < n; ++i) line(corner[i], corner[i + 1]);
        if (closed) line(corner[n - 1], corner[0]);
        for (const QRect& run : runs) out.push_back(run.translated(-corner[0]));
        runs.clear();
    };
    // A four-cornered shape's fill as runs of columns and its outline, as polygonsInRows keeps them
    // by form: a column's planes are a few forms a frame, moved.
    thread_local std::unordered_map<TShapeKey, TShapeRuns, TShapeRunsHash> forms;
    thread_local std::vector<QPoint> scanned;
    const auto work = [&](const QPoint* corner, TShapeRuns& pixels) {
        pixels.fill.clear();
        pixels.outline.clear();
        QPoint device[4];
        for (int i = 0; i < 4; ++i) device[i] = corner[i] + shift;
        scanned.clear();
        tvgraphics::ScanPolygon(device, 4, [&](int x, int y, int n) {
            for (int i = 0; i < n; ++i) scanned.emplace_back(x + i - device[0].x(), y - device[0].y());
        });
        std::sort(scanned.begin(), scanned.end(),
                  [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
        for (std::size_t i = 0; i < scanned.size();) {
            std::size_t end = i + 1;
            while (end < scanned.size() && scanned[end].x() == scanned[i].x() &&
                   scanned[end].y() == scanned[end - 1].y() + 1)
                ++end;
            pixels.fill.emplace_back(scanned[i].x(), scanned[i].y(), 1, static_cast<int>(end - i));
            i = end;
        }
        outline(corner, 4, true, pixels.outline);
    };
    thread_local std::vector<QRect> own;
    const QPoint* corner = pts;
    for (int k = 0; k < count; corner += shapes[k].points, ++k) {
        const int n = shapes[k].points;
        const bool closed = shapes[k].closed;
        const auto [fill, pen] = shapeInks[static_cast<std::size_t>(k)];
        const QPoint at = corner[0] + shift;
        // A polygon whose corners share one column has every crossing of a row at one x: no fill.
        const bool oneColumn = std::all_of(corner + 1, corner + n,
                                           [&](const QPoint& p) { return p.x() == corner[0].x(); });
        TShapeKey key;
        if (closed && !oneColumn && (fill || pen) && ShapeKey(corner, n, key)) {
            auto known = forms.find(key);
            if (known == forms.end()) {
                if (forms.size() >= 4096) forms.clear();
                known = forms.try_emplace(key).first;
                work(corner, known->second);
            }
            if (fill)
                for (const QRect& run : known->second.fill) paint(run, at, fill);
            if (pen)
                for (const QRect& run : known->second.outline) paint(run, at, pen);
            continue;
        }
        if (fill && closed && n >= 3 && !oneColumn) {
            QPoint device[tvgraphics::MaxRowPoints];
            for (int i = 0; i < n; ++i) device[i] = corner[i] + shift;
            tvgraphics::ScanPolygon(device, n,
                                    [&](int x, int y, int cellsInRow) { paint(QRect(x, y, cellsInRow, 1), {}, fill); });
        }
        if (!pen) continue;
        own.clear();
        outline(corner, n, closed, own);
        for (const QRect& run : own) paint(run, at, pen);
    }
    // The mask's pixels within a device rectangle inside it. Each shape drawn alone is cut to the
    // clip's pixels (the painter's fill under a clip is its fill without one, cut), so the mask is.
    const RowTarget to(img);
    const int bytes = to.bgr ? 3 : 4;
    const QRgb* const colors = inks.data();
    const auto write = [&](const QRect& part) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const auto [reachedLow, reachedHigh] = reach[x - maskLeft];
            const int low = std::max(reachedLow, static_cast<int>(part.top() - top)),
                      high = std::min(reachedHigh, static_cast<int>(part.bottom() - top));
            const std::uint8_t* column = cells + static_cast<std::ptrdiff_t>(x - left) * h;
            uchar* at = to.bits + (top + low) * to.stride + bytes * x;
            for (int y = low; y <= high; ++y, at += to.stride) {
                const std::uint8_t ink = column[y];
                if (!ink) continue;
                if (to.bgr)
                    at[0] = static_cast<uchar>(qBlue(colors[ink])), at[1] = static_cast<uchar>(qGreen(colors[ink])),
                    at[2] = static_cast<uchar>(qRed(colors[ink]));
                else
                    *reinterpret_cast<QRgb*>(at) = colors[ink];
            }
        }
    };
    writeWithinClip(*box, s.hasClip ? &s.clip : nullptr, write);
    return true;
}

void DCBlendRects(TDeviceContext& dc, QPoint origin, const std::vector<TCoverRect>& rects, QRgb color,
                  const QRect& clip)
{
    auto& I = dc.impl();
    QImage& img = I.image->image;
    const QRect bounds = clip.intersected(img.rect());
    const QRgb opaque = color | 0xFF000000u;
    const RowTarget to(img);
    const bool bgr = to.bgr;
    uchar* const bits = to.bits;
    const qsizetype stride = to.stride;
    auto blendRun = [&](const QRect& r, int cover) {
        if (cover >= 255) {
            fillRows(to, r, opaque);
            return;
        }
        // Source-over with the coverage as constant alpha, in the painter's rounding: each channel
        // becomes the source's share plus the destination's (looked up for 24-bit pixels).
        const QRgb src = ByteMul(opaque, static_cast<uint>(cover));
        const int width = r.width(), top = r.top(), bottom = r.bottom();
        if (!bgr && width <= 2) {
            blendColumn32(bits + top * stride + 4 * qsizetype(r.left()), stride, bottom - top + 1, width, src,
                          255 - static_cast<uint>(cover));
            return;
        }
        const uchar* rest = bgr ? destinationShare(255 - cover) : nullptr;
        const uchar sr = static_cast<uchar>(qRed(src)), sg = static_cast<uchar>(qGreen(src)),
                    sb = static_cast<uchar>(qBlue(src));
        for (int y = top; y <= bottom; ++y) {
            uchar* row = bits + y * stride;
            if (bgr) {
                uchar* p = row + 3 * r.left();
                for (int x = 0; x < r.width(); ++x, p += 3) {
                    p[0] = static_cast<uchar>(sb + rest[p[0]]);
                    p[1] = static_cast<uchar>(sg + rest[p[1]]);
                    p[2] = static_cast<uchar>(sr + rest[p[2]]);
                }
            } else {
                blendRow32(reinterpret_cast<QRgb*>(row) + r.left(), width, src, 255 - static_cast<uint>(cover));
            }
        }
    };
    // A stamp is a dozen rectangles of a few pixels each, hundreds of stamps a frame: the
    // intersections inline (the rectangles are never back to front).
    const auto meet = [](const QRect& a, const QRect& b) {
        return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                     QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
    };
    // Two partly covered one-pixel columns side by side at the same rows (a thin line along the
    // rows) go down the rows together where both are inside.
    const auto pairAt = [&](std::size_t i) {
        if (bgr || i + 1 >= rects.size()) return false;
        const TCoverRect &a = rects[i], &b = rects[i + 1];
        return a.width == 1 && b.width == 1 && b.x == a.x + 1 && b.y == a.y && b.height == a.height && a.height > 0 &&
               a.cover > 0 && a.cover < 255 && b.cover > 0 && b.cover < 255;
    };
    const auto blendRect = [&](const TCoverRect& rect, const QRect& within) {
        const QRect dev = meet(QRect(origin.x() + rect.x, origin.y() + rect.y, rect.width, rect.height), within);
        if (!dev.isEmpty()) blendRun(dev, rect.cover);
    };
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const TCoverRect& rect = rects[i];
        if (rect.cover <= 0 || rect.width <= 0 || rect.height <= 0) continue;
        if (pairAt(i)) {
            const TCoverRect& right = rects[i + 1];
            const QRect both = meet(QRect(origin.x() + rect.x, origin.y() + rect.y, 2, rect.height), bounds);
            const auto blendPart = [&](const QRect& part) {
                if (part.width() == 2) {
                    blendColumnPair32(
                        bits + part.top() * stride + 4 * qsizetype(part.left()), stride, part.height(),
                        ByteMul(opaque, static_cast<uint>(rect.cover)), 255 - static_cast<uint>(rect.cover),
                        ByteMul(opaque, static_cast<uint>(right.cover)), 255 - static_cast<uint>(right.cover));
                } else {
                    blendRect(rect, part);
                    blendRect(right, part);
                }
            };
            if (!both.isEmpty()) {
                if (!I.s.hasClip) {
                    blendPart(both);
                } else {
                    for (const QRect& c : I.s.clip)
                        if (const QRect part = meet(both, c); !part.isEmpty()) blendPart(part);
                }
            }
            ++i;
            continue;
        }
        if (!I.s.hasClip) {
            blendRect(rect, bounds);
            continue;
        }
        for (const QRect& c : I.s.clip) blendRect(rect, meet(bounds, c));
    }
}

namespace {

// blendRow32 with a source and a share kept (in every byte) of its own for each pixel.
void blendRowEach32Sse(QRgb* p, int n, const QRgb* src, const QRgb* keep)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    auto share = [&](__m128i v, __m128i k) {
        v = _mm_mullo_epi16(v, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + x));
        const __m128i mixed = _mm_packus_epi16(share(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(k, zero)),
                                               share(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(k, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x),
                         _mm_add_epi8(mixed, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x))));
    }
#endif
    for (; x < n; ++x) p[x] = src[x] + ByteMul(p[x], keep[x] & 0xFF);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void blendRowEach32Avx2(QRgb* p, int n, const QRgb* src, const QRgb* keep)
{
    int x = 0;
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(0x80);
    for (; x + 8 <= n; x += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
        const __m256i k = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keep + x));
        const __m256i mixed = _mm256_packus_epi16(
            shareAvx2(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(k, zero), half),
            shareAvx2(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(k, zero), half));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + x),
                            _mm256_add_epi8(mixed, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x))));
    }
    blendRowEach32Sse(p + x, n - x, src + x, keep + x);
}
#endif

void blendRowEach32(QRgb* p, int n, const QRgb* src, const QRgb* keep)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (avx2() && n >= 8) {
        blendRowEach32Avx2(p, n, src, keep);
        return;
    }
#endif
    blendRowEach32Sse(p, n, src, keep);
}

// A rectangle's part inside bounds (normalized), as QRect's intersection gives it, inline: a batch
// is thousands of rectangles of a pixel or two (a grid's lines' ends, a crowded line's strokes).
inline QRect partWithin(const TCoverRect& r, const QRect& bounds)
{
    if (r.width <= 0 || r.height <= 0) return QRect(r.x, r.y, r.width, r.height).intersected(bounds);
    const std::int64_t l = std::max<std::int64_t>(r.x, bounds.left()), t = std::max<std::int64_t>(r.y, bounds.top());
    const std::int64_t rr = std::min<std::int64_t>(std::int64_t{r.x} + r.width - 1, bounds.right());
    const std::int64_t b = std::min<std::int64_t>(std::int64_t{r.y} + r.height - 1, bounds.bottom());
    if (l > rr || t > b) return QRect();
    return QRect(QPoint(int(l), int(t)), QPoint(int(rr), int(b)));
}

// What the blends of one colour at a pixel make of it, by the coverages they come with in turn:
// one table per channel for each sequence of coverages met, the sequences kept as a tree grown
// from the empty one (no blend, the pixel as it is).
class BlendSequences {
public:
    static constexpr int None = 0;

    // Starts over for another colour, or when the tree has grown large.
    void use(QRgb opaque)
    {
        if (!tables_.empty() && opaque == opaque_ && tables_.size() < 4096) return;
        opaque_ = opaque;
        tables_.assign(1, identity());
        children_.assign(1, {});
    }

    // The sequence that blends one more time, with cover, after `from`.
    int then(int from, int cover)
    {
        for (const auto& [c, child] : children_[std::size_t(from)])
            if (c == cover) return child;
        const QRgb src = ByteMul(opaque_, static_cast<uint>(cover));
        const uchar* rest = destinationShare(255 - cover);
        Tables next;
        const Tables& before = tables_[std::size_t(from)];
        const uchar share[3] = {uchar(qBlue(src)), uchar(qGreen(src)), uchar(qRed(src))};
        for (int ch = 0; ch < 3; ++ch)
            for (int v = 0; v < 256; ++v) next[ch][v] = uchar(share[ch] + rest[before[ch][v]]);
        const int child = static_cast<int>(tables_.size());
        tables_.push_back(next);
        children_.emplace_back();
        children_[std::size_t(from)].push_back({cover, child});
        return child;
    }
    QRgb apply(int sequence, QRgb pixel) const
    {
        const Tables& t = tables_[std::size_t(sequence)];
        return 0xFF000000u | uint(t[2][qRed(pixel)]) << 16 | uint(t[1][qGreen(pixel)]) << 8 | t[0][qBlue(pixel)];
    }

private:
    using Tables = std::array<std::array<uchar, 256>, 3>;  // blue, green, red
    static Tables identity()
    {
        Tables t;
        for (auto& channel : t)
            for (int v = 0; v < 256; ++v) channel[v] = uchar(v);
        return t;
    }
    QRgb opaque_ = 0;
    std::vector<Tables> tables_;
    std::vector<std::vector<std::pair<int, int>>> children_;
};

// One rectangle's blend of one pixel column.
struct PixelOp {
    int x, top, bottom;
    QRgb src;
    uint keep;
    int cover;
};

// The ops of one pixel column (indices into ops, in their order) on the rows skip leaves. Where its
// tall ops, of one coverage, are all that reach a row, the row's pixel takes what that many blends
// make of it, at once (a crowded line's strokes cross a column's span again and again); a row that
// a short op reaches (a stroke's end) takes them one by one.
template <class Skip>
void blendColumnOps(const RowTarget& to, const std::vector<PixelOp>& ops, std::span<const int> column,
                    BlendSequences& sequences, QRgb opaque, const Skip& skip)
{
    const auto blend = [&](int y, const PixelOp& op) {
        auto* p = reinterpret_cast<QRgb*>(to.bits + std::ptrdiff_t(y) * to.stride) + op.x;
        *p = op.src + ByteMul(*p, op.keep);
    };
    int top = INT_MAX, bottom = INT_MIN, tallCover = -1, talls = 0;
    bool oneCover = true;
    for (const int i : column) {
        const PixelOp& op = ops[std::size_t(i)];
        top = std::min(top, op.top), bottom = std::max(bottom, op.bottom);
        if (op.bottom > op.top) {
            oneCover = oneCover && (tallCover < 0 || op.cover == tallCover);
            tallCover = op.cover;
            ++talls;
        }
    }
    if (!oneCover || talls < 2) {
        for (const int i : column) {
            const PixelOp& op = ops[std::size_t(i)];
            for (int y = op.top; y <= op.bottom; ++y)
                if (!skip(y)) blend(y, op);
        }
        return;
    }
    // Tall ops starting (+1) and ending (-1) on each row, and the rows a short op reaches.
    thread_local std::vector<int> change;
    thread_local std::vector<char> reached;
    change.assign(std::size_t(bottom - top + 2), 0);
    reached.assign(std::size_t(bottom - top + 1), 0);
    const PixelOp* tallOp = nullptr;
    for (const int i : column) {
        const PixelOp& op = ops[std::size_t(i)];
        if (op.bottom > op.top) {
            ++change[std::size_t(op.top - top)], --change[std::size_t(op.bottom - top + 1)];
            tallOp = &op;
        } else {
            reached[std::size_t(op.top - top)] = 1;
        }
    }
    sequences.use(opaque);
    thread_local std::vector<int> times;  // the sequence of k blends of the tall ops' cover
    times.assign(1, BlendSequences::None);
    // The rows a short op reaches take every op over them in turn, each op visiting only those
    // rows: a column of a thousand points' strokes has a thousand ends.
    thread_local std::vector<int> ends;
    ends.clear();
    for (int y = top; y <= bottom; ++y)
        if (reached[std::size_t(y - top)] && !skip(y)) ends.push_back(y);
    for (const int i : column) {
        const PixelOp& op = ops[std::size_t(i)];
        for (auto y = std::lower_bound(ends.begin(), ends.end(), op.top); y != ends.end() && *y <= op.bottom; ++y)
            blend(*y, op);
    }
    int over = 0;
    for (int y = top; y <= bottom; ++y) {
        over += change[std::size_t(y - top)];
        if (reached[std::size_t(y - top)] || skip(y)) continue;
        if (over == 1) {
            blend(y, *tallOp);
        } else if (over > 1) {
            while (int(times.size()) <= over) times.push_back(sequences.then(times.back(), tallCover));
            auto* p = reinterpret_cast<QRgb*>(to.bits + std::ptrdiff_t(y) * to.stride) + tallOp->x;
            *p = sequences.apply(times[std::size_t(over)], *p);
        }
    }
}

// Rectangles one or two pixels wide (the columns of vertical lines, and their ends), each pixel
// taking them in their order. The rows that only the tall ones cover, all of them, are walked once
// instead of once per column (where every pixel down a column is a cache line of its own), each
// pixel changed once by what its column's blends make of it; the other rows a pixel column at a
// time (blendColumnOps). bounds holds the clip.
void blendColumnsByRow(const RowTarget& to, std::span<const TCoverRect> rects, QRgb opaque, const QRect& bounds)
{
    thread_local std::vector<PixelOp> ops;
    ops.clear();
    int coreTop = INT_MIN, coreBottom = INT_MAX, left = INT_MAX, right = INT_MIN;
    bool tall = false;
    for (const TCoverRect& rect : rects) {
        const QRect dev = partWithin(rect, bounds);
        if (dev.isEmpty()) continue;
        const QRgb src = ByteMul(opaque, static_cast<uint>(rect.cover));
        const int cover = std::min(rect.cover, 255);
        for (int x = dev.left(); x <= dev.right(); ++x)
            ops.push_back({x, dev.top(), dev.bottom(), src, 255u - static_cast<uint>(cover), cover});
        left = std::min(left, dev.left()), right = std::max(right, dev.right());
        if (dev.height() > 1) {
            coreTop = std::max(coreTop, dev.top()), coreBottom = std::min(coreBottom, dev.bottom());
            tall = true;
        }
    }
    if (ops.empty()) return;
    // Rows of the core that a short rectangle reaches are blended op by op.
    thread_local std::vector<char> mixed;
    const bool core = tall && coreTop <= coreBottom;
    if (core) {
        mixed.assign(std::size_t(coreBottom - coreTop + 1), 0);
        for (const PixelOp& op : ops)
            if (op.bottom - op.top < coreBottom - coreTop || op.top > coreTop)
                for (int y = std::max(op.top, coreTop); y <= std::min(op.bottom, coreBottom); ++y)
                    mixed[std::size_t(y - coreTop)] = 1;
    }
    // The core's blends as passes over the columns' span, pass k holding each column's k-th blend
    // (or none: nothing added, all kept), when each column has few; else as the sequences' tables.
    constexpr int MostPasses = 3;
    const int n = right - left + 1;
    thread_local std::vector<int> depth;
    thread_local std::vector<QRgb> passSrc, passKeep;  // keep in every byte
    int passes = 0;
    if (core) {
        depth.assign(std::size_t(n), 0);
        for (const PixelOp& op : ops)
            if (op.top <= coreTop && op.bottom >= coreBottom)
                passes = std::max(passes, ++depth[std::size_t(op.x - left)]);
    }
    const bool inPasses = passes <= MostPasses;
    thread_local BlendSequences sequences;
    thread_local std::vector<int> sequenceAt;
    thread_local std::vector<std::pair<int, int>> changed;  // column, sequence
    changed.clear();
    if (core && inPasses) {
        passSrc.assign(std::size_t(passes * n), 0);
        passKeep.assign(std::size_t(passes * n), 0xFFFFFFFFu);
        depth.assign(std::size_t(n), 0);
        for (const PixelOp& op : ops)
            if (op.top <= coreTop && op.bottom >= coreBottom) {
                const std::size_t at = std::size_t(depth[std::size_t(op.x - left)]++ * n + (op.x - left));
                passSrc[at] = op.src;
                passKeep[at] = op.keep * 0x01010101u;
            }
    } else if (core) {
        sequences.use(opaque);
        sequenceAt.assign(std::size_t(n), BlendSequences::None);
        for (const PixelOp& op : ops)
            if (op.top <= coreTop && op.bottom >= coreBottom) {
                int& at = sequenceAt[std::size_t(op.x - left)];
                at = sequences.then(at, op.cover);
            }
        for (int x = left; x <= right; ++x)
            if (const int at = sequenceAt[std::size_t(x - left)]; at != BlendSequences::None)
                changed.push_back({x, at});
    }
    const auto clean = [&](int y) {
        return core && y >= coreTop && y <= coreBottom && !mixed[std::size_t(y - coreTop)];
    };
    if (core)
        for (int y = coreTop; y <= coreBottom; ++y) {
            if (!clean(y)) continue;
            auto* row = reinterpret_cast<QRgb*>(to.bits + y * to.stride);
            if (inPasses) {
                for (int k = 0; k < passes; ++k)
                    blendRowEach32(row + left, n, passSrc.data() + std::size_t(k * n),
                                   passKeep.data() + std::size_t(k * n));
            } else {
                for (const auto& [x, at] : changed) row[x] = sequences.apply(at, row[x]);
            }
        }
    // The other rows: a few (a grid's column lines' ends) row by row, every op in turn; many (a
    // crowded line's columns share few rows with each other) a pixel column at a time, where a pass
    // over every op for each row would cost the rows times the ops.
    int top = INT_MAX, bottom = INT_MIN;
    long long area = 0;
    for (const PixelOp& op : ops) {
        top = std::min(top, op.top), bottom = std::max(bottom, op.bottom);
        area += op.bottom - op.top + 1;
    }
    thread_local std::vector<int> others;
    others.clear();
    for (int y = top; y <= bottom; ++y)
        if (!clean(y)) others.push_back(y);
    if (static_cast<long long>(others.size()) * static_cast<long long>(ops.size()) <= area) {
        for (const int y : others) {
            auto* row = reinterpret_cast<QRgb*>(to.bits + y * to.stride);
            for (const PixelOp& op : ops)
                if (y >= op.top && y <= op.bottom) row[op.x] = op.src + ByteMul(row[op.x], op.keep);
        }
        return;
    }
    thread_local std::vector<int> start, byColumn;
    start.assign(std::size_t(n + 1), 0);
    for (const PixelOp& op : ops) ++start[std::size_t(op.x - left + 1)];
    for (int x = 0; x < n; ++x) start[std::size_t(x + 1)] += start[std::size_t(x)];
    byColumn.resize(ops.size());
    {
        thread_local std::vector<int> next;
        next.assign(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < ops.size(); ++i)
            byColumn[std::size_t(next[std::size_t(ops[i].x - left)]++)] = int(i);
    }
    for (int x = 0; x < n; ++x) {
        const int from = start[std::size_t(x)], till = start[std::size_t(x + 1)];
        if (from < till)
            blendColumnOps(to, ops, std::span<const int>(byColumn).subspan(std::size_t(from), std::size_t(till - from)),
                           sequences, opaque, clean);
    }
}

}  // namespace

namespace {

// Rectangles at device pixels blended in their order: the columns of vertical lines together
// (blendColumnsByRow), other rectangles row by row.
void blendInOrder(const RowTarget& to, std::span<const TCoverRect> rects, QRgb opaque, const QRect& bounds)
{
    const auto column = [](const TCoverRect& r) { return r.width <= 2 && r.height >= 1 && r.cover > 0; };
    for (std::size_t i = 0; i < rects.size();) {
        if (column(rects[i])) {
            // Columns next to each other, and the single pixels between them (lines' ends).
            std::size_t end = i;
            bool tall = false;
            for (; end < rects.size() && column(rects[end]); ++end) tall = tall || rects[end].height > 1;
            if (tall) {
                blendColumnsByRow(to, std::span(rects).subspan(i, end - i), opaque, bounds);
            } else {
                for (; i < end; ++i) {
                    const TCoverRect& r = rects[i];
                    const QRect dev = partWithin(r, bounds);
                    if (dev.isEmpty()) continue;
                    const QRgb src = ByteMul(opaque, static_cast<uint>(std::min(r.cover, 255)));
                    const uint keep = 255 - static_cast<uint>(std::min(r.cover, 255));
                    auto* p = reinterpret_cast<QRgb*>(to.bits + dev.top() * to.stride) + dev.left();
                    for (int x = 0; x < dev.width(); ++x) p[x] = src + ByteMul(p[x], keep);
                }
            }
            i = end;
            continue;
        }
        const TCoverRect& r = rects[i++];
        if (r.cover <= 0) continue;
        const QRect dev = partWithin(r, bounds);
        if (dev.isEmpty()) continue;
        if (r.cover >= 255) {
            fillRows(to, dev, opaque);
            continue;
        }
        const QRgb src = ByteMul(opaque, static_cast<uint>(r.cover));
        for (int y = dev.top(); y <= dev.bottom(); ++y)
            blendRow32(reinterpret_cast<QRgb*>(to.bits + y * to.stride) + dev.left(), dev.width(), src,
                       255 - static_cast<uint>(r.cover));
    }
}

// A grid's lines in one batch (a colour grid's outlines): column lines all over the same rows and
// row lines across them. Blended line by line, each pixel takes three to five blends of the one
// colour, a pass over the rows each; here the rows the column lines span are blended once, each
// pixel with its blends' joint coverage (what is kept of it is the product of what each keeps).
// Every row of the span takes its column lines' blends and those of the other rectangles on it
// (its row lines, their ends); rows alike in those share one row of sources and shares. A level
// or two apart from the blends in turn, which round after each. The rectangles left for the plain
// blends (the rows outside the span) go to rest. False, with nothing drawn, for anything else.
bool blendGrid(const RowTarget& to, std::span<const TCoverRect> rects, QRgb opaque, const QRect& bounds,
               std::vector<TCoverRect>& rest)
{
    constexpr int LeastRows = 16, LeastColumns = 8, MostKinds = 32;
    {
        // Most batches are no grid (a crowded line's strokes, a column or two wide): one look at
        // the rectangles as they come tells.
        int tall = 0;
        std::int64_t from = INT64_MAX, till = INT64_MIN;
        for (const TCoverRect& r : rects)
            if (r.width <= 2) {
                tall = std::max(tall, r.height);
                if (r.height >= LeastRows)
                    from = std::min<std::int64_t>(from, r.x),
                    till = std::max<std::int64_t>(till, std::int64_t{r.x} + r.width);
            }
        if (tall < LeastRows || from > till || till - from < LeastColumns) return false;
    }
    // The rectangles within bounds, written in place (a grid's are thousands).
    thread_local std::vector<TCoverRect> kept;
    if (kept.size() < rects.size()) kept.resize(rects.size());
    TCoverRect* out = kept.data();
    int tallest = 0;
    for (const TCoverRect& r : rects) {
        if (r.cover <= 0) continue;
        const QRect d = partWithin(r, bounds);
        if (d.isEmpty()) continue;
        if (d.height() > 1 && d.width() > 2) return false;
        *out++ = {d.x(), d.y(), d.width(), d.height(), std::min(r.cover, 255)};
        if (d.width() <= 2) tallest = std::max(tallest, d.height());
    }
    const std::span<const TCoverRect> dev(kept.data(), std::size_t(out - kept.data()));
    if (tallest < LeastRows) return false;
    // The column lines: every column at least half as tall as the tallest, all over one span.
    const auto isColumnLine = [&](const TCoverRect& d) { return d.width <= 2 && 2 * d.height >= tallest; };
    // (A crowded line's strokes over one column's span are of one span too, in a column or two.)
    int top = 0, bottom = -1, first = INT_MAX, last = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (const TCoverRect& d : dev) {
        if (!isColumnLine(d)) continue;
        if (first == INT_MAX)
            top = d.y, bottom = d.y + d.height - 1;
        else if (d.y != top || d.y + d.height - 1 != bottom)
            return false;
        first = std::min(first, d.x), last = std::max(last, d.x + d.width - 1);
    }
    if (last - first + 1 < LeastColumns) return false;
    // The other rectangles' runs on the span's rows, by row (counted, then placed; the lines come
    // in any order), each row's by place; at least one a row line.
    struct Run {
        int x, width, cover;
        bool operator<(const Run& o) const { return std::tie(x, width, cover) < std::tie(o.x, o.width, o.cover); }
        bool operator==(const Run& o) const = default;
    };
    const int rows = bottom - top + 1;
    thread_local std::vector<int> rowFirst, rowKind, kindFirst, placed;
    thread_local std::vector<Run> runs;
    rowFirst.assign(std::size_t(rows + 1), 0);
    bool rowLine = false;
    for (const TCoverRect& d : dev) {
        if (d.y > bottom || d.y + d.height - 1 < top) continue;
        left = std::min(left, d.x), right = std::max(right, d.x + d.width - 1);
        if (isColumnLine(d)) continue;
        rowLine = rowLine || d.width > 2;
        for (int y = std::max(d.y, top); y <= std::min(d.y + d.height - 1, bottom); ++y)
            ++rowFirst[std::size_t(y - top + 1)];
    }
    if (!rowLine) return false;
    for (int row = 0; row < rows; ++row) rowFirst[std::size_t(row + 1)] += rowFirst[std::size_t(row)];
    runs.resize(std::size_t(rowFirst[std::size_t(rows)]));
    placed.assign(rowFirst.begin(), rowFirst.end() - 1);
    for (const TCoverRect& d : dev) {
        if (d.y > bottom || d.y + d.height - 1 < top || isColumnLine(d)) continue;
        for (int y = std::max(d.y, top); y <= std::min(d.y + d.height - 1, bottom); ++y)
            runs[std::size_t(placed[std::size_t(y - top)]++)] = {d.x, d.width, d.cover};
    }
    const auto runsOf = [&](int row) {
        const int from = rowFirst[std::size_t(row)], till = rowFirst[std::size_t(row + 1)];
        return std::span<const Run>(runs).subspan(std::size_t(from), std::size_t(till - from));
    };
    for (int row = 0; row < rows; ++row) {
        const auto from = runs.begin() + rowFirst[std::size_t(row)],
                   till = runs.begin() + rowFirst[std::size_t(row + 1)];
        if (!std::is_sorted(from, till)) std::sort(from, till);
    }
    // Each row's kind: the runs on it (a row of that kind stands for it).
    const int n = right - left + 1;
    kindFirst.clear();  // a row of each kind
    rowKind.assign(std::size_t(rows), 0);
    for (int row = 0; row < rows; ++row) {
        const std::span<const Run> mine = runsOf(row);
        int kind = 0;
        for (; kind < int(kindFirst.size()); ++kind) {
            const std::span<const Run> theirs = runsOf(kindFirst[std::size_t(kind)]);
            if (std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end())) break;
        }
        if (kind == int(kindFirst.size())) {
            if (kind == MostKinds) return false;
            kindFirst.push_back(row);
        }
        rowKind[std::size_t(row)] = kind;
    }
    // What each pixel column keeps of a pixel through its column lines, then each kind's sources
    // and shares (in every byte) for the row.
    std::array<float, 256> share;  // of a pixel a blend of each coverage keeps
    for (int c = 0; c < 256; ++c) share[std::size_t(c)] = float(255 - c) / 255.0f;
    std::array<QRgb, 256> source;  // what a blend keeping k adds
    for (uint k = 0; k < 256; ++k) source[k] = ByteMul(opaque, 255 - k);
    thread_local std::vector<float> columnKeeps, keeps;
    columnKeeps.assign(std::size_t(n), 1.0f);
    for (const TCoverRect& d : dev)
        if (isColumnLine(d))
            for (int x = d.x; x < d.x + d.width; ++x) columnKeeps[std::size_t(x - left)] *= share[std::size_t(d.cover)];
    const std::size_t kinds = kindFirst.size();
    thread_local std::vector<QRgb> src, keep;
    src.resize(kinds * std::size_t(n));
    keep.resize(kinds * std::size_t(n));
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        keeps = columnKeeps;
        for (const Run& r : runsOf(kindFirst[kind])) {
            float* k = keeps.data() + (r.x - left);
            const float by = share[std::size_t(r.cover)];
            for (int x = 0; x < r.width; ++x) k[x] *= by;
        }
        QRgb* kindSrc = src.data() + kind * std::size_t(n);
        QRgb* kindKeep = keep.data() + kind * std::size_t(n);
        for (int x = 0; x < n; ++x) {
            const uint k = uint(keeps[std::size_t(x)] * 255.0f + 0.5f);
            kindSrc[x] = source[k];
            kindKeep[x] = k * 0x01010101u;
        }
    }
    for (int row = 0; row < rows; ++row) {
        const std::size_t at = std::size_t(rowKind[std::size_t(row)]) * std::size_t(n);
        blendRowEach32(reinterpret_cast<QRgb*>(to.bits + std::ptrdiff_t(top + row) * to.stride) + left, n,
                       src.data() + at, keep.data() + at);
    }
    rest.clear();
    for (const TCoverRect& d : dev) {
        const int last = d.y + d.height - 1;
        if (d.y > bottom || last < top) {
            rest.push_back(d);
            continue;
        }
        if (d.y < top) rest.push_back({d.x, d.y, d.width, top - d.y, d.cover});
        if (last > bottom) rest.push_back({d.x, bottom + 1, d.width, last - bottom, d.cover});
    }
    return true;
}

}  // namespace

namespace {

// A column's count at i, none outside 0 .. n - 1.
int CountAt(const std::int32_t* counts, int i, int n) { return i >= 0 && i < n ? counts[i] : 0; }

// Columns of strokes whose ends reach more than a row, or joined ones: each pixel of the rows their
// strokes and ends reach keeps the product of what each stroke's coverage keeps of it (blended one
// by one), or of a joined column's strokes their coverages summed up to the whole (pieces of one
// outline, filled once). A pixel column's columns (a crowded line's pieces, one after the other)
// are taken together, each pixel blended once with what they all keep of it; a row one of them
// covers whole is written in the colour, the others left out there.
void blendWideColumns(const RowTarget& to, std::span<const TGPStrokeColumn> columns, QPoint shift,
                      const TStrokeCovers& covers, QRgb opaque, const QRect& bounds)
{
    // Past this many blends of one coverage a pixel keeps nothing the rounding shows.
    constexpr int Most = 24;
    const int width = covers.width, caps = covers.capRows;
    // What n blends of each coverage keep: the body's, then each end row's above and below.
    const int kinds = 1 + 2 * caps;
    thread_local std::vector<float> kept;
    kept.resize(std::size_t(kinds * width * (Most + 1)));
    const auto keptOf = [&](int kind, int j) { return kept.data() + std::size_t((kind * width + j) * (Most + 1)); };
    const auto coverOf = [&](int kind, int j) {
        return kind == 0 ? covers.body[j] : kind <= caps ? covers.top[kind - 1][j] : covers.bottom[kind - 1 - caps][j];
    };
    // Strokes over a row past which it keeps nothing, one at a time or joined (none: never).
    int wholeApart = Most + 1, wholeJoined = INT_MAX;
    int leastBody = 255;
    for (int j = 0; j < width; ++j) leastBody = std::min(leastBody, std::clamp(covers.body[j], 0, 255));
    if (leastBody > 0) wholeJoined = (255 + leastBody - 1) / leastBody;
    for (int kind = 0; kind < kinds; ++kind)
        for (int j = 0; j < width; ++j) {
            const float once = float(255 - std::clamp(coverOf(kind, j), 0, 255)) / 255.0f;
            float* k = keptOf(kind, j);
            k[0] = 1;
            for (int n = 1; n <= Most; ++n) k[n] = k[n - 1] * once;
        }
    for (int n = 1; n <= Most && wholeApart > Most; ++n) {
        bool whole = true;
        for (int j = 0; j < width && whole; ++j) whole = keptOf(0, j)[n] * 255.0f + 0.5f < 1.0f;
        if (whole) wholeApart = n;
    }
    thread_local std::vector<float> keep;
    thread_local std::vector<char> solid;
    int counts[1 + 2 * TStrokeCovers::MostCapRows];
    for (std::size_t first = 0; first < columns.size();) {
        // The columns at one pixel column, and the device rows they reach within bounds.
        std::size_t last = first;
        std::int64_t top = INT64_MAX, bottom = INT64_MIN;
        for (; last < columns.size() && columns[last].x == columns[first].x; ++last) {
            top = std::min<std::int64_t>(top, std::int64_t(columns[last].top) - caps);
            bottom = std::max<std::int64_t>(bottom, std::int64_t(columns[last].top) + columns[last].rows + caps);
        }
        const std::int64_t left = std::int64_t(columns[first].x) + shift.x() + covers.left;
        top = std::max<std::int64_t>(top + shift.y(), bounds.top());
        bottom = std::min<std::int64_t>(bottom + shift.y(), bounds.bottom() + 1);
        const int jFrom = int(std::clamp<std::int64_t>(bounds.left() - left, 0, width));
        const int jTill = int(std::clamp<std::int64_t>(bounds.right() + 1 - left, 0, width));
        const std::size_t group = first;
        first = last;
        if (top >= bottom || jFrom >= jTill) continue;
        const int rows = int(bottom - top);
        keep.assign(std::size_t(rows * width), 1.0f);
        solid.assign(std::size_t(rows), 0);
        for (std::size_t c = group; c < last; ++c) {
            const TGPStrokeColumn& column = columns[c];
            const std::int64_t at = std::int64_t(column.top) + shift.y();  // device row of its row 0
            const int from = int(std::max<std::int64_t>(-caps, top - at));
            const int till = int(std::min<std::int64_t>(column.rows + caps, bottom - at));
            for (int i = from; i < till; ++i) {
                const int r = int(at + i - top);
                if (solid[std::size_t(r)]) continue;
                // The strokes over row i, those with their upper point k + 1 rows below it, those
                // with their lower point k rows above it.
                counts[0] = CountAt(column.covers, i, column.rows);
                bool any = counts[0] > 0;
                for (int k = 0; k < caps; ++k) {
                    counts[1 + k] = CountAt(column.tops, i + 1 + k, column.rows + 1);
                    counts[1 + caps + k] = CountAt(column.bottoms, i - k, column.rows + 1);
                    any = any || counts[1 + k] > 0 || counts[1 + caps + k] > 0;
                }
                if (!any) continue;
                if (counts[0] >= (column.joined ? wholeJoined : wholeApart)) {
                    solid[std::size_t(r)] = 1;
                    continue;
                }
                float* k = keep.data() + std::size_t(r * width);
                for (int j = jFrom; j < jTill; ++j) {
                    if (column.joined) {
                        int sum = 0;
                        for (int kind = 0; kind < kinds; ++kind) sum += counts[kind] * coverOf(kind, j);
                        k[j] *= float(255 - std::min(sum, 255)) / 255.0f;
                    } else {
                        for (int kind = 0; kind < kinds; ++kind) k[j] *= keptOf(kind, j)[std::min(counts[kind], Most)];
                    }
                }
            }
        }
        for (int r = 0; r < rows; ++r) {
            uchar* row = to.bits + (top + r) * to.stride;
            const float* k = keep.data() + std::size_t(r * width);
            for (int j = jFrom; j < jTill; ++j) {
                const uint share = solid[std::size_t(r)] ? 0 : uint(k[j] * 255.0f + 0.5f);
                if (share == 255) continue;
                const QRgb source = ByteMul(opaque, 255 - share);
                if (to.bgr) {
                    uchar* p = row + 3 * (left + j);
                    const uchar* rest = destinationShare(int(share));
                    p[0] = uchar(qBlue(source) + rest[p[0]]);
                    p[1] = uchar(qGreen(source) + rest[p[1]]);
                    p[2] = uchar(qRed(source) + rest[p[2]]);
                } else {
                    QRgb* p = reinterpret_cast<QRgb*>(row) + left + j;
                    *p = source + ByteMul(*p, share);
                }
            }
        }
    }
}

}  // namespace

bool DCBlendStrokeColumns(TDeviceContext& dc, std::span<const TGPStrokeColumn> columns, QPoint shift,
                          const TStrokeCovers& covers, QRgb color, const QRect& clip)
{
    auto& I = dc.impl();
    if (I.s.hasClip && I.s.clip.rectCount() != 1) return false;
    QImage& img = I.image->image;
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    if (bounds.isEmpty()) return true;
    const QRgb opaque = color | 0xFF000000u;
    const RowTarget to(img);
    // A thin stroke's ends reach a row past its points, alike above and below: each row's blends
    // are how many strokes pass over it and how many ends reach it, looked up in one table.
    bool thin = covers.capRows <= 1 && covers.width <= 4;
    for (int j = 0; j < covers.width && thin; ++j)
        thin = covers.capRows == 0 || covers.top[0][j] == covers.bottom[0][j];
    if (!thin || std::any_of(columns.begin(), columns.end(), [](const TGPStrokeColumn& c) { return c.joined; })) {
        blendWideColumns(to, columns, shift, covers, opaque, bounds);
        return true;
    }
    // Past this many blends of either kind a pixel keeps nothing the rounding shows.
    constexpr int Most = 24;
    const int width = covers.width;
    // What a pixel of column j keeps after c blends over its row and e of ends, and what it takes,
    // at (c * (Most + 1) + e) * 4 + j.
    struct Blend {
        QRgb source;
        uint keep;
    };
    // The tables of the last few colours and covers are kept: a column at a time (a 3-D ribbon's
    // edges and an area's outlines, in turn) they would cost more than the blends.
    struct Made {
        QRgb color = 0;
        int width = -1, body[4] = {}, end[4] = {};
        bool operator==(const Made&) const = default;
    };
    struct Tables {
        Made made;
        std::vector<Blend> blends;
    };
    thread_local std::array<Tables, 4> tables;
    thread_local std::size_t nextMade = 0;
    Made wanted{opaque, width};
    for (int j = 0; j < width; ++j)
        wanted.body[j] = covers.body[j], wanted.end[j] = covers.capRows == 0 ? 0 : covers.top[0][j];
    auto found = std::find_if(tables.begin(), tables.end(), [&](const Tables& t) { return t.made == wanted; });
    const bool known = found != tables.end();
    if (!known) {
        found = tables.begin() + std::ptrdiff_t(nextMade++ % tables.size());
        found->made = wanted;
    }
    std::vector<Blend>& blends = found->blends;
    blends.resize(std::size_t((Most + 1) * (Most + 1) * 4));
    for (int j = 0; j < width && !known; ++j) {
        const float body = float(255 - std::clamp(covers.body[j], 0, 255)) / 255.0f;
        const float end = covers.capRows == 0 ? 1.0f : float(255 - std::clamp(covers.top[0][j], 0, 255)) / 255.0f;
        float bodyKept = 1;
        for (int c = 0; c <= Most; ++c, bodyKept *= body) {
            float kept = bodyKept;
            for (int e = 0; e <= Most; ++e, kept *= end) {
                const uint k = uint(kept * 255.0f + 0.5f);
                blends[std::size_t((c * (Most + 1) + e) * 4 + j)] = {ByteMul(opaque, 255 - k), k};
            }
        }
    }
    const Blend* table = blends.data();
#if defined(__SSE2__)
    // A thin stroke at a whole pixel covers two pixel columns: a row's two pixels in one step, the
    // same sums as ByteMul's on each channel.
    struct Pair {
        __m128i keep;          // each channel's share kept, the left pixel's four then the right's
        std::uint64_t source;  // the two pixels' sources
    };
    thread_local std::array<std::vector<Pair>, std::tuple_size_v<decltype(tables)>> pairsMade;
    std::vector<Pair>& pairs = pairsMade[std::size_t(found - tables.begin())];
    if (width == 2 && !known) {
        pairs.resize(blends.size() / 4);
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            const short k0 = short(blends[n * 4].keep), k1 = short(blends[n * 4 + 1].keep);
            pairs[n] = {_mm_set_epi16(k1, k1, k1, k1, k0, k0, k0, k0),
                        std::uint64_t(blends[n * 4].source) | std::uint64_t(blends[n * 4 + 1].source) << 32};
        }
    }
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
#endif
    for (const TGPStrokeColumn& column : columns) {
        // The rows its strokes pass over, and the row past either end.
        const std::int64_t left = std::int64_t(column.x) + shift.x() + covers.left;
        const std::int64_t top = std::int64_t(column.top) + shift.y();
        const int from = int(std::clamp<std::int64_t>(bounds.top() - top, -1, column.rows + 1));
        const int till = int(std::clamp<std::int64_t>(bounds.bottom() + 1 - top, -1, column.rows + 1));
        const int jFrom = int(std::clamp<std::int64_t>(bounds.left() - left, 0, width));
        const int jTill = int(std::clamp<std::int64_t>(bounds.right() + 1 - left, 0, width));
        if (from >= till || jFrom >= jTill) continue;
        const int rows = column.rows;
        const std::int32_t *cs = column.covers, *tops = column.tops, *bottoms = column.bottoms;
        // Row i's blends: the strokes over it, and the ends from the edges above and below it.
        const auto blendsAt = [&](int i) {
            const int c = CountAt(cs, i, rows), e = CountAt(tops, i + 1, rows + 1) + CountAt(bottoms, i, rows + 1);
            return std::min(c, Most) * (Most + 1) + std::min(e, Most);
        };
        uchar* row = to.bits + (top + from) * to.stride;
        if (to.bgr) {
            for (int i = from; i < till; ++i, row += to.stride) {
                const Blend* b = table + blendsAt(i) * 4;
                for (int j = jFrom; j < jTill; ++j) {
                    uchar* p = row + 3 * (left + j);
                    const uchar* rest = destinationShare(int(b[j].keep));
                    p[0] = uchar(qBlue(b[j].source) + rest[p[0]]);
                    p[1] = uchar(qGreen(b[j].source) + rest[p[1]]);
                    p[2] = uchar(qRed(b[j].source) + rest[p[2]]);
                }
            }
            continue;
        }
        QRgb* pixels = reinterpret_cast<QRgb*>(row) + left;
        const qsizetype step = to.stride / 4;
#if defined(__SSE2__)
        if (width == 2 && jFrom == 0 && jTill == 2) {
            for (int i = from; i < till; ++i, pixels += step) {
                const Pair& q = pairs[std::size_t(blendsAt(i))];
                __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels)), zero);
                v = _mm_mullo_epi16(v, q.keep);
                v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
                const __m128i source = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&q.source));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), _mm_add_epi8(_mm_packus_epi16(v, v), source));
            }
            continue;
        }
#endif
        for (int i = from; i < till; ++i, pixels += step) {
            const Blend* b = table + blendsAt(i) * 4;
            for (int j = jFrom; j < jTill; ++j) pixels[j] = b[j].source + ByteMul(pixels[j], b[j].keep);
        }
    }
    return true;
}

namespace {

// Rectangles one pixel high (a filled outline's runs, a few pixels each) or wide (a hairline's
// columns), each blended over the ones before, clipped here without QRect.
// Moved: each moved by at, and a hairline's upright columns side by side blended together (a kept
// shape's covers, DCBlendThinRectsAt). Inside: every rectangle known to lie inside the bounds.
template <bool Moved = false, bool Inside = false>
void blendThinInTurn(const RowTarget& to, std::span<const TCoverRect> rects, QRgb opaque, const QRect& bounds,
                     QPoint at = {})
{
    const int left = Inside ? INT_MIN : bounds.left(), right = Inside ? INT_MAX : bounds.right() + 1;
    const int top = Inside ? INT_MIN : bounds.top(), bottom = Inside ? INT_MAX - 1 : bounds.bottom();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        TCoverRect r = rects[i];
        if constexpr (Moved) r.x += at.x(), r.y += at.y();
        if (r.height > 1) {
            if (r.cover <= 0 || r.x < left || r.x >= right) continue;
            const int from = std::max(r.y, top), till = std::min(r.y + r.height, bottom + 1);
            const QRgb src = ByteMul(opaque, static_cast<uint>(std::min(r.cover, 255)));
            const uint keep = 255 - static_cast<uint>(std::min(r.cover, 255));
            uchar* p = to.bits + std::ptrdiff_t(from) * to.stride + std::ptrdiff_t(r.x) * 4;
#if defined(__SSE2__)
            // A hairline's upright side is two columns side by side over much the same rows: the
            // rows both cover a row at a time (the pixels apart, so in either order), the rest
            // each alone.
            if (Moved && i + 1 < rects.size()) {
                TCoverRect n = rects[i + 1];
                n.x += at.x(), n.y += at.y();
                const int both = std::max(from, n.y), bothTill = std::min(till, n.y + n.height);
                if (n.width == 1 && n.height > 1 && n.x == r.x + 1 && n.cover > 0 && n.x < right &&
                    bothTill - both >= 4) {
                    ++i;
                    const uint cover = static_cast<uint>(std::min(n.cover, 255));
                    const QRgb nsrc = ByteMul(opaque, cover);
                    const uint nkeep = 255 - cover;
                    const auto column = [&](uchar* q, int y0, int y1, QRgb s, uint k) {
                        for (int y = y0; y < y1; ++y, q += to.stride) {
                            QRgb& pixel = *reinterpret_cast<QRgb*>(q);
                            pixel = s + ByteMul(pixel, k);
                        }
                    };
                    uchar* const rowOf = to.bits + std::ptrdiff_t(r.x) * 4;
                    const int nFrom = std::max(n.y, top), nTill = std::min(n.y + n.height, bottom + 1);
                    column(rowOf + std::ptrdiff_t(from) * to.stride, from, both, src, keep);
                    column(rowOf + std::ptrdiff_t(bothTill) * to.stride, bothTill, till, src, keep);
                    column(rowOf + 4 + std::ptrdiff_t(nFrom) * to.stride, nFrom, both, nsrc, nkeep);
                    column(rowOf + 4 + std::ptrdiff_t(bothTill) * to.stride, bothTill, nTill, nsrc, nkeep);
                    const auto k0 = short(keep), k1 = short(nkeep);
                    const __m128i keeps = _mm_set_epi16(k1, k1, k1, k1, k0, k0, k0, k0);
                    const __m128i sources = _mm_set_epi32(0, 0, int(nsrc), int(src));
                    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
                    p = rowOf + std::ptrdiff_t(both) * to.stride;
                    for (int y = both; y < bothTill; ++y, p += to.stride) {
                        __m128i v = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
                        v = _mm_mullo_epi16(v, keeps);
                        v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
                        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_add_epi32(_mm_packus_epi16(v, v), sources));
                    }
                    continue;
                }
            }
#endif
            for (int y = from; y < till; ++y, p += to.stride) {
                QRgb& pixel = *reinterpret_cast<QRgb*>(p);
                pixel = src + ByteMul(pixel, keep);
            }
            continue;
        }
        if (r.cover <= 0 || r.y < top || r.y > bottom) continue;
        const int from = std::max(r.x, left), till = std::min(r.x + r.width, right);
        if (from >= till) continue;
        auto* p = reinterpret_cast<QRgb*>(to.bits + r.y * to.stride) + from;
        const int n = till - from;
        if (r.cover >= 255) {
            std::fill_n(p, n, opaque);
        } else if (n <= 4) {
            const QRgb src = ByteMul(opaque, static_cast<uint>(r.cover));
            const uint keep = 255 - static_cast<uint>(r.cover);
            for (int x = 0; x < n; ++x) p[x] = src + ByteMul(p[x], keep);
        } else {
            blendRow32(p, n, ByteMul(opaque, static_cast<uint>(r.cover)), 255 - static_cast<uint>(r.cover));
        }
    }
}

bool thin(const TCoverRect& r) { return r.height == 1 || r.width == 1; }

}  // namespace

void DCBlendDeviceRects(TDeviceContext& dc, const std::vector<TCoverRect>& rects, QRgb color, const QRect& clip)
{
    auto& I = dc.impl();
    QImage& img = I.image->image;
    if ((I.s.hasClip && I.s.clip.rectCount() != 1) || img.format() != QImage::Format_RGB32) {
        thread_local std::vector<TCoverRect> one(1);
        for (const TCoverRect& rect : rects) {
            one[0] = rect;
            DCBlendRects(dc, QPoint(0, 0), one, color, clip);
        }
        return;
    }
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    const QRgb opaque = color | 0xFF000000u;
    const RowTarget to(img);
    if (std::all_of(rects.begin(), rects.end(), [](const TCoverRect& r) { return r.height == 1; })) {
        blendThinInTurn(to, rects, opaque, bounds);
        return;
    }
    if (GridRows) {
        thread_local std::vector<TCoverRect> rest;
        if (blendGrid(to, rects, opaque, bounds, rest)) {
            blendInOrder(to, rest, opaque, bounds);
            return;
        }
    }
    blendInOrder(to, rects, opaque, bounds);
}

void DCBlendThinRects(TDeviceContext& dc, const std::vector<TCoverRect>& rects, QRgb color, const QRect& clip)
{
    auto& I = dc.impl();
    QImage& img = I.image->image;
    if ((I.s.hasClip && I.s.clip.rectCount() != 1) || img.format() != QImage::Format_RGB32 ||
        !std::all_of(rects.begin(), rects.end(), thin)) {
        DCBlendDeviceRects(dc, rects, color, clip);
        return;
    }
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    blendThinInTurn(RowTarget(img), rects, color | 0xFF000000u, bounds);
}

namespace {

// The pixels a blend in rows may reach on a 32-bit surface under a clip of at most one rectangle;
// nothing elsewhere (other formats and clips take the general walk).
std::optional<QRect> singleRectBounds(TDeviceContext& dc, const QRect& clip)
{
    auto& I = dc.impl();
    const QImage& img = I.image->image;
    if ((I.s.hasClip && I.s.clip.rectCount() != 1) || img.format() != QImage::Format_RGB32) return std::nullopt;
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    return bounds;
}

}  // namespace

namespace {

// n strokes of one colour at one share, as each channel's n-fold result: ByteMul works each channel
// alone, and a share's colour plus the pixel's kept part never carries into the next channel. Every
// entry is worked out stroke by stroke, so a row struck through the table is the row struck so often.
class TStrikeTable {
public:
    static constexpr int MostStrokes = 12;
    // About the strokes a table's making costs.
    static constexpr long Cost = 4 * 256 * MostStrokes;
    void Make(QRgb source, uint keep)
    {
        source_ = source, keep_ = keep;
        for (int channel = 0; channel < 4; ++channel)
            for (uint v = 0; v < 256; ++v) {
                QRgb pixel = v << (8 * channel);
                for (int n = 0; n < MostStrokes; ++n) {
                    pixel = source + ByteMul(pixel, keep);
                    times_[n][channel][v] = static_cast<std::uint8_t>(pixel >> (8 * channel));
                }
            }
    }
    bool Is(QRgb source, uint keep) const { return source_ == source && keep_ == keep; }
    QRgb Strike(QRgb v, int strokes) const
    {
        const auto& t = times_[strokes - 1];
        return QRgb(t[0][v & 0xFF]) | QRgb(t[1][(v >> 8) & 0xFF]) << 8 | QRgb(t[2][(v >> 16) & 0xFF]) << 16 |
               QRgb(t[3][v >> 24]) << 24;
    }

private:
    QRgb source_ = 0;
    uint keep_ = 256;  // none made
    std::array<std::array<std::array<std::uint8_t, 256>, 4>, MostStrokes> times_{};
};

// The table of a colour and share, kept among the last few made; made once the strokes asked of it
// come to what making it costs (a crowded column's colour, struck column after column), so that a
// colour struck a few times (a series coloured point by point) never pays for one. Null till then.
// `inUse`, a table the caller still strikes through, is never made over.
const TStrikeTable* strikeTable(QRgb source, uint keep, long strokes, const TStrikeTable* inUse = nullptr)
{
    thread_local std::array<TStrikeTable, 4> tables;
    thread_local std::size_t next = 0;
    for (const TStrikeTable& t : tables)
        if (t.Is(source, keep)) return &t;
    struct Asked {
        QRgb source = 0;
        uint keep = 256;
        long strokes = 0;
    };
    thread_local std::array<Asked, 8> asked;
    thread_local std::size_t nextAsked = 0;
    auto at = std::find_if(asked.begin(), asked.end(),
                           [&](const Asked& a) { return a.source == source && a.keep == keep; });
    if (at == asked.end()) {
        at = asked.begin() + std::ptrdiff_t(nextAsked++ % asked.size());
        *at = {source, keep, 0};
    }
    at->strokes += strokes;
    if (at->strokes < TStrikeTable::Cost) return nullptr;
    *at = {};
    if (&tables[next % tables.size()] == inUse) ++next;
    TStrikeTable& made = tables[next++ % tables.size()];
    made.Make(source, keep);
    return &made;
}

}  // namespace

bool DCBlendUprightPairs(TDeviceContext& dc, int x, int leftCover, int rightCover,
                         std::span<const TUprightStrokes> runs, QRgb color, const QRect& clip)
{
    const std::optional<QRect> within = singleRectBounds(dc, clip);
    if (!within) return false;
    const QRect& bounds = *within;
    QImage& img = dc.impl().image->image;
    const QRgb opaque = color | 0xFF000000u;
    // A column outside the bounds, or of no coverage, is left as the rectangles' walk leaves it.
    const auto shown = [&](int column, int cover) {
        return cover > 0 && column >= bounds.left() && column <= bounds.right();
    };
    const bool left = shown(x, leftCover), right = shown(x + 1, rightCover);
    if (!left && !right) return true;
    const uint lc = static_cast<uint>(std::min(leftCover, 255)), rc = static_cast<uint>(std::min(rightCover, 255));
    const QRgb leftSource = ByteMul(opaque, lc), rightSource = ByteMul(opaque, rc);
    const uint leftKeep = 255 - lc, rightKeep = 255 - rc;
    // A pixel a stroke leaves as it was stays so under the strokes after it.
    const auto strike = [](QRgb v, int strokes, QRgb source, uint keep) {
        for (int k = 0; k < strokes; ++k) {
            const QRgb next = source + ByteMul(v, keep);
            if (next == v) break;
            v = next;
        }
        return v;
    };
    // Most rows are struck where earlier strokes left them as dark as these make them: the last value
    // found unchanged by a stroke (a function of the pixel alone) is passed without the arithmetic.
    struct Side {
        QRgb source;
        uint keep;
        const TStrikeTable* table = nullptr;
        std::optional<QRgb> still;
    };
    const auto strikeAt = [&](QRgb& pixel, int strokes, Side& side) {
        if (side.table && strokes <= TStrikeTable::MostStrokes) {
            pixel = side.table->Strike(pixel, strokes);
            return;
        }
        const QRgb v = pixel;
        if (v == side.still) return;
        const QRgb next = side.source + ByteMul(v, side.keep);
        if (next == v) {
            side.still = v;
            return;
        }
        pixel = strike(next, strokes - 1, side.source, side.keep);
    };
    Side leftSide{leftSource, leftKeep, nullptr, std::nullopt},
        rightSide{rightSource, rightKeep, nullptr, std::nullopt};
    long tableStrokes = 0;
    for (const TUprightStrokes& run : runs)
        if (run.strokes > 0 && run.strokes <= TStrikeTable::MostStrokes)
            tableStrokes += long(std::max(0,
                                          std::min(run.till, bounds.bottom() + 1) - std::max(run.from, bounds.top()))) *
                            run.strokes;
    if (tableStrokes > 0) {
        if (left) leftSide.table = strikeTable(leftSource, leftKeep, tableStrokes);
        if (right) rightSide.table = strikeTable(rightSource, rightKeep, tableStrokes, leftSide.table);
    }
    const RowTarget to(img);
    for (const TUprightStrokes& run : runs) {
        if (run.strokes <= 0) continue;
        const int from = std::max(run.from, bounds.top()), till = std::min(run.till, bounds.bottom() + 1);
        uchar* p = to.bits + std::ptrdiff_t(from) * to.stride + std::ptrdiff_t(x) * 4;
        for (int y = from; y < till; ++y, p += to.stride) {
            QRgb* const pixels = reinterpret_cast<QRgb*>(p);
            if (left) strikeAt(pixels[0], run.strokes, leftSide);
            if (right) strikeAt(pixels[1], run.strokes, rightSide);
        }
    }
    return true;
}

namespace {

// Whole covers a row high, moved by at: their colour written over each run. Inside: every run known
// to lie inside the bounds.
template <bool Inside>
void writeWholeRuns(const RowTarget& to, std::span<const TCoverRect> runs, QRgb opaque, const QRect& bounds, QPoint at)
{
    for (const TCoverRect& run : runs) {
        const int y = run.y + at.y();
        int from = run.x + at.x(), till = from + run.width;
        if constexpr (!Inside) {
            if (y < bounds.top() || y > bounds.bottom()) continue;
            from = std::max(from, bounds.left()), till = std::min(till, bounds.right() + 1);
            if (from >= till) continue;
        }
        QRgb* const p = reinterpret_cast<QRgb*>(to.bits + std::ptrdiff_t(y) * to.stride) + from;
        if (till - from == 1)
            *p = opaque;
        else
            std::fill(p, p + (till - from), opaque);
    }
}

}  // namespace

bool DCBlendThinRectsAt(TDeviceContext& dc, std::span<const TCoverRect> rects, std::size_t split, QPoint at, QRgb first,
                        QRgb second, const QRect& clip, const QRect& reach, TOpaqueFirst opaque)
{
    const std::optional<QRect> within = singleRectBounds(dc, clip);
    if (!within) return false;
    const QRect& bounds = *within;
    QImage& img = dc.impl().image->image;
    const RowTarget to(img);
    const std::size_t whole = std::min(opaque.all, rects.size()), wholeFills = std::min(opaque.fills, whole);
    split = std::clamp(split, whole, rects.size());
    const std::span<const TCoverRect> fills = rects.subspan(whole, split - whole), sides = rects.subspan(split);
    if (!reach.isEmpty() && bounds.contains(reach.translated(at))) {
        writeWholeRuns<true>(to, rects.first(wholeFills), first | 0xFF000000u, bounds, at);
        writeWholeRuns<true>(to, rects.subspan(wholeFills, whole - wholeFills), second | 0xFF000000u, bounds, at);
        blendThinInTurn<true, true>(to, fills, first | 0xFF000000u, bounds, at);
        blendThinInTurn<true, true>(to, sides, second | 0xFF000000u, bounds, at);
        return true;
    }
    writeWholeRuns<false>(to, rects.first(wholeFills), first | 0xFF000000u, bounds, at);
    writeWholeRuns<false>(to, rects.subspan(wholeFills, whole - wholeFills), second | 0xFF000000u, bounds, at);
    blendThinInTurn<true>(to, fills, first | 0xFF000000u, bounds, at);
    blendThinInTurn<true>(to, sides, second | 0xFF000000u, bounds, at);
    return true;
}

namespace {

// Pixels blended towards an opaque colour, each by its own level (0 keeps it, 255 replaces it), as
// ByteMul blends them: the colour's share plus the pixel's.
void blendLevels32(QRgb* p, const std::uint8_t* levels, int n, QRgb opaque)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), full = _mm_set1_epi16(255);
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(opaque)), zero);
    auto share = [&](__m128i v, __m128i k) {
        v = _mm_mullo_epi16(v, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
    };
    for (; x + 4 <= n; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, levels + x, 4);
        if (four == 0) continue;
        // Each pixel's level on its four channels: two pixels to a register.
        const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i pairs = _mm_unpacklo_epi16(words, words);
        const __m128i c01 = _mm_unpacklo_epi32(pairs, pairs), c23 = _mm_unpackhi_epi32(pairs, pairs);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        const __m128i lo = _mm_add_epi16(share(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, c01)), share(colour, c01));
        const __m128i hi = _mm_add_epi16(share(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, c23)), share(colour, c23));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x)
        if (const uint c = levels[x]) p[x] = ByteMul(opaque, c) + ByteMul(p[x], 255 - c);
}

}  // namespace

void DCBlendCoverCopies(TDeviceContext& dc, const std::vector<TCoverRect>& runs, std::span<const QPoint> at,
                        QRgb color, const QRect& clip)
{
    auto& I = dc.impl();
    QImage& img = I.image->image;
    const bool rows = std::all_of(runs.begin(), runs.end(), [](const TCoverRect& r) { return r.height == 1; });
    // The figure's cover as a small dense mask, one byte a pixel: its runs, each a few pixels of one
    // level, cost more to walk than their pixels.
    int left = 0, top = 0, right = -1, bottom = -1;
    for (const TCoverRect& r : runs) {
        if (r.cover <= 0 || r.width <= 0) continue;
        if (right < left) left = r.x, top = r.y, right = r.x + r.width - 1, bottom = r.y;
        left = std::min(left, r.x), right = std::max(right, r.x + r.width - 1);
        top = std::min(top, r.y), bottom = std::max(bottom, r.y);
    }
    const int width = right - left + 1, height = bottom - top + 1;
    thread_local std::vector<std::uint8_t> mask;
    bool dense = rows && !(I.s.hasClip && I.s.clip.rectCount() != 1) && img.format() == QImage::Format_RGB32 &&
                 right >= left && width <= 256 && height <= 256;
    if (dense) {
        mask.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (const TCoverRect& r : runs) {
            if (r.cover <= 0 || r.width <= 0) continue;
            std::uint8_t* m = mask.data() + static_cast<std::size_t>(r.y - top) * static_cast<std::size_t>(width) +
                              (r.x - left);
            for (int x = 0; x < r.width; ++x) {
                dense = dense && m[x] == 0;  // runs that overlap blend twice: left to the runs' order
                m[x] = static_cast<std::uint8_t>(std::min(r.cover, 255));
            }
        }
    }
    if (!dense) {
        thread_local std::vector<TCoverRect> placed;
        placed.clear();
        for (const QPoint& shift : at)
            for (TCoverRect r : runs) {
                r.x += shift.x(), r.y += shift.y();
                placed.push_back(r);
            }
        DCBlendDeviceRects(dc, placed, color, clip);
        return;
    }
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    const QRgb opaque = color | 0xFF000000u;
    const RowTarget to(img);
    // Copy after copy, each pixel as DCBlendDeviceRects blends a run of its level.
    for (const QPoint& shift : at) {
        const QRect placed = QRect(left + shift.x(), top + shift.y(), width, height) & bounds;
        for (int y = placed.top(); y <= placed.bottom(); ++y) {
            const std::uint8_t* m = mask.data() +
                                    static_cast<std::size_t>(y - top - shift.y()) * static_cast<std::size_t>(width) +
                                    (placed.left() - left - shift.x());
            blendLevels32(reinterpret_cast<QRgb*>(to.bits + y * to.stride) + placed.left(), m, placed.width(), opaque);
        }
    }
}

namespace {

// The picture's column for each pixel of a stretched row, and for each eight pixels whose columns
// lie within eight of the first (a picture stretched, or shrunk a little) that first column and the
// others' places from it: such eight are one load and one shuffle.
struct StretchColumns {
    std::vector<int> columns;
    std::vector<int> first;  // per eight pixels; -1: pixel by pixel
    std::vector<std::array<int, 8>> places;

    void plan(int width)
    {
        const std::size_t n = columns.size(), blocks = n / 8;
        first.assign(blocks, -1);
        places.resize(blocks);
        for (std::size_t b = 0; b < blocks; ++b) {
            const int from = columns[8 * b];
            bool near = from + 8 <= width;
            for (std::size_t k = 0; k < 8 && near; ++k) {
                const int place = columns[8 * b + k] - from;
                near = place >= 0 && place < 8;
                places[b][k] = place;
            }
            if (near) first[b] = from;
        }
    }
};

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void gatherRow32Avx2(QRgb* out, const QRgb* in, const StretchColumns& plan)
{
    const int n = static_cast<int>(plan.columns.size());
    for (std::size_t b = 0; b < plan.first.size(); ++b) {
        QRgb* to = out + 8 * b;
        if (plan.first[b] < 0) {
            for (std::size_t k = 0; k < 8; ++k) to[k] = in[plan.columns[8 * b + k]];
            continue;
        }
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + plan.first[b]));
        const __m256i places = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(plan.places[b].data()));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_permutevar8x32_epi32(pixels, places));
    }
    for (int x = 8 * static_cast<int>(plan.first.size()); x < n; ++x) out[x] = in[plan.columns[std::size_t(x)]];
}
#endif

void gatherRow32(QRgb* out, const QRgb* in, const StretchColumns& plan)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (avx2()) {
        gatherRow32Avx2(out, in, plan);
        return;
    }
#endif
    const int* columns = plan.columns.data();
    for (std::size_t x = 0; x < plan.columns.size(); ++x) out[x] = in[columns[x]];
}

}  // namespace

bool DCStretchRows(TDeviceContext& dc, const QRect& target, const QImage& image, const QRect& source, const QRect& clip,
                   bool stepsFromClip)
{
    auto& I = dc.impl();
    if (!I.ensure() || I.scaled() || !I.rowsWritable()) return false;
    QImage& img = I.image->image;
    if (img.format() != QImage::Format_RGB32 || image.format() != QImage::Format_RGB32) return false;
    if (target.isEmpty() || source.isEmpty() || !image.rect().contains(source)) return false;
    if (image.constBits() == img.constBits()) return false;  // onto itself: the areas may overlap
    if (I.s.hasClip && I.s.clip.rectCount() != 1) return false;
    QRect bounds = clip.intersected(img.rect());
    if (I.s.hasClip) bounds &= I.s.clip.boundingRect();
    const QRect drawn = target.intersected(bounds);
    if (drawn.isEmpty()) return true;
    // The painter's unsmoothed scaling: 16.16 steps, the first sample at the first pixel's centre.
    const QRect from = stepsFromClip ? drawn : target;
    const double sx = double(source.width()) / target.width(), sy = double(source.height()) / target.height();
    const auto ix = static_cast<quint32>(int(65536 * sx)), iy = static_cast<quint32>(int(65536 * sy));
    const quint32 baseX = quint32(source.left() * 65536) +
                          quint32(int(std::ceil((from.left() + 0.5 - target.left()) * sx * 65536)) - 1);
    const quint32 baseY = quint32(source.top() * 65536) +
                          quint32(int(std::ceil((from.top() + 0.5 - target.top()) * sy * 65536)) - 1);
    // Where rounding would read past the picture the painter leaves the last row or column out:
    // that case stays the painter's.
    if (int((baseY + iy * quint32(from.height() - 1)) >> 16) >= image.height() ||
        int((baseX + ix * quint32(from.width() - 1)) >> 16) >= image.width())
        return false;
    const int n = drawn.width();
    thread_local StretchColumns plan;
    plan.columns.resize(std::size_t(n));
    quint32 at = baseX + ix * quint32(drawn.left() - from.left());
    for (int x = 0; x < n; ++x, at += ix) plan.columns[std::size_t(x)] = int(at >> 16);
    plan.plan(image.width());
    const RowTarget to(img);
    const uchar* const inBits = image.constBits();
    const qsizetype inStride = image.bytesPerLine();
    quint32 y = baseY + iy * quint32(drawn.top() - from.top());
    const QRgb* previousIn = nullptr;
    const QRgb* previousOut = nullptr;
    for (int row = drawn.top(); row <= drawn.bottom(); ++row, y += iy) {
        const auto* in = reinterpret_cast<const QRgb*>(inBits + qsizetype(y >> 16) * inStride);
        auto* out = reinterpret_cast<QRgb*>(to.bits + row * to.stride) + drawn.left();
        // A picture row stretched over several rows is gathered once.
        if (in == previousIn)
            std::memcpy(out, previousOut, std::size_t(n) * sizeof(QRgb));
        else
            gatherRow32(out, in, plan);
        previousIn = in, previousOut = out;
    }
    return true;
}

QImage TDeviceContext::Impl::readDevice(const QRect& r) const
{
    QPoint off;
    const QImage* img = backing(off);
    QImage out(r.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    if (img) {
        QRect src = r.translated(off).intersected(img->rect());
        if (!src.isEmpty()) {
            QPainter p(&out);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(src.topLeft() - r.topLeft() - off, *img, src);
        }
    }
    return out;
}

bool TDeviceContext::Impl::copyRows(const QRect& dstDev, const TDeviceContext::Impl& src, const QRect& srcDev)
{
    // Source composition of opaque pixels between 32-bit and 24-bit images, either way, moves the
    // colour bytes as they are (a 32-bit pixel gains an opaque alpha); a plain row copy gives the
    // same picture without the painter's conversions and its worker threads.
    if (!image || !base.isIdentity()) return false;  // the caller opened the painter: prepared
    QImage& dst = image->image;
    const auto fmt = dst.format();
    if (fmt != QImage::Format_RGB32 && fmt != QImage::Format_BGR888) return false;
    if (!dst.isDetached()) return false;  // writing would detach away from the open painter
    QPoint off;
    const QImage* from = src.backing(off);
    if (!from || from == &dst) return false;
    const auto srcFmt = from->format();
    if (srcFmt != QImage::Format_RGB32 && srcFmt != QImage::Format_BGR888) return false;
    const QRect sr = srcDev.translated(off);
    if (!from->rect().contains(sr)) return false;  // the painter's path reads white outside
    const QRect d = dstDev.intersected(dst.rect());
    if (d.isEmpty()) return true;
    if (s.hasClip && !(QRegion(d) - s.clip).isEmpty()) return false;
    const QPoint shift = sr.topLeft() - dstDev.topLeft();
    const auto n = static_cast<std::size_t>(d.width());
    const int outDepth = fmt == QImage::Format_RGB32 ? 4 : 3, inDepth = srcFmt == QImage::Format_RGB32 ? 4 : 3;
    // Rows by address: scanLine() checks for sharing on every call.
    uchar* const outBits = dst.bits();
    const qsizetype outStride = dst.bytesPerLine();
    for (int y = d.top(); y <= d.bottom(); ++y) {
        const uchar* in = from->constScanLine(y + shift.y()) + (d.left() + shift.x()) * inDepth;
        uchar* out = outBits + y * outStride + d.left() * outDepth;
        if (inDepth == outDepth) {
            std::memcpy(out, in, n * static_cast<std::size_t>(outDepth));
        } else if (outDepth == 3) {
            // 0xffRRGGBB in memory order B G R A: a 24-bit pixel keeps the first three bytes.
            for (std::size_t i = 0; i < n; ++i, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        } else {
            auto* px = reinterpret_cast<QRgb*>(out);
            for (std::size_t i = 0; i < n; ++i, in += 3) px[i] = qRgb(in[2], in[1], in[0]);
        }
    }
    return true;
}

void TDeviceContext::Impl::writeDevice(const QPoint& at, const QImage& img, QPainter::CompositionMode mode)
{
    writeDevice(at, img, img.rect(), mode);
}

void TDeviceContext::Impl::writeDevice(const QPoint& at, const QImage& img, const QRect& part,
                                       QPainter::CompositionMode mode)
{
    painter->save();
    painter->setWorldTransform(base);
    painter->setCompositionMode(mode);
    if (!s.hasClip) {
        painter->drawImage(at, img, part);
    } else {
        // A rectangle at a time: under a clip of several rectangles the painter blends the image
        // span by span and hands the rows to its worker threads; under one rectangle it copies.
        const QRect target(at, part.size());
        const QPoint shift = part.topLeft() - at;
        for (const QRect& c : s.clip) {
            const QRect piece = target.intersected(c);
            if (piece.isEmpty()) continue;
            painter->setClipRect(piece);
            painter->drawImage(piece.topLeft(), img, piece.translated(shift));
        }
    }
    painter->restore();
}

QImage TDeviceContext::Impl::patternImage(const QRect& devRect) const
{
    QImage p(devRect.size(), QImage::Format_RGB32);
    p.fill(rgbColor(s.bkColor));
    if (s.brush.Style == BS_NULL) return p;
    QPainter q(&p);
    q.setBrushOrigin(s.brushOrg.X - devRect.left(), s.brushOrg.Y - devRect.top());
    q.fillRect(p.rect(), makeBrush(s.brush, true));
    return p;
}

void TDeviceContext::Impl::ropBlt(const QRect& dstDev, const QImage* src, TRop rop)
{
    QRect d = dstDev.intersected(QRect(QPoint(0, 0), sz()));
    if (d.isEmpty()) return;
    unsigned code = (rop >> 16) & 0xFF;
    QImage S;
    if (src && ropUsesSource(code))
        S = src->copy(d.translated(-dstDev.topLeft())).convertToFormat(QImage::Format_RGB32);
    QImage P = ropUsesPattern(code) ? patternImage(d) : QImage();
    QImage D = ropUsesDest(code) ? readDevice(d) : QImage(d.size(), QImage::Format_RGB32);
    for (int y = 0; y < d.height(); ++y) {
        auto* dl = reinterpret_cast<std::uint32_t*>(D.scanLine(y));
        const auto* sl = S.isNull() ? nullptr : reinterpret_cast<const std::uint32_t*>(S.constScanLine(y));
        const auto* pl = P.isNull() ? nullptr : reinterpret_cast<const std::uint32_t*>(P.constScanLine(y));
        for (int x = 0; x < d.width(); ++x) dl[x] = ropEval(code, pl ? pl[x] : 0, sl ? sl[x] : 0, dl[x]) | 0xFF000000u;
    }
    writeDevice(d.topLeft(), D);
}

// ---------- pixels and blocks ----------
TColorRef TDeviceContext::SetPixel(int x, int y, TColor c)
{
    auto& I = *impl_;
    if (!I.ensure()) return CLR_INVALID;
    QPoint d = I.toDevice(x, y);
    if (!QRect(QPoint(0, 0), I.sz()).contains(d) || !I.effectiveClip().contains(d)) return CLR_INVALID;
    I.painter->setCompositionMode(QPainter::CompositionMode_Source);
    {
        TDeviceContext::Impl::DeviceUnits device(I);  // one device pixel, whatever the mapping
        I.painter->fillRect(QRect(d, QSize(1, 1)), rgbColor(ColorToRGB(c)));
    }
    I.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return ColorToRGB(c);
}

TColorRef TDeviceContext::GetPixel(int x, int y) const
{
    auto& I = *impl_;
    QPoint d = I.toDevice(x, y);
    if (!QRect(QPoint(0, 0), I.sz()).contains(d) || !I.effectiveClip().contains(d)) return CLR_INVALID;
    QPoint off;
    const QImage* img = I.backing(off);
    if (!img || !img->rect().contains(d + off)) return CLR_INVALID;
    QRgb p = img->pixel(d + off);
    return RGB(static_cast<Byte>(qRed(p)), static_cast<Byte>(qGreen(p)), static_cast<Byte>(qBlue(p)));
}

void TDeviceContext::PatBlt(int x, int y, int w, int h, TRop rop)
{
    DC_ACTIVE();
    auto& I = *impl_;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    if (w == 0 || h == 0) return;
    QRect q(x, y, w, h);
    unsigned code = (rop >> 16) & 0xFF;
    bool plainBrush = I.s.brush.Style == BS_SOLID || I.s.brush.Style == BS_PATTERN;
    auto qtFill = [&](QPainter::CompositionMode m, const QBrush& b) {
        I.painter->setCompositionMode(m);
        I.setBrushOrigin();
        I.painter->fillRect(q, b);
        I.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    switch (code) {
    case 0x00: qtFill(QPainter::CompositionMode_Source, QBrush(Qt::black)); return;
    case 0xFF: qtFill(QPainter::CompositionMode_Source, QBrush(Qt::white)); return;
    case 0x55: qtFill(QPainter::RasterOp_NotDestination, QBrush(Qt::black)); return;
    case 0xAA: return;
    case 0xF0:
        if (I.s.brush.Style == BS_SOLID && I.fillSolid(I.toDeviceRect(x, y, w, h), I.s.brush.Color)) return;
        if (plainBrush) {
            qtFill(QPainter::CompositionMode_Source, I.makeBrush(I.s.brush));
            return;
        }
        break;
    case 0x5A:
        if (plainBrush) {
            qtFill(QPainter::RasterOp_SourceXorDestination, I.makeBrush(I.s.brush));
            return;
        }
        break;
    default: break;
    }
    I.ropBlt(I.toDeviceRect(x, y, w, h), nullptr, rop);
}

void TDeviceContext::BitBlt(int x, int y, int w, int h, const TDeviceContext& src, int sx, int sy, TRop rop)
{
    StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

void TDeviceContext::StretchBlt(int x, int y, int w, int h, const TDeviceContext& src, int sx, int sy, int sw, int sh,
                                TRop rop)
{
    DC_ACTIVE();
    auto& I = *impl_;
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
    unsigned code = (rop >> 16) & 0xFF;
    if (code == 0xCC && w > 0 && h > 0 && sw == w && sh == h) {
        const QRect dev = I.toDeviceRect(x, y, w, h), from = src.impl().toDeviceRect(sx, sy, sw, sh);
        if (dev.size() == from.size() && I.copyRows(dev, src.impl(), from)) return;
        // A bitmap's opaque pixels go onto a window straight from its rows, without a copy first.
        QPoint off;
        const QImage* pixels = src.impl().backing(off);
        const QRect sr = from.translated(off);
        if (dev.size() == from.size() && pixels && pixels->format() == QImage::Format_RGB32 &&
            pixels->rect().contains(sr) && I.painter->device() != pixels) {
            I.writeDevice(dev.topLeft(), *pixels, sr);
            return;
        }
    }
    QImage S;
    if (ropUsesSource(code)) {
        bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
        if (sw < 0) {
            sx += sw;
            sw = -sw;
        }
        if (sh < 0) {
            sy += sh;
            sh = -sh;
        }
        S = src.impl().sourceImage(src.impl().toDeviceRect(sx, sy, sw, sh));
        if (mirrorX || mirrorY) S = S.mirrored(mirrorX, mirrorY);
    }
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    const QRect dev = I.toDeviceRect(x, y, w, h);
    if (!S.isNull() && S.size() != dev.size()) S = S.scaled(dev.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (code == 0xCC) {
        I.writeDevice(dev.topLeft(), S);
        return;
    }
    I.ropBlt(dev, S.isNull() ? nullptr : &S, rop);
}

void TDeviceContext::AlphaBlend(int x, int y, int w, int h, const TDeviceContext& src, int sx, int sy, int sw, int sh,
                                TBlendFunction blend)
{
    DC_ACTIVE();
    auto& I = *impl_;
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    const QRect sr0 = src.impl().toDeviceRect(sx, sy, sw, sh);
    const QPoint sd = sr0.topLeft();
    QImage S;
    QPoint off;
    const QImage* simg = src.impl().backing(off);
    if (blend.AlphaFormat & AC_SRC_ALPHA && simg && simg->depth() == 32) {
        // The stored alpha byte is the source's own: read the pixels as premultiplied colour.
        QRect sr = sr0.translated(off).intersected(simg->rect());
        QImage raw(simg->constScanLine(0), simg->width(), simg->height(), simg->bytesPerLine(),
                   QImage::Format_ARGB32_Premultiplied);
        S = QImage(sr0.size(), QImage::Format_ARGB32_Premultiplied);
        S.fill(Qt::transparent);
        QPainter p(&S);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(sr.topLeft() - sd - off, raw, sr);
    } else {
        S = src.impl().sourceImage(sr0);
    }
    if (S.size() != QSize(w, h)) S = S.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    I.painter->save();
    I.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    I.painter->setOpacity(blend.SourceConstantAlpha / 255.0);
    I.painter->drawImage(QPoint(x, y), S);
    I.painter->restore();
}

void TDeviceContext::TransparentBlt(int x, int y, int w, int h, const TDeviceContext& src, int sx, int sy, int sw,
                                    int sh, TColor transparent)
{
    DC_ACTIVE();
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    QImage S = src.impl().sourceImage(src.impl().toDeviceRect(sx, sy, sw, sh));
    if (S.size() != QSize(w, h)) S = S.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    impl_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    impl_->painter->drawImage(QPoint(x, y), keyed(S, ColorToRGB(transparent)));
}

void TDeviceContext::DrawImage(const TRect& dst, const TPixelImage& image, const TRect& src, TRop rop)
{
    DC_ACTIVE();
    auto& I = *impl_;
    if (dst.Width() == 0 || dst.Height() == 0 || image.image.isNull()) return;
    QRect sr(src.Left, src.Top, src.Width(), src.Height());
    unsigned code = (rop >> 16) & 0xFF;
    if (code == 0xCC && dst.Width() > 0 && dst.Height() > 0 && sr.width() > 0 && sr.height() > 0) {
        I.painter->setCompositionMode(QPainter::CompositionMode_Source);
        if (I.painter->device() == &image.image) {
            // A bitmap drawn onto itself: read from a copy, the areas may overlap.
            QImage part = image.image.copy(sr).scaled(dst.Width(), dst.Height(), Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
            I.painter->drawImage(QPoint(dst.Left, dst.Top), part);
        } else if (sr.size() != QSize(dst.Width(), dst.Height()) &&
                   DCStretchRows(*this, I.toDeviceRect(dst.Left, dst.Top, dst.Width(), dst.Height()), image.image, sr,
                                 QRect(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25), false)) {
            // Sampled as the picture scaled whole and copied.
        } else if (sr.size() == QSize(dst.Width(), dst.Height())) {
            if (I.s.hasClip && I.s.clip.rectCount() > 1 && !I.scaled())
                I.writeDevice(I.toDevice(dst.Left, dst.Top), image.image, sr);
            else
                I.painter->drawImage(QPoint(dst.Left, dst.Top), image.image, sr);
        } else {
            QImage part = image.image.copy(sr).scaled(dst.Width(), dst.Height(), Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
            I.painter->drawImage(QPoint(dst.Left, dst.Top), part);
        }
        I.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    QImage S = image.image.copy(sr).convertToFormat(QImage::Format_RGB32);
    int w = dst.Width(), h = dst.Height();
    if (w < 0 || h < 0) S = S.mirrored(w < 0, h < 0);
    w = std::abs(w);
    h = std::abs(h);
    const QRect dev = I.toDeviceRect(std::min(dst.Left, dst.Right), std::min(dst.Top, dst.Bottom), w, h);
    if (S.size() != dev.size()) S = S.scaled(dev.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    I.ropBlt(dev, &S, rop);
}

void TDeviceContext::DrawImageTransparent(const TRect& dst, const TPixelImage& image, const TRect& src,
                                          TColor transparent)
{
    DC_ACTIVE();
    if (dst.Width() <= 0 || dst.Height() <= 0 || image.image.isNull()) return;
    QImage S = image.image.copy(QRect(src.Left, src.Top, src.Width(), src.Height()));
    if (S.size() != QSize(dst.Width(), dst.Height()))
        S = S.scaled(dst.Width(), dst.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    impl_->painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    impl_->painter->drawImage(QPoint(dst.Left, dst.Top), keyed(S, ColorToRGB(transparent)));
}
