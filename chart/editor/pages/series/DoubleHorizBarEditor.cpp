/*
 * Edits a series made of two bar halves: the series itself is the right half and its twin, which
 * has an inner chart as parent, is the left. FormShow reads the split, both axis titles and the
 * axis choice, and the handlers write them back to the half concerned. A change of horizontal axis
 * goes to both halves and then applies the titles again. The pages for each half and the inner
 * chart's editor are built when their tabs are first opened.
 */
#include "chart/editor/pages/series/DoubleHorizBarEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/series_ext/gauges/DoubleHorizBarSeries.h"
#include "chart/tools/SubChartTool.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TDoubleHorizBarEditor)
{
    Method("FormShow", &TDoubleHorizBarEditor::FormShow);
    Method("TBSplitChange", &TDoubleHorizBarEditor::TBSplitChange);
    Method("ELeftChange", &TDoubleHorizBarEditor::ELeftChange);
    Method("ERightChange", &TDoubleHorizBarEditor::ERightChange);
    Method("CBHorizAxisChange", &TDoubleHorizBarEditor::CBHorizAxisChange);
    Method("PageControl1Change", &TDoubleHorizBarEditor::PageControl1Change);
}

TDoubleHorizBarEditor::TDoubleHorizBarEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TDoubleHorizBarEditor");
}

TDoubleHorizBarSeries* TDoubleHorizBarEditor::edited() const { return dynamic_cast<TDoubleHorizBarSeries*>(Subject()); }

void TDoubleHorizBarEditor::Loaded()
{
    TSubjectPage::Loaded();
    TDoubleHorizBarEditorControls::FindControls(*this);
    Bindings().Bind(CBVert, "InvertedVert");
    Bindings().Bind(CBHoriz, "InvertedHoriz");
}

void TDoubleHorizBarEditor::showSplit() { LSplit->SetCaption(IntToStr(TBSplit->Position()) + " %"); }

void TDoubleHorizBarEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TDoubleHorizBarSeries>();
    if (!series) return;
    // Setting the controls in here can fire their change handlers, so the values are set inside
    // ReadSubject instead of directly.
    ReadSubject(series, [&] {
        TBSplit->SetPosition(series->SplitSize());
        showSplit();
        // The twin is made by this read when the series has none yet.
        if (TChartAxis* axis = series->GetTwin()->GetHorizAxis()) ELeft->SetText(axis->Title()->Caption());
        if (TChartAxis* axis = series->GetHorizAxis()) ERight->SetText(axis->Title()->Caption());
        // Item numbers follow the axes table in CBHorizAxisChange: top is 0, bottom 1, and
        // whatever else the series holds is shown as 2, both.
        CBHorizAxis->SetItemIndex(series->HorizAxis() == aTopAxis ? 0 : series->HorizAxis() == aBottomAxis ? 1 : 2);
    });
    LocalizeControl(*this);
}

TDoubleHorizBarSeries* TDoubleHorizBarEditor::writable() const { return Writable<TDoubleHorizBarSeries>(); }

void TDoubleHorizBarEditor::TBSplitChange(TObject*)
{
    // The caption follows the slider even when there is no series to write to; position 30 reads
    // "30 %".
    showSplit();
    if (auto* s = writable()) s->SetSplitSize(TBSplit->Position());
}

void TDoubleHorizBarEditor::ELeftChange(TObject*)
{
    if (auto* s = writable())
        if (TChartAxis* axis = s->GetTwin()->GetHorizAxis()) axis->Title()->SetCaption(ELeft->Text());
}

void TDoubleHorizBarEditor::ERightChange(TObject*)
{
    if (auto* s = writable())
        if (TChartAxis* axis = s->GetHorizAxis()) axis->Title()->SetCaption(ERight->Text());
}

// Gives both halves the same axis choice and then inverts the twin's axis against the main one, so
// the halves run in opposite directions. If the main axis is not inverted, the twin's becomes
// inverted, and the reverse.
void TDoubleHorizBarEditor::CBHorizAxisChange(TObject*)
{
    auto* s = writable();
    // With nothing chosen the index is -1, which must not reach the table below. The table's order
    // has to match the items of the list.
    if (!s || CBHorizAxis->ItemIndex() < 0) return;
    static constexpr THorizAxis axes[] = {aTopAxis, aBottomAxis, aBothHorizAxis};
    const THorizAxis chosen = axes[CBHorizAxis->ItemIndex()];
    s->SetHorizAxis(chosen);
    THorizBarSeries* twin = s->GetTwin();
    twin->SetHorizAxis(chosen);
    // A missing axis counts as not inverted, so the twin's axis is then inverted.
    const bool inverted = s->GetHorizAxis() && s->GetHorizAxis()->Inverted();
    if (TChartAxis* axis = twin->GetHorizAxis()) axis->SetInverted(!inverted);
    // GetHorizAxis() hands back a single axis, so when both are in use the inner chart's top axis
    // is set separately.
    if (chosen == aBothHorizAxis)
        if (TCustomAxisPanel* inner = twin->ParentChart()) inner->TopAxis()->SetInverted(!inverted);
    // The captions belong to the axes, and the halves may now use other ones, so the typed titles
    // are written to the new axes.
    ELeftChange(ELeft);
    ERightChange(ERight);
}

void TDoubleHorizBarEditor::PageControl1Change(TObject*)
{
    TDoubleHorizBarSeries* series = edited();
    if (!series) return;
    TTabSheet* shown = PageControl1->ActivePage();
    // An empty tab has not been visited yet; once its bar page is in place this test fails and the
    // page is kept.
    if ((shown == TabLeft || shown == TabRight) && shown->ControlCount() == 0) {
        TChartSeries* half = shown == TabLeft ? static_cast<TChartSeries*>(series->GetTwin()) : series;
        auto* page = new TBarSeriesEditor(this);
        page->SetAlign(alClient);
        // The series travels as an integer tag. It is cast to TObject* first so that the number is
        // the address of that base, which is what a reader casting back to TObject* needs.
        EmbedEditorForm(*page, *shown, reinterpret_cast<std::int64_t>(static_cast<TObject*>(half)));
        LocalizeControl(*page);
    } else if (shown == TabLeftChart && !ChartEditorPanel1) {
        ChartEditorPanel1 = new TChartEditorPanel(this);
        ChartEditorPanel1->SetName("ChartEditorPanel1");
        if (TChartEditForm* editor = ChartEditorPanel1->Editor())
            if (auto* tree = dynamic_cast<TControl*>(editor->FindComponent("Tree"))) tree->SetVisible(false);
        ChartEditorPanel1->SetAlign(alClient);
        ChartEditorPanel1->SetParent(TabLeftChart);
        // If the twin's parent is not a TCustomChart the cast gives nullptr, and the panel is set
        // to no chart.
        ChartEditorPanel1->SetChart(dynamic_cast<TCustomChart*>(series->GetTwin()->ParentChart()));
        if (TChartEditForm* editor = ChartEditorPanel1->Editor()) editor->Show();
    }
}

void StartDoubleHorizBarEditorUnit() { RegisterClass(TDoubleHorizBarEditor::StaticClass()); }
