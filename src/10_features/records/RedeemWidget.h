// One row of the withdrawal list (312 × 38): how long ago it happened, the player's shortened name and
// the amount withdrawn.
#pragma once

#include "engine/ui/Widget.h"
#include "model/Redeem.h"

#include <cstdint>

namespace engine {
class Label;
}

class RedeemWidget : public engine::Widget {
  public:
    // The age is taken against the system clock now.
    static RedeemWidget* create(const Redeem& redeem);
    // The age against `now` (Unix seconds).
    static RedeemWidget* create(const Redeem& redeem, int64_t now);
    using engine::Widget::init;
    bool init(const Redeem& redeem, int64_t now);

    const Redeem& getRedeem() const { return redeem_; }
    engine::Label* getTimeLabel() const { return time_; }
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getAmountLabel() const { return amount_; }

  private:
    Redeem redeem_;
    engine::Label* time_ = nullptr; // children of this row
    engine::Label* name_ = nullptr;
    engine::Label* amount_ = nullptr;
};
