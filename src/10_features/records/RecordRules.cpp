/*
 * Turns raw order and withdrawal values into the texts and states that rows display. The functions
 * keep no state, and relativeTime takes the current time as an argument, so its result depends
 * only on its input and the local time zone.
 */
#include "features/records/RecordRules.h"

#include <charconv>
#include <ctime>

namespace records {

std::string shortOrderTime(const std::string& ctime) {
    if (ctime.size() <= 10) {
        return ctime;
    }
    std::string text = ctime.substr(0, 10);
    // The later index goes first so that the earlier one stays valid: "2026-03-05" becomes
    // "2026-0305", then "20260305".
    text.erase(7, 1);
    text.erase(4, 1);
    return text;
}

StatusDisplay statusDisplay(int32_t status) {
    switch (status) {
    case 0:
        return StatusDisplay::Processing;
    case 1:
    case 4:
    case 5:
        return StatusDisplay::Pending;
    case 2:
        return StatusDisplay::Success;
    case 3:
        return StatusDisplay::Failure;
    default:
        return StatusDisplay::Nothing;
    }
}

std::string statusText(StatusDisplay display) {
    switch (display) {
    case StatusDisplay::Processing:
        return "Processing";
    case StatusDisplay::Pending:
        return "Pending";
    default:
        return "";
    }
}

namespace {

// The local calendar date of t, or "" when the calendar cannot hold it.
std::string localDate(int64_t t) {
    const std::time_t when = static_cast<std::time_t>(t);
    std::tm local{};
    // The cast back detects a time_t too narrow for t; localtime_r returns null when the year does
    // not fit.
    if (static_cast<int64_t>(when) != t || localtime_r(&when, &local) == nullptr) {
        return "";
    }
    // tm_year counts from 1900 and tm_mon from 0. The year is widened before the addition so that
    // it cannot overflow an int.
    return std::to_string(static_cast<int64_t>(local.tm_year) + 1900) + "-" +
           std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday);
}

} // namespace

std::string relativeTime(const std::string& ctime, int64_t now) {
    int64_t t = 0;
    const char* end = ctime.data() + ctime.size();
    const auto [stop, error] = std::from_chars(ctime.data(), end, t, 10);
    // from_chars stops at the first character it cannot use, so "12a" is refused by the test on
    // stop, and a number beyond 64 bits by the error.
    if (ctime.empty() || error != std::errc() || stop != end) {
        return "";
    }
    int64_t d = 0;
    if (__builtin_sub_overflow(now, t, &d)) {
        // Further apart than 64 bits hold: ahead of now counts as just now, behind it as a date.
        return t > now ? "Just now" : localDate(t);
    }
    // Exactly 86400 falls through and reads "24 hours ago".
    if (d > 86400) {
        return localDate(t);
    }
    // A negative d, a time ahead of now, ends here too.
    if (d < 60) {
        return "Just now";
    }
    if (d < 120) {
        return std::to_string(d / 60) + " min ago";
    }
    if (d < 3600) {
        return std::to_string(d / 60) + " mins ago";
    }
    if (d < 7200) {
        return std::to_string(d / 3600) + " hour ago";
    }
    return std::to_string(d / 3600) + " hours ago";
}

} // namespace records
