// The time picker: times set in code reach the widget without an OnChange, user keystrokes change
// the time of day (keeping the date) and fire OnChange; it streams by name.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/classes/ObjectText.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/DateTime.h"

namespace {

TEST(DateTimePicker, CodeSetsQuietlyAndTheUserChangesTheTimeOnly)
{
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    form->SetBounds(0, 0, 300, 100);
    auto* picker = new TDateTimePicker(form.get());
    picker->SetParent(form.get());
    int changes = 0;
    picker->SetOnChange([&](TObject*) { ++changes; });
    form->Show();

    const TDateTime day = EncodeDate(2024, 3, 5);
    picker->SetDateTime(day + EncodeTime(10, 20, 30, 0));
    EXPECT_EQ(changes, 0);
    EXPECT_NEAR(picker->Time(), EncodeTime(10, 20, 30, 0), 1e-9);
    picker->SetTime(EncodeTime(7, 5, 0, 0) + 3);  // the date part of a time is dropped
    EXPECT_EQ(changes, 0);
    EXPECT_NEAR(picker->DateTime(), day + EncodeTime(7, 5, 0, 0), 1e-9);
    picker->SetDateTime(std::nan(""));
    EXPECT_NEAR(picker->DateTime(), day + EncodeTime(7, 5, 0, 0), 1e-9);

    picker->SetFocus();
    testkit::KeyPress(*picker, VK_UP);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(std::trunc(picker->DateTime()), day);
    EXPECT_NE(picker->Time(), EncodeTime(7, 5, 0, 0));
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "time-picker.png"));
}

TEST(DateTimePicker, StreamsItsDateTime)
{
    TOwnedPtr<TDateTimePicker> picker{new TDateTimePicker(nullptr)};
    picker->SetName("Picker");
    picker->SetDateTime(45000.25);
    const String text = ComponentToText(picker.get());
    TOwnedPtr<TDateTimePicker> back{new TDateTimePicker(nullptr)};
    TextToComponent(text, back.get());
    EXPECT_DOUBLE_EQ(back->DateTime(), 45000.25);
}

}  // namespace
