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
        children_.push_back({a, a->getDuration(), false});
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i].finished = false;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (target_ == nullptr) {
            return;
        }
        children_[i].action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Child& c = children_[i];
        if (!c.finished && c.action->getTarget() != nullptr) {
            c.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < children_.size() && target_ != nullptr; ++i) {
        Child& c = children_[i];
        if (c.finished) {
            continue;
        }
        FiniteTimeAction* child = c.action;
        const double d = c.duration;
        if (t >= 1 || now + 1e-6 >= d) {
            c.finished = true;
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
