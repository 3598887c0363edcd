// The chart object: palette choice and its stored form, titles, walls and the chart's answers to
// the axis panel, on the recording canvas.
#include <algorithm>
#include <vector>

#include "ElementCanvas.h"
#include "IsolatedRegistry.h"
#include "SeriesFixtures.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisItems.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Streams.h"
#include "tests/support/StreamText.h"

namespace {

// Counts the repaints the chart asks for.
class TCountingChart : public TChart {
    // The macro pairs with the TV_PUBLISHED line below, which has an empty body: the class
    // publishes nothing beyond what TChart does.
    TV_CLASS(TCountingChart, TChart)
public:
    using TChart::TChart;
    int Invalidations = 0;
    // Counts first and then passes the request on, so a request is counted whatever the base class
    // does with it.
    void Invalidate() override
    {
        ++Invalidations;
        TChart::Invalidate();
    }
};

// An animation whose playing does nothing, there only so that the tests can put something on a
// chart's animation list.
class TTestAnimation : public TZebCustomAnimation {
    TV_CLASS(TTestAnimation, TZebCustomAnimation)
public:
    using TZebCustomAnimation::TZebCustomAnimation;
    void PlayAnimation() override {}
};

}  // namespace

TV_PUBLISHED(TCountingChart) {}
TV_PUBLISHED(TTestAnimation) {}

namespace {

class ChartTest : public ChartCoreSuite {
protected:
    // The named palettes are one list shared by all charts. Dropping it after each test keeps a
    // name that one test adds, such as "Mine", out of the next.
    void TearDown() override { ReleaseNamedPalettes(); }

    // Writes the component to a string stream and turns the bytes into the text form, which load()
    // reads back. A test can so search the stored properties by name or send a chart through a
    // full round trip.
    static String store(TComponent* chart)
    {
        TStringStream s;
        WriteComponentToStream(s, chart);
        return testsupport::toText(s.DataString());
    }
    // Reads the text over a newly made chart, so a property the text leaves out keeps the value
    // the constructor gave it. The chart is held by the owning pointer before reading starts and
    // is freed if the reader throws.
    static TOwnedPtr<TChart> load(const String& text)
    {
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        TextToComponent(text, chart.get());
        return chart;
    }
    // As a fixture member it is made anew for each test. Tests that write DefaultPalette depend on
    // that, since others expect a new chart to start with palette 13.
    IsolatedRegistry registry;
};

// ---- palettes ----

TEST_F(ChartTest, ANewChartTakesThePerUserPaletteOrOpera)
{
    TChart fresh(nullptr);
    EXPECT_EQ(fresh.ColorPaletteIndex(), 13);
    EXPECT_EQ(fresh.ColorPalette(), GetNamedPalettes()->CopyColors(13));
    EXPECT_EQ(fresh.ColorPalette().size(), 12u);
    // The per-user choice is read while a chart is constructed, so it has to be written before the
    // second chart is made.
    WriteEditorInteger("DefaultPalette", 5);
    TChart classic(nullptr);
    EXPECT_EQ(classic.ColorPaletteIndex(), 5);
    EXPECT_EQ(classic.ColorPalette(), GetNamedPalettes()->CopyColors(5));
}

TEST_F(ChartTest, StoredPaletteChoices)
{
    TOwnedPtr<TChart> zero = load("object C: TChart\r\n  ColorPaletteIndex = 0\r\nend\r\n");
    EXPECT_EQ(zero->ColorPaletteIndex(), 0);
    EXPECT_TRUE(zero->ColorPalette().empty()) << "the default palette applies";
    // Entry 19 is the last of the default palette's 20 colours. It comes from PaletteColor's
    // fallback, as the chart's own list is empty.
    EXPECT_EQ(zero->PaletteColor(19), DefaultColorPalette[19]);

    // Custom colours with an empty list hold nothing to draw with, so the index read as -2 ends up
    // as -1, the default palette.
    TOwnedPtr<TChart> empty = load("object C: TChart\r\n  ColorPaletteIndex = -2\r\n  ColorPalette = ()\r\nend\r\n");
    EXPECT_EQ(empty->ColorPaletteIndex(), -1);
    EXPECT_TRUE(empty->ColorPalette().empty());

    TOwnedPtr<TChart> bad = TOwnedPtr<TChart>(new TChart(nullptr));
    EXPECT_THROW(TextToComponent("object C: TChart\r\n  BackColor = clNoSuchColour\r\nend\r\n", bad.get()),
                 EReadError);
}

TEST_F(ChartTest, CustomColoursStartFromTheDefaultPaletteAndAreStored)
{
    TChart chart(nullptr);
    // A new chart holds the 12 colours of palette 13. Going through index 0 empties that list
    // first, so the switch to -2 starts without colours and takes over the default ones.
    chart.SetColorPaletteIndex(0);
    chart.SetColorPaletteIndex(-2);
    EXPECT_EQ(chart.ColorPalette(), DefaultColorPalette);
    const String text = store(&chart);
    EXPECT_NE(text.find("ColorPaletteIndex = -2"), String::npos);
    const size_t list = text.find("ColorPalette = (");
    // An assertion that stops the test, because substr() below would throw if the list were not
    // found.
    ASSERT_NE(list, String::npos);
    const String items = text.substr(list, text.find(')', list) - list);
    // Each colour stands on a line of its own and the closing bracket follows the last one
    // directly, so 20 line breaks mean 20 colours.
    EXPECT_EQ(std::count(items.begin(), items.end(), '\n'), 20);
    TOwnedPtr<TChart> back = load(text);
    EXPECT_EQ(back->ColorPaletteIndex(), -2);
    EXPECT_EQ(back->ColorPalette(), DefaultColorPalette);
}

// The default palette chosen on a chart must come back as the default palette, not as the
// per-user one a new chart starts with.
TEST_F(ChartTest, TheDefaultPaletteIndexSurvivesSaveAndReload)
{
    TChart chart(nullptr);
    chart.SetColorPaletteIndex(-1);
    const String text = store(&chart);
    EXPECT_NE(text.find("ColorPaletteIndex = -1"), String::npos);
    TOwnedPtr<TChart> back = load(text);
    EXPECT_EQ(back->ColorPaletteIndex(), -1);
    EXPECT_TRUE(back->ColorPalette().empty());
    EXPECT_EQ(load("object C: TChart\r\nend\r\n")->ColorPaletteIndex(), 13) << "files without it load as before";
}

TEST_F(ChartTest, ApplyingANamedPaletteRecolorsAutomaticSeries)
{
    TChart chart(nullptr);
    TTestSeries fixed(nullptr), automatic(nullptr);
    // Setting a colour by hand takes this series out of the automatic colouring; the other one
    // never has its colour set and so follows the palette.
    fixed.SetSeriesColor(clRed);
    fixed.SetParentChart(&chart);
    automatic.SetParentChart(&chart);
    TColorPalettes::ApplyPaletteToChart(chart, 4);
    EXPECT_EQ(chart.ColorPalette(), (std::vector<TColor>{0xFF0000, 0x0000FF, 0x00FF00, 0x00CCFF, 0x404040, 0x00FFFF,
                                                         0xC000FF, 0xFFFFFF}));
    EXPECT_EQ(chart.ColorPaletteIndex(), 4);
    // A TColor keeps blue in its high byte, so 0xFF0000 is blue and clRed is the palette's second
    // entry. The first entry is therefore still free, and the automatic series gets it although it
    // is the second series on the chart.
    EXPECT_EQ(automatic.SeriesColor(), static_cast<TColor>(0xFF0000));
    EXPECT_EQ(fixed.SeriesColor(), clRed);
    for (const int index : {0, 23, -1}) {
        // Palette 4 is applied again in each round to turn the automatic series blue first.
        // Without it the second and third rounds could pass on the colour left by the round
        // before.
        TColorPalettes::ApplyPaletteToChart(chart, 4);
        TColorPalettes::ApplyPaletteToChart(chart, index);
        EXPECT_TRUE(chart.ColorPalette().empty()) << index;
        EXPECT_EQ(automatic.SeriesColor(), DefaultColorPalette[1]) << index << ": the first is the other's";
    }
    // The series are declared after the chart and so are destroyed before it. Taking them off
    // first leaves the chart no pointer to a dead series.
    fixed.SetParentChart(nullptr);
    automatic.SetParentChart(nullptr);
}

TEST_F(ChartTest, TheChartUnitsEndFreesThePaletteList)
{
    TColorPalettes* list = GetNamedPalettes();
    list->AddOrReplace("Mine", {clBlue});
    // The pointer taken above is not to be used from here on, as the stop frees the list. The
    // start that follows puts the engine back for the new lookup and for the fixture's teardown.
    StopChartEngine();
    StartChartEngine();
    EXPECT_EQ(GetNamedPalettes()->IndexOfName("Mine"), -1);
}

// ---- the chart object ----

TEST_F(ChartTest, TitlesAreMadeOnFirstReadAndFreedBySettingNothing)
{
    TChart chart(nullptr);
    // TitleAt() only looks and gives null for a title not made yet, while Title() makes one. This
    // loop must therefore run before the first call of Title() or Foot().
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chart.TitleAt(i), nullptr);
    TChartTitle* title = chart.Title();
    EXPECT_TRUE(title->Visible());
    EXPECT_EQ(title->Lines()->Count(), 0);
    EXPECT_EQ(chart.TitleAt(0), title);
    EXPECT_TRUE(chart.Foot()->Font()->Style().Contains(fsItalic));
    title->Lines()->Add("Tilt");
    chart.SetTitle(nullptr);
    EXPECT_EQ(chart.TitleAt(0), nullptr);
    // This is a new title made by this read, so the line "Tilt" went with the old one; the pointer
    // in title is no longer valid.
    EXPECT_EQ(chart.Title()->Lines()->Count(), 0);
}

TEST_F(ChartTest, AColourIsFreeUnlessAnotherSeriesOrTheBackgroundHasIt)
{
    TChart chart(nullptr);
    TTestSeries a(nullptr), b(nullptr);
    a.SetSeriesColor(clRed);
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    chart.SetColor(clGreen);
    chart.BackWall()->SetColor(clYellow);
    // The last argument names the series to leave out of the search: asked for b, red is taken by
    // a, and asked for a, nobody else has it.
    EXPECT_FALSE(chart.IsColorFree(clRed, false, &b));
    EXPECT_TRUE(chart.IsColorFree(clRed, false, &a)) << "a series' own colour is free for it";
    // The second argument decides whether the backgrounds count. Green is the chart's own colour
    // and yellow the back wall's, so both are covered.
    for (const TColor background : {clGreen, clYellow}) {
        EXPECT_TRUE(chart.IsColorFree(background, false, nullptr));
        EXPECT_FALSE(chart.IsColorFree(background, true, nullptr));
    }
    a.SetParentChart(nullptr);
    b.SetParentChart(nullptr);
}

TEST_F(ChartTest, BackColorIsReadAsAnIdentifierOrAnInteger)
{
    EXPECT_EQ(load("object C: TChart\r\n  BackColor = clRed\r\nend\r\n")->BackWall()->Color(), clRed);
    // 16711680 is 0xFF0000, which is clBlue in TColor's byte order.
    EXPECT_EQ(load("object C: TChart\r\n  BackColor = 16711680\r\nend\r\n")->BackWall()->Color(), clBlue);
    TChart chart(nullptr);
    chart.BackWall()->SetColor(clRed);
    EXPECT_EQ(store(&chart).find("BackColor"), String::npos) << "never written";
}

TEST_F(ChartTest, ChildrenAreSeriesThenToolsThenAnimations)
{
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    auto* series = new TTestSeries(&owner);
    series->SetParentChart(chart);
    auto* animation = new TTestAnimation(&owner);
    // The animation is added before the tool, so the expected order can only come from
    // GetChildren() and not from the order of adding.
    chart->Animations().AddTool(animation);
    auto* tool = new TTestSeriesTool(&owner);
    chart->Tools().AddTool(tool);
    std::vector<TComponent*> children;
    chart->GetChildren([&](TComponent* c) { children.push_back(c); }, &owner);
    EXPECT_EQ(children, (std::vector<TComponent*>{series, tool, animation}));
}

TEST_F(ChartTest, ResetContentsLeavesAFreshChartWithItsName)
{
    // The series, the tool and the animation belong to this owner and not to the chart, so the
    // reset has to clear them by way of the chart's lists.
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    chart->SetName("Chart1");
    (new TTestSeries(&owner))->SetParentChart(chart);
    chart->Tools().AddTool(new TTestSeriesTool(&owner));
    chart->Animations().AddTool(new TTestAnimation(&owner));
    chart->LeftAxis()->SetAutomatic(false);
    chart->BottomAxis()->Items().AddItem("one", 1);
    // Each setting is moved away from the value checked after the reset, for example 40 against 15
    // here, so a setting the reset skipped would show.
    chart->SetChart3DPercent(40);
    chart->Title()->Lines()->Add("Tilt");
    chart->BackWall()->SetColor(clRed);
    chart->SetColorPaletteIndex(4);
    chart->Legend()->SetAlignment(laBottom);
    chart->ResetContents();
    EXPECT_EQ(chart->NumSeries(), 0);
    EXPECT_EQ(chart->Tools().Count(), 0);
    EXPECT_EQ(chart->Animations().Count(), 0);
    EXPECT_TRUE(chart->LeftAxis()->Automatic());
    EXPECT_EQ(chart->BottomAxis()->Items().Count(), 0);
    EXPECT_EQ(chart->Chart3DPercent(), 15);
    EXPECT_EQ(chart->TitleAt(0), nullptr);
    EXPECT_EQ(chart->BackWall()->Color(), clSilver);
    EXPECT_EQ(chart->ColorPaletteIndex(), 13);
    EXPECT_EQ(chart->Legend()->Alignment(), laRight);
    EXPECT_EQ(chart->Name(), "Chart1");
}

// What a broken file read but left on no list goes with the reset; a tool the chart owns for
// another chart stays.
TEST_F(ChartTest, ResetContentsFreesAToolOnNoChart)
{
    TChart other(nullptr);
    TChart chart(nullptr);
    // This tool is owned by the chart but is on no tool list, which is the case the reset has to
    // free.
    new TTestSeriesTool(&chart);
    auto* lent = new TTestSeriesTool(&chart);
    other.Tools().AddTool(lent);
    chart.ResetContents();
    // Stops the test on a wrong count, since Components(0) is read next.
    ASSERT_EQ(chart.ComponentCount(), 1);
    EXPECT_EQ(chart.Components(0), lent);
    EXPECT_EQ(other.Tools().Count(), 1);
}

TEST_F(ChartTest, EveryResetIsFreshAndFollowsThePerUserPalette)
{
    TChart chart(nullptr);
    chart.ResetContents();
    chart.Title()->Lines()->Add("Tilt");
    chart.SetChart3DPercent(40);
    // The choice changes between two resets of the same chart. A fresh state kept from the first
    // reset would still give palette 13 below instead of 5.
    WriteEditorInteger("DefaultPalette", 5);
    chart.ResetContents();
    EXPECT_EQ(chart.TitleAt(0), nullptr);
    EXPECT_EQ(chart.Chart3DPercent(), 15);
    EXPECT_EQ(chart.ColorPaletteIndex(), 5);
    EXPECT_EQ(chart.ColorPalette(), GetNamedPalettes()->CopyColors(5));
    TChart other(nullptr);
    other.ResetContents();
    EXPECT_EQ(other.TitleAt(0), nullptr) << "the first reset left nothing behind for the next";
    EXPECT_EQ(other.ColorPaletteIndex(), 5);
}

TEST_F(ChartTest, TheLegendIsStoredAndCopied)
{
    TChart chart(nullptr);
    chart.Legend()->SetAlignment(laBottom);
    chart.Legend()->SetFontSeriesColor(true);
    chart.Legend()->Title()->Lines()->Add("Sensors");
    const TOwnedPtr<TChart> loaded = load(store(&chart));
    EXPECT_EQ(loaded->Legend()->Alignment(), laBottom);
    EXPECT_TRUE(loaded->Legend()->FontSeriesColor());
    EXPECT_EQ(loaded->Legend()->Title()->Text(), "Sensors");
    TChart copy(nullptr);
    copy.SetLegend(chart.Legend());
    EXPECT_EQ(copy.Legend()->Alignment(), laBottom);
    // SetLegend() copies the settings into the chart's own legend; the two charts never share one
    // object.
    EXPECT_NE(copy.Legend(), chart.Legend());
}

// ---- walls ----

TEST_F(ChartTest, WallDefaults)
{
    TCountingChart chart(nullptr);
    EXPECT_EQ(chart.BackWall()->Color(), clSilver);
    EXPECT_TRUE(chart.BackWall()->Transparent());
    EXPECT_FALSE(chart.BackWall()->Shadow()->Visible());
    EXPECT_EQ(chart.LeftWall()->Color(), static_cast<TColor>(0x80FFFF));
    EXPECT_EQ(chart.BottomWall()->Color(), clWhite);
    // The frame is no object of its own but the back wall's pen, so a change to either shows in
    // both.
    EXPECT_EQ(chart.Frame(), chart.BackWall()->Pen());
    chart.SetAutoRepaint(true);
    // Taken after auto repaint is switched on, so a repaint asked for by the switch itself does
    // not count against reading the right wall.
    const int before = chart.Invalidations;
    TChartRightWall* right = chart.RightWall();
    EXPECT_FALSE(right->Visible());
    EXPECT_EQ(right->Color(), clSilver);
    EXPECT_EQ(chart.Invalidations, before) << "reading the right wall repaints nothing";
    TCustomChartWall plain;
    EXPECT_EQ(plain.Color(), clDefault);
}

TEST_F(ChartTest, WallsCoverTheirShareOfTheHeight)
{
    TChart chart(nullptr);
    chart.SetChartRect({10, 100, 300, 300});
    chart.NormalizeChartRect();
    chart.SetView3D(true);
    chart.BottomWall()->SetSize(20);
    TChartLeftWall& left = *chart.LeftWall();
    left.SetStartPosition(25);
    left.SetEndPosition(75);
    int top = 0, bottom = 0;
    left.VerticalExtent(top, bottom);
    // The rectangle is 200 high and the wall ends at 75 percent, so the top lies 25 percent below
    // the rectangle's top: 100 + 50 = 150.
    EXPECT_EQ(top, 150);
    // The floor is 20 thick, which puts the lower end at 320 and makes the height 220. The start
    // at 25 percent is 55 of that, which gives 265.
    EXPECT_EQ(bottom, 320 - 55) << "the bottom counts from the floor's thickness";
}

TEST_F(ChartTest, DarkSidesNeedAnOpaqueBrushAndDark3D)
{
    TChart chart(nullptr);
    TChartLeftWall& wall = *chart.LeftWall();
    EXPECT_TRUE(wall.IsDark3D());
    wall.SetDark3D(false);
    EXPECT_FALSE(wall.IsDark3D());
    // Switched on again so that the clear brush is the only thing left that can turn the dark
    // sides off.
    wall.SetDark3D(true);
    wall.Brush()->SetStyle(bsClear);
    EXPECT_FALSE(wall.IsDark3D());
}

}  // namespace
