#pragma once
// Layer-private: include only from platform/**/*.cpp.
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/graphics/DeviceContext_p.h"

// The painter's antialiased fill of a polygon, worked out as the painter works it out: the points
// rounded to 64ths of a pixel, each edge walked through the pixels it crosses in 256ths, each
// crossed pixel's cover (how far the edge climbs in it) and area (twice what lies left of it)
// summed, and each row swept left to right into runs of one coverage. The runs are the painter's
// to the last level, so blended with DCBlendDeviceRects they give its pixels; they cost a fraction
// of its fill on long thin outlines, which it walks again for every band of a few dozen rows.
class TPolygonCover {
public:
    // Appends the runs (one row high) of the closed polygon inside clip. Device pixels, relative to
    // the pixel at, the runs too: each point rounded as the painter rounds it where it lies (a
    // half is rounded away from zero there); every coordinate must lie within Reach.
    void Fill(std::span<const QPointF> polygon, bool evenOdd, const QRect& clip, std::vector<TCoverRect>& runs,
              QPoint at = QPoint());

    static constexpr double Reach = 1 << 22;
    // The cells the last Fill kept: pixels an edge crossed inside the clip's rows (a pen thousands
    // of pixels wide is outlined far past the surface, and walked only where it shows).
    std::size_t CellsKept() const { return kept_; }

private:
    struct Cell {
        int x, y, cover;
        std::int64_t area;  // many edges through one pixel add up past 32 bits
    };
    void moveTo(std::int64_t x, std::int64_t y);
    void lineTo(std::int64_t x, std::int64_t y);
    void row(int y, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    void cellAt(int x, int y)
    {
        if (x != cx_ || y != cy_) {
            keep();
            cx_ = x, cy_ = y, cover_ = 0, area_ = 0;
        }
    }
    void keep()
    {
        if ((cover_ | area_) && shown(cy_)) cells_.push_back({cx_, cy_, cover_, area_});
    }
    bool shown(int y) const { return y >= top_ && y <= bottom_; }
    // Rows from y on (step 1 or -1) before the first shown one, at most `rows`.
    int hiddenRows(int y, int step, int rows) const;
    void sweep(bool evenOdd, const QRect& clip, std::vector<TCoverRect>& runs);
    static std::pair<int, int> uprightBand(std::span<const std::int64_t> xs, std::span<const std::int64_t> ys);
    // Fill's walk of the rows of clip over the points (xs_, ys_).
    void fillRows(bool evenOdd, const QRect& clip, std::vector<TCoverRect>& runs);

    std::vector<Cell> cells_, sorted_;
    std::vector<std::int64_t> xs_, ys_;  // the points in 256ths
    std::vector<TCoverRect> band_;       // a row of an upright band
    std::size_t kept_ = 0;               // the cells of the last Fill's walks
    std::vector<int> rowStart_;
    int cx_ = 0, cy_ = 0, cover_ = 0;
    std::int64_t area_ = 0;
    std::int64_t x_ = 0, y_ = 0;  // the pen, in 256ths
    int top_ = 0, bottom_ = -1;   // the clip's rows
};

// Runs of small closed figures kept by their shape. The figure is given by its points relative to
// a whole device pixel, and its runs are taken relative to that pixel too: moved by whole pixels,
// the painter covers a figure with the same runs moved, so a shape drawn again (a 3-D line's plane
// from one pixel column into the next, at each column) is looked up instead of outlined and
// scanned. The runs are a function of the relative points alone, looked up or not.
class TCoverShapes {
public:
    // Small figures only: a large one is rarely drawn again at another place, and costs its size.
    static bool Keeps(std::span<const QPointF> relative);

    // The runs of the figure of these relative points and kind (whatever else shapes it: a pen's
    // width, the fill rule), learned by learn(runs) the first time; valid until the next call.
    template <class Learn>
    const std::vector<TCoverRect>& Runs(std::span<const QPointF> relative, double kind, const Learn& learn)
    {
        if (!Keeps(relative)) {
            scratch_.clear();
            learn(scratch_);
            return scratch_;
        }
        key_.clear();
        key_.push_back(bits(kind));
        for (const QPointF& q : relative) key_.insert(key_.end(), {bits(q.x()), bits(q.y())});
        if (const auto it = shapes_.find(key_); it != shapes_.end()) return it->second;
        if (shapes_.size() >= MostShapes) shapes_.clear();
        std::vector<TCoverRect>& runs = shapes_[key_];
        learn(runs);
        return runs;
    }

private:
    static constexpr std::size_t MostShapes = 4096;
    static std::uint64_t bits(double v);
    struct Hash {
        std::size_t operator()(const std::vector<std::uint64_t>& key) const;
    };
    std::unordered_map<std::vector<std::uint64_t>, std::vector<TCoverRect>, Hash> shapes_;
    std::vector<std::uint64_t> key_;
    std::vector<TCoverRect> scratch_;
};
