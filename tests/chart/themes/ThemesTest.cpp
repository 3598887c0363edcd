// The chart themes: every theme's palette from its stored chart, themes built on themes, the facts
// theme's grid bands, fonts, colour schemes, a theme file, and the look copied axis by axis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/canvas/Filters.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartException.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/EngineStartup.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/support/PanelEnvironment.h"
#include "tests/chart/support/RecordingCanvas.h"

namespace {

// Starts the units once for the whole test program. The engine starts before the units and stops
// after them, and the units stop in the reverse order of their start, inside the span of the base
// environment.
class TThemesEnvironment : public TPanelEnvironment {
public:
    TThemesEnvironment() : TPanelEnvironment("tv_chart_themes") {}
    void SetUp() override
    {
        TPanelEnvironment::SetUp();
        StartChartEngine();
        StartStandardSeriesUnits();
        StartChartFileUnit();
        StartToolsUnit();
        StartThemesUnit();
    }
    void TearDown() override
    {
        StopThemesUnit();
        StopToolsUnit();
        StopChartFileUnit();
        StopStandardSeriesUnits();
        StopChartEngine();
        TPanelEnvironment::TearDown();
    }
};

// The variable exists so that the registration runs during static initialisation, before the tests
// start. Google Test takes ownership of the environment, so nothing here deletes it.
const auto* environment = ::testing::AddGlobalTestEnvironment(new TThemesEnvironment);

// Gives the component's stored form as one string, so that comparing two snapshots checks every
// stored property at once instead of a chosen few.
String Stored(TComponent* chart)
{
    TStringStream s;
    WriteComponentToStream(s, chart);
    return s.DataString();
}

// The member order matters: chart is built from owner, so owner has to be declared first. The
// series get the same owner and join the chart through SetParentChart.
class ThemesTest : public ::testing::Test {
protected:
    // A chart with two line series.
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            auto* series = new TLineSeries(owner.get());
            series->SetName("Series" + IntToStr(i + 1));
            series->InsertXY(0, i);
            series->InsertXY(1, i + 1);
            series->SetParentChart(chart);
        }
    }
    TChartSeries& Series(int i) { return *chart->GetSeriesAt(i); }
    TOwnedPtr<TComponent> owner{new TComponent(nullptr)};
    TChart* chart = new TChart(owner.get());
};

// All the themes go onto the same chart one after another, so each has to replace the palette its
// predecessor left, not merely set one on a fresh chart.
TEST_F(ThemesTest, EveryThemeBringsItsPaletteInTheListsOrder)
{
    struct Case {
        const char* description;
        int palette;
    };
    // The rows are matched to the theme list by index, so they must stand in the order of the
    // list; a new theme needs a row at its place and a higher count below.
    const Case cases[] = {{"Zebgraph default", 0}, {"Microsoft\xC2\xAE Excel", -2}, {"Classic", 5}, {"Business", 2},
                          {"Web", 6},     {"Windows", 9},  {"Blues", 3},   {"Facts", 9},
                          {"Flat", 19},   {"Opera", 13},   {"BlackIsBack", 16}, {"Gray scale", -2},
                          {"Speed", 0},   {"Lookout", 20}, {"Andros", 21}};
    ASSERT_EQ(ChartThemes()->Count(), 15);
    for (int i = 0; i < 15; ++i) {
        const Case& c = cases[i];
        const TMetaClass& cls = *ChartThemes()->GetThemeClass(i);
        SCOPED_TRACE(cls.ClassName());
        // This instance only supplies the description; ApplyThemeClass is given the class, not the
        // object.
        TOwnedPtr<TObject> made(cls.CreateInstance(chart));
        EXPECT_EQ(dynamic_cast<TChartTheme&>(*made).GetDescription(), c.description);
        // With -1 the theme picks its own palette; an index such as the 13 further down overrides
        // that choice.
        ApplyThemeClass(cls, chart, -1);
        EXPECT_EQ(chart->ColorPaletteIndex(), c.palette);
        EXPECT_EQ(Series(0).SeriesColor(), chart->PaletteColor(0)) << "the series take the palette";
        EXPECT_EQ(Series(1).SeriesColor(), chart->PaletteColor(1));
    }
    ApplyThemeClass(TGrayscaleTheme::StaticClass(), chart, -1);
    EXPECT_EQ(chart->ColorPalette().size(), 15u) << "15 greys of its own";
    EXPECT_EQ(Series(1).SeriesColor(), static_cast<TColor>(0xE0E0E0));
    ApplyThemeClass(TExcelTheme::StaticClass(), chart, 13);
    EXPECT_EQ(chart->ColorPaletteIndex(), 13) << "a palette index given wins";
}

TEST_F(ThemesTest, DerivedThemesRunTheirParentsFirst)
{
    // The marks' gradient and the border colour are checked together because they come from
    // different ancestors: if one parent were skipped, or run after the derived theme, one of the
    // values would differ.
    ApplyThemeClass(TWindowsXPTheme::StaticClass(), chart, -1);
    // Default, business and windows charts: the business marks, the windows border.
    EXPECT_TRUE(Series(0).Marks().Gradient()->Visible());
    EXPECT_EQ(Series(0).Marks().Gradient()->StartColor(), static_cast<TColor>(0xC0C0C0));
    EXPECT_EQ(chart->Border()->Color(), static_cast<TColor>(0xDF7A29));
    EXPECT_EQ(chart->ColorPaletteIndex(), 9);
    // Applied over the previous theme without a reset, so the web look has to win over what is
    // already set.
    ApplyThemeClass(TWebTheme::StaticClass(), chart, -1);
    EXPECT_EQ(Series(1).Marks().Font()->Name(), "Lucida Console");
    EXPECT_EQ(chart->Color(), static_cast<TColor>(0xC4C4C4));
    ASSERT_NE(chart->TemplateChart(), nullptr) << "the theme chart stays on as the series' template";
}

// The theme is applied twice on purpose. The second run has to find the band of the first by its
// tag and reuse it; adding another would make the count 2.
TEST_F(ThemesTest, TheFactsThemeKeepsOneGridBandFoundByItsTag)
{
    for (int round = 0; round < 2; ++round) ApplyThemeClass(TFactsTheme::StaticClass(), chart, -1);
    std::vector<TGridBandTool*> bands;
    for (TZebCustomTool* tool : chart->Tools())
        if (auto* band = dynamic_cast<TGridBandTool*>(tool)) bands.push_back(band);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->Tag(), FactsGridBandTag);
    EXPECT_EQ(bands[0]->Name(), "GridBandTool1");
    EXPECT_EQ(bands[0]->Axis(), chart->LeftAxis());
    EXPECT_EQ(bands[0]->Band1()->Color(), static_cast<TColor>(0xE9E9E9));
    EXPECT_FALSE(chart->BottomAxis()->Grid()->Visible());
    EXPECT_EQ(Series(0).Marks().Pen()->Color(), static_cast<TColor>(0x808080));
}

TEST_F(ThemesTest, FontsTakeANameAndASizeNeverBelowATenth)
{
    Series(0).Marks();
    TThemesList::SetChartFontName(chart, "Verdana");
    // A change of -100 takes any ordinary font size far below zero, so the fonts all end at the
    // floor of 0.1.
    TThemesList::ResizeChartFonts(chart, -100);
    for (TZebFont* font : std::initializer_list<TZebFont*>{chart->Legend()->Font(), chart->Title()->Font(), chart->SubFoot()->Font(),
                           chart->LeftAxis()->LabelsFont(), chart->BottomAxis()->Title()->Font(),
                           Series(1).Marks().Font()}) {
        EXPECT_EQ(font->Name(), "Verdana");
        EXPECT_FLOAT_EQ(font->SizeFloat(), 0.1f);
    }
}

// Five colours are dealt out in the order background, pen, font, back wall, other walls, starting
// at the offset and going on from the first colour after the last.
TEST_F(ThemesTest, AColorSchemeGoesRoundFromItsOffset)
{
    const std::vector<TColor> colors{0x10, 0x20, 0x30, 0x40, 0x50};
    struct Case {
        int offset;
        TColor background, pen, font, back, walls;
    };
    // Offset 3 takes 0x40 and 0x50, then wraps to 0x10, 0x20 and 0x30. Offset 9 lies past the five
    // colours and starts at the first one; a plain remainder, 9 mod 5 = 4, would start at 0x50
    // instead.
    for (const Case c : {Case{3, 0x40, 0x50, 0x10, 0x20, 0x30}, Case{9, 0x10, 0x20, 0x30, 0x40, 0x50}}) {
        SCOPED_TRACE(c.offset);
        TThemesList::ApplyColorScheme(chart, colors, c.offset);
        EXPECT_EQ(chart->Color(), c.background);
        EXPECT_EQ(chart->Legend()->Color(), c.background);
        EXPECT_FALSE(chart->Gradient()->Visible());
        EXPECT_EQ(chart->Border()->Color(), c.pen);
        EXPECT_EQ(chart->LeftAxis()->Grid()->Color(), c.pen);
        EXPECT_EQ(Series(0).Pen()->Color(), c.pen);
        EXPECT_EQ(chart->Title()->Font()->Color(), c.font);
        EXPECT_EQ(chart->BackWall()->Color(), c.back);
        EXPECT_EQ(chart->LeftWall()->Color(), c.walls);
        EXPECT_EQ(chart->BottomWall()->Color(), c.walls);
    }
    const String before = Stored(chart);
    TThemesList::ApplyColorScheme(chart, {}, 0);
    EXPECT_EQ(Stored(chart), before) << "no colours, no change";
    ASSERT_EQ(ExtraColorPalettes().size(), 10u);
    // Red sits in the low byte: 239 is 0xEF, 229 is 0xE5 and 201 is 0xC9, which reads backwards in
    // the hex value.
    EXPECT_EQ(ExtraColorPalettes()[0][0], static_cast<TColor>(0xC9E5EF)) << "(239,229,201) as a platform colour";
}

// One snapshot taken at the start is compared after all three failures, a missing file, a broken
// file and an unknown resource, so a change made by any of them before it threw would show.
TEST_F(ThemesTest, AMissingOrBrokenThemeFileIsNamedAndLeavesTheChart)
{
    const String before = Stored(chart);
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const String missing = (dir / "tv_no_such_theme.zeb").string();
    try {
        TThemesList::ApplyThemeFile(chart, missing);
        // Reached only if nothing was thrown; FAIL returns from the test at once, so the later
        // parts do not run.
        FAIL() << "no error";
    } catch (const ChartException& e) {
        EXPECT_NE(e.Message().find(missing), String::npos) << e.Message();
    }
    const String broken = (dir / "tv_broken_theme.zeb").string();
    {
        // The inner block closes the file before it is read back. The 11 bytes are the text
        // without its terminating zero.
        TFileStream file(broken, fmCreate);
        file.WriteBuffer("not a chart", 11);
    }
    EXPECT_THROW(TThemesList::ApplyThemeFile(chart, broken), ChartException);
    std::filesystem::remove(broken);
    EXPECT_THROW(ApplyThemeResource(chart, "NOSUCHTHEME"), ChartException);
    EXPECT_EQ(Stored(chart), before);

    // A look saved as a chart file comes back from it.
    TOwnedPtr<TChart> look(new TChart(nullptr));
    look->SetColor(static_cast<TColor>(0x123456));
    // Only the bottom axis gets a red grid, so a red grid on the added axis shows where its look
    // was copied from.
    look->BottomAxis()->Grid()->SetColor(clRed);
    const String saved = (dir / "tv_theme_look.zeb").string();
    WriteChartFile(look.get(), saved, false);
    // The saved look has no custom axes, so this axis has no counterpart there. Being added last,
    // it is found below at the highest index.
    chart->CustomAxes()->AddAxis();
    TThemesList::ApplyThemeFile(chart, saved);
    std::filesystem::remove(saved);
    EXPECT_EQ(chart->Color(), static_cast<TColor>(0x123456));
    TChartAxis* custom = chart->Axes().Items(chart->Axes().Count() - 1);
    EXPECT_EQ(custom->Grid()->Color(), clRed) << "an axis the source lacks takes its first axis' look";
}

}  // namespace

namespace {

// Each theme on a two-series chart, saved for a look.
TEST(ThemeResources, EveryThemeChartIsEmbeddedInTheBinaryForm)
{
    for (const char* name :
         {"ZEBDEFAULTTHEME", "ZEBEXCELTHEME", "ZEBCLASSICTHEME", "ZEBBUSINESSTHEME", "ZEBWEBTHEME", "ZEBWINDOWSTHEME",
          "ZEBBLUESKYTHEME", "ZEBFACTSTHEME", "ZEBFLATTHEME", "ZEBOPERATHEME", "ZEBBLACKISBLACKTHEME",
          "ZEBGRAYSCALETHEME", "ZEBSPEEDTHEME", "ZEBLOOKOUTTHEME", "ZEBANDROSTHEME"}) {
        // The assertion has to stop the test here, because the stream is dereferenced right after
        // it.
        const std::unique_ptr<TStream> stream = FindResourceStream(name);
        ASSERT_TRUE(stream) << name;
        EXPECT_TRUE(IsBinaryChartStream(*stream)) << name;
        // A new chart for each resource keeps one theme's contents from hiding a failure to read
        // the next.
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        EXPECT_NO_THROW(ReadChartStreamBasic(chart.get(), *stream)) << name;
    }
}

TEST_F(ThemesTest, LookOfTheThemes)
{
    chart->SetBounds(0, 0, 400, 300);
    chart->Title()->Lines()->Add("Tilt");
    const char* dir = std::getenv("TV_LOOK_DIR");
    // The slash is added only to a folder from the environment variable, as TempDir already ends
    // with a separator.
    const std::string base = dir ? std::string(dir) + "/" : ::testing::TempDir();
    for (int i = 0; i < ChartThemes()->Count(); ++i) {
        const TMetaClass& cls = *ChartThemes()->GetThemeClass(i);
        ApplyThemeClass(cls, chart, -1);
        TRecordingCanvas canvas(400, 300);
        // The recording canvas is a local of this loop pass, so the chart's own canvas must be put
        // back before the pass ends; otherwise the chart would keep a pointer to a destroyed
        // object.
        TCanvas3D* own = chart->ExchangeCanvas(&canvas);
        chart->RenderTo(canvas.Bitmap().Canvas(), chart->GetPanelRect());
        chart->ExchangeCanvas(own);
        // The test checks only that something was drawn; the PNG files are there to be looked at
        // and are compared with nothing.
        EXPECT_FALSE(canvas.Log().empty()) << cls.ClassName();
        // The picture from the chart's own canvas: the recording one logs gradients without painting them.
        const std::unique_ptr<TBitmap> picture(chart->MakeBitmap(chart->Color(), chart->GetPanelRect()));
        TPngImage png;
        png.Assign(picture.get());
        png.SaveToFile(base + "chart-theme-" + std::string(cls.ClassName()) + ".png");
    }
}

}  // namespace
