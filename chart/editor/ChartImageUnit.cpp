/*
 * Registers the chart picture, its file format and the extra gallery template on the first start,
 * and undoes it all on the last stop.
 */
#include "chart/editor/ChartImageUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/ChartImage.h"
#include "chart/editor/ExtraTemplates.h"
#include "platform/classes/ClassRegistry.h"

namespace {
TUnitStarts chartImageStarts;
}

void StartChartImageUnit()
{
    if (!chartImageStarts.First()) return;
    RegisterClass(TChartImage::StaticClass());
    RegisterClass(TZebProTemplate::StaticClass());
    TPicture::RegisterFileFormat("zeb", "Zebgraph", &TChartImage::StaticClass());
    GalleryTemplateClass = &TZebProTemplate::StaticClass();
}

void StopChartImageUnit()
{
    if (!chartImageStarts.Last()) return;
    // The gallery is pointed back at TZebTemplate first, so it never names a class that is already
    // unregistered.
    GalleryTemplateClass = &TZebTemplate::StaticClass();
    TPicture::UnregisterGraphicClass(&TChartImage::StaticClass());
    UnRegisterClass(TZebProTemplate::StaticClass());
    UnRegisterClass(TChartImage::StaticClass());
}
