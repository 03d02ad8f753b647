/*
 * Holds the calling thread in short sleeps while a transfer or sign-in is outstanding, and drains
 * the main queue after each sleep so that results can be delivered.
 */
#include "NetworkWait.h"

#include "bridge/Bridge.h"
#include "engine/base/MainQueue.h"
#include "engine/net/HttpClient.h"

#include <chrono>
#include <thread>

bool NetworkWait::isWaiting() {
    return engine::HttpClient::shared().pendingCount() > 0 || qn::Bridge::getInstance()->isLoginPending();
}

double NetworkWait::waitOnce(double limitSeconds) {
    const double waited = drainWhile(isWaiting, limitSeconds, std::chrono::microseconds(200));
    total_ += waited;
    return waited;
}

double NetworkWait::drainWhile(const std::function<bool()>& busy, double limitSeconds,
                               std::chrono::microseconds pause) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(limitSeconds);
    // The limit is tested only between rounds, so a slow drain can overrun it. If nothing is busy
    // at the start, no sleep takes place.
    while (busy() && Clock::now() < end) {
        std::this_thread::sleep_for(pause);
        engine::MainQueue::shared().drain();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}
