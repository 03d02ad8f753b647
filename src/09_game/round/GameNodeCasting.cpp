// GameNode's hands-on half: the ready weapons and their spread, the throw, the contacts that cut fruit,
// the board-to-screen conversion, the miss with its continue or game-over rule, and the triple weapon.
#include "analytics/FruitReport.h"
#include "bridge/Bridge.h"
#include "game/data/FruitAction.h"
#include "game/outcome/ContinueNode.h"
#include "game/round/GameNode.h"
#include "game/round/MeshBody.h"
#include "game/round/RoundRules.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/FruitSprite.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/FailedOperation.h"
#include "model/Coordinate.h"
#include "model/DateHelpers.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <engine/audio/AudioEngine.h>
#include <engine/base/MainQueue.h>
#include <engine/core/Actions.h>
#include <engine/core/Director.h>
#include <engine/graphics/Sprite.h>
#include <engine/physics/PhysicsBody.h>
#include <engine/physics/PhysicsContact.h>
#include <engine/ui/Button.h>
#include <numbers>

namespace rr = round_rules;

namespace {

void playSound(const std::string& name) {
    engine::AudioEngine::shared().playEffect(name);
}

// Gives null for a missing body, for a body with no node and for a weapon's body, so callers can
// pass either side of a contact without checking which is which.
FruitSprite* fruitOf(engine::PhysicsBody* body) {
    return body != nullptr ? dynamic_cast<FruitSprite*>(body->getNode()) : nullptr;
}

} // namespace

// The three moves add up to zero (5 - 10 + 5) over one second, so however often the loop repeats,
// the weapon does not drift from its spot. The tag lets this action be told apart from a slide on
// the same weapon.
engine::Action* GameNode::bobbing() {
    engine::Action* loop = engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveBy::create(0.25f, {0, 5}),
        engine::MoveBy::create(0.5f, {0, -10}),
        engine::MoveBy::create(0.25f, {0, 5}),
    }));
    loop->setTag(kBobActionTag);
    return loop;
}

// Appends to weapons_ only once a sprite exists, so a null result leaves the list as it was. The
// caller must add the weapon to the node, since weapons_ holds plain pointers.
WeaponSprite* GameNode::createWeapon(int /*i*/) {
    WeaponSprite* weapon = WeaponSprite::create(Store::getStore()->currentWeaponIndex);
    if (weapon == nullptr) {
        weapon = WeaponSprite::create(0); // a stored index the atlas lacks shows the first weapon
    }
    if (weapon == nullptr) {
        return nullptr;
    }
    weapons_.push_back(weapon);
    weapon->setMaxContentSize({kWeaponBox, kWeaponBox});
    weapon->runAction(bobbing());
    return weapon;
}

void GameNode::showWeapons() {
    moveMainWeapon(playPosition_, true);
}

void GameNode::hideWeapons() {
    moveMainWeapon(restPosition_, false);
}

// A new slide replaces the one under way, whose closing callback then never runs. The target and
// the visibility are kept in members as well as in the action, so that finishSlide can reach the
// same end state without it.
void GameNode::moveMainWeapon(engine::Vec2 to, bool othersShown) {
    mainWeapon_->stopActionByTag(kSlideActionTag);
    slideEnd_ = to;
    othersShownAfterSlide_ = othersShown;
    engine::Action* slide = engine::Sequence::create({
        engine::MoveTo::create(0.25f, to),
        engine::CallFunc::create([this, othersShown] { showOtherWeapons(othersShown); }),
    });
    slide->setTag(kSlideActionTag);
    mainWeapon_->runAction(slide);
}

// Does at once what the rest of the slide would have done: the final position, then the visibility
// of the other weapons. Without a slide running it changes nothing, so slideEnd_ is not applied
// when stale.
void GameNode::finishSlide() {
    if (mainWeapon_->getActionByTag(kSlideActionTag) == nullptr) {
        return;
    }
    mainWeapon_->stopActionByTag(kSlideActionTag);
    mainWeapon_->setPosition(slideEnd_);
    showOtherWeapons(othersShownAfterSlide_);
}

void GameNode::showOtherWeapons(bool shown) {
    for (std::size_t i = 1; i < weapons_.size(); ++i) {
        weapons_[i]->setVisible(shown);
    }
}

// Brings weapons_ to the count that the rules give for n. weaponCount_ is set first because
// weaponRotation reads it: going from one weapon to three creates weapons 1 and 2, each turned for
// a spread of three.
void GameNode::updateWeapons(int n) {
    weaponCount_ = rr::weaponCountFor(n);
    const auto wanted = static_cast<std::size_t>(weaponCount_);
    if (wanted == weapons_.size()) {
        refreshTripleButton();
        return;
    }
    if (wanted < weapons_.size()) {
        // Weapons are taken from the back, so weapons_[0] stays the main weapon. Each leaves the
        // node before its pointer is dropped from the list.
        while (weapons_.size() > wanted) {
            weapons_.back()->removeFromParent();
            weapons_.pop_back();
        }
        refreshTripleButton();
        return;
    }
    finishSlide(); // the new weapons take their places beside the main weapon's spot, not mid-way
    for (auto i = static_cast<int>(weapons_.size()); i < weaponCount_; ++i) {
        WeaponSprite* weapon = createWeapon(i);
        if (weapon == nullptr) {
            weaponCount_ = i; // keep the count honest: only what could be shown is thrown
            break;
        }
        weapon->setPosition(mainWeapon_->getPosition() + rr::spreadOffset(i));
        weapon->setRotation(weaponRotation(i));
        weapon->setVisible(gameStarted_); // a video that ends after the game waits for the next one
        addChild(weapon, rr::readyWeaponZOrder(i));
    }
    // The new weapons began to bob just now and the main one earlier; restarting them all puts
    // them in step.
    resetWeaponAnimation();
    refreshTripleButton();
}

void GameNode::resetWeaponAnimation() {
    finishSlide(); // stopping every action below would otherwise end a slide where it is
    for (WeaponSprite* weapon : weapons_) {
        weapon->stopAllActions();
        weapon->runAction(bobbing());
    }
}

float GameNode::weaponRotation(int i) const {
    return rr::spreadRotation(i, weaponCount_);
}

engine::Vec2 GameNode::weaponDesPosition(int i) const {
    return rr::weaponDestination(weaponRotation(i), engine::Director::getInstance().getVisibleSize(),
                                 mainWeapon_->getPositionY(), mainWeapon_->getContentSize());
}

// Disabling the cast area allows one throw at a time and also serves as the sign of a throw in
// flight, which refreshTripleButton reads. The ready weapons are hidden because moving copies take
// their place until afterCast.
void GameNode::beforeCast() {
    tripleButton_->setEnabled(false);
    castArea_->setEnabled(false);
    for (WeaponSprite* weapon : weapons_) {
        weapon->setVisible(false);
    }
}

void GameNode::castButtonDidTap() {
    if (gameStarted_ && !roundStarted_ && retry_ != Retry::None) {
        retryRound(); // the tap asks the server again, and throws nothing
        return;
    }
    // The fruit count matters on its own: between the last cut and the delayed settlement
    // roundStarted_ is still true, yet there is nothing left to throw at.
    if (!gameStarted_ || !roundStarted_ || currentFruitsCount() <= 0) {
        return;
    }
    playSound("throw.mp3");
    beforeCast();
    for (int i = 0; i < static_cast<int>(weapons_.size()); ++i) {
        WeaponSprite* thrown = createMoveWeapon(i);
        if (thrown != nullptr) {
            thrown->runAction(createWeaponMoveAction(i));
        } else if (i == 0) {
            afterCast(); // without weapon 0 no flight would ever give the controls back
        }
    }
}

// Builds a separate flying copy, so the ready weapon keeps its place and its bobbing. The image
// index comes from the main weapon rather than the store, so what flies is what was shown. Weapon
// 0 starts unrotated at the main weapon's position, the others at their spread offset.
WeaponSprite* GameNode::createMoveWeapon(int i) {
    WeaponSprite* weapon = WeaponSprite::create(mainWeapon_->getIndex());
    if (weapon == nullptr) {
        return nullptr;
    }
    weapon->setMaxContentSize(mainWeapon_->getMaxContentSize());
    weapon->setPosition(mainWeapon_->getPosition());
    if (i > 0) {
        weapon->setPosition(weapon->getPosition() + rr::spreadOffset(i));
        weapon->setRotation(weaponRotation(i));
    }
    if (engine::PhysicsBody* body = createMeshBody(*weapon, kWeaponCategory, kFruitCategory)) {
        weapon->addComponent(body);
    }
    std::string name = kThrownWeaponName;
    name += std::to_string(i);
    weapon->setName(name);
    addChild(weapon, rr::thrownWeaponZOrder(i));
    return weapon;
}

// Flight and turning run side by side for the same 0.5 s, and 1080 degrees makes three full turns.
// endOfFlight hangs on the move, so it runs when the weapon arrives.
engine::Action* GameNode::createWeaponMoveAction(int i) {
    return engine::Spawn::create({
        engine::Sequence::create({
            engine::MoveTo::create(kThrowDuration, weaponDesPosition(i)),
            engine::CallFunc::createWithNode([this, i](engine::Node* weapon) { endOfFlight(i, weapon); }),
        }),
        engine::RotateBy::create(kThrowDuration, kThrowTurn),
    });
}

void GameNode::endOfFlight(int i, engine::Node* weapon) {
    updateLevelIndicator();
    // Weapons of one throw share one flight time, so weapon 0 alone closes the throw for all of
    // them; otherwise a triple throw would be scored or counted as a miss three times.
    if (i == 0) {
        afterCast();
    }
    weapon->removeFromParent();
}

// The cast area must be enabled before refreshTripleButton, which would otherwise take the throw
// as still in flight and leave the button off. Only the enabled state is restored here: after the
// last fruit the area stays hidden until the next round opens.
void GameNode::afterCast() {
    castArea_->setEnabled(true);
    refreshTripleButton();
    for (WeaponSprite* weapon : weapons_) {
        weapon->setVisible(true);
    }
    const int hits = throwHits_;
    if (hits < 1) {
        miss();
    } else {
        // Coins gather here over the round's throws and are sent by roundEnd; they return to zero
        // only after a settlement succeeds.
        roundCoins_ += rr::throwCoins(hits);
        playEncourage();
    }
    // Cleared last, because playEncourage reads the member to choose its word.
    throwHits_ = 0;
}

// Counts hits and shows their labels; the cut itself is made in onContactPreSolve. Both bodies are
// tried, as the fruit may be on either side.
bool GameNode::onContactBegin(engine::PhysicsContact& contact) {
    bool fruit = false;
    for (engine::PhysicsBody* body : {contact.getBodyA(), contact.getBodyB()}) {
        if (FruitSprite* f = fruitOf(body)) {
            fruit = true;
            // Raised before the label is made, since the label's text is built from the running
            // count: the first fruit of a throw reads 1, the second 2.
            throwHits_ += 1;
            showCoinsResultAnimation(f->getPosition());
        }
    }
    if (fruit) {
        std::string sound = "splatter_"; // one of six, numbered 0 to 5
        sound += std::to_string(std::rand() % 6);
        sound += ".mp3";
        playSound(sound);
    }
    return true;
}

bool GameNode::onContactPreSolve(engine::PhysicsContact& contact) {
    FruitSprite* fruit = fruitOf(contact.getBodyB());
    if (fruit == nullptr) {
        fruit = fruitOf(contact.getBodyA());
    }
    // A cut fruit has left the board, so a repeated call for the same fruit, from this weapon or
    // another, fails the parent test and does not cut it twice.
    if (fruit != nullptr && fruit->getParent() == fruitBoard_) {
        cutFruit(fruit);
    }
    return true;
}

bool GameNode::onContactSeparate(engine::PhysicsContact& /*contact*/) {
    return true;
}

// Turns a point on the board into the place where it is seen while the board is rotated. The point
// becomes polar around the board's centre, the board's rotation is taken off the angle, and the
// result goes back to cartesian form.
engine::Vec2
GameNode::convertRotationWorldPositionFromFruitsContentSpriteWithSubNodePosition(engine::Vec2 p) const {
    const double half = fruitBoard_->getContentSize().width / 2;
    const double theta = fruitBoard_->getRotation();
    coordinate::Polar polar = coordinate::polarFromCartesian(p.x, p.y, half);
    // getRotation is in degrees and the polar angle in radians, so a board at 90 degrees takes off
    // pi / 2.
    polar.angle -= theta * std::numbers::pi / 180;
    const coordinate::Cartesian c = coordinate::cartesianFromPolar(polar, half);
    const engine::Vec2 w =
        convertToWorldSpace({static_cast<float>(half + c.x), static_cast<float>(half + c.y)});
    // Only y is shifted. With the board at y 700, a height of 300 and a weapon 90 high, the shift
    // is 700 - 150 - 45 = 505.
    return {w.x, w.y + (fruitBoard_->getPositionY() - fruitBoard_->getContentSize().height / 2) -
                     mainWeapon_->getContentSize().height / 2};
}

// Called after each cut, once the fruit is off the board, so only the last cut gets past the
// count. The tag lets gameEnd cancel the waiting settlement.
void GameNode::fruitsClearByWeapon() {
    if (currentFruitsCount() > 0) {
        return;
    }
    castArea_->setVisible(false);
    engine::Action* settle = engine::Sequence::create({
        engine::DelayTime::create(kSettleDelay),
        engine::CallFunc::create([this] { roundEnd(true); }),
    });
    settle->setTag(kSettleActionTag);
    runAction(settle);
}

void GameNode::miss() {
    castArea_->setVisible(false);
    missBanner_->setVisible(true);
    missOverlay_->setVisible(true);
    playSound("miss.mp3");
    // The move by zero serves as a pause that keeps the banner up for kMissPause.
    missBanner_->runAction(engine::Sequence::create({
        engine::MoveBy::create(kMissPause, {0, 0}),
        engine::CallFunc::create([this] {
            // Shown before the branch, because showGameOverNode hides the area again through
            // roundEnd; the other order would leave it open under the game-over screen.
            castArea_->setVisible(true);
            if (rr::missEndsGame(roundIndex_, continuesUsed_)) {
                showGameOverNode();
                continuesUsed_ = 0;
            } else {
                showOutcome(ContinueNode::create(this));
                // Counts continue screens offered, whatever the player answers. It changes after
                // missEndsGame has read it, so the first miss of a game is judged with 0.
                continuesUsed_ += 1;
            }
            missBanner_->setVisible(false);
            missOverlay_->setVisible(false);
        }),
    }));
}

bool GameNode::tripleIsFree() {
    return isNewDayToTimestamp(Store::getStore()->lastTripleWeaponTime);
}

void GameNode::refreshTripleButton() {
    tripleButton_->setEnabled(weaponCount_ < kTripleCount && !tripleVideoOut_ && castArea_->isEnabled());
    tripleButton_->loadTextureNormal(tripleIsFree() ? kTripleFreeImage : kTripleImage);
}

void GameNode::tripleButtonDidTap() {
    if (weaponCount_ >= kTripleCount || tripleVideoOut_) {
        return; // nothing to add, or a video for it is already under way
    }
    Store* store = Store::getStore();
    if (tripleIsFree()) {
        // Stamped before updateWeapons, which ends in refreshTripleButton; that call then already
        // sees the free use as spent and picks the badge image.
        store->lastTripleWeaponTime = static_cast<double>(std::time(nullptr));
        store->synchronize();
        updateWeapons(kTripleCount);
    } else {
        // The flag outlasts the disabled button: a throw made while the video is pending ends in
        // refreshTripleButton, which would otherwise switch the button on again.
        tripleVideoOut_ = true;
        tripleButton_->setEnabled(false);
        engine::RefPtr<GameNode> hold(this);
        qn::Bridge::getInstance()->showAd(
            qn::Bridge::AdMode::RewardedVideo, "", [hold](bool success, qn::Bridge::AdReason) {
                // The answer is handled on the main queue, where nodes may be changed, and hold
                // keeps this node alive until then.
                engine::MainQueue::shared().post(NodeAvailable::guard(hold.get(), [hold, success] {
                    GameNode* self = hold.get();
                    self->tripleVideoOut_ = false;
                    if (success) {
                        self->updateWeapons(kTripleCount);
                    } else {
                        // Needed only on failure, since updateWeapons refreshes the button itself.
                        self->refreshTripleButton();
                        kp::showFailedOperation(self);
                    }
                }));
            });
    }
    // Reached by free and video taps alike at the moment of the tap, whatever the video brings;
    // taps turned away at the top are not reported.
    FruitReport::getReport()->gameTripleClick.report();
}
