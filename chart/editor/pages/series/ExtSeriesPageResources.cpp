#include "chart/editor/pages/series/ExtSeriesPageResources.h"

#include "chart/editor/pages/series/SeriesPageResources.h"

void TvRegisterResources_chartextpages();

void InitExtSeriesPageForm(TCustomForm& form, const String& resourceName)
{
    static const bool registered = (TvRegisterResources_chartextpages(), true);
    (void)registered;
    InitSeriesPageForm(form, resourceName);
}
