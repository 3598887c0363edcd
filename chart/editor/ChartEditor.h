/*
 * TChartEditor holds the chart, start series, options and sizes between runs, and each
 * OpenEditorDialog call works on a dialog that is freed afterwards, so settings that must last
 * belong in the component. TChartEditForm has its own copies, and its inline setters just store
 * them; ApplyHiddenTabs, SelectStartTab and the refresh and fill methods bring the controls in
 * line. In tree mode buildTree makes a host panel and the nodes, TreeChange moves the chosen page
 * into the host, and leaveTreeMode puts it all back. TChartEditorPanel instead keeps one dialog
 * for its lifetime and reruns its show sequence whenever the panel becomes showing.
 */
#pragma once
// The chart editor: the component that opens it on a chart, its dialog (a frame of tabs whose
// pages are created on first showing), and the panel that embeds the dialog in another window.
#include <functional>
#include <vector>

#include "chart/core/ChartEvents.h"
#include "chart/editor/ChartEditForm.form.h"
#include "chart/editor/ChartListBox.h"
#include "platform/classes/Sets.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

// Forward declarations are enough here because the header uses these classes through pointers and
// references; code that calls into them includes the full headers itself.
class TChartGrid;
class TChartSeries;
class TCustomChart;
class TFormZebSeries;
class TPageControl;
class TPanel;
class TTabSheet;
class TTreeNode;
class TZebCustomTool;

// The order is part of the data: an option's position is its bit in the set's mask. Twelve options
// give 4095 for the full set, and ceGroups at position 7 is worth 128, so the default mask is 4095
// - 128 = 3967. An option inserted in the middle would shift the later bits and change what that
// number means.
enum TChartEditorOption {
    ceAdd,
    ceDelete,
    ceChange,
    ceClone,
    ceDataSource,
    ceTitle,
    ceHelp,
    ceGroups,
    ceGroupAll,
    ceOrderSeries,
    ceAskDelete,
    ceEditData
};
// Indexed by the enumerator's value, so the order must match the enum exactly: entry 7 is
// "ceGroups". A new option needs its name at the same position.
inline constexpr const char* TChartEditorOptionNames[] = {
    "ceAdd",    "ceDelete",   "ceChange",      "ceClone",     "ceDataSource", "ceTitle",
    "ceHelp",   "ceGroups",   "ceGroupAll",    "ceOrderSeries", "ceAskDelete", "ceEditData"};
using TChartEditorOptions = TSet<TChartEditorOption>;
// Every option but the groups panel.
inline constexpr TChartEditorOptions DefaultChartEditorOptions = TChartEditorOptions::FromMask(3967);

// Used both as a set member, for the tabs to hide, and as a single value, for the tab to open
// first. The values run from 0 for cetMain to 17 for cetPrintPreview, which leaves -1 free to mean
// no default tab in the dialog.
enum TChartEditorTab {
    cetMain,
    cetGeneral,
    cetAxis,
    cetTitles,
    cetLegend,
    cetPanel,
    cetPaging,
    cetWalls,
    cet3D,
    cetSeriesGeneral,
    cetSeriesMarks,
    cetAllSeries,
    cetSeriesData,
    cetExport,
    cetExportNative,
    cetTools,
    cetAnimations,
    cetPrintPreview
};
// Runs parallel to TChartEditorTab: entry 0 is "cetMain" and entry 17 is "cetPrintPreview".
// Reordering one without the other would pair values with the wrong names.
inline constexpr const char* TChartEditorTabNames[] = {
    "cetMain",         "cetGeneral",     "cetAxis",      "cetTitles",     "cetLegend",       "cetPanel",
    "cetPaging",       "cetWalls",       "cet3D",        "cetSeriesGeneral", "cetSeriesMarks", "cetAllSeries",
    "cetSeriesData",   "cetExport",      "cetExportNative", "cetTools",    "cetAnimations",   "cetPrintPreview"};
using TChartEditorHiddenTabs = TSet<TChartEditorTab>;

// Declared ahead of its definition because the hook type below takes the form by reference.
class TChartEditForm;
// Called at every showing of the dialog (tab nil) and of a main tab without its own page.
using TEditorExtensionHook =
    std::function<void(TChartEditForm& form, TCustomChart* chart, TTabSheet* tab, TPageControl& mainPage)>;
// Returns the list by reference, so an extension adds its hook straight into it. A hook gets the
// form and the main page control as references but the chart and the tab as pointers; it has to
// test the tab before using it, since a showing of the whole dialog passes none.
std::vector<TEditorExtensionHook>& EditorExtensionHooks();

// The controls the methods work on, such as MainPage, SubPage and Tree, are not declared in this
// class; they come in with its bases. What is declared here is the state around them: the chart,
// the settings, and the nodes and host panel of tree mode.
class TChartEditForm : public TForm, public TChartEditFormControls {
    TV_CLASS(TChartEditForm, TForm)
public:
    explicit TChartEditForm(TComponent* owner);
    ~TChartEditForm() override;

    TCustomChart* Chart() const { return chart_; }
    void SetChart(TCustomChart* value);
    TChartEditorOptions Options() const { return options_; }
    // Stores the set and touches no control. Buttons and the groups panel follow when
    // RefreshButtons and UpdateGroupsPanel next run.
    void SetOptions(TChartEditorOptions value) { options_ = value; }
    TChartEditorHiddenTabs HiddenTabs() const { return hiddenTabs_; }
    // Takes effect on the tabs through ApplyHiddenTabs. The set is also read when tree mode ends,
    // to decide whether the series list tab comes back.
    void SetHiddenTabs(TChartEditorHiddenTabs value) { hiddenTabs_ = value; }
    // -1: none.
    int DefaultTab() const { return defaultTab_; }
    // Takes an int and not a TChartEditorTab so that -1 can be stored.
    void SetDefaultTab(int value) { defaultTab_ = value; }
    bool HighlightTabs() const { return highlightTabs_; }
    void SetHighlightTabs(bool value) { highlightTabs_ = value; }
    bool RememberPosition() const { return rememberPosition_; }
    void SetRememberPosition(bool value) { rememberPosition_ = value; }
    bool RememberSize() const { return rememberSize_; }
    void SetRememberSize(bool value) { rememberSize_ = value; }
    TChartSeries* StartSeries() const { return startSeries_; }
    // Opened by the next show sequence; a freed one is forgotten.
    void SetStartSeries(TChartSeries* value);
    int GalleryWidth() const { return galleryWidth_; }
    int GalleryHeight() const { return galleryHeight_; }
    // Width and height are set together here; both start at 0.
    void SetGallerySize(int width, int height)
    {
        galleryWidth_ = width;
        galleryHeight_ = height;
    }
    // nullptr until the Series tab was first shown.
    TFormZebSeries* SeriesPage() const { return seriesPage_; }
    // The series page for the list's selected series, created on first use.
    void ShowSeriesPage();
    // Separate from the option setter, so a caller that changes the options on an open dialog has
    // to call this as well.
    void RefreshButtons();
    void UpdateGroupsPanel();
    void FillGroups();
    // Applies the hidden tabs (TabVisible) and hides Chart when no sub-tab is left.
    void ApplyHiddenTabs();
    void SelectStartTab();

    // Handlers bound by name from the stored description.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    // Also called directly by the tree code after it sets the active page, so the page of that tab
    // exists before the sheet is moved to the host panel.
    void MainPageChange(TObject* Sender);
    void MainPageChanging(TObject* Sender, bool& AllowChange);
    // Sender can be null: the tree code passes nullptr when the chosen node stands for the whole
    // chart, an axis, a title or a wall and not for a single sub-tab. Code here must not rely on
    // Sender being the page control.
    void SubPageChange(TObject* Sender);
    void SubPageChanging(TObject* Sender, bool& AllowChange);
    void BAddGroupClick(TObject* Sender);
    void BDeleteGroupClick(TObject* Sender);
    void BRenameGroupClick(TObject* Sender);
    void SpeedSeriesMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void GroupsClick(TObject* Sender);
    // Accept is the answer to the drag, handed back through the reference.
    void GroupsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void GroupsDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void GroupsClickCheck(TObject* Sender);
    void BMoveUPClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);
    void BAddSeriesClick(TObject* Sender);
    void BDeleteSeriesClick(TObject* Sender);
    void BRenameSeriesClick(TObject* Sender);
    void BCloneSeriesClick(TObject* Sender);
    void BChangeTypeSeriesClick(TObject* Sender);
    void LBSeriesClick(TObject* Sender);
    void LBSeriesEditSeries(TChartListBox* Sender, int Index);
    void LBSeriesOtherItemsChange(TObject* Sender);
    void LBSeriesRefreshButtons(TObject* Sender);
    void LBSeriesRemovedSeries(TChartListBox* Sender, TCustomChartSeries* Series);
    void ViewSeriesNames1Click(TObject* Sender);
    void ViewSeriesGroups1Click(TObject* Sender);
    void SBMergeSeriesClick(TObject* Sender);
    void PopupListSeriesPopup(TObject* Sender);
    void HideOther1Click(TObject* Sender);
    void ShowAll1Click(TObject* Sender);
    void SelectAll1Click(TObject* Sender);
    void SelectNone1Click(TObject* Sender);
    // The Data tab: the grid of every series' points, its buttons and its menu (shared with the
    // series page's grid).
    void RefreshDataTab();
    void SBGridTextClick(TObject* Sender);
    void SBGridColClick(TObject* Sender);
    void SBGrid3DClick(TObject* Sender);
    void SBGridXClick(TObject* Sender);
    void SBGridVisualsClick(TObject* Sender);
    void SBCopyDataClick(TObject* Sender);
    void ChartGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PopupDataPopup(TObject* Sender);
    void EditColor1Click(TObject* Sender);
    void DefaultColor1Click(TObject* Sender);
    void Makenullpoint1Click(TObject* Sender);
    void Insertrow1Click(TObject* Sender);
    void Deleterow1Click(TObject* Sender);
    void extfont1Click(TObject* Sender);


    // Tree mode: the chart's parts as a tree beside one host panel that shows the page of the
    // chosen node (ChartEditorTree.cpp).
    void TreeChange(TObject* Sender, TTreeNode* Node);
    // Decides which sub-axis items the tree's menu offers, from the node selected at that moment.
    void PopupTreePopup(TObject* Sender);
    void AddSubAxis1Click(TObject* Sender);
    void DeleteSubAxis1Click(TObject* Sender);
    // Harmless outside tree mode: without a series node or a chart it returns at once.
    void FillSeriesNodes();
    // The node of an object shown from outside the tree (a tab, a series) gets selected.
    void SelectTreeNode(void* data);
    // Null until buildTree first runs. The panel then stays for the life of the dialog, so a
    // non-null result does not prove that the tree is still in use.
    TPanel* TreeHost() const { return treeHost_; }

protected:
    void Loaded() override;
    // addToolNode registers the dialog with each tool it lists, which is why the dialog hears here
    // about tools freed elsewhere.
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The caller supplies the text because tools and animations get their captions in different
    // ways.
    void addToolNode(TTreeNode* parent, const String& text, TZebCustomTool& tool);
    // Takes a plain TComponent because just the address is compared with the nodes' data; a
    // component on its way out must not be used as a tool any more.
    void forgetToolNode(TComponent* tool);
    // 1 while ceGroupAll is among the options, otherwise 0. It is worked out from options_ at each
    // call, so it follows SetOptions with nothing to update.
    int groupsOffset() const { return options_.Contains(ceGroupAll) ? 1 : 0; }
    void resetSeriesPage();
    void selectFirstSeries();
    void editSelectedSeries();
    void showStartSheet(TTabSheet& sheet);
    void openSeriesStartTab();
    bool seriesListShown() const;
    bool seriesNodesFollowList() const;
    void putSeriesTabBack();
    TSeriesGroup* currentGroup() const;
    TSeriesGroup* groupAtRow(int row) const;
    void refillGroupsKeepingRow();
    // The grid a PopupData item acts on (this tab's or the series page's); nullptr for none.
    TChartGrid* popupGrid() const;
    // Needs chart_ to be set and the hidden tabs already applied, because it makes nodes just for
    // tabs that are visible at the time.
    void buildTree();
    void treeToolsPageShown();
    void treeAnimationsPageShown();
    // Can be called in any state: a sheet or part that is already in its place is not given a new
    // parent.
    void putTreePagesBack();
    void leaveTreeMode();
    void treeResized(TObject* Sender);

    TPanel* treeHost_ = nullptr;  // owned as a component
    // The three section nodes belong to the tree. They are null outside tree mode and also inside
    // it when their tabs are hidden, so users test them first.
    TTreeNode* seriesNode_ = nullptr;
    TTreeNode* toolsNode_ = nullptr;
    TTreeNode* animationsNode_ = nullptr;
    // The dialog's width without the tree and its splitter, given back when tree mode ends. With a
    // 150 wide tree and a 4 wide splitter, a dialog of 754 is remembered as 600.
    int savedWidth_ = 0;

    TCustomChart* chart_ = nullptr;
    TChartSeries* startSeries_ = nullptr;
    TFormZebSeries* seriesPage_ = nullptr;
    TChartEditorOptions options_ = DefaultChartEditorOptions;
    TChartEditorHiddenTabs hiddenTabs_;
    // -1 stands for no default tab; 0 would already mean cetMain.
    int defaultTab_ = -1;
    int galleryWidth_ = 0;
    int galleryHeight_ = 0;
    bool highlightTabs_ = false;
    bool rememberPosition_ = false;
    bool rememberSize_ = false;
};

// Base for components that open an editor on a chart. It carries the chart and the two events,
// while the dialog itself is left to the derived class.
class TCustomChartEditor : public TComponent {
    TV_CLASS(TCustomChartEditor, TComponent)
public:
    explicit TCustomChartEditor(TComponent* owner);
    ~TCustomChartEditor() override;

    TCustomChart* Chart() const { return chart_; }
    virtual void SetChart(TCustomChart* value);
    // Does nothing at this level, so a component of the base class can be asked to open without
    // any effect.
    virtual void OpenEditorDialog() {}
    const TNotifyEvent& OnShow() const { return onShow_; }
    void SetOnShow(const TNotifyEvent& e) { onShow_ = e; }
    const TNotifyEvent& OnClose() const { return onClose_; }
    void SetOnClose(const TNotifyEvent& e) { onClose_ = e; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomChart* chart_ = nullptr;
    TNotifyEvent onShow_, onClose_;
};

// Keeps the settings from one run of the dialog to the next. The inline setters store values and
// do not reach a dialog that is already open.
class TChartEditor : public TCustomChartEditor {
    TV_CLASS(TChartEditor, TCustomChartEditor)
public:
    explicit TChartEditor(TComponent* owner);

    void SetChart(TCustomChart* value) override;
    // Shows the dialog modally on Chart (nothing without one) and frees it afterwards.
    void OpenEditorDialog() override;

    bool AutoRepaint() const { return autoRepaint_; }
    void SetAutoRepaint(bool value) { autoRepaint_ = value; }
    TChartEditorTab DefaultTab() const { return defaultTab_; }
    void SetDefaultTab(TChartEditorTab value) { defaultTab_ = value; }
    TChartEditorHiddenTabs HideTabs() const { return hideTabs_; }
    void SetHideTabs(TChartEditorHiddenTabs value) { hideTabs_ = value; }
    bool HighLightTabs() const { return highLightTabs_; }
    void SetHighLightTabs(bool value) { highLightTabs_ = value; }
    TChartEditorOptions Options() const { return options_; }
    void SetOptions(TChartEditorOptions value) { options_ = value; }
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
    bool RememberPosition() const { return rememberPosition_; }
    void SetRememberPosition(bool value) { rememberPosition_ = value; }
    TChartSeries* Series() const { return series_; }
    void SetSeries(TChartSeries* value);
    String Title() const { return title_; }
    void SetTitle(const String& value) { title_ = value; }
    bool TreeView() const { return treeView_; }
    void SetTreeView(bool value) { treeView_ = value; }
    int GalleryHeight() const { return galleryHeight_; }
    void SetGalleryHeight(int value) { galleryHeight_ = value; }
    int GalleryWidth() const { return galleryWidth_; }
    void SetGalleryWidth(int value) { galleryWidth_ = value; }
    int Height() const { return height_; }
    void SetHeight(int value) { height_ = value; }
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    const TChangeOrderEvent& OnChangeSeriesOrder() const { return onChangeSeriesOrder_; }
    void SetOnChangeSeriesOrder(const TChangeOrderEvent& e) { onChangeSeriesOrder_ = e; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Takes both by reference: the missing chart has to be ruled out before this point.
    void runDialog(TChartEditForm& form, TCustomChart& chart);

    TChartSeries* series_ = nullptr;
    String title_;
    TChartEditorOptions options_ = DefaultChartEditorOptions;
    TChartEditorHiddenTabs hideTabs_;
    // Unlike the dialog's own field, which starts at -1, this one always names a tab, cetMain at
    // first.
    TChartEditorTab defaultTab_ = cetMain;
    int pixelsPerInch_ = 0;
    int galleryHeight_ = 0;
    int galleryWidth_ = 0;
    int height_ = 0;
    int width_ = 0;
    bool autoRepaint_ = true;
    bool highLightTabs_ = false;
    bool rememberPosition_ = false;
    bool treeView_ = false;
    TChangeOrderEvent onChangeSeriesOrder_;
};

// Wraps a TChartEditForm as a child. Chart, series and editor component are kept as separate
// pointers, so each can be set on its own.
class TChartEditorPanel : public TCustomPanel {
    TV_CLASS(TChartEditorPanel, TCustomPanel)
public:
    explicit TChartEditorPanel(TComponent* owner);
    ~TChartEditorPanel() override;
    void BeforeDestruction() override;

    TCustomChart* Chart() const { return chart_; }
    void SetChart(TCustomChart* value);
    TChartEditor* ChartEditor() const { return editor_; }
    void SetChartEditor(TChartEditor* value);
    TChartSeries* Series() const { return series_; }
    void SetSeries(TChartSeries* value);
    TChartEditForm* Editor() const { return form_; }
    // The embedded dialog is made by the constructor, not written with the panel.
    void GetChildren(const TGetChildProc&, TComponent*) override {}

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Becoming showing (shown itself, or through a parent or a tab) runs the show sequence.
    void CMShowingChanged(TMessage& message) override;
    void Loaded() override;

private:
    // Runs the embedded dialog's show sequence anew.
    void showForm();

    // Because the form is a component owned by the panel, it is freed with the panel and must not
    // be deleted a second time through this pointer.
    TChartEditForm* form_ = nullptr;  // owned as a component
    TCustomChart* chart_ = nullptr;
    TChartEditor* editor_ = nullptr;
    TChartSeries* series_ = nullptr;
};

// The unit's classes and hooks; counted.
void StartChartEditorUnit();
// Goes with StartChartEditorUnit: one call for each start, since starts are counted.
void StopChartEditorUnit();
