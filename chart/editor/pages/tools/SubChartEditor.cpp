/*
 * Manages the inner charts of a sub-chart tool: a list to add, delete, rename, clone and reorder
 * them, a tab for position and a tab with a full chart editor. Line i of the list stands for item
 * i of the tool's collection, so changes to one are made to the other at the same index. A change
 * of selection goes through LBChartsClick, which drops the old chart editor, builds one for the
 * new chart and loads the position controls. Since that editor points at a chart, it is freed
 * before its chart is.
 */
#include "chart/editor/pages/tools/SubChartEditor.h"

#include <algorithm>

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ZebPanelExtended.h"
#include "chart/canvas/Gradient.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/tools/SubChartTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TSubChartEditor)
{
    Method("FormCreate", &TSubChartEditor::FormCreate);
    Method("FormShow", &TSubChartEditor::FormShow);
    Method("LBChartsClick", &TSubChartEditor::LBChartsClick);
    Method("PageControl1Change", &TSubChartEditor::PageControl1Change);
    Method("BAddClick", &TSubChartEditor::BAddClick);
    Method("BDeleteClick", &TSubChartEditor::BDeleteClick);
    Method("BRenameClick", &TSubChartEditor::BRenameClick);
    Method("BCloneClick", &TSubChartEditor::BCloneClick);
    Method("BUpClick", &TSubChartEditor::BUpClick);
    Method("BDownClick", &TSubChartEditor::BDownClick);
    Method("EditPositionChange", &TSubChartEditor::EditPositionChange);
    Method("CBTranspClick", &TSubChartEditor::CBTranspClick);
    Method("CBVisibleClick", &TSubChartEditor::CBVisibleClick);
}

TSubChartEditor::TSubChartEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TSubChartEditor");
}

// The editor panel edits an inner chart: it goes first, before the page's other parts.
void TSubChartEditor::BeforeDestruction()
{
    freeEditorPanel();
    TSubjectPage::BeforeDestruction();
}

void TSubChartEditor::Loaded()
{
    TSubjectPage::Loaded();
    TSubChartEditorControls::FindControls(*this);
    // A binding set of its own, because these two properties belong to the selected list item and
    // not to the tool that the page edits. LBChartsClick reads it again for each selection.
    chartBindings_ = new TPropertyBindings(this);
    chartBindings_->Bind(CBAllowDrag, "AllowDrag");
    chartBindings_->Bind(CBAllowResize, "AllowResize");
}

TSubChartTool* TSubChartEditor::Tool() const { return dynamic_cast<TSubChartTool*>(Subject()); }

// The tool's charts went with it: the list, the chart's editor and its boxes reach nothing.
void TSubChartEditor::SubjectFreed()
{
    freeEditorPanel();
    chartBindings_->Read(nullptr);
    if (!LBCharts) return;
    LBCharts->Items()->Clear();
    buttonStates();
}

void TSubChartEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    LoadArrowBitmaps(*BUp->Glyph(), *BDown->Glyph());
}

void TSubChartEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TSubChartTool>();
    LBCharts->Items()->Clear();
    ReadSubject(tool, [&] {
        for (int i = 0; i < tool->Charts()->Count(); ++i) LBCharts->Items()->Add(chartName(i));
    });
    // With no charts, -1 clears the selection, frees any chart editor and disables the buttons.
    selectLine(LBCharts->Count() > 0 ? 0 : -1);
}

// Checks the index against the collection and not the list, so it gives null rather than reaching
// past the tool's charts.
TSubChart* TSubChartEditor::selected() const
{
    const int index = LBCharts->ItemIndex();
    TSubChartTool* tool = Tool();
    if (!tool || index < 0 || index >= tool->Charts()->Count()) return nullptr;
    return tool->Charts()->GetSubChart(index);
}

TInnerChart* TSubChartEditor::selectedChart() const
{
    TSubChart* item = selected();
    return item ? item->Chart() : nullptr;
}

// An unnamed chart is shown by its place: the third one, index 2, appears as "Chart3". This is a
// label and not the component's name. Needs a tool and a valid index, neither of which is tested.
String TSubChartEditor::chartName(int index) const
{
    const String name = Tool()->Charts()->GetSubChart(index)->Chart()->Name();
    return name.empty() ? "Chart" + IntToStr(index + 1) : name;
}

// Tells the user why a name is refused. For a new chart, renamed is null and the name is looked up
// in the parent chart; for an existing one it is looked up in that chart's owner. Finding the
// chart itself is no clash, so a rename to the same name passes.
bool TSubChartEditor::nameUsable(const String& name, const TInnerChart* renamed) const
{
    if (!TComponent::IsValidIdent(name)) {
        ShowMessage("\"" + name + "\" is not a valid component name");
        return false;
    }
    TComponent* owner = renamed ? renamed->Owner() : (Tool() ? Tool()->ParentChart() : nullptr);
    TComponent* other = owner ? owner->FindComponent(name) : nullptr;
    if (other && other != renamed) {
        ShowMessage("A component named " + name + " already exists");
        return false;
    }
    return true;
}

// Follows the count and the selected index. With three lines, index 0 allows only Down, index 1
// both directions and index 2 only Up; index -1 turns off moving, deleting, renaming and cloning.
void TSubChartEditor::buttonStates()
{
    const bool any = LBCharts->Count() > 0;
    const int index = LBCharts->ItemIndex();
    PageControl1->SetEnabled(any);
    TabPosition->SetTabVisible(any);
    TabChart->SetTabVisible(any);
    for (TControl* control : {static_cast<TControl*>(UDLeft), static_cast<TControl*>(UDTop),
                              static_cast<TControl*>(UDWidth), static_cast<TControl*>(UDHeight)})
        control->SetEnabled(any);
    BUp->SetEnabled(index > 0);
    BDown->SetEnabled(index >= 0 && index < LBCharts->Count() - 1);
    BDelete->SetEnabled(index >= 0);
    BRename->SetEnabled(BDelete->Enabled());
    BClone->SetEnabled(BDelete->Enabled());
}

void TSubChartEditor::freeEditorPanel()
{
    if (!editorPanel_) return;
    TChartEditorPanel* panel = editorPanel_;
    // Cleared before the panel is freed, so that code running during Free finds no panel instead
    // of one half destroyed.
    editorPanel_ = nullptr;
    panel->Free();
}

void TSubChartEditor::LBChartsClick(TObject*)
{
    buttonStates();
    // The old editor goes even when the same line is clicked again; a panel serves one selection.
    freeEditorPanel();
    TSubChart* item = selected();
    if (!item) {
        chartBindings_->Read(nullptr);
        return;
    }
    TInnerChart* chart = item->Chart();
    editorPanel_ = new TChartEditorPanel(this);
    if (TChartEditForm* editor = editorPanel_->Editor()) {
        if (auto* tree = dynamic_cast<TControl*>(editor->FindComponent("Tree"))) tree->SetVisible(false);
        // Narrower than a dialog of its own: the tabs wrap rather than run past the edge.
        for (TPageControl* pages : {editor->MainPage, editor->SubPage}) pages->SetMultiLine(true);
    }
    editorPanel_->SetAlign(alClient);
    editorPanel_->SetParent(TabChart);
    editorPanel_->SetChart(chart);
    {
        // The four positions are set one after another. Without the hold, the first would run
        // EditPositionChange and give this chart a new left edge together with the previous
        // chart's top and size.
        const auto hold = HoldWrites();
        chartBindings_->Read(item, [this, chart] {
            UDLeft->SetPosition(chart->Left());
            UDTop->SetPosition(chart->Top());
            UDWidth->SetPosition(chart->Width());
            UDHeight->SetPosition(chart->Height());
            CBTransp->SetChecked(chart->Color() == clNone);
            CBVisible->SetChecked(chart->Visible());
        });
    }
    // Before the page is showing there is no open tab to bring up to date.
    if (Showing()) PageControl1Change(PageControl1);
}

void TSubChartEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() == TabChart && editorPanel_) {
        editorPanel_->SetVisible(true);
        if (TChartEditForm* editor = editorPanel_->Editor()) editor->Show();
    }
    if (PageControl1->ActivePage() == TabPosition)
        if (TInnerChart* chart = selectedChart()) {
            const auto hold = HoldWrites();
            // The colour may have been changed in the chart editor on the other tab, so the box is
            // read again on return.
            CBTransp->SetChecked(chart->Color() == clNone);
        }
}

void TSubChartEditor::selectLine(int index)
{
    LBCharts->SetItemIndex(index);
    // Called directly, since setting the index from code is not a click.
    LBChartsClick(LBCharts);
}

// The name is checked before the chart is added, so list and collection never disagree.
void TSubChartEditor::BAddClick(TObject*)
{
    TSubChartTool* tool = Tool();
    if (!tool) return;
    // Only a proposal: with two charts it offers "Chart3", which nameUsable still refuses if
    // another component has that name.
    String name = "Chart" + IntToStr(tool->Charts()->Count() + 1);
    if (!InputQuery("New Chart", "Chart Name:", name) || !nameUsable(name, nullptr)) return;
    tool->Charts()->AddSubChart(name);
    LBCharts->Items()->Add(name);
    selectLine(LBCharts->Count() - 1);
}

void TSubChartEditor::BDeleteClick(TObject*)
{
    const int index = LBCharts->ItemIndex();
    // selected() is tested first because chartName needs a valid index.
    if (!selected() || !ConfirmDelete(chartName(index), this)) return;
    // The chart editor lets go of the chart before the chart is freed.
    freeEditorPanel();
    Tool()->Charts()->Delete(index);
    LBCharts->Items()->Delete(index);
    // Selects the line that moved up, or the new last one: deleting index 2 of 3 gives min(2, 1) =
    // 1. Deleting the only line gives -1, which clears the page.
    selectLine(std::min(index, LBCharts->Count() - 1));
}

void TSubChartEditor::BRenameClick(TObject*)
{
    const int index = LBCharts->ItemIndex();
    TInnerChart* chart = selectedChart();
    if (!chart) return;
    String name = chartName(index);
    if (!InputQuery("Rename Chart", "New name:", name) || !nameUsable(name, chart)) return;
    chart->SetName(name);
    // The list holds copies of the names, so the line is updated by hand.
    LBCharts->Items()->Put(index, name);
}

void TSubChartEditor::BCloneClick(TObject*)
{
    TInnerChart* source = selectedChart();
    if (!source) return;
    const String name = chartName(LBCharts->ItemIndex()) + "_Copy";
    TInnerChart* copy = Tool()->Charts()->AddSubChartCopy(source);
    // Shifted by 20 both ways so that the copy does not exactly cover its source.
    copy->SetBounds(source->Left() + 20, source->Top() + 20, source->Width(), source->Height());
    // A refused name does not undo the clone. Cloning "Chart1" twice finds "Chart1_Copy" taken the
    // second time; the copy then keeps the name it was created with, and chartName labels it.
    if (nameUsable(name, copy)) copy->SetName(name);
    LBCharts->Items()->Add(chartName(Tool()->Charts()->Count() - 1));
    selectLine(LBCharts->Count() - 1);
}

// Swaps the selected chart with a neighbour, delta being -1 for up and 1 for down. At index 0, up
// gives -1 and nothing happens.
void TSubChartEditor::exchange(int delta)
{
    const int index = LBCharts->ItemIndex(), other = index + delta;
    TSubChartTool* tool = Tool();
    if (!tool || index < 0 || other < 0 || other >= LBCharts->Count()) return;
    // List and collection are swapped together, or the lines would stand for the wrong charts.
    LBCharts->Items()->Exchange(index, other);
    tool->Charts()->Exchange(index, other);
    LBCharts->SetItemIndex(other);
    // Only the buttons need updating: the same chart stays selected, so its editor is kept.
    buttonStates();
    tool->InvalidateChart();
}

void TSubChartEditor::BUpClick(TObject*) { exchange(-1); }
void TSubChartEditor::BDownClick(TObject*) { exchange(1); }

void TSubChartEditor::EditPositionChange(TObject*)
{
    TInnerChart* chart = selectedChart();
    // Ignores changes made while the controls are being loaded or before the page is showing, as
    // those are not the user's.
    if (!chart || Reading() || !Showing()) return;
    const int left = UDLeft->Position(), top = UDTop->Position();
    const int width = UDWidth->Position(), height = UDHeight->Position();
    // All four values are applied in one call, and only if one of them differs from the chart's.
    if (left != chart->Left() || top != chart->Top() || width != chart->Width() || height != chart->Height())
        chart->SetBounds(left, top, width, height);
}

void TSubChartEditor::CBTranspClick(TObject*)
{
    TInnerChart* chart = selectedChart();
    if (!chart || Reading()) return;
    if (CBTransp->Checked()) {
        chart->SetColor(clNone);
        // A visible gradient would still fill the background, so it is hidden too. Unticking sets
        // the button face colour: the former colour is not remembered and the gradient stays
        // hidden.
        if (chart->HasGradient()) chart->Gradient()->SetVisible(false);
    } else {
        chart->SetColor(clBtnFace);
    }
}

void TSubChartEditor::CBVisibleClick(TObject*)
{
    TInnerChart* chart = selectedChart();
    // The comparison also skips a click that changes nothing, which saves a repaint of the parent
    // chart.
    if (!chart || Reading() || chart->Visible() == CBVisible->Checked()) return;
    chart->SetVisible(CBVisible->Checked());
    Tool()->InvalidateChart();
}

void RegisterSubChartEditor() { RegisterInControlGroup(TSubChartEditor::StaticClass()); }
