// The layer-private bridge the window layer uses: a device context over a painter it owns.
#include <QFontInfo>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Images.h"

namespace {

// Checks that a context made over a caller's painter takes that painter's translation as its
// origin, reads back what it drew, and leaves the painter as it found it. The context lives in an
// inner block so that its destructor has run before the painter's state is compared.
TEST(PainterDevice, DrawsAtThePaintersOriginAndReadsBack)
{
    EnsureGuiApplication();
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(10, 5);  // a child control inside its window's surface
    {
        auto dc = CreatePainterDC(p, QSize(20, 20));
        EXPECT_EQ(dc->Width(), 20);
        dc->FillRect({0, 0, 2, 2}, clRed);
        EXPECT_EQ(dc->GetPixel(0, 0), ColorToRGB(clRed));
        EXPECT_EQ(dc->GetPixel(2, 2), 0xFFFFFFu);
        // Logical (0, 0) now lies at device (3, 3), which is image pixel (13, 8). The red block
        // that began at device (0, 0) is therefore read at (-3, -3).
        dc->SetViewportOrg({3, 3});
        dc->SetPixel(0, 0, clBlue);
        EXPECT_EQ(dc->GetPixel(-3, -3), ColorToRGB(clRed));
        TRect box;
        dc->GetClipBox(box);
        // The clip box comes back in logical units: device 0..20 less the viewport origin 3 gives
        // -3..17.
        EXPECT_EQ(box, (TRect{-3, -3, 17, 17}));
        // The raster mode and the clip are deliberately left set when the context goes away, so
        // the checks after the block show that neither stays on the painter.
        dc->SetROP2(R2_XORPEN);
        IntersectClipRect(dc.get(), -3, -3, 0, 0);

        // Blocks copied out of the painter's surface.
        TBitmap copy(4, 4, pf24bit);
        // The clip now covers device 0..3, yet the copy must still include the blue pixel at
        // device (3, 3): a clip on the source limits drawing into it, not reading from it.
        copy.Canvas()->Handle()->BitBlt(0, 0, 4, 4, *dc, -3, -3, SRCCOPY);
        EXPECT_EQ(copy.Canvas()->Handle()->GetPixel(0, 0), ColorToRGB(clRed));
        EXPECT_EQ(copy.Canvas()->Handle()->GetPixel(3, 3), ColorToRGB(clBlue));
    }
    // The painter is handed back as it was given.
    EXPECT_EQ(p.worldTransform(), QTransform::fromTranslate(10, 5));
    EXPECT_FALSE(p.hasClipping());
    EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
    p.end();
    EXPECT_EQ(img.pixel(10, 5), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(13, 8), qRgb(0, 0, 255));
    // One pixel left of the context's origin, so it must keep the white the image was filled with.
    EXPECT_EQ(img.pixel(9, 5), qRgb(255, 255, 255));
}

TEST(PainterDevice, FontsAndColoursAsQtSeesThem)
{
    // Qt needs a GUI application object before it can look up fonts.
    EnsureGuiApplication();
    TLogFont lf;
    // A default TLogFont must already resolve to a definite face and size, here Liberation Sans at
    // 11 pixels.
    QFont f = ToQFont(lf);
    EXPECT_EQ(f.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
    lf.FaceName = "Elektra";
    // A negative height gives the character size itself, so -20 becomes a pixel size of 20, unlike
    // the positive cell height tested further down.
    lf.Height = -20;
    lf.Weight = FW_BOLD;
    lf.Italic = true;
    f = ToQFont(lf);
    EXPECT_EQ(QFontInfo(f).family(), "DSEG7 Classic");
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    // A positive height is the cell: ascent + descent come out at (about) that height.
    lf.FaceName = "Arial";
    lf.Height = 30;
    lf.Weight = FW_NORMAL;
    f = ToQFont(lf);
    EXPECT_NEAR(QFontMetrics(f).height(), 30, 2);

    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    // A system colour has no fixed RGB value, so the expectation is built from GetSysColor. The
    // mask drops the alpha byte and leaves only the colour to compare.
    EXPECT_EQ(ToQColor(clBtnFace).rgb() & 0xFFFFFF,
              qRgb(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                   GetBValue(GetSysColor(COLOR_BTNFACE))) &
                  0xFFFFFF);
    // TColor keeps red in the low byte, so RGB(1, 2, 3) is 0x030201, while a QRgb holds red above
    // green and blue. Three different channel values expose a swap.
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), static_cast<TColor>(RGB(1, 2, 3)));
}

TEST(PainterDevice, BitmapImagesBothWays)
{
    TBitmap b(3, 2, pf24bit);
    b.Canvas()->Handle()->SetPixel(1, 1, clLime);
    const QImage& q = BitmapImage(b);
    EXPECT_EQ(q.size(), QSize(3, 2));
    EXPECT_EQ(q.pixel(1, 1), qRgb(0, 255, 0));
    QImage other(5, 4, QImage::Format_ARGB32);
    other.fill(qRgba(0, 0, 255, 255));
    // The bitmap takes both size and format from the image: 3 x 2 at 24 bits becomes 5 x 4 at 32
    // bits. Pixel (4, 3) is the last one, so reading it proves the whole new extent is there.
    SetBitmapImage(b, other);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.PixelFormat(), pf32bit);
    EXPECT_EQ(b.Canvas()->Handle()->GetPixel(4, 3), ColorToRGB(clBlue));
}

// A bitmap copied onto a window under a clip of several rectangles lands in each of them from
// the matching place of the bitmap, whether copied by block or drawn, 24- or 32-bit.
TEST(PainterDevice, BitmapOntoTheWindowUnderAClipOfSeveralRectangles)
{
    EnsureGuiApplication();
    for (TPixelFormat format : {pf24bit, pf32bit}) {
        for (bool drawn : {false, true}) {
            SCOPED_TRACE(std::string(format == pf24bit ? "24-bit" : "32-bit") + (drawn ? ", drawn" : ", block"));
            // Each pixel of the bitmap its own colour: a part taken from the wrong place shows.
            TBitmap b(12, 8, format);
            // The largest values are 11 * 20 = 220 and 7 * 30 = 210, so no channel overflows, and
            // the constant blue of 99 keeps every pixel distinct from the white background.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x)
                    b.Canvas()->Handle()->SetPixel(x, y, static_cast<TColor>(RGB(x * 20, y * 30, 99)));
            QImage img(40, 30, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            {
                // The context is declared after the painter and so is destroyed first. Both are
                // gone before the image is read.
                QPainter p(&img);
                p.translate(10, 5);  // a child control inside its window's surface
                auto dc = CreatePainterDC(p, QSize(20, 20));
                dc->SetViewportOrg({1, 2});
                // With the viewport at (1, 2) this is device x 5..8 and y 0..20, the full height
                // of the context, so the remaining clip falls into two separate parts.
                ExcludeClipRect(dc.get(), 4, -2, 7, 18);  // two rectangles left and right of a gap
                if (drawn)
                    dc->DrawImage(TRect{0, 0, 12, 8}, b.Image(), TRect{0, 0, 12, 8}, SRCCOPY);
                else
                    dc->BitBlt(0, 0, 12, 8, *b.Canvas()->Handle(), 0, 0, SRCCOPY);
            }
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x) {
                    // Bitmap columns 4, 5 and 6 fall in the gap and must stay white. Columns from
                    // 7 on must show their own colours, not a restart from column 0.
                    const QRgb expected = x >= 4 && x < 7 ? qRgb(255, 255, 255) : qRgb(x * 20, y * 30, 99);
                    // Bitmap (0, 0) lands at image (11, 7): painter offset (10, 5) plus viewport
                    // (1, 2).
                    ASSERT_EQ(img.pixel(11 + x, 7 + y), expected) << x << "," << y;
                }
            // This pixel and the next sit diagonally just outside the copied area, which runs from
            // (11, 7) to (22, 14).
            EXPECT_EQ(img.pixel(10, 6), qRgb(255, 255, 255));
            EXPECT_EQ(img.pixel(23, 15), qRgb(255, 255, 255));
        }
    }
}

// The 2 x 2 pattern is black where x + y is even. Tiled from (0, 0) over 8 x 8 pixels it gives 32
// black ones, and (7, 7) repeats pattern pixel (1, 1). A shifted origin could keep the count, so
// single pixels are checked as well.
TEST(PainterDevice, PatternBrushTilesTheBitmapFromTheBrushOrigin)
{
    TBitmap pattern(2, 2, pf24bit);
    HDC p = pattern.Canvas()->Handle();
    p->FillRect({0, 0, 2, 2}, clWhite);
    p->SetPixel(0, 0, clBlack);
    p->SetPixel(1, 1, clBlack);
    Surface s(8, 8);
    TCanvas* c = s.bmp->Canvas();
    c->Brush()->SetBitmap(&pattern);
    c->FillRect({0, 0, 8, 8});
    // Detaches the local pattern bitmap from the brush once the fill is done.
    c->Brush()->SetBitmap(nullptr);
    s.dc = c->Handle();
    EXPECT_EQ(s.Count(clBlack), 32);
    EXPECT_TRUE(s.Is(0, 0, clBlack));
    EXPECT_TRUE(s.Is(1, 0, clWhite));
    EXPECT_TRUE(s.Is(7, 7, clBlack));
}

// Collects the warnings Qt prints while it lives.
class QtWarnings {
public:
    // Installing a handler returns the one it replaces. It is kept so the destructor can put it
    // back, which means nested instances must end in reverse order.
    QtWarnings() { previous_ = qInstallMessageHandler(&collect); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // The list is static because Qt's handler is a plain function without an object. It outlives
    // each instance, so tests can read it after the handler is removed, but they must clear it
    // before each case.
    static std::vector<std::string>& Seen()
    {
        static std::vector<std::string> seen;
        return seen;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        // Debug and info messages are dropped; warnings and anything more severe are recorded.
        // Nothing is passed on to the previous handler.
        if (type != QtDebugMsg && type != QtInfoMsg) Seen().push_back(msg.toStdString());
    }
    QtMessageHandler previous_;
};

// Qt warns when an image is destroyed or replaced while a painter is still active on it. Each case
// draws on a bitmap, changes it in some way and then destroys it, and no warning may appear.
TEST(PainterDevice, BitmapsDrawnOnEndTheirPainterQuietly)
{
    EnsureGuiApplication();
    struct Case {
        const char* name;
        std::function<void(TBitmap&)> use;
    };
    const std::vector<Case> cases = {
        {"drawn",
         [](TBitmap& b) {
             b.Canvas()->FillRect({0, 0, 4, 4});
         }},
        {"drawn then resized",
         [](TBitmap& b) {
             b.Canvas()->FillRect({0, 0, 4, 4});
             b.SetSize(6, 6);
         }},
        {"resized and drawn again",
         [](TBitmap& b) {
             b.Canvas()->FillRect({0, 0, 4, 4});
             b.SetSize(6, 6);
             // Pixel (5, 5) exists only after the growth from 4 x 4 to 6 x 6, so drawing has to
             // reach the new image.
             b.Canvas()->Handle()->SetPixel(5, 5, clRed);
         }},
        {"format changed",
         [](TBitmap& b) {
             b.Canvas()->FillRect({0, 0, 4, 4});
             b.SetPixelFormat(pf8bit);
         }},
        {"assigned from another",
         [](TBitmap& b) {
             b.Canvas()->FillRect({0, 0, 4, 4});
             TBitmap other(3, 3, pf24bit);
             other.Canvas()->FillRect({0, 0, 3, 3});
             // The source has been drawn on too, and it is destroyed when the lambda returns,
             // still under the warning handler.
             b.Assign(&other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWarnings::Seen().clear();
        {
            QtWarnings w;
            auto b = std::make_unique<TBitmap>(4, 4, pf24bit);
            c.use(*b);
            // Destroys the bitmap while the handler is installed, so that a warning from its
            // destructor is caught.
            b.reset();
        }
        // Comparing whole vectors makes a failure print the messages themselves, not just their
        // number.
        EXPECT_EQ(QtWarnings::Seen(), std::vector<std::string>{});
    }
}

// A 4 x 4 opaque red bitmap that carries its own alpha.
std::unique_ptr<TBitmap> AlphaSquare()
{
    auto b = std::make_unique<TBitmap>(4, 4, pf32bit);
    b->SetAlphaFormat(afPremultiplied);
    for (int y = 0; y < 4; ++y) {
        Byte* row = b->ScanLine(y);
        for (int x = 0; x < 4; ++x) {
            // At full alpha the premultiplied and the plain colour values are the same, so red
            // stays 0xFF.
            const Byte red[4] = {0x00, 0x00, 0xFF, 0xFF};  // blue, green, red, alpha
            std::memcpy(row + 4 * x, red, 4);
        }
    }
    return b;
}

// A resize ends the painter of the target's context; drawing that goes to the painter directly
// must wake it like the context's own calls do.
TEST(PainterDevice, AnAlphaBitmapDrawnAfterAResize)
{
    EnsureGuiApplication();
    auto square = AlphaSquare();
    TImageList list(nullptr);
    list.SetWidth(4);
    list.SetHeight(4);
    ASSERT_EQ(list.Add(square.get(), nullptr), 0);
    TPngImage png;  // read back from a file: per-pixel alpha as loaded pictures have it
    {
        TPngImage written;
        written.Assign(square.get());
        TMemoryStream file;
        written.SaveToStream(file);
        // Saving leaves the position at the end of the stream; without the rewind the load would
        // find no data.
        file.SetPosition(0);
        png.LoadFromStream(file);
    }
    // A precondition for the PNG case: without per-pixel alpha it would not exercise alpha
    // drawing.
    ASSERT_EQ(png.Bitmap()->AlphaFormat(), afPremultiplied);
    struct Case {
        const char* name;
        std::function<void(TCanvas*)> draw;
    };
    const std::vector<Case> cases = {
        {"bitmap", [&](TCanvas* c) { c->Draw(2, 2, square.get()); }},
        {"image list", [&](TCanvas* c) { list.Draw(c, 2, 2, 0); }},
        {"PNG picture", [&](TCanvas* c) { c->Draw(2, 2, &png); }},
    };
    for (const Case& c : cases)
        for (bool resized : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (resized ? ", resized" : ""));
            QtWarnings::Seen().clear();
            {
                QtWarnings w;
                // Declared after the handler, so the target is destroyed first and its teardown is
                // watched too.
                TBitmap target(10, 10, pf32bit);
                target.Canvas()->FillRect({0, 0, 10, 10});  // the default brush: white
                if (resized) target.SetSize(20, 20);
                c.draw(target.Canvas());
                HDC dc = target.Canvas()->Handle();
                // The square drawn at (2, 2) covers 2..5 in both directions: (2, 2) and (5, 5) are
                // its corners, while (1, 1) and (6, 6) below lie just outside.
                for (auto [x, y] : {std::pair{2, 2}, {3, 3}, {5, 5}})
                    EXPECT_EQ(dc->GetPixel(x, y), ColorToRGB(clRed)) << x << "," << y;
                for (auto [x, y] : {std::pair{1, 1}, {6, 6}, {9, 9}})
                    EXPECT_EQ(dc->GetPixel(x, y), 0xFFFFFFu) << x << "," << y;
            }
            EXPECT_EQ(QtWarnings::Seen(), std::vector<std::string>{});
        }
}

TEST(PainterDevice, PainterScopeWorksInTheContextsOriginAndClipAndHandsThePainterBack)
{
    EnsureGuiApplication();
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.translate(10, 5);
    auto dc = CreatePainterDC(p, QSize(20, 20));
    dc->SetViewportOrg({2, 2});
    // Logical 0..3 is device 2..5, which is image x 12..15 and y 7..10 with the far edges
    // excluded.
    IntersectClipRect(dc.get(), 0, 0, 3, 3);
    p.setPen(QPen(Qt::green));
    // Set on the painter behind the context's back. If the scope let this mode through, red over
    // white would come out as cyan (0, 255, 255).
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    {
        DCPainterScope s(*dc);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->compositionMode(), QPainter::CompositionMode_SourceOver);
        s->setPen(Qt::NoPen);
        // Reaches one pixel beyond the clip at the top left and two at the bottom right, so only
        // the clip can keep the outer pixels white.
        s->fillRect(QRect(-1, -1, 6, 6), Qt::red);
    }
    EXPECT_EQ(p.pen().color(), QColor(Qt::green));
    EXPECT_EQ(p.compositionMode(), QPainter::RasterOp_SourceXorDestination);
    // The context goes before the painter is ended, since it has to hand back a painter that is
    // still active.
    dc.reset();
    p.end();
    EXPECT_EQ(img.pixel(12, 7), qRgb(255, 0, 0));      // logical (0, 0)
    EXPECT_EQ(img.pixel(14, 9), qRgb(255, 0, 0));      // logical (2, 2)
    EXPECT_EQ(img.pixel(11, 6), qRgb(255, 255, 255));  // outside the clip
    EXPECT_EQ(img.pixel(15, 10), qRgb(255, 255, 255));
}

TEST(PainterDevice, PainterScopeOnBitmapsWhosePixelsChange)
{
    EnsureGuiApplication();
    struct Case {
        const char* name;
        TPixelFormat format;
        std::function<void(TBitmap&)> change;  // runs while a scope is held
    };
    const std::vector<Case> cases = {
        {"resized", pf32bit, [](TBitmap& b) { b.SetSize(6, 6); }},
        {"format changed", pf24bit, [](TBitmap& b) { b.SetPixelFormat(pf32bit); }},
        {"palette pixels written", pf8bit, [](TBitmap& b) { b.ScanLine(0)[0] = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtWarnings::Seen().clear();
        {
            QtWarnings w;
            TBitmap b(4, 4, c.format);
            HDC dc = b.Canvas()->Handle();
            {
                // The change happens while this scope still holds a painter, so the scope must
                // also close quietly after the pixels beneath it were replaced or written.
                DCPainterScope held(*dc);
                ASSERT_TRUE(held);
                c.change(b);
            }
            {
                // The same handle, fetched before the change, must open a new scope that paints on
                // the bitmap's current pixels.
                DCPainterScope again(*dc);
                ASSERT_TRUE(again);
                again->fillRect(QRect(3, 3, 1, 1), Qt::red);
            }
            // Pixel (3, 3) lies inside the bitmap in every case, and none of the changes writes to
            // it directly.
            EXPECT_EQ(dc->GetPixel(3, 3), ColorToRGB(clRed));
            EXPECT_EQ(dc->GetPixel(2, 2), 0xFFFFFFu);
        }
        EXPECT_EQ(QtWarnings::Seen(), std::vector<std::string>{});
    }
    TBitmap empty;
    // A bitmap without pixels offers nothing to paint on, so the scope tests false. Callers must
    // check it before using the painter.
    EXPECT_FALSE(DCPainterScope(*empty.Canvas()->Handle()));
}

}  // namespace
