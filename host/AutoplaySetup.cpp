/*
 * Turns host options into session options, and separately ties std::rand and the fruit layout
 * clock to a seed the caller passes.
 */
#include "AutoplaySetup.h"

#include "engine/core/Director.h"
#include "game/data/FruitLayoutGenerate.h"

#include <cstdlib>

// The seed keeps only its low 32 bits; tracing needs the variable to be exactly "1".
autoplay::Options autoplayOptions(const HostOptions& host, std::string adOutcomePath) {
    autoplay::Options options;
    options.seed = static_cast<uint32_t>(host.seed);
    options.levels = static_cast<int>(host.levels);
    options.seconds = host.playSeconds;
    options.friendCode = host.friendCode;
    const char* trace = std::getenv("SLICESPIN_AUTOPLAY_TRACE");
    options.trace = trace != nullptr && std::string(trace) == "1";
    options.adOutcomePath = std::move(adOutcomePath);
    return options;
}

void seedGameChoices(uint32_t seed) {
    // The game's small random choices, and the fruit of each pattern by the virtual clock.
    std::srand(seed);
    // Captured by value, since the clock outlives this call; at 2 s with seed 7 it gives 2000007.
    FruitLayoutGenerate::setClock(
        [seed] { return static_cast<int64_t>(engine::Director::getInstance().getTotalTime() * 1e6) + seed; });
}
