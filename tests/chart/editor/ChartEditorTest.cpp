// The chart editor as a user meets it: opened on a chart, its series list, the series page and
// the line page; and the faults it must not have (a frozen chart after a failing show, pages
// writing into freed series, a cancelled retype converting the other series).
#include <gtest/gtest.h>

#include <stdexcept>

#include "chart/core/Chart.h"
#include "chart/core/ChartEvents.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesGroups.h"
#include "chart/core/SeriesLists.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/ExportFormBase.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/CustomSeriesEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/TreeView.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// The shared stage for the tests: a form with a flat 400 by 300 chart holding two line series, and
// a TChartEditor bound to that chart. Tests set properties on editor, then call Open, which runs
// their checks inside the modal dialog. Each dialog request that comes up meanwhile goes to
// answer, which a test can replace at any point.
class ChartEditorTest : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        // These are titles; AddLine gives the components the names Series1 and Series2. Because
        // title and name differ, a test can tell which of the two the editor shows or changes.
        for (const char* title : {"X-Value", "Y-Value"}) AddLine(title);
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
        // The handler looks up answer at the moment a dialog asks, so a test that assigns a new
        // function to answer needs no second SetDialogHandler call.
        previousDialogs = SetDialogHandler([this](const TDialogRequest& r) { return answer(r); });
    }
    void TearDown() override
    {
        // The installed handler holds a pointer to this fixture, so the previous one is put back
        // before the fixture goes away.
        SetDialogHandler(previousDialogs);
        // Chart, editor and series were created with the form as owner and go with it; the raw
        // pointers in the fixture must not be deleted separately.
        form.reset();
    }

    // Adds one more line series to the chart. The counter is raised before it is used, so the
    // first series is Series1 with the values 0, 2, 4, 6, 8, the second is Series2 with 0, 3, 6,
    // 9, 12, and a third rises by 4.
    TLineSeries* AddLine(const String& title)
    {
        auto* series = new TLineSeries(form.get());
        series->SetName("Series" + IntToStr(++named));
        series->SetTitle(title);
        series->SetParentChart(chart);
        for (int i = 0; i < 5; ++i) series->AppendValue(i * (named + 1));
        return series;
    }
    // Takes a position in the chart, which is not a row of the list box, and looks it up on each
    // call: after a swap or a removal the same index can give another series.
    TChartSeries* SeriesAt(int index) const { return chart->GetSeriesAt(index); }

    // Opens the editor; inside, action drives the dialog.
    void Open(const std::function<void(TChartEditForm&)>& action)
    {
        // The modal object has to stay in scope until OpenEditorDialog returns. A failing ASSERT
        // inside action returns from action alone, so the dialog still closes with mrCancel and
        // the test body continues after Open.
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            action(d);
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }

    // By default message boxes are answered with yes and other dialogs are cancelled. Tests that
    // need typed text, a colour or a refusal assign their own function.
    std::function<int(const TDialogRequest&)> answer = [](const TDialogRequest& r) {
        return r.Kind == dkMessageDlg ? mrYes : IDCANCEL;
    };
    // Declared ahead of form, so it is constructed before the form and destroyed after it.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TChartEditor* editor = nullptr;
    TDialogHandler previousDialogs;
    int named = 0;
};

TEST_F(ChartEditorTest, EveryEditorFormLoadsItsStoredDescription)
{
    // An unknown class, property, handler or component name raises while the description loads.
    for (const char* name : {"TChartEditForm", "TFormZebSeries", "TCustomSeriesEditor"}) {
        const TMetaClass* cls = GetClass(name);
        ASSERT_NE(cls, nullptr) << name;
        // Declared inside the loop so that each instance is gone before the next class is tried.
        // If creation throws, page stays null and the cast check below fails as well.
        TOwnedPtr<TObject> page;
        EXPECT_NO_THROW(page.reset(cls->CreateInstance(form.get()))) << name;
        EXPECT_NE(dynamic_cast<TCustomForm*>(page.get()), nullptr) << name;
    }
}

TEST_F(ChartEditorTest, DoubleClickOpensTheEditorOnTheChartsSeries)
{
    // The editor is opened from within the chart's own mouse handling here, which calling Open
    // would not exercise.
    chart->SetOnDblClick(TNotifyEvent([this](TObject*) { editor->OpenEditorDialog(); }));
    form->Show();
    // Without this flag the test would pass when no dialog opens at all, because the expectations
    // in the handler would simply not run.
    bool shown = false;
    TChartEditForm* seen = nullptr;
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        shown = true;
        seen = &d;
        EXPECT_EQ(d.Caption(), "Editing Chart1");
        EXPECT_EQ(d.MainPage->ActivePage(), d.TabChart);
        EXPECT_EQ(d.SubPage->ActivePage(), d.TabSeriesList);
        EXPECT_EQ(d.LBSeries->Count(), 2);
        EXPECT_EQ(d.LBSeries->Items()->Get(0), "X-Value");
        EXPECT_EQ(d.LBSeries->Items()->Get(1), "Y-Value");
        EXPECT_EQ(d.LBSeries->CurrentRow(), 0);  // the first series is selected
        EXPECT_FALSE(d.PanelGroups->Visible());
        EXPECT_TRUE(testkit::RenderToPng(d, "chart_editor_series_list.png"));
        return mrCancel;
    });
    testkit::DblClick(*chart, 200, 150);
    EXPECT_TRUE(shown);
    // The dialog was freed: the chart has no listener of it left.
    EXPECT_EQ(chart->Listeners().Count(), 0);
    (void)seen;
    // Closing ends the mouse action that opened the editor.
    chart->SetMouseHandled(false);
    // The flag was just cleared, so the final check shows that this opening set it and that it is
    // not left over from the double click.
    OnNextModal<TChartEditForm> again([](TChartEditForm&) { return mrCancel; });
    editor->OpenEditorDialog();
    EXPECT_TRUE(chart->MouseHandled());
}

TEST_F(ChartEditorTest, HiddenTabsAndTheStartTab)
{
    // The nine tabs of the Chart page. With all of them hidden there is nothing left to show on
    // it, so the last case expects the Chart tab itself to disappear.
    const TChartEditorHiddenTabs allSub{cetMain, cetGeneral, cetAxis, cetTitles, cetLegend,
                                        cetPanel, cetPaging, cetWalls, cet3D};
    struct Case {
        TChartEditorHiddenTabs hidden;
        TChartEditorTab start;
        // The index counts hidden sheets too. With cetAxis hidden at index 2 the editor opens on
        // 3, and with cetWalls and cet3D hidden at 7 and 8 it falls back to 6.
        int subPage;  // expected SubPage index, -1 when the Chart tab is hidden
    } cases[] = {
        {{}, cetMain, 0},
        {{cetAxis}, cetAxis, 3},           // the next visible after it
        {{cetWalls, cet3D}, cetWalls, 6},  // none after: the nearest before
        {{cetGeneral}, cetGeneral, 2},
        {allSub, cetMain, -1},
    };
    for (const Case& c : cases) {
        editor->SetHideTabs(c.hidden);
        editor->SetDefaultTab(c.start);
        Open([&](TChartEditForm& d) {
            if (c.subPage < 0) {
                EXPECT_FALSE(d.TabChart->TabVisible());
            } else {
                EXPECT_TRUE(d.TabChart->TabVisible());
                EXPECT_EQ(d.SubPage->ActivePageIndex(), c.subPage) << "start " << c.start;
            }
        });
    }
}

TEST_F(ChartEditorTest, ASeriesPageStartTabOpensTheFirstSeriesThere)
{
    const struct {
        TChartEditorTab start;
        // A pointer to member, because the sheet belongs to a page that exists only once the
        // dialog is open; it is resolved against that page in the check below.
        TTabSheet* TFormZebSeries::*sheet;
    } cases[] = {{cetSeriesGeneral, &TFormZebSeries::TabGeneral}, {cetSeriesMarks, &TFormZebSeries::TabMarks}};
    for (const auto& c : cases) {
        editor->SetDefaultTab(c.start);
        Open([&](TChartEditForm& d) {
            EXPECT_EQ(d.MainPage->ActivePage(), d.TabSeries) << "start " << c.start;
            TFormZebSeries* page = d.SeriesPage();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->CurrentSeries(), SeriesAt(0));
            EXPECT_EQ(page->PageSeries->ActivePage(), page->*c.sheet) << "start " << c.start;
        });
    }
}

TEST_F(ChartEditorTest, HiddenNativeExportTabAndFileSizeBoxOnEveryShowing)
{
    editor->SetHideTabs({cetExportNative});
    Open([&](TChartEditForm& d) {
        // Two rounds in one dialog: the first checks the state on the first showing, the second
        // that showing the tab again applies it afresh.
        for (int showing = 0; showing < 2; ++showing) {
            d.MainPage->SetActivePage(d.TabExport);
            d.MainPageChange(d.MainPage);
            auto* exportForm = dynamic_cast<TZebExportFormBase*>(d.TabExport->Controls(0));
            ASSERT_NE(exportForm, nullptr);
            EXPECT_FALSE(exportForm->TabNative->TabVisible()) << "showing " << showing;
            EXPECT_FALSE(exportForm->CBFileSize->Checked()) << "showing " << showing;
            // Both settings are turned the wrong way round before leaving the tab. If they were
            // applied just once, the second round would find the box checked and the native tab
            // visible.
            exportForm->CBFileSize->SetChecked(true);
            exportForm->TabNative->SetTabVisible(true);
            d.MainPage->SetActivePage(d.TabChart);
            d.MainPageChange(d.MainPage);
        }
    });
}

TEST_F(ChartEditorTest, TreeSettingsAreReadBack)
{
    // The panel's dialog starts in tree mode unless the user turned it off.
    {
        // The inner scope frees this panel before the setting is changed, so the second panel has
        // to read the stored value when it is built.
        TOwnedPtr<TChartEditorPanel> panel(new TChartEditorPanel(form.get()));
        EXPECT_TRUE(panel->Editor()->Tree->Visible());
    }
    WriteEditorBool("TreeMode", false);
    {
        TOwnedPtr<TChartEditorPanel> panel(new TChartEditorPanel(form.get()));
        EXPECT_FALSE(panel->Editor()->Tree->Visible());
    }
    // A stored width of 180 is used as it is, while 3 is raised to the lower limit of 10, which
    // keeps the tree wide enough to see.
    const struct {
        int stored;
        int width;
    } widths[] = {{180, 180}, {3, 10}};
    for (const auto& w : widths) {
        WriteEditorInteger("TreeWidth", w.stored);
        TOwnedPtr<TChartEditForm> dialog(new TChartEditForm(nullptr));
        dialog->SetChart(chart);
        EXPECT_EQ(dialog->Tree->Width(), w.width) << "stored " << w.stored;
    }
}

TEST_F(ChartEditorTest, SizeGivenByTheComponentAndPlacementKeptAcrossOpenings)
{
    // With both width and height given, the dialog takes exactly this outer size.
    editor->SetWidth(500);
    editor->SetHeight(420);
    Open([](TChartEditForm& d) {
        EXPECT_EQ(d.Width(), 500);
        EXPECT_EQ(d.Height(), 420);
    });
    // Only one of the two: the size comes from the design, then from what was stored.
    editor->SetWidth(0);
    // Height is still 420 here, but with a width of 0 it is ignored too: the client area is the
    // designed 600 by 600. The bounds set before closing are what the next opening must bring
    // back.
    Open([](TChartEditForm& d) {
        EXPECT_EQ(d.ClientWidth(), 600);
        EXPECT_EQ(d.ClientHeight(), 600);
        d.SetBounds(d.Left(), d.Top(), 800, 650);
    });
    Open([](TChartEditForm& d) {
        EXPECT_EQ(d.Width(), 800);
        EXPECT_EQ(d.Height(), 650);
    });
    // A smaller size is the user's choice and stays, down to the size the pages fit.
    int smallest = 0;
    Open([&](TChartEditForm& d) {
        // Asks for a height of 450, which the dialog does not accept in full. The height it really
        // took is kept in smallest, so the next opening is compared with that and not with the
        // request.
        d.SetBounds(d.Left(), d.Top(), 600, 450);
        smallest = d.Height();
        EXPECT_GT(smallest, 450);
    });
    Open([&](TChartEditForm& d) { EXPECT_EQ(d.Height(), smallest); });
}

TEST_F(ChartEditorTest, AutoRepaintOffComesBackAlsoAfterARaisingShow)
{
    editor->SetAutoRepaint(false);
    form->Show();
    // Checked inside the dialog as well as after it: repainting has to be off while the user
    // edits, and back on once the dialog has closed.
    Open([&](TChartEditForm&) { EXPECT_FALSE(chart->AutoRepaint()); });
    EXPECT_TRUE(chart->AutoRepaint());

    bool closed = false;
    // The exception leaves OpenEditorDialog before any editing takes place, so the restoring of
    // AutoRepaint and the OnClose call must happen on the failure path too.
    editor->SetOnShow(TNotifyEvent([](TObject*) { throw std::runtime_error("show failed"); }));
    editor->SetOnClose(TNotifyEvent([&](TObject*) { closed = true; }));
    // The successful opening above may have left the flag set. Cleared here, it must stay false,
    // because an opening that raises does not end a mouse action as a normal one does.
    chart->SetMouseHandled(false);
    EXPECT_THROW(editor->OpenEditorDialog(), std::runtime_error);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(chart->AutoRepaint());
    EXPECT_FALSE(chart->MouseHandled());
}

TEST_F(ChartEditorTest, AutoRepaintOffDrawsTheChartOnceAfterTheDialog)
{
    editor->SetAutoRepaint(false);
    // Counts real drawings of the chart. Rendering to a bitmap can reuse the picture the chart
    // already has, so the number of renders and the number of draws differ.
    int draws = 0;
    chart->SetOnAfterDraw(TNotifyEvent([&](TObject*) { ++draws; }));
    TBitmap picture;
    testkit::RenderToBitmap(*chart, picture);
    ASSERT_EQ(draws, 1);
    Open([&](TChartEditForm&) {
        // Two separate changes, each of which would normally make the chart draw anew. They must
        // add up to a single draw after the dialog, taking the count from 1 to 2.
        SeriesAt(0)->SetActive(false);
        SeriesAt(1)->SetSeriesColor(clRed);
        testkit::RenderToBitmap(*chart, picture);  // the old picture stands while editing
        EXPECT_EQ(draws, 1);
    });
    testkit::RenderToBitmap(*chart, picture);
    EXPECT_EQ(draws, 2);
    // Nothing has changed since the last draw, so this render reuses the picture and the count
    // stays at 2.
    testkit::RenderToBitmap(*chart, picture);
    EXPECT_EQ(draws, 2);
}

TEST_F(ChartEditorTest, DensityRescalesTheDialogAndHighlightedTabsFollowTheActivePage)
{
    editor->SetPixelsPerInch(120);
    editor->SetHighLightTabs(true);
    // The designed width comes from a dialog created directly, without the component's density.
    // The temporary is freed at the end of this statement, before the editor opens its own.
    const int plainWidth = TOwnedPtr<TChartEditForm>(new TChartEditForm(nullptr))->Width();
    Open([plainWidth](TChartEditForm& d) {
        // The factor is 120 / 96 = 1.25, so a width of 600 would become 750. The font height of
        // -11 gives -13.75, which rounds to -14.
        EXPECT_EQ(d.Width(), MulDiv(plainWidth, 120, 96));
        EXPECT_EQ(d.PixelsPerInch(), 120);
        EXPECT_EQ(d.Font()->Height(), -14);  // -11 at 96
        EXPECT_TRUE(d.TabSeriesList->Highlighted());
        // Starts as false so that the check below proves the handler itself allowed the change.
        bool allow = false;
        d.MainPage->SetActivePage(d.TabSeries);
        d.MainPageChange(d.MainPage);
        EXPECT_TRUE(d.TabSeries->Highlighted());
        // Leaving a page takes its highlight away and arriving on another sets it there. The two
        // handlers have to run in this order, or two tabs could be highlighted at once.
        d.MainPageChanging(d.MainPage, allow);
        EXPECT_TRUE(allow);
        EXPECT_FALSE(d.TabSeries->Highlighted());
        d.MainPage->SetActivePage(d.TabChart);
        d.MainPageChange(d.MainPage);
        EXPECT_TRUE(d.TabChart->Highlighted());
        ASSERT_TRUE(testkit::RenderToPng(d, "chart_editor_scaled.png"));
    });
}

TEST_F(ChartEditorTest, SeriesButtonsFollowOptionsFlagsAndSelection)
{
    struct Case {
        const char* name;
        std::function<void(TChartEditForm&)> arrange;
        // The expected state of each button, in the order used by the rows below. up is false
        // throughout because row 0 is selected in every case; with two rows selected only deleting
        // remains possible of these five actions.
        bool del, rename, clone, up, down, moveVisible;
    } cases[] = {
        {"first row", [](TChartEditForm&) {}, true, true, true, false, true, true},
        {"inherited", [this](TChartEditForm&) { SeriesAt(0)->SetAncestorState(true); }, false, true, true, false, true,
         true},
        {"no clone flag", [this](TChartEditForm&) { SeriesAt(0)->SetStyle({3}); }, true, true, false, false, true, true},
        {"two rows",
         [](TChartEditForm& d) {
             d.LBSeries->SetSelected(1, true);
         },
         true, false, false, false, false, true},
        {"no ordering", [](TChartEditForm& d) { d.SetOptions(DefaultChartEditorOptions - TChartEditorOptions{ceOrderSeries}); },
         true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        // The series outlive each dialog, so what one case did to the first series would leak into
        // the next. The options need no reset, since a case sets them on the dialog and not on
        // editor.
        SeriesAt(0)->SetAncestorState(false);
        SeriesAt(0)->SetStyle({});
        Open([&](TChartEditForm& d) {
            c.arrange(d);
            // A case may change a series or the selection directly, so the buttons are brought up
            // to date by hand before they are checked.
            d.RefreshButtons();
            EXPECT_EQ(d.BDeleteSeries->Enabled(), c.del) << c.name;
            EXPECT_EQ(d.BRenameSeries->Enabled(), c.rename) << c.name;
            EXPECT_EQ(d.BCloneSeries->Enabled(), c.clone) << c.name;
            EXPECT_EQ(d.BMoveUP->Enabled(), c.up) << c.name;
            EXPECT_EQ(d.BMoveDown->Enabled(), c.down) << c.name;
            EXPECT_EQ(d.BMoveUP->Visible(), c.moveVisible) << c.name;
            EXPECT_EQ(d.LBSeries->EnableDragSeries(), c.moveVisible) << c.name;
            // The gallery adds, and retypes any series but an inherited one.
            EXPECT_TRUE(d.BAddSeries->Enabled()) << c.name;
            // The name is turned into a String so that the text is compared; two plain character
            // pointers would compare by address.
            EXPECT_EQ(d.BChangeTypeSeries->Enabled(), String(c.name) != "inherited") << c.name;
        });
    }
}

TEST_F(ChartEditorTest, HideOtherUsesTheRowsOwnSeriesPastOnesTheListSkips)
{
    // A series editors do not show comes first: rows and chart positions differ.
    TLineSeries* hidden = AddLine("internal");
    // The chart order becomes internal, Y-Value, X-Value. Once internal is hidden, Y-Value is row
    // 0 but chart position 1, so code that used the row as a chart position would keep the hidden
    // series active.
    chart->SeriesList().Exchange(0, 2);
    hidden->SetShowInEditor(false);
    Open([&](TChartEditForm& d) {
        ASSERT_EQ(d.LBSeries->Count(), 2);
        const int row = d.LBSeries->Items()->IndexOf("Y-Value");
        d.LBSeries->ClearSelection();
        d.LBSeries->SetItemIndex(row);
        d.LBSeries->SetSelected(row, true);
        d.HideOther1Click(d.HideOther1);
    });
    // Runs over the chart and not the list, so the series left out of the list must have been
    // switched off too.
    for (TChartSeries* s : chart->SeriesList()) EXPECT_EQ(s->Active(), s->Title() == "Y-Value") << s->Title();
}

TEST_F(ChartEditorTest, GroupsListAndAddGroup)
{
    editor->SetOptions(DefaultChartEditorOptions + TChartEditorOptions{ceGroups});
    form->Show();
    int asked = 0;
    // The first query gets an empty name and the second a real one. The count in asked shows that
    // the empty name led to another question instead of ending the action.
    answer = [&](const TDialogRequest& r) {
        if (r.Kind != dkInputQuery) return IDCANCEL;
        // An empty name asks again.
        *r.Value = ++asked == 1 ? String() : String("Axis X");
        return IDOK;
    };
    Open([&](TChartEditForm& d) {
        EXPECT_TRUE(d.PanelGroups->Visible());
        d.BAddGroupClick(d.BAddGroup);
        EXPECT_EQ(asked, 2);
        ASSERT_EQ(d.Groups->Count(), 2);  // "(all)" first
        EXPECT_EQ(d.Groups->Items()->Get(1), "Axis X");
        EXPECT_TRUE(d.BDeleteGroup->Enabled());
        // The empty group lists no series.
        EXPECT_EQ(d.LBSeries->Count(), 0);
    });
    ASSERT_NE(chart->SeriesGroups(), nullptr);
    // Two questions, but one group: the empty answer must not have created a group of its own.
    EXPECT_EQ(chart->SeriesGroups()->Count(), 1);
}

TEST_F(ChartEditorTest, DraggingASeriesOntoAGroupPutsItThere)
{
    editor->SetOptions(DefaultChartEditorOptions + TChartEditorOptions{ceGroups});
    form->Show();
    answer = [&](const TDialogRequest& r) {
        if (r.Kind != dkInputQuery) return IDCANCEL;
        *r.Value = "Axis X";
        return IDOK;
    };
    Open([&](TChartEditForm& d) {
        d.BAddGroupClick(d.BAddGroup);
        // The new group is current after it is added and lists nothing, so the view goes back to
        // all series to have rows that can be dragged.
        d.Groups->SetItemIndex(0);  // "(all)"
        d.GroupsClick(d.Groups);
        ASSERT_EQ(d.LBSeries->Count(), 2);
        d.LBSeries->ClearSelection();
        d.LBSeries->SetItemIndex(1);
        d.LBSeries->SetSelected(1, true);
        // Rows are 24 pixels high, so 24 + 12 = 36 is the middle of row 1; x lies 20 pixels inside
        // the title section, where a drag starts.
        const int x = d.LBSeries->SectionLeft(clsTitle) + 20, y = 24 + 12;
        const TRect groupRow = d.Groups->ItemRect(1);
        // The mouse events are all sent to the series list, so the middle of the group's row is
        // converted through screen coordinates into the list's own.
        const TPoint over = d.LBSeries->ScreenToClient(
            d.Groups->ClientToScreen(Point(groupRow.Left + 10, (groupRow.Top + groupRow.Bottom) / 2)));
        testkit::MouseDown(*d.LBSeries, mbLeft, x, y);
        testkit::MouseMove(*d.LBSeries, over.X, over.Y);
        testkit::MouseUp(*d.LBSeries, mbLeft, over.X, over.Y);
        TSeriesGroup* group = chart->SeriesGroups()->GetGroup(0);
        ASSERT_EQ(group->Series().Count(), 1);
        EXPECT_EQ(group->Series().GetSeriesAt(0), SeriesAt(1));
        // The group is now current and lists its one series; dropping it there again is refused.
        EXPECT_EQ(d.Groups->ItemIndex(), 1);
        EXPECT_EQ(d.LBSeries->Count(), 1);
        // Starts as true, so a false afterwards is the handler's own refusal and not just the
        // value passed in.
        bool accept = true;
        d.GroupsDragOver(d.Groups, d.LBSeries, groupRow.Left + 10, groupRow.Top + 2, dsDragMove, accept);
        EXPECT_FALSE(accept);
    });
}

// ---- series list box ----

class ChartListBoxTest : public ChartEditorTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the list needs its form and chart.
        ChartEditorTest::SetUp();
        list = new TChartListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(0, 0, 300, 120);
        list->SetChart(chart);
        // The form is shown and pending messages are handled before a test starts, so that mouse
        // events and pixel reads meet a list that is laid out.
        form->Show();
        testkit::Pump();
    }
    // The vertical middle of a row: 12 for row 0, 36 for row 1, 84 for row 3. With two series the
    // rows end at 48, so row 3 lies in the empty area.
    int RowY(int row) const { return row * 24 + 12; }
    TChartListBox* list = nullptr;
};

TEST_F(ChartListBoxTest, SectionsMoveLeftWhenTheIconSectionIsOff)
{
    EXPECT_EQ(list->SectionAt(30), clsActive);
    EXPECT_EQ(list->SectionAt(50), clsColor);
    EXPECT_EQ(list->SectionAt(26), -1);  // on an edge: no section
    // The icon section takes the first 26 pixels and the others move left by that much: the check
    // found at 30 is now at 4, the colour found at 50 is at 24, and 50 falls into the title.
    list->SetShowSeriesIcon(false);
    EXPECT_EQ(list->SectionAt(4), clsActive);
    EXPECT_EQ(list->SectionAt(24), clsColor);
    EXPECT_EQ(list->SectionAt(50), clsTitle);
    // A click on the check toggles Active where the check now is.
    testkit::Click(*list, 8, RowY(1));
    EXPECT_FALSE(SeriesAt(1)->Active());
}

TEST_F(ChartListBoxTest, HandOverTheSectionsADoubleClickChanges)
{
    const struct {
        int x, y;
        bool changeType, changeColor;
        TCursor cursor;
    } cases[] = {
        {13, RowY(0), true, true, crHandPoint},    // icon
        {13, RowY(0), false, true, crDefault},     // icon without type change
        {55, RowY(1), true, true, crHandPoint},    // colour
        {55, RowY(1), true, false, crDefault},     // colour without colour change
        {34, RowY(0), true, true, crDefault},      // check
        {150, RowY(0), true, true, crDefault},     // title
        {13, RowY(3), true, true, crDefault},      // below the rows
    };
    for (const auto& c : cases) {
        list->SetEnableChangeType(c.changeType);
        list->SetEnableChangeColor(c.changeColor);
        // Set to a cursor that no case expects, so that even crDefault proves the mouse move
        // assigned one.
        list->SetCursor(crDrag);
        testkit::MouseMove(*list, c.x, c.y);
        EXPECT_EQ(list->Cursor(), c.cursor) << c.x << "," << c.y;
    }
}

TEST_F(ChartListBoxTest, CheckStyleFollowsTheLegend)
{
    chart->Legend()->SetCheckBoxes(true);
    chart->Legend()->SetCheckBoxesStyle(cbsRadio);
    EXPECT_EQ(list->CheckStyle(), cbsRadio) << "the legend's change reaches the list at once";
    chart->Legend()->SetCheckBoxes(false);
    EXPECT_EQ(list->CheckStyle(), cbsCheck);
    // With the legend's check boxes off, a style set by hand lasts until the list is refilled,
    // when it is taken from the legend again.
    list->SetCheckStyle(cbsRadio);
    list->RefreshItems();
    EXPECT_EQ(list->CheckStyle(), cbsCheck) << "a legend without check boxes gives check boxes on refill";
}

TEST_F(ChartListBoxTest, RadioChecksKeepOneSeriesActive)
{
    AddLine("Z-Value");
    // The list takes its style from its chart's legend.
    chart->Legend()->SetCheckBoxes(true);
    chart->Legend()->SetCheckBoxesStyle(cbsRadio);
    EXPECT_EQ(list->CheckStyle(), cbsRadio);
    for (int i = 0; i < 3; ++i) SeriesAt(i)->SetActive(true);
    // The style is already radio here, so the list is switched away first to make the next call a
    // real change, and it is that change which reduces the active series to one.
    list->SetCheckStyle(cbsCheck);
    list->SetCheckStyle(cbsRadio);  // all three were active: only the first stays
    EXPECT_TRUE(SeriesAt(0)->Active());
    EXPECT_FALSE(SeriesAt(1)->Active());
    EXPECT_FALSE(SeriesAt(2)->Active());
    // Clicking the check of an inactive row moves the single active mark: row 2 is switched on and
    // row 0 off.
    testkit::Click(*list, list->SectionLeft(clsActive) + 8, RowY(2));
    EXPECT_FALSE(SeriesAt(0)->Active());
    EXPECT_TRUE(SeriesAt(2)->Active());
}

TEST_F(ChartListBoxTest, DraggingATitleOntoAnotherRowSwapsTheTwoSeriesOnce)
{
    TChartSeries* first = SeriesAt(0);
    TChartSeries* second = SeriesAt(1);
    // Counts the order events, because one drag sends both a move and a release over row 1 and
    // must still swap the series once. A second swap would put them back in their first order.
    int orders = 0;
    list->SetOnChangeOrder(TChangeOrderEvent([&](TChartListBox*, TCustomChartSeries*, TCustomChartSeries*) { ++orders; }));
    const int x = list->SectionLeft(clsTitle) + 20;
    testkit::MouseDown(*list, mbLeft, x, RowY(0));
    testkit::MouseMove(*list, x, RowY(1));
    testkit::MouseUp(*list, mbLeft, x, RowY(1));
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(SeriesAt(0), second);
    EXPECT_EQ(SeriesAt(1), first);
    EXPECT_EQ(list->Items()->Get(0), "Y-Value");
    // Onto its own row: nothing.
    testkit::Click(*list, x, RowY(0));
    EXPECT_EQ(orders, 1);
}

TEST_F(ChartListBoxTest, RenamingToTheNameClearsTheTitle)
{
    // A title equal to the component's name Series1, or made of blanks alone, is stored as empty;
    // other text is kept as typed.
    struct Case {
        String typed;
        String title;
    } cases[] = {{"Speed", "Speed"}, {"Series1", ""}, {"   ", ""}};
    for (const Case& c : cases) {
        // Put back for each case, so that an empty title afterwards comes from the renaming and
        // not from the case before.
        SeriesAt(0)->SetTitle("X-Value");
        list->SetItemIndex(0);
        answer = [&](const TDialogRequest& r) {
            EXPECT_EQ(r.Caption, "Change Series Title");
            *r.Value = c.typed;
            return IDOK;
        };
        list->RenameSelected();
        EXPECT_EQ(SeriesAt(0)->Title(), c.title) << c.typed;
    }
}

TEST_F(ChartListBoxTest, ACancelledRetypeConvertsNoOtherSeries)
{
    int asked = 0;
    ChangeSeriesTypeGalleryHook = [&](TComponent*, TChartSeries*&) -> const TMetaClass* {
        ++asked;
        return nullptr;  // the user cancelled
    };
    // Both series are selected, so the retype has two to go through; asked must stay at 1 because
    // the first cancel ends the whole action.
    list->SelectAll();
    list->ChangeTypeOfSelected();
    // The hook refers to the local variable asked, so it is removed before that goes out of scope.
    ChangeSeriesTypeGalleryHook = nullptr;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(SeriesAt(0)->Is<TLineSeries>());
    EXPECT_TRUE(SeriesAt(1)->Is<TLineSeries>());
}

TEST_F(ChartListBoxTest, DeleteAsksWithTheTitleOrTheSelectionText)
{
    String asked;
    // Records the question and refuses, so the same two series serve both checks and the final
    // count shows that nothing was deleted.
    answer = [&](const TDialogRequest& r) {
        asked = r.Text;
        return mrNo;
    };
    list->ClearSelection();
    list->SetItemIndex(1);
    list->SetSelected(1, true);
    list->DeleteSelected();
    EXPECT_EQ(asked, "Delete Y-Value ?");
    list->SelectAll();
    list->DeleteSelected();
    EXPECT_EQ(asked, "Delete (Selected Series) ?");
    EXPECT_EQ(chart->SeriesList().Count(), 2);
}

TEST_F(ChartListBoxTest, APieRowShowsNoColourSampleAndTheListPaints)
{
    auto* pie = new TPieSeries(form.get());
    pie->SetName("Pie1");
    pie->SetParentChart(chart);
    EXPECT_FALSE(pie->HasSeriesColor());
    EXPECT_TRUE(SeriesAt(0)->HasSeriesColor());
    ASSERT_TRUE(testkit::RenderToPng(*list, "chart_list_box.png"));
    // The colour sample of row 0 shows the series' line colour; the pie row's box is plain.
    const int x = list->SectionLeft(clsColor) + 13;
    // The second point is 2 pixels below the top of row 2, at y = 50, and stands for the plain row
    // background. Row 0 must differ from it in the colour section, and the middle of the pie's row
    // must not.
    EXPECT_NE(testkit::PixelAt(*list, x, RowY(0)), testkit::PixelAt(*list, x, 2 * 24 + 2));
    EXPECT_EQ(testkit::PixelAt(*list, x, RowY(2)), testkit::PixelAt(*list, x, 2 * 24 + 2));
}

// ---- series page and line page ----

TEST_F(ChartEditorTest, SeriesPageOpensTheLinePageAndItsControlsWriteAtOnce)
{
    form->Show();
    // The cast is valid because SetUp fills the chart with line series alone.
    TLineSeries* line = static_cast<TLineSeries*>(SeriesAt(1));
    Open([&](TChartEditForm& d) {
        d.LBSeries->ClearSelection();
        d.LBSeries->SetItemIndex(1);
        d.LBSeriesEditSeries(d.LBSeries, 1);
        ASSERT_NE(d.SeriesPage(), nullptr);
        TFormZebSeries& page = *d.SeriesPage();
        EXPECT_EQ(page.CurrentSeries(), line);
        EXPECT_EQ(page.CBSeries->Items()->Count(), 2);
        auto* lineEditor = dynamic_cast<TCustomSeriesEditor*>(page.ClassEditor());
        ASSERT_NE(lineEditor, nullptr);
        EXPECT_EQ(page.PageSeries->ActivePage(), page.TheTabSheet);
        // Loading wrote nothing: the series is as before.
        EXPECT_FALSE(line->Stairs());
        // The inverted box depends on the stairs box. It starts disabled, becomes usable when
        // stairs are switched on and is disabled again when they are switched off.
        EXPECT_FALSE(lineEditor->CBInvStairs->Enabled());
        lineEditor->CBStairs->SetChecked(true);
        EXPECT_TRUE(line->Stairs());
        EXPECT_TRUE(lineEditor->CBInvStairs->Enabled());
        lineEditor->CBInvStairs->SetChecked(true);
        EXPECT_TRUE(line->InvertedStairs());
        lineEditor->CBStairs->SetChecked(false);
        EXPECT_FALSE(lineEditor->CBInvStairs->Enabled());
        // Flips whatever the series has now, so the control really changes whichever value it
        // starts with.
        lineEditor->CBDark3D->SetChecked(!line->Dark3D());
        EXPECT_EQ(line->Dark3D(), lineEditor->CBDark3D->Checked());
        lineEditor->TBTransp->SetPosition(40);
        EXPECT_EQ(line->Transparency(), 40);
        lineEditor->CBStack->SetItemIndex(2);
        // The change handler is called by hand after the index is set; entry 2 of the box stands
        // for cssStack.
        lineEditor->CBStackChange(lineEditor->CBStack);
        EXPECT_EQ(line->Stacked(), cssStack);
        // The colour dialog passes its result as decimal text in Value, so the colour is converted
        // to an integer and then to a string.
        answer = [](const TDialogRequest& r) {
            if (r.Kind != dkColorDialog) return IDCANCEL;
            *r.Value = IntToStr(static_cast<int>(clRed));
            return IDOK;
        };
        lineEditor->BLineColor->Click();
        EXPECT_EQ(line->SeriesColor(), clRed);
        // Picking a colour gives the series one of its own, so the box for the default colour has
        // to clear itself.
        EXPECT_FALSE(lineEditor->CBDefColor->Checked());
        ASSERT_TRUE(testkit::RenderToPng(d, "chart_editor_line_page.png"));
    });
}

TEST_F(ChartEditorTest, AColourPickedIn3DIsKept)
{
    chart->SetView3D(true);
    auto* line = static_cast<TLineSeries*>(SeriesAt(0));
    TOwnedPtr<TCustomSeriesEditor> page(new TCustomSeriesEditor(form.get()));
    // The page receives its series through Tag, as a pointer stored in an integer. Like the other
    // pages made by hand here, it is tagged before it is shown.
    page->SetTag(reinterpret_cast<Int64>(line));
    page->SetParent(form.get());
    page->Show();
    answer = [](const TDialogRequest& r) {
        *r.Value = IntToStr(static_cast<int>(clBlue));
        return r.Kind == dkColorDialog ? IDOK : IDCANCEL;
    };
    page->BLineColor->Click();
    EXPECT_EQ(line->SeriesColor(), clBlue);
    // The picked colour must also count as the series' own setting, or it would not be written
    // when the chart is stored.
    EXPECT_TRUE(line->IsSeriesColorStored());
}

TEST_F(ChartEditorTest, ASeriesWithoutPageOpensGeneralAndAFreedSeriesEmptiesThePages)
{
    auto* pie = new TPieSeries(form.get());
    pie->SetName("Pie1");
    pie->SetParentChart(chart);
    TOwnedPtr<TFormZebSeries> page(new TFormZebSeries(form.get()));
    page->SetParent(form.get());
    page->Show();
    // The page stands alone here, without the dialog around it, so its list of series is filled by
    // hand before one is selected.
    FillSeriesNames(*page->CBSeries->Items(), chart->SeriesList(), true);
    page->SetCurrentSeries(pie);
    page->SelectCurrentSeries();
    EXPECT_FALSE(page->TheTabSheet->TabVisible());
    EXPECT_EQ(page->PageSeries->ActivePage(), page->TabGeneral);

    // A line page whose series is freed elsewhere keeps no pointer to it (ASan would see the write).
    page->SetCurrentSeries(SeriesAt(0));
    page->SelectCurrentSeries();
    auto* linePage = dynamic_cast<TCustomSeriesEditor*>(page->ClassEditor());
    ASSERT_NE(linePage, nullptr);
    // A second line page on the other series. With each page bound to its own series, freeing one
    // series must empty its page and leave the other page's series in place.
    TOwnedPtr<TCustomSeriesEditor> loose(new TCustomSeriesEditor(form.get()));
    loose->SetTag(reinterpret_cast<Int64>(SeriesAt(1)));
    loose->SetParent(form.get());
    loose->Show();
    SeriesAt(1)->Free();
    EXPECT_EQ(loose->Series(), nullptr);
    EXPECT_FALSE(loose->PageControl1->Enabled());
    loose->CBStairs->SetChecked(true);  // writes nowhere
    // The first line is still at position 0, as the series freed before came after it. The pie
    // remains in the chart, yet the page must end with no series and not move on to it.
    SeriesAt(0)->Free();
    EXPECT_EQ(page->CurrentSeries(), nullptr);
}

}  // namespace
