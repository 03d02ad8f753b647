// The physics world of a scene: it moves every body to its node's world transform, finds the pairs
// that touch, and calls the contact listeners. Handlers may remove either node (and so its body)
// while they run; a removed body is reported once more, as a separation, and never again.
#pragma once

#include "engine/core/PhysicsStepper.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"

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
    std::size_t getContactCount() const { return contactCount_; }

  private:
    friend class PhysicsBody;
    friend class PhysicsContactListener;
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void addListener(PhysicsContactListener* listener);
    void removeListener(PhysicsContactListener* listener);

    using Key = std::pair<uint64_t, uint64_t>; // the two bodies' ids, the smaller first
    struct Pair {
        Key key;
        RefPtr<PhysicsBody> a, b; // a has the smaller id
        bool accepted = false;
    };

    bool dispatch(PhysicsContactListener::Handler PhysicsContactListener::*handler, Pair& pair);
    // Separates the pairs that `gone` picks, in key order, dropping each before its handlers run.
    template <class Gone> void separateWhere(Gone gone);
    void separateRemoved();
    static bool alive(const PhysicsBody* body) { return body->world_ != nullptr; }
    // Whether `body` is still in this world as the body that touched with this id.
    bool present(const PhysicsBody* body, uint64_t id) const {
        return body->world_ == this && body->id_ == id;
    }

    std::vector<RefPtr<PhysicsBody>> bodies_; // each body knows its index
    std::vector<RefPtr<PhysicsContactListener>> listeners_;
    BroadPhase broadPhase_;
    std::vector<Pair> pairs_;      // in key order
    std::size_t contactCount_ = 0; // pairs_ less those dropped in the middle of a pass
    uint64_t nextId_ = 1;
    // Kept for their storage, so that a steady step allocates nothing.
    std::vector<BroadPhase::Candidate> candidates_;
    std::vector<Pair> touching_; // this step's touching pairs, in key order (none accepted yet)
    std::vector<Pair> next_;
    std::vector<RefPtr<PhysicsContactListener>> snapshot_;
};

} // namespace engine
