/*
 * Extends the pen dialog into two series pages, one for fast line series and one for volume
 * series. Each page adds its own form description to the dialog's, so Loaded runs for both and
 * finds the page's controls only once they exist. FormShow takes the tagged series, hands its line
 * pen to the dialog and fills the controls with loading_ set. The click and change handlers then
 * write through writable() and stop when it gives no series.
 */
#include "chart/editor/pages/series/PenSeriesEditors.h"

#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/TaggedObject.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TFastLineSeriesEditor)
{
    Method("FormShow", &TFastLineSeriesEditor::FormShow);
    Method("BColorClick", &TFastLineSeriesEditor::BColorClick);
    Method("CBDrawAllClick", &TFastLineSeriesEditor::CBDrawAllClick);
    Method("CBStairsClick", &TFastLineSeriesEditor::CBStairsClick);
    Method("CBNullsChange", &TFastLineSeriesEditor::CBNullsChange);
}

TV_PUBLISHED(TVolumeSeriesEditor)
{
    Method("FormShow", &TVolumeSeriesEditor::FormShow);
    Method("CBColorEachClick", &TVolumeSeriesEditor::CBColorEachClick);
    Method("BColorClick", &TVolumeSeriesEditor::BColorClick);
    Method("CBUseOriginClick", &TVolumeSeriesEditor::CBUseOriginClick);
    Method("EOriginChange", &TVolumeSeriesEditor::EOriginChange);
}

// The pen dialog's description first, then the page's own additions to it.
TFastLineSeriesEditor::TFastLineSeriesEditor(TComponent* owner) : TPenDialog(owner)
{
    InitEditorForm(*this, "TFastLineSeriesEditor");
}

void TFastLineSeriesEditor::Loaded()
{
    TPenDialog::Loaded();
    if (!FindComponent("TabOptions")) return;  // the pen dialog's own description, read first
    TFastLineSeriesEditorControls::FindControls(*this);
    TabOptions->SetPageIndex(0);
    // Made only after FindControls, since the bindings need the controls it finds.
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBDrawAllStyle, "DrawAllPointsStyle");
    bindings_->Bind(CBInvStairs, "InvertedStairs");
    bindings_->Bind(CBFastPen, "FastPen");
    bindings_->Bind(CBDrawStyle, "DrawStyle");
}

void TFastLineSeriesEditor::FormShow(TObject* sender)
{
    if (auto* series = TaggedObject<TFastLineSeries>(*this)) {
        // The options tab comes to the front for a different series; showing the same one again
        // keeps the tab the user was on.
        if (series != series_) PageControl1->SetActivePage(TabOptions);
        series_ = series;
        const TScopedValue loading(loading_, true);
        // The pen must be set before the dialog's own FormShow below, which would otherwise show
        // the page without this series' pen.
        SetPen(series->LinePen());
        CBDrawAll->SetChecked(series->DrawAllPoints());
        // The style applies when some points are skipped, so it is disabled while all points are
        // drawn.
        CBDrawAllStyle->SetEnabled(!series->DrawAllPoints());
        CBStairs->SetChecked(series->Stairs());
        CBInvStairs->SetEnabled(series->Stairs());
        CBNulls->SetItemIndex(static_cast<int>(series->TreatNulls()));
        bindings_->Read(series);
    }
    TPenDialog::FormShow(sender);
}

void TFastLineSeriesEditor::BColorClick(TObject* sender)
{
    // The dialog runs first, so the pen already has the chosen colour when it is copied to the
    // series. The style combo is then repainted to show it.
    TPenDialog::BColorClick(sender);
    if (series_ && Pen()) series_->SetSeriesColor(Pen()->Color());
    CBStyle->Invalidate();
}

void TFastLineSeriesEditor::CBDrawAllClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetDrawAllPoints(CBDrawAll->Checked());
    // The state is read back from the series, not from the box, so the control follows what was
    // really stored.
    CBDrawAllStyle->SetEnabled(!s->DrawAllPoints());
}

void TFastLineSeriesEditor::CBStairsClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetStairs(CBStairs->Checked());
    CBInvStairs->SetEnabled(s->Stairs());
}

void TFastLineSeriesEditor::CBNullsChange(TObject*)
{
    auto* s = writable();
    if (!s || CBNulls->ItemIndex() < 0) return;
    // Entry 2 turns IgnoreNulls on and the others turn it off; the same index is then stored as
    // the null style. With no entry selected (-1) neither is touched.
    s->SetIgnoreNulls(CBNulls->ItemIndex() == 2);
    s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

// ---- volume ----

TVolumeSeriesEditor::TVolumeSeriesEditor(TComponent* owner) : TPenDialog(owner)
{
    InitEditorForm(*this, "TVolumeSeriesEditor");
}

void TVolumeSeriesEditor::Loaded()
{
    TPenDialog::Loaded();
    if (!FindComponent("CBColorEach")) return;  // the pen dialog's own description, read first
    TVolumeSeriesEditorControls::FindControls(*this);
}

void TVolumeSeriesEditor::FormShow(TObject* sender)
{
    auto* series = TaggedObject<TVolumeSeries>(*this);
    if (!series) return;
    series_ = series;
    // Stays set to the end of the method, so it also covers the dialog's FormShow and the setting
    // of the origin text, which would otherwise look like typing to EOriginChange.
    const TScopedValue loading(loading_, true);
    SetPen(series->LinePen());
    TPenDialog::FormShow(sender);
    // One colour for the series has no use while each point has its own, so the button is disabled
    // then; CBColorEachClick keeps the same rule.
    BColor->SetEnabled(!series->ColorEachPoint());
    CBColorEach->SetChecked(series->ColorEachPoint());
    CBUseOrigin->SetChecked(series->UseYOrigin());
    EOrigin->SetText(FloatToStr(series->YOrigin()));
    EOrigin->SetEnabled(series->UseYOrigin());
}

void TVolumeSeriesEditor::CBColorEachClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetColorEachPoint(CBColorEach->Checked());
    BColor->SetEnabled(!s->ColorEachPoint());
}

void TVolumeSeriesEditor::BColorClick(TObject* sender)
{
    TPenDialog::BColorClick(sender);
    // As on the fast line page, the series takes over the colour the dialog has just given its
    // pen.
    if (series_ && Pen()) series_->SetSeriesColor(Pen()->Color());
}

void TVolumeSeriesEditor::CBUseOriginClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetUseYOrigin(CBUseOrigin->Checked());
    EOrigin->SetEnabled(s->UseYOrigin());
}

void TVolumeSeriesEditor::EOriginChange(TObject*)
{
    double value;
    // A text that is not yet a number, such as a lone "-", leaves the origin as it is; going on to
    // "-5" sets it to -5.
    if (auto* s = writable(); s && Showing() && TypedNumber(*EOrigin, FloatToStr(s->YOrigin()), value))
        s->SetYOrigin(value);
}

void StartPenSeriesEditorsUnit()
{
    RegisterInControlGroup(TFastLineSeriesEditor::StaticClass());
    RegisterClass(TVolumeSeriesEditor::StaticClass());
}
