/*
 * Shared behaviour of the error point pages. A derived page calls ShowErrors() with its series,
 * errors object, pointer and pens, and the base fills the controls and adds the pointer tab. The
 * border tab gets one pen editor, made on first visit, which is bound to another pen whenever a
 * different list row is clicked. The pens are matched to rows by position.
 */
#include "chart/editor/pages/series/ErrorPointPageBase.h"

#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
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

TV_PUBLISHED(TErrorPointPageBase)
{
    Method("FormCreate", &TErrorPointPageBase::FormCreate);
    Method("FormDestroy", &TErrorPointPageBase::FormDestroy);
    Method("PageControl1Change", &TErrorPointPageBase::PageControl1Change);
    Method("LBBordersClick", &TErrorPointPageBase::LBBordersClick);
}

void TErrorPointPageBase::Loaded()
{
    TSubjectPage::Loaded();
    FindFormComponent(*this, PageControl1, "PageControl1");
    FindFormComponent(*this, TabOptions, "TabOptions");
    FindFormComponent(*this, SEBarwidth, "SEBarwidth");
    FindFormComponent(*this, UDBarWidth, "UDBarWidth");
    FindFormComponent(*this, RGWidthUnit, "RGWidthUnit");
    FindFormComponent(*this, CBColorEach, "CBColorEach");
    FindFormComponent(*this, TabBorders, "TabBorders");
    FindFormComponent(*this, LBBorders, "LBBorders");
    Bindings().Bind(CBColorEach, "ColorEachPoint");
    // Size and SizeUnits are properties of the errors object, not of the series, so they need a
    // second set of bindings with its own subject.
    errorBindings_ = new TPropertyBindings(this);
    errorBindings_->Bind(UDBarWidth, "Size");
    errorBindings_->Bind(RGWidthUnit, "SizeUnits");
}

void TErrorPointPageBase::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == pointPage_) pointPage_ = nullptr;
    if (component == borderEditor_) borderEditor_ = nullptr;
}

// The errors object belongs with the series, so its bindings are emptied too. The pens_ list is
// left as it was, which is why the handlers below test Subject() before using it.
void TErrorPointPageBase::SubjectFreed() { errorBindings_->Read(nullptr); }

void TErrorPointPageBase::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    LBBorders->SetItemIndex(0);
    PageControl1->SetActivePage(TabOptions);
}

void TErrorPointPageBase::ShowErrors(TChartSeries& series, TErrorsBase& errors, TSeriesPointer* pointer,
                                     std::vector<TZebPen*> pens)
{
    // The list is replaced on each show, so a click after a change of series reaches the new pens.
    pens_ = std::move(pens);
    errorBindings_->Read(&errors);
    ReadSubject(&series);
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

void TErrorPointPageBase::PageControl1Change(TObject*)
{
    // The editor is made once, and only when there is a first pen to give it; later visits to the
    // tab end here.
    if (!Subject() || pens_.empty() || PageControl1->ActivePage() != TabBorders || borderEditor_) return;
    borderEditor_ = EmbedPenEditor(pens_.front(), *TabBorders);
    if (!borderEditor_) return;
    borderEditor_->FreeNotification(this);
    // The list keeps its place on the left; the pen editor fills the rest.
    borderEditor_->SetAlign(alNone);
    // The editor starts 4 pixels right of the list. With the list at 4 and 100 wide in a tab of
    // 400, it starts at 108 and is 292 wide, ending exactly at 400.
    borderEditor_->SetBounds(LBBorders->Left() + LBBorders->Width() + 4, 0,
                             TabBorders->ClientWidth() - LBBorders->Width() - 8, TabBorders->ClientHeight());
    // The editor was made with the first pen, while another row may be selected, so the selected
    // row is applied at once.
    LBBordersClick(LBBorders);
}

void TErrorPointPageBase::LBBordersClick(TObject*)
{
    if (!borderEditor_ || !Subject()) return;
    const int row = LBBorders->ItemIndex();
    // No selection gives row -1, and a list may have more rows than there are pens; in both cases
    // the editor keeps its present pen.
    if (row >= 0 && row < static_cast<int>(pens_.size())) borderEditor_->BindPen(pens_[row]);
}
