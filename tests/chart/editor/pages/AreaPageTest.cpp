// The area page inside the series form: multiple areas and the stack group, the origin, the
// colour controls and the "Point" tab it adds.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/series/AreaSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages/PageHost.h"

namespace {

using AreaPage = PageHost;

TEST_F(AreaPage, MultipleAreasEnableTheStackGroup)
{
    TAreaSeries& area = Add<TAreaSeries>();
    Add<TAreaSeries>();
    TAreaSeriesEditor& page = *Open<TAreaSeriesEditor>(area);
    EXPECT_FALSE(page.EGroup->Enabled());
    // The rows are visited in the order 1, 0, 2, so the group box goes on, off and on again. The
    // last row leaves it enabled for the text set after the loop.
    const struct {
        int row;
        TMultiArea written;
        bool group;
    } cases[] = {{1, maStacked, true}, {0, maNone, false}, {2, maStacked100, true}};
    for (const auto& c : cases) {
        page.RGMultiArea->SetItemIndex(c.row);
        page.RGMultiArea->OnClick()(page.RGMultiArea);
        EXPECT_EQ(area.MultiArea(), c.written) << c.row;
        EXPECT_EQ(page.EGroup->Enabled(), c.group) << c.row;
        EXPECT_EQ(page.UDGroup->Enabled(), c.group) << c.row;
    }
    page.EGroup->SetText("4");
    EXPECT_EQ(area.StackGroup(), 4);
    // The tab must exist before its content is looked up, so a missing one ends the test here.
    ASSERT_NE(Tab("Point"), nullptr);
    EXPECT_NE(PageIn<TSeriesPointerEditor>(Tab("Point")), nullptr);
    // Only the success of the drawing is checked; the pictures are not compared with anything. The
    // stack tab is made active before the second one so that it shows that tab.
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "area-options.png"));
    page.PageControl1->SetActivePage(page.TabStack);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "area-stack.png"));
}

TEST_F(AreaPage, TheOriginLoadsRoundedWithoutWritingAndStaysInItsRange)
{
    TAreaSeries& area = Add<TAreaSeries>();
    area.SetYOrigin(12.6);
    area.SetUseYOrigin(true);
    // The series is stored as text before the page opens. Had loading written the rounded 13 back,
    // the stored text would differ and the origin would no longer be 12.6.
    const String before = Stored(area);
    TAreaSeriesEditor& page = *Open<TAreaSeriesEditor>(area);
    EXPECT_EQ(page.EOrigin->Text(), "13");
    EXPECT_EQ(Stored(area), before);
    EXPECT_DOUBLE_EQ(area.YOrigin(), 12.6);
    EXPECT_TRUE(page.EOrigin->Enabled());
    // Text past the box's range or no number at all writes nothing: the box refuses it.
    page.EOrigin->SetText("-40000");
    EXPECT_DOUBLE_EQ(area.YOrigin(), 12.6);
    page.EOrigin->SetText("-");
    EXPECT_DOUBLE_EQ(area.YOrigin(), 12.6);
    // This value lies within the box's range, so it is written at once, unlike the two texts
    // before it.
    page.EOrigin->SetText("-30000");
    EXPECT_DOUBLE_EQ(area.YOrigin(), -30000);
    page.CBUseOrigin->SetChecked(false);
    EXPECT_FALSE(area.UseYOrigin());
    EXPECT_FALSE(page.EOrigin->Enabled());
}

TEST_F(AreaPage, ColourControls)
{
    TAreaSeries& area = Add<TAreaSeries>();
    area.SetSeriesColor(clRed);
    TAreaSeriesEditor& page = *Open<TAreaSeriesEditor>(area);
    EXPECT_TRUE(page.BAreaColor->Enabled());
    EXPECT_TRUE(page.CBDefColor->Enabled());
    // With a colour for each point the single area colour has no use, so its button is disabled.
    page.CBColorEach->SetChecked(true);
    EXPECT_TRUE(area.ColorEachPoint());
    EXPECT_FALSE(page.BAreaColor->Enabled());
    page.CBColorEach->SetChecked(false);
    // Ticking the default box drops the series' own colour, so it is no longer stored, and the box
    // then disables itself.
    page.CBDefColor->SetChecked(true);
    EXPECT_FALSE(area.IsSeriesColorStored());
    EXPECT_FALSE(page.CBDefColor->Enabled());
    page.CBStairs->SetChecked(true);
    EXPECT_TRUE(area.Stairs());
    EXPECT_TRUE(page.CBInvStairs->Enabled());
}

TEST_F(AreaPage, DefaultBeforeTheFirstShowDoesNothing)
{
    TAreaSeries& area = Add<TAreaSeries>();
    area.SetSeriesColor(clRed);
    // The page has no owner, so the pointer here frees it. It gets the area through its tag but is
    // never shown, so it has not loaded the series, and ticking the box must leave the red colour
    // alone.
    TOwnedPtr<TAreaSeriesEditor> page(new TAreaSeriesEditor(nullptr));
    page->SetTag(reinterpret_cast<std::int64_t>(&area));
    page->CBDefColor->SetChecked(true);
    EXPECT_EQ(area.SeriesColor(), clRed);
}

}  // namespace
