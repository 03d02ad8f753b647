/*
 * Computes the numbers and names a round runs on, from arguments and one constant table, with no
 * state kept between calls. The level functions all go through levelRange, so a level above the
 * table gives −1 in both of them. The weapon functions share spreadSide for left and right, which
 * keeps offset, turn and z-order on the same side for a given index.
 */
#include "game/round/RoundRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace round_rules {

namespace {

// Bands must stay in ascending order and without gaps, since the first upper bound that fits wins.
// Each offset is the number of rounds in the bands before it: 10 × 1 = 10, then 10 + 40 × 2 = 90,
// then 90 + 150 × 3 = 540. Changing a band's bounds or rounds means recomputing the offsets after
// it.
constexpr std::array<LevelRange, 4> kRanges{{
    {0, 10, 1, 0},
    {10, 50, 2, 10},
    {50, 200, 3, 90},
    {200, kLastLevel, 4, 540},
}};

} // namespace

bool levelRange(int64_t level, LevelRange& out) {
    for (const LevelRange& range : kRanges) {
        if (level <= range.upperBound) {
            out = range; // levels below 1 land in the first band
            return true;
        }
    }
    // Here `out` has not been written, so callers must test the result before using it.
    return false;
}

int roundsPerLevel(int64_t level) {
    LevelRange range{};
    return levelRange(level, range) ? range.roundsPerLevel : -1;
}

int64_t roundId(int64_t level, int round) {
    LevelRange range{};
    if (!levelRange(level, range)) {
        return -1;
    }
    // Ids run on across bands: level 50, round 1 gives 10 + 2 × 39 + 1 + 1 = 90, and level 51,
    // round 0 gives 90 + 0 + 0 + 1 = 91.
    return range.roundOffset + range.roundsPerLevel * (level - 1 - range.lowerBound) + round + 1;
}

int progressPercent(int round, int roundsPerLevel, int total, int left) {
    if (roundsPerLevel <= 0) {
        return 0; // a level past the table has no rounds to fill the bar with
    }
    const float r = static_cast<float>(roundsPerLevel);
    float percent = static_cast<float>(round) / r * 100.0f;
    if (total > 0) {
        // The open round adds its share of one round: with round 1 of 4 and 5 of 10 left, 25 +
        // 12.5 is cut to 37.
        percent += static_cast<float>(total - left) / (r * static_cast<float>(total)) * 100.0f;
    }
    return static_cast<int>(percent);
}

int throwCoins(int hits) {
    if (hits < 1) {
        return 0;
    }
    // Testing for 6 first keeps a large count from overflowing in the square; 5 hits pay 25 and 6
    // pay 28.
    return hits >= 6 ? 28 : std::min(hits * hits, 28);
}

Encouragement encouragementFor(int hits) {
    if (hits >= 7) {
        return Encouragement::Unbelievable;
    }
    if (hits >= 5) {
        return Encouragement::Amazing;
    }
    if (hits >= 3) {
        return Encouragement::Great;
    }
    return Encouragement::None;
}

namespace {
std::string encouragementStem(Encouragement word) {
    switch (word) {
    case Encouragement::Great:
        return "great";
    case Encouragement::Amazing:
        return "amazing";
    case Encouragement::Unbelievable:
        return "unbelievable";
    case Encouragement::None:
        break;
    }
    return "";
}
} // namespace

std::string encouragementImage(Encouragement word) {
    const std::string stem = encouragementStem(word);
    return stem.empty() ? stem : stem + ".png";
}

std::string encouragementSound(Encouragement word) {
    const std::string stem = encouragementStem(word);
    return stem.empty() ? stem : stem + ".mp3";
}

std::string coinLabelText(int hits) {
    std::string text = "+"; // appended: GCC's string-overlap warning misfires on "+" + to_string
    text += std::to_string(hits);
    return text;
}

int weaponCountFor(int n) {
    // An even request gains one weapon and an odd one stays: 2 gives 3, 3 gives 3, 4 gives 5.
    return (n / 2) * 2 + 1;
}

int spreadSide(int i) {
    if (i < 1) {
        return 0;
    }
    return i % 2 == 1 ? -1 : 1;
}

engine::Vec2 spreadOffset(int i) {
    if (i < 1) {
        return {};
    }
    // Weapons pair up by k: 3 and 4 both have k = 2 and land at (−30, −20) and (30, −20).
    const int k = (i + 1) / 2;
    return {static_cast<float>(spreadSide(i) * k * 15), static_cast<float>(-k * 10)};
}

float spreadRotation(int i, int weaponCount) {
    if (i < 1) {
        return 0;
    }
    const int k = (i + 1) / 2;
    // With five weapons steps is 3, so weapons 1 to 4 turn by −15, 15, −30 and 30 degrees.
    const int steps = weaponCount / 2 + 1; // n ÷ 2 in whole numbers: three weapons turn as two do
    return static_cast<float>(spreadSide(i) * 45 * k) / static_cast<float>(steps);
}

int readyWeaponZOrder(int i) {
    // Weapons 1 to 4 get 49, 51, 48 and 52.
    return (spreadSide(i) * (i + 1)) / 2 + 50;
}

int thrownWeaponZOrder(int i) {
    // Without the + 1 the values differ from the ready ones: weapons 1 to 4 get 50, 51, 49 and 52.
    return (spreadSide(i) * i) / 2 + 50;
}

engine::Vec2 weaponDestination(float degrees, engine::Size visible, float y0, engine::Size weapon) {
    const float t = std::tan(degrees * static_cast<float>(M_PI) / 180.0f);
    const float vw = visible.width;
    const float vh = visible.height;
    // The limit is the slope from the middle of the width at height y0 to a top corner. For a 400
    // × 800 area with y0 = 200 it is 200 ÷ 600, about 18.4 degrees.
    if (std::fabs(t) > (vw / 2) / (vh - y0)) {
        const float x = degrees < 0 ? -(weapon.width + 10) : vw + weapon.width + 10;
        return {x, vw / std::fabs(t)};
    }
    const float y = vh + weapon.height + 10;
    return {vw / 2 + t * y, y};
}

std::string splashName(FruitModel kind) {
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 9:
        return "hong";
    case 3:
    case 5:
    case 6:
    case 10:
        return "huang";
    case 7:
    case 11:
        return "lv";
    case 8:
        return "zi";
    // Kind 4 and any number not listed above end up here.
    default:
        return "bai";
    }
}

bool missEndsGame(int round, int continuesUsed) {
    return round < 1 || continuesUsed > 1;
}

} // namespace round_rules
