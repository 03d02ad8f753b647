// The base of every scene of the game: it owns the scene's modal stack (a kp::Container above all else)
// and answers the phone's back button while it is on screen. Modal nodes are shown and closed through
// the class-level showNode and dismiss, which act on the scene that is running.
#pragma once

#include "engine/core/Scene.h"

#include <new>

namespace kp {
class Container;
}

class ContainerScene : public engine::Scene {
  public:
    static constexpr int kContainerZOrder = 10000;

    static ContainerScene* create();
    // A scene whose gameplay runs in a physics world; null when no physics module is installed.
    static ContainerScene* createWithPhysics();
    // The two-phase construction of a physics scene of kind T: allocated, initWithPhysics, autoreleased;
    // null when initWithPhysics fails.
    template <class T> static T* createPhysicsScene() {
        T* scene = new (std::nothrow) T();
        if (scene != nullptr && scene->initWithPhysics()) {
            scene->autorelease();
            return scene;
        }
        delete scene;
        return nullptr;
    }

    // Both initialise the engine scene first (failing when it fails), then add the container. A
    // subclass with physics overrides initWithPhysics, not init.
    bool init() override;
    bool initWithPhysics() override;

    // Sizes the node to the visible area and stacks it in the running scene's container. Nothing
    // happens (the node stays unattached) while no ContainerScene runs, as during a scene change.
    static void showNode(engine::Node* node);
    // The top modal node of the running ContainerScene goes; nothing when none is shown.
    static void dismiss();
    // That node goes from the running ContainerScene's container.
    static void dismiss(engine::Node* node);

    kp::Container* getContainerNode() const { return container_; }

    // What the scene does when the phone's back button is pressed while it is on screen; the base
    // does nothing.
    virtual void physicalBackButtonDidTap() {}

    // The back-button callback the main game scene installs on the bridge: hands the press to the
    // running scene when it is a ContainerScene; any other scene (none, or a transition) ignores it.
    static void routeBackButton();

  private:
    static ContainerScene* running();
    bool addContainer();

    kp::Container* container_ = nullptr; // a child of this scene
};
