// The home overlay: its layout (the top row at step S), its animations, and the promotion: the button
// shown once its picture is on disk, the popup opened by itself at most once a calendar day.
#include "DevServer.h"
#include "ShellFixture.h"
#include "app/AppDelegate.h"
#include "app/loading/LoadingScene.h"
#include "app/main/GameFgNode.h"
#include "app/main/GameScene.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/MainQueue.h"
#include "engine/core/Director.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "game/round/GameNode.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/BackHomeButton.h"
#include "kit/Button.h"
#include "modal/Container.h"

#include <chrono>
#include <fstream>

namespace {

using screen_test::ScreenDriver;

// Whole seconds since the epoch, the form in which the store keeps the time of the last popup.
double nowSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

class HomeOverlayTest : public ShellTest {
  protected:
    // The frame size goes to the base class at construction, so a test on another screen shape
    // derives from this fixture and passes its own.
    explicit HomeOverlayTest(engine::Size framePixels = {375, 812}) : ShellTest(framePixels) {}
    // An answer on a later frame, as the HTTP client delivers it.
    static void later(const Server::TransportDone& done, std::string body) {
        // The callback and the body are captured by value because the lambda runs after this
        // function has returned. Posting it also means that the code sending the request finishes
        // before its answer arrives.
        engine::MainQueue::shared().post([done, body = std::move(body)] { done(true, 200, body); });
    }
    void SetUp() override {
        ShellTest::SetUp();
        AppDelegate::installRoutes();
        Store::getStore()->checkedIn = true;
        User::getUser()->inviterUid = "AB"; // no invitation prompt in the way
        for (const char* atlas : LoadingScene::atlases()) {
            ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas(atlas));
        }
        registerStandIn(Navigator::Screen::Promo, "promoPopup");
    }
    // The returned overlay belongs to its scene. A test that needs it after another scene has
    // taken over must hold its own reference.
    GameFgNode* runHome() {
        GameScene* scene = GameScene::create();
        EXPECT_NE(scene, nullptr);
        screen.runScene(scene);
        return scene->getGameFgNode();
    }
    // Counts through the whole stack and not just the top, so a second popup, or one lying under
    // another window, is noticed too.
    int promoPopups() const {
        int n = 0;
        kp::Container* modal = GameScene::running()->getContainerNode();
        for (std::size_t i = 0; i < modal->getSubnodesCount(); ++i) {
            n += modal->getSubnode(i)->getName() == "promoPopup" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(HomeOverlayTest, TheTopRowIsSpreadAtStepSOnA375PointScreen) {
    // With an empty script the requests stay unanswered, so no promotion arrives to change the row
    // during the layout checks.
    scriptServer({});
    GameFgNode* home = runHome();
    // The outer centres lie 53.5 points from the screen's sides and three steps lie between four
    // buttons: (375 - 2 * 53.5) / 3 = 89.333. The centres are then 53.5, 142.83, 232.17 and 321.5.
    EXPECT_NEAR(GameFgNode::topRowStep(375), 89.333f, 1e-3f);
    engine::Node* row[] = {home->getWheelButton(), home->getGiftButton(), home->getPromoButton(),
                           home->getInviteButton()};
    const float expected[] = {53.5f, 142.8f, 232.2f, 321.5f};
    for (int i = 0; i < 4; ++i) {
        // The expected values are rounded to one decimal, so the tolerance has to cover the
        // rounding: 232.167 against 232.2.
        EXPECT_NEAR(ScreenDriver::worldCentre(row[i]).x, expected[i], 0.05f) << i;
        EXPECT_FLOAT_EQ(row[i]->getPositionY(), 812 - 120.5f) << i;
        EXPECT_EQ(row[i]->getContentSize(), (engine::Size{57, 57})) << i;
    }
    // The shop button stands in the same column as the last button of the top row.
    EXPECT_NEAR(ScreenDriver::worldCentre(home->getShopButton()).x, 321.5f, 0.05f);
    EXPECT_FLOAT_EQ(home->getShopButton()->getPositionY(), 144.5f);
    EXPECT_EQ(ScreenDriver::worldCentre(home->getArmoryButton()), (engine::Vec2{187.5f, 90}));
    // The centre is 22 points to the right of the position checked below, (15, 775), and at the
    // same height: the button is placed by its left edge.
    EXPECT_EQ(ScreenDriver::worldCentre(home->getSettingButton()), (engine::Vec2{15 + 22, 812 - 37}));
    EXPECT_EQ(home->getPlayArea()->getPosition(), (engine::Vec2{187.5f, 126}));
    EXPECT_EQ(home->getPlayArea()->getContentSize(), (engine::Size{375, 0.75f * 812}));
    EXPECT_EQ(home->getSettingButton()->getPosition(), (engine::Vec2{15, 812 - 37}));
    EXPECT_EQ(home->getProfileButton()->getPosition(), (engine::Vec2{60, 812 - 37}));
    EXPECT_FALSE(home->getPromoButton()->isVisible()) << "no promotion picture yet";

    // Buttons added after the play area take the touches where they overlap it.
    int rounds = 0;
    home->getPlayArea()->addClickEventListener([&](engine::Widget*) { ++rounds; });
    ASSERT_TRUE(screen.tap(home->getWheelButton()));
    EXPECT_EQ(rounds, 0);
    ContainerScene::dismiss(); // the lucky wheel that the tap opened
    // This point is inside the play area and clear of the buttons, so the listener that missed the
    // wheel tap must hear this one.
    screen.tapAt({187.5f, 400});
    EXPECT_EQ(rounds, 1);
}

// How many images of this file the last frame drew.
int drawsOf(const ScreenDriver& screen, const std::string& file) {
    int n = 0;
    for (const engine::TrianglesCommand* t : screen.drawn().triangles()) {
        // A command without a texture gives an empty path, which matches no file. The conditional
        // yields a temporary string, and the reference keeps it alive for this pass of the loop.
        const std::string& path = t->texture != nullptr ? t->texture->path() : std::string();
        // Compares the end of the path, so a bare file name is enough. The length test comes first
        // because the subtraction would wrap around for a shorter path.
        n += path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }
    return n;
}

TEST_F(HomeOverlayTest, AScreenWithItsOwnBackHomeButtonCoversTheSettingsAndProfileButtons) {
    scriptServer({});
    runHome();
    screen.step();
    // One drawing of each beforehand gives the zeros below their meaning: the pictures are found
    // by these names and then disappear.
    ASSERT_EQ(drawsOf(screen, "main_setting.png"), 1);
    ASSERT_EQ(drawsOf(screen, "main_profile.png"), 1);
    // A reward screen's top-left: its back-home button where the settings and profile buttons are.
    engine::Node* reward = engine::Node::create();
    reward->setContentSize(engine::Director::getInstance().getVisibleSize());
    kp::Button* home = kp::BackHomeButton::create();
    ASSERT_NE(home, nullptr);
    kp::BackHomeButton::place(home, {0, reward->getContentSize().height});
    reward->addChild(home);
    ContainerScene::showNode(reward);
    // The draw counts come from the last frame, so a frame has to run after each change before
    // they are read.
    screen.step();
    EXPECT_EQ(drawsOf(screen, "main_home.png"), 1);
    // The home buttons are not drawn at all, as opposed to being drawn beneath the reward screen's
    // own button.
    EXPECT_EQ(drawsOf(screen, "main_setting.png"), 0);
    EXPECT_EQ(drawsOf(screen, "main_profile.png"), 0);
    ContainerScene::dismiss(reward);
    screen.step();
    EXPECT_EQ(drawsOf(screen, "main_setting.png"), 1);
    EXPECT_EQ(drawsOf(screen, "main_profile.png"), 1);
    EXPECT_EQ(drawsOf(screen, "main_home.png"), 0);
}

// A frame narrower than the design area (the visible area is cropped left and right, its origin 13.5
// points in): the home screen's logo, armory button and play area, the board and the weapon below it
// stand on one centre line.
class NarrowHomeOverlayTest : public HomeOverlayTest {
  protected:
    // The height sets the scale: 2520 / 812 pixels a point, so 1080 pixels show 348 of the 375
    // points. Half of the missing 27 gives the origin of 13.5.
    NarrowHomeOverlayTest() : HomeOverlayTest({1080, 2520}) {}
};

TEST_F(NarrowHomeOverlayTest, TheLogoTheArmoryButtonThePlayAreaTheBoardAndTheWeaponShareOneCentreLine) {
    scriptServer({});
    GameFgNode* home = runHome();
    // Makes sure the frame really is cropped. With an origin of 0, a node placed without regard to
    // the origin would line up as well and the test would show nothing.
    ASSERT_GT(engine::Director::getInstance().getVisibleOrigin().x, 10);
    GameNode* game = GameScene::running()->getGameNode();
    const float centre = ScreenDriver::worldCentre(game->getFruitBoard()).x;
    EXPECT_NEAR(centre, 375.0f / 2, 0.01f);
    // The logo and the weapon are measured at their anchor point, the buttons and areas at the
    // centre of their box.
    EXPECT_NEAR(home->getLogo()->convertToWorldSpaceAR({}).x, centre, 0.01f);
    EXPECT_NEAR(ScreenDriver::worldCentre(home->getArmoryButton()).x, centre, 0.01f);
    EXPECT_NEAR(ScreenDriver::worldCentre(home->getPlayArea()).x, centre, 0.01f);
    EXPECT_NEAR(game->getMainWeapon()->convertToWorldSpaceAR({}).x, centre, 0.01f);
}

TEST_F(HomeOverlayTest, TapToPlayIsDrawnOnItsDarkPlateWhichPulsesWithIt) {
    scriptServer({});
    runHome();
    screen.step();
    engine::Node* caption = screen.find(GameFgNode::kTapToPlayName);
    ASSERT_NE(caption, nullptr);
    // The plate is a child of the caption, so whatever scale the pulse gives the caption applies
    // to the plate too, and the two cannot drift apart.
    auto* plate = dynamic_cast<engine::Sprite*>(caption->getChildByName(GameFgNode::kTapToPlayPlateName));
    ASSERT_NE(plate, nullptr);
    EXPECT_LT(plate->getLocalZOrder(), 0) << "under the caption";
    // The plate has to be larger in both directions to show around the text that is drawn over it.
    EXPECT_GT(plate->getContentSize().width, caption->getContentSize().width);
    EXPECT_GT(plate->getContentSize().height, caption->getContentSize().height);
    EXPECT_EQ(drawsOf(screen, "main_tap_bg.png"), 1);
}

TEST_F(HomeOverlayTest, TheLogoWeaponTitleAndLightSweepAreAnimated) {
    scriptServer({});
    GameFgNode* home = runHome();
    EXPECT_TRUE(home->getLogo()->isPlaying());
    EXPECT_EQ(home->getLogo()->getCurrentAnimation(), "newAnimation");
    EXPECT_FLOAT_EQ(home->getLogo()->getScale(), 1.0f / 3);
    // The weapon's picture is the last child of the armory button. A child added above it would
    // make this line pick the wrong node.
    engine::Node* weapon = home->getArmoryButton()->getChildren().back();
    const float before = weapon->getRotation();
    screen.advance(0.5);
    // 0.5 s at 180° a second is 90°. One frame at 60 a second turns it 3°, so the tolerance is
    // half a frame.
    EXPECT_NEAR(weapon->getRotation() - before, 90, 1.5f) << "180° a second";

    // Played once at creation, then again after each 3-second pause (0.5 s have passed).
    engine::ArmatureDisplay* sweep = home->getLightSweep();
    EXPECT_EQ(sweep->getCurrentAnimation(), "liuguang");
    // The clock now stands at 0.5 + 2.3 = 2.8 s, just short of the 3-second pause; the next 0.3 s
    // take it to 3.1 s, past its end.
    screen.advance(2.3);
    EXPECT_FALSE(sweep->isPlaying()) << "one play, then the pause";
    screen.advance(0.3);
    EXPECT_TRUE(sweep->isPlaying()) << "again after the 3-second pause";
}

// The development server's promotion has both pictures; the popup opens by itself once a day, even
// across restarts, and the button is shown with the small picture.
TEST_F(HomeOverlayTest, ThePromotionPopupOpensByItselfOnceADayAcrossRestarts) {
    startServer();
    ASSERT_TRUE(screen.signIn());
    // A time of 0 lies far in the past, so the day's popup is due.
    Store::getStore()->lastShowPromoTime = 0;
    GameFgNode* home = runHome();
    // The popup and the button are waited for together, as both depend on pictures that arrive
    // over several frames and neither has to come first.
    ASSERT_TRUE(
        screen.waitUntil([&] { return promoPopups() == 1 && home->getPromoButton()->isVisible(); }, 15))
        << promoPopups() << " popups, button shown " << home->getPromoButton()->isVisible() << ", picture "
        << Store::getStore()->promoAdImage;
    EXPECT_NE(Store::getStore()->promoAdImage, "");
    EXPECT_TRUE(engine::FileUtils::shared().isFileExist(
        Server::getServer()->getLoaclStoreImagePath(Store::getStore()->promoAdImage)));
    EXPECT_EQ(home->getPromoButton()->getContentSize(), (engine::Size{57, 57}));
    EXPECT_NEAR(ScreenDriver::worldCentre(home->getPromoButton()).x, 232.2f, 0.05f);
    EXPECT_NEAR(Store::getStore()->lastShowPromoTime, nowSeconds(), 5);

    // A restart: the time comes back from the settings store; the next home screen opens nothing.
    Store::getStore()->lastShowPromoTime = 0;
    // The value in memory was set to 0 just before, so the present time can return only from what
    // was saved when the popup opened.
    Store::getStore()->load();
    EXPECT_NEAR(Store::getStore()->lastShowPromoTime, nowSeconds(), 5);
    home = runHome();
    ASSERT_TRUE(screen.waitUntil([&] { return home->getPromoButton()->isVisible(); }, 15));
    // The button is already visible, so the promotion has been handled; the extra second gives an
    // unwanted popup time to appear before the count is taken.
    screen.advance(1);
    EXPECT_EQ(promoPopups(), 0);

    // Tapping the button opens it at any time.
    platformReports();
    ASSERT_TRUE(screen.tap(home->getPromoButton()));
    // The limit of one a day holds for the popup that opens by itself, not for a tap on the
    // button.
    EXPECT_EQ(promoPopups(), 1);
    EXPECT_TRUE(contains(platformReports(), "ad_btn_click"));

    // The next day it opens by itself again.
    Store::getStore()->lastShowPromoTime = nowSeconds() - 2 * 86400;
    // Two days back is an earlier calendar day at whatever hour the test runs. The new scene has a
    // container of its own, so the count starts from none again.
    runHome();
    ASSERT_TRUE(screen.waitUntil([&] { return promoPopups() == 1; }, 15));
}

TEST_F(HomeOverlayTest, WithoutASmallPictureThereIsNoButtonAndNoPopup) {
    // The promotion server answers with a large picture only.
    scriptServer({});
    // A request that matches neither address gets no answer at all: its callback is dropped
    // without being called.
    Server::getServer()->setTransportForTesting(
        [](const Server::OutgoingRequest& r, Server::TransportDone done) {
            if (r.url.find("/downloadconfig") != std::string::npos) {
                later(done,
                      R"({"appName":"Other","promotionalImage":"http://127.0.0.1:1/big.png","adImage":""})");
            } else if (r.url.find("big.png") != std::string::npos) {
                later(done, "png");
            }
        });
    // The popup is due by date, so only the lack of a small picture can keep it away.
    Store::getStore()->lastShowPromoTime = 0;
    GameFgNode* home = runHome();
    screen.advance(1);
    // The name shows that the answer was received and read. Without this check the two below would
    // also pass if no promotion had arrived.
    EXPECT_EQ(Store::getStore()->promoAppName, "Other");
    EXPECT_FALSE(home->getPromoButton()->isVisible());
    EXPECT_EQ(promoPopups(), 0);
    // The time is recorded only when a popup opens, so a promotion without a small picture does
    // not use up the day.
    EXPECT_EQ(Store::getStore()->lastShowPromoTime, 0);
}

TEST_F(HomeOverlayTest, ACachedSmallPictureShowsTheButtonWithoutADownload) {
    const std::string small = "http://127.0.0.1:1/small.png";
    // The local path is worked out from the picture's address, so a file written there counts as
    // that picture already downloaded.
    const std::string cached = Server::getServer()->getLoaclStoreImagePath(small);
    {
        std::ifstream png(std::string(SLICE_SOURCE_DIR) + "/resources/texture/main_gift.png",
                          std::ios::binary);
        // The output stream is a temporary, closed at the end of this statement, so the whole
        // picture is on disk before the home screen looks for it.
        std::ofstream(cached, std::ios::binary) << png.rdbuf();
    }
    std::vector<std::string> urls;
    scriptServer({});
    // Records each request but answers only the promotion's. The button must therefore appear
    // while the large picture is still awaited.
    Server::getServer()->setTransportForTesting([&](const Server::OutgoingRequest& r,
                                                    Server::TransportDone done) {
        urls.push_back(r.url);
        if (r.url.find("/downloadconfig") != std::string::npos) {
            later(done, R"({"promotionalImage":"http://127.0.0.1:1/big.png","adImage":")" + small + "\"}");
        }
    });
    // Marks today's popup as already shown, so that this test is about the button alone.
    Store::getStore()->lastShowPromoTime = nowSeconds();
    GameFgNode* home = runHome();
    EXPECT_TRUE(screen.waitUntil([&] { return home->getPromoButton()->isVisible(); }));
    // Stops the test here if nothing was requested, since front() on an empty vector is undefined.
    ASSERT_FALSE(urls.empty());
    // The promotion must be the first request sent. The spaces in the application's name are
    // percent-encoded, and an empty udid is still passed as a parameter.
    EXPECT_NE(urls.front().find("/downloadconfig?app=Slice%20Spin%20Test&platform=0&udid=&version=2.3.4"),
              std::string::npos)
        << urls.front();
    EXPECT_EQ(std::count(urls.begin(), urls.end(), small), 0) << "no download of the cached picture";
    EXPECT_EQ(std::count(urls.begin(), urls.end(), "http://127.0.0.1:1/big.png"), 1)
        << "the large one is asked for";
}

// The promotion answers after the player has left that home screen: only the new overlay shows it.
TEST_F(HomeOverlayTest, APromotionAnsweredAfterLeavingReachesOnlyTheNewOverlay) {
    const std::string small = "http://127.0.0.1:1/small.png";
    {
        std::ifstream png(std::string(SLICE_SOURCE_DIR) + "/resources/texture/main_gift.png",
                          std::ios::binary);
        // The small picture is put on disk beforehand, so the promotion's answer alone is enough
        // to show the button.
        std::ofstream(Server::getServer()->getLoaclStoreImagePath(small), std::ios::binary) << png.rdbuf();
    }
    scriptServer({}); // every request stays under way until answered
    Store::getStore()->lastShowPromoTime = nowSeconds();
    // Keeps the first overlay alive after its scene has gone, so that its button can still be
    // examined at the end.
    engine::RefPtr<GameFgNode> first(runHome());
    ASSERT_TRUE(Navigator::goHome());
    screen.step();
    GameFgNode* second = GameScene::running()->getGameFgNode();
    ASSERT_NE(second, first.get());
    // Both overlays have asked by now, so two requests are answered. The one from the overlay that
    // left gets its answer too and must ignore it.
    EXPECT_EQ(
        answerPending("/downloadconfig?app=Slice%20Spin%20Test&platform=0&udid=&version=2.3.4",
                      R"({"promotionalImage":"http://127.0.0.1:1/big.png","adImage":")" + small + "\"}"),
        2);
    // Waiting for the new overlay's button first means that the answers have been handled by the
    // time the old one is checked.
    EXPECT_TRUE(screen.waitUntil([&] { return second->getPromoButton()->isVisible(); }));
    EXPECT_FALSE(first->getPromoButton()->isVisible()) << "the overlay that left is not touched";
}

} // namespace
