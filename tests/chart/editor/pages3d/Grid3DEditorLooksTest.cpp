// The 3-D grid, polar, ternary and tag cloud pages as the chart editor dialog shows them: each
// series opened from the editor's series list on its "Format" page, every tab of the series form
// and of the page visited; no control showing past the area that holds it, every tab drawn to a
// picture. And each page opened and shown again on the series form writes nothing while it loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

// The pages looked at here: the editors the other pages embed (pen, brush, font, pointer) have
// suites of their own.
bool OwnPage(const TComponent* owner)
{
    if (!owner) return false;
    const String& name = owner->ClassName();
    for (const char* page :
         {"TSurfaceSeriesEditor", "TWaterFallEditor", "TContourSeriesEditor", "TColorGridEditor", "TTowerSeriesEditor",
          "TVectorSeriesEditor", "TIsoSurfaceEditor", "TPoint3DSeriesEditor", "TTriSurfaceSeriesEditor",
          "TBubbleCloudEditor", "TPolarSeriesEditor", "TPolarGridEditor", "TRoseSeriesEditor", "TWindRoseEditor",
          "TPolarContourSeriesEditor", "TClockEditor", "TSmithSeriesEdit", "TTernarySeriesEditor", "TTagCloudEditor",
          "TGrid3DSeriesEditor"})
        if (name == page) return true;
    return false;
}

// Showing controls of the pages under root that show past their parent's client area.
void FindClipped(TWinControl& root, std::vector<String>& clipped)
{
    for (int i = 0; i < root.ControlCount(); ++i) {
        TControl* c = root.Controls(i);
        if (!c->Showing()) continue;
        const TRect r = c->BoundsRect();
        if (OwnPage(c->Owner()) &&
            (r.Left < 0 || r.Top < 0 || r.Right > root.ClientWidth() || r.Bottom > root.ClientHeight()))
            clipped.push_back(root.Name() + "." + c->Name() + " (" + c->ClassName() + ") " + IntToStr(r.Left) + "," +
                              IntToStr(r.Top) + "," + IntToStr(r.Right) + "," + IntToStr(r.Bottom) + " in " +
                              IntToStr(root.ClientWidth()) + "x" + IntToStr(root.ClientHeight()));
        if (auto* w = dynamic_cast<TWinControl*>(c)) FindClipped(*w, clipped);
    }
}

// The page controls of the pages under root, outermost first (none inside another page control).
void OwnPageControls(TWinControl& root, std::vector<TPageControl*>& found)
{
    for (int i = 0; i < root.ControlCount(); ++i) {
        auto* w = dynamic_cast<TWinControl*>(root.Controls(i));
        if (!w) continue;
        if (auto* pages = dynamic_cast<TPageControl*>(w); pages && OwnPage(pages->Owner()))
            found.push_back(pages);
        else
            OwnPageControls(*w, found);
    }
}

// Shows every tab of the pages' page controls under area in turn, nested ones too, as a user
// clicks through them: each view drawn to dir/<name>-<tab>....png, clipped controls collected.
void VisitTabs(TCustomForm& dialog, TWinControl& area, const std::string& dir, const String& name,
               std::vector<String>& clipped)
{
    std::vector<TPageControl*> controls;
    OwnPageControls(area, controls);
    if (controls.empty()) {
        FindClipped(area, clipped);
        EXPECT_TRUE(testkit::RenderToPng(dialog, dir + name + ".png")) << name;
        return;
    }
    for (TPageControl* pages : controls)
        for (int i = 0; i < pages->PageCount(); ++i) {
            TTabSheet* tab = pages->Pages(i);
            if (!tab->TabVisible()) continue;
            pages->SetActivePage(tab);
            if (pages->OnChange()) pages->OnChange()(pages);
            VisitTabs(dialog, *tab, dir, name + "-" + tab->Caption(), clipped);
        }
    FindClipped(area, clipped);
}

struct Case {
    const char* seriesClass;
    const char* pageClass;
};

// The dialog opens at its first size: no size a former run left in the user's settings.
class Grid3DEditorLooks : public Grid3DHost, public ::testing::WithParamInterface<Case> {
protected:
    IsolatedRegistry registry;

public:
    static void SetUpTestSuite()
    {
        Grid3DHost::SetUpTestSuite();
        StartShapesUnits();
    }
    static void TearDownTestSuite()
    {
        StopShapesUnits();
        Grid3DHost::TearDownTestSuite();
    }
};

TEST_P(Grid3DEditorLooks, EveryTabShowsItsControlsWhole)
{
    const Case c = GetParam();
    const TMetaClass* cls = GetClass(c.seriesClass);
    ASSERT_NE(cls, nullptr) << c.seriesClass;
    auto* series = dynamic_cast<TChartSeries*>(cls->CreateInstance(form.get()));
    ASSERT_NE(series, nullptr);
    series->SetName("Series1");
    series->SetParentChart(chart);
    series->FillWithSamples(10);
    const std::string dir = ::testing::TempDir() + "editor-looks/";
    std::filesystem::create_directories(dir);
    auto* editor = new TChartEditor(form.get());
    editor->SetChart(chart);
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        d.LBSeries->ClearSelection();
        d.LBSeries->SetItemIndex(0);
        d.LBSeriesEditSeries(d.LBSeries, 0);
        TFormZebSeries* page = d.SeriesPage();
        EXPECT_NE(page, nullptr);
        if (!page) return mrCancel;
        TCustomForm* classPage = page->ClassEditor();
        EXPECT_NE(classPage, nullptr);
        if (!classPage) return mrCancel;
        EXPECT_EQ(classPage->ClassName(), c.pageClass);
        EXPECT_EQ(page->PageSeries->ActivePage()->Caption(), "Format");
        for (int t = 0; t < page->PageSeries->PageCount(); ++t) {
            TTabSheet* tab = page->PageSeries->Pages(t);
            if (!tab->TabVisible()) continue;
            ShowTab(*page->PageSeries, tab);
            const String name = String(c.seriesClass) + "-" + tab->Caption();
            std::vector<String> clipped;
            VisitTabs(d, *tab, dir, name, clipped);
            std::sort(clipped.begin(), clipped.end());
            clipped.erase(std::unique(clipped.begin(), clipped.end()), clipped.end());
            EXPECT_TRUE(clipped.empty()) << name << ": " << ::testing::PrintToString(clipped);
        }
        return mrCancel;
    });
    editor->OpenEditorDialog();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Grid3DEditorLooks,
    ::testing::Values(Case{"TSurfaceSeries", "TSurfaceSeriesEditor"}, Case{"TWaterFallSeries", "TWaterFallEditor"},
                      Case{"TContourSeries", "TContourSeriesEditor"}, Case{"TColorGridSeries", "TColorGridEditor"},
                      Case{"TTowerSeries", "TTowerSeriesEditor"}, Case{"TVector3DSeries", "TVectorSeriesEditor"},
                      Case{"TIsoSurfaceSeries", "TIsoSurfaceEditor"}, Case{"TPoint3DSeries", "TPoint3DSeriesEditor"},
                      Case{"TTriSurfaceSeries", "TTriSurfaceSeriesEditor"},
                      Case{"TBubbleCloudSeries", "TBubbleCloudEditor"}, Case{"TPolarSeries", "TPolarSeriesEditor"},
                      Case{"TPolarGridSeries", "TPolarGridEditor"}, Case{"TRoseSeries", "TRoseSeriesEditor"},
                      Case{"TWindRoseSeries", "TWindRoseEditor"},
                      Case{"TPolarContourSeries", "TPolarContourSeriesEditor"}, Case{"TClockSeries", "TClockEditor"},
                      Case{"TSmithSeries", "TSmithSeriesEdit"}, Case{"TTernarySeries", "TTernarySeriesEditor"},
                      Case{"TTagCloudSeries", "TTagCloudEditor"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.seriesClass + 1); });

using Grid3DPagesLoad = Grid3DEditorLooks;

// Opening a page, showing it again and showing the tabs it adds to the series form write nothing
// to the series or to its chart.
TEST_P(Grid3DPagesLoad, OpeningAndShowingWriteNothing)
{
    const Case c = GetParam();
    const TMetaClass* cls = GetClass(c.seriesClass);
    ASSERT_NE(cls, nullptr) << c.seriesClass;
    auto* series = dynamic_cast<TChartSeries*>(cls->CreateInstance(form.get()));
    ASSERT_NE(series, nullptr);
    series->SetName("Series1");
    series->SetParentChart(chart);
    series->FillWithSamples(10);
    chart->BottomAxis()->SetIncrement(5);  // the ternary page shows it
    const String stored = Stored(*series), chartStored = Stored(*chart);
    auto* page = Open<TCustomForm>(*series);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ClassName(), c.pageClass);
    if (page->OnShow()) page->OnShow()(page);
    for (int t = 0; t < host->PageSeries->PageCount(); ++t)
        if (host->PageSeries->Pages(t)->TabVisible()) ShowTab(*host->PageSeries, host->PageSeries->Pages(t));
    EXPECT_EQ(Stored(*series), stored);
    EXPECT_EQ(Stored(*chart), chartStored);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Grid3DPagesLoad,
    ::testing::Values(Case{"TSurfaceSeries", "TSurfaceSeriesEditor"}, Case{"TWaterFallSeries", "TWaterFallEditor"},
                      Case{"TContourSeries", "TContourSeriesEditor"}, Case{"TColorGridSeries", "TColorGridEditor"},
                      Case{"TTowerSeries", "TTowerSeriesEditor"}, Case{"TVector3DSeries", "TVectorSeriesEditor"},
                      Case{"TIsoSurfaceSeries", "TIsoSurfaceEditor"}, Case{"TPoint3DSeries", "TPoint3DSeriesEditor"},
                      Case{"TBubble3DSeries", "TPoint3DSeriesEditor"},
                      Case{"TTriSurfaceSeries", "TTriSurfaceSeriesEditor"},
                      Case{"TBubbleCloudSeries", "TBubbleCloudEditor"}, Case{"TPolarSeries", "TPolarSeriesEditor"},
                      Case{"TPolarGridSeries", "TPolarGridEditor"}, Case{"TRoseSeries", "TRoseSeriesEditor"},
                      Case{"TWindRoseSeries", "TWindRoseEditor"},
                      Case{"TPolarContourSeries", "TPolarContourSeriesEditor"}, Case{"TClockSeries", "TClockEditor"},
                      Case{"TSmithSeries", "TSmithSeriesEdit"}, Case{"TTernarySeries", "TTernarySeriesEditor"},
                      Case{"TTagCloudSeries", "TTagCloudEditor"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.seriesClass + 1); });

}  // namespace
