// The ternary page: the scales' step through the bottom axis increment and its "Automatic" box,
// the corner titles' first lines, the pointer colour and the "Grid 3D" tab.
#include <gtest/gtest.h>

#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/TernarySeriesEditor.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/NumberRefusals.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using TernaryPage = Grid3DHost;

// Text typed into the increment box, as the user's edit (OnChange runs on user edits only).
void TypeIncrement(TTernarySeriesEditor& page, const String& text)
{
    // The text has to be in the box before the call, as the handler receives only the box itself.
    page.CBAxisIncr->SetText(text);
    page.CBAxisIncr->OnChange()(page.CBAxisIncr);
}

TEST_F(TernaryPage, TheIncrementAndItsAutomaticBox)
{
    auto& ternary = AddSampled<TTernarySeries>();
    const String before = Stored(ternary);
    auto* page = Open<TTernarySeriesEditor>(ternary);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(ternary), before);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    // An axis without a step of its own shows as "0" with CBAuto ticked. The box is disabled then,
    // because there is no step to clear.
    EXPECT_EQ(page->CBAxisIncr->Text(), "0");
    EXPECT_TRUE(page->CBAuto->Checked());
    EXPECT_FALSE(page->CBAuto->Enabled());

    TypeIncrement(*page, "20");
    // The step is kept by the chart's bottom axis, so it is read from there and not from the
    // series.
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 20);
    EXPECT_FALSE(page->CBAuto->Checked());
    EXPECT_TRUE(page->CBAuto->Enabled());
    // Text that typing may still make a step waits; other text, and a negative step, is refused
    // and the box shows the step again.
    const struct {
        const char* text;
        // The messages expected while the text is typed; an empty list means that the text is left
        // in the box without a complaint.
        std::vector<String> refused;
    } typings[] = {
        {"", {}},
        {"-", {}},
        {"2.5x", NotANumber("2.5x", "integer")},
        {"abc", NotANumber("abc", "integer")},
        {"99999999999", {"Axis Increment must be between 0 and 2147483647"}},
        {"-5", {"Axis Increment must be between 0 and 2147483647"}},
    };
    for (const auto& typing : typings) {
        SCOPED_TRACE(typing.text);
        // Each row starts again from 20, so a value left by the row before cannot make it pass or
        // fail.
        TypeIncrement(*page, "20");
        // The last two rows break the range at either end: 99999999999 is above 2147483647 and -5
        // is below 0, and both get the same message.
        EXPECT_EQ(RefusedWhile([&] { TypeIncrement(*page, typing.text); }), typing.refused);
        EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 20);
        // A waiting text such as "-" stays visible, while "abc" is replaced by "20". The axis
        // keeps 20 either way.
        EXPECT_EQ(page->CBAxisIncr->Text(), typing.refused.empty() ? String(typing.text) : String("20"));
    }
    // Ticking CBAuto clears the step: the box shows "0", the axis has 0, and CBAuto disables
    // itself again.
    page->CBAuto->SetChecked(true);
    EXPECT_EQ(page->CBAxisIncr->Text(), "0");
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 0);
    EXPECT_FALSE(page->CBAuto->Enabled());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "ternary-options.png"));
}

TEST_F(TernaryPage, TitlesPointerAndStyles)
{
    auto& ternary = AddSampled<TTernarySeries>();
    // One corner gets two lines and the other none, to cover both replacing a first line and
    // creating it.
    ternary.VertexTitles(1).Clear();
    ternary.VertexTitles(1).Add("first");
    ternary.VertexTitles(1).Add("second");
    ternary.VertexTitles(2).Clear();
    auto& page = *Open<TTernarySeriesEditor>(ternary);
    EXPECT_EQ(page.EditVertTitleB->Text(), "first");
    EXPECT_EQ(page.EditVertTitleC->Text(), "");
    page.EditVertTitleB->SetText("Sand");
    // Only the first line is replaced; the count stays 2 and "second" survives the edit.
    ASSERT_EQ(ternary.VertexTitles(1).Count(), 2);
    EXPECT_EQ(ternary.VertexTitles(1)[0], "Sand");
    EXPECT_EQ(ternary.VertexTitles(1)[1], "second");
    page.EditVertTitleC->SetText("Clay");
    // With no line to replace, the typed text has to be added as the first one.
    ASSERT_EQ(ternary.VertexTitles(2).Count(), 1);
    EXPECT_EQ(ternary.VertexTitles(2)[0], "Clay");

    // Cleared first, so that the next step is a change from cleared to checked.
    page.CBoxPointer->SetChecked(false);
    EXPECT_EQ(ternary.Pointer()->Pen()->Color(), clBlack);
    page.CBoxPointer->SetChecked(true);
    EXPECT_EQ(ternary.Pointer()->Pen()->Color(), static_cast<TColor>(0x20000000));
    Choose(*page.ComboTStyle, "Bubble");
    EXPECT_EQ(ternary.TernaryStyle(), tsBubble);
    Choose(*page.ComboTLStyle, "Bubble Weight");
    EXPECT_EQ(ternary.TernaryLegendStyle(), tlsBubbleWeight);
    page.CBRotate->SetChecked(!ternary.RotateLabels());
    EXPECT_EQ(ternary.RotateLabels(), page.CBRotate->Checked());
    // PageVertex is nested in a tab of the outer page control. That outer tab is its parent and
    // has to be shown before the inner one.
    ShowTab(*page.PageControl1, page.PageVertex->Parent() ? static_cast<TTabSheet*>(page.PageVertex->Parent()) : nullptr);
    ShowTab(*page.PageVertex, page.TabVertexFormat);
    EXPECT_NE(page.TitleEditor(), nullptr);
}

TEST_F(TernaryPage, OutsideAChartTheIncrementStaysAutomatic)
{
    // The series is given an owner but no chart, and the page is made by hand with the series in
    // its tag.
    auto* ternary = new TTernarySeries(form.get());
    auto* page = new TTernarySeriesEditor(form.get());
    page->SetParent(form.get());
    page->SetTag(reinterpret_cast<std::int64_t>(ternary));
    page->Show();
    EXPECT_EQ(page->CBAxisIncr->Text(), "0");
    EXPECT_TRUE(page->CBAuto->Checked());
    TypeIncrement(*page, "20");
    // The typed 20 must not end up on the axis of the fixture's own chart, which has nothing to do
    // with this series.
    EXPECT_DOUBLE_EQ(chart->BottomAxis()->Increment(), 0);
}

}  // namespace
