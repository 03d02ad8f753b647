// Waiting: an interval that changes nothing (a pause inside a sequence).
#pragma once

#include "engine/core/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
