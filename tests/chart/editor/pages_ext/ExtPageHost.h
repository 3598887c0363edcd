#pragma once
// The series form host of the per-class pages with the shape, statistical and gauge series started
// too, and the unit of the 3-D grid pages, which holds the tag cloud page.
#include "chart/core/ChartSeries.h"
#include "chart/editor/pages/series/Grid3DPagesUnit.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/GaugesUnits.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "tests/chart/editor/pages/PageHost.h"

class ExtPageHost : public PageHost {
public:
    static void SetUpTestSuite()
    {
        PageHost::SetUpTestSuite();
        StartShapesUnits();
        StartStatsUnits();
        StartGaugesUnits();
        StartGrid3DPagesUnit();
    }
    static void TearDownTestSuite()
    {
        StopGrid3DPagesUnit();
        StopGaugesUnits();
        StopStatsUnits();
        StopShapesUnits();
        PageHost::TearDownTestSuite();
    }

protected:
    // A clock gauge reads this fixed time: what it stores does not move with the clock on the wall
    // between two looks of a check, however slowly a loaded machine runs it.
    static void HoldClock(TChartSeries& series)
    {
        static const struct : IGaugeClock {
            TDateTime Now() const override { return 45000.5; }
        } fixed;
        if (auto* clock = dynamic_cast<TClockGauge*>(&series)) {
            clock->SetClock(&fixed);
            clock->UpdateTime();
        }
    }
    // A series of class S in the chart, filled with its sample values.
    template <class S>
    S& AddSampled(int samples = 6)
    {
        auto* s = new S(form.get());
        s->SetName("Series" + std::to_string(chart->NumSeries() + 1));
        s->SetParentChart(chart);
        s->FillWithSamples(samples);
        return *s;
    }
};
