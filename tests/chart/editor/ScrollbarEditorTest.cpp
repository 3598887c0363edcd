// The painted scroll bar's and the data table's pages: found under the names their tools ask for,
// what their controls write, and their embedded editors made once.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include "chart/canvas/CanvasServices.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/pages/tools/DataTableEditor.h"
#include "chart/editor/pages/tools/ScrollbarEditor.h"
#include "chart/editor/pages/tools/SmallToolEditors.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/ComboTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/StringList.h"
#include "chart/tools/DataTableTool.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ScrollBar.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/TextShapeEditor.h"

namespace {

// Opens the editor pages of several chart tools on one host form, changes their controls and
// checks that the tool follows. The fixture supplies a scroll bar for the tests of its own page;
// the tests for the data table, axis scroll bar, combo and repaint monitor create their tools
// themselves. A page learns which tool it edits from its Tag, so the tag is set before the page is
// shown. Pages embedded in tabs are checked by counting the tab's controls after repeated
// showings.
class ScrollbarEditorTest : public ToolPageHost {
protected:
    void SetUp() override
    {
        ToolPageHost::SetUp();
        bar = NewTool<TZebScrollBar>();
    }
    // Hides the base class's template of the same name, which is why the call inside has to be
    // qualified.
    TScrollbarEditor& Open() { return ToolPageHost::Open<TScrollbarEditor>(bar); }

    TZebScrollBar* bar = nullptr;
};

TEST_F(ScrollbarEditorTest, FoundUnderTheNameTheBarAsksFor)
{
    // Goes from the tool's class to the name of its editor form, then from that name to the
    // registered class, so a mismatch in either the name or the registration fails here.
    const TMetaClass* cls = FindControlGroupClass(EditorFormClassNameOf(bar->ClassType()));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, &TScrollbarEditor::StaticClass());
}

TEST_F(ScrollbarEditorTest, ControlsWriteTheBarAndItsThumb)
{
    auto& page = Open();
    EXPECT_EQ(page.UDSize->Position(), bar->Size());
    // Flips whatever the bar starts with, so the check sees a real change under either default.
    page.CBAuto->SetChecked(!bar->AutoRepeat());
    EXPECT_EQ(bar->AutoRepeat(), page.CBAuto->Checked());
    page.UDSize->SetPosition(30);
    EXPECT_EQ(bar->Size(), 30);
    page.UDDelay->SetPosition(500);
    EXPECT_EQ(bar->InitialDelay(), 500);
    page.UDThumbSize->SetPosition(40);
    EXPECT_EQ(bar->ThumbSize(), 40);
    page.CBStyle->SetItemIndex(2);
    // The combo's handler is called by hand after the index is set; index 2 must arrive as
    // stsThumb2.
    page.CBStyle->OnChange()(page.CBStyle);
    EXPECT_EQ(bar->Thumb()->Style(), stsThumb2);
    page.CBBevel->SetItemIndex(2);
    page.CBBevel->OnChange()(page.CBBevel);
    EXPECT_EQ(bar->Bevel(), bvRaised);
    page.UDRoundSize->SetPosition(6);
    EXPECT_EQ(bar->RoundSize(), 6);
}

TEST_F(ScrollbarEditorTest, FormatTabBuildsTheBorderEditorAtOnceAndThumbSizeCanBeHidden)
{
    auto& page = Open();
    EXPECT_EQ(page.TabBorder->ControlCount(), 0);
    page.PageControl1->SetActivePage(page.TabFormat);
    // The handlers get no sender here, so they must work from the page's own controls.
    page.PageControl1Change(nullptr);
    // The border editor is there as soon as the Format tab shows, before PageControl2Change has
    // run at all.
    EXPECT_EQ(page.TabBorder->ControlCount(), 1);
    page.PageControl2->SetActivePage(page.TabArrows);
    page.PageControl2Change(nullptr);
    // A repeat for the same tab must not add a second arrows editor.
    page.PageControl2Change(nullptr);
    EXPECT_EQ(page.TabArrows->ControlCount(), 1);
    // Only the thumb size box and its label go; the round size control stays usable. The axis
    // scroll bar's page relies on the same hiding.
    page.HideThumbSizeControls();
    EXPECT_FALSE(page.EThumbSize->Visible());
    EXPECT_FALSE(page.LThumbSize->Visible());
    EXPECT_TRUE(page.UDRoundSize->Visible());
}

TEST_F(ScrollbarEditorTest, DataTableAutomaticOffLoadsThePositionAndEditorsAreMadeOnce)
{
    auto* table = new TDataTableTool(form.get());
    table->SetParentChart(chart);
    table->SetLeft(12);
    table->SetTop(34);
    auto* page = new TDataTableEditor(form.get());
    page->SetAlign(alNone);
    page->SetParent(form.get());
    page->SetBounds(300, 0, 400, 300);
    page->SetTag(reinterpret_cast<std::int64_t>(table));
    page->Show();
    // Setting Left and Top above has not switched automatic placement off, so the position boxes
    // start disabled.
    ASSERT_TRUE(table->AutoPosition());
    EXPECT_FALSE(page->Edit1->Enabled());
    // One click does three things: it writes the tool, enables both boxes and loads the tool's 12
    // and 34 into them.
    page->CBAutoPos->SetChecked(false);
    EXPECT_FALSE(table->AutoPosition());
    EXPECT_TRUE(page->Edit1->Enabled());
    EXPECT_TRUE(page->Edit2->Enabled());
    EXPECT_EQ(page->UDLeft->Position(), 12);
    EXPECT_EQ(page->UDTop->Position(), 34);
    page->UDLeft->SetPosition(20);
    EXPECT_EQ(table->Left(), 20);

    // Counted before the page is hidden and shown again, so that a second set of embedded editors
    // would show up as a higher count.
    const int symbolControls = page->TabSymbol->ControlCount(), textControls = page->TabText->ControlCount();
    EXPECT_EQ(symbolControls, 1);
    page->Hide();
    page->Show();
    EXPECT_EQ(page->TabSymbol->ControlCount(), symbolControls);
    EXPECT_EQ(page->TabText->ControlCount(), textControls);
    EXPECT_EQ(page->TabLegendText->ControlCount(), 1);
}

// Creates a page owned by the host form and shows it for the edited object, which travels in Tag
// as a pointer cast to an integer. The alignment is cleared so that the given bounds hold.
template <class Page>
Page& OpenPage(TForm& host, TObject* edited)
{
    auto* page = new Page(&host);
    page->SetAlign(alNone);
    page->SetParent(&host);
    page->SetBounds(300, 0, 400, 300);
    page->SetTag(reinterpret_cast<std::int64_t>(edited));
    page->Show();
    return *page;
}

TEST_F(ScrollbarEditorTest, AxisScrollBarEmbedsTheBarPageOnceWithoutThumbSize)
{
    auto* axisBar = new TAxisScrollBarTool(form.get());
    axisBar->SetParentChart(chart);
    axisBar->SetAxis(chart->BottomAxis());
    auto& page = OpenPage<TAxisScrollBarEditor>(*form, axisBar);
    EXPECT_EQ(page.CBAxis->GetSelectedObject(), chart->BottomAxis());
    page.UDMargin->SetPosition(12);
    EXPECT_EQ(axisBar->Margin(), 12);
    // Shows the tab twice; the embedded bar page must still be a single control.
    for (int i = 0; i < 2; ++i) {
        page.PageControl1->SetActivePage(page.TabScrollFormat);
        page.PageControl1Change(nullptr);
    }
    EXPECT_EQ(page.TabScrollFormat->ControlCount(), 1);
    EXPECT_FALSE(page.ScrollbarPage()->EThumbSize->Visible());
    // The embedded page edits the axis scroll bar itself, so 25 set there arrives at axisBar.
    page.ScrollbarPage()->UDSize->SetPosition(25);
    EXPECT_EQ(axisBar->Size(), 25);
}

TEST_F(ScrollbarEditorTest, ComboMemoKeepsTheSelectedItem)
{
    auto* combo = new TZebCombo(form.get());
    combo->SetParentChart(chart);
    combo->Items()->Add("a");
    combo->Items()->Add("b");
    combo->Items()->Add("c");
    combo->SetItemIndex(1);
    auto& page = OpenPage<TComboToolEditor>(*form, combo);
    EXPECT_EQ(page.ComboSelected->ItemIndex(), 1);
    page.Items->Lines()->Add("d");
    // Passing the memo's lines to the combo must not lose the selection: with "d" added there are
    // four items, and index 1, "b", stays selected in both the tool and the page's list.
    page.ItemsChange(nullptr);
    EXPECT_EQ(combo->Items()->Count(), 4);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(page.ComboSelected->Items()->Count(), 4);
    EXPECT_EQ(page.ComboSelected->ItemIndex(), 1);
    // Index 3 is the "d" just added, so the page's list must have been refilled for this choice to
    // reach the tool.
    page.ComboSelected->SetItemIndex(3);
    page.ComboSelected->OnChange()(page.ComboSelected);
    EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(ScrollbarEditorTest, RepaintMonitorOpensOnMonitorWithTheIntervalInMilliseconds)
{
    auto* monitor = new TRepaintMonitor(form.get());
    monitor->SetParentChart(chart);
    auto& page = OpenPage<TRepaintMonitorEditor>(*form, monitor);
    // Runs one tick by hand, so the test does not wait for the timer.
    page.Timer1Timer(page.Timer1);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabMonitor);
    EXPECT_EQ(page.TabMonitor->PageIndex(), 0);
    ASSERT_NE(page.TextEditor(), nullptr);
    EXPECT_FALSE(page.TextEditor()->TabText->TabVisible());
    EXPECT_EQ(page.LInterval->Caption(), "1000 msec");
    // Moving the track bar must both write the tool and rewrite the label, from 1000 to 250 msec.
    page.TBInterval->SetPosition(250);
    EXPECT_EQ(monitor->Interval(), 250);
    EXPECT_EQ(page.LInterval->Caption(), "250 msec");
    page.RGMode->SetItemIndex(2);
    EXPECT_EQ(monitor->Mode(), rmMemory);
}

}  // namespace
