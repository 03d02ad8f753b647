#include "model/FruitLayoutModel.h"

#include "engine/core/Director.h"
#include "model/Coordinate.h"

#include <algorithm>

FruitLayoutModel::FruitLayoutModel(int kind, int slot) : FruitLayoutModel(kind, slot, visibleBoardSide()) {}

FruitLayoutModel::FruitLayoutModel(int kind, int slot, float side) : fruit(kind), cell(slot - 1) {
    // The values are floats as the screen gives them; the arithmetic is double. The middle column is
    // set to exactly 0 so that its fruit lie on the vertical axis without rounding.
    const float s = side;
    const float e = s / kBoardSide;
    const int row = cell / kBoardSide;
    const int col = cell % kBoardSide;
    const double ds = s;
    const double de = e;
    const double y = ds - (row * de + de / 2) - ds / 2;
    const double x = col == kBoardSide / 2 ? 0.0 : col * de + de / 2 - ds / 2;
    const float unit = (s / 2) / 0.8f;
    const coordinate::Polar polar = coordinate::polarFromCartesian(coordinate::Cartesian{x, y}, unit);
    angle = polar.angle;
    radius = polar.radius;
}

float FruitLayoutModel::visibleBoardSide() {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    return std::min(visible.width, visible.height);
}
