// Something attached to a node that follows the node's life on stage: a physics body, a contact
// listener. The node holds a counted reference to each component and tells it when it enters and
// leaves the stage and when the node itself goes away, so a component never outlives its knowledge
// of the node.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class NodeComponent : public Ref {
  public:
    Node* getOwner() const { return owner_; }

  protected:
    // The owner entered the stage (after the node's own handling and its children's).
    virtual void onOwnerEnter() {}
    // The owner left the stage, or the component was removed from a node on stage.
    virtual void onOwnerExit() {}

  private:
    friend class Node;
    Node* owner_ = nullptr;
};

} // namespace engine
