#include "chart/editor/pages/series/SmithSeriesEdit.h"


#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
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
    Method("BCFontClick", &TSmithSeriesEdit::BCFontClick);
    Method("BRFontClick", &TSmithSeriesEdit::BRFontClick);
    Method("CBColorEachClick", &TSmithSeriesEdit::CBColorEachClick);
    Method("TBTranspChange", &TSmithSeriesEdit::TBTranspChange);
    Method("CBNullsChange", &TSmithSeriesEdit::CBNullsChange);
}

TSmithSeriesEdit::TSmithSeriesEdit(TComponent* owner) : TForm(owner)
{
    InitGrid3DPageForm(*this, "TSmithSeriesEdit");
}

void TSmithSeriesEdit::Loaded()
{
    TForm::Loaded();
    TSmithSeriesEditControls::FindControls(*this);
    lineOptions_ = {CBColorEach, CBEachLine, TBTransp, LTransp, CBNulls, CBPointerBehind, CBDrawStyle, String()};
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBC, "CLabels");
    bindings_->Bind(CBR, "RLabels");
    bindings_->Bind(EImag, "ImagSymbol");
    lineOptions_.Bind(*bindings_);
}

void TSmithSeriesEdit::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == bindings_) bindings_ = nullptr;
    if (component == circledPage_) circledPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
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
        bindings_->Read(series, [&] {
            BCPen->LinkPen(series->CCirclePen());
            BRPen->LinkPen(series->RCirclePen());
            lineOptions_.Read(*series);
        });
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

void TSmithSeriesEdit::BCFontClick(TObject*)
{
    if (series_) EditFont(this, series_->CLabelsFont());
}

void TSmithSeriesEdit::BRFontClick(TObject*)
{
    if (series_) EditFont(this, series_->RLabelsFont());
}

void TSmithSeriesEdit::CBColorEachClick(TObject*) { lineOptions_.ColorEachClick(writable()); }

void TSmithSeriesEdit::TBTranspChange(TObject*) { lineOptions_.TranspChange(writable()); }

void TSmithSeriesEdit::CBNullsChange(TObject*) { lineOptions_.NullsChange(writable()); }

void StartSmithSeriesEditUnit() { RegisterInControlGroup(TSmithSeriesEdit::StaticClass()); }
