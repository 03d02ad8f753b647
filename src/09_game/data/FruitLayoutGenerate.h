// Picks the pattern and the dish motion of a round and turns a pattern into placed fruit with fresh
// kinds. Stateless apart from the clock, which tests replace.
#pragma once

#include "model/FruitLayoutModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FruitLayoutGenerate {
  public:
    static constexpr int kLayoutBand = 11; // patterns per band of "game_style.json"
    static constexpr int kStyleBand = 10;  // motions per band of "game_rotation.json"

    // Microseconds since the epoch: the seed of every draw.
    using Clock = std::function<int64_t()>;
    // Replaces the wall clock; an empty function restores it.
    static void setClock(Clock clock);
    static int64_t nowMicroseconds();

    // The fruit of pattern `index` (wrapped round the number of patterns), one model per listed slot,
    // every group in a kind of its own drawn afresh. Empty when the patterns did not load.
    static std::vector<FruitLayoutModel> generate(int index);
    static std::vector<FruitLayoutModel> generate(int index, float boardSide);

    // The pattern (0 to 32) and motion (0 to 29) of round `round` of the current level, from the
    // player's level and the clock.
    static int layoutIndex(int round);
    static int styleIndex(int round);

    // The same tables with the level and the clock's draw given: r is 0 to 10, q is 0 to 9.
    static int layoutIndexFor(int level, int round, int r);
    static int styleIndexFor(int level, int round, int q);

    // For the round engine, which wants another index than the previous round's: draws once, and when
    // that repeats `previous`, draws again among the values the table can give that differ. When the
    // table can give nothing else (a round past its rows is always 0) the repeat is returned, so the
    // call always ends.
    static int nextLayoutIndex(int round, int previous);
    static int nextStyleIndex(int round, int previous);

    // Kinds 0 to 7 shuffled by the minimal-standard generator (48271, 2^31 − 1) seeded with the time.
    static std::array<FruitModel, kFruitKindCount> shuffledKinds(int64_t microseconds);
};
