// The filters editor and filter gallery, and the background picture editor that embeds them.
#include <gtest/gtest.h>

#include <fstream>

#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/PanelZoom.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/DrawPanel.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/series/FastLineSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/support/TempName.h"

using namespace testkit;

namespace {

// The picture is a fixture member, so each test starts with an empty filter list and no graphic; a
// test that needs pixels sets its own bitmap.
struct FiltersEditor : ::testing::Test {
    // The host gets its size and is shown first, so the editor is built inside a form that is
    // already visible.
    TFiltersEditor* Embed(TZebPicture& p)
    {
        host->SetBounds(0, 0, 540, 380);
        host->Show();
        return EmbedFiltersEditor(&p, *host);
    }
    // Fills the bitmap with one flat colour whose three channels differ, so a mixed-up channel
    // order would show in the histogram. TColor keeps red in its low byte: 0x2040C0 is red 0xC0,
    // green 0x40, blue 0x20.
    static void Colour(TBitmap& bitmap)
    {
        bitmap.Canvas()->Brush()->SetColor(TColor(0x2040C0));
        bitmap.Canvas()->FillRect({0, 0, bitmap.Width(), bitmap.Height()});
    }
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TZebPicture picture;
};

TEST_F(FiltersEditor, AnEmptyListHasNothingToDeleteOrMove)
{
    TFiltersEditor* e = Embed(picture);
    EXPECT_EQ(e->Filters->ItemIndex(), -1);
    EXPECT_FALSE(e->PageProps->Visible());
    for (TSpeedButton* b : {e->BDelete, e->BMoveUp, e->BMoveDown}) EXPECT_FALSE(b->Enabled());
    // Without a picture there is nothing to preview.
    EXPECT_FALSE(e->CBPreview->Enabled());
    // Adding a filter must work without a graphic too: the filter has no pixels to run on, so the
    // preview bitmap stays null.
    e->AddFilter(TGrayScaleFilter::StaticClass());
    EXPECT_EQ(e->PreviewBitmap(), nullptr);
}

TEST_F(FiltersEditor, DeletingAndMovingKeepListsAndChecksTogether)
{
    TBitmap bitmap(8, 8, pf24bit);
    Colour(bitmap);
    picture.SetGraphic(&bitmap);
    TFiltersEditor* e = Embed(picture);
    for (const TMetaClass* cls : {&TGrayScaleFilter::StaticClass(), &TColorFilter::StaticClass(),
                                  &TInvertFilter::StaticClass()})
        e->AddFilter(*cls);
    ASSERT_EQ(picture.Filters()->Count(), 3);
    EXPECT_TRUE(e->PageProps->Visible());
    // Up enabled with Down disabled shows that the filter added last, at index 2, is the selected
    // one.
    EXPECT_TRUE(e->BMoveUp->Enabled());
    EXPECT_FALSE(e->BMoveDown->Enabled());
    // The gray-scale filter's options: its method list, built by the filter itself.
    e->SelectFilter(0);
    EXPECT_GT(e->Properties->ControlCount(), 0);
    // Clearing the check disables the filter itself. The gray-scale filter is now the only one
    // unchecked, which lets the checks below follow it through the moves.
    e->Filters->ToggleCheck(0);
    EXPECT_FALSE(picture.Filters()->Items(0)->Enabled());
    // The order gray, colour, invert becomes colour, gray, invert. The cleared check and the
    // selection must both travel with the gray-scale filter to index 1, in the list box as in the
    // picture.
    Click(*e->BMoveDown);
    EXPECT_TRUE(picture.Filters()->Items(1)->Is<TGrayScaleFilter>());
    EXPECT_FALSE(e->Filters->Checked(1));
    EXPECT_TRUE(e->Filters->Checked(0));
    EXPECT_EQ(e->Filters->ItemIndex(), 1);
    // Deleting the last entry, index 2, leaves no entry at that index, so the selection must step
    // back to 1. That is the gray-scale filter, now last and still unchecked.
    e->SelectFilter(2);
    Click(*e->BDelete);
    EXPECT_EQ(picture.Filters()->Count(), 2);
    EXPECT_EQ(e->Filters->ItemIndex(), 1);
    EXPECT_FALSE(e->BMoveDown->Enabled());
    EXPECT_FALSE(e->Filters->Checked(1));
}

TEST_F(FiltersEditor, HistogramHasACurvePerChannelAndHiddenPreviewStaysEmpty)
{
    const struct {
        TPixelFormat format;
        bool alpha;
    } cases[] = {{pf24bit, false}, {pf32bit, true}};
    for (const auto& c : cases) {
        TZebPicture p;
        TBitmap bitmap(6, 4, c.format);
        Colour(bitmap);
        p.SetGraphic(&bitmap);
        // Declared after the picture and the bitmap, the form is destroyed before them at the end
        // of each pass.
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->Show();
        TFiltersEditor* e = EmbedFiltersEditor(&p, *form);
        e->PageControl1->SetActivePage(e->TabHistogram);
        // The change handler is called directly, so the test does not depend on setting the page
        // in code to fire it.
        e->PageControl1Change(e->PageControl1);
        // One point per 8-bit level, so a point's index is the channel value it counts.
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(e->HistogramSeries(ch)->Count(), 256);
        // The fourth curve is for alpha: it is active and filled for the 32-bit bitmap, inactive
        // and empty for the 24-bit one.
        EXPECT_EQ(e->HistogramSeries(3)->Active(), c.alpha);
        EXPECT_EQ(e->HistogramSeries(3)->Count(), c.alpha ? 256 : 0);
        // Every pixel is the same: one bar of all 24 pixels in each channel at its value.
        EXPECT_EQ(e->HistogramSeries(0)->GetMainValue(0xC0), 24);
        EXPECT_EQ(e->HistogramSeries(1)->GetMainValue(0x40), 24);
        EXPECT_EQ(e->HistogramSeries(2)->GetMainValue(0x20), 24);
        e->CBPreview->SetItemIndex(3);
        e->CBPreviewChange(e->CBPreview);
        EXPECT_EQ(e->Image->BackImage(), nullptr);
        // A change to the filter list must not bring the preview back while it is switched off.
        e->AddFilter(TInvertFilter::StaticClass());
        EXPECT_EQ(e->Image->BackImage(), nullptr);
    }
}

TEST_F(FiltersEditor, TheGalleryShowsEveryRegisteredFilterAndGivesTheChosenClass)
{
    TBitmap bitmap(30, 20, pf24bit);
    Colour(bitmap);
    const size_t registered = FilterClassNames().size();
    // More than 16 filters need at least two gallery pages, so the page count below is tested
    // beyond a single page.
    ASSERT_GT(registered, 16u);
    // Must be in place before PickFilterClass, which runs the gallery modally; the lambda drives
    // it and closes it with mrOk.
    OnNextModal<TFilterGallery> modal([&](TFilterGallery& g) {
        EXPECT_FALSE(g.BOK->Enabled());
        size_t shown = 0;
        for (TSwatchGrid* grid : g.Galleries) shown += static_cast<size_t>(grid->Count());
        EXPECT_EQ(shown, registered);
        // Sixteen swatches to a page, rounded up: 17 filters give (17 + 15) / 16 = 2 pages, 32
        // give 47 / 16 = 2.
        EXPECT_EQ(g.PageControl1->PageCount(), static_cast<int>((registered + 15) / 16));
        g.Galleries[0]->Choose(1);
        EXPECT_TRUE(g.BOK->Enabled());
        return mrOk;
    });
    const TMetaClass* chosen = PickFilterClass(nullptr, &bitmap);
    ASSERT_NE(chosen, nullptr);
    // Swatch 1 of the first page must be name 1 of the registered list, so the gallery has to keep
    // that list's order.
    EXPECT_EQ(chosen->ClassName(), FilterClassNames()[1]);
}

struct BackImageEditor : ::testing::Test {
    TBackImageEditor* Embed(TZebPicture& p)
    {
        host->SetBounds(0, 0, 400, 280);
        host->Show();
        return EmbedBackImageEditor(*host, &p);
    }
    TOwnedPtr<TForm> host{new TForm(nullptr)};
};

TEST_F(BackImageEditor, WithoutAPictureOnlyBrowseIsOffered)
{
    TBackImage back;
    TBackImageEditor* e = Embed(back);
    EXPECT_FALSE(e->RGBitmap->Enabled());
    EXPECT_FALSE(e->CBTransp->Enabled());
    EXPECT_FALSE(e->LabelSize->Visible());
    EXPECT_EQ(e->BBrowse->Caption(), "B&rowse...");
    EXPECT_TRUE(e->TabBounds->TabVisible());
    // Nothing is checked after this: choosing a style with no graphic loaded just has to pass
    // without an error.
    e->RGBitmap->SetItemIndex(3);
    TZebPicture plain;
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->Show();
    // The same editor on a plain TZebPicture hides the bounds page, which it showed for the
    // TBackImage above.
    TBackImageEditor* p = EmbedBackImageEditor(*other, &plain);
    EXPECT_FALSE(p->TabBounds->TabVisible());
    EXPECT_FALSE(p->CBQuality->Visible());
}

TEST_F(BackImageEditor, StyleBoundsClearAndAnUnreadableFile)
{
    TBackImage back;
    TBitmap bitmap(40, 30, pf24bit);
    back.SetGraphic(&bitmap);
    TBackImageEditor* e = Embed(back);
    EXPECT_EQ(e->LabelSize->Caption(), "40 x 30");
    EXPECT_EQ(e->LabelExt->Caption(), "bmp");
    EXPECT_TRUE(e->LabelFileSize->Caption().find("bytes") != String::npos);
    const struct {
        int style;
        bool position;
    } cases[] = {{3, true}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        e->RGBitmap->SetItemIndex(c.style);
        // The radio item's index is compared with the mode's number directly, so the items must
        // stay in the order of the mode values.
        EXPECT_EQ(back.Mode(), c.style);
        EXPECT_EQ(e->GBPosition->Enabled(), c.position) << c.style;
    }
    EXPECT_EQ(e->BBrowse->Caption(), "Clea&r");
    // One button does both jobs: with a graphic loaded it clears the picture, and its caption then
    // returns to browsing. The next click, below, therefore opens the file dialog.
    e->BBrowse->Click();
    EXPECT_FALSE(back.HasGraphic());
    EXPECT_EQ(e->BBrowse->Caption(), "B&rowse...");

    const String bad = testsupport::UniqueTempPath("back_bad", ".png").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // editor tries to read it as a picture.
    std::ofstream(bad) << "no picture here";
    // Answers the open dialog with the bad file's name and cancels other requests. It holds a
    // reference to that name, so it must be replaced before the test returns.
    auto old = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkOpenDialog) return IDCANCEL;
        *r.Value = bad;
        return IDOK;
    });
    try {
        e->BBrowse->Click();
        // Reached only if the click did not throw. ADD_FAILURE records the failure without leaving
        // the test, so the old handler is still restored.
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find(bad), String::npos) << error.Message();
    }
    SetDialogHandler(old);
    EXPECT_FALSE(back.HasGraphic());
    std::remove(bad.c_str());
}

TEST_F(BackImageEditor, TexturesAndFiltersPagesWorkOnThePicture)
{
    TBackImage back;
    TBackImageEditor* e = Embed(back);
    e->PageControl1->SetActivePage(e->TabGallery);
    e->PageControl1Change(e->PageControl1);
    ASSERT_NE(e->TextureSource(), nullptr);
    // Choosing a texture loads it into the picture at once, which also turns the browse button
    // into the clear button.
    e->TextureSource()->TextureGallery->Choose(2);
    EXPECT_TRUE(back.HasGraphic());
    EXPECT_EQ(e->BBrowse->Caption(), "Clea&r");
    e->PageControl1->SetActivePage(e->TabFilters);
    e->PageControl1Change(e->PageControl1);
    ASSERT_NE(e->FiltersEditor(), nullptr);
    e->FiltersEditor()->AddFilter(TGrayScaleFilter::StaticClass());
    EXPECT_EQ(back.Filters()->Count(), 1);
    // The texture chosen above gives the filter pixels to work on, so here a preview exists,
    // unlike for a picture with no graphic.
    EXPECT_NE(e->FiltersEditor()->PreviewBitmap(), nullptr);
}

}  // namespace
