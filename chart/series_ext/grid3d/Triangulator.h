#pragma once
// Triangulation of points in the plane by a radial sweep: points sorted by distance from the
// middle of the closest pair, a first counter-clockwise triangle, every further point joined to
// the part of the hull it sees, and diagonals of convex quadrilaterals swapped while that raises
// the smaller angle quality. It knows nothing of series or canvases: coordinates come through
// callbacks, points are addressed 1 .. Count - 1.
#include <array>
#include <functional>
#include <vector>

class TTriangulator {
public:
    struct THullEdge {
        int Start = 0, End = 0;
        int Triangle = 0;  // the triangle on the inner side (from 1)
    };

    std::function<double(int index)> OnGetX;
    std::function<double(int index)> OnGetY;
    // Point target duplicates an earlier point: the owner puts point source in its place.
    std::function<void(int target, int source)> OnRemovePoint;
    // Run the diagonal-swapping passes after each insertion.
    bool Improve = false;

    // Points 1 .. count - 1 (index 0 and count - 1 name the same point). False when at least three
    // distinct points remain and all lie on one line; fewer than three give no triangle.
    bool Triangulate(int count);

    int TriangleCount() const { return static_cast<int>(triangles_.size()); }
    // Vertex indices of triangle t (from 1), counter-clockwise with y upwards.
    const std::array<int, 3>& Triangle(int t) const { return triangles_[static_cast<size_t>(t - 1)]; }
    int HullEdgeCount() const { return static_cast<int>(hull_.size()); }
    // Hull edge k (from 1); the chain is closed.
    const THullEdge& HullEdge(int k) const { return hull_[static_cast<size_t>(k - 1)]; }
    // Forgets the triangles and the hull.
    void Clear();

private:
    struct TPointD {
        double X, Y;
    };
    void removeDuplicates();
    void findClosestPair(int& i0, int& j0, double& dmin) const;
    bool insertPoint(int h);
    // Swap test on the quadrilateral with diagonal c-d and opposite vertices a, b.
    bool shouldSwap(int a, int b, int c, int d) const;
    // triA holds u->v counter-clockwise with a, triB holds v->u with b: both now share a-b.
    void flip(int triA, int triB, int u, int v, int a, int b);
    // Hull edges that named either rewritten triangle name the one that now holds them.
    void retargetHull(int triA, int triB);
    void swapPasses();
    void pushEdge(int u, int v) { stack_.push_back({u, v}); }
    void addToVertex(int v, int t) { incident_[static_cast<size_t>(v)].push_back(t); }
    void removeFromVertex(int v, int t);
    const TPointD& p(int i) const { return pts_[static_cast<size_t>(i)]; }

    std::vector<std::array<int, 3>> triangles_;
    std::vector<THullEdge> hull_;
    // One run's working data.
    std::vector<TPointD> pts_;
    int n_ = 0;
    std::vector<std::vector<int>> incident_;  // triangles (from 1) at each vertex
    std::vector<std::array<int, 2>> stack_;
};
