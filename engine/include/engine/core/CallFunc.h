// Calling code as an action step: with no argument, or with the node the action runs on.
#pragma once

#include "engine/core/Action.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    static CallFunc* createWithNode(std::function<void(Node*)> fn);
    bool init(std::function<void()> fn, std::function<void(Node*)> withNode);
    // Calls the function once per run.
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override; // the same call

  private:
    std::function<void()> fn_;
    std::function<void(Node*)> withNode_;
};

} // namespace engine
