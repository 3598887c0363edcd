/*
 * Loads a form by passing its resource name straight to InitEditorForm.
 */
#include "chart/editor/PageResources.h"

#include "chart/editor/EditorResources.h"

void InitChartPageForm(TCustomForm& form, const String& resourceName)
{
    InitEditorForm(form, resourceName);
}
