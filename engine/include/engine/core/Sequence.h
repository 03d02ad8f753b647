// Running actions one after another. The sequence keeps one clock for all of them, so the time by
// which a frame overshoots one action is carried into the next and fixed steps never drift.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Null when an action is null. The actions are held (clone them to use them elsewhere).
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reverses in the opposite order; null when one has no reverse.
    Sequence* reverse() const override;
    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // cumulative end time of each action
    std::size_t current_ = 0;  // the first action not yet finished
    bool currentStarted_ = false;
};

} // namespace engine
