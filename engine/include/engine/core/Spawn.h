// Running actions at the same time; it lasts as long as the longest of them.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Action.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

class Spawn : public ActionInterval {
  public:
    // Null when an action is null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    const std::vector<RefPtr<FiniteTimeAction>>& getActions() const { return actions_; }

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<uint8_t> finished_; // per action: done this run
};

} // namespace engine
