// The line page's attribute tabs: each embeds the editor of its part of the series on first visit.
#include <gtest/gtest.h>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/pages/CustomSeriesEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"

namespace {

// Tests a series editor page placed straight on a form, with no chart editor dialog around it.
// Page puts a series on the chart and opens the page for it; Visit then goes to a tab, which
// creates the editor embedded there. The tests change values in those editors and read them back
// from the series, so edits must arrive at once, without an apply step. Deleting the series must
// clear the editors' links.
class LinePageAttributes : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 500, 420);
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        form->Show();
    }
    TCustomSeriesEditor* Page(TCustomSeries& series)
    {
        series.SetParentChart(chart);
        auto* page = new TCustomSeriesEditor(form.get());
        // The tag is the only thing here that tells the page which series it edits, so it is set
        // before the page is shown.
        page->SetTag(reinterpret_cast<Int64>(&series));
        page->SetParent(form.get());
        page->Show();
        return page;
    }
    void Visit(TCustomSeriesEditor& page, TTabSheet* tab)
    {
        page.PageControl1->SetActivePage(tab);
        // Called by hand, so the helper does not depend on SetActivePage raising the change event.
        page.PageControl1Change(page.PageControl1);
    }

    IsolatedRegistry registry;
    // Must come before the chart, whose initializer takes this form as its owner; the form also
    // frees the chart.
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
};

TEST_F(LinePageAttributes, BorderShadowAndPatternTabsEditTheLine)
{
    auto* line = new TLineSeries(form.get());
    TCustomSeriesEditor* page = Page(*line);
    EXPECT_EQ(page->BorderEditor, nullptr);
    Visit(*page, page->TabBorder);
    ASSERT_NE(page->BorderEditor, nullptr);
    EXPECT_EQ(page->BorderEditor->Pen(), line->LinePen());
    // The pen style serves as the row number, so the combo box must list its styles in the order
    // of the enum.
    page->BorderEditor->CBStyle->SetItemIndex(psDash);
    page->BorderEditor->CBStyleChange(page->BorderEditor->CBStyle);
    page->BorderEditor->TBSize->UserMoved(3);
    EXPECT_EQ(line->LinePen()->Style(), psDash);
    EXPECT_EQ(line->LinePen()->Width(), 3);
    TPenDialog* border = page->BorderEditor;
    Visit(*page, page->TabBorder);
    EXPECT_EQ(page->BorderEditor, border);

    Visit(*page, page->TabShadow);
    ASSERT_NE(page->ShadowEditor, nullptr);
    page->ShadowEditor->TBSize->UserMoved(5);
    EXPECT_EQ(line->Shadow()->HorizSize(), 5);
    Visit(*page, page->TabEmboss);
    ASSERT_NE(page->EmbossEditor, nullptr);
    EXPECT_EQ(page->EmbossEditor->Shadow(), line->Emboss());

    Visit(*page, page->TabPattern);
    ASSERT_NE(page->PatternEditor, nullptr);
    TBrushDialog& pattern = *page->PatternEditor;
    pattern.PageControl1->SetActivePage(pattern.TabGradient);
    pattern.PageControl1Change(pattern.PageControl1);
    ASSERT_NE(pattern.GradientEditor(), nullptr);
    pattern.GradientEditor()->CBVisible->SetChecked(true);
    pattern.GradientEditor()->ApplyPreset(0);
    EXPECT_TRUE(line->Brush()->Gradient()->Visible());
    EXPECT_EQ(line->Brush()->Gradient()->Colors()->Count(), 3);

    Visit(*page, page->TabOutline);
    ASSERT_NE(page->OutlineEditor, nullptr);
    EXPECT_EQ(page->OutlineEditor->Pen(), line->OutLine());
}

TEST_F(LinePageAttributes, OtherSeriesHaveNoPatternOrOutlineAndAFreedSeriesLeavesNoLinks)
{
    auto* points = new TPointSeries(form.get());
    TCustomSeriesEditor* page = Page(*points);
    EXPECT_FALSE(page->TabPattern->TabVisible());
    EXPECT_FALSE(page->TabOutline->TabVisible());
    EXPECT_TRUE(page->TabShadow->TabVisible());
    Visit(*page, page->TabBorder);
    Visit(*page, page->TabShadow);
    // Both tabs were visited first, because only an editor that exists can hold a link to the pen
    // or shadow that goes away here.
    delete points;
    EXPECT_EQ(page->BorderEditor->Pen(), nullptr);
    EXPECT_EQ(page->ShadowEditor->Shadow(), nullptr);
    // Its settings reach nothing now.
    page->CBColorEach->Toggle();
    // One step from the current position makes this a change, not the same value again. Nothing is
    // expected afterwards: the test passes if the handlers cope without a series.
    page->TBTransp->SetPosition(page->TBTransp->Position() + 1);
    testkit::Pump();
}

}  // namespace
