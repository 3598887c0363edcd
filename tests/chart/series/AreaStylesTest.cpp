// The band of an area series is filled down to its origin whatever the drawing style, on both
// canvases: segments, one polygon, or a curve closed by straight lines to the origin; in 3-D it is
// a block with roof, front and side.
#include "SeriesTestPanel.h"
#include "chart/canvas/ColorMath.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int AreaChartWidth = 320, AreaChartHeight = 200;
constexpr TColor BandColor = static_cast<TColor>(0x8000FF);

// Pixels of the fill colour in the picture of an area series drawn in style.
int BandPixels(const char* canvasClass, TCustomSeriesDrawStyle style, bool horizontal)
{
    TOwnedPtr<TLineTestPanel> chart(new TLineTestPanel(nullptr));
    chart->SetBounds(0, 0, AreaChartWidth, AreaChartHeight);
    chart->SetView3D(false);
    chart->SetCanvasClassName(canvasClass);
    TCustomSeries* s = horizontal ? static_cast<TCustomSeries*>(new THorizAreaSeries(chart.get()))
                                  : static_cast<TCustomSeries*>(new TAreaSeries(chart.get()));
    s->SetParentChart(chart.get());
    s->SetSeriesColor(BandColor);
    s->LinePen()->SetVisible(false);
    s->SetDrawStyle(style);
    const double values[] = {2, 6, 3, 7, 4, 8, 5};
    for (int i = 0; i < 7; ++i) {
        if (horizontal)
            s->InsertXY(values[i], i);
        else
            s->InsertXY(i, values[i]);
    }
    TChartAxis& value = horizontal ? *chart->BottomAxis() : *chart->LeftAxis();
    value.SetAutomatic(false);
    value.ApplyRange(0, 10);
    TBitmap bitmap(AreaChartWidth, AreaChartHeight, pf24bit);
    chart->RenderTo(bitmap.Canvas(), {0, 0, AreaChartWidth, AreaChartHeight});
    int count = 0;
    for (int y = 0; y < AreaChartHeight; ++y)
        for (int x = 0; x < AreaChartWidth; ++x) count += bitmap.Canvas()->Pixels(x, y) == BandColor;
    return count;
}

}  // namespace

TEST_F(LineFamily, AreaBandIsFilledInEveryDrawStyle)
{
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"})
        for (bool horizontal : {false, true}) {
            SCOPED_TRACE(::testing::Message() << canvasClass << (horizontal ? ", horizontal" : ", vertical"));
            const int segments = BandPixels(canvasClass, dsSegments, horizontal);
            ASSERT_GT(segments, AreaChartWidth * AreaChartHeight / 8);
            for (TCustomSeriesDrawStyle style : {dsAll, dsCurve}) {
                SCOPED_TRACE(TCustomSeriesDrawStyleNames[style]);
                // The curve swings about the straight segments; both enclose nearly the same band.
                EXPECT_NEAR(BandPixels(canvasClass, style, horizontal), segments, segments * 0.06);
            }
        }
}

namespace {

// The colour at the projection of a point of the series' block in the rendered picture.
TColor BlockPixel(TLineTestPanel& chart, TBitmap& picture, int x, int y, int z)
{
    const TPoint p = chart.Canvas3D()->ProjectXYZ(x, y, z);
    return picture.Canvas()->Pixels(p.X, p.Y);
}

}  // namespace

// A 3-D area is a block: the roof from point to point running into the depth, the front down to
// the origin, and the darkened side that closes it at the last point, in every view.
TEST_F(LineFamily, A3DAreaShowsItsRoofFrontAndSide)
{
    constexpr int W = 400, H = 300;
    const TColor dark = DarkenColor(BandColor, 64);
    struct View {
        const char* name;
        bool orthogonal;
        int rotation, elevation;
    };
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"})
        for (const View& view : {View{"orthogonal", true, 0, 0}, View{"turned", false, 345, 345}})
            for (bool horizontal : {false, true}) {
                SCOPED_TRACE(::testing::Message() << canvasClass << ", " << view.name
                                                  << (horizontal ? ", horizontal" : ", vertical"));
                TOwnedPtr<TLineTestPanel> chart(new TLineTestPanel(nullptr));
                chart->SetBounds(0, 0, W, H);
                chart->SetCanvasClassName(canvasClass);
                chart->SetView3D(true);
                chart->View3DOptions()->SetOrthogonal(view.orthogonal);
                if (!view.orthogonal) {
                    chart->View3DOptions()->SetRotation(view.rotation);
                    chart->View3DOptions()->SetElevation(view.elevation);
                }
                chart->SetChart3DPercent(40);
                TCustomSeries* s = horizontal ? static_cast<TCustomSeries*>(new THorizAreaSeries(chart.get()))
                                              : static_cast<TCustomSeries*>(new TAreaSeries(chart.get()));
                s->SetParentChart(chart.get());
                s->SetSeriesColor(BandColor);
                // A level top: the roof then stands clear of the front in the picture.
                for (int i = 0; i < 4; ++i) {
                    if (horizontal)
                        s->InsertXY(5, i);
                    else
                        s->InsertXY(i, 5);
                }
                TChartAxis& value = horizontal ? *chart->BottomAxis() : *chart->LeftAxis();
                value.SetAutomatic(false);
                value.ApplyRange(0, 10);
                TBitmap picture(W, H, pf24bit);
                chart->RenderTo(picture.Canvas(), {0, 0, W, H});
                const auto depth = s->ComputeDepthRange();
                const int middleZ = (depth.start + depth.end) / 2;
                // Between points 1 and 2, and at the last point.
                const int x1 = s->PointScreenX(1), y1 = s->PointScreenY(1), x2 = s->PointScreenX(2),
                          y2 = s->PointScreenY(2), x3 = s->PointScreenX(3), y3 = s->PointScreenY(3);
                const int origin = s->OriginPixel(3);
                const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
                const TColor roof = BlockPixel(*chart, picture, mx, my, middleZ);
                EXPECT_TRUE(roof == BandColor || roof == dark) << "roof " << std::hex << roof;
                const TColor front = horizontal ? BlockPixel(*chart, picture, (mx + origin) / 2, my, depth.start)
                                                : BlockPixel(*chart, picture, mx, (my + origin) / 2, depth.start);
                EXPECT_EQ(front, BandColor) << "front " << std::hex << front;
                const TColor side = horizontal ? BlockPixel(*chart, picture, (x3 + origin) / 2, y3, middleZ)
                                               : BlockPixel(*chart, picture, x3, (y3 + origin) / 2, middleZ);
                EXPECT_EQ(side, dark) << "side " << std::hex << side;
            }
}
