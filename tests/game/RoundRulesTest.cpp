// The round engine's rules without nodes: round ids and rounds per level across the bands and past the
// last level, the level bar, a throw's coins and word, the weapon spread and exits, juice colours and
// the miss rule.
#include "game/round/RoundRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace rr = round_rules;

// Checks the round arithmetic with literal inputs and expected results, so no scene, server or
// shared fixture is involved and each test stands alone. The tables place inputs on both sides of
// the points where a rule changes, such as levels 10 and 11 or five and six hits. A change to a
// band, a cap or an offset in the rules therefore has to be matched by new numbers here.
TEST(RoundRules, RoundIdsNumberEveryRoundFromOne) {
    struct Case {
        int64_t level;
        int round;
        int64_t id;
        int rounds;
    };
    // Levels 1 to 10 have one round, 11 to 50 two, 51 to 200 three, and later ones four. Level 50
    // round 1 is therefore 10 + 40 × 2 = 90, and level 200 round 2 is 90 + 150 × 3 = 540. Below
    // level 1 the id is simply level plus round (−5 + 2 = −3), so −1 is both the id of level −1
    // and the answer for levels too high to number.
    const Case cases[] = {
        {1, 0, 1, 1},
        {10, 0, 10, 1},
        {11, 0, 11, 2},
        {11, 1, 12, 2},
        {50, 1, 90, 2},
        {51, 0, 91, 3},
        {51, 2, 93, 3},
        {200, 2, 540, 3},
        {201, 0, 541, 4},
        {201, 3, 544, 4},
        {429496729, 3, 1717986656, 4},
        {429496730, 0, -1, -1},
        {std::numeric_limits<int32_t>::max(), 0, -1, -1},
        {0, 0, 0, 1},
        {-1, 0, -1, 1},
        {-5, 2, -3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rr::roundId(c.level, c.round), c.id) << "level " << c.level << " round " << c.round;
        EXPECT_EQ(rr::roundsPerLevel(c.level), c.rounds) << "level " << c.level;
    }
    // A round past R − 1 (the server kept the level) takes the first id of the next level.
    EXPECT_EQ(rr::roundId(11, 2), rr::roundId(12, 0));
    EXPECT_EQ(rr::roundId(1, 1), rr::roundId(2, 0));
}

TEST(RoundRules, ProgressTruncatesTowardZero) {
    // The last argument counts what is left, not what was hit: 20 − 5 = 15 of 20 is 75 % of a
    // round worth 50, and 87.5 is cut to 87.
    EXPECT_EQ(rr::progressPercent(1, 2, 20, 5), 87); // 50 + 37.5
    EXPECT_EQ(rr::progressPercent(0, 1, 10, 10), 0);
    EXPECT_EQ(rr::progressPercent(0, 1, 10, 0), 100);
    EXPECT_EQ(rr::progressPercent(0, 3, 7, 0), 33);  // 33.33
    EXPECT_EQ(rr::progressPercent(2, 3, 7, 6), 71);  // 66.67 + 4.76
    EXPECT_EQ(rr::progressPercent(1, 2, 0, 0), 50);  // no layout yet: the finished rounds only
    EXPECT_EQ(rr::progressPercent(1, -1, 10, 0), 0); // a level without rounds
}

TEST(RoundRules, CoinsAndWordsOfAThrow) {
    struct Case {
        int hits;
        int coins;
        rr::Encouragement word;
        const char* image;
    };
    // Coins are the square of the hits up to five, then stay at 28, so six hits pay 28 and not 36.
    // The row of 100000 hits matters because its square would not fit a 32-bit int.
    const Case cases[] = {
        {0, 0, rr::Encouragement::None, ""},
        {1, 1, rr::Encouragement::None, ""},
        {2, 4, rr::Encouragement::None, ""},
        {3, 9, rr::Encouragement::Great, "great.png"},
        {4, 16, rr::Encouragement::Great, "great.png"},
        {5, 25, rr::Encouragement::Amazing, "amazing.png"},
        {6, 28, rr::Encouragement::Amazing, "amazing.png"},
        {7, 28, rr::Encouragement::Unbelievable, "unbelievable.png"},
        {8, 28, rr::Encouragement::Unbelievable, "unbelievable.png"},
        {100000, 28, rr::Encouragement::Unbelievable, "unbelievable.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rr::throwCoins(c.hits), c.coins) << c.hits;
        EXPECT_EQ(rr::encouragementFor(c.hits), c.word) << c.hits;
        EXPECT_EQ(rr::encouragementImage(c.word), c.image) << c.hits;
    }
    EXPECT_EQ(rr::encouragementSound(rr::Encouragement::Amazing), "amazing.mp3");
}

TEST(RoundRules, WeaponSpreadOfThreeAndFive) {
    EXPECT_EQ(rr::weaponCountFor(0), 1);
    EXPECT_EQ(rr::weaponCountFor(1), 1);
    EXPECT_EQ(rr::weaponCountFor(2), 3);
    EXPECT_EQ(rr::weaponCountFor(3), 3);
    EXPECT_EQ(rr::weaponCountFor(4), 5);

    EXPECT_EQ(rr::spreadOffset(0), engine::Vec2(0, 0));
    // Odd indices go left and even ones right, and each further pair lies another 15 out and 10
    // down.
    EXPECT_EQ(rr::spreadOffset(1), engine::Vec2(-15, -10));
    EXPECT_EQ(rr::spreadOffset(2), engine::Vec2(15, -10));
    EXPECT_EQ(rr::spreadOffset(3), engine::Vec2(-30, -20));
    // The turn depends on the size of the spread too: the pair of a triple turns by 22.5°, the
    // outer pair of five by 30°.
    EXPECT_FLOAT_EQ(rr::spreadRotation(1, 3), -22.5f);
    EXPECT_FLOAT_EQ(rr::spreadRotation(2, 3), 22.5f);
    EXPECT_FLOAT_EQ(rr::spreadRotation(3, 5), -30.0f);
    EXPECT_FLOAT_EQ(rr::spreadRotation(4, 5), 30.0f);
    // Weapon 1 lies at 49 while ready but at 50 once thrown, so the two orders are not
    // interchangeable.
    EXPECT_EQ(rr::readyWeaponZOrder(1), 49);
    EXPECT_EQ(rr::readyWeaponZOrder(2), 51);
    EXPECT_EQ(rr::thrownWeaponZOrder(0), 50);
    EXPECT_EQ(rr::thrownWeaponZOrder(1), 50);
    EXPECT_EQ(rr::thrownWeaponZOrder(2), 51);
}

TEST(RoundRules, ThrownWeaponsLeaveThroughTheSidesOrTheTop) {
    const engine::Size visible{375, 812};
    const engine::Size weapon{40, 93};
    const float y0 = 320;
    // (375 ÷ 2) ÷ (812 − 320) ≈ 0.381 < tan 22.5° ≈ 0.414: the side weapons leave through the sides.
    const engine::Vec2 left = rr::weaponDestination(-22.5f, visible, y0, weapon);
    const engine::Vec2 right = rr::weaponDestination(22.5f, visible, y0, weapon);
    // std::tan takes radians, hence the conversion from degrees.
    const float t = std::tan(22.5f * static_cast<float>(M_PI) / 180.0f);
    // The end points lie outside the screen by the weapon's size plus 10: 40 + 10 = 50 at the
    // sides, 93 + 10 at the top.
    EXPECT_FLOAT_EQ(left.x, -50);
    EXPECT_FLOAT_EQ(right.x, 375 + 50);
    EXPECT_FLOAT_EQ(left.y, 375 / t);
    EXPECT_FLOAT_EQ(right.y, 375 / t);
    const engine::Vec2 top = rr::weaponDestination(0, visible, y0, weapon);
    EXPECT_FLOAT_EQ(top.x, 187.5f);
    EXPECT_FLOAT_EQ(top.y, 812 + 93 + 10);
    // From higher up, nearer the top, the same turn leaves through the top edge.
    const engine::Vec2 low = rr::weaponDestination(22.5f, visible, 400, weapon);
    // Here (375 ÷ 2) ÷ (812 − 400) ≈ 0.455 exceeds 0.414, so the path meets the top before the
    // side.
    EXPECT_FLOAT_EQ(low.y, 915);
    EXPECT_FLOAT_EQ(low.x, 187.5f + t * 915);
}

TEST(RoundRules, SplashColoursByKind) {
    const char* names[] = {"hong", "hong", "hong", "huang", "bai", "huang", "huang",
                           "lv",   "zi",   "hong", "huang", "lv",  "bai"};
    // The bound must match the number of names, or the loop reads past the array.
    for (int kind = 0; kind < 13; ++kind) {
        EXPECT_EQ(rr::splashName(kind), names[kind]) << kind;
    }
    EXPECT_EQ(rr::splashName(-1), "bai");
}

TEST(RoundRules, AMissEndsTheGameInRoundZeroAndAfterTwoContinues) {
    // Round 0 ends at once, even with no continue used. In later rounds only the second argument
    // decides, which is why round 3 with one continue goes on.
    EXPECT_TRUE(rr::missEndsGame(0, 0));
    EXPECT_FALSE(rr::missEndsGame(1, 0));
    EXPECT_FALSE(rr::missEndsGame(1, 1));
    EXPECT_TRUE(rr::missEndsGame(1, 2));
    EXPECT_FALSE(rr::missEndsGame(3, 1));
}
