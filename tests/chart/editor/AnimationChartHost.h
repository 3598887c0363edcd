#pragma once
// Suites around the Animations tab: the units its pages load, and a form holding a 300 x 300 chart
// "Chart1" with one line series "Series1" at its left.
#include <gtest/gtest.h>

#include "chart/animation/AnimationUnits.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Forms.h"

class AnimationChartHost : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartAnimationUnits();
        StartToolsUnit();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopToolsUnit();
        StopAnimationUnits();
        StopStandardSeriesUnits();
    }

protected:
    // A form of the size (not shown yet) with the chart and its empty series.
    void MakeChart(int formWidth, int formHeight)
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, formWidth, formHeight);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
        series = new TLineSeries(form.get());
        series->SetName("Series1");
        series->SetParentChart(chart);
    }

    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TLineSeries* series = nullptr;
};
