/*
 * Scales a node over time to given factors, or by factors relative to its scale at the start.
 * ScaleBy reuses the interpolation of ScaleTo and only replaces the end values once the starting
 * scale is known.
 */
#include "engine/core/ScaleActions.h"

#include "engine/core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // The end values are set directly, so the final scale carries no interpolation rounding.
    if (t >= 1) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* action = createObject<ScaleBy>(duration, scaleX, scaleY);
    if (action != nullptr) {
        action->byX_ = scaleX;
        action->byY_ = scaleY;
    }
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first: it records the starting scale that the end values are built
    // from. A start of 2 with a factor of 1.5 ends at 3 and passes 2.5 halfway.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(duration_, byX_, byY_);
}

ScaleBy* ScaleBy::reverse() const {
    // A factor of zero has no inverse, so there is no reverse action and callers must handle null.
    if (byX_ == 0 || byY_ == 0) {
        return nullptr;
    }
    return ScaleBy::create(duration_, 1 / byX_, 1 / byY_);
}

} // namespace engine
