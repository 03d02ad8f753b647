// Starts the desktop platform side for the host program: the in-process JVM with the desktop
// implementation of the platform class on its class path, then the bridge, so that everything the game
// asks of its platform reaches that class. Call once on the main thread before anything else uses the
// bridge; without it (or when it fails) the game runs with no platform side.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qn {

class DesktopPlatform {
  public:
    struct Options {
        // The desktop platform jar; empty: defaultJarPath().
        std::string jarPath;
        // Where the platform class keeps its files (device id, advertisement outcome); empty: its own
        // default under the user's data directory. The host passes the game's writable directory.
        std::string dataDir;
        // Further settings of the platform class, as -Dname=value (see docs/platform.md).
        std::vector<std::pair<std::string, std::string>> properties;
    };

    // The jar the build made.
    static std::string defaultJarPath();
    // The JVM options for these settings, including "-Dslicespin.*" options taken from the environment
    // variable SLICESPIN_PLATFORM_OPTIONS (space-separated; any other option there is ignored).
    static std::vector<std::string> vmOptions(const Options& options, const char* environment);
    // False with the reason in *error when the JVM could not start or the jar is missing; the bridge
    // is created either way.
    [[nodiscard]] static bool start(const Options& options, std::string* error = nullptr);
};

} // namespace qn
