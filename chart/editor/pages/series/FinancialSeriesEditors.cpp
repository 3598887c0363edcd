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
#include "chart/editor/PropertyBindings.h"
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
    Method("SEDepthChange", &TCandleEditor::SEDepthChange);
    Method("CBAutoSizeClick", &TCandleEditor::CBAutoSizeClick);
    Method("PageControl1Change", &TCandleEditor::PageControl1Change);
    Method("PageControl2Change", &TCandleEditor::PageControl2Change);
    Method("PageControl3Change", &TCandleEditor::PageControl3Change);
}

TV_PUBLISHED(THighLowEditor)
{
    Method("FormCreate", &THighLowEditor::FormCreate);
    Method("FormShow", &THighLowEditor::FormShow);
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDWidth, "CandleWidth");
    bindings_->Bind(CBShowOpen, "ShowOpenTick");
    bindings_->Bind(CBShowClose, "ShowCloseTick");
    bindings_->Bind(CBDraw3D, "Draw3D");
    bindings_->Bind(CBDark3D, "Dark3D");
    bindings_->Bind(CBHighLowColor, "HighLowColor");
    bindings_->Bind(CBBorderColor, "BorderColor");
    bindings_->Bind(CBColorStyle, "ColorStyle");
    bindings_->Bind(TBTransp, "Transparency");
    bindings_->Bind(CBRemoveGaps, "RemoveGaps");
    bindings_->Bind(CBInflate, "Pointer.InflateMargins");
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
    bindings_->Read(series, [&] {
        RGStyle->SetItemIndex(static_cast<int>(s.CandleStyle()));
        UDDepth->SetPosition(s.CandleDepth());
        CBAutoSize->SetChecked(s.AutoSize());
    });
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

void TCandleEditor::SEDepthChange(TObject*)
{
    if (auto* s = writable()) s->SetCandleDepth(UDDepth->Position());
}

void TCandleEditor::CBAutoSizeClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetAutoSize(CBAutoSize->Checked());
    refreshEnabling();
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBColorEach, "ColorEachPoint");
}

void THighLowEditor::FormCreate(TObject*) { SetAlign(alClient); }

void THighLowEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<THighLowSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    const TScopedValue loading(updating_, true);
    bindings_->Read(series, [&] {
        TBTransp->SetPosition(series->Transparency());
        LTransp->SetCaption(IntToStr(series->Transparency()));
    });
    BColor->LinkProperty(series, "SeriesColor");
    LocalizeControl(*this);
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
