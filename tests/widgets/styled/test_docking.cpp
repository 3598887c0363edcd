// The styled panel as a dock site: an auto-sized panel closed along its alignment opens to the
// docking control.
#include <gtest/gtest.h>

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
