/*
 * Implements the editor pages for histogram and error series. Both bind most controls to series
 * properties in Loaded, read the tagged series in FormShow and embed pen or brush editors when a
 * tab is first opened. The error page serves plain error series and error bar series alike: for
 * error bars it shortens the style list, shifts the row numbers to match and adds a bar page
 * beside itself, which it watches and later frees.
 */
#include "chart/editor/pages/series/StatisticSeriesEditors.h"

#include <cmath>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/series/ErrorSeries.h"
#include "chart/series/HistogramSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(THistogramSeriesEditor)
{
    Method("FormCreate", &THistogramSeriesEditor::FormCreate);
    Method("FormShow", &THistogramSeriesEditor::FormShow);
    Method("PageControl1Change", &THistogramSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TErrorSeriesEditor)
{
    Method("FormCreate", &TErrorSeriesEditor::FormCreate);
    Method("FormShow", &TErrorSeriesEditor::FormShow);
    Method("FormDestroy", &TErrorSeriesEditor::FormDestroy);
    Method("RGStyleClick", &TErrorSeriesEditor::RGStyleClick);
    Method("PageControl1Change", &TErrorSeriesEditor::PageControl1Change);
}

// ---- histogram ----

THistogramSeriesEditor::THistogramSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "THistogramSeriesEditor");
}

void THistogramSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    THistogramSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDTransp, "Transparency");
    // One area colour only while each point has none of its own.
    b.Bind(CBColorEach, "ColorEachPoint", {.AfterWrite = [this] { BAreaColor->SetEnabled(!CBColorEach->Checked()); }});
    b.Bind(BAreaColor, "SeriesColor");
    // The origin fields follow the checkbox, so they can be edited only while the series uses its
    // own origin.
    b.Bind(CBUseOrigin, "UseYOrigin",
           {.AfterWrite = [this] { SetControlsEnabled(CBUseOrigin->Checked(), {EOrigin, UDOrigin}); }});
    b.Bind(UDOrigin, "YOrigin", {.OnlyWhileShowing = true});
}

void THistogramSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void THistogramSeriesEditor::FormShow(TObject*)
{
    // The page is localized even when no histogram is tagged; only the read depends on the series.
    if (auto* series = TaggedSubject<THistogramSeries>()) ReadSubject(series);
    LocalizeControl(*this);
}

void THistogramSeriesEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    auto* series = dynamic_cast<THistogramSeries*>(Subject());
    // A tab that already holds controls was filled on an earlier visit and is left alone.
    if (!series || page->ControlCount() > 0) return;
    if (page == TabBorder)
        EmbedPenEditor(series->Pen(), *TabBorder);
    else if (page == TabLines)
        EmbedPenEditor(series->LinesPen(), *TabLines);
    else if (page == TabPattern)
        EmbedBrushEditor(series->Brush(), *TabPattern);
}

// ---- error ----

TErrorSeriesEditor::TErrorSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TErrorSeriesEditor");
}

TCustomErrorSeries* TErrorSeriesEditor::series() const { return dynamic_cast<TCustomErrorSeries*>(Subject()); }

void TErrorSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TErrorSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDBarWidth, "ErrorWidth");
    b.Bind(RGWidthUnit, "ErrorWidthUnits");
    b.Bind(CBColorEach, "ColorEachPoint");
    // The button edits the series colour, the colour its legend shows; the pen page shows it too.
    b.Bind(BColor, "SeriesColor", {.AfterWrite = [this] {
               if (borderEditor_) borderEditor_->BColor->Repaint();
           }});
}

void TErrorSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // Clears the pointer when the bar page is freed elsewhere, so that FormDestroy does not free
    // it again.
    if (operation == opRemove && component == barPage_) barPage_ = nullptr;
}

void TErrorSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

// Error bar series do not offer the first three styles, so their list starts at style 3. Row 1
// then stands for style 1 + 3 = 4, while for other error series row and style are equal. Reading
// subtracts this offset and RGStyleClick adds it back.
int TErrorSeriesEditor::styleOffset() const { return series() && series()->Is<TErrorBarSeries>() ? 3 : 0; }

void TErrorSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomErrorSeries>();
    if (!series) return;
    // Must be worked out before ReadSubject, which makes the series the subject; afterwards the
    // two would be equal.
    const bool first = Subject() != series;
    ReadSubject(series, [&] {
        // Each deletion moves the rest up, so removing row 0 three times drops the first three
        // styles. The check on first keeps a repeated show of the same series from cutting the
        // list again.
        if (first && styleOffset() > 0)
            for (int i = 0; i < 3; ++i) RGStyle->Items()->Delete(0);
        RGStyle->SetEnabled(RGStyle->Visible());
        // Turns the style into its row in the shortened list: style 4 on an error bar series
        // becomes row 4 - 3 = 1.
        RGStyle->SetItemIndex(static_cast<int>(series->ErrorStyle()) - styleOffset());
    });
    // Only error bar series get the extra page. It is added once and needs a parent to hold it.
    if (series->Is<TErrorBarSeries>() && !barPage_ && Parent()) {
        // The cast relies on the page being made from the TBarSeriesEditor class passed in the
        // same call.
        barPage_ = static_cast<TBarSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TBarSeriesEditor::StaticClass(), series, "Bar", 1));
        if (barPage_) barPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TErrorSeriesEditor::FormDestroy(TObject*)
{
    // Emptied before Free, so the notice sent during the freeing no longer matches the member.
    if (barPage_) std::exchange(barPage_, nullptr)->Free();
}

void TErrorSeriesEditor::RGStyleClick(TObject*)
{
    // Written only while showing: the style list is cut to the error bar's styles on showing.
    if (auto* s = Writable<TCustomErrorSeries>(); s && Showing() && RGStyle->ItemIndex() >= 0)
        s->SetErrorStyle(static_cast<TErrorSeriesStyle>(RGStyle->ItemIndex() + styleOffset()));
}

void TErrorSeriesEditor::PageControl1Change(TObject*)
{
    // Here the kept pointer, not the tab's child count, tells whether the editor exists; the
    // colour binding in Loaded uses it too, to repaint the pen page's button.
    if (!series() || PageControl1->ActivePage() != TabBorder || borderEditor_) return;
    borderEditor_ = EmbedPenEditor(series()->ErrorPen(), *TabBorder);
    borderEditor_->SetOnChange([this](TObject*) {
        // The series is looked up on each change instead of being captured, so the handler follows
        // the current subject. For plain error series the pen's colour is copied to the series
        // colour; error bar series keep theirs.
        TCustomErrorSeries* s = series();
        if (s && !s->Is<TErrorBarSeries>() && s->ErrorPen()) s->SetSeriesColor(s->ErrorPen()->Color());
    });
}

void StartStatisticSeriesEditorsUnit()
{
    RegisterClass(THistogramSeriesEditor::StaticClass());
    RegisterClass(TErrorSeriesEditor::StaticClass());
}
