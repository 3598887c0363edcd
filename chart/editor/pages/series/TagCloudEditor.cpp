/*
 * Connects a tag cloud series to its editor page. Filter, separation and transparency are bound to
 * named properties, while clipping is a setting of the chart and is read and written by hand.
 * Sorting happens once per button press, from the choices in two lists. Font, border and pattern
 * editors are embedded on the first visit to their tabs, and the grid page is added on the first
 * show and bound to the current series on later ones.
 */
#include "chart/editor/pages/series/TagCloudEditor.h"

#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/series_ext/shapes/TagCloudSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

TV_PUBLISHED(TTagCloudEditor)
{
    Method("FormCreate", &TTagCloudEditor::FormCreate);
    Method("FormShow", &TTagCloudEditor::FormShow);
    Method("FormDestroy", &TTagCloudEditor::FormDestroy);
    Method("CBClipClick", &TTagCloudEditor::CBClipClick);
    Method("Button2Click", &TTagCloudEditor::Button2Click);
    Method("PageControl1Change", &TTagCloudEditor::PageControl1Change);
}

TTagCloudEditor::TTagCloudEditor(TComponent* owner) : TSubjectPage(owner) { InitGrid3DPageForm(*this, "TTagCloudEditor"); }

// Null both without a subject and for a subject of another class, so the handlers need one test
// only.
TTagCloudSeries* TTagCloudEditor::edited() const { return dynamic_cast<TTagCloudSeries*>(Subject()); }

void TTagCloudEditor::Loaded()
{
    TSubjectPage::Loaded();
    TTagCloudEditorControls::FindControls(*this);
    Bindings().Bind(EFilter, "Filter");
    Bindings().Bind(UDSep, "TagSeparation");
    Bindings().Bind(TBTransp, "Transparency");
}

void TTagCloudEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == gridPage_) gridPage_ = nullptr;
}

void TTagCloudEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabOptions); }

void TTagCloudEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TTagCloudSeries>();
    if (!series) return;
    if (gridPage_) {
        // An existing page is pointed at the current series, so a second show neither adds another
        // tab nor leaves the page on the earlier series.
        gridPage_->BindSeries(series);
    } else {
        // A page without a parent passes itself instead. The cast gives both branches of the
        // conditional the common type TComponent*.
        gridPage_ = AddGrid3DEditorTab(Parent() ? static_cast<TComponent*>(Parent()) : this, series);
        // Lets Notification null the pointer if the series form frees the grid page before this
        // one.
        if (gridPage_) gridPage_->FreeNotification(this);
    }
    ReadSubject(series, [&] {
        // A series outside a chart has no clipping to show, so the box keeps its state.
        if (TCustomAxisPanel* chart = series->ParentChart()) CBClip->SetChecked(chart->ClipPoints());
    });
}

void TTagCloudEditor::FormDestroy(TObject*)
{
    // The member is cleared before Free, so the removal notice sent meanwhile finds it null
    // already.
    if (gridPage_) std::exchange(gridPage_, nullptr)->Free();
}

void TTagCloudEditor::CBClipClick(TObject*)
{
    // Reading() covers the fill in FormShow: without it, setting the box there would count as a
    // click and write the value back to the chart.
    TCustomAxisPanel* chart = edited() && !Reading() ? edited()->ParentChart() : nullptr;
    if (chart) chart->SetClipPoints(CBClip->Checked());
}

void TTagCloudEditor::Button2Click(TObject*)
{
    if (!edited()) return;
    const int by = std::max(0, ComboFlat1->ItemIndex());
    // The list counts from 0 and the order passed on counts from 1: item 0 gives 1 and item 1
    // gives 2. With nothing chosen, -1 is raised to 0 and so gives 1 as well.
    const int order = std::max(0, ComboFlat2->ItemIndex()) + 1;
    edited()->SortTags(by, static_cast<TChartListOrder>(order));
}

void TTagCloudEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    // A tab that holds a control was filled on an earlier visit, so no editor is embedded twice.
    if (!edited() || !page || page->ControlCount() != 0) return;
    if (page == TabFont) {
        // The font editor is created without a font and bound afterwards, unlike the pen and brush
        // editors, which take their object in the call.
        if (TZebFontEditor* editor = EmbedFontEditor(*TabFont)) editor->BindFont(edited()->Font());
    } else if (page == TabBorder) {
        EmbedPenEditor(edited()->Pen(), *TabBorder);
    } else if (page == TabPattern) {
        EmbedBrushEditor(edited()->Brush(), *TabPattern);
    }
}

void StartTagCloudEditorUnit() { RegisterClass(TTagCloudEditor::StaticClass()); }
