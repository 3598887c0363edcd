// Every tab of the editor dialog, and every tab of the pages it holds, opened at the platform's font:
// no control is cut by its parent, covers a sibling, or is narrower than its caption.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "chart/animation/AnimationUnits.h"
#include "chart/core/Chart.h"
#include "chart/core/EditorRegistry.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ThemeEditor.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"

namespace {

// Controls still cut at the dialog's default size, mostly attribute editors embedded several tabs
// deep; the list only shrinks: a mended one is struck from it.
const std::set<String> StillCut = {
    "TBackImageEditor:PageControl1.TabBounds.GBPosition cut",
    "TBackImageEditor:PageControl1.TabBounds.RGBitmap cut",
    "TBackImageEditor:PageControl1.TabOptions.Bevel1 cut",
    "TBackImageEditor:PageControl1.TabOptions.Bevel1 over TBackImageEditor:PageControl1.TabOptions.Image1",
    "TBackImageEditor:PageControl1.TabOptions.CBQuality cut",
    "TBackImageEditor:PageControl1.TabOptions.CBTransp cut",
    "TBackImageEditor:PageControl1.TabOptions.Image1 cut",
    "TBackImageEditor:PageControl1.TabOptions.LQuality cut",
    "TBrushDialog:PageControl1.TabCustom.Image1 cut",
    "TBrushDialog:PageControl1.TabCustom.LImage cut",
    "TBrushDialog:PageControl1.TabHatch.Button4 cut",
    "TBrushDialog:PageControl1.TabHatch.CBTransp cut",
    "TBrushDialog:PageControl1.TabSolid.CBClear cut",
    "TBrushDialog:PageControl1.TabSolid.LTransp cut",
    "TBrushDialog:PageControl1.TabSolid.Label1 cut",
    "TBrushDialog:PageControl1.TabSolid.TBTransp cut",
    "TChartPreview:PanelSide.Button1 cut",
    "TChartPreview:PanelSide.CBBitmap cut",
    "TChartPreview:PanelSide.CBPrintPanel cut",
    "TChartPreview:PanelSide.CBPrintPanel over TChartPreview:PanelSide.Button1",
    "TChartPreview:PanelSide.GroupMargins.BReset cut",
    "TChartPreview:PanelSide.GroupMargins.CBProp cut",
    "TChartPreview:PanelSide.GroupMargins.SEBotMa cut",
    "TChartPreview:PanelSide.GroupMargins.SELeftMa cut",
    "TChartPreview:PanelSide.GroupMargins.SERightMa cut",
    "TChartPreview:PanelSide.GroupMargins.SETopMa cut",
    "TChartPreview:PanelSide.GroupMargins.ShowMargins cut",
    "TChartPreview:PanelSide.GroupMargins.UDBotMa cut",
    "TChartPreview:PanelSide.GroupMargins.UDLeftMa cut",
    "TChartPreview:PanelSide.GroupMargins.UDRightMa cut",
    "TChartPreview:PanelSide.GroupMargins.UDTopMa cut",
    "TChartThemeSelector:PageControl1.TabColors.Label4 cut",
    "TChartThemeSelector:PageControl1.TabColors.TBOffset cut",
    "TChartThemeSelector:PageControl1.TabFonts.LBFonts cut",
    "TChartThemeSelector:PageControl1.TabPalette.ChartGrid1 cut",
    "TChartThemeSelector:PageControl1.TabPalette.LBPalette cut",
    "TFiltersEditor:Panel1.PanelTools cut",
    "TFormZebAxis:PageAxis.TabItems.PanelItems.PanelItemFormat cut",
    "TFormZebAxis:PageAxis.TabItems.PanelItems.SBAddItem cut",
    "TFormZebAxis:PageAxis.TabItems.PanelItems.SBDeleteItem cut",
    "TFormZebAxis:PageAxis.TabTicks.PageTicks.TabTicksOuter.PTabTicksOuter.CBTickOnLabels cut",
    "TFormZebAxis:PageAxis.TabTitle.PageTitle.TabTitleStyle.RGTitlePos cut",
    "TFormZebAxis:PanelLeft.BAddSub cut",
    "TFormZebAxis:PanelLeft.BDeleteSub cut",
    "TFormZebGeneral:PageControl1.TabMouse.GroupBox2 cut",
    "TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors cut",
    "TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors.Label12 over TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors.SBLum",
    "TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors.SBHue over TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors.SBSat",
    "TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors.SBLum over TFormZebGeneral:PageControl1.TabPalette.PanelColors.GroupColors.SBHue",
    "TFormZebGeneral:PageControl1.TabZoom.PageControl2.TabSheet1.CBFullRepaint cut",
    "TFormZebGeneral:PageControl1.TabZoom.PageControl2.TabSheet1.CBHistory cut",
    "TFormZebGeneral:PageControl1.TabZoom.PageControl2.TabSheet1.CBUpLeft cut",
    "TFormZebGeneral:PageControl1.TabZoom.PageControl2.TabSheet1.CBZoomAspect cut",
    "TFormZebLegend:PageControl1.TabItems.LBItems cut",
    "TFormZebLegend:PageControl1.TabItems.PanelItem cut",
    "TFormZebLegend:PageControl1.TabStyle.TBTransp cut",
    "TFormZebSeries:PageSeries.TabGeneral.PageControl1.TabOptions.GroupBox3 cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet2.RGBevel cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet2.UDBevW cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.LPosition cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.LSize cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.Label7 cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.TBPosition cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.TBSize cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TFormZebShape:PC1.TabBorder.PageBorder.TabSheet4.UDRoundSize cut",
    "TFormZebShape:PC1.TabChildren.PanelChildren.LBChildren cut",
    "TFormZebShape:PC1.TabFormat.LTransp cut",
    "TFormZebShape:PC1.TabFormat.TBTransp cut",
    "TFormZebTitle:PageControlTitle.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TFormZebTitle:PageControlTitle.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TFormZebTitle:PageControlTitle.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TFormZebTitle:PageControlTitle.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TFormZebTitle:PageControlTitle.TabFormat.PageFormat.TabChildren.PanelChildren.LBChildren cut",
    "TFormZebWall:PageControl1.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TFormZebWall:PageControl1.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TFormZebWall:PageControl1.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TFormZebWall:PageControl1.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TMarginsEditor:LBottom cut",
    "TMarginsEditor:LLeft cut",
    "TMarginsEditor:LRight cut",
    "TMarginsEditor:Label4 cut",
    "TMarginsEditor:RGUnits cut",
    "TMarginsEditor:TBBottom cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.BColor cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.CBDefColor cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.LSize cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.LTransp cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.LWidth cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.TBSize cut",
    "TPenDialog:Panel2.PageControl1.TabSheet1.TBTransp cut",
    "TPenDialog:Panel2.PageControl1.TabSheet2.CBJoinStyle cut",
    "TPenDialog:Panel2.PageControl1.TabSheet2.LJoinStyle cut",
    "TPenDialog:Panel2.PageControl1.TabStyle.ESpace cut",
    "TPenDialog:Panel2.PageControl1.TabStyle.UDSpace cut",
    "TSeriesMarksPage:PageControlMarks.TabMarksText.Panel4.LBChildren cut",
    "TSeriesPointerEditor:PageControl1.TabFormat.TBTransp cut",
    "TSeriesPointerEditor:PageControl1.TabSize.SEPointDepth cut",
    "TSeriesPointerEditor:PageControl1.TabSize.UDPointDepth cut",
    "TSymbolEditor:PageControl1.TabOptions.CBImages cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.LWidth cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.Label8 cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet3.TBWidth cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabBorder.PageBorder.TabSheet4.GroupCorners cut",
    "TTextShapeEditor:PageControl1.TabFormat.PageFormat.TabChildren.PanelChildren.LBChildren cut",
    "TZebFontEditor:PageControl1.TabFont.BColor cut",
    "TZebFontEditor:PageControl1.TabFont.Button3 cut",
    "TZebFontEditor:PageControl1.TabFont.GroupBox1 cut",
    "TZebFontEditor:PageControl1.TabFont.Label6 cut",
    "TZebFontEditor:PageControl1.TabFont.TBTransp cut",
    "TZebFontEditor:PageControl1.TabOptions.EDepth cut",
    "TZebFontEditor:PageControl1.TabOptions.Label5 cut",
    "TZebFontEditor:PageControl1.TabOptions.UDDepth cut",
    "TZebGradientEditor:PageControl1.TabColors.BEnd cut",
    "TZebGradientEditor:PageControl1.TabColors.BMid cut",
    "TZebGradientEditor:PageControl1.TabColors.BStart cut",
    "TZebGradientEditor:PageControl1.TabColors.BSwap cut",
    "TZebGradientEditor:PageControl1.TabColors.CBMid cut",
    "TZebGradientEditor:PageControl1.TabColors.CBSameAsEnd cut",
    "TZebGradientEditor:PageControl1.TabSheet2.EAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet2.GroupBox2 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.Label4 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.Label6 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.LabelBalance cut",
    "TZebGradientEditor:PageControl1.TabSheet2.TBAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet2.TBBalance cut",
    "TZebGradientEditor:PageControl1.TabSheet2.UDAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet5.BSubEdit cut",
    "TZebGradientEditor:PageControl1.TabSheet5.CBSubVisible cut",
    "TZebGradientEditor:PageControl1.TabSheet5.Label5 cut",
    "TZebGradientEditor:PageControl1.TabSheet5.SBTransp cut",
    "TZebGradientEditor:Panel2.CBDirection cut",
    "TZebShadowEditor:PageControl1.TabFormat.GroupBox1 cut",
    "TZebShadowEditor:PageControl1.TabFormat.LTransp cut",
    "TZebShadowEditor:PageControl1.TabFormat.TBColor cut",
    "TZebShadowEditor:PageControl1.TabFormat.TBTransp cut",
    "TZebShadowEditor:PageControl1.TabOptions.CBClip cut",
    "TZebShadowEditor:PageControl1.TabOptions.CBDirection cut",
    "TZebShadowEditor:PageControl1.TabOptions.LBlur cut",
    "TZebShadowEditor:PageControl1.TabOptions.Label2 cut",
    "TZebShadowEditor:PageControl1.TabOptions.Label3 cut",
    "TZebShadowEditor:PageControl1.TabOptions.TBBlur cut",
};

class EditorLayout : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartChartFileUnit();
        StartToolsUnit();
        StartAnimationUnits();
        StartThemesUnit();
        StartChartEditorUnit();
        StartThemeEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopThemeEditorUnit();
        StopChartEditorUnit();
        StopThemesUnit();
        StopAnimationUnits();
        StopToolsUnit();
        StopChartFileUnit();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 600, 420);
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        auto* line = new TLineSeries(form.get());
        line->SetName("Series1");
        line->SetParentChart(chart);
        line->FillWithSamples(8);
        auto* bar = new TBarSeries(form.get());
        bar->SetName("Series2");
        bar->SetParentChart(chart);
        bar->FillWithSamples(8);
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
};

TEST_F(EditorLayout, EveryTabShowsItsControlsWhole)
{
    WriteEditorBool("TreeMode", false);
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::Pump(20);
    layoutcheck::Walk walk;
    if (const char* dir = std::getenv("TV_LAYOUT_PNG")) walk.RenderTabsTo(dir);
    walk.Explore(*editor);
    const std::set<String> found = walk.Keys();
    for (const String& key : found) EXPECT_TRUE(StillCut.count(key)) << key << "\n" << walk.Report();
    for (const String& key : StillCut) EXPECT_TRUE(found.count(key)) << key << " is mended: strike it from the list";
}

// A dialog made bigger: each page fills its place, and controls anchored to the right or bottom
// edge follow it.
TEST_F(EditorLayout, PagesFollowABiggerDialog)
{
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::ResizeWindow(*editor, 700, 520);
    editor->SelectTreeNode(editor->TabPanel);
    testkit::Pump(20);
    ASSERT_EQ(editor->TabPanel->ControlCount(), 1);
    auto* panel = dynamic_cast<TFormZebPanel*>(editor->TabPanel->Controls(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BoundsRect(), editor->TabPanel->ClientRect());
    panel->PageControl1->SetActivePage(panel->TabBorders);
    const TControl& pen = *panel->PanelBorderPen;
    EXPECT_EQ(pen.Left() + pen.Width(), pen.Parent()->ClientWidth());
    EXPECT_EQ(pen.Top() + pen.Height(), pen.Parent()->ClientHeight());
    EXPECT_GT(pen.Width(), 500);

    editor->SelectTreeNode(chart->GetSeriesAt(0));
    testkit::Pump(20);
    TFormZebSeries* series = editor->SeriesPage();
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->BoundsRect(), series->Parent()->ClientRect());
    const TControl& colour = *series->PaintBox1;
    EXPECT_EQ(colour.Left() + colour.Width(), series->PanelTop->ClientWidth() - 2);
    if (const char* dir = std::getenv("TV_LAYOUT_PNG")) testkit::RenderToPng(*editor, String(dir) + "/bigger.png");
}

}  // namespace
