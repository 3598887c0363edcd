/*
 * Runs the editor pages of three chart series, from loading their controls to writing edits back
 * into the series. Loaded finds the controls and ties many of them to properties by name. FormShow
 * fetches the series and reads it into the controls, and later edits go out through the bindings
 * or through the handlers published below. Loading has to come first, as the handlers use the
 * control pointers it sets. Pen and brush editors are embedded when their tab is first opened and
 * work on the series' own pen and brush.
 */
#include "chart/editor/pages/series/FunnelSeriesEditors.h"

#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

// Handlers are published under their names as text. The compiler checks the member pointer but not
// the string, so renaming a handler means changing both.
TV_PUBLISHED(TFunnelSeriesEditor)
{
    Method("FormCreate", &TFunnelSeriesEditor::FormCreate);
    Method("FormShow", &TFunnelSeriesEditor::FormShow);
    Method("Button1Click", &TFunnelSeriesEditor::Button1Click);
}

TV_PUBLISHED(TPyramidSeriesEditor)
{
    Method("FormCreate", &TPyramidSeriesEditor::FormCreate);
    Method("FormShow", &TPyramidSeriesEditor::FormShow);
    Method("PageControl1Change", &TPyramidSeriesEditor::PageControl1Change);
    Method("CBDefColorClick", &TPyramidSeriesEditor::CBDefColorClick);
}

TV_PUBLISHED(TVolumePipeSeriesEditor)
{
    Method("FormCreate", &TVolumePipeSeriesEditor::FormCreate);
    Method("FormShow", &TVolumePipeSeriesEditor::FormShow);
    Method("CheckBox1Click", &TVolumePipeSeriesEditor::CheckBox1Click);
    Method("Edit2Change", &TVolumePipeSeriesEditor::Edit2Change);
    Method("CBDirectionChange", &TVolumePipeSeriesEditor::CBDirectionChange);
    Method("PageControl1Change", &TVolumePipeSeriesEditor::PageControl1Change);
}

namespace {

// The pen or brush editor of the tab just shown, made on its first visit only.
void EmbedOnFirstVisit(TTabSheet* shown, TTabSheet* tab, TPen* pen)
{
    // A tab with no child controls counts as not yet visited, so a tab passed here must start out
    // empty; a control placed on it at design time would keep its editor from being made.
    if (shown == tab && tab->ControlCount() == 0) EmbedPenEditor(pen, *tab);
}

// The same test for a brush; the pointer type at the call picks the overload.
void EmbedOnFirstVisit(TTabSheet* shown, TTabSheet* tab, TZebBrush* brush)
{
    if (shown == tab && tab->ControlCount() == 0) EmbedBrushEditor(brush, *tab);
}

}  // namespace

// ---- funnel ----

TFunnelSeriesEditor::TFunnelSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TFunnelSeriesEditor");
}

void TFunnelSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TFunnelSeriesEditorControls::FindControls(*this);
    // The bindings take the control pointers, so FindControls has to run before this line.
    Bindings().Bind(DifLimit, "DifferenceLimit", {.OnlyWhileShowing = true});
    Bindings().Bind(AboveColor, "AboveColor");
    Bindings().Bind(WithinColor, "WithinColor");
    Bindings().Bind(BelowColor, "BelowColor");
}

void TFunnelSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TFunnelSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TFunnelSeries>();
    if (!series) return;
    // The pen buttons are linked here rather than in Loaded, because the pens belong to the series
    // and no series is fetched before the page shows.
    ReadSubject(series, [&] {
        ButtonPen1->LinkPen(series->LinesPen());
        ButtonPen2->LinkPen(series->Pen());
    });
    LocalizeControl(*this);
}

void TFunnelSeriesEditor::Button1Click(TObject*)
{
    // The dialog gets the series' own brush; without a funnel series as subject the click does
    // nothing.
    if (auto* series = dynamic_cast<TFunnelSeries*>(Subject())) EditBrush(this, series->Brush());
}

// ---- pyramid ----

TPyramidSeriesEditor::TPyramidSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TPyramidSeriesEditor");
}

TPyramidSeries* TPyramidSeriesEditor::series() const { return dynamic_cast<TPyramidSeries*>(Subject()); }

void TPyramidSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TPyramidSeriesEditorControls::FindControls(*this);
    Bindings().Bind(UDSize, "SizePercent");
    Bindings().Bind(TBTransp, "Transparency");
    // One colour for all points only while each point has none of its own.
    Bindings().Bind(CBColorEach, "ColorEachPoint",
                    {.AfterWrite = [this] { BColor->SetEnabled(!CBColorEach->Checked()); }});
    // A written colour can change whether the series counts as having its own colour, so the
    // default-colour box is worked out again after the write.
    Bindings().Bind(BColor, "SeriesColor", {.AfterWrite = [this] { refreshDefaultColor(); }});
}

void TPyramidSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TPyramidSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TPyramidSeries>();
    if (!series) return;
    ReadSubject(series);
    LocalizeControl(*this);
}

// Derives the default-colour box from the series: ticked and disabled while no own colour is
// stored, unticked and enabled otherwise. A disabled box cannot be unticked by hand; picking a
// colour in BColor does that.
void TPyramidSeriesEditor::refreshDefaultColor()
{
    // Setting the tick can raise the box's click handler, which would reset the colour, so the
    // hold is taken first and lasts to the end of the method.
    const auto hold = HoldWrites();
    const bool automatic = series() && !series()->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void TPyramidSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = Writable<TPyramidSeries>();
    // Unticking has no effect of its own; an own colour comes from choosing one in BColor.
    if (!s || !CBDefColor->Checked()) return;
    s->ResetSeriesColor();
    // The reset went past BColor's binding, so the button is redrawn by hand.
    BColor->Repaint();
    CBDefColor->SetEnabled(false);
}

void TPyramidSeriesEditor::PageControl1Change(TObject*)
{
    TPyramidSeries* s = series();
    if (!s) return;
    TTabSheet* shown = PageControl1->ActivePage();
    EmbedOnFirstVisit(shown, TabBorder, s->Pen());
    EmbedOnFirstVisit(shown, TabPattern, s->Brush());
}

// ---- volume pipe ----

TVolumePipeSeriesEditor::TVolumePipeSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TVolumePipeSeriesEditor");
}

TVolumePipeSeries* TVolumePipeSeriesEditor::writable() const { return Writable<TVolumePipeSeries>(); }

void TVolumePipeSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TVolumePipeSeriesEditorControls::FindControls(*this);
    Bindings().Bind(CheckGradient, "Gradient.Visible");
    Bindings().Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
}

void TVolumePipeSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TVolumePipeSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TVolumePipeSeries>();
    if (!series) return;
    ReadSubject(series, [&] {
        Edit2->SetText(IntToStr(series->ConePercent()));
        // The combo knows two directions: gdTopBottom is item 0 and a different one shows as item
        // 1. Reading leaves the series alone, so a direction outside the pair stays until an item
        // is picked.
        CBDirection->SetItemIndex(series->Gradient()->Direction() != gdTopBottom ? 1 : 0);
    });
    LocalizeControl(*this);
}

void TVolumePipeSeriesEditor::Edit2Change(TObject*)
{
    // Text that is no whole number yet (an emptied field, a lone "-") leaves the cone as it is.
    int value = 0;
    // s is tested before its cone is read for the text argument, so a null series ends the
    // condition there.
    if (auto* s = writable(); s && TypedWholeNumber(*Edit2, IntToStr(s->ConePercent()), value))
        s->SetConePercent(value);
}

void TVolumePipeSeriesEditor::CBDirectionChange(TObject*)
{
    // Item 1 writes gdRightLeft; anything else, including no selection (-1), writes gdTopBottom.
    if (auto* s = writable()) s->Gradient()->SetDirection(CBDirection->ItemIndex() == 1 ? gdRightLeft : gdTopBottom);
}

void TVolumePipeSeriesEditor::CheckBox1Click(TObject*)
{
    // Ticked means no fill. Unticking writes bsSolid, whatever style the brush had before.
    if (auto* s = writable()) s->Brush()->SetStyle(CheckBox1->Checked() ? bsClear : bsSolid);
}

void TVolumePipeSeriesEditor::PageControl1Change(TObject*)
{
    auto* s = dynamic_cast<TVolumePipeSeries*>(Subject());
    if (!s) return;
    // At most one of the calls below matches the shown tab, and a tab already filled is left
    // alone.
    TTabSheet* shown = PageControl1->ActivePage();
    EmbedOnFirstVisit(shown, TabBorder, s->Pen());
    EmbedOnFirstVisit(shown, TabLines, s->LinesPen());
    EmbedOnFirstVisit(shown, TabPattern, s->Brush());
}

void StartFunnelSeriesEditorsUnit()
{
    RegisterClass(TFunnelSeriesEditor::StaticClass());
    RegisterClass(TPyramidSeriesEditor::StaticClass());
    RegisterClass(TVolumePipeSeriesEditor::StaticClass());
}
