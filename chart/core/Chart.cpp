#include "chart/core/Chart.h"
#include "chart/core/ChartFileChildren.h"

#include <algorithm>
#include <vector>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/SeriesGroups.h"
#include "chart/core/SeriesSource.h"
#include "chart/core/ZebFunction.h"
#include "chart/core/ZebProcs.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TCustomChart) {}

TV_PUBLISHED(TChart)
{
    Prop("AxisBehind", &TChart::AxisBehind, &TChart::SetAxisBehind, true);
    Prop("AxisVisible", &TChart::AxisVisible, &TChart::SetAxisVisible, true);
    Prop("BackWall", &TChart::BackWall, &TChart::SetBackWall);
    Prop("BottomAxis", &TChart::BottomAxis, &TChart::SetBottomAxis);
    Prop("BottomWall", &TChart::BottomWall, &TChart::SetBottomWall);
    Prop("Chart3DPercent", &TChart::Chart3DPercent, &TChart::SetChart3DPercent, 15);
    Prop("ClipPoints", &TChart::ClipPoints, &TChart::SetClipPoints, true);
    Prop("CustomAxes", &TChart::CustomAxes, &TChart::SetCustomAxes);
    Prop("DepthAxis", &TChart::DepthAxis, &TChart::SetDepthAxis);
    Prop("DepthTopAxis", &TChart::DepthTopAxis, &TChart::SetDepthTopAxis);
    Prop("Foot", &TChart::Foot, &TChart::SetFoot);
    Prop("Frame", &TChart::Frame, &TChart::SetFrame);
    Prop("Hover", &TChart::Hover, &TChart::SetHover);
    Prop("LeftAxis", &TChart::LeftAxis, &TChart::SetLeftAxis);
    Prop("LeftWall", &TChart::LeftWall, &TChart::SetLeftWall);
    Prop("Legend", &TChart::Legend, &TChart::SetLegend);
    Prop("Pages", &TChart::Pages, &TChart::SetPages);
    Prop("RightAxis", &TChart::RightAxis, &TChart::SetRightAxis);
    Prop("RightWall", &TChart::RightWall, &TChart::SetRightWall);
    Prop("SeriesGroups", &TChart::SeriesGroups, &TChart::SetSeriesGroups).Stored(&TChart::IsSeriesGroupsStored);
    Prop("SubFoot", &TChart::SubFoot, &TChart::SetSubFoot);
    Prop("SubTitle", &TChart::SubTitle, &TChart::SetSubTitle);
    Prop("Title", &TChart::Title, &TChart::SetTitle);
    Prop("TopAxis", &TChart::TopAxis, &TChart::SetTopAxis);
    Prop("View3DWalls", &TChart::View3DWalls, &TChart::SetView3DWalls, true);
    Prop("OnAddSeries", &TChart::OnAddSeries, &TChart::SetOnAddSeries);
    Prop("OnAfterDraw", &TChart::OnAfterDraw, &TChart::SetOnAfterDraw);
    Prop("OnAllowScroll", &TChart::OnAllowScroll, &TChart::SetOnAllowScroll);
    Prop("OnBeforeDrawAxes", &TChart::OnBeforeDrawAxes, &TChart::SetOnBeforeDrawAxes);
    Prop("OnBeforeDrawChart", &TChart::OnBeforeDrawChart, &TChart::SetOnBeforeDrawChart);
    Prop("OnBeforeDrawSeries", &TChart::OnBeforeDrawSeries, &TChart::SetOnBeforeDrawSeries);
    Prop("OnClickAxis", &TChart::OnClickAxis, &TChart::SetOnClickAxis);
    Prop("OnClickBackground", &TChart::OnClickBackground, &TChart::SetOnClickBackground);
    Prop("OnClickLegend", &TChart::OnClickLegend, &TChart::SetOnClickLegend);
    Prop("OnClickSeries", &TChart::OnClickSeries, &TChart::SetOnClickSeries);
    Prop("OnClickTitle", &TChart::OnClickTitle, &TChart::SetOnClickTitle);
    Prop("OnGetLegendPos", &TChart::OnGetLegendPos, &TChart::SetOnGetLegendPos);
    Prop("OnGetLegendRect", &TChart::OnGetLegendRect, &TChart::SetOnGetLegendRect);
    Prop("OnGetLegendText", &TChart::OnGetLegendText, &TChart::SetOnGetLegendText);
    Prop("OnPageChange", &TChart::OnPageChange, &TChart::SetOnPageChange);
    Prop("OnRemoveSeries", &TChart::OnRemoveSeries, &TChart::SetOnRemoveSeries);
}

TCustomChart::TCustomChart(TComponent* owner) : TCustomAxisPanel(owner)
{
    TAutoRepaintOff quiet(*this);
    walls_ = std::make_unique<TChartWalls>(this);
    legend_ = std::make_unique<TChartLegend>(this);
    SetColorPaletteIndex(ReadEditorInteger("DefaultPalette", 13));
}

TCustomChart::~TCustomChart()
{
    SetAutoRepaint(false);
    TObject::Free(subFoot_);
    TObject::Free(subTitle_);
    TObject::Free(foot_);
    TObject::Free(title_);
    walls_.reset();
    legend_.reset();
}

void TCustomChart::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TCustomChart*>(source)) {
        SetColorPaletteIndex(other->colorPaletteIndex_);
        SetFoot(other->foot_);
        SetLegend(other->legend_.get());
        SetSubFoot(other->subFoot_);
        SetSubTitle(other->subTitle_);
        SetTitle(other->title_);
        walls_->Assign(other->walls_.get());
    }
    TCustomAxisPanel::Assign(source);
}

void TCustomChart::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    if (!writingChartFile_) {
        TCustomAxisPanel::GetChildren(proc, root);
    } else {
        std::vector<TComponent*> sources;
        for (TChartSeries* series : SeriesList())
            if (!series->Internal() && series->HasDataSources())
                for (TComponent* source : series->DataSources())
                    if (source->Is<TZebSeriesSource>() &&
                        std::find(sources.begin(), sources.end(), source) == sources.end())
                        sources.push_back(source);
        for (TComponent* source : sources) proc(source);
        for (TChartSeries* series : SeriesList())
            if (!series->Internal()) proc(series);
    }
    for (TZebCustomTool* tool : Tools()) proc(tool);
    for (TZebCustomTool* animation : Animations()) proc(animation);
}

namespace {
std::vector<const TMetaClass*>& chartFileChildBases()
{
    static std::vector<const TMetaClass*> bases;
    return bases;
}
}  // namespace

void AddChartFileChildBase(const TMetaClass& base)
{
    auto& bases = chartFileChildBases();
    if (std::find(bases.begin(), bases.end(), &base) == bases.end()) bases.push_back(&base);
}

bool TCustomChart::IsChartFileChild(const TMetaClass& cls)
{
    for (const TMetaClass* base : {&TChartSeries::StaticClass(), &TZebFunction::StaticClass(),
                                   &TZebSeriesSource::StaticClass(), &TZebCustomTool::StaticClass()})
        if (cls.InheritsFrom(*base)) return true;
    for (const TMetaClass* base : chartFileChildBases())
        if (cls.InheritsFrom(*base)) return true;
    return false;
}

// ---- palette ----

void TCustomChart::SetColorPaletteIndex(int value)
{
    if (value == colorPaletteIndex_) return;
    // Keeping the current colours reads the old index before it is replaced.
    if (value == CustomPaletteIndex) {
        if (colorPaletteIndex_ <= 0)
            SetColorPalette(DefaultColorPalette);
        else
            SetColorPalette(GetNamedPalettes()->CopyColors(colorPaletteIndex_));
        colorPaletteIndex_ = value;
        return;
    }
    colorPaletteIndex_ = value;
    TColorPalettes::ApplyPaletteToChart(*this, value);
}

// ---- titles ----

namespace {

template <class T>
T* titleOf(T*& field, TCustomChart* chart)
{
    if (!field) field = new T(chart);
    return field;
}

template <class T>
void setTitle(T*& field, T* value, TCustomChart* chart)
{
    if (value)
        titleOf(field, chart)->Assign(value);
    else if (field) {
        TObject::Free(field);
        field = nullptr;
        chart->Invalidate();
    }
}

}  // namespace

TChartTitle* TCustomChart::Title() { return titleOf(title_, this); }
void TCustomChart::SetTitle(TChartTitle* value) { setTitle(title_, value, this); }
TChartTitle* TCustomChart::SubTitle() { return titleOf(subTitle_, this); }
void TCustomChart::SetSubTitle(TChartTitle* value) { setTitle(subTitle_, value, this); }
TChartFootTitle* TCustomChart::Foot() { return titleOf(foot_, this); }
void TCustomChart::SetFoot(TChartFootTitle* value) { setTitle(foot_, value, this); }
TChartFootTitle* TCustomChart::SubFoot() { return titleOf(subFoot_, this); }
void TCustomChart::SetSubFoot(TChartFootTitle* value) { setTitle(subFoot_, value, this); }

TChartTitle* TCustomChart::TitleAt(int index) const
{
    TChartTitle* const titles[] = {title_, subTitle_, foot_, subFoot_};
    return titles[index];
}

// ---- walls ----

TChartBackWall* TCustomChart::BackWall() const { return walls_->Back(); }
void TCustomChart::SetBackWall(TChartBackWall* value) { walls_->Back()->Assign(value); }
TChartLeftWall* TCustomChart::LeftWall() const { return walls_->Left(); }
void TCustomChart::SetLeftWall(TChartLeftWall* value) { walls_->Left()->Assign(value); }
TChartBottomWall* TCustomChart::BottomWall() const { return walls_->Bottom(); }
void TCustomChart::SetBottomWall(TChartBottomWall* value) { walls_->Bottom()->Assign(value); }
TChartRightWall* TCustomChart::RightWall() { return walls_->Right(); }
void TCustomChart::SetRightWall(TChartRightWall* value) { walls_->Right()->Assign(value); }
TZebPen* TCustomChart::Frame() const { return walls_ ? walls_->Back()->Pen() : nullptr; }
void TCustomChart::SetFrame(TZebPen* value) { walls_->Back()->SetPen(value); }

// ---- what the axis panel asks ----

TColor TCustomChart::GetBackgroundColor() const
{
    const TChartBackWall& back = *walls_->Back();
    if (!View3DWalls() || !back.Visible() || back.Transparent()) return TCustomAxisPanel::GetBackgroundColor();
    if (back.Brush()->HasVisibleGradient()) return back.Brush()->Gradient()->StartColor();
    return back.Color();
}

bool TCustomChart::IsColorFree(TColor color, bool checkBackground, const TChartSeries* ignoreSeries) const
{
    if (!TCustomAxisPanel::IsColorFree(color, checkBackground, ignoreSeries)) return false;
    return !checkBackground || (color != Color() && color != walls_->Back()->Color());
}

String TCustomChart::LegendTextOfPoint(TChartSeries* series, int index)
{
    return legend_->LegendTextOfPoint(series, index);
}

void TCustomChart::PaintLegendSymbolBox(const TRect& rect, TGraphic* picture)
{
    legend_->PaintSymbolBox(rect, picture);
}

// ---- legend ----

void TCustomChart::SetLegend(TChartLegend* value) { legend_->Assign(value); }

String TCustomChart::FormatLegendItem(TCustomChartLegend& legend, int index) const { return legend.ItemText(index); }

void TCustomChart::GetLegendText(TCustomChartLegend& legend, int index, String& text)
{
    if (onGetLegendText_) onGetLegendText_(this, legend.EffectiveStyle(), index, text);
}

void TCustomChart::GetLegendPos(TCustomChartLegend& legend, int index, int& x, int& y, int& xColor)
{
    (void)legend;
    if (onGetLegendPos_) onGetLegendPos_(this, index, x, y, xColor);
}

void TCustomChart::GetLegendRect(TCustomChartLegend& legend, TRect& rect)
{
    (void)legend;
    if (onGetLegendRect_) onGetLegendRect_(this, rect);
}

void TCustomChart::ListSourceValueNames(TChartSeries* series,
                                        const std::function<void(const String&)>& callback) const
{
    auto* source = dynamic_cast<TChartSeries*>(series ? series->DataSource() : nullptr);
    if (!source) return;
    for (int i = 0; i < source->ValueLists().Count(); ++i) callback(source->ValueLists().ValueListAt(i)->Name());
}

// ---- reset ----

void TCustomChart::ResetContents()
{
    for (TChartSeries* series : SeriesList())
        if (series->DataSource()) series->SetDataSource(nullptr);
    DisposeAllSeries(nullptr);
    // Data sources a chart file brought along go with the series they fed, and so does a series
    // or a function a broken file left read but outside the list or on no series (freeing one may
    // free others it holds).
    for (int i = ComponentCount() - 1; i >= 0; i = std::min(i - 1, ComponentCount() - 1))
        if (Components(i)->Is<TZebSeriesSource>() || Components(i)->Is<TChartSeries>() || Components(i)->Is<TZebFunction>())
            Components(i)->Free();
    Tools().Clear();
    Animations().Clear();
    // So does a tool a broken file left read but on no chart's list.
    for (int i = ComponentCount() - 1; i >= 0; i = std::min(i - 1, ComponentCount() - 1))
        if (auto* tool = dynamic_cast<TZebCustomTool*>(Components(i)); tool && !tool->ParentChart()) tool->Free();
    for (int i = 0; i < Axes().Count(); ++i) {
        TChartAxis& axis = *Axes().Items(i);
        // Emptied lists stay custom (no labels at all) until they are made automatic again.
        axis.Items().Clear();
        axis.Items().SetAutomatic(true);
        axis.SetAutomatic(true);
    }
    ResetToFreshChart();
}

namespace {

// A new chart of one class and what it was made from: the user's default palette and the default
// colours. Making a chart is most of what a reset costs (a chart file loader resets twice on a
// refused file), so a parentless chart resets from one kept here, made again when either differs.
struct FreshChart {
    const TMetaClass* cls = nullptr;
    int paletteIndex = 0;
    std::vector<TColor> defaultPalette;
    TOwnedPtr<TCustomChart> chart;
    // A second one, whose published values are read: reading makes the sub-objects a new chart
    // makes only on first use, which the first one must not have.
    TOwnedPtr<TCustomChart> model;
};

std::vector<FreshChart>& freshCharts()
{
    static std::vector<FreshChart> kept;
    return kept;
}

FreshChart& freshChartOf(const TMetaClass& cls)
{
    const int paletteIndex = ReadEditorInteger("DefaultPalette", 13);
    auto& kept = freshCharts();
    auto it = std::find_if(kept.begin(), kept.end(), [&](const FreshChart& f) { return f.cls == &cls; });
    if (it == kept.end()) it = kept.insert(kept.end(), FreshChart{&cls, 0, {}, nullptr, nullptr});
    if (!it->chart || it->paletteIndex != paletteIndex || it->defaultPalette != DefaultColorPalette) {
        it->chart.reset();
        it->model.reset();
        it->chart.reset(static_cast<TCustomChart*>(cls.CreateComponent(nullptr)));
        it->model.reset(static_cast<TCustomChart*>(cls.CreateComponent(nullptr)));
        it->paletteIndex = paletteIndex;
        it->defaultPalette = DefaultColorPalette;
    }
    return *it;
}

// Every published value below `to` that differs from the one below `from`, an object of the same
// class, is set to it: what Assign leaves to its target comes back too. Handlers and component
// references are the program's wiring, not settings, and stay.
// Returns how many values (and lists) it set.
int copyPublishedValues(TObject& to, TObject& from, const std::vector<String>& skipped, int depth = 0)
{
    int set = 0;
    if (depth > 8 || &to.ClassType() != &from.ClassType()) return set;
    for (const TPropInfo* p : to.ClassType().Properties()) {
        if (!p->Access || p->Kind == pkEvent || p->Kind == pkComponent) continue;
        if (std::find(skipped.begin(), skipped.end(), p->Name) != skipped.end()) continue;
        const TPropAccess& a = *p->Access;
        switch (p->Kind) {
        case pkClass: {
            TObject* mine = a.GetObj(&to);
            TObject* theirs = a.GetObj(&from);
            if (!mine || !theirs || mine == theirs || mine->Is<TComponent>()) break;
            auto* list = dynamic_cast<TCollection*>(mine);
            if (!list) {
                set += copyPublishedValues(*mine, *theirs, {}, depth + 1);
                break;
            }
            auto* freshList = static_cast<TCollection*>(theirs);
            if (list->Count() != freshList->Count()) {
                list->Assign(freshList);
                ++set;
            }
            for (int i = 0; i < std::min(list->Count(), freshList->Count()); ++i)
                set += copyPublishedValues(*list->Items(i), *freshList->Items(i), {}, depth + 1);
            break;
        }
        case pkStrings: {
            TStrings* mine = a.GetStrings(&to);
            const TStrings* theirs = a.GetStrings(&from);
            if (mine && theirs && mine->Text() != theirs->Text()) {
                mine->Assign(*theirs);
                ++set;
            }
            break;
        }
        case pkSingle:
        case pkDouble:
        case pkExtended:
        case pkDate:
            if (p->IsWritable() && a.GetFloat(&to) != a.GetFloat(&from)) {
                a.SetFloat(&to, a.GetFloat(&from));
                ++set;
            }
            break;
        case pkString:
            if (p->IsWritable() && a.GetStr(&to) != a.GetStr(&from)) {
                a.SetStr(&to, a.GetStr(&from));
                ++set;
            }
            break;
        default:
            if (p->IsWritable() && a.GetOrd(&to) != a.GetOrd(&from)) {
                a.SetOrd(&to, a.GetOrd(&from));
                ++set;
            }
            break;
        }
    }
    return set;
}

}  // namespace

void TCustomChart::ResetToFreshChart()
{
    TOwnedPtr<TCustomChart> made, madeModel;
    TCustomChart* fresh = nullptr;
    TCustomChart* model = nullptr;
    if (Parent()) {
        // A parent passes its colour on to a new chart: make them on it.
        made.reset(static_cast<TCustomChart*>(ClassType().CreateComponent(nullptr)));
        made->SetParent(Parent());
        madeModel.reset(static_cast<TCustomChart*>(ClassType().CreateComponent(nullptr)));
        madeModel->SetParent(Parent());
        fresh = made.get();
        model = madeModel.get();
    } else {
        FreshChart& kept = freshChartOf(ClassType());
        fresh = kept.chart.get();
        model = kept.model.get();
    }
    Assign(fresh);
    // The control's own settings (tag, hint, size limits ...) and what Assign leaves to its target
    // follow. The name and the place (the bounds, the alignment, the place among the parent's
    // controls) stay: a file without them leaves the chart where it is. A setter may move another
    // value back (a position makes a title's place custom, a hint flag leaves the parent's): a
    // second pass puts it right, needed only where the first set anything.
    std::vector<String> skipped{"Name", "Left", "Top", "Width", "Height", "Align", "Anchors"};
    if (Parent()) skipped.push_back("TabOrder");
    const TRect place = BoundsRect();
    if (copyPublishedValues(*this, *model, skipped) > 0) copyPublishedValues(*this, *model, skipped);
    // The fresh size limits may have moved it.
    SetBoundsRect(place);
    // What the reading made on first use goes again, as a new chart has none.
    Assign(fresh);
}

void TCustomChart::ReleaseFreshCharts() { freshCharts().clear(); }

// ---- stored form ----

void TCustomChart::DefineProperties(TFiler& filer)
{
    TCustomAxisPanel::DefineProperties(filer);
    filer.DefineProperty(
        "BackColor", [this](TReader& reader) { readBackColor(reader); }, nullptr, false);
    filer.DefineProperty(
        "ColorPaletteIndex", [this](TReader& reader) { SetColorPaletteIndex(static_cast<int>(reader.ReadInteger())); },
        [this](TWriter& writer) { writer.WriteInteger(colorPaletteIndex_); }, isPaletteIndexStored(filer));
    filer.DefineProperty(
        "ColorPalette", [this](TReader& reader) { readColorPalette(reader); },
        [this](TWriter& writer) { writeColorPalette(writer); }, colorPaletteIndex_ == CustomPaletteIndex);
}

// Every index is written without an ancestor, -1 too: a new chart starts at the per-user default,
// so leaving -1 out would reload a default-palette chart with other colours.
bool TCustomChart::isPaletteIndexStored(const TFiler& filer) const
{
    if (auto* ancestor = dynamic_cast<const TCustomChart*>(filer.Ancestor()))
        return ancestor->colorPaletteIndex_ != colorPaletteIndex_;
    return true;
}

void TCustomChart::readBackColor(TReader& reader)
{
    TColor color = clNone;
    if (reader.NextValue() == vaIdent) {
        const String ident = reader.ReadIdent();
        if (!IdentToColor(ident, color)) throw EReadError("Invalid property value: BackColor " + ident);
    } else {
        color = static_cast<TColor>(reader.ReadInteger());
    }
    walls_->Back()->SetColor(color);
}

void TCustomChart::readColorPalette(TReader& reader)
{
    std::vector<TColor> colors;
    reader.ReadListBegin();
    while (!reader.EndOfList()) colors.push_back(static_cast<TColor>(reader.ReadInteger()));
    reader.ReadListEnd();
    colorPaletteIndex_ = colors.empty() ? DefaultPaletteIndex : CustomPaletteIndex;
    TColorPalettes::ApplyColorsToChart(*this, colors);
}

void TCustomChart::writeColorPalette(TWriter& writer)
{
    writer.WriteListBegin();
    for (const TColor color : ColorPalette()) writer.WriteInteger(static_cast<std::uint32_t>(color));
    writer.WriteListEnd();
}
