#include "chart/editor/pages/series/CircledGaugeEditors.h"

#include <cmath>
#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/PieSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TGaugeSeriesEditor)
{
    Method("FormCreate", &TGaugeSeriesEditor::FormCreate);
    Method("FormShow", &TGaugeSeriesEditor::FormShow);
    Method("FormDestroy", &TGaugeSeriesEditor::FormDestroy);
    Method("Edit8Change", &TGaugeSeriesEditor::Edit8Change);
    Method("Edit9Change", &TGaugeSeriesEditor::Edit9Change);
    Method("Edit10Change", &TGaugeSeriesEditor::Edit10Change);
    Method("TBTotalChange", &TGaugeSeriesEditor::TBTotalChange);
    Method("TBRotChange", &TGaugeSeriesEditor::TBRotChange);
    Method("CBHandStyleChange", &TGaugeSeriesEditor::CBHandStyleChange);
    Method("CheckBox1Click", &TGaugeSeriesEditor::CheckBox1Click);
    Method("Edit11Change", &TGaugeSeriesEditor::Edit11Change);
    Method("Edit4Change", &TGaugeSeriesEditor::Edit4Change);
    Method("Edit2Change", &TGaugeSeriesEditor::Edit2Change);
    Method("Edit5Change", &TGaugeSeriesEditor::Edit5Change);
    Method("PageControl1Change", &TGaugeSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TGaugeSeriesEditor::PageControl2Change);
    Method("PageControl3Change", &TGaugeSeriesEditor::PageControl3Change);
}

TV_PUBLISHED(TActivityGaugeSeriesEditor)
{
    Method("FormCreate", &TActivityGaugeSeriesEditor::FormCreate);
    Method("FormShow", &TActivityGaugeSeriesEditor::FormShow);
    Method("FormDestroy", &TActivityGaugeSeriesEditor::FormDestroy);
}

// ---- circled gauge ----

TGaugeSeriesEditor::TGaugeSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TGaugeSeriesEditor");
}

void TGaugeSeriesEditor::Loaded()
{
    TForm::Loaded();
    TGaugeSeriesEditorControls::FindControls(*this);
    // The scale axis' controls keep their handlers: they write to whichever axis the gauge has then.
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBInside, "LabelsInside");
    bindings_->Bind(UDDist, "HandDistance");
    bindings_->Bind(Edit1, "ValueFormat");
    bindings_->Bind(RGShape, "ShapeStyle");
    bindings_->Bind(CheckBox4, "FullRepaint");
    bindings_->Bind(UpDown2, "MinorTickDistance");
}

void TGaugeSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == circledPage_) circledPage_ = nullptr;
}

void TGaugeSeriesEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabOptions); }

void TGaugeSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TGaugeSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    bindings_->Read(series, [&] {
        // The gauge's own style (the stored page opened on "Line" whatever the gauge drew).
        CBHandStyle->SetItemIndex(series->HandStyle() == hsLine ? 0 : 1);
        UDMin->SetPosition(RoundHalfEven(series->Minimum()));
        UDMax->SetPosition(RoundHalfEven(series->Maximum()));
        UDMax->SetMin(UDMin->Position());
        UDMin->SetMax(UDMax->Position());
        UDValue->SetPosition(RoundHalfEven(series->Value()));
        TBRot->SetPosition(series->RotationAngle());
        LRot->SetCaption(IntToStr(series->RotationAngle()));
        TBTotal->SetPosition(RoundHalfEven(series->TotalAngle()));
        LTotal->SetCaption(IntToStr(TBTotal->Position()));
        if (TChartAxis* axis = series->GetVertAxis()) {
            UDIncrement->SetPosition(RoundHalfEven(axis->Increment()));
            UpDown1->SetPosition(axis->MinorTickCount());
            UpDown3->SetPosition(axis->TickLength());
            UpDown4->SetPosition(axis->MinorTickLength());
            CheckBox1->SetChecked(axis->Labels());
            BTicks->LinkPen(axis->Ticks());
            BMinor->LinkPen(axis->MinorTicks());
        }
    });
    if (!circledPage_ && Parent()) {
        circledPage_ = static_cast<TCircledSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TCircledSeriesEditor::StaticClass(), series, "Circled", 1));
        if (circledPage_) circledPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

TGaugeSeries* TGaugeSeriesEditor::writable() const { return bindings_->Filling() || !Showing() ? nullptr : series_; }

void TGaugeSeriesEditor::FormDestroy(TObject*)
{
    if (circledPage_) std::exchange(circledPage_, nullptr)->Free();
}

void TGaugeSeriesEditor::Edit8Change(TObject*)
{
    if (auto* s = writable()) s->SetValue(UDValue->Position());
}

void TGaugeSeriesEditor::Edit9Change(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetMinimum(UDMin->Position());
    UDMax->SetMin(RoundHalfEven(s->Minimum()));
}

void TGaugeSeriesEditor::Edit10Change(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetMaximum(UDMax->Position());
    UDMin->SetMax(RoundHalfEven(s->Maximum()));
}

void TGaugeSeriesEditor::TBTotalChange(TObject*)
{
    LTotal->SetCaption(IntToStr(TBTotal->Position()));
    if (auto* s = writable()) s->SetTotalAngle(TBTotal->Position());
}

void TGaugeSeriesEditor::TBRotChange(TObject*)
{
    LRot->SetCaption(IntToStr(TBRot->Position()));
    if (auto* s = writable()) s->SetRotationAngle(TBRot->Position());
}

void TGaugeSeriesEditor::CBHandStyleChange(TObject*)
{
    if (series_ && !bindings_->Filling() && CBHandStyle->ItemIndex() >= 0)
        series_->SetHandStyle(CBHandStyle->ItemIndex() == 0 ? hsLine : hsTriangle);
}

void TGaugeSeriesEditor::CheckBox1Click(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetLabels(CheckBox1->Checked());
}

void TGaugeSeriesEditor::Edit11Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetIncrement(UDIncrement->Position());
}

void TGaugeSeriesEditor::Edit4Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetTickLength(UpDown3->Position());
}

void TGaugeSeriesEditor::Edit2Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetMinorTickCount(UpDown1->Position());
}

void TGaugeSeriesEditor::Edit5Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetMinorTickLength(UpDown4->Position());
}

void TGaugeSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* shown = PageControl1->ActivePage();
    if (shown == TabHand && TabHand->ControlCount() == 1) {
        EmbedPenEditor(series_->Pen(), *TabHand);
    } else if (shown == TabCenter && TabCenter->ControlCount() == 0) {
        EmbedPointerEditor(series_->Center(), *TabCenter);
    } else if (shown == TabEndPoint && TabEndPoint->ControlCount() == 0) {
        EmbedPointerEditor(series_->EndPoint(), *TabEndPoint);
    } else if (shown == TabAxis && TabAxis->ControlCount() == 0 && series_->GetVertAxis()) {
        EmbedPenEditor(series_->GetVertAxis()->Axis(), *TabAxis);
    }
}

void TGaugeSeriesEditor::PageControl2Change(TObject*)
{
    if (series_ && PageControl2->ActivePage() == TabFont && TabFont->ControlCount() == 0 && series_->GetVertAxis())
        if (TZebFontEditor* editor = EmbedFontEditor(*TabFont)) editor->BindFont(series_->GetVertAxis()->LabelsFont());
}

void TGaugeSeriesEditor::PageControl3Change(TObject*)
{
    if (!series_) return;
    TTabSheet* shown = PageControl3->ActivePage();
    if (shown == TabBorder && TabBorder->ControlCount() == 0)
        EmbedPenEditor(series_->CirclePen(), *TabBorder);
    else if (shown == TabBrush && TabBrush->ControlCount() == 0)
        EmbedBrushEditor(series_->CircleBrush(), *TabBrush);
}

// ---- activity gauge ----

TActivityGaugeSeriesEditor::TActivityGaugeSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TActivityGaugeSeriesEditor");
}

void TActivityGaugeSeriesEditor::Loaded()
{
    TForm::Loaded();
    TActivityGaugeSeriesEditorControls::FindControls(*this);
}

void TActivityGaugeSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == piePage_) piePage_ = nullptr;
}

void TActivityGaugeSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TActivityGaugeSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TActivityGauge*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    if (!piePage_ && Parent()) {
        piePage_ = static_cast<TPieSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TPieSeriesEditor::StaticClass(), series, "Activity Gauge", 1));
        if (piePage_) {
            piePage_->FreeNotification(this);
            piePage_->EnsureCircledEditor();
        }
    }
    BBackColor->LinkProperty(series, "BackColor");
    LocalizeControl(*this);
}

void TActivityGaugeSeriesEditor::FormDestroy(TObject*)
{
    if (piePage_) std::exchange(piePage_, nullptr)->Free();
}

void StartCircledGaugeEditorsUnit()
{
    RegisterClass(TGaugeSeriesEditor::StaticClass());
    RegisterClass(TActivityGaugeSeriesEditor::StaticClass());
}
