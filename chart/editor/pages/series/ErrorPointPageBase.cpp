#include "chart/editor/pages/series/ErrorPointPageBase.h"

#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TErrorPointPageBase)
{
    Method("FormCreate", &TErrorPointPageBase::FormCreate);
    Method("FormDestroy", &TErrorPointPageBase::FormDestroy);
    Method("SEBarwidthChange", &TErrorPointPageBase::SEBarwidthChange);
    Method("RGWidthUnitClick", &TErrorPointPageBase::RGWidthUnitClick);
    Method("CBColorEachClick", &TErrorPointPageBase::CBColorEachClick);
    Method("PageControl1Change", &TErrorPointPageBase::PageControl1Change);
    Method("LBBordersClick", &TErrorPointPageBase::LBBordersClick);
}

void TErrorPointPageBase::Loaded()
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

void TErrorPointPageBase::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == pointPage_) pointPage_ = nullptr;
    if (component == borderEditor_) borderEditor_ = nullptr;
}

void TErrorPointPageBase::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    LBBorders->SetItemIndex(0);
    PageControl1->SetActivePage(TabOptions);
}

void TErrorPointPageBase::ShowErrors(TChartSeries& series, TErrorsBase& errors, TSeriesPointer* pointer,
                                     std::vector<TZebPen*> pens)
{
    series_ = &series;
    errors_ = &errors;
    pens_ = std::move(pens);
    {
        const TScopedValue loading(updating_, true);
        UDBarWidth->SetPosition(errors.Size());
        RGWidthUnit->SetItemIndex(errors.SizeUnits() == ewuPercent ? 0 : 1);
        CBColorEach->SetChecked(series.ColorEachPoint());
    }
    if (!pointPage_ && Parent()) {
        pointPage_ = AddPointerEditorTab(Parent(), pointer, "Point");
        if (pointPage_) pointPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TErrorPointPageBase::FormDestroy(TObject*)
{
    if (pointPage_) std::exchange(pointPage_, nullptr)->Free();
}

void TErrorPointPageBase::SEBarwidthChange(TObject*)
{
    if (writable()) errors_->SetSize(UDBarWidth->Position());
}

void TErrorPointPageBase::RGWidthUnitClick(TObject*)
{
    if (series_ && !updating_ && RGWidthUnit->ItemIndex() >= 0)
        errors_->SetSizeUnits(RGWidthUnit->ItemIndex() == 0 ? ewuPercent : ewuPixels);
}

void TErrorPointPageBase::CBColorEachClick(TObject*)
{
    if (series_ && !updating_) series_->SetColorEachPoint(CBColorEach->Checked());
}

void TErrorPointPageBase::PageControl1Change(TObject*)
{
    if (!series_ || pens_.empty() || PageControl1->ActivePage() != TabBorders || borderEditor_) return;
    borderEditor_ = EmbedPenEditor(pens_.front(), *TabBorders);
    if (!borderEditor_) return;
    borderEditor_->FreeNotification(this);
    // The list keeps its place on the left; the pen editor fills the rest.
    borderEditor_->SetAlign(alNone);
    borderEditor_->SetBounds(LBBorders->Left() + LBBorders->Width() + 4, 0,
                             TabBorders->ClientWidth() - LBBorders->Width() - 8, TabBorders->ClientHeight());
    LBBordersClick(LBBorders);
}

void TErrorPointPageBase::LBBordersClick(TObject*)
{
    if (!borderEditor_ || !series_) return;
    const int row = LBBorders->ItemIndex();
    if (row >= 0 && row < static_cast<int>(pens_.size())) borderEditor_->BindPen(pens_[row]);
}
