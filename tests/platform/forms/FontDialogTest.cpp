// The font dialog through the dialog handler, and the screen's font list.
#include <gtest/gtest.h>

#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtDialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

TEST(FontDialog, TheHandlerEditsACopyKeptOnlyWhenConfirmed)
{
    TOwnedPtr<TFontDialog> dialog(new TFontDialog(nullptr));
    // The dialog takes its own copy of this font, which the size of 10 still read from it at the
    // end proves.
    TFont start;
    start.SetName("Arial");
    start.SetSize(10);
    dialog->SetFont(&start);
    // Cancel has to come first: its pass expects the old size of 10, and the confirmed pass leaves
    // 14 in the dialog for good.
    for (const int answer : {IDCANCEL, IDOK}) {
        int asked = 0;
        auto old = SetDialogHandler([&](const TDialogRequest& r) {
            asked++;
            EXPECT_EQ(r.Kind, dkFontDialog);
            EXPECT_EQ(r.Font->Name(), "Arial");
            r.Font->SetSize(14);
            r.Font->SetStyle(TFontStyles{fsBold});
            return answer;
        });
        EXPECT_EQ(dialog->Execute(), answer == IDOK);
        // The handler refers to this pass's asked and answer, so it must be taken out before they
        // go out of scope.
        SetDialogHandler(old);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(dialog->Font()->Size(), answer == IDOK ? 14 : 10);
    }
    EXPECT_TRUE(dialog->Font()->Style().Contains(fsBold));
    EXPECT_EQ(start.Size(), 10);
}

TEST(ScreenFonts, AreSortedOnceEachWithTheProgramsOwn)
{
    TStrings& fonts = *Screen->Fonts();
    ASSERT_GT(fonts.Count(), 2);
    EXPECT_GE(fonts.IndexOf("Elektra"), 0);
    // The strict comparison checks two things at once: a list out of order gives a positive
    // result, and a repeated name gives 0.
    for (int i = 1; i < fonts.Count(); ++i) EXPECT_LT(CompareText(fonts.Get(i - 1), fonts.Get(i)), 0) << fonts.Get(i);
}

}  // namespace
