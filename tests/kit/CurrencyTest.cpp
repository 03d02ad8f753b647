// The currency indicators: add, the class-level channels, the fly-in burst and its timing, and the pair.
#include "ScreenDriver.h"
#include "engine/core/Director.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "kit/currency/CoinIndicator.h"
#include "kit/currency/CurrencyNode.h"
#include "kit/currency/DiamondIndicator.h"
#include "kit/currency/Payout.h"
#include "model/Player.h"
#include "scene/ContainerScene.h"
#include "scene/NodeAvailable.h"

#include <gtest/gtest.h>

namespace {

// Every test starts from 100 coins and 50 diamonds on a running scene, so the expected numbers
// below are sums on these: 125 is 100 + 25, 80 is 50 + 30.
class CurrencyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = screen.runScene();
        Player* player = Player::getPlayer();
        player->coins = 100;
        player->diamonds = 50;
        player->synchronize();
    }

    // The sprites of a burst: scene children at z 10000 showing this image.
    int burstSprites() const {
        // The two flash sprites of a burst sit at the same z as the flying ones and are counted
        // too, so a burst of 8 reads 10 and one of 16 reads 18.
        int n = 0;
        for (engine::Node* child : scene->getChildren()) {
            if (child->getLocalZOrder() == 10000 && dynamic_cast<engine::Sprite*>(child) != nullptr) {
                ++n;
            }
        }
        return n;
    }
    // Frames until the condition holds (at most 5 s of virtual time).
    int framesUntil(const std::function<bool()>& condition) {
        // The condition is tested before each step, so one that already holds gives 0 frames.
        // Running out at 300 is not reported as a failure: a caller has to check the outcome
        // itself.
        int frames = 0;
        while (!condition() && frames < 300) {
            screen.step();
            ++frames;
        }
        return frames;
    }

    screen_test::ScreenDriver screen;
    ContainerScene* scene = nullptr;
};

TEST_F(CurrencyTest, IconAndAmountFollowTheSize) {
    CoinIndicator* coins = CoinIndicator::create(100);
    EXPECT_EQ(coins->getAmountLabel()->getString(), "100");
    EXPECT_EQ(coins->getAmountLabel()->getFontName(), "Arial Rounded MT Bold.ttf");
    EXPECT_EQ(coins->getAmountLabel()->getTextColor(), (engine::Color4B{167, 249, 230, 255}));
    EXPECT_EQ(coins->getIcon()->getContentSize(), (engine::Size{22, 22}));
    coins->setContentSize({80, 30});
    // The icon is a square as high as the indicator, here 30, placed at the right end (x = 80) and
    // at half the height (y = 15).
    EXPECT_EQ(coins->getIcon()->getContentSize(), (engine::Size{30, 30}));
    EXPECT_EQ(coins->getIcon()->getPosition(), (engine::Vec2{80, 15}));
    EXPECT_EQ(coins->getAmountLabel()->getPosition(), (engine::Vec2{45, 15}));
    coins->setIndicatorTextColor(1, 2, 3, 4);
    EXPECT_EQ(coins->getAmountLabel()->getTextColor(), (engine::Color4B{1, 2, 3, 4}));
}

TEST_F(CurrencyTest, AddSavesAndEveryIndicatorOfTheKindShowsIt) {
    CoinIndicator* here = CoinIndicator::create(100);
    CoinIndicator* offStage = CoinIndicator::create(100); // not in any scene, not visible
    // No parent holds this indicator, so the test keeps a reference of its own until the release
    // below.
    offStage->retain();
    DiamondIndicator* diamonds = DiamondIndicator::create(50);
    scene->addChild(here);
    // One call on one instance changes the balance, saves it and reaches each coin indicator, on
    // stage or not; the diamond label must stay as it was.
    here->add(25);
    EXPECT_EQ(Player::getPlayer()->coins, 125);
    EXPECT_EQ(engine::SettingsStore::shared().getInt("User.coins", -1), 125) << "saved";
    EXPECT_EQ(here->getAmountLabel()->getString(), "125");
    EXPECT_EQ(offStage->getAmountLabel()->getString(), "125");
    EXPECT_EQ(diamonds->getAmountLabel()->getString(), "50") << "the other kind's channel";
    offStage->release();

    Player::getPlayer()->coins = 7; // changed elsewhere, without saving
    here->add(0);
    EXPECT_EQ(here->getAmountLabel()->getString(), "125") << "add(0) neither saves nor dispatches";
    EXPECT_EQ(engine::SettingsStore::shared().getInt("User.coins", -1), 125);
    // The class-level call needs no instance and adds nothing: it makes the labels read the
    // player's present balance, the 7 set above.
    CoinIndicator::updateCoin();
    EXPECT_EQ(here->getAmountLabel()->getString(), "7");
    // A loss goes through the same channel: 50 - 5 = 45, on an indicator that was never added to a
    // scene.
    DiamondIndicator::addDiamond(-5);
    EXPECT_EQ(diamonds->getAmountLabel()->getString(), "45");
}

TEST_F(CurrencyTest, BothPairsShowTheDiamondsOnlyAfterTheLastLandsWithPlayerSavedMeanwhile) {
    CurrencyNode* backdrop = CurrencyNode::create();
    CurrencyNode* reward = CurrencyNode::create();
    backdrop->setPosition(357, 797);
    reward->setPosition(300, 700);
    scene->addChild(backdrop);
    scene->addChild(reward);
    int landed = 0;
    // Only the reward pair is told to add. The 30 diamonds fly as 8 sprites, so the number of
    // sprites is not the amount.
    reward->addDiamonds(30, {180, 400}, [&] { ++landed; });
    EXPECT_EQ(Player::getPlayer()->diamonds, 80);
    EXPECT_EQ(engine::SettingsStore::shared().getInt("User.diamonds", -1), 80) << "saved before it flies";
    EXPECT_EQ(burstSprites(), 8 + 2);
    // One second is short of the 1.4625 s the burst takes, so the checks that follow see it still
    // in the air: balance saved, labels old, callback not yet run.
    screen.advance(1.0);
    Player::getPlayer()->load(); // a restart during the burst
    EXPECT_EQ(Player::getPlayer()->diamonds, 80) << "the reward is kept";
    EXPECT_EQ(backdrop->getDiamondIndicator()->getAmountLabel()->getString(), "50");
    EXPECT_EQ(landed, 0);
    // Counting starts at the 1.0 s already run. The remaining 0.4625 s are 27.75 frames, so the
    // landing is expected at about the 28th, and a tolerance of one and a half frames covers the
    // rounding.
    const int frames = framesUntil([&] { return landed > 0; });
    EXPECT_EQ(landed, 1);
    // 1.4625 s in all: the last lands in the frame that passes it.
    EXPECT_NEAR(1.0 + frames / 60.0, DiamondIndicator::burstDuration(DiamondIndicator::diamondKind()),
                1.5 / 60);
    // The backdrop never got a call of its own; it changes because the landing reaches every
    // indicator of the kind, not just the target of the burst.
    EXPECT_EQ(backdrop->getDiamondIndicator()->getAmountLabel()->getString(), "80");
    EXPECT_EQ(reward->getDiamondIndicator()->getAmountLabel()->getString(), "80");
    EXPECT_EQ(burstSprites(), 0);
}

// The one choice of how a screen pays: the fly-in into its pair while it is on stage, else at once;
// `then` after the landing, or at once when nothing flies.
TEST_F(CurrencyTest, APaymentFliesInWhileItsScreenIsOnStageElseLandsAtOnce) {
    engine::Node* screenNode = engine::Node::create();
    scene->addChild(screenNode);
    CurrencyNode* pair = CurrencyNode::create();
    screenNode->addChild(pair);
    // A plain node does not register itself, so the test does it by hand. This registration is
    // what payFrom goes by when it chooses between flying and paying at once.
    NodeAvailable::getInstance()->enter(screenNode);
    int thens = 0;
    // Without a server balance the credited 30 is added to the local one: 50 + 30 = 80.
    kp::payFrom(screenNode, pair, {Currency::Diamonds, 30, std::nullopt}, {100, 100}, [&] { ++thens; });
    EXPECT_EQ(engine::SettingsStore::shared().getInt("User.diamonds", -1), 80) << "saved before it flies";
    EXPECT_EQ(pair->getDiamondIndicator()->getAmountLabel()->getString(), "50");
    EXPECT_EQ(burstSprites(), 8 + 2);
    EXPECT_EQ(thens, 0);
    framesUntil([&] { return thens > 0; });
    EXPECT_EQ(thens, 1);
    EXPECT_EQ(pair->getDiamondIndicator()->getAmountLabel()->getString(), "80");

    // Credited 0 with the balance the server holds: nothing flies, the numbers follow, `then` runs.
    kp::payFrom(screenNode, pair, {Currency::Diamonds, 0, 75}, {100, 100}, [&] { ++thens; });
    // No frame has run since the call, so `then` ran inside payFrom. The given balance replaces
    // the local one even when it is lower: 80 becomes 75.
    EXPECT_EQ(thens, 2);
    EXPECT_EQ(burstSprites(), 0);
    EXPECT_EQ(pair->getDiamondIndicator()->getAmountLabel()->getString(), "75");

    // The node stays a child of the scene and only its registration ends, which is enough to turn
    // the next payment into an immediate one.
    NodeAvailable::getInstance()->exit(screenNode); // the screen has gone: at once, no burst
    kp::payFrom(screenNode, pair, {Currency::Coins, 20, std::nullopt}, {100, 100}, [&] { ++thens; });
    EXPECT_EQ(thens, 3);
    EXPECT_EQ(burstSprites(), 0);
    EXPECT_EQ(Player::getPlayer()->coins, 120);
    EXPECT_EQ(pair->getCoinIndicator()->getAmountLabel()->getString(), "120");
}

TEST_F(CurrencyTest, TheBurstTimesAreThoseOfTheTable) {
    // The last of 16 coins has index 15 and lands at 15 × 0.01875 + 1.2 = 1.48125 s, which is the
    // length of the whole burst.
    EXPECT_FLOAT_EQ(CoinIndicator::burstDuration(CoinIndicator::coinKind()), 1.48125f);
    EXPECT_FLOAT_EQ(DiamondIndicator::burstDuration(DiamondIndicator::diamondKind()), 1.4625f);
    CurrencyNode* pair = CurrencyNode::create();
    scene->addChild(pair);
    pair->addCoins(16, {100, 100});
    EXPECT_EQ(burstSprites(), 16 + 2);
    // The label keeps its old text until the last coin lands, so its change marks the end of the
    // burst: 1.48125 s are 88.875 frames, hence about 89.
    const int frames =
        framesUntil([&] { return pair->getCoinIndicator()->getAmountLabel()->getString() == "116"; });
    EXPECT_NEAR(frames / 60.0, 1.48125, 1.5 / 60);
}

TEST_F(CurrencyTest, TheFifteenthCoinFlashesThePinkSpriteAndTheOthersTheShine) {
    CoinIndicator* coins = CoinIndicator::create(100);
    scene->addChild(coins);
    // Five coins still fly as the full set of sprites, so there is a fifteenth one to watch
    // although the amount is smaller.
    coins->addAndPlayAnimation(5, {100, 100});
    // The shine and pink sprites are the first two burst sprites, in that order.
    std::vector<engine::Sprite*> flashes;
    // The flash sprites can be told from the coins only by their place among the children, so the
    // first two at this z are taken and the rest ignored.
    for (engine::Node* child : scene->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && child->getLocalZOrder() == 10000 && flashes.size() < 2) {
            flashes.push_back(sprite);
        }
    }
    ASSERT_EQ(flashes.size(), 2u);
    // The reference keeps the sprite readable after the burst has removed it from the scene, since
    // the loop below runs past that moment.
    engine::RefPtr<engine::Sprite> pink(flashes[1]); // removed by the last arrival
    // Sprite i lands at i × 0.01875 + 1.2 s; sprite 14 at 1.4625 s, sprite 13 at 1.44375 s.
    screen.advance(1.2);
    int pinkFlashes = 0;
    // Twenty frames from 1.2 s reach about 1.53 s, beyond the last landing at 1.48125 s, so the
    // whole run of arrivals is watched.
    for (int frame = 0; frame < 20; ++frame) {
        if (pink->getNumberOfRunningActions() > 0) {
            ++pinkFlashes;
            // Frame 15, at 1.2 + 15 / 60 = 1.45 s, is the first to pass this bound; a pink flash
            // in an earlier frame fails the test.
            EXPECT_GT(screen_test::ScreenDriver::kFrameTime * frame + 1.2f, 1.44f);
        }
        screen.step();
    }
    // Without this the loop would also pass if the pink sprite never flashed at all.
    EXPECT_GT(pinkFlashes, 0);
}

// The amount is still applied, 50 - 10 = 40, but with no burst there is no landing and the
// callback is dropped. Code that must go on after a payment of 0 can't wait for this callback;
// payFrom runs its `then` in that case.
TEST_F(CurrencyTest, AnAnimatedAddOfNothingOrOfALossNeverCallsBack) {
    DiamondIndicator* diamonds = DiamondIndicator::create(50);
    scene->addChild(diamonds);
    int calls = 0;
    diamonds->addAndPlayAnimation(0, {0, 0}, [&] { ++calls; });
    diamonds->addAndPlayAnimation(-10, {0, 0}, [&] { ++calls; });
    EXPECT_EQ(burstSprites(), 0);
    // Two seconds are longer than a diamond burst, so a callback that was merely late would show
    // up here.
    screen.advance(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Player::getPlayer()->diamonds, 40);
    EXPECT_EQ(diamonds->getAmountLabel()->getString(), "40");
}

TEST_F(CurrencyTest, TheBurstFinishesAndCallsBackEvenWhenTheIndicatorIsGone) {
    CurrencyNode* pair = CurrencyNode::create();
    scene->addChild(pair);
    int calls = 0;
    pair->addDiamonds(3, {50, 50}, [&] { ++calls; });
    // The burst's sprites are children of the scene, not of the pair, so they fly on after the
    // pair has been taken out, and the end of the burst must not depend on it.
    pair->removeFromParent();
    screen.advance(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(burstSprites(), 0);
}

} // namespace
