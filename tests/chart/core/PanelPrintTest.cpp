// Pictures and printing of the panel: bitmaps, metafiles, page rectangles.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "PanelFixture.h"
#include "tests/support/Commands.h"
#include "chart/canvas/Gradient.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/Printers.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/FormSupport.h"
#include "tests/support/TempName.h"

namespace {

// Checks the pictures a panel makes of itself, as bitmaps and metafiles, and its way onto a
// printed page. Margins in percent become a page rectangle, ApplyPrintResolution converts a print
// rectangle to logical pixels, and PrintToCanvas draws between BeginDoc and EndDoc. The bitmap
// tests compare pixels or count passes through Draws; the PDF test reads its output back with
// command line tools. The printer and PrintClipping are shared state, so the tests that change
// them end by setting a fresh printer and clipping on.
class PanelPrintTest : public PanelSuite {};

// Counts the pixels where a colour channel differs by more than 24 of 255, which lets small
// shading differences between two ways of drawing pass. The loops follow the size of a, so b must
// be at least as large.
int DifferingPixels(TBitmap& a, TBitmap& b)
{
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const auto p = static_cast<std::uint32_t>(a.Canvas()->Pixels(x, y));
            const auto q = static_cast<std::uint32_t>(b.Canvas()->Pixels(x, y));
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 24) {
                    ++differing;
                    // One channel is enough; without the break a pixel could count up to three
                    // times.
                    break;
                }
        }
    return differing;
}

// Shades from black at the bottom and top to navy in the middle; the PDF test looks for that navy
// at the centre of the page.
void Gradient(TTestPanel& panel)
{
    TZebGradient& g = *panel.Gradient();
    g.SetDirection(gdBottomTop);
    g.SetStartColor(clBlack);
    g.SetMidColor(clNavy);
    g.SetEndColor(clBlack);
    g.SetVisible(true);
}

TEST_F(PanelPrintTest, ABitmapFromAValidBufferDrawsNothing)
{
    TTestPanel panel(nullptr);
    Gradient(panel);
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    ASSERT_EQ(panel.Draws, 1);
    // Same colour and rectangle as the pass above, so the picture comes from the buffer and Draws
    // stays at 1.
    TOwnedPtr<TBitmap> copy(panel.MakeBitmap(panel.Color(), panel.GetPanelRect()));
    EXPECT_EQ(panel.Draws, 1);
    EXPECT_EQ(copy->Width(), 400);
    EXPECT_EQ(copy->Canvas()->Pixels(200, 125), window.Canvas()->Pixels(200, 125));

    TOwnedPtr<TBitmap> other(panel.MakeBitmap(clRed, panel.GetPanelRect()));  // another colour: drawn
    EXPECT_EQ(panel.Draws, 2);
    EXPECT_EQ(other->Canvas()->Pixels(200, 125), window.Canvas()->Pixels(200, 125));
}

TEST_F(PanelPrintTest, ABitmapWithoutColourIsTransparent)
{
    TTestPanel panel(nullptr);
    TOwnedPtr<TBitmap> bitmap(panel.MakeBitmap(clNone, {0, 0, 100, 60}));
    EXPECT_TRUE(bitmap->Transparent());
    EXPECT_EQ(bitmap->TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap->TransparentColor(), clNone);
    TOwnedPtr<TBitmap> plain(panel.MakeBitmap(clWhite, {0, 0, 100, 60}));
    EXPECT_FALSE(plain->Transparent());
}

TEST_F(PanelPrintTest, TheResolutionIsWrittenIntoTheBitmap)
{
    TTestPanel panel(nullptr);
    TOwnedPtr<TBitmap> bitmap(panel.MakeBitmap(clWhite, {0, 0, 80, 50}, pf24bit, 96));
    const auto file = testsupport::UniqueTempPath("tv_panel_resolution", ".bmp");
    bitmap->SaveToFile(file.string());
    const std::string out = RunCommand("identify -units PixelsPerInch -format '%x %y' " + file.string() + " 2>&1");
    std::filesystem::remove(file);
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "%lf %lf", &x, &y), 2) << out;
    // A BMP header holds whole pixels per metre: 96 per inch is 3779.5, stored as 3780 it reads
    // back as 96.012. Hence the tolerance.
    EXPECT_NEAR(x, 96, 0.05);
    EXPECT_NEAR(y, 96, 0.05);
}

TEST_F(PanelPrintTest, AnEmptyMetafileIsOnePixelAndAPanelsMetafileLooksLikeItsBitmap)
{
    TTestPanel panel(nullptr);
    TOwnedPtr<TMetafile> empty(panel.RenderToMetafile(true, {}));
    EXPECT_EQ(empty->Width(), 1);
    EXPECT_EQ(empty->Height(), 1);

    panel.SetColor(clSilver);
    Gradient(panel);
    TOwnedPtr<TMetafile> metafile(panel.RenderToMetafile(true, panel.GetPanelRect()));
    EXPECT_TRUE(metafile->Enhanced());
    EXPECT_EQ(metafile->Width(), 400);
    TBitmap played(400, 250, pf24bit);
    metafile->Draw(*played.Canvas(), {0, 0, 400, 250});
    TOwnedPtr<TBitmap> drawn(panel.MakeBitmap(clWhite, panel.GetPanelRect(), pf24bit));
    // At most one pixel in a hundred may differ: fewer than 1000 of 100000.
    EXPECT_LT(DifferingPixels(played, *drawn), 400 * 250 / 100);
}

TEST_F(PanelPrintTest, MarginsThatKeepThePanelsAspectOnThePage)
{
    TTestPanel panel(nullptr);
    // Left and right keep 15 percent, leaving 3360 of 4800. At 400 x 250 that needs a height of
    // 2100, so top and bottom share 4500 of 6600, 34 percent each.
    EXPECT_EQ(panel.AspectKeepingMarginsFor(4800, 6600, 1), (TRect{15, 34, 15, 34}));
    panel.SetBounds(0, 0, 250, 400);  // taller than wide: left and right follow
    EXPECT_EQ(panel.AspectKeepingMarginsFor(6600, 4800, 1), (TRect{34, 15, 34, 15}));
    // A panel without an extent keeps the stored margins.
    panel.SetPrintMargins({15, 21, 15, 21});
    panel.SetBounds(0, 0, 0, 250);
    EXPECT_EQ(panel.AspectKeepingMarginsFor(4800, 6600, 1), (TRect{15, 21, 15, 21}));
    // Percentages of the page: 15 of 4800 is 720 and 21 of 6600 is 1386, taken off at both ends.
    EXPECT_EQ(panel.MarginsToPageRect(4800, 6600), (TRect{720, 1386, 4080, 5214}));
}

// One print rectangle in device pixels with the logical size and logical rectangle expected from
// it. The panel keeps its default size of 400 x 250.
struct ResolutionCase {
    const char* name;
    int resolution;
    TRect print;
    int logicalWidth, logicalHeight;
    TRect converted;
};

TEST_F(PanelPrintTest, PrintResolutionScalesTheLogicalPage)
{
    // The logical size is the panel's times (100 - resolution) / 100, at least 1: 50 gives 200 x
    // 125 and -100 gives 800 x 500. The rectangle scales by logical over print size, so at 50 the
    // left edge 100 becomes 100 * 200 / 800 = 25. With an empty rectangle the divisor counts as 1:
    // 10 * 400 = 4000.
    const ResolutionCase cases[] = {
        {"as on screen", 0, {0, 0, 800, 500}, 400, 250, {0, 0, 400, 250}},
        {"fewer logical pixels", 50, {100, 100, 900, 600}, 200, 125, {25, 25, 225, 150}},
        {"more logical pixels", -100, {0, 0, 800, 500}, 800, 500, {0, 0, 800, 500}},
        {"100 keeps one pixel", 100, {0, 0, 800, 500}, 1, 1, {0, 0, 1, 1}},
        {"beyond 100 keeps one pixel", 150, {0, 0, 800, 500}, 1, 1, {0, 0, 1, 1}},
        {"an empty print rectangle", 0, {10, 10, 10, 10}, 400, 250, {4000, 2500, 4000, 2500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestPanel panel(nullptr);
        panel.SetPrintResolution(c.resolution);
        TRect print = c.print;
        int lw = 0, lh = 0, dw = 0, dh = 0;
        // Overwrites print with the logical rectangle; dw still gets the device width, so it is
        // compared with the untouched c.print.
        panel.ApplyPrintResolution(print, panel.GetPanelRect(), lw, lh, dw, dh);
        EXPECT_EQ(lw, c.logicalWidth);
        EXPECT_EQ(lh, c.logicalHeight);
        EXPECT_EQ(dw, c.print.Width());
        EXPECT_EQ(print, c.converted);
    }
}

// The print page of a panel as wide as an Integer holds: products of page and panel pixels stay
// bounded instead of overflowing.
TEST_F(PanelPrintTest, AWidestPanelPrintsWithinThePixelRange)
{
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, std::numeric_limits<int>::max(), 300);
    ASSERT_EQ(panel.GetPanelRect().Width(), std::numeric_limits<int>::max());
    for (const int resolution : {0, -100}) {
        SCOPED_TRACE(resolution);
        panel.SetPrintResolution(resolution);
        TRect print{160, 120, 960, 720};
        int lw = 0, lh = 0, dw = 0, dh = 0;
        panel.ApplyPrintResolution(print, panel.GetPanelRect(), lw, lh, dw, dh);
        // Both resolutions end at the same bound of 2^30, also -100, which would double the width.
        EXPECT_EQ(lw, 1 << 30);
        // 160 * 2^30 / 800 is 214748364.8, rounded up. The right edge would be 960 * 2^30 / 800,
        // beyond 2^30, and is cut off there.
        EXPECT_EQ(print.Left, 214748365);
        EXPECT_EQ(print.Right, 1 << 30);
        EXPECT_EQ(dw, 800);
        EXPECT_GT(print.Width(), 0);
    }
}

TEST_F(PanelPrintTest, PrintMarginsAreStoredOnlyWhenTheyDifferFromFifteen)
{
    // The loader below creates the panel by its class name, so the class must be registered first.
    RegisterClass(TTestPanel::StaticClass());
    TTestPanel panel(nullptr);
    panel.SetName("Chart1");
    EXPECT_EQ(ComponentToText(&panel).find("PrintMargins"), String::npos);
    panel.SetPrintMargins({15, 21, 15, 21});
    const String text = ComponentToText(&panel);
    EXPECT_NE(text.find("PrintMargins = (\r\n    15\r\n    21\r\n    15\r\n    21)"), String::npos) << text;
    // The panel's text is nested in a form, and the name Chart1 set above is what Find looks for.
    auto form = testsupport::LoadForm<TForm>("object Form1: TForm\r\n" + text + "end\r\n");
    EXPECT_EQ(testsupport::Find<TTestPanel>(*form, "Chart1").PrintMargins(), (TRect{15, 21, 15, 21}));
}

}  // namespace

namespace {

TEST_F(PanelPrintTest, APanelPrintedIntoAPdfFillsItsPageRectangle)
{
    const auto pdf = testsupport::UniqueTempPath("tv_panel_print", ".pdf");
    TPrinter* printer = SetPrinter(new TPrinter);
    printer->SetOutputFileName(pdf.string());
    printer->SetTitle("Chart");
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 697, 377);
    panel.SetColor(clSilver);
    Gradient(panel);
    const TRect page = panel.PrintPageRect();
    EXPECT_EQ(panel.PrintMargins().Left, 15);
    EXPECT_EQ(page, panel.MarginsToPageRect(printer->PageWidth(), printer->PageHeight()));
    printer->BeginDoc();
    panel.PrintToCanvas(printer->Canvas(), page);
    printer->EndDoc();
    EXPECT_FALSE(panel.Printing());
    EXPECT_EQ(panel.PrintRect(), page);

    const std::string info = RunCommand("pdfinfo " + pdf.string() + " 2>&1");
    int pages = 0;
    const auto at = info.find("Pages:");
    // Without this stop, npos would be added to the pointer in the next call.
    ASSERT_NE(at, std::string::npos) << info;
    std::sscanf(info.c_str() + at, "Pages: %d", &pages);
    EXPECT_EQ(pages, 1);
    const auto png = testsupport::UniqueTempPath("tv_panel_print");
    // With -singlefile the tool appends .png itself, so the name is passed without an extension.
    RunCommand("pdftoppm -png -r 30 -singlefile " + pdf.string() + " " + png.string());
    TPicture picture;
    picture.LoadFromFile(png.string() + ".png");
    TBitmap shot;
    shot.Assign(picture.Graphic());
    ASSERT_GT(shot.Width(), 100);
    // When the variable names a directory, the page picture is kept there for a look by eye.
    if (const char* look = std::getenv("TV_LOOK_DIR"))
        std::filesystem::copy_file(png.string() + ".png", std::string(look) + "/panel_printed_page.png",
                                   std::filesystem::copy_options::overwrite_existing);
    // White paper around the panel, which is centred on the page: its middle shows the navy.
    auto rgb = [&shot](int x, int y) { return static_cast<std::uint32_t>(shot.Canvas()->Pixels(x, y)) & 0xFFFFFFu; };
    EXPECT_EQ(rgb(2, 2), 0xFFFFFFu);
    const std::uint32_t middle = rgb(shot.Width() / 2, shot.Height() / 2);
    // Colours are 0xBBGGRR: blue sits in the top byte and must be clearly present, while the lower
    // two, green and red, stay small.
    EXPECT_GT(middle >> 16 & 0xFF, 0x60u) << std::hex << middle;
    EXPECT_LT(middle & 0xFFFF, 0x3030u) << std::hex << middle;
    std::filesystem::remove(pdf);
    std::filesystem::remove(png.string() + ".png");
    // Later tests must not inherit this output file and title.
    SetPrinter(new TPrinter);
}

// A handler that aborts the job frees the page's device context while the panel draws on it: the
// panel must not restore the device's mapping afterwards, yet its own printing state comes back.
TEST_F(PanelPrintTest, AJobAbortedWhileAPageIsDrawnLeavesThePanelUsable)
{
    const auto pdf = testsupport::UniqueTempPath("tv_panel_abort", ".pdf");
    TPrinter* printer = SetPrinter(new TPrinter);
    printer->SetOutputFileName(pdf.string());
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 300, 200);
    struct Case {
        const char* name;
        bool clipping;
        bool drawAfter;  // the handler draws again after the abort
    };
    const Case cases[] = {{"clipped", true, false}, {"unclipped", false, false}, {"drawing on", true, true}};
    for (const Case& c : cases) {
        // Read while printing, so it is set before the job starts; after the loop it goes back to
        // true for the tests that follow.
        PrintClipping = c.clipping;
        // Holds c by reference, which is why the handler is set anew in each round and cleared
        // after the loop, before the panel draws again.
        panel.Content = [&](TTestPanel& p, const TRect& rect) {
            Printer()->Abort();
            if (c.drawAfter) p.PaintPanelBackground(rect);
        };
        printer->BeginDoc();
        const TRect page = panel.PrintPageRect();
        try {
            panel.PrintToCanvas(printer->Canvas(), page);
        } catch (const Exception& e) {
            // Only the handler that goes on drawing after the abort may end in an exception; it
            // need not.
            EXPECT_TRUE(c.drawAfter) << c.name << ": " << e.Message();
        }
        EXPECT_FALSE(printer->Printing()) << c.name;
        EXPECT_TRUE(printer->Aborted()) << c.name;
        EXPECT_FALSE(panel.Printing()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << c.name;
    }
    PrintClipping = true;
    // The panel still draws on screen and the printer starts a new job.
    panel.Content = nullptr;
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    // The same printer object takes the new job, so Abort must not leave it unusable.
    printer->BeginDoc();
    panel.PrintToCanvas(printer->Canvas(), panel.PrintPageRect());
    printer->EndDoc();
    EXPECT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove(pdf);
    SetPrinter(new TPrinter);
}

TEST_F(PanelPrintTest, TheRoundedBorderShapesTheWindowAndFollowsItsSize)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 500, 400);
    TTestPanel& panel = *new TTestPanel(form.get());
    panel.SetParent(form.get());
    panel.SetBounds(10, 10, 200, 100);
    panel.SetBorderRound(30);
    TRegion region;
    ASSERT_TRUE(panel.GetWindowRgn(region));
    EXPECT_TRUE(region.Contains({100, 50}));
    EXPECT_FALSE(region.Contains({1, 1}));
    EXPECT_FALSE(region.Contains({198, 98}));
    panel.SetBounds(10, 10, 300, 200);
    ASSERT_TRUE(panel.GetWindowRgn(region));
    // x = 280 lies outside the former width of 200, so the region must have been built again for
    // the new size.
    EXPECT_TRUE(region.Contains({280, 100}));
    EXPECT_FALSE(region.Contains({298, 198}));
    panel.SetBorderRound(0);
    // Without rounding there is no region at all, rather than one covering the full rectangle.
    EXPECT_FALSE(panel.GetWindowRgn(region));
}

}  // namespace
