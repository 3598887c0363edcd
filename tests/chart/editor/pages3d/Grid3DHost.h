#pragma once
// The series form host of the per-class pages with the 3-D grid and polar series and their pages
// started as well.
#include "chart/editor/pages/series/Grid3DPagesUnit.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "tests/chart/editor/pages/PageHost.h"

class Grid3DHost : public PageHost {
public:
    static void SetUpTestSuite()
    {
        PageHost::SetUpTestSuite();
        StartGrid3DUnits();
        StartPolarUnits();
        StartGrid3DPagesUnit();
    }
    static void TearDownTestSuite()
    {
        StopGrid3DPagesUnit();
        StopPolarUnits();
        StopGrid3DUnits();
        PageHost::TearDownTestSuite();
    }

protected:
    // A series of class S in the chart, filled with its sample values.
    template <class S>
    S& AddSampled(int samples = 10)
    {
        auto* s = new S(form.get());
        s->SetName("Series" + std::to_string(chart->NumSeries() + 1));
        s->SetParentChart(chart);
        s->FillWithSamples(samples);
        return *s;
    }
    // How many tabs of the series form read caption.
    int TabCount(const String& caption) const
    {
        int count = 0;
        for (int i = 0; i < host->PageSeries->PageCount(); ++i)
            if (host->PageSeries->Pages(i)->Caption() == caption) ++count;
        return count;
    }
};

// A sampled surface opened on its series form, with its "Grid 3D" tab shown.
class Grid3DSurfacePage : public Grid3DHost {
protected:
    void SetUp() override
    {
        Grid3DHost::SetUp();
        surface = &AddSampled<TSurfaceSeries>();
        Open<TSurfaceSeriesEditor>(*surface);
        host->PageSeries->SetActivePage(Tab("Grid 3D"));
        page = PageIn<TGrid3DSeriesEditor>(Tab("Grid 3D"));
        ASSERT_NE(page, nullptr);
    }
    void ShowPalette() { ShowTab(*page->PageControl1, page->TabPalette); }

    TSurfaceSeries* surface = nullptr;
    TGrid3DSeriesEditor* page = nullptr;
};
