// The 3-D error point page: the 2-D page's controls with the front and back pens in its list.
#include <gtest/gtest.h>

#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/ErrorPoint3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using ErrorPoint3DPage = ExtPageHost;

TEST_F(ErrorPoint3DPage, SixPensFromTheListAndTheOptions)
{
    auto& series = AddSampled<TErrorPoint3DSeries>();
    const String before = Stored(series);
    auto& page = *Open<TErrorPoint3DSeriesEditor>(series);
    EXPECT_EQ(Stored(series), before);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabOptions);
    ASSERT_NE(Tab("Point"), nullptr);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Point"))->Pointer(), series.Pointer());

    page.SEBarwidth->SetText("40");
    EXPECT_EQ(series.Errors()->Size(), 40);
    page.RGWidthUnit->SetItemIndex(1);
    page.RGWidthUnit->OnClick()(page.RGWidthUnit);
    EXPECT_EQ(series.Errors()->SizeUnits(), ewuPixels);
    page.CBColorEach->SetChecked(true);
    page.CBColorEach->OnClick()(page.CBColorEach);
    EXPECT_TRUE(series.ColorEachPoint());

    ShowTab(*page.PageControl1, page.TabBorders);
    ASSERT_NE(page.BorderEditor(), nullptr);
    EXPECT_EQ(page.BorderEditor()->Pen(), series.Errors()->Format()->Left());
    const TErrors3DFormat& format = *series.Errors()->Format();
    const struct {
        int row;
        TZebPen* pen;
    } cases[] = {{1, format.Top()},   {2, format.Right()}, {3, format.Bottom()},
                 {4, format.Front()}, {5, format.Back()},  {0, format.Left()}};
    for (const auto& c : cases) {
        page.LBBorders->SetItemIndex(c.row);
        page.LBBordersClick(page.LBBorders);
        EXPECT_EQ(page.BorderEditor()->Pen(), c.pen) << page.LBBorders->Items()->Strings(c.row);
    }
    ShowTab(*page.PageControl1, page.TabBorders);
    EXPECT_EQ(page.TabBorders->ControlCount(), 2) << "a second visit made another pen editor";
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "error-point-3d-borders.png"));

    // Another series: one "Point" tab, the new series'.
    auto& other = AddSampled<TErrorPoint3DSeries>();
    Open<TErrorPoint3DSeriesEditor>(other);
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(Tab("Point"))->Pointer(), other.Pointer());
}

}  // namespace
