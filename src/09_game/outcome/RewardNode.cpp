#include "game/outcome/RewardNode.h"

#include "analytics/FruitReport.h"
#include "bridge/Bridge.h"
#include "game/backdrop/GameBgNode.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/OutcomeLayout.h"
#include "game/round/GameNode.h"
#include "kit/AdButton.h"
#include "kit/Button.h"
#include "kit/FailedOperation.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "kit/currency/Payout.h"
#include "model/Player.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <engine/core/Director.h>
#include <engine/graphics/Label.h>
#include <engine/graphics/Sprite.h>

int RewardNode::multipleFor(int level) {
    if (level <= 50) {
        return 6;
    }
    return level <= 200 ? 5 : 4;
}

std::string RewardNode::descriptionFor(bool withAd, int multiple) {
    if (!withAd) {
        return "Level Up";
    }
    std::string text = outcome::amountText("Level Up ", multiple);
    text += "x";
    return text;
}

RewardNode* RewardNode::create(int diamonds, std::function<void()> onCollect, GameNode* game) {
    return engine::createObject<RewardNode>(diamonds, std::move(onCollect), game);
}

bool RewardNode::init(int diamonds, std::function<void()> onCollect, GameNode* game) {
    if (!Mask::init()) {
        return false;
    }
    diamonds_ = diamonds;
    onCollect_ = std::move(onCollect);
    game_ = game;
    currency_ = kp::CurrencyPair::create();
    board_ = engine::Sprite::createFromFile("main_reward_diamond_board.png");
    levelLabel_ =
        outcome::createAmountLabel(outcome::amountText("LEVEL ", Player::getPlayer()->level - 1), 20);
    diamondIcon_ = engine::Sprite::createFromFile("diamond.png");
    amountLabel_ = outcome::createAmountLabel(outcome::amountText("x", diamonds), 20);
    collect_ = outcome::createTextButton("Collect", {167, 44});
    ad_ = AdButton::create(multipleForLevel());
    if (currency_ == nullptr || board_ == nullptr || levelLabel_ == nullptr || diamondIcon_ == nullptr ||
        amountLabel_ == nullptr || collect_ == nullptr || ad_ == nullptr) {
        return false;
    }
    addChild(currency_);
    board_->setAnchorPoint({0.5f, 1});
    board_->setContentSize({189, 169});
    addChild(board_);
    levelLabel_->setAnchorPoint({0.5f, 0.5f});
    addChild(levelLabel_);
    addChild(diamondIcon_);
    addChild(amountLabel_);
    collect_->setName(kCollectButtonName);
    collect_->addClickEventListener([this](engine::Widget*) { collectButtonDidTap(); });
    addChild(collect_);
    ad_->setName(kAdButtonName);
    ad_->setAnchorPoint({0.5f, 0.5f});
    ad_->setUnifiedSizeEnabled(true);
    ad_->setContentSize({161, 69});
    ad_->addClickEventListener([this](engine::Widget*) { adButtonDidTap(); });
    addChild(ad_);
    return true;
}

int RewardNode::multipleForLevel() const {
    return multipleFor(Player::getPlayer()->level);
}

void RewardNode::setContentSize(const engine::Size& size) {
    Mask::setContentSize(size);
    if (board_ == nullptr) {
        return; // before init
    }
    const float w = size.width;
    const float h = size.height;
    kp::CurrencyPair::place(currency_, {w, h});
    board_->setPosition(w / 2, h / 2 + 217.5f);
    const float boardBottom = board_->getPositionY() - board_->getContentSize().height;
    levelLabel_->setPosition(w / 2, boardBottom + 15);
    outcome::placeAmountRow(diamondIcon_, amountLabel_, w / 2, boardBottom - 33);
    const float collectHeight = collect_->getContentSize().height;
    collect_->setPosition(w / 2, (h - 435) / 2 + collectHeight / 2);
    ad_->setPosition(w / 2, collect_->getPositionY() + 29 + ad_->getContentSize().height / 2);
}

void RewardNode::setButtonsEnabled(bool enabled) {
    ad_->setEnabled(enabled);
    collect_->setEnabled(enabled);
}

void RewardNode::adButtonDidTap() {
    setButtonsEnabled(false);
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::RewardedVideo, "",
                                      NodeAvailable::guard(this, [this](bool success, qn::Bridge::AdReason) {
                                          if (success) {
                                              FruitReport::getReport()->gameRewardAdClick.report();
                                              collect(true);
                                          } else {
                                              setButtonsEnabled(true);
                                          }
                                      }));
}

void RewardNode::collectButtonDidTap() {
    setButtonsEnabled(false);
    engine::RefPtr<RewardNode> hold(this);
    outcome::collectTaps().tap([hold] { hold->collect(false); });
}

void RewardNode::collect(bool withAd) {
    if (!game_ || !NodeAvailable::getInstance()->isAvilable(game_.get())) {
        return; // the game is no longer on screen
    }
    const int multiple = multipleForLevel();
    const std::optional<int32_t> asked = Wallet::multiplied(diamonds_, withAd ? multiple : 1);
    if (!asked) {
        kp::showFailedOperation(this, {ad_, collect_}); // a reward beyond what the game can hold
        return;
    }
    const int32_t amount = *asked;
    engine::RefPtr<RewardNode> hold(this);
    Server::getServer()->addDiamond(
        descriptionFor(withAd, multiple), amount, [hold, amount](bool ok, const CreditAnswer& answer) {
            FruitReport::getReport()->gameRewardCollectClick.report();
            RewardNode* self = hold.get();
            const bool available = NodeAvailable::getInstance()->isAvilable(self);
            GameBgNode* backdrop = self->game_ ? self->game_->getGameBgNode() : nullptr;
            CurrencyNode* currency = backdrop != nullptr ? backdrop->getCurrency() : nullptr;
            const Credit credit = answer.as(Currency::Diamonds, amount);
            if (ok && available) {
                const engine::Vec2 start{self->diamondIcon_->getPositionX() + 20,
                                         self->diamondIcon_->getPositionY() +
                                             engine::Director::getInstance().getVisibleOrigin().y};
                self->diamondIcon_->setVisible(false);
                self->amountLabel_->setVisible(false);
                auto done = NodeAvailable::guard(self, [self] {
                    self->setButtonsEnabled(true);
                    if (self->onCollect_) {
                        self->onCollect_();
                    }
                    ContainerScene::dismiss(self);
                });
                kp::payFrom(self, currency, credit, start, done);
            } else if (ok) {
                kp::payFrom(self, currency, credit);
            } else if (available) {
                kp::showFailedOperation(self, {self->ad_, self->collect_});
            }
        });
}
