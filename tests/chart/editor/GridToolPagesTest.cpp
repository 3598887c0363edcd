// The pages of the light, surface nearest, transpose and palette legend tools: what each shows of
// its tool and what each control writes back.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/core/ChartTitles.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/GridToolDemos.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/editor/pages/tools/LegendPaletteEditor.h"
#include "chart/editor/pages/tools/LightToolEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/tools/LegendPaletteTool.h"
#include "chart/series_ext/tools/SurfaceTools.h"
#include "chart/tools/LightTool.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Images.h"
#include "platform/rtl/StringList.h"

namespace {

// Puts series and a tool on the chart that the host's form holds, opens the tool's editor page on
// them, compares the controls with the tool, then works the controls and reads the tool back.
// State set on the tool before the page opens is what the first expectations look for; later steps
// build on what earlier ones wrote, so their order matters. The gallery tests open no page: they
// ask the demo builder for a chart by tool class and check its title, series and tool. Pictures
// are saved as a by-product when an environment variable names a folder, and no expectation
// depends on them.
class GridToolPagesTest : public ToolPageHost {
protected:
    // The form is passed as owner, so a test keeps a bare pointer and frees nothing itself.
    // SetParentChart is what puts the series on the chart, and the order of these calls is the
    // order the page's series list is checked against.
    template <class S>
    S* NewSeries()
    {
        auto* series = new S(form.get());
        series->SetParentChart(chart);
        return series;
    }
    // Fills an n by n grid whose x and z run from 1 and whose value is x * z: n = 3 gives nine
    // points with values from 1 to 9.
    static void FillGrid(TCustom3DSeries& s, int n)
    {
        for (int z = 1; z <= n; ++z)
            for (int x = 1; x <= n; ++x) s.InsertXYZ(x, x * z, z);
    }
    // Copies the entries in list order, so one comparison covers the texts, their number and their
    // order.
    std::vector<String> Items(TComboBox& combo) const
    {
        std::vector<String> out;
        for (int i = 0; i < combo.Items()->Count(); ++i) out.push_back(combo.Items()->Get(i));
        return out;
    }
    // Does nothing unless TV_TOOL_PAGES_PNG is set; then it renders the whole form, in the state
    // the test has reached, to that folder.
    void Picture(const std::string& name)
    {
        if (const char* dir = std::getenv("TV_TOOL_PAGES_PNG")) testkit::RenderToPng(*form, String(dir) + "/" + name);
    }
};

TEST_F(GridToolPagesTest, LightPageShowsAndWritesTheLight)
{
    auto* tool = NewTool<TLightTool>();
    // Set before the page opens, so that the expectations below prove the page reads the tool.
    tool->SetFactor(40);
    tool->SetStyle(lsSpotLight);
    tool->SetDrawStyle(ldsBeforeSeries);
    auto& page = Open<TLightToolEditor>(tool);
    EXPECT_EQ(page.Caption(), "Zebgraph Lighting");
    EXPECT_EQ(page.TBLeft->Max(), 300);
    EXPECT_EQ(page.TBLeft->Position(), 150) << "the centre stands for -1";
    EXPECT_EQ(page.TBFactor->Position(), 40);
    EXPECT_EQ(page.CBStyle->ItemIndex(), 1);
    EXPECT_EQ(page.CBDrawStyle->ItemIndex(), ldsBeforeSeries);
    // The slider stands at 150 while Left is -1. If filling the page ran the slider's change
    // handler into the tool, Left would read 150 here.
    EXPECT_EQ(tool->Left(), -1) << "showing writes nothing";

    // One control: act moves it as a user would, written reads the tool afterwards, and name
    // labels a failure. The lambdas capture page and tool by reference, so the cases share one
    // page.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<bool()> written;
    } cases[] = {
        {"left", [&] { page.TBLeft->SetPosition(70); }, [&] { return tool->Left() == 70; }},
        {"top", [&] { page.TBTop->SetPosition(80); }, [&] { return tool->Top() == 80; }},
        {"factor", [&] { page.TBFactor->SetPosition(90); }, [&] { return tool->Factor() == 90; }},
        {"style", [&] { page.CBStyle->SetItemIndex(0); page.CBStyle->OnChange()(page.CBStyle); },
         [&] { return tool->Style() == lsLinear; }},
        {"stage", [&] { page.CBDrawStyle->SetItemIndex(4); page.CBDrawStyle->OnChange()(page.CBDrawStyle); },
         [&] { return tool->DrawStyle() == ldsBeforeAxes; }},
        {"mouse", [&] { page.CBFollowMouse->SetChecked(true); }, [&] { return tool->FollowMouse(); }},
    };
    // The sliders and the check box are just set, so their setters must notify the page. The two
    // combo boxes get their index and then an explicit OnChange call, which stands in for the
    // user's choice.
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.written()) << c.name;
    }
    Picture("light_page.png");
}

TEST_F(GridToolPagesTest, SurfaceNearestPageKeepsAChosenColourAfterDefault)
{
    auto* surface = NewSeries<TSurfaceSeries>();
    FillGrid(*surface, 3);
    // A series without a surface, which the page's list must leave out.
    NewSeries<TLineSeries>();
    auto* tool = NewTool<TSurfaceNearestTool>();
    tool->SetSeries(surface);
    // Row and column get the two special colours so that both kinds of box are seen checked:
    // automatic checks CheckBox2 for the row, none checks CheckBox6 for the column.
    tool->SetRowColor(clAutomatic);
    tool->SetColumnColor(clNone);
    auto& page = Open<TSurfaceNearest>(tool);
    EXPECT_EQ(Items(*page.CBSeries), std::vector<String>{surface->GetTitleOrName(false)});
    EXPECT_EQ(page.Label1->Caption(), "Surface");
    EXPECT_FALSE(page.CheckBox1->Checked());
    EXPECT_TRUE(page.CheckBox2->Checked());
    EXPECT_TRUE(page.CheckBox6->Checked());

    page.CheckBox1->SetChecked(true);
    EXPECT_EQ(tool->CellColor(), clAutomatic);
    // The colour is placed on the button and its OnClick fired, as after a pick. The handler must
    // store yellow and also clear CheckBox1, and clearing that box must not overwrite the yellow
    // just stored.
    page.ButtonColor1->SetSymbolColor(clYellow);
    page.ButtonColor1->OnClick()(page.ButtonColor1);
    EXPECT_EQ(tool->CellColor(), clYellow);
    EXPECT_FALSE(page.CheckBox1->Checked());
    // CheckBox5 is the row's "none" box. Checking it replaces the automatic colour set above, so
    // CheckBox2 has to clear itself.
    page.CheckBox5->SetChecked(true);
    EXPECT_EQ(tool->RowColor(), clNone);
    EXPECT_FALSE(page.CheckBox2->Checked()) << "none is no longer the default";
    Picture("surface_nearest_page.png");
}

TEST_F(GridToolPagesTest, TransposePagesRunTheirTools)
{
    // Four x positions by two z positions, eight points. The sides differ so that a swap shows:
    // the highest x is 4 before it and 2 after, where a square grid would look the same.
    auto* surface = NewSeries<TSurfaceSeries>();
    for (int z = 1; z <= 2; ++z)
        for (int x = 1; x <= 4; ++x) surface->InsertXYZ(x, x + z, z);
    NewSeries<TLineSeries>();
    auto* grid = NewTool<TGridTransposeTool>();
    auto& page = Open<TGridTransposeToolEdit>(grid);
    EXPECT_EQ(Items(*page.CBSeries), std::vector<String>{surface->GetTitleOrName(false)});
    // No series is chosen yet, so there is nothing to transpose and the button stays disabled
    // until the choice below.
    EXPECT_FALSE(page.BTranspose->Enabled());
    page.CBSeries->SetItemIndex(0);
    page.CBSeriesChange(nullptr);
    EXPECT_EQ(grid->Series(), surface);
    ASSERT_TRUE(page.BTranspose->Enabled());
    page.BTransposeClick(nullptr);
    EXPECT_EQ(surface->XValues()->Highest(), 2);
    Picture("grid_transpose_page.png");

    auto* turn = NewTool<TTransposeSeriesTool>();
    auto& second = Open<TTransposeSeriesToolEdit>(turn);
    // Runs on the same chart, after the grid swap, which kept the surface's 4 x 2 = 8 points. The
    // line series is empty, so the surface sets the number of resulting series.
    second.BTransposeClick(nullptr);
    EXPECT_EQ(chart->SeriesList().Count(), 8) << "the longest series had eight points";
}

TEST_F(GridToolPagesTest, PaletteLegendPageListsPaletteSeriesAndEditsTheStrip)
{
    auto* contour = NewSeries<TContourSeries>();
    FillGrid(*contour, 4);
    // Placed between the two palette series, so the list has to skip it and still keep their
    // order.
    NewSeries<TLineSeries>();
    auto* polar = NewSeries<TPolarGridSeries>();
    auto* tool = NewTool<TLegendPaletteTool>();
    tool->SetSeries(contour);
    auto& page = Open<TLegendPaletteEditor>(tool);
    EXPECT_EQ(Items(*page.CBSeries),
              (std::vector<String>{contour->GetTitleOrName(false), polar->GetTitleOrName(false)}));
    EXPECT_EQ(page.CBSeries->ItemIndex(), 0);
    EXPECT_EQ(page.RGAxis->ItemIndex(), laBoth);
    EXPECT_EQ(page.CBUnits->ItemIndex(), 1);
    EXPECT_EQ(page.UDHeight->Position(), 200);

    page.RGAxis->SetItemIndex(0);
    EXPECT_EQ(tool->Axis(), laDefault);
    page.CBVertical->SetChecked(false);
    EXPECT_FALSE(tool->Vertical());
    // Turning the strip on its side carries its length over: the 200 that UDHeight showed while it
    // stood upright now shows as the width.
    EXPECT_EQ(page.UDWidth->Position(), 200);
    page.CBTransp->SetChecked(true);
    EXPECT_TRUE(tool->Transparent());

    // 250 is accepted in the units the page opened with. Switching to percent below must bring it
    // down to 100, both in the box and in the tool, or the two would disagree.
    page.UDLeft->SetPosition(250);
    EXPECT_EQ(tool->Left(), 250);
    page.CBUnits->SetItemIndex(0);
    page.CBUnitsChange(nullptr);
    EXPECT_EQ(tool->PositionUnits(), muPercent);
    EXPECT_EQ(page.UDLeft->Position(), 100);
    EXPECT_EQ(tool->Left(), 100);

    // The sheets stay empty until the change handler first runs for them. The handler is called by
    // hand after SetActivePage, and its second call must leave the control count as it was.
    for (TTabSheet* tab : {page.TabAxes, page.TabPanel, page.TabLines, page.TabBorder, page.TabPointer, page.TabTitles}) {
        SCOPED_TRACE(tab->Caption());
        EXPECT_EQ(tab->ControlCount(), 0) << "empty until shown";
        page.PageControl1->SetActivePage(tab);
        page.PageControl1Change(nullptr);
        const int built = tab->ControlCount();
        EXPECT_GT(built, 0);
        page.PageControl1Change(nullptr);
        EXPECT_EQ(tab->ControlCount(), built) << "built once";
    }
    EXPECT_TRUE(tool->HasPointer());
    // Brings the first sheet back, so the picture shows it and not the last tab of the loop.
    page.PageControl1->SetActivePage(page.TabSheet1);
    Picture("palette_legend_page.png");
}

TEST_F(GridToolPagesTest, GalleryDemosOfTheGridTools)
{
    RegisterGridToolDemos();
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    TToolDemos demos(gallery.get());
    // What a demo must show for a tool class: the chart's title and the class name of its first
    // series.
    struct Case {
        const TMetaClass* cls;
        const char* title;
        const char* series;
    } cases[] = {
        {&TLightTool::StaticClass(), "2D Lighting", "TIsoSurfaceSeries"},
        {&TSurfaceNearestTool::StaticClass(), "Move mouse over Surface to highlight cells", "TSurfaceSeries"},
        {&TGridTransposeTool::StaticClass(), "Swaps 3D Series data, rows by columns", "TSurfaceSeries"},
        {&TLegendPaletteTool::StaticClass(), "Displays legend of Series color palettes", "TIsoSurfaceSeries"},
        {&TTransposeSeriesTool::StaticClass(), "Swaps rows by columns", "TBarSeries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls->ClassName());
        TChart* chart = demos.CreateDemoFor(c.cls);
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->Title()->Text(), c.title);
        EXPECT_EQ(chart->GetSeriesAt(0)->ClassName(), c.series);
        EXPECT_EQ(&chart->Tools().GetTool(0)->ClassType(), c.cls);
        // Tools tied to a series must point at the demo's own first series; for other tools the
        // cast gives null and the check is skipped.
        if (auto* series = dynamic_cast<TZebCustomToolSeries*>(chart->Tools().GetTool(0))) {
            EXPECT_EQ(series->Series(), chart->GetSeriesAt(0));
        }
        // The transposes' buttons run them.
        for (int i = 0; i < chart->ControlCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(chart->Controls(i))) {
                // Taken before the click, because transposing series replaces them and changes
                // their number. For other tools the click just has to run.
                const int before = chart->SeriesList().Count();
                button->Click();
                if (c.cls == &TTransposeSeriesTool::StaticClass()) {
                    EXPECT_NE(chart->SeriesList().Count(), before);
                }
            }
        if (const char* dir = std::getenv("TV_TOOL_PAGES_PNG")) {
            chart->SetBounds(0, 0, 500, 350);
            const std::unique_ptr<TBitmap> picture(chart->MakeBitmap(chart->Color(), chart->GetPanelRect()));
            TPngImage png;
            png.Assign(picture.get());
            png.SaveToFile(String(dir) + "/demo_" + c.cls->ClassName() + ".png");
        }
        // The test frees each demo chart itself before asking for the next one.
        TObject::Free(chart);
    }
}

}  // namespace

// The light demo (antialiased canvas, themed) taken as a picture: the chart lies under the light.
TEST_F(GridToolPagesTest, LightDemoPictureLightsTheChart)
{
    RegisterGridToolDemos();
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    TToolDemos demos(gallery.get());
    TChart* chart = demos.CreateDemoFor(&TLightTool::StaticClass());
    ASSERT_NE(chart, nullptr);
    chart->SetBounds(0, 0, 300, 200);
    testkit::Pump();
    auto* light = static_cast<TLightTool*>(chart->Tools().GetTool(0));
    // Half of 300 and half of 200: the light sits at the chart's centre.
    light->SetLeft(150);
    light->SetTop(100);
    // Switched off for the reference picture, then on again for the lit one, with nothing else
    // changed between the two.
    light->SetActive(false);
    const std::unique_ptr<TBitmap> unlit(chart->MakeBitmap(chart->Color(), chart->GetPanelRect()));
    light->SetActive(true);
    const std::unique_ptr<TBitmap> lit(chart->MakeBitmap(chart->Color(), chart->GetPanelRect()));
    // The chart alone, lit by the same filter afterwards.
    unlit->SetPixelFormat(pf24bit);
    // Both bitmaps need three bytes a pixel, as the loop below reads Width * 3 bytes from each
    // line.
    lit->SetPixelFormat(pf24bit);
    light->Filter().ApplyToBitmap(*unlit);
    // Asserted, not just expected: the loop takes its bounds from lit and would read past the end
    // of a smaller unlit.
    ASSERT_EQ(lit->Width(), unlit->Width());
    ASSERT_EQ(lit->Height(), unlit->Height());
    int off = 0, dark = 0;
    for (int y = 0; y < lit->Height(); ++y) {
        const Byte* a = lit->ScanLine(y);
        const Byte* b = unlit->ScanLine(y);
        for (int i = 0; i < lit->Width() * 3; ++i) {
            // Channels may differ by up to 2 for rounding: 100 against 102 passes, 100 against 103
            // is counted.
            off += std::abs(int(a[i]) - int(b[i])) > 2;
            dark += b[i] < 128;
        }
    }
    // Guards the comparison: two blank bright pictures would match without showing that the chart
    // was drawn.
    EXPECT_GT(dark, 0) << "the chart draws something dark enough to see";
    EXPECT_EQ(off, 0) << "channels differing from the chart lit afterwards";
    if (const char* dir = std::getenv("TV_TOOL_PAGES_PNG")) {
        TPngImage png;
        png.Assign(lit.get());
        png.SaveToFile(String(dir) + "/demo_light_lit.png");
    }
    TObject::Free(chart);
}
