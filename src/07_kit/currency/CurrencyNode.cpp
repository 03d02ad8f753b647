/*
 * Puts a coin and a diamond indicator on one node and passes rewards to the one concerned. Both
 * start from the Wallet's present balance and then follow its events by themselves, so this node
 * keeps no amounts.
 */
#include "kit/currency/CurrencyNode.h"

#include "kit/currency/CoinIndicator.h"
#include "kit/currency/DiamondIndicator.h"
#include "model/Wallet.h"

CurrencyNode* CurrencyNode::create() {
    return engine::createObject<CurrencyNode>();
}

bool CurrencyNode::init() {
    if (!Node::init()) {
        return false;
    }
    coins_ = CoinIndicator::create(Wallet::balance(Currency::Coins));
    diamonds_ = DiamondIndicator::create(Wallet::balance(Currency::Diamonds));
    if (coins_ == nullptr || diamonds_ == nullptr) {
        return false;
    }
    coins_->setName("coinIndicator");
    coins_->setAnchorPoint({1, 1});
    // Zero width puts the right edge of the icon on the node's origin, with the amount to its
    // left. At height 20 the coins span y −20 to 0 and the diamonds −48 to −28, leaving a gap of
    // 8.
    coins_->setContentSize({0, 20});
    coins_->setPosition(0, 0);
    addChild(coins_);
    diamonds_->setName("diamondIndicator");
    diamonds_->setAnchorPoint({1, 1});
    diamonds_->setContentSize({0, 20});
    diamonds_->setPosition(0, -28);
    addChild(diamonds_);
    return true;
}

void CurrencyNode::addCoins(int32_t n, const engine::Vec2& from) {
    coins_->addAndPlayAnimation(n, from);
}

void CurrencyNode::addDiamonds(int32_t n, const engine::Vec2& from, std::function<void()> callback) {
    diamonds_->addAndPlayAnimation(n, from, std::move(callback));
}

bool CurrencyNode::credit(const Credit& credit, const engine::Vec2& from, std::function<void()> landed) {
    // Anything other than coins goes to the diamonds. The casts give both branches one pointer
    // type.
    kp::CurrencyIndicator* indicator = credit.currency == Currency::Coins
                                           ? static_cast<kp::CurrencyIndicator*>(coins_)
                                           : static_cast<kp::CurrencyIndicator*>(diamonds_);
    return indicator->creditAndPlay(credit, from, std::move(landed));
}

void CurrencyNode::setIndicatorTextColor(int r, int g, int b, int a) {
    coins_->setIndicatorTextColor(r, g, b, a);
    diamonds_->setIndicatorTextColor(r, g, b, a);
}
