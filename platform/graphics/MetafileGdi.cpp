// Pens, brushes, fonts and pixels of metafile records, from and to the painter's objects.
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/GdiConsts.h"
#include "platform/graphics/MetafileGdi_p.h"

namespace {

// The device context's six hatches: row bits of the 8 x 8 pattern, leftmost pixel in the high bit.
unsigned hatchRow(int hatch, int y)
{
    // Rows run from y = 0 at the top, and callers test a pixel with 0x80 >> x. HS_FDIAGONAL at y =
    // 3 gives 0x10, so x = 3, and the line falls to the right. The default case is the union of
    // both diagonals and serves HS_DIAGCROSS.
    switch (hatch) {
    case HS_HORIZONTAL: return y == 0 ? 0xFF : 0;
    case HS_VERTICAL: return 0x80;
    case HS_FDIAGONAL: return 0x80u >> y;
    case HS_BDIAGONAL: return 0x01u << y;
    case HS_CROSS: return y == 0 ? 0xFF : 0x80;
    default: return (0x80u >> y) | (0x01u << y);
    }
}

// The hatch an 8 x 8 two-colour texture draws, with its ink and paper.
std::optional<TMfBrush> hatchOf(const QImage& texture)
{
    if (texture.size() != QSize(8, 8)) return std::nullopt;
    const QImage img = texture.convertToFormat(QImage::Format_ARGB32);
    // Each hatch is tried in turn and the first match wins. A texture of one opaque colour
    // therefore matches HS_HORIZONTAL with equal ink and paper, which still draws as that flat
    // colour.
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        std::optional<QRgb> ink, paper;
        bool match = true;
        for (int y = 0; y < 8 && match; ++y)
            for (int x = 0; x < 8 && match; ++x) {
                const QRgb px = img.pixel(x, y);
                // The first pixel met on each side fixes that side's colour, and every later pixel
                // of the same side must equal it or the hatch is dropped.
                auto& slot = (hatchRow(hatch, y) & (0x80u >> x)) ? ink : paper;
                if (!slot) slot = px;
                match = *slot == px;
            }
        if (!match || !ink || qAlpha(*ink) != 255) continue;
        // Paper can only be painted or left out, so a half transparent one has no hatch brush to
        // stand for it.
        if (paper && qAlpha(*paper) != 0 && qAlpha(*paper) != 255) continue;
        TMfBrush b;
        b.style = BS_HATCHED;
        b.hatch = hatch;
        b.color = ToColorRef(QColor(*ink));
        b.opaque = paper && qAlpha(*paper) == 255;
        if (b.opaque) b.paper = ToColorRef(QColor(*paper));
        return b;
    }
    return std::nullopt;
}

}  // namespace

int ToUnit(qreal v)
{
    // NaN passes through a clamp unchanged, and converting it or an out-of-range value to int is
    // undefined. So NaN becomes 0 first, and infinities and huge values end at the int limits.
    if (std::isnan(v)) return 0;
    constexpr qreal lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(v), lo, hi));
}

// An empty result means that a pen record cannot express this pen, as with a gradient or a
// translucent colour; NeedsRaster relies on that. No pen at all is a valid result, PS_NULL.
std::optional<TMfPen> GdiPen(const QPen& pen)
{
    TMfPen p;
    if (pen.style() == Qt::NoPen) {
        p.style = PS_NULL;
        return p;
    }
    if (pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255) return std::nullopt;
    p.color = ToColorRef(pen.color());
    const bool cosmetic = pen.isCosmetic() || pen.widthF() == 0;
    // Width 0 marks a cosmetic pen, and QtPen turns it back into one. A real width is kept at 1 or
    // more so that a thin geometric pen does not round down into a cosmetic one.
    p.width = cosmetic ? 0 : std::max(1, ToUnit(pen.widthF()));
    const int unit = std::max(1, p.width);
    switch (pen.style()) {
    case Qt::DashLine: p.style = PS_DASH; break;
    case Qt::DotLine: p.style = PS_DOT; break;
    case Qt::DashDotLine: p.style = PS_DASHDOT; break;
    case Qt::DashDotDotLine: p.style = PS_DASHDOTDOT; break;
    case Qt::CustomDashLine: {
        // The device context's stock dashes go back to their styles, which every reader draws.
        QList<qreal> pattern = pen.dashPattern();
        // Qt counts dashes in pen widths, and QtPen divides the stock lengths by 3 for wide pens.
        // PS_DASH at width 4 is {6, 2} there, and times 3 it is {18, 6} again. The quotients are
        // whole numbers, so the exact comparison holds.
        for (auto& d : pattern) d *= cosmetic ? 1 : 3;
        p.style = pattern == QList<qreal>{18, 6}              ? PS_DASH
                  : pattern == QList<qreal>{3, 3}             ? PS_DOT
                  : pattern == QList<qreal>{9, 6, 3, 6}       ? PS_DASHDOT
                  : pattern == QList<qreal>{9, 3, 3, 3, 3, 3} ? PS_DASHDOTDOT
                                                              : PS_USERSTYLE;
        // Custom lengths are stored in logical units, not pen widths: 2.5 at width 4 becomes 10.
        // The unscaled pattern is read again here, and no length drops below 1.
        if (p.style == PS_USERSTYLE)
            for (qreal d : pen.dashPattern())
                p.dashes.push_back(static_cast<std::uint32_t>(std::max(1, ToUnit(d * unit))));
        break;
    }
    default: p.style = PS_SOLID; break;
    }
    // Only geometric pens carry cap and join bits; for the others QtPen chooses its own caps and
    // joins.
    if (!cosmetic) {
        p.style |= PS_GEOMETRIC;
        switch (pen.capStyle()) {
        case Qt::FlatCap: p.style |= PS_ENDCAP_FLAT; break;
        case Qt::SquareCap: p.style |= PS_ENDCAP_SQUARE; break;
        default: p.style |= PS_ENDCAP_ROUND; break;
        }
        switch (pen.joinStyle()) {
        case Qt::BevelJoin: p.style |= PS_JOIN_BEVEL; break;
        case Qt::RoundJoin: p.style |= PS_JOIN_ROUND; break;
        default: p.style |= PS_JOIN_MITER; break;
        }
    }
    return p;
}

QPen QtPen(const TMfPen& p)
{
    const int type = p.style & PS_STYLE_MASK;
    if (type == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(FromColorRef(p.color));
    // The type bit alone is not enough: a geometric pen of width 0 is also drawn as a cosmetic
    // hairline.
    const bool geometric = (p.style & PS_TYPE_MASK) == PS_GEOMETRIC && p.width > 0;
    pen.setWidth(geometric ? p.width : 0);
    pen.setCosmetic(!geometric);
    if (geometric) {
        switch (p.style & PS_ENDCAP_MASK) {
        case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
        case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (p.style & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: pen.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
    } else {
        // Qt's default square cap would lengthen every dash and eat into the gaps.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    }
    // The stock dashes as the device context draws them: in pixels for a thin pen, a third of
    // that in widths for a wide one.
    const qreal unit = geometric && p.width > 1 ? 3 : 1;
    // With PS_DASH at width 4, {18, 6} becomes {6, 2} pen widths, which draws 24 units on and 8
    // off.
    auto dashes = [&](QList<qreal> d) {
        for (auto& x : d) x /= unit;
        pen.setDashPattern(d);
    };
    switch (type) {
    case PS_DASH: dashes({18, 6}); break;
    case PS_DOT: dashes({3, 3}); break;
    case PS_ALTERNATE: pen.setDashPattern({1, 1}); break;
    case PS_DASHDOT: dashes({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: dashes({9, 3, 3, 3, 3, 3}); break;
    case PS_USERSTYLE: {
        QList<qreal> pattern;
        const qreal width = std::max(1, p.width);
        // Reverses the scaling in GdiPen: 10 units at width 4 give 2.5 widths. The width is at
        // least 1 here, so a hairline does not divide by zero.
        for (auto d : p.dashes) pattern << std::max<qreal>(d, 1) / width;
        // Qt needs an even number of entries, so an odd list repeats its last one. An empty list
        // counts as even, so back() is not called on it.
        if (pattern.size() % 2) pattern << pattern.back();
        if (!pattern.isEmpty()) pen.setDashPattern(pattern);
        break;
    }
    default: break;
    }
    return pen;
}

// The solid, empty and texture cases return at once, while the hatch cases only set b.hatch and
// share the alpha check and style below. Gradients and dense patterns give an empty result, which
// NeedsRaster reads as a need for pixels.
std::optional<TMfBrush> GdiBrush(const QBrush& brush)
{
    TMfBrush b;
    const QColor c = brush.color();
    switch (brush.style()) {
    case Qt::NoBrush: b.style = BS_NULL; return b;
    case Qt::SolidPattern:
        if (c.alpha() != 255) return std::nullopt;
        b.style = BS_SOLID;
        b.color = ToColorRef(c);
        return b;
    case Qt::HorPattern: b.hatch = HS_HORIZONTAL; break;
    case Qt::VerPattern: b.hatch = HS_VERTICAL; break;
    case Qt::CrossPattern: b.hatch = HS_CROSS; break;
    case Qt::BDiagPattern: b.hatch = HS_BDIAGONAL; break;
    case Qt::FDiagPattern: b.hatch = HS_FDIAGONAL; break;
    case Qt::DiagCrossPattern: b.hatch = HS_DIAGCROSS; break;
    case Qt::TexturePattern: return hatchOf(brush.textureImage());
    default: return std::nullopt;
    }
    if (c.alpha() != 255) return std::nullopt;
    b.style = BS_HATCHED;
    b.color = ToColorRef(c);
    return b;
}

QBrush QtBrush(const TMfBrush& b)
{
    switch (b.style) {
    case BS_NULL: return QBrush(Qt::NoBrush);
    case BS_HATCHED: {
        QImage img(8, 8, QImage::Format_ARGB32);
        // Without opaque paper the gaps are pixels of alpha 0, so what lies beneath shows through.
        // hatchOf reads the same alpha back as b.opaque = false, so a brush survives reading and
        // writing again.
        const QRgb ink = FromColorRef(b.color).rgb(), paper = b.opaque ? FromColorRef(b.paper).rgb() : 0;
        // The hatch may be any number a record holds; one past the end is drawn as HS_DIAGCROSS.
        const int hatch = std::clamp(b.hatch, static_cast<int>(HS_HORIZONTAL), static_cast<int>(HS_DIAGCROSS));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) img.setPixel(x, y, (hatchRow(hatch, y) & (0x80u >> x)) ? ink : paper);
        return QBrush(img);
    }
    default: return QBrush(FromColorRef(b.color));
    }
}

TMfFont GdiFont(const QFont& font, qreal angle)
{
    TMfFont f;
    // A font sized in points has no positive pixel size, so 12 pt becomes 16 px at 96 dpi.
    const qreal px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    // A negative height means the em rather than the cell, so QtFont takes 16 back from -16
    // without its 0.85 factor.
    f.height = -std::max(1, ToUnit(px));
    // Escapement counts tenths of a degree: 45 degrees are stored as 450.
    f.escapement = ToUnit(angle * 10);
    f.weight = std::clamp(static_cast<int>(font.weight()), 1, 1000);
    f.italic = font.italic();
    f.underline = font.underline();
    f.strikeOut = font.strikeOut();
    f.quality = font.styleStrategy() & QFont::NoAntialias ? NONANTIALIASED_QUALITY : DEFAULT_QUALITY;
    // The face field of a logical font holds 32 characters including the closing zero.
    f.face = font.family().left(31).toStdU16String();
    return f;
}

// The escapement is not applied, since a QFont has no rotation; whoever draws the text must turn
// it. Height 20 gives 17 px, and height 0 falls back to 11 px.
QFont QtFont(const TMfFont& f)
{
    QFont font(QString::fromStdU16String(f.face));
    // A positive height is the cell; Qt sizes by the em, which is about 0.85 of the cell here.
    const int px = f.height < 0 ? -f.height : f.height > 0 ? std::max(1, ToUnit(f.height * 0.85)) : 11;
    font.setPixelSize(std::max(1, px));
    // Weight 0 means "don't care" and becomes the normal 400.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight ? f.weight : 400, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    if (f.quality == NONANTIALIASED_QUALITY) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool NeedsRaster(const TMetafileImage& image, const TMetafileRecord& r)
{
    switch (r.kind) {
    case TMetafileRecord::Polyline:
    case TMetafileRecord::Polygon:
    case TMetafileRecord::Rect:
    case TMetafileRecord::Ellipse:
    case TMetafileRecord::Path:
        // Index 0 stands for no pen or brush, so it is tested before the tables are looked up.
        return (r.pen && !GdiPen(image.pens[r.pen])) || (r.brush && !GdiBrush(image.brushes[r.brush]));
    default: return false;
    }
}

QImage RasterPiece(const TMetafileImage& image, const TMetafileRecord& record, QSize frame, QRect& where)
{
    where = RecordBounds(image, record).toAlignedRect() & QRect(QPoint(0, 0), frame);
    // A record wholly outside the frame gives a null image and an empty where.
    if (where.isEmpty()) return {};
    QImage piece(where.size(), QImage::Format_ARGB32_Premultiplied);
    piece.fill(Qt::transparent);
    QPainter p(&piece);
    // Moves the visible part's corner to the origin: with where at (30, 40), that picture point
    // lands on pixel (0, 0).
    p.translate(-where.topLeft());
    TMetafileRecord r = record;
    // The piece starts transparent, so the record's own mode would combine with nothing here. The
    // copy is drawn plainly and the mode is left to the caller.
    r.mode = QPainter::CompositionMode_SourceOver;
    PlayRecord(p, image, r);
    return piece;
}

std::vector<std::uint32_t> TextAdvances(const QFont& font, const QString& text)
{
    QFontMetricsF fm(font);
    std::vector<std::uint32_t> dx(static_cast<std::size_t>(text.size()));
    int before = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Rounding the running width, not each character, keeps errors from adding up. Three
        // characters of 6.4 end at 6, 13 and 19, so the advances are 6, 7 and 6.
        const int after = ToUnit(fm.horizontalAdvance(text.left(i + 1)));
        dx[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(std::max(0, after - before));
        // A prefix can be narrower than the one before it. Keeping the widest end means that ends
        // of 10, 9 and 15 give advances 10, 0 and 5, which still sum to 15.
        before = std::max(before, after);
    }
    return dx;
}

namespace {

void putAt16(std::vector<Byte>& v, std::size_t at, std::uint32_t x)
{
    v[at] = static_cast<Byte>(x);
    v[at + 1] = static_cast<Byte>(x >> 8);
}
void putAt32(std::vector<Byte>& v, std::size_t at, std::uint32_t x)
{
    putAt16(v, at, x & 0xFFFF);
    putAt16(v, at + 2, x >> 16);
}
std::uint32_t get32(const Byte* p)
{
    // The top byte is widened before the shift, because as an int it could run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t get16(const Byte* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

TMfDib MakeDib(const QImage& image, bool alpha)
{
    TMfDib dib;
    const int w = image.width(), h = image.height();
    const int bpp = alpha ? 32 : 24;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored in 16.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
    dib.header.assign(40, 0);
    putAt32(dib.header, 0, 40);
    putAt32(dib.header, 4, static_cast<std::uint32_t>(w));
    putAt32(dib.header, 8, static_cast<std::uint32_t>(h));
    putAt16(dib.header, 12, 1);
    putAt16(dib.header, 14, static_cast<std::uint32_t>(bpp));
    putAt32(dib.header, 20, static_cast<std::uint32_t>(stride * h));
    putAt32(dib.header, 24, 3780);  // 96 dpi in pixels per metre
    putAt32(dib.header, 28, 3780);
    dib.bits.assign(stride * h, 0);
    QImage src;
    if (alpha) {
        src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else {
        src = QImage(image.size(), QImage::Format_RGB32);
        // 24-bit pixels cannot hold transparency, so the picture is laid over white first.
        src.fill(Qt::white);
        QPainter p(&src);
        p.drawImage(0, 0, image);
    }
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // A positive height in the header means bottom-up rows, so y = 0 goes into the last one.
        Byte* out = dib.bits.data() + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x];
            *out++ = static_cast<Byte>(qBlue(px));
            *out++ = static_cast<Byte>(qGreen(px));
            *out++ = static_cast<Byte>(qRed(px));
            if (alpha) *out++ = static_cast<Byte>(qAlpha(px));
        }
    }
    return dib;
}

// Anything refused gives a null image. Sizes are checked before the bytes they cover are read.
QImage ReadDib(const Byte* info, std::size_t infoSize, const Byte* bits, std::size_t bitsSize, bool alpha)
{
    if (!info || infoSize < 40) return {};
    const std::uint32_t headerSize = get32(info);
    if (headerSize < 40 || headerSize > infoSize) return {};
    const auto w = static_cast<std::int32_t>(get32(info + 4));
    const auto rawH = static_cast<std::int32_t>(get32(info + 8));
    const int bpp = get16(info + 14);
    const std::uint32_t compression = get32(info + 16);
    std::uint32_t used = get32(info + 32);
    // A negative height marks top-down rows and is negated below, which the smallest int32 would
    // overflow.
    if (w <= 0 || rawH == 0 || rawH == std::numeric_limits<std::int32_t>::min()) return {};
    const bool topDown = rawH < 0;
    const std::int32_t h = topDown ? -rawH : rawH;
    // The product is taken in 64 bits so that it cannot wrap. 8192 x 8192 is exactly at the limit
    // and still accepted.
    if (static_cast<std::int64_t>(w) * h > (1LL << 26)) return {};
    constexpr std::uint32_t BI_RGB = 0, BI_BITFIELDS = 3;
    if (compression != BI_RGB && !(compression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return {};
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return {};
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t tableAt = headerSize;
    if (compression == BI_BITFIELDS) {
        // Headers of 52 bytes or more contain the masks; after a shorter one they follow as 12
        // extra bytes, which also push the colour table back.
        if (headerSize >= 52) {
            masks[0] = get32(info + 40), masks[1] = get32(info + 44), masks[2] = get32(info + 48);
        } else {
            if (infoSize < headerSize + 12) return {};
            masks[0] = get32(info + headerSize), masks[1] = get32(info + headerSize + 4),
            masks[2] = get32(info + headerSize + 8);
            tableAt += 12;
        }
    } else if (bpp == 16) {
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    }
    std::vector<QRgb> table;
    if (bpp <= 8) {
        // Zero means a full table, and a count too large for the depth is cut to it: 300 at 8 bits
        // becomes 256.
        if (used == 0 || used > (1u << bpp)) used = 1u << bpp;
        if (infoSize < tableAt + used * 4) return {};
        for (std::uint32_t i = 0; i < used; ++i) {
            const Byte* q = info + tableAt + i * 4;
            table.push_back(qRgb(q[2], q[1], q[0]));
        }
    }
    const std::size_t stride = ((static_cast<std::size_t>(w) * bpp + 31) / 32) * 4;
    if (!bits || bitsSize < stride * static_cast<std::size_t>(h)) return {};
    auto channel = [](std::uint32_t v, std::uint32_t mask) -> int {
        // Without this return, the search for the lowest set bit would find none in an empty mask.
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const std::uint32_t m = mask >> shift;
        // Stretches the field to 0..255: with mask 0x7C00 the field's maximum is 31, so 31 gives
        // 255 and 16 gives 131.
        return static_cast<int>(((v >> shift) & m) * 255 / m);
    };
    QImage img(w, h, alpha && bpp == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const Byte* row = bits + stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb px = 0;
            switch (bpp) {
            // The table may be shorter than the depth allows, so indexes past its end use the last
            // entry: with 10 colours, 12 reads entry 9.
            case 1: px = table[std::min<std::size_t>((row[x / 8] >> (7 - x % 8)) & 1, table.size() - 1)]; break;
            case 4: px = table[std::min<std::size_t>((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF, table.size() - 1)]; break;
            case 8: px = table[std::min<std::size_t>(row[x], table.size() - 1)]; break;
            case 16: {
                const std::uint32_t v = get16(row + x * 2);
                px = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            case 24: px = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
            default: {
                const Byte* q = row + x * 4;
                // Masked pixels come out opaque even when alpha was asked for, as only three masks
                // are read.
                if (compression == BI_BITFIELDS) {
                    const std::uint32_t v = get32(q);
                    px = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                } else if (alpha) {
                    const int a = q[3];
                    // In a premultiplied image no channel may exceed alpha, so red 180 at alpha
                    // 100 is cut to 100.
                    px = qRgba(std::min<int>(q[2], a), std::min<int>(q[1], a), std::min<int>(q[0], a), a);
                } else {
                    px = qRgb(q[2], q[1], q[0]);
                }
                break;
            }
            }
            out[x] = px;
        }
    }
    return img;
}
