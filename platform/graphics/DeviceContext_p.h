#pragma once
// Layer-private: the Qt side of the device context. Include only from platform/**/*.cpp.
#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GPTypes.h"

class TBitmap;
class TFont;
struct TGlyphStamp;

// Pixel storage of a bitmap; always in a format QPainter can draw on.
class TPixelImage {
public:
    TPixelImage() = default;
    explicit TPixelImage(QImage img) : image(std::move(img)) {}
    QImage image;
    // Run before the pixels are used (a palette bitmap brings its drawing surface up to date).
    std::function<void()> prepare;
};

struct TRegion::Impl {
    QRegion rgn;
};

// Creates a QGuiApplication when no application object exists yet (fonts need one). The forms
// layer makes its own application before any drawing, so this only matters without windows.
void EnsureGuiApplication();

// A device context over a painter someone else owns and keeps active (a widget's paint event).
// size: the drawable area in device pixels (the widget's size).
std::unique_ptr<TDeviceContext> CreatePainterDC(QPainter& painter, QSize size);
// A device context over a bitmap's storage; it opens its own painter while it lives and shares
// the storage (drawing shows in the bitmap at once).
std::unique_ptr<TDeviceContext> CreateImageDC(std::shared_ptr<TPixelImage> image);

// A context that only answers questions about a device (size, resolution) and draws nothing: a
// printer's before its document starts.
std::unique_ptr<TDeviceContext> CreateInfoDC(QSize size, int dpiX, int dpiY);
// The resolution a context reports (LOGPIXELSX/Y, and the millimetre sizes): a printer's page.
void SetDeviceResolution(TDeviceContext& dc, int dpiX, int dpiY);

// Ends the painter of a bitmap's context before its storage is replaced; the next call opens it
// again on the new storage (the context and its state stay valid).
void SuspendDC(TDeviceContext& dc);
// The context's painter is open: it writes into the storage it began on, shared or not.
bool DCPainting(const TDeviceContext& dc);

// The image behind a bitmap (synchronised with its scan lines).
QImage& BitmapImage(TBitmap& bitmap);
const QImage& BitmapImage(const TBitmap& bitmap);
// Replaces a bitmap's pixels (format follows the image).
void SetBitmapImage(TBitmap& bitmap, const QImage& image);

// Colours and fonts as Qt sees them. System colours resolve through the desktop palette.
// The painter's raster operation for a GDI binary raster operation (R2_*); others draw over.
QPainter::CompositionMode Rop2CompositionMode(int rop2);

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& c);
QFont ToQFont(const TLogFont& font);
QFont ToQFont(const TFont& font);

// The glyphs of one line of plain text (no decorations, no control characters) laid out in a font
// for a device (null: the font's own resolution), positioned from the start of the baseline: kept
// by the device context and the antialiased layer, which draw the same short texts every frame.
// Empty when the text must go through the painter's own text drawing.
QList<QGlyphRun> ShapeLine(const QString& text, const QFont& font, const QPaintDevice* device);

// A rectangle of pixels of one coverage (0..255), relative to some origin.
struct TCoverRect {
    int x, y, width, height;
    int cover;
};
// Blends an opaque colour over rectangles placed at a device origin straight into the rows of the
// context's own bitmap, each pixel as the painter blends an antialiased pixel of that coverage,
// inside the context's clip and the given device rectangle. The antialiased layer draws its axis
// lines so: the painter's set-up and stroker cost far more than the pixels. DCRowShift is false
// when the surface does not allow it (not the context's own unshared 32- or 24-bit bitmap, or a
// mapping other than a shift); otherwise shift is the mapping from the context's logical units to
// device pixels.
bool DCRowShift(TDeviceContext& dc, QPoint& shift);
// The device pixels of that bitmap (after DCRowShift).
QRect DCRowBounds(TDeviceContext& dc);
void DCBlendRects(TDeviceContext& dc, QPoint origin, const std::vector<TCoverRect>& rects, QRgb color,
                  const QRect& clip);
// DCBlendRects of rectangles at device pixels, each pixel blended in the rectangles' order: the same
// pixels, the columns of vertical lines written row by row.
void DCBlendDeviceRects(TDeviceContext& dc, const std::vector<TCoverRect>& rects, QRgb color, const QRect& clip);
// The same for rectangles one pixel high or wide (a hairline's pixels and columns), each blended
// over the ones before as they come.
void DCBlendThinRects(TDeviceContext& dc, const std::vector<TCoverRect>& rects, QRgb color, const QRect& clip);
// Rows of two pixel columns side by side (x and x + 1), each row's pair blended `strokes` times in
// turn at the two coverages (0..255): the pixels DCBlendThinRects gives a run of vertical hairlines
// at one x, without walking each line's rows again. False where that takes other paths (a clip of
// several rectangles, a surface not 32-bit): nothing is drawn.
struct TUprightStrokes {
    int from, till, strokes;  // rows from .. till - 1
};
bool DCBlendUprightPairs(TDeviceContext& dc, int x, int leftCover, int rightCover,
                         std::span<const TUprightStrokes> runs, QRgb color, const QRect& clip);
// The same for rectangles moved by at, the first split of them in first, the rest in second. False,
// with nothing drawn, where DCBlendDeviceRects would blend them otherwise (a clip of more than a
// rectangle, a bitmap other than 32-bit). reach, when not empty, holds every rectangle before the
// move: inside the clip, none is cut.
// opaque: the first rectangles are a row high, cover whole and touch no pixel of a rectangle before
// them (the first opaque.fills of them in first, the rest up to opaque.all in second); written as
// runs, split counted from the start all the same.
struct TOpaqueFirst {
    std::size_t fills = 0, all = 0;
};
bool DCBlendThinRectsAt(TDeviceContext& dc, std::span<const TCoverRect> rects, std::size_t split, QPoint at, QRgb first,
                        QRgb second, const QRect& clip, const QRect& reach = QRect(), TOpaqueFirst opaque = {});
// Copies of one figure's runs (device pixels), each moved by a whole-pixel shift of at, blended in
// that order: the pixels DCBlendDeviceRects gives them all.
void DCBlendCoverCopies(TDeviceContext& dc, const std::vector<TCoverRect>& runs, std::span<const QPoint> at,
                        QRgb color, const QRect& clip);
// How a vertical stroke covers the pixels around it: the pixel columns from left on it reaches,
// their coverage on a row it passes over (body), on the k-th row above its upper point (top[k],
// k = 0 the row next to it) and on the k-th row from its lower point down (bottom[k]); its ends
// reach capRows rows past its points (a thin round or square end one, a flat end none).
struct TStrokeCovers {
    static constexpr int MostColumns = 12, MostCapRows = 6;
    int left = 0, width = 0, capRows = 0;
    int body[MostColumns] = {};
    int top[MostCapRows][MostColumns] = {}, bottom[MostCapRows][MostColumns] = {};
};
// Columns of vertical strokes in an opaque colour (see TGPGraphics::DrawStrokeColumns) blended
// straight into the rows of the context's own bitmap, their columns and rows shifted by shift to
// device pixels, inside the context's clip and clip: each pixel once, with the joint coverage of
// its row's blends (what is kept of it is the product of what each keeps; a level or two apart
// from blending them in turn), or of a joined column's strokes (their coverages summed, as one
// fill of their outline). False, with nothing drawn, under a clip of more than a rectangle.
bool DCBlendStrokeColumns(TDeviceContext& dc, std::span<const TGPStrokeColumn> columns, QPoint shift,
                          const TStrokeCovers& covers, QRgb color, const QRect& clip);
// Texts of the antialiased layer stamped into the rows of the context's own 32-bit bitmap (see
// GlyphStamps_p.h): DCStampSurface gives that bitmap, the device the texts are shaped for, and the
// render hints the context's painter draws with; null where texts must go through the painter (another
// surface or format, a mapping other than a shift, a faded or other than source-over painter, stamps
// off). DCBlendGlyphStamps blends a text's stamps, its baseline starting at a device point, in an
// opaque colour inside the context's clip and clip (device pixels).
const QImage* DCStampSurface(TDeviceContext& dc, QPainter::RenderHints& hints);
void DCBlendGlyphStamps(TDeviceContext& dc, QPoint at, const std::vector<TGlyphStamp>& stamps, QRgb color,
                        const QRect& clip);
// Off: rows are blended, filled and gathered by the plain (SSE2) loops even where the processor
// has AVX2 (tests compare the two).
void DCSetAvx2Rows(bool on);
// Off: a batch of polygons' stamps are laid and written by the AVX2 loops even where the processor
// has AVX-512 (tests compare the two).
void DCSetAvx512Rows(bool on);
// Off: FillBands fills band by band through PatBlt (tests compare the two).
void DCSetBandRows(bool on);
// Off: a grid's lines (DCBlendDeviceRects) are blended line by line, every pixel once per line
// over it, instead of once with their joint coverage (tests compare the two).
void DCSetGridRows(bool on);
// A part (source) of an opaque 32-bit picture stretched over a device rectangle without smoothing,
// written straight into the rows of the context's own 32-bit bitmap, inside the context's clip and
// clip (device pixels), each pixel the one the painter samples: its steps start at the target's
// first pixel, or with stepsFromClip at the first one drawn, as when the painter clips. False when it
// must go through the painter.
bool DCStretchRows(TDeviceContext& dc, const QRect& target, const QImage& image, const QRect& source,
                   const QRect& clip, bool stepsFromClip);

// The painter of a device context, for drawing the context's own calls do not offer (images with
// alpha, the antialiased layer on the same surface). A bitmap's context ends its painter when the
// pixels are replaced (resize, reload); the scope opens it again, so the painter is active, in the
// context's mapping (logical units) and clip, composing source-over. Whatever the caller changes is undone
// when the scope ends. Empty when the context has no surface (an empty bitmap). Take a new scope
// after the bitmap's pixels change: the painter of one held across the change was ended.
class DCPainterScope {
public:
    explicit DCPainterScope(TDeviceContext& dc);
    ~DCPainterScope();
    DCPainterScope(const DCPainterScope&) = delete;
    DCPainterScope& operator=(const DCPainterScope&) = delete;

    explicit operator bool() const { return painter_ != nullptr; }
    QPainter& operator*() const { return *painter_; }
    QPainter* operator->() const { return painter_; }

private:
    TDeviceContext::Impl& dc_;
    QPainter* painter_ = nullptr;
    unsigned opening_ = 0;  // which opening of the painter the saved state belongs to
};
