/*
 * Checks the scene that carries a modal container: where the container sits, how windows are
 * stacked and removed through the static calls, and who receives the back button. Those static
 * calls act on whatever scene the Director is running, so the tests run a scene first and then
 * look into its container. With no scene running, or one of another kind, the same calls must do
 * nothing. The Director and the physics factory are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "scene/ContainerScene.h"

#include "engine/core/Director.h"
#include "engine/core/PhysicsStepper.h"
#include "engine/graphics/ColorLayer.h"
#include "modal/Container.h"
#include "modal/Mask.h"
#include "scene/NodeAvailable.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class SceneFixture : public ::testing::Test {
  protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override {
        // The factory is set on the class, not on a scene, so one installed by a test would
        // otherwise still be there for the next.
        engine::Scene::setPhysicsFactory(nullptr);
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::current().drain();
    }
};

using ContainerSceneTest = SceneFixture;

TEST_F(ContainerSceneTest, TheContainerSitsAboveEverythingAtZ10000) {
    ContainerScene* scene = ContainerScene::create();
    ASSERT_NE(scene, nullptr);
    kp::Container* container = scene->getContainerNode();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getParent(), scene);
    EXPECT_EQ(container->getLocalZOrder(), ContainerScene::kContainerZOrder);
    // The container was added when the scene was created, so insertion order alone would leave it
    // first. It can be last only through its z order, which has to beat even 9999.
    scene->addChild(engine::Node::create(), 9999);
    scene->addChild(engine::Node::create());
    EXPECT_EQ(scene->getChildren().back(), container);
}

// The least a physics module must supply for the physics initialiser to succeed; the world is null
// because the test never reads it.
struct FakeStepper : engine::PhysicsStepper {
    void step(float) override {}
    engine::PhysicsWorld* world() override { return nullptr; }
};

TEST_F(ContainerSceneTest, ThePhysicsInitialiserAddsOneContainerAndFailsWithoutPhysics) {
    EXPECT_EQ(ContainerScene::createWithPhysics(), nullptr) << "no physics module installed";
    engine::Scene::setPhysicsFactory([](engine::Scene&) { return std::make_unique<FakeStepper>(); });
    ContainerScene* scene = ContainerScene::createWithPhysics();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getPhysicsStepper(), nullptr);
    ASSERT_NE(scene->getContainerNode(), nullptr);
    // A count of one shows that the physics path does not add a second container.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ContainerSceneTest, ShowNodeSizesToTheVisibleAreaAndStacksInTheRunningScene) {
    auto& director = engine::Director::getInstance();
    director.setFrameSize({1080, 2340});
    ContainerScene* scene = ContainerScene::create();
    director.runWithScene(scene);
    kp::Mask* first = kp::Mask::create();
    kp::Mask* second = kp::Mask::create();
    ContainerScene::showNode(first);
    ContainerScene::showNode(second);
    EXPECT_EQ(first->getContentSize(), director.getVisibleSize());
    EXPECT_EQ(first->getColorLayer()->getContentSize(), director.getVisibleSize());
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 2u);
    // Only the top of the stack is visible: showing the second mask hid the first, which stays in
    // the container.
    EXPECT_FALSE(first->isVisible());

    // Passing a node removes that one even from under another, and the top one stays; without an
    // argument the top one goes.
    ContainerScene::dismiss(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(second->isVisible());
    ContainerScene::dismiss();
    EXPECT_FALSE(scene->getContainerNode()->isShowing());
    ContainerScene::dismiss(); // nothing shown: nothing happens
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 0u);
}

TEST_F(ContainerSceneTest, WithoutAContainerSceneRunningNothingIsShown) {
    auto& director = engine::Director::getInstance();
    // The node never gets a parent to own it, so the test holds the reference.
    engine::RefPtr<engine::Node> node(engine::Node::create());
    ContainerScene::showNode(node.get()); // no scene at all
    EXPECT_EQ(node->getParent(), nullptr);

    director.runWithScene(engine::Scene::create()); // a scene of another kind, as during a change
    ContainerScene::showNode(node.get());
    ContainerScene::dismiss();
    ContainerScene::dismiss(node.get());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getContentSize(), (engine::Size{0, 0})) << "not even resized";
}

TEST_F(ContainerSceneTest, ModalNodesGoAwayWithTheirScene) {
    auto& director = engine::Director::getInstance();
    director.runWithScene(ContainerScene::create());
    // Keeps the mask readable after its scene has been replaced.
    engine::RefPtr<kp::Mask> modal(kp::Mask::create());
    ContainerScene::showNode(modal.get());
    EXPECT_TRUE(modal->isRunning());
    director.replaceScene(ContainerScene::create());
    EXPECT_FALSE(modal->isRunning());
    auto* next = dynamic_cast<ContainerScene*>(director.getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->getContainerNode()->isShowing());
}

struct BackCountingScene : ContainerScene {
    static BackCountingScene* create() { return engine::createObject<BackCountingScene>(); }
    void physicalBackButtonDidTap() override { ++presses; }
    int presses = 0;
};

TEST_F(ContainerSceneTest, BackButtonReachesOnlyTheRunningContainerScene) {
    auto& director = engine::Director::getInstance();
    ContainerScene::routeBackButton(); // no scene: ignored

    // Held so that the count can still be read once the scene has been replaced twice.
    engine::RefPtr<BackCountingScene> counting(BackCountingScene::create());
    director.runWithScene(counting.get());
    ContainerScene::routeBackButton();
    EXPECT_EQ(counting->presses, 1);

    director.replaceScene(ContainerScene::create()); // a scene that does nothing with it (loading)
    ContainerScene::routeBackButton();
    director.replaceScene(engine::Scene::create()); // not a ContainerScene (a transition)
    ContainerScene::routeBackButton();
    EXPECT_EQ(counting->presses, 1);
}

} // namespace
