#include "chart/editor/pages/tools/AxisToolPages.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBAllowDrag, "AllowDrag");
    bindings_->Bind(CBDragRepaint, "DragRepaint");
    bindings_->Bind(CBNoLimitDrag, "NoLimitDrag");
    bindings_->Bind(CBDraw3D, "Draw3D");
    bindings_->Bind(CBDrawBehind, "DrawBehind");
    bindings_->Bind(CBAnnValue, "AnnotationValue");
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
    updating_ = true;
    // The value and style by hand: the value is a number typed as text, the style enables it.
    bindings_->Read(line_, [this] {
        EValue->SetText(FloatToStr(line_->Value()));
        CBStyle->SetItemIndex(static_cast<int>(line_->Style()));
        EValue->SetEnabled(line_->Style() == clCustom);
    });
    updating_ = false;
}

void TColorLineToolEditor::EValueChange(TObject*)
{
    if (!line_ || updating_) return;
    double value = 0;
    if (TypedNumber(*EValue, FloatToStr(line_->Value()), value)) line_->SetValue(value);
}

void TColorLineToolEditor::CBStyleChange(TObject*)
{
    if (!line_ || updating_ || CBStyle->ItemIndex() < 0) return;
    line_->SetStyle(static_cast<TColorLineStyle>(CBStyle->ItemIndex()));
    EValue->SetEnabled(line_->Style() == clCustom);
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDLength, "Length");
    bindings_->Bind(CBPos, "Position");
    bindings_->Bind(UDScroll, "ScrollPercent");
    bindings_->Bind(CBInv, "ScrollInverted");
    bindings_->Bind(UDSize, "SizePercent");
    bindings_->Bind(UDWidth, "HeadWidth");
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
    bindings_->Read(arrow_);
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

TV_PUBLISHED(TAxisScrollEditor) { Method("FormShow", &TAxisScrollEditor::FormShow); }

TAxisScrollEditor::TAxisScrollEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisScrollEditor");
}

void TAxisScrollEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisScrollEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBInverted, "ScrollInverted");
    bindings_->Bind(CBLimit, "Limit");
}

void TAxisScrollEditor::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    BPen->SetVisible(false);
    scroll_ = dynamic_cast<TAxisScrollTool*>(tool_);
    bindings_->Read(scroll_);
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
