#include "chart/editor/PageResources.h"

#include "chart/editor/EditorResources.h"

void TvRegisterResources_chartpages();

void InitChartPageForm(TCustomForm& form, const String& resourceName)
{
    static const bool registered = (TvRegisterResources_chartpages(), true);
    (void)registered;
    InitEditorForm(form, resourceName);
}
