/*
 * Assembles an image from two optional caps and a middle, and lays them out whenever the node's
 * size is set. init only loads the parts and adds them as children; setContentSize scales each cap
 * to the node's cross size and gives the middle the length that remains. The caps' own image
 * proportions decide how much length they take, so the layout is worked out afresh from the images
 * on each call.
 */
#include "kit/ScaleSprite.h"

#include "engine/graphics/Sprite.h"

namespace kp {

ScaleSprite* ScaleSprite::create(const std::string& startImage, const std::string& middleImage,
                                 const std::string& endImage, Direction direction) {
    return engine::createObject<ScaleSprite>(startImage, middleImage, endImage, direction);
}

bool ScaleSprite::init(const std::string& startImage, const std::string& middleImage,
                       const std::string& endImage, Direction direction) {
    if (!Node::init()) {
        return false;
    }
    direction_ = direction;
    // An empty name skips the load and leaves the pointer null, which the layout accepts; a name
    // that fails to load ends init. The middle has no such exemption, since the layout uses it
    // without a check.
    if (!startImage.empty() && (start_ = engine::Sprite::createFromFile(startImage)) == nullptr) {
        return false;
    }
    if (!endImage.empty() && (end_ = engine::Sprite::createFromFile(endImage)) == nullptr) {
        return false;
    }
    if ((middle_ = engine::Sprite::createFromFile(middleImage)) == nullptr) {
        return false;
    }
    for (engine::Sprite* part : {start_, end_, middle_}) {
        if (part != nullptr) {
            addChild(part);
        }
    }
    return true;
}

namespace {

engine::Size imageSize(const engine::Sprite* cap) {
    return cap != nullptr ? cap->getImageSize() : engine::Size{0, 0};
}

// The cap's size when scaled to `across` (the width of a vertical sprite, the height of a horizontal
// one), keeping its proportion; 0 × 0 for a missing or empty cap.
engine::Size capSize(const engine::Sprite* cap, float across, bool vertical) {
    const engine::Size natural = imageSize(cap);
    // Guards the division below: an image with no width or height would otherwise give an infinite
    // or undefined length.
    if (natural.width <= 0 || natural.height <= 0) {
        return {0, 0};
    }
    // The cross size is taken as given and the length follows from the proportion: a cap image of
    // 100 × 20 in a vertical sprite 300 wide becomes 300 × 60.
    return vertical ? engine::Size{across, across * natural.height / natural.width}
                    : engine::Size{across * natural.width / natural.height, across};
}

} // namespace

// Needs the middle sprite, so it may be called only once init has created it.
void ScaleSprite::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    const bool vertical = direction_ == Direction::Vertical;
    const engine::Size startSize = capSize(start_, vertical ? size.width : size.height, vertical);
    const engine::Size endSize = capSize(end_, vertical ? size.width : size.height, vertical);
    if (vertical) {
        if (start_ != nullptr) {
            start_->setContentSize(startSize);
            start_->setAnchorPoint({0, 1});
            start_->setPosition(0, size.height);
        }
        if (end_ != nullptr) {
            end_->setContentSize(endSize);
            end_->setAnchorPoint({0, 0});
            end_->setPosition(0, 0);
        }
        // The middle fills what the caps leave and starts where the end cap stops. In a node 300 ×
        // 400 with a start cap 60 high and an end cap 90 high, it is 250 high and stands at y =
        // 90, reaching up to 340, where the start cap begins.
        middle_->setContentSize({size.width, size.height - endSize.height - startSize.height});
        middle_->setAnchorPoint({0, 0});
        middle_->setPosition(0, endSize.height);
    } else {
        if (start_ != nullptr) {
            start_->setContentSize(startSize);
            start_->setAnchorPoint({0, 0});
            start_->setPosition(0, 0);
        }
        if (end_ != nullptr) {
            end_->setContentSize(endSize);
            end_->setAnchorPoint({1, 0});
            end_->setPosition(size.width, 0);
        }
        // Here the start cap is on the left, so the middle begins at its width; in the vertical
        // layout it begins after the end cap, which is the lower one.
        middle_->setContentSize({size.width - startSize.width - endSize.width, size.height});
        middle_->setAnchorPoint({0, 0});
        middle_->setPosition(startSize.width, 0);
    }
}

} // namespace kp
