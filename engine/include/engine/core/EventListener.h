// Base of the listeners an EventDispatcher holds: registered either for a node (ordered by the node's
// place in the drawing order, active only while the node is on stage) or at a fixed priority.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { Touch, Custom };

    Type getType() const { return type_; }
    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    // The node for a node listener, null for a fixed-priority one.
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return priority_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int priority_ = 0;
    unsigned long long order_ = 0; // registration order, for equal priorities
};

} // namespace engine
