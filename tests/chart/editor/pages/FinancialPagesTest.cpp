// The candle, high-low, point and figure, histogram and error pages: style enabling, the tabs
// they add, numbers typed as text, the error style rows and the error colour.
#include <gtest/gtest.h>

#include "chart/canvas/ZebPen.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/editor/pages/series/FinancialSeriesEditors.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/series/StatisticSeriesEditors.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/ErrorSeries.h"
#include "chart/series/HighLowSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/PointFigureSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/pages/PageHost.h"

namespace {

using FinancialPages = PageHost;

// Opens the candle, high-low, point and figure, histogram and error pages and checks three things:
// which controls a style enables, which pen, brush or pointer an embedded tab edits, and what
// typed text writes. Radio rows go through this helper, which sets the row and then runs the click
// handler by hand, so the page reacts even if setting the row raises no event. Embedded editors
// are looked up after their tab has been shown. Their pen or brush is compared by address, because
// the editor has to work on the series' own object.
void ClickRow(TRadioGroup& group, int row)
{
    group.SetItemIndex(row);
    group.OnClick()(&group);
}

TEST_F(FinancialPages, CandleStylesEnableTheirControls)
{
    TCandleSeries& candle = Add<TCandleSeries>(0);
    candle.FillWithSamples(6);
    // Automatic size keeps the width edit disabled, as the end of the test shows, so it must be
    // off for the width column of the table to mean anything.
    candle.SetAutoSize(false);
    TCandleEditor& page = *Open<TCandleEditor>(candle);
    // The order makes the flags move: the open and close boxes go off, on, off, off and the 3-D
    // boxes off, off, on, on. A state left over from the style before would therefore fail.
    const struct {
        int row;
        TCandleStyle style;
        bool openClose, draw3D, width;
    } cases[] = {{3, csLine, false, false, false},
                 {1, csCandleBar, true, false, true},
                 {0, csCandleStick, false, true, true},
                 {2, csOpenClose, false, true, true}};
    for (const auto& c : cases) {
        ClickRow(*page.RGStyle, c.row);
        EXPECT_EQ(candle.CandleStyle(), c.style) << c.row;
        EXPECT_EQ(page.CBShowOpen->Enabled(), c.openClose) << c.row;
        EXPECT_EQ(page.CBShowClose->Enabled(), c.openClose) << c.row;
        EXPECT_EQ(page.CBDraw3D->Enabled(), c.draw3D) << c.row;
        EXPECT_EQ(page.CBDark3D->Enabled(), c.draw3D) << c.row;
        EXPECT_EQ(page.SEWidth->Enabled(), c.width) << c.row;
    }
    // The table ends on row 2, which leaves the width edit enabled for this typing.
    page.SEWidth->SetText("9");
    EXPECT_EQ(candle.CandleWidth(), 9);
    page.CBAutoSize->SetChecked(true);
    EXPECT_FALSE(page.SEWidth->Enabled());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "candle-options.png"));
}

TEST_F(FinancialPages, HighLowPageWritesAndEachTabEditsItsOwnPart)
{
    THighLowSeries& series = Add<THighLowSeries>(0);
    series.FillWithSamples(6);
    const String before = Stored(series);
    THighLowEditor& page = *Open<THighLowEditor>(series);
    EXPECT_EQ(Stored(series), before);
    EXPECT_EQ(page.CBColorEach->Checked(), series.ColorEachPoint());
    page.CBColorEach->SetChecked(!series.ColorEachPoint());
    EXPECT_EQ(series.ColorEachPoint(), page.CBColorEach->Checked());
    page.TBTransp->SetPosition(35);
    EXPECT_EQ(series.Transparency(), 35);
    EXPECT_EQ(page.LTransp->Caption(), "35");

    // Exactly one of pen and brush is set in a row, and that decides which dialog is expected. A
    // null sub means that the editor sits directly on the outer tab, as with "Lines".
    const struct {
        TTabSheet* tab;
        TPageControl* sub;
        TTabSheet* subTab;
        TZebPen* pen;
        TZebBrush* brush;
    } tabs[] = {{page.TabHigh, page.PageHigh, page.TabHighBorder, series.HighPen(), nullptr},
                {page.TabHigh, page.PageHigh, page.TabHighPattern, nullptr, series.HighBrush()},
                {page.TabLow, page.PageLow, page.TabLowBorder, series.LowPen(), nullptr},
                {page.TabLow, page.PageLow, page.TabLowPattern, nullptr, series.LowBrush()},
                {page.TabLines, nullptr, page.TabLines, series.Pen(), nullptr}};
    for (const auto& t : tabs) {
        // The outer tab is shown before the inner one, as a user would reach it.
        ShowTab(*page.PageControl1, t.tab);
        if (t.sub) ShowTab(*t.sub, t.subTab);
        if (t.pen) {
            auto* editor = PageIn<TPenDialog>(t.subTab);
            ASSERT_NE(editor, nullptr) << t.subTab->Name();
            // High and low each have their own pen and brush, so comparing addresses catches a tab
            // that edits the other part.
            EXPECT_EQ(editor->Pen(), t.pen) << t.subTab->Name();
        } else {
            auto* editor = PageIn<TBrushDialog>(t.subTab);
            ASSERT_NE(editor, nullptr) << t.subTab->Name();
            EXPECT_EQ(editor->Brush(), t.brush) << t.subTab->Name();
        }
        // A second visit embeds nothing more.
        ShowTab(*page.PageControl1, t.tab);
        EXPECT_EQ(t.subTab->ControlCount(), 1) << t.subTab->Name();
    }
}

TEST_F(FinancialPages, PointAndFigureTabsAndTexts)
{
    TPointFigureSeries& pf = Add<TPointFigureSeries>(0);
    pf.SetBoxSize(2);
    pf.SetReversalAmount(3);
    TPointFigureEditor& page = *Open<TPointFigureEditor>(pf);
    ASSERT_NE(Tab("Up"), nullptr);
    ASSERT_NE(Tab("Down"), nullptr);
    EXPECT_LT(Tab("Down")->PageIndex(), Tab("Up")->PageIndex());
    // The "Up" tab must edit the up symbol; a swap with "Down" would look the same on screen until
    // something is changed.
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Up"))->Pointer(), pf.UpSymbol());
    page.EBoxSize->SetText("2.5");
    EXPECT_DOUBLE_EQ(pf.BoxSize(), 2.5);
    // Both edits get the same unreadable text, and the series keeps 2.5 and 3 through all the
    // rounds; nothing falls back to 0.
    for (const char* text : {"", "-", "x1"}) {
        page.EBoxSize->SetText(text);
        page.EReversal->SetText(text);
        EXPECT_DOUBLE_EQ(pf.BoxSize(), 2.5) << text;
        EXPECT_DOUBLE_EQ(pf.ReversalAmount(), 3) << text;
    }
}

TEST_F(FinancialPages, HistogramTransparencyWritesOnlyOnceShown)
{
    THistogramSeries& histogram = Add<THistogramSeries>();
    // This page is created without the form and never shown. The owning pointer frees it at the
    // end of the test.
    TOwnedPtr<THistogramSeriesEditor> alone(new THistogramSeriesEditor(nullptr));
    // The tag carries the address of the series. With it set, the page could reach the histogram,
    // so the transparency staying 0 is due to the page not having been shown.
    alone->SetTag(reinterpret_cast<std::int64_t>(&histogram));
    alone->Edit1->SetText("40");
    EXPECT_EQ(histogram.Transparency(), 0);
    THistogramSeriesEditor& page = *Open<THistogramSeriesEditor>(histogram);
    // The same text as above, now on a shown page, is written.
    page.Edit1->SetText("40");
    EXPECT_EQ(histogram.Transparency(), 40);
    page.CBUseOrigin->SetChecked(true);
    EXPECT_TRUE(histogram.UseYOrigin());
    EXPECT_TRUE(page.EOrigin->Enabled());
}

TEST_F(FinancialPages, ErrorBarsShowThreeStyleRowsAndABarTab)
{
    TErrorBarSeries& bars = Add<TErrorBarSeries>(0);
    // Set before Open, so that row 1 is what the page loads and not a default.
    bars.SetErrorStyle(essBottom);
    TErrorSeriesEditor& page = *Open<TErrorSeriesEditor>(bars);
    // Error bars get three rows where the error series in the next test gets six, so a row number
    // means nothing without the kind of series.
    ASSERT_EQ(page.RGStyle->Items()->Count(), 3);
    EXPECT_EQ(page.RGStyle->Items()->Get(0), "&Top");
    EXPECT_EQ(page.RGStyle->ItemIndex(), 1);
    ClickRow(*page.RGStyle, 0);
    EXPECT_EQ(bars.ErrorStyle(), essTop);
    ASSERT_NE(Tab("Bar"), nullptr);
    // The tab holds the same page class that edits ordinary bar series.
    EXPECT_NE(PageIn<TBarSeriesEditor>(Tab("Bar")), nullptr);
}

TEST_F(FinancialPages, TheErrorColourIsTheSeriesColour)
{
    TErrorSeries& error = Add<TErrorSeries>(0);
    TErrorSeriesEditor& page = *Open<TErrorSeriesEditor>(error);
    EXPECT_EQ(page.RGStyle->Items()->Count(), 6);
    ClickRow(*page.RGStyle, 2);
    EXPECT_EQ(error.ErrorStyle(), essLeftRight);
    // The button edits the series itself and not the pen, which is why the olive set next arrives
    // as the series colour.
    EXPECT_EQ(page.BColor->LinkedObject(), &error);
    page.BColor->SetSymbolColor(clOlive);
    EXPECT_EQ(error.SeriesColor(), clOlive);
    // A pen colour picked on "Border" is the series colour too.
    ShowTab(*page.PageControl1, page.TabBorder);
    auto* pen = PageIn<TPenDialog>(page.TabBorder);
    ASSERT_NE(pen, nullptr);
    error.ErrorPen()->SetColor(clNavy);
    // The pen is recoloured directly and the handler run by hand, in place of a user's pick. The
    // page has to carry the pen's navy over to the series, replacing the olive from above.
    pen->BColorClick(pen->BColor);
    EXPECT_EQ(error.SeriesColor(), clNavy);
}

}  // namespace
