// Runs of solid polygons without outline written into a bitmap's rows (a 3-D surface's borderless
// cells) against the painter filling every one of them: the same pixels under every mapping, clip,
// smoothing and pixel offset, for quadrilaterals folded, degenerate, slanted and partly off the
// surface, triangles and polygons of more points, opaque and translucent colours.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/GdiPlus.h"

namespace {

constexpr int W = 120, H = 90;

struct RunScene {
    const char* name;
    TPoint vpOrg;
    TPoint world;
    TRect dcClip;    // empty: none
    TGPRect gClip;   // empty: none
    bool convexClip; // a triangle as the graphics' clip
    TGPSmoothingMode smoothing;
    TGPPixelOffsetMode offset;
};

const RunScene runScenes[] = {
    {"plain", {}, {}, {}, {}, false, SmoothingModeNone, PixelOffsetModeDefault},
    {"origin and translation", {3, -2}, {-7, 5}, {}, {}, false, SmoothingModeNone, PixelOffsetModeDefault},
    {"context clip", {}, {}, {10, 6, 90, 70}, {}, false, SmoothingModeNone, PixelOffsetModeDefault},
    {"graphics clip rectangle", {}, {}, {}, {12, 4, 70, 60}, false, SmoothingModeNone, PixelOffsetModeDefault},
    {"convex clip", {1, 2}, {}, {}, {}, true, SmoothingModeNone, PixelOffsetModeDefault},
    {"pixel centres half-way", {}, {}, {}, {}, false, SmoothingModeNone, PixelOffsetModeHalf},
    {"antialiased", {}, {}, {}, {}, false, SmoothingModeAntiAlias, PixelOffsetModeDefault},
};

// Every pixel a different shade, so that a pixel left out or filled twice shows.
void Background(HDC dc)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            dc->SetPixel(x, y, static_cast<TColor>(RGB((x * 13 + y) & 255, (255 - y + 5 * x) & 255, (7 * y + x) & 255)));
}

struct Run {
    int perPolygon;
    std::vector<TPoint> points;
    std::vector<TGPColor> colors;
};

// Small cells of every shape around the surface (some past its edges), a few large figures, and
// colours that repeat, change and now and then let the background through.
std::vector<Run> Runs()
{
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    std::vector<Run> runs;
    for (const int perPolygon : {4, 3, 5, 9}) {
        Run run{perPolygon, {}, {}};
        TGPColor color = MakeColor(255, 200, 30, 60);
        for (int i = 0; i < 600; ++i) {
            const bool large = next(60) == 0;
            const int cx = next(W + 20) - 10, cy = next(H + 20) - 10, reach = large ? 40 : 5;
            for (int k = 0; k < perPolygon; ++k)
                run.points.push_back({cx + next(2 * reach + 1) - reach, cy + next(2 * reach + 1) - reach});
            if (i % 7 == 3) run.points.back() = run.points[run.points.size() - 2];  // a point twice
            if (i % 11 == 5) {
                // Along the axes, as an unturned surface's cells.
                const TPoint a = {cx, cy}, b = {cx + next(8) + 1, cy + next(8) + 1};
                if (perPolygon == 4) {
                    const size_t at = run.points.size() - 4;
                    run.points[at] = a, run.points[at + 1] = {b.X, a.Y}, run.points[at + 2] = b,
                    run.points[at + 3] = {a.X, b.Y};
                }
            }
            if (next(3) != 0) color = MakeColor(next(9) == 0 ? 140 : 255, std::uint8_t(next(256)), std::uint8_t(next(256)),
                                                std::uint8_t(next(256)));
            run.colors.push_back(color);
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

std::unique_ptr<Surface> Drawn(const RunScene& scene, TPixelFormat format, bool rows)
{
    auto surface = std::make_unique<Surface>(W, H, format);
    HDC dc = surface->dc;
    Background(dc);
    dc->SetViewportOrg(scene.vpOrg);
    if (!scene.dcClip.IsEmpty()) {
        TRegion clip = TRegion::FromRect(scene.dcClip);
        dc->SelectClipRgn(&clip);
    }
    tvgdiplus::SetPolygonRows(rows);
    {
        TGPGraphics g(dc);
        g.SetSmoothingMode(scene.smoothing);
        g.SetPixelOffsetMode(scene.offset);
        g.TranslateWorldTransform(float(scene.world.X), float(scene.world.Y));
        if (scene.gClip.Width > 0) g.SetClipRectI(scene.gClip);
        if (scene.convexClip) {
            TGPGraphicsPath triangle;
            const TGPPointF corners[] = {{5, 3}, {115, 20}, {30, 88}};
            triangle.AddPolygon(corners, 3);
            g.SetClipPath(triangle);
        }
        for (const Run& run : Runs())
            EXPECT_EQ(g.FillPolygonRunI(run.colors.data(), nullptr, run.points.data(), run.perPolygon,
                                        static_cast<int>(run.colors.size())),
                      Ok);
    }
    tvgdiplus::SetPolygonRows(true);
    return surface;
}

TEST(GdiPlusPolygonRows, RunsWrittenIntoRowsAreThePaintersPixels)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const RunScene& scene : runScenes) {
            SCOPED_TRACE(std::string(scene.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            const auto rows = Drawn(scene, format, true), painted = Drawn(scene, format, false);
            const QImage &a = BitmapImage(*rows->bmp), &b = BitmapImage(*painted->bmp);
            Surface untouched(W, H, format);
            Background(untouched.dc);
            const QImage& background = BitmapImage(*untouched.bmp);
            int apart = 0, drawn = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    apart += a.pixel(x, y) != b.pixel(x, y);
                    drawn += b.pixel(x, y) != background.pixel(x, y);
                }
            EXPECT_EQ(apart, 0);
            EXPECT_GT(drawn, W * H / 4);
        }
}

}  // namespace
