#include "chart/editor/pages/series/SeriesPageResources.h"

#include "chart/editor/EditorResources.h"

void TvRegisterResources_chartseriespages();

void InitSeriesPageForm(TCustomForm& form, const String& resourceName)
{
    static const bool registered = (TvRegisterResources_chartseriespages(), true);
    (void)registered;
    InitEditorForm(form, resourceName);
}
