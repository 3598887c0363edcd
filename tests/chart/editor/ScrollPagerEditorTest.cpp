// The scroll pager's page: its options edit the tool (an up-down click with text that is no number
// gives 3), and the sub-chart, band and pointer pages are built once, on first showing.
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
#include "platform/forms/TestKit.h"

namespace {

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
    EXPECT_EQ(page.Edit1->Text(), "3");
    EXPECT_EQ(page.CBAlign->ItemIndex(), 0);
    EXPECT_FALSE(page.CBNoLimitDrag->Checked());

    struct Case {
        const char* text;
        double ratio;
    };
    for (const Case& c : {Case{"5", 5}, Case{"abc", 3}, Case{"0.5", 1}}) {
        page.Edit1->SetText(c.text);
        page.udDivisionClick(page.udDivision, btNext);
        EXPECT_EQ(pager->DivisionRatio(), c.ratio) << c.text;
    }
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
        TToolDemos demos(gallery.get());
        TChart* demo = demos.CreateDemoFor(&TScrollPagerTool::StaticClass());
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->Title()->Lines()->Get(0), "Showing portion of total Series");
        auto* tool = dynamic_cast<TScrollPagerTool*>(demo->Tools().GetTool(0));
        ASSERT_NE(tool, nullptr);
        ASSERT_NE(dynamic_cast<TFastLineSeries*>(demo->GetSeriesAt(0)), nullptr);
        EXPECT_EQ(demo->GetSeriesAt(0)->Count(), 1000);
        EXPECT_EQ(tool->Series(), demo->GetSeriesAt(0));
        EXPECT_EQ(tool->SubChartTChart()->GetSeriesAt(0)->Count(), 1000);
    }
    StopScrollPagerDemoUnit();
}

}  // namespace
