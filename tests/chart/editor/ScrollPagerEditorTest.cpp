// The scroll pager's page: its options edit the tool (the ratio box takes whole numbers in its
// arrows' range and refuses other text), and the sub-chart, band and pointer pages are built once,
// on first showing.
#include "tests/chart/editor/ToolPageUnits.h"

#include "chart/core/ChartTitles.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/ScrollPagerDemo.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/FastLineSeries.h"
#include "platform/rtl/StringList.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/tools/ColorBandToolEditor.h"
#include "chart/editor/pages/tools/ScrollPagerEditor.h"
#include "chart/editor/pages/tools/SubChartEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/Messages.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

// Drives the pager's editor page through its controls and reads the results back from the tool.
// The fixture charts a 60-point line series and adds the pager, which the first two tests open the
// page on. The last test inspects the demo chart the tools gallery builds for the same tool class
// instead. Where a change handler is called directly, the call stands in for the user's action and
// has to follow the change it reports.
class ScrollPagerEditorTest : public ToolPageHost {
protected:
    void SetUp() override
    {
        ToolPageHost::SetUp();
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        for (int i = 0; i < 60; ++i) series->InsertXY(i, i % 9);
        pager = NewTool<TScrollPagerTool>();
    }
    TScrollPagerTool* pager = nullptr;
};

TEST_F(ScrollPagerEditorTest, TheOptionsEditTheTool)
{
    auto& page = Open<TScrollPagerEditor>(pager, Bounds(300, 0, 420, 300));
    EXPECT_EQ(page.Caption(), "ScrollPager Tool");
    EXPECT_EQ(page.PageControl1->ActivePage(), page.tsOptions);
    // Nothing has set the options yet, so these are the tool's starting values as the page shows
    // them.
    EXPECT_EQ(page.Edit1->Text(), "3");
    EXPECT_EQ(page.CBAlign->ItemIndex(), 0);
    EXPECT_FALSE(page.CBNoLimitDrag->Checked());

    // Typed text, then the user leaves the box: the ratio it leaves, the refusal.
    const struct {
        const char* text;
        // What the tool must hold after the row. Rows build on each other: 5 is stored first, the
        // four refused rows must leave it at 5, and 100 is accepted last as the upper limit.
        double ratio;
        std::vector<String> refused;
    } typings[] = {
        {"5", 5, {}},
        {"abc", 5, NotANumber("abc", "integer")},
        {"0.5", 5, NotANumber("0.5", "integer")},
        {"0", 5, {"Division Ratio must be between 1 and 100"}},
        {"101", 5, {"Division Ratio must be between 1 and 100"}},
        {"100", 100, {}},
    };
    // Hides the fixture's member of the same name; the focus messages have to go to the form that
    // holds the box.
    TCustomForm& form = *GetParentForm(page.Edit1);
    for (const auto& typing : typings) {
        SCOPED_TRACE(typing.text);
        const std::vector<String> refused = RefusedWhile([&] {
            form.Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(page.Edit1));
            page.Edit1->SetText(typing.text);
            // Focus moving to no control ends the edit, so it must come after the typing and
            // inside the lambda for a refusal to be collected.
            form.Perform(CM_FOCUSCHANGED, 0, 0);
        });
        EXPECT_EQ(refused, typing.refused);
        EXPECT_EQ(pager->DivisionRatio(), typing.ratio);
        // A refused text gives way to the stored ratio. The literal 5 fits because every refused
        // row runs while the ratio is 5; one added after 100 would need another value.
        EXPECT_EQ(page.Edit1->Text(), typing.refused.empty() ? String(typing.text) : String("5"));
    }
    // Steps down from the 100 that the last row left.
    page.udDivision->Press(btPrev);
    EXPECT_EQ(pager->DivisionRatio(), 99);
    page.CBAlign->SetItemIndex(2);
    page.CBAlign->OnChange()(page.CBAlign);
    EXPECT_EQ(pager->Align(), saCustom);
    page.CBNoLimitDrag->SetChecked(true);
    EXPECT_TRUE(pager->NoLimitDrag());
}

TEST_F(ScrollPagerEditorTest, TheEmbeddedPagesAreBuiltOnceOnFirstShowing)
{
    auto& page = Open<TScrollPagerEditor>(pager, Bounds(300, 0, 420, 300));
    EXPECT_EQ(page.SubChartPage(), nullptr);
    // The second round revisits tabs that are already built, so the control counts of 1 below show
    // that nothing was added again.
    for (int round = 0; round < 2; ++round) {
        page.PageControl1->SetActivePage(page.tsSubChartTool);
        page.PageControl1Change(page.PageControl1);
        page.PageControl1->SetActivePage(page.tsColorBandTool);
        page.PageControl1Change(page.PageControl1);
        page.PageControl1->SetActivePage(page.TabPointers);
        page.PageControl1Change(page.PageControl1);
    }
    ASSERT_NE(page.SubChartPage(), nullptr);
    EXPECT_EQ(page.SubChartPage()->Tool(), pager->SubChartTool());
    EXPECT_EQ(page.tsSubChartTool->ControlCount(), 1);
    ASSERT_NE(page.BandPage(), nullptr);
    EXPECT_EQ(page.tsColorBandTool->ControlCount(), 1);
    // Showing TabPointers has already filled this inner tab, without a call to PagePointersChange.
    EXPECT_EQ(page.TabStart->ControlCount(), 1);
    page.PagePointers->SetActivePage(page.TabEnd);
    page.PagePointersChange(page.PagePointers);
    page.PagePointersChange(page.PagePointers);
    EXPECT_EQ(page.TabEnd->ControlCount(), 1);
    testkit::RenderToPng(page, "scroll_pager_page.png");
}

TEST_F(ScrollPagerEditorTest, TheGalleryDemoPagesAThousandValueFastLine)
{
    StartScrollPagerDemoUnit();
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    {
        // Lives in its own block so that it is destroyed before the demo unit is stopped.
        TToolDemos demos(gallery.get());
        TChart* demo = demos.CreateDemoFor(&TScrollPagerTool::StaticClass());
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->Title()->Lines()->Get(0), "Showing portion of total Series");
        auto* tool = dynamic_cast<TScrollPagerTool*>(demo->Tools().GetTool(0));
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(dynamic_cast<TFastLineSeries*>(demo->GetSeriesAt(0)), nullptr);
        EXPECT_EQ(demo->GetSeriesAt(0)->Count(), 1000);
        EXPECT_EQ(tool->Series(), demo->GetSeriesAt(0));
        // The pager's sub-chart must carry all 1000 points too, not just the portion in the main
        // chart.
        EXPECT_EQ(tool->SubChartTChart()->GetSeriesAt(0)->Count(), 1000);
    }
    StopScrollPagerDemoUnit();
}

}  // namespace
