// Contouring of single cells (the triangle case table, crossings, band polygons) and the chaining
// of segments into level lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "chart/series_ext/grid3d/LevelDifs.h"
#include "tests/support/Python.h"

namespace {

// One cell A (0, 0), C (1, 0), B (0, 1), D (1, 1) with the heights given in the order A, C, D, B.
struct TCell {
    // One index serves all three arrays, running round the cell: 0 is A, 1 is C, 2 is D, 3 is B.
    // difs is handed these arrays, so it stays declared below them: members are initialised in
    // declaration order, and y holds its heights by then.
    double x[4] = {0, 1, 1, 0};
    double z[4] = {0, 0, 1, 1};
    double y[4];
    TLevelDifs difs;
    TCell(double a, double c, double d, double b, double minLevel = -1e9, double maxLevel = 1e9)
        : y{a, c, d, b}, difs(x, y, z, minLevel, maxLevel)
    {
    }
    // The nodes go in as A, C, B, D, row by row, while the arrays run round the cell; hence 3
    // before 2.
    bool Prepare() { return difs.PrepareCell(0, 1, 3, 2); }
    // Prepare() has to come first: ContourCell takes only a level and works on the cell prepared
    // last.
    std::vector<std::pair<TLevelPoint, TLevelPoint>> Segments(double level)
    {
        std::vector<std::pair<TLevelPoint, TLevelPoint>> out;
        difs.ContourCell([&](const TLevelPoint& p, const TLevelPoint& q) { out.emplace_back(p, q); }, level);
        return out;
    }
};

TEST(LevelDifs, StraightCrossingChainsIntoOneLineOfThreePoints)
{
    // A ramp along Z with its centre at 5, exactly on the level. The triangles on C-D and B-A each
    // give a segment from their edge to the centre, and the chain joins the two there.
    TCell cell(0, 0, 10, 10);
    ASSERT_TRUE(cell.Prepare());
    const auto segments = cell.Segments(5);
    TLevelLineChain chain;
    for (const auto& [p, q] : segments) {
        EXPECT_DOUBLE_EQ(p.Z, 0.5);
        EXPECT_DOUBLE_EQ(q.Z, 0.5);
        chain.Add(p, q);
    }
    const TLevelSegments lines = chain.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0][1].X, 0.5) << "through the centre";
}

TEST(LevelDifs, LevelThroughCornersUsesTheVertices)
{
    struct Case {
        const char* name;
        double a, c, d, b, level;
        int segments;
    };
    // The centre has the mean height. On the diagonal case it is 5 too, so each half of A-D is
    // reported by both triangles beside it: 4 segments. In the last case it is 3.75, and only the
    // two triangles at D are cut, for example from (1, 0.5) on C-D to (0.6, 0.6) on the diagonal.
    for (const Case k : {Case{"one corner on the level", 5, 0, 0, 0, 5, 0},
                         Case{"two corners on the level, rest below", 5, 5, 0, 0, 5, 1},
                         Case{"diagonal corners on the level", 5, 0, 5, 10, 5, 4},
                         Case{"flat cell on the level: its edges", 5, 5, 5, 5, 5, 4},
                         Case{"corner on the level, opposite above", 5, 0, 10, 0, 5, 2}}) {
        SCOPED_TRACE(k.name);
        TCell cell(k.a, k.c, k.d, k.b);
        ASSERT_TRUE(cell.Prepare());
        const auto segments = cell.Segments(k.level);
        EXPECT_EQ(static_cast<int>(segments.size()), k.segments);
        for (const auto& [p, q] : segments) {
            // Every end is a vertex of the cell or a crossing on its edges or diagonals.
            EXPECT_GE(p.X, 0);
            EXPECT_LE(p.X, 1);
            EXPECT_GE(q.Z, 0);
            EXPECT_LE(q.Z, 1);
        }
    }
}

TEST(LevelDifs, CellsOutsideTheLevelsAreRejected)
{
    // Rejected because the lowest height, 11, is above the top level 10; in the next line the
    // highest, -1, is below the bottom level 0.
    EXPECT_FALSE(TCell(11, 12, 13, 14, 0, 10).Prepare());
    EXPECT_FALSE(TCell(-4, -3, -2, -1, 0, 10).Prepare());
    // The bounds are inclusive: one corner exactly at the lowest level is enough to keep the cell.
    EXPECT_TRUE(TCell(-4, -3, -2, 0, 0, 10).Prepare());
}

TEST(LevelDifs, EndsWithinTheToleranceChain)
{
    struct Case {
        double offset;
        int lines;
    };
    // The offset applies to both axes, so the ends are about 1.4e-4 apart in the first case and
    // still join, and about 2.8e-4 in the second, which starts a new line.
    for (const Case k : {Case{1e-4, 1}, Case{2e-4, 2}}) {
        SCOPED_TRACE(k.offset);
        TLevelLineChain chain;
        chain.Add({0, 0}, {1, 1});
        chain.Add({1 + k.offset, 1 + k.offset}, {2, 2});
        EXPECT_EQ(chain.LineCount(), k.lines);
    }
}

// A crossing at an infinite height is no number: it meets no line, and chains as a line of its own.
TEST(LevelDifs, EndsOfNoNumberChainApart)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    TLevelLineChain chain;
    chain.Add({0, 0}, {1, 1});
    // A NaN coordinate compares false with everything, so neither end can be found within the
    // tolerance of another point.
    chain.Add({nan, 0}, {0, nan});
    // The finite end (1, 1) still joins the first line, so only the segment before this one stays
    // apart.
    chain.Add({nan, nan}, {1, 1});
    EXPECT_EQ(chain.LineCount(), 2);
}

TEST(LevelDifs, ASegmentBetweenTwoLinesMergesThem)
{
    TLevelLineChain chain;
    chain.Add({0, 0}, {1, 0});
    chain.Add({3, 0}, {4, 0});
    // Touches the last point of one line and the first of the other. Each shared point is kept
    // once, leaving X 0, 1, 3, 4 in the direction of the first line.
    chain.Add({1, 0}, {3, 0});
    const TLevelSegments lines = chain.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 4u);
    EXPECT_DOUBLE_EQ(lines[0].front().X, 0);
    EXPECT_DOUBLE_EQ(lines[0].back().X, 4);
}

TEST(LevelDifs, FirstLineInListOrderTakesASharedEnd)
{
    TLevelLineChain chain;
    chain.Add({0, 0}, {1, 0});
    chain.Add({2, 0}, {1, 0});  // meets line 0's last point: appended there
    chain.Add({5, 5}, {6, 6});
    chain.Add({2, 0}, {3, 0});  // meets line 0's new end
    const TLevelSegments lines = chain.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 4u);
    EXPECT_DOUBLE_EQ(lines[1][0].X, 5);
}

TEST(LevelDifs, BandPolygons)
{
    struct Case {
        const char* name;
        double upper, lower;
        int polygons, points;  // points: of every polygon when all have the same count, else 0
    };
    // With the centre at 5, the band 4 to 6 cuts the triangles on A-C and D-B to 3 points each,
    // but those on C-D and B-A to 5: the centre and two crossings at each level. The counts
    // differ, so that case has points 0.
    for (const Case k : {Case{"band holds every height", 20, -1, 4, 3}, Case{"band above every height", 30, 20, 0, 0},
                         Case{"band below every height", -1, -5, 0, 0}, Case{"middle band", 6, 4, 4, 0}}) {
        SCOPED_TRACE(k.name);
        TCell cell(0, 0, 10, 10);
        ASSERT_TRUE(cell.Prepare());
        int polygons = 0;
        // The upper level is passed before the lower one.
        cell.difs.BandPolygons(
            [&](std::span<const TBandPoint> points) {
                ++polygons;
                EXPECT_GE(points.size(), 3u);
                EXPECT_LE(points.size(), 5u);
                if (k.points) {
                    EXPECT_EQ(static_cast<int>(points.size()), k.points);
                }
                for (const TBandPoint& p : points) {
                    // The slack covers the rounding of interpolated heights at the band's limits.
                    EXPECT_GE(p.Y, k.lower - 1e-12);
                    EXPECT_LE(p.Y, k.upper + 1e-12);
                }
            },
            k.upper, k.lower);
        EXPECT_EQ(polygons, k.polygons);
    }
}

TEST(LevelDifs, CrossingsAreLinearInterpolations)
{
    // A ramp along X: A and B at 0, C and D at 8; level 2 crosses every edge along X at x = 0.25.
    TCell cell(0, 8, 8, 0);
    ASSERT_TRUE(cell.Prepare());
    // The diagonals agree with the edges: the centre is at height 4 and x = 0.5, so level 2 lies
    // halfway from A to it, again at x = 0.25.
    for (const auto& [p, q] : cell.Segments(2)) {
        EXPECT_NEAR(p.X, 0.25, 1e-12);
        EXPECT_NEAR(q.X, 0.25, 1e-12);
    }
}

// Every crossing of a grid of uneven spacing and heights, at levels between its nodes' heights,
// against numpy's interpolation along the edges of each cell's four triangles round its centre.
TEST(LevelDifs, CrossingsMatchNumpy)
{
    constexpr int nx = 9, nz = 7;
    std::vector<double> x(nx * nz), y(nx * nz), z(nx * nz);
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const int k = i + j * nx;
            // The steps grow, 1.6, 1.8, 2.0 and so on, so code that assumed equal spacing would
            // give other crossings.
            x[k] = i * 1.5 + 0.1 * i * i;
            z[k] = j * 0.75 + 0.05 * j * j;
            y[k] = 10 * std::sin(0.7 * i + 0.3) * std::cos(0.5 * j - 0.2) + 0.37 * i - 0.21 * j;
        }
    // No level may equal the height of a node or a cell's centre: the script counts only strict
    // sign changes, while ContourCell also makes segments through vertices on the level, and the
    // two lists would no longer pair up.
    const std::vector<double> levels = {-7.3, -4.1, -1.05, 0.2, 2.9, 5.55, 8.01};
    TLevelDifs difs(x.data(), y.data(), z.data(), -1e9, 1e9);

    std::ostringstream input, ours;
    // 17 significant digits bring every double back unchanged, so both sides interpolate the same
    // numbers.
    input.precision(17);
    ours.precision(17);
    input << nx << ' ' << nz << '\n';
    // Height goes last, since the script reads columns 0 and 1 as the position and column 2 as the
    // height.
    for (int k = 0; k < nx * nz; ++k) input << x[k] << ' ' << z[k] << ' ' << y[k] << '\n';
    for (const double level : levels) input << level << '\n';
    std::vector<std::array<double, 4>> segments;
    // Segments are compared by position in the list, so this nesting of level, row and column has
    // to match the script's loops.
    for (int li = 0; li < static_cast<int>(levels.size()); ++li)
        for (int j = 0; j + 1 < nz; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                const int a = i + j * nx;
                ASSERT_TRUE(difs.PrepareCell(a, a + 1, a + nx, a + nx + 1));
                difs.ContourCell([&](const TLevelPoint& p, const TLevelPoint& q) { segments.push_back({p.X, p.Z, q.X, q.Z}); },
                                 levels[li]);
            }
    const std::string path = testsupport::UniqueTempPath("tv_contour_grid", ".txt").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Python opens it.
    std::ofstream(path) << input.str();
    // Triangles (centre, corner m, corner m+1) with corners A, C, D, B; a crossing on each edge
    // whose ends lie on either side of the level.
    const std::string script = R"(
import sys
import numpy as np
with open(sys.argv[1]) as f:
    nx, nz = map(int, f.readline().split())
    nodes = np.array([list(map(float, f.readline().split())) for _ in range(nx * nz)]).reshape(nz, nx, 3)
    levels = [float(line) for line in f if line.strip()]
a, c, b, d = nodes[:-1, :-1], nodes[:-1, 1:], nodes[1:, :-1], nodes[1:, 1:]
centre = (a + c + b + d) / 4
corners = [a, c, d, b]
for level in levels:
    for j in range(nz - 1):
        for i in range(nx - 1):
            for m in range(4):
                tri = np.array([centre[j, i], corners[m][j, i], corners[(m + 1) % 4][j, i]])
                h = tri[:, 2] - level
                points = []
                for p, q in ((0, 1), (1, 2), (2, 0)):
                    if h[p] * h[q] < 0:
                        t = h[p] / (h[p] - h[q])
                        points.append(tri[p, :2] + t * (tri[q, :2] - tri[p, :2]))
                if len(points) == 2:
                    print(' '.join(repr(float(v)) for v in np.concatenate(points)))
)";
    const std::string python = testsupport::PythonWith("numpy");
    ASSERT_FALSE(python.empty()) << "python3 with numpy is needed here (scripts/install-deps --test installs it)";
    const std::string out = testsupport::RunPython(python, script, {path});
    std::remove(path.c_str());
    std::istringstream lines(out);
    std::vector<std::array<double, 4>> theirs;
    for (std::array<double, 4> s{}; lines >> s[0] >> s[1] >> s[2] >> s[3];) theirs.push_back(s);
    // Equal sizes must be asserted before the loop, which indexes both lists with the same k.
    ASSERT_EQ(theirs.size(), segments.size());
    // Keeps two empty or nearly empty lists from passing as a match.
    ASSERT_GT(segments.size(), 100u);
    for (size_t k = 0; k < segments.size(); ++k) {
        const auto& s = segments[k];
        const auto& t = theirs[k];
        const auto near = [](double u, double v) { return std::abs(u - v) <= 1e-9; };
        const bool same = near(s[0], t[0]) && near(s[1], t[1]) && near(s[2], t[2]) && near(s[3], t[3]);
        // Either end of a segment may come first, so the reversed order counts as equal.
        const bool turned = near(s[0], t[2]) && near(s[1], t[3]) && near(s[2], t[0]) && near(s[3], t[1]);
        EXPECT_TRUE(same || turned) << "segment " << k << ": " << s[0] << ',' << s[1] << " - " << s[2] << ',' << s[3]
                                    << " against " << t[0] << ',' << t[1] << " - " << t[2] << ',' << t[3];
    }
}

}  // namespace
