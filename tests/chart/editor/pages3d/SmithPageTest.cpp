// The Smith page: the reactance symbol, colours, transparency as a bare number, the pens of the
// line and the frame circle, and the "Circled" tab added once.
#include <gtest/gtest.h>

#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/SmithSeriesEdit.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using SmithPage = Grid3DHost;

// Walks one Smith series through its whole page in a single test, so later steps start from the
// state that earlier ones left. Opening must leave the stored series unchanged, and a repeated
// FormShow must not add a second "Circled" tab.
TEST_F(SmithPage, EditsTheSmithSettings)
{
    auto& smith = AddSampled<TSmithSeries>();
    const String before = Stored(smith);
    auto* page = Open<TSmithSeriesEdit>(smith);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(smith), before);
    page->FormShow(page);
    EXPECT_EQ(TabCount("Circled"), 1);

    page->EImag->SetText("j");
    EXPECT_EQ(smith.ImagSymbol(), "j");
    // An empty symbol is a value of its own: it replaces "j" and is not ignored.
    page->EImag->SetText("");
    EXPECT_EQ(smith.ImagSymbol(), "");
    page->CBC->SetChecked(!smith.CLabels());
    EXPECT_EQ(smith.CLabels(), page->CBC->Checked());

    page->CBColorEach->SetChecked(true);
    page->CBEachLine->SetChecked(true);
    // CBEachLine was ticked while CBColorEach was on. Clearing CBColorEach disables the box, but
    // the series must keep its setting.
    page->CBColorEach->SetChecked(false);
    EXPECT_FALSE(page->CBEachLine->Enabled());
    EXPECT_TRUE(smith.ColorEachLine());

    page->TBTransp->SetPosition(35);
    EXPECT_EQ(smith.Transparency(), 35);
    EXPECT_EQ(page->LTransp->Caption(), "35");

    // Each tab is shown before its pen dialog is looked up, and the two dialogs must hold
    // different pens of the series.
    ShowTab(*page->PageControl1, page->TabBorder);
    ASSERT_NE(PageIn<TPenDialog>(page->TabBorder), nullptr);
    EXPECT_EQ(PageIn<TPenDialog>(page->TabBorder)->Pen(), smith.Pen());
    ShowTab(*page->PageControl1, page->TabCircle);
    ASSERT_NE(PageIn<TPenDialog>(page->TabCircle), nullptr);
    EXPECT_EQ(PageIn<TPenDialog>(page->TabCircle)->Pen(), smith.CirclePen());
}

}  // namespace
