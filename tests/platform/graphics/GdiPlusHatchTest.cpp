// The 53 hatch patterns of the antialiased layer: their bits, their place on the device grid, and
// a sheet of all of them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GdiPlus.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

using Rows = std::array<std::uint8_t, 8>;  // top row first; the high bit is the leftmost pixel

// The order matters: PercentPatternsGrowDenser reads hatches[style] directly, so an entry must
// stand at the index equal to its style's value. Bits run from the high bit down: the forward
// diagonal's 0x80, 0x40, 0x20 move one pixel to the right with each row, so the line falls from
// top left to bottom right.
const struct {
    TGPHatchStyle style;
    Rows rows;
} hatches[] = {
    {HatchStyleHorizontal, {0xFF, 0, 0, 0, 0, 0, 0, 0}},
    {HatchStyleVertical, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {HatchStyleForwardDiagonal, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {HatchStyleBackwardDiagonal, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    {HatchStyleCross, {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {HatchStyleDiagonalCross, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
    {HatchStyle05Percent, {0x88, 0, 0, 0, 0x88, 0, 0, 0}},
    {HatchStyle10Percent, {0x88, 0, 0x20, 0, 0x88, 0, 0x02, 0}},
    {HatchStyle20Percent, {0xAA, 0, 0xA2, 0, 0xAA, 0, 0x22, 0}},
    {HatchStyle25Percent, {0xAA, 0, 0xAA, 0, 0xAA, 0, 0xAA, 0}},
    {HatchStyle30Percent, {0xAA, 0x44, 0xAA, 0, 0xAA, 0x04, 0xAA, 0}},
    {HatchStyle40Percent, {0xAA, 0x54, 0xAA, 0x11, 0xAA, 0x45, 0xAA, 0x11}},
    {HatchStyle50Percent, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {HatchStyle60Percent, {0xEE, 0x55, 0xBA, 0x55, 0xEE, 0x55, 0xAB, 0x55}},
    {HatchStyle70Percent, {0xFF, 0x55, 0xFB, 0x55, 0xFF, 0x55, 0xBB, 0x55}},
    {HatchStyle75Percent, {0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55}},
    {HatchStyle80Percent, {0xFF, 0xDD, 0xFF, 0x55, 0xFF, 0x5D, 0xFF, 0x55}},
    {HatchStyle90Percent, {0xFF, 0xFD, 0xFF, 0x77, 0xFF, 0xDF, 0xFF, 0x77}},
    {HatchStyleLightDownwardDiagonal, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},
    {HatchStyleLightUpwardDiagonal, {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}},
    {HatchStyleDarkDownwardDiagonal, {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}},
    {HatchStyleDarkUpwardDiagonal, {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99}},
    {HatchStyleWideDownwardDiagonal, {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1}},
    {HatchStyleWideUpwardDiagonal, {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83}},
    {HatchStyleLightVertical, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
    {HatchStyleLightHorizontal, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0}},
    {HatchStyleNarrowVertical, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
    {HatchStyleNarrowHorizontal, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}},
    {HatchStyleDarkVertical, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
    {HatchStyleDarkHorizontal, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}},
    {HatchStyleDashedDownwardDiagonal, {0, 0, 0, 0, 0x88, 0x44, 0x22, 0x11}},
    {HatchStyleDashedUpwardDiagonal, {0, 0, 0, 0, 0x11, 0x22, 0x44, 0x88}},
    {HatchStyleDashedHorizontal, {0xF0, 0, 0, 0, 0x0F, 0, 0, 0}},
    {HatchStyleDashedVertical, {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}},
    {HatchStyleSmallConfetti, {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04}},
    {HatchStyleLargeConfetti, {0xC0, 0xC0, 0x0C, 0x0C, 0x03, 0x03, 0x30, 0x30}},
    {HatchStyleZigZag, {0x81, 0x42, 0x24, 0x18, 0, 0, 0, 0}},
    {HatchStyleWave, {0, 0x70, 0x88, 0x07, 0, 0, 0, 0}},
    {HatchStyleDiagonalBrick, {0x01, 0x02, 0x04, 0x08, 0x14, 0x22, 0x41, 0x80}},
    {HatchStyleHorizontalBrick, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
    {HatchStyleWeave, {0x88, 0x54, 0x22, 0x45, 0x88, 0x51, 0x22, 0x15}},
    {HatchStylePlaid, {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}},
    {HatchStyleDivot, {0, 0x40, 0x20, 0x40, 0, 0x04, 0x02, 0x04}},
    {HatchStyleDottedGrid, {0xAA, 0, 0x80, 0, 0x80, 0, 0x80, 0}},
    {HatchStyleDottedDiamond, {0x80, 0, 0x22, 0, 0x08, 0, 0x22, 0}},
    {HatchStyleShingle, {0xF0, 0x08, 0x04, 0x02, 0x0F, 0x80, 0x40, 0x20}},
    {HatchStyleTrellis, {0xFF, 0x33, 0xFF, 0xCC, 0xFF, 0x33, 0xFF, 0xCC}},
    {HatchStyleSphere, {0x38, 0x7C, 0xDE, 0xFE, 0xFE, 0x7C, 0x38, 0}},
    {HatchStyleSmallGrid, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
    {HatchStyleSmallCheckerBoard, {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33}},
    {HatchStyleLargeCheckerBoard, {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
    {HatchStyleOutlinedDiamond, {0x08, 0x14, 0x22, 0x41, 0x80, 0x41, 0x22, 0x14}},
    {HatchStyleSolidDiamond, {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0}},
};
// This catches an entry added or dropped, but not two entries swapped or one style listed twice.
static_assert(std::size(hatches) == HatchStyleCount);

struct GdiPlusHatch : ::testing::Test {
    void SetUp() override
    {
        // The switch goes back first, because StartGdiPlus does nothing while the library counts
        // as missing.
        tvgdiplus::SetLibraryMissing(false);
        StartGdiPlus();
    }
};

// Both colours are opaque and differ in every colour channel, so a pixel can be compared exactly
// and equals one or the other.
constexpr TGPColor fore = 0xFF102030, back = 0xFFF0E0D0;

TEST_F(GdiPlusHatch, EachPatternHasItsBitsInForeAndBackColour)
{
    for (const auto& h : hatches) {
        SCOPED_TRACE(h.style);
        // Filled from an odd place: the pattern stays on the device grid, so pixel (x, y) shows
        // bit (x mod 8, y mod 8).
        TGPBitmap bmp(24, 24, PixelFormat32bppARGB);
        TGPGraphics g(bmp);
        TGPHatchBrush brush(h.style, fore, back);
        ASSERT_EQ(brush.GetHatchStyle(), h.style);
        // 3 + 21 and 5 + 19 both give 24, so the fill reaches the bitmap's right and bottom edges.
        // Neither 3 nor 5 is a multiple of 8, so a pattern that began at the rectangle's corner
        // would show bit (0, 0) where bit (3, 5) is expected.
        ASSERT_EQ(g.FillRectangleI(brush, 3, 5, 21, 19), Ok);
        int wrong = 0;
        for (int y = 5; y < 24; ++y)
            for (int x = 3; x < 24; ++x) {
                TGPColor c = 0;
                bmp.GetPixel(x, y, c);
                // At x = 3 the mask is 0x80 >> 3 = 0x10, the fourth pixel from the left; at x = 8
                // it is 0x80 again, as the pattern repeats.
                const bool set = h.rows[std::size_t(y % 8)] & (0x80 >> (x % 8));
                // Differences are counted and checked once per pattern, so that a wrong pattern
                // gives one failure with a number instead of up to 21 * 19 = 399 of them.
                wrong += c != (set ? fore : back);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(GdiPlusHatch, PercentPatternsGrowDenser)
{
    int last = 0;
    // The loop relies on the percent styles having consecutive values from 05 to 90.
    for (int style = HatchStyle05Percent; style <= HatchStyle90Percent; ++style) {
        int bits = 0;
        for (std::uint8_t row : hatches[style].rows) bits += __builtin_popcount(row);
        // The growth must be strict: the 5 percent pattern has 4 of its 64 bits set, the 10
        // percent one 6 and the 90 percent one 58.
        EXPECT_GT(bits, last) << style;
        last = bits;
    }
}

TEST_F(GdiPlusHatch, PatternsStayOnTheDeviceGridUnderTransformsAndOrigins)
{
    TBitmap bmp(20, 20, pf32bit);
    HDC dc = bmp.Canvas()->Handle();
    dc->SetViewportOrg({3, 1});
    TGPGraphics g(dc);
    g.TranslateWorldTransform(2.0f, 5.0f);
    // The rectangle's corner lands on device pixel (0, 0): -5 + 2 + 3 across and -6 + 5 + 1 down.
    // The whole bitmap is covered, and a pattern that moved with the two offsets would have its
    // lines at 5 and 13.
    g.FillRectangleI(TGPHatchBrush(HatchStyleVertical, 0xFF000000, 0xFFFFFFFF), -5, -6, 20, 20);
    // With the origin back at zero, GetPixel below takes plain device coordinates.
    dc->SetViewportOrg({0, 0});
    // The vertical pattern is the same in each row, so one row is enough; black is expected at
    // columns 0, 8 and 16 only.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(dc->GetPixel(x, 10) == 0, x % 8 == 0) << x;
}

TEST_F(GdiPlusHatch, StylesOutsideTheTableAreRefused)
{
    // The styles run from 0 to 52, so 53 and -1 are the nearest values outside on either side. The
    // refusal is read from the brush's status; the constructor does not raise.
    EXPECT_EQ(TGPHatchBrush(TGPHatchStyle(53), fore, back).GetLastStatus(), InvalidParameter);
    EXPECT_EQ(TGPHatchBrush(TGPHatchStyle(-1), fore, back).GetLastStatus(), InvalidParameter);
}

TEST_F(GdiPlusHatch, SheetOfAllPatterns)
{
    constexpr int columns = 9, cell = 40, gap = 4;
    // Rounded up: (53 + 8) / 9 gives 6 rows, the last holding 8 patterns.
    constexpr int rows = (HatchStyleCount + columns - 1) / columns;
    TBitmap sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap, pf24bit);
    HDC dc = sheet.Canvas()->Handle();
    dc->FillRect({0, 0, sheet.Width(), sheet.Height()}, clWhite);
    TGPGraphics g(dc);
    TGPPen frame(0xFF606060, 1);
    for (int style = 0; style < HatchStyleCount; ++style) {
        // Style 10 stands in column 1 of row 1, at 4 + 44 = 48 both ways. The step of 44 is no
        // multiple of 8, so neighbouring cells begin at different places of the pattern, and a
        // change of cell or gap alters the picture inside the cells too.
        const int x = gap + (style % columns) * (cell + gap), y = gap + (style / columns) * (cell + gap);
        g.FillRectangleI(TGPHatchBrush(TGPHatchStyle(style), 0xFF000080, 0xFFFFF0C0), x, y, cell, cell);
        // A one-pixel outline covers one pixel more than its width, so 39 keeps the frame on the
        // cell's 40 pixels.
        g.DrawRectangleI(frame, x, y, cell - 1, cell - 1);
    }
    testsupport::ExpectMatchesGolden(sheet, TV_SOURCE_DIR + "/tests/platform/graphics/golden", "gdiplus_hatches");
}

}  // namespace
