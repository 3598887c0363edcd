// The brush dialog: the page a brush opens on, hatch and texture choices, transparency, Swap,
// Cancel, custom pictures, and the pattern bitmaps themselves.
#include <gtest/gtest.h>

#include <fstream>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/GradientEditor.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/support/Python.h"
#include "tests/support/TempName.h"
#include "tests/support/SourceDir.h"

using namespace testkit;

namespace {

struct BrushDialog : ::testing::Test {
    // Shows the host form first and then puts the editor for b on it. The tests change the
    // dialog's controls and read the result straight from the brush. They do not delete the
    // returned dialog.
    TBrushDialog* Embed(TZebBrush& b)
    {
        host->SetBounds(0, 0, 440, 340);
        host->Show();
        return EmbedBrushEditor(&b, *host);
    }
    // Picks a cell by a mouse click 10 pixels right of and 20 below its top left corner, so the
    // choice takes the grid's own click path. The cell must be larger than that for the click to
    // land in it.
    void Choose(TSwatchGrid& grid, int index)
    {
        const TRect r = grid.CellRect(index);
        Click(grid, r.Left + 10, r.Top + 20);
    }
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TZebBrush brush;
};

// Each brush has just one trait that decides the page: a hatch bitmap as picture, some other
// picture, a visible gradient, or none of these.
TEST_F(BrushDialog, OpensOnThePageThatSuitsTheBrush)
{
    TZebBrush pattern, picture, gradient, solid;
    pattern.Image()->SetGraphic(LoadHatchBitmap(3).get());
    // 20 x 10 pixels, while the hatch bitmaps are 16 wide, so this picture is not one of them.
    TBitmap photo(20, 10, pf24bit);
    photo.Canvas()->Pixels(3, 3);
    picture.Image()->SetGraphic(&photo);
    gradient.Gradient()->SetVisible(true);
    const struct {
        TZebBrush* brush;
        const char* page;
    } cases[] = {{&pattern, "Hatch"}, {&picture, "Custom"}, {&gradient, "Gradient"}, {&solid, "Solid"}};
    for (const auto& c : cases) {
        TOwnedPtr<TBrushDialog> d(new TBrushDialog(nullptr));
        d->BindBrush(c.brush);
        EXPECT_EQ(d->PageControl1->ActivePage()->Caption(), c.page);
    }
}

TEST_F(BrushDialog, HatchChoicesSetTheStyleOrThePatternPicture)
{
    // The brush starts with a picture, so that the check after choosing a plain style proves the
    // picture was dropped.
    brush.Image()->SetGraphic(LoadHatchBitmap(7).get());
    TBrushDialog* d = Embed(brush);
    ASSERT_NE(d->HatchGallery, nullptr);
    EXPECT_EQ(d->HatchGallery->Title(5), "Diagonal Cross");
    Choose(*d->HatchGallery, 5);
    EXPECT_EQ(brush.Style(), bsDiagCross);
    EXPECT_FALSE(brush.HasImage());
    EXPECT_EQ(d->HatchGallery->Title(6), "Fill 80%");
    // Index 5 was still a brush style; index 6 is the first cell that stands for a picture. It
    // matches LoadHatchBitmap(1) below, so here the gallery index is the bitmap number plus 5.
    Choose(*d->HatchGallery, 6);
    // A pattern goes into the picture and leaves the style of the previous choice as it was.
    EXPECT_EQ(brush.Style(), bsDiagCross);
    ASSERT_TRUE(brush.HasImage());
    EXPECT_TRUE(IsPatternBrush(brush));
    auto* bitmap = dynamic_cast<TBitmap*>(brush.Image()->Graphic());
    ASSERT_NE(bitmap, nullptr);
    // The mask drops the top byte, so only red, green and blue are compared.
    EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0) & 0xFFFFFF, LoadHatchBitmap(1)->Canvas()->Pixels(0, 0) & 0xFFFFFF);
    EXPECT_EQ(d->Button1->Caption(), "Clea&r");
}

TEST_F(BrushDialog, TransparencySwapAndTheAutomaticColour)
{
    brush.SetColor(clRed);
    brush.SetBackColor(clNone);
    TBrushDialog* d = Embed(brush);
    // The bar's value lands unchanged in the top byte of the colour: 128 of 255 is 50.2 per cent,
    // which the label shows as 50%.
    d->TBTransp->UserMoved(128);
    EXPECT_EQ(d->LTransp->Caption(), "50%");
    EXPECT_EQ(static_cast<std::uint32_t>(brush.Color()) >> 24, 128u);
    // Sets plain red again, without the 128 in its top byte, so that the colours can be compared
    // exactly after the swap.
    brush.SetColor(clRed);
    d->PageControl1->SetActivePage(d->TabHatch);
    d->PageControl1Change(d->PageControl1);
    // The box mirrors a back colour of clNone. After the swap the back colour is red, and the box
    // is cleared.
    EXPECT_TRUE(d->CBTransp->Checked());
    EXPECT_FALSE(d->CBTransp->Enabled());
    Click(*d->Button4);
    EXPECT_EQ(brush.Color(), clNone);
    EXPECT_EQ(brush.BackColor(), clRed);
    EXPECT_FALSE(d->CBTransp->Checked());
    d->CBDefColor->SetChecked(true);
    EXPECT_EQ(brush.Color(), clDefault);
    EXPECT_FALSE(d->TBTransp->Enabled());
    // clDefault is a special value and not a mix of red, green and blue, so a move of the bar must
    // not write into its top byte.
    d->TBTransp->UserMoved(200);
    EXPECT_EQ(brush.Color(), clDefault);
}

// The bar writes through the colour button: each move reaches the brush, also before the button
// has painted the previous one.
TEST_F(BrushDialog, QuickTransparencyMovesEachReachTheBrush)
{
    brush.SetColor(clRed);
    TBrushDialog* d = Embed(brush);
    TBitmap shown;
    RenderToBitmap(*d->BColor, shown);  // the button has painted the brush's colour
    // The list goes back to 0 after each other value, so a move that worked from an outdated
    // colour would leave the earlier top byte behind. The lower 24 bits must stay red throughout.
    for (const int alpha : {128, 0, 200, 0}) {
        d->TBTransp->UserMoved(alpha);
        EXPECT_EQ(static_cast<std::uint32_t>(brush.Color()) >> 24, static_cast<std::uint32_t>(alpha));
        EXPECT_EQ(static_cast<std::uint32_t>(brush.Color()) & 0xFFFFFF, static_cast<std::uint32_t>(clRed));
    }
}

TEST_F(BrushDialog, CancelPutsTheWholeBrushBackAndOkKeepsIt)
{
    brush.SetColor(clBlue);
    const struct {
        int result;
        bool kept;
    } cases[] = {{mrCancel, false}, {mrOk, true}};
    for (const auto& c : cases) {
        // Both cases start from a solid brush without a gradient, so what one case leaves behind
        // cannot decide the other.
        brush.Gradient()->SetVisible(false);
        brush.SetStyle(bsSolid);
        OnNextModal<TBrushDialog> modal([&](TBrushDialog& d) {
            // Two separate parts of the brush are changed, the style and the gradient, so that
            // Cancel has to restore more than one property.
            d.CBClear->SetChecked(true);
            d.PageControl1->SetActivePage(d.TabGradient);
            d.PageControl1Change(d.PageControl1);
            d.GradientEditor()->CBVisible->SetChecked(true);
            if (c.result == mrCancel) Click(*d.Button3);
            return c.result;
        });
        // The one flag gives all three expected results: for Cancel, EditBrush returns false, the
        // gradient stays hidden and the style is not bsClear; for OK, each is the opposite.
        EXPECT_EQ(EditBrush(nullptr, &brush), c.kept);
        EXPECT_EQ(brush.Gradient()->Visible(), c.kept);
        EXPECT_EQ(brush.Style() == bsClear, c.kept);
    }
}

TEST_F(BrushDialog, TexturesFillTheBrushOrAPickedPicture)
{
    TBrushDialog* d = Embed(brush);
    d->PageControl1->SetActivePage(d->TabTexture);
    d->PageControl1Change(d->PageControl1);
    ASSERT_NE(d->TextureGallery, nullptr);
    EXPECT_EQ(d->TextureGallery->Count(), 11);
    Choose(*d->TextureGallery, 1);
    ASSERT_TRUE(brush.HasImage());
    EXPECT_EQ(brush.Image()->Width(), d->TextureGraphic(1)->Width());
    // A texture is a picture as well, but it must not be taken for a hatch pattern, since the two
    // have separate pages.
    EXPECT_FALSE(IsPatternBrush(brush));

    TPicture picture;
    OnNextModal<TBrushDialog> modal([&](TBrushDialog& p) {
        // Here the dialog fills a bare picture and not a brush, so the page for a solid colour is
        // not offered.
        EXPECT_FALSE(p.TabSolid->TabVisible());
        // Index 10 is the last of the 11 textures.
        Choose(*p.TextureGallery, 10);
        return mrOk;
    });
    EXPECT_TRUE(PickTextureImage(nullptr, &picture));
    EXPECT_GT(picture.Width(), 0);
}

TEST_F(BrushDialog, CustomPictureLoadsClearsAndRefusesAnUnreadableFile)
{
    const String good = testsupport::UniqueTempPath("brush", ".bmp").string();
    const String bad = testsupport::UniqueTempPath("brush_bad", ".bmp").string();
    TBitmap(12, 8, pf24bit).SaveToFile(good);
    std::ofstream(bad) << "not a picture";
    String answer;
    // The handler holds answer by reference, so the test picks the file for the next click by
    // assigning to it. Requests other than an open dialog are cancelled.
    auto old = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkOpenDialog) return IDCANCEL;
        *r.Value = answer;
        return IDOK;
    });
    TBrushDialog* d = Embed(brush);
    answer = bad;
    // The unreadable file comes first: the exception must leave the brush without a picture, so
    // that the next click browses again.
    EXPECT_THROW(d->Button1->Click(), EInvalidGraphic);
    EXPECT_FALSE(brush.HasImage());
    answer = good;
    d->Button1->Click();
    ASSERT_TRUE(brush.HasImage());
    EXPECT_EQ(d->LImage->Caption(), "12 x 8");
    EXPECT_EQ(d->Button1->Caption(), "Clea&r");
    // The same button now clears, because the brush has a picture, and its caption goes back to
    // browsing.
    d->Button1->Click();
    EXPECT_FALSE(brush.HasImage());
    EXPECT_EQ(d->Button1->Caption(), "B&rowse...");
    // The handler refers to local variables of this test, so it must be replaced before they go.
    SetDialogHandler(old);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

TEST(PatternBitmaps, HoldTheirShareOfPixelsAsAnotherReaderCountsThem)
{
    const std::string python = "/usr/bin/python3";
    const std::string out = testsupport::RunPython(python,
                                                   "import sys\nfrom PIL import Image\n"
                                                   "for p in sys.argv[1:]:\n"
                                                   "    im = Image.open(p).convert('L')\n"
                                                   "    print(im.size[0], im.size[1], sum(1 for v in im.getdata() if v < 128))\n",
                                                   [] {
                                                       // Builds the paths of pictures 1 to 5 in the source
                                                       // tree, which become the script's arguments.
                                                       std::vector<std::string> files;
                                                       for (int i = 1; i <= 5; ++i)
                                                           files.push_back(TV_SOURCE_DIR +
                                                                           "/chart/editor/pictures/ZebBrush" +
                                                                           std::to_string(i) + ".png");
                                                       return files;
                                                   }());
    if (out.empty()) GTEST_SKIP() << "no python3 with PIL";
    // Each line is width, height and the number of dark pixels. Of 256 pixels, 192 is 75 per cent,
    // 128 is 50, 64 is 25, 32 is 12.5 and 16 is 6.25.
    EXPECT_EQ(out, "16 16 192\n16 16 128\n16 16 64\n16 16 32\n16 16 16\n");
    // The program reads the same pictures from its resources.
    for (int i = 1; i <= 12; ++i) {
        auto bitmap = LoadHatchBitmap(i);
        EXPECT_EQ(bitmap->Width(), 16) << i;
        EXPECT_EQ(bitmap->TransparentColor() & 0xFFFFFF, clWhite) << i;
    }
}

}  // namespace
