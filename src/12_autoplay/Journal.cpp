/*
 * Keeps the session's tallies in memory and formats them as text lines. enter() feeds the list of
 * visits that entered(), times() and screensLine() read, while levelLine() takes the counters and
 * adds the figures its caller passes in. The two line builders only return text; print() hands a
 * line to the callback.
 */
#include "autoplay/Journal.h"

#include <algorithm>
#include <cstdio>

namespace autoplay {

// Reporting the same screen again is not a new visit, so this may be called repeatedly: Home,
// Home, Round, Home gives Home 2, Round 1.
void Journal::enter(const std::string& screen) {
    if (screen == current_) {
        return;
    }
    current_ = screen;
    auto it =
        std::find_if(screens_.begin(), screens_.end(), [&](const Visit& v) { return v.screen == screen; });
    if (it == screens_.end()) {
        screens_.push_back({screen, 1});
    } else {
        it->times += 1;
    }
}

bool Journal::entered(const std::string& screen) const {
    return std::any_of(screens_.begin(), screens_.end(), [&](const Visit& v) { return v.screen == screen; });
}

int Journal::times(const std::string& screen) const {
    auto it =
        std::find_if(screens_.begin(), screens_.end(), [&](const Visit& v) { return v.screen == screen; });
    return it == screens_.end() ? 0 : it->times;
}

std::string Journal::levelLine(int level, int64_t coins, int64_t diamonds, double seconds,
                               std::size_t nodes) const {
    char line[220];
    // int64_t is not long long on every platform, hence the casts for %lld; snprintf cuts a line
    // too long for the buffer.
    std::snprintf(
        line, sizeof line,
        "autoplay: level %d: coins %lld, diamonds %lld, rounds %d, throws %d, misses %d, %.1f s, nodes %zu",
        level, static_cast<long long>(coins), static_cast<long long>(diamonds), rounds_, throws_, misses_,
        seconds, nodes);
    return line;
}

std::string Journal::screensLine() const {
    std::string line = "autoplay: screens entered (" + std::to_string(screens_.size()) + "):";
    for (std::size_t i = 0; i < screens_.size(); ++i) {
        line += (i == 0 ? " " : ", ") + screens_[i].screen + " " + std::to_string(screens_[i].times);
    }
    return line;
}

void Journal::print(const std::string& line) const {
    // Calling an empty std::function would throw, so without a callback the line is dropped.
    if (print_) {
        print_(line);
    }
}

} // namespace autoplay
