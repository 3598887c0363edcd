// Text of the antialiased graphics: fonts made once per size and device, lines drawn from cached
// glyph runs on raster surfaces.
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QStringList>
#include <unordered_map>

#include "platform/graphics/GPDraw_p.h"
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

struct MadeFont {
    QFont font;
    qreal ascent = 0, lineSpacing = 0;
    std::unordered_map<QString, qreal> widths;
    TNumberGlyphs numbers;
    // Glyphs of single lines, positions from the baseline's start; an empty list for lines the
    // painter must draw itself.
    std::unordered_map<QString, QList<QGlyphRun>> glyphs;
    const QList<QGlyphRun>& glyphRuns(const QString& line, const QPaintDevice* device);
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

}  // namespace

void tvgdiplus::SetNumbersFromCharacters(bool on) { TNumberGlyphs::SetEnabled(on); }

TGPStatus TGPGraphics::DrawString(const String& text, const TGPFont& font, const TGPRectF& layout,
                                  const TGPStringFormat* /*format*/, const TGPBrush& brush)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!font.impl() || !finite({layout.X, layout.Y})) return SetStatus(InvalidParameter);
    if (text.empty()) return Ok;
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
