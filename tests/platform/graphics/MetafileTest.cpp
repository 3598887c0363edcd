// Metafiles: recording through the device context, playing back, EMF and WMF files read by this
// layer and by outside readers, and what a damaged file does.
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "PixelTest.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/WmfFonts.h"

namespace {

// The scene's size also sets the tolerances: W * H is 19200 pixels, so a limit of W * H / 200
// allows 96 differing pixels, / 100 allows 192 and / 60 allows 320.
constexpr int W = 160, H = 120;

// A white image of the scene's size with whatever draw() paints on a canvas.
QImage Render(const std::function<void(TCanvas&)>& draw, int w = W, int h = H)
{
    TBitmap bmp(w, h, pf32bit);
    bmp.Canvas()->Handle()->FillRect({0, 0, w, h}, clWhite);
    draw(*bmp.Canvas());
    // One common format without alpha lets the tests compare two renderings with == as well as by
    // Differing.
    return BitmapImage(bmp).convertToFormat(QImage::Format_RGB32);
}

// The scene every file is checked with: a background, lines, a polygon, an ellipse, an image, a
// clip and text.
struct Parts {
    // Flags for the parts that an outside reader may be unable to show; the defaults give the full
    // scene.
    bool image = true, clip = true, text = true;
};
void DrawSceneParts(TCanvas& c, Parts parts)
{
    HDC dc = c.Handle();
    dc->FillRect({0, 0, W, H}, static_cast<TColor>(0xF0F0F0));
    dc->SelectPen({PS_SOLID, 1, clNavy, {}});
    dc->MoveTo(5, 5);
    dc->LineTo(150, 5);
    dc->SelectPen({PS_SOLID, 3, clRed, {}});
    dc->MoveTo(5, 15);
    dc->LineTo(60, 40);
    dc->SelectPen({PS_DASH, 1, clBlack, {}});
    dc->MoveTo(70, 15);
    dc->LineTo(150, 15);

    const TPoint tri[] = {{10, 110}, {50, 50}, {90, 110}};
    dc->SelectPen({PS_SOLID, 1, clBlack, {}});
    dc->SelectBrush({BS_SOLID, clLime, 0, nullptr});
    dc->Polygon(tri, 3);
    dc->SelectBrush({BS_SOLID, clYellow, 0, nullptr});
    dc->Ellipse(95, 25, 150, 65);

    TBitmap picture(8, 8, pf24bit);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture.Canvas()->Handle()->SetPixel(x, y, (x + y) % 2 ? clBlue : clFuchsia);
    // 8 x 8 goes into 24 x 24, so each checker square becomes 3 x 3 pixels. The bitmap dies when
    // this function returns while a recording is played later, so the recording has to hold the
    // pixels itself.
    if (parts.image) c.StretchDraw({100, 70, 124, 94}, &picture);

    // Clipped: only the left half of the box shows.
    dc->SaveDC();
    if (parts.clip) dc->IntersectClipRect(128, 70, 140, 110);
    dc->SelectPen({PS_NULL, 0, clBlack, {}});
    dc->SelectBrush({BS_SOLID, clTeal, 0, nullptr});
    // The clip ends at 140, halfway through the box of 128..152. Without the clip the box is drawn
    // only that wide; it is given 141 because GDI leaves out the last column and row under a null
    // pen.
    dc->Rectangle(128, 70, parts.clip ? 152 : 141, 110);
    // Undoes the latest SaveDC. The text lies left of the clip at 128..140 and would vanish if the
    // clip were still in force.
    dc->RestoreDC(-1);

    if (!parts.text) return;
    TLogFont font;
    font.FaceName = "Liberation Sans";
    font.Height = -14;
    dc->SelectFont(font);
    dc->SetBkMode(TRANSPARENT);
    // TextInk finds the word by this colour and by the position used below, so all three have to
    // change together.
    dc->SetTextColor(clMaroon);
    dc->TextOut(62, 24, "Tilt");
}
void FullScene(TCanvas& c) { DrawSceneParts(c, {}); }
// What the outside readers show: Qt's SVG renderer has no clip paths; the WMF converter places
// images twice over (by position and again by transform).
void SceneWithoutClip(TCanvas& c) { DrawSceneParts(c, {true, false, true}); }
void PlainScene(TCanvas& c) { DrawSceneParts(c, {false, false, true}); }

std::shared_ptr<TMetafile> Record(const std::function<void(TCanvas&)>& draw, int w = W, int h = H)
{
    auto mf = std::make_shared<TMetafile>();
    // The size is set before the canvas exists: a metafile without one takes the extent of what is
    // drawn.
    mf->SetWidth(w);
    mf->SetHeight(h);
    {
        // The inner block destroys the canvas before the metafile is returned; as in the VCL, the
        // recording is handed over to the metafile at that moment.
        TMetafileCanvas canvas(mf.get(), nullptr);
        draw(canvas);
    }
    return mf;
}

QImage Play(TMetafile& mf, int w = W, int h = H)
{
    // With w and h equal to the recorded size the picture is played at its own scale, which makes
    // it comparable with a direct Render of the same scene.
    return Render([&](TCanvas& c) { c.StretchDraw({0, 0, w, h}, &mf); }, w, h);
}

// Pixels whose channels differ by more than delta after both images are blurred by a box of
// (2 r + 1) pixels: lines a pixel apart and glyphs of another rasteriser stay close.
int Differing(const QImage& a, const QImage& b, int delta = 60, int r = 1)
{
    // Images of different sizes count as differing everywhere, which breaks the limits used here
    // and keeps the loops below from reading outside b.
    if (a.size() != b.size()) return a.width() * a.height();
    auto blur = [r](const QImage& img, int x, int y, int shift) {
        int sum = 0, n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                // Clamping repeats the border pixels, so n is (2 r + 1) squared even in a corner:
                // 9 for r = 1, 25 for r = 2.
                const int xx = std::clamp(x + dx, 0, img.width() - 1), yy = std::clamp(y + dy, 0, img.height() - 1);
                sum += (img.pixel(xx, yy) >> shift) & 0xFF;
                ++n;
            }
        return sum / n;
    };
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16})
                if (std::abs(blur(a, x, y, shift) - blur(b, x, y, shift)) > delta) {
                    ++count;
                    // A pixel counts once, however many of its channels differ.
                    break;
                }
    return count;
}

// Pixels of the text's colour (maroon) around where the scene writes it.
int TextInk(const QImage& img)
{
    int n = 0;
    for (int y = 20; y < 44; ++y)
        for (int x = 60; x < 94; ++x) {
            const QRgb p = img.pixel(x, y);
            // Maroon is (128, 0, 0), and a glyph edge half blended with the 240 grey ground is
            // (184, 120, 120); both pass. The red line that ends near this window stays above 200
            // in red even where it blends, and grey has equal channels, so neither is counted.
            n += qRed(p) > qGreen(p) + 40 && qRed(p) > qBlue(p) + 40 && qRed(p) < 200;
        }
    return n;
}

void Look(const QImage& img, const char* name)
{
    // Images are written only when the environment names a directory for them; the checks do not
    // depend on it.
    if (const char* dir = std::getenv("TV_LOOK_DIR")) img.save(QString("%1/metafile-%2.png").arg(dir, name));
}

std::vector<Byte> Save(TMetafile& mf)
{
    TMemoryStream s;
    mf.SaveToStream(s);
    const auto* p = static_cast<const Byte*>(s.Memory());
    // The bytes are copied out because the memory belongs to the stream, which ends with this
    // function.
    return std::vector<Byte>(p, p + s.Size());
}

void Load(TMetafile& mf, const std::vector<Byte>& bytes)
{
    TMemoryStream s;
    if (!bytes.empty()) s.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end, where a load would find nothing to read.
    s.SetPosition(0);
    mf.LoadFromStream(s);
}

// Reads with memcpy because WMF records are aligned to two bytes only. The file's little-endian
// order is taken as the host's, and at + 4 must not pass the end of the buffer.
std::uint32_t U32(const std::vector<Byte>& b, std::size_t at)
{
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void Put32(std::vector<Byte>& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

struct FileRecord {
    std::size_t at;
    std::uint32_t type;
};

// The records of an EMF (type, where) or a placeable WMF (function, where), in order.
std::vector<FileRecord> EmfRecords(const std::vector<Byte>& b)
{
    std::vector<FileRecord> out;
    // An EMF record starts with its type and its size in bytes, four bytes each, so the loop needs
    // eight readable bytes to go on.
    for (std::size_t at = 0; at + 8 <= b.size();) {
        out.push_back({at, U32(b, at)});
        const std::uint32_t n = U32(b, at + 4);
        // The size includes these eight bytes. A smaller one cannot be right, and 0 would keep the
        // loop on the same record for ever.
        if (n < 8) break;
        at += n;
    }
    return out;
}
std::vector<FileRecord> WmfRecords(const std::vector<Byte>& b)
{
    std::vector<FileRecord> out;
    // The records follow the 22-byte placeable header and the 18-byte WMF header. Each begins with
    // a four-byte size, counted in 16-bit words, and a two-byte function number.
    for (std::size_t at = 22 + 18; at + 6 <= b.size();) {
        out.push_back({at, static_cast<std::uint32_t>(b[at + 4] | (b[at + 5] << 8))});
        const std::uint32_t words = U32(b, at);
        // Size and function alone take three words, as in the end record, so anything less stops
        // the walk.
        if (words < 3) break;
        at += words * 2;
    }
    return out;
}
const FileRecord* Find(const std::vector<FileRecord>& records, std::uint32_t type)
{
    // The first match wins. The result points into the vector, so callers keep the record list in
    // a variable for as long as they use it.
    for (const FileRecord& r : records)
        if (r.type == type) return &r;
    return nullptr;
}

// These are the type numbers of the EMF format itself; they are compared with bytes in saved files
// and so cannot be renumbered.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_EOF = 14,
    EMR_POLYGON16 = 86,
    EMR_SELECTCLIPPATH = 67,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_ALPHABLEND = 114,
    EMR_POLYBEZIERTO = 5,
};

// A 10 x 10 picture: a diagonal line.
void Diagonal(TCanvas& c)
{
    c.Pen()->SetColor(clBlack);
    c.MoveTo(0, 0);
    c.LineTo(10, 10);
}

class MetafileTest : public ::testing::Test {
protected:
    // Qt needs its GUI application object before it can work with fonts and draw text.
    void SetUp() override { EnsureGuiApplication(); }
};

TEST_F(MetafileTest, ReplayDrawsWhatTheCanvasDrew)
{
    const QImage direct = Render(FullScene);
    auto mf = Record(FullScene);
    EXPECT_FALSE(mf->Empty());
    const QImage played = Play(*mf);
    Look(direct, "scene-bitmap");
    Look(played, "scene-replayed");
    EXPECT_LE(Differing(direct, played), W * H / 200);
}

TEST_F(MetafileTest, SavedAndLoadedFilesReplayAlike)
{
    const QImage direct = Render(FullScene);
    for (bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "EMF" : "WMF");
        auto mf = Record(FullScene);
        mf->SetEnhanced(enhanced);
        TMetafile loaded;
        // A new metafile is enhanced by default, so in the WMF round the flag can only have been
        // cleared by what the file contains.
        Load(loaded, Save(*mf));
        EXPECT_EQ(loaded.Enhanced(), enhanced);
        EXPECT_EQ(loaded.Width(), W);
        EXPECT_EQ(loaded.Height(), H);
        const QImage played = Play(loaded);
        Look(played, enhanced ? "scene-emf-loaded" : "scene-wmf-loaded");
        EXPECT_LE(Differing(direct, played), W * H / 100);
        // The word is small enough that its loss might stay within the limit above, so its ink is
        // checked on its own, to within a quarter.
        EXPECT_NEAR(TextInk(played), TextInk(direct), TextInk(direct) / 4);
    }
}

TEST_F(MetafileTest, ANewMetafileIsEmptyAndSavesAnEmptyPicture)
{
    TMetafile mf;
    EXPECT_TRUE(mf.Empty());
    EXPECT_EQ(mf.Width(), 0);
    EXPECT_TRUE(mf.Enhanced());
    // Compared exactly with untouched white paper: drawing an empty metafile must leave no mark at
    // all.
    EXPECT_EQ(Render([&](TCanvas& c) { c.StretchDraw({0, 0, W, H}, &mf); }), Render([](TCanvas&) {}));
    for (bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "EMF" : "WMF");
        mf.SetEnhanced(enhanced);
        TMetafile loaded;
        Load(loaded, Save(mf));
        EXPECT_EQ(loaded.Width(), 0);
        EXPECT_EQ(loaded.Height(), 0);
    }
    // A canvas that draws nothing leaves a picture that shows nothing.
    auto blank = Record([](TCanvas&) {});
    // Empty tells whether there is a recording, not whether it shows anything.
    EXPECT_FALSE(blank->Empty());
    EXPECT_EQ(blank->Width(), W);
    EXPECT_EQ(Play(*blank), Render([](TCanvas&) {}));
}

TEST_F(MetafileTest, AMetafileWithoutSizeTakesTheExtentOfTheDrawing)
{
    TMetafile mf;
    {
        TMetafileCanvas c(&mf, nullptr);
        c.Brush()->SetColor(clRed);
        c.Rectangle(0, 0, 30, 20);
    }
    // The size comes from the drawing here; the tolerance of one pixel leaves room for how the
    // outline's edge is counted.
    EXPECT_NEAR(mf.Width(), 30, 1);
    EXPECT_NEAR(mf.Height(), 20, 1);
}

TEST_F(MetafileTest, SizesInPixelsAndHundredthsOfAMillimetreFollowEachOther)
{
    TMetafile mf;
    mf.SetWidth(96);
    // 96 pixels at 96 dpi are one inch, 25.40 mm, or 2540 hundredths; the 1270 below is half an
    // inch and gives 48 pixels.
    EXPECT_EQ(mf.MMWidth(), 2540);
    mf.SetMMHeight(1270);
    EXPECT_EQ(mf.Height(), 48);
    // 100 * 96 / 2540 is 3.78, which is rounded to 4 rather than cut to 3.
    mf.SetMMWidth(100);  // 3.78 pixels
    EXPECT_EQ(mf.Width(), 4);
}

TEST_F(MetafileTest, FilesCarryTheFrameAt96Dpi)
{
    auto mf = Record(Diagonal, 96, 48);
    const auto emf = Save(*mf);
    // The frame in 0.01 mm (inclusive), the reference device of 96 dpi.
    EXPECT_EQ(U32(emf, 24), 0u);
    // 96 pixels make 2540 hundredths of a millimetre; the right edge is inclusive and therefore
    // one less. The bottom follows in the same way from 48 pixels and 1270.
    EXPECT_EQ(U32(emf, 32), 2539u);
    EXPECT_EQ(U32(emf, 36), 1269u);
    // Pixels * 25.4 = millimetres * 96, multiplied by 100 to stay in integers. A device of 960
    // pixels and 254 mm would give 2438400 on both sides.
    EXPECT_EQ(U32(emf, 72) * 2540, U32(emf, 80) * 96 * 100);  // device pixels to millimetres
    EXPECT_EQ(U32(emf, 48), emf.size());                      // nBytes
    EXPECT_EQ(U32(emf, 52), EmfRecords(emf).size());          // nRecords

    mf->SetEnhanced(false);
    const auto wmf = Save(*mf);
    EXPECT_EQ(U32(wmf, 0), 0x9AC6CDD7u);
    auto word = [&](std::size_t at) { return wmf[at] | (wmf[at + 2 - 1] << 8); };
    EXPECT_EQ(word(10), 96);  // box right
    EXPECT_EQ(word(12), 48);  // box bottom
    EXPECT_EQ(word(14), 96);  // units per inch
    int sum = 0;
    // The placeable header's checksum is the XOR of its first ten words, bytes 0 to 19, and is
    // stored in the word right after them.
    for (std::size_t i = 0; i < 20; i += 2) sum ^= word(i);
    EXPECT_EQ(word(20), sum);
    // The size field lies 6 bytes into the WMF header and leaves out the 22 bytes of the placeable
    // header in front.
    EXPECT_EQ(U32(wmf, 22 + 6) * 2, wmf.size() - 22);  // the file's size in words
}

// What outside readers need to find in an EMF: the drawing's own records.
TEST_F(MetafileTest, EmfRecordsWhatOutsideReadersDraw)
{
    struct Case {
        const char* what;
        std::function<void(TCanvas&)> draw;
        std::uint32_t record;
    };
    // Captured by reference in the image case, so it has to outlive the loop that records the
    // cases.
    TBitmap picture(4, 4, pf24bit);
    const Case cases[] = {
        {"text and its font", [](TCanvas& c) { c.TextOut(5, 5, "Tilt"); }, EMR_EXTTEXTOUTW},
        {"an opaque image", [&](TCanvas& c) { c.Draw(5, 5, &picture); }, EMR_STRETCHDIBITS},
        {"a translucent fill",
         [](TCanvas& c) {
             // The scope gives access to the QPainter behind the device context, which is how
             // alpha and curves reach the recording without a GDI call for them.
             DCPainterScope p(*c.Handle());
             p->fillRect(QRect(5, 5, 20, 20), QColor(255, 0, 0, 128));
         },
         EMR_ALPHABLEND},
        {"a curve",
         [](TCanvas& c) {
             DCPainterScope p(*c.Handle());
             p->setBrush(Qt::NoBrush);
             QPainterPath path(QPointF(5, 5));
             path.cubicTo(20, 0, 30, 40, 50, 20);
             p->drawPath(path);
         },
         EMR_POLYBEZIERTO},
        {"a rectangular clip",
         [](TCanvas& c) {
             c.Handle()->IntersectClipRect(5, 5, 20, 20);
             // The shape is larger than the clip, so that the clip matters to something that is
             // drawn.
             c.Rectangle(0, 0, 30, 30);
         },
         EMR_INTERSECTCLIPRECT},
        {"a clip with a hole",
         [](TCanvas& c) {
             c.Handle()->ExcludeClipRect(5, 5, 20, 20);
             c.Rectangle(0, 0, 30, 30);
         },
         EMR_EXCLUDECLIPRECT},
        {"an elliptic clip",
         [](TCanvas& c) {
             DCPainterScope p(*c.Handle());
             QPainterPath round;
             round.addEllipse(0, 0, 30, 30);
             // An ellipse cannot be put together from a few clip rectangles, hence the record that
             // selects a path as the clip.
             p->setClipPath(round);
             p->fillRect(QRect(0, 0, 30, 30), Qt::red);
         },
         EMR_SELECTCLIPPATH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mf = Record(c.draw);
        const auto records = EmfRecords(Save(*mf));
        // Only the presence of the record is checked here; where things land is left to the tests
        // that compare pixels.
        EXPECT_NE(Find(records, c.record), nullptr);
    }
}

TEST_F(MetafileTest, TextKeepsItsFontAndAngle)
{
    auto mf = Record([](TCanvas& c) {
        TLogFont font;
        font.FaceName = "Liberation Sans";
        font.Height = -14;
        // Escapement is in tenths of a degree, counter-clockwise: 900 makes the text run straight
        // up.
        font.Escapement = 900;
        font.Weight = FW_BOLD;
        c.Handle()->SelectFont(font);
        c.Handle()->TextOut(50, 100, "Up");
    });
    const auto emf = Save(*mf);
    const auto records = EmfRecords(emf);
    const FileRecord* font = Find(records, EMR_EXTCREATEFONTINDIRECTW);
    ASSERT_NE(font, nullptr);
    // The LOGFONT starts at byte 12, after type, size and font handle. The height is signed, so
    // the unsigned read has to be cast back to give -14.
    EXPECT_EQ(static_cast<std::int32_t>(U32(emf, font->at + 12)), -14);  // lfHeight
    EXPECT_EQ(U32(emf, font->at + 20), 900u);                            // lfEscapement
    EXPECT_EQ(U32(emf, font->at + 28), 700u);                            // lfWeight
    std::u16string face;
    // The face name is little-endian UTF-16 and ends at the first pair of zero bytes.
    for (std::size_t i = font->at + 40; emf[i] || emf[i + 1]; i += 2) face.push_back(emf[i] | (emf[i + 1] << 8));
    EXPECT_EQ(face, u"Liberation Sans");
    const FileRecord* text = Find(records, EMR_EXTTEXTOUTW);
    ASSERT_NE(text, nullptr);
    // The string's offset counts from the start of the record, not of the file, hence at + offset
    // below. Characters take two bytes, which puts the 'p' at + 2.
    const std::uint32_t chars = U32(emf, text->at + 44), offset = U32(emf, text->at + 48);
    EXPECT_EQ(chars, 2u);
    EXPECT_EQ(emf[text->at + offset], 'U');
    EXPECT_EQ(emf[text->at + offset + 2], 'p');
    // And it reads back standing up, where it was drawn.
    TMetafile loaded;
    Load(loaded, emf);
    // Both sides are drawn by the same code here, so far fewer differences are allowed than for
    // the whole scene.
    EXPECT_LE(Differing(Play(*mf), Play(loaded)), 10);
}

// The device context paints translucent colours; the files keep them as far as they can.
TEST_F(MetafileTest, TranslucentFillsBlendInEmfAndTurnOpaqueInWmf)
{
    auto mf = Record([](TCanvas& c) {
        c.Handle()->FillRect({0, 0, W, H}, clBlue);
        DCPainterScope p(*c.Handle());
        // Half red over blue: 128 / 255 of red leaves 127 of blue, the (128, 0, 127) expected
        // where blending survives. The WMF row expects plain red instead, and one middle grey in
        // place of the gradient.
        p->fillRect(QRect(10, 10, 40, 40), QColor(255, 0, 0, 128));
        QLinearGradient g(60, 0, 100, 0);
        g.setColorAt(0, Qt::black);
        g.setColorAt(1, Qt::white);
        p->fillRect(QRect(60, 10, 40, 40), g);
    });
    struct Case {
        const char* file;
        bool save, enhanced;
        QRgb blended, gradientLeft, gradientRight;
    };
    const Case cases[] = {
        {"memory", false, true, qRgb(128, 0, 127), qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"EMF", true, true, qRgb(128, 0, 127), qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {"WMF", true, false, qRgb(255, 0, 0), qRgb(128, 128, 128), qRgb(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TMetafile shown;
        if (c.save) {
            mf->SetEnhanced(c.enhanced);
            Load(shown, Save(*mf));
        } else {
            // The memory case goes round the file formats and shows the recording itself.
            shown.Assign(mf.get());
        }
        const QImage img = Play(shown);
        // The margin of 24 covers the gradient's sample points: 1.5 of 40 pixels in, the grey is
        // about 10, and at 38.5 about 245, not quite the 0 and 255 in the table.
        auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
                   std::abs(qBlue(a) - qBlue(b)) < 24;
        };
        EXPECT_TRUE(near(img.pixel(30, 30), c.blended)) << std::hex << img.pixel(30, 30);
        EXPECT_TRUE(near(img.pixel(61, 30), c.gradientLeft)) << std::hex << img.pixel(61, 30);
        EXPECT_TRUE(near(img.pixel(98, 30), c.gradientRight)) << std::hex << img.pixel(98, 30);
        EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 255));
    }
}

TEST_F(MetafileTest, DamagedFilesRaiseAndKeepThePicture)
{
    auto source = Record(FullScene);
    const auto emf = Save(*source);
    source->SetEnhanced(false);
    const auto wmf = Save(*source);
    const auto emfRecords = EmfRecords(emf);
    const auto wmfRecords = WmfRecords(wmf);
    const FileRecord* polygon = Find(emfRecords, EMR_POLYGON16);
    const FileRecord* wmfPolygon = Find(wmfRecords, 0x0324);
    // The damage below is done inside the records of the scene's triangle, so both files must
    // contain one.
    ASSERT_TRUE(polygon && wmfPolygon);
    // The bytes are taken by value, so each change works on its own copy and emf and wmf stay
    // whole for the next case.
    auto with = [](std::vector<Byte> b, const std::function<void(std::vector<Byte>&)>& change) {
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<Byte> bytes;
    };
    // Each case should break one thing only. In the EMF polygon the point count stands at byte 24,
    // after type, size and a 16-byte bounding box.
    const Case cases[] = {
        {"no bytes", {}},
        {"not a metafile", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
        {"EMF header cut short", std::vector<Byte>(emf.begin(), emf.begin() + 60)},
        {"EMF cut in half", std::vector<Byte>(emf.begin(), emf.begin() + static_cast<long>(emf.size() / 2))},
        {"EMF without its end record", with(emf,
                                            [](auto& b) {
                                                // The end record takes 20 bytes. The header's byte
                                                // count is corrected after the cut, so that the
                                                // missing end record is what the reader has to
                                                // notice.
                                                b.resize(b.size() - 20);
                                                Put32(b, 48, static_cast<std::uint32_t>(b.size()));
                                            })},
        {"EMF record of size 0", with(emf, [&](auto& b) { Put32(b, polygon->at + 4, 0); })},
        {"EMF record beyond the file", with(emf, [&](auto& b) { Put32(b, polygon->at + 4, 0x7FFFFFF0); })},
        {"EMF polygon with more points than its record",
         with(emf, [&](auto& b) { Put32(b, polygon->at + 24, 0x7FFFFFFF); })},
        {"WMF cut in half", std::vector<Byte>(wmf.begin(), wmf.begin() + static_cast<long>(wmf.size() / 2))},
        {"WMF record of size 0", with(wmf, [&](auto& b) { Put32(b, wmfPolygon->at, 0); })},
        {"WMF polygon with more points than its record", with(wmf,
                                                              [&](auto& b) {
                                                                  // The point count follows the four-byte size and
                                                                  // two-byte function. Low byte first, FF 7F is 32767
                                                                  // points, far more than the record holds.
                                                                  b[wmfPolygon->at + 6] = 0xFF;
                                                                  b[wmfPolygon->at + 7] = 0x7F;
                                                              })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mf = Record(Diagonal, 10, 10);
        // Not the default, so a failed load that had already touched the flag would show below.
        mf->SetEnhanced(false);
        const TMetafileImage* before = mf->Image();
        const QImage shown = Play(*mf, 10, 10);
        EXPECT_THROW(Load(*mf, c.bytes), EInvalidGraphic);
        // The same pointer as before: a load may replace the image only once the whole file has
        // been read successfully.
        EXPECT_EQ(mf->Image(), before);
        EXPECT_EQ(mf->Width(), 10);
        EXPECT_FALSE(mf->Enhanced());
        EXPECT_EQ(Play(*mf, 10, 10), shown);
    }
}

TEST_F(MetafileTest, RecordsTheReaderDoesNotKnowAreSkipped)
{
    auto mf = Record(FullScene);
    const QImage expected = Play(*mf);
    // EMF: a record of an unknown type and a comment before the end record.
    std::vector<Byte> emf = Save(*mf);
    const std::vector<Byte> extra = {200, 0, 0,  0, 12, 0, 0, 0, 1, 2, 3,   4,   70,  0,
                                     0,   0, 16, 0, 0,  0, 4, 0, 0, 0, 'n', 'o', 't', 'e'};
    // Inserted before the 20-byte end record, since a reader stops there. The header is then
    // brought into line, with the new length and two more records; otherwise the file would count
    // as damaged.
    emf.insert(emf.end() - 20, extra.begin(), extra.end());
    Put32(emf, 48, static_cast<std::uint32_t>(emf.size()));
    Put32(emf, 52, U32(emf, 52) + 2);
    // WMF: a record of an unknown function before the end record.
    mf->SetEnhanced(false);
    std::vector<Byte> wmf = Save(*mf);
    const std::vector<Byte> unknown = {4, 0, 0, 0, 0x99, 0x09, 7, 7};
    wmf.insert(wmf.end() - 6, unknown.begin(), unknown.end());
    // The WMF header counts words: the 8 bytes added in front of the 6-byte end record are 4 of
    // them.
    Put32(wmf, 22 + 6, U32(wmf, 22 + 6) + 4);
    for (const auto& bytes : {emf, wmf}) {
        TMetafile loaded;
        ASSERT_NO_THROW(Load(loaded, bytes));
        EXPECT_LE(Differing(expected, Play(loaded)), W * H / 100);
    }
}

TEST_F(MetafileTest, PlayingFitsThePictureIntoTheRectangle)
{
    // A 10 x 10 picture with a square bigger than its frame, played into (5, 5, 25, 25).
    auto mf = Record(
        [](TCanvas& c) {
            c.Brush()->SetColor(clRed);
            c.Pen()->SetStyle(psClear);
            c.Rectangle(0, 0, 30, 30);
        },
        10, 10);
    // The 10 x 10 frame is doubled to 20 x 20. The square of 30 would reach to 65 at that scale,
    // so red at (26, 26) would mean that the frame does not clip.
    const QImage img = Render([&](TCanvas& c) { c.StretchDraw({5, 5, 25, 25}, mf.get()); }, 40, 40);
    EXPECT_EQ(img.pixel(6, 6), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(24, 24), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(26, 26), qRgb(255, 255, 255)) << "the frame bounds the picture";
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 255, 255));
}

TEST_F(MetafileTest, PicturesLoadMetafilesByExtensionAndContent)
{
    // The addresses of the class objects are compared. The extension is found with or without its
    // dot and in either case.
    EXPECT_EQ(TPicture::GraphicClassForExtension("emf"), &TMetafile::StaticClass());
    EXPECT_EQ(TPicture::GraphicClassForExtension(".WMF"), &TMetafile::StaticClass());
    QTemporaryDir dir;
    auto mf = Record(FullScene);
    for (bool enhanced : {true, false}) {
        SCOPED_TRACE(enhanced ? "EMF" : "WMF");
        mf->SetEnhanced(enhanced);
        const String file = dir.filePath(enhanced ? "a.emf" : "a.wmf").toStdString();
        mf->SaveToFile(file);
        TPicture byName, byContent;
        byName.LoadFromFile(file);
        TFileStream s(file, fmOpenRead);
        // A stream has no name, so here the picture has to recognise the format by its first
        // bytes.
        byContent.LoadFromStream(s);
        for (TPicture* p : {&byName, &byContent}) {
            auto* loaded = dynamic_cast<TMetafile*>(p->Graphic());
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->Enhanced(), enhanced);
            EXPECT_EQ(p->Width(), W);
        }
    }
}

TEST_F(MetafileTest, AssignCopiesPicturesAndRecordsOtherGraphics)
{
    auto mf = Record(FullScene);
    TMetafile copy;
    copy.Assign(mf.get());
    // Assigning from a metafile shares the recording instead of copying it: both objects return
    // the same image pointer.
    EXPECT_EQ(copy.Image(), mf->Image());
    EXPECT_EQ(copy.Width(), W);

    TBitmap picture(6, 4, pf24bit);
    picture.Canvas()->Handle()->FillRect({0, 0, 6, 4}, clGreen);
    TMetafile fromBitmap;
    // Another kind of graphic is drawn into a new recording, which takes over its size of 6 x 4.
    fromBitmap.Assign(&picture);
    EXPECT_EQ(fromBitmap.Width(), 6);
    EXPECT_EQ(fromBitmap.Height(), 4);
    EXPECT_EQ(Play(fromBitmap, 6, 4).pixel(3, 2), qRgb(0, 128, 0));

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST_F(MetafileTest, TheDeviceReportsTheMetafileTechnology)
{
    TMetafile mf;
    mf.SetWidth(10);
    mf.SetHeight(10);
    TMetafileCanvas canvas(&mf, nullptr);
    // Asked while the canvas is still recording; the bitmap below gives the ordinary answer for
    // contrast.
    EXPECT_EQ(canvas.Handle()->GetDeviceCaps(TECHNOLOGY), DT_METAFILE);
    TBitmap bmp(2, 2);
    EXPECT_EQ(bmp.Canvas()->Handle()->GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
}

// Outside readers: a converter to SVG, whose picture is drawn by Qt's SVG image plugin.
struct OutsideReader {
    // The name is both the program looked up on the path and part of the file names that Look
    // writes.
    const char* name;
    bool enhanced;
    void (*scene)(TCanvas&);
    // A plain function pointer, so the lambdas given for it cannot capture anything; every path
    // they need is passed in.
    QStringList (*arguments)(const QString& in, const QString& out, const QString& fonts);
};

// GoogleTest finds this function by argument type and prints the parameter by name instead of as
// raw bytes.
void PrintTo(const OutsideReader& r, std::ostream* os) { *os << r.name; }

class MetafileOutsideReaderTest : public MetafileTest, public ::testing::WithParamInterface<OutsideReader> {};

TEST_P(MetafileOutsideReaderTest, DrawsTheSavedScene)
{
    const OutsideReader& reader = GetParam();
    // GTEST_SKIP returns from the function it stands in, so both checks are made in the test body,
    // before any file is written.
    if (QStandardPaths::findExecutable(reader.name).isEmpty()) GTEST_SKIP() << reader.name << " is not installed";
    if (!QImageReader::supportedImageFormats().contains("svg")) GTEST_SKIP() << "Qt's SVG image plugin is missing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Has to come before the tool starts, as the same directory is passed to it as the place of
    // its fonts.
    testsupport::LinkWmfFonts(dir.path().toStdString());
    auto mf = Record(reader.scene);
    mf->SetEnhanced(reader.enhanced);
    const QString in = dir.filePath(reader.enhanced ? "scene.emf" : "scene.wmf"), out = dir.filePath("scene.svg");
    mf->SaveToFile(in.toStdString());
    QProcess tool;
    tool.start(reader.name, reader.arguments(in, out, dir.path()));
    // False when the tool did not start or took more than 60 seconds; the exit code means
    // something only after this has succeeded.
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QImageReader svg(out, "svg");
    // The converter chooses the SVG's own size, while Differing needs both images to be equally
    // large.
    svg.setScaledSize(QSize(W, H));
    QImage drawn(W, H, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        // A failed read gives a null image and leaves the paper white; the triangle alone, about
        // 2400 pixels, then breaks the limit of 320. The block ends the painter before the image
        // is used.
        p.drawImage(0, 0, svg.read());
    }
    const QImage direct = Render(reader.scene);
    Look(drawn, reader.name);
    Look(direct, (std::string(reader.name) + "-expected").c_str());
    if (const char* look = std::getenv("TV_LOOK_DIR")) {
        // QFile::copy does not overwrite, so the file of an earlier run is removed first.
        QFile::remove(QString("%1/metafile-%2.svg").arg(look, reader.name));
        QFile::copy(out, QString("%1/metafile-%2.svg").arg(look, reader.name));
        QFile::remove(QString("%1/metafile-%2.%3").arg(look, reader.name, reader.enhanced ? "emf" : "wmf"));
        QFile::copy(in, QString("%1/metafile-%2.%3").arg(look, reader.name, reader.enhanced ? "emf" : "wmf"));
    }
    // The wider blur suits another rasteriser: over 5 x 5 pixels a black line one pixel wide
    // changes white by 51, below the 60 allowed, so it may be a pixel off. Over 3 x 3 it would be
    // 85.
    EXPECT_LE(Differing(direct, drawn, 60, 2), W * H / 60);
    // The text, small beside the shapes, is found where it was drawn.
    const int ink = TextInk(direct);
    // Without this floor a scene with no text would pass the two checks below with zero on both
    // sides.
    EXPECT_GT(ink, 20);
    EXPECT_GE(TextInk(drawn), ink / 2);
    EXPECT_LE(TextInk(drawn), ink * 2);
}

// The last argument names the instances Emf and Wmf after the format alone. Such names must be
// unique, so a second reader of the same format would need another naming rule.
INSTANTIATE_TEST_SUITE_P(
    Readers, MetafileOutsideReaderTest,
    ::testing::Values(OutsideReader{"emf2svg-conv", true, SceneWithoutClip,
                                    [](const QString& in, const QString& out, const QString&) {
                                        return QStringList{"-i", in, "-o", out};
                                    }},
                      OutsideReader{"wmf2svg", false, PlainScene,
                                    [](const QString& in, const QString& out, const QString& fonts) {
                                        return QStringList{"--inline", "--wmf-fontdir=" + fonts, "-o", out, in};
                                    }}),
    [](const auto& info) { return std::string(info.param.enhanced ? "Emf" : "Wmf"); });

}  // namespace
