/*
 * Pure arithmetic and range-checked lookups behind the armory screen, with no state of their own.
 * The visible size becomes a gap and a bottom edge, a weapon number becomes a page, row and
 * column, and the tile functions combine the two into a position on the page.
 */
#include "game/armory/ArmoryGrid.h"

#include <cmath>

namespace armory {

Grid gridFor(const engine::Size& visible) {
    Grid grid;
    // A 375 × 667 screen gives d = 31 ÷ 3, about 10.3, and t = (667 − 280 − 31) ÷ 2 − 20 = 158.
    grid.d = (visible.width - 4 * kTileSize - 2 * kSideMargin) / 3;
    grid.t = (visible.height - 4 * kTileSize - 3 * grid.d) / 2 - 20;
    return grid;
}

Place placeOf(int weapon) {
    // Weapon 21 is on page 1 with onPage 5, so row 1 and column 1.
    const int onPage = weapon % kWeaponsPerPage;
    return {weapon / kWeaponsPerPage, onPage / kColumns, onPage % kColumns};
}

engine::Vec2 tileOrigin(const Grid& grid, int column, int row) {
    const float step = grid.d + kTileSize;
    // Rows count down from the top while y grows upwards: row 3 lies at grid.t, row 0 three steps
    // above it.
    return {step * static_cast<float>(column) + kSideMargin, step * static_cast<float>(3 - row) + grid.t};
}

engine::Vec2 tileCentre(const Grid& grid, int column, int row) {
    const engine::Vec2 origin = tileOrigin(grid, column, row);
    return {origin.x + kTileSize / 2, origin.y + kTileSize / 2};
}

float lightY(const Grid& grid, const engine::Size& visible, const engine::Vec2& origin) {
    return origin.y + std::trunc((grid.t + 4 * kTileSize + 3 * grid.d + visible.height) / 2);
}

bool hasEntrance(int page) {
    return page == 0;
}

float entranceDelay(int row, int column) {
    return 0.15f * std::sqrt(static_cast<float>((row + 1) * (column + 1)));
}

bool isUnlocked(int weapon, const std::vector<Weapon>& weapons) {
    if (weapon == 0) {
        return true;
    }
    return weapon > 0 && static_cast<std::size_t>(weapon) < weapons.size() &&
           weapons[static_cast<std::size_t>(weapon)].unlock;
}

int32_t priceOf(const std::vector<Weapon>& weapons, int record) {
    if (record < 0 || static_cast<std::size_t>(record) >= weapons.size()) {
        return 0;
    }
    return weapons[static_cast<std::size_t>(record)].price;
}

} // namespace armory
