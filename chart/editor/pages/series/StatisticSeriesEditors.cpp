#include "chart/editor/pages/series/StatisticSeriesEditors.h"

#include <cmath>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/series/ErrorSeries.h"
#include "chart/series/HistogramSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(THistogramSeriesEditor)
{
    Method("FormCreate", &THistogramSeriesEditor::FormCreate);
    Method("FormShow", &THistogramSeriesEditor::FormShow);
    Method("CBColorEachClick", &THistogramSeriesEditor::CBColorEachClick);
    Method("CBUseOriginClick", &THistogramSeriesEditor::CBUseOriginClick);
    Method("EOriginChange", &THistogramSeriesEditor::EOriginChange);
    Method("PageControl1Change", &THistogramSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TErrorSeriesEditor)
{
    Method("FormCreate", &TErrorSeriesEditor::FormCreate);
    Method("FormShow", &TErrorSeriesEditor::FormShow);
    Method("FormDestroy", &TErrorSeriesEditor::FormDestroy);
    Method("RGStyleClick", &TErrorSeriesEditor::RGStyleClick);
    Method("BColorClick", &TErrorSeriesEditor::BColorClick);
    Method("PageControl1Change", &TErrorSeriesEditor::PageControl1Change);
}

// ---- histogram ----

THistogramSeriesEditor::THistogramSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "THistogramSeriesEditor");
}

void THistogramSeriesEditor::Loaded()
{
    TForm::Loaded();
    THistogramSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDTransp, "Transparency");
}

void THistogramSeriesEditor::FormCreate(TObject*)
{
    updating_ = true;
    SetBorderStyle(bsSizeable);
}

void THistogramSeriesEditor::FormShow(TObject*)
{
    if (auto* series = dynamic_cast<THistogramSeries*>(reinterpret_cast<TObject*>(Tag()))) {
        series_ = series;
        updating_ = true;
        bindings_->Read(series, [&] {
            CBColorEach->SetChecked(series->ColorEachPoint());
            CBUseOrigin->SetChecked(series->UseYOrigin());
            UDOrigin->SetPosition(RoundHalfEven(series->YOrigin()));
            BAreaColor->LinkProperty(series, "SeriesColor");
            BAreaColor->SetEnabled(!series->ColorEachPoint());
        });
    }
    SetControlsEnabled(CBUseOrigin->Checked(), {EOrigin, UDOrigin});
    updating_ = false;
    LocalizeControl(*this);
}

void THistogramSeriesEditor::CBColorEachClick(TObject*)
{
    if (!series_ || updating_) return;
    series_->SetColorEachPoint(CBColorEach->Checked());
    BAreaColor->SetEnabled(!series_->ColorEachPoint());
}

void THistogramSeriesEditor::CBUseOriginClick(TObject*)
{
    if (series_ && !updating_) series_->SetUseYOrigin(CBUseOrigin->Checked());
    SetControlsEnabled(CBUseOrigin->Checked(), {EOrigin, UDOrigin});
}

void THistogramSeriesEditor::EOriginChange(TObject*)
{
    if (series_ && Showing() && !updating_) series_->SetYOrigin(UDOrigin->Position());
}

void THistogramSeriesEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    if (!series_ || page->ControlCount() > 0) return;
    if (page == TabBorder)
        EmbedPenEditor(series_->Pen(), *TabBorder);
    else if (page == TabLines)
        EmbedPenEditor(series_->LinesPen(), *TabLines);
    else if (page == TabPattern)
        EmbedBrushEditor(series_->Brush(), *TabPattern);
}

// ---- error ----

TErrorSeriesEditor::TErrorSeriesEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TErrorSeriesEditor"); }

void TErrorSeriesEditor::Loaded()
{
    TForm::Loaded();
    TErrorSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDBarWidth, "ErrorWidth");
    bindings_->Bind(RGWidthUnit, "ErrorWidthUnits");
    bindings_->Bind(CBColorEach, "ColorEachPoint");
}

void TErrorSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == barPage_) barPage_ = nullptr;
}

void TErrorSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

int TErrorSeriesEditor::styleOffset() const { return series_ && series_->Is<TErrorBarSeries>() ? 3 : 0; }

void TErrorSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TCustomErrorSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    const bool first = series_ != series;
    series_ = series;
    {
        const TScopedValue loading(updating_, true);
        bindings_->Read(series, [&] {
            if (first && styleOffset() > 0)
                for (int i = 0; i < 3; ++i) RGStyle->Items()->Delete(0);
            RGStyle->SetEnabled(RGStyle->Visible());
            RGStyle->SetItemIndex(static_cast<int>(series->ErrorStyle()) - styleOffset());
            // The button edits the series colour, the colour its legend shows.
            BColor->LinkProperty(series, "SeriesColor");
        });
    }
    if (series->Is<TErrorBarSeries>() && !barPage_ && Parent()) {
        barPage_ = static_cast<TBarSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TBarSeriesEditor::StaticClass(), series, "Bar", 1));
        if (barPage_) barPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TErrorSeriesEditor::FormDestroy(TObject*)
{
    if (barPage_) std::exchange(barPage_, nullptr)->Free();
}

void TErrorSeriesEditor::RGStyleClick(TObject*)
{
    if (auto* s = writable(); s && RGStyle->ItemIndex() >= 0)
        s->SetErrorStyle(static_cast<TErrorSeriesStyle>(RGStyle->ItemIndex() + styleOffset()));
}

void TErrorSeriesEditor::BColorClick(TObject*)
{
    if (borderEditor_) borderEditor_->BColor->Repaint();
}

void TErrorSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_ || PageControl1->ActivePage() != TabBorder || borderEditor_) return;
    borderEditor_ = EmbedPenEditor(series_->ErrorPen(), *TabBorder);
    borderEditor_->SetOnChange([this](TObject*) {
        if (series_ && !series_->Is<TErrorBarSeries>() && series_->ErrorPen())
            series_->SetSeriesColor(series_->ErrorPen()->Color());
    });
}

void StartStatisticSeriesEditorsUnit()
{
    RegisterClass(THistogramSeriesEditor::StaticClass());
    RegisterClass(TErrorSeriesEditor::StaticClass());
}
