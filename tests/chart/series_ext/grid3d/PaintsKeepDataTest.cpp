// Every scattered 3-D and statistics series class, filled with its samples: painting it flat, in
// 3-D and turned round to the back leaves its stored points (values of every list, colours,
// labels, count and order) as they were. The bee swarm is not among them: its points are bands
// cut to the value axis' pixels, cut again when a frame changes that scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesColumns.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"

namespace {

class PaintsKeepData : public Grid3DSuite {
public:
    static void SetUpTestSuite()
    {
        Grid3DSuite::SetUpTestSuite();
        StartStatsUnits();
    }
    static void TearDownTestSuite()
    {
        StopStatsUnits();
        Grid3DSuite::TearDownTestSuite();
    }
};

struct TStored {
    std::vector<std::vector<double>> lists;
    std::vector<TColor> colours;
    std::vector<std::string> labels;
    bool operator==(const TStored&) const = default;
};

TStored Stored(const TChartSeries& s)
{
    TStored out;
    for (int l = 0; l < s.ValueLists().Count(); ++l) {
        const TChartValueList& list = *s.ValueLists().ValueListAt(l);
        out.lists.emplace_back(list.Values(), list.Values() + list.Count());
    }
    for (int i = 0; i < s.Count(); ++i) {
        out.colours.push_back(s.GetStoredColor(i));
        out.labels.push_back(s.Labels().GetLabel(i).c_str());
    }
    return out;
}

template <class S>
TChartSeries* Make(TComponent* owner)
{
    return new S(owner);
}

}  // namespace

TEST_F(PaintsKeepData, EveryClassLeavesItsPointsAsTheyWere)
{
    const struct {
        const char* name;
        TChartSeries* (*make)(TComponent*);
    } classes[] = {
        {"tower", Make<TTowerSeries>},
        {"vector", Make<TVector3DSeries>},
        {"point 3-D", Make<TPoint3DSeries>},
        {"bubble 3-D", Make<TBubble3DSeries>},
        {"cloud", Make<TBubbleCloudSeries>},
        {"triangulated surface", Make<TTriSurfaceSeries>},
        {"box", Make<TBoxSeries>},
        {"horizontal box", Make<THorizBoxSeries>},
        {"violin", Make<TViolinSeries>},
        {"error point", Make<TErrorPointSeries>},
        {"error point 3-D", Make<TErrorPoint3DSeries>},
        {"Renko", Make<TRenkoSeries>},
        {"Kagi", Make<TKagiSeries>},
        {"equi-volume", Make<TEquiVolumeSeries>},
        {"high-low line", Make<THighLowLineSeries>},
    };
    for (const auto& k : classes) {
        SCOPED_TRACE(k.name);
        RandSeed = 11;
        TGridChart c(false);
        TChartSeries* s = k.make(&c.chart);
        s->SetParentChart(&c.chart);
        s->FillWithSamples(12);
        // A labelled point and one of its own colour, which a paint must not move either.
        if (s->Count() > 2) {
            s->Labels().SetLabel(1, "one");
            s->SetPointColor(2, 0x336699);
        }
        const TStored before = Stored(*s);
        ASSERT_GT(s->Count(), 0);
        c.Frame();
        EXPECT_TRUE(Stored(*s) == before) << "flat";
        c.chart.SetView3D(true);
        c.Frame();
        EXPECT_TRUE(Stored(*s) == before) << "3-D";
        c.Rotate(160);
        c.Frame();
        EXPECT_TRUE(Stored(*s) == before) << "3-D, turned";
    }
}
