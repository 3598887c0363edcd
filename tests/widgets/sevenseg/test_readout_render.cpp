#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/Commands.h"
#include "tests/support/WmfFonts.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"
#include "widgets/sevenseg/SevenSegmentGlyphs.h"

namespace {

// The main window's readout, as its stored description places it.
const char* const kReadoutForm = R"(object ReadoutForm: TForm
  Left = 0
  Top = 0
  ClientWidth = 200
  ClientHeight = 80
  Color = clNavy
  object ssXValue: TiSevenSegmentAnalog
    Left = 20
    Top = 15
    Width = 145
    Height = 49
    AutoFrameRate = True
    AutoSegmentOffColor = False
    DigitCount = 5
    SegmentColor = clLime
    SegmentMargin = 10
    SegmentOffColor = clBlack
    Transparent = True
  end
end
)";

class ReadoutRender : public ::testing::Test {
protected:
    ReadoutRender()
    {
        RegisterSevenSegmentClasses();
        form.reset(new TForm(nullptr));
        form->InitFromText(kReadoutForm);
        readout = dynamic_cast<TiSevenSegmentAnalog*>(&testkit::FindControl(*form, "ssXValue"));
    }

    void Show(double value)
    {
        readout->SetValue(value);
        testkit::Pump(40);  // past one frame period: the limiter has shown the value
    }

    // A pixel of the readout as the form shows it (the readout sits at 20, 15).
    TColor At(int x, int y) { return testkit::PixelAt(*form, 20 + x, 15 + y); }

    // Segment centres of a digit cell at column x (cells are 15 x 29 from y = 10).
    struct Probe {
        const char* name;
        int dx, dy;
    };
    static constexpr Probe kSegments[] = {{"A", 7, 1},  {"B", 13, 7}, {"C", 13, 21}, {"D", 7, 27},
                                          {"E", 1, 21}, {"F", 1, 7},  {"G", 7, 14}};

    // Checks which segments of the cell at column x are lit (lime) and which are dark (black).
    void ExpectDigit(int x, std::uint8_t bits, const char* what)
    {
        for (int i = 0; i < 7; ++i) {
            const bool lit = bits & (1u << i);
            EXPECT_EQ(At(x + kSegments[i].dx, 10 + kSegments[i].dy), lit ? clLime : clBlack)
                << what << " segment " << kSegments[i].name;
        }
    }

    void SaveImage(const char* name)
    {
        if (const char* dir = std::getenv("TV_RENDER_DIR")) testkit::RenderToPng(*form, String(dir) + "/" + name);
    }

    TOwnedPtr<TForm> form;
    TiSevenSegmentAnalog* readout = nullptr;
};

TEST_F(ReadoutRender, DescriptionKeepsItsSizeAndSettings)
{
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->Width(), 145);
    EXPECT_EQ(readout->Height(), 49);
    EXPECT_EQ(readout->DigitCount(), 5);
    EXPECT_TRUE(readout->Transparent());
    EXPECT_TRUE(readout->AutoFrameRate());
}

TEST_F(ReadoutRender, NegativeValueWithBlankAndPeriod)
{
    Show(-12.5);
    SaveImage("readout_minus_12_5.png");
    // Sign cell at x 12: the minus lit, the plus dark.
    EXPECT_EQ(At(12 + 7, 10 + 21), clLime);
    EXPECT_EQ(At(12 + 7, 10 + 7), clBlack);
    EXPECT_EQ(At(12 + 7, 10 + 4), clBlack);
    ExpectDigit(33, 0, "blank");
    ExpectDigit(54, GlyphBits(ssc1), "1");
    ExpectDigit(75, GlyphBits(ssc2), "2");
    ExpectDigit(96, GlyphBits(ssc5), "5");
    ExpectDigit(117, GlyphBits(ssc0), "0");
    // The period: 3 wide at x 92, at the bottom of the cell; nothing above it.
    EXPECT_EQ(At(93, 10 + 28), clLime);
    EXPECT_EQ(At(93, 10 + 20), clNavy);  // no segment there: the parent shows through
    EXPECT_NE(At(91, 10 + 28), clLime);
}

TEST_F(ReadoutRender, ZeroShowsPlusAndLeadingBlanks)
{
    Show(0.0);
    SaveImage("readout_zero.png");
    EXPECT_EQ(At(12 + 7, 10 + 7), clLime);    // plus bar
    EXPECT_EQ(At(12 + 7, 10 + 4), clLime);    // plus stem
    EXPECT_EQ(At(12 + 7, 10 + 21), clBlack);  // minus dark
    ExpectDigit(33, 0, "blank");
    ExpectDigit(54, 0, "blank");
    ExpectDigit(75, GlyphBits(ssc0), "0");
    ExpectDigit(96, GlyphBits(ssc0), "0");
    ExpectDigit(117, GlyphBits(ssc0), "0");
}

TEST_F(ReadoutRender, OverflowShowsArrows)
{
    struct Case {
        double value;
        int apexDy;  // the arrow's tip row: up arrows point to row 7, down arrows to row 21
        int baseDy;
    };
    for (const Case c : {Case{1234.5, 9, 13}, Case{-1234.5, 19, 15}}) {
        SCOPED_TRACE(c.value);
        Show(c.value);
        for (int x : {33, 54, 75, 96, 117}) {
            EXPECT_EQ(At(x + 7, 10 + c.apexDy), clLime) << x;
            EXPECT_EQ(At(x + 7, 10 + c.baseDy), clLime) << x;
            EXPECT_EQ(At(x + 7, 10 + 27), clNavy) << x;  // no digit segments, not even dark ones
        }
    }
    Show(1234.5);
    SaveImage("readout_overflow.png");
}

TEST_F(ReadoutRender, ValuesThatCannotBeShownOverflow)
{
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Show(v);
        EXPECT_EQ(At(33 + 7, 10 + 12), clLime) << v;
        EXPECT_EQ(At(33 + 7, 10 + 1), clNavy) << v;
    }
}

TEST_F(ReadoutRender, TransparentReadoutShowsItsParent)
{
    Show(1.0);
    SaveImage("readout_transparent.png");
    EXPECT_EQ(At(2, 2), clNavy);
    EXPECT_EQ(At(140, 45), clNavy);
}

TEST_F(ReadoutRender, OpaqueReadoutShowsItsBackgroundColour)
{
    readout->SetTransparent(false);
    Show(1.0);
    EXPECT_EQ(At(2, 2), clBlack);
}

TEST_F(ReadoutRender, LastValueOfABurstReachesTheScreen)
{
    double now = 5000;
    readout->SetRepaintClock([&] { return now; });
    // Many values inside one frame period, then nothing more.
    for (double v : {11.0, 22.0, 33.0, 44.0, 55.0, 66.0}) readout->SetValue(v);
    EXPECT_TRUE(readout->Scheduler().ForegroundPending());
    now += 20;
    testkit::Pump(80);  // the single-shot flush runs once the period has passed
    EXPECT_FALSE(readout->Scheduler().AnyPending());
    ExpectDigit(54, GlyphBits(ssc6), "6");
    ExpectDigit(75, GlyphBits(ssc6), "6");
}

TEST_F(ReadoutRender, PartlyHiddenReadoutShowsItsBackgroundColourUntilCaptured)
{
    readout->SetBackGroundColor(clMaroon);
    // Paint the readout itself onto a navy surface whose top right corner is covered.
    TBitmap surface(145, 49);
    TCanvas& canvas = *surface.Canvas();
    const auto fillNavy = [&] {
        canvas.Brush()->SetColor(clNavy);
        canvas.FillRect(TRect{0, 0, 145, 49});
    };
    fillNavy();
    canvas.Handle()->ExcludeClipRect(130, 0, 145, 12);
    readout->Perform(WM_PAINT, reinterpret_cast<intptr>(&canvas));
    EXPECT_TRUE(readout->CapturePending());
    EXPECT_EQ(canvas.Pixels(2, 2), clMaroon);

    // Uncovered: the capture succeeds and the parent's pixels show.
    canvas.Handle()->SelectClipRgn(nullptr);
    fillNavy();
    readout->Perform(WM_PAINT, reinterpret_cast<intptr>(&canvas));
    EXPECT_FALSE(readout->CapturePending());
    EXPECT_EQ(canvas.Pixels(2, 2), clNavy);
}

// One character control with the cell's own defaults: green on black, dim off segments.
TEST(CharacterRender, OffSegmentsAndPowerOff)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetClientWidth(60);
    form->SetClientHeight(40);
    auto* c = new TiSevenSegmentCharacter(form.get());
    c->SetParent(form.get());
    c->SetBounds(10, 5, 15, 23);  // margin 2: cell segments inside 2..12 x 2..20
    const auto at = [&](int x, int y) { return testkit::PixelAt(*form, 10 + x, 5 + y); };
    // Segment centres with margin 2, h = 11.
    const int segX[7] = {7, 11, 11, 7, 3, 3, 7};
    const int segY[7] = {3, 6, 16, 19, 16, 6, 11};

    c->SetCharacter('x');
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(segX[i], segY[i]), 0x005500) << "off segment " << i;
    c->SetShowOffSegments(false);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(segX[i], segY[i]), clBlack) << "hidden segment " << i;

    c->SetShowOffSegments(true);
    c->SetCharacter('7');
    EXPECT_EQ(at(segX[0], segY[0]), 0x00FF00);
    EXPECT_EQ(at(segX[3], segY[3]), 0x005500);
    c->SetPowerOff(true);
    EXPECT_EQ(at(segX[0], segY[0]), 0x005500);

    c->SetPowerOff(false);
    c->SetUseSegmentBits(true);
    c->SetSegmentBits(0x49);  // A, D, G whatever the value
    for (int i = 0; i < 7; ++i) EXPECT_EQ(at(segX[i], segY[i]), (0x49 >> i) & 1 ? 0x00FF00 : 0x005500) << "bit " << i;
}

// The readout's cells as polygons, one segment after another, over its background colour.
void DrawCellPolygons(TiSevenSegmentAnalog& readout, TCanvas& canvas)
{
    readout.CopySettingsToCell();
    TiSevenSegmentCharacter& cell = readout.Cell();
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(readout.BackGroundColor());
    canvas.FillRect(TRect{0, 0, readout.Width(), readout.Height()});
    for (const ReadoutCell& c : readout.Layout()) {
        const CellGeometry g{c.Width, c.Height, cell.SegmentMargin(), cell.SegmentSeperation(), cell.SegmentSize()};
        for (const SegShape& shape :
             CharacterShapes(g, c.Value, {cell.ShowOffSegments(), cell.UseSegmentBits(), cell.SegmentBits()})) {
            const TColor colour = shape.State == SegState::Lit ? cell.OnColor() : cell.OffColor();
            canvas.Brush()->SetColor(colour);
            canvas.Pen()->SetColor(colour);
            std::vector<TPoint> points;
            for (const SegPoint& p : shape.Points) points.push_back({c.X + p.X, c.Y + p.Y});
            canvas.Polygon(points.data(), static_cast<int>(points.size()));
        }
    }
}

// A bitmap takes the cells as pictures kept from their first drawing: they must give the very
// pixels of the polygons, on the first drawing and on later ones, and after a setting changes
// what the cells look like.
TEST(ReadoutCells, KeptPicturesGiveThePixelsOfThePolygons)
{
    TOwnedPtr<TiSevenSegmentAnalog> readout(new TiSevenSegmentAnalog(nullptr));
    readout->SetAutoSize(false);
    readout->SetBounds(0, 0, 145, 49);
    readout->SetDigitCount(5);
    readout->SetSegmentMargin(10);
    readout->SetBackGroundColor(clNavy);
    const auto compare = [&](const char* what) {
        const int w = readout->Width(), h = readout->Height();
        for (const TPixelFormat format : {pf24bit, pf32bit}) {
            TBitmap drawn(w, h, format), polygons(w, h, format);
            readout->PaintTo(*drawn.Canvas());
            DrawCellPolygons(*readout, *polygons.Canvas());
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differing += drawn.Canvas()->Pixels(x, y) != polygons.Canvas()->Pixels(x, y);
            EXPECT_EQ(differing, 0) << what << (format == pf24bit ? ", 24-bit" : ", 32-bit");
        }
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"-12.5", [&] { readout->SetValue(-12.5); }},
        {"-12.5 again, from the kept cells", [] {}},
        {"98765", [&] { readout->SetValue(98765); }},
        {"0.001", [&] { readout->SetValue(0.001); }},
        {"red segments", [&] { readout->SetSegmentColor(clRed); }},
        {"off segments of their own colour",
         [&] {
             readout->SetAutoSegmentOffColor(false);
             readout->SetSegmentOffColor(clGray);
         }},
        {"off segments hidden", [&] { readout->SetShowOffSegments(false); }},
        {"powered off", [&] { readout->SetPowerOff(true); }},
        {"segment size 2",
         [&] {
             readout->SetPowerOff(false);
             readout->SetShowOffSegments(true);
             readout->SetSegmentSize(2);
             readout->SetValue(-3.25);
         }},
    };
    for (const auto& step : steps) {
        step.change();
        compare(step.what);
    }
}

TEST_F(ReadoutRender, InputStillReachesThePublishedEvents)
{
    std::vector<std::string> seen;
    readout->SetOnMouseDown(
        TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { seen.push_back("down"); }));
    readout->SetOnMouseUp(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { seen.push_back("up"); }));
    readout->SetOnClick(TNotifyEvent([&](TObject*) { seen.push_back("click"); }));
    readout->SetOnKeyDown(TKeyEvent([&](TObject*, Word&, TShiftState) { seen.push_back("key"); }));
    testkit::Click(*readout);
    testkit::KeyPress(*readout, 'A');
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click", "up", "key"}));
}

// A metafile takes the readout's own drawing calls: the outside converters see its segments as
// shapes, not as one picture.
class ReadoutMetafile : public ReadoutRender {
protected:
    ReadoutMetafile()
    {
        readout->SetTransparent(false);
        Show(-12.5);
    }

    // Records the readout as the window layer paints it into a metafile canvas.
    void Record(TMetafile& metafile)
    {
        metafile.SetWidth(readout->Width());
        metafile.SetHeight(readout->Height());
        TMetafileCanvas canvas(&metafile, nullptr);
        static_cast<TWinControl*>(readout)->PaintTo(canvas, 0, 0);
    }

    static std::filesystem::path TempPath(const std::string& name)
    {
        return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ReadoutMetafile, PaintsDirectlyWithoutTheCachedBackground)
{
    int buffered = 0;
    readout->SetAfterPaintHook([&](TObject*, TCanvas&) { ++buffered; });
    TMetafile metafile;
    Record(metafile);
    EXPECT_EQ(buffered, 0);  // the hook belongs to the bitmap path
    EXPECT_FALSE(metafile.Empty());
    EXPECT_TRUE(readout->CachedBackground());
    EXPECT_FALSE(readout->Scheduler().AnyPending());  // the flag's round trip asked for no repaint

    // Played back, the metafile shows what the screen shows.
    TBitmap played(readout->Width(), readout->Height());
    metafile.Draw(*played.Canvas(), TRect{0, 0, readout->Width(), readout->Height()});
    for (const TPoint p :
         {TPoint{2, 2}, TPoint{12 + 7, 10 + 21}, TPoint{12 + 7, 10 + 7}, TPoint{54 + 13, 10 + 7}, TPoint{93, 10 + 28}})
        EXPECT_EQ(played.Canvas()->Pixels(p.X, p.Y), At(p.X, p.Y)) << p.X << "," << p.Y;

    // The bitmap path still serves the screen.
    readout->Repaint();
    EXPECT_GT(buffered, 0);
}

TEST_F(ReadoutMetafile, OutsideConvertersReadTheSegments)
{
    struct Converter {
        const char* program;
        bool enhanced;
        const char* litFill;  // how the converter writes the lime segments
        const char* darkFill;
    };
    for (const Converter& c : {Converter{"emf2svg-conv", true, "fill=\"#00FF00\"", "fill=\"#000000\""},
                               Converter{"wmf2svg", false, "fill:lime", "fill:black"}}) {
        SCOPED_TRACE(c.program);
        if (!HaveProgram(c.program)) {
            ADD_FAILURE() << c.program << " is not installed";
            continue;
        }
        TMetafile metafile;
        Record(metafile);
        metafile.SetEnhanced(c.enhanced);
        const auto dir = TempPath(std::string("tv_readout_") + (c.enhanced ? "emf" : "wmf"));
        std::filesystem::create_directories(dir);
        const auto picture = dir / (c.enhanced ? "readout.emf" : "readout.wmf");
        const auto svg = dir / "readout.svg";
        metafile.SaveToFile(picture.string());
        testsupport::LinkWmfFonts(dir);
        const TCommandResult run = RunCommandStatus(
            c.enhanced ? std::string(c.program) + " -i " + picture.string() + " -o " + svg.string()
                       : std::string(c.program) + " --wmf-fontdir=" + dir.string() + " -o " + svg.string() + " " +
                             picture.string());
        ASSERT_EQ(run.Code, 0) << run.Output;
        const std::string text = ReadFile(svg);
        EXPECT_NE(text.find(c.litFill), std::string::npos);
        EXPECT_NE(text.find(c.darkFill), std::string::npos);
        EXPECT_EQ(text.find("<image"), std::string::npos);  // shapes, not a bitmap of the readout
        if (!HasFailure()) std::filesystem::remove_all(dir);
    }
}

}  // namespace
