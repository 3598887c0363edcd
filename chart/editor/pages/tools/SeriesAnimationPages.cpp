/*
 * Holds two animation pages: one for animations that run over a series, one for expanding
 * animations. Both bind their controls in Loaded and take their subject from the page's tag when
 * shown. The series page also fills a selector by hand, storing a series object beside its name,
 * so that a choice is turned back into a series without looking up names.
 */
#include "chart/editor/pages/tools/SeriesAnimationPages.h"

#include <algorithm>

#include "chart/animation/ChartAnimations.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesLists.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TSeriesAnimationEditor)
{
    Method("FormShow", &TSeriesAnimationEditor::FormShow);
    Method("CBSeriesChange", &TSeriesAnimationEditor::CBSeriesChange);
}

TSeriesAnimationEditor::TSeriesAnimationEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TSeriesAnimationEditor");
}

void TSeriesAnimationEditor::Loaded()
{
    TSubjectPage::Loaded();
    TSeriesAnimationEditorControls::FindControls(*this);
    Bindings().Bind(UDEvery, "DrawEvery");
    Bindings().Bind(CBLoop, "Loop");
    // The start value is a number typed as text, enabled by "start at minimum".
    Bindings().Bind(CBStartMin, "StartAtMin", {.AfterWrite = [this] { EStart->SetEnabled(!CBStartMin->Checked()); }});
    // NumberText supplies the options for a number that is edited as text.
    Bindings().Bind(EStart, "StartValue", NumberText());
}

void TSeriesAnimationEditor::FormShow(TObject*)
{
    auto* animation = TaggedSubject<TSeriesAnimation>();
    // The series is a list.
    ReadSubject(animation, [&] {
        // Emptied at each showing, since the chart and its series may differ from last time.
        CBSeries->Clear();
        // An animation without a chart gets no series names, and the list then holds just "(all)".
        if (TCustomAxisPanel* chart = animation->WorkingChart())
            FillSeriesNames(*CBSeries->Items(), chart->SeriesList(), true);
        // Inserted at the top after the names, with a null object that stands for no particular
        // series.
        CBSeries->Items()->InsertObject(0, "(all)", nullptr);
        // A null series matches the null object of "(all)" at index 0. A series that is not listed
        // gives -1, which max raises to 0, so "(all)" is shown for it too.
        CBSeries->SetItemIndex(std::max(0, CBSeries->Items()->IndexOfObject(animation->Series())));
    });
}

void TSeriesAnimationEditor::CBSeriesChange(TObject*)
{
    // Choosing "(all)" yields a null object, which passes through the cast and sets the series to
    // null. The cast is unchecked, so the list must hold nothing but series or null.
    if (auto* animation = Writable<TSeriesAnimation>())
        animation->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
}

TV_PUBLISHED(TExpandAnimationEdit)
{
    Method("FormShow", &TExpandAnimationEdit::FormShow);
}

TExpandAnimationEdit::TExpandAnimationEdit(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TExpandAnimationEdit");
}

void TExpandAnimationEdit::Loaded()
{
    TSubjectPage::Loaded();
    TExpandAnimationEditControls::FindControls(*this);
    Bindings().Bind(CBTarget, "Target");
    Bindings().Bind(CBTrigger, "Trigger");
    Bindings().Bind(UDSizeBy, "SizeBy");
}

// The tag is read as the common base class, so the page serves whichever expanding animation
// derives from it.
void TExpandAnimationEdit::FormShow(TObject*) { ReadSubject(TaggedSubject<TCustomExpandAnimation>()); }

void RegisterSeriesAnimationPages()
{
    // Both pages are registered together, so one call makes the two of them available.
    RegisterInControlGroup(TSeriesAnimationEditor::StaticClass());
    RegisterInControlGroup(TExpandAnimationEdit::StaticClass());
}
