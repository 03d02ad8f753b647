/*
 * Turns the count of finished days and the server's answers into what the calendar shows and what
 * a collect pays. The functions keep no state, so each result depends on the arguments alone.
 */
#include "features/checkin/CheckinRules.h"

namespace checkin {

DayState dayState(int day, int32_t days) {
    if (day < days) {
        return DayState::Past;
    }
    return day == days ? DayState::Now : DayState::Future;
}

const char* imageOf(DayState state) {
    switch (state) {
    case DayState::Past:
        return "checkin_past.png";
    case DayState::Now:
        return "checkin_now.png";
    case DayState::Future:
        return "checkin_future.png";
    }
    return "checkin_future.png";
}

engine::Vec2 tileCentre(int day, const engine::Size& panel) {
    const int row = day / kTilesPerRow;
    const int column = day % kTilesPerRow;
    // In a panel 320 wide the first row starts at (320 - 256 - 24) / 2 + 32 = 52, and day 5 (row
    // 1, column 1) lands at 84 + 72 = 156.
    const float x = (panel.width - static_cast<float>(kTilesPerRow - row) * kTileSize.width - 24) / 2 + 32 +
                    72 * static_cast<float>(column);
    const float y = panel.height - 78 - 42.5f - 94 * static_cast<float>(row);
    return {x, y};
}

std::string bonusText(const std::vector<int32_t>& bonus, int day) {
    if (day < 0 || static_cast<std::size_t>(day) >= bonus.size()) {
        return "";
    }
    return std::to_string(bonus[static_cast<std::size_t>(day)]);
}

Outcome outcomeOf(bool isAd, bool checkInOk, int32_t diamond, bool tripleOk, const CreditAnswer& triple) {
    if (!checkInOk) {
        return {};
    }
    // With 50 diamonds and no credited amount, rest is 100 and the outcome 150.
    if (isAd && tripleOk) {
        // In 64 bits of held amounts nothing overflows; the Wallet refuses a sum it cannot hold, and a
        // credit it could not hold counts as nothing.
        int64_t rest = triple.credited.value_or(int64_t{diamond} * (kAdMultiple - 1));
        if (!Wallet::holds(rest)) {
            rest = 0;
        }
        return {true, int64_t{diamond} + rest, triple.balance};
    }
    // The last field is isAd because a video collect gets here only when its 3x was refused.
    return {true, diamond, std::nullopt, isAd};
}

} // namespace checkin
