// The styled panel as a dock site: an auto-sized panel closed along its alignment opens to the
// docking control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StyledTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/TestKit.h"

namespace {

constexpr int FormWidth = 400, FormHeight = 300;

TOwnedPtr<TForm> dockingForm()
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetClientWidth(FormWidth);
    form->SetClientHeight(FormHeight);
    return form;
}

// An auto-sized panel at an edge of the form, as one is put there: only the caption chosen (and
// whether it is a dock site).
TQMPanel* edgePanel(TForm& form, TAlign edge, const char* caption, bool dockSite = true)
{
    auto* panel = new TQMPanel(&form);
    panel->SetParent(&form);
    panel->SetCaption(caption);
    if (dockSite) panel->SetDockSite(true);
    panel->SetAutoSize(true);
    panel->SetAlign(edge);
    return panel;
}

// A dock site's case: its edge and caption.
struct EdgeCase {
    const char* name;
    TAlign align;
    const char* caption;
};

// A site at each edge, with and without a caption.
const EdgeCase everyEdgeSite[] = {
    {"top", alTop, ""},       {"top, with a caption", alTop, "Dock"},
    {"bottom", alBottom, ""}, {"bottom, with a caption", alBottom, "Dock"},
    {"left", alLeft, ""},     {"left, with a caption", alLeft, "Dock"},
    {"right", alRight, ""},   {"right, with a caption", alRight, "Dock"},
};

// Top and bottom run along the form's width, left and right along its height.
bool runsAlongTheWidth(TAlign edge) { return edge == alTop || edge == alBottom; }
// A rectangle's size across the edge (how deep it is) and along it.
int across(const TRect& r, TAlign edge) { return runsAlongTheWidth(edge) ? r.Height() : r.Width(); }
int along(const TRect& r, TAlign edge) { return runsAlongTheWidth(edge) ? r.Width() : r.Height(); }
// The form's length along the edge.
int formLength(TAlign edge) { return runsAlongTheWidth(edge) ? FormWidth : FormHeight; }
// The rectangle's side at the edge, and where that edge lies on the form.
int sideAt(const TRect& r, TAlign edge)
{
    switch (edge) {
    case alBottom: return r.Bottom;
    case alRight: return r.Right;
    case alTop: return r.Top;
    default: return r.Left;
    }
}
int formSide(TAlign edge) { return edge == alBottom ? FormHeight : edge == alRight ? FormWidth : 0; }

TEST(StyledDocking, AnAutoSizedPanelClosedAlongItsAlignmentOpensToTheClient)
{
    struct Case {
        const char* name;
        TAlign align;
        bool autoSize;
        int across;  // the panel's size across its alignment after the dock
    };
    const Case cases[] = {
        {"top", alTop, true, 40},     {"bottom", alBottom, true, 40},          {"left", alLeft, true, 100},
        {"right", alRight, true, 100}, {"not auto-sized", alTop, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> form = dockingForm();
        auto* panel = new TQMPanel(form.get());
        panel->SetParent(form.get());
        panel->SetAlign(c.align);
        panel->SetSpacing(0);  // nothing to show: the panel's own size is nothing
        panel->SetDockSite(true);
        panel->SetAutoSize(c.autoSize);
        if (runsAlongTheWidth(c.align))
            panel->SetHeight(0);
        else
            panel->SetWidth(0);
        auto* client = new TPanel(form.get());
        client->SetBounds(0, 0, 100, 40);
        ASSERT_TRUE(client->ManualDock(panel));
        EXPECT_EQ(client->Parent(), panel);
        EXPECT_EQ(across(panel->BoundsRect(), c.align), c.across);
        // Still at its edge of the form.
        if (c.align == alBottom) {
            EXPECT_EQ(panel->Top(), FormHeight - c.across);
        }
        if (c.align == alRight) {
            EXPECT_EQ(panel->Left(), FormWidth - c.across);
        }
    }
}

// As a dock site is put on a form: every setting at its default, only the edge and a caption chosen.
TEST(StyledDocking, AnEmptyAutoSizedPanelWithItsDefaultsOpensToTheDockedControl)
{
    for (const EdgeCase& c : everyEdgeSite) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> form = dockingForm();
        auto* panel = edgePanel(*form, c.align, c.caption);
        form->Show();
        auto* client = new TPanel(form.get());
        client->SetBounds(0, 0, 100, 40);
        client->SetColor(clRed);
        ASSERT_TRUE(client->ManualDock(panel));
        testkit::Pump();
        EXPECT_EQ(client->Parent(), panel);
        // Across its edge the site is as deep as the docked control, which shows whole.
        const int deep = runsAlongTheWidth(c.align) ? 40 : 100;
        EXPECT_EQ(across(panel->BoundsRect(), c.align), deep);
        EXPECT_EQ(across(client->BoundsRect(), c.align), deep);
        EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 100, 40)) << "at the site's origin";
        // The form shows it whole: its far corner too.
        const TPoint corner = form->ScreenToClient(client->ClientToScreen(TPoint{97, 37}));
        EXPECT_EQ(testkit::PixelAt(*form, corner.X, corner.Y), clRed);
        EXPECT_EQ(along(panel->BoundsRect(), c.align), formLength(c.align));
        EXPECT_EQ(sideAt(panel->BoundsRect(), c.align), formSide(c.align));
    }
}

// A panel moved to another edge stands at that edge at once, across it as its content asks.
TEST(StyledDocking, AnAutoSizedPanelMovedToAnotherEdgeStandsThere)
{
    const struct {
        TAlign from, to;
    } moves[] = {{alLeft, alBottom}, {alTop, alRight}, {alRight, alTop}, {alBottom, alLeft}};
    for (const auto& m : moves) {
        SCOPED_TRACE(std::to_string(m.from) + " to " + std::to_string(m.to));
        TOwnedPtr<TForm> form = dockingForm();
        auto* panel = edgePanel(*form, m.from, "Dock", /*dockSite=*/false);
        form->Show();
        testkit::Pump();
        panel->SetAlign(m.to);
        const TRect b = panel->BoundsRect();
        EXPECT_EQ(sideAt(b, m.to), formSide(m.to));
        EXPECT_EQ(along(b, m.to), formLength(m.to));
        // Across the new edge as deep as a panel put there from the start.
        TOwnedPtr<TForm> other = dockingForm();
        const TQMPanel* fresh = edgePanel(*other, m.to, "Dock", /*dockSite=*/false);
        EXPECT_EQ(across(b, m.to), across(fresh->BoundsRect(), m.to));
    }
}

// A panel in the middle of the form that the mouse drags to dock.
TPanel* dragClient(TForm& form, int width, int height)
{
    auto* client = new TPanel(&form);
    client->SetParent(&form);
    client->SetBounds(150, 120, width, height);
    client->SetDragKind(dkDock);
    client->SetDragMode(dmAutomatic);
    return client;
}

// Drags a dock client by the mouse, pressed at (5, 5) of it, to a point of the form and drops it there.
void dragTo(TForm& form, TControl& client, TPoint onForm)
{
    const TPoint drop = form.ClientToScreen(onForm);
    const TPoint from = client.ClientToScreen(TPoint{5, 5});
    testkit::MouseDown(client, mbLeft, 5, 5);
    for (const TPoint s : {TPoint{(from.X + drop.X) / 2, (from.Y + drop.Y) / 2}, TPoint{drop.X + 2, drop.Y + 2}, drop}) {
        const TPoint p = client.ScreenToClient(s);
        testkit::MouseMove(client, p.X, p.Y, {ssLeft});
    }
    const TPoint p = client.ScreenToClient(drop);
    testkit::MouseUp(client, mbLeft, p.X, p.Y);
}

// Wherever a control is dropped on a site, it docks inside it: the form shows it whole, all four
// corners, however near an edge of the site the mouse let it go.
// Drops the red client one pixel inside the site's edges (its far edges excluded), at parts x, y of
// its rectangle, and checks that it docks there showing whole on the form.
void expectDroppedWhole(TForm& form, TWinControl& panel, TPanel& client, double x, double y)
{
    // Its corners as dragged: a control cut or shrunk at the site's edge misses one.
    const int right = client.Width() - 2, bottom = client.Height() - 2;
    const TRect r = panel.BoundsRect();
    const auto inside = [](int from, int size, double part) {
        return from + std::clamp(static_cast<int>(part * size), 1, std::max(1, size - 2));
    };
    dragTo(form, client, TPoint{inside(r.Left, r.Width(), x), inside(r.Top, r.Height(), y)});
    testkit::Pump();
    ASSERT_EQ(client.Parent(), &panel);
    const TRect b = client.BoundsRect();
    EXPECT_GE(b.Left, 0);
    EXPECT_GE(b.Top, 0);
    EXPECT_LE(b.Right, panel.ClientWidth());
    EXPECT_LE(b.Bottom, panel.ClientHeight());
    for (const TPoint corner : {TPoint{1, 1}, TPoint{right, 1}, TPoint{1, bottom}, TPoint{right, bottom}}) {
        const TPoint p = form.ScreenToClient(client.ClientToScreen(corner));
        const bool onForm = p.X >= 0 && p.Y >= 0 && p.X < FormWidth && p.Y < FormHeight;
        EXPECT_EQ(onForm ? testkit::PixelAt(form, p.X, p.Y) : clNone, clRed)
            << "corner " << corner.X << ", " << corner.Y;
    }
}

TEST(StyledDocking, AControlDroppedNearAnyEdgeOfASiteShowsWhole)
{
    const struct {
        const char* name;
        double x, y;  // where in the site's rectangle, as parts of its width and height
    } drops[] = {{"near its left edge", 0, 0.5}, {"near its right edge", 1, 0.5},
                 {"near its top edge", 0.5, 0}, {"near its bottom edge", 0.5, 1}};
    for (const EdgeCase& site : everyEdgeSite)
        for (const auto& drop : drops) {
            SCOPED_TRACE(std::string(site.name) + ", dropped " + drop.name);
            TOwnedPtr<TForm> form = dockingForm();
            auto* panel = edgePanel(*form, site.align, site.caption);
            TPanel* client = dragClient(*form, 90, 30);
            client->SetColor(clRed);
            form->Show();
            testkit::Pump();
            expectDroppedWhole(*form, *panel, *client, drop.x, drop.y);
        }
}

// A site that holds a control opens to a deeper one dropped on it, near or far: the form shows the
// new control whole. Before, the site kept the first control's depth and cut the second one at
// its edge (20 of its 50 px shown).
TEST(StyledDocking, ADeeperControlDroppedOnAnOccupiedSiteShowsWhole)
{
    for (const EdgeCase& site : everyEdgeSite)
        for (const double part : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(site.name) + (part == 0 ? ", near" : ", far"));
            TOwnedPtr<TForm> form = dockingForm();
            auto* panel = edgePanel(*form, site.align, site.caption);
            TPanel* first = dragClient(*form, 60, 20);
            form->Show();
            testkit::Pump();
            const TRect r0 = panel->BoundsRect();
            dragTo(*form, *first, TPoint{r0.Left + r0.Width() / 2, r0.Top + r0.Height() / 2});
            testkit::Pump();
            ASSERT_EQ(first->Parent(), panel);
            TPanel* client = dragClient(*form, 120, 50);
            client->SetColor(clRed);
            testkit::Pump();
            expectDroppedWhole(*form, *panel, *client, part, part);
        }
}

TEST(StyledDocking, AnAutoSizedPanelAtAnEdgeTakesADropAnywhereAlongThatEdge)
{
    const EdgeCase cases[] = {
        {"top, empty", alTop, ""},         {"top, with a caption", alTop, "Dock"},
        {"bottom, empty", alBottom, ""},   {"left, empty", alLeft, ""},
        {"right, with a caption", alRight, "Dock"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> form = dockingForm();
        auto* panel = edgePanel(*form, c.align, c.caption);
        TPanel* client = dragClient(*form, 100, 40);
        form->Show();
        // The middle of the edge, just inside the form.
        dragTo(*form, *client, runsAlongTheWidth(c.align) ? TPoint{200, c.align == alTop ? 1 : 298}
                                                          : TPoint{c.align == alLeft ? 1 : 398, 150});
        EXPECT_EQ(client->Parent(), panel);
        EXPECT_FALSE(client->Floating());
        // Along its edge the panel spans the form.
        EXPECT_EQ(along(panel->BoundsRect(), c.align), formLength(c.align));
    }
}

}  // namespace
