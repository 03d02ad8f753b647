#include "net/MainThreadDelay.h"

#include "engine/base/MainQueue.h"

#include <memory>

namespace net {

namespace {

struct Pending {
    std::chrono::steady_clock::time_point due;
    std::function<void()> task;
};

void check(std::shared_ptr<Pending> pending) {
    if (std::chrono::steady_clock::now() >= pending->due) {
        auto task = std::move(pending->task);
        task();
        return;
    }
    // Not yet: look again on the next drain (work posted while draining waits for the next one).
    engine::MainQueue::shared().post([pending] { check(pending); });
}

} // namespace

void runOnMainThreadAfter(std::chrono::steady_clock::duration pause, std::function<void()> task) {
    auto pending =
        std::make_shared<Pending>(Pending{std::chrono::steady_clock::now() + pause, std::move(task)});
    engine::MainQueue::shared().post([pending] { check(pending); });
}

} // namespace net
