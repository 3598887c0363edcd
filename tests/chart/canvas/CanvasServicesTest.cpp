/*
 * Exercises bitmap resampling, resolution, default font, unit start and stop, library loading and
 * clip history through what they leave behind: pixels, saved bytes, globals and device clips. The
 * resampling tests fill a source, resize it into a second bitmap and read rows through
 * BitmapScanLines24 at three bytes per pixel. The default font is shared by the process, so the
 * tests that change it end by setting Arial 8 again. Clip pushes and pops work as a stack tied to
 * one device context.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "platform/rtl/StringList.h"
#include "tests/support/Commands.h"

namespace {
std::vector<Byte> bmpBytes(TBitmap& bmp)
{
    TMemoryStream s;
    bmp.SaveToStream(s);
    std::vector<Byte> out(static_cast<std::size_t>(s.Size()));
    // Saving left the position at the end of the stream, so it has to go back to 0 before the
    // bytes can be read.
    s.SetPosition(0);
    s.ReadBuffer(out.data(), static_cast<std::int64_t>(out.size()));
    return out;
}

// Joins four bytes, lowest first, as BMP headers store them. There is no bounds check, so at + 3
// must lie inside the vector.
int le32(const std::vector<Byte>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24);
}

// A picture with detail in both directions, so that any smoothing would show.
void fillDetailPattern(TBitmap& bmp)
{
    auto rows = BitmapScanLines24(bmp);
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) {
            Byte* p = rows[static_cast<std::size_t>(y)] + x * 3;
            // The cast keeps the low eight bits, so values wrap: x = 8, y = 6 gives 296 + 66 =
            // 362, stored as 106.
            p[0] = static_cast<Byte>(x * 37 + y * 11);
            p[1] = static_cast<Byte>((x ^ y) * 53);
            p[2] = static_cast<Byte>(y * 71);
        }
}
}  // namespace

TEST(CanvasServices, ResolutionIsWrittenAsPixelsPerMetre)
{
    TBitmap bmp(4, 3, pf24bit);
    SetBitmapResolution(bmp, 96);
    const auto bytes = bmpBytes(bmp);
    // 96 dots per inch / 0.0254 metres = 3779.5, rounded to 3780. Offsets 38 and 42 hold the
    // horizontal and vertical resolution in a BMP file.
    EXPECT_EQ(le32(bytes, 38), 3780);
    EXPECT_EQ(le32(bytes, 42), 3780);

    // An outside reader sees 96 dots per inch.
    const std::string path = ::testing::TempDir() + "resolution96.bmp";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the command reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string answer = RunCommand("identify -units PixelsPerInch -format \"%x %y\" " + path);
    double x = 0, y = 0;
    const int read = std::sscanf(answer.c_str(), "%lf %lf", &x, &y);
    ASSERT_EQ(read, 2) << "identify did not answer";
    // The rounded header value reads back as 3780 * 0.0254 = 96.012, hence a tolerance instead of
    // equality.
    EXPECT_NEAR(x, 96, 0.05);
    EXPECT_NEAR(y, 96, 0.05);
}

TEST(CanvasServices, SameSizeResamplingIsTheIdentity)
{
    for (bool low : {false, true}) {
        TBitmap src(9, 7, pf24bit), dst(9, 7, pf24bit);
        fillDetailPattern(src);
        ResampleBitmapQuality(src, dst, low);
        auto a = BitmapScanLines24(src), b = BitmapScanLines24(dst);
        // Compares the 27 pixel bytes of a row and leaves out the padding that follows them.
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(0, std::memcmp(a[static_cast<std::size_t>(y)], b[static_cast<std::size_t>(y)], 9 * 3))
                << "row " << y << (low ? " (low quality)" : "");
    }
}

TEST(CanvasServices, ResamplingKeepsFlatAreasAndFillsEveryRow)
{
    struct Case {
        int sw, sh, dw, dh;
    };
    // The first case grows in width while it shrinks in height, the second shrinks both ways and
    // the third grows both ways.
    const Case cases[] = {{10, 10, 25, 2}, {40, 30, 7, 5}, {5, 5, 12, 13}};
    for (const Case& c : cases)
        for (bool low : {false, true}) {
            TBitmap src(c.sw, c.sh, pf24bit), dst(c.dw, c.dh, pf24bit);
            src.Canvas()->Brush()->SetColor(0x336699);
            src.Canvas()->FillRect({0, 0, c.sw, c.sh});
            ResampleBitmapQuality(src, dst, low);
            auto rows = BitmapScanLines24(dst);
            for (int y = 0; y < c.dh; ++y)
                for (int x = 0; x < c.dw; ++x) {
                    const Byte* p = rows[static_cast<std::size_t>(y)] + x * 3;
                    // A TColor keeps red in its low byte, while the row stores blue first.
                    // 0x336699 is therefore red 99, green 66, blue 33, and reads as 0x996633 when
                    // red is put on top.
                    ASSERT_EQ((p[2] << 16) | (p[1] << 8) | p[0], 0x996633)
                        << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at " << x << "," << y;
                }
        }
}

// A part of a resize is the whole resize's pixels there, at each edge and inside.
TEST(CanvasServices, APartOfAResizeIsTheWholeResizeThere)
{
    TBitmap src(9, 7, pf24bit), whole(40, 23, pf24bit);
    fillDetailPattern(src);
    for (bool low : {false, true}) {
        ResampleBitmapQuality(src, whole, low);
        const auto all = BitmapScanLines24(whole);
        struct Part {
            int left, top, width, height;
        };
        // The whole picture, the top left corner, the bottom right corner (31 + 9 = 40, 17 + 6 =
        // 23) and a single inner pixel.
        for (const Part& part : {Part{0, 0, 40, 23}, Part{0, 0, 5, 4}, Part{31, 17, 9, 6}, Part{12, 8, 1, 1}}) {
            TBitmap dst(part.width, part.height, pf24bit);
            ResampleBitmapPart(src, dst, 40, 23, part.left, part.top, low);
            const auto rows = BitmapScanLines24(dst);
            for (int y = 0; y < part.height; ++y)
                EXPECT_EQ(0, std::memcmp(rows[static_cast<std::size_t>(y)],
                                         all[static_cast<std::size_t>(part.top + y)] + part.left * 3,
                                         static_cast<std::size_t>(part.width) * 3))
                    << "part at " << part.left << "," << part.top << " row " << y << (low ? " (low quality)" : "");
        }
    }
}

TEST(CanvasServices, OneByNBitmapsAreLeftAlone)
{
    TBitmap src(1, 5, pf24bit), dst(3, 3, pf24bit);
    // Black source pixels would show up against the white that the target must still have.
    src.Canvas()->Brush()->SetColor(clBlack);
    src.Canvas()->FillRect({0, 0, 1, 5});
    ResampleBitmap(src, dst);
    EXPECT_EQ(dst.Canvas()->Pixels(1, 1), clWhite);
}

TEST(CanvasServices, DefaultFontByLanguage)
{
    InitDefaultFont("Arial", 8, "en");
    EXPECT_EQ(ZebDefaultFontName(), "Arial");
    EXPECT_EQ(ZebDefaultFontSize(), 8);

    // Japanese overrides both arguments: the size asked for is 8 and becomes 9, and the face name
    // is replaced.
    InitDefaultFont("Arial", 8, "ja");
    EXPECT_EQ(ZebDefaultFontSize(), 9);
    EXPECT_EQ(ZebDefaultFontName(), JapaneseGothicFaceName);
    // Drawn with an installed Japanese family when there is one.
    const String family = ResolveFontFamily(JapaneseGothicFaceName);
    EXPECT_FALSE(family.empty());
    EXPECT_NE(family, JapaneseGothicFaceName);

    InitDefaultFont("Arial", 8, "en");
}

TEST(CanvasServices, UnitLifetime)
{
    StartCanvasUnit("Arial", 8);
    ASSERT_NE(CanvasClassList(), nullptr);
    ASSERT_EQ(CanvasClassList()->size(), 1u);
    EXPECT_EQ(CanvasClassList()->front(), &TZebCanvas3D::StaticClass());
    ASSERT_TRUE(FontListHook());
    TStringList names;
    FontListHook()(names);
    EXPECT_EQ(names.CommaText(), "Elektra,DS-Digital");

    StopCanvasUnit();
    EXPECT_EQ(CanvasClassList(), nullptr);
    EXPECT_FALSE(FontListHook());
    EXPECT_TRUE(ZebDefaultFontName().empty());
    // Stopping the unit emptied the default font name, so it is set again for tests that run
    // later.
    InitDefaultFont("Arial", 8, "en");
}

TEST(CanvasServices, LibrariesLoadQuietly)
{
    EXPECT_EQ(LoadLibraryQuiet("no-such-library.so"), nullptr);
    // This is the Linux name of the C maths library, which ties the test to that platform.
    TLibraryHandle libm = LoadLibraryQuiet("libm.so.6");
    ASSERT_NE(libm, nullptr);
    ReleaseLibrary(libm);
    ReleaseLibrary(nullptr);
    EXPECT_TRUE(LoadGdiLibrary());
    EXPECT_TRUE(LoadAlphaBlend());
}

TEST(CanvasServices, ClipHistoryNests)
{
    TBitmap bmp(20, 20, pf32bit);
    HDC dc = bmp.Canvas()->Handle();
    PushClipRegion(dc, TRegion::FromRect({0, 0, 10, 10}), RGN_AND);
    PushClipRegion(dc, TRegion::FromRect({5, 5, 20, 20}), RGN_AND);
    TRect box;
    dc->GetClipBox(box);
    // RGN_AND intersects the new region with the current clip: 0..10 and 5..20 leave 5..10 on both
    // axes.
    EXPECT_EQ(box, (TRect{5, 5, 10, 10}));
    PopClipRegion(dc);
    dc->GetClipBox(box);
    EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
    PopClipRegion(dc);
    TRegion none;
    EXPECT_FALSE(dc->GetClipRgn(none));
    EXPECT_EQ(ClipHistoryDepth(dc), 0);
}

// Each device keeps its own clips, and a device freed with clips still pushed takes them along: a
// new device, wherever it is allocated, starts unclipped and pops to no clip.
TEST(CanvasServices, ClipHistoryEndsWithItsDevice)
{
    TBitmap other(20, 20, pf32bit);
    HDC kept = other.Canvas()->Handle();
    PushClipRegion(kept, TRegion::FromRect({0, 0, 4, 4}), RGN_AND);
    PushClipRegion(kept, TRegion::FromRect({1, 1, 4, 4}), RGN_AND);
    // The optional rebuilds the bitmap in the same storage, and 64 rounds give the allocator many
    // chances to hand out a freed device's address again.
    std::optional<TBitmap> bitmap;
    for (int round = 0; round < 64; ++round) {
        SCOPED_TRACE(round);
        bitmap.emplace(20, 20, pf32bit);
        HDC dc = bitmap->Canvas()->Handle();
        EXPECT_EQ(ClipHistoryDepth(dc), 0);
        // Popping with no history is allowed and must leave the device unclipped.
        PopClipRegion(dc);
        TRegion clip;
        EXPECT_FALSE(dc->GetClipRgn(clip)) << "a fresh device restores no clip of a freed one";
        PushClipRegion(dc, TRegion::FromRect({0, 0, 10, 10}), RGN_AND);
        PushClipRegion(dc, TRegion::FromRect({5, 5, 20, 20}), RGN_AND);
        bitmap.reset();
    }
    // Two pushes give a depth of 1, so the depth is not the number of pushes. One pop then brings
    // back the first clip.
    EXPECT_EQ(ClipHistoryDepth(kept), 1);
    PopClipRegion(kept);
    TRect box;
    kept->GetClipBox(box);
    EXPECT_EQ(box, (TRect{0, 0, 4, 4}));
}
