/*
 * Keeps one counter per kind of tap as a function-local static, built on first use and counting on
 * across screens.
 */
#include "game/outcome/OutcomeCounters.h"

namespace outcome {

kp::InterstitialCounter& noThanksTaps() {
    static kp::InterstitialCounter counter(2);
    return counter;
}

kp::InterstitialCounter& retryTaps() {
    static kp::InterstitialCounter counter(3);
    return counter;
}

kp::InterstitialCounter& collectTaps() {
    static kp::InterstitialCounter counter(2);
    return counter;
}

} // namespace outcome
