/*
 * Checks the gradient's list of colour stops and the way a gradient is drawn. The first half
 * covers stops: default ones appear when read, insertions stay sorted by offset, and the middle
 * colour can be removed and brought back. The second half draws on a recording canvas and compares
 * its text log of calls, in which brush colours appear as blue, green, red. The rotation test
 * changes the registered canvas class, the rotation hook and the default font, which are shared by
 * the process, and therefore puts them back.
 */
#include <gtest/gtest.h>

#include "../support/RecordingCanvas.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"

namespace {
std::vector<double> offsets(TCustomZebGradient& g)
{
    std::vector<double> out;
    for (int i = 0; i < g.Colors()->Count(); ++i) out.push_back(g.Colors()->Items(i)->Offset());
    return out;
}
}  // namespace

TEST(Gradient, StopsAreMadeOnFirstRead)
{
    TZebGradient g;
    // Asked before anything reads a stop, because reading creates the default white and yellow
    // pair.
    EXPECT_FALSE(g.HasColors());
    EXPECT_EQ(g.StartColor(), clWhite);
    EXPECT_EQ(g.EndColor(), clYellow);
    EXPECT_EQ(g.MidColor(), clNone);
    EXPECT_EQ(offsets(g), (std::vector<double>{0, 1}));
    g.Colors()->Clear();
    // A cleared list counts as existing but empty, so the start reads clNone instead of the
    // default white returning.
    EXPECT_EQ(g.StartColor(), clNone);
    g.SetEndColor(clRed);  // an emptied list gets its end stop back
    EXPECT_EQ(g.EndColor(), clRed);
}

// A gradient still at default colours of its own (an owner's, not the class's) hands those on,
// as a brush copied into a canvas needs; one at the class's defaults hands on nothing to store.
TEST(Gradient, AssignCarriesTheSourcesOwnDefaultColours)
{
    TZebGradient owned;
    owned.InitColors(clBlack, clSilver);
    TZebGradient copy;
    copy.Assign(&owned);
    EXPECT_EQ(copy.StartColor(), clBlack);
    EXPECT_EQ(copy.EndColor(), clSilver);
    TZebBrush brush;
    brush.Gradient()->InitColors(clBlack, clSilver);
    TZebBrush brushCopy;
    brushCopy.Assign(&brush);
    EXPECT_EQ(brushCopy.Gradient()->StartColor(), clBlack);

    const TZebGradient plain;
    copy.Assign(const_cast<TZebGradient*>(&plain));
    // HasColors comes before EndColor, since reading a colour may create the stops this line says
    // are absent.
    EXPECT_FALSE(copy.HasColors());
    EXPECT_EQ(copy.EndColor(), clYellow);
}

TEST(Gradient, InsertColorKeepsTheStopsInOrder)
{
    TZebGradient g;
    TZebGradientColors& c = *g.Colors();
    // InsertColor takes colour, transparency and offset. A stop whose offset equals an existing
    // one goes behind it, which is why lime lands at index 2 after blue, and navy, clamped from -3
    // to 0, at index 1 behind the original start.
    c.InsertColor(clRed, 0, 1.5);  // clamped to 1, after the stop already at 1
    EXPECT_EQ(c.Items(2)->Offset(), 1);
    EXPECT_EQ(c.Items(2)->Color(), clRed);
    c.InsertColor(clBlue, 0, 0.5);
    EXPECT_EQ(c.Items(1)->Color(), clBlue);
    c.InsertColor(clLime, 10, 0.5);
    EXPECT_EQ(c.Items(2)->Color(), clLime);
    c.InsertColor(clNavy, 0, -3);
    EXPECT_EQ(offsets(g), (std::vector<double>{0, 0, 0.5, 0.5, 1, 1}));
    EXPECT_EQ(c.Items(1)->Color(), clNavy);
}

TEST(Gradient, MiddleColourComesAndGoes)
{
    int changes = 0;
    TZebGradient g([&](TObject*) { ++changes; });
    // Adding the middle stop has to report a single change, and setting the same colour again
    // none, so owners do not repaint needlessly.
    g.SetMidColor(clRed);
    EXPECT_EQ(offsets(g), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(g.MidColor(), clRed);
    EXPECT_TRUE(g.IsMidColorStored());
    EXPECT_FALSE(g.IsColorsStored()) << "three stops at 0, 0.5, 1 are a default shape";
    EXPECT_EQ(changes, 1);
    g.SetMidColor(clRed);
    EXPECT_EQ(changes, 1);

    g.SetMidColor(clNone);
    EXPECT_EQ(offsets(g), (std::vector<double>{0, 1}));
    EXPECT_FALSE(g.IsMidColorStored());
    // The removed colour is remembered, so it returns without being named again.
    g.RestoreMidColor();
    EXPECT_EQ(g.MidColor(), clRed);

    // Moving the middle stop off 0.5 leaves the default shape, so the list now has to be stored.
    g.Colors()->Items(1)->SetOffset(0.4);
    EXPECT_TRUE(g.IsColorsStored());
}

TEST(Gradient, EndColourCanLeadTheStart)
{
    TZebGradient g;
    g.SetStartFollowsEnd(true);
    g.SetEndColor(clRed);
    EXPECT_EQ(g.StartColor(), clRed);
}

TEST(Gradient, RadialEllipsesStepInward)
{
    TRecordingCanvas canvas;
    TZebGradient g;
    g.SetDirection(gdRadial);
    g.DrawRadialEllipses(canvas, {0, 0, 10, 11});
    const auto ellipses = canvas.Calls("Ellipse");
    // 11 steps make the fraction 1/11; the odd height drops one step: n = 10 .. 0.
    ASSERT_EQ(ellipses.size(), 11u);
    // The ramp runs from white at the centre to yellow outside, and only blue changes. At n = 10
    // it is 255 - round(255 * 10 / 11) = 23, or 0x17; at n = 0 the start colour is untouched.
    EXPECT_EQ(ellipses.front(), "Ellipse(1,2,11,12) brush=17FFFF");
    EXPECT_EQ(ellipses.back(), "Ellipse(6,6,6,6) brush=FFFFFF");
    // The end colour fills the rectangle first, so the corners outside the ellipses are covered.
    EXPECT_EQ(canvas.Calls("FillRectangle"), std::vector<std::string>{"FillRectangle(0,0,10,11) brush=00FFFF"});
    EXPECT_EQ(canvas.Log().front(), "ClipToRect(0,0,10,11)");
    EXPECT_EQ(canvas.Log().back(), "RemoveClip()");
    EXPECT_EQ(canvas.Pen()->Style(), psSolid);
}

TEST(Gradient, BalanceBendsTheRamp)
{
    // Balance 0: step n takes ((n + 1) / (a + 1)) ^ 0.5 of the difference; 50: n / a of it.
    TRecordingCanvas canvas;
    TZebGradient g;
    g.SetBalance(0);
    g.DrawRadialEllipses(canvas, {0, 0, 10, 10});
    auto ellipses = canvas.Calls("Ellipse");
    ASSERT_EQ(ellipses.size(), 11u);
    // Log lines end in the brush colour, so their last six characters are the colour alone.
    EXPECT_EQ(ellipses.front().substr(ellipses.front().size() - 6), "00FFFF");  // n = a: the end colour
    EXPECT_EQ(ellipses.back().substr(ellipses.back().size() - 6), "B2FFFF");    // 255 - round(255 * sqrt(1/11))

    TRecordingCanvas linear;
    g.SetBalance(50);
    g.DrawRadialEllipses(linear, {0, 0, 10, 10});
    ellipses = linear.Calls("Ellipse");
    EXPECT_EQ(ellipses.back().substr(ellipses.back().size() - 6), "FFFFFF");
}

TEST(Gradient, DrawFillsThroughTheCanvasBrush)
{
    TRecordingCanvas canvas;
    TZebGradient g;
    g.SetVisible(true);
    g.SetEndColor(clRed);
    g.Draw(canvas, {0, 0, 20, 20});
    EXPECT_EQ(canvas.Calls("FillRectangle").size(), 1u);
    EXPECT_TRUE(canvas.HasBrushGradient());
    EXPECT_EQ(canvas.GetBrushGradient()->EndColor(), clRed);

    // Clearing the log makes the counts below belong to the next draw alone.
    canvas.ClearLog();
    g.Draw(canvas, {0, 0, 20, 20}, 4);
    EXPECT_EQ(canvas.Calls("RoundRect").size(), 1u);

    canvas.ClearLog();
    g.SubGradient()->SetVisible(true);
    g.SubGradient()->SetDirection(gdRadial);
    g.Draw(canvas, {0, 0, 20, 20});
    // One fill comes from the gradient itself and one from the radial sub-gradient, which fills
    // its rectangle before its ellipses.
    EXPECT_EQ(canvas.Calls("FillRectangle").size(), 2u) << canvas.LogText();
    EXPECT_FALSE(canvas.Calls("Ellipse").empty());
    EXPECT_EQ(canvas.Transparency(), 0) << "the sub-gradient's section is closed";
}

namespace {
// The count lives outside the test because the hook is a plain function with no captures.
int rotations = 0;
void countRotation(const TCustomZebGradient&, TBitmap&) { ++rotations; }
}  // namespace

TEST(Gradient, RotatedGradientsGoThroughABitmap)
{
    TZebGradient g;
    g.SetVisible(true);
    g.SetAngle(90);

    // Without a device canvas class the gradient is drawn as it is.
    TRecordingCanvas direct;
    // This must run before a canvas class is registered below; afterwards the same call would go
    // through a bitmap.
    g.DrawRotated(direct, {0, 0, 20, 10});
    EXPECT_EQ(direct.Calls("FillRectangle").size(), 1u);
    EXPECT_EQ(g.Angle(), 90);

    // From here to the hook's removal the shared canvas state is changed. Drawing happens in
    // between, and then the unit is stopped and the default font set up again for later tests.
    StartCanvasUnit("Arial", 8);
    RegisterCanvasClass(TRecordingCanvas::StaticClass());
    TRecordingCanvas canvas;
    SetGradientRotationHook(nullptr);
    g.DrawRotated(canvas, {0, 0, 20, 10});  // no hook: unrotated, centred and clipped
    SetGradientRotationHook(countRotation);
    g.DrawRotated(canvas, {0, 0, 20, 10});
    SetGradientRotationHook(nullptr);
    StopCanvasUnit();
    InitDefaultFont("Arial", 8, "en");

    EXPECT_EQ(rotations, 1);
    // A quarter turn needs a bitmap with the sides swapped, here 12 wide and 22 high. Its origin
    // keeps the centres together: 4 + 12 / 2 = 10 and -6 + 22 / 2 = 5, the middle of the 20 by 10
    // rectangle. The bitmap reaches above and below that rectangle, hence the clip. Both draws
    // share one log, so its first three lines belong to the draw without a hook.
    const std::vector<std::string> expected = {"ClipToRect(0,0,20,10)", "DrawGraphic(4,-6,12,22)", "RemoveClip()"};
    EXPECT_EQ(std::vector<std::string>(canvas.Log().begin(), canvas.Log().begin() + 3), expected);
    // Drawing must leave the gradient's own angle as it was.
    EXPECT_EQ(g.Angle(), 90);
}
