/*
 * Moves a node along a cubic curve over a set time. BezierBy reads its points as offsets from
 * where the node starts and combines with movement from elsewhere, while BezierTo reads them as
 * positions and overwrites the node's own. Both record the starting position in startWithTarget,
 * which must run before update.
 */
#include "engine/core/BezierActions.h"

#include "engine/core/Node.h"

namespace engine {

// The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec2 cubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float u = 1 - t;
    float a = u * u * u;
    float b = 3 * u * u * t;
    float c = 3 * u * t * t;
    float d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    Vec2 current = target_->getPosition();
    // Movement made by others since the last update shifts the whole curve: if the node was left
    // at x = 10 and now stands at 13, start_ moves by 3.
    start_ += current - previous_;
    Vec2 next = start_ + cubicBezier({0, 0}, config_.control1, config_.control2, config_.end, t);
    target_->setPosition(next);
    previous_ = next;
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // From the end back to the start: the control points swap and are taken relative to the end.
    BezierConfig r{config_.control2 - config_.end, config_.control1 - config_.end, -config_.end};
    // With controls (2, 5) and (8, 5) and end (10, 0), the reverse has controls (-2, 5) and (-8,
    // 5) and end (-10, 0).
    return BezierBy::create(duration_, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createObject<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // In absolute form the weights at t = 1 are exactly (0, 0, 0, 1): the node ends on `end`.
    target_->setPosition(t >= 1 ? config_.end
                                : cubicBezier(start_, config_.control1, config_.control2, config_.end, t));
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(duration_, config_);
}

} // namespace engine
