// The styled panel as a dock site: an auto-sized panel closed along its alignment opens to the
// docking control.
#include <gtest/gtest.h>

#include <string>

#include "StyledTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/TestKit.h"

namespace {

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
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        auto* panel = new TQMPanel(form.get());
        panel->SetParent(form.get());
        panel->SetAlign(c.align);
        panel->SetSpacing(0);  // nothing to show: the panel's own size is nothing
        panel->SetDockSite(true);
        panel->SetAutoSize(c.autoSize);
        if (c.align == alTop || c.align == alBottom)
            panel->SetHeight(0);
        else
            panel->SetWidth(0);
        auto* client = new TPanel(form.get());
        client->SetBounds(0, 0, 100, 40);
        ASSERT_TRUE(client->ManualDock(panel));
        EXPECT_EQ(client->Parent(), panel);
        const bool vertical = c.align == alTop || c.align == alBottom;
        EXPECT_EQ(vertical ? panel->Height() : panel->Width(), c.across);
        // Still at its edge of the form.
        if (c.align == alBottom) EXPECT_EQ(panel->Top(), 300 - c.across);
        if (c.align == alRight) EXPECT_EQ(panel->Left(), 400 - c.across);
    }
}

// As a dock site is put on a form: every setting at its default, only the edge and a caption chosen.
TEST(StyledDocking, AnEmptyAutoSizedPanelWithItsDefaultsOpensToTheDockedControl)
{
    struct Case {
        const char* name;
        TAlign align;
        const char* caption;
    };
    const Case cases[] = {
        {"top", alTop, ""},       {"top, with a caption", alTop, "Dock"},
        {"bottom", alBottom, ""}, {"bottom, with a caption", alBottom, "Dock"},
        {"left", alLeft, ""},     {"left, with a caption", alLeft, "Dock"},
        {"right", alRight, ""},   {"right, with a caption", alRight, "Dock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        auto* panel = new TQMPanel(form.get());
        panel->SetParent(form.get());
        panel->SetCaption(c.caption);
        panel->SetDockSite(true);
        panel->SetAutoSize(true);
        panel->SetAlign(c.align);
        form->Show();
        auto* client = new TPanel(form.get());
        client->SetBounds(0, 0, 100, 40);
        client->SetColor(clRed);
        ASSERT_TRUE(client->ManualDock(panel));
        testkit::Pump();
        EXPECT_EQ(client->Parent(), panel);
        const bool vertical = c.align == alTop || c.align == alBottom;
        // Across its edge the site is as deep as the docked control, which shows whole.
        EXPECT_EQ(vertical ? panel->Height() : panel->Width(), vertical ? 40 : 100);
        EXPECT_EQ(vertical ? client->Height() : client->Width(), vertical ? 40 : 100);
        EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 100, 40)) << "at the site's origin";
        // The form shows it whole: its far corner too.
        const TPoint corner = form->ScreenToClient(client->ClientToScreen(TPoint{97, 37}));
        EXPECT_EQ(testkit::PixelAt(*form, corner.X, corner.Y), clRed);
        EXPECT_EQ(vertical ? panel->Width() : panel->Height(), vertical ? 400 : 300);
        const TRect b = panel->BoundsRect();
        EXPECT_EQ(c.align == alBottom ? b.Bottom : c.align == alRight ? b.Right : c.align == alTop ? b.Top : b.Left,
                  c.align == alBottom ? 300 : c.align == alRight ? 400 : 0);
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
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        auto* panel = new TQMPanel(form.get());
        panel->SetParent(form.get());
        panel->SetCaption("Dock");
        panel->SetAutoSize(true);
        panel->SetAlign(m.from);
        form->Show();
        testkit::Pump();
        panel->SetAlign(m.to);
        const TRect b = panel->BoundsRect();
        switch (m.to) {
        case alBottom: EXPECT_EQ(b.Bottom, 300); break;
        case alRight: EXPECT_EQ(b.Right, 400); break;
        case alTop: EXPECT_EQ(b.Top, 0); break;
        default: EXPECT_EQ(b.Left, 0); break;
        }
        const bool vertical = m.to == alTop || m.to == alBottom;
        EXPECT_EQ(vertical ? b.Width() : b.Height(), vertical ? 400 : 300);
        // Across the new edge as deep as a panel put there from the start.
        TOwnedPtr<TForm> other(new TForm(nullptr));
        other->SetClientWidth(400);
        other->SetClientHeight(300);
        auto* fresh = new TQMPanel(other.get());
        fresh->SetParent(other.get());
        fresh->SetCaption("Dock");
        fresh->SetAutoSize(true);
        fresh->SetAlign(m.to);
        EXPECT_EQ(vertical ? b.Height() : b.Width(), vertical ? fresh->Height() : fresh->Width());
    }
}

TEST(StyledDocking, AnAutoSizedPanelAtAnEdgeTakesADropAnywhereAlongThatEdge)
{
    struct Case {
        const char* name;
        TAlign align;
        const char* caption;
    };
    const Case cases[] = {
        {"top, empty", alTop, ""},         {"top, with a caption", alTop, "Dock"},
        {"bottom, empty", alBottom, ""},   {"left, empty", alLeft, ""},
        {"right, with a caption", alRight, "Dock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        auto* panel = new TQMPanel(form.get());
        panel->SetParent(form.get());
        panel->SetCaption(c.caption);
        panel->SetDockSite(true);
        panel->SetAutoSize(true);
        panel->SetAlign(c.align);
        auto* client = new TPanel(form.get());
        client->SetParent(form.get());
        client->SetBounds(150, 120, 100, 40);
        client->SetDragKind(dkDock);
        client->SetDragMode(dmAutomatic);
        form->Show();
        // The middle of the edge, just inside the form.
        const bool across = c.align == alTop || c.align == alBottom;
        const TPoint drop = form->ClientToScreen(across ? TPoint{200, c.align == alTop ? 1 : 298}
                                                        : TPoint{c.align == alLeft ? 1 : 398, 150});
        const TPoint from = client->ClientToScreen(TPoint{5, 5});
        testkit::MouseDown(*client, mbLeft, 5, 5);
        for (const TPoint s : {TPoint{(from.X + drop.X) / 2, (from.Y + drop.Y) / 2}, TPoint{drop.X + 2, drop.Y + 2}, drop}) {
            const TPoint p = client->ScreenToClient(s);
            testkit::MouseMove(*client, p.X, p.Y, {ssLeft});
        }
        const TPoint p = client->ScreenToClient(drop);
        testkit::MouseUp(*client, mbLeft, p.X, p.Y);
        EXPECT_EQ(client->Parent(), panel);
        EXPECT_FALSE(client->Floating());
        // Along its edge the panel spans the form.
        EXPECT_EQ(across ? panel->Width() : panel->Height(), across ? 400 : 300);
    }
}

}  // namespace
