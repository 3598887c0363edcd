// Series and tools added to the viewer's live chart through the editor: what the window's chart
// shows of them while readings come in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/core/AxisShapes.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "platform/forms/TestKit.h"
#include "tests/app/ViewerFixture.h"
#include "tests/chart/support/RecordingCanvas.h"

namespace {

class MainChartToolsTest : public ViewerTest {
protected:
    // A reading of each axis, as the sensor sends them.
    void Feed(TfKAVRO_IN_D_485_Viewer& w, int lines)
    {
        for (int i = 0; i < lines; ++i) {
            char line[32];
            std::snprintf(line, sizeof line, "%.2f %.2f", 10.0 + i % 7, 20.0 - i % 5);
            w.ProcessLine(line);
        }
    }
    // How often a frame of the chart draws text.
    static int TimesDrawn(TCustomChart& chart, const std::string& text)
    {
        TRecordingCanvas recording(chart.Width(), chart.Height());
        TCanvas3D* own = chart.ExchangeCanvas(&recording);
        chart.RenderTo(recording.Bitmap().Canvas(), {0, 0, chart.Width(), chart.Height()});
        chart.ExchangeCanvas(own);
        int times = 0;
        for (const std::string& line : recording.Log()) times += line.find(text) != std::string::npos;
        return times;
    }
};

// Mend: a polar series drew each of its radius scales with the axis' title, so the live chart
// showed its left and bottom axis titles twice.
TEST_F(MainChartToolsTest, APolarSeriesLeavesEachAxisTitleOnce)
{
    auto& w = CreateWindow();
    Feed(w, 50);
    TCustomChart& chart = *w.Chart1;
    chart.LeftAxis()->Title()->SetCaption("Tilt deg");
    chart.BottomAxis()->Title()->SetCaption("Reading");
    auto* polar = new TPolarSeries(&w);  // as the editor's gallery adds it
    polar->SetParentChart(&chart);
    for (int i = 0; i < 12; ++i) polar->AddPolar(i * 30, 5 + i);
    Feed(w, 10);
    EXPECT_EQ(TimesDrawn(chart, "Tilt deg"), 1);
    EXPECT_EQ(TimesDrawn(chart, "Reading"), 1);
    if (const char* dir = std::getenv("TV_MAIN_WINDOW_PNG")) testkit::RenderToPng(w, String(dir) + "/polar_on_main_chart.png");
}

}  // namespace
