#pragma once
// The stored descriptions of the gauge, map, organisation, 3-D error point and double horizontal
// bar pages, read by their constructors.
#include "platform/rtl/Types.h"

class TCustomForm;

// InitSeriesPageForm with these pages' descriptions made available first.
void InitGaugeMapPageForm(TCustomForm& form, const String& resourceName);
