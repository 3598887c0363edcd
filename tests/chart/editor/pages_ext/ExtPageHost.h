#pragma once
// The series form host of the per-class pages with the shape, statistical and gauge series started
// too, and the unit of the 3-D grid pages, which holds the tag cloud page.
#include "chart/editor/pages/series/Grid3DPagesUnit.h"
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
