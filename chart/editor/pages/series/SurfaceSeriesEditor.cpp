/*
 * Runs the page of surface series and, derived from it, the page of the water fall. Flags and
 * transparency are bound to named properties, the drawing mode is written by RadioGroup1Click, and
 * pen and brush editors are embedded when their tab is first opened. The outer page control's
 * handler calls the inner one's when the sides tab opens. Without a series the handlers do
 * nothing, and once the series is freed the page control stays disabled until a show finds
 * another.
 */
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"


#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/WatchedLinks.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TSurfaceSeriesEditor)
{
    Method("FormCreate", &TSurfaceSeriesEditor::FormCreate);
    Method("FormShow", &TSurfaceSeriesEditor::FormShow);
    Method("FormDestroy", &TSurfaceSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TSurfaceSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TSurfaceSeriesEditor::PageControl2Change);
    Method("RadioGroup1Click", &TSurfaceSeriesEditor::RadioGroup1Click);
}

// Empty because PageControl1Change is virtual: the member pointer published by the base class
// dispatches to the override.
TV_PUBLISHED(TWaterFallEditor) {}

TSurfaceSeriesEditor::TSurfaceSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitGrid3DPageForm(*this, "TSurfaceSeriesEditor");
}

// Serves reading and embedding, and so gives the series even while the page is hidden or being
// filled; code that writes a value goes through writable().
TSurfaceSeries* TSurfaceSeriesEditor::edited() const { return dynamic_cast<TSurfaceSeries*>(Subject()); }

TSurfaceSeries* TSurfaceSeriesEditor::writable() const { return Showing() ? Writable<TSurfaceSeries>() : nullptr; }

void TSurfaceSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TSurfaceSeriesEditorControls::FindControls(*this);
    // The water-fall page's description loads after this one's, on the same controls.
    if (!Bindings().Bindings().empty()) return;
    Bindings().Bind(CBSmooth, "SmoothPalette");
    Bindings().Bind(CBFastBrush, "FastBrush");
    Bindings().Bind(CBHideCells, "HideCells");
    Bindings().Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
}

void TSurfaceSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == gridPage_) gridPage_ = nullptr;
}

void TSurfaceSeriesEditor::SubjectFreed()
{
    // The subject can go before the controls have been looked up, hence the null test. Disabling
    // keeps the user out of tabs that have no series behind them.
    if (PageControl1) PageControl1->SetEnabled(false);
}

void TSurfaceSeriesEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(PageControl1->Pages(0));
}

void TSurfaceSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TSurfaceSeries>();
    if (!series) return;
    // Undoes what SubjectFreed did, now that there is a series again.
    PageControl1->SetEnabled(true);
    // Wire frame is tested first, so a series that reports both frames shows as item 1; with
    // neither set, item 0 is chosen.
    ReadSubject(series, [&] { RadioGroup1->SetItemIndex(series->WireFrame() ? 1 : series->DotFrame() ? 2 : 0); });
    ShowGrid3DEditorTab(*this, gridPage_, series);
}

void TSurfaceSeriesEditor::FormDestroy(TObject*)
{
    FreeLinked(gridPage_);
}

void TSurfaceSeriesEditor::PageControl1Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabSides) {
        // Opening the outer tab raises no change event on the page control inside it, so its
        // handler is called by hand. Without this the inner tab that is active at first would stay
        // empty.
        PageControl2Change(PageControl2);
    } else if (page && page->ControlCount() == 0) {
        // The control count was 0, so this is the first visit; later visits find the embedded
        // editor and skip this.
        if (page == TabBorder) EmbedPenEditor(edited()->Pen(), *TabBorder);
        else if (page == TabBrush) EmbedBrushEditor(edited()->Brush(), *TabBrush);
    }
}

void TSurfaceSeriesEditor::PageControl2Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl2->ActivePage();
    if (page == TabSideBorder && page->ControlCount() == 0) EmbedPenEditor(edited()->SideLines(), *TabSideBorder);
    else if (page == TabSidePattern && page->ControlCount() == 0)
        EmbedBrushEditor(edited()->SideBrush(), *TabSidePattern);
}

void TSurfaceSeriesEditor::RadioGroup1Click(TObject*)
{
    auto* s = writable();
    if (!s) return;
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        // FormShow picks item 0 when neither frame is on, so both have to be cleared here.
        s->SetDotFrame(false);
        s->SetWireFrame(false);
        break;
    case 1: s->SetWireFrame(true); break;
    case 2: s->SetDotFrame(true); break;
    // An index of -1, with nothing chosen, leaves the series as it is.
    default: break;
    }
}

// ---- water fall ----

TWaterFallEditor::TWaterFallEditor(TComponent* owner) : TSurfaceSeriesEditor(owner)
{
    // The base constructor has already loaded the surface page's description. This second load
    // runs Loaded again, and the test for existing bindings there keeps the shared controls from
    // being bound twice.
    InitGrid3DPageForm(*this, "TWaterFallEditor");
}

void TWaterFallEditor::Loaded()
{
    TSurfaceSeriesEditor::Loaded();
    TWaterFallEditorControls::FindControls(*this);
}

void TWaterFallEditor::PageControl1Change(TObject* sender)
{
    TSurfaceSeriesEditor::PageControl1Change(sender);
    // TabLines comes from the water fall's own control lookup, so it is tested for null too. The
    // base call above has dealt with the shared tabs.
    if (Series() && TabLines && PageControl1->ActivePage() == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(Series()->WaterLines(), *TabLines);
}

void StartSurfaceSeriesEditorUnit()
{
    RegisterInControlGroup(TSurfaceSeriesEditor::StaticClass());
    RegisterInControlGroup(TWaterFallEditor::StaticClass());
}
