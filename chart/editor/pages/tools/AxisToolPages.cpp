#include "chart/editor/pages/tools/AxisToolPages.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/AxisBreaksEditor.h"
#include "chart/editor/pages/tools/ColorBandToolEditor.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

// ---- colour line ----

TV_PUBLISHED(TColorLineToolEditor)
{
    Method("FormCreate", &TColorLineToolEditor::FormCreate);
    Method("FormShow", &TColorLineToolEditor::FormShow);
    Method("EValueChange", &TColorLineToolEditor::EValueChange);
    Method("CBStyleChange", &TColorLineToolEditor::CBStyleChange);
    Method("CBAnnValueClick", &TColorLineToolEditor::CBAnnValueClick);
    Method("CBAllowDragClick", &TColorLineToolEditor::CBAllowDragClick);
    Method("CBDragRepaintClick", &TColorLineToolEditor::CBDragRepaintClick);
    Method("CBNoLimitDragClick", &TColorLineToolEditor::CBNoLimitDragClick);
    Method("CBDrawBehindClick", &TColorLineToolEditor::CBDrawBehindClick);
    Method("CBDraw3DClick", &TColorLineToolEditor::CBDraw3DClick);
    Method("PageControl1Change", &TColorLineToolEditor::PageControl1Change);
    Method("Timer1Timer", &TColorLineToolEditor::Timer1Timer);
}

TColorLineToolEditor::TColorLineToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TColorLineToolEditor");
}

void TColorLineToolEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TColorLineToolEditorControls::FindControls(*this);
}

void TColorLineToolEditor::FormCreate(TObject* Sender)
{
    updating_ = true;
    TAxisToolEditor::FormCreate(Sender);
}

void TColorLineToolEditor::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    BPen->SetVisible(false);
    line_ = dynamic_cast<TColorLineTool*>(tool_);
    if (line_) {
        updating_ = true;
        EValue->SetText(FloatToStr(line_->Value()));
        CBAllowDrag->SetChecked(line_->AllowDrag());
        CBDragRepaint->SetChecked(line_->DragRepaint());
        CBNoLimitDrag->SetChecked(line_->NoLimitDrag());
        CBDraw3D->SetChecked(line_->Draw3D());
        CBDrawBehind->SetChecked(line_->DrawBehind());
        CBStyle->SetItemIndex(static_cast<int>(line_->Style()));
        EValue->SetEnabled(line_->Style() == clCustom);
        CBAnnValue->SetChecked(line_->AnnotationValue());
    }
    updating_ = false;
}

void TColorLineToolEditor::EValueChange(TObject*)
{
    if (!line_ || updating_) return;
    line_->SetValue(StrToFloatDef(EValue->Text(), line_->Value()));
}

void TColorLineToolEditor::CBStyleChange(TObject*)
{
    if (!line_ || updating_ || CBStyle->ItemIndex() < 0) return;
    line_->SetStyle(static_cast<TColorLineStyle>(CBStyle->ItemIndex()));
    EValue->SetEnabled(line_->Style() == clCustom);
}

void TColorLineToolEditor::CBAnnValueClick(TObject*)
{
    if (line_ && !updating_) line_->SetAnnotationValue(CBAnnValue->Checked());
}

void TColorLineToolEditor::CBAllowDragClick(TObject*)
{
    if (line_ && !updating_) line_->SetAllowDrag(CBAllowDrag->Checked());
}

void TColorLineToolEditor::CBDragRepaintClick(TObject*)
{
    if (line_ && !updating_) line_->SetDragRepaint(CBDragRepaint->Checked());
}

void TColorLineToolEditor::CBNoLimitDragClick(TObject*)
{
    if (line_ && !updating_) line_->SetNoLimitDrag(CBNoLimitDrag->Checked());
}

void TColorLineToolEditor::CBDrawBehindClick(TObject*)
{
    if (line_ && !updating_) line_->SetDrawBehind(CBDrawBehind->Checked());
}

void TColorLineToolEditor::CBDraw3DClick(TObject*)
{
    if (line_ && !updating_) line_->SetDraw3D(CBDraw3D->Checked());
}

void TColorLineToolEditor::PageControl1Change(TObject*)
{
    if (!line_) line_ = dynamic_cast<TColorLineTool*>(reinterpret_cast<TZebCustomTool*>(Tag()));
    if (!line_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, line_->Pen());
    if (tab == TabAnnotation && !annotationPage_)
        annotationPage_ = EmbedAnnotationPage(line_->Annotation(), *TabAnnotation, false);
}

void TColorLineToolEditor::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    PageControl1->SetActivePage(TabBorder);
    PageControl1Change(PageControl1);
}

void TColorLineToolEditor::PrepareBandLine()
{
    PanelTop->SetVisible(false);
    TabValue->SetTabVisible(false);
    TabOptions->SetTabVisible(false);
    Timer1->SetEnabled(true);
}

// ---- axis arrow ----

TV_PUBLISHED(TAxisArrowToolEditor)
{
    Method("FormCreate", &TAxisArrowToolEditor::FormCreate);
    Method("FormShow", &TAxisArrowToolEditor::FormShow);
    Method("ELengthChange", &TAxisArrowToolEditor::ELengthChange);
    Method("CBPosChange", &TAxisArrowToolEditor::CBPosChange);
    Method("Edit1Change", &TAxisArrowToolEditor::Edit1Change);
    Method("CBInvClick", &TAxisArrowToolEditor::CBInvClick);
    Method("ESizeChange", &TAxisArrowToolEditor::ESizeChange);
    Method("EWidthChange", &TAxisArrowToolEditor::EWidthChange);
    Method("PageControl1Change", &TAxisArrowToolEditor::PageControl1Change);
}

TAxisArrowToolEditor::TAxisArrowToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisArrowToolEditor");
}

void TAxisArrowToolEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisArrowToolEditorControls::FindControls(*this);
}

void TAxisArrowToolEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    PageControl1->SetActivePage(TabOptions);
}

void TAxisArrowToolEditor::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    BPen->SetVisible(false);
    arrow_ = dynamic_cast<TAxisArrowTool*>(tool_);
    if (!arrow_) return;
    const TScopedValue loading(loading_, true);
    UDLength->SetPosition(arrow_->Length());
    CBPos->SetItemIndex(static_cast<int>(arrow_->Position()));
    UDScroll->SetPosition(arrow_->ScrollPercent());
    CBInv->SetChecked(arrow_->ScrollInverted());
    UDSize->SetPosition(arrow_->SizePercent());
    UDWidth->SetPosition(arrow_->HeadWidth());
}

void TAxisArrowToolEditor::ELengthChange(TObject*)
{
    if (arrow_ && !loading_) arrow_->SetLength(UDLength->Position());
}

void TAxisArrowToolEditor::CBPosChange(TObject*)
{
    if (arrow_ && !loading_ && CBPos->ItemIndex() >= 0)
        arrow_->SetPosition(static_cast<TAxisArrowToolPosition>(CBPos->ItemIndex()));
}

void TAxisArrowToolEditor::Edit1Change(TObject*)
{
    if (arrow_ && !loading_) arrow_->SetScrollPercent(UDScroll->Position());
}

void TAxisArrowToolEditor::CBInvClick(TObject*)
{
    if (arrow_ && !loading_) arrow_->SetScrollInverted(CBInv->Checked());
}

void TAxisArrowToolEditor::ESizeChange(TObject*)
{
    if (arrow_ && !loading_) arrow_->SetSizePercent(UDSize->Position());
}

void TAxisArrowToolEditor::EWidthChange(TObject*)
{
    if (arrow_ && !loading_) arrow_->SetHeadWidth(UDWidth->Position());
}

void TAxisArrowToolEditor::PageControl1Change(TObject*)
{
    if (!arrow_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, arrow_->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, arrow_->Brush());
}

// ---- grid band ----

TV_PUBLISHED(TGridBandToolEdit)
{
    Method("FormCreate", &TGridBandToolEdit::FormCreate);
    Method("FormShow", &TGridBandToolEdit::FormShow);
    Method("PageControl1Change", &TGridBandToolEdit::PageControl1Change);
    Method("TBTransp1Change", &TGridBandToolEdit::TBTransp1Change);
    Method("TBTransp2Change", &TGridBandToolEdit::TBTransp2Change);
}

TGridBandToolEdit::TGridBandToolEdit(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TGridBandToolEdit");
}

void TGridBandToolEdit::Loaded()
{
    TAxisToolEditor::Loaded();
    TGridBandToolEditControls::FindControls(*this);
}

void TGridBandToolEdit::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    BPen->SetVisible(false);
}

void TGridBandToolEdit::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    BPen->SetVisible(false);
    band_ = dynamic_cast<TGridBandTool*>(tool_);
    if (!band_) return;
    {
        const TScopedValue loading(loading_, true);
        SetupTransparencyBar(*TBTransp1, *LTransp1, band_->Band1()->Transparency());
        SetupTransparencyBar(*TBTransp2, *LTransp2, band_->Band2()->Transparency());
    }
    PageControl1->SetActivePage(TabBand1);
    PageControl1Change(PageControl1);
}

void TGridBandToolEdit::PageControl1Change(TObject*)
{
    if (!band_) return;
    // Each band tab holds its top panel; its brush editor goes below it once.
    TTabSheet* tab = PageControl1->ActivePage();
    if (!tab || tab->ControlCount() > 1) return;
    if (tab == TabBand1) EmbedBrushEditor(band_->Band1(), *TabBand1);
    if (tab == TabBand2) EmbedBrushEditor(band_->Band2(), *TabBand2);
}

void TGridBandToolEdit::TBTransp1Change(TObject*)
{
    LTransp1->SetCaption(IntToStr(TBTransp1->Position()));
    if (band_ && !loading_) band_->Band1()->SetTransparency(TBTransp1->Position());
}

void TGridBandToolEdit::TBTransp2Change(TObject*)
{
    LTransp2->SetCaption(IntToStr(TBTransp2->Position()));
    if (band_ && !loading_) band_->Band2()->SetTransparency(TBTransp2->Position());
}

// ---- axis scroll ----

TV_PUBLISHED(TAxisScrollEditor)
{
    Method("FormShow", &TAxisScrollEditor::FormShow);
    Method("CBInvertedClick", &TAxisScrollEditor::CBInvertedClick);
    Method("CBLimitChange", &TAxisScrollEditor::CBLimitChange);
}

TAxisScrollEditor::TAxisScrollEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisScrollEditor");
}

void TAxisScrollEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisScrollEditorControls::FindControls(*this);
}

void TAxisScrollEditor::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    BPen->SetVisible(false);
    scroll_ = dynamic_cast<TAxisScrollTool*>(tool_);
    if (!scroll_) return;
    const TScopedValue loading(loading_, true);
    CBInverted->SetChecked(scroll_->ScrollInverted());
    CBLimit->SetItemIndex(static_cast<int>(scroll_->Limit()));
}

void TAxisScrollEditor::CBInvertedClick(TObject*)
{
    if (scroll_ && !loading_) scroll_->SetScrollInverted(CBInverted->Checked());
}

void TAxisScrollEditor::CBLimitChange(TObject*)
{
    if (scroll_ && !loading_ && CBLimit->ItemIndex() >= 0)
        scroll_->SetLimit(static_cast<TAxisScrollLimit>(CBLimit->ItemIndex()));
}

void RegisterAxisToolPages()
{
    RegisterInControlGroup(TColorLineToolEditor::StaticClass());
    RegisterInControlGroup(TAxisArrowToolEditor::StaticClass());
    RegisterInControlGroup(TGridBandToolEdit::StaticClass());
    RegisterInControlGroup(TAxisScrollEditor::StaticClass());
    RegisterColorBandToolEditor();
    RegisterAxisBreaksEditor();
}
