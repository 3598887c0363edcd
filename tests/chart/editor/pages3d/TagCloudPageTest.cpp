// The tag cloud page: filter, separation, sorting by weight, and its "Grid 3D" tab.
#include <gtest/gtest.h>

#include "chart/core/ValueList.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/TagCloudEditor.h"
#include "chart/series_ext/shapes/TagCloudSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/StdCtrls.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using TagCloudPage = Grid3DHost;

// Edits a tag cloud with three known tags, then sorts it from the page and reads the new order
// from the series. The tags are added by hand, because the sort check needs known weights.
TEST_F(TagCloudPage, FilterSeparationAndSortByWeight)
{
    auto* tags = new TTagCloudSeries(form.get());
    tags->SetName("Tags");
    tags->SetParentChart(chart);
    tags->AddTag("light", 2);
    tags->AddTag("heavy", 9);
    tags->AddTag("middle", 5);
    const String before = Stored(*tags);
    auto* page = Open<TTagCloudEditor>(*tags);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(*tags), before);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    page->EFilter->SetText("h");
    EXPECT_EQ(tags->Filter(), "h");
    page->UDSep->SetPosition(30);
    EXPECT_EQ(tags->TagSeparation(), 30);
    // Clipping is a setting of the chart, so the result is read there and not from the tags.
    page->CBClip->SetChecked(!chart->ClipPoints());
    EXPECT_EQ(chart->ClipPoints(), page->CBClip->Checked());

    page->ComboFlat1->SetItemIndex(1);  // "By value"
    page->ComboFlat2->SetItemIndex(1);  // "Descending"
    // The two boxes only choose key and direction; the button applies them.
    page->Button2->Click();
    // Weights 2, 9, 5 become 9, 5, 2, and the label has to move along with its value.
    EXPECT_EQ(tags->GetLabelAt(0), "heavy");
    EXPECT_DOUBLE_EQ(tags->YValues()->ValueAt(0), 9);
    EXPECT_DOUBLE_EQ(tags->YValues()->ValueAt(2), 2);
}

}  // namespace
