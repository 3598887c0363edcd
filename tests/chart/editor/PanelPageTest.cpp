// The editor's Panel tab on a live chart: the percent rule of the margins, pixel margins, the
// colour's default box, nothing written while the page fills, and the embedded editors following
// the panel the page serves.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <functional>

#include "chart/canvas/Shadow.h"
#include "chart/core/Chart.h"
#include "chart/core/ZebPanelExtended.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// The tests set margins, colours or bevels on the base fixture's chart, then open the Panel tab
// and type into its boxes. They compare the chart's property with the control, since a refused
// value must leave both as they were.
class PanelPageTest : public ChartTabTest {
protected:
    void OpenPanel(const std::function<void(TFormZebPanel&)>& action) { OpenTab(&TChartEditForm::TabPanel, action); }
};

TEST_F(PanelPageTest, PercentMarginsOfOppositeSidesStayBelowAHundred)
{
    chart->SetMarginUnits(muPercent);
    chart->SetMarginLeft(40);
    chart->SetMarginRight(5);
    OpenPanel([&](TFormZebPanel& page) {
        // With left at 40, a right margin is taken only while the sum stays below 100: 70 gives
        // 110 and 60 gives exactly 100, so both are refused and the 5 stays, while 59 gives 99 and
        // is kept. The refused values come first, while 5 is still there to fall back on.
        const struct {
            const char* typed;
            int kept;
        } cases[] = {{"70", 5}, {"60", 5}, {"59", 59}};
        for (const auto& c : cases) {
            page.SERightMa->SetText(c.typed);
            EXPECT_EQ(chart->MarginRight(), c.kept) << c.typed;
            EXPECT_EQ(page.UDRightMa->Position(), c.kept) << c.typed;
        }
        chart->SetMarginBottom(4);
        page.SETopMa->SetText("95");
        // 95 and 4 make 99. Counted with the left margin of 40 it would be 135 and refused.
        EXPECT_EQ(chart->MarginTop(), 95) << "top and bottom count together, not with left";
        EXPECT_EQ(page.UDTopMa->Min(), 0);
    });
}

TEST_F(PanelPageTest, PixelMarginsGoNegative)
{
    OpenPanel([&](TFormZebPanel& page) {
        // The rows follow the order of the unit values, so the value serves as the row. The
        // handler is called by hand to stand in for the user's pick.
        page.CBMarUnits->SetItemIndex(muPixels);
        page.CBMarUnitsChange(page.CBMarUnits);
        EXPECT_EQ(chart->MarginUnits(), muPixels);
        EXPECT_EQ(page.UDLeftMa->Min(), -2000);
        EXPECT_EQ(page.UDLeftMa->Max(), 2000);
        // The lowest value the pixel range allows, so the bound itself must be accepted.
        page.SELeftMa->SetText("-2000");
        EXPECT_EQ(chart->MarginLeft(), -2000);
        page.SERightMa->SetText("150");
        EXPECT_EQ(chart->MarginRight(), 150);
    });
}

TEST_F(PanelPageTest, DefaultBoxIsDisabledOnTheDefaultColour)
{
    chart->SetColor(clBtnFace);
    OpenPanel([&](TFormZebPanel& page) {
        EXPECT_TRUE(page.CBColorDef->Checked());
        EXPECT_FALSE(page.CBColorDef->Enabled());
        // The colour dialog takes its answer as a decimal number in text form. The handler is in
        // place only for the one click and is put back straight after it.
        const TDialogHandler previous = SetDialogHandler([](const TDialogRequest& r) {
            if (r.Kind == dkColorDialog && r.Value) *r.Value = IntToStr(static_cast<int>(clRed));
            return IDOK;
        });
        page.BPanelColor->Click();
        SetDialogHandler(previous);
        EXPECT_EQ(chart->Color(), clRed);
        EXPECT_FALSE(page.CBColorDef->Checked());
        EXPECT_TRUE(page.CBColorDef->Enabled());
        // Checking the box restores the default colour and disables the box again, as there is
        // nothing left to reset.
        page.CBColorDef->SetChecked(true);
        EXPECT_EQ(chart->Color(), clBtnFace);
        EXPECT_FALSE(page.CBColorDef->Enabled());
    });
}

TEST_F(PanelPageTest, BevelsAndRoundBorderWriteOnlyWhileShown)
{
    chart->SetBevelWidth(3);
    {
        // A page not shown yet fills its boxes and writes nothing back.
        TOwnedPtr<TFormZebPanel> hidden(new TFormZebPanel(nullptr, chart));
        hidden->FillFromPanel(chart);
        EXPECT_EQ(hidden->UDPanelWi->Position(), 3);
        // The same two edits are made again below on the shown page, where the 7 and the 30 do
        // reach the chart.
        hidden->SEPanelWi->SetText("7");
        hidden->TBRound->UserMoved(30);
        EXPECT_EQ(chart->BevelWidth(), 3);
        EXPECT_EQ(chart->BorderRound(), 0);
    }
    OpenPanel([&](TFormZebPanel& page) {
        Pick(*page.PageControl1, page.TabBorders);
        page.SEPanelWi->SetText("7");
        EXPECT_EQ(chart->BevelWidth(), 7);
        page.TBRound->UserMoved(30);
        EXPECT_EQ(chart->BorderRound(), 30);
        EXPECT_EQ(page.LRound->Caption(), "30");
        page.CBOuter->SetItemIndex(bvLowered);
        page.CBOuterChange(page.CBOuter);
        EXPECT_EQ(chart->BevelOuter(), bvLowered);
        EXPECT_NE(page.BorderEditor(), nullptr);
    });
}

TEST_F(PanelPageTest, EmbeddedEditorsFollowAnotherPanel)
{
    // The form owns this second chart, so the test does not delete it.
    auto* other = new TChart(form.get());
    OpenPanel([&](TFormZebPanel& page) {
        // Both tabs are visited first so that their embedded editors exist before the page is
        // given another panel.
        for (TTabSheet* tab : {page.TabShadow, page.TabEmboss}) Pick(*page.PageControl1, tab);
        ASSERT_NE(page.EmbossEditor(), nullptr);
        EXPECT_EQ(page.EmbossEditor()->Shadow(), chart->Emboss());
        // Refilling must also rebind the editors already made. One still holding the first chart's
        // shadow would go on editing the wrong panel.
        page.FillFromPanel(other);
        EXPECT_EQ(page.ShadowEditor()->Shadow(), other->Shadow());
        EXPECT_EQ(page.EmbossEditor()->Shadow(), other->Emboss());
    });
}

}  // namespace
