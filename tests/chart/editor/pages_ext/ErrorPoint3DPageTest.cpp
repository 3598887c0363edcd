// The 3-D error point page: the 2-D page's controls with the front and back pens in its list.
#include <gtest/gtest.h>

#include "chart/editor/pages/series/ErrorPoint3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ErrorPointPageChecks.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using ErrorPoint3DPage = ExtPageHost;

// Opens the page on a sampled series, compares the stored text from before and after, then hands
// the page and the six pens to the shared edit checks. A second series opened in the same fixture
// shows that the "Point" tab follows the series now open.
TEST_F(ErrorPoint3DPage, SixPensFromTheListAndTheOptions)
{
    auto& series = AddSampled<TErrorPoint3DSeries>();
    const String before = Stored(series);
    auto& page = *Open<TErrorPoint3DSeriesEditor>(series);
    // Compared before the shared checks run, as those write to the series.
    EXPECT_EQ(Stored(series), before);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabOptions);
    ASSERT_NE(Tab("Point"), nullptr);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Point"))->Pointer(), series.Pointer());

    const TErrors3DFormat& format = *series.Errors()->Format();
    // Row i must bind pen i, so the order counts: Front is row 4, Back row 5, and the last step, 6
    // % 6 = 0, returns to Left.
    ExpectErrorPointPageEdits(page, series, *series.Errors(),
                              {format.Left(), format.Top(), format.Right(), format.Bottom(), format.Front(), format.Back()});
    // The checks end with TabBorders active, so that is the tab drawn.
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "error-point-3d-borders.png"));

    // Another series: one "Point" tab, the new series'.
    auto& other = AddSampled<TErrorPoint3DSeries>();
    Open<TErrorPoint3DSeriesEditor>(other);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Point"))->Pointer(), other.Pointer());
}

}  // namespace
