// "Every n-th tap first shows an interstitial": counts the taps of one kind for the life of the process;
// on every n-th it asks the platform side for an interstitial advertisement and runs the tap's work on
// the main thread (on a later frame) when the advertisement ends, whatever its result; on the other
// taps the work runs at once. A screen that shows one whenever it is left asks for it uncounted.
#pragma once

#include <cstdint>
#include <functional>

namespace kp {

class InterstitialCounter {
  public:
    // n ≥ 1: taps n, 2n, 3n, ... show an interstitial first.
    explicit InterstitialCounter(int32_t every) : every_(every < 1 ? 1 : every) {}

    // Counts the tap, then runs `work` at once or after the interstitial. Returns whether an
    // interstitial was asked for.
    bool tap(std::function<void()> work);

    // An interstitial now, outside any count, with nothing to run when it ends.
    static void showNow();

    int32_t count() const { return count_; }
    int32_t every() const { return every_; }
    // Back to no taps (tests).
    void reset() { count_ = 0; }

    // How an interstitial is shown: by default qn::Bridge::showAd(Interstitial, "", ...). `ended` may be
    // called on any thread. Tests (and screen tests of later screens) put a scripted one here; an empty
    // function restores the bridge.
    using Show = std::function<void(std::function<void()> ended)>;
    static void setShowForTesting(Show show);

  private:
    int32_t every_;
    int32_t count_ = 0;
};

} // namespace kp
