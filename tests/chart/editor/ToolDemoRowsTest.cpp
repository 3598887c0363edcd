// The demo rows of the tool gallery, kept by tool class: a unit's own row is used for its class,
// the demos unit's rows come and go with it, and a class without a row gets the plain demo.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/FastLineSeries.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/CursorTool.h"
#include "platform/rtl/StringList.h"

namespace {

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
        gallery.reset();
        form.reset();
    }
    static String Title(TChart& chart)
    {
        return chart.Title()->Lines()->Count() > 0 ? chart.Title()->Lines()->Get(0) : String();
    }

    TOwnedPtr<TForm> form;
    TOwnedPtr<TZebToolsGallery> gallery;
};

TEST_F(ToolDemoRowsTest, ARegisteredRowBuildsItsClassDemoUntilUnregistered)
{
    const TMetaClass& cls = TAxisArrowTool::StaticClass();
    RegisterToolDemo(cls, [](TToolDemosBase& demos, const TMetaClass& toolClass) {
        TChart* chart = demos.NewToolDemo(&toolClass, "Own row", nullptr);
        demos.AddDemoButton(*chart, "Press", 0, TNotifyEvent());
        return chart;
    });
    TToolDemos demos(gallery.get());
    TChart* own = demos.CreateDemoFor(&cls);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Title(*own), "Own row");
    EXPECT_EQ(&own->Tools().GetTool(0)->ClassType(), &cls);
    EXPECT_EQ(own->ControlCount(), 1);

    UnregisterToolDemo(cls);
    EXPECT_EQ(FindToolDemo(cls), nullptr);
    TChart* plain = demos.CreateDemoFor(&cls);
    EXPECT_EQ(Title(*plain), "");
    EXPECT_NE(dynamic_cast<TFastLineSeries*>(plain->GetSeriesAt(0)), nullptr);
}

TEST_F(ToolDemoRowsTest, TheDemosUnitsOwnRowsLiveWhileItIsStartedAndLeaveOthersRows)
{
    const TMetaClass& other = TAxisArrowTool::StaticClass();
    RegisterToolDemo(other, [](TToolDemosBase& demos, const TMetaClass& cls) { return demos.NewToolDemo(&cls, "Other", nullptr); });
    EXPECT_EQ(FindToolDemo(TCursorTool::StaticClass()), nullptr);
    StartToolDemosUnit();
    StartToolDemosUnit();
    EXPECT_NE(FindToolDemo(TCursorTool::StaticClass()), nullptr);
    StopToolDemosUnit();
    EXPECT_NE(FindToolDemo(TCursorTool::StaticClass()), nullptr) << "still started once";
    StopToolDemosUnit();
    EXPECT_EQ(FindToolDemo(TCursorTool::StaticClass()), nullptr);
    EXPECT_NE(FindToolDemo(other), nullptr);
    UnregisterToolDemo(other);
}

}  // namespace
