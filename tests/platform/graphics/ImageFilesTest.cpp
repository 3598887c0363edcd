// Bitmap storage, BMP and JPEG files, pictures; produced files are checked with outside decoders.
#include <array>
#include <cstring>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "PixelTest.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/Commands.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart. Within one process the tests
// share the directory and each removes all of it at the end, so they must run one after another.
// Creating it again when it exists is not an error.
fs::path TempDir()
{
    fs::path p = fs::temp_directory_path() / ("tv_graphics_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
}


// A 7 x 5 picture with distinct colours in the corners (odd width: row padding matters).
void Paint(TBitmap& b)
{
    HDC dc = b.Canvas()->Handle();
    // The background goes first because it would wipe out the corners. A row of 7 pixels at 24
    // bits takes 21 bytes, which a BMP file pads to 24.
    dc->FillRect({0, 0, b.Width(), b.Height()}, clWhite);
    dc->SetPixel(0, 0, clRed);
    dc->SetPixel(b.Width() - 1, 0, clLime);
    dc->SetPixel(0, b.Height() - 1, clBlue);
    dc->SetPixel(b.Width() - 1, b.Height() - 1, clBlack);
}

// Reading this way goes through the canvas and so gives the bitmap a painter. The tests on shared
// pixels use BitmapImage instead.
TColorRef PixelOf(TBitmap& b, int x, int y) { return b.Canvas()->Handle()->GetPixel(x, y); }

TEST(BitmapStorage, ScanLineUsesBlueGreenRedOrder)
{
    TBitmap b24(3, 2, pf24bit);
    b24.Canvas()->Handle()->SetPixel(1, 1, static_cast<TColor>(RGB(0x11, 0x22, 0x33)));
    const Byte* row = b24.ScanLine(1);
    // Pixel 1 starts at byte 3, with three bytes to a pixel. Red, 0x11, comes last of the three.
    EXPECT_EQ(row[3], 0x33);
    EXPECT_EQ(row[4], 0x22);
    EXPECT_EQ(row[5], 0x11);

    TBitmap b32(3, 2, pf32bit);
    b32.Canvas()->Handle()->SetPixel(2, 0, static_cast<TColor>(RGB(0x11, 0x22, 0x33)));
    row = b32.ScanLine(0);
    // With four bytes to a pixel, pixel 2 starts at byte 8; the fourth byte is not looked at.
    EXPECT_EQ(row[8], 0x33);
    EXPECT_EQ(row[9], 0x22);
    EXPECT_EQ(row[10], 0x11);

    // Writing a scan line shows on the canvas.
    Byte* w = b24.ScanLine(0);
    // Nothing tells the bitmap that its bytes were changed through the pointer, yet the next read
    // through the canvas has to show them.
    w[0] = 0xFF;  // blue
    w[1] = 0;
    w[2] = 0;
    EXPECT_EQ(PixelOf(b24, 0, 0), ColorToRGB(clBlue));
    // Three pixels of three bytes make 9. The count leaves out the padding that rows get in a BMP
    // file.
    EXPECT_EQ(b24.BytesPerScanLine(), 9);
}

TEST(BitmapStorage, ScanLineOutOfRangeRaises)
{
    TBitmap b(4, 4, pf24bit);
    // Valid rows run from 0 to Height() - 1, so in a bitmap of four rows 4 is the first one
    // refused.
    EXPECT_THROW(b.ScanLine(4), EInvalidGraphicOperation);
    EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);
}

TEST(BitmapStorage, ResizeKeepsTheCommonPartAndConversionKeepsColours)
{
    TBitmap b(4, 4, pf24bit);
    b.Canvas()->Handle()->SetPixel(1, 1, clRed);
    // One side grows while the other shrinks. The pixel (1, 1) lies in the part both sizes share,
    // and (6, 1) in the new columns, which start white.
    b.SetSize(8, 2);
    EXPECT_EQ(b.Width(), 8);
    EXPECT_EQ(PixelOf(b, 1, 1), ColorToRGB(clRed));
    EXPECT_EQ(PixelOf(b, 6, 1), ColorToRGB(clWhite));
    // The conversions run one after another on the same bitmap, so each starts from the result of
    // the last. Pure red has to come through 16 bits and through a palette without any loss.
    for (TPixelFormat f : {pf32bit, pf16bit, pf8bit, pf24bit}) {
        b.SetPixelFormat(f);
        EXPECT_EQ(b.PixelFormat(), f);
        EXPECT_EQ(PixelOf(b, 1, 1), ColorToRGB(clRed)) << f;
    }
}

TEST(BitmapStorage, TransparentDrawingSkipsTheTransparentColour)
{
    TBitmap sprite(4, 4, pf24bit);
    sprite.Canvas()->Handle()->FillRect({0, 0, 4, 4}, clFuchsia);
    // This leaves 4 navy pixels in the middle and a border of 12 fuchsia ones, the two counts
    // checked below.
    sprite.Canvas()->Handle()->FillRect({1, 1, 3, 3}, clNavy);
    Surface s(6, 6);
    s.Clear(clYellow);
    sprite.SetTransparent(true);
    EXPECT_EQ(sprite.TransparentColor(), clFuchsia);  // automatic: the bottom-left pixel
    s.bmp->Canvas()->Draw(1, 1, &sprite);
    s.dc = s.bmp->Canvas()->Handle();
    EXPECT_TRUE(s.Is(1, 1, clYellow));
    EXPECT_TRUE(s.Is(2, 2, clNavy));
    EXPECT_EQ(s.Count(clNavy), 4);
    // A fixed colour wins over the corner pixel.
    sprite.SetTransparentColor(clNavy);
    // Setting a colour is enough to leave the automatic mode; no separate call is needed.
    EXPECT_EQ(sprite.TransparentMode(), tmFixed);
    s.Clear(clYellow);
    s.bmp->Canvas()->Draw(1, 1, &sprite);
    EXPECT_EQ(s.Count(clFuchsia), 12);
    // Target pixel (2, 2) is sprite pixel (1, 1), because the sprite is drawn at (1, 1). It is
    // navy, now the transparent colour, so the yellow stays.
    EXPECT_TRUE(s.Is(2, 2, clYellow));
}

TEST(BitmapStorage, CopyRectAndStretchDraw)
{
    TBitmap src(2, 2, pf24bit);
    // In a 2 x 2 bitmap the corners are the whole picture: red and lime above, blue and black
    // below.
    Paint(src);
    Surface s(8, 8);
    // Each source pixel becomes a block of 2 x 2, so (1, 1) is still red and (3, 0) is lime, with
    // no blending between neighbours.
    s.bmp->Canvas()->StretchDraw({0, 0, 4, 4}, &src);
    EXPECT_TRUE(s.Is(1, 1, clRed));
    EXPECT_TRUE(s.Is(3, 0, clLime));
    s.bmp->Canvas()->CopyRect({4, 4, 6, 6}, src.Canvas(), {0, 0, 2, 2});
    EXPECT_TRUE(s.Is(4, 4, clRed));
    EXPECT_TRUE(s.Is(5, 5, clBlack));
    // The copy mode belongs to the canvas and holds for the copies that follow. Copying the same
    // pixels over themselves with xor gives zero, that is black.
    s.bmp->Canvas()->SetCopyMode(SRCINVERT);
    s.bmp->Canvas()->CopyRect({4, 4, 6, 6}, src.Canvas(), {0, 0, 2, 2});
    EXPECT_TRUE(s.Is(4, 4, clBlack));  // red xor red
}

TEST(BitmapFiles, RoundTripsEveryPixelFormat)
{
    for (TPixelFormat f : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit}) {
        SCOPED_TRACE(f);
        TBitmap b(7, 5, pf24bit);
        Paint(b);
        b.SetPixelFormat(f);
        // The two values differ, so exchanging the axes on the way out or in would be noticed.
        b.SetPelsPerMeter(3780, 2835);
        TMemoryStream m;
        b.SaveToStream(m);
        // Saving leaves the position at the end of the stream and loading starts at the current
        // position, so it has to be set back in between.
        m.SetPosition(0);
        TBitmap c;
        c.LoadFromStream(m);
        EXPECT_EQ(c.PixelFormat(), f);
        EXPECT_EQ(c.Width(), 7);
        EXPECT_EQ(c.Height(), 5);
        EXPECT_EQ(c.XPelsPerMeter(), 3780);
        EXPECT_EQ(c.YPelsPerMeter(), 2835);
        // The comparison is with the converted bitmap and not with the painted colours: Paint uses
        // five of them, and one bit per pixel has room for two.
        for (auto [x, y] : {std::pair{0, 0}, {6, 0}, {0, 4}, {6, 4}, {3, 2}})
            EXPECT_EQ(PixelOf(c, x, y), PixelOf(b, x, y)) << x << "," << y;
    }
}

TEST(BitmapFiles, ResolutionLivesAtOffsets38And42)
{
    TBitmap b(2, 2, pf24bit);
    b.SetPelsPerMeter(0x1234, 0x0ABC);
    TMemoryStream m;
    b.SaveToStream(m);
    const Byte* p = m.Memory();
    // The fields are little-endian: 0x1234 is stored as 0x34 at offset 38 and 0x12 at offset 39.
    EXPECT_EQ(p[38] | (p[39] << 8), 0x1234);
    EXPECT_EQ(p[42] | (p[43] << 8), 0x0ABC);
    EXPECT_EQ(p[28], 24);  // bits per pixel
    // The headers take 14 + 40 = 54 bytes. A row of two pixels is 6 bytes, padded to 8, and there
    // are two rows.
    EXPECT_EQ(m.Size(), 54 + 2 * 8);
}

TEST(BitmapFiles, BadDataRaisesAndKeepsThePicture)
{
    TBitmap b(3, 3, pf24bit);
    Paint(b);
    TMemoryStream good;
    b.SaveToStream(good);
    // The good file with a 32-bit field of its header replaced.
    const auto with = [&](size_t offset, std::uint32_t value) {
        std::vector<Byte> bytes(good.Memory(), good.Memory() + good.Size());
        // The lowest byte goes first, as the format wants it: 0x80000000 becomes 0, 0, 0, 0x80.
        // The change is made in a copy, so the good data serves all cases.
        for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<Byte>(value >> (8 * i));
        return bytes;
    };
    // The last row sets the height field at offset 22. A negative height means rows stored from
    // the top down, and -2^31 has no positive counterpart in 32 bits, so simply negating it would
    // overflow.
    const std::vector<std::pair<const char*, std::vector<Byte>>> cases = {
        {"empty", {}},
        {"not BMP", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"header only", std::vector<Byte>(good.Memory(), good.Memory() + 20)},
        {"truncated pixels", std::vector<Byte>(good.Memory(), good.Memory() + good.Size() - 5)},
        {"height -2^31", with(22, 0x80000000u)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TMemoryStream m;
        if (!bytes.empty()) m.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        m.SetPosition(0);
        // The target already holds a picture when the load fails. Its size and its red corner must
        // survive, so a loader may not touch the bitmap before the data has proved good.
        TBitmap keep(3, 3, pf24bit);
        Paint(keep);
        EXPECT_THROW(keep.LoadFromStream(m), EInvalidGraphic);
        EXPECT_EQ(keep.Width(), 3);
        EXPECT_EQ(PixelOf(keep, 0, 0), ColorToRGB(clRed));
    }
    // Absurd sizes are refused before any allocation.
    std::vector<Byte> huge(good.Memory(), good.Memory() + good.Size());
    // Offset 18 holds the width, and these bytes make it 2147483647. One row of 24-bit pixels
    // would then need more than 6 GB.
    huge[18] = 0xFF, huge[19] = 0xFF, huge[20] = 0xFF, huge[21] = 0x7F;
    TMemoryStream m;
    m.WriteBuffer(huge.data(), static_cast<std::int64_t>(huge.size()));
    m.SetPosition(0);
    TBitmap c;
    EXPECT_THROW(c.LoadFromStream(m), EInvalidGraphic);
}

TEST(BitmapFiles, OutsideDecoderReadsOurFiles)
{
    // Skipping leaves the test at once, so it comes before the directory is created and nothing
    // remains to be removed.
    if (!HaveProgram("identify")) GTEST_SKIP() << "identify (imagemagick) not installed";
    fs::path dir = TempDir();
    for (TPixelFormat f : {pf1bit, pf8bit, pf24bit, pf32bit}) {
        TBitmap b(7, 5, pf24bit);
        Paint(b);
        b.SetPixelFormat(f);
        fs::path file = dir / ("bmp" + std::to_string(f) + ".bmp");
        b.SaveToFile(file.string());
        std::string info = RunCommand("identify -format '%w %h' '" + file.string() + "'");
        EXPECT_EQ(info, "7 5") << f;
        // The test relies on the order of the pixel formats, in which the 24-bit and 32-bit ones
        // come after those with few colours. The exact colours are asked of these two only.
        if (f >= pf24bit) {
            // The bottom-left pixel as the outside decoder sees it.
            std::string px = RunCommand("convert '" + file.string() + "' -format '%[pixel:p{0,4}]' info:");
            // Blue belongs in the bottom-left corner; a file with its rows upside down would show
            // red there. The closing bracket is left out of the search because an alpha value may
            // follow.
            EXPECT_NE(px.find("(0,0,255"), std::string::npos) << px;
            px = RunCommand("convert '" + file.string() + "' -format '%[pixel:p{0,0}]' info:");
            EXPECT_NE(px.find("(255,0,0"), std::string::npos) << px;
        }
    }
    fs::remove_all(dir);
}

TEST(JpegFiles, EncodeDecodeRoundTripCheckedWithDjpeg)
{
    TBitmap b(32, 16, pf24bit);
    HDC dc = b.Canvas()->Handle();
    // The border at x = 16 falls on a boundary of the JPEG blocks, 8 or 16 pixels wide, so each
    // half stays flat and the colours do not bleed into each other.
    dc->FillRect({0, 0, 16, 16}, clRed);
    dc->FillRect({16, 0, 32, 16}, clBlue);
    TJPEGImage j;
    j.Assign(&b);
    j.SetCompressionQuality(95);
    TMemoryStream m;
    j.SaveToStream(m);
    ASSERT_GT(m.Size(), 100);
    // A JPEG stream opens with the start-of-image marker, the bytes FF D8.
    EXPECT_EQ(m.Memory()[0], 0xFF);
    EXPECT_EQ(m.Memory()[1], 0xD8);

    m.SetPosition(0);
    TJPEGImage back;
    back.LoadFromStream(m);
    EXPECT_EQ(back.Width(), 32);
    EXPECT_EQ(back.Height(), 16);
    TColorRef left = PixelOf(*back.Bitmap(), 4, 8), right = PixelOf(*back.Bitmap(), 28, 8);
    // The format is lossy, so the colours only have to come close to 255 and 0. Both samples are
    // taken well away from the border.
    EXPECT_GT(GetRValue(left), 230);
    EXPECT_LT(GetBValue(left), 30);
    EXPECT_GT(GetBValue(right), 230);

    // The skip stands after the round trip, so those checks run even where the outside decoder is
    // absent.
    if (!HaveProgram("djpeg")) GTEST_SKIP() << "djpeg not installed";
    fs::path dir = TempDir();
    fs::path file = dir / "round.jpg";
    j.SaveToFile(file.string());
    std::string ppm = RunCommand("djpeg -pnm '" + file.string() + "' | head -c 20");
    // A search backwards from position 0 can match only at the very start. The PPM header names
    // the kind, the size and the highest value; the pixels after it are binary and of no interest.
    EXPECT_EQ(ppm.rfind("P6\n32 16\n255\n", 0), 0u) << ppm;
    fs::remove_all(dir);
}

TEST(JpegFiles, GrayscaleAndScaleOptions)
{
    TBitmap b(40, 24, pf24bit);
    b.Canvas()->Handle()->FillRect({0, 0, 40, 24}, clRed);
    TJPEGImage j;
    j.Assign(&b);
    j.SetGrayscale(true);
    TMemoryStream m;
    j.SaveToStream(m);
    // If the program is absent, only this check is left out and the rest of the test still runs.
    if (HaveProgram("identify")) {
        fs::path dir = TempDir();
        fs::path file = dir / "gray.jpg";
        j.SaveToFile(file.string());
        EXPECT_EQ(RunCommand("identify -format '%[colorspace] %w' '" + file.string() + "'"), "Gray 40");
        fs::remove_all(dir);
    }
    m.SetPosition(0);
    TJPEGImage k;
    k.LoadFromStream(m);
    k.SetScale(jsQuarter);
    // A quarter of 40 x 24 is 10 x 6. The scale affects the size reported and decoded, while the
    // stored width remains 40.
    EXPECT_EQ(k.Width(), 10);
    EXPECT_EQ(k.Height(), 6);
    EXPECT_EQ(k.StoredWidth(), 40);
    TColorRef c = PixelOf(*k.Bitmap(), 5, 3);
    // The source was pure red, where red is 255 and green 0; equal values show that the colour was
    // really dropped.
    EXPECT_EQ(GetRValue(c), GetGValue(c));
}

TEST(JpegFiles, CorruptDataRaisesAndKeepsTheOldPicture)
{
    TBitmap b(8, 8, pf24bit);
    TJPEGImage j;
    j.Assign(&b);
    TMemoryStream good;
    j.SaveToStream(good);
    good.SetPosition(0);
    // Loading its own output first puts the object in the state of a picture read from a stream,
    // and that state is what the failed load has to leave alone.
    j.LoadFromStream(good);
    std::vector<Byte> bad(good.Memory(), good.Memory() + 30);  // header cut short
    TMemoryStream m;
    m.WriteBuffer(bad.data(), static_cast<std::int64_t>(bad.size()));
    m.SetPosition(0);
    EXPECT_THROW(j.LoadFromStream(m), EInvalidGraphic);
    EXPECT_EQ(j.Width(), 8);
    TMemoryStream again;
    j.SaveToStream(again);
    // Saving after the failure gives the same number of bytes as before, so the cut-off data has
    // not displaced the good data.
    EXPECT_EQ(again.Size(), good.Size());
}

TEST(Pictures, LoadByExtensionAndByContent)
{
    fs::path dir = TempDir();
    TBitmap b(5, 4, pf24bit);
    Paint(b);
    b.SaveToFile((dir / "a.bmp").string());
    TJPEGImage j;
    j.Assign(&b);
    j.SaveToFile((dir / "a.jpg").string());
    TPngImage png;
    png.Assign(&b);
    png.SaveToFile((dir / "a.png").string());

    struct Case {
        const char* file;
        const TMetaClass* cls;
    };
    const Case cases[] = {{"a.bmp", &TBitmap::StaticClass()},
                          {"a.jpg", &TJPEGImage::StaticClass()},
                          {"a.png", &TPngImage::StaticClass()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TPicture p;
        int changes = 0;
        p.SetOnChange([&](TObject*) { ++changes; });
        p.LoadFromFile((dir / c.file).string());
        ASSERT_NE(p.Graphic(), nullptr);
        // Each class has one description object, so comparing addresses is enough to tell the
        // kinds apart.
        EXPECT_EQ(&p.Graphic()->ClassType(), c.cls);
        EXPECT_EQ(p.Width(), 5);
        // The number of notifications in one load is left open; listeners can rely on at least
        // one.
        EXPECT_GE(changes, 1);
        TFileStream s((dir / c.file).string(), fmOpenRead);
        TPicture q;
        // A stream carries no file name, so here the picture has to recognise the kind from the
        // data itself.
        q.LoadFromStream(s);
        EXPECT_EQ(&q.Graphic()->ClassType(), c.cls);
    }
    TPicture p;
    try {
        // This file was never created. The complaint is about the extension all the same, so the
        // extension is judged before the file is opened.
        p.LoadFromFile((dir / "a.xyz").string());
        FAIL() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.xyz)");
    }
    TMemoryStream junk;
    junk.WriteBuffer("hello world, not a picture", 26);
    junk.SetPosition(0);
    EXPECT_THROW(p.LoadFromStream(junk), EInvalidGraphic);
    EXPECT_NE(TPicture::GraphicFilter().find("*.jpg"), std::string::npos);
    fs::remove_all(dir);
}

TEST(Pictures, BitmapAccessReplacesOtherKinds)
{
    TPicture p;
    TBitmap b(3, 3, pf24bit);
    TJPEGImage j;
    j.Assign(&b);
    p.SetGraphic(&j);
    EXPECT_EQ(&p.Graphic()->ClassType(), &TJPEGImage::StaticClass());
    // Asking for the bitmap is not a mere query: a picture of another kind is thrown away and an
    // empty bitmap takes its place. Look at Graphic() first if the contents matter.
    TBitmap* bm = p.Bitmap();
    EXPECT_TRUE(bm->Empty());
    // The pointer refers to the picture's own bitmap, so resizing it changes the picture's size.
    bm->SetSize(2, 2);
    EXPECT_EQ(p.Width(), 2);
}

TEST(Pictures, PngKeepsAlpha)
{
    TBitmap b(2, 1, pf32bit);
    b.SetAlphaFormat(afPremultiplied);
    Byte* row = b.ScanLine(0);
    // Bytes run blue, green, red, alpha. The colour is already multiplied by the alpha, so red
    // 0x80 with alpha 0x80 means full red at half opacity.
    const Byte px[8] = {0, 0, 0x80, 0x80, 0, 0, 0, 0};  // half-transparent red, then clear
    std::memcpy(row, px, 8);
    TPngImage png;
    png.Assign(&b);
    TMemoryStream m;
    png.SaveToStream(m);
    m.SetPosition(0);
    TPngImage back;
    back.LoadFromStream(m);
    EXPECT_EQ(back.Bitmap()->PixelFormat(), pf32bit);
    const Byte* r = back.Bitmap()->ScanLine(0);
    // Alpha sits in the fourth byte of a pixel, at 3 and 7. One step of tolerance is allowed for
    // the half-transparent value, none for the clear one.
    EXPECT_NEAR(r[3], 0x80, 1);
    EXPECT_EQ(r[7], 0);
}

}  // namespace

namespace {

TEST(BitmapStorage, AHandleStaysValidAcrossResizeReloadAndScanLines)
{
    TBitmap b(4, 4, pf24bit);
    HDC dc = b.Canvas()->Handle();
    dc->SelectPen(TLogPen{PS_SOLID, 1, clRed, {}});
    b.SetSize(10, 6);
    EXPECT_EQ(dc->Width(), 10);
    // Row 5 and column 9 did not exist at 4 x 4, so the line can appear there only if the old
    // handle now draws on the new pixels.
    dc->MoveTo(0, 5);
    dc->LineTo(10, 5);  // the selected pen survived
    EXPECT_EQ(dc->GetPixel(9, 5), ColorToRGB(clRed));
    TBitmap other(3, 3, pf24bit);
    other.Canvas()->Handle()->FillRect({0, 0, 3, 3}, clBlue);
    b.Assign(&other);
    // Taking over another bitmap's contents replaces the pixels but not the device, so code that
    // kept the handle goes on working.
    EXPECT_EQ(b.Canvas()->Handle(), dc);
    EXPECT_EQ(dc->GetPixel(1, 1), ColorToRGB(clBlue));
    // Palette bitmaps: scan-line writes show through the same handle, and drawing shows in scan lines.
    b.SetPixelFormat(pf8bit);
    dc->FillRect({0, 0, 3, 3}, clWhite);
    Byte* row = b.ScanLine(0);
    // A byte is a palette index here and not a colour, so the test compares indices with one
    // another. Copying the index of the black pixel to the next place must make that one black
    // too.
    Byte white = row[0];
    dc->SetPixel(1, 0, clBlack);
    // The row is asked for again after the drawing, and only then are its bytes read; the earlier
    // pointer is not relied on.
    row = b.ScanLine(0);
    EXPECT_NE(row[1], white);
    row[2] = row[1];
    EXPECT_EQ(dc->GetPixel(2, 0), ColorToRGB(clBlack));
}

}  // namespace

namespace {

// A copy shares the pixels of a bitmap that is not being drawn on (read here without a painter,
// which would detach them); whichever side is drawn on or written through its scan lines afterwards
// keeps the change to itself.
TEST(BitmapStorage, ACopyKeepsItsPixelsWhateverEitherSideDrawsAfterwards)
{
    // The source is either still being drawn on, drawn on and then released by Dormant, or
    // untouched since its creation.
    enum Source { Drawing, Dormant, NeverDrawn };
    enum Then { DrawOnSource, DrawOnCopy, ScanLineOfCopy, ScanLineOfSource };
    // The mask drops the top byte, which holds no colour. Pixel (2, 2) lies in the row that the
    // scan-line cases overwrite.
    const auto at = [](const TBitmap& bitmap) { return BitmapImage(bitmap).pixel(2, 2) & 0xFFFFFFu; };
    // Small pixels come from the allocator, big ones from the kept buffers.
    for (const TSize size : {TSize{6, 4}, TSize{600, 400}})
        for (const Source source : {Drawing, Dormant, NeverDrawn})
            for (const Then then : {DrawOnSource, DrawOnCopy, ScanLineOfCopy, ScanLineOfSource}) {
                SCOPED_TRACE(testing::Message() << size.cx << " wide, source " << source << ", then " << then);
                TBitmap a(size.cx, size.cy, pf24bit), b;
                if (source != NeverDrawn) a.Canvas()->Handle()->FillRect({0, 0, size.cx, size.cy}, clGreen);
                // A bitmap that was never drawn on is white. Otherwise it is clGreen, whose green
                // is 128, so 0x008000.
                const QRgb before = source == NeverDrawn ? 0xFFFFFFu : 0x008000u;
                if (source == Dormant) a.Dormant();
                b.Assign(&a);
                ASSERT_EQ(b.Width(), size.cx);
                EXPECT_EQ(at(b), before);
                // Equal addresses mean shared pixels. Both sides are read as const, since asking a
                // QImage for writable bits would separate them and spoil the comparison.
                EXPECT_EQ(BitmapImage(std::as_const(b)).constBits() == BitmapImage(std::as_const(a)).constBits(),
                          source != Drawing)
                    << "shared unless the source's painter is open";
                TBitmap& changed = then == DrawOnSource || then == ScanLineOfSource ? a : b;
                const TBitmap& kept = &changed == &a ? b : a;
                // The scan-line cases clear 18 bytes, six pixels of three bytes. That is the whole
                // row of the small bitmap and the start of the row in the big one, and pixel 2
                // with its bytes 6 to 8 is in both.
                if (then == DrawOnSource || then == DrawOnCopy)
                    changed.Canvas()->Handle()->FillRect({0, 0, size.cx, size.cy}, clRed);
                else
                    std::memset(changed.ScanLine(2), 0, 18);  // black
                EXPECT_EQ(at(kept), before);
                EXPECT_NE(at(changed), before);
            }
}

// A big bitmap takes the pixels a freed one left, and starts white whatever was drawn on them.
TEST(BitmapStorage, AFreedBigBitmapsPixelsServeTheNextOneWhite)
{
    struct Case {
        int w, h;
        TPixelFormat format;
    };
    // The odd width is deliberate company for the even ones: 401 pixels of three bytes make 1203,
    // no multiple of four, so these rows carry padding.
    for (const Case c :
         {Case{400, 300, pf32bit}, Case{401, 300, pf24bit}, Case{700, 500, pf16bit}, Case{700, 500, pf15bit}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", format " << c.format);
        // Kept beyond the life of the bitmap for comparison only; nothing is read through it.
        const uchar* freed = nullptr;
        {
            TBitmap a(c.w, c.h, c.format);
            a.Canvas()->Handle()->FillRect({0, 0, c.w, c.h}, clRed);
            // Dormant closes the painter first, so the address is taken from a bitmap that is no
            // longer being drawn on.
            a.Dormant();
            freed = BitmapImage(std::as_const(a)).constBits();
        }
        // Same size and format, requested right after the release, so the kept buffer fits. The
        // red fill covered all of it, and any remainder would show in the white checks.
        TBitmap b(c.w, c.h, c.format);
        const QImage pixels = BitmapImage(std::as_const(b));
        EXPECT_EQ(pixels.constBits(), freed);
        for (const QPoint at : {QPoint(0, 0), QPoint(c.w - 1, 0), QPoint(c.w / 2, c.h / 2), QPoint(c.w - 1, c.h - 1)})
            EXPECT_EQ(pixels.pixel(at) & 0xFFFFFFu, 0xFFFFFFu) << at.x() << ", " << at.y();
    }
}

TEST(BitmapStorage, DrawingABitmapOntoItselfShiftsItsPixels)
{
    TBitmap b(8, 1, pf24bit);
    HDC dc = b.Canvas()->Handle();
    for (int x = 0; x < 8; ++x) dc->SetPixel(x, 0, static_cast<TColor>(RGB(static_cast<Byte>(x * 30), 0, 0)));
    b.Canvas()->Draw(2, 0, &b);
    // Pixel 4 must get the old value of pixel 2, which is 60. Copying from left to right in place
    // would find pixel 2 already overwritten with 0, so the source has to be read as it was
    // before.
    for (int x = 2; x < 8; ++x) EXPECT_EQ(GetRValue(dc->GetPixel(x, 0)), (x - 2) * 30) << x;
}

TEST(BitmapStorage, PatternBrushKeepsThePixelsItWasMadeFrom)
{
    TBitmap pattern(2, 2, pf24bit);
    pattern.Canvas()->Handle()->FillRect({0, 0, 2, 2}, clRed);
    TBrush brush;
    brush.SetBitmap(&pattern);
    // The logical brush is taken while the pattern is red and used after it has turned blue, so it
    // may not look at the bitmap's current pixels.
    TLogBrush lb = brush.LogBrush();
    pattern.Canvas()->Handle()->FillRect({0, 0, 2, 2}, clBlue);
    TBitmap target(4, 4, pf24bit);
    target.Canvas()->Handle()->FillRect({0, 0, 4, 4}, lb);
    EXPECT_EQ(target.Canvas()->Handle()->GetPixel(3, 3), ColorToRGB(clRed));
}

}  // namespace
