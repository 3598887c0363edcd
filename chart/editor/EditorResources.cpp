#include "chart/editor/EditorResources.h"

#include "platform/forms/Forms.h"

void TvRegisterResources_charteditor();
void TvRegisterResources_chartattributes();

void RegisterEditorResources()
{
    static const bool registered = (TvRegisterResources_charteditor(), TvRegisterResources_chartattributes(), true);
    (void)registered;
}

void InitEditorForm(TCustomForm& form, const String& resourceName)
{
    RegisterEditorResources();
    RegisterStandardClasses();
    form.InitFromResource(resourceName);
}
