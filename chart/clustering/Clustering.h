#pragma once
// Grouping 2-D or 3-D points into clusters: agglomerative (hierarchical), k-means and quality
// threshold. The methods know nothing of charts: they read points and distances through a provider.
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/rtl/Exceptions.h"

// A point of the source, or a computed centre (Index -1).
struct TClusterPoint {
    double X = 0;
    double Y = 0;
    double Z = 0;
    int Index = -1;
};

// The capacity a full list grows to: by 4 up to 8, by 16 up to 64, then by a quarter.
constexpr int NextListCapacity(int capacity)
{
    return capacity + (capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4);
}

// A growable array without range checks, grown in the steps above.
template <class E>
class TFastList {
public:
    TFastList() = default;
    virtual ~TFastList() = default;
    TFastList(const TFastList&) = delete;
    TFastList& operator=(const TFastList&) = delete;

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    void Add(E item)
    {
        if (count_ == capacity_) grow();
        items_[count_++] = std::move(item);
    }
    // Moves the tail down over entry i.
    void Delete(int i)
    {
        std::move(items_.get() + i + 1, items_.get() + count_, items_.get() + i);
        items_[--count_] = E();
    }
    const E& ItemAtIndex(int i) const { return items_[i]; }
    E& ItemAtIndex(int i) { return items_[i]; }
    // Takes entry i out of the list.
    E Extract(int i)
    {
        E item = std::move(items_[i]);
        Delete(i);
        return item;
    }
    // Releases the storage.
    virtual void Clear()
    {
        items_.reset();
        capacity_ = count_ = 0;
    }

private:
    void grow()
    {
        const int capacity = NextListCapacity(capacity_);
        auto items = std::make_unique<E[]>(static_cast<std::size_t>(capacity));
        std::move(items_.get(), items_.get() + count_, items.get());
        items_ = std::move(items);
        capacity_ = capacity;
    }

    std::unique_ptr<E[]> items_;
    int capacity_ = 0;
    int count_ = 0;
};

// A node of the cluster tree. Its members are clusters it owns; a point is a cluster without
// members whose centre is the point's record.
class TCluster : public TFastList<std::unique_ptr<TCluster>> {
public:
    TCluster() = default;
    // A centre of its own (owned) or a point's record (not owned).
    explicit TCluster(std::unique_ptr<TClusterPoint> ownCenter);
    explicit TCluster(TClusterPoint* center) : CenterPoint(center) {}
    ~TCluster() override { Clear(); }

    // Frees every member and empties the list.
    void Clear() override { TFastList::Clear(); }
    TCluster* Member(int i) const { return ItemAtIndex(i).get(); }
    TCluster* AddCluster(TClusterPoint* center);
    TCluster* AddCluster(std::unique_ptr<TClusterPoint> center);
    bool OwnsCenter() const { return ownCenter_ != nullptr; }
    // Calls proc with the record of every point in this subtree (a cluster without members whose
    // centre has an Index of 0 or more, this one included).
    template <class Proc>
    void ForEachPoint(const Proc& proc) const
    {
        if (Count() == 0) {
            if (CenterPoint && CenterPoint->Index >= 0) proc(*CenterPoint);
            return;
        }
        for (int i = 0; i < Count(); ++i) Member(i)->ForEachPoint(proc);
    }

    bool IsRemainder = false;  // the points quality threshold left unclustered
    TClusterPoint* CenterPoint = nullptr;

private:
    std::unique_ptr<TClusterPoint> ownCenter_;
};

// 32-bit floats in a list of the same growth.
using TFloatList = TFastList<float>;

// One row of a distance matrix with its cached minimum.
class TMatrix : public TFloatList {
public:
    void Clear() override
    {
        RowMin = 0;
        TFloatList::Clear();
    }
    // RowMin and RowMinIndex from the entries: the first of equal minima wins.
    void Rescan();

    float RowMin = 0;
    int RowMinIndex = -1;
    bool Stale = false;
};

using TMatrixList = TFastList<std::unique_ptr<TMatrix>>;

// The start value of minimum searches, larger than any distance.
inline constexpr float ClusterFarDistance = 3.4e38f;

class EClusteringError : public Exception {
public:
    using Exception::Exception;
};

// Supplies the points and their distances.
class TClusterProvider {
public:
    TClusterProvider() = default;
    virtual ~TClusterProvider() = default;
    TClusterProvider(const TClusterProvider&) = delete;
    TClusterProvider& operator=(const TClusterProvider&) = delete;

    virtual void BeginRun() {}
    // May run on several threads at once: reads the points only.
    virtual float ItemDistance(int i, int j) const = 0;
    virtual float ClusterDistance(const TCluster& a, const TCluster& b) const = 0;
    virtual float ItemToClusterDistance(int i, const TCluster& x) const = 0;
    // A copy of source (all zero without one) with Index -1.
    virtual std::unique_ptr<TClusterPoint> NewCenter(const TClusterPoint* source) const = 0;
    virtual void EndRun() {}
    virtual TClusterPoint* ItemAt(int i) = 0;
    // The centre of x becomes the plain mean of its members' centres (0 without members).
    virtual void UpdateCenter(TCluster& x) const = 0;
    virtual int ItemCount() = 0;

    std::unique_ptr<TClusterPoint> NewEmptyCenter() const { return NewCenter(nullptr); }
};

enum TDistanceMethod { dmEuclidean, dmSquaredEuclidean, dmManhattan, dmMinkowski, dmSorensen, dmChebyshev };
inline constexpr const char* TDistanceMethodNames[] = {"dmEuclidean", "dmSquaredEuclidean", "dmManhattan",
                                                       "dmMinkowski", "dmSorensen",         "dmChebyshev"};
static_assert(std::size(TDistanceMethodNames) == dmChebyshev + 1);

// The measure's parameters: Z counts only with hasZ; lambda and its inverse for Minkowski.
struct TDistanceParams {
    bool HasZ = false;
    float Lambda = 3;
    float InverseLambda = 1.0f / 3;
};
using TDistanceFunction = float (*)(const TClusterPoint& a, const TClusterPoint& b, const TDistanceParams& params);
TDistanceFunction DistanceFunction(TDistanceMethod method);

// Points held in an array, measured by one of the distances above.
class TPointArrayProvider : public TClusterProvider {
public:
    TPointArrayProvider();

    float ItemDistance(int i, int j) const override;
    float ClusterDistance(const TCluster& a, const TCluster& b) const override;
    float ItemToClusterDistance(int i, const TCluster& x) const override;
    std::unique_ptr<TClusterPoint> NewCenter(const TClusterPoint* source) const override;
    TClusterPoint* ItemAt(int i) override { return &points_[static_cast<std::size_t>(i)]; }
    void UpdateCenter(TCluster& x) const override;
    int ItemCount() override { return static_cast<int>(points_.size()); }

    TDistanceMethod Distance() const { return distance_; }
    // Selects the measure; results already computed stay.
    void SetDistance(TDistanceMethod method);
    float Lambda() const { return params_.Lambda; }
    // Lambda and 1 / lambda; the caller refuses 0.
    void SetLambda(float value);
    bool HasZ() const { return params_.HasZ; }
    const std::vector<TClusterPoint>& Points() const { return points_; }
    // The records take their positions as Index.
    void SetPoints(std::vector<TClusterPoint> points, bool hasZ);
    void ClearPoints() { points_.clear(); }

private:
    std::vector<TClusterPoint> points_;
    TDistanceMethod distance_ = dmEuclidean;
    TDistanceFunction measure_;
    TDistanceParams params_;
};

enum TLinkageMethod { lmNone, lmSingle, lmComplete, lmAverage, lmWard };
inline constexpr const char* TLinkageMethodNames[] = {"lmNone", "lmSingle", "lmComplete", "lmAverage", "lmWard"};
static_assert(std::size(TLinkageMethodNames) == lmWard + 1);

class TBaseClustering : public TPersistent {
    TV_CLASS(TBaseClustering, TPersistent)
public:
    explicit TBaseClustering(TClusterProvider* provider);
    ~TBaseClustering() override;
    void Assign(TPersistent* source) override;

    TLinkageMethod Linkage() const { return linkage_; }
    void SetLinkage(TLinkageMethod value) { linkage_ = value; }
    TClusterProvider* Provider() const { return provider_; }
    // Workers of the distance rows; 1 unless raised (rows run in parallel only on 2 or more
    // processors).
    int Threads() const { return threads_; }
    void SetThreads(int value) { threads_ = value; }
    // The last result: the top-level members are the clusters.
    TCluster& Clusters() { return *clusters_; }
    const TCluster& Clusters() const { return *clusters_; }
    // Frees the last result.
    void ClearClusters() { clusters_->Clear(); }
    // Clears the last result, runs and returns the result.
    virtual TCluster& ComputeClusters();

protected:
    // Calls proc for 0 .. count - 1, on Threads workers when allowed.
    void ForEachRow(int count, const std::function<void(int)>& proc) const;
    // Row i holds the distances to the points after i.
    void ComputeDistanceRows(int count);
    float RowDistance(int i, int j) const;
    void FreeDistanceRows() { distanceRows_.clear(); }
    // A point cluster of point i (its record, not owned).
    TCluster* AddPointCluster(TCluster& cluster, int i) { return cluster.AddCluster(provider_->ItemAt(i)); }

    int sourceCount_ = 0;

private:
    TLinkageMethod linkage_ = lmNone;
    TClusterProvider* provider_;
    int threads_ = 1;
    std::vector<std::vector<float>> distanceRows_;
    std::unique_ptr<TCluster> clusters_;
};

class THierarchicalClustering : public TBaseClustering {
    TV_CLASS(THierarchicalClustering, TBaseClustering)
public:
    using TBaseClustering::TBaseClustering;
    void Assign(TPersistent* source) override;
    TCluster& ComputeClusters() override;

    int NumClusters() const { return numClusters_; }
    void SetNumClusters(int value) { numClusters_ = value; }
    // The distance between two clusters under Linkage.
    float LinkageDistance(const TCluster& a, const TCluster& b) const;

private:
    void buildRow(int i);
    void merge(int p, int q);

    int numClusters_ = 5;
    TMatrixList rows_;
};

class TKMeansClustering : public TBaseClustering {
    TV_CLASS(TKMeansClustering, TBaseClustering)
public:
    using TBaseClustering::TBaseClustering;
    void Assign(TPersistent* source) override;
    // Starts from NumClusters distinct points drawn with Random (at most as many as there are
    // points); clusters left empty are removed, so coinciding points give fewer clusters.
    TCluster& ComputeClusters() override;

    int NumClusters() const { return numClusters_; }
    void SetNumClusters(int value) { numClusters_ = value; }
    int MaxIterations() const { return maxIterations_; }
    void SetMaxIterations(int value) { maxIterations_ = value; }

private:
    int numClusters_ = 5;
    int maxIterations_ = 1000;
};

class TQTClustering : public TBaseClustering {
    TV_CLASS(TQTClustering, TBaseClustering)
public:
    // Each point keeps a sorted list of every other point (8 bytes a pair) besides the distance
    // rows: more points than this are refused rather than exhausting memory (about 1 GB here).
    static constexpr int MaxPoints = 10000;

    using TBaseClustering::TBaseClustering;
    void Assign(TPersistent* source) override;
    // EClusteringError above MaxPoints points.
    TCluster& ComputeClusters() override;

    int MinCount() const { return minCount_; }
    void SetMinCount(int value) { minCount_ = value; }
    double MaxDiameter() const { return maxDiameter_; }
    void SetMaxDiameter(double value) { maxDiameter_ = value; }

private:
    int minCount_ = 1;
    double maxDiameter_ = 1.0;
};
