/*
 * Builds convex hulls from point lists and checks their vertices, bounds and overlap results,
 * before and after affine transforms. Plain squares serve as probes with known positions, so each
 * expected result can be worked out by hand. Shapes that share just an edge count as overlapping,
 * while input without area gives an empty polygon that overlaps nothing.
 */
#include "engine/physics/ConvexPolygon.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::ConvexPolygon;
using engine::Vec2;

ConvexPolygon square(float x, float y, float size) {
    return ConvexPolygon::hullOf({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

TEST(ConvexPolygon, QuadTriangleListWithRepeatedVerticesGivesTheQuad) {
    // Two triangles of a sprite quad, listed in index order, relative to the sprite centre.
    std::vector<Vec2> mesh = {{-25, -25}, {25, -25}, {-25, 25}, {25, 25}, {-25, 25}, {25, -25}};
    ConvexPolygon hull = ConvexPolygon::hullOf(mesh);
    ASSERT_EQ(hull.vertices().size(), 4u);
    EXPECT_EQ(hull.bounds(), engine::Rect(-25, -25, 50, 50));
}

TEST(ConvexPolygon, DegenerateInputGivesAnEmptyPolygonThatTouchesNothing) {
    EXPECT_TRUE(ConvexPolygon::hullOf({}).empty());
    // All points lie on one line and one repeats, so no area remains.
    EXPECT_TRUE(ConvexPolygon::hullOf({{0, 0}, {1, 1}, {2, 2}, {1, 1}}).empty());
    EXPECT_FALSE(ConvexPolygon::hullOf({{0, 0}, {1, 1}}).overlaps(square(0, 0, 5)));
}

TEST(ConvexPolygon, OverlapBySeparatingAxes) {
    struct Case {
        const char* name;
        ConvexPolygon other;
        bool overlaps;
    };
    ConvexPolygon base = square(0, 0, 10);
    ConvexPolygon diamond = ConvexPolygon::hullOf({{15, 5}, {20, 0}, {25, 5}, {20, 10}});
    // A diamond whose bounding box overlaps the square's corner but whose edge stays clear of it.
    ConvexPolygon nearCorner = ConvexPolygon::hullOf({{9.5f, 13}, {13, 9.5f}, {16.5f, 13}, {13, 16.5f}});
    // The near edge of nearCorner lies on x + y = 22.5, while the square's corner (10, 10) sums to
    // 20. Moving it by (-2, -2) lowers the edge to 18.5, past the corner.
    const Case cases[] = {
        {"inside", square(2, 2, 3), true},
        {"crossing", square(8, 8, 5), true},
        {"sharing an edge", square(10, 0, 10), true},
        {"apart on x", square(11, 0, 5), false},
        {"apart on y", square(0, -6, 5), false},
        {"diamond clear", diamond, false},
        {"bounds overlap but shapes do not", nearCorner, false},
        {"diamond moved onto the corner", nearCorner.transformed({1, 0, 0, 1, -2, -2}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base.overlaps(c.other), c.overlaps) << c.name;
        // The result must not depend on which polygon is asked.
        EXPECT_EQ(c.other.overlaps(base), c.overlaps) << c.name << " (reversed)";
    }
}

TEST(ConvexPolygon, RotatedAndMirroredTransformsKeepTheShape) {
    float rad = engine::degreesToRadians(45);
    AffineTransform rotate{std::cos(rad), -std::sin(rad), std::sin(rad), std::cos(rad), 0, 0};
    ConvexPolygon turned = square(-5, -5, 10).transformed(rotate);
    // A 10-unit square turned 45 degrees reaches sqrt(50) along the axes.
    EXPECT_NEAR(turned.bounds().maxX(), std::sqrt(50.0f), 1e-4);
    // The probe spans x 6.5 to 7.5: the turned corner reaches about 7.07, the unturned side stops
    // at 5.
    EXPECT_TRUE(turned.overlaps(square(6.5f, -0.5f, 1)));
    EXPECT_FALSE(square(-5, -5, 10).overlaps(square(6.5f, -0.5f, 1)));
    // Mirroring reverses the winding of the vertices, and the overlap test must still work; x from
    // 0 to 10 becomes -10 to 0.
    AffineTransform mirror{-1, 0, 0, 1, 0, 0};
    EXPECT_TRUE(square(0, 0, 10).transformed(mirror).overlaps(square(-3, 3, 1)));
}

} // namespace
