// The root of a tree the director runs. A scene covers the design resolution and may own a physics
// world, which the director steps once per frame while the scene runs (or in fixed sub-steps, see
// setPhysicsSubStep).
#pragma once

#include "engine/core/Node.h"
#include "engine/core/PhysicsStepper.h"

#include <functional>
#include <memory>

namespace engine {

class Scene : public Node {
  public:
    static Scene* create();
    // Null when no physics module has installed its factory (see setPhysicsFactory).
    static Scene* createWithPhysics();

    bool init() override;
    virtual bool initWithPhysics();

    // The world made by the installed physics factory; null for a scene without physics.
    PhysicsWorld* getPhysicsWorld() const;
    PhysicsStepper* getPhysicsStepper() const { return physics_.get(); }
    // Gives the scene a physics world directly (replacing any it has).
    void setPhysicsStepper(std::unique_ptr<PhysicsStepper> stepper) { physics_ = std::move(stepper); }

    // Contacts are found from the bodies' poses at the end of each physics step, so a body faster than
    // its own size per step can pass through another unseen. With a sub-step of s > 0 seconds, a frame
    // longer than s advances the actions and the physics together in ceil(dt ÷ s) equal sub-steps
    // (schedules still run once per frame; at most 1000 sub-steps a frame). 0, the default, steps once
    // per frame.
    void setPhysicsSubStep(float seconds) { physicsSubStep_ = seconds > 0 ? seconds : 0; }
    float getPhysicsSubStep() const { return physicsSubStep_; }

    // The physics module installs how a scene gets its world; an empty function uninstalls it.
    using PhysicsFactory = std::function<std::unique_ptr<PhysicsStepper>(Scene& scene)>;
    static void setPhysicsFactory(PhysicsFactory factory);
    static bool hasPhysicsFactory();

  private:
    std::unique_ptr<PhysicsStepper> physics_;
    float physicsSubStep_ = 0;
};

} // namespace engine
