// The screen driver itself: what it finds, how its touches land, its bounded wait and what it reads
// back from the drawn frame, on a frame whose visible area does not start at the origin.
#include "ScreenDriver.h"

#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenDriverTest, FindsTapsWaitsAndReadsWhatWasDrawn) {
    screen_test::ScreenDriver screen({720, 1280});
    ContainerScene* scene = screen.runScene();
    EXPECT_GT(engine::Director::getInstance().getVisibleOrigin().y, 0) << "a frame taller than the design";
    kp::Button* button = kp::Button::create("button_bg_blue.png");
    button->setName("okButton");
    button->setTag(42);
    button->setTitleText("OK");
    button->setPosition(engine::Director::getInstance().getVisibleOrigin() + engine::Vec2{100, 100});
    int taps = 0;
    button->addClickEventListener([&](engine::Widget*) { ++taps; });
    engine::Label* hidden = engine::Label::createWithSystemFont("hidden", "", 20);
    hidden->setVisible(false);
    scene->addChild(button);
    scene->addChild(hidden);

    EXPECT_EQ(screen.find("okButton"), button);
    EXPECT_EQ(screen.findByTag(42), button);
    EXPECT_EQ(screen.findByText("OK")->getParent()->getParent(), button)
        << "the title's text inside its kp::Label";
    EXPECT_EQ(screen.find("nothing"), nullptr);
    EXPECT_FALSE(screen.tap(nullptr));

    ASSERT_TRUE(screen.tap(button));
    EXPECT_EQ(taps, 1);
    screen.tapAndMoveAway(button);
    EXPECT_EQ(taps, 1) << "ended outside: no tap";

    screen.step();
    EXPECT_TRUE(screen.wasDrawn("OK"));
    EXPECT_FALSE(screen.wasDrawn("hidden"));
    EXPECT_FALSE(screen_test::ScreenDriver::isShown(hidden));

    int frames = 0;
    EXPECT_TRUE(screen.waitUntil([&] { return ++frames == 5; }));
    EXPECT_FALSE(screen.waitUntil([] { return false; }, 0.05));
}

} // namespace
