// The system prompts on screen: the quit/back-home prompt with its handlers and events, the forced
// update that cannot be closed, and the network-error prompt raised once and lowered by identity.
#include "ScreenDriver.h"
#include "ScriptedPlatform.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScaleSprite.h"
#include "modal/Container.h"
#include "modal/Mask.h"
#include "model/Store.h"
#include "prompts/BackWindow.h"
#include "prompts/NetErrorNode.h"
#include "prompts/NetErrorRule.h"
#include "prompts/UpdateNode.h"
#include "scene/ContainerScene.h"

#include <gtest/gtest.h>

namespace {

using Status = qn::Bridge::NetworkStatus;

// gtest builds a new fixture for each test, so each one starts with its own ScreenDriver and an
// empty container scene on screen.
class PromptsTest : public ::testing::Test {
  protected:
    void SetUp() override { scene = screen.runScene(); }
    // NetErrorRule is reached through static calls and outlives the fixture. Reporting a
    // connection here lowers a prompt that a test left up, while the screen still exists: TearDown
    // runs before the members are destroyed.
    void TearDown() override { NetErrorRule::networkStatusDidUpdate(Status::Connected); }
    kp::Container* container() const { return scene->getContainerNode(); }

    screen_test::ScreenDriver screen;
    // Refers to the scene made in SetUp. Tests that run another scene use the pointer runScene
    // returns from then on, and container() must not be called after that.
    ContainerScene* scene = nullptr;
};

TEST_F(PromptsTest, TheBackWindowLaysOutItsTwoButtonsAndHidesTheClose) {
    for (bool quit : {true, false}) {
        BackWindow* prompt = BackWindow::create(quit);
        ASSERT_NE(prompt, nullptr);
        ContainerScene::showNode(prompt);
        screen.step();
        EXPECT_TRUE(screen.wasDrawn(quit ? "Quit The Game?" : "Back To Home"));
        EXPECT_EQ(prompt->getBackground()->getContentSize(), (engine::Size{312, 169}));
        // The close button still exists on this window and is merely hidden, so the getter returns
        // a node.
        EXPECT_FALSE(prompt->getCloseButton()->isVisible());
        kp::Button* yes = prompt->getYesButton();
        kp::Button* no = prompt->getNoButton();
        EXPECT_EQ(yes->getContentSize(), (engine::Size{114, 42}));
        // YES hangs by its left edge at x = 28 and, being 114 wide, ends at 142. NO hangs by its
        // right edge at 312 - 28 = 284, which gives both sides the same margin. Both sit at y =
        // 84.5 - 30 = 54.5.
        EXPECT_EQ(yes->getPosition(), (engine::Vec2{28, 169 * 0.5f - 30}));
        EXPECT_EQ(no->getPosition(), (engine::Vec2{312 - 28, 169 * 0.5f - 30}));
        EXPECT_EQ(yes->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
        EXPECT_EQ(no->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
        EXPECT_EQ(yes->getTitleLabel()->getText(), "YES");
        EXPECT_EQ(yes->getTitleLabel()->getLabelImpl()->getTextColor(),
                  (engine::Color4B{255, 255, 255, 255}));
        EXPECT_FLOAT_EQ(no->getTitleLabel()->getLabelImpl()->getSystemFontSize(), 23);
        EXPECT_TRUE(screen.wasDrawn("YES") && screen.wasDrawn("NO"));
        // Empties the container, so the second round does not stack its prompt on the first.
        ContainerScene::dismiss();
    }
}

TEST_F(PromptsTest, YesAndNoRunTheirHandlersThenReportTheirEvents) {
    // The click events are read back from the development server's database, so this test needs a
    // running server and a login.
    ASSERT_TRUE(screen.startServer());
    ASSERT_TRUE(screen.signIn());
    struct Case {
        bool quit;
        const char* button;
        const char* event;
    };
    for (const Case& c :
         {Case{true, "yesButton", "quit_yes_click"}, Case{true, "noButton", "quit_no_click"},
          Case{false, "yesButton", "backhome_yes_click"}, Case{false, "noButton", "backhome_no_click"}}) {
        BackWindow* prompt = BackWindow::create(c.quit);
        std::string ran;
        // The prompt leaves closing to its handlers, so each one dismisses it as well as noting
        // that it ran.
        prompt->setResolveHandler([&] {
            ran = "resolve";
            ContainerScene::dismiss();
        });
        prompt->setRejectHandler([&] {
            ran = "reject";
            ContainerScene::dismiss();
        });
        ContainerScene::showNode(prompt);
        ASSERT_TRUE(screen.tap(screen.find(c.button))) << c.event;
        // Also shows that the other handler stayed silent or at least did not run last, since both
        // write to the same string.
        EXPECT_EQ(ran, std::string(c.button) == "yesButton" ? "resolve" : "reject") << c.event;
        EXPECT_FALSE(container()->isShowing()) << "the handler closed it";
        // The event arrives some time after the prompt is gone, so this steps frames until it is
        // stored. Events of earlier rounds stay in the table, but the four codes differ, so an old
        // one cannot satisfy a later case.
        EXPECT_TRUE(screen.waitForEvent(c.event)) << c.event;
    }
}

TEST_F(PromptsTest, NoOnTheQuitPromptClosesItAndLeavesTheSceneAsItWas) {
    // An ordinary node stands for the game; it must still be running after the prompt has been
    // refused.
    engine::Node* game = engine::Node::create();
    scene->addChild(game);
    BackWindow* prompt = BackWindow::create(true);
    prompt->setRejectHandler([] { ContainerScene::dismiss(); });
    ContainerScene::showNode(prompt);
    ASSERT_TRUE(screen.tap(screen.find("noButton")));
    EXPECT_FALSE(container()->isShowing());
    EXPECT_TRUE(game->isRunning());
    // Without handlers the prompt never closes itself.
    BackWindow* bare = BackWindow::create(false);
    ContainerScene::showNode(bare);
    // The result of the tap is not checked: what counts is that the prompt is still there
    // afterwards.
    screen.tap(screen.find("yesButton"));
    EXPECT_TRUE(bare->isRunning());
}

TEST_F(PromptsTest, TheUpdatePromptOpensTheLinkAndCannotBeClosed) {
    using Platform = testing_support::ScriptedPlatform;
    ASSERT_TRUE(Platform::start());
    // Set before the prompt is created, so it is in place whenever the prompt reads it.
    Store::getStore()->updateUrl = "http://127.0.0.1:7000/update";
    UpdateNode* prompt = UpdateNode::create();
    ASSERT_NE(prompt, nullptr);
    ContainerScene::showNode(prompt);
    screen.step();
    EXPECT_TRUE(screen.wasDrawn(UpdateNode::kMessage));
    EXPECT_EQ(prompt->getBackground()->getContentSize(), (engine::Size{312, 169}));
    // The label is centred at 312 / 2 = 156 and sits 27 below the top edge, at y = 142. Its lines
    // may be 312 - 72 = 240 wide.
    EXPECT_EQ(prompt->getMessageLabel()->getPosition(), (engine::Vec2{156, 169 - 27}));
    EXPECT_FLOAT_EQ(prompt->getMessageLabel()->getMaxLineWidth(), 312 - 72);
    EXPECT_EQ(prompt->getUpdateButton()->getContentSize(), (engine::Size{133, 42}));
    EXPECT_EQ(prompt->getUpdateButton()->getPosition(), (engine::Vec2{156, 35}));
    // Discards the calls recorded so far, so that the next takeCalls() shows only what the tap
    // caused.
    Platform::takeCalls();
    ASSERT_TRUE(screen.tap(screen.find("updateButton")));
    EXPECT_NE(Platform::takeCalls().find("openUrl http://127.0.0.1:7000/update"), std::string::npos);
    // Everywhere else: the dimmed area, the panel, the message.
    screen.tapAt({10, 10});
    screen.tapAt({187, 790});
    screen.tap(prompt->getMessageLabel());
    screen.tap(prompt->getBackground());
    // One second is 60 frames, which gives a closing that runs over several frames the time to
    // show.
    screen.advance(1);
    EXPECT_TRUE(prompt->isRunning());
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
}

TEST_F(PromptsTest, TheNetworkErrorPromptShowsItsMessageAndTurnsItsSpinner) {
    // The test never shows the prompt itself: reporting the loss makes the rule create it and put
    // it into the running scene.
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    NetErrorNode* prompt = NetErrorRule::prompt();
    ASSERT_NE(prompt, nullptr);
    screen.step();
    EXPECT_TRUE(screen.wasDrawn(NetErrorNode::kMessage));
    EXPECT_EQ(prompt->getMessageLabel()->getPosition(), (engine::Vec2{156, 169 - 30}));
    EXPECT_FLOAT_EQ(prompt->getMessageLabel()->getMaxLineWidth(), 312 - 84);
    EXPECT_GT(prompt->getMessageLabel()->getLineCount(), 1u) << "wrapped";
    // 55.5 is 37 plus half of the spinner's height of 37.
    EXPECT_EQ(prompt->getSpinner()->getPosition(), (engine::Vec2{156, 37 + 18.5f}));
    EXPECT_EQ(prompt->getSpinner()->getContentSize(), (engine::Size{37, 37}));
    // Measured instead of taken as 0, because the frame stepped above may already have turned the
    // spinner.
    const float before = prompt->getSpinner()->getRotation();
    screen.advance(0.25);
    // A quarter of a second is 15 frames, and 90 degrees in that time makes one turn a second, or
    // 6 degrees a frame. The tolerance of 1 degree therefore does not forgive a missing frame.
    EXPECT_NEAR(prompt->getSpinner()->getRotation() - before, 90, 1.0);
}

TEST_F(PromptsTest, LosingTheConnectionTwiceRaisesOnePromptAndRegainingWithoutOneDismissesNothing) {
    // An unrelated node lies at the bottom of the container, so a dismissal that takes whatever is
    // on top would be noticed.
    kp::Mask* other = kp::Mask::create();
    ContainerScene::showNode(other);
    NetErrorRule::networkStatusDidUpdate(Status::Connected); // nothing up: nothing dismissed
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    // The second report must find the prompt already up; two prompts would make the count 3.
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    EXPECT_EQ(container()->getSubnodesCount(), 2u);
    EXPECT_EQ(container()->getSubnode(1), NetErrorRule::prompt());
    NetErrorRule::networkStatusDidUpdate(Status::Connected);
    EXPECT_EQ(container()->getSubnodesCount(), 1u);
    // The node that was there before is the one left over, and it has to be visible again or
    // still.
    EXPECT_EQ(container()->getSubnode(0), other);
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(NetErrorRule::isPromptUp());
}

TEST_F(PromptsTest, RegainingTheConnectionLowersThePromptEvenWithAnotherNodeAboveIt) {
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    NetErrorNode* prompt = NetErrorRule::prompt();
    BackWindow* above = BackWindow::create(true); // the player pressed back meanwhile
    ContainerScene::showNode(above);
    // The prompt is now at index 0 with the back window above it, so removing the topmost node
    // would take the wrong one.
    NetErrorRule::networkStatusDidUpdate(Status::Connected);
    ASSERT_EQ(container()->getSubnodesCount(), 1u);
    EXPECT_EQ(container()->getSubnode(0), above) << "the prompt went, not the node above it";
    EXPECT_TRUE(above->isVisible());
    EXPECT_FALSE(prompt->isRunning());
}

TEST_F(PromptsTest, APromptThatWentWithItsSceneIsRaisedAgainInTheNext) {
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    ASSERT_TRUE(NetErrorRule::isPromptUp());
    ContainerScene* next = screen.runScene(); // the loading scene replaced by the game, say
    // The rule notices that its prompt left with the old scene although no connection was reported
    // in between; otherwise the next loss would be taken for a repeat and raise nothing.
    EXPECT_FALSE(NetErrorRule::isPromptUp());
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    EXPECT_EQ(next->getContainerNode()->getSubnodesCount(), 1u);
}

TEST_F(PromptsTest, WithoutAContainerSceneNoPromptIsRaisedAndTheNextLossTriesAgain) {
    // A plain Scene has no container to put a prompt into.
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    EXPECT_FALSE(NetErrorRule::isPromptUp());
    ContainerScene* scene2 = screen.runScene();
    // The earlier loss raised nothing and must not count as handled, so the same status reported
    // again raises the prompt now.
    NetErrorRule::networkStatusDidUpdate(Status::NotConnected);
    EXPECT_EQ(scene2->getContainerNode()->getSubnodesCount(), 1u);
}

} // namespace
