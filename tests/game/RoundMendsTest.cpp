// What keeps a round sound where a plain reading would not: throws cut what their path crosses however
// long a frame takes (physics sub-steps), a settlement is sent once per round, and the way home works
// whatever is left waiting (a settlement with no answer, a reward screen whose advertisement never ends).
#include "GameScreenFixture.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/RewardNode.h"
#include "kit/AdButton.h"
#include "kit/Button.h"
#include "prompts/BackWindow.h"

namespace {

using RoundMends = GameScreenTest;

TEST_F(RoundMends, AimedThrowsCutWhateverTheFrameTime) {
    startPlaying();
    startGame();
    screen.advance(0.3);
    for (float frame : {0.1f, 0.1f, 0.1f, 0.25f, 0.25f, 0.25f}) {
        if (game->currentFruitsCount() == 0) {
            break;
        }
        FruitSprite* target = fruits().front();
        aimAt(target);
        engine::RefPtr<FruitSprite> hold(target);
        EXPECT_GE(throwOnce(frame), 1) << "a frame of " << frame << " s";
        EXPECT_EQ(target->getParent(), nullptr) << "a frame of " << frame << " s";
    }
}

TEST_F(RoundMends, EndingAGameDuringARoundSettlesItOnceAsNotCleared) {
    startPlaying();
    startGame();
    aimAt(fruits().front());
    ASSERT_GE(throwOnce(), 1);
    const int score = game->getRoundCoins();
    ASSERT_GT(game->currentFruitsCount(), 0);
    game->gameEnd();
    EXPECT_EQ(gameEnds, 1);
    ASSERT_TRUE(screen.waitUntil([&] { return serverValue("coin") == score; }));
    ASSERT_TRUE(screen.waitUntil([&] { return Player::getPlayer()->coins == score; }));
    EXPECT_EQ(Player::getPlayer()->level, 1); // not cleared: no level-up
    // Ending again (or retrying) does not settle the same round a second time.
    game->gameEnd();
    screen.waitUntil([] { return false; }, 0.3);
    EXPECT_EQ(Player::getPlayer()->coins, score);
}

TEST_F(RoundMends, TheWayHomeWorksWhileASettlementGetsNoAnswer) {
    startPlaying();
    startGame();
    clearBoard();
    screen.server()->stop(); // the settlement is re-sent and never answered
    screen.advance(GameNode::kSettleDelay + 0.5);
    EXPECT_FALSE(game->getCastArea()->isVisible());
    EXPECT_EQ(game->currentFruitsCount(), 0);
    ASSERT_TRUE(screen.tap(game->getReturnButton()));
    ASSERT_NE(topAs<BackWindow>(), nullptr);
    ASSERT_TRUE(screen.tap(screen.find("yesButton")));
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_FALSE(game->gameIsStart());
}

TEST_F(RoundMends, GoingHomeClosesARewardScreenStuckOnItsInterstitial) {
    kp::InterstitialCounter::setShowForTesting([](std::function<void()>) {}); // never ends
    startPlaying();
    startGame();
    outcome::collectTaps().tap([] {}); // the next collect is an even one
    clearBoard();
    screen.advance(GameNode::kSettleDelay);
    ASSERT_TRUE(screen.waitUntil([&] { return topAs<RewardNode>() != nullptr; }, 15));
    RewardNode* reward = topAs<RewardNode>();
    ASSERT_TRUE(screen.tap(screen.find(RewardNode::kCollectButtonName)));
    screen.step(10);
    EXPECT_FALSE(reward->getCollectButton()->isEnabled());
    EXPECT_FALSE(reward->getAdButton()->isEnabled());
    // The phone's back button during a game reaches the round's back button.
    game->backButtonDidTap();
    ASSERT_NE(topAs<BackWindow>(), nullptr);
    ASSERT_TRUE(screen.tap(screen.find("noButton")));
    EXPECT_EQ(topModal(), reward); // NO leaves everything where it was
    game->backButtonDidTap();
    ASSERT_TRUE(screen.tap(screen.find("yesButton")));
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_TRUE(screen.waitForEvent("game_backhome_click"));
    kp::InterstitialCounter::setShowForTesting({});
}

} // namespace
