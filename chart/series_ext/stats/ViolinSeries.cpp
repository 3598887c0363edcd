/*
 * Turns a list of samples into a density outline or into rows of symbols, through a density
 * function the series creates on demand. Rebuild copies and sorts the samples, runs the function
 * and replaces the series' points by its output. A change of the data source only sets stale_, and
 * PrepareDraw rebuilds before the frame is drawn. While points are being replaced, rebuilding_
 * keeps the clearing from marking the series stale again. The bee swarm also keeps its samples, so
 * that it can cut them into bands again when the axis scale changes.
 */
#include "chart/series_ext/stats/ViolinSeries.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/ValueList.h"
#include "chart/functions/KernelDensity.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"

namespace {

class TViolinSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TViolinSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TViolinSeries, TViolinSeriesClass)
{
    using T = TViolinSeries;
    Prop("Brush", &T::Brush, &T::SetBrush);
    Prop("Gradient", &T::Gradient, &T::SetGradient);
    Prop("LinePen", &T::LinePen, &T::SetLinePen);
    Prop("Position", &T::Position, &T::SetPosition, 0.0);
    Prop("Shadow", &T::Shadow, &T::SetShadow);
    Prop("Stairs", &T::Stairs, &T::SetStairs, false);
}

TV_PUBLISHED(TBeeSwarmSeries) {}

// ---- violin ----

TViolinSeries::TViolinSeries(TComponent* owner) : TCustomSeries(owner)
{
    // The bee swarm's constructor runs after this one and turns the symbols on again.
    Pointer()->PresetVisible(false);
    XValues()->InitDateTime(false);
}

void TViolinSeries::Assign(TPersistent* source)
{
    // The cast accepts a violin or a bee swarm, so the position carries over between the two
    // kinds.
    if (auto* s = dynamic_cast<TViolinSeries*>(source)) position_ = s->position_;
    TCustomSeries::Assign(source);
}

TKDEFunction* TViolinSeries::DensityFunction()
{
    if (!density_) {
        density_ = new TKDEFunction(this);
        TKDEOptions& options = *density_->Options();
        // The cast sees a bee swarm only once its own constructor has begun; a call from the
        // violin's constructor would find a plain violin. Both rebuild paths set this flag again
        // before they calculate.
        options.SetHistogram(dynamic_cast<TBeeSwarmSeries*>(this) != nullptr);
        options.SetResolution(100);
        options.SetBandwidth(20);
        options.SetExtraValue(50);
        options.SetClampMode(0);
    }
    return density_;
}

TChartSeries* TViolinSeries::sourceSeries() const { return dynamic_cast<TChartSeries*>(DataSource()); }

void TViolinSeries::adoptSourcePosition()
{
    // Runs at each rebuild, so with a box series as source a position set by hand lasts only until
    // then.
    if (auto* box = dynamic_cast<TCustomBoxSeries*>(sourceSeries())) position_ = box->Position();
}

// Sorting happens in a plain vector first, so AddInOrder meets the values in rising order: 5, 1, 3
// goes in as 1, 3, 5. Duplicates are kept, as each one counts towards the density.
void TViolinSeries::CopySamples(const TChartValueList& samples, TChartValueList& copy)
{
    std::vector<double> values(static_cast<size_t>(samples.Count()));
    for (int i = 0; i < samples.Count(); ++i) values[static_cast<size_t>(i)] = samples[i];
    std::sort(values.begin(), values.end());
    copy.SetOrder(loAscending);
    for (const double v : values) copy.AddInOrder(v);
}

void TViolinSeries::storePoints(bool skipEmpty)
{
    // Has to be set before RemoveAllPoints, whose override would otherwise mark the series stale
    // and ask for a repaint in the middle of the rebuild.
    const TScopedValue rebuilding(rebuilding_, true);
    const TPointUpdateBlock block(*this);
    RemoveAllPoints();
    // The outline runs out and back, so its points must stay in the order they are added; sorting
    // them by X or Y would scramble the polygon.
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loNone);
    // For the bee swarm X is a band's count. With skipEmpty a count that rounds to 0 is dropped,
    // so 0.5 goes (half even) and 1 stays.
    for (const TPointFloat& p : DensityFunction()->KDEPoints())
        if (!skipEmpty || RoundHalfEven(p.X) > 0) InsertXY(p.X, p.Y);
    stale_ = false;
}

void TViolinSeries::requestRepaint()
{
    if (ParentChart()) ParentChart()->Invalidate();
}

void TViolinSeries::markStale()
{
    if (rebuilding_) return;
    stale_ = true;
    requestRepaint();
}

// An empty list clears the points and returns before the density function is touched.
void TViolinSeries::Rebuild(const TChartValueList& samples)
{
    adoptSourcePosition();
    TKDEFunction& density = *DensityFunction();
    TChartValueList copy(nullptr);
    CopySamples(samples, copy);
    if (copy.Count() == 0) {
        // No samples, no shape.
        const TScopedValue rebuilding(rebuilding_, true);
        RemoveAllPoints();
        stale_ = false;
        requestRepaint();
        return;
    }
    density.SetPosition(position_);
    density.Options()->SetHistogram(false);
    density.SetSourceValues(&copy);
    density.CalculateValues();
    // The copy is a local list, so the function must let go of it before this method returns.
    density.SetSourceValues(nullptr);
    storePoints(false);
    requestRepaint();
}

void TViolinSeries::RecalcFromSource()
{
    if (TChartSeries* source = sourceSeries()) Rebuild(*source->MandatoryValueList());
}

void TViolinSeries::PrepareDraw()
{
    TCustomSeries::PrepareDraw();
    TChartSeries* source = sourceSeries();
    if (!source) return;
    // The outline is computed around position_, so a box that has moved since the last rebuild
    // calls for a new one. Without a data source the points stay as the last Rebuild left them.
    if (auto* box = dynamic_cast<TCustomBoxSeries*>(source); box && box->Position() != position_) stale_ = true;
    // The frame has not laid anything out yet, and asks for no repaint while it draws.
    if (stale_) Rebuild(*source->MandatoryValueList());
}

void TViolinSeries::ReloadFromSource(TChartSeries* source)
{
    // Only marks the points, so several changes of the source between two frames cost one rebuild.
    if (source == sourceSeries())
        markStale();
    else
        TCustomSeries::ReloadFromSource(source);
}

int TViolinSeries::CopyPoint(TChartSeries* source, int index)
{
    if (source != sourceSeries()) return TCustomSeries::CopyPoint(source, index);
    markStale();
    // No point is added for the source's point: a sample has no single counterpart in the outline
    // or the bands.
    return -1;
}

void TViolinSeries::SourcePointDeleted(TChartSeries* source, int index)
{
    if (source == sourceSeries())
        markStale();
    else
        TCustomSeries::SourcePointDeleted(source, index);
}

void TViolinSeries::RemoveAllPoints()
{
    TCustomSeries::RemoveAllPoints();
    // With a data source, clearing lasts only until the next frame, which fills the points again.
    if (sourceSeries()) markStale();
}

void TViolinSeries::prepareCanvas()
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UseBrushColored(*Brush(), SeriesColor());
    canvas.UsePen(*Pen());
}

void TViolinSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D() || Count() == 0) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    // Lives to the end of the method, so symbols and shape fade together.
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(canvas, chart->ChartRect(), Transparency());
    std::vector<TPoint> points(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) points[static_cast<size_t>(i)] = {PointScreenX(i), PointScreenY(i)};
    if (Pointer()->Visible())
        for (int i = 0; i < Count(); ++i)
            DrawPointSymbol(points[static_cast<size_t>(i)].X, points[static_cast<size_t>(i)].Y, i, GetPointColor(i));
    // The shape's brush and pen are set after the symbols and right before the polygon that uses
    // them.
    prepareCanvas();
    if (chart->View3D())
        canvas.PolygonAtZ(points, 0);
    else
        canvas.Polygon(points);
}

void TViolinSeries::AddRandomPoints(int count, bool valuesOnly)
{
    TCustomSeries::AddRandomPoints(count, valuesOnly);
    TChartValueList samples(nullptr);
    // Three samples scatter around this first value, the next two around 25 and the last six
    // around 75, each moved by up to about 20. The count argument does not change these eleven
    // samples.
    int c = RandomInt(500);
    for (int n = 0; n < 11; ++n) {
        if (c > 499) c = 479;
        if (c < -100) c = 20;
        if (n == 5) c = 75;
        if (n == 3) c = 25;
        samples.InsertAt(samples.Count(), c + 20 - RandomInt(40));
    }
    Rebuild(samples);
}

// ---- bee swarm ----

TBeeSwarmSeries::TBeeSwarmSeries(TComponent* owner) : TViolinSeries(owner)
{
    Pointer()->PresetVisible(true);
    Pointer()->InitStyle(psCircle);
}

// With a pen width of 1 and a vertical size of 4 the pitch is 2 * (1 + 4) + 1 = 11 pixels.
int TBeeSwarmSeries::SymbolPitch() const { return 2 * (Pointer()->Pen()->Width() + Pointer()->VertSize()) + 1; }

int TBeeSwarmSeries::BandCount(double lowest, double highest) const
{
    const TChartAxis* v = GetVertAxis();
    if (!v) return 0;
    const double low = std::min(v->Minimum(), v->Maximum()), high = std::max(v->Minimum(), v->Maximum());
    int span = std::abs(ValueScreenY(highest) - ValueScreenY(lowest));
    // Before the axis shows the samples (the first frame) they will span about its length; the
    // frame that lays it out cuts the bands again.
    if (lowest < low || highest > high || high <= low || v->EndPixel() == v->StartPixel()) {
        span = std::abs(v->EndPixel() - v->StartPixel());
        if (span == 0 && ParentChart()) span = ParentChart()->ChartRect().Height();
        if (span == 0 && ParentChart()) span = ParentChart()->Height() * 3 / 4;
    }
    // With a pen width of 1 and a vertical size of 4, a span of 200 pixels gives 200 / 10 = 20
    // bands.
    return RoundHalfEven(span / (2.0 * (Pointer()->Pen()->Width() + Pointer()->VertSize())));
}

void TBeeSwarmSeries::Rebuild(const TChartValueList& samples)
{
    adoptSourcePosition();
    samples_.RemoveAll();
    CopySamples(samples, samples_);
    cut();
    requestRepaint();
}

void TBeeSwarmSeries::cut()
{
    const int n = samples_.Count();
    // The kept samples are ascending, so the first and last are the lowest and highest. bands_
    // holds the count asked for, not the points stored, as empty bands are dropped.
    bands_ = n ? BandCount(samples_.FirstEntry(), samples_.LastEntry()) : 0;
    TKDEFunction& density = *DensityFunction();
    density.SetPosition(Position());
    density.Options()->SetHistogram(true);
    density.Options()->SetResolution(bands_);
    density.SetSourceValues(&samples_);
    density.CalculateValues();
    density.SetSourceValues(nullptr);
    storePoints(true);
}

void TBeeSwarmSeries::PrepareDraw()
{
    TViolinSeries::PrepareDraw();
    // The bands follow the vertical axis as the last frame laid it out; the first frame of new
    // samples cut them by an estimate, and the frame after cuts them to the scale.
    const TChartAxis* v = GetVertAxis();
    if (samples_.Count() == 0 || !v || v->EndPixel() == v->StartPixel()) return;
    // Compares band counts rather than scales, so a scale change that leaves the count alone costs
    // no new cut. Calling cut() directly avoids the repaint request in Rebuild.
    if (BandCount(samples_.FirstEntry(), samples_.LastEntry()) != bands_) cut();
}

void TBeeSwarmSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D() || !Pointer()->Visible()) return;
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(*chart->Canvas3D(), chart->ChartRect(), Transparency());
    prepareCanvas();
    const int w = SymbolPitch();
    const int c = ValueScreenX(Position());
    // Symbols further than a chart's width off it (a 3-D shift stays within that) cannot show: a
    // count far beyond the chart costs its width.
    const Int64 pitch = std::max(w, 1), from = -Int64{chart->Width()} - pitch, to = 2 * Int64{chart->Width()} + pitch;
    for (int i = 0; i < Count(); ++i) {
        // The X value is the number of symbols in the band, not a place on the horizontal axis.
        const double k = XValues()->ValueAt(i);
        const int d = RoundHalfEven(w * k) / 2;
        // Centres the row: with a pitch of 11, three symbols and the centre at 100, d is 16 and x
        // is 90, so they stand at 90, 101 and 112.
        const int x = RoundHalfEven(c - d + w / 2.0);
        const int y = PointScreenY(i);
        const TColor color = GetPointColor(i);
        // In a chart 400 wide with a pitch of 11 the limits are -411 and 811, so a band draws
        // about 111 symbols at most. The 64-bit arithmetic keeps j * w from overflowing.
        const Int64 first = std::max<Int64>(0, (from - x) / pitch), last = std::min<Int64>(RoundHalfEven(k) - Int64{1}, (to - x) / pitch);
        for (Int64 j = first; j <= last; ++j) DrawPointSymbol(static_cast<int>(x + j * w), y, i, color);
    }
}

void TBeeSwarmSeries::AddRandomPoints(int count, bool valuesOnly)
{
    // Skips the violin's version, which would rebuild from samples of its own first.
    TCustomSeries::AddRandomPoints(count, valuesOnly);
    TChartValueList samples(nullptr);
    for (int n = 0; n < 30; ++n) samples.InsertAt(samples.Count(), RandomInt(100));
    if (TChartAxis* h = GetHorizAxis()) {
        h->ComputeRange();
        const double low = h->Minimum(), high = h->Maximum();
        // Set before Rebuild, since the bands are computed around the position.
        SetPosition((low + high) / 2);
        h->ApplyRange(low, high);
    } else {
        SetPosition(3);
    }
    Rebuild(samples);
}
