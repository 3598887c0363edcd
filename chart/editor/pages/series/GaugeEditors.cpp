/*
 * Edits gauges through a chain of pages in which numeric, linear, circular and knob build on one
 * another, adding controls and bindings. The subject is cast to the gauge type a step needs, and a
 * null cast skips or hides what does not apply. The derived FormShow methods run the base version
 * first, then fill their controls under a write hold, and many handlers test Writing before they
 * write back. The range and hand lists replace one embedded editor as the selection moves.
 * Pointers to embedded pages are cleared through FreeNotification when such a page is freed.
 */
#include "chart/editor/pages/series/GaugeEditors.h"

#include <cmath>
#include <utility>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/SeriesCloning.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/pages/series/FramedBorderEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TMarkersEditor) {}

TV_PUBLISHED(TNumericGaugeEditor)
{
    Method("FormShow", &TNumericGaugeEditor::FormShow);
    Method("SpeedButton1Click", &TNumericGaugeEditor::SpeedButton1Click);
    Method("SpeedButton2Click", &TNumericGaugeEditor::SpeedButton2Click);
    Method("CBPaletteChange", &TNumericGaugeEditor::CBPaletteChange);
    Method("BBrushClick", &TNumericGaugeEditor::BBrushClick);
    Method("PageControl1Change", &TNumericGaugeEditor::PageControl1Change);
}

// Some edit handlers read the paired up-down control rather than the text: EMinorChange takes
// UDMinorCount and EMinLengthChange takes UDMinorSize.
TV_PUBLISHED(TLinearGaugeEditor)
{
    Method("FormCreate", &TLinearGaugeEditor::FormCreate);
    Method("FormShow", &TLinearGaugeEditor::FormShow);
    Method("EIncrChange", &TLinearGaugeEditor::EIncrChange);
    Method("EFormatChange", &TLinearGaugeEditor::EFormatChange);
    Method("CBLabelsClick", &TLinearGaugeEditor::CBLabelsClick);
    Method("Button3Click", &TLinearGaugeEditor::Button3Click);
    Method("EMinorChange", &TLinearGaugeEditor::EMinorChange);
    Method("EMinLengthChange", &TLinearGaugeEditor::EMinLengthChange);
    Method("EAxisTitleChange", &TLinearGaugeEditor::EAxisTitleChange);
    Method("CBUseColorPaletteClick", &TLinearGaugeEditor::CBUseColorPaletteClick);
    Method("PageControl2Change", &TLinearGaugeEditor::PageControl2Change);
    Method("PageControl3Change", &TLinearGaugeEditor::PageControl3Change);
    Method("LBRangesClick", &TLinearGaugeEditor::LBRangesClick);
    Method("SBAddRangeClick", &TLinearGaugeEditor::SBAddRangeClick);
    Method("BDeleteRangeClick", &TLinearGaugeEditor::BDeleteRangeClick);
    Method("EStartRangeChange", &TLinearGaugeEditor::EStartRangeChange);
    Method("EEndRangeChange", &TLinearGaugeEditor::EEndRangeChange);
    Method("CBSpiralledClick", &TLinearGaugeEditor::CBSpiralledClick);
    Method("ERangePosChange", &TLinearGaugeEditor::ERangePosChange);
}

// FormCreate, FormShow and PageControl2Change are published again with this class's versions,
// which call the linear ones first.
TV_PUBLISHED(TCircularGaugeEditor)
{
    Method("FormCreate", &TCircularGaugeEditor::FormCreate);
    Method("FormShow", &TCircularGaugeEditor::FormShow);
    Method("PageControl2Change", &TCircularGaugeEditor::PageControl2Change);
    Method("LBHandsClick", &TCircularGaugeEditor::LBHandsClick);
    Method("BAddHandClick", &TCircularGaugeEditor::BAddHandClick);
    Method("BDeleteHandClick", &TCircularGaugeEditor::BDeleteHandClick);
    Method("EHandValueChange", &TCircularGaugeEditor::EHandValueChange);
    Method("EHandDistanceChange", &TCircularGaugeEditor::EHandDistanceChange);
    Method("EHandOffsetChange", &TCircularGaugeEditor::EHandOffsetChange);
    Method("CBHandStyleChange", &TCircularGaugeEditor::CBHandStyleChange);
}

TV_PUBLISHED(TKnobGaugeEditor)
{
    Method("FormShow", &TKnobGaugeEditor::FormShow);
    Method("PageControl4Change", &TKnobGaugeEditor::PageControl4Change);
}

namespace {

// The frame of the gauge classes that have one, made on this first read.
TFramedBorder* FrameOf(TCustomGauge& gauge)
{
    // A gauge of another class gives null, and both callers test for that.
    if (auto* g = dynamic_cast<TNumericGauge*>(&gauge)) return g->Frame();
    if (auto* g = dynamic_cast<TLinearGauge*>(&gauge)) return g->Frame();
    if (auto* g = dynamic_cast<TCircularGauge*>(&gauge)) return g->Frame();
    return nullptr;
}

}  // namespace

// ---- markers ----

TMarkersEditor::TMarkersEditor(TComponent* owner) : TFormZebTools(owner) {}

// The page's base and markers_ hold the same collection: the base gets it through SetTools, while
// adding and cloning go through markers_. The two have to be set together.
void TMarkersEditor::SetMarkers(TNumericMarkers* value)
{
    markers_ = value;
    SetTools(value);
}

TZebCustomTool* TMarkersEditor::AddNewTool() { return markers_ ? markers_->AddMarker("Marker") : nullptr; }

// Copies a marker and then does by hand what joining the gauge takes: list, gauge and chart. With
// no marker list set, the copy goes back unattached.
TZebCustomTool* TMarkersEditor::CloneTool(TZebCustomTool* tool)
{
    // The static_cast holds because SetMarkers gives this page a TNumericMarkers list as its
    // tools.
    auto* copy = static_cast<TNumericMarker*>(DuplicateTool(tool, tool->Owner()));
    if (!markers_) return copy;
    markers_->AddToList(copy);
    copy->SetGauge(markers_->Gauge());
    // A marker list without a gauge passes a null chart.
    copy->AttachToChart(markers_->Gauge() ? markers_->Gauge()->ParentChart() : nullptr);
    return copy;
}

// ---- numeric ----

TNumericGaugeEditor::TNumericGaugeEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TNumericGaugeEditor");
}

TCustomGauge* TNumericGaugeEditor::Gauge() const { return dynamic_cast<TCustomGauge*>(Subject()); }

// True while the page is showing and the subject may be written. Handlers test it so that filling
// the controls does not write the same values back.
bool TNumericGaugeEditor::Writing() const { return Showing() && Writable<TCustomGauge>(); }

void TNumericGaugeEditor::Loaded()
{
    TSubjectPage::Loaded();
    TNumericGaugeEditorControls::FindControls(*this);
    // The derived pages' chains load this again: bound once.
    if (numericBindings_) return;
    TBindRules value = NumberText();
    value.OnlyWhileShowing = true;
    Bindings().Bind(EValue, "Value", value);
    // A second set apart from Bindings(), because DigitalFont is read from a TNumericGauge;
    // FormShow passes it null for other gauges. The page owns the set, and its existence marks the
    // binding as done.
    numericBindings_ = new TPropertyBindings(this);
    numericBindings_->Bind(RGFont, "DigitalFont");
}

void TNumericGaugeEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // Clearing the pointer lets PageControl1Change make the markers page anew instead of relying
    // on a freed one.
    if (operation == opRemove && component == markersPage_) markersPage_ = nullptr;
}

void TNumericGaugeEditor::FormShow(TObject*)
{
    auto* gauge = TaggedSubject<TCustomGauge>();
    if (!gauge) return;
    ReadSubject(gauge, [&] {
        auto* numeric = dynamic_cast<TNumericGauge*>(gauge);
        numericBindings_->Read(numeric);
        // The derived pages run this code too, with gauges that are not numeric, so the markers
        // tab and the digital font are hidden there.
        TabMarkers->SetTabVisible(numeric != nullptr);
        RGFont->SetVisible(numeric != nullptr);
        // The order is an agreement with CBPaletteChange: items 0 and 1 are the fixed schemes and
        // the named palettes follow from item 2. Clearing first keeps a second showing from
        // doubling the list.
        CBPalette->Items()->Clear();
        CBPalette->Items()->Add("LCD");
        CBPalette->Items()->Add("LED");
        if (TColorPalettes* palettes = GetNamedPalettes()) palettes->ListNames(*CBPalette->Items(), false);
    });
    LocalizeControl(*this);
}

// Moves the gauge by delta and shows the result. The field is filled from the gauge after the
// write, not from the sum, so it shows the value the gauge really holds.
void TNumericGaugeEditor::step(double delta)
{
    TCustomGauge* gauge = Gauge();
    if (!gauge) return;
    gauge->SetValue(gauge->Value() + delta);
    // Without the hold, setting the text would send the value back to the gauge through the EValue
    // binding.
    const auto hold = HoldWrites();
    EValue->SetText(FloatToStr(gauge->Value()));
    gauge->InvalidateChart();
}

void TNumericGaugeEditor::SpeedButton1Click(TObject*) { step(1); }

void TNumericGaugeEditor::SpeedButton2Click(TObject*) { step(-1); }

void TNumericGaugeEditor::CBPaletteChange(TObject*)
{
    const int item = CBPalette->ItemIndex();
    TCustomGauge* gauge = Writable<TCustomGauge>();
    // No selection gives -1 and is dropped here, before the index arithmetic below.
    if (!gauge || item < 0) return;
    if (item == 0)
        gauge->ApplyScheme(GaugeSchemeLCD);
    else if (item == 1)
        gauge->ApplyScheme(GaugeSchemeLED);
    else if (TColorPalettes* palettes = GetNamedPalettes()) {
        // Two fixed entries come before the palettes, so item 5 is palette 3.
        const std::vector<TColor> colors = palettes->CopyColors(item - 2);
        // The second argument is the index of the last colour, not the count: eight colours are
        // passed as 7. An empty palette is skipped, as its last index would be -1.
        if (!colors.empty()) gauge->ApplyColorScheme(colors.data(), static_cast<int>(colors.size()) - 1);
    }
}

void TNumericGaugeEditor::BBrushClick(TObject*)
{
    // The dialog works on the frame's own brush; a gauge without a frame ignores the click.
    if (TCustomGauge* gauge = Gauge())
        if (TFramedBorder* frame = FrameOf(*gauge)) EditBrush(this, frame->Brush());
}

void TNumericGaugeEditor::PageControl1Change(TObject*)
{
    TCustomGauge* gauge = Gauge();
    if (!gauge) return;
    TTabSheet* shown = PageControl1->ActivePage();
    // The markers page is tracked by its pointer, the back and frame tabs by their child count.
    // Either way a tab is filled on its first visit and found ready later.
    if (shown == TabMarkers && !markersPage_) {
        auto* numeric = dynamic_cast<TNumericGauge*>(gauge);
        if (!numeric) return;
        markersPage_ = new TMarkersEditor(this);
        markersPage_->FreeNotification(this);
        markersPage_->SetMarkers(&numeric->Markers());
        markersPage_->SetAlign(alClient);
        EmbedForm(*markersPage_, *TabMarkers);
    } else if (shown == TabBack && TabBack->ControlCount() == 0) {
        if (TFormZebShape* editor = CreateShapeEditor(this, gauge->Face(), TabBack))
            editor->TabChildren->SetTabVisible(false);
    } else if (shown == TabFrame && TabFrame->ControlCount() == 0) {
        if (TFramedBorder* frame = FrameOf(*gauge)) EmbedFramedBorderEditor(*TabFrame, frame);
    }
}

// ---- linear ----

TLinearGaugeEditor::TLinearGaugeEditor(TComponent* owner) : TNumericGaugeEditor(owner)
{
    InitEditorForm(*this, "TLinearGaugeEditor");
}

void TLinearGaugeEditor::Loaded()
{
    TNumericGaugeEditor::Loaded();
    TLinearGaugeEditorControls::FindPresentControls(*this);
    // Each class of the chain loads its description, and this again with it: bound once.
    if (minMaxBindings_) return;
    // Kept apart from the numeric set because these properties are read from a TCustomGaugeMinMax.
    // The circular and knob pages add their own bindings to this same set, so one Read in FormShow
    // fills those too.
    minMaxBindings_ = new TPropertyBindings(this);
    TBindRules limit = NumberText();
    limit.OnlyWhileShowing = true;
    minMaxBindings_->Bind(EMax, "Maximum", limit);
    minMaxBindings_->Bind(EMin, "Minimum", limit);
    minMaxBindings_->Bind(UDTicks, "Ticks.VertSize");
    minMaxBindings_->Bind(UDTicksDist, "MinorTickDistance");
}

// The axis page goes before the tab that holds its title pages.
void TLinearGaugeEditor::BeforeDestruction()
{
    // std::exchange empties the field before Free runs, so code reached during the destruction
    // finds null and not a page that is half gone.
    if (axisPage_) std::exchange(axisPage_, nullptr)->Free();
    TNumericGaugeEditor::BeforeDestruction();
}

void TLinearGaugeEditor::Notification(TComponent* component, TOperation operation)
{
    TNumericGaugeEditor::Notification(component, operation);
    if (operation != opRemove) return;
    // A pointer left behind here would be freed a second time, by LBRangesClick for the range
    // editor or by BeforeDestruction for the axis page.
    if (component == rangeEditor_) rangeEditor_ = nullptr;
    if (component == axisPage_) axisPage_ = nullptr;
}

// Null when the subject is missing or has no minimum and maximum, so the handlers test it before
// use.
TCustomGaugeMinMax* TLinearGaugeEditor::MinMax() const { return dynamic_cast<TCustomGaugeMinMax*>(Subject()); }

void TLinearGaugeEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabOptions); }

void TLinearGaugeEditor::FormShow(TObject* Sender)
{
    TNumericGaugeEditor::FormShow(Sender);
    TCustomGaugeMinMax* gauge = MinMax();
    if (!gauge) return;
    {
        // The hold covers the filling below and ends with this block; fillRanges comes after it
        // and gets a hold of its own through LBRangesClick.
        const auto hold = HoldWrites();
        EFormat->SetText(gauge->ValueFormat());
        // A gauge without a scale axis leaves the increment, labels and minor count controls as
        // they were and gets no title pages.
        if (TChartAxis* axis = gauge->ScaleAxis()) {
            EIncr->SetText(FloatToStr(axis->Increment()));
            CBLabels->SetChecked(axis->Labels());
            if (!axisPage_) {
                // The axis page's title pages, moved here; the page itself stays hidden.
                axisPage_ = TFormZebAxis::CreateForAxis(this, axis);
                axisPage_->FreeNotification(this);
                axisPage_->PageAxis->SetActivePage(axisPage_->TabTitle);
                // This changes the parent but not the owner: the title pages still belong to
                // axisPage_ and go when it is freed.
                axisPage_->PageTitle->SetParent(TabTitle);
                axisPage_->PageTitle->SetAlign(alClient);
            }
            UDMinorCount->SetPosition(axis->MinorTickCount());
        }
        // One length stands for both sizes, so the larger is shown: 2 by 5 reads 5. An edit in
        // EMinLengthChange then writes one number to both.
        UDMinorSize->SetPosition(std::max(gauge->MinorTicks()->HorizSize(), gauge->MinorTicks()->VertSize()));
        minMaxBindings_->Read(gauge);
        auto* linear = dynamic_cast<TLinearGauge*>(gauge);
        if (linear) {
            if (linear->Horizontal() && linear->GetHorizAxis())
                EAxisTitle->SetText(linear->GetHorizAxis()->Title()->Caption());
            RGFont->SetVisible(false);
        } else {
            // The value area and the maximum indicator are taken from a TLinearGauge in
            // PageControl2Change, so their tabs would stay empty for another gauge.
            TabArea->SetTabVisible(false);
            TabMaxIndicator->SetTabVisible(false);
        }
        CBUseColorPalette->SetVisible(linear != nullptr);
        if (linear) CBUseColorPalette->SetChecked(linear->UseValueColorPalette());
    }
    // With no ranges, -1 selects no row, which leaves the range panel disabled and without an
    // editor.
    fillRanges(gauge->Ranges()->Count() > 0 ? 0 : -1);
}

void TLinearGaugeEditor::EIncrChange(TObject*)
{
    double value = 0;
    // Writing is tested first, and the axis before its increment is read for the text argument.
    // TypedNumber delivers the number through value.
    if (Writing() && MinMax() && MinMax()->ScaleAxis() &&
        TypedNumber(*EIncr, FloatToStr(MinMax()->ScaleAxis()->Increment()), value))
        MinMax()->ScaleAxis()->SetIncrement(value);
}

void TLinearGaugeEditor::EFormatChange(TObject*)
{
    if (Writing()) Gauge()->SetValueFormat(EFormat->Text());
}

void TLinearGaugeEditor::CBLabelsClick(TObject*)
{
    if (Writing() && MinMax() && MinMax()->ScaleAxis()) MinMax()->ScaleAxis()->SetLabels(CBLabels->Checked());
}

void TLinearGaugeEditor::Button3Click(TObject*)
{
    if (MinMax() && MinMax()->ScaleAxis()) EditFont(this, MinMax()->ScaleAxis()->LabelsFont());
}

void TLinearGaugeEditor::EMinorChange(TObject*)
{
    if (Writing() && MinMax() && MinMax()->ScaleAxis()) MinMax()->ScaleAxis()->SetMinorTickCount(UDMinorCount->Position());
}

void TLinearGaugeEditor::EMinLengthChange(TObject*)
{
    if (!Writing() || !MinMax()) return;
    MinMax()->MinorTicks()->SetHorizSize(UDMinorSize->Position());
    MinMax()->MinorTicks()->SetVertSize(UDMinorSize->Position());
}

void TLinearGaugeEditor::EAxisTitleChange(TObject*)
{
    if (Writing() && Gauge()->GetHorizAxis()) Gauge()->GetHorizAxis()->Title()->SetCaption(EAxisTitle->Text());
}

void TLinearGaugeEditor::CBUseColorPaletteClick(TObject*)
{
    if (auto* linear = dynamic_cast<TLinearGauge*>(Writable<TCustomGauge>()))
        linear->SetUseValueColorPalette(CBUseColorPalette->Checked());
}

void TLinearGaugeEditor::PageControl2Change(TObject*)
{
    auto* linear = dynamic_cast<TLinearGauge*>(Subject());
    if (!linear) return;
    TTabSheet* shown = PageControl2->ActivePage();
    // A tab that already holds controls is done; this one test serves the three cases below.
    if (shown->ControlCount() > 0) return;
    if (shown == TabArea)
        CreateShapeEditor(this, linear->ValueArea(), TabArea);
    else if (shown == TabMaxIndicator)
        EmbedPointerEditor(linear->MaxValueIndicator(), *TabMaxIndicator);
    else if (shown == TabHand)
        EmbedPointerEditor(linear->Hand(), *TabHand);
}

void TLinearGaugeEditor::PageControl3Change(TObject*)
{
    TCustomGaugeMinMax* gauge = MinMax();
    if (!gauge) return;
    TTabSheet* shown = PageControl3->ActivePage();
    // May be null: the labels and axis line tabs then stay unfilled and are tried again on the
    // next visit. The ticks and minor ticks come from the gauge itself and need no axis.
    TChartAxis* axis = gauge->ScaleAxis();
    // The labels, ticks and minor tabs hold their top panel; the others start empty.
    if (shown == TabLabels && TabLabels->ControlCount() == 1 && axis) {
        // Once the editor is in, the child count is above 1, so a later visit passes this branch
        // by.
        if (TZebFontEditor* editor = EmbedFontEditor(*TabLabels)) editor->BindFont(axis->LabelsFont());
    } else if (shown == TabAxisLine && TabAxisLine->ControlCount() == 0 && axis) {
        EmbedPenEditor(axis->Axis(), *TabAxisLine);
    } else if (shown == TabTicks && TabTicks->ControlCount() == 1) {
        EmbedPointerEditor(gauge->Ticks(), *TabTicks);
    } else if (shown == TabMinor && TabMinor->ControlCount() == 1) {
        EmbedPointerEditor(gauge->MinorTicks(), *TabMinor);
    }
}

// Rebuilds the list as row numbers, selects a row and runs the click handler by hand, so that the
// editor and value fields follow. A row past the end becomes the last one: with 3 ranges, 5
// selects row 2, and with none the result is -1.
void TLinearGaugeEditor::fillRanges(int select)
{
    TCustomGaugeMinMax* gauge = MinMax();
    LBRanges->Items()->Clear();
    // The gauge is tested in the loop condition, so a missing gauge gives an empty list.
    for (int i = 0; gauge && i < gauge->Ranges()->Count(); ++i) LBRanges->Items()->Add(IntToStr(i));
    LBRanges->SetItemIndex(select < LBRanges->Count() ? select : LBRanges->Count() - 1);
    LBRangesClick(LBRanges);
}

// Replaces the range editor by one for the chosen row. The page index of the old editor is carried
// over, so going from range to range stays on the same page.
void TLinearGaugeEditor::LBRangesClick(TObject*)
{
    int page = 0;
    if (rangeEditor_) {
        page = rangeEditor_->PageControl1->ActivePageIndex();
        // The old editor goes before the row is checked, so losing the selection leaves no editor
        // behind.
        std::exchange(rangeEditor_, nullptr)->Free();
    }
    const int row = LBRanges->ItemIndex();
    TCustomGaugeMinMax* gauge = MinMax();
    const bool editing = gauge && row >= 0 && row < gauge->Ranges()->Count();
    // The green and red lines stay.
    BDeleteRange->SetEnabled(editing && row >= 2);
    PanelRangeValues->SetEnabled(editing);
    if (!editing) return;
    TGaugePointerRange& range = *gauge->Ranges()->Range(row)->Format();
    // The editor works on the range object inside the gauge, so the range has to outlive it.
    rangeEditor_ = EmbedPointerEditor(&range, *PanelRange);
    if (rangeEditor_) {
        rangeEditor_->FreeNotification(this);
        if (page > 0) rangeEditor_->PageControl1->SetActivePageIndex(page);
    }
    // The change handlers of these controls write to the selected range. Without the hold, a start
    // value of 2.5, shown as 2, could be written back as 2.
    const auto hold = HoldWrites();
    UDStartRange->SetPosition(RoundHalfEven(range.StartValue()));
    UDEndRange->SetPosition(RoundHalfEven(range.EndValue()));
    CBSpiralled->SetChecked(range.Spiralled());
    UDRangePos->SetPosition(range.Position());
}

void TLinearGaugeEditor::SBAddRangeClick(TObject*)
{
    if (!MinMax()) return;
    MinMax()->Ranges()->AddRange(clYellow);  // yellow
    fillRanges(MinMax()->Ranges()->Count() - 1);
}

void TLinearGaugeEditor::BDeleteRangeClick(TObject*)
{
    const int row = LBRanges->ItemIndex();
    if (!MinMax() || row < 0 || row >= MinMax()->Ranges()->Count()) return;
    // The editor refers to the range about to be deleted, so it is freed first.
    if (rangeEditor_) std::exchange(rangeEditor_, nullptr)->Free();
    MinMax()->Ranges()->Delete(row);
    MinMax()->InvalidateChart();
    // The next range takes over the row; after the last one goes, the row before it is chosen. Of
    // 4 ranges, deleting row 1 selects row 1 again and deleting row 3 selects row 2.
    fillRanges(row < MinMax()->Ranges()->Count() ? row : row - 1);
}

namespace {

// Checks the list's row against the gauge's count. No gauge, no selection and a row past the end
// come back as null, so a handler needs a single test.
TGaugePointerRange* SelectedRange(TCustomGaugeMinMax* gauge, const TListBox& list)
{
    const int row = list.ItemIndex();
    return gauge && row >= 0 && row < gauge->Ranges()->Count() ? gauge->Ranges()->Range(row)->Format() : nullptr;
}

}  // namespace

void TLinearGaugeEditor::EStartRangeChange(TObject*)
{
    int value = 0;
    // Null also stands for a page that takes no writes now, so the range test below covers both
    // cases.
    TGaugePointerRange* range = Writing() ? SelectedRange(MinMax(), *LBRanges) : nullptr;
    // The limits come from the up-down control, and the current value is passed rounded, in the
    // form LBRangesClick showed it.
    if (range && TypedWholeNumber(*EStartRange, UDStartRange->Min(), UDStartRange->Max(),
                                  IntToStr(RoundHalfEven(range->StartValue())), value))
        range->SetStartValue(value);
}

void TLinearGaugeEditor::EEndRangeChange(TObject*)
{
    int value = 0;
    TGaugePointerRange* range = Writing() ? SelectedRange(MinMax(), *LBRanges) : nullptr;
    if (range && TypedWholeNumber(*EEndRange, UDEndRange->Min(), UDEndRange->Max(),
                                  IntToStr(RoundHalfEven(range->EndValue())), value))
        range->SetEndValue(value);
}

void TLinearGaugeEditor::CBSpiralledClick(TObject*)
{
    if (Reading()) return;
    if (TGaugePointerRange* range = SelectedRange(MinMax(), *LBRanges)) range->SetSpiralled(CBSpiralled->Checked());
}

void TLinearGaugeEditor::ERangePosChange(TObject*)
{
    // Writing keeps the filling done in LBRangesClick from coming back as an edit.
    if (!Writing()) return;
    if (TGaugePointerRange* range = SelectedRange(MinMax(), *LBRanges)) range->SetPosition(UDRangePos->Position());
}

// ---- circular ----

TCircularGaugeEditor::TCircularGaugeEditor(TComponent* owner) : TLinearGaugeEditor(owner)
{
    InitEditorForm(*this, "TCircularGaugeEditor");
}

void TCircularGaugeEditor::Loaded()
{
    // The base has to run first: it creates minMaxBindings_, which receives the circular
    // properties below.
    TLinearGaugeEditor::Loaded();
    TCircularGaugeEditorControls::FindPresentControls(*this);
    // clockBindings_ is created further down and marks the work as done, so a second load for the
    // knob page binds nothing twice.
    if (clockBindings_) return;
    minMaxBindings_->Bind(CBLabelsInside, "LabelsInside");
    minMaxBindings_->Bind(CBRotateLabels, "RotateLabels");
    minMaxBindings_->Bind(CBCircled, "Circled");
    minMaxBindings_->Bind(UDDisplayRotationAngle, "DisplayRotationAngle");
    minMaxBindings_->Bind(UDDisplayTotalAngle, "DisplayTotalAngle");
    minMaxBindings_->Bind(UDTotalAngle, "TotalAngle", {.OnlyWhileShowing = true});
    minMaxBindings_->Bind(UDRotAngle, "RotationAngle", {.OnlyWhileShowing = true});
    // Style and SnapToSeconds are read from a TClockGauge; for another circular gauge FormShow
    // passes null to this set.
    clockBindings_ = new TPropertyBindings(this);
    clockBindings_->Bind(ComboClock, "Style");
    clockBindings_->Bind(CBSnap, "SnapToSeconds");
}

void TCircularGaugeEditor::Notification(TComponent* component, TOperation operation)
{
    TLinearGaugeEditor::Notification(component, operation);
    // Without this, LBHandsClick would free the same editor again on the next selection.
    if (operation == opRemove && component == handEditor_) handEditor_ = nullptr;
}

TCircularGauge* TCircularGaugeEditor::Circular() const { return dynamic_cast<TCircularGauge*>(Subject()); }

void TCircularGaugeEditor::FormCreate(TObject* Sender)
{
    TLinearGaugeEditor::FormCreate(Sender);
    PageControl2->SetActivePage(TabValue);
}

void TCircularGaugeEditor::FormShow(TObject* Sender)
{
    // The linear version fills the shared controls and the range list. What follows can hide
    // controls that it showed, so the order matters.
    TLinearGaugeEditor::FormShow(Sender);
    TCircularGauge* gauge = Circular();
    if (!gauge) return;
    {
        const auto hold = HoldWrites();
        auto* clock = dynamic_cast<TClockGauge*>(gauge);
        PanelClock->SetVisible(clock != nullptr);
        clockBindings_->Read(clock);
        if (clock) {
            PanelAngles->SetVisible(false);
            RGFont->SetVisible(false);
        }
    }
    // Called after the hold's block has ended, as LBHandsClick takes its own. A gauge without
    // hands selects no row.
    fillHands(gauge->Hands()->Count() > 0 ? 0 : -1);
}

void TCircularGaugeEditor::SetColor(TColor color)
{
    // The colour goes to the same face brush that the TabFace editor works on.
    if (TCustomGauge* gauge = Gauge()) gauge->Face()->Brush()->SetColor(color);
}

void TCircularGaugeEditor::PageControl2Change(TObject* Sender)
{
    // The linear version may already have filled the shown tab; the child count below then ends
    // the method.
    TLinearGaugeEditor::PageControl2Change(Sender);
    TCircularGauge* gauge = Circular();
    if (!gauge) return;
    TTabSheet* shown = PageControl2->ActivePage();
    if (shown->ControlCount() > 0) return;
    if (shown == TabCenter)
        EmbedPointerEditor(gauge->Center(), *TabCenter);
    else if (shown == TabEndPoint)
        EmbedPointerEditor(gauge->EndPoint(), *TabEndPoint);
    else if (shown == TabFace)
        EmbedBrushEditor(gauge->Face()->Brush(), *TabFace);
}

// Works like fillRanges: rebuild, clamp the row, then call the click handler by hand. Asking for
// row 4 with 2 hands ends on row 1.
void TCircularGaugeEditor::fillHands(int select)
{
    TCircularGauge* gauge = Circular();
    LBHands->Items()->Clear();
    for (int i = 0; gauge && i < gauge->Hands()->Count(); ++i) LBHands->Items()->Add(IntToStr(i));
    LBHands->SetItemIndex(select < LBHands->Count() ? select : LBHands->Count() - 1);
    LBHandsClick(LBHands);
}

namespace {

// The counterpart of SelectedRange for hands, with null for the same cases.
TGaugeHand* SelectedHand(TCircularGauge* gauge, const TListBox& list)
{
    const int row = list.ItemIndex();
    return gauge && row >= 0 && row < gauge->Hands()->Count() ? gauge->Hands()->Hand(row)->Format() : nullptr;
}

}  // namespace

// Replaces the hand editor by one for the chosen row and keeps its page index. The fields are
// filled last, under a hold, because their handlers write to this same hand.
void TCircularGaugeEditor::LBHandsClick(TObject*)
{
    int page = 0;
    if (handEditor_) {
        page = handEditor_->PageControl1->ActivePageIndex();
        std::exchange(handEditor_, nullptr)->Free();
    }
    TGaugeHand* hand = SelectedHand(Circular(), *LBHands);
    // Hand 0 stays.
    BDeleteHand->SetEnabled(hand && LBHands->ItemIndex() >= 1);
    PanelHand->SetEnabled(hand != nullptr);
    if (!hand) return;
    handEditor_ = EmbedPointerEditor(hand, *PanelHands);
    if (handEditor_) {
        handEditor_->FreeNotification(this);
        // The hand's style is set through CBHandStyle instead of this tab.
        handEditor_->TabStyle->SetTabVisible(false);
        if (page > 0) handEditor_->PageControl1->SetActivePageIndex(page);
    }
    const auto hold = HoldWrites();
    // At most four decimals are shown, so 12.34567 reads 12.3457; the hold keeps the shortened
    // text from replacing the exact value.
    EHandValue->SetText(FormatFloat("0.####", hand->Value()));
    UDHandDistance->SetPosition(hand->Distance());
    UDHandOffset->SetPosition(hand->Offset());
    // A style other than rectangle or triangle shows as item 2 and stays unchanged until an item
    // is picked.
    CBHandStyle->SetItemIndex(hand->Style() == psRectangle ? 0 : hand->Style() == psTriangle ? 1 : 2);
}

void TCircularGaugeEditor::BAddHandClick(TObject*)
{
    if (!Circular()) return;
    Circular()->Hands()->AddHand(0);
    Circular()->InvalidateChart();
    fillHands(Circular()->Hands()->Count() - 1);
}

void TCircularGaugeEditor::BDeleteHandClick(TObject*)
{
    const int row = LBHands->ItemIndex();
    // Row 0 is refused here as well as by the disabled button; EHandValueChange relies on that
    // hand for the gauge's own value.
    if (!Circular() || row < 1 || row >= Circular()->Hands()->Count()) return;
    // The embedded editor refers to the hand, so it is freed before the hand is deleted.
    if (handEditor_) std::exchange(handEditor_, nullptr)->Free();
    Circular()->Hands()->Delete(row);
    Circular()->InvalidateChart();
    // Deleting row 2 of 3 hands leaves 2, so row 1 is selected; further up, the next hand takes
    // over the row.
    fillHands(row < Circular()->Hands()->Count() ? row : row - 1);
}

void TCircularGaugeEditor::EHandValueChange(TObject*)
{
    double value = 0;
    TGaugeHand* hand = SelectedHand(Circular(), *LBHands);
    // hand is tested before its value is read for the text argument, which has the same
    // four-decimal form as the field.
    if (!Writing() || !hand || !TypedNumber(*EHandValue, FormatFloat("0.####", hand->Value()), value)) return;
    hand->SetValue(value);
    // Hand 0 stands for the gauge's main value, so an edit of it sets the gauge too.
    if (LBHands->ItemIndex() == 0) Gauge()->SetValue(value);
}

void TCircularGaugeEditor::EHandDistanceChange(TObject*)
{
    if (TGaugeHand* hand = SelectedHand(Circular(), *LBHands); hand && Writing())
        hand->SetDistance(UDHandDistance->Position());
}

void TCircularGaugeEditor::EHandOffsetChange(TObject*)
{
    if (TGaugeHand* hand = SelectedHand(Circular(), *LBHands); hand && Writing())
        hand->SetOffset(UDHandOffset->Position());
}

void TCircularGaugeEditor::CBHandStyleChange(TObject*)
{
    TGaugeHand* hand = SelectedHand(Circular(), *LBHands);
    if (!hand || Reading() || CBHandStyle->ItemIndex() < 0) return;
    // The order must match the combo's items and the mapping in LBHandsClick: 0 rectangle, 1
    // triangle, 2 arrow. The array is indexed directly, so a fourth combo item would need a fourth
    // style here.
    static constexpr TSeriesPointerStyle styles[] = {psRectangle, psTriangle, psArrow};
    hand->SetStyle(styles[CBHandStyle->ItemIndex()]);
}

// ---- knob ----

TKnobGaugeEditor::TKnobGaugeEditor(TComponent* owner) : TCircularGaugeEditor(owner)
{
    // Has to come before the page move, since TabKnob is found while the form's description loads.
    InitEditorForm(*this, "TKnobGaugeEditor");
    // The knob's own options come first.
    TabKnob->SetPageIndex(0);
}

void TKnobGaugeEditor::Loaded()
{
    // The base goes first because the two bindings below join its min-max set; the linear FormShow
    // then reads them with the others.
    TCircularGaugeEditor::Loaded();
    TKnobGaugeEditorControls::FindPresentControls(*this);
    minMaxBindings_->Bind(CBAxisInside, "AxisInside");
    minMaxBindings_->Bind(CBActiveCenter, "ActiveCenter");
}

TKnobGauge* TKnobGaugeEditor::knob() const { return dynamic_cast<TKnobGauge*>(Subject()); }

void TKnobGaugeEditor::FormShow(TObject* Sender)
{
    // The base chain fills the controls first; the knob's changes come after it, and a new showing
    // goes back to the TabKnob page.
    TCircularGaugeEditor::FormShow(Sender);
    if (!knob()) return;
    CBCircled->SetVisible(false);
    PageControl1->SetActivePage(TabKnob);
}

void TKnobGaugeEditor::PageControl4Change(TObject*)
{
    // The knob is tested first because its highlight is what the gradient editor works on. The tab
    // has to start empty, as its child count marks the first visit.
    if (knob() && PageControl4->ActivePage() == TabHighlight && TabHighlight->ControlCount() == 0)
        EmbedGradientEditor(knob()->Highlight(), *TabHighlight);
}

// TMarkersEditor is not among the registered classes; PageControl1Change creates it directly.
void StartGaugeEditorsUnit()
{
    RegisterClass(TNumericGaugeEditor::StaticClass());
    RegisterClass(TLinearGaugeEditor::StaticClass());
    RegisterClass(TCircularGaugeEditor::StaticClass());
    RegisterClass(TKnobGaugeEditor::StaticClass());
}
