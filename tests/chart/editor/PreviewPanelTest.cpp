// The print preview panel: the sheet in the printer page's proportions, the chart where its print
// margins put it, edges and the whole chart dragged to new margins, and printing into a PDF file.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdlib.h>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Printers.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/core/IsolatedRegistry.h"

namespace {

class PreviewPanelTest : public ChartTabTest {
protected:
    void SetUp() override
    {
        ChartTabTest::SetUp();
        // A PDF printer: an A4 portrait page.
        Printer()->SetOutputFileName((folder / "page.pdf").string());
        Printer()->SetOrientation(poPortrait);
        form->SetBounds(0, 0, 640, 400);
        chart->SetParent(nullptr);
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        for (int i = 0; i < 20; ++i) series->AppendValue((i * 7) % 11);
        chart->SetPrintProportional(false);
        chart->SetPrintMargins(TRect{10, 10, 10, 10});
        preview = new TZebPreviewPanel(form.get());
        preview->SetParent(form.get());
        preview->SetBounds(0, 0, 600, 300);
        preview->SetPanel(chart);
        form->Show();
        testkit::Pump(20);
        TBitmap shot;
        testkit::RenderToBitmap(*preview, shot);  // lays the sheet and chart out
    }
    void TearDown() override
    {
        Printer()->SetOutputFileName("");
        ChartTabTest::TearDown();
    }

    TZebPreviewPanel* preview = nullptr;
};

TEST_F(PreviewPanelTest, PortraitSheetInAWideWindowAndTheChartAtItsMargins)
{
    const TRect paper = preview->PaperRect();
    EXPECT_EQ(paper.Top, 30);
    EXPECT_EQ(paper.Bottom - paper.Top, 240) << "80 % of the height";
    EXPECT_NEAR(paper.Left + paper.Right, 600, 1) << "centred";
    EXPECT_LT(paper.Right - paper.Left, paper.Bottom - paper.Top);
    const TRect r = preview->ChartRectOnPaper();
    const int w = paper.Right - paper.Left, h = paper.Bottom - paper.Top;
    EXPECT_EQ(r.Left, paper.Left + w / 10);
    EXPECT_EQ(r.Right, paper.Right - w / 10);
    EXPECT_EQ(r.Top, paper.Top + h / 10);
    EXPECT_EQ(r.Bottom, paper.Bottom - h / 10);
}

TEST_F(PreviewPanelTest, HitTestFindsEdgesCornersAndTheChart)
{
    const TRect r = preview->ChartRectOnPaper();
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    const struct {
        int x, y;
        TPreviewDrag mode, withoutResize;
    } cases[] = {{r.Left + 2, midY, pdLeft, pdNone},           {r.Right - 3, midY, pdRight, pdNone},
                 {midX, r.Top, pdTop, pdNone},                  {midX, r.Bottom + 4, pdBottom, pdNone},
                 {r.Left, r.Top, pdTopLeft, pdNone},            {r.Right, r.Top, pdTopRight, pdNone},
                 {r.Left, r.Bottom, pdBottomLeft, pdNone},      {r.Right, r.Bottom, pdBottomRight, pdNone},
                 {midX, midY, pdMove, pdMove},                  {r.Left - 10, midY, pdNone, pdNone}};
    for (const auto& c : cases) {
        preview->SetAllowResize(true);
        EXPECT_EQ(preview->HitTest(c.x, c.y), c.mode) << c.x << "," << c.y;
        preview->SetAllowResize(false);
        EXPECT_EQ(preview->HitTest(c.x, c.y), c.withoutResize) << c.x << "," << c.y;
    }
}

TEST_F(PreviewPanelTest, DraggingTheLeftEdgeToTheMiddleGivesFifty)
{
    bool told = false;
    preview->SetOnChangeMargins([&](TObject*, bool disable, TRect& margins) {
        told = disable;
        EXPECT_EQ(margins.Left, chart->PrintMargins().Left);
    });
    chart->SetPrintProportional(true);
    const TRect paper = preview->PaperRect();
    const TRect r = preview->ChartRectOnPaper();
    const int midY = (r.Top + r.Bottom) / 2, middle = paper.Left + (paper.Right - paper.Left + 1) / 2;
    testkit::MouseDown(*preview, mbLeft, r.Left, midY);
    testkit::MouseMove(*preview, middle, midY);
    testkit::MouseUp(*preview, mbLeft, middle, midY);
    EXPECT_EQ(chart->PrintMargins().Left, 50);
    EXPECT_FALSE(chart->PrintProportional());
    EXPECT_TRUE(told);
}

TEST_F(PreviewPanelTest, MovingPastTheSheetIsRefused)
{
    const TRect paper = preview->PaperRect();
    const TRect r = preview->ChartRectOnPaper();
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    testkit::MouseDown(*preview, mbLeft, x, y);
    testkit::MouseMove(*preview, x - 5, y);
    EXPECT_EQ(preview->ChartRectOnPaper().Left, r.Left - 5);
    const TRect before = preview->ChartRectOnPaper();
    testkit::MouseMove(*preview, x - (r.Left - paper.Left) - 3, y);  // the left edge would leave the sheet
    EXPECT_EQ(preview->ChartRectOnPaper().Left, before.Left);
    testkit::MouseUp(*preview, mbLeft, x, y);
    EXPECT_EQ(chart->PrintMargins().Right, (paper.Right - before.Right) * 100 / (paper.Right - paper.Left));
}

TEST_F(PreviewPanelTest, PrintsOnePageIntoThePdf)
{
    const auto file = folder / "printed.pdf";
    Printer()->SetOutputFileName(file.string());
    preview->Print();
    EXPECT_EQ(PdfPages(file), 1);
}

}  // namespace
