// Shared fixture of the core tests: a clean director before and after each test, a running scene, and
// a fixed-step clock.
#pragma once

#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace coretest {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        engine::MainQueue::shared().drain();
        engine::AutoreleasePool::current().drain();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override {
        director().reset();
        engine::MainQueue::shared().drain();
        engine::AutoreleasePool::current().drain();
    }
    static engine::Director& director() { return engine::Director::getInstance(); }
    // Runs `frames` frame steps of dt seconds.
    static void run(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            director().step(dt);
        }
    }
    engine::Node* addNode(engine::Node* parent = nullptr, int z = 0) {
        engine::Node* n = engine::Node::create();
        (parent ? parent : scene)->addChild(n, z);
        return n;
    }

    engine::Scene* scene = nullptr;
};

} // namespace coretest
