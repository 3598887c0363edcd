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
    TNearestToolEditControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDSize, "Size");
    bindings_->Bind(CBStyle, "Style");
    bindings_->Bind(CBFull, "FullRepaint");
    bindings_->Bind(UDDistance, "Distance");
    bindings_->Bind(CBShowHint, "Hint");
    bindings_->Bind(CBHintStyle, "HintStyle");
}

void TNearestToolEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    nearest_ = dynamic_cast<TNearestTool*>(tool_);
    bindings_->Read(nearest_, [this] {
        CBHintStyle->Clear();
        GetMarkStyleNames(*CBHintStyle->Items());
    });
}

void TNearestToolEdit::PageControl1Change(TObject*)
{
    if (!nearest_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, nearest_->Pen());
    if (tab == TabLine) EmbedPenTabOnce(*TabLine, nearest_->LinePen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, nearest_->Brush());
}

void RegisterNearestToolEdit() { RegisterInControlGroup(TNearestToolEdit::StaticClass()); }
