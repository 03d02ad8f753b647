/*
 * Changes the player's coin and diamond balances, level and wheel counter, and announces the
 * balances. A new balance is range-checked with holds(), written through field() into the one
 * Player object, saved, and only then announced, so a listener that reads it finds the stored
 * value. add() and charge() end in set(), which runs that sequence for one currency, while
 * setBalances() and setFromLogin() write their fields first and save once. A balance out of range
 * leaves its field as it was.
 */
#include "model/Wallet.h"

#include "engine/base/Log.h"
#include "engine/core/EventDispatcher.h"
#include "model/Player.h"

#include <string>

namespace {

engine::EventDispatcher* madeEnabled() {
    auto* made = new engine::EventDispatcher();
    made->setEnabled(true);
    return made;
}

const char* nameOf(Currency currency) {
    return currency == Currency::Coins ? "coins" : "diamonds";
}

void refused(Currency currency, const char* what, int64_t value) {
    engine::logWarning(std::string("wallet: ") + what + " of " + nameOf(currency) + " refused (" +
                       std::to_string(value) + ")");
}

} // namespace

// The || stops at the first failed check, so the product is formed only from values already known
// to lie in 0 to 2^31 - 1. 50000 × 50000 = 2500000000 is above 2147483647 and gives nullopt; 0 × 5
// gives 0.
std::optional<int32_t> Wallet::multiplied(int64_t amount, int64_t factor) {
    // Both are held amounts or small factors: the product of two values below 2^31 fits in 64 bits.
    if (!holds(amount) || !holds(factor) || !holds(amount * factor)) {
        return std::nullopt;
    }
    return static_cast<int32_t>(amount * factor);
}

// Both dispatchers are built on the first call, for whichever currency, and are not deleted here.
engine::EventDispatcher& Wallet::channel(Currency currency) {
    static engine::EventDispatcher* coins = madeEnabled();
    static engine::EventDispatcher* diamonds = madeEnabled();
    return currency == Currency::Coins ? *coins : *diamonds;
}

const char* Wallet::eventName(Currency currency) {
    return currency == Currency::Coins ? kCoinEvent : kDiamondEvent;
}

void Wallet::notify(Currency currency) {
    channel(currency).dispatchCustom(eventName(currency));
}

// A reference into Player, so assigning to it changes the live balance; save() must follow.
int32_t& Wallet::field(Currency currency) {
    Player* player = Player::getPlayer();
    return currency == Currency::Coins ? player->coins : player->diamonds;
}

void Wallet::save() {
    Player::getPlayer()->synchronize();
}

int32_t Wallet::balance(Currency currency) {
    return field(currency);
}

bool Wallet::add(Currency currency, int64_t delta, Event event) {
    if (delta == 0) {
        return false;
    }
    // A delta beyond ±kMaxBalance can only be refused; below that the 64-bit sum cannot overflow.
    const bool inRange = delta >= -kMaxBalance && delta <= kMaxBalance;
    // With a balance of 30, a delta of -50 would give -20 and is refused.
    if (!inRange || !holds(int64_t{field(currency)} + delta)) {
        refused(currency, "a change", delta);
        return false;
    }
    const int64_t result = int64_t{field(currency)} + delta;
    return set(currency, result, event);
}

// True means stored, not different: a value equal to the current one is still saved and announced.
bool Wallet::set(Currency currency, int64_t value, Event event) {
    if (!holds(value)) {
        refused(currency, "a balance", value);
        return false;
    }
    field(currency) = static_cast<int32_t>(value);
    save();
    if (event == Event::Now) {
        notify(currency);
    }
    return true;
}

bool Wallet::setBalances(std::optional<int64_t> coins, std::optional<int64_t> diamonds) {
    bool any = false;
    for (auto [currency, value] :
         {std::pair{Currency::Coins, coins}, std::pair{Currency::Diamonds, diamonds}}) {
        if (!value) {
            continue;
        }
        // Each currency is judged alone: a refused coin value does not stop the diamonds from
        // being stored.
        if (!holds(*value)) {
            refused(currency, "a balance", *value);
            continue;
        }
        field(currency) = static_cast<int32_t>(*value);
        any = true;
    }
    if (any) {
        save();
        notify(Currency::Coins);
        notify(Currency::Diamonds);
    }
    return any;
}

bool Wallet::credit(const Credit& credit, Event event) {
    if (credit.amount < 0) {
        refused(credit.currency, "a negative credit", credit.amount);
        return false;
    }
    // A copy, not the reference field() returns, since set() overwrites the field before the
    // comparison below.
    const int32_t before = field(credit.currency);
    if (credit.balance) {
        // An equal balance returns early, with no save and no event. From 100, a carried 150 is
        // stored and gives true; a carried 80 is stored too but gives false.
        if (*credit.balance == before || !set(credit.currency, *credit.balance, event)) {
            return false;
        }
        return field(credit.currency) > before;
    }
    return add(credit.currency, credit.amount, event);
}

bool Wallet::charge(Currency currency, int64_t cost, std::optional<int64_t> balance) {
    if (balance) {
        return set(currency, *balance);
    }
    // Checked before the sign is turned, so a negative cost cannot become a credit.
    if (!holds(cost)) {
        refused(currency, "a cost", cost);
        return false;
    }
    return add(currency, -cost);
}

bool Wallet::setLevel(int32_t level) {
    Player* player = Player::getPlayer();
    const bool changed = level != player->level;
    player->level = level;
    save();
    return changed;
}

void Wallet::setFromLogin(std::optional<int32_t> coins, std::optional<int32_t> diamonds,
                          std::optional<int32_t> level) {
    Player* player = Player::getPlayer();
    // An absent or out-of-range value keeps the old balance without a log line; both events are
    // raised regardless.
    if (coins && holds(*coins)) {
        player->coins = *coins;
    }
    if (diamonds && holds(*diamonds)) {
        player->diamonds = *diamonds;
    }
    if (level) {
        player->level = *level;
    }
    save();
    notify(Currency::Coins);
    notify(Currency::Diamonds);
}

void Wallet::countWheelSpin() {
    Player* player = Player::getPlayer();
    // The counter stays at the largest int32_t, as adding to it there would overflow.
    if (player->wheel < std::numeric_limits<int32_t>::max()) {
        player->wheel += 1;
    }
    save();
}
