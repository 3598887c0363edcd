// The mask of pixels a later opaque fill has replaced: what counts as covered (a pixel's margin
// inside one triangle and inside the area) and when a figure drawn earlier is hidden (every pixel
// within its reach covered, the seam between two triangles never is).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "chart/series_ext/grid3d/CoverMask.h"

namespace {

using TTriangle = TPoint[3];

const TPoint square[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};

}  // namespace

TEST(CoverMask, CoveredPixelsKeepTheirMargins)
{
    struct Case {
        const char* name;
        TPoint pixel;
        bool covered;
    };
    // The right angle at (20, 20): pixels from 21 on lie half a pixel inside both legs.
    const Case cases[] = {
        {"deep inside", {40, 40}, true},
        {"a pixel inside the legs", {21, 21}, true},
        {"on a leg", {20, 40}, false},
        {"half a pixel inside the hypotenuse", {108, 89}, true},
        {"touching the hypotenuse", {109, 89}, false},
        {"outside", {150, 150}, false},
        {"outside the mask", {-5, 40}, false},
    };
    TCoverMask mask;
    mask.Reset(square);
    const TTriangle t = {{20, 20}, {180, 20}, {20, 180}};
    mask.Add(t);
    for (const Case& c : cases) EXPECT_EQ(mask.Covered(c.pixel.X, c.pixel.Y), c.covered) << c.name;
}

// Whatever the triangle's shape (flat tops and bottoms, slivers, either turn), a pixel is covered
// exactly when the corners of its square grown by half a pixel lie in the closed triangle.
TEST(CoverMask, CoveredPixelsAreThoseWhoseGrownSquareLiesInside)
{
    std::mt19937 random(7);
    for (int n = 0; n < 300; ++n) {
        // Small ranges give equal heights and thin shapes, large ones long edges.
        const int low = n % 3 == 0 ? 60 : 10, high = n % 3 == 0 ? 80 : 190;
        std::uniform_int_distribution<int> coordinate(low, high);
        TTriangle t;
        for (TPoint& p : t) p = {coordinate(random), coordinate(random)};
        TCoverMask mask;
        mask.Reset(square);
        mask.Add(t);
        // In doubled coordinates every corner is whole: no rounding in the reference.
        const auto inside = [&t](long long x, long long y) {
            int positive = 0, negative = 0;
            for (int i = 0; i < 3; ++i) {
                const TPoint& a = t[i];
                const TPoint& b = t[(i + 1) % 3];
                const long long cross = (2LL * b.X - 2LL * a.X) * (y - 2LL * a.Y) -
                                        (2LL * b.Y - 2LL * a.Y) * (x - 2LL * a.X);
                positive += cross > 0;
                negative += cross < 0;
            }
            return positive == 0 || negative == 0;
        };
        for (int y = low - 2; y <= high + 2; ++y)
            for (int x = low - 2; x <= high + 2; ++x) {
                const bool expected = inside(2 * x - 1, 2 * y - 1) && inside(2 * x + 3, 2 * y - 1) &&
                                      inside(2 * x - 1, 2 * y + 3) && inside(2 * x + 3, 2 * y + 3);
                ASSERT_EQ(mask.Covered(x, y), expected)
                    << "pixel " << x << "," << y << " of (" << t[0].X << "," << t[0].Y << ") (" << t[1].X << ","
                    << t[1].Y << ") (" << t[2].X << "," << t[2].Y << ")";
            }
    }
}

TEST(CoverMask, TheAreaEdgeIsNeverCovered)
{
    // A triangle reaching past the area's right side covers up to three pixels inside it.
    const TPoint area[] = {{0, 0}, {100, 0}, {100, 200}, {0, 200}};
    TCoverMask mask;
    mask.Reset(area);
    const TTriangle t = {{10, 10}, {190, 10}, {10, 190}};
    mask.Add(t);
    EXPECT_TRUE(mask.Covered(60, 50));
    EXPECT_TRUE(mask.Covered(96, 50));
    EXPECT_FALSE(mask.Covered(97, 50));
}

TEST(CoverMask, AThinTriangleCoversNothing)
{
    TCoverMask mask;
    mask.Reset(square);
    const TTriangle sliver = {{10, 10}, {190, 11}, {10, 12}};
    mask.Add(sliver);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y) ASSERT_FALSE(mask.Covered(x, y)) << x << "," << y;
}

TEST(CoverMask, HiddenOnlyWhenEveryPixelWithinReachIsCovered)
{
    // Two triangles sharing the diagonal of the square (40, 40)-(160, 160): their antialiased
    // edges meet there, so neither replaces the pixels along it.
    const TTriangle upper = {{40, 40}, {160, 40}, {160, 160}};
    const TTriangle lower = {{40, 40}, {160, 160}, {40, 160}};
    struct Case {
        const char* name;
        TTriangle figure;
        double reach;
        bool hidden;
    };
    const Case cases[] = {
        {"inside the upper one", {{110, 50}, {150, 50}, {150, 90}}, 3, true},
        {"inside, a wide outline reaching past the edge", {{110, 50}, {150, 50}, {150, 90}}, 12, false},
        {"within reach of the outer edge", {{110, 44}, {150, 44}, {150, 90}}, 3, false},
        {"across the seam", {{90, 80}, {110, 80}, {100, 110}}, 3, false},
        {"inside the lower one", {{50, 100}, {90, 150}, {50, 150}}, 3, true},
        {"partly outside both", {{150, 150}, {175, 150}, {150, 175}}, 3, false},
    };
    TCoverMask mask;
    mask.Reset(square);
    mask.Add(upper);
    mask.Add(lower);
    for (const Case& c : cases) EXPECT_EQ(mask.Hides(c.figure, c.reach), c.hidden) << c.name;

    TCoverMask empty;
    empty.Reset(std::vector<TPoint>{{0, 0}, {10, 10}});  // no area: nothing is ever hidden
    empty.Add(upper);
    EXPECT_FALSE(empty.Hides(cases[0].figure, 3));
}
