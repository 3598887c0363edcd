#pragma once
// What the editor pages wrote survives the chart's stored form: written as text, read into a fresh
// chart and written again, the text is the same.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "platform/rtl/Streams.h"

inline String ChartText(TComponent& chart)
{
    TStringStream stream;
    WriteChartStream(&chart, stream, true, true);
    return stream.DataString();
}

inline void ExpectSameAfterReload(TCustomChart& chart)
{
    StartChartFileUnit();
    const String written = ChartText(chart);
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto* fresh = new TChart(owner.get());
    TStringStream stream(written);
    ReadChartStream(fresh, stream, true);
    EXPECT_EQ(ChartText(*fresh), written);
    StopChartFileUnit();
}
