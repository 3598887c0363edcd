// Palette settings for series outside the palette family: the value range they colour over, the
// palettes they build, the repaint of the owner's chart, and Assign and the stream through an
// owning series.
#include <gtest/gtest.h>

#include <memory>

#include "chart/series_ext/grid3d/SeriesColorPalette.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/chart/support/RgbColor.h"
#include "tests/support/RegistryCheck.h"

namespace {

using testsupport::Rgb;

// A series that publishes palette settings, as the polar grid does.
class TPaletteOwnerSeries : public TChartSeries {
    TV_CLASS(TPaletteOwnerSeries, TChartSeries)
public:
    explicit TPaletteOwnerSeries(TComponent* owner) : TChartSeries(owner) {}
    TSeriesColorPalette* Palette() const { return palette_.get(); }
    // Copies the settings into the palette the series already holds; the caller's object is not
    // kept.
    void SetPalette(TSeriesColorPalette* value) { palette_->Assign(value); }
    void Assign(TPersistent* source) override
    {
        // A source of another class, or null, fails the cast and leaves the palette alone; the
        // base class still gets its turn.
        if (auto* other = dynamic_cast<TPaletteOwnerSeries*>(source)) palette_->Assign(other->palette_.get());
        TChartSeries::Assign(source);
    }

private:
    // Built with this series as its owner, which is the way a changed setting finds the chart to
    // repaint.
    std::unique_ptr<TSeriesColorPalette> palette_ = std::make_unique<TSeriesColorPalette>(this);
};

// Counts the repaints asked of it.
class TCountingChart : public TChart {
    TV_CLASS(TCountingChart, TChart)
public:
    using TChart::TChart;
    int Repaints = 0;
    void Invalidate() override
    {
        // Counted before passing it on, so the base class still does its normal work.
        ++Repaints;
        TChart::Invalidate();
    }
};

}  // namespace

TV_PUBLISHED(TPaletteOwnerSeries)
{
    // Publishing the getter and setter makes the palette part of what is streamed with the series.
    Prop("Palette", &TPaletteOwnerSeries::Palette, &TPaletteOwnerSeries::SetPalette);
}

TV_PUBLISHED(TCountingChart) {}

namespace {

class SeriesColorPalette : public Grid3DSuite {};

TEST_F(SeriesColorPalette, ColoursSpanTheValueRangeItIsGiven)
{
    TSeriesColorPalette palette;
    // With no owner series, the palette's inner series sits in a host chart of its own.
    EXPECT_EQ(palette.InnerSeries()->ParentChart(), palette.HostChart());
    palette.SetValueRange(clRed, 0, 10);
    struct Case {
        double value;
        TColor color;
    };
    // Colours run from white at 0 to (0, 0, 128) at 10. At 5 the halves 127.5 and 191.5 are cut to
    // 127 and 191; values outside the range take the colour of the nearer end.
    for (const Case& k : {Case{0, Rgb(255, 255, 255)}, Case{5, Rgb(127, 127, 191)}, Case{10, Rgb(0, 0, 128)},
                          Case{-1, Rgb(255, 255, 255)}, Case{11, Rgb(0, 0, 128)}})
        EXPECT_EQ(palette.ColorOfValue(k.value), k.color) << k.value;

    // A rainbow needs a chart to build in: the host chart is one.
    palette.SetUseColorRange(false);
    palette.SetPaletteStyle(psRainbow);
    palette.SetPaletteSteps(25);
    palette.SetUsePalette(true);
    // The range is given again after the style and step count, so the palette is built for 0 to
    // 24.
    palette.SetValueRange(clRed, 0, 24);
    const TCustom3DPalette entries = palette.CopyPalette();
    // Has to stop the test on failure, since entry 24 is read next.
    ASSERT_EQ(entries.size(), 25u);
    EXPECT_EQ(entries[24].Color, RainbowPalette[24]);
    EXPECT_DOUBLE_EQ(entries[24].UpToValue, 24);
    // Twenty-five entries from 0 to 24 lie 1 apart, so 2.5 is past entry 2 and falls to entry 3,
    // which reaches up to 3.
    EXPECT_EQ(palette.ColorOfValue(2.5), RainbowPalette[3]);

    palette.SetUsePalette(false);
    palette.SetValueRange(clLime, 0, 24);
    EXPECT_EQ(palette.ColorOfValue(3), clLime) << "neither range nor palette: the series colour";
}

TEST_F(SeriesColorPalette, ASettingRepaintsTheOwnersChart)
{
    // The root owns chart and series and frees both when the test ends.
    TOwnedPtr<TComponent> root{new TComponent(nullptr)};
    auto& chart = *new TCountingChart(root.get());
    auto& series = *new TPaletteOwnerSeries(root.get());
    series.SetParentChart(&chart);
    // Attaching the series may already have asked for repaints, so counting starts again here.
    chart.Repaints = 0;
    series.Palette()->SetStartColor(clRed);
    // At least one, as the exact number of repaints is not part of the rule.
    EXPECT_GE(chart.Repaints, 1);
    chart.Repaints = 0;
    series.Palette()->SetStartColor(clRed);
    EXPECT_EQ(chart.Repaints, 0) << "an unchanged value";

    TSeriesColorPalette alone;  // no owner series: the change goes nowhere
    alone.SetStartColor(clRed);
    EXPECT_EQ(alone.StartColor(), clRed);
}

TEST_F(SeriesColorPalette, SettingsTravelThroughAssignAndTheStream)
{
    // The class is registered just for the stream check and taken out again below.
    RegisterClasses({&TPaletteOwnerSeries::StaticClass()});
    const std::vector<String> faults =
        testsupport::CheckStreamedClass(TPaletteOwnerSeries::StaticClass(), testsupport::DesignStreamCheckOptions());
    // Does not end the test on failure, so the class is still unregistered when faults are found.
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    UnRegisterClasses({&TPaletteOwnerSeries::StaticClass()});

    TSeriesColorPalette a, b;
    a.SetPaletteStyle(psGrayScale);
    a.SetPaletteSteps(4);
    a.SetLegendEvery(3);
    a.SetMidColor(clRed);
    // Both palettes stand alone here, so this checks the copy itself, apart from any series.
    b.Assign(&a);
    EXPECT_EQ(b.PaletteStyle(), psGrayScale);
    EXPECT_EQ(b.PaletteSteps(), 4);
    EXPECT_EQ(b.LegendEvery(), 3);
    EXPECT_EQ(b.MidColor(), clRed);
}

}  // namespace
