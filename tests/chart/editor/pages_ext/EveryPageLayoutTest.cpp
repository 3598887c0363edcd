// Every registered series class opened on its page in a series form of the size the editor dialog
// gives it: no control of the page or of its tabs is cut by its parent, covers a sibling, or is
// narrower than its caption.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

// Controls still cut at the dialog's default size; the list only shrinks: a mended one is struck
// from it.
const std::set<String> StillCut = {
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.CBHead over TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1.EX cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1.EY cut",
    "TAnnotationToolEdit:PageControl1.TabCallout.PageControl3.TabSheet2.GroupBox1.EZ cut",
    "TArrowSeriesEditor:PageControl1.TabFormat.LPercent over TArrowSeriesEditor:PageControl1.TabFormat.CBFill2D",
    "TBarJoinEditor:PageControl1.TabOptions.GBCylinder.LCone over TBarJoinEditor:PageControl1.TabOptions.GBCylinder.TBCone",
    "TBarSeriesEditor:PageControl1.TabOptions.GBCylinder.LCone over TBarSeriesEditor:PageControl1.TabOptions.GBCylinder.TBCone",
    "TBrushDialog:PageControl1.TabCustom.Image1 cut",
    "TImageBarSeriesEditor:GroupBox1.CBTransp over TImageBarSeriesEditor:GroupBox1.Button2",
    "TPieSeriesEditor:PageControl1.TabBorder.PageControl2.TabBevel.LDark over TPieSeriesEditor:PageControl1.TabBorder.PageControl2.TabBevel.TBDark",
    "TTowerSeriesEditor:PageControl1.TabOptions.LTranspCaption over TTowerSeriesEditor:PageControl1.TabOptions.TBTransp",
    "TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.CBDefColor over TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.CBUseOrigin",
    "TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.CBDefColor over TVolumeSeriesEditor:Panel2.PageControl1.TabSheet1.EOrigin",
    "TZebGradientEditor:PageControl1.TabColors.BEnd over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.BMid over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.BStart over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.BSwap over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.CBMid over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.CBSameAsEnd over TZebGradientEditor:PageControl1.TabColors.Draw3D1",
    "TZebGradientEditor:PageControl1.TabColors.Draw3D1 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.EAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet2.GroupBox2 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.Label6 cut",
    "TZebGradientEditor:PageControl1.TabSheet2.TBAngle cut",
    "TZebGradientEditor:PageControl1.TabSheet2.UDAngle cut",
};

class EveryPageLayout : public ExtPageHost {
public:
    static void SetUpTestSuite()
    {
        ExtPageHost::SetUpTestSuite();
        StartGrid3DUnits();
        StartPolarUnits();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopPolarUnits();
        StopGrid3DUnits();
        ExtPageHost::TearDownTestSuite();
    }

protected:
    // The client size of the dialog's Series tab, where the series form lies.
    TSize SeriesTabSize()
    {
        IsolatedRegistry registry;
        WriteEditorBool("TreeMode", false);
        TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
        editor->Show();
        return {editor->TabSeries->ClientWidth(), editor->TabSeries->ClientHeight()};
    }
};

TEST_F(EveryPageLayout, EverySeriesPageShowsItsControlsWhole)
{
    const TSize size = SeriesTabSize();
    host->SetClientWidth(size.cx);
    host->SetClientHeight(size.cy);
    layoutcheck::Walk walk;
    // The series form's own tabs are the editor check's.
    walk.SkipTabs({"TabGeneral", "TabMarks", "TabDataSource"});
    walk.SkipForms({"TChartEditForm"});
    if (const char* dir = std::getenv("TV_LAYOUT_PNG")) walk.RenderTabsTo(dir);
    int checked = 0;
    std::set<String> pagesSeen;
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        TChartSeries* series = MakeSeriesOfClass(form.get(), chart, *type->SeriesClass);
        series->FillWithSamples(6);
        TCustomForm* page = Open<TCustomForm>(*series);
        if (!page || !pagesSeen.insert(page->ClassName()).second) {
            series->Free();
            continue;
        }
        testkit::Pump(20);
        walk.Explore(*host);
        series->Free();
        ++checked;
    }
    EXPECT_GT(checked, 40);
    const std::set<String> found = walk.Keys();
    for (const String& key : found) EXPECT_TRUE(StillCut.count(key)) << key;
    for (const String& key : StillCut) EXPECT_TRUE(found.count(key)) << key << " is mended: strike it from the list";
    if (HasFailure()) ADD_FAILURE() << walk.Report();
}

}  // namespace
