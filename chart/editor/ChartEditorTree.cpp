// The editor dialog's tree mode: the tabs give way to a tree of the chart's parts, and the page of
// the chosen node (a tab sheet, or the part of a page that edits one axis, title or tool) is moved
// into one host panel. Every moved sheet keeps its owner (the dialog) and goes back to its page
// control before the next node is shown and before the dialog is freed.
#include <algorithm>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/TextRoutines.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/TitlesPage.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/WallsPage.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/TreeView.h"

namespace {

// Searches the direct children of the tab and returns the first of the wanted type. The result is
// nullptr while the page has not been created. It still finds the page after the tree has borrowed
// an inner part of it, because the page itself stays on its sheet.
template <class Page>
Page* pageOn(TTabSheet* tab)
{
    // The test for a null tab sits in the loop condition, so a null tab falls through to the
    // nullptr below.
    for (int i = 0; tab && i < tab->ControlCount(); ++i)
        if (auto* page = dynamic_cast<Page*>(tab->Controls(i))) return page;
    return nullptr;
}

// The page of a tab wherever the tree has moved the tab's contents: pages are owned by the dialog.
template <class Page>
Page* ownedPage(TComponent& form)
{
    // Goes by ownership and not by parent, so it makes no difference where the sheet or the page
    // sits at the moment.
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* page = dynamic_cast<Page*>(form.Components(i))) return page;
    return nullptr;
}

// The text comes from the tool's class, so two tools of one class get the same caption; the node's
// data tells them apart.
String toolText(const TZebCustomTool& tool) { return ToolClassInfo(tool.ClassType()).Name; }

String animationText(const TZebCustomTool& animation)
{
    const TChartElementClass* cls = ChartElementClassOf(animation.ClassType());
    // An animation class without a registered entry, or with an empty gallery name, falls back to
    // its class name, so the node gets a caption either way.
    const String gallery = cls ? cls->GalleryName() : String();
    return gallery.empty() ? animation.ClassName() : gallery;
}

// The first child of parent standing for data goes; nothing when there is none.
void deleteChildOf(TTreeNode* parent, const void* data)
{
    // Returns right after Delete, because the loop could not ask a deleted node for its next
    // sibling. A null parent gives an empty loop, which lets callers pass a section node that does
    // not exist.
    for (TTreeNode* n = parent ? parent->GetFirstChild() : nullptr; n; n = n->getNextSibling())
        if (n->Data() == data) return n->Delete();
}

void addSubAxisNodes(TTreeNodes& nodes, TTreeNode* parent, TChartAxis& axis)
{
    // Just one level is added: the sub-axes of a sub-axis are not visited, in line with the menu,
    // which offers no adding below a sub-axis.
    if (!axis.HasSubAxes()) return;
    TChartCustomAxes* subs = axis.SubAxes();
    for (int i = 0; i < subs->Count(); ++i)
        nodes.AddChildObject(parent, "SubAxis " + std::to_string(i), static_cast<TChartAxis*>(subs->Items(i)));
}

// Where a node sits: the data of its top-most ancestor below the root of its kind.
bool under(const TTreeNode* node, const void* data)
{
    // Starts at the parent, so a node does not count as being under itself. For "SubAxis 0" the
    // walk goes to "Left Axis" and then to the axis tab's node, whose data is TabAxis: true. For
    // the axis tab's own node the answer is false.
    for (const TTreeNode* p = node->Parent(); p; p = p->Parent())
        if (p->Data() == data) return true;
    return false;
}

}  // namespace

void TChartEditForm::buildTree()
{
    TreeSplitter->SetVisible(true);
    TreeSplitter->SetLeft(Tree->Left() + Tree->Width());
    // Taken before the dialog is widened. A 600 wide dialog with a 150 wide tree and a 4 wide
    // splitter stores 600 and grows to 754, so the pages keep their room.
    savedWidth_ = Width();
    SetWidth(Width() + Tree->Width() + TreeSplitter->Width());
    MainPage->SetVisible(false);
    // Made once and reused when the tree is built again.
    if (!treeHost_) {
        treeHost_ = new TPanel(this);
        treeHost_->SetBevelOuter(bvNone);
        treeHost_->SetAlign(alClient);
        treeHost_->SetParent(this);
    }
    SetOnResize(TNotifyEvent(this, &TChartEditForm::treeResized));
    TTreeNodes& nodes = *Tree->Items();
    nodes.BeginUpdate();
    nodes.Clear();
    // Clear has just removed the old nodes, so these pointers would dangle. They stay null if
    // their section is not added this time.
    seriesNode_ = toolsNode_ = animationsNode_ = nullptr;
    if (TabSeriesList->TabVisible() || TabSeries->TabVisible()) {
        seriesNode_ = nodes.AddObject(nullptr, TabSeriesList->Caption(), TabSeriesList);
        FillSeriesNodes();
        // Up to 10 series the node opens at once; from 11 on it starts closed. The count includes
        // series that are left out of the tree by ShowInEditor.
        seriesNode_->SetExpanded(chart_->SeriesList().Count() < 11);
    }
    TTreeNode* chartNode = nullptr;
    // Begins at 1 because page 0 is the series list, which has a root node of its own. The chart
    // node is made at the first visible page; with none there is no chart node, and the next loop
    // then adds nothing either.
    for (int i = 1; i < SubPage->PageCount() && !chartNode; ++i)
        if (SubPage->Pages(i)->TabVisible()) chartNode = nodes.AddObject(nullptr, TabChart->Caption(), SubPage);
    for (int i = 1; i < SubPage->PageCount(); ++i) {
        TTabSheet* tab = SubPage->Pages(i);
        if (!tab->TabVisible()) continue;
        // The data decides what a click shows: the chart node carries SubPage itself, its children
        // carry their sheets, and the level below carries the axis, title or wall.
        TTreeNode* node = nodes.AddChildObject(chartNode, tab->Caption(), tab);
        if (tab == TabAxis) {
            const std::pair<const char*, TChartAxis*> axes[] = {
                {"Left Axis", chart_->LeftAxis()},    {"Right Axis", chart_->RightAxis()},
                {"Top Axis", chart_->TopAxis()},      {"Bottom Axis", chart_->BottomAxis()},
                {"Depth Right", chart_->DepthAxis()}, {"Depth Top", chart_->DepthTopAxis()}};
            for (const auto& [text, axis] : axes) addSubAxisNodes(nodes, nodes.AddChildObject(node, text, axis), *axis);
            if (TChartCustomAxes* custom = chart_->CustomAxes())
                for (int c = 0; c < custom->Count(); ++c) {
                    // The cast to TChartAxis comes before the pointer is stored as untyped data,
                    // because TreeChange casts it straight back to that type.
                    auto* axis = static_cast<TChartAxis*>(custom->Items(c));
                    addSubAxisNodes(nodes, nodes.AddChildObject(node, "Custom " + std::to_string(c), axis), *axis);
                }
        } else if (tab == TabTitle) {
            nodes.AddChildObject(node, "Title", chart_->Title());
            nodes.AddChildObject(node, "SubTitle", chart_->SubTitle());
            nodes.AddChildObject(node, "SubFoot", chart_->SubFoot());
            nodes.AddChildObject(node, "Footer", chart_->Foot());
        } else if (tab == TabWalls) {
            nodes.AddChildObject(node, LocalizeText("Left"), chart_->LeftWall());
            nodes.AddChildObject(node, LocalizeText("Right"), chart_->RightWall());
            nodes.AddChildObject(node, LocalizeText("Bottom"), chart_->BottomWall());
            nodes.AddChildObject(node, LocalizeText("Back"), chart_->BackWall());
        }
    }
    if (chartNode) chartNode->SetExpanded(true);
    // Pages 0 and 1 are the chart and series tabs, already covered by the chart node and the
    // series node.
    for (int i = 2; i < MainPage->PageCount(); ++i) {
        TTabSheet* tab = MainPage->Pages(i);
        if (!tab->TabVisible()) continue;
        TTreeNode* node = nodes.AddObject(nullptr, tab->Caption(), tab);
        if (tab == TabTools) {
            toolsNode_ = node;
            for (TZebCustomTool* tool : chart_->Tools())
                if (tool->ShowInEditor()) addToolNode(node, toolText(*tool), *tool);
        } else if (tab == TabAnimations) {
            animationsNode_ = node;
            for (TZebCustomTool* animation : chart_->Animations())
                if (animation->ShowInEditor()) addToolNode(node, animationText(*animation), *animation);
        }
    }
    nodes.EndUpdate();
    // Comes after EndUpdate, when all nodes are in place. The selection leads to TreeChange, which
    // fills the host panel for the first time.
    if (seriesNode_) Tree->SetSelected(seriesNode_);
    if (Tree->CanFocus()) Tree->SetFocus();
}

void TChartEditForm::FillSeriesNodes()
{
    if (!seriesNode_ || !chart_) return;
    TTreeNodes& nodes = *Tree->Items();
    nodes.BeginUpdate();
    // The nodes hold plain series pointers, so the children are rebuilt from the current list and
    // not patched.
    seriesNode_->DeleteChildren();
    const TChartSeriesList& list = chart_->SeriesList();
    for (int i = 0; i < list.Count(); ++i)
        if (TChartSeries* series = list.GetSeriesAt(i); series->ShowInEditor())
            nodes.AddChildObject(seriesNode_, series->GetTitleOrName(false), series);
    nodes.EndUpdate();
}

void TChartEditForm::SelectTreeNode(void* data)
{
    if (!Tree || !Tree->Visible()) return;
    TTreeNode* node = Tree->Items()->FindData(data);
    // A node that is already selected is left alone, so a call made while that very selection is
    // being handled ends here and does not start another round.
    if (node && !node->Selected()) Tree->SetSelected(node);
}

// Every sheet back into its page control at its place, and the moved parts back into their pages.
void TChartEditForm::putTreePagesBack()
{
    // Takes the first control each time, because clearing a parent shortens the list; counting an
    // index upwards would skip every second control.
    if (treeHost_)
        while (treeHost_->ControlCount() > 0) treeHost_->Controls(0)->SetParent(nullptr);
    if (SubPage->Parent() != TabChart) SubPage->SetParent(TabChart);
    SubPage->SetAlign(alClient);
    // The position in each list is the page index the sheet gets back. buildTree depends on it: it
    // starts at 1 in SubPage to pass over TabSeriesList and at 2 in MainPage to pass over TabChart
    // and TabSeries.
    const std::pair<TPageControl*, std::vector<TTabSheet*>> order[] = {
        {MainPage, {TabChart, TabSeries, TabData, TabTools, TabAnimations, TabExport, TabPrint}},
        {SubPage, {TabSeriesList, TabGeneral, TabAxis, TabTitle, TabLegend, TabPanel, TabPaging, TabWalls, Tab3D}}};
    for (const auto& [control, sheets] : order) {
        for (TTabSheet* sheet : sheets)
            if (sheet->PageControl() != control) sheet->SetPageControl(control);
        // Runs upwards through all sheets, not just the returned ones, so that when sheet i is
        // placed, 0 to i - 1 are settled. If TabAxis came back last, this moves it to index 2
        // again.
        for (size_t i = 0; i < sheets.size(); ++i) sheets[i]->SetPageIndex(static_cast<int>(i));
    }
    // Pages that were never created are skipped. For the others the borrowed part returns to its
    // page, which would otherwise show up without it in tab mode.
    if (auto* axisPage = ownedPage<TFormZebAxis>(*this); axisPage && axisPage->PageAxis->Parent() != axisPage)
        axisPage->PageAxis->SetParent(axisPage);
    if (auto* titles = ownedPage<TFormZebTitle>(*this); titles && titles->PageControlTitle->Parent() != titles)
        titles->PageControlTitle->SetParent(titles);
    if (auto* tools = ownedPage<TFormZebTools>(*this); tools && tools->PanelToolEditor->Parent() != tools)
        tools->PanelToolEditor->SetParent(tools);
    if (auto* anims = ownedPage<TFormZebAnimations>(*this); anims && anims->PanelEditor->Parent() != anims)
        anims->PanelEditor->SetParent(anims);
}

void TChartEditForm::TreeChange(TObject*, TTreeNode* node)
{
    // Until buildTree has made the host there is nowhere to put a page, and a cleared selection
    // arrives as a null node.
    if (!treeHost_ || !node || !chart_) return;
    void* data = node->Data();
    // Puts a sheet or part into the host panel. Each branch calls putTreePagesBack before this, so
    // the host holds one thing at a time.
    auto host = [this](TWinControl* control) {
        control->SetAlign(alClient);
        control->SetParent(treeHost_);
        control->SetVisible(true);
        treeHost_->Realign();
    };
    // Root nodes other than the chart node carry a tab sheet. All root nodes are dealt with by
    // this branch and the next, so from there on the node has a parent.
    if (!node->Parent() && data != SubPage) {
        // A main tab (or the series list): shown as in tab mode, then moved here.
        putTreePagesBack();
        if (data == TabSeriesList) {
            // The chart node's branch hides this tab, so it has to be made visible before it can
            // become the active page.
            TabSeriesList->SetTabVisible(true);
            SubPage->SetActivePage(TabSeriesList);
            SubPageChange(SubPage);
            host(TabSeriesList);
            if (LBSeries->CanFocus()) LBSeries->SetFocus();
            UpdateGroupsPanel();
            return;
        }
        auto* tab = static_cast<TTabSheet*>(data);
        MainPage->SetActivePage(tab);
        MainPageChange(MainPage);
        host(tab);
        // Picks the first animation in the list, so the page opens with something to edit.
        if (tab == TabAnimations)
            if (auto* page = pageOn<TFormZebAnimations>(TabAnimations); page && page->LBAnims->Count() > 0)
                page->SelectAnimationTool(static_cast<TZebCustomAnimation*>(page->LBAnims->Items()->Objects(0)));
        return;
    }
    if (data == SubPage) {
        putTreePagesBack();
        // The series list has its own node, so its tab is hidden while SubPage is shown whole. If
        // it was the active page, the general tab takes over.
        TabSeriesList->SetTabVisible(false);
        if (SubPage->ActivePage() == TabSeriesList) SubPage->SetActivePage(TabGeneral);
        SubPageChange(nullptr);
        host(SubPage);
        return;
    }
    if (node->Parent() && node->Parent()->Data() == SubPage) {
        putTreePagesBack();
        auto* tab = static_cast<TTabSheet*>(data);
        SubPage->SetActivePage(tab);
        SubPageChange(SubPage);
        host(tab);
        return;
    }
    // Prepares the tab but does not host it: the branches for axes and titles then move just the
    // inner part they need, while walls take the whole sheet.
    auto showSubTab = [this](TTabSheet* tab) {
        putTreePagesBack();
        SubPage->SetActivePage(tab);
        // The node is the axis, title or wall, not the tab.
        SubPageChange(nullptr);
    };
    // A missing series node cannot match by accident, although it is null, because nodes without a
    // parent have already returned above. The same holds for the tools and animations tests.
    if (node->Parent() == seriesNode_) {
        putTreePagesBack();
        TabSeriesList->SetTabVisible(true);
        // A series page that already exists is asked whether it may be left before the list's
        // selection changes beneath it.
        if (seriesPage_) {
            bool canLeave = true;
            seriesPage_->FormCloseQuery(seriesPage_, canLeave);
            if (!canLeave) return;
        }
        // Cleared first so that the node's series is the single one selected, since ShowSeriesPage
        // works on the list's selection.
        LBSeries->ClearSelection();
        LBSeries->SelectSeries(static_cast<TChartSeries*>(data));
        ShowSeriesPage();
        host(TabSeries);
        return;
    }
    if (node->Parent() == toolsNode_) {
        putTreePagesBack();
        MainPage->SetActivePage(TabTools);
        MainPageChange(MainPage);
        if (auto* page = pageOn<TFormZebTools>(TabTools)) {
            if (page->LBTools->Count() == 0) page->RefreshTools();
            // Looked up by pointer: the tree leaves out tools that are not shown in the editor, so
            // a node's position says nothing reliable about the row.
            const int row = page->LBTools->Items()->IndexOfObject(static_cast<TZebCustomTool*>(data));
            page->LBTools->SetItemIndex(row);
            page->LBToolsClick(page->LBTools);
            // Just the editor panel moves to the host; the page's tool list stays behind, as the
            // tree takes its place.
            host(page->PanelToolEditor);
        }
        return;
    }
    if (node->Parent() == animationsNode_) {
        putTreePagesBack();
        MainPage->SetActivePage(TabAnimations);
        // The page change is needed just to create the page. The call after it connects the page's
        // events and does nothing if they are already connected.
        if (!pageOn<TFormZebAnimations>(TabAnimations)) MainPageChange(MainPage);
        treeAnimationsPageShown();
        if (auto* page = pageOn<TFormZebAnimations>(TabAnimations)) {
            if (page->LBAnims->Count() == 0) page->SetAnimationList(&chart_->Animations());
            page->SelectAnimationTool(static_cast<TZebCustomAnimation*>(data));
            host(page->PanelEditor);
        }
        return;
    }
    // Looks at all ancestors and not just the parent, so sub-axes two levels below the tab are
    // caught along with the main and custom axes.
    if (under(node, TabAxis)) {
        showSubTab(TabAxis);
        if (auto* page = pageOn<TFormZebAxis>(TabAxis)) {
            // The axis is set before FormShow runs, so the page is shown for the node's axis and
            // not the one edited before.
            page->SetAxis(static_cast<TChartAxis*>(data));
            page->FormShow(page);
            host(page->PageAxis);
        }
        return;
    }
    if (under(node, TabTitle)) {
        showSubTab(TabTitle);
        if (auto* page = pageOn<TFormZebTitle>(TabTitle)) {
            page->SetTitle(static_cast<TChartTitle*>(data));
            host(page->PageControlTitle);
        }
        return;
    }
    if (under(node, TabWalls)) {
        showSubTab(TabWalls);
        auto* page = pageOn<TFormZebWall>(TabWalls);
        host(TabWalls);
        // The sheet is hosted even without a wall page; binding the wall is the one step that
        // needs it.
        if (page) page->BindWall(static_cast<TCustomChartWall*>(data));
    }
}

void TChartEditForm::treeToolsPageShown()
{
    auto* page = pageOn<TFormZebTools>(TabTools);
    if (!page) page = ownedPage<TFormZebTools>(*this);
    // A handler that is already set means the page was connected earlier, so repeated showings do
    // not replace it.
    if (!page || page->OnToolAdded) return;
    page->OnToolAdded = [this](TZebCustomTool* tool) {
        // The section node is read when the event comes, not when the handler is set. After tree
        // mode has ended it is null, and the event changes nothing.
        if (toolsNode_ && tool) addToolNode(toolsNode_, toolText(*tool), *tool);
    };
    page->OnToolDeleted = [this](TZebCustomTool* tool) { deleteChildOf(toolsNode_, tool); };
}

void TChartEditForm::treeAnimationsPageShown()
{
    auto* page = pageOn<TFormZebAnimations>(TabAnimations);
    if (!page) page = ownedPage<TFormZebAnimations>(*this);
    if (!page || page->OnToolAdded) return;
    page->OnToolAdded = [this](TZebCustomTool* animation) {
        if (animationsNode_ && animation) addToolNode(animationsNode_, animationText(*animation), *animation);
    };
    // Needs no test of its own, since deleteChildOf accepts a missing section node.
    page->OnToolDeleted = [this](TZebCustomTool* animation) { deleteChildOf(animationsNode_, animation); };
}

// A tool may be freed by anyone (its chart, code, another editor): its node must not outlive it.
void TChartEditForm::addToolNode(TTreeNode* parent, const String& text, TZebCustomTool& tool)
{
    Tree->Items()->AddChildObject(parent, text, &tool);
    // Asks the tool to tell the dialog when it is freed, so that its node can be removed.
    tool.FreeNotification(this);
}

void TChartEditForm::forgetToolNode(TComponent* tool)
{
    // While the dialog is being destroyed the tree and its nodes are going too, so there is
    // nothing left to tidy.
    if (!Tree || IsDestroying()) return;
    // Both sections are searched because the component alone does not say which one lists it; a
    // search without a match changes nothing.
    deleteChildOf(toolsNode_, tool);
    deleteChildOf(animationsNode_, tool);
}

void TChartEditForm::PopupTreePopup(TObject*)
{
    TTreeNode* node = Tree->Selected();
    const bool axisNode = node && under(node, TabAxis);
    // The data is read as an axis only after under has confirmed it. On "Left Axis" the menu
    // offers adding, on "SubAxis 0" deleting, and on a title node neither.
    const bool subAxis = axisNode && static_cast<TChartAxis*>(node->Data())->ParentAxis() != nullptr;
    AddSubAxis1->SetVisible(axisNode && !subAxis);
    DeleteSubAxis1->SetVisible(subAxis);
}

void TChartEditForm::AddSubAxis1Click(TObject*)
{
    TTreeNode* node = Tree->Selected();
    if (!node || !under(node, TabAxis)) return;
    auto* axis = static_cast<TChartAxis*>(node->Data());
    TChartAxis* sub = axis->SubAxes()->AddAxis();
    // Counted after the axis was added: with two sub-axes already there the count is now 3 and the
    // new node is "SubAxis 2", the same numbering from 0 that buildTree uses.
    TTreeNode* added = Tree->Items()->AddChildObject(node, "SubAxis " + std::to_string(axis->SubAxes()->Count() - 1),
                                                     sub);
    Tree->SetSelected(added);
}

void TChartEditForm::DeleteSubAxis1Click(TObject*)
{
    TTreeNode* node = Tree->Selected();
    if (!node || !under(node, TabAxis) || !node->Parent()) return;
    auto* sub = static_cast<TChartAxis*>(node->Data());
    // An axis without a parent axis is one of the chart's main or custom axes and is not deleted
    // here.
    if (!sub->ParentAxis()) return;
    // The selection moves to the parent axis first, so the page is bound to that one before the
    // sub-axis is freed.
    Tree->SetSelected(node->Parent());
    sub->Free();
    node->Delete();
}

void TChartEditForm::treeResized(TObject*)
{
    // With a 150 wide tree and a 4 wide splitter, resizing the dialog to 854 stores 700, so the
    // user's new size survives the end of tree mode.
    if (Tree->Visible()) savedWidth_ = Width() - Tree->Width() - TreeSplitter->Width();
}

void TChartEditForm::leaveTreeMode()
{
    if (!Tree || !Tree->Visible() || !treeHost_) return;
    // Removed before the width is restored below. Otherwise that change would be taken for a
    // resize with the tree still showing, and 600 would be stored as 446.
    SetOnResize(nullptr);
    // No page may follow a selection while the nodes go.
    Tree->SetOnChange(nullptr);
    putTreePagesBack();
    // The chart node may have left this tab hidden. It returns unless cetMain is among the hidden
    // tabs.
    TabSeriesList->SetTabVisible(!hiddenTabs_.Contains(cetMain));
    Tree->Items()->Clear();
    // The nodes are gone, and the tools and animations pages may still report additions and
    // deletions through handlers that look at these pointers.
    seriesNode_ = toolsNode_ = animationsNode_ = nullptr;
    MainPage->SetVisible(true);
    SetWidth(savedWidth_);
    WriteEditorInteger("TreeWidth", Tree->Width());
}
