// The tree view read from a stored description and driven as a user would: node order and lookup,
// selection with its events (in code and by clicks and keys), expansion, deletion of the selected
// node, scrolling and the pop-up menu on a right click.
#include <gtest/gtest.h>

#include "platform/classes/Published.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/VirtualKeys.h"
#include "tests/support/FormSupport.h"

// Checks a tree view loaded from a form description: how nodes are ordered and found, how the
// selection moves, and how rows open, close and scroll. The form's handlers write each event to a
// log and can refuse one chosen node, so a test can compare both the resulting selection and the
// exact events behind it. The fixture builds the same small tree for every test, and helpers turn
// that tree into text or give a point to click. Rows have a place on screen only while their
// parents are open, so tests expand a node before clicking below it.
class TTreeForm : public TForm {
    TV_CLASS(TTreeForm, TForm)
public:
    explicit TTreeForm(TComponent* owner) : TForm(owner) {}
    std::vector<String> log;
    // The one node whose selection is turned down; while this is null, every real node is
    // accepted.
    const TTreeNode* refuse = nullptr;
    static String name(const TTreeNode* n) { return n ? n->Text() : String("nil"); }
    void TreeChanging(TObject*, TTreeNode* node, bool& allow)
    {
        log.push_back("changing " + name(node));
        // The question is logged before the answer is given, so a refused change leaves a
        // "changing" entry with no "change" after it.
        allow = node != refuse;
    }
    void TreeChange(TObject*, TTreeNode* node) { log.push_back("change " + name(node)); }
    void MenuPopup(TObject*) { log.push_back("popup"); }
};

TV_PUBLISHED(TTreeForm)
{
    // These strings are the handler names used in the stored description, and loading connects the
    // events through them.
    Method("TreeChanging", &TTreeForm::TreeChanging);
    Method("TreeChange", &TTreeForm::TreeChange);
    Method("MenuPopup", &TTreeForm::MenuPopup);
}

namespace {

using testsupport::Find;

const char* const treeForm = R"(object TreeForm: TTreeForm
  Left = 0
  Top = 0
  Width = 300
  Height = 240
  Caption = 'Tree'
  object Tree: TTreeView
    Left = 0
    Top = 0
    Width = 126
    Height = 200
    Align = alLeft
    HideSelection = False
    Indent = 19
    ReadOnly = True
    PopupMenu = Popup
    OnChange = TreeChange
    OnChanging = TreeChanging
  end
  object Popup: TPopupMenu
    OnPopup = MenuPopup
    object Add1: TMenuItem
      Caption = '&Add'
    end
  end
end
)";

struct TreeView : ::testing::Test {
    // Members initialise in order: the tree is looked up in the form and the nodes are taken from
    // the tree, so these three lines cannot be swapped.
    TOwnedPtr<TTreeForm> form = testsupport::LoadForm<TTreeForm>(treeForm);
    TTreeView& tree = Find<TTreeView>(*form, "Tree");
    TTreeNodes& nodes = *tree.Items();
    // Only the addresses matter, as data attached to nodes. Two nodes share dataB, which lets a
    // test see which of them a search finds first.
    int dataA = 0, dataB = 0;
    TTreeNode *series = nullptr, *chart = nullptr, *axis = nullptr, *left = nullptr, *right = nullptr,
              *titles = nullptr;

    void SetUp() override
    {
        RegisterClass(TPopupMenu::StaticClass());
        form->Show();
        // Nodes are added out of tree order on purpose of the checks: Axis goes in front of the
        // earlier Titles, Left Axis in front of the earlier Right Axis, and Series1 comes last but
        // hangs under the first root.
        series = nodes.AddObject(nullptr, "Series", &dataA);
        chart = nodes.Add(nullptr, "Chart");
        titles = nodes.AddChild(chart, "Titles");
        axis = nodes.AddChildFirst(chart, "Axis");
        right = nodes.AddChildObject(axis, "Right Axis", &dataB);
        left = nodes.Insert(right, "Left Axis");
        nodes.AddChildObject(series, "Series1", &dataB);
    }
    // Lists the tree as GetNext walks it, parents before their children, with one leading space
    // per level, so that a single comparison covers both order and depth.
    std::vector<String> order() const
    {
        std::vector<String> out;
        for (TTreeNode* n = nodes.GetFirstNode(); n; n = n->GetNext())
            out.push_back(String(n->Level(), ' ') + n->Text());
        return out;
    }
    // Gives the middle of a node's text in the tree's coordinates. The node must have a row on
    // screen, so its parents have to be open first.
    TPoint textAt(const TTreeNode* n) const
    {
        const TRect r = n->DisplayRect(true);
        return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};

TEST_F(TreeView, NodesKeepTheirPlaceAndDataIsFoundInTreeOrder)
{
    EXPECT_EQ(order(),
              (std::vector<String>{"Series", " Series1", "Chart", " Axis", "  Left Axis", "  Right Axis", " Titles"}));
    EXPECT_EQ(nodes.Count(), 7);
    // The position counts through the whole tree: Series 0, Series1 1, Chart 2, Axis 3, Left Axis
    // 4.
    EXPECT_EQ(nodes[4], left);
    EXPECT_EQ(left->AbsoluteIndex(), 4);
    // Index counts among siblings only, so Right Axis is 1 here although it is 5 in the whole
    // tree.
    EXPECT_EQ(right->Index(), 1);
    EXPECT_EQ(right->Parent(), axis);
    EXPECT_EQ(chart->Count(), 2);
    EXPECT_EQ((*chart)[1], titles);
    // The node before Titles in tree order is not its sibling Axis but the last node under Axis.
    EXPECT_EQ(titles->GetPrev(), right);
    // Two nodes hold dataB: the first in tree order is found, wherever it hangs.
    EXPECT_EQ(nodes.FindData(&dataB), series->GetFirstChild());
    EXPECT_EQ(nodes.FindData(&dataA), series);
    EXPECT_EQ(nodes.FindData(this), nullptr);
    // Valid positions end at 6 for the whole tree and at 1 for Chart's children, so both calls ask
    // for one past the end.
    EXPECT_THROW(nodes.Item(7), EListError);
    EXPECT_THROW(chart->Item(2), EListError);
}

TEST_F(TreeView, SelectingInCodeAsksAndReportsAndARefusalKeepsTheSelection)
{
    tree.SetSelected(left);  // its parents open to show it
    EXPECT_EQ(tree.Selected(), left);
    EXPECT_TRUE(chart->Expanded());
    EXPECT_TRUE(axis->Expanded());
    EXPECT_TRUE(left->Selected());
    form->refuse = titles;
    // The refusal comes after the question, so the log gains "changing Titles" and nothing else,
    // and Left Axis stays selected.
    titles->SetSelected(true);
    EXPECT_EQ(tree.Selected(), left);
    tree.SetSelected(left);  // the same node again: no events
    EXPECT_EQ(form->log, (std::vector<String>{"changing Left Axis", "change Left Axis", "changing Titles"}));
}

TEST_F(TreeView, ClicksSelectRowsAndTheButtonOnlyOpensOrCloses)
{
    // A node without a row reports a rectangle whose right edge is 0, which shows that Chart
    // starts closed.
    ASSERT_TRUE(axis->DisplayRect(false).Right == 0);  // inside the closed Chart node
    // Chart's own row does not move when it opens, because its children appear below it, so this
    // rectangle still serves for the closing click further down.
    const TRect chartRow = chart->DisplayRect(false);
    // The button sits left of the text, in the root column.
    const TPoint button{tree.Indent() / 2 + 2, (chartRow.Top + chartRow.Bottom) / 2};
    // With an indent of 19 the click lands at x = 19 / 2 + 2 = 11, on the button and not on the
    // text.
    testkit::Click(tree, button.X, button.Y);
    EXPECT_TRUE(chart->Expanded());
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_GT(axis->DisplayRect(false).Top, chartRow.Top);
    const TPoint at = textAt(axis);
    testkit::Click(tree, at.X, at.Y);
    EXPECT_EQ(tree.Selected(), axis);
    EXPECT_EQ(tree.GetNodeAt(at.X, at.Y), axis);
    // A double click opens the node it selects.
    testkit::DblClick(tree, at.X, at.Y);
    EXPECT_TRUE(axis->Expanded());
    // Closing Chart hides the selection: it goes to Chart.
    testkit::Click(tree, button.X, button.Y);
    EXPECT_FALSE(chart->Expanded());
    EXPECT_EQ(tree.Selected(), chart);
    // Opening and closing add no entries of their own. The second pair comes from the selection
    // moving to Chart when its row closes over Axis.
    EXPECT_EQ(form->log, (std::vector<String>{"changing Axis", "change Axis", "changing Chart", "change Chart"}));
}

TEST_F(TreeView, KeysWalkTheShownRows)
{
    struct Step {
        Word key;
        const char* selected;
        bool chartOpen;
    };
    // The steps build on one another: each key starts from the selection and the open state that
    // the step before it left behind.
    const Step steps[] = {
        {VK_DOWN, "Series", false},                         // nothing selected: the first row
        {VK_DOWN, "Chart", false},                          // Series is closed: its child is not a row
        {VK_RIGHT, "Chart", true},                          // opens
        {VK_RIGHT, "Axis", true},                           // then steps in
        {VK_END, "Titles", true},   {VK_UP, "Axis", true},  // Axis is closed
        {VK_LEFT, "Chart", true},                           // to the parent
        {VK_LEFT, "Chart", false},                          // closes
        {VK_HOME, "Series", false},
    };
    for (const Step& s : steps) {
        testkit::KeyPress(tree, s.key);
        // This has to stop the test, since the next line reads the text of the selected node.
        ASSERT_NE(tree.Selected(), nullptr) << s.key;
        EXPECT_EQ(tree.Selected()->Text(), s.selected) << s.key;
        EXPECT_EQ(chart->Expanded(), s.chartOpen) << s.key;
    }
}

TEST_F(TreeView, DeletingTheSelectedNodeSelectsANeighbourAndClearSelectsNothingQuietly)
{
    struct Case {
        const char* deleted;
        const char* then;
    };
    // Next sibling, else previous sibling, else the parent.
    tree.SetSelected(left);
    const Case cases[] = {{"Left Axis", "Right Axis"},
                          {"Right Axis", "Axis"},
                          {"Axis", "Titles"},
                          {"Titles", "Chart"},
                          {"Chart", "Series"}};
    for (const Case& c : cases) {
        form->log.clear();
        // Deletes whatever is selected, which is the node named in the case because the previous
        // step moved the selection there. The order of the cases therefore matters.
        nodes.Delete(tree.Selected());
        ASSERT_NE(tree.Selected(), nullptr) << c.deleted;
        EXPECT_EQ(tree.Selected()->Text(), c.then) << c.deleted;
        // The log holds "change" without "changing": the handler is told of the new selection but
        // is not asked, as the old node is already going.
        EXPECT_EQ(form->log, (std::vector<String>{String("change ") + c.then})) << c.deleted;
    }
    EXPECT_EQ(order(), (std::vector<String>{"Series", " Series1"}));
    // A node whose child is selected takes the selection with it.
    series->GetFirstChild()->SetSelected(true);
    form->log.clear();
    // The new node becomes a sibling of Series, which gives the selection somewhere to go when
    // Series is deleted along with its selected child.
    nodes.AddObject(series, "Other", nullptr);
    series->Delete();
    EXPECT_EQ(tree.Selected()->Text(), "Other");
    form->log.clear();
    nodes.Clear();
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_TRUE(form->log.empty());
    // Deleting an unselected node keeps the selection as it is.
    TTreeNode* a = nodes.Add(nullptr, "a");
    TTreeNode* b = nodes.Add(nullptr, "b");
    b->SetSelected(true);
    form->log.clear();
    a->Delete();
    EXPECT_EQ(tree.Selected(), b);
    EXPECT_TRUE(form->log.empty());
}

TEST_F(TreeView, ManyRowsScrollAndTheSelectionIsKeptInView)
{
    nodes.BeginUpdate();
    // With Series1 already there, Series now has 41 children; Series itself and the closed Chart
    // make 43 rows once it is expanded.
    for (int i = 0; i < 40; ++i) nodes.AddChild(series, "Series" + std::to_string(i + 2));
    nodes.EndUpdate();
    series->Expand(false);
    const int rows = tree.ClientHeight() / tree.ItemHeight();
    // The scrolling checks mean something only if the rows do not all fit, so the test stops here
    // if they do.
    ASSERT_LT(rows, 43);
    EXPECT_LT(tree.ClientWidth(), 126 - 4);  // the scroll bar takes room
    tree.SetSelected(titles);
    // Selecting Titles opens Chart and makes Titles the last row. It is scrolled just into view,
    // so its lower edge is the bottom of the last whole row.
    EXPECT_EQ(titles->DisplayRect(false).Bottom / tree.ItemHeight(), rows);
    EXPECT_LE(series->DisplayRect(false).Bottom, 0);  // scrolled away above
    // A hundred notches up is far more than the distance to the top, so the view must stop at the
    // first row.
    testkit::MouseWheel(tree, 120 * 100);
    EXPECT_EQ(tree.TopItem(), series);
    // Four rows remain, namely Series, Chart, Axis and Titles. The bar goes away and the client
    // width returns to its full 126 - 4.
    series->Collapse(false);  // the rows fit again
    EXPECT_EQ(tree.ClientWidth(), 126 - 4);
}

// A text wider than the tree shows a horizontal bar below the rows; scrolling it moves the texts
// and what a click hits; a tree wide enough again hides it and scrolls back.
TEST_F(TreeView, TextsWiderThanTheTreeScrollSideways)
{
    // Finds the tree's own scroll bar of the given kind among its child controls, or null if there
    // is none. A hidden bar is found too, which the checks before the tree is narrowed rely on.
    auto bar = [&](TScrollBarKind kind) -> TScrollBar* {
        for (int i = 0; i < tree.ControlCount(); ++i)
            if (auto* b = dynamic_cast<TScrollBar*>(tree.Controls(i)); b && b->Kind() == kind) return b;
        return nullptr;
    };
    TScrollBar* sideways = bar(sbHorizontal);
    ASSERT_NE(sideways, nullptr);
    tree.SetWidth(400);
    // Measured while no horizontal bar takes room, as the reference for both the smaller height
    // later and the restored one at the end.
    const int fullHeight = tree.ClientHeight();
    TTreeNode* wide = nodes.AddChild(titles, "A title far wider than the tree");
    // Opens the nodes below Chart as well; the wide text sits under Titles and would otherwise
    // have no row to measure.
    chart->Expand(true);
    EXPECT_FALSE(sideways->Visible());

    tree.SetWidth(70);
    EXPECT_TRUE(sideways->Visible());
    EXPECT_LT(tree.ClientHeight(), fullHeight);
    // Max is the last position included in the range, so the range covers Max + 1 pixels and has
    // to reach the right end of the text.
    EXPECT_GE(sideways->Max() + 1, wide->DisplayRect(true).Right);
    const TRect before = wide->DisplayRect(true);
    sideways->SetPosition(30);
    EXPECT_EQ(wide->DisplayRect(true).Left, before.Left - 30);
    // The rectangle is read again after scrolling, so the click hits only if the hit test uses the
    // same shift as the drawing position.
    testkit::Click(tree, wide->DisplayRect(true).Left + 4, wide->DisplayRect(true).Top + 4);
    EXPECT_EQ(tree.Selected(), wide);

    tree.SetWidth(400);
    EXPECT_FALSE(sideways->Visible());
    EXPECT_EQ(tree.ClientHeight(), fullHeight);
    // The text is back at its first position, so the 30 pixels of scrolling were undone and not
    // merely hidden with the bar.
    EXPECT_EQ(wide->DisplayRect(true).Left, before.Left);
}

TEST_F(TreeView, ARightClickOpensThePopupWithoutSelecting)
{
    tree.SetSelected(series);
    // Axis needs a row of its own before it can be clicked, while Series stays selected to show
    // that the click leaves it alone.
    chart->Expand(false);
    String offered;
    // Stands in for the pop-up menu and keeps the text it was asked to offer. It refers to a local
    // variable, so the previous handler must be put back before the test returns.
    const TDialogHandler previous = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind == dkPopupMenu) offered = r.Text;
        return -1;
    });
    const TPoint at = textAt(axis);
    testkit::MouseDown(tree, mbRight, at.X, at.Y);
    testkit::MouseUp(tree, mbRight, at.X, at.Y);
    SetDialogHandler(previous);
    // The request lists the menu captions with a line break after each, so the single item gives
    // one line with its ampersand kept.
    EXPECT_EQ(offered, "&Add\n");
    EXPECT_EQ(tree.Selected(), series);
    EXPECT_TRUE(tree.ReadOnly());
    EXPECT_FALSE(tree.HideSelection());
}

TEST_F(TreeView, TheSelectedTextIsHighlighted)
{
    chart->Expand(true);
    const TPoint at = textAt(right);
    testkit::Click(tree, at.X, at.Y);
    ASSERT_EQ(tree.Selected(), right);
    const TRect text = right->DisplayRect(true);
    // Highlight and window are system colours, so both sides are turned into plain RGB values
    // before they are compared.
    EXPECT_EQ(ColorToRGB(testkit::PixelAt(tree, text.Left + 1, at.Y)), ColorToRGB(clHighlight));
    // Three pixels past the text the background is plain again: the highlight covers the text and
    // not the whole row.
    EXPECT_EQ(ColorToRGB(testkit::PixelAt(tree, text.Right + 3, at.Y)), ColorToRGB(clWindow));
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "treeview.png"));
}

}  // namespace
