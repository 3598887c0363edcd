// The clustering methods over one set of points in groups: k-means (10 clusters) on 10,000 points,
// hierarchical on 5,000 and quality threshold on 2,000, each with its distance rows in the calling
// thread and on four workers; time and the heap's peak per run.
#include <benchmark/benchmark.h>

#include <vector>

#include "HeapCount.h"
#include "chart/clustering/Clustering.h"
#include "platform/rtl/Random.h"

namespace {

// count points around ten centres in a 100 x 100 square.
std::vector<TClusterPoint> groupedPoints(int count)
{
    RandSeed = 42;
    std::vector<TClusterPoint> centres;
    for (int i = 0; i < 10; ++i) centres.push_back({Random() * 100, Random() * 100, 0, -1});
    std::vector<TClusterPoint> points;
    for (int i = 0; i < count; ++i) {
        const TClusterPoint& c = centres[static_cast<std::size_t>(i % 10)];
        points.push_back({c.X + (Random() - 0.5) * 12, c.Y + (Random() - 0.5) * 12, 0, -1});
    }
    return points;
}

template <class Method>
void runMethod(benchmark::State& state, int count, void (*setup)(Method&))
{
    TPointArrayProvider provider;
    provider.SetPoints(groupedPoints(count), false);
    Method method(&provider);
    method.SetThreads(static_cast<int>(state.range(0)));
    setup(method);
    std::int64_t peak = 0;
    int clusters = 0;
    for (auto _ : state) {
        RandSeed = 7;
        const std::int64_t before = HeapLiveBytes();
        ResetHeapPeak();
        clusters = method.ComputeClusters().Count();
        peak = HeapPeakBytes() - before;
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["clusters"] = clusters;
    state.SetLabel(std::to_string(count) + " points, " + std::to_string(state.range(0)) + " thread(s)");
}

void BM_KMeans(benchmark::State& state)
{
    runMethod<TKMeansClustering>(state, 10000, [](TKMeansClustering& m) { m.SetNumClusters(10); });
}
BENCHMARK(BM_KMeans)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Hierarchical(benchmark::State& state)
{
    runMethod<THierarchicalClustering>(state, 5000, [](THierarchicalClustering& m) { m.SetNumClusters(10); });
}
BENCHMARK(BM_Hierarchical)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_QualityThreshold(benchmark::State& state)
{
    runMethod<TQTClustering>(state, 2000, [](TQTClustering& m) { m.SetMaxDiameter(8); });
}
BENCHMARK(BM_QualityThreshold)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
