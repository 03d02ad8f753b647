/*
 * Reshapes the progress of a wrapped interval action. The outer action takes its duration from the
 * inner one, and each update passes the time through ease() before handing it on. Reversing swaps
 * a power curve for its opposite around the reversed inner action, while the symmetric sine curve
 * keeps its type.
 */
#include "engine/core/EaseActions.h"

#include "engine/base/Geometry.h"

#include <cmath>

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // An inner action without a target is not running, so it gets no stop call.
    if (inner_->getTarget() != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends stay exact whatever the curve's rounding.
    inner_->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createObject<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    rate_ = rate;
    // A rate of zero or below fails before the inner action is taken.
    return rate > 0 && initWithAction(action);
}

float EaseOut::ease(float t) const {
    // Rate 2 turns t = 0.25 into 0.5: quick at first, slow towards the end.
    return std::pow(t, 1.0f / rate_);
}
EaseOut* EaseOut::clone() const {
    return EaseOut::create(inner_->clone(), rate_);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r == nullptr ? nullptr : static_cast<ActionEase*>(EaseIn::create(r, rate_));
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createObject<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return rate > 0 && initWithAction(action);
}

float EaseIn::ease(float t) const {
    // Rate 2 turns t = 0.5 into 0.25, a slow start.
    return std::pow(t, rate_);
}
EaseIn* EaseIn::clone() const {
    return EaseIn::create(inner_->clone(), rate_);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r == nullptr ? nullptr : static_cast<ActionEase*>(EaseOut::create(r, rate_));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createObject<EaseSineInOut>(action);
}

float EaseSineInOut::ease(float t) const {
    // Half a cosine wave: 0.25 becomes about 0.146, 0.5 stays 0.5 and 0.75 becomes about 0.854.
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}
EaseSineInOut* EaseSineInOut::clone() const {
    return EaseSineInOut::create(inner_->clone());
}

EaseSineInOut* EaseSineInOut::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r == nullptr ? nullptr : EaseSineInOut::create(r);
}

} // namespace engine
