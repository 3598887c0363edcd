/*
 * Registers the picture resources on the first call; later calls do nothing.
 */
#include "chart/series_ext/stats/StatsPictures.h"

void TvRegisterResources_statspictures();

void RegisterStatsPictures()
{
    static const bool registered = (TvRegisterResources_statspictures(), true);
    (void)registered;
}
