// Receives the custom events of one name.
#pragma once

#include "engine/core/CustomEvent.h"
#include "engine/core/EventListener.h"

#include <functional>
#include <string>

namespace engine {

// Pairs an event name with its callback; there are getters but no setters, so changing either
// means going through init.
class CustomListener : public EventListener {
  public:
    using Callback = std::function<void(CustomEvent&)>;
    static CustomListener* create(std::string eventName, Callback callback);
    bool init(std::string eventName, Callback callback);
    // Public so that createObject can default-construct it before init; the type is fixed here
    // because EventListener has no setter for it.
    CustomListener() : EventListener(Type::Custom) {}

    const std::string& getEventName() const { return eventName_; }
    const Callback& getCallback() const { return callback_; }

  private:
    std::string eventName_;
    Callback callback_;
};

} // namespace engine
