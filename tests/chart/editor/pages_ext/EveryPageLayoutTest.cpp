// Every registered series class opened on its page in a series form of the size the editor dialog
// gives it: no control of the page or of its tabs is cut by its parent, covers a sibling, or is
// narrower than its caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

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

// The pages in parts (every eighth page class), so that the test's shards share them.
constexpr int LayoutParts = 8;
class EveryPageLayoutPart : public EveryPageLayout, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPageLayoutPart, EverySeriesPageShowsItsControlsWhole)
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
    std::vector<String> pageClasses;  // in the order the series classes first name them
    for (const auto& type : RegisteredSeriesTypes()) {
        if (type->FunctionClass || !type->SeriesClass) continue;
        const String pageClass = EditorFormClassNameOf(*type->SeriesClass);
        auto at = std::find(pageClasses.begin(), pageClasses.end(), pageClass);
        if (at == pageClasses.end()) at = pageClasses.insert(at, pageClass);
        if ((at - pageClasses.begin()) % LayoutParts != GetParam()) continue;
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
    EXPECT_GT(checked * LayoutParts, 40);
    EXPECT_TRUE(walk.Faults().empty()) << walk.Report();
}

INSTANTIATE_TEST_SUITE_P(Part, EveryPageLayoutPart, ::testing::Range(0, LayoutParts));

}  // namespace
