/*
 * Steps a scene through the director and checks that an action moves its node the full distance.
 */
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CoreSmoke, SceneRunsAnAction) {
    Director& d = Director::getInstance();
    d.reset();
    Scene* scene = Scene::create();
    Node* n = Node::create();
    scene->addChild(n);
    d.runWithScene(scene);
    n->runAction(MoveBy::create(1, {10, 0}));
    // 60 steps of 1/60 s cover the action's whole 1 s.
    for (int i = 0; i < 60; ++i) {
        d.step(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
    d.reset();
    AutoreleasePool::current().drain();
}
