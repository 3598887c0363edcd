#pragma once
// The folder of the chart core's golden pictures.
#include "platform/rtl/Types.h"
#include "tests/support/SourceDir.h"

inline const String CoreGoldenDir = TV_SOURCE_DIR + "/tests/chart/core/golden";
