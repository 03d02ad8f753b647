// Where the round engine's, the backdrop's and the outcome screens' children sit, computed from the
// visible size and origin: at 375 × 812, on a wide frame (the visible area is cropped top and bottom)
// and on a tall one (cropped left and right). Also the level indicator, the multipliers by level and
// the tap counters.
#include "GameScreenFixture.h"
#include "game/data/FruitLayoutGenerate.h"
#include "game/outcome/ContinueNode.h"
#include "game/outcome/GameOverNode.h"
#include "game/outcome/OutcomeCounters.h"
#include "game/outcome/RewardNode.h"
#include "game/round/RoundRules.h"
#include "kit/AdButton.h"
#include "kit/Button.h"
#include "kit/currency/CurrencyNode.h"
#include "model/Store.h"

#include <engine/ui/LoadingBar.h>
#include <memory>

namespace {

// Tolerance for values reached through float arithmetic. It absorbs rounding but still catches a
// shift of half a unit, which matters for offsets such as 25.5 and 185.5 below.
constexpr float kEps = 0.01f;

// Both coordinates are in the parent's space. These are EXPECT checks, so one wrong child is
// reported under its own label and the remaining children are still measured.
void expectAt(const engine::Node* node, float x, float y, const char* what) {
    EXPECT_NEAR(node->getPositionX(), x, kEps) << what;
    EXPECT_NEAR(node->getPositionY(), y, kEps) << what;
}
// Placed by its centre: the node's box is centred on its position.
void expectCentred(const engine::Node* node, const char* what) {
    // Catches a wrong anchor, which expectAt cannot see: a box 100 wide with its left edge at x 50
    // has position 50 but its middle at 100.
    const engine::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.midX(), node->getPositionX(), kEps) << what;
    EXPECT_NEAR(box.midY(), node->getPositionY(), kEps) << what;
}
void expectSize(const engine::Node* node, float w, float h, const char* what) {
    EXPECT_NEAR(node->getContentSize().width, w, kEps) << what;
    EXPECT_NEAR(node->getContentSize().height, h, kEps) << what;
}

// The screen driver over a frame of the given pixels, with the game's scene running.
class GameLayout : public GameScreenTest {};

// Value-parameterised by frame size in pixels. It loads the same game data and atlases as
// GameScreenTest::SetUp, but builds its driver from the parameter and does not call platformDir(),
// setAdOutcome() or the server helpers, so its tests look at layout only.
class FrameLayout : public ::testing::TestWithParam<engine::Size> {
  protected:
    void SetUp() override {
        // Built before the atlases are loaded and the scene is created, the same order
        // GameScreenTest gets by holding its driver as a member.
        driver = std::make_unique<screen_test::ScreenDriver>(GetParam());
        engine::PhysicsWorld::installSceneFactory();
        ASSERT_TRUE(FileCenter::getInstance()->reload());
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist"));
        ASSERT_TRUE(engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist"));
        scene = PlayScene::create();
        ASSERT_NE(scene, nullptr);
        driver->runScene(scene);
        // Expectations are computed from the Director's visible area, not from GetParam(): the
        // parameter is in pixels, while node positions are in the scene's own units.
        visible = engine::Director::getInstance().getVisibleSize();
        origin = engine::Director::getInstance().getVisibleOrigin();
    }
    std::unique_ptr<screen_test::ScreenDriver> driver;
    PlayScene* scene = nullptr;
    engine::Size visible;
    engine::Vec2 origin;
};

TEST_P(FrameLayout, TheGameNodesChildrenFollowTheVisibleArea) {
    GameNode* game = scene->getGameNode();
    const float w = visible.width;
    const float h = visible.height;
    // The board is a square on the shorter side. With 375 × 812 visible the side is 375 and its
    // centre is at 812 - 74 - 187.5 = 550.5.
    const float m = std::min(w, h);
    expectSize(game->getFruitBoard(), m, m, "board");
    expectAt(game->getFruitBoard(), w / 2, h - 74 - m / 2, "board");
    const float boardY = h - 74 - m / 2;
    expectAt(game->getDish(), 21, 100, "dish");
    expectSize(game->getDish(), 100, 24, "dish");
    // With its anchor at the middle of the left edge, x 0 puts the button flush with the side, and
    // its 44 units of height run from h - 59 to h - 15.
    expectAt(game->getReturnButton(), 0, h - 37, "return");
    expectSize(game->getReturnButton(), 100, 44, "return");
    EXPECT_EQ(game->getReturnButton()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // Half the height, centred at a quarter of it: the area that takes throws is exactly the lower
    // half of the screen, from 0 to h / 2.
    expectSize(game->getCastArea(), w, h / 2, "cast area");
    expectAt(game->getCastArea(), w / 2, h / 4, "cast area");
    expectSize(game->getTripleButton(), 62, 60, "triple");
    // 31 is half the button's width, so 24 stays free on its right. At a width of 375 the centre
    // is at 320 and the right edge at 351.
    expectAt(game->getTripleButton(), w - 31 - 24, 144, "triple");
    expectCentred(game->getTripleButton(), "triple");
    expectCentred(game->getCastArea(), "cast area");
    expectCentred(game->getFruitBoard(), "board");
    expectAt(game->getMissBanner(), w / 2, h - 43, "miss banner");
    expectSize(game->getMissBanner(), 86, 24, "miss banner");
    expectSize(game->getMissOverlay(), w, h, "miss overlay");
    expectAt(game->getMissOverlay(), w / 2, h / 2, "miss overlay");
    // The three words share one spot, the board's centre. Scale and opacity both start at zero, so
    // none shows until playEncourage runs one of them.
    for (engine::Sprite* word :
         {game->getGreatSprite(), game->getAmazingSprite(), game->getUnbelievableSprite()}) {
        expectAt(word, w / 2, boardY, "word");
        EXPECT_EQ(word->getScale(), 0);
        EXPECT_EQ(word->getOpacity(), 0);
    }
    EXPECT_EQ(game->getMainWeapon()->getLocalZOrder(), 50);
    // Only an upper bound: a weapon whose scaled height is below 93 passes too. The extra
    // hundredth is for rounding.
    EXPECT_LE(game->getMainWeapon()->getContentSize().height * game->getMainWeapon()->getScale(), 93.01f);
    // Hidden until a game starts.
    EXPECT_FALSE(game->getReturnButton()->isVisible());
    EXPECT_FALSE(game->getTripleButton()->isVisible());
    EXPECT_FALSE(game->getCastArea()->isVisible());
}

// The weapon stands under the board's centre, at rest and in a game, and flies straight up; in a game
// it waits 90 below the board, but never below where it rests nor in the bottom bar (on 16:9 screens
// that spot would be under the bar).
TEST_P(FrameLayout, TheWeaponStandsUnderTheBoardsCentreAboveTheBottomBar) {
    GameNode* game = scene->getGameNode();
    WeaponSprite* weapon = game->getMainWeapon();
    const float boardX = screen_test::ScreenDriver::worldCentre(game->getFruitBoard()).x;
    // The backdrop and the game node both sit at the visible origin: the bar's top in the game's space.
    const engine::Sprite* bar = scene->getGameBgNode()->getBottom();
    // Position plus height is the bar's top because the bar is placed by its lower edge, at y 0.
    const float barTop = bar->getPositionY() + bar->getContentSize().height;
    // The scaled half height, used to find the foot of the weapon as drawn. belowBoard further
    // down uses the unscaled height instead, so the two must not be merged into one value.
    const float half = weapon->getContentSize().height * weapon->getScale() / 2;
    const float board = std::min(visible.width, visible.height);
    const float boardBottom = game->getFruitBoard()->getPositionY() - board / 2;
    // With 375 × 812 visible the board's bottom is at 550.5 - 187.5 = 363. A weapon 80 tall would
    // then wait at 363 - 90 - 40 = 233, just above the resting height of 230.
    const float belowBoard = boardBottom - 90 - weapon->getContentSize().height / 2;
    EXPECT_NEAR(weapon->convertToWorldSpaceAR({}).x, boardX, kEps) << "at rest";
    EXPECT_FLOAT_EQ(game->getRestPosition().y, 230);

    game->showWeapons();
    // Gives the weapon time to move from its resting place to its playing place before it is
    // measured.
    driver->advance(0.3);
    const engine::Vec2 at = weapon->convertToWorldSpaceAR({});
    EXPECT_NEAR(at.x, boardX, kEps) << "in a game";
    // The flight's end has the same x as the weapon, so the path has no sideways part.
    EXPECT_FLOAT_EQ(weapon->getPositionX(), game->weaponDesPosition(0).x) << "thrown straight up";
    EXPECT_GE(game->getPlayPosition().y, game->getRestPosition().y);
    EXPECT_GT(game->getPlayPosition().y - half - 5, barTop) << "the blade's foot clears the bar as it bobs";
    // Where the board leaves less room the place is raised, and only the lower bounds checked
    // above apply. The exact position is therefore asserted only when it is not below the resting
    // height.
    if (belowBoard >= 230) {
        EXPECT_FLOAT_EQ(game->getPlayPosition().y, belowBoard) << "90 below the board where there is room";
    }
}

TEST_P(FrameLayout, TheBackdropsBarsKeepTheirAspectAtFullWidth) {
    GameBgNode* bg = scene->getGameBgNode();
    const float w = visible.width;
    const float h = visible.height;
    expectSize(bg->getBackground(), w, h, "background");
    const engine::Size topImage = bg->getTop()->getImageSize();
    const engine::Size bottomImage = bg->getBottom()->getImageSize();
    // The height follows from the image's own proportions: an image of 750 × 200 shown 375 wide
    // must be 100 tall.
    expectSize(bg->getTop(), w, w * topImage.height / topImage.width, "top");
    expectAt(bg->getTop(), 0, h, "top");
    EXPECT_FALSE(bg->getTop()->isVisible());
    expectSize(bg->getBottom(), w, w * bottomImage.height / bottomImage.width, "bottom");
    expectAt(bg->getBottom(), 0, 0, "bottom");
    expectAt(bg->getCurrency(), w - 18, h - 15, "currency");
    EXPECT_EQ(bg->getCurrency()->getAnchorPoint(), engine::Vec2(1, 1));
    LevelIndicator* indicator = bg->getLevelIndicator();
    expectSize(indicator, 128, 20, "indicator");
    // The 10 is half the indicator's height. With a top bar 100 tall and h at 812 the expected y
    // is 812 - 50 + 10 = 772.
    expectAt(indicator, w / 2, h - bg->getTop()->getContentSize().height / 2 + 10, "indicator");
    EXPECT_EQ(indicator->getProgress(), 100);
}

// Each screen's parts are measured against a column of fixed height centred on the screen: 470 for
// continue, 371 for game over, 435 for the reward. Its bottom is (h - height) / 2 and its top is h
// / 2 plus half the height. Every screen is dismissed before the next is shown, so only one is up
// at a time.
TEST_P(FrameLayout, TheOutcomeScreensFollowTheirContentSize) {
    const float w = visible.width;
    const float h = visible.height;
    ContinueNode* cont = ContinueNode::create(scene->getGameNode());
    ASSERT_NE(cont, nullptr);
    ContainerScene::showNode(cont);
    expectAt(cont->getTitle(), w / 2, h / 2 + 235, "continue title");
    expectSize(cont->getTitle(), 211, 38, "continue title");
    expectAt(cont->getNoThanksButton(), w / 2, (h - 470) / 2 + 22, "no thanks");
    expectSize(cont->getNoThanksButton(), 167, 44, "no thanks");
    // Built upward from the column's bottom: half of the lower button twice (22 + 22), a gap of
    // 37, then half of this button (25.5). At h 812 the bottom is 171 and the centre 277.5.
    expectAt(cont->getContinueButton(), w / 2, (h - 470) / 2 + 22 + 22 + 37 + 25.5f, "continue");
    expectSize(cont->getContinueButton(), 167, 51, "continue");
    expectCentred(cont->getContinueButton(), "continue");
    expectCentred(cont->getNoThanksButton(), "no thanks");
    ContainerScene::dismiss(cont);

    // The token is a placeholder string: this test only measures the screen and never takes the
    // bonus that a round's token is needed for.
    GameOverNode* over = GameOverNode::create(37, "token", scene->getGameNode());
    ASSERT_NE(over, nullptr);
    ContainerScene::showNode(over);
    expectAt(over->getBackButton(), 0, h - 3, "back home");
    EXPECT_EQ(over->getBackButton()->getAnchorPoint(), engine::Vec2(0, 1));
    expectAt(over->getTitle(), w / 2, h / 2 + 185.5f, "game-over title");
    const float labelWidth = over->getCoinLabel()->getContentSize().width;
    // Icon and label form one centred row: 19 for the icon, a gap of 6, then the text. A label 35
    // wide makes the row 60, so the icon is at w / 2 - 30 and the label at w / 2 - 5. The text is
    // measured, not assumed, since its width depends on the font.
    expectAt(over->getCoinIcon(), w / 2 - (labelWidth + 19 + 6) / 2, h / 2 + 185.5f - 43 - 33, "coin icon");
    expectAt(over->getCoinLabel(), w / 2 - (labelWidth + 25) / 2 + 25, h / 2 + 185.5f - 76 - 9.5f, "coins");
    expectAt(over->getAdButton(), w / 2, (h - 371) / 2 + 25.5f, "bonus");
    // Above the bonus button's 51 come a gap of 26 and half of this button's 83. At h 812 that is
    // 220.5 + 51 + 26 + 41.5 = 339.
    expectAt(over->getRetryButton(), w / 2, (h - 371) / 2 + 51 + 26 + 41.5f, "retry");
    expectSize(over->getRetryButton(), 83, 83, "retry");
    expectCentred(over->getRetryButton(), "retry");
    expectCentred(over->getAdButton(), "bonus");
    expectAt(over->getCurrency(), w - 18, h - 15, "currency");
    ContainerScene::dismiss(over);

    RewardNode* reward = RewardNode::create(
        30, [] {}, scene->getGameNode());
    ASSERT_NE(reward, nullptr);
    ContainerScene::showNode(reward);
    // The top of the 435 column, 623.5 at h 812. The level label then belongs at 623.5 - 169 + 15
    // = 469.5.
    const float boardY = h / 2 + 217.5f;
    expectAt(reward->getLevelLabel(), w / 2, boardY - 169 + 15, "level label");
    const float amountWidth = reward->getAmountLabel()->getContentSize().width;
    expectAt(reward->getDiamondIcon(), w / 2 - (amountWidth + 25) / 2, boardY - 169 - 33, "diamond icon");
    expectAt(reward->getCollectButton(), w / 2, (h - 435) / 2 + 22, "collect");
    expectAt(reward->getAdButton(), w / 2, (h - 435) / 2 + 22 + 29 + 34.5f, "reward ad");
    expectSize(reward->getAdButton(), 161, 69, "reward ad");
    expectCentred(reward->getAdButton(), "reward ad");
    expectCentred(reward->getCollectButton(), "collect");
    ContainerScene::dismiss(reward);
}

// How many images of this file the last frame drew.
int drawsOf(const screen_test::ScreenDriver& screen, const std::string& file) {
    int n = 0;
    for (const engine::TrianglesCommand* t : screen.drawn().triangles()) {
        // The conditional yields a temporary string, which the reference keeps alive for this pass
        // of the loop. A command without a texture gives an empty path, which cannot end in a file
        // name.
        const std::string& path = t->texture != nullptr ? t->texture->path() : std::string();
        // Compares the end of the path, so the resource folder in front does not matter. The
        // length test must come first: the subtraction is unsigned and would wrap for a path
        // shorter than the name.
        n += path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }
    return n;
}

TEST_P(FrameLayout, OneHomeLabelShowsOverARoundWithTheGameOverOrRewardScreenUp) {
    engine::Node* roundHome = scene->getGameNode()->getChildByName(GameNode::kReturnButtonName);
    ASSERT_NE(roundHome, nullptr);
    // No game is started here, and the button is hidden until one is, so the test shows it by
    // hand.
    roundHome->setVisible(true); // as in a round
    driver->step();
    ASSERT_EQ(drawsOf(*driver, "main_home.png"), 1) << "the round's own";

    GameOverNode* over = GameOverNode::create(37, "token", scene->getGameNode());
    ASSERT_NE(over, nullptr);
    ContainerScene::showNode(over);
    // drawsOf reads the last frame drawn, so a frame must pass after every change to the modal
    // stack before counting.
    driver->step();
    EXPECT_EQ(drawsOf(*driver, "main_home.png"), 1) << "game over";
    // The round's button is still flagged visible although only one label was drawn. The doubling
    // is thus avoided without touching the flag, and the round need not restore it afterwards.
    EXPECT_TRUE(roundHome->isVisible()) << "the round keeps its say over its button";
    ContainerScene::dismiss(over);

    RewardNode* reward = RewardNode::create(
        30, [] {}, scene->getGameNode());
    ASSERT_NE(reward, nullptr);
    ContainerScene::showNode(reward);
    driver->step();
    EXPECT_EQ(drawsOf(*driver, "main_home.png"), 1) << "reward";
    ContainerScene::dismiss(reward);
    driver->step();
    EXPECT_EQ(drawsOf(*driver, "main_home.png"), 1) << "the round's own again";
}

// 1080 × 1920 and 720 × 1280 share one shape, wider than 375 × 812, at two pixel sizes. 1080 ×
// 2400 and 1080 × 2520 are narrower, the last one the most. Every FrameLayout test runs once for
// each entry.
INSTANTIATE_TEST_SUITE_P(Frames, FrameLayout,
                         ::testing::Values(engine::Size{375, 812}, engine::Size{1080, 1920},
                                           engine::Size{720, 1280}, engine::Size{1080, 2400},
                                           engine::Size{1080, 2520}));

TEST_F(GameLayout, TheLevelIndicatorTakesItsValuesAsTheyAre) {
    LevelIndicator* indicator = LevelIndicator::create(3, 40);
    ASSERT_NE(indicator, nullptr);
    indicator->setContentSize({128, 20});
    EXPECT_EQ(indicator->getCaption()->getString(), "LEVEL 3");
    EXPECT_FLOAT_EQ(indicator->getBar()->getPercent(), 40);
    expectSize(indicator->getBackground(), 128, 20, "background");
    // The bar is inset by one unit on each side of the background: 128 - 2 by 20 - 2, around the
    // same centre.
    expectSize(indicator->getBar(), 126, 18, "bar");
    expectAt(indicator->getBar(), 64, 10, "bar");
    expectAt(indicator->getCaption(), 64, 10, "caption");
    indicator->updateProgress(87);
    EXPECT_EQ(indicator->getProgress(), 87);
    EXPECT_FLOAT_EQ(indicator->getBar()->getPercent(), 87);
    indicator->updateLevel(12);
    EXPECT_EQ(indicator->getCaption()->getString(), "LEVEL 12");
}

TEST_F(GameLayout, TheMultiplierAndTheLevelShownFollowTheLevel) {
    struct Case {
        int level;
        int multiple;
    };
    // The cases stand on both sides of each step: the multiplier is 6 at level 50 and 5 at 51,
    // still 5 at 200 and 4 at 201.
    for (const Case c : {Case{50, 6}, Case{51, 5}, Case{200, 5}, Case{201, 4}, Case{2, 6}}) {
        EXPECT_EQ(RewardNode::multipleFor(c.level), c.multiple) << c.level;
    }
    EXPECT_EQ(RewardNode::descriptionFor(false, 5), "Level Up");
    EXPECT_EQ(RewardNode::descriptionFor(true, 5), "Level Up 5x");
    scene = PlayScene::create();
    screen.runScene(scene);
    // Set before the screen is created, because its texts are worked out from the player's level,
    // which has already been raised by then.
    Player::getPlayer()->level = 51; // just promoted from 50
    RewardNode* reward = RewardNode::create(
        30, [] {}, scene->getGameNode());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getLevelLabel()->getString(), "LEVEL 50");
    EXPECT_EQ(reward->getAmountLabel()->getString(), "x30");
    // The label names the level just finished, 50, but the multiplier is that of the new level: 51
    // gives 5, where 50 would give 6.
    EXPECT_EQ(reward->getAdButton()->getMultiple(), 5);
}

TEST_F(GameLayout, TheTapCountersShowInterstitialsOnTheirShareOfTaps) {
    std::vector<int> asked;
    int tap = 0;
    // Stands in for the advertisement: it notes the number of the current tap and reports the end
    // at once, so each tap finishes before the next begins.
    kp::InterstitialCounter::setShowForTesting([&](std::function<void()> ended) {
        asked.push_back(tap);
        ended();
    });
    for (tap = 1; tap <= 6; ++tap) {
        outcome::retryTaps().tap([] {});
    }
    // Every third retry shows one. The numbers take the counter to be at the start of its cycle
    // when the loop begins.
    EXPECT_EQ(asked, (std::vector<int>{3, 6}));
    asked.clear();
    for (tap = 1; tap <= 4; ++tap) {
        outcome::noThanksTaps().tap([] {});
        outcome::collectTaps().tap([] {});
    }
    // Each of the two counters shows one on every second tap of its own. If they shared a count,
    // the same taps would give 1, 2, 3, 4.
    EXPECT_EQ(asked, (std::vector<int>{2, 2, 4, 4}));
    kp::InterstitialCounter::setShowForTesting({});
}

} // namespace

namespace {

// Runs the play scene without a server or a signed-in user. The tests lay out fruit and start
// throws by calling the game node directly instead of going through gameStart.
class GameEffects : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        runPlayScene();
    }
};

TEST_F(GameEffects, ACutShowsRunningCoinLabelsSplashesAndHalvesThatLandAsOneSliceEach) {
    // The clock is held still only while the pattern is placed, so whatever the placement takes
    // from it is the same on every run, and then released.
    FruitLayoutGenerate::setClock([] { return int64_t{1766000000000000}; });
    game->placePattern(14);
    FruitLayoutGenerate::setClock({});
    // Stops the board and turns one fruit onto the weapon's path. Without this the throw could
    // miss and there would be nothing to check.
    aimAt(fruits().front());
    const int before = game->currentFruitsCount();
    WeaponSprite* thrown = game->createMoveWeapon(0);
    ASSERT_NE(thrown, nullptr);
    thrown->runAction(game->createWeaponMoveAction(0));
    screen.step(20); // most of the flight, before its end
    // The path may cross more fruit than the one aimed at, so every expectation below is scaled by
    // the number really cut.
    const int cut = before - game->currentFruitsCount();
    ASSERT_GE(cut, 1);
    EXPECT_EQ(game->getThrowHits(), cut);
    std::vector<std::string> labels;
    int halves = 0;
    // Effects are told apart by type and z-order: labels at 1000, halves at 200. Whole fruits are
    // children of the board, not of the game node, so they are not counted as halves.
    for (engine::Node* child : game->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child);
            label != nullptr && child->getLocalZOrder() == 1000) {
            labels.push_back(label->getString());
        }
        halves += dynamic_cast<FruitSprite*>(child) != nullptr && child->getLocalZOrder() == 200 ? 1 : 0;
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= cut; ++i) {
        // The labels count up within a throw. Two fruits cut give the texts for 1 and 2, along
        // with four halves and two splashes.
        expected.push_back(round_rules::coinLabelText(i));
    }
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(halves, 2 * cut);
    EXPECT_EQ(static_cast<int>(game->getSplashLayer()->getChildrenCount()), cut);
    screen.advance(3);
    // One child of the dish is not a slice, hence the subtraction.
    EXPECT_EQ(static_cast<int>(game->getDish()->getChildrenCount()) - 1, cut); // one slice per fruit
    EXPECT_EQ(game->getSplashLayer()->getChildrenCount(), 0u); // removed when their animation ended
    // By now the flight is over: the throw's hits have been turned into coins and the hit count is
    // back at zero for the next throw.
    EXPECT_EQ(game->getRoundCoins(), round_rules::throwCoins(cut));
    EXPECT_EQ(game->getThrowHits(), 0);
    EXPECT_EQ(childrenOfKind<FruitSprite>(game), 0); // the halves removed themselves
}

TEST_F(GameEffects, ConsecutiveRoundsNeverShareAPatternOrAMotion) {
    for (int level : {1, 11, 60, 250}) {
        Player::getPlayer()->level = level;
        // Read before the first round at this level, so that round is also compared with the last
        // one of the previous level.
        int layout = game->getCurrentLayout();
        int style = game->getCurrentStyle();
        // The record is kept in the shared store and already holds earlier rounds, so only its
        // growth is checked.
        const std::size_t kept = Store::getStore()->fruitLayouts.recorded();
        for (int round = 0; round < 25; ++round) {
            game->layoutFruits();
            EXPECT_NE(game->getCurrentLayout(), layout) << "level " << level;
            EXPECT_NE(game->getCurrentStyle(), style) << "level " << level;
            layout = game->getCurrentLayout();
            style = game->getCurrentStyle();
            // The board is not cleared between rounds, so this also shows that the previous
            // round's fruit is gone when the new layout is in place.
            EXPECT_EQ(game->currentFruitsCount(), game->getLayoutFruitCount());
        }
        EXPECT_EQ(Store::getStore()->fruitLayouts.recorded(), kept + 25); // one record per round
        EXPECT_EQ(Store::getStore()->fruitLayouts.back().style, style);
    }
}

TEST_F(GameEffects, TheWordOfAThrowFollowsItsHits) {
    struct Case {
        int hits;
        engine::Sprite* sprite;
    };
    // playEncourage reads the throw's hit count, set here directly.
    for (const Case c : {Case{3, game->getGreatSprite()}, Case{5, game->getAmazingSprite()},
                         Case{6, game->getAmazingSprite()}, Case{8, game->getUnbelievableSprite()}}) {
        // The same three sprites serve all cases. Resetting them keeps an earlier word's animation
        // or opacity from being counted for this one.
        for (engine::Sprite* word :
             {game->getGreatSprite(), game->getAmazingSprite(), game->getUnbelievableSprite()}) {
            word->stopAllActions();
            word->setScale(0);
            word->setOpacity(0);
        }
        game->setThrowHitsForTesting(c.hits);
        game->playEncourage();
        // At 0.4 seconds the word is at its full scale of 0.6. After another 0.6 seconds it must
        // have gone back to zero in both scale and opacity.
        screen.advance(0.4);
        EXPECT_NEAR(c.sprite->getScale(), 0.6f, 0.01f) << c.hits;
        EXPECT_GT(c.sprite->getOpacity(), 0) << c.hits;
        int shown = 0;
        for (engine::Sprite* word :
             {game->getGreatSprite(), game->getAmazingSprite(), game->getUnbelievableSprite()}) {
            shown += word->getOpacity() > 0 ? 1 : 0;
        }
        EXPECT_EQ(shown, 1) << c.hits;
        screen.advance(0.6);
        EXPECT_EQ(c.sprite->getOpacity(), 0) << c.hits;
        EXPECT_EQ(c.sprite->getScale(), 0) << c.hits;
    }
    // Two hits are below the lowest case with a word, three, so no sprite may appear.
    game->setThrowHitsForTesting(2);
    game->playEncourage();
    screen.advance(0.4);
    for (engine::Sprite* word :
         {game->getGreatSprite(), game->getAmazingSprite(), game->getUnbelievableSprite()}) {
        EXPECT_EQ(word->getOpacity(), 0);
    }
}

} // namespace
