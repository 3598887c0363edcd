#include "chart/editor/pages/series/AreaSeriesEditor.h"

#include <cmath>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/LineSeries.h"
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
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TAreaSeriesEditor)
{
    Method("FormCreate", &TAreaSeriesEditor::FormCreate);
    Method("FormShow", &TAreaSeriesEditor::FormShow);
    Method("FormDestroy", &TAreaSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TAreaSeriesEditor::PageControl1Change);
    Method("RGMultiAreaClick", &TAreaSeriesEditor::RGMultiAreaClick);
    Method("CBColorEachClick", &TAreaSeriesEditor::CBColorEachClick);
    Method("CBStairsClick", &TAreaSeriesEditor::CBStairsClick);
    Method("CBUseOriginClick", &TAreaSeriesEditor::CBUseOriginClick);
    Method("EOriginChange", &TAreaSeriesEditor::EOriginChange);
    Method("CBNullsChange", &TAreaSeriesEditor::CBNullsChange);
    Method("CBSmoothedClick", &TAreaSeriesEditor::CBSmoothedClick);
    Method("CBDefColorClick", &TAreaSeriesEditor::CBDefColorClick);
    Method("BAreaColorClick", &TAreaSeriesEditor::BAreaColorClick);
    Method("TBTranspChange", &TAreaSeriesEditor::TBTranspChange);
}

TAreaSeriesEditor::TAreaSeriesEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TAreaSeriesEditor"); }

void TAreaSeriesEditor::Loaded()
{
    TForm::Loaded();
    TAreaSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBInvStairs, "InvertedStairs");
    bindings_->Bind(CBDark3D, "Dark3D");
    bindings_->Bind(UDGroup, "StackGroup");
    bindings_->Bind(CBDrawStyle, "DrawStyle");
}

void TAreaSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == pointerPage_) pointerPage_ = nullptr;
    if (component == series_) {
        series_ = nullptr;
        if (!IsDestroying() && PageControl1) {
            PageControl1->SetEnabled(false);
            BAreaColor->LinkProperty(nullptr, String());
        }
    }
}

void TAreaSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(TabOptions);
    updating_ = true;
}

void TAreaSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TAreaSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (series) {
        if (series_ && series_ != series) series_->RemoveFreeNotification(this);
        series_ = series;
        series_->FreeNotification(this);
        TAreaSeries& s = *series;
        updating_ = true;
        bindings_->Read(series, [&] {
            RGMultiArea->SetItemIndex(static_cast<int>(s.MultiArea()));
            CBColorEach->SetChecked(s.ColorEachPoint());
            CBStairs->SetChecked(s.Stairs());
            CBSmoothed->SetChecked(s.Smoothed());
            CBUseOrigin->SetChecked(s.UseYOrigin());
            UDOrigin->SetPosition(RoundHalfEven(s.YOrigin()));
            TBTransp->SetPosition(s.Transparency());
            LTransp->SetCaption(IntToStr(s.Transparency()));
            CBNulls->SetItemIndex(static_cast<int>(s.TreatNulls()));
        });
        CBInvStairs->SetEnabled(s.Stairs());
        // The button shows the area's own colour while it has one.
        BAreaColor->SetColorCallback([this] {
            if (!series_) return TColor(clNone);
            return series_->AreaColor() != clAutomatic ? series_->AreaColor() : series_->SeriesColor();
        });
        BAreaColor->LinkProperty(series, "SeriesColor");
        BAreaColor->SetEnabled(!s.ColorEachPoint());
        BAreaColorClick(BAreaColor);
        SetControlsEnabled(CBUseOrigin->Checked(), {EOrigin, UDOrigin});
        enableGroup();
        if (!pointerPage_ && Parent()) {
            pointerPage_ = AddPointerEditorTab(Parent(), s.Pointer(), "Point");
            if (pointerPage_) pointerPage_->FreeNotification(this);
        }
    }
    updating_ = false;
    LocalizeControl(*this);
}

void TAreaSeriesEditor::FormDestroy(TObject*)
{
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
    if (series_) series_->RemoveFreeNotification(this);
    series_ = nullptr;
}

void TAreaSeriesEditor::enableGroup()
{
    SetControlsEnabled(series_ && series_->MultiArea() != maNone, {EGroup, UDGroup});
}

void TAreaSeriesEditor::PageControl1Change(TObject*)
{
    TAreaSeries* s = series_;
    if (!s) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page->ControlCount() > 0) return;
    if (page == TabBorder)
        EmbedPenEditor(s->LinePen(), *TabBorder);
    else if (page == TabPattern)
        EmbedBrushEditor(s->AreaChartBrush(), *TabPattern);
    else if (page == TabAreaLines)
        EmbedPenEditor(s->AreaLinesPen(), *TabAreaLines);
    else if (page == TabAreaTop)
        EmbedBrushEditor(s->Brush(), *TabAreaTop);
}

void TAreaSeriesEditor::RGMultiAreaClick(TObject*)
{
    auto* s = writable();
    if (!s || RGMultiArea->ItemIndex() < 0) return;
    s->SetMultiArea(static_cast<TMultiArea>(RGMultiArea->ItemIndex()));
    enableGroup();
}

void TAreaSeriesEditor::CBColorEachClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetColorEachPoint(CBColorEach->Checked());
    BAreaColor->SetEnabled(!s->ColorEachPoint());
    if (BAreaColor->Enabled()) BAreaColor->Repaint();
}

void TAreaSeriesEditor::CBStairsClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetStairs(CBStairs->Checked());
    CBInvStairs->SetEnabled(s->Stairs());
}

void TAreaSeriesEditor::CBUseOriginClick(TObject*)
{
    if (auto* s = writable()) s->SetUseYOrigin(CBUseOrigin->Checked());
    SetControlsEnabled(CBUseOrigin->Checked(), {EOrigin, UDOrigin});
}

void TAreaSeriesEditor::EOriginChange(TObject*)
{
    // Text the box will refuse (no whole number in its range) writes nothing.
    int typed = 0;
    if (WholeNumberRefusal(EOrigin->Text(), UDOrigin->Min(), UDOrigin->Max(), typed) != "") return;
    if (auto* s = writable(); s && Showing()) s->SetYOrigin(typed);
}

void TAreaSeriesEditor::CBNullsChange(TObject*)
{
    if (auto* s = writable(); s && CBNulls->ItemIndex() >= 0)
        s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

void TAreaSeriesEditor::CBSmoothedClick(TObject*)
{
    if (auto* s = writable()) s->SetSmoothed(CBSmoothed->Checked());
}

void TAreaSeriesEditor::TBTranspChange(TObject*)
{
    auto* s = writable();
    if (!s || !Showing()) return;
    s->SetTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
}

void TAreaSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    if (!s || !CBDefColor->Checked()) return;
    s->UseDefaultColor();
    BAreaColor->Repaint();
    CBDefColor->SetEnabled(false);
}

void TAreaSeriesEditor::BAreaColorClick(TObject*)
{
    const TScopedValue loading(updating_, true);
    const bool automatic = series_ && !series_->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void StartAreaSeriesEditorUnit() { RegisterInControlGroup(TAreaSeriesEditor::StaticClass()); }
