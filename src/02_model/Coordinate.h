// Polar and cartesian points around the centre of the round dish, and the conversions between them
// that place fruit on the board and follow them while the board turns.
#pragma once

namespace coordinate {

struct Cartesian {
    double x = 0;
    double y = 0;
};

struct Polar {
    double angle = 0; // radians in [0, 2π)
    double radius = 0;
};

// Angle from the positive x axis, counter-clockwise; radius in units of `unit`. A point on the y axis
// (the origin included) gets π/2 above the axis and 3π/2 otherwise, with no trigonometry, so that a
// fruit in the board's middle column sits exactly on it.
Polar polarFromCartesian(Cartesian p, double unit);
// The point (x − unit, y − unit): a point in the lower-left-origin space of a square node of side
// 2·unit, taken relative to the node's centre.
Polar polarFromCartesian(double x, double y, double unit);
Cartesian cartesianFromPolar(Polar p, double unit);
float length(Cartesian a, Cartesian b);

} // namespace coordinate
