#pragma once
// Fixtures of the 3-D grid series tests: the engine for each suite, a chart on the recording
// canvas, and grids filled node by node.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/support/RecordingChart.h"

using Grid3DSuite = TChartUnitSuite<StartGrid3DUnits, StopGrid3DUnits>;

// The grid units with chart files, for the tests that write and read them.
class Grid3DFileSuite : public Grid3DSuite {
public:
    static void SetUpTestSuite()
    {
        Grid3DSuite::SetUpTestSuite();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartFileUnit();
        Grid3DSuite::TearDownTestSuite();
    }
};

class TGridChart : public TRecordingChart {
public:
    explicit TGridChart(bool view3D = true) : TRecordingChart(view3D) {}
    void Rotate(int rotation)
    {
        chart.View3DOptions()->SetOrthogonal(false);
        chart.View3DOptions()->SetRotation(rotation);
    }
    std::vector<std::string> Calls(const char* name) const { return CallsStartingWith(name); }
};

// Nodes x = 1..nx, z = 1..nz with Y from value(x, z).
template <class S>
void FillGrid(S& s, int nx, int nz, const std::function<double(int, int)>& value)
{
    for (int z = 1; z <= nz; ++z)
        for (int x = 1; x <= nx; ++x) s.InsertPoint3D(x, value(x, z), z);
}

// The chart drawn, as 32-bit pixels row by row: two pictures are the same when these are.
inline std::vector<Byte> ChartPixels(TChart& chart)
{
    TBitmap bitmap;
    testkit::RenderToBitmap(chart, bitmap);
    bitmap.SetPixelFormat(pf32bit);
    std::vector<Byte> pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + 4 * bitmap.Width());
    return pixels;
}

// The fast brush (set by add on the series it puts in the chart, owned by the chart's owner)
// paints the same picture as the canvas brush: a 240 x 160 chart in perspective at rotation 345,
// on both canvases.
inline void ExpectFastBrushKeepsThePicture(const std::function<void(TChart& chart, bool fast)>& add)
{
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        std::vector<std::vector<Byte>> pictures;
        for (const bool fast : {false, true}) {
            TOwnedPtr<TComponent> root(new TComponent(nullptr));
            auto* chart = new TChart(root.get());
            chart->SetCanvasClassName(canvasClass);
            chart->SetBounds(0, 0, 240, 160);
            chart->View3DOptions()->SetOrthogonal(false);
            chart->View3DOptions()->SetRotation(345);
            add(*chart, fast);
            pictures.push_back(ChartPixels(*chart));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
    }
}
