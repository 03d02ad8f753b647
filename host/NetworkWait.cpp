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
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(limitSeconds);
    while (isWaiting() && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        engine::MainQueue::shared().drain();
    }
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    total_ += waited;
    return waited;
}
