/*
 * Shows the items of an organisation chart series as a tree and edits the selected one, together
 * with settings of the whole series. Tree nodes hold item indices, not pointers, so an index stays
 * usable only until items are added or removed, and fillTree() rebuilds the nodes after such a
 * change. FormShow reads the series, fills the tree and starts listening to the chart; selecting a
 * node then loads its item into the controls. Handlers for item properties go through item(), and
 * those that change the box format call ownFormat() first. While controls are being loaded, writes
 * are held so that their change events do not reach the series.
 */
#include "chart/editor/pages/series/OrgSeriesEditor.h"

#include <functional>
#include <utility>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/StringsEditor.h"
#include "platform/rtl/StringList.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TreeView.h"

TV_PUBLISHED(TOrgSeriesEditor)
{
    Method("FormCreate", &TOrgSeriesEditor::FormCreate);
    Method("FormShow", &TOrgSeriesEditor::FormShow);
    Method("PageControl2Change", &TOrgSeriesEditor::PageControl2Change);
    Method("PageNodesChange", &TOrgSeriesEditor::PageNodesChange);
    Method("LBNodesClick", &TOrgSeriesEditor::LBNodesClick);
    Method("SBAddClick", &TOrgSeriesEditor::SBAddClick);
    Method("SBDeleteClick", &TOrgSeriesEditor::SBDeleteClick);
    Method("Memo1Change", &TOrgSeriesEditor::Memo1Change);
    Method("Button1Click", &TOrgSeriesEditor::Button1Click);
    Method("ComboAlignChange", &TOrgSeriesEditor::ComboAlignChange);
    Method("CBCursorChange", &TOrgSeriesEditor::CBCursorChange);
    Method("SpeedButton3Click", &TOrgSeriesEditor::SpeedButton3Click);
    Method("CBVisibleClick", &TOrgSeriesEditor::CBVisibleClick);
    Method("CBDefaultFormatClick", &TOrgSeriesEditor::CBDefaultFormatClick);
    Method("CBAutoSizeClick", &TOrgSeriesEditor::CBAutoSizeClick);
    Method("CBClipClick", &TOrgSeriesEditor::CBClipClick);
    Method("ECustWidthChange", &TOrgSeriesEditor::ECustWidthChange);
    Method("ECustHeightChange", &TOrgSeriesEditor::ECustHeightChange);
    Method("ScrollBar1Change", &TOrgSeriesEditor::ScrollBar1Change);
    Method("ScrollBar2Change", &TOrgSeriesEditor::ScrollBar2Change);
}

TOrgSeriesEditor::TOrgSeriesEditor(TComponent* owner) : TOrgSeriesEditor(owner, true) {}

// The line style is bound after InitEditorForm because CBLineStyle is a control of the form. With
// lineStyle false the combo box stays unbound, for a series that has no such property.
TOrgSeriesEditor::TOrgSeriesEditor(TComponent* owner, bool lineStyle) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TOrgSeriesEditor");
    if (lineStyle) Bindings().Bind(CBLineStyle, "LineStyle");
}

TCustomOrgSeries* TOrgSeriesEditor::series() const { return dynamic_cast<TCustomOrgSeries*>(Subject()); }

void TOrgSeriesEditor::BeforeDestruction()
{
    // The field is emptied before the call, so nothing run by RemoveListener can find the old
    // chart in it.
    if (listening_) std::exchange(listening_, nullptr)->RemoveListener(this);
    TSubjectPage::BeforeDestruction();
}

// A chart freed before the page takes no listener off.
void TOrgSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation == opRemove && component == listening_) listening_ = nullptr;
    if (operation == opRemove && component == shapeEditor_) shapeEditor_ = nullptr;
}

void TOrgSeriesEditor::HandleChartEvent(TZebEvent& event)
{
    auto* changed = dynamic_cast<TZebSeriesEvent*>(&event);
    // Events of other series on the same chart, and other kinds of change, are ignored. A refill
    // goes back to item 0, as the old selection may not match the new values.
    if (changed && series() && changed->Series == series() && changed->Kind == seValuesChanged) fillTree(0);
}

void TOrgSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TOrgSeriesEditorControls::FindControls(*this);
}

void TOrgSeriesEditor::FormCreate(TObject*)
{
    PageNodes->SetActivePage(TabText);
    TabMargins->SetTabVisible(false);
}

void TOrgSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomOrgSeries>();
    if (!series) return;
    ReadSubject(series, [&] {
        ScrollBar1->SetPosition(series->Spacing()->Horizontal());
        ScrollBar2->SetPosition(series->Spacing()->Vertical());
    });
    fillTree(0);
    // The page can be shown repeatedly, but it is added as a listener once. The free notification
    // lets Notification clear listening_, so BeforeDestruction does not call a chart that is gone.
    if (!listening_ && series->ParentChart()) {
        listening_ = series->ParentChart();
        listening_->AddListener(this);
        listening_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

// The node is tested, not its data: item 0 is stored as a null pointer, which must not be taken
// for "no selection".
int TOrgSeriesEditor::SelectedItem() const
{
    TTreeNode* node = TreeNodes->Selected();
    return node ? static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data())) : -1;
}

// Gives nullptr while writes are held, so a handler that starts with item() does nothing when its
// control is merely being loaded. The range check covers a tree that still shows an index the
// series no longer has.
TOrgItem* TOrgSeriesEditor::item() const
{
    TCustomOrgSeries* s = Writable<TCustomOrgSeries>();
    const int index = SelectedItem();
    return s && index >= 0 && index < s->ItemCount() ? s->GetItem(index) : nullptr;
}

// Nodes for the items under each item, from the top; a node shows its item's first line.
void TOrgSeriesEditor::fillTree(int select)
{
    // The selected item may be gone: its format too.
    showItemFormat(nullptr);
    TCustomOrgSeries* s = series();
    {
        // Rebuilding the tree can raise selection events; with writes held they change nothing in
        // the series. The hold ends with this block, before the new selection is made.
        const auto hold = HoldWrites();
        TreeNodes->Items()->BeginUpdate();
        TreeNodes->Items()->Clear();
        // The two counts can differ, so the lower one bounds the loops: with 5 items and 4 points,
        // items 0 to 3 are shown.
        const int count = s ? std::min(s->ItemCount(), s->Count()) : 0;
        // Each item's subordinates in index order, gathered once (slot 0 holds the top items).
        std::vector<std::vector<int>> below(static_cast<size_t>(count) + 1);
        // Superiors -1, 0, 0, 1 give the lists {0}, {1, 2}, {3}: item 0 on top, 1 and 2 under it,
        // 3 under 1. An item whose superior is out of range enters no list and gets no node.
        for (int b = 0; b < count; ++b) {
            const int superior = s->GetItem(b)->Superior();
            if (superior >= -1 && superior < count) below[static_cast<size_t>(superior + 1)].push_back(b);
        }
        // An item is in at most one list, so it is visited at most once and the recursion ends.
        // Items that name each other as superior cannot be reached from -1 and are left out.
        std::function<void(TTreeNode*, int)> addUnder = [&](TTreeNode* parent, int superior) {
            for (int b : below[static_cast<size_t>(superior + 1)]) {
                const String text = s->GetItem(b)->Text();
                // "Ann\r\nSales" is cut at 3 and shows as "Ann"; text without a line break is used
                // whole.
                const auto cut = text.find_first_of("\r\n");
                TTreeNode* node = TreeNodes->Items()->AddChildObject(
                    parent, cut == String::npos ? text : text.substr(0, cut),
                    reinterpret_cast<void*>(static_cast<std::intptr_t>(b)));
                addUnder(node, b);
            }
        };
        addUnder(nullptr, -1);
        TreeNodes->Items()->EndUpdate();
    }
    const bool any = TreeNodes->Items()->Count() > 0;
    TreeNodes->SetEnabled(any);
    PageNodes->SetEnabled(any);
    PageNodes->SetVisible(s && s->Count() > 0);
    SBDelete->SetEnabled(s && s->Count() > 0);
    // A negative select leaves the tree filled with nothing selected, as after deleting item 0.
    if (select < 0 || !any) return;
    TreeNodes->Items()->GetFirstNode()->Expand(false);
    if (TTreeNode* node = TreeNodes->Items()->FindData(reinterpret_cast<void*>(static_cast<std::intptr_t>(select)))) {
        node->MakeVisible();
        TreeNodes->SetSelected(node);
        // Called directly, so the controls are loaded whether or not setting the selection raises
        // the event.
        LBNodesClick(TreeNodes, node);
    }
}

void TOrgSeriesEditor::LBNodesClick(TObject*, TTreeNode*)
{
    {
        // Without the hold, setting the memo, boxes and combos below would run their change
        // handlers and write the values back as if the user had typed them.
        const auto hold = HoldWrites();
        RefreshItemControls();
    }
    SBAdd->SetEnabled(true);
    SBDelete->SetEnabled(SelectedItem() >= 0);
    if (!PageNodes->Visible()) PageNodes->SetVisible(true);
}

void TOrgSeriesEditor::RefreshItemControls()
{
    TCustomOrgSeries* s = series();
    const int index = SelectedItem();
    if (!s || index < 0 || index >= s->ItemCount()) return;
    TOrgItem& it = *s->GetItem(index);
    // Checked means the item has no format of its own; the tabs that edit such a format are then
    // hidden.
    CBDefaultFormat->SetChecked(!it.HasFormat());
    showItemFormat(it.HasFormat() ? &it : nullptr);
    Memo1->SetText(it.Text());
    UDWidth->SetPosition(it.Width());
    UDHeight->SetPosition(it.Height());
    // The values come from the effective format, so the boxes are filled for an item without its
    // own format too.
    const TOrgShape& format = *it.EffectiveFormat();
    CBVisible->SetChecked(format.Visible());
    CBAutoSize->SetChecked(format.AutoSize());
    CBClip->SetChecked(format.ClipText());
    ComboAlign->SetItemIndex(static_cast<int>(format.TextAlignment()));
    FillCursorCombo(*CBCursor, format.Cursor());
}

void TOrgSeriesEditor::showItemFormat(TOrgItem* own)
{
    // "Margins" and the lent shape pages follow "Text" and "Size".
    if (!own && PageNodes->ActivePageIndex() >= 2) PageNodes->SetActivePage(TabText);
    if (!own) {
        if (margins_) margins_->BindMargins(nullptr);
        if (shapeEditor_) shapeEditor_->BindShape(nullptr);
    }
    // Pages 0 and 1 stay available for any item; those from index 2 on edit the item's own format
    // and are shown or hidden together.
    for (int i = 2; i < PageNodes->PageCount(); ++i) PageNodes->Pages(i)->SetTabVisible(own != nullptr);
    if (!own) return;
    if (!margins_) {
        margins_ = new TMarginsEditor(this);
        margins_->SetAlign(alClient);
        EmbedForm(*margins_, *TabMargins);
    }
    margins_->BindMargins(own->Format()->Margins());
    if (!shapeEditor_) {
        // The shape editor's pages are added once, at the first item with its own format, and
        // rebound for later ones. The active page is put back so that adding them does not move
        // the user to another tab.
        TTabSheet* active = PageNodes->ActivePage();
        shapeEditor_ = AddShapeEditorPages(*PageNodes, own->Format());
        shapeEditor_->FreeNotification(this);
        PageNodes->SetActivePage(active);
    } else {
        shapeEditor_->BindShape(own->Format());
        // Rebinding does not change the active tab, so the page change is passed on by hand to
        // bring the visible shape page up to date.
        PageNodesChange(PageNodes);
    }
}

void TOrgSeriesEditor::PageNodesChange(TObject*)
{
    // The shape editor's pages live in PageNodes here, so its page handler is given that control
    // in place of its own.
    if (shapeEditor_) shapeEditor_->PC1Change(PageNodes);
}

void TOrgSeriesEditor::markData()
{
    if (TCustomOrgSeries* s = series()) s->SetManualData(true);
}

void TOrgSeriesEditor::SBAddClick(TObject*)
{
    TCustomOrgSeries* s = series();
    if (!s) return;
    // The caption uses the count before the addition, so the fourth item is called "#3". With no
    // node selected the superior passed is -1, the value fillTree() takes for a top item.
    const int index = s->AddItem("#" + std::to_string(s->Count()), SelectedItem());
    markData();
    fillTree(index);
}

void TOrgSeriesEditor::SBDeleteClick(TObject*)
{
    TCustomOrgSeries* s = series();
    const int index = SelectedItem();
    if (!s || index < 0) return;
    // The item's own format goes with it.
    showItemFormat(nullptr);
    s->RemovePoint(index);
    markData();
    // Selects the item before the deleted one in index order, which need not be its superior:
    // deleting 3 selects 2, and deleting 0 passes -1 and selects nothing.
    fillTree(index - 1);
}

void TOrgSeriesEditor::Memo1Change(TObject*)
{
    if (TOrgItem* it = item()) {
        it->SetText(Memo1->Text());
        markData();
    }
}

void TOrgSeriesEditor::ownFormat()
{
    // Fetched before the hold, because item() gives nothing once writes are held. The hold keeps
    // the unchecking below from running CBDefaultFormatClick as if the user had clicked.
    TOrgItem* it = item();
    const auto hold = HoldWrites();
    CBDefaultFormat->SetChecked(false);
    if (it) showItemFormat(it);
}

void TOrgSeriesEditor::Button1Click(TObject*)
{
    // The dialog works on a copy, so the memo keeps its lines when EditStrings returns false.
    TStringList lines;
    lines.Assign(*Memo1->Lines());
    if (EditStrings(this, lines, false)) Memo1->Lines()->Assign(lines);
}

void TOrgSeriesEditor::CBCursorChange(TObject*)
{
    TOrgItem* it = item();
    if (!it || CBCursor->ItemIndex() < 0) return;
    ownFormat();
    it->Format()->SetCursor(NameToCursor(it->Format()->Cursor(), CBCursor->Text()));
}

void TOrgSeriesEditor::SpeedButton3Click(TObject*)
{
    TOrgItem* it = item();
    if (!it) return;
    ownFormat();
    TOrgShape& format = *it->Format();
    format.SetCursor(EditCursor(&format, format.Cursor()));
    // The combo follows the cursor already stored; the hold stops CBCursorChange from storing it
    // again.
    const auto hold = HoldWrites();
    SelectComboCursor(*CBCursor, format.Cursor());
}

void TOrgSeriesEditor::ComboAlignChange(TObject*)
{
    TOrgItem* it = item();
    if (!it || ComboAlign->ItemIndex() < 0) return;
    ownFormat();
    // The entries stand in the order of TAlignment, the same mapping RefreshItemControls uses to
    // select one.
    it->Format()->SetTextAlignment(static_cast<TAlignment>(ComboAlign->ItemIndex()));
    markData();
}

void TOrgSeriesEditor::CBVisibleClick(TObject*)
{
    TOrgItem* it = item();
    if (!it) return;
    ownFormat();
    it->Format()->SetVisible(CBVisible->Checked());
    markData();
}

// Checked: the item uses the series' format again.
void TOrgSeriesEditor::CBDefaultFormatClick(TObject*)
{
    TOrgItem* it = item();
    if (!it) return;
    markData();
    if (!CBDefaultFormat->Checked()) {
        showItemFormat(it);
        return;
    }
    // The editors are unbound before the format is dropped, as they would otherwise stay bound to
    // a format the item no longer has.
    showItemFormat(nullptr);
    it->SetFormat(nullptr);
    series()->InvalidateChart();
}

void TOrgSeriesEditor::CBAutoSizeClick(TObject*)
{
    TOrgItem* it = item();
    if (!it) return;
    ownFormat();
    it->Format()->SetAutoSize(CBAutoSize->Checked());
}

void TOrgSeriesEditor::CBClipClick(TObject*)
{
    TOrgItem* it = item();
    if (!it) return;
    ownFormat();
    it->Format()->SetClipText(CBClip->Checked());
}

void TOrgSeriesEditor::ECustWidthChange(TObject*)
{
    TOrgItem* it = item();
    // A box that merely repeats the item's width is no edit and must not give the item its own
    // format. With width 80, a position of 80 returns here, while 81 turns automatic sizing off
    // and is stored.
    if (!it || UDWidth->Position() == it->Width()) return;
    ownFormat();
    it->Format()->SetAutoSize(false);
    it->SetWidth(UDWidth->Position());
    const auto hold = HoldWrites();
    CBAutoSize->SetChecked(false);
}

void TOrgSeriesEditor::ECustHeightChange(TObject*)
{
    TOrgItem* it = item();
    if (!it || UDHeight->Position() == it->Height()) return;
    ownFormat();
    it->Format()->SetAutoSize(false);
    it->SetHeight(UDHeight->Position());
    // The box is unchecked to match the format changed above; held, so that CBAutoSizeClick does
    // not write it a second time.
    const auto hold = HoldWrites();
    CBAutoSize->SetChecked(false);
}

void TOrgSeriesEditor::ScrollBar1Change(TObject*)
{
    if (auto* s = Writable<TCustomOrgSeries>()) s->Spacing()->SetHorizontal(ScrollBar1->Position());
}

void TOrgSeriesEditor::ScrollBar2Change(TObject*)
{
    if (auto* s = Writable<TCustomOrgSeries>()) s->Spacing()->SetVertical(ScrollBar2->Position());
}

void TOrgSeriesEditor::PageControl2Change(TObject*)
{
    TCustomOrgSeries* s = series();
    if (!s) return;
    TTabSheet* shown = PageControl2->ActivePage();
    // The format and pen editors are created on the first visit to their tab; a tab that already
    // has controls is left alone.
    if (shown == TabFormat && TabFormat->ControlCount() == 0)
        CreateShapeEditor(this, s->Format(), TabFormat);
    else if (shown == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(s->Pen(), *TabLines);
    else if (shown == TabNodes && TreeNodes->Items()->Count() != s->Count())
        fillTree(0);
}

void StartOrgSeriesEditorUnit() { RegisterClass(TOrgSeriesEditor::StaticClass()); }
