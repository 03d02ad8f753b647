// The texts of the gift-record and withdrawal rows, as plain functions: the shortened order time, what
// an order's status shows, and how long ago a withdrawal happened.
#pragma once

#include <cstdint>
#include <string>

namespace records {

// Longer than 10 characters: the first 10, then the characters at 7 and at 4 removed, so that
// "2026-03-05 10:20:30" reads "20260305". Anything of 10 characters or fewer is shown as it is.
std::string shortOrderTime(const std::string& ctime);

// What an order's state shows: a text, one of two icons, or nothing.
enum class StatusDisplay { Nothing, Processing, Pending, Success, Failure };
// 0 Processing; 1, 4 and 5 Pending; 2 Success; 3 Failure; any other value Nothing.
StatusDisplay statusDisplay(int32_t status);
// "Processing", "Pending", or "" for the icons and for Nothing.
std::string statusText(StatusDisplay display);

// The age of a withdrawal made at `ctime` (Unix seconds as decimal text) seen at `now`:
//   more than 86400 s ago   the local calendar date "year-month-day", without leading zeros;
//   under 60 s, or ahead    "Just now";
//   60 to 119 s             "1 min ago";       120 to 3599 s    "N mins ago";
//   3600 to 7199 s          "1 hour ago";      7200 to 86400 s  "N hours ago".
// A ctime that is not a whole decimal number (or a date the calendar cannot hold) shows "".
std::string relativeTime(const std::string& ctime, int64_t now);

} // namespace records
