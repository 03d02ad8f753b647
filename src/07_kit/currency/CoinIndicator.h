// The coin balance: "coin.png" and the amount. Coins arrive in bursts of 16; an animated add has no
// continuation of its own.
#pragma once

#include "kit/currency/CurrencyIndicator.h"

class CoinIndicator : public kp::CurrencyIndicator {
  public:
    static constexpr const char* kEventName = Wallet::kCoinEvent;
    static const Kind& coinKind();
    // The channel of every coin indicator: the Wallet's of coins.
    static engine::EventDispatcher& channel();

    static CoinIndicator* create(int32_t amount);

    void addAndPlayAnimation(int32_t n, const engine::Vec2& from) { addAndPlay(n, from, {}); }
    static void addCoin(int32_t n) { addTo(coinKind(), n); }
    static void updateCoin() { update(coinKind()); }

    using CurrencyIndicator::init;
};
