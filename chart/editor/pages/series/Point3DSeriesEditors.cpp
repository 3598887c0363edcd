/*
 * Runs the pages of 3-D point, triangulated surface and bubble cloud series. They share a base
 * that takes the series from Tag, adds the grid page on the first show and binds it again on later
 * ones. Each page binds its controls by property name in Loaded, fills them through readSeries in
 * FormShow, embeds pen and brush editors when their tabs are first opened, and frees the pages it
 * added in FormDestroy.
 */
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

TGrid3DTabPage::TGrid3DTabPage(TComponent* owner) : TSubjectPage(owner) {}

// Clears the pointer when the grid page is freed elsewhere, so that neither bindSeries nor
// freeGridPage uses a page that is gone.
void TGrid3DTabPage::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation == opRemove && component == gridPage_) gridPage_ = nullptr;
}

// Gives the grid page the series before readSeries checks for the exact class, so a palette series
// of another class still binds that page, though readSeries then returns null. Without a parent no
// grid page is added, but the series is returned all the same and the page itself can be filled.
TCustom3DPaletteSeries* TGrid3DTabPage::bindSeries()
{
    auto* series = TaggedSubject<TCustom3DPaletteSeries>();
    if (!series) return nullptr;
    if (gridPage_) {
        gridPage_->BindSeries(series);
    } else if (Parent()) {
        gridPage_ = AddGrid3DEditorTab(Parent(), series);
        // Pairs with Notification, which clears the pointer when the notice comes.
        if (gridPage_) gridPage_->FreeNotification(this);
    }
    return series;
}

// Each derived page calls this from its FormDestroy. The pointer is cleared before Free, so a
// second call, or the removal notice, finds nothing to do.
void TGrid3DTabPage::freeGridPage()
{
    if (gridPage_) std::exchange(gridPage_, nullptr)->Free();
}

// ---- 3-D point ----

TPoint3DSeriesEditor::TPoint3DSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TPoint3DSeriesEditor");
}

void TPoint3DSeriesEditor::Loaded()
{
    TGrid3DTabPage::Loaded();
    // The bindings below take the control pointers found here, so this call has to precede them.
    TPoint3DSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDPointDepth, "DepthSize", {.OnlyWhileShowing = true});
    b.Bind(BColor, "SeriesColor");
    // One colour only while each point has none of its own.
    b.Bind(CBColorEach, "ColorEachPoint", {.AfterWrite = [this] { BColor->SetEnabled(!CBColorEach->Checked()); }});
    b.Bind(TBTransp, "Transparency");
}

// The inherited call must stay: it clears the grid page pointer, while this level looks after the
// pointer page alone.
void TPoint3DSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TGrid3DTabPage::Notification(component, operation);
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
}

TPoint3DSeries* TPoint3DSeriesEditor::series() const { return dynamic_cast<TPoint3DSeries*>(Subject()); }

void TPoint3DSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

// The page is filled and the grid page added first; a missing series, or one of another class,
// ends the method before its pointer is asked for.
void TPoint3DSeriesEditor::FormShow(TObject*)
{
    auto* s = readSeries<TPoint3DSeries>();
    if (!s) return;
    if (!pointerPage_ && Parent()) {
        pointerPage_ = AddPointerEditorTab(Parent(), s->Pointer(), "Point");
        if (pointerPage_) pointerPage_->FreeNotification(this);
    }
}

// Frees both added pages; each pointer is null before its page is freed.
void TPoint3DSeriesEditor::FormDestroy(TObject*)
{
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
    freeGridPage();
}

// An empty tab is one whose editor was not embedded yet, so each editor is created on the first
// visit and left alone afterwards. The test covers all tabs: a control placed on the line or base
// line tab in the form would keep its pen editor from appearing.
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
    TGrid3DTabPage::Loaded();
    TTriSurfaceSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBFastBrush, "FastBrush");
    b.Bind(CBHide, "HideTriangles");
    b.Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
}

// Casts to the custom base class, as FormShow does, so the page serves any series derived from it.
TCustomTriSurfaceSeries* TTriSurfaceSeriesEditor::series() const
{
    return dynamic_cast<TCustomTriSurfaceSeries*>(Subject());
}

void TTriSurfaceSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

// The result can be dropped: every control here is bound, so readSeries does all the filling.
void TTriSurfaceSeriesEditor::FormShow(TObject*) { readSeries<TCustomTriSurfaceSeries>(); }

void TTriSurfaceSeriesEditor::FormDestroy(TObject*) { freeGridPage(); }

// Embeds on the first visit, while the tab is still empty. Mind the pairs: the border tab edits
// Pen(), whereas Border() belongs to the outline tab.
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
    TGrid3DTabPage::Loaded();
    TBubbleCloudEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
    b.Bind(TBRotation, "Rotation", {.ValueLabel = LRotation, .OnlyWhileShowing = true});
    b.Bind(TBSeparation, "Separation", {.ValueLabel = LSeparation, .OnlyWhileShowing = true});
    b.Bind(CBUnits, "SeparationUnits");
    // The bar moves in hundredths; the label shows the ratio itself.
    TBindRules ratio = Percent();
    // This bar gets no ValueLabel, since its position is a hundred times the ratio. AfterWrite
    // reads the series back instead: with the bar at 25 the ratio is 0.25, and that is what the
    // label shows.
    ratio.OnlyWhileShowing = true;
    ratio.AfterWrite = [this] {
        if (TBubbleCloudSeries* s = series()) LSizeRatio->SetCaption(FloatToStr(s->SizeRatio()));
    };
    b.Bind(TBRatio, "SizeRatio", ratio);
}

TBubbleCloudSeries* TBubbleCloudEditor::series() const { return dynamic_cast<TBubbleCloudSeries*>(Subject()); }

// Picks the first tab explicitly, so the page does not open on whichever tab the form was saved
// with.
void TBubbleCloudEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(PageControl1->Pages(0));
}

void TBubbleCloudEditor::FormShow(TObject*) { readSeries<TBubbleCloudSeries>(); }

void TBubbleCloudEditor::FormDestroy(TObject*) { freeGridPage(); }

// As on the other pages, a tab that already holds controls is skipped, so switching back and forth
// creates one pen and one brush editor at most.
void TBubbleCloudEditor::PageControl1Change(TObject*)
{
    TBubbleCloudSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page || page->ControlCount() != 0) return;
    if (page == TabBorder) EmbedPenEditor(s->Pen(), *TabBorder);
    else if (page == TabPattern) EmbedBrushEditor(s->Brush(), *TabPattern);
}

// The shared base is left out: it is only derived from here and has no form of its own.
void StartPoint3DSeriesEditorsUnit()
{
    RegisterClasses({&TPoint3DSeriesEditor::StaticClass(), &TTriSurfaceSeriesEditor::StaticClass(),
                     &TBubbleCloudEditor::StaticClass()});
}
