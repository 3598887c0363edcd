// The flat combo box: framed flat in the face colour while neither the mouse nor the focus is on
// it, the platform's own look while they are; its dropped list as wide as DropDownWidth.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/StringList.h"

using namespace testkit;

namespace {

struct ComboFlat : ::testing::Test {
    void SetUp() override
    {
        form->SetBounds(0, 0, 300, 120);
        other = new TComboBox(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 60, 100, 21);
        combo = new TComboFlat(form.get());
        combo->SetParent(form.get());
        combo->SetBounds(10, 10, 100, 21);
        for (const char* row : {"Solid", "Dash", "Dot"}) combo->AddItem(row);
        combo->SetItemIndex(0);
        form->Show();
        other->SetFocus();
        Pump();
    }
    // The pixels that make the flat look: the two face-coloured frames and the button's frame.
    bool LooksFlat()
    {
        const TColorRef face = ColorToRGB(clBtnFace), window = ColorToRGB(clWindow);
        const int w = combo->Width(), h = combo->Height();
        for (const TPoint p : {TPoint{0, 0}, TPoint{w - 1, h - 1}, TPoint{1, 1}, TPoint{w / 2, h - 2}})
            if (ColorToRGB(PixelAt(*combo, p.X, p.Y)) != face) return false;
        // The drop-down button's left edge and its right line.
        const int left = w - 1 - 18 + 2;
        return ColorToRGB(PixelAt(*combo, left, h / 2)) == window && ColorToRGB(PixelAt(*combo, w - 2, h / 2)) == window;
    }

    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TComboBox* other = nullptr;
    TComboFlat* combo = nullptr;
};

TEST_F(ComboFlat, FlatUntilTheMouseOrTheFocusComes)
{
    EXPECT_TRUE(LooksFlat());
    EXPECT_TRUE(RenderToPng(*form, ::testing::TempDir() + "combo-flat.png"));
    MouseEnter(*combo);
    Pump();
    EXPECT_FALSE(LooksFlat()) << "the mouse over it shows the platform's box";
    MouseLeave(*combo);
    Pump();
    EXPECT_TRUE(LooksFlat());
    combo->SetFocus();
    Pump();
    EXPECT_FALSE(LooksFlat()) << "the focus shows the platform's box";
    other->SetFocus();
    Pump();
    EXPECT_TRUE(LooksFlat());
}

TEST_F(ComboFlat, TheDroppedListIsDropDownWidthWide)
{
    EXPECT_EQ(combo->DropDownWidth(), 100);
    EXPECT_FALSE(combo->IsDropDownWidthStored());
    combo->SetDropDownWidth(260);
    EXPECT_EQ(combo->DropDownWidth(), 260);
    EXPECT_TRUE(combo->IsDropDownWidthStored());
    combo->SetDroppedDown(true);
    Pump();
    ASSERT_TRUE(combo->DroppedDown());
    EXPECT_GE(combo->DroppedControlRect().Width(), 260);
    combo->SetDroppedDown(false);
    Pump();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(combo->DroppedControlRect().IsEmpty());
}

}  // namespace
