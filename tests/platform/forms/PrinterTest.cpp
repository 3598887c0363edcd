// The printer into PDF files, checked with poppler's pdfinfo and pdftoppm.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/forms/PrintDialogs.h"
#include "platform/forms/Printers.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/rtl/Files.h"
#include "tests/support/Commands.h"

namespace {

// Prints through TPrinter into a PDF file and lets poppler's command line programs tell what
// arrived there. The PdfPrinter fixture gives each test a printer and a file named after the test,
// and skips the test where poppler is not installed. Once a job has ended, Info reads a field of
// the document and Render turns a page into a Page, whose At names the colour at a relative
// position. The remaining tests need no file: they cover the list of printers, the program's
// shared printer and the setup dialog.
String Run(const String& command) { return RunCommand(command); }

bool HavePoppler() { return HaveProgram("pdfinfo") && HaveProgram("pdftoppm"); }

// The value of one "Name: value" line of pdfinfo.
String Info(const String& pdf, const String& field)
{
    std::istringstream in(Run("pdfinfo '" + pdf + "' 2>/dev/null"));
    // Searching backwards from position 0 can match only at the start of the line, and the colon
    // keeps a field from matching a longer name that begins alike.
    for (String line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) {
            const auto v = line.find_first_not_of(' ', field.size() + 1);
            return v == String::npos ? "" : line.substr(v);
        }
    // Differs from the empty string, which stands for a field that is present without a value.
    return "<none>";
}

// One page rendered at a low resolution, as rows of RGB bytes.
struct Page {
    // Both stay 0 when rendering failed. Tests assert a width above 0 before calling At, which
    // would otherwise index an empty vector.
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // 'k' dark, 'w' light, 'r' red, 'b' blue, '?' anything else.
    char At(double fx, double fy) const
    {
        // Both fractions must be at least 0 and below 1. On a page of 170 by 220, (0.2, 0.2) is
        // column 34 of row 44, so the index is 3 * (44 * 170 + 34) = 22542.
        const size_t i = 3 * (static_cast<size_t>(fy * height) * width + static_cast<size_t>(fx * width));
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (r < 60 && g < 60 && b < 60) return 'k';
        if (r > 200 && g > 200 && b > 200) return 'w';
        if (r > 200 && g < 60 && b < 60) return 'r';
        if (r < 60 && g < 60 && b > 200) return 'b';
        return '?';
    }
};

Page Render(const String& pdf, int page)
{
    const String base = ChangeFileExt(pdf, "") + "-page";
    // With -singlefile the output is named base.ppm without a page number. Rendering another page
    // of the same document overwrites it, which is harmless because the pixels are read into
    // memory here.
    Run("pdftoppm -r 20 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' '" +
        base + "'");
    Page p;
    std::ifstream in(base + ".ppm", std::ios::binary);
    String magic;
    int maxValue = 0;
    in >> magic >> p.width >> p.height >> maxValue;
    // Exactly one whitespace byte separates the header from the pixels; skipping more could
    // swallow pixel bytes that look like whitespace.
    in.get();
    // A missing file leaves the magic empty and ends here too, giving a page of width 0.
    if (magic != "P6" || maxValue != 255) return {};
    p.rgb.resize(static_cast<size_t>(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
    return p;
}

struct PdfPrinter : ::testing::Test {
    void SetUp() override
    {
        if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are not installed";
        file = IncludeTrailingPathDelimiter(::testing::TempDir()) + "printer-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
        // A file left by an earlier run could otherwise satisfy or spoil the checks on whether the
        // job wrote one.
        DeleteFile(file);
        printer.SetOutputFileName(file);
    }
    String file;
    TPrinter printer;
};

TEST_F(PdfPrinter, PagesTitleAndDrawingReachTheFile)
{
    printer.SetTitle("Tilt chart");
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    EXPECT_EQ(printer.PageNumber(), 1);
    const int w = printer.PageWidth(), h = printer.PageHeight();
    TCanvas* canvas = printer.Canvas();
    canvas->Brush()->SetColor(clRed);
    // Without an outline the rectangle is nothing but its fill colour.
    canvas->Pen()->SetStyle(psClear);
    canvas->Rectangle(0, 0, w / 2, h / 2);  // the top left quarter
    printer.NewPage();
    EXPECT_EQ(printer.PageNumber(), 2);
    canvas->Brush()->SetColor(clBlue);
    canvas->Rectangle(w / 2, h / 2, w, h);  // the bottom right quarter
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(printer.Aborted());

    EXPECT_EQ(Info(file, "Pages"), "2");
    EXPECT_EQ(Info(file, "Title"), "Tilt chart");
    const Page one = Render(file, 1), two = Render(file, 2);
    ASSERT_GT(one.width, 0);
    // The render shows the whole paper while w and h measure the printable area, so the quarters
    // may be shifted by the margins. The points keep well away from the middle for that reason.
    EXPECT_EQ(one.At(0.2, 0.2), 'r');
    EXPECT_EQ(one.At(0.7, 0.7), 'w');
    EXPECT_EQ(two.At(0.2, 0.2), 'w');
    EXPECT_EQ(two.At(0.7, 0.7), 'b');
}

TEST_F(PdfPrinter, PageSizeResolutionAndOrientation)
{
    const int w = printer.PageWidth(), h = printer.PageHeight();
    EXPECT_EQ(printer.XDpi(), 600);
    EXPECT_EQ(printer.YDpi(), 600);
    EXPECT_GT(h, w);
    HDC info = printer.Handle();
    EXPECT_EQ(GetDeviceCaps(info, HORZRES), w);
    EXPECT_EQ(GetDeviceCaps(info, LOGPIXELSY), 600);
    // The size is in whole millimetres, hence the tolerance of 1. A width of 4800 pixels at 600
    // per inch is 203.2 mm.
    EXPECT_NEAR(GetDeviceCaps(info, HORZSIZE), w * 25.4 / 600, 1);

    // The printable area lies within the paper pdfinfo reports (points of 1/72 inch).
    printer.BeginDoc();
    EXPECT_EQ(GetDeviceCaps(printer.Canvas()->Handle(), HORZRES), w);
    EXPECT_EQ(GetDeviceCaps(printer.Canvas()->Handle(), LOGPIXELSX), 600);
    printer.EndDoc();
    double paperW = 0, paperH = 0;
    ASSERT_EQ(std::sscanf(Info(file, "Page size").c_str(), "%lf x %lf", &paperW, &paperH), 2);
    EXPECT_LE(w, paperW / 72 * 600 + 1);
    EXPECT_GT(w, paperW / 72 * 600 * 0.8);
    EXPECT_LE(h, paperH / 72 * 600 + 1);

    // Has to follow EndDoc, as changing the orientation raises during a job.
    printer.SetOrientation(poLandscape);
    EXPECT_EQ(printer.PageWidth(), h);
    EXPECT_EQ(printer.PageHeight(), w);
}

TEST_F(PdfPrinter, AnisotropicMappingScalesALogicalPanelOntoThePage)
{
    printer.BeginDoc();
    HDC dc = printer.Canvas()->Handle();
    // Must come before the two extents, which Windows ignores in the default mapping mode.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 400, 250, nullptr);
    SetViewportExtEx(dc, printer.PageWidth(), printer.PageHeight(), nullptr);
    printer.Canvas()->Brush()->SetColor(clBlack);
    // 200 of 400 logical units is half the width and 250 of 250 the full height. The samples at
    // 0.45 and 0.55 lie on either side of the edge.
    printer.Canvas()->FillRect(Rect(0, 0, 200, 250));  // the left half, whatever the page's pixels
    printer.EndDoc();
    const Page p = Render(file, 1);
    ASSERT_GT(p.width, 0);
    EXPECT_EQ(p.At(0.1, 0.5), 'k');
    EXPECT_EQ(p.At(0.45, 0.9), 'k');
    EXPECT_EQ(p.At(0.55, 0.5), 'w');
}

TEST_F(PdfPrinter, CallsOutOfOrderRaise)
{
    EXPECT_THROW(printer.NewPage(), EPrinter);
    EXPECT_THROW(printer.EndDoc(), EPrinter);
    EXPECT_THROW(printer.Canvas()->Rectangle(0, 0, 10, 10), EPrinter);
    printer.Abort();  // nothing to abort
    EXPECT_FALSE(printer.Aborted());
    printer.BeginDoc();
    EXPECT_THROW(printer.BeginDoc(), EPrinter);
    EXPECT_THROW(printer.SetOutputFileName("other.pdf"), EPrinter);
    EXPECT_THROW(printer.SetOrientation(poLandscape), EPrinter);
    printer.EndDoc();
    // The refused calls left the running job intact: it still ends as one page in the file chosen
    // first.
    EXPECT_EQ(Info(file, "Pages"), "1");
}

TEST_F(PdfPrinter, AbortLeavesNoDocument)
{
    printer.BeginDoc();
    printer.Canvas()->Rectangle(0, 0, 100, 100);
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_FALSE(printer.Printing());
    EXPECT_FALSE(FileExists(file));
    printer.BeginDoc();  // the next job starts afresh
    // The flag outlives the aborted job and is cleared only when the next one begins.
    EXPECT_FALSE(printer.Aborted());
    printer.EndDoc();
    EXPECT_TRUE(FileExists(file));
}

TEST(Printer, WithoutPrinterOrFileEveryUseRaises)
{
    TPrinter printer;
    try {
        // Serves as the probe: if it raises, the handler checks the other uses and returns; if it
        // does not, control reaches the skip at the end.
        printer.PageWidth();
    } catch (const EPrinter& e) {
        EXPECT_NE(String(e.what()).find("no printer"), String::npos) << e.what();
        EXPECT_THROW(printer.BeginDoc(), EPrinter);
        EXPECT_FALSE(printer.Printing());
        EXPECT_THROW(printer.Handle(), EPrinter);
        return;
    }
    GTEST_SKIP() << "this machine has a printer";
}

TEST(Printer, ListsThePrintersWithTheCurrentOne)
{
    TPrinter printer;
    const std::vector<String> names = printer.Printers();
    if (names.empty()) {
        EXPECT_EQ(printer.PrinterIndex(), -1);
        EXPECT_THROW(printer.SetPrinterIndex(0), EPrinter);
        return;
    }
    EXPECT_GE(printer.PrinterIndex(), 0);
    // With three printers the valid indexes are 0 to 2: 2 is accepted here and 3 raises below.
    printer.SetPrinterIndex(static_cast<int>(names.size()) - 1);
    EXPECT_EQ(printer.PrinterIndex(), static_cast<int>(names.size()) - 1);
    EXPECT_THROW(printer.SetPrinterIndex(static_cast<int>(names.size())), EPrinter);
}

TEST(Printer, TheProgramsPrinterCanBeReplaced)
{
    TPrinter* first = Printer();
    EXPECT_EQ(Printer(), first);
    auto* mine = new TPrinter;
    // SetPrinter returns the printer now in force, not the one it replaced. The test does not put
    // the first one back, so later users of Printer() in this process get the new one.
    EXPECT_EQ(SetPrinter(mine), mine);
    EXPECT_EQ(Printer(), mine);
}

}  // namespace

// The setup dialog edits the program's printer: what the handler answers is taken on OK only.
TEST(PrinterSetupDialog, TheAnswerSetsTheOrientationAndCancelKeepsIt)
{
    struct Case {
        int answer;
        const char* value;
        bool result;
        TPrinterOrientation orientation;
    };
    // The cases share the program's printer and depend on their order: the cancelled one answers
    // portrait but must find the landscape set by the first.
    const Case cases[] = {{IDOK, "-1,landscape", true, poLandscape},
                          {IDCANCEL, "-1,portrait", false, poLandscape},
                          {IDOK, "-1,portrait", true, poPortrait}};
    TPrinterSetupDialog dialog(nullptr);
    String asked;
    for (const Case& c : cases) {
        const TDialogHandler previous = SetDialogHandler([&](const TDialogRequest& r) {
            EXPECT_EQ(r.Kind, dkPrinterSetupDialog);
            // On entry the value describes the printer as it stands. It has to be saved before the
            // answer overwrites it.
            asked = *r.Value;
            *r.Value = c.value;
            return c.answer;
        });
        EXPECT_EQ(dialog.Execute(), c.result) << c.value;
        SetDialogHandler(previous);
        EXPECT_EQ(Printer()->Orientation(), c.orientation) << c.value;
    }
    // The last one was shown the printer as the first left it.
    EXPECT_EQ(asked, std::to_string(Printer()->PrinterIndex()) + ",landscape");
}
