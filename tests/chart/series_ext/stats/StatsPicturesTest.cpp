// Pictures of the statistics and price-reversal series' gallery samples in 2-D and 3-D, compared
// with golden images that someone has looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/chart/support/SamplePicture.h"
#include "tests/support/SourceDir.h"

namespace {

// The equi-volume's samples are dated back from today, and its axis shows the dates: the pictures
// were drawn on 12 December 2026, and a later day's wider dates move the whole layout.
class StatsPictures : public StatsSuite {
protected:
    void SetUp() override
    {
        SetNowClock([] { return EncodeDate(2026, 12, 12) + 0.5; });
    }
    void TearDown() override { SetNowClock(nullptr); }
};

// A sample picture of this module: fill adds the series.
void ExpectPicture(const std::string& name, bool view3D, const std::function<void(TComponent&, TChart&)>& fill)
{
    testsupport::ExpectSamplePicture(TV_SOURCE_DIR + "/tests/chart/series_ext/stats/golden", name, view3D, fill);
}

template <class S>
S& AddSample(TComponent& root, TChart& chart)
{
    auto* s = new S(&root);
    s->SetParentChart(&chart);
    s->FillWithSamples();
    return *s;
}

// The gallery's entry: count series of the class, each given the gallery look.
template <class S>
void GallerySample(TComponent& root, TChart& chart, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* s = new S(&root);
        s->SetParentChart(&chart);
    }
    for (int i = 0; i < count; ++i) chart.SeriesList().GetSeriesAt(i)->SetupGalleryPreview();
}

// One series of the class as a gallery miniature makes it.
template <class S>
void GalleryLook(TComponent& root, TChart& chart)
{
    auto* s = new S(&root);
    s->SetParentChart(&chart);
    s->ApplyGallery3D(chart.View3D());
    s->SetupGalleryPreview();
}

TEST_F(StatsPictures, GallerySamples)
{
    const struct {
        const char* name;
        std::function<void(TComponent&, TChart&)> fill;
    } entries[] = {
        {"renko",
         [](TComponent& root, TChart& chart) {
             auto& s = AddSample<TRenkoSeries>(root, chart);
             s.SetBoxSize(2);
         }},
        {"kagi", [](TComponent& root, TChart& chart) { AddSample<TKagiSeries>(root, chart); }},
        {"highlowline",
         [](TComponent& root, TChart& chart) { AddSample<THighLowLineSeries>(root, chart).SetupGalleryPreview(); }},
        {"box", [](TComponent& root, TChart& chart) { GallerySample<TBoxSeries>(root, chart, 2); }},
        {"horizbox", [](TComponent& root, TChart& chart) { GallerySample<THorizBoxSeries>(root, chart, 2); }},
        {"errorpoint", [](TComponent& root, TChart& chart) { GallerySample<TErrorPointSeries>(root, chart, 1); }},
        {"violin", [](TComponent& root, TChart& chart) { AddSample<TViolinSeries>(root, chart); }},
        {"beeswarm", [](TComponent& root, TChart& chart) { AddSample<TBeeSwarmSeries>(root, chart); }},
        {"equivolume", [](TComponent& root, TChart& chart) { AddSample<TEquiVolumeSeries>(root, chart); }},
        {"errorpoint3d", [](TComponent& root, TChart& chart) { GallerySample<TErrorPoint3DSeries>(root, chart, 1); }},
    };
    for (const auto& entry : entries)
        for (const bool view3D : {false, true})
            ExpectPicture(std::string(entry.name) + (view3D ? "_3d" : "_2d"), view3D, entry.fill);
}

// The entries whose pictures above are of plain samples, as the gallery shows them: its 3-D
// switch, then the class's gallery look (the equi-volume's takes the candle's, gaps removed).
TEST_F(StatsPictures, GalleryLooks)
{
    const struct {
        const char* name;
        std::function<void(TComponent&, TChart&)> fill;
    } entries[] = {
        {"renko", GalleryLook<TRenkoSeries>},
        {"kagi", GalleryLook<TKagiSeries>},
        {"highlowline", GalleryLook<THighLowLineSeries>},
        {"violin", GalleryLook<TViolinSeries>},
        {"beeswarm", GalleryLook<TBeeSwarmSeries>},
        {"equivolume", GalleryLook<TEquiVolumeSeries>},
    };
    for (const auto& entry : entries)
        for (const bool view3D : {false, true})
            ExpectPicture(std::string(entry.name) + "_gallery" + (view3D ? "_3d" : "_2d"), view3D, entry.fill);
}

}  // namespace
