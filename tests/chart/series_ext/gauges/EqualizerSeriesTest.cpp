// The equalizer: peaks that hold and fall per repaint, one render per paint, and its timer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ValueList.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "chart/tools/RotateTool.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/support/ShownWindow.h"

namespace {

class EqualizerTest : public GaugeSuite {};

struct EqualizerFixture {
    EqualizerFixture() : bars(chart.Add<TEqualizerSeries>())
    {
        for (const double v : {5.0, 2.0}) bars.AppendMainValue(v);
        chart.chart.SetOnBeforeDrawChart(TNotifyEvent([this](TObject*) { ++renders; }));
    }
    double Peak(int i) { return bars.HighMarker()->YValues()->ValueAt(i); }
    TGaugeChart chart;
    TEqualizerSeries& bars;
    int renders = 0;
};

TEST_F(EqualizerTest, PeaksHoldOrFallOnePerRepaint)
{
    struct Case {
        bool degrade;
        double step;
        std::vector<double> peaks;  // after each of three repaints with the bar at 3
    };
    for (const Case& c :
         {Case{false, 1, {5, 5, 5}}, Case{true, 1, {4, 3, 3}}, Case{true, 0, {5, 5, 5}}, Case{true, 5, {3, 3, 3}}}) {
        SCOPED_TRACE(std::to_string(c.degrade) + " " + std::to_string(c.step));
        EqualizerFixture f;
        f.bars.SetDegradeHigh(c.degrade);
        f.bars.SetDownStep(c.step);
        f.chart.Frame();
        EXPECT_EQ(f.Peak(0), 5);
        f.bars.YValues()->SetValueAt(0, 3);
        std::vector<double> seen;
        for (int i = 0; i < 3; ++i) {
            f.chart.Frame();
            seen.push_back(f.Peak(0));
        }
        EXPECT_EQ(seen, c.peaks);
        EXPECT_EQ(f.renders, 4);  // one render per paint
        EXPECT_EQ(f.Peak(1), 2);
    }
}

TEST_F(EqualizerTest, RisingBarLiftsItsPeakAndANewBarResetsAll)
{
    EqualizerFixture f;
    f.chart.Frame();
    f.bars.YValues()->SetValueAt(1, 9);
    f.bars.YValues()->SetValueAt(0, 1);
    f.chart.Frame();
    EXPECT_EQ(f.Peak(1), 9);
    EXPECT_EQ(f.Peak(0), 5);
    f.bars.AppendMainValue(4);
    f.chart.Frame();
    ASSERT_EQ(f.bars.HighMarker()->Count(), 3);
    EXPECT_EQ(f.Peak(0), 1);
    EXPECT_EQ(f.Peak(2), 4);
}

TEST_F(EqualizerTest, ThreeDimensionalChartTurnsFlatAndPeaksStayOutOfSight)
{
    EqualizerFixture f;
    f.chart.chart.SetView3D(true);
    f.chart.Frame();
    EXPECT_FALSE(f.chart.chart.View3D());
    TPointSeries& peaks = *f.bars.HighMarker();
    EXPECT_TRUE(peaks.Internal());
    EXPECT_FALSE(peaks.ShowInLegend());
    EXPECT_EQ(peaks.ParentChart(), &f.chart.chart);
}

// Added to a turned 3-D chart the equalizer turns it flat before anything is drawn, and turned 3-D
// later, the frame it turns flat while drawing is drawn again at the next paint rather than shown
// from the buffer: the paints are those of a chart that was flat from the start.
TEST_F(EqualizerTest, In3DChartItDrawsAsInAFlatOne)
{
    enum class TTurn { Never, BeforeAdding, AfterAdding };
    const auto picture = [](TTurn turn) {
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TChart(root.get());
        chart->SetBounds(0, 0, 360, 260);
        chart->SetView3D(turn == TTurn::BeforeAdding);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(340);
        chart->View3DOptions()->SetElevation(345);
        auto* bars = new TEqualizerSeries(root.get());
        bars->SetParentChart(chart);
        EXPECT_FALSE(chart->View3D());
        for (const double v : {300.0, 500.0, 640.0, 200.0}) bars->AppendMainValue(v);
        auto bitmap = std::make_unique<TBitmap>();
        testkit::RenderToBitmap(*chart, *bitmap);
        if (turn == TTurn::AfterAdding) chart->SetView3D(true);
        testkit::RenderToBitmap(*chart, *bitmap);
        testkit::RenderToBitmap(*chart, *bitmap);
        EXPECT_FALSE(chart->View3D());
        return bitmap;
    };
    const auto flat = picture(TTurn::Never);
    for (const TTurn turn : {TTurn::BeforeAdding, TTurn::AfterAdding}) {
        SCOPED_TRACE(turn == TTurn::BeforeAdding ? "3-D before adding" : "3-D after adding");
        const auto seen = picture(turn);
        ASSERT_EQ(flat->Height(), seen->Height());
        for (int y = 0; y < flat->Height(); ++y)
            ASSERT_EQ(0, std::memcmp(flat->ScanLine(y), seen->ScanLine(y), flat->BytesPerScanLine())) << "row " << y;
    }
}

// Every peak marker is seen above its bar, the tallest one too: with automatic axes the marker
// sits at the top of the range and the axis leaves room for it.
TEST_F(EqualizerTest, EveryPeakMarkerIsSeen)
{
    const std::vector<double> valueSets[] = {{300, 500, 640, 200}, {1, 2, 3}, {0.37, 0.12, 0.9, 0.61, 0.5}, {50}};
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"})
        for (const auto& values : valueSets) {
            SCOPED_TRACE(String(canvasClass) + ", " + std::to_string(values.size()) + " bars");
            TOwnedPtr<TComponent> root(new TComponent(nullptr));
            auto* chart = new TChart(root.get());
            chart->SetBounds(0, 0, 360, 260);
            chart->SetCanvasClassName(canvasClass);
            chart->SetView3D(false);
            auto* bars = new TEqualizerSeries(root.get());
            bars->SetParentChart(chart);
            for (const double v : values) bars->AppendMainValue(v);
            TPointSeries& peaks = *bars->HighMarker();
            peaks.Pointer()->Brush()->SetColor(static_cast<TColor>(0x00FF00));  // a colour nothing else has
            TBitmap bitmap;
            testkit::RenderToBitmap(*chart, bitmap);
            bars->YValues()->SetValueAt(0, 0);
            chart->Invalidate();
            testkit::RenderToBitmap(*chart, bitmap);
            for (int i = 0; i < peaks.Count(); ++i) {
                SCOPED_TRACE("peak " + std::to_string(i));
                const int x = peaks.PointScreenX(i), y = peaks.PointScreenY(i);
                int marker = 0;
                for (int row = std::max(0, y - 3); row <= y + 3; ++row) {
                    const Byte* p = bitmap.ScanLine(row) + 3 * x;
                    marker += p[0] < 0x40 && p[1] > 0xC0 && p[2] < 0x40;
                }
                EXPECT_GE(marker, 2);
            }
        }
}

// A shown window with a chart seen from an angle, its equalizer drawn flat.
struct TEqualizerWindow {
    TEqualizerWindow()
    {
        form->SetBounds(0, 0, 420, 320);
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 360, 260);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(340);
        chart->View3DOptions()->SetElevation(345);
        auto* bars = new TEqualizerSeries(form.get());
        bars->SetParentChart(chart);
        for (const double v : {300.0, 500.0, 640.0, 200.0}) bars->AppendMainValue(v);
    }
    void Show()
    {
        form->Show();
        testsupport::PumpUntilPaintsSettle();
    }
    // What the window shows, row by row.
    std::string Shown() const { return testsupport::ShownPixels(*chart); }
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
};

// Turned 3-D after the equalizer was added (in code, as a rotate drag does), the window shows what
// a flat chart shows once the paints settle, with no other repaint: the frame the equalizer turned
// flat while it was drawn asks for one more paint, and no more.
TEST_F(EqualizerTest, TurnedThreeDTheWindowShowsTheFlatPicture)
{
    struct TShown {
        std::string pixels;
        int passes = 0;
    };
    const auto shown = [](bool turn) {
        TEqualizerWindow window;
        window.Show();
        TShown result;
        {
            testkit::PaintPassCounter passes;
            if (turn) window.chart->SetView3D(true);
            testsupport::PumpUntilPaintsSettle();
            result.passes = passes.Passes();
        }
        result.pixels = window.Shown();
        return result;
    };
    const TShown flat = shown(false);
    const TShown turned = shown(true);
    EXPECT_TRUE(turned.pixels == flat.pixels) << "the window keeps a half 3-D picture";
    EXPECT_LE(turned.passes, 2);
}

// Rotate drags turn the chart 3-D again and again; the paints come in a fixed order: a frame after
// the first drag (the equalizer turns the chart flat while it draws, so the frame asks for the next
// paint), the second drag, then the paint asked for, which is also the first after that drag. It
// is overtaken too and asks again, so the window settles on the flat picture and then stops
// painting.
TEST_F(EqualizerTest, AfterRotateDragsTheWindowSettlesOnTheFlatPicture)
{
    struct TShown {
        std::string pixels;
        int laterPasses = 0;
    };
    const auto shown = [](bool drag) {
        TEqualizerWindow window;
        TChart* chart = window.chart;
        int frames = 0;
        chart->SetOnBeforeDrawChart(TNotifyEvent([&frames](TObject*) { ++frames; }));
        auto* rotate = new TRotateTool(window.form.get());
        rotate->SetInertia(0);
        rotate->SetParentChart(chart);
        window.Show();
        for (const int step : {0, 1}) {
            if (!drag) break;
            testkit::MouseDown(*chart, mbLeft, 150, 120);
            testkit::MouseMove(*chart, 170 + 20 * step, 110, TShiftState{ssLeft});
            testkit::MouseUp(*chart, mbLeft, 170 + 20 * step, 110);
            EXPECT_TRUE(chart->View3D()) << "the drag turns the chart";
            // The first drag's frame now; the second drag comes before the paint it asks for.
            if (step == 0) {
                const int before = frames;
                chart->Repaint();
                EXPECT_EQ(frames, before + 1);
            }
        }
        testsupport::PumpUntilPaintsSettle();
        EXPECT_FALSE(chart->View3D());
        TShown result;
        result.pixels = window.Shown();
        testkit::PaintPassCounter passes;
        testkit::Pump(50);
        result.laterPasses = passes.Passes();
        return result;
    };
    const TShown flat = shown(false);
    const TShown dragged = shown(true);
    EXPECT_TRUE(dragged.pixels == flat.pixels) << "the window keeps a half 3-D picture";
    EXPECT_EQ(dragged.laterPasses, 0) << "the window goes on painting";
}

TEST_F(EqualizerTest, TimerRunsOnlyWhileDegradingOnAChart)
{
    EqualizerFixture f;
    TTimer& timer = *f.bars.Timer();
    EXPECT_FALSE(timer.Enabled());
    f.bars.SetDegradeHigh(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 500u);
    f.bars.SetDegradeInterval(100);
    EXPECT_EQ(timer.Interval(), 100u);
    f.bars.SetActive(false);
    EXPECT_FALSE(timer.Enabled());
    f.bars.SetActive(true);
    f.bars.SetParentChart(nullptr);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(f.bars.HighMarker()->ParentChart(), nullptr);
}

}  // namespace

namespace {

// The peaks show and hide with their bars, whether the bars were hidden before the peaks were made
// (a hidden equalizer read from a chart file) or after.
TEST_F(EqualizerTest, PeaksShowAndHideWithTheBars)
{
    for (const bool hiddenFirst : {true, false}) {
        SCOPED_TRACE(hiddenFirst ? "hidden before the peaks were made" : "hidden after");
        TGaugeChart chart;
        auto* bars = new TEqualizerSeries(chart.root.get());
        if (hiddenFirst) bars->SetActive(false);
        bars->SetParentChart(&chart.chart);
        bars->AppendMainValue(5);
        if (!hiddenFirst) {
            chart.Frame();
            bars->SetActive(false);
        }
        EXPECT_FALSE(bars->HighMarker()->Active());
        bars->SetActive(true);
        EXPECT_TRUE(bars->HighMarker()->Active());
    }
}

}  // namespace
