/*
 * Edits the colouring, palette and grid size of a 3-D palette series. Loaded ties the plain
 * property controls to bindings and FormCreate prepares the palette grid; after that BindSeries is
 * the one way in for a series, filling the controls and starting to listen to its chart. Handlers
 * take the series from writable(), change it, then call a refresh method that sets dependent
 * controls under HoldWrites, so that these do not write back. The palette is shown through
 * mirror_, a private series whose points stand for the palette entries in the same order. The free
 * functions at the end place this page as a tab beside another series page.
 */
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"

#include <utility>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/ValueList.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/WatchedLinks.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/series_ext/grid3d/Custom3DSeries.h"
#include "chart/series_ext/grid3d/GridSeries.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"

namespace {

// The middle colour of a range without one.
constexpr TColor NoMiddle = clNone;
// The stored colour that leaves a point to the series.
constexpr TColor AutomaticPointColor = clDefault;

// Alpha is the top byte of a colour: 0x80FF0000 gives 0x80, that is 128. The unsigned cast makes
// the shift bring in zeros whatever the sign of the colour.
Byte alphaOf(TColor color) { return static_cast<Byte>(static_cast<std::uint32_t>(color) >> 24); }

// The gradient dialog: the three colours in and, on OK, out. Hides all tabs but the gallery (and
// "Colors" when colors); its OK and Cancel buttons stay, as nothing else closes it with a choice.
bool runGradientDialog(TComponent* owner, TColor& start, TColor& mid, TColor& end, bool colors)
{
    TZebGradient gradient;
    gradient.SetVisible(true);
    gradient.SetStartColor(start);
    gradient.SetMidColor(mid);
    gradient.SetEndColor(end);
    // Declared after the gradient it is bound to, so it is destroyed before that gradient on each
    // way out.
    TOwnedPtr<TZebGradientEditor> editor{new TZebGradientEditor(owner)};
    editor->BindGradient(&gradient);
    for (int i = 0; i < editor->PageControl1->PageCount(); ++i) {
        TTabSheet* tab = editor->PageControl1->Pages(i);
        const String caption = tab->Caption();
        if (caption == "Options" || caption == "Directions" || caption == "SubGradient" ||
            (!colors && caption == "Colors"))
            tab->SetTabVisible(false);
    }
    // Choosing the page in code raises no change event, and the gallery fills on that event.
    editor->PageControl1->SetActivePage(editor->TabGallery);
    editor->PageControl1Change(editor->PageControl1);
    // On any other result the three references keep the caller's colours, because the edits went
    // to the local gradient only.
    if (editor->ShowModal() != mrOk) return false;
    start = gradient.StartColor();
    mid = gradient.MidColor();
    end = gradient.EndColor();
    return true;
}

}  // namespace

// Handlers are published under the names by which a form description refers to them, so renaming
// one here means renaming it there too. ChartGrid1ChangeColor is not among them because FormCreate
// connects it in code.
TV_PUBLISHED(TGrid3DSeriesEditor)
{
    Method("FormCreate", &TGrid3DSeriesEditor::FormCreate);
    Method("FormShow", &TGrid3DSeriesEditor::FormShow);
    Method("FormDestroy", &TGrid3DSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TGrid3DSeriesEditor::PageControl1Change);
    Method("BRemoveClick", &TGrid3DSeriesEditor::BRemoveClick);
    Method("TBStartChange", &TGrid3DSeriesEditor::TBStartChange);
    Method("TBMidChange", &TGrid3DSeriesEditor::TBMidChange);
    Method("TBEndChange", &TGrid3DSeriesEditor::TBEndChange);
    Method("CheckBox1Click", &TGrid3DSeriesEditor::CheckBox1Click);
    Method("Button1Click", &TGrid3DSeriesEditor::Button1Click);
    Method("Button2Click", &TGrid3DSeriesEditor::Button2Click);
    Method("CBPalStyleChange", &TGrid3DSeriesEditor::CBPalStyleChange);
    Method("CBPalettesChange", &TGrid3DSeriesEditor::CBPalettesChange);
    Method("Button4Click", &TGrid3DSeriesEditor::Button4Click);
    Method("SBLoadClick", &TGrid3DSeriesEditor::SBLoadClick);
    Method("SBSaveClick", &TGrid3DSeriesEditor::SBSaveClick);
    Method("SBNewClick", &TGrid3DSeriesEditor::SBNewClick);
    Method("SEPaletteChange", &TGrid3DSeriesEditor::SEPaletteChange);
    Method("CBAutoStepClick", &TGrid3DSeriesEditor::CBAutoStepClick);
    Method("SEXGridChange", &TGrid3DSeriesEditor::SEXGridChange);
    Method("BLoadClick", &TGrid3DSeriesEditor::BLoadClick);
}

void InitGrid3DPageForm(TCustomForm& form, const String& resourceName)
{
    // The static makes the grid classes register once, on the first page built, and before the
    // description is read, since a description that holds such a grid needs its class. The comma
    // expression only supplies a value to initialise with.
    static const bool registered = (RegisterChartGrids(), true);
    (void)registered;
    InitEditorForm(form, resourceName);
}

TGrid3DSeriesEditor::TGrid3DSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitGrid3DPageForm(*this, "TGrid3DSeriesEditor");
}

// Takes the page off the chart's listener list even if FormDestroy has not run. After FormDestroy
// the chart is already null and the call returns at once.
TGrid3DSeriesEditor::~TGrid3DSeriesEditor() { listenTo(nullptr); }

TCustom3DPaletteSeries* TGrid3DSeriesEditor::Series() const { return dynamic_cast<TCustom3DPaletteSeries*>(Subject()); }

// Null means that nothing may be written now, so a change handler tests the result before it
// touches the series.
TCustom3DPaletteSeries* TGrid3DSeriesEditor::writable() const { return Writable<TCustom3DPaletteSeries>(); }

// The control pointers are filled by FindControls, so each Bind has to come after it. The bindings
// name properties of the series as text, and the AfterWrite steps keep a second control in line
// with the one just written.
void TGrid3DSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TGrid3DSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDDepth, "TimesZOrder");
    b.Bind(UDLegendEvery, "LegendEvery");
    b.Bind(BColor, "SeriesColor");
    b.Bind(BFromColor, "StartColor");
    b.Bind(BMidColor, "MidColor", {.AfterWrite = [this] { refreshNoMiddle(); }});
    b.Bind(BToColor, "EndColor");
    // One colour only while each point has none of its own.
    b.Bind(CBColorEach, "ColorEachPoint", {.AfterWrite = [this] { BColor->SetEnabled(!CBColorEach->Checked()); }});
    b.Bind(CBUseMin, "UsePaletteMin", {.AfterWrite = [this] { EPaletteMin->SetEnabled(CBUseMin->Checked()); }});
    b.Bind(EPaletteMin, "PaletteMin", NumberText());
    TBindRules step = NumberText();
    // A copy of the number rules with one more step: typing 0 as the step has to tick the
    // automatic box, and any other number has to free it.
    step.AfterWrite = [this] { refreshAutoStep(); };
    b.Bind(EPaletteStep, "PaletteStep", step);
    // Kept apart from the common bindings because IrregularGrid belongs to grid series only.
    // BindSeries reads this set with null for the other palette series.
    gridBindings_ = new TPropertyBindings(this);
    gridBindings_->Bind(CBIrreg, "IrregularGrid");
}

// The chart and the second set of bindings can both go before the page does. Clearing the pointers
// here keeps listenTo and SubjectFreed from using a freed object.
void TGrid3DSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == chart_) chart_ = nullptr;
    if (component == gridBindings_) gridBindings_ = nullptr;
}

// The base page does not know the second set of bindings, so it is emptied here. The page control
// stays disabled until BindSeries gets another series. Both pointers are tested because they are
// null until Loaded has run.
void TGrid3DSeriesEditor::SubjectFreed()
{
    if (gridBindings_) gridBindings_->Read(nullptr);
    if (PageControl2) PageControl2->SetEnabled(false);
}

// Moves the page from one chart to another, either of which may be null. Returning early for the
// same chart keeps each registration paired with one removal, however often BindSeries runs.
void TGrid3DSeriesEditor::listenTo(TCustomAxisPanel* chart)
{
    if (chart == chart_) return;
    if (chart_) {
        chart_->Listeners().RemoveListener(this);
        chart_->RemoveFreeNotification(this);
    }
    chart_ = chart;
    if (chart_) {
        // Asks to be told when the chart is freed, so that Notification can drop the pointer.
        chart_->FreeNotification(this);
        chart_->Listeners().Add(this);
    }
}

void TGrid3DSeriesEditor::HandleChartEvent(TZebEvent& event)
{
    if (IsDestroying()) return;
    // The colour may have been changed outside this page, so the button is repainted to show it.
    // The event's series is not compared: a change in another series of the chart costs one extra
    // repaint.
    if (auto* e = dynamic_cast<TZebSeriesEvent*>(&event); e && e->Kind == seColorChanged) BColor->Invalidate();
}

void TGrid3DSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    CBPalettes->Items()->Clear();
    GetNamedPalettes()->ListNames(*CBPalettes->Items(), false);
    mirror_ = std::make_unique<TChartSeries>(nullptr);
    mirror_->MandatoryValueList()->SetName("Up to Value");
    ChartGrid1->SetShowSeriesTitles(false);
    ChartGrid1->SetShowLabels(false);
    ChartGrid1->SetShowColors(true);
    // Rows stand for existing palette entries, so the user may not add one in the grid.
    ChartGrid1->SetAllowAppend(false);
    ChartGrid1->SetSeries(mirror_.get());
    ChartGrid1->SetColWidths(2, 90);
    ChartGrid1->SetOnChangeColor([this](TObject* sender) { ChartGrid1ChangeColor(sender); });
}

void TGrid3DSeriesEditor::FormShow(TObject*)
{
    BindSeries(TaggedSubject<TCustom3DPaletteSeries>());
}

void TGrid3DSeriesEditor::FormDestroy(TObject*)
{
    listenTo(nullptr);
    // The grid has to let go of the mirror before the mirror is destroyed on the next line, or it
    // would keep a dangling pointer.
    if (ChartGrid1) ChartGrid1->SetSeries(nullptr);
    mirror_.reset();
}

// Fills the whole page from a series. FormShow calls it with the tagged series,
// ShowGrid3DEditorTab with one given by another page, and BLoadClick to read the same series
// again. Null only empties the subject and leaves the tag as it was.
void TGrid3DSeriesEditor::BindSeries(TCustom3DPaletteSeries* series)
{
    if (!series) {
        ReadSubject(nullptr);
        return;
    }
    // The tag holds the series as a number, which lets a later FormShow find the same one again.
    SetTag(reinterpret_cast<std::int64_t>(series));
    PageControl2->SetEnabled(true);
    ReadSubject(series, [&] {
        TCustom3DPaletteSeries& s = *series;
        auto* grid = dynamic_cast<TCustom3DGridSeries*>(series);
        if (grid) {
            UDXGrid->SetPosition(grid->NumXValues());
            UDZGrid->SetPosition(grid->NumZValues());
        }
        // Grid is null for a palette series that is not a grid; the bindings then have no subject
        // and the tab is hidden on the next line.
        gridBindings_->Read(grid);
        TabGrid->SetTabVisible(grid != nullptr);
        UDPalette->SetPosition(s.PaletteSteps());
        CBPalStyle->SetItemIndex(static_cast<int>(s.PaletteStyle()));
        refreshPaletteGrid();
        // The colour range wins over the palette: with both flags set the range page opens, and
        // with neither the single colour page.
        PageControl1->SetActivePage(s.UseColorRange() ? TabRange : s.UsePalette() ? TabPalette : TabSingle);
        // Choosing the page in code raises no change event, so the panel that PageControl1Change
        // would show or hide is set here.
        PanelSteps->SetVisible(PageControl1->ActivePage() != TabSingle);
        BRemove->SetEnabled(HasOwnColors(s));
        refreshRange();
        listenTo(s.ParentChart());
    });
}

// Needs a series: Series() is used without a test, so callers check first. The hold keeps the
// sliders from writing their new positions back as alpha values.
void TGrid3DSeriesEditor::refreshRange()
{
    const auto hold = HoldWrites();
    TCustom3DPaletteSeries& s = *Series();
    TBStart->SetPosition(alphaOf(s.StartColor()));
    // No middle colour is a marker and not a real colour, so its top byte is not read as alpha and
    // the slider goes to 0.
    TBMid->SetPosition(s.MidColor() == NoMiddle ? 0 : alphaOf(s.MidColor()));
    TBEnd->SetPosition(alphaOf(s.EndColor()));
    for (TButtonColor* b : {BFromColor, BMidColor, BToColor}) b->Invalidate();
}

// The box can be ticked by hand but not cleared: while there is no middle colour it is ticked and
// disabled, and it is freed again once a middle colour is set.
void TGrid3DSeriesEditor::refreshNoMiddle()
{
    const bool none = Series() && Series()->MidColor() == NoMiddle;
    const auto hold = HoldWrites();
    CheckBox1->SetChecked(none);
    CheckBox1->SetEnabled(!none);
}

// A step of 0 means automatic. The box is then ticked and disabled, and entering a step other than
// 0 in the edit field frees it.
void TGrid3DSeriesEditor::refreshAutoStep()
{
    const bool automatic = Series() && Series()->PaletteStep() == 0;
    const auto hold = HoldWrites();
    CBAutoStep->SetChecked(automatic);
    CBAutoStep->SetEnabled(!automatic);
}

// Lists the palette anew in ChartGrid1. Only a custom palette can be recoloured by hand or take a
// named palette; for the other styles the list and the grid are locked.
void TGrid3DSeriesEditor::refreshPaletteGrid()
{
    if (!Series()) return;
    TCustom3DPaletteSeries& s = *Series();
    const bool custom = s.PaletteStyle() == psCustom;
    CBPalettes->SetEnabled(custom);
    ChartGrid1->SetReadOnly(!custom);
    // Built only when empty, so existing entries are kept. PageControl1Change clears the palette
    // first when it wants a new one. A custom palette is left alone, even when empty.
    if (!custom && s.Palette().empty()) s.BuildPalette(0);
    mirror_->RemoveAllPoints();
    // Point i has to stay palette entry i, because ChartGrid1ChangeColor uses the row number as
    // the entry's index.
    for (const TGridPalette& entry : s.Palette()) mirror_->AppendValue(entry.UpToValue, String(), entry.Color);
    ChartGrid1->RecalcLayout();
    ChartGrid1->Invalidate();
}

void TGrid3DSeriesEditor::ChartGrid1ChangeColor(TObject*)
{
    if (!Series() || !mirror_) return;
    // Only the edited entry: rebuilding would respace a loaded palette into PaletteSteps entries.
    const int index = ChartGrid1->Row() - ChartGrid1->HeaderRows();
    // With two header rows, grid row 5 is entry 3 and row 1 gives -1, which is refused as a header
    // row.
    if (index < 0 || index >= mirror_->Count()) return;
    Series()->SetPaletteEntryColor(index, mirror_->GetStoredColor(index));
}

// Marks the present entries as the user's own. Call it after changing them: under the custom style
// refreshPaletteGrid does not build a palette, so they are listed as they are. The series must not
// be null.
void TGrid3DSeriesEditor::makePaletteCustom()
{
    {
        const auto hold = HoldWrites();
        Series()->SetPaletteStyle(psCustom);
        CBPalStyle->SetItemIndex(static_cast<int>(psCustom));
        // The entries need not match a named palette any more, so none is shown as chosen.
        CBPalettes->SetItemIndex(-1);
    }
    refreshPaletteGrid();
}

// The chosen page is itself the setting: it decides the two flags, of which at most one is left
// on. The steps panel follows the page even when the series may not be written.
void TGrid3DSeriesEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    PanelSteps->SetVisible(page != TabSingle);
    auto* s = writable();
    if (!s) return;
    if (page == TabSingle) {
        s->SetUseColorRange(false);
        s->SetUsePalette(false);
    } else if (page == TabRange) {
        s->SetUseColorRange(true);
        s->SetUsePalette(false);
    } else if (page == TabPalette) {
        s->SetUseColorRange(false);
        s->SetUsePalette(true);
        // An emptied palette makes the refresh below build a new one. Custom entries could not be
        // rebuilt from a style, so they are kept.
        if (s->PaletteStyle() != psCustom) s->ClearPalette();
        refreshPaletteGrid();
    }
}

void TGrid3DSeriesEditor::BRemoveClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    // Each point goes back to the automatic colour, which is why the button has nothing more to do
    // and is disabled.
    for (int i = 0; i < s->Count(); ++i) s->SetPointColor(i, AutomaticPointColor);
    BRemove->SetEnabled(false);
    s->InvalidateChart();
}

void TGrid3DSeriesEditor::TBStartChange(TObject*)
{
    if (auto* s = writable()) {
        // Replaces the alpha and keeps the colour: position 128 is stored as 0x80 in the top byte.
        // The cast keeps eight bits, so positions have to lie between 0 and 255.
        s->SetStartColor(TZebCanvas::ColorWithAlpha(s->StartColor(), static_cast<Byte>(TBStart->Position())));
        BFromColor->Invalidate();
    }
}

void TGrid3DSeriesEditor::TBMidChange(TObject*)
{
    if (auto* s = writable()) {
        s->SetMidColor(TZebCanvas::ColorWithAlpha(s->MidColor(), static_cast<Byte>(TBMid->Position())));
        BMidColor->Invalidate();
        refreshNoMiddle();
    }
}

void TGrid3DSeriesEditor::TBEndChange(TObject*)
{
    if (auto* s = writable()) {
        s->SetEndColor(TZebCanvas::ColorWithAlpha(s->EndColor(), static_cast<Byte>(TBEnd->Position())));
        BToColor->Invalidate();
    }
}

void TGrid3DSeriesEditor::CheckBox1Click(TObject*)
{
    auto* s = writable();
    // Only ticking acts. Clearing the box could not tell which middle colour to use.
    if (!s || !CheckBox1->Checked()) return;
    s->SetMidColor(NoMiddle);
    {
        // Without the hold, moving the slider would run TBMidChange, which would write a colour
        // over the marker just set.
        const auto hold = HoldWrites();
        TBMid->SetPosition(0);
    }
    BMidColor->Invalidate();
    refreshNoMiddle();
}

// Swaps the two ends of the range; the middle colour stays. The alpha values travel with the
// colours, so the sliders are refreshed as well.
void TGrid3DSeriesEditor::Button1Click(TObject*)
{
    auto* s = writable();
    if (!s) return;
    const TColor start = s->StartColor();
    s->SetStartColor(s->EndColor());
    s->SetEndColor(start);
    refreshRange();
}

void TGrid3DSeriesEditor::Button2Click(TObject*)
{
    auto* s = writable();
    if (!s) return;
    // The dialog works on copies, so cancelling leaves the series as it was.
    TColor start = s->StartColor(), mid = s->MidColor(), end = s->EndColor();
    if (!runGradientDialog(this, start, mid, end, false)) return;
    s->SetStartColor(start);
    s->SetMidColor(mid);
    s->SetEndColor(end);
    refreshRange();
    refreshNoMiddle();
}

void TGrid3DSeriesEditor::CBPalStyleChange(TObject*)
{
    auto* s = writable();
    if (!s || CBPalStyle->ItemIndex() < 0) return;
    // The row number is used as the enum value, so the items of the list have to stand in the
    // order of TZebPaletteStyle.
    s->SetPaletteStyle(static_cast<TZebPaletteStyle>(CBPalStyle->ItemIndex()));
    refreshPaletteGrid();
}

// FormCreate fills the list from the named palettes and the row is used here as their index, so
// the list must not be sorted or filtered. Row -1, set by makePaletteCustom, means no choice.
void TGrid3DSeriesEditor::CBPalettesChange(TObject*)
{
    auto* s = writable();
    const int row = CBPalettes->ItemIndex();
    if (!s || row < 0) return;
    // Rows are the named palettes in their order; the engine's own holds no colours of its own and
    // stands for the chart's default colours.
    const std::vector<TColor> colors = GetNamedPalettes()->CopyColors(row);
    s->SetPaletteColors(colors.empty() ? DefaultColorPalette : colors);
    refreshPaletteGrid();
}

void TGrid3DSeriesEditor::Button4Click(TObject*)
{
    auto* s = writable();
    if (!s) return;
    // Reversed before the style becomes custom, so that makePaletteCustom lists the reversed
    // colours and they are not replaced by built ones.
    ReversePaletteColors(*s);
    makePaletteCustom();
}

void TGrid3DSeriesEditor::LoadPalette(const String& fileName)
{
    TCustom3DPaletteSeries* series = Series();
    if (!series) return;
    // A file of no entries would leave the series without a palette: it is refused before the
    // series reads it.
    TCustom3DPaletteSeries trial(nullptr);
    // Read into a trial series first: if reading fails or finds no entries, the exception leaves
    // the edited series and the page unchanged. A good file is then read a second time into the
    // series itself.
    trial.LoadPaletteFile(fileName);
    if (trial.Palette().empty())
        throw EConvertError("Palette file \"" + fileName + "\" holds no colour and value lines");
    series->LoadPaletteFile(fileName);
    makePaletteCustom();
}

void TGrid3DSeriesEditor::SavePalette(const String& fileName)
{
    if (TCustom3DPaletteSeries* series = Series()) SavePaletteFile(*series, fileName);
}

void TGrid3DSeriesEditor::SBLoadClick(TObject*)
{
    // Tested before the dialog opens, so the user is not asked for a file that could not be used.
    if (!writable()) return;
    TOwnedPtr<TOpenDialog> dialog{new TOpenDialog(this)};
    dialog->SetTitle("Load color palette");
    dialog->SetFilter("Color palette files|*.txt");
    dialog->SetDefaultExt("txt");
    dialog->SetOptions(dialog->Options() + ofFileMustExist);
    if (dialog->Execute()) LoadPalette(dialog->FileName());
}

void TGrid3DSeriesEditor::SBSaveClick(TObject*)
{
    if (!writable()) return;
    TOwnedPtr<TSaveDialog> dialog{new TSaveDialog(this)};
    dialog->SetTitle("Save color palette");
    dialog->SetFilter("Color Palette files|*.txt");
    dialog->SetDefaultExt("txt");
    if (dialog->Execute()) SavePalette(dialog->FileName());
}

// Recolours the palette from three colours by lending them to the series as its colour range. The
// range has to be switched on and the colours set before RecolorPalette; afterwards the old range
// colours return, so the range page shows what it did before, and the palette is switched on as a
// custom one.
void TGrid3DSeriesEditor::NewPalette(TColor start, TColor mid, TColor end)
{
    auto* s = writable();
    if (!s) return;
    s->SetUsePalette(false);
    s->SetUseColorRange(true);
    const TColor oldStart = s->StartColor(), oldMid = s->MidColor(), oldEnd = s->EndColor();
    s->SetStartColor(start);
    s->SetMidColor(mid);
    s->SetEndColor(end);
    s->RecolorPalette();
    s->SetStartColor(oldStart);
    s->SetMidColor(oldMid);
    s->SetEndColor(oldEnd);
    s->SetUseColorRange(false);
    s->SetUsePalette(true);
    makePaletteCustom();
}

void TGrid3DSeriesEditor::SBNewClick(TObject*)
{
    TColor start = clRed, mid = clYellow, end = clGreen;
    // The given colours are only the dialog's starting point. Its "Colors" tab stays visible here,
    // as these colours have no buttons on the page.
    if (writable() && runGradientDialog(this, start, mid, end, true)) NewPalette(start, mid, end);
}

void TGrid3DSeriesEditor::SEPaletteChange(TObject*)
{
    auto* s = writable();
    // A change while the control is not on view is not the user's, so it does not touch the
    // palette.
    if (!s || !UDPalette->Showing()) return;
    s->SetPaletteSteps(UDPalette->Position());
    refreshPaletteGrid();
}

void TGrid3DSeriesEditor::CBAutoStepClick(TObject*)
{
    auto* s = writable();
    if (!s || !CBAutoStep->Checked()) return;
    // Works like the box for no middle colour: ticking stores the 0, and the edit field then
    // follows under a hold, since the value is already written.
    s->SetPaletteStep(0);
    {
        const auto hold = HoldWrites();
        EPaletteStep->SetText("0");
    }
    refreshAutoStep();
}

void TGrid3DSeriesEditor::SEXGridChange(TObject*)
{
    auto* grid = dynamic_cast<TCustom3DGridSeries*>(writable());
    if (!grid) return;
    const int x = UDXGrid->Position(), z = UDZGrid->Position();
    // Both sizes are read whichever one changed: on a 10 by 10 grid, setting X to 12 builds 12 by
    // 10. Unchanged sizes are skipped, so refilling the controls with the present ones does not
    // rebuild the grid.
    if (x != grid->NumXValues() || z != grid->NumZValues()) grid->BuildGrid(x, z);
}

void TGrid3DSeriesEditor::BLoadClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    const String fileName = SelectPictureFile(this);
    if (fileName.empty()) return;
    TPicture picture;
    LoadPictureFile(picture, fileName);
    if (!picture.Graphic()) return;
    LoadSeriesFromPicture(*s, *picture.Graphic(), false);
    // The picture may have changed what the page shows, so all of it is read again from the
    // series.
    BindSeries(s);
}

// The cast relies on the tab being made from the class passed in the same call.
TGrid3DSeriesEditor* AddGrid3DEditorTab(TComponent* control, TCustom3DPaletteSeries* series)
{
    return static_cast<TGrid3DSeriesEditor*>(
        AddSeriesEditorTab(control, TGrid3DSeriesEditor::StaticClass(), series, "Grid 3D", 1));
}

// The caller keeps the tab pointer. An existing tab only gets the new series; otherwise one is
// added beside the page, which needs a parent. Without a parent nothing happens and a later call
// can try again.
void ShowGrid3DEditorTab(TForm& page, TGrid3DSeriesEditor*& tab, TCustom3DPaletteSeries* series)
{
    if (tab) tab->BindSeries(series);
    else if (page.Parent()) Rewatch(page, tab, AddGrid3DEditorTab(page.Parent(), series));
}

// Registration makes the page class available by name.
void StartGrid3DSeriesEditorUnit() { RegisterClass(TGrid3DSeriesEditor::StaticClass()); }
