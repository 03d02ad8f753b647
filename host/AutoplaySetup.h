// What every host that lets the game play by itself sets up the same way: the session's options from
// the command line, and the game's own random choices seeded from the session's seed and the virtual
// clock, so that a run with the same seed and server state takes the same course.
#pragma once

#include "HostOptions.h"
#include "autoplay/Options.h"

#include <string>

autoplay::Options autoplayOptions(const HostOptions& options, std::string adOutcomePath);
void seedGameChoices(uint32_t seed);
