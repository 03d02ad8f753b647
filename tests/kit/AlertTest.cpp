// The toast: its shared look, the box around the text, its time on screen, the callback once before
// it goes, a null parent, and touches that pass through it.
#include "kit/Alert.h"

#include "ScreenDriver.h"
#include "engine/core/Director.h"
#include "engine/graphics/ColorLayer.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "kit/Label.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a 720 by 1280 screen with a running scene. Time moves only when a test steps or
// advances the screen, so durations can be checked without waiting for them.
class AlertTest : public ::testing::Test {
  protected:
    void SetUp() override { scene = screen.runScene(); }
    // The appearance is shared by toasts across tests. One test sets its duration to 2 seconds,
    // and without this reset the timings of the tests after it would be wrong.
    void TearDown() override { kp::Alert::appearance()->setDuration(1.0f); }

    screen_test::ScreenDriver screen{{720, 1280}};
    ContainerScene* scene = nullptr;
};

TEST_F(AlertTest, TheFailureToastIsWhiteOnABlackBoxFortyLargerCentredAndGoneAfterOneSecond) {
    kp::Alert* toast = kp::Alert::alert("Error, please try again.", scene);
    ASSERT_NE(toast, nullptr);
    kp::Label* label = toast->getLabel();
    engine::Label* text = label->getLabelImpl();
    EXPECT_EQ(text->getTextColor(), (engine::Color4B{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(text->getSystemFontSize(), 20);
    EXPECT_EQ(label->getBackgroundColor(), (engine::Color4B{0, 0, 0, 255}));
    // The box is 40 larger than the text on each axis: a text 200 by 24 gets a box of 240 by 64.
    EXPECT_EQ(label->getContentSize().width, text->getContentSize().width + 40);
    EXPECT_EQ(label->getContentSize().height, text->getContentSize().height + 40);
    EXPECT_EQ(label->getColorLayer()->getContentSize(), label->getContentSize());
    auto& director = engine::Director::getInstance();
    // The visible area need not begin at zero, so its origin is part of the centre.
    const engine::Vec2 centre =
        director.getVisibleOrigin() +
        engine::Vec2{director.getVisibleSize().width / 2, director.getVisibleSize().height / 2};
    EXPECT_EQ(label->getPosition(), centre);
    EXPECT_EQ(toast->getLocalZOrder(), 10000);
    EXPECT_EQ(toast->getContentSize(), director.getVisibleSize());

    // One frame has to be drawn before wasDrawn can find the text.
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("Error, please try again."));
    screen.advance(0.95);
    EXPECT_EQ(toast->getParent(), scene) << "still up just before 1.0 s";
    screen.advance(0.1);
    // The toast has left the scene and may be freed, so the test looks for its text and no longer
    // touches the pointer.
    EXPECT_EQ(screen.findByText("Error, please try again."), nullptr);
}

TEST_F(AlertTest, TheCallbackRunsOnceAfterTheToastTurnedInvisibleAndBeforeItLeaves) {
    int calls = 0;
    bool invisibleAndAttached = false;
    // The reference keeps the toast alive after it leaves the scene, for the last check. The
    // callback may use the variable although it is still being initialised here, because it runs
    // later, during advance.
    engine::RefPtr<kp::Alert> toast(kp::Alert::alert("Done", scene, [&] {
        ++calls;
        invisibleAndAttached = toast->getOpacity() == 0 && toast->getParent() == scene;
    }));
    // Three seconds is well past the toast's one second, so a repeated callback would be counted
    // too.
    screen.advance(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(invisibleAndAttached);
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(AlertTest, ANullParentShowsNothingAndNeverCallsBack) {
    int calls = 0;
    EXPECT_EQ(kp::Alert::alert("nowhere", nullptr, [&] { ++calls; }), nullptr);
    // Time still has to pass, since a callback scheduled by mistake would come only after the
    // toast's duration.
    screen.advance(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(screen.findByText("nowhere"), nullptr);
}

TEST_F(AlertTest, TheAppearanceDurationAppliesToLaterToastsOnly) {
    kp::Alert* before = kp::Alert::alert("before", scene);
    kp::Alert::appearance()->setDuration(2.0f);
    kp::Alert* after = kp::Alert::alert("after", scene);
    // A toast takes its duration when it is created. This one keeps 1 second although the shared
    // value has changed since.
    EXPECT_FLOAT_EQ(before->getDuration(), 1.0f);
    EXPECT_FLOAT_EQ(after->getDuration(), 2.0f);
    // At 1.5 seconds the first toast (1.0) is over and the second (2.0) is not. The further 0.6
    // makes 2.1 and ends the second as well.
    screen.advance(1.5);
    EXPECT_EQ(screen.findByText("before"), nullptr);
    EXPECT_NE(screen.findByText("after"), nullptr);
    screen.advance(0.6);
    EXPECT_EQ(screen.findByText("after"), nullptr);
}

TEST_F(AlertTest, AToastLetsTapsThroughToWhatLiesBeneath) {
    engine::Button* below = engine::Button::create();
    below->setContentAdaptation(false);
    below->setAnchorPoint({0, 0});
    // The button is made large enough to lie under the centre of the screen, where the toast's
    // label appears.
    below->setContentSize({375, 812});
    int taps = 0;
    below->addClickEventListener([&](engine::Widget*) { ++taps; });
    scene->addChild(below);
    screen.tap(below);
    // Shows that the button reacts with nothing above it; otherwise a missing second tap would
    // prove nothing about the toast.
    ASSERT_EQ(taps, 1);
    kp::Alert* toast = kp::Alert::alert("Wait a moment", scene);
    screen.tap(toast->getLabel());
    EXPECT_EQ(taps, 2);
}

TEST_F(AlertTest, AToastWhoseParentLeavesFirstNeverCallsBack) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    int calls = 0;
    kp::Alert::alert("gone", holder, [&] { ++calls; });
    // The toast leaves together with its parent, before its second is up, so its remaining steps,
    // the callback included, must not run.
    holder->removeFromParent();
    screen.advance(2);
    EXPECT_EQ(calls, 0);
}

// The box's corners in world points, and the visible area's.
engine::Rect worldBox(const kp::Label* label) {
    // Converting two opposite corners, and not just reading the size, takes in the position and
    // scale of the nodes above the label.
    const engine::Size size = label->getContentSize();
    const engine::Vec2 low = label->convertToWorldSpace({0, 0});
    const engine::Vec2 high = label->convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Uses no fixture, because each screen shape needs a driver of its own, built inside the loop.
TEST(AlertFit, ALongToastWrapsInsideTheVisibleWidthOnEveryScreenShape) {
    for (const engine::Size frame :
         {engine::Size{375, 812}, engine::Size{720, 1280}, engine::Size{1080, 2520}}) {
        screen_test::ScreenDriver screen{frame};
        ContainerScene* scene = screen.runScene();
        kp::Alert* toast = kp::Alert::alert("You cannot use your own invitation code", scene);
        ASSERT_NE(toast, nullptr);
        screen.step();
        auto& director = engine::Director::getInstance();
        const engine::Vec2 origin = director.getVisibleOrigin();
        const engine::Size visible = director.getVisibleSize();
        const engine::Rect box = worldBox(toast->getLabel());
        EXPECT_GE(box.origin.x, origin.x) << frame.width << "x" << frame.height;
        EXPECT_LE(box.origin.x + box.size.width, origin.x + visible.width)
            << frame.width << "x" << frame.height;
        // More than one line shows that the width was kept by wrapping. The check of the drawn
        // text below shows that no words were lost.
        EXPECT_GT(toast->getLabel()->getLabelImpl()->getLineCount(), 1u) << "wrapped, not cut";
        EXPECT_TRUE(screen.wasDrawn("You cannot use your own invitation code"));
    }
}

TEST(AlertFit, AToastOverAModalNodeIsCentredOnTheVisibleArea) {
    for (const engine::Size frame : {engine::Size{720, 1280}, engine::Size{1080, 2520}}) {
        screen_test::ScreenDriver screen{frame};
        screen.runScene();
        engine::Node* modal = engine::Node::create();
        // The modal node gets the size of the visible area, so that a toast placed inside it has a
        // real extent to be centred in.
        modal->setContentSize(engine::Director::getInstance().getVisibleSize());
        ContainerScene::showNode(modal);
        screen.step();
        kp::Alert* toast = kp::Alert::alert("Copied", modal);
        ASSERT_NE(toast, nullptr);
        auto& director = engine::Director::getInstance();
        const engine::Vec2 centre =
            director.getVisibleOrigin() +
            engine::Vec2{director.getVisibleSize().width / 2, director.getVisibleSize().height / 2};
        // The toast's position is relative to the modal node, so the comparison is made in world
        // points. Comparing the raw position would depend on where the modal lies.
        const engine::Rect box = worldBox(toast->getLabel());
        // The corners go through floating-point transforms, so the centre may differ from the
        // exact value by rounding.
        EXPECT_NEAR(box.origin.x + box.size.width / 2, centre.x, 0.01) << frame.width << "x" << frame.height;
        EXPECT_NEAR(box.origin.y + box.size.height / 2, centre.y, 0.01) << frame.width << "x" << frame.height;
    }
}

} // namespace
