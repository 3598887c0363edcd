// The shadow editor: the self-widening size bar, both sizes at once, the lightness bar keeping the
// hue, and what smoothing enables.
#include <gtest/gtest.h>

#include "chart/canvas/HlsColor.h"
#include "chart/canvas/Shadow.h"
#include "chart/editor/ShadowEditor.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/TestKit.h"

namespace {

// Runs the shadow editor against a plain shadow object, embedded in a form, with no chart behind
// it. Controls are moved either as a user would, through UserMoved, or from code, and the shadow
// is read back directly. Embedding loads the controls from the shadow, so a test sets the shadow's
// starting values before it calls Embed.
struct ShadowEditor : ::testing::Test {
    TZebShadowEditor* Embed()
    {
        host->SetBounds(0, 0, 320, 220);
        host->Show();
        return EmbedShadowEditor(&shadow, *host);
    }
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TZebShadow shadow;
};

TEST_F(ShadowEditor, TheSizeBarWidensForALargeShadowAndSetsBothSizes)
{
    const struct {
        // The bar spans 30 either way until the size no longer fits, then twice the size: -20
        // keeps -30 to 30, while -31 gives -62 to 62 and 50 gives -100 to 100.
        int horiz, min, max, tick;
    } cases[] = {{50, -100, 100, 16}, {-20, -30, 30, 5}, {-31, -62, 62, 10}};
    for (const auto& c : cases) {
        shadow.SetHorizSize(c.horiz);
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->Show();
        TZebShadowEditor* e = EmbedShadowEditor(&shadow, *form);
        EXPECT_EQ(e->TBSize->Min(), c.min) << c.horiz;
        EXPECT_EQ(e->TBSize->Max(), c.max) << c.horiz;
        EXPECT_EQ(e->TBSize->Frequency(), c.tick) << c.horiz;
        EXPECT_EQ(e->TBSize->Position(), c.horiz);
        // Loading the bar must not count as moving it; otherwise the vertical size would have
        // taken the horizontal value.
        EXPECT_EQ(shadow.VertSize(), 0);
    }
    TZebShadowEditor* e = Embed();
    e->TBSize->UserMoved(-4);
    EXPECT_EQ(shadow.HorizSize(), -4);
    EXPECT_EQ(shadow.VertSize(), -4);
    EXPECT_EQ(e->Edit1->Text(), "-4");
    EXPECT_EQ(e->EVertSize->Text(), "-4");
    e->UDShaVert->SetPosition(7);
    EXPECT_EQ(shadow.VertSize(), 7);
}

TEST_F(ShadowEditor, LightnessKeepsTheHueAndSmoothingEnablesBlur)
{
    shadow.SetColor(clRed);
    TZebShadowEditor* e = Embed();
    e->TBColor->UserMoved(60);
    // Hue starts at 99 so that the expected 0, the hue of red, can come from the conversion alone.
    Word hue = 99, luminance = 0, saturation = 0;
    ColorToHLS(shadow.Color(), hue, luminance, saturation);
    EXPECT_EQ(hue, 0);
    // One step of tolerance allows for rounding on the way through whole-number RGB parts.
    EXPECT_NEAR(luminance, 60, 1);
    EXPECT_NE(shadow.Color(), clRed);
    e->CBSmooth->SetChecked(false);
    EXPECT_FALSE(shadow.Smooth());
    EXPECT_FALSE(e->TBBlur->Enabled());
    EXPECT_FALSE(e->CBClip->Enabled());
    e->CBVisible->SetChecked(false);
    EXPECT_FALSE(shadow.Visible());
    EXPECT_FALSE(e->Edit1->Enabled());
}

TEST_F(ShadowEditor, NothingIsWrittenBeforeTheFirstShowing)
{
    TOwnedPtr<TZebShadowEditor> e(new TZebShadowEditor(nullptr));
    e->BindShadow(&shadow);
    e->TBTransp->SetPosition(90);
    EXPECT_EQ(shadow.Transparency(), 50);
    e->Show();
    e->TBTransp->UserMoved(80);
    EXPECT_EQ(shadow.Transparency(), 80);
}

}  // namespace
