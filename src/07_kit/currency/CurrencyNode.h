// The usual pair of indicators, right-aligned on the node's origin: coins above, diamonds 28 below.
#pragma once

#include "engine/core/Node.h"
#include "model/Wallet.h"

#include <cstdint>
#include <functional>

class CoinIndicator;
class DiamondIndicator;

class CurrencyNode : public engine::Node {
  public:
    static constexpr const char* kName = "currencyNode";

    static CurrencyNode* create();
    bool init() override;

    CoinIndicator* getCoinIndicator() const { return coins_; }
    DiamondIndicator* getDiamondIndicator() const { return diamonds_; }

    void addCoins(int32_t n, const engine::Vec2& from);
    void addDiamonds(
        int32_t n, const engine::Vec2& from, std::function<void()> callback = [] {});
    // The indicator of the credit's currency plays it (CurrencyIndicator::creditAndPlay).
    bool credit(const Credit& credit, const engine::Vec2& from, std::function<void()> landed);
    void setIndicatorTextColor(int r, int g, int b, int a);

  private:
    CoinIndicator* coins_ = nullptr; // children of this node
    DiamondIndicator* diamonds_ = nullptr;
};
