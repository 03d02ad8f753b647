/*
 * Turns a node over time, either by a relative angle or to an absolute one. Both actions read the
 * node's rotation once in startWithTarget() and then set start plus a fraction of the turn in
 * update(), so rounding does not build up from frame to frame. clone() copies the settings, not
 * the progress of a running action.
 */
#include "engine/core/RotateActions.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    return createObject<RotateBy>(duration, deltaAngle);
}

bool RotateBy::init(float duration, float deltaAngle) {
    delta_ = deltaAngle;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + delta_ * t);
    }
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(duration_, delta_);
}
RotateBy* RotateBy::reverse() const {
    return RotateBy::create(duration_, -delta_);
}

RotateTo* RotateTo::create(float duration, float angle) {
    return createObject<RotateTo>(duration, angle);
}

bool RotateTo::init(float duration, float angle) {
    angle_ = angle;
    return initWithDuration(duration);
}

// Works out the signed turn from start to target with at most one full-turn correction. From 350
// to 10 the difference is -340, which becomes +20, so the node turns on through 360 instead of
// back.
float RotateTo::turnFor(float startAngle, float targetAngle, float* normalizedStart) {
    float start = std::fmod(startAngle, 360.0f); // keeps the sign of the angle
    float diff = targetAngle - start;
    if (diff > 180) {
        diff -= 360;
    }
    if (diff < -180) {
        diff += 360;
    }
    if (normalizedStart != nullptr) {
        *normalizedStart = start;
    }
    return diff;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // start_ receives the reduced angle, so a node at 370 heading for 90 runs from 10 over a turn
    // of 80 and ends at 90.
    diff_ = turnFor(target->getRotation(), angle_, &start_);
}

void RotateTo::update(float t) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + diff_ * t);
    }
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(duration_, angle_);
}

} // namespace engine
