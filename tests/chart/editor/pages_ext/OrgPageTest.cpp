// The organisation chart page: the item tree, items added under the selected one and deleted with
// their subtree, the text and the size of an item and its own or the series' format.
#include <gtest/gtest.h>

#include "chart/editor/pages/series/OrgSeriesEditor.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/TreeView.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

class OrgPage : public ExtPageHost {
protected:
    TOrgSeries& AddOrg()
    {
        auto* org = new TOrgSeries(form.get());
        org->SetName("Org1");
        org->SetParentChart(chart);
        return *org;
    }
    void Select(TOrgSeriesEditor& page, int item)
    {
        TTreeNode* node = page.TreeNodes->Items()->FindData(reinterpret_cast<void*>(static_cast<std::intptr_t>(item)));
        ASSERT_NE(node, nullptr);
        page.TreeNodes->SetSelected(node);
    }
};

TEST_F(OrgPage, AddToAnEmptySeriesThenUnderTheSelectedItem)
{
    auto& org = AddOrg();
    auto* page = Open<TOrgSeriesEditor>(org);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->TreeNodes->Enabled());
    EXPECT_FALSE(page->PageNodes->Visible());
    EXPECT_FALSE(page->SBDelete->Enabled());
    EXPECT_TRUE(page->TreeNodes->ReadOnly());
    EXPECT_FALSE(page->TreeNodes->HideSelection());
    EXPECT_EQ(page->TreeNodes->Indent(), 19);

    page->SBAddClick(page->SBAdd);
    ASSERT_EQ(org.Count(), 1);
    EXPECT_EQ(org.GetItem(0)->Text(), "#0");
    EXPECT_EQ(page->SelectedItem(), 0);
    EXPECT_TRUE(page->PageNodes->Visible());
    page->SBAddClick(page->SBAdd);
    page->SBAddClick(page->SBAdd);
    ASSERT_EQ(org.Count(), 3);
    EXPECT_EQ(org.GetItem(2)->Superior(), 1);

    // With item 2 selected, "+" adds under it and "-" takes it away again, selecting n - 1.
    Select(*page, 2);
    page->SBAddClick(page->SBAdd);
    ASSERT_EQ(org.Count(), 4);
    EXPECT_EQ(org.GetItem(3)->Text(), "#3");
    EXPECT_EQ(org.GetItem(3)->Superior(), 2);
    EXPECT_EQ(page->SelectedItem(), 3);
    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(org.Count(), 3);
    EXPECT_EQ(page->SelectedItem(), 2);
}

TEST_F(OrgPage, TextSizeAndOwnFormat)
{
    auto& org = AddOrg();
    org.AddItem("Boss\r\nsecond line", -1);
    org.AddItem("Worker", 0);
    const String before = Stored(org);
    auto* page = Open<TOrgSeriesEditor>(org);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(org), before);
    ASSERT_EQ(page->TreeNodes->Items()->Count(), 2);
    EXPECT_EQ(page->TreeNodes->Items()->Item(0)->Text(), "Boss");
    EXPECT_EQ(page->SelectedItem(), 0);
    EXPECT_TRUE(page->CBDefaultFormat->Checked());

    Select(*page, 1);
    page->Memo1->SetText("Clerk");
    EXPECT_EQ(org.GetItem(1)->Text(), "Clerk");
    page->CBAutoSize->SetChecked(true);
    page->UDWidth->SetPosition(90);
    TOrgItem& item = *org.GetItem(1);
    EXPECT_EQ(item.Width(), 90);
    EXPECT_TRUE(item.HasFormat());
    EXPECT_FALSE(item.Format()->AutoSize());
    EXPECT_FALSE(page->CBAutoSize->Checked());
    EXPECT_FALSE(page->CBDefaultFormat->Checked());
    page->CBDefaultFormat->SetChecked(true);
    page->CBDefaultFormat->OnClick()(page->CBDefaultFormat);
    EXPECT_FALSE(item.HasFormat());

    ShowTab(*page->PageControl2, page->TabNodes);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "org-page-nodes.png"));

    // Items added inside one point update reach the tree when it ends.
    org.BeginPointUpdate();
    org.AddItem("Temp", 0);
    org.EndPointUpdate();
    EXPECT_EQ(page->TreeNodes->Items()->Count(), 3);
}

}  // namespace

#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/TreeMapSeriesEditor.h"
#include "chart/series_ext/shapes/TreeMapSeries.h"
#include "platform/forms/ComboBox.h"

namespace {

using TreeMapPage = OrgPage;

TEST_F(TreeMapPage, OptionsValuesAndOnePalettePage)
{
    auto& map = AddSampled<TTreeMapSeries>(6);
    const String before = Stored(map);
    auto* page = Open<TTreeMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(map), before);
    EXPECT_EQ(page->Options->PageIndex(), 0);
    EXPECT_EQ(page->TabOptions->Caption(), "Spacing");
    EXPECT_FALSE(page->CBLineStyle->Visible());

    Choose(*page->CBTilingStyle, "Strip");
    EXPECT_EQ(map.MapStyle(), tmStrip);
    Choose(*page->CBColorStyle, "By Value");
    EXPECT_EQ(map.ColorStyle(), csByValue);
    Select(*page, 2);
    page->EValue->SetText("42");
    for (const char* text : {"", "-", "4x"}) page->EValue->SetText(text);
    EXPECT_DOUBLE_EQ(map.ItemValue(2), 42);

    // Shown again, the page keeps its one palette page, bound to the series' palette.
    ASSERT_NE(page->PalettePage(), nullptr);
    TGrid3DSeriesEditor* palette = page->PalettePage();
    page->Hide();
    page->Show();
    EXPECT_EQ(page->PalettePage(), palette);
    EXPECT_EQ(page->TabPalette->ControlCount(), 1);
    EXPECT_EQ(palette->Series(), &map.Palette());
}

}  // namespace
