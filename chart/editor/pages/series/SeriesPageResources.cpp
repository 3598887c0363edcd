#include "chart/editor/pages/series/SeriesPageResources.h"

#include "chart/editor/EditorResources.h"

void TvRegisterResources_chartseriespages();
void TvRegisterResources_chartfunctionpages();

void InitSeriesPageForm(TCustomForm& form, const String& resourceName)
{
    static const bool registered =
        (TvRegisterResources_chartseriespages(), TvRegisterResources_chartfunctionpages(), true);
    (void)registered;
    InitEditorForm(form, resourceName);
}
