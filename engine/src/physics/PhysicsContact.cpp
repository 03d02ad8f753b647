/*
 * Registers a contact listener with the physics world of its owner's scene on entering and removes
 * it on exiting.
 */
#include "engine/physics/PhysicsContact.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsContactListener* PhysicsContactListener::create() {
    auto* listener = new PhysicsContactListener();
    listener->autorelease();
    return listener;
}

void PhysicsContactListener::onOwnerEnter() {
    if (PhysicsWorld* world = PhysicsWorld::of(getOwner())) {
        world->addListener(this);
    }
}

void PhysicsContactListener::onOwnerExit() {
    // A destroyed world has already cleared this pointer.
    if (world_ != nullptr) {
        world_->removeListener(this);
    }
}

} // namespace engine
