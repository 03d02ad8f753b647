// The loading scene: its two modes, the resources it loads, the platform sign-in (automatic for a
// player who signed in before, read defensively), the server login, the creeping bar, the five
// configuration requests with their single failure, the forced update and the way into the game.
#include "app/loading/LoadingScene.h"

#include "DevServer.h"
#include "ShellFixture.h"
#include "app/loading/ConfigurationStep.h"
#include "app/loading/GlobalConfig.h"
#include "app/loading/SignInResult.h"
#include "app/main/GameScene.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LoadingBar.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "modal/Container.h"
#include "prompts/NetErrorNode.h"
#include "prompts/NetErrorRule.h"
#include "prompts/UpdateNode.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using LoginWith = qn::Bridge::LoginWith;

// The tests compare each member of this text with the matching field of User. The expiry
// 4102444800 is above 2147483647, the largest signed 32-bit value, so the comparison also fails if
// the time is narrowed on the way.
const std::string kFacebookAccount =
    R"({"name":"Ada","avatar":"http://a/ada.png","email":"ada@example.com","accessToken":"fb-token-ada",)"
    R"("expirationTimestamp":4102444800})";

// Records which sounds were preloaded, in order.
class RecordingAudio : public engine::AudioBackend {
  public:
    // The list belongs to the test and is held by reference: the audio engine takes ownership of
    // this object, and the test must still be able to read what was loaded.
    explicit RecordingAudio(std::vector<std::string>& loaded) : loaded_(loaded) {}
    bool load(const std::string& fullPath) override {
        // Only the file name is kept, so the expected list does not depend on where the resources
        // are installed.
        loaded_.push_back(std::filesystem::path(fullPath).filename().string());
        return true;
    }
    bool play(const std::string&) override { return true; }
    void stopAll() override {}

  private:
    std::vector<std::string>& loaded_;
};

class LoadingSceneTest : public ShellTest {
  protected:
    // The audio engine is shared by the whole process, so the recording backend is taken out here;
    // otherwise the next test would start with it.
    void TearDown() override {
        engine::AudioEngine::shared().setBackend(nullptr);
        ShellTest::TearDown();
    }

    // May be called more than once in a test to stand for another launch. The check is an EXPECT
    // because a fatal gtest assertion cannot be used in a function that returns a value.
    LoadingScene* startLoading() {
        LoadingScene* scene = LoadingScene::create();
        EXPECT_NE(scene, nullptr);
        screen.runScene(scene);
        return scene;
    }
    bool inGame() const {
        return dynamic_cast<GameScene*>(engine::Director::getInstance().getRunningScene());
    }
    // True only when both buttons are visible and enabled and both parts of the bar are hidden.
    // Visible but disabled buttons, as during a sign-in, do not count. The spinner is not covered,
    // so tests check it on their own.
    static bool signInModeShown(LoadingScene* scene) {
        using screen_test::ScreenDriver;
        return ScreenDriver::isShown(scene->getGoogleButton()) &&
               ScreenDriver::isShown(scene->getFacebookButton()) && scene->getGoogleButton()->isEnabled() &&
               scene->getFacebookButton()->isEnabled() && !ScreenDriver::isShown(scene->getProgressBar()) &&
               !ScreenDriver::isShown(scene->getProgressFrame());
    }
    // The predicate has already proved the type of each node found, so the static_cast in the loop
    // needs no check of its own.
    std::vector<kp::Alert*> toasts() const {
        std::vector<kp::Alert*> found;
        for (engine::Node* n :
             screen.findAll([](engine::Node* n) { return dynamic_cast<kp::Alert*>(n) != nullptr; })) {
            found.push_back(static_cast<kp::Alert*>(n));
        }
        return found;
    }
};

TEST_F(LoadingSceneTest, AFirstLaunchShowsBothSignInButtonsAndNoBarAfterLoadingTheResources) {
    std::vector<std::string> loaded;
    // Installed before the scene starts, because the sounds are preloaded during the start and
    // would otherwise go to the previous backend.
    engine::AudioEngine::shared().setBackend(std::make_unique<RecordingAudio>(loaded));
    // The mute switch is read as the scene starts, so it is set beforehand. The second launch at
    // the end of this test shows that it is read again each time.
    Store::getStore()->mute = true;
    // Precondition: -1 stands for a player with no earlier sign-in. Any remembered platform could
    // start the automatic sign-in and hide the state checked here.
    ASSERT_EQ(User::getUser()->from, -1);
    LoadingScene* scene = startLoading();
    EXPECT_TRUE(signInModeShown(scene));
    EXPECT_FALSE(screen_test::ScreenDriver::isShown(scene->getSpinner()));
    EXPECT_EQ(Platform::takeCalls().find("login "), std::string::npos) << "no sign-in without a touch";

    for (const char* atlas : LoadingScene::atlases()) {
        EXPECT_TRUE(engine::SpriteFrameCache::shared().isAtlasLoaded(atlas)) << atlas;
    }
    // The vectors are compared whole, so a missing, added or reordered sound fails. All 16 are
    // preloaded even though the player has muted the game.
    EXPECT_EQ(loaded, (std::vector<std::string>{"great.mp3", "amazing.mp3", "unbelievable.mp3", "diamond.mp3",
                                                "coin.mp3", "levelup.mp3", "throw.mp3", "miss.mp3",
                                                "weapon_change.mp3", "weapon_unlock.mp3", "splatter_0.mp3",
                                                "splatter_1.mp3", "splatter_2.mp3", "splatter_3.mp3",
                                                "splatter_4.mp3", "splatter_5.mp3"}));
    EXPECT_FALSE(engine::AudioEngine::shared().isEnabled()) << "muted";
    // The layout on 375 × 812.
    using screen_test::ScreenDriver;
    // The horizontal centre 187.5 is half of the 375 width.
    EXPECT_EQ(ScreenDriver::worldCentre(scene->getGoogleButton()), (engine::Vec2{187.5f, 230}));
    EXPECT_EQ(ScreenDriver::worldCentre(scene->getFacebookButton()), (engine::Vec2{187.5f, 153}));
    EXPECT_EQ(scene->getGoogleButton()->getContentSize(), (engine::Size{300, 53}));
    EXPECT_EQ(ScreenDriver::worldCentre(scene->getProgressBar()),
              (engine::Vec2{187.5f, 812 - 250 - 85 - 187}));
    EXPECT_EQ(ScreenDriver::worldCentre(scene->getProgressFrame()),
              (engine::Vec2{187.5f, 812 - 250 - 85 - 187}));
    EXPECT_EQ(scene->getProgressBar()->getContentSize(), (engine::Size{128, 20}));
    // The spinner sits midway between 812 - 250 - 85 = 477 and the edge of the Google button at
    // 230 + 26.5 = 256.5, where 26.5 is half the button's height of 53. That gives 733.5 / 2 =
    // 366.75.
    EXPECT_FLOAT_EQ(scene->getSpinner()->getPositionY(), (812 - 250 - 85 + 230 + 26.5f) * 0.5f);

    // The network-status handler is installed for the process: losing the connection covers the scene.
    Platform::sendNetworkStatus(0);
    EXPECT_TRUE(NetErrorRule::isPromptUp());
    EXPECT_NE(dynamic_cast<NetErrorNode*>(scene->getContainerNode()->getSubnode(0)), nullptr);
    Platform::sendNetworkStatus(1);
    EXPECT_FALSE(NetErrorRule::isPromptUp());
    // The prompt flag drops as soon as the connection is back, while the container is given one
    // frame before it has to be hidden.
    screen.step();
    EXPECT_FALSE(scene->getContainerNode()->isShowing());

    Store::getStore()->mute = false;
    startLoading();
    EXPECT_TRUE(engine::AudioEngine::shared().isEnabled());
}

// All five configuration requests succeed: 100 %, then the main game scene 0.2 s later.
TEST_F(LoadingSceneTest, AFacebookPlayerFromBeforeIsSignedInWithNoTouchAndEntersTheGame) {
    startServer();
    // Set before the scene starts, since the start decides on the automatic sign-in. The same
    // number goes to the platform, which is why the call looked for below is "login 2".
    User::getUser()->from = static_cast<int32_t>(LoginWith::Facebook);
    LoadingScene* scene = startLoading();
    EXPECT_TRUE(screen_test::ScreenDriver::isShown(scene->getSpinner()));
    EXPECT_FALSE(scene->getGoogleButton()->isEnabled());
    EXPECT_NE(Platform::takeCalls().find("login 2"), std::string::npos);

    // The fixture's SetUp turned automatic replies off, so the sign-in stays open until this line.
    // The User fields are checked straight after it, with no frame in between.
    Platform::sendLogin(2, true, kFacebookAccount);
    User* user = User::getUser();
    EXPECT_EQ(user->name, "Ada");
    EXPECT_EQ(user->avatar, "http://a/ada.png");
    EXPECT_EQ(user->email, "ada@example.com");
    EXPECT_EQ(user->idToken, "fb-token-ada");
    EXPECT_EQ(user->expirationTime, 4102444800);
    EXPECT_FALSE(screen_test::ScreenDriver::isShown(scene->getSpinner()));

    // The wait ends on either outcome, so the assertion after it can tell a full bar from a game
    // entered too early.
    ASSERT_TRUE(
        screen.waitUntil([&] { return scene->getProgressBar()->getPercent() >= 100 || inGame(); }, 15));
    ASSERT_FALSE(inGame());
    EXPECT_TRUE(screen_test::ScreenDriver::isShown(scene->getProgressBar()));
    // Stops 0.05 s short of the 0.2 s delay, which leaves room for frame rounding; the wait that
    // follows then allows up to a second for the change of scene.
    screen.advance(0.15);
    EXPECT_FALSE(inGame()) << "0.2 s after 100 %";
    ASSERT_TRUE(screen.waitUntil([&] { return inGame(); }, 1));

    // The account text carries no uid, so a filled one shows that the server's login answer was
    // applied.
    EXPECT_FALSE(user->uid.empty());
    const std::vector<std::string> reports = platformReports();
    EXPECT_TRUE(contains(reports, "LoginSuccessWithFacebook"));
    EXPECT_TRUE(contains(reports, "LoginToServerSuccess"));
    EXPECT_TRUE(contains(reports, "login_fb_click"));
    EXPECT_TRUE(screen.waitForEvent("login_fb_click"));
    // The five lists and values are in Store.
    Store* store = Store::getStore();
    // The server was started without a tweak, so these figures follow what the development server
    // serves by default.
    EXPECT_EQ(store->weapons.size(), 32u);
    EXPECT_EQ(store->wheels.size(), 6u);
    EXPECT_EQ(store->areas.size(), 4u);
    EXPECT_EQ(store->invitationCodeBonus, 50);
    EXPECT_EQ(store->inviteBonus, 100);
    EXPECT_EQ(store->wheelSpinLimit, 5);
    EXPECT_FALSE(store->checkedIn);

    // The sign-in token stays in memory: nothing on disk holds it.
    std::ifstream settings(screen.dataDir() / "game" / "settings.json");
    const std::string onDisk{std::istreambuf_iterator<char>(settings), {}};
    // Finding the name proves that the file was really read and holds this player. Without it, a
    // missing or unread file would pass the token check below.
    EXPECT_NE(onDisk.find("Ada"), std::string::npos);
    EXPECT_EQ(onDisk.find("fb-token-ada"), std::string::npos);
}

TEST_F(LoadingSceneTest, AdvertisingLearnsThePlayersUidOnceConfigured) {
    startServer();
    // The scripted platform now answers each login by itself, so the tap below needs no sendLogin.
    // SetUp switches this off again before the next test.
    Platform::replyToLoginAtOnce(&kFacebookAccount);
    LoadingScene* scene = startLoading();
    ASSERT_TRUE(screen.tap(scene->getGoogleButton()));
    ASSERT_TRUE(screen.waitUntil([&] { return scene->getProgressBar()->getPercent() >= 100; }, 15));
    const std::string calls = Platform::takeCalls();
    EXPECT_NE(calls.find("login 1"), std::string::npos);
    // Checked as soon as the bar is full: the uid must have reached the advertising side by then,
    // not only after the game scene appears.
    EXPECT_NE(calls.find("setAdUserId " + User::getUser()->uid), std::string::npos);
    // The account text is the one the Facebook tests use and names no platform. The 1 therefore
    // comes from the button that was tapped.
    EXPECT_EQ(User::getUser()->from, 1);
}

TEST_F(LoadingSceneTest, ACancelledGoogleSignInReportsItsFailureAndShowsBothButtonsAgain) {
    LoadingScene* scene = startLoading();
    // Discards the calls made while the scene started, so that the count below covers the taps
    // alone.
    Platform::takeCalls();
    ASSERT_TRUE(screen.tap(screen.find(LoadingScene::kGoogleButtonName)));
    screen.tap(screen.find(LoadingScene::kGoogleButtonName)); // a double tap: the same frame, then 50 ms
    screen.step(3);
    screen.tap(screen.find(LoadingScene::kGoogleButtonName));
    // The other platform's button must be blocked too: only one sign-in may be under way,
    // whichever button began it.
    screen.tap(screen.find(LoadingScene::kFacebookButtonName));
    EXPECT_FALSE(scene->getGoogleButton()->isEnabled());
    EXPECT_FALSE(scene->getFacebookButton()->isEnabled());
    EXPECT_TRUE(screen_test::ScreenDriver::isShown(scene->getSpinner()));
    {
        const std::string calls = Platform::takeCalls();
        std::size_t logins = 0;
        // Each search resumes one character past the last match, so every "login " is counted
        // once. Four taps must add up to a single request.
        for (std::size_t at = calls.find("login "); at != std::string::npos;
             at = calls.find("login ", at + 1)) {
            ++logins;
        }
        EXPECT_EQ(logins, 1u) << calls;
    }
    Platform::sendLogin(1, false, "cancel");
    screen.step();
    EXPECT_TRUE(signInModeShown(scene));
    EXPECT_FALSE(screen_test::ScreenDriver::isShown(scene->getSpinner()));
    // The calls were emptied before the cancellation, so this list holds just what followed it:
    // one failure report and nothing else.
    EXPECT_EQ(platformReports(), std::vector<std::string>{"LoginFailureWithGoogle"});
    // The platform is not remembered after a failure; if it were, the next launch would try to
    // sign in without a touch.
    EXPECT_EQ(User::getUser()->from, -1);
}

// Whatever the platform answers, a bad result goes back to sign-in mode and changes nothing in User.
TEST_F(LoadingSceneTest, ASignInResultThatIsNotAnAccountReturnsToSignInMode) {
    // Covers text that is no JSON, JSON that is no object, and members of the wrong type. A null
    // member is refused although an absent one is accepted, and a fractional timestamp is refused
    // rather than rounded.
    const char* bad[] = {"not json",
                         "[1,2]",
                         "\"text\"",
                         R"({"name":5})",
                         R"({"accessToken":null})",
                         R"({"expirationTimestamp":"soon"})",
                         R"({"expirationTimestamp":1.5})",
                         ""};
    LoadingScene* scene = startLoading();
    for (const char* text : bad) {
        ASSERT_TRUE(screen.tap(scene->getFacebookButton())) << text;
        // The platform reports success here, so the refusal comes from reading the text and not
        // from the flag.
        Platform::sendLogin(2, true, text);
        screen.step();
        EXPECT_TRUE(signInModeShown(scene)) << text;
        // Each round empties the recorded calls, so one scene can serve all the cases. The list
        // holds no "login_fb_click" despite the tap: a refused result does not report it.
        EXPECT_EQ(platformReports(), std::vector<std::string>{"LoginFailureWithFacebook"}) << text;
        EXPECT_EQ(User::getUser()->from, -1) << text;
        EXPECT_TRUE(User::getUser()->name.empty()) << text;
    }
    // Absent members are allowed and come back as nullopt. Even "{}" is a valid account, which is
    // why other tests send it as a successful sign-in.
    EXPECT_FALSE(SignInResult::parse(R"({"name":"A","accessToken":"t"})")->email.has_value());
    EXPECT_EQ(SignInResult::parse("{}")->name, std::nullopt);
}

// The player reads the answer's "desc", else the failed-operation text; never the answer's JSON.
TEST_F(LoadingSceneTest, AServerLoginFailureToastsTheServersDescriptionOrTheFailedOperationText) {
    // Only the login path is scripted. A non-zero errno marks the answer as a failure even though
    // the transport itself succeeds with status 200.
    scriptServer({{"/login/google", R"({"errno":5,"desc":"no token"})"}});
    LoadingScene* scene = startLoading();
    ASSERT_TRUE(screen.tap(scene->getGoogleButton()));
    Platform::sendLogin(1, true, "{}");
    screen.step();
    EXPECT_TRUE(signInModeShown(scene));
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->getLabel()->getText(), "no token");
    EXPECT_TRUE(contains(platformReports(), "LoginToServerFailure"));

    // No answer at all ("null"), an answer without a description, or with an empty one.
    for (const char* message : {"null", R"({"errno":5})", R"({"desc":"","errno":5})", R"({"desc":7})"}) {
        screen.advance(1.5); // the previous toast has gone
        ASSERT_TRUE(toasts().empty());
        // Called directly, without a tap or a request, because only the choice of text matters
        // here. In the last case "desc" is a number, which counts as no description.
        scene->serverLoginDidFinish(false, message);
        screen.step();
        ASSERT_EQ(toasts().size(), 1u) << message;
        EXPECT_EQ(toasts()[0]->getLabel()->getText(), "Error, please try again.") << message;
        EXPECT_TRUE(signInModeShown(scene));
    }

    screen.advance(1.5);
    // Unlike "null", which yields the general text, this stays silent. The configuration step also
    // reports its failure with an empty message, and no toast appears there either.
    scene->serverLoginDidFinish(false, "");
    screen.step();
    EXPECT_TRUE(toasts().empty()) << "an empty message shows no toast";
    EXPECT_TRUE(signInModeShown(scene));
}

// One failing request ends the step once, with no toast; the other answers of that run are ignored.
TEST_F(LoadingSceneTest, OneFailingConfigurationRequestReturnsToSignInModeOnce) {
    const std::string login = ok(R"({"uid":"U1","coin":0,"diamond":0,"level":1})");
    // Four of the five configuration requests are answered, with "/areas" failing by its errno.
    // "/lucky-wheel/rewards" is left out on purpose, so it stays pending and can be answered after
    // the step has already ended.
    scriptServer({{"/login/facebook", login},
                  {"/config", ok(R"({"config":{"k5":1}})")},
                  {"/weapons", ok(R"({"weapons":[]})")},
                  {"/areas", R"({"errno":12,"desc":"down"})"},
                  {"/check-in/status", ok(R"({"checkIn":true,"days":1,"checkInBonus":[]})")}});
    User::getUser()->from = static_cast<int32_t>(LoginWith::Facebook);
    LoadingScene* scene = startLoading();
    Platform::sendLogin(2, true, kFacebookAccount);
    screen.step();
    // The failure takes effect at once, without waiting for the wheel request that is still open.
    EXPECT_TRUE(signInModeShown(scene));
    EXPECT_TRUE(toasts().empty());

    // The wheel list answers late: it changes nothing, and the game is not entered.
    const std::size_t wheels = Store::getStore()->wheels.size();
    // The expected 1 proves that the wheel request was really sent and still open, so the checks
    // below do test a late answer.
    EXPECT_EQ(answerPending("/lucky-wheel/rewards", ok(R"({"rewards":[{"type":1,"value":5}]})")), 1);
    screen.advance(1);
    EXPECT_FALSE(inGame());
    EXPECT_TRUE(signInModeShown(scene));
    EXPECT_EQ(Store::getStore()->wheels.size(), wheels);

    int calls = 0;
    // Runs the step without a scene to count its completions. The scripted answers still apply, so
    // "/areas" fails again and another wheel request is left pending.
    ConfigurationStep::run([] {},
                           [&](bool success, const std::string& message) {
                               ++calls;
                               EXPECT_FALSE(success);
                               EXPECT_EQ(message, "");
                           });
    answers_["/weapons"] = R"({"errno":12})"; // two failures in one run
    ConfigurationStep::run([] {}, [&](bool, const std::string&) { ++calls; });
    // Two requests are open, one from each of the direct runs; the scene's own was answered
    // earlier.
    EXPECT_EQ(answerPending("/lucky-wheel/rewards", ok(R"({"rewards":[]})")), 2);
    // One completion for each run gives 2. If every failure completed the step, the second run
    // alone would add 2 and the total would be 3 before any late answer.
    EXPECT_EQ(calls, 2) << "one completion per run";
}

// A configuration member of another type is ignored: the game is entered, not the sign-in again.
TEST_F(LoadingSceneTest, AConfigurationMemberOfAnotherTypeDoesNotHoldThePlayerAtSignIn) {
    scriptServer({{"/login/facebook", ok(R"({"uid":"U1","coin":0,"diamond":0,"level":1})")},
                  {"/config", ok(R"({"config":{"k5":"x","k6":8}})")},
                  {"/weapons", ok(R"({"weapons":[]})")},
                  {"/areas", ok(R"({"areas":[]})")},
                  {"/lucky-wheel/rewards", ok(R"({"rewards":[]})")},
                  {"/check-in/status", ok(R"({"checkIn":true,"days":1,"checkInBonus":[]})")}});
    // The store is shared, so the value is fixed here; otherwise the check below could not tell a
    // kept default from a value set by chance.
    Store::getStore()->invitationCodeBonus = 0;
    User::getUser()->from = static_cast<int32_t>(LoginWith::Facebook);
    LoadingScene* scene = startLoading();
    Platform::sendLogin(2, true, kFacebookAccount);
    // Either outcome ends the wait, so a wrong return to sign-in shows early. inGame() comes
    // first, and its short circuit keeps the lambda from touching the loading scene once the game
    // has replaced it.
    ASSERT_TRUE(screen.waitUntil([&] { return inGame() || signInModeShown(scene); }, 10));
    EXPECT_TRUE(screen.waitUntil([&] { return inGame(); }, 2));
    EXPECT_EQ(Store::getStore()->invitationCodeBonus, 0) << "the default stays";
    // "k6" follows the unusable "k5" in the same object and is still applied, so one bad member
    // does not stop the reading.
    EXPECT_EQ(Store::getStore()->inviteBonus, 8);
}

// The bar creeps by one per cent a second while the configuration is under way.
TEST_F(LoadingSceneTest, TheBarCreepsOnePerCentASecond) {
    scriptServer({{"/login/google", ok(R"({"uid":"U1"})")}}); // the configuration never answers
    LoadingScene* scene = startLoading();
    ASSERT_TRUE(screen.tap(scene->getGoogleButton()));
    Platform::sendLogin(1, true, "{}");
    screen.step();
    EXPECT_TRUE(screen_test::ScreenDriver::isShown(scene->getProgressBar()));
    EXPECT_FALSE(screen_test::ScreenDriver::isShown(scene->getGoogleButton()));
    EXPECT_EQ(scene->getProgressBar()->getPercent(), 0);
    // Three whole seconds give three steps; the extra 0.05 s keeps frame rounding from losing the
    // third and is far too short for a fourth.
    screen.advance(3.05);
    EXPECT_EQ(scene->getProgressBar()->getPercent(), 3);
    EXPECT_EQ(LoadingScene::progressCounter(), 3);
    // With the 3.05 s before, this makes 123 whole seconds, so an uncapped bar would stand at 123.
    screen.advance(120);
    EXPECT_EQ(scene->getProgressBar()->getPercent(), 100) << "it stops at 100 %";
    // A bar that fills by creeping does not open the game; the configuration has to complete, and
    // here it never does.
    EXPECT_FALSE(inGame());
}

TEST_F(LoadingSceneTest, TheForcedUpdateBlocksTheMainScene) {
    startServer([](devserver::Options& o) { o.forceUpdate = true; });
    User::getUser()->from = static_cast<int32_t>(LoginWith::Facebook);
    LoadingScene* scene = startLoading();
    Platform::sendLogin(2, true, kFacebookAccount);
    kp::Container* modal = scene->getContainerNode();
    // The count is checked first, so the first subnode is asked for only when exactly one exists.
    ASSERT_TRUE(screen.waitUntil(
        [&] { return modal->getSubnodesCount() == 1 && dynamic_cast<UpdateNode*>(modal->getSubnode(0)); },
        15));
    EXPECT_TRUE(Store::getStore()->updateAvailable);
    EXPECT_FALSE(Store::getStore()->updateUrl.empty());
    // Ten times the 0.2 s delay before the game scene, so an entry that had been scheduled would
    // have happened by now.
    screen.advance(2);
    EXPECT_FALSE(inGame());
    EXPECT_LT(scene->getProgressBar()->getPercent(), 100);
    // No earlier line of this test empties the recorded calls, so this covers the whole run: a
    // player held at the update is not announced to advertising.
    EXPECT_EQ(Platform::takeCalls().find("setAdUserId"), std::string::npos);
}

// Each row gives the configuration, the expected return value and the store afterwards. An update
// needs "v" to be the boolean true, so the string "true" does not count, and the link is taken
// only along with it. 7.5 is ignored, not cut to 7, and 4294967296, which is 2 to the power 32,
// does not keep "k5" from being read.
TEST(GlobalConfig, MembersAreReadWhenPresentAndOneOfAnotherTypeIsIgnored) {
    struct Case {
        const char* config;
        bool ok;
        int k5;
        int k7;
        bool update;
        const char* url;
    };
    // Before each case: k5 1, k7 2, no update, the link "old".
    const Case cases[] = {
        {R"({"k5":7,"k6":8,"k7":9})", true, 7, 9, false, "old"},
        {R"({"k5":null,"k8":null})", true, 1, 2, false, "old"},
        {R"({"k8":{"v":false,"l":"x"}})", true, 1, 2, false, "old"},
        {R"({"k8":{"v":"true","l":"x"}})", true, 1, 2, false, "old"},
        {R"({"k8":{"v":true}})", true, 1, 2, true, "old"},
        {R"({"k8":{"v":true,"l":"http://u"}})", true, 1, 2, true, "http://u"},
        // A member of another type keeps what the store held; the others are read all the same.
        {R"({"k5":"x","k7":9})", true, 1, 9, false, "old"},
        {R"({"k5":7.5,"k8":{"v":true,"l":"http://u"}})", true, 1, 2, true, "http://u"},
        {R"({"k6":4294967296,"k5":4})", true, 4, 2, false, "old"},
        {R"({"k5":3,"k8":5})", true, 3, 2, false, "old"},
        {R"({"k8":{"v":true,"l":3},"k7":-1})", true, 1, -1, true, "old"},
        {R"({"k7":[9],"k5":{}})", true, 1, 2, false, "old"},
        // Only a configuration that is no object at all is a failed answer.
        {R"([1])", false, 1, 2, false, "old"},
        {R"("k5")", false, 1, 2, false, "old"},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so neither the shared store nor the next case sees its
        // changes.
        Store store = *Store::getStore();
        store.invitationCodeBonus = 1;
        store.wheelSpinLimit = 2;
        store.updateAvailable = false;
        store.updateUrl = "old";
        EXPECT_EQ(global_config::apply(nlohmann::json::parse(c.config), store), c.ok) << c.config;
        EXPECT_EQ(store.invitationCodeBonus, c.k5) << c.config;
        EXPECT_EQ(store.wheelSpinLimit, c.k7) << c.config;
        EXPECT_EQ(store.updateAvailable, c.update) << c.config;
        EXPECT_EQ(store.updateUrl, c.url) << c.config;
    }
}

TEST(GlobalConfig, AnIgnoredMemberIsLoggedOncePerProcess) {
    // The table test above also sends a bad "k6" and a bad "k8.l". With those remembered, their
    // warnings would not appear again and the count below would fall short.
    global_config::forgetWarningsForTesting(); // whatever the tests before this one sent
    std::vector<std::string> warnings;
    // Other log lines are filtered out by level and text. The sink writes to a local vector, so
    // the previous one must be restored before this test returns.
    engine::LogSink previous = engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning && line.find("global config") != std::string_view::npos) {
            warnings.emplace_back(line);
        }
    });
    Store store = *Store::getStore();
    // Two bad members over three launches would give six warnings without the memory; only the
    // first launch may log, which leaves two.
    for (int launch = 0; launch < 3; ++launch) {
        EXPECT_TRUE(
            global_config::apply(nlohmann::json::parse(R"({"k6":"many","k8":{"v":true,"l":[]}})"), store));
    }
    engine::setLogSink(previous);
    // Fatal on a mismatch, because the lines below index both elements.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"k6\""), std::string::npos) << warnings[0];
    // A nested member is named by its path, so the log tells the link inside "k8" from "k8"
    // itself.
    EXPECT_NE(warnings[1].find("\"k8.l\""), std::string::npos) << warnings[1];
}

} // namespace
