/*
 * Registers the chart image and template classes on the first start and undoes the steps in
 * reverse order on the last stop, so each start needs its matching stop.
 */
#include "chart/editor/EditProUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/ChartImage.h"
#include "chart/editor/ProTemplate.h"
#include "platform/classes/ClassRegistry.h"

namespace {
TUnitStarts editProStarts;
}

void StartEditProUnit()
{
    if (!editProStarts.First()) return;
    RegisterClass(TChartImage::StaticClass());
    RegisterClass(TZebProTemplate::StaticClass());
    TPicture::RegisterFileFormat("zeb", "Zebgraph", &TChartImage::StaticClass());
    GalleryTemplateClass = &TZebProTemplate::StaticClass();
}

void StopEditProUnit()
{
    if (!editProStarts.Last()) return;
    // The gallery must stop using TZebProTemplate before that class is unregistered.
    GalleryTemplateClass = &TZebTemplate::StaticClass();
    TPicture::UnregisterGraphicClass(&TChartImage::StaticClass());
    UnRegisterClass(TZebProTemplate::StaticClass());
    UnRegisterClass(TChartImage::StaticClass());
}
