// The cursor tool's page and the annotation page: what each control writes, whether the chart
// repaints for it, and which controls are enabled when.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <functional>

#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/CursorToolEditor.h"
#include "chart/editor/pages/tools/NearestToolEdit.h"
#include "chart/editor/pages/tools/ChartImageToolEditor.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/tools/SeriesAreaTools.h"
#include "platform/forms/Dialogs.h"
#include "chart/editor/pages/tools/DragToolPages.h"
#include "chart/tools/DragTools.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Label.h"
#include "chart/editor/pages/tools/DrawLineEdit.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/editor/pages/tools/CustomLegendToolEditor.h"
#include "chart/tools/LegendTools.h"
#include "platform/forms/Grids.h"
#include "chart/editor/pages/tools/PageNumToolEdit.h"
#include "chart/editor/ToolsPage.h"
#include "chart/tools/PageNumTool.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/ChartRoundTrip.h"
#include "tests/support/TempName.h"
#include <filesystem>
#include "chart/editor/pages/tools/MarksTipToolEdit.h"
#include "chart/editor/pages/tools/SelectorToolEditor.h"
#include "chart/tools/SelectorTool.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/ComboBox.h"
#include "chart/editor/pages/tools/RotateToolEditor.h"
#include "chart/editor/pages/tools/DragMarksToolEditor.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/SeriesMarks.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/DragMarksTool.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Label.h"
#include "chart/tools/NearestTool.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"

using namespace testkit;

namespace {

// Opens the editor page of a chart tool, works its controls from code and reads the tool back to
// see what was written. The form, the chart and the draws counter are inherited; AddSeries
// supplies data and Repaints tells whether an action made the chart draw. Combo boxes are set in
// two steps, the index and then the change handler by hand, while check boxes, up-downs and radio
// groups are expected to write as soon as their value is set. The aliases declared between the
// tests give each page its own test suite name on this one fixture.
class ToolPagesFixture : public ToolPageHost {
protected:
    // Adds a line of five points with the values 0 to 4. The form is passed as owner, so a test
    // keeps only a plain pointer, and the order of the calls decides each series' place in the
    // pages' series lists.
    TLineSeries* AddSeries()
    {
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        for (int i = 0; i < 5; ++i) series->AppendValue(i);
        return series;
    }
    // Whether action made the chart draw again.
    bool Repaints(const std::function<void()>& action)
    {
        TBitmap picture;
        // Rendering once before counting uses up a repaint still owed from the set-up, so it isn't
        // blamed on action. The method relies on a render of an unchanged chart leaving draws
        // alone; otherwise the answer would be true for everything.
        RenderToBitmap(*chart, picture);
        const int before = draws;
        action();
        RenderToBitmap(*chart, picture);
        // Compares with greater-than, so an action that causes several draws still counts as one
        // yes.
        return draws > before;
    }
};

using CursorPageTest = ToolPagesFixture;

// Runs every control of the page against one cursor tool. A row fails in two separate ways: the
// property didn't take the value, or the chart repainted when it should not have, or the reverse.
TEST_F(CursorPageTest, ControlsWriteTheirPropertyRepaintingOnlyThroughSetters)
{
    AddSeries();
    auto* cursor = NewTool<TCursorTool>();
    auto& page = Open<TCursorToolEditor>(cursor);
    // Each row pairs an action with a check of the property it should change. The lambdas hold
    // page and cursor by reference, so both have to live until the loop is done.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<bool()> written;
        bool repaints;
    } rows[] = {
        {"style", [&] { page.CBStyle->SetItemIndex(3); page.CBStyle->OnChange()(page.CBStyle); },
         [&] { return cursor->Style() == cssScope; }, true},
        {"snap", [&] { page.CBSnap->SetChecked(true); }, [&] { return cursor->Snap(); }, false},
        {"snap style", [&] { page.CBSnapStyle->SetItemIndex(2); page.CBSnapStyle->OnChange()(page.CBSnapStyle); },
         [&] { return cursor->SnapStyle() == TSnapStyle::ssVertical; }, false},
        {"series z", [&] { page.CBZ->SetChecked(true); }, [&] { return cursor->UseSeriesZ(); }, true},
        {"follow", [&] { page.CBFollow->SetChecked(true); }, [&] { return cursor->FollowMouse(); }, false},
        {"tolerance", [&] { page.UDClick->SetPosition(9); }, [&] { return cursor->ClickTolerance() == 9; }, false},
        {"horiz size", [&] { page.UDHorizSize->SetPosition(40); }, [&] { return cursor->HorizSize() == 40; }, true},
        {"vert size", [&] { page.UDVertSize->SetPosition(30); }, [&] { return cursor->VertSize() == 30; }, true},
        {"scope size", [&] { page.UDScope->SetPosition(12); }, [&] { return cursor->ScopeSize() == 12; }, true},
        {"scope style", [&] { page.CBScopeStyle->SetItemIndex(1); page.CBScopeStyle->OnChange()(page.CBScopeStyle); },
         [&] { return cursor->ScopeStyle() == scsCircle; }, true},
        {"full repaint", [&] { page.CBFullRepaint->SetChecked(true); }, [&] { return cursor->FullRepaint(); }, true},
    };
    // The rows share one tool and nothing is reset between them, so later rows see what earlier
    // ones wrote: the style is already cssScope when the scope size and scope style rows run. The
    // action runs inside Repaints, which is why written is asked only afterwards.
    for (const auto& row : rows) {
        EXPECT_EQ(Repaints(row.act), row.repaints) << row.what;
        EXPECT_TRUE(row.written()) << row.what;
    }
}

// Covers two separate rules: the snap and Z controls depend on a chosen series, and the scope
// controls depend on the cursor style.
TEST_F(CursorPageTest, SnapAndScopeControlsFollowSeriesSnapAndStyle)
{
    AddSeries();
    auto* cursor = NewTool<TCursorTool>();
    auto& page = Open<TCursorToolEditor>(cursor);
    // The flags come in the order snap, snap style, series Z, and are read afresh at each call, so
    // the three comparisons below can be read as states of the same three controls.
    const auto enabled = [&] {
        return std::vector<bool>{page.CBSnap->Enabled(), page.CBSnapStyle->Enabled(), page.CBZ->Enabled()};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    // Item 1 is the series added above. Choosing it turns on snap and Z, but snap style stays off
    // because it also needs snap itself to be checked.
    page.CBSeries->SetItemIndex(1);
    page.CBSeriesChange(page.CBSeries);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true}));
    page.CBSnap->SetChecked(true);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));

    EXPECT_FALSE(page.EScope->Enabled());
    EXPECT_FALSE(page.CBScopeStyle->Enabled());
    // Item 3 is cssScope in the test above, so this is a different style, and the scope controls
    // have to come on for it as well.
    page.CBStyle->SetItemIndex(4);
    page.CBStyle->OnChange()(page.CBStyle);
    EXPECT_TRUE(page.EScope->Enabled());
    EXPECT_TRUE(page.UDScope->Enabled());
    EXPECT_TRUE(page.CBScopeStyle->Enabled());
}

// The annotation page inside the cursor page is created only when its tab is first shown, and is
// cut down because the cursor decides the position and the text itself.
TEST_F(CursorPageTest, AnnotationTabIsBuiltOnceWithoutPositionOrTextTab)
{
    auto* cursor = NewTool<TCursorTool>();
    auto& page = Open<TCursorToolEditor>(cursor);
    EXPECT_EQ(page.AnnotationPage(), nullptr);
    // Goes to the tab and away again twice. A page that was built on every visit would leave two
    // controls on the tab, and the count of 1 below would fail.
    for (int i = 0; i < 2; ++i) {
        page.PageControl1->SetActivePage(page.TabAnnotation);
        page.PageControl1Change(page.PageControl1);
        page.PageControl1->SetActivePage(page.TabSheet1);
        page.PageControl1Change(page.PageControl1);
    }
    ASSERT_NE(page.AnnotationPage(), nullptr);
    EXPECT_EQ(page.TabAnnotation->ControlCount(), 1);
    TAnnotationToolEdit& annotation = *page.AnnotationPage();
    // The nested page edits the annotation that belongs to the cursor, not one of its own, so
    // changes made there reach the cursor directly.
    EXPECT_EQ(annotation.Tool(), cursor->AxisAnnotation());
    EXPECT_FALSE(annotation.TabPosition->TabVisible());
    // Calls the timer's handler directly instead of waiting for a tick. The text editor exists
    // only after this call, so the checks on it have to follow.
    annotation.Timer1Timer(annotation.Timer1);
    ASSERT_NE(annotation.TextEditor(), nullptr);
    EXPECT_FALSE(annotation.TextEditor()->TabText->TabVisible());
    // The handler switches its own timer off; left on, it would fire again after the editor is
    // built.
    EXPECT_FALSE(annotation.Timer1->Enabled());

    page.PageControl1->SetActivePage(page.TabBorder);
    page.PageControl1Change(page.PageControl1);
    EXPECT_NE(page.PenEditor(), nullptr);
}

using AnnotationPageTest = ToolPagesFixture;

// The text editor is left out while the page opens and is added by a timer tick, so code that uses
// TextEditor() straight after opening gets null.
TEST_F(AnnotationPageTest, TextTabIsBuiltWhenTheTimerFiresAndShowsItsTextTab)
{
    auto* tool = NewTool<TAnnotationTool>();
    auto& page = Open<TAnnotationToolEdit>(tool);
    EXPECT_TRUE(page.Timer1->Enabled());
    EXPECT_EQ(page.Timer1->Interval(), 1u);
    EXPECT_EQ(page.TextEditor(), nullptr);
    page.Timer1Timer(page.Timer1);
    ASSERT_NE(page.TextEditor(), nullptr);
    EXPECT_TRUE(page.TextEditor()->TabText->TabVisible());
    // Building the text editor late must not move the user to another tab; the page still shows
    // the one it opened on.
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabShape);
}

// Changing the units keeps the numbers as they are and only cuts them to the new range; pixels are
// not converted to percent.
TEST_F(AnnotationPageTest, PercentClampsCustomPositionTo100)
{
    auto* tool = NewTool<TAnnotationTool>();
    tool->Shape()->SetCustomPosition(true);
    tool->SetPositionUnits(muPixels);
    // 250 is fine as pixels but too large as a percentage, while 40 fits both. After the switch
    // Left is cut from 250 to 100 and Top stays 40.
    tool->SetLeft(250);
    tool->SetTop(40);
    auto& page = Open<TAnnotationToolEdit>(tool);
    EXPECT_TRUE(page.ECustLeft->Enabled());
    page.CBUnits->SetItemIndex(0);
    page.CBUnitsChange(page.CBUnits);
    EXPECT_EQ(tool->PositionUnits(), muPercent);
    EXPECT_EQ(tool->Left(), 100);
    EXPECT_EQ(tool->Top(), 40);
}

// Text put into an edit must not reach the tool while the edit is disabled or the text isn't a
// number yet.
TEST_F(AnnotationPageTest, GuardedEditsWriteNothing)
{
    auto* tool = NewTool<TAnnotationTool>();
    tool->SetZ(7);
    auto& page = Open<TAnnotationToolEdit>(tool);
    // Read after the page has opened, so a difference found later can come only from the edits
    // below.
    const int left = tool->Left(), width = tool->Width();
    EXPECT_FALSE(page.ECustLeft->Enabled());
    EXPECT_FALSE(page.ECustWidth->Enabled());
    // Custom position off and automatic size on: the edits are disabled and their writes guarded.
    page.ECustLeft->SetText("55");
    page.ECustWidth->SetText("66");
    EXPECT_EQ(tool->Left(), left);
    EXPECT_EQ(tool->Width(), width);
    // Z waits for a number while typing.
    for (const char* text : {"", "-"}) {
        // An empty box and a lone minus sign are steps on the way to typing a number such as -3.
        // They must neither throw nor be taken as 0, so Z keeps the 7 set before opening.
        EXPECT_NO_THROW(page.EPosZ->SetText(text));
        EXPECT_EQ(tool->Z(), 7) << text;
    }
    // Other text waits too: the arrows refuse it when the box is left.
    EXPECT_NO_THROW(page.EPosZ->SetText("z"));
    EXPECT_EQ(tool->Z(), 7);
    // As soon as the text is a whole number it is written, negative values included, without
    // waiting for the box to be left.
    page.EPosZ->SetText("-3");
    EXPECT_EQ(tool->Z(), -3);
    // Turning the guards off lets the same edits write.
    page.CBCustPos->SetChecked(true);
    page.ECustLeft->SetText("55");
    EXPECT_EQ(tool->Left(), 55);
    // The width has its own guard: custom position only freed the left edit, and automatic size
    // has to go off before 66 is accepted.
    page.CBAutoSize->SetChecked(false);
    page.ECustWidth->SetText("66");
    EXPECT_EQ(tool->Width(), 66);
}

// Filling the controls on opening can set off the same handlers that write to the tool. The values
// set here beforehand would be lost or changed if the page wrote while loading.
TEST_F(AnnotationPageTest, OpeningWritesNothing)
{
    auto* tool = NewTool<TAnnotationTool>();
    tool->Shape()->SetCustomPosition(true);
    tool->SetLeft(20);
    tool->SetTop(30);
    tool->Callout()->SetXPosition(5);
    // Opening inside Repaints also catches a write that puts back the same value but still makes
    // the chart draw.
    EXPECT_FALSE(Repaints([&] { Open<TAnnotationToolEdit>(tool); }));
    EXPECT_EQ(tool->Left(), 20);
    EXPECT_EQ(tool->Top(), 30);
    EXPECT_EQ(tool->Callout()->XPosition(), 5);
}

using NearestPageTest = ToolPagesFixture;

// Same scheme as for the cursor page, with the marks styles used as hint styles. Here full repaint
// is stored without a repaint, unlike on the cursor page.
TEST_F(NearestPageTest, ControlsWriteTheirPropertyRepaintingOnlyThroughSetters)
{
    AddSeries();
    auto* nearest = NewTool<TNearestTool>();
    auto& page = Open<TNearestToolEdit>(nearest);
    EXPECT_GT(page.CBHintStyle->Items()->Count(), 2);
    // The list has to be in the order of the enum, since the item index is used directly as the
    // style; the hint style row below depends on that too.
    EXPECT_EQ(page.CBHintStyle->ItemIndex(), nearest->HintStyle());
    // The check box rows set the opposite of the tool's current value, so they make a real change
    // whatever the default is.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<bool()> written;
        bool repaints;
    } rows[] = {
        {"size", [&] { page.UDSize->SetPosition(33); }, [&] { return nearest->Size() == 33; }, true},
        {"style", [&] { page.CBStyle->SetItemIndex(3); page.CBStyle->OnChange()(page.CBStyle); },
         [&] { return nearest->Style() == hsDiamond; }, true},
        {"full repaint", [&] { page.CBFull->SetChecked(!nearest->FullRepaint()); },
         [&] { return nearest->FullRepaint() == page.CBFull->Checked(); }, false},
        {"distance", [&] { page.UDDistance->SetPosition(70); }, [&] { return nearest->Distance() == 70; }, false},
        {"hint", [&] { page.CBShowHint->SetChecked(!nearest->Hint()); },
         [&] { return nearest->Hint() == page.CBShowHint->Checked(); }, false},
        {"hint style", [&] { page.CBHintStyle->SetItemIndex(2); page.CBHintStyle->OnChange()(page.CBHintStyle); },
         [&] { return nearest->HintStyle() == static_cast<TSeriesMarksStyle>(2); }, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Repaints(row.act), row.repaints) << row.what;
        EXPECT_TRUE(row.written()) << row.what;
    }
    // TabBorder is visited twice on purpose: the second visit must find its editor already there
    // and not add another, so the count stays 1.
    for (TTabSheet* tab : {page.TabBorder, page.TabLine, page.TabPattern, page.TabBorder}) {
        page.PageControl1->SetActivePage(tab);
        page.PageControl1Change(page.PageControl1);
        EXPECT_EQ(tab->ControlCount(), 1);
    }
}

using RotatePageTest = ToolPagesFixture;

// Checks the mapping in both directions. The order is this page's own: item 1 is the middle button
// here, while on the draw-line page item 1 is the right one.
TEST_F(RotatePageTest, ButtonListMapsLeftMiddleRight)
{
    auto* rotate = NewTool<TRotateTool>();
    const struct {
        TMouseButton shown;
        int item;
    } shown[] = {{mbLeft, 0}, {mbMiddle, 1}, {mbRight, 2}};
    for (const auto& c : shown) {
        rotate->SetButton(c.shown);
        auto& page = Open<TRotateToolEditor>(rotate);
        EXPECT_EQ(page.CBButton->ItemIndex(), c.item);
        // Frees the page before the next one opens, as each round needs a fresh page to show how
        // the button is loaded.
        page.Free();
    }
    auto& page = Open<TRotateToolEditor>(rotate);
    // The loop above left the tool on mbRight, so the writes go from right to left, to middle and
    // back to right. Each one is a real change, and a handler that did nothing would be noticed.
    for (const auto& c : shown) {
        page.CBButton->SetItemIndex(c.item);
        // Plain settings: stored without a repaint.
        EXPECT_FALSE(Repaints([&] { page.CBButton->OnChange()(page.CBButton); }));
        EXPECT_EQ(rotate->Button(), c.shown);
    }
}

TEST_F(RotatePageTest, PlainSettingsAreStoredWithoutRepaint)
{
    auto* rotate = NewTool<TRotateTool>();
    auto& page = Open<TRotateToolEditor>(rotate);
    // All the settings are changed in one action, so a repaint caused by just one of them fails
    // the test.
    EXPECT_FALSE(Repaints([&] {
        page.CBInverted->SetChecked(true);
        page.CBStyle->SetItemIndex(2);
        page.CBStyle->OnChange()(page.CBStyle);
        page.UDSpeed->SetPosition(45);
        page.SBInertia->SetPosition(35);
    }));
    EXPECT_TRUE(rotate->Inverted());
    EXPECT_EQ(rotate->Style(), rsElevation);
    EXPECT_EQ(rotate->Speed(), 45);
    EXPECT_EQ(rotate->Inertia(), 35);
    EXPECT_EQ(page.LabelInertia->Caption(), "35");
    page.PageControl1->SetActivePage(page.TabOutline);
    // The handler is called with null, so it has to find the active tab through the page's own
    // control and not through its sender.
    page.PageControl1Change(nullptr);
    EXPECT_EQ(page.TabOutline->ControlCount(), 1);
}

using DragMarksPageTest = ToolPagesFixture;

// The button's reach depends on the series list: "(all)" resets the marks of every series, a
// chosen series only its own.
TEST_F(DragMarksPageTest, ResetWithAllForgetsEverySeriesCustomMarks)
{
    TLineSeries* series[] = {AddSeries(), AddSeries()};
    for (TLineSeries* s : series) {
        // A mark counts as moved by hand when its stored position has Custom set. Storing one at
        // point 1 is enough for HasCustom to be true for the whole series.
        TSeriesMarkPosition dragged;
        dragged.Custom = true;
        s->Marks().Positions().StoreAt(1, dragged);
    }
    auto* tool = NewTool<TDragMarksTool>();
    auto& page = Open<TDragMarksToolEditor>(tool);
    EXPECT_EQ(page.CBSeries->Items()->Get(0), "(all)");
    EXPECT_EQ(page.CBSeries->ItemIndex(), 0);
    Click(*page.Button1);
    for (TLineSeries* s : series) EXPECT_FALSE(s->Marks().Positions().HasCustom());

    // With a series chosen only that series' marks go back.
    for (TLineSeries* s : series) {
        TSeriesMarkPosition dragged;
        dragged.Custom = true;
        s->Marks().Positions().StoreAt(1, dragged);
    }
    // "(all)" takes item 0, so item 2 is the second series. Its marks are reset while those of
    // series[0] stay custom.
    page.CBSeries->SetItemIndex(2);
    page.CBSeriesChange(page.CBSeries);
    Click(*page.Button1);
    EXPECT_TRUE(series[0]->Marks().Positions().HasCustom());
    EXPECT_FALSE(series[1]->Marks().Positions().HasCustom());
}

using MarksTipPageTest = ToolPagesFixture;

TEST_F(MarksTipPageTest, AllMeansNoSeriesAndTheFormatTabHidesItsText)
{
    TLineSeries* series = AddSeries();
    auto* tips = NewTool<TMarksTipTool>();
    tips->SetSeries(series);
    auto& page = Open<TMarksTipToolEdit>(tips);
    EXPECT_EQ(page.CBSeries->Items()->Get(0), "(all)");
    // The tool already has the first series, which the page shows as item 1 because "(all)" comes
    // before it.
    EXPECT_EQ(page.CBSeries->ItemIndex(), 1);
    EXPECT_GT(page.CBMarkStyle->Items()->Count(), 2);
    EXPECT_FALSE(Repaints([&] {
        page.RGMouseAction->SetItemIndex(1);
        page.UDDelay->SetPosition(250);
        page.UDHideDelay->SetPosition(1000);
        page.CBMarkStyle->SetItemIndex(3);
        page.CBMarkStyle->OnChange()(page.CBMarkStyle);
    }));
    EXPECT_EQ(tips->MouseAction(), mtmClick);
    EXPECT_EQ(tips->MouseDelay(), 250);
    EXPECT_EQ(tips->HideDelay(), 1000);
    EXPECT_EQ(tips->Style(), static_cast<TSeriesMarksStyle>(3));
    // Going back to "(all)" has to clear the tool's series to null; that is how the tool stores
    // the choice of no particular series.
    page.CBSeries->SetItemIndex(0);
    page.CBSeriesChange(page.CBSeries);
    EXPECT_EQ(tips->Series(), nullptr);
    page.PageControl1->SetActivePage(page.TabFormat);
    page.PageControl1Change(nullptr);
    ASSERT_NE(page.FormatEditor(), nullptr);
    EXPECT_FALSE(page.FormatEditor()->TabText->TabVisible());
}

using SelectorPageTest = ToolPagesFixture;

TEST_F(SelectorPageTest, SizeRepaintsAndTheRestIsStoredPlainly)
{
    auto* selector = NewTool<TSelectorTool>();
    auto& page = Open<TSelectorToolEditor>(selector);
    EXPECT_EQ(page.UDSize->Position(), selector->HandleSize());
    // The size changes what is drawn, so it repaints; the two check boxes below only alter how the
    // tool behaves.
    EXPECT_TRUE(Repaints([&] { page.UDSize->SetPosition(9); }));
    EXPECT_EQ(selector->HandleSize(), 9);
    EXPECT_FALSE(Repaints([&] {
        page.CBAllowDrag->SetChecked(!selector->AllowDrag());
        page.CBResizeChart->SetChecked(!selector->AllowResizeChart());
    }));
    EXPECT_EQ(selector->AllowDrag(), page.CBAllowDrag->Checked());
    EXPECT_EQ(selector->AllowResizeChart(), page.CBResizeChart->Checked());
    // Makes sure that the tool starts with another cursor, so the later crCross can only come from
    // the page.
    ASSERT_EQ(selector->Cursor(), crHandPoint);
    // Looks the entry up by its name, so the test doesn't depend on the order of the cursor list.
    page.CBCursor->SetItemIndex(page.CBCursor->Items()->IndexOf("Cross"));
    page.CBCursorChange(nullptr);
    EXPECT_EQ(selector->Cursor(), crCross);
}

using PageNumPageTest = ToolPagesFixture;

TEST_F(PageNumPageTest, OpensOnButtonsWithItsBrushEditorAndTheTextTabBuilt)
{
    auto* tool = NewTool<TPageNumTool>();
    auto& page = Open<TPageNumToolEdit>(tool);
    // The brush editor for enabled buttons is there as soon as the page opens. Those on the other
    // two tabs appear only when their tab is chosen, as the loop at the end shows.
    EXPECT_EQ(page.TabEnabled->ControlCount(), 1);
    page.Timer1Timer(page.Timer1);
    // The timer tick adds the text editor but must leave the paging tab in front.
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TagPaging);
    EXPECT_NE(page.TextEditor(), nullptr);
    EXPECT_FALSE(page.Timer1->Enabled());
    EXPECT_TRUE(Repaints([&] { page.UDButtonWidth->SetPosition(30); }));
    EXPECT_EQ(tool->ButtonWidth(), 30);
    page.CBButtons->SetChecked(!tool->ShowButtons());
    EXPECT_EQ(tool->ShowButtons(), page.CBButtons->Checked());
    for (TTabSheet* tab : {page.TabDisabled, page.TabButtonPen}) {
        page.PageControl4->SetActivePage(tab);
        page.PageControl4Change(nullptr);
        EXPECT_EQ(tab->ControlCount(), 1);
    }
}

TEST_F(PageNumPageTest, ModalHookOpensThePageOfTheToolsClass)
{
    auto* tool = NewTool<TPageNumTool>();
    bool shown = false;
    // The handler has to be in place before the hook opens its modal dialog. It answers only for a
    // TPageNumToolEdit, so shown stays false if another kind of page comes up, and mrOk closes the
    // dialog.
    OnNextModal<TPageNumToolEdit> modal([&](TPageNumToolEdit& page) {
        shown = page.Tool() == tool;
        return mrOk;
    });
    EditToolModalHook(form.get(), tool);
    EXPECT_TRUE(shown);
}

using CustomLegendPageTest = ToolPagesFixture;

// The page loads its up-downs from a grid that already has sizes of its own, and loading must not
// write them back over it.
TEST_F(CustomLegendPageTest, OpeningWritesNothingAndEditsSizeTheGrid)
{
    auto* legend = NewTool<TCustomLegendTool>();
    TStringGrid& grid = *legend->Grid();
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.SetFixedCols(1);
    TBitmap picture;
    RenderToBitmap(*chart, picture);  // the tool fits its grid when it paints
    // Taken after the render that fits the grid, so a different width later can be due only to
    // opening the page.
    const int width = grid.Width();
    TCustomLegendToolEditor* page = nullptr;
    // The pointer is declared outside because the page has to outlive the lambda; the checks that
    // follow still work on it.
    EXPECT_FALSE(Repaints([&] { page = &Open<TCustomLegendToolEditor>(legend); }));
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Width(), width);
    EXPECT_EQ(page->UDColCount->Position(), 4);
    EXPECT_TRUE(page->TabGrid->TabVisible());
    EXPECT_TRUE(Repaints([&] { page->UDColCount->SetPosition(3); }));
    EXPECT_EQ(grid.ColCount(), 3);
    page->CBDrag1->SetChecked(!legend->AllowDrag());
    EXPECT_EQ(legend->AllowDrag(), page->CBDrag1->Checked());
}

using ToolPagesRoundTripTest = ToolPagesFixture;

// Edits two tools through their pages and then stores and reloads the chart, to show that values
// set there survive like any others.
TEST_F(ToolPagesRoundTripTest, ToolsEditedOnTheirPagesReloadEqual)
{
    AddSeries();
    auto* cursor = new TCursorTool(form.get());
    // Both tools have the same owner, so they need different names: component names have to be
    // unique within an owner.
    cursor->SetName("ChartTool1");
    cursor->SetParentChart(chart);
    auto* nearest = new TNearestTool(form.get());
    nearest->SetName("ChartTool2");
    nearest->SetParentChart(chart);
    auto& cursorPage = Open<TCursorToolEditor>(cursor);
    cursorPage.CBSeries->SetItemIndex(1);
    cursorPage.CBSeriesChange(nullptr);
    cursorPage.CBStyle->SetItemIndex(3);
    cursorPage.CBStyle->OnChange()(cursorPage.CBStyle);
    cursorPage.CBSnap->SetChecked(true);
    cursorPage.UDScope->SetPosition(9);
    auto& nearestPage = Open<TNearestToolEdit>(nearest);
    nearestPage.UDSize->SetPosition(25);
    nearestPage.CBStyle->SetItemIndex(2);
    nearestPage.CBStyle->OnChange()(nearestPage.CBStyle);
    const String text = ChartText(*chart);
    // The text is searched before the reload so that the comparison is known to cover the edited
    // values. 9 and 25 differ, so one line cannot satisfy both size searches.
    EXPECT_NE(text.find("TCursorTool"), String::npos);
    EXPECT_NE(text.find("ScopeSize = 9"), String::npos);
    EXPECT_NE(text.find("Size = 25"), String::npos);
    ExpectSameAfterReload(*chart);
}

using DrawLinePageTest = ToolPagesFixture;

TEST_F(DrawLinePageTest, SettingsAreStoredPlainlyAndTheButtonListFollowsTheButtons)
{
    auto* draw = NewTool<TDrawLineTool>();
    draw->SetButton(mbMiddle);
    auto& page = Open<TDrawLineEdit>(draw);
    EXPECT_EQ(page.CBButton->Text(), "Middle");
    // One action covers five settings, so none of them may repaint. The select box is changed
    // after it, so nothing is said here about whether that one repaints.
    EXPECT_FALSE(Repaints([&] {
        page.CBButton->SetItemIndex(1);
        page.CBButton->OnChange()(page.CBButton);
        page.CBEnable->SetChecked(!draw->EnableDraw());
        page.CBSelectNew->SetChecked(!draw->SelectNewLines());
        page.UDClick->SetPosition(7);
        page.CBStyle->SetItemIndex(4);
        page.CBStyle->OnChange()(page.CBStyle);
    }));
    EXPECT_EQ(draw->Button(), mbRight);
    EXPECT_EQ(draw->EnableDraw(), page.CBEnable->Checked());
    EXPECT_EQ(draw->SelectNewLines(), page.CBSelectNew->Checked());
    EXPECT_EQ(draw->ClickTolerance(), 7);
    EXPECT_EQ(draw->Style(), dlEllipse);
    page.CBSelect->SetChecked(!draw->EnableSelect());
    EXPECT_EQ(draw->EnableSelect(), page.CBSelect->Checked());
}

using DragToolPagesTest = ToolPagesFixture;

TEST_F(DragToolPagesTest, PiePageListsOnlyPieSeries)
{
    // This line series is there only to be left out of the list. The list has no "(all)" entry
    // either, so item 0 is the pie.
    AddSeries();
    auto* pie = new TPieSeries(form.get());
    pie->SetTitle("Shares");
    pie->SetParentChart(chart);
    auto* tool = NewTool<TPieTool>();
    auto& page = Open<TPieToolEditor>(tool);
    ASSERT_EQ(page.CBPieSeries->Items()->Count(), 1);
    EXPECT_EQ(page.CBPieSeries->Items()->Get(0), "Shares");
    EXPECT_TRUE(page.CBPieSeries->Enabled());
    EXPECT_EQ(page.LPie->Caption(), "Pie");
    page.CBPieSeries->SetItemIndex(0);
    page.CBPieSeriesChange(nullptr);
    EXPECT_EQ(tool->Series(), pie);
    page.RGStyle->SetItemIndex(1);
    EXPECT_EQ(tool->Style(), ptExplode);
}

// The cursor chosen on this page is stored in the series, not in the tool, so there is nothing to
// edit until a series is picked.
TEST_F(DragToolPagesTest, DragPointCursorIsTheSeriesOwnAndNeedsASeries)
{
    TLineSeries* series = AddSeries();
    auto* tool = NewTool<TDragPointTool>();
    auto& page = Open<TDragPointToolEdit>(tool);
    EXPECT_FALSE(page.CBCursor->Enabled());
    EXPECT_FALSE(page.SpeedButton1->Enabled());
    page.CBSeries->SetItemIndex(1);
    page.CBSeriesChange(nullptr);
    EXPECT_TRUE(page.CBCursor->Enabled());
    page.CBCursor->SetItemIndex(page.CBCursor->Items()->IndexOf("Cross"));
    page.CBCursorChange(nullptr);
    EXPECT_EQ(series->Cursor(), crCross);
    page.RGStyle->SetItemIndex(1);
    EXPECT_EQ(tool->DragStyle(), dsY);
}

TEST_F(DragToolPagesTest, GanttPageListsOnlyGanttSeriesAndLoadsWithoutWriting)
{
    AddSeries();
    auto* gantt = new TGanttSeries(form.get());
    gantt->SetTitle("Plan");
    gantt->SetParentChart(chart);
    auto* tool = NewTool<TGanttTool>();
    tool->SetSeries(gantt);
    // Set before opening, so an up-down that wrote its own starting position while loading would
    // overwrite the 8 and be caught.
    tool->SetMinPixels(8);
    auto& page = Open<TGanttToolEditor>(tool);
    ASSERT_EQ(page.CBSeries->Items()->Count(), 1);
    EXPECT_EQ(page.CBSeries->Items()->Get(0), "Plan");
    EXPECT_EQ(page.CBSeries->ItemIndex(), 0);
    EXPECT_EQ(tool->MinPixels(), 8);
    EXPECT_EQ(page.UpDown1->Position(), 8);
    page.UpDown1->SetPosition(20);
    EXPECT_EQ(tool->MinPixels(), 20);
    page.CBAllowResize->SetChecked(!tool->AllowResize());
    EXPECT_EQ(tool->AllowResize(), page.CBAllowResize->Checked());
}

using ImagePageTest = ToolPagesFixture;

// One button has two jobs: it browses while the tool has no picture and clears when it has one.
// The caption and the save button have to change along with it.
TEST_F(ImagePageTest, BrowseLoadsThePictureAndClearTakesItAway)
{
    const String file = testsupport::UniqueTempPath("image_tool", ".bmp").string();
    TBitmap(12, 8, pf24bit).SaveToFile(file);
    // Stands in for the file dialog: an open request gets the path and IDOK, and other dialogs are
    // cancelled. The lambda refers to file, so it must not stay installed after this test.
    auto old = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkOpenDialog) return IDCANCEL;
        *r.Value = file;
        return IDOK;
    });
    auto* tool = NewTool<TChartImageTool>();
    auto& page = Open<TChartImageToolEditor>(tool);
    EXPECT_EQ(page.Button1->Caption(), "B&rowse...");
    EXPECT_FALSE(page.BSave->Enabled());
    // The first click loads the bitmap and repaints. The second click on the same button, further
    // down, takes the clearing path because a picture is now present.
    EXPECT_TRUE(Repaints([&] { Click(*page.Button1); }));
    EXPECT_TRUE(tool->Picture()->HasGraphic());
    EXPECT_EQ(page.Button1->Caption(), "Clea&r");
    EXPECT_TRUE(page.BSave->Enabled());
    Click(*page.Button1);
    EXPECT_FALSE(tool->Picture()->HasGraphic());
    EXPECT_EQ(page.Button1->Caption(), "B&rowse...");
    EXPECT_FALSE(page.BSave->Enabled());
    // Puts the earlier handler back before file goes out of scope. The checks above are all
    // EXPECT, so a failed one doesn't skip this line.
    SetDialogHandler(old);
    std::filesystem::remove(file);
}

}  // namespace
