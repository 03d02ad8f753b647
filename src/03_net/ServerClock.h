// The wall clock of request envelopes and of the diamond grant's time stamp.
#pragma once

#include <chrono>
#include <cstdint>

namespace netclock {

inline int64_t nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace netclock
