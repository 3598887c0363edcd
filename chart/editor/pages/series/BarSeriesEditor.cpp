/*
 * Ties the controls of a bar series page to the series being edited, partly by named bindings and
 * partly by handlers that also keep dependent controls in step. The bar style has three views, the
 * combo, the gallery and the round box, and CBBarStyleChange is where they meet: the other two set
 * the combo's row and then call it. Held writes and gallerySelecting_ stop the updates it makes
 * from coming back as user choices. Editors for brushes, pens and shadows, and the gallery's
 * charts, are created when their tab is first opened.
 */
#include "chart/editor/pages/series/BarSeriesEditor.h"

#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/pages/series/StackBarSeriesEditor.h"
#include "chart/series/CustomBarSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"

#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

// BBarColorClick is not listed, since the SeriesColor binding made in Loaded calls it directly.
TV_PUBLISHED(TBarSeriesEditor)
{
    Method("FormCreate", &TBarSeriesEditor::FormCreate);
    Method("FormShow", &TBarSeriesEditor::FormShow);
    Method("FormDestroy", &TBarSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TBarSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TBarSeriesEditor::PageControl2Change);
    Method("CBBarStyleChange", &TBarSeriesEditor::CBBarStyleChange);
    Method("BarGalleryChangeChart", &TBarSeriesEditor::BarGalleryChangeChart);
    Method("CBColorEachClick", &TBarSeriesEditor::CBColorEachClick);
    Method("cbMarksOnBarClick", &TBarSeriesEditor::cbMarksOnBarClick);
    Method("cbLocationChange", &TBarSeriesEditor::cbLocationChange);
    Method("CBRoundClick", &TBarSeriesEditor::CBRoundClick);
    Method("cbBarRoundChange", &TBarSeriesEditor::cbBarRoundChange);
    Method("CBDefColorClick", &TBarSeriesEditor::CBDefColorClick);
    Method("TBConeChange", &TBarSeriesEditor::TBConeChange);
}

TBarSeriesEditor::TBarSeriesEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TBarSeriesEditor"); }

TCustomBarSeries* TBarSeriesEditor::edited() const { return dynamic_cast<TCustomBarSeries*>(Subject()); }

TCustomBarSeries* TBarSeriesEditor::writable() const { return Writable<TCustomBarSeries>(); }

void TBarSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TBarSeriesEditorControls::FindControls(*this);
    // Properties are named as text, so renaming one in the series must be matched here; the
    // compiler will not notice.
    Bindings().Bind(TBTransp, "Transparency");
    Bindings().Bind(TBSides, "Sides");
    Bindings().Bind(CBDarkBar, "Dark3D");
    Bindings().Bind(CBRelative, "GradientRelative");
    Bindings().Bind(UDBarWidth, "BarWidthPercent");
    Bindings().Bind(UDBarOffset, "OffsetPercent");
    Bindings().Bind(UDDepth, "DepthPercent");
    Bindings().Bind(CBBarSideMargins, "SideMargins");
    Bindings().Bind(CBMarksAutoPosition, "AutoMarkPosition");
    Bindings().Bind(UDBevel, "BevelSize");
    Bindings().Bind(UDDarkPen, "DarkPen");
    Bindings().Bind(UDRoundSize, "RoundSize");
    Bindings().Bind(BBarColor, "SeriesColor", {.AfterWrite = [this] { BBarColorClick(BBarColor); }});
}

void TBarSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // The stack page sits in the parent's tabs and may go first; FormDestroy must then find
    // nothing to free.
    if (component == stackPage_) stackPage_ = nullptr;
}

void TBarSeriesEditor::SubjectFreed()
{
    if (PageControl1) PageControl1->SetEnabled(false);
}

void TBarSeriesEditor::FormCreate(TObject*)
{
    // This sets the flag again, so a derived page has to call SetStackTab(false) after this has
    // run and before FormShow.
    stackTab_ = true;
    PageControl1->SetActivePage(TabOptions);
    PageControl2->SetActivePage(TabBorderOptions);
    SetAlign(alClient);
}

void TBarSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomBarSeries>();
    // Nothing the page sets while it shows is written back.
    const auto hold = HoldWrites();
    if (series) {
        TCustomBarSeries& s = *series;
        // These controls have no binding in Loaded, so they are read by hand.
        ReadSubject(series, [&] {
            CBColorEach->SetChecked(s.ColorEachPoint());
            TBCone->SetPosition(s.ConePercent());
            // The row number is the TBarStyle value. The gallery relies on the same match, so the
            // combo's rows must keep the enum's order.
            CBBarStyle->SetItemIndex(static_cast<int>(s.BarStyle()));
            cbMarksOnBar->SetChecked(s.MarksOnBar());
            cbLocation->SetItemIndex(static_cast<int>(s.MarksLocation()));
            CBRound->SetChecked(s.BarStyle() == bsRoundRectangle);
            cbBarRound->SetItemIndex(static_cast<int>(s.BarRound()));
        });
        Llocation->SetEnabled(s.MarksOnBar());
        cbLocation->SetEnabled(s.MarksOnBar());
        // Both calls look at the controls, not at the series, so they have to follow the reads
        // above.
        enableRound();
        enableBevel();
        // Per-point formats need an editor of their own, which no unit installs here.
        TabVisual->SetTabVisible(false);
        BBarColor->SetEnabled(!s.ColorEachPoint());
        refreshDefaultColor();
        // The page is added once even if the form is shown again, and only when there is a parent
        // to hold the tab.
        if (stackTab_ && !stackPage_ && Parent()) {
            stackPage_ = AddSeriesEditorTab(Parent(), TStackBarSeriesEditor::StaticClass(), series, "Stack", 1);
            if (stackPage_) stackPage_->FreeNotification(this);
        }
    }
    LocalizeControl(*this);
}

void TBarSeriesEditor::FormDestroy(TObject*)
{
    // Emptying the field first keeps the removal notice from matching a page that is being
    // destroyed.
    if (stackPage_) std::exchange(stackPage_, nullptr)->Free();
}

void TBarSeriesEditor::enableBevel()
{
    const bool bevel = CBBarStyle->ItemIndex() == bsBevel;
    SetControlsEnabled(bevel, {LBevel, EBevel, UDBevel});
}

void TBarSeriesEditor::enableRound()
{
    SetControlsEnabled(CBRound->Checked(), {UDRoundSize, ERoundSize, LRoundSize, LRoundStyle, cbBarRound});
}

void TBarSeriesEditor::BBarColorClick(TObject*) { refreshDefaultColor(); }

void TBarSeriesEditor::refreshDefaultColor()
{
    // Without the hold, checking the box here could run CBDefColorClick and reset the colour of
    // the series.
    const auto hold = HoldWrites();
    const bool automatic = edited() && !edited()->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

// ---- tabs ----

void TBarSeriesEditor::PageControl1Change(TObject*)
{
    TCustomBarSeries* s = edited();
    if (!s) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabStyle) {
        // The view has to be set before the fill, because fillGallery copies it into each chart.
        BarGallery->SetView3D(s->ParentChart() && s->ParentChart()->View3D());
        if (BarGallery->Charts().Count() == 0) fillGallery();
    } else if (page == TabPattern && TabPattern->ControlCount() == 0) {
        EmbedBrushEditor(s->BarBrush(), *TabPattern);
    } else if (page == TabTickLines && TabTickLines->ControlCount() == 0) {
        EmbedPenEditor(s->TickLines(), *TabTickLines);
    } else if (page == TabShadow && TabShadow->ControlCount() == 0) {
        EmbedShadowEditor(s->Shadow(), *TabShadow);
    } else if (page == TabEmboss && TabEmboss->ControlCount() == 0) {
        EmbedShadowEditor(s->Emboss(), *TabEmboss);
    } else if (page == TabBorder) {
        // The format tab may already be the inner active page when the border tab opens, and then
        // no inner change would build its editor.
        PageControl2Change(PageControl2);
    }
}

void TBarSeriesEditor::PageControl2Change(TObject*)
{
    if (edited() && PageControl2->ActivePage() == TabBorderFormat && !borderEditor_)
        borderEditor_ = EmbedPenEditor(edited()->BarPen(), *TabBorderFormat);
}

void TBarSeriesEditor::fillGallery()
{
    // Selecting a chart can raise BarGalleryChangeChart; the flag makes it return, so filling the
    // gallery never writes a style. It is restored on leaving the function.
    const TScopedValue selecting(gallerySelecting_, true);
    TStrings& rows = *CBBarStyle->Items();
    const bool view3D = BarGallery->View3D();
    // One chart is made per combo row, in the same order, so row, chart index and style value are
    // one number: row 2 gives chart 2, drawn with style 2.
    for (int row = 0; row < rows.Count(); ++row) {
        auto* chart = new TGalleryChart(BarGallery);
        // Repainting stays off until the sample is complete, and is turned on again as the last
        // step for each chart.
        chart->SetAutoRepaint(false);
        BarGallery->Charts().Add(chart);
        chart->SetParent(BarGallery);
        // The sample has the class of the edited series, so it draws the way that series does, and
        // the cast holds for the same reason. The caller has already checked that edited is not
        // null.
        auto* bar = static_cast<TCustomBarSeries*>(MakeSeriesOfClass(chart, chart, edited()->ClassType()));
        bar->AppendValue(100);
        bar->ResetSeriesColor();
        bar->Marks().SetVisible(false);
        bar->SetBarStyle(static_cast<TBarStyle>(row));
        chart->SetView3D(view3D);
        chart->SetHint(rows.Get(row));
        chart->SetShowHint(true);
        chart->Title()->SetText(rows.Get(row));
        BarGallery->SetupChart(*chart, false);
        chart->SetAutoRepaint(true);
    }
    BarGallery->ResizeCharts();
    const int row = CBBarStyle->ItemIndex();
    // The combo may have no row selected, and then no chart is selected either.
    if (row >= 0 && row < BarGallery->Charts().Count()) BarGallery->SetSelectedChart(BarGallery->GetChart(row));
}

// ---- style ----

void TBarSeriesEditor::CBBarStyleChange(TObject*)
{
    const int row = CBBarStyle->ItemIndex();
    auto* s = writable();
    if (!s || row < 0) return;
    s->SetBarStyle(static_cast<TBarStyle>(row));
    enableBevel();
    {
        // Changing the round box could otherwise run CBRoundClick. Choosing bsCone would clear the
        // box, the handler would then set the combo to bsRectangle, and the user's choice would be
        // lost.
        const auto hold = HoldWrites();
        CBRound->SetChecked(row == bsRoundRectangle);
        enableRound();
    }
    // The gallery is empty until the style tab has been opened, so the count is 0 and the step is
    // skipped.
    if (row < BarGallery->Charts().Count()) {
        const TScopedValue selecting(gallerySelecting_, true);
        BarGallery->SetSelectedChart(BarGallery->GetChart(row));
    }
}

void TBarSeriesEditor::BarGalleryChangeChart(TObject*)
{
    // The selection came from this page's own code, and the combo already holds the style.
    if (gallerySelecting_) return;
    const int index = BarGallery->Charts().IndexOf(BarGallery->SelectedChart());
    if (index < 0) return;
    CBBarStyle->SetItemIndex(index);
    // The handler is called directly, so the write does not depend on the combo raising a change
    // for a row set in code.
    CBBarStyleChange(CBBarStyle);
}

void TBarSeriesEditor::CBRoundClick(TObject*)
{
    // The page itself sets this box while writes are held, and going on then would replace the
    // style just loaded or chosen.
    if (!writable()) return;
    // Clearing the box always leads to bsRectangle; the style held before rounding is not
    // remembered.
    CBBarStyle->SetItemIndex(CBRound->Checked() ? bsRoundRectangle : bsRectangle);
    CBBarStyleChange(CBBarStyle);
    enableRound();
    // The rounding shown in the combo is written along with the style, so that the series and the
    // control agree.
    cbBarRoundChange(cbBarRound);
}

void TBarSeriesEditor::cbBarRoundChange(TObject*)
{
    if (auto* s = writable(); s && cbBarRound->ItemIndex() >= 0)
        s->SetBarRound(static_cast<TBarRound>(cbBarRound->ItemIndex()));
}

// ---- options ----

void TBarSeriesEditor::CBColorEachClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetColorEachPoint(CBColorEach->Checked());
    // The button follows the value read back from the series rather than the box.
    BBarColor->SetEnabled(!s->ColorEachPoint());
    if (BBarColor->Enabled()) BBarColor->Repaint();
}

void TBarSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    // Only checking the box acts. It is then disabled, and refreshDefaultColor enables it again
    // once a colour is stored.
    if (!s || !CBDefColor->Checked()) return;
    s->ResetSeriesColor();
    BBarColor->Repaint();
    CBDefColor->SetEnabled(false);
}


// Only a user's move writes: loading a cone percent must not turn the style into a cone.
void TBarSeriesEditor::TBConeChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetConePercent(TBCone->Position());
    // Only a percent strictly between the ends changes the style: 40 switches to bsCone, while 0
    // and 100 leave the style as it is.
    if (s->ConePercent() > 0 && s->ConePercent() < 100) s->SetBarStyle(bsCone);
}

// ---- marks ----

void TBarSeriesEditor::cbMarksOnBarClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetMarksOnBar(cbMarksOnBar->Checked());
    Llocation->SetEnabled(s->MarksOnBar());
    cbLocation->SetEnabled(s->MarksOnBar());
    // The location shown in the combo is written together with the switch; with no row selected
    // nothing is written.
    cbLocationChange(cbLocation);
}

void TBarSeriesEditor::cbLocationChange(TObject*)
{
    if (auto* s = writable(); s && cbLocation->ItemIndex() >= 0)
        s->SetMarksLocation(static_cast<TMarksLocation>(cbLocation->ItemIndex()));
}

void StartBarSeriesEditorUnit() { RegisterInControlGroup(TBarSeriesEditor::StaticClass()); }
