// Chart files as pictures: a saved chart loaded by the picture loader, drawn on white, a chart
// picture inside a chart's back image through a chart stream, damaged input, transparency; and the
// gallery's two extra templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartImage.h"
#include "chart/editor/ChartImageUnit.h"
#include "chart/editor/ExtraTemplates.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/functions/MovingAverages.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/series/VolumeSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "tests/platform/system/TempDir.h"

namespace {

// Exercises TChartImage, a picture whose content is a whole chart, by pushing sample charts
// through files, streams and bitmaps and checking what comes back. The suite starts the series,
// chart file and chart picture units once and stops them in reverse order, so the tests share
// their registrations. Sample() supplies fresh 300 x 200 charts, and each test then loads, lends,
// damages or nests them. Ownership matters throughout: a picture either has a chart of its own or
// borrows one through SetChart(). The last test builds the gallery's templates and checks the two
// extra ones.
class ChartImageTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartChartFileUnit();
        StartChartImageUnit();
    }
    static void TearDownTestSuite()
    {
        // The reverse of the start order, so a unit stops while the ones started before it are
        // still running.
        StopChartImageUnit();
        StopChartFileUnit();
        StopStandardSeriesUnits();
    }

protected:
    // A 300 x 200 chart with one bar series of 3 points.
    static std::unique_ptr<TChart, TFreeDeleter> Sample()
    {
        // The chart has no owner component, so the smart pointer alone frees it.
        std::unique_ptr<TChart, TFreeDeleter> chart(new TChart(nullptr));
        chart->SetBounds(0, 0, 300, 200);
        chart->SetView3D(false);
        chart->Title()->SetText("Picture");
        // The chart owns the series, so freeing the chart frees it too and callers have one object
        // to look after.
        auto* bar = new TBarSeries(chart.get());
        bar->SetParentChart(chart.get());
        for (double v : {3.0, 5.0, 4.0}) bar->AppendValue(v);
        return chart;
    }
    TempDir dir;
};

TEST_F(ChartImageTest, ASavedChartFileLoadsAsAPictureOfItsSizeDrawnOnWhite)
{
    const String file = dir / "saved.zeb";
    // The temporary chart lives until the end of this statement, long enough for the whole write.
    WriteChartFile(Sample().get(), file, true);
    TPicture picture;
    picture.LoadFromFile(file);
    // LoadFromFile() picks the graphic class from the extension, so the cast also proves that
    // "zeb" leads to TChartImage.
    auto* image = dynamic_cast<TChartImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_EQ(picture.Height(), 200);
    ASSERT_EQ(image->Chart()->NumSeries(), 1);
    EXPECT_EQ(image->Chart()->GetSeriesAt(0)->Count(), 3);
    EXPECT_EQ(image->Chart()->Title()->Text(), "Picture");

    TBitmap bitmap;
    // Larger than the picture, and filled red below, so that a red margin is left to show any
    // drawing outside the target rectangle.
    bitmap.SetSize(320, 220);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect({0, 0, 320, 220});
    // With no panel colour the pixel at (12, 12) can only come from what the picture paints
    // beneath its chart.
    image->Chart()->SetColor(clNone);
    // The target is 300 x 200, the chart's own size, so nothing is scaled. Its corner at (10, 10)
    // puts (12, 12) just inside and (5, 5) outside.
    bitmap.Canvas()->StretchDraw({10, 10, 310, 210}, image);
    EXPECT_EQ(bitmap.Canvas()->Pixels(12, 12), clWhite) << "the chart's transparent panel shows the white fill";
    EXPECT_EQ(bitmap.Canvas()->Pixels(5, 5), clRed) << "nothing outside the rectangle";
}

TEST_F(ChartImageTest, AChartPictureAsBackImageTravelsThroughAChartStream)
{
    auto outer = Sample();
    std::unique_ptr<TChartImage, TFreeDeleter> inner(new TChartImage);
    inner->Chart()->Assign(Sample().get());
    // A size other than the outer chart's 300 x 200, so the 120 x 80 read back must belong to the
    // inner chart.
    inner->Chart()->SetBounds(0, 0, 120, 80);
    outer->BackImage()->Assign(inner.get());
    ASSERT_NE(dynamic_cast<TChartImage*>(outer->BackImage()->Graphic()), nullptr);

    TMemoryStream stream;
    WriteChartStream(outer.get(), stream, true);
    // Writing leaves the position at the end, so the stream is rewound before it is read.
    stream.SetPosition(0);
    std::unique_ptr<TChart, TFreeDeleter> back(new TChart(nullptr));
    ReadChartStream(back.get(), stream, true);
    auto* image = dynamic_cast<TChartImage*>(back->BackImage()->Graphic());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 120);
    EXPECT_EQ(image->Height(), 80);
    EXPECT_EQ(image->Chart()->Title()->Text(), "Picture");
}

// Mend: a damaged stream is an error naming it, and the picture keeps its chart.
TEST_F(ChartImageTest, ADamagedStreamIsAClearErrorAndLeavesThePicture)
{
    std::unique_ptr<TChartImage, TFreeDeleter> image(new TChartImage);
    {
        TMemoryStream good;
        WriteChartStream(Sample().get(), good, true);
        good.SetPosition(0);
        image->LoadFromStream(good);
    }
    TMemoryStream full;
    WriteChartStream(Sample().get(), full, true);
    // Three kinds of damage: nothing valid at all, a start cut after 3 bytes, and half of a real
    // stream. Eight bytes of garbage follow each, so the second case is 11 bytes long.
    for (const std::int64_t keep : {std::int64_t{0}, std::int64_t{3}, full.Size() / 2}) {
        TMemoryStream damaged;
        damaged.WriteBuffer(full.Memory(), keep);
        damaged.WriteBuffer("garbage!", 8);
        damaged.SetPosition(0);
        try {
            image->LoadFromStream(damaged);
            // This records a failure without leaving the loop, so the checks below still run for
            // this cut.
            ADD_FAILURE() << "accepted a stream cut at " << keep;
        } catch (const EInvalidGraphic& e) {
            EXPECT_NE(String(e.what()).find("Damaged chart picture"), String::npos) << e.what();
        }
        // The same picture goes through all the cuts, so these checks also show that one failed
        // load leaves it fit for the next.
        EXPECT_EQ(image->Width(), 300) << keep;
        ASSERT_EQ(image->Chart()->NumSeries(), 1) << keep;
        EXPECT_EQ(image->Chart()->GetSeriesAt(0)->Count(), 3) << keep;
    }
}

// Mend: chart pictures nested in chart pictures (a hostile file) stop at the readers' shared nesting
// limit instead of running the stack out; a few levels read as written.
TEST_F(ChartImageTest, ChartPicturesNestedTooDeeplyStopAtTheNestingLimit)
{
    // A chart whose back image is a chart picture whose chart's back image is one ..., depth deep.
    // Each picture lends the chart below it (a copy would copy the whole chain again).
    const auto nested = [](int depth) {
        // Innermost chart first: each later entry borrows the one before it. A depth of 3 gives
        // four charts, the last of which is the one written.
        std::vector<std::unique_ptr<TChart, TFreeDeleter>> charts;
        charts.push_back(Sample());
        const std::unique_ptr<TChartImage, TFreeDeleter> empty(new TChartImage);
        for (int i = 0; i < depth; ++i) {
            auto outer = Sample();
            // Assigning an empty chart picture gives the back image a TChartImage, which the cast
            // in the next line relies on.
            outer->BackImage()->Assign(empty.get());
            static_cast<TChartImage*>(outer->BackImage()->Graphic())->SetChart(charts.back().get());
            charts.push_back(std::move(outer));
        }
        TMemoryStream stream;
        WriteChartStream(charts.back().get(), stream, true);
        while (!charts.empty()) charts.pop_back();  // the lending charts first
        return stream;
    };
    // The depth of chart pictures read back.
    const auto depthRead = [](TStream& stream) {
        std::unique_ptr<TChart, TFreeDeleter> back(new TChart(nullptr));
        stream.SetPosition(0);
        ReadChartStream(back.get(), stream, true);
        int depth = 0;
        // Follows the chain inwards until a back image is no chart picture. For nested(3) the
        // innermost sample has none, so the count ends at 3.
        for (TChart* chart = back.get(); auto* image = dynamic_cast<TChartImage*>(chart->BackImage()->Graphic());
             chart = image->Chart())
            ++depth;
        return depth;
    };
    TMemoryStream few = nested(3);
    EXPECT_EQ(depthRead(few), 3);
    // The picture past the limit is left out, the levels above it read.
    TMemoryStream deep = nested(150);
    // The result is held between 101 and 127 instead of to an exact number, as the levels counted
    // here need not match the readers' own count one for one.
    const int read = depthRead(deep);
    EXPECT_LT(read, 128);
    EXPECT_GT(read, 100);
}

// Mend: switching transparency off used to make the chart transparent too.
TEST_F(ChartImageTest, TransparentOnMakesTheChartTransparentAndOffLeavesItsColour)
{
    std::unique_ptr<TChartImage, TFreeDeleter> image(new TChartImage);
    image->Chart()->SetColor(clYellow);
    // Off is tried first, because switching transparency on replaces the yellow that this check
    // needs.
    image->SetTransparent(false);
    EXPECT_EQ(image->Chart()->Color(), clYellow);
    image->SetTransparent(true);
    EXPECT_EQ(image->Chart()->Color(), clNone);
}

TEST_F(ChartImageTest, AGivenChartStaysItsOwnersAndEmptyMeansNoChart)
{
    std::unique_ptr<TChartImage, TFreeDeleter> image(new TChartImage);
    // Asked before anything calls Chart(), which hands out a chart even when none was given.
    EXPECT_TRUE(image->Empty());
    auto mine = Sample();
    image->SetChart(mine.get());
    EXPECT_FALSE(image->Empty());
    EXPECT_EQ(image->Width(), 300);
    // Frees the picture while the lent chart is still held here. Had the picture freed it as well,
    // the next check would read a dead object.
    image.reset();
    EXPECT_EQ(mine->NumSeries(), 1) << "the chart outlives the picture";
    EXPECT_EQ(TPicture::GraphicClassForExtension("zeb"), &TChartImage::StaticClass());
}

// Mend: a lent chart freed before the picture used to stay behind as a dangling pointer.
TEST_F(ChartImageTest, ALentChartFreedByItsOwnerLeavesThePictureEmpty)
{
    std::unique_ptr<TChartImage, TFreeDeleter> image(new TChartImage);
    int changes = 0;
    image->SetOnChange([&](TObject*) { ++changes; });
    auto first = Sample();
    auto second = Sample();
    image->SetChart(first.get());
    // Lending a second chart must also end the picture's interest in the first, which is freed
    // next.
    image->SetChart(second.get());
    first.reset();
    EXPECT_EQ(image->Chart(), second.get()) << "a chart let go of no longer reaches the picture";
    // Taken after the first chart is gone, so only the freeing of the second can raise the count.
    const int before = changes;
    second.reset();
    EXPECT_TRUE(image->Empty());
    EXPECT_EQ(image->Width(), 0);
    EXPECT_GT(changes, before);
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    // Drawn while the picture has no chart. Chart() is called only after this, since it would
    // supply a new one.
    image->Draw(*bitmap.Canvas(), {0, 0, 20, 20});
    EXPECT_EQ(bitmap.Canvas()->Pixels(5, 5), clWhite);
    EXPECT_EQ(image->Chart()->NumSeries(), 0) << "a new chart of its own";
}

TEST_F(ChartImageTest, TheGalleryShowsSixTemplatesWithTheTwoExtraOnesAsListed)
{
    EXPECT_EQ(GalleryTemplateClass, &TZebProTemplate::StaticClass());
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* panel = new TChartGalleryPanel(form.get());
    panel->SetParent(form.get());
    // Created through the class variable, as a template class chosen at run time would be. The
    // builder is declared after the form and so goes before it.
    TOwnedPtr<TZebTemplate> builder(static_cast<TZebTemplate*>(GalleryTemplateClass->CreateInstance(form.get())));
    builder->Panel = panel;
    builder->CreateTemplates();
    ASSERT_EQ(panel->Charts().Count(), 6);

    // The extra templates follow the four others, at indexes 4 and 5.
    TGalleryChart& stocks = *panel->Charts()[4];
    EXPECT_EQ(stocks.Title()->Text(), "Financial Stocks");
    ASSERT_EQ(stocks.NumSeries(), 3);
    EXPECT_TRUE(stocks.GetSeriesAt(0)->Is<TCandleSeries>());
    EXPECT_EQ(stocks.GetSeriesAt(0)->Count(), 40);
    EXPECT_TRUE(stocks.GetSeriesAt(1)->Is<TVolumeSeries>());
    EXPECT_EQ(stocks.GetSeriesAt(1)->VertAxis(), aRightAxis);
    ASSERT_NE(stocks.GetSeriesAt(2)->FunctionObject(), nullptr);
    EXPECT_TRUE(stocks.GetSeriesAt(2)->FunctionObject()->Is<TMovingAverageFunction>());
    EXPECT_EQ(stocks.GetSeriesAt(2)->FunctionObject()->Period(), 6);
    // The average is calculated from the candle series, not from the volumes.
    EXPECT_EQ(stocks.GetSeriesAt(2)->DataSource(), stocks.GetSeriesAt(0));
    // The two axes meet at 70, so the candles on the left axis and the volumes on the right one
    // share the height without overlapping.
    EXPECT_EQ(stocks.LeftAxis()->EndPosition(), 70);
    EXPECT_EQ(stocks.RightAxis()->StartPosition(), 70);
    EXPECT_EQ(stocks.GetSeriesAt(0)->Title(), "Candle");

    TGalleryChart& xyz = *panel->Charts()[5];
    EXPECT_EQ(xyz.Title()->Text(), "XYZ Data");
    ASSERT_EQ(xyz.NumSeries(), 2);
    auto* contour = dynamic_cast<TContourSeries*>(xyz.GetSeriesAt(0));
    ASSERT_NE(contour, nullptr);
    ASSERT_TRUE(xyz.GetSeriesAt(1)->Is<TSurfaceSeries>());
    EXPECT_EQ(contour->DataSource(), xyz.GetSeriesAt(1));
    // The contour lies 0.1 above the lowest value of the surface it takes its data from.
    EXPECT_DOUBLE_EQ(contour->YPosition(), xyz.GetSeriesAt(1)->YValues()->Lowest() + 0.1);
}

}  // namespace
