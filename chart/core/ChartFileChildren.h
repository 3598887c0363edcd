#pragma once
// Further classes a chart file may hold below the chart: those a tool keeps inside itself (the
// animations of an animation tool), registered once by the unit that brings them.
#include "platform/classes/Object.h"

void AddChartFileChildBase(const TMetaClass& base);
