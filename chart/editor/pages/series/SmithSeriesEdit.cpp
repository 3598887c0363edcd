/*
 * Implements the editor page for Smith series. Loaded finds the controls, hands the line and
 * colour controls to a shared options helper and binds the label and symbol controls; FormShow
 * then links the pen buttons to the tagged series and reads its values. Pointer, pen and brush
 * editors are embedded when their tab is first opened. The page also adds a circled-series tab
 * beside itself, which it watches, and frees when its own form is destroyed.
 */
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

TSmithSeriesEdit::TSmithSeriesEdit(TComponent* owner) : TSubjectPage(owner)
{
    InitGrid3DPageForm(*this, "TSmithSeriesEdit");
}

// Gives the subject for looking at and for opening sub-editors, and null if it is not a Smith
// series. Handlers that change a value directly use writable() instead.
TSmithSeries* TSmithSeriesEdit::edited() const { return dynamic_cast<TSmithSeries*>(Subject()); }

TSmithSeries* TSmithSeriesEdit::writable() const { return Writable<TSmithSeries>(); }

void TSmithSeriesEdit::Loaded()
{
    TSubjectPage::Loaded();
    TSmithSeriesEditControls::FindControls(*this);
    // The helper stores the control pointers, so it can be filled only after FindControls, and
    // must be filled before its own Bind below.
    lineOptions_ = {CBColorEach, CBEachLine, TBTransp, LTransp, CBNulls, CBPointerBehind, CBDrawStyle, String()};
    Bindings().Bind(CBC, "CLabels");
    Bindings().Bind(CBR, "RLabels");
    Bindings().Bind(EImag, "ImagSymbol");
    lineOptions_.Bind(Bindings());
}

void TSmithSeriesEdit::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // A circled tab freed elsewhere is forgotten here, so FormDestroy does not free it again and
    // the next FormShow can add a new one.
    if (component == circledPage_) circledPage_ = nullptr;
}

void TSmithSeriesEdit::SubjectFreed()
{
    // The subject may go before the controls have been found, in which case there is nothing to
    // disable or unlink.
    if (!PageControl1) return;
    PageControl1->SetEnabled(false);
    // The buttons point at pens that belong to the series, so the links must be dropped when it
    // goes. FormShow links them again and re-enables the page control.
    BCPen->LinkPen(nullptr);
    BRPen->LinkPen(nullptr);
}

void TSmithSeriesEdit::FormCreate(TObject*) { SetAlign(alClient); }

void TSmithSeriesEdit::FormShow(TObject*)
{
    auto* series = TaggedSubject<TSmithSeries>();
    if (!series) return;
    PageControl1->SetEnabled(true);
    // The pens and line options are not covered by the bindings made directly in Loaded, so the
    // callback loads them as part of the same read.
    ReadSubject(series, [&] {
        BCPen->LinkPen(series->CCirclePen());
        BRPen->LinkPen(series->RCirclePen());
        lineOptions_.Read(*series);
    });
    // Added once and kept over later shows; Rewatch stores the new page in circledPage_ and has
    // this page notified when it is freed.
    if (!circledPage_) Rewatch(*this, circledPage_, AddCircledEditorTab(*this, series));
}

void TSmithSeriesEdit::FormDestroy(TObject*)
{
    FreeLinked(circledPage_);
}

void TSmithSeriesEdit::PageControl1Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl1->ActivePage();
    // Leaves when no tab is active or when the tab already has controls, which means its editor
    // was embedded on an earlier visit.
    if (!page || page->ControlCount() != 0) return;
    if (page == TabPointer) EmbedPointerEditor(edited()->Pointer(), *TabPointer);
    else if (page == TabBorder) EmbedPenEditor(edited()->Pen(), *TabBorder);
    else if (page == TabCircle) EmbedPenEditor(edited()->CirclePen(), *TabCircle);
    else if (page == TabBack) EmbedBrushEditor(edited()->CircleBrush(), *TabBack);
}

void TSmithSeriesEdit::BCFontClick(TObject*)
{
    // Opens the font of the C labels directly on the series, so there is no value to copy back
    // afterwards.
    if (edited()) EditFont(this, edited()->CLabelsFont());
}

void TSmithSeriesEdit::BRFontClick(TObject*)
{
    if (edited()) EditFont(this, edited()->RLabelsFont());
}

// This handler and the next two hold no logic of their own: the shared helper gets the writable
// series, or null when writing is not possible.
void TSmithSeriesEdit::CBColorEachClick(TObject*) { lineOptions_.ColorEachClick(writable()); }

void TSmithSeriesEdit::TBTranspChange(TObject*) { lineOptions_.TranspChange(writable()); }

void TSmithSeriesEdit::CBNullsChange(TObject*) { lineOptions_.NullsChange(writable()); }

void StartSmithSeriesEditUnit() { RegisterInControlGroup(TSmithSeriesEdit::StaticClass()); }
