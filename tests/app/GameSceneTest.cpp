// The main game scene against the development server: its layers, the unread messages, the check-in
// and the invitation prompt on entering, the navigation with "Not open", the back button by state, and
// the switch between the home screen and a round.
#include "app/main/GameScene.h"

#include "Database.h"
#include "DevServer.h"
#include "ShellFixture.h"
#include "app/AppDelegate.h"
#include "app/loading/LoadingScene.h"
#include "app/main/GameFgNode.h"
#include "app/main/UnreadMessages.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Director.h"
#include "features/account/SettingWindow.h"
#include "features/invite/InviteScene.h"
#include "features/invite/InviteWindow.h"
#include "features/shop/ShopScene.h"
#include "game/backdrop/GameBgNode.h"
#include "game/backdrop/LevelIndicator.h"
#include "game/round/GameNode.h"
#include "kit/AdSimulation.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "modal/Container.h"
#include "model/Player.h"
#include "prompts/BackWindow.h"

namespace {

using screen_test::ScreenDriver;

// Fixture for a real main game scene talking to the development server. SetUp puts the
// process-wide state into a known form, then a test calls enterHome(), or signs in by itself,
// changes the player or the store and calls runHome(). The modal helpers look at the scene running
// at that moment.
class GameSceneTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        AppDelegate::installRoutes();
        // Has to follow installRoutes(), which registers the real screens; in the other order they
        // would come back. The destination routes are not cleared here, and a test replaces those
        // it wants to count.
        Navigator::getInstance().clearScreens(); // the tests register stand-ins where they need a screen
        // The loading scene has loaded the shared atlases before any main game scene exists.
        for (const char* atlas : LoadingScene::atlases()) {
            ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas(atlas));
        }
        // The prompt is remembered for the whole process, so without the reset only the first test
        // to enter the home screen could see it.
        GameScene::resetInvitationPromptForTesting();
        // With the check-in marked as done, no check-in window stacks up over the screen under
        // test. The test of that window sets this to false before entering.
        Store::getStore()->checkedIn = true;
    }
    // The development server, a guest signed in, and a new main game scene running.
    GameScene* enterHome() {
        startServer();
        EXPECT_TRUE(screen.signIn());
        // An empty inviter is what makes the invitation prompt due. It has to be set before
        // runHome(), because the scene decides on entering.
        User::getUser()->inviterUid.clear();
        return runHome();
    }
    // Separate from enterHome() so that a test can change the player, the store or the database
    // between signing in and entering the home screen.
    GameScene* runHome() {
        GameScene* scene = GameScene::create();
        EXPECT_NE(scene, nullptr);
        screen.runScene(scene);
        return scene;
    }
    // Looked up on each call, so the helpers built on it follow a change of scene, such as the new
    // home screen after Navigator::goHome().
    GameScene* scene() const { return GameScene::running(); }
    kp::Container* modal() const { return scene()->getContainerNode(); }
    // The last subnode is the one on top. The check for an empty container comes first because the
    // count minus one would wrap around at zero.
    engine::Node* topModal() const {
        return modal()->isShowing() ? modal()->getSubnode(modal()->getSubnodesCount() - 1) : nullptr;
    }
    // Gives an empty string when no window is open, so a comparison with a window's name then
    // fails instead of reading a null node.
    std::string topName() const { return topModal() != nullptr ? topModal()->getName() : ""; }
    // Looks through all the alerts on the screen, since more than one can be up at a time, and
    // wants the exact text.
    bool toastShown(const std::string& text) const {
        for (engine::Node* n : screen.findAll([](engine::Node* n) { return dynamic_cast<kp::Alert*>(n); })) {
            if (static_cast<kp::Alert*>(n)->getLabel()->getText() == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GameSceneTest, TheThreeLayersAreStackedInOrderBelowTheModalContainer) {
    GameScene* home = enterHome();
    ASSERT_NE(home, nullptr);
    const auto& children = home->getChildren();
    std::vector<engine::Node*> layers;
    for (engine::Node* child : children) {
        // The container is a child of the scene as well; left in, it would make a fourth layer.
        if (child != home->getContainerNode()) {
            layers.push_back(child);
        }
    }
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0], home->getGameBgNode());
    EXPECT_EQ(layers[1], home->getGameNode());
    EXPECT_EQ(layers[2], home->getGameFgNode());
    EXPECT_EQ(home->getContainerNode()->getLocalZOrder(), ContainerScene::kContainerZOrder);
    for (engine::Node* layer : layers) {
        EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance().getVisibleSize());
        EXPECT_EQ(layer->getPosition(), engine::Director::getInstance().getVisibleOrigin());
    }
    EXPECT_NE(home->getPhysicsWorld(), nullptr);
    EXPECT_EQ(home->getGameNode()->getHost(), home);
    EXPECT_TRUE(contains(platformReports(), "GameHome"));
}

// A new account has one "CONGRATULATIONS" message worth 50 diamonds: reading it pays them.
TEST_F(GameSceneTest, CongratulationsMessagesAreReadAndTheDiamondsRefreshed) {
    enterHome();
    // The balance changes only after answers from the server have come in, so the test runs frames
    // until it does instead of checking at once.
    ASSERT_TRUE(screen.waitUntil([] { return Player::getPlayer()->diamonds == 50; }, 15));
    EXPECT_EQ(screen.server()->withDatabase([](devserver::Database& db) {
        return db.row("SELECT COUNT(*) FROM messages WHERE read = 0", {})->integer(0);
    }),
              0);
}

TEST_F(GameSceneTest, WithNoCongratulationsMessageTheReadIsSentWithAnEmptyIdList) {
    startServer();
    ASSERT_TRUE(screen.signIn());
    // Changes only the letter case of the new account's one message. The title match is exact, so
    // this message no longer counts as a congratulation.
    screen.server()->withDatabase([](devserver::Database& db) {
        db.run("UPDATE messages SET title = 'Congratulations'", {});
        return 0;
    });
    std::vector<std::string> log;
    // Installed before the scene runs, because entering the home screen is what sends the requests
    // to be observed.
    Server::getServer()->setLogObserverForTesting([&](const std::string& line) { log.push_back(line); });
    // The account's balance is 0, so a starting value of 0 would prove nothing. From -5, reaching
    // 0 shows that an answer was applied.
    Player::getPlayer()->diamonds = -5; // until the read's answer brings the server's balance
    runHome();
    auto readSent = [&] {
        for (const std::string& line : log) {
            // Matches the end of the line: "/message/read" has 13 characters. The length is tested
            // first because the subtraction would wrap around on a shorter line.
            if (line.size() > 13 && line.compare(line.size() - 13, 13, "/message/read") == 0) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(screen.waitUntil(readSent, 15));
    // Its answer: nothing was read (no id was sent), and the balance it carries is still 0.
    ASSERT_TRUE(screen.waitUntil([] { return Player::getPlayer()->diamonds == 0; }, 15));
    // The message is still unread, so an empty id list does not mean "read everything".
    EXPECT_EQ(screen.server()->withDatabase([](devserver::Database& db) {
        return db.row("SELECT COUNT(*) FROM messages WHERE read = 0", {})->integer(0);
    }),
              1);

    // The filter on its own: the second title has a trailing space and is left out, and the ids of
    // the other two come back in their original order, 1 then 3.
    std::vector<Message> messages(3);
    messages[0].id = "1", messages[0].title = "CONGRATULATIONS";
    messages[1].id = "2", messages[1].title = "CONGRATULATIONS ";
    messages[2].id = "3", messages[2].title = "CONGRATULATIONS";
    EXPECT_EQ(unread_messages::congratulationIds(messages), (std::vector<std::string>{"1", "3"}));
}

TEST_F(GameSceneTest, TheInvitationPromptIsShownOncePerProcess) {
    // Registered before entering, because the prompt opens as the scene starts and not on a later
    // tap.
    registerStandIn(Navigator::Screen::InvitePrompt, "invitePrompt");
    enterHome();
    EXPECT_EQ(topName(), "invitePrompt");
    EXPECT_TRUE(GameScene::invitationPromptShown());
    // Builds a second main game scene in the same process while the player still has no inviter,
    // so only the remembered flag can hold the prompt back.
    ASSERT_TRUE(Navigator::goHome());
    screen.step();
    EXPECT_FALSE(modal()->isShowing()) << "the second home screen of the process shows no prompt";

    // A player with an inviter never sees it.
    GameScene::resetInvitationPromptForTesting();
    // The flag has just been reset, so now the inviter alone is what keeps the prompt away.
    User::getUser()->inviterUid = "AB";
    runHome();
    EXPECT_FALSE(modal()->isShowing());
}

TEST_F(GameSceneTest, CheckInAndInvitationPromptStackWithThePromptOnTop) {
    registerStandIn(Navigator::Screen::InvitePrompt, "invitePrompt");
    registerStandIn(Navigator::Screen::Checkin, "checkin");
    startServer();
    ASSERT_TRUE(screen.signIn());
    User::getUser()->inviterUid.clear();
    // Both conditions are set between signing in and entering: not checked in, and no inviter.
    // That makes both windows due on the same entry.
    Store::getStore()->checkedIn = false;
    runHome();
    ASSERT_EQ(modal()->getSubnodesCount(), 2u);
    EXPECT_EQ(modal()->getSubnode(0)->getName(), "checkin");
    EXPECT_EQ(topName(), "invitePrompt");
    // The check-in window waits in the stack but is hidden while the prompt covers it; dismissing
    // the prompt shows it again.
    EXPECT_FALSE(ScreenDriver::isShown(modal()->getSubnode(0)));
    ContainerScene::dismiss();
    EXPECT_EQ(topName(), "checkin");
    EXPECT_TRUE(ScreenDriver::isShown(topModal()));
}

TEST_F(GameSceneTest, TheShopIsNotOpenWithAOneCharacterInviter) {
    int shops = 0;
    // The counter takes the place of the real shop route, so an open shop shows up as a count
    // while the home scene keeps running for the next taps.
    Navigator::getInstance().setRoute(Navigator::Destination::Shop, [&] { ++shops; });
    GameScene* home = enterHome();
    // Set after enterHome(), which clears the inviter. The button reads it at the moment of the
    // tap, so the scene need not be built again.
    User::getUser()->inviterUid = "A";
    platformReports();
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kShopButtonName)));
    EXPECT_TRUE(toastShown(GameScene::kNotOpenText));
    EXPECT_EQ(shops, 0);
    EXPECT_EQ(scene(), home);
    EXPECT_FALSE(contains(platformReports(), "shop_btn_click"));

    // One character in two bytes is one character, as the invitation scene counts it (it shows the form).
    User::getUser()->inviterUid = "\xC3\xA9";
    // The inviter is now 2 bytes long but still 1 character, so a check on the byte length would
    // wrongly open the shop here.
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kShopButtonName)));
    EXPECT_EQ(shops, 0);
    EXPECT_EQ(scene(), home);

    User::getUser()->inviterUid = "AB";
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kShopButtonName)));
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(contains(platformReports(), "shop_btn_click"));
}

TEST_F(GameSceneTest, TheHomeScreenButtonsLeadToTheirDestinations) {
    int armories = 0, invites = 0;
    // Counting routes keep the home scene in place; with the real ones the first tap would leave
    // it and the second button would be gone.
    Navigator::getInstance().setRoute(Navigator::Destination::Armory, [&] { ++armories; });
    Navigator::getInstance().setRoute(Navigator::Destination::Invite, [&] { ++invites; });
    registerStandIn(Navigator::Screen::Wheel, "wheel");
    registerStandIn(Navigator::Screen::Offerwall, "offerwall");
    registerStandIn(Navigator::Screen::Settings, "settings");
    registerStandIn(Navigator::Screen::Profile, "profile");
    enterHome();
    platformReports();
    struct Case {
        const char* button;
        const char* shown;
        // An empty string stands for a button whose report is not checked.
        const char* event;
    };
    const Case cases[] = {{GameFgNode::kWheelButtonName, "wheel", "spin_btn_click"},
                          {GameFgNode::kGiftButtonName, "offerwall", ""},
                          {GameFgNode::kSettingButtonName, "settings", "settings_btn_click"},
                          {GameFgNode::kProfileButtonName, "profile", ""}};
    for (const Case& c : cases) {
        ASSERT_TRUE(screen.tap(screen.find(c.button))) << c.button;
        EXPECT_EQ(topName(), c.shown) << c.button;
        const std::vector<std::string> reports = platformReports();
        if (*c.event != '\0') {
            EXPECT_TRUE(contains(reports, c.event)) << c.button;
        }
        // Each window is closed before the next tap, because it would cover the next button and
        // still be the one on top.
        ContainerScene::dismiss();
    }
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kArmoryButtonName)));
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kInviteButtonName)));
    EXPECT_EQ(armories, 1);
    EXPECT_EQ(invites, 1);
    // Read once after both taps and kept, so that both events are looked up in the same list.
    const std::vector<std::string> reports = platformReports();
    EXPECT_TRUE(contains(reports, "weapon_btn_click"));
    EXPECT_TRUE(contains(reports, "invite_btn_click"));
}

// A double tap on a home screen button, in one frame or 50 ms apart, opens its screen once.
TEST_F(GameSceneTest, ADoubleTapOnAHomeButtonOpensOneScreen) {
    registerStandIn(Navigator::Screen::Wheel, "wheel");
    registerStandIn(Navigator::Screen::Settings, "settings");
    enterHome();
    for (const char* button : {GameFgNode::kWheelButtonName, GameFgNode::kSettingButtonName}) {
        engine::Node* node = screen.find(button);
        ASSERT_TRUE(screen.tap(node)) << button;
        // The result is ignored: the window just opened may already take this tap. What counts is
        // the number of windows afterwards.
        screen.tap(node); // the same frame
        screen.step(3);   // 50 ms
        screen.tap(node);
        EXPECT_EQ(scene()->getContainerNode()->getSubnodesCount(), 1u) << button;
        ContainerScene::dismiss();
        screen.step();
    }
}

TEST_F(GameSceneTest, TheBackButtonClosesAWindowThenAsksToQuitAndDuringARoundAsksToGoHome) {
    registerStandIn(Navigator::Screen::Wheel, "wheel");
    GameScene* home = enterHome();
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kWheelButtonName)));
    ASSERT_EQ(topName(), "wheel");
    // The press takes effect within the call: the window is gone without a frame in between.
    Platform::sendBackButton();
    EXPECT_FALSE(modal()->isShowing()) << "the window closed";

    Platform::sendBackButton();
    auto* quit = dynamic_cast<BackWindow*>(topModal());
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->isQuit());
    screen.step();
    ASSERT_TRUE(screen.tap(quit->getNoButton()));
    EXPECT_FALSE(modal()->isShowing()) << "NO leaves the game where it was";
    EXPECT_EQ(scene(), home);

    // A round: the overlay hides and the back button goes to the round's back-home prompt.
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kPlayAreaName)));
    // The tap on the play area hides the overlay at once, while the round itself may start only
    // some frames later, hence the wait before the back button is pressed.
    EXPECT_FALSE(home->getGameFgNode()->isVisible());
    // The level indicator tells the two states apart: 0 as a round begins, 100 on the home screen.
    // The last check of the test uses the other value.
    EXPECT_EQ(home->getGameBgNode()->getLevelIndicator()->getProgress(), 0);
    ASSERT_TRUE(screen.waitUntil([&] { return home->getGameNode()->roundIsStart(); }, 15));
    Platform::sendBackButton();
    auto* backHome = dynamic_cast<BackWindow*>(topModal());
    ASSERT_NE(backHome, nullptr);
    EXPECT_FALSE(backHome->isQuit());
    screen.step();
    ASSERT_TRUE(screen.tap(backHome->getYesButton()));
    screen.step();
    EXPECT_TRUE(home->getGameFgNode()->isVisible()) << "back on the home screen";
    EXPECT_EQ(home->getGameBgNode()->getLevelIndicator()->getProgress(), 100);
}

// Each press of the back button used to add a prompt: one is open at a time, a second press closes it,
// at home and in a round, and none is left over on the home screen.
TEST_F(GameSceneTest, ASecondBackPressClosesTheOpenPromptAtHomeAndInARound) {
    GameScene* home = enterHome();
    Platform::sendBackButton();
    ASSERT_NE(dynamic_cast<BackWindow*>(topModal()), nullptr);
    Platform::sendBackButton();
    EXPECT_FALSE(modal()->isShowing()) << "the quit prompt closed";

    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kPlayAreaName)));
    ASSERT_TRUE(screen.waitUntil([&] { return home->getGameNode()->roundIsStart(); }, 15));
    // Odd presses open the prompt and even ones close it: one, none, one. Stopping after three
    // leaves a prompt open for the YES tap below.
    for (int press = 1; press <= 3; ++press) {
        Platform::sendBackButton();
        EXPECT_EQ(modal()->getSubnodesCount(), press % 2 == 1 ? 1u : 0u) << "after press " << press;
    }
    auto* backHome = dynamic_cast<BackWindow*>(topModal());
    ASSERT_NE(backHome, nullptr);
    EXPECT_FALSE(backHome->isQuit());
    screen.step();
    ASSERT_TRUE(screen.tap(backHome->getYesButton()));
    screen.step();
    EXPECT_TRUE(home->getGameFgNode()->isVisible());
    EXPECT_FALSE(modal()->isShowing()) << "no prompt left on the home screen";
}

// An advertisement's own screen takes the back button, as a phone's does: while it plays a press
// reaches neither the quit prompt nor the window beneath, and once its result shows a press closes it.
TEST_F(GameSceneTest, TheBackButtonDuringAnAdvertisementStaysWithItsScreen) {
    registerStandIn(Navigator::Screen::Wheel, "wheel");
    enterHome();
    kp::AdSimulation::install("");
    // The destructor removes the simulation even when an ASSERT leaves the test early, so it
    // cannot stay installed for later tests.
    struct Uninstall {
        ~Uninstall() { kp::AdSimulation::uninstall(); }
    } uninstall;
    // A window is opened beneath the advertisement first, so a back press that got past the
    // advertisement would be seen to close it.
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kWheelButtonName)));
    int completions = 0;
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::RewardedVideo, "wheel",
                                      [&](bool, qn::Bridge::AdReason) { ++completions; });
    screen.step();
    ASSERT_NE(kp::AdSimulation::current(), nullptr);
    for (int press = 1; press <= 2; ++press) {
        Platform::sendBackButton();
        EXPECT_EQ(topName(), "wheel") << "after press " << press;
        EXPECT_NE(kp::AdSimulation::current(), nullptr) << "after press " << press;
    }

    // Finishing reports the result to the caller straight away, but the advertisement's screen
    // stays up to show it until the next press. The completion is therefore counted before the
    // screen closes.
    qn::Bridge::getInstance()->adDidFinish(true, 0);
    EXPECT_EQ(completions, 1);
    screen.step();
    Platform::sendBackButton();
    EXPECT_EQ(kp::AdSimulation::current(), nullptr) << "a press after the result closes the screen";
    EXPECT_EQ(topName(), "wheel") << "and only the screen";
    Platform::sendBackButton();
    EXPECT_FALSE(modal()->isShowing()) << "the next press is the game's again";
}

// The application's own registrations: the real invitation prompt, settings and the invitation scene.
TEST_F(GameSceneTest, TheApplicationOpensTheFeatureScreensThatExist) {
    AppDelegate::installRoutes();
    enterHome();
    EXPECT_NE(dynamic_cast<InviteWindow*>(topModal()), nullptr) << "a player without an inviter";
    // The invitation prompt has to go first, as it lies over the home screen's buttons.
    ContainerScene::dismiss();
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kSettingButtonName)));
    EXPECT_NE(dynamic_cast<SettingWindow*>(topModal()), nullptr);
    ContainerScene::dismiss();
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kInviteButtonName)));
    screen.step();
    EXPECT_NE(dynamic_cast<InviteScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
    ASSERT_TRUE(Navigator::goHome());
    // The invitation scene had replaced the home scene, so everything from here on is looked up in
    // a scene built anew.
    ASSERT_NE(scene(), nullptr) << "back home in a new main game scene";
    User::getUser()->inviterUid = "AB"; // the shop is open to a player with an inviter
    ASSERT_TRUE(screen.tap(screen.find(GameFgNode::kShopButtonName)));
    screen.step();
    EXPECT_NE(dynamic_cast<ShopScene*>(engine::Director::getInstance().getRunningScene()), nullptr);
}

} // namespace
