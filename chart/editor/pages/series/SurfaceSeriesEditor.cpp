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
    Method("TBTranspChange", &TSurfaceSeriesEditor::TBTranspChange);
}

TV_PUBLISHED(TWaterFallEditor) {}

TSurfaceSeriesEditor::TSurfaceSeriesEditor(TComponent* owner) : TForm(owner)
{
    updating_ = true;
    InitGrid3DPageForm(*this, "TSurfaceSeriesEditor");
    updating_ = false;
}

void TSurfaceSeriesEditor::Loaded()
{
    TForm::Loaded();
    TSurfaceSeriesEditorControls::FindControls(*this);
    // The water-fall page's description loads after this one's, on the same controls.
    if (bindings_) return;
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBSmooth, "SmoothPalette");
    bindings_->Bind(CBFastBrush, "FastBrush");
    bindings_->Bind(CBHideCells, "HideCells");
}

void TSurfaceSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == bindings_) bindings_ = nullptr;
    if (component == gridPage_) gridPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
        if (!IsDestroying() && PageControl1) PageControl1->SetEnabled(false);
    }
}

void TSurfaceSeriesEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(PageControl1->Pages(0));
}

void TSurfaceSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TSurfaceSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    Rewatch(*this, series_, series);
    PageControl1->SetEnabled(true);
    {
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] {
            RadioGroup1->SetItemIndex(series->WireFrame() ? 1 : series->DotFrame() ? 2 : 0);
            TBTransp->SetPosition(series->Transparency());
            LTransp->SetCaption(IntToStr(series->Transparency()));
        });
    }
    ShowGrid3DEditorTab(*this, gridPage_, series);
}

void TSurfaceSeriesEditor::FormDestroy(TObject*)
{
    FreeLinked(gridPage_);
    Rewatch(*this, series_, nullptr);
}

void TSurfaceSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabSides) {
        PageControl2Change(PageControl2);
    } else if (page && page->ControlCount() == 0) {
        if (page == TabBorder) EmbedPenEditor(series_->Pen(), *TabBorder);
        else if (page == TabBrush) EmbedBrushEditor(series_->Brush(), *TabBrush);
    }
}

void TSurfaceSeriesEditor::PageControl2Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl2->ActivePage();
    if (page == TabSideBorder && page->ControlCount() == 0) EmbedPenEditor(series_->SideLines(), *TabSideBorder);
    else if (page == TabSidePattern && page->ControlCount() == 0)
        EmbedBrushEditor(series_->SideBrush(), *TabSidePattern);
}

void TSurfaceSeriesEditor::RadioGroup1Click(TObject*)
{
    auto* s = writable();
    if (!s) return;
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        s->SetDotFrame(false);
        s->SetWireFrame(false);
        break;
    case 1: s->SetWireFrame(true); break;
    case 2: s->SetDotFrame(true); break;
    default: break;
    }
}

void TSurfaceSeriesEditor::TBTranspChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(s->Transparency()));
}

// ---- water fall ----

TWaterFallEditor::TWaterFallEditor(TComponent* owner) : TSurfaceSeriesEditor(owner)
{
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
    if (Series() && TabLines && PageControl1->ActivePage() == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(Series()->WaterLines(), *TabLines);
}

void StartSurfaceSeriesEditorUnit()
{
    RegisterInControlGroup(TSurfaceSeriesEditor::StaticClass());
    RegisterInControlGroup(TWaterFallEditor::StaticClass());
}
