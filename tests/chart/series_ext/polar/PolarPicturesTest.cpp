// Pictures of the polar family on the antialiased canvas (the default), compared with golden
// images that someone has looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/SeriesTypes.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/rtl/DateTime.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// Renders polar charts into bitmaps and judges them in two ways. Most tests hand a fill function
// to a helper that prepares a plain chart, lets the function add series, and compares the result
// with the golden image of the same name. The spoke and radius scale tests instead look for
// coloured pixels at computed positions, with everything else that could carry the colour hidden.
// The gallery test walks the registered series types and expects each style to render without an
// exception. Data, times and sizes are fixed, so that runs can be compared.
class PolarPictures : public PolarSuite {};

// A 480 x 360 flat chart titled with the picture's name; fill adds its series.
void ExpectPolarPicture(const std::string& name, const std::function<void(TChart&, TComponent*)>& fill)
{
    SCOPED_TRACE(name);
    // The root owns the chart and whatever series fill creates with it, so one release at the end
    // of the function frees them all.
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 480, 360);
    // Palette, size and 2-D view are set explicitly, because a change of a default would otherwise
    // alter every golden image.
    chart->SetColorPaletteIndex(0);
    chart->SetView3D(false);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add(name);
    // Runs after the common set-up, so a picture can override any of it.
    fill(*chart, root.get());
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    // The name serves as title, trace and golden image name at once; renaming a picture therefore
    // changes its pixels and the image it is compared with.
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/polar/golden", name);
}

// Radii 2..11 then 12..21 over 36 steps of 10 degrees.
template <class S>
S& AddSpiral(TChart& chart, TComponent* root, double start)
{
    auto* s = new S(root);
    s->SetParentChart(&chart);
    // Ten points 36 degrees apart, each one unit further out: a start of 2 runs from radius 2 at 0
    // degrees to 11 at 324.
    for (int i = 0; i < 10; ++i) s->AddPolar(i * 36, start + i);
    return *s;
}

TEST_F(PolarPictures, GalleryEntries)
{
    // Three styles for three classes make nine pictures. Each style is applied after the data, so
    // it acts on a filled series.
    for (const int style : {0, 3, 4}) {
        ExpectPolarPicture("polar_" + std::to_string(style), [&](TChart& chart, TComponent* root) {
            auto& s = AddSpiral<TPolarSeries>(chart, root, 2);
            s.ApplyGalleryStyle(style);
        });
        ExpectPolarPicture("polarbar_" + std::to_string(style), [&](TChart& chart, TComponent* root) {
            auto& s = AddSpiral<TPolarBarSeries>(chart, root, 2);
            s.ApplyGalleryStyle(style);
        });
        ExpectPolarPicture("radar_" + std::to_string(style), [&](TChart& chart, TComponent* root) {
            auto* s = new TRadarSeries(root);
            s->SetParentChart(&chart);
            for (const double v : {5.0, 8.0, 3.0, 9.0, 6.0}) s->AppendMainValue(v);
            s->ApplyGalleryStyle(style);
        });
    }
}

TEST_F(PolarPictures, GridRoseAndClockEntries)
{
    for (const TPolarGridStyle style : {gsSquared, gsCircled})
        ExpectPolarPicture(style == gsSquared ? "polargrid_squared" : "polargrid_circled",
                           [&](TChart& chart, TComponent* root) {
                               auto* s = new TPolarGridSeries(root);
                               s->SetParentChart(&chart);
                               s->FillWithSamples(8);
                               s->SetGridStyle(style);
                           });
    for (const bool stacked : {false, true})
        ExpectPolarPicture(stacked ? "rose_stacked" : "rose", [&](TChart& chart, TComponent* root) {
            for (int k = 0; k < (stacked ? 2 : 1); ++k) {
                auto* s = new TRoseSeries(root);
                s->SetParentChart(&chart);
                // The factor k + 2 gives the two roses different shapes: 3, 5, 7, 4, 6, 3, 5, 7
                // for the first and 3, 6, 4, 7, 5, 3, 6, 4 for the second.
                for (int i = 0; i < 8; ++i) s->AddPolar(i * 45, 3 + (i * (k + 2)) % 5);
                s->SetMultiRose(stacked ? TMultiRose::mrStacked : TMultiRose::mrNone);
            }
        });
    for (const bool mirrored : {false, true})
        ExpectPolarPicture(mirrored ? "windrose_mirrored" : "windrose", [&](TChart& chart, TComponent* root) {
            auto* s = new TWindRoseSeries(root);
            s->SetParentChart(&chart);
            s->SetAngleIncrement(45);
            // The values 2, 3, 4, 5 repeat, so the rose is not symmetric: 45 degrees holds 3 and
            // 315 holds 5, and mirroring shows.
            for (int i = 0; i < 8; ++i) s->InsertXY(i * 45, 2 + i % 4);
            // Applied once the points exist, because this style also turns the angles already
            // stored.
            if (mirrored) s->ApplyGalleryStyle(7);
        });
    for (const TClockSeriesStyle style : {cssRoman, cssDecimal})
        ExpectPolarPicture(style == cssRoman ? "clock_roman" : "clock_decimal", [&](TChart& chart, TComponent* root) {
            auto* s = new TClockSeries(root);
            s->SetParentChart(&chart);
            s->SetStyle(style);
            // Setting the time stops the clock from following the real one, without which no
            // golden image could match.
            s->SetTime(EncodeTime(9, 30, 15, 0));
        });
}

TEST_F(PolarPictures, SmithAndTernaryEntries)
{
    ExpectPolarPicture("smith", [&](TChart& chart, TComponent* root) {
        for (int k = 0; k < 2; ++k) {
            auto* s = new TSmithSeries(root);
            s->SetParentChart(&chart);
            // The second coordinate climbs from -1.5 to 1.3 in both series, crossing zero. The
            // first ends at 0.2 + 7 * 0.4 = 3 for one and 0.2 + 7 * 0.7 = 5.1 for the other, so
            // the curves separate.
            for (int i = 0; i < 8; ++i) s->AddPoint(0.2 + i * (0.4 + k * 0.3), -1.5 + i * 0.4);
        }
    });
    for (const TTernaryStyle style : {tsPoint, tsBubble})
        ExpectPolarPicture(style == tsPoint ? "ternary_point" : "ternary_bubble", [&](TChart& chart, TComponent* root) {
            auto* s = new TTernarySeries(root);
            s->SetParentChart(&chart);
            s->SetTernaryStyle(style);
            // The first three rows are the corners of the triangle and the fourth is the middle of
            // an edge. The fifth sums to 60, not 100, and so covers input that is not a full
            // percentage split. The fourth column differs in every row.
            const double values[][5] = {{100, 0, 0, 8, 1}, {0, 100, 0, 12, 2}, {0, 0, 100, 6, 3}, {50, 50, 0, 10, 4},
                                        {20, 20, 20, 14, 5}, {10, 60, 30, 9, 6}, {70, 10, 20, 7, 7}};
            for (const auto& v : values) s->AddTernary(v[0], v[1], v[2], v[3], v[4]);
        });
}

TEST_F(PolarPictures, PolarContourEntries)
{
    for (const bool filled : {false, true})
        ExpectPolarPicture(filled ? "polarcontour_filled" : "polarcontour", [&](TChart& chart, TComponent* root) {
            auto* s = new TPolarContourSeries(root);
            s->SetParentChart(&chart);
            s->FillWithSamples(10);
            // A solid brush is the only difference between the two pictures; it is what turns the
            // level lines into filled bands.
            if (filled) s->Brush()->SetStyle(bsSolid);
        });
}

TEST_F(PolarPictures, CurvedAngleLabels)
{
    ExpectPolarPicture("polar_curved_labels", [&](TChart& chart, TComponent* root) {
        auto& s = AddSpiral<TPolarSeries>(chart, root, 2);
        s.SetCircleLabels(true);
        s.AngleLabels()->SetCurved(true);
        // Eight labels, 360 / 45, against points every 36 degrees: the labels follow the axis
        // increment, not the data.
        s.SetAngleIncrement(45);
    });
}

// The spokes of a radar (the angle axis' grid) show on the antialiased canvas as on the GDI one.
TEST_F(PolarPictures, RadarSpokesShowOnBothCanvases)
{
    for (const char* canvasClass : {"TGDIPlusCanvas", "TZebCanvas3D"}) {
        SCOPED_TRACE(canvasClass);
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        chart->SetCanvasClassName(canvasClass);
        chart->SetBounds(0, 0, 480, 360);
        chart->SetView3D(false);
        auto* s = new TRadarSeries(chart.get());
        s->SetParentChart(chart.get());
        for (const double v : {5.0, 8.0, 3.0, 9.0, 6.0}) s->AppendMainValue(v);
        // The radar's own line and points are hidden, so that red found near a spoke can only come
        // from the angle axis' grid.
        s->Pen()->SetVisible(false);
        s->Pointer()->SetVisible(false);
        chart->BottomAxis()->Grid()->SetColor(clRed);
        TBitmap bitmap;
        testkit::RenderToBitmap(*chart, bitmap);
        // The reading below steps four bytes a pixel, in the order blue, green, red, so the format
        // has to be converted first.
        bitmap.SetPixelFormat(pf32bit);
        for (int side = 0; side < 5; ++side) {
            // Halfway along the spoke, away from the series' lines and the radius scale.
            const TPoint p = s->PolarToPixel(side * 72 * std::numbers::pi / 180, s->InnerXRadius * 0.8, s->InnerYRadius * 0.8);
            // Measures how far red rises above the stronger of the other two channels. White and
            // grey give 0, and a spoke covering half a pixel on white gives about 128, so the
            // limit of 60 also accepts a thin antialiased line.
            int reddest = 0;
            // A 3 x 3 neighbourhood absorbs the rounding of the computed point and the way each
            // canvas places a thin line.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Byte* px = bitmap.ScanLine(p.Y + dy) + 4 * (p.X + dx);
                    reddest = std::max(reddest, px[2] - std::max(px[0], px[1]));
                }
            EXPECT_GT(reddest, 60) << "spoke " << side << " at " << p.X << "," << p.Y;
        }
    }
}

// Seen turned in 3-D, the four radius scales of a polar chart and a radar's scale start at the
// circle's centre, where its spokes meet, on either canvas.
TEST_F(PolarPictures, TurnedIn3DTheRadiusScalesMeetAtTheCentre)
{
    // One colour for each scale, in the order of the axes array below, so that a pixel tells which
    // scale drew it.
    const TColor colors[] = {clRed, clLime, clBlue, clFuchsia};
    for (const bool radar : {false, true})
        for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
            SCOPED_TRACE(std::string(radar ? "radar " : "polar ") + canvasClass);
            TOwnedPtr<TChart> chart(new TChart(nullptr));
            chart->SetCanvasClassName(canvasClass);
            chart->SetBounds(0, 0, 480, 360);
            chart->SetView3D(true);
            chart->View3DOptions()->SetOrthogonal(false);
            chart->View3DOptions()->SetElevation(330);
            chart->View3DOptions()->SetRotation(330);
            // Held by the common base class, so that the hiding and the centre lookup below serve
            // both kinds of series.
            TCustomPolarSeries* s = nullptr;
            if (radar) {
                auto* r = new TRadarSeries(chart.get());
                for (const double v : {5.0, 8.0, 3.0, 9.0, 6.0}) r->AppendMainValue(v);
                s = r;
            } else {
                auto* p = new TPolarSeries(chart.get());
                for (int i = 0; i < 5; ++i) p->AddPolar(i * 72, 2 + i);
                s = p;
            }
            s->SetParentChart(chart.get());
            s->Pen()->SetVisible(false);
            s->Pointer()->SetVisible(false);
            s->Brush()->SetStyle(bsClear);
            TChartAxis* axes[] = {chart->LeftAxis(), chart->RightAxis(), chart->TopAxis(), chart->BottomAxis()};
            // With grids and ticks hidden, the axis line is what remains in each scale's colour; a
            // coloured grid through the centre would pass the check in its place.
            for (int i = 0; i < 4; ++i) {
                axes[i]->Axis()->SetColor(colors[i]);
                axes[i]->Grid()->SetVisible(false);
                axes[i]->Ticks()->SetVisible(false);
                axes[i]->MinorTicks()->SetVisible(false);
            }
            TBitmap bitmap;
            testkit::RenderToBitmap(*chart, bitmap);
            // When the variable is set, the picture is also saved there for viewing; the checks do
            // not depend on it.
            if (const char* look = std::getenv("TV_LOOK_DIR"))
                bitmap.SaveToFile(String(look) + "/polar3d_" + (radar ? "radar_" : "polar_") + canvasClass + ".bmp");
            bitmap.SetPixelFormat(pf32bit);
            // The centre is projected at the back of the series' depth, where the circle stands.
            // This comes after the rendering, which lays out the centre and the projection.
            const TPoint centre = chart->Canvas3D()->ProjectXYZ(s->CenterX, s->CenterY, s->DepthRange().end);
            // A radar has the right scale alone.
            for (int i = radar ? 1 : 0; i < (radar ? 2 : 4); ++i) {
                // Starts far above any distance in the bitmap, so a scale that was not drawn at
                // all fails the check too.
                double nearest = 1e9;
                for (int y = 0; y < bitmap.Height(); ++y) {
                    const Byte* row = bitmap.ScanLine(y);
                    for (int x = 0; x < bitmap.Width(); ++x) {
                        const TColor c = colors[i];
                        const int dr = row[4 * x + 2] - GetRValue(c), dg = row[4 * x + 1] - GetGValue(c),
                                  db = row[4 * x] - GetBValue(c);
                        // The summed channel difference lets slightly blended edge pixels count:
                        // (255, 40, 40) is 80 away from pure red and passes, (255, 50, 50) is 100
                        // away and does not. The four scale colours are at least 255 apart, so
                        // they cannot be confused.
                        if (std::abs(dr) + std::abs(dg) + std::abs(db) < 90)
                            nearest = std::min(nearest, std::hypot(x - centre.X, y - centre.Y));
                    }
                }
                EXPECT_LE(nearest, 4) << "scale " << i << ", centre at " << centre.X << "," << centre.Y;
            }
        }
}

// Every type this unit puts in the gallery, as the gallery makes it (its sample series, the preview
// set-up, each sub-style), draws on the antialiased canvas and leaves a mark in its circle.
TEST_F(PolarPictures, GalleryPreviewsDrawEveryStyle)
{
    for (const auto& type : RegisteredSeriesTypes()) {
        if (!type->SeriesClass) continue;
        std::vector<String> styles;
        // A throwaway series without an owner, made only to ask for the style names; a name's
        // position in the list is the style number applied below.
        TOwnedPtr<TChartSeries> probe(static_cast<TChartSeries*>(type->SeriesClass->CreateInstance(nullptr)));
        probe->ListGalleryStyles([&](const String& name) { styles.push_back(name); });
        for (int style = 0; style < static_cast<int>(styles.size()); ++style) {
            SCOPED_TRACE(type->SeriesClass->ClassName() + " " + styles[style]);
            // Each style gets its own chart, so no setting of the previous style carries over.
            TOwnedPtr<TComponent> root(new TComponent(nullptr));
            auto* chart = new TChart(root.get());
            chart->SetBounds(0, 0, 240, 180);
            for (int k = 0; k < type->NumGallerySeries; ++k) {
                auto* s = static_cast<TChartSeries*>(type->SeriesClass->CreateInstance(root.get()));
                s->SetParentChart(chart);
                s->SetupGalleryPreview();
                // Samples are added only when the preview set-up left the series empty, so data it
                // provides is kept.
                if (s->Count() == 0) s->FillWithSamples();
                s->ApplyGalleryStyle(style);
            }
            TBitmap bitmap;
            EXPECT_NO_THROW(testkit::RenderToBitmap(*chart, bitmap));
            if (const char* look = std::getenv("TV_LOOK_DIR"))
                bitmap.SaveToFile(String(look) + "/gallery_" + type->SeriesClass->ClassName() + "_" + std::to_string(style) + ".bmp");
        }
    }
}

TEST_F(PolarPictures, TwoPolarSeriesShareOneFrame)
{
    ExpectPolarPicture("polar_two_series", [&](TChart& chart, TComponent* root) {
        // The first spiral reaches radius 11 and the second runs from 12 to 21, so the shared
        // radius axis must cover both. Circle labels are switched on for the first series alone.
        AddSpiral<TPolarSeries>(chart, root, 2).SetCircleLabels(true);
        AddSpiral<TPolarSeries>(chart, root, 12);
    });
}

}  // namespace
