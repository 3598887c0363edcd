// The 3-D point, triangulated surface and bubble cloud pages: what each writes, the tabs they add
// once, and the 3-D bubble series opening the 3-D point page.
#include <gtest/gtest.h>

#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/Point3DSeriesEditors.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using Point3DPages = Grid3DHost;

// Opens the pages of 3-D points, bubbles, a triangulated surface and a bubble cloud, and follows a
// control's value into the series and, for the track bars, into the label beside it. The first
// test shows two series in the same host one after the other, so tabs left over from the first
// would be counted with those of the second. Pen dialogs are looked up after their tab has been
// shown.
TEST_F(Point3DPages, PointPageAddsItsTabsOnceAndServesBubbles)
{
    auto& points = AddSampled<TPoint3DSeries>();
    auto& bubbles = AddSampled<TBubble3DSeries>();
    const String before = Stored(points);
    auto* page = Open<TPoint3DSeriesEditor>(points);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(points), before);
    // Runs the show handler once more by hand; one that added its tabs on each call would leave
    // two of each.
    page->FormShow(page);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    EXPECT_EQ(TabCount("Point"), 1);
    page->CBColorEach->SetChecked(true);
    EXPECT_TRUE(points.ColorEachPoint());
    EXPECT_FALSE(page->BColor->Enabled());
    page->UDPointDepth->SetPosition(12);
    EXPECT_DOUBLE_EQ(points.DepthSize(), 12);
    ShowTab(*page->PageControl1, page->TabBaseLine);
    ASSERT_NE(PageIn<TPenDialog>(page->TabBaseLine), nullptr);
    EXPECT_EQ(PageIn<TPenDialog>(page->TabBaseLine)->Pen(), points.BaseLine());

    auto* bubblePage = Open<TPoint3DSeriesEditor>(bubbles);
    ASSERT_NE(bubblePage, nullptr);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    // The grid page has to edit the bubbles now, not the points opened before.
    EXPECT_EQ(bubblePage->GridPage()->Series(), &bubbles);
}

TEST_F(Point3DPages, TriSurfaceOutlineEditsTheHullAndBorderTheTriangles)
{
    auto& surface = AddSampled<TTriSurfaceSeries>();
    auto* page = Open<TTriSurfaceSeriesEditor>(surface);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    // Both tabs are shown before either dialog is checked, so a second dialog that took over the
    // first one's pen would be noticed.
    ShowTab(*page->PageControl1, page->TabOutline);
    ShowTab(*page->PageControl1, page->TabBorder);
    EXPECT_EQ(PageIn<TPenDialog>(page->TabOutline)->Pen(), surface.Border());
    EXPECT_EQ(PageIn<TPenDialog>(page->TabBorder)->Pen(), surface.Pen());
    // Negating the current value makes this a real change whatever the series starts with.
    page->CBHide->SetChecked(!surface.HideTriangles());
    EXPECT_EQ(surface.HideTriangles(), page->CBHide->Checked());
    page->TBTransp->SetPosition(25);
    EXPECT_EQ(surface.Transparency(), 25);
    EXPECT_EQ(page->LTransp->Caption(), "25");
}

TEST_F(Point3DPages, BubbleCloudRatioAndTracks)
{
    auto& cloud = AddSampled<TBubbleCloudSeries>();
    cloud.SetSizeRatio(1.2);
    auto* page = Open<TBubbleCloudEditor>(cloud);
    ASSERT_NE(page, nullptr);
    // The track bar holds the ratio times 100: 1.2 becomes 120, while the label keeps the ratio
    // itself.
    EXPECT_EQ(page->TBRatio->Position(), 120);
    EXPECT_EQ(page->LSizeRatio->Caption(), "1.2");
    // Zero is a valid ratio and its label has no decimals.
    page->TBRatio->SetPosition(0);
    EXPECT_DOUBLE_EQ(cloud.SizeRatio(), 0);
    EXPECT_EQ(page->LSizeRatio->Caption(), "0");
    page->TBRotation->SetPosition(90);
    EXPECT_EQ(cloud.Rotation(), 90);
    EXPECT_EQ(page->LRotation->Caption(), "90");
    Choose(*page->CBUnits, "Pixels");
    EXPECT_EQ(static_cast<int>(cloud.SeparationUnits()), 1);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
}

}  // namespace
