// What keeps a round sound where a plain reading would not: throws cut what their path crosses however
// long a frame takes (physics sub-steps), a settlement is sent once per round, the way home works
// whatever is left waiting (a settlement with no answer, a reward screen whose advertisement never ends),
// the back-home prompt is one at a time and closes with its round, the triple weapon neither strands
// the opening slide nor asks for a video that adds nothing, and cut halves never land on a later game's
// plate.
#include "GameScreenFixture.h"
#include "game/outcome/GameOverNode.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/RewardNode.h"
#include "kit/AdButton.h"
#include "kit/Button.h"
#include "model/Store.h"
#include "prompts/BackWindow.h"

#include <engine/render/Texture.h>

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
    const int64_t diamonds = serverValue("diamond");
    game->backButtonDidTap();
    ASSERT_TRUE(screen.tap(screen.find("yesButton")));
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_TRUE(screen.waitForEvent("game_backhome_click"));
    // The reward the interstitial held up is collected all the same, once.
    ASSERT_TRUE(screen.waitUntil([&] { return serverValue("diamond") == diamonds + 10; }, 15));
    ASSERT_TRUE(screen.waitUntil([&] { return Player::getPlayer()->diamonds == diamonds + 10; }, 5));
    screen.advance(1);
    EXPECT_EQ(serverValue("diamond"), diamonds + 10);
    kp::InterstitialCounter::setShowForTesting({});
}

TEST_F(RoundMends, TheBackPromptIsOneAtATimeAndNeverOutlivesItsRound) {
    startPlaying();
    startGame();
    game->backButtonDidTap();
    BackWindow* prompt = topAs<BackWindow>();
    ASSERT_NE(prompt, nullptr);
    game->backButtonDidTap(); // a second press closes it
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_TRUE(game->gameIsStart());
    EXPECT_TRUE(screen.find("yesButton") == nullptr);

    // Open when the round ends another way: the game-over screen, then home from there.
    game->backButtonDidTap();
    ASSERT_NE(topAs<BackWindow>(), nullptr);
    game->showGameOverNode();
    ASSERT_NE(topAs<GameOverNode>(), nullptr);
    EXPECT_EQ(modal()->getSubnodesCount(), 1u) << "the prompt went with its round";
    game->backButtonDidTap();
    ASSERT_NE(topAs<BackWindow>(), nullptr);
    game->gameEnd();
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(game->getBackPrompt(), nullptr);
}

// On a tall screen, where the weapon slides up from its rest spot when a game starts.
class TallRoundMends : public GameScreenTest {
  protected:
    TallRoundMends() : GameScreenTest({1080, 2520}) {}
};

TEST_F(TallRoundMends, TheTripleWeaponTakenDuringTheOpeningSlideLeavesEveryWeaponInItsPlace) {
    startPlaying();
    Store::getStore()->lastTripleWeaponTime = 0; // today's use is free
    game->gameStart();
    screen.step(6); // 0.1 s into the 0.25 s slide
    ASSERT_LT(game->getMainWeapon()->getPositionY(), game->getPlayPosition().y - 3) << "still sliding";
    ASSERT_TRUE(screen.tap(game->getTripleButton()));
    ASSERT_EQ(game->getWeapons().size(), 3u);
    screen.advance(0.3);
    // Over a whole bob (one second) each weapon swings evenly about its place.
    std::vector<float> low(3, 1e9f), high(3, -1e9f);
    for (int frame = 0; frame < 60; ++frame) {
        screen.step();
        for (std::size_t i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], game->getWeapons()[i]->getPositionY());
            high[i] = std::max(high[i], game->getWeapons()[i]->getPositionY());
        }
    }
    const engine::Vec2 play = game->getPlayPosition();
    const engine::Vec2 offsets[] = {{0, 0}, {-15, -10}, {15, -10}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(game->getWeapons()[i]->getPositionX(), play.x + offsets[i].x) << "weapon " << i;
        EXPECT_NEAR((low[i] + high[i]) / 2, play.y + offsets[i].y, 0.5) << "weapon " << i;
        EXPECT_TRUE(game->getWeapons()[i]->isVisible()) << "weapon " << i;
    }
}

TEST_F(RoundMends, TheTripleButtonIsInertWithThreeOutAndShowsTheVideoBadgeOnlyWhenItAsksForOne) {
    const auto image = [&] {
        const std::string& path = game->getTripleButton()->getCurrentImage()->getTexture()->path();
        return path.substr(path.find_last_of('/') + 1);
    };
    startPlaying();
    Store::getStore()->lastTripleWeaponTime = 0;
    startGame();
    EXPECT_EQ(image(), GameNode::kTripleFreeImage);
    ASSERT_TRUE(screen.tap(game->getTripleButton()));
    EXPECT_EQ(game->getWeaponCount(), 3);
    EXPECT_FALSE(game->getTripleButton()->isEnabled());
    // A tap on it neither throws (it lies over the throwing area) nor, however it is reached, adds
    // anything or asks for a video.
    const int onBoard = game->currentFruitsCount();
    screen.tap(game->getTripleButton());
    EXPECT_EQ(game->getChildByName("thrownWeapon0"), nullptr);
    EXPECT_EQ(game->currentFruitsCount(), onBoard);
    game->tripleButtonDidTap();
    aimAt(fruits().front());
    ASSERT_GE(throwOnce(), 1);
    EXPECT_FALSE(game->getTripleButton()->isEnabled()) << "the end of a throw leaves it inert";

    game->updateWeapons(1); // as a level-up does: today's free use is spent
    EXPECT_TRUE(game->getTripleButton()->isEnabled());
    EXPECT_EQ(image(), GameNode::kTripleImage);
    ASSERT_TRUE(screen.tap(game->getTripleButton()));
    EXPECT_FALSE(game->getTripleButton()->isEnabled()) << "the video is under way";
    ASSERT_TRUE(screen.waitUntil([&] { return game->getWeaponCount() == 3; }));
    EXPECT_FALSE(game->getTripleButton()->isEnabled());
    screen.waitUntil([] { return false; }, 0.5);
    int clicks = 0;
    for (const std::string& code : screen.serverEvents()) {
        clicks += code == "game_triple_click" ? 1 : 0;
    }
    EXPECT_EQ(clicks, 2) << "the free use and the video, not the tap with three out";

    // A new day while playing: the badge goes at the next change (here a level-up).
    Store::getStore()->lastTripleWeaponTime = 0;
    game->updateWeapons(1);
    EXPECT_EQ(image(), GameNode::kTripleFreeImage);
}

TEST_F(RoundMends, AHalfStillFlyingWhenTheGameEndsNeverLandsOnALaterPlate) {
    startPlaying();
    startGame();
    aimAt(fruits().front());
    ASSERT_GE(throwOnce(), 1);
    ASSERT_GE(childrenOfKind<FruitSprite>(game), 1) << "the cut halves are still on their way";
    game->gameEnd();
    EXPECT_EQ(childrenOfKind<FruitSprite>(game), 0);
    screen.advance(3);
    EXPECT_EQ(childrenOfKind<FruitSprite>(game->getDish()), 0);
    startGame();
    screen.advance(1);
    EXPECT_EQ(childrenOfKind<FruitSprite>(game->getDish()), 0) << "the new game's plate is empty";
}

// Going home from the level-up screen, by the phone's back button and YES, collects the reward as the
// plain collect would: the server pays only its latest unpaid level-up, so a reward left behind is lost.
TEST_F(RoundMends, GoingHomeFromTheLevelUpScreenCollectsItsReward) {
    startPlaying();
    startGame();
    clearBoard();
    screen.advance(GameNode::kSettleDelay);
    ASSERT_TRUE(screen.waitUntil([&] { return topAs<RewardNode>() != nullptr; }, 15));
    const int64_t diamonds = serverValue("diamond");
    game->backButtonDidTap();
    ASSERT_TRUE(screen.tap(screen.find("yesButton")));
    EXPECT_EQ(topModal(), nullptr);
    EXPECT_EQ(gameEnds, 1);
    ASSERT_TRUE(screen.waitUntil([&] { return serverValue("diamond") == diamonds + 10; }, 15));
    ASSERT_TRUE(screen.waitUntil([&] { return Player::getPlayer()->diamonds == diamonds + 10; }, 5));
    EXPECT_FALSE(game->gameIsStart()) << "home, not the next round";
    EXPECT_EQ(topModal(), nullptr);
}

} // namespace
