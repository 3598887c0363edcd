#include "platform/graphics/GlyphStamps_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/graphics/PixelBlend_p.h"

namespace {

bool stampsOn = true;

// An opaque colour over a pixel at a glyph's coverage, as the painter blends a glyph's pixel:
// source-over of the colour scaled by the coverage. Full coverage gives the colour and none the
// pixel, by the same steps.
inline QRgb blendCover(QRgb pixel, QRgb color, uint cover)
{
    const QRgb s = ByteMul(color, cover);
    return s + ByteMul(pixel, 255 - qAlpha(s));
}

// blendCover along a row of n pixels, each at its own coverage: four at a time where the processor
// has vectors, four without coverage left as they are (masks are whole fours wide).
void blendCoverRow(QRgb* line, const uchar* cover, int n, QRgb color)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), full = _mm_set1_epi16(255);
    const __m128i ink = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    // Each channel times its factor / 255, rounded as ByteMul does.
    const auto share = [&](__m128i v, __m128i k) {
        v = _mm_mullo_epi16(v, k);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
    };
    const auto blendFour = [&](QRgb* p, std::uint32_t four) {
        // Each pixel's coverage in its four channels.
        __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);
        const __m128i a01 = _mm_unpacklo_epi8(a, zero), a23 = _mm_unpackhi_epi8(a, zero);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i d01 = _mm_unpacklo_epi8(d, zero), d23 = _mm_unpackhi_epi8(d, zero);
        const __m128i o01 = _mm_add_epi16(share(ink, a01), share(d01, _mm_sub_epi16(full, a01)));
        const __m128i o23 = _mm_add_epi16(share(ink, a23), share(d23, _mm_sub_epi16(full, a23)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(o01, o23));
    };
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, cover + x, 4);
        if (four) blendFour(line + x, four);
    }
    // What a clip leaves of a row.
    for (; x < n; ++x)
        if (const uint c = cover[x]) line[x] = blendCover(line[x], color, c);
#else
    for (int x = 0; x < n; ++x)
        if (const uint c = cover[x]) line[x] = blendCover(line[x], color, c);
#endif
}

// A position in 64ths of a pixel as its whole pixel (rounded down) and the 64ths past it; false
// when it is not on a 64th (the painter's fixed point would move it).
bool split64(qreal v, int& whole, int& fraction)
{
    const qreal at = v * 64;
    if (!(std::fabs(at) < 1e9) || at != std::floor(at)) return false;
    const auto n = static_cast<long long>(at);
    const long long w = n >= 0 ? n / 64 : -((-n + 63) / 64);
    whole = static_cast<int>(w);
    fraction = static_cast<int>(n - w * 64);
    return true;
}

}  // namespace

void SetGlyphStamps(bool on) { stampsOn = on; }
bool GlyphStampsOn() { return stampsOn; }

bool TGlyphMasks::Stamps(const QList<QGlyphRun>& runs, QPainter::RenderHints hints, std::vector<TGlyphStamp>& stamps)
{
    stamps.clear();
    for (const QGlyphRun& run : runs) {
        if (run.overline() || run.underline() || run.strikeOut()) return false;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.size() != positions.size()) return false;
        const QRawFont font = run.rawFont();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            int x, y, fx, fy;
            if (!split64(positions[i].x(), x, fx) || !split64(positions[i].y(), y, fy)) return false;
            const TGlyphMask* m = mask(font, glyphs[i], fx, fy, hints);
            if (!m) return false;
            if (m->width > 0) stamps.push_back({m, x, y});
        }
    }
    return true;
}

const TGlyphMask* TGlyphMasks::mask(const QRawFont& font, quint32 glyph, int fractionX, int fractionY,
                                    QPainter::RenderHints hints)
{
    if (glyph >= (1u << 24)) return nullptr;
    auto slot = std::find(fonts_.begin(), fonts_.end(), font);
    if (slot == fonts_.end()) {
        if (fonts_.size() >= 4096) return nullptr;
        slot = fonts_.insert(fonts_.end(), font);
    }
    const std::uint64_t key = static_cast<std::uint64_t>(slot - fonts_.begin()) | std::uint64_t(glyph) << 12 |
                              std::uint64_t(fractionX) << 36 | std::uint64_t(fractionY) << 42 |
                              std::uint64_t(hints.toInt() & 0xFF) << 48;
    if (const auto known = masks_.find(key); known != masks_.end()) return known->second.get();
    std::unique_ptr<TGlyphMask>& made = masks_[key];

    // Glyphs the painter draws as paths (over 64 pixels) are filled with their neighbours, not
    // blitted one by one.
    const qreal pixelSize = font.pixelSize();
    if (!(pixelSize > 0) || pixelSize > 64) return nullptr;
    const int size = static_cast<int>(std::ceil(pixelSize));
    const int width = 5 * size + 32, height = 5 * size + 32, originX = 2 * size + 16, originY = 3 * size + 16;
    QGlyphRun alone;
    alone.setRawFont(font);
    alone.setGlyphIndexes({glyph});
    alone.setPositions({QPointF(0, 0)});
    const auto drawn = [&](QRgb ink, QRgb paper) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(paper);
        QPainter p(&image);
        p.setRenderHints(QPainter::RenderHints(0xFF), false);
        p.setRenderHints(hints, true);
        p.setPen(QColor::fromRgb(ink));
        p.drawGlyphRun(QPointF(originX + fractionX / 64.0, originY + fractionY / 64.0), alone);
        return image;
    };

    // White on black gives the coverage in every channel.
    const QImage white = drawn(0xFFFFFFFF, 0xFF000000);
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(white.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            if (qRed(p) != qGreen(p) || qRed(p) != qBlue(p)) return nullptr;
            if (qRed(p) == 0) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    auto mask = std::make_unique<TGlyphMask>();
    if (right >= 0) {
        // Touching the edge: it may reach beyond.
        if (left == 0 || top == 0 || right == width - 1 || bottom == height - 1) return nullptr;
        // Whole fours wide, the rest without coverage: rows are blended four pixels at a time.
        mask->x = left - originX, mask->y = top - originY;
        mask->width = (right - left + 4) & ~3, mask->height = bottom - top + 1;
        mask->cover.resize(static_cast<std::size_t>(mask->width) * mask->height);
        for (int y = 0; y < mask->height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(white.constScanLine(top + y));
            for (int x = left; x <= right; ++x)
                mask->cover[static_cast<std::size_t>(y) * mask->width + (x - left)] = static_cast<uchar>(qRed(line[x]));
        }
    }
    // The same glyph over two other pairs of colours must come out as the rows blend it. The
    // mask's place and coverage are read once: this runs for every pixel of each new glyph.
    const int maskLeft = originX + mask->x, maskTop = originY + mask->y, maskWidth = mask->width,
              maskHeight = mask->height;
    const uchar* const cover = mask->cover.data();
    for (const auto& [ink, paper] : {std::pair<QRgb, QRgb>{0xFFC8641E, 0xFF148CFA}, {0xFF000000, 0xFFFFFFFF}}) {
        const QImage check = drawn(ink, paper);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(check.constScanLine(y));
            const int my = y - maskTop;
            const bool row = my >= 0 && my < maskHeight;
            for (int x = 0; x < width; ++x) {
                const int mx = x - maskLeft;
                const uint c = row && mx >= 0 && mx < maskWidth ? cover[static_cast<std::size_t>(my) * maskWidth + mx] : 0;
                if (line[x] != (c ? blendCover(paper, ink, c) : paper)) return nullptr;
            }
        }
    }
    made = std::move(mask);
    return made.get();
}

void BlendGlyphStamps(QImage& image, QPoint at, const std::vector<TGlyphStamp>& stamps, QRgb color,
                      const QRegion* clip)
{
    const QRgb ink = color | 0xFF000000u;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const QRect bounds = image.rect();
    const auto blend = [&](const TGlyphMask& m, const QRect& placed, const QRect& part) {
        for (int y = part.top(); y <= part.bottom(); ++y)
            blendCoverRow(reinterpret_cast<QRgb*>(bits + y * stride) + part.left(),
                          m.cover.data() + static_cast<std::size_t>(y - placed.top()) * m.width +
                              (part.left() - placed.left()),
                          part.width(), ink);
    };
    for (const TGlyphStamp& stamp : stamps) {
        const TGlyphMask& m = *stamp.mask;
        const QRect placed(at.x() + stamp.x + m.x, at.y() + stamp.y + m.y, m.width, m.height);
        if (!clip) {
            const QRect part = placed.intersected(bounds);
            if (!part.isEmpty()) blend(m, placed, part);
            continue;
        }
        for (const QRect& c : *clip) {
            const QRect part = placed.intersected(c).intersected(bounds);
            if (!part.isEmpty()) blend(m, placed, part);
        }
    }
}
