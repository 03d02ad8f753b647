// What an autoplay session is asked to do.
#pragma once

#include <cstdint>
#include <string>

namespace autoplay {

struct Options {
    uint32_t seed = 1;
    // Levels to rise before the session ends; 0: sign in, reach the home screen, report and end;
    // negative: no limit.
    int levels = -1;
    // Virtual seconds of play before the session ends; 0: no limit.
    double seconds = 0;
    // The share of throws thrown on purpose where no fruit will be.
    double missRate = 0.05;
    // The desktop platform's advertisement-outcome file (docs/platform.md); empty: not steered.
    std::string adOutcomePath;
    // A friend's invitation code to enter once (the development server's /admin/player makes one);
    // empty: none is entered, and the gift shop, which needs an inviter, stays closed.
    std::string friendCode;
    // Virtual seconds on one screen with nothing done before the session looks for a way out.
    double stuckSeconds = 30;
    // A line for every screen entered and every tap of the errands (the host sets it from
    // SLICESPIN_AUTOPLAY_TRACE=1).
    bool trace = false;
};

} // namespace autoplay
