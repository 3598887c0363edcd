#include "chart/editor/pages/tools/ArrowToolEditor.h"

#include <cmath>

#include "chart/editor/EditorResources.h"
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
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TArrowToolEditor)
{
    Method("FormCreate", &TArrowToolEditor::FormCreate);
    Method("FormShow", &TArrowToolEditor::FormShow);
    Method("EFromXChange", &TArrowToolEditor::EFromXChange);
    Method("EFromYChange", &TArrowToolEditor::EFromYChange);
    Method("EToXChange", &TArrowToolEditor::EToXChange);
    Method("EToYChange", &TArrowToolEditor::EToYChange);
    Method("TBWidthChange", &TArrowToolEditor::TBWidthChange);
    Method("TBHeightChange", &TArrowToolEditor::TBHeightChange);
    Method("TBPercentChange", &TArrowToolEditor::TBPercentChange);
    Method("TBAngleChange", &TArrowToolEditor::TBAngleChange);
    Method("TBZChange", &TArrowToolEditor::TBZChange);
    Method("TBTranspChange", &TArrowToolEditor::TBTranspChange);
    Method("CBDraw2DClick", &TArrowToolEditor::CBDraw2DClick);
    Method("CBFilledClick", &TArrowToolEditor::CBFilledClick);
    Method("CBRotateGradientClick", &TArrowToolEditor::CBRotateGradientClick);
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
}

void TArrowToolEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabPosition); }

void TArrowToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TArrowTool*>(reinterpret_cast<TObject*>(Tag()));
    if (!tool_) return;
    const TScopedValue loading(loading_, true);
    UDFromX->SetPosition(tool_->FromPoint()->X());
    UDFromY->SetPosition(tool_->FromPoint()->Y());
    UDToX->SetPosition(tool_->ToPoint()->X());
    UDToY->SetPosition(tool_->ToPoint()->Y());
    TBWidth->SetPosition(tool_->Width());
    TBHeight->SetPosition(tool_->Height());
    TBPercent->SetPosition(RoundHalfEven(tool_->Percent()));
    TBAngle->SetPosition(RoundHalfEven(tool_->Angle()));
    TBZ->SetPosition(tool_->Z());
    TBTransp->SetPosition(tool_->Transparency());
    CBDraw2D->SetChecked(tool_->Draw2D());
    CBFilled->SetChecked(tool_->Filled());
    CBRotateGradient->SetChecked(tool_->RotateGradient());
}

// The points follow their edits only while the form is showing: the edits' own loading stays out.
void TArrowToolEditor::EFromXChange(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->FromPoint()->SetX(UDFromX->Position());
}

void TArrowToolEditor::EFromYChange(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->FromPoint()->SetY(UDFromY->Position());
}

void TArrowToolEditor::EToXChange(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->ToPoint()->SetX(UDToX->Position());
}

void TArrowToolEditor::EToYChange(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->ToPoint()->SetY(UDToY->Position());
}

void TArrowToolEditor::TBWidthChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetWidth(TBWidth->Position());
}

void TArrowToolEditor::TBHeightChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetHeight(TBHeight->Position());
}

void TArrowToolEditor::TBPercentChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetPercent(TBPercent->Position());
}

void TArrowToolEditor::TBAngleChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetAngle(TBAngle->Position());
}

void TArrowToolEditor::TBZChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetZ(TBZ->Position());
}

void TArrowToolEditor::TBTranspChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetTransparency(TBTransp->Position());
}

void TArrowToolEditor::CBDraw2DClick(TObject*)
{
    if (tool_ && !loading_) tool_->SetDraw2D(CBDraw2D->Checked());
}

void TArrowToolEditor::CBFilledClick(TObject*)
{
    if (tool_ && !loading_) tool_->SetFilled(CBFilled->Checked());
}

void TArrowToolEditor::CBRotateGradientClick(TObject*)
{
    if (tool_ && !loading_) tool_->SetRotateGradient(CBRotateGradient->Checked());
}

void TArrowToolEditor::PageControl1Change(TObject*)
{
    if (!tool_) return;
    if (PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool_->Pen());
    if (PageControl1->ActivePage() == TabPattern) EmbedBrushTabOnce(*TabPattern, tool_->Brush());
}
