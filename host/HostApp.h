// The desktop program: prepares files, configuration, the platform side and sound, hands start-up to
// the game's application delegate, then runs the frame loop of the chosen mode (a window at real time,
// off-screen frames on a virtual clock, or headless steps) until it is told to end.
#pragma once

#include "HostOptions.h"
#include "InputRouter.h"
#include "ScreenLog.h"
#include "ScriptedTaps.h"

#include <filesystem>
#include <string>
#include <vector>

class HostApp {
  public:
    explicit HostApp(HostOptions options) : options_(std::move(options)) {}
    // The process exit status: 0 when the run ended normally.
    int run();

    // The resource folder: the option, else the repository's resources/, else one next to the program.
    static std::string findResources(const std::string& option, const std::string& executableDir);
    // The writable directory: the option, else $XDG_DATA_HOME (or ~/.local/share) /slice-spin/game.
    static std::string findDataDir(const std::string& option);
    // What the game keeps in its data directory (settings, picture cache, the platform side's device
    // identity), removed; nothing else in the folder is touched (the advertisement-outcome file stays).
    // Returns the paths removed.
    static std::vector<std::string> forgetProgress(const std::string& dataDir);

    // What the input does to the game: background and foreground through the application delegate,
    // the back button through the bridge's entry point, a new window size to the view.
    static InputRouter::Hooks inputHooks(class AppDelegate& app, class HostView& view);

  private:
    int runWindow(class HostView& view, class InputRouter& input, class AppDelegate& app);
    int runOffscreen(HostView& view);
    int runHeadless();
    // The game playing by itself on the virtual clock (HostAutoplay.cpp); frames are written when a
    // view is given (off-screen).
    int runAutoplay(HostView* view);
    bool timeIsUp() const;
    // Off-screen start-up report: true (after printing it) once the home screen has been drawn.
    bool reportStartupAt(double networkWaitSeconds);
    std::vector<ScriptedTaps::Tap> scriptedTaps() const;
    // The window's and the off-screen run's line per screen change, on standard output.
    static ScreenLog screenLog();
    static bool writeFrame(HostView& view, const std::filesystem::path& out, long n, double seconds);

    HostOptions options_;
    unsigned long long startTicks_ = 0;
    double processAgeAtStart_ = 0; // seconds from process start to run()
    double jvmSeconds_ = 0;        // the platform side's start
};
