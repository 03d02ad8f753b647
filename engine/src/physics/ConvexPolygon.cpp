/*
 * Builds convex polygons from loose points, moves them by affine transforms and tests two of them
 * for overlap. hullOf yields either at least three vertices in counter-clockwise order or an empty
 * polygon, and transformInto keeps that winding. An empty polygon overlaps nothing and has default
 * bounds.
 */
#include "engine/physics/ConvexPolygon.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Cross product of (a - o) and (b - o), in double so nearly collinear points are judged stably.
double turn(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Projects both polygons on the normal of each edge of `a`; a gap on any axis separates them.
bool separatedAlongEdgesOf(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        Vec2 edge = a[(i + 1) % a.size()] - a[i];
        Vec2 axis{-edge.y, edge.x};
        // Both ranges start inverted, so the first projected point sets both ends.
        double minA = std::numeric_limits<double>::max(), maxA = -minA;
        double minB = minA, maxB = -minA;
        for (Vec2 p : a) {
            double d = static_cast<double>(p.x) * axis.x + static_cast<double>(p.y) * axis.y;
            minA = std::min(minA, d);
            maxA = std::max(maxA, d);
        }
        for (Vec2 p : b) {
            double d = static_cast<double>(p.x) * axis.x + static_cast<double>(p.y) * axis.y;
            minB = std::min(minB, d);
            maxB = std::max(maxB, d);
        }
        // Strict comparisons make touching count as overlap: ranges 0..1 and 1..2 are not apart,
        // as 1 < 1 is false.
        if (maxA < minB || maxB < minA) {
            return true;
        }
    }
    return false;
}

} // namespace

ConvexPolygon ConvexPolygon::hullOf(const std::vector<Vec2>& input) {
    std::vector<Vec2> pts = input;
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting put equal points side by side, which unique needs.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    ConvexPolygon polygon;
    if (pts.size() < 3) {
        return polygon;
    }
    // Andrew's monotone chain.
    std::vector<Vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (Vec2 p : pts) {
        // Dropping points at a turn of zero also removes those in the middle of a straight edge.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back builds the other chain; lower keeps it from popping the finished one.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    // The way back ends on the starting point again, so the last entry is a duplicate. Points all
    // on one line leave two here, and the polygon stays empty.
    hull.resize(k - 1);
    if (hull.size() >= 3) {
        polygon.vertices_ = std::move(hull);
    }
    return polygon;
}

Rect ConvexPolygon::bounds() const {
    if (vertices_.empty()) {
        return {};
    }
    float minx = vertices_[0].x, maxx = minx, miny = vertices_[0].y, maxy = miny;
    for (Vec2 p : vertices_) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

ConvexPolygon ConvexPolygon::transformed(const AffineTransform& t) const {
    ConvexPolygon out;
    transformInto(t, out);
    return out;
}

// Writing into out reuses its vertex storage when a shape is placed again.
void ConvexPolygon::transformInto(const AffineTransform& t, ConvexPolygon& out) const {
    out.vertices_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        out.vertices_[i] = t.apply(vertices_[i]);
    }
    // A negative determinant, as from scaling one axis by -1, mirrors the shape and flips its
    // winding; reversing restores it.
    if (t.a * t.d - t.b * t.c < 0) {
        std::reverse(out.vertices_.begin(), out.vertices_.end());
    }
}

bool ConvexPolygon::overlaps(const ConvexPolygon& other) const {
    if (empty() || other.empty()) {
        return false;
    }
    return !separatedAlongEdgesOf(vertices_, other.vertices_) &&
           !separatedAlongEdgesOf(other.vertices_, vertices_);
}

} // namespace engine
