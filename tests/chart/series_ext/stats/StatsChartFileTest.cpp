// A chart with one series of each distribution and volume class, written as a chart file and read
// back, draws the same picture; drawing leaves the stored data as it was.
#include <gtest/gtest.h>

#include <vector>

#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Paints a chart of six series, writes it out, reads it back and compares the two by series and by
// pixel. The violin and the bee swarm hold no samples of their own here but take them from the box
// series, so that link must survive the file too. StatsSuite supplies the started units, and the
// stored samples are compared around the first painting.
class StatsChartFile : public StatsSuite {};

template <class S>
S& Add(TComponent& root, TChart& chart, const char* name)
{
    auto* s = new S(&root);
    s->SetName(name);
    s->SetParentChart(&chart);
    return *s;
}

// Goes through the mandatory list instead of naming X or Y, so one helper serves both the upright
// and the horizontal box.
std::vector<double> Values(TChartSeries& s)
{
    std::vector<double> out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(s.MandatoryValueList()->ValueAt(i));
    return out;
}

TEST_F(StatsChartFile, EveryClassDrawsTheSamePictureAfterAWriteAndARead)
{
    // Set before the FillWithSamples calls, so that whatever they draw from the generator repeats
    // from run to run.
    RandSeed = 7;
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetName("Chart1");
    chart->SetBounds(0, 0, 480, 320);
    auto& box = Add<TBoxSeries>(*root, *chart, "Box1");
    // The samples are out of order, with 40 and -20 far from the rest: a draw that sorted the
    // stored list would show up in Values(box).
    for (const double v : {12.0, 3.0, 9.0, 40.0, 7.0, 5.0, 8.0, 6.0, -20.0}) box.AppendMainValue(v);
    box.SetPosition(1);
    auto& side = Add<THorizBoxSeries>(*root, *chart, "Side1");
    side.FillWithSamples(12);
    side.SetPosition(3);
    auto& errors = Add<TErrorPointSeries>(*root, *chart, "Errors1");
    errors.AddXYErrors(2, 10, 0.2, 0.3, 2, 1);
    errors.AddXYErrors(3, 20, 0.1, 0.1, 1, 3);
    auto& violin = Add<TViolinSeries>(*root, *chart, "Violin1");
    violin.SetDataSource(&box);
    auto& bees = Add<TBeeSwarmSeries>(*root, *chart, "Bees1");
    bees.SetDataSource(&box);
    auto& volume = Add<TEquiVolumeSeries>(*root, *chart, "Volume1");
    volume.SetHorizAxis(aTopAxis);
    volume.FillWithSamples(6);
    const std::vector<double> boxBefore = Values(box), sideBefore = Values(side);

    // Two frames: the second cuts the bee swarm's bands to the scale the first laid out.
    const auto paint = [](TChart& c, TBitmap& bitmap) {
        for (int i = 0; i < 2; ++i) {
            c.Invalidate();
            testkit::RenderToBitmap(c, bitmap);
        }
    };
    TBitmap first;
    paint(*chart, first);
    EXPECT_EQ(Values(box), boxBefore);
    EXPECT_EQ(Values(side), sideBefore);
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText);
        TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
        ExpectSameSeries(*back, *chart);
        TBitmap again, original;
        paint(*back, again);
        // Painted anew after the write, not taken from first, so a change the write made to the
        // chart would show.
        paint(*chart, original);
        EXPECT_TRUE(SamePixels(again, original));
    }
}

}  // namespace
