#pragma once
// The stored descriptions of the series and function pages, read by their constructors.
#include "platform/rtl/Types.h"

class TCustomForm;

// InitEditorForm with the pages' own descriptions made available first.
void InitSeriesPageForm(TCustomForm& form, const String& resourceName);
