/*
 * Runs the chart editor: a form with nested tabs and an optional tree, a component that opens it
 * as a modal dialog, and a panel that embeds it. The form takes a chart, options and a start tab
 * or series first; FormShow then turns these into visible tabs, groups and a selection. Most pages
 * are created when their tab is first shown and refreshed later. LBSeries holds the selected
 * series, which the buttons, the series page and the tree follow. Pointers to charts, series and
 * pages are cleared through Notification when those objects are destroyed.
 */
#include "chart/editor/ChartEditor.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/SeriesGroups.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/TextRoutines.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/editor/AttributeEditorsUnit.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/io/SeriesDataExport.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/ExportForm.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/Gallery.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/SeriesEditorFlags.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "chart/editor/TitlesPage.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/View3DPage.h"
#include "chart/editor/ChartPreview.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/editor/ZebNavigator.h"
#include "chart/editor/pages/CustomSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"

namespace {

// Lets StartChartEditorUnit do its registrations on the first start only, and StopChartEditorUnit
// undo them on the last stop only, when several users start the unit.
TUnitStarts chartEditorStarts;

bool hasFlag(const TChartSeries* series, TSeriesEditorFlag flag) { return HasEditorFlag(series, flag); }

// The count is tested first because series 0 does not exist in an empty chart; such a chart counts
// as having no colours of its own.
bool firstSeriesHasOwnColors(const TCustomChart& chart)
{
    return chart.SeriesList().Count() > 0 && HasOwnColors(*chart.SeriesList().GetSeriesAt(0));
}

bool firstSeriesIsXYZ(const TCustomChart& chart)
{
    return chart.SeriesList().Count() > 0 && chart.SeriesList().GetSeriesAt(0)->IsXYZSeries();
}

// Caption-button height of the window system; it has no metrics here.
constexpr int CaptionButtonHeight = 18;

// A size text of the design: its number, else the design value itself.
int designSize(const char* text, int fallback) { return StrToIntDef(text, fallback); }

// Client size (at 96 pixels per inch) that shows the pages nested several tabs deep whole at the
// platform's font; the design size, made for a smaller font, cuts them.
constexpr int MinimumClientWidth = 600;
constexpr int MinimumClientHeight = 600;

// First showing: the tools page for the chart's tools; later ones refresh it.
void showToolsTab(TChartEditForm& form, TTabSheet& tab, TCustomChart* chart)
{
    // A control on the tab means the page has already been made, so it is only refreshed.
    if (tab.ControlCount() > 0) {
        if (auto* page = dynamic_cast<TFormZebTools*>(tab.Controls(0))) page->RefreshTools();
        return;
    }
    // Without a chart the tab is left empty, so a later showing, once a chart is set, still
    // creates the page.
    if (!chart) return;
    auto* page = new TFormZebTools(&form);
    page->SetTools(&chart->Tools());
    page->SetAlign(alClient);
    EmbedForm(*page, tab);
}

// First showing: the Animations page for the chart's animation tools; later ones refresh it.
void showAnimationsTab(TChartEditForm& form, TTabSheet& tab, TCustomChart* chart)
{
    if (tab.ControlCount() > 0) {
        if (auto* page = dynamic_cast<TFormZebAnimations*>(tab.Controls(0))) page->RefreshPage();
        return;
    }
    if (!chart) return;
    auto* page = new TFormZebAnimations(&form);
    // Read before the page is embedded, since filling the tab changes its size. The difference is
    // what the dialog lacks: a page designed 640 wide that got 590 widens the form by 50, and one
    // that got more than its design size adds 0.
    const int designWidth = page->Width(), designHeight = page->Height();
    page->SetAlign(alClient);
    // The address of the chart's animations travels as an integer, so the page refers to the
    // chart's own collection and the chart must outlive it.
    EmbedEditorForm(*page, tab, reinterpret_cast<std::int64_t>(&chart->Animations()));
    // The page is wider and taller than the dialog's default: a dialog (not an editor embedded in a
    // panel) grows to show it whole; a larger size, stored or chosen, stays.
    if (form.PanBottom->Visible() && form.WindowState() == wsNormal)
        form.SetBounds(form.Left(), form.Top(), form.Width() + std::max(0, designWidth - page->Width()),
                       form.Height() + std::max(0, designHeight - page->Height()));
}

}  // namespace

std::vector<TEditorExtensionHook>& EditorExtensionHooks()
{
    // Created at the first call, so a hook can be added from another unit whatever the order of
    // start-up. Callers get the list itself; the form's own loops run over a copy, so that a hook
    // that adds or removes hooks does not upset them.
    static std::vector<TEditorExtensionHook> hooks;
    return hooks;
}

// ---- dialog ----

TV_PUBLISHED(TChartEditForm)
{
    // Handlers that are wired by name need an entry here under that exact name. GroupsDragOver,
    // GroupsDragDrop and ChartGrid1MouseDown are absent because code attaches them, in FormCreate
    // and RefreshDataTab.
    Method("FormCreate", &TChartEditForm::FormCreate);
    Method("FormShow", &TChartEditForm::FormShow);
    Method("FormDestroy", &TChartEditForm::FormDestroy);
    Method("FormCloseQuery", &TChartEditForm::FormCloseQuery);
    Method("MainPageChange", &TChartEditForm::MainPageChange);
    Method("MainPageChanging", &TChartEditForm::MainPageChanging);
    Method("SubPageChange", &TChartEditForm::SubPageChange);
    Method("SubPageChanging", &TChartEditForm::SubPageChanging);
    Method("BAddGroupClick", &TChartEditForm::BAddGroupClick);
    Method("BDeleteGroupClick", &TChartEditForm::BDeleteGroupClick);
    Method("BRenameGroupClick", &TChartEditForm::BRenameGroupClick);
    Method("SpeedSeriesMouseDown", &TChartEditForm::SpeedSeriesMouseDown);
    Method("GroupsClick", &TChartEditForm::GroupsClick);
    Method("GroupsClickCheck", &TChartEditForm::GroupsClickCheck);
    Method("BMoveUPClick", &TChartEditForm::BMoveUPClick);
    Method("BMoveDownClick", &TChartEditForm::BMoveDownClick);
    Method("BAddSeriesClick", &TChartEditForm::BAddSeriesClick);
    Method("BDeleteSeriesClick", &TChartEditForm::BDeleteSeriesClick);
    Method("BRenameSeriesClick", &TChartEditForm::BRenameSeriesClick);
    Method("BCloneSeriesClick", &TChartEditForm::BCloneSeriesClick);
    Method("BChangeTypeSeriesClick", &TChartEditForm::BChangeTypeSeriesClick);
    Method("LBSeriesClick", &TChartEditForm::LBSeriesClick);
    Method("LBSeriesEditSeries", &TChartEditForm::LBSeriesEditSeries);
    Method("LBSeriesOtherItemsChange", &TChartEditForm::LBSeriesOtherItemsChange);
    Method("LBSeriesRefreshButtons", &TChartEditForm::LBSeriesRefreshButtons);
    Method("LBSeriesRemovedSeries", &TChartEditForm::LBSeriesRemovedSeries);
    Method("ViewSeriesNames1Click", &TChartEditForm::ViewSeriesNames1Click);
    Method("ViewSeriesGroups1Click", &TChartEditForm::ViewSeriesGroups1Click);
    Method("SBMergeSeriesClick", &TChartEditForm::SBMergeSeriesClick);
    Method("PopupListSeriesPopup", &TChartEditForm::PopupListSeriesPopup);
    Method("HideOther1Click", &TChartEditForm::HideOther1Click);
    Method("ShowAll1Click", &TChartEditForm::ShowAll1Click);
    Method("SelectAll1Click", &TChartEditForm::SelectAll1Click);
    Method("SelectNone1Click", &TChartEditForm::SelectNone1Click);
    Method("SBGridTextClick", &TChartEditForm::SBGridTextClick);
    Method("SBGridColClick", &TChartEditForm::SBGridColClick);
    Method("SBGrid3DClick", &TChartEditForm::SBGrid3DClick);
    Method("SBGridXClick", &TChartEditForm::SBGridXClick);
    Method("SBGridVisualsClick", &TChartEditForm::SBGridVisualsClick);
    Method("SBCopyDataClick", &TChartEditForm::SBCopyDataClick);
    Method("PopupDataPopup", &TChartEditForm::PopupDataPopup);
    Method("EditColor1Click", &TChartEditForm::EditColor1Click);
    Method("DefaultColor1Click", &TChartEditForm::DefaultColor1Click);
    Method("Makenullpoint1Click", &TChartEditForm::Makenullpoint1Click);
    Method("Insertrow1Click", &TChartEditForm::Insertrow1Click);
    Method("Deleterow1Click", &TChartEditForm::Deleterow1Click);
    Method("extfont1Click", &TChartEditForm::extfont1Click);
    Method("TreeChange", &TChartEditForm::TreeChange);
    Method("PopupTreePopup", &TChartEditForm::PopupTreePopup);
    Method("AddSubAxis1Click", &TChartEditForm::AddSubAxis1Click);
    Method("DeleteSubAxis1Click", &TChartEditForm::DeleteSubAxis1Click);
}

TChartEditForm::TChartEditForm(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TChartEditForm"); }

TChartEditForm::~TChartEditForm() = default;

void TChartEditForm::Loaded()
{
    TForm::Loaded();
    TChartEditFormControls::FindControls(*this);
}

// Clears the form's pointers as the objects behind them are destroyed. LBSeries and Tree are
// included because the form's own controls can go before other components whose notices still
// arrive here.
void TChartEditForm::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == chart_) chart_ = nullptr;
    if (component == startSeries_) startSeries_ = nullptr;
    if (component == LBSeries) LBSeries = nullptr;
    if (component == Tree) Tree = nullptr;
    forgetToolNode(component);
    if (component == seriesPage_) {
        seriesPage_ = nullptr;
        // The list was given the items of the page's CBSeries in ShowSeriesPage. They go with the
        // page, so the list has to let go of them, unless it is gone itself.
        if (LBSeries) LBSeries->SetOtherItems(nullptr);
    }
}

void TChartEditForm::SetStartSeries(TChartSeries* value)
{
    startSeries_ = value;
    // Asks for a notice so that Notification can clear startSeries_ if the series is destroyed
    // before FormShow uses it.
    if (startSeries_) startSeries_->FreeNotification(this);
}

// Sets the defaults and reads the stored preferences. The setters that runDialog or a panel calls
// afterwards override these values, so they must not be called before this has run.
void TChartEditForm::FormCreate(TObject*)
{
    const int ppi = Screen->PixelsPerInch();
    // The design size of 414 by 347 is scaled from 96 pixels per inch in whole numbers: at 120 it
    // becomes 517 by 433. The caption term adds nothing while CaptionButtonHeight is 18.
    // GrowClientTo then applies the minimum client size.
    const int height = designSize("347", 347) * ppi / 96 + CaptionButtonHeight - 18;
    SetBounds(Left(), Top(), designSize("414", 414) * ppi / 96, height);
    GrowClientTo(*this, MinimumClientWidth, MinimumClientHeight);
    chart_ = nullptr;
    SetCaption(String());
    // Minus 1 means that no start tab was asked for; FormShow then selects the first series unless
    // a start series is set.
    defaultTab_ = -1;
    options_ = DefaultChartEditorOptions;
    MainPage->SetActivePage(TabChart);
    SubPage->SetActivePage(TabSeriesList);
    hiddenTabs_ = {};
    rememberPosition_ = ReadEditorBool("RememberPosition", true);
    rememberSize_ = ReadEditorBool("RememberSize", true);
    Tree->SetVisible(ReadEditorBool("TreeMode", true));
    Tree->SetWidth(ReadEditorInteger("TreeWidth", Tree->Width()));
    // The stored text holds name, size and colour as fields 1 to 3. Each is applied by itself: an
    // empty name, a size that is not a positive number or a colour that is not a number leaves
    // that part of the font as it was.
    const String font = ReadEditorString("DefaultEditorFont", String());
    if (!font.empty()) {
        const String name = PickField(font, 1);
        if (!name.empty()) Font()->SetName(name);
        const int size = StrToIntDef(PickField(font, 2), 0);
        if (size > 0) Font()->SetSize(size);
        const String colorText = PickField(font, 3);
        int color = 0;
        if (TryStrToInt(colorText, color)) Font()->SetColor(static_cast<TColor>(color));
    }
    // Adds the group option when the last session left it on; FormDestroy writes it back under the
    // same key.
    if (ReadEditorBool("SeriesGroups", false)) options_ += TChartEditorOptions{ceGroups};
    galleryWidth_ = galleryHeight_ = 0;
    Groups->SetOnClickCheck(TNotifyEvent(this, &TChartEditForm::GroupsClickCheck));
    Groups->SetOnDragOver(TDragOverEvent(this, &TChartEditForm::GroupsDragOver));
    Groups->SetOnDragDrop(TDragDropEvent(this, &TChartEditForm::GroupsDragDrop));
    LBSeries->SetOtherItems(nullptr);
}

void TChartEditForm::SetChart(TCustomChart* value)
{
    // Compared by hand: the old chart's notice goes before the new one is taken.
    if (value != chart_) {
        if (chart_) chart_->RemoveFreeNotification(this);
        chart_ = value;
        if (chart_) chart_->FreeNotification(this);
        // Only done when the chart changes. FormShow gives the list the chart again, because the
        // form can be shown more than once with the same one.
        LBSeries->SetChart(chart_);
    }
    // Without a chart the pages are locked, as many of their handlers have nothing to work on.
    MainPage->SetEnabled(chart_ != nullptr);
    SubPage->SetEnabled(chart_ != nullptr);
    // PanBottom is hidden when the form sits in a panel, and then the stored placement does not
    // apply. rememberPosition_ and rememberSize_ are read here, so they must be set before the
    // chart.
    if (chart_ && PanBottom->Visible()) LoadFormPlacement(*this, EditorRegistryKey, rememberPosition_, rememberSize_);
    // A stored width below 10 is raised to 10, so the tree keeps a strip that can be seen and
    // widened.
    Tree->SetWidth(std::max(10, ReadEditorInteger("TreeWidth", Tree->Width())));
}

// Fills the form for the present chart. It can run several times: TChartEditorPanel hides and
// shows the form again whenever what it shows has to be rebuilt.
void TChartEditForm::FormShow(TObject*)
{
    ViewSeriesGroups1->SetChecked(options_.Contains(ceGroups));
    TBitmap up, down;
    LoadArrowBitmaps(up, down);
    BMoveUP->SetGlyph(&up);
    BMoveDown->SetGlyph(&down);
    // The tools and animations tabs are offered only when at least one type is registered for
    // them.
    TabTools->SetTabVisible(RegisteredToolTypes().Count() > 0);
    TabAnimations->SetTabVisible(RegisteredAnimationTypes().Count() > 0);
    // As a dialog it cannot be shrunk below the size its pages fit, or below the smaller size the
    // program opened it at; embedded in a panel, the panel decides.
    if (PanBottom->Visible()) {
        // Width minus client width is the frame. A window 700 wide with a client area of 684 has a
        // frame of 16, so its minimum is 616; one opened at 400 keeps 400 as its minimum.
        Constraints()->SetMinWidth(std::min(Width(), MinimumClientWidth + Width() - ClientWidth()));
        Constraints()->SetMinHeight(std::min(Height(), MinimumClientHeight + Height() - ClientHeight()));
    }
    // A panel shows its form before it has a chart, so the rest waits for the showing that follows
    // SetChart.
    if (!chart_) return;
    SpeedSeries->SetVisible(options_.Contains(ceGroups));
    LBSeries->SetChart(chart_);
    // A caption given beforehand, such as the component's title, is kept; only an empty one is
    // replaced by the chart's name.
    if (Caption().empty()) SetCaption(Format("Editing %s", {chart_->Name()}));
    // Comes before the start tab is chosen, because SelectStartTab looks for a tab that is still
    // visible.
    ApplyHiddenTabs();
    // Hooks are called here with no tab, once for each showing; MainPageChange calls them again
    // with the tab that was opened.
    for (const TEditorExtensionHook& hook : std::vector<TEditorExtensionHook>(EditorExtensionHooks()))
        hook(*this, chart_, nullptr, *MainPage);
    // The tree first: building it shows the series list, and the start tab and series choose
    // their nodes in it after that.
    if (Tree->Visible()) buildTree();
    UpdateGroupsPanel();
    ChartGrid1->SetEditSeriesStructure(true);
    ChartGrid1->SetShowColors(firstSeriesHasOwnColors(*chart_));
    if (defaultTab_ != -1) SelectStartTab();
    if (startSeries_) {
        LBSeries->ClearSelection();
        // The old selection is cleared first, so that in a multiple selection list the start
        // series is the only one selected.
        LBSeries->SelectSeries(startSeries_);
        editSelectedSeries();
    } else if (defaultTab_ == -1) {
        selectFirstSeries();
    }
    // Without the tree, a start series has by now opened the Series tab, so the list does not
    // count as shown and its selection is kept. The two series start tabs are handled here because
    // SelectStartTab passes over them.
    if (seriesListShown()) {
        if (LBSeries->Count() == 0)
            RefreshButtons();
        else if (defaultTab_ == cetSeriesGeneral || defaultTab_ == cetSeriesMarks)
            openSeriesStartTab();
        else
            selectFirstSeries();
    } else {
        RefreshButtons();
    }
}

void TChartEditForm::FormDestroy(TObject*)
{
    // Tree mode is left before anything is saved, while the form's controls still exist.
    leaveTreeMode();
    WriteEditorBool("SeriesGroups", options_.Contains(ceGroups));
    // The same conditions as for loading in SetChart, so an embedded form or one without a chart
    // leaves the stored placement alone.
    if (chart_ && PanBottom->Visible()) SaveFormPlacement(*this, EditorRegistryKey, rememberPosition_, rememberSize_);
}

void TChartEditForm::FormCloseQuery(TObject*, bool& CanClose)
{
    CanClose = true;
    // The series page may refuse, and its answer decides whether the form closes. MainPageChanging
    // asks it the same question before another tab is opened.
    if (seriesPage_) seriesPage_->FormCloseQuery(seriesPage_, CanClose);
}

void TChartEditForm::ApplyHiddenTabs()
{
    // Indexed by TChartEditorTab, so the order must follow that enumeration. Null entries have no
    // sheet on this form. The series General and Marks tabs are hidden in ShowSeriesPage, and the
    // native export tab in MainPageChange.
    TTabSheet* const byTab[] = {TabSeriesList, TabGeneral, TabAxis,   TabTitle,  TabLegend, TabPanel,
                                TabPaging,     TabWalls,   Tab3D,     nullptr,   nullptr,   TabSeries,
                                TabData,       TabExport,  nullptr,   TabTools,  TabAnimations, TabPrint};
    for (int t = cetMain; t <= cetPrintPreview; ++t)
        if (hiddenTabs_.Contains(static_cast<TChartEditorTab>(t)) && byTab[t]) byTab[t]->SetTabVisible(false);
    bool anySub = false;
    for (int i = 0; i < SubPage->PageCount(); ++i) anySub = anySub || SubPage->Pages(i)->TabVisible();
    // With each of its inner pages hidden, the Chart tab would open on nothing, so it is hidden
    // too.
    if (!anySub) TabChart->SetTabVisible(false);
}

// Data, Export, Tools, Animations and Print are shown directly. The chart pages go through a
// search, because the one asked for may be hidden.
void TChartEditForm::SelectStartTab()
{
    switch (defaultTab_) {
    case cetSeriesData: return showStartSheet(*TabData);
    case cetExport: return showStartSheet(*TabExport);
    case cetTools: return showStartSheet(*TabTools);
    case cetAnimations: return showStartSheet(*TabAnimations);
    case cetPrintPreview: return showStartSheet(*TabPrint);
    default: break;
    }
    // The remaining values have no sheet among the chart pages. FormShow opens the series General
    // and Marks tabs later, through openSeriesStartTab.
    if (defaultTab_ < cetMain || defaultTab_ > cet3D) return;
    // By their places on SubPage: in tree mode a sheet may stand in the tree's host panel.
    TTabSheet* const sheets[] = {TabSeriesList, TabGeneral, TabAxis,  TabTitle, TabLegend,
                                 TabPanel,      TabPaging,  TabWalls, Tab3D};
    const int last = static_cast<int>(std::size(sheets)) - 1;
    int found = -1;
    // Looks from the wanted place to the end, then back towards the start. If place 5 is hidden
    // and 6 is visible, 6 is taken; if 5 to 8 are hidden, place 4 is tried next. The index is the
    // tab value itself, so this array must follow the enumeration as well.
    for (int i = defaultTab_; i <= last && found < 0; ++i)
        if (sheets[i]->TabVisible()) found = i;
    for (int i = defaultTab_; i >= 0 && found < 0; --i)
        if (sheets[i]->TabVisible()) found = i;
    if (found >= 0) {
        // Stored so that the tests FormShow makes afterwards see the tab that was really opened.
        defaultTab_ = found;
        return showStartSheet(*sheets[found]);
    }
    // Reached only when none of the chart pages is visible; the first visible main tab in this
    // order is shown instead.
    for (TTabSheet* tab : {TabData, TabTools, TabAnimations, TabExport, TabPrint})
        if (tab->TabVisible()) return showStartSheet(*tab);
}

// In tree mode a tab is shown by its node.
void TChartEditForm::showStartSheet(TTabSheet& sheet)
{
    if (Tree->Visible() && treeHost_) return SelectTreeNode(&sheet);
    // The change handler is called by hand after the active page is set, since the handler is what
    // creates or refreshes the page's contents.
    if (sheet.PageControl() == SubPage) {
        SubPage->SetActivePage(&sheet);
        return SubPageChange(SubPage);
    }
    MainPage->SetActivePage(&sheet);
    MainPageChange(MainPage);
}

// The series page opens on the tab the editor was asked to start with; the page's query locks
// its controls while the tab is filled, whatever it answers.
void TChartEditForm::openSeriesStartTab()
{
    // The series page shows the selected row, so a row is needed first. With an empty list no page
    // is made, and the check on seriesPage_ below ends the routine.
    if (LBSeries->CurrentRow() < 0) selectFirstSeries();
    editSelectedSeries();
    if (!seriesPage_) return;
    TPageControl& pages = *seriesPage_->PageSeries;
    bool allow = true;
    seriesPage_->PageSeriesChanging(&pages, allow);
    pages.SetActivePage(defaultTab_ == cetSeriesGeneral ? seriesPage_->TabGeneral : seriesPage_->TabMarks);
    seriesPage_->PageSeriesChange(&pages);
}

// The show sequence runs before the window is on screen: the list counts as shown when its tabs
// are the active ones, or in tree mode when its tab is the page the tree shows.
bool TChartEditForm::seriesListShown() const
{
    if (!LBSeries->Visible()) return false;
    if (Tree->Visible() && treeHost_) return TabSeriesList->Parent() == treeHost_;
    return MainPage->ActivePage() == TabChart && SubPage->ActivePage() == TabSeriesList;
}

void TChartEditForm::selectFirstSeries()
{
    if (LBSeries->Count() == 0) return;
    if (LBSeries->CanFocus()) LBSeries->SetFocus();
    LBSeries->SetItemIndex(0);
    // In a multiple selection list the item index only places the focus; the row has to be
    // selected as well for the buttons to see a series.
    if (LBSeries->MultiSelect()) LBSeries->SetSelected(0, true);
    RefreshButtons();
}

// ---- page changes ----

void TChartEditForm::MainPageChanging(TObject*, bool& AllowChange)
{
    AllowChange = true;
    if (seriesPage_) seriesPage_->FormCloseQuery(seriesPage_, AllowChange);
    // The highlight is taken off only when the change goes ahead; if the series page refuses, its
    // tab stays active and keeps it.
    if (AllowChange && highlightTabs_ && MainPage->ActivePage()) MainPage->ActivePage()->SetHighlighted(false);
}

// Creates or refreshes what the newly active main tab shows. Tabs with their own filling return
// early or are skipped before the hooks, which thus get only the remaining ones.
void TChartEditForm::MainPageChange(TObject*)
{
    TTabSheet* tab = MainPage->ActivePage();
    if (highlightTabs_ && tab) tab->SetHighlighted(true);
    if (tab == TabSeries) return ShowSeriesPage();
    if (tab == TabData) return RefreshDataTab();
    if (tab == TabExport) {
        // The export form is made at the first showing and kept. The lines after this block run at
        // each showing, to bring the form up to date with the hidden tabs and the chart.
        if (TabExport->ControlCount() == 0) {
            auto* form = new TZebExportForm(this);
            form->SetAlign(alClient);
            EmbedEditorForm(*form, *TabExport, reinterpret_cast<std::int64_t>(chart_));
            // The Close button belongs to the form when it stands alone; inside the tab it would
            // have no window of its own to close.
            if (form->BClose) form->BClose->Hide();
        }
        auto* form = dynamic_cast<TZebExportForm*>(TabExport->Controls(0));
        if (!form) return;
        form->CBFileSize->SetChecked(false);
        form->TabNative->SetTabVisible(!hiddenTabs_.Contains(cetExportNative));
        form->UpdateButtons();
        return;
    }
    if (tab == TabTools) {
        showToolsTab(*this, *TabTools, chart_);
        return treeToolsPageShown();
    }
    if (tab == TabAnimations) {
        showAnimationsTab(*this, *TabAnimations, chart_);
        return treeAnimationsPageShown();
    }
    if (tab == TabPrint && TabPrint->ControlCount() == 0 && chart_) {
        auto* preview = new TChartPreview(this);
        preview->SetAlign(alClient);
        EmbedEditorForm(*preview, *TabPrint, reinterpret_cast<std::int64_t>(chart_));
        preview->PanelClose->Hide();
    } else if (tab == TabPrint && TabPrint->ControlCount() > 0) {
        // The chart may have changed on the other tabs since the page was drawn.
        if (auto* preview = dynamic_cast<TChartPreview*>(TabPrint->Controls(0)); preview && preview->PreviewPanel())
            preview->PreviewPanel()->Invalidate();
    }
    if (tab == TabTools || tab == TabAnimations || tab == TabPrint) return;
    // These hooks receive the opened tab, so an extension can fill its own sheet at that moment.
    for (const TEditorExtensionHook& hook : std::vector<TEditorExtensionHook>(EditorExtensionHooks()))
        hook(*this, chart_, tab, *MainPage);
}

void TChartEditForm::SubPageChanging(TObject*, bool& AllowChange)
{
    AllowChange = true;
    if (highlightTabs_ && SubPage->ActivePage()) SubPage->ActivePage()->SetHighlighted(false);
}

// The chart pages (General, Axis ...) come with their own units; a page whose class is not
// registered leaves its tab empty.
void TChartEditForm::SubPageChange(TObject* Sender)
{
    TTabSheet* tab = SubPage->ActivePage();
    if (highlightTabs_ && tab) tab->SetHighlighted(true);
    // Only a change that comes from SubPage moves the tree's selection. A call with another sender
    // shows the page without touching the tree.
    if (Sender == SubPage && tab) SelectTreeNode(tab);
    // Pages that already exist are brought up to date here, as their values may have changed while
    // another page was open.
    if (tab == TabAxis && tab->ControlCount() > 0)
        if (auto* axisPage = dynamic_cast<TFormZebAxis*>(tab->Controls(0))) axisPage->PageAxisChange(axisPage);
    if (tab == Tab3D && tab->ControlCount() > 0)
        if (auto* page3D = dynamic_cast<TFormZeb3D*>(tab->Controls(0))) page3D->UpdateEnabling();
    // A tab with a control on it already has its page. The series list is part of the form's
    // design and needs none.
    if (!chart_ || !tab || tab == TabSeriesList || tab->ControlCount() > 0) return;
    static const char* const pageClasses[] = {"",               "TFormZebGeneral", "TFormZebAxis",
                                              "TFormZebTitle",  "TFormZebLegend",  "TFormZebPanel",
                                              "TFormZebPage",   "TFormZebWall",    "TFormZeb3D"};
    // The place on SubPage picks the class name: place 2 gives TFormZebAxis. Place 0 is the series
    // list, so the table starts with an unused entry, and moving a sheet means moving its name
    // too.
    const int index = tab->PageIndex();
    if (index <= 0 || index > 8) return;
    const TMetaClass* cls = FindControlGroupClass(pageClasses[index]);
    // Created through its registered name, so the form does not construct the page classes
    // directly. The form becomes the owner and destroys the page.
    auto* page = cls ? dynamic_cast<TCustomForm*>(cls->CreateInstance(this)) : nullptr;
    if (!page) return;
    page->SetAlign(alClient);
    MatchParentFormScale(*page);
    // A custom axis turning horizontal or vertical moves the series page's axis rows.
    if (auto* axisPage = dynamic_cast<TFormZebAxis*>(page))
        axisPage->OnChangeHorizAxis = [this](TChartAxis*) { resetSeriesPage(); };
    // Embedded before it is translated, with the chart's address passed as an integer for the page
    // to work on.
    EmbedEditorForm(*page, *tab, reinterpret_cast<std::int64_t>(chart_));
    // A title's text is the user's, not the editor's to translate.
    if (auto* titles = dynamic_cast<TFormZebTitle*>(page))
        LocalizeControlExcept(*page, {titles->TitleTextControl(), titles->PageControlTitle});
    else
        LocalizeControl(*page);
}

// ---- series list ----

void TChartEditForm::putSeriesTabBack()
{
    // Merging the series page into the list takes TabSeries off MainPage. This returns it, and
    // does nothing while the tab still has a page control.
    if (!TabSeries->PageControl()) TabSeries->SetPageControl(MainPage);
}

// Shows the page of the list's selected series. The page is made once; the first branch wires it
// to the list, and later calls only hand it the present series.
void TChartEditForm::ShowSeriesPage()
{
    if (!seriesPage_) {
        seriesPage_ = new TFormZebSeries(this);
        // The page's series box becomes the list's second set of items. FillItems below then fills
        // both, so a row in one is the same row in the other, which LBSeriesOtherItemsChange
        // relies on.
        LBSeries->SetOtherItems(seriesPage_->CBSeries->Items());
        seriesPage_->SeriesListBox = LBSeries;
        seriesPage_->SetBorderIcons({});
        seriesPage_->SetBorderStyle(bsNone);
        seriesPage_->SetParent(TabSeries);
        seriesPage_->SetAlign(alClient);
        // The three tab choices are made before the page gets its first series, so that they
        // already hold when it lays out its tabs.
        seriesPage_->ShowDataSourceTab = options_.Contains(ceDataSource);
        seriesPage_->ShowGeneralTab = !hiddenTabs_.Contains(cetSeriesGeneral);
        seriesPage_->ShowMarksTab = !hiddenTabs_.Contains(cetSeriesMarks);
        seriesPage_->SetCurrentSeries(LBSeries->SelectedSeries());
        LBSeries->FillItems(LBSeries->SelectedSeries());
        // The page's grid shares the data menu with the grid on the Data tab; popupGrid() finds
        // out which of them opened it.
        seriesPage_->ChartGrid1->SetPopupMenu(PopupData);
        // Keeps the tree's series nodes in step with series that are added, removed or reordered
        // by whatever means, not only through the list's buttons.
        seriesPage_->OnSeriesEvent = [this](TObject*, TZebEvent& event) {
            const auto* e = dynamic_cast<const TZebSeriesEvent*>(&event);
            if (e && (e->Kind == seAdded || e->Kind == seRemoving || e->Kind == seOrderChanged)) FillSeriesNodes();
        };
        MatchParentFormScale(*seriesPage_);
        if (seriesPage_->ParentFont()) seriesPage_->SetFont(TabSeries->Font());
        seriesPage_->Show();
        // The series box is left out because its entries are the chart's series, not texts of the
        // editor.
        LocalizeControlExcept(*seriesPage_, {seriesPage_->CBSeries});
    } else {
        seriesPage_->SetCurrentSeries(LBSeries->SelectedSeries());
    }
    putSeriesTabBack();
    seriesPage_->SelectCurrentSeries();
}

// Rebuilds the page for the selected series. The tabs that belong to a series class go first,
// since after a type change they would describe the old class.
void TChartEditForm::resetSeriesPage()
{
    if (!seriesPage_) return;
    putSeriesTabBack();
    seriesPage_->RemoveClassTabs();
    seriesPage_->SetCurrentSeries(LBSeries->SelectedSeries());
}

// Works out from the options, the selection and the series' flags which actions are open. A series
// inherited from an ancestor form may be neither deleted nor given another type.
void TChartEditForm::RefreshButtons()
{
    if (!chart_) return;
    // The row's own series: rows skip series that editors do not show.
    TChartSeries* series = LBSeries->SelectedSeries();
    // current is false without a series, and the flag tests below stand behind it, so they are not
    // reached with a null series.
    const bool current = chart_->SeriesList().Count() > 0 && LBSeries->Enabled() && LBSeries->Visible() && series;
    const bool inherited = series && series->ComponentState().Contains(csAncestor);
    const bool several = LBSeries->SelCount() >= 2;
    // Adding also needs the hook that opens the gallery; without one the button stays disabled
    // whatever the options say.
    BAddSeries->SetEnabled(options_.Contains(ceAdd) && static_cast<bool>(AddSeriesGalleryHook));
    LBSeries->SetAllowAddSeries(options_.Contains(ceAdd));
    const bool canDelete = current && !inherited && options_.Contains(ceDelete) && !hasFlag(series, sefFixed) &&
                           !hasFlag(series, sefNoDelete);
    BDeleteSeries->SetEnabled(canDelete);
    LBSeries->SetAllowDeleteSeries(canDelete);
    LBSeries->SetAskDelete(options_.Contains(ceAskDelete));
    if (!options_.Contains(ceEditData)) ChartGrid1->SetReadOnly(true);
    // Renaming, cloning and moving work on a single series, so they are closed when two or more
    // rows are selected. Deleting and changing the type stay open for several.
    BRenameSeries->SetEnabled(current && !several && options_.Contains(ceTitle));
    const bool canChange = current && !inherited && options_.Contains(ceChange) && !hasFlag(series, sefNoTypeChange);
    BChangeTypeSeries->SetEnabled(canChange && static_cast<bool>(ChangeSeriesTypeGalleryHook));
    if (!canChange && LBSeries->ShowSeriesIcon() && LBSeries->EnableChangeType()) LBSeries->SetEnableChangeType(false);
    BCloneSeries->SetEnabled(current && !several && options_.Contains(ceClone) && !hasFlag(series, sefFixed) &&
                             !hasFlag(series, sefNoClone));
    if (current && !several) {
        // The end rows can move one way only: with three rows, row 0 can go down, row 2 can go up
        // and row 1 can do both.
        BMoveDown->SetEnabled(LBSeries->CurrentRow() < LBSeries->Count() - 1);
        BMoveUP->SetEnabled(LBSeries->CurrentRow() > 0);
    } else {
        BMoveDown->SetEnabled(false);
        BMoveUP->SetEnabled(false);
    }
    const bool order = options_.Contains(ceOrderSeries);
    LBSeries->SetEnableDragSeries(order);
    BMoveUP->SetVisible(order);
    BMoveDown->SetVisible(order);
    // While the page is merged under the list it follows the selection, so each refresh shows the
    // selected series again.
    if (current && SBMergeSeries->Checked()) ShowSeriesPage();
}

void TChartEditForm::BMoveUPClick(TObject*) { LBSeries->MoveUp(); }

void TChartEditForm::BMoveDownClick(TObject*) { LBSeries->MoveDown(); }

void TChartEditForm::BAddSeriesClick(TObject*)
{
    putSeriesTabBack();
    TChartSeries* series = LBSeries->AddSeries();
    // The list may be showing one group only. Unless the new series joins that group, it would not
    // appear there after being added.
    if (series && PanelGroups->Visible() && currentGroup()) {
        currentGroup()->AppendSeries(series);
        LBSeries->RefreshItems();
    }
    // A series with a function calculates its points from other data, so its page opens straight
    // on the data source tab. ShowSeriesPage runs first because it creates seriesPage_ when there
    // is none.
    if (series && series->FunctionObject()) {
        MainPage->SetActivePage(TabSeries);
        ShowSeriesPage();
        seriesPage_->PageSeries->SetActivePage(seriesPage_->TabDataSource);
        seriesPage_->PageSeriesChange(seriesPage_->PageSeries);
    }
    if (LBSeries->CanFocus()) LBSeries->SetFocus();
}

void TChartEditForm::BDeleteSeriesClick(TObject*)
{
    putSeriesTabBack();
    LBSeries->DeleteSelected();
    if (seriesPage_) {
        // The page lets go of the deleted series before resetSeriesPage gives it the one now
        // selected in the list.
        seriesPage_->SetCurrentSeries(nullptr);
        resetSeriesPage();
    }
}

void TChartEditForm::BRenameSeriesClick(TObject*)
{
    // The node is found by its series and takes the row's text, so it follows whether the list
    // shows names or titles.
    if (LBSeries->RenameSelected() && Tree->Visible())
        if (TTreeNode* node = Tree->Items()->FindData(LBSeries->SelectedSeries()))
            node->SetText(LBSeries->Items()->Get(LBSeries->CurrentRow()));
    if (PanBottom->Visible() && LBSeries->CanFocus()) SetActiveControl(LBSeries);
}

void TChartEditForm::BCloneSeriesClick(TObject*) { LBSeries->CloneSelected(); }

void TChartEditForm::BChangeTypeSeriesClick(TObject*)
{
    LBSeries->ChangeTypeOfSelected();
    // The replaced series may need other tabs, so the page is rebuilt after the change.
    resetSeriesPage();
}

void TChartEditForm::LBSeriesClick(TObject*) { RefreshButtons(); }

void TChartEditForm::LBSeriesRefreshButtons(TObject*)
{
    RefreshButtons();
    // The nodes are rebuilt only when they differ from the rows. This runs at each refresh of the
    // list, and needless rebuilding would disturb the tree. seriesNode_ is null without the tree.
    if (seriesNode_ && !seriesNodesFollowList()) FillSeriesNodes();
}

// Rows moved in the list (buttons or dragging) leave the count as it was.
bool TChartEditForm::seriesNodesFollowList() const
{
    // Needs seriesNode_. Equal counts make each index valid on both sides; the loop then catches a
    // changed order. Rows A, B, C turned into B, A, C keep the count of 3 but fail at row 0.
    if (seriesNode_->Count() != LBSeries->Count()) return false;
    for (int i = 0; i < LBSeries->Count(); ++i)
        if (seriesNode_->Item(i)->Data() != LBSeries->SeriesAt(i)) return false;
    return true;
}

void TChartEditForm::LBSeriesEditSeries(TChartListBox*, int) { editSelectedSeries(); }

// The selected series' node in tree mode, else the Series tab, shows its page.
void TChartEditForm::editSelectedSeries()
{
    if (LBSeries->CurrentRow() < 0) return;
    if (Tree->Visible())
        if (TTreeNode* node = Tree->Items()->FindData(LBSeries->SelectedSeries())) {
            // Selecting the node makes the tree show the page, so nothing more is done here. A
            // series without a node falls through to the Series tab.
            if (!node->Selected()) Tree->SetSelected(node);
            return;
        }
    MainPage->SetActivePage(TabSeries);
    ShowSeriesPage();
}

void TChartEditForm::LBSeriesOtherItemsChange(TObject*)
{
    if (!seriesPage_) return;
    putSeriesTabBack();
    seriesPage_->CBSeries->SetItemIndex(LBSeries->CurrentRow());
}

void TChartEditForm::LBSeriesRemovedSeries(TChartListBox*, TCustomChartSeries*) { FillSeriesNodes(); }

// ---- groups ----

TSeriesGroup* TChartEditForm::currentGroup() const
{
    // The offset discounts the rows that stand before the groups. With an offset of 1, row 2 is
    // group 1, while row 0 gives -1 and so no group. No selected row gives none either.
    if (!chart_ || !chart_->SeriesGroups()) return nullptr;
    const int index = Groups->ItemIndex() - groupsOffset();
    return index >= 0 && index < chart_->SeriesGroups()->Count() ? chart_->SeriesGroups()->GetGroup(index) : nullptr;
}

void TChartEditForm::UpdateGroupsPanel()
{
    const bool groups = options_.Contains(ceGroups);
    ShowControls(groups, {BAddGroup, BDeleteGroup, BRenameGroup, PanelGroups, Splitter1});
    // Filled after the controls are shown, because FillGroups leaves at once while the panel is
    // hidden.
    if (groups) FillGroups();
    SpeedSeries->SetLeft(LBSeries->Left());
}

void TChartEditForm::FillGroups()
{
    // The show sequence fills it before the window is on screen.
    if (!PanelGroups->Visible() || !chart_) return;
    // Remembers the selected row across the refill; no selection counts as row 0. If row 4 was
    // selected and only 3 rows remain, the minimum below gives row 2.
    const int row = std::max(0, Groups->ItemIndex());
    Groups->Items()->Clear();
    if (options_.Contains(ceGroupAll)) {
        Groups->Items()->Add("(all)");
        Groups->SetChecked(0, chart_->SeriesList().IsEverySeriesActive());
    }
    if (TSeriesGroups* groups = chart_->SeriesGroups())
        for (int i = 0; i < groups->Count(); ++i) {
            TSeriesGroup* group = groups->GetGroup(i);
            const int at = Groups->Items()->Add(group->Name());
            const TSeriesGroupActive active = group->Active();
            // A group with some of its series visible shows a greyed box; GroupsClickCheck
            // translates the three states back the same way.
            Groups->SetState(at, active == gaYes ? cbChecked : active == gaNo ? cbUnchecked : cbGrayed);
        }
    if (Groups->Count() > 0) Groups->SetItemIndex(std::min(row, Groups->Count() - 1));
    // Called by hand so that the series list is filtered by the group now selected, which may not
    // be the one from before the refill.
    GroupsClick(Groups);
}

void TChartEditForm::refillGroupsKeepingRow() { FillGroups(); }

TSeriesGroup* TChartEditForm::groupAtRow(int row) const
{
    // The same reckoning as currentGroup, but for a given row: dragging has to look at the row
    // under the mouse, not the selected one. The "(all)" row gives null.
    const int index = row - groupsOffset();
    return chart_ && chart_->SeriesGroups() && index >= 0 && index < chart_->SeriesGroups()->Count()
               ? chart_->SeriesGroups()->GetGroup(index)
               : nullptr;
}

void TChartEditForm::GroupsDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept)
{
    auto* list = dynamic_cast<TChartListBox*>(Source);
    // With true as its last argument the lookup gives -1 below the last row, so a drop on the
    // empty area is refused.
    const int row = Groups->ItemAtPos(Point(X, Y), true);
    Accept = list && row >= 0;
    if (!Accept) return;
    TSeriesGroup* group = groupAtRow(row);
    TChartSeries* series = list->SelectedSeries();
    // A group that already contains the series refuses it. The "(all)" row has no group and keeps
    // the answer from above.
    if (group) Accept = series && !group->Series().Contains(series);
}

// Dropping moves the series from the current group to the row's; onto "(all)" it only leaves it.
void TChartEditForm::GroupsDragDrop(TObject*, TObject* Source, int X, int Y)
{
    auto* list = dynamic_cast<TChartListBox*>(Source);
    TChartSeries* series = list ? list->SelectedSeries() : nullptr;
    const int row = Groups->ItemAtPos(Point(X, Y), true);
    if (!series || row < 0) return;
    TSeriesGroup* target = groupAtRow(row);
    if (target && !target->Series().Contains(series)) target->AppendSeries(series);
    // Read before FillGroups, as that resets the selected row and the current group with it.
    TSeriesGroup* current = currentGroup();
    // The series stays in its group when it is dropped on the group it came from.
    if (current && current != target) current->Series().Remove(series);
    FillGroups();
    // Selects the row dropped on, so the list then shows the group that received the series.
    Groups->SetItemIndex(row);
    GroupsClick(Groups);
}

void TChartEditForm::GroupsClick(TObject*)
{
    // A null group, as on the "(all)" row, takes the filter off the list. That row stands for no
    // group, so it can be neither deleted nor renamed.
    LBSeries->SetSeriesGroup(currentGroup());
    const bool enabled = Groups->ItemIndex() >= groupsOffset();
    BDeleteGroup->SetEnabled(enabled);
    BRenameGroup->SetEnabled(enabled);
}

void TChartEditForm::GroupsClickCheck(TObject*)
{
    if (!chart_) return;
    const int row = Groups->ItemIndex();
    // The "(all)" row switches each series of the chart at once. The refill then brings the boxes
    // of the groups in line.
    if (options_.Contains(ceGroupAll) && row == 0) {
        chart_->SeriesList().SetEverySeriesActive(Groups->Checked(0));
        FillGroups();
        return;
    }
    if (TSeriesGroup* group = currentGroup()) {
        const TCheckBoxState state = Groups->State(row);
        group->SetActive(state == cbChecked ? gaYes : state == cbUnchecked ? gaNo : gaSome);
    }
    // Switching one group can complete or break the state where every series is active, so the
    // "(all)" box is set again.
    if (options_.Contains(ceGroupAll)) Groups->SetChecked(0, chart_->SeriesList().IsEverySeriesActive());
    GroupsClick(Groups);
}

void TChartEditForm::BAddGroupClick(TObject*)
{
    if (!chart_) return;
    String name;
    // Asks again until a name is given; cancelling leaves without adding a group.
    do {
        if (!InputQuery("Add new group", "Group name:", name)) return;
    } while (name.empty());
    chart_->SeriesGroups()->AddGroup()->SetName(name);
    FillGroups();
    // The new group is expected at the end of the list, so the last row is selected and its still
    // empty group is shown.
    Groups->SetItemIndex(Groups->Count() - 1);
    GroupsClick(Groups);
}

void TChartEditForm::BRenameGroupClick(TObject*)
{
    TSeriesGroup* group = currentGroup();
    // Null for the "(all)" row or when nothing is selected, so there is nothing to rename.
    if (!group) return;
    String name = Groups->Items()->Get(Groups->ItemIndex());
    if (!InputQuery("Change group name", "Group name:", name)) return;
    group->SetName(name);
    FillGroups();
}

void TChartEditForm::BDeleteGroupClick(TObject*)
{
    TSeriesGroup* group = currentGroup();
    if (!group || !ConfirmDelete(Groups->Items()->Get(Groups->ItemIndex()), Groups)) return;
    // The list lets go of the group before it is deleted; otherwise it would keep filtering by a
    // destroyed group until the refill.
    LBSeries->SetSeriesGroup(nullptr);
    delete group;
    FillGroups();
}

// ---- menus ----

void TChartEditForm::SpeedSeriesMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    // The menu opens at the button's lower left corner. The button's position is relative to its
    // parent, so the parent does the conversion to screen coordinates.
    const TPoint at = SpeedSeries->Parent()->ClientToScreen(Point(SpeedSeries->Left(), SpeedSeries->Top() + SpeedSeries->Height()));
    PopupSeries->Popup(at.X, at.Y);
    SpeedSeries->SetDown(false);
}

void TChartEditForm::ViewSeriesNames1Click(TObject*)
{
    ViewSeriesNames1->SetChecked(!ViewSeriesNames1->Checked());
    putSeriesTabBack();
    LBSeries->SetShowSeriesNames(ViewSeriesNames1->Checked());
    // The button's caption tells which of the two texts the list shows, and therefore which one is
    // renamed.
    BRenameSeries->SetCaption(ViewSeriesNames1->Checked() ? "&Name..." : "&Title...");
    SpeedSeries->SetDown(false);
}

void TChartEditForm::ViewSeriesGroups1Click(TObject*)
{
    ViewSeriesGroups1->SetChecked(!ViewSeriesGroups1->Checked());
    // The change goes into the options, where UpdateGroupsPanel reads it now and FormDestroy saves
    // it for the next session.
    if (ViewSeriesGroups1->Checked())
        options_ += TChartEditorOptions{ceGroups};
    else
        options_ -= TChartEditorOptions{ceGroups};
    UpdateGroupsPanel();
    SpeedSeries->SetDown(false);
}

// Switches between the series page on its own tab and the same page placed under the series list.
// The sheet itself is moved, so there is only one page in either case.
void TChartEditForm::SBMergeSeriesClick(TObject*)
{
    SBMergeSeries->SetChecked(!SBMergeSeries->Checked());
    if (SBMergeSeries->Checked()) {
        Splitter2->Show();
        PanBot->SetHeight(200);
        PanelFront->SetAlign(alTop);
        PanBot->SetAlign(alClient);
        // The sheet leaves MainPage first, so that it can be a plain child of the panel.
        TabSeries->SetPageControl(nullptr);
        TabSeries->SetParent(PanBot);
        TabSeries->SetAlign(alClient);
        ShowSeriesPage();
        // Set a second time because ShowSeriesPage calls putSeriesTabBack, which has just returned
        // the sheet to MainPage.
        TabSeries->SetParent(PanBot);
        seriesPage_->PanelTop->Hide();
        TabSeries->Show();
        Splitter2->SetAlign(alBottom);
        Splitter2->SetAlign(alTop);
    } else {
        Splitter2->Hide();
        PanelFront->SetAlign(alClient);
        PanBot->SetAlign(alBottom);
        PanBot->SetHeight(12);
        if (seriesPage_) seriesPage_->PanelTop->Show();
        // Gives the sheet back to MainPage, where the Series tab shows it again.
        putSeriesTabBack();
    }
}

void TChartEditForm::PopupListSeriesPopup(TObject*)
{
    HideOther1->SetEnabled(LBSeries->CurrentRow() >= 0);
    ShowAll1->SetEnabled(chart_ && !chart_->SeriesList().IsEverySeriesActive());
}

// Shows exactly the selected rows' series. Rows skip series that editors do not show, so each
// row's own series is used; the others are hidden.
void TChartEditForm::HideOther1Click(TObject*)
{
    if (!chart_) return;
    for (TChartSeries* series : chart_->SeriesList()) {
        const int row = LBSeries->Items()->IndexOfObject(series);
        series->SetActive(row >= 0 && LBSeries->Selected(row));
    }
}

void TChartEditForm::ShowAll1Click(TObject* Sender)
{
    // Serves two kinds of sender: ShowAll1 makes each series active, and another sender makes them
    // inactive.
    if (chart_) chart_->SeriesList().SetEverySeriesActive(Sender == ShowAll1);
}

void TChartEditForm::SelectAll1Click(TObject*) { LBSeries->SelectAll(); }

void TChartEditForm::SelectNone1Click(TObject*) { LBSeries->ClearSelection(); }

// ---- data tab ----

void TChartEditForm::RefreshDataTab()
{
    if (!chart_) return;
    ChartGrid1->SetChart(chart_);
    ChartGrid1->SetShowColors(firstSeriesHasOwnColors(*chart_));
    ChartGrid1->RecalcLayout();
    // The buttons take their state from the grid, so they match what it shows after the new
    // layout.
    SBGridCol->SetDown(ChartGrid1->ShowColors());
    SBGridText->SetDown(ChartGrid1->ShowLabels());
    SBGrid3D->SetDown(ChartGrid1->View3D());
    // The three-dimensional view is offered only when the first series has X, Y and Z values; an
    // empty chart counts as having none.
    SBGrid3D->SetEnabled(firstSeriesIsXYZ(*chart_));
    SBGridX->SetDown(chart_->SeriesList().Count() > 0 && XValuesNeedStoring(*chart_->SeriesList().GetSeriesAt(0)));
    SBGridVisuals->SetDown(chart_->SeriesList().Count() > 0 && ChartGrid1->ShowVisuals() == cgsYes);
    if (ChartGrid1->CanFocus()) ChartGrid1->SetFocus();
    ChartGrid1->SetOnMouseDown(TMouseEvent(this, &TChartEditForm::ChartGrid1MouseDown));
}

void TChartEditForm::ChartGrid1MouseDown(TObject*, TMouseButton Button, TShiftState Shift, int, int)
{
    // Alt with the right button switches the matrix view of a 3-D grid series.
    if (Button == mbRight && Shift.Contains(ssAlt) && chart_ && firstSeriesIsXYZ(*chart_))
        ChartGrid1->SetView3D(!ChartGrid1->View3D());
}

void TChartEditForm::SBGridTextClick(TObject*) { ChartGrid1->SetShowLabels(SBGridText->Down()); }

void TChartEditForm::SBGridColClick(TObject*) { ChartGrid1->SetShowColors(SBGridCol->Down()); }

void TChartEditForm::SBGrid3DClick(TObject*)
{
    ChartGrid1->SetView3D(SBGrid3D->Down());
    // Labels and colours are applied again after the view has changed, so the grid agrees with the
    // two buttons whatever the switch did to those columns.
    ChartGrid1->SetShowLabels(SBGridText->Down());
    ChartGrid1->SetShowColors(SBGridCol->Down());
}

void TChartEditForm::SBGridXClick(TObject*) { ChartGrid1->SetShowXValues(SBGridX->Down() ? cgsYes : cgsNo); }

void TChartEditForm::SBGridVisualsClick(TObject*)
{
    ChartGrid1->SetShowVisuals(SBGridVisuals->Down() ? cgsYes : cgsNo);
}

void TChartEditForm::SBCopyDataClick(TObject*)
{
    if (!chart_) return;
    TSeriesDataText data(chart_);
    data.SetIncludeHeader(true);
    data.SetIncludeIndex(true);
    // Labels and colours are copied only when their buttons are down, so the text has the columns
    // the grid shows; the header and the index are always included.
    data.SetIncludeLabels(SBGridText->Down());
    data.SetIncludeColors(SBGridCol->Down());
    Clipboard()->SetAsText(data.AsText());
}

// PopupData serves the grid here and the one on the series page. The handlers below act on the
// grid the menu was opened from, and do nothing when it was not a grid.
TChartGrid* TChartEditForm::popupGrid() const { return dynamic_cast<TChartGrid*>(PopupData->PopupComponent()); }

void TChartEditForm::PopupDataPopup(TObject*)
{
    TChartGrid* grid = popupGrid();
    TChartSeries* series = nullptr;
    TColor color = clAutomatic;
    const bool onSeries = grid && grid->CurrentPointColor(series, color);
    EditColor1->SetVisible(onSeries);
    // clAutomatic means that the point has no colour of its own, so there is nothing to reset. In
    // the same way a null point is not offered the command that would make it one.
    DefaultColor1->SetVisible(onSeries && color != clAutomatic);
    Makenullpoint1->SetVisible(onSeries && color != clNullPoint);
    N1->SetVisible(onSeries);
}

void TChartEditForm::EditColor1Click(TObject*)
{
    if (TChartGrid* grid = popupGrid()) {
        TChartSeries* series = nullptr;
        TColor color = clAutomatic;
        if (!grid->CurrentPointColor(series, color)) return;
        // Row counts the fixed heading rows as well: row 3 with one fixed row is point 2. A
        // heading row would give a negative number and is taken as point 0.
        const int index = std::max(0, grid->Row() - grid->FixedRows());
        // clAutomatic is a marker and not a colour to show, so the dialog starts from the colour
        // the series gives that point.
        TColor picked = color == clAutomatic ? series->GetPointColor(index) : color;
        if (PickColor(this, picked)) grid->SetCurrentPointColor(picked);
    }
}

void TChartEditForm::DefaultColor1Click(TObject*)
{
    if (TChartGrid* grid = popupGrid()) grid->SetCurrentPointColor(clAutomatic);
}

void TChartEditForm::Makenullpoint1Click(TObject*)
{
    if (TChartGrid* grid = popupGrid()) grid->SetCurrentPointColor(clNullPoint);
}

void TChartEditForm::Insertrow1Click(TObject*)
{
    if (TChartGrid* grid = popupGrid()) grid->AppendRow();
}

void TChartEditForm::Deleterow1Click(TObject*)
{
    if (TChartGrid* grid = popupGrid()) grid->DeleteRow();
}

// Rows follow the new font: the height of "W" in it, plus a pixel above and below.
void TChartEditForm::extfont1Click(TObject*)
{
    TChartGrid* grid = popupGrid();
    if (!grid || !EditFontWithDialog(this, grid->Font())) return;
    TBitmap measure;
    measure.Canvas()->Font()->Assign(grid->Font());
    grid->SetDefaultRowHeight(measure.Canvas()->TextHeight("W") + 2);
}

// ---- component ----

TV_PUBLISHED(TCustomChartEditor)
{
    Prop("Chart", &TCustomChartEditor::Chart, &TCustomChartEditor::SetChart);
    Prop("OnShow", &TCustomChartEditor::OnShow, &TCustomChartEditor::SetOnShow);
    Prop("OnClose", &TCustomChartEditor::OnClose, &TCustomChartEditor::SetOnClose);
}

TCustomChartEditor::TCustomChartEditor(TComponent* owner) : TComponent(owner) {}

TCustomChartEditor::~TCustomChartEditor() = default;

void TCustomChartEditor::SetChart(TCustomChart* value)
{
    if (value == chart_) return;
    // Compared by hand: the old chart's notice goes before the new one is taken.
    if (chart_) chart_->RemoveFreeNotification(this);
    chart_ = value;
    if (chart_) chart_->FreeNotification(this);
}

void TCustomChartEditor::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Clears the pointer when the chart is destroyed, so a later OpenEditorDialog finds no chart
    // and returns.
    if (operation == opRemove && component == chart_) chart_ = nullptr;
}

TV_PUBLISHED(TChartEditor)
{
    Prop("AutoRepaint", &TChartEditor::AutoRepaint, &TChartEditor::SetAutoRepaint, true);
    PropEnum("DefaultTab", &TChartEditor::DefaultTab, &TChartEditor::SetDefaultTab, cetMain, TChartEditorTabNames);
    PropSet("HideTabs", &TChartEditor::HideTabs, &TChartEditor::SetHideTabs, TChartEditorHiddenTabs{},
            TChartEditorTabNames);
    Prop("HighLightTabs", &TChartEditor::HighLightTabs, &TChartEditor::SetHighLightTabs, false);
    PropSet("Options", &TChartEditor::Options, &TChartEditor::SetOptions, DefaultChartEditorOptions,
            TChartEditorOptionNames);
    Prop("PixelsPerInch", &TChartEditor::PixelsPerInch, &TChartEditor::SetPixelsPerInch, 0);
    Prop("RememberPosition", &TChartEditor::RememberPosition, &TChartEditor::SetRememberPosition, false);
    Prop("Series", &TChartEditor::Series, &TChartEditor::SetSeries);
    Prop("Title", &TChartEditor::Title, &TChartEditor::SetTitle);
    Prop("TreeView", &TChartEditor::TreeView, &TChartEditor::SetTreeView, false);
    Prop("GalleryHeight", &TChartEditor::GalleryHeight, &TChartEditor::SetGalleryHeight);
    Prop("GalleryWidth", &TChartEditor::GalleryWidth, &TChartEditor::SetGalleryWidth);
    Prop("Height", &TChartEditor::Height, &TChartEditor::SetHeight);
    Prop("Width", &TChartEditor::Width, &TChartEditor::SetWidth);
    Prop("OnChangeSeriesOrder", &TChartEditor::OnChangeSeriesOrder, &TChartEditor::SetOnChangeSeriesOrder);
}

TChartEditor::TChartEditor(TComponent* owner) : TCustomChartEditor(owner) {}

void TChartEditor::SetChart(TCustomChart* value)
{
    TCustomChartEditor::SetChart(value);
    // A series of another chart cannot be the start series, so it is dropped. A null chart leaves
    // the series as it is.
    if (Chart() && series_ && series_->ParentChart() != Chart()) SetSeries(nullptr);
}

void TChartEditor::SetSeries(TChartSeries* value)
{
    if (value == series_) return;
    // Compared by hand: the old series's notice goes before the new one is taken.
    if (series_) series_->RemoveFreeNotification(this);
    series_ = value;
    if (!series_) return;
    series_->FreeNotification(this);
    auto* parent = dynamic_cast<TCustomChart*>(series_->ParentChart());
    // With a chart set, the series decides which one is edited: a series of chart B turns an
    // editor of chart A to B, and one without a chart leaves none. The base setter is called so
    // that the override above does not test the series in turn.
    if (Chart() && parent != Chart()) TCustomChartEditor::SetChart(parent);
}

void TChartEditor::Notification(TComponent* component, TOperation operation)
{
    TCustomChartEditor::Notification(component, operation);
    if (operation == opRemove && component == series_) series_ = nullptr;
}

void TChartEditor::OpenEditorDialog()
{
    TCustomChart* chart = Chart();
    if (!chart) return;
    // The form has no owner; the pointer deletes it on leaving, also when an exception passes
    // through.
    TOwnedPtr<TChartEditForm> form(new TChartEditForm(nullptr));
    try {
        runDialog(*form, *chart);
    } catch (...) {
        // OnClose is told on both ways out, while the form still exists, and the exception then
        // goes on to the caller.
        if (OnClose()) OnClose()(form.get());
        throw;
    }
    if (OnClose()) OnClose()(form.get());
    // The form is destroyed before the chart is touched again, so the saving in FormDestroy
    // happens first.
    form.reset();
    // The mouse action that opened the editor ends here, without zooming or scrolling.
    chart->SetMouseHandled(true);
}

// Hands the settings to the form, runs it and restores the chart's repaint flag. The start series,
// start tab and hidden tabs must be set before ShowModal, because FormShow reads them.
void TChartEditor::runDialog(TChartEditForm& form, TCustomChart& chart)
{
    // Comes before SetChart, which uses this flag when it loads the stored placement.
    form.SetRememberPosition(rememberPosition_);
    form.SetCaption(title_);
    form.SetOptions(options_);
    form.SetChart(&chart);
    form.SetHighlightTabs(highLightTabs_);
    form.SetStartSeries(series_);
    form.SetDefaultTab(defaultTab_);
    form.SetHiddenTabs(hideTabs_);
    form.Tree->SetVisible(treeView_);
    form.LBSeries->SetOnChangeOrder(
        TChangeOrderEvent([this](TChartListBox* sender, TCustomChartSeries* a, TCustomChartSeries* b) {
            if (onChangeSeriesOrder_) onChangeSeriesOrder_(sender, a, b);
        }));
    // Raised after the settings above are in place, so a handler can still change the form before
    // it is shown.
    if (OnShow()) OnShow()(&form);
    // The chart's flag comes back whatever happens while the dialog is up.
    struct RestoreRepaint {
        RestoreRepaint(TCustomChart& c, bool s) : chart(c), saved(s) {}
        TCustomChart& chart;
        bool saved;
        ~RestoreRepaint() { chart.SetAutoRepaint(saved); }
    };
    // Stays empty when the flag is not changed. Otherwise its destructor restores the flag even if
    // ShowModal throws.
    std::optional<RestoreRepaint> restore;
    if (!autoRepaint_) {
        restore.emplace(chart, chart.AutoRepaint());
        chart.SetAutoRepaint(false);
    }
    LocalizeControl(form);
    // Zero means no scaling of its own. From 96 to 144 pixels per inch a font height of -12
    // becomes -18. The font is changed before ScaleBy, and the new value is recorded last, since
    // the calculation needs the old one.
    if (pixelsPerInch_ != 0 && pixelsPerInch_ != form.PixelsPerInch()) {
        // The texts grow with the controls: the children take the form's font.
        form.Font()->SetHeight(MulDiv(form.Font()->Height(), pixelsPerInch_, form.PixelsPerInch()));
        form.ScaleBy(pixelsPerInch_, form.PixelsPerInch());
        form.SetPixelsPerInch(pixelsPerInch_);
    }
    // Both sizes must be positive to count. Remembering is turned off along with them, so that
    // FormDestroy does not store this fixed size as the user's choice.
    if (height_ > 0 && width_ > 0) {
        form.SetRememberSize(false);
        form.SetBounds(form.Left(), form.Top(), width_, height_);
    }
    form.SetGallerySize(galleryWidth_, galleryHeight_);
    form.ShowModal();
    if (restore) {
        // The flag is restored before the redraw, so the chart is painted with its normal setting.
        restore.reset();
        // What changed while the flag was off is not in the chart's picture yet: draw it anew.
        chart.Invalidate();
        chart.Update();
    }
}

// ---- panel ----

TV_PUBLISHED(TChartEditorPanel)
{
    Prop("Chart", &TChartEditorPanel::Chart, &TChartEditorPanel::SetChart);
    Prop("ChartEditor", &TChartEditorPanel::ChartEditor, &TChartEditorPanel::SetChartEditor);
    Prop("Series", &TChartEditorPanel::Series, &TChartEditorPanel::SetSeries);
    PropEnum("BevelOuter", &TChartEditorPanel::BevelOuter, &TChartEditorPanel::SetBevelOuter, bvLowered,
             TBevelCutNames);
}

TChartEditorPanel::TChartEditorPanel(TComponent* owner) : TCustomPanel(owner)
{
    SetBevelOuter(bvLowered);
    SetBounds(Left(), Top(), 409, 291);
    // In the designer the panel stays empty. form_ is then null, which is why the methods below
    // test it.
    if (IsDesigning()) return;
    form_ = new TChartEditForm(this);
    form_->SetAlign(alClient);
    LocalizeControl(*form_);
    form_->SetRememberPosition(false);
    form_->SetRememberSize(false);
    // A hidden PanBottom is how the form knows it is embedded: placement, minimum size and growing
    // for a page all depend on it. It has to be hidden before EmbedForm shows the form.
    form_->PanBottom->Hide();
    EmbedForm(*form_, *this);
}

TChartEditorPanel::~TChartEditorPanel() = default;

// Lets go of the series and the chart while the form still exists, so it is told about both and
// the notices are taken back before the parts are destroyed.
void TChartEditorPanel::BeforeDestruction()
{
    SetSeries(nullptr);
    SetChart(nullptr);
    TCustomPanel::BeforeDestruction();
}

void TChartEditorPanel::SetChart(TCustomChart* value)
{
    if (value == chart_) return;
    // Compared by hand: the old chart's notice goes before the new one is taken.
    if (chart_) chart_->RemoveFreeNotification(this);
    chart_ = value;
    if (chart_) chart_->FreeNotification(this);
    if (!form_) return;
    form_->SetChart(chart_);
    // The form was shown when the panel was made, before it had a chart to show.
    if (chart_ && !IsDestroying() && !IsLoading()) showForm();
}

// Hidden first: a visible form's Show runs nothing, and its show sequence is what fills it.
void TChartEditorPanel::showForm()
{
    form_->Hide();
    form_->Show();
}

void TChartEditorPanel::SetSeries(TChartSeries* value)
{
    // By hand: the old series' notice goes; the same series is shown again (the form follows it).
    if (series_ && series_ != value) series_->RemoveFreeNotification(this);
    series_ = value;
    if (series_) series_->FreeNotification(this);
    if (!form_) return;
    // The series brings its own chart, and the form gets that first. SetStartSeries serves the
    // next showing, while SelectTreeNode moves a form that is already shown.
    if (series_) SetChart(dynamic_cast<TCustomChart*>(series_->ParentChart()));
    form_->SetStartSeries(series_);
    if (series_) form_->SelectTreeNode(series_);
}

void TChartEditorPanel::SetChartEditor(TChartEditor* value)
{
    // By hand: the old editor's notice goes; the same editor applies its options again.
    if (editor_ && editor_ != value) editor_->RemoveFreeNotification(this);
    editor_ = value;
    if (!editor_) return;
    editor_->FreeNotification(this);
    if (!form_) return;
    // Only the options are taken over from the editor component. Passing null leaves the form with
    // the options it has.
    form_->SetOptions(editor_->Options());
    showForm();
}

void TChartEditorPanel::Notification(TComponent* component, TOperation operation)
{
    TCustomPanel::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == chart_) chart_ = nullptr;
    if (component == series_) series_ = nullptr;
    if (component == editor_) editor_ = nullptr;
    // The form is a child the panel owns and may be destroyed before it; after that the setters
    // only keep their own pointers.
    if (component == form_) form_ = nullptr;
}

void TChartEditorPanel::Loaded()
{
    TCustomPanel::Loaded();
    // Does the showing that SetChart put off while the panel was loading.
    if (form_ && chart_) showForm();
}

void TChartEditorPanel::CMShowingChanged(TMessage& message)
{
    TCustomPanel::CMShowingChanged(message);
    // The form is filled again each time the panel appears, because the chart may have changed
    // while it was hidden. Hiding the panel does nothing here.
    if (form_ && Showing() && !IsLoading()) showForm();
}

// ---- unit ----

void StartChartEditorUnit()
{
    // Only the first start goes on; each start still needs its own stop, so that the last one can
    // be recognised.
    if (!chartEditorStarts.First()) return;
    RegisterStandardClasses();
    RegisterEditorResources();
    RegisterEditorButtons();
    RegisterNavigators();
    RegisterChartGrids();
    RegisterClasses({&TChartListBox::StaticClass(), &TChartEditor::StaticClass(), &TChartEditorPanel::StaticClass()});
    // Registered by class so that the form, the list and the two components can be created from
    // their names.
    RegisterClass(TChartEditForm::StaticClass());
    RegisterInControlGroup(TFormZebSeries::StaticClass());
    StartShapeEditorUnit();
    StartCustomSeriesEditorUnit();
    StartGalleryPanelUnit();
    StartGalleryUnit();
    StartAttributeEditorsUnit();
    StartPointerEditorUnit();
    RegisterAxisPage();
    StartToolsPageUnit();
    StartAnimationsPageUnit();
    StartChartPagesUnit();
    // Number boxes refuse typed text with the message the axis boxes give.
    SetNumberRefusal(ShowIncorrectValue);
}

void StopChartEditorUnit()
{
    if (!chartEditorStarts.Last()) return;
    // Takes the message routine away before the units it serves are stopped.
    SetNumberRefusal({});
    StopChartPagesUnit();
    StopAnimationsPageUnit();
    StopToolsPageUnit();
    StopShapeEditorUnit();
    StopPointerEditorUnit();
    StopGalleryUnit();
    StopGalleryPanelUnit();
    StopCustomSeriesEditorUnit();
    StopAttributeEditorsUnit();
    // Extensions that still want to be called after a later start have to add their hooks again.
    EditorExtensionHooks().clear();
}
