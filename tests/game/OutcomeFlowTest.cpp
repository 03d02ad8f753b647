// Misses and their outcome screens against the development server: the game-over screen after a miss
// in round 0, two continues in a later round and the third miss ending the game, retry, the way home,
// the game-over bonus once, the triple weapon free once a day and then by video, and failing
// advertisements (the desktop platform's outcome switch) giving toasts and re-enabled buttons.
#include "GameScreenFixture.h"
#include "game/outcome/ContinueNode.h"
#include "game/outcome/GameOverNode.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/RewardNode.h"
#include "game/round/RoundRules.h"
#include "kit/AdButton.h"
#include "kit/Alert.h"
#include "kit/Button.h"
#include "model/Store.h"

#include <algorithm>

namespace {

using OutcomeFlow = GameScreenTest;

bool hasEvent(const std::vector<std::string>& events, const std::string& code) {
    return std::find(events.begin(), events.end(), code) != events.end();
}

TEST_F(OutcomeFlow, AMissInRoundZeroEndsTheGameAndRetryStartsAgain) {
    startPlaying();
    startGame();
    aimAt(fruits().front());
    ASSERT_GE(throwOnce(), 1);
    const int score = game->getRoundCoins();
    const std::string token = game->getRoundToken();
    game->getFruitBoard()->stopAllActions();
    missOnce();
    GameOverNode* over = topAs<GameOverNode>();
    ASSERT_NE(over, nullptr);
    // "+" and the score, drawn; the round's token it keeps is what its bonus is paid against (the
    // development server refuses any other: TheGameOverBonusIsTakenOncePerScreen).
    screen.step();
    EXPECT_TRUE(screen.wasDrawn(round_rules::coinLabelText(score)));
    EXPECT_FALSE(game->getMissBanner()->isVisible());
    EXPECT_FALSE(game->roundIsStart());
    // The round was settled as not cleared, with the round's score.
    ASSERT_TRUE(screen.waitUntil([&] { return serverValue("coin") == score; }));

    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kRetryButtonName)));
    EXPECT_EQ(topModal(), nullptr);
    ASSERT_TRUE(waitForRound());
    EXPECT_NE(game->getRoundToken(), token);
    EXPECT_EQ(game->getRoundIndex(), 0);
    EXPECT_TRUE(game->gameIsStart());
    // The settlement was sent once: the retry did not credit the round's coins a second time.
    EXPECT_EQ(Player::getPlayer()->coins, serverValue("coin"));
    EXPECT_TRUE(screen.waitForEvent("game_over_retry_click"));
}

TEST_F(OutcomeFlow, ALaterRoundOffersToContinueTwiceAndTheThirdMissEndsTheGame) {
    startPlaying();
    playToSecondRound();
    for (int offer = 1; offer <= 2; ++offer) {
        missOnce();
        ContinueNode* cont = topAs<ContinueNode>();
        ASSERT_NE(cont, nullptr) << "miss " << offer;
        EXPECT_EQ(game->getContinuesUsed(), offer);
        EXPECT_FALSE(cont->getNoThanksButton()->isVisible());
        screen.advance(ContinueNode::kNoThanksDelay);
        EXPECT_TRUE(cont->getNoThanksButton()->isVisible());
        const int left = game->currentFruitsCount();
        ASSERT_TRUE(screen.tap(screen.find(ContinueNode::kContinueButtonName)));
        ASSERT_TRUE(screen.waitUntil([&] { return topModal() == nullptr; }));
        EXPECT_EQ(game->currentFruitsCount(), left); // the round goes on with its fruit
        EXPECT_TRUE(game->getCastArea()->isVisible());
    }
    missOnce();
    ASSERT_NE(topAs<GameOverNode>(), nullptr);
    EXPECT_EQ(game->getContinuesUsed(), 0);
    EXPECT_TRUE(hasEvent(screen.serverEvents(), "game_revival_ad_click"));

    // After that game over, a miss in a later round offers to continue again.
    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kRetryButtonName)));
    ASSERT_TRUE(waitForRound());
    clearSecondRound();
    missOnce();
    EXPECT_NE(topAs<ContinueNode>(), nullptr);
}

TEST_F(OutcomeFlow, NoThanksGivesUpAndEverySecondOneShowsAnInterstitialFirst) {
    int interstitials = 0;
    kp::InterstitialCounter::setShowForTesting([&](std::function<void()> ended) {
        ++interstitials;
        ended();
    });
    startPlaying();
    playToSecondRound();
    missOnce();
    ASSERT_NE(topAs<ContinueNode>(), nullptr);
    screen.advance(ContinueNode::kNoThanksDelay);
    ASSERT_TRUE(screen.tap(screen.find(ContinueNode::kNoThanksButtonName)));
    EXPECT_NE(topAs<GameOverNode>(), nullptr); // the first goes straight on
    EXPECT_EQ(interstitials, 0);
    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kRetryButtonName)));
    ASSERT_TRUE(waitForRound());
    clearSecondRound();
    missOnce();
    screen.advance(ContinueNode::kNoThanksDelay);
    ASSERT_TRUE(screen.tap(screen.find(ContinueNode::kNoThanksButtonName)));
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(topAs<GameOverNode>(), nullptr); // the give-up waits for a later frame
    screen.step(2);
    EXPECT_NE(topAs<GameOverNode>(), nullptr);
    EXPECT_TRUE(screen.waitForEvent("game_revival_no_click"));
    kp::InterstitialCounter::setShowForTesting({});
}

TEST_F(OutcomeFlow, BackHomeFromTheGameOverScreenEndsTheGame) {
    startPlaying();
    startGame();
    missOnce();
    ASSERT_NE(topAs<GameOverNode>(), nullptr);
    ASSERT_TRUE(screen.tap(topAs<GameOverNode>()->getBackButton()));
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_FALSE(game->gameIsStart());
    EXPECT_FALSE(game->getReturnButton()->isVisible());
    EXPECT_EQ(game->currentFruitsCount(), 0);
    screen.advance(0.5);
    EXPECT_NEAR(game->getMainWeapon()->getPosition().y, game->getRestPosition().y, 5); // bobbing
    EXPECT_TRUE(screen.waitForEvent("game_over_back_click"));
    EXPECT_EQ(Player::getPlayer()->coins, serverValue("coin")); // settled once
}

TEST_F(OutcomeFlow, TheGameOverBonusIsTakenOncePerScreen) {
    startPlaying();
    startGame();
    missOnce();
    GameOverNode* over = topAs<GameOverNode>();
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(screen.waitUntil([&] { return Player::getPlayer()->coins == serverValue("coin"); }));
    const int64_t before = serverValue("coin");

    setAdOutcome("fail"); // a failed video: nothing happens
    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kAdButtonName)));
    screen.waitUntil([] { return false; }, 0.4);
    EXPECT_TRUE(over->getAdButton()->isVisible());
    EXPECT_EQ(serverValue("coin"), before);

    setAdOutcome("success");
    ASSERT_TRUE(screen.tap(screen.find(GameOverNode::kAdButtonName)));
    ASSERT_TRUE(screen.waitUntil([&] { return !over->getAdButton()->isVisible(); }));
    EXPECT_EQ(serverValue("coin"), before + 200);
    EXPECT_EQ(Player::getPlayer()->coins, before + 200);
    EXPECT_TRUE(screen.waitForEvent("game_over_ad_click"));
    // Hidden, the button takes no touch: a second bonus is not possible.
    screen.tap(over->getAdButton());
    screen.waitUntil([] { return false; }, 0.3);
    EXPECT_EQ(serverValue("coin"), before + 200);
}

TEST_F(OutcomeFlow, TheTripleWeaponIsFreeOnceADayThenByVideo) {
    startPlaying();
    startGame();
    Store::getStore()->lastTripleWeaponTime = -1;
    ASSERT_TRUE(screen.tap(game->getTripleButton()));
    EXPECT_EQ(game->getWeaponCount(), 3);
    ASSERT_EQ(game->getWeapons().size(), 3u);
    const double granted = Store::getStore()->lastTripleWeaponTime;
    EXPECT_GT(granted, 0);
    // The spread: weapon 1 left and turned −22.5°, weapon 2 right and +22.5°, behind and before.
    const engine::Vec2 main = game->getMainWeapon()->getPosition();
    EXPECT_NEAR(game->getWeapons()[1]->getPositionX() - main.x, -15, 0.5);
    EXPECT_NEAR(game->getWeapons()[2]->getPositionX() - main.x, 15, 0.5);
    EXPECT_FLOAT_EQ(game->getWeapons()[1]->getRotation(), -22.5f);
    EXPECT_FLOAT_EQ(game->getWeapons()[2]->getRotation(), 22.5f);
    EXPECT_EQ(game->getWeapons()[1]->getLocalZOrder(), 49);
    EXPECT_EQ(game->getWeapons()[2]->getLocalZOrder(), 51);

    game->resetWeapons();
    EXPECT_EQ(game->getWeaponCount(), 1);
    setAdOutcome("fail");
    ASSERT_TRUE(screen.tap(game->getTripleButton()));
    EXPECT_FALSE(game->getTripleButton()->isEnabled());
    ASSERT_TRUE(screen.waitUntil([&] { return game->getTripleButton()->isEnabled(); }));
    EXPECT_EQ(game->getWeaponCount(), 1);
    EXPECT_EQ(childrenOfKind<kp::Alert>(game), 1); // "Error, please try again."

    setAdOutcome("success");
    ASSERT_TRUE(screen.tap(game->getTripleButton()));
    ASSERT_TRUE(screen.waitUntil([&] { return game->getWeaponCount() == 3; }));
    EXPECT_FALSE(game->getTripleButton()->isEnabled()) << "three are out: nothing more to add";
    EXPECT_EQ(Store::getStore()->lastTripleWeaponTime, granted); // a video does not touch the day
    EXPECT_TRUE(screen.waitForEvent("game_triple_click"));
}

TEST_F(OutcomeFlow, ThreeWeaponsFlyFannedAndTheSideOnesLeaveThroughTheSides) {
    startPlaying();
    startGame();
    Store::getStore()->lastTripleWeaponTime = -1;
    game->updateWeapons(3);
    screen.advance(0.3); // the weapons are at their playing place
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_LT(game->weaponDesPosition(1).x, 0);
    EXPECT_GT(game->weaponDesPosition(2).x, visible.width);
    EXPECT_FLOAT_EQ(game->weaponDesPosition(0).x, visible.width / 2);
    EXPECT_GT(game->weaponDesPosition(0).y, visible.height);
    game->getFruitBoard()->stopAllActions();
    screen.touchBegan(screen_test::ScreenDriver::worldCentre(game->getCastArea()));
    screen.touchEnded(screen_test::ScreenDriver::worldCentre(game->getCastArea()));
    engine::Node* w0 = game->getChildByName("thrownWeapon0");
    engine::Node* w1 = game->getChildByName("thrownWeapon1");
    engine::Node* w2 = game->getChildByName("thrownWeapon2");
    ASSERT_TRUE(w0 && w1 && w2);
    EXPECT_EQ(w0->getLocalZOrder(), 50);
    EXPECT_EQ(w1->getLocalZOrder(), 50);
    EXPECT_EQ(w2->getLocalZOrder(), 51);
    for (WeaponSprite* ready : game->getWeapons()) {
        EXPECT_FALSE(ready->isVisible());
    }
    EXPECT_FALSE(game->getCastArea()->isEnabled());
    screen.step(15);
    EXPECT_LT(w1->getPositionX(), w0->getPositionX());
    EXPECT_GT(w2->getPositionX(), w0->getPositionX());
    screen.step(16);
    EXPECT_EQ(game->getChildByName("thrownWeapon0"), nullptr); // removed at the end of their flight
    EXPECT_EQ(game->getChildByName("thrownWeapon1"), nullptr);
    EXPECT_TRUE(game->getCastArea()->isEnabled());
}

TEST_F(OutcomeFlow, FailingAdvertisementsGiveToastsAndEnableTheButtonsAgain) {
    startPlaying();
    playToSecondRound();
    setAdOutcome("skip");
    missOnce();
    ContinueNode* cont = topAs<ContinueNode>();
    ASSERT_NE(cont, nullptr);
    ASSERT_TRUE(screen.tap(screen.find(ContinueNode::kContinueButtonName)));
    ASSERT_TRUE(screen.waitUntil([&] { return childrenOfKind<kp::Alert>(cont) == 1; }));
    EXPECT_EQ(topModal(), cont); // the screen stays
    ContainerScene::dismiss(cont);

    // The reward screen: a failed video enables both buttons again, without a toast.
    setAdOutcome("fail");
    RewardNode* reward = RewardNode::create(
        20, [] {}, game);
    ContainerScene::showNode(reward);
    screen.step();
    ASSERT_TRUE(screen.tap(screen.find(RewardNode::kAdButtonName)));
    EXPECT_FALSE(reward->getCollectButton()->isEnabled());
    EXPECT_FALSE(reward->getAdButton()->isEnabled());
    ASSERT_TRUE(screen.waitUntil([&] { return reward->getAdButton()->isEnabled(); }));
    EXPECT_TRUE(reward->getCollectButton()->isEnabled());
    EXPECT_EQ(childrenOfKind<kp::Alert>(reward), 0);

    // A collect the server refuses (no level-up was offered): the toast, the buttons back.
    ASSERT_TRUE(screen.tap(screen.find(RewardNode::kCollectButtonName)));
    ASSERT_TRUE(screen.waitUntil([&] { return childrenOfKind<kp::Alert>(reward) == 1; }));
    EXPECT_TRUE(reward->getCollectButton()->isEnabled());
    EXPECT_TRUE(reward->getAdButton()->isEnabled());
    EXPECT_EQ(topModal(), reward);
}

} // namespace
