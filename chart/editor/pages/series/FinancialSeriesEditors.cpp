#include "chart/editor/pages/series/FinancialSeriesEditors.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/HighLowSeries.h"
#include "chart/series/PointFigureSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TCandleEditor)
{
    Method("FormCreate", &TCandleEditor::FormCreate);
    Method("FormShow", &TCandleEditor::FormShow);
    Method("RGStyleClick", &TCandleEditor::RGStyleClick);
    Method("SEWidthChange", &TCandleEditor::SEWidthChange);
    Method("SEDepthChange", &TCandleEditor::SEDepthChange);
    Method("CBShowOpenClick", &TCandleEditor::CBShowOpenClick);
    Method("CBShowCloseClick", &TCandleEditor::CBShowCloseClick);
    Method("CBDraw3DClick", &TCandleEditor::CBDraw3DClick);
    Method("CBDark3DClick", &TCandleEditor::CBDark3DClick);
    Method("CBColorStyleChange", &TCandleEditor::CBColorStyleChange);
    Method("TBTranspChange", &TCandleEditor::TBTranspChange);
    Method("CBAutoSizeClick", &TCandleEditor::CBAutoSizeClick);
    Method("CBRemoveGapsClick", &TCandleEditor::CBRemoveGapsClick);
    Method("CBHighLowColorChange", &TCandleEditor::CBHighLowColorChange);
    Method("CBBorderColorChange", &TCandleEditor::CBBorderColorChange);
    Method("CBInflateClick", &TCandleEditor::CBInflateClick);
    Method("PageControl1Change", &TCandleEditor::PageControl1Change);
    Method("PageControl2Change", &TCandleEditor::PageControl2Change);
    Method("PageControl3Change", &TCandleEditor::PageControl3Change);
}

TV_PUBLISHED(THighLowEditor)
{
    Method("FormCreate", &THighLowEditor::FormCreate);
    Method("FormShow", &THighLowEditor::FormShow);
    Method("CBColorEachClick", &THighLowEditor::CBColorEachClick);
    Method("TBTranspChange", &THighLowEditor::TBTranspChange);
    Method("PageControl1Change", &THighLowEditor::PageControl1Change);
    Method("PageHighChange", &THighLowEditor::PageHighChange);
    Method("PageLowChange", &THighLowEditor::PageLowChange);
}

TV_PUBLISHED(TPointFigureEditor)
{
    Method("FormShow", &TPointFigureEditor::FormShow);
    Method("FormDestroy", &TPointFigureEditor::FormDestroy);
    Method("EBoxSizeChange", &TPointFigureEditor::EBoxSizeChange);
    Method("EReversalChange", &TPointFigureEditor::EReversalChange);
}

// ---- candle ----

TCandleEditor::TCandleEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TCandleEditor"); }

void TCandleEditor::Loaded()
{
    TForm::Loaded();
    TCandleEditorControls::FindControls(*this);
}

void TCandleEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabOptions);
}

void TCandleEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TCandleSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    const TScopedValue loading(updating_, true);
    TCandleSeries& s = *series;
    BUpClose->LinkProperty(series, "UpCloseColor");
    BDownClose->LinkProperty(series, "DownCloseColor");
    RGStyle->SetItemIndex(static_cast<int>(s.CandleStyle()));
    UDWidth->SetPosition(s.CandleWidth());
    UDDepth->SetPosition(s.CandleDepth());
    CBShowOpen->SetChecked(s.ShowOpenTick());
    CBShowClose->SetChecked(s.ShowCloseTick());
    CBDraw3D->SetChecked(s.Draw3D());
    CBDark3D->SetChecked(s.Dark3D());
    CBHighLowColor->SetItemIndex(static_cast<int>(s.HighLowColor()));
    CBBorderColor->SetItemIndex(static_cast<int>(s.BorderColor()));
    CBColorStyle->SetItemIndex(static_cast<int>(s.ColorStyle()));
    TBTransp->SetPosition(s.Transparency());
    CBAutoSize->SetChecked(s.AutoSize());
    CBRemoveGaps->SetChecked(s.RemoveGaps());
    CBInflate->SetChecked(s.Pointer()->InflateMargins());
    refreshEnabling();
    LocalizeControl(*this);
}

void TCandleEditor::refreshEnabling()
{
    if (!series_) return;
    const TCandleStyle style = series_->CandleStyle();
    CBShowOpen->SetEnabled(style == csCandleBar);
    CBShowClose->SetEnabled(style == csCandleBar);
    CBDraw3D->SetEnabled(style == csCandleStick || style == csOpenClose);
    CBDark3D->SetEnabled(CBDraw3D->Enabled());
    const bool width = !series_->AutoSize() && style != csLine;
    SEWidth->SetEnabled(width);
    UDWidth->SetEnabled(width);
}

void TCandleEditor::RGStyleClick(TObject*)
{
    if (!series_ || updating_ || RGStyle->ItemIndex() < 0) return;
    series_->SetCandleStyle(static_cast<TCandleStyle>(RGStyle->ItemIndex()));
    refreshEnabling();
}

void TCandleEditor::SEWidthChange(TObject*)
{
    if (auto* s = writable()) s->SetCandleWidth(UDWidth->Position());
}

void TCandleEditor::SEDepthChange(TObject*)
{
    if (auto* s = writable()) s->SetCandleDepth(UDDepth->Position());
}

void TCandleEditor::CBShowOpenClick(TObject*)
{
    if (series_ && !updating_) series_->SetShowOpenTick(CBShowOpen->Checked());
}

void TCandleEditor::CBShowCloseClick(TObject*)
{
    if (series_ && !updating_) series_->SetShowCloseTick(CBShowClose->Checked());
}

void TCandleEditor::CBDraw3DClick(TObject*)
{
    if (series_ && !updating_) series_->SetDraw3D(CBDraw3D->Checked());
}

void TCandleEditor::CBDark3DClick(TObject*)
{
    if (series_ && !updating_) series_->SetDark3D(CBDark3D->Checked());
}

void TCandleEditor::CBColorStyleChange(TObject*)
{
    if (series_ && !updating_ && CBColorStyle->ItemIndex() >= 0)
        series_->SetColorStyle(static_cast<TCandleColorStyle>(CBColorStyle->ItemIndex()));
}

void TCandleEditor::TBTranspChange(TObject*)
{
    if (auto* s = writable()) s->SetTransparency(TBTransp->Position());
}

void TCandleEditor::CBAutoSizeClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetAutoSize(CBAutoSize->Checked());
    refreshEnabling();
}

void TCandleEditor::CBRemoveGapsClick(TObject*)
{
    if (series_ && !updating_) series_->SetRemoveGaps(CBRemoveGaps->Checked());
}

void TCandleEditor::CBHighLowColorChange(TObject*)
{
    if (series_ && !updating_ && CBHighLowColor->ItemIndex() >= 0)
        series_->SetHighLowColor(static_cast<TCandleBorderColor>(CBHighLowColor->ItemIndex()));
}

void TCandleEditor::CBBorderColorChange(TObject*)
{
    if (series_ && !updating_ && CBBorderColor->ItemIndex() >= 0)
        series_->SetBorderColor(static_cast<TCandleBorderColor>(CBBorderColor->ItemIndex()));
}

void TCandleEditor::CBInflateClick(TObject*)
{
    if (auto* s = writable()) s->Pointer()->SetInflateMargins(CBInflate->Checked());
}

// The "Border" and "High-Low" tabs hold their colour panel: one control means not filled yet.
void TCandleEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabBorder && TabBorder->ControlCount() == 1)
        EmbedPenEditor(series_->Pen(), *TabBorder);
    else if (page == TabHighLow && TabHighLow->ControlCount() == 1)
        EmbedPenEditor(series_->HighLowPen(), *TabHighLow);
}

void TCandleEditor::PageControl2Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl2->ActivePage();
    if (page == TabUpGradient && TabUpGradient->ControlCount() == 0)
        EmbedGradientEditor(series_->UpCloseGradient(), *TabUpGradient);
    else if (page == TabDownGradient && TabDownGradient->ControlCount() == 0)
        EmbedGradientEditor(series_->DownCloseGradient(), *TabDownGradient);
}

void TCandleEditor::PageControl3Change(TObject*)
{
    if (PageControl3->ActivePage() == TabGradients) PageControl2Change(PageControl2);
}

// ---- high-low ----

THighLowEditor::THighLowEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "THighLowEditor"); }

void THighLowEditor::Loaded()
{
    TForm::Loaded();
    THighLowEditorControls::FindControls(*this);
}

void THighLowEditor::FormCreate(TObject*) { SetAlign(alClient); }

void THighLowEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<THighLowSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    const TScopedValue loading(updating_, true);
    CBColorEach->SetChecked(series->ColorEachPoint());
    TBTransp->SetPosition(series->Transparency());
    LTransp->SetCaption(IntToStr(series->Transparency()));
    BColor->LinkProperty(series, "SeriesColor");
    LocalizeControl(*this);
}

void THighLowEditor::CBColorEachClick(TObject*)
{
    if (series_ && !updating_) series_->SetColorEachPoint(CBColorEach->Checked());
}

void THighLowEditor::TBTranspChange(TObject*)
{
    if (!series_ || updating_ || !Showing()) return;
    series_->SetTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
}

void THighLowEditor::PageControl1Change(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(series_->Pen(), *TabLines);
    else if (page == TabHigh)
        PageHighChange(PageHigh);
    else if (page == TabLow)
        PageLowChange(PageLow);
}

void THighLowEditor::PageHighChange(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageHigh->ActivePage();
    if (page == TabHighBorder && TabHighBorder->ControlCount() == 0)
        EmbedPenEditor(series_->HighPen(), *TabHighBorder);
    else if (page == TabHighPattern && TabHighPattern->ControlCount() == 0)
        EmbedBrushEditor(series_->HighBrush(), *TabHighPattern);
}

void THighLowEditor::PageLowChange(TObject*)
{
    if (!series_) return;
    TTabSheet* page = PageLow->ActivePage();
    if (page == TabLowBorder && TabLowBorder->ControlCount() == 0)
        EmbedPenEditor(series_->LowPen(), *TabLowBorder);
    else if (page == TabLowPattern && TabLowPattern->ControlCount() == 0)
        EmbedBrushEditor(series_->LowBrush(), *TabLowPattern);
}

// ---- point and figure ----

TPointFigureEditor::TPointFigureEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TPointFigureEditor");
}

void TPointFigureEditor::Loaded()
{
    TForm::Loaded();
    TPointFigureEditorControls::FindControls(*this);
}

void TPointFigureEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == upPage_) upPage_ = nullptr;
    if (component == downPage_) downPage_ = nullptr;
}

void TPointFigureEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TPointFigureSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    {
        const TScopedValue loading(updating_, true);
        EReversal->SetText(FloatToStr(series->ReversalAmount()));
        EBoxSize->SetText(FloatToStr(series->BoxSize()));
    }
    if (!Parent()) return;
    // Each at index 1: "Down", added last, stands before "Up".
    if (!upPage_ && (upPage_ = AddPointerEditorTab(Parent(), series->UpSymbol(), "Up"))) upPage_->FreeNotification(this);
    if (!downPage_ && (downPage_ = AddPointerEditorTab(Parent(), series->DownSymbol(), "Down")))
        downPage_->FreeNotification(this);
}

void TPointFigureEditor::FormDestroy(TObject*)
{
    if (upPage_) std::exchange(upPage_, nullptr)->Free();
    if (downPage_) std::exchange(downPage_, nullptr)->Free();
}

void TPointFigureEditor::EBoxSizeChange(TObject*)
{
    double value;
    if (auto* s = writable(); s && PageTextToNumber(EBoxSize->Text(), value)) s->SetBoxSize(value);
}

void TPointFigureEditor::EReversalChange(TObject*)
{
    double value;
    if (auto* s = writable(); s && PageTextToNumber(EReversal->Text(), value)) s->SetReversalAmount(value);
}

void StartFinancialSeriesEditorsUnit()
{
    RegisterClass(TCandleEditor::StaticClass());
    RegisterClass(THighLowEditor::StaticClass());
    RegisterClass(TPointFigureEditor::StaticClass());
}
