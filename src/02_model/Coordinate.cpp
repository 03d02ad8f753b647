/*
 * Converts points between cartesian and polar form, with radii as multiples of a unit that must
 * not be zero.
 */
#include "model/Coordinate.h"

#include <cmath>
#include <numbers>

namespace coordinate {

Polar polarFromCartesian(Cartesian p, double unit) {
    Polar out;
    if (p.x != 0) {
        // atan only covers -π/2 to π/2, so the left half gets π added and the lower right 2π: (-1,
        // -1) gives π/4, then 5π/4.
        out.angle = std::atan(p.y / p.x);
        if (p.x < 0) {
            out.angle += std::numbers::pi;
        } else if (p.y < 0) {
            out.angle += 2 * std::numbers::pi;
        }
    } else {
        out.angle = p.y > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    }
    out.radius = std::sqrt((p.x * p.x + p.y * p.y) / (unit * unit));
    return out;
}

Polar polarFromCartesian(double x, double y, double unit) {
    return polarFromCartesian({x - unit, y - unit}, unit);
}

Cartesian cartesianFromPolar(Polar p, double unit) {
    return {p.radius * unit * std::cos(p.angle), p.radius * unit * std::sin(p.angle)};
}

float length(Cartesian a, Cartesian b) {
    return static_cast<float>(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)));
}

} // namespace coordinate
