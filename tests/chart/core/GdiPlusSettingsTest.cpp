// The antialiased canvas as a panel setting, its registration, and the free-drawing panel.
#include <algorithm>

#include "CoreGolden.h"
#include "MainWindowLook.h"
#include "PanelFixture.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/GdiPlusSettings.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"
#include "platform/forms/Docking.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/FormSupport.h"
#include "tests/support/Golden.h"

namespace {

// These tests share process-wide state, the default canvas class name and the list of canvas
// classes. A test that changes either one puts it back before it ends.
class GdiPlusSettingsTest : public PanelSuite {};

// Looks at the dynamic type of the current canvas, so the answer follows each canvas swap. A null
// canvas also gives false.
bool IsGdiPlus(TCustomZebPanel& panel) { return dynamic_cast<TGDIPlusCanvas*>(panel.Canvas3D()) != nullptr; }

TEST_F(GdiPlusSettingsTest, ANewPanelDrawsAntialiasedByDefault)
{
    // The name is swapped only around the constructor, so the panel has to take it while being
    // built. It is restored before the first check because a failing ASSERT leaves the test at
    // once and would hand the changed default to later tests.
    const String saved = DefaultCanvasClassName;
    DefaultCanvasClassName = "TGDIPlusCanvas";
    TTestPanel panel(nullptr);
    DefaultCanvasClassName = saved;
    EXPECT_TRUE(IsGdiPlus(panel));
    const TCanvasClassList& list = *CanvasClassList();
    // ASSERT, because the next lines index the list. The order counts as well: the plain canvas is
    // registered ahead of the antialiased one.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->ClassName(), "TZebCanvas3D");
    EXPECT_EQ(list[1]->ClassName(), "TGDIPlusCanvas");
}

TEST_F(GdiPlusSettingsTest, ActivatingBeforeThePanelIsLinkedInstallsTheCanvasOnLinking)
{
    // Declared before the settings and therefore destroyed after them, so the settings do not
    // outlive their panel here.
    TTestPanel panel(nullptr);
    TZebGDIPlus settings(nullptr);
    settings.SetActive(true);  // no panel yet: nothing happens
    // There is no canvas yet to receive these values. The settings have to keep them and hand them
    // over on linking.
    settings.SetScale(1.5f);
    settings.SetAntialias(false);
    EXPECT_FALSE(IsGdiPlus(panel));
    // Active is already true, so linking alone has to swap the canvas and pass on the scale of 1.5
    // and the switched-off antialiasing.
    settings.SetZebPanel(&panel);
    ASSERT_TRUE(IsGdiPlus(panel));
    EXPECT_EQ(settings.GetCanvas(), panel.Canvas3D());
    EXPECT_EQ(settings.GetCanvas()->Scale(), 1.5f);
    EXPECT_FALSE(settings.GetCanvas()->AntiAlias());
    // The link runs both ways: the canvas also knows which component configures it.
    EXPECT_EQ(settings.GetCanvas()->SettingsComponent(), &settings);
    // Switching off must leave the panel with a plain canvas, not with none.
    settings.SetActive(false);
    EXPECT_FALSE(IsGdiPlus(panel));
    EXPECT_EQ(panel.Canvas3D()->ClassName(), "TZebCanvas3D");
}

TEST_F(GdiPlusSettingsTest, FreeingTheLinkedPanelUnlinksIt)
{
    TZebGDIPlus settings(nullptr);
    // On the heap, because the panel has to die while the settings are still alive. The settings
    // must then drop their pointer to it.
    auto* panel = new TTestPanel(nullptr);
    settings.SetZebPanel(panel);
    settings.SetActive(true);
    TObject::Free(panel);
    EXPECT_EQ(settings.ZebPanel(), nullptr);
    // Active() turns false with the lost link, although SetActive(false) was never called.
    EXPECT_FALSE(settings.Active());
}

TEST_F(GdiPlusSettingsTest, ASecondPanelSendsTheFirstBackToTheGdiCanvas)
{
    TTestPanel first(nullptr), second(nullptr);
    TZebGDIPlus settings(nullptr);
    settings.SetZebPanel(&first);
    settings.SetActive(true);
    ASSERT_TRUE(IsGdiPlus(first));
    // Relinking moves the effect along: the first panel gets a plain canvas back and the second an
    // antialiased one, without another SetActive call.
    settings.SetZebPanel(&second);
    EXPECT_FALSE(IsGdiPlus(first));
    EXPECT_EQ(first.Canvas3D()->ClassName(), "TZebCanvas3D");
    EXPECT_TRUE(IsGdiPlus(second));
    // Null is a valid argument and means unlinking, which restores the plain canvas too.
    settings.SetZebPanel(nullptr);
    EXPECT_FALSE(IsGdiPlus(second));
}

TEST_F(GdiPlusSettingsTest, AScaleOfOneIsNotStored)
{
    TZebGDIPlus settings(nullptr);
    settings.SetName("GDIPlus1");
    const String plain = ComponentToText(&settings);
    EXPECT_EQ(plain.find("Scale"), String::npos) << plain;
    // Unlike Scale, these two are written even though nothing has changed them.
    EXPECT_NE(plain.find("Active = False"), String::npos) << plain;
    EXPECT_NE(plain.find("AntiAliasText = gpfDefault"), String::npos) << plain;
    // 1.5 is exact in binary, so the float is written without rounding digits.
    settings.SetScale(1.5f);
    EXPECT_NE(ComponentToText(&settings).find("Scale = 1.5"), String::npos);
}

TEST_F(GdiPlusSettingsTest, ADrawPanelWithoutOnPaintShowsItsBackgroundAndRubberBand)
{
    TDraw3D draw(nullptr);
    draw.SetBounds(0, 0, 200, 120);
    draw.SetColor(clTeal);
    draw.SetBevelOuter(bvNone);
    // Named explicitly, so the exact pixel checks do not depend on the current default canvas
    // class.
    draw.SetCanvasClassName("TZebCanvas3D");
    TBitmap window;
    testkit::RenderToBitmap(draw, window);
    EXPECT_EQ(window.Canvas()->Pixels(100, 60), clTeal);
    int painted = 0;
    draw.SetOnPaint(TDraw3DPaintEvent([&painted](TObject*, TRect& r) { painted = r.Width(); }));
    // The rubber band spans (20, 20) to (120, 80). Its second corner is set directly instead of by
    // mouse moves.
    draw.Zoom()->StartDrag(20, 20);
    draw.Zoom()->SetX1(120), draw.Zoom()->SetY1(80);
    draw.Invalidate();
    testkit::RenderToBitmap(draw, window);
    // The panel's full width. As painted starts at 0, this also shows that the handler ran.
    EXPECT_EQ(painted, 200);
    // (20, 50) lies on the band's left edge, at x 20 between y 20 and 80, so it must differ from
    // the background. (100, 60) lies inside the band and stays teal, since only the outline is
    // drawn.
    EXPECT_NE(window.Canvas()->Pixels(20, 50), clTeal);
    EXPECT_EQ(window.Canvas()->Pixels(100, 60), clTeal);
}

TEST_F(GdiPlusSettingsTest, TheMainWindowsEmptyPanelOnTheAntialiasedCanvas)
{
    TTestPanel panel(nullptr);
    panel.SetCanvasClassName("TGDIPlusCanvas");
    // Checked first, so that the golden picture is not compared with the output of another canvas.
    ASSERT_TRUE(IsGdiPlus(panel));
    MainWindowLook(panel);
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    testsupport::ExpectMatchesGolden(window, CoreGoldenDir, "panel_main_window_gdiplus");
}

// Last in the suite: the unit's stop takes the canvas class out of the list.
TEST_F(GdiPlusSettingsTest, StoppingTheUnitRemovesTheCanvasClass)
{
    StopGdiPlusUnit();
    const TCanvasClassList& list = *CanvasClassList();
    EXPECT_TRUE(
        std::none_of(list.begin(), list.end(), [](const TMetaClass* c) { return c->ClassName() == "TGDIPlusCanvas"; }));
    // Registers the class again for tests that still run in this process, the ones further down
    // among them.
    StartGdiPlusUnit();
}

}  // namespace

// A form whose free-drawing panel names the control settings and events of the description
// format, docking included.
class TDrawHostForm : public TForm {
    TV_CLASS(TDrawHostForm, TForm)
public:
    using TForm::TForm;
    // The handlers are empty because the test only needs each event to find its method. The resize
    // handlers leave their reference arguments alone, so the sizes checked later come from the
    // constraints.
    void CanResize(TObject*, int&, int&, bool&) {}
    void ConstrainedResize(TObject*, int&, int&, int&, int&) {}
    void ContextPopup(TObject*, TPoint, bool&) {}
    void DockDrop(TObject*, TObject*, int, int) {}
    void DockOver(TObject*, TObject*, int, int, TDragState, bool&) {}
    void EndDock(TObject*, TObject*, int, int) {}
    void GetSiteInfo(TObject*, TControl*, TRect&, TPoint, bool&) {}
    void StartDock(TObject*, TObject*&) {}
    void UnDock(TObject*, TControl*, TWinControl*, bool&) {}
};

TV_PUBLISHED(TDrawHostForm)
{
    // The string is the name a description refers to: "OnCanResize = CanResize" is resolved
    // through this entry, and the same name is written back.
    Method("CanResize", &TDrawHostForm::CanResize);
    Method("ConstrainedResize", &TDrawHostForm::ConstrainedResize);
    Method("ContextPopup", &TDrawHostForm::ContextPopup);
    Method("DockDrop", &TDrawHostForm::DockDrop);
    Method("DockOver", &TDrawHostForm::DockOver);
    Method("EndDock", &TDrawHostForm::EndDock);
    Method("GetSiteInfo", &TDrawHostForm::GetSiteInfo);
    Method("StartDock", &TDrawHostForm::StartDock);
    Method("UnDock", &TDrawHostForm::UnDock);
}

namespace {

TEST_F(GdiPlusSettingsTest, ADrawPanelDescriptionWithControlAndDockingSettingsLoads)
{
    const char* const text = R"(object DrawHostForm: TDrawHostForm
  Width = 400
  Height = 300
  object Draw: TDraw3D
    Left = 0
    Top = 0
    Width = 300
    Height = 100
    AutoSize = True
    Constraints.MaxWidth = 200
    Constraints.MinHeight = 120
    Locked = True
    OnCanResize = CanResize
    OnConstrainedResize = ConstrainedResize
    OnContextPopup = ContextPopup
    OnDockDrop = DockDrop
    OnDockOver = DockOver
    OnEndDock = EndDock
    OnGetSiteInfo = GetSiteInfo
    OnStartDock = StartDock
    OnUnDock = UnDock
  end
end
)";
    auto form = testsupport::LoadForm<TDrawHostForm>(text);
    auto& draw = testsupport::Find<TDraw3D>(*form, "Draw");
    EXPECT_TRUE(draw.Locked());
    EXPECT_TRUE(draw.AutoSize());
    // The description asks for 300 by 100. MaxWidth cuts the width to 200 and MinHeight raises the
    // height to 120.
    EXPECT_EQ(draw.Width(), 200);
    EXPECT_EQ(draw.Height(), 120);
    EXPECT_EQ(draw.OnContextPopup().Method().Name, "ContextPopup");
    EXPECT_EQ(draw.OnUnDock().Method().Name, "UnDock");
    const String written = ComponentToText(form.get());
    for (const char* name : {"AutoSize = True", "Locked = True", "Constraints.MaxWidth = 200", "OnCanResize = CanResize",
                             "OnConstrainedResize = ConstrainedResize", "OnDockDrop = DockDrop",
                             "OnDockOver = DockOver", "OnEndDock = EndDock", "OnGetSiteInfo = GetSiteInfo",
                             "OnStartDock = StartDock"})
        EXPECT_NE(written.find(name), String::npos) << name;
    // Loading the written text and writing it again must change nothing. The comparison is with
    // the first written text, not the literal above, whose order and choice of properties need not
    // match the writer's.
    auto again = testsupport::LoadForm<TDrawHostForm>(written);
    EXPECT_EQ(ComponentToText(again.get()), written);
}

// The free-drawing panel docks: dragged by the mouse into a site and back out as a floating
// window, and as a site itself, with its docking events.
TEST_F(GdiPlusSettingsTest, TheDrawPanelDocksAndTakesDockedControls)
{
    // The form is passed as owner to the controls below, so the test does not delete them itself.
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 500, 300);
    auto* draw = new TDraw3D(form.get());
    draw->SetParent(form.get());
    draw->SetBounds(10, 10, 120, 80);
    draw->SetDragKind(dkDock);
    // With automatic mode the mouse press itself begins the drag; the test makes no call to start
    // it.
    draw->SetDragMode(dmAutomatic);
    auto* site = new TPanel(form.get());
    site->SetParent(form.get());
    site->SetBounds(250, 50, 200, 200);
    site->SetDockSite(true);
    std::vector<String> log;
    draw->SetOnStartDock(TStartDockEvent([&](TObject*, TObject*&) { log.push_back("start"); }));
    draw->SetOnEndDock(TEndDockEvent([&](TObject*, TObject* target, int, int) {
        log.push_back(target == site ? "end site" : target ? "end other" : "end none");
    }));
    form->Show();

    // The middle of the 200 by 200 site, converted to the dragged panel's own coordinates, which
    // the mouse helpers are given. That is about (340, 140): 250 + 100 - 10 and 50 + 100 - 10.
    const TPoint over = draw->ScreenToClient(site->ClientToScreen(TPoint{100, 100}));
    testkit::MouseDown(*draw, mbLeft, 5, 5);
    // Half way, still left of the site, which begins at x 250 of the form.
    testkit::MouseMove(*draw, over.X / 2, over.Y / 2, {ssLeft});
    testkit::MouseMove(*draw, over.X, over.Y, {ssLeft});
    testkit::MouseUp(*draw, mbLeft, over.X, over.Y);
    EXPECT_EQ(draw->HostDockSite(), site);
    EXPECT_EQ(log, (std::vector<String>{"start", "end site"}));

    // As a site: a panel docks into it and leaves again.
    auto* other = new TPanel(form.get());
    // Owned by the form but given no parent, so docking is what first places it in a window.
    other->SetBounds(0, 0, 30, 20);
    draw->SetDockSite(true);
    log.clear();
    draw->SetOnDockDrop(TDockDropEvent([&](TObject*, TObject*, int, int) { log.push_back("drop"); }));
    draw->SetOnUnDock(TUnDockEvent([&](TObject*, TControl* client, TWinControl* to, bool&) {
        // A null target means that the control leaves for no other site and floats.
        log.push_back(client == other && !to ? "undock to float" : "undock");
    }));
    ASSERT_TRUE(other->ManualDock(draw));
    EXPECT_EQ(other->Parent(), draw);
    // Keeps the panel's size of 30 by 20 and lies outside the 500 by 300 form.
    ASSERT_TRUE(other->ManualFloat(TRect{600, 400, 630, 420}));
    EXPECT_TRUE(other->Floating());
    EXPECT_EQ(log, (std::vector<String>{"drop", "undock to float"}));
}

}  // namespace
