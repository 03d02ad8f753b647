// The small interface through which the director steps a scene's physics world without the core
// depending on the physics module (which defines PhysicsWorld and implements this).
#pragma once

namespace engine {

class PhysicsWorld;

class PhysicsStepper {
  public:
    virtual ~PhysicsStepper() = default;
    // Advances the world by dt seconds; contact callbacks run inside.
    virtual void step(float dt) = 0;
    virtual PhysicsWorld* world() = 0;
};

} // namespace engine
