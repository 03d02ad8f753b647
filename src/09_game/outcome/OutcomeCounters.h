// The three process-wide tap counters of the outcome screens: every 2nd "No Thanks", every 3rd retry
// and every 2nd "Collect" first shows an interstitial advertisement.
#pragma once

#include "kit/InterstitialCounter.h"

namespace outcome {

kp::InterstitialCounter& noThanksTaps(); // 2, 4, 6, ...
kp::InterstitialCounter& retryTaps();    // 3, 6, 9, ...
kp::InterstitialCounter& collectTaps();  // 2, 4, 6, ...

} // namespace outcome
