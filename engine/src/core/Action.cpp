/*
 * Turns frame times into progress: interval actions add up elapsed time and pass update a fraction
 * from 0 to 1, while instant ones pass 1 and are done after a single step.
 */
#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {
bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    // An unusable dt adds no time, yet update still runs with the current progress.
    if (std::isfinite(dt) && dt > 0) {
        elapsed_ += dt;
    }
    float progress = isDone() ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(progress);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
    done_ = true;
}

} // namespace engine
