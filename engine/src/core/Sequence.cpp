/*
 * Runs child actions one after another on a single clock. init() records where each child ends,
 * and update() converts progress to time, finishes each child the clock has passed and gives the
 * current one its share. Children are started only when their turn comes, so each reads the target
 * as its predecessors left it; current_ and currentStarted_ track that position, and stop() uses
 * them to close the open child.
 */
#include "engine/core/Sequence.h"

#include "engine/base/Log.h"

#include <limits>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) {
            logWarning("Sequence: null action");
            return false;
        }
        actions_.emplace_back(a);
        total += a->getDuration();
        // Running end times: durations 1 and 2 give ends 1 and 3.
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->getTarget() != nullptr) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // The sequence's own clock decides which child runs; a child that the clock has passed is
    // finished at progress 1 before the next one starts, so no time is lost between children.
    const double now = t >= 1 ? std::numeric_limits<double>::infinity() : static_cast<double>(t) * duration_;
    while (current_ < actions_.size() && target_ != nullptr) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = ends_[current_];
        const double begin = end - child->getDuration();
        // With ends 1 and 3 and t 0.5 the clock reads 1.5: the first child is finished, and the
        // second gets (1.5 - 1) / 2 = 0.25.
        if (now + 1e-6 >= end) {
            child->update(1);
            if (target_ == nullptr) {
                return; // stopped by the child
            }
            child->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // A zero-length child ends where its predecessor did, so the branch above finishes it
        // before this division.
        child->update(static_cast<float>((now - begin) / child->getDuration()));
        break;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto& a : actions_) {
        copies.push_back(a->clone());
    }
    return create(copies);
}

// Both the order and each child are reversed, so A, B becomes reverse B, reverse A. One child
// without a reverse makes the whole result null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (r == nullptr) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace engine
