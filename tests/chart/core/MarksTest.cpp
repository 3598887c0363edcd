// Series marks: settings, positions, overlap, drawing, hit test and the stored "Items".
#include <cstdint>
#include <string>
#include <vector>

#include "AxisFixtures.h"
#include "CoreGolden.h"
#include "PanelFixture.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/Callout.h"
#include "chart/core/MarksOwner.h"
#include "chart/core/MarksTail.h"
#include "chart/core/SeriesMarks.h"
#include "platform/classes/Filer.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/support/Golden.h"

namespace {

// The colour that new marks start with. The stored items test also expects it from a slot that was
// empty when it was written.
constexpr TColor MarksColor = static_cast<TColor>(0xE1FFFF);

// The series side of the marks: fixed texts, a shift it proposes, and what the marks told it.
class TestOwner : public IMarksOwner {
public:
    // Handed back whatever rectangles are passed in, so a test decides alone whether the proposed
    // move clears the overlap.
    TPoint Shift{0, 0};
    int Hits = 0;
    int Hovered = -1;
    TZebFont Hover;
    // In order: X values, own colours, labels and point pictures. StoredDataFlags turns them into
    // the bits 1, 2, 4 and 16.
    bool Flags[4] = {false, false, false, false};

    String ComposeMarkText(int index) override { return "Mark " + std::to_string(index); }
    void GetMarkOverlapShift(const TRect&, TPoint& shift, const TRect&) override { shift = Shift; }
    bool IsPointHovered(int index) override { return index == Hovered; }
    TZebFont* HoverFont() override { return &Hover; }
    TGraphic* PointPicture(int) override { return nullptr; }
    void MarkHit() override { ++Hits; }
    bool XValuesNeedStoring() override { return Flags[0]; }
    bool HasOwnColors() override { return Flags[1]; }
    bool HasAnyLabel() override { return Flags[2]; }
    bool HasPointPictures() override { return Flags[3]; }
};

// A position of a w x h box above the point (x, y).
TSeriesMarkPosition Above(int x, int y, int w = 40, int h = 16)
{
    // The box is centred on x and its last row lies on y. With the default size, Above(50, 60)
    // covers 30, 45 to 70, 61, right and bottom exclusive: 50 - 20 = 30 and 60 - 16 + 1 = 45. Many
    // expected numbers below rest on this.
    TSeriesMarkPosition p;
    p.Width = w;
    p.Height = h;
    TSeriesMarksPositions::CenterAbove(p, x, y, nullptr);
    return p;
}

// Copies the whole stream whatever its position is and leaves that position alone. The length is
// passed explicitly, so zero bytes inside the data do not cut the string short.
std::string Bytes(TMemoryStream& stream)
{
    return {reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size())};
}

// Marks wired to a flat panel whose canvas logs its calls, and to an owner the test controls.
// Tests that need untouched defaults make their own TSeriesMarks, because the shared one is
// already visible.
class MarksTest : public PanelSuite {
protected:
    void SetUp() override
    {
        panel_.SetView3D(false);
        recording_ = new TRecordingCanvas(200, 120);
        panel_.ReplaceCanvas(recording_);
        marks_.SetParentPanel(&panel_);
        marks_.SetOwner(&owner_);
        marks_.SetVisible(true);
    }
    TTestPanel panel_{nullptr};
    TRecordingCanvas* recording_ = nullptr;  // the panel's
    TestOwner owner_;
    // Declared last so that it is destroyed first, while the panel and the owner it points to
    // still exist.
    TSeriesMarks marks_;
};

TEST_F(MarksTest, Defaults)
{
    TSeriesMarks marks;
    EXPECT_FALSE(marks.Visible());
    EXPECT_EQ(marks.Color(), MarksColor);
    EXPECT_EQ(marks.RoundSize(), 4);
    EXPECT_EQ(marks.ShapeStyle(), fosRoundRectangle);
    EXPECT_EQ(marks.Style(), smsLabelOrValue);
    EXPECT_EQ(marks.DrawEvery(), 1);
    EXPECT_EQ(marks.TextAlignment(), taCenter);
    EXPECT_EQ(marks.Margins()->Left(), 20);
    EXPECT_TRUE(marks.AutoPosition());
    EXPECT_TRUE(marks.UseSeriesTransparency());
    EXPECT_EQ(marks.UseImages(), miSymbol);
    EXPECT_EQ(marks.Shadow()->Color(), static_cast<TColor>(0x808080));
    EXPECT_EQ(marks.Shadow()->HorizSize(), 3);
    EXPECT_EQ(marks.Emboss()->VertSize(), 3);
    EXPECT_EQ(marks.Gradient()->Direction(), gdRightLeft);
    EXPECT_EQ(marks.Gradient()->StartColor(), static_cast<TColor>(0xC0C0C0));
    EXPECT_EQ(marks.Gradient()->EndColor(), clWhite);
    // These must come before the getters below, which create the part they return.
    EXPECT_FALSE(marks.HasCallout());
    EXPECT_FALSE(marks.HasSymbol());
    EXPECT_FALSE(marks.HasTail());
    // Parts made on first read.
    EXPECT_EQ(marks.Callout()->Length(), 8);
    EXPECT_FALSE(marks.Callout()->Visible());
    TSeriesMarksSymbol& symbol = *marks.Symbol();
    EXPECT_FALSE(symbol.Visible());
    EXPECT_FALSE(symbol.Transparent());
    EXPECT_EQ(symbol.Shadow()->HorizSize(), 1);
    EXPECT_EQ(symbol.Emboss()->HorizSize(), 1);
    EXPECT_FALSE(marks.Tail()->Visible());
    EXPECT_EQ(marks.Tail()->Width(), 8);
    EXPECT_EQ(marks.Tail()->Align(), ttaCenter);
}

TEST_F(MarksTest, ADraggedMarkKeepsItsBox)
{
    // With ArrowFix the line starts where the point is now, (100, 90). Without it, the start
    // stored with the dragged position, (50, 60), is kept.
    const struct {
        bool arrowFix;
        TPoint arrowFrom;
    } cases[] = {{true, {100, 90}}, {false, {50, 60}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrowFix);
        TSeriesMarks marks;
        marks.SetParentPanel(&panel_);
        TSeriesMarkPosition dragged = Above(50, 60);
        dragged.Offset({30, -20});
        dragged.ArrowFix = c.arrowFix;
        marks.Positions().StoreAt(3, dragged);
        EXPECT_TRUE(marks.Positions().HasCustom());

        // The point moved to (100, 90): the box stays where it was dragged.
        TSeriesMarkPosition now = Above(100, 90);
        // DrawMark takes the position by reference and overwrites it with the stored custom one,
        // so the checks below read the result from the argument.
        marks.DrawMark(3, clRed, now, "x");
        EXPECT_EQ(now.LeftTop, dragged.LeftTop);
        EXPECT_EQ(now.ArrowTo, dragged.ArrowTo);
        EXPECT_EQ(now.ArrowFrom, c.arrowFrom);
        // Only the geometry is taken over. The Custom flag stays with the stored position, so
        // drawing does not make the mark lose its dragged place.
        EXPECT_FALSE(now.Custom);
        EXPECT_TRUE(marks.Positions().PositionAt(3)->Custom);

        marks.ForgetCustomPositions();
        EXPECT_FALSE(marks.Positions().HasCustom());
        now = Above(100, 90);
        marks.DrawMark(3, clRed, now, "x");
        // Nothing is left of the drag: the box is centred above the new point again, with its
        // corner at (80, 75).
        EXPECT_EQ(now.LeftTop, Above(100, 90).LeftTop);
    }
}

TEST_F(MarksTest, AnOverlappingMarkIsNotDrawnUnlessTheShiftClearsIt)
{
    // Mark 0 covers rows 45 to 61 and the next one rows 35 to 51, in the same columns. A shift of
    // 5 gives 40 to 56, which still overlaps; a shift of -30 gives 5 to 21, which is clear. The
    // shift is applied to the position even when the mark is then refused.
    const struct {
        TPoint shift;
        bool drawn;
        TPoint leftTop;
    } cases[] = {
        {{0, 0}, false, {30, 35}},
        {{0, 5}, false, {30, 40}},   // still overlapping
        {{0, -30}, true, {30, 5}},   // clear above
    };
    for (const auto& c : cases) {
        TSeriesMarks marks;
        marks.SetParentPanel(&panel_);
        marks.SetOwner(&owner_);
        // The shadow would widen the rectangles that are compared.
        marks.Shadow()->SetVisible(false);
        owner_.Shift = c.shift;
        marks.Positions().Ensure(0) = Above(50, 60);
        TSeriesMarkPosition next = Above(50, 50);
        // This call must leave the position alone, since the next line uses it again: a shift of
        // -30 applied twice would end at -25 instead of 5.
        EXPECT_TRUE(marks.AutoMoveTest(1, 1, next)) << "the first index is never tested";
        EXPECT_EQ(marks.AutoMoveTest(0, 1, next), c.drawn);
        EXPECT_EQ(next.LeftTop, c.leftTop);
        // Only the box moves; the line still starts at the point.
        EXPECT_EQ(next.ArrowFrom, (TPoint{50, 50}));
    }
    // Marks side by side do not touch.
    TSeriesMarkPosition apart = Above(150, 60);
    EXPECT_TRUE(marks_.AutoMoveTest(0, 1, apart));
}

TEST_F(MarksTest, TheOccupiedRectangleTakesPenShadowAndEmboss)
{
    const TSeriesMarkPosition p = Above(50, 60);  // 30, 45 .. 70, 61
    marks_.Pen()->SetWidth(2);
    // Pen and shadow add up on the right and bottom edges: 70 + 2 + 3 = 75 and 61 + 2 + 3 = 66.
    // Left and top stay at the box.
    EXPECT_EQ(marks_.OccupiedRect(0, p), TRect(30, 45, 75, 66));  // the shadow of 3
    marks_.Shadow()->SetVisible(false);
    EXPECT_EQ(marks_.OccupiedRect(0, p), TRect(30, 45, 72, 63));
    marks_.Shadow()->SetVisible(true);
    marks_.Shadow()->SetHorizSize(-4);
    marks_.Shadow()->SetVertSize(-4);
    marks_.Emboss()->SetVisible(true);
    marks_.Emboss()->SetSize(2);
    // Negative shadow sizes extend the rectangle at the left and top instead, here from 30, 45 to
    // 28, 43.
    EXPECT_EQ(marks_.OccupiedRect(0, p), TRect(28, 43, 72, 63));
    marks_.SetTransparent(true);
    EXPECT_EQ(marks_.OccupiedRect(0, p), TRect(32, 47, 70, 61));
}

TEST_F(MarksTest, TailPolygon)
{
    using Points = std::array<TPoint, 7>;
    const TRect box{0, 0, 100, 20};
    struct Case {
        const char* name;
        bool autoAlign;
        TTailEdge edge;
        TTailAlign align;
        TPoint from, to;
        bool yMandatory;
        Points outline;
    };
    // The outline starts at the top left corner and runs down the left side, with the tail's three
    // points inserted on its edge. With auto align, the rows store a different edge on purpose:
    // the side comes from where the point lies relative to the box, along Y when yMandatory is set
    // and along X otherwise. The default width of 8 puts the base at 50 - 4 and 50 + 4. Near and
    // far tails begin at a corner, which then appears twice, so there are seven points in each
    // case.
    const Case cases[] = {
        {"bottom", true, teTop, ttaNear, {50, 60}, {50, 30}, true,
         {{{0, 0}, {0, 20}, {46, 20}, {50, 28}, {54, 20}, {100, 20}, {100, 0}}}},
        {"top: the point above the box", true, teBottom, ttaFar, {50, -30}, {50, 0}, true,
         {{{0, 0}, {0, 20}, {100, 20}, {100, 0}, {54, 0}, {50, -8}, {46, 0}}}},
        {"left of a horizontal series", true, teBottom, ttaNear, {-30, 10}, {0, 10}, false,
         {{{0, 0}, {0, 6}, {-8, 10}, {0, 14}, {0, 20}, {100, 20}, {100, 0}}}},
        {"right of a horizontal series", true, teBottom, ttaNear, {130, 10}, {100, 10}, false,
         {{{0, 0}, {0, 20}, {100, 20}, {100, 14}, {108, 10}, {100, 6}, {100, 0}}}},
        {"bottom near", false, teBottom, ttaNear, {0, 0}, {0, 0}, true,
         {{{0, 0}, {0, 20}, {0, 20}, {4, 28}, {8, 20}, {100, 20}, {100, 0}}}},
        {"top far", false, teTop, ttaFar, {0, 0}, {0, 0}, true,
         {{{0, 0}, {0, 20}, {100, 20}, {100, 0}, {100, 0}, {96, -8}, {92, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMarksTail tail;
        tail.SetAutoAlign(c.autoAlign);
        tail.SetEdge(c.edge);
        tail.SetAlign(c.align);
        EXPECT_EQ(tail.Polygon(box, c.from, c.to, c.yMandatory), c.outline);
    }
    TMarksTail custom;
    custom.SetUseTipPoint(true);
    custom.SetTipPoint({70, 40});
    // Index 3 is the tip only for a tail on the bottom edge. In the outlines above it is 2 for a
    // left tail, 4 for a right one and 5 for a top one.
    EXPECT_EQ(custom.Polygon(box, {}, {}, true)[3], (TPoint{70, 40}));
}

TEST_F(MarksTest, TheCalloutLiftsTheMark)
{
    TSeriesMarkPosition p = Above(50, 60);
    const TSeriesMarkPosition before = p;
    marks_.ApplyCalloutOffset(p);  // no callout yet: nothing moves
    EXPECT_EQ(p.LeftTop, before.LeftTop);
    // Calling Callout() creates the part, and from then on its length and distance count, although
    // this test never sets it visible.
    marks_.Callout()->SetLength(8);
    marks_.Callout()->SetDistance(2);
    marks_.ApplyCalloutOffset(p);
    // The box and the line's end rise by length plus distance, 8 + 2 = 10. The line's start rises
    // by the distance alone, from 60 to 58, which leaves a line of 8 pixels.
    EXPECT_EQ(p.LeftTop, (TPoint{before.LeftTop.X, before.LeftTop.Y - 10}));
    EXPECT_EQ(p.ArrowTo, (TPoint{50, 50}));
    EXPECT_EQ(p.ArrowFrom, (TPoint{50, 58}));
}

TEST_F(MarksTest, DrawingAMarkWithCalloutTailAndSymbol)
{
    // Without the shadow, the box accounts for the single RoundRect expected below.
    marks_.Shadow()->SetVisible(false);
    marks_.Callout()->SetVisible(true);
    marks_.Callout()->SetLength(10);
    marks_.Symbol()->SetVisible(true);
    TSeriesMarkPosition p = Above(100, 100, 60, 20);
    // DrawMark does not lift the box itself, so the offset has to be applied first. A length of 10
    // takes the line's end from 100 to 90.
    marks_.ApplyCalloutOffset(p);
    marks_.DrawMark(0, clRed, p, "Mark");
    const std::string log = recording_->LogText();
    // The connector from the point up to the box, the symbol at the point in the point colour.
    EXPECT_EQ(recording_->Calls("MoveTo").front(), "MoveTo(100,100)") << log;
    EXPECT_EQ(recording_->Calls("LineTo").front(), "LineTo(100,90)") << log;
    EXPECT_EQ(recording_->Calls("RoundRect").size(), 1u) << log;
    ASSERT_EQ(recording_->Calls("TextOut").size(), 1u) << log;
    EXPECT_NE(recording_->Calls("TextOut")[0].find("Mark"), std::string::npos);
    // The symbol box inside the mark, in the point colour; its stored colour stays.
    const std::vector<std::string> rects = recording_->Calls("Rectangle");
    ASSERT_EQ(rects.size(), 2u) << log;
    // TColor keeps red in its low byte, so clRed appears in the log as 0000FF.
    EXPECT_NE(rects[1].find("brush=0000FF"), std::string::npos) << rects[1];
    EXPECT_EQ(marks_.Symbol()->Color(), clWhite);

    // The first drawing's RoundRect must not count in the checks that follow.
    recording_->ClearLog();
    marks_.Tail()->SetVisible(true);
    marks_.DrawMark(0, clRed, p, "Mark");
    // With a tail, box and tail are drawn as one polygon, which replaces the rounded rectangle.
    EXPECT_TRUE(recording_->Calls("RoundRect").empty());
    EXPECT_EQ(recording_->Calls("Polygon").size(), 1u) << recording_->LogText();
}

TEST_F(MarksTest, AHoveredMarkTakesTheHoverFontForThatMarkOnly)
{
    owner_.Hover.SetColor(clBlue);
    owner_.Hovered = 2;
    marks_.Font()->SetColor(clBlack);
    // The hovered mark comes last, so the check after the loop sees the font as it is right after
    // the hover font was used.
    for (const int index : {1, 2}) {
        recording_->ClearLog();
        TSeriesMarkPosition p = Above(100, 100);
        marks_.DrawMark(index, clRed, p, "m");
        const std::string text = recording_->Calls("TextOut").at(0);
        // The log writes blue in the high byte: FF0000 is clBlue, the hover colour.
        EXPECT_NE(text.find(index == 2 ? "font=FF0000" : "font=000000"), std::string::npos) << text;
    }
    EXPECT_EQ(marks_.Font()->Color(), clBlack);
}

TEST_F(MarksTest, HitTest)
{
    // Drawing records each position, and MarkIndexAt searches those records. The boxes cover the
    // columns 10 to 50, 55 to 95, 100 to 140 and 145 to 185, and the rows 45 to 61.
    for (int i = 0; i < 4; ++i) {
        TSeriesMarkPosition p = Above(30 + 45 * i, 60);
        marks_.DrawMark(i, clRed, p, "m");
    }
    // The point (75, 50) lies in mark 1, which a step of 2 skips, so it finds nothing. Mark 2 is
    // still shown with that step. Row 80 is below the boxes.
    const struct {
        TPoint point;
        int drawEvery, index;
    } cases[] = {
        {{30, 50}, 1, 0}, {{165, 50}, 1, 3}, {{75, 50}, 1, 1}, {{75, 50}, 2, -1}, {{120, 50}, 2, 2}, {{30, 80}, 1, -1},
    };
    for (const auto& c : cases) {
        marks_.SetDrawEvery(c.drawEvery);
        // The owner's counter keeps running through the loop, so the difference is compared: one
        // notification for a hit, none for a miss.
        const int hits = owner_.Hits;
        EXPECT_EQ(marks_.MarkIndexAt(c.point), c.index) << c.point.X << "," << c.point.Y;
        EXPECT_EQ(owner_.Hits - hits, c.index >= 0 ? 1 : 0);
    }
    // An invisible item hides its mark from the pointer; the empty slots stay empty.
    marks_.SetDrawEvery(1);
    // Asking for item 1 grows the list to two slots and fills only the second. The hit test has to
    // cope with the null slot and must not fill it.
    marks_.Items().EnsureItem(1).SetVisible(false);
    EXPECT_EQ(marks_.MarkIndexAt({75, 50}), -1);
    EXPECT_EQ(marks_.Items().Count(), 2);
    EXPECT_EQ(marks_.Items().ItemAt(0), nullptr);
}

TEST_F(MarksTest, StoredItemsRoundTripWithoutChangingTheModel)
{
    // Items 0 and 2 are created and slot 1 stays null, which is the case that writing must handle
    // without creating an item.
    marks_.Items().EnsureItem(0).SetColor(clRed);
    marks_.Items().EnsureItem(2).TextLines()->SetText("Own\r\ntext");
    ASSERT_EQ(marks_.Items().Count(), 3);
    ASSERT_EQ(marks_.Items().ItemAt(1), nullptr);

    TMemoryStream stream;
    marks_.Items().WriteItems(stream);
    // The data starts with a 32-bit count that includes the empty slot.
    EXPECT_EQ(*reinterpret_cast<const std::int32_t*>(stream.Memory()), 3);
    EXPECT_EQ(marks_.Items().ItemAt(1), nullptr) << "saving created an item";
    TMemoryStream again;
    marks_.Items().WriteItems(again);
    EXPECT_EQ(Bytes(again), Bytes(stream));

    TSeriesMarks copy;
    // Writing left the position at the end of the data, and reading starts from the current
    // position.
    stream.SetPosition(0);
    copy.Items().ReadItems(stream);
    ASSERT_EQ(copy.Items().Count(), 3);
    EXPECT_TRUE(copy.Items().Loaded());
    EXPECT_EQ(copy.Items().ItemAt(0)->Color(), clRed);
    // Reading gives each slot an item, so the empty one comes back as an item with default values
    // and no text of its own.
    EXPECT_EQ(copy.Items().ItemAt(1)->Color(), MarksColor);
    EXPECT_FALSE(copy.Items().ItemAt(1)->TextSet());
    EXPECT_TRUE(copy.Items().ItemAt(2)->TextSet());
    // The list ends each line with a line break, so the text gains one at its end.
    EXPECT_EQ(copy.Items().ItemAt(2)->Text(), "Own\r\ntext\r\n");
    TMemoryStream reloaded;
    copy.Items().WriteItems(reloaded);
    // The copy has a real item in slot 1 where the source had none, yet both give the same bytes:
    // an empty slot is stored like a default item.
    EXPECT_EQ(Bytes(reloaded), Bytes(stream));
}

TEST_F(MarksTest, TheItemsPropertyIsWrittenOnlyWithItems)
{
    auto write = [](TSeriesMarks& marks) {
        TMemoryStream stream;
        {
            // The inner scope destroys the writer before the stream is read, so nothing it may
            // still buffer is missed.
            TWriter writer(stream);
            writer.WriteProperties(&marks);
            // Ends the property list, so that ReadProperties below can tell where to stop.
            writer.WriteListEnd();
        }
        return Bytes(stream);
    };
    EXPECT_EQ(write(marks_).find("Items"), std::string::npos);
    marks_.Items().EnsureItem(1).SetColor(clLime);
    const std::string data = write(marks_);
    EXPECT_NE(data.find("Items"), std::string::npos);

    TSeriesMarks copy;
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    stream.SetPosition(0);
    TReader reader(stream);
    reader.ReadProperties(&copy);
    ASSERT_EQ(copy.Items().Count(), 2);
    EXPECT_NE(copy.Items().ItemAt(0), nullptr) << "every slot has an item after loading";
    EXPECT_EQ(copy.Items().ItemAt(1)->Color(), clLime);
    // SetUp made the marks visible, which is not the default, so this value came through the same
    // property data as the items.
    EXPECT_TRUE(copy.Visible());
}

TEST_F(MarksTest, ACorruptOrOversizedItemsCountIsAReadError)
{
    marks_.Items().EnsureItem(0).SetColor(clRed);
    marks_.Items().EnsureItem(1).SetColor(clBlue);
    TMemoryStream stream;
    marks_.Items().WriteItems(stream);
    const auto size = stream.Size();

    TSeriesMarks copy;
    // Existing content, to show that a failed read leaves the old items as they were.
    copy.Items().EnsureItem(0).SetColor(clGreen);
    // The cuts fall inside the 4-byte count, shortly after it, in the middle, and one byte before
    // the end.
    for (const std::int64_t cut : {std::int64_t{2}, std::int64_t{6}, size / 2, size - 1}) {
        TMemoryStream truncated;
        truncated.WriteBuffer(stream.Memory(), cut);
        truncated.SetPosition(0);
        EXPECT_THROW(copy.Items().ReadItems(truncated), EReadError) << cut;
        ASSERT_EQ(copy.Items().Count(), 1);
        EXPECT_EQ(copy.Items().ItemAt(0)->Color(), clGreen);
    }
    // Two items were written, so even a count of 3 promises one too many. The last value is the
    // largest a signed 32-bit count can hold.
    for (const std::int32_t count : {3, 1000, 0x7FFFFFFF}) {
        TMemoryStream oversized;
        oversized.WriteBuffer(&count, sizeof count);
        // Skips the original count and appends the unchanged item data after the false one.
        oversized.WriteBuffer(stream.Memory() + 4, size - 4);
        oversized.SetPosition(0);
        EXPECT_THROW(copy.Items().ReadItems(oversized), EReadError) << count;
        EXPECT_EQ(copy.Items().Count(), 1);
        // Loaded must stay false after a failed read, because ClearMarkData keeps loaded items.
        EXPECT_FALSE(copy.Items().Loaded());
    }
}

TEST_F(MarksTest, PointRemovalAndClearing)
{
    // The arrow starts at 0, 10, 20 and 30 and the bevels 1 to 4 identify each entry after it has
    // moved.
    for (int i = 0; i < 4; ++i) {
        marks_.Positions().Ensure(i) = Above(10 * i, 50);
        marks_.Items().EnsureItem(i).SetBevelWidth(i + 1);
    }
    // Positions and items close up together: the former entry 2, with X 20 and bevel 3, now has
    // index 1 in both lists.
    marks_.RemoveMarkAt(1);
    ASSERT_EQ(marks_.Positions().Count(), 3);
    EXPECT_EQ(marks_.Positions().PositionAt(1)->ArrowFrom.X, 20);
    EXPECT_EQ(marks_.Items().ItemAt(1)->BevelWidth(), 3);
    EXPECT_EQ(marks_.Items().ItemAt(2)->BevelWidth(), 4);

    marks_.SwapMarkData(0, 2);
    // The former last entry, with X 30 and bevel 4, is now first in both lists.
    EXPECT_EQ(marks_.Positions().PositionAt(0)->ArrowFrom.X, 30);
    EXPECT_EQ(marks_.Items().ItemAt(0)->BevelWidth(), 4);

    // Items made in code go with the points; loaded ones stay.
    marks_.ClearMarkData();
    EXPECT_EQ(marks_.Positions().Count(), 0);
    EXPECT_EQ(marks_.Items().Count(), 0);

    TSeriesMarks source;
    source.Items().EnsureItem(0);
    TMemoryStream stream;
    source.Items().WriteItems(stream);
    stream.SetPosition(0);
    // Reading, unlike EnsureItem, sets Loaded, and this decides that the item outlives the next
    // ClearMarkData while the position does not.
    marks_.Items().ReadItems(stream);
    marks_.Positions().Ensure(0);
    marks_.ClearMarkData();
    EXPECT_EQ(marks_.Positions().Count(), 0);
    EXPECT_EQ(marks_.Items().Count(), 1);
}

TEST_F(MarksTest, AssignCopiesItemsWithoutFillingTheSourceSlots)
{
    TSeriesMarks source;
    source.SetDrawEvery(3);
    source.SetStyle(smsValue);
    source.Tail()->SetVisible(true);
    source.Items().EnsureItem(2).SetColor(clRed);
    marks_.Assign(&source);
    EXPECT_EQ(marks_.DrawEvery(), 3);
    EXPECT_EQ(marks_.Style(), smsValue);
    EXPECT_TRUE(marks_.Tail()->Visible());
    ASSERT_EQ(marks_.Items().Count(), 3);
    // The copy gets real items in slots 0 and 1 as well, while the source keeps them null.
    EXPECT_NE(marks_.Items().ItemAt(0), nullptr);
    EXPECT_EQ(marks_.Items().ItemAt(2)->Color(), clRed);
    EXPECT_EQ(source.Items().ItemAt(0), nullptr);
}

TEST_F(MarksTest, ItemText)
{
    TMarksItem item;
    EXPECT_FALSE(item.TextSet());
    item.TextLines()->Add("one");
    item.TextLines()->Add("two");
    EXPECT_TRUE(item.TextSet());
    EXPECT_EQ(item.Text(), "one\r\ntwo\r\n");
    // Null clears the item's own lines, so the item counts as having no text again.
    item.SetTextLines(nullptr);
    EXPECT_FALSE(item.TextSet());
    EXPECT_EQ(item.Text(), "");
    // ShowText offers the composed text without making it the item's own, and it gives way once
    // the item has a text set with SetText.
    item.ShowText("composed");
    EXPECT_FALSE(item.TextSet());
    item.SetText("own");
    EXPECT_TRUE(item.TextSet());
    item.ShowText("composed");
    EXPECT_EQ(item.Text(), "own");
}

TEST_F(MarksTest, StoredDataFlags)
{
    // The owner's answers give 1, 2, 4 and 16, and custom positions in the marks give 8. All
    // together make 31.
    const struct {
        bool flags[4];
        bool custom;
        std::uint8_t expected;
    } cases[] = {
        {{false, false, false, false}, false, 0},  {{true, false, false, false}, false, 1},
        {{false, true, false, false}, false, 2},   {{false, false, true, false}, false, 4},
        {{false, false, false, false}, true, 8},   {{false, false, false, true}, false, 16},
        {{true, true, true, true}, true, 31},
    };
    for (const auto& c : cases) {
        TSeriesMarks marks;
        std::copy(std::begin(c.flags), std::end(c.flags), std::begin(owner_.Flags));
        // StoreAt alone makes the position a custom one; the Custom flag is not set here.
        if (c.custom) marks.Positions().StoreAt(5, Above(0, 0));
        EXPECT_EQ(StoredDataFlags(owner_, marks), c.expected);
    }
}

// ---- with a series ----

// A series whose points may be ordered along Y (main values on X).
class OrientedSeries : public TTestSeries {
public:
    OrientedSeries() : TTestSeries(nullptr) {}
    // Writes the inherited field directly, so a test can switch the orientation without a real
    // horizontal series.
    void SetYMandatoryForTest(bool value) { yMandatory_ = value; }
};

class MarksSeriesTest : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        chart.SetBounds(0, 0, 400, 300);
        series.SetParentChart(&chart);
    }
    TTestAxisPanel chart{nullptr};
    OrientedSeries series;
};

TEST_F(MarksSeriesTest, EffectiveDrawEveryThinsDenseSeries)
{
    // The visible range includes both ends, so 0 to 999 is 1000 points. Over 200 pixels that gives
    // a step of 5, and the larger of this and DrawEvery wins. The result is at least 1, so it can
    // serve as a loop step.
    const struct {
        int drawEvery, first, last;
        bool yMandatory;
        int expected;
    } cases[] = {
        {1, 0, 999, true, 5},     // 1000 points on half of 400 pixels
        {7, 0, 999, true, 7},     // DrawEvery is larger
        {1, 0, 199, true, 1},     // fewer points than pixels
        {1, 0, 999, false, 7},    // a horizontal value axis: half of 300, round(6.67)
        {0, 0, 99, true, 1},      // never 0
        {-3, -1, -1, true, 1},    // nothing visible
    };
    // The step depends on the size of this rectangle, so it is set before the first case.
    chart.SetChartRect({0, 0, 400, 300});
    chart.NormalizeChartRect();
    for (const auto& c : cases) {
        TSeriesMarks marks(&series);
        marks.SetDrawEvery(c.drawEvery);
        series.SetVisibleRange(c.first, c.last);
        series.SetYMandatoryForTest(c.yMandatory);
        EXPECT_EQ(marks.EffectiveDrawEvery(), c.expected) << c.drawEvery << " " << c.last;
    }
}

// ---- picture ----

void DrawMarksSheet(TCustomZebPanel& panel)
{
    TestOwner owner;
    // One object draws all four marks, so a part switched on for one mark stays for the next
    // unless it is removed. The order of the steps matters.
    TSeriesMarks marks;
    marks.SetParentPanel(&panel);
    marks.SetOwner(&owner);
    marks.SetVisible(true);
    marks.Font()->SetSize(9);
    const TColor colors[] = {clRed, clGreen, clBlue, clPurple};
    const char* texts[] = {"Plain", "Callout", "Tail", "Symbol"};
    for (int i = 0; i < 4; ++i) {
        const int x = 60 + 100 * i, y = 80;
        if (i == 1) {
            marks.Callout()->SetVisible(true);
            marks.Callout()->SetLength(20);
            marks.Callout()->SetDistance(3);
            marks.Arrow()->SetColor(clBlack);
        }
        if (i == 2) {
            // Removes the callout, so ApplyCalloutOffset no longer lifts this mark or the next.
            marks.SetCallout(nullptr);
            marks.Tail()->SetVisible(true);
            marks.Tail()->SetHeight(14);
            marks.Tail()->SetWidth(12);
        }
        if (i == 3) {
            marks.SetTail(nullptr);
            marks.Symbol()->SetVisible(true);
            // The series leaves the symbol room beside the text.
            marks.SetTextAlignment(taRightJustify);
        }
        marks.SetText(texts[i]);
        // The size depends on the text and the font, so it is measured after both are set and
        // before the box is placed.
        marks.MeasureBounds(panel);
        TSeriesMarkPosition p;
        p.Width = marks.BoundsWidth();
        p.Height = marks.BoundsHeight();
        // Widens the box for the symbol by its height less 4: a height of 16 would add 12.
        if (i == 3) p.Width += p.Height - 4;
        TSeriesMarksPositions::CenterAbove(p, x, y, nullptr);
        marks.ApplyCalloutOffset(p);
        // Lifts the box by 16 to make room for the tail, which is 14 high.
        if (i == 2) p.Offset({0, -16});
        panel.Canvas3D()->Pen()->SetColor(colors[i]);
        panel.Canvas3D()->Brush()->SetColor(colors[i]);
        // A dot of 7 pixels centred on the point, drawn before the mark so that the mark lies on
        // top.
        panel.Canvas3D()->EllipseAtZ(x - 3, y - 3, x + 4, y + 4, 0);
        marks.DrawMark(i, colors[i], p, texts[i]);
    }
}

TEST_F(MarksTest, PictureOfMarks)
{
    // The same sheet goes through two canvas classes, each compared with its own stored picture.
    const struct {
        const char* canvas;
        const char* golden;
    } cases[] = {{"TZebCanvas3D", "marks"}, {"TGDIPlusCanvas", "marks_gdiplus"}};
    for (const auto& c : cases) {
        TTestPanel panel(nullptr);
        panel.SetCanvasClassName(c.canvas);
        panel.SetBounds(0, 0, 420, 100);
        panel.SetColor(clWhite);
        panel.SetBevelOuter(bvNone);
        panel.SetView3D(false);
        // The sheet takes its canvas from the panel it is given, so the class name set above
        // decides what draws it.
        panel.Content = [](TTestPanel& p, const TRect&) { DrawMarksSheet(p); };
        TBitmap window;
        testkit::RenderToBitmap(panel, window);
        testsupport::ExpectMatchesGolden(window, CoreGoldenDir, c.golden);
    }
}

}  // namespace
