/*
 * Checks reference counting through a live-object counter, and the main queue through the order in
 * which its tasks run. New objects start with one reference that the autorelease pool gives up at
 * its next drain, so the tests drain by hand to fix the moment of destruction. The queue tests use
 * local queues, which keeps their counts apart from the shared one.
 */
#include "engine/base/Ref.h"

#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Probe : engine::Ref {
    // Shared by the Ref tests, which compare it with absolute numbers, so each must leave it at
    // zero.
    static inline int alive = 0;
    bool ok = true;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool succeed) { return succeed; }
};

TEST(Ref, AutoreleasedObjectLivesUntilTheDrainUnlessRetained) {
    auto& pool = engine::AutoreleasePool::current();
    pool.drain();
    Probe* kept = engine::createObject<Probe>(true);
    Probe* dropped = engine::createObject<Probe>(true);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(dropped, nullptr);
    // Raises the count to 2. The drain takes one from each object, leaving kept at 1 and
    // destroying dropped.
    kept->retain();
    EXPECT_EQ(Probe::alive, 2);
    pool.drain();
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, FailedInitialiserGivesNullAndFreesTheObject) {
    // No drain comes before the next check, so the failed object must be freed at once, not left
    // to the pool.
    EXPECT_EQ(engine::createObject<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, RefPtrHoldsAcrossDrains) {
    engine::RefPtr<Probe> hold = engine::createObject<Probe>(true);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Probe::alive, 1);
    engine::RefPtr<Probe> copy = hold;
    hold.reset();
    EXPECT_EQ(Probe::alive, 1);
    copy = nullptr;
    EXPECT_EQ(Probe::alive, 0);
}

TEST(MainQueue, WorkPostedDuringADrainWaitsForTheNextOne) {
    engine::MainQueue queue;
    std::vector<int> order;
    // Joining before the main thread posts fixes the order: 1 is queued ahead of 2.
    std::thread worker([&] { queue.post([&] { order.push_back(1); }); });
    worker.join();
    queue.post([&] {
        order.push_back(2);
        queue.post([&] { order.push_back(3); });
    });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A task that throws used to end the drain and drop the rest of its batch.
TEST(MainQueue, ThrowingTaskIsLoggedAndTheRestOfTheBatchRuns) {
    std::vector<std::string> errors;
    auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(m);
        }
    });
    engine::MainQueue queue;
    std::vector<int> order;
    queue.post([&] { order.push_back(1); });
    queue.post([] { throw std::runtime_error("answer handler failed"); });
    // An int is not a std::exception, so a catch for that type alone would let it escape the
    // drain.
    queue.post([] { throw 42; });
    queue.post([&] { order.push_back(2); });
    // Throwing tasks count as run, hence four although order gains two entries.
    EXPECT_EQ(queue.drain(), 4u);
    engine::setLogSink(previous);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("answer handler failed"), std::string::npos) << errors[0];
    EXPECT_EQ(queue.pending(), 0u);
}

TEST(MainQueue, ClosedQueueDropsWork) {
    engine::MainQueue queue;
    int ran = 0;
    queue.post([&] { ++ran; });
    // Closing discards the task already queued and refuses the one posted next, so the drain finds
    // nothing.
    queue.close();
    queue.post([&] { ++ran; });
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(ran, 0);
}

} // namespace
