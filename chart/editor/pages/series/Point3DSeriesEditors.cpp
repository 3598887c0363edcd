#include "chart/editor/pages/series/Point3DSeriesEditors.h"

#include <cmath>
#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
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
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TGrid3DTabPage) {}

TV_PUBLISHED(TPoint3DSeriesEditor)
{
    Method("FormCreate", &TPoint3DSeriesEditor::FormCreate);
    Method("FormShow", &TPoint3DSeriesEditor::FormShow);
    Method("FormDestroy", &TPoint3DSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TPoint3DSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TTriSurfaceSeriesEditor)
{
    Method("FormCreate", &TTriSurfaceSeriesEditor::FormCreate);
    Method("FormShow", &TTriSurfaceSeriesEditor::FormShow);
    Method("FormDestroy", &TTriSurfaceSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TTriSurfaceSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TBubbleCloudEditor)
{
    Method("FormCreate", &TBubbleCloudEditor::FormCreate);
    Method("FormShow", &TBubbleCloudEditor::FormShow);
    Method("FormDestroy", &TBubbleCloudEditor::FormDestroy);
    Method("PageControl1Change", &TBubbleCloudEditor::PageControl1Change);
}

// ---- shared ----

TGrid3DTabPage::TGrid3DTabPage(TComponent* owner) : TForm(owner), bindings_(new TPropertyBindings(this)) {}

void TGrid3DTabPage::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == gridPage_) gridPage_ = nullptr;
    if (component == bindings_) bindings_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
    }
}

TCustom3DPaletteSeries* TGrid3DTabPage::bindSeries()
{
    auto* series = dynamic_cast<TCustom3DPaletteSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return nullptr;
    if (series_ != series) {
        if (series_) series_->RemoveFreeNotification(this);
        series_ = series;
        series_->FreeNotification(this);
    }
    bindGrid();
    return series;
}

void TGrid3DTabPage::bindGrid()
{
    auto* series = dynamic_cast<TCustom3DPaletteSeries*>(series_);
    if (gridPage_) {
        gridPage_->BindSeries(series);
    } else if (Parent()) {
        gridPage_ = AddGrid3DEditorTab(Parent(), series);
        if (gridPage_) gridPage_->FreeNotification(this);
    }
}

void TGrid3DTabPage::freeGridPage()
{
    if (gridPage_) std::exchange(gridPage_, nullptr)->Free();
    if (series_) series_->RemoveFreeNotification(this);
    series_ = nullptr;
}

// ---- 3-D point ----

TPoint3DSeriesEditor::TPoint3DSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TPoint3DSeriesEditor");
}

void TPoint3DSeriesEditor::Loaded()
{
    TForm::Loaded();
    TPoint3DSeriesEditorControls::FindControls(*this);
    bindings_->Bind(UDPointDepth, "DepthSize", {.OnlyWhileShowing = true});
    bindings_->Bind(BColor, "SeriesColor");
    // One colour only while each point has none of its own.
    bindings_->Bind(CBColorEach, "ColorEachPoint",
                    {.AfterWrite = [this] { BColor->SetEnabled(!CBColorEach->Checked()); }});
    bindings_->Bind(TBTransp, "Transparency");
}

void TPoint3DSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TGrid3DTabPage::Notification(component, operation);
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
}

TPoint3DSeries* TPoint3DSeriesEditor::series() const { return dynamic_cast<TPoint3DSeries*>(series_); }

void TPoint3DSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TPoint3DSeriesEditor::FormShow(TObject*)
{
    updating_ = true;
    auto* s = bind<TPoint3DSeries>();
    if (!s) return;
    bindings_->Read(s);
    if (!pointerPage_ && Parent()) {
        pointerPage_ = AddPointerEditorTab(Parent(), s->Pointer(), "Point");
        if (pointerPage_) pointerPage_->FreeNotification(this);
    }
    updating_ = false;
}

void TPoint3DSeriesEditor::FormDestroy(TObject*)
{
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
    freeGridPage();
}

void TPoint3DSeriesEditor::PageControl1Change(TObject*)
{
    TPoint3DSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page || page->ControlCount() != 0) return;
    if (page == TabLine) EmbedPenEditor(s->LinePen(), *TabLine);
    else if (page == TabBaseLine) EmbedPenEditor(s->BaseLine(), *TabBaseLine);
}

// ---- triangulated surface ----

TTriSurfaceSeriesEditor::TTriSurfaceSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TTriSurfaceSeriesEditor");
}

void TTriSurfaceSeriesEditor::Loaded()
{
    TForm::Loaded();
    TTriSurfaceSeriesEditorControls::FindControls(*this);
    bindings_->Bind(CBFastBrush, "FastBrush");
    bindings_->Bind(CBHide, "HideTriangles");
    bindings_->Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
}

TCustomTriSurfaceSeries* TTriSurfaceSeriesEditor::series() const
{
    return dynamic_cast<TCustomTriSurfaceSeries*>(series_);
}

void TTriSurfaceSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TTriSurfaceSeriesEditor::FormShow(TObject*)
{
    updating_ = true;
    auto* s = bind<TCustomTriSurfaceSeries>();
    if (!s) return;
    bindings_->Read(s);
    updating_ = false;
}

void TTriSurfaceSeriesEditor::FormDestroy(TObject*) { freeGridPage(); }

void TTriSurfaceSeriesEditor::PageControl1Change(TObject*)
{
    TCustomTriSurfaceSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page || page->ControlCount() != 0) return;
    if (page == TabBorder) EmbedPenEditor(s->Pen(), *TabBorder);
    else if (page == TabPattern) EmbedBrushEditor(s->Brush(), *TabPattern);
    else if (page == TabOutline) EmbedPenEditor(s->Border(), *TabOutline);
}

// ---- bubble cloud ----

TBubbleCloudEditor::TBubbleCloudEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TBubbleCloudEditor");
}

void TBubbleCloudEditor::Loaded()
{
    TForm::Loaded();
    TBubbleCloudEditorControls::FindControls(*this);
    bindings_->Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
    bindings_->Bind(TBRotation, "Rotation", {.ValueLabel = LRotation, .OnlyWhileShowing = true});
    bindings_->Bind(TBSeparation, "Separation", {.ValueLabel = LSeparation, .OnlyWhileShowing = true});
    bindings_->Bind(CBUnits, "SeparationUnits");
    // The bar moves in hundredths; the label shows the ratio itself.
    TBindRules ratio = Percent();
    ratio.OnlyWhileShowing = true;
    ratio.AfterWrite = [this] {
        if (TBubbleCloudSeries* s = series()) LSizeRatio->SetCaption(FloatToStr(s->SizeRatio()));
    };
    bindings_->Bind(TBRatio, "SizeRatio", ratio);
}

TBubbleCloudSeries* TBubbleCloudEditor::series() const { return dynamic_cast<TBubbleCloudSeries*>(series_); }

void TBubbleCloudEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(PageControl1->Pages(0));
}

void TBubbleCloudEditor::FormShow(TObject*)
{
    updating_ = true;
    auto* s = bind<TBubbleCloudSeries>();
    if (!s) return;
    bindings_->Read(s);
    updating_ = false;
}

void TBubbleCloudEditor::FormDestroy(TObject*) { freeGridPage(); }

void TBubbleCloudEditor::PageControl1Change(TObject*)
{
    TBubbleCloudSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page || page->ControlCount() != 0) return;
    if (page == TabBorder) EmbedPenEditor(s->Pen(), *TabBorder);
    else if (page == TabPattern) EmbedBrushEditor(s->Brush(), *TabPattern);
}

void StartPoint3DSeriesEditorsUnit()
{
    RegisterClasses({&TPoint3DSeriesEditor::StaticClass(), &TTriSurfaceSeriesEditor::StaticClass(),
                     &TBubbleCloudEditor::StaticClass()});
}
