// A touching pair of bodies, as handed to contact handlers, and the listener that holds the
// handlers. A listener is attached to a node and hears its scene's world while that node is on stage.
#pragma once

#include "engine/base/Ref.h"
#include "engine/core/NodeComponent.h"

#include <functional>

namespace engine {

class PhysicsBody;
class PhysicsWorld;

class PhysicsContact {
  public:
    PhysicsContact(PhysicsBody* a, PhysicsBody* b) : a_(a), b_(b) {}
    PhysicsBody* getBodyA() const { return a_; }
    PhysicsBody* getBodyB() const { return b_; }

  private:
    PhysicsBody* a_;
    PhysicsBody* b_;
};

class PhysicsContactListener : public NodeComponent {
  public:
    using Handler = std::function<bool(PhysicsContact&)>;
    static PhysicsContactListener* create();

    // Once when a reported pair starts to touch. Returning false rejects the pair: no pre-solve
    // for it until it separates and touches again.
    Handler onContactBegin;
    // Every step while an accepted pair touches, starting with the step that began it.
    Handler onContactPreSolve;
    // Once when a begun pair stops touching or one of its bodies goes away.
    Handler onContactSeparate;

  protected:
    void onOwnerEnter() override;
    void onOwnerExit() override;

  private:
    friend class PhysicsWorld;
    PhysicsContactListener() = default;
    PhysicsWorld* world_ = nullptr;
};

} // namespace engine
