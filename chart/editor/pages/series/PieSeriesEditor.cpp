/*
 * Runs the pie and donut pages. Most pie controls are tied in Loaded to property names of the
 * series, and FormShow takes the series from Tag and fills the page from it; the palette and the
 * donut hole size are written by hand. Frame, gradient, pen and legend editors are embedded when
 * their tab is first opened. The donut page adds a pie page, which in turn adds a circled page;
 * each holder frees its child in FormDestroy and clears its pointer in Notification if the child
 * goes first.
 */
#include "chart/editor/pages/series/PieSeriesEditor.h"

#include <algorithm>
#include <utility>

#include "chart/canvas/Gradient.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/LegendPage.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/FramedBorderEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PieSettings.h"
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
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// The edge combo lists "None" first; the series' styles start with flat.
constexpr TEdgeStyle EdgeRows[] = {edNone, edFlat, edCurved};

// Finds the row by searching EdgeRows, so edFlat gives 1 and edCurved gives 2. A style missing
// from the table falls back to row 0, "None".
int EdgeRow(TEdgeStyle style)
{
    for (int row = 0; row < 3; ++row)
        if (EdgeRows[row] == style) return row;
    return 0;
}

}  // namespace

// Only the palette combo has a change handler of its own, because it writes the chart; the other
// controls go through the bindings made in Loaded.
TV_PUBLISHED(TPieSeriesEditor)
{
    Method("FormCreate", &TPieSeriesEditor::FormCreate);
    Method("FormShow", &TPieSeriesEditor::FormShow);
    Method("FormDestroy", &TPieSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TPieSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TPieSeriesEditor::PageControl2Change);
    Method("PageControl3Change", &TPieSeriesEditor::PageControl3Change);
    Method("CBPaletteChange", &TPieSeriesEditor::CBPaletteChange);
}

TV_PUBLISHED(TDonutSeriesEditor)
{
    Method("FormCreate", &TDonutSeriesEditor::FormCreate);
    Method("FormShow", &TDonutSeriesEditor::FormShow);
    Method("FormDestroy", &TDonutSeriesEditor::FormDestroy);
    Method("EDonutChange", &TDonutSeriesEditor::EDonutChange);
}

TPieSeriesEditor::TPieSeriesEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TPieSeriesEditor"); }

TPieSeries* TPieSeriesEditor::series() const { return dynamic_cast<TPieSeries*>(Subject()); }

void TPieSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    // Must come before the first Bind, which is handed the control pointers found here.
    TPieSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDExpBig, "ExplodeBiggest");
    b.Bind(CBDark3d, "Dark3D");
    b.Bind(CBPatterns, "UsePatterns");
    b.Bind(CBMultiple, "MultiPie");
    b.Bind(EOtherLabel, "OtherSlice.Text");
    b.Bind(UDAngleSize, "AngleSize");
    b.Bind(CBMarksAutoPosition, "AutoMarkPosition");
    b.Bind(TBDark, "DarkPen");
    b.Bind(CBVertCenter, "PieMarks.VertCenter");
    b.Bind(CBMarksInside, "PieMarks.InsideSlice");
    b.Bind(CBRotateStyle, "PieMarks.RotateStyle");
    b.Bind(CBMarksEmpty, "PieMarks.EmptySlice");
    b.Bind(CBBevelBorder, "Bevel.UseBorder");
    b.Bind(TBTransp, "Transparency");
    b.Bind(BColor, "SeriesColor");
    // One colour and a palette only while each slice has none / has its own.
    b.Bind(CBColorEach, "ColorEachPoint", {.AfterWrite = [this] {
               BColor->SetEnabled(!CBColorEach->Checked());
               // The palette belongs to the chart, so the combo also stays disabled for a series
               // that has no chart.
               CBPalette->SetEnabled(series() && series()->ParentChart() && CBColorEach->Checked());
           }});
    // The edge combo lists "None" first; the series' styles start with flat.
    b.Bind(CBEdgeStyle, "EdgeStyle",
           {.ToControl = [](double style) { return EdgeRow(static_cast<TEdgeStyle>(static_cast<int>(style))); },
            .ToProperty = [](double row) { return EdgeRows[std::clamp(static_cast<int>(row), 0, 2)]; }});
    b.Bind(TBBevel, "BevelPercent", {.ValueLabel = LBevelPerc, .OnlyWhileShowing = true});
    b.Bind(TBBevelBright, "Bevel.Bright", {.ValueLabel = LBevelBright});
    b.Bind(CBOther, "OtherSlice.Style", {.AfterWrite = [this] { enableOther(); }});
    // While the user types, a text that is not a number yet keeps the threshold.
    b.Bind(EOtherValue, "OtherSlice.Value", NumberText());
    b.Bind(CBRotated, "PieMarks.Rotated", {.AfterWrite = [this] { CBRotateStyle->SetEnabled(CBRotated->Checked()); }});
    b.Bind(TBLegSize, "PieMarks.LegSize", {.ValueLabel = LLegSize});
    b.Bind(TBBright, "GradientBright", {.ValueLabel = LBright});
}

// The circled page can be freed by someone else first. Clearing the pointer keeps FormDestroy from
// freeing it again; the notice arrives because EnsureCircledEditor asked for it.
void TPieSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation == opRemove && component == circledPage_) circledPage_ = nullptr;
}

// Disables the whole page once the series is gone, as its controls have nothing left to write. The
// test allows a call while PageControl1 is not set.
void TPieSeriesEditor::SubjectFreed()
{
    if (PageControl1) PageControl1->SetEnabled(false);
}

void TPieSeriesEditor::FormCreate(TObject*)
{
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(TabOptions);
}

void TPieSeriesEditor::FormShow(TObject*)
{
    if (auto* series = TaggedSubject<TPieSeries>()) {
        ReadSubject(series, [&] {
            TCustomAxisPanel* chart = series->ParentChart();
            // The dark 3-D sides matter only in a 3-D view, so a flat chart, or none, disables the
            // box.
            CBDark3d->SetEnabled(chart && chart->View3D());
            // Emptied at each show, or a second show would list every palette twice.
            CBPalette->Items()->Clear();
            GetNamedPalettes()->ListNames(*CBPalette->Items(), true);
            auto* custom = dynamic_cast<TCustomChart*>(chart);
            // Rows are one ahead of the palette index: index -1 selects row 0 and index 2 selects
            // row 3. CBPaletteChange takes the one off again.
            CBPalette->SetItemIndex(custom ? custom->ColorPaletteIndex() + 1 : 0);
        });
        // Runs after the read because EnsureCircledEditor works on series(), that is, on the
        // subject.
        EnsureCircledEditor();
        // Outside a series form the circled settings get a tab of this page.
        if (circledPage_ && !circledPage_->Parent()) {
            // Happens once: after embedding, the circled page has a parent, so the next show skips
            // this block.
            auto* tab = new TTabSheet(this);
            tab->SetPageControl(PageControl1);
            tab->SetCaption("Circled");
            circledPage_->SetAlign(alClient);
            EmbedEditorForm(*circledPage_, *tab, reinterpret_cast<std::int64_t>(series));
        }
    }
    PageControl1->SetActivePage(TabOptions);
    // Comes after the "Circled" tab is added, so that its caption is already in place.
    LocalizeControl(*this);
}

// May be called repeatedly, by this page and by the donut page: it does nothing when the circled
// page exists or there is no series yet.
void TPieSeriesEditor::EnsureCircledEditor()
{
    if (circledPage_ || !series()) return;
    circledPage_ = AddCircledEditorTab(*this, series());
    if (circledPage_) circledPage_->FreeNotification(this);
}

void TPieSeriesEditor::FormDestroy(TObject*)
{
    // The pointer is cleared before Free, so the removal notice sent meanwhile no longer matches
    // it.
    if (circledPage_) std::exchange(circledPage_, nullptr)->Free();
}

// Fills a tab when it is first opened, using its control count to tell whether that was done. The
// frame tab starts empty, while the gradient tab has one control of its own, so there a count of 1
// means "not filled yet". Adding a control to either tab in the form means changing its number
// here.
void TPieSeriesEditor::PageControl1Change(TObject*)
{
    TPieSeries* s = series();
    if (!s) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabFrame && TabFrame->ControlCount() == 0) {
        EmbedFramedBorderEditor(*TabFrame, s->Frame());
    } else if (page == TabGradient && TabGradient->ControlCount() == 1) {
        EmbedGradientEditor(s->Gradient(), *TabGradient);
    } else if (page == PageControl2->Parent()) {
        // Opening the outer tab raises no change of the inner page control, so its front tab is
        // filled from here.
        PageControl2Change(PageControl2);
    }
}

void TPieSeriesEditor::PageControl2Change(TObject*)
{
    if (series() && PageControl2->ActivePage() == TabPen && TabPen->ControlCount() == 0)
        EmbedPenEditor(series()->PiePen(), *TabPen);
}

// Embeds the legend page of the "Other" slice on the first visit to its tab; the page is owned by
// this editor.
void TPieSeriesEditor::PageControl3Change(TObject*)
{
    if (!series() || PageControl3->ActivePage() != TabGroupLegend || TabGroupLegend->ControlCount() != 0) return;
    auto* page = TFormZebLegend::CreateForLegend(this, series()->OtherSlice()->Legend());
    page->SetAlign(alClient);
    EmbedForm(*page, *TabGroupLegend);
}

// Row 0 means no grouping, and -1 (nothing selected) is treated alike: threshold and label are
// then disabled.
void TPieSeriesEditor::enableOther()
{
    const bool grouped = CBOther->ItemIndex() > 0;
    EOtherValue->SetEnabled(grouped);
    EOtherLabel->SetEnabled(grouped);
}

// Row 3 sets palette index 2 and row 0 sets -1. An empty selection must return early, or it would
// write -2.
void TPieSeriesEditor::CBPaletteChange(TObject*)
{
    auto* s = Writable<TPieSeries>();
    if (!s || CBPalette->ItemIndex() < 0) return;
    if (auto* chart = dynamic_cast<TCustomChart*>(s->ParentChart())) chart->SetColorPaletteIndex(CBPalette->ItemIndex() - 1);
}

// ---- donut ----

TDonutSeriesEditor::TDonutSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TDonutSeriesEditor");
}

void TDonutSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TDonutSeriesEditorControls::FindControls(*this);
}

void TDonutSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation == opRemove && component == piePage_) piePage_ = nullptr;
}

void TDonutSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

// The pie page is added only once and only when this page has a parent to add it to; the hole size
// is read again at each show.
void TDonutSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TPieSeries>();
    if (!series) return;
    if (!piePage_ && Parent()) {
        piePage_ = static_cast<TPieSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TPieSeriesEditor::StaticClass(), series, "Donut", 1));
        if (piePage_) {
            piePage_->FreeNotification(this);
            // Has no effect while the pie page has no subject; its own FormShow then tries again.
            piePage_->EnsureCircledEditor();
        }
    }
    // A pie that is no donut publishes no hole size: the box is filled and written by hand.
    ReadSubject(series, [&] { UDDonut->SetPosition(series->DonutPercent()); });
}

void TDonutSeriesEditor::FormDestroy(TObject*)
{
    if (piePage_) std::exchange(piePage_, nullptr)->Free();
}

// Takes the value from the arrows' position, not from the text, and only while the page shows, so
// filling the box does not write the series.
void TDonutSeriesEditor::EDonutChange(TObject*)
{
    if (auto* s = Writable<TPieSeries>(); s && Showing()) s->SetDonutPercent(UDDonut->Position());
}

void StartPieSeriesEditorUnit()
{
    RegisterInControlGroup(TPieSeriesEditor::StaticClass());
    RegisterClass(TDonutSeriesEditor::StaticClass());
}
