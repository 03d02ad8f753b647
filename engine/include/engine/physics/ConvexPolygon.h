// Convex polygons for contact detection: building one from any point list (a sprite's triangle mesh
// repeats vertices), transforming it, and testing two of them for overlap by separating axes.
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {

class ConvexPolygon {
  public:
    ConvexPolygon() = default;
    // The convex hull of the points, counter-clockwise; duplicates and collinear points are dropped.
    // Fewer than three distinct, non-collinear points give an empty polygon.
    static ConvexPolygon hullOf(const std::vector<Vec2>& points);

    const std::vector<Vec2>& vertices() const { return vertices_; }
    bool empty() const { return vertices_.size() < 3; }
    Rect bounds() const;
    // The same polygon under an affine transform (kept counter-clockwise when it mirrors).
    ConvexPolygon transformed(const AffineTransform& t) const;
    // The same, written into `out` (not this polygon) and reusing its storage: no allocation once `out`
    // has held as many vertices.
    void transformInto(const AffineTransform& t, ConvexPolygon& out) const;
    // True when the polygons share at least one point (touching edges count).
    bool overlaps(const ConvexPolygon& other) const;

  private:
    std::vector<Vec2> vertices_;
};

} // namespace engine
