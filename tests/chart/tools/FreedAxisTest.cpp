// Tools that keep an axis or a series, with that axis (series) freed under them, in the middle of a
// drag: nothing dangles. The chart paints, takes the mouse and saves in its three forms, and the
// tool keeps no reference to what went.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/SeriesMarks.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ClusterTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragTools.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/LegendTools.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "platform/rtl/Streams.h"

namespace {

// Says which of the two objects the test frees, and with it which reference the tool must have
// dropped afterwards.
enum class Freed { Axis, Series };

// The class is held as a metaclass so that one test body can create any of the tools at run time.
struct FreedCase {
    const TMetaClass* cls;
    Freed freed;
};

// Sets up a chart with one custom vertical axis and one series plotted against it. Both are kept
// as plain pointers, which the test nulls as soon as it frees the object behind them.
class FreedAxisTest : public ToolTest, public ::testing::WithParamInterface<FreedCase> {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // A custom axis is used because it can be freed while the standard ones stay, which the
        // check on the saved text relies on.
        axis = chart.CustomAxes()->AddAxis();
        axis->SetHorizontal(false);
        axis->SetStartPosition(0);
        axis->SetEndPosition(50);
        series = new TLineSeries(form.get());
        series->SetName("Series1");
        series->Marks().SetVisible(true);
        // The values are the squares 0 to 100, so 25 (reached at x = 5), the break from 10 to 30
        // and the band's end at 50 all lie within the data.
        for (int i = 0; i <= 10; ++i) series->InsertXY(i, i * i);
        series->SetParentChart(&chart);
        series->SetCustomVertAxis(axis);
        series->SetVertAxis(aCustomVertAxis);
        Frame();
    }
    // Made as the editor makes it: owned by the chart's owner, on the axis and the series.
    TZebCustomTool* Attach(const TMetaClass& cls)
    {
        // The cast is unchecked: every class listed at the end must descend from TZebCustomTool.
        auto* tool = static_cast<TZebCustomTool*>(cls.CreateComponent(form.get()));
        tool->SetName("Tool1");
        tool->SetParentChart(&chart);
        // The casts are separate tests, not a chain, so a class that matches several gets each
        // setting it can take.
        if (auto* t = dynamic_cast<TZebCustomToolAxis*>(tool)) t->SetAxis(axis);
        if (auto* t = dynamic_cast<TAxisScrollBarTool*>(tool)) t->SetAxis(axis);
        if (auto* t = dynamic_cast<TZebCustomToolSeries*>(tool)) t->SetSeries(series);
        if (auto* t = dynamic_cast<TColorBandTool*>(tool)) t->SetEndValue(50);
        // The same value the test turns into its mouse position, so the press lands on the line.
        if (auto* t = dynamic_cast<TColorLineTool*>(tool)) t->SetValue(25);
        if (auto* t = dynamic_cast<TAxisBreaksTool*>(tool)) t->Breaks()->Add(10, 30);
        return tool;
    }
    // 2 writes XML, 1 and 0 the two forms of WriteChartStream. The parameter hides the fixture's
    // form here.
    String Saved(int form) const
    {
        TMemoryStream stream;
        if (form == 2)
            WriteChartXmlStream(&chart, stream, true);
        else
            WriteChartStream(&chart, stream, true, form == 1);
        // The length is passed explicitly, so a zero byte in the stream doesn't cut the string
        // short.
        return String(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    }

    TChartAxis* axis = nullptr;
    TChartSeries* series = nullptr;
};

TEST_P(FreedAxisTest, FreedMidDragTheChartPaintsTakesTheMouseAndSaves)
{
    const FreedCase& c = GetParam();
    TZebCustomTool* tool = Attach(*c.cls);
    // Paints with the tool attached, so the pixel position worked out next belongs to the current
    // layout. It is stored as plain numbers and stays usable once the axis is gone.
    Frame();
    // A drag starting on the axis line, over the line of a colour line tool and in a band.
    const TPoint p{axis->AxisLinePosition(), axis->ValueToPixel(25)};
    testkit::MouseMove(chart, p.X, p.Y);
    testkit::MouseDown(chart, mbLeft, p.X, p.Y);
    // The button is left down on purpose: the axis or series goes while the drag is still open.
    testkit::MouseMove(chart, p.X, p.Y + 5);

    if (c.freed == Freed::Axis) {
        TObject::Free(axis);
        axis = nullptr;
    } else {
        TObject::Free(series);
        series = nullptr;
    }

    // Painting comes before any further mouse event, so a stale reference used in drawing is met
    // first, once in a normal frame and once on the recording canvas.
    Frame();
    Record();
    // Carries on the interrupted drag and ends it; the events after that make a second, complete
    // drag that starts without the freed object.
    testkit::MouseMove(chart, p.X, p.Y + 10);
    testkit::MouseUp(chart, mbLeft, p.X, p.Y + 10);
    testkit::MouseDown(chart, mbLeft, p.X, p.Y);
    testkit::MouseMove(chart, p.X + 20, p.Y);
    testkit::MouseUp(chart, mbLeft, p.X + 20, p.Y);
    Frame();
    // A tool that matches none of these casts is still tested by the painting, mouse and saving
    // around them.
    if (c.freed == Freed::Axis) {
        if (auto* t = dynamic_cast<TZebCustomToolAxis*>(tool)) {
            EXPECT_EQ(t->Axis(), nullptr);
        }
        if (auto* t = dynamic_cast<TAxisScrollBarTool*>(tool)) {
            EXPECT_EQ(t->Axis(), nullptr);
        }
    } else if (auto* t = dynamic_cast<TZebCustomToolSeries*>(tool)) {
        EXPECT_EQ(t->Series(), nullptr);
    }
    // Runs through the three forms Saved knows. The name must be found in each, which shows that
    // the tool itself outlived the object it was attached to.
    for (int f = 0; f < 3; ++f) {
        const String saved = Saved(f);
        EXPECT_NE(saved.find("Tool1"), String::npos);
        // Only the standard axes are left, and the tool names none of them.
        if (f == 1 && c.freed == Freed::Axis) {
            // Left out for a freed series, since the custom axis is then still alive and may
            // rightly be named.
            EXPECT_EQ(saved.find("AxisID"), String::npos) << saved;
        }
    }
}

// Drops the leading T and adds what is freed, as in "ColorLineToolAxis". The ending is needed
// because test names must be unique and some tools, such as the cursor, are listed for both.
std::string CaseName(const ::testing::TestParamInfo<FreedCase>& info)
{
    return std::string(info.param.cls->ClassName()).substr(1) + (info.param.freed == Freed::Axis ? "Axis" : "Series");
}

// A tool that can hold both an axis and a series has a line for each. A new tool is covered by
// adding its line and its header.
INSTANTIATE_TEST_SUITE_P(
    AxisOrSeries, FreedAxisTest,
    ::testing::Values(FreedCase{&TColorLineTool::StaticClass(), Freed::Axis},
                      FreedCase{&TColorBandTool::StaticClass(), Freed::Axis},
                      FreedCase{&TGridBandTool::StaticClass(), Freed::Axis},
                      FreedCase{&TAxisArrowTool::StaticClass(), Freed::Axis},
                      FreedCase{&TAxisScrollTool::StaticClass(), Freed::Axis},
                      FreedCase{&TAxisScrollBarTool::StaticClass(), Freed::Axis},
                      FreedCase{&TAxisBreaksTool::StaticClass(), Freed::Axis},
                      FreedCase{&TCursorTool::StaticClass(), Freed::Axis},
                      FreedCase{&TNearestTool::StaticClass(), Freed::Axis},
                      FreedCase{&TScrollPagerTool::StaticClass(), Freed::Axis},
                      FreedCase{&TCursorTool::StaticClass(), Freed::Series},
                      FreedCase{&TNearestTool::StaticClass(), Freed::Series},
                      FreedCase{&TMarksTipTool::StaticClass(), Freed::Series},
                      FreedCase{&TDragMarksTool::StaticClass(), Freed::Series},
                      FreedCase{&TDrawLineTool::StaticClass(), Freed::Series},
                      FreedCase{&TScrollPagerTool::StaticClass(), Freed::Series},
                      FreedCase{&TFibonacciTool::StaticClass(), Freed::Series},
                      FreedCase{&TSeriesStatsTool::StaticClass(), Freed::Series},
                      FreedCase{&TSeriesBandTool::StaticClass(), Freed::Series},
                      FreedCase{&TSeriesRegionTool::StaticClass(), Freed::Series},
                      FreedCase{&TClusteringTool::StaticClass(), Freed::Series},
                      FreedCase{&TExtraLegendTool::StaticClass(), Freed::Series},
                      FreedCase{&TChartImageTool::StaticClass(), Freed::Series},
                      FreedCase{&TClipSeriesTool::StaticClass(), Freed::Series},
                      FreedCase{&TDragPointTool::StaticClass(), Freed::Series},
                      FreedCase{&TGanttTool::StaticClass(), Freed::Series},
                      FreedCase{&TPieTool::StaticClass(), Freed::Series}),
    CaseName);

}  // namespace
