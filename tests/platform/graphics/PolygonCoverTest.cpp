// The layer's antialiased polygon coverage against the painter's own fill, level for level.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/PolygonCover_p.h"

namespace {

constexpr int Side = 120;

// White on black: each pixel's red channel is the coverage the fill gave it.
QImage painterCover(const QPolygonF& polygon, bool evenOdd, const QRect& clip)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(polygon, evenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    return image;
}

// The round end of a pen 2^20 pixels wide (a chart's pen can be set so) about a point of the
// surface, flattened as the painter flattens it.
QPolygonF hugeRoundEnd()
{
    constexpr double radius = 1 << 19;
    QPolygonF polygon;
    for (int i = 0; i < 4096; ++i) {
        const double a = i * 2 * std::numbers::pi / 4096;
        polygon << QPointF(60.3 + radius * std::cos(a), 45.7 + radius * std::sin(a));
    }
    return polygon;
}

std::vector<int> layerCover(const QPolygonF& polygon, bool evenOdd, const QRect& clip)
{
    TPolygonCover cover;
    std::vector<TCoverRect> runs;
    cover.Fill(std::span<const QPointF>(polygon.constData(), std::size_t(polygon.size())), evenOdd, clip, runs);
    std::vector<int> out(Side * Side, 0);
    for (const TCoverRect& r : runs) {
        EXPECT_TRUE(clip.contains(QRect(r.x, r.y, r.width, r.height))) << r.x << "," << r.y << " " << r.width;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                EXPECT_EQ(out[std::size_t(y * Side + x)], 0) << "runs over one another at " << x << "," << y;
                out[std::size_t(y * Side + x)] = r.cover;
            }
    }
    return out;
}

int pixelsApart(const QPolygonF& polygon, bool evenOdd, const QRect& clip)
{
    const QImage painter = painterCover(polygon, evenOdd, clip);
    const std::vector<int> layer = layerCover(polygon, evenOdd, clip);
    int apart = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) apart += qRed(painter.pixel(x, y)) != layer[std::size_t(y * Side + x)];
    return apart;
}

}  // namespace

// Shapes whose edges meet every case of the walk: along the axes, steep and flat, within one
// pixel, crossing itself, turning back on itself, at 64ths and halves of 64ths (the rounding), far
// past the surface; both fill rules, clipped to the surface and to a part of it.
TEST(PolygonCover, EqualsThePaintersFill)
{
    struct Case {
        const char* name;
        QPolygonF polygon;
    };
    std::vector<Case> cases = {
        {"square on the grid", QPolygonF(QRectF(10, 10, 40, 30))},
        // (A rectangle between pixels the painter fills by another way; outlines are never one.)
        {"four sides between pixels",
         QPolygonF({QPointF(10.3, 10.7), QPointF(50.55, 10.7), QPointF(50.55, 41.2), QPointF(10.3, 41.3)})},
        {"thin sliver", QPolygonF({QPointF(5, 5), QPointF(110, 7.5), QPointF(110, 7.9)})},
        {"steep sliver", QPolygonF({QPointF(60, 2), QPointF(61.2, 118), QPointF(60.4, 118)})},
        {"inside one pixel", QPolygonF({QPointF(30.1, 30.1), QPointF(30.9, 30.2), QPointF(30.5, 30.8)})},
        {"star crossing itself",
         QPolygonF({QPointF(60, 5), QPointF(90, 110), QPointF(8, 40), QPointF(112, 40), QPointF(30, 110)})},
        {"turning back on itself", QPolygonF({QPointF(10, 10), QPointF(100, 60), QPointF(10, 10.5), QPointF(100, 90)})},
        {"far past the surface", QPolygonF({QPointF(-3000, -50), QPointF(4000, 60.3), QPointF(70, 5000)})},
        {"a million pixels past it", QPolygonF({QPointF(-1e6, -1e6 + 0.3), QPointF(60.7, 1e6), QPointF(1e6, 59.2)})},
        {"a pen's round end 2^20 across", hugeRoundEnd()},
        {"halves of 64ths", QPolygonF({QPointF(20 + 1 / 128.0, 20 - 1 / 128.0), QPointF(90 - 3 / 128.0, 25 + 5 / 128.0),
                                       QPointF(40 + 7 / 128.0, 95 - 9 / 128.0)})},
        {"negative halves of 64ths", QPolygonF({QPointF(-20 - 1 / 128.0, 20 + 3 / 128.0),
                                                QPointF(90 + 1 / 128.0, -25 - 5 / 128.0), QPointF(40.5, 95)})},
        // Rows only upright sides cross, taken as one row repeated: a 3-D area's quad down to its
        // origin, its sides between pixels, past the surface, a step of a corner between them, one
        // side slanted a 64th, an outline crossing itself over them.
        {"upright quad", QPolygonF({QPointF(40, 110), QPointF(40, 12.3), QPointF(41, 20.8), QPointF(41, 110)})},
        {"upright sides between pixels",
         QPolygonF({QPointF(30.3, 101.6), QPointF(30.3, 5.5), QPointF(33.7, 9.1), QPointF(33.7, 97.2)})},
        {"upright sides past the surface",
         QPolygonF({QPointF(70.5, 900), QPointF(70.5, -800), QPointF(72, -790), QPointF(72, 905)})},
        {"a step between upright sides", QPolygonF({QPointF(50, 100), QPointF(50, 10), QPointF(54, 10), QPointF(54, 50),
                                                    QPointF(57, 50), QPointF(57, 100)})},
        {"a side slanted a 64th",
         QPolygonF({QPointF(20, 100), QPointF(20, 10), QPointF(24, 12), QPointF(24 + 1 / 64.0, 100)})},
        {"upright sides crossed over",
         QPolygonF({QPointF(80, 5), QPointF(88, 5), QPointF(80, 115), QPointF(88, 115), QPointF(80, 5)})},
        {"two upright bars crossing themselves",
         QPolygonF({QPointF(10, 20), QPointF(14, 20), QPointF(14, 90), QPointF(8, 90), QPointF(8, 40),
                    QPointF(16.5, 40), QPointF(16.5, 70), QPointF(10, 70)})},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-30, Side + 30);
    for (int i = 0; i < 40; ++i) {
        QPolygonF polygon;
        for (int k = 3 + i % 9; k > 0; --k) polygon << QPointF(coordinate(random), coordinate(random));
        cases.push_back({"random", polygon});
    }
    for (const Case& c : cases)
        for (const bool evenOdd : {false, true})
            for (const QRect& clip : {QRect(0, 0, Side, Side), QRect(17, 9, 61, 83)}) {
                SCOPED_TRACE(std::string(c.name) + (evenOdd ? ", odd-even" : ", winding") +
                             (clip.width() == Side ? "" : ", clipped"));
                EXPECT_EQ(pixelsApart(c.polygon, evenOdd, clip), 0);
            }
}

// Shapes reaching a million pixels past the surface, as the outline of a pen that wide: only the
// rows the clip shows are walked, so the cells kept are those of its rows (the shapes' edges
// crossing them), however far the shape reaches. Walked whole, the round end alone kept two
// million cells and drew for seconds.
TEST(PolygonCover, ShapesFarPastTheSurfaceKeepTheCellsOfItsRows)
{
    const QPolygonF shapes[] = {
        hugeRoundEnd(),
        QPolygonF({QPointF(-1e6, -1e6 + 0.3), QPointF(60.7, 1e6), QPointF(1e6, 59.2)}),
    };
    for (const QPolygonF& shape : shapes)
        for (const QRect& clip : {QRect(0, 0, Side, Side), QRect(17, 9, 61, 83)}) {
            TPolygonCover cover;
            std::vector<TCoverRect> runs;
            cover.Fill(std::span<const QPointF>(shape.constData(), std::size_t(shape.size())), false, clip, runs);
            EXPECT_FALSE(runs.empty());
            EXPECT_LE(cover.CellsKept(), std::size_t(8 * clip.height()));
        }
}

TEST(PolygonCover, EmptyAndDegenerateShapesGiveNoRuns)
{
    TPolygonCover cover;
    std::vector<TCoverRect> runs;
    const QPointF line[] = {QPointF(5, 5), QPointF(50, 50), QPointF(5, 5)};
    const QPointF two[] = {QPointF(5, 5), QPointF(50, 50)};
    const QPointF square[] = {QPointF(5, 5), QPointF(50, 5), QPointF(50, 50), QPointF(5, 50)};
    cover.Fill(line, false, QRect(0, 0, 100, 100), runs);
    cover.Fill(two, false, QRect(0, 0, 100, 100), runs);
    cover.Fill(square, false, QRect(), runs);            // nothing to draw into
    cover.Fill(square, false, QRect(60, 60, 10, 10), runs);  // the clip misses it
    EXPECT_TRUE(runs.empty());
}

// Runs appended after others': a tall bar whose first row is the last of a square's beside it, of
// the same cover, its upright rows taken as one repeated. Each pixel has the cover of the one
// shape over it, filled alone.
TEST(PolygonCover, RunsAppendedAfterOthersCoverTheirShapesRows)
{
    const QPolygonF square({QPointF(20, 0), QPointF(40, 0), QPointF(40, 11), QPointF(20, 11)});
    const QPolygonF bar({QPointF(40, 10), QPointF(50, 10), QPointF(50, 100), QPointF(40, 100)});
    const QRect clip(0, 0, Side, Side);
    TPolygonCover cover;
    std::vector<TCoverRect> runs;
    for (const QPolygonF* shape : {&square, &bar})
        cover.Fill(std::span<const QPointF>(shape->constData(), std::size_t(shape->size())), false, clip, runs);
    std::vector<int> both(Side * Side, 0);
    for (const TCoverRect& r : runs)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) both[std::size_t(y * Side + x)] = r.cover;
    const std::vector<int> alone[] = {layerCover(square, false, clip), layerCover(bar, false, clip)};
    int apart = 0;
    for (std::size_t i = 0; i < both.size(); ++i) apart += both[i] != std::max(alone[0][i], alone[1][i]);
    EXPECT_EQ(apart, 0);
}
