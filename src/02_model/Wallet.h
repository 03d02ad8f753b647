// The one owner of the player's balances and counters (the fields of Player): every change, whether a
// server's absolute value or a delta, goes through here, is refused when the game cannot hold its
// result, is saved once, and raises the event of the currency's channel, which every coin or diamond
// indicator listens to (a caller that plays a fly-in first holds the event and raises it on landing).
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {
class EventDispatcher;
}

enum class Currency { Coins, Diamonds };

// What an answer says a payment did: the amount credited and, when the answer carries it, the balance
// after it. Following the balance keeps the shown one equal to the server's, also when an earlier
// answer was lost.
struct Credit {
    Currency currency = Currency::Coins;
    int64_t amount = 0;
    std::optional<int64_t> balance;
};

// What an answer of a payment said, each part only when it said it: the amount it credited and the
// balance after. `as` is the Credit to pay, with what the request asked for when the answer is silent.
struct CreditAnswer {
    std::optional<int64_t> credited;
    std::optional<int64_t> balance;
    // A failure the server answered (an "errno" other than 0), not one where no answer came.
    bool refused = false;
    Credit as(Currency currency, int64_t asked) const {
        return {currency, credited.value_or(asked), balance};
    }
};

class Wallet {
  public:
    // A balance is a count the 32-bit store can hold, never negative (-1 in Player means "not known yet"
    // and is never the result of a change).
    static constexpr int64_t kMaxBalance = std::numeric_limits<int32_t>::max();
    static constexpr const char* kCoinEvent = "CoinIndicatorWorkDispatcherEvent";
    static constexpr const char* kDiamondEvent = "DiamondIndicatorWorkDispatcherEvent";

    // Whether the game can hold this as a balance or as an amount paid at once.
    static bool holds(int64_t value) { return value >= 0 && value <= kMaxBalance; }
    // amount × factor when the game can hold it.
    static std::optional<int32_t> multiplied(int64_t amount, int64_t factor);

    // The channel of a currency: a dispatcher of its own (not the scene's), created enabled on first use.
    static engine::EventDispatcher& channel(Currency currency);
    static const char* eventName(Currency currency);
    // Raises the currency's event: every indicator of it shows the balance of now.
    static void notify(Currency currency);

    enum class Event { Now, Held }; // Held: the caller raises it later (after a fly-in)

    static int32_t balance(Currency currency);
    // The balance changes by `delta` (either sign); refused, changing nothing, when the result would be
    // negative or beyond kMaxBalance. 0 changes nothing and raises nothing. True when it changed.
    static bool add(Currency currency, int64_t delta, Event event = Event::Now);
    // An absolute balance from the server; refused when the game cannot hold it.
    static bool set(Currency currency, int64_t value, Event event = Event::Now);
    // Both balances of one answer (either may be absent), saved once.
    static bool setBalances(std::optional<int64_t> coins, std::optional<int64_t> diamonds);
    // A payment: the balance the answer carries when it carries one, else the amount added. A negative
    // amount changes nothing. True when the balance grew (a fly-in has something to show).
    static bool credit(const Credit& credit, Event event = Event::Now);

    // A purchase the server accepted: the balance the answer carries when it carries one, else the
    // cost taken off.
    static bool charge(Currency currency, int64_t cost, std::optional<int64_t> balance);

    // The level from the server (the login, the round's settlement); true when it changed.
    static bool setLevel(int32_t level);
    // Everything a login answer carries, saved once.
    static void setFromLogin(std::optional<int32_t> coins, std::optional<int32_t> diamonds,
                             std::optional<int32_t> level);
    // One more lucky-wheel spin won.
    static void countWheelSpin();

  private:
    static int32_t& field(Currency currency);
    static void save();
};
