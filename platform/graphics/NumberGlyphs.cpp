/*
 * Measures and lays out a line by adding up per-character tables instead of shaping it. Width
 * checks that every character is in the set and fills the advance and kerning tables on its first
 * accepted line; Runs goes through Width first, then shapes each character once and places those
 * glyphs. Both walk the line with layLine, so the measured width and the glyph positions come from
 * the same sums. The tables are never refilled, so an object stays bound to the first font and
 * device it measured with.
 */
#include "platform/graphics/NumberGlyphs_p.h"

#include <QFontMetricsF>
#include <string>

#include "platform/graphics/DeviceContext_p.h"

namespace {

bool fromCharacters = true;

// Where a character stands among the number characters; -1 when it is none of them.
int charIndex(QChar c)
{
    const char16_t* at = std::char_traits<char16_t>::find(TNumberGlyphs::Chars, TNumberGlyphs::CharCount, c.unicode());
    return at ? static_cast<int>(at - TNumberGlyphs::Chars) : -1;
}

// Where each character of a line of number characters starts (its index among them and its x),
// at the sums of the advances and kerning before it; returns the line's width. Advances are whole
// 64ths of a pixel: the sums are exact.
template <class Each>
qreal layLine(const std::array<qreal, TNumberGlyphs::CharCount>& advance,
              const std::array<qreal, TNumberGlyphs::CharCount * TNumberGlyphs::CharCount>& kerning,
              const QString& line, Each&& each)
{
    // One past the last index marks "no character yet", so the first character gets no advance or
    // kerning before it.
    constexpr std::size_t none = TNumberGlyphs::CharCount;
    qreal x = 0;
    std::size_t before = none;
    for (const QChar c : line) {
        // A -1 would turn into a huge index here, so callers pass only lines Width has accepted.
        const auto at = static_cast<std::size_t>(charIndex(c));
        if (before != none) x += advance[before] + kerning[before * TNumberGlyphs::CharCount + at];
        each(at, x);
        before = at;
    }
    return before == none ? 0 : x + advance[before];
}

}  // namespace

void TNumberGlyphs::SetEnabled(bool on) { fromCharacters = on; }
bool TNumberGlyphs::Enabled() { return fromCharacters; }

bool TNumberGlyphs::Width(const QFont& font, const QString& line, const QPaintDevice* device, qreal& width)
{
    if (!fromCharacters || line.isEmpty()) return false;
    for (const QChar c : line)
        if (charIndex(c) < 0) return false;
    if (!measured_) {
        const QFontMetricsF fm(font, device);
        for (std::size_t i = 0; i < CharCount; ++i) advance_[i] = fm.horizontalAdvance(QString(QChar(Chars[i])));
        for (std::size_t i = 0; i < CharCount; ++i)
            for (std::size_t j = 0; j < CharCount; ++j) {
                const QString pair = QString(QChar(Chars[i])) + QChar(Chars[j]);
                // Row i is the left character, column j the right: a pair 13 wide whose characters
                // are 7 each stores -1.
                kerning_[i * CharCount + j] = fm.horizontalAdvance(pair) - advance_[i] - advance_[j];
            }
        measured_ = true;
    }
    width = layLine(advance_, kerning_, line, [](std::size_t, qreal) {});
    return true;
}

bool TNumberGlyphs::Runs(const QFont& font, const QString& line, const QPaintDevice* device, QList<QGlyphRun>& runs)
{
    if (qreal width = 0; !Width(font, line, device, width)) return false;
    if (!shaped_) {
        // Set before the attempt, so a font that fails is not shaped again; glyphs_ then stays
        // empty and each later call returns false.
        shaped_ = true;
        for (std::size_t i = 0; i < CharCount; ++i) {
            const QList<QGlyphRun> alone = ShapeLine(QString(QChar(Chars[i])), font, device);
            // One run can carry the whole line only if each character gives a single glyph at x 0
            // in the same raw font.
            if (alone.size() != 1 || alone[0].glyphIndexes().size() != 1 || alone[0].positions()[0].x() != 0 ||
                (i > 0 && alone[0].rawFont() != glyphs_[0].rawFont())) {
                glyphs_.clear();
                break;
            }
            glyphs_.push_back(alone[0]);
        }
    }
    if (glyphs_.size() != CharCount) return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(line.size());
    positions.reserve(line.size());
    layLine(advance_, kerning_, line, [&](std::size_t at, qreal x) {
        const QGlyphRun& glyph = glyphs_[at];
        indexes.append(glyph.glyphIndexes()[0]);
        positions.append(QPointF(x, glyph.positions()[0].y()));
    });
    // Copied for its raw font and other settings; its glyph and position are replaced below.
    QGlyphRun run = glyphs_[static_cast<std::size_t>(charIndex(line[0]))];
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    runs = {run};
    return true;
}
