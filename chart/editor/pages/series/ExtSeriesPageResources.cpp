/*
 * Passes the form and resource name straight on to InitSeriesPageForm, which does the loading.
 */
#include "chart/editor/pages/series/ExtSeriesPageResources.h"

#include "chart/editor/pages/series/SeriesPageResources.h"

void InitExtSeriesPageForm(TCustomForm& form, const String& resourceName)
{
    InitSeriesPageForm(form, resourceName);
}
