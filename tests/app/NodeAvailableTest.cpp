/*
 * Checks the registry that keeps late asynchronous answers away from windows that have left the
 * stage. A window enters its address in onEnter and removes it in onExit; a guarded completion
 * runs its body only while the address is present. The registry is shared by the process, so each
 * test takes its node out again before it ends.
 */
#include "scene/NodeAvailable.h"

#include "engine/core/Director.h"
#include "modal/Mask.h"
#include "scene/ContainerScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(NodeAvailable, IsASetOfAddressesNotACount) {
    engine::RefPtr<engine::Node> node(engine::Node::create());
    auto* registry = NodeAvailable::getInstance();
    EXPECT_EQ(registry, NodeAvailable::getInstance());
    EXPECT_FALSE(registry->isAvilable(node.get()));
    registry->enter(node.get());
    registry->enter(node.get());
    EXPECT_TRUE(registry->isAvilable(node.get()));
    registry->exit(node.get());
    EXPECT_FALSE(registry->isAvilable(node.get())) << "entered twice, exited once: gone";
    registry->exit(node.get()); // absent: no effect
    registry->enter(node.get());
    EXPECT_TRUE(registry->isAvilable(node.get())) << "available again after re-entering";
    registry->exit(node.get());
    engine::AutoreleasePool::current().drain();
}

// A window that registers while on stage, as every node starting asynchronous work does.
struct ProbeWindow : kp::Mask {
    static ProbeWindow* create() { return engine::createObject<ProbeWindow>(); }
    // The base class runs first, so the window is registered only after its own entry is done.
    void onEnter() override {
        Mask::onEnter();
        NodeAvailable::getInstance()->enter(this);
    }
    void onExit() override {
        Mask::onExit();
        NodeAvailable::getInstance()->exit(this);
    }
    int answers = 0;
};

TEST(NodeAvailable, AnAnswerArrivingAfterItsWindowClosedChangesNothing) {
    auto& director = engine::Director::getInstance();
    director.reset();
    director.runWithScene(ContainerScene::create());

    ProbeWindow* window = ProbeWindow::create();
    ContainerScene::showNode(window);
    // The lambda holds a bare pointer; the guard is what keeps the window alive until the
    // completion is destroyed.
    std::function<void(bool, int)> completion =
        NodeAvailable::guard(window, [window](bool ok, int value) { window->answers += ok ? value : 0; });
    completion(true, 2);
    EXPECT_EQ(window->answers, 2) << "on stage: the answer is applied";

    ContainerScene::dismiss(window);
    // Draining drops the references still waiting in the pool, so the count below shows real
    // holders only.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(window->referenceCount(), 1u) << "only the pending completion holds the closed window";
    completion(true, 5);
    EXPECT_EQ(window->answers, 2) << "closed: the late answer is dropped";
    EXPECT_FALSE(NodeAvailable::getInstance()->isAvilable(window));

    completion = nullptr; // the last hold goes with the completion
    director.reset();
    engine::AutoreleasePool::current().drain();
}

} // namespace
