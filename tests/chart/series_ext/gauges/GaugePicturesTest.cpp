// Pictures of the gauges on the antialiased canvas (the default), compared with golden images
// that someone has looked at.
#include <gtest/gtest.h>

#include <string>

#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/support/Golden.h"

namespace {

class GaugePictures : public GaugeSuite {};

TEST_F(GaugePictures, CircularGaugeInEachColourScheme)
{
    struct Case {
        const char* name;
        const TGaugeColorScheme* scheme;
    };
    for (const Case& c : {Case{"circular_minmax", nullptr}, Case{"circular_lcd", &GaugeSchemeLCD},
                          Case{"circular_led", &GaugeSchemeLED}, Case{"circular_knob", &GaugeSchemeKnob}}) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TChart(root.get());
        chart->SetBounds(0, 0, 360, 360);
        chart->SetView3D(false);
        chart->Title()->Lines()->Clear();
        chart->Title()->Lines()->Add(c.name);
        auto* gauge = new TCircularGauge(root.get());
        gauge->SetParentChart(chart);
        gauge->SetValue(62);
        if (c.scheme) gauge->ApplyScheme(*c.scheme);
        TBitmap bitmap;
        testkit::RenderToBitmap(*chart, bitmap);
        testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR "/tests/chart/series_ext/gauges/golden", c.name);
    }
}

}  // namespace
