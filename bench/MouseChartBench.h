#pragma once
// What the benchmarks of tools following the mouse share: a shown 800 x 600 flat chart, wave lines
// on it, and one mouse step a frame along a walk inside an area of the chart.
#include <cmath>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"

// An 800 x 600 flat chart on form, not shown yet.
inline TChart* MouseBenchChart(TForm& form)
{
    StartChartBench();
    form.SetBounds(0, 0, 820, 620);
    auto* chart = new TChart(&form);
    chart->SetParent(&form);
    chart->SetBounds(0, 0, 800, 600);
    chart->SetView3D(false);
    return chart;
}

// count points of a slow wave with a small ripple, raised by offset and shifted by phase.
inline TLineSeries* AddWaveLine(TChart& chart, int count, double phase = 0, double offset = 0)
{
    auto* series = new TLineSeries(chart.Owner());
    for (int i = 0; i < count; ++i) series->InsertXY(i, std::sin(i * 0.01 + phase) * 100 + offset + i % 7);
    series->SetParentChart(&chart);
    return series;
}

// Shows the form and draws the chart's first frame.
inline void ShowMouseBenchChart(TForm& form, TChart& chart)
{
    form.Show();
    testkit::Pump();
    chart.Repaint();
}

// Moves the mouse to the step-th point of a walk over area (10 pixels in from its edges) and
// draws what the move asks for.
inline void MouseBenchStep(TChart& chart, const TRect& area, int step)
{
    const int x = area.Left + 10 + step % (area.Width() - 20), y = area.Top + 10 + (step * 3) % (area.Height() - 20);
    testkit::MouseMove(chart, x, y);
    chart.Update();
}
