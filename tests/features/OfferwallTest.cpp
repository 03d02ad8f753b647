// The offerwall and the promotion popup against the development server and the scripted platform:
// waiting credit collected once per opening, a credit of 0 adding nothing, an offerwall that fails
// saying "Wait a moment", the events of both offerwalls, and the popup's picture from the cache (no
// request) or downloaded (the large picture), with its install area acting as a touch begins.
#include "FeatureFixture.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/Button.h"
#include "features/offerwall/OfferwallNode.h"
#include "features/offerwall/PromoNode.h"
#include "model/Player.h"
#include "model/User.h"

#include <filesystem>

namespace {

using feature_test::Platform;

// Shows the offerwall or the promotion popup in a running scene, acts on it through taps and
// scripted platform answers, and checks the drawn text, the requests sent and the calls the
// platform side received. Reading the platform log empties it, so each comparison covers the calls
// since the last read, and the order of reads matters. Request counts run on through a test, which
// is why a second opening expects a total of 2. The popup tests reuse the same set-up and add the
// promotion settings.
class OfferwallTest : public feature_test::FeatureFixture {
  protected:
    // The base set-up goes first, and the scene must be running before a test calls open(),
    // because showNode is given a node but no scene.
    void SetUp() override {
        FeatureFixture::SetUp();
        screen.runScene();
    }
    // Diamonds an outside offerwall credited to the signed-in player.
    void grant(int diamond) {
        // A second player makes the post, but the uid in its body is the signed-in user's, so the
        // credit lands on the player under test.
        auto admin = otherPlayer("admin-device");
        auto r = admin->postText("/admin/offerwall",
                                 nlohmann::json{{"uid", User::getUser()->uid}, {"diamond", diamond}}.dump());
        ASSERT_TRUE(r.ok()) << r.answer.dump();
    }
    OfferwallNode* open() {
        OfferwallNode* node = OfferwallNode::create();
        ContainerScene::showNode(node);
        return node;
    }
};

TEST_F(OfferwallTest, AWaitingCreditIsCollectedOnceAndTheNextOpeningFindsNone) {
    grant(40);
    // The balance is read before opening, so the test holds for any starting amount: from 100, the
    // wait below is for 140.
    const int32_t before = Player::getPlayer()->diamonds;
    open();
    ASSERT_TRUE(screen.waitUntil([&] { return Player::getPlayer()->diamonds == before + 40; }));
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("You got 40 diamonds from the offerwall")) << "the credit says so";
    EXPECT_EQ(sent("/integral/reward"), 1);
    ContainerScene::dismiss();

    // Nothing waits now: the check answers 0, nothing is collected or added.
    open();
    // The first opening already sent this check once, so a count of 2 means that the second
    // opening has asked too.
    ASSERT_TRUE(screen.waitUntil([&] { return sent("/integral/" + User::getUser()->uid) == 2; }));
    // A request that should not go out cannot be waited for, so half a second is given for a wrong
    // second collection to show up.
    screen.advance(0.5);
    EXPECT_EQ(sent("/integral/reward"), 1);
    EXPECT_EQ(Player::getPlayer()->diamonds, before + 40);
    EXPECT_EQ(diamondsOf(User::getUser()->uid), before + 40) << "the server's balance agrees";
}

TEST_F(OfferwallTest, APanelOfItsSizeCentredWithBothOfferwalls) {
    OfferwallNode* node = open();
    screen.step();
    EXPECT_TRUE(screen.wasDrawn("BIG WIN"));
    const engine::Size visible = node->getContentSize();
    EXPECT_EQ(node->getPanel()->getPosition(), (engine::Vec2{visible.width / 2, visible.height / 2}));
    EXPECT_EQ(node->getPanel()->getContentSize(), (engine::Size{283, 345}));
    auto* ironSource = screen.findAs<engine::Button>(OfferwallNode::kIronSourceButtonName);
    auto* tapjoy = screen.findAs<engine::Button>(OfferwallNode::kTapjoyButtonName);
    ASSERT_NE(ironSource, nullptr);
    ASSERT_NE(tapjoy, nullptr);
    // The panel is 345 high, so this button sits at 345 - 76 = 269, and the next one 117 + 17
    // lower, at 135; both are centred at x 141.5.
    EXPECT_EQ(ironSource->getPosition(), (engine::Vec2{283.0f / 2, 345 - 76}));
    EXPECT_EQ(tapjoy->getPosition(), (engine::Vec2{283.0f / 2, 345 - 76 - 117 - 17}));
    ASSERT_TRUE(screen.tap(screen.find(OfferwallNode::kCloseButtonName)));
    EXPECT_FALSE(container()->isShowing());
}

TEST_F(OfferwallTest, AnOfferwallThatFailsSaysWaitAMomentAndTheEventsNameTheOutcome) {
    OfferwallNode* node = open();
    screen.step();
    // Calls logged while signing in and opening are dropped, so that the exact comparison below
    // sees the tap's calls alone.
    Platform::takeCalls();
    ASSERT_TRUE(screen.tap(screen.find(OfferwallNode::kIronSourceButtonName)));
    EXPECT_EQ(platformCalls(), "report IrouSourceDidTap|\nshowAd 3|IronSource");
    // The platform answers the pending ask with a failure; the frame after it lets the text be
    // drawn before it is looked for.
    Platform::sendAd(false, 4);
    screen.step();
    EXPECT_TRUE(screen.wasDrawn(OfferwallNode::kUnavailableText));
    EXPECT_EQ(platformCalls(), "report IronSourceRequestFailure|");
    EXPECT_TRUE(node->isRunning()) << "the node stays open";

    // Without this wait the first failure's text could still be on screen and spoil the check that
    // a successful opening shows none.
    screen.advance(1.5); // the toast has gone
    ASSERT_TRUE(screen.tap(screen.find(OfferwallNode::kTapjoyButtonName)));
    EXPECT_EQ(platformCalls(), "report TapjoyDidTap|\nshowAd 3|Tapjoy");
    Platform::sendAd(true, 0);
    screen.step();
    EXPECT_FALSE(screen.wasDrawn(OfferwallNode::kUnavailableText));
    EXPECT_EQ(platformCalls(), "report TapjoyRequestSuccess|");
}

// An offerwall button is inert while its offerwall is being opened: two taps in one frame, or 50 ms
// apart, ask the platform once (a second ask would replace the first and report it failed).
TEST_F(OfferwallTest, ADoubleTapOpensOneOfferwall) {
    open();
    screen.step();
    Platform::takeCalls();
    engine::Node* button = screen.find(OfferwallNode::kTapjoyButtonName);
    ASSERT_TRUE(screen.tap(button));
    // The results of the repeated taps are not checked; the platform log alone decides whether one
    // of them got through.
    screen.tap(button); // the same frame
    screen.step(3);     // 50 ms
    // The other offerwall's button is tapped as well: while one offerwall is being opened, neither
    // button may ask.
    screen.tap(screen.find(OfferwallNode::kIronSourceButtonName));
    EXPECT_EQ(platformCalls(), "report TapjoyDidTap|\nshowAd 3|Tapjoy");
    // The answer ends the opening, which is what makes the button work again for the tap below.
    Platform::sendAd(true, 0);
    screen.step();
    EXPECT_EQ(platformCalls(), "report TapjoyRequestSuccess|");
    ASSERT_TRUE(screen.tap(button)) << "open again once it ended";
    EXPECT_EQ(platformCalls(), "report TapjoyDidTap|\nshowAd 3|Tapjoy");
    // The second ask is answered too, so that no opening is left pending when the test ends.
    Platform::sendAd(true, 0);
    screen.step();
}

// Adds the promotion addresses to the store before a popup is created, then clears the request
// list and the platform log so that the tests count from the popup's own actions.
class PromoPopupTest : public OfferwallTest {
  protected:
    void SetUp() override {
        OfferwallTest::SetUp();
        // What the development server's promotion configuration names.
        Store* store = Store::getStore();
        const std::string base = screen.server()->promoBaseUrl();
        store->promoImage = base + "/static/promo/promotional.png";
        store->promoAdImage = base + "/static/promo/ad.png";
        store->promoDownloadUrl = base + "/download";
        requests.clear();
        Platform::takeCalls();
    }
};

TEST_F(PromoPopupTest, ACachedPictureShowsWithoutARequest) {
    // The cache path is derived from the picture's address, so a file copied there before the
    // popup is created counts as already downloaded. copy_file throws if the target exists, so the
    // cache must start without it.
    const std::string cached = Server::getServer()->getLoaclStoreImagePath(Store::getStore()->promoImage);
    std::filesystem::copy_file(std::string(SLICE_SOURCE_DIR) + "/resources/texture/window_profile_avatar.png",
                               cached);
    int transfers = 0;
    // Each request is counted and failed at once, so a picture that still appears can only have
    // come from the file.
    Server::getServer()->setTransportForTesting(
        [&](const Server::OutgoingRequest&, Server::TransportDone done) {
            ++transfers;
            done(false, 0, "");
        });
    PromoNode* node = PromoNode::create();
    ContainerScene::showNode(node);
    EXPECT_EQ(platformCalls(), "report ad_popup_show|");
    ASSERT_TRUE(screen.waitUntil([&] { return node->getPicture()->getTexture() != nullptr; }))
        << "from the cached file (decoded off the main thread)";
    EXPECT_EQ(node->getPicture()->getContentSize(), (engine::Size{275, 360})) << "whatever its own size";
    screen.advance(0.5);
    EXPECT_EQ(transfers, 0);
    // Passing nullptr drops the lambda, which refers to the local counter and must not outlive it.
    Server::getServer()->setTransportForTesting(nullptr);
}

TEST_F(PromoPopupTest, AnUncachedPopupDownloadsTheLargePictureAndTheInstallAreaActsOnTouchBegin) {
    PromoNode* node = PromoNode::create();
    ContainerScene::showNode(node);
    EXPECT_EQ(node->getPicture()->getTexture(), nullptr) << "empty until the download";
    ASSERT_TRUE(screen.waitUntil([&] { return node->getPicture()->getTexture() != nullptr; }));
    const engine::Size image = node->getPicture()->getImageSize();
    // 275 / 360 is about 0.764, while a square picture gives 1, far outside the tolerance of 0.01.
    EXPECT_NEAR(image.width / image.height, 275.0f / 360, 0.01) << "the tall picture, not the square";
    EXPECT_EQ(node->getPicture()->getContentSize(), (engine::Size{275, 360}));
    const auto& files = engine::FileUtils::shared();
    // The files left in the cache tell which of the two addresses was downloaded.
    EXPECT_TRUE(
        files.isFileExist(Server::getServer()->getLoaclStoreImagePath(Store::getStore()->promoImage)));
    EXPECT_FALSE(
        files.isFileExist(Server::getServer()->getLoaclStoreImagePath(Store::getStore()->promoAdImage)))
        << "the small picture is the home screen's, never stretched over the popup";

    Platform::takeCalls();
    // The touch leaves the area before it ends, so an action tied to the end of a tap would not
    // run here.
    ASSERT_TRUE(screen.tapAndMoveAway(node->getInstallArea()));
    EXPECT_EQ(platformCalls(),
              "report ad_popup_install_click|\nopenUrl " + Store::getStore()->promoDownloadUrl);
    EXPECT_TRUE(node->isRunning()) << "the popup stays open";
    ASSERT_TRUE(screen.tap(screen.find(PromoNode::kCloseButtonName)));
    EXPECT_FALSE(container()->isShowing());
}

TEST_F(PromoPopupTest, ADownloadAddressThatIsNoWebLinkIsNotOpened) {
    Store::getStore()->promoDownloadUrl = "file:///etc/passwd";
    PromoNode* node = PromoNode::create();
    ContainerScene::showNode(node);
    Platform::takeCalls();
    // The handler is called directly. The click is still reported, and the missing openUrl line
    // shows that the address was refused.
    node->downloadButtonDidTap();
    EXPECT_EQ(platformCalls(), "report ad_popup_install_click|");
}

} // namespace
