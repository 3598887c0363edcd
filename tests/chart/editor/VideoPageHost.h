#pragma once
// The host of the video recorder's and player's page tests: the video unit started per suite, a
// 200 x 150 chart with a line series, and a recording file of the test's own, removed afterwards.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "chart/io/ZebVideo.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/editor/ToolPageUnits.h"

class VideoPageHost : public ToolPageHost {
public:
    static void SetUpTestSuite()
    {
        ToolPageHost::SetUpTestSuite();
        StartVideoUnit();
    }
    static void TearDownTestSuite()
    {
        StopVideoUnit();
        ToolPageHost::TearDownTestSuite();
    }

protected:
    // stem: the recording file's name before the process id.
    explicit VideoPageHost(const std::string& stem) : stem_(stem) {}
    void SetUp() override
    {
        ToolPageHost::SetUp();
        chart->SetBounds(0, 0, 200, 150);
        series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        file = std::filesystem::temp_directory_path() / (stem_ + std::to_string(::getpid()) + ".avi");
    }
    void TearDown() override
    {
        form.reset();
        std::filesystem::remove(file);
    }
    // count drawings of the chart, a point more each.
    void Draw(int count)
    {
        for (int i = 0; i < count; ++i) {
            series->AppendValue(i);
            TBitmap window;
            testkit::RenderToBitmap(*chart, window);
        }
    }

    TLineSeries* series = nullptr;
    std::filesystem::path file;

private:
    std::string stem_;
};
