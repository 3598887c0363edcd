// The clock page: hands edited through one tab strip, the custom time through the time picker,
// roman labels and the tabs it adds once.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/ClockEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/DateTime.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

// Drives the clock series' editor page through its controls and reads the results back from the
// series. The fixture gives a sampled clock a fixed time source, takes its stored text and then
// opens the page, so a difference from that text means that opening wrote something. The hand
// controls are shared: a tab strip picks the hand, and the size, visibility, pen and brush
// controls then act on it. One test builds a page of its own, because there the series has to go
// while the page stays.
class FixedClock : public IClockSource {
public:
    TDateTime Now() const override { return EncodeDate(2024, 1, 2) + EncodeTime(3, 4, 5, 0); }
};

class ClockPage : public Grid3DHost {
protected:
    void SetUp() override
    {
        Grid3DHost::SetUp();
        clock = &AddSampled<TClockSeries>(1);
        // The fixed source goes in before the text is stored and the page opens, so that the
        // picker starts from a known time.
        clock->SetClockSource(&source);
        before = Stored(*clock);
        page = Open<TClockEditor>(*clock);
        ASSERT_NE(page, nullptr);
    }
    // Calls the strip's handler itself, so the switch does not depend on whether setting the index
    // in code raises it. Index 0 is the hours, 1 the minutes and 2 the seconds.
    void SelectHand(int index)
    {
        page->TabControl1->SetTabIndex(index);
        page->TabControl1->OnChange()(page->TabControl1);
    }

    // The clock gets the address of this object, so it has to be a member and not a local of
    // SetUp.
    FixedClock source;
    TClockSeries* clock = nullptr;
    TClockEditor* page = nullptr;
    String before;
};

TEST_F(ClockPage, OpensWritingNothingWithItsTabsOnce)
{
    EXPECT_EQ(Stored(*clock), before);
    EXPECT_FALSE(page->CBNulls->Visible());
    EXPECT_FALSE(page->SERadiusInc->Visible());
    EXPECT_TRUE(page->CBRoman->Checked());
    page->ClockShow(page);
    page->ClockShow(page);
    EXPECT_EQ(TabCount("Point"), 1);
    EXPECT_EQ(TabCount("Circled"), 1);
    // Leaving the tab and coming back must reuse the embedded pointer editor; a second one would
    // make the control count 2.
    ShowTab(*page->PageControl1, page->TabCenter);
    ShowTab(*page->PageControl1, page->TabOptions);
    ShowTab(*page->PageControl1, page->TabCenter);
    EXPECT_EQ(page->TabCenter->ControlCount(), 1);
    EXPECT_NE(PageIn<TSeriesPointerEditor>(page->TabCenter), nullptr);
    page->CBRoman->SetChecked(false);
    EXPECT_EQ(clock->Style(), cssDecimal);
}

TEST_F(ClockPage, TheTabStripSelectsTheHandEdited)
{
    ShowTab(*page->PageControl1, page->TabHands);
    // Kept to show that sizing the minute hand leaves the hour hand alone.
    const int hours = clock->Hours()->Size();
    SelectHand(1);
    page->TBSize->SetPosition(60);
    EXPECT_EQ(clock->Minutes()->Size(), 60);
    EXPECT_EQ(page->LabelSize->Caption(), "60 %");
    EXPECT_EQ(clock->Hours()->Size(), hours);
    page->CBHandVisible->SetChecked(false);
    EXPECT_FALSE(clock->Minutes()->Visible());

    SelectHand(0);
    ShowTab(*page->PageControl2, page->TabHandBorder);
    auto* border = PageIn<TPenDialog>(page->TabHandBorder);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->Pen(), clock->Hours()->Pen());
    // The pen dialog opened for the hours stays and is pointed at the seconds' pen; border still
    // refers to the same dialog.
    SelectHand(2);
    EXPECT_EQ(border->Pen(), clock->Seconds()->Pen());
    EXPECT_EQ(page->TBSize->Position(), clock->Seconds()->Size());
    ShowTab(*page->PageControl2, page->TabHandBrush);
    auto* brush = PageIn<TBrushDialog>(page->TabHandBrush);
    ASSERT_NE(brush, nullptr);
    SelectHand(1);
    EXPECT_EQ(PageIn<TBrushDialog>(page->TabHandBrush), brush);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "clock-hands.png"));
}

TEST_F(ClockPage, TheHandBoxWritesToNothingOnceTheClockIsGone)
{
    // A page of its own, which outlives its series (the series form would close it).
    TOwnedPtr<TForm> holder(new TForm(nullptr));
    auto* alone = new TClockEditor(holder.get());
    alone->SetParent(holder.get());
    // The page takes its series from the tag, so the tag is set before Show loads the controls.
    alone->SetTag(reinterpret_cast<std::int64_t>(clock));
    holder->Show();
    alone->Show();
    ASSERT_EQ(alone->CBHandVisible->Checked(), clock->Hours()->Visible());
    clock->Free();
    clock = nullptr;
    // Nothing is compared here: the test passes if the toggle finds no clock to write to and does
    // not touch the freed one.
    alone->CBHandVisible->Toggle();
}

TEST_F(ClockPage, CustomTimeFollowsThePicker)
{
    TDateTimePicker& picker = *page->TimePicker();
    EXPECT_FALSE(clock->CustomTime());
    EXPECT_FALSE(picker.Enabled());
    // Times are fractions of a day, so 1e-8 is just under a millisecond: 86400 s x 1e-8 = 0.00086
    // s.
    EXPECT_NEAR(picker.Time(), EncodeTime(3, 4, 5, 0), 1e-8);

    page->CBCustom->SetChecked(true);
    EXPECT_TRUE(clock->CustomTime());
    EXPECT_TRUE(picker.Enabled());
    // The clock stays where it was, and the picker shows it.
    EXPECT_EQ(clock->Time(), source.Now());
    EXPECT_NEAR(picker.Time(), EncodeTime(3, 4, 5, 0), 1e-8);
    picker.SetFocus();
    testkit::KeyPress(picker, VK_UP);
    const TDateTime shown = clock->Time();
    // The clock's time carries a date as well. Taking off the whole days leaves the time of day:
    // 03:04:05 is 11045 s of 86400, about 0.12784.
    EXPECT_NEAR(shown - std::trunc(shown), picker.Time(), 1e-8);
    EXPECT_NE(picker.Time(), EncodeTime(3, 4, 5, 0));

    page->CBCustom->SetChecked(false);
    EXPECT_FALSE(clock->CustomTime());
    EXPECT_FALSE(picker.Enabled());
    EXPECT_NEAR(picker.Time(), EncodeTime(3, 4, 5, 0), 1e-8);
    page->CBCustom->SetChecked(true);
    EXPECT_TRUE(picker.Enabled());
    // Compares the date too, not just the time of day.
    EXPECT_NEAR(picker.DateTime(), clock->Time(), 1e-8);
    page->ClockShow(page);  // loading sets the picker, which must not turn the custom time on
    page->CBCustom->SetChecked(false);
    page->ClockShow(page);
    EXPECT_FALSE(clock->CustomTime());
    ShowTab(*page->PageControl1, page->TabOptions);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "clock-options.png"));
}

}  // namespace
