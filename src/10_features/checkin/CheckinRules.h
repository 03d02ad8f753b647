// The daily check-in's rules, apart from its nodes: the seven tiles in rows of four and three, each
// day's image, number and bonus, and what a collect is worth once the server has answered.
#pragma once

#include "engine/base/Geometry.h"
#include "model/Wallet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace checkin {

inline constexpr int kDayCount = 7;
inline constexpr int kTilesPerRow = 4;
inline constexpr engine::Size kTileSize{64, 85};
inline constexpr int kAdMultiple = 3;

enum class DayState { Past, Now, Future };
// days = the calendar days done: those are past, the next one is today's.
DayState dayState(int day, int32_t days);
const char* imageOf(DayState state);
// Day numbers show on today's tile and the future ones.
inline bool showsDayNumber(int day, int32_t days) {
    return day >= days;
}

// The centre of tile i in the panel: row r = i div 4, column c = i mod 4;
// x = (panel width − (4 − r)·64 − 24)/2 + 32 + 72·c, y = panel height − 78 − 42.5 − 94·r.
engine::Vec2 tileCentre(int day, const engine::Size& panel);

// The bonus text of day i; empty when the list has no entry for it.
std::string bonusText(const std::vector<int32_t>& bonus, int day);

// What a collect comes to: the check-in answer (ok, diamond) and, for a video collect, the answer to
// the "Check In 3x" request. Only a granted check-in counts (the tile turns past, the node closes).
// A plain one is worth the day's diamonds; a video one, when the 3x request was granted too, the day's
// diamonds and what the 3x answer says it credited (twice them when it does not say), and follows the
// balance that answer carries; else the day's diamonds the check-in itself already paid.
struct Outcome {
    bool checkedIn = false;
    int64_t amount = 0;
    std::optional<int64_t> balance;
    bool tripleRefused = false; // a video collect whose day was granted but not its 3x: the player is told
    Credit credit() const { return {Currency::Diamonds, amount, balance}; }
};
Outcome outcomeOf(bool isAd, bool checkInOk, int32_t diamond, bool tripleOk, const CreditAnswer& triple = {});

} // namespace checkin
