// Text of the antialiased graphics: fonts made once per size and device, lines drawn from cached
// glyph runs on raster surfaces, or written into a bitmap's rows from their glyphs' stamps.
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QStringList>
#include <unordered_map>

#include "platform/graphics/GPDraw_p.h"
#include "platform/graphics/GlyphStamps_p.h"
#include "platform/graphics/NumberGlyphs_p.h"

using tvgdiplus::GraphicsPaint;
using tvgpdraw::finite;

namespace {

// The em of a font in world units on a graphics.
double emWorld(const TGPFont::Impl& font, const TGPGraphics::Impl& g)
{
    return font.unit == UnitWorld ? font.size : font.EmPixels(96.0) / g.PageScale();
}

bool textAntialiased(TGPTextRenderingHint hint)
{
    return hint != TextRenderingHintSingleBitPerPixel && hint != TextRenderingHintSingleBitPerPixelGridFit;
}

// Labels are single lines: they are not split.
QStringList linesOf(const String& text)
{
    QString all = QString::fromStdString(text);
    if (!all.contains(QLatin1Char('\n'))) return QStringList(std::move(all));
    return all.split(QLatin1Char('\n'));
}

// A font as made for one device, with what was measured and shaped in it: axis labels draw and
// measure the same short texts every frame, and making a font and shaping a text cost more than
// drawing it. Keyed by everything the font is made from.
struct MadeFontKey {
    QString family;
    double em, dpi;
    int style;
    bool antialias;
    bool operator==(const MadeFontKey&) const = default;
};

struct MadeFontHash {
    std::size_t operator()(const MadeFontKey& k) const
    {
        return qHashMulti(0, k.family, k.em, k.dpi, k.style, k.antialias);
    }
};

// A single line's glyph stamps, by the 64ths of a pixel past the whole one its baseline starts at
// and the render hints it is drawn with.
struct StampedKey {
    String text;
    int fractionX, fractionY, hints;
    bool operator==(const StampedKey&) const = default;
};

struct StampedKeyHash {
    std::size_t operator()(const StampedKey& k) const
    {
        return std::hash<String>()(k.text) ^ (std::size_t(k.fractionX) << 20 | std::size_t(k.fractionY) << 26 |
                                             std::size_t(k.hints) << 32);
    }
};

struct StampedLine {
    std::vector<TGlyphStamp> stamps;
    bool unstampable = false;  // the painter draws it
};

struct MadeFont {
    QFont font;
    qreal ascent = 0, lineSpacing = 0;
    std::unordered_map<QString, qreal> widths;
    TNumberGlyphs numbers;
    // Glyphs of single lines, positions from the baseline's start; an empty list for lines the
    // painter must draw itself.
    std::unordered_map<QString, QList<QGlyphRun>> glyphs;
    const QList<QGlyphRun>& glyphRuns(const QString& line, const QPaintDevice* device);
    // The masks the stamps point into, and the stamps.
    TGlyphMasks masks;
    std::unordered_map<StampedKey, StampedLine, StampedKeyHash> stamped;
    const StampedLine& stampedLine(const StampedKey& key, const QPaintDevice* device);
};

MadeFont& madeFont(const TGPFont::Impl& font, double em, const QPaintDevice* device, bool antialias)
{
    thread_local std::unordered_map<MadeFontKey, MadeFont, MadeFontHash> made;
    // What was measured and set the other way is forgotten when the way changes.
    thread_local bool fromCharacters = TNumberGlyphs::Enabled();
    if (fromCharacters != TNumberGlyphs::Enabled()) {
        made.clear();
        fromCharacters = TNumberGlyphs::Enabled();
    }
    const double dpi = device->logicalDpiY();
    MadeFontKey key{font.family, em, dpi, font.style, antialias};
    const auto found = made.find(key);
    if (found != made.end()) return found->second;
    // Bounded: a handful of fonts draw a chart.
    if (made.size() >= 32) made.clear();
    MadeFont& m = made[std::move(key)];
    m.font = font.Make(em, dpi, antialias);
    const QFontMetricsF fm(m.font, device);
    m.ascent = fm.ascent();
    m.lineSpacing = fm.lineSpacing();
    return m;
}

qreal lineWidth(MadeFont& m, const QString& line, const QPaintDevice* device)
{
    const auto found = m.widths.find(line);
    if (found != m.widths.end()) return found->second;
    if (m.widths.size() >= 1024) m.widths.clear();
    qreal width = 0;
    if (!m.numbers.Width(m.font, line, device, width)) width = QFontMetricsF(m.font, device).horizontalAdvance(line);
    return m.widths.emplace(line, width).first->second;
}

const QList<QGlyphRun>& MadeFont::glyphRuns(const QString& line, const QPaintDevice* device)
{
    const auto found = glyphs.find(line);
    if (found != glyphs.end()) return found->second;
    if (glyphs.size() >= 1024) glyphs.clear();
    QList<QGlyphRun> runs;
    if (!numbers.Runs(font, line, device, runs)) runs = ShapeLine(line, font, device);
    return glyphs.emplace(line, std::move(runs)).first->second;
}

const StampedLine& MadeFont::stampedLine(const StampedKey& key, const QPaintDevice* device)
{
    const auto found = stamped.find(key);
    if (found != stamped.end()) return found->second;
    // Every glyph at each of its fractions would grow the masks without end: the stamps go with them.
    if (masks.Size() >= 4096) masks = TGlyphMasks(), stamped.clear();
    if (stamped.size() >= 1024) stamped.clear();
    StampedLine& line = stamped[key];
    // The glyphs' places moved by the baseline's fraction: a glyph's mask is the painter's at the
    // fraction it lands on.
    QList<QGlyphRun> runs = glyphRuns(QString::fromStdString(key.text), device);
    const QPointF by(key.fractionX / 64.0, key.fractionY / 64.0);
    for (QGlyphRun& run : runs) {
        QList<QPointF> places = run.positions();
        for (QPointF& place : places) place += by;
        run.setPositions(places);
    }
    line.unstampable = runs.isEmpty() || !masks.Stamps(runs, QPainter::RenderHints(key.hints), line.stamps);
    return line;
}

// A single line in a solid opaque colour onto the context's own bitmap, under nothing but a shift:
// written into the rows from its glyphs' stamps, the pixels the painter draws. False when the
// painter must draw it.
bool stampedText(TGPGraphics::Impl& g, const String& text, const TGPFont::Impl& font, const TGPRectF& layout,
                 const TGPBrush::Impl& brush)
{
    if (brush.type != BrushTypeSolidColor || qAlpha(brush.color) != 255 || text.find('\n') != String::npos)
        return false;
    QPointF offset;
    QRect clip;
    if (!tvgpdraw::rowTarget(g, offset, clip)) return false;
    QPainter::RenderHints hints;
    const QImage* surface = DCStampSurface(*g.dc, hints);
    if (!surface) return false;
    // As GraphicsPaint sets them for the painter.
    hints.setFlag(QPainter::Antialiasing, true);
    hints.setFlag(QPainter::SmoothPixmapTransform, g.interpolation != InterpolationModeNearestNeighbor);
    MadeFont& made = madeFont(font, emWorld(font, g), surface, textAntialiased(g.textHint));
    // The baseline's start in 64ths of a device pixel, where the painter places glyphs.
    const double x64 = (layout.X + offset.x()) * 64, y64 = (layout.Y + made.ascent + offset.y()) * 64;
    if (!(std::abs(x64) < 1e9 && std::abs(y64) < 1e9) || x64 != std::floor(x64) || y64 != std::floor(y64))
        return false;
    const auto x = static_cast<long long>(x64), y = static_cast<long long>(y64);
    const int fractionX = int(x - 64 * static_cast<long long>(std::floor(x64 / 64)));
    const int fractionY = int(y - 64 * static_cast<long long>(std::floor(y64 / 64)));
    const StampedLine& line = made.stampedLine({text, fractionX, fractionY, int(hints.toInt())}, surface);
    if (line.unstampable) return false;
    DCBlendGlyphStamps(*g.dc, QPoint(int((x - fractionX) / 64), int((y - fractionY) / 64)), line.stamps, brush.color,
                       clip);
    return true;
}

}  // namespace

void tvgdiplus::SetNumbersFromCharacters(bool on) { TNumberGlyphs::SetEnabled(on); }

TGPStatus TGPGraphics::DrawString(const String& text, const TGPFont& font, const TGPRectF& layout,
                                  const TGPStringFormat* /*format*/, const TGPBrush& brush)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!font.impl() || !finite({layout.X, layout.Y})) return SetStatus(InvalidParameter);
    if (text.empty() || stampedText(*impl_, text, *font.impl(), layout, *brush.impl())) return Ok;
    GraphicsPaint p(*impl_);
    if (!p) return Ok;
    MadeFont& made = madeFont(*font.impl(), emWorld(*font.impl(), *impl_), p->device(), textAntialiased(impl_->textHint));
    const QFont& qf = made.font;
    const TGPBrush::Impl& b = *brush.impl();
    QBrush qb;
    const bool native = b.qtBrush(qb, p.Full()) && !(b.type == BrushTypeTextureFill && b.wrap == WrapModeClamp);
    // Recording and printing engines keep texts as texts.
    const bool raster = p->paintEngine()->type() == QPaintEngine::Raster;
    QPainterPath glyphs;
    double baseline = layout.Y + made.ascent;
    p->setFont(qf);
    p->setPen(QPen(qb, 1));
    for (const QString& line : linesOf(text)) {
        const QList<QGlyphRun>* runs = native && raster ? &made.glyphRuns(line, p->device()) : nullptr;
        if (runs && !runs->isEmpty())
            for (const QGlyphRun& run : *runs) p->drawGlyphRun(QPointF(layout.X, baseline), run);
        else if (native)
            p->drawText(QPointF(layout.X, baseline), line);
        else
            glyphs.addText(QPointF(layout.X, baseline), qf, line);
        baseline += made.lineSpacing;
    }
    if (!native) b.Fill(*p, glyphs);
    return Ok;
}

TGPStatus TGPGraphics::MeasureString(const String& text, const TGPFont& font, const TGPRectF& layout,
                                     const TGPStringFormat* /*format*/, TGPRectF& boundingBox)
{
    if (!impl_) return NotMade();
    if (!font.impl()) return SetStatus(InvalidParameter);
    boundingBox = {layout.X, layout.Y, 0, 0};
    if (text.empty()) return Ok;
    const QImage& reference = tvgdiplus::ReferenceDevice();
    MadeFont& made = madeFont(*font.impl(), emWorld(*font.impl(), *impl_), &reference, true);
    double width = 0;
    const QStringList lines = linesOf(text);
    for (const QString& line : lines) width = std::max(width, lineWidth(made, line, &reference));
    boundingBox.Width = float(width);
    boundingBox.Height = float(made.lineSpacing * lines.size());
    return Ok;
}
