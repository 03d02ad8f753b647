#include "bridge/PlatformResults.h"

#include "bridge/Bridge.h"
#include "engine/base/MainQueue.h"

#include <atomic>
#include <functional>

namespace qn {

// Set by Bridge::getInstance once the bridge is complete.
extern std::atomic<Bridge*> gBridgeReady;

namespace {

// On the main thread with the bridge complete, the result is handled at once (the platform side
// calls back where the bridge calls it); otherwise it waits for the next drain of the main queue.
// Results that arrive while the bridge is still being created are queued as well.
void deliver(std::function<void(Bridge&)> work) {
    Bridge* bridge = gBridgeReady.load();
    if (bridge != nullptr && bridge->isMainThread()) {
        work(*bridge);
        return;
    }
    engine::MainQueue::shared().post([work = std::move(work)] { work(*Bridge::getInstance()); });
}

} // namespace

void PlatformResults::networkStatusDidUpdate(int32_t status) {
    deliver([status](Bridge& bridge) {
        bridge.networkStatusDidUpdate(static_cast<Bridge::NetworkStatus>(status));
    });
}

void PlatformResults::backButtonDidTap() {
    deliver([](Bridge& bridge) { bridge.backButtonDidTap(); });
}

void PlatformResults::loginDidFinish(int32_t with, bool success, std::string text) {
    deliver([with, success, text = std::move(text)](Bridge& bridge) {
        bridge.loginDidFinish(with, success, text);
    });
}

void PlatformResults::shareDidFinish(bool success) {
    deliver([success](Bridge& bridge) { bridge.shareDidFinish(success); });
}

void PlatformResults::adDidFinish(bool success, int32_t reason) {
    deliver([success, reason](Bridge& bridge) { bridge.adDidFinish(success, reason); });
}

} // namespace qn
