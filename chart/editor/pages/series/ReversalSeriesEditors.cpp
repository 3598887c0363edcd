/*
 * Implements the editor pages for Renko, Kagi and equi-volume series. Each page's constructor
 * builds its form from the description named after the class, Loaded then looks up the controls,
 * and FormShow takes the tagged series as the subject and reads it into them. Renko and
 * equi-volume tie simple controls to series properties by name in Loaded, while handlers cover the
 * rest. Pen, brush and pointer editors are embedded into tabs that are still empty, so an empty
 * tab doubles as the sign that its editor has not been built.
 */
#include "chart/editor/pages/series/ReversalSeriesEditors.h"

#include <utility>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

// The handlers are published under string names, so renaming a method does not rename the string
// that goes with it.
TV_PUBLISHED(TRenkoSeriesEditor)
{
    Method("FormShow", &TRenkoSeriesEditor::FormShow);
    Method("PageControl1Change", &TRenkoSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TKagiSeriesEditor)
{
    Method("FormShow", &TKagiSeriesEditor::FormShow);
    Method("PageControl1Change", &TKagiSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TEquiVolumeEditor)
{
    Method("FormShow", &TEquiVolumeEditor::FormShow);
    Method("FormDestroy", &TEquiVolumeEditor::FormDestroy);
    Method("EPGapChange", &TEquiVolumeEditor::EPGapChange);
}

// ---- Renko ----

TRenkoSeriesEditor::TRenkoSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TRenkoSeriesEditor");
}

void TRenkoSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    // FindControls has to come before the bindings, because each Bind call takes a control pointer
    // that it fills in.
    TRenkoSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(EBoxSize, "BoxSize", NumberText());
    b.Bind(CBDraw3D, "Draw3D");
    b.Bind(BUp, "UpSwingColor");
    b.Bind(BDown, "DownSwingColor");
    b.Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
}

TRenkoSeries* TRenkoSeriesEditor::series() const { return dynamic_cast<TRenkoSeries*>(Subject()); }

void TRenkoSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TRenkoSeries>();
    // With no tagged Renko series the page is left as it was, neither read nor localized.
    if (!series) return;
    ReadSubject(series);
    LocalizeControl(*this);
}

void TRenkoSeriesEditor::PageControl1Change(TObject*)
{
    TRenkoSeries* s = series();
    if (!s) return;
    TTabSheet* shown = PageControl1->ActivePage();
    // The child count keeps the embedding to one time per tab: a second visit finds controls there
    // and skips it, where otherwise another editor would land on top of the first.
    if (shown == TabBorder && TabBorder->ControlCount() == 0)
        EmbedPenEditor(s->Pen(), *TabBorder);
    else if (shown == TabPattern && TabPattern->ControlCount() == 0)
        EmbedBrushEditor(s->Brush(), *TabPattern);
}

// ---- Kagi ----

TKagiSeriesEditor::TKagiSeriesEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TKagiSeriesEditor"); }

void TKagiSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TKagiSeriesEditorControls::FindControls(*this);
}

void TKagiSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TKagiSeries>();
    if (!series) return;
    ReadSubject(series);
    // The two symbol editors are built when the page shows, not on a tab change, and a repeated
    // show finds their tabs filled.
    if (TabBuy->ControlCount() == 0) EmbedPointerEditor(series->BuySymbol(), *TabBuy);
    if (TabSell->ControlCount() == 0) EmbedPointerEditor(series->SellSymbol(), *TabSell);
    // Called by hand so that the swing tab already in front gets its pen editor without waiting
    // for the user to switch tabs.
    PageControl1Change(PageControl1);
    LocalizeControl(*this);
}

void TKagiSeriesEditor::PageControl1Change(TObject*)
{
    auto* series = dynamic_cast<TKagiSeries*>(Subject());
    if (!series) return;
    TTabSheet* shown = PageControl1->ActivePage();
    if (shown == TabUp && TabUp->ControlCount() == 0)
        EmbedPenEditor(series->UpSwing(), *TabUp);
    else if (shown == TabDown && TabDown->ControlCount() == 0)
        EmbedPenEditor(series->DownSwing(), *TabDown);
}

// ---- equi-volume ----

TEquiVolumeEditor::TEquiVolumeEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TEquiVolumeEditor");
}

void TEquiVolumeEditor::Loaded()
{
    TSubjectPage::Loaded();
    TEquiVolumeEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBColorStyle, "BoxFillStyle");
    b.Bind(BUpColor, "UpCloseColor");
    b.Bind(BDownColor, "DownCloseColor");
}

void TEquiVolumeEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // Forgets the pointer page when something else frees it; FormDestroy would otherwise free it a
    // second time.
    if (operation == opRemove && component == volumePage_) volumePage_ = nullptr;
}

void TEquiVolumeEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TEquiVolumeSeries>();
    if (!series) return;
    // The point gap has no binding in Loaded, so it is read here and written back by EPGapChange.
    ReadSubject(series, [&] { UDPGap->SetPosition(series->PointGap()); });
    // The pointer page goes into this page's parent, so without a parent none is added. A later
    // show keeps the page already there.
    if (Parent() && !volumePage_) {
        volumePage_ = AddPointerEditorTab(Parent(), series->VolumePointer(), "Volume");
        // Asks to be told when the page is freed, which is what lets Notification clear the
        // pointer.
        if (volumePage_) volumePage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TEquiVolumeEditor::FormDestroy(TObject*)
{
    // The member is already null when Free runs, so the removal notice it causes finds nothing
    // left to clear.
    if (volumePage_) std::exchange(volumePage_, nullptr)->Free();
}

void TEquiVolumeEditor::EPGapChange(TObject*)
{
    // A change that arrives before the page is showing, such as the position set during the read,
    // is not meant as user input and is not written.
    if (auto* s = Writable<TEquiVolumeSeries>(); s && Showing()) {
        s->SetPointGap(UDPGap->Position());
        s->NotifyBulkChange();
    }
}

void StartReversalSeriesEditorsUnit()
{
    RegisterClass(TRenkoSeriesEditor::StaticClass());
    RegisterClass(TKagiSeriesEditor::StaticClass());
    RegisterClass(TEquiVolumeEditor::StaticClass());
}
