#include "chart/editor/pages/tools/AnnotationToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TAnnotationToolEdit)
{
    Method("FormCreate", &TAnnotationToolEdit::FormCreate);
    Method("FormShow", &TAnnotationToolEdit::FormShow);
    Method("Timer1Timer", &TAnnotationToolEdit::Timer1Timer);
    Method("PageControl1Change", &TAnnotationToolEdit::PageControl1Change);
    Method("PageControl3Change", &TAnnotationToolEdit::PageControl3Change);
    Method("CBPosChange", &TAnnotationToolEdit::CBPosChange);
    Method("CBCustPosClick", &TAnnotationToolEdit::CBCustPosClick);
    Method("ECustLeftChange", &TAnnotationToolEdit::ECustLeftChange);
    Method("ECustTopChange", &TAnnotationToolEdit::ECustTopChange);
    Method("CBUnitsChange", &TAnnotationToolEdit::CBUnitsChange);
    Method("CBAutoSizeClick", &TAnnotationToolEdit::CBAutoSizeClick);
    Method("ECustWidthChange", &TAnnotationToolEdit::ECustWidthChange);
    Method("ECustHeightChange", &TAnnotationToolEdit::ECustHeightChange);
    Method("EPosZChange", &TAnnotationToolEdit::EPosZChange);
    Method("EXChange", &TAnnotationToolEdit::EXChange);
    Method("EYChange", &TAnnotationToolEdit::EYChange);
    Method("EZChange", &TAnnotationToolEdit::EZChange);
    Method("EArrowDistChange", &TAnnotationToolEdit::EArrowDistChange);
    Method("CBHeadChange", &TAnnotationToolEdit::CBHeadChange);
    Method("Edit1Change", &TAnnotationToolEdit::Edit1Change);
}

TAnnotationToolEdit::TAnnotationToolEdit(TComponent* owner) : TAnnotationToolEdit(owner, nullptr) {}

TAnnotationToolEdit::TAnnotationToolEdit(TComponent* owner, std::nullptr_t) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TAnnotationToolEdit");
}

void TAnnotationToolEdit::InitDerivedPage(const String& description) { InitEditorForm(*this, description); }

void TAnnotationToolEdit::Loaded()
{
    TForm::Loaded();
    TAnnotationToolEditControls::FindControls(*this);
    // A derived page's description loads this page's controls a second time.
    if (bindings_) return;
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBDraw3D, "Draw3D");
}

void TAnnotationToolEdit::FormCreate(TObject*)
{
    updating_ = true;
    SetAlign(alClient);
    PageControl1->SetActivePage(TabShape);
}

void TAnnotationToolEdit::FormShow(TObject*)
{
    if (!tabToActivate_) tabToActivate_ = TabShape;
    if (auto* tool = dynamic_cast<TAnnotationTool*>(reinterpret_cast<TObject*>(Tag()))) BindTool(tool);
    Timer1->SetEnabled(true);
    LocalizeControl(*this);
}

void TAnnotationToolEdit::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    if (tabToActivate_) PageControl1->SetActivePage(tabToActivate_);
    PageControl1Change(PageControl1);
}

void TAnnotationToolEdit::PageControl1Change(TObject*)
{
    if (!tool_ || textEditor_) return;
    textEditor_ = EmbedTextShapeEditor(tool_->Shape(), *TabShape);
    if (!textEditor_ || !textEditor_->TabText) return;
    if (HideTextTab)
        textEditor_->TabText->SetTabVisible(false);
    else
        textEditor_->TabText->PageControl()->SetActivePage(textEditor_->TabText);
}

void TAnnotationToolEdit::PageControl3Change(TObject*)
{
    if (!tool_) return;
    TTabSheet* tab = PageControl3->ActivePage();
    if (tab == TabBorder && TabBorder->ControlCount() == 0) EmbedPenEditor(tool_->Callout()->Arrow(), *TabBorder);
    if (tab == TabPointer && TabPointer->ControlCount() == 0) EmbedPointerEditor(tool_->Callout(), *TabPointer);
}

void TAnnotationToolEdit::BindTool(TAnnotationTool* tool)
{
    tool_ = tool;
    if (!tool) {
        bindings_->Read(nullptr);  // nothing more is written to the tool bound before
        return;
    }
    updating_ = true;
    if (textEditor_) textEditor_->BindShape(tool->Shape());
    bindings_->Read(tool, [this, tool] {
        CBPos->SetItemIndex(tool->Position());
        CBUnits->SetItemIndex(tool->PositionUnits() == muPixels ? 1 : 0);
        CBCustPos->SetChecked(tool->Shape()->CustomPosition());
        UDLeft->SetPosition(tool->Shape()->Left());
        ECustLeft->SetText(IntToStr(tool->Shape()->Left()));
        UDTop->SetPosition(tool->Shape()->Top());
        ECustTop->SetText(IntToStr(tool->Shape()->Top()));
        CBAutoSize->SetChecked(tool->AutoSize());
        UDWidth->SetPosition(tool->Width());
        UDHeight->SetPosition(tool->Height());
    });
    UDZPos->SetPosition(tool->Z());
    EX->SetText(IntToStr(tool->Callout()->XPosition()));
    EY->SetText(IntToStr(tool->Callout()->YPosition()));
    EZ->SetText(IntToStr(tool->Callout()->ZPosition()));
    UDArrowDist->SetPosition(tool->Callout()->Distance());
    CBHead->SetItemIndex(tool->Callout()->ArrowHead());
    UDHeadSize->SetPosition(tool->Callout()->ArrowHeadSize());
    refreshPosition();
    refreshSize();
    updating_ = false;
}

void TAnnotationToolEdit::refreshPosition()
{
    const TScopedValue updating(updating_, true);
    const bool custom = tool_->Shape()->CustomPosition();
    SetControlsEnabled(custom, {ECustLeft, ECustTop, UDLeft, UDTop, CBUnits});
    CBCustPos->SetChecked(custom);
    if (custom) {
        UDLeft->SetPosition(tool_->Shape()->Left());
        UDTop->SetPosition(tool_->Shape()->Top());
    }
}

void TAnnotationToolEdit::refreshSize()
{
    const TScopedValue updating(updating_, true);
    const bool fixed = !tool_->AutoSize();
    SetControlsEnabled(fixed, {ECustWidth, ECustHeight, UDWidth, UDHeight});
    CBAutoSize->SetChecked(!fixed);
    if (fixed) {
        UDWidth->SetPosition(tool_->Width());
        UDHeight->SetPosition(tool_->Height());
    }
}

void TAnnotationToolEdit::CBPosChange(TObject*)
{
    if (!tool_ || CBPos->ItemIndex() < 0) return;
    tool_->SetPosition(static_cast<TAnnotationPosition>(CBPos->ItemIndex()));
    refreshPosition();
}

void TAnnotationToolEdit::CBCustPosClick(TObject*)
{
    if (!tool_ || updating_) return;
    tool_->Shape()->SetCustomPosition(CBCustPos->Checked());
    refreshPosition();
}

void TAnnotationToolEdit::ECustLeftChange(TObject*)
{
    if (tool_ && !updating_ && tool_->Shape()->CustomPosition()) tool_->SetLeft(UDLeft->Position());
}

void TAnnotationToolEdit::ECustTopChange(TObject*)
{
    if (tool_ && !updating_ && tool_->Shape()->CustomPosition()) tool_->SetTop(UDTop->Position());
}

void TAnnotationToolEdit::CBUnitsChange(TObject*)
{
    if (!tool_ || CBUnits->ItemIndex() < 0) return;
    const bool pixels = CBUnits->ItemIndex() == 1;
    tool_->SetPositionUnits(pixels ? muPixels : muPercent);
    if (pixels) return;
    // Percentages end at 100; the edits' change writes the clamped value back.
    for (TUpDown* upDown : {UDLeft, UDTop})
        if (upDown->Position() > 100) upDown->SetPosition(100);
}

void TAnnotationToolEdit::CBAutoSizeClick(TObject*)
{
    if (!tool_ || updating_) return;
    tool_->SetAutoSize(CBAutoSize->Checked());
    refreshSize();
}

void TAnnotationToolEdit::ECustWidthChange(TObject*)
{
    if (tool_ && !updating_ && !tool_->AutoSize()) tool_->SetWidth(UDWidth->Position());
}

void TAnnotationToolEdit::ECustHeightChange(TObject*)
{
    if (tool_ && !updating_ && !tool_->AutoSize()) tool_->SetHeight(UDHeight->Position());
}

// The arrows' position takes typed text while it is a number in their range; leaving the box
// refuses other text.
void TAnnotationToolEdit::EPosZChange(TObject*)
{
    if (tool_ && !updating_) tool_->SetZ(UDZPos->Position());
}

void TAnnotationToolEdit::writeCalloutPosition(TEdit& edit, void (*write)(TAnnotationTool&, int))
{
    if (!tool_ || !Showing() || updating_) return;
    const TAnnotationCallout& callout = *tool_->Callout();
    const int had = &edit == EX ? callout.XPosition() : &edit == EY ? callout.YPosition() : callout.ZPosition();
    int value = 0;
    if (TypedWholeNumber(edit, IntToStr(had), value)) write(*tool_, value);
}

void TAnnotationToolEdit::EXChange(TObject*)
{
    writeCalloutPosition(*EX, [](TAnnotationTool& t, int v) { t.Callout()->SetXPosition(v); });
}

void TAnnotationToolEdit::EYChange(TObject*)
{
    writeCalloutPosition(*EY, [](TAnnotationTool& t, int v) { t.Callout()->SetYPosition(v); });
}

void TAnnotationToolEdit::EZChange(TObject*)
{
    writeCalloutPosition(*EZ, [](TAnnotationTool& t, int v) { t.Callout()->SetZPosition(v); });
}

void TAnnotationToolEdit::EArrowDistChange(TObject*)
{
    if (tool_ && Showing() && !updating_) tool_->Callout()->SetDistance(UDArrowDist->Position());
}

void TAnnotationToolEdit::CBHeadChange(TObject*)
{
    if (tool_ && Showing() && CBHead->ItemIndex() >= 0)
        tool_->Callout()->SetArrowHead(static_cast<TArrowHeadStyle>(CBHead->ItemIndex()));
}

void TAnnotationToolEdit::Edit1Change(TObject*)
{
    if (tool_ && Showing() && !updating_) tool_->Callout()->SetArrowHeadSize(UDHeadSize->Position());
}

TAnnotationToolEdit* EmbedAnnotationPage(TAnnotationTool* tool, TWinControl& sheet, bool showPosition)
{
    auto* page = new TAnnotationToolEdit(sheet.Owner());
    page->BindTool(tool);
    page->SetAlign(alClient);
    page->TabPosition->SetTabVisible(showPosition);
    EmbedEditorForm(*page, sheet, reinterpret_cast<std::int64_t>(tool));
    return page;
}

void RegisterAnnotationToolEdit() { RegisterInControlGroup(TAnnotationToolEdit::StaticClass()); }
