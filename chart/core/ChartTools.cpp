/*
 * Ties tools to a chart and to the series or axis they work on. List membership follows the parent
 * chart: SetParentChart removes the tool from the old chart's list and adds it to the new one's,
 * and the virtual ChartList picks the tools or the animations. Series and axes are referenced, not
 * owned, and the reference is dropped when they go. An axis tool takes its chart from its axis,
 * and is stored as an axis index that is resolved once the chart is known.
 */
#include "chart/core/ChartTools.h"

#include <algorithm>

#include "chart/core/AxisPanel.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"

namespace {
class TSeriesToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSeriesToolEditor"; }
};
class TAxisToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAxisToolEditor"; }
};
}  // namespace

TV_PUBLISHED_AS(TZebCustomTool, TChartElementClass) {}

TV_PUBLISHED_AS(TZebCustomToolSeries, TSeriesToolClass)
{
    Prop("Series", &TZebCustomToolSeries::Series, &TZebCustomToolSeries::SetSeries);
}

TV_PUBLISHED_AS(TZebCustomToolAxis, TAxisToolClass) {}

TV_PUBLISHED_AS(TZebCustomAnimation, TChartElementClass) {}

// ---- tool ----

TZebCustomTool::TZebCustomTool(TComponent* owner) : TCustomChartElement(owner) {}

// Dereferences chart, so callers test for null first.
TChartTools* TZebCustomTool::ChartList(TCustomAxisPanel* chart) const { return &chart->Tools(); }

void TZebCustomTool::SetParentChart(TCustomAxisPanel* value)
{
    TCustomAxisPanel* old = ParentChart();
    if (old == value) return;
    if (old) {
        ChartList(old)->Remove(this);
        if (!value) old->Invalidate();
    }
    // The base call precedes AddToList, so the tool has its new parent when ToolFromTemplate
    // receives it.
    TCustomChartElement::SetParentChart(value);
    if (value) ChartList(value)->AddToList(this);
}

// ---- series tool ----

void TZebCustomToolSeries::Assign(TPersistent* source)
{
    // Goes through the setter so that this tool also registers for the series' free notification.
    if (auto* other = dynamic_cast<TZebCustomToolSeries*>(source)) SetSeries(other->series_);
    TZebCustomTool::Assign(source);
}

void TZebCustomToolSeries::SetSeries(TChartSeries* value)
{
    if (series_ == value) return;
    // The old reference stops and the new one starts telling this object that it goes.
    if (series_) series_->RemoveFreeNotification(this);
    series_ = value;
    if (series_) series_->FreeNotification(this);
}

void TZebCustomToolSeries::Notification(TComponent* component, TOperation operation)
{
    TZebCustomTool::Notification(component, operation);
    // The series is going away, so the pointer is cleared directly, without the setter's
    // RemoveFreeNotification.
    if (operation == opRemove && component == series_) series_ = nullptr;
}

namespace {
// Tries bottom or left, then top or right, then the custom axes of that direction. When none is in
// use it still returns the bottom or left axis, so callers get an axis even on an empty chart.
TChartAxis* firstAxisInUse(TCustomAxisPanel* chart, bool horizontal)
{
    TChartAxis* first = horizontal ? chart->BottomAxis() : chart->LeftAxis();
    TChartAxis* second = horizontal ? chart->TopAxis() : chart->RightAxis();
    if (chart->IsAxisInUse(first, false)) return first;
    if (chart->IsAxisInUse(second, false)) return second;
    for (int i = 0; i < chart->CustomAxes()->Count(); ++i) {
        TChartAxis* axis = chart->CustomAxes()->GetAxisAt(i);
        if (axis->Horizontal() == horizontal && chart->IsAxisInUse(axis, false)) return axis;
    }
    return first;
}
}  // namespace

TChartAxis* TZebCustomToolSeries::WorkingHorizAxis() const
{
    // A series' own axis wins over the chart's; the custom axis is asked for separately when the
    // series is set to one. With neither series nor chart the result is null.
    if (series_)
        return series_->HorizAxis() == aCustomHorizAxis ? series_->CustomHorizAxis() : series_->GetHorizAxis();
    return ParentChart() ? firstAxisInUse(ParentChart(), true) : nullptr;
}

TChartAxis* TZebCustomToolSeries::WorkingVertAxis() const
{
    if (series_)
        return series_->VertAxis() == aCustomVertAxis ? series_->CustomVertAxis() : series_->GetVertAxis();
    return ParentChart() ? firstAxisInUse(ParentChart(), false) : nullptr;
}

// ---- axis tool ----

void TZebCustomToolAxis::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TZebCustomToolAxis*>(source)) SetAxis(other->axis_);
    TZebCustomTool::Assign(source);
}

void TZebCustomToolAxis::SetAxis(TChartAxis* value)
{
    // The same axis in another chart still moves the tool there.
    if (value == axis_ && (!value || value->ParentChart() == ParentChart())) return;
    axis_ = value;
    // Clearing the axis therefore also takes the tool out of its chart's list.
    SetParentChart(value ? value->ParentChart() : nullptr);
    if (!IsLoading()) InvalidateChart();
}

// Compares pointers only and keeps the parent chart, unlike SetAxis(nullptr), so the tool stays in
// its list.
void TZebCustomToolAxis::AxisFreed(const TChartAxis* axis)
{
    if (axis == axis_) axis_ = nullptr;
}

// Returns -1 for no axis, an axis without a chart, or one not in the chart's list;
// DefineProperties then writes nothing.
int TZebCustomToolAxis::axisID() const
{
    TCustomAxisPanel* chart = axis_ ? axis_->ParentChart() : nullptr;
    if (!chart) return -1;
    for (int i = 0; i < chart->Axes().Count(); ++i)
        if (chart->Axes().Items(i) == axis_) return i;
    return -1;
}

void TZebCustomToolAxis::DefineProperties(TFiler& filer)
{
    TZebCustomTool::DefineProperties(filer);
    filer.DefineProperty(
        "AxisID", [this](TReader& reader) { readAxisID(reader); },
        [this](TWriter& writer) { writer.WriteInteger(axisID()); }, axisID() >= 0);
}

void TZebCustomToolAxis::readAxisID(TReader& reader)
{
    pendingAxisID_ = reader.ReadInteger();
    resolvePendingAxis();
}

void TZebCustomToolAxis::Loaded()
{
    TZebCustomTool::Loaded();
    resolvePendingAxis();
}

// Called from both readAxisID and Loaded. If index 3 is read before the tool has a chart, it stays
// pending and Loaded resolves it; if the chart is already there, it is resolved at once and Loaded
// finds -1 and returns.
void TZebCustomToolAxis::resolvePendingAxis()
{
    const int id = pendingAxisID_;
    TCustomAxisPanel* chart = ParentChart();
    // Without its chart yet, the tool keeps the position for Loaded.
    if (id < 0 || !chart) return;
    pendingAxisID_ = -1;
    // A position outside the chart's axes names no axis.
    if (id < chart->Axes().Count()) SetAxis(chart->Axes().Items(id));
}

// ---- animation ----

TChartTools* TZebCustomAnimation::ChartList(TCustomAxisPanel* chart) const { return &chart->Animations(); }

// Prefers the component's name, then the gallery name of its class, then the class name.
String TZebCustomAnimation::GetDisplayText() const
{
    if (!Name().empty()) return Name();
    const TChartElementClass* cls = ChartElementClassOf(ClassType());
    const String gallery = cls ? cls->GalleryName() : String();
    return gallery.empty() ? ClassName() : gallery;
}

// ---- lists ----

TChartTools::~TChartTools() { Clear(); }

int TChartTools::IndexOf(const TZebCustomTool* tool) const
{
    const auto it = std::find(items_.begin(), items_.end(), tool);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TChartTools::AddToList(TZebCustomTool* tool)
{
    if (chart_ && IndexOf(tool) < 0) chart_->ToolFromTemplate(tool);
    // Searches again because the list is taken as ToolFromTemplate left it; a tool added during
    // that call is not entered twice.
    if (IndexOf(tool) < 0) items_.push_back(tool);
}

TZebCustomTool* TChartTools::AddTool(TZebCustomTool* tool)
{
    // With a chart, the tool's own ChartList decides which list receives it, so an animation
    // passed to the tools list still lands among the animations. Without a chart, the tool goes
    // straight into this list.
    if (chart_)
        tool->SetParentChart(chart_);
    else
        AddToList(tool);
    return tool;
}

TZebCustomTool* TChartTools::AddNewTool(const TMetaClass& cls)
{
    auto* tool = static_cast<TZebCustomTool*>(cls.CreateComponent(chart_));
    return AddTool(tool);
}

void TChartTools::Remove(const TZebCustomTool* tool)
{
    const int index = IndexOf(tool);
    if (index >= 0) items_.erase(items_.begin() + index);
}

// Does nothing unless both tools are in the list.
void TChartTools::Exchange(const TZebCustomTool* a, const TZebCustomTool* b)
{
    const int i = IndexOf(a), j = IndexOf(b);
    if (i >= 0 && j >= 0) std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
}

void TChartTools::Clear()
{
    while (!items_.empty()) {
        TZebCustomTool* tool = items_.front();
        // The entry goes before the tool is freed, so a Remove call made during Free finds nothing
        // to erase. Rereading the front on each pass also keeps the loop valid if freeing one tool
        // removes others.
        items_.erase(items_.begin());
        tool->Free();
    }
}
