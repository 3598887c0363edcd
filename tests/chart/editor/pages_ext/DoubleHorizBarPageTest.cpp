// The double horizontal bar page: split, inversions, the axis titles of both halves, the shared
// horizontal axis, a bar page for each half and the chart editor of the left half's sub-chart.
#include <gtest/gtest.h>

#include "chart/core/AxisShapes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/editor/pages/series/DoubleHorizBarEditor.h"
#include "chart/series_ext/gauges/DoubleHorizBarSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using DoubleHorizBarPage = ExtPageHost;

// Edits a bar series whose left half is a twin series in a sub-chart of its own, and checks after
// each control that both halves agree. The right half is the edited series itself. Their
// horizontal axes run in opposite directions, so most checks read the series and the twin side by
// side.
TEST_F(DoubleHorizBarPage, HalvesAxesAndTabs)
{
    auto& bars = AddSampled<TDoubleHorizBarSeries>();
    bars.SetSplitSize(40);
    THorizBarSeries& twin = *bars.GetTwin();
    const String before = Stored(bars);
    auto& page = *Open<TDoubleHorizBarEditor>(bars);
    EXPECT_EQ(Stored(bars), before);
    EXPECT_EQ(page.TBSplit->Position(), 40);
    EXPECT_EQ(page.LSplit->Caption(), "40 %");
    EXPECT_EQ(page.CBHorizAxis->ItemIndex(), 1);

    page.TBSplit->SetPosition(30);
    EXPECT_EQ(bars.SplitSize(), 30);
    EXPECT_EQ(page.LSplit->Caption(), "30 %");
    page.CBHoriz->SetChecked(true);
    // The click handler is called by hand once the box has its new state.
    page.CBHoriz->OnClick()(page.CBHoriz);
    EXPECT_TRUE(bars.InvertedHoriz());
    // The series' axis is inverted now, so the twin's must not be.
    EXPECT_FALSE(twin.GetHorizAxis()->Inverted());
    page.CBVert->SetChecked(true);
    page.CBVert->OnClick()(page.CBVert);
    EXPECT_TRUE(bars.InvertedVert());
    // The left title goes to the twin's axis and the right one to the series' own.
    page.ELeft->SetText("Men");
    page.ERight->SetText("Women");
    EXPECT_EQ(twin.GetHorizAxis()->Title()->Caption(), "Men");
    EXPECT_EQ(bars.GetHorizAxis()->Title()->Caption(), "Women");

    // Both horizontal axes: the sub-chart's top axis runs against the series' axis as well.
    Choose(*page.CBHorizAxis, "Top and Bottom");
    EXPECT_EQ(bars.HorizAxis(), aBothHorizAxis);
    EXPECT_EQ(twin.HorizAxis(), aBothHorizAxis);
    // The direction is read, not assumed: whatever the series' axis has, both axes of the
    // sub-chart need the opposite.
    const bool inverted = bars.GetHorizAxis()->Inverted();
    EXPECT_EQ(twin.GetHorizAxis()->Inverted(), !inverted);
    EXPECT_EQ(twin.ParentChart()->TopAxis()->Inverted(), !inverted);
    // The title typed earlier has to survive the change of axis.
    EXPECT_EQ(twin.GetHorizAxis()->Title()->Caption(), "Men");
    Choose(*page.CBHorizAxis, "Top");
    EXPECT_EQ(bars.HorizAxis(), aTopAxis);
    EXPECT_EQ(twin.HorizAxis(), aTopAxis);

    const struct {
        TTabSheet* tab;
        TChartSeries* edited;
    } halves[] = {{page.TabLeft, &twin}, {page.TabRight, &bars}};
    for (const auto& half : halves) {
        ShowTab(*page.PageControl1, half.tab);
        // Showing the tab a second time must not add another bar page; the count below stays 1.
        ShowTab(*page.PageControl1, half.tab);
        ASSERT_EQ(half.tab->ControlCount(), 1) << half.tab->Caption();
        auto* barPage = PageIn<TBarSeriesEditor>(half.tab);
        ASSERT_NE(barPage, nullptr);
        EXPECT_EQ(barPage->Series(), half.edited) << half.tab->Caption();
    }
    ShowTab(*page.PageControl1, page.TabLeftChart);
    ASSERT_NE(page.ChartEditorPanel1, nullptr);
    // This editor works on the chart that holds the twin, not on the one that holds the series.
    EXPECT_EQ(page.ChartEditorPanel1->Chart(), twin.ParentChart());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "double-horiz-bar-left-chart.png"));
    ShowTab(*page.PageControl1, page.PageControl1->Pages(0));
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "double-horiz-bar-page.png"));
}

}  // namespace
