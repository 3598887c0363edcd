// The bar join and line point pages (the bar and pointer pages with their own pen buttons), the
// equalizer page and the image bar page.
#include <gtest/gtest.h>

#include "chart/editor/PenDialog.h"
#include <cstdio>

#include "chart/canvas/ZebPicture.h"
#include "chart/editor/pages/series/EqualizerSeriesEditor.h"
#include "chart/editor/pages/series/ImageBarSeriesEditor.h"
#include "chart/editor/pages/series/VariantSeriesEditors.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/graphics/Bitmap.h"
#include "chart/series_ext/stats/PointBarVariants.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using VariantPages = ExtPageHost;

// The join page is the bar page plus one pen button. The test checks the added button and also
// that the inherited part is bound to the same series and still adds its "Stack" tab.
TEST_F(VariantPages, BarJoinIsTheBarPageWithItsJoinPen)
{
    auto& bars = AddSampled<TBarJoinSeries>();
    const String before = Stored(bars);
    auto* page = Open<TBarJoinEditor>(bars);
    ASSERT_NE(page, nullptr);
    // Opening the page may only read: the stored form of the series must equal the one taken
    // before.
    EXPECT_EQ(Stored(bars), before);
    ASSERT_NE(page->BJoin, nullptr);
    EXPECT_EQ(page->BJoin->Parent(), page->TabOptions);
    // The button holds the series' pen itself, so a change made through it takes effect without
    // being copied back.
    EXPECT_EQ(page->BJoin->Pen(), bars.JoinPen());
    EXPECT_EQ(page->Series(), &bars);
    EXPECT_NE(Tab("Stack"), nullptr);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "bar-join-page.png"));
}

// Works as the bar join test does, but on the pointer page: the extra button sits on the format
// tab and edits the lines' pen, while the inherited page edits the series' pointer.
TEST_F(VariantPages, LinePointIsThePointerPageWithItsLinesPen)
{
    auto& points = AddSampled<TMyPointSeries>();
    const String before = Stored(points);
    auto* page = Open<TLinePointEditor>(points);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(points), before);
    ASSERT_NE(page->BLines, nullptr);
    EXPECT_EQ(page->BLines->Parent(), page->TabFormat);
    EXPECT_EQ(page->BLines->Pen(), points.LinesPen());
    EXPECT_EQ(page->Pointer(), points.Pointer());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "line-point-page.png"));
}

}  // namespace

namespace {

TEST_F(VariantPages, EqualizerBarTabWithoutStackAndTypedNumbers)
{
    auto& eq = AddSampled<TEqualizerSeries>();
    auto& page = *Open<TEqualizerSeriesEditor>(eq);
    ASSERT_NE(Tab("Bar"), nullptr);
    // The page in the tab and the one returned by BarPage must be the same object, because the
    // equalizer page adjusts the embedded bar page through that pointer.
    EXPECT_EQ(PageIn<TBarSeriesEditor>(Tab("Bar")), page.BarPage());
    EXPECT_EQ(Tab("Stack"), nullptr);
    ASSERT_NE(Tab("Point"), nullptr);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Point"))->Pointer(), eq.HighMarker()->Pointer());
    // Both at index 1: the marker's "Point", added last, stands before "Bar".
    EXPECT_EQ(Tab("Point")->PageIndex(), 1);
    EXPECT_EQ(Tab("Bar")->PageIndex(), 2);

    page.edDegradeInt->SetText("250");
    page.EdDownStep->SetText("0.5");
    EXPECT_EQ(eq.DegradeInterval(), 250);
    EXPECT_DOUBLE_EQ(eq.DownStep(), 0.5);
    // Each text must leave the earlier 250 and 0.5 in place. The interval is a whole number, so
    // "2.5" is refused there just like "x".
    for (const char* text : {"", "-", "x", "2.5"}) {
        page.edDegradeInt->SetText(text);
        // In this box "2.5" is a valid number and would overwrite 0.5, so the empty text is typed
        // instead in that round.
        page.EdDownStep->SetText(text == String("2.5") ? "" : text);
        EXPECT_EQ(eq.DegradeInterval(), 250) << '"' << text << '"';
        EXPECT_DOUBLE_EQ(eq.DownStep(), 0.5) << '"' << text << '"';
    }
    page.cbxDegradeHigh->SetChecked(true);
    page.cbxDegradeHigh->OnClick()(page.cbxDegradeHigh);
    EXPECT_TRUE(eq.DegradeHigh());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "equalizer-page.png"));
}

}  // namespace

namespace {

TEST_F(VariantPages, ImageBarBrowseLoadsThenClears)
{
    auto& bars = AddSampled<TImageBarSeries>();
    // The picture is cleared before the page opens, so the first step starts from a bar series
    // without an image whatever the samples brought along.
    bars.Image()->SetGraphic(nullptr);
    const String file = ::testing::TempDir() + "image-bar-picture.bmp";
    TBitmap(12, 8, pf24bit).SaveToFile(file);
    // Takes the place of the real file dialog: an open request gets the path of the small bitmap
    // written above, and any other kind of dialog is cancelled. The lambda refers to the local
    // file name, so it must not stay installed after this test.
    auto old = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkOpenDialog) return IDCANCEL;
        *r.Value = file;
        return IDOK;
    });
    auto& page = *Open<TImageBarSeriesEditor>(bars);
    ASSERT_NE(Tab("Bar"), nullptr);
    EXPECT_EQ(PageIn<TBarSeriesEditor>(Tab("Bar")), page.BarPage());
    EXPECT_FALSE(page.BarPage()->CBBarStyle->Visible());
    const struct {
        bool has;
        const char* caption;
    } steps[] = {{false, "B&rowse..."}, {true, "Clea&r"}, {false, "B&rowse..."}};
    // Step 0 looks at the freshly opened page without a click. The first click loads the bitmap,
    // which turns the button into "Clear" and enables tiling; the second click on the same button
    // removes the image and puts both back.
    for (int i = 0; i < 3; ++i) {
        if (i > 0) page.BBrowse->Click();
        EXPECT_EQ(bars.Image()->HasGraphic(), steps[i].has) << i;
        EXPECT_EQ(page.CBTiled->Enabled(), steps[i].has) << i;
        EXPECT_EQ(page.BBrowse->Caption(), steps[i].caption) << i;
    }
    page.CBTransp->SetChecked(true);
    page.CBTransp->OnClick()(page.CBTransp);
    EXPECT_TRUE(bars.ImageTransparent());
    // The previous handler returns before the file name it would otherwise refer to goes out of
    // scope, and the temporary bitmap is removed last.
    SetDialogHandler(old);
    std::remove(file.c_str());
}

}  // namespace
