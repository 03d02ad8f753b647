/*
 * Shows a weapon's atlas frame and fits it into a box by scale alone. create records the first
 * frame's size. Fits and showRotated go on using that record after changeWeaponBy has swapped the
 * frame.
 */
#include "game/sprites/WeaponSprite.h"

#include "game/sprites/SpriteFit.h"

#include <engine/assets/SpriteFrameCache.h>
#include <new>

std::string WeaponSprite::frameName(int index) {
    return std::to_string(index) + ".png";
}

WeaponSprite* WeaponSprite::create(int index) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().frame(frameName(index));
    auto* sprite = new (std::nothrow) WeaponSprite();
    if (sprite != nullptr && frame != nullptr && sprite->initWithSpriteFrame(frame)) {
        sprite->index_ = index;
        sprite->textureSize_ = sprite->getContentSize();
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool WeaponSprite::changeWeaponBy(int index) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().frame(frameName(index));
    if (frame == nullptr || !setSpriteFrame(frame)) {
        return false;
    }
    index_ = index;
    return true;
}

void WeaponSprite::setContentSize(const engine::Size& box) {
    fitSpriteInto(*this, textureSize_, box);
}

void WeaponSprite::setMaxContentSize(const engine::Size& box) {
    maxContentSize_ = box;
    setContentSize(box);
}

// Judged on the recorded size, whatever the scale: 50 by 125 gives 2.5 and is rotated, while 50 by
// 120 gives exactly 2.4 and is not.
bool WeaponSprite::showRotated() const {
    return static_cast<double>(textureSize_.height) / static_cast<double>(textureSize_.width) > kRotatedRatio;
}
