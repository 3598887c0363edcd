// The bar join and line point pages: the bar and pointer pages with their own pen buttons.
#include <gtest/gtest.h>

#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/VariantSeriesEditors.h"
#include "chart/series_ext/stats/PointBarVariants.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using VariantPages = ExtPageHost;

TEST_F(VariantPages, BarJoinIsTheBarPageWithItsJoinPen)
{
    auto& bars = AddSampled<TBarJoinSeries>();
    const String before = Stored(bars);
    auto* page = Open<TBarJoinEditor>(bars);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(bars), before);
    ASSERT_NE(page->BJoin, nullptr);
    EXPECT_EQ(page->BJoin->Parent(), page->TabOptions);
    EXPECT_EQ(page->BJoin->Pen(), bars.JoinPen());
    EXPECT_EQ(page->Series(), &bars);
    EXPECT_NE(Tab("Stack"), nullptr);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "bar-join-page.png"));
}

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
