// The round engine's rules as plain functions, kept apart from the nodes so that each can be checked on
// its own: level ranges and round ids, the level progress, the score and the word of a throw, the
// spread of the ready weapons and where thrown ones leave the screen, the juice colour of a fruit, and
// when a miss ends the game.
#pragma once

#include "model/AnswerLimits.h"
#include "model/FruitModel.h"

#include <cstdint>
#include <engine/base/Geometry.h>
#include <string>

namespace round_rules {

// One band of levels: (lowerBound, upperBound] share the rounds per level and a round-id offset.
struct LevelRange {
    int64_t lowerBound; // exclusive
    int64_t upperBound; // inclusive
    int roundsPerLevel;
    int64_t roundOffset;
};

// The highest level that has round ids; every level above has none.
inline constexpr int64_t kLastLevel = answer_limits::kLastLevel;

// The band of `level`: levels below 1 fall in the first one. False above kLastLevel.
bool levelRange(int64_t level, LevelRange& out);
// Rounds per level R, or −1 above kLastLevel.
int roundsPerLevel(int64_t level);
// The game-wide id of round `round` (zero-based) of `level`: O + R × (L − 1 − B) + round + 1, or −1
// above kLastLevel.
int64_t roundId(int64_t level, int round);

// The level bar: (round ÷ R) × 100 + ((total − left) ÷ (R × total)) × 100 in float, truncated toward
// zero. An empty layout (total 0) or a level without rounds counts only the finished rounds.
int progressPercent(int round, int roundsPerLevel, int total, int left);

// Coins for a throw that cut `hits` fruit: min(hits², 28); nothing for none.
int throwCoins(int hits);

enum class Encouragement { None, Great, Amazing, Unbelievable };
// 3 to 4 "great", 5 to 6 "amazing", 7 and more "unbelievable".
Encouragement encouragementFor(int hits);
// The picture and the sound of a word ("great.png", "great.mp3"); empty for None.
std::string encouragementImage(Encouragement word);
std::string encouragementSound(Encouragement word);

// The coin label of the n-th fruit a throw cuts: "+1", "+2", ...
std::string coinLabelText(int hits);

// The odd weapon count for a request of n weapons: (n ÷ 2) × 2 + 1.
int weaponCountFor(int n);
// Side of weapon i ≥ 1 of the spread: −1 for odd i (left), +1 for even i (right); 0 for weapon 0.
int spreadSide(int i);
// Offset of weapon i from the main weapon: (s × k × 15, −k × 10) with k = (i + 1) ÷ 2; zero for i = 0.
engine::Vec2 spreadOffset(int i);
// Turn of weapon i in degrees with n weapons: s × 45 × k ÷ (n ÷ 2 + 1); zero for i = 0.
float spreadRotation(int i, int weaponCount);
// z-order of ready weapon i (i ≥ 1): (s × (i + 1)) ÷ 2 + 50 (toward zero).
int readyWeaponZOrder(int i);
// z-order of thrown weapon i: (s × i) ÷ 2 + 50 (toward zero).
int thrownWeaponZOrder(int i);

// Where a weapon thrown at `degrees` from (x, y0) leaves a visible area of (vw, vh), for a weapon
// image of (ww, wh): through a side when |tan| > (vw ÷ 2) ÷ (vh − y0), else through the top.
engine::Vec2 weaponDestination(float degrees, engine::Size visible, float y0, engine::Size weapon);

// The juice armature (and animation) of a fruit kind: "hong", "huang", "lv", "zi" or "bai".
std::string splashName(FruitModel kind);
// The five armatures, in the order they are warmed at start.
inline constexpr const char* kSplashNames[] = {"hong", "huang", "lv", "zi", "bai"};

// A miss ends the game in round 0 of a level, and once two continues have been taken; otherwise the
// player is offered to continue.
bool missEndsGame(int round, int continuesUsed);

} // namespace round_rules
