#include "engine/core/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Float frame times summed in double land a hair short of round durations (0.7f is below 0.7); an
// action is finished within this much of its end.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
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
