/*
 * Runs a tap's work at once or behind an interstitial, depending on the count. Both tap and
 * showNow go through showInterstitial, which prefers the function set for testing and otherwise
 * asks the bridge.
 */
#include "kit/InterstitialCounter.h"

#include "bridge/Bridge.h"
#include "engine/base/MainQueue.h"

#include <memory>

namespace kp {

namespace {

InterstitialCounter::Show& showOverride() {
    static InterstitialCounter::Show show;
    return show;
}

void showInterstitial(std::function<void()> ended) {
    if (showOverride()) {
        showOverride()(std::move(ended));
        return;
    }
    qn::Bridge::getInstance()->showAd(qn::Bridge::AdMode::Interstitial, "",
                                      [ended = std::move(ended)](bool, qn::Bridge::AdReason) { ended(); });
}

} // namespace

void InterstitialCounter::setShowForTesting(Show show) {
    showOverride() = std::move(show);
}

void InterstitialCounter::showNow() {
    showInterstitial([] {});
}

bool InterstitialCounter::tap(std::function<void()> work) {
    ++count_;
    // The count goes up before this test: with every_ 3, taps 1 and 2 run at once and tap 3 asks
    // for an interstitial.
    if (count_ % every_ != 0) {
        if (work) {
            work();
        }
        return false;
    }
    // The callback is copied on its way to the main queue; sharing the work through a pointer
    // keeps a single instance of it.
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    showInterstitial([pending] {
        // Whatever the result, the work runs on the main thread, on a later frame.
        engine::MainQueue::shared().post([pending] {
            if (*pending) {
                (*pending)();
            }
        });
    });
    return true;
}

} // namespace kp
