/*
 * Edits an arrow tool almost wholly through the binding table: Loaded ties each control to a
 * property path, and FormShow makes the tagged tool the subject, which loads the controls. Only
 * the border and pattern tabs need code, since their pen and brush editors are built when the tab
 * is opened.
 */
#include "chart/editor/pages/tools/ArrowToolEditor.h"

#include <cmath>

#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/PictureToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/ArrowTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

TV_PUBLISHED(TArrowToolEditor)
{
    Method("FormCreate", &TArrowToolEditor::FormCreate);
    Method("FormShow", &TArrowToolEditor::FormShow);
    Method("PageControl1Change", &TArrowToolEditor::PageControl1Change);
}

TArrowToolEditor::TArrowToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TArrowToolEditor");
}

void TArrowToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    // The control pointers must be found before they are handed to the bindings below.
    TArrowToolEditorControls::FindControls(*this);
    // The points follow their edits only while the form is showing: the edits' own loading stays out.
    Bindings().Bind(UDFromX, "FromPoint.X", {.OnlyWhileShowing = true});
    Bindings().Bind(UDFromY, "FromPoint.Y", {.OnlyWhileShowing = true});
    Bindings().Bind(UDToX, "ToPoint.X", {.OnlyWhileShowing = true});
    Bindings().Bind(UDToY, "ToPoint.Y", {.OnlyWhileShowing = true});
    // The percent and angle are real, rounded for the track bars.
    Bindings().Bind(TBPercent, "Percent");
    Bindings().Bind(TBAngle, "Angle");
    Bindings().Bind(TBWidth, "Width");
    Bindings().Bind(TBHeight, "Height");
    Bindings().Bind(TBZ, "Z");
    Bindings().Bind(TBTransp, "Transparency");
    Bindings().Bind(CBDraw2D, "Draw2D");
    Bindings().Bind(CBFilled, "Filled");
    Bindings().Bind(CBRotateGradient, "RotateGradient");
}

// Null until FormShow has read a tool, or when the subject is of another class.
TArrowTool* TArrowToolEditor::Tool() const { return dynamic_cast<TArrowTool*>(Subject()); }

void TArrowToolEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabPosition); }

// Without a tagged arrow the subject becomes null, and PageControl1Change then does nothing.
void TArrowToolEditor::FormShow(TObject*) { ReadSubject(TaggedSubject<TArrowTool>()); }

void TArrowToolEditor::PageControl1Change(TObject*)
{
    TArrowTool* tool = Tool();
    if (!tool) return;
    // The helper may be called at every visit to the tab, as it embeds the editor only once.
    if (PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool->Pen());
    if (PageControl1->ActivePage() == TabPattern) EmbedBrushTabOnce(*TabPattern, tool->Brush());
}
