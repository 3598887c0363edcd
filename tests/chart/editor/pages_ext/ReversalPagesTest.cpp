// The Renko, Kagi and equi-volume pages: box size typed as text, colours, transparency, the swing
// pens and symbols, fill style, point gap and the one "Volume" tab.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/series/ReversalSeriesEditors.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using ReversalPages = ExtPageHost;

// Stored is read before and after Open, so a page that changes the saved state of the series while
// filling its controls fails before any edit is made.
TEST_F(ReversalPages, RenkoBoxSizeColoursAndTransparency)
{
    auto& renko = AddSampled<TRenkoSeries>(20);
    // The size is set ahead of Open, because the edit box has to show it from the series. The
    // snapshot below is taken after this call, so it already contains 2.5 and the comparison sees
    // only what opening did.
    renko.SetBoxSize(2.5);
    const String before = Stored(renko);
    auto& page = *Open<TRenkoSeriesEditor>(renko);
    EXPECT_EQ(Stored(renko), before);
    EXPECT_EQ(page.EBoxSize->Text(), "2.5");
    EXPECT_EQ(page.BUp->LinkedPropertyName(), "UpSwingColor");
    EXPECT_EQ(page.BDown->LinkedPropertyName(), "DownSwingColor");

    page.EBoxSize->SetText("0.75");
    EXPECT_DOUBLE_EQ(renko.BoxSize(), 0.75);
    // The size is checked after each text, so a partial number such as "1x" being taken as 1 would
    // show at once instead of being hidden by the next text.
    for (const char* text : {"", "-", "a", "1x"}) {
        page.EBoxSize->SetText(text);
        EXPECT_DOUBLE_EQ(renko.BoxSize(), 0.75) << '"' << text << '"';
    }
    // The new state is the opposite of the series' own, so the click is a real change whatever the
    // starting value. The handler is called by hand, so the check does not depend on SetChecked
    // raising it.
    page.CBDraw3D->SetChecked(!renko.Draw3D());
    page.CBDraw3D->OnClick()(page.CBDraw3D);
    EXPECT_EQ(renko.Draw3D(), page.CBDraw3D->Checked());
    page.TBTransp->SetPosition(30);
    EXPECT_EQ(renko.Transparency(), 30);
    EXPECT_EQ(page.LTransp->Caption(), "30");
    // The border tab is visited twice with the pattern tab in between. A page that built its
    // editor on every visit would end with two controls there instead of one.
    for (TTabSheet* tab : {page.TabBorder, page.TabPattern, page.TabBorder}) ShowTab(*page.PageControl1, tab);
    EXPECT_EQ(page.TabBorder->ControlCount(), 1);
    EXPECT_EQ(page.TabPattern->ControlCount(), 1);
}

TEST_F(ReversalPages, KagiPensAndSymbols)
{
    auto& kagi = AddSampled<TKagiSeries>(20);
    const String before = Stored(kagi);
    auto& page = *Open<TKagiSeriesEditor>(kagi);
    EXPECT_EQ(Stored(kagi), before);
    // The active "Up" tab has its pen editor; "Down" gets its own on the first visit.
    auto* up = PageIn<TPenDialog>(page.TabUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(page.TabDown->ControlCount(), 0);
    ShowTab(*page.PageControl1, page.TabDown);
    ASSERT_NE(PageIn<TPenDialog>(page.TabDown), nullptr);
    // The test shows neither symbol tab, so both pointer editors must exist without a visit.
    // Comparing addresses proves that they edit the series' own symbols and not copies.
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(page.TabBuy)->Pointer(), kagi.BuySymbol());
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(page.TabSell)->Pointer(), kagi.SellSymbol());
    // Going back to a tab that already has its pen editor must not add a second one.
    ShowTab(*page.PageControl1, page.TabUp);
    EXPECT_EQ(page.TabUp->ControlCount(), 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "kagi-page.png"));
}

TEST_F(ReversalPages, EquiVolumeStyleGapAndVolumeTab)
{
    auto& first = AddSampled<TEquiVolumeSeries>(10);
    auto& second = AddSampled<TEquiVolumeSeries>(10);
    auto& page = *Open<TEquiVolumeEditor>(first);
    EXPECT_EQ(page.BUpColor->LinkedPropertyName(), "UpCloseColor");
    EXPECT_EQ(page.BDownColor->LinkedPropertyName(), "DownCloseColor");
    ASSERT_NE(Tab("Volume"), nullptr);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Volume"))->Pointer(), first.VolumePointer());

    // Two different styles are chosen in turn, so at least one choice is a real change whatever
    // style the series starts with.
    Choose(*page.CBColorStyle, "Outline");
    EXPECT_EQ(first.BoxFillStyle(), bfsOutline);
    Choose(*page.CBColorStyle, "FillToClose");
    EXPECT_EQ(first.BoxFillStyle(), bfsFillToClose);

    const struct {
        const char* text;
        int gap;
    } cases[] = {{"0", 0}, {"40", 40}, {"1200", 1200}, {"5000", 1200}};
    // 0, 40 and 1200 are taken as typed, while 5000 has to leave the gap at 1200, the highest
    // value expected here.
    for (const auto& c : cases) {
        page.EPGap->SetText(c.text);
        EXPECT_EQ(first.PointGap(), c.gap) << c.text;
    }
    // Switching to another series and back keeps one "Volume" tab.
    Open<TEquiVolumeEditor>(second);
    Open<TEquiVolumeEditor>(first);
    int volumeTabs = 0;
    // Each matching caption adds 1 to the sum, so a tab left behind by either series would give 2
    // or more.
    for (int i = 0; i < host->PageSeries->PageCount(); ++i)
        volumeTabs += host->PageSeries->Pages(i)->Caption() == "Volume";
    EXPECT_EQ(volumeTabs, 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "equivolume-page.png"));
}

}  // namespace
