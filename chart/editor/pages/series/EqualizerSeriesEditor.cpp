/*
 * Edits the fall-back settings of an equalizer series and adds two more tabs to the surrounding
 * form, one for the bars and one for the peak markers' pointer. The first FormShow with a parent
 * makes the tabs, later ones only read the values again. This page keeps pointers to both tab
 * pages: Notification clears them if a page is destroyed elsewhere, and FormDestroy frees those
 * that remain.
 */
#include "chart/editor/pages/series/EqualizerSeriesEditor.h"

#include <utility>

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TEqualizerSeriesEditor)
{
    Method("FormCreate", &TEqualizerSeriesEditor::FormCreate);
    Method("FormShow", &TEqualizerSeriesEditor::FormShow);
    Method("FormDestroy", &TEqualizerSeriesEditor::FormDestroy);
    Method("edDegradeIntChange", &TEqualizerSeriesEditor::edDegradeIntChange);
    Method("EdDownStepChange", &TEqualizerSeriesEditor::EdDownStepChange);
}

TEqualizerSeriesEditor::TEqualizerSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TEqualizerSeriesEditor");
}

TEqualizerSeries* TEqualizerSeriesEditor::edited() const { return dynamic_cast<TEqualizerSeries*>(Subject()); }

TEqualizerSeries* TEqualizerSeriesEditor::writable() const { return Writable<TEqualizerSeries>(); }

void TEqualizerSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TEqualizerSeriesEditorControls::FindControls(*this);
    Bindings().Bind(cbxDegradeHigh, "DegradeHigh");
}

void TEqualizerSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // A cleared pointer also tells FormShow that the tab is gone, so the next show makes it again.
    if (component == barPage_) barPage_ = nullptr;
    if (component == pointPage_) pointPage_ = nullptr;
}

void TEqualizerSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TEqualizerSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TEqualizerSeries>();
    if (!series) return;
    // Both tabs need a parent form to sit in; without one, they are left for a later show.
    if (Parent() && !barPage_) {
        barPage_ = static_cast<TBarSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TBarSeriesEditor::StaticClass(), series, "Bar", 1));
        if (barPage_) {
            barPage_->FreeNotification(this);
            // The bars of an equalizer do not stack: the bar page's stack tab goes with its page.
            barPage_->SetStackTab(false);
            if (TCustomForm* stack = barPage_->StackPage()) {
                // The tab is fetched while the stack page still exists, since its parent cannot be
                // asked for after Free(). The page goes first and the emptied tab after it.
                TWinControl* tab = stack->Parent();
                stack->Free();
                if (tab) tab->Free();
            }
        }
    }
    if (Parent() && !pointPage_) {
        pointPage_ = AddPointerEditorTab(Parent(), series->HighMarker()->Pointer(), "Point");
        if (pointPage_) pointPage_->FreeNotification(this);
    }
    {
        // Filling the boxes fires their change handlers; under hold these do not write the shown
        // values back to the series.
        const auto hold = HoldWrites();
        ReadSubject(series, [&] {
            UDDegradeInt->SetPosition(series->DegradeInterval());
            EdDownStep->SetText(FloatToStr(series->DownStep()));
        });
    }
    LocalizeControl(*this);
}

void TEqualizerSeriesEditor::FormDestroy(TObject*)
{
    // Clearing the field before Free() means the removal notice arrives when the pointer is
    // already nullptr.
    if (barPage_) std::exchange(barPage_, nullptr)->Free();
    if (pointPage_) std::exchange(pointPage_, nullptr)->Free();
}

void TEqualizerSeriesEditor::edDegradeIntChange(TObject*)
{
    // The arrows' position takes typed text while it is in their range; leaving refuses the rest.
    auto* s = writable();
    if (!s) return;
    s->SetDegradeInterval(UDDegradeInt->Position());
    // What the series keeps of it, unless that is what the box holds (its text may be half typed).
    if (s->DegradeInterval() == UDDegradeInt->Position()) return;
    // The corrected position would call this handler again, so writes are held. If the arrows say
    // 0 and the series keeps 1, say, the box moves to 1 without a second write.
    const auto hold = HoldWrites();
    UDDegradeInt->SetPosition(s->DegradeInterval());
}

void TEqualizerSeriesEditor::EdDownStepChange(TObject*)
{
    double value = 0;
    // The series is tested first, because its present step is needed for TypedNumber; text that is
    // not accepted leaves the step unchanged.
    if (auto* s = writable(); s && TypedNumber(*EdDownStep, FloatToStr(s->DownStep()), value)) s->SetDownStep(value);
}

void StartEqualizerSeriesEditorUnit() { RegisterClass(TEqualizerSeriesEditor::StaticClass()); }
