// Docking: panels dragged into dock sites and back, floating windows, the sites' answers and the
// auto-size of a dock site.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Docking.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"

namespace {

const char* DockStateName(TDragState s) { return s == dsDragEnter ? "enter" : s == dsDragLeave ? "leave" : "move"; }

struct DockingFixture : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TPanel* a = new TPanel(form.get());
    TPanel* b = new TPanel(form.get());
    std::vector<String> log;
    bool acceptB = true;
    bool allowUndockB = true;

    void SetUp() override
    {
        form->SetName("Form");
        form->SetBounds(0, 0, 420, 300);
        a->SetName("A");
        b->SetName("B");
        for (TPanel* p : {a, b}) p->SetParent(form.get());
        a->SetBounds(10, 10, 100, 50);
        b->SetBounds(200, 120, 150, 120);
        a->SetDragKind(dkDock);
        a->SetDragMode(dmAutomatic);
        b->SetDockSite(true);
        a->SetOnStartDock(TStartDockEvent([this](TObject*, TObject*&) { log.push_back("A start"); }));
        a->SetOnEndDock(TEndDockEvent([this](TObject*, TObject* target, int, int) {
            auto* c = dynamic_cast<TComponent*>(target);
            log.push_back("A end " + (c ? c->Name() : String("none")));
        }));
        for (TWinControl* site : {static_cast<TWinControl*>(form.get()), static_cast<TWinControl*>(b)}) {
            site->SetOnDockOver(TDockOverEvent([this, site](TObject*, TObject* source, int, int, TDragState s,
                                                            bool& accept) {
                EXPECT_NE(dynamic_cast<TDragDockObject*>(source), nullptr);
                log.push_back(site->Name() + " over " + DockStateName(s));
                if (site == b) accept = acceptB;
            }));
            site->SetOnDockDrop(TDockDropEvent([this, site](TObject*, TObject* source, int, int) {
                EXPECT_EQ(dynamic_cast<TDragDockObject*>(source)->Control()->Parent(), site);  // docked already
                log.push_back(site->Name() + " drop");
            }));
            site->SetOnUnDock(TUnDockEvent([this, site](TObject*, TControl* client, TWinControl* to, bool& allow) {
                log.push_back(site->Name() + " undock " + client->Name() + " to " + (to ? to->Name() : "float"));
                if (site == b) allow = allowUndockB;
            }));
        }
        form->Show();
    }

    // Drags A by the mouse: pressed at (5, 5) of A, moved in two steps to the screen point and
    // released there.
    void DragA(TPoint screen)
    {
        const TPoint from = a->ClientToScreen(TPoint{5, 5});
        const auto at = [&](TPoint s) { return a->ScreenToClient(s); };
        testkit::MouseDown(*a, mbLeft, 5, 5);
        const TPoint half = at(TPoint{(from.X + screen.X) / 2, (from.Y + screen.Y) / 2});
        testkit::MouseMove(*a, half.X, half.Y, {ssLeft});
        TPoint p = at(TPoint{screen.X - 2, screen.Y - 2});
        testkit::MouseMove(*a, p.X, p.Y, {ssLeft});
        p = at(screen);
        testkit::MouseMove(*a, p.X, p.Y, {ssLeft});
        testkit::MouseUp(*a, mbLeft, p.X, p.Y);
    }

    TPoint OnB(int x, int y) const { return b->ClientToScreen(TPoint{x, y}); }
    TPoint OnForm(int x, int y) const { return form->ClientToScreen(TPoint{x, y}); }

    // Keeps the entries that are not moves.
    std::vector<String> Steps() const
    {
        std::vector<String> steps;
        for (const String& s : log)
            if (s.find(" over move") == String::npos) steps.push_back(s);
        return steps;
    }
};

TEST_F(DockingFixture, APanelDraggedOntoAnotherDocksThereAndBack)
{
    form->SetDockSite(true);
    DragA(OnB(40, 40));
    EXPECT_EQ(a->Parent(), b);
    EXPECT_EQ(a->HostDockSite(), b);
    EXPECT_EQ(b->DockClientCount(), 1);
    // Where its outline was dropped: the press point of A under the mouse.
    EXPECT_EQ(a->Left(), 35);
    EXPECT_EQ(a->Top(), 35);
    EXPECT_EQ(Steps(), (std::vector<String>{"A start", "Form over enter", "Form over leave", "B over enter",
                                            "B drop", "A end B"}));

    log.clear();
    DragA(OnForm(20, 20));
    EXPECT_EQ(a->Parent(), form.get());
    EXPECT_EQ(a->HostDockSite(), form.get());
    EXPECT_EQ(b->DockClientCount(), 0);
    EXPECT_EQ(a->BoundsRect(), (TRect{15, 15, 115, 65}));
    EXPECT_EQ(Steps(), (std::vector<String>{"A start", "Form over enter", "B undock A to Form", "Form drop",
                                            "A end Form"}));
}

// Dropped near an edge of the site, the control docks inside it: the point it was held by is not
// where it lands when that would leave part of it out of the site.
TEST_F(DockingFixture, ADropNearAnEdgeOfTheSiteDocksInsideIt)
{
    const struct {
        const char* name;
        TPoint drop;  // on B, 150 x 120
        TRect bounds;
    } cases[] = {
        {"near its top left corner", {1, 1}, {0, 0, 100, 50}},
        {"near its right edge", {148, 40}, {50, 35, 150, 85}},
        {"near its bottom edge", {20, 118}, {15, 70, 115, 120}},
        {"near its bottom right corner", {148, 118}, {50, 70, 150, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a->ManualDock(form.get());
        a->SetBounds(10, 10, 100, 50);
        form->SetDockSite(false);
        DragA(OnB(c.drop.X, c.drop.Y));
        ASSERT_EQ(a->Parent(), b);
        EXPECT_EQ(a->BoundsRect(), c.bounds);
    }
}

TEST_F(DockingFixture, DroppedWhereNoSiteIsItFloatsAndDocksBackFromThere)
{
    DragA(OnForm(20, 200));
    ASSERT_TRUE(a->Floating());
    auto* host = dynamic_cast<TCustomDockForm*>(a->Parent());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(a->HostDockSite(), host);
    EXPECT_EQ(host->ClientWidth(), 100);
    EXPECT_EQ(host->ClientHeight(), 50);
    EXPECT_EQ(a->Align(), alClient);
    EXPECT_EQ(Steps(), (std::vector<String>{"A start", "A end none"}));

    const int forms = Screen->FormCount();
    log.clear();
    DragA(OnB(30, 30));
    EXPECT_EQ(a->Parent(), b);
    EXPECT_FALSE(a->Floating());
    EXPECT_EQ(a->Align(), alNone);
    EXPECT_EQ(a->Width(), 100);
    EXPECT_EQ(Steps(), (std::vector<String>{"A start", "B over enter", "B drop", "A end B"}));
    testkit::Pump(20);
    EXPECT_EQ(Screen->FormCount(), forms - 1);  // the empty floating window went
}

TEST_F(DockingFixture, TheSiteMayRefuse)
{
    // A site that refuses the drop leaves the control where it was.
    acceptB = false;
    DragA(OnB(60, 40));
    EXPECT_EQ(a->Parent(), form.get());
    EXPECT_EQ(a->BoundsRect(), (TRect{10, 10, 110, 60}));
    EXPECT_EQ(log.back(), "A end none");

    // A site that keeps its client: the drag ends without a move.
    acceptB = true;
    a->ManualDock(b);
    EXPECT_EQ(a->Parent(), b);
    allowUndockB = false;
    form->SetDockSite(true);
    log.clear();
    DragA(OnForm(20, 20));
    EXPECT_EQ(a->Parent(), b);
    EXPECT_EQ(Steps().back(), "A end none");
    EXPECT_FALSE(a->ManualDock(form.get()));
    EXPECT_FALSE(a->ManualFloat(TRect{0, 0, 10, 10}));
    EXPECT_EQ(a->Parent(), b);
}

TEST_F(DockingFixture, SiteInfoDecidesWhereTheSiteReaches)
{
    // Grown by 100 pixels to the left, B takes a drop beside it.
    b->SetOnGetSiteInfo(TGetSiteInfoEvent([](TObject*, TControl* client, TRect& influence, TPoint, bool& canDock) {
        EXPECT_EQ(client->Name(), "A");
        EXPECT_TRUE(canDock);
        influence.Left -= 100;
    }));
    DragA(OnForm(150, 150));
    EXPECT_EQ(a->Parent(), b);
    // Refusing, it is passed over: the form takes the drop.
    form->SetDockSite(true);
    b->SetOnGetSiteInfo(TGetSiteInfoEvent([](TObject*, TControl*, TRect&, TPoint, bool& canDock) { canDock = false; }));
    DragA(OnB(60, 40));
    EXPECT_EQ(a->Parent(), form.get());
}

TEST_F(DockingFixture, ManualDockAlignsAndAnAutoSizedSiteFitsItsClients)
{
    b->SetAlign(alTop);
    b->SetAutoSize(true);
    EXPECT_EQ(b->Height(), 0);  // an empty auto-sized site closes along its alignment
    ASSERT_TRUE(a->ManualDock(b, nullptr, alLeft));
    EXPECT_EQ(a->Align(), alLeft);
    // Fitted to the client as it came (50 high at the top) and the bevel below it; aligned, the
    // client then fills the inside of the bevel.
    EXPECT_EQ(b->Height(), 51);
    EXPECT_EQ(a->BoundsRect(), (TRect{1, 1, 101, 50}));
    EXPECT_EQ(Steps(), (std::vector<String>{"B drop"}));
    ASSERT_TRUE(a->ManualFloat(TRect{500, 500, 600, 550}));
    EXPECT_EQ(b->Height(), 0);
    EXPECT_EQ(Steps().back(), "B undock A to float");
}

TEST_F(DockingFixture, AClickWithoutAMoveDocksNothing)
{
    testkit::Click(*a, 5, 5);
    EXPECT_EQ(a->Parent(), form.get());
    EXPECT_EQ(log, (std::vector<String>{"A start", "A end none"}));
}

}  // namespace
