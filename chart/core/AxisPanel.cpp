/*
 * Builds a chart's axes, series list, tools and page settings, and manages how series enter,
 * leave, change places and get their colours and looks. A series arrives through AddSeries, which
 * styles it, ties it to the panel and only then lists it; it leaves through RemoveSeriesAt, which
 * tells listeners before and after. The axis, title and legend queries walk that same list, so its
 * order decides which series is found first. Teardown runs once, with the series going first while
 * axes and tools still exist. An optional template chart supplies the look of new series, tools
 * and axes.
 */
#include "chart/core/AxisPanel.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisRangeState.h"
#include "chart/core/ChartEvents.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/SeriesGroups.h"
#include "chart/core/SeriesSource.h"
#include "chart/core/ZebFunction.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TCustomAxisPanel)
{
    Prop("OnGetAxisLabel", &TCustomAxisPanel::OnGetAxisLabel, &TCustomAxisPanel::SetOnGetAxisLabel);
    Prop("OnGetNextAxisLabel", &TCustomAxisPanel::OnGetNextAxisLabel, &TCustomAxisPanel::SetOnGetNextAxisLabel);
}

// The axes list is built in the initializer list because the axes created in the body join it.
TCustomAxisPanel::TCustomAxisPanel(TComponent* owner)
    : TCustomZebPanelExtended(owner), axes_(std::make_unique<TChartAxes>(this))
{
    // Repainting stays off until the last line: the setters below run while pages_ and hover_ are
    // still null.
    SetAutoRepaint(false);
    animations_ = std::make_unique<TChartAnimations>(this);
    tools_ = std::make_unique<TChartTools>(this);
    seriesGroups_ = new TSeriesGroups(this);
    customAxes_ = new TChartCustomAxes(this, nullptr);
    // Created in this order, each joins the axes list: Bottom, Top, Left, Right, Depth, DepthTop.
    (new TChartAxis(this))->SetHorizontal(true);
    auto* top = new TChartAxis(this);
    top->SetHorizontal(true);
    top->SetOtherSide(true);
    top->SetZPosition(100);
    top->Grid()->InitZPosition(100);
    new TChartAxis(this);
    auto* right = new TChartAxis(this);
    right->SetOtherSide(true);
    right->SetZPosition(100);
    right->Grid()->InitZPosition(100);
    const char* const names[] = {"Bottom", "Top", "Left", "Right", "Depth", "DepthTop"};
    (new TChartDepthAxis(this))->SetOtherSide(true);
    new TChartDepthAxis(this);
    // Names are matched by creation order, so the list must hold exactly the six axes made above.
    // The third one, at index 2, becomes "Left"; creating another axis earlier would shift every
    // later name and run past the array.
    for (int i = 0; i < axes_->Count(); ++i) axes_->Items(i)->ElementName = names[i];
    pages_ = std::make_unique<TChartPage>(this);
    hover_ = std::make_unique<TZebHover>(this);
    SetAutoRepaint(true);
}

// Covers a panel destroyed without BeforeDestruction; if that has already run, teardown returns at
// once.
TCustomAxisPanel::~TCustomAxisPanel() { teardown(); }

void TCustomAxisPanel::BeforeDestruction()
{
    teardown();
    TCustomZebPanelExtended::BeforeDestruction();
}

void TCustomAxisPanel::teardown()
{
    if (tornDown_) return;
    // Set before any work, so TornDown already answers true to code that runs while the series and
    // axes leave.
    tornDown_ = true;
    // Series go first, because leaving still uses the series list, the listeners and the groups,
    // which must exist until then.
    DisposeAllSeries(nullptr);
    animations_->Clear();
    pages_.reset();
    axes_->Clear();
    delete customAxes_;
    customAxes_ = nullptr;
    delete seriesGroups_;
    seriesGroups_ = nullptr;
    // The axes list is already cleared, so axis tools let go of their axis before they are cleared
    // themselves.
    for (TZebCustomTool* tool : *tools_)
        if (auto* axisTool = dynamic_cast<TZebCustomToolAxis*>(tool)) axisTool->ForgetAxis();
    tools_->Clear();
    hover_.reset();
}

void TCustomAxisPanel::NotifyAxisFreed(const TChartAxis* axis)
{
    // Animations are a kind of tool list, so one loop serves both. Either pointer can be null,
    // since the axes list is built before the two are.
    for (TChartTools* list : {tools_.get(), static_cast<TChartTools*>(animations_.get())})
        if (list)
            for (TZebCustomTool* tool : *list) tool->AxisFreed(axis);
    if (!HasListeners()) return;
    TAxisFreedEvent event;
    event.Axis = axis;
    BroadcastEvent(&event);
}

void TCustomAxisPanel::Assign(TPersistent* source)
{
    // Copies settings only: series, tools, animations and series groups stay as they are. The
    // plain fields are written directly, without going through their setters. A source of another
    // class is left entirely to the base Assign.
    if (auto* other = dynamic_cast<TCustomAxisPanel*>(source)) {
        chart3DPercent_ = other->chart3DPercent_;
        axisBehind_ = other->axisBehind_;
        axisVisible_ = other->axisVisible_;
        BottomAxis()->Assign(other->BottomAxis());
        clipPoints_ = other->clipPoints_;
        colorPalette_ = other->colorPalette_;
        customAxes_->Assign(other->customAxes_);
        hover_->Assign(other->hover_.get());
        LeftAxis()->Assign(other->LeftAxis());
        DepthAxis()->Assign(other->DepthAxis());
        DepthTopAxis()->Assign(other->DepthTopAxis());
        pages_->Assign(other->pages_.get());
        RightAxis()->Assign(other->RightAxis());
        TopAxis()->Assign(other->TopAxis());
        view3DWalls_ = other->view3DWalls_;
    }
    TCustomZebPanelExtended::Assign(source);
}

void TCustomAxisPanel::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TCustomZebPanelExtended::GetChildren(proc, root);
    // Internal series are held back, so a writer that walks the children does not store them.
    for (TChartSeries* series : series_)
        if (!series->Internal()) proc(series);
}

void TCustomAxisPanel::Loaded()
{
    TCustomZebPanelExtended::Loaded();
    // Runs after the inherited Loaded, because the groups turn stored positions into members by
    // looking at this panel's series.
    for (int i = 0; i < seriesGroups_->Count(); ++i) seriesGroups_->GetGroup(i)->RebuildFromStored(*this);
}

void TCustomAxisPanel::WriteState(TWriter& writer)
{
    // Tools prepare first, then the named guard below stays alive until the inherited write has
    // finished. Without a name it would end at once and the axes would be written as the tools
    // hold them.
    for (TZebCustomTool* tool : Tools()) tool->BeforeChartWrite();
    // An axis a tool fixes for its own work (a pager, a scroll bar) is stored as it was before:
    // read back, the tool fixes it again, and gives back what it had when switched off.
    const TAxesAsBeforeTools asBefore(*this);
    TCustomZebPanelExtended::WriteState(writer);
}

void TCustomAxisPanel::DefineProperties(TFiler& filer)
{
    TCustomZebPanelExtended::DefineProperties(filer);
    // These three entries have a reader but no writer and report no data, so they are accepted
    // from stored charts and handed to pages_, yet never written back.
    filer.DefineProperty(
        "MaxPointsPerPage", [this](TReader& reader) { pages_->SetMaxPointsPerPage(reader.ReadInteger()); }, nullptr,
        false);
    filer.DefineProperty(
        "Page", [this](TReader& reader) { pages_->SetCurrent(reader.ReadInteger()); }, nullptr, false);
    filer.DefineProperty(
        "ScaleLastPage", [this](TReader& reader) { pages_->SetScaleLastPage(reader.ReadBoolean()); }, nullptr, false);
}

// ---- settings ----

void TCustomAxisPanel::SetChart3DPercent(int value)
{
    // Out-of-range values are pulled in rather than refused: 0 becomes 1 and 250 becomes 100.
    Change(chart3DPercent_, std::clamp(value, 1, 100));
}

void TCustomAxisPanel::SetAxisBehind(bool value) { Change(axisBehind_, value); }
void TCustomAxisPanel::SetAxisVisible(bool value) { Change(axisVisible_, value); }
void TCustomAxisPanel::SetClipPoints(bool value) { Change(clipPoints_, value); }
void TCustomAxisPanel::SetView3DWalls(bool value) { Change(view3DWalls_, value); }
// Here and in the other object setters the value's settings are copied into the panel's own
// object. The pointer is not kept, so the caller still owns what it passed.
void TCustomAxisPanel::SetHover(TZebHover* value) { hover_->Assign(value); }
void TCustomAxisPanel::SetCustomAxes(TChartCustomAxes* value) { customAxes_->Assign(value); }
void TCustomAxisPanel::SetSeriesGroups(TSeriesGroups* value) { seriesGroups_->Assign(value); }
bool TCustomAxisPanel::IsSeriesGroupsStored() const { return seriesGroups_->Count() > 0; }
void TCustomAxisPanel::SetPages(TChartPage* value) { pages_->Assign(value); }

// ---- axes ----

TChartDepthAxis* TCustomAxisPanel::DepthAxis() const { return static_cast<TChartDepthAxis*>(axes_->GetDepthAxis()); }

TChartDepthAxis* TCustomAxisPanel::DepthTopAxis() const
{
    // The cast relies on the constructor having put a TChartDepthAxis in this place.
    return static_cast<TChartDepthAxis*>(axes_->GetDepthTopAxis());
}

void TCustomAxisPanel::SetDepthAxis(TChartDepthAxis* value) { DepthAxis()->Assign(value); }
void TCustomAxisPanel::SetDepthTopAxis(TChartDepthAxis* value) { DepthTopAxis()->Assign(value); }

int TCustomAxisPanel::WidestMarkWidth() const
{
    int widest = 0;
    for (const TChartSeries* series : series_)
        if (series->Active()) widest = std::max(widest, series->WidestMarkWidth());
    return widest;
}

int TCustomAxisPanel::WidestSeriesLabel() const
{
    int widest = 0;
    // Measuring needs a canvas, so the answer is 0 before there is one. Inactive series count here
    // too, unlike in WidestMarkWidth.
    TCanvas3D* canvas = Canvas3D();
    if (!canvas) return 0;
    for (const TChartSeries* series : series_) {
        if (!series->HasPointLabels()) continue;
        for (int i = 0; i < series->Count(); ++i) {
            const String label = series->GetPointLabel(i);
            if (!label.empty()) widest = std::max(widest, canvas->TextWidth(label));
        }
    }
    return widest;
}

String TCustomAxisPanel::SeriesTitleText(int slot, bool activeOnly) const
{
    int z = 0;
    for (const TChartSeries* series : series_) {
        if (activeOnly && !series->Active()) continue;
        // Slots count only the series that pass the filter. With A inactive, B and C active, slot
        // 1 gives C when activeOnly is set and B otherwise.
        if (z++ == slot) return series->TitleOrName();
    }
    return {};
}

int TCustomAxisPanel::WallSizeAt(const TChartAxis*) const { return 0; }

void TCustomAxisPanel::NotifyAxisRangeChanged(TChartAxis* axis)
{
    for (TChartSeries* series : series_) series->AxisRangeChanged(axis);
    Invalidate();
}

bool TCustomAxisPanel::IsAxisInUse(const TChartAxis* axis, bool defaultValue) const
{
    bool result = defaultValue;
    for (TChartSeries* series : series_) {
        if (!series->Active()) continue;
        // The first active series that needs no axes settles the matter for every axis, unless an
        // earlier series was already found bound. So the same two series can give different
        // answers in a different order.
        if (!series->DependsOnAxes()) return false;
        // Overwrites defaultValue, which therefore survives only when there is no active series at
        // all.
        result = series->IsBoundToAxis(axis);
        if (result) break;
    }
    return result;
}

bool TCustomAxisPanel::IsAxisShown(const TChartAxis* axis) const
{
    if (!axisVisible_ || !axis->Visible()) return false;
    // Depth axes follow the 3-D view alone. The others pass true as default, so a chart without
    // active series still shows its axes.
    return axis->IsDepthAxis() ? View3D() : IsAxisInUse(axis, true);
}

bool TCustomAxisPanel::NoActiveSeriesOn(const TChartAxis* axis) const
{
    return std::none_of(series_.begin(), series_.end(),
                        [axis](const TChartSeries* s) { return s->Active() && s->IsBoundToAxis(axis); });
}

TChartSeries* TCustomAxisPanel::FirstSeriesOn(const TChartAxis* axis) const
{
    // Inactive series are considered only when no active one is bound to the axis, so an axis
    // whose series are all hidden still finds one.
    const bool anyActive = !NoActiveSeriesOn(axis);
    for (TChartSeries* series : series_)
        if ((series->Active() || !anyActive) && series->IsBoundToAxis(axis)) return series;
    return nullptr;
}

TChartSeries* TCustomAxisPanel::LongestSeriesOn(const TChartAxis* axis) const
{
    const bool anyActive = !NoActiveSeriesOn(axis);
    TChartSeries* result = nullptr;
    for (TChartSeries* series : series_)
        if ((series->Active() || !anyActive) && series->IsBoundToAxis(axis) &&
            (!result || series->Count() > result->Count()))
            result = series;
    return result;
}

// ---- series ----

void TCustomAxisPanel::AddSeries(TChartSeries* series)
{
    if (IndexOfSeries(series) >= 0) return;
    // Styling comes before the series knows its chart. AddedToChart then runs while the series is
    // not yet listed, so NumSeries and the colour checks do not count it; listeners and the
    // handler, called later, do find it in the list.
    StyleFromTemplate(series);
    series->storeParentChart(this);
    series->AddedToChart();
    series_.AppendSeries(series);
    BroadcastSeriesEvent(series, seAdded);
    if (onAddSeries_) onAddSeries_(series);
    Invalidate();
}

// A series that is not listed has a negative index, which RemoveSeriesAt ignores.
void TCustomAxisPanel::DetachSeries(TChartSeries* series) { RemoveSeriesAt(IndexOfSeries(series)); }

void TCustomAxisPanel::RemoveSeriesAt(int index)
{
    if (index < 0) return;
    // The pointer is fetched first, because after the removal the index belongs to the next
    // series. Removing does not free the series: the handler and the seRemoved event still use it.
    TChartSeries* series = series_.GetSeriesAt(index);
    BroadcastSeriesEvent(series, seRemoving);
    series->RemovedFromChart();
    series_.Remove(series);
    if (onRemoveSeries_) onRemoveSeries_(series);
    BroadcastSeriesEvent(series, seRemoved);
    Invalidate();
}

int TCustomAxisPanel::ActiveSeriesTotal() const
{
    return static_cast<int>(std::count_if(series_.begin(), series_.end(), [](const TChartSeries* s) { return s->Active(); }));
}

int TCustomAxisPanel::MaxPointCount() const
{
    int result = 0;
    for (TChartSeries* series : series_)
        if (series->Active()) result = std::max(result, series->Count());
    return result;
}

TChartSeries* TCustomAxisPanel::NewSeries(const TMetaClass& cls)
{
    // The series is created with the chart's series owner, which frees it; the list itself only
    // refers to it.
    return AdoptSeries(static_cast<TChartSeries*>(cls.CreateComponent(GetSeriesOwner())));
}

TChartSeries* TCustomAxisPanel::AdoptSeries(TChartSeries* series)
{
    series->SetParentChart(this);
    return series;
}

void TCustomAxisPanel::DisposeAllSeries(const TMetaClass* cls)
{
    // A series that is a detail sub-series of another one is its master's to free.
    const auto isDetail = [this](const TChartSeries* s) {
        for (TChartSeries* master : series_)
            if (const TSeriesDetail* detail = master->DetailOrNull(); detail && detail->Contains(s)) return true;
        return false;
    };
    int i = 0;
    while (i < NumSeries()) {
        // The index does not move after a removal, because SetParentChart(nullptr) takes the
        // series out of the list and the next one slides into its place. It advances only past
        // series of another class.
        TChartSeries* series = GetSeriesAt(i);
        if (cls && !series->InheritsFrom(*cls)) {
            ++i;
            continue;
        }
        // Asked before the series leaves, while the list is still intact; a detail series leaves
        // the chart but is not freed here.
        const bool detail = isDetail(series);
        series->SetParentChart(nullptr);
        if (!detail) series->Free();
    }
}

void TCustomAxisPanel::ExchangeSeries(int index1, int index2)
{
    // Moves an index that falls on an internal series forward to the next ordinary one, or leaves
    // it when none follows. With A, an internal series and C, exchanging 0 and 1 swaps A and C.
    // Both indices must be valid on entry.
    const auto skipInternal = [this](int index) {
        if (!GetSeriesAt(index)->Internal()) return index;
        for (int i = index + 1; i < NumSeries(); ++i)
            if (!GetSeriesAt(i)->Internal()) return i;
        return index;
    };
    index1 = skipInternal(index1);
    index2 = skipInternal(index2);
    TChartSeries* a = GetSeriesAt(index1);
    TChartSeries* b = GetSeriesAt(index2);
    series_.Exchange(index1, index2);
    if (a->Owner() && a->Owner() == b->Owner()) {
        // Both positions are read before either is set, since the first move changes them. With 1
        // and 3, a goes to 3 and b to 1.
        const int ia = a->ComponentIndex(), ib = b->ComponentIndex();
        a->SetComponentIndex(ib);
        b->SetComponentIndex(ia);
    }
    if (const int g = seriesGroups_->IndexOfSeries(a); g >= 0) {
        TCustomSeriesList& members = seriesGroups_->GetGroup(g)->Series();
        // Places are swapped only when b sits in the same group that was found for a; membership
        // itself never changes.
        if (const int ib = members.IndexOf(b); ib >= 0) members.Exchange(members.IndexOf(a), ib);
    }
    // No series is named, because the change concerns the order of the list rather than one
    // member.
    BroadcastSeriesEvent(nullptr, seOrderChanged);
    Invalidate();
}

void TCustomAxisPanel::SwapSeries(TChartSeries* a, TChartSeries* b)
{
    if (a->ParentChart() == this && b->ParentChart() == this) {
        ExchangeSeries(IndexOfSeries(a), IndexOfSeries(b));
        return;
    }
    // Both charts are read before either series moves, since the first SetParentChart overwrites
    // a's. The series join their new charts through the usual adding, so they do not take over
    // each other's list position.
    TCustomAxisPanel* chartA = a->ParentChart();
    TCustomAxisPanel* chartB = b->ParentChart();
    a->SetParentChart(chartB);
    b->SetParentChart(chartA);
}

void TCustomAxisPanel::BroadcastSeriesEvent(TChartSeries* series, TZebSeriesEventKind kind)
{
    // Suppression silences the listeners only; the OnAddSeries and OnRemoveSeries handlers still
    // run.
    if (suppressSeriesEvents_ || !HasListeners()) return;
    TZebSeriesEvent event;
    event.Kind = kind;
    event.Series = series;
    BroadcastEvent(&event);
}

TChartSeries* TCustomAxisPanel::LegendSeries(int position, bool activeOnly) const
{
    int n = 0;
    for (TChartSeries* series : series_) {
        if (series->Internal() || !series->ShowInLegend() || (activeOnly && !series->Active())) continue;
        // The position counts only series that pass the filter above, so it is not a list index. A
        // negative or too large position gives null.
        if (n++ == position) return series;
    }
    return nullptr;
}

String TCustomAxisPanel::LegendSeriesTitle(int position, bool activeOnly) const
{
    TChartSeries* series = LegendSeries(position, activeOnly);
    if (!series) return String();
    // Only an explicit legend title is cleaned; the fallback title or name is returned as it
    // comes.
    return series->LegendTitle().empty() ? series->GetTitleOrName(true) : CleanLegendText(series->LegendTitle());
}

String CleanLegendText(const String& text)
{
    String s = text;
    std::replace(s.begin(), s.end(), '\x06', ' ');
    // Only the first pair is shortened. "a", CR, LF, "b" loses the CR and ends as "a b", while a
    // second CR LF pair later in the text becomes two blanks.
    if (const size_t lfcr = s.find("\n\r"); lfcr != String::npos)
        s.erase(lfcr, 1);
    else if (const size_t crlf = s.find("\r\n"); crlf != String::npos)
        s.erase(crlf, 1);
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

// ---- colours ----

TColor TCustomAxisPanel::PaletteColor(int index) const
{
    // The index wraps round a custom palette: with 3 colours, index 4 gives entry 1.
    if (!colorPalette_.empty()) return colorPalette_[static_cast<size_t>(index) % colorPalette_.size()];
    return DefaultPaletteColor(index);
}

TColor TCustomAxisPanel::PickFreeColor(bool checkBackground, const TChartSeries* ignoreSeries) const
{
    const int high = static_cast<int>(colorPalette_.empty() ? DefaultColorPalette.size() : colorPalette_.size()) - 1;
    // The last entry is never tried: when every other one is taken the series' position decides.
    for (int i = 0; i < high; ++i) {
        const TColor c = PaletteColor(i);
        if (IsColorFree(c, checkBackground, ignoreSeries)) return c;
    }
    // With a custom palette of 3 colours and 5 series, entries 0 and 1 are tried; if both are
    // taken, 5 wraps to entry 2, whether or not that is in use.
    return PaletteColor(NumSeries());
}

void TCustomAxisPanel::ReassignAutoColors()
{
    // Series are recoloured one after another, and those still waiting count with their old
    // colours. Each series ignores itself, so it may keep the colour it has. Colours that are
    // stored are left alone.
    for (TChartSeries* series : series_)
        if (!series->IsSeriesColorStored()) series->SetPickedColor(PickFreeColor(true, series));
}

bool TCustomAxisPanel::IsColorFree(TColor color, bool, const TChartSeries* ignoreSeries) const
{
    // Inactive and internal series hold their colours as well. A null ignoreSeries tests the whole
    // list.
    return std::none_of(series_.begin(), series_.end(), [&](const TChartSeries* s) {
        return s != ignoreSeries && s->SeriesColor() == color;
    });
}

// ---- data sources ----

bool TCustomAxisPanel::IsAcceptableSource(TChartSeries* series, TComponent* source)
{
    bool accept = false;
    if (auto* sourceSeries = dynamic_cast<TChartSeries*>(source))
        accept = sourceSeries != series && series->FunctionAcceptsSource(sourceSeries);
    else if (dynamic_cast<TZebSeriesSource*>(source))
        accept = SeriesSourceClassOf(source->ClassType())->AppliesToChart(this);
    // The handler is asked only about sources that already passed, so it can turn one down but
    // never let a refused one in.
    if (accept && onValidDataSource_) onValidDataSource_(this, series, accept, source);
    return accept;
}

void TCustomAxisPanel::CheckSourceLoop(TComponent* component, TChartSeries* series) const
{
    // Components that are not series skip the check.
    if (auto* source = dynamic_cast<TChartSeries*>(component)) series->CheckNoCircularSource(source);
}

void TCustomAxisPanel::DetachSourceComponent(TChartSeries* series, TComponent* source)
{
    // Acts only when this source is the one the series currently uses, so a source serving another
    // series stays connected.
    if (auto* seriesSource = dynamic_cast<TZebSeriesSource*>(source); seriesSource && series->DataSource() == source)
        seriesSource->DetachSeries();
}

void TCustomAxisPanel::RefreshSeriesData(TChartSeries* series) { series->RefreshFromSources(); }

// ---- tools and templates ----

void TCustomAxisPanel::StyleFromTemplate(TChartSeries* series)
{
    if (!templateChart_) return;
    TChartSeries* model = nullptr;
    // The model is chosen in three steps: a series of exactly the same class, since a subclass
    // does not match here, then the first themed series, then a plain series created in the
    // template chart, where it stays.
    for (TChartSeries* s : templateChart_->series_)
        if (&s->ClassType() == &series->ClassType()) {
            model = s;
            break;
        }
    if (!model)
        for (TChartSeries* s : templateChart_->series_)
            if (s->Is<TThemedSeries>()) {
                model = s;
                break;
            }
    if (!model) model = templateChart_->NewSeries(TChartSeries::StaticClass());
    series->CopyAppearance(model);
}

void TCustomAxisPanel::ToolFromTemplate(TZebCustomTool* tool)
{
    // An axis tool's settings hold an axis of the template chart: taking them would move the
    // tool over there.
    if (!templateChart_ || tool->Is<TZebCustomToolAxis>()) return;
    for (TZebCustomTool* t : *templateChart_->tools_)
        if (t->InheritsFrom(tool->ClassType()) || tool->InheritsFrom(t->ClassType())) {
            tool->Assign(t);
            return;
        }
}

void TCustomAxisPanel::AxisFromTemplate(TChartAxis* axis)
{
    if (!templateChart_) return;
    TChartAxis* model = nullptr;
    // The loop stops at the first match, so list order decides: a horizontal axis copies Bottom
    // while that is visible, and Top only when Bottom is hidden.
    for (int i = 0; i < templateChart_->axes_->Count() && !model; ++i) {
        TChartAxis* candidate = templateChart_->axes_->Items(i);
        if (candidate->Visible() && candidate->Horizontal() == axis->Horizontal()) model = candidate;
    }
    if (!model) {
        templateChart_->customAxes_->AddAxis();
        model = templateChart_->customAxes_->GetAxisAt(0);
    }
    axis->Assign(model);
}

// ---- events ----

void TCustomAxisPanel::FireBeforeDrawChart()
{
    // The Fire methods are virtual and do no more than call their handler, so an override has to
    // call the inherited one for the handler to run.
    if (onBeforeDrawChart_) onBeforeDrawChart_(this);
}

void TCustomAxisPanel::FireBeforeDrawAxes()
{
    if (onBeforeDrawAxes_) onBeforeDrawAxes_(this);
}

void TCustomAxisPanel::FireBeforeDrawSeries()
{
    if (onBeforeDrawSeries_) onBeforeDrawSeries_(this);
}

void TCustomAxisPanel::FireAfterDraw()
{
    if (onAfterDraw_) onAfterDraw_(this);
}
