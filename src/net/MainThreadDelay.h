// Runs work on the main thread after a pause measured on the steady clock, without blocking any thread:
// a check rides on the main queue and looks at the clock once per drain (once per frame in the game).
#pragma once

#include <chrono>
#include <functional>

namespace net {

void runOnMainThreadAfter(std::chrono::steady_clock::duration pause, std::function<void()> task);

} // namespace net
