#include "chart/editor/pages/series/GridSeriesEditors.h"

#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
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
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TColorGridEditor)
{
    Method("FormCreate", &TColorGridEditor::FormCreate);
    Method("FormShow", &TColorGridEditor::FormShow);
    Method("FormDestroy", &TColorGridEditor::FormDestroy);
    Method("PageControl1Change", &TColorGridEditor::PageControl1Change);
    Method("CBSmoothClick", &TColorGridEditor::CBSmoothClick);
    Method("Edit3Change", &TColorGridEditor::Edit3Change);
    Method("Button2Click", &TColorGridEditor::Button2Click);
    Method("Edit2Change", &TColorGridEditor::Edit2Change);
    Method("Edit1Change", &TColorGridEditor::Edit1Change);
    Method("Edit4Change", &TColorGridEditor::Edit4Change);
    Method("CBPlaneChange", &TColorGridEditor::CBPlaneChange);
    Method("CBCenteredClick", &TColorGridEditor::CBCenteredClick);
}

TV_PUBLISHED(TTowerSeriesEditor)
{
    Method("FormCreate", &TTowerSeriesEditor::FormCreate);
    Method("FormShow", &TTowerSeriesEditor::FormShow);
    Method("FormDestroy", &TTowerSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TTowerSeriesEditor::PageControl1Change);
    Method("CBStyleChange", &TTowerSeriesEditor::CBStyleChange);
    Method("CBDark3DClick", &TTowerSeriesEditor::CBDark3DClick);
    Method("CBOriginClick", &TTowerSeriesEditor::CBOriginClick);
    Method("EOriginChange", &TTowerSeriesEditor::EOriginChange);
    Method("Edit1Change", &TTowerSeriesEditor::Edit1Change);
    Method("Edit2Change", &TTowerSeriesEditor::Edit2Change);
    Method("TBTranspChange", &TTowerSeriesEditor::TBTranspChange);
    Method("CBStackedChange", &TTowerSeriesEditor::CBStackedChange);
    Method("CBIgnoreNullsClick", &TTowerSeriesEditor::CBIgnoreNullsClick);
}

TV_PUBLISHED(TVectorSeriesEditor)
{
    Method("FormCreate", &TVectorSeriesEditor::FormCreate);
    Method("FormShow", &TVectorSeriesEditor::FormShow);
    Method("FormDestroy", &TVectorSeriesEditor::FormDestroy);
    Method("Edit1Change", &TVectorSeriesEditor::Edit1Change);
    Method("Edit2Change", &TVectorSeriesEditor::Edit2Change);
    Method("CBStartClick", &TVectorSeriesEditor::CBStartClick);
    Method("CBEndClick", &TVectorSeriesEditor::CBEndClick);
}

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

void TColorGridEditor::Loaded()
{
    TForm::Loaded();
    TColorGridEditorControls::FindControls(*this);
}

TColorGridSeries* TColorGridEditor::series() const { return dynamic_cast<TColorGridSeries*>(series_); }

void TColorGridEditor::FormCreate(TObject*)
{
    updating_ = true;
    SetAlign(alClient);
}

void TColorGridEditor::FormShow(TObject*)
{
    updating_ = true;
    auto* s = bind<TColorGridSeries>();
    if (!s) return;
    CBCentered->SetChecked(s->CenteredPoints());
    UDX->SetPosition(s->XGridEvery());
    UDZ->SetPosition(s->ZGridEvery());
    CBSmooth->SetChecked(s->SmoothBitmap());
    UDTransp->SetPosition(s->Transparency());
    CBPlane->SetItemIndex(static_cast<int>(s->DrawPlane3D()));
    UDPosition->SetPosition(s->DrawPosition());
    updating_ = false;
}

void TColorGridEditor::FormDestroy(TObject*) { freeGridPage(); }

void TColorGridEditor::PageControl1Change(TObject*)
{
    TColorGridSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page) return;
    // "Grid" holds its fixed panel until the pen editor comes.
    if (page == TabGrid && TabGrid->ControlCount() < 2) EmbedPenEditor(s->Pen(), *TabGrid);
    else if (page == TabFrame && TabFrame->ControlCount() == 0) EmbedPenEditor(s->Frame(), *TabFrame);
}

void TColorGridEditor::CBSmoothClick(TObject*)
{
    if (!updating_ && series()) series()->SetSmoothBitmap(CBSmooth->Checked());
}

void TColorGridEditor::Edit3Change(TObject*)
{
    if (Writable()) series()->SetTransparency(UDTransp->Position());
}

void TColorGridEditor::Button2Click(TObject*)
{
    TColorGridSeries* s = series();
    if (!s) return;
    const String fileName = SelectPictureFile(this);
    if (fileName.empty()) return;
    TPicture picture;
    LoadPictureFile(picture, fileName);
    if (picture.Graphic()) s->LoadFromBitmap(*picture.Graphic());
    if (GridPage()) GridPage()->BRemove->SetEnabled(HasOwnColors(*s));
}

void TColorGridEditor::Edit2Change(TObject*)
{
    if (!updating_ && series()) series()->SetXGridEvery(UDX->Position());
}

void TColorGridEditor::Edit1Change(TObject*)
{
    if (!updating_ && series()) series()->SetZGridEvery(UDZ->Position());
}

void TColorGridEditor::Edit4Change(TObject*)
{
    if (Writable()) series()->SetDrawPosition(UDPosition->Position());
}

void TColorGridEditor::CBPlaneChange(TObject*)
{
    if (!updating_ && series() && CBPlane->ItemIndex() >= 0)
        series()->SetDrawPlane3D(static_cast<TCanvas3DPlane>(CBPlane->ItemIndex()));
}

void TColorGridEditor::CBCenteredClick(TObject*)
{
    if (!updating_ && series()) series()->SetCenteredPoints(CBCentered->Checked());
}

// ---- tower ----

TTowerSeriesEditor::TTowerSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TTowerSeriesEditor");
}

void TTowerSeriesEditor::Loaded()
{
    TForm::Loaded();
    TTowerSeriesEditorControls::FindControls(*this);
}

TTowerSeries* TTowerSeriesEditor::series() const { return dynamic_cast<TTowerSeries*>(series_); }

void TTowerSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TTowerSeriesEditor::FormShow(TObject*)
{
    updating_ = true;
    auto* s = bind<TTowerSeries>();
    if (!s) return;
    CBStyle->SetItemIndex(static_cast<int>(s->TowerStyle()));
    CBDark3D->SetChecked(s->Dark3D());
    CBOrigin->SetChecked(s->UseOrigin());
    EOrigin->SetText(FloatToStr(s->Origin()));
    UDDepth->SetPosition(s->PercentDepth());
    UDWidth->SetPosition(s->PercentWidth());
    TBTransp->SetPosition(s->Transparency());
    LTransp->SetCaption(IntToStr(s->Transparency()));
    CBStacked->SetItemIndex(static_cast<int>(s->Stacked()));
    CBIgnoreNulls->SetChecked(s->TreatNulls() == tnIgnore);
    updating_ = false;
}

void TTowerSeriesEditor::FormDestroy(TObject*) { freeGridPage(); }

void TTowerSeriesEditor::PageControl1Change(TObject*)
{
    TTowerSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || !page || page->ControlCount() != 0) return;
    if (page == TabBorder) EmbedPenEditor(s->Pen(), *TabBorder);
    else if (page == TabPattern) EmbedBrushEditor(s->Brush(), *TabPattern);
}

void TTowerSeriesEditor::CBStyleChange(TObject*)
{
    if (!updating_ && series() && CBStyle->ItemIndex() >= 0)
        series()->SetTowerStyle(static_cast<TTowerStyle>(CBStyle->ItemIndex()));
}

void TTowerSeriesEditor::CBDark3DClick(TObject*)
{
    if (!updating_ && series()) series()->SetDark3D(CBDark3D->Checked());
}

void TTowerSeriesEditor::CBOriginClick(TObject*)
{
    if (!updating_ && series()) series()->SetUseOrigin(CBOrigin->Checked());
}

void TTowerSeriesEditor::EOriginChange(TObject*)
{
    double value = 0;
    if (!updating_ && series() && PageTextToNumber(EOrigin->Text(), value)) series()->SetOrigin(value);
}

void TTowerSeriesEditor::Edit1Change(TObject*)
{
    if (Writable()) series()->SetPercentDepth(UDDepth->Position());
}

void TTowerSeriesEditor::Edit2Change(TObject*)
{
    if (Writable()) series()->SetPercentWidth(UDWidth->Position());
}

void TTowerSeriesEditor::TBTranspChange(TObject*)
{
    if (!Writable()) return;
    series()->SetTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(series()->Transparency()));
}

void TTowerSeriesEditor::CBStackedChange(TObject*)
{
    if (Writable() && CBStacked->ItemIndex() >= 0)
        series()->SetStacked(static_cast<TTowerStacked>(CBStacked->ItemIndex()));
}

void TTowerSeriesEditor::CBIgnoreNullsClick(TObject*)
{
    if (!updating_ && series()) series()->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
}

// ---- vector ----

TVectorSeriesEditor::TVectorSeriesEditor(TComponent* owner) : TGrid3DTabPage(owner)
{
    InitGrid3DPageForm(*this, "TVectorSeriesEditor");
}

void TVectorSeriesEditor::Loaded()
{
    TForm::Loaded();
    TVectorSeriesEditorControls::FindControls(*this);
}

TVector3DSeries* TVectorSeriesEditor::series() const { return dynamic_cast<TVector3DSeries*>(series_); }

void TVectorSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TVectorSeriesEditor::FormShow(TObject*)
{
    updating_ = true;
    auto* s = bind<TVector3DSeries>();
    if (!s) return;
    BStart->LinkPen(s->StartArrow());
    BEnd->LinkPen(s->EndArrow());
    UDWidth->SetPosition(s->ArrowWidth());
    UDHeight->SetPosition(s->ArrowHeight());
    CBStart->SetChecked(s->StartArrow()->Color() == clDefault);
    CBEnd->SetChecked(s->EndArrow()->Color() == clDefault);
    updating_ = false;
}

void TVectorSeriesEditor::FormDestroy(TObject*) { freeGridPage(); }

void TVectorSeriesEditor::Edit1Change(TObject*)
{
    if (Writable()) series()->SetArrowWidth(UDWidth->Position());
}

void TVectorSeriesEditor::Edit2Change(TObject*)
{
    if (Writable()) series()->SetArrowHeight(UDHeight->Position());
}

void TVectorSeriesEditor::CBStartClick(TObject*)
{
    if (updating_ || !series()) return;
    series()->StartArrow()->SetColor(CBStart->Checked() ? clDefault : clBlack);
    BStart->Invalidate();
}

void TVectorSeriesEditor::CBEndClick(TObject*)
{
    if (updating_ || !series()) return;
    series()->EndArrow()->SetColor(CBEnd->Checked() ? clDefault : clBlack);
    BEnd->Invalidate();
}

// ---- iso-surface ----

TIsoSurfaceEditor::TIsoSurfaceEditor(TComponent* owner) : TSurfaceSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TIsoSurfaceEditor");
    CBSmooth->SetVisible(false);
}

void TIsoSurfaceEditor::Loaded()
{
    TSurfaceSeriesEditor::Loaded();
    TIsoSurfaceEditorControls::FindControls(*this);
}

TIsoSurfaceSeries* TIsoSurfaceEditor::iso() const { return dynamic_cast<TIsoSurfaceSeries*>(Series()); }

void TIsoSurfaceEditor::IsoShow(TObject* sender)
{
    FormShow(sender);
    TIsoSurfaceSeries* s = iso();
    if (!s) return;
    const TScopedValue loading(loading_, true);
    CBUseY->SetChecked(s->UseYPosition());
    EYPosition->SetText(FormatFloat(s->ValueFormat(), s->YPosition()));
    EYPosition->SetEnabled(CBUseY->Checked());
}

void TIsoSurfaceEditor::PageControl1Change(TObject* sender)
{
    TSurfaceSeriesEditor::PageControl1Change(sender);
    TIsoSurfaceSeries* s = iso();
    if (s && TabBands && PageControl1->ActivePage() == TabBands && TabBands->ControlCount() == 0)
        EmbedPenEditor(s->BandPen(), *TabBands);
}

void TIsoSurfaceEditor::CBUseYClick(TObject*)
{
    EYPosition->SetEnabled(CBUseY->Checked());
    if (TIsoSurfaceSeries* s = iso(); s && !loading_) s->SetUseYPosition(CBUseY->Checked());
}

void TIsoSurfaceEditor::EYPositionChange(TObject*)
{
    double value = 0;
    if (TIsoSurfaceSeries* s = iso(); s && !loading_ && PageTextToNumber(EYPosition->Text(), value))
        s->SetYPosition(value);
}

void StartGridSeriesEditorsUnit()
{
    RegisterClasses({&TColorGridEditor::StaticClass(), &TTowerSeriesEditor::StaticClass(),
                     &TVectorSeriesEditor::StaticClass(), &TIsoSurfaceEditor::StaticClass()});
}
