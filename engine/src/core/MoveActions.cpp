/*
 * Moves a node over time, by an offset or to a fixed point. The relative move builds on the node's
 * current position, so several can add up; the absolute one works from its recorded start and
 * overwrites other changes.
 */
#include "engine/core/MoveActions.h"

#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both must match, or the first update would take the difference for an outside move.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Whatever moved the node since our last update is kept.
    Vec2 current = target_->getPosition();
    // With delta 10, x is 5 at t = 0.5; if something shifts it to 8, start_ goes from 0 to 3 and
    // the move ends at 13.
    start_ += current - previous_;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}
MoveBy* MoveBy::reverse() const {
    return MoveBy::create(duration_, -delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& end) {
    return createObject<MoveTo>(duration, end);
}

bool MoveTo::init(float duration, const Vec2& end) {
    end_ = end;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(duration_, end_);
}

} // namespace engine
