// The armory's plain rules: the tile grid from the visible size, weapon places, the entrance
// delays, which weapons are unlocked and the price checks.
#include "game/armory/ArmoryGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(ArmoryGrid, GapAndBottomEdgeFollowTheVisibleSize) {
    struct Case {
        engine::Size visible;
        // The gap d is what two margins of 32 and four tiles of 70 leave of the width, split in
        // three: 375 − 64 − 280 = 31, so 31/3. The bottom edge t is half the height left by four
        // tiles and three gaps, less 20: (812 − 280 − 31) / 2 − 20 = 230.5.
        float d, t, fourthColumnX;
    };
    const Case cases[] = {
        {{375, 812}, 31.0f / 3, (812 - 280 - 31.0f) / 2 - 20, 32 + 3 * (70 + 31.0f / 3)},
        {{720, 1280}, 376.0f / 3, (1280 - 280 - 376.0f) / 2 - 20, 618},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible.width);
        const armory::Grid grid = armory::gridFor(c.visible);
        EXPECT_FLOAT_EQ(grid.d, c.d);
        EXPECT_FLOAT_EQ(grid.t, c.t);
        EXPECT_FLOAT_EQ(armory::tileOrigin(grid, 0, 0).x, 32);
        EXPECT_NEAR(armory::tileOrigin(grid, 3, 0).x, c.fourthColumnX, 1e-3);
        // Four tiles and three gaps with 32-unit margins fill the width exactly.
        EXPECT_NEAR(armory::tileOrigin(grid, 3, 0).x + armory::kTileSize + 32, c.visible.width, 1e-3);
        // The bottom row stands on t; the top row is three steps above it.
        EXPECT_FLOAT_EQ(armory::tileOrigin(grid, 0, 3).y, grid.t);
        EXPECT_FLOAT_EQ(armory::tileOrigin(grid, 0, 0).y, grid.t + 3 * (grid.d + 70));
    }
    EXPECT_NEAR(armory::gridFor({720, 1280}).d, 125.333f, 1e-3);
}

TEST(ArmoryGrid, WeaponsLieOnTwoPagesOfFourByFour) {
    struct Case {
        int weapon, page, row, column;
    };
    // Weapons run along each row, then down, then to the next page: 21 = 1 · 16 + 1 · 4 + 1 is
    // page 1, row 1, column 1. The cases 15 and 16 stand on either side of the page break.
    const Case cases[] = {{0, 0, 0, 0},  {3, 0, 0, 3},  {5, 0, 1, 1}, {15, 0, 3, 3},
                          {16, 1, 0, 0}, {21, 1, 1, 1}, {31, 1, 3, 3}};
    for (const Case& c : cases) {
        const armory::Place place = armory::placeOf(c.weapon);
        EXPECT_EQ(place.page, c.page) << c.weapon;
        EXPECT_EQ(place.row, c.row) << c.weapon;
        EXPECT_EQ(place.column, c.column) << c.weapon;
    }
}

TEST(ArmoryGrid, OnlyTheFirstPageUnfoldsFromTheTopLeft) {
    EXPECT_TRUE(armory::hasEntrance(0));
    EXPECT_FALSE(armory::hasEntrance(1));
    // The expected delays fit 0.15 s plus 0.075 s for each step of row + column, so the farthest
    // corner starts at 0.15 + 6 · 0.075 = 0.6 s.
    EXPECT_FLOAT_EQ(armory::entranceDelay(0, 0), 0.15f);
    EXPECT_FLOAT_EQ(armory::entranceDelay(1, 1), 0.3f); // weapon 5
    EXPECT_FLOAT_EQ(armory::entranceDelay(3, 3), 0.6f);
    EXPECT_FLOAT_EQ(armory::entranceDelay(0, 3), armory::entranceDelay(3, 0));
}

TEST(ArmoryGrid, WeaponZeroIsAlwaysUnlocked) {
    std::vector<Weapon> weapons(32);
    EXPECT_TRUE(armory::isUnlocked(0, weapons));
    // Weapon 0 needs no record at all, so an empty list still leaves it unlocked.
    EXPECT_TRUE(armory::isUnlocked(0, {}));
    EXPECT_FALSE(armory::isUnlocked(5, weapons));
    weapons[5].unlock = true;
    EXPECT_TRUE(armory::isUnlocked(5, weapons));
    EXPECT_FALSE(armory::isUnlocked(31, std::vector<Weapon>(16))); // no record: locked
    EXPECT_FALSE(armory::isUnlocked(-1, weapons));
}

TEST(ArmoryGrid, DrawPricesComeFromTheFirstRecordOfEachPage) {
    std::vector<Weapon> weapons(32);
    weapons[0].price = 500;
    // This price must not turn up in the results: a lookup that strayed to the second record would
    // return 7 instead of 500.
    weapons[1].price = 7;
    weapons[16].price = 100;
    EXPECT_EQ(armory::priceOf(weapons, armory::kCoinPriceRecord), 500);
    EXPECT_EQ(armory::priceOf(weapons, armory::kDiamondPriceRecord), 100);
    EXPECT_EQ(armory::priceOf({}, armory::kDiamondPriceRecord), 0);
    // Having exactly the price is enough; one less is not.
    EXPECT_TRUE(armory::canAfford(500, 500));
    EXPECT_FALSE(armory::canAfford(499, 500));
}

} // namespace
