#include "model/DateHelpers.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace {

constexpr double kDay = 86400.0;

double nowSeconds() {
    return static_cast<double>(std::time(nullptr));
}

// Local weekday (0-6) of an instant, or -1 when it cannot be converted (not finite, out of range).
int localWeekday(double seconds) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) {
        return -1;
    }
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return -1;
    }
    return local.tm_wday;
}

} // namespace

bool isNewDayToTimestamp(double t, double now) {
    if (!(now - t <= kDay)) { // also true when either value is not a number
        return true;
    }
    const int a = localWeekday(now);
    return a < 0 || a != localWeekday(t);
}

bool isTodayToTimestamp(double t, double now) {
    if (!(now - t <= kDay)) {
        return false;
    }
    const int a = localWeekday(now);
    return a >= 0 && a == localWeekday(t);
}

bool isNewDayToTimestamp(double t) {
    return isNewDayToTimestamp(t, nowSeconds());
}
bool isTodayToTimestamp(double t) {
    return isTodayToTimestamp(t, nowSeconds());
}
