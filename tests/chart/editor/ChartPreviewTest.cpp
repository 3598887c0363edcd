// The print preview dialog on a chart with a PDF printer: margins refused when opposite sides reach
// a hundred percent, proportional printing turned off by an edit or a drag and back on, Reset, the
// user's orientation kept on later openings, and printing.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <vector>
#include <stdlib.h>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartPreview.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/editor/PreviewPanelEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Printers.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Drives the print preview dialog on a chart of one line series, with a PDF file standing for the
// printer. SetUp() fixes known margins and the output file, WithPreview() opens the dialog for one
// action and closes it again, and the tests compare the dialog's controls, the chart's print
// settings and the rendered page. Tests of modal dialogs register a callback with OnNextModal
// first and then open the dialog, since the callback works on it while it is open. Printer
// settings are shared by the whole process, so TearDown() puts them back.
class ChartPreviewTest : public ChartTabTest {
protected:
    void SetUp() override
    {
        ChartTabTest::SetUp();
        Printer()->SetOutputFileName((folder / "page.pdf").string());
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        // A zigzag of 0, 5, 1, 6, 2, 7, 3, 8, 4 that starts again at the tenth point, so the line
        // has an uneven shape on the page.
        for (int i = 0; i < 20; ++i) series->AppendValue((i * 5) % 9);
        // With proportional printing off, the margins of 10 below are the state that Reset is
        // expected to go back to. A test that needs it on sets it before opening the preview.
        chart->SetPrintProportional(false);
        chart->SetPrintMargins(TRect{10, 10, 10, 10});
    }
    void TearDown() override
    {
        // The printer object outlives the test. A file name or orientation left in it would reach
        // the tests that run next.
        Printer()->SetOutputFileName("");
        Printer()->SetOrientation(poPortrait);
        ChartTabTest::TearDown();
    }
    // Shows a preview of the chart, hands it to action and closes it.
    void WithPreview(const std::function<void(TChartPreview&)>& action)
    {
        TOwnedPtr<TChartPreview> preview(new TChartPreview(form.get()));
        // The dialog receives its chart as a pointer in its tag, so the tag must be set before
        // Show().
        preview->SetTag(reinterpret_cast<std::int64_t>(chart));
        preview->Show();
        // Lets pending window messages run, so the action meets a dialog that has settled.
        testkit::Pump(20);
        action(*preview);
        preview->Close();
    }
};

TEST_F(ChartPreviewTest, OppositeMarginsStayBelowAHundred)
{
    chart->SetPrintMargins(TRect{30, 10, 10, 10});
    WithPreview([&](TChartPreview& p) {
        EXPECT_EQ(p.UDLeftMa->Position(), 30);
        const struct {
            const char* typed;
            int kept;
        } cases[] = {{"69", 69}, {"70", 69}, {"95", 69}, {"20", 20}};
        // The cases build on each other. With 30 on the left, 69 makes 99 and is kept; 70 makes
        // exactly 100 and 95 makes 125, so both leave 69 in place; 20 is accepted again.
        for (const auto& c : cases) {
            p.SERightMa->SetText(c.typed);
            EXPECT_EQ(chart->PrintMargins().Right, c.kept) << c.typed;
            EXPECT_EQ(p.UDRightMa->Position(), c.kept) << c.typed;
        }
    });
}

TEST_F(ChartPreviewTest, AnEditTurnsProportionalOffAndTickingItBackDisablesReset)
{
    // Set before the dialog opens, as its check box and the Reset button take their first state
    // from the chart.
    chart->SetPrintProportional(true);
    WithPreview([&](TChartPreview& p) {
        EXPECT_TRUE(p.CBProp->Checked());
        EXPECT_FALSE(p.BReset->Enabled());
        // Changing the text alone is enough: the new margin reaches the chart without Enter or a
        // button.
        p.SETopMa->SetText("25");
        EXPECT_EQ(chart->PrintMargins().Top, 25);
        EXPECT_FALSE(p.CBProp->Checked());
        EXPECT_FALSE(chart->PrintProportional());
        EXPECT_TRUE(p.BReset->Enabled());
        p.CBProp->SetChecked(true);
        EXPECT_TRUE(chart->PrintProportional());
        EXPECT_FALSE(p.BReset->Enabled());
    });
}

TEST_F(ChartPreviewTest, DraggingOnThePageUpdatesTheEditsAndResetGoesBack)
{
    WithPreview([&](TChartPreview& p) {
        TZebPreviewPanel& page = *p.PreviewPanel();
        TBitmap shot;
        // The picture itself is not looked at; rendering makes sure the page has been drawn before
        // its chart rectangle is asked for.
        testkit::RenderToBitmap(page, shot);
        const TRect r = page.ChartRectOnPaper();
        // Half way down the left edge, clear of the corners, so the drag moves one side only.
        const int y = (r.Top + r.Bottom) / 2;
        testkit::MouseDown(page, mbLeft, r.Left, y);
        testkit::MouseMove(page, r.Left + 30, y);
        testkit::MouseUp(page, mbLeft, r.Left + 30, y);
        // How many percent 30 pixels make depends on the page's size on screen, so the test asks
        // only for growth and for the edit to agree with the chart.
        EXPECT_GT(chart->PrintMargins().Left, 10);
        EXPECT_EQ(p.UDLeftMa->Position(), chart->PrintMargins().Left);
        EXPECT_FALSE(p.CBProp->Checked());
        EXPECT_TRUE(p.BReset->Enabled());
        p.BReset->Click();
        EXPECT_EQ(chart->PrintMargins(), (TRect{10, 10, 10, 10}));
        EXPECT_EQ(p.UDLeftMa->Position(), 10);
        EXPECT_FALSE(p.BReset->Enabled());
    });
}

TEST_F(ChartPreviewTest, LaterOpeningsKeepTheUsersOrientation)
{
    WithPreview([&](TChartPreview& p) {
        p.Orientation->SetItemIndex(0);
        // The handler is called directly, so the choice is applied as after a click by the user.
        p.OrientationClick(p.Orientation);
        EXPECT_EQ(Printer()->Orientation(), poPortrait);
    });
    // This is a new dialog, the first having been freed, so the orientation it shows must have
    // been kept outside the form.
    WithPreview([&](TChartPreview& p) {
        EXPECT_EQ(Printer()->Orientation(), poPortrait);
        EXPECT_EQ(p.Orientation->ItemIndex(), 0);
    });
}

TEST_F(ChartPreviewTest, PrinterSetupShowsTheOrientationChosenThere)
{
    WithPreview([&](TChartPreview& p) {
        // Setup is offered only with a printer of the system; a PDF file is none.
        EXPECT_EQ(p.BSetupPrinter->Enabled(), !Printer()->Printers().empty());
        // Starts from portrait, so the landscape found at the end can only come from the setup
        // dialog.
        p.Orientation->SetItemIndex(0);
        p.OrientationClick(p.Orientation);
        // Answers the setup dialog as a user who chose landscape and pressed OK. Dialogs of other
        // kinds are cancelled, so an unexpected one cannot block the test.
        const TDialogHandler previous = SetDialogHandler([](const TDialogRequest& r) {
            if (r.Kind != dkPrinterSetupDialog) return IDCANCEL;
            *r.Value = "-1,landscape";
            return IDOK;
        });
        // Called directly instead of clicked, because the button is disabled on a machine without
        // printers.
        p.BSetupPrinterClick(p.BSetupPrinter);
        // The handler is global, so it is put back before the checks.
        SetDialogHandler(previous);
        EXPECT_EQ(Printer()->Orientation(), poLandscape);
        EXPECT_EQ(p.Orientation->ItemIndex(), 1);
    });
}

TEST_F(ChartPreviewTest, TheMarginsSectionOpensCollapsedAndTheArrowsToggleIt)
{
    WithPreview([&](TChartPreview& p) {
        // Either way no control peeks out cut or lies over another.
        auto shownWhole = [&p] {
            // A new walk for each call keeps findings from the collapsed state out of the report
            // on the expanded one. An empty report means nothing was found.
            layoutcheck::Walk walk;
            walk.Explore(p);
            return walk.Report();
        };
        // Collapsed, the group ends 2 pixels above its first margin control, so the rest lies
        // outside it and must be hidden too.
        EXPECT_EQ(p.GroupMargins->Height(), p.ShowMargins->Top() - 2);
        EXPECT_TRUE(p.TriDown->Visible());
        EXPECT_FALSE(p.TriUp->Visible());
        EXPECT_FALSE(p.ShowMargins->Visible());
        EXPECT_EQ(shownWhole(), "");
        EXPECT_TRUE(testkit::RenderToPng(p, ::testing::TempDir() + "preview_collapsed.png"));
        testkit::Click(*p.TriDown);
        EXPECT_EQ(p.GroupMargins->Height(), 168);
        EXPECT_TRUE(p.TriUp->Visible());
        EXPECT_FALSE(p.TriDown->Visible());
        EXPECT_TRUE(p.ShowMargins->Visible() && p.CBProp->Visible());
        EXPECT_EQ(shownWhole(), "");
        testkit::Click(*p.TriUp);
        EXPECT_EQ(p.GroupMargins->Height(), p.ShowMargins->Top() - 2);
        EXPECT_FALSE(p.CBProp->Visible());
    });
}

TEST_F(ChartPreviewTest, PrintMakesOnePage)
{
    const auto file = folder / "printed.pdf";
    // Replaces the file chosen in SetUp(), so the pages counted below come from this print alone.
    Printer()->SetOutputFileName(file.string());
    WithPreview([&](TChartPreview& p) {
        ASSERT_TRUE(p.BPrint->Enabled());
        p.BPrint->Click();
    });
    // Counted after the preview has closed, when printing is over and the file is complete.
    EXPECT_EQ(PdfPages(file), 1);
}

TEST_F(ChartPreviewTest, PanelEditorSetsThePreviewsOptions)
{
    WithPreview([&](TChartPreview& p) {
        // Must exist before the click on Button1, which does not return until this callback has
        // closed the dialog with its result.
        OnNextModal<TFormPreviewPanelEditor> modal([&](TFormPreviewPanelEditor& e) {
            EXPECT_EQ(e.Panel(), p.PreviewPanel());
            EXPECT_TRUE(e.CBAllowMove->Checked());
            e.CBAllowResize->SetChecked(false);
            e.RGOrientation->SetItemIndex(ppoLandscape);
            e.PageControl1->SetActivePage(e.TabPanel);
            // Runs the page change handler, which the check below needs to find the panel page
            // filled.
            e.PageControl1Change(e.PageControl1);
            EXPECT_EQ(e.TabPanel->ControlCount(), 1) << "the panel page for the preview itself";
            return mrOk;
        });
        p.Button1->Click();
        // The options are read after the dialog has closed with mrOk, so they show what was really
        // passed to the preview.
        EXPECT_FALSE(p.PreviewPanel()->AllowResize());
        EXPECT_EQ(p.PreviewPanel()->Orientation(), ppoLandscape);
    });
}

TEST_F(ChartPreviewTest, TheEditorsPrintTabEmbedsThePreviewWithoutClose)
{
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        d.MainPage->SetActivePage(d.TabPrint);
        d.MainPageChange(d.MainPage);
        // The count is checked first, since asking an empty tab for its first control would be out
        // of range.
        auto* preview = d.TabPrint->ControlCount() ? dynamic_cast<TChartPreview*>(d.TabPrint->Controls(0)) : nullptr;
        // An EXPECT with an if behind it: a fatal ASSERT returns without a value, which a callback
        // that returns a modal result cannot do.
        EXPECT_NE(preview, nullptr);
        if (preview) {
            EXPECT_EQ(preview->Chart(), chart);
            EXPECT_FALSE(preview->PanelClose->Visible());
        }
        return mrCancel;
    });
    editor->OpenEditorDialog();
}

// The Print tab's "Panel..." opens over the editor, wherever the user moved it, not over the
// middle of the screen where the main window stands.
TEST_F(ChartPreviewTest, ThePrintTabsPanelDialogOpensOverTheEditor)
{
    // Filled inside the nested callbacks and compared once both dialogs are closed.
    TRect editorAt, dialogAt;
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        // Moves the editor into the screen's corner, so that its centre and the screen's are
        // different places.
        d.SetBounds(0, 0, d.Width(), d.Height());
        editorAt = d.BoundsRect();
        d.MainPage->SetActivePage(d.TabPrint);
        d.MainPageChange(d.MainPage);
        auto* preview = d.TabPrint->ControlCount() ? dynamic_cast<TChartPreview*>(d.TabPrint->Controls(0)) : nullptr;
        if (!preview) return mrCancel;
        // Registered only now that the editor is open, so the next modal dialog is the one the
        // button below opens.
        OnNextModal<TFormPreviewPanelEditor> panel([&](TFormPreviewPanelEditor& e) {
            dialogAt = e.BoundsRect();
            return mrOk;
        });
        preview->Button1->Click();
        return mrCancel;
    });
    editor->OpenEditorDialog();
    // A default rectangle is empty, so one that is still empty means the inner callback was not
    // reached.
    ASSERT_FALSE(dialogAt.IsEmpty()) << "the dialog never showed";
    // Centres are compared, not corners, as the dialogs differ in size. One pixel is allowed for
    // halving odd widths and heights.
    EXPECT_NEAR(dialogAt.Left + dialogAt.Width() / 2, editorAt.Left + editorAt.Width() / 2, 1);
    EXPECT_NEAR(dialogAt.Top + dialogAt.Height() / 2, editorAt.Top + editorAt.Height() / 2, 1);
}

// The page shows the chart as it is now: after changes made on other tabs and after each change
// of the page's own settings.
TEST_F(ChartPreviewTest, ThePrintPageFollowsTheChartAndItsSettings)
{
    // A visible gradient would cover the panel colour that this test looks for.
    chart->Gradient()->SetVisible(false);
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        auto showPrint = [&] {
            d.MainPage->SetActivePage(d.TabPrint);
            d.MainPageChange(d.MainPage);
        };
        showPrint();
        auto* preview = d.TabPrint->ControlCount() ? dynamic_cast<TChartPreview*>(d.TabPrint->Controls(0)) : nullptr;
        EXPECT_NE(preview, nullptr);
        if (!preview) return mrCancel;
        TZebPreviewPanel& page = *preview->PreviewPanel();
        const TZebGradient& back = *page.Gradient();
        EXPECT_TRUE(back.Visible());
        EXPECT_EQ(back.Direction(), gdFromTopLeft);
        EXPECT_EQ(back.EndColor(), clGray);
        // Counts lime pixels within the chart's rectangle on the sheet, so the colours around it
        // do not matter. The top byte of each pixel is masked off before comparing, as it is not
        // part of the colour.
        auto limePixels = [&] {
            TBitmap shot;
            testkit::RenderToBitmap(page, shot);
            const TRect r = page.ChartRectOnPaper();
            int count = 0;
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x)
                    if ((shot.Canvas()->Pixels(x, y) & 0xFFFFFF) == clLime) ++count;
            return count;
        };
        // The starting count of zero proves that any lime found later comes from the panel colour.
        EXPECT_EQ(limePixels(), 0);
        // The panel colour changed on the Panel tab shows when the Print tab comes back.
        d.MainPage->SetActivePage(d.TabChart);
        d.MainPageChange(d.MainPage);
        chart->SetColor(clLime);
        showPrint();
        // Kept so that switching the background off and on again can be held to the exact same
        // count.
        const int lime = limePixels();
        EXPECT_GT(lime, 0);
        // Without the background the colour goes; with it, it comes back.
        preview->CBPrintPanel->SetChecked(false);
        EXPECT_EQ(limePixels(), 0);
        preview->CBPrintPanel->SetChecked(true);
        EXPECT_EQ(limePixels(), lime);
        // Less detail draws the chart anew, from fewer pixels.
        TBitmap before, after;
        testkit::RenderToBitmap(page, before);
        preview->Resolution->SetPosition(30);
        testkit::RenderToBitmap(page, after);
        // Counts changed pixels only, as the exact picture at a lower detail is not fixed.
        int differing = 0;
        const TRect r = page.ChartRectOnPaper();
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (before.Canvas()->Pixels(x, y) != after.Canvas()->Pixels(x, y)) ++differing;
        EXPECT_GT(differing, 0);
        return mrCancel;
    });
    editor->OpenEditorDialog();
    // A global that the check box works on and that outlives the dialog, so it is set back for the
    // tests that follow.
    PrintPanelBackground = true;
}

// A pager's overview is part of the chart: the page shows it where the chart shows it, below the
// plot and as wide as the chart, not small over the plot's corner.
TEST_F(ChartPreviewTest, APagersOverviewSitsOnThePageWhereItSitsOnTheChart)
{
    auto* pager = new TScrollPagerTool(form.get());
    pager->SetParentChart(chart);
    pager->SetSeries(chart->GetSeriesAt(0));
    form->Show();
    TBitmap direct;
    testkit::RenderToBitmap(*chart, direct);
    // A colour found nowhere else on the chart, made opaque on the next line, so the band's pixels
    // keep it unblended and can be matched exactly.
    pager->ColorBandTool()->SetColor(clFuchsia);
    pager->ColorBandTool()->SetTransparency(0);
    // The band's extent as a fraction of the picture it lies in.
    struct Extent {
        // Starts inside out, so the first matching pixel sets all four edges. If none matches,
        // left stays 1 and right 0, which the ASSERT_LT below catches.
        double left = 1, top = 1, right = 0, bottom = 0;
    };
    auto bandIn = [](TBitmap& shot, const TRect& r) {
        Extent e;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if ((shot.Canvas()->Pixels(x, y) & 0xFFFFFF) == clFuchsia) {
                    // Fractions make pictures of different sizes comparable: a pixel 30 to the
                    // right in a rectangle 300 wide gives 0.1, as does one 15 to the right in 150.
                    const double fx = double(x - r.Left) / r.Width(), fy = double(y - r.Top) / r.Height();
                    e = {std::min(e.left, fx), std::min(e.top, fy), std::max(e.right, fx), std::max(e.bottom, fy)};
                }
        return e;
    };
    testkit::RenderToBitmap(*chart, direct);
    const Extent onChart = bandIn(direct, TRect{0, 0, direct.Width(), direct.Height()});
    ASSERT_LT(onChart.left, onChart.right);
    WithPreview([&](TChartPreview& p) {
        TZebPreviewPanel& page = *p.PreviewPanel();
        TBitmap shot;
        testkit::RenderToBitmap(page, shot);
        const Extent onPage = bandIn(shot, page.ChartRectOnPaper());
        // The edges are compared in pairs. The tolerance of 0.03 leaves room for rounding to whole
        // pixels on the smaller page.
        for (const auto& [chartEdge, pageEdge] : {std::pair{onChart.left, onPage.left}, {onChart.top, onPage.top},
                                                  {onChart.right, onPage.right}, {onChart.bottom, onPage.bottom}})
            EXPECT_NEAR(pageEdge, chartEdge, 0.03);
    });
}

// "S&mooth" draws the page from a picture of the chart at the print detail, averaged down to the
// page's size; without smoothing the same picture is only stretched.
TEST_F(ChartPreviewTest, SmoothShowsThePageFromAPictureAveragedToItsSize)
{
    WithPreview([](TChartPreview& p) {
        TZebPreviewPanel& page = *p.PreviewPanel();
        // What the window shows of the chart on the sheet.
        auto shown = [&page] {
            // Gives the window time to repaint after a setting has changed, since the shot below
            // takes what it shows.
            testkit::Pump(20);
            TBitmap shot;
            testkit::ShownToBitmap(page, shot);
            const TRect r = page.ChartRectOnPaper();
            std::vector<TColor> pixels;
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) pixels.push_back(shot.Canvas()->Pixels(x, y));
            return pixels;
        };
        auto differing = [](const std::vector<TColor>& a, const std::vector<TColor>& b) {
            int count = 0;
            // Stops at the shorter list, so pictures of unequal size cannot lead past the end of
            // either.
            for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i];
            return count;
        };
        auto colours = [](const std::vector<TColor>& pixels) {
            return std::set<TColor>(pixels.begin(), pixels.end()).size();
        };
        EXPECT_FALSE(p.CBBitmap->Checked());
        const std::vector<TColor> drawn = shown();
        // Makes sure there is a real picture to compare; with too few pixels the limits of 100
        // below would say little.
        ASSERT_GT(drawn.size(), 1000u);
        testkit::Click(*p.CBBitmap);
        EXPECT_TRUE(page.AsBitmap());
        const std::vector<TColor> smooth = shown();
        EXPECT_GT(differing(drawn, smooth), 100);
        // Only the smoothing goes off. The page is still drawn from a bitmap, so the difference
        // found next comes from the scaling alone.
        page.SetSmoothBitmap(false);
        const std::vector<TColor> stretched = shown();
        EXPECT_GT(differing(smooth, stretched), 100);
        // Averaging makes the in-between colours that plain stretching drops.
        EXPECT_GT(colours(smooth), colours(stretched));
    });
}

TEST_F(ChartPreviewTest, ThePagesChartMarginPenAndShadowComeBackFromAStream)
{
    TOwnedPtr<TZebPreviewPanel> page(new TZebPreviewPanel(form.get()));
    page->SetName("Page");
    page->SetPanel(chart);
    page->Margins()->SetColor(clRed);
    page->PaperShadow()->SetSize(9);
    // The text names the chart instead of containing it, so the panel is streamed as a reference.
    EXPECT_NE(ComponentToText(page.get()).find("Panel = Chart1"), String::npos);
    TMemoryStream stream;
    WriteComponentToStream(stream, page.get());
    // Back to the start, as writing left the position behind the component.
    stream.Seek(0, soBeginning);
    TOwnedPtr<TZebPreviewPanel> copy(new TZebPreviewPanel(form.get()));
    ReadComponentFromStream(stream, copy.get());
    EXPECT_EQ(copy->Margins()->Color(), clRed);
    // The style was not set above, so this is the margin pen's own starting style, unharmed by the
    // trip that carried the new colour.
    EXPECT_EQ(copy->Margins()->Style(), psDot);
    EXPECT_EQ(copy->PaperShadow()->HorizSize(), 9);
}

}  // namespace
