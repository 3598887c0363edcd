// Chart shapes, callouts and text boxes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CoreGolden.h"
#include "PanelFixture.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/TextShapes.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/support/Golden.h"

namespace {

class ShapesTest : public PanelSuite {
protected:
    // A panel that records the drawing of its shapes on a white bitmap.
    void SetUp() override
    {
        // Without buffering the panel draws straight to the canvas given to it below, so each call
        // lands in the log.
        panel_.SetBufferedDisplay(false);
        recording_ = new TRecordingCanvas(300, 200);
        panel_.ReplaceCanvas(recording_);
        // These tests measure and draw outside a paint of the panel, so the canvas has to be bound
        // to a bitmap beforehand.
        recording_->BindCanvas(recording_->Bitmap().Canvas());
    }
    TTestPanel panel_{nullptr};
    TRecordingCanvas* recording_ = nullptr;  // the panel's
};

// Gives the parent a child of a fixed size. Automatic sizing is switched off so that measuring
// cannot replace the width and height; the position does not matter because the parent's layout
// sets it.
TZebCustomShape& AddChild(TZebCustomShape& parent, int width, int height)
{
    TZebCustomShape& child = *parent.Children()->AddItem()->Shape();
    child.SetAutoSize(false);
    child.SetShapeBounds({0, 0, width, height});
    return child;
}

TEST_F(ShapesTest, ChildrenSideBySideGiveTheSumOfWidthsAndTheLargestHeight)
{
    TZebShape shape(&panel_);
    shape.SetShapeBounds({50, 40, 70, 90});
    shape.SetChildLayout(slLeftRight);
    AddChild(shape, 10, 5);
    AddChild(shape, 20, 15);
    AddChild(shape, 30, 10);
    // An invisible child takes no room. If it were counted, its 99 pixels would show in both
    // results.
    AddChild(shape, 99, 99).SetVisible(false);
    shape.MeasureBounds(panel_);
    // The left top corner stays at (50, 40). Width is 10 + 20 + 30 = 60 and height the largest,
    // 15, so the box ends at (110, 55).
    EXPECT_EQ(shape.ShapeBounds(), (TRect{50, 40, 110, 55}));

    // Stacked, the rule turns round: the width is the largest, 30, and the height is 5 + 15 + 10 =
    // 30, which ends the box at (80, 70).
    shape.SetChildLayout(slTopBottom);
    shape.MeasureBounds(panel_);
    EXPECT_EQ(shape.ShapeBounds(), (TRect{50, 40, 80, 70}));
}

TEST_F(ShapesTest, APositiveRoundSizeMakesTheShapeRounded)
{
    TZebShape shape(&panel_);
    shape.SetRoundSize(0);
    EXPECT_EQ(shape.ShapeStyle(), fosRectangle);
    shape.SetShapeStyle(fosEllipse);
    // A positive size overrides even a style chosen on purpose, here the ellipse, while the 0
    // above left the rectangle alone.
    shape.SetRoundSize(8);
    EXPECT_EQ(shape.ShapeStyle(), fosRoundRectangle);
}

TEST_F(ShapesTest, ARotatedShapeDrawsNoBevel)
{
    // Draws a fresh shape and returns just the calls of that drawing. The shadow is off and the
    // log is cleared last, so two results differ only by angle and bevel.
    auto drawn = [this](int angle, TBevelCut bevel) {
        TZebShape shape(&panel_);
        shape.SetShapeBounds({50, 50, 150, 100});
        shape.SetAngle(angle);
        shape.SetBevel(bevel);
        shape.Shadow()->SetVisible(false);
        recording_->ClearLog();
        shape.DrawAtBounds();
        return recording_->Log();
    };
    // Shows first that the bevel does change the log of an upright shape; without this the
    // equality for the rotated one would prove nothing.
    EXPECT_NE(drawn(0, bvRaised), drawn(0, bvNone));
    EXPECT_EQ(drawn(30, bvRaised), drawn(30, bvNone));
    // The log still holds the last drawing, which is one of the two at 30 degrees.
    EXPECT_EQ(recording_->Calls("Polygon").size(), 1u);  // the rotated box
}

TEST_F(ShapesTest, ATransparentShapeStillDrawsItsChildren)
{
    TZebShape shape(&panel_);
    shape.SetShapeBounds({10, 10, 100, 60});
    shape.SetTransparent(true);
    shape.SetChildLayout(slLeftRight);
    TZebCustomShape& child = AddChild(shape, 40, 20);
    child.SetTransparent(false);
    child.Shadow()->SetVisible(false);
    child.SetColor(clRed);
    recording_->ClearLog();
    shape.DrawAtBounds();
    const auto rectangles = recording_->Calls("Rectangle");
    // Exactly one rectangle: the child's. The transparent parent must not draw a box of its own.
    ASSERT_EQ(rectangles.size(), 1u) << recording_->LogText();
    // The child of 40 by 20 is placed at the parent's corner (10, 10), hence the box to (50, 30).
    // Searching backwards from position 0 tests how the entry begins and ignores the arguments
    // that follow.
    EXPECT_EQ(rectangles[0].rfind("Rectangle(10,10,50,30)", 0), 0u) << rectangles[0];
}

struct PointerCase {
    const char* name;
    TShapeCalloutSide side;
    int position, width, round;
    TCalloutPointer expected;
};

TEST_F(ShapesTest, TheCalloutPointerIsPlacedFromTheCornerTheTourLeavesTheSideAt)
{
    const TRect box{0, 0, 200, 100};
    // Position and width are percentages of the side. On the top side, 200 long, 30 % from the
    // right end is x = 140, and a width of 20 % is a base of 40, from 120 to 160. The tip reaches
    // out by a quarter of the other dimension: 25 above the top, 50 beside the right side. At
    // position 0 with rounding 16 the base would start beyond the corner, so it moves to 16 to 56
    // and the tip moves along to its middle, 36.
    const PointerCase cases[] = {
        {"top, 30 % from the right end", csTop, 30, 20, 0, {{120, 0}, {140, -25}, {160, 0}}},
        {"bottom, 30 % from the left end", csBottom, 30, 20, 0, {{80, 100}, {60, 125}, {40, 100}}},
        {"right, 30 % from the bottom", csRight, 30, 20, 0, {{200, 60}, {250, 70}, {200, 80}}},
        {"left, 30 % from the top", csLeft, 30, 20, 0, {{0, 40}, {-50, 30}, {0, 20}}},
        {"a base near the corner moves clear of the rounding", csBottom, 0, 20, 16, {{56, 100}, {36, 125}, {16, 100}}},
        {"a base as long as the side: the far end wins", csTop, 30, 100, 16, {{0, 0}, {100, -25}, {200, 0}}},
        {"a base past the far end of a vertical side", csRight, 0, 40, 0, {{200, 60}, {250, 80}, {200, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TShapeCallout callout;
        callout.SetSide(c.side);
        callout.SetPosition(c.position);
        callout.SetWidth(c.width);
        // The rounding is passed separately from the box; it keeps the base away from the corners
        // as long as the side has room for it.
        const TCalloutPointer p = CalloutPointer(box, c.round, callout);
        EXPECT_EQ(p.First, c.expected.First);
        EXPECT_EQ(p.Tip, c.expected.Tip);
        EXPECT_EQ(p.Second, c.expected.Second);
    }
}

TEST_F(ShapesTest, RotatedCornersAndTheirHitTest)
{
    const auto corners = TZebCustomShape::RotatedRectCorners({0, 0, 100, 40}, 90);
    // Turned a quarter counter-clockwise on the screen about (50, 20).
    EXPECT_EQ(corners[0], (TPoint{30, 70}));
    // Corner (100, 0) is (50, -20) away from the centre; the turn makes that (-20, -50), which
    // lands at (30, -30).
    EXPECT_EQ(corners[1], (TPoint{30, -30}));
    TZebShape shape(&panel_);
    EXPECT_TRUE(shape.ContainsPoint({90, 20}, {0, 0, 100, 40}));
    // 450 degrees act like 90. The box of 100 by 40 then stands upright about (50, 20), from x 30
    // to 70 and y -30 to 70, so (90, 20) falls outside and (50, 60) inside.
    shape.SetAngle(450);  // a whole turn more
    EXPECT_FALSE(shape.ContainsPoint({90, 20}, {0, 0, 100, 40}));
    EXPECT_TRUE(shape.ContainsPoint({50, 60}, {0, 0, 100, 40}));
}

TEST_F(ShapesTest, CalloutsOnAllFourSides)
{
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 360, 260);
    panel.SetColor(clWhite);
    panel.SetBevelOuter(bvNone);
    // Declared after the panel, so the shapes are released before the panel they were made for.
    std::vector<std::unique_ptr<TZebShape, TFreeDeleter>> shapes;
    const struct {
        TShapeCalloutSide side;
        TRect bounds;
        TColor color;
        int round;
    } boxes[] = {{csTop, {40, 50, 160, 100}, clYellow, 0},
                 {csRight, {200, 30, 300, 100}, clAqua, 12},
                 {csBottom, {40, 150, 160, 200}, clLime, 12},
                 {csLeft, {220, 150, 320, 210}, clFuchsia, 0}};
    for (const auto& b : boxes) {
        shapes.emplace_back(new TZebShape(&panel));
        TZebShape& s = *shapes.back();
        s.SetShapeBounds(b.bounds);
        s.SetColor(b.color);
        s.SetRoundSize(b.round);
        // A round size of 0 does not change the style, so the rectangle has to be asked for.
        if (b.round == 0) s.SetShapeStyle(fosRectangle);
        s.ShapeCallout()->SetSide(b.side);
        s.ShapeCallout()->SetPosition(30);
    }
    // The handler only refers to the vector and runs while the panel is rendered, so the shapes
    // must exist until the rendering below is done.
    panel.Content = [&shapes](TTestPanel&, const TRect&) {
        for (auto& s : shapes) s->DrawAtBounds();
    };
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    testsupport::ExpectMatchesGolden(window, CoreGoldenDir, "shape_callouts");
}

// ---- text shapes ----

// A font size whose text height on the panel's canvas is `height`, or 0.
int FontSizeOfHeight(TCustomZebPanel& panel, TZebFont& font, int height)
{
    // A negative height asks for the size of the characters without extra line spacing. The font
    // is applied to the panel each time because the canvas measures with its current font. On
    // success the font keeps the height that was found, and the caller relies on that.
    for (int pixels = 6; pixels < 40; ++pixels) {
        font.SetHeight(-pixels);
        panel.ApplyFont(font);
        if (panel.Canvas3D()->StandardTextHeight() == height) return pixels;
    }
    return 0;
}

TEST_F(ShapesTest, AnAutoSizedStackedBoxGrowsByItsTextAndMarginsInPercentOfTheFont)
{
    TCustomTextShape box(&panel_);
    // Without a pen no border width enters the sizes expected below.
    box.Pen()->SetVisible(false);
    // Both the check and the setup: the call leaves the box with a font 20 pixels high, the basis
    // for all margins below.
    ASSERT_NE(FontSizeOfHeight(panel_, *box.Font(), 20), 0) << "no font size gives 20 pixels";
    box.SetText("Axis title");
    // The box starts with no size at all, so its final size comes from the text and margins alone.
    box.SetShapeBounds({10, 10, 10, 10});
    box.MeasureBounds(panel_);
    const int textWidth = panel_.Canvas3D()->TextWidth("Axis title");
    // Each side adds 4 pixels across, and top and bottom add 1 each, so a text 20 high gives a box
    // 22 high.
    EXPECT_EQ(box.ShapeBounds().Width(), textWidth + 2 * (2 + 2));
    EXPECT_EQ(box.ShapeBounds().Height(), 20 + 1 + 1);
    EXPECT_EQ(box.LineCount(), 1);

    box.SetTransparent(true);  // no margins at all
    box.MeasureBounds(panel_);
    EXPECT_EQ(box.ShapeBounds().Width(), textWidth);
    EXPECT_EQ(box.ShapeBounds().Height(), 20);
}

TEST_F(ShapesTest, ALineFeedAfterTheBreakIsSkippedAndNeverDrawn)
{
    TCustomTextShape box(&panel_);
    // The "\r" breaks the line and the "\n" after it is dropped. If both were breaks there would
    // be three lines.
    box.SetText("A\r\nB");
    box.SetShapeBounds({10, 10, 10, 10});
    box.MeasureBounds(panel_);
    EXPECT_EQ(box.LineCount(), 2);
    recording_->ClearLog();
    box.DrawAtBounds();
    const auto texts = recording_->Calls("TextOut");
    ASSERT_EQ(texts.size(), 2u) << recording_->LogText();
    EXPECT_NE(texts[0].find("\"A\""), std::string::npos) << texts[0];
    // The search includes both quotes, so a line feed left in front of the B would make it fail.
    EXPECT_NE(texts[1].find("\"B\""), std::string::npos) << texts[1];
}

TEST_F(ShapesTest, AnEmptyTextDrawsOnlyTheFrame)
{
    TCustomTextShape box(&panel_);
    box.SetShapeBounds({10, 10, 80, 40});
    // The shadow is off so that the frame is the only rectangle that can be counted.
    box.Shadow()->SetVisible(false);
    box.MeasureBounds(panel_);
    EXPECT_EQ(box.LineCount(), 0);
    recording_->ClearLog();
    box.DrawAtBounds();
    EXPECT_TRUE(recording_->Calls("TextOut").empty());
    EXPECT_EQ(recording_->Calls("Rectangle").size(), 1u);
}

struct ClipCase {
    const char* name;
    bool autoSize;
    int angle;
    int xOffset;
    bool clipped;
};

TEST_F(ShapesTest, TextIsClippedOnlyInAFixedUnrotatedBoxOrWhenShifted)
{
    const ClipCase cases[] = {
        {"fixed size", false, 0, 0, true},
        {"auto-sized", true, 0, 0, false},
        {"rotated and auto-sized", true, 30, 0, false},
        {"fixed size but rotated", false, 30, 0, false},
        {"shifted", true, 0, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCustomTextShape box(&panel_);
        box.SetText("Rotated title");
        box.SetAutoSize(c.autoSize);
        box.SetAngle(c.angle);
        box.SetTextXOffset(c.xOffset);
        box.SetShapeBounds({40, 40, 90, 60});
        recording_->ClearLog();
        box.DrawAtBounds();
        // The log was cleared just before drawing, so any clipping found here belongs to this
        // case.
        EXPECT_EQ(!recording_->Calls("ClipToRect").empty(), c.clipped) << recording_->LogText();
    }
}

TEST_F(ShapesTest, SettingTheSameTextDoesNotRepaint)
{
    TTestPanel panel(nullptr);
    TCustomTextShape box(&panel);
    box.SetText("Title");
    TBitmap window;
    // Rendering brings the buffer up to date, so the flag checked below can only be set by a later
    // change of text.
    testkit::RenderToBitmap(panel, window);
    // The cast to a reference throws if the panel has another kind of canvas, which fails the test
    // instead of checking nothing.
    auto& gdi = dynamic_cast<TZebCanvas3D&>(*panel.Canvas3D());
    box.SetText("Title");
    EXPECT_FALSE(gdi.BufferStale());
    box.SetText("Other");
    EXPECT_TRUE(gdi.BufferStale());
}

TEST_F(ShapesTest, ATextAlignmentEqualToTheOwnersDefaultIsNotStored)
{
    RegisterClass(TCustomTextShape::StaticClass());
    for (TAlignment def : {taLeftJustify, taCenter}) {
        TCustomTextShape box;
        box.SetDefaultTextAlignment(def);
        EXPECT_FALSE(box.IsTextAlignmentStored());
        // Right alignment differs from both defaults tried, so it must count as stored in either
        // pass.
        box.SetTextAlignment(taRightJustify);
        EXPECT_TRUE(box.IsTextAlignmentStored());
    }
    TMargins margins;
    // An unset margin takes the default of 4 and is not stored; the value set below is the box's
    // own and is stored.
    margins.SetDefaultHorizontal(4);
    EXPECT_EQ(margins.Left(), 4);
    EXPECT_FALSE(margins.IsLeftStored());
    margins.SetLeft(10);
    EXPECT_TRUE(margins.IsLeftStored());
}

TEST_F(ShapesTest, TextBoxes)
{
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 360, 200);
    panel.SetColor(clWhite);
    panel.SetBevelOuter(bvNone);
    std::vector<std::unique_ptr<TCustomTextShape, TFreeDeleter>> boxes;
    // Adds a box of zero size at the given point; measuring gives it its size later. The returned
    // pointer stays valid while the vector grows, since the vector moves only the pointers, not
    // the boxes.
    auto add = [&](const String& text, TPoint at, TAlignment align, int angle, TColor color) {
        boxes.emplace_back(new TCustomTextShape(&panel));
        TCustomTextShape& b = *boxes.back();
        b.SetText(text);
        b.SetShapeBounds({at.X, at.Y, at.X, at.Y});
        b.SetTextAlignment(align);
        b.SetAngle(angle);
        b.SetColor(color);
        b.Font()->SetName("Arial");
        b.Font()->SetSize(10);
        return &b;
    };
    add("Left aligned", {20, 20}, taLeftJustify, 0, clYellow);
    add(String("Two lines\rcentred"), {20, 70}, taCenter, 0, clAqua)->SetRoundSize(10);
    TCustomTextShape* right = add(String("Right\rall three\rlines"), {180, 20}, taRightJustify, 0, clSilver);
    right->Pen()->SetWidth(3);
    add("Rotated", {260, 110}, taLeftJustify, 90, clLime);
    TCustomTextShape* fixed = add("Clipped in a fixed box", {20, 140}, taLeftJustify, 0, clFuchsia);
    // Sizing is switched off before the bounds are set, so measuring leaves this box at 90 by 25
    // and the longer text has to be clipped.
    fixed->SetAutoSize(false);
    fixed->SetShapeBounds({20, 140, 110, 165});
    panel.Content = [&boxes](TTestPanel& p, const TRect&) {
        for (auto& b : boxes) {
            // Each box is measured just before it is drawn, with the panel's canvas ready, because
            // the text size depends on the font there.
            b->MeasureBounds(p);
            b->DrawAtBounds();
        }
    };
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    testsupport::ExpectMatchesGolden(window, CoreGoldenDir, "text_boxes");
}

}  // namespace
