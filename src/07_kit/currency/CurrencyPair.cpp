/*
 * Creates the screens' currency pair in its fixed style and keeps it inset from a corner.
 */
#include "kit/currency/CurrencyPair.h"

#include "kit/Style.h"
#include "kit/currency/CurrencyNode.h"

namespace kp {

CurrencyNode* CurrencyPair::create() {
    CurrencyNode* pair = CurrencyNode::create();
    if (pair == nullptr) {
        return nullptr;
    }
    pair->setName(CurrencyNode::kName);
    pair->setAnchorPoint({1, 1});
    pair->setContentSize({0, 0});
    const engine::Color4B c = style::kCurrencyText;
    pair->setIndicatorTextColor(c.r, c.g, c.b, c.a);
    return pair;
}

void CurrencyPair::place(CurrencyNode* pair, const engine::Vec2& topRight) {
    // A null pair is allowed, so a screen can lay itself out without one. A corner at (320, 480)
    // gives (302, 465).
    if (pair != nullptr) {
        pair->setPosition(topRight + kInset);
    }
}

} // namespace kp
