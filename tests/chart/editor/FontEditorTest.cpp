// The font editor: names the screen lacks, transparency in percent, colours keeping it, Cancel, and
// the page editors made once a font is bound.
#include <gtest/gtest.h>

#include "chart/canvas/ZebFont.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Runs an embedded font editor against one TZebFont and checks both directions: binding fills the
// controls, and input to the controls changes the font. Embed shows the host form, embeds the
// editor and binds last, so a test sets the font's starting values before calling it. Where a
// click opens a modal dialog, a handler answers in the user's place and the former handler is put
// back afterwards.
struct FontEditor : ::testing::Test {
    TZebFontEditor* Embed()
    {
        host->SetBounds(0, 0, 380, 260);
        host->Show();
        TZebFontEditor* e = EmbedFontEditor(*host);
        e->BindFont(&font);
        return e;
    }
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TZebFont font;
};

TEST_F(FontEditor, ANameTheScreenLacksIsShownAndSelected)
{
    for (const char* name : {"Elektra", "No Such Font Face"}) {
        font.SetName(name);
        // Each name gets a form and editor of its own, so the second cannot pass on a list the
        // first one left behind.
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->Show();
        TZebFontEditor* e = EmbedFontEditor(*form);
        e->BindFont(&font);
        EXPECT_EQ(e->CBName->Text(), name);
        EXPECT_EQ(font.Name(), name);
    }
}

TEST_F(FontEditor, TransparencyIsShownInPercentAndKeptByANewColour)
{
    // The top byte of the colour carries the transparency: 0x80 is 128, and 128 of 255 is shown as
    // 50 percent. The position 100 set below comes back as 255.
    font.SetColor(TColor(0x80000000u | clRed));
    TZebFontEditor* e = Embed();
    EXPECT_EQ(e->TBTransp->Position(), 50);
    e->TBTransp->UserMoved(100);
    EXPECT_EQ(static_cast<std::uint32_t>(font.Color()) >> 24, 255u);
    auto old = SetDialogHandler([](const TDialogRequest& r) {
        // Only the colour dialog is answered, through Value as decimal text; another kind of
        // dialog would be cancelled and the colour checks would fail.
        if (r.Kind != dkColorDialog) return IDCANCEL;
        *r.Value = IntToStr(static_cast<int>(clBlue));
        return IDOK;
    });
    e->BColor->Click();
    SetDialogHandler(old);
    EXPECT_EQ(static_cast<std::uint32_t>(font.Color()) & 0xFFFFFF, static_cast<std::uint32_t>(clBlue));
    EXPECT_EQ(static_cast<std::uint32_t>(font.Color()) >> 24, 255u);
    e->CBBold->SetChecked(true);
    EXPECT_TRUE(font.Style().Contains(fsBold));
}

// A transparency on the automatic colour would make it a half-transparent black.
TEST_F(FontEditor, NoTransparencyForTheAutomaticColour)
{
    font.SetColor(clDefault);
    TZebFontEditor* e = Embed();
    EXPECT_FALSE(e->TBTransp->Enabled());
    EXPECT_FALSE(e->Label6->Enabled());
    auto old = SetDialogHandler([](const TDialogRequest& r) {
        if (r.Kind != dkColorDialog) return IDCANCEL;
        *r.Value = IntToStr(static_cast<int>(clBlue));
        return IDOK;
    });
    e->BColor->Click();
    SetDialogHandler(old);
    // The whole value is compared, top byte included, so a colour picked in place of the automatic
    // one must start without transparency.
    EXPECT_EQ(font.Color(), clBlue);
    EXPECT_TRUE(e->TBTransp->Enabled());
    e->TBTransp->UserMoved(100);
    EXPECT_EQ(static_cast<std::uint32_t>(font.Color()) >> 24, 255u);
    font.SetColor(clDefault);
    // The font was changed behind the editor's back, so it is bound again before the controls are
    // looked at.
    e->BindFont(&font);
    EXPECT_FALSE(e->TBTransp->Enabled());
}

TEST_F(FontEditor, TheFontDialogAndPageEditorsWorkOnTheBoundFont)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->Show();
    TZebFontEditor* unbound = EmbedFontEditor(*form);
    unbound->PageControl1->SetActivePage(unbound->TabShadow);
    // Without a bound font the page change must create no page editor.
    unbound->PageControl1Change(unbound->PageControl1);
    EXPECT_EQ(unbound->ShadowEditor, nullptr);

    TZebFontEditor* e = Embed();
    auto old = SetDialogHandler([](const TDialogRequest& r) {
        if (r.Kind != dkFontDialog) return IDCANCEL;
        r.Font->SetSize(20);
        return IDOK;
    });
    e->Button3->Click();
    SetDialogHandler(old);
    EXPECT_EQ(font.Size(), 20);
    EXPECT_EQ(e->TBSize->Position(), 20);
    for (TTabSheet* tab : {e->TabShadow, e->TabEmboss, e->TabGradient, e->TabPicture, e->TabOutline}) {
        // The change handler is called by hand, so the result does not depend on SetActivePage
        // raising the event.
        e->PageControl1->SetActivePage(tab);
        e->PageControl1Change(e->PageControl1);
    }
    EXPECT_NE(e->ShadowEditor, nullptr);
    EXPECT_NE(e->EmbossEditor, nullptr);
    EXPECT_NE(e->GradientEditor, nullptr);
    EXPECT_NE(e->PictureEditor, nullptr);
    EXPECT_NE(e->OutlineEditor, nullptr);
}

TEST_F(FontEditor, CancelPutsTheFontBack)
{
    font.SetSize(9);
    OnNextModal<TZebFontEditor> modal([](TZebFontEditor& d) {
        // The size goes from 9 to 30 while the dialog is open, so finding 9 afterwards shows that
        // the old value was restored.
        d.TBSize->UserMoved(30);
        d.Button2Click(nullptr);
        return mrCancel;
    });
    EXPECT_FALSE(EditFont(nullptr, &font));
    EXPECT_EQ(font.Size(), 9);
}

}  // namespace
