#pragma once
// The stored descriptions of the axis dialogs and page, the cursor chooser, the visual template
// editor and the marks page.
#include "platform/forms/Forms.h"

// Loads the form's description by resource name (the class name).
void InitChartPageForm(TCustomForm& form, const String& resourceName);
