#pragma once
// What the 2-D and 3-D error point pages' tests check alike: width, units and colour each written
// at once, and every row of the pens list binding its pen in the one border editor.
#include <gtest/gtest.h>

#include <vector>

#include "chart/core/ChartSeries.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/ErrorPointPageBase.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/StringList.h"
#include "platform/forms/PageControl.h"

// pens: the series' error pens in the list's order.
inline void ExpectErrorPointPageEdits(TErrorPointPageBase& page, const TChartSeries& series, const TErrorsBase& errors,
                                      const std::vector<TZebPen*>& pens)
{
    page.SEBarwidth->SetText("40");
    EXPECT_EQ(errors.Size(), 40);
    page.RGWidthUnit->SetItemIndex(1);
    page.RGWidthUnit->OnClick()(page.RGWidthUnit);
    EXPECT_EQ(errors.SizeUnits(), ewuPixels);
    page.CBColorEach->SetChecked(true);
    page.CBColorEach->OnClick()(page.CBColorEach);
    EXPECT_TRUE(series.ColorEachPoint());

    const auto showBorders = [&page] {
        page.PageControl1->SetActivePage(page.TabBorders);
        page.PageControl1->OnChange()(page.PageControl1);
    };
    showBorders();
    ASSERT_NE(page.BorderEditor(), nullptr);
    EXPECT_EQ(page.BorderEditor()->Pen(), pens.front());
    ASSERT_EQ(page.LBBorders->Items()->Count(), static_cast<int>(pens.size()));
    // Every row after the first, then the first again.
    for (std::size_t i = 1; i <= pens.size(); ++i) {
        const int row = static_cast<int>(i % pens.size());
        page.LBBorders->SetItemIndex(row);
        page.LBBordersClick(page.LBBorders);
        EXPECT_EQ(page.BorderEditor()->Pen(), pens[row]) << page.LBBorders->Items()->Strings(row);
    }
    showBorders();
    EXPECT_EQ(page.TabBorders->ControlCount(), 2) << "a second visit made another pen editor";
}
