#include "chart/editor/PropertyBindings.h"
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
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/StringsEditor.h"
#include "platform/rtl/ScopedValue.h"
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

TOrgSeriesEditor::TOrgSeriesEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TOrgSeriesEditor"); }

void TOrgSeriesEditor::BeforeDestruction()
{
    if (listening_) std::exchange(listening_, nullptr)->RemoveListener(this);
    TForm::BeforeDestruction();
}

// A chart freed before the page takes no listener off.
void TOrgSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == listening_) listening_ = nullptr;
    if (operation == opRemove && component == shapeEditor_) shapeEditor_ = nullptr;
}

void TOrgSeriesEditor::HandleChartEvent(TZebEvent& event)
{
    auto* changed = dynamic_cast<TZebSeriesEvent*>(&event);
    if (changed && series_ && changed->Series == series_ && changed->Kind == seValuesChanged) fillTree(0);
}

void TOrgSeriesEditor::Loaded()
{
    TForm::Loaded();
    TOrgSeriesEditorControls::FindControls(*this);
    orgBindings_ = new TPropertyBindings(this);
    orgBindings_->Bind(CBLineStyle, "LineStyle");
}

void TOrgSeriesEditor::FormCreate(TObject*)
{
    PageNodes->SetActivePage(TabText);
    TabMargins->SetTabVisible(false);
}

void TOrgSeriesEditor::FormShow(TObject*)
{
    series_ = dynamic_cast<TCustomOrgSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series_) return;
    {
        const TScopedValue loading(updating_, true);
        ScrollBar1->SetPosition(series_->Spacing()->Horizontal());
        ScrollBar2->SetPosition(series_->Spacing()->Vertical());
        orgBindings_->Read(dynamic_cast<TOrgSeries*>(series_));
    }
    fillTree(0);
    if (!listening_ && series_->ParentChart()) {
        listening_ = series_->ParentChart();
        listening_->AddListener(this);
        listening_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

int TOrgSeriesEditor::SelectedItem() const
{
    TTreeNode* node = TreeNodes->Selected();
    return node ? static_cast<int>(reinterpret_cast<std::intptr_t>(node->Data())) : -1;
}

TOrgItem* TOrgSeriesEditor::item() const
{
    const int index = SelectedItem();
    return series_ && !updating_ && index >= 0 && index < series_->ItemCount() ? series_->GetItem(index) : nullptr;
}

// Nodes for the items under each item, from the top; a node shows its item's first line.
void TOrgSeriesEditor::fillTree(int select)
{
    // The selected item may be gone: its format too.
    showItemFormat(nullptr);
    const TScopedValue loading(updating_, true);
    TreeNodes->Items()->BeginUpdate();
    TreeNodes->Items()->Clear();
    const int count = series_ ? std::min(series_->ItemCount(), series_->Count()) : 0;
    // Each item's subordinates in index order, gathered once (slot 0 holds the top items).
    std::vector<std::vector<int>> below(static_cast<size_t>(count) + 1);
    for (int b = 0; b < count; ++b) {
        const int superior = series_->GetItem(b)->Superior();
        if (superior >= -1 && superior < count) below[static_cast<size_t>(superior + 1)].push_back(b);
    }
    std::function<void(TTreeNode*, int)> addUnder = [&](TTreeNode* parent, int superior) {
        for (int b : below[static_cast<size_t>(superior + 1)]) {
            const String text = series_->GetItem(b)->Text();
            const auto cut = text.find_first_of("\r\n");
            TTreeNode* node = TreeNodes->Items()->AddChildObject(
                parent, cut == String::npos ? text : text.substr(0, cut), reinterpret_cast<void*>(static_cast<std::intptr_t>(b)));
            addUnder(node, b);
        }
    };
    addUnder(nullptr, -1);
    TreeNodes->Items()->EndUpdate();
    const bool any = TreeNodes->Items()->Count() > 0;
    TreeNodes->SetEnabled(any);
    PageNodes->SetEnabled(any);
    PageNodes->SetVisible(series_ && series_->Count() > 0);
    SBDelete->SetEnabled(series_ && series_->Count() > 0);
    if (select < 0 || !any) return;
    TreeNodes->Items()->GetFirstNode()->Expand(false);
    if (TTreeNode* node = TreeNodes->Items()->FindData(reinterpret_cast<void*>(static_cast<std::intptr_t>(select)))) {
        node->MakeVisible();
        updating_ = false;
        TreeNodes->SetSelected(node);
        LBNodesClick(TreeNodes, node);
    }
}

void TOrgSeriesEditor::LBNodesClick(TObject*, TTreeNode*)
{
    {
        const TScopedValue loading(updating_, true);
        RefreshItemControls();
    }
    SBAdd->SetEnabled(true);
    SBDelete->SetEnabled(SelectedItem() >= 0);
    if (!PageNodes->Visible()) PageNodes->SetVisible(true);
}

void TOrgSeriesEditor::RefreshItemControls()
{
    const int index = SelectedItem();
    if (!series_ || index < 0 || index >= series_->ItemCount()) return;
    TOrgItem& it = *series_->GetItem(index);
    CBDefaultFormat->SetChecked(!it.HasFormat());
    showItemFormat(it.HasFormat() ? &it : nullptr);
    Memo1->SetText(it.Text());
    UDWidth->SetPosition(it.Width());
    UDHeight->SetPosition(it.Height());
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
    for (int i = 2; i < PageNodes->PageCount(); ++i) PageNodes->Pages(i)->SetTabVisible(own != nullptr);
    if (!own) return;
    if (!margins_) {
        margins_ = new TMarginsEditor(this);
        margins_->SetAlign(alClient);
        EmbedForm(*margins_, *TabMargins);
    }
    margins_->BindMargins(own->Format()->Margins());
    if (!shapeEditor_) {
        TTabSheet* active = PageNodes->ActivePage();
        shapeEditor_ = AddShapeEditorPages(*PageNodes, own->Format());
        shapeEditor_->FreeNotification(this);
        PageNodes->SetActivePage(active);
    } else {
        shapeEditor_->BindShape(own->Format());
        PageNodesChange(PageNodes);
    }
}

void TOrgSeriesEditor::PageNodesChange(TObject*)
{
    if (shapeEditor_) shapeEditor_->PC1Change(PageNodes);
}

void TOrgSeriesEditor::markData()
{
    if (series_) series_->SetManualData(true);
}

void TOrgSeriesEditor::SBAddClick(TObject*)
{
    if (!series_) return;
    const int index = series_->AddItem("#" + std::to_string(series_->Count()), SelectedItem());
    markData();
    fillTree(index);
}

void TOrgSeriesEditor::SBDeleteClick(TObject*)
{
    const int index = SelectedItem();
    if (!series_ || index < 0) return;
    // The item's own format goes with it.
    showItemFormat(nullptr);
    series_->RemovePoint(index);
    markData();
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
    TOrgItem* it = item();
    const TScopedValue loading(updating_, true);
    CBDefaultFormat->SetChecked(false);
    if (it) showItemFormat(it);
}

void TOrgSeriesEditor::Button1Click(TObject*)
{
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
    const TScopedValue loading(updating_, true);
    SelectComboCursor(*CBCursor, format.Cursor());
}

void TOrgSeriesEditor::ComboAlignChange(TObject*)
{
    TOrgItem* it = item();
    if (!it || ComboAlign->ItemIndex() < 0) return;
    ownFormat();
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
    showItemFormat(nullptr);
    it->SetFormat(nullptr);
    series_->InvalidateChart();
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
    if (!it || UDWidth->Position() == it->Width()) return;
    ownFormat();
    it->Format()->SetAutoSize(false);
    it->SetWidth(UDWidth->Position());
    const TScopedValue loading(updating_, true);
    CBAutoSize->SetChecked(false);
}

void TOrgSeriesEditor::ECustHeightChange(TObject*)
{
    TOrgItem* it = item();
    if (!it || UDHeight->Position() == it->Height()) return;
    ownFormat();
    it->Format()->SetAutoSize(false);
    it->SetHeight(UDHeight->Position());
    const TScopedValue loading(updating_, true);
    CBAutoSize->SetChecked(false);
}

void TOrgSeriesEditor::ScrollBar1Change(TObject*)
{
    if (series_ && !updating_) series_->Spacing()->SetHorizontal(ScrollBar1->Position());
}

void TOrgSeriesEditor::ScrollBar2Change(TObject*)
{
    if (series_ && !updating_) series_->Spacing()->SetVertical(ScrollBar2->Position());
}

void TOrgSeriesEditor::PageControl2Change(TObject*)
{
    if (!series_) return;
    TTabSheet* shown = PageControl2->ActivePage();
    if (shown == TabFormat && TabFormat->ControlCount() == 0)
        CreateShapeEditor(this, series_->Format(), TabFormat);
    else if (shown == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(series_->Pen(), *TabLines);
    else if (shown == TabNodes && TreeNodes->Items()->Count() != series_->Count())
        fillTree(0);
}

void StartOrgSeriesEditorUnit() { RegisterClass(TOrgSeriesEditor::StaticClass()); }
