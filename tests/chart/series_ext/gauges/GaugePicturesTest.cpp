// Pictures of the gauges on the antialiased canvas (the default), compared with golden images
// that someone has looked at: every gallery entry once, each colour scheme once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "chart/core/ValueList.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// Renders gauges with fixed values into bitmaps and compares each with a stored golden image. Most
// tests describe their pictures as data: a factory made by Make, an optional colour scheme and a
// size, which ExpectPicture turns into a chart, a bitmap and a comparison. The circled, activity
// and equalizer tests build their charts by hand, as they need other steps. In all of them a root
// component owns the chart and the series, so both go when the test's owning pointer does. Values
// and times are constants, since the result must be the same on each run.
class GaugePictures : public GaugeSuite {};

// The name is the trace text, the chart title and the golden image's name at once, so it must be
// unique and renaming it also changes the picture. A null scheme leaves the colours the gauge has
// after its setup.
struct Picture {
    const char* name;
    std::function<TCustomGauge*(TComponent*)> make;
    const TGaugeColorScheme* scheme;
    int width, height;
};

void ExpectPicture(const Picture& p)
{
    SCOPED_TRACE(p.name);
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, p.width, p.height);
    chart->SetView3D(false);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add(p.name);
    // The factory sets the value and runs the setup while the gauge has no chart yet, so a setup
    // must not rely on one.
    TCustomGauge* gauge = p.make(root.get());
    gauge->SetParentChart(chart);
    // Applied after the setup, so the scheme has the last word on the colours it covers.
    if (p.scheme) gauge->ApplyScheme(*p.scheme);
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/gauges/golden", p.name);
}

template <class G>
std::function<TCustomGauge*(TComponent*)> Make(double value, std::function<void(G&)> setup = {})
{
    // Captures by copy, because the returned function runs after Make's arguments are gone. The
    // setup follows SetValue and may replace the value; an empty setup is skipped.
    return [value, setup](TComponent* root) {
        auto* g = new G(root);
        g->SetValue(value);
        if (setup) setup(*g);
        return g;
    };
}

TEST_F(GaugePictures, CircularGaugeInEachColourScheme)
{
    for (const Picture& p : {Picture{"circular_minmax", Make<TCircularGauge>(62), nullptr, 360, 360},
                             Picture{"circular_lcd", Make<TCircularGauge>(62), &GaugeSchemeLCD, 360, 360},
                             Picture{"circular_led", Make<TCircularGauge>(62), &GaugeSchemeLED, 360, 360},
                             Picture{"circular_knob", Make<TCircularGauge>(62), &GaugeSchemeKnob, 360, 360}})
        ExpectPicture(p);
}

TEST_F(GaugePictures, CircularGaugeWithAxisRanges)
{
    const auto ranges = [](TCircularGauge& g) {
        const struct {
            double start, end;
            TColor color;
        } pieces[] = {{0, 60, clGreen}, {60, 85, static_cast<TColor>(0x00A5FF)}, {85, 100, clRed}};
        // The pieces join without gaps, 0 to 60, 60 to 85 and 85 to 100, and the value 62 falls in
        // the middle one. Its 0x00A5FF is orange, as red is the low byte.
        for (const auto& piece : pieces) {
            TGaugeRange& range = *g.AxisRanges()->AddRange(piece.color);
            range.SetStartValue(piece.start);
            range.SetEndValue(piece.end);
            range.Format()->Pen()->SetColor(piece.color);
            range.Format()->Pen()->SetWidth(4);
        }
    };
    ExpectPicture(Picture{"circular_axis_ranges", Make<TCircularGauge>(62, ranges), nullptr, 360, 360});
}

TEST_F(GaugePictures, LinearGaugeBothEntries)
{
    // The second picture gets its upright form from gallery style 1 in the setup, before the LCD
    // scheme is applied, and has a canvas taller than wide to match.
    for (const Picture& p :
         {Picture{"linear_horizontal", Make<TLinearGauge>(62), nullptr, 400, 200},
          Picture{"linear_vertical_lcd", Make<TLinearGauge>(62, [](TLinearGauge& g) { g.ApplyGalleryStyle(1); }),
                  &GaugeSchemeLCD, 200, 360}})
        ExpectPicture(p);
}

TEST_F(GaugePictures, NumericGaugeBothStyles)
{
    // No scheme is passed for either: the first shows the gauge's initial style with its face
    // switched on, the second what gallery style 1 makes of it.
    for (const Picture& p :
         {Picture{"numeric_lcd", Make<TNumericGauge>(1234.5, [](TNumericGauge& g) { g.Face()->SetVisible(true); }),
                  nullptr, 360, 200},
          Picture{"numeric_led", Make<TNumericGauge>(42.25, [](TNumericGauge& g) { g.ApplyGalleryStyle(1); }), nullptr,
                  360, 200}})
        ExpectPicture(p);
}

TEST_F(GaugePictures, KnobInItsOwnAndTheMinMaxScheme)
{
    // The first picture keeps the knob's own colours; the second shows that another scheme can
    // replace them.
    for (const Picture& p : {Picture{"knob", Make<TKnobGauge>(35), nullptr, 360, 360},
                             Picture{"knob_minmax", Make<TKnobGauge>(80), &GaugeSchemeMinMax, 360, 360}})
        ExpectPicture(p);
}

TEST_F(GaugePictures, CircledGauge)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 360, 300);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add("circled");
    auto* gauge = new TGaugeSeries(root.get());
    // Here the series joins the chart before its value is set, the reverse of the order in
    // ExpectPicture.
    gauge->SetParentChart(chart);
    gauge->SetValue(65);
    gauge->Pen()->SetWidth(2);
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/gauges/golden", "circled");
}

TEST_F(GaugePictures, ActivityGauge)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 360, 360);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add("activity");
    auto* gauge = new TActivityGauge(root.get());
    // Comes before the activities are added, because the rings become series of this chart and the
    // centre text one of its tools.
    gauge->SetParentChart(chart);
    gauge->AddActivity("Cars", clAutomatic, 75);
    gauge->AddActivity("Phones", clAutomatic, 40);
    gauge->AddActivity("Tables", static_cast<TColor>(0x0080FF), 90);
    // Fixed text, not computed by the gauge; it matches the mean of the rings, (75 + 40 + 90) / 3
    // = 68.3.
    gauge->CenterText()->SetText("68%");
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/gauges/golden", "activity");
}

TEST_F(GaugePictures, EqualizerWithPeaksAboveFallenBars)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 400, 300);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add("equalizer");
    auto* bars = new TEqualizerSeries(root.get());
    bars->SetParentChart(chart);
    // Gives 20, 57, 24, 61, 28, 65, 32, 69: low and high bars in turn, the same on each run.
    for (int i = 0; i < 8; ++i) bars->AppendMainValue(20 + (i * 37) % 70);
    TBitmap bitmap;
    // The first drawing records the peaks. Without it the bars would have no earlier height for a
    // peak to stay at once they fall.
    testkit::RenderToBitmap(*chart, bitmap);
    // Lowers each bar to 60 percent, the last from 69 to 41.4, while the peaks stay above. The
    // second drawing goes into the same bitmap, and that one alone is compared.
    for (int i = 0; i < 8; ++i) bars->YValues()->SetValueAt(i, bars->YValues()->ValueAt(i) * 0.6);
    chart->Invalidate();
    testkit::RenderToBitmap(*chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/gauges/golden", "equalizer");
}

TEST_F(GaugePictures, ClockAtAFixedTime)
{
    // Builds a setup for one style, holding the style by copy. SetTime runs after Make has set the
    // value, so the 0 passed below does not show; the hands stand at 10:10:30.
    const auto at = [](TClockGaugeStyle style) {
        return [style](TClockGauge& g) {
            g.SetStyle(style);
            g.SetTime(EncodeTime(10, 10, 30, 0));
        };
    };
    for (const Picture& p : {Picture{"clock_decimal", Make<TClockGauge>(0, at(cgsDecimal)), nullptr, 360, 360},
                             Picture{"clock_roman_led", Make<TClockGauge>(0, at(cgsRoman)), &GaugeSchemeLED, 360, 360}})
        ExpectPicture(p);
}

}  // namespace
