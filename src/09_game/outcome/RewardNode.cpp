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

void RewardNode::onExit() {
    OnStage<kp::Mask>::onExit();
    if (claim_ == Claim::Open || claim_ == Claim::Interstitial) {
        // Closed by the way home (or anything else) before the player collected, or while the
        // interstitial before a plain collect shows: the reward is still the player's, so it is
        // collected as the plain collect would, without the screen. (A video decides by its result.)
        collect(false);
    }
}

void RewardNode::setButtonsEnabled(bool enabled) {
    ad_->setEnabled(enabled && !videoBeyondHolding_);
    collect_->setEnabled(enabled);
}

void RewardNode::adButtonDidTap() {
    if (claim_ != Claim::Open) {
        return; // a video or a collect is already out
    }
    claim_ = Claim::Video;
    setButtonsEnabled(false);
    engine::RefPtr<RewardNode> hold(this);
    qn::Bridge::getInstance()->showAd(
        qn::Bridge::AdMode::RewardedVideo, "", [hold](bool success, qn::Bridge::AdReason) {
            RewardNode* self = hold.get();
            if (success) {
                FruitReport::getReport()->gameRewardAdClick.report();
                self->collect(true);
            } else if (NodeAvailable::getInstance()->isAvilable(self)) {
                self->claim_ = Claim::Open;
                self->setButtonsEnabled(true);
            } else {
                self->collect(false); // the screen closed during the video: the plain reward
            }
        });
}

void RewardNode::collectButtonDidTap() {
    if (claim_ != Claim::Open) {
        return;
    }
    claim_ = Claim::Interstitial;
    setButtonsEnabled(false);
    engine::RefPtr<RewardNode> hold(this);
    outcome::collectTaps().tap([hold] { hold->collect(false); });
}

void RewardNode::collect(bool withAd) {
    if (claim_ == Claim::Sent || claim_ == Claim::Done) {
        return; // one request at a time, and one payment
    }
    const int multiple = multipleForLevel();
    const std::optional<int32_t> asked = Wallet::multiplied(diamonds_, withAd ? multiple : 1);
    if (!asked && withAd) {
        // The multiplied reward is beyond what the game can hold: the video cannot pay it, so its
        // button stays off; the plain collect still can.
        videoBeyondHolding_ = true;
        claim_ = Claim::Open;
        setButtonsEnabled(true);
        kp::showFailedOperation(NodeAvailable::getInstance()->isAvilable(this) ? this : nullptr);
        if (!NodeAvailable::getInstance()->isAvilable(this)) {
            collect(false);
        }
        return;
    }
    if (!asked) {
        // Beyond what the game can hold even plainly: the server would refuse it every time.
        refusals_ = kRefusalsForGood;
        claim_ = Claim::Sent;
        collected(false, withAd, CreditAnswer{}, 0);
        return;
    }
    claim_ = Claim::Sent;
    const int32_t amount = *asked;
    engine::RefPtr<RewardNode> hold(this);
    Server::getServer()->addDiamond(descriptionFor(withAd, multiple), amount,
                                    [hold, withAd, amount](bool ok, const CreditAnswer& answer) {
                                        FruitReport::getReport()->gameRewardCollectClick.report();
                                        hold->collected(ok, withAd, answer, amount);
                                    });
}

void RewardNode::collected(bool ok, bool withAd, const CreditAnswer& answer, int32_t amount) {
    const bool available = NodeAvailable::getInstance()->isAvilable(this);
    // The backdrop only while on stage: off it, the scene that held the game may be gone.
    GameBgNode* backdrop = available && game_ ? game_->getGameBgNode() : nullptr;
    CurrencyNode* currency = backdrop != nullptr ? backdrop->getCurrency() : nullptr;
    if (ok) {
        claim_ = Claim::Done;
        const Credit credit = answer.as(Currency::Diamonds, amount);
        if (!available) {
            kp::payFrom(this, currency, credit);
            return;
        }
        const engine::Vec2 start{diamondIcon_->getPositionX() + 20,
                                 diamondIcon_->getPositionY() +
                                     engine::Director::getInstance().getVisibleOrigin().y};
        diamondIcon_->setVisible(false);
        amountLabel_->setVisible(false);
        engine::RefPtr<RewardNode> hold(this);
        kp::payFrom(this, currency, credit, start, [hold] {
            RewardNode* screen = hold.get();
            if (NodeAvailable::getInstance()->isAvilable(screen)) {
                screen->setButtonsEnabled(true);
                screen->goOn();
            }
        });
        return;
    }
    refusals_ = answer.refused ? refusals_ + 1 : refusals_;
    const bool forGood = refusals_ >= kRefusalsForGood;
    if (!available) {
        // Off screen nobody taps again: the same claim is sent again until it is answered or refused
        // for good (a claim already paid is answered ok with nothing credited, so a lost answer costs
        // nothing).
        claim_ = Claim::Open;
        if (forGood || ++backgroundTries_ >= kBackgroundTries) {
            claim_ = Claim::Done;
            return;
        }
        collect(withAd);
        return;
    }
    if (forGood) {
        // The server will not pay this claim: the screen closes with the toast over the game, and the
        // game goes on, so that the player is never held here.
        claim_ = Claim::Done;
        kp::showFailedOperation(engine::Director::getInstance().getRunningScene());
        goOn();
        return;
    }
    claim_ = Claim::Open;
    setButtonsEnabled(true);
    kp::showFailedOperation(this);
}

void RewardNode::goOn() {
    engine::RefPtr<RewardNode> hold(this);
    if (onCollect_) {
        onCollect_();
    }
    ContainerScene::dismiss(this);
}
