/*
 * Draws a grid of coloured cells, with the stored Z values along the vertical axis.
 * DrawVisiblePoints clears the step caches, has visibleCells and pixelRect turn the axes' view
 * into cell numbers and pixels, and then paints through drawBitmap, at one pixel per cell, or
 * through drawCells, with one rectangle per cell; grid lines and frame follow. The bitmap is kept
 * between draws until a data notice, another view or another brush state calls for a new one.
 * HitTest goes the opposite way, from pixel to point. The smoothing class at the end turns a
 * polyline into spline points.
 */
#include "chart/series_ext/grid3d/ColorGridSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/core/ZebSpline.h"
#include "platform/classes/Published.h"
#include "platform//graphics/Bitmap.h"

namespace {

class TColorGridSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TColorGridEditor"; }
};

// The canvas stretches pictures pixelated for its lifetime unless smoothing is asked for.
class TStretchQualityScope {
public:
    TStretchQualityScope(TCanvas3D& canvas, bool smooth) : canvas_(canvas), old_(canvas.StretchQuality())
    {
        canvas_.SetStretchQuality(smooth ? sqHigh : sqLow);
    }
    ~TStretchQualityScope() { canvas_.SetStretchQuality(old_); }
    TStretchQualityScope(const TStretchQualityScope&) = delete;
    TStretchQualityScope& operator=(const TStretchQualityScope&) = delete;

private:
    TCanvas3D& canvas_;
    TCanvasStretchQuality old_;
};

// The smallest normal double: a step below it, zero included, is replaced by 1.
constexpr double TinyPositive = std::numeric_limits<double>::min();

}  // namespace

TV_PUBLISHED_AS(TColorGridSeries, TColorGridSeriesClass)
{
    Prop("CenteredPoints", &TColorGridSeries::CenteredPoints, &TColorGridSeries::SetCenteredPoints, false);
    PropEnum("DrawPlane3D", &TColorGridSeries::DrawPlane3D, &TColorGridSeries::SetDrawPlane3D, cpZ,
             TCanvas3DPlaneNames);
    Prop("DrawPosition", &TColorGridSeries::DrawPosition, &TColorGridSeries::SetDrawPosition, 0);
    Prop("Frame", &TColorGridSeries::Frame, &TColorGridSeries::SetFrame);
    Prop("SmoothBitmap", &TColorGridSeries::SmoothBitmap, &TColorGridSeries::SetSmoothBitmap, false);
    Prop("XGridEvery", &TColorGridSeries::XGridEvery, &TColorGridSeries::SetXGridEvery, 1);
    Prop("ZGridEvery", &TColorGridSeries::ZGridEvery, &TColorGridSeries::SetZGridEvery, 1);
}

TV_PUBLISHED(TSmoothPoints)
{
    Prop("Active", &TSmoothPoints::Active, &TSmoothPoints::SetActive, false);
    Prop("Interpolate", &TSmoothPoints::Interpolate, &TSmoothPoints::SetInterpolate, false);
}

// The bitmap starts at size 0 by 0, which differs from any size drawBitmap accepts, so the first
// draw builds a real one.
TColorGridSeries::TColorGridSeries(TComponent* owner)
    : TCustom3DGridSeries(owner),
      frame_(std::make_unique<TZebHiddenPen>(TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged))),
      bitmap_(std::make_unique<TBitmap>(0, 0, pf24bit))
{
    bitmap_->SetTransparentMode(tmFixed);
    bitmap_->SetTransparentColor(clWhite);
}

TColorGridSeries::~TColorGridSeries() = default;

void TColorGridSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TColorGridSeries*>(source)) {
        drawPlane3D_ = s->drawPlane3D_;
        drawPosition_ = s->drawPosition_;
        xGridEvery_ = s->xGridEvery_;
        zGridEvery_ = s->zGridEvery_;
    }
    TCustom3DGridSeries::Assign(source);
}

void TColorGridSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TColorGridSeries*>(other)) {
        centeredPoints_ = s->centeredPoints_;
        smoothBitmap_ = s->smoothBitmap_;
        frame_->Assign(s->frame_.get());
    }
    TCustom3DGridSeries::CopyAppearance(other);
}

void TColorGridSeries::SetFrame(TZebPen* value) { frame_->Assign(value); }

// Every kind of notice marks the picture as out of date, without looking at which; drawBitmap
// clears the mark once it has painted.
void TColorGridSeries::NotifyDependents(TDependantNotice kind, int index)
{
    TCustom3DGridSeries::NotifyDependents(kind, index);
    bitmapStale_ = true;
}

// Turns each pixel into a point whose value and colour are both the pixel's colour number. X and Z
// count from 1, and with centred points each cell lies round its whole number.
void TColorGridSeries::LoadFromBitmap(TGraphic& graphic)
{
    CheckGridCells(graphic.Width(), graphic.Height());
    TBitmap picture;
    picture.Assign(&graphic);
    // The loop below steps three bytes per pixel, so the copy must be 24-bit whatever the source
    // was.
    picture.SetPixelFormat(pf24bit);
    const int w = picture.Width(), h = picture.Height();
    const TPointUpdateBlock block(*this);
    RemoveAllPoints();
    centeredPoints_ = true;
    SetNumXValues(w);
    SetNumZValues(h);
    RemoveAllPoints();
    for (int c = 0; c < w; ++c)
        for (int r = 0; r < h; ++r) {
            const Byte* p = picture.ScanLine(h - 1 - r) + 3 * c;
            // Bytes lie blue, green, red, whereas TColor has red lowest: 10, 20, 30 becomes 30 +
            // 20 * 256 + 10 * 65536 = 660510.
            const auto color = static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16));
            InsertXYZ(c + 1, static_cast<int>(color), r + 1, String(), color);
        }
}

// ---- ranges ----

double TColorGridSeries::xStep()
{
    // The flag, and not the value, tells whether the step is known; DrawVisiblePoints clears it so
    // that each draw measures the current data.
    if (xStepDone_) return xStep_;
    const int n = NumXValues(), count = Count();
    double step = 0;
    // The last two of the first n stored points give the width: with n = 4 and X values 2.5 and 4
    // at positions 2 and 3 the step is 1.5. Equal values give 0 and end as 1.
    if (n >= 2 && n - 1 < count)
        step = std::abs(XValues()->ValueAt(n - 1) - XValues()->ValueAt(n - 2));
    else if (n == 1 && count > 0)
        step = XValues()->ValueAt(0);
    if (step < TinyPositive) step = 1;
    xStep_ = step;
    xStepDone_ = true;
    return step;
}

double TColorGridSeries::zStep()
{
    if (zStepDone_) return zStep_;
    const int n = NumZValues(), count = Count();
    double step = 0;
    // Rows of points NumZValues and 2 NumZValues apart; fewer stored points fall back to 1.
    if (n >= 2 && 2LL * n < count)
        step = std::abs(ZValues()->ValueAt(n) - ZValues()->ValueAt(2 * n));
    else if (n == 1 && count > 0)
        step = ZValues()->ValueAt(0);
    if (step < TinyPositive) step = 1;
    zStep_ = step;
    zStepDone_ = true;
    return step;
}

double TColorGridSeries::LowestX() { return centered(XValues()->Lowest()); }
double TColorGridSeries::LowestZ() { return centered(ZValues()->Lowest()); }

double TColorGridSeries::HighestX()
{
    // In an irregular grid a node marks where its cell begins, so the last one needs the step
    // added to have any width: a highest X of 10 with a step of 2 passes 12 to upperEdge.
    return upperEdge(XValues()->Highest() + (IrregularGrid() ? xStep() : 0));
}

double TColorGridSeries::HighestZ()
{
    return upperEdge(ZValues()->Highest() + (IrregularGrid() ? zStep() : 0));
}

int TColorGridSeries::PointScreenX(int index) const
{
    const int x = TCustom3DGridSeries::PointScreenX(index);
    // Without centred points the value marks the cell's lower edge, so half a unit leads to its
    // middle.
    return centeredPoints_ ? x : x + XPixelSpan(0.5);
}

int TColorGridSeries::PointScreenY(int index) const
{
    const TChartAxis* axis = GetVertAxis();
    const int y = axis ? axis->ValueToPixel(ZValues()->ValueAt(index)) : 0;
    return centeredPoints_ ? y : y - YPixelSpan(0.5);
}

// ---- drawing ----

TRect TColorGridSeries::visibleCells()
{
    const TChartAxis& h = *GetHorizAxis();
    const TChartAxis& v = *GetVertAxis();
    // Truncating and then adding 1 at the upper end covers cells cut by the border: a view of 2.3
    // to 7.8 becomes 2 to 8.
    double x0 = std::trunc(h.PixelToValue(h.StartPixel())), x1 = std::trunc(h.PixelToValue(h.EndPixel()));
    (h.Inverted() ? x0 : x1) += 1;
    // The vertical axis starts at the top, so its end pixel gives the lower value unless it is
    // inverted.
    double z0 = std::trunc(v.PixelToValue(v.EndPixel())), z1 = std::trunc(v.PixelToValue(v.StartPixel()));
    (v.Inverted() ? z0 : z1) += 1;
    if (x0 > x1) std::swap(x0, x1);
    if (z0 > z1) std::swap(z0, z1);
    // Cells from the lowest value on; those outside the grid by more than one are no cells.
    const auto cell = [](double value, double lowest, int count) {
        const double c = value - std::rint(lowest);
        // The limits are checked before the cast, as converting a double outside the range of int
        // is undefined; NaN fails both tests and gives -1.
        return c >= count + 1 ? count + 1 : c > -1 ? static_cast<int>(c) : -1;
    };
    // Where cells are drawn by number the nodes follow the values: as many nodes as whole numbers.
    const int nx = XNodeCount(), nz = ZNodeCount();
    int left = cell(x0, LowestX(), nx), right = cell(x1, LowestX(), nx);
    int bottom = cell(z0, LowestZ(), nz), top = cell(z1, LowestZ(), nz);
    if (XStartsAtNonZero()) left = std::max(left, 1);
    if (ZStartsAtNonZero()) bottom = std::max(bottom, 1);
    // The rectangle holds cell numbers, not pixels, and its Top is the lowest row and its Bottom
    // the highest. pixelRect, drawBitmap and fillBitmap count on that.
    return {left, bottom, std::min(right, nx), std::min(top, nz)};
}

TRect TColorGridSeries::pixelRect(const TRect& cells)
{
    // Cell k of a regular grid whose nodes follow its values holds the whole number k - 1 above the
    // lowest value's; otherwise the grid's whole range is taken.
    const bool byCells = NodesFollowValues();
    const auto span = [this, byCells](const TChartAxis& axis, bool flag, int first, int last, double low, double high,
                                      TChartValueList& values, int& a, int& b) {
        if (flag && byCells) {
            // With a lowest value of 5 the shift is 4, so cell 3 stands for the number 7. The max
            // and min below trim to the grid's own edges.
            const double shift = std::rint(values.Lowest()) - 1;
            a = axis.ValueToPixel(std::max(centered(first + shift), low));
            b = axis.ValueToPixel(std::min(upperEdge(last + shift), high));
        } else {
            const double range = axis.Maximum() - axis.Minimum();
            // An axis of 400 pixels for 0 to 20 has 20 pixels per unit, so a grid from 2 to 12 is
            // 200 pixels long. An empty range counts as 1 to avoid dividing by zero.
            const double perUnit = axis.AxisSize() / (range == 0 ? 1 : range);
            a = axis.ValueToPixel(low);
            const int size = RoundHalfEven(perUnit * (high - low));
            // True where pixels fall as values rise: a vertical axis that is not inverted, or an
            // inverted horizontal one.
            const bool down = axis.Horizontal() == axis.Inverted();
            b = down ? a - size : a + size;
        }
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    span(*GetHorizAxis(), XStartsAtNonZero(), cells.Left, cells.Right, LowestX(), HighestX(), *XValues(), left, right);
    span(*GetVertAxis(), ZStartsAtNonZero(), cells.Top, cells.Bottom, LowestZ(), HighestZ(), *ZValues(), bottom, top);
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void TColorGridSeries::SetDrawPosition(int value) { Change(drawPosition_, BoundedPixels(value)); }

// The result is measured along the chosen plane's own direction: an X pixel, a Y pixel or a depth.
// The axis pointers are used unchecked, which holds because DrawVisiblePoints returns early
// without axes.
int TColorGridSeries::planePosition() const
{
    const TCustomAxisPanel* chart = ParentChart();
    switch (drawPlane3D_) {
    case cpX: return (GetHorizAxis()->StartPixel() + GetHorizAxis()->EndPixel()) / 2 + drawPosition_;
    case cpY: return (GetVertAxis()->StartPixel() + GetVertAxis()->EndPixel()) / 2 + drawPosition_;
    default: return (chart ? DepthRange().middle : 0) + drawPosition_;
    }
}

void TColorGridSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || Count() == 0 || GridIndexStale() || !GetHorizAxis() || !GetVertAxis()) return;
    // Must precede pixelRect, whose HighestX and HighestZ read the steps in an irregular grid.
    xStep_ = zStep_ = -1;
    xStepDone_ = zStepDone_ = false;
    TCanvas3D& canvas = *chart->Canvas3D();
    const TRect cells = visibleCells();
    const TRect pixels = pixelRect(cells);
    TZebBlend* blend = nullptr;
    if (Transparency() > 0) {
        const int z = DepthRange().middle;
        // The blend needs the area on screen, so in 3D the rectangle is projected first; it is
        // closed after lines and frame, which therefore share the transparency.
        const TRect area = !chart->View3D()        ? pixels
                           : canvas.IsOrthogonal() ? canvas.ProjectRectAtZ(pixels, z)
                                                   : canvas.ProjectedBoundsAtZ(pixels, z);
        blend = canvas.StartBlend(area, Transparency());
    }
    // One pixel per cell holds only where a cell's place follows from its number.
    if (canvas.PrefersVectorShapes() || !NodesFollowValues())
        drawCells(canvas, DepthRange().middle);
    else
        drawBitmap(canvas, cells, pixels);
    if (Pen()->Visible()) drawGridLines(canvas, pixels);
    if (frame_->Visible()) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.SetBackgroundMode(TRANSPARENT);
        canvas.SelectPen(*frame_, frame_->Color());
        const int p = planePosition();
        const int zHigh = DepthValueToPixel(HighestZ()), zLow = DepthValueToPixel(LowestZ());
        if (!chart->View3D() || drawPlane3D_ == cpZ)
            canvas.RectangleAtZ(pixels, chart->View3D() ? p : 0);
        else if (drawPlane3D_ == cpY)
            canvas.PlaneAlongXZ(pixels.Left, p, pixels.Right, zHigh, zLow);
        else
            canvas.PlaneAlongYZ(p, pixels.Top, pixels.Bottom, zHigh, zLow);
    }
    if (blend) canvas.FinishBlend(blend);
}

void TColorGridSeries::drawCells(TCanvas3D& canvas, int z)
{
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetStyle(bsSolid);
    const bool smoothing = canvas.IsSmoothingOn();
    // Smoothed edges of abutting rectangles would mix with what lies behind and leave seams, so
    // smoothing is off while the cells are drawn.
    if (smoothing) canvas.SetSmoothingOn(false);
    const TChartAxis& h = *GetHorizAxis();
    const TChartAxis& v = *GetVertAxis();
    const int nx = XNodeCount(), nz = ZNodeCount();
    // The far edge of a cell: the next node's pixel; without one, one whole number on in a regular
    // grid, else the width of the cell before.
    const bool regular = !IrregularGrid();
    const auto edges = [this, regular](const TChartAxis& axis, const TChartValueList& list, int node, int next,
                                       int previous, int count, bool extra, double highest) {
        const int a = axis.ValueToPixel(centered(list.ValueAt(node)));
        // Pixel differences keep their sign, so inverted axes work too. If the last column of an
        // irregular grid is at 300 and the one before at 260, the cell ends at 340, or at 341 with
        // extra set.
        int b;
        if (next >= 0)
            b = axis.ValueToPixel(centered(list.ValueAt(next)));
        else if (regular)
            b = axis.ValueToPixel(centered(list.ValueAt(node)) + 1);
        else if (count == 1)
            b = axis.ValueToPixel(highest + 1);
        else
            b = a + (previous >= 0 ? a - axis.ValueToPixel(centered(list.ValueAt(previous))) : 1) + (extra ? 1 : 0);
        return std::pair{a, b};
    };
    for (int zi = 1; zi <= nz; ++zi)
        for (int xi = 1; xi <= nx; ++xi) {
            const int p = GridIndexAt(xi, zi);
            if (p < 0) continue;
            const TColor color = GetPointColor(p);
            if (color == clNullPoint) continue;
            // -1 stands for no neighbour, at the grid's border as well as at a gap, and edges then
            // falls back on another width.
            const int nextX = xi < nx ? GridIndexAt(xi + 1, zi) : -1, prevX = xi > 1 ? GridIndexAt(xi - 1, zi) : -1;
            const int nextZ = zi < nz ? GridIndexAt(xi, zi + 1) : -1, prevZ = zi > 1 ? GridIndexAt(xi, zi - 1) : -1;
            const auto [left, right] =
                edges(h, *XValues(), p, nextX, prevX, nx, centeredPoints_ && xi == nx, XValues()->Highest());
            const auto [bottom, top] = edges(v, *ZValues(), p, nextZ, prevZ, nz, false, ZValues()->Highest());
            canvas.Brush()->SetColor(color);
            canvas.RectangleAtZ({std::min(left, right), std::min(top, bottom), std::max(left, right),
                                 std::max(top, bottom)},
                                z);
        }
    if (smoothing) canvas.SetSmoothingOn(true);
}

void TColorGridSeries::fillBitmap(const TRect& cells)
{
    const int w = bitmap_->Width(), hgt = bitmap_->Height();
    bitmapTransparent_ = false;
    for (int row = 0; row < hgt; ++row) {
        // The picture's top row holds the highest grid row.
        const int r = hgt - 1 - row;
        // With cells.Top at 3 and a height of 5, the picture's row 0 shows grid row 7 and its row
        // 4 grid row 3.
        const int zi = ZStartsAtNonZero() ? cells.Top + r : r + 1;
        Byte* line = bitmap_->ScanLine(row);
        for (int i = 0; i < w; ++i) {
            const int xi = XStartsAtNonZero() ? cells.Left + i : i + 1;
            const int p = GridIndexAt(xi, zi);
            TColor color = p >= 0 ? GetPointColor(p) : clNullPoint;
            if (color == clNullPoint) {
                // White is the bitmap's fixed transparent colour, so an empty cell disappears; the
                // flag stays off if no such cell was met.
                color = clWhite;
                bitmapTransparent_ = true;
            }
            const auto c = static_cast<unsigned>(color);
            line[3 * i] = static_cast<Byte>(c >> 16);
            line[3 * i + 1] = static_cast<Byte>(c >> 8);
            line[3 * i + 2] = static_cast<Byte>(c);
        }
    }
    ++bitmapBuilds_;
}

void TColorGridSeries::drawBitmap(TCanvas3D& canvas, TRect cells, const TRect& pixels)
{
    // No cell in view.
    if ((XStartsAtNonZero() && cells.Right < cells.Left) || (ZStartsAtNonZero() && cells.Bottom < cells.Top)) return;
    const int w = XStartsAtNonZero() ? std::abs(cells.Right + 1 - cells.Left)
                                     : static_cast<int>(std::ceil(HighestX()));
    const int hgt = ZStartsAtNonZero() ? std::abs(cells.Bottom + 1 - cells.Top)
                                       : static_cast<int>(std::ceil(HighestZ()));
    if (w <= 0 || hgt <= 0) return;
    // A clear brush leaves the picture unfilled: one made so is filled once the brush shows.
    const bool unfilled = Brush()->Style() == bsClear;
    // Rebuilding costs a point lookup per cell, so the last picture is reused while data, visible
    // cells, size and brush state are the same.
    if (bitmapStale_ || cells != lastCells_ || bitmap_->Width() != w || bitmap_->Height() != hgt ||
        unfilled != bitmapUnfilled_) {
        bitmap_ = std::make_unique<TBitmap>(w, hgt, pf24bit);
        bitmap_->SetTransparentMode(tmFixed);
        bitmap_->SetTransparentColor(clWhite);
        bitmapUnfilled_ = unfilled;
        if (unfilled)
            bitmapTransparent_ = true;
        else
            fillBitmap(cells);
        bitmap_->SetTransparent(bitmapTransparent_);
        // The canvas gets a 32-bit copy, while bitmap_ stays 24-bit as fillBitmap's three-byte
        // steps require.
        drawn_ = std::make_unique<TBitmap>();
        drawn_->Assign(bitmap_.get());
        drawn_->SetPixelFormat(pf32bit);
    }
    const TCustomAxisPanel* chart = ParentChart();
    {
        const TStretchQualityScope quality(canvas, smoothBitmap_);
        const int position = planePosition();
        if (!chart->View3D() || (canvas.IsOrthogonal() && drawPlane3D_ == cpZ)) {
            canvas.StretchGraphic(chart->View3D() ? canvas.ProjectRectAtZ(pixels, position) : pixels, drawn_.get());
        } else {
            TRect r = pixels;
            const int zHigh = DepthValueToPixel(HighestZ()), zLow = DepthValueToPixel(LowestZ());
            // On these two planes one pair of edges turns into depth, taken from the Z range.
            if (drawPlane3D_ == cpX) r.Left = zLow, r.Right = zHigh;
            if (drawPlane3D_ == cpY) r.Top = zHigh, r.Bottom = zLow;
            canvas.PaintImageOnPlane(r, drawn_.get(), position, drawPlane3D_);
        }
    }
    bitmapStale_ = false;
    lastCells_ = cells;
}

int TColorGridSeries::referencePoint(int index, bool row) const
{
    // Any point of the row or column will do, since its coordinate is what is wanted: first the
    // one in column or row 1, then the one on the diagonal. Point 0 is the last resort and exists
    // because the drawing and HitTest return early on an empty series.
    const int p = row ? GridIndexAt(1, index) : GridIndexAt(index, 1);
    if (p >= 0) return p;
    const int diagonal = GridIndexAt(index, index);
    return diagonal >= 0 ? diagonal : 0;
}

void TColorGridSeries::drawGridLines(TCanvas3D& canvas, const TRect& pixels)
{
    const TCustomAxisPanel* chart = ParentChart();
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.SelectPen(*Pen(), Pen()->Color());
    const double half = centeredPoints_ ? 0.5 : 0;
    const bool view3D = chart->View3D();
    const int p = planePosition();
    const int zHigh = DepthValueToPixel(HighestZ()), zLow = DepthValueToPixel(LowestZ());
    // Lines start at node 1: 11 nodes with a spacing of 5 give 10 / 5 = 2, so nodes 1, 6 and 11
    // get one. The max guards against a spacing of 0.
    const int rows = (ZNodeCount() - 1) / std::max(1, zGridEvery_), cols = (XNodeCount() - 1) / std::max(1, xGridEvery_);
    lineEnds_.clear();
    for (int g = 0; g <= rows; ++g) {
        const double value = ZValues()->ValueAt(referencePoint(g * std::max(1, zGridEvery_) + 1, true)) - half;
        if (!view3D) {
            const int y = GetVertAxis()->ValueToPixel(value);
            // Flat lines are gathered as pairs of end points and drawn in one call at the end; the
            // 3D branches draw at once and leave the list empty.
            lineEnds_.insert(lineEnds_.end(), {{pixels.Left, y}, {pixels.Right, y}});
        } else if (drawPlane3D_ == cpZ) {
            canvas.LineAlongX3D(pixels.Left, pixels.Right, GetVertAxis()->ValueToPixel(value), p);
        } else if (drawPlane3D_ == cpY) {
            canvas.LineAlongX3D(pixels.Left, pixels.Right, p, DepthValueToPixel(value));
        } else {
            canvas.LineAlongZ3D(p, GetVertAxis()->ValueToPixel(value), zHigh, zLow);
        }
    }
    for (int g = 0; g <= cols; ++g) {
        const double value = XValues()->ValueAt(referencePoint(g * std::max(1, xGridEvery_) + 1, false)) - half;
        if (!view3D) {
            const int x = GetHorizAxis()->ValueToPixel(value);
            lineEnds_.insert(lineEnds_.end(), {{x, pixels.Top}, {x, pixels.Bottom}});
        } else if (drawPlane3D_ == cpZ) {
            canvas.LineAlongY3D(GetHorizAxis()->ValueToPixel(value), pixels.Top, pixels.Bottom, p);
        } else if (drawPlane3D_ == cpY) {
            canvas.LineAlongZ3D(GetHorizAxis()->ValueToPixel(value), p, zHigh, zLow);
        } else {
            canvas.LineAlongY3D(p, pixels.Top, pixels.Bottom, DepthValueToPixel(value));
        }
    }
    canvas.LineSegments(lineEnds_);
}

// ---- mouse ----

int TColorGridSeries::HitTest(int x, int y)
{
    if (GridIndexStale() || Count() == 0 || !GetHorizAxis() || !GetVertAxis()) return -1;
    if (!IrregularGrid()) {
        const double o = centeredPoints_ ? 0.5 : 0;
        const double v = GetHorizAxis()->PixelToValue(x), w = GetVertAxis()->PixelToValue(y);
        const double lowZ = ZValues()->Lowest(), lowX = XValues()->Lowest();
        // With centred points and a lowest X of 1, an axis value of 3.4 gives 2.9, truncated to 2,
        // so the number 3; 3.6 gives 3.1 and so 4.
        const double rowValue = w + o - lowZ, colValue = v + o - lowX;
        // Written as a negated test so that NaN is turned away too.
        if (!(rowValue >= 0 && colValue >= 0)) return -1;
        // The whole numbers from the lowest one on, each at its node.
        return GridIndexAt(XNodeOf(std::rint(lowX) + std::trunc(colValue)),
                           ZNodeOf(std::rint(lowZ) + std::trunc(rowValue)));
    }
    // Irregular: find the row and column bands that hold the point.
    const double h = centeredPoints_ ? 0.5 : 0;
    // Walks the lower edges of the nodes in rising order and returns the number of the last one
    // not beyond the pixel. A closing edge one step after the last node bounds the grid, and past
    // it the result is -1; before the first edge it is 0.
    const auto band = [&](bool row, int pixel) {
        const TChartAxis& axis = row ? *GetVertAxis() : *GetHorizAxis();
        const int n = row ? ZNodeCount() : XNodeCount();
        const TChartValueList& list = row ? *ZValues() : *XValues();
        const bool ascending = row ? axis.Inverted() : !axis.Inverted();
        for (int g = 0; g <= n; ++g) {
            const double edge = g < n ? list.ValueAt(referencePoint(g + 1, row)) - h
                                      : list.ValueAt(referencePoint(n, row)) + (row ? zStep() : xStep()) - h;
            const int limit = axis.ValueToPixel(edge);
            if (ascending ? pixel < limit : pixel > limit) return g;
        }
        return -1;
    };
    const int r = band(true, y), c = band(false, x);
    return r < 0 || c < 0 ? -1 : GridIndexAt(c, r);
}

// ---- gallery ----

void TColorGridSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    // The base class's styles come first; the names added here match cases 2, 3 and 4 of
    // ApplyGalleryStyle in this order.
    TCustom3DGridSeries::ListGalleryStyles(add);
    add(TxtNoGrid);
    add(TxtBottomAxis);
    add(TxtLeftAxis);
}

void TColorGridSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 2: Pen()->SetVisible(false); break;
    case 3: SetDrawPlane3D(cpY); break;
    case 4: SetDrawPlane3D(cpX); break;
    default: TCustom3DGridSeries::ApplyGalleryStyle(index);
    }
}

void TColorGridSeries::ApplyGallery3D(bool is3D)
{
    TCustom3DGridSeries::ApplyGallery3D(is3D);
    if (TCustomAxisPanel* chart = ParentChart()) {
        chart->SetView3D(is3D);
        chart->SetClipPoints(true);
    }
}

void TColorGridSeries::SetupGalleryPreview()
{
    TCustom3DGridSeries::SetupGalleryPreview();
    SampleMode = true;
    BuildGrid(8, 4);
}

// ---- smoothing ----

void TSmoothPoints::Assign(TPersistent* source)
{
    // factor_ is not copied, so the target keeps its own.
    if (auto* s = dynamic_cast<TSmoothPoints*>(source)) {
        active_ = s->active_;
        interpolate_ = s->interpolate_;
        return;
    }
    TPersistent::Assign(source);
}

void TSmoothPoints::change(bool& field, bool value)
{
    // An unchanged value causes no repaint, and an object without a series has nothing to repaint.
    if (AssignIfChanged(field, value) && series_) series_->InvalidateChart();
}

std::vector<TPointFloat> TSmoothPoints::SmoothPolyline(std::span<const TPointFloat> points) const
{
    TBSpline spline(points);
    spline.SetInterpolating(interpolate_);
    // Five points with a factor_ of 4 ask for 20 segments, which with both ends make 21 points.
    spline.SetSegmentCount(static_cast<int>(points.size()) * factor_);
    const int segments = spline.SegmentCount();
    std::vector<TPointFloat> out(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const T2DPoint p = spline.EvaluateAt(static_cast<double>(i) / segments);
        out[static_cast<size_t>(i)] = {static_cast<float>(p.X), static_cast<float>(p.Y)};
    }
    return out;
}
