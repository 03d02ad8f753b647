// Receives single touches. onBegan returns true to claim the touch: only a claiming listener gets its
// moves, end and cancel. A claiming listener that swallows keeps the touch from every listener after it.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/Touch.h"

#include <functional>

namespace engine {

class TouchListener : public EventListener {
  public:
    static TouchListener* create();
    bool init() { return true; }
    TouchListener() : EventListener(Type::Touch) {}

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;

    void setSwallowsTouches(bool swallow) { swallows_ = swallow; }
    bool isSwallowTouches() const { return swallows_; }

  private:
    bool swallows_ = false;
};

} // namespace engine
