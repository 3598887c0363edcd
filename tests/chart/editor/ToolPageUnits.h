#pragma once
// The units the tests of the Tools tab and the tool pages start once per suite: the standard
// series, the tools and the editor.
#include <gtest/gtest.h>

#include "chart/editor/ChartEditor.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"

class ToolUnitsSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartToolsUnit();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopToolsUnit();
        StopStandardSeriesUnits();
    }
};
