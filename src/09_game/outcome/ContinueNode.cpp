/*
 * Offers a way on after a miss and carries out the choice. Both buttons take a ticket from the
 * same actions_, and the ticket travels inside the callback of whatever was started, so a second
 * tap finds the first still under way. A watched video dismisses the screen and leaves the round
 * as it was; refusing goes through the shared tap counter to giveUp(), which dismisses the screen
 * and has the game show its game-over node. The screen holds a reference to the game, but checks
 * that it is still available before acting on it.
 */
#include "game/outcome/ContinueNode.h"

#include "analytics/FruitReport.h"
#include "bridge/Bridge.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/OutcomeLayout.h"
#include "game/round/GameNode.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/Style.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <engine/core/Actions.h>
#include <engine/core/Director.h>
#include <engine/graphics/Sprite.h>
#include <engine/skeleton/ArmatureDisplay.h>
#include <engine/skeleton/SkeletonFactory.h>
#include <engine/ui/Button.h>

namespace {
constexpr const char* kJuiceName = "Sprite";
constexpr float kJuiceScale = 0.5555555f;
} // namespace

ContinueNode* ContinueNode::create(GameNode* game) {
    return engine::createObject<ContinueNode>(game);
}

// The lambda runs on the first call only, so both files are loaded once however often the screen
// appears. The factory is never deleted, which keeps the returned reference valid.
engine::SkeletonFactory& ContinueNode::getJuiceFactory() {
    static engine::SkeletonFactory* factory = [] {
        auto* f = new engine::SkeletonFactory();
        f->loadSkeletonData("juice_ske.json");
        f->loadTextureAtlasData("juice_tex.json");
        return f;
    }();
    return *factory;
}

bool ContinueNode::init(GameNode* game) {
    if (!Mask::init()) {
        return false;
    }
    game_ = game;
    title_ = engine::Sprite::createFromFile("main_continue_title.png");
    noThanks_ = outcome::createTextButton("No Thanks", {167, 44});
    continue_ = engine::Button::create("main_continue_ad.png");
    // Checked before any child is added; the juice is left out of this test because the layout
    // copes without it.
    if (title_ == nullptr || noThanks_ == nullptr || continue_ == nullptr) {
        return false;
    }
    title_->setAnchorPoint({0.5f, 1});
    title_->setContentSize({211, 38});
    addChild(title_);

    noThanks_->setName(kNoThanksButtonName);
    noThanks_->setVisible(false);
    noThanks_->addClickEventListener([this](engine::Widget*) { noThanksButtonDidTap(); });
    addChild(noThanks_);

    continue_->setName(kContinueButtonName);
    continue_->setAnchorPoint({0.5f, 0.5f});
    continue_->setUnifiedSizeEnabled(true);
    continue_->setContentSize({167, 51});
    continue_->addClickEventListener([this](engine::Widget*) { continueButtonDidTap(); });
    addChild(continue_);

    // Missing juice data shows no glass; the screen works without it.
    juice_ = getJuiceFactory().buildArmatureDisplay(kJuiceName);
    if (juice_ != nullptr) {
        juice_->setScale(kJuiceScale);
        juice_->play(kJuiceName, 1);
        addChild(juice_);
    }

    // Capturing the plain pointer is enough: the button runs this action itself, so it is the very
    // object being shown.
    engine::Button* noThanks = noThanks_;
    noThanks_->runAction(engine::Sequence::create({
        engine::DelayTime::create(kNoThanksDelay),
        engine::CallFunc::create([noThanks] { noThanks->setVisible(true); }),
    }));
    return true;
}

// The positions build on each other, so the order matters: "No Thanks" first, the continue button
// above it, then the juice between that button and the title. With a height of 800 and buttons 44
// and 51 high, the title's top is at 635, "No Thanks" is centred at 187, the continue button at
// 271.5 and the juice at 447. The block from 165 to 635 is 470 high and centred.
void ContinueNode::setContentSize(const engine::Size& size) {
    Mask::setContentSize(size);
    if (title_ == nullptr) {
        return; // before init
    }
    const float w = size.width;
    const float h = size.height;
    title_->setPosition(w / 2, h / 2 + 235);
    const float noThanksHeight = noThanks_->getContentSize().height;
    noThanks_->setPosition(w / 2, (h - 470) / 2 + noThanksHeight / 2);
    const float continueHeight = continue_->getContentSize().height;
    continue_->setPosition(w / 2, noThanks_->getPositionY() + noThanksHeight / 2 + 37 + continueHeight / 2);
    if (juice_ != nullptr) {
        const float continueTop = continue_->getPositionY() + continueHeight / 2;
        const float titleBottom = title_->getPositionY() - title_->getContentSize().height;
        juice_->setPosition(engine::Director::getInstance().getVisibleSize().width / 2,
                            (continueTop + titleBottom) / 2);
    }
}

void ContinueNode::continueButtonDidTap() {
    kp::OneAtATime::Ticket ticket = actions_.begin();
    if (!ticket) {
        return; // a video, or giving up, is under way
    }
    // The callback never reads `ticket`; capturing it keeps a copy alive for as long as the
    // callback exists, where otherwise it would end with this method. `this` is captured plainly,
    // so the guard tied to this node must stay round the callback.
    qn::Bridge::getInstance()->showAd(
        qn::Bridge::AdMode::RewardedVideo, "",
        NodeAvailable::guard(this, [this, ticket](bool success, qn::Bridge::AdReason) {
            if (success) {
                // The round goes on with the fruit still on the board.
                ContainerScene::dismiss(this);
            } else {
                kp::Alert::alert(kp::style::kFailedOperationText, this);
            }
        }));
    // Counts taps, not finished videos: it runs as soon as showAd() returns, whatever the outcome.
    // It touches no member of the screen.
    FruitReport::getReport()->gameRevivalAdClick.report();
}

void ContinueNode::noThanksButtonDidTap() {
    kp::OneAtATime::Ticket ticket = actions_.begin();
    if (!ticket) {
        return;
    }
    // The callback owns a reference to the screen, so giveUp() has a living object to run on
    // however late it is called; whether the screen is still in use is checked there.
    engine::RefPtr<ContinueNode> hold(this);
    outcome::noThanksTaps().tap([hold, ticket] { hold->giveUp(); });
}

void ContinueNode::giveUp() {
    engine::RefPtr<ContinueNode> hold(this); // dismissing lets go of the screen
    NodeAvailable* available = NodeAvailable::getInstance();
    if (!available->isAvilable(this) || !game_ || !available->isAvilable(game_.get())) {
        return; // the screen or its game has gone meanwhile
    }
    // A reference of its own keeps the game alive through the dismissal, which comes first so that
    // this screen is told to leave before the game-over node is asked for.
    engine::RefPtr<GameNode> game = game_;
    ContainerScene::dismiss(this);
    game->showGameOverNode();
    // Reached only after the checks above, so a refusal whose screen or game has gone is not
    // counted.
    FruitReport::getReport()->gameRevivalNoClick.report();
}
