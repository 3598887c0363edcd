// The scroll pager: what it does to the chart it joins, the overview's place for each alignment and
// ratio, the band and the host axis following each other, a series that gets its points late, and
// a pager through a chart stream.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/Legend.h"
#include "chart/io/ChartFile.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/support/XmlFormText.h"

namespace {

class ScrollPagerTest : public ToolTest {
protected:
    // 100 points, X 0 .. 99.
    TLineSeries& Filled()
    {
        auto& series = *new TLineSeries(form.get());
        for (int i = 0; i < 100; ++i) series.InsertXY(i, i % 7);
        series.SetParentChart(&chart);
        return series;
    }
    TScrollPagerTool& Added()
    {
        auto& tool = *new TScrollPagerTool(form.get());
        tool.SetParentChart(&chart);
        return tool;
    }
    TRect Bounds(TInnerChart& inner) const
    {
        return {inner.Left(), inner.Top(), inner.Left() + inner.Width(), inner.Top() + inner.Height()};
    }
};

TEST_F(ScrollPagerTest, AddedToAChartItPagesTheFirstSeriesShowingTheMiddleThird)
{
    chart.SetView3D(true);
    TLineSeries& series = Filled();
    TScrollPagerTool& tool = Added();
    EXPECT_EQ(tool.Series(), &series);
    EXPECT_FALSE(chart.Legend()->Visible());
    EXPECT_FALSE(chart.View3D());
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), 33);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 66);
    EXPECT_EQ(chart.AllowPanning(), pmHorizontal);
    EXPECT_EQ(chart.Zoom()->Direction(), tzdHorizontal);

    // The overview holds an internal copy fed by the series, never stored, and the band.
    TInnerChart& overview = *tool.SubChartTChart();
    ASSERT_EQ(overview.NumSeries(), 1);
    EXPECT_TRUE(overview.GetSeriesAt(0)->Internal());
    EXPECT_EQ(overview.GetSeriesAt(0)->DataSource(), &series);
    EXPECT_EQ(overview.GetSeriesAt(0)->Count(), 100);
    EXPECT_TRUE(tool.SubChartTool()->IsScroller());
    EXPECT_FALSE(tool.SubChartTool()->ShowInEditor());
    ASSERT_NE(tool.ColorBandTool(), nullptr);
    EXPECT_EQ(tool.ColorBandTool()->Axis(), overview.BottomAxis());
    EXPECT_EQ(tool.ColorBandTool()->Transparency(), 50);
    EXPECT_FALSE(tool.NoLimitDrag());
}

TEST_F(ScrollPagerTest, TheOverviewTakesItsShareOfTheHostForEachAlignment)
{
    Filled();
    TScrollPagerTool& tool = Added();
    struct Case {
        TScrollPagerAlign align;
        double ratio;
        TRect bounds;
    };
    // The host is 400 x 300.
    for (const Case& c : {Case{saAfter, 3, {0, 200, 400, 300}}, Case{saBefore, 3, {0, 0, 400, 100}},
                          Case{saAfter, 4, {0, 225, 400, 300}}, Case{saAfter, 0.5, {0, 0, 400, 300}}}) {
        tool.SetAlign(c.align);
        tool.SetDivisionRatio(c.ratio);
        Frame();
        EXPECT_EQ(Bounds(*tool.SubChartTChart()), c.bounds) << c.align << " " << c.ratio;
        if (c.align == saAfter && c.ratio > 1) {
            EXPECT_LT(chart.ChartRect().Bottom, c.bounds.Top);
        }
        if (c.align == saBefore) {
            EXPECT_GT(chart.ChartRect().Top, c.bounds.Bottom);
        }
    }
    EXPECT_EQ(tool.DivisionRatio(), 1);

    // Custom: the user's bounds stay and the plot rectangle is the host's own.
    tool.SetDivisionRatio(3);
    tool.SetAlign(saCustom);
    tool.SubChartTChart()->SetBounds(10, 20, 150, 60);
    Frame();
    EXPECT_EQ(Bounds(*tool.SubChartTChart()), (TRect{10, 20, 160, 80}));
    EXPECT_GT(chart.ChartRect().Bottom, 250);
}

TEST_F(ScrollPagerTest, DraggingTheBandScrollsTheHostOnceAndAHostZoomMovesTheBand)
{
    Filled();
    TScrollPagerTool& tool = Added();
    int scrolled = 0;
    tool.SetOnScrolled([&](TObject*) { ++scrolled; });
    Frame();
    TColorBandTool& band = *tool.ColorBandTool();
    TChartAxis& axis = *tool.SubChartTChart()->BottomAxis();
    const int y = (band.BoundsRect().Top + band.BoundsRect().Bottom) / 2;
    const int x = axis.ValueToPixel(50);
    testkit::MouseDown(chart, mbLeft, x, y);
    testkit::Pump();
    int frames = 0;
    chart.SetOnAfterDraw([&](TObject*) { ++frames; });
    testkit::MouseMove(chart, axis.ValueToPixel(60), y);
    testkit::Pump();
    EXPECT_EQ(scrolled, 1);
    EXPECT_EQ(frames, 1) << "one step of a drag draws the host once";
    chart.SetOnAfterDraw(nullptr);
    testkit::MouseUp(chart, mbLeft, axis.ValueToPixel(60), y);
    EXPECT_NEAR(chart.BottomAxis()->Minimum(), 43, 1.5);
    EXPECT_NEAR(chart.BottomAxis()->Maximum() - chart.BottomAxis()->Minimum(), 33, 1e-9);
    EXPECT_DOUBLE_EQ(band.StartValue(), chart.BottomAxis()->Minimum());

    // The host zoomed by hand: the band follows at the mouse-up.
    scrolled = 0;
    chart.BottomAxis()->ApplyRange(10, 20);
    testkit::MouseUp(chart, mbLeft, 200, 50);
    EXPECT_DOUBLE_EQ(band.StartValue(), 10);
    EXPECT_DOUBLE_EQ(band.EndValue(), 20);
    EXPECT_EQ(scrolled, 0);
}

// Mend: a series without points used to fix the host axis at a zero range, kept when the points
// came; the band now waits for a drawing with an extent.
TEST_F(ScrollPagerTest, ASeriesGettingItsPointsLateIsPagedWhenTheyCome)
{
    auto& series = *new TLineSeries(form.get());
    series.SetParentChart(&chart);
    TScrollPagerTool& tool = Added();
    EXPECT_EQ(tool.Series(), &series);
    EXPECT_TRUE(chart.BottomAxis()->Automatic());
    for (int i = 0; i < 31; ++i) series.InsertXY(i * 10, i);
    Frame();
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), 100);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 200);
}

// The viewer's feed: one point at the next X, then the bottom axis shows the newest `view` X.
void PagerFeed(TChart& chart, TChartSeries& series, int view)
{
    series.InsertXY(series.Count(), series.Count() % 5);
    TChartAxis& axis = *chart.BottomAxis();
    axis.SetAutomaticMinimum(false);
    if (view < axis.Maximum()) axis.SetMinimum(axis.Maximum() - view);
    chart.Invalidate();
    chart.Repaint();
}

// Mend: once the pager had set the host's range, the host stayed there while points streamed in.
TEST_F(ScrollPagerTest, AWindowAtTheNewestEndFollowsTheStreamAndOneElsewhereStays)
{
    TLineSeries& series = Filled();
    TScrollPagerTool& tool = Added();
    TChartAxis& host = *chart.BottomAxis();
    Frame();
    PagerFeed(chart, series, 20);
    EXPECT_DOUBLE_EQ(host.Maximum(), 66) << "the middle third stays where it is";
    EXPECT_DOUBLE_EQ(host.Minimum(), 46);

    // The user drags the band against the overview's right end.
    TColorBandTool& band = *tool.ColorBandTool();
    TChartAxis& overview = *tool.SubChartTChart()->BottomAxis();
    const int y = (band.BoundsRect().Top + band.BoundsRect().Bottom) / 2;
    testkit::MouseDown(chart, mbLeft, overview.ValueToPixel(56), y);
    testkit::MouseMove(chart, overview.EndPixel() + 2, y);
    testkit::MouseUp(chart, mbLeft, overview.EndPixel() + 2, y);
    Frame();
    ASSERT_NEAR(host.Maximum(), 100, 0.5);
    for (int i = 0; i < 30; ++i) PagerFeed(chart, series, 20);
    EXPECT_DOUBLE_EQ(host.Maximum(), 130);
    EXPECT_DOUBLE_EQ(host.Minimum(), 110);
    EXPECT_DOUBLE_EQ(band.EndValue(), 130);
    EXPECT_DOUBLE_EQ(band.StartValue(), 110);
}

// Mend: deleting the pager left the host axis at the pager's last range, and a cleared chart then
// drew every new point on one vertical line at 0.
TEST_F(ScrollPagerTest, TheHostAxisGoesBackWhenThePagerGoesAndAClearedSeriesFillsItAgain)
{
    TLineSeries& series = Filled();
    TChartAxis& host = *chart.BottomAxis();
    Frame();
    host.SetAutomaticMinimum(false);
    host.SetMinimum(80);
    Frame();
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "pager freed" : "chart cleared");
        TScrollPagerTool& tool = Added();
        Frame();
        EXPECT_FALSE(host.AutomaticMaximum());
        if (freed) {
            TObject::Free(&tool);
            EXPECT_TRUE(host.AutomaticMaximum());
            EXPECT_FALSE(host.AutomaticMinimum());
            EXPECT_DOUBLE_EQ(host.Minimum(), 80);
            Frame();
            EXPECT_DOUBLE_EQ(host.Maximum(), 99);
        } else {
            // "Chart Clear", then readings.
            series.RemoveAllPoints();
            host.SetMinimum(0);
            host.SetMaximum(0);
            Frame();
            for (int i = 0; i < 10; ++i) PagerFeed(chart, series, 100);
            Frame();
            EXPECT_DOUBLE_EQ(host.Minimum(), 0);
            EXPECT_DOUBLE_EQ(host.Maximum(), 9);
            EXPECT_DOUBLE_EQ(tool.ColorBandTool()->EndValue(), 9);
        }
    }
}

// Mend: the overview's copy of a fast line stroked every stored point each frame, so a frame cost
// what the series holds; it now draws one point per pixel column of the overview.
TEST_F(ScrollPagerTest, TheOverviewOfAFastLineDrawsAPointPerPixelColumn)
{
    auto& series = *new TFastLineSeries(form.get());
    for (int i = 0; i < 30000; ++i) series.InsertXY(i, (i * 7919) % 1000);
    series.SetParentChart(&chart);
    TScrollPagerTool& tool = Added();
    Frame();
    TInnerChart& overview = *tool.SubChartTChart();
    ASSERT_EQ(overview.NumSeries(), 1);
    TChartSeries& copy = *overview.GetSeriesAt(0);
    EXPECT_EQ(copy.Count(), 30000);

    // The overview draws on its own canvas inside the host's frame.
    TRecordingCanvas canvas(400, 300);
    TCanvas3D* own = overview.ExchangeCanvas(&canvas);
    Frame();
    overview.ExchangeCanvas(own);
    int lines = 0;
    for (const std::string& line : canvas.Log()) lines += line.rfind("LineTo", 0) == 0;
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 2 * overview.Width());
}

// Mend: the start and end pointers kept the overview's series after it was freed, and setting a
// pointer property then reached the freed series' chart.
TEST_F(ScrollPagerTest, ThePointersLetGoOfAFreedOverviewOrOverviewSeries)
{
    const struct {
        const char* name;
        void (*free)(TScrollPagerTool&);
    } cases[] = {
        {"overview", [](TScrollPagerTool& tool) { TObject::Free(tool.SubChartTool()); }},
        {"overview series", [](TScrollPagerTool& tool) { TObject::Free(tool.SubChartTChart()->GetSeriesAt(0)); }},
    };
    Filled();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TScrollPagerTool& tool = Added();
        Frame();
        ASSERT_EQ(tool.StartLinePointer()->Series(), tool.SubChartTChart()->GetSeriesAt(0));
        c.free(tool);
        TScrollPagerPointer settings;
        settings.SetHorizSize(7);
        tool.SetStartLinePointer(&settings);
        tool.EndLinePointer()->SetVertSize(9);
        for (TScrollPagerPointer* p : {tool.StartLinePointer(), tool.EndLinePointer()}) {
            TInnerChart& overview = *tool.SubChartTChart();
            EXPECT_TRUE(!p->Series() || (overview.NumSeries() > 0 && p->Series() == overview.GetSeriesAt(0)));
        }
        Frame();
        EXPECT_EQ(tool.StartLinePointer()->HorizSize(), 7);
        EXPECT_EQ(tool.EndLinePointer()->VertSize(), 9);
        TObject::Free(&tool);
    }
}

TEST_F(ScrollPagerTest, ASavedPagerReloadsWithOneOverview)
{
    StartStandardSeriesUnits();
    struct Stop {
        ~Stop() { StopStandardSeriesUnits(); }
    } stop;
    TLineSeries& series = Filled();
    series.SetName("Series1");
    TScrollPagerTool& tool = Added();
    tool.SetName("Pager1");
    tool.SetDivisionRatio(4);
    tool.SetPointerHighlightColor(clLime);
    Frame();
    // In each form the chart is written in; the XML form read back through its component text.
    for (const int form : {0, 1, 2}) {
        SCOPED_TRACE(form == 0 ? "binary" : form == 1 ? "text" : "XML");
        TStringStream out;
        if (form == 2)
            WriteChartXmlStream(&chart, out, true);
        else
            WriteChartStream(&chart, out, true, form == 1);
        TStringStream stream(form == 2 ? String(XmlFormToText(out.DataString())) : out.DataString());

        TOwnedPtr<TForm> other(new TForm(nullptr));
        auto* back = new TChart(other.get());
        back->SetParent(other.get());
        back->SetBounds(0, 0, 400, 300);
        ReadChartStream(back, stream, true);
        TScrollPagerTool* pager = nullptr;
        int scrollers = 0;
        for (TZebCustomTool* t : back->Tools()) {
            if (auto* p = dynamic_cast<TScrollPagerTool*>(t)) pager = p;
            if (auto* s = dynamic_cast<TSubChartTool*>(t); s && s->IsScroller()) ++scrollers;
        }
        ASSERT_NE(pager, nullptr);
        EXPECT_EQ(scrollers, 1);
        EXPECT_EQ(pager->DivisionRatio(), 4);
        EXPECT_EQ(pager->PointerHighlightColor(), clLime);
        ASSERT_EQ(pager->SubChartTool()->Charts()->Count(), 1);
        TInnerChart& overview = *pager->SubChartTChart();
        ASSERT_EQ(overview.NumSeries(), 1);
        EXPECT_EQ(overview.GetSeriesAt(0)->Count(), 100);
        int bands = 0;
        for (TZebCustomTool* t : overview.Tools()) bands += t->Is<TColorBandTool>();
        EXPECT_EQ(bands, 1);
        EXPECT_EQ(pager->ColorBandTool()->ParentChart(), &overview);
        TStringStream again;
        WriteChartStream(back, again, true, true);
        TStringStream first;
        WriteChartStream(&chart, first, true, true);
        EXPECT_EQ(again.DataString(), first.DataString());
    }
}

// Mend: the pager switched the host to 2-D and hid its legend again while the chart was read, so a
// 3-D chart (3-D is the default and not stored) came back flat.
TEST_F(ScrollPagerTest, AChartTurnedBackTo3DWithItsLegendLoadsSo)
{
    StartStandardSeriesUnits();
    struct Stop {
        ~Stop() { StopStandardSeriesUnits(); }
    } stop;
    Filled().SetName("Series1");
    Added().SetName("Pager1");
    chart.SetView3D(true);
    chart.Legend()->SetVisible(true);
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "binary");
        TMemoryStream stream;
        WriteChartStream(&chart, stream, true, asText);
        stream.SetPosition(0);
        TOwnedPtr<TForm> other(new TForm(nullptr));
        auto* back = new TChart(other.get());
        ReadChartStream(back, stream, true);
        EXPECT_TRUE(back->View3D());
        EXPECT_TRUE(back->Legend()->Visible());
        ASSERT_EQ(back->Tools().Count(), 2);
    }
}

// Two pagers of one chart: each takes back the overview it was saved with, not both the first.
TEST_F(ScrollPagerTest, TwoSavedPagersReloadEachWithItsOwnOverview)
{
    StartStandardSeriesUnits();
    struct Stop {
        ~Stop() { StopStandardSeriesUnits(); }
    } stop;
    Filled().SetName("Series1");
    auto& second = *new TLineSeries(form.get());
    for (int i = 0; i < 40; ++i) second.InsertXY(i * 2, i);
    second.SetParentChart(&chart);
    second.SetName("Series2");
    TScrollPagerTool& first = Added();
    first.SetName("Pager1");
    TScrollPagerTool& other = Added();
    other.SetName("Pager2");
    other.SetSeries(&second);
    other.SetAlign(saBefore);
    Frame();
    TMemoryStream stream;
    WriteChartStream(&chart, stream, true);
    stream.SetPosition(0);

    TOwnedPtr<TForm> form2(new TForm(nullptr));
    auto* back = new TChart(form2.get());
    back->SetParent(form2.get());
    back->SetBounds(0, 0, 400, 300);
    ReadChartStream(back, stream, true);
    std::vector<TScrollPagerTool*> pagers;
    int scrollers = 0;
    for (TZebCustomTool* t : back->Tools()) {
        if (auto* p = dynamic_cast<TScrollPagerTool*>(t)) pagers.push_back(p);
        if (auto* s = dynamic_cast<TSubChartTool*>(t); s && s->IsScroller()) ++scrollers;
    }
    ASSERT_EQ(pagers.size(), 2u);
    EXPECT_EQ(scrollers, 2);
    EXPECT_NE(pagers[0]->SubChartTool(), pagers[1]->SubChartTool());
    for (TScrollPagerTool* pager : pagers) {
        SCOPED_TRACE(pager->Name());
        TInnerChart& overview = *pager->SubChartTChart();
        ASSERT_EQ(overview.NumSeries(), 1);
        EXPECT_EQ(overview.GetSeriesAt(0)->DataSource(), pager->Series());
        EXPECT_EQ(overview.GetSeriesAt(0)->Count(), pager->Series()->Count());
        EXPECT_EQ(pager->ColorBandTool()->ParentChart(), &overview);
    }
    EXPECT_EQ(pagers[1]->Align(), saBefore);
    EXPECT_EQ(pagers[1]->SubChartTChart()->Top(), 0) << "the second overview placed by its own pager";
}

TEST_F(ScrollPagerTest, ACopyTakesTheOverviewsLookOntoItsOwnOverview)
{
    Filled();
    TScrollPagerTool& source = Added();
    source.SetDivisionRatio(4);
    source.SetPointerHighlightColor(clLime);
    source.SubChartTChart()->SetColor(clYellow);
    source.SubChartTChart()->LeftAxis()->SetVisible(false);
    TScrollPagerTool& copy = Added();
    copy.Assign(&source);
    EXPECT_EQ(copy.DivisionRatio(), 4);
    EXPECT_EQ(copy.PointerHighlightColor(), clLime);
    EXPECT_NE(copy.SubChartTool(), source.SubChartTool());
    TInnerChart& overview = *copy.SubChartTChart();
    EXPECT_EQ(overview.Color(), clYellow);
    EXPECT_FALSE(overview.LeftAxis()->Visible());
    ASSERT_EQ(overview.NumSeries(), 1);
    EXPECT_EQ(overview.GetSeriesAt(0)->DataSource(), copy.Series());
    EXPECT_EQ(copy.ColorBandTool()->ParentChart(), &overview);
    Frame();
}

TEST_F(ScrollPagerTest, APagedChartShowsItsOverviewBelowWithTheShownRangeMarked)
{
    Filled();
    Added();
    Frame();
    ExpectPicture("scroll_pager");
}

}  // namespace

namespace {

// Mend: a pager read without the overview it is stored with made a scroller of its own, and the
// next save held it as one more (unnamed) sub-chart tool.
TEST_F(ScrollPagerTest, APagerReadWithoutItsOverviewSavesAlikeEachTime)
{
    StartStandardSeriesUnits();
    struct Stop {
        ~Stop() { StopStandardSeriesUnits(); }
    } stop;
    const String text = "object TChart\n"
                        "  object Line: TLineSeries\n"
                        "  end\n"
                        "  object Made: TScrollPagerTool\n"
                        "  end\n"
                        "end\n";
    // Each chart written once, in binary, and that read into the next.
    String form = text;
    std::vector<String> saved;
    for (int pass = 0; pass < 3; ++pass) {
        TOwnedPtr<TChart> back(new TChart(nullptr));
        TStringStream in(form);
        ReadChartStream(back.get(), in, true);
        TStringStream out;
        WriteChartStream(back.get(), out, true, false);
        form = out.DataString();
        TStringStream binary(form), asText;
        ChartStreamToText(binary, asText);
        saved.push_back(asText.DataString());
    }
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);

    // A value given before the overview is made goes to its band.
    TOwnedPtr<TScrollPagerTool> early(new TScrollPagerTool(nullptr));
    early->SetNoLimitDrag(true);
    EXPECT_TRUE(early->NoLimitDrag());
    Filled();
    early->SetParentChart(&chart);
    EXPECT_TRUE(early->ColorBandTool()->NoLimitDrag());
}

}  // namespace

namespace {

// Mend: a chart saved while a pager or a scroll bar fixed its axis stored the tool's range as the
// user's; read back, the tool switched off gave back that fixed range and the chart stayed dead.
// The axis is stored as it was before the tools, which keep their range on the chart written.
TEST_F(ScrollPagerTest, AChartSavedWhileAToolFixesItsAxisReadsBackWithTheAxisToGiveBack)
{
    StartStandardSeriesUnits();
    struct Stop {
        ~Stop() { StopStandardSeriesUnits(); }
    } stop;
    TLineSeries& series = Filled();
    series.SetName("Series1");
    for (const bool pagerCase : {true, false}) {
        SCOPED_TRACE(pagerCase ? "pager" : "axis scroll bar");
        TZebCustomTool* made = nullptr;
        if (pagerCase) {
            made = &Added();
        } else {
            auto* bar = new TAxisScrollBarTool(form.get());
            bar->SetParentChart(&chart);
            bar->SetAxis(chart.BottomAxis());
            Frame();
            bar->ResizePage(true, -500);
            bar->SetPosition(300);
            made = bar;
        }
        made->SetName("Made");
        Frame();
        EXPECT_FALSE(chart.BottomAxis()->AutomaticMaximum());
        const double minimum = chart.BottomAxis()->Minimum(), maximum = chart.BottomAxis()->Maximum();
        TStringStream out;
        WriteChartStream(&chart, out, true, true);
        EXPECT_FALSE(chart.BottomAxis()->AutomaticMaximum());
        EXPECT_EQ(chart.BottomAxis()->Minimum(), minimum);
        EXPECT_EQ(chart.BottomAxis()->Maximum(), maximum);
        TStringStream in(out.DataString());
        TOwnedPtr<TForm> other(new TForm(nullptr));
        auto* back = new TChart(other.get());
        back->SetParent(other.get());
        back->SetBounds(0, 0, 400, 300);
        ReadChartStream(back, in, true);
        back->Invalidate();
        back->Repaint();
        TZebCustomTool* tool = nullptr;
        for (TZebCustomTool* t : back->Tools())
            if (t->Name() == "Made") tool = t;
        ASSERT_NE(tool, nullptr);
        if (pagerCase) EXPECT_FALSE(back->BottomAxis()->AutomaticMaximum()) << "the pager pages again";
        tool->SetActive(false);
        EXPECT_TRUE(back->BottomAxis()->Automatic());
        EXPECT_TRUE(back->BottomAxis()->AutomaticMaximum());
        EXPECT_TRUE(back->BottomAxis()->AutomaticMinimum());
        made->SetActive(false);
        EXPECT_TRUE(chart.BottomAxis()->AutomaticMaximum());
        TObject::Free(made);
    }
}

}  // namespace
