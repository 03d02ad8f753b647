// The confirmation window: its message for each reason (any other value reads as the first), its
// hidden close button and the OK button that closes it through the modal container.
#include "features/exchange/CongratulationWindow.h"

#include "ScreenDriver.h"
#include "engine/graphics/Label.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "kit/ScaleSprite.h"
#include "modal/Container.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

using For = CongratulationWindow::For;

// Gives both tests a running scene and two different bonus amounts, 300 for Invited and 500 for
// Shared, so a message built from the wrong store field would show the wrong number.
class CongratulationWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = screen.runScene();
        Store::getStore()->invitationCodeBonus = 300;
        Store::getStore()->inviteBonus = 500;
    }

    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
};

TEST_F(CongratulationWindowTest, EachReasonShowsItsMessageAndAnyOtherValueTheFirst) {
    struct Case {
        For reason;
        const char* message;
    };
    // The two casts pass values that must fall back to the Invited text, so the 300 has to appear
    // for 3 and for -1 as well.
    for (const Case& c : {
             Case{For::Invited, "300 diamonds rewards for Invited"},
             Case{For::Shared, "500 diamonds will send to you when your friend successfully join the game!"},
             Case{For::Ordered,
                  "We have received your order, gifts will send to your email about 5 to 7 days"},
             Case{static_cast<For>(3), "300 diamonds rewards for Invited"},
             Case{static_cast<For>(-1), "300 diamonds rewards for Invited"},
         }) {
        CongratulationWindow* window = CongratulationWindow::create(c.reason);
        ASSERT_NE(window, nullptr);
        // The order matters: the window is shown, a step draws the frame that wasDrawn looks at,
        // and the dismiss at the end empties the container so the next case does not stack on this
        // one.
        ContainerScene::showNode(window);
        screen.step();
        EXPECT_EQ(window->getMessageLabel()->getString(), c.message);
        EXPECT_TRUE(screen.wasDrawn(c.message));
        EXPECT_TRUE(screen.wasDrawn("Congratulations"));
        ContainerScene::dismiss();
        screen.step();
    }
}

// The line width is the panel's 312 less 80, which is 232, and the label sits at 273 - 92 = 181.
// The Ordered text is too long for one such line, so it has to wrap.
TEST_F(CongratulationWindowTest, OnlyOkClosesItAndTheMessageWrapsInsideThePanel) {
    CongratulationWindow* window = CongratulationWindow::create(For::Ordered);
    ContainerScene::showNode(window);
    screen.step();
    EXPECT_EQ(window->getBackground()->getContentSize(), (engine::Size{312, 273}));
    EXPECT_FALSE(window->getCloseButton()->isVisible());
    engine::Label* message = window->getMessageLabel();
    EXPECT_FLOAT_EQ(message->getMaxLineWidth(), 312 - 80);
    EXPECT_GT(message->getLineCount(), 1u);
    EXPECT_EQ(message->getPosition(), (engine::Vec2{156, 273 - 92}));
    EXPECT_EQ(window->getOkButton()->getPosition(), (engine::Vec2{156, 29}));
    EXPECT_EQ(window->getOkButton()->getContentSize(), (engine::Size{114, 42}));

    screen.tap(window->getCloseButton()); // hidden: a touch there closes nothing
    screen.step();
    // An ASSERT, because if the window were already gone the tap on OK below would prove nothing.
    ASSERT_EQ(scene->getContainerNode()->getSubnodesCount(), 1u);
    ASSERT_TRUE(screen.tap(screen.find(CongratulationWindow::kOkButtonName)));
    screen.step();
    EXPECT_EQ(scene->getContainerNode()->getSubnodesCount(), 0u);
}

} // namespace
