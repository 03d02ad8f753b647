#include "CoreFixture.h"
#include "engine/core/Actions.h"

#include <cmath>
#include <ostream>
#include <vector>

using namespace engine;
using coretest::CoreTest;

namespace {
constexpr float kFrame = 1.0f / 60;
}

struct RotateCase {
    float start, target, turn;
};

void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << "from " << c.start << " to " << c.target << " turns " << c.turn;
}

class RotateToRule : public CoreTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToRule, CorrectsTheDifferenceOnce) {
    const RotateCase c = GetParam();
    Node* n = addNode();
    n->setRotation(c.start);
    auto* action = RotateTo::create(1, c.target);
    n->runAction(action);
    EXPECT_FLOAT_EQ(action->getDeltaAngle(), c.turn);
    float start = std::fmod(c.start, 360.0f);
    run(30);
    EXPECT_NEAR(n->getRotation(), start + c.turn / 2, 1e-2);
    run(30);
    EXPECT_FLOAT_EQ(n->getRotation(), start + c.turn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RotateToRule,
    ::testing::Values(
        // The wheel's backward spin: 120 to -3480 is -3600, corrected once to -3240 (nine turns back).
        RotateCase{120, -3480, -3240}, RotateCase{0, 90, 90}, RotateCase{0, 270, -90},
        RotateCase{350, 10, 20}, RotateCase{10, 350, -20}, RotateCase{480, 0, -120},
        RotateCase{-190, 0, -170}, RotateCase{0, 180, 180}, RotateCase{0, -180, -180},
        RotateCase{0, 720, 360}));

TEST_F(CoreTest, CutFlightBezierStartsAtTheNodeAndEndsExactlyOnTarget) {
    // A cut half flying rightward with t = 0.77: pause 0.07, Bézier 0.7 eased out at rate 1, then the
    // callback; in parallel a 360 degree spin over 0.77 * 8 / 14 - 0.07 = 0.37 s after the same pause.
    const float t = 0.77f;
    const Vec2 start{123.4f, 456.7f};
    const Vec2 end{331.9f, 87.3f};
    Node* half = addNode();
    half->setPosition(start);
    BezierConfig path{{start.x + 200, start.y + 5}, {end.x - 50, end.y}, end};
    int calls = 0;
    Node* calledWith = nullptr;
    auto* pathSeq = Sequence::create({MoveBy::create(0.07f, {0, 0}),
                                      EaseOut::create(BezierTo::create(t - 0.07f, path), 1),
                                      CallFunc::createWithNode([&](Node* n) {
                                          ++calls;
                                          calledWith = n;
                                      })});
    auto* spin = Sequence::create(
        {MoveBy::create(0.07f, {0, 0}), EaseOut::create(RotateBy::create(t * 8 / 14 - 0.07f, 360), 1)});
    auto* flight = Spawn::create({pathSeq, spin});
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->getDuration(), 0.77f);
    half->runAction(flight);

    run(4); // 0.0667 s: still in the pause
    EXPECT_EQ(half->getPosition(), start);
    run(2); // 0.1 s: on the curve from the node's own position
    float u = (6 * kFrame - 0.07f) / 0.7f;
    Vec2 expected = cubicBezier(start, path.control1, path.control2, end, u);
    EXPECT_NEAR(half->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(half->getPositionY(), expected.y, 1e-3);
    run(17); // 0.3833 s: spin finished at 0.44 only
    EXPECT_LT(half->getRotation(), 360);
    run(4); // 0.45 s
    EXPECT_FLOAT_EQ(half->getRotation(), 360);
    EXPECT_EQ(calls, 0);
    run(19); // 46 frames = 0.7667 s < 0.77
    EXPECT_EQ(calls, 0);
    run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledWith, half);
    EXPECT_EQ(half->getPosition(), end); // exactly, not approximately
    EXPECT_EQ(half->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, BezierByIsRelativeAndItsReverseComesBack) {
    Node* n = addNode();
    n->setPosition(10, 10);
    BezierConfig rel{{0, 50}, {50, 50}, {50, 0}};
    n->runAction(Sequence::create({BezierBy::create(0.5f, rel), BezierBy::create(0.5f, rel)->reverse()}));
    run(30);
    EXPECT_NEAR(n->getPositionX(), 60, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-4);
    run(30);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 10, 1e-4);
}

TEST_F(CoreTest, SequenceAndSpawnFinishOnTimeUnderFixedSteps) {
    // Ten 0.07 s steps = 0.7 s = 42 frames at 60 fps: a sequence that lost a frame per child would take
    // 52 frames, one that rounded late 43.
    Node* n = addNode();
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 10; ++i) {
        steps.push_back(MoveBy::create(0.07f, {1, 0}));
    }
    bool done = false;
    steps.push_back(CallFunc::create([&] { done = true; }));
    n->runAction(Sequence::create(steps));
    run(41);
    EXPECT_FALSE(done);
    run(1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);

    // Spawn: as long as its longest part; the shorter part ends exactly at its own end.
    Node* m = addNode();
    auto* spawn = Spawn::create({ScaleTo::create(0.3f, 2), MoveTo::create(0.5f, {30, 0})});
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    m->runAction(spawn);
    run(18);
    EXPECT_FLOAT_EQ(m->getScale(), 2);
    EXPECT_NEAR(m->getPositionX(), 18, 1e-3);
    run(11);
    EXPECT_EQ(m->getNumberOfRunningActions(), 1u);
    run(1);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m->getPosition(), Vec2(30, 0));
}

TEST_F(CoreTest, RepeatsDoNotDriftAfterManyFrames) {
    // A 0.1 s round with 0.03 s frames overshoots every round; carrying the overshoot keeps the count
    // at one round per 0.1 s (300 in 30 s). Dropping it would make each round 4 frames (250).
    Node* n = addNode();
    int rounds = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; })})));
    run(1000, 0.03f);
    EXPECT_NEAR(rounds, 300, 1);

    // Back and forth for 100 s at 60 fps: back at the start, and half a round later at the far end.
    Node* m = addNode();
    m->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})));
    run(6000);
    EXPECT_NEAR(m->getPositionX(), 0, 1e-2);
    run(30);
    EXPECT_NEAR(m->getPositionX(), 10, 1e-2);

    // Repeat N: one clock for every round.
    Node* k = addNode();
    int calls = 0;
    k->runAction(Repeat::create(
        Sequence::create({RotateBy::create(0.25f, 90), CallFunc::create([&] { ++calls; })}), 100));
    run(249, 0.1f);
    EXPECT_EQ(calls, 99);
    EXPECT_EQ(k->getNumberOfRunningActions(), 1u);
    run(1, 0.1f);
    EXPECT_EQ(calls, 100);
    EXPECT_FLOAT_EQ(k->getRotation(), 9000);
    EXPECT_EQ(k->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, EaseCurves) {
    using Make = ActionInterval* (*)();
    struct EaseCase {
        const char* name;
        Make make;
        float t;
        float expected;
    };
    static const EaseCase cases[] = {
        {"out rate 1 is linear",
         []() -> ActionInterval* { return EaseOut::create(ScaleTo::create(1, 1), 1); }, 0.3f, 0.3f},
        {"out rate 2 at 0.25", []() -> ActionInterval* { return EaseOut::create(ScaleTo::create(1, 1), 2); },
         0.25f, 0.5f},
        {"out rate 3 at 0.125", []() -> ActionInterval* { return EaseOut::create(ScaleTo::create(1, 1), 3); },
         0.125f, 0.5f},
        {"in rate 2 at 0.5", []() -> ActionInterval* { return EaseIn::create(ScaleTo::create(1, 1), 2); },
         0.5f, 0.25f},
        {"sine in-out at 0.25",
         []() -> ActionInterval* { return EaseSineInOut::create(ScaleTo::create(1, 1)); }, 0.25f, 0.1464466f},
        {"sine in-out at 0.5",
         []() -> ActionInterval* { return EaseSineInOut::create(ScaleTo::create(1, 1)); }, 0.5f, 0.5f},
        {"sine in-out at 0.75",
         []() -> ActionInterval* { return EaseSineInOut::create(ScaleTo::create(1, 1)); }, 0.75f, 0.8535534f},
    };
    for (const auto& c : cases) {
        Node* n = addNode();
        n->setScale(0);
        n->runAction(c.make());
        director().step(c.t); // duration 1: elapsed = progress
        EXPECT_NEAR(n->getScale(), c.expected, 1e-5) << c.name;
    }
    EXPECT_EQ(EaseOut::create(ScaleTo::create(1, 1), 0), nullptr); // a rate must be positive
}

TEST_F(CoreTest, ReversesUndoTheRelativeActions) {
    Node* n = addNode();
    n->setPosition(5, 5);
    n->setRotation(30);
    n->setScale(1);
    n->setOpacity(0);
    auto* forward = Spawn::create({MoveBy::create(0.5f, {20, -10}), RotateBy::create(0.5f, 90),
                                   ScaleBy::create(0.5f, 4), FadeIn::create(0.5f)});
    n->runAction(Sequence::create({forward, forward->reverse()}));
    run(30);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-4);
    EXPECT_FLOAT_EQ(n->getRotation(), 120);
    EXPECT_FLOAT_EQ(n->getScale(), 4);
    EXPECT_EQ(n->getOpacity(), 255);
    run(30);
    EXPECT_NEAR(n->getPositionX(), 5, 1e-4);
    EXPECT_NEAR(n->getPositionY(), 5, 1e-4);
    EXPECT_FLOAT_EQ(n->getRotation(), 30);
    EXPECT_FLOAT_EQ(n->getScale(), 1);
    EXPECT_EQ(n->getOpacity(), 0);

    // The reverse of a sequence runs the reverses backwards.
    std::vector<int> order;
    auto* seq = Sequence::create({CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.1f),
                                  CallFunc::create([&] { order.push_back(2); })});
    n->runAction(seq->reverse());
    run(10);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    // Absolute actions have no reverse, nor does anything built on one.
    EXPECT_EQ(MoveTo::create(1, {0, 0})->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(1, 9)->reverse(), nullptr);
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0})})->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

TEST_F(CoreTest, ZeroMoveByPausesWithoutPinningThePosition) {
    // Pauses are written as zero move-bys; other movement during the pause must survive it.
    Node* n = addNode();
    n->runAction(MoveBy::create(1, {0, 0}));
    n->runAction(MoveTo::create(0.5f, {50, 0}));
    run(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50);
    n->setPosition(7, 8); // code moving the node directly
    run(10);
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

TEST_F(CoreTest, StopByTagAndStopAll) {
    Node* n = addNode();
    RefPtr<MoveBy> tagged = MoveBy::create(1, {60, 0});
    tagged->setTag(7);
    n->runAction(tagged.get());
    n->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(n->getActionByTag(7), tagged.get());
    EXPECT_EQ(n->getActionByTag(8), nullptr);
    run(30);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(tagged->getTarget(), nullptr);
    run(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30); // stopped where it was
    EXPECT_FLOAT_EQ(n->getRotation(), 60);

    // Every action with a tag, and only those.
    for (int i = 0; i < 3; ++i) {
        auto* a = RotateBy::create(1, 1);
        a->setTag(5);
        n->runAction(a);
    }
    n->runAction(RotateBy::create(1, 1));
    n->stopAllActionsByTag(5);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActionsByTag(Action::kInvalidTag); // not a tag
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    Node* m = addNode(); // every action tagged: the node's whole entry goes
    for (int i = 0; i < 2; ++i) {
        auto* a = MoveBy::create(1, {1, 0});
        a->setTag(5);
        m->runAction(a);
    }
    m->stopAllActionsByTag(5);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
    run(1);
    EXPECT_EQ(m->getPositionX(), 0);
    n->stopAllActions();
    n->setRotation(60);

    n->runAction(RepeatForever::create(RotateBy::create(1, 60)));
    n->runAction(MoveBy::create(1, {1, 0}));
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    run(10);
    EXPECT_FLOAT_EQ(n->getRotation(), 60);
}

TEST_F(CoreTest, PendingCallbackNeverFiresWhenItsNodeLeavesTheStage) {
    // A toast on a window: pause, then a call. The window closes early (removed with cleanup).
    Node* window = addNode();
    Node* toast = addNode(window);
    bool fired = false;
    toast->runAction(Sequence::create({MoveBy::create(2, {0, 0}), CallFunc::create([&] { fired = true; })}));
    run(60);
    window->removeFromParent();
    run(180);
    EXPECT_FALSE(fired);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActionsInTarget(toast), 0u);

    // The same when the whole scene is replaced.
    Node* other = addNode();
    other->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { fired = true; })}));
    director().replaceScene(Scene::create());
    run(120);
    EXPECT_FALSE(fired);
}

TEST_F(CoreTest, CallbackMayRemoveItsOwnNode) {
    Node* n = addNode();
    int after = 0;
    n->runAction(Sequence::create({DelayTime::create(0.1f),
                                   CallFunc::createWithNode([](Node* self) { self->removeFromParent(); }),
                                   CallFunc::create([&] { ++after; })}));
    run(10);
    EXPECT_EQ(after, 0); // cleaned up mid-sequence: the rest does not run
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(CoreTest, ActionsWaitForTheStageAndOneActionRunsOnOneNode) {
    RefPtr<Node> offStage = Node::create();
    offStage->runAction(MoveBy::create(0.5f, {10, 0}));
    run(60);
    EXPECT_EQ(offStage->getPositionX(), 0);
    scene->addChild(offStage.get());
    run(30);
    EXPECT_FLOAT_EQ(offStage->getPositionX(), 10);

    // Running a running action on a second node runs a copy there.
    Node* a = addNode();
    Node* b = addNode();
    auto* move = MoveBy::create(0.5f, {4, 0});
    a->runAction(move);
    b->runAction(move);
    EXPECT_EQ(move->getTarget(), a);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    run(30);
    EXPECT_FLOAT_EQ(a->getPositionX(), 4);
    EXPECT_FLOAT_EQ(b->getPositionX(), 4);
    EXPECT_EQ(a->runAction(nullptr), nullptr);
}

TEST_F(CoreTest, FadesAndScales) {
    Node* n = addNode();
    n->setOpacity(200);
    n->runAction(Sequence::create({FadeTo::create(0.5f, 100), FadeOut::create(0.25f)}));
    n->runAction(Sequence::create({ScaleTo::create(0.5f, 2, 3), ScaleBy::create(0.25f, 0.5f)}));
    run(15);
    EXPECT_EQ(n->getOpacity(), 150);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 2);
    run(15);
    EXPECT_EQ(n->getOpacity(), 100);
    run(15);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1);
    EXPECT_FLOAT_EQ(n->getScaleY(), 1.5f);
}

TEST_F(CoreTest, CompositesRefuseNullParts) {
    EXPECT_EQ(Sequence::create({MoveBy::create(1, {}), nullptr}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
    // An empty sequence is a no-op that finishes at once.
    Node* n = addNode();
    n->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    run(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, InstantActionsInsideRepeatsAndSequencesFireOncePerPass) {
    Node* n = addNode();
    int calls = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3)); // a zero-length repeat
    run(1);
    EXPECT_EQ(calls, 3);
    // Two calls back to back at the same instant, then a delay that is still running.
    std::vector<int> order;
    n->runAction(Sequence::create({CallFunc::create([&] { order.push_back(1); }),
                                   CallFunc::create([&] { order.push_back(2); }), DelayTime::create(1),
                                   CallFunc::create([&] { order.push_back(3); })}));
    run(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    run(60);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
