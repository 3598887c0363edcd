/*
 * Runs the round meters on an off-screen form and checks what they draw, which areas they ask to
 * repaint, when they blink and how they are stored as text. The fixture builds one tilt meter per
 * test. A test changes a value or setting, lets testkit::Pump deliver the pending paint, then
 * reads pixels back at a point computed from the drawn needle. Repaint requests have to be
 * examined against a freshly cleared record, and pixels after a pump. The tests below the
 * fixture's build their own forms, either in code or from a textual description.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Streams.h"
#include "widgets/meters/ColBitBtn.h"
#include "widgets/meters/DB180Meter.h"
#include "widgets/meters/FlashTimer.h"
#include "widgets/meters/GaugeMath.h"
#include "widgets/meters/Register.h"
#include "tests/widgets/meters/OutputDir.h"

namespace {

// The data-aware meter, recording which parts of it ask to be repainted.
class RecordingMeter : public TVnDB180Meter {
public:
    using TVnDB180Meter::TVnDB180Meter;
    // Requested rectangles in order of arrival, in the same coordinates as NeedleRect() and
    // ClientRect().
    std::vector<TRect> partial;
    int full = 0;
    void Invalidate() override
    {
        // Counts first and then passes the request on. Without the inherited call the form would
        // have nothing to paint, and the pixel checks after a pump would see the old picture.
        ++full;
        TVnDB180Meter::Invalidate();
    }
    // Called just before the step under test, so that requests left over from setting up or from
    // earlier values are not counted.
    void clear()
    {
        partial.clear();
        full = 0;
    }

protected:
    void InvalidateRect(const TRect& r) override
    {
        partial.push_back(r);
        TVnDB180Meter::InvalidateRect(r);
    }
};

using meterstest::outputDir;

// A tilt meter set up in code: -90..90 over digits -1500..1500, 12 steps of 3, no bevels or names
// (the main window's own meters are tested from its description in tests/app).
void configureAsTiltMeter(TVnRMeter& m)
{
    // Automatic size derives the width from the label height, so it has to be off for the 249 by
    // 145 below to hold.
    m.SetAutoSize(false);
    m.SetBounds(8, 8, 249, 145);
    // 3000 digits cover 180 degrees, so 45 degrees is digit (45 + 90) / 180 * 3000 - 1500 = 750.
    m.SignalSettings()->SetDigitalFrom(-1500);
    m.SignalSettings()->SetDigitalTo(1500);
    m.SignalSettings()->SetValueFrom(-90);
    m.SignalSettings()->SetValueTo(90);
    m.SignalSettings()->SetValueUnit("X axis[Deg]");
    m.SignalSettings()->SetValueFormat("##0.0#");
    m.ScaleSettings()->SetSteps(12);
    m.ScaleSettings()->SetSubSteps(3);
    m.SectorSettings()->SetWidthOffset(5);
    m.SetOptions({opOverflow, opLimit, opSector, opUnit});
    // The limits coincide with the ends of the scale, so a value inside the scale cannot break a
    // limit until a test moves one.
    m.SetLimitLower(-90);
    m.SetLimitUpper(90);
}

class MeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The meter is configured before Loaded(), and the form is shown and pumped last, so each
        // test starts with a meter that has already been painted once with its final settings.
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 270, 170);
        form->SetClientWidth(265);
        form->SetClientHeight(161);
        form->SetColor(clWhite);
        meter = new RecordingMeter(form.get());
        configureAsTiltMeter(*meter);
        meter->Loaded();
        form->Show();
        testkit::Pump();
    }
    // The form owns the meter, so this destroys both and with them a flash registration that would
    // otherwise be counted in the next test. It also runs after the test that has already emptied
    // the pointer itself.
    void TearDown() override { form.reset(); }

    TColor pixel(TPoint meterPoint) { return testkit::PixelAt(*meter, meterPoint.X, meterPoint.Y); }
    void render() { testkit::RenderToBitmap(*form, shot); }
    // A point half way up the needle, in the meter's coordinates.
    TPoint needleMiddle()
    {
        // This is the needle as last painted, not the one for the newest value, so callers pump
        // after SetValue before they ask for the point.
        const TNeedleShape& n = meter->DrawnNeedle();
        const TPoint tip = n.Points[3];  // shape 0: the tip is the third polygon point
        const TRect& r = meter->NeedleRect();
        // The polygon is relative to the needle area, hence the added corner. With Left = 5, a
        // centre at X = 100 and a tip at X = 40, the result is 5 + 70 = 75.
        return Point(r.Left + (n.Centre().X + tip.X) / 2, r.Top + (n.Centre().Y + tip.Y) / 2);
    }

    TOwnedPtr<TForm> form;
    RecordingMeter* meter = nullptr;
    TBitmap shot;
};

}  // namespace

TEST_F(MeterTest, RendersTheTiltMeterAtFourValues)
{
    // Both ends of the scale, its middle and one value between. The pictures are for the eye; the
    // pixel half way up the needle is what the test itself can judge.
    const struct {
        float value;
        const char* name;
    } shots[] = {{-90, "meter180_m90.png"}, {0, "meter180_0.png"}, {45, "meter180_45.png"}, {90, "meter180_90.png"}};
    for (const auto& s : shots) {
        meter->SetValue(s.value);
        testkit::Pump();
        ASSERT_TRUE(testkit::RenderToPng(*form, outputDir() + "/" + s.name)) << s.name;
        EXPECT_EQ(pixel(needleMiddle()), 0x00FF00) << s.name;  // needle brush
    }
    // Twelve steps over 180 degrees are 15 apiece, which gives thirteen labels including both
    // ends.
    EXPECT_EQ(meter->ScaleSettings()->Labels(), "-90;-75;-60;-45;-30;-15;0;15;30;45;60;75;90;");
    EXPECT_FALSE(meter->Blinking());  // inside the scale nothing blinks
}

TEST_F(MeterTest, ValueChangeRepaintsOnlyTheNeedle)
{
    render();
    // The pump after this value makes 10 the drawn position, so the request caused by 30 has a
    // known starting place.
    meter->SetValue(10);  // a first value after a full paint
    testkit::Pump();
    const TPoint before = needleMiddle();
    meter->clear();
    meter->SetValue(30);
    EXPECT_EQ(meter->full, 0);
    ASSERT_EQ(meter->partial.size(), 1u);
    // The area between the needle's two places, inside the needle area and smaller than it.
    TRect area;
    OverlapRect(meter->NeedleRect(), meter->ClientRect(), area);
    TRect inside;
    // A rectangle lies within another exactly when their overlap equals the rectangle itself. The
    // same test is used for the growing areas in the next case.
    EXPECT_TRUE(OverlapRect(meter->partial[0], area, inside) && inside == meter->partial[0]);
    EXPECT_LT(meter->partial[0].Width() * meter->partial[0].Height(), area.Width() * area.Height());
    // The area must cover the old place as well as the new one. If it missed the old one, the
    // paint would leave the previous needle standing there.
    EXPECT_TRUE(PtInRect(meter->partial[0], before));
    testkit::Pump();
    EXPECT_TRUE(PtInRect(meter->partial[0], needleMiddle()));
    EXPECT_EQ(pixel(needleMiddle()), 0x00FF00);
    EXPECT_NE(pixel(before), 0x00FF00);  // the old needle is gone
}

// Readings of one frame widen one area swept by the needle; the paint shows the last of them.
TEST_F(MeterTest, ValuesBeforeThePaintWidenTheNeedlesArea)
{
    meter->SetValue(10);
    testkit::Pump();
    const TPoint first = needleMiddle();
    meter->clear();
    // There is no pump between these, so the three values share one pending paint. How many
    // requests they cause is left open; each one just has to contain the one before.
    for (float v : {20.0f, 30.0f, 40.0f}) meter->SetValue(v);  // a stream's readings within one frame
    ASSERT_FALSE(meter->partial.empty());
    for (std::size_t i = 1; i < meter->partial.size(); ++i) {
        TRect kept;
        EXPECT_TRUE(OverlapRect(meter->partial[i - 1], meter->partial[i], kept) && kept == meter->partial[i - 1]);
    }
    const std::size_t asked = meter->partial.size();
    // The sweep already runs from 10 to 40, so 35 adds no area. The value then goes back to 40,
    // because the paint has to show the last reading and not the widest.
    meter->SetValue(35);  // inside the swept area: nothing more to ask
    EXPECT_EQ(meter->partial.size(), asked);
    meter->SetValue(40);
    testkit::Pump();
    EXPECT_TRUE(PtInRect(meter->partial.back(), first));
    EXPECT_TRUE(PtInRect(meter->partial.back(), needleMiddle()));
    EXPECT_EQ(pixel(needleMiddle()), 0x00FF00);  // at the last of them
    EXPECT_NE(pixel(first), 0x00FF00);
    // The paint has used up the swept area, so the next value starts a new one and causes exactly
    // one more request.
    meter->SetValue(50);  // after that paint a reading asks again
    EXPECT_EQ(meter->partial.size(), asked + 1);
    testkit::Pump();
    EXPECT_EQ(pixel(needleMiddle()), 0x00FF00);
}

TEST_F(MeterTest, CachedFaceLooksLikeAFullPaint)
{
    // The picture at -20 is kept in shot. It serves at the end as proof that the later pictures
    // are not just stale copies of the first.
    meter->SetValue(-20);
    testkit::Pump();
    render();
    meter->SetValue(35);  // the next paint takes the face from the cache, over the whole control here
    TBitmap cached;
    testkit::RenderToBitmap(*form, cached);
    meter->Invalidate();  // and this one draws everything
    TBitmap full;
    testkit::RenderToBitmap(*form, full);
    // The row loop takes its height and row length from one picture and reads both, so unequal
    // sizes must stop the test here.
    ASSERT_EQ(cached.Width(), full.Width());
    ASSERT_EQ(cached.Height(), full.Height());
    int differing = 0;
    // Counts rows that differ in at least one byte. Zero means the cached face plus needle matches
    // the complete drawing byte for byte.
    for (int y = 0; y < full.Height(); ++y)
        differing += std::memcmp(cached.ScanLine(y), full.ScanLine(y), cached.BytesPerScanLine()) != 0;
    EXPECT_EQ(differing, 0);
    // The needle did move between the first picture and these.
    int moved = 0;
    for (int y = 0; y < full.Height(); ++y)
        moved += std::memcmp(shot.ScanLine(y), full.ScanLine(y), full.BytesPerScanLine()) != 0;
    EXPECT_GT(moved, 0);
}

TEST_F(MeterTest, SettingsChangeRepaintsEverything)
{
    // Painting first leaves no request pending, and clearing then means that a full repaint
    // counted below comes from the colour change.
    render();
    meter->clear();
    meter->ScaleSettings()->SetColor(clRed);
    EXPECT_GE(meter->full, 1);
}

TEST_F(MeterTest, ValueOutsideTheScaleBlinksBetweenTheTwoColours)
{
    render();
    // 100 lies beyond both the scale end and the upper limit of 90. The meter must still register
    // only once.
    meter->SetValue(100);
    EXPECT_TRUE(meter->Blinking());
    ASSERT_EQ(FlashEntryCount(), 1);
    EXPECT_EQ(FlashEntry(0)->Interval, 4);
    EXPECT_EQ(FlashEntry(0)->Control, meter);

    // The message is sent by hand in place of the timer, with the phase as its last argument.
    // Phase 1 gives the colour the meter also starts with, so it is phase 0 that proves the
    // message was handled.
    meter->Perform(WM_FLASH, 0, 1);
    EXPECT_EQ(meter->BlinkColour(), 0x0000FF);
    testkit::Pump();
    EXPECT_EQ(pixel(needleMiddle()), 0x0000FF);
    meter->Perform(WM_FLASH, 0, 0);
    EXPECT_EQ(meter->BlinkColour(), 0x00FFFF);
    testkit::Pump();
    EXPECT_EQ(pixel(needleMiddle()), 0x00FFFF);

    // Back inside the scale the entry must disappear at once, and the needle must return to its
    // own brush rather than keep the last blink colour.
    meter->SetValue(20);
    EXPECT_FALSE(meter->Blinking());
    EXPECT_EQ(FlashEntryCount(), 0);
    testkit::Pump();
    EXPECT_EQ(pixel(needleMiddle()), 0x00FF00);
}

TEST_F(MeterTest, ValueBelowTheLowerLimitBlinksWithLimitOption)
{
    meter->SetLimitLower(0);  // kept as 0.0001
    render();
    // -5 is well inside the scale of -90 to 90, so only the raised lower limit can make it blink.
    meter->SetValue(-5);
    EXPECT_TRUE(meter->Blinking());
    meter->SetOptions({opOverflow, opSector, opUnit});
    meter->SetValue(-6);
    EXPECT_TRUE(meter->Blinking());  // the registration is renewed only when a flag changes
    // -100 leaves the scale and -7 returns to it, so the overflow flag changes twice. That makes
    // the meter settle its registration again, this time without opLimit.
    meter->SetValue(-100);
    meter->SetValue(-7);  // overflow ends; without opLimit the limit no longer counts
    EXPECT_FALSE(meter->Blinking());
}

TEST_F(MeterTest, DestroyingABlinkingMeterUnregistersIt)
{
    // 200 is off the scale, so an entry pointing at the meter exists. It has to go with the meter,
    // or the flash list would keep a pointer to a destroyed control.
    meter->SetValue(200);
    EXPECT_EQ(FlashEntryCount(), 1);
    form.reset();
    EXPECT_EQ(FlashEntryCount(), 0);
}

TEST_F(MeterTest, MeterTooSmallForItsScaleIgnoresValuesAndBlinks)
{
    // Both bevels are switched on so that they take their share of the 30 pixels. opLimit is left
    // out.
    meter->SetOptions({opBevelInner, opBevelOuter, opSector, opUnit, opOverflow});
    meter->SetBounds(8, 8, 30, 30);
    render();
    EXPECT_TRUE(meter->TooSmall());
    meter->clear();
    meter->SetValue(40);
    meter->Perform(WM_FLASH, 0, 1);
    EXPECT_TRUE(meter->partial.empty());
    EXPECT_EQ(meter->BlinkColour(), 0x0000FF);  // unchanged initial colour: the message was ignored
    // This is the decisive message: had the meter handled it, the colour would now be 0x00FFFF.
    meter->Perform(WM_FLASH, 0, 0);
    EXPECT_EQ(meter->BlinkColour(), 0x0000FF);

    meter->SetBounds(8, 8, 249, 145);
    render();
    EXPECT_FALSE(meter->TooSmall());
    meter->clear();
    // 41 differs from the 40 sent while the meter was too small, so it counts as a change whether
    // or not that value was kept.
    meter->SetValue(41);
    EXPECT_EQ(meter->partial.size(), 1u);
}

TEST_F(MeterTest, SectorRingFollowsTheOptionAndTheSectorWidths)
{
    // The minimum and maximum marks are hidden so that they cannot cover the sampled pixel.
    meter->MinMax()->SetMinVisible(false);
    meter->MinMax()->SetMaxVisible(false);
    meter->SetValue(90);  // needle out of the way, to 3 o'clock
    render();
    // The top of the ring lies in sector 2.
    const TRect& r = meter->NeedleRect();
    const int mainTick = meter->ScaleSettings()->MainTick();
    // The ring is a tenth of the width inside the main ticks plus the offset of 5 set in
    // configureAsTiltMeter. For an area 200 wide with ticks of 10 that is 180 / 10 + 5 = 23, so
    // the sample lies 10 + 11 = 21 pixels below the top.
    const int ringWidth = (r.Width() - 2 * mainTick) / 10 + 5;
    const TPoint top = Point(r.Left + r.Width() / 2, r.Top + mainTick + ringWidth / 2);
    testkit::Pump();
    EXPECT_EQ(pixel(top), 0x008000);

    meter->SetOptions({opOverflow, opLimit, opUnit});
    testkit::Pump();
    EXPECT_EQ(pixel(top), clWhite);

    // The option comes back before the sector is narrowed, so that the missing ring can be due to
    // the width alone.
    meter->SetOptions({opOverflow, opLimit, opSector, opUnit});
    meter->SectorSettings()->SetSector2To(338);  // 4 wide: not drawn
    testkit::Pump();
    EXPECT_EQ(pixel(top), clWhite);
}

TEST_F(MeterTest, NeedleShapesOutsideTheTableDrawTheFirst)
{
    // One index past the end and one below zero. Four points and a Hub1 of 2 identify the first
    // shape.
    for (int shape : {9, -1}) {
        meter->ArrowSettings()->SetShape(shape);
        render();
        const TNeedleShape& n = meter->Needle();
        EXPECT_EQ(n.Count, 4) << shape;
        EXPECT_EQ(n.Hub1, 2) << shape;
    }
}

TEST(MeterStreams, MeterAndButtonComeFromAStoredDescription)
{
    // The reader looks classes up by name, so they must be registered before the text is read.
    RegisterMeterControls();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->InitFromText(R"(object Form1: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object meterXValue: TVnDB180Meter
    Left = 8
    Top = 8
    Width = 249
    Height = 145
    AutoSize = False
    LimitUpper = 90
    LimitLower = -90
    Options = [opOverflow, opLimit, opSector, opUnit]
    SignalSettings.DigitalFrom = -1500
    SignalSettings.DigitalTo = 1500
    SignalSettings.ValueFrom = -90
    SignalSettings.ValueTo = 90
    SignalSettings.ValueFormat = '##0.0#'
    SignalSettings.ValueUnit = 'X axis[Deg]'
    ScaleSettings.Steps = 12
    ScaleSettings.SubSteps = 3
    SectorSettings.WidthOffset = 5
    DataReadOnly = True
  end
  object btConnect: TVnColBitBtn
    Left = 145
    Top = 8
    Width = 65
    Height = 41
    Hint = 'ComPort Open or Close'
  end
  object Vn120Meter1: TVn120Meter
    Visible = False
  end
end
)");
    // The cast to a reference throws if the reader created another class, which fails the test
    // here.
    auto& meter = dynamic_cast<TVnDB180Meter&>(testkit::FindControl(*form, "meterXValue"));
    EXPECT_EQ(meter.SignalSettings()->DigitSpan(), 3000);
    EXPECT_EQ(meter.ScaleSettings()->Steps(), 12);
    EXPECT_FALSE(meter.SettingsLocked());
    meter.SetValue(45);
    EXPECT_EQ(meter.Digit(), 750);
    // Ppt is the position within the digit span in thousandths: (750 + 1500) / 3000 = 0.75. That
    // it equals the digit is a coincidence of this scale.
    EXPECT_EQ(meter.Ppt(), 750);
    auto& button = dynamic_cast<TVnColBitBtn&>(testkit::FindControl(*form, "btConnect"));
    EXPECT_EQ(button.Hint(), "ComPort Open or Close");
    EXPECT_EQ(button.Mode(), mButton);
    EXPECT_NE(GetClass("TVn120Meter"), nullptr);
    EXPECT_NE(GetClass("TVnFlashTimer"), nullptr);
}

TEST(MeterLooks, DefaultMetersWithBevelsNamesAndAutoSize)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 620, 260);
    form->SetColor(clWhite);
    auto* m180 = new TVn180Meter(form.get());
    m180->SetBounds(5, 5, 252, 174);
    // Meters made in code get no Loaded() call from a reader, so the test makes it once the
    // settings are in place.
    m180->Loaded();
    auto* m120 = new TVn120Meter(form.get());
    m120->SetBounds(300, 5, 252, 155);
    m120->SignalSettings()->SetValueUnit("%");
    m120->Loaded();
    form->Show();
    testkit::Pump();
    m180->SetValue(70);  // beyond the upper limit of 90? no: inside 10..90
    m120->SetValue(95);  // above the default upper limit: blinks
    testkit::Pump();
    ASSERT_TRUE(testkit::RenderToPng(*form, outputDir() + "/meters_default.png"));
    // Automatic size: ten label heights wide plus the bevels.
    const int labelHeight = m180->ScaleSettings()->LabelHeight();
    // The 252 given to SetBounds must have been replaced. With a label height of 13 and bevels of
    // 2 and 1 the width would be 130 + 4 + 2 = 136.
    EXPECT_EQ(m180->Width(),
              10 * labelHeight + 2 * m180->BevelOuter()->TotalWidth() + 2 * m180->BevelInner()->TotalWidth());
    EXPECT_FALSE(m180->Blinking());
    EXPECT_TRUE(m120->Blinking());
    EXPECT_EQ(m180->ScaleSettings()->Labels(), "0;20;40;60;80;100;");
}

TEST(MeterStreams, StoredPropertiesSurviveARoundTrip)
{
    RegisterMeterControls();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetName("Form1");
    auto* meter = new TVnDB180Meter(form.get());
    // The name is what FindControl looks for in the copy, and the parent makes the meter a child
    // of the form.
    meter->SetName("meterYValue");
    meter->SetParent(form.get());
    configureAsTiltMeter(*meter);
    meter->SignalSettings()->SetValueUnit("Y axis[Deg]");
    meter->ArrowSettings()->SetShape(4);
    meter->BevelInner()->SetStyle(bsRaised);
    auto* button = new TVnColBitBtn(form.get());
    button->SetName("btClose");
    button->SetParent(form.get());
    button->SetTextOff("Close");
    button->SetFrequency(ff4Hz);
    button->GradBtnFace()->SetStyle(gsVertical2);
    // Unequal sides and an off-centre pixel reveal swapped dimensions or a mirrored picture:
    // mirrored, (2, 1) would land on (3, 1), and upside down on (2, 2).
    TBitmap glyph(6, 4);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 6, 4));
    glyph.Canvas()->SetPixels(2, 1, clNavy);
    button->SetGlyph(&glyph);

    const String text = ComponentToText(form.get());
    EXPECT_NE(text.find("TVnDB180Meter"), String::npos) << text;
    EXPECT_NE(text.find("Options = [opOverflow, opLimit, opSector, opUnit]"), String::npos) << text;

    // Reading into a second form makes sure that the values checked below come from the text and
    // not from the original objects.
    TOwnedPtr<TForm> copy(new TForm(nullptr));
    copy->InitFromText(text);
    auto& m = dynamic_cast<TVnDB180Meter&>(testkit::FindControl(*copy, "meterYValue"));
    EXPECT_EQ(m.SignalSettings()->ValueUnit(), "Y axis[Deg]");
    EXPECT_EQ(m.SignalSettings()->DigitalFrom(), -1500);
    EXPECT_FLOAT_EQ(m.SignalSettings()->ValueFrom(), -90);
    EXPECT_FLOAT_EQ(m.LimitLower(), -90);
    EXPECT_EQ(m.ScaleSettings()->SubSteps(), 3);
    EXPECT_EQ(m.ArrowSettings()->Shape(), 4);
    EXPECT_EQ(m.BevelInner()->Style(), bsRaised);
    EXPECT_EQ(m.Options(), (TRMeterOptions{opOverflow, opLimit, opSector, opUnit}));
    EXPECT_FALSE(m.MeterAutoSize());
    auto& b = dynamic_cast<TVnColBitBtn&>(testkit::FindControl(*copy, "btClose"));
    EXPECT_EQ(b.TextOff(), "Close");
    EXPECT_EQ(b.Frequency(), ff4Hz);
    EXPECT_EQ(b.GradBtnFace()->Style(), gsVertical2);
    ASSERT_EQ(b.Glyph()->Width(), 6);
    ASSERT_EQ(b.Glyph()->Height(), 4);
    EXPECT_EQ(b.Glyph()->Canvas()->Pixels(2, 1), clNavy);
    EXPECT_EQ(b.Glyph()->TransparentColor(), clFuchsia);
    // Nothing above sets this width, so it checks that an untouched default also comes through.
    EXPECT_EQ(b.ButtonBevel()->Width(), 4);
}
