// The diamond balance: "diamond.png" and the amount. Diamonds arrive in bursts of 8; an animated add
// runs the caller's continuation after the last one lands.
#pragma once

#include "kit/currency/CurrencyIndicator.h"

#include <functional>

class DiamondIndicator : public kp::CurrencyIndicator {
  public:
    static constexpr const char* kEventName = Wallet::kDiamondEvent;
    static const Kind& diamondKind();
    // The channel of every diamond indicator: the Wallet's of diamonds.
    static engine::EventDispatcher& channel();

    static DiamondIndicator* create(int32_t amount);

    void addAndPlayAnimation(int32_t n, const engine::Vec2& from, std::function<void()> callback) {
        addAndPlay(n, from, std::move(callback));
    }
    static void addDiamond(int32_t n) { addTo(diamondKind(), n); }
    static void updateDiamond() { update(diamondKind()); }

    using CurrencyIndicator::init;
};
