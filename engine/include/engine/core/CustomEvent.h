// A named event that code dispatches to the listeners registered for that name.
#pragma once

#include <string>

namespace engine {

class CustomEvent {
  public:
    CustomEvent(std::string name, void* userData = nullptr) : name_(std::move(name)), userData_(userData) {}
    const std::string& getName() const { return name_; }
    void* getUserData() const { return userData_; }
    // Listeners after the current one do not receive the event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    std::string name_;
    void* userData_;
    bool stopped_ = false;
};

} // namespace engine
