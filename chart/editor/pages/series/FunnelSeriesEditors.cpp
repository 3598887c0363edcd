#include "chart/editor/pages/series/FunnelSeriesEditors.h"

#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFunnelSeriesEditor)
{
    Method("FormCreate", &TFunnelSeriesEditor::FormCreate);
    Method("FormShow", &TFunnelSeriesEditor::FormShow);
    Method("Edit1Change", &TFunnelSeriesEditor::Edit1Change);
    Method("Button1Click", &TFunnelSeriesEditor::Button1Click);
}

TV_PUBLISHED(TPyramidSeriesEditor)
{
    Method("FormCreate", &TPyramidSeriesEditor::FormCreate);
    Method("FormShow", &TPyramidSeriesEditor::FormShow);
    Method("CBColorEachClick", &TPyramidSeriesEditor::CBColorEachClick);
    Method("PageControl1Change", &TPyramidSeriesEditor::PageControl1Change);
    Method("CBDefColorClick", &TPyramidSeriesEditor::CBDefColorClick);
    Method("BColorClick", &TPyramidSeriesEditor::BColorClick);
}

TV_PUBLISHED(TVolumePipeSeriesEditor)
{
    Method("FormCreate", &TVolumePipeSeriesEditor::FormCreate);
    Method("FormShow", &TVolumePipeSeriesEditor::FormShow);
    Method("CheckBox1Click", &TVolumePipeSeriesEditor::CheckBox1Click);
    Method("Edit2Change", &TVolumePipeSeriesEditor::Edit2Change);
    Method("CBDirectionChange", &TVolumePipeSeriesEditor::CBDirectionChange);
    Method("PageControl1Change", &TVolumePipeSeriesEditor::PageControl1Change);
    Method("TBTranspChange", &TVolumePipeSeriesEditor::TBTranspChange);
}

namespace {

// The pen or brush editor of the tab just shown, made on its first visit only.
void EmbedOnFirstVisit(TTabSheet* shown, TTabSheet* tab, TPen* pen)
{
    if (shown == tab && tab->ControlCount() == 0) EmbedPenEditor(pen, *tab);
}

void EmbedOnFirstVisit(TTabSheet* shown, TTabSheet* tab, TZebBrush* brush)
{
    if (shown == tab && tab->ControlCount() == 0) EmbedBrushEditor(brush, *tab);
}

}  // namespace

// ---- funnel ----

TFunnelSeriesEditor::TFunnelSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TFunnelSeriesEditor");
}

void TFunnelSeriesEditor::Loaded()
{
    TForm::Loaded();
    TFunnelSeriesEditorControls::FindControls(*this);
}

void TFunnelSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TFunnelSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TFunnelSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    {
        const TScopedValue loading(updating_, true);
        ButtonPen1->LinkPen(series->LinesPen());
        ButtonPen2->LinkPen(series->Pen());
        AboveColor->LinkProperty(series, "AboveColor");
        WithinColor->LinkProperty(series, "WithinColor");
        BelowColor->LinkProperty(series, "BelowColor");
        DifLimit->SetPosition(RoundHalfEven(series->DifferenceLimit()));
    }
    updating_ = false;
    LocalizeControl(*this);
}

void TFunnelSeriesEditor::Edit1Change(TObject*)
{
    if (series_ && Showing() && !updating_) series_->SetDifferenceLimit(DifLimit->Position());
}

void TFunnelSeriesEditor::Button1Click(TObject*)
{
    if (series_) EditBrush(this, series_->Brush());
}

// ---- pyramid ----

TPyramidSeriesEditor::TPyramidSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TPyramidSeriesEditor");
}

void TPyramidSeriesEditor::Loaded()
{
    TForm::Loaded();
    TPyramidSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDSize, "SizePercent");
    bindings_->Bind(TBTransp, "Transparency");
}

void TPyramidSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TPyramidSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TPyramidSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    {
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] { CBColorEach->SetChecked(series->ColorEachPoint()); });
        BColor->SetEnabled(!series->ColorEachPoint());
        BColor->LinkProperty(series, "SeriesColor");
    }
    refreshDefaultColor();
    updating_ = false;
    LocalizeControl(*this);
}

void TPyramidSeriesEditor::refreshDefaultColor()
{
    const TScopedValue loading(updating_, true);
    const bool automatic = series_ && !series_->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void TPyramidSeriesEditor::CBColorEachClick(TObject*)
{
    if (!series_ || updating_) return;
    series_->SetColorEachPoint(CBColorEach->Checked());
    BColor->SetEnabled(!series_->ColorEachPoint());
}

void TPyramidSeriesEditor::CBDefColorClick(TObject*)
{
    if (!series_ || updating_ || !CBDefColor->Checked()) return;
    series_->ResetSeriesColor();
    BColor->Repaint();
    CBDefColor->SetEnabled(false);
}

void TPyramidSeriesEditor::BColorClick(TObject*) { refreshDefaultColor(); }

void TPyramidSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* shown = PageControl1->ActivePage();
    EmbedOnFirstVisit(shown, TabBorder, series_->Pen());
    EmbedOnFirstVisit(shown, TabPattern, series_->Brush());
}

// ---- volume pipe ----

TVolumePipeSeriesEditor::TVolumePipeSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TVolumePipeSeriesEditor");
}

void TVolumePipeSeriesEditor::Loaded()
{
    TForm::Loaded();
    TVolumePipeSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CheckGradient, "Gradient.Visible");
}

void TVolumePipeSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TVolumePipeSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TVolumePipeSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    {
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] { Edit2->SetText(IntToStr(series->ConePercent())); });
        CBDirection->SetItemIndex(series->Gradient()->Direction() != gdTopBottom ? 1 : 0);
        TBTransp->SetPosition(series->Transparency());
        LTransp->SetCaption(IntToStr(TBTransp->Position()));
    }
    updating_ = false;
    LocalizeControl(*this);
}

void TVolumePipeSeriesEditor::Edit2Change(TObject*)
{
    // Text that is no whole number yet (an emptied field, a lone "-") leaves the cone as it is.
    int value = 0;
    if (auto* s = writable(); s && TypedWholeNumber(*Edit2, IntToStr(s->ConePercent()), value))
        s->SetConePercent(value);
}

void TVolumePipeSeriesEditor::CBDirectionChange(TObject*)
{
    if (auto* s = writable()) s->Gradient()->SetDirection(CBDirection->ItemIndex() == 1 ? gdRightLeft : gdTopBottom);
}

void TVolumePipeSeriesEditor::CheckBox1Click(TObject*)
{
    if (auto* s = writable()) s->Brush()->SetStyle(CheckBox1->Checked() ? bsClear : bsSolid);
}

void TVolumePipeSeriesEditor::TBTranspChange(TObject*)
{
    if (auto* s = writable(); s && Showing()) {
        s->SetTransparency(TBTransp->Position());
        LTransp->SetCaption(IntToStr(TBTransp->Position()));
    }
}

void TVolumePipeSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* shown = PageControl1->ActivePage();
    EmbedOnFirstVisit(shown, TabBorder, series_->Pen());
    EmbedOnFirstVisit(shown, TabLines, series_->LinesPen());
    EmbedOnFirstVisit(shown, TabPattern, series_->Brush());
}

void StartFunnelSeriesEditorsUnit()
{
    RegisterClass(TFunnelSeriesEditor::StaticClass());
    RegisterClass(TPyramidSeriesEditor::StaticClass());
    RegisterClass(TVolumePipeSeriesEditor::StaticClass());
}
