/*
 * Creates bodies with a convex shape and moves them in and out of the physics world as their owner
 * enters and exits.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                        const Vec2& offset) {
    ConvexPolygon shape = ConvexPolygon::hullOf(points);
    // Fewer than three distinct points, or points all on one line, give no hull, so callers must
    // expect null.
    if (shape.empty()) {
        return nullptr;
    }
    auto* body = new PhysicsBody();
    body->shape_ = std::move(shape);
    body->material_ = material;
    body->offset_ = offset;
    body->autorelease();
    return body;
}

void PhysicsBody::onOwnerEnter() {
    if (PhysicsWorld* world = PhysicsWorld::of(getOwner())) {
        world->addBody(this);
    }
}

void PhysicsBody::onOwnerExit() {
    if (world_ != nullptr) {
        world_->removeBody(this);
    }
}

} // namespace engine
