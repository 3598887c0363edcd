#include "chart/editor/pages/tools/ColorBandToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/AxisToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TColorBandToolEditor)
{
    Method("FormCreate", &TColorBandToolEditor::FormCreate);
    Method("FormShow", &TColorBandToolEditor::FormShow);
    Method("EStartChange", &TColorBandToolEditor::EStartChange);
    Method("EEndChange", &TColorBandToolEditor::EEndChange);
    Method("CBCursorChange", &TColorBandToolEditor::CBCursorChange);
    Method("SpeedButton1Click", &TColorBandToolEditor::SpeedButton1Click);
    Method("CBStartActiveClick", &TColorBandToolEditor::CBStartActiveClick);
    Method("CBEndActiveClick", &TColorBandToolEditor::CBEndActiveClick);
    Method("CBStartAnnValueClick", &TColorBandToolEditor::CBStartAnnValueClick);
    Method("CBEndAnnValueClick", &TColorBandToolEditor::CBEndAnnValueClick);
    Method("PageControl1Change", &TColorBandToolEditor::PageControl1Change);
}

TColorBandToolEditor::TColorBandToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TColorBandToolEditor");
}

void TColorBandToolEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TColorBandToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDTrans, "Transparency");
    bindings_->Bind(CBDrawBehind, "DrawBehind");
    bindings_->Bind(CBBeforeAxes, "DrawBehindAxes");
    bindings_->Bind(CBStart, "ResizeStart");
    bindings_->Bind(CBEnd, "ResizeEnd");
    bindings_->Bind(CBAllowDrag, "AllowDrag");
}

void TColorBandToolEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    PanelTop->SetHeight(28);
    PageControl1->SetActivePage(TabOptions);
}

void TColorBandToolEditor::FormShow(TObject* Sender)
{
    TAxisToolEditor::FormShow(Sender);
    BPen->SetVisible(false);
    band_ = dynamic_cast<TColorBandTool*>(tool_);
    const TScopedValue loading(loading_, true);
    // The range by hand: its ends are numbers typed as text.
    bindings_->Read(band_, [this] {
        EStart->SetText(FloatToStr(band_->StartValue()));
        EEnd->SetText(FloatToStr(band_->EndValue()));
    });
    if (!band_) return;
    CBStartActive->SetChecked(band_->StartLine()->Active());
    CBEndActive->SetChecked(band_->EndLine()->Active());
    LoadCursorSelector(*CBCursor, band_->Cursor());
    ButtonColor1->LinkProperty(band_, "Color");
}

void TColorBandToolEditor::EStartChange(TObject*)
{
    double value = 0;
    if (band_ && !loading_ && TypedNumber(*EStart, FloatToStr(band_->StartValue()), value)) band_->SetStartValue(value);
}

void TColorBandToolEditor::EEndChange(TObject*)
{
    double value = 0;
    if (band_ && !loading_ && TypedNumber(*EEnd, FloatToStr(band_->EndValue()), value)) band_->SetEndValue(value);
}

void TColorBandToolEditor::CBCursorChange(TObject*)
{
    if (band_ && !loading_) band_->SetCursor(SelectedCursor(*CBCursor, band_->Cursor()));
}

void TColorBandToolEditor::SpeedButton1Click(TObject*)
{
    if (!band_) return;
    band_->SetCursor(EditCursor(band_, band_->Cursor()));
    const TScopedValue loading(loading_, true);
    LoadCursorSelector(*CBCursor, band_->Cursor());
}

void TColorBandToolEditor::setLineActive(TColorLineTool* line, bool active)
{
    if (!band_ || loading_ || line->Active() == active) return;
    line->SetActive(active);
    band_->InvalidateChart();
}

void TColorBandToolEditor::setLineAnnotation(TColorLineTool* line, bool shown)
{
    if (!band_ || loading_) return;
    line->SetAnnotationValue(shown);
    if (shown) line->Annotation()->InvalidateChart();
}

void TColorBandToolEditor::CBStartActiveClick(TObject*)
{
    if (band_) setLineActive(band_->StartLine(), CBStartActive->Checked());
}

void TColorBandToolEditor::CBEndActiveClick(TObject*)
{
    if (band_) setLineActive(band_->EndLine(), CBEndActive->Checked());
}

void TColorBandToolEditor::CBStartAnnValueClick(TObject*)
{
    if (band_) setLineAnnotation(band_->StartLine(), CBStartAnnValue->Checked());
}

void TColorBandToolEditor::CBEndAnnValueClick(TObject*)
{
    if (band_) setLineAnnotation(band_->EndLine(), CBEndAnnValue->Checked());
}

TColorLineToolEditor* TColorBandToolEditor::embedLine(TTabSheet& tab, TColorLineTool* line)
{
    auto* page = new TColorLineToolEditor(this);
    page->SetAlign(alClient);
    LocalizeControl(*page);
    EmbedEditorForm(*page, tab, reinterpret_cast<std::int64_t>(line));
    page->PrepareBandLine();
    return page;
}

void TColorBandToolEditor::PageControl1Change(TObject*)
{
    if (!band_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, band_->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, band_->Brush());
    if (tab == TabPicture && TabPicture->ControlCount() == 0) EmbedBackImageEditor(*TabPicture, band_->Picture());
    if (tab == TabStart) {
        if (!startPage_) startPage_ = embedLine(*TabStart, band_->StartLine());
        const TScopedValue loading(loading_, true);
        CBStartAnnValue->SetChecked(band_->StartLine()->AnnotationValue());
    }
    if (tab == TabEnd) {
        if (!endPage_) endPage_ = embedLine(*TabEnd, band_->EndLine());
        const TScopedValue loading(loading_, true);
        CBEndAnnValue->SetChecked(band_->EndLine()->AnnotationValue());
    }
}

void RegisterColorBandToolEditor() { RegisterInControlGroup(TColorBandToolEditor::StaticClass()); }
