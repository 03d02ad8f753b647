// The dish motion read from the data file at the level's speed, the breathing spin, and the cut flight,
// driven step by step on a bare node.
#include "game/data/FruitAction.h"

#include "GameDataFixture.h"

#include <engine/base/Ref.h>
#include <engine/core/Actions.h>
#include <engine/core/Node.h>

namespace {

// Plays the actions built by FruitAction on one node with a hand-driven clock and compares its
// angle and position with values worked out from the frames. start() binds an action and sets the
// clock to zero, runTo() steps it forward, and rotationAt() does the same and then reads the
// angle. Time only moves forward, so the times asked for must rise until the next start(). Tests
// that play a motion from the data file load the data and set the level before they build it.
class FruitActionTest : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        node_ = engine::Node::create();
    }
    // Undoes SetUp in reverse: the node's reference goes first, then the pool is drained, and the
    // base fixture is torn down last.
    void TearDown() override {
        node_.reset();
        engine::AutoreleasePool::current().drain();
        GameDataTest::TearDown();
    }

    // Zeroing the angle before the action starts lets tests expect plain angles even after an
    // earlier motion. The position is left alone, so tests that move the node place it themselves.
    // action_ holds a reference for as long as the action is being stepped.
    void start(engine::Action* action) {
        ASSERT_NE(action, nullptr);
        action_ = action;
        node_->setRotation(0);
        action_->startWithTarget(node_.get());
        clock_ = 0;
    }
    // Runs the action in steps of 1/100 s up to time `t`.
    void runTo(double t) {
        // The small tolerance absorbs the rounding error of many added steps, which could
        // otherwise cause one more tiny step. The last step is shortened to land on the time: from
        // 0.12 to 0.255 takes thirteen steps of 0.01 and one of 0.005.
        while (clock_ + 1e-9 < t) {
            const double dt = std::min(0.01, t - clock_);
            action_->step(static_cast<float>(dt));
            clock_ += dt;
        }
    }
    float rotationAt(double t) {
        runTo(t);
        return node_->getRotation();
    }

    engine::RefPtr<engine::Node> node_;
    engine::RefPtr<engine::Action> action_;
    double clock_ = 0;
};

// The levels sit on both sides of each change of factor (5 and 6, 10 and 11, 100 and 101, 500 and
// 501), and -1 shows that a negative level gets the slowest factor.
TEST(FruitActionSpeed, FactorByLevel) {
    const std::pair<int, float> cases[] = {{-1, 0.5f},  {5, 0.5f},   {6, 0.8f},   {10, 0.8f}, {11, 1.0f},
                                           {100, 1.0f}, {101, 1.2f}, {500, 1.2f}, {501, 1.5f}};
    for (auto [level, factor] : cases) {
        EXPECT_FLOAT_EQ(FruitAction::diffcultSpeedWithLevel(level), factor) << "level " << level;
    }
}

// Rotations are turns relative to the current angle, so the second frame of entry 0, with rotation
// 0, is a hold. Tests pick an entry by its index: 0 goes there and back, 1 plays as listed, 2 is
// null.
const char* kThereAndBack =
    R"([{"mode":1,"frames":[{"duration":2,"rotation":90},{"duration":1,"rotation":0}]},
                               {"mode":0,"frames":[{"duration":1,"rotation":90},{"duration":1,"rotation":-30}]},
                               null])";

TEST_F(FruitActionTest, ThereAndBackAtLevelTwenty) {
    ASSERT_TRUE(load("[[61]]", kThereAndBack)) << FileCenter::getInstance()->loadError();
    // Level 20 has factor 1.0, so the durations in the file apply unchanged and one cycle takes 2
    // + 1 + 1 + 2 = 6 s.
    setLevel(20);
    start(FruitAction::createFruitContainerAction(0, 1));
    // +90 over 2 s, still 1 s, still 1 s, −90 over 2 s, then again.
    EXPECT_NEAR(rotationAt(1), 45, 1e-3);
    EXPECT_NEAR(rotationAt(2), 90, 1e-3);
    EXPECT_NEAR(rotationAt(3), 90, 1e-3);
    EXPECT_NEAR(rotationAt(4), 90, 1e-3);
    // Halfway through the 2 s return from 90.
    EXPECT_NEAR(rotationAt(5), 45, 1e-3);
    EXPECT_NEAR(rotationAt(6), 0, 1e-3);
    EXPECT_NEAR(rotationAt(7), 45, 1e-3);
    // The end of the second cycle: the way back cancels the way out, so no angle builds up.
    EXPECT_NEAR(rotationAt(12), 0, 1e-3);
    EXPECT_FALSE(action_->isDone());
}

TEST_F(FruitActionTest, LevelSpeedScalesEveryFrame) {
    ASSERT_TRUE(load("[[61]]", kThereAndBack));
    // Level 3 (factor 0.5): each frame lasts twice as long; the cycle is 12 s.
    setLevel(3);
    start(FruitAction::createFruitContainerAction(0, 1));
    EXPECT_NEAR(rotationAt(2), 45, 1e-3);
    EXPECT_NEAR(rotationAt(4), 90, 1e-3);
    EXPECT_NEAR(rotationAt(8), 90, 1e-3);
    EXPECT_NEAR(rotationAt(10), 45, 1e-3);
    EXPECT_NEAR(rotationAt(12), 0, 1e-3);
    // Level 600 (factor 1.5): the 6 s cycle takes 4 s.
    setLevel(600);
    start(FruitAction::createFruitContainerAction(0, 1));
    // The 2 s frame takes 2 / 1.5 = 4/3 s, so half of the 90 degrees is reached at 2/3 s. The two
    // holds then last until 8/3 s.
    EXPECT_NEAR(rotationAt(2.0 / 3.0), 45, 1e-2);
    EXPECT_NEAR(rotationAt(4.0 / 3.0), 90, 1e-2);
    EXPECT_NEAR(rotationAt(8.0 / 3.0), 90, 1e-2);
    EXPECT_NEAR(rotationAt(4), 0, 1e-2);
    EXPECT_NEAR(rotationAt(4 + 2.0 / 3.0), 45, 1e-2);
    // The extra multiplier stacks on the level's factor.
    setLevel(20);
    // Factor 1.0 times 2 halves the times: 90 is reached at 1 s and the cycle ends at 3 s.
    start(FruitAction::createFruitContainerAction(0, 2));
    EXPECT_NEAR(rotationAt(1), 90, 1e-3);
    EXPECT_NEAR(rotationAt(3), 0, 1e-3);
}

TEST_F(FruitActionTest, OtherModesPlayTheFramesAsListed) {
    ASSERT_TRUE(load("[[61]]", kThereAndBack));
    setLevel(20);
    // Entry 1 has mode 0 and gains 90 - 30 = 60 degrees in each 2 s cycle, hence 90, 60, 150, 120.
    start(FruitAction::createFruitContainerAction(1, 1));
    EXPECT_NEAR(rotationAt(1), 90, 1e-3);
    EXPECT_NEAR(rotationAt(2), 60, 1e-3);
    EXPECT_NEAR(rotationAt(3), 150, 1e-3); // no way back: it keeps turning
    EXPECT_NEAR(rotationAt(4), 120, 1e-3);
}

// The load succeeds with the null entry in place, so it is the builder that has to answer an
// unusable index with a null pointer.
TEST_F(FruitActionTest, NoActionForAMissingEntry) {
    ASSERT_TRUE(load("[[61]]", kThereAndBack));
    EXPECT_EQ(FruitAction::createFruitContainerAction(2, 1), nullptr); // null entry
    EXPECT_EQ(FruitAction::createFruitContainerAction(3, 1), nullptr); // past the end
    EXPECT_EQ(FruitAction::createFruitContainerAction(-1, 1), nullptr);
}

TEST_F(FruitActionTest, EveryShippedMotionBuildsAndKeepsTurning) {
    ASSERT_TRUE(loadShipped()) << FileCenter::getInstance()->loadError();
    setLevel(20);
    const auto count = static_cast<int>(FileCenter::getInstance()->rotationData.size());
    for (int i = 0; i < count; ++i) {
        engine::RepeatForever* motion = FruitAction::createFruitContainerAction(i, 1);
        ASSERT_NE(motion, nullptr) << "motion " << i;
        EXPECT_GT(motion->getInnerAction()->getDuration(), 0) << "motion " << i;
    }
    // A single listed frame repeats on its own: 360° over 5 s.
    start(FruitAction::createFruitContainerAction(0, 1));
    // The angle is not wrapped at 360: one and a half turns read as 540.
    EXPECT_NEAR(rotationAt(2.5), 180, 1e-2);
    EXPECT_NEAR(rotationAt(7.5), 540, 1e-2);
}

TEST_F(FruitActionTest, BreathingSpinDriftsOutAndBack) {
    node_->setPosition(10, 20);
    // The drift takes 1 s each way while the node turns a steady 180 degrees a second, so at 0.5 s
    // x is 10 + 3 / 2 = 11.5 and the angle is 90.
    start(FruitAction::createFruitMoveAction(1, {10, 20}, {13, 26}));
    runTo(0.5);
    EXPECT_NEAR(node_->getPositionX(), 11.5, 1e-3);
    EXPECT_NEAR(node_->getRotation(), 90, 1e-3);
    runTo(1);
    EXPECT_NEAR(node_->getPositionX(), 13, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 26, 1e-3);
    EXPECT_NEAR(node_->getRotation(), 180, 1e-3);
    runTo(2);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node_->getPositionY(), 20, 1e-3);
    EXPECT_NEAR(node_->getRotation(), 360, 1e-3);
    // The third second drifts out again, which shows that the motion repeats.
    runTo(3);
    EXPECT_NEAR(node_->getPositionY(), 26, 1e-3);
}

TEST_F(FruitActionTest, CutFlightPausesThenCurvesAndSpins) {
    for (bool rightward : {true, false}) {
        SCOPED_TRACE(rightward ? "rightward" : "leftward");
        const engine::Vec2 from{100, 100}, end{300, 50};
        // Needed in each round, since the first flight leaves the node at the end point.
        node_->setPosition(from);
        engine::Node* landed = nullptr;
        int calls = 0;
        engine::Spawn* flight =
            FruitAction::createFruitCutAction(0.77f, rightward, from, end, [&](engine::Node* n) {
                landed = n;
                ++calls;
            });
        ASSERT_NE(flight, nullptr);
        EXPECT_NEAR(flight->getDuration(), 0.77f, 1e-5);
        start(flight);
        runTo(0.07);
        EXPECT_NEAR(node_->getPositionX(), 100, 1e-3); // the pause holds it in place
        EXPECT_NEAR(node_->getRotation(), 0, 1e-3);
        runTo(0.12);
        // The first control point lies 200 to the chosen side of the start.
        if (rightward) {
            EXPECT_GT(node_->getPositionX(), 100);
            EXPECT_GT(node_->getRotation(), 0);
        } else {
            // The end point is at x = 300 in both rounds, so a move below 100 shows that the flag
            // picks the side, not the destination.
            EXPECT_LT(node_->getPositionX(), 100);
            EXPECT_LT(node_->getRotation(), 0);
        }
        // The spin lasts 0.77 · 8 / 14 − 0.07 = 0.37 s after the pause (eased at rate 1: evenly).
        runTo(0.07 + 0.185);
        // Half of the 0.37 s spin gives half a turn, with the sign following the side.
        EXPECT_NEAR(node_->getRotation(), rightward ? 180 : -180, 1);
        runTo(0.44);
        EXPECT_NEAR(node_->getRotation(), rightward ? 360 : -360, 1e-2);
        // One step before the end the callback must not have run and the node must still be
        // measurably short of the end point.
        runTo(0.76);
        EXPECT_EQ(calls, 0);
        EXPECT_GT(std::abs(node_->getPositionX() - 300) + std::abs(node_->getPositionY() - 50), 0.01f);
        runTo(0.77);
        EXPECT_NEAR(node_->getPositionX(), 300, 1e-3);
        EXPECT_NEAR(node_->getPositionY(), 50, 1e-3);
        EXPECT_EQ(calls, 1);
        // The callback receives the node that flew, not a copy or null.
        EXPECT_EQ(landed, node_.get());
        EXPECT_TRUE(action_->isDone());
    }
}

} // namespace
