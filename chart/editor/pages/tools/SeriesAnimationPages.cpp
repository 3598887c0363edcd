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
    Method("CBStartMinClick", &TSeriesAnimationEditor::CBStartMinClick);
    Method("EStartChange", &TSeriesAnimationEditor::EStartChange);
}

TSeriesAnimationEditor::TSeriesAnimationEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TSeriesAnimationEditor");
}

void TSeriesAnimationEditor::Loaded()
{
    TForm::Loaded();
    TSeriesAnimationEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDEvery, "DrawEvery");
    bindings_->Bind(CBLoop, "Loop");
}

void TSeriesAnimationEditor::FormShow(TObject*)
{
    animation_ = dynamic_cast<TSeriesAnimation*>(reinterpret_cast<TObject*>(Tag()));
    // The start value is a number typed as text, enabled by "start at minimum"; the series a list.
    bindings_->Read(animation_, [this] {
        CBStartMin->SetChecked(animation_->StartAtMin());
        EStart->SetText(FloatToStr(animation_->StartValue()));
        EStart->SetEnabled(!animation_->StartAtMin());
        CBSeries->Clear();
        if (TCustomAxisPanel* chart = animation_->WorkingChart())
            FillSeriesNames(*CBSeries->Items(), chart->SeriesList(), true);
        CBSeries->Items()->InsertObject(0, "(all)", nullptr);
        CBSeries->SetItemIndex(std::max(0, CBSeries->Items()->IndexOfObject(animation_->Series())));
    });
}

void TSeriesAnimationEditor::CBSeriesChange(TObject*)
{
    if (animation_ && !bindings_->Filling())
        animation_->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
}

void TSeriesAnimationEditor::CBStartMinClick(TObject*)
{
    EStart->SetEnabled(!CBStartMin->Checked());
    if (animation_ && !bindings_->Filling()) animation_->SetStartAtMin(CBStartMin->Checked());
}

void TSeriesAnimationEditor::EStartChange(TObject*)
{
    double value = 0;
    if (animation_ && !bindings_->Filling() && TypedNumber(*EStart, FloatToStr(animation_->StartValue()), value))
        animation_->SetStartValue(value);
}

TV_PUBLISHED(TExpandAnimationEdit)
{
    Method("FormShow", &TExpandAnimationEdit::FormShow);
}

TExpandAnimationEdit::TExpandAnimationEdit(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TExpandAnimationEdit");
}

void TExpandAnimationEdit::Loaded()
{
    TForm::Loaded();
    TExpandAnimationEditControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBTarget, "Target");
    bindings_->Bind(CBTrigger, "Trigger");
    bindings_->Bind(UDSizeBy, "SizeBy");
}

void TExpandAnimationEdit::FormShow(TObject*)
{
    animation_ = dynamic_cast<TCustomExpandAnimation*>(reinterpret_cast<TObject*>(Tag()));
    bindings_->Read(animation_);
}

void RegisterSeriesAnimationPages()
{
    RegisterInControlGroup(TSeriesAnimationEditor::StaticClass());
    RegisterInControlGroup(TExpandAnimationEdit::StaticClass());
}
