/*
 * Runs an inner action several times in a row, or endlessly, on one target. Repeat maps its own
 * progress onto rounds: startWithTarget() opens the first round, update() finishes, stops and
 * restarts the inner action as rounds pass, and stop() closes a round still open. RepeatForever
 * has no end of its own, so it drives the inner action through step() and restarts it whenever it
 * is done.
 */
#include "engine/core/Repeat.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // After the last round update() has already stopped the inner action, so only an unfinished
    // round is stopped here.
    if (completed_ < times_ && inner_->getTarget() != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // Rounds counted on one clock: the overshoot of one round is the start of the next.
    const double position = t >= 1 ? static_cast<double>(times_) : static_cast<double>(t) * times_;
    // With times_ 3 and t 0.5 the position is 1.5: one round is completed, then the inner action
    // gets 0.5. The small tolerance closes a round whose position lands just short of a whole
    // number.
    while (completed_ < times_ && position + 1e-6 >= completed_ + 1.0 && target_ != nullptr) {
        inner_->update(1);
        // The inner action's last update may have stopped this action, and then no further round
        // may start.
        if (target_ == nullptr) {
            return;
        }
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
    if (completed_ < times_ && target_ != nullptr) {
        inner_->update(static_cast<float>(position - completed_));
    }
}

Repeat* Repeat::clone() const {
    return Repeat::create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r == nullptr ? nullptr : Repeat::create(r, times_);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget() != nullptr) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // A round that ended inside this frame hands what is left of the frame to the next round.
    int guard = 0;
    while (target_ != nullptr && inner_->isDone() && guard++ < 1000) {
        // Read before the restart, because the new round keeps its own elapsed time. An elapsed
        // time of 1.2 against a duration of 0.5 passes 0.7 on.
        double overshoot = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length inner action would be done again at once, so it gets a single restart per
        // frame.
        if (inner_->getDuration() <= 0 || overshoot <= 0) {
            break;
        }
        inner_->step(static_cast<float>(overshoot));
    }
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r == nullptr ? nullptr : RepeatForever::create(r);
}

} // namespace engine
