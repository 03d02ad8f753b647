// The armory on screen: the tile grid on two sizes of screen, choosing a weapon, the entrance of the
// first page, the draws for coins, diamonds and a video against the development server, leaving with
// an interstitial, the phone's back button, and the weapon in play kept across a restart.
#include "game/armory/WeaponScene.h"

#include "ServerScreen.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageIndicator.h"
#include "engine/ui/PageView.h"
#include "game/data/FileCenter.h"
#include "game/round/GameNode.h"
#include "game/round/PlayScene.h"
#include "game/sprites/WeaponSprite.h"
#include "kit/currency/CoinIndicator.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/DiamondIndicator.h"
#include "modal/Container.h"
#include "modal/Mask.h"
#include "scene/ContainerScene.h"
#include "scene/Navigator.h"

namespace {

// Each test runs the armory on a driven screen, sends touches or calls a button's handler, steps
// frames, and then compares what the tiles show with the Store and Player singletons and, for
// draws, with the rows in the development server's database. Weapons and balances are set up
// before the scene is opened, and a test that touches tiles lets the entrance finish first. Draws
// are asynchronous, so tests wait on request and event counts or on a changed balance or text
// before they read a result.
class WeaponSceneTest : public ServerScreen {
  protected:
    // Navigator is a singleton, while the routes set in these tests capture locals by reference.
    // They are cleared before the base class tears down, so that no later test can call into a
    // stack frame that is gone.
    void TearDown() override {
        Navigator::getInstance().clear();
        ServerScreen::TearDown();
    }

    // ASSERT_NE can't be used in a function that returns a value, so a wrong scene is only
    // recorded as a failure and null is returned. Callers that go on to use the pointer can assert
    // it themselves.
    WeaponScene* open() {
        auto* scene = dynamic_cast<WeaponScene*>(screen_->runScene(WeaponScene::create()));
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // Waits out the entrance so that every tile takes touches at its place.
    WeaponScene* openSettled() {
        WeaponScene* scene = open();
        screen_->advance(1);
        return scene;
    }
    // How many of the weapons first .. end − 1 the scene shows unlocked.
    static int unlockedAmong(WeaponScene* scene, int first, int end) {
        // The range is half open: 0 to 16 covers the first page and 16 to 32 the second. Starting
        // at 1 leaves out weapon 0, which is not won by a draw.
        int unlocked = 0;
        for (int weapon = first; weapon < end; ++weapon) {
            unlocked += scene->getTile(weapon).isUnlocked() ? 1 : 0;
        }
        return unlocked;
    }
    // Only full opacity counts as shown, so a frame that is partly faded reads as hidden.
    bool frameShown(WeaponScene* scene, int weapon) const {
        return scene->getTile(weapon).getFrame()->getOpacity() == 255;
    }
    // The node must be a kp::CurrencyIndicator, because the result of the cast is used without a
    // null check.
    std::string amountShown(engine::Node* indicator) const {
        auto* label = dynamic_cast<kp::CurrencyIndicator*>(indicator)->getAmountLabel();
        return label->getString();
    }
    // Taps a draw button and waits until the answer came and was handled.
    void drawAndWait(const std::string& button, const std::string& path) {
        // Both counts are taken before the tap and the wait looks for an increase, so the helper
        // also works after earlier draws in the same test.
        const int requests = count(path);
        const int events = count("/app/event"); // the answer reports the draw first
        ASSERT_TRUE(screen_->tap(screen_->find(button)));
        // The request count alone would only prove that the server was asked. The event is sent
        // while the answer is handled, so waiting for both makes it possible to read the result
        // afterwards.
        ASSERT_TRUE(
            screen_->waitUntil([&] { return count(path) > requests && count("/app/event") > events; }));
        screen_->step(2);
    }
};

TEST_F(WeaponSceneTest, TheGridFollowsTheVisibleSize) {
    struct Case {
        engine::Size size;
        float d, fourthColumnX;
    };
    // Four tiles of 70 and two margins of 32 take 344 of the width, and the three gaps share the
    // rest. At 375 that is 31 / 3 = 10.33 per gap, with the fourth column at 375 − 32 − 70 = 273.
    // At 720 it is 376 / 3 = 125.33 and 618.
    const Case cases[] = {{{375, 812}, 31.0f / 3, 32 + 3 * (70 + 31.0f / 3)}, {{720, 1280}, 125.3333f, 618}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        engine::Director::getInstance().setFrameSize(c.size);
        engine::Director::getInstance().setDesignResolution(c.size);
        WeaponScene* scene = openSettled();
        ASSERT_NE(scene, nullptr);
        EXPECT_NEAR(scene->getGrid().d, c.d, 1e-3);
        // These weapons all lie in the first or the fourth column, which is why two x values are
        // enough. Boxes are relative to their page, so weapon 16 on page 1 is expected at x = 32
        // just like weapon 0.
        for (int weapon : {0, 3, 12, 15, 16, 19}) {
            const engine::Rect box = scene->getTile(weapon).getTile()->getBoundingBox();
            EXPECT_NEAR(box.size.width, 70, 1e-3);
            const armory::Place place = armory::placeOf(weapon);
            const float x = place.column == 0 ? 32 : c.fourthColumnX;
            EXPECT_NEAR(box.origin.x, x, 1e-2) << weapon;
            // The y axis points up and t is the bottom edge of the lowest row, so row 0 lies three
            // steps above it. At width 375 a step is 80.33, which puts row 0 at t + 241 and row 3
            // at t.
            EXPECT_NEAR(box.origin.y, scene->getGrid().t + (c.d + 70) * static_cast<float>(3 - place.row),
                        1e-2);
        }
        // The page view is the visible area; page 1 lies one width to the right of page 0.
        EXPECT_EQ(scene->getPageView()->getPageCount(), 2u);
        EXPECT_NEAR(scene->getPage(1)->getPositionX() - scene->getPage(0)->getPositionX(), c.size.width,
                    1e-3);
        // The coin and video buttons hang 50 below the grid, 37 in from each side.
        const engine::Rect coin = screen_->find("coinRandomButton")->getBoundingBox();
        EXPECT_NEAR(coin.origin.x, 37, 1e-3);
        EXPECT_NEAR(coin.origin.y + coin.size.height, scene->getGrid().t - 50, 1e-3);
        const engine::Rect ad = screen_->find("adRandomButton")->getBoundingBox();
        EXPECT_NEAR(ad.origin.x + ad.size.width, c.size.width - 37, 1e-3);
    }
}

TEST_F(WeaponSceneTest, OnlyUnlockedWeaponsCanBeChosenAndWeaponZeroAlways) {
    Store::getStore()->weapons = std::vector<Weapon>(32); // nothing unlocked, not even record 0
    Store::getStore()->weapons[7].unlock = true;
    Store::getStore()->currentWeaponIndex = 7;
    WeaponScene* scene = openSettled();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(frameShown(scene, 7));
    EXPECT_FALSE(frameShown(scene, 0));
    EXPECT_EQ(scene->getPreview()->getIndex(), 7);
    for (int weapon = 0; weapon < armory::kWeaponCount; ++weapon) {
        // Weapon 0 takes touches although its record is locked here, so there is always a weapon
        // to fall back on.
        EXPECT_EQ(scene->getTile(weapon).getFrame()->isEnabled(), weapon == 0 || weapon == 7) << weapon;
        const bool locked = weapon != 0 && weapon != 7;
        EXPECT_EQ(scene->getTile(weapon).getPicture()->getBlendFunc(),
                  locked ? WeaponTile::kLockedBlend : engine::BlendFunc::alphaBlend())
            << weapon;
    }

    ASSERT_TRUE(screen_->tap(scene->getTile(0).getFrame()));
    EXPECT_EQ(Store::getStore()->currentWeaponIndex, 0);
    EXPECT_TRUE(frameShown(scene, 0));
    EXPECT_FALSE(frameShown(scene, 7));
    EXPECT_EQ(scene->getPreview()->getIndex(), 0);

    // The tap is expected to return true even on a disabled frame, so its result doesn't prove
    // that a button reacted. The unchanged index and the hidden frame do.
    ASSERT_TRUE(screen_->tap(scene->getTile(5).getFrame())); // locked: its frame takes no touch
    EXPECT_EQ(Store::getStore()->currentWeaponIndex, 0);
    EXPECT_FALSE(frameShown(scene, 5));

    // A press shows the frame; a press that moves away hides it again and chooses nothing, but the
    // weapon in play stays marked.
    screen_->touchBegan(screen_test::ScreenDriver::worldCentre(scene->getTile(7).getFrame()));
    EXPECT_TRUE(frameShown(scene, 7));
    screen_->touchEnded({5, 5});
    EXPECT_FALSE(frameShown(scene, 7));
    // The same cancelled press on the weapon in play must restore its mark, not simply hide the
    // frame as it did for weapon 7.
    EXPECT_TRUE(screen_->tapAndMoveAway(scene->getTile(0).getFrame(), {0, -120}));
    EXPECT_TRUE(frameShown(scene, 0));
    EXPECT_EQ(Store::getStore()->currentWeaponIndex, 0);
}

TEST_F(WeaponSceneTest, ASwipeTurnsToTheDiamondPageWithoutChoosingAWeapon) {
    Store::getStore()->weapons = std::vector<Weapon>(32);
    // Weapon 6 has to be unlocked, since a locked frame takes no touch and the swipe would then
    // have no competing button to win against.
    Store::getStore()->weapons[6].unlock = true;
    WeaponScene* scene = openSettled();
    engine::PageIndicator* dots = scene->getPageView()->getIndicator();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->getPageCount(), 2u);
    EXPECT_EQ(dots->getSelectedIndex(), 0u);
    EXPECT_EQ(dots->getDotColor(), (engine::Color3B{65, 148, 128}));
    EXPECT_EQ(dots->getSelectedDotColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_NEAR(dots->getPositionY(), scene->getGrid().t - 35, 1e-3);

    // The swipe starts on an unlocked weapon's frame: the page turns, the weapon is not chosen.
    const engine::Vec2 from = screen_test::ScreenDriver::worldCentre(scene->getTile(6).getFrame());
    screen_->drag(from, from + engine::Vec2{-250, 0});
    screen_->advance(1);
    EXPECT_EQ(scene->getPageView()->getCurrentPageIndex(), 1u);
    EXPECT_EQ(dots->getSelectedIndex(), 1u);
    EXPECT_EQ(Store::getStore()->currentWeaponIndex, 0);
    EXPECT_FALSE(frameShown(scene, 6));
    EXPECT_TRUE(frameShown(scene, 0));
    EXPECT_TRUE(screen_test::ScreenDriver::isShown(screen_->find("diamondRandomButton")));
}

TEST_F(WeaponSceneTest, ThePageZeroGridUnfoldsFromTheTopLeftAndPageOneStands) {
    WeaponScene* scene = open(); // one frame has run
    const WeaponTile& five = scene->getTile(5);
    const WeaponTile& twentyOne = scene->getTile(21);
    EXPECT_FLOAT_EQ(five.getTile()->getScale(), 0);
    EXPECT_FLOAT_EQ(five.getFrame()->getScale(), 0);
    EXPECT_FLOAT_EQ(five.getPicture()->getScale(), 0);
    // Tiles on page 1 have no entrance: they stand at full scale from the first frame with no
    // action running.
    EXPECT_FLOAT_EQ(twentyOne.getTile()->getScale(), 1);
    EXPECT_FLOAT_EQ(twentyOne.getPicture()->getScale(), twentyOne.getPictureScale());
    EXPECT_EQ(twentyOne.getTile()->getNumberOfRunningActions(), 0u);

    screen_->advance(0.25); // weapon 5 waits 0.15 × √4 = 0.3 s
    EXPECT_FLOAT_EQ(five.getTile()->getScale(), 0);
    EXPECT_GT(scene->getTile(0).getTile()->getScale(), 0); // weapon 0 started at 0.15 s
    // About 0.35 s have now passed, just beyond the 0.3 s wait, so the tile is caught while it
    // grows. The next 0.25 s bring the time to about 0.6 s, by which it has reached full size.
    screen_->advance(0.1);
    EXPECT_GT(five.getTile()->getScale(), 0);
    EXPECT_LT(five.getTile()->getScale(), 1);
    screen_->advance(0.25);
    EXPECT_FLOAT_EQ(five.getTile()->getScale(), 1);
    EXPECT_FLOAT_EQ(five.getFrame()->getScale(), 1);
    // A picture ends at its own fitted scale, not at 1 like the tile and the frame.
    EXPECT_FLOAT_EQ(five.getPicture()->getScale(), five.getPictureScale());
    // Long blades lie on the diagonal of the whole tile, the others fit into 60 × 60.
    for (int weapon = 0; weapon < armory::kWeaponCount; ++weapon) {
        WeaponSprite* picture = scene->getTile(weapon).getPicture();
        EXPECT_FLOAT_EQ(picture->getRotation(), picture->showRotated() ? 45 : 0) << weapon;
        EXPECT_EQ(picture->getMaxContentSize(),
                  picture->showRotated() ? engine::Size(70, 70) : engine::Size(60, 60));
    }
}

TEST_F(WeaponSceneTest, ACoinDrawNeedsThePriceAndUnlocksWhatTheServerPicked) {
    // One coin short of the price of 500, to test the edge of the check.
    signIn(499, 0);
    loadWeapons();
    WeaponScene* scene = openSettled();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(screen_->find("coinRandomButtonPrice") != nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(screen_->find("coinRandomButtonPrice"))->getString(), "500");

    ASSERT_TRUE(screen_->tap(screen_->find("coinRandomButton")));
    screen_->step(3);
    EXPECT_NE(screen_->findByText("Not Enough Coins"), nullptr);
    EXPECT_EQ(count("/weapon/random"), 0) << "refused before any request";

    // The new balance has to reach both sides: the client refuses without asking the server, and
    // the server then takes the price from its own row.
    setBalance(500, 0); // exactly the price
    drawAndWait("coinRandomButton", "/weapon/random");
    EXPECT_EQ(serverInteger("SELECT coin FROM accounts WHERE uid = ?"), 0);
    EXPECT_EQ(Player::getPlayer()->coins, 0);
    auto* currency = dynamic_cast<CurrencyNode*>(screen_->find(CurrencyNode::kName));
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(amountShown(currency->getCoinIndicator()), "0");
    const std::string picked = screen_->server()->withDatabase([&](devserver::Database& db) {
        // Weapon '1-1' is left out because it is not the result of a draw, so the row that remains
        // is the one the server picked.
        auto row = db.row("SELECT weapon FROM weapons WHERE uid = ? AND weapon != '1-1'", {uid()});
        return row ? row->text(0) : std::string();
    });
    const int n = Weapon::indexOf(picked);
    ASSERT_GE(n, 1);
    // A coin draw picks from the first page, so the index lies in 1 to 15.
    ASSERT_LT(n, 16);
    EXPECT_TRUE(scene->getTile(n).isUnlocked());
    EXPECT_TRUE(scene->getTile(n).getFrame()->isEnabled());
    EXPECT_EQ(scene->getTile(n).getPicture()->getBlendFunc(), engine::BlendFunc::alphaBlend());
    EXPECT_EQ(scene->getTile(n).getTile()->getContentSize(), engine::Size(70, 70));
    EXPECT_FALSE(frameShown(scene, n)) << "a new weapon is not chosen by itself";
    EXPECT_EQ(Store::getStore()->currentWeaponIndex, 0);
    // One event for two taps: the refused tap reported no draw.
    EXPECT_EQ(count("/app/event"), 1);
}

// A draw button is inert while its draw is out: two taps in one frame, or 50 ms apart, buy one weapon,
// and a double tap on the video draw asks for one video.
TEST_F(WeaponSceneTest, ADoubleTapOnADrawButtonDrawsOnce) {
    // At 500 a draw, the four draws at most cost 2000, so a missing draw can't be put down to the
    // balance.
    signIn(100000, 0);
    loadWeapons();
    WeaponScene* scene = openSettled();
    const auto weaponsDrawn = [&] {
        return serverInteger("SELECT COUNT(*) FROM weapons WHERE uid = ? AND weapon != '1-1'");
    };
    engine::Node* coin = screen_->find("coinRandomButton");
    ASSERT_TRUE(screen_->tap(coin));
    screen_->tap(coin); // the same frame
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") == 1; }));
    screen_->step(3);
    EXPECT_EQ(count("/weapon/random"), 1);
    EXPECT_EQ(weaponsDrawn(), 1);

    const int unlockedBefore = unlockedAmong(scene, 0, 16);
    ASSERT_TRUE(screen_->tap(coin));
    screen_->step(3); // 50 ms
    // The answer may come back within those 50 ms of real time (its weapon then shows unlocked, in the
    // completion that gives the button back): the second tap then rightly draws again.
    const int drawn = unlockedAmong(scene, 0, 16) == unlockedBefore ? 2 : 3;
    screen_->tap(coin);
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") == drawn; }));
    screen_->step(3);
    EXPECT_EQ(count("/weapon/random"), drawn);
    EXPECT_EQ(weaponsDrawn(), drawn);
    ASSERT_TRUE(screen_->tap(coin)) << "the answer gave the button back";
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") == drawn + 1; }));
    EXPECT_EQ(count("/weapon/random"), drawn + 1);
    screen_->step(3);

    // Drops the platform calls recorded so far, so that the comparison below sees only those of
    // the video button.
    Platform::takeCalls();
    engine::Node* ad = screen_->find("adRandomButton");
    ASSERT_TRUE(screen_->tap(ad));
    screen_->tap(ad);
    screen_->step(3);
    // No video result has been sent, so the draw is still out and this third tap must be ignored
    // as well.
    screen_->tap(ad);
    EXPECT_EQ(adCalls(), "showAd 1|");
}

TEST_F(WeaponSceneTest, ADiamondDrawUnlocksOnThePinkPage) {
    signIn(0, 99);
    loadWeapons();
    WeaponScene* scene = openSettled();
    // The diamond button belongs to the second page, which has to be in view before a touch can
    // reach it.
    scene->getPageView()->setCurrentPageIndex(1);
    screen_->step(2);
    ASSERT_TRUE(screen_->tap(screen_->find("diamondRandomButton")));
    screen_->step(3);
    EXPECT_NE(screen_->findByText("Not Enough Diamonds"), nullptr);
    EXPECT_EQ(count("/weapon/random"), 0);

    setBalance(0, 100);
    drawAndWait("diamondRandomButton", "/weapon/random");
    EXPECT_EQ(serverInteger("SELECT diamond FROM accounts WHERE uid = ?"), 0);
    auto* currency = dynamic_cast<CurrencyNode*>(screen_->find(CurrencyNode::kName));
    EXPECT_EQ(amountShown(currency->getDiamondIndicator()), "0");
    EXPECT_EQ(unlockedAmong(scene, 16, 32), 1);
}

TEST_F(WeaponSceneTest, AVideoDrawPaysNothingAndAFailedVideoAsksForNothing) {
    signIn(800, 0);
    loadWeapons();
    WeaponScene* scene = openSettled();
    ASSERT_TRUE(screen_->tap(screen_->find("adRandomButton")));
    EXPECT_EQ(adCalls(), "showAd 1|");
    // Plays the platform's answer for a failed video. It must end the draw without a request and
    // leave the button usable for the second try.
    Platform::sendAd(false, 0);
    screen_->step(3);
    EXPECT_EQ(count("/weapon/random"), 0);

    ASSERT_TRUE(screen_->tap(screen_->find("adRandomButton")));
    Platform::takeCalls();
    Platform::sendAd(true, 0);
    ASSERT_TRUE(screen_->waitUntil([&] { return count("/app/event") > 0; }));
    screen_->step(2);
    // 800 coins would have covered the price of 500, so the unchanged balance shows that a video
    // draw is not charged.
    EXPECT_EQ(serverInteger("SELECT coin FROM accounts WHERE uid = ?"), 800);
    EXPECT_EQ(Player::getPlayer()->coins, 800);
    EXPECT_EQ(serverInteger("SELECT COUNT(*) FROM weapons WHERE uid = ? AND weapon != '1-1'"), 1);
    EXPECT_EQ(unlockedAmong(scene, 1, 16), 1);
}

TEST_F(WeaponSceneTest, ARefusedDrawShowsTheErrorToast) {
    signIn(0, 100);
    loadWeapons();
    // The rows are added after loadWeapons, so the client doesn't know that the page is full and
    // still sends the request.
    for (int n = 1; n <= 16; ++n) { // the second page is complete: the server refuses the draw
        sql("INSERT INTO weapons (uid, weapon) VALUES (?, ?)", {uid(), "2-" + std::to_string(n)});
    }
    WeaponScene* scene = openSettled();
    scene->diamondRandomButtonDidTap();
    ASSERT_TRUE(
        screen_->waitUntil([&] { return screen_->findByText("Error, please try again.") != nullptr; }));
    // The 100 diamonds were enough for a draw, so the refusal comes from the full page, and it
    // must cost nothing.
    EXPECT_EQ(serverInteger("SELECT diamond FROM accounts WHERE uid = ?"), 100);
}

TEST_F(WeaponSceneTest, LeavingPutsTheMainSceneInPlaceThenShowsAnInterstitial) {
    std::string callsWhenReplaced = "not replaced";
    Navigator::getInstance().setRoute(Navigator::Destination::Home, [&] {
        engine::Director::getInstance().replaceScene(ContainerScene::create());
        // Records the ad calls at the moment of the replacement. An empty string proves that the
        // interstitial had not been asked for yet, and the initial text makes the test fail if the
        // route never ran.
        callsWhenReplaced = adCalls();
    });
    WeaponScene* scene = openSettled();
    ASSERT_TRUE(screen_->tap(screen_->find("backHomeButton")));
    EXPECT_EQ(callsWhenReplaced, "");
    // The old scene may already be destroyed, so its pointer is only compared and not followed.
    EXPECT_NE(engine::Director::getInstance().getRunningScene(), scene);
    EXPECT_EQ(adCalls(), "showAd 2|");
}

TEST_F(WeaponSceneTest, ThePhoneBackButtonClosesTheTopModalNodeFirst) {
    int homes = 0;
    Navigator::getInstance().setRoute(Navigator::Destination::Home, [&] { ++homes; });
    WeaponScene* scene = openSettled();
    ContainerScene::showNode(kp::Mask::create());
    ASSERT_TRUE(scene->getContainerNode()->isShowing());
    // The first press is used up by closing the modal node. Only the second, with nothing showing,
    // reaches the Home route.
    ContainerScene::routeBackButton();
    EXPECT_FALSE(scene->getContainerNode()->isShowing());
    EXPECT_EQ(homes, 0);
    ContainerScene::routeBackButton();
    EXPECT_EQ(homes, 1);
}

TEST_F(WeaponSceneTest, AnAnswerAfterLeavingStillRefreshesTheCounters) {
    signIn(600, 0);
    loadWeapons();
    CurrencyNode* currency = nullptr;
    Navigator::getInstance().setRoute(Navigator::Destination::Home, [&currency] {
        ContainerScene* home = ContainerScene::create();
        currency = CurrencyNode::create();
        home->addChild(currency);
        engine::Director::getInstance().replaceScene(home);
    });
    WeaponScene* scene = openSettled();
    // Both handlers are called directly with no frame between them, so the scene is left while the
    // draw is still out.
    scene->coinRandomButtonDidTap();
    scene->backButtonDidTap(); // before the answer arrives
    // The draw takes 500 of the 600 coins. Player changes first, and the two extra frames give the
    // new scene's counter time to show it.
    ASSERT_TRUE(screen_->waitUntil([&] { return Player::getPlayer()->coins == 100; }));
    screen_->step(2);
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(amountShown(currency->getCoinIndicator()), "100");
}

TEST_F(WeaponSceneTest, TheChosenWeaponSurvivesARestartAndArmsTheNextRound) {
    Store::getStore()->weapons = std::vector<Weapon>(32);
    Store::getStore()->weapons[9].unlock = true;
    WeaponScene* scene = openSettled();
    ASSERT_TRUE(screen_->tap(scene->getTile(9).getFrame()));
    Store::getStore()->currentWeaponIndex = 0; // what the process forgets
    // Memory was just reset to 0, so reading 9 back proves that the tap itself had stored the
    // choice.
    Store::getStore()->load();                 // what a restart reads back
    EXPECT_EQ(Store::getStore()->currentWeaponIndex, 9);
    // The next armory shows it in play again.
    scene = openSettled();
    EXPECT_TRUE(frameShown(scene, 9));
    EXPECT_EQ(scene->getPreview()->getIndex(), 9);

    // The next round throws it: the ready weapon and the three of a triple throw.
    engine::PhysicsWorld::installSceneFactory();
    ASSERT_TRUE(FileCenter::getInstance()->reload());
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist"));
    PlayScene* play = PlayScene::create();
    ASSERT_NE(play, nullptr);
    screen_->runScene(play);
    GameNode* game = play->getGameNode();
    ASSERT_FALSE(game->getWeapons().empty());
    EXPECT_EQ(game->getWeapons()[0]->getIndex(), 9);
    // Replacing the single ready weapon with three must carry the chosen index over to each of
    // them.
    game->updateWeapons(3);
    ASSERT_EQ(game->getWeapons().size(), 3u);
    for (WeaponSprite* weapon : game->getWeapons()) {
        EXPECT_EQ(weapon->getIndex(), 9);
    }
}

} // namespace
