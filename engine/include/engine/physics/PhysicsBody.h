// A polygon body attached to a node for contact detection. Bodies follow their node's world
// transform every step; the game never moves them by physics (fruit turn with the dish, weapons fly
// by actions), so a body only reports contacts.
#pragma once

#include "engine/core/NodeComponent.h"
#include "engine/physics/ConvexPolygon.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PhysicsWorld;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

class PhysicsBody : public NodeComponent {
  public:
    // `points` are relative to the node's centre (the middle of its content size); their convex
    // hull is the body's shape. Null when the points span no area.
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                      const Vec2& offset = {});

    void setDynamic(bool dynamic) { dynamic_ = dynamic; }
    bool isDynamic() const { return dynamic_; }
    void setCategoryBitmask(uint32_t mask) { category_ = mask; }
    uint32_t getCategoryBitmask() const { return category_; }
    void setContactTestBitmask(uint32_t mask) { contactTest_ = mask; }
    uint32_t getContactTestBitmask() const { return contactTest_; }
    void setCollisionBitmask(uint32_t mask) { collision_ = mask; }
    uint32_t getCollisionBitmask() const { return collision_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    const Vec2& getOffset() const { return offset_; }

    // The node the body is attached to; null once detached.
    Node* getNode() const { return getOwner(); }
    // The world it is registered with while its node is on stage in a scene with physics.
    PhysicsWorld* getWorld() const { return world_; }
    const ConvexPolygon& getShape() const { return shape_; }
    // The shape in world space as of the last step.
    const ConvexPolygon& getWorldShape() const { return worldShape_; }

    // True when each side's category matches the other's contact-test mask.
    static bool shouldReport(const PhysicsBody& a, const PhysicsBody& b) {
        return (a.category_ & b.contactTest_) != 0 && (b.category_ & a.contactTest_) != 0;
    }

  protected:
    void onOwnerEnter() override;
    void onOwnerExit() override;

  private:
    friend class PhysicsWorld;
    friend class BroadPhase;
    PhysicsBody() = default;

    ConvexPolygon shape_;
    // The world shape and its bounds stay as they are until the transform that placed them changes.
    ConvexPolygon worldShape_;
    Rect worldBounds_;
    AffineTransform placedBy_;
    bool placed_ = false;
    PhysicsMaterial material_;
    Vec2 offset_;
    bool dynamic_ = true;
    uint32_t category_ = 0xFFFFFFFF;
    uint32_t contactTest_ = 0;
    uint32_t collision_ = 0xFFFFFFFF;
    PhysicsWorld* world_ = nullptr;
    uint64_t id_ = 0;
    // Where the world keeps it: its place in the world's body list, and its group (bodies of the same
    // masks) and place in that group.
    std::size_t index_ = 0;
    std::size_t group_ = 0;
    std::size_t slot_ = 0;
};

} // namespace engine
