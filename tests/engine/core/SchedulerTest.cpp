#include "engine/core/Scheduler.h"

#include "CoreFixture.h"

#include <string>
#include <thread>
#include <vector>

using namespace engine;
using coretest::CoreTest;

namespace {
class Ticker : public Node {
  public:
    void update(float dt) override { total += dt; }
    float total = 0;
};
} // namespace

TEST_F(CoreTest, UpdatesRunByPriorityThenInSchedulingOrder) {
    Scheduler& s = director().getScheduler();
    std::vector<std::string> order;
    int a, b, c, d;
    s.scheduleUpdate(
        &a, [&](float) { order.push_back("a0"); }, 0);
    s.scheduleUpdate(
        &b, [&](float) { order.push_back("b-5"); }, -5);
    s.scheduleUpdate(
        &c, [&](float) { order.push_back("c0"); }, 0);
    s.scheduleUpdate(
        &d, [&](float) { order.push_back("d3"); }, 3);
    s.schedule(
        &a, "timer", [&](float) { order.push_back("timer"); }, 0);
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b-5", "a0", "c0", "d3", "timer"}));
}

TEST_F(CoreTest, IntervalTimersDoNotDriftAndReportTheTimeSinceTheLastCall) {
    Scheduler& s = director().getScheduler();
    int owner;
    int calls = 0;
    std::vector<float> dts;
    // 0.1 s with 0.03 s frames: calls at 0.12, 0.21, 0.30, ... one per 0.1 s on average.
    s.schedule(
        &owner, "tick",
        [&](float dt) {
            ++calls;
            dts.push_back(dt);
        },
        0.1f);
    for (int i = 0; i < 1000; ++i) {
        s.update(0.03f);
    }
    EXPECT_NEAR(calls, 300, 1);
    EXPECT_NEAR(dts[0], 0.12f, 1e-5);
    EXPECT_NEAR(dts[1], 0.09f, 1e-5); // 0.21 - 0.12: the overshoot carried

    // Limited repeats and a first delay.
    int limited = 0;
    s.schedule(
        &owner, "three", [&](float) { ++limited; }, 0.5f, 3, 2.0f);
    for (int i = 0; i < 19; ++i) {
        s.update(0.1f);
    }
    EXPECT_EQ(limited, 0);
    s.update(0.1f); // 2.0 s
    EXPECT_EQ(limited, 1);
    for (int i = 0; i < 30; ++i) {
        s.update(0.1f);
    }
    EXPECT_EQ(limited, 3);
    EXPECT_FALSE(s.isScheduled(&owner, "three"));
}

TEST_F(CoreTest, OneShotDelaysAndReplacingAKey) {
    Node* n = addNode();
    int first = 0, second = 0;
    n->scheduleOnce([&](float) { ++first; }, 0.5f, "once");
    run(29);
    EXPECT_EQ(first, 0);
    run(1);
    EXPECT_EQ(first, 1);
    run(60);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(n->isScheduled("once"));

    n->scheduleOnce([&](float) { ++first; }, 0.5f, "k");
    n->scheduleOnce([&](float) { ++second; }, 0.5f, "k"); // replaces
    run(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(CoreTest, CallbacksMayUnscheduleAndRescheduleDuringTheFrame) {
    Scheduler& s = director().getScheduler();
    int owner, other;
    std::vector<std::string> log;
    s.schedule(
        &owner, "self",
        [&](float) {
            log.push_back("self");
            s.unschedule(&owner, "self");
            s.schedule(
                &owner, "added", [&](float) { log.push_back("added"); }, 0);
        },
        0);
    s.schedule(
        &other, "victim", [&](float) { log.push_back("victim"); }, 0);
    s.scheduleUpdate(&other, [&](float) { s.unschedule(&other, "victim"); });
    s.update(0.1f);
    s.update(0.1f);
    // The victim was removed by an update before its turn; the added timer starts on the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "added"}));
}

// Callbacks run in place (never through a copy): one that removes itself, or a one-shot on its only
// call, keeps its captures until it returns, and they go right after; a nested update inside a
// callback leaves the outer loop's entries alive.
TEST_F(CoreTest, CallbacksKeepTheirCapturesUntilTheyReturn) {
    struct Probe : Ref {
        explicit Probe(std::vector<std::string>* l) : log(l) {}
        ~Probe() override { log->push_back("released"); }
        std::string name = "capture";
        std::vector<std::string>* log;
    };
    Scheduler& s = director().getScheduler();
    int a, b, c;
    std::vector<std::string> log;
    RefPtr<Probe> first(new Probe(&log));
    first->release(); // the callback's copy is the only hold left after the reset below
    s.scheduleUpdate(&a, [&s, &a, &log, p = first](float) {
        s.unscheduleUpdate(&a);
        log.push_back(p->name); // still alive: read under the sanitizers
    });
    RefPtr<Probe> second(new Probe(&log));
    second->release();
    s.scheduleOnce(
        &b, "once", [&log, p = second](float) { log.push_back(p->name + " once"); }, 0);
    s.schedule(
        &c, "nested", [&s](float) { s.update(0); }, 0, 1);
    first.reset();
    second.reset();
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"capture", "released", "capture once", "released"}));
    s.update(0.1f);
    EXPECT_FALSE(s.isScheduled(&c, "nested"));
}

TEST_F(CoreTest, NodeSchedulesPauseOffStageAndGoAwayOnCleanup) {
    RefPtr<Ticker> t = createObject<Ticker>();
    scene->addChild(t.get());
    t->scheduleUpdate();
    int ticks = 0;
    t->schedule([&](float) { ++ticks; }, 0, "every");
    run(10, 0.1f);
    EXPECT_NEAR(t->total, 1.0f, 1e-5);
    EXPECT_EQ(ticks, 10);
    t->removeFromParent(false);
    run(10, 0.1f);
    EXPECT_NEAR(t->total, 1.0f, 1e-5);
    EXPECT_EQ(ticks, 10);
    scene->addChild(t.get());
    run(5, 0.1f);
    EXPECT_NEAR(t->total, 1.5f, 1e-5);
    t->removeFromParent(true);
    scene->addChild(t.get());
    run(5, 0.1f);
    EXPECT_EQ(ticks, 15);
    EXPECT_NEAR(t->total, 1.5f, 1e-5);
}

TEST_F(CoreTest, MainThreadWorkRunsOnALaterFrame) {
    std::vector<int> order;
    int owner;
    // Work posted during a frame (here by a timer) waits for the next frame's start.
    director().getScheduler().schedule(
        &owner, "post",
        [&](float) {
            Scheduler::runOnMainThread([&] { order.push_back(2); });
            order.push_back(1);
        },
        0, 1);
    std::thread worker([&] { Scheduler::runOnMainThread([&] { order.push_back(0); }); });
    worker.join();
    run(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    run(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}
