/*
 * Draws a disc of coloured cells, turning a sector number into an angle and a track number into a
 * radius on the vertical axis. PrepareDraw first fits the palette to the range of cell values,
 * then cellColor picks a colour per cell and either DrawVisiblePoints sends the cells as one batch
 * or drawCell draws them singly. CellPolygon supplies the outline for single drawing and for hit
 * testing, so both agree on where a cell lies. The legend methods answer from the palette's inner
 * series rather than from the cells. AfterDrawPoints redraws the hovered cell on top and finishes
 * with the outer ring.
 */
#include "chart/series_ext/polar/PolarGridSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/ZebSelected.h"
#include "chart/series_ext/grid3d/SeriesColorPalette.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

class TPolarGridClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TPolarGridEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TPolarGridSeries, TPolarGridClass)
{
    // The defaults given here repeat the field initialisers in the class, so the two have to
    // change together.
    Prop("Centered", &TPolarGridSeries::Centered, &TPolarGridSeries::SetCentered, true);
    PropEnum("GridStyle", &TPolarGridSeries::GridStyle, &TPolarGridSeries::SetGridStyle, gsSquared,
             TPolarGridStyleNames);
    Prop("NumSectors", &TPolarGridSeries::NumSectors, &TPolarGridSeries::SetNumSectors, 10);
    Prop("NumTracks", &TPolarGridSeries::NumTracks, &TPolarGridSeries::SetNumTracks, 10);
    Prop("Palette", &TPolarGridSeries::Palette, &TPolarGridSeries::SetPalette);
    Prop("CellValues", &TPolarGridSeries::CellValues, &TPolarGridSeries::SetCellValues);
}

void TPolarGridSeries::SetNumSectors(int value)
{
    CheckLimit(value, MaxPolarGridSize);
    // Zero or a negative count becomes 1, which keeps the division in SectorAngle valid.
    numSectors_ = std::max(value, 1);
}

void TPolarGridSeries::SetNumTracks(int value)
{
    CheckLimit(value, MaxPolarGridSize);
    // Unlike sectors, a count of zero or less is stored as given, so code that sizes or divides by
    // it clamps it first, as DrawVisiblePoints and drawCell do.
    numTracks_ = value;
}

TPolarGridSeries::TPolarGridSeries(TComponent* owner)
    : TCustomPolarSeries(owner),
      palette_(std::make_unique<TSeriesColorPalette>(this)),
      cellValues_(new TChartValueList(this, "Values"))
{
    XValues()->SetName("Sectors");
    // Sector numbers repeat from track to track; without sorting, cells keep the order in which
    // they were added.
    XValues()->SetOrder(loNone);
    YValues()->SetName("Tracks");
    SetRotationAngle(90);
    SetScanVisibleRange(false);
    Pen()->SetColor(clBlack);
    Brush()->SetStyle(bsSolid);
    PresetPointerVisible(false);
}

TPolarGridSeries::~TPolarGridSeries() = default;

void TPolarGridSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TPolarGridSeries*>(source)) {
        cellValues_->Assign(s->cellValues_);
        // The fields are set directly, past the limit checks, because the source's sizes already
        // went through them.
        centered_ = s->centered_;
        gridStyle_ = s->gridStyle_;
        numSectors_ = s->numSectors_;
        numTracks_ = s->numTracks_;
    }
    TCustomPolarSeries::Assign(source);
}

void TPolarGridSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TPolarGridSeries*>(other)) palette_->Assign(s->palette_.get());
    TCustomPolarSeries::CopyAppearance(other);
}

void TPolarGridSeries::SetPalette(TSeriesColorPalette* value) { palette_->Assign(value); }

// The value is made pending before InsertXY so that it goes with the new cell. Sector and track
// are not checked against the grid size; a cell outside it is still placed, by CellPolygon.
int TPolarGridSeries::AddCell(int sector, int track, double value)
{
    cellValues_->SetPendingValue(value);
    return InsertXY(sector, track);
}

// Gives the angle in degrees where a sector starts; passing sector + 1 gives its end. With 10
// sectors, sector 0 runs from -18 to 18 when centered and from 0 to 36 when not. Clockwise labels
// mirror this, so the centered sector runs from 378 to 342.
double TPolarGridSeries::SectorAngle(double sector) const
{
    const double a = (centered_ ? sector - 0.5 : sector) * 360 / numSectors_;
    return ClockWiseLabels() ? 360 - a : a;
}

TColor TPolarGridSeries::ColorOfValue(double value) const { return palette_->ColorOfValue(value); }

// A track is one axis unit wide with its number in the middle: track 2 reaches from 1.5 to 2.5.
// The corners go round the outline in order, which the polygon drawing and the hit test need. The
// vertical axis must exist.
std::array<TPoint, 4> TPolarGridSeries::CellPolygon(int index) const
{
    const TChartAxis& axis = *GetVertAxis();
    const double s = XValues()->ValueAt(index), t = YValues()->ValueAt(index);
    const double a1 = SectorAngle(s), a2 = SectorAngle(s + 1);
    const auto corner = [&](double radius, double angle) {
        const TPoint p = CalcXYPos(RadiusX, axis, radius, angle);
        // On an ellipse X comes from the horizontal radius and Y from the vertical one; on a
        // circle a single calculation gives both.
        return RadiusX == RadiusY ? p : TPoint{p.X, CalcXYPos(RadiusY, axis, radius, angle).Y};
    };
    return {corner(t - 0.5, a1), corner(t - 0.5, a2), corner(t + 0.5, a2), corner(t + 0.5, a1)};
}

bool TPolarGridSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    return dynamic_cast<const TPolarGridSeries*>(series) && series != this;
}

// Counts palette entries, not cells, so loops over cells must use Count() instead.
int TPolarGridSeries::GetPointCount() const { return palette_->InnerSeries()->GetPointCount(); }

TColor TPolarGridSeries::GetLegendColor(int index) const { return palette_->InnerSeries()->GetLegendColor(index); }

String TPolarGridSeries::FormatLegendText(int index, TLegendTextStyle style) const
{
    return palette_->InnerSeries()->FormatLegendText(index, style);
}

String TPolarGridSeries::GetAngleLabel(int index, double angle) const
{
    (void)angle;
    // With 10 sectors and clockwise labels, index 3 reads 7, while index 0 stays 0 instead of
    // becoming 10.
    return IntToStr(ClockWiseLabels() && index > 0 ? numSectors_ - index : index);
}

int TPolarGridSeries::PointScreenX(int index) const
{
    return CalcXYPos(RadiusX, *GetVertAxis(), YValues()->ValueAt(index), SectorAngle(XValues()->ValueAt(index))).X;
}

int TPolarGridSeries::PointScreenY(int index) const
{
    return CalcXYPos(RadiusY, *GetVertAxis(), YValues()->ValueAt(index), SectorAngle(XValues()->ValueAt(index))).Y;
}

// Cells are tested in index order, so where two overlap the one added first is returned. The
// result is -1 when there are no cells, no chart or no match.
int TPolarGridSeries::HitTest(int x, int y)
{
    if (Count() == 0 || !ParentChart()) return -1;
    TPoint m{x, y};
    // The mouse position is taken back out of the 3-D view, since CellPolygon gives unprojected
    // coordinates.
    ParentChart()->Canvas3D()->UnprojectXY(m.X, m.Y, DepthRange().start);
    for (int i = 0; i < Count(); ++i) {
        if (IsNullPoint(i)) continue;
        const std::array<TPoint, 4> cell = CellPolygon(i);
        if (IsInsidePolygon(m, cell)) return i;
    }
    return -1;
}

// The count is used for sectors and tracks alike, so 8 gives 64 cells.
void TPolarGridSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    SetNumSectors(count);
    SetNumTracks(count);
    const TPointUpdateBlock block(*this);
    for (int i = 0; i < numSectors_; ++i)
        for (int j = 0; j < numTracks_; ++j) {
            // Dividing by a share of the grid size keeps the pattern the same at any size: the
            // angles run from 0 up to nearly 5 radians. Cell 0, 0 gets 0.5 + 1 - 1 = 0.5.
            const double a = std::cos(i / (0.2 * numSectors_)), b = std::cos(j / (0.2 * numTracks_));
            AddCell(i, j, a * a / 2 + b * b - std::cos(j / (0.5 * numTracks_)));
        }
}

void TPolarGridSeries::SetupGalleryPreview()
{
    TCustomPolarSeries::SetupGalleryPreview();
    FillWithSamples(8);
}

void TPolarGridSeries::PrepareDraw()
{
    // The range is taken again on every preparation, so that changed cell values are reflected in
    // the palette before any colour is looked up.
    palette_->SetValueRange(SeriesColor(), cellValues_->Lowest(), cellValues_->Highest());
    // One angle step per sector, 36 degrees for 10 sectors, and below one axis step per track.
    // Both are set ahead of the base PrepareDraw.
    const double step = numSectors_ <= 0 ? 360 : 360.0 / numSectors_;
    SetAngleIncrement(step);
    if (TChartAxis* axis = GetVertAxis()) axis->SetIncrement(1);
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetAxisBehind(false);
    TCustomPolarSeries::PrepareDraw();
}

void TPolarGridSeries::DrawPoint(int index) { drawCell(index, true); }

// A null cell is drawn only with tnIgnore, in its palette colour.
bool TPolarGridSeries::cellColor(int index, TColor& c) const
{
    // A colour stored with the cell wins. Otherwise the point colour is used when ColorEachPoint
    // is set or the palette has neither a range nor a palette in use; in the remaining case the
    // cell's value decides.
    c = GetStoredColor(index);
    if (c == clNullPoint && TreatNulls() != tnIgnore) return false;
    if (c == clNullPoint || c == clAutomatic) {
        if (ColorEachPoint())
            c = GetPointColor(index);
        else if (palette_->UseColorRange() || palette_->UsePalette())
            c = ColorOfValue(cellValues_->ValueAt(index));
        else
            c = GetPointColor(index);
        // GetPointColor can hand back the null marker for a null cell, which is not a colour to
        // draw with, so the value's palette colour replaces it.
        if (c == clNullPoint) c = ColorOfValue(cellValues_->ValueAt(index));
    }
    return true;
}

// Flat squared cells without transparency go to the canvas as one run of coloured polygons.
void TPolarGridSeries::DrawVisiblePoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    // The batch shares one pen and one solid brush and draws flat quadrilaterals; ring slices,
    // 3-D, blending and patterned brushes need the cell-by-cell path.
    if (gridStyle_ != gsSquared || chart.View3D() || Transparency() > 0 || Brush()->Style() != bsSolid) {
        TCustomPolarSeries::DrawVisiblePoints();
        return;
    }
    drawPointers(true);
    // Cells on whole sectors and tracks of the grid share their corners: each is placed once.
    const int sectors = numSectors_, tracks = std::max(numTracks_, 0);
    // There is one more edge than there are sectors or tracks: a 10 by 10 grid holds 11 * 11 = 121
    // corners instead of 400. The corner at sector edge 2 and track edge 3 is entry 2 * 11 + 3 =
    // 25. Widening before the multiplication keeps the size out of int arithmetic.
    std::vector<TPoint> corners(static_cast<size_t>(sectors + 1) * static_cast<size_t>(tracks + 1));
    const TChartAxis& axis = *GetVertAxis();
    for (int e = 0; e <= sectors; ++e) {
        const double a = SectorAngle(e);
        for (int t = 0; t <= tracks; ++t) {
            // Edge t lies half a unit below track t, so it is the inner edge of that track and the
            // outer edge of track t - 1.
            TPoint p = CalcXYPos(RadiusX, axis, t - 0.5, a);
            if (RadiusY != RadiusX) p.Y = CalcXYPos(RadiusY, axis, t - 0.5, a).Y;
            corners[static_cast<size_t>(e) * static_cast<size_t>(tracks + 1) + static_cast<size_t>(t)] = p;
        }
    }
    const auto corner = [&](int e, int t) {
        return corners[static_cast<size_t>(e) * static_cast<size_t>(tracks + 1) + static_cast<size_t>(t)];
    };
    std::vector<TPoint> points;
    std::vector<TColor> colors;
    points.reserve(static_cast<size_t>(Count()) * 4);
    colors.reserve(static_cast<size_t>(Count()));
    const double* xs = XValues()->Values();
    const double* ys = YValues()->Values();
    for (int i = 0; i < Count(); ++i) {
        TColor c;
        // A skipped cell adds neither points nor a colour; four points per colour must hold for
        // ColoredPolygons.
        if (!cellColor(i, c)) continue;
        // A cell on whole numbers inside the grid takes the shared corners; any other is placed alone.
        const bool onGrid = xs[i] >= 0 && xs[i] < sectors && ys[i] >= 0 && ys[i] < tracks;
        // The range test comes before the cast because converting a double that does not fit an
        // int is undefined.
        const int sector = onGrid ? static_cast<int>(xs[i]) : -1, track = onGrid ? static_cast<int>(ys[i]) : -1;
        // The comparison rejects fractions: sector 2.5 casts to 2, differs, and goes through
        // CellPolygon.
        if (onGrid && sector == xs[i] && track == ys[i]) {
            points.insert(points.end(), {corner(sector, track), corner(sector + 1, track), corner(sector + 1, track + 1),
                                         corner(sector, track + 1)});
        } else {
            const std::array<TPoint, 4> cell = CellPolygon(i);
            points.insert(points.end(), cell.begin(), cell.end());
        }
        colors.push_back(c);
    }
    // Besides saving work, the test is needed because colors.front() requires at least one cell.
    if (!colors.empty()) {
        TCanvas3D& canvas = *chart.Canvas3D();
        canvas.UsePen(*Pen());
        chart.AssignCanvasBrush(*Brush(), colors.front(), chart.GetBackgroundColor());
        canvas.ColoredPolygons(points, 4, colors);
    }
    drawPointers(false);
}

void TPolarGridSeries::drawCell(int index, bool applyPen)
{
    TColor c;
    if (!cellColor(index, c)) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const std::array<TPoint, 4> cell = CellPolygon(index);
    // The hovered cell keeps the hover pen and brush it is drawn again with.
    if (applyPen) {
        canvas.UsePen(*Pen());
        chart.AssignCanvasBrush(*Brush(), c, chart.GetBackgroundColor());
    }
    TZebBlend* blend = nullptr;
    if (Transparency() > 0) {
        if (canvas.SupportsAlpha()) {
            blend = canvas.StartBlend({}, Transparency());
        } else {
            // Without alpha support the blend is given the cell's bounding box. The extra 1 on the
            // right and bottom takes in the last pixel: corners from 10 to 20 give 10 to 21.
            int l = cell[0].X, r = l, t = cell[0].Y, b = t;
            for (const TPoint& p : cell) l = std::min(l, p.X), r = std::max(r, p.X), t = std::min(t, p.Y), b = std::max(b, p.Y);
            blend = canvas.StartBlend({l, t, r + 1, b + 1}, Transparency());
        }
    }
    if (gridStyle_ == gsCircled) {
        const double t = YValues()->ValueAt(index);
        // DrawDonutSlice takes radians and gets no help from CalcXYPos, so the rotation is added
        // here.
        const double a = (SectorAngle(XValues()->ValueAt(index)) + RotationAngle()) * std::numbers::pi / 180;
        // Rings have equal widths whatever the axis scale. With 10 tracks, track 4 has an outer
        // radius of 5 / 10 of the full one and a hole of 4 * 100 / 5 = 80 percent, which puts its
        // inner edge at 4 / 10. Track 0 has no hole.
        const double e = (t + 1) / std::max(1, numTracks_);
        canvas.DrawDonutSlice(CenterX, CenterY, RoundHalfEven(InnerXRadius * e),
                              RoundHalfEven(InnerYRadius * e), a, a + 2 * std::numbers::pi / numSectors_,
                              t * 100 / (t + 1));
    } else if (chart.View3D()) {
        canvas.PolygonAtZ(cell, DepthRange().middle);
    } else {
        canvas.Polygon(cell);
    }
    if (blend) canvas.FinishBlend(blend);
}

// For squared cells the ring is a polygon through the outer corners of the last track, at 9.5 for
// 10 tracks, so it follows the cells' straight edges; rx and ry serve the circled style. The brush
// is cleared so that the outline does not paint over the cells.
void TPolarGridSeries::DrawGridRing(int rx, int ry, int z)
{
    if (gridStyle_ == gsCircled) {
        ParentChart()->Canvas3D()->Brush()->SetStyle(bsClear);
        TCustomPolarSeries::DrawGridRing(rx, ry, z);
        return;
    }
    const TChartAxis& axis = *GetVertAxis();
    std::vector<TPoint> points;
    // Running up to and including numSectors_ returns to the first corner and closes the line.
    for (int i = 0; i <= numSectors_; ++i) {
        const double a = SectorAngle(i);
        points.push_back({CalcXYPos(InnerXRadius, axis, numTracks_ - 0.5, a).X,
                          CalcXYPos(InnerYRadius, axis, numTracks_ - 0.5, a).Y});
    }
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.Brush()->SetStyle(bsClear);
    canvas.PolylineAtZ(points, z);
}

void TPolarGridSeries::AfterDrawPoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int hovered = HoveredPointIndex();
    // The upper bound guards against a hovered index that no longer has a cell.
    if (hovered != -1 && hovered < Count()) {
        ApplyHoverPen(hovered);
        TZebBrush& brush = *Selected()->Hover()->Brush();
        chart.AssignCanvasBrush(brush, brush.Color(), chart.GetBackgroundColor());
        drawCell(hovered, false);
    }
    // The hover drawing may have left its own pen on the canvas, so the circle pen is selected
    // after it.
    canvas.UsePen(*CirclePen());
    DrawGridRing(CircleSizeX / 2, CircleSizeY / 2, DepthRange().end);
    TCustomPolarSeries::AfterDrawPoints();
}
