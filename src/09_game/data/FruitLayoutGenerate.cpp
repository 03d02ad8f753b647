/*
 * Picks pattern and motion indices for a round and turns a pattern into fruit models. An index
 * comes from the player's level, the round and a draw from the clock, passed through a table of
 * bands; generate() then looks the pattern up in FileCenter and pairs its groups with shuffled
 * kinds. The clock is the only source of chance, so fixing it, the level and the data fixes the
 * results. The replaceable clock is shared by the whole process.
 */
#include "game/data/FruitLayoutGenerate.h"

#include "game/data/FileCenter.h"
#include "model/Player.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace {

// A static inside a function is built on first use, so setClock() works even during static
// initialisation. It starts empty, which means the wall clock.
FruitLayoutGenerate::Clock& clockSlot() {
    static FruitLayoutGenerate::Clock clock;
    return clock;
}

// In C++ the remainder takes the sign of the dividend: −3 % 11 is −3, and adding 11 and reducing
// again gives 8. The modulus must be positive.
int64_t positiveModulo(int64_t value, int64_t modulus) {
    return ((value % modulus) + modulus) % modulus;
}

int currentLevel() {
    return Player::getPlayer()->level;
}

// The band tables by level: for each level range, which band each round draws from. An index of
// band k is draw + k × band size; rounds past a row's end give 0.
enum class BandPick { First, Second, Third, OddFirstElseSecond, OddSecondElseThird };

// The first row whose maxLevel is not below the level is used, so rows must be listed in ascending
// order.
struct BandRow {
    int maxLevel;
    std::vector<BandPick> rounds;
};

int indexFromBands(const std::vector<BandRow>& rows, int level, int round, int draw, int band) {
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const BandRow& r) { return level <= r.maxLevel; });
    if (row == rows.end() || round < 0 || static_cast<std::size_t>(round) >= row->rounds.size()) {
        return 0;
    }
    // The parity of the draw chooses between two bands without a second draw. With a band of 11,
    // OddFirstElseSecond turns 3 into 3 and 4 into 15, so half the values of each band cannot come
    // up in such a round.
    const bool odd = draw % 2 == 1;
    switch (row->rounds[static_cast<std::size_t>(round)]) {
    case BandPick::First:
        return draw;
    case BandPick::Second:
        return draw + band;
    case BandPick::Third:
        return draw + 2 * band;
    case BandPick::OddFirstElseSecond:
        return odd ? draw : draw + band;
    case BandPick::OddSecondElseThird:
        return odd ? draw + band : draw + 2 * band;
    }
    return 0;
}

// Draws once with the table, then once more among the other values when the draw repeats `previous`.
template <class Table> int drawDifferent(Table table, int range, int previous) {
    // One reading serves both draws: the remainder gives the first, the quotient the second. With
    // a range of 11, a reading of 125 draws 4; if the table returns 4 and that repeats `previous`,
    // ten values are left and the quotient 11 picks entry 1, which is the value 1.
    const int64_t now = FruitLayoutGenerate::nowMicroseconds();
    const int first = table(static_cast<int>(positiveModulo(now, range)));
    if (first != previous) {
        return first;
    }
    std::vector<int> others;
    for (int v = 0; v < range; ++v) {
        if (int index = table(v); index != previous) {
            others.push_back(index);
        }
    }
    // Happens when the table gives the same value for every draw, as it does for rounds past its
    // rows.
    if (others.empty()) {
        return first;
    }
    return others[static_cast<std::size_t>(positiveModulo(now / range, static_cast<int64_t>(others.size())))];
}

} // namespace

void FruitLayoutGenerate::setClock(Clock clock) {
    clockSlot() = std::move(clock);
}

int64_t FruitLayoutGenerate::nowMicroseconds() {
    if (clockSlot()) {
        return clockSlot()();
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::array<FruitModel, kFruitKindCount> FruitLayoutGenerate::shuffledKinds(int64_t microseconds) {
    std::array<FruitModel, kFruitKindCount> kinds{};
    for (int i = 0; i < kFruitKindCount; ++i) {
        kinds[static_cast<std::size_t>(i)] = i;
    }
    // minstd_rand is exactly the minimal-standard generator; it turns a seed of 0 into 1.
    std::minstd_rand random(
        static_cast<std::minstd_rand::result_type>(positiveModulo(microseconds, std::minstd_rand::modulus)));
    // A Fisher–Yates shuffle from the front: place p swaps with one of the places from p on, so
    // there are eight choices at first and two at p = 6, and the last place needs no draw.
    // Swapping within the array keeps each kind present exactly once. The standard leaves the
    // distribution's algorithm to the library, so the order for a given seed may differ between
    // standard libraries.
    for (int p = 0; p < kFruitKindCount - 1; ++p) {
        const int j = std::uniform_int_distribution<int>(0, kFruitKindCount - 1 - p)(random);
        if (j != 0) {
            std::swap(kinds[static_cast<std::size_t>(p)],
                      kinds[static_cast<std::size_t>(p) + static_cast<std::size_t>(j)]);
        }
    }
    return kinds;
}

std::vector<FruitLayoutModel> FruitLayoutGenerate::generate(int index) {
    return generate(index, FruitLayoutModel::visibleBoardSide());
}

std::vector<FruitLayoutModel> FruitLayoutGenerate::generate(int index, float boardSide) {
    const nlohmann::json& styles = FileCenter::getInstance()->styleData;
    std::vector<FruitLayoutModel> out;
    if (!styles.is_array() || styles.empty()) {
        return out;
    }
    // A negative index wraps too, rather than reading before the array.
    const auto at = static_cast<std::size_t>(positiveModulo(index, static_cast<int64_t>(styles.size())));
    const nlohmann::json& style = styles[at];
    const auto kinds = shuffledKinds(nowMicroseconds());
    // The loader admits at most eight groups, one per kind; the bound is kept here as well.
    const std::size_t groups = std::min(style.size(), kinds.size());
    // The group's position selects its kind, and fruit come out in the order listed. For [5, [7,
    // 8]] with kinds starting 3, 0, the result is kind 3 on slot 5, then kind 0 on slots 7 and 8.
    for (std::size_t i = 0; i < groups; ++i) {
        const nlohmann::json& group = style[i];
        if (group.is_number_integer()) {
            out.emplace_back(kinds[i], group.get<int>(), boardSide);
            continue;
        }
        for (const nlohmann::json& slot : group) {
            out.emplace_back(kinds[i], slot.get<int>(), boardSide);
        }
    }
    return out;
}

int FruitLayoutGenerate::layoutIndexFor(int level, int round, int r) {
    using enum BandPick;
    // The INT_MAX row catches every level above 500. A round of the third band with r = 4 gives 4
    // + 22 = 26; the largest result is 10 + 22 = 32.
    static const std::vector<BandRow> rows = {
        {5, {First, Second}},
        {50, {First, Second, Third}},
        {100, {First, OddFirstElseSecond, Second, Third}},
        {500, {Second, OddFirstElseSecond, Second, Third, Third}},
        {INT_MAX, {First, Second, Second, Third, Third, Third}},
    };
    return indexFromBands(rows, level, round, r, kLayoutBand);
}

int FruitLayoutGenerate::styleIndexFor(int level, int round, int q) {
    using enum BandPick;
    // Rows must offer as many rounds as those of layoutIndexFor(), or the extra rounds would get a
    // fixed index 0 from one table. At level 80, round 2, q = 7 gives 17 and q = 8 gives 28.
    static const std::vector<BandRow> rows = {
        {5, {First, Second}},
        {50, {First, Second, Third}},
        {100, {OddFirstElseSecond, Second, OddSecondElseThird, Third}},
        {500, {OddFirstElseSecond, Second, OddSecondElseThird, Third, Second}},
        {INT_MAX, {OddFirstElseSecond, Second, OddSecondElseThird, Third, Second, Third}},
    };
    return indexFromBands(rows, level, round, q, kStyleBand);
}

int FruitLayoutGenerate::layoutIndex(int round) {
    return layoutIndexFor(currentLevel(), round,
                          static_cast<int>(positiveModulo(nowMicroseconds(), kLayoutBand)));
}

int FruitLayoutGenerate::styleIndex(int round) {
    return styleIndexFor(currentLevel(), round,
                         static_cast<int>(positiveModulo(nowMicroseconds(), kStyleBand)));
}

// The level is read once, so a first and a second draw use the same row. A `previous` the table
// cannot give, such as −1, accepts the first draw.
int FruitLayoutGenerate::nextLayoutIndex(int round, int previous) {
    const int level = currentLevel();
    return drawDifferent([&](int r) { return layoutIndexFor(level, round, r); }, kLayoutBand, previous);
}

int FruitLayoutGenerate::nextStyleIndex(int round, int previous) {
    const int level = currentLevel();
    return drawDifferent([&](int q) { return styleIndexFor(level, round, q); }, kStyleBand, previous);
}
