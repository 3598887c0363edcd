/*
 * Draws two horizontal bar series back to back. The host series keeps the right part of the chart,
 * while a twin series lives in an inner chart, held by a sub-chart tool, that fills the left
 * margin. GetTwin builds the tool, inner chart and twin on demand, and Loaded finds them again
 * among the tools of a chart read from a file; both hand them to adopt. After that layout sizes
 * the inner chart against the host's plot area, and syncLook and syncAxes copy the host's look and
 * mirror its horizontal direction.
 */
#include "chart/series_ext/gauges/DoubleHorizBarSeries.h"

#include <algorithm>
#include <utility>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/tools/SubChartTool.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Random.h"

namespace {

class TDoubleHorizBarClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TDoubleHorizBarEditor"; }
};

// Copies source's settings into target, keeping where target sits.
void assignAxisKeepingPlace(TChartAxis& target, TChartAxis& source)
{
    // Saved around Assign because the twin's vertical axis is the right one and takes its look
    // from the host's axis: with that axis' place as well, it would leave its own side.
    const double z = target.ZPosition();
    const double position = target.PositionPercent();
    const bool otherSide = target.OtherSide();
    target.Assign(&source);
    target.SetZPosition(z);
    target.SetPositionPercent(position);
    target.SetOtherSide(otherSide);
}

}  // namespace

TV_PUBLISHED_AS(TDoubleHorizBarSeries, TDoubleHorizBarClass)
{
    Prop("SplitSize", &TDoubleHorizBarSeries::SplitSize, &TDoubleHorizBarSeries::SetSplitSize, 50);
    // The axes store these.
    Prop("InvertedHoriz", &TDoubleHorizBarSeries::InvertedHoriz, &TDoubleHorizBarSeries::SetInvertedHoriz, false)
        .Stored(false);
    Prop("InvertedVert", &TDoubleHorizBarSeries::InvertedVert, &TDoubleHorizBarSeries::SetInvertedVert, false)
        .Stored(false);
}

TDoubleHorizBarSeries::TDoubleHorizBarSeries(TComponent* owner) : THorizBarSeries(owner) {}

TDoubleHorizBarSeries::~TDoubleHorizBarSeries()
{
    // tool_ is emptied and the notifications are withdrawn before anything is freed, so that the
    // removals below do not call back into this half-destroyed series. The twin goes with its
    // inner chart when the charts are cleared.
    if (TSubChartTool* tool = std::exchange(tool_, nullptr)) {
        tool->RemoveFreeNotification(this);
        if (twin_) twin_->RemoveFreeNotification(this);
        twin_ = nullptr;
        tool->Charts()->Clear();
        TObject::Free(tool);
    }
}

void TDoubleHorizBarSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TDoubleHorizBarSeries*>(source)) SetSplitSize(s->splitSize_);
    THorizBarSeries::Assign(source);
}

void TDoubleHorizBarSeries::Notification(TComponent* component, TOperation operation)
{
    THorizBarSeries::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == twin_) twin_ = nullptr;
    // The twin lives in a chart of this tool, so its pointer must not outlive the tool.
    if (component == tool_) {
        tool_ = nullptr;
        twin_ = nullptr;
    }
}

void TDoubleHorizBarSeries::SetSplitSize(int value)
{
    if (!AssignIfChanged(splitSize_, value)) return;
    // Without a chart the size is only kept; SetParentChart applies it through layout.
    if (ParentChart()) layout();
}

bool TDoubleHorizBarSeries::InvertedHoriz() const
{
    return ParentChart() && GetHorizAxis() ? GetHorizAxis()->Inverted() : false;
}

void TDoubleHorizBarSeries::SetInvertedHoriz(bool value)
{
    if (ParentChart() && GetHorizAxis()) GetHorizAxis()->SetInverted(value);
    // The twin runs the opposite way, so both sets of bars grow outwards from the middle: with
    // false, the host's bars run right and the twin's run left.
    if (twin_ && twin_->GetHorizAxis()) twin_->GetHorizAxis()->SetInverted(!value);
}

bool TDoubleHorizBarSeries::InvertedVert() const
{
    return ParentChart() && GetVertAxis() ? GetVertAxis()->Inverted() : false;
}

void TDoubleHorizBarSeries::SetInvertedVert(bool value)
{
    if (ParentChart() && GetVertAxis()) GetVertAxis()->SetInverted(value);
    // Unlike the horizontal axes, both vertical axes share one direction, or the rows of the two
    // halves would no longer face each other.
    if (twin_ && twin_->GetVertAxis()) twin_->GetVertAxis()->SetInverted(value);
}

TInnerChart* TDoubleHorizBarSeries::innerChart() const
{
    if (!tool_ || tool_->Charts()->Count() == 0) return nullptr;
    return tool_->Charts()->GetSubChart(0)->Chart();
}

// Takes over a tool and, when there is one, its twin. GetTwin calls it with a null twin first,
// because innerChart works only once tool_ is set, and again when the twin exists.
void TDoubleHorizBarSeries::adopt(TSubChartTool* tool, THorizBarSeries* twin)
{
    tool_ = tool;
    tool_->FreeNotification(this);
    tool_->SetShowInEditor(false);
    twin_ = twin;
    if (twin_) {
        twin_->FreeNotification(this);
        twin_->SetShowInEditor(false);
        // The chart file's data block holds only the host's series: the twin's points travel
        // inside its chart's stream.
        twin_->SetDataMark(TChartSeries::dmForceData);
    }
    if (TInnerChart* inner = innerChart())
        inner->SetOnGetAxisLabel(TAxisOnGetLabel(this, &TDoubleHorizBarSeries::blankLabel));
}

THorizBarSeries* TDoubleHorizBarSeries::GetTwin()
{
    // Three states can follow: no tool, a tool without a chart, or a tool whose chart has lost its
    // twin. Each creates just what is lacking, so an existing inner chart is used again.
    if (twin_) return twin_;
    if (!tool_) {
        auto* tool = new TSubChartTool(nullptr);
        tool->Charts()->AddSubChart("DoubleHorizBarChart");
        adopt(tool, nullptr);
    } else if (tool_->Charts()->Count() == 0) {
        tool_->Charts()->AddSubChart("DoubleHorizBarChart");
        adopt(tool_, nullptr);
    }
    TInnerChart* inner = innerChart();
    // Owned by its chart, which writes only the children it owns.
    auto* twin = new THorizBarSeries(inner);
    // The twin needs its chart before syncAxes, which looks up the twin's axes there.
    twin->SetParentChart(inner);
    adopt(tool_, twin);
    tool_->SetParentChart(ParentChart());
    syncAxes();
    {
        const TAutoRepaintOff quiet(inner);
        inner->SetBounds(0, 0, inner->Width(), inner->Height());
        if (ParentChart()) inner->SetColorPalette(ParentChart()->ColorPalette());
    }
    tool_->SetActive(Active());
    layout();
    return twin_;
}

void TDoubleHorizBarSeries::blankLabel(TChartAxis* sender, TChartSeries*, int, String& labelText)
{
    // The host's labels stand between the two halves and serve both, so the twin's vertical axis
    // shows none. Other axes of the inner chart keep their text.
    if (twin_ && sender == twin_->GetVertAxis()) labelText = " ";
}

void TDoubleHorizBarSeries::SetParentChart(TCustomAxisPanel* value)
{
    THorizBarSeries::SetParentChart(value);
    if (tool_) tool_->SetParentChart(value);
    // The tool has already left the old chart; without a new one there is nothing to lay out.
    if (!value) return;
    if (GetVertAxis()) GetVertAxis()->SetLabelsAlign(alCenter);
    if (TInnerChart* inner = innerChart()) inner->SetColorPalette(value->ColorPalette());
    layout();
}

void TDoubleHorizBarSeries::SetActive(bool value)
{
    THorizBarSeries::SetActive(value);
    if (tool_) tool_->SetActive(value);
    // Also needed when hiding, since layout then gives the left margin back to the host.
    layout();
}

void TDoubleHorizBarSeries::AdjustChartLayout()
{
    THorizBarSeries::AdjustChartLayout();
    layout();
}

void TDoubleHorizBarSeries::PrepareDraw()
{
    THorizBarSeries::PrepareDraw();
    // Repeated at each paint, so that changes made to the host's axes, marks or walls since the
    // last layout reach the twin.
    syncLook();
}

void TDoubleHorizBarSeries::RemoveAllPoints()
{
    THorizBarSeries::RemoveAllPoints();
    // Uses twin_ and not GetTwin, so clearing the host never creates a twin.
    if (twin_) twin_->RemoveAllPoints();
}

void TDoubleHorizBarSeries::RemovePoint(int index)
{
    THorizBarSeries::RemovePoint(index);
    // The twin may hold fewer points than the host; an index past its end leaves it alone.
    if (twin_ && index < twin_->Count()) twin_->RemovePoint(index);
}

void TDoubleHorizBarSeries::SetColorEachPoint(bool value)
{
    THorizBarSeries::SetColorEachPoint(value);
    if (twin_) twin_->SetColorEachPoint(value);
}

void TDoubleHorizBarSeries::CopyAppearance(TChartSeries* other)
{
    THorizBarSeries::CopyAppearance(other);
    syncAxes();
}

void TDoubleHorizBarSeries::ApplyGallery3D(bool view3D)
{
    THorizBarSeries::ApplyGallery3D(view3D);
    // Set before layout, which passes the view options on to the inner chart through syncLook.
    if (TCustomAxisPanel* chart = ParentChart()) chart->View3DOptions()->SetOrthogonal(true);
    layout();
}

void TDoubleHorizBarSeries::SetupGalleryPreview()
{
    THorizBarSeries::SetupGalleryPreview();
    GetTwin()->CopySettings(this);
    // Puts the twin back on the right axis with mirrored direction, whatever the copied settings
    // brought along.
    syncAxes();
    if (auto* chart = dynamic_cast<TCustomChart*>(ParentChart())) chart->Title()->SetAdjustFrame(false);
}

void TDoubleHorizBarSeries::AddRandomPoints(int count, bool valuesOnly)
{
    THorizBarSeries::AddRandomPoints(count, valuesOnly);
    THorizBarSeries* twin = GetTwin();
    // Each twin value is a random fraction of the host's value at the same index: 80 with a draw
    // of 0.25 gives 20. The label is shared, so the rows match.
    for (int i = 0; i < Count(); ++i) twin->AppendMainValue(Random() * GetMainValue(i), GetLabelAt(i));
}

void TDoubleHorizBarSeries::Loaded()
{
    THorizBarSeries::Loaded();
    TCustomAxisPanel* chart = ParentChart();
    // A tool already held is kept, so a twin made earlier is not replaced.
    if (!chart || tool_) return;
    for (TZebCustomTool* t : chart->Tools()) {
        auto* tool = dynamic_cast<TSubChartTool*>(t);
        if (!tool || tool->Charts()->Count() == 0) continue;
        TInnerChart* inner = tool->Charts()->GetSubChart(0)->Chart();
        // The first sub-chart tool that has a chart is taken. If that chart's first series is not
        // a horizontal bar, the twin stays null and GetTwin later adds one to the same chart.
        adopt(tool, inner->NumSeries() > 0 ? dynamic_cast<THorizBarSeries*>(inner->GetSeriesAt(0)) : nullptr);
        layout();
        break;
    }
}

void TDoubleHorizBarSeries::syncAxes()
{
    if (!twin_) return;
    twin_->SetVertAxis(aRightAxis);
    twin_->SetHorizAxis(HorizAxis());
    if (TChartAxis* axis = twin_->GetHorizAxis()) axis->SetInverted(!InvertedHoriz());
    if (TChartAxis* axis = twin_->GetVertAxis()) axis->SetInverted(InvertedVert());
}

void TDoubleHorizBarSeries::syncLook()
{
    TCustomAxisPanel* chart = ParentChart();
    TInnerChart* inner = innerChart();
    if (!chart || !inner || !twin_) return;
    // Keeps the inner chart from repainting for each of the settings below.
    const TAutoRepaintOff quiet(inner);
    inner->View3DOptions()->Assign(chart->View3DOptions());
    inner->SetView3D(chart->View3D());
    inner->SetChart3DPercent(chart->Chart3DPercent());
    if (auto* host = dynamic_cast<TCustomChart*>(chart)) {
        inner->Walls().Assign(&host->Walls());
        inner->Walls().Left()->SetVisible(false);
        inner->Walls().Right()->SetVisible(false);
    }
    // The twin onto its axes before they take the look (a twin read on its chart's default axes
    // would hand it to the left axis and leave it there), and again after, for their directions.
    syncAxes();
    if (GetVertAxis() && twin_->GetVertAxis()) assignAxisKeepingPlace(*twin_->GetVertAxis(), *GetVertAxis());
    if (GetHorizAxis() && twin_->GetHorizAxis()) assignAxisKeepingPlace(*twin_->GetHorizAxis(), *GetHorizAxis());
    // The copied look includes the host's direction: with the host not inverted, the twin's
    // horizontal axis would now run right too, and this turns it back.
    syncAxes();
    twin_->Marks().Assign(&Marks());
}

void TDoubleHorizBarSeries::layout()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TInnerChart* inner = innerChart();
    if (Active() && inner) {
        const TRect plot = chart->ChartRect();
        const int labels = GetVertAxis() ? GetVertAxis()->LabelBandSize() : 0;
        // The inner chart ends where the host's label band starts: a plot area starting at 400
        // with a band of 30 gives a width of 370. A band wider than the margin gives 0, not a
        // negative width.
        const int width = std::max(0, plot.Left - labels);
        {
            const TAutoRepaintOff quiet(inner);
            inner->SetBounds(inner->Left(), inner->Top(), width, chart->Height());
            inner->SetFixedChartRect(true);
            // Same top and bottom as the host's plot area, in a chart of the same height, so the
            // twin's rows line up with the host's. The right edge is the full width, which brings
            // the twin's base line up to the labels.
            inner->SetChartRect(TRect{50, plot.Top, width, plot.Bottom});
        }
        syncLook();
    }
    // Reached even with no inner chart, so an active series reserves the split before its twin
    // exists. The plot area measured above still had the earlier margin; AdjustChartLayout calls
    // this method again for the new one.
    chart->SetMarginLeft(Active() ? splitSize_ : 3);
}
