/*
 * Draws contour levels round a circle by pairing two series that must stay in step: the inner
 * contour holds the grid and makes levels, lines and bands, while the outer polar series carries a
 * null point per grid point. Points flow from the grid to the nulls in AppendGridNulls and back in
 * rebuildGrid, after loading or after copying from another polar contour. On drawing, the outer
 * series lends its look, chart and axes to the inner one and then runs the inner step. The inner
 * contour turns each level point into an angle and a radius by asking the outer series, so the two
 * refer to each other.
 */
#include "chart/series_ext/polar/PolarContourSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/grid3d/Custom3DSeries.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TPolarContourClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TPolarContourSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED(TInnerContour) {}

TV_PUBLISHED(TPolarIso) {}

TV_PUBLISHED_AS(TPolarContourSeries, TPolarContourClass)
{
    // Levels take the chart's palette, as a contour's do.
    Prop("ColorEachPoint", &TPolarContourSeries::ColorEachPoint, &TPolarContourSeries::SetColorEachPoint, true);
    Prop("AutomaticLevels", &TPolarContourSeries::AutomaticLevels, &TPolarContourSeries::SetAutomaticLevels, true);
    Prop("Levels", &TPolarContourSeries::Levels, &TPolarContourSeries::SetLevels)
        .Stored(&TPolarContourSeries::IsLevelsStored);
    Prop("NumLevels", &TPolarContourSeries::NumLevels, &TPolarContourSeries::SetNumLevels, 10);
}

// ---- inner contour and its bands ----

TInnerContour::TInnerContour(TPolarContourSeries* polar) : TContourSeries(nullptr), polar_(polar)
{
    Frame()->SetVisible(false);
}

// With five columns starting at 1, column 3 lands at (3 - 1) * 360 / 4 = 180 degrees and column 5
// at 360, on top of column 1. Without a polar series or its vertical axis the point falls back to
// the ordinary contour placement.
TPoint TInnerContour::LevelPointToScreen(const TLevelPoint& p) const
{
    const TChartAxis* axis = polar_ ? polar_->GetVertAxis() : nullptr;
    if (!axis) return TContourSeries::LevelPointToScreen(p);
    // Columns round the circle by their count, gaps included.
    const double columns = NumXValuesUnbounded();
    const double first = XValues()->Count() ? XValues()->Lowest() : 0;
    // A single column would divide by zero, so it is placed at angle 0.
    const float angle = columns > 1 ? static_cast<float>((p.X - first) * 360 / (columns - 1)) : 0.0f;
    const TPoint screen = polar_->CalcXYPos(polar_->InnerYRadius, *axis, p.Z, angle);
    TCustomAxisPanel* chart = polar_->ParentChart();
    if (!chart || !chart->View3D()) return screen;
    return chart->Canvas3D()->ProjectXYZ(screen.X, screen.Y, polar_->DepthRange().end);
}

TIsoSurfaceSeries* TInnerContour::CreateBandSeries() { return new TPolarIso(this); }

// Going through the owner's LevelPointToScreen keeps band edges on the contour lines; a change to
// the mapping belongs there, not here.
TPoint TPolarIso::bandPointToScreen(double x, double z) const
{
    if (auto* contour = dynamic_cast<TInnerContour*>(Owner())) return contour->LevelPointToScreen({x, z});
    return TIsoSurfaceSeries::bandPointToScreen(x, z);
}

// ---- polar contour ----

TPolarContourSeries::TPolarContourSeries(TComponent* owner)
    : TPolarSeries(owner), gridZ_(new TChartValueList(this, "GridZ")), inner_(new TInnerContour(this))
{
    SetTreatNulls(tnDontPaint);
    PresetPointerVisible(false);
    SetColorEachPoint(true);
}

TPolarContourSeries::~TPolarContourSeries() = default;

void TPolarContourSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TPolarContourSeries*>(source)) {
        inner_->SetAutomaticLevels(s->AutomaticLevels());
        inner_->SetNumLevels(s->NumLevels());
        // Explicit levels are copied only if the source does not make its own.
        if (!s->AutomaticLevels()) inner_->SetLevels(s->Levels());
    }
    TPolarSeries::Assign(source);
}

void TPolarContourSeries::SetParentChart(TCustomAxisPanel* value)
{
    TPolarSeries::SetParentChart(value);
    // A reference only: the inner contour is not one of the chart's series.
    inner_->TCustomChartElement::SetParentChart(value);
}

// Appends without clearing, so callers empty the polar points first; a second call on its own
// would double the nulls.
void TPolarContourSeries::AppendGridNulls()
{
    const TPointUpdateBlock block(*this);
    for (int i = 0; i < inner_->Count(); ++i) {
        // The row has to be pending before InsertXY, which adds the point it belongs to.
        gridZ_->SetPendingValue(inner_->ZValues()->ValueAt(i));
        const int index = InsertXY(inner_->XValues()->ValueAt(i), inner_->YValues()->ValueAt(i));
        if (index != -1) SetPointNull(index, true);
    }
}

// The grid from the null points: after reading a file, or copying another polar contour's points.
void TPolarContourSeries::rebuildGrid()
{
    const TPointUpdateBlock block(*inner_);
    inner_->RemoveAllPoints();
    // The grid's index, and with it its sizes, follows these points.
    for (int i = 0; i < Count(); ++i)
        inner_->InsertXYZ(XValues()->ValueAt(i), YValues()->ValueAt(i), gridZ_->ValueAt(i));
}

void TPolarContourSeries::Loaded()
{
    TPolarSeries::Loaded();
    // A grid that already has points is kept; the nulls are the source only when it is empty.
    if (inner_->Count() == 0 && Count() > 0) rebuildGrid();
}

void TPolarContourSeries::RemoveAllPoints()
{
    TPolarSeries::RemoveAllPoints();
    inner_->RemoveAllPoints();
}

// Another polar contour brings its nulls, from which the grid is rebuilt. A 3-D grid series fills
// the inner contour directly and the nulls are made from that. Any other source is handled as
// plain polar points and leaves the grid alone.
void TPolarContourSeries::ReloadFromSource(TChartSeries* source)
{
    if (dynamic_cast<TPolarContourSeries*>(source)) {
        TPolarSeries::ReloadFromSource(source);
        rebuildGrid();
        return;
    }
    if (!dynamic_cast<TCustom3DSeries*>(source)) {
        TPolarSeries::ReloadFromSource(source);
        return;
    }
    inner_->CopyValuesFrom(source);
    // The base version is named on purpose: this class's own RemoveAllPoints would also empty the
    // grid that was just copied.
    TPolarSeries::RemoveAllPoints();
    AppendGridNulls();
}

void TPolarContourSeries::AddRandomPoints(int count, bool valuesOnly)
{
    TPolarSeries::AddRandomPoints(count, valuesOnly);
    // Clears both the polar points and the grid, so that the nulls appended below match the new
    // sample grid one for one.
    RemoveAllPoints();
    inner_->FillWithSamples(10);
    AppendGridNulls();
}

double TPolarContourSeries::HighestX() { return inner_->XValues()->Highest(); }

double TPolarContourSeries::LowestX() { return inner_->XValues()->Lowest(); }

// The radius axis measures grid rows, so the vertical range comes from the inner Z values and not
// from the contoured values.
double TPolarContourSeries::HighestY() { return inner_->ZValues()->Highest(); }

double TPolarContourSeries::LowestY() { return inner_->ZValues()->Lowest(); }

void TPolarContourSeries::SetupGalleryPreview()
{
    TPolarSeries::SetupGalleryPreview();
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetView3D(false);
}

// With an axis maximum of 10, rows up to 10 need no clip and a row at 10.5 does. A missing axis or
// an empty grid answers true, the cautious choice.
bool TPolarContourSeries::NeedsCircleClip() const
{
    const TChartAxis* axis = GetVertAxis();
    return !axis || inner_->Count() == 0 || inner_->ZValues()->Highest() > axis->Maximum();
}

void TPolarContourSeries::lendSettings()
{
    inner_->SetColorEachPoint(ColorEachPoint());
    inner_->SetPen(Pen());
    inner_->SetBrush(Brush());
    inner_->SetSeriesColor(SeriesColor());
    inner_->TCustomChartElement::SetParentChart(ParentChart());
    // Axes are resolved last, once the inner contour has its chart.
    inner_->ResolveAxes();
}

void TPolarContourSeries::PrepareDraw()
{
    TPolarSeries::PrepareDraw();
    if (!ParentChart()) return;
    // The look must be lent before the inner PrepareDraw, which makes the levels with it.
    lendSettings();
    inner_->PrepareDraw();
}

void TPolarContourSeries::DrawVisiblePoints()
{
    TPolarSeries::DrawVisiblePoints();
    if (!ParentChart()) return;
    // The levels were made before the legend was laid out; the settings may have changed since.
    lendSettings();
    inner_->DrawVisiblePoints();
}
