// The print preview panel: the sheet in the printer page's proportions, the chart where its print
// margins put it, edges and the whole chart dragged to new margins, and printing into a PDF file.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdlib.h>

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Printers.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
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

// The share of the pixels of r that have colour c.
double ShareOf(TBitmap& shot, const TRect& r, TColor c)
{
    int hits = 0, all = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x, ++all) hits += (shot.Canvas()->Pixels(x, y) & 0xFFFFFF) == c;
    return all ? static_cast<double>(hits) / all : 0;
}

// The share of the pixels of a in r that b has at r moved by (dx, dy).
double SameShare(TBitmap& a, TBitmap& b, const TRect& r, int dx, int dy)
{
    int same = 0, all = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x, ++all)
            same += a.Canvas()->Pixels(x, y) == b.Canvas()->Pixels(x + dx, y + dy);
    return all ? static_cast<double>(same) / all : 0;
}

TEST_F(PreviewPanelTest, TheSheetIsInThePaperColourWithItsShadowOnEitherCanvas)
{
    const TColor paper = 0x00C0F0FF, shadow = 0x00818181;
    preview->SetPaperColor(paper);
    preview->PaperShadow()->SetColor(shadow);
    preview->SetShowImage(false);
    preview->Margins()->SetVisible(false);
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "antialiased" : "GDI");
        if (smooth)
            preview->ReplaceCanvas(new TGDIPlusCanvas);
        else
            preview->ReplaceCanvas(new TZebCanvas3D);
        TBitmap shot;
        testkit::RenderToBitmap(*preview, shot);
        const TRect r = preview->PaperRect();
        EXPECT_GE(ShareOf(shot, TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, paper), 0.99);
        // The shadow right of and below the sheet, from four pixels past its corner (the outline
        // takes one of its four pixels).
        EXPECT_EQ(ShareOf(shot, TRect{r.Right + 1, r.Top + 5, r.Right + 3, r.Bottom + 2}, shadow), 1.0);
        EXPECT_EQ(ShareOf(shot, TRect{r.Left + 5, r.Bottom + 1, r.Right + 2, r.Bottom + 3}, shadow), 1.0);
        // A black outline of one pixel.
        EXPECT_EQ(ShareOf(shot, TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, clBlack), 1.0);
        EXPECT_EQ(ShareOf(shot, TRect{r.Left + 1, r.Top, r.Right - 1, r.Top + 1}, clBlack), 1.0);
    }
}

// A drag of the whole chart: with the page's picture the chart moves with the mouse; without it
// only the margin lines move over the page as it was, the chart following on release.
TEST_F(PreviewPanelTest, ADragShowsTheChartMovingOnlyWithDragImage)
{
    const TColor paper = clWhite;
    TBitmap after[2];
    for (const bool dragImage : {false, true}) {
        SCOPED_TRACE(dragImage ? "Drag Image" : "margin lines");
        preview->SetDragImage(dragImage);
        preview->Invalidate();
        testkit::Pump(20);
        TBitmap before, during;
        testkit::ShownToBitmap(*preview, before);
        const TRect paperRect = preview->PaperRect();
        const TRect r = preview->ChartRectOnPaper();
        const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2, dx = -12, dy = -8;
        testkit::MouseDown(*preview, mbLeft, x, y);
        testkit::MouseMove(*preview, x + dx / 2, y + dy / 2);
        testkit::MouseMove(*preview, x + dx, y + dy);
        testkit::Pump(20);
        testkit::ShownToBitmap(*preview, during);
        EXPECT_EQ(preview->ChartRectOnPaper().Left, r.Left + dx);
        // The chart's picture: inside its rectangle, away from where margin lines may cross it.
        const TRect inner{r.Left + 2, r.Top + 2, r.Right - 2 + dx, r.Bottom - 2 + dy};
        if (dragImage) {
            EXPECT_GE(SameShare(before, during, inner, dx, dy), 0.97) << "the picture moved with the mouse";
        } else {
            const TRect still{r.Left + 2 - dx, r.Top + 2 - dy, r.Right - 2, r.Bottom - 2};
            EXPECT_GE(SameShare(before, during, still, 0, 0), 0.97) << "the picture stayed";
            // Above the chart only the vertical margin lines cross the sheet: the old ones are gone,
            // the new ones drawn.
            const int top = paperRect.Top + 2, bottom = r.Top + dy - 3;
            ASSERT_GT(bottom, top);
            EXPECT_EQ(ShareOf(during, TRect{r.Left - 1, top, r.Left, bottom}, paper), 1.0);
            EXPECT_LT(ShareOf(during, TRect{r.Left + dx - 1, top, r.Left + dx, bottom}, paper), 0.9);
        }
        testkit::MouseUp(*preview, mbLeft, x + dx, y + dy);
        testkit::Pump(20);
        testkit::ShownToBitmap(*preview, after[dragImage]);
        // Back for the next round.
        chart->SetPrintMargins(TRect{10, 10, 10, 10});
    }
    // Released, either shows the chart at the margins the drag gave.
    EXPECT_GE(SameShare(after[0], after[1], preview->PaperRect(), 0, 0), 0.99);
}

TEST_F(PreviewPanelTest, PrintsOnePageIntoThePdf)
{
    const auto file = folder / "printed.pdf";
    Printer()->SetOutputFileName(file.string());
    preview->Print();
    EXPECT_EQ(PdfPages(file), 1);
}

}  // namespace
