/*
 * Draws a grid of X/Z nodes as a surface of four-cornered cells, or as a waterfall of strips
 * hanging from each line of nodes. A draw caches the axes and values, paints the sides turned
 * away, then the cells, then the sides in front. GetCellOrder chooses the walk and also sets
 * CellStepX and CellStepZ, which say on which side a cell's neighbour nodes lie, so it must run
 * before cells are looked up. Cells are painted one by one or gathered into shared arrays for a
 * single canvas call. The mouse tests refresh the same cached state for themselves.
 */
#include "chart/series_ext/grid3d/SurfaceSeries.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ZebSelected.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SortByCallbacks.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"

namespace {

int rotationOf(const TCustomAxisPanel* chart)
{
    // A missing chart or missing view options count as unrotated.
    return chart && chart->View3DOptions() ? chart->View3DOptions()->Rotation() : 0;
}

// Turns the canvas' anti-aliasing off for its lifetime when asked, so borderless cells meet
// without seams.
class TSmoothingOff {
public:
    // restore_ is set only if smoothing was on beforehand, so the destructor cannot switch on
    // smoothing that the canvas did not have.
    TSmoothingOff(TCanvas3D& canvas, bool off) : canvas_(canvas), restore_(off && canvas.IsSmoothingOn())
    {
        if (restore_) canvas_.SetSmoothingOn(false);
    }
    ~TSmoothingOff()
    {
        if (restore_) canvas_.SetSmoothingOn(true);
    }
    // A copy would switch smoothing back on when it died, while the first object still needed it
    // off.
    TSmoothingOff(const TSmoothingOff&) = delete;
    TSmoothingOff& operator=(const TSmoothingOff&) = delete;

private:
    TCanvas3D& canvas_;
    bool restore_;
};

class TSurfaceSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSurfaceSeriesEditor"; }
};

class TWaterFallSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TWaterFallEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TSurfaceSeries, TSurfaceSeriesClass)
{
    Prop("DotFrame", &TSurfaceSeries::DotFrame, &TSurfaceSeries::SetDotFrame, false);
    Prop("FastBrush", &TSurfaceSeries::FastBrush, &TSurfaceSeries::SetFastBrush, false);
    Prop("HideCells", &TSurfaceSeries::HideCells, &TSurfaceSeries::SetHideCells, true);
    Prop("SideBrush", &TSurfaceSeries::SideBrush, &TSurfaceSeries::SetSideBrush);
    Prop("SideLines", &TSurfaceSeries::SideLines, &TSurfaceSeries::SetSideLines);
    Prop("SmoothPalette", &TSurfaceSeries::SmoothPalette, &TSurfaceSeries::SetSmoothPalette, false);
    Prop("WireFrame", &TSurfaceSeries::WireFrame, &TSurfaceSeries::SetWireFrame, false);
}

TV_PUBLISHED_AS(TWaterFallSeries, TWaterFallSeriesClass)
{
    // This default agrees with the constructor below and differs from the surface's true, so the
    // two places have to change together.
    Prop("HideCells", &TWaterFallSeries::HideCells, &TWaterFallSeries::SetHideCells, false);
    Prop("WaterFall", &TWaterFallSeries::WaterFall, &TWaterFallSeries::SetWaterFall, true);
    Prop("WaterLines", &TWaterFallSeries::WaterLines, &TWaterFallSeries::SetWaterLines);
}

TSurfaceSeries::TSurfaceSeries(TComponent* owner)
    : TCustom3DGridSeries(owner),
      sideBrush_(std::make_unique<TZebBrush>(TNotifyEvent(this, &TSurfaceSeries::sideChanged))),
      sideLines_(std::make_unique<TZebHiddenPen>(TNotifyEvent(this, &TSurfaceSeries::sideChanged))),
      waterLines_(CreatePen())
{
    // Gives the neighbour steps a valid direction before the first GetCellOrder call replaces
    // them.
    CellStepX = -1;
    CellStepZ = -1;
    // With a clear brush, HasSides depends on the side lines alone.
    sideBrush_->SetStyle(bsClear);
    Selected()->Hover()->SetVisible(false);
    Selected()->Hover()->SetShapeStyle(fosEllipse);
}

TSurfaceSeries::~TSurfaceSeries() = default;

void TSurfaceSeries::Assign(TPersistent* source)
{
    // The fields are written directly and not through the setters, so a copied frame flag does not
    // force the pen visible here.
    if (auto* s = dynamic_cast<TSurfaceSeries*>(source)) {
        hideCells_ = s->hideCells_;
        // The target becomes a plain surface even if the source is a waterfall.
        // TWaterFallSeries::Assign sets the flag again after this method returns, so its order of
        // calls matters.
        waterFall_ = false;
        // The appearance travels with the settings, as in the stored form.
        wireFrame_ = s->wireFrame_;
        dotFrame_ = s->dotFrame_;
        smoothPalette_ = s->smoothPalette_;
        fastBrush_ = s->fastBrush_;
        sideBrush_->Assign(s->sideBrush_.get());
        sideLines_->Assign(s->sideLines_.get());
        waterLines_->Assign(s->waterLines_.get());
    }
    TCustom3DGridSeries::Assign(source);
}

void TSurfaceSeries::CopyAppearance(TChartSeries* other)
{
    // Unlike Assign, this leaves hideCells_, waterFall_ and fastBrush_ alone, so the target keeps
    // its own form and its way of drawing.
    if (auto* s = dynamic_cast<TSurfaceSeries*>(other)) {
        dotFrame_ = s->dotFrame_;
        sideBrush_->Assign(s->sideBrush_.get());
        sideLines_->Assign(s->sideLines_.get());
        smoothPalette_ = s->smoothPalette_;
        waterLines_->Assign(s->waterLines_.get());
        wireFrame_ = s->wireFrame_;
    }
    TCustom3DGridSeries::CopyAppearance(other);
}

void TSurfaceSeries::SetWireFrame(bool value)
{
    // The two frame modes exclude each other, and both are drawn with the series pen. Switching a
    // mode off neither hides the pen again nor brings back the other mode.
    if (value) {
        Pen()->SetVisible(true);
        dotFrame_ = false;
    }
    Change(wireFrame_, value);
}

void TSurfaceSeries::SetDotFrame(bool value)
{
    if (value) {
        Pen()->SetVisible(true);
        wireFrame_ = false;
    }
    Change(dotFrame_, value);
}

void TSurfaceSeries::SetSideBrush(TZebBrush* value) { sideBrush_->Assign(value); }
void TSurfaceSeries::SetSideLines(TZebPen* value) { sideLines_->Assign(value); }
void TSurfaceSeries::SetWaterLines(TZebPen* value) { waterLines_->Assign(value); }

// ---- order ----

TSurfaceSeries::TCellOrder TSurfaceSeries::GetCellOrder()
{
    // Nodes are numbered from 1, and the ends are exclusive: a loop stops when it equals the end,
    // so start, end and step must fit together exactly.
    const int nx = XNodeCount(), nz = ZNodeCount();
    TCellOrder o{};
    if (IsDepthViewReversed(*this)) {
        CellStepZ = 1;
        // A waterfall strip needs no neighbour in depth and so visits every column, while a
        // surface stops one short. With nz = 3 the surface visits 1 and 2, the waterfall 1, 2 and
        // 3.
        o.colStart = 1, o.colEnd = waterFall_ ? nz + 1 : nz, o.colStep = 1;
    } else {
        CellStepZ = -1;
        o.colStart = nz, o.colEnd = waterFall_ ? 0 : 1, o.colStep = -1;
    }
    // Both directions cover the same cells. With nx = 4 the forward walk visits rows 2, 3, 4 with
    // neighbours 1, 2, 3, and the backward walk visits 3, 2, 1 with neighbours 4, 3, 2. CellStepX
    // must therefore change together with the row range.
    if (IsPointOrderForward()) {
        CellStepX = -1;
        o.rowStart = 2, o.rowEnd = nx + 1, o.rowStep = 1;
    } else {
        CellStepX = 1;
        o.rowStart = nx - 1, o.rowEnd = 0, o.rowStep = -1;
    }
    // Without a cell (no finite X or Z, or a single row of nodes) the loops run up to their end
    // and must not start: an end behind the start would never be met.
    if (nx < 2 || nz < (waterFall_ ? 1 : 2)) o.rowStart = o.rowEnd, o.colStart = o.colEnd;
    return o;
}

void TSurfaceSeries::CacheAxisConversions()
{
    // Runs at the start of each draw and mouse test, because nothing here keeps these members in
    // step when the axes or the points change. An axis may come back null, which the mouse tests
    // check afterwards.
    const TCustomAxisPanel* chart = ParentChart();
    xAxis_ = GetHorizAxis();
    yAxis_ = GetVertAxis();
    zAxis_ = chart ? chart->DepthAxis() : nullptr;
    xs_ = XValues()->Values();
    ys_ = YValues()->Values();
    zs_ = ZValues()->Values();
}

TPoint TSurfaceSeries::NodeScreenPoint(int index) const
{
    // Needs both axes cached and a valid index. The result is not yet projected: the mouse tests
    // pass it through ProjectXYZ with the node's depth before comparing it with the mouse.
    return {xAxis_->ValueToPixel(xs_[index]), yAxis_->ValueToPixel(ys_[index])};
}

bool TSurfaceSeries::CanvasDrawsWholeSurface() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return chart && chart->Canvas3D()->IsTrue3D();
}

bool TSurfaceSeries::HasSides() const { return sideBrush_->Style() != bsClear || sideLines_->Visible(); }

// ---- drawing ----

void TSurfaceSeries::prepareCanvas(TCanvas3D& canvas)
{
    // A wire or dot frame consists of pen marks alone, so it selects the pen even if the pen has
    // been hidden since the mode was set.
    if (Pen()->Visible() || wireFrame_ || dotFrame_)
        canvas.SelectPen(*Pen(), Pen()->Color());
    else
        canvas.Pen()->SetStyle(psClear);
    canvas.SelectBrush(*Brush(), SeriesColor(), SeriesColor());
    // When this is set, DrawCell leaves the canvas colours alone, and a cell's point colour serves
    // only to tell whether the cell is null. A brush with an image counts as uniform too, so it is
    // not recoloured cell by cell.
    uniformColor_ = !(UseColorRange() || UsePalette()) || Brush()->HasImage();
    // Frames stay unfilled, so the cells behind them show through.
    if (wireFrame_ || dotFrame_) canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(TRANSPARENT);
}

void TSurfaceSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    // The view is remembered even when nothing can be drawn.
    if (!chart || Count() == 0 || GridIndexStale()) {
        RememberView();
        return;
    }
    TCanvas3D& canvas = *chart->Canvas3D();
    // Set only while drawing: DrawCell and DrawSidePlane do nothing when it is null.
    canvas_ = &canvas;
    prepareCanvas(canvas);
    CacheAxisConversions();
    const bool sides = HasSides();
    if (sides) {
        drawSides(canvas, false);
        // The sides selected their own brush and pen, so those of the cells have to be set up
        // again.
        prepareCanvas(canvas);
    }
    // The blend covers the cells and the hover mark. Both passes over the sides lie outside it, so
    // they are not made transparent by it.
    TZebBlend* blend = Transparency() > 0 ? canvas.StartBlend(chart->ChartRect(), Transparency()) : nullptr;
    {
        // Reads the pen style that prepareCanvas left. The scope ends before the hover mark, which
        // is thus drawn with the smoothing restored.
        const bool borderless = canvas.Pen()->Style() == psClear;
        const TSmoothingOff smoothing(canvas, borderless);
        drawCells(canvas, GetCellOrder());
    }
    if (IsHoverEnabled()) drawHoverMark(canvas, SelectedOrNull()->HoverIndex());
    if (blend) canvas.FinishBlend(blend);
    if (sides) drawSides(canvas, true);
    RememberView();
    canvas_ = nullptr;
}

void TSurfaceSeries::drawCells(TCanvas3D& canvas, const TCellOrder& o)
{
    // The fast brush colours cells through the device context's own brush, where the canvas has one.
    cellDC_ = fastBrush_ && !wireFrame_ && canvas.Brush()->Style() == bsSolid && canvas.SelectStockDCBrush()
                  ? canvas.GetDeviceContext()
                  : nullptr;
    // Only a plain filled surface is gathered into one run. Frames, waterfalls and the fast brush
    // need separate canvas calls for each cell.
    collectCells_ = !cellDC_ && cellsInOneRun_ && !wireFrame_ && !dotFrame_ && !waterFall_;
    runNodes_.clear();
    runCorners_.clear();
    runColors_.clear();
    if (collectCells_) {
        // The max keeps an empty grid at 0: a count of -1 converted to size_t would ask for an
        // enormous reserve. The product is an upper limit, since cells with a missing corner are
        // not gathered.
        const size_t cells = static_cast<size_t>(std::max(XNodeCount() - 1, 0)) *
                             static_cast<size_t>(std::max(ZNodeCount() - 1, 0));
        runCorners_.reserve(4 * cells);
        runColors_.reserve(cells);
        // The first Count() nodes are indexed by point number, so corner indices can be used as
        // they are. collectCell adds its extra nodes behind them.
        runNodes_.resize(static_cast<size_t>(Count()));
        // X repeats along a grid's rows and Z down its columns: each value (the same bits) is
        // converted once, the last X and the Z values in a small table by their bits.
        std::uint64_t lastX = 0;
        int lastXPixel = 0;
        bool haveX = false;
        struct TDepthMemo {
            std::uint64_t bits;
            int pixel;
            bool set;
        };
        std::array<TDepthMemo, 512> depths{};
        for (int i = 0; i < Count(); ++i) {
            const std::uint64_t xBits = std::bit_cast<std::uint64_t>(xs_[i]);
            if (!haveX || xBits != lastX) {
                lastX = xBits, lastXPixel = xAxis_->ValueToPixel(xs_[i]), haveX = true;
            }
            // Without a depth axis the nodes all lie at depth 0.
            int z = 0;
            if (zAxis_) {
                const std::uint64_t zBits = std::bit_cast<std::uint64_t>(zs_[i]);
                // The mask works because the table size is a power of two. Two values that meet in
                // one slot overwrite each other, which costs another conversion but cannot give a
                // wrong pixel, as the full bits are compared.
                TDepthMemo& m = depths[(zBits ^ (zBits >> 29) ^ (zBits >> 47)) & (depths.size() - 1)];
                if (!m.set || m.bits != zBits) m = {zBits, zAxis_->ValueToPixel(zs_[i]), true};
                z = m.pixel;
            }
            runNodes_[static_cast<size_t>(i)] = {lastXPixel, yAxis_->ValueToPixel(ys_[i]), z};
        }
    }
    drawCellsInOrder(canvas, o);
    if (collectCells_ && !runColors_.empty()) canvas.ColoredNodeCells(runNodes_, runCorners_, runColors_);
    CellsDrawn(canvas);
    collectCells_ = false;
    // The cells were filled with the device context's stock brush, so the canvas' own brush is
    // selected again for what follows.
    if (cellDC_) canvas.ApplyBrush(*canvas.Brush());
    cellDC_ = nullptr;
}

void TSurfaceSeries::drawCellsInOrder(TCanvas3D& canvas, const TCellOrder& o)
{
    const int rotation = rotationOf(ParentChart());
    // Covers views within 29 degrees of straight from the front or the back: up to 29, from 331,
    // and 151 to 209. There depth alone decides which cell covers which; at other angles the plain
    // row and column walk is used.
    const bool sortable = rotation < 30 || rotation > 330 || (rotation >= 151 && rotation <= 209);
    lastDrawSorted_ = hideCells_ && !canvas.IsTrue3D() && sortable;
    const auto rowsOf = [&o] {
        std::vector<int> rows;
        for (int r = o.rowStart; r != o.rowEnd; r += o.rowStep) rows.push_back(r);
        return rows;
    };
    if (!lastDrawSorted_) {
        std::vector<int> rows = rowsOf();
        const TCustomAxisPanel* chart = ParentChart();
        const bool straight = chart && chart->View3DOptions() && !canvas.IsTrue3D() &&
                              chart->View3DOptions()->Perspective() >= 1 && rotation % 180 == 0;
        if (straight && !rows.empty()) {
            // From both ends towards the middle, so near rows of either half cover far ones.
            std::vector<int> alternate;
            // Rows 2, 3, 4, 5, 6 become 2, 6, 3, 5, 4; the middle row of an odd count is added
            // once.
            for (size_t a = 0, b = rows.size() - 1; a <= b && b < rows.size(); ++a, --b) {
                alternate.push_back(rows[a]);
                if (a != b) alternate.push_back(rows[b]);
                // With a single row b is already 0, and the next decrement would wrap around.
                if (b == 0) break;
            }
            rows = std::move(alternate);
        }
        for (int r : rows)
            for (int c = o.colStart; c != o.colEnd; c += o.colStep) DrawCell(r, c);
        return;
    }
    const bool back = rotation >= 151 && rotation <= 209;
    const bool inverted = zAxis_ && zAxis_->Inverted();
    // The farthest cells come first. From the front with a normal depth axis both flags are false,
    // so descending is true and the largest Z is drawn first. A view from the back or an inverted
    // axis reverses this, and both together cancel out.
    const bool descending = back == inverted;
    // The order depends on the data and on the way the depth runs, not on the rest of the view.
    const TSortedFor wanted{o, descending, waterFall_, GridIndexBuilds()};
    // The sorted list is kept between draws and rebuilt when the walk, the direction, the form or
    // the grid index differs, or when NotifyDependents has marked it invalid.
    if (!sortedValid_ || !(sortedFor_ == wanted)) {
        records_.clear();
        for (int r = o.rowStart; r != o.rowEnd; r += o.rowStep)
            for (int c = o.colStart; c != o.colEnd; c += o.colStep) {
                // CellCorners also fills CellCorner, which the next statement reads for the depth,
                // so this test has to come first.
                const bool valid = waterFall_ ? GridIndexAt(r, c) >= 0 && GridIndexAt(r + CellStepX, c) >= 0
                                              : CellCorners(r, c);
                records_.push_back({r, c, valid ? zs_[waterFall_ ? GridIndexAt(r, c) : CellCorner[0]] : 0.0, valid});
            }
        SortByCallbacks(
            0, static_cast<int>(records_.size()) - 1,
            [this, descending](int a, int b) {
                const TCellRecord &ra = records_[static_cast<size_t>(a)], &rb = records_[static_cast<size_t>(b)];
                if (!ra.valid || !rb.valid || ra.z == rb.z) return 0;
                // With descending set, Z values 5 and 3 give false != true, hence -1, and the cell
                // at 5 goes first.
                return (ra.z < rb.z) != descending ? -1 : 1;
            },
            [this](int a, int b) { std::swap(records_[static_cast<size_t>(a)], records_[static_cast<size_t>(b)]); });
        sortedFor_ = wanted;
        sortedValid_ = true;
    }
    // Records hold grid positions and not corners, so DrawCell looks the corners up again.
    for (const TCellRecord& r : records_)
        if (r.valid) DrawCell(r.row, r.col);
}

// An 8 x 8 pixel mark on the hovered node, at its depth, in the hover's pen, brush and shape.
void TSurfaceSeries::drawHoverMark(TCanvas3D& canvas, int index)
{
    // Also ends here when no node is hovered, since the index is then out of range.
    if (index < 0 || index >= Count() || !ApplyHoverPen(index)) return;
    const TZebHover& hover = *SelectedOrNull()->Hover();
    canvas.SelectBrush(*hover.Brush(), hover.Brush()->Color(), hover.Brush()->BackColor());
    const TPoint p = NodeScreenPoint(index);
    const TRect mark{p.X - 4, p.Y - 4, p.X + 4, p.Y + 4};
    const int z = PointScreenZ(index);
    switch (hover.ShapeStyle()) {
    case fosRectangle: canvas.RectangleAtZ(mark, z); break;
    case fosRoundRectangle: canvas.RoundRectAtZ(mark, hover.RoundSize(), hover.RoundSize(), z); break;
    case fosEllipse: canvas.EllipseRectAtZ(mark, z); break;
    }
}

void TSurfaceSeries::DrawPoint(int index)
{
    // The point's X and Z values serve as its grid position, with halves going to the even number:
    // 2.5 gives 2 and 3.5 gives 4.
    DrawCell(RoundHalfEven(XValues()->ValueAt(index)), RoundHalfEven(ZValues()->ValueAt(index)));
}

void TSurfaceSeries::DrawCell(int x, int z)
{
    TCanvas3D* canvas = canvas_;
    if (!canvas || !xAxis_ || !yAxis_) return;
    int corners[4];
    if (waterFall_) {
        const int a = GridIndexAt(x, z), b = GridIndexAt(x + CellStepX, z);
        if (a < 0 || b < 0) return;
        // A strip has only two nodes. Each is entered twice, so the four-corner code below works
        // for both forms.
        corners[0] = corners[3] = a;
        corners[1] = corners[2] = b;
    } else {
        if (!CellCorners(x, z)) return;
        // Taken out of the shared member, so that another corner lookup cannot change the cell
        // being drawn.
        std::copy(CellCorner.begin(), CellCorner.end(), corners);
    }
    // The corner with the smaller X index and the larger Z index colours the cell.
    const int colorCorner = CellStepX > 0 ? (CellStepZ > 0 ? 3 : 0) : (CellStepZ > 0 ? 2 : 1);
    TColor color = GetPointColor(corners[colorCorner]);
    // A null colour at the colouring corner drops the whole cell.
    if (color == clNullPoint) return;
    if (collectCells_) {
        // Repeats the colour choice made below for single cells, but hands the colour over with
        // the cell instead of changing the canvas brush.
        if (uniformColor_ || canvas->Brush()->Style() == bsClear)
            color = canvas->Brush()->Color();
        else if (smoothPalette_)
            color = ColorOfValue((ys_[corners[0]] + ys_[corners[1]] + ys_[corners[2]] + ys_[corners[3]]) / 4);
        collectCell(corners, color);
        return;
    }
    // A cell has just two depths, one for corners 0 and 1 and one for corners 2 and 3, which is
    // the form PlaneFromPointBlock takes.
    const int z0 = depthPixel(corners[0]), z2 = depthPixel(corners[2]);
    TFourPoints p;
    for (int i = 0; i < 4; ++i) p[static_cast<size_t>(i)] = NodeScreenPoint(corners[i]);
    if (!uniformColor_) {
        // The mean height picks the colour: heights 1, 2, 3 and 6 give the colour of 3. In a
        // waterfall both nodes count twice, which leaves the mean of the two.
        if (smoothPalette_)
            color = ColorOfValue((ys_[corners[0]] + ys_[corners[1]] + ys_[corners[2]] + ys_[corners[3]]) / 4);
        // The colour goes to whatever paints the cell: the pen of a wire frame, the device
        // context's brush in the fast mode, or else the canvas brush, which is touched only when
        // its colour changes.
        if (wireFrame_)
            canvas->Pen()->SetColor(color);
        else if (cellDC_)
            cellDC_->SetDCBrushColor(color);
        else if (canvas->Brush()->Style() != bsClear && canvas->Brush()->Color() != color)
            canvas->Brush()->SetColor(color);
    }
    if (dotFrame_) {
        // Each dot takes the colour of its own node and not that of the cell. Nodes shared by
        // neighbouring cells are set again with the same colour.
        for (int i = 0; i < 4; ++i)
            canvas->SetPixelAtZ(p[static_cast<size_t>(i)].X, p[static_cast<size_t>(i)].Y, i < 2 ? z0 : z2,
                                GetPointColor(corners[i]));
        return;
    }
    if (!waterFall_) {
        canvas->PlaneFromPointBlock(p, z0, z2);
        return;
    }
    // The strip hangs down to the axis' EndPixel, or to StartPixel when the axis is inverted.
    const int bottom = yAxis_->Inverted() ? yAxis_->StartPixel() : yAxis_->EndPixel();
    const TPoint p0 = p[0], p1 = p[1];
    if (!wireFrame_) {
        // The fill is drawn without an outline, or each strip would get vertical and bottom
        // borders. The saved pen must be back before the line along the top edge is drawn with it.
        TZebPen keep;
        keep.AssignZebPen(*canvas->Pen());
        canvas->Pen()->SetStyle(psClear);
        canvas->PlaneFromFourPoints(p0, p1, {p1.X, bottom}, {p0.X, bottom}, z0);
        canvas->Pen()->AssignZebPen(keep);
    }
    canvas->LineAtZ(p0.X, p0.Y, p1.X, p1.Y, z0);
    if (waterLines_->Visible()) {
        TZebPen keep;
        keep.AssignZebPen(*canvas->Pen());
        canvas->SelectPen(*waterLines_, waterLines_->Color());
        // Neighbouring strips share a node, so an inner drop line is drawn twice; drawing both
        // ends keeps the line at the edge of a gap.
        canvas->LineAtZ(p0.X, p0.Y, p0.X, bottom, z0);
        canvas->LineAtZ(p1.X, p1.Y, p1.X, bottom, z0);
        canvas->Pen()->AssignZebPen(keep);
    }
}

// The first two corners at the first one's depth and the last two at the third one's, as a cell
// drawn alone: a corner whose own depth differs (nodes rounded to one grid line) gets a node of
// its own at the cell's.
void TSurfaceSeries::collectCell(const int (&corners)[4], TColor color)
{
    const int depths[2] = {runNodes_[static_cast<size_t>(corners[0])].Z, runNodes_[static_cast<size_t>(corners[2])].Z};
    for (int i = 0; i < 4; ++i) {
        // Copied and not referenced, because the push_back below may move the array.
        const TPoint3D node = runNodes_[static_cast<size_t>(corners[i])];
        // Corners 0 and 1 map to the first depth, corners 2 and 3 to the second.
        const int z = depths[i / 2];
        if (node.Z == z) {
            runCorners_.push_back(corners[i]);
            continue;
        }
        // The index is taken before the node is added: with 100 nodes present the new one is
        // number 100.
        runCorners_.push_back(static_cast<int>(runNodes_.size()));
        runNodes_.push_back({node.X, node.Y, z});
    }
    // One colour goes with every four corner entries, so both arrays have to grow together.
    runColors_.push_back(color);
}

void TSurfaceSeries::DrawSidePlane(const TFourPoints& points, int z0, int z1)
{
    if (canvas_) canvas_->PlaneFromPointBlock(points, z0, z1);
}

bool TSurfaceSeries::planeFacesViewer(TCanvas3D& canvas, int z) const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TRect r = chart->ChartRect();
    const auto* full = dynamic_cast<const TCustomChart*>(chart);
    const int wall = full && yAxis_ ? full->WallSizeAt(xAxis_) : 0;
    // Three corners of the chart rectangle in a fixed turning order. Projection reverses that
    // order when the plane is seen from its other side, and this is what the triangle test
    // detects. The caller has already made sure that there is a chart.
    const TPoint pts[3] = {canvas.ProjectXYZ(r.Right, r.Top, z), canvas.ProjectXYZ(r.Right, r.Bottom + wall, z),
                           canvas.ProjectXYZ(r.Left, r.Bottom + wall, z)};
    return !IsBackFacingTriangle(pts);
}

void TSurfaceSeries::drawSides(TCanvas3D& canvas, bool front)
{
    const auto* chart = dynamic_cast<const TCustomChart*>(ParentChart());
    const int nx = XNodeCount(), nz = ZNodeCount();
    if (!chart || nx < 1 || nz < 1) return;
    // The sides end at the extreme of the data and not at the edge of the axis. On an inverted
    // axis the highest value lies at the lower end.
    const double lowest = yAxis_->Inverted() ? YValues()->Highest() : YValues()->Lowest();
    const int bottom = yAxis_->ValueToPixel(lowest);
    canvas.SelectBrush(*sideBrush_, sideBrush_->Color(), sideBrush_->Color());
    if (sideLines_->Visible())
        canvas.SelectPen(*sideLines_, sideLines_->Color());
    else
        canvas.Pen()->SetStyle(psClear);
    // One face between two edge nodes; left out when either has no point.
    const auto face = [&](int x0, int z0, int x1, int z1) {
        // The index is -1 where the grid has no point, so a hole in an edge leaves a gap in the
        // side.
        const int a = GridIndexAt(x0, z0), b = GridIndexAt(x1, z1);
        if (a < 0 || b < 0) return;
        const TPoint pa = NodeScreenPoint(a), pb = NodeScreenPoint(b);
        // The points run top and bottom at a, then bottom and top at b, so the first pair shares
        // a's depth and the second pair b's.
        DrawSidePlane({pa, TPoint{pa.X, bottom}, TPoint{pb.X, bottom}, pb}, depthPixel(a), depthPixel(b));
    };
    const bool xInverted = xAxis_->Inverted(), zInverted = zAxis_ && zAxis_->Inverted();
    // An inverted axis swaps the ends, so the left side follows the screen and not the row number.
    const int leftRow = xInverted ? nx : 1, rightRow = xInverted ? 1 : nx;
    // Called once with front false and once with true. Comparing each side's visibility with front
    // puts it in exactly one of the two passes.
    if (chart->IsLeftSideVisible() == front)
        for (int c = nz; c > 1; --c) face(leftRow, c, leftRow, c - 1);
    if (chart->IsRightSideVisible() == front)
        for (int c = nz; c > 1; --c) face(rightRow, c, rightRow, c - 1);
    const int farCol = zInverted ? 1 : nz, nearCol = zInverted ? nz : 1;
    const TDepthRange depth = DepthRange();
    if (planeFacesViewer(canvas, depth.end) == front)
        for (int r = 2; r <= nx; ++r) face(r, farCol, r - 1, farCol);
    // The near face looks the opposite way from the far one, so the comparison is reversed.
    if (planeFacesViewer(canvas, 0) != front) {
        for (int r = 2; r <= nx; ++r) face(r, nearCol, r - 1, nearCol);
        const int corner = GridIndexAt(nx, nearCol);
        if (corner >= 0) {
            const TPoint p = NodeScreenPoint(corner);
            // This closing edge at the last row is drawn solid in the side line colour even when
            // the side lines are hidden. It leaves the pen changed.
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetColor(sideLines_->Color());
            canvas.LineAtZ(p.X, p.Y, p.X, bottom, depthPixel(corner));
        }
    }
}

void TSurfaceSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TCustom3DGridSeries::NotifyDependents(kind, index);
    // Dropped for every kind of notice, since a changed Z value can alter the order while the walk
    // stays the same.
    sortedValid_ = false;
}

// ---- mouse ----

int TSurfaceSeries::HitTest(int x, int y)
{
    if (GridIndexStale() || Count() == 0 || !ParentChart()) return -1;
    CacheAxisConversions();
    if (!xAxis_ || !yAxis_) return -1;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    for (int i = 0; i < Count(); ++i) {
        const TPoint node = NodeScreenPoint(i);
        const TPoint p = canvas.ProjectXYZ(node.X, node.Y, depthPixel(i));
        // The first node in point order wins, not the nearest one. The limit allows 3 pixels
        // either way, a square of 7 by 7 around the projected node.
        if (std::abs(p.X - x) < 4 && std::abs(p.Y - y) < 4) return i;
    }
    return -1;
}

int TSurfaceSeries::CellAtPoint(int x, int y)
{
    if (GridIndexStale() || Count() == 0 || !ParentChart()) return -1;
    CacheAxisConversions();
    if (!xAxis_ || !yAxis_) return -1;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // Needed for its side effect too: it sets the neighbour steps for the current view before
    // CellCorners is called.
    TCellOrder o = GetCellOrder();
    // Front to back: the first cell that holds the point is the one seen there.
    const int first = o.colStart, last = o.colEnd - o.colStep;
    // Only the columns are turned round. With nz = 5 a walk of 5, 4, 3, 2 becomes 2, 3, 4, 5 with
    // end 6. The new end uses the old step, so the step is negated last. An empty range stays
    // empty, because both ends move by the same step.
    o.colStart = last, o.colEnd = first - o.colStep, o.colStep = -o.colStep;
    for (int r = o.rowStart; r != o.rowEnd; r += o.rowStep)
        for (int c = o.colStart; c != o.colEnd; c += o.colStep) {
            if (!CellCorners(r, c)) continue;
            const int z0 = depthPixel(CellCorner[0]), z2 = depthPixel(CellCorner[2]);
            TPoint poly[4];
            for (int i = 0; i < 4; ++i) {
                const TPoint n = NodeScreenPoint(CellCorner[static_cast<size_t>(i)]);
                // Uses the two shared depths as in DrawCell, so the tested outline matches the
                // drawn cell.
                poly[i] = canvas.ProjectXYZ(n.X, n.Y, i < 2 ? z0 : z2);
            }
            // The result is the point index of the cell's first corner, not a cell number.
            if (PointInPolygon({x, y}, poly)) return CellCorner[0];
        }
    return -1;
}

// ---- gallery ----

void TSurfaceSeries::SetupGalleryPreview()
{
    TCustom3DGridSeries::SetupGalleryPreview();
    SampleMode = true;
    BuildGrid(10, 10);
}

void TSurfaceSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom3DGridSeries::ListGalleryStyles(add);
    add(TxtWireframe);
    add(TxtDotFrame);
    add(TxtSides);
    add(TxtNoBorder);
}

void TSurfaceSeries::ApplyGalleryStyle(int index)
{
    // The numbers are positions in the list built by ListGalleryStyles. They rest on the base
    // class adding two entries first, 0 and 1, so a change to either list has to be matched here.
    switch (index) {
    case 2: SetWireFrame(true); break;
    case 3: SetDotFrame(true); break;
    case 4: sideBrush_->SetStyle(bsSolid); break;
    case 5: Pen()->SetVisible(false); break;
    default: TCustom3DGridSeries::ApplyGalleryStyle(index);
    }
}

// ---- water fall ----

TWaterFallSeries::TWaterFallSeries(TComponent* owner) : TSurfaceSeries(owner)
{
    SetWaterFall(true);
    // The strips are then drawn in the plain walk order and not sorted by depth.
    SetHideCells(false);
}

void TWaterFallSeries::Assign(TPersistent* source)
{
    TSurfaceSeries::Assign(source);
    // Must follow the base call, which clears the flag.
    SetWaterFall(true);
}

void TWaterFallSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TSurfaceSeries::ListGalleryStyles(add);
    add(TxtNoLines);
}

void TWaterFallSeries::ApplyGalleryStyle(int index)
{
    // Position 6 is the entry this class adds after the surface's last one, 5.
    if (index == 6)
        WaterLines()->SetVisible(false);
    else
        TSurfaceSeries::ApplyGalleryStyle(index);
}

void TWaterFallSeries::ApplyGallery3D(bool is3D)
{
    TSurfaceSeries::ApplyGallery3D(is3D);
    // Switches the whole chart, and with it any other series it holds.
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetView3D(is3D);
}
