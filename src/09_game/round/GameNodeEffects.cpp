// GameNode's feedback: a cut fruit's halves flying to the plate, the coin labels, the encouragement
// words and the juice splashes.
#include "game/data/FruitAction.h"
#include "game/round/GameNode.h"
#include "game/round/RoundRules.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/FruitSprite.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/Style.h"

#include <engine/audio/AudioEngine.h>
#include <engine/core/Actions.h>
#include <engine/graphics/Label.h>
#include <engine/graphics/Sprite.h>
#include <engine/skeleton/ArmatureDisplay.h>
#include <engine/skeleton/SkeletonFactory.h>
#include <vector>

namespace rr = round_rules;

namespace {

constexpr engine::Color4B kCoinOutline{64, 77, 82, 255};

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

// Everything needed from the fruit (kind, size, position on the turning board) is read before it
// leaves the board. The halves and the splash are then placed at its converted position as
// children outside the board, so they do not turn with it.
void GameNode::cutFruit(FruitSprite* fruit) {
    engine::RefPtr<FruitSprite> hold(fruit); // removed from the board below
    const FruitModel kind = fruit->getModel();
    const engine::Size box = fruit->getMaxContentSize();
    const engine::Vec2 p =
        convertRotationWorldPositionFromFruitsContentSpriteWithSubNodePosition(fruit->getPosition());
    const float half = fruitBoard_->getContentSize().width / 2;
    // The slice position is relative to the plate, so the plate's own position is added to bring
    // the target into this node's coordinates.
    const engine::Vec2 target = dish_->getLatestSlicePosition() + dish_->getPosition();
    const float d0 =
        distance({fruitBoard_->getPositionX() + half, fruitBoard_->getPositionY() + half}, target);

    // Must come before fruitsClearByWeapon, which counts the fruit still on the board: with this
    // one still there, the last cut would never start the settlement.
    fruit->removeFromParent();
    fruitsClearByWeapon();

    // Flight time grows with the way to the plate, measured against the reference distance d0: a
    // fruit at d0 takes 2.2 s, one at half of it 1.1 s.
    const float duration = distance(p, target) * 2.2f / d0;
    if (FruitSprite* right = FruitSprite::createRhsFruit(kind)) {
        right->setMaxContentSize(box);
        right->setPosition(p);
        addChild(right, 200);
        right->runAction(FruitAction::createFruitCutAction(duration, true, p, target,
                                                           [](engine::Node* n) { n->removeFromParent(); }));
    }
    if (FruitSprite* left = FruitSprite::createLhsFruit(kind)) {
        left->setMaxContentSize(box);
        left->setPosition(p);
        addChild(left, 200);
        engine::RefPtr<DishNode> dish(dish_);
        left->runAction(
            FruitAction::createFruitCutAction(duration, false, p, target, [dish, kind](engine::Node* n) {
                dish->addSlice(kind);
                n->removeFromParent();
            }));
    }
    createSplashAnimation(kind, p);
}

void GameNode::clearFlyingHalves() {
    // The halves are this node's only fruit children (the whole fruit are on the board, the slices on
    // the plate).
    std::vector<engine::Node*> halves;
    // Collected first and removed afterwards, because removing a child while walking the list
    // would change it under the loop.
    for (engine::Node* child : getChildren()) {
        if (dynamic_cast<FruitSprite*>(child) != nullptr) {
            halves.push_back(child);
        }
    }
    for (engine::Node* half : halves) {
        half->removeFromParent();
    }
}

// p is a position on the board and is converted here, so callers pass the fruit's own position.
// The text comes from throwHits_, which must already include this hit. The label belongs to this
// node, so it rises straight while the board turns, and removes itself after 0.55 s.
void GameNode::showCoinsResultAnimation(engine::Vec2 p) {
    engine::Label* label =
        engine::Label::createWithTtf(rr::coinLabelText(throwHits_), kp::style::kRoundedFont, 20);
    if (label == nullptr) {
        return;
    }
    label->enableOutline(kCoinOutline, 3);
    label->setPosition(convertRotationWorldPositionFromFruitsContentSpriteWithSubNodePosition(p));
    addChild(label, 1000);
    label->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.05f),
        engine::MoveBy::create(0.5f, {0, 20}),
        engine::CallFunc::createWithNode([](engine::Node* n) { n->removeFromParent(); }),
    }));
}

// Must run before the throw's hit count is cleared. A throw that earns no word returns from the
// switch, so a sprite is set by the time the sound plays.
void GameNode::playEncourage() {
    const rr::Encouragement word = rr::encouragementFor(throwHits_);
    engine::Sprite* sprite = nullptr;
    switch (word) {
    case rr::Encouragement::Great:
        sprite = greatSprite_;
        break;
    case rr::Encouragement::Amazing:
        sprite = amazingSprite_;
        break;
    case rr::Encouragement::Unbelievable:
        sprite = unbelievableSprite_;
        break;
    case rr::Encouragement::None:
        return;
    }
    engine::AudioEngine::shared().playEffect(rr::encouragementSound(word));
    // One showing lasts 0.85 s and a throw only 0.5 s, so the same word can come up again while it
    // still plays; the old run is dropped first.
    sprite->stopAllActions();
    sprite->runAction(engine::Spawn::create({
        engine::FadeIn::create(0.1f),
        engine::Sequence::create({
            engine::ScaleTo::create(0.25f, 0.7f),
            engine::ScaleTo::create(0.1f, 0.6f),
            engine::DelayTime::create(0.5f),
            engine::CallFunc::createWithNode([](engine::Node* n) {
                // Back to invisible and scale 0, so that the next showing grows from nothing
                // again.
                n->setOpacity(0);
                n->setScale(0);
            }),
        }),
    }));
}

engine::SkeletonFactory& GameNode::getSplashFactory() {
    // The static initialiser runs once, on the first call, and later calls return the same
    // factory. It is never deleted, so references to it stay valid as long as the process runs.
    static engine::SkeletonFactory* factory = [] {
        auto* f = new engine::SkeletonFactory();
        f->loadSkeletonData("guozhi_ske.json");
        f->loadTextureAtlasData("guozhi_tex.json");
        return f;
    }();
    return *factory;
}

void GameNode::preloadSplashAnimation() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    for (const char* name : rr::kSplashNames) {
        // The display is never put on stage; the reference lets it go at the end of each turn of
        // the loop. A splash that cannot be built is skipped.
        engine::RefPtr<engine::ArmatureDisplay> display(getSplashFactory().buildArmatureDisplay(name));
        if (display) {
            display->play(name, 1);
            display->stop();
        }
    }
}

// Plays once and then takes itself off the layer. Splashes sit on their own layer so that roundEnd
// and gameEnd can clear those still playing in one call. Null when the splash cannot be built, and
// then nothing is added.
engine::ArmatureDisplay* GameNode::createSplashAnimation(FruitModel kind, engine::Vec2 p) {
    const std::string name = rr::splashName(kind);
    engine::ArmatureDisplay* display = getSplashFactory().buildArmatureDisplay(name);
    if (display == nullptr) {
        return nullptr;
    }
    display->play(name, 1);
    display->setContentSize({50, 50});
    display->setPosition(p);
    display->setCompletionHandler([](engine::ArmatureDisplay& d, const std::string&) {
        d.stop();
        d.removeFromParent();
    });
    splashLayer_->addChild(display);
    return display;
}
