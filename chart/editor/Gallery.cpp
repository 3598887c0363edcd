/*
 * Lets the user pick a chart type, a function or a ready-made template from live miniatures, and
 * turns the choice into a series on the caller's chart. Other units reach it through two hooks
 * that StartGalleryUnit installs; both lead to RunGallery, which shows the dialog, reads
 * GetSelection and makes the series. Pages are filled when first opened, and listMode_,
 * searchActive_ and loading_ decide which handlers may fill them. Palette and 3-D settings are
 * applied again after miniatures are rebuilt, because new charts do not carry them.
 */
#include "chart/editor/Gallery.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorHelpers_p.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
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
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"


namespace {

// Shared by StartGalleryUnit and StopGalleryUnit, so that repeated starts install the hooks once
// and the last stop removes them.
TUnitStarts galleryStarts;

void RegisterGalleryResources()
{
    RegisterEditorResources();
}

// Works from the end until the chart is empty, and relies on a freed series leaving its chart;
// otherwise the loop would not finish.
void FreeAllSeries(TCustomAxisPanel& chart)
{
    while (chart.NumSeries() > 0) chart.GetSeriesAt(chart.NumSeries() - 1)->Free();
}

// The distinct gallery pages of the registrations pred accepts, in order of first registration.
template <class Pred>
std::vector<String> GalleryPages(Pred pred)
{
    std::vector<String> pages;
    for (const auto& type : RegisteredSeriesTypes())
        if (pred(*type) && std::find(pages.begin(), pages.end(), type->GalleryPageText()) == pages.end())
            pages.push_back(type->GalleryPageText());
    return pages;
}

}  // namespace

// ---- templates -------------------------------------------------------------------------------

TV_PUBLISHED(TZebTemplate) {}

// The class buildTemplates creates to fill the templates page. It can be pointed at another class,
// which must derive from TZebTemplate because the new instance is cast to it; null leaves the page
// empty.
const TMetaClass* GalleryTemplateClass = &TZebTemplate::StaticClass();

// Panel must be set beforehand, since it owns and shows the chart. Repainting stays off until
// title, margins and panel setup are done, so the half-built chart is not drawn.
TGalleryChart* TZebTemplate::AddTemplate(const String& title)
{
    auto* chart = new TGalleryChart(Panel);
    chart->SetAutoRepaint(false);
    Panel->Charts().Add(chart);
    chart->SetParent(Panel);
    chart->Title()->SetText(title);
    chart->SetMarginLeft(4);
    chart->SetMarginTop(4);
    chart->SetMarginRight(4);
    chart->SetMarginBottom(4);
    Panel->SetupChart(*chart, false);
    chart->SetAutoRepaint(true);
    return chart;
}

void TZebTemplate::CreateTemplates()
{
    // The chart is both owner and parent of the series made here, so the samples go away with
    // their miniature.
    auto add = [](TGalleryChart* chart, const TMetaClass& cls, int samples) {
        TChartSeries* series = MakeSeriesOfClass(chart, chart, cls);
        series->FillWithSamples(samples);
        return series;
    };
    {
        TGalleryChart* chart = AddTemplate(TxtStackedBars);
        for (int i = 0; i < 3; ++i) {
            auto* bar = static_cast<TBarSeries*>(add(chart, TBarSeries::StaticClass(), 4));
            if (i == 0) bar->SetMultiBar(mbStacked);
        }
    }
    {
        TGalleryChart* chart = AddTemplate(TxtLineAndPoint);
        add(chart, TLineSeries::StaticClass(), 14);
        add(chart, TPointSeries::StaticClass(), 14);
    }
    {
        TGalleryChart* chart = AddTemplate(TxtConcentricDonuts);
        for (int i = 0; i < 3; ++i) {
            auto* pie = static_cast<TPieSeries*>(add(chart, TPieSeries::StaticClass(), 4));
            pie->Marks().SetVisible(false);
            pie->SetMultiPie(mpConcentric);
        }
    }
    {
        TGalleryChart* chart = AddTemplate(TxtPareto);
        TChartSeries* bar = MakeSeriesOfClass(chart, chart, TBarSeries::StaticClass());
        // A Pareto chart needs its bars from largest to smallest. The horizontal order is switched
        // off so that it does not compete with the sort by value, and the sort runs once the
        // samples are in.
        bar->XValues()->SetOrder(loNone);
        bar->YValues()->SetOrder(loDescending);
        bar->FillWithSamples(8);
        bar->YValues()->SortPoints();
        // The line has no points of its own: it takes the bars as data source and the Pareto
        // function computes from them. It uses the right axis so that its percentages do not share
        // a scale with the bar values.
        auto* line = static_cast<TLineSeries*>(MakeSeriesOfClass(chart, chart, TLineSeries::StaticClass()));
        line->Pointer()->SetVisible(true);
        line->SetVertAxis(aRightAxis);
        line->SetDataSource(bar);
        AttachNewFunction(line, TParetoZebFunction::StaticClass());
        chart->RightAxis()->SetAxisValuesFormat("##0.## %");
    }
}

// ---- the dialog ------------------------------------------------------------------------------

TV_PUBLISHED(TZebGallery)
{
    Method("FormCreate", &TZebGallery::FormCreate);
    Method("FormShow", &TZebGallery::FormShow);
    Method("FormDestroy", &TZebGallery::FormDestroy);
    Method("TabTypesChange", &TZebGallery::TabTypesChange);
    Method("TabPagesChange", &TZebGallery::TabPagesChange);
    Method("CBPaletteChange", &TZebGallery::CBPaletteChange);
    Method("CB3DClick", &TZebGallery::CB3DClick);
    Method("CBSmoothClick", &TZebGallery::CBSmoothClick);
    Method("ESearchClick", &TZebGallery::ESearchClick);
    Method("ESearchChange", &TZebGallery::ESearchChange);
    Method("CBPageChange", &TZebGallery::CBPageChange);
    Method("SpeedButton1Click", &TZebGallery::SpeedButton1Click);
    Method("ChartListBox1Click", &TZebGallery::ChartListBox1Click);
    Method("ChartGalleryPanel1ShowSubGallery", &TZebGallery::ChartGalleryPanel1ShowSubGallery);
    Method("GallerySelectedChart", &TZebGallery::GallerySelectedChart);
    Method("CBFuncPageChange", &TZebGallery::CBFuncPageChange);
    Method("LBFuncsClick", &TZebGallery::LBFuncsClick);
    Method("LBFuncsDblClick", &TZebGallery::LBFuncsDblClick);
    Method("EPeriodChange", &TZebGallery::EPeriodChange);
    Method("TBDataChange", &TZebGallery::TBDataChange);
}

TZebGallery::TZebGallery(TComponent* owner) : TForm(owner)
{
    // Resources are registered before InitEditorForm builds the dialog. loading_ is set around the
    // build so that handlers set off by controls receiving their first values return early.
    RegisterGalleryResources();
    loading_ = true;
    InitEditorForm(*this, "TZebGallery");
    loading_ = false;
}

TZebGallery::~TZebGallery() = default;

void TZebGallery::Loaded()
{
    TForm::Loaded();
    TZebGalleryControls::FindControls(*this);
}

// The dialog keeps plain pointers to components it may outlive. Each is cleared when its component
// is removed, which is also what lets buildFunctionPreview test previewFunction_ before freeing
// it.
void TZebGallery::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == reference_) reference_ = nullptr;
    if (component == templateTarget_) templateTarget_ = nullptr;
    if (component == previewFunction_) previewFunction_ = nullptr;
    if (component == listChart_) listChart_ = nullptr;
}

// The tabs are switched here if they exist already; FormShow selects the functions page again,
// because it first activates other pages.
void TZebGallery::SetFunctionsOnly(bool value)
{
    functionsOnly_ = value;
    if (TabSeries) TabSeries->SetTabVisible(!value);
    if (value && TabFunctions) TabTypes->SetActivePage(TabFunctions);
}

void TZebGallery::SetReferenceSeries(TChartSeries* value)
{
    // The earlier series is released from notification before the pointer is replaced. The new one
    // is watched, so that Notification can clear reference_ if the series is freed while the
    // dialog exists.
    if (reference_) reference_->RemoveFreeNotification(this);
    reference_ = value;
    if (value) value->FreeNotification(this);
    ChartGalleryPanel1->SetReferenceSeries(value);
}

// Takes effect in FormShow, and only when both values are positive; each is then raised to at
// least 100. A size given here also keeps FormDestroy from saving the dialog's size.
void TZebGallery::SetGallerySize(int width, int height)
{
    givenWidth_ = width;
    givenHeight_ = height;
}

// ---- creation and showing ----

void TZebGallery::FormCreate(TObject*)
{
    // A row number in this list doubles as the palette number in applyPaletteAnd3D and RunGallery,
    // so the names must stay in the order of the named palettes.
    TStrings& palettes = *CBPalette->Items();
    palettes.BeginUpdate();
    palettes.Clear();
    GetNamedPalettes()->ListNames(palettes, false);
    palettes.EndUpdate();
    ChartGalleryPanel1->SetDisplaySub(true);
    LocalizeControl(*this);
}

void TZebGallery::FormShow(TObject*)
{
    const TScopedValue quiet(loading_, true);
    // RunGallery sets a template target only when there is no reference series, so with one a
    // chosen template would have nothing to go to.
    if (reference_) TabTemplates->SetTabVisible(false);
    ChartGalleryPanel1->SetNumCols(ReadEditorInteger("GalleryColumns", 4));
    applyPresentation();
    CBSmooth->SetChecked(ChartGalleryPanel1->Smooth());
    if (TabSeries->TabVisible()) TabTypes->SetActivePage(TabSeries);
    if (functionsHidden_) {
        TabFunctions->SetTabVisible(false);
        TabTemplates->SetTabVisible(false);
    }
    if (functionsOnly_) TabTypes->SetActivePage(TabFunctions);
    // Cleared before the scope ends because TabTypesChange does nothing while loading. The guard
    // still puts back the value it found when the method returns.
    loading_ = false;
    TabTypesChange(TabTypes);
    if (givenWidth_ > 0 && givenHeight_ > 0)
        SetBounds(Left(), Top(), std::max(100, givenWidth_), std::max(100, givenHeight_));
    else if (ReadEditorBool("RememberGallerySize", true))
        LoadEditorFormSize(*this, "Gallery");
    LocalizeControl(*ESearch);
}

void TZebGallery::FormDestroy(TObject*)
{
    // A size dictated by the host is not stored, so it does not replace the one the user left
    // behind.
    if (givenWidth_ == 0 && givenHeight_ == 0 && ReadEditorBool("RememberGallerySize", true))
        SaveEditorFormSize(*this, "Gallery");
}

// ---- pages ----

bool TZebGallery::functionsShowing() const { return functionsOnly_ || TabTypes->ActivePage() == TabFunctions; }

bool TZebGallery::searching() const { return searchActive_; }

void TZebGallery::TabTypesChange(TObject*)
{
    if (loading_) return;
    // The functions page is filled on its first visit only; coming back keeps the chosen function
    // and the 3-D setting. The "all" entry goes in first because CBFuncPageChange reads row 0 as
    // no filter.
    const bool functions = functionsShowing();
    CBSmooth->SetVisible(!functions);
    if (functions) {
        if (CBFuncPage->Items()->Count() > 0) return;
        TStrings& pages = *CBFuncPage->Items();
        pages.Add(TxtAll);
        for (const String& page :
             GalleryPages([](const TZebSeriesType& t) { return t.FunctionClass && t.NumGallerySeries > 0; }))
            pages.Add(page);
        CBFuncPage->SetItemIndex(0);
        CBFuncPageChange(CBFuncPage);
        // The functions page opens on "Average", else on its first function.
        const int average = LBFuncs->Items()->IndexOf(TxtAverage);
        if (LBFuncs->Count() > 0) {
            LBFuncs->SetItemIndex(average >= 0 ? average : 0);
            LBFuncsClick(LBFuncs);
        }
        CB3D->SetChecked(false);
        return;
    }
    // An empty tab list means the series page still has to be built. List mode does not need the
    // tabs, and a search empties them on purpose, so both are left alone here.
    if (TabTypes->ActivePage() == TabSeries && TabPages->Tabs()->Count() == 0 && !listMode_ && !searchActive_) {
        buildSeriesTabs();
    } else if (TabTypes->ActivePage() == TabTemplates && Templates->Charts().Count() == 0) {
        buildTemplates();
    }
}

void TZebGallery::buildSeriesTabs()
{
    TStrings& tabs = *TabPages->Tabs();
    tabs.BeginUpdate();
    tabs.Clear();
    for (const String& page :
         GalleryPages([](const TZebSeriesType& t) { return !t.FunctionClass && t.NumGallerySeries > 0; }))
        tabs.Add(page);
    const int standard = tabs.IndexOf(TxtStandard);
    // The standard page trades places with the first one. The test covers both cases without a
    // swap: index 0 is already in front, and -1 means there is no such page.
    if (standard > 0) tabs.Exchange(0, standard);
    tabs.EndUpdate();
    TabPages->SetTabIndex(tabs.Count() > 0 ? 0 : -1);
    TabPagesChange(TabPages);
}

void TZebGallery::TabPagesChange(TObject*)
{
    ChartGalleryPanel1->SetListFunctions(functionsOnly_ || TabTypes->ActivePage() == TabFunctions);
    ChartGalleryPanel1->SetView3D(CB3D->Checked());
    const int index = TabPages->TabIndex();
    // A negative index means there are no tabs, so the miniatures are cleared instead of asking
    // the tab list for an entry that does not exist.
    if (index < 0)
        ChartGalleryPanel1->ClearCharts();
    else
        ChartGalleryPanel1->FillPage(TabPages->Tabs()->Get(index));
    applyPaletteAnd3D();
}

void TZebGallery::buildTemplates()
{
    if (!GalleryTemplateClass) return;
    // The builder is needed only while the charts are made. They belong to the Templates panel, so
    // they stay when the builder is released below.
    TOwnedPtr<TZebTemplate> builder(static_cast<TZebTemplate*>(GalleryTemplateClass->CreateInstance(this)));
    builder->Panel = Templates;
    builder->CreateTemplates();
    builder.reset();
    Templates->ResizeCharts();
    Templates->HighlightSelected();
    applyPaletteAnd3D();
}

// ---- palette, 3-D and smoothing ----

void TZebGallery::applyPaletteAnd3D()
{
    const int palette = CBPalette->ItemIndex();
    // With no palette selected the method stops here, so the 3-D setting is not applied either. In
    // a miniature the 3-D style goes to the first series alone; in the function preview it goes to
    // all of them.
    if (palette < 0) return;
    const bool view3D = CB3D->Checked();
    for (TChartGalleryPanel* panel : {ChartGalleryPanel1, ChartSubGallery, Templates})
        for (TGalleryChart* chart : panel->Charts()) {
            TColorPalettes::ApplyPaletteToChart(*chart, palette);
            if (TChartSeries* first = FirstSeries(*chart)) first->ApplyGallery3D(view3D);
        }
    TColorPalettes::ApplyPaletteToChart(*ChartFunctions, palette);
    for (int i = 0; i < ChartFunctions->NumSeries(); ++i) ChartFunctions->GetSeriesAt(i)->ApplyGallery3D(view3D);
}

void TZebGallery::CBPaletteChange(TObject*) { applyPaletteAnd3D(); }

void TZebGallery::CB3DClick(TObject*)
{
    if (loading_) return;
    const bool view3D = CB3D->Checked();
    for (TChartGalleryPanel* panel : {ChartGalleryPanel1, ChartSubGallery, Templates}) panel->SetView3D(view3D);
    ChartFunctions->SetView3D(view3D);
}

void TZebGallery::CBSmoothClick(TObject*)
{
    if (loading_) return;
    ChartGalleryPanel1->SetSmooth(CBSmooth->Checked());
    // The choice is stored at once, so it is kept even if the dialog is cancelled.
    WriteEditorBool("SmoothGallery", CBSmooth->Checked());
}

// ---- search ----

void TZebGallery::ESearchClick(TObject*)
{
    // The silver font marks the box as still holding its prompt, and ESearchChange ignores text in
    // that colour. The colour is changed before the text is cleared; the change handler then sees
    // an empty text with no search running and returns.
    if (ESearch->Font()->Color() != clSilver) return;
    ESearch->Font()->SetColor(clWindowText);
    ESearch->SetText(String());
}

void TZebGallery::ESearchChange(TObject*)
{
    if (loading_ || ESearch->Font()->Color() == clSilver) return;
    const String text = UpperCase(Trim(ESearch->Text()));
    if (text.empty()) {
        if (!searching()) return;
        // The flag must be down before TabTypesChange is called, since that rebuilds the series
        // tabs only outside a search.
        searchActive_ = false;
        TabTypes->SetActivePageIndex(0);
        TabTypesChange(TabTypes);
        if (ESearch->CanFocus()) ESearch->SetFocus();
        return;
    }
    if (!searching()) {
        // Done once, at the first character typed. Emptying the tabs is also what makes
        // TabTypesChange build them afresh when the search ends.
        searchActive_ = true;
        TabPages->Tabs()->Clear();
        TabPages->SetTabIndex(-1);
        TabSeries->SetCaption(TxtSearch);
    }
    const bool functions = functionsShowing();
    ChartGalleryPanel1->ClearCharts();
    ChartGalleryPanel1->SetListFunctions(functions);
    // Every match gets a miniature: the rows grow to hold them all.
    ChartGalleryPanel1->SetNumRows(0);
    // Several words find the descriptions that hold them all, in any order and across its lines.
    std::vector<String> words;
    // Splits at runs of blanks and tabs. "BAR  3D" gives "BAR" from positions 0 to 3; the next
    // start is 5, no blank follows, and the minimum with the length of 7 ends the last word at the
    // end of the text.
    for (size_t at = 0; at < text.size();) {
        const size_t start = text.find_first_not_of(" \t", at);
        if (start == String::npos) break;
        const size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    for (const auto& type : RegisteredSeriesTypes()) {
        // Registrations without gallery entries are skipped, and a search covers either functions
        // or series types, depending on the page in front.
        if (type->NumGallerySeries <= 0 || (type->FunctionClass != nullptr) != functions) continue;
        const String description = UpperCase(type->DescriptionText());
        if (!std::all_of(words.begin(), words.end(),
                         [&](const String& word) { return description.find(word) != String::npos; }))
            continue;
        ChartGalleryPanel1->AddGalleryChart(*type);
    }
    ChartGalleryPanel1->SetNumRows(0);
    ChartGalleryPanel1->ResizeCharts();
    ChartGalleryPanel1->SetSelectedChart(nullptr);
    applyPaletteAnd3D();
}

// ---- list mode ----

void TZebGallery::applyPresentation()
{
    for (TControl* c : {static_cast<TControl*>(TopPanel), static_cast<TControl*>(ChartListBox1),
                        static_cast<TControl*>(Splitter1)})
        c->SetVisible(listMode_);
    TabTypes->SetVisible(!listMode_);
    ESearch->SetVisible(!listMode_);
    SpeedButton1->SetDown(listMode_);
    if (!listMode_) {
        ChartSubGallery->SetVisible(false);
        return;
    }
    // The list is built on the first switch to list mode. Its chart is owned by the dialog and
    // serves to hold one series for each row of the list box.
    if (!listBuilt_) {
        listBuilt_ = true;
        listChart_ = new TChart(this);
        ChartListBox1->SetChart(listChart_);
        TStrings& pages = *CBPage->Items();
        pages.BeginUpdate();
        pages.Clear();
        for (const String& page : GalleryPages([](const TZebSeriesType& t) { return !t.FunctionClass; }))
            pages.Add(page);
        pages.Add(TxtAll);  // sorts first
        pages.EndUpdate();
    }
    // The page open in the tabs carries over to the list. Without a tab, as when the dialog opens
    // in list mode or during a search, the standard page is used.
    const int tab = TabPages->TabIndex();
    const String page = tab < 0 ? TxtStandard : TabPages->Tabs()->Get(tab);
    CBPage->SetItemIndex(CBPage->Items()->IndexOf(page));
    CBPageChange(CBPage);
    // The type of the highlighted miniature, else of the series of reference, else the first row
    // shows its sub-styles.
    const TMetaClass* current = reference_ ? &reference_->ClassType() : nullptr;
    // A highlighted miniature overrides the reference series, because it is the user's more recent
    // choice.
    if (TGalleryChart* selected = ChartGalleryPanel1->SelectedChart())
        if (TChartSeries* first = FirstSeries(*selected)) current = &first->ClassType();
    // Starts at the first row as the fallback, or at -1 for an empty list, which skips the
    // selection below.
    int row = ChartListBox1->Count() > 0 ? 0 : -1;
    for (int i = 0; i < ChartListBox1->Count(); ++i)
        if (&ChartListBox1->SeriesAt(i)->ClassType() == current) row = i;
    if (row >= 0) {
        ChartListBox1->SetItemIndex(row);
        ChartListBox1Click(ChartListBox1);
    }
    ChartSubGallery->SetAlign(alClient);
    ChartSubGallery->SetVisible(true);
    ChartSubGallery->ResizeCharts();
}

void TZebGallery::CBPageChange(TObject*)
{
    // Until applyPresentation has made the list chart there is nothing to fill.
    if (!listChart_) return;
    const int index = CBPage->ItemIndex();
    const String page = index > 0 ? CBPage->Items()->Get(index) : String();
    // The class name of the current row is copied before the series are freed, so that the same
    // type can be selected again if the new page has it too.
    const int row = ChartListBox1->CurrentRow();
    const String previous = row >= 0 ? ChartListBox1->SeriesAt(row)->ClassName() : String();
    FreeAllSeries(*listChart_);
    // The rows sorted by title: the series go into the chart in that order.
    std::vector<std::pair<String, const TMetaClass*>> rows;
    for (const auto& type : RegisteredSeriesTypes()) {
        // One row per series type: functions and the further sub-styles of a type are left out,
        // and the sub-styles appear in ChartSubGallery instead.
        if (type->FunctionClass || !type->SeriesClass || type->SubIndex != 0) continue;
        if (index > 0 && type->GalleryPageText() != page) continue;
        const TZebSeriesType* main = RegisteredSeriesTypes().FindSeriesType(*type->SeriesClass);
        rows.emplace_back((main ? main : type.get())->GetFlatDescription(), type->SeriesClass);
    }
    // Titles are compared without regard to case, and the stable sort leaves equal titles in the
    // order of their registration.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return CompareText(a.first, b.first) < 0; });
    for (const auto& [title, cls] : rows) MakeSeriesOfClass(listChart_, listChart_, *cls)->SetTitle(title);
    ChartListBox1->FillItems();
    for (int i = 0; i < ChartListBox1->Count(); ++i)
        if (ChartListBox1->SeriesAt(i)->ClassName() == previous) {
            ChartListBox1->SetItemIndex(i);
            break;
        }
    ChartListBox1Click(ChartListBox1);
}

void TZebGallery::ChartListBox1Click(TObject*)
{
    const int row = ChartListBox1->CurrentRow();
    if (row < 0) return;
    TChartSeries* series = ChartListBox1->SeriesAt(row);
    // The sub-styles are rebuilt only when the class differs from the one shown. Calls that merely
    // select the same type again, as after a page change, keep the user's highlighted sub-style.
    if (!series || &series->ClassType() == shownClass_) return;
    ChartSubGallery->SetView3D(CB3D->Checked());
    ChartSubGallery->FillSubGallery(series->ClassType());
    applyPaletteAnd3D();
    shownClass_ = &series->ClassType();
    if (ChartListBox1->CanFocus()) ChartListBox1->SetFocus();
}

void TZebGallery::SpeedButton1Click(TObject*)
{
    // Leaving list mode has to go through TabTypesChange, because a dialog opened in list mode has
    // not built its series tabs yet.
    listMode_ = false;
    applyPresentation();
    TabTypesChange(TabTypes);
}

void TZebGallery::ChartGalleryPanel1ShowSubGallery(TObject*)
{
    listMode_ = true;
    applyPresentation();
}

void TZebGallery::GallerySelectedChart(TObject*) { SetModalResult(mrOk); }

// ---- functions ----

void TZebGallery::CBFuncPageChange(TObject*)
{
    const int index = CBFuncPage->ItemIndex();
    const String page = index > 0 ? CBFuncPage->Items()->Get(index) : String();
    TStrings& items = *LBFuncs->Items();
    items.BeginUpdate();
    items.Clear();
    const TZebSeriesTypes& types = RegisteredSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TZebSeriesType& t = *types.GetItem(i);
        if (!t.FunctionClass || t.NumGallerySeries <= 0) continue;
        if (index > 0 && t.GalleryPageText() != page) continue;
        // The object slot carries the registration's index cast to a pointer, not an object, so it
        // must not be dereferenced. LBFuncsClick casts it back; the index is good only while the
        // list of registrations stays as it is.
        items.AddObject(t.GetFlatDescription(), reinterpret_cast<TObject*>(static_cast<std::intptr_t>(i)));
    }
    items.EndUpdate();
    if (LBFuncs->Count() > 0) {
        LBFuncs->SetItemIndex(0);
        LBFuncsClick(LBFuncs);
    }
}

void TZebGallery::LBFuncsClick(TObject*)
{
    const int index = LBFuncs->ItemIndex();
    // An empty selection leaves the current preview in place.
    if (index < 0) return;
    const auto registration = static_cast<int>(reinterpret_cast<std::intptr_t>(LBFuncs->Items()->GetObject(index)));
    ChartFunctions->Title()->SetText(LBFuncs->Items()->Get(index));
    buildFunctionPreview(*RegisteredSeriesTypes().GetItem(registration));
    if (previewFunction_) CBPeriod->SetPosition(RoundHalfEven(previewFunction_->Period()));
}

void TZebGallery::LBFuncsDblClick(TObject*) { SetModalResult(mrOk); }

void TZebGallery::buildFunctionPreview(const TZebSeriesType& type)
{
    // The series go first, as one of them may take the attached function with it. Notification
    // then clears previewFunction_, and the test on the next line prevents freeing it twice.
    FreeAllSeries(*ChartFunctions);
    if (previewFunction_) previewFunction_->Free();
    previewFunction_ = static_cast<TZebFunction*>(type.FunctionClass->CreateInstance(this));
    previewFunction_->FreeNotification(this);
    TZebFunction& function = *previewFunction_;

    const TMetaClass* sourceClass = function.PreferredSeriesClass();
    // A function with no preference for a kind of source series is shown on a fast line.
    if (!sourceClass) sourceClass = &TFastLineSeries::StaticClass();
    TChartSeries* source = MakeSeriesOfClass(this, ChartFunctions, *sourceClass);
    const int samples = TBData->Position();
    if (function.Is<TMultiplyZebFunction>()) {
        // A random walk: values that multiply into a readable curve.
        int start = Random(1000);
        // Each step adds start divided by 1000, and start itself drifts by at most 25. Beginning
        // at 400, the first value is 0.4 and the next step adds between 0.375 and 0.425, so the
        // curve bends gently instead of jumping.
        double value = 0;
        for (int i = 0; i < samples; ++i) {
            value += start / 1000.0;
            source->AppendValue(value);
            start += RandomRange(-25, 25);
        }
    } else {
        source->FillWithSamples(samples);
    }
    if (auto* fast = dynamic_cast<TFastLineSeries*>(FirstSeries(*ChartFunctions))) fast->SetDrawAllPoints(true);
    source->SetTitle(TxtData);

    TCustomChart& chart = *ChartFunctions;
    // The same chart serves one preview after another, so the legend, axis ranges, label format
    // and titles are put back to a common state before SetupSampleChart adapts them to the
    // function.
    chart.Legend()->SetVisible(true);
    chart.LeftAxis()->SetEndPosition(100);
    chart.RightAxis()->SetStartPosition(0);
    for (TChartAxis* axis : {chart.LeftAxis(), chart.RightAxis(), chart.BottomAxis(), chart.TopAxis()})
        axis->SetAutomatic(true);
    chart.RightAxis()->SetAxisValuesFormat("#,##0.###");
    for (TChartAxis* axis : {chart.LeftAxis(), chart.RightAxis(), chart.BottomAxis()}) axis->Title()->SetCaption(String());
    chart.LeftAxis()->Title()->SetAngle(90);

    auto addLine = [&] {
        auto* line = static_cast<TFastLineSeries*>(MakeSeriesOfClass(this, &chart, TFastLineSeries::StaticClass()));
        line->Pen()->SetWidth(2);
        line->SetDrawAllPoints(true);
        return line;
    };
    addLine();
    function.SetupSampleChart(&chart);
    // Some functions are given their output series by SetupSampleChart. For the others the second
    // series becomes the output, with the first series as its data.
    if (!function.OutputSeries()) {
        TChartSeries* output = addLine();
        output = chart.NumSeries() > 1 ? chart.GetSeriesAt(1) : output;
        output->AttachFunction(&function);
        output->SetDataSource(FirstSeries(chart));
    }
    // Asked again instead of reusing the earlier answer, because the block above may just have
    // attached the function.
    if (TChartSeries* output = function.OutputSeries()) {
        if (TChartAxis* vert = output->GetVertAxis()) vert->Grid()->SetVisible(false);
        output->SetTitle(type.GetFlatDescription());
    }
    CBPeriod->SetEnabled(function.UsesPeriod);
    EPeriod->SetEnabled(function.UsesPeriod);
    if (CBPeriod->Visible()) CBPeriod->SetPosition(RoundHalfEven(function.Period()));
}

void TZebGallery::EPeriodChange(TObject*)
{
    if (loading_ || !previewFunction_ || !CBPeriod) return;
    const int period = CBPeriod->Position();
    // The box shows the period rounded, so a period of 2.4 appears as 2. Comparing rounded values
    // keeps that display from being written back as an exact 2; negative entries are ignored.
    if (period >= 0 && period != RoundHalfEven(previewFunction_->Period()))
        previewFunction_->SetPeriod(period);
}

void TZebGallery::TBDataChange(TObject*)
{
    if (loading_ || !previewFunction_) return;
    // A custom function is told its number of points directly and recalculated, so the sample
    // series are not refilled for it.
    if (auto* custom = dynamic_cast<TCustomZebFunction*>(previewFunction_)) {
        custom->SetNumPoints(TBData->Position());
        custom->RequestRecalc();
        return;
    }
    for (int i = 0; i + 1 < ChartFunctions->NumSeries(); ++i) {
        TChartSeries* series = ChartFunctions->GetSeriesAt(i);
        series->RemoveAllPoints();
        series->FillWithSamples(TBData->Position());
    }
}

// ---- the choice ----

void TZebGallery::ApplyTemplate(TCustomChart& target, TCustomChart& templateChart)
{
    // The user's own zoom, panning, 3-D, legend and title settings are first written into the
    // template chart, so they are already in it when DuplicateChart runs. The template chart
    // itself is altered by this.
    templateChart.SetAllowZoom(target.AllowZoom());
    templateChart.SetAllowPanning(target.AllowPanning());
    templateChart.SetChart3DPercent(target.Chart3DPercent());
    templateChart.SetClipPoints(target.ClipPoints());
    templateChart.Legend()->SetVisible(target.Legend()->Visible());
    templateChart.SetView3D(target.View3D());
    templateChart.View3DOptions()->Assign(target.View3DOptions());
    templateChart.Title()->Assign(target.Title());
    DuplicateChart(&target, &templateChart, target.Owner(), false);
}

bool TZebGallery::GetSelection(const TMetaClass*& seriesClass, const TMetaClass*& functionClass, int& subIndex)
{
    // The results are reset first, so they are defined even when the method returns false.
    seriesClass = functionClass = nullptr;
    subIndex = 0;
    if (!functionsOnly_ && TabTypes->ActivePage() == TabTemplates) {
        // A template is applied to the target chart right here, and the false result tells the
        // caller that there is no series left to make.
        if (templateTarget_ && Templates->SelectedChart()) ApplyTemplate(*templateTarget_, *Templates->SelectedChart());
        return false;
    }
    if (functionsShowing()) {
        const int n = ChartFunctions->NumSeries();
        if (n == 0) return false;
        // The series class is that of the preview's last series, while the function class comes
        // from the first series that has a function attached.
        seriesClass = &ChartFunctions->GetSeriesAt(n - 1)->ClassType();
        for (int i = 0; i < n && !functionClass; ++i)
            if (TZebFunction* f = ChartFunctions->GetSeriesAt(i)->FunctionObject()) functionClass = &f->ClassType();
        return true;
    }
    if (!listMode_) return ChartGalleryPanel1->GetSelectedType(seriesClass, subIndex);
    const int row = ChartListBox1->CurrentRow();
    if (row < 0) return false;
    seriesClass = &ChartListBox1->SeriesAt(row)->ClassType();
    // With no sub-style highlighted the index is -1, which RunGallery takes to mean that no
    // gallery style is to be applied.
    subIndex = ChartSubGallery->Charts().IndexOf(ChartSubGallery->SelectedChart());
    return true;
}

// ---- running the gallery ----

namespace {

// The gallery on chart; the new series (owned as the reference's, else as the chart's series), or
// none. In change mode the reference's own class with no sub-style selected makes none.
TChartSeries* RunGallery(TComponent* owner, TCustomChart* chart, TChartSeries* reference, bool changeMode,
                         int& subIndex)
{
    // The chart's present view and palette preset the dialog. The choice is copied into these
    // locals, which outlive the dialog; class pointers and numbers are enough to make the series
    // afterwards.
    bool view3D = chart->View3D();
    int palette = chart->ColorPaletteIndex();
    const TMetaClass* seriesClass = nullptr;
    const TMetaClass* functionClass = nullptr;
    bool chosen = false;
    {
        TOwnedPtr<TZebGallery> dialog(new TZebGallery(owner));
        dialog->SetListMode(ReadEditorInteger("GalleryMode", 0) != 0);
        if (auto* editor = dynamic_cast<TChartEditForm*>(owner); editor && editor->GalleryWidth() > 0 &&
                                                                  editor->GalleryHeight() > 0)
            dialog->SetGallerySize(editor->GalleryWidth(), editor->GalleryHeight());
        dialog->CB3D->SetChecked(view3D);
        dialog->SetReferenceSeries(reference);
        dialog->SetFunctionsHidden(changeMode);
        if (!reference) dialog->SetTemplateTarget(chart);
        dialog->ChartGalleryPanel1->SetChangeMode(changeMode);
        dialog->CBPalette->SetItemIndex(palette);
        if (dialog->ShowModal() == mrOk) {
            palette = dialog->CBPalette->ItemIndex();
            chosen = dialog->GetSelection(seriesClass, functionClass, subIndex);
            if (chosen) {
                TGalleryChart* selected = dialog->ChartGalleryPanel1->SelectedChart();
                // The chart turns 3-D only when the box is ticked and the highlighted miniature of
                // the main panel is itself shown in 3-D.
                view3D = dialog->CB3D->Checked() && selected && selected->View3D();
            }
        }
    }
    // A cancelled dialog, an applied template or an empty selection ends here, before view and
    // palette are touched.
    if (!chosen || !seriesClass) return nullptr;
    chart->SetView3D(view3D);
    if (palette >= 0) TColorPalettes::ApplyPaletteToChart(*chart, palette);
    // The user kept the same type, so no series is made, but a new palette or 3-D setting has
    // already been applied above.
    if (changeMode && reference && seriesClass == &reference->ClassType() && subIndex == -1) return nullptr;
    // The new series gets the same owner as its neighbours: the reference series' owner, else that
    // of the first series, else the chart's owner when the chart is empty.
    TComponent* seriesOwner = reference ? reference->Owner() : FirstSeries(*chart) ? FirstSeries(*chart)->Owner()
                                                                                     : chart->Owner();
    TChartSeries* series = MakeSeriesOfClass(seriesOwner, chart, *seriesClass, functionClass);
    if (subIndex != -1) series->ApplyGalleryStyle(subIndex);
    return series;
}

TChartSeries* AddSeriesFromGallery(TComponent* owner, TCustomChart* chart, TChartSeries* current)
{
    if (!chart) return nullptr;
    int subIndex = 0;
    return RunGallery(owner, chart, current, false, subIndex);
}

// Answers no class when nothing was replaced, which the series list reads as a cancel.
const TMetaClass* ChangeSeriesTypeFromGallery(TComponent* owner, TChartSeries*& series)
{
    // Gives null for a missing series as well as for one whose parent is not a TCustomChart, so
    // both end as nothing changed.
    auto* chart = series ? dynamic_cast<TCustomChart*>(series->ParentChart()) : nullptr;
    if (!chart) return nullptr;
    int subIndex = 0;
    TChartSeries* made = RunGallery(owner, chart, series, true, subIndex);
    if (!made) return nullptr;
    // RunGallery has put the new series on the chart beside the old one. Once it has taken the old
    // one's place, the caller's pointer is moved over, so that it does not go on pointing at the
    // replaced series.
    ReplaceSeriesWith(series, made);
    series = made;
    // The style was applied when the series was made; applying it once more gives the chosen
    // sub-style the last word over whatever the replacement changed.
    if (subIndex != -1) made->ApplyGalleryStyle(subIndex);
    return &made->ClassType();
}

}  // namespace

// Shows the dialog with only its functions in use and returns the chosen class without making a
// series. Null stands for both a cancelled dialog and a selection without a function.
const TMetaClass* ChooseFunctionClass(TCustomForm* owner)
{
    TOwnedPtr<TZebGallery> dialog(new TZebGallery(owner));
    dialog->SetFunctionsOnly(true);
    if (dialog->ShowModal() != mrOk) return nullptr;
    const TMetaClass* seriesClass = nullptr;
    const TMetaClass* functionClass = nullptr;
    int subIndex = 0;
    return dialog->GetSelection(seriesClass, functionClass, subIndex) ? functionClass : nullptr;
}

// Until this has run, the hooks do not lead to this gallery. Later starts return at once, and each
// should be matched by a StopGalleryUnit.
void StartGalleryUnit()
{
    if (!galleryStarts.First()) return;
    RegisterGalleryResources();
    RegisterClass(TZebGallery::StaticClass());
    AddSeriesGalleryHook = AddSeriesFromGallery;
    ChangeSeriesTypeGalleryHook = ChangeSeriesTypeFromGallery;
}

// The hooks are cleared only at the last stop, so a unit still in use elsewhere keeps its gallery.
void StopGalleryUnit()
{
    if (!galleryStarts.Last()) return;
    AddSeriesGalleryHook = nullptr;
    ChangeSeriesTypeGalleryHook = nullptr;
}
