// The radial-sweep triangulator on its own: small fixed cases (orientation, the sweep's diagonal,
// duplicates, points on one line) and seeded clouds checked for a valid triangulation whose area
// equals the convex hull's as an independent tool measures it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "chart/series_ext/grid3d/Triangulator.h"
#include "tests/support/Python.h"
#include "tests/support/TempName.h"

namespace {

struct TPt {
    double x, y;
};

// Points 0 .. N-1 triangulated as the surface series does: indices 1 .. N, index N (and 0) naming
// point 0, through a map that a duplicate's removal rewrites instead of the points.
struct TSweep {
    std::vector<TPt> points;
    std::vector<int> map;
    std::vector<std::pair<int, int>> removals;
    TTriangulator tri;
    bool ok = false;

    explicit TSweep(std::vector<TPt> pts, bool improve = true) : points(std::move(pts))
    {
        const int n = static_cast<int>(points.size());
        map.resize(static_cast<size_t>(n) + 1);
        for (int i = 0; i < n; ++i) map[static_cast<size_t>(i)] = i;
        map[static_cast<size_t>(n)] = 0;
        tri.OnGetX = [this](int i) { return points[static_cast<size_t>(map[static_cast<size_t>(i)])].x; };
        tri.OnGetY = [this](int i) { return points[static_cast<size_t>(map[static_cast<size_t>(i)])].y; };
        tri.OnRemovePoint = [this](int target, int source) {
            removals.emplace_back(target, source);
            map[static_cast<size_t>(target)] = map[static_cast<size_t>(source)];
        };
        tri.Improve = improve;
        ok = tri.Triangulate(n + 1);
    }
    // Point indices of triangle t.
    std::array<int, 3> Triangle(int t) const
    {
        const auto& v = tri.Triangle(t);
        return {map[static_cast<size_t>(v[0])], map[static_cast<size_t>(v[1])], map[static_cast<size_t>(v[2])]};
    }
    double SignedArea(int t) const
    {
        const auto v = Triangle(t);
        const TPt &a = points[static_cast<size_t>(v[0])], &b = points[static_cast<size_t>(v[1])],
                  &c = points[static_cast<size_t>(v[2])];
        return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
};

std::vector<TPt> SeededCloud(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-500, 500);
    std::vector<TPt> points;
    for (int i = 0; i < count; ++i) points.push_back({coordinate(random), coordinate(random)});
    return points;
}

// The hull area of the points by scipy's ConvexHull, or, where scipy is missing, by a monotone
// chain written in python apart from the code under test.
double ReferenceHullArea(const std::vector<TPt>& points)
{
    const std::string file = testsupport::UniqueTempPath("tv_hull", ".txt").string();
    {
        std::ofstream out(file);
        out.precision(17);
        for (const TPt& p : points) out << p.x << ' ' << p.y << '\n';
    }
    std::string python = testsupport::PythonWith("scipy.spatial");
    const char* script = python.empty() ? R"(import sys
pts = sorted(tuple(map(float, l.split())) for l in open(sys.argv[1]) if l.strip())
def half(seq):
    h = []
    for p in seq:
        while len(h) >= 2 and (h[-1][0]-h[-2][0])*(p[1]-h[-2][1]) - (h[-1][1]-h[-2][1])*(p[0]-h[-2][0]) <= 0:
            h.pop()
        h.append(p)
    return h
hull = half(pts)[:-1] + half(pts[::-1])[:-1]
a = sum(hull[i][0]*hull[(i+1)%len(hull)][1] - hull[(i+1)%len(hull)][0]*hull[i][1] for i in range(len(hull)))
print(repr(abs(a)/2))
)"
                                        : R"(import sys
import numpy as np
from scipy.spatial import ConvexHull
print(repr(ConvexHull(np.loadtxt(sys.argv[1])).volume))
)";
    if (python.empty()) python = "python3";
    const std::string out = testsupport::RunPython(python, script, {file});
    std::remove(file.c_str());
    return out.empty() ? -1 : std::stod(out);
}

}  // namespace

TEST(Triangulator, SquareKeepsTheDiagonalOfTheSweep)
{
    TSweep s({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.tri.TriangleCount(), 2);
    std::set<std::set<int>> triangles;
    for (int t = 1; t <= 2; ++t) {
        const auto v = s.Triangle(t);
        triangles.insert({v[0], v[1], v[2]});
        EXPECT_GT(s.SignedArea(t), 0) << "counter-clockwise, triangle " << t;
    }
    // The sweep starts from points 1, 2, 3 and adds point 0 across 1-3; the other diagonal is of
    // equal quality, so 1-3 stays.
    EXPECT_EQ(triangles, (std::set<std::set<int>>{{0, 1, 3}, {1, 2, 3}}));
    EXPECT_EQ(s.tri.HullEdgeCount(), 4);
}

TEST(Triangulator, ThreePointsGiveOneCounterClockwiseTriangle)
{
    for (const auto& points : {std::vector<TPt>{{0, 0}, {0, 1}, {1, 0}}, std::vector<TPt>{{0, 0}, {1, 0}, {0, 1}},
                               std::vector<TPt>{{5, 5}, {-3, 2}, {4, -7}}}) {
        TSweep s(points);
        ASSERT_TRUE(s.ok);
        ASSERT_EQ(s.tri.TriangleCount(), 1);
        EXPECT_GT(s.SignedArea(1), 0);
        ASSERT_EQ(s.tri.HullEdgeCount(), 3);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(s.tri.HullEdge(k).Triangle, 1);
            EXPECT_EQ(s.tri.HullEdge(k).End, s.tri.HullEdge(k % 3 + 1).Start) << "a closed chain";
        }
    }
}

TEST(Triangulator, DegenerateInput)
{
    struct Case {
        const char* name;
        std::vector<TPt> points;
        bool ok;
        int triangles;
    };
    for (const Case& c : {
             Case{"three on a line", {{0, 0}, {1, 1}, {2, 2}}, false, 0},
             Case{"five on a line, unsorted", {{4, 0}, {0, 0}, {3, 0}, {1, 0}, {2, 0}}, false, 0},
             Case{"on a line after a duplicate goes", {{0, 0}, {1, 1}, {0, 0}, {3, 3}}, false, 0},
             Case{"two distinct points left", {{0, 0}, {1, 1}, {0, 0}, {1, 1}}, true, 0},
             Case{"all the same", {{2, 2}, {2, 2}, {2, 2}}, true, 0},
             Case{"negative zero equals zero", {{0, 0}, {-0.0, 0}, {1, 0}, {0, 1}}, true, 1},
         }) {
        TSweep s(c.points);
        EXPECT_EQ(s.ok, c.ok) << c.name;
        EXPECT_EQ(s.tri.TriangleCount(), c.triangles) << c.name;
        if (!c.ok) {
            EXPECT_EQ(s.tri.HullEdgeCount(), 0) << c.name << ": no hull of an earlier run stays";
        }
    }
}

TEST(Triangulator, DuplicateIsReplacedByTheLastPoint)
{
    // Point 3 repeats point 1: index 3 takes the last index's point, and only one copy is used.
    TSweep s({{0, 0}, {4, 0}, {0, 4}, {4, 0}, {3, 3}});
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.removals, (std::vector<std::pair<int, int>>{{3, 5}}));
    std::multiset<int> used;
    for (int t = 1; t <= s.tri.TriangleCount(); ++t)
        for (int v : s.Triangle(t)) used.insert(v);
    EXPECT_EQ(used.count(3), 0u);
    for (int v : {0, 1, 2, 4}) EXPECT_GT(used.count(v), 0u) << v;
    EXPECT_EQ(s.tri.TriangleCount(), 2);
}

TEST(Triangulator, SeededCloudsAreValidAndCoverTheHull)
{
    for (const int count : {15, 500, 5000}) {
        for (const bool improve : {true, false}) {
            SCOPED_TRACE(testing::Message() << count << " points, improve " << improve);
            TSweep s(SeededCloud(count, 7u + static_cast<unsigned>(count)), improve);
            ASSERT_TRUE(s.ok);
            // A planar triangulation of N points with H on the hull has 2N - 2 - H triangles.
            const int hull = s.tri.HullEdgeCount();
            EXPECT_EQ(s.tri.TriangleCount(), 2 * count - 2 - hull);
            double area = 0;
            std::map<std::pair<int, int>, int> directed;
            for (int t = 1; t <= s.tri.TriangleCount(); ++t) {
                const double a = s.SignedArea(t);
                ASSERT_GT(a, 0) << "triangle " << t;
                area += a;
                const auto v = s.Triangle(t);
                for (int k = 0; k < 3; ++k) ++directed[{v[static_cast<size_t>(k)], v[static_cast<size_t>((k + 1) % 3)]}];
            }
            // Each directed edge once; an edge without its reverse lies on the hull.
            int open = 0;
            for (const auto& [edge, uses] : directed) {
                ASSERT_EQ(uses, 1) << edge.first << "-" << edge.second;
                if (!directed.count({edge.second, edge.first})) ++open;
            }
            EXPECT_EQ(open, hull);
            for (int k = 1; k <= hull; ++k) {
                const auto& e = s.tri.HullEdge(k);
                const auto v = s.tri.Triangle(e.Triangle);
                EXPECT_TRUE(std::count(v.begin(), v.end(), e.Start) && std::count(v.begin(), v.end(), e.End))
                    << "hull edge " << k << " names a triangle that holds it";
            }
            const double reference = ReferenceHullArea(s.points);
            ASSERT_GT(reference, 0) << "python3 measures the hull";
            EXPECT_NEAR(area, reference, reference * 1e-9);
        }
    }
}
