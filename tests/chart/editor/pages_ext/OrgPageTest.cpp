// The organisation chart page: the item tree, items added under the selected one and deleted with
// their subtree, the text and the size of an item and its own or the series' format.
#include <gtest/gtest.h>

#include <functional>

#include "chart/core/TextShapes.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/StringsEditor.h"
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
#include "platform/forms/ComboBox.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"
#include "tests/support/ShownWindow.h"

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

// The cursor combo, its "..." chooser and the margins each give the item a format of its own and
// bring up the "Margins" tab bound to it; the series' format and the other items stay as they were.
TEST_F(OrgPage, CursorAndMarginsGiveTheItemItsOwnFormat)
{
    auto& org = AddOrg();
    org.AddItem("Boss", -1);
    org.AddItem("Worker", 0);
    const String before = Stored(org);
    auto* page = Open<TOrgSeriesEditor>(org);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(org), before);
    EXPECT_EQ(page->CBCursor->Text(), "Default");
    EXPECT_FALSE(page->TabMargins->TabVisible());

    const auto marginsEditor = [&] {
        return page->TabMargins->ControlCount() ? dynamic_cast<TMarginsEditor*>(page->TabMargins->Controls(0)) : nullptr;
    };
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<void(TOrgShape&)> check;
    } cases[] = {
        {"cursor combo", [&] { Choose(*page->CBCursor, "Cross"); },
         [](TOrgShape& f) { EXPECT_EQ(f.Cursor(), crCross); }},
        {"cursor chooser",
         [&] {
             OnNextModal<TMouseCursorEdit> modal([](TMouseCursorEdit& d) {
                 d.CBCursor->UserSelected(d.CBCursor->Items()->IndexOf("HandPoint"));
                 return mrOk;
             });
             testkit::Click(*page->SpeedButton3);
             EXPECT_EQ(page->CBCursor->Text(), "HandPoint");
         },
         [](TOrgShape& f) { EXPECT_EQ(f.Cursor(), crHandPoint); }},
        {"margins",
         [&] {
             page->CBDefaultFormat->SetChecked(false);
             ShowTab(*page->PageControl2, page->TabNodes);
             ShowTab(*page->PageNodes, page->TabMargins);
             ASSERT_NE(marginsEditor(), nullptr);
             marginsEditor()->TBLeft->SetPosition(7);
             EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "org-page-margins.png"));
         },
         [](TOrgShape& f) { EXPECT_EQ(f.Margins()->Left(), 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(*page, 1);
        TOrgItem& item = *org.GetItem(1);
        ASSERT_FALSE(item.HasFormat());
        c.act();
        ASSERT_TRUE(item.HasFormat());
        c.check(*item.Format());
        EXPECT_FALSE(page->CBDefaultFormat->Checked());
        EXPECT_TRUE(page->TabMargins->TabVisible());
        ASSERT_NE(marginsEditor(), nullptr);
        EXPECT_EQ(marginsEditor()->Margins(), item.Format()->Margins());
        EXPECT_EQ(org.Format()->Cursor(), crDefault);
        EXPECT_EQ(org.Format()->Margins()->Left(), TOrgShape().Margins()->Left());
        EXPECT_FALSE(org.GetItem(0)->HasFormat());

        // Back on the series' format: the tab goes and the editor lets go of the freed margins.
        page->CBDefaultFormat->SetChecked(true);
        EXPECT_FALSE(item.HasFormat());
        EXPECT_FALSE(page->TabMargins->TabVisible());
        EXPECT_EQ(marginsEditor()->Margins(), nullptr);
    }

    // Deleting an item of its own format leaves no editor bound to it.
    Select(*page, 1);
    page->CBDefaultFormat->SetChecked(false);
    ASSERT_EQ(marginsEditor()->Margins(), org.GetItem(1)->Format()->Margins());
    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(page->SelectedItem(), 0);
    EXPECT_EQ(marginsEditor()->Margins(), nullptr);
    EXPECT_FALSE(page->TabMargins->TabVisible());
}

// The shape editor's pages lent to the item tabs edit the selected item's own format, show only
// while it has one, and let go of it before the item goes.
TEST_F(OrgPage, ShapePagesFollowTheItemsOwnFormat)
{
    auto& org = AddOrg();
    org.AddItem("Boss", -1);
    org.AddItem("Worker", 0);
    org.AddItem("Clerk", 0);
    org.GetItem(1)->Format()->SetColor(clRed);
    org.GetItem(2)->Format()->SetColor(clBlue);
    auto* page = Open<TOrgSeriesEditor>(org);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(org.ManualData());
    EXPECT_EQ(page->ShapeEditor(), nullptr);

    ShowTab(*page->PageControl2, page->TabNodes);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        Select(*page, index);
        TFormZebShape* shapes = page->ShapeEditor();
        ASSERT_NE(shapes, nullptr);
        EXPECT_EQ(shapes->Shape(), org.GetItem(index)->Format());
        EXPECT_EQ(shapes->TabFormat->PageControl(), page->PageNodes);
        EXPECT_TRUE(shapes->TabFormat->TabVisible());
        EXPECT_EQ(page->PageNodes->ActivePage(), page->TabText);
    }
    // A lent page edits the item's format, not the series' one.
    ShowTab(*page->PageNodes, page->ShapeEditor()->TabBorder);
    ShowTab(*page->PageNodes, page->ShapeEditor()->TabPattern);
    ASSERT_GT(page->ShapeEditor()->TabPattern->ControlCount(), 0);
    page->ShapeEditor()->CBVisible->SetChecked(false);
    EXPECT_FALSE(org.GetItem(2)->Format()->Visible());
    EXPECT_TRUE(org.Format()->Visible());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "org-page-shape.png"));

    // The item on the series' format hides the lent pages and binds nothing.
    Select(*page, 0);
    EXPECT_EQ(page->ShapeEditor()->Shape(), nullptr);
    EXPECT_FALSE(page->ShapeEditor()->TabFormat->TabVisible());
    EXPECT_EQ(page->PageNodes->ActivePage(), page->TabText);

    Select(*page, 2);
    ShowTab(*page->PageNodes, page->ShapeEditor()->TabPattern);
    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(org.Count(), 2);
    EXPECT_TRUE(org.ManualData());
    EXPECT_EQ(page->SelectedItem(), 1);
    EXPECT_EQ(page->ShapeEditor()->Shape(), org.GetItem(1)->Format());
    page->SBDeleteClick(page->SBDelete);
    EXPECT_EQ(page->SelectedItem(), 0);
    EXPECT_EQ(page->ShapeEditor()->Shape(), nullptr);
    ASSERT_NE(page->ShapeEditor()->PatternEditor, nullptr);
    EXPECT_EQ(page->ShapeEditor()->PatternEditor->Brush(), nullptr);
    EXPECT_FALSE(page->ShapeEditor()->TabPattern->TabVisible());
}

// Editing the items marks the data, so that they travel with the chart; merely showing them does not.
TEST_F(OrgPage, EditsMarkTheData)
{
    auto& org = AddOrg();
    org.AddItem("Boss", -1);
    const struct {
        const char* name;
        std::function<void(TOrgSeriesEditor&)> act;
    } cases[] = {
        {"add", [](TOrgSeriesEditor& p) { p.SBAddClick(p.SBAdd); }},
        {"text", [](TOrgSeriesEditor& p) { p.Memo1->SetText("Chief"); }},
        {"alignment", [](TOrgSeriesEditor& p) { Choose(*p.ComboAlign, "Center"); }},
        {"visible", [](TOrgSeriesEditor& p) { p.CBVisible->SetChecked(false); }},
        {"default format", [](TOrgSeriesEditor& p) { p.CBDefaultFormat->SetChecked(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        org.SetManualData(false);
        auto* page = Open<TOrgSeriesEditor>(org);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(org.ManualData());
        // The page stays open between cases: the selected item back on the series' format.
        org.GetItem(page->SelectedItem())->SetFormat(nullptr);
        page->LBNodesClick(page->TreeNodes, page->TreeNodes->Selected());
        EXPECT_FALSE(org.ManualData());
        c.act(*page);
        EXPECT_TRUE(org.ManualData());
    }
}

TEST_F(OrgPage, TextEditorWritesTheItemTextOnlyWhenConfirmed)
{
    auto& org = AddOrg();
    org.AddItem("Boss", -1);
    auto* page = Open<TOrgSeriesEditor>(org);
    ASSERT_NE(page, nullptr);
    for (const auto& [answer, first] : {std::pair{mrCancel, "Boss"}, std::pair{mrOk, "x"}}) {
        OnNextModal<TStringsEditor> dialog([answer = answer](TStringsEditor& d) {
            d.Memo1->Lines()->SetText("x\r\ny");
            return answer;
        });
        testkit::Click(*page->Button1);
        const String text = org.GetItem(0)->Text();
        EXPECT_EQ(text.substr(0, text.find_first_of("\r\n")), first);
        EXPECT_EQ(text, page->Memo1->Text());
    }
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

// The series' text alignment moves the item texts on the chart at once.
TEST_F(TreeMapPage, TextAlignmentMovesTheTextsOnTheChart)
{
    auto& map = AddSampled<TTreeMapSeries>(6);
    auto* page = Open<TTreeMapSeriesEditor>(map);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ComboFlat2->Text(), "Left");
    // What the chart's window shows once the pending paints ran: a change that repaints nothing
    // leaves it as it was.
    const auto shown = [&] {
        testkit::Pump(10);
        return testsupport::ShownPixels(*chart);
    };
    std::string before = shown();
    for (const auto& [row, alignment] : {std::pair{"Right", taRightJustify}, std::pair{"Center", taCenter}, std::pair{"Left", taLeftJustify}}) {
        SCOPED_TRACE(row);
        Choose(*page->ComboFlat2, row);
        EXPECT_EQ(map.Format()->TextAlignment(), alignment);
        const std::string after = shown();
        EXPECT_NE(after, before);
        before = after;
    }
}

}  // namespace
