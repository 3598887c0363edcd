/*
 * Hands the six error pens of a 3-D error point series to the shared page base, which does the
 * showing and editing.
 */
#include "chart/editor/pages/series/ErrorPoint3DSeriesEditor.h"

#include "chart/editor/EditorResources.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TErrorPoint3DSeriesEditor)
{
    Method("FormShow", &TErrorPoint3DSeriesEditor::FormShow);
}

TErrorPoint3DSeriesEditor::TErrorPoint3DSeriesEditor(TComponent* owner) : TErrorPointPageBase(owner)
{
    InitEditorForm(*this, "TErrorPoint3DSeriesEditor");
}

void TErrorPoint3DSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomErrorPoint3DSeries>();
    if (!series) return;
    // The pens are passed by position and the base picks them by list row, so row 4 opens the
    // Front pen. Changing the order here means changing the list too.
    const TErrors3DFormat& format = *series->Errors()->Format();
    // The list reads Left, Top, Right, Bottom, Front, Back.
    ShowErrors(*series, *series->Errors(), series->Pointer(),
               {format.Left(), format.Top(), format.Right(), format.Bottom(), format.Front(), format.Back()});
}

void StartErrorPoint3DSeriesEditorUnit() { RegisterClass(TErrorPoint3DSeriesEditor::StaticClass()); }
