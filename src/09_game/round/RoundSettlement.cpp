/*
 * Lets a round's token go out for settlement once and holds back later steps until the answer
 * arrives.
 */
#include "game/round/RoundSettlement.h"

bool RoundSettlement::settle(std::function<void()>& after) {
    if (token_.empty() || token_ != settled_) {
        settled_ = token_;
        settling_ = true;
        return true;
    }
    std::function<void()> step = std::move(after);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    after = nullptr;
    if (settling_) {
        waiting_.push_back(std::move(step));
    } else if (step) {
        step();
    }
    return false;
}

std::vector<std::function<void()>> RoundSettlement::answered(bool ok, const std::string& token) {
    settling_ = false;
    if (!ok && settled_ == token) {
        settled_.clear(); // refused: a later settlement of the round may be sent
    }
    std::vector<std::function<void()>> steps;
    // The swap leaves the queue empty for the next settlement.
    steps.swap(waiting_);
    return steps;
}
