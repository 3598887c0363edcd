/*
 * Runs the property page for polar series and the pages derived from it for polar grid, wind rose,
 * rose and polar contour series. A derived show handler calls the common FormShow first, which
 * takes the series from Tag, reads it into the controls and links the colour button, and then
 * casts the series to its own type and fills in its extra controls. Edits go back through
 * writable(), which yields null unless the page is showing. Sub-pages are created on first need
 * and held by plain pointers that Notification clears when their page is removed.
 */
#include "chart/editor/pages/series/PolarSeriesEditor.h"


#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/WatchedLinks.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/ContourSeriesEditor.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/grid3d/SeriesColorPalette.h"
#include "chart/series_ext/polar/PolarBase.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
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
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TPolarSeriesEditor)
{
    Method("FormCreate", &TPolarSeriesEditor::FormCreate);
    Method("FormShow", &TPolarSeriesEditor::FormShow);
    Method("FormDestroy", &TPolarSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TPolarSeriesEditor::PageControl1Change);
    Method("PageControl3Change", &TPolarSeriesEditor::PageControl3Change);
    Method("SEAngleIncChange", &TPolarSeriesEditor::SEAngleIncChange);
    Method("SERadiusIncChange", &TPolarSeriesEditor::SERadiusIncChange);
    Method("BColorClick", &TPolarSeriesEditor::BColorClick);
    Method("CBDefColorClick", &TPolarSeriesEditor::CBDefColorClick);
    Method("CBColorEachClick", &TPolarSeriesEditor::CBColorEachClick);
    Method("TBTranspChange", &TPolarSeriesEditor::TBTranspChange);
    Method("CBNullsChange", &TPolarSeriesEditor::CBNullsChange);
    Method("CBAngleLabelsClick", &TPolarSeriesEditor::CBAngleLabelsClick);
}

TV_PUBLISHED(TPolarGridEditor)
{
    Method("PolarGridShow", &TPolarGridEditor::PolarGridShow);
}

TV_PUBLISHED(TWindRoseEditor)
{
    Method("WindRoseShow", &TWindRoseEditor::WindRoseShow);
}

TV_PUBLISHED(TPolarContourSeriesEditor) { Method("PolarContourShow", &TPolarContourSeriesEditor::PolarContourShow); }

TV_PUBLISHED(TRoseSeriesEditor)
{
    Method("RoseShow", &TRoseSeriesEditor::RoseShow);
}

// For a derived page this runs first and loads the common description; the derived constructor
// then loads its own under its own class name, so the form is set up twice on one object.
TPolarSeriesEditor::TPolarSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitGrid3DPageForm(*this, "TPolarSeriesEditor");
}

// Null when there is no subject or it is of another type, so callers test the result. Unlike
// writable(), it also answers while writes are held, which FormShow needs when it calls
// BColorClick.
TCustomPolarSeries* TPolarSeriesEditor::edited() const { return dynamic_cast<TCustomPolarSeries*>(Subject()); }

TCustomPolarSeries* TPolarSeriesEditor::writable() const { return Showing() ? Writable<TCustomPolarSeries>() : nullptr; }

void TPolarSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TPolarSeriesEditorControls::FindControls(*this);
    // A derived page's description loads after this one's, on the same controls.
    if (!Bindings().Bindings().empty()) return;
    // Copies the control pointers, so it has to come after FindControls has filled them. The guard
    // above keeps a second load from binding the same controls twice.
    lineOptions_ = {CBColorEach, CBEachLine, TBTransp, LTransp, CBNulls, CBPointerBehind, CBDrawStyle, " %"};
    Bindings().Bind(CBClose, "CloseCircle");
    lineOptions_.Bind(Bindings());
    Bindings().Bind(CBLabelsRot, "AngleLabels.Rotated");
    Bindings().Bind(CBClockWise, "AngleLabels.ClockWise");
    Bindings().Bind(CBInside, "AngleLabels.Inside");
    Bindings().Bind(CBAntiOverlap, "AngleLabels.AntiOverlap");
    Bindings().Bind(UDMargin, "AngleLabels.Margin");
}

// Clearing the pointers keeps FormDestroy from freeing a page that has already gone, and makes the
// next FormShow create it again.
void TPolarSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == pointerPage_) pointerPage_ = nullptr;
    if (component == circledPage_) circledPage_ = nullptr;
}

// Can be called before the controls are found, hence the test. The colour button holds its own
// link to the series, so that link is dropped too; the next FormShow enables the page and links
// the button again.
void TPolarSeriesEditor::SubjectFreed()
{
    if (!PageControl1) return;
    PageControl1->SetEnabled(false);
    BColor->LinkProperty(nullptr, String());
}

TCustomPolarSeries* TPolarSeriesEditor::GetPolarSeries() const
{
    return TaggedSubject<TCustomPolarSeries>();
}

void TPolarSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabOptions);
}

void TPolarSeriesEditor::FormShow(TObject*)
{
    TCustomPolarSeries* series = GetPolarSeries();
    if (!series) return;
    PageControl1->SetEnabled(true);
    // Nothing the page sets while it shows is written back.
    const auto hold = HoldWrites();
    {
        ReadSubject(series, [&] {
            SEAngleInc->SetText(FloatToStr(series->AngleIncrement()));
            SERadiusInc->SetText(FloatToStr(series->RadiusIncrement()));
            lineOptions_.Read(*series);
            CBAngleLabels->SetChecked(series->AngleLabels()->Visible());
        });
        BColor->LinkProperty(series, "SeriesColor");
        // Called directly to bring the default-colour box in line with the series. It works on
        // edited(), so it comes after ReadSubject.
        BColorClick(BColor);
        // Reads the check box, so it has to follow the read that sets CBAngleLabels.
        enableLabels();
    }
    // The null tests here and below keep a repeated show from adding the same tabs a second time.
    if (!circledPage_) Rewatch(*this, circledPage_, AddCircledEditorTab(*this, series));
    if (!pointerPage_) {
        // An embedded page passes its parent, through which the series form is found and given the
        // tab; a page without a parent passes itself and becomes the owner of the pointer page.
        TComponent* control = Parent() ? static_cast<TComponent*>(Parent()) : this;
        Rewatch(*this, pointerPage_, AddPointerEditorTab(control, series->Pointer(), "Point"));
    }
}

void TPolarSeriesEditor::FormDestroy(TObject*)
{
    FreeLinked(pointerPage_);
    FreeLinked(circledPage_);
}

// Fills a tab on its first visit, with the lack of child controls as the mark. The first visit to
// TabPen finds 0 controls and embeds the pen editor; the next finds some and returns. TabSheet2 is
// handled before that test because it holds the nested PageControl3 and so is not empty.
void TPolarSeriesEditor::PageControl1Change(TObject*)
{
    if (!edited()) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabSheet2) {
        PageControl3Change(PageControl3);
        return;
    }
    if (!page || page->ControlCount() != 0) return;
    if (page == TabBack) EmbedBrushEditor(edited()->CircleBrush(), *TabBack);
    else if (page == TabBorder) EmbedPenEditor(edited()->CirclePen(), *TabBorder);
    else if (page == TabPen) EmbedPenEditor(edited()->Pen(), *TabPen);
    else if (page == TabPattern) EmbedBrushEditor(edited()->Brush(), *TabPattern);
}

// Also called from PageControl1Change, since entering the outer tab can reveal an inner tab that
// is already active without the inner control changing.
void TPolarSeriesEditor::PageControl3Change(TObject*)
{
    if (edited() && PageControl3->ActivePage() == TabLabelsFormat && TabLabelsFormat->ControlCount() == 0)
        CreateShapeEditor(this, edited()->AngleLabels(), TabLabelsFormat);
}

// Follows the check box and not the series, so it gives the right state both during a show and on
// a click that has not been written yet.
void TPolarSeriesEditor::enableLabels()
{
    const bool visible = CBAngleLabels->Checked();
    CBLabelsRot->SetEnabled(visible);
    CBClockWise->SetEnabled(visible);
}

void TPolarSeriesEditor::SEAngleIncChange(TObject*)
{
    double value = 0;
    // TypedNumber is given the current value in the same FloatToStr form that FormShow puts in the
    // box. The series is written when it returns true, with the number it left in value.
    if (auto* s = writable(); s && TypedNumber(*SEAngleInc, FloatToStr(s->AngleIncrement()), value))
        s->SetAngleIncrement(value);
}

void TPolarSeriesEditor::SERadiusIncChange(TObject*)
{
    double value = 0;
    if (auto* s = writable(); s && TypedNumber(*SERadiusInc, FloatToStr(s->RadiusIncrement()), value))
        s->SetRadiusIncrement(value);
}

// The box is checked and disabled while the series has no stored colour, and unchecked and enabled
// once it has one. A user can therefore only go from a stored colour to the automatic one here;
// the way back is to pick a colour. The hold keeps setting the box from acting as a user's click
// in CBDefColorClick.
void TPolarSeriesEditor::BColorClick(TObject*)
{
    if (!edited()) return;
    const auto hold = HoldWrites();
    const bool automatic = !edited()->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void TPolarSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    // Unchecking does nothing, as there is no colour to store in place of the automatic one.
    if (!s || !CBDefColor->Checked()) return;
    s->ResetSeriesColor();
    // The colour was changed behind the button's back, so it has to be told to repaint.
    BColor->Invalidate();
    CBDefColor->SetEnabled(false);
}

void TPolarSeriesEditor::CBColorEachClick(TObject*) { lineOptions_.ColorEachClick(writable()); }

void TPolarSeriesEditor::TBTranspChange(TObject*) { lineOptions_.TranspChange(writable()); }

void TPolarSeriesEditor::CBNullsChange(TObject*) { lineOptions_.NullsChange(writable()); }

void TPolarSeriesEditor::CBAngleLabelsClick(TObject*)
{
    // Runs even when writable() is null, so the dependent boxes match the check box whether or not
    // the series is written.
    enableLabels();
    if (auto* s = writable()) s->AngleLabels()->SetVisible(CBAngleLabels->Checked());
}

// ---- polar grid ----

TPolarGridEditor::TPolarGridEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    // While the base constructor runs, virtual calls reach the base's Loaded, so the Loaded below
    // can take part only from this call on.
    InitGrid3DPageForm(*this, "TPolarGridEditor");
}

TPolarGridEditor::~TPolarGridEditor()
{
    FreeLinked(palettePage_);
}

void TPolarGridEditor::Notification(TComponent* component, TOperation operation)
{
    TPolarSeriesEditor::Notification(component, operation);
    if (operation == opRemove && component == palettePage_) palettePage_ = nullptr;
}

void TPolarGridEditor::Loaded()
{
    TPolarSeriesEditor::Loaded();
    TPolarGridEditorControls::FindControls(*this);
    // Kept apart from the common Bindings() because these properties belong to the grid series;
    // PolarGridShow reads them after its cast has succeeded. The page is passed as owner, so there
    // is no delete in the destructor.
    gridBindings_ = new TPropertyBindings(this);
    gridBindings_->Bind(CBCentered, "Centered");
    gridBindings_->Bind(CBGridStyle, "GridStyle");
}

void TPolarGridEditor::PolarGridShow(TObject* sender)
{
    // Does the common part first. If the series is not a polar grid, the page stays with just that
    // part.
    FormShow(sender);
    auto* grid = dynamic_cast<TPolarGridSeries*>(GetPolarSeries());
    if (!grid) return;
    CBClose->SetVisible(false);
    LDrawStyle->SetVisible(false);
    CBDrawStyle->SetVisible(false);
    CBCentered->SetVisible(true);
    LGridStyle->SetVisible(true);
    CBGridStyle->SetVisible(true);
    // Made once; a later show binds it to the series shown.
    if (!palettePage_) {
        Rewatch(*this, palettePage_, new TGrid3DSeriesEditor(nullptr));
        EmbedEditorForm(*palettePage_, *TabPalette, reinterpret_cast<std::int64_t>(grid->Palette()->InnerSeries()));
    } else {
        palettePage_->BindSeries(grid->Palette()->InnerSeries());
    }
    gridBindings_->Read(grid);
}

// ---- wind rose ----

TWindRoseEditor::TWindRoseEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TWindRoseEditor");
    // CBClockWise is found while the base constructor loads the common description, so it can be
    // used here. enableLabels still sets its enabled state while it is hidden.
    CBClockWise->SetVisible(false);
}

void TWindRoseEditor::Loaded()
{
    TPolarSeriesEditor::Loaded();
    TWindRoseEditorControls::FindControls(*this);
    roseBindings_ = new TPropertyBindings(this);
    roseBindings_->Bind(CBMirror, "MirrorLabels");
    roseBindings_->Bind(CBMirrorAngles, "MirrorAngles");
}

void TWindRoseEditor::WindRoseShow(TObject* sender)
{
    FormShow(sender);
    auto* rose = dynamic_cast<TWindRoseSeries*>(GetPolarSeries());
    if (!rose) return;
    roseBindings_->Read(rose);
}

// ---- rose ----

TRoseSeriesEditor::TRoseSeriesEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TRoseSeriesEditor");
}

void TRoseSeriesEditor::Loaded()
{
    TPolarSeriesEditor::Loaded();
    TRoseSeriesEditorControls::FindControls(*this);
    roseBindings_ = new TPropertyBindings(this);
    roseBindings_->Bind(CBStack, "MultiRose");
}

void TRoseSeriesEditor::RoseShow(TObject* sender)
{
    FormShow(sender);
    auto* rose = dynamic_cast<TRoseSeries*>(GetPolarSeries());
    if (!rose) return;
    roseBindings_->Read(rose);
}

// ---- polar contour ----

TPolarContourSeriesEditor::TPolarContourSeriesEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TPolarContourSeriesEditor");
}

// Runs before the base destructors, so the form and its "Levels" tab still exist while the lent
// controls are destroyed.
TPolarContourSeriesEditor::~TPolarContourSeriesEditor()
{
    // The lent level controls go with the page that owns them.
    FreeLinked(contourPage_);
    FreeLinked(gridPage_);
}

void TPolarContourSeriesEditor::Loaded()
{
    TPolarSeriesEditor::Loaded();
    TPolarContourSeriesEditorControls::FindControls(*this);
}

void TPolarContourSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TPolarSeriesEditor::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == contourPage_) contourPage_ = nullptr;
    if (component == gridPage_) gridPage_ = nullptr;
}

void TPolarContourSeriesEditor::PolarContourShow(TObject* sender)
{
    FormShow(sender);
    auto* polar = dynamic_cast<TPolarContourSeries*>(GetPolarSeries());
    if (!polar) return;
    // The address of a contour held by the polar series, so it is fetched anew at each show and
    // handed on to both sub-pages.
    TInnerContour* inner = &polar->InnerContour();
    if (!contourPage_) {
        Rewatch(*this, contourPage_, new TContourSeriesEditor(nullptr));
        contourPage_->SetTag(reinterpret_cast<std::int64_t>(inner));
        // Any control on the level panel leads to the panel; CBAutoLevels serves for that. Moving
        // a child takes it off the panel and the rest move up, so index 0 is the next one each
        // time: 3 children give counts 3, 2, 1, 0. A rising index would skip every second control.
        TWinControl* levels = contourPage_->CBAutoLevels->Parent();
        while (levels->ControlCount() > 0) levels->Controls(0)->SetParent(TabLevels);
        contourPage_->FormShow(contourPage_);
    } else {
        contourPage_->SetTag(reinterpret_cast<std::int64_t>(inner));
        // The controls were moved on the first show, so a later one just sets the new Tag and
        // shows the page again. Tag is set before FormShow in both branches.
        contourPage_->FormShow(contourPage_);
    }
    ShowGrid3DEditorTab(*this, gridPage_, inner);
}

// A page class added here needs an entry in this list as well as its own published table above.
void StartPolarSeriesEditorUnit()
{
    for (const TMetaClass* cls : {&TPolarSeriesEditor::StaticClass(), &TPolarGridEditor::StaticClass(),
                                  &TWindRoseEditor::StaticClass(), &TRoseSeriesEditor::StaticClass(),
                                  &TPolarContourSeriesEditor::StaticClass()})
        RegisterInControlGroup(*cls);
}
