/*
 * Drives a bevelled button through simulated mouse input and reads single pixels back, then checks
 * the drawing helpers for text blocks, anchored text and pie sectors on plain bitmaps. The fixture
 * shows a form with one button, and make adds further buttons to it. Buttons of one group share a
 * status word, in which a button's own bit is its checked state. Flashing buttons register in a
 * list read through free functions, and the tests advance the blinking by hand with FlashTick.
 * Some tests also render the form to a PNG, whose content they do not compare.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/classes/ObjectText.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "widgets/meters/ColBitBtn.h"
#include "widgets/meters/GaugeDraw.h"
#include "widgets/meters/GaugeMath.h"
#include "tests/widgets/meters/OutputDir.h"

namespace {

using meterstest::outputDir;

// A strip of three 16 x 16 cells: red, green, blue, each with a fuchsia bottom-left pixel.
void makeGlyph(TBitmap& strip)
{
    strip.SetSize(48, 16);
    const TColor colours[] = {clRed, clLime, clBlue};
    for (int i = 0; i < 3; ++i) {
        strip.Canvas()->Brush()->SetColor(colours[i]);
        strip.Canvas()->FillRect(Rect(i * 16, 0, i * 16 + 16, 16));
    }
    // The glyph takes its transparent colour from this bottom-left pixel of the strip, as
    // GlyphCellFollowsTheState checks.
    strip.Canvas()->SetPixels(0, 15, clFuchsia);
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 320, 120);
        form->SetClientWidth(300);
        form->SetClientHeight(100);
        form->SetColor(clSilver);
        button = make(10, 10);
        // Showing the form and pumping its messages come last, so that a test starts with a button
        // that is already placed and visible.
        form->Show();
        testkit::Pump();
    }
    // The form owns the buttons, so resetting it frees them too, and the button pointer must not
    // be used afterwards.
    void TearDown() override { form.reset(); }

    TVnColBitBtn* make(int x, int y)
    {
        auto* b = new TVnColBitBtn(form.get());
        b->SetParent(form.get());
        b->SetBounds(x, y, 65, 33);
        return b;
    }

    TOwnedPtr<TForm> form;
    TVnColBitBtn* button = nullptr;
};

}  // namespace

TEST_F(ButtonTest, PushButtonIsCheckedWhileHeldAndClicksOnce)
{
    int clicks = 0, status = 0;
    button->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    button->SetOnStatusChanged(TNotifyEvent([&](TObject*) { ++status; }));
    // Taken before the press for comparison: the corner belongs to the outer ring of the bevel, so
    // its colour changes when the bevel turns from raised to sunken.
    const TColor raisedCorner = testkit::PixelAt(*button, 0, 0);

    testkit::MouseDown(*button);
    EXPECT_TRUE(button->Checked());
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(status, 1);
    EXPECT_EQ(clicks, 0);
    // Sunken: the outer ring's top-left is the first step from the shadow's inner to outer colour.
    const TVnBtnBevel& b = *button->ButtonBevel();
    EXPECT_EQ(testkit::PixelAt(*button, 0, 0),
              static_cast<TColor>(ColorToRGB(ColorStep(b.ShadowColTo(), b.ShadowColFrom(), b.Width(), 1))));
    EXPECT_NE(testkit::PixelAt(*button, 0, 0), raisedCorner);
    ASSERT_TRUE(testkit::RenderToPng(*form, outputDir() + "/button_pressed.png"));

    // The release completes the click: the status has changed twice, once down and once up, while
    // OnClick has run once. The corner is back in the highlight colours.
    testkit::MouseUp(*button);
    EXPECT_FALSE(button->Checked());
    EXPECT_FALSE(button->Pressed());
    EXPECT_EQ(status, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(testkit::PixelAt(*button, 0, 0),
              static_cast<TColor>(ColorToRGB(ColorStep(b.HighlightColFrom(), b.HighlightColTo(), b.Width(), 1))));
}

TEST_F(ButtonTest, SwitchTogglesAndIndicatorIgnoresTheMouse)
{
    button->SetMode(mSwitch);
    testkit::Click(*button);
    EXPECT_TRUE(button->Checked());
    testkit::Click(*button);
    EXPECT_FALSE(button->Checked());
    // The switch was left unchecked, so a click that got through in indicator mode would show up
    // as checked.
    button->SetMode(mIndicator);
    testkit::Click(*button);
    EXPECT_FALSE(button->Checked());
}

TEST_F(ButtonTest, RadioGroupSharesOneStatusWord)
{
    TVnColBitBtn* radios[3] = {button, make(80, 10), make(150, 10)};
    for (int i = 0; i < 3; ++i) {
        // The radios get bits 0, 1 and 2 before they join the group. With a common bit they could
        // not be told apart, since the word is all they share.
        radios[i]->SetStatusBit(i);
        radios[i]->SetMode(mRadioButton);
        radios[i]->SetGroupIndex(1);
    }
    // Pressing the middle radio sets the shared word to 1 << 1 = 2 in all three, so the bit test
    // succeeds for that one alone, and the lowest set bit is number 1.
    testkit::MouseDown(*radios[1]);
    testkit::MouseUp(*radios[1]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(radios[i]->StatusInt(), 2) << i;
        EXPECT_EQ(radios[i]->Checked(), i == 1) << i;
        EXPECT_EQ(radios[i]->LowestBit(), 1) << i;
    }
    testkit::Click(*radios[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i]->Checked(), i == 2) << i;
}

TEST_F(ButtonTest, SwitchesInAGroupCombineTheirBits)
{
    TVnColBitBtn* other = make(80, 10);
    button->SetMode(mSwitch);
    other->SetMode(mSwitch);
    button->SetStatusBit(0);
    other->SetStatusBit(3);
    button->SetGroupIndex(7);
    other->SetGroupIndex(7);
    testkit::Click(*button);
    testkit::Click(*other);
    // Switches add their bits instead of replacing the word: bit 0 gives 1 and bit 3 gives 8,
    // together 9. Switching the first one off leaves 8, so the other stays checked.
    EXPECT_EQ(button->StatusInt(), 9);
    EXPECT_EQ(other->StatusInt(), 9);
    testkit::Click(*button);
    EXPECT_EQ(other->StatusInt(), 8);
    EXPECT_TRUE(other->Checked());
    EXPECT_FALSE(button->Checked());
}

TEST_F(ButtonTest, StatusBitOutsideTheWordIsRefused)
{
    // The word has bits 0..31; a number outside them leaves the previous bit, here 0, in place.
    for (int bad : {32, -1, 40}) {
        button->SetStatusBit(bad);
        EXPECT_EQ(button->StatusBit(), 0) << bad;
    }
    button->SetMode(mSwitch);
    button->SetStatusBit(31);
    button->SetChecked(true);
    // Bit 31 is the sign bit of a 32-bit int, so the word is compared as unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(button->StatusInt()), 0x80000000u);
}

TEST_F(ButtonTest, GlyphCellFollowsTheState)
{
    TBitmap strip;
    makeGlyph(strip);
    button->SetGlyph(&strip);
    button->SetNumGlyph(3);
    button->SetMode(mSwitch);
    EXPECT_EQ(button->Glyph()->TransparentColor(), clFuchsia);

    struct Case {
        bool checked, enabled;
        int cell;
        TColor colour;
    };
    // Cell 0 is the unchecked picture, 1 the disabled one and 2 the checked one. Disabled wins
    // over checked, as the last case shows.
    const Case cases[] = {{false, true, 0, clRed},
                          {true, true, 2, clBlue},
                          {false, false, 1, clLime},
                          {true, false, 1, clLime}};
    for (const auto& c : cases) {
        button->SetChecked(c.checked);
        button->SetEnabled(c.enabled);
        EXPECT_EQ(button->GlyphCell(), c.cell) << c.checked << c.enabled;
        // No text: the glyph is centred in the face (moved by one pixel while checked).
        EXPECT_EQ(testkit::PixelAt(*button, 32, 16), c.colour) << c.checked << c.enabled;
    }
    // Back to the unchecked state, because a checked button moves its glyph by a pixel and the
    // next probe needs the exact place.
    button->SetEnabled(true);
    button->SetChecked(false);
    // The transparent colour lets the face through.
    EXPECT_NE(testkit::PixelAt(*button, 24, 23), clFuchsia);
    ASSERT_TRUE(testkit::RenderToPng(*form, outputDir() + "/button_glyph.png"));

    button->SetNumGlyph(0);  // refused
    EXPECT_EQ(button->NumGlyph(), 3);
    button->SetNumGlyph(1);
    EXPECT_EQ(button->GlyphCell(), 0);
}

TEST_F(ButtonTest, FlashingCheckedButtonRegistersAndTogglesItsFace)
{
    TVnColBitBtn* flashing = make(80, 10);
    flashing->SetMode(mSwitch);
    flashing->SetFrequency(ff2Hz);
    // An entry in the flash list needs a button that is both flashing and checked: checking it
    // adds the entry, and unchecking it at the end removes it.
    flashing->SetFlashing(true);
    EXPECT_EQ(FlashEntryCount(), 0);  // not checked yet
    flashing->SetChecked(true);
    ASSERT_EQ(FlashEntryCount(), 1);
    EXPECT_EQ(FlashEntry(0)->Interval, 4);

    // The counter is global, so it is zeroed to make the run repeatable. The loop collects changes
    // of state, not ticks: four changes in 64 ticks at ff2Hz.
    SetFlashCounter(0);
    std::vector<bool> states;
    for (int i = 0; i < 64; ++i) {
        const bool before = flashing->BlinkState();
        FlashTick();
        if (flashing->BlinkState() != before) states.push_back(flashing->BlinkState());
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));

    // The registered entry takes the new interval, 2 instead of 4, without the button being
    // unchecked first.
    flashing->SetFrequency(ff8Hz);
    EXPECT_EQ(FlashEntry(0)->Interval, 2);
    flashing->SetChecked(false);
    EXPECT_EQ(FlashEntryCount(), 0);
}

TEST_F(ButtonTest, FaceColourFollowsTheState)
{
    button->SetMode(mSwitch);
    button->SetTextOn("On|line");
    button->SetTextOff("Off");
    // Without the gradient the face is one plain colour, so a single pixel can be compared with it
    // exactly.
    button->GradBtnFace()->SetVisible(false);
    button->SetColorOff(clYellow);
    button->SetColorOn(clLime);
    button->SetColorDisabled(clGray);
    const TCheckedOptions all{coGlyph, coText, coTextCol, coBtnCol, coBevel};
    // With coBtnCol left out, being checked no longer changes the face, so it keeps the colour for
    // off.
    TCheckedOptions noColour = all;
    noColour.Exclude(coBtnCol);
    struct Case {
        const char* what;
        bool checked, enabled, flat;
        TCheckedOptions options;
        TColor face;
    };
    const Case cases[] = {
        {"off", false, true, false, all, clYellow},
        {"on", true, true, false, all, clLime},
        {"on, colour not among the checked options", true, true, false, noColour, clYellow},
        {"disabled", false, false, false, all, clGray},
        {"disabled while on", true, false, false, all, clGray},
        {"flat", false, true, true, all, clYellow},
        {"flat and on", true, true, true, all, clLime},
    };
    // Inside the bevel, clear of the centred text; a flat button has no bevel at its corner.
    const int inside = button->ButtonBevel()->Width() + 1;
    // The cases share one button, so all four properties are set each time and nothing carries
    // over from the case before.
    for (const auto& c : cases) {
        button->SetCheckedOptions(c.options);
        button->SetFlat(c.flat);
        button->SetEnabled(c.enabled);
        button->SetChecked(c.checked);
        EXPECT_EQ(testkit::PixelAt(*button, inside, inside), c.face) << c.what;
        // The corner equals the face exactly when the button is flat; otherwise the bevel covers
        // it.
        EXPECT_EQ(testkit::PixelAt(*button, 0, 0) == c.face, c.flat) << c.what;
    }

    button->SetFlat(false);
    button->SetEnabled(true);
    button->SetChecked(false);
    ASSERT_TRUE(testkit::RenderToPng(*form, outputDir() + "/buttons_off.png"));
    button->SetChecked(true);
    ASSERT_TRUE(testkit::RenderToPng(*form, outputDir() + "/buttons_on.png"));
    // A flashing button alternates between its two faces while checked.
    button->SetFlashing(true);
    for (bool lit : {true, false}) {
        // The number of ticks is bounded, so a button that does not blink fails the ASSERT below
        // instead of looping for ever.
        for (int i = 0; i < 64 && button->BlinkState() != lit; ++i) FlashTick();
        ASSERT_EQ(button->BlinkState(), lit);
        EXPECT_EQ(testkit::PixelAt(*button, inside, inside), lit ? clLime : clYellow) << lit;
    }
    button->SetFlashing(false);
}

TEST_F(ButtonTest, OwnFontAndParentFontSurviveTheStream)
{
    // The constructor makes the font bold and its own: plain and the parent's are then the
    // values a stream has to carry.
    TVnColBitBtn* plain = make(80, 10);
    plain->SetName("Plain");
    plain->Font()->SetStyle({});
    TVnColBitBtn* parents = make(150, 10);
    parents->SetName("Parents");
    parents->SetParentFont(true);
    for (TVnColBitBtn* b : {plain, parents}) {
        // A new button starts bold and with its own font, so a plain style or a set ParentFont in
        // the copy can only have come from the stream.
        TOwnedPtr<TVnColBitBtn> copy(new TVnColBitBtn(nullptr));
        TextToComponent(ComponentToText(b), copy.get());
        EXPECT_EQ(copy->Font()->Style(), b->Font()->Style()) << b->Name();
        EXPECT_EQ(copy->ParentFont(), b->ParentFont()) << b->Name();
    }
}

TEST(MultiLineText, MiddleAnchorCentresTheBlock)
{
    TBitmap bmp(100, 100);
    TCanvas& c = *bmp.Canvas();
    c.Brush()->SetColor(clWhite);
    c.FillRect(Rect(0, 0, 100, 100));
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetName("Arial");
    c.Font()->SetSize(10);
    // The bar splits the text into two lines, and anchor 4 puts the middle of the whole block at
    // (50, 50).
    MultiLineText(c, 50, 50, false, 4, "AB|CD", clWhite, clBlack, clBlack, 0);
    // The box starts inverted, so the first text pixel replaces all four values. If nothing was
    // drawn, bottom stays -1 and the ASSERT stops the test before the averages are used.
    int top = 100, bottom = -1, left = 100, right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (c.Pixels(x, y) != clWhite) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(bottom, 0);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 3);
    EXPECT_NEAR((left + right) / 2.0, 50, 3);
    EXPECT_GT(bottom - top, c.TextHeight("X"));  // two lines
}

TEST(TextAtAnchor, AnchorNamesThePointOfTheTextBox)
{
    TBitmap bmp(200, 100);
    TCanvas& c = *bmp.Canvas();
    c.Font()->SetName("Arial");
    c.Font()->SetSize(10);
    const int w = c.TextWidth("Wg");
    const int h = c.TextHeight("Wg");
    struct Case {
        int anchor;
        int left, top;
    };
    // The cases fit a 3 x 3 grid counted row by row, with anchor % 3 as the column and anchor / 3
    // as the row. Anchor 5 is column 2, row 1: the box ends at x = 100 and is centred on y = 50,
    // so it starts at (100 - w, 50 - h / 2).
    const Case cases[] = {{0, 100, 50}, {4, 100 - w / 2, 50 - h / 2}, {8, 100 - w, 50 - h}, {5, 100 - w, 50 - h / 2}};
    for (const auto& k : cases) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clWhite);
        c.FillRect(Rect(0, 0, 200, 100));
        c.Brush()->SetColor(clYellow);  // opaque text background marks the text box
        TextAtAnchor(c, 100, 50, k.anchor, "Wg");
        // A yellow corner with white neighbours to the left and above pins the box to the exact
        // pixel.
        EXPECT_EQ(c.Pixels(k.left, k.top), clYellow) << k.anchor;
        EXPECT_EQ(c.Pixels(k.left - 1, k.top), clWhite) << k.anchor;
        EXPECT_EQ(c.Pixels(k.left, k.top - 1), clWhite) << k.anchor;
    }
}

TEST(PieSectorTest, QuadrantsByClockwiseAngles)
{
    struct Case {
        float start, sweep;
        TPoint inside, outside;
    };
    // Angles start at the top and run clockwise, so 270 points left and a sweep of 90 from there
    // covers the upper-left quarter around the centre (50, 50).
    const Case cases[] = {
        {270, 90, {25, 25}, {75, 25}},   // upper-left quarter
        {0, 90, {75, 25}, {25, 25}},     // upper-right
        {90, 90, {75, 75}, {75, 25}},    // lower-right
        {180, 90, {25, 75}, {75, 75}},   // lower-left
        {270, 180, {50, 20}, {50, 80}},  // upper half
    };
    for (const auto& k : cases) {
        TBitmap bmp(101, 101);
        TCanvas& c = *bmp.Canvas();
        c.Brush()->SetColor(clWhite);
        c.FillRect(Rect(0, 0, 101, 101));
        c.Brush()->SetColor(clRed);
        c.Pen()->SetColor(clRed);
        PieSector(c, Rect(0, 0, 101, 101), k.start, k.sweep);
        EXPECT_EQ(c.Pixels(k.inside.X, k.inside.Y), clRed) << k.start;
        EXPECT_EQ(c.Pixels(k.outside.X, k.outside.Y), clWhite) << k.start;
    }
}

TEST_F(ButtonTest, FlatButtonShowsItsBevelOnlyUnderThePointer)
{
    button->SetFlat(true);
    button->GradBtnFace()->SetVisible(false);
    button->SetColorOff(clYellow);
    // Flat and without a gradient, the corner shows the plain face, so any other colour there
    // means that the bevel is drawn.
    EXPECT_EQ(testkit::PixelAt(*button, 0, 0), clYellow);
    testkit::MouseEnter(*button);
    EXPECT_TRUE(button->MouseOver());
    EXPECT_NE(testkit::PixelAt(*button, 0, 0), clYellow);
    testkit::MouseLeave(*button);
    EXPECT_FALSE(button->MouseOver());
    EXPECT_EQ(testkit::PixelAt(*button, 0, 0), clYellow);
    // A disabled button does not register the pointer, so entering it leaves MouseOver false.
    button->SetEnabled(false);
    testkit::MouseEnter(*button);
    EXPECT_FALSE(button->MouseOver());
}
