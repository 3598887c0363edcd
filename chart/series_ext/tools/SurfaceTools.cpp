/*
 * Marks a surface cell with its row and column, swaps X and Z of a 3-D grid, and turns a chart's
 * series into series of its point indexes. The marking tool works by recolouring the series' own
 * points: a mouse move goes to SelectCell, which saves the point colours once and then writes the
 * marking's. restoreColors writes them back, and it has to run while Series() still returns the
 * marked series, so the setters here call it before their base class. The two transposing tools
 * read their data out first, then rebuild it and repaint once at the end.
 */
#include "chart/series_ext/tools/SurfaceTools.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesCloning.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/classes/Published.h"

namespace {

// Editor form name and gallery texts for TSurfaceNearestTool, tied to it by TV_PUBLISHED_AS below;
// the other two classes do the same for their tools.
class TSurfaceNearestToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSurfaceNearest"; }
    String GalleryName() const override { return "Surface Nearest"; }
    String GalleryHint() const override
    {
        return "Displays a visual indication of selecting a Surface cell when the user moves the mouse over a "
               "surface series.";
    }
};

class TGridTransposeToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TGridTransposeToolEdit"; }
    String GalleryName() const override { return "3D Grid Transpose"; }
    String GalleryHint() const override { return "Swaps 3D Series XYZ cell data (X by Z)"; }
};

class TTransposeSeriesToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TTransposeSeriesToolEdit"; }
    String GalleryName() const override { return "Transpose Series"; }
    String GalleryHint() const override { return "Swaps Series rows and columns."; }
};

}  // namespace

// ---- surface nearest ----

TV_PUBLISHED_AS(TSurfaceNearestTool, TSurfaceNearestToolClass)
{
    // The three default colours repeat the initial values of the fields in the header, so change
    // both together.
    PropColor("CellColor", &TSurfaceNearestTool::CellColor, &TSurfaceNearestTool::SetCellColor, clRed);
    PropColor("ColumnColor", &TSurfaceNearestTool::ColumnColor, &TSurfaceNearestTool::SetColumnColor,
         clGreen);
    PropColor("RowColor", &TSurfaceNearestTool::RowColor, &TSurfaceNearestTool::SetRowColor, clBlue);
    Prop("OnSelectCell", &TSurfaceNearestTool::OnSelectCell, &TSurfaceNearestTool::SetOnSelectCell);
}

TSurfaceNearestTool::TSurfaceNearestTool(TComponent* owner) : TZebCustomToolSeries(owner) {}

// The points carry the marking's colours, so they are put back before the tool goes.
TSurfaceNearestTool::~TSurfaceNearestTool() { restoreColors(); }

void TSurfaceNearestTool::Assign(TPersistent* source)
{
    // The marked cell, the kept colours and the event are not copied here. A source of another
    // class gives only what the base class takes from it.
    if (auto* s = dynamic_cast<TSurfaceNearestTool*>(source)) {
        cellColor_ = s->cellColor_;
        columnColor_ = s->columnColor_;
        rowColor_ = s->rowColor_;
    }
    TZebCustomToolSeries::Assign(source);
}

TSurfaceSeries* TSurfaceNearestTool::Surface() const { return dynamic_cast<TSurfaceSeries*>(Series()); }

void TSurfaceNearestTool::SetSeries(TChartSeries* value)
{
    // Must come before the base call: restoreColors writes to Series(), which is still the old
    // series here. Setting the same series again keeps the marking.
    if (value != Series()) {
        restoreColors();
        cell_ = -1;
    }
    TZebCustomToolSeries::SetSeries(dynamic_cast<TSurfaceSeries*>(value));
}

void TSurfaceNearestTool::SetActive(bool value)
{
    // Switching off clears the cell directly and not through SelectCell, so OnSelectCell does not
    // fire.
    if (!value) {
        restoreColors();
        cell_ = -1;
    }
    TZebCustomToolSeries::SetActive(value);
}

void TSurfaceNearestTool::SetParentChart(TCustomAxisPanel* value)
{
    if (value != ParentChart()) {
        restoreColors();
        cell_ = -1;
    }
    TZebCustomToolSeries::SetParentChart(value);
}

void TSurfaceNearestTool::keepColors()
{
    TChartSeries* series = Series();
    // Does nothing while colours are already kept. On a move from one cell to the next the points
    // carry the marking's colours, and saving those would lose the original ones.
    if (keeping_ || !series) return;
    kept_.resize(static_cast<size_t>(series->Count()));
    for (int i = 0; i < series->Count(); ++i) kept_[static_cast<size_t>(i)] = series->GetStoredColor(i);
    keeping_ = true;
}

TColor TSurfaceNearestTool::keptColor(int index) const
{
    // Callers pass indexes from 0 up. Past the end of the kept colours, or when none are kept, the
    // answer is clAutomatic.
    return keeping_ && index < static_cast<int>(kept_.size()) ? kept_[static_cast<size_t>(index)] : clAutomatic;
}

void TSurfaceNearestTool::restoreColors()
{
    if (!keeping_) return;
    TChartSeries* series = Series();
    TCustomAxisPanel* chart = series ? series->ParentChart() : nullptr;
    if (series) {
        // With 100 colours kept and 103 points now, points 100 to 102 become clAutomatic. keeping_
        // must stay true until the loop ends, or keptColor would answer clAutomatic for every
        // point.
        const TAutoRepaintOff quiet(chart);
        // Points added since the marking began had no colour of the user's to keep.
        for (int i = 0; i < series->Count(); ++i) series->SetPointColor(i, keptColor(i));
    }
    keeping_ = false;
    kept_.clear();
    if (chart) chart->Invalidate();
}

void TSurfaceNearestTool::SelectCell(int index)
{
    TChartSeries* series = Series();
    TSurfaceSeries* surface = Surface();
    // Mouse moves within one cell stop here, so the recolouring and the event happen only when the
    // cell changes.
    if (!series || index == cell_) return;
    cell_ = index;
    TCustomAxisPanel* chart = series->ParentChart();
    // An index outside the points ends the marking; the event below still fires, so a handler also
    // learns that the mouse has left.
    if (index < 0 || index >= series->Count()) {
        restoreColors();
    } else {
        keepColors();
        const TAutoRepaintOff quiet(chart);
        const TChartValueList& xs = *series->XValues();
        const TChartValueList& zs = *surface->ZValues();
        // The marked lines depend on the cell's step directions. For a point at X 5, Z 3 with
        // CellStepX 1 and CellStepZ -1, refX is 4 and refZ is 4; with CellStepX -1 and CellStepZ 1
        // they are 5 and 3.
        const double refX = xs.ValueAt(index) - (surface->CellStepX == 1 ? 1 : 0);
        const double refZ = (surface->CellStepZ == -1 ? zs.ValueAt(index) : zs.ValueAt(index) - 1) + 1;
        for (int i = 0; i < series->Count(); ++i) {
            const bool row = xs.ValueAt(i) == refX, column = zs.ValueAt(i) == refZ;
            // A point on both lines takes the cell colour, so that case is tested first. Points on
            // neither get their kept colour back, which also clears the previous cell's marking.
            const TColor color = row && column ? cellColor_ : row ? rowColor_ : column ? columnColor_ : keptColor(i);
            series->SetPointColor(i, color);
        }
    }
    if (chart) chart->Invalidate();
    if (onSelectCell_) onSelectCell_(this);
}

void TSurfaceNearestTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TZebCustomToolSeries::HandleMouse(kind, button, shift, x, y);
    TSurfaceSeries* surface = Surface();
    if (kind != tmkMove || !Active() || !surface) return;
    // The result goes on unchecked because SelectCell itself handles an index outside the points.
    SelectCell(surface->CellAtPoint(x, y));
}

// ---- grid transpose ----

TV_PUBLISHED_AS(TGridTransposeTool, TGridTransposeToolClass) {}

TCustom3DGridSeries* TGridTransposeTool::GridSeries() const { return dynamic_cast<TCustom3DGridSeries*>(Series()); }

void TGridTransposeTool::SwapXZ()
{
    TCustom3DGridSeries* grid = GridSeries();
    if (!Active() || !grid) return;
    struct TNode {
        double x, y, z;
        String label;
        TColor color;
    };
    // Every point is copied out before RemoveAllPoints, with Z put in the x slot and X in the z
    // slot: a point at X 2, Y 7, Z 5 comes back as X 5, Y 7, Z 2 with its label and colour.
    std::vector<TNode> nodes;
    nodes.reserve(static_cast<size_t>(grid->Count()));
    for (int i = 0; i < grid->Count(); ++i)
        nodes.push_back({grid->ZValues()->ValueAt(i), grid->YValues()->ValueAt(i), grid->XValues()->ValueAt(i),
                         grid->Labels().GetLabel(i), grid->GetStoredColor(i)});
    // Refilling rebuilds the palette from the values; the user's palette comes back afterwards.
    const TCustom3DPalette palette = grid->Palette();
    {
        const TAutoRepaintOff quiet(grid->ParentChart());
        grid->RemoveAllPoints();
        for (const TNode& n : nodes) grid->InsertXYZ(n.x, n.y, n.z, n.label, n.color);
        grid->AssignPalette(palette);
    }
    grid->InvalidateChart();
}

// ---- series transpose ----

TV_PUBLISHED_AS(TTransposeSeriesTool, TTransposeSeriesToolClass) {}

void TTransposeSeriesTool::SwapSeriesAndPoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || chart->SeriesList().Count() == 0) return;
    // A snapshot of the old series, so the loops below run over these alone while new ones are
    // made.
    std::vector<TChartSeries*> former;
    int points = 0;
    for (int j = 0; j < chart->SeriesList().Count(); ++j) {
        TChartSeries* s = chart->SeriesList().GetSeriesAt(j);
        former.push_back(s);
        points = std::max(points, s->Count());
    }
    TChartSeries& first = *former.front();
    {
        const TAutoRepaintOff quiet(chart);
        // Point i of each old series goes into new series i. Series A with 3 points and B with 2
        // give three series of two points, the last holding A's third point and a null. Only main
        // values and null states are carried over.
        for (int i = 0; i < points; ++i) {
            TChartSeries* made = MakeSeriesOfClass(first.Owner(), chart, first.ClassType());
            for (TChartSeries* s : former) {
                if (i >= s->Count())
                    made->AppendNull();
                else if (s->IsNullPoint(i))
                    made->AppendNullValue(s->GetMainValue(i));
                else
                    made->AppendValue(s->GetMainValue(i));
            }
        }
        // Freed only now, because each new series reads all the old ones and takes its owner and
        // class from the first.
        for (TChartSeries* s : former) TObject::Free(s);
    }
    chart->Invalidate();
}
