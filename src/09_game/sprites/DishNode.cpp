/*
 * Shows a plate and piles fruit slices on it. The child list is the only record of the pile: its
 * size, plate included, gives the next slice's height and z-order, and its last entry gives the
 * landing point for the next half. Adding other kinds of children would therefore shift the pile.
 */
#include "game/sprites/DishNode.h"

#include "game/sprites/FruitSprite.h"

#include <cstdlib>
#include <engine/base/Ref.h>
#include <vector>

DishNode* DishNode::create() {
    return engine::createObject<DishNode>();
}

bool DishNode::init() {
    if (!Node::init()) {
        return false;
    }
    plate_ = engine::Sprite::createFromFile(kPlateImage);
    if (plate_ == nullptr) {
        return false;
    }
    addChild(plate_);
    return true;
}

void DishNode::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    // The plate is null until init has created it, so a size set earlier reaches the node alone.
    if (plate_ != nullptr) {
        plate_->setContentSize(size);
        plate_->setPosition(size.width / 2, size.height / 2);
    }
}

float DishNode::plateTop() const {
    return plate_->getPositionY() + plate_->getContentSize().height / 2;
}

FruitSprite* DishNode::addSlice(FruitModel kind) {
    FruitSprite* slice = FruitSprite::createSliceFruit(kind);
    if (slice == nullptr) {
        return nullptr;
    }
    // Anchored at the bottom centre, so the position below is where the slice rests.
    slice->setAnchorPoint({0.5f, 0});
    slice->setMaxContentSize({kSliceWidth, kSliceHeight});
    const int n = static_cast<int>(getChildrenCount());
    // The remainder is 0 to 9, which makes the shift 5 down to −4.
    const float jitter = static_cast<float>(5 - std::rand() % 10);
    const float x = getContentSize().width / 2 + jitter;
    const float y =
        plateTop() + static_cast<float>(n - 1) * slice->getContentSize().height * slice->getScale();
    slice->setPosition(x, y);
    addChild(slice, n);
    return slice;
}

engine::Vec2 DishNode::getLatestSlicePosition() const {
    const auto& children = getChildren();
    const float x = plate_->getPositionX();
    if (children.size() > 1) {
        if (const auto* last = dynamic_cast<const FruitSprite*>(children.back())) {
            // The pile's height in the slices' drawn height, the same measure addSlice stacks by.
            const float c = static_cast<float>(children.size());
            // With the plate and two slices c is 3, which gives two slice heights: the level the
            // next addSlice uses, but without its sideways shift.
            return {x, plateTop() + (c - 1) * last->getContentSize().height * last->getScale()};
        }
    }
    return {x, plateTop()};
}

void DishNode::removeAllSlices() {
    // A counted copy: removing children changes the list, and a removed slice may be freed at once.
    std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
    for (const auto& child : children) {
        // The cast singles out the slices, so the plate stays.
        if (dynamic_cast<FruitSprite*>(child.get()) != nullptr) {
            child->removeFromParent();
        }
    }
}
