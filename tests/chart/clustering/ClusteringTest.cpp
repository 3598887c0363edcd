// The clustering methods on small point sets worked out by hand, the distance measures, and the
// parallel rows giving what the plain loop gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "chart/clustering/Clustering.h"
#include "chart/core/ParallelFor.h"
#include "platform/rtl/Random.h"

namespace {

std::vector<TClusterPoint> Points(std::initializer_list<std::pair<double, double>> xy)
{
    std::vector<TClusterPoint> result;
    for (auto [x, y] : xy) result.push_back({x, y, 0, -1});
    return result;
}

std::vector<TClusterPoint> OnALine(std::initializer_list<double> xs)
{
    std::vector<TClusterPoint> result;
    for (double x : xs) result.push_back({x, 0, 0, -1});
    return result;
}

// Each top-level cluster as the sorted X values of its points, the clusters in result order.
std::vector<std::vector<double>> Partition(const TCluster& root)
{
    std::vector<std::vector<double>> result;
    for (int i = 0; i < root.Count(); ++i) {
        std::vector<double> xs;
        root.Member(i)->ForEachPoint([&](const TClusterPoint& p) { xs.push_back(p.X); });
        std::sort(xs.begin(), xs.end());
        result.push_back(xs);
    }
    return result;
}

// The same, sorted, for methods whose cluster order depends on the random start.
std::vector<std::vector<double>> SortedPartition(const TCluster& root)
{
    auto result = Partition(root);
    std::sort(result.begin(), result.end());
    return result;
}

// Records the threads that measured distances.
class TThreadRecordingProvider : public TPointArrayProvider {
public:
    float ItemDistance(int i, int j) const override
    {
        record();
        return TPointArrayProvider::ItemDistance(i, j);
    }
    float ClusterDistance(const TCluster& a, const TCluster& b) const override
    {
        record();
        return TPointArrayProvider::ClusterDistance(a, b);
    }
    std::size_t ThreadCount() const { return threads_.size(); }

private:
    void record() const
    {
        std::lock_guard lock(mutex_);
        threads_.insert(std::this_thread::get_id());
    }
    mutable std::mutex mutex_;
    mutable std::set<std::thread::id> threads_;
};

}  // namespace

TEST(ClusteringLists, GrowInStepsOfFourSixteenAndAQuarter)
{
    const std::pair<int, int> steps[] = {{0, 4}, {4, 8}, {8, 12}, {9, 25}, {12, 28}, {64, 80}, {65, 81}, {80, 100}};
    for (auto [capacity, next] : steps) EXPECT_EQ(NextListCapacity(capacity), next) << capacity;

    TFloatList list;
    for (int i = 0; i < 13; ++i) list.Add(static_cast<float>(i));
    EXPECT_EQ(list.Capacity(), 28);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 12);
    EXPECT_EQ(list.ItemAtIndex(0), 1.0f);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(ClusteringDistances, EachMeasureIn2DAnd3D)
{
    // dx = 3, dy = 4, dz = 12.
    const TClusterPoint a{1, 2, 3, 0}, b{4, 6, 15, 1};
    struct Case {
        TDistanceMethod method;
        double flat, deep;
    };
    const Case cases[] = {
        {dmEuclidean, 5, 13},
        {dmSquaredEuclidean, 25, 169},
        {dmManhattan, 7, 19},
        {dmMinkowski, std::cbrt(91.0), std::cbrt(1819.0)},  // lambda 3
        {dmSorensen, 7.0 / 13, 19.0 / 31},
        {dmChebyshev, 4, 12},
    };
    for (const Case& c : cases) {
        TDistanceParams params;
        EXPECT_NEAR(DistanceFunction(c.method)(a, b, params), c.flat, 1e-5) << TDistanceMethodNames[c.method];
        params.HasZ = true;
        EXPECT_NEAR(DistanceFunction(c.method)(a, b, params), c.deep, 1e-4) << TDistanceMethodNames[c.method];
    }
    // Coordinates that sum to 0 give a Sorensen distance of 0 whatever their differences.
    EXPECT_EQ(DistanceFunction(dmSorensen)({1, -1, 0, 0}, {-1, 1, 0, 1}, {}), 0.0f);

    // The provider measures its records with the selected method and lambda.
    TPointArrayProvider provider;
    provider.SetPoints({a, b}, false);
    provider.SetDistance(dmMinkowski);
    provider.SetLambda(2);
    EXPECT_NEAR(provider.ItemDistance(0, 1), 5, 1e-5);
    EXPECT_EQ(provider.ItemAt(1)->Index, 1);
}

TEST(HierarchicalClustering, MergesAtLeastOnceAndNeedsTwoPoints)
{
    TPointArrayProvider provider;
    THierarchicalClustering method(&provider);
    struct Case {
        std::vector<TClusterPoint> points;
        int clusters;
    };
    const Case cases[] = {
        {{}, 0},
        {OnALine({4}), 0},
        {OnALine({0, 1, 10}), 2},  // NumClusters 5, still one merge
    };
    for (const Case& c : cases) {
        provider.SetPoints(c.points, false);
        EXPECT_EQ(method.ComputeClusters().Count(), c.clusters) << c.points.size();
    }
    EXPECT_EQ(Partition(method.Clusters()), (std::vector<std::vector<double>>{{0, 1}, {10}}));
    // The root's centre is the mean of the top-level centres.
    EXPECT_DOUBLE_EQ(method.Clusters().CenterPoint->X, (0.5 + 10) / 2);
}

TEST(HierarchicalClustering, EachLinkageOnPointsOfALine)
{
    // Merged clusters are measured through their direct members: after {3, 4.2} joins 6, the
    // cluster's members are centred at 3.6 and 6.
    //  - complete: {0, 1} to {{3, 4.2}, 6} is 6 apart at most, {{3, 4.2}, 6} to {9, 9.5} 9.5 - 3.6 =
    //    5.9, so the right-hand groups join;
    //  - single on the second set: the gaps 2, 1, 2, 1.5 chain the first five, 10 stays alone.
    const auto first = OnALine({0, 1, 3, 4.2, 6, 9, 9.5});
    const auto second = OnALine({0, 2, 3, 5, 6.5, 10});
    using P = std::vector<std::vector<double>>;
    struct Case {
        const std::vector<TClusterPoint>* points;
        TLinkageMethod linkage;
        P expected;
    };
    const Case cases[] = {
        {&first, lmNone, {{0, 1, 3, 4.2, 6}, {9, 9.5}}},
        {&first, lmSingle, {{0, 1, 3, 4.2, 6}, {9, 9.5}}},
        {&first, lmComplete, {{0, 1}, {3, 4.2, 6, 9, 9.5}}},
        {&first, lmAverage, {{0, 1, 3, 4.2, 6}, {9, 9.5}}},
        {&first, lmWard, {{0, 1, 3, 4.2, 6}, {9, 9.5}}},
        {&second, lmNone, {{0, 2, 3}, {5, 6.5, 10}}},
        {&second, lmSingle, {{0, 2, 3, 5, 6.5}, {10}}},
        {&second, lmComplete, {{0, 2, 3}, {5, 6.5, 10}}},
        {&second, lmAverage, {{0, 2, 3}, {5, 6.5, 10}}},
        {&second, lmWard, {{0, 2, 3}, {5, 6.5, 10}}},
    };
    TPointArrayProvider provider;
    THierarchicalClustering method(&provider);
    method.SetNumClusters(2);
    for (const Case& c : cases) {
        provider.SetPoints(*c.points, false);
        method.SetLinkage(c.linkage);
        EXPECT_EQ(Partition(method.ComputeClusters()), c.expected) << TLinkageMethodNames[c.linkage];
    }
}

TEST(HierarchicalClustering, ARowWhoseNearestClusterMovedAwayLooksAgain)
{
    // Complete linkage, three clusters wanted. After {3, 4.2} forms, the row of {0, 1} held 3 (its
    // distance to 3); the merged cluster is 4.2 away at most. Keeping the old 3 would tie with
    // {3, 4.2} to 6 and join {0, 1} to {3, 4.2} at a distance no pair has.
    TPointArrayProvider provider;
    provider.SetPoints(OnALine({0, 1, 3, 4.2, 6, 9, 9.5}), false);
    THierarchicalClustering method(&provider);
    method.SetNumClusters(3);
    method.SetLinkage(lmComplete);
    EXPECT_EQ(Partition(method.ComputeClusters()), (std::vector<std::vector<double>>{{0, 1}, {3, 4.2, 6}, {9, 9.5}}));
}

TEST(KMeansClustering, ReproducibleFromASeedAndFindsSeparateGroups)
{
    TPointArrayProvider provider;
    provider.SetPoints(Points({{0, 0}, {0, 1}, {1, 0}, {10, 10}, {10, 11}, {11, 10}, {20, 0}, {21, 0}}), false);
    TKMeansClustering method(&provider);
    method.SetNumClusters(3);
    std::vector<std::vector<std::vector<double>>> runs;
    for (std::uint32_t seed : {1u, 7u, 1u}) {
        RandSeed = seed;
        runs.push_back(Partition(method.ComputeClusters()));
    }
    EXPECT_EQ(runs[0], runs[2]);
    RandSeed = 1;
    EXPECT_EQ(SortedPartition(method.ComputeClusters()),
              (std::vector<std::vector<double>>{{0, 0, 1}, {10, 10, 11}, {20, 21}}));
    // Every cluster's centre is the mean of its points.
    for (int i = 0; i < method.Clusters().Count(); ++i) {
        const TCluster& cluster = *method.Clusters().Member(i);
        double sum = 0;
        cluster.ForEachPoint([&](const TClusterPoint& p) { sum += p.Y; });
        EXPECT_DOUBLE_EQ(cluster.CenterPoint->Y, sum / cluster.Count());
    }
}

TEST(KMeansClustering, CoincidingPointsGiveNoMoreClustersThanDistinctPoints)
{
    struct Case {
        std::vector<TClusterPoint> points;
        int numClusters;
        std::vector<std::vector<double>> expected;
    };
    const Case cases[] = {
        // All on the first centre (a distance of 0 takes the first cluster); the others end
        // empty and go.
        {OnALine({1, 1, 1, 1, 1}), 3, {{1, 1, 1, 1, 1}}},
        // Fewer points than clusters: one start per point.
        {OnALine({0, 5, 9}), 5, {{0}, {5}, {9}}},
        // Two distinct positions among six points, five clusters asked for.
        {OnALine({2, 2, 2, 8, 8, 8}), 5, {{2, 2, 2}, {8, 8, 8}}},
        {{}, 5, {}},
    };
    TPointArrayProvider provider;
    TKMeansClustering method(&provider);
    for (const Case& c : cases) {
        provider.SetPoints(c.points, false);
        method.SetNumClusters(c.numClusters);
        RandSeed = 3;
        EXPECT_EQ(SortedPartition(method.ComputeClusters()), c.expected) << c.points.size();
    }
}

TEST(QTClustering, GroupsWithinTheDiameterAndKeepsTheRest)
{
    struct Case {
        std::vector<TClusterPoint> points;
        int minCount;
        std::vector<std::vector<double>> expected;
        std::vector<bool> remainder;
    };
    const Case cases[] = {
        // 0 and 0.3 both reach two others; the lower index wins. Then 5 takes 5.2.
        {OnALine({0, 0.3, 0.6, 5, 5.2}), 1, {{0, 0.3, 0.6}, {5, 5.2}}, {false, false}},
        // 5 reaches one other only: below MinCount, so 5 and 5.2 stay over.
        {OnALine({0, 0.3, 0.6, 5, 5.2}), 2, {{0, 0.3, 0.6}, {5, 5.2}}, {false, true}},
        // All farther apart than the diameter: one remainder group of every point.
        {OnALine({0, 2, 4}), 1, {{0, 2, 4}}, {true}},
        {{}, 1, {}, {}},
    };
    TPointArrayProvider provider;
    TQTClustering method(&provider);
    for (const Case& c : cases) {
        provider.SetPoints(c.points, false);
        method.SetMinCount(c.minCount);
        const TCluster& root = method.ComputeClusters();
        EXPECT_EQ(Partition(root), c.expected) << c.points.size() << " min " << c.minCount;
        for (int i = 0; i < root.Count() && i < static_cast<int>(c.remainder.size()); ++i)
            EXPECT_EQ(root.Member(i)->IsRemainder, c.remainder[static_cast<std::size_t>(i)]);
    }
    // The candidate comes first, then its neighbours nearest first.
    provider.SetPoints(OnALine({0.6, 0, 0.3}), false);
    const TCluster& cluster = *method.ComputeClusters().Member(0);
    EXPECT_EQ(cluster.Member(0)->CenterPoint->X, 0.6);
    EXPECT_EQ(cluster.Member(1)->CenterPoint->X, 0.3);
    EXPECT_DOUBLE_EQ(cluster.CenterPoint->X, 0.3);
}

TEST(QTClustering, RefusesMorePointsThanItsListsMayHold)
{
    TPointArrayProvider provider;
    provider.SetPoints(std::vector<TClusterPoint>(TQTClustering::MaxPoints + 1), false);
    TQTClustering method(&provider);
    try {
        method.ComputeClusters();
        FAIL() << "no error";
    } catch (const EClusteringError& e) {
        EXPECT_NE(std::string(e.what()).find("at most 10000 points"), std::string::npos) << e.what();
    }
    EXPECT_EQ(method.Clusters().Count(), 0);
}

TEST(ClusteringThreads, RowsOnTwoWorkersGiveThePlainLoopsResult)
{
    if (TZebCPU::ProcessorCount() < 2) GTEST_SKIP() << "one processor: the rows run in the calling thread";
    std::vector<TClusterPoint> points;
    RandSeed = 11;
    for (int i = 0; i < 300; ++i) points.push_back({Random() * 10, Random() * 10, 0, -1});

    std::vector<std::vector<std::vector<double>>> results[2];
    for (int threads : {1, 2}) {
        TThreadRecordingProvider provider;
        provider.SetPoints(points, false);
        THierarchicalClustering hierarchical(&provider);
        TQTClustering qt(&provider);
        hierarchical.SetThreads(threads);
        qt.SetThreads(threads);
        qt.SetMaxDiameter(2);
        results[threads - 1].push_back(Partition(hierarchical.ComputeClusters()));
        results[threads - 1].push_back(Partition(qt.ComputeClusters()));
        if (threads == 1)
            EXPECT_EQ(provider.ThreadCount(), 1u);
        else
            EXPECT_GE(provider.ThreadCount(), 2u);
    }
    EXPECT_EQ(results[0], results[1]);
}
