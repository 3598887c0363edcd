/*
 * Connects the controls of four series pages to the series they edit. Each constructor reads the
 * stored form, Loaded finds the controls and binds the simple ones to series properties by name,
 * and the show handlers fill the controls that have no binding. Pen and brush editors are embedded
 * only when their tab is opened. The hand-written check box and edit handlers go through Writable
 * or test Reading, so that filling a page is not taken for the user's input.
 */
#include "chart/editor/pages/series/GridSeriesEditors.h"

#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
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
#include "platform/graphics/Graphic.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

// Event handlers are listed under their names as text, so a renamed method needs its string kept
// in step with the stored form.
TV_PUBLISHED(TColorGridEditor)
{
    Method("FormCreate", &TColorGridEditor::FormCreate);
    Method("FormShow", &TColorGridEditor::FormShow);
    Method("FormDestroy", &TColorGridEditor::FormDestroy);
    Method("PageControl1Change", &TColorGridEditor::PageControl1Change);
    Method("Button2Click", &TColorGridEditor::Button2Click);
}

TV_PUBLISHED(TTowerSeriesEditor)
{
    Method("FormCreate", &TTowerSeriesEditor::FormCreate);
    Method("FormShow", &TTowerSeriesEditor::FormShow);
    Method("FormDestroy", &TTowerSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TTowerSeriesEditor::PageControl1Change);
    Method("CBIgnoreNullsClick", &TTowerSeriesEditor::CBIgnoreNullsClick);
}

TV_PUBLISHED(TVectorSeriesEditor)
{
    Method("FormCreate", &TVectorSeriesEditor::FormCreate);
    Method("FormShow", &TVectorSeriesEditor::FormShow);
    Method("FormDestroy", &TVectorSeriesEditor::FormDestroy);
    Method("CBStartClick", &TVectorSeriesEditor::CBStartClick);
    Method("CBEndClick", &TVectorSeriesEditor::CBEndClick);
}

// IsoShow is listed instead of FormShow, which it calls itself. PageControl1Change has no entry
// here because it overrides a virtual method of the surface page.
TV_PUBLISHED(TIsoSurfaceEditor)
{
    Method("IsoShow", &TIsoSurfaceEditor::IsoShow);
    Method("CBUseYClick", &TIsoSurfaceEditor::CBUseYClick);
    Method("EYPositionChange", &TIsoSurfaceEditor::EYPositionChange);
}

// ---- colour grid ----

TColorGridEditor::TColorGridEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TColorGridEditor");
}

// FindControls has to run before the bindings, since each Bind is handed one of the control
// pointers it sets.
void TColorGridEditor::Loaded()
{
    TGrid3DTabPage::Loaded();
    TColorGridEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBCentered, "CenteredPoints");
    b.Bind(UDX, "XGridEvery");
    b.Bind(UDZ, "ZGridEvery");
    b.Bind(CBSmooth, "SmoothBitmap");
    b.Bind(CBPlane, "DrawPlane3D");
    b.Bind(UDPosition, "DrawPosition");
    b.Bind(UDTransp, "Transparency", {.OnlyWhileShowing = true});
}

// Null when there is no subject or it is another kind of series, so the handlers test the result
// before using it.
TColorGridSeries* TColorGridEditor::series() const { return dynamic_cast<TColorGridSeries*>(Subject()); }

void TColorGridEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TColorGridEditor::FormShow(TObject*) { readSeries<TColorGridSeries>(); }

void TColorGridEditor::FormDestroy(TObject*) { freeGridPage(); }

// The number of controls on a tab tells whether its editor is already there. TabGrid with 1
// control, the panel, gets the pen editor and with 2 is left alone; TabFrame gets its editor only
// while it has 0.
void TColorGridEditor::PageControl1Change(TObject*)
{
    TColorGridSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page) return;
    // "Grid" holds its fixed panel until the pen editor comes.
    if (page == TabGrid && TabGrid->ControlCount() < 2) EmbedPenEditor(s->Pen(), *TabGrid);
    else if (page == TabFrame && TabFrame->ControlCount() == 0) EmbedPenEditor(s->Frame(), *TabFrame);
}

// Takes the grid's colours from a picture file chosen by the user. An empty file name means that
// nothing was chosen, and the series stays as it is.
void TColorGridEditor::Button2Click(TObject*)
{
    TColorGridSeries* s = series();
    if (!s) return;
    const String fileName = SelectPictureFile(this);
    if (fileName.empty()) return;
    TPicture picture;
    LoadPictureFile(picture, fileName);
    // The picture is local and is gone when the method returns. A file that gives no graphic
    // changes nothing in the series.
    if (picture.Graphic()) s->LoadFromBitmap(*picture.Graphic());
    // BRemove sits on the separate "Grid 3D" page, which may not exist, so its state is set from
    // here after the colours may have changed.
    if (GridPage()) GridPage()->BRemove->SetEnabled(HasOwnColors(*s));
}






// ---- tower ----

TTowerSeriesEditor::TTowerSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TTowerSeriesEditor");
}

// The nulls box is missing from these bindings because it does not map onto one property value;
// FormShow and CBIgnoreNullsClick handle it by hand.
void TTowerSeriesEditor::Loaded()
{
    TGrid3DTabPage::Loaded();
    TTowerSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBStyle, "TowerStyle");
    b.Bind(CBDark3D, "Dark3D");
    b.Bind(CBOrigin, "UseOrigin");
    b.Bind(EOrigin, "Origin", NumberText());
    b.Bind(UDDepth, "PercentDepth");
    b.Bind(UDWidth, "PercentWidth");
    b.Bind(CBStacked, "Stacked");
    b.Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
}

TTowerSeries* TTowerSeriesEditor::series() const { return dynamic_cast<TTowerSeries*>(Subject()); }

void TTowerSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

// Any treatment other than tnIgnore leaves the box unchecked, not only tnDontPaint.
void TTowerSeriesEditor::FormShow(TObject*)
{
    // The nulls box stands for one treatment of two.
    readSeries<TTowerSeries>([this](TTowerSeries& s) { CBIgnoreNulls->SetChecked(s.TreatNulls() == tnIgnore); });
}

void TTowerSeriesEditor::FormDestroy(TObject*) { freeGridPage(); }

void TTowerSeriesEditor::PageControl1Change(TObject*)
{
    TTowerSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    // A tab that already holds a control is left alone, so each editor is embedded once however
    // often the user comes back to its tab.
    if (!s || !page || page->ControlCount() != 0) return;
    if (page == TabBorder) EmbedPenEditor(s->Pen(), *TabBorder);
    else if (page == TabPattern) EmbedBrushEditor(s->Brush(), *TabPattern);
}

// Unchecking writes tnDontPaint whatever the treatment was before the box was checked; the earlier
// value is not remembered.
void TTowerSeriesEditor::CBIgnoreNullsClick(TObject*)
{
    if (auto* s = Writable<TTowerSeries>()) s->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
}

// ---- vector ----

TVectorSeriesEditor::TVectorSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TVectorSeriesEditor");
}

// Only the arrow sizes can be bound by name. The two arrow pens are linked in FormShow, once the
// series is known.
void TVectorSeriesEditor::Loaded()
{
    TGrid3DTabPage::Loaded();
    TVectorSeriesEditorControls::FindControls(*this);
    Bindings().Bind(UDWidth, "ArrowWidth");
    Bindings().Bind(UDHeight, "ArrowHeight");
}

TVector3DSeries* TVectorSeriesEditor::series() const { return dynamic_cast<TVector3DSeries*>(Subject()); }

void TVectorSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TVectorSeriesEditor::FormShow(TObject*)
{
    // The arrows' pens, and whether each takes the series' colour.
    readSeries<TVector3DSeries>([this](TVector3DSeries& s) {
        BStart->LinkPen(s.StartArrow());
        BEnd->LinkPen(s.EndArrow());
        CBStart->SetChecked(s.StartArrow()->Color() == clDefault);
        CBEnd->SetChecked(s.EndArrow()->Color() == clDefault);
    });
}

void TVectorSeriesEditor::FormDestroy(TObject*) { freeGridPage(); }

// The pen's own colour is not kept while the box is checked: a red pen becomes clDefault on
// checking and black, not red, on unchecking.
void TVectorSeriesEditor::CBStartClick(TObject*)
{
    auto* s = Writable<TVector3DSeries>();
    if (!s) return;
    s->StartArrow()->SetColor(CBStart->Checked() ? clDefault : clBlack);
    // The pen was changed behind the button's back, so the button has to be asked to redraw
    // itself.
    BStart->Invalidate();
}

void TVectorSeriesEditor::CBEndClick(TObject*)
{
    auto* s = Writable<TVector3DSeries>();
    if (!s) return;
    s->EndArrow()->SetColor(CBEnd->Checked() ? clDefault : clBlack);
    BEnd->Invalidate();
}

// ---- iso-surface ----

TIsoSurfaceEditor::TIsoSurfaceEditor(TComponent* owner) : TSurfaceSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TIsoSurfaceEditor");
    // CBSmooth comes from the form, so it can be hidden only after InitGrid3DPageForm has read it.
    CBSmooth->SetVisible(false);
}

// The page has two sets of controls: the surface page finds its own in its Loaded, and the second
// call finds those added for iso-surfaces.
void TIsoSurfaceEditor::Loaded()
{
    TSurfaceSeriesEditor::Loaded();
    TIsoSurfaceEditorControls::FindControls(*this);
}

TIsoSurfaceSeries* TIsoSurfaceEditor::iso() const { return dynamic_cast<TIsoSurfaceSeries*>(Series()); }

// FormShow comes first because it loads the surface part of the page and iso() depends on the
// series that part holds.
void TIsoSurfaceEditor::IsoShow(TObject* sender)
{
    FormShow(sender);
    TIsoSurfaceSeries* s = iso();
    if (!s) return;
    // Writes are held until the method ends. The setters below can fire CBUseYClick and
    // EYPositionChange, which test Reading() and then leave the series alone.
    const auto hold = HoldWrites();
    CBUseY->SetChecked(s->UseYPosition());
    EYPosition->SetText(FormatFloat(s->ValueFormat(), s->YPosition()));
    EYPosition->SetEnabled(CBUseY->Checked());
}

// The surface page handles its own tabs first; only the bands tab is added here, and its editor is
// embedded while the tab is still empty.
void TIsoSurfaceEditor::PageControl1Change(TObject* sender)
{
    TSurfaceSeriesEditor::PageControl1Change(sender);
    TIsoSurfaceSeries* s = iso();
    if (s && TabBands && PageControl1->ActivePage() == TabBands && TabBands->ControlCount() == 0)
        EmbedPenEditor(s->BandPen(), *TabBands);
}

// The edit box follows the check box even while the page is loading; only the write to the series
// is guarded.
void TIsoSurfaceEditor::CBUseYClick(TObject*)
{
    EYPosition->SetEnabled(CBUseY->Checked());
    if (TIsoSurfaceSeries* s = iso(); s && !Reading()) s->SetUseYPosition(CBUseY->Checked());
}

// TypedNumber is given the current position in the same format as the box shows it. When it
// returns false, the plane stays where it was.
void TIsoSurfaceEditor::EYPositionChange(TObject*)
{
    double value = 0;
    if (TIsoSurfaceSeries* s = iso();
        s && !Reading() && TypedNumber(*EYPosition, FormatFloat(s->ValueFormat(), s->YPosition()), value))
        s->SetYPosition(value);
}

// A page class added to this file has to be added to this list as well.
void StartGridSeriesEditorsUnit()
{
    RegisterClasses({&TColorGridEditor::StaticClass(), &TTowerSeriesEditor::StaticClass(),
                     &TVectorSeriesEditor::StaticClass(), &TIsoSurfaceEditor::StaticClass()});
}
