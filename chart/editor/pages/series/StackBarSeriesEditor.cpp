/*
 * Implements the page that sets how bars of several series share a slot, along with the origin and
 * the self-stack position. The combo row, the gallery chart index and the TMultiBar value are the
 * same number, and the code converts between them by plain casts. A combo change writes the
 * series, refreshes the enabled state and selects the matching chart; a gallery click sets the
 * combo and goes down the same path. The gallery is built by a timer after the page shows, and
 * gallerySelecting_ keeps selections made by code from being taken for clicks.
 */
#include "chart/editor/pages/series/StackBarSeriesEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesMarks.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series/BarSeries.h"
#include "chart/series/HorizBarSeries.h"
#include "chart/series/SeriesShared.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TStackBarSeriesEditor)
{
    Method("FormCreate", &TStackBarSeriesEditor::FormCreate);
    Method("FormShow", &TStackBarSeriesEditor::FormShow);
    Method("CBMultiBarChange", &TStackBarSeriesEditor::CBMultiBarChange);
    Method("CBYOriginClick", &TStackBarSeriesEditor::CBYOriginClick);
    Method("EYOriginChange", &TStackBarSeriesEditor::EYOriginChange);
    Method("CBSelfStackPosClick", &TStackBarSeriesEditor::CBSelfStackPosClick);
    Method("ESelfStackPosChange", &TStackBarSeriesEditor::ESelfStackPosChange);
    Method("MultiBarGalleryChangeChart", &TStackBarSeriesEditor::MultiBarGalleryChangeChart);
    Method("Timer1Timer", &TStackBarSeriesEditor::Timer1Timer);
}

TStackBarSeriesEditor::TStackBarSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TStackBarSeriesEditor");
}

// Used for reading and for enabling controls. Handlers that write go through writable(), which
// they check for null.
TCustomBarSeries* TStackBarSeriesEditor::edited() const { return dynamic_cast<TCustomBarSeries*>(Subject()); }

TCustomBarSeries* TStackBarSeriesEditor::writable() const { return Writable<TCustomBarSeries>(); }

void TStackBarSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TStackBarSeriesEditorControls::FindControls(*this);
    // Only the stack group is bound by name; the other values are read in FormShow and written by
    // their own handlers.
    Bindings().Bind(UDGroup, "StackGroup");
}

void TStackBarSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
}

void TStackBarSeriesEditor::FormShow(TObject*)
{
    // Nothing the page sets while it shows is written back.
    const auto hold = HoldWrites();
    if (auto* series = TaggedSubject<TCustomBarSeries>()) {
        ReadSubject(series, [&] {
            CBYOrigin->SetChecked(series->UseYOrigin());
            EYOrigin->SetText(FloatToStr(series->YOrigin()));
            EYOrigin->SetEnabled(series->UseYOrigin());
            CBMultiBar->SetItemIndex(static_cast<int>(series->MultiBar()));
            CBSelfStackPos->SetChecked(series->SelfStack()->UsePosition());
            ESelfStackPos->SetText(FloatToStr(series->SelfStack()->Position()));
        });
        // Has to follow the read, because it works from the combo row that was just set.
        refreshControls();
    }
    // Starts the timer whose tick builds the gallery, even when there is no bar series to show.
    Timer1->SetEnabled(true);
    LocalizeControl(*this);
}

void TStackBarSeriesEditor::refreshControls()
{
    const int row = CBMultiBar->ItemIndex();
    // The group controls matter only for the two stacked modes, so they are disabled on other
    // rows.
    const bool stacked = row == mbStacked || row == mbStacked100;
    SetControlsEnabled(stacked, {LGroup, EGroup, UDGroup});
    const bool self = row == mbSelfStack;
    CBSelfStackPos->SetEnabled(self);
    // The position field needs both the self-stack row and the option switched on. With the row
    // chosen but the option off, the checkbox is enabled while the field and its label stay
    // disabled.
    const bool position = self && edited() && edited()->SelfStack()->UsePosition();
    LSelfStackPos->SetEnabled(position);
    ESelfStackPos->SetEnabled(position);
}

void TStackBarSeriesEditor::selectGalleryRow()
{
    const int row = CBMultiBar->ItemIndex();
    // Covers an empty combo selection (-1) and a gallery that is not built yet, where the count is
    // 0 and no row is valid.
    if (row < 0 || row >= MultiBarGallery->Charts().Count()) return;
    // The flag is up while the chart is selected and goes back when the function returns, so
    // MultiBarGalleryChangeChart ignores this selection instead of writing the mode again.
    const TScopedValue selecting(gallerySelecting_, true);
    MultiBarGallery->SetSelectedChart(MultiBarGallery->GetChart(row));
}

void TStackBarSeriesEditor::CBMultiBarChange(TObject*)
{
    auto* s = writable();
    if (!s || CBMultiBar->ItemIndex() < 0) return;
    s->SetMultiBar(static_cast<TMultiBar>(CBMultiBar->ItemIndex()));
    refreshControls();
    selectGalleryRow();
}

void TStackBarSeriesEditor::CBYOriginClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetUseYOrigin(CBYOrigin->Checked());
    EYOrigin->SetEnabled(s->UseYOrigin());
    // The focus moves to the field so a value can be typed at once, but only if the field can take
    // it.
    if (EYOrigin->Enabled() && EYOrigin->CanFocus()) EYOrigin->SetFocus();
}

void TStackBarSeriesEditor::EYOriginChange(TObject*)
{
    double value;
    // value starts out unset and is used only after TypedNumber has returned true, so text that
    // gives no number leaves the origin as it was.
    if (auto* s = writable(); s && TypedNumber(*EYOrigin, FloatToStr(s->YOrigin()), value)) s->SetYOrigin(value);
}

void TStackBarSeriesEditor::CBSelfStackPosClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SelfStack()->SetUsePosition(CBSelfStackPos->Checked());
    // Runs after the write because it reads UsePosition back from the series to decide whether the
    // field is enabled.
    refreshControls();
    if (ESelfStackPos->Enabled() && ESelfStackPos->CanFocus()) ESelfStackPos->SetFocus();
}

void TStackBarSeriesEditor::ESelfStackPosChange(TObject*)
{
    double value;
    if (auto* s = writable(); s && TypedNumber(*ESelfStackPos, FloatToStr(s->SelfStack()->Position()), value))
        s->SelfStack()->SetPosition(value);
}

void TStackBarSeriesEditor::MultiBarGalleryChangeChart(TObject*)
{
    if (gallerySelecting_) return;
    const int index = MultiBarGallery->Charts().IndexOf(MultiBarGallery->SelectedChart());
    // A selection that is not among the charts gives -1 and must not reach the combo, where it
    // would clear the row.
    if (index < 0) return;
    CBMultiBar->SetItemIndex(index);
    // Goes through the combo's handler so a gallery click writes and refreshes exactly as a combo
    // change does.
    CBMultiBarChange(CBMultiBar);
}

void TStackBarSeriesEditor::Timer1Timer(TObject*)
{
    // Makes the timer fire once per show; the check below then keeps a later show from building
    // the gallery again.
    Timer1->SetEnabled(false);
    if (MultiBarGallery->Charts().Count() > 0) return;
    const TScopedValue selecting(gallerySelecting_, true);
    // Two columns by three rows give six cells, one for each stacking mode.
    MultiBarGallery->SetNumCols(2);
    MultiBarGallery->SetNumRows(3);
    // The samples lie the same way as the edited series, and are vertical when there is none.
    const bool vertical = !edited() || !edited()->Is<THorizBarSeries>();
    const TMetaClass& barClass = vertical ? TBarSeries::StaticClass() : THorizBarSeries::StaticClass();
    TStrings& rows = *CBMultiBar->Items();
    for (int row = 0; row < rows.Count(); ++row) {
        auto* chart = new TGalleryChart(MultiBarGallery);
        // Repainting stays off until the chart is fully set up, which saves a redraw at each step.
        chart->SetAutoRepaint(false);
        MultiBarGallery->Charts().Add(chart);
        chart->SetParent(MultiBarGallery);
        // Two series of two points each are enough to tell the modes apart: stacked, the bars
        // reach 50 + 20 = 70 and 80 + 60 = 140.
        const double values[2][2] = {{50, 80}, {20, 60}};
        for (const auto& pair : values) {
            auto* bar = static_cast<TCustomBarSeries*>(MakeSeriesOfClass(chart, chart, barClass));
            // The row number is cast straight to the mode, so the combo's items must stay in the
            // order of TMultiBar.
            bar->SetMultiBar(static_cast<TMultiBar>(row));
            bar->Marks().SetVisible(false);
            bar->AppendValue(pair[0]);
            bar->AppendValue(pair[1]);
        }
        chart->SetHint(rows.Get(row));
        chart->SetShowHint(true);
        chart->Title()->SetText(rows.Get(row));
        // Borrows the palette of the edited series' chart, if it has one, so the samples match its
        // colours.
        if (edited() && edited()->ParentChart()) chart->SetColorPalette(edited()->ParentChart()->ColorPalette());
        chart->LeftAxis()->SetLabels(false);
        chart->View3DOptions()->SetOrthogonal(true);
        MultiBarGallery->SetupChart(*chart, false);
        chart->SetAutoRepaint(true);
    }
    MultiBarGallery->ResizeCharts();
    gallerySelecting_ = false;
    // Selects the current mode now, as calls made while the gallery was empty returned without
    // doing anything.
    selectGalleryRow();
}

void StartStackBarSeriesEditorUnit() { RegisterClass(TStackBarSeriesEditor::StaticClass()); }
