#pragma once
// The suite base of the editor's tests: the standard series and the editor started once per suite.
#include <gtest/gtest.h>

#include "chart/editor/ChartEditor.h"
#include "chart/series/StandardSeriesUnit.h"

class EditorUnitsSuite : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopStandardSeriesUnits();
    }
};
