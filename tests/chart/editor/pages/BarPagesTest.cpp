// The bar page and its "Stack" page inside the series form: loading, the style, round and cone
// controls, the stack tab with its late gallery, and the origin edit.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/editor/pages/series/StackBarSeriesEditor.h"
#include "chart/series/BarSeries.h"
#include "chart/series/HorizBarSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages/PageHost.h"

namespace {

using BarPages = PageHost;

// Drives the bar page and its embedded stack page through the series form, checking both what
// opening loads into the controls and what a changed control writes back. A test sets up a series,
// opens its page, changes controls as a user would and then reads the series property. What the
// page should load has to be set before Open, since loading takes the values from the series at
// that moment. Both galleries are filled late, one when its tab is shown and one after messages
// have run, so their samples cannot be read straight after Open.
TEST_F(BarPages, LoadingWritesNothingNotEvenACone)
{
    TBarSeries& bar = Add<TBarSeries>();
    bar.SetConePercent(50);
    bar.SetMarksOnBar(true);
    bar.SetMarksLocation(mlEnd);
    bar.SetBarStyle(bsBevel);
    bar.SetStackGroup(3);
    bar.SetMultiBar(mbStacked);
    bar.SetSeriesColor(clRed);
    // The snapshot comes after the last setter and before Open, so a write made while the controls
    // load shows up as a difference. Cone 50 with style bsBevel is the telling pair: if loading
    // the track bar acted like a user's move, the style would turn into bsCone.
    const String before = Stored(bar);
    TBarSeriesEditor* page = Open<TBarSeriesEditor>(bar);
    ASSERT_NE(page, nullptr);
    // Runs the messages left waiting by Open, so that a late write is caught by the comparison as
    // well.
    testkit::Pump(20);
    EXPECT_EQ(Stored(bar), before);
    EXPECT_EQ(page->TBCone->Position(), 50);
    // The rows of the style combo follow the order of the style enumeration, so the enum value is
    // the row number. A new style has to be added at the same place in both.
    EXPECT_EQ(page->CBBarStyle->ItemIndex(), static_cast<int>(bsBevel));
    EXPECT_TRUE(page->EBevel->Enabled());
    EXPECT_TRUE(page->cbLocation->Enabled());
    EXPECT_FALSE(page->CBDefColor->Checked());
    // A user's move of the cone track bar writes it, and a cone between 1 and 99 makes a cone.
    page->TBCone->SetPosition(40);
    EXPECT_EQ(bar.ConePercent(), 40);
    EXPECT_EQ(bar.BarStyle(), bsCone);
}

TEST_F(BarPages, ControlsWriteTheirPropertyAndEnableTheirNeighbours)
{
    TBarSeries& bar = Add<TBarSeries>();
    TBarSeriesEditor& page = *Open<TBarSeriesEditor>(bar);
    page.CBColorEach->SetChecked(true);
    EXPECT_TRUE(bar.ColorEachPoint());
    EXPECT_FALSE(page.BBarColor->Enabled());
    page.CBBarSideMargins->SetChecked(false);
    EXPECT_FALSE(bar.SideMargins());
    page.cbMarksOnBar->SetChecked(true);
    EXPECT_TRUE(bar.MarksOnBar());
    // The location combo is enabled by the box at once, without reopening the page.
    EXPECT_TRUE(page.cbLocation->Enabled());
    Choose(*page.cbLocation, "End");
    EXPECT_EQ(bar.MarksLocation(), mlEnd);
    page.SEBarwidth->SetText("45");
    EXPECT_EQ(bar.BarWidthPercent(), 45);
    // Cylinder is chosen before Bevel so that the bevel edit is seen both disabled and enabled
    // again by the combo.
    Choose(*page.CBBarStyle, "Cylinder");
    EXPECT_EQ(bar.BarStyle(), bsCilinder);
    EXPECT_FALSE(page.EBevel->Enabled());
    Choose(*page.CBBarStyle, "Bevel");
    EXPECT_TRUE(page.EBevel->Enabled());
    // "Default" puts the automatic colour back and disables itself.
    bar.SetSeriesColor(clGreen);
    // The colour was set on the series directly, so the button's click handler is run by hand to
    // make the page take it up and enable "Default".
    page.BBarColorClick(page.BBarColor);
    EXPECT_TRUE(page.CBDefColor->Enabled());
    page.CBDefColor->SetChecked(true);
    EXPECT_FALSE(bar.IsSeriesColorStored());
    EXPECT_FALSE(page.CBDefColor->Enabled());
}

TEST_F(BarPages, RoundSelectsRoundRectangleAndUncheckingItRectangle)
{
    TBarSeries& bar = Add<TBarSeries>();
    // A pyramid is neither of the two styles the box switches between, so bsRectangle after
    // unchecking shows that the earlier style is not brought back.
    bar.SetBarStyle(bsPyramid);
    TBarSeriesEditor& page = *Open<TBarSeriesEditor>(bar);
    EXPECT_FALSE(page.cbBarRound->Enabled());
    page.CBRound->SetChecked(true);
    EXPECT_EQ(bar.BarStyle(), bsRoundRectangle);
    EXPECT_TRUE(page.cbBarRound->Enabled());
    Choose(*page.cbBarRound, "Both Ends");
    EXPECT_EQ(bar.BarRound(), brBothEnds);
    page.CBRound->SetChecked(false);
    EXPECT_EQ(bar.BarStyle(), bsRectangle);
    EXPECT_FALSE(page.ERoundSize->Enabled());
    // Choosing "Round Rectangle" in the style combo checks the box.
    Choose(*page.CBBarStyle, "Round Rectangle");
    EXPECT_TRUE(page.CBRound->Checked());
}

TEST_F(BarPages, TheStyleGalleryHoldsOneBarPerStyle)
{
    THorizBarSeries& bar = Add<THorizBarSeries>();
    bar.SetBarStyle(bsArrow);
    TBarSeriesEditor& page = *Open<TBarSeriesEditor>(bar);
    ShowTab(*page.PageControl1, page.TabStyle);
    TChartGalleryPanel& gallery = *page.BarGallery;
    ASSERT_EQ(gallery.Charts().Count(), 15);
    // The position in the gallery is the style's enum value, the same rule as for the combo rows.
    EXPECT_EQ(gallery.Charts().IndexOf(gallery.SelectedChart()), static_cast<int>(bsArrow));
    // The cast succeeds only if the sample has the class of the edited series; a plain vertical
    // bar here would fail.
    auto* sample = dynamic_cast<THorizBarSeries*>(gallery.GetChart(7)->GetSeriesAt(0));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->BarStyle(), bsCone);
    // Filling the gallery must leave the edited series at bsArrow; only the click on chart 3 may
    // change it, and the combo then follows to row 3.
    EXPECT_EQ(bar.BarStyle(), bsArrow);
    testkit::Click(*gallery.GetChart(3));
    EXPECT_EQ(bar.BarStyle(), bsCilinder);
    EXPECT_EQ(page.CBBarStyle->ItemIndex(), 3);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "bar-style.png"));
}

TEST_F(BarPages, StackIsTheSecondTabAndItsGalleryComesOneTickLater)
{
    TBarSeries& bar = Add<TBarSeries>();
    Add<TBarSeries>();
    bar.SetMultiBar(mbStacked);
    Open<TBarSeriesEditor>(bar);
    TTabSheet* stack = Tab("Stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->PageIndex(), 1);
    auto* page = PageIn<TStackBarSeriesEditor>(stack);
    ASSERT_NE(page, nullptr);
    // Holds only as long as nothing pumps messages between Open and this line.
    EXPECT_EQ(page->MultiBarGallery->Charts().Count(), 0);
    // The group edit belongs to mbStacked and the self stack position to mbSelfStack; choosing
    // "Self Stack" further down swaps the two.
    EXPECT_TRUE(page->EGroup->Enabled());
    EXPECT_FALSE(page->CBSelfStackPos->Enabled());
    // The tick comes when the messages run; a busy machine may need a few rounds.
    for (int round = 0; round < 100 && page->MultiBarGallery->Charts().Count() == 0; ++round) testkit::Pump(10);
    ASSERT_EQ(page->MultiBarGallery->Charts().Count(), 6);
    EXPECT_EQ(page->MultiBarGallery->Charts().IndexOf(page->MultiBarGallery->SelectedChart()), 2);
    // Opening the same series again keeps one "Stack" tab.
    host->ClassEditor()->Hide();
    host->ClassEditor()->Show();
    int stacks = 0;
    // Each comparison adds 0 or 1, so the sum is the number of tabs with that caption.
    for (int i = 0; i < host->PageSeries->PageCount(); ++i) stacks += host->PageSeries->Pages(i)->Caption() == "Stack";
    EXPECT_EQ(stacks, 1);
    Choose(*page->CBMultiBar, "Self Stack");
    EXPECT_EQ(bar.MultiBar(), mbSelfStack);
    EXPECT_FALSE(page->EGroup->Enabled());
    EXPECT_TRUE(page->CBSelfStackPos->Enabled());
    // No messages are pumped after the choice, so the gallery selection has to move from 2 to 5
    // within the combo's own change event.
    EXPECT_EQ(page->MultiBarGallery->Charts().IndexOf(page->MultiBarGallery->SelectedChart()), 5);
    host->PageSeries->SetActivePage(stack);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "bar-stack.png"));
}

TEST_F(BarPages, ATextThatIsNoNumberKeepsTheOrigin)
{
    TBarSeries& bar = Add<TBarSeries>();
    bar.SetUseYOrigin(true);
    bar.SetYOrigin(12.5);
    Open<TBarSeriesEditor>(bar);
    auto& page = *PageIn<TStackBarSeriesEditor>(Tab("Stack"));
    EXPECT_EQ(page.EYOrigin->Text(), "12.5");
    // These include texts a user passes through while typing, such as "-" on the way to "-7". The
    // origin is not set again between the rounds, so one text wrongly read as 0 would fail here.
    for (const char* text : {"", "-", "abc", "1e"}) {
        page.EYOrigin->SetText(text);
        EXPECT_DOUBLE_EQ(bar.YOrigin(), 12.5) << text;
    }
    page.EYOrigin->SetText("-7");
    EXPECT_DOUBLE_EQ(bar.YOrigin(), -7);
    page.CBYOrigin->SetChecked(false);
    EXPECT_FALSE(bar.UseYOrigin());
    EXPECT_FALSE(page.EYOrigin->Enabled());
}

}  // namespace
