// The Tools tab: the list of a chart's tools and its buttons, the tool gallery, and the routine
// that opens one tool's page modally.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <set>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/ToolDemos.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartTitles.h"
#include "chart/series/FastLineSeries.h"
#include "platform/forms/ExtCtrls.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

using namespace testkit;

namespace {

// Tools alive now, and whether each freed page found its tool still alive.
std::set<const void*> liveTools;
// Shared by the whole suite and extended by each TProbeToolPage destructor, so a test that reads
// it has to clear it first.
std::vector<bool> pageFreedWithToolAlive;

// Supplies what the editor asks of a tool's class rather than of a tool: which page edits it and
// which label its row carries.
class TProbeToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    // Has to match the class name of the page below, since pages are looked up by this string.
    String EditorFormClassName() const override { return "TProbeToolPage"; }
    String GalleryName() const override { return "Probe"; }
};

// A tool without behaviour of its own that records its lifetime: the constructor enters its
// address in liveTools and the destructor takes it out.
class TProbeTool : public TZebCustomTool {
    TV_CLASS(TProbeTool, TZebCustomTool)
public:
    explicit TProbeTool(TComponent* owner) : TZebCustomTool(owner) { liveTools.insert(this); }
    ~TProbeTool() override { liveTools.erase(this); }
};

// A page that, like a page embedding another editor, touches its tool when it is freed.
class TProbeToolPage : public TForm {
    TV_CLASS(TProbeToolPage, TForm)
public:
    explicit TProbeToolPage(TComponent* owner) : TForm(owner) {}
    // Tag is only compared as an address and never dereferenced, so the check also works when the
    // tool has already been freed; it then records false.
    ~TProbeToolPage() override { pageFreedWithToolAlive.push_back(liveTools.count(reinterpret_cast<void*>(Tag())) > 0); }
};

}  // namespace

// Binds the tool to TProbeToolClass, so that asking the class of a probe reaches the page name and
// the "Probe" label.
TV_PUBLISHED_AS(TProbeTool, TProbeToolClass) {}
TV_PUBLISHED(TProbeToolPage) {}

namespace {

// Runs the Tools tab against a chart with one line series, with the probe tool and its page
// registered for the whole suite. Tests add tools, open the page with OpenPage, then compare the
// rows shown with the chart's own tool list.
class ToolsPageTest : public ToolUnitsSuite {
public:
    static void SetUpTestSuite()
    {
        ToolUnitsSuite::SetUpTestSuite();
        RegisterClass(TProbeTool::StaticClass());
        // This list feeds the gallery and outlives a single test, so TearDownTestSuite has to take
        // the probe out again.
        RegisteredToolTypes().Add(TProbeTool::StaticClass());
        RegisterInControlGroup(TProbeToolPage::StaticClass());
    }
    static void TearDownTestSuite()
    {
        // Done before the base stops the units, mirroring the order of the set-up.
        RegisteredToolTypes().Remove(TProbeTool::StaticClass());
        ToolUnitsSuite::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 600, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
        auto* series = new TLineSeries(form.get());
        series->SetName("Series1");
        series->SetParentChart(chart);
        for (int i = 0; i < 5; ++i) series->AppendValue(i);
        // Message boxes are answered Yes, so a button that asks for confirmation goes ahead
        // without a user; other dialogs are cancelled. The earlier handler is kept so that
        // TearDown can put it back.
        previousDialogs = SetDialogHandler([](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrYes : IDCANCEL; });
    }
    void TearDown() override
    {
        // The form owns the page, so the pointer is dropped before the form is destroyed below.
        page = nullptr;
        SetDialogHandler(previousDialogs);
        form.reset();
    }

    // The tool is named and its visibility set before it joins the chart. With showInEditor false
    // it is in the chart's list but gets no row on the page.
    template <class T>
    T* AddTool(const String& name, bool showInEditor = true)
    {
        auto* tool = new T(form.get());
        tool->SetName(name);
        tool->SetShowInEditor(showInEditor);
        tool->SetParentChart(chart);
        return tool;
    }
    // The tools are handed over before Show, so the page opens with its rows filled. A test that
    // calls this repeatedly frees the previous page itself, since only the latest one is
    // remembered.
    TFormZebTools& OpenPage()
    {
        page = new TFormZebTools(form.get());
        page->SetTools(&chart->Tools());
        page->SetParent(form.get());
        page->SetBounds(300, 0, 300, 400);
        page->Show();
        return *page;
    }
    // Rows show the label of the tool's class, such as "Cursor", so two tools of one class read
    // the same. Use ToolNames to tell them apart.
    std::vector<String> Rows() const
    {
        std::vector<String> rows;
        for (int i = 0; i < page->LBTools->Count(); ++i) rows.push_back(page->LBTools->Items()->Get(i));
        return rows;
    }
    // Follows the chart's own order and includes tools hidden from the editor, unlike Rows.
    std::vector<String> ToolNames() const
    {
        std::vector<String> names;
        for (TZebCustomTool* tool : chart->Tools()) names.push_back(tool->Name());
        return names;
    }

    // Declared first so that it is destroyed last, after the form and its components.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TFormZebTools* page = nullptr;
    TDialogHandler previousDialogs;
};

TEST_F(ToolsPageTest, StoredDescriptionsLoad)
{
    for (const char* name : {"TFormZebTools", "TZebToolsGallery"}) {
        const TMetaClass* cls = GetClass(name);
        ASSERT_NE(cls, nullptr) << name;
        TOwnedPtr<TObject> form1;
        // Creates each form through its class, as a lookup by name would, so an error while its
        // stored description loads surfaces here as an exception.
        EXPECT_NO_THROW(form1.reset(cls->CreateInstance(form.get()))) << name;
    }
}

// The pages register in their own unit: starting the editor must still make each tool's page known.
TEST_F(ToolsPageTest, EveryToolThatNamesAPageFindsIt)
{
    int named = 0;
    for (int i = 0; i < RegisteredToolTypes().Count(); ++i) {
        const TMetaClass& cls = *RegisteredToolTypes().GetItem(i);
        const String pageName = EditorFormClassNameOf(cls);
        // A tool class may have no page; only a name that leads nowhere is an error.
        if (pageName.empty()) continue;
        ++named;
        EXPECT_NE(FindControlGroupClass(pageName), nullptr) << cls.ClassName() << " -> " << pageName;
    }
    // Keeps the test from passing when no registered class names a page and the loop has checked
    // nothing.
    EXPECT_GT(named, 0);
}

TEST_F(ToolsPageTest, EmptyChartShowsNoRowsAndNothingToDelete)
{
    OpenPage();
    EXPECT_EQ(page->LBTools->Count(), 0);
    EXPECT_FALSE(page->BDelete->Enabled());
    EXPECT_FALSE(page->BClone->Enabled());
    EXPECT_FALSE(page->BMoveUp->Enabled());
    EXPECT_FALSE(page->BMoveDown->Enabled());
    EXPECT_EQ(page->ToolEditor(), nullptr);
}

TEST_F(ToolsPageTest, DeletingSelectsTheRowAboveOrTheLast)
{
    // Each case ends on row 1, the last of the two left: deleting A from A, B, C selects C,
    // deleting C selects B, and deleting B selects C.
    const struct {
        int deleted;
        std::vector<String> left;
        int selected;
    } cases[] = {{0, {"B", "C"}, 1}, {2, {"A", "B"}, 1}, {1, {"A", "C"}, 1}};
    for (const auto& c : cases) {
        // Each case needs three tools again, as the one before left two.
        chart->Tools().Clear();
        AddTool<TProbeTool>("A");
        AddTool<TProbeTool>("B");
        AddTool<TProbeTool>("C");
        OpenPage();
        ASSERT_EQ(page->LBTools->Count(), 3);
        EXPECT_EQ(page->LBTools->ItemIndex(), 0);
        EXPECT_TRUE(page->BDelete->Enabled());
        page->LBTools->SetItemIndex(c.deleted);
        page->LBToolsClick(page->LBTools);
        Click(*page->BDelete);
        EXPECT_EQ(ToolNames(), c.left) << c.deleted;
        EXPECT_EQ(page->LBTools->ItemIndex(), c.selected) << c.deleted;
        // A row number can index the list of names here because none of these tools is hidden.
        EXPECT_EQ(page->SelectedTool()->Name(), c.left[static_cast<size_t>(c.selected)]);
        page->Free();
    }
}

// The page's destructor looks its tool up in liveTools, so freeing the tool first would record
// false.
TEST_F(ToolsPageTest, DeleteFreesThePageBeforeItsTool)
{
    pageFreedWithToolAlive.clear();
    AddTool<TProbeTool>("A");
    OpenPage();
    // Makes sure a probe page is really open, since otherwise there would be no destruction to
    // observe.
    ASSERT_NE(dynamic_cast<TProbeToolPage*>(page->ToolEditor()), nullptr);
    Click(*page->BDelete);
    EXPECT_TRUE(chart->Tools().Count() == 0);
    // Exactly one entry: the page was freed once, while its tool still existed.
    EXPECT_EQ(pageFreedWithToolAlive, std::vector<bool>{true});
}

// Rows 0 and 1 are the tools at 0 and 2 in the chart. Moving A down has to swap those two and
// leave Hidden at 1, giving C, Hidden, A. Shifting A by a single place would give Hidden, A, C,
// and the visible rows would not change.
TEST_F(ToolsPageTest, MoveSwapsTheRowsOwnToolsAcrossHiddenOnes)
{
    AddTool<TProbeTool>("A");
    AddTool<TProbeTool>("Hidden", false);
    AddTool<TProbeTool>("C");
    OpenPage();
    ASSERT_EQ(page->LBTools->Count(), 2);
    EXPECT_TRUE(page->BMoveDown->Enabled());
    EXPECT_FALSE(page->BMoveUp->Enabled());
    int draws = 0;
    chart->SetOnAfterDraw(TNotifyEvent([&](TObject*) { ++draws; }));
    TBitmap picture;
    RenderToBitmap(*chart, picture);
    Click(*page->BMoveDown);
    EXPECT_EQ(ToolNames(), (std::vector<String>{"C", "Hidden", "A"}));
    // The order among the owner's components has to follow the swap too, not just the chart's
    // list.
    EXPECT_LT(form->FindComponent("C")->ComponentIndex(), form->FindComponent("A")->ComponentIndex());
    EXPECT_EQ(page->SelectedTool()->Name(), "A");
    EXPECT_TRUE(page->BMoveUp->Enabled());
    EXPECT_FALSE(page->BMoveDown->Enabled());
    RenderToBitmap(*chart, picture);
    // One drawing before the move and one after it: the move has to make the chart draw afresh.
    EXPECT_EQ(draws, 2);
}

TEST_F(ToolsPageTest, CloneCopiesSettingsUnderANewNameAndIsAnnounced)
{
    // The source is number 3 on purpose: the copy is expected as ChartTool1, so numbering takes
    // the first free number instead of counting on from the source.
    auto* cursor = AddTool<TCursorTool>("ChartTool3");
    cursor->SetStyle(cssVertical);
    cursor->SetSeries(chart->GetSeriesAt(0));
    OpenPage();
    std::vector<TZebCustomTool*> added;
    page->OnToolAdded = [&](TZebCustomTool* tool) { added.push_back(tool); };
    Click(*page->BClone);
    ASSERT_EQ(chart->Tools().Count(), 2);
    auto* copy = dynamic_cast<TCursorTool*>(chart->Tools().GetTool(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "ChartTool1");
    EXPECT_EQ(copy->Style(), cssVertical);
    EXPECT_EQ(copy->Series(), chart->GetSeriesAt(0));
    EXPECT_EQ(copy->Owner(), form.get());
    // The event comes once and carries the copy itself, not the tool it was cloned from.
    EXPECT_EQ(added, std::vector<TZebCustomTool*>{copy});
    EXPECT_EQ(page->SelectedTool(), copy);
    EXPECT_EQ(Rows(), (std::vector<String>{"Cursor", "Cursor"}));
}

TEST_F(ToolsPageTest, ActiveBoxSwitchesTheSelectedTool)
{
    auto* tool = AddTool<TProbeTool>("A");
    OpenPage();
    EXPECT_TRUE(page->CBActive->Checked());
    // No handler is called here: changing the box from code has to reach the tool by itself.
    page->CBActive->SetChecked(false);
    EXPECT_FALSE(tool->Active());
}

// The new tool's owner follows the tools already listed: form-owned ones lead to the form,
// chart-owned ones to the chart. The classes differ, so the choice cannot rest on finding a tool
// of the same kind.
TEST_F(ToolsPageTest, NewToolTakesTheChartAsOwnerWhenListedToolsHaveIt)
{
    for (const bool chartOwned : {false, true}) {
        chart->Tools().Clear();
        auto* existing = new TProbeTool(chartOwned ? static_cast<TComponent*>(chart) : form.get());
        existing->SetName("ChartTool1");
        existing->SetParentChart(chart);
        TZebCustomTool* tool = CreateChartTool(chart->Tools(), TNearestTool::StaticClass(), "ChartTool");
        EXPECT_EQ(tool->Owner(), chartOwned ? static_cast<TComponent*>(chart) : form.get());
        EXPECT_EQ(tool->ParentChart(), chart);
        // The prefix is completed with the first free number; ChartTool1 is taken, so 2 follows.
        EXPECT_EQ(tool->Name(), "ChartTool2");
    }
}

TEST_F(ToolsPageTest, AddThroughTheGalleryOrCancel)
{
    OpenPage();
    std::vector<TZebCustomTool*> added;
    page->OnToolAdded = [&](TZebCustomTool* tool) { added.push_back(tool); };
    {
        // Answers the gallery opened by the click below. Its block ends before the second answer
        // is set up, so each click meets its own.
        OnNextModal<TZebToolsGallery> modal([](TZebToolsGallery&) { return mrCancel; });
        Click(*page->BAdd);
    }
    EXPECT_EQ(chart->Tools().Count(), 0);
    {
        OnNextModal<TZebToolsGallery> modal([](TZebToolsGallery& g) {
            const int row = g.LBTool->Items()->IndexOf("Cursor");
            g.LBTool->SetItemIndex(row);
            g.LBToolClick(g.LBTool);
            // Rows are 18 pixels high, so this hits the middle of one: row 2 gives 2 * 18 + 9 =
            // 45. It holds as long as the list is not scrolled.
            DblClick(*g.LBTool, 20, row * 18 + 9);
            // Passes on the result the double click left, so a tool is added only if that click
            // accepted the gallery.
            return g.ModalResult();
        });
        Click(*page->BAdd);
    }
    ASSERT_EQ(chart->Tools().Count(), 1);
    EXPECT_NE(dynamic_cast<TCursorTool*>(chart->Tools().GetTool(0)), nullptr);
    EXPECT_EQ(chart->Tools().GetTool(0)->Name(), "ChartTool1");
    // Counts both visits to the gallery: the cancelled one announced nothing.
    EXPECT_EQ(added.size(), 1u);
    EXPECT_EQ(Rows(), std::vector<String>{"Cursor"});
    EXPECT_EQ(page->LBTools->ItemIndex(), 0);
}

TEST_F(ToolsPageTest, RefreshFollowsToolsAddedInCode)
{
    OpenPage();
    AddTool<TProbeTool>("A");
    // The tool joined the chart without going through the page, so the page has to be told. The
    // refresh also selects the first row and opens that tool's page.
    page->RefreshTools();
    EXPECT_EQ(Rows(), std::vector<String>{"Probe"});
    EXPECT_EQ(page->LBTools->ItemIndex(), 0);
    EXPECT_NE(page->ToolEditor(), nullptr);
}

TEST_F(ToolsPageTest, GalleryWithoutDemosIsNarrowAndListsAxisToolsSorted)
{
    // The width of 300 and the hidden 3D box apply only while no demo hook is installed.
    ASSERT_FALSE(ToolsGalleryDemoHook);
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    EXPECT_EQ(gallery->Width(), 300);
    EXPECT_FALSE(gallery->CBView3D->Visible());
    ASSERT_EQ(gallery->TabControl1->Tabs()->Count(), 3);
    EXPECT_EQ(gallery->TabControl1->Tabs()->Get(1), "Axis");
    gallery->TabControl1->SetTabIndex(1);
    gallery->TabControl1Change(gallery->TabControl1);
    std::vector<String> rows;
    for (int i = 0; i < gallery->LBTool->Count(); ++i) {
        rows.push_back(gallery->LBTool->Items()->Get(i));
        // Each row carries its tool class as the object beside its text.
        const auto* cls = reinterpret_cast<const TMetaClass*>(gallery->LBTool->Items()->Objects(i));
        EXPECT_TRUE(cls->InheritsFrom(TZebCustomToolAxis::StaticClass())) << rows.back();
    }
    // An empty list would pass both the loop above and the sort check below.
    EXPECT_FALSE(rows.empty());
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_EQ(gallery->LBTool->ItemIndex(), 0);
    EXPECT_TRUE(gallery->BOk->Enabled());
}

TEST_F(ToolsPageTest, PaintingGalleryRowsMakesNoTool)
{
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    const size_t before = liveTools.size();
    for (int tab = 0; tab < 3; ++tab) {
        gallery->TabControl1->SetTabIndex(tab);
        gallery->TabControl1Change(gallery->TabControl1);
        TBitmap bitmap;
        RenderToBitmap(*gallery, bitmap);
    }
    // The probe class is listed on "Other": painting its row made no probe.
    EXPECT_EQ(liveTools.size(), before);
    // The loop ended on the last tab, so its list is still showing. Had the probe no row there,
    // the unchanged count would prove nothing.
    EXPECT_NE(gallery->LBTool->Items()->IndexOf("Probe"), -1);
}

TEST_F(ToolsPageTest, ModalHookShowsTheToolsPageOrNothing)
{
    ASSERT_TRUE(EditToolModalHook);
    auto* probe = AddTool<TProbeTool>("A");
    std::int64_t shownTag = 0;
    {
        OnNextModal<TProbeToolPage> modal([&](TProbeToolPage& p) {
            // Taken while the page is open, because only the number is needed once the modal call
            // has returned. It stays 0 if no page opens, which fails the check below.
            shownTag = p.Tag();
            return mrOk;
        });
        EditToolModalHook(form.get(), probe);
    }
    EXPECT_EQ(shownTag, reinterpret_cast<std::int64_t>(probe));
}

TEST_F(ToolsPageTest, EditorToolsTabHoldsThePageAndRefreshesOnReshow)
{
    auto* editor = new TChartEditor(form.get());
    editor->SetChart(chart);
    AddTool<TProbeTool>("A");
    // Runs inside the open dialog, so the chart can gain a tool between two visits to the tab.
    OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
        d.MainPage->SetActivePage(d.TabTools);
        d.MainPageChange(d.MainPage);
        auto* tools = dynamic_cast<TFormZebTools*>(d.TabTools->Controls(0));
        EXPECT_NE(tools, nullptr);
        // Returns by hand because a gtest ASSERT cannot be used in a function that returns a
        // value.
        if (!tools) return mrCancel;
        EXPECT_EQ(tools->LBTools->Count(), 1);
        // Added behind the page's back: leaving the tab and coming back is what has to bring the
        // second row. The same page pointer is read afterwards, so the page has to survive the
        // switch.
        AddTool<TCursorTool>("B");
        d.MainPage->SetActivePage(d.TabChart);
        d.MainPageChange(d.MainPage);
        d.MainPage->SetActivePage(d.TabTools);
        d.MainPageChange(d.MainPage);
        EXPECT_EQ(tools->LBTools->Count(), 2);
        return mrCancel;
    });
    editor->OpenEditorDialog();
}

// Adds the demo unit to the same fixture for these tests alone. It is stopped in TearDown before
// the form goes, so the other gallery tests find no demo hook.
class ToolDemosTest : public ToolsPageTest {
protected:
    void SetUp() override
    {
        ToolsPageTest::SetUp();
        StartToolDemosUnit();
    }
    void TearDown() override
    {
        StopToolDemosUnit();
        ToolsPageTest::TearDown();
    }
};

TEST_F(ToolDemosTest, EachClassGivesOneDemoChartWhoseFirstToolIsOfThatClass)
{
    ASSERT_TRUE(ToolsGalleryDemoHook);
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    EXPECT_TRUE(gallery->CBView3D->Visible());
    EXPECT_GT(gallery->Width(), 300);
    for (int tab = 0; tab < 3; ++tab) {
        gallery->TabControl1->SetTabIndex(tab);
        gallery->TabControl1Change(gallery->TabControl1);
        for (int row = 0; row < gallery->LBTool->Count(); ++row) {
            gallery->LBTool->SetItemIndex(row);
            gallery->LBToolClick(gallery->LBTool);
            const auto* cls = gallery->SelectedToolClass();
            int charts = 0;
            // Counts the charts directly on the panel. Exactly one means that choosing a row also
            // removed the demo of the row before.
            for (int i = 0; i < gallery->PanelDemos->ControlCount(); ++i)
                charts += dynamic_cast<TCustomChart*>(gallery->PanelDemos->Controls(i)) ? 1 : 0;
            EXPECT_EQ(charts, 1) << cls->ClassName();
            TCustomChart* chart = gallery->DemoChart();
            ASSERT_NE(chart, nullptr) << cls->ClassName();
            ASSERT_GT(chart->Tools().Count(), 0) << cls->ClassName();
            // Compares class addresses, so a tool of a derived class would not do. A demo may hold
            // further tools, but the one shown off comes first.
            EXPECT_EQ(&chart->Tools().GetTool(0)->ClassType(), cls);
            EXPECT_TRUE(gallery->BEditTool->Visible());
        }
    }
}

// The probe is unknown to the demos, so it shows the fallback: one fast line series, no title
// lines, and still a tool of the requested class.
TEST_F(ToolDemosTest, AClassWithoutItsOwnRowGetsAnUntitledFastLineChart)
{
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    // Declared after the gallery, so it is destroyed before the form it was built on.
    TToolDemos demos(gallery.get());
    TChart* chart = demos.CreateDemoFor(&TProbeTool::StaticClass());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Title()->Lines()->Count(), 0);
    ASSERT_EQ(chart->SeriesList().Count(), 1);
    EXPECT_NE(dynamic_cast<TFastLineSeries*>(chart->GetSeriesAt(0)), nullptr);
    EXPECT_EQ(&chart->Tools().GetTool(0)->ClassType(), &TProbeTool::StaticClass());
    EXPECT_EQ(chart->Parent(), gallery->PanelDemos);
}

TEST_F(ToolDemosTest, RotateDemosOutlineBoxShowsAndHidesTheOutline)
{
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    TToolDemos demos(gallery.get());
    TChart* chart = demos.CreateDemoFor(&TRotateTool::StaticClass());
    auto* rotate = dynamic_cast<TRotateTool*>(chart->Tools().GetTool(0));
    ASSERT_NE(rotate, nullptr);
    TCheckBox* box = nullptr;
    // Stops at the first check box among the chart's child controls.
    for (int i = 0; i < chart->ControlCount() && !box; ++i) box = dynamic_cast<TCheckBox*>(chart->Controls(i));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Left(), 4);
    // Reads the starting state instead of assuming it, so the check holds whether the outline
    // begins shown or hidden.
    const bool shown = rotate->Pen()->Visible();
    box->Toggle();
    EXPECT_EQ(rotate->Pen()->Visible(), !shown);
}

}  // namespace
