#include "chart/editor/pages/series/SmithSeriesEdit.h"


#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/WatchedLinks.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TSmithSeriesEdit)
{
    Method("FormCreate", &TSmithSeriesEdit::FormCreate);
    Method("FormShow", &TSmithSeriesEdit::FormShow);
    Method("FormDestroy", &TSmithSeriesEdit::FormDestroy);
    Method("PageControl1Change", &TSmithSeriesEdit::PageControl1Change);
    Method("CBCClick", &TSmithSeriesEdit::CBCClick);
    Method("CBRClick", &TSmithSeriesEdit::CBRClick);
    Method("BCFontClick", &TSmithSeriesEdit::BCFontClick);
    Method("BRFontClick", &TSmithSeriesEdit::BRFontClick);
    Method("EImagChange", &TSmithSeriesEdit::EImagChange);
    Method("CBColorEachClick", &TSmithSeriesEdit::CBColorEachClick);
    Method("CBEachLineClick", &TSmithSeriesEdit::CBEachLineClick);
    Method("TBTranspChange", &TSmithSeriesEdit::TBTranspChange);
    Method("CBNullsChange", &TSmithSeriesEdit::CBNullsChange);
    Method("CBPointerBehindClick", &TSmithSeriesEdit::CBPointerBehindClick);
    Method("CBDrawStyleChange", &TSmithSeriesEdit::CBDrawStyleChange);
}

TSmithSeriesEdit::TSmithSeriesEdit(TComponent* owner) : TForm(owner)
{
    InitGrid3DPageForm(*this, "TSmithSeriesEdit");
}

void TSmithSeriesEdit::Loaded()
{
    TForm::Loaded();
    TSmithSeriesEditControls::FindControls(*this);
}

void TSmithSeriesEdit::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == circledPage_) circledPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (!IsDestroying() && PageControl1) {
            PageControl1->SetEnabled(false);
            BCPen->LinkPen(nullptr);
            BRPen->LinkPen(nullptr);
        }
    }
}

void TSmithSeriesEdit::FormCreate(TObject*) { SetAlign(alClient); }

void TSmithSeriesEdit::FormShow(TObject*)
{
    auto* series = dynamic_cast<TSmithSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    Rewatch(*this, series_, series);
    PageControl1->SetEnabled(true);
    {
        const TScopedValue loading(updating_, true);
        TSmithSeries& s = *series;
        CBC->SetChecked(s.CLabels());
        CBR->SetChecked(s.RLabels());
        BCPen->LinkPen(s.CCirclePen());
        BRPen->LinkPen(s.RCirclePen());
        CBColorEach->SetChecked(s.ColorEachPoint());
        CBEachLine->SetChecked(s.ColorEachLine());
        CBEachLine->SetEnabled(s.ColorEachPoint());
        EImag->SetText(s.ImagSymbol());
        TBTransp->SetPosition(s.Transparency());
        LTransp->SetCaption(IntToStr(s.Transparency()));
        CBPointerBehind->SetChecked(s.PointerBehind());
        CBNulls->SetItemIndex(static_cast<int>(s.TreatNulls()));
        CBDrawStyle->SetItemIndex(static_cast<int>(s.DrawStyle()));
    }
    if (!circledPage_) Rewatch(*this, circledPage_, AddCircledEditorTab(*this, series));
    updating_ = false;
}

void TSmithSeriesEdit::FormDestroy(TObject*)
{
    FreeLinked(circledPage_);
    Rewatch(*this, series_, nullptr);
}

void TSmithSeriesEdit::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (!page || page->ControlCount() != 0) return;
    if (page == TabPointer) EmbedPointerEditor(series_->Pointer(), *TabPointer);
    else if (page == TabBorder) EmbedPenEditor(series_->Pen(), *TabBorder);
    else if (page == TabCircle) EmbedPenEditor(series_->CirclePen(), *TabCircle);
    else if (page == TabBack) EmbedBrushEditor(series_->CircleBrush(), *TabBack);
}

void TSmithSeriesEdit::CBCClick(TObject*)
{
    if (auto* s = writable()) s->SetCLabels(CBC->Checked());
}

void TSmithSeriesEdit::CBRClick(TObject*)
{
    if (auto* s = writable()) s->SetRLabels(CBR->Checked());
}

void TSmithSeriesEdit::BCFontClick(TObject*)
{
    if (series_) EditFont(this, series_->CLabelsFont());
}

void TSmithSeriesEdit::BRFontClick(TObject*)
{
    if (series_) EditFont(this, series_->RLabelsFont());
}

void TSmithSeriesEdit::EImagChange(TObject*)
{
    if (auto* s = writable()) s->SetImagSymbol(EImag->Text());
}

void TSmithSeriesEdit::CBColorEachClick(TObject*)
{
    CBEachLine->SetEnabled(CBColorEach->Checked());
    if (auto* s = writable()) s->SetColorEachPoint(CBColorEach->Checked());
}

void TSmithSeriesEdit::CBEachLineClick(TObject*)
{
    if (auto* s = writable()) s->SetColorEachLine(CBEachLine->Checked());
}

void TSmithSeriesEdit::TBTranspChange(TObject*)
{
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (auto* s = writable()) s->SetTransparency(TBTransp->Position());
}

void TSmithSeriesEdit::CBNullsChange(TObject*)
{
    if (auto* s = writable(); s && CBNulls->ItemIndex() >= 0)
        s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

void TSmithSeriesEdit::CBPointerBehindClick(TObject*)
{
    if (auto* s = writable()) s->SetPointerBehind(CBPointerBehind->Checked());
}

void TSmithSeriesEdit::CBDrawStyleChange(TObject*)
{
    auto* s = writable();
    if (!s || !Showing() || CBDrawStyle->ItemIndex() < 0) return;
    const int row = CBDrawStyle->ItemIndex();
    s->SetDrawStyle(row == 0 ? dsSegments : row == 1 ? dsAll : dsCurve);
}

void StartSmithSeriesEditUnit() { RegisterInControlGroup(TSmithSeriesEdit::StaticClass()); }
