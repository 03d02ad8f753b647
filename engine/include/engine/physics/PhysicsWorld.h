// The physics world of a scene: it moves every body to its node's world transform, finds the pairs
// that touch, and calls the contact listeners. Handlers may remove either node (and so its body)
// while they run; a removed body is reported once more, as a separation, and never again.
#pragma once

#include "engine/core/PhysicsStepper.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {

class Scene;

class PhysicsWorld : public PhysicsStepper {
  public:
    PhysicsWorld() = default;
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Makes Scene::createWithPhysics / initWithPhysics give scenes a world of this kind.
    static void installSceneFactory();
    // The world of the scene that `node` is in, or null.
    static PhysicsWorld* of(const Node* node);

    void step(float dt) override;
    PhysicsWorld* world() override { return this; }

    std::size_t getBodyCount() const { return bodies_.size(); }
    // Pairs that touched at the end of the last step (accepted or not).
    std::size_t getContactCount() const { return pairs_.size(); }

  private:
    friend class PhysicsBody;
    friend class PhysicsContactListener;
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void addListener(PhysicsContactListener* listener);
    void removeListener(PhysicsContactListener* listener);

    struct Pair {
        RefPtr<PhysicsBody> a, b;
        bool accepted = false;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    bool dispatch(PhysicsContactListener::Handler PhysicsContactListener::*handler, Pair& pair);
    void separate(Pair& pair);
    static bool alive(const PhysicsBody* body) { return body->world_ != nullptr; }

    std::vector<RefPtr<PhysicsBody>> bodies_;
    std::vector<RefPtr<PhysicsContactListener>> listeners_;
    std::map<Key, Pair> pairs_;
    uint64_t nextId_ = 1;
};

} // namespace engine
