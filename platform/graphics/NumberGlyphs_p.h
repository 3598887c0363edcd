#pragma once
// Numbers set from their characters. The characters numbers are written with are measured and
// shaped once per font: each one's advance, what kerning adds to each pair of them, and each one's
// glyph shaped alone. A line of them only is then measured as the sum and set at the summed
// positions, as shaping the whole line would: axis labels and logged readings are new numbers
// every frame, and shaping each cost more than drawing it.
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <array>
#include <vector>

class QPaintDevice;

class TNumberGlyphs {
public:
    // The characters numbers are written with.
    static constexpr char16_t Chars[] = u"0123456789+-.,eE ";
    static constexpr std::size_t CharCount = std::size(Chars) - 1;

    // One font on one device throughout. False for an empty line or one with other characters:
    // it is measured or shaped whole.
    bool Width(const QFont& font, const QString& line, const QPaintDevice* device, qreal& width);
    // Also false where the characters did not shape alone into one glyph each of one font.
    bool Runs(const QFont& font, const QString& line, const QPaintDevice* device, QList<QGlyphRun>& runs);

    // Off: lines are measured and laid out by shaping them whole (tests compare the two).
    static void SetEnabled(bool on);
    static bool Enabled();

private:
    bool measured_ = false;
    std::array<qreal, CharCount> advance_{};
    std::array<qreal, CharCount * CharCount> kerning_{};
    bool shaped_ = false;
    std::vector<QGlyphRun> glyphs_;
};
