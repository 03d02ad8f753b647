// Where the armory puts things: the 4 × 4 tile grid of each page (gap d and bottom edge t from the
// visible size), a weapon's page, row and column, the entrance delay of its tile, and which weapons
// can be chosen and afforded. Plain rules, so they are tested without nodes.
#pragma once

#include "engine/base/Geometry.h"
#include "model/Weapon.h"

#include <cstdint>
#include <vector>

namespace armory {

inline constexpr int kWeaponCount = 32;
inline constexpr int kWeaponsPerPage = 16;
inline constexpr int kColumns = 4;
inline constexpr float kTileSize = 70;
inline constexpr float kSideMargin = 32;
// The weapon records whose price is the price of a draw: the first of each page.
inline constexpr int kCoinPriceRecord = 0;
inline constexpr int kDiamondPriceRecord = 16;

struct Grid {
    float d = 0; // the gap between tiles, across and down
    float t = 0; // the y of the grid's bottom edge
};

// d = (vw − 280 − 64) ÷ 3: four 70-unit tiles with 32-unit side margins fill the width;
// t = (vh − 280 − 3d) ÷ 2 − 20: the grid sits 20 units below the centre.
Grid gridFor(const engine::Size& visible);

struct Place {
    int page = 0;
    int row = 0; // from the top
    int column = 0;
};
Place placeOf(int weapon);

// The lower-left corner of the tile of a column and a row (from the top), in page coordinates.
engine::Vec2 tileOrigin(const Grid& grid, int column, int row);
// The tile's centre, where its anchor (0.5, 0.5) is placed.
engine::Vec2 tileCentre(const Grid& grid, int column, int row);

// The y of the light and the preview: midway between the grid's top and the screen's top, whole units.
float lightY(const Grid& grid, const engine::Size& visible, const engine::Vec2& origin);

// Page 0 unfolds from the top-left corner; page 1 has no entrance.
bool hasEntrance(int page);
// 0.15 × √((r + 1) × (c + 1)) seconds.
float entranceDelay(int row, int column);

// Weapon 0 always; any other when its record says so.
bool isUnlocked(int weapon, const std::vector<Weapon>& weapons);
// The price of a draw (record 0 for coins, record 16 for diamonds); 0 when the list lacks the record,
// which leaves the decision to the server.
int32_t priceOf(const std::vector<Weapon>& weapons, int record);
// Only fewer than the price is refused.
inline bool canAfford(int32_t balance, int32_t price) {
    return balance >= price;
}

} // namespace armory
