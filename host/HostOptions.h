// The desktop program's command line: where data, configuration and resources are, which mode it runs
// in (window, off-screen frames, headless), the frame size, which frames to write and when to stop.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HostOptions {
    enum class Mode { Window, Offscreen, Headless };

    Mode mode = Mode::Window;
    std::string dataDir;       // writable directory; empty: the user's data directory
    std::string configPath;    // client configuration overriding the committed defaults
    std::string resourcesDir;  // the folder holding texture/, animation/, font/, res/, audio/
    std::string outDir;        // where written frames go
    int width = 0, height = 0; // frame (off-screen, headless) or window size in pixels; 0: default
    std::vector<long> frames;  // frame numbers to write, 1 = the first frame drawn
    std::vector<double> times; // virtual times in seconds to write
    double quitAfter = 0;      // real seconds before the program ends by itself; 0: never
    bool showcase = false;     // the engine showcase instead of the game
    bool autoplay = false;
    // The autoplay's seed, the levels to rise (negative: no limit; 0: reach home, report, end) and
    // the virtual seconds to play (0: no limit).
    unsigned long seed = 1;
    long levels = -1;
    double playSeconds = 0;
    long rounds = 0;           // autoplay: end after this many rounds (0: no limit)
    bool memoryReport = false; // autoplay: print resident memory and texture pixels at its points
    std::string friendCode;    // autoplay: a friend's invitation code to enter once
    bool platform = true;      // start the JVM with the desktop platform class
    bool paced = true;         // headless frames at real-time pace
    // Every log line, the platform side's and the server requests and answers; otherwise the terminal
    // shows one line per screen change, warnings and errors.
    bool verbose = false;
    // Start over: the data directory's settings, picture cache and platform identity are removed first,
    // so the game signs in as a new player.
    bool fresh = false;
    // Taps on named nodes at virtual times (off-screen and headless runs) or at times of the window's
    // frame loop.
    struct Tap {
        std::string name;
        double at = 0;
    };
    std::vector<Tap> taps;
    // Off-screen: end at the first frame drawn of the home screen and print how long start-up took,
    // split into native work, the JVM's start and the waits for the network and the sign-in.
    bool startupReport = false;
    // Window: measure frame pacing and CPU from this many seconds after the start (negative: not at
    // all) and print the figures when the program ends.
    double pacingReportFrom = -1;

    // The off-screen and headless modes end after this frame (the last one asked for, or a default).
    long lastFrame(double frameInterval) const;
    // Whether frame `n` (1-based) at virtual time `t` is to be written.
    bool wantsFrame(long n, double frameInterval) const;

    static std::string usage();
    // Null with the reason in `error`; `help` is set for --help (and the result is null).
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error,
                                            bool& help);
};
