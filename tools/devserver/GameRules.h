// The game's fixed numbers as the development server plays them: level ranges and round ids,
// level-up diamonds and their advertisement multiplier, weapon prices, the wheel, the check-in
// calendar, the gift-shop catalogue. The README lists the same tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace devserver::rules {

// Rounds per level R, and the game-wide ids of the first and last round of level L (ids count
// every round from 1: levels 1-10 one round, 11-50 two, 51-200 three, 201 and up four).
// Levels past the last range have no rounds: R = -1 and ids -1.
int64_t roundsPerLevel(int64_t level);
int64_t firstRoundId(int64_t level);
int64_t lastRoundId(int64_t level);
constexpr int64_t kMaxLevel = 429496729;

// Diamonds paid for completing level L, and the advertisement multiplier offered with them, which
// depends on the level the player has just reached.
int64_t levelUpDiamonds(int64_t completedLevel);
int64_t multiplierForLevel(int64_t level);

// Weapons "1-1" ... "2-16": tier 1 is drawn for coins (or an advertisement), tier 2 for diamonds.
constexpr int kWeaponsPerTier = 16;
constexpr int64_t kTierOnePriceCoins = 500;
constexpr int64_t kTierTwoPriceDiamonds = 100;
std::string weaponId(int tier, int number);

// The six wheel slots, in slot order: type 1 pays coins, type 2 diamonds. Values are distinct so
// that the wheel lands on the slot that shows the prize. weight: relative chance.
struct WheelReward {
    int type;
    int64_t value;
    int weight;
};
const std::array<WheelReward, 6>& wheelRewards();

// Diamonds of days 1-7 of the check-in calendar.
const std::array<int64_t, 7>& checkInBonus();

// Coins paid once per failed round for watching an advertisement.
constexpr int64_t kFailedRoundBonusCoins = 200;

// Diamonds and coins a new player starts with, and the welcome message's gift.
constexpr int64_t kStartCoins = 0;
constexpr int64_t kStartDiamonds = 0;
constexpr int64_t kWelcomeDiamonds = 50;

struct GiftCard {
    std::string id;
    std::string area;
    std::string name;
    std::string currency; // symbol
    std::string currencyCode;
    int64_t faceValue;
    int64_t diamond;     // price in diamonds
    std::string picture; // file name under /static/cards/
    int isHot;
    int isSale;
};
const std::vector<std::string>& areas();
const std::vector<GiftCard>& giftCards();
const GiftCard* findCard(const std::string& id);

} // namespace devserver::rules
