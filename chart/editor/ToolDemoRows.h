#pragma once
// The demo rows of the tools this unit's tool libraries register; each list is registered at the
// demos unit's start and unregistered at its stop.
#include <utility>
#include <vector>

#include "chart/editor/ToolDemos.h"

using TToolDemoRows = std::vector<std::pair<const TMetaClass*, TToolDemoBuilder>>;

// Mouse, drawing, axis and band tools.
TToolDemoRows AxisToolDemoRows();
// Series, legend, statistics, page, sub-chart, video and small tools.
TToolDemoRows SeriesToolDemoRows();
