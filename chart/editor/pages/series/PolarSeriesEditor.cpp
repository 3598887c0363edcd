#include "chart/editor/pages/series/PolarSeriesEditor.h"


#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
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
    Method("CBCloseClick", &TPolarSeriesEditor::CBCloseClick);
    Method("SEAngleIncChange", &TPolarSeriesEditor::SEAngleIncChange);
    Method("SERadiusIncChange", &TPolarSeriesEditor::SERadiusIncChange);
    Method("BColorClick", &TPolarSeriesEditor::BColorClick);
    Method("CBDefColorClick", &TPolarSeriesEditor::CBDefColorClick);
    Method("CBColorEachClick", &TPolarSeriesEditor::CBColorEachClick);
    Method("CBEachLineClick", &TPolarSeriesEditor::CBEachLineClick);
    Method("TBTranspChange", &TPolarSeriesEditor::TBTranspChange);
    Method("CBNullsChange", &TPolarSeriesEditor::CBNullsChange);
    Method("CBPointerBehindClick", &TPolarSeriesEditor::CBPointerBehindClick);
    Method("CBDrawStyleChange", &TPolarSeriesEditor::CBDrawStyleChange);
    Method("CBAngleLabelsClick", &TPolarSeriesEditor::CBAngleLabelsClick);
    Method("CBLabelsRotClick", &TPolarSeriesEditor::CBLabelsRotClick);
    Method("CBClockWiseClick", &TPolarSeriesEditor::CBClockWiseClick);
    Method("CBInsideClick", &TPolarSeriesEditor::CBInsideClick);
    Method("CBAntiOverlapClick", &TPolarSeriesEditor::CBAntiOverlapClick);
    Method("EMarginChange", &TPolarSeriesEditor::EMarginChange);
}

TV_PUBLISHED(TPolarGridEditor)
{
    Method("PolarGridShow", &TPolarGridEditor::PolarGridShow);
    Method("CBCenteredClick", &TPolarGridEditor::CBCenteredClick);
    Method("CBGridStyleChange", &TPolarGridEditor::CBGridStyleChange);
}

TV_PUBLISHED(TWindRoseEditor)
{
    Method("WindRoseShow", &TWindRoseEditor::WindRoseShow);
    Method("CBMirrorClick", &TWindRoseEditor::CBMirrorClick);
    Method("CBMirrorAnglesClick", &TWindRoseEditor::CBMirrorAnglesClick);
}

TV_PUBLISHED(TPolarContourSeriesEditor) { Method("PolarContourShow", &TPolarContourSeriesEditor::PolarContourShow); }

TV_PUBLISHED(TRoseSeriesEditor)
{
    Method("RoseShow", &TRoseSeriesEditor::RoseShow);
    Method("CBStackChange", &TRoseSeriesEditor::CBStackChange);
}

TPolarSeriesEditor::TPolarSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitGrid3DPageForm(*this, "TPolarSeriesEditor");
}

void TPolarSeriesEditor::Loaded()
{
    TForm::Loaded();
    TPolarSeriesEditorControls::FindControls(*this);
}

void TPolarSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == pointerPage_) pointerPage_ = nullptr;
    if (component == circledPage_) circledPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (!IsDestroying() && PageControl1) {
            PageControl1->SetEnabled(false);
            BColor->LinkProperty(nullptr, String());
        }
    }
}

TCustomPolarSeries* TPolarSeriesEditor::GetPolarSeries() const
{
    return dynamic_cast<TCustomPolarSeries*>(reinterpret_cast<TObject*>(Tag()));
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
    Rewatch(*this, series_, series);
    PageControl1->SetEnabled(true);
    {
        const TScopedValue loading(updating_, true);
        TCustomPolarSeries& s = *series;
        CBClose->SetChecked(s.CloseCircle());
        SEAngleInc->SetText(FloatToStr(s.AngleIncrement()));
        SERadiusInc->SetText(FloatToStr(s.RadiusIncrement()));
        CBColorEach->SetChecked(s.ColorEachPoint());
        CBEachLine->SetChecked(s.ColorEachLine());
        CBEachLine->SetEnabled(s.ColorEachPoint());
        TBTransp->SetPosition(s.Transparency());
        LTransp->SetCaption(IntToStr(s.Transparency()) + " %");
        CBNulls->SetItemIndex(static_cast<int>(s.TreatNulls()));
        CBPointerBehind->SetChecked(s.PointerBehind());
        CBDrawStyle->SetItemIndex(static_cast<int>(s.DrawStyle()));
        TPolarLabels& labels = *s.AngleLabels();
        CBAngleLabels->SetChecked(labels.Visible());
        CBLabelsRot->SetChecked(labels.Rotated());
        CBClockWise->SetChecked(labels.ClockWise());
        CBInside->SetChecked(labels.Inside());
        CBAntiOverlap->SetChecked(labels.AntiOverlap());
        UDMargin->SetPosition(labels.Margin());
        BColor->LinkProperty(series, "SeriesColor");
        BColorClick(BColor);
        enableLabels();
    }
    if (!circledPage_) Rewatch(*this, circledPage_, AddCircledEditorTab(*this, series));
    if (!pointerPage_) {
        TComponent* control = Parent() ? static_cast<TComponent*>(Parent()) : this;
        Rewatch(*this, pointerPage_, AddPointerEditorTab(control, series->Pointer(), "Point"));
    }
    updating_ = false;
}

void TPolarSeriesEditor::FormDestroy(TObject*)
{
    FreeLinked(pointerPage_);
    FreeLinked(circledPage_);
    Rewatch(*this, series_, nullptr);
}

void TPolarSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabSheet2) {
        PageControl3Change(PageControl3);
        return;
    }
    if (!page || page->ControlCount() != 0) return;
    if (page == TabBack) EmbedBrushEditor(series_->CircleBrush(), *TabBack);
    else if (page == TabBorder) EmbedPenEditor(series_->CirclePen(), *TabBorder);
    else if (page == TabPen) EmbedPenEditor(series_->Pen(), *TabPen);
    else if (page == TabPattern) EmbedBrushEditor(series_->Brush(), *TabPattern);
}

void TPolarSeriesEditor::PageControl3Change(TObject*)
{
    if (series_ && PageControl3->ActivePage() == TabLabelsFormat && TabLabelsFormat->ControlCount() == 0)
        CreateShapeEditor(this, series_->AngleLabels(), TabLabelsFormat);
}

void TPolarSeriesEditor::enableLabels()
{
    const bool visible = CBAngleLabels->Checked();
    CBLabelsRot->SetEnabled(visible);
    CBClockWise->SetEnabled(visible);
}

void TPolarSeriesEditor::CBCloseClick(TObject*)
{
    if (auto* s = writable()) s->SetCloseCircle(CBClose->Checked());
}

void TPolarSeriesEditor::SEAngleIncChange(TObject*)
{
    double value = 0;
    if (auto* s = writable(); s && PageTextToNumber(SEAngleInc->Text(), value)) s->SetAngleIncrement(value);
}

void TPolarSeriesEditor::SERadiusIncChange(TObject*)
{
    double value = 0;
    if (auto* s = writable(); s && PageTextToNumber(SERadiusInc->Text(), value)) s->SetRadiusIncrement(value);
}

void TPolarSeriesEditor::BColorClick(TObject*)
{
    if (!series_) return;
    const TScopedValue loading(updating_, true);
    const bool automatic = !series_->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void TPolarSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    if (!s || !CBDefColor->Checked()) return;
    s->ResetSeriesColor();
    BColor->Invalidate();
    CBDefColor->SetEnabled(false);
}

void TPolarSeriesEditor::CBColorEachClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetColorEachPoint(CBColorEach->Checked());
    CBEachLine->SetEnabled(s->ColorEachPoint());
}

void TPolarSeriesEditor::CBEachLineClick(TObject*)
{
    if (auto* s = writable()) s->SetColorEachLine(CBEachLine->Checked());
}

void TPolarSeriesEditor::TBTranspChange(TObject*)
{
    LTransp->SetCaption(IntToStr(TBTransp->Position()) + " %");
    if (auto* s = writable()) s->SetTransparency(TBTransp->Position());
}

void TPolarSeriesEditor::CBNullsChange(TObject*)
{
    if (auto* s = writable(); s && CBNulls->ItemIndex() >= 0)
        s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

void TPolarSeriesEditor::CBPointerBehindClick(TObject*)
{
    if (auto* s = writable()) s->SetPointerBehind(CBPointerBehind->Checked());
}

void TPolarSeriesEditor::CBDrawStyleChange(TObject*)
{
    if (auto* s = writable(); s && CBDrawStyle->ItemIndex() >= 0)
        s->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(CBDrawStyle->ItemIndex()));
}

void TPolarSeriesEditor::CBAngleLabelsClick(TObject*)
{
    enableLabels();
    if (auto* s = writable()) s->AngleLabels()->SetVisible(CBAngleLabels->Checked());
}

void TPolarSeriesEditor::CBLabelsRotClick(TObject*)
{
    if (auto* s = writable()) s->AngleLabels()->SetRotated(CBLabelsRot->Checked());
}

void TPolarSeriesEditor::CBClockWiseClick(TObject*)
{
    if (auto* s = writable()) s->AngleLabels()->SetClockWise(CBClockWise->Checked());
}

void TPolarSeriesEditor::CBInsideClick(TObject*)
{
    if (auto* s = writable()) s->AngleLabels()->SetInside(CBInside->Checked());
}

void TPolarSeriesEditor::CBAntiOverlapClick(TObject*)
{
    if (auto* s = writable()) s->AngleLabels()->SetAntiOverlap(CBAntiOverlap->Checked());
}

void TPolarSeriesEditor::EMarginChange(TObject*)
{
    if (auto* s = writable()) s->AngleLabels()->SetMargin(UDMargin->Position());
}

// ---- polar grid ----

TPolarGridEditor::TPolarGridEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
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
}

void TPolarGridEditor::PolarGridShow(TObject* sender)
{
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
    const TScopedValue loading(updating_, true);
    CBCentered->SetChecked(grid->Centered());
    CBGridStyle->SetItemIndex(static_cast<int>(grid->GridStyle()));
}

void TPolarGridEditor::CBCenteredClick(TObject*)
{
    if (auto* grid = dynamic_cast<TPolarGridSeries*>(writable())) grid->SetCentered(CBCentered->Checked());
}

void TPolarGridEditor::CBGridStyleChange(TObject*)
{
    if (auto* grid = dynamic_cast<TPolarGridSeries*>(writable()); grid && CBGridStyle->ItemIndex() >= 0)
        grid->SetGridStyle(static_cast<TPolarGridStyle>(CBGridStyle->ItemIndex()));
}

// ---- wind rose ----

TWindRoseEditor::TWindRoseEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TWindRoseEditor");
    CBClockWise->SetVisible(false);
}

void TWindRoseEditor::Loaded()
{
    TPolarSeriesEditor::Loaded();
    TWindRoseEditorControls::FindControls(*this);
}

void TWindRoseEditor::WindRoseShow(TObject* sender)
{
    FormShow(sender);
    auto* rose = dynamic_cast<TWindRoseSeries*>(GetPolarSeries());
    if (!rose) return;
    const TScopedValue loading(updating_, true);
    CBMirror->SetChecked(rose->MirrorLabels());
    CBMirrorAngles->SetChecked(rose->MirrorAngles());
}

void TWindRoseEditor::CBMirrorClick(TObject*)
{
    if (auto* rose = dynamic_cast<TWindRoseSeries*>(writable())) rose->SetMirrorLabels(CBMirror->Checked());
}

void TWindRoseEditor::CBMirrorAnglesClick(TObject*)
{
    if (auto* rose = dynamic_cast<TWindRoseSeries*>(writable())) rose->SetMirrorAngles(CBMirrorAngles->Checked());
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
}

void TRoseSeriesEditor::RoseShow(TObject* sender)
{
    FormShow(sender);
    auto* rose = dynamic_cast<TRoseSeries*>(GetPolarSeries());
    if (!rose) return;
    const TScopedValue loading(updating_, true);
    CBStack->SetItemIndex(static_cast<int>(rose->MultiRose()));
}

void TRoseSeriesEditor::CBStackChange(TObject*)
{
    if (auto* rose = dynamic_cast<TRoseSeries*>(writable()); rose && CBStack->ItemIndex() >= 0)
        rose->SetMultiRose(static_cast<TMultiRose>(CBStack->ItemIndex()));
}

// ---- polar contour ----

TPolarContourSeriesEditor::TPolarContourSeriesEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TPolarContourSeriesEditor");
}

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
    TInnerContour* inner = &polar->InnerContour();
    if (!contourPage_) {
        Rewatch(*this, contourPage_, new TContourSeriesEditor(nullptr));
        contourPage_->SetTag(reinterpret_cast<std::int64_t>(inner));
        TWinControl* levels = contourPage_->CBAutoLevels->Parent();
        while (levels->ControlCount() > 0) levels->Controls(0)->SetParent(TabLevels);
        contourPage_->FormShow(contourPage_);
    } else {
        contourPage_->SetTag(reinterpret_cast<std::int64_t>(inner));
        contourPage_->FormShow(contourPage_);
    }
    ShowGrid3DEditorTab(*this, gridPage_, inner);
}

void StartPolarSeriesEditorUnit()
{
    for (const TMetaClass* cls : {&TPolarSeriesEditor::StaticClass(), &TPolarGridEditor::StaticClass(),
                                  &TWindRoseEditor::StaticClass(), &TRoseSeriesEditor::StaticClass(),
                                  &TPolarContourSeriesEditor::StaticClass()})
        RegisterInControlGroup(*cls);
}
