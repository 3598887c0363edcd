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
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TArrowToolEditor)
{
    Method("FormCreate", &TArrowToolEditor::FormCreate);
    Method("FormShow", &TArrowToolEditor::FormShow);
    Method("EFromXChange", &TArrowToolEditor::EFromXChange);
    Method("EFromYChange", &TArrowToolEditor::EFromYChange);
    Method("EToXChange", &TArrowToolEditor::EToXChange);
    Method("EToYChange", &TArrowToolEditor::EToYChange);
    Method("TBPercentChange", &TArrowToolEditor::TBPercentChange);
    Method("TBAngleChange", &TArrowToolEditor::TBAngleChange);
    Method("PageControl1Change", &TArrowToolEditor::PageControl1Change);
}

TArrowToolEditor::TArrowToolEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TArrowToolEditor");
}

void TArrowToolEditor::Loaded()
{
    TForm::Loaded();
    TArrowToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(TBWidth, "Width");
    bindings_->Bind(TBHeight, "Height");
    bindings_->Bind(TBZ, "Z");
    bindings_->Bind(TBTransp, "Transparency");
    bindings_->Bind(CBDraw2D, "Draw2D");
    bindings_->Bind(CBFilled, "Filled");
    bindings_->Bind(CBRotateGradient, "RotateGradient");
}

void TArrowToolEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabPosition); }

void TArrowToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TArrowTool*>(reinterpret_cast<TObject*>(Tag()));
    // The points only while showing, and the fractional percent and angle: by hand.
    bindings_->Read(tool_, [this] {
        UDFromX->SetPosition(tool_->FromPoint()->X());
        UDFromY->SetPosition(tool_->FromPoint()->Y());
        UDToX->SetPosition(tool_->ToPoint()->X());
        UDToY->SetPosition(tool_->ToPoint()->Y());
        TBPercent->SetPosition(RoundHalfEven(tool_->Percent()));
        TBAngle->SetPosition(RoundHalfEven(tool_->Angle()));
    });
}

// The points follow their edits only while the form is showing: the edits' own loading stays out.
void TArrowToolEditor::EFromXChange(TObject*)
{
    if (tool_ && Showing() && !bindings_->Filling()) tool_->FromPoint()->SetX(UDFromX->Position());
}

void TArrowToolEditor::EFromYChange(TObject*)
{
    if (tool_ && Showing() && !bindings_->Filling()) tool_->FromPoint()->SetY(UDFromY->Position());
}

void TArrowToolEditor::EToXChange(TObject*)
{
    if (tool_ && Showing() && !bindings_->Filling()) tool_->ToPoint()->SetX(UDToX->Position());
}

void TArrowToolEditor::EToYChange(TObject*)
{
    if (tool_ && Showing() && !bindings_->Filling()) tool_->ToPoint()->SetY(UDToY->Position());
}

void TArrowToolEditor::TBPercentChange(TObject*)
{
    if (tool_ && !bindings_->Filling()) tool_->SetPercent(TBPercent->Position());
}

void TArrowToolEditor::TBAngleChange(TObject*)
{
    if (tool_ && !bindings_->Filling()) tool_->SetAngle(TBAngle->Position());
}

void TArrowToolEditor::PageControl1Change(TObject*)
{
    if (!tool_) return;
    if (PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool_->Pen());
    if (PageControl1->ActivePage() == TabPattern) EmbedBrushTabOnce(*TabPattern, tool_->Brush());
}
