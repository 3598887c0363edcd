/*
 * Registers the 3-D grid and scattered series types with the chart's type registry and takes them
 * out again. Both functions consult one shared start counter, so nested starts register the types
 * once and the registration lasts until the matching last stop. Starts and stops therefore have to
 * be paired.
 */
#include "chart/series_ext/grid3d/Grid3DUnits.h"

#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"

namespace {

// Shared by both functions; First and Last decide whether a call does the work or is just counted.
TUnitStarts grid3DStarts;

}  // namespace

void StartGrid3DUnits()
{
    // A repeated start returns here, which keeps the types from being registered twice.
    if (!grid3DStarts.First()) return;
    RegisterSeriesType(TSurfaceSeries::StaticClass(), &TxtSurface, &Txt3D, 1);
    RegisterSeriesType(TWaterFallSeries::StaticClass(), &TxtWaterFall, &Txt3D, 1);
    RegisterSeriesType(TContourSeries::StaticClass(), &TxtContour, &Txt3D, 1);
    RegisterSeriesType(TColorGridSeries::StaticClass(), &TxtColorGrid, &Txt3D, 1);
    RegisterSeriesType(TIsoSurfaceSeries::StaticClass(), &TxtIsoSurface, &Txt3D, 1);
    RegisterSeriesType(TTriSurfaceSeries::StaticClass(), &TxtTriangleSurf, &Txt3D, 1);
    RegisterSeriesType(TTowerSeries::StaticClass(), &TxtTower, &Txt3D, 1);
    RegisterSeriesType(TVector3DSeries::StaticClass(), &TxtVector3D, &Txt3D, 1);
    RegisterSeriesType(TPoint3DSeries::StaticClass(), &TxtPoint3D, &Txt3D, 1);
    RegisterSeriesType(TBubble3DSeries::StaticClass(), &TxtBubble3D, &Txt3D, 1);
    // This type goes to the page titled by TxtOther, unlike the ones above.
    RegisterSeriesType(TBubbleCloudSeries::StaticClass(), &TxtBubbleCloud, &TxtOther, 1);
}

void StopGrid3DUnits()
{
    // The list names the same classes as the start does; a type added there must be added here
    // too, or it stays registered after the last stop.
    if (grid3DStarts.Last())
        UnregisterSeriesTypes(
            {&TSurfaceSeries::StaticClass(), &TWaterFallSeries::StaticClass(), &TContourSeries::StaticClass(),
             &TColorGridSeries::StaticClass(),
             &TIsoSurfaceSeries::StaticClass(),
             &TTriSurfaceSeries::StaticClass(), &TTowerSeries::StaticClass(), &TVector3DSeries::StaticClass(),
             &TPoint3DSeries::StaticClass(), &TBubble3DSeries::StaticClass(), &TBubbleCloudSeries::StaticClass()});
}
