// Arrows, the lens, anti-aliasing with picture filters and 3-D lettering.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "ToolFixture.h"
#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ZebProcs.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/Text3DTool.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/editor/ChartRoundTrip.h"
#include "tests/support/RegistryCheck.h"

namespace {

// Each class is handed over as its metaclass, so the check needs no object made here. The check
// returns one string per problem, and an empty list means the class passed.
TEST(PictureToolStreams, EveryPublishedPropertySurvivesAssignAndAStreamRoundTrip)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    for (const TMetaClass* cls : {&TArrowTool::StaticClass(), &TMagnifyTool::StaticClass(),
                                  &TAntiAliasTool::StaticClass(), &TText3DTool::StaticClass()}) {
        String all;
        // Problems are joined into one text, so a failure lists them together under the class name
        // instead of stopping at the first.
        for (const String& f : testsupport::CheckStreamedClass(*cls, options)) all += f + "\n";
        EXPECT_TRUE(all.empty()) << cls->ClassName() << ":\n" << all;
    }
}

// ---- arrow ----

class ArrowTest : public ToolTest {
protected:
    // Each coordinate goes through its own setter, so the arrow passes through mixed positions on
    // the way. Tests look at it only after the fourth call.
    void Place(int x0, int y0, int x1, int y1)
    {
        arrow.FromPoint()->SetX(x0);
        arrow.FromPoint()->SetY(y0);
        arrow.ToPoint()->SetX(x1);
        arrow.ToPoint()->SetY(y1);
    }
    // Made while the fixture is constructed, before SetUp runs, with the form as owner. The
    // fixture never deletes it, and the arrow has no chart until a test calls SetParentChart.
    TArrowTool& arrow = *new TArrowTool(form.get());
};

// The turn is about the middle of the two points, not about the tail. From (100,100) to (200,100)
// the middle is (150,100) and the half length 50, so the tail lands on (150,150) and the tip on
// (150,50). Y grows downwards on the canvas, which makes the smaller Y the upper end.
TEST_F(ArrowTest, AQuarterTurnPointsARightwardArrowUpAboutItsMiddle)
{
    arrow.SetParentChart(&chart);
    Place(100, 100, 200, 100);
    arrow.SetAngle(90);
    TPoint tail, tip;
    arrow.ArrowEnds(tail, tip);
    EXPECT_EQ(tail, (TPoint{150, 150}));
    EXPECT_EQ(tip, (TPoint{150, 50}));
    const auto polygons = Record().Calls("Polygon");
    ASSERT_EQ(polygons.size(), 1u);
    // The spaces around the pair make it match one whole point, where a bare "150,50" could also
    // be found inside a longer number such as 1150,50.
    EXPECT_NE(polygons[0].find(" 150,50 "), std::string::npos) << polygons[0];
}

// With both ends on one point the arrow has no direction to draw along. The flat and the 3-D view
// are tried separately because a 3-D arrow is drawn through DrawArrowAtZ rather than as a flat
// polygon.
TEST_F(ArrowTest, EqualEndsDrawNothing)
{
    arrow.SetParentChart(&chart);
    Place(120, 80, 120, 80);
    for (bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3-D" : "flat");
        chart.SetView3D(view3D);
        arrow.SetActive(false);
        // Polygons are counted first with the arrow switched off, so whatever the rest of the
        // chart draws in this view is not taken for the arrow.
        const size_t others = Record().Calls("Polygon").size();
        arrow.SetActive(true);
        const TRecordingCanvas& canvas = Record();
        EXPECT_EQ(canvas.Calls("Polygon").size(), others);
        EXPECT_TRUE(canvas.Calls("DrawArrowAtZ").empty());
    }
}

// Width, height, Z and percent are given different values, so two swapped arguments would change
// the recorded call. The 35 and 25 in it lie five to either side of the Z of 30, and the last
// number is the percent of 40.
TEST_F(ArrowTest, ThreeDimensionalArrowsDrawAtTheirDepthUnlessFlat)
{
    arrow.SetParentChart(&chart);
    Place(100, 100, 200, 150);
    arrow.SetZ(30);
    arrow.SetWidth(16);
    arrow.SetHeight(12);
    arrow.SetPercent(40);
    chart.SetView3D(true);
    auto calls = Record().Calls("DrawArrowAtZ");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "DrawArrowAtZ(true,100,100,200,150,16,12,35,25,40)");
    // Draw2D takes the arrow off the depth path although the chart itself is still in 3-D. With
    // the fill switched off as well, its shape has to show up as LineTo calls.
    arrow.SetDraw2D(true);
    arrow.SetFilled(false);
    const TRecordingCanvas& flat = Record();
    EXPECT_TRUE(flat.Calls("DrawArrowAtZ").empty());
    EXPECT_FALSE(flat.Calls("LineTo").empty()) << "an outline";
}

// Changing a coordinate of a point object has to reach the chart, though the test never touches
// the tool itself. The message loop is pumped before counting because the repaint may wait there,
// and more than one paint is accepted.
TEST_F(ArrowTest, ThePointsRepaintTheChartAndCopyWithTheTool)
{
    arrow.SetParentChart(&chart);
    // A frame is drawn before the counter is attached, so this first drawing is not counted.
    Frame();
    int paints = 0;
    chart.SetOnAfterDraw(TNotifyEvent([&](TObject*) { ++paints; }));
    arrow.ToPoint()->SetX(40);
    testkit::Pump();
    EXPECT_GE(paints, 1);
    TOwnedPtr<TArrowTool> copy(new TArrowTool(nullptr));
    arrow.SetAngle(30);
    copy->Assign(&arrow);
    EXPECT_EQ(copy->ToPoint()->X(), 40);
    EXPECT_EQ(copy->Angle(), 30);
    // Assign must copy the coordinates into the point the copy already owns. If the pointer were
    // shared, moving one arrow would move the other, and both tools would refer to one object.
    EXPECT_NE(copy->ToPoint(), arrow.ToPoint());
}

// ---- magnify ----

class MagnifyTest : public ToolTest {
protected:
    // The box covers 100 to 200 across and 80 to 180 down, so its middle is (150,130), the point
    // the wheel and pixel tests use. The closing frame draws the lens once before a test sends it
    // input.
    void SetUp() override
    {
        ToolTest::SetUp();
        lens.SetParentChart(&chart);
        lens.SetLeft(100);
        lens.SetTop(80);
        lens.SetWidth(100);
        lens.SetHeight(100);
        Frame();
    }
    TMagnifyTool& lens = *new TMagnifyTool(form.get());
};

// A turn adds or subtracts the size of the wheel zoom and then clamps to 0.001 to 100: 98 + 5 =
// 103 becomes 100, and 3 - 5 = -2 becomes 0.001. The lower limit stays above zero. Points outside
// the box and a wheel zoom of 0 leave the percent alone.
TEST_F(MagnifyTest, TheWheelStepsTheEnlargementWithinItsLimitsInsideTheBox)
{
    struct Case {
        const char* name;
        double percent;
        int wheelZoom;
        TToolWheelKind kind;
        int delta, x, y;
        double expected;
    };
    // The last case sends the step kind in place of the turn. It has to be ignored, or a wheel
    // movement reported as a turn and then as a step would change the percent twice.
    const Case cases[] = {
        {"up", 50, 5, twkTurn, 120, 150, 130, 55},
        {"up stops at 100", 98, 5, twkTurn, 120, 150, 130, 100},
        {"down", 50, 5, twkTurn, -120, 150, 130, 45},
        {"down stops at 0.001", 3, 5, twkTurn, -120, 150, 130, 0.001},
        {"a negative step counts by its size", 50, -5, twkTurn, 120, 150, 130, 55},
        {"no wheel zoom", 50, 0, twkTurn, 120, 150, 130, 50},
        {"outside the box", 50, 5, twkTurn, 120, 20, 20, 50},
        {"the steps after the turn", 50, 5, twkStepUp, 1, 150, 130, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Percent and wheel zoom are set anew for each case, so no case depends on the result of
        // the one before.
        lens.SetPercent(c.percent);
        lens.SetWheelZoom(c.wheelZoom);
        lens.HandleWheel(c.kind, c.delta, c.x, c.y);
        EXPECT_DOUBLE_EQ(lens.Percent(), c.expected);
    }
}

// The box is 100 by 100, so its corner sits 50 pixels left of and above the mouse: (200,150) gives
// (150,100), and (230,170) gives (180,120). The same rule must hold while the button is down.
TEST_F(MagnifyTest, FollowingTheMouseCentresTheBoxAndStartsNoDrag)
{
    lens.SetFollowMouse(true);
    testkit::MouseMove(chart, 200, 150);
    EXPECT_EQ(lens.Left(), 150);
    EXPECT_EQ(lens.Top(), 100);
    testkit::MouseDown(chart, mbLeft, 200, 150);
    testkit::MouseMove(chart, 230, 170);
    EXPECT_EQ(lens.Left(), 180);
    EXPECT_EQ(lens.Top(), 120);
    testkit::MouseUp(chart, mbLeft, 230, 170);
    // An unchanged width shows that the press and move did not resize the lens either.
    EXPECT_EQ(lens.Width(), 100);
}

// The first recording shows that the lens normally makes exactly one DrawGraphic call. Without
// that, the empty list at the end could also mean the lens never draws in this setup.
TEST_F(MagnifyTest, NoLensWhileAMetafileIsRecorded)
{
    EXPECT_EQ(Record().Calls("DrawGraphic").size(), 1u);
    recording = std::make_unique<TRecordingCanvas>(400, 300);
    recording->SetMetafiling(true);
    // ExchangeCanvas hands back the chart's current canvas. It is put back right after rendering,
    // because the recording belongs to the fixture and the chart must not go on using it as its
    // own.
    TCanvas3D* own = chart.ExchangeCanvas(recording.get());
    chart.RenderTo(recording->Bitmap().Canvas(), chart.GetPanelRect());
    chart.ExchangeCanvas(own);
    EXPECT_TRUE(recording->Calls("DrawGraphic").empty());
}

// At 100 percent the source area shrinks to the single pixel in the middle of the box, 100 + 50
// across and 80 + 50 down, and that one colour fills the lens.
TEST_F(MagnifyTest, AtAHundredPercentTheLensShowsItsMiddlePixel)
{
    // The frame would otherwise add its own colour to the picture.
    lens.Pen()->SetVisible(false);
    // The reference colour must come from the chart without the lens, so the tool is off for the
    // first bitmap and on again for the second.
    lens.SetActive(false);
    const std::unique_ptr<TBitmap> plain(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
    const TColor middle = plain->Canvas()->Pixels(150, 130);
    lens.SetActive(true);
    lens.SetPercent(100);
    const std::unique_ptr<TBitmap> lensed(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
    // Nine by nine samples, from 105 to 185 across and 85 to 165 down, stay inside the box and off
    // its border.
    for (int y = 85; y < 175; y += 10)
        for (int x = 105; x < 195; x += 10) ASSERT_EQ(lensed->Canvas()->Pixels(x, y), middle) << x << "," << y;
}

// ---- anti-alias ----

class AntiAliasTest : public ToolTest {
protected:
    // The tool starts without a chart. Tests that need its canvas installed call SetParentChart
    // themselves, while the streaming test works on the tool alone.
    TAntiAliasTool& tool = *new TAntiAliasTool(form.get());
};

// Attaching the tool makes its canvas the chart's canvas. Switching it off only clears the
// smoothing flag on that canvas, so pointers to the canvas stay good and switching on again needs
// no exchange.
TEST_F(AntiAliasTest, SwitchingOffKeepsTheCanvasAndStopsSmoothing)
{
    tool.SetParentChart(&chart);
    TAntiAliasCanvas* canvas = tool.Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(chart.Canvas3D(), canvas);
    EXPECT_TRUE(canvas->AntiAlias());
    tool.SetActive(false);
    EXPECT_EQ(chart.Canvas3D(), canvas);
    EXPECT_FALSE(canvas->AntiAlias());
    EXPECT_FALSE(tool.AntiAlias());
    tool.SetActive(true);
    EXPECT_TRUE(tool.AntiAlias());
}

// A tool without filters must not write the property at all. With filters, the list has to come
// back with the same classes in the same order and with their own settings, here the red value of
// 40.
TEST_F(AntiAliasTest, FiltersAreStoredOnlyWhenThereAreAny)
{
    auto written = [](TAntiAliasTool& t) {
        TMemoryStream stream;
        WriteComponentToStream(stream, &t);
        // The length is passed explicitly because the stream is binary and may hold zero bytes, at
        // which a plain C string would end. Property names are stored as readable text, so find
        // can look for them.
        return std::string(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    };
    EXPECT_EQ(written(tool).find("FilterItems"), std::string::npos);
    tool.Filters()->Add(TInvertFilter::StaticClass());
    // Add returns the general filter type. The cast is valid because the object was just created
    // from the TColorFilter metaclass.
    static_cast<TColorFilter*>(tool.Filters()->Add(TColorFilter::StaticClass()))->SetRed(40);
    EXPECT_NE(written(tool).find("FilterItems"), std::string::npos);
    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    // Writing leaves the position at the end of the stream, so it has to be rewound before
    // reading.
    stream.Seek(0, soBeginning);
    TOwnedPtr<TAntiAliasTool> copy(new TAntiAliasTool(nullptr));
    ReadComponentFromStream(stream, copy.get());
    ASSERT_EQ(copy->Filters()->Count(), 2);
    // Comparing the addresses of the class objects tests the exact class, which a check for a
    // common base would not.
    EXPECT_EQ(&copy->Filters()->Items(0)->ClassType(), &TInvertFilter::StaticClass());
    EXPECT_EQ(static_cast<TColorFilter*>(copy->Filters()->Items(1))->Red(), 40);
}

// The canvas outlives its tool's stay on the chart. The chart keeps it and the canvas drops its
// pointer back to the tool, whether the tool is detached or destroyed. A pointer left behind would
// be followed by the next frame, which is why a Frame comes after both cases.
TEST_F(AntiAliasTest, TheChartKeepsDrawingWithTheCanvasWhenTheToolGoes)
{
    tool.SetParentChart(&chart);
    TAntiAliasCanvas* canvas = tool.Canvas();
    tool.SetParentChart(nullptr);
    EXPECT_EQ(chart.Canvas3D(), canvas);
    EXPECT_EQ(canvas->Tool(), nullptr);
    EXPECT_NE(tool.Canvas(), canvas) << "the tool starts a canvas of its own";
    Frame();

    // The second half starts with a new tool whose canvas replaces the first one on the chart. The
    // earlier canvas pointer is not used from here on.
    auto* second = new TAntiAliasTool(form.get());
    second->SetParentChart(&chart);
    TAntiAliasCanvas* secondCanvas = second->Canvas();
    EXPECT_EQ(chart.Canvas3D(), secondCanvas);
    // The tool is freed while still attached, the harder of the two cases. Its pointer is dead
    // afterwards, and only the canvas it left with the chart is looked at.
    TObject::Free(second);
    EXPECT_EQ(chart.Canvas3D(), secondCanvas);
    EXPECT_EQ(secondCanvas->Tool(), nullptr);
    Frame();
    const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
    EXPECT_EQ(picture->Width(), 400);
}

// The filter changes pixels of the drawn picture, so even plain background in the corner must come
// out inverted. Disabling the filter leaves it in the list and brings the original colour back.
TEST_F(AntiAliasTest, FiltersWorkOnTheFinishedPicture)
{
    chart.SetColor(clWhite);
    tool.SetParentChart(&chart);
    // A new bitmap is rendered at each call, so the result reflects the filters as they are at
    // that moment.
    auto corner = [&] {
        const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
        return picture->Canvas()->Pixels(2, 2);
    };
    const TColor plain = corner();
    tool.Filters()->Add(TInvertFilter::StaticClass());
    Frame();
    // The mask keeps the three colour bytes and drops the high byte that the complement sets.
    // White, 0xFFFFFF, turns into 0.
    EXPECT_EQ(corner(), static_cast<TColor>(0xFFFFFF & ~static_cast<unsigned>(plain)));
    tool.Filters()->Items(0)->SetEnabled(false);
    Frame();
    EXPECT_EQ(corner(), plain);
}

// ---- 3-D text ----

class Text3DTest : public ToolTest {
protected:
    // The letter tests depend on the shape of the glyphs, so font name and size are fixed here and
    // not left to the defaults.
    void SetUp() override
    {
        ToolTest::SetUp();
        text.SetParentChart(&chart);
        text.Font()->SetName("DejaVu Sans");
        text.Font()->SetSize(40);
    }
    // The outer figures (not holes) and the total of their cut-out counters after a frame.
    void Letters(const String& value, int& outer, int& counters)
    {
        // The figures are built while drawing, so the text is set first and a frame recorded
        // before they are counted.
        text.SetText(value);
        Record();
        outer = counters = 0;
        for (const TText3DTool::TFigure& f : text.Figures())
            if (!f.Hole) ++outer, counters += static_cast<int>(f.Inner.size());
    }
    // Starts from a rectangle turned inside out, so the first point replaces its four sides.
    // Without figures that inverted rectangle is returned, and callers therefore need a text that
    // has been drawn.
    TRect Bounds() const
    {
        TRect r{100000, 100000, -100000, -100000};
        for (const TText3DTool::TFigure& f : text.Figures())
            for (TPoint p : f.Points) {
                r.Left = std::min(r.Left, p.X), r.Top = std::min(r.Top, p.Y);
                r.Right = std::max(r.Right, p.X), r.Bottom = std::max(r.Bottom, p.Y);
            }
        return r;
    }
    TText3DTool& text = *new TText3DTool(form.get());
};

// A letter is one outer figure that carries its holes in Inner. "OB" has two outer figures and 1 +
// 2 = 3 counters, which shows that holes go to the right letter in a longer text as well.
TEST_F(Text3DTest, EveryCounterOfALetterIsCutOut)
{
    struct Case {
        const char* text;
        int outer, counters;
    };
    const Case cases[] = {{"O", 1, 1}, {"B", 1, 2}, {"8", 1, 2}, {"I", 1, 0}, {"OB", 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int outer = 0, counters = 0;
        Letters(c.text, outer, counters);
        EXPECT_EQ(outer, c.outer);
        EXPECT_EQ(counters, c.counters);
        // The outline pen is hidden: holes are cut from their letter, never drawn themselves.
        EXPECT_EQ(recording->Calls("Polygon").size(), static_cast<size_t>(c.outer));
    }
    // With the outline pen visible the holes get outlines of their own: one polygon for the letter
    // B and two for its counters make 3.
    text.Font()->OutLine()->SetVisible(true);
    int outer = 0, counters = 0;
    Letters("B", outer, counters);
    EXPECT_EQ(recording->Calls("Polygon").size(), 3u) << "the counters outlined too";
}

// No polygon in the whole frame also means the chart draws none itself here, and the exact polygon
// counts of the letter test rely on that.
TEST_F(Text3DTest, AnEmptyTextDrawsNothing)
{
    int outer = 0, counters = 0;
    Letters("", outer, counters);
    EXPECT_TRUE(text.Figures().empty());
    EXPECT_TRUE(recording->Calls("Polygon").empty());
}

// Outlines are kept between frames, and LayoutNeeded tells whether the next drawing must build
// them again. The text's own angle and its position change the points and raise the flag; drawing
// clears it. Rotation turns the view instead, so the kept points remain valid.
TEST_F(Text3DTest, ANewAngleOrPlaceTakesTheOutlinesAgain)
{
    int outer = 0, counters = 0;
    // Three wide letters make the text clearly wider than high, so a quarter turn can be
    // recognised by the two sizes changing places.
    Letters("WWW", outer, counters);
    const TRect level = Bounds();
    EXPECT_GT(level.Width(), level.Height());
    EXPECT_FALSE(text.LayoutNeeded());
    text.SetAngle(90);
    EXPECT_TRUE(text.LayoutNeeded());
    Record();
    const TRect turned = Bounds();
    EXPECT_GT(turned.Height(), turned.Width());
    text.Position()->SetX(150);
    EXPECT_TRUE(text.LayoutNeeded());
    Record();
    // The outlines move as far as the position does. A shift of 100 on reaching 150 means the text
    // started at 50, and the 2 pixels of slack allow for rounding of the points.
    EXPECT_NEAR(Bounds().Left - turned.Left, 100, 2);
    text.Rotation()->SetX(20);
    EXPECT_FALSE(text.LayoutNeeded()) << "a turn of the view keeps the outlines";
}

// To draw turned text the tool changes the chart's view for a while and must restore it. It has to
// do so without asking for a repaint, or each frame would cause the next one and the chart would
// never come to rest.
TEST_F(Text3DTest, TheViewsAnglesComeBackAfterDrawing)
{
    chart.SetView3D(true);
    TView3DOptions& view = *chart.View3DOptions();
    view.SetOrthogonal(false);
    view.SetRotation(345);
    view.SetElevation(340);
    text.SetText("Z");
    text.Rotation()->SetX(10);
    text.Rotation()->SetY(5);
    text.Rotation()->SetZ(30);
    // Drawing and pumping here uses up the repaints requested by the setters above, so that they
    // are not counted later.
    Frame();
    testkit::Pump();
    int paints = 0;
    chart.SetOnAfterDraw(TNotifyEvent([&](TObject*) { ++paints; }));
    const TRecordingCanvas& canvas = Record();
    EXPECT_EQ(view.Rotation(), 345);
    EXPECT_EQ(view.Elevation(), 340);
    EXPECT_EQ(view.Tilt(), 0);
    EXPECT_GE(canvas.Calls("SetupProjection").size(), 3u) << "turned for the text, then back";
    // Record draws the chart and may itself have raised the counter. It is reset so that only
    // paints requested during that drawing remain to be seen.
    paints = 0;
    testkit::Pump();
    EXPECT_EQ(paints, 0) << "drawing asked for no new frame";
}

// ---- pictures ----

TEST_F(ToolTest, ArrowsTextAndLensAsUsersSeeThem)
{
    // Three pictures are taken from one chart: arrows, then text, then the lens. Tools are
    // switched off between pictures so that they do not show up in the next one.
    chart.SetView3D(true);
    chart.View3DOptions()->SetOrthogonal(false);
    chart.View3DOptions()->SetRotation(340);
    chart.View3DOptions()->SetElevation(345);
    chart.View3DOptions()->SetPerspective(50);
    auto* series = new TLineSeries(form.get());
    // The values come from a fixed formula, so the line has the same shape at each run; the first
    // point is 40.
    for (int i = 0; i < 12; ++i) series->InsertXY(i, 40 + 30 * std::sin(i * 0.7) + i * 3);
    series->SetParentChart(&chart);
    auto* a = new TArrowTool(form.get());
    a->SetParentChart(&chart);
    a->FromPoint()->SetX(60), a->FromPoint()->SetY(200), a->ToPoint()->SetX(300), a->ToPoint()->SetY(80);
    a->SetWidth(40), a->SetHeight(40), a->SetZ(20);
    a->Gradient()->SetVisible(true);
    a->Gradient()->SetEndColor(clRed);
    auto* b = new TArrowTool(form.get());
    b->SetParentChart(&chart);
    b->FromPoint()->SetX(80), b->FromPoint()->SetY(60), b->ToPoint()->SetX(240), b->ToPoint()->SetY(230);
    b->SetAngle(30);
    b->Gradient()->SetVisible(true);
    b->Gradient()->SetEndColor(clBlue);
    b->SetTransparency(30);
    ExpectPicture("arrows_3d");
    // The arrows are switched off and not freed, because the first one is needed again under the
    // lens.
    a->SetActive(false), b->SetActive(false);

    auto* t = new TText3DTool(form.get());
    t->SetParentChart(&chart);
    // The line break makes the picture cover text of two lines as well.
    t->SetText(String("Tilt") + LineBreakChar + "3-D");
    t->Font()->SetName("DejaVu Sans");
    t->Font()->SetSize(44);
    t->Font()->SetStyle({fsBold});
    t->Font()->SetColor(clNavy);
    t->Font()->Shadow()->SetVisible(true);
    t->Font()->Shadow()->SetSize(4);
    t->Font()->OutLine()->SetVisible(true);
    t->Font()->OutLine()->SetColor(clYellow);
    t->Position()->SetX(80), t->Position()->SetY(70);
    t->Rotation()->SetX(20), t->Rotation()->SetZ(10);
    t->SetAngle(8);
    ExpectPicture("text_3d");
    t->SetActive(false);

    // The lens picture is taken in the flat view, so the 3-D settings made at the start no longer
    // affect it.
    chart.SetView3D(false);
    auto* lens = new TMagnifyTool(form.get());
    lens->SetParentChart(&chart);
    lens->SetLeft(150), lens->SetTop(90), lens->SetWidth(120), lens->SetHeight(120);
    lens->SetCircled(true);
    lens->Pen()->SetWidth(2);
    // The first arrow runs from (60,200) to (300,80) and crosses the lens box of 150 to 270 by 90
    // to 210, which gives the lens a clear edge to enlarge.
    a->SetActive(true);
    a->SetZ(0);
    ExpectPicture("lens_round");
}

}  // namespace
