/*
 * Lets the user choose the function of a series and the series it reads from, and hosts the option
 * page of that function. Choosing a row in CBSources attaches the function at once and rebuilds
 * the tabs, while the sources are written to the series only by BApplyClick. CBSources and
 * functionClasses_ run in parallel, shifted by one row because "Copy" comes first. FormShow
 * creates the select form before it fills the lists, since filling does nothing without it. Chart
 * events later fill the lists again as series come, go or change order.
 */
#include "chart/editor/pages/functions/ZebFuncEditor.h"

#include <algorithm>
#include <memory>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/Gallery.h"
#include "chart/editor/pages/functions/SelectListForm.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// A function class asked for its flags and page name through a temporary instance.
struct TFunctionTraits {
    bool NeedsNoSource = false;
    bool OneSource = false;
    bool OwnValueLists = false;
    // Empty when the function names no option page; CBSourcesChange then skips the class lookup.
    String EditorName;
};

TFunctionTraits TraitsOf(const TMetaClass& cls)
{
    // The probe has no owner, so the unique_ptr frees it on return. The cast is unchecked: cls
    // must be a class derived from TZebFunction.
    std::unique_ptr<TZebFunction> probe(static_cast<TZebFunction*>(cls.CreateComponent(nullptr)));
    return {probe->NeedsNoSource, probe->OneSource, probe->OwnValueLists, EditorFormClassNameOfFunction(cls)};
}

// Walks the component tree below owner and calls itself for each component, so series owned by
// nested components are found too. Either list may be null, in which case it is skipped.
void AddCandidates(const TComponent& owner, const TChartSeries& series, TStrings* single, TStrings* available)
{
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        if (auto* candidate = dynamic_cast<TChartSeries*>(component);
            candidate && candidate != &series && !candidate->Internal() && candidate->ShowInEditor()) {
            TCustomAxisPanel* chart = series.ParentChart();
            // The chart has the last word on whether a candidate suits this series. A series
            // without a chart accepts each candidate that passed the tests above.
            if (!chart || chart->IsAcceptableSource(const_cast<TChartSeries*>(&series), candidate)) {
                const String text = candidate->GetTitleOrName(true);
                if (single) single->AddObject(text, candidate);
                // The single list keeps a series that is already a source, because it must be able
                // to show it as selected. The available list leaves it out, since it belongs in
                // ToList.
                const TDataSourcesList* sources = series.DataSourcesOrNull();
                if (available && (!sources || sources->IndexOf(candidate) < 0)) available->AddObject(text, candidate);
            }
        }
        AddCandidates(*component, series, single, available);
    }
}

}  // namespace

TV_PUBLISHED(TZebFuncEditor)
{
    Method("SpeedButton1Click", &TZebFuncEditor::SpeedButton1Click);
    Method("CBSingleChange", &TZebFuncEditor::CBSingleChange);
    Method("CBValuesChange", &TZebFuncEditor::CBValuesChange);
    Method("BNoneClick", &TZebFuncEditor::BNoneClick);
    Method("Timer1Timer", &TZebFuncEditor::Timer1Timer);
    Method("Timer2Timer", &TZebFuncEditor::Timer2Timer);
}

TZebFuncEditor::TZebFuncEditor(TComponent* owner) : TBaseSourceEditor(owner)
{
    InitEditorForm(*this, "TZebFuncEditor");
    fillFunctionList();
}

TZebFuncEditor::~TZebFuncEditor() = default;

void TZebFuncEditor::BeforeDestruction()
{
    // Listening ends while this object is still whole, before the base begins its teardown, so no
    // chart event reaches a half-destroyed page.
    listen(nullptr);
    TBaseSourceEditor::BeforeDestruction();
}

void TZebFuncEditor::Loaded()
{
    TBaseSourceEditor::Loaded();
    if (!FindComponent("PageControl1")) return;  // the base's description, read first
    TZebFuncEditorControls::FindControls(*this);
}

void TZebFuncEditor::Notification(TComponent* component, TOperation operation)
{
    TBaseSourceEditor::Notification(component, operation);
    if (operation != opRemove) return;
    // The page or chart can be freed elsewhere. Clearing the pointer here keeps a later Free or
    // listen call from touching a dead object.
    if (component == optionPage_) optionPage_ = nullptr;
    if (component == listened_) listened_ = nullptr;
}

void TZebFuncEditor::listen(TCustomAxisPanel* chart) { ListenToChart(*this, *this, listened_, chart); }

// CBSingle holds series titles and names, which are chart data rather than editor text, so it is
// left out of translation.
void TZebFuncEditor::TranslateTexts() { LocalizeControlExcept(*this, {CBSingle}); }

// "Copy" first, then every function of the gallery once, by its flat description.
void TZebFuncEditor::fillFunctionList()
{
    std::vector<std::pair<String, const TMetaClass*>> rows;
    for (const auto& type : RegisteredSeriesTypes()) {
        // Gallery types that also bring a series class are left out; only pure function types
        // become rows.
        if (!type->FunctionClass || type->SeriesClass) continue;
        // A function class registered under several types appears once, with the description of
        // the first type found.
        if (std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.second == type->FunctionClass; }))
            continue;
        rows.emplace_back(type->GetFlatDescription(), type->FunctionClass);
    }
    // Sorting happens while text and class are still paired. Sorting the combo items alone later
    // would break the match with functionClasses_.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return CompareText(a.first, b.first) < 0; });
    TStrings& items = *CBSources->Items();
    items.Clear();
    items.Add("Copy");
    functionClasses_.clear();
    for (const auto& [text, cls] : rows) {
        items.Add(text);
        functionClasses_.push_back(cls);
    }
}

// Returns the row in CBSources, not the index in functionClasses_: the class at index 0 gives row
// 1. An unlisted class gives -1, and row 0 is never returned because it is "Copy".
int TZebFuncEditor::rowOfClass(const TMetaClass* cls) const
{
    const auto it = std::find(functionClasses_.begin(), functionClasses_.end(), cls);
    return it == functionClasses_.end() ? -1 : static_cast<int>(it - functionClasses_.begin()) + 1;
}

// The reverse of rowOfClass: row 3 gives functionClasses_[2]. Row 0 ("Copy") and -1 (no selection)
// give nullptr.
const TMetaClass* TZebFuncEditor::ChosenFunctionClass() const
{
    const int row = CBSources->ItemIndex();
    return row > 0 && row <= static_cast<int>(functionClasses_.size()) ? functionClasses_[static_cast<size_t>(row - 1)]
                                                                         : nullptr;
}

void TZebFuncEditor::FormShow(TObject* sender)
{
    TBaseSourceEditor::FormShow(sender);
    PageControl1->SetActivePage(TabSource);
    TChartSeries* series = Series();
    listen(series ? series->ParentChart() : nullptr);
    // The select form is built on the first show and used again on later ones, so its height is
    // reduced only once.
    if (!selectForm_) {
        selectForm_ = new TSelectListForm(this);
        selectForm_->SetHeight(selectForm_->Height() - 8);
        for (TListBox* list : {selectForm_->FromList, selectForm_->ToList}) list->SetHeight(list->Height() - 5);
        selectForm_->SetAlign(alClient);
        // A change of the lists is a change to apply; the function chosen stays.
        selectForm_->SetOnChange([this](TObject*) { BApply->SetEnabled(true); });
        EmbedEditorForm(*selectForm_, *TabSource, 0);
        LocalizeControl(*selectForm_);
    }
    if (series) {
        fillSourceLists();
        const TZebFunction* function = series->FunctionObject();
        // A function the gallery does not offer keeps its own row: choosing "Copy" for it would
        // remove it from the series.
        if (function && rowOfClass(&function->ClassType()) < 0) {
            // The row text is the class name without its first character, so "TMyFunction" would
            // show as "MyFunction". Item and class are appended together, which keeps the two
            // lists aligned.
            CBSources->Items()->Add(String(function->ClassName()).substr(1));
            functionClasses_.push_back(&function->ClassType());
        }
        const int row = function ? rowOfClass(&function->ClassType()) : 0;
        CBSources->SetItemIndex(std::max(0, row));
        // The selected row matches the function the series has, so this call keeps that function
        // and only builds the tabs and the option page.
        CBSourcesChange(CBSources);
        // Must follow CBSourcesChange, which enables Apply whenever a function is chosen. The
        // final state is enabled only for a series with neither a function nor a source.
        BApply->SetEnabled(!series->FunctionObject() && !series->DataSource());
    }
    selectForm_->UpdateButtons();
}

void TZebFuncEditor::FormDestroy(TObject* sender)
{
    listen(nullptr);
    TBaseSourceEditor::FormDestroy(sender);
}

// Brings the function of the series in line with the chosen row. "Copy" detaches the present
// function, a function of the same class stays with its settings, and a different class replaces
// it.
void TZebFuncEditor::applyFunctionChoice()
{
    TChartSeries* series = Series();
    if (!series) return;
    const TMetaClass* cls = ChosenFunctionClass();
    TZebFunction* present = series->FunctionObject();
    if (!cls) {
        if (present) series->AttachFunction(nullptr);
        return;
    }
    if (present && &present->ClassType() == cls) return;
    if (present) series->AttachFunction(nullptr);
    AttachNewFunction(series, *cls);
}

void TZebFuncEditor::CBSourcesChange(TObject* sender)
{
    TBaseSourceEditor::CBSourcesChange(sender);
    const TMetaClass* cls = ChosenFunctionClass();
    TChartSeries* series = Series();
    TabOptions->SetTabVisible(cls != nullptr);
    if (cls) {
        // The function is attached before the option page is made, because the page is handed the
        // address of the function the series has at that moment.
        applyFunctionChoice();
        const TFunctionTraits traits = TraitsOf(*cls);
        PanSingle->SetVisible(!traits.NeedsNoSource && traits.OneSource);
        ShowControls(!traits.OwnValueLists, {LValues, CBValues});
        // The member is cleared before Free runs, so it does not point to the old page during its
        // destruction, and it stays null if no new page is created.
        if (optionPage_) std::exchange(optionPage_, nullptr)->Free();
        if (const TMetaClass* pageClass = traits.EditorName.empty() ? nullptr : FindControlGroupClass(traits.EditorName)) {
            optionPage_ = dynamic_cast<TCustomForm*>(pageClass->CreateInstance(this));
            if (optionPage_) {
                optionPage_->FreeNotification(this);
                LocalizeControl(*optionPage_);
                EmbedEditorForm(*optionPage_, *TabOptions,
                                reinterpret_cast<std::int64_t>(series ? series->FunctionObject() : nullptr));
            }
        } else {
            TabOptions->SetTabVisible(false);
        }
        TabSource->SetTabVisible(!traits.NeedsNoSource);
        // A function without sources hides the source tab, so the options tab is shown again even
        // when no page was found; otherwise both tabs would be hidden.
        if (traits.NeedsNoSource) {
            TabOptions->SetTabVisible(true);
            PageControl1->SetActivePage(TabOptions);
        }
        if (optionPage_ && (traits.NeedsNoSource || (series && series->DataSource()))) Timer1->SetEnabled(true);
        BApply->SetEnabled(true);
    } else {
        applyFunctionChoice();
        if (optionPage_) std::exchange(optionPage_, nullptr)->Free();
        TabSource->SetTabVisible(true);
        PanSingle->SetVisible(false);
    }
    if (selectForm_) {
        // The single-source panel and the select form are alternatives on the same tab: showing
        // one hides the other.
        selectForm_->SetVisible(!PanSingle->Visible());
        if (selectForm_->Visible()) Timer2->SetEnabled(true);
    }
    if (PanSingle->Visible() && series) {
        // Filling runs CBSingleChange, which would enable Apply as if the user had made the
        // change. updating_ prevents that and returns to its former value at the end of the scope.
        const TScopedValue updating(updating_, true);
        fillSourceLists();
    }
}

// The search starts at the owner of the series, so a series without an owner gets no candidates.
void TZebFuncEditor::ListCandidateSources(const TChartSeries& series, TStrings* single, TStrings* available)
{
    if (const TComponent* owner = series.Owner()) AddCandidates(*owner, series, single, available);
}

void TZebFuncEditor::fillSourceLists()
{
    TChartSeries* series = Series();
    if (!series || !selectForm_) return;
    TStrings& from = *selectForm_->FromList->Items();
    TStrings& to = *selectForm_->ToList->Items();
    CBSingle->Items()->Clear();
    from.Clear();
    to.Clear();
    ListCandidateSources(*series, CBSingle->Items(), &from);
    if (const TDataSourcesList* sources = series->DataSourcesOrNull())
        for (TComponent* source : *sources)
            if (auto* s = dynamic_cast<TChartSeries*>(source)) {
                to.AddObject(s->GetTitleOrName(true), s);
                // A series must not stand in both lists, so one that is already a source is taken
                // out of the available ones.
                if (const int row = from.IndexOfObject(s); row >= 0) from.Delete(row);
            }
    selectForm_->UpdateButtons();
    if (!PanSingle->Visible()) return;
    // A source that is not a series becomes null in the cast, as does no source at all.
    const int row = CBSingle->Items()->IndexOfObject(dynamic_cast<TChartSeries*>(series->DataSource()));
    if (row != CBSingle->ItemIndex()) {
        CBSingle->SetItemIndex(row);
        const TScopedValue updating(updating_, true);
        CBSingleChange(CBSingle);
    }
    if (row >= 0) selectValueSource();
}

void TZebFuncEditor::selectValueSource()
{
    const TChartSeries* series = Series();
    if (!series) return;
    const String& source = series->MandatoryValueList()->ValueSource();
    // An empty source selects the first row if there is one. A name that is not among the rows
    // gives -1, so no value list is shown as selected.
    CBValues->SetItemIndex(source.empty() ? (CBValues->Items()->Count() > 0 ? 0 : -1) : CBValues->Items()->IndexOf(source));
}

void TZebFuncEditor::CBSingleChange(TObject*)
{
    if (!updating_) BApply->SetEnabled(true);
    CBValues->Items()->Clear();
    const int row = CBSingle->ItemIndex();
    auto* chosen = row >= 0 ? static_cast<TChartSeries*>(CBSingle->Items()->GetObject(row)) : nullptr;
    if (chosen) {
        const TChartValueLists& lists = chosen->ValueLists();
        // Value list 0 is not offered: a series with three lists gives two rows, the lists 1 and
        // 2.
        for (int i = 1; i < lists.Count(); ++i) CBValues->Items()->Add(lists.ValueListAt(i)->Name());
        CBValues->SetItemIndex(CBValues->Items()->Count() > 0 ? 0 : -1);
    }
    CBValues->SetEnabled(chosen != nullptr);
    BNone->SetEnabled(chosen != nullptr);
}

void TZebFuncEditor::CBValuesChange(TObject*)
{
    if (!updating_) BApply->SetEnabled(true);
}

void TZebFuncEditor::BNoneClick(TObject*)
{
    CBSingle->SetItemIndex(-1);
    // Called directly to empty and disable the value combo and to enable Apply, so that clearing
    // the source can be applied like any other choice.
    CBSingleChange(CBSingle);
}

void TZebFuncEditor::SpeedButton1Click(TObject*)
{
    const TMetaClass* cls = ChooseFunctionClass(this);
    if (!cls) return;
    const int row = rowOfClass(cls);
    // The gallery can return a class that has no row here; the present choice then stays.
    if (row < 0) return;
    CBSources->SetItemIndex(row);
    CBSourcesChange(CBSources);
}

void TZebFuncEditor::BApplyClick(TObject*)
{
    TChartSeries* series = Series();
    if (!series) return;
    // The option page can refuse, and it is asked before anything is written, so a refusal leaves
    // the series unchanged.
    if (optionPage_ && !optionPage_->CloseQuery()) return;
    {
        // The inner braces end this block before RefreshData, so the refresh runs after the update
        // is closed.
        TPointUpdateBlock update(*series);
        if (PanSingle->Visible()) {
            const int row = CBSingle->ItemIndex();
            auto* chosen = row >= 0 ? static_cast<TChartSeries*>(CBSingle->Items()->GetObject(row)) : nullptr;
            series->SetDataSource(chosen);
            // CBValues is hidden for functions with their own value lists. In that case, or
            // without a chosen series, the value source is cleared.
            const int values = CBValues->Visible() && chosen ? CBValues->ItemIndex() : -1;
            series->MandatoryValueList()->SetValueSource(values >= 0 ? CBValues->Items()->Get(values) : String());
        } else {
            TStrings& chosen = *selectForm_->ToList->Items();
            if (chosen.Count() > 0) {
                // All are checked before any changes, so a refused one leaves the sources as they were.
                for (int i = 0; i < chosen.Count(); ++i)
                    series->CheckNoCircularSource(static_cast<TChartSeries*>(chosen.GetObject(i)));
                series->DataSources().Clear();
                // Sources are added in the order of ToList, which is how the up and down buttons
                // take effect.
                for (int i = 0; i < chosen.Count(); ++i) series->DataSources().AddSource(static_cast<TChartSeries*>(chosen.GetObject(i)));
            } else {
                series->SetDataSource(nullptr);
            }
        }
        applyFunctionChoice();
    }
    series->RefreshData();
    BApply->SetEnabled(false);
}

void TZebFuncEditor::Timer1Timer(TObject*)
{
    // Each start of the timer gives a single run. Clearing the active page first makes the next
    // line a real page change even if TabOptions was already active.
    Timer1->SetEnabled(false);
    PageControl1->SetActivePage(nullptr);
    PageControl1->SetActivePage(TabOptions);
}

void TZebFuncEditor::Timer2Timer(TObject*)
{
    Timer2->SetEnabled(false);
    PageControl1->SetActivePage(nullptr);
    PageControl1->SetActivePage(TabSource);
}

void TZebFuncEditor::HandleChartEvent(TZebEvent& event)
{
    if (IsDestroying()) return;
    auto* e = dynamic_cast<TZebSeriesEvent*>(&event);
    if (!e || !(e->Kind == seAdded || e->Kind == seRemoving || e->Kind == seRemoved || e->Kind == seOrderChanged))
        return;
    // An event about the edited series itself does not refill the lists; it only disables Apply.
    if (e->Series && e->Series == Series()) {
        BApply->SetEnabled(false);
        return;
    }
    fillSourceLists();
    // A series leaving the chart is not offered, though its owner still holds it for a moment.
    if ((e->Kind == seRemoving || e->Kind == seRemoved) && e->Series && selectForm_)
        for (TStrings* list : {CBSingle->Items(), selectForm_->FromList->Items(), selectForm_->ToList->Items()})
            if (const int row = list->IndexOfObject(e->Series); row >= 0) list->Delete(row);
}
