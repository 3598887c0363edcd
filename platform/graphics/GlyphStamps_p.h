#pragma once
// Texts written straight into the rows of a 32-bit bitmap from their glyphs' coverage. For each
// short text (an axis label) the painter builds a text item, looks its glyphs up and blits each
// one through its clip checks, which costs several times the few hundred pixels the text covers.
// A glyph's coverage at its fraction of a pixel is taken once from the painter itself, the glyph
// drawn alone white on black, and checked against the blend the rows apply on two other pairs of
// colours: a font the painter blends any other way (gamma-corrected, subpixel) keeps the painter.
// Glyphs are blended one after another as the painter does, so overlapping ones give the same
// pixels.
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// A glyph's coverage (0..255), its top left relative to the whole pixel the glyph stands on; whole
// fours of pixels wide, those past the glyph without coverage.
struct TGlyphMask {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uchar> cover;  // width * height, row by row
};

// A glyph of a text: its mask at a whole-pixel offset from the start of the text's baseline.
struct TGlyphStamp {
    const TGlyphMask* mask;
    int x, y;
};

// The masks of the glyphs of one font's texts, made on first use and kept. Stamps point into it:
// they are dropped with it.
class TGlyphMasks {
public:
    // The stamps of a text's glyph runs drawn with these render hints; false when a glyph cannot
    // be drawn from a mask (a position not on a 64th of a pixel, a glyph the painter draws as a
    // path or blends otherwise), and the text must go through the painter.
    bool Stamps(const QList<QGlyphRun>& runs, QPainter::RenderHints hints, std::vector<TGlyphStamp>& stamps);
    // How many masks are kept (bounded by the callers, who drop their stamps with the masks).
    std::size_t Size() const { return masks_.size(); }

private:
    const TGlyphMask* mask(const QRawFont& font, quint32 glyph, int fractionX, int fractionY,
                           QPainter::RenderHints hints);

    std::vector<QRawFont> fonts_;  // a mask's font by its place here
    // By font, glyph, fractions and hints; null where the glyph is unfit. Node-based: the masks
    // stay where they are while others are added.
    std::unordered_map<std::uint64_t, std::unique_ptr<TGlyphMask>> masks_;
};

// Blends a text's stamps, its baseline starting at the device point `at`, in an opaque colour
// into a 32-bit image (RGB32 or premultiplied ARGB32), inside the clip rectangles (device units)
// or the whole image when clip is null: each pixel as the painter blends a glyph's coverage.
void BlendGlyphStamps(QImage& image, QPoint at, const std::vector<TGlyphStamp>& stamps, QRgb color,
                      const QRegion* clip);

// Off: texts go through the painter even where their glyphs could be stamped (tests compare).
void SetGlyphStamps(bool on);
bool GlyphStampsOn();
