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

TEqualizerSeriesEditor::TEqualizerSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TEqualizerSeriesEditor");
}

void TEqualizerSeriesEditor::Loaded()
{
    TForm::Loaded();
    TEqualizerSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(cbxDegradeHigh, "DegradeHigh");
}

void TEqualizerSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == barPage_) barPage_ = nullptr;
    if (component == pointPage_) pointPage_ = nullptr;
}

void TEqualizerSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TEqualizerSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TEqualizerSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    if (Parent() && !barPage_) {
        barPage_ = static_cast<TBarSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TBarSeriesEditor::StaticClass(), series, "Bar", 1));
        if (barPage_) {
            barPage_->FreeNotification(this);
            // The bars of an equalizer do not stack: the bar page's stack tab goes with its page.
            barPage_->SetStackTab(false);
            if (TCustomForm* stack = barPage_->StackPage()) {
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
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] {
            UDDegradeInt->SetPosition(series->DegradeInterval());
            EdDownStep->SetText(FloatToStr(series->DownStep()));
        });
    }
    LocalizeControl(*this);
}

void TEqualizerSeriesEditor::FormDestroy(TObject*)
{
    if (barPage_) std::exchange(barPage_, nullptr)->Free();
    if (pointPage_) std::exchange(pointPage_, nullptr)->Free();
}

void TEqualizerSeriesEditor::edDegradeIntChange(TObject*)
{
    int value = 0;
    auto* s = writable();
    if (!s || !PageTextToInteger(edDegradeInt->Text(), value)) return;
    s->SetDegradeInterval(value);
    const TScopedValue loading(updating_, true);
    UDDegradeInt->SetPosition(s->DegradeInterval());
}

void TEqualizerSeriesEditor::EdDownStepChange(TObject*)
{
    double value = 0;
    if (auto* s = writable(); s && PageTextToNumber(EdDownStep->Text(), value)) s->SetDownStep(value);
}

void StartEqualizerSeriesEditorUnit() { RegisterClass(TEqualizerSeriesEditor::StaticClass()); }
