// Boxes sized by a rounded share whose exact size is a whole pixel and a half: each takes the even
// neighbour, as the runtime library rounds, where rounding halves away from zero is a pixel off.
#include <gtest/gtest.h>

#include <functional>

#include "chart/core/Chart.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"

namespace {

// Builds one control per case on a shared, visible form, with input sizes picked so that the exact
// share ends in a half, and compares the pixel size the control arrives at. The cases are rows of
// a table, each holding a label with the sum, a function that builds and measures, and the
// expected size. Where the input is itself derived by the control, the case checks that first.
class HalfPixelBoxes : public EditorUnitsSuite {
protected:
    // The form has room for the widest box built on it, 600 pixels, and the tallest, 405.
    void SetUp() override
    {
        form->SetBounds(0, 0, 700, 500);
        form->Show();
    }
    // The height of 300 is the number the scroll pager case divides, so changing it would lose the
    // half.
    TChart& FilledChart()
    {
        auto* chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        auto* series = new TLineSeries(form.get());
        for (int i = 0; i < 100; ++i) series->InsertXY(i, i % 7);
        series->SetParentChart(chart);
        return *chart;
    }

    // Declared before form, so it is constructed first and destroyed after the form and the
    // controls the form owns.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form{new TForm(nullptr)};
};

TEST_F(HalfPixelBoxes, HalfAPixelGoesToTheEvenNeighbour)
{
    const struct {
        const char* box;
        std::function<int()> measure;
        int expected;
    } cases[] = {
        {"scroll pager overview: host height 300 / ratio 24 = 12.5",
         [&] {
             TChart& chart = FilledChart();
             auto* pager = new TScrollPagerTool(form.get());
             pager->SetParentChart(&chart);
             pager->SetDivisionRatio(24);
             // The overview's height is read after a full repaint of the host chart, not straight
             // after the ratio is set.
             chart.Invalidate();
             chart.Repaint();
             return pager->SubChartTChart()->Height();
         },
         12},
        {"gallery cell height: cell width 101 x aspect 0.5 = 50.5",
         [&] {
             auto* panel = new TChartGalleryPanel(form.get());
             panel->SetParent(form.get());
             // Without a border the full 405 pixels go into the column sum below.
             panel->SetBorderStyle(bsNone);
             panel->SetBounds(0, 0, 405, 405);  // (405 - 1) div 4 columns = 101
             panel->SetChartAspect(0.5);
             panel->AddGalleryChart(*RegisteredSeriesTypes().FindSeriesType(TLineSeries::StaticClass()));
             panel->ResizeCharts();
             // The half depends on an odd cell width: 100 x 0.5 would be exactly 50 and prove
             // nothing about rounding.
             EXPECT_EQ(panel->CellWidth(), 101);
             return panel->CellHeight();
         },
         50},
        {"print preview sheet top: client height 225 / 10 = 22.5",
         [&] {
             auto* preview = new TZebPreviewPanel(form.get());
             preview->SetParent(form.get());
             preview->SetBounds(0, 0, 600, 225);  // wider than any page: the height sets the sheet
             // Checks the input too: at a client height of 224 the share would be 22.4, with no
             // half to round.
             EXPECT_EQ(preview->ClientHeight(), 225);
             return preview->CalcPaperRect().Top;
         },
         22},
        {"error point cross-bar: size 50 % of 5 pixels = 2.5",
         [&] {
             auto* series = new TErrorPointSeries(form.get());
             series->Errors()->SetSize(50);
             series->Errors()->SetSizeUnits(ewuPercent);
             int horizontal = 0, vertical = 0;
             // Both results come back through the last two arguments. Rounding halves away from
             // zero would give 3 and 5 in place of 2 and 4.
             series->Errors()->CrossBarSizes(5, 9, horizontal, vertical);
             EXPECT_EQ(vertical, 4);  // 4.5
             return horizontal;
         },
         2},
    };
    // Each control is built when its row is measured, and a failing row does not stop the ones
    // after it.
    for (const auto& c : cases) EXPECT_EQ(c.measure(), c.expected) << c.box;
}

}  // namespace
