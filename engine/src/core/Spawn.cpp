/*
 * Runs child actions side by side, lasting as long as the longest. startWithTarget() starts them
 * all, update() gives each its own progress from the shared clock, and a child shorter than the
 * whole is finished and stopped early. finished_ holds one flag per child, so that neither
 * update() nor stop() touches it again.
 */
#include "engine/core/Spawn.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) {
            logWarning("Spawn: null action");
            return false;
        }
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(actions_.size(), 0);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), 0);
    for (auto& a : actions_) {
        // Starting a child may stop this action, and the remaining children must then stay
        // unstarted.
        if (target_ == nullptr) {
            return;
        }
        a->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->getTarget() != nullptr) {
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* child = actions_[i].get();
        const double d = child->getDuration();
        // With durations 1 and 4 and t 0.5 the clock reads 2: the first child finishes and the
        // second gets 0.5. A zero-length child also ends here, before the division below. At t 1
        // all finish, whatever the rounding.
        if (t >= 1 || now + 1e-6 >= d) {
            // Marked before the update, so that if the child stops this action, stop() passes over
            // it and the check below decides whether it still needs stopping.
            finished_[i] = 1;
            child->update(1);
            if (child->getTarget() != nullptr) {
                child->stop();
            }
        } else {
            child->update(static_cast<float>(now / d));
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) {
        copies.push_back(a->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto& a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (r == nullptr) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace engine
