// The fast line and volume pages: the pen dialog with series settings; the pen colour is the
// series colour, nulls, draw-all and the volume origin.
#include <gtest/gtest.h>

#include "chart/canvas/ZebPen.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/series/PenSeriesEditors.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages/PageHost.h"

namespace {

using PenPages = PageHost;

// Opens fast line and volume series on their class pages and checks that a changed control reaches
// the series at once, with no Apply step. Opening a page must leave the stored series text as it
// was. From then on each test sets a control, reads the series, and checks which dependent
// controls became enabled.
TEST_F(PenPages, FastLineOptions)
{
    TFastLineSeries& line = Add<TFastLineSeries>();
    const String before = Stored(line);
    TFastLineSeriesEditor* page = Open<TFastLineSeriesEditor>(line);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(line), before);
    EXPECT_FALSE(page->PanelButtons->Visible());
    EXPECT_EQ(page->PageControl1->ActivePage(), page->TabOptions);
    EXPECT_EQ(page->Pen(), line.LinePen());
    // IgnoreNulls is a second view of the same setting: true for tnIgnore, false for both other
    // styles.
    const struct {
        const char* row;
        TTreatNullsStyle treat;
        bool ignore;
    } nulls[] = {{"Ignore", tnIgnore, true}, {"Skip", tnSkip, false}, {"Dont Paint", tnDontPaint, false}};
    for (const auto& c : nulls) {
        Choose(*page->CBNulls, c.row);
        EXPECT_EQ(line.TreatNulls(), c.treat) << c.row;
        EXPECT_EQ(line.IgnoreNulls(), c.ignore) << c.row;
    }
    page->CBDrawAll->SetChecked(!line.DrawAllPoints());
    // The style combo is usable exactly while some points may be left out, that is, while
    // DrawAllPoints is false.
    EXPECT_EQ(page->CBDrawAllStyle->Enabled(), !line.DrawAllPoints());
    page->CBStairs->SetChecked(true);
    EXPECT_TRUE(line.Stairs());
    EXPECT_TRUE(page->CBInvStairs->Enabled());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "fastline.png"));
}

TEST_F(PenPages, APenColourIsTheSeriesColourOnBothPages)
{
    TFastLineSeries& line = Add<TFastLineSeries>();
    TFastLineSeriesEditor& fast = *Open<TFastLineSeriesEditor>(line);
    // The pen is coloured in code first; the button's handler then has to carry that colour over
    // to the series.
    line.LinePen()->SetColor(clFuchsia);
    fast.BColorClick(fast.BColor);
    EXPECT_EQ(line.SeriesColor(), clFuchsia);
    TVolumeSeries& volume = Add<TVolumeSeries>();
    TVolumeSeriesEditor& page = *Open<TVolumeSeriesEditor>(volume);
    volume.LinePen()->SetColor(clTeal);
    page.BColorClick(page.BColor);
    EXPECT_EQ(volume.SeriesColor(), clTeal);
    page.CBColorEach->SetChecked(true);
    EXPECT_FALSE(page.BColor->Enabled());
}

TEST_F(PenPages, AVolumeOriginThatIsNoNumberKeepsTheOrigin)
{
    TVolumeSeries& volume = Add<TVolumeSeries>();
    TVolumeSeriesEditor& page = *Open<TVolumeSeriesEditor>(volume);
    EXPECT_FALSE(page.EOrigin->Enabled());
    page.CBUseOrigin->SetChecked(true);
    EXPECT_TRUE(volume.UseYOrigin());
    EXPECT_TRUE(page.EOrigin->Enabled());
    page.EOrigin->SetText("3.5");
    EXPECT_DOUBLE_EQ(volume.YOrigin(), 3.5);
    // Each SetText counts as typing. "3.5" is taken at once, while "x" leaves the series at 3.5.
    page.EOrigin->SetText("x");
    EXPECT_DOUBLE_EQ(volume.YOrigin(), 3.5);
}

}  // namespace
