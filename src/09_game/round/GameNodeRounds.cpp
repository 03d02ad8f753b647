// GameNode's rounds and games: opening and settling rounds with the server, laying out a round's fruit,
// starting, ending and restarting a game, the level bar and the way home.
#include "analytics/FruitReport.h"
#include "game/backdrop/GameBgNode.h"
#include "game/backdrop/LevelIndicator.h"
#include "game/data/FruitAction.h"
#include "game/data/FruitLayoutGenerate.h"
#include "game/outcome/ContinueNode.h"
#include "game/outcome/GameOverNode.h"
#include "game/outcome/RewardNode.h"
#include "game/round/GameHost.h"
#include "game/round/GameNode.h"
#include "game/round/MeshBody.h"
#include "game/round/RoundRules.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/FruitSprite.h"
#include "kit/FailedOperation.h"
#include "kit/currency/Payout.h"
#include "modal/Container.h"
#include "model/Player.h"
#include "model/Store.h"
#include "net/Server.h"
#include "prompts/BackWindow.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <engine/core/Director.h>
#include <engine/graphics/Sprite.h>
#include <engine/physics/PhysicsBody.h>
#include <engine/ui/Button.h>

int64_t GameNode::getRoundID() const {
    return round_rules::roundId(Player::getPlayer()->level, roundIndex_);
}

int GameNode::getRoundCount() const {
    return round_rules::roundsPerLevel(Player::getPlayer()->level);
}

int GameNode::layoutIndex() const {
    return FruitLayoutGenerate::layoutIndex(roundIndex_);
}

int GameNode::styleIndex() const {
    return FruitLayoutGenerate::styleIndex(roundIndex_);
}

// Markers are children of the board too and stay after a cut, so the type is checked: with 8 fruit
// laid out and 3 cut, the board has 13 children and the count is 5.
int GameNode::currentFruitsCount() const {
    int count = 0;
    for (const engine::Node* child : fruitBoard_->getChildren()) {
        if (dynamic_cast<const FruitSprite*>(child) != nullptr) {
            ++count;
        }
    }
    return count;
}

void GameNode::containerStartRotation(float /*speed*/) {
    startBoardMotion();
}

void GameNode::clearFruits() {
    fruitBoard_->removeAllChildren();
}

void GameNode::startBoardMotion() {
    // Stopped first so that two motions never add up on the board. If no action can be made for
    // the style, the board stands still.
    fruitBoard_->stopAllActions();
    if (engine::Action* motion = FruitAction::createFruitContainerAction(currentStyle_, 1)) {
        fruitBoard_->runAction(motion);
    }
}

// gameStarted_ is set first because roundStart does nothing without it, and roundIndex_ is reset
// before the round is opened because it is part of the round's ID.
void GameNode::gameStart() {
    gameStarted_ = true;
    roundIndex_ = 0;
    showWeapons();
    returnButton_->setVisible(true);
    tripleButton_->setVisible(true);
    refreshTripleButton();
    castArea_->setVisible(true);
    startBoardMotion();
    roundStart();
}

// Only sends the request; the round exists once the answer has come. Until then roundStarted_ is
// false and taps throw nothing.
void GameNode::roundStart() {
    if (!gameStarted_) {
        return;
    }
    retry_ = Retry::None;
    Server::getServer()->roundStart(
        getRoundID(), NodeAvailable::guard(this, [this](bool ok, std::string token) {
            // The game may have ended while the request was out; its answer must not fill the
            // board behind the home screen.
            if (!gameStarted_) {
                return;
            }
            castArea_->setVisible(true);
            if (!ok) {
                awaitRetry(Retry::Open); // the board stays empty until a tap asks again
                return;
            }
            settlement_.opened(std::move(token));
            layoutFruits();
            // Set only after the token is stored and the fruit are placed, as it is what lets
            // castButtonDidTap throw. The level bar follows because it needs the new fruit count.
            roundStarted_ = true;
            updateLevelIndicator();
        }));
}

void GameNode::layoutFruits() {
    // The bounded redraw: another pattern and motion than the previous round's whenever the table can
    // give one (a round past the table's rows has only index 0).
    currentLayout_ = FruitLayoutGenerate::nextLayoutIndex(roundIndex_, currentLayout_);
    std::vector<FruitLayoutModel> models = placePattern(currentLayout_);
    currentStyle_ = FruitLayoutGenerate::nextStyleIndex(roundIndex_, currentStyle_);
    // Recorded after both draws, so the stored round pairs this pattern with the motion chosen for
    // it.
    Store::getStore()->fruitLayouts.record(FruitLayoutRound(std::move(models), currentStyle_));
}

std::vector<FruitLayoutModel> GameNode::placePattern(int pattern) {
    fruitBoard_->removeAllChildren();
    std::vector<FruitLayoutModel> models = FruitLayoutGenerate::generate(pattern);
    layoutFruitCount_ = static_cast<int>(models.size());
    const float half = fruitBoard_->getContentSize().width / 2;
    for (const FruitLayoutModel& model : models) {
        FruitSprite* fruit = FruitSprite::createFruitAndLayoutWithContentSize(model, half);
        if (fruit == nullptr) {
            continue;
        }
        // The marker moves with the fruit and lies under it, so it stays once the fruit is cut.
        if (engine::Sprite* marker = engine::Sprite::createFromFile("fruit_origin.png")) {
            marker->setAnchorPoint({0.5f, 0.5f});
            marker->setContentSize({5, 5});
            marker->setPosition(fruit->getPosition());
            marker->runAction(FruitSprite::scaleAnimationWithModel(model, marker->getPosition(), half));
            fruitBoard_->addChild(marker, 0);
        }
        // Same z as the marker, so it is the order of adding that puts the fruit on top.
        fruitBoard_->addChild(fruit, 0);
        if (engine::PhysicsBody* body = createMeshBody(*fruit, kFruitCategory, kWeaponCategory)) {
            fruit->addComponent(body);
        }
    }
    return models;
}

// Throws stop at once: roundStarted_ drops and the cast area is hidden before the server is asked.
// The coins stay in roundCoins_ until a settlement succeeds, so a retry sends the same amount
// again.
void GameNode::roundEnd(bool next, std::function<void()> callback) {
    roundStarted_ = false;
    retry_ = Retry::None;
    castArea_->setVisible(false);
    if (!settlement_.settle(callback)) {
        return; // settled, or being settled: the caller's step runs after that answer
    }
    engine::RefPtr<GameNode> hold(this);
    Server::getServer()->roundEnd(
        getRoundID(), settlement_.token(), roundCoins_, currentFruitsCount() == 0,
        [hold, next, token = settlement_.token(),
         callback = std::move(callback)](bool ok, const Credit& coins, int32_t diamonds, bool levelUp) {
            GameNode* self = hold.get();
            std::vector<std::function<void()>> waiting = self->settlement_.answered(ok, token);
            if (ok) {
                kp::payFrom(self, nullptr, coins); // the round's coins show at once, on stage or not
            }
            if (ok && NodeAvailable::getInstance()->isAvilable(self)) {
                self->roundCoins_ = 0;
                self->dish_->removeAllSlices();
                self->clearFlyingHalves();
                self->splashLayer_->removeAllChildren();
                // A new level goes before `next`: the weapons return to one, the index to 0, and
                // the round opens only from the reward screen's callback.
                if (levelUp) {
                    self->updateWeapons(1);
                    self->roundIndex_ = 0;
                    self->showOutcome(RewardNode::create(
                        diamonds, [hold] { hold->roundStart(); }, self));
                } else if (next) {
                    // Raised before roundStart, which builds the new round's ID from it. If the
                    // game has ended meanwhile, roundStart returns without asking.
                    self->roundIndex_ += 1;
                    self->roundStart();
                }
            } else if (!ok && next && self->gameStarted_ && NodeAvailable::getInstance()->isAvilable(self)) {
                self->awaitRetry(Retry::Settle); // the cleared board waits for a tap to settle again
            }
            // Runs after the state above is settled, on success and failure alike, followed by the
            // steps of callers that came while this answer was out.
            callback();
            for (auto& step : waiting) {
                step();
            }
        });
}

void GameNode::awaitRetry(Retry what) {
    retry_ = what;
    // roundEnd hid the cast area, and without it there would be nothing to tap. roundStarted_ is
    // false by now, which is what sends the tap to retryRound instead of a throw.
    castArea_->setVisible(true);
    kp::showFailedOperation(this);
}

void GameNode::retryRound() {
    const Retry what = retry_;
    retry_ = Retry::None;
    if (what == Retry::Open) {
        roundStart();
    } else if (what == Retry::Settle) {
        // `next` is true because only such a settlement can leave Retry::Settle behind.
        roundEnd(true);
    }
}

void GameNode::gameEnd() {
    // Cleared before anything else, so that answers still on their way neither fill the board nor
    // ask for a retry.
    gameStarted_ = false;
    retry_ = Retry::None;
    hideWeapons();
    // Must come before the board is emptied and the index reset: roundEnd reads both as it sends,
    // and an empty board would be reported as a cleared round.
    roundEnd(false);
    fruitBoard_->removeAllChildren();
    returnButton_->setVisible(false);
    tripleButton_->setVisible(false);
    castArea_->setVisible(false);
    dish_->removeAllSlices();
    clearFlyingHalves();
    splashLayer_->removeAllChildren();
    fruitBoard_->stopAllActions();
    // Leaving within the 5 s after the last cut would otherwise let the delayed roundEnd(true)
    // fire after the game is over.
    stopActionByTag(kSettleActionTag);
    closeOutcomes();
    closeBackPrompt();
    roundIndex_ = 0;
    if (host_ != nullptr) {
        host_->gameEnd();
    }
}

void GameNode::gameReset() {
    closeBackPrompt();
    castArea_->setVisible(false);
    // The new game starts from the callback, whether or not the settlement succeeded. `next` is
    // false so that the old game does not go on to its following round as well.
    roundEnd(false, NodeAvailable::guard(this, [this] {
                 fruitBoard_->removeAllChildren();
                 gameStart();
             }));
}

void GameNode::showGameOverNode() {
    // Coins and token are copied before roundEnd, whose successful answer sets roundCoins_ to
    // zero; the game-over screen is given the amount as it stood.
    const int coins = roundCoins_;
    const std::string token = settlement_.token();
    roundEnd(false);
    closeBackPrompt();
    showOutcome(GameOverNode::create(coins, token, this));
}

// Reads the fruit count as it is now, so it is called after a layout and at the end of each
// flight. With no backdrop or no indicator it does nothing.
void GameNode::updateLevelIndicator() {
    GameBgNode* backdrop = getGameBgNode();
    if (backdrop == nullptr || backdrop->getLevelIndicator() == nullptr) {
        return;
    }
    const int percent =
        round_rules::progressPercent(roundIndex_, getRoundCount(), layoutFruitCount_, currentFruitsCount());
    backdrop->getLevelIndicator()->updateProgress(percent);
    backdrop->getLevelIndicator()->updateLevel(Player::getPlayer()->level);
}

void GameNode::backButtonDidTap() {
    if (backPrompt_) {
        closeBackPrompt(); // a second press answers the open prompt as NO would
        return;
    }
    BackWindow* prompt = BackWindow::create(false);
    if (prompt == nullptr) {
        return;
    }
    // The handlers run only from the prompt's buttons, on stage in the scene this node plays in.
    prompt->setResolveHandler([this] {
        // Closed first; gameEnd closes it too, but finds backPrompt_ empty and returns.
        closeBackPrompt();
        if (NodeAvailable::getInstance()->isAvilable(this)) {
            gameEnd();
        }
    });
    prompt->setRejectHandler([this] { closeBackPrompt(); });
    backPrompt_ = engine::RefPtr<engine::Node>(prompt);
    ContainerScene::showNode(prompt);
    // Reported only when a prompt was opened, not when a press closes one.
    FruitReport::getReport()->gameBackhomeClick.report();
}

void GameNode::closeBackPrompt() {
    if (!backPrompt_) {
        return;
    }
    // Moved out before the dismissal, so the member is already empty if closing leads back here,
    // while the local reference keeps the prompt alive until it is dismissed.
    const engine::RefPtr<engine::Node> prompt = std::move(backPrompt_);
    ContainerScene::dismiss(prompt.get()); // this prompt, whatever was raised over it meanwhile
}

void GameNode::showOutcome(engine::Node* screen) {
    // Callers pass the result of create() directly, so a screen that could not be built arrives
    // here as null and is skipped.
    if (screen != nullptr) {
        ContainerScene::showNode(screen);
    }
}

void GameNode::closeOutcomes() {
    // Leaving the game closes the outcome screens it raised that are still up, so that home is never
    // left covered by a screen whose buttons wait for an advertisement that does not come.
    auto* scene = dynamic_cast<ContainerScene*>(engine::Director::getInstance().getRunningScene());
    if (scene == nullptr || scene->getContainerNode() == nullptr) {
        return;
    }
    kp::Container* container = scene->getContainerNode();
    std::vector<engine::Node*> mine;
    for (std::size_t i = 0; i < container->getSubnodesCount(); ++i) {
        engine::Node* screen = container->getSubnode(i);
        const GameNode* owner = nullptr;
        if (auto* s = dynamic_cast<ContinueNode*>(screen)) {
            owner = s->getGameNode();
        } else if (auto* s = dynamic_cast<GameOverNode*>(screen)) {
            owner = s->getGameNode();
        } else if (auto* s = dynamic_cast<RewardNode*>(screen)) {
            owner = s->getGameNode();
        }
        // Only screens that belong to this node are taken; anything else in the container, the
        // back-home prompt included, stays.
        if (owner == this) {
            mine.push_back(screen);
        }
    }
    // Dismissed in a second pass, because taking screens out of the container during the first
    // would shift the indices being walked.
    for (engine::Node* screen : mine) {
        ContainerScene::dismiss(screen);
    }
}
