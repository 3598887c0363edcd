/*
 * Passes form set-up straight on to the routine of the extended series pages.
 */
#include "chart/editor/pages/series/GaugeMapPageResources.h"

#include "chart/editor/pages/series/ExtSeriesPageResources.h"

void InitGaugeMapPageForm(TCustomForm& form, const String& resourceName)
{
    InitExtSeriesPageForm(form, resourceName);
}
