/*
 * Answers questions about the game's numbers from fixed tables, without touching the database. The
 * three round functions share one lookup that maps a level to its range, and they work out counts
 * and ids from that row. The wheel, calendar, region and gift-card tables are function-local
 * statics: each is built on the first call and handed out by const reference, so a pointer from
 * findCard stays valid while the program runs normally.
 */
#include "GameRules.h"

namespace devserver::rules {

namespace {

struct Range {
    int64_t lowerExclusive;
    int64_t upperInclusive;
    int64_t rounds;
    int64_t offset;
};

// Each offset is the number of rounds in all earlier ranges: 10 levels of 1 make 10, 40 levels of
// 2 bring it to 90, 150 levels of 3 to 540. After a change to a bound or a round count, the later
// offsets must be worked out again, or ids overlap or leave gaps.
constexpr Range kRanges[] = {
    {0, 10, 1, 0},
    {10, 50, 2, 10},
    {50, 200, 3, 90},
    {200, kMaxLevel, 4, 540},
};

// The first row whose upper bound reaches the level wins, so the rows must stay in ascending
// order. Levels below 1 are treated as level 1; above kMaxLevel the result is null.
const Range* rangeOf(int64_t level) {
    if (level < 1) {
        level = 1;
    }
    for (const auto& r : kRanges) {
        if (level <= r.upperInclusive) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace

int64_t roundsPerLevel(int64_t level) {
    const Range* r = rangeOf(level);
    return r ? r->rounds : -1;
}

int64_t firstRoundId(int64_t level) {
    const Range* r = rangeOf(level);
    if (!r) {
        return -1;
    }
    int64_t l = level < 1 ? 1 : level;
    // Level 12 gives 10 + 2 * (12 - 1 - 10) + 1 = 13, after level 11 took rounds 11 and 12. The
    // level is clamped again above because rangeOf clamps only its own copy.
    return r->offset + r->rounds * (l - 1 - r->lowerExclusive) + 1;
}

int64_t lastRoundId(int64_t level) {
    const Range* r = rangeOf(level);
    return r ? firstRoundId(level) + r->rounds - 1 : -1;
}

int64_t levelUpDiamonds(int64_t completedLevel) {
    if (completedLevel <= 10) {
        return 10;
    }
    if (completedLevel <= 50) {
        return 20;
    }
    if (completedLevel <= 200) {
        return 30;
    }
    return 50;
}

// Completing level 50 pays 20 diamonds, but the player has then reached 51, so the multiplier
// offered is 5, not 6.
int64_t multiplierForLevel(int64_t level) {
    if (level <= 50) {
        return 6;
    }
    if (level <= 200) {
        return 5;
    }
    return 4;
}

std::string weaponId(int tier, int number) {
    return std::to_string(tier) + "-" + std::to_string(number);
}

const std::array<WheelReward, 6>& wheelRewards() {
    // The weights add up to 100, so each reads as a percentage.
    static const std::array<WheelReward, 6> rewards = {{
        {1, 50, 30},
        {2, 5, 25},
        {1, 100, 20},
        {2, 10, 12},
        {1, 300, 8},
        {2, 30, 5},
    }};
    return rewards;
}

const std::array<int64_t, 7>& checkInBonus() {
    static const std::array<int64_t, 7> bonus = {10, 20, 30, 40, 50, 60, 100};
    return bonus;
}

const std::vector<std::string>& areas() {
    static const std::vector<std::string> list = {"United States", "United Kingdom", "Canada", "Australia"};
    return list;
}

const std::vector<GiftCard>& giftCards() {
    static const std::vector<GiftCard> cards = [] {
        struct Region {
            const char* area;
            const char* prefix;
            const char* symbol;
            const char* code;
        };
        const Region regions[] = {
            {"United States", "us", "$", "USD"},
            {"United Kingdom", "uk", "\xC2\xA3", "GBP"},
            {"Canada", "ca", "$", "CAD"},
            {"Australia", "au", "$", "AUD"},
        };
        struct Kind {
            const char* key;
            const char* name;
            int64_t face;
            int hot;
            int sale;
        };
        const Kind kinds[] = {
            {"amazon", "Amazon", 5, 1, 0},  {"google", "Google", 5, 0, 0},  {"paypal", "Paypal", 5, 0, 1},
            {"amazon", "Amazon", 10, 0, 0}, {"google", "Google", 10, 0, 0}, {"paypal", "Paypal", 10, 0, 0},
        };
        std::vector<GiftCard> out;
        for (const auto& r : regions) {
            for (const auto& k : kinds) {
                GiftCard c;
                // The id joins prefix, key and face value, as in "us-amazon-5", and that card
                // costs 5 * 1000 = 5000 diamonds. Two kinds with the same key and face value would
                // share an id, and findCard would return only the first.
                c.id = std::string(r.prefix) + "-" + k.key + "-" + std::to_string(k.face);
                c.area = r.area;
                c.name = std::string(k.name) + " Gift Card";
                c.currency = r.symbol;
                c.currencyCode = r.code;
                c.faceValue = k.face;
                c.diamond = k.face * 1000;
                c.picture = std::string(k.key) + ".png";
                c.isHot = k.hot;
                c.isSale = k.sale;
                out.push_back(std::move(c));
            }
        }
        return out;
    }();
    return cards;
}

const GiftCard* findCard(const std::string& id) {
    for (const auto& c : giftCards()) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

} // namespace devserver::rules
