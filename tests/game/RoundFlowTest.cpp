// The round engine against the development server on loopback: a round of level 1 opened, every fruit
// cut by aimed throws for min(h², 28) coins a throw, the settlement 5 s later, the level-up's reward
// screen paying the diamonds the server granted (plainly and with the video), and the next round
// opened on collect.
#include "GameScreenFixture.h"
#include "JvmSanitizerOptions.h"
#include "game/outcome/RewardNode.h"
#include "game/round/RoundRules.h"
#include "kit/AdButton.h"
#include "kit/Button.h"

namespace {

class RoundFlow : public GameScreenTest {
  protected:
    // Cuts every fruit on the board with aimed throws; checks the coins of each throw.
    void clearBoard() {
        int expected = game->getRoundCoins();
        for (int guard = 0; guard < 40 && game->currentFruitsCount() > 0; ++guard) {
            aimAt(fruits().front());
            const int hits = throwOnce();
            ASSERT_GE(hits, 1) << "an aimed throw missed";
            expected += round_rules::throwCoins(hits);
            EXPECT_EQ(game->getRoundCoins(), expected) << hits << " hits";
        }
        ASSERT_EQ(game->currentFruitsCount(), 0);
    }
};

TEST_F(RoundFlow, ALevelOneRoundIsClearedSettledAndPaid) {
    startPlaying();
    ASSERT_EQ(Player::getPlayer()->level, 1);
    startGame();
    EXPECT_EQ(game->getRoundID(), 1);
    EXPECT_FALSE(game->getRoundToken().empty());
    const int laid = game->getLayoutFruitCount();
    EXPECT_EQ(game->currentFruitsCount(), laid);
    EXPECT_GT(laid, 0);
    EXPECT_EQ(scene->getGameBgNode()->getLevelIndicator()->getProgress(), 0);

    const int64_t coinsBefore = serverValue("coin");
    clearBoard();
    const int score = game->getRoundCoins();
    EXPECT_FALSE(game->getCastArea()->isVisible());
    EXPECT_EQ(scene->getGameBgNode()->getLevelIndicator()->getProgress(), 100);
    // One slice per cut fruit once the halves have landed (a flight lasts at most 2.2 s).
    screen.advance(2.5);
    EXPECT_EQ(static_cast<int>(game->getDish()->getChildrenCount()) - 1, laid);

    // Nothing is settled before 5 s have passed since the last cut.
    screen.advance(1.5);
    EXPECT_EQ(serverValue("coin"), coinsBefore);
    ASSERT_TRUE(screen.waitUntil([&] { return topAs<RewardNode>() != nullptr; }, 15));
    EXPECT_EQ(serverValue("coin"), coinsBefore + score);
    EXPECT_EQ(Player::getPlayer()->level, 2);
    EXPECT_EQ(game->getRoundCoins(), 0);
    EXPECT_EQ(game->getRoundIndex(), 0);
    EXPECT_EQ(game->getDish()->getChildrenCount(), 1u); // the plate alone

    RewardNode* reward = topAs<RewardNode>();
    EXPECT_EQ(reward->getLevelLabel()->getString(), "LEVEL 1");
    EXPECT_EQ(reward->getAmountLabel()->getString(), "x10");
    EXPECT_EQ(reward->getAdButton()->getMultiple(), 6);
    const int64_t diamondsBefore = serverValue("diamond");
    ASSERT_TRUE(screen.tap(screen.find(RewardNode::kCollectButtonName)));
    EXPECT_FALSE(reward->getCollectButton()->isEnabled());
    ASSERT_TRUE(screen.waitUntil([&] { return topModal() == nullptr; }, 15));
    EXPECT_EQ(serverValue("diamond"), diamondsBefore + 10);
    EXPECT_EQ(Player::getPlayer()->diamonds, serverValue("diamond"));

    // Collecting opened round 0 of level 2.
    ASSERT_TRUE(waitForRound());
    EXPECT_EQ(game->getRoundIndex(), 0);
    EXPECT_EQ(game->getRoundID(), 2);
}

TEST_F(RoundFlow, CollectingWithTheVideoPaysTheMultipliedDiamonds) {
    startPlaying();
    startGame();
    clearBoard();
    ASSERT_TRUE(screen.waitUntil([&] { return topAs<RewardNode>() != nullptr; }, 15));
    const int64_t diamondsBefore = serverValue("diamond");
    ASSERT_TRUE(screen.tap(screen.find(RewardNode::kAdButtonName)));
    ASSERT_TRUE(screen.waitUntil([&] { return topModal() == nullptr; }, 15));
    EXPECT_EQ(serverValue("diamond"), diamondsBefore + 60); // 10 × 6
    EXPECT_EQ(Player::getPlayer()->diamonds, serverValue("diamond"));
    ASSERT_TRUE(waitForRound());
    EXPECT_EQ(game->getRoundID(), 2);
}

TEST_F(RoundFlow, AClearedRoundWithoutLevelUpOpensTheNextRoundWithAnotherPatternAndMotion) {
    startPlaying();
    setServerLevel(11); // two rounds: ids 11 and 12
    startGame();
    EXPECT_EQ(game->getRoundID(), 11);
    clearBoard();
    EXPECT_EQ(scene->getGameBgNode()->getLevelIndicator()->getProgress(), 50);
    const int firstLayout = game->getCurrentLayout();
    const int firstStyle = game->getCurrentStyle();
    screen.advance(5);
    ASSERT_TRUE(waitForRound());
    EXPECT_EQ(game->getRoundIndex(), 1);
    EXPECT_EQ(game->getRoundID(), 12);
    EXPECT_EQ(Player::getPlayer()->level, 11);
    EXPECT_NE(game->getCurrentLayout(), firstLayout);
    EXPECT_NE(game->getCurrentStyle(), firstStyle);
    EXPECT_EQ(topModal(), nullptr);
}

} // namespace
