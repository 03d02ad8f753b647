// Placing board slots, the polar helpers, building a layout from a pattern, and choosing the pattern
// and motion of a round.
#include "GameDataFixture.h"
#include "model/Coordinate.h"
#include "model/FruitLayoutModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Coordinate, PolarAnglesCoverEveryQuadrantAndTheAxes) {
    struct Case {
        double x, y, angle;
    } cases[] = {
        {1, 1, kPi / 4}, {-1, 1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4}, {1, -1, 7 * kPi / 4}, {2, 0, 0},
        {-2, 0, kPi},    {0, 2, kPi / 2},      {0, -2, 3 * kPi / 2},  {0, 0, 3 * kPi / 2}, // the origin
                                                                                           // counts as below
                                                                                           // the axis
    };
    for (const Case& c : cases) {
        // The second argument is the length that counts as radius 1. With 2.0, the point (−2, 0)
        // has radius 1 and angle π.
        coordinate::Polar p = coordinate::polarFromCartesian(coordinate::Cartesian{c.x, c.y}, 2.0);
        EXPECT_NEAR(p.angle, c.angle, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(p.radius, std::hypot(c.x, c.y) / 2.0, 1e-12) << c.x << "," << c.y;
        EXPECT_GE(p.angle, 0);
        // Angles lie in the half-open range from 0 to 2π, so a direction has one value only:
        // straight down is 3π/2 and not −π/2.
        EXPECT_LT(p.angle, 2 * kPi);
    }
}

TEST(Coordinate, NodeSpaceIsTakenRelativeToTheCentreAndRoundTrips) {
    // (130, 100) in a node of side 200 is 30 to the right of its centre.
    coordinate::Polar p = coordinate::polarFromCartesian(130.0, 100.0, 100.0);
    EXPECT_NEAR(p.angle, 0, 1e-12);
    // The last argument is half the side. It gives the centre to subtract as well as the unit to
    // divide by: (130 − 100) / 100 = 0.3.
    EXPECT_NEAR(p.radius, 0.3, 1e-12);
    // The way back returns an offset from the centre, not a point in node space: radius 0.5 · 100
    // = 50 at 5π/4 gives two equal negative parts.
    coordinate::Cartesian back = coordinate::cartesianFromPolar({5 * kPi / 4, 0.5}, 100.0);
    EXPECT_NEAR(back.x, -50 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(back.y, -50 / std::sqrt(2.0), 1e-9);
    EXPECT_FLOAT_EQ(coordinate::length({1, 2}, {4, 6}), 5.0f);
}

TEST(FruitLayoutModel, CentreMiddleColumnAndCorner) {
    const float side = 375;
    // Slots count from 1 and cells from 0, so slot 61 is cell 60 = 5 · 11 + 5, the middle row and
    // column.
    FruitLayoutModel centre(3, 61, side);
    EXPECT_EQ(centre.fruit, 3);
    EXPECT_EQ(centre.cell, 60);
    EXPECT_LT(centre.radius, 1e-6);

    // Column 5 lies exactly on the vertical axis: π/2 above the centre, 3π/2 below.
    for (int row = 0; row < 11; ++row) {
        // The middle row of this column is the centre itself, where the radius is zero and the
        // angle has no meaning.
        if (row == 5) {
            continue;
        }
        FruitLayoutModel m(0, row * 11 + 6, side);
        // The angle is compared without a tolerance, so the column's horizontal offset has to come
        // out as exactly zero and not as a small rounding error to one side.
        EXPECT_EQ(m.angle, row < 5 ? kPi / 2 : 3 * kPi / 2) << "row " << row;
        EXPECT_NEAR(m.radius, 0.8 * std::abs(5 - row) / 5.5, 1e-6) << "row " << row;
    }

    FruitLayoutModel corner(0, 1, side);
    EXPECT_NEAR(corner.angle, 3 * kPi / 4, 1e-6);
    // The corner cell is five cells from the centre on each axis, and half the board is 5.5 cells,
    // which gives 10/11 on both. The result of about 1.03 shows that a radius above 1 is valid and
    // must not be clamped.
    EXPECT_NEAR(corner.radius, 0.8 * (10.0 / 11.0) * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(corner.radius, 1.03, 0.005);
}

TEST(FruitLayoutModel, EverySlotMapsBackToItsCell) {
    // Row 0 is the top, column 0 the left; the pattern shrinks to 80 % of the board.
    for (float side : {375.0f, 360.0f, 812.0f}) {
        const double unit = side / 2;
        for (int slot = 1; slot <= 121; ++slot) {
            FruitLayoutModel m(1, slot, side);
            coordinate::Cartesian p = coordinate::cartesianFromPolar({m.angle, m.radius}, unit);
            const int row = (slot - 1) / 11, col = (slot - 1) % 11;
            // Columns grow to the right as x does, but rows grow downward while y grows upward,
            // hence col − 5 here and 5 − row below. Slot 1 on a side of 375 lies at x = 0.8 · (−5)
            // · 375 / 11 = −136.4 and y = 136.4.
            EXPECT_NEAR(p.x, 0.8 * (col - 5) * side / 11, 1e-3) << "slot " << slot;
            EXPECT_NEAR(p.y, 0.8 * (5 - row) * side / 11, 1e-3) << "slot " << slot;
            EXPECT_GE(m.angle, 0);
            EXPECT_LT(m.angle, 2 * kPi);
        }
    }
}

class FruitLayoutGenerateTest : public GameDataTest {};

TEST_F(FruitLayoutGenerateTest, GroupsShareAKindAndDifferentGroupsDiffer) {
    ASSERT_TRUE(load(R"([[[1, 2, 3], 61, [120, 121]], [[5]]])"));
    // The fixture's clock now_ seeds the shuffle of kinds, so stepping it tries a different seed
    // on each pass while the pattern stays the same.
    for (now_ = 0; now_ < 200; now_ += 7) {
        auto models = FruitLayoutGenerate::generate(0, 375);
        ASSERT_EQ(models.size(), 6u);
        std::vector<int> cells;
        for (const auto& m : models) {
            cells.push_back(m.cell);
            EXPECT_GE(m.fruit, 0);
            EXPECT_LE(m.fruit, 7);
        }
        // Groups are flattened in the order listed, with 1 taken from each slot. The checks below
        // rely on this order: models 0 to 2 are the first group, 3 the bare number 61, which is a
        // group of its own, and 4 and 5 the last group.
        EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 60, 119, 120}));
        EXPECT_EQ(models[0].fruit, models[1].fruit);
        EXPECT_EQ(models[1].fruit, models[2].fruit);
        EXPECT_EQ(models[4].fruit, models[5].fruit);
        // One model stands for each group. Kinds are dealt from a shuffle of the eight, so groups
        // can all differ only while a pattern has at most eight of them.
        std::set<int> kinds{models[0].fruit, models[3].fruit, models[4].fruit};
        EXPECT_EQ(kinds.size(), 3u) << "clock " << now_;
    }
}

TEST_F(FruitLayoutGenerateTest, IndexWrapsRoundThePatterns) {
    ASSERT_TRUE(load(R"([[61], [[1, 121]], [[2], [3], [4]]])"));
    auto cellsOf = [](int index) {
        std::vector<int> cells;
        for (const auto& m : FruitLayoutGenerate::generate(index, 375)) {
            cells.push_back(m.cell);
        }
        return cells;
    };
    // With three patterns, 3 wraps to 0, 7 to 1 and −1 to 2. The patterns have different cells, so
    // a wrong wrap cannot pass unnoticed.
    EXPECT_EQ(cellsOf(3), cellsOf(0));
    EXPECT_EQ(cellsOf(7), cellsOf(1));
    EXPECT_EQ(cellsOf(-1), cellsOf(2)); // a negative index wraps as well instead of reading before the array
    EXPECT_EQ(cellsOf(-1), (std::vector<int>{1, 2, 3}));
}

TEST_F(FruitLayoutGenerateTest, ShuffleIsAPermutationThatChangesWithTheClock) {
    std::set<std::array<FruitModel, 8>> seen;
    std::set<int> firstKinds;
    for (int64_t t = 1'700'000'000'000'000; t < 1'700'000'400'000'000;
         t += 1'000'003) { // rounds seconds apart
        auto kinds = FruitLayoutGenerate::shuffledKinds(t);
        // Sorting a copy and comparing it with 0 to 7 proves that no kind is lost or doubled,
        // whatever the order.
        auto sorted = kinds;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::array<FruitModel, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
        seen.insert(kinds);
        firstKinds.insert(kinds[0]);
        EXPECT_EQ(kinds, FruitLayoutGenerate::shuffledKinds(t)); // one seed, one order
    }
    // The loop makes 400 shuffles. Some may coincide by chance, so the bound asks for more than
    // 300 distinct orders and not for 400.
    EXPECT_GT(seen.size(), 300u);
    EXPECT_EQ(firstKinds.size(), 8u);
    // The seed is reduced modulo 2^31 − 1, and a zero seed becomes 1.
    const int64_t m = 2147483647;
    EXPECT_EQ(FruitLayoutGenerate::shuffledKinds(0), FruitLayoutGenerate::shuffledKinds(1));
    EXPECT_EQ(FruitLayoutGenerate::shuffledKinds(m), FruitLayoutGenerate::shuffledKinds(1));
    // 5 · m + 9 leaves the remainder 9 and must give the same order as seed 9. The multiple m
    // itself leaves 0 and so lands on seed 1, like a plain zero.
    EXPECT_EQ(FruitLayoutGenerate::shuffledKinds(5 * m + 9), FruitLayoutGenerate::shuffledKinds(9));
}

TEST_F(FruitLayoutGenerateTest, NoPatternsGiveNoFruit) {
    write(FileCenter::kRotationFile, "[]");
    EXPECT_FALSE(FileCenter::getInstance()->reload()); // game_style.json missing
    // The index wraps by the number of patterns, which is zero here, so the empty table has to be
    // dealt with before any division.
    EXPECT_TRUE(FruitLayoutGenerate::generate(4, 375).empty());
}

TEST_F(FruitLayoutGenerateTest, LevelBandsSampledOverTheClock) {
    auto layoutAt = [this](int level, int round) {
        setLevel(level);
        std::set<int> out;
        // Layout draws have eleven values and style draws ten. Running 55 ticks here and 50 in
        // styleAt passes through each draw five times, so the set holds every index the band can
        // give.
        for (now_ = 1'700'000'000'000'000; now_ < 1'700'000'000'000'055; ++now_) {
            out.insert(FruitLayoutGenerate::layoutIndex(round));
        }
        return out;
    };
    auto styleAt = [this](int level, int round) {
        setLevel(level);
        std::set<int> out;
        for (now_ = 1'700'000'000'000'000; now_ < 1'700'000'000'000'050; ++now_) {
            out.insert(FruitLayoutGenerate::styleIndex(round));
        }
        return out;
    };
    EXPECT_EQ(layoutAt(120, 0), (std::set<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    // Here an even draw is moved up by 11 and an odd one is kept: 0, 2 … 10 become 11, 13 … 21,
    // while 1, 3 … 9 stay.
    EXPECT_EQ(layoutAt(120, 1), (std::set<int>{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}));
    EXPECT_EQ(styleAt(80, 0), (std::set<int>{1, 3, 5, 7, 9, 10, 12, 14, 16, 18}));
    // This round splits the style draws in the same way between two later blocks: even ones move
    // up by 20, odd ones by 10.
    EXPECT_EQ(styleAt(80, 2), (std::set<int>{11, 13, 15, 17, 19, 20, 22, 24, 26, 28}));
    EXPECT_EQ(layoutAt(3, 2), (std::set<int>{0}));
    EXPECT_EQ(styleAt(3, 2), (std::set<int>{0}));
    EXPECT_EQ(layoutAt(3, 0), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(layoutAt(600, 5), (std::set<int>{22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}));
    EXPECT_EQ(styleAt(-1, 1), (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19})); // before login
}

TEST(FruitLayoutTables, EveryBandAndRound) {
    // {level, round, draw, layout index}: draws 4 (even) and 7 (odd) at the band edges.
    struct Case {
        // Layout indices come in blocks of eleven, so draw 4 can become 4, 15 or 26 and draw 7 can
        // become 7, 18 or 29. A round past the last row of its band, or a negative round, gives 0.
        int level, round, r, layout;
    } layouts[] = {
        {5, 0, 4, 4},    {5, 1, 4, 15},   {5, 2, 4, 0},    {5, 5, 7, 0},    {6, 2, 4, 26},   {50, 1, 7, 18},
        {50, 3, 4, 0},   {51, 0, 4, 4},   {51, 1, 4, 15},  {51, 1, 7, 7},   {100, 2, 4, 15}, {100, 3, 7, 29},
        {100, 4, 4, 0},  {101, 0, 4, 15}, {101, 1, 7, 7},  {500, 2, 4, 15}, {500, 3, 4, 26}, {500, 4, 7, 29},
        {500, 5, 4, 0},  {501, 0, 4, 4},  {501, 1, 7, 18}, {501, 2, 4, 15}, {501, 3, 4, 26}, {501, 4, 4, 26},
        {501, 5, 7, 29}, {501, 6, 4, 0},  {501, -1, 4, 0},
    };
    for (const Case& c : layouts) {
        EXPECT_EQ(FruitLayoutGenerate::layoutIndexFor(c.level, c.round, c.r), c.layout)
            << "level " << c.level << " round " << c.round << " r " << c.r;
    }
    struct StyleCase {
        // Style indices come in blocks of ten instead: draw 4 becomes 4, 14 or 24 and draw 7
        // becomes 7, 17 or 27.
        int level, round, q, style;
    } styles[] = {
        {5, 0, 4, 4},    {5, 1, 4, 14},   {5, 2, 4, 0},    {6, 2, 7, 27},   {50, 3, 4, 0},
        {51, 0, 4, 14},  {51, 0, 7, 7},   {51, 1, 4, 14},  {51, 2, 4, 24},  {51, 2, 7, 17},
        {100, 3, 4, 24}, {100, 4, 4, 0},  {101, 3, 7, 27}, {101, 4, 4, 14}, {500, 5, 4, 0},
        {501, 3, 4, 24}, {501, 4, 7, 17}, {501, 5, 4, 24}, {501, 6, 4, 0},
    };
    for (const StyleCase& c : styles) {
        EXPECT_EQ(FruitLayoutGenerate::styleIndexFor(c.level, c.round, c.q), c.style)
            << "level " << c.level << " round " << c.round << " q " << c.q;
    }
}

TEST_F(FruitLayoutGenerateTest, RedrawAvoidsTheRepeatAndEndsWhenNoneIsPossible) {
    setLevel(3);
    // The clock stands still, so a plain redraw would give the same index for ever.
    now_ = 4;
    EXPECT_EQ(FruitLayoutGenerate::layoutIndex(0), 4);
    // The first draw at this clock is 4, the very index to avoid, so another has to be found
    // without help from the clock. It must still come from the same block, 0 to 10.
    const int layout = FruitLayoutGenerate::nextLayoutIndex(0, 4);
    EXPECT_NE(layout, 4);
    EXPECT_GE(layout, 0);
    EXPECT_LE(layout, 10);
    EXPECT_EQ(FruitLayoutGenerate::nextLayoutIndex(0, 9), 4); // no repeat: the first draw stands
    // Round 1 moves the draw of 4 up to 14, again the value to avoid, and the replacement has to
    // stay within 10 to 19.
    const int style = FruitLayoutGenerate::nextStyleIndex(1, 14);
    EXPECT_NE(style, 14);
    EXPECT_GE(style, 10);
    EXPECT_LE(style, 19);
    // Past the table's rows only 0 is possible: the repeat is accepted.
    EXPECT_EQ(FruitLayoutGenerate::nextLayoutIndex(2, 0), 0);
    EXPECT_EQ(FruitLayoutGenerate::nextStyleIndex(7, 0), 0);

    // Over a moving clock, the result never repeats when another value exists.
    setLevel(120);
    for (now_ = 0; now_ < 300; ++now_) {
        // At this level round 0 adds 11 to the draw, so previous is the index that the first draw
        // gives at this tick. Each pass is thus forced into a redraw; a fixed value would clash on
        // only one tick in eleven.
        const int previous = static_cast<int>(now_ % 11) + 11;
        const int next = FruitLayoutGenerate::nextLayoutIndex(0, previous);
        ASSERT_NE(next, previous);
        ASSERT_GE(next, 11);
        ASSERT_LE(next, 21);
    }
}

} // namespace
