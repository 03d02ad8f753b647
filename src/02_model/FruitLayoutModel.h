// One fruit placed on the 11 × 11 board: its kind, its polar place around the board centre (radius
// relative, so the sprites can scale the pattern to the dish) and the board cell it came from.
#pragma once

#include "model/FruitModel.h"

class FruitLayoutModel {
  public:
    static constexpr int kBoardSide = 11; // cells per row and column
    static constexpr int kSlotCount = kBoardSide * kBoardSide;

    FruitModel fruit = 0;
    double angle = 0;  // radians in [0, 2π)
    double radius = 0; // 0.8 on the middle of the board's edge
    int cell = 0;      // slot − 1

    FruitLayoutModel() = default;
    // Slot 1 to 121 on a board as wide as the shorter side of the visible area.
    FruitLayoutModel(int kind, int slot);
    // The same on a board of side `side` points.
    FruitLayoutModel(int kind, int slot, float side);

    // The shorter side of the engine's visible area: the board's side.
    static float visibleBoardSide();
};
