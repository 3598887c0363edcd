#include "chart/editor/pages/CustomSeriesEditor.h"

#include "chart/canvas/Shadow.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"

namespace {
TUnitStarts customSeriesEditorStarts;
}

TV_PUBLISHED(TCustomSeriesEditor)
{
    Method("FormCreate", &TCustomSeriesEditor::FormCreate);
    Method("FormShow", &TCustomSeriesEditor::FormShow);
    Method("FormDestroy", &TCustomSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TCustomSeriesEditor::PageControl1Change);
    Method("CBStairsClick", &TCustomSeriesEditor::CBStairsClick);
    Method("CBInvStairsClick", &TCustomSeriesEditor::CBInvStairsClick);
    Method("CBColorEachClick", &TCustomSeriesEditor::CBColorEachClick);
    Method("CBDark3DClick", &TCustomSeriesEditor::CBDark3DClick);
    Method("CBStackChange", &TCustomSeriesEditor::CBStackChange);
    Method("EHeightChange", &TCustomSeriesEditor::EHeightChange);
    Method("CBClickClick", &TCustomSeriesEditor::CBClickClick);
    Method("CBEachLineClick", &TCustomSeriesEditor::CBEachLineClick);
    Method("BLineColorClick", &TCustomSeriesEditor::BLineColorClick);
    Method("CBNullsChange", &TCustomSeriesEditor::CBNullsChange);
    Method("TBTranspChange", &TCustomSeriesEditor::TBTranspChange);
    Method("CBSmoothedClick", &TCustomSeriesEditor::CBSmoothedClick);
    Method("EToleranceChange", &TCustomSeriesEditor::EToleranceChange);
    Method("CBDrawStyleChange", &TCustomSeriesEditor::CBDrawStyleChange);
    Method("CBDefColorClick", &TCustomSeriesEditor::CBDefColorClick);
    Method("CBPointerBehindClick", &TCustomSeriesEditor::CBPointerBehindClick);
    Method("CBInflateClick", &TCustomSeriesEditor::CBInflateClick);
}

TCustomSeriesEditor::TCustomSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TCustomSeriesEditor");
}

void TCustomSeriesEditor::Loaded()
{
    TForm::Loaded();
    TCustomSeriesEditorControls::FindControls(*this);
}

TCustomSeries* TCustomSeriesEditor::Series() const { return series_; }

void TCustomSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
    if (operation == opRemove && component == series_) {
        series_ = nullptr;
        disableWhenGone();
    }
}

void TCustomSeriesEditor::disableWhenGone()
{
    if (IsDestroying() || !PageControl1) return;
    PageControl1->SetEnabled(false);
    BLineColor->LinkProperty(nullptr, String());
    // The attribute editors show parts of the series that are gone now.
    for (TPenDialog* pen : {BorderEditor, OutlineEditor})
        if (pen) pen->BindPen(nullptr);
    if (PatternEditor) PatternEditor->BindBrush(nullptr);
    for (TZebShadowEditor* shadow : {ShadowEditor, EmbossEditor})
        if (shadow) shadow->BindShadow(nullptr);
}

TCustomSeries* TCustomSeriesEditor::writable() const { return loading_ ? nullptr : series_; }

void TCustomSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabFormat);
}

void TCustomSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TCustomSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    if (series != series_) {
        if (series_) series_->RemoveFreeNotification(this);
        series_ = series;
        series_->FreeNotification(this);
    }
    {
        const TScopedValue loading(loading_, true);
        CBColorEach->SetChecked(series->ColorEachPoint());
        CBStack->SetItemIndex(static_cast<int>(series->Stacked()));
        CBClick->SetChecked(series->ClickableLine());
        CBEachLine->SetChecked(series->ColorEachLine());
        TBTransp->SetPosition(series->Transparency());
        CBPointerBehind->SetChecked(series->PointerBehind());
        CBInflate->SetChecked(series->InflateMargins());
        if (series->Is<TLineSeries>()) {
            CBStairs->SetChecked(series->Stairs());
            CBInvStairs->SetChecked(series->InvertedStairs());
            CBInvStairs->SetEnabled(CBStairs->Checked());
            CBSmoothed->SetChecked(series->Smoothed());
            CBSmoothed->SetEnabled(true);
            CBDark3D->SetChecked(series->Dark3D());
            UDHeight->SetPosition(static_cast<TLineSeries*>(series)->LineHeight());
            CBNulls->SetItemIndex(static_cast<int>(series->TreatNulls()));
            UDTolerance->SetPosition(series->ClickTolerance());
            CBDrawStyle->SetItemIndex(static_cast<int>(series->DrawStyle()));
        } else {
            ShowControls(false, {GBStair, CBDark3D, LHeight, EHeight, UDHeight, CBDrawStyle, LDrawStyle});
            TabPattern->SetTabVisible(false);
            TabOutline->SetTabVisible(false);
        }
        BLineColor->LinkProperty(series, "SeriesColor");
        refreshDefaultColor();
    }
    // The series' symbols: a "Point" tab of the series form, made once.
    if (Parent() && !pointerPage_) {
        pointerPage_ = AddPointerEditorTab(Parent(), series->Pointer(), "Point");
        if (pointerPage_) pointerPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TCustomSeriesEditor::FormDestroy(TObject*)
{
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
    if (series_) series_->RemoveFreeNotification(this);
    series_ = nullptr;
}

void TCustomSeriesEditor::refreshDefaultColor()
{
    const TScopedValue loading(loading_, true);  // the box's own click would reset the colour
    const bool automatic = series_ && !series_->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void TCustomSeriesEditor::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() == TabFormat) BLineColor->Repaint();
    fillAttributeTab(PageControl1->ActivePage());
}

void TCustomSeriesEditor::fillAttributeTab(TTabSheet* page)
{
    TCustomSeries* series = series_;
    if (!series) return;
    if (page == TabBorder) {
        if (BorderEditor)
            BorderEditor->BColor->Repaint();
        else
            BorderEditor = EmbedPenEditor(series->LinePen(), *TabBorder);
    } else if (page == TabPattern && !PatternEditor) {
        PatternEditor = EmbedBrushEditor(series->Brush(), *TabPattern);
    } else if (page == TabShadow && !ShadowEditor) {
        ShadowEditor = EmbedShadowEditor(series->Shadow(), *TabShadow);
    } else if (page == TabEmboss && !EmbossEditor) {
        EmbossEditor = EmbedShadowEditor(series->Emboss(), *TabEmboss);
    } else if (page == TabOutline && !OutlineEditor) {
        OutlineEditor = EmbedPenEditor(series->OutLine(), *TabOutline);
    }
}

void TCustomSeriesEditor::CBStairsClick(TObject*)
{
    CBInvStairs->SetEnabled(CBStairs->Checked());
    if (auto* s = writable()) s->SetStairs(CBStairs->Checked());
}

void TCustomSeriesEditor::CBInvStairsClick(TObject*)
{
    if (auto* s = writable()) s->SetInvertedStairs(CBInvStairs->Checked());
}

void TCustomSeriesEditor::CBColorEachClick(TObject*)
{
    if (auto* s = writable()) s->SetColorEachPoint(CBColorEach->Checked());
}

void TCustomSeriesEditor::CBDark3DClick(TObject*)
{
    if (auto* s = writable()) s->SetDark3D(CBDark3D->Checked());
}

void TCustomSeriesEditor::CBStackChange(TObject*)
{
    if (auto* s = writable(); s && CBStack->ItemIndex() >= 0)
        s->SetStacked(static_cast<TCustomSeriesStack>(CBStack->ItemIndex()));
}

void TCustomSeriesEditor::EHeightChange(TObject*)
{
    if (auto* s = dynamic_cast<TLineSeries*>(writable()); s && Showing()) s->SetLineHeight(UDHeight->Position());
}

void TCustomSeriesEditor::CBClickClick(TObject*)
{
    if (auto* s = writable()) s->SetClickableLine(CBClick->Checked());
}

void TCustomSeriesEditor::CBEachLineClick(TObject*)
{
    if (auto* s = writable()) s->SetColorEachLine(CBEachLine->Checked());
}

// The button has written the picked colour. In 3-D the brush goes back to its defaults, and the
// picked colour is kept rather than reset with it.
void TCustomSeriesEditor::BLineColorClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    auto* chart = s->ParentChart();
    if (chart && chart->View3D()) {
        const TColor picked = s->SeriesColor();
        s->UseDefaultColor();
        s->SetSeriesColor(picked);
    }
    refreshDefaultColor();
}

void TCustomSeriesEditor::CBNullsChange(TObject*)
{
    if (auto* s = writable(); s && CBNulls->ItemIndex() >= 0)
        s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

void TCustomSeriesEditor::TBTranspChange(TObject*)
{
    if (auto* s = writable()) s->SetTransparency(TBTransp->Position());
}

void TCustomSeriesEditor::CBSmoothedClick(TObject*)
{
    if (auto* s = writable()) s->SetSmoothed(CBSmoothed->Checked());
}

void TCustomSeriesEditor::EToleranceChange(TObject*)
{
    if (auto* s = writable(); s && Showing()) s->SetClickTolerance(UDTolerance->Position());
}

void TCustomSeriesEditor::CBDrawStyleChange(TObject*)
{
    if (auto* s = writable(); s && Showing() && CBDrawStyle->ItemIndex() >= 0)
        s->SetDrawStyle(static_cast<TCustomSeriesDrawStyle>(CBDrawStyle->ItemIndex()));
}

void TCustomSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    if (!s || !CBDefColor->Checked()) return;
    s->ResetSeriesColor();
    BLineColor->Repaint();
    CBDefColor->SetEnabled(false);
}

void TCustomSeriesEditor::CBPointerBehindClick(TObject*)
{
    if (auto* s = writable()) s->SetPointerBehind(CBPointerBehind->Checked());
}

void TCustomSeriesEditor::CBInflateClick(TObject*)
{
    if (auto* s = writable()) s->SetInflateMargins(CBInflate->Checked());
}

void StartCustomSeriesEditorUnit()
{
    if (customSeriesEditorStarts.First()) RegisterInControlGroup(TCustomSeriesEditor::StaticClass());
}

void StopCustomSeriesEditorUnit() { customSeriesEditorStarts.Last(); }
