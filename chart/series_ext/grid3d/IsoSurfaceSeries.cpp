/*
 * Cuts the cells of a surface into coloured bands at the palette levels and can draw the level
 * lines over them. DrawVisiblePoints sets up the per-draw state (a TLevelDifs over the value
 * arrays, the fixed height in pixels, the collecting mode) and hands over to TSurfaceSeries, whose
 * drawing comes back through DrawCell, CellsDrawn and DrawSidePlane. DrawCell gets band polygons
 * from TLevelDifs and passes them to drawBandPolygon, which draws them at once or gathers them
 * until flushBands. Gathered bands must be flushed before anything is drawn over them. In a flat
 * view the vertical axis shows Z.
 */
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "platform/classes/Published.h"

namespace {

class TIsoSurfaceSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TIsoSurfaceEditor"; }
};

// Turns the canvas' anti-aliasing off for its lifetime, so neighbouring bands meet without seams.
class TSmoothingPause {
public:
    explicit TSmoothingPause(TCanvas3D& canvas) : canvas_(canvas), was_(canvas.IsSmoothingOn())
    {
        if (was_) canvas_.SetSmoothingOn(false);
    }
    ~TSmoothingPause()
    {
        if (was_) canvas_.SetSmoothingOn(true);
    }
    TSmoothingPause(const TSmoothingPause&) = delete;
    TSmoothingPause& operator=(const TSmoothingPause&) = delete;

private:
    TCanvas3D& canvas_;
    bool was_;
};

}  // namespace

TV_PUBLISHED(TSurfaceSides)
{
    Prop("Brush", &TSurfaceSides::Brush, &TSurfaceSides::SetBrush);
    Prop("Levels", &TSurfaceSides::Levels, &TSurfaceSides::SetLevels, true);
    Prop("Pen", &TSurfaceSides::Pen, &TSurfaceSides::SetPen);
}

TV_PUBLISHED_AS(TIsoSurfaceSeries, TIsoSurfaceSeriesClass)
{
    Prop("BandPen", &TIsoSurfaceSeries::BandPen, &TIsoSurfaceSeries::SetBandPen);
    Prop("Sides", &TIsoSurfaceSeries::Sides, &TIsoSurfaceSeries::SetSides);
    // The last arguments here and for UsePalette are the reverse of those TCustom3DPaletteSeries
    // publishes and agree with what the constructor sets; change both places together.
    Prop("UseColorRange", &TIsoSurfaceSeries::UseColorRange, &TIsoSurfaceSeries::SetUseColorRange, false);
    Prop("UsePalette", &TIsoSurfaceSeries::UsePalette, &TIsoSurfaceSeries::SetUsePalette, true);
    Prop("UseYPosition", &TIsoSurfaceSeries::UseYPosition, &TIsoSurfaceSeries::SetUseYPosition, false);
    Prop("YPosition", &TIsoSurfaceSeries::YPosition, &TIsoSurfaceSeries::SetYPosition);
}

// ---- sides ----

TSurfaceSides::TSurfaceSides(TIsoSurfaceSeries* series)
    : series_(series), pen_(std::make_unique<TZebHiddenPen>(TNotifyEvent(this, &TSurfaceSides::changed)))
{
    // Brush() relies on one of the two being there: either a series that lends its side brush or
    // this brush.
    if (!series_) ownBrush_ = std::make_unique<TZebBrush>();
}

TSurfaceSides::~TSurfaceSides() = default;

// Takes over the levels flag and the pen but not the brush, which for sides on a series belongs to
// that series.
void TSurfaceSides::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSurfaceSides*>(source)) {
        levels_ = s->levels_;
        pen_->Assign(s->pen_.get());
        return;
    }
    TPersistent::Assign(source);
}

TZebBrush* TSurfaceSides::Brush() const { return series_ ? series_->SideBrush() : ownBrush_.get(); }

void TSurfaceSides::SetBrush(TZebBrush* value) { Brush()->Assign(value); }

void TSurfaceSides::SetLevels(bool value)
{
    if (AssignIfChanged(levels_, value)) changed(nullptr);
}

void TSurfaceSides::SetPen(TZebPen* value) { pen_->Assign(value); }

void TSurfaceSides::changed(TObject*)
{
    if (series_) series_->InvalidateChart();
}

// ---- series ----

TIsoSurfaceSeries::TIsoSurfaceSeries(TComponent* owner)
    : TSurfaceSeries(owner),
      bandPen_(std::make_unique<TZebPen>(TNotifyEvent(static_cast<TCustomChartElement*>(this),
                                                      &TCustomChartElement::StyleChanged))),
      sides_(std::make_unique<TSurfaceSides>(this))
{
    cellsInOneRun_ = false;
    SetUseColorRange(false);
    SetUsePalette(true);
    Pen()->SetVisible(false);
}

TIsoSurfaceSeries::~TIsoSurfaceSeries() = default;

void TIsoSurfaceSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TIsoSurfaceSeries*>(source)) {
        useYPosition_ = s->useYPosition_;
        yPosition_ = s->yPosition_;
        bandPen_->Assign(s->bandPen_.get());
        sides_->Assign(s->sides_.get());
    }
    TSurfaceSeries::Assign(source);
}

void TIsoSurfaceSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TIsoSurfaceSeries*>(other)) {
        bandPen_->Assign(s->bandPen_.get());
        sides_->Assign(s->sides_.get());
    }
    TSurfaceSeries::CopyAppearance(other);
}

void TIsoSurfaceSeries::SetBandPen(TZebPen* value) { bandPen_->Assign(value); }

// A series without a chart counts as flat, so callers need no test of their own for a null chart.
bool TIsoSurfaceSeries::flat() const
{
    const TCustomAxisPanel* chart = ParentChart();
    return !chart || !chart->View3D();
}

double TIsoSurfaceSeries::LowestY() { return flat() ? LowestZ() : TSurfaceSeries::LowestY(); }
double TIsoSurfaceSeries::HighestY() { return flat() ? HighestZ() : TSurfaceSeries::HighestY(); }

void TIsoSurfaceSeries::CacheAxisConversions()
{
    // The base class has to fill zs_ first; afterwards the flat view replaces the heights in ys_
    // with those Z positions.
    TSurfaceSeries::CacheAxisConversions();
    if (flat()) ys_ = zs_;
}

bool TIsoSurfaceSeries::HasSides() const { return TSurfaceSeries::HasSides() || sides_->Pen()->Visible(); }

TPoint TIsoSurfaceSeries::bandPointToScreen(double x, double z) const
{
    return {xAxis_->ValueToPixel(x), yAxis_->ValueToPixel(z)};
}

void TIsoSurfaceSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    // Bands take their colours from the palette entries, so the colour range has to be written
    // into the entries before the first cell. This overwrites the colours in the palette itself.
    if (UseColorRange()) RecolorPalette();
    const TCustom3DPalette& palette = Palette();
    if (!chart || palette.empty() || Count() == 0) return;
    // Must follow the test above, since front() and back() need an entry. TLevelDifs holds plain
    // pointers into the value lists, so it lives for this one draw and is reset below.
    difs_.emplace(XValues()->Values(), YValues()->Values(), ZValues()->Values(), palette.front().UpToValue,
                  palette.back().UpToValue);
    const TChartAxis* vert = GetVertAxis();
    yPositionPixel_ = vert ? vert->ValueToPixel(yPosition_) : 0;
    // Vector pictures keep each polygon as it is.
    collectBands_ = !chart->Canvas3D()->PrefersVectorShapes();
    {
        // Smoothing stays off until the base class has returned. Bands left over after the last
        // cell are sent by CellsDrawn, so that call has to come within this block.
        const TSmoothingPause smoothing(*chart->Canvas3D());
        TSurfaceSeries::DrawVisiblePoints();
    }
    collectBands_ = false;
    difs_.reset();
    screen_.clear();
    screen3D_.clear();
}

void TIsoSurfaceSeries::DrawCell(int x, int z)
{
    TCanvas3D* canvas = canvas_;
    if (!canvas || !difs_ || !CellCorners(x, z)) return;
    // CellCorner runs round the cell (a, c, d, b), while PrepareCell takes b before d; mixing up
    // the two orders would twist the cell.
    const int a = CellCorner[0], c = CellCorner[1], d = CellCorner[2], b = CellCorner[3];
    // A colour stored for node a overrides the bands for the whole cell. Bands waiting from
    // earlier cells go out first, so that the drawing order of the cells is kept.
    if (GetStoredColor(a) != clAutomatic) {
        flushBands(*canvas);
        TSurfaceSeries::DrawCell(x, z);
        return;
    }
    // A cell outside the palette's span is left out altogether, outlines included.
    if (!difs_->PrepareCell(a, c, b, d)) return;
    // The canvas pen's style on entry tells whether cell outlines are wanted. It is cleared so the
    // band polygons get no outline of their own, and put back at the end for the next cell.
    const TPenStyle penStyle = canvas->Pen()->Style();
    if (penStyle != psClear) canvas->Pen()->SetStyle(psClear);
    canvas->Brush()->SetStyle(Brush()->Style() == bsClear ? bsSolid : Brush()->Style());
    const TCustom3DPalette& palette = Palette();
    const int levels = static_cast<int>(palette.size());
    const double minLevel = palette.front().UpToValue, maxLevel = palette.back().UpToValue;
    // Band i lies between levels i - 1 and i and takes the colour of entry i: with levels 0, 10
    // and 20 there are two bands, 0 to 10 in colour 1 and 10 to 20 in colour 2. A palette of one
    // entry gives no band.
    for (int i = 1; i < levels; ++i) {
        const double upper = palette[static_cast<size_t>(i)].UpToValue;
        if (upper >= minLevel) {
            const TColor color = palette[static_cast<size_t>(i)].Color;
            bandColor_ = color;
            if (collectBands_) {
                // The run is filled in the brush's style; a band without a colour is left out.
            } else if (color == clNullPoint) {
                canvas->Brush()->SetStyle(bsClear);
            } else {
                if (canvas->Brush()->Style() == bsClear) canvas->Brush()->SetStyle(bsSolid);
                if (canvas->Brush()->Color() != color) canvas->Brush()->SetColor(color);
            }
            difs_->BandPolygons([this](std::span<const TBandPoint> points) { drawBandPolygon(points); }, upper,
                                palette[static_cast<size_t>(i - 1)].UpToValue);
        }
        if (upper > maxLevel) break;
    }
    // Lines must lie on top of the fills, so the run is ended for a cell that has lines. Without
    // lines the run goes on across cells.
    if (bandPen_->Visible() || penStyle != psClear) flushBands(*canvas);
    if (bandPen_->Visible()) {
        canvas->SelectPen(*bandPen_, bandPen_->Color());
        const bool flatView = flat();
        // Flat lines go one pixel up and left onto the band border, unless the canvas needs no
        // alignment fix.
        const int shift = canvas->NoTextAlignFix() ? 0 : 1;
        // Thin pens draw a segment alone as a line of its own: the cell's lines go in one call
        // (one painter set-up on the antialiased canvas). Wider pens join segments that meet.
        const bool together = canvas->Pen()->Width() <= 1;
        lineEnds_.clear();
        for (const TGridPalette& entry : palette) {
            if (entry.UpToValue < difs_->CellMin() || entry.UpToValue > difs_->CellMax()) continue;
            const int height = useYPosition_ ? yPositionPixel_ : yAxis_->ValueToPixel(entry.UpToValue);
            difs_->ContourCell(
                [&](const TLevelPoint& p, const TLevelPoint& q) {
                    if (flatView) {
                        const TPoint sp = bandPointToScreen(p.X, p.Z), sq = bandPointToScreen(q.X, q.Z);
                        if (together)
                            lineEnds_.insert(lineEnds_.end(), {TPoint{sp.X - shift, sp.Y - shift},
                                                               TPoint{sq.X - shift, sq.Y - shift}});
                        else
                            canvas->DrawLine(sp.X - shift, sp.Y - shift, sq.X - shift, sq.Y - shift);
                    } else if (together) {
                        lineEnds_.push_back(
                            canvas->ProjectXYZ(xAxis_->ValueToPixel(p.X), height, zAxis_->ValueToPixel(p.Z)));
                        lineEnds_.push_back(
                            canvas->ProjectXYZ(xAxis_->ValueToPixel(q.X), height, zAxis_->ValueToPixel(q.Z)));
                    } else {
                        canvas->MoveToXYZ(xAxis_->ValueToPixel(p.X), height, zAxis_->ValueToPixel(p.Z));
                        canvas->LineToXYZ(xAxis_->ValueToPixel(q.X), height, zAxis_->ValueToPixel(q.Z));
                    }
                },
                entry.UpToValue);
        }
        // lineEnds_ holds the ends in pairs, two points per segment, from all levels of this cell.
        if (!lineEnds_.empty()) canvas->LineSegments(lineEnds_);
        // If outlines are off, the next cell must find a clear pen again, or it would take the
        // band pen for a request to draw outlines.
        canvas->Pen()->SetStyle(psClear);
    }
    if (penStyle != psClear) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->SelectPen(*Pen(), Pen()->Color());
        TSurfaceSeries::DrawCell(x, z);
        canvas->Pen()->SetStyle(penStyle);
    }
}

void TIsoSurfaceSeries::drawBandPolygon(std::span<const TBandPoint> points)
{
    if (collectBands_) {
        if (bandColor_ == clNullPoint || points.empty() || points.size() > RunPolygonPoints) return;
        const auto screen = [&](const TBandPoint& p) {
            if (flat()) return bandPointToScreen(p.X, p.Z);
            return canvas_->ProjectXYZ(xAxis_->ValueToPixel(p.X), useYPosition_ ? yPositionPixel_ : yAxis_->ValueToPixel(p.Y),
                                       zAxis_->ValueToPixel(p.Z));
        };
        for (const TBandPoint& p : points) runPoints_.push_back(screen(p));
        const TPoint last = runPoints_.back();
        // Keeps every polygon at the same stride: a triangle gets two copies of its last point, so
        // polygon k owns points 5k to 5k + 4 and colour k.
        runPoints_.insert(runPoints_.end(), RunPolygonPoints - points.size(), last);
        runColors_.push_back(bandColor_);
        return;
    }
    if (flat()) {
        if (screen_.size() != points.size()) screen_.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i) screen_[i] = bandPointToScreen(points[i].X, points[i].Z);
        canvas_->Polygon(screen_);
        return;
    }
    if (screen3D_.size() != points.size()) screen3D_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        screen3D_[i] = {xAxis_->ValueToPixel(points[i].X),
                        useYPosition_ ? yPositionPixel_ : yAxis_->ValueToPixel(points[i].Y),
                        zAxis_->ValueToPixel(points[i].Z)};
    canvas_->PolygonXYZ(screen3D_);
}

void TIsoSurfaceSeries::flushBands(TCanvas3D& canvas)
{
    if (runColors_.empty()) return;
    canvas.ColoredPolygons(runPoints_, RunPolygonPoints, runColors_);
    runPoints_.clear();
    runColors_.clear();
}

void TIsoSurfaceSeries::SetupGalleryPreview()
{
    TSurfaceSeries::SetupGalleryPreview();
    SetFastBrush(true);
    bandPen_->SetVisible(false);
}

// A side face cut into bands at the palette levels from its bottom up to its top edge; where the
// top edge slopes along X, each band's upper end follows it.
void TIsoSurfaceSeries::DrawSidePlane(const TFourPoints& points, int z0, int z1)
{
    TCanvas3D* canvas = canvas_;
    if (!canvas || !yAxis_) return;
    TFourPoints p = points;
    const bool alongX = z0 == z1;
    // Corners 0 and 3 are the top, 1 and 2 the bottom, and pixel Y grows downwards: a is the
    // higher end of the top edge, b the lower one.
    const int a = std::min(p[0].Y, p[3].Y), b = std::max(p[0].Y, p[3].Y);
    // X pixels the top edge moves per pixel of height. With corner 0 at (100, 20) and corner 3 at
    // (40, 50) it is 60 / 30 = 2. Faces running in Z keep 0, so their bands stay full width.
    const double slope =
        p[0].Y == p[3].Y || !alongX ? 0.0 : std::abs(static_cast<double>(p[0].X - p[3].X) / (p[3].Y - p[0].Y));
    const bool lowEndIsLast = !(points[3].Y < points[0].Y);
    TZebBrush& brush = *sides_->Brush();
    canvas->SelectBrush(brush, brush.Color(), brush.BackColor());
    const auto fill = [&](const TGridPalette& entry, bool keepPen) {
        if (sides_->Levels() && canvas->Brush()->Style() != bsClear) {
            if (entry.Color == clNullPoint) return;
            canvas->Brush()->SetColor(entry.Color);
        }
        const TPenStyle style = canvas->Pen()->Style();
        if (!keepPen) canvas->Pen()->SetStyle(psClear);
        canvas->PlaneFromPointBlock(p, z0, z1);
        if (!keepPen) canvas->Pen()->SetStyle(style);
    };
    const auto line = [&] {
        if (!sides_->Pen()->Visible()) return;
        canvas->SelectPen(*sides_->Pen(), sides_->Pen()->Color());
        canvas->MoveToXYZ(p[1].X, p[1].Y - 1, z0);
        canvas->LineToXYZ(p[2].X, p[2].Y - 1, z1);
        canvas->Pen()->SetStyle(psClear);
    };
    // Bottom edge of the part not yet filled; it moves up with each band, and levels at or below
    // it are skipped, repeated levels included.
    int e = p[1].Y;
    for (const TGridPalette& entry : Palette()) {
        int h = yAxis_->ValueToPixel(entry.UpToValue);
        if (h >= e) continue;
        p[1].Y = p[2].Y = e;
        if (h < b) {
            h = std::max(h, a);
            // The band reaches into the sloping part. What lies below b is still full width, so it
            // is filled as a block of its own and the rest starts at b.
            if (b < e) {
                p[0].Y = p[3].Y = b;
                fill(entry, false);
                line();
                p[1].Y = p[2].Y = b;
            }
            p[0].Y = p[3].Y = h;
            // For the corners above and h = 35 the shift is (35 - 20) * 2 = 30, which puts corner
            // 3 at X 70, on the sloping edge. At h = a the shift is 0 and the band ends in a
            // point.
            const int shift = RoundHalfEven((h - a) * slope);
            if (alongX && lowEndIsLast) {
                p[3].X = p[0].X - shift;
                fill(entry, false);
                p[2].X = p[3].X;
            } else if (alongX) {
                p[0].X = p[3].X + shift;
                fill(entry, false);
                p[1].X = p[0].X;
            } else
                fill(entry, false);
        } else {
            p[0].Y = p[3].Y = h;
            fill(entry, true);
        }
        if (h <= a) break;
        line();
        e = h;
    }
}
