/*
 * Checks a dimming layer that blocks touches: its two children and their geometry, which touches
 * it stops, and that content placed on it is served first. The fixture runs a bare scene on the
 * shared director and sends touches straight to the event dispatcher, so no test has to run a
 * frame. A listener on a node beneath the mask counts what gets through, and a swallowing listener
 * on a child of the mask shows who is asked before the catcher.
 */
#include "modal/Mask.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchListener.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

class MaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& director = engine::Director::getInstance();
        // The director is shared by the whole process, so each test clears what an earlier one may
        // have left before running its own scene.
        director.reset();
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        // No frame runs in these tests, so the autorelease pool has to be emptied by hand; the
        // director lets go of the scene first.
        engine::AutoreleasePool::current().drain();
    }

    // A full-screen listener beneath everything: counts the touches that reach it.
    int* addFloorCounter() {
        auto* floor = engine::Node::create();
        floor->setContentSize({375, 812});
        // At z -1 the floor lies beneath a mask added later at the default z, so it gets only the
        // touches that the mask lets pass.
        scene->addChild(floor, -1);
        auto* listener = engine::TouchListener::create();
        listener->onBegan = [this](engine::Touch&) {
            ++floorTouches;
            return true;
        };
        engine::Director::getInstance().getEventDispatcher().addNodeListener(listener, floor);
        return &floorTouches;
    }

    void tap(engine::Vec2 at) {
        auto& events = engine::Director::getInstance().getEventDispatcher();
        // Began and ended carry the same touch id, which makes them one touch, and the same point,
        // which makes it a tap.
        events.touchBegan(1, at);
        events.touchEnded(1, at);
    }

    engine::Scene* scene = nullptr;
    int floorTouches = 0;
};

TEST_F(MaskTest, DimmingLayerAndCatcherFollowTheSizeInThatOrder) {
    kp::Mask* mask = kp::Mask::create();
    ASSERT_NE(mask, nullptr);
    // The order matters: the catcher comes after the dimming layer, and content added later comes
    // after both.
    ASSERT_EQ(mask->getChildrenCount(), 2u);
    EXPECT_EQ(mask->getChildren()[0], mask->getColorLayer());
    EXPECT_EQ(mask->getChildren()[1], static_cast<engine::Node*>(mask->getTouchCatcher()));
    EXPECT_FALSE(mask->getTouchCatcher()->hasNormalImage()) << "a blank button";
    EXPECT_EQ(mask->getColorLayer()->getColor4B(), (engine::Color4B{0, 0, 0, 204}));

    mask->setContentSize({200, 400});
    EXPECT_EQ(mask->getColorLayer()->getContentSize(), (engine::Size{200, 400}));
    EXPECT_EQ(mask->getTouchCatcher()->getContentSize(), (engine::Size{200, 400}));
    // The catcher is placed by its centre, half of 200 × 400, so its box covers the mask exactly
    // from the origin.
    EXPECT_EQ(mask->getTouchCatcher()->getPosition(), (engine::Vec2{100, 200}));
    EXPECT_EQ(mask->getTouchCatcher()->getBoundingBox(), engine::Rect(0, 0, 200, 400));

    kp::Mask* tinted = kp::Mask::create({10, 20, 30, 40});
    EXPECT_EQ(tinted->getColorLayer()->getColor4B(), (engine::Color4B{10, 20, 30, 40}));
}

TEST_F(MaskTest, TouchesOnTheDimmedAreaGoNowhereAndNothingBeneathGetsThem) {
    addFloorCounter();
    kp::Mask* mask = kp::Mask::create();
    // The origin is at the bottom, so the mask covers y from 0 to 406: the tap at 100 hits it and
    // the one at 700 passes above it.
    mask->setContentSize({375, 406}); // the lower half of the screen
    scene->addChild(mask);

    tap({100, 100});
    EXPECT_EQ(floorTouches, 0) << "inside the mask: swallowed";
    // A tap on the dimmed area does not close the mask either.
    EXPECT_TRUE(mask->isRunning());
    tap({100, 700});
    EXPECT_EQ(floorTouches, 1) << "outside the mask: reaches what lies beneath";
}

TEST_F(MaskTest, ContentAddedBySubclassesGetsTouchesBeforeTheCatcher) {
    kp::Mask* mask = kp::Mask::create();
    mask->setContentSize({375, 812});
    scene->addChild(mask);
    auto* button = engine::Node::create();
    button->setContentSize({375, 812});
    // The child covers the same area as the catcher and is added after it at the same z, so it
    // must be offered the touch first.
    mask->addChild(button);
    int presses = 0;
    auto* listener = engine::TouchListener::create();
    listener->setSwallowsTouches(true);
    listener->onBegan = [&](engine::Touch&) {
        ++presses;
        return true;
    };
    engine::Director::getInstance().getEventDispatcher().addNodeListener(listener, button);
    tap({50, 50});
    EXPECT_EQ(presses, 1);
}

} // namespace
