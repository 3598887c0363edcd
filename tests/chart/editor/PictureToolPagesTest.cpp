// The pages of the arrow, magnify, anti-alias and 3-D text tools: each control writes its
// property, the lent annotation tabs, the canvas form and the filters dialog.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <cmath>
#include <functional>

#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartTitles.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/AntiAliasEditor.h"
#include "chart/editor/pages/tools/ArrowToolEditor.h"
#include "chart/editor/pages/tools/MagnifyToolEditor.h"
#include "chart/editor/pages/tools/Text3DEditor.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/Text3DTool.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "chart/tools/RotateTool.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// One control of a page: what the user does and the property it writes.
template <class Tool>
struct ControlCase {
    // Goes into the failure trace, so a failing case can be told from its neighbours.
    const char* name;
    // Acts on the page through a reference held by the lambda, so the page must stay alive while
    // the cases run.
    std::function<void()> act;
    // Returns a double so that whole numbers, fractions and booleans share one comparison. A true
    // property reads as 1 and a false one as 0.
    std::function<double(const Tool&)> read;
    double expected;
};

// Runs the cases in order on one tool and reads each property straight after its action. Nothing
// is reset in between, so later cases see what earlier ones wrote.
template <class Tool>
void ExpectWrites(const std::vector<ControlCase<Tool>>& cases, const Tool& tool)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_DOUBLE_EQ(c.read(tool), c.expected);
    }
}

// Adds nothing to its base. It gives these tests a suite name of their own.
class PictureToolPagesTest : public ToolPageHost {};

TEST_F(PictureToolPagesTest, TheArrowPageWritesEachSetting)
{
    auto* tool = NewTool<TArrowTool>();
    // Set before the page opens, because the page loads its controls from the tool. The track bar
    // holds whole numbers, and 24.6 must show as 25, so it is rounded and not cut to 24.
    tool->SetPercent(24.6);
    auto& page = Open<TArrowToolEditor>(tool);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabPosition);
    EXPECT_EQ(page.TBPercent->Position(), 25);
    EXPECT_TRUE(page.CBFilled->Checked());
    using C = ControlCase<TArrowTool>;
    // Expected values differ from what the page shows at the start where that is checked: percent
    // goes from 25 to 60 and Filled from checked to 0, so a control that writes nothing is caught.
    const std::vector<C> cases = {
        {"from x", [&] { page.EFromX->SetText("-40"); }, [](const TArrowTool& t) { return t.FromPoint()->X(); }, -40},
        {"from y", [&] { page.EFromY->SetText("70"); }, [](const TArrowTool& t) { return t.FromPoint()->Y(); }, 70},
        {"to x", [&] { page.EToX->SetText("300"); }, [](const TArrowTool& t) { return t.ToPoint()->X(); }, 300},
        {"to y", [&] { page.EToY->SetText("32700"); }, [](const TArrowTool& t) { return t.ToPoint()->Y(); }, 32700},
        {"width", [&] { page.TBWidth->SetPosition(300); }, [](const TArrowTool& t) { return t.Width(); }, 300},
        {"height", [&] { page.TBHeight->SetPosition(1000); }, [](const TArrowTool& t) { return t.Height(); }, 1000},
        {"percent", [&] { page.TBPercent->SetPosition(60); }, [](const TArrowTool& t) { return t.Percent(); }, 60},
        {"angle", [&] { page.TBAngle->SetPosition(360); }, [](const TArrowTool& t) { return t.Angle(); }, 360},
        {"z", [&] { page.TBZ->SetPosition(-1000); }, [](const TArrowTool& t) { return t.Z(); }, -1000},
        {"transparency", [&] { page.TBTransp->SetPosition(45); },
         [](const TArrowTool& t) { return t.Transparency(); }, 45},
        {"draw 2D", [&] { page.CBDraw2D->SetChecked(true); }, [](const TArrowTool& t) { return t.Draw2D(); }, 1},
        {"filled", [&] { page.CBFilled->SetChecked(false); }, [](const TArrowTool& t) { return t.Filled(); }, 0},
        {"rotate gradient", [&] { page.CBRotateGradient->SetChecked(false); },
         [](const TArrowTool& t) { return t.RotateGradient(); }, 0},
    };
    ExpectWrites(cases, *tool);
    page.PageControl1->SetActivePage(page.TabPattern);
    // The tab is filled when the change is handled, so the handler is called by hand after the
    // page is set. Having any child control shows that an editor was put there.
    page.PageControl1Change(nullptr);
    EXPECT_GT(page.TabPattern->ControlCount(), 0);
}

TEST_F(PictureToolPagesTest, TheMagnifyPageWritesEachSettingAndShowsTheBoxTabs)
{
    auto* tool = NewTool<TMagnifyTool>();
    auto& page = Open<TMagnifyToolEditor>(tool);
    // An assertion, because the next lines go through this pointer.
    ASSERT_NE(page.AnnotationEditor(), nullptr);
    // The Position and Size tabs are made by the annotation editor but now belong to this page's
    // own page control. The editor must therefore live as long as the tabs are shown here.
    EXPECT_EQ(page.AnnotationEditor()->TabPosition->PageControl(), page.PageControl1);
    EXPECT_EQ(page.AnnotationEditor()->TabSize->PageControl(), page.PageControl1);
    EXPECT_FALSE(page.AnnotationEditor()->CBAutoSize->Visible());
    EXPECT_EQ(page.TBFactor->Position(), 50);
    EXPECT_EQ(page.UDWheel->Position(), 5);
    using C = ControlCase<TMagnifyTool>;
    // The last case types into a lent tab and reads the magnify tool's width, which shows that the
    // annotation editor is bound to the same tool. The wheel case checks that a negative step is
    // accepted.
    const std::vector<C> cases = {
        {"follow", [&] { page.CBFollow->SetChecked(true); }, [](const TMagnifyTool& t) { return t.FollowMouse(); }, 1},
        {"circled", [&] { page.CBCircled->SetChecked(true); }, [](const TMagnifyTool& t) { return t.Circled(); }, 1},
        {"drag", [&] { page.CBDrag->SetChecked(false); }, [](const TMagnifyTool& t) { return t.AllowDrag(); }, 0},
        {"resize", [&] { page.CBResize->SetChecked(false); }, [](const TMagnifyTool& t) { return t.AllowResize(); }, 0},
        {"zoom", [&] { page.TBFactor->SetPosition(80); }, [](const TMagnifyTool& t) { return t.Percent(); }, 80},
        {"wheel", [&] { page.Edit1->SetText("-20"); }, [](const TMagnifyTool& t) { return t.WheelZoom(); }, -20},
        {"box width", [&] { page.AnnotationEditor()->ECustWidth->SetText("140"); },
         [](const TMagnifyTool& t) { return t.Width(); }, 140},
    };
    ExpectWrites(cases, *tool);
    page.PageControl1->SetActivePage(page.TabBorder);
    page.PageControl1Change(nullptr);
    EXPECT_GT(page.TabBorder->ControlCount(), 0);
}

TEST_F(PictureToolPagesTest, TheAntiAliasPageEditsTheToolOrItsCanvas)
{
    auto* tool = NewTool<TAntiAliasTool>();
    auto& page = Open<TAntiAliasEditor>(tool);
    EXPECT_TRUE(page.CBAnti->Checked());
    EXPECT_TRUE(page.BFilters->Visible());
    // The canvas page opened below relies on this: it must start unchecked because smoothing has
    // just been switched off through the tool.
    page.CBAnti->SetChecked(false);
    EXPECT_FALSE(tool->AntiAlias());

    // The same page class also accepts a canvas as its object. It then hides the filters button,
    // and its box shows the opposite of the canvas's AntiAliasOff flag: checked means the flag is
    // false.
    auto& canvasPage = Open<TAntiAliasEditor>(tool->Canvas());
    EXPECT_FALSE(canvasPage.BFilters->Visible());
    EXPECT_FALSE(canvasPage.CBAnti->Checked());
    canvasPage.CBAnti->SetChecked(true);
    EXPECT_FALSE(tool->Canvas()->AntiAliasOff());
}

TEST_F(PictureToolPagesTest, TheFiltersDialogLeavesAntiAliasingAsTheUserSetIt)
{
    auto* tool = NewTool<TAntiAliasTool>();
    // Switched off beforehand, so that a dialog which turned smoothing on and left it on would be
    // noticed.
    tool->SetAntiAlias(false);
    auto& page = Open<TAntiAliasEditor>(tool);
    bool shown = false;
    // Waits for the next modal form of this type and accepts it at once. The flag proves that the
    // dialog really opened, without which the checks after it would mean nothing.
    OnNextModal<TFiltersEditor> dialog([&](TFiltersEditor&) {
        shown = true;
        return static_cast<int>(mrOk);
    });
    page.BFiltersClick(nullptr);
    EXPECT_TRUE(shown);
    // Whatever the dialog changes while it is open has to be undone by now: the tool is active,
    // smoothing is still off and the chart repaints by itself again.
    EXPECT_TRUE(tool->Active());
    EXPECT_FALSE(tool->AntiAlias());
    EXPECT_TRUE(chart->AutoRepaint());
}

TEST_F(PictureToolPagesTest, TheText3DPageWritesEachSetting)
{
    auto* tool = NewTool<TText3DTool>();
    // The tool separates its lines with a carriage return, which the memo must split into two
    // rows.
    tool->SetText(String("one") + '\r' + "two");
    auto& page = Open<TText3DEditor>(tool);
    EXPECT_EQ(page.MemoText->Lines()->Count(), 2);
    using C = ControlCase<TText3DTool>;
    // The three angle bars map onto one rotation point: rotation is X, elevation is Y and tilt is
    // Z.
    const std::vector<C> cases = {
        {"left", [&] { page.ECustLeft->SetText("120"); }, [](const TText3DTool& t) { return t.Position()->X(); }, 120},
        {"top", [&] { page.ECustTop->SetText("-30"); }, [](const TText3DTool& t) { return t.Position()->Y(); }, -30},
        {"z", [&] { page.Edit1->SetText("25"); }, [](const TText3DTool& t) { return t.Position()->Z(); }, 25},
        {"rotation", [&] { page.TBRotation->SetPosition(90); }, [](const TText3DTool& t) { return t.Rotation()->X(); }, 90},
        {"elevation", [&] { page.TBElevation->SetPosition(45); },
         [](const TText3DTool& t) { return t.Rotation()->Y(); }, 45},
        {"tilt", [&] { page.TBTilt->SetPosition(360); }, [](const TText3DTool& t) { return t.Rotation()->Z(); }, 360},
    };
    ExpectWrites(cases, *tool);
    EXPECT_EQ(page.LTilt->Caption(), "360");
    // Typed with line feeds and a final break. The tool gets carriage returns instead and no empty
    // last line, so "alpha\nbeta\n" becomes alpha, one carriage return, beta.
    page.MemoText->SetText("alpha\nbeta\n");
    EXPECT_EQ(tool->Text(), String("alpha") + '\r' + "beta");
    page.PageControl1->SetActivePage(page.TabFont);
    page.PageControl1Change(nullptr);
    EXPECT_GT(page.TabFont->ControlCount(), 0);
}

TEST_F(PictureToolPagesTest, EachToolHasItsGalleryDemo)
{
    struct Case {
        const TMetaClass* cls;
        const char* title;
        // How many tools the demo chart must hold, including helpers of another class: the arrow
        // demo has two arrows and a rotate tool.
        int tools;
    };
    const Case cases[] = {
        {&TArrowTool::StaticClass(), "Draw Arrows in 2D and 3D", 3},
        {&TMagnifyTool::StaticClass(), "Magnify a Chart portion under the mouse", 1},
        {&TAntiAliasTool::StaticClass(), "Smooth line edges", 1},
        {&TText3DTool::StaticClass(), "Adds 3D text annotations", 2},
    };
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(form.get()));
    gallery->Show();
    // Declared after the gallery it works on, so it is destroyed before it.
    TToolDemos demos(gallery.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TChart* demo = demos.CreateDemoFor(c.cls);
        ASSERT_NE(demo, nullptr);
        EXPECT_EQ(demo->Title()->Lines()->Get(0), c.title);
        ASSERT_EQ(demo->Tools().Count(), c.tools);
        // Compares the addresses of the class records, so the first tool must be of exactly this
        // class and a descendant would fail.
        EXPECT_EQ(&demo->Tools().GetTool(0)->ClassType(), c.cls);
        TBitmap picture;
        // The picture itself is not compared. Painting the demo runs the drawing code of its
        // tools.
        testkit::RenderToBitmap(*demo, picture);
    }
    // Asks for the arrow demo again to look at its other tools: index 1 is the second arrow and
    // index 2 the rotate tool.
    auto* arrows = demos.CreateDemoFor(&TArrowTool::StaticClass());
    auto* second = static_cast<TArrowTool*>(arrows->Tools().GetTool(1));
    EXPECT_EQ(second->ToPoint()->X(), 200);
    EXPECT_NE(dynamic_cast<TRotateTool*>(arrows->Tools().GetTool(2)), nullptr);
}

}  // namespace
