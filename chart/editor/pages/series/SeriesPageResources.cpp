/*
 * Builds a page's form by handing both arguments to InitEditorForm.
 */
#include "chart/editor/pages/series/SeriesPageResources.h"

#include "chart/editor/EditorResources.h"

void InitSeriesPageForm(TCustomForm& form, const String& resourceName)
{
    InitEditorForm(form, resourceName);
}
