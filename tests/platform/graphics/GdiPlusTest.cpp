// The antialiased object layer without pixels: start-up, the missing-library switch, statuses,
// fonts, paths and matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/GdiPlus.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Leaves the layer running and present, whatever a test switched.
struct LayerRunning : ::testing::Test {
    void SetUp() override
    {
        // The order counts here as well: a start made while the library is switched to missing
        // would leave the layer stopped.
        tvgdiplus::SetLibraryMissing(false);
        StartGdiPlus();
    }
    // This runs even when an ASSERT ends a test early, so a test may shut the layer down or switch
    // the library off without putting anything back.
    void TearDown() override
    {
        tvgdiplus::SetLibraryMissing(false);
        StartGdiPlus();
    }
};

using GdiPlusLayer = LayerRunning;

TEST_F(GdiPlusLayer, StartsOncePerProcess)
{
    // SetUp has already started the layer; without this shutdown neither start below would reach
    // the engine.
    ShutdownGdiPlus();
    // The counters go on from test to test, so only differences from this copy mean something. It
    // is taken after the shutdown above, which therefore does not count.
    const auto before = tvgdiplus::GetEngineCalls();
    StartGdiPlus();
    StartGdiPlus();
    EXPECT_TRUE(GdiPlusStarted());
    EXPECT_TRUE(GdiPlusAvailable());
    // Two calls of StartGdiPlus make one engine start, and the two shutdowns below likewise make
    // one engine shutdown.
    EXPECT_EQ(tvgdiplus::GetEngineCalls().Startups, before.Startups + 1);
    ShutdownGdiPlus();
    ShutdownGdiPlus();
    EXPECT_FALSE(GdiPlusStarted());
    EXPECT_EQ(tvgdiplus::GetEngineCalls().Shutdowns, before.Shutdowns + 1);
}

TEST_F(GdiPlusLayer, MissingLibraryIsNeverStartedNorShutDown)
{
    // The layer must be down before the switch is thrown, since a running layer stays available in
    // spite of it, as SwitchingMissingLeavesARunningLayerRunning shows.
    ShutdownGdiPlus();
    tvgdiplus::SetLibraryMissing(true);
    const auto before = tvgdiplus::GetEngineCalls();
    StartGdiPlus();
    EXPECT_FALSE(GdiPlusStarted());
    EXPECT_FALSE(GdiPlusAvailable());
    EXPECT_EQ(GenericSansSerifFamily(), nullptr);

    // Objects are not made and answer the status of a layer that is not there, without raising.
    TGPSolidBrush brush(0xFF000000);
    EXPECT_EQ(brush.GetLastStatus(), GdiplusNotInitialized);
    EXPECT_EQ(brush.Clone(), nullptr);
    TBitmap bmp(4, 4, pf32bit);
    TGPGraphics g(bmp.Canvas()->Handle());
    EXPECT_EQ(g.GetLastStatus(), GdiplusNotInitialized);
    EXPECT_EQ(g.ReadAndClearStatus(), GdiplusNotInitialized);
    // Clearing the status on the line before does not make the object usable: the next call
    // answers the same status again.
    EXPECT_EQ(g.FillRectangleI(brush, 0, 0, 4, 4), GdiplusNotInitialized);
    TGPFont font("Arial", 10);
    EXPECT_FALSE(font.IsAvailable());

    // Nothing was started, so this call must not reach the engine either; both counters stay where
    // they were.
    ShutdownGdiPlus();
    EXPECT_EQ(tvgdiplus::GetEngineCalls().Shutdowns, before.Shutdowns);
    EXPECT_EQ(tvgdiplus::GetEngineCalls().Startups, before.Startups);
}

TEST_F(GdiPlusLayer, SwitchingMissingLeavesARunningLayerRunning)
{
    // SetUp has the layer running by now, so the switch can matter only to a later start, and
    // objects are still made.
    tvgdiplus::SetLibraryMissing(true);
    EXPECT_TRUE(GdiPlusAvailable());
    EXPECT_EQ(TGPSolidBrush(0).GetLastStatus(), Ok);
}

TEST(GdiPlusStatus, RaisesTheStatusWithItsText)
{
    // Status 0 is Ok and must pass without an exception.
    EXPECT_NO_THROW(RaiseGdiPlusStatus(0));
    // The message is made of the number and its name. 20 is the last number here with a name; 21
    // and the negative ones get the text for an unknown status.
    const struct {
        int status;
        const char* message;
    } cases[] = {
        {1, "GDI+ Error: 1 Generic Error"},
        {2, "GDI+ Error: 2 Invalid Parameter"},
        {7, "GDI+ Error: 7 Win32 Error"},
        {18, "GDI+ Error: 18 Gdiplus Not Initialized"},
        {20, "GDI+ Error: 20 Property Not Supported"},
        {21, "GDI+ Error: 21 Unknown Status"},
        {-3, "GDI+ Error: -3 Unknown Status"},
        {255, "GDI+ Error: -1 Unknown Status"},  // the number is shown as a signed byte
    };
    for (const auto& c : cases) {
        try {
            RaiseGdiPlusStatus(c.status);
            // Reached only when the call above returns normally, so a status that raises nothing
            // fails the test instead of passing unnoticed.
            ADD_FAILURE() << "no exception for " << c.status;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// Each failing call stores its status; a later success leaves it; nothing is raised.
TEST_F(GdiPlusLayer, LastStatusIsStoredNotRaised)
{
    TBitmap bmp(8, 8, pf32bit);
    TGPGraphics g(bmp.Canvas()->Handle());
    TGPPen pen(0xFF000000, 1);
    TGPLinearGradientBrush linear(MakeRect(0, 0, 8, 8), 0xFFFF0000, 0xFF0000FF, LinearGradientModeHorizontal);
    TGPGraphicsPath path;
    TGPBitmap image(4, 4);
    // All six elements are zero, so the determinant is zero and there is no inverse.
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    // The object is held through the common base class, which lets one loop read the stored status
    // of graphics, pens, brushes, paths, bitmaps and matrices. The functions capture the locals
    // above by reference and act on that same object.
    struct Case {
        const char* what;
        TGdiplusBase* object;
        std::function<TGPStatus()> fail;
        std::function<TGPStatus()> succeed;
    };
    const Case cases[] = {
        {"page unit world", &g, [&] { return g.SetPageUnit(UnitWorld); }, [&] { return g.SetPageUnit(UnitPixel); }},
        {"one-point polyline", &g, [&] { return g.DrawLinesI(pen, nullptr, 1); },
         [&] { return g.DrawLineI(pen, 0, 0, 4, 4); }},
        {"dash style", &pen, [&] { return pen.SetDashStyle(TGPDashStyle(9)); },
         [&] { return pen.SetDashStyle(DashStyleDot); }},
        {"blend out of order", &linear,
         [&] {
             const TGPColor c[2] = {0xFF000000, 0xFFFFFFFF};
             // The positions fall from 0.8 to 0.2, while stops must come in rising order.
             const float p[2] = {0.8f, 0.2f};
             return linear.SetPresetBlend(c, p, 2);
         },
         [&] {
             TGPColor c1, c2;
             return linear.GetLinearColors(c1, c2);
         }},
        {"empty arc", &path, [&] { return path.AddArc(0, 0, 0, 10, 0, 90); }, [&] { return path.AddLine(0, 0, 1, 1); }},
        {"pixel outside", &image,
         [&] {
             TGPColor c;
             // The image is 4 pixels wide, so the valid columns are 0 to 3 and 4 is the first one
             // outside.
             return image.GetPixel(4, 0, c);
         },
         [&] { return image.SetPixel(0, 0, 0xFF00FF00); }},
        {"non-finite turn", &g, [&] { return g.RotateWorldTransform(std::numeric_limits<float>::quiet_NaN()); },
         [&] { return g.RotateWorldTransform(10); }},
        {"singular matrix", &singular, [&] { return singular.Invert(); }, [&] { return singular.Reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share the graphics object, so each begins from a cleared status.
        c.object->ReadAndClearStatus();
        TGPStatus s = Ok;
        EXPECT_NO_THROW(s = c.fail());
        EXPECT_EQ(s, InvalidParameter);
        // The order of these checks is the point: the success must come between the failure and
        // the reading to show that it does not wipe the stored status. Reading with
        // ReadAndClearStatus then hands the failure out once and leaves Ok.
        EXPECT_EQ(c.succeed(), Ok);
        EXPECT_EQ(c.object->GetLastStatus(), InvalidParameter);
        EXPECT_EQ(c.object->ReadAndClearStatus(), InvalidParameter);
        EXPECT_EQ(c.object->GetLastStatus(), Ok);
    }
}

TEST_F(GdiPlusLayer, PresetBlendOfNoColoursChangesNothing)
{
    TGPLinearGradientBrush linear(MakeRect(0, 0, 8, 8), 0xFFFF0000, 0xFF0000FF, LinearGradientModeHorizontal);
    // Colours and positions are valid in themselves, so only the count of zero or the null pointer
    // can be the reason for the refusal.
    const TGPColor colors[2] = {0xFF00FF00, 0xFF00FF00};
    const float positions[2] = {0, 1};
    EXPECT_EQ(linear.SetPresetBlend(colors, positions, 0), InvalidParameter);
    EXPECT_EQ(linear.SetPresetBlend(nullptr, positions, 2), InvalidParameter);
    EXPECT_EQ(linear.GetLastStatus(), InvalidParameter);
    // A refused blend leaves no stops behind, not even a part of them.
    EXPECT_EQ(linear.GetPresetBlendCount(), 0);

    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(0, 0, 8, 8);
    TGPPathGradientBrush radial(ellipse);
    EXPECT_EQ(radial.SetPresetBlend(colors, positions, 0), InvalidParameter);
    EXPECT_EQ(radial.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(radial.GetPresetBlendCount(), 0);

    // The brush still draws its two colours, not the green of the refused blend.
    TGPBitmap bmp(8, 8);
    TGPGraphics g(bmp);
    g.FillRectangleI(linear, 0, 0, 8, 8);
    TGPColor left = 0, right = 0;
    bmp.GetPixel(0, 4, left);
    bmp.GetPixel(7, 4, right);
    // The limits are loose because a pixel does not lie exactly on the gradient's end: seven
    // eighths of the way along, blue has reached about 223 of 255.
    EXPECT_GT(GetRed(left), 200);
    EXPECT_LT(GetGreen(left), 40);
    EXPECT_GT(GetBlue(right), 200);
}

TEST_F(GdiPlusLayer, BlendsAreKeptInTheirOrder)
{
    // The angle of 30 degrees is given here only to be read back below, after a blend has been
    // set.
    TGPLinearGradientBrush linear(MakeRect(0, 0, 8, 8), 0, 0, 30.0f);
    const TGPColor colors[3] = {0xFF0000FF, 0x80FF0000, 0xFFFF0000};
    const float positions[3] = {0, 0.7f, 1};
    ASSERT_EQ(linear.SetPresetBlend(colors, positions, 3), Ok);
    ASSERT_EQ(linear.GetPresetBlendCount(), 3);
    TGPColor c[3];
    float p[3];
    // Room for two stops is too little for three; the call is refused instead of filling in the
    // first two.
    EXPECT_EQ(linear.GetPresetBlend(c, p, 2), InvalidParameter);
    ASSERT_EQ(linear.GetPresetBlend(c, p, 3), Ok);
    EXPECT_EQ(c[1], 0x80FF0000u);
    EXPECT_FLOAT_EQ(p[1], 0.7f);
    EXPECT_FLOAT_EQ(linear.GetAngle(), 30.0f);

    // More than 256 stops are kept whole.
    std::vector<TGPColor> many(300, 0xFF808080);
    std::vector<float> at(300);
    // Dividing by 299, the last index, makes the last position exactly 1, where a blend has to
    // end.
    for (int i = 0; i < 300; ++i) at[std::size_t(i)] = float(i) / 299;
    EXPECT_EQ(linear.SetPresetBlend(many.data(), at.data(), 300), Ok);
    EXPECT_EQ(linear.GetPresetBlendCount(), 300);
}

// ---------- fonts ----------
TEST_F(GdiPlusLayer, FontsByNameFallBackToTheGenericSansSerif)
{
    ASSERT_NE(GenericSansSerifFamily(), nullptr);
    String generic;
    ASSERT_EQ(GenericSansSerifFamily()->GetFamilyName(generic), Ok);
    EXPECT_FALSE(generic.empty());

    // The empty name is treated like any other unknown one.
    const struct {
        const char* name;
        bool known;
    } cases[] = {{"Arial", true},       {"Courier New", true},          {"DS-Digital", true},
                 {"DejaVu Sans", true}, {"No Such Family 8231", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGPFontFamily family(c.name);
        EXPECT_EQ(family.IsAvailable(), c.known);
        // A family has no fallback: an unknown name leaves it unavailable. The font below, made
        // from the same name, is usable all the same.
        EXPECT_EQ(family.GetLastStatus(), c.known ? Ok : FontFamilyNotFound);

        TGPFont font(c.name, 12, FontStyleBold, UnitPoint);
        ASSERT_TRUE(font.IsAvailable());
        // For an unknown name the font is available and yet its status is FontFamilyNotFound, so
        // the status tells that a replacement was taken and IsAvailable tells whether there is a
        // font to draw with.
        EXPECT_EQ(font.GetLastStatus(), c.known ? Ok : FontFamilyNotFound);
        EXPECT_EQ(font.GetStyle(), FontStyleBold);
        EXPECT_FLOAT_EQ(font.GetSize(), 12);
        TGPFontFamily used;
        ASSERT_EQ(font.GetFamily(used), Ok);
        String name;
        used.GetFamilyName(name);
        EXPECT_FALSE(name.empty());
        if (!c.known) {
            // Only a replaced font has its family's name compared; for a known name it is enough
            // that the name is not empty.
            EXPECT_EQ(name, generic);
        }
    }
}

TEST_F(GdiPlusLayer, FontCollectionsListTheirFamilies)
{
    TGPFontCollection installed;
    EXPECT_GT(installed.GetFamilyCount(), 0);
    // Three slots for a request of two: the third must stay empty, which shows that the count
    // limits what is written and not the size of the list.
    std::vector<TGPFontFamily> familySlots(3);
    // Starting at -1 makes it visible that a refused call sets the number found to 0.
    int found = -1;
    EXPECT_EQ(installed.GetFamilies(0, familySlots, found), InvalidParameter);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(installed.GetFamilies(2, {}, found), InvalidParameter);
    ASSERT_EQ(installed.GetFamilies(2, familySlots, found), Ok);
    EXPECT_EQ(installed.GetLastStatus(), Ok);  // every status is stored, success too
    EXPECT_EQ(found, 2);
    EXPECT_TRUE(familySlots[1].IsAvailable());
    EXPECT_FALSE(familySlots[2].IsAvailable());

    // A private collection knows only the fonts given to it.
    TGPPrivateFontCollection own;
    EXPECT_EQ(own.GetFamilyCount(), 0);
    const char junk[] = "not a font";
    // Bytes that are no font are refused with FileNotFound, although no file is involved.
    EXPECT_EQ(own.AddMemoryFont(junk, sizeof junk), FileNotFound);
    RegisterProgramFonts();
    const ResourceBlob* blob = FindResource("fonts/DSEG7Modern-Regular.ttf");
    ASSERT_NE(blob, nullptr);
    ASSERT_EQ(own.AddMemoryFont(blob->Data, int(blob->Size)), Ok);
    ASSERT_EQ(own.GetFamilyCount(), 1);
    // Asking for more families than there are is no error: five are asked for, one exists, and
    // found says how many slots were filled.
    ASSERT_EQ(own.GetFamilies(5, familySlots, found), Ok);
    EXPECT_EQ(found, 1);
    String name;
    // The name comes out of the font itself, so the lookups below do not depend on how the font
    // calls its family.
    familySlots[0].GetFamilyName(name);
    EXPECT_TRUE(TGPFontFamily(name, &own).IsAvailable());
    // Arial is known among the installed fonts, as the test before shows, so this refusal proves
    // that a lookup in a private collection does not go on to the installed ones.
    EXPECT_EQ(TGPFontFamily("Arial", &own).GetLastStatus(), FontFamilyNotFound);
    TGPFont digits(name, 20, FontStyleRegular, UnitPixel, &own);
    // Ok means that the font was found in the collection; a fallback would have left
    // FontFamilyNotFound.
    EXPECT_EQ(digits.GetLastStatus(), Ok);
}

// ---------- paths ----------
std::vector<std::uint8_t> typesOf(const TGPGraphicsPath& p)
{
    // A path has one type byte for each point, so the point count is the size for both this list
    // and that of pointsOf.
    std::vector<std::uint8_t> t(std::size_t(p.GetPointCount()));
    p.GetPathTypes(t.data(), int(t.size()));
    return t;
}

std::vector<TGPPointF> pointsOf(const TGPGraphicsPath& p)
{
    std::vector<TGPPointF> v(std::size_t(p.GetPointCount()));
    p.GetPathPoints(v.data(), int(v.size()));
    return v;
}

TEST_F(GdiPlusLayer, PathTypesComeFromTheFigures)
{
    constexpr std::uint8_t S = PathPointTypeStart, L = PathPointTypeLine, B = PathPointTypeBezier,
                           C = PathPointTypeCloseSubpath;
    const TPoint poly[3] = {{0, 0}, {10, 0}, {10, 10}};
    // The lengths follow from the segments: a Bezier piece adds three points to the one it starts
    // from. An ellipse of four pieces has 1 + 12 = 13, the open curve through three points 1 + 6 =
    // 7, and the closed one, with a third piece back to the start, 1 + 9 = 10. Closing adds no
    // point, only a flag on the figure's last one.
    const struct {
        const char* what;
        std::function<void(TGPGraphicsPath&)> build;
        std::vector<std::uint8_t> types;
    } cases[] = {
        {"rectangle", [](TGPGraphicsPath& p) { p.AddRectangle(MakeRect(1, 2, 3, 4)); }, {S, L, L, L | C}},
        {"ellipse", [](TGPGraphicsPath& p) { p.AddEllipse(0, 0, 10, 6); }, {S, B, B, B, B, B, B, B, B, B, B, B, B | C}},
        {"lines join in an open figure",
         [](TGPGraphicsPath& p) {
             p.AddLine(0, 0, 5, 0);
             p.AddLine(5, 0, 5, 5);  // same point: no joining line
             p.AddLine(6, 6, 9, 9);  // a gap: joined by a line
         },
         {S, L, L, L, L}},
        {"closed figure, then a new one",
         [&](TGPGraphicsPath& p) {
             p.AddLine2I(poly, 3);
             p.CloseFigure();
             // The line begins where the closed figure began, yet it opens a figure of its own;
             // the joining rule holds only for an open figure.
             p.AddLine(0, 0, 1, 1);
         },
         {S, L, L | C, S, L}},
        {"arc after a line",
         [](TGPGraphicsPath& p) {
             p.AddLine(0, 0, 10, 0);
             // At angle 0 the arc begins at (20, 10), while the line ended at (10, 0), so the
             // second line type is the connection between them.
             p.AddArc(0, 0, 20, 20, 0, 90);
         },
         {S, L, L, B, B, B}},
        {"pie", [](TGPGraphicsPath& p) { p.AddPieI(0, 0, 20, 20, 0, 90); }, {S, L, B, B, B | C}},
        {"open curve", [&](TGPGraphicsPath& p) { p.AddCurve2I(poly, 3, 0.5f); }, {S, B, B, B, B, B, B}},
        {"closed curve",
         [&](TGPGraphicsPath& p) { p.AddClosedCurve2I(poly, 3, 0.5f); },
         {S, B, B, B, B, B, B, B, B, B | C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGPGraphicsPath path;
        c.build(path);
        EXPECT_EQ(typesOf(path), c.types);
    }
}

TEST_F(GdiPlusLayer, PathPointsAndTypesRoundTrip)
{
    TGPGraphicsPath path(FillModeWinding);
    path.AddEllipse(5, 5, 30, 20);
    path.AddLine(0, 0, 40, 10);
    path.AddArc(0, 0, 40, 40, 30, 200);
    path.CloseFigure();
    path.AddRectangle(MakeRect(2, 2, 6, 6));
    TGPFontFamily family("Arial");
    // A rectangle without width or height still gives outlines; it serves here as the text's
    // position.
    path.AddString("Ag", &family, FontStyleRegular, 16, MakeRect(10, 10, 0, 0), nullptr);
    // One check covers all the calls above, because a failure stays stored through later
    // successes.
    ASSERT_EQ(path.GetLastStatus(), Ok);

    const auto points = pointsOf(path);
    const auto types = typesOf(path);
    // The figures without the text come to about 30 points, so more than 40 means that the glyph
    // outlines are part of the comparison.
    ASSERT_GT(points.size(), 40u);
    TGPGraphicsPath copy(points.data(), types.data(), int(points.size()));
    EXPECT_EQ(pointsOf(copy), points);
    EXPECT_EQ(typesOf(copy), types);
    TGPRectF a, b;
    path.GetWorldBounds(a);
    copy.GetWorldBounds(b);
    EXPECT_EQ(a, b);

    // Text outlines are closed figures inside the glyphs' box.
    TGPGraphicsPath text;
    text.AddString("I", &family, FontStyleRegular, 20, MakeRect(100, 50, 0, 0), nullptr);
    const auto t = typesOf(text);
    // The test must stop here on an empty list, since front and back need at least one element.
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), PathPointTypeStart);
    EXPECT_TRUE(t.back() & PathPointTypeCloseSubpath);
    TGPRectF box;
    text.GetWorldBounds(box);
    EXPECT_GT(box.X, 100);
    EXPECT_GT(box.Y, 50);
    // The baseline and any space below it have to fit in 1.2 times the size of 20, which puts the
    // limit at 74.
    EXPECT_LT(box.Y + box.Height, 50 + 20 * 1.2f);

    EXPECT_EQ(TGPGraphicsPath(nullptr, nullptr, 3).GetLastStatus(), InvalidParameter);
}

TEST_F(GdiPlusLayer, CardinalCurvesPassThroughTheirPoints)
{
    const TPoint pts[4] = {{10, 40}, {30, 10}, {50, 40}, {70, 10}};
    for (float tension : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(tension);
        TGPGraphicsPath path;
        path.AddCurve2I(pts, 4, tension);
        const auto p = pointsOf(path);
        // Four points make three Bezier pieces, so 1 + 3 * 3 = 10 points, and given point i stands
        // at index 3 * i with two control points between each pair.
        ASSERT_EQ(p.size(), 10u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p[std::size_t(i) * 3], (TGPPointF{float(pts[i].X), float(pts[i].Y)}));
        // The tangent at an inner point runs along its neighbours' chord, scaled by the tension.
        const TGPPointF before = p[2], after = p[4];
        // Point 1 lies at (30, 10) between neighbours at x = 10 and x = 50. At tension 0.5 its
        // control points are 40 / 6, about 6.67, to either side; at tension 0 they fall on the
        // point itself.
        EXPECT_NEAR(after.X - 30, tension / 3 * (50 - 10), 1e-4);
        EXPECT_NEAR(30 - before.X, tension / 3 * (50 - 10), 1e-4);
        // Both neighbours have y = 40, so their chord is level and so is the tangent.
        EXPECT_NEAR(after.Y - 10, 0, 1e-4);
    }
    // Closed: the last segment returns to the first point.
    TGPGraphicsPath closed;
    closed.AddClosedCurve2I(pts, 4, 0.5f);
    const auto c = pointsOf(closed);
    // The closing piece is the fourth: 1 + 4 * 3 = 13 points, with the first one repeated at the
    // end.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c.back(), (TGPPointF{10, 40}));
}

TEST_F(GdiPlusLayer, ArcsAndEllipsesLieOnTheirEllipse)
{
    // Angles are directions from the centre, clockwise with y down.
    const struct {
        // The box of 40 by 20 has its centre at (20, 10), so angle 0 is (40, 10) and 90 is (20,
        // 20), the lowest point. A negative sweep runs the other way: from the top at -90 to the
        // left end.
        float start, sweep;
        TGPPointF first, last;
    } cases[] = {
        {0, 90, {40, 10}, {20, 20}},
        {90, 90, {20, 20}, {0, 10}},
        {-90, -90, {20, 0}, {0, 10}},
        {0, 360, {40, 10}, {40, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TGPGraphicsPath path;
        path.AddArc(0, 0, 40, 20, c.start, c.sweep);
        const auto p = pointsOf(path);
        EXPECT_NEAR(p.front().X, c.first.X, 1e-3);
        EXPECT_NEAR(p.front().Y, c.first.Y, 1e-3);
        EXPECT_NEAR(p.back().X, c.last.X, 1e-3);
        EXPECT_NEAR(p.back().Y, c.last.Y, 1e-3);
    }
    // 45 degrees on a wide ellipse is where the diagonal meets it, not the parameter's point.
    TGPGraphicsPath diag;
    diag.AddArc(0, 0, 40, 20, 0, 45);
    const TGPPointF end = pointsOf(diag).back();
    // Equal distances from the centre both ways mean a true 45 degrees: the arc ends about 8.94
    // right of and below it. Taking 45 degrees as the ellipse's parameter would give 14.14 and
    // 7.07 instead.
    EXPECT_NEAR(end.X - 20, end.Y - 10, 1e-3);
}

// ---------- matrices ----------
TEST_F(GdiPlusLayer, MatrixOrderAndRotationAboutAPoint)
{
    TGPMatrix m;
    m.Translate(10, 0);
    m.Scale(2, 2);  // prepended: runs before the translation
    TGPPointF p{1, 1};
    // The point (1, 1) is first scaled to (2, 2) and then moved to (12, 2).
    m.TransformPoints(&p, 1);
    EXPECT_EQ(p, (TGPPointF{12, 2}));

    TGPMatrix a;
    a.Translate(10, 0);
    // Appended, the scaling comes after the translation: (1, 1) moves to (11, 1) and doubles to
    // (22, 2).
    a.Scale(2, 2, MatrixOrderAppend);
    p = {1, 1};
    a.TransformPoints(&p, 1);
    EXPECT_EQ(p, (TGPPointF{22, 2}));

    // On a fresh matrix there is nothing to come before or after, so both orders must give the
    // same turn; a wrong sequence of the steps inside RotateAt would move the centre.
    for (TGPMatrixOrder order : {MatrixOrderPrepend, MatrixOrderAppend}) {
        TGPMatrix r;
        r.RotateAt(90, {10, 10}, order);
        // The first point is the centre itself and must stay; the second lies ten to its right.
        TGPPointF q[2] = {{10, 10}, {20, 10}};
        r.TransformPoints(q, 2);
        EXPECT_NEAR(q[0].X, 10, 1e-4);
        EXPECT_NEAR(q[0].Y, 10, 1e-4);
        EXPECT_NEAR(q[1].X, 10, 1e-4);  // clockwise on the surface: right becomes down
        EXPECT_NEAR(q[1].Y, 20, 1e-4);
    }
}

}  // namespace
