/*
 * Builds the screen shown after a lost round, lays it out and routes its three taps. Going home
 * and retrying both act on the held game first and then dismiss the screen, while the bonus runs
 * from a rewarded video through a server request to a payment. Retry and bonus take their ticket
 * from the same actions_, so one blocks the other. Their callbacks can arrive after the screen has
 * closed, so they hold a reference to the node and check again what is still on stage.
 */
#include "game/outcome/GameOverNode.h"

#include "analytics/FruitReport.h"
#include "bridge/Bridge.h"
#include "game/backdrop/GameBgNode.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/OutcomeLayout.h"
#include "game/round/GameNode.h"
#include "kit/BackHomeButton.h"
#include "kit/Button.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/CurrencyPair.h"
#include "kit/currency/Payout.h"
#include "net/Server.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <engine/graphics/Label.h>
#include <engine/graphics/Sprite.h>
#include <engine/ui/Button.h>

GameOverNode* GameOverNode::create(int coins, std::string token, GameNode* game) {
    return engine::createObject<GameOverNode>(coins, std::move(token), game);
}

bool GameOverNode::init(int coins, std::string token, GameNode* game) {
    if (!Mask::init()) {
        return false;
    }
    token_ = std::move(token);
    game_ = game;
    currency_ = kp::CurrencyPair::create();
    back_ = kp::BackHomeButton::create();
    title_ = engine::Sprite::createFromFile("main_gameover_title.png");
    coinIcon_ = engine::Sprite::createFromFile("coin.png");
    coinLabel_ = outcome::createAmountLabel(outcome::amountText("+", coins), 20);
    ad_ = engine::Button::create("main_gameover_ad.png");
    retry_ = engine::Button::create("main_gameover_retry.png");
    engine::Label* bonus = outcome::createAmountLabel(kBonusText, 24);
    // All the pieces are created before the first is attached, so a failed creation makes init
    // return false with none of them added, and the code below needs no null checks.
    if (currency_ == nullptr || back_ == nullptr || title_ == nullptr || coinIcon_ == nullptr ||
        coinLabel_ == nullptr || ad_ == nullptr || retry_ == nullptr || bonus == nullptr) {
        return false;
    }
    addChild(currency_);
    back_->addClickEventListener([this](engine::Widget*) { backButtonDidTap(); });
    addChild(back_);
    title_->setAnchorPoint({0.5f, 1});
    title_->setContentSize({269, 43});
    addChild(title_);
    addChild(coinIcon_);
    addChild(coinLabel_);

    ad_->setName(kAdButtonName);
    ad_->setAnchorPoint({0.5f, 0.5f});
    ad_->setUnifiedSizeEnabled(true);
    ad_->setContentSize({167, 51});
    bonus->setAnchorPoint({0.5f, 0.5f});
    bonus->setPosition(167.0f / 2, 51.0f / 2);
    // As a child of the button, the bonus text disappears with it once the bonus is paid.
    ad_->addChild(bonus);
    ad_->addClickEventListener([this](engine::Widget*) { adButtonDidTap(); });
    addChild(ad_);

    retry_->setName(kRetryButtonName);
    retry_->setAnchorPoint({0.5f, 0.5f});
    retry_->setUnifiedSizeEnabled(true);
    retry_->setContentSize({83, 83});
    retry_->addClickEventListener([this](engine::Widget*) { retryButtonDidTap(); });
    addChild(retry_);
    return true;
}

void GameOverNode::setContentSize(const engine::Size& size) {
    Mask::setContentSize(size);
    if (title_ == nullptr) {
        return; // before init
    }
    // Title, amount row and buttons form a block 371 high, centred vertically (185.5 is half of
    // it). With h = 667 the title's top is at 519, the row's top at 519 - 43 - 33 = 443, the ad
    // button spans 148 to 199 and the retry button is centred at 199 + 26 + 41.5 = 266.5. The
    // sizes read here are the ones init set.
    const float w = size.width;
    const float h = size.height;
    kp::CurrencyPair::place(currency_, {w, h});
    kp::BackHomeButton::place(back_, {0, h});
    title_->setPosition(w / 2, h / 2 + 185.5f);
    outcome::placeAmountRow(coinIcon_, coinLabel_, w / 2,
                            title_->getPositionY() - title_->getContentSize().height - 33);
    const float adHeight = ad_->getContentSize().height;
    ad_->setPosition(w / 2, (h - 371) / 2 + adHeight / 2);
    retry_->setPosition(w / 2, ad_->getPositionY() + adHeight / 2 + 26 + retry_->getContentSize().height / 2);
}

// game_ keeps the round engine alive, so a non-null pointer does not show that it is still in
// play; NodeAvailable is asked as well.
bool GameOverNode::gameOnStage() const {
    return game_ && NodeAvailable::getInstance()->isAvilable(game_.get());
}

void GameOverNode::backButtonDidTap() {
    if (!gameOnStage()) {
        return;
    }
    engine::RefPtr<GameOverNode> hold(this); // dismissing lets go of the screen
    game_->gameEnd();
    ContainerScene::dismiss(this);
    FruitReport::getReport()->gameOverBackClick.report();
}

void GameOverNode::retryButtonDidTap() {
    kp::OneAtATime::Ticket ticket = actions_.begin();
    if (!ticket) {
        return; // the bonus's video, or a retry, is under way
    }
    engine::RefPtr<GameOverNode> hold(this);
    // Every third tap shows an interstitial before retry() runs. The closure carries the ticket so
    // that it outlives this method and the bonus stays blocked meanwhile.
    outcome::retryTaps().tap([hold, ticket] { hold->retry(); });
}

void GameOverNode::retry() {
    engine::RefPtr<GameOverNode> hold(this);
    if (!NodeAvailable::getInstance()->isAvilable(this) || !gameOnStage()) {
        return; // the screen or its game has gone meanwhile
    }
    game_->gameReset();
    ContainerScene::dismiss(this);
    FruitReport::getReport()->gameOverRetryClick.report();
}

void GameOverNode::adButtonDidTap() {
    kp::OneAtATime::Ticket ticket = actions_.begin();
    if (!ticket) {
        return; // one video, and one bonus request, at a time
    }
    engine::RefPtr<GameOverNode> hold(this);
    qn::Bridge::getInstance()->showAd(
        qn::Bridge::AdMode::RewardedVideo, "", [hold, ticket](bool success, qn::Bridge::AdReason) {
            if (!success) {
                return;
            }
            Server::getServer()->gameoverAd(hold->token_, [hold, ticket](bool ok, int32_t coins) {
                FruitReport::getReport()->gameOverAdClick.report();
                if (!ok) {
                    return; // nothing granted; the button stays
                }
                GameOverNode* self = hold.get();
                GameBgNode* backdrop = self->gameOnStage() ? self->game_->getGameBgNode() : nullptr;
                // The amount paid is the server's coins, not the fixed kBonusText. With the game
                // off stage there is no backdrop, so payFrom gets a null currency node along with
                // the same credit.
                kp::payFrom(self, backdrop != nullptr ? backdrop->getCurrency() : nullptr,
                            Credit{Currency::Coins, coins, std::nullopt});
                if (NodeAvailable::getInstance()->isAvilable(self)) {
                    self->ad_->setVisible(false); // the bonus once per screen
                }
            });
        });
}
