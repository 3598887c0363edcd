/*
 * Two pages that each add one pen button to an existing series page. Loading runs the base page's
 * step before looking up the added button, and showing the form runs the base before linking the
 * button to a pen of the shown series. Both links depend on a cast, so a series of another class
 * leaves the button's link untouched.
 */
#include "chart/editor/pages/series/VariantSeriesEditors.h"

#include "chart/canvas/ZebPen.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/series_ext/stats/PointBarVariants.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/FormComponents.h"

TV_PUBLISHED(TBarJoinEditor)
{
    Method("FormShow", &TBarJoinEditor::FormShow);
}

TV_PUBLISHED(TLinePointEditor)
{
    Method("FormShow", &TLinePointEditor::FormShow);
}

TBarJoinEditor::TBarJoinEditor(TComponent* owner) : TBarSeriesEditor(owner)
{
    InitEditorForm(*this, "TBarJoinEditor");
}

void TBarJoinEditor::Loaded()
{
    TBarSeriesEditor::Loaded();
    TBarJoinEditorControls::FindPresentControls(*this);
}

void TBarJoinEditor::FormShow(TObject* Sender)
{
    TBarSeriesEditor::FormShow(Sender);
    // The button works on the series' own pen, so FormShow has to link it again whenever the page
    // gets another series.
    if (auto* series = TaggedSubject<TBarJoinSeries>()) BJoin->LinkPen(series->JoinPen());
}

TLinePointEditor::TLinePointEditor(TComponent* owner) : TSeriesPointerEditor(owner)
{
    InitEditorForm(*this, "TLinePointEditor");
}

void TLinePointEditor::Loaded()
{
    TSeriesPointerEditor::Loaded();
    TLinePointEditorControls::FindPresentControls(*this);
}

void TLinePointEditor::FormShow(TObject* Sender)
{
    TSeriesPointerEditor::FormShow(Sender);
    // Here the series comes from the base page's Series(), which is why the base FormShow has to
    // run first.
    if (auto* series = dynamic_cast<TMyPointSeries*>(Series())) BLines->LinkPen(series->LinesPen());
}

void StartVariantSeriesEditorsUnit()
{
    RegisterClass(TBarJoinEditor::StaticClass());
    RegisterClass(TLinePointEditor::StaticClass());
}
