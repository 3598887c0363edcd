// Pictures of the statistics and price-reversal series' gallery samples in 2-D and 3-D, compared
// with golden images that someone has looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/support/Golden.h"

namespace {

class StatsPictures : public StatsSuite {};

// The chart with a title naming the picture; fill adds the series.
void ExpectPicture(const std::string& name, bool view3D, const std::function<void(TComponent&, TChart&)>& fill)
{
    SCOPED_TRACE(name);
    RandSeed = 1;
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 480, 300);
    chart->SetColorPaletteIndex(0);
    chart->SetView3D(view3D);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(345);
    chart->View3DOptions()->SetElevation(340);
    chart->View3DOptions()->SetPerspective(0);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add(name);
    fill(*root, *chart);
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR "/tests/chart/series_ext/stats/golden", name);
}

template <class S>
S& AddSample(TComponent& root, TChart& chart)
{
    auto* s = new S(&root);
    s->SetParentChart(&chart);
    s->FillWithSamples();
    return *s;
}

TEST_F(StatsPictures, GallerySamples)
{
    const struct {
        const char* name;
        std::function<void(TComponent&, TChart&)> fill;
    } entries[] = {
        {"renko", [](TComponent& root, TChart& chart) {
             auto& s = AddSample<TRenkoSeries>(root, chart);
             s.SetBoxSize(2);
         }},
        {"kagi", [](TComponent& root, TChart& chart) { AddSample<TKagiSeries>(root, chart); }},
        {"highlowline", [](TComponent& root, TChart& chart) {
             AddSample<THighLowLineSeries>(root, chart).SetupGalleryPreview();
         }},
    };
    for (const auto& entry : entries)
        for (const bool view3D : {false, true})
            ExpectPicture(std::string(entry.name) + (view3D ? "_3d" : "_2d"), view3D, entry.fill);
}

}  // namespace
