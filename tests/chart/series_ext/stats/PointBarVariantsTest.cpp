// The point and bar variants: drop lines, joined bars, floating bars, four-mark candles and picture
// bars; and the picture points.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/ImagePointSeries.h"
#include "chart/series_ext/stats/PointBarVariants.h"
#include "platform/graphics/Bitmap.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/io/ChartFile.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"
#include "tests/chart/support/SamplePicture.h"
#include "tests/support/RegistryCheck.h"
#include "tests/support/SourceDir.h"

namespace {

// Checks a family of point and bar series by what each adds to the picture. The drawing tests
// count calls in the canvas log, often through DrawnByFeature, which compares frames with one
// feature off and on. Others look at the values, rectangles and pictures the series report. Later
// tests find the classes in the series register, compare gallery samples with stored pictures, and
// send each variant through a chart file to see that it draws the same pixels. Those that use the
// file format need the fixture further down, which starts and stops the chart file unit.
class PointBarVariants : public StatsSuite {};

// Calls named name of a frame with the feature on, less those with it off: what the feature drew.
size_t DrawnByFeature(TStatsChart& chart, const char* name, const std::function<void(bool)>& feature)
{
    // The frame without the feature comes first and serves as the base, so calls by axes or other
    // parts cancel out. Each frame's calls are counted afresh. The feature stays on afterwards.
    // Should it lower the count, the unsigned difference wraps to a huge number and the caller's
    // comparison fails.
    feature(false);
    chart.Frame();
    const size_t off = chart.Calls(name).size();
    feature(true);
    chart.Frame();
    return chart.Calls(name).size() - off;
}

TEST_F(PointBarVariants, LinePointDropsLinesToBothAxes)
{
    TStatsChart chart;
    auto& s = chart.Add<TMyPointSeries>();
    AddValues(s, {3, 7});
    // One three-point line per point.
    EXPECT_EQ(DrawnByFeature(chart, "Polyline", [&](bool on) { s.LinesPen()->SetVisible(on); }), 2u);
    EXPECT_EQ(s.Pointer()->Style(), psDiamond);
}

// Also bars crowded into the same pixel columns: each draws, or its join goes missing.
TEST_F(PointBarVariants, JoinLinesLinkEachBarToTheOneBefore)
{
    // The first bar has nothing before it, so n bars give n - 1 joins: none for one bar, 2999 for
    // 3000.
    for (const int n : {1, 2, 5, 3000}) {
        SCOPED_TRACE(n);
        TStatsChart chart;
        auto& s = chart.Add<TBarJoinSeries>();
        for (int i = 0; i < n; ++i) s.InsertXY(i, 3 + i);
        EXPECT_EQ(DrawnByFeature(chart, "LineTo", [&](bool on) { s.JoinPen()->SetVisible(on); }),
                  static_cast<size_t>(n - 1));
    }
}

TEST_F(PointBarVariants, FloatingBarSpansFromItsOffset)
{
    TStatsChart chart;
    auto& s = chart.Add<TBar3DSeries>();
    // The last argument is the offset, where the bar begins, and the value is added to it. The
    // first bar runs from 10 to 10 + 5 = 15; the second starts at -6 and ends at -6 + 4 = -2, the
    // figure expected from LowestY.
    s.AddBar(0, 5, 10);
    s.AddBar(1, 4, -6);
    EXPECT_EQ(s.OffsetValues()->ValueAt(0), 10);
    EXPECT_EQ(s.GetStackValue(0), 15);
    EXPECT_EQ(s.HighestY(), 15);
    EXPECT_EQ(s.LowestY(), -2);
    EXPECT_FALSE(s.OffersStackStyles());
    chart.Frame();
    const TRect r = s.ComputeBarRect(0);
    // The bottom edge belongs at the offset's pixel, not at the axis zero as for an ordinary bar.
    EXPECT_EQ(r.Bottom, s.GetVertAxis()->ValueToPixel(10));
    EXPECT_EQ(r.Top, s.GetVertAxis()->ValueToPixel(15));
}

TEST_F(PointBarVariants, BigCandleShowsFourMarksPerPoint)
{
    TStatsChart chart;
    auto& s = chart.Add<TBigCandleSeries>();
    s.AppendOHLC("", clAutomatic, 0, 10, 14, 8, 12);
    s.AppendOHLC("", clAutomatic, 1, 12, 15, 11, 13);
    s.SetValueFormat("0");
    EXPECT_TRUE(s.Marks().Visible());
    // Two candles with four marks each make 8 texts; the axis labels appear in both frames and
    // drop out of the difference.
    EXPECT_EQ(DrawnByFeature(chart, "TextOut", [&](bool on) { s.Marks().SetVisible(on); }), 8u);
}

TEST_F(PointBarVariants, ImageBarPaintsItsPictureUnlessEmpty)
{
    // A new series already holds a picture of 142 by 227. With it, each of the two bars stretches
    // it once; once it is cleared, the bars must still draw their rectangles and paint no picture.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        TStatsChart chart;
        auto& s = chart.Add<TImageBarSeries>();
        ASSERT_EQ(s.Image()->Width(), 142);
        EXPECT_EQ(s.Image()->Height(), 227);
        if (empty) s.Image()->SetGraphic(nullptr);
        AddValues(s, {4, 6});
        chart.Frame();
        EXPECT_EQ(chart.Calls("StretchGraphic").size(), empty ? 0u : 2u);
        EXPECT_FALSE(chart.Calls("Rectangle").empty());
    }
}

TEST_F(PointBarVariants, DeltaPointsPickTheirPictureByTheChange)
{
    TStatsChart chart;
    auto& s = chart.Add<TDeltaPointSeries>();
    // Each value is compared with the one before it. The first has none and counts as equal, then
    // 5 is above 3, 5 equals 5 and 2 is below 5, so all three pictures come up.
    AddValues(s, {3, 5, 5, 2});
    const std::vector<TZebPicture*> want{s.EqualImage(), s.GreaterImage(), s.EqualImage(), s.LowerImage()};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.ImageOf(i), want[static_cast<size_t>(i)]) << i;
    chart.Frame();
    EXPECT_EQ(chart.Calls("DrawGraphic").size(), 4u);  // 16 x 16 pictures drawn at their size
}

TEST_F(PointBarVariants, ImageStyleReplacesEveryPicture)
{
    TStatsChart chart;
    auto& s = chart.Add<TDeltaPointSeries>();
    TZebPicture smile;
    // A copy is kept because the style change overwrites the series' own picture. The greater
    // picture is emptied first to show that a new style also fills a picture that was cleared.
    smile.Assign(s.EqualImage());
    s.GreaterImage()->SetGraphic(nullptr);
    s.SetImageStyle(disHands);
    for (TZebPicture* p : {s.EqualImage(), s.GreaterImage(), s.LowerImage()}) {
        EXPECT_EQ(p->Width(), 16);
        EXPECT_EQ(p->Height(), 16);
    }
    TBitmap a, b;
    a.Assign(smile.Bitmap());
    b.Assign(s.EqualImage()->Bitmap());
    // One differing pixel is enough, so both loops stop at the first difference. Only the equal
    // picture is compared this way; for the others the size is checked.
    bool same = true;
    for (int y = 0; y < 16 && same; ++y)
        for (int x = 0; x < 16 && same; ++x) same = a.Canvas()->Pixels(x, y) == b.Canvas()->Pixels(x, y);
    EXPECT_FALSE(same);
}

TEST_F(PointBarVariants, ClearedImagePointDrawsSymbols)
{
    TStatsChart chart;
    auto& s = chart.Add<TImagePointSeries>();
    EXPECT_EQ(s.Pointer()->HorizSize(), 8);
    AddValues(s, {1, 2, 3});
    chart.Frame();
    EXPECT_EQ(chart.Calls("DrawGraphic").size(), 3u);
    // Both picture calls must be gone, not just the unscaled one, or a stretched picture could go
    // unnoticed.
    s.ImagePoint()->SetGraphic(nullptr);
    chart.Frame();
    EXPECT_TRUE(chart.Calls("DrawGraphic").empty());
    EXPECT_TRUE(chart.Calls("StretchGraphic").empty());
}

}  // namespace

namespace {

TEST_F(PointBarVariants, OnTheOtherPageAndThroughTheStreams)
{
    // Entries without a series class are passed over, as there is no class name to take. Expecting
    // a count of exactly 1 catches a class registered twice as well as one that is missing or on
    // another page.
    std::vector<std::string> page;
    for (const auto& type : RegisteredSeriesTypes())
        if (type->SeriesClass && type->GalleryPageText() == TxtOther) page.push_back(type->SeriesClass->ClassName());
    for (const char* name : {"TMyPointSeries", "TBarJoinSeries", "TBar3DSeries", "TBigCandleSeries", "TImageBarSeries",
                             "TImagePointSeries", "TDeltaPointSeries"})
        EXPECT_EQ(std::count(page.begin(), page.end(), name), 1) << name;
    for (const TMetaClass* cls :
         {&TMyPointSeries::StaticClass(), &TBarJoinSeries::StaticClass(), &TBar3DSeries::StaticClass(),
          &TBigCandleSeries::StaticClass(), &TImageBarSeries::StaticClass(), &TImagePointSeries::StaticClass(),
          &TDeltaPointSeries::StaticClass()}) {
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls,
                                                                           testsupport::DesignStreamCheckOptions());
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

template <class S>
void Sample(TComponent& root, TChart& chart)
{
    // The root component becomes the owner and frees the series, so the pointer is not kept.
    // Setting the parent chart is a separate step that puts the series on the chart.
    auto* s = new S(&root);
    s->SetParentChart(&chart);
    s->FillWithSamples();
    s->SetupGalleryPreview();
}

// The gallery sample of each, as the gallery shows it.
TEST_F(PointBarVariants, GallerySamples)
{
    const struct {
        const char* name;
        std::function<void(TComponent&, TChart&)> fill;
    } entries[] = {
        {"linepoint", [](TComponent& root, TChart& chart) { Sample<TMyPointSeries>(root, chart); }},
        {"barjoin", [](TComponent& root, TChart& chart) { Sample<TBarJoinSeries>(root, chart); }},
        {"bar3d", [](TComponent& root, TChart& chart) { Sample<TBar3DSeries>(root, chart); }},
        {"bigcandle",
         [](TComponent& root, TChart& chart) {
             Sample<TBigCandleSeries>(root, chart);
             // Marks are switched on after Sample returns, so that nothing in the preview setup
             // can override them.
             chart.SeriesList().GetSeriesAt(0)->Marks().SetVisible(true);
         }},
        {"imagebar", [](TComponent& root, TChart& chart) { Sample<TImageBarSeries>(root, chart); }},
        {"imagepoint", [](TComponent& root, TChart& chart) { Sample<TImagePointSeries>(root, chart); }},
        {"deltapoint", [](TComponent& root, TChart& chart) { Sample<TDeltaPointSeries>(root, chart); }},
    };
    for (const auto& entry : entries)
        testsupport::ExpectSamplePicture(TV_SOURCE_DIR + "/tests/chart/series_ext/stats/golden", entry.name, false,
                                         entry.fill);
}

}  // namespace

namespace {

class PointBarVariantsFile : public PointBarVariants {
public:
    // These static functions hide those of the base fixture, so the base must be called by name or
    // its set-up would be skipped. The file unit starts after the base and stops before it, in
    // reverse order.
    static void SetUpTestSuite()
    {
        PointBarVariants::SetUpTestSuite();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartFileUnit();
        PointBarVariants::TearDownTestSuite();
    }
};

// Each variant with settings away from its defaults, written and read back, draws the same.
TEST_F(PointBarVariantsFile, EveryVariantComesBackAndDrawsTheSame)
{
    // Each entry makes its series with the chart as owner and gives it a name, then adds fixed
    // points rather than samples, so that the expected picture does not depend on generated data.
    const std::function<void(TChart&)> fills[] = {
        [](TChart& chart) {
            auto* s = new TMyPointSeries(&chart);
            s->SetName("LinePoint1");
            s->SetParentChart(&chart);
            AddValues(*s, {4, 8, 3});
            s->LinesPen()->SetWidth(3);
        },
        [](TChart& chart) {
            auto* s = new TBarJoinSeries(&chart);
            s->SetName("BarJoin1");
            s->SetParentChart(&chart);
            AddValues(*s, {4, 8, 3});
            s->JoinPen()->SetColor(clBlue);
        },
        [](TChart& chart) {
            auto* s = new TBar3DSeries(&chart);
            s->SetName("Bar3D1");
            s->SetParentChart(&chart);
            s->AddBar(0, 5, 10);
            s->AddBar(1, 7, -2);
        },
        [](TChart& chart) {
            auto* s = new TBigCandleSeries(&chart);
            s->SetName("BigCandle1");
            s->SetParentChart(&chart);
            s->AppendOHLC("", clAutomatic, 0, 10, 14, 8, 12);
            s->SetHorizGap(30);
        },
        [](TChart& chart) {
            auto* s = new TImageBarSeries(&chart);
            s->SetName("ImageBar1");
            s->SetParentChart(&chart);
            AddValues(*s, {4, 6});
            s->SetImageTiled(true);
        },
        [](TChart& chart) {
            auto* s = new TImagePointSeries(&chart);
            s->SetName("ImagePoint1");
            s->SetParentChart(&chart);
            AddValues(*s, {1, 3, 2});
        },
        [](TChart& chart) {
            auto* s = new TDeltaPointSeries(&chart);
            s->SetName("DeltaPoint1");
            s->SetParentChart(&chart);
            AddValues(*s, {3, 5, 5, 2});
            s->SetImageStyle(disHands);
        },
    };
    int k = 0;
    for (const auto& fill : fills) {
        ++k;
        // Every pass builds a new chart, so nothing from the binary pass can reach the text pass.
        // The original is drawn before it is written. The series data are compared first, then the
        // pixels, which also show a lost setting that changes only the look.
        for (const bool asText : {false, true}) {
            SCOPED_TRACE(std::to_string(k) + (asText ? " text" : " binary"));
            TOwnedPtr<TChart> chart(new TChart(nullptr));
            chart->SetBounds(0, 0, 400, 300);
            fill(*chart);
            TBitmap before;
            testkit::RenderToBitmap(*chart, before);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            ExpectSameSeries(*back, *chart);
            TBitmap after;
            testkit::RenderToBitmap(*back, after);
            EXPECT_TRUE(SamePixels(before, after));
        }
    }
}

}  // namespace

namespace {

// As the gallery builds a miniature: the class made on a chart and its preview, flat and in 3-D.
TEST_F(PointBarVariants, EveryOtherPageEntryDrawsItsSample)
{
    for (const auto& type : RegisteredSeriesTypes()) {
        if (!type->SeriesClass || type->GalleryPageText() != TxtOther) continue;
        const std::string name = type->SeriesClass->ClassName();
        // Other series may share this page, so the names limit the test to the classes covered
        // here.
        if (name != "TMyPointSeries" && name != "TBarJoinSeries" && name != "TBar3DSeries" &&
            name != "TBigCandleSeries" && name != "TImageBarSeries" && name != "TImagePointSeries" &&
            name != "TDeltaPointSeries")
            continue;
        for (const bool view3D : {false, true}) {
            SCOPED_TRACE(name + (view3D ? " 3-D" : " flat"));
            TOwnedPtr<TChart> chart(new TChart(nullptr));
            chart->SetBounds(0, 0, 200, 150);
            // The instance is made through its registered class, which is how the gallery gets it
            // without knowing the type. No samples are filled in here: the preview setup has to
            // supply the points itself, hence the check that the count is above zero.
            auto* series = static_cast<TChartSeries*>(type->SeriesClass->CreateInstance(chart.get()));
            series->SetParentChart(chart.get());
            series->ApplyGallery3D(view3D);
            series->SetupGalleryPreview();
            EXPECT_GT(series->Count(), 0);
            TBitmap bitmap;
            EXPECT_NO_THROW(testkit::RenderToBitmap(*chart, bitmap));
        }
    }
}

}  // namespace
