#pragma once
// The base of series whose points lie on a grid of X and Z positions with one Y value per node. A
// grid index maps a node to the point that holds it; it is derived from the points and rebuilt
// lazily after every data change. Grids are generated from a formula or an event, or loaded from
// a picture.
#include <algorithm>
#include <array>
#include <vector>

#include "chart/series_ext/grid3d/PaletteSeries.h"

using TChartSurfaceGetY = TMethodEvent<double(TChartSeries* Sender, int X, int Z)>;

// The widest square grid within MaxGridCells: the most sample values a grid takes along each side.
inline constexpr int MaxGridSide = 2'048;
static_assert(static_cast<long long>(MaxGridSide) * MaxGridSide <= MaxGridCells);

class TCustom3DGridSeries : public TCustom3DPaletteSeries {
    TV_CLASS(TCustom3DGridSeries, TCustom3DPaletteSeries)
public:
    explicit TCustom3DGridSeries(TComponent* owner);
    void Assign(TPersistent* source) override;

    // Columns along X, as for NumZValues. Set by the index build: on a regular grid the whole
    // numbers from the lowest value's to the highest one's (gaps included, the most an int holds
    // past that), on an irregular one the distinct values; a setting makes a grid only within
    // MaxGridCells (ERangeError, before anything changes). The index may hold fewer nodes
    // (XNodeCount).
    int NumXValues() const { return numX_; }
    void SetNumXValues(int value);
    int NumZValues() const { return numZ_; }
    void SetNumZValues(int value);
    // NumXValues past the int range too: a regular grid's span of whole numbers as it is.
    double NumXValuesUnbounded() const;
    bool IrregularGrid() const { return irregularGrid_; }
    // The index is rebuilt for the other kind of grid at the next draw.
    void SetIrregularGrid(bool value);
    const TChartSurfaceGetY& OnGetYValue() const { return onGetYValue_; }
    void SetOnGetYValue(TChartSurfaceGetY value) { onGetYValue_ = std::move(value); }

    // ERangeError beyond MaxGridCells, when it would make one, before anything changes.
    virtual void BuildGrid(int numX, int numZ);
    virtual double CellValue(int x, int z);
    // Regular: each value rounded to a whole number is a node; whole numbers one apart are
    // neighbours, farther apart they have one empty node between them, so that the index is as
    // large as the values present, whatever their span. Irregular: each distinct value is a node.
    // A point without a finite X or Z holds no node.
    void RebuildGridIndex();
    void RegenerateGrid() { BuildGrid(numX_, numZ_); }
    bool CanBuildGrid() const;
    // The four nodes of the cell at (x, z) into CellCorner; false at the first node without a point.
    // Inline: a surface asks for every cell of every frame.
    bool CellCorners(int x, int z)
    {
        const int nodes[4][2] = {{x, z}, {x + CellStepX, z}, {x + CellStepX, z + CellStepZ}, {x, z + CellStepZ}};
        for (size_t i = 0; i < 4; ++i) {
            const int p = GridIndexAt(nodes[i][0], nodes[i][1]);
            if (p < 0) return false;
            CellCorner[i] = p;
        }
        return true;
    }
    void SetCellValue(int x, int z, double y);

    // The point at node (x, z); -1 outside the index or without a point.
    int GridIndexAt(int x, int z) const
    {
        if (x < 0 || z < 0 || x >= gridRows_ || z >= gridColumns_) return -1;
        return gridIndex_[static_cast<size_t>(x) * static_cast<size_t>(gridColumns_) + static_cast<size_t>(z)];
    }
    int GridRows() const { return gridRows_; }
    int GridColumns() const { return gridColumns_; }
    // The nodes of the index along X (resp. Z), numbered from 1: what a walk over the cells takes.
    int XNodeCount() const { return std::max(gridRows_ - 1, 0); }
    int ZNodeCount() const { return std::max(gridColumns_ - 1, 0); }
    // Grows with every index build: what was worked out from the nodes of an older build is stale.
    long long GridIndexBuilds() const { return gridIndexBuilds_; }
    // Regular grids: the node of a whole number (a value rounds half to even, as std::rint does)
    // along X (resp. Z), -1 when no point rounds to it.
    int XNodeOf(double whole) const { return regularX_.NodeOf(whole); }
    int ZNodeOf(double whole) const { return regularZ_.NodeOf(whole); }
    // Regular grids: each node is its whole number less one offset per axis, no wide gap having
    // been closed up, so that a node's place follows from its value.
    bool NodesFollowValues() const { return !irregularGrid_ && regularX_.FollowsValues() && regularZ_.FollowsValues(); }
    bool GridIndexStale() const { return gridIndexStale_; }
    bool XStartsAtNonZero() const { return xStartsAtNonZero_; }
    bool ZStartsAtNonZero() const { return zStartsAtNonZero_; }

    int CellStepX = 1, CellStepZ = 1;
    std::array<int, 4> CellCorner{-1, -1, -1, -1};
    bool SampleMode = false;
    bool NoGridGeneration = false;

    void RemoveAllPoints() override;
    void NotifyDependents(TDependantNotice kind, int index = 0) override;
    void PrepareDraw() override;
    void ReloadFromSource(TChartSeries* source) override;
    int DefaultSampleCount() const override { return std::min(numX_, MaxGridSide); }
    int MaxSampleCount() const override { return MaxGridSide; }
    // A count beyond MaxSampleCount is refused (ERangeError) before anything changes.
    void FillWithSamples(int count = 0) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    bool FunctionAcceptsSource(TChartSeries* series) const override;
    void LoadFromRGBArray(int width, int height, bool negative, const std::vector<Byte*>& rows) override;

private:
    // The nodes of one axis of a regular grid, by the whole numbers its values round to.
    class TRegularAxis {
    public:
        // Nodes from 1 for the finite values; the count of nodes.
        int Build(const double* values, int count);
        int NodeOf(double whole) const;
        bool FollowsValues() const { return follows_; }
        // The whole numbers from the lowest to the highest, gaps included; 0 without a value.
        double Span() const { return span_; }
        void Clear();

    private:
        // Values spread little over their span: a node (0 none) per whole number from low_ on.
        double low_ = 0;
        std::vector<int> dense_;
        // Otherwise the whole numbers present, ascending, and the node of each.
        std::vector<double> wholes_;
        std::vector<int> nodes_;
        double span_ = 0;
        bool follows_ = true;
    };

    void resizeIndex(int rows, int columns);
    int& indexAt(int x, int z)
    {
        return gridIndex_[static_cast<size_t>(x) * static_cast<size_t>(gridColumns_) + static_cast<size_t>(z)];
    }

    int numX_ = 10, numZ_ = 10;
    bool irregularGrid_ = false;
    TChartSurfaceGetY onGetYValue_;
    std::vector<int> gridIndex_;
    int gridRows_ = 0, gridColumns_ = 0;
    TRegularAxis regularX_, regularZ_;
    bool gridIndexStale_ = true;
    long long gridIndexBuilds_ = 0;
    bool settingCell_ = false;
    bool xStartsAtNonZero_ = false, zStartsAtNonZero_ = false;
};
