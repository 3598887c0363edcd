#include "chart/editor/pages/series/ErrorPoint3DSeriesEditor.h"

#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ScopedFlag.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/GaugeMapPageResources.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"

TV_PUBLISHED(TErrorPoint3DSeriesEditor)
{
    Method("FormCreate", &TErrorPoint3DSeriesEditor::FormCreate);
    Method("FormShow", &TErrorPoint3DSeriesEditor::FormShow);
    Method("FormDestroy", &TErrorPoint3DSeriesEditor::FormDestroy);
    Method("SEBarwidthChange", &TErrorPoint3DSeriesEditor::SEBarwidthChange);
    Method("RGWidthUnitClick", &TErrorPoint3DSeriesEditor::RGWidthUnitClick);
    Method("CBColorEachClick", &TErrorPoint3DSeriesEditor::CBColorEachClick);
    Method("PageControl1Change", &TErrorPoint3DSeriesEditor::PageControl1Change);
    Method("LBBordersClick", &TErrorPoint3DSeriesEditor::LBBordersClick);
}

TErrorPoint3DSeriesEditor::TErrorPoint3DSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitGaugeMapPageForm(*this, "TErrorPoint3DSeriesEditor");
}

void TErrorPoint3DSeriesEditor::Loaded()
{
    TForm::Loaded();
    FindFormComponent(*this, PageControl1, "PageControl1");
    FindFormComponent(*this, TabOptions, "TabOptions");
    FindFormComponent(*this, SEBarwidth, "SEBarwidth");
    FindFormComponent(*this, UDBarWidth, "UDBarWidth");
    FindFormComponent(*this, RGWidthUnit, "RGWidthUnit");
    FindFormComponent(*this, CBColorEach, "CBColorEach");
    FindFormComponent(*this, TabBorders, "TabBorders");
    FindFormComponent(*this, LBBorders, "LBBorders");
}

void TErrorPoint3DSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == pointPage_) pointPage_ = nullptr;
    if (component == borderEditor_) borderEditor_ = nullptr;
}

void TErrorPoint3DSeriesEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    LBBorders->SetItemIndex(0);
    PageControl1->SetActivePage(TabOptions);
}

void TErrorPoint3DSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TCustomErrorPoint3DSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    {
        ScopedFlag loading(updating_);
        UDBarWidth->SetPosition(series->Errors()->Size());
        RGWidthUnit->SetItemIndex(series->Errors()->SizeUnits() == ewuPercent ? 0 : 1);
        CBColorEach->SetChecked(series->ColorEachPoint());
    }
    if (!pointPage_ && Parent()) {
        pointPage_ = AddPointerEditorTab(Parent(), series->Pointer(), "Point");
        if (pointPage_) pointPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TErrorPoint3DSeriesEditor::FormDestroy(TObject*)
{
    if (pointPage_) std::exchange(pointPage_, nullptr)->Free();
}

void TErrorPoint3DSeriesEditor::SEBarwidthChange(TObject*)
{
    if (auto* s = writable()) s->Errors()->SetSize(UDBarWidth->Position());
}

void TErrorPoint3DSeriesEditor::RGWidthUnitClick(TObject*)
{
    if (series_ && !updating_ && RGWidthUnit->ItemIndex() >= 0)
        series_->Errors()->SetSizeUnits(RGWidthUnit->ItemIndex() == 0 ? ewuPercent : ewuPixels);
}

void TErrorPoint3DSeriesEditor::CBColorEachClick(TObject*)
{
    if (series_ && !updating_) series_->SetColorEachPoint(CBColorEach->Checked());
}

void TErrorPoint3DSeriesEditor::PageControl1Change(TObject*)
{
    if (!series_ || PageControl1->ActivePage() != TabBorders || borderEditor_) return;
    borderEditor_ = EmbedPenEditor(series_->Errors()->Format()->Left(), *TabBorders);
    if (!borderEditor_) return;
    borderEditor_->FreeNotification(this);
    // The list keeps its place on the left; the pen editor fills the rest.
    borderEditor_->SetAlign(alNone);
    borderEditor_->SetBounds(LBBorders->Left() + LBBorders->Width() + 4, 0,
                             TabBorders->ClientWidth() - LBBorders->Width() - 8, TabBorders->ClientHeight());
    LBBordersClick(LBBorders);
}

void TErrorPoint3DSeriesEditor::LBBordersClick(TObject*)
{
    if (!borderEditor_ || !series_) return;
    const TErrors3DFormat& format = *series_->Errors()->Format();
    // The list reads Left, Top, Right, Bottom, Front, Back.
    TZebPen* pens[] = {format.Left(), format.Top(), format.Right(), format.Bottom(), format.Front(), format.Back()};
    const int row = LBBorders->ItemIndex();
    if (row >= 0 && row < 6) borderEditor_->BindPen(pens[row]);
}

void StartErrorPoint3DSeriesEditorUnit() { RegisterClass(TErrorPoint3DSeriesEditor::StaticClass()); }
