#include "engine/base/MainQueue.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using engine::MainQueue;
using namespace std::chrono_literals;

// A delayed task waits for the first drain after its time, in due order, and never blocks a drain.
TEST(MainQueueDelay, DelayedWorkJoinsTheFirstDrainAfterItsTime) {
    MainQueue& q = MainQueue::shared();
    q.drain();
    std::string ran;
    q.postAfter(60ms, [&] { ran += "b"; });
    q.postAfter(30ms, [&] { ran += "a"; });
    q.postAfter(60ms, [&] { ran += "c"; }); // same time as "b": after it, in posting order
    q.post([&] { ran += "now "; });
    EXPECT_EQ(q.pending(), 4u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(ran, "now ");
    while (ran.size() < 7 && std::chrono::steady_clock::now() - start < 5s) {
        q.drain();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(ran, "now abc");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    EXPECT_EQ(q.pending(), 0u);
}

TEST(MainQueueDelay, ClosingDropsDelayedWork) {
    MainQueue& q = MainQueue::shared();
    bool ran = false;
    q.postAfter(0ms, [&] { ran = true; });
    q.close();
    q.postAfter(0ms, [&] { ran = true; }); // refused while closed
    q.reopen();
    EXPECT_EQ(q.pending(), 0u);
    q.drain();
    EXPECT_FALSE(ran);
}

} // namespace
