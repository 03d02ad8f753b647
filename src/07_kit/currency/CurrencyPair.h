// The currency pair that the screens carry at their top-right: a CurrencyNode anchored (1, 1), of size
// 0 × 0, in the text colour (229, 210, 176), placed 18 left of and 15 below the screen's top-right
// corner.
#pragma once

#include "engine/base/Geometry.h"

class CurrencyNode;

namespace kp {

class CurrencyPair {
  public:
    static constexpr engine::Vec2 kInset{-18, -15};

    // Named CurrencyNode::kName; null when an indicator could not be made.
    static CurrencyNode* create();
    // At topRight + (−18, −15); screens call it whenever their size is set.
    static void place(CurrencyNode* pair, const engine::Vec2& topRight);
};

} // namespace kp
