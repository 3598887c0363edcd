#pragma once
// Clusters of a series' points: the engine's methods run on request over the series, and the last
// result shows as point colours per cluster, centre and centroid symbols and translucent outlines
// (hulls in 2-D, boxes in 3-D).
#include <memory>

#include "chart/clustering/Clustering.h"
#include "chart/core/ChartTools.h"

class TSeriesPointer;

// The points of a chart series (not owned) for the clustering methods.
class TSeriesProvider : public TPointArrayProvider {
public:
    TChartSeries* Series() const { return series_; }
    // Another series is stored and its points loaded; the same series changes nothing.
    void SetSeries(TChartSeries* value);
    // One record per point: X, Y and, with more than two value lists, the third list as Z.
    void LoadPoints();
    // Loads again first when the series' point count changed.
    int ItemCount() override;

private:
    TChartSeries* series_ = nullptr;
};

enum TClusteringMethod { cmKMeans, cmHierarchical, cmQT };
inline constexpr const char* TClusteringMethodNames[] = {"cmKMeans", "cmHierarchical", "cmQT"};
static_assert(std::size(TClusteringMethodNames) == cmQT + 1);

// The figures of one cluster over the points of its subtree.
struct TClusterStatistics {
    double Covariance = 0;
    double Correlation = 0;
    double SumOfSquares = 0;
};

class TClusteringTool : public TZebCustomToolSeries {
    TV_CLASS(TClusteringTool, TZebCustomToolSeries)
public:
    explicit TClusteringTool(TComponent* owner);
    ~TClusteringTool() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void SetSeries(TChartSeries* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    // Runs the selected method over the series and, with ColorEach, colours the points; no repaint.
    TCluster& RunClustering();
    // The selected method's last result.
    TCluster& CurrentClusters() const;
    // Covariance, correlation and sum of squares about the cluster's centroid, all in data units.
    TClusterStatistics ClusterStatistics(const TCluster& cluster) const;

    // ---- published ----
    TSeriesPointer* Centers() const { return centers_.get(); }
    void SetCenters(TSeriesPointer* value);
    TSeriesPointer* Centroids() const { return centroids_.get(); }
    void SetCentroids(TSeriesPointer* value);
    bool ColorEach() const { return colorEach_; }
    void SetColorEach(bool value);
    TDistanceMethod Distance() const { return provider_->Distance(); }
    void SetDistance(TDistanceMethod value) { provider_->SetDistance(value); }
    TLinkageMethod Linkage() const;
    void SetLinkage(TLinkageMethod value);
    TClusteringMethod Method() const { return method_; }
    void SetMethod(TClusteringMethod value);
    // ChartException "Minkowski Lambda cannot be zero" for 0, the previous value kept.
    float MinkowskiLambda() const { return provider_->Lambda(); }
    void SetMinkowskiLambda(float value);
    bool ShowBounds() const { return showBounds_; }
    void SetShowBounds(bool value) { Change(showBounds_, value); }
    TZebTransparency Transparency() const { return transparency_; }
    void SetTransparency(TZebTransparency value) { Change(transparency_, value); }
    THierarchicalClustering* Hierarchical() const { return hierarchical_.get(); }
    TKMeansClustering* KMeans() const { return kmeans_.get(); }
    TQTClustering* QTClustering() const { return qt_.get(); }
    TSeriesProvider& Provider() const { return *provider_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TBaseClustering& methodObject() const;
    void clearResults();
    void colorPoints();
    void resetPointColors();
    void draw2D(const TCluster& cluster);
    void draw3D(const TCluster& cluster);
    void drawSymbol(TSeriesPointer& symbol, int x, int y, int z);

    bool showBounds_ = true;
    std::unique_ptr<TSeriesPointer> centers_;
    std::unique_ptr<TSeriesPointer> centroids_;
    bool colorEach_ = true;
    TClusteringMethod method_ = cmKMeans;
    std::unique_ptr<TSeriesProvider> provider_;
    TZebTransparency transparency_ = 75;
    std::unique_ptr<THierarchicalClustering> hierarchical_;
    std::unique_ptr<TKMeansClustering> kmeans_;
    std::unique_ptr<TQTClustering> qt_;
};
