/*
 * Adds three legend helpers to a chart: a separate legend for one series, a text grid painted
 * inside a box, and a scroll bar tied to the chart's legend. The first two paint at the end stage
 * of each drawing, after their base class has handled it. The scroll bar draws nothing here; it
 * answers its base class's questions about area, range and position, and hooks into the legend so
 * that room is kept for it. When the chart splits its points into pages, the bar moves through
 * pages instead of legend entries.
 */
#include "chart/tools/LegendTools.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartPage.h"
#include "chart/core/Legend.h"
#include "chart/core/TextShapes.h"
#include "platform/classes/Published.h"
#include "platform/forms/Grids.h"

namespace {

class TExtraLegendToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TExtraLegendEditor"; }
    String GalleryName() const override { return "Extra Legend"; }
    String GalleryHint() const override { return "Displays a custom legend at any location inside Chart."; }
};

class TCustomLegendToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TCustomLegendToolEditor"; }
    String GalleryName() const override { return "Custom Legend"; }
    String GalleryHint() const override { return "Allows to customize a Grid for custom legend purpose."; }
};

class TLegendScrollBarClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TScrollBarEditor"; }
    String GalleryName() const override { return "Legend Scrollbar"; }
    String GalleryHint() const override
    {
        return "Displays a scrollbar at Chart Legend to enable scroll it by dragging the mouse.";
    }
};

}  // namespace

// ---- extra legend ----

TV_PUBLISHED_AS(TExtraLegendTool, TExtraLegendToolClass)
{
    Prop("Legend", &TExtraLegendTool::Legend, &TExtraLegendTool::SetLegend);
}

TExtraLegendTool::TExtraLegendTool(TComponent* owner) : TZebCustomToolSeries(owner) {}

TExtraLegendTool::~TExtraLegendTool() = default;

void TExtraLegendTool::Assign(TPersistent* source)
{
    // Reads the source's field, not its getter, so copying from a tool without a legend doesn't
    // make one there.
    if (auto* s = dynamic_cast<TExtraLegendTool*>(source); s && s->legend_) Legend()->Assign(s->legend_.get());
    TZebCustomToolSeries::Assign(source);
}

TChartLegend* TExtraLegendTool::Legend()
{
    if (!legend_) {
        legend_ = std::make_unique<TChartLegend>(ParentChart());
        legend_->InitCustomPosition(true);
        legend_->SetLegendStyle(lsValues);
    }
    return legend_.get();
}

void TExtraLegendTool::SetLegend(TChartLegend* value) { Legend()->Assign(value); }

void TExtraLegendTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomToolSeries::SetParentChart(value);
    // A legend not made yet needs nothing here: it takes the chart current when it is first
    // requested.
    if (legend_) legend_->SetParentPanel(value);
}

void TExtraLegendTool::SetSeries(TChartSeries* value)
{
    TZebCustomToolSeries::SetSeries(value);
    InvalidateChart();
}

void TExtraLegendTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    // Checked before the legend is requested, so an idle tool or one without a series doesn't
    // create one by drawing.
    if (stage != cdsEnd || !Active() || !ParentChart() || !Series()) return;
    TChartLegend& legend = *Legend();
    // Set again at each drawing, so a changed series reaches the legend without SetSeries touching
    // it.
    legend.SetLegendSeries(Series());
    if (!legend.Visible()) return;
    legend.ComputeLayout();
    legend.RenderLegend();
}

// ---- custom legend ----

TV_PUBLISHED_AS(TCustomLegendTool, TCustomLegendToolClass) {}

// The grid is made without a component owner; ownGrid_ holds it until another grid is set or the
// tool goes.
TCustomLegendTool::TCustomLegendTool(TComponent* owner) : TRectangleTool(owner), ownGrid_(new TStringGrid(nullptr))
{
    TStringGrid& grid = *ownGrid_;
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.SetSelection({-1, -1, -1, -1});
    grid.SetScrollBars(ssNone);
    grid.SetBorderStyle(bsNone);
    TGridOptions options = grid.Options();
    options -= goDrawFocusSelected;
    options -= goEditing;
    grid.SetOptions(options);
    grid.SetVisible(false);
    grid_ = &grid;
    TMargins& margins = *Shape()->Margins();
    margins.SetDefaultHorizontal(0);
    margins.SetDefaultVertical(0);
}

TCustomLegendTool::~TCustomLegendTool()
{
    // A borrowed grid can outlive the tool and must not notify it afterwards.
    if (grid_ && !OwnsGrid()) grid_->RemoveFreeNotification(this);
}

void TCustomLegendTool::SetGrid(TStringGrid* value)
{
    if (value == grid_) return;
    // Compared by hand: the old grid's notice goes (or the own grid) before the new one is held.
    if (grid_ && !OwnsGrid()) grid_->RemoveFreeNotification(this);
    // The tool's own grid is gone for good once replaced, so setting null later leaves only the
    // box.
    if (value != ownGrid_.get()) ownGrid_.reset();
    grid_ = value;
    if (grid_ && !OwnsGrid()) grid_->FreeNotification(this);
    InvalidateChart();
}

void TCustomLegendTool::Notification(TComponent* component, TOperation operation)
{
    TRectangleTool::Notification(component, operation);
    if (operation == opRemove && component && component == grid_ && !OwnsGrid()) grid_ = nullptr;
}

void TCustomLegendTool::ChartDrawStage(TChartDrawStage stage)
{
    TRectangleTool::ChartDrawStage(stage);
    if (stage == cdsEnd && ParentChart()) paintGrid();
}

void TCustomLegendTool::paintGrid()
{
    // Cleared first, so each early return below leaves an empty rectangle rather than the last
    // frame's.
    gridRect_ = {};
    TCanvas* target = ParentChart()->Canvas3D()->TargetCanvas();
    if (!grid_ || !target) return;
    TTextShape& shape = *Shape();
    const TMargins& margins = *shape.Margins();
    const int pen = shape.Pen()->Visible() ? shape.Pen()->Width() : 0;
    const TRect box = GetBounds();
    // Half the pen lies inside each edge. With a box 200 wide, margins of 4 on each side and a pen
    // of 2, the grid is 190 wide and starts 5 pixels in, leaving 5 on the right.
    const int width = box.Width() - margins.HorizontalPixels() - pen;
    const int height = box.Height() - margins.VerticalPixels() - pen;
    if (width <= 0 || height <= 0) return;
    TStringGrid& grid = *grid_;
    grid.SetVisible(false);
    grid.SetBounds(grid.Left(), grid.Top(), width, height);
    grid.SetColor(shape.Color());
    grid.Font()->Assign(shape.Font());
    // Painted straight onto the device the chart draws into (a metafile or printer page too); the
    // grid is never parented to the chart nor shown.
    const int x = box.Left + margins.LeftPixels() + pen / 2;
    const int y = box.Top + margins.TopPixels() + pen / 2;
    grid.PaintTo(*target, x, y);
    gridRect_ = {x, y, x + width, y + height};
}

// ---- legend scroll bar ----

TV_PUBLISHED_AS(TLegendScrollBar, TLegendScrollBarClass) {}

TLegendScrollBar::TLegendScrollBar(TComponent* owner) : TZebScrollBar(owner) {}

// The hook captures this tool, so it has to leave the legend before the tool is gone.
TLegendScrollBar::~TLegendScrollBar() { hookLegend(false); }

TCustomChartLegend* TLegendScrollBar::ChartLegend() const
{
    auto* chart = dynamic_cast<TChart*>(ParentChart());
    return chart ? chart->Legend() : nullptr;
}

void TLegendScrollBar::hookLegend(bool on)
{
    TCustomAxisPanel* chart = ParentChart();
    // A chart being freed takes its legend with it.
    if (!chart || chart->IsDestroying()) return;
    TCustomChartLegend* legend = ChartLegend();
    if (!legend) return;
    if (!on) {
        legend->ReserveSpace = nullptr;
        return;
    }
    // Active state and scroll area are tested at each call, so switching the tool off needs no
    // unhooking. GetScrollArea runs before Size() because it also sets the bar's direction. A bar
    // of size 16 adds 17.
    legend->ReserveSpace = [this](TCustomChartLegend&, int& size) {
        TRect area;
        if (Active() && GetScrollArea(area)) size += Size() + 1;
    };
}

void TLegendScrollBar::SetParentChart(TCustomAxisPanel* value)
{
    if (value == ParentChart()) {
        TZebScrollBar::SetParentChart(value);
        return;
    }
    // hookLegend finds the legend through ParentChart(), so the old one is unhooked before the
    // base class changes the chart and the new one hooked after.
    hookLegend(false);
    TZebScrollBar::SetParentChart(value);
    hookLegend(true);
}

bool TLegendScrollBar::paging() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->GetMaxPointsPerPage() > 0;
}

bool TLegendScrollBar::GetScrollArea(TRect& area)
{
    TCustomChartLegend* legend = ChartLegend();
    if (!legend || !legend->HasContent() || legend->TotalCount() < 1 || legend->LastValue() < 0) return false;
    // With 10 entries, showing 0 to 9 needs no bar. Showing 3 to 9 keeps it although the end is
    // reached, so the user can scroll back.
    if (DrawStyle() == dsWhenNeeded && legend->LastValue() + 1 >= legend->TotalCount() && legend->FirstValue() <= 0)
        return false;
    // A legend aligned to a side gets a vertical bar, others a horizontal one.
    SetHorizontal(!legend->IsSideAligned());
    area = legend->ShapeBounds();
    return true;
}

int TLegendScrollBar::GetMaxPosition()
{
    // While paging, a page is one unit: 5 pages give a maximum of 5 and a page size of 1.
    if (paging()) return ParentChart()->GetPageCount();
    TCustomChartLegend* legend = ChartLegend();
    if (!legend) return 0;
    return legend->TotalCount() + (legend->Items().UseCustomItems() ? 0 : legend->FirstValue());
}

int TLegendScrollBar::GetPageSize()
{
    if (paging()) return 1;
    TCustomChartLegend* legend = ChartLegend();
    // Both ends count: first 3 and last 9 make 7 entries.
    return legend ? legend->LastValue() - legend->FirstValue() + 1 : 0;
}

int TLegendScrollBar::GetSmallStep() { return paging() ? 1 : TZebScrollBar::GetSmallStep(); }

int TLegendScrollBar::GetPosition()
{
    // Pages count from 1 and the bar from 0, so page 3 is position 2; SetPosition adds the 1 back.
    if (paging()) return ParentChart()->CurrentPage() - 1;
    TCustomChartLegend* legend = ChartLegend();
    return legend ? legend->FirstValue() : 0;
}

void TLegendScrollBar::SetPosition(int value)
{
    TZebScrollBar::SetPosition(value);
    if (paging()) {
        ParentChart()->Pages()->SetCurrent(value + 1);
        return;
    }
    // Negative positions become 0; the upper end is not limited here.
    if (TCustomChartLegend* legend = ChartLegend()) legend->SetFirstValue(std::max(0, value));
}
