// The shape, Gantt and arrow pages: corner positions typed as text, the memo, the round box,
// the Gantt tab, and the arrow colours.
#include <gtest/gtest.h>

#include "chart/canvas/ZebBrush.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/series/FigureSeriesEditors.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/ShapeSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Edit.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/pages/PageHost.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

using FigurePages = PageHost;

// Opens the shape, Gantt and arrow pages and checks that typed text, combos and boxes reach the
// series, and that dependent controls are enabled to match. State that a page reads when it is
// shown, such as the 3-D view or a brush colour, is set before Open. Text that is only the
// beginning of a number is ignored, while text that cannot become one is refused with a message
// and replaced by the last good value.
TEST_F(FigurePages, AShapeWithoutTwoPointsShowsEmptyPositionsAndTypingCreatesThem)
{
    TChartShape& shape = Add<TChartShape>(0);
    shape.RemoveAllPoints();
    TChartShapeEditor& page = *Open<TChartShapeEditor>(shape);
    for (TEdit* edit : {page.SEX0, page.SEY0, page.SEX1, page.SEY1}) EXPECT_EQ(edit->Text(), "");
    page.SEX0->SetText("-");
    EXPECT_EQ(shape.Count(), 0) << "a text that is no number yet writes nothing";
    const struct {
        TEdit* edit;
        const char* text;
        // A pointer to the getter lets each row name the coordinate it writes, so an edit wired to
        // the wrong corner fails.
        double (TChartShape::*read)();
        double expected;
    } cases[] = {{page.SEX0, "1.5", &TChartShape::X0, 1.5}, {page.SEY0, "-2", &TChartShape::Y0, -2},
                 {page.SEX1, "8", &TChartShape::X1, 8},     {page.SEY1, "9.25", &TChartShape::Y1, 9.25}};
    for (const auto& c : cases) {
        c.edit->SetText(c.text);
        EXPECT_DOUBLE_EQ((shape.*c.read)(), c.expected) << c.text;
    }
    // Four typed coordinates make two points and not four: the first number creates them and the
    // later ones change them in place.
    EXPECT_EQ(shape.Count(), 2);
    // Unlike "-" above, "abc" brings a message. The edit then goes back to 8, the value accepted
    // last, and the shape keeps it.
    EXPECT_EQ(RefusedTyping(*page.SEX1, "abc"), NotANumber("abc", "floating point"));
    EXPECT_EQ(page.SEX1->Text(), "8");
    EXPECT_DOUBLE_EQ(shape.X1(), 8);
}

TEST_F(FigurePages, ShapeTextStyleAndRoundBox)
{
    TChartShape& shape = Add<TChartShape>(0);
    chart->SetView3D(true);
    TChartShapeEditor& page = *Open<TChartShapeEditor>(shape);
    EXPECT_FALSE(page.CBRound->Enabled()) << "on show the box needs a 2-D chart";
    Choose(*page.CBStyle, "Circle");
    EXPECT_EQ(shape.Style(), chasCircle);
    EXPECT_FALSE(page.CBRound->Enabled());
    Choose(*page.CBStyle, "Rectangle");
    EXPECT_TRUE(page.CBRound->Enabled()) << "after a style change the box follows the style only";
    page.MemoText->Lines()->SetText("one\ntwo");
    // The change handler is run by hand so that the page copies the memo to the shape, one list
    // entry for each line.
    page.MemoText->OnChange()(page.MemoText);
    EXPECT_EQ(shape.Text()->Count(), 2);
    EXPECT_EQ(shape.Text()->Get(1), "two");
}

TEST_F(FigurePages, TheGanttPointTabIsCaptionedGanttWithoutSizes)
{
    TGanttSeries& gantt = Add<TGanttSeries>(0);
    gantt.AddTask(1, 3, 0, "a");
    TGanttSeriesEditor& page = *Open<TGanttSeriesEditor>(gantt);
    EXPECT_EQ(Tab("Point"), nullptr);
    ASSERT_NE(Tab("Gantt"), nullptr);
    auto* pointer = PageIn<TSeriesPointerEditor>(Tab("Gantt"));
    ASSERT_NE(pointer, nullptr);
    // The embedded pointer page hides its sizes; the height is typed on the Gantt page itself,
    // whose edit of the same name writes 24 below.
    EXPECT_FALSE(pointer->SEPointHorizSize->Visible());
    EXPECT_FALSE(pointer->SEPointVertSize->Visible());
    host->PageSeries->SetActivePage(host->TheTabSheet);
    page.SEPointVertSize->SetText("24");
    EXPECT_EQ(gantt.Pointer()->VertSize(), 24);
    // Set to the opposite of the current value, so the box really changes whatever the default is.
    page.CBColorEach->SetChecked(!gantt.ColorEachPoint());
    EXPECT_EQ(page.BColor->Enabled(), !gantt.ColorEachPoint());
}

TEST_F(FigurePages, ArrowColourEachResetsTheArrowBrush)
{
    TArrowSeries& arrow = Add<TArrowSeries>(0);
    arrow.SetColorEachPoint(false);
    // Red is set first, so clAutomatic at the end can only come from checking the box.
    arrow.Pointer()->Brush()->SetColor(clRed);
    TArrowSeriesEditor& page = *Open<TArrowSeriesEditor>(arrow);
    page.CBColorEach->SetChecked(true);
    EXPECT_TRUE(arrow.ColorEachPoint());
    EXPECT_EQ(arrow.Pointer()->Brush()->Color(), clAutomatic);
    EXPECT_FALSE(page.BArrowColor->Enabled());
    page.SEArrowWidth->SetText("12");
    EXPECT_EQ(arrow.ArrowWidth(), 12);
}

}  // namespace
