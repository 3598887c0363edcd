#include "chart/editor/pages/series/GaugeMapPageResources.h"

#include "chart/editor/pages/series/ExtSeriesPageResources.h"

void TvRegisterResources_chartgaugemappages();

void InitGaugeMapPageForm(TCustomForm& form, const String& resourceName)
{
    static const bool registered = (TvRegisterResources_chartgaugemappages(), true);
    (void)registered;
    InitExtSeriesPageForm(form, resourceName);
}
