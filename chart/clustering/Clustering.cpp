/*
 * Groups points into a tree of TCluster objects by three methods: stepwise merging, k-means and
 * quality threshold. A provider supplies the points, measures distances and computes centres, so
 * the algorithms don't touch coordinates themselves. Each ComputeClusters() brackets its work with
 * BeginRun() and EndRun(), empties the shared root cluster through the base class, and fills it
 * again. Row work that can be split goes through ForEachRow, where each call writes only its own
 * row.
 */
#include "chart/clustering/Clustering.h"

#include <cmath>

#include "chart/core/ParallelFor.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Random.h"

// ---- clusters and rows ----

TCluster::TCluster(std::unique_ptr<TClusterPoint> ownCenter)
    : CenterPoint(ownCenter.get()), ownCenter_(std::move(ownCenter))
{
}

// Takes a centre kept elsewhere, as the Ward linkage does with the centres of existing members;
// the other overload hands the new cluster a centre of its own. Both return the child just added
// at the end.
TCluster* TCluster::AddCluster(TClusterPoint* center)
{
    Add(std::make_unique<TCluster>(center));
    return Member(Count() - 1);
}

TCluster* TCluster::AddCluster(std::unique_ptr<TClusterPoint> center)
{
    Add(std::make_unique<TCluster>(std::move(center)));
    return Member(Count() - 1);
}

// Strict comparison keeps the first of equal minima. An empty row, or one with nothing below
// ClusterFarDistance, ends with index -1, which the merge loop takes as having no partner.
void TMatrix::Rescan()
{
    RowMin = ClusterFarDistance;
    RowMinIndex = -1;
    for (int k = 0; k < Count(); ++k)
        if (ItemAtIndex(k) < RowMin) {
            RowMin = ItemAtIndex(k);
            RowMinIndex = k;
        }
}

// ---- distances ----

namespace {

struct TDiffs {
    double X, Y, Z;
};

// Absolute values let the sums add up without cancelling, and keep std::pow in minkowski defined
// for a fractional lambda, where a negative base would give NaN.
TDiffs diffs(const TClusterPoint& a, const TClusterPoint& b)
{
    return {std::abs(a.X - b.X), std::abs(a.Y - b.Y), std::abs(a.Z - b.Z)};
}

// Works in two steps: differences of 3, 4 and 12 give a flat distance of 5, then sqrt(144 + 25) =
// 13. Without HasZ the result is the 5.
float euclidean(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params)
{
    const TDiffs d = diffs(a, b);
    const float flat = static_cast<float>(std::sqrt(d.X * d.X + d.Y * d.Y));
    if (!params.HasZ) return flat;
    return static_cast<float>(std::sqrt(d.Z * d.Z + static_cast<double>(flat) * flat));
}

float squaredEuclidean(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params)
{
    const TDiffs d = diffs(a, b);
    return static_cast<float>(d.X * d.X + d.Y * d.Y + (params.HasZ ? d.Z * d.Z : 0.0));
}

float manhattan(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params)
{
    const TDiffs d = diffs(a, b);
    return static_cast<float>(d.X + d.Y + (params.HasZ ? d.Z : 0.0));
}

// Differences of 3 and 4 give 7 with lambda 1, and with lambda 2 the Euclidean 5, as 25 to the
// power 0.5.
float minkowski(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params)
{
    const TDiffs d = diffs(a, b);
    const double lambda = params.Lambda;
    double sum = std::pow(d.X, lambda) + std::pow(d.Y, lambda);
    if (params.HasZ) sum += std::pow(d.Z, lambda);
    return static_cast<float>(std::pow(sum, static_cast<double>(params.InverseLambda)));
}

// The summed differences are divided by the summed coordinates: (1, 2) and (3, 2) give 2 / 8 =
// 0.25. A zero sum returns 0 before the division.
float sorensen(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params)
{
    double sum = (a.X + b.X) + (a.Y + b.Y);
    if (params.HasZ) sum += a.Z + b.Z;
    if (sum == 0) return 0;
    const TDiffs d = diffs(a, b);
    return static_cast<float>((d.X + d.Y + (params.HasZ ? d.Z : 0.0)) / sum);
}

// The largest single difference counts, so 3 and 4 give 4. An unused Z enters as 0, which cannot
// win over an absolute value.
float chebyshev(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params)
{
    const TDiffs d = diffs(a, b);
    return static_cast<float>(std::max({d.X, d.Y, params.HasZ ? d.Z : 0.0}));
}

}  // namespace

// Euclidean is the fallback after the switch, so a value outside the listed methods still yields a
// callable function.
TDistanceFunction DistanceFunction(TDistanceMethod method)
{
    switch (method) {
        case dmSquaredEuclidean: return squaredEuclidean;
        case dmManhattan: return manhattan;
        case dmMinkowski: return minkowski;
        case dmSorensen: return sorensen;
        case dmChebyshev: return chebyshev;
        case dmEuclidean: break;
    }
    return euclidean;
}

// Installs a measure at once, so distances can be asked for before SetDistance() is called.
TPointArrayProvider::TPointArrayProvider() : measure_(DistanceFunction(dmEuclidean)) {}

float TPointArrayProvider::ItemDistance(int i, int j) const
{
    return measure_(points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>(j)], params_);
}

float TPointArrayProvider::ClusterDistance(const TCluster& a, const TCluster& b) const
{
    return measure_(*a.CenterPoint, *b.CenterPoint, params_);
}

float TPointArrayProvider::ItemToClusterDistance(int i, const TCluster& x) const
{
    return measure_(points_[static_cast<std::size_t>(i)], *x.CenterPoint, params_);
}

// The -1 marks a centre that is not one of the points. Copying the source alone would carry its
// Index along, and k-means uses Index to find a point's bookkeeping.
std::unique_ptr<TClusterPoint> TPointArrayProvider::NewCenter(const TClusterPoint* source) const
{
    auto center = std::make_unique<TClusterPoint>();
    if (source) *center = *source;
    center->Index = -1;
    return center;
}

// The centre is the plain mean of the direct members' centres, however many points lie beneath
// each: members centred at 0 and 6 give 3 even if one of them holds ten points. Without members
// the centre becomes zero. It is written through CenterPoint, so this must not be called on a
// cluster that stands for a single point, as that would overwrite the point.
void TPointArrayProvider::UpdateCenter(TCluster& x) const
{
    TClusterPoint& center = *x.CenterPoint;
    center.X = center.Y = center.Z = 0;
    const int count = x.Count();
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
        const TClusterPoint& member = *x.Member(i)->CenterPoint;
        center.X += member.X;
        center.Y += member.Y;
        center.Z += member.Z;
    }
    center.X /= count;
    center.Y /= count;
    center.Z /= count;
}

void TPointArrayProvider::SetDistance(TDistanceMethod method)
{
    distance_ = method;
    measure_ = DistanceFunction(method);
}

// The reciprocal is kept beside lambda to spare a division per pair, so the two must change
// together: 4 stores 0.25.
void TPointArrayProvider::SetLambda(float value)
{
    params_.Lambda = value;
    params_.InverseLambda = 1.0f / value;
}

// Index is renumbered to the position in the vector, whatever the caller had put there. Clusters
// of an earlier run refer to the replaced points, so compute again before reading them.
void TPointArrayProvider::SetPoints(std::vector<TClusterPoint> points, bool hasZ)
{
    points_ = std::move(points);
    for (std::size_t i = 0; i < points_.size(); ++i) points_[i].Index = static_cast<int>(i);
    params_.HasZ = hasZ;
}

// ---- base ----

TV_PUBLISHED(TBaseClustering)
{
    PropEnum("Linkage", &TBaseClustering::Linkage, &TBaseClustering::SetLinkage, lmNone, TLinkageMethodNames);
}

// The provider must not be null: it is asked for the root's centre right here.
TBaseClustering::TBaseClustering(TClusterProvider* provider)
    : provider_(provider), clusters_(std::make_unique<TCluster>(provider->NewEmptyCenter()))
{
}

TBaseClustering::~TBaseClustering() = default;

// Copies the setting but not the computed clusters. The derived versions copy their own fields
// first and then call this one.
void TBaseClustering::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TBaseClustering*>(source)) {
        linkage_ = s->linkage_;
        return;
    }
    TPersistent::Assign(source);
}

// The derived methods call this first to get the emptied root. References to clusters of the
// previous run end here.
TCluster& TBaseClustering::ComputeClusters()
{
    ClearClusters();
    return *clusters_;
}

// The calls may run in parallel and in no fixed order, so proc must not depend on another row's
// result or write outside its own row. The last index passed to ForEachIndex is inclusive.
void TBaseClustering::ForEachRow(int count, const std::function<void(int)>& proc) const
{
    if (threads_ >= 2 && TZebCPU::ProcessorCount() >= 2)
        TZebCPU::ForEachIndex(0, count - 1, threads_, proc, tpNormal);
    else
        for (int i = 0; i < count; ++i) proc(i);
}

// Distances are symmetric, so row i holds only the later points: 4 points need 3 + 2 + 1 + 0 = 6
// values instead of 16. The outer vector gets its full size before the rows are filled, so
// parallel calls don't move it.
void TBaseClustering::ComputeDistanceRows(int count)
{
    distanceRows_.assign(static_cast<std::size_t>(count), {});
    ForEachRow(count, [&](int i) {
        std::vector<float>& row = distanceRows_[static_cast<std::size_t>(i)];
        row.resize(static_cast<std::size_t>(count - i - 1));
        for (int j = i + 1; j < count; ++j) row[static_cast<std::size_t>(j - i - 1)] = provider_->ItemDistance(i, j);
    });
}

// Points 3 and 1 are swapped to row 1, position 3 - 1 - 1 = 1. The two must differ, since a point
// has no entry for itself.
float TBaseClustering::RowDistance(int i, int j) const
{
    if (i > j) std::swap(i, j);
    return distanceRows_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - i - 1)];
}

// ---- hierarchical ----

TV_PUBLISHED(THierarchicalClustering)
{
    Prop("NumClusters", &THierarchicalClustering::NumClusters, &THierarchicalClustering::SetNumClusters, 5);
}

void THierarchicalClustering::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<THierarchicalClustering*>(source)) numClusters_ = s->numClusters_;
    TBaseClustering::Assign(source);
}

namespace {

// The clusters a side stands for under a linkage: its direct members, or itself without any.
std::vector<const TCluster*> sides(const TCluster& x)
{
    std::vector<const TCluster*> result;
    if (x.Count() == 0) {
        result.push_back(&x);
    } else {
        result.reserve(static_cast<std::size_t>(x.Count()));
        for (int i = 0; i < x.Count(); ++i) result.push_back(x.Member(i));
    }
    return result;
}

// Sum of the squared distances from the direct members of x to its centre.
double within(const TClusterProvider& provider, const TCluster& x)
{
    double sum = 0;
    for (int i = 0; i < x.Count(); ++i) {
        const double d = provider.ClusterDistance(*x.Member(i), x);
        sum += d * d;
    }
    return sum;
}

}  // namespace

// Compares direct members, not all the points below them. With Euclidean distance, a group of 0
// and 2 against a single point at 5 gives 3 for single, 5 for complete and 4 for average linkage.
// Ward gives the growth in squared spread: about 12.67 for the merged three, less 2 for the pair
// and 0 for the point, so 10.67.
float THierarchicalClustering::LinkageDistance(const TCluster& a, const TCluster& b) const
{
    const TClusterProvider& provider = *Provider();
    // Two clusters without members have just their centres to compare, so every linkage would
    // start from the same value, and the lists need not be built.
    if (Linkage() == lmNone || (a.Count() == 0 && b.Count() == 0)) return provider.ClusterDistance(a, b);
    const std::vector<const TCluster*> as = sides(a);
    const std::vector<const TCluster*> bs = sides(b);
    switch (Linkage()) {
        case lmSingle: {
            float result = ClusterFarDistance;
            for (const TCluster* x : as)
                for (const TCluster* y : bs) result = std::min(result, provider.ClusterDistance(*x, *y));
            return result;
        }
        case lmComplete: {
            float result = 0;
            for (const TCluster* x : as)
                for (const TCluster* y : bs) result = std::max(result, provider.ClusterDistance(*x, *y));
            return result;
        }
        case lmAverage: {
            double sum = 0;
            for (const TCluster* x : as)
                for (const TCluster* y : bs) sum += provider.ClusterDistance(*x, *y);
            // Neither list can be empty, because sides() returns the cluster itself when it has no
            // members, so the divisor is at least 1.
            return static_cast<float>(sum / static_cast<double>(as.size() * bs.size()));
        }
        case lmWard: {
            // The merged group refers to the members through clusters of their centres, so that
            // A, B and their members stay as they are.
            TCluster merged(provider.NewEmptyCenter());
            for (const std::vector<const TCluster*>* side : {&as, &bs})
                for (const TCluster* x : *side) merged.AddCluster(x->CenterPoint);
            // The spread is measured from the merged centre, so that centre has to be computed
            // before within() is called.
            provider.UpdateCenter(merged);
            return static_cast<float>(within(provider, merged) - within(provider, a) - within(provider, b));
        }
        case lmNone: break;
    }
    return provider.ClusterDistance(a, b);
}

// Entry k - i - 1 is the distance to cluster k. The last cluster has no later partner, so its row
// stays empty with RowMinIndex -1. It reads the shared clusters but changes row i alone, which
// lets ForEachRow call it in parallel.
void THierarchicalClustering::buildRow(int i)
{
    const TCluster& clusters = Clusters();
    TMatrix& row = *rows_.ItemAtIndex(i);
    row.Clear();
    const TCluster& from = *clusters.Member(i);
    for (int k = i + 1; k < clusters.Count(); ++k) row.Add(LinkageDistance(from, *clusters.Member(k)));
    row.Rescan();
    row.Stale = false;
}

// Needs p < q. Rows are kept in step with the clusters: column and row q disappear, row p is
// rebuilt, and the rows before p get a new distance to it. Rows after q need no change, since they
// refer only to later clusters and the offsets between those stay the same.
void THierarchicalClustering::merge(int p, int q)
{
    TCluster& clusters = Clusters();
    TClusterProvider& provider = *Provider();
    // Cluster p becomes a new cluster holding the old p and q.
    auto merged = std::make_unique<TCluster>(provider.NewEmptyCenter());
    // Slot p is empty from here until the merged cluster is put in. Extracting q closes the gap
    // behind it, but since p comes first its slot does not move.
    merged->Add(std::move(clusters.ItemAtIndex(p)));
    merged->Add(clusters.Extract(q));
    provider.UpdateCenter(*merged);
    clusters.ItemAtIndex(p) = std::move(merged);

    // Only rows before q have an entry for it. For q = 4, row 1 loses position 2, and a minimum
    // cached at position 3 moves to 2.
    for (int i = 0; i < q; ++i) {
        TMatrix& row = *rows_.ItemAtIndex(i);
        const int position = q - i - 1;
        // Tested before the deletion, while the position still names cluster q. The row is only
        // marked, because its distance to p is also about to change.
        if (row.RowMinIndex == position) row.Stale = true;
        row.Delete(position);
        if (position < row.RowMinIndex) --row.RowMinIndex;
    }
    rows_.Delete(q);

    buildRow(p);
    const TCluster& added = *clusters.Member(p);
    for (int k = 0; k < p; ++k) {
        TMatrix& row = *rows_.ItemAtIndex(k);
        const int position = p - k - 1;
        const float value = LinkageDistance(*clusters.Member(k), added);
        row.ItemAtIndex(position) = value;
        // The new value is already stored, and the rescan below will take it into account, so the
        // cached minimum need not be kept up here.
        if (row.Stale) continue;
        if (value < row.RowMin) {
            row.RowMin = value;
            row.RowMinIndex = position;
        } else if (row.RowMinIndex == position && value > row.RowMin) {
            // The minimum was the distance to the old cluster p: a cached value that no longer
            // exists would merge at a distance no pair has.
            row.Rescan();
        }
    }
    // Waiting until both the deletion and the new distances are in place means one rescan per
    // marked row. The second bound is needed because row q is gone and q may have been the last.
    for (int i = 0; i < q && i < rows_.Count(); ++i) {
        TMatrix& row = *rows_.ItemAtIndex(i);
        if (!row.Stale) continue;
        row.Rescan();
        row.Stale = false;
    }
}

// Starts with one cluster per point and repeatedly merges the closest pair, using the minimum
// cached in each row instead of comparing all pairs again. Below two points there is no pair, and
// the root stays empty.
TCluster& THierarchicalClustering::ComputeClusters()
{
    TClusterProvider& provider = *Provider();
    provider.BeginRun();
    TCluster& clusters = TBaseClustering::ComputeClusters();
    sourceCount_ = provider.ItemCount();
    if (sourceCount_ >= 2) {
        for (int i = 0; i < sourceCount_; ++i) AddPointCluster(clusters, i);
        for (int i = 0; i < sourceCount_; ++i) rows_.Add(std::make_unique<TMatrix>());
        // The rows are built after all point clusters exist, since each row measures against every
        // later cluster.
        ForEachRow(sourceCount_, [this](int i) { buildRow(i); });
        do {
            // The lowest row wins ties.
            int p = -1;
            for (int i = 0; i < clusters.Count(); ++i) {
                const TMatrix& row = *rows_.ItemAtIndex(i);
                if (row.RowMinIndex >= 0 && (p < 0 || row.RowMin < rows_.ItemAtIndex(p)->RowMin)) p = i;
            }
            // No row has a distance below ClusterFarDistance left, so there is nothing to merge
            // even if more clusters remain than were asked for.
            if (p < 0) break;
            // Turns the position in the row back into a cluster index: row 2 with its minimum at
            // position 1 means cluster 2 + 1 + 1 = 4.
            merge(p, p + rows_.ItemAtIndex(p)->RowMinIndex + 1);
        } while (clusters.Count() > numClusters_ && clusters.Count() > 1);
        rows_.Clear();
    }
    provider.UpdateCenter(clusters);
    provider.EndRun();
    return clusters;
}

// ---- k-means ----

TV_PUBLISHED(TKMeansClustering)
{
    Prop("NumClusters", &TKMeansClustering::NumClusters, &TKMeansClustering::SetNumClusters, 5);
    Prop("MaxIterations", &TKMeansClustering::MaxIterations, &TKMeansClustering::SetMaxIterations, 1000);
}

void TKMeansClustering::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TKMeansClustering*>(source)) {
        numClusters_ = s->numClusters_;
        maxIterations_ = s->maxIterations_;
    }
    TBaseClustering::Assign(source);
}

// Each pass assigns points to the nearest centre and then moves the centres, until a pass changes
// nothing or maxIterations_ is reached. The starting centres are drawn with Random, so two runs
// over the same points can end in different groups.
TCluster& TKMeansClustering::ComputeClusters()
{
    TClusterProvider& provider = *Provider();
    provider.BeginRun();
    TCluster& clusters = TBaseClustering::ComputeClusters();
    const int n = sourceCount_ = provider.ItemCount();
    if (n > 0) {
        // Distinct starting points; never more than there are points, so the draw ends.
        std::vector<int> chosen;
        const int k = std::min(numClusters_, n);
        for (int c = 0; c < k; ++c) {
            int index;
            do index = Random(n);
            while (std::find(chosen.begin(), chosen.end(), index) != chosen.end());
            chosen.push_back(index);
            // The starting centre is a copy of the point, because UpdateCenter() moves it later
            // and the point must keep its coordinates.
            clusters.AddCluster(provider.NewCenter(provider.ItemAt(index)));
        }
        // clusterOf holds each point's cluster, or -1 before its first assignment; positionOf
        // holds its place among that cluster's members, so it can be removed without a search.
        std::vector<int> clusterOf(static_cast<std::size_t>(n), -1);
        std::vector<int> positionOf(static_cast<std::size_t>(n), -1);
        for (int iteration = 0; iteration < maxIterations_; ++iteration) {
            int changes = 0;
            for (int i = 0; i < n; ++i) {
                int best = -1;
                float bestDistance = ClusterFarDistance;
                for (int c = 0; c < clusters.Count(); ++c) {
                    const float d = provider.ItemToClusterDistance(i, *clusters.Member(c));
                    // Nothing can be nearer than an exact hit, so the search stops. Otherwise the
                    // strict comparison below lets the first cluster win a tie.
                    if (d == 0) {
                        best = c;
                        break;
                    }
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = c;
                    }
                }
                const std::size_t at = static_cast<std::size_t>(i);
                // A point with no centre below ClusterFarDistance stays as it is and does not
                // count as a change.
                if (best < 0 || best == clusterOf[at]) continue;
                ++changes;
                TCluster& target = *clusters.Member(best);
                AddPointCluster(target, i);
                if (clusterOf[at] >= 0) {
                    TCluster& old = *clusters.Member(clusterOf[at]);
                    const int position = positionOf[at];
                    // Deleting shifts the later members down: with position 1 of four removed, the
                    // points at 2 and 3 move to 1 and 2, and their stored positions must follow
                    // before the next removal.
                    old.Delete(position);
                    // A member's centre is its point's record: its Index finds the stored position.
                    for (int m = position; m < old.Count(); ++m)
                        --positionOf[static_cast<std::size_t>(old.Member(m)->CenterPoint->Index)];
                }
                clusterOf[at] = best;
                positionOf[at] = target.Count() - 1;
            }
            // The centres move only after the whole pass, so all points of a pass are measured
            // against the same centres, whatever their order.
            for (int c = 0; c < clusters.Count(); ++c) provider.UpdateCenter(*clusters.Member(c));
            if (changes == 0) break;
        }
        // Goes backwards so that a deletion does not shift clusters still to be checked. The
        // indices in clusterOf no longer hold after this.
        for (int c = clusters.Count() - 1; c >= 0; --c)
            if (clusters.Member(c)->Count() == 0) clusters.Delete(c);
    }
    provider.EndRun();
    return clusters;
}

// ---- quality threshold ----

TV_PUBLISHED(TQTClustering)
{
    Prop("MinCount", &TQTClustering::MinCount, &TQTClustering::SetMinCount, 1);
    Prop("MaxDiameter", &TQTClustering::MaxDiameter, &TQTClustering::SetMaxDiameter, 1.0);
}

void TQTClustering::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TQTClustering*>(source)) {
        minCount_ = s->minCount_;
        maxDiameter_ = s->maxDiameter_;
    }
    TBaseClustering::Assign(source);
}

namespace {

// The index travels with the distance, because sorting a list by distance loses the order of the
// points.
struct TNeighbour {
    int Index;
    float Distance;
};

}  // namespace

// In each round the free point with the most free neighbours becomes a cluster together with them.
// For 0, 0.5, 0.9 and 5 with a diameter of 1 and a minimum of 1, the first point has two
// neighbours and takes both. The point at 5 then has none, so it goes to the remainder.
TCluster& TQTClustering::ComputeClusters()
{
    TClusterProvider& provider = *Provider();
    provider.BeginRun();
    TCluster& clusters = TBaseClustering::ComputeClusters();
    const int n = sourceCount_ = provider.ItemCount();
    // Every point gets a list of all points, so memory grows with the square of n. The run is
    // ended before the throw to match BeginRun().
    if (n > MaxPoints) {
        provider.EndRun();
        throw EClusteringError("Quality threshold clustering takes at most " + std::to_string(MaxPoints) +
                               " points; the series has " + std::to_string(n));
    }
    if (n > 0) {
        // Measures each pair once; the full lists below then read every distance from both sides.
        ComputeDistanceRows(n);
        std::vector<std::vector<TNeighbour>> lists(static_cast<std::size_t>(n));
        ForEachRow(n, [&](int i) {
            std::vector<TNeighbour>& list = lists[static_cast<std::size_t>(i)];
            list.resize(static_cast<std::size_t>(n));
            // A point's entry for itself gets the far distance, which sends it towards the end of
            // the sorted list and avoids asking RowDistance for equal indices.
            for (int j = 0; j < n; ++j)
                list[static_cast<std::size_t>(j)] = {j, j == i ? ClusterFarDistance : RowDistance(i, j)};
            std::sort(list.begin(), list.end(),
                      [](const TNeighbour& a, const TNeighbour& b) { return a.Distance < b.Distance; });
        });
        FreeDistanceRows();

        // The limit applies to the distance from the chosen point to each member, not to the
        // distance between two members.
        const double diameter = maxDiameter_;
        std::vector<char> taken(static_cast<std::size_t>(n), 0);
        // Calls proc with each untaken neighbour of i closer than the diameter, nearest first.
        auto nearUntaken = [&](int i, const auto& proc) {
            for (const TNeighbour& entry : lists[static_cast<std::size_t>(i)]) {
                if (entry.Index == i || taken[static_cast<std::size_t>(entry.Index)]) continue;
                // The list is sorted, so the first free neighbour at or beyond the limit ends the
                // search. A distance equal to the limit is outside.
                if (!(entry.Distance < diameter)) break;
                proc(entry.Index);
            }
        };
        for (;;) {
            int candidate = -1;
            int best = 0;
            for (int i = 0; i < n; ++i) {
                if (taken[static_cast<std::size_t>(i)]) continue;
                int count = 0;
                nearUntaken(i, [&](int) { ++count; });
                // The count leaves out the point itself. As best starts at 0, a point without
                // neighbours is not chosen, and among equal counts the lowest index wins.
                if (count > best) {
                    best = count;
                    candidate = i;
                }
            }
            if (candidate < 0 || best < minCount_) break;
            TCluster& cluster = *clusters.AddCluster(provider.NewEmptyCenter());
            AddPointCluster(cluster, candidate);
            std::vector<int> members;
            // The members are collected before any point is marked as taken, so they are exactly
            // the ones counted for this candidate.
            nearUntaken(candidate, [&](int j) { members.push_back(j); });
            taken[static_cast<std::size_t>(candidate)] = 1;
            for (int j : members) {
                AddPointCluster(cluster, j);
                taken[static_cast<std::size_t>(j)] = 1;
            }
            provider.UpdateCenter(cluster);
        }
        lists.clear();
        // Points left over are kept in a last cluster marked IsRemainder, so that no point is
        // missing from the result; it is not added when every point was taken.
        if (std::find(taken.begin(), taken.end(), 0) != taken.end()) {
            TCluster& rest = *clusters.AddCluster(provider.NewEmptyCenter());
            rest.IsRemainder = true;
            for (int i = 0; i < n; ++i)
                if (!taken[static_cast<std::size_t>(i)]) AddPointCluster(rest, i);
        }
    }
    provider.EndRun();
    return clusters;
}
