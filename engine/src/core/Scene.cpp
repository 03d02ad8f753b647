/*
 * Creates scenes sized to the design resolution, optionally with a physics world. The scene does
 * not build physics itself: a factory set through setPhysicsFactory() does, and it has to be
 * installed before createWithPhysics() is called, which otherwise returns null.
 */
#include "engine/core/Scene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
// The function-local static is constructed on first use, so the factory can be installed even
// during static initialisation of another source file.
Scene::PhysicsFactory& physicsFactory() {
    static Scene::PhysicsFactory factory;
    return factory;
}
} // namespace

Scene* Scene::create() {
    return createObject<Scene>();
}

Scene* Scene::createWithPhysics() {
    // Built by hand because a different initialiser has to run. The scene is handed to autorelease
    // only on success and deleted here on failure.
    auto* scene = new Scene();
    if (scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Director::getInstance().getDesignResolution());
    return true;
}

bool Scene::initWithPhysics() {
    // The scene's own initialiser, not a subclass's: a subclass whose init() called
    // initWithPhysics() would otherwise recurse.
    if (!Scene::init()) {
        return false;
    }
    if (!physicsFactory()) {
        logError("Scene: no physics module is installed; cannot create a scene with physics");
        return false;
    }
    physics_ = physicsFactory()(*this);
    return physics_ != nullptr;
}

PhysicsWorld* Scene::getPhysicsWorld() const {
    return physics_ ? physics_->world() : nullptr;
}

void Scene::setPhysicsFactory(PhysicsFactory factory) {
    physicsFactory() = std::move(factory);
}

bool Scene::hasPhysicsFactory() {
    return static_cast<bool>(physicsFactory());
}

} // namespace engine
