// Paths read back from the device context: point kinds, flattening and turned text.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/DevicePath.h"

namespace {

// PathData holds one reading of a path as two parallel arrays: types[i] says how points[i] is
// reached, so both must have the same length, which Read checks. The tests count kinds and measure
// extents through it.
struct PathData {
    std::vector<TPoint> points;
    std::vector<Byte> types;
    // Masks the close flag off before comparing, so a closing line stored as PT_LINETO |
    // PT_CLOSEFIGURE still counts as a line. Pass a bare kind: one with the flag set would match
    // nothing.
    int Count(Byte kind) const
    {
        return static_cast<int>(
            std::count_if(types.begin(), types.end(), [&](Byte t) { return (t & ~PT_CLOSEFIGURE) == kind; }));
    }
    int Closed() const
    {
        return static_cast<int>(std::count_if(types.begin(), types.end(), [](Byte t) { return t & PT_CLOSEFIGURE; }));
    }
    // Needs at least one point, since the box starts at points[0]. Right and Bottom are the
    // largest coordinates found, not one past them, so Width() is the distance between the
    // outermost points.
    TRect Bounds() const
    {
        TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
        for (TPoint p : points) {
            r.Left = std::min(r.Left, p.X), r.Top = std::min(r.Top, p.Y);
            r.Right = std::max(r.Right, p.X), r.Bottom = std::max(r.Bottom, p.Y);
        }
        return r;
    }
};

PathData Read(const Surface& s)
{
    PathData d;
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns PathData.
    EXPECT_TRUE(GetPath(s.dc, d.points, d.types));
    EXPECT_EQ(d.points.size(), d.types.size());
    return d;
}

TLogFont BigFont(int escapement = 0)
{
    TLogFont f;
    f.Height = -40;
    f.FaceName = "DejaVu Sans";
    // Angles are in tenths of a degree, so 900 is a quarter turn. Both fields get the same angle
    // so that the glyphs turn with their base line.
    f.Escapement = f.Orientation = escapement;
    return f;
}

TEST(DeviceContextPaths, NoFinishedPathReadsNothing)
{
    Surface s(20, 20);
    // The arrays start with one entry each, so the empty check below shows that a refused reading
    // clears them.
    std::vector<TPoint> points{{1, 1}};
    std::vector<Byte> types{PT_MOVETO};
    EXPECT_FALSE(GetPath(s.dc, points, types));
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(FlattenPath(s.dc));
    s.dc->BeginPath();
    s.dc->Rectangle(1, 1, 5, 5);
    EXPECT_FALSE(GetPath(s.dc, points, types)) << "the bracket is still open";
}

TEST(DeviceContextPaths, ARectangleIsOneClosedFigureOfFourCorners)
{
    Surface s(80, 80);
    s.dc->BeginPath();
    s.dc->Rectangle(10, 20, 50, 60);
    s.dc->EndPath();
    const PathData d = Read(s);
    ASSERT_EQ(d.types.size(), 4u);
    EXPECT_EQ(d.types[0], PT_MOVETO);
    EXPECT_EQ(d.types[1], PT_LINETO);
    EXPECT_EQ(d.types[2], PT_LINETO);
    // The close flag stands for the fourth side, which is why there are four points and no fifth
    // one back at the start.
    EXPECT_EQ(d.types[3], PT_LINETO | PT_CLOSEFIGURE);
    const TRect r = d.Bounds();
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
    EXPECT_NEAR(r.Right, 50, 1);
    EXPECT_NEAR(r.Bottom, 60, 1);
    // Reading leaves the path for the next reader.
    EXPECT_EQ(Read(s).points, d.points);
}

TEST(DeviceContextPaths, AnOHasTwoClosedCurvedFiguresThatFlattenIntoLines)
{
    Surface s(80, 80);
    s.dc->SelectFont(BigFont());
    s.dc->SetBkMode(TRANSPARENT);
    s.dc->BeginPath();
    s.dc->TextOut(10, 10, "O");
    s.dc->EndPath();
    const PathData curved = Read(s);
    EXPECT_EQ(curved.Count(PT_MOVETO), 2) << "the outer ring and the counter";
    EXPECT_EQ(curved.Closed(), 2);
    EXPECT_GT(curved.Count(PT_BEZIERTO), 0);
    // A Bezier curve is stored as two control points and an end point; it starts at the point
    // before them.
    EXPECT_EQ(curved.Count(PT_BEZIERTO) % 3, 0) << "three points a curve";

    ASSERT_TRUE(FlattenPath(s.dc));
    const PathData flat = Read(s);
    EXPECT_EQ(flat.Count(PT_MOVETO), 2);
    EXPECT_EQ(flat.Count(PT_BEZIERTO), 0);
    EXPECT_GT(flat.Count(PT_LINETO), curved.Count(PT_BEZIERTO) / 3);
    const TRect r = flat.Bounds();
    EXPECT_GE(r.Left, 10);
    EXPECT_GE(r.Top, 10);
    EXPECT_GT(r.Width(), 15);
    EXPECT_GT(r.Height(), 20);
}

TEST(DeviceContextPaths, FlatteningKeepsACircleRound)
{
    Surface s(220, 220);
    s.dc->BeginPath();
    s.dc->Ellipse(10, 10, 210, 210);
    s.dc->EndPath();
    ASSERT_TRUE(FlattenPath(s.dc));
    const PathData d = Read(s);
    EXPECT_EQ(d.Count(PT_BEZIERTO), 0);
    ASSERT_GT(d.points.size(), 40u);
    // Points are whole pixels: each lies within rounding of the circle, and so do the middles
    // of the runs between them.
    for (size_t i = 0; i < d.points.size(); ++i) {
        // The modulo pairs the last point with the first, so the closing run is measured too.
        const TPoint a = d.points[i], b = d.points[(i + 1) % d.points.size()];
        // The circle has its centre at (110, 110) and radius 100. A straight run of length L sags
        // by about L * L / 800 at its middle: 20 pixels give 0.5, within the limit of 1.
        const double mx = (a.X + b.X) / 2.0 - 110, my = (a.Y + b.Y) / 2.0 - 110;
        EXPECT_NEAR(std::hypot(a.X - 110.0, a.Y - 110.0), 100, 1.0);
        EXPECT_NEAR(std::hypot(mx, my), 100, 1.0);
    }
}

TEST(DeviceContextPaths, TextInABracketKeepsItsEscapement)
{
    Surface s(200, 200);
    s.dc->SetBkMode(TRANSPARENT);
    auto bounds = [&](int escapement) {
        s.dc->SelectFont(BigFont(escapement));
        // Starting a bracket drops the path of the call before, so each box holds one text only.
        s.dc->BeginPath();
        s.dc->TextOut(100, 150, "WWW");
        s.dc->EndPath();
        return Read(s).Bounds();
    };
    const TRect level = bounds(0), up = bounds(900);
    EXPECT_GT(level.Width(), level.Height());
    EXPECT_GT(up.Height(), up.Width());
    // Counter-clockwise: the text runs up the screen from its point.
    EXPECT_LE(up.Bottom, 151);
    // Screen y grows downwards: were the level text 120 wide, the turned one would have to reach
    // above row 90.
    EXPECT_LT(up.Top, 150 - level.Width() / 2);
}

}  // namespace
