// Runs the main-thread queue (and the autorelease pool) until a condition holds, for tests that wait
// for asynchronous completions without a director.
#pragma once

#include "engine/base/MainQueue.h"
#include "engine/base/Ref.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// True when `done` held before `limit` passed.
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        engine::MainQueue::shared().drain();
        engine::AutoreleasePool::current().drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
