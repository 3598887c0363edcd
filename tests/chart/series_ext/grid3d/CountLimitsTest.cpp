// Counts that size what a series allocates (palette steps, contour levels): a chart file holding
// one beyond its limit is refused, naming the property, before anything is built; the limit itself
// loads; a setter keeps its value when refused. Grid sizes are bounded by their cells
// (GridSizesTest).
#include <gtest/gtest.h>

#include <functional>

#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/classes/RangeError.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"

namespace {

// Both tests go the same way: file() writes a minimal chart text with one series and one property,
// and load() reads it into a chart the test owns, so a refused read can be followed by a look at
// what the chart holds.
class CountLimits : public Grid3DFileSuite {
protected:
    // The value is a long long so that a number one past a limit can be written out without the
    // sum being held to int.
    static String file(const String& seriesClass, const String& property, long long value)
    {
        return "object TChart\r\n  object Series1: " + seriesClass + "\r\n    " + property + " = " +
               std::to_string(value) + "\r\nend\r\nend\r\n";
    }
    // Exceptions from the reader pass through to the caller, which checks their message.
    static void load(TChart& chart, const String& text)
    {
        TStringStream stream(text);
        ReadChartStream(&chart, stream);
    }
};

// Before the limit, 2^31 - 1 steps were built one by one until the memory ran out.
TEST_F(CountLimits, AFileWithAPaletteOfTwoBillionStepsIsRefused)
{
    // 2147483647 is the largest 32-bit int, so the number itself still fits the type and only the
    // limit can refuse it.
    const String text = "object TChart\r\n"
                        "  object Series1: TSurfaceSeries\r\n"
                        "    PaletteSteps = 2147483647\r\n"
                        "  end\r\n"
                        "end\r\n";
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    try {
        load(*chart, text);
        // ADD_FAILURE records the failure without leaving the test, so the series count below is
        // checked either way.
        ADD_FAILURE() << "loaded";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Error reading Series1.PaletteSteps: 2147483647 exceeds the limit of 10000");
    }
    // The series whose property was refused must not stay behind in the chart.
    EXPECT_EQ(chart->SeriesList().Count(), 0);
}

TEST_F(CountLimits, EachCountBeyondItsLimitIsRefusedAndTheLimitLoads)
{
    struct Case {
        const char* seriesClass;
        const char* property;
        int limit;
        std::function<int(TChartSeries&)> value;
        std::function<void(TChartSeries&, int)> set;
    };
    // A cast to a reference throws on the wrong class, so a file that made another kind of series
    // fails the test instead of being misread.
    const auto surface = [](TChartSeries& s) -> TCustom3DGridSeries& { return dynamic_cast<TCustom3DGridSeries&>(s); };
    const auto contour = [](TChartSeries& s) -> TContourSeries& { return dynamic_cast<TContourSeries&>(s); };
    const Case cases[] = {
        {"TSurfaceSeries", "PaletteSteps", MaxPaletteSteps, [&](auto& s) { return surface(s).PaletteSteps(); },
         [&](auto& s, int v) { surface(s).SetPaletteSteps(v); }},
        {"TContourSeries", "NumLevels", MaxContourLevels, [&](auto& s) { return contour(s).NumLevels(); },
         [&](auto& s, int v) { contour(s).SetNumLevels(v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.seriesClass) + "." + c.property);
        TOwnedPtr<TChart> refused(new TChart(nullptr));
        try {
            // For a limit of 10000 the file holds 10001, the smallest value that must be refused.
            load(*refused, file(c.seriesClass, c.property, c.limit + 1LL));
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Error reading Series1." + String(c.property) + ": " + std::to_string(c.limit + 1) +
                                       " exceeds the limit of " + std::to_string(c.limit));
        }
        EXPECT_EQ(refused->SeriesList().Count(), 0);

        TOwnedPtr<TChart> chart(new TChart(nullptr));
        load(*chart, file(c.seriesClass, c.property, c.limit));
        // An assertion that stops the test, since the next line takes the first series.
        ASSERT_EQ(chart->SeriesList().Count(), 1);
        TChartSeries& series = *chart->SeriesList().GetSeriesAt(0);
        EXPECT_EQ(c.value(series), c.limit);
        // One below the limit tells a refusal from clamping: with 10000, the count goes to 9999,
        // 10001 throws, and 9999 must remain, where a clamping setter would leave 10000. Called
        // directly, the setter throws ERangeError; through a file the error arrives as EReadError.
        c.set(series, c.limit - 1);
        EXPECT_THROW(c.set(series, c.limit + 1), ERangeError);
        EXPECT_EQ(c.value(series), c.limit - 1) << "a refused count leaves the one before";
    }
}

}  // namespace
