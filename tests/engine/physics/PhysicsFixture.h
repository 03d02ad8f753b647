// A scene with physics run by the director, and square bodies placed in it, for the tests of the
// contact search and of the step's allocations.
#pragma once

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace physics_test {

class PhysicsScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::PhysicsWorld::installSceneFactory();
        scene = engine::Scene::createWithPhysics();
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance().runWithScene(scene);
        world = scene->getPhysicsWorld();
        board = engine::Node::create();
        board->setContentSize({300, 300});
        board->setAnchorPoint({0.5f, 0.5f});
        board->setPosition(200, 300);
        scene->addChild(board);
    }
    void TearDown() override { engine::Director::getInstance().reset(); }

    // A square body of side 2 × half, turned by `degrees`, centred at `at` in `parent`.
    engine::Node* addSquare(engine::Node* parent, int tag, engine::Vec2 at, float half, uint32_t category,
                            uint32_t contactTest, float degrees = 0) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        node->setContentSize({2 * half, 2 * half});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(at);
        node->setRotation(degrees);
        engine::PhysicsBody* body =
            engine::PhysicsBody::createPolygon({{-half, -half}, {half, -half}, {half, half}, {-half, half}});
        body->setCategoryBitmask(category);
        body->setContactTestBitmask(contactTest);
        node->addComponent(body);
        parent->addChild(node);
        return node;
    }

    engine::Scene* scene = nullptr;
    engine::PhysicsWorld* world = nullptr;
    engine::Node* board = nullptr; // 300 × 300, centred at (200, 300)
};

} // namespace physics_test
