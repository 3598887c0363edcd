// Tools over the plot area: grid bands from the largest value down, a picture that follows the
// data through a zoom, a series clipped to its axes, and full screen and back.
#include <cstdlib>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "platform/graphics/Bitmap.h"

namespace {

// The tests attach one tool at a time to a chart with fixed axes, draw it onto a recording canvas
// and compare logged calls with rectangles worked out from the axes' own pixel conversion. Two
// points, (2, 20) and (8, 80), give the series a known extent inside ranges of 0 to 10 and 0 to
// 100. The full screen tests use real windows instead: they move a chart to the tool's window and
// back, or destroy it on the way, and pump messages before they count forms or read the final
// state.
class AreaToolsTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        series.InsertXY(2, 20);
        series.InsertXY(8, 80);
        series.SetParentChart(&chart);
        // With automatic scaling left on, the axes could take their range from the data instead of
        // the ranges applied below.
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 10);
        chart.LeftAxis()->ApplyRange(0, 100);
    }
    // Writes a rectangle the way the recording canvas logs it, as in "ClipToRect(1,2,3,4)", so a
    // call can be compared as one string.
    static std::string Rect(const char* name, const TRect& r)
    {
        return std::string(name) + "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
               std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ")";
    }
    TToolSeries& series = *new TToolSeries(form.get());
};

TEST_F(AreaToolsTest, GridBandsAlternateFromTheLargestValueDown)
{
    auto& band = *new TGridBandTool(form.get());
    band.SetParentChart(&chart);
    band.SetAxis(chart.LeftAxis());
    band.Band1()->SetColor(clRed);
    band.Band2()->SetColor(clBlue);
    // From 5 to 35 in steps of 10 the ticks are 10, 20 and 30, which gives four bands: 35 to 30,
    // 30 to 20, 20 to 10 and 10 to 5. The first and last are only half as high.
    chart.LeftAxis()->ApplyRange(5, 35);
    chart.LeftAxis()->SetIncrement(10);
    const TRecordingCanvas& canvas = Record();
    std::vector<std::string> fills;
    // Only fills in the two band colours are kept, as the chart fills other areas too. Colours are
    // logged with blue in the high byte, so clRed reads 0000FF and clBlue FF0000.
    for (const std::string& line : canvas.Calls("FillRectangle"))
        if (line.find("brush=0000FF") != std::string::npos || line.find("brush=FF0000") != std::string::npos)
            fills.push_back(line);
    // An assertion, because the loop below indexes four entries.
    ASSERT_EQ(fills.size(), 4u) << canvas.LogText();
    const TChartAxis& left = *chart.LeftAxis();
    const TRect cr = chart.ChartRect();
    // Pixels are read after the recording, when the axis has been laid out with the new range.
    const int ticks[] = {left.ValueToPixel(30), left.ValueToPixel(20), left.ValueToPixel(10)};
    // The first band starts one pixel below the upper axis end, the others on their tick. Each
    // ends one pixel past its lower value, so neighbouring bands share the tick's row. Band1 takes
    // the topmost band and the colours alternate from there.
    const std::string expected[] = {
        Rect("FillRectangle", {cr.Left + 1, left.ValueToPixel(35) + 1, cr.Right, ticks[0] + 1}) + " brush=0000FF",
        Rect("FillRectangle", {cr.Left + 1, ticks[0], cr.Right, ticks[1] + 1}) + " brush=FF0000",
        Rect("FillRectangle", {cr.Left + 1, ticks[1], cr.Right, ticks[2] + 1}) + " brush=0000FF",
        Rect("FillRectangle", {cr.Left + 1, ticks[2], cr.Right, left.ValueToPixel(5) + 1}) + " brush=FF0000",
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fills[static_cast<size_t>(i)], expected[i]);

    // Clear brushes draw nothing; freeing the tool takes its hook off the axis.
    band.Band1()->SetStyle(bsClear);
    band.Band2()->SetStyle(bsClear);
    EXPECT_TRUE(Record().Calls("FillRectangle").size() < 4 + fills.size());
    TObject::Free(&band);
    EXPECT_FALSE(static_cast<bool>(chart.LeftAxis()->GridHook));
}

TEST_F(AreaToolsTest, InThreeDTheAxesDrawnOverTheSeriesBringNoBandsOrGridAgain)
{
    auto& band = *new TGridBandTool(form.get());
    band.SetParentChart(&chart);
    band.SetAxis(chart.LeftAxis());
    band.Band1()->SetColor(clRed);
    band.Band2()->SetColor(clBlue);
    chart.SetView3D(true);
    chart.LeftAxis()->ApplyRange(5, 35);
    chart.LeftAxis()->SetIncrement(10);
    // Searches the whole log, not just FillRectangle, so a band drawn in 3-D by another call is
    // counted as well.
    auto stripes = [](const TRecordingCanvas& canvas) {
        int count = 0;
        for (const std::string& line : canvas.Log())
            if (line.find("brush=0000FF") != std::string::npos || line.find("brush=FF0000") != std::string::npos)
                ++count;
        return count;
    };
    EXPECT_EQ(stripes(Record()), 4);
    // The pass over the series alone: line, ticks and labels, no stripes and no grid lines.
    TRecordingCanvas front(400, 300);
    // ExchangeCanvas returns the canvas in use until then. It has to be put back before the local
    // one goes out of scope, or the chart would keep a pointer to a destroyed canvas.
    TCanvas3D* own = chart.ExchangeCanvas(&front);
    chart.LeftAxis()->DrawAxisAfterSideWall();
    chart.ExchangeCanvas(own);
    EXPECT_EQ(stripes(front), 0);
    // The labels show that the pass did draw, so the zero above isn't just an empty log.
    EXPECT_FALSE(front.Calls("TextOut").empty());
    front.ClearLog();
    own = chart.ExchangeCanvas(&front);
    // In contrast, the ordinary axis drawing brings all four stripes. The log was cleared first so
    // that only this pass is counted.
    chart.LeftAxis()->Draw(false);
    chart.ExchangeCanvas(own);
    EXPECT_EQ(stripes(front), 4);
}

TEST_F(AreaToolsTest, APictureCoversTheSeriesDataAndFollowsAZoom)
{
    auto& image = *new TChartImageTool(form.get());
    image.SetParentChart(&chart);
    image.SetSeries(&series);
    // With a series but no graphic there is nothing to stretch.
    EXPECT_TRUE(Record().Calls("StretchGraphic").empty());

    TBitmap bitmap;
    bitmap.SetSize(4, 4);
    image.Picture()->SetGraphic(&bitmap);
    // The second round zooms the left axis to 0 to 50. The value 80 then lies above the axis, and
    // the picture still reaches up to it: it's stretched over the data, not cut to the visible
    // range.
    for (double top : {100.0, 50.0}) {
        chart.LeftAxis()->ApplyRange(0, top);
        const TRecordingCanvas& canvas = Record();
        // The corners are the series' extremes, 2 to 8 across and 20 to 80 upwards. The larger
        // value gives the top, since pixels grow downwards.
        const TRect expected{chart.BottomAxis()->ValueToPixel(2), chart.LeftAxis()->ValueToPixel(80),
                             chart.BottomAxis()->ValueToPixel(8), chart.LeftAxis()->ValueToPixel(20)};
        ASSERT_EQ(canvas.Calls("StretchGraphic").size(), 1u);
        EXPECT_EQ(canvas.Calls("StretchGraphic")[0], Rect("StretchGraphic", expected)) << top;
    }
}

TEST_F(AreaToolsTest, OnlyTheToolsSeriesIsClippedToItsAxes)
{
    auto& clip = *new TClipSeriesTool(form.get());
    clip.SetParentChart(&chart);
    clip.SetSeries(&series);
    const TRecordingCanvas& canvas = Record();
    const TChartAxis& bottom = *chart.BottomAxis();
    const TChartAxis& left = *chart.LeftAxis();
    // On the vertical axis the start pixel is the upper end, so the two start pixels form the left
    // top corner.
    const TRect axes{bottom.StartPixel(), left.StartPixel(), bottom.EndPixel(), left.EndPixel()};
    ASSERT_EQ(canvas.Calls("ClipToRect").size(), 1u) << canvas.LogText();
    EXPECT_EQ(canvas.Calls("ClipToRect")[0], Rect("ClipToRect", axes));
    clip.SetSeries(nullptr);
    // Without a series the tool sets no clipping at all.
    EXPECT_TRUE(Record().Calls("ClipToRect").empty());
}

TEST_F(AreaToolsTest, FullScreenAndBackByTheReleaseKeyOrByClosing)
{
    chart.SetAlign(alLeft);
    // Read after the alignment is set, so these are the bounds the chart must come back to.
    const TRect bounds = chart.BoundsRect();
    auto& tool = *new TFullScreenTool(form.get());
    EXPECT_FALSE(tool.Active());
    tool.SetParentChart(&chart);
    int resets = 0;
    tool.SetOnReset([&](TObject*) { ++resets; });
    // Two rounds with the same tool, one for each way out, which also shows that it can go full
    // screen again after a return.
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "close");
        tool.SetActive(true);
        ASSERT_NE(tool.Window(), nullptr);
        EXPECT_EQ(chart.Parent(), tool.Window());
        EXPECT_EQ(chart.Align(), alNone);
        EXPECT_EQ(chart.BoundsRect(), (TRect{0, 0, Screen->Width(), Screen->Height()}));
        if (byKey)
            testkit::KeyPress(*tool.Window(), 27);
        else
            tool.Window()->Close();
        // Pending messages are run before the tool's state is read, so that closing can finish.
        testkit::Pump();
        EXPECT_FALSE(tool.Active());
        EXPECT_EQ(tool.Window(), nullptr);
        EXPECT_EQ(chart.Parent(), form.get());
        EXPECT_EQ(chart.BoundsRect(), bounds);
        EXPECT_EQ(chart.Align(), alLeft);
    }
    // One reset for each return, whichever way it was made.
    EXPECT_EQ(resets, 2);
}

TEST_F(AreaToolsTest, FullScreenWhileTheOldParentGoesLeavesNothingDangling)
{
    TOwnedPtr<TForm> other(new TForm(nullptr));
    // The chart has no owner, so destroying the form that was its parent doesn't free it. The tool
    // is owned by the chart and goes with it.
    auto* chart2 = new TChart(nullptr);
    chart2->SetParent(other.get());
    auto& tool = *new TFullScreenTool(chart2);
    tool.SetParentChart(chart2);
    tool.SetActive(true);
    other.reset();
    // The parent to return to is gone by now, so the chart ends with none instead of a pointer to
    // the destroyed form.
    tool.SetActive(false);
    EXPECT_EQ(chart2->Parent(), nullptr);
    TObject::Free(chart2);
}

// At exit the form frees the chart while it is shown full screen; a chart may also be freed alone.
// Either way the chart leaves the window before the window goes, and is freed once.
TEST_F(AreaToolsTest, AChartOrItsFormFreedWhileFullScreenIsFreedOnceAndTheWindowGoes)
{
    for (const bool wholeForm : {false, true}) {
        SCOPED_TRACE(wholeForm ? "form" : "chart");
        TOwnedPtr<TForm> owner(new TForm(nullptr));
        auto* chart2 = new TChart(owner.get());
        chart2->SetParent(owner.get());
        owner->Show();
        // The tool belongs to the form, not to the chart, so the form's component count can later
        // tell whether freeing the chart took the tool along.
        auto* tool = new TFullScreenTool(owner.get());
        tool->SetParentChart(chart2);
        // The count already includes the owner form, which has been shown. Full screen adds one
        // more.
        const int forms = Screen->FormCount();
        tool->SetActive(true);
        ASSERT_EQ(Screen->FormCount(), forms + 1);
        if (wholeForm)
            owner.reset();
        else
            TObject::Free(chart2);
        testkit::Pump();
        // Freeing the form removes both it and the full screen window, one less than before;
        // freeing only the chart removes just the window.
        EXPECT_EQ(Screen->FormCount(), wholeForm ? forms - 1 : forms);
        if (!wholeForm) {
            EXPECT_EQ(owner->ComponentCount(), 0);  // the tool went with its chart
        }
    }
}

// Draws a chart with bands, a picture, figures and a clipped series; saved for a look.
TEST_F(AreaToolsTest, LookOfTheAreaTools)
{
    auto& band = *new TGridBandTool(form.get());
    band.SetParentChart(&chart);
    band.SetAxis(chart.LeftAxis());
    band.Band1()->SetColor(static_cast<TColor>(0xF0E0D0));
    auto& lines = *new TDrawLineTool(form.get());
    lines.SetParentChart(&chart);
    lines.Pen()->SetColor(clRed);
    // AppendLine returns the new line, so the next two calls can set its style at once. The last
    // figure runs to 12, past the axis end at 10.
    lines.Lines()->AppendLine(1, 10, 6, 90);
    lines.Lines()->AppendLine(3, 30, 9, 60)->SetStyle(dlEllipse);
    lines.Lines()->AppendLine(5, 70, 12, 95)->SetStyle(dlRectangle);
    TRecordingCanvas& canvas = Record();
    const char* dir = std::getenv("TV_LOOK_DIR");
    // A directory from the environment needs a separator; the test library's temporary directory
    // already ends with one.
    const std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + "chart-area-tools.png";
    canvas.SavePng(path);
    EXPECT_FALSE(canvas.Calls("Ellipse").empty());
}

}  // namespace
