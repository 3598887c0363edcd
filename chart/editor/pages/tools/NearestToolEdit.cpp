/*
 * Edits the nearest-point tool through controls tied to its properties by name. Loaded makes those
 * ties once the controls are found, and FormShow rebuilds the hint style list as part of reading
 * the tool. The pen and brush tabs are left empty until the user turns to them, when
 * PageControl1Change embeds the matching editor.
 */
#include "chart/editor/pages/tools/NearestToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/NearestTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TNearestToolEdit)
{
    Method("FormShow", &TNearestToolEdit::FormShow);
    Method("PageControl1Change", &TNearestToolEdit::PageControl1Change);
}

TNearestToolEdit::TNearestToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TNearestToolEdit");
}

void TNearestToolEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    // The control members must be found before the Bind calls below, which use them.
    TNearestToolEditControls::FindControls(*this);
    Bindings().Bind(UDSize, "Size");
    Bindings().Bind(CBStyle, "Style");
    Bindings().Bind(CBFull, "FullRepaint");
    Bindings().Bind(UDDistance, "Distance");
    Bindings().Bind(CBShowHint, "Hint");
    Bindings().Bind(CBHintStyle, "HintStyle");
}

void TNearestToolEdit::FormShow(TObject*)
{
    ReadTool([this] {
        // The list is emptied first because this runs at each showing and the names would
        // otherwise pile up.
        CBHintStyle->Clear();
        GetMarkStyleNames(*CBHintStyle->Items());
    });
}

void TNearestToolEdit::PageControl1Change(TObject*)
{
    auto* nearest = dynamic_cast<TNearestTool*>(Tool());
    // The cast gives null both for no tool and for a tool of another class, and the tabs then stay
    // empty.
    if (!nearest) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, nearest->Pen());
    if (tab == TabLine) EmbedPenTabOnce(*TabLine, nearest->LinePen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, nearest->Brush());
}

void RegisterNearestToolEdit() { RegisterInControlGroup(TNearestToolEdit::StaticClass()); }
