// The demo rows of the tool gallery, kept by tool class: a unit's own row is used for its class,
// the demos unit's rows come and go with it, and a class without a row gets the plain demo.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolDemoRows.h"
#include "chart/canvas/Filters.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Strings.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/FastLineSeries.h"
#include "platform/classes/Published.h"
#include "chart/tools/CursorTool.h"
#include "chart/animation/AnimationUnits.h"
#include "chart/io/ZebVideo.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/core/SeriesTypes.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/StringList.h"

#include <cstdlib>

namespace {

// A tool class no unit gives a demo row.
class TRowProbeTool : public TZebCustomTool {
    // Gives the probe a class object of its own, which serves as the key for its demo row.
    TV_CLASS(TRowProbeTool, TZebCustomTool)
public:
    using TZebCustomTool::TZebCustomTool;
};

}  // namespace

// The probe publishes no properties of its own.
TV_PUBLISHED(TRowProbeTool) {}

namespace {

// Provides a gallery on a form that is not shown, enough for building demos directly through
// TToolDemos. The table of demo rows is reached through free functions and outlives a test, so
// each test takes out the rows it registers.
class ToolDemoRowsTest : public ToolUnitsSuite {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 600, 400);
        gallery.reset(new TZebToolsGallery(form.get()));
    }
    void TearDown() override
    {
        // The gallery goes before its owner. The other way round, the form would free it first and
        // leave this pointer dangling.
        gallery.reset();
        form.reset();
    }
    // A demo without title lines gives an empty string, which is how the plain demo is recognised.
    static String Title(TChart& chart)
    {
        return chart.Title()->Lines()->Count() > 0 ? chart.Title()->Lines()->Get(0) : String();
    }

    TOwnedPtr<TForm> form;
    TOwnedPtr<TZebToolsGallery> gallery;
};

TEST_F(ToolDemoRowsTest, ARegisteredRowBuildsItsClassDemoUntilUnregistered)
{
    const TMetaClass& cls = TRowProbeTool::StaticClass();
    // The row is a function that builds the demo. It receives the class it is asked for and
    // returns the finished chart.
    RegisterToolDemo(cls, [](TToolDemosBase& demos, const TMetaClass& toolClass) {
        TChart* chart = demos.NewToolDemo(&toolClass, "Own row", nullptr);
        demos.AddDemoButton(*chart, "Press", 0, TNotifyEvent());
        return chart;
    });
    TToolDemos demos(gallery.get());
    TChart* own = demos.CreateDemoFor(&cls);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Title(*own), "Own row");
    // The demo's first tool must be of the requested class, not merely of a related one.
    EXPECT_EQ(&own->Tools().GetTool(0)->ClassType(), &cls);
    // The one control is the "Press" button added by the row.
    EXPECT_EQ(own->ControlCount(), 1);

    UnregisterToolDemo(cls);
    EXPECT_EQ(FindToolDemo(cls), nullptr);
    // The same call as before now finds no row and falls back to the plain demo: no title and a
    // fast line series.
    TChart* plain = demos.CreateDemoFor(&cls);
    EXPECT_EQ(Title(*plain), "");
    EXPECT_NE(dynamic_cast<TFastLineSeries*>(plain->GetSeriesAt(0)), nullptr);
}

TEST_F(ToolDemoRowsTest, TheDemosUnitsOwnRowsLiveWhileItIsStartedAndLeaveOthersRows)
{
    const TMetaClass& other = TRowProbeTool::StaticClass();
    RegisterToolDemo(other, [](TToolDemosBase& demos, const TMetaClass& cls) { return demos.NewToolDemo(&cls, "Other", nullptr); });
    // Establishes that the cursor tool has no row beforehand, so the one found later comes from
    // the demos unit.
    EXPECT_EQ(FindToolDemo(TCursorTool::StaticClass()), nullptr);
    StartToolDemosUnit();
    // Starts are counted: after two starts the first stop leaves the rows in place, and the second
    // one removes them.
    StartToolDemosUnit();
    EXPECT_NE(FindToolDemo(TCursorTool::StaticClass()), nullptr);
    StopToolDemosUnit();
    EXPECT_NE(FindToolDemo(TCursorTool::StaticClass()), nullptr) << "still started once";
    StopToolDemosUnit();
    EXPECT_EQ(FindToolDemo(TCursorTool::StaticClass()), nullptr);
    // Stopping takes away the unit's own rows and leaves the one registered here before it
    // started.
    EXPECT_NE(FindToolDemo(other), nullptr);
    UnregisterToolDemo(other);
}


// Every tool class the tool libraries register, each demo built by the gallery in turn.
class ToolDemoGalleryTest : public ToolDemoRowsTest {
public:
    // The base suite goes first, then the units that bring further tools, and the demos unit last.
    // The teardown runs through them backwards.
    static void SetUpTestSuite()
    {
        ToolDemoRowsTest::SetUpTestSuite();
        StartAnimationUnits();
        StartVideoUnit();
        StartPageNumUnit();
        StartAxisBreaksUnit();
        StartDataTableUnit();
        StartToolDemosUnit();
    }
    static void TearDownTestSuite()
    {
        StopToolDemosUnit();
        StopDataTableUnit();
        StopAxisBreaksUnit();
        StopPageNumUnit();
        StopVideoUnit();
        StopAnimationUnits();
        ToolDemoRowsTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ToolDemoRowsTest::SetUp();
        // A fixed seed gives the demos the same random values on every run. It is set before the
        // gallery is shown.
        RandSeed = 1;
        // Message boxes get Yes and every other dialog is cancelled, so no demo waits for a user.
        // The count lets a test check how many dialogs came up.
        previousDialogs = SetDialogHandler([this](const TDialogRequest& request) {
            ++dialogs;
            return request.Kind == dkMessageDlg ? mrYes : IDCANCEL;
        });
        gallery->Show();
    }
    void TearDown() override
    {
        // The gallery goes while the handler is still installed, so a dialog raised by a closing
        // demo is still answered. The base teardown then resets an already empty pointer, which
        // does nothing, and frees the form.
        gallery.reset();
        SetDialogHandler(previousDialogs);
        ToolDemoRowsTest::TearDown();
    }
    // Selects the row of cls in the gallery; false when no tab lists it.
    bool Select(const TMetaClass& cls)
    {
        for (int tab = 0; tab < 3; ++tab) {
            gallery->TabControl1->SetTabIndex(tab);
            // Called by hand to refill the tool list for the tab before its rows are read.
            gallery->TabControl1Change(gallery->TabControl1);
            for (int row = 0; row < gallery->LBTool->Count(); ++row) {
                gallery->LBTool->SetItemIndex(row);
                // There is one class object for each class, so comparing addresses is enough.
                if (gallery->SelectedToolClass() != &cls) continue;
                // Setting the row in code does not stand for a click, so the handler is run for
                // the matching row to get its demo built.
                gallery->LBToolClick(gallery->LBTool);
                return true;
            }
        }
        return false;
    }
    // Looks through the chart's direct controls for one of type T with this caption. The result is
    // null when there is no demo chart or nothing matches.
    template <class T>
    T* DemoControl(const String& caption)
    {
        TCustomChart* chart = gallery->DemoChart();
        for (int i = 0; chart && i < chart->ControlCount(); ++i)
            if (auto* control = dynamic_cast<T*>(chart->Controls(i)); control && control->Caption() == caption)
                return control;
        return nullptr;
    }

    TDialogHandler previousDialogs;
    int dialogs = 0;
};

// Every class's demo, the classes in parts so that the test's shards share them.
constexpr int ToolDemoParts = 4;
// The parameter is the number of the part, from 0 up to ToolDemoParts - 1.
class ToolDemoGalleryPart : public ToolDemoGalleryTest, public ::testing::WithParamInterface<int> {};

TEST_P(ToolDemoGalleryPart, EachRegisteredClassShowsItsOwnTitledDemoWhichPaints)
{
    const char* pictures = std::getenv("TV_TOOL_DEMO_PICTURES");
    const TZebToolTypes& types = RegisteredToolTypes();
    int shown = 0;
    for (int i = 0; i < types.Count(); ++i) {
        const TMetaClass& cls = *types.GetItem(i);
        // The remainder is taken from the index in the full list, so the parts do not overlap and
        // together cover each class with a row. Index 6, for example, belongs to part 2.
        if (!FindToolDemo(cls) || i % ToolDemoParts != GetParam()) continue;
        ++shown;
        ASSERT_TRUE(Select(cls)) << cls.ClassName();
        TCustomChart* chart = gallery->DemoChart();
        ASSERT_NE(chart, nullptr) << cls.ClassName();
        ASSERT_GT(chart->Tools().Count(), 0) << cls.ClassName();
        EXPECT_EQ(&chart->Tools().GetTool(0)->ClassType(), &cls);
        TBitmap picture;
        testkit::RenderToBitmap(*chart, picture);
        EXPECT_GT(picture.Width(), 0) << cls.ClassName();
        // Pictures of the whole gallery are written only when the environment variable names a
        // folder.
        if (pictures) testkit::RenderToPng(*gallery, String(pictures) + "/" + cls.ClassName() + ".png");
    }
    // A part in which no class was tested fails instead of passing without having checked
    // anything.
    EXPECT_GT(shown, 0);
}

// Range leaves out its end, so the parts are 0, 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Part, ToolDemoGalleryPart, ::testing::Range(0, ToolDemoParts));

TEST_F(ToolDemoGalleryTest, ACancelledSaveDialogLeavesTheVideoDemoIdle)
{
    ASSERT_TRUE(Select(TVideoTool::StaticClass()));
    auto* video = dynamic_cast<TVideoTool*>(gallery->DemoChart()->Tools().GetTool(0));
    auto* button = DemoControl<TBitBtn>("&Record Video !");
    ASSERT_NE(button, nullptr);
    button->Click();
    // Exactly one dialog, the cancelled one, and no message after it.
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(video->IsRecording());
    // The caption must still be the one that starts a recording.
    EXPECT_EQ(button->Caption(), "&Record Video !");
}

TEST_F(ToolDemoGalleryTest, ADemosEndActionsRunWhileItsChartStillExists)
{
    // A row whose end action looks for its chart on the gallery's demo panel.
    std::vector<bool> chartThereAtEnd;
    // The row refers to a local vector, so the gallery must be gone and the row unregistered
    // before this test returns.
    RegisterToolDemo(TRowProbeTool::StaticClass(), [&chartThereAtEnd](TToolDemosBase& demos, const TMetaClass& cls) {
        TChart* chart = demos.NewToolDemo(&cls, "Probe", nullptr);
        TZebToolsGallery* shown = demos.Gallery();
        // Records true when the gallery still shows this very chart as the action runs, and false
        // if the chart was removed first.
        demos.AtDemoEnd([shown, chart, &chartThereAtEnd] { chartThereAtEnd.push_back(shown->DemoChart() == chart); });
        return chart;
    });
    for (int i = 0; i < 2; ++i) {
        // Replaces the way the gallery makes a demo, so the click below builds the probe's demo
        // whichever row is selected. The returned object hands the demos over to the gallery.
        gallery->DemoBuilder = [](TZebToolsGallery& g) -> std::unique_ptr<TObject> {
            auto made = std::make_unique<TToolDemos>(&g);
            made->CreateDemoFor(&TRowProbeTool::StaticClass());
            return made;
        };
        gallery->LBToolClick(gallery->LBTool);
    }
    // Two demos were built, but just the first has ended, when the second took its place.
    EXPECT_EQ(chartThereAtEnd, std::vector<bool>{true}) << "the selection change";
    // Destroying the gallery ends the second demo and adds the second entry. The teardown later
    // finds the pointer empty.
    gallery.reset();
    EXPECT_EQ(chartThereAtEnd, (std::vector<bool>{true, true})) << "the gallery closing";
    UnregisterToolDemo(TRowProbeTool::StaticClass());
}

TEST_F(ToolDemoGalleryTest, EveryToolClassWithADemoRowHereHasAPictureOfItsOwn)
{
    // Joins the axis and series rows into one list, so a single loop checks both.
    TToolDemoRows rows = AxisToolDemoRows();
    const TToolDemoRows more = SeriesToolDemoRows();
    rows.insert(rows.end(), more.begin(), more.end());
    // The picture is a resource named after the class in capitals, so a class TCursorTool would
    // need one called TCURSORTOOL.
    for (const auto& row : rows) EXPECT_NE(FindResourceStream(UpperCase(row.first->ClassName())), nullptr) << row.first->ClassName();
}

}  // namespace
