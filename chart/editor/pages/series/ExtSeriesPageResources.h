#pragma once
// The stored descriptions of the extended series' pages, read by their constructors.
#include "platform/rtl/Types.h"

class TCustomForm;

// InitSeriesPageForm with these pages' descriptions made available first.
void InitExtSeriesPageForm(TCustomForm& form, const String& resourceName);
