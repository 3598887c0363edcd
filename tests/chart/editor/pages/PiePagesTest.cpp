// The pie, donut, circled and framed border pages: radii and their "Auto" boxes, the palette
// combo, the "Other" grouping edits, the donut's wrapping hole and the tabs each page adds.
#include <gtest/gtest.h>

#include "chart/core/Legend.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/LegendPage.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/FramedBorderEditor.h"
#include "chart/editor/pages/series/PieSeriesEditor.h"
#include "chart/series/FramedBorder.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PieSettings.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "tests/chart/editor/BindingsCheck.h"
#include "tests/chart/editor/pages/PageHost.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

using PiePages = PageHost;

// Opens pie and donut series in the series form and edits them through the class page and the
// pages it brings along: the circled page on a tab of the series form, the frame and group legend
// pages on tabs of its own. Tests find an embedded page with Tab and PageIn, change a control and
// read the series straight away, as there is no Apply step. The frame and legend tabs are shown
// before their page is looked up. The last test opens a pie page without the series form, where
// the circled page goes to the pie page itself.
TEST_F(PiePages, ThePiePageAddsCircledAndLoadsWithoutWriting)
{
    TPieSeries& pie = Add<TPieSeries>();
    // Just the X radius is customised, so its Auto box must load unticked and the Y one ticked.
    pie.SetCustomXRadius(40);
    pie.OtherSlice()->SetStyle(poBelowValue);
    pie.OtherSlice()->SetValue(12);
    const String before = Stored(pie);
    TPieSeriesEditor* page = Open<TPieSeriesEditor>(pie);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(pie), before);
    TTabSheet* circled = Tab("Circled");
    ASSERT_NE(circled, nullptr);
    EXPECT_EQ(circled->PageIndex(), 1);
    auto& radii = *PageIn<TCircledSeriesEditor>(circled);
    EXPECT_FALSE(radii.CBAutoXR->Checked());
    EXPECT_TRUE(radii.CBAutoYR->Checked());
    EXPECT_TRUE(page->EOtherValue->Enabled());
    EXPECT_EQ(page->EOtherValue->Text(), "12");
    host->PageSeries->SetActivePage(circled);
    radii.PageControl1->SetActivePage(radii.PageControl1->Pages(1));
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "pie-circled.png"));
}

TEST_F(PiePages, RadiusZeroChecksAutoAndAutoWritesZero)
{
    TPieSeries& pie = Add<TPieSeries>();
    Open<TPieSeriesEditor>(pie);
    auto& page = *PageIn<TCircledSeriesEditor>(Tab("Circled"));
    host->PageSeries->SetActivePage(Tab("Circled"));
    page.Edit2->SetText("60");
    EXPECT_EQ(pie.CustomXRadius(), 60);
    EXPECT_FALSE(page.CBAutoXR->Checked());
    // Zero is the stored form of "Auto", and the link works both ways: typing 0 ticks the box, and
    // ticking the Y box further down turns 35 into 0 in the series and in the edit.
    page.Edit2->SetText("0");
    EXPECT_EQ(pie.CustomXRadius(), 0);
    EXPECT_TRUE(page.CBAutoXR->Checked());
    page.Edit3->SetText("35");
    EXPECT_EQ(pie.CustomYRadius(), 35);
    page.CBAutoYR->SetChecked(true);
    EXPECT_EQ(pie.CustomYRadius(), 0);
    EXPECT_EQ(page.Edit3->Text(), "0");
    page.TBRotation->SetPosition(90);
    EXPECT_EQ(pie.RotationAngle(), 90);
}

TEST_F(PiePages, PaletteAndOtherSliceEdits)
{
    TPieSeries& pie = Add<TPieSeries>();
    chart->SetColorPaletteIndex(2);
    TPieSeriesEditor& page = *Open<TPieSeriesEditor>(pie);
    // "Default" takes row 0 and stands for palette index -1, so a row is the palette index plus
    // one: index 2 shows as row 3.
    EXPECT_EQ(page.CBPalette->ItemIndex(), 3);
    EXPECT_EQ(page.CBPalette->Items()->Get(0), "Default");
    Choose(*page.CBPalette, 0);
    EXPECT_EQ(chart->ColorPaletteIndex(), -1);
    Choose(*page.CBOther, "Below Value");
    EXPECT_EQ(pie.OtherSlice()->Style(), poBelowValue);
    EXPECT_TRUE(page.EOtherValue->Enabled());
    page.EOtherValue->SetText("25");
    EXPECT_DOUBLE_EQ(pie.OtherSlice()->Value(), 25);
    // An empty box or a lone minus may be the start of a number, so both pass without a refusal
    // and the value stays 25. "abc" cannot become one: it is refused and the box goes back to
    // "25".
    for (const char* text : {"", "-"}) {
        page.EOtherValue->SetText(text);
        EXPECT_DOUBLE_EQ(pie.OtherSlice()->Value(), 25) << text;
    }
    EXPECT_EQ(RefusedTyping(*page.EOtherValue, "abc"), NotANumber("abc", "floating point"));
    EXPECT_EQ(page.EOtherValue->Text(), "25");
    EXPECT_DOUBLE_EQ(pie.OtherSlice()->Value(), 25);
    page.EOtherLabel->SetText("Rest");
    EXPECT_EQ(pie.OtherSlice()->Text(), "Rest");
    Choose(*page.CBOther, "None");
    EXPECT_FALSE(page.EOtherValue->Enabled());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "pie-options.png"));
    Choose(*page.CBEdgeStyle, "None");
    EXPECT_EQ(pie.EdgeStyle(), edNone);
    Choose(*page.CBEdgeStyle, "Curved");
    EXPECT_EQ(pie.EdgeStyle(), edCurved);
    // A single colour and a palette exclude each other: with colour-each off, the colour button is
    // enabled and the palette combo disabled.
    page.CBColorEach->SetChecked(false);
    EXPECT_TRUE(page.BColor->Enabled());
    EXPECT_FALSE(page.CBPalette->Enabled());
}

TEST_F(PiePages, TheFrameTabEditsTheSeriesFrame)
{
    TPieSeries& pie = Add<TPieSeries>();
    TPieSeriesEditor& page = *Open<TPieSeriesEditor>(pie);
    ShowTab(*page.PageControl1, page.TabFrame);
    auto* frame = PageIn<TFramedBorderEditor>(page.TabFrame);
    ASSERT_NE(frame, nullptr);
    frame->CBFrameVisible->SetChecked(!pie.Frame()->Visible());
    EXPECT_EQ(pie.Frame()->Visible(), frame->CBFrameVisible->Checked());
    frame->RGStyle->SetItemIndex(1);
    // The click handler is called explicitly after the index is set. Row 1 is the style that is
    // not circled.
    frame->RGStyle->OnClick()(frame->RGStyle);
    EXPECT_FALSE(pie.Frame()->Circled());
    frame->EWidth->SetText("20");
    EXPECT_EQ(pie.Frame()->Width(), 20);
}

// The pages other round series embed: their bound controls show and write their subject's values.
TEST_F(PiePages, EmbeddedCircledAndFramePagesKeepTheirBindings)
{
    TPieSeries& pie = Add<TPieSeries>();
    TPieSeriesEditor& page = *Open<TPieSeriesEditor>(pie);
    ShowTab(*page.PageControl1, page.TabFrame);
    // PageIn gives nullptr for a page that is not there, so each entry is checked before use.
    TCustomForm* embedded[] = {PageIn<TCircledSeriesEditor>(Tab("Circled")), PageIn<TFramedBorderEditor>(page.TabFrame)};
    for (TCustomForm* form : embedded) {
        ASSERT_NE(form, nullptr);
        // The result has to be above zero, so a page for which the check returns nothing fails as
        // well.
        EXPECT_GT(bindingscheck::CheckBindings(*form), 0) << form->ClassName();
    }
}

TEST_F(PiePages, TheGroupLegendTabEditsTheOtherSliceLegend)
{
    TPieSeries& pie = Add<TPieSeries>();
    TPieSeriesEditor& page = *Open<TPieSeriesEditor>(pie);
    ShowTab(*page.PageControl3, page.TabGroupLegend);
    auto* legendPage = PageIn<TFormZebLegend>(page.TabGroupLegend);
    ASSERT_NE(legendPage, nullptr);
    // The legend page must work on the legend of the "Other" slice, a different object from the
    // chart's legend, which has to stay visible throughout.
    EXPECT_EQ(legendPage->Legend(), pie.OtherSlice()->Legend());
    const bool shown = pie.OtherSlice()->Legend()->Visible();
    legendPage->CBShow->SetChecked(!shown);
    EXPECT_EQ(pie.OtherSlice()->Legend()->Visible(), !shown);
    EXPECT_EQ(chart->Legend()->Visible(), true) << "the chart's own legend was edited";
    // Showing the tab a second time must reuse the embedded page; a second copy would raise the
    // control count to 2.
    ShowTab(*page.PageControl3, page.TabGroupLegend);
    EXPECT_EQ(page.TabGroupLegend->ControlCount(), 1);
}

TEST_F(PiePages, TheDonutHoleWrapsAndTheTabsStandInOrder)
{
    TDonutSeries& donut = Add<TDonutSeries>();
    donut.SetDonutPercent(95);
    TDonutSeriesEditor* page = Open<TDonutSeriesEditor>(donut);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Tab("Circled"), nullptr);
    ASSERT_NE(Tab("Donut"), nullptr);
    EXPECT_EQ(Tab("Circled")->PageIndex(), 1);
    EXPECT_EQ(Tab("Donut")->PageIndex(), 2);
    // For a donut the form's class page is the donut editor, and the pie page moves to the "Donut"
    // tab behind "Circled".
    EXPECT_NE(PageIn<TPieSeriesEditor>(Tab("Donut")), nullptr);
    // From 95 the first press gives 100, the next wraps to 0, and a press back wraps to 100 again.
    page->UDDonut->Press(btNext);
    EXPECT_EQ(donut.DonutPercent(), 100);
    page->UDDonut->Press(btNext);
    EXPECT_EQ(donut.DonutPercent(), 0);
    page->UDDonut->Press(btPrev);
    EXPECT_EQ(donut.DonutPercent(), 100);
}

TEST_F(PiePages, APiePageOutsideASeriesFormShowsCircledOnItsOwnTab)
{
    TPieSeries& pie = Add<TPieSeries>();
    auto* page = new TPieSeriesEditor(form.get());
    page->SetParent(form.get());
    page->SetBounds(0, 0, 380, 200);
    // The page receives its series as a pointer in Tag, which is set before Show so that it is
    // there when the page loads.
    page->SetTag(reinterpret_cast<std::int64_t>(&pie));
    page->Show();
    ASSERT_NE(page->CircledPage(), nullptr);
    TWinControl* tab = page->CircledPage()->Parent();
    ASSERT_NE(tab, nullptr);
    // The cast is unchecked and relies on the circled page's parent being a tab sheet. The next
    // check tells that the sheet belongs to the pie page's own page control.
    EXPECT_EQ(static_cast<TTabSheet*>(tab)->Caption(), "Circled");
    EXPECT_EQ(static_cast<TTabSheet*>(tab)->PageControl(), page->PageControl1);
}

}  // namespace
