/*
 * Creates fruit sprites from files or cached frames, fits them into boxes and places them on the
 * round board. The kind-based factories build a frame name, look the frame up and record the kind,
 * and a failure at any stage comes back as null. The image size is stored at creation because
 * later fits are measured against it. A board fruit also gets a repeating move between its place
 * and a point farther out.
 */
#include "game/sprites/FruitSprite.h"

#include "game/data/FruitAction.h"
#include "game/sprites/SpriteFit.h"
#include "model/Coordinate.h"

#include <engine/assets/SpriteFrameCache.h>
#include <engine/core/Repeat.h>
#include <new>

FruitSprite* FruitSprite::create(const std::string& file) {
    auto* sprite = new (std::nothrow) FruitSprite();
    if (sprite != nullptr && sprite->initWithFile(file)) {
        // Must be recorded before a box is applied, since setContentSize passes it on as the
        // image's own size.
        sprite->textureSize_ = sprite->getContentSize();
        sprite->autorelease();
        return sprite;
    }
    // The sprite has not been autoreleased on this path, so it is deleted directly; deleting null
    // does nothing.
    delete sprite;
    return nullptr;
}

FruitSprite* FruitSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new (std::nothrow) FruitSprite();
    // The null test on the frame lets a caller pass a lookup result straight in.
    if (sprite != nullptr && frame != nullptr && sprite->initWithSpriteFrame(frame)) {
        sprite->textureSize_ = sprite->getContentSize();
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

FruitSprite* FruitSprite::createFromFrameName(const std::string& name, FruitModel kind) {
    FruitSprite* sprite = createWithSpriteFrame(engine::SpriteFrameCache::shared().frame(name));
    if (sprite != nullptr) {
        // Sprites made through the two public create functions skip this step and keep kind 0.
        sprite->model_ = kind;
    }
    return sprite;
}

namespace {
// "f" + kind + suffix, built by appending (one helper for the four frame names of a kind).
std::string kindFrameName(FruitModel kind, const char* suffix) {
    std::string name = "f";
    // The kind is written as a decimal number: kind 3 with "_l.png" gives "f3_l.png".
    name += std::to_string(kind);
    name += suffix;
    return name;
}
} // namespace

std::string FruitSprite::fruitFrameName(FruitModel kind) {
    return kindFrameName(kind, ".png");
}
std::string FruitSprite::lhsFrameName(FruitModel kind) {
    return kindFrameName(kind, "_l.png");
}
std::string FruitSprite::rhsFrameName(FruitModel kind) {
    return kindFrameName(kind, "_r.png");
}
std::string FruitSprite::sliceFrameName(FruitModel kind) {
    return kindFrameName(kind, "_s.png");
}

FruitSprite* FruitSprite::createFruit(FruitModel kind) {
    return createFromFrameName(fruitFrameName(kind), kind);
}
FruitSprite* FruitSprite::createLhsFruit(FruitModel kind) {
    return createFromFrameName(lhsFrameName(kind), kind);
}
FruitSprite* FruitSprite::createRhsFruit(FruitModel kind) {
    return createFromFrameName(rhsFrameName(kind), kind);
}
FruitSprite* FruitSprite::createSliceFruit(FruitModel kind) {
    return createFromFrameName(sliceFrameName(kind), kind);
}

void FruitSprite::setContentSize(const engine::Size& box) {
    fitSpriteInto(*this, textureSize_, box);
}

void FruitSprite::setMaxContentSize(const engine::Size& box) {
    maxContentSize_ = box;
    // The box is kept apart because the content size does not become the box: a 100 × 80 image in
    // a 50 × 50 box gets scale min(0.5, 0.625) = 0.5.
    setContentSize(box);
}

engine::Vec2 FruitSprite::boardPosition(const FruitLayoutModel& model, float half, float reach) {
    const coordinate::Cartesian p = coordinate::cartesianFromPolar({model.angle, model.radius * reach}, half);
    // Adding half moves the origin from the board's centre to its corner: with half = 150, a model
    // of radius 0 lands at (150, 150) whatever the reach.
    return {static_cast<float>(half + p.x), static_cast<float>(half + p.y)};
}

FruitSprite* FruitSprite::createFruitAndLayoutWithContentSize(const FruitLayoutModel& model, float half) {
    FruitSprite* fruit = createFruit(model.fruit);
    if (fruit == nullptr) {
        return nullptr;
    }
    fruit->setAnchorPoint({0.5f, 0.5f});
    fruit->setMaxContentSize({kFitSide, kFitSide});
    const engine::Vec2 place = boardPosition(model, half);
    fruit->setPosition(place);
    // Both ends of the move lie on the model's angle, at 1 and 1.3 times its radius.
    fruit->runAction(FruitAction::createFruitMoveAction(1, place, boardPosition(model, half, kBreathReach)));
    return fruit;
}

// Returns the action without running it. The far end comes from the model and not from `position`,
// so a node that starts elsewhere still heads for the fruit's outer point.
engine::RepeatForever* FruitSprite::scaleAnimationWithModel(const FruitLayoutModel& model,
                                                            engine::Vec2 position, float half) {
    return FruitAction::createFruitMoveAction(1, position, boardPosition(model, half, kBreathReach));
}
