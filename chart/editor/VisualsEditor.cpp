#include "chart/editor/VisualsEditor.h"

#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesColumns.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/StdCtrls.h"

TVisualFactory& VisualFactoryHook()
{
    static TVisualFactory hook;
    return hook;
}

TV_PUBLISHED(TVisualsEditor)
{
    Method("FormShow", &TVisualsEditor::FormShow);
    Method("Button3Click", &TVisualsEditor::Button3Click);
    Method("BClearVisualClick", &TVisualsEditor::BClearVisualClick);
}

TVisualsEditor::TVisualsEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TVisualsEditor"); }

void TVisualsEditor::Loaded()
{
    TSubjectPage::Loaded();
    TVisualsEditorControls::FindControls(*this);
}

TChartSeries* TVisualsEditor::Series() const { return dynamic_cast<TChartSeries*>(Subject()); }

TVisualsList* TVisualsEditor::Visuals() const
{
    TChartSeries* series = Series();
    return series ? &series->Visuals() : nullptr;
}

void TVisualsEditor::FormShow(TObject*)
{
    ReadSubject(TaggedSubject<TChartSeries>());
    RefreshTemplate();
}

// No template editor class is installed: the dialog embeds none.
void TVisualsEditor::RefreshTemplate()
{
    TVisualsList* visuals = Visuals();
    BClearVisual->SetEnabled(visuals && visuals->Template());
}

void TVisualsEditor::Button3Click(TObject*)
{
    TVisualsList* visuals = Visuals();
    const TVisualFactory& factory = VisualFactoryHook();
    if (!visuals || !factory) return;
    TSeriesVisual* old = visuals->Template();
    TSeriesVisual* chosen = factory(this, Series(), old);
    if (!chosen || chosen == old) return;
    visuals->SetTemplate(chosen);
    if (old) old->Free();
    if (OnChange) OnChange(*this);
    RefreshTemplate();
}

void TVisualsEditor::ClearTemplateList()
{
    if (TVisualsList* visuals = Visuals()) visuals->SetTemplate(nullptr);
}

void TVisualsEditor::BClearVisualClick(TObject*)
{
    ClearTemplateList();
    if (OnChange) OnChange(*this);
    BClearVisual->SetEnabled(false);
}

bool EditVisualTemplate(TComponent* owner, TChartSeries& series)
{
    TOwnedPtr<TVisualsEditor> dialog(new TVisualsEditor(owner));
    dialog->SetTag(reinterpret_cast<std::int64_t>(&series));
    CenterEditorForm(*dialog);
    LocalizeControl(*dialog);
    return dialog->ShowModal() == mrOk;
}
