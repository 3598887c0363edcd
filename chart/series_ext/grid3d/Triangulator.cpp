/*
 * Joins points in the plane into triangles by a sweep that grows outwards from a close pair of
 * points. Triangulate reads the points once through the callbacks, drops duplicates, builds a
 * first triangle and hands the other points to insertPoint, which ties each to the hull edges it
 * can see. Swaps queue the edges around them, and swapPasses works through that queue before the
 * next point comes in. Triangles are numbered from 1 and run counter-clockwise, and triangles_,
 * the per-vertex lists in incident_ and the triangle numbers in hull_ must change together.
 */
#include "chart/series_ext/grid3d/Triangulator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <unordered_map>

namespace {

// Positive when b lies counter-clockwise of a: (1,0) and (0,1) give 1, and swapping them gives -1.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Exactly equal coordinates share a key (-0 and +0 too, as their squared distance is 0).
struct TCoordKey {
    std::uint64_t x, y;
    bool operator==(const TCoordKey&) const = default;
};
struct TCoordKeyHash {
    std::size_t operator()(const TCoordKey& k) const { return std::hash<std::uint64_t>()(k.x * 31 + k.y); }
};

}  // namespace

void TTriangulator::Clear()
{
    triangles_.clear();
    hull_.clear();
}

// Index 0 is read but is no vertex, so count is one more than the number of points to join.
// Returns false when no point lies off the line of the starting pair. Fewer than three different
// points return true with no triangles.
bool TTriangulator::Triangulate(int count)
{
    Clear();
    n_ = count - 1;
    if (n_ < 1) return true;
    pts_.resize(static_cast<size_t>(n_) + 1);
    for (int i = 0; i <= n_; ++i) pts_[static_cast<size_t>(i)] = {OnGetX(i), OnGetY(i)};
    // Comes before the test for three points, because it lowers n_.
    removeDuplicates();
    // Drops the working storage and keeps triangles_ and hull_, which the caller reads until Clear
    // or the next run.
    const auto release = [this] {
        pts_ = {};
        incident_ = {};
        stack_ = {};
    };
    if (n_ < 3) {
        release();
        return true;
    }
    int i0 = 1, j0 = 2;
    double dmin = 0;
    findClosestPair(i0, j0, dmin);

    // The sweep order: the closest pair, then every other point by distance from its middle.
    const double cx = (p(i0).X + p(j0).X) * 0.5, cy = (p(i0).Y + p(j0).Y) * 0.5;
    std::vector<int> order;
    order.reserve(static_cast<size_t>(n_));
    for (int i = 1; i <= n_; ++i)
        if (i != i0 && i != j0) order.push_back(i);
    std::vector<double> dist(static_cast<size_t>(n_) + 1);
    for (int i : order) {
        const double dx = p(i).X - cx, dy = p(i).Y - cy;
        dist[static_cast<size_t>(i)] = dx * dx + dy * dy;
    }
    // Going outwards from one centre puts a new point outside the hull built so far, which
    // insertPoint needs. Equal distances keep index order, so results are repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return dist[static_cast<size_t>(a)] < dist[static_cast<size_t>(b)]; });

    // The first point off the line of the pair opens the sweep.
    const double limit = dmin * 1e-6;
    const auto off = std::find_if(order.begin(), order.end(), [&](int h) {
        return std::abs((p(h).Y - p(i0).Y) * (p(j0).X - p(i0).X) - (p(h).X - p(i0).X) * (p(j0).Y - p(i0).Y)) > limit;
    });
    if (off == order.end()) {
        release();
        return false;
    }
    // Brings the chosen point to the front and leaves the others in distance order.
    std::rotate(order.begin(), off, off + 1);

    const int a = order.front();
    // Makes the first triangle counter-clockwise: with the pair at (0,0) and (1,0) and the third
    // point at (0,-1) the product is -1, so the pair is swapped. Later steps keep this direction.
    if (cross(p(j0).X - p(i0).X, p(j0).Y - p(i0).Y, p(a).X - p(i0).X, p(a).Y - p(i0).Y) < 0) std::swap(i0, j0);
    incident_.assign(static_cast<size_t>(n_) + 1, {});
    triangles_.push_back({i0, j0, a});
    for (int v : {i0, j0, a}) addToVertex(v, 1);
    // The hull is a closed ring in which each edge starts where the previous one ends; the third
    // number is the triangle on its inner side.
    hull_ = {{i0, j0, 1}, {j0, a, 1}, {a, i0, 1}};
    for (auto it = order.begin() + 1; it != order.end(); ++it) {
        insertPoint(*it);
        if (Improve && !stack_.empty()) swapPasses();
        // Also empties what was queued while Improve is off or what the pass limit left over.
        stack_.clear();
    }
    release();
    return true;
}

void TTriangulator::removeDuplicates()
{
    const auto key = [this](int i) {
        // Adding 0.0 turns -0 into +0, whose bits would otherwise differ.
        return TCoordKey{std::bit_cast<std::uint64_t>(p(i).X + 0.0), std::bit_cast<std::uint64_t>(p(i).Y + 0.0)};
    };
    // NaN equals nothing, so such points join no group and are not dropped as duplicates.
    const auto comparable = [this](int i) { return !std::isnan(p(i).X) && !std::isnan(p(i).Y); };
    std::unordered_map<TCoordKey, std::set<int>, TCoordKeyHash> groups;
    groups.reserve(static_cast<size_t>(n_));
    for (int i = 1; i <= n_; ++i)
        if (comparable(i)) groups[key(i)].insert(i);
    // As a scan of every pair would: each later copy of point i is replaced by the last point.
    for (int i = 1; i < n_; ++i) {
        if (!comparable(i)) continue;
        std::set<int>& group = groups[key(i)];
        // Looked up afresh each time because the group changes. With points 3 and 6 equal to 1 and
        // 7 the last, 7 moves into 3, and then 6, by now the last, is just cut off.
        for (auto it = group.upper_bound(i); it != group.end(); it = group.upper_bound(i)) {
            const int j = *it;
            group.erase(it);
            if (j != n_) {
                if (comparable(n_)) {
                    std::set<int>& last = groups[key(n_)];
                    last.erase(n_);
                    // The moved point is known by its new index from now on. If it is itself a
                    // copy of i, j enters this group again and is dealt with in the next round.
                    last.insert(j);
                }
                pts_[static_cast<size_t>(j)] = pts_[static_cast<size_t>(n_)];
            }
            if (OnRemovePoint) OnRemovePoint(j, n_);
            --n_;
        }
    }
}

void TTriangulator::findClosestPair(int& i0, int& j0, double& dmin) const
{
    const auto d2 = [this](int a, int b) {
        const double dx = p(a).X - p(b).X, dy = p(a).Y - p(b).Y;
        return dx * dx + dy * dy;
    };
    // The first pair in scan order (i, then j) that is strictly closer than points 1 and 0 wins.
    const double start = d2(1, 0);
    std::vector<int> byX;
    byX.reserve(static_cast<size_t>(n_));
    for (int i = 1; i <= n_; ++i)
        if (!std::isnan(p(i).X) && !std::isnan(p(i).Y)) byX.push_back(i);
    std::sort(byX.begin(), byX.end(), [this](int a, int b) { return p(a).X < p(b).X; });
    double best = std::numeric_limits<double>::infinity();
    int bi = 1, bj = 2;
    for (size_t s = 0; s < byX.size(); ++s)
        for (size_t t = s + 1; t < byX.size(); ++t) {
            const double dx = p(byX[t]).X - p(byX[s]).X;
            // The list is sorted by X, so later points are farther still. With best at 4, a gap of
            // 3 gives 9 and ends the row; an equal gap goes on, as a tie may win by its lower
            // indices.
            if (dx * dx > best) break;
            const double d = d2(byX[s], byX[t]);
            const int lo = std::min(byX[s], byX[t]), hi = std::max(byX[s], byX[t]);
            if (d < best || (d == best && (lo < bi || (lo == bi && hi < bj)))) best = d, bi = lo, bj = hi;
        }
    if (best < start) {
        i0 = bi, j0 = bj, dmin = best;
    } else {
        i0 = 1, j0 = 2, dmin = start;
    }
}

// Replaces the hull edges visible from h by two edges through h, with a new triangle on each
// visible one. Returns false and changes no triangle when h is not outside the hull.
bool TTriangulator::insertPoint(int h)
{
    const int m = HullEdgeCount();
    const auto w = [&](int v) { return TPointD{p(v).X - p(h).X, p(v).Y - p(h).Y}; };
    // Tangents: the extreme hull vertices seen from h, ties within tolerance to the nearer one.
    int right = 0, left = 0;
    TPointD r = w(hull_[0].Start), l = r;
    double bestR = r.X * r.X + r.Y * r.Y, bestL = bestR, tolR = bestR * 1e-6, tolL = tolR;
    for (int k = 1; k < m; ++k) {
        const TPointD wv = w(hull_[static_cast<size_t>(k)].Start);
        const double c = wv.X * wv.X + wv.Y * wv.Y;
        const double cr = cross(r.X, r.Y, wv.X, wv.Y);
        // right moves to the most clockwise vertex seen from h, and left below to the most
        // counter-clockwise one. The tolerance follows the squared length, so it works at any
        // scale.
        if (cr <= tolR && (cr < -tolR || c < bestR)) right = k, r = wv, bestR = c, tolR = c * 1e-6;
        const double cl = cross(l.X, l.Y, wv.X, wv.Y);
        if (cl >= -tolL && (cl > tolL || c < bestL)) left = k, l = wv, bestL = c, tolL = c * 1e-6;
    }
    // The ring now starts at the right tangent: edges before first face away from h and stay,
    // those from first on are visible. For the square (0,0), (1,0), (1,1), (0,1) and h at
    // (0.5,-1), first is 3, leaving the bottom edge alone visible.
    std::rotate(hull_.begin(), hull_.begin() + right, hull_.end());
    const int first = (left - right + m) % m;
    // No visible edge, or all of them: h is not outside the hull (numerically); it is left out.
    if (first == 0) return false;

    int firstTriangle = 0, lastTriangle = 0;
    const int firstVertex = hull_[static_cast<size_t>(first)].Start;
    for (int k = first; k < m; ++k) {
        const THullEdge edge = hull_[static_cast<size_t>(k)];
        const int A = edge.Start, B = edge.End, t = edge.Triangle;
        // The hull edge runs A to B, so the triangle on its outer side takes it as B to A to stay
        // counter-clockwise.
        triangles_.push_back({B, A, h});
        const int added = TriangleCount();
        for (int v : {B, A, h}) addToVertex(v, added);
        // Taken after the push_back above, which may move the array.
        const auto& old = triangles_[static_cast<size_t>(t - 1)];
        int c = old[0];
        for (int v : old)
            if (v != A && v != B) c = v;
        const bool swapped = shouldSwap(h, c, A, B);
        if (swapped) {
            flip(t, added, A, B, c, h);
            // A later visible edge may belong to one of these two triangles, so the hull has to be
            // right before the loop reads it.
            retargetHull(t, added);
            pushEdge(A, c);
            pushEdge(c, B);
        }
        // After a swap, t holds A and h, while the added triangle holds B and h; these are the
        // sides that become hull edges.
        if (k == first) firstTriangle = swapped ? t : added;
        lastTriangle = added;
    }
    const int rightVertex = hull_[0].Start;
    hull_.resize(static_cast<size_t>(first));
    hull_.push_back({firstVertex, h, firstTriangle});
    hull_.push_back({h, rightVertex, lastTriangle});
    return true;
}

// Tells whether diagonal a-b would serve better than the present c-d in the four-sided figure they
// form.
bool TTriangulator::shouldSwap(int a, int b, int c, int d) const
{
    const TPointD& A = p(a);
    const TPointD& B = p(b);
    const TPointD& C = p(c);
    const TPointD& D = p(d);
    // c and d must lie strictly on opposite sides of the line a-b, or the new triangles would
    // overlap or be flat.
    if (cross(A.X - D.X, A.Y - D.Y, B.X - D.X, B.Y - D.Y) * cross(B.X - C.X, B.Y - C.Y, A.X - C.X, A.Y - C.Y) <= 0)
        return false;
    // Squared sine of the angle between the diagonal p-q and the longer other side of (x, p, q).
    const auto quality = [](const TPointD& x, const TPointD& p, const TPointD& q) {
        const double l = (p.X - q.X) * (p.X - q.X) + (p.Y - q.Y) * (p.Y - q.Y);
        const double m = std::max((x.X - p.X) * (x.X - p.X) + (x.Y - p.Y) * (x.Y - p.Y),
                                  (x.X - q.X) * (x.X - q.X) + (x.Y - q.Y) * (x.Y - q.Y));
        const double area2 = cross(p.X - x.X, p.Y - x.Y, q.X - x.X, q.Y - x.Y);
        return m * l == 0 ? 0.0 : area2 * area2 / (m * l);
    };
    // The worse triangle of each pair decides. For c, d at (-3,0), (3,0) and a, b at (0,1),
    // (0,-1), before is 36/360 = 0.1 and after 36/40 = 0.9, so the edge is swapped. Equal values
    // do not swap, which keeps an edge from flipping back and forth.
    const double before = std::min(quality(B, C, D), quality(A, C, D));
    const double after = std::min(quality(C, A, B), quality(D, A, B));
    return after > before;
}

void TTriangulator::removeFromVertex(int v, int t)
{
    auto& list = incident_[static_cast<size_t>(v)];
    if (const auto it = std::find(list.begin(), list.end(), t); it != list.end()) list.erase(it);
}

// Trades the shared edge u-v for a-b: triA gives up v for b, and triB gives up u for a. triA must
// hold u followed by v, with a as its third corner, for both results to be counter-clockwise.
void TTriangulator::flip(int triA, int triB, int u, int v, int a, int b)
{
    triangles_[static_cast<size_t>(triA - 1)] = {a, u, b};
    triangles_[static_cast<size_t>(triB - 1)] = {v, a, b};
    removeFromVertex(v, triA);
    addToVertex(b, triA);
    removeFromVertex(u, triB);
    addToVertex(a, triB);
}

void TTriangulator::retargetHull(int triA, int triB)
{
    const auto holds = [this](int t, int s, int e) {
        const auto& tri = triangles_[static_cast<size_t>(t - 1)];
        return std::find(tri.begin(), tri.end(), s) != tri.end() && std::find(tri.begin(), tri.end(), e) != tri.end();
    };
    // A swap changes the sides of just these two triangles, so hull edges that name others need no
    // look.
    for (THullEdge& edge : hull_) {
        if (edge.Triangle != triA && edge.Triangle != triB) continue;
        if (holds(triA, edge.Start, edge.End))
            edge.Triangle = triA;
        else if (holds(triB, edge.Start, edge.End))
            edge.Triangle = triB;
    }
}

// Each swap queues the four sides around it for the next pass, since their neighbours have
// changed. The limit of 100 passes bounds the work if rounding keeps edges changing.
void TTriangulator::swapPasses()
{
    for (int pass = 0; pass < 100 && !stack_.empty(); ++pass) {
        // The queue is taken out first, so that edges pushed during the pass wait for the next
        // one.
        const std::vector<std::array<int, 2>> edges = std::move(stack_);
        stack_.clear();
        for (const auto& edge : edges) {
            const int u = edge[0], v = edge[1];  // named, not bound: lambdas capture them
            // The two triangles that share u-v, the later one first.
            int t1 = 0, t2 = 0;
            for (int t : incident_[static_cast<size_t>(u)]) {
                const auto& tri = triangles_[static_cast<size_t>(t - 1)];
                if (std::find(tri.begin(), tri.end(), v) == tri.end()) continue;
                if (t > t1)
                    t2 = t1, t1 = t;
                else if (t > t2)
                    t2 = t;
            }
            // An edge swapped away earlier in this pass has no triangles left and ends here too.
            if (t2 == 0) continue;  // a hull edge
            const auto third = [this, u, v](int t) {
                for (int x : triangles_[static_cast<size_t>(t - 1)])
                    if (x != u && x != v) return x;
                return u;
            };
            const auto follows = [this, u, v](int t) {
                const auto& tri = triangles_[static_cast<size_t>(t - 1)];
                for (int k = 0; k < 3; ++k)
                    if (tri[static_cast<size_t>(k)] == u) return tri[static_cast<size_t>((k + 1) % 3)] == v;
                return false;
            };
            const int o1 = third(t1), o2 = third(t2);
            if (!shouldSwap(o1, o2, u, v)) continue;
            // The triangle that runs from u to v goes first, with its own third corner, as flip
            // requires.
            if (follows(t1) || !follows(t2))
                flip(t1, t2, u, v, o1, o2);
            else
                flip(t2, t1, u, v, o2, o1);
            retargetHull(t1, t2);
            pushEdge(u, o1);
            pushEdge(o1, v);
            pushEdge(v, o2);
            pushEdge(o2, u);
        }
    }
}
