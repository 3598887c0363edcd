// The clustering tool over a series: colours per cluster, hulls and boxes of the last result,
// its settings and the figures of a cluster.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartException.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ValueList.h"
#include "chart/tools/ClusterTool.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Streams.h"

namespace {

// Points with a third value list, so the tool draws boxes.
class TDepthSeries : public TChartSeries {
public:
    explicit TDepthSeries(TComponent* owner) : TChartSeries(owner), z_(new TChartValueList(this, "Z")) {}
    void Add(double x, double y, double z)
    {
        // The z value waits as pending until InsertXY adds the point that takes it, so it has to
        // be set first.
        z_->SetPendingValue(z);
        InsertXY(x, y);
    }

private:
    TChartValueList* z_;
};

// Draws each point as a small dot in its colour, for the picture.
class TDotSeries : public TChartSeries {
public:
    using TChartSeries::TChartSeries;
    void DrawPoint(int index) override
    {
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        canvas.Brush()->SetColor(GetPointColor(index));
        canvas.Pen()->SetColor(clBlack);
        const int x = PointScreenX(index), y = PointScreenY(index);
        canvas.Ellipse(x - 3, y - 3, x + 3, y + 3);
    }
};

// Logs the transparency of every transparent section started on it.
class TBlendRecordingCanvas : public TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Notes the value and hands the call on, so drawing and logging go on as on the base canvas.
    TZebBlend* StartBlend(const TRect& rect, TZebTransparency transparency) override
    {
        blends.push_back(transparency);
        return TRecordingCanvas::StartBlend(rect, transparency);
    }
    std::vector<int> blends;
};

// The axes are fixed at 0..30, so pixel positions do not depend on the points of a test. The
// series starts empty and without a chart; each test fills and attaches what it needs.
class ClusterToolTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 30);
        chart.LeftAxis()->ApplyRange(0, 30);
        tool.SetParentChart(&chart);
    }
    // Three groups: a triangle near the origin, a square at 10..12, two points at 20.
    void ThreeGroups()
    {
        // The order matters to the tests, which name points by index: 0 to 2 are the triangle, 3
        // to 6 the square, 7 and 8 the pair.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {2, 0}, {0, 2}, {10, 10}, {12, 10}, {10, 12}, {12, 12}, {20, 20},
                            {21, 21}})
            series.InsertXY(x, y);
        series.SetParentChart(&chart);
        tool.SetSeries(&series);
        tool.KMeans()->SetNumClusters(3);
        // A fixed seed makes the random choices of a run the same each time.
        RandSeed = 5;
    }
    // Draws the chart once on a canvas that logs blends. The recording member owns that canvas, so
    // the returned reference lasts until recording is replaced, for example by another call of
    // this method.
    TBlendRecordingCanvas& RecordBlends()
    {
        auto* canvas = new TBlendRecordingCanvas(400, 300);
        recording.reset(canvas);
        TCanvas3D* own = chart.ExchangeCanvas(canvas);
        chart.RenderTo(canvas->Bitmap().Canvas(), chart.GetPanelRect());
        // The chart gets its own canvas back before the method returns; otherwise it would go on
        // drawing on one that belongs to the fixture.
        chart.ExchangeCanvas(own);
        return *canvas;
    }
    // The cluster a point ended in.
    int ClusterOf(int index)
    {
        // Looks through the direct members of the root and returns the position of the one holding
        // the series index, or -1 when none does. That position is also the palette index expected
        // for the point's colour.
        const TCluster& root = tool.CurrentClusters();
        for (int i = 0; i < root.Count(); ++i) {
            bool found = false;
            root.Member(i)->ForEachPoint([&](const TClusterPoint& p) { found = found || p.Index == index; });
            if (found) return i;
        }
        return -1;
    }

    TToolSeries& series = *new TToolSeries(form.get());
    TClusteringTool& tool = *new TClusteringTool(form.get());
};

TEST_F(ClusterToolTest, ColoursEachClustersPointsFromThePalette)
{
    ThreeGroups();
    EXPECT_EQ(tool.RunClustering().Count(), 3);
    for (int i = 0; i < series.Count(); ++i)
        EXPECT_EQ(series.GetStoredColor(i), chart.PaletteColor(ClusterOf(i))) << i;
    // Which number a group gets depends on the run, so points are compared with each other and not
    // with fixed cluster numbers.
    EXPECT_EQ(ClusterOf(0), ClusterOf(2));
    EXPECT_EQ(ClusterOf(3), ClusterOf(6));
    EXPECT_NE(ClusterOf(0), ClusterOf(7));

    // Off: automatic colours; on again: the same result, not a new run.
    tool.SetColorEach(false);
    for (int i = 0; i < series.Count(); ++i) EXPECT_EQ(series.GetStoredColor(i), clAutomatic);
    RandSeed = 999;
    tool.SetColorEach(true);
    EXPECT_EQ(series.GetStoredColor(8), chart.PaletteColor(ClusterOf(8)));

    // Another method shows its own (still empty) result; the points go back to automatic.
    tool.SetMethod(cmHierarchical);
    // Each method has a result of its own. The hierarchical one has not run yet, so there are no
    // clusters here, although the k-means run found three.
    EXPECT_EQ(tool.CurrentClusters().Count(), 0);
    EXPECT_EQ(series.GetStoredColor(0), clAutomatic);
}

TEST_F(ClusterToolTest, HullsAtTheToolsTransparencyIn2D)
{
    ThreeGroups();
    tool.SetColorEach(false);
    tool.RunClustering();
    TBlendRecordingCanvas& canvas = RecordBlends();
    const std::vector<std::string> hulls = canvas.Calls("Polygon");
    ASSERT_EQ(hulls.size(), 3u) << canvas.LogText();
    // Each hull has a transparent section of its own, so the value 75 turns up three times.
    EXPECT_EQ(std::count(canvas.blends.begin(), canvas.blends.end(), 75), 3);
    // The square's hull has its four corners, the pair a line of two points; the tool's white brush.
    const auto sx = [&](double v) { return std::to_string(series.ValueScreenX(v)); };
    // The log holds pixel positions as text, so the expected corners are put in the same form.
    const auto sy = [&](double v) { return std::to_string(series.ValueScreenY(v)); };
    bool square = false, pair = false;
    for (const std::string& line : hulls) {
        EXPECT_NE(line.find("brush=FFFFFF"), std::string::npos) << line;
        const std::string corner = sx(12) + "," + sy(12);
        // A polygon's log line has one space for each point, so four spaces mean four corners and
        // two mean a line. The corner (12, 12) belongs to the square alone, as (21, 21) does to
        // the pair.
        if (line.find(corner) != std::string::npos && std::count(line.begin(), line.end(), ' ') == 4) square = true;
        if (line.find(sx(21) + "," + sy(21)) != std::string::npos && std::count(line.begin(), line.end(), ' ') == 2)
            pair = true;
    }
    EXPECT_TRUE(square) << canvas.LogText();
    EXPECT_TRUE(pair) << canvas.LogText();

    // Without bounds only the symbols that are shown draw: the centroid of the square is its middle.
    tool.SetShowBounds(false);
    tool.Centroids()->SetVisible(true);
    tool.Centroids()->SetStyle(psRectangle);
    const TRecordingCanvas& symbols = Record();
    EXPECT_TRUE(symbols.Calls("Polygon").empty());
    // The middle of 10 and 12 on the screen, divided by 2.0 so that a half pixel is kept.
    const double mx = (series.ValueScreenX(10) + series.ValueScreenX(12)) / 2.0;
    const double my = (series.ValueScreenY(10) + series.ValueScreenY(12)) / 2.0;
    bool middle = false;
    for (const std::string& line : symbols.Calls("Rectangle")) {
        int l, t, r, b;
        // Rectangles with another brush are passed over, and so is a line from which four numbers
        // cannot be read.
        if (line.find("brush=00FF00") == std::string::npos ||
            std::sscanf(line.c_str(), "Rectangle(%d,%d,%d,%d)", &l, &t, &r, &b) != 4)
            continue;
        // The symbol box runs from the centre + 1 - size to the centre + size + 1.
        if (std::abs(l + 3 - mx) <= 1 && std::abs(t + 3 - my) <= 1) middle = true;
    }
    EXPECT_TRUE(middle) << mx << "," << my << symbols.LogText();
}

TEST_F(ClusterToolTest, TheQualityThresholdRemainderGetsNoOutline)
{
    // Points 0, 0.5 and 1 lie close enough for a diameter of 2 and form one cluster. 15 and 28 are
    // too far from anything and end up together in the remainder.
    for (double x : {0.0, 0.5, 1.0, 15.0, 28.0}) series.InsertXY(x, x);
    series.SetParentChart(&chart);
    tool.SetSeries(&series);
    tool.SetMethod(cmQT);
    tool.QTClustering()->SetMaxDiameter(2);
    const TCluster& root = tool.RunClustering();
    ASSERT_EQ(root.Count(), 2);
    EXPECT_TRUE(root.Member(1)->IsRemainder);
    // The remainder is coloured like the others.
    EXPECT_EQ(series.GetStoredColor(4), chart.PaletteColor(1));
    // Two members, one polygon: the remainder is coloured but not outlined.
    EXPECT_EQ(Record().Calls("Polygon").size(), 1u);
}

TEST_F(ClusterToolTest, BoxesWhenTheSeriesHasDepth)
{
    auto& deep = *new TDepthSeries(form.get());
    deep.Add(1, 1, 0);
    deep.Add(3, 4, 2);
    deep.Add(25, 25, 5);
    deep.SetParentChart(&chart);
    chart.SetView3D(true);
    tool.SetSeries(&deep);
    tool.SetMethod(cmHierarchical);
    // Two clusters bring the near points (1, 1, 0) and (3, 4, 2) together and leave (25, 25, 5)
    // alone. A cluster of one point still draws its box, so two are expected.
    tool.Hierarchical()->SetNumClusters(2);
    tool.RunClustering();
    EXPECT_TRUE(tool.Provider().HasZ());
    const TRecordingCanvas& canvas = Record();
    const std::vector<std::string> boxes = canvas.Calls("DrawBox");
    ASSERT_EQ(boxes.size(), 2u) << canvas.LogText();
    // The first cluster reaches from 0 to 2 in depth, which gives the front and back of its box.
    const int z0 = chart.DepthAxis()->ValueToPixel(0), z1 = chart.DepthAxis()->ValueToPixel(2);
    // The sides come as left, right, top, bottom, front, back. The top is the higher value, 4,
    // because screen positions grow downwards.
    const std::string expected = "DrawBox(" + std::to_string(deep.ValueScreenX(1)) + "," +
                                 std::to_string(deep.ValueScreenX(3)) + "," + std::to_string(deep.ValueScreenY(4)) +
                                 "," + std::to_string(deep.ValueScreenY(1)) + "," + std::to_string(z0) + "," +
                                 std::to_string(z1) + ",true,0)";
    // Just the start of the line is compared, so whatever the log adds after the box's own
    // arguments does not matter.
    EXPECT_EQ(boxes[0].substr(0, expected.size()), expected);
}

TEST_F(ClusterToolTest, SettingsAndTheirErrors)
{
    EXPECT_EQ(tool.MinkowskiLambda(), 3.0f);
    try {
        tool.SetMinkowskiLambda(0);
        // Reached when the setter accepts 0, so a missing exception fails the test instead of
        // passing unnoticed.
        FAIL() << "no error";
    } catch (const ChartException& e) {
        EXPECT_STREQ(e.what(), "Minkowski Lambda cannot be zero");
    }
    // The refused 0 has not replaced the earlier value.
    EXPECT_EQ(tool.MinkowskiLambda(), 3.0f);

    tool.SetLinkage(lmWard);
    EXPECT_EQ(tool.Hierarchical()->Linkage(), lmWard);
    EXPECT_EQ(tool.QTClustering()->Linkage(), lmWard);
    EXPECT_EQ(tool.Linkage(), lmWard);

    // Changing the distance leaves the last result as it was.
    ThreeGroups();
    tool.RunClustering();
    // Keeps the address of the first cluster. Finding the same object afterwards shows that the
    // result was neither dropped nor built again.
    const TCluster* before = tool.CurrentClusters().Member(0);
    tool.SetDistance(dmChebyshev);
    EXPECT_EQ(tool.CurrentClusters().Member(0), before);

    // A new series drops every result; a tool without a series draws nothing.
    tool.SetSeries(nullptr);
    EXPECT_EQ(tool.CurrentClusters().Count(), 0);
    // Running without a series gives an empty root and no error, so callers need not check for a
    // series first.
    EXPECT_EQ(tool.RunClustering().Count(), 0);
    EXPECT_TRUE(Record().Calls("Polygon").empty());
}

TEST_F(ClusterToolTest, TheMethodsSettingsTravelWithTheTool)
{
    // The two cluster counts differ, so a stream that mixed up the methods would show.
    tool.KMeans()->SetNumClusters(7);
    tool.Hierarchical()->SetNumClusters(3);
    tool.QTClustering()->SetMaxDiameter(2.5);
    tool.SetLinkage(lmAverage);
    tool.SetMethod(cmQT);
    tool.SetMinkowskiLambda(1.5f);
    tool.Centers()->SetVisible(true);
    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    // Writing leaves the position at the end of the stream; without going back to the start there
    // would be nothing to read.
    stream.Seek(0, soBeginning);
    // The copy has no component as its owner, so the smart pointer frees it.
    TOwnedPtr<TClusteringTool> copy(new TClusteringTool(nullptr));
    ReadComponentFromStream(stream, copy.get());
    EXPECT_EQ(copy->KMeans()->NumClusters(), 7);
    EXPECT_EQ(copy->Hierarchical()->NumClusters(), 3);
    EXPECT_EQ(copy->QTClustering()->MaxDiameter(), 2.5);
    EXPECT_EQ(copy->Hierarchical()->Linkage(), lmAverage);
    EXPECT_EQ(copy->Method(), cmQT);
    EXPECT_EQ(copy->MinkowskiLambda(), 1.5f);
    EXPECT_TRUE(copy->Centers()->Visible());
    // Left alone before writing: the centroids must stay hidden while the centres come back
    // visible.
    EXPECT_FALSE(copy->Centroids()->Visible());
}

// The tool's Linkage sets all three methods; each method's own one is what the stream keeps.
TEST_F(ClusterToolTest, EachMethodKeepsItsOwnLinkageThroughAStream)
{
    // The tool's setter comes first, since it would overwrite the linkages that the next two lines
    // give to single methods.
    tool.SetLinkage(lmWard);
    tool.QTClustering()->SetLinkage(lmNone);
    tool.Hierarchical()->SetLinkage(lmSingle);
    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    stream.Seek(0, soBeginning);
    TOwnedPtr<TClusteringTool> copy(new TClusteringTool(nullptr));
    ReadComponentFromStream(stream, copy.get());
    EXPECT_EQ(copy->Linkage(), lmWard);
    // K-means was given no linkage of its own, so it still has the one set through the tool.
    EXPECT_EQ(copy->KMeans()->Linkage(), lmWard);
    EXPECT_EQ(copy->Hierarchical()->Linkage(), lmSingle);
    EXPECT_EQ(copy->QTClustering()->Linkage(), lmNone);
}

TEST_F(ClusterToolTest, FreeingTheSeriesDropsTheResult)
{
    ThreeGroups();
    tool.RunClustering();
    // The series goes while the tool still refers to it. The tool has to let go of both the
    // pointer and the clusters built from its points.
    TObject::Free(&series);
    EXPECT_EQ(tool.Series(), nullptr);
    EXPECT_EQ(tool.CurrentClusters().Count(), 0);
    // Draws a frame after the series is gone, to show that drawing no longer needs it.
    Record();
}

TEST_F(ClusterToolTest, ClusterFiguresInDataUnits)
{
    // A right triangle (0,0) (3,0) (0,3): Σx = Σy = 3, Σxy = 0, Σx² = Σy² = 9; the hull's centroid
    // is (1, 1); squared distances 2 + 5 + 5.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {3, 0}, {0, 3}}) series.InsertXY(x, y);
    series.SetParentChart(&chart);
    tool.SetSeries(&series);
    tool.KMeans()->SetNumClusters(1);
    const TCluster& cluster = *tool.RunClustering().Member(0);
    const TClusterStatistics figures = tool.ClusterStatistics(cluster);
    // The sum Σxy - Σx * Σy / n = 0 - 3 * 3 / 3 = -3, not divided by the number of points.
    EXPECT_DOUBLE_EQ(figures.Covariance, -3);
    // Each spread is Σx² - (Σx)² / n = 9 - 9 / 3 = 6, so the correlation is -3 / 6 = -0.5.
    EXPECT_DOUBLE_EQ(figures.Correlation, -3 / std::sqrt(6.0 * 6.0));
    EXPECT_NEAR(figures.SumOfSquares, 12, 1e-5);

    // One point: no spread, correlation 1; an empty cluster gives zeros.
    TCluster single;
    TClusterPoint point{5, 5, 0, 0};
    single.AddCluster(&point);
    // Both spreads are 0 for a single point, so the formula would divide 0 by 0; the result is set
    // to 1 instead.
    EXPECT_EQ(tool.ClusterStatistics(single).Correlation, 1);
    EXPECT_EQ(tool.ClusterStatistics(single).SumOfSquares, 0);
    // With no points there is no count to divide by, and the answer is 0, not the 1 of a single
    // point.
    EXPECT_EQ(tool.ClusterStatistics(TCluster()).Correlation, 0);
}

TEST_F(ClusterToolTest, PictureOfThreeGroupsWithHullsCentresAndCentroids)
{
    auto& dots = *new TDotSeries(form.get());
    RandSeed = 17;
    // Random() lies between 0 and 1, so a point is at most 4 away from its centre in x and in y.
    // The squares around the three centres do not overlap, which keeps the groups apart for the
    // clustering.
    const double centres[][2] = {{6, 8}, {20, 22}, {22, 7}};
    for (const auto& c : centres)
        for (int i = 0; i < 25; ++i) dots.InsertXY(c[0] + (Random() - 0.5) * 8, c[1] + (Random() - 0.5) * 8);
    dots.SetParentChart(&chart);
    tool.SetSeries(&dots);
    tool.KMeans()->SetNumClusters(3);
    tool.Centers()->SetVisible(true);
    tool.Centroids()->SetVisible(true);
    tool.Pen()->SetColor(clNavy);
    EXPECT_EQ(tool.RunClustering().Count(), 3);
    TRecordingCanvas& canvas = Record();
    // The picture goes to the directory named by the environment variable, or to the test's
    // temporary directory when it is not set. TempDir already ends in a separator, so a slash is
    // added to the former alone.
    const char* dir = std::getenv("TV_LOOK_DIR");
    canvas.SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "chart-clusters.png");
    EXPECT_EQ(canvas.Calls("Polygon").size(), 3u);
}

}  // namespace
