#include "HostApp.h"

#include "FramePacer.h"
#include "HostView.h"
#include "InputRouter.h"
#include "NetworkWait.h"
#include "ScreenLog.h"
#include "ScriptedTaps.h"
#include "ShowcaseScene.h"
#include "TextInputAdapter.h"
#include "app/AppDelegate.h"
#include "bridge/Bridge.h"
#include "bridge/PlatformResults.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/storage/FileUtils.h"
#include "kit/AdSimulation.h"
#include "net/ClientConfig.h"

#if __has_include("bridge/DesktopPlatform.h")
#include "bridge/DesktopPlatform.h"
#define SLICE_HAS_DESKTOP_PLATFORM 1
#endif

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double secondsSince(unsigned long long ticks) {
    return static_cast<double>(SDL_GetPerformanceCounter() - ticks) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string sceneName() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return "none";
    }
    return scene->getName().empty() ? "unnamed scene" : scene->getName();
}

// Seconds since this process started (the kernel's start time against the boot clock), or 0.
double processAge() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')'); // the program name may hold spaces
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    timespec now{};
    if (field.empty() || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return 0;
    }
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return std::max(0.0, static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started);
}

// Real time between frames is capped so that a stall (a debugger, a slow disk) does not become one
// huge step in which moving things jump through each other.
constexpr double kLongestStep = 0.25;

} // namespace

std::string HostApp::findResources(const std::string& option, const std::string& executableDir) {
    if (!option.empty()) {
        return option;
    }
    const std::vector<fs::path> candidates{
        fs::path(SLICE_SOURCE_DIR) / "resources", fs::path(executableDir) / "resources",
        fs::path(executableDir) / ".." / "share" / "slicespin" / "resources"};
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c / "texture", ec)) {
            return fs::weakly_canonical(c, ec).string();
        }
    }
    return candidates.front().string();
}

std::vector<std::string> HostApp::forgetProgress(const std::string& dataDir) {
    std::vector<std::string> removed;
    for (const char* name : {"settings.json", "images", "platform/device-id"}) {
        const fs::path path = fs::path(dataDir) / name;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec)) && fs::remove_all(path, ec) > 0 && !ec) {
            removed.push_back(path.string());
        }
    }
    return removed;
}

std::string HostApp::findDataDir(const std::string& option) {
    if (!option.empty()) {
        // Absolute, so files written there (the image cache) are never looked up along the resource
        // search paths when they are loaded by name.
        std::error_code error;
        const fs::path absolute = fs::absolute(option, error);
        return error ? option : absolute.string();
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = xdg != nullptr && *xdg == '/'      ? fs::path(xdg)
                    : home != nullptr && *home != '\0' ? fs::path(home) / ".local" / "share"
                                                       : fs::temp_directory_path();
    return (base / "slice-spin" / "game").string();
}

bool HostApp::writeFrame(HostView& view, const fs::path& out, long n, double seconds) {
    char name[64];
    std::snprintf(name, sizeof name, "frame_%05ld.png", n);
    std::string error;
    if (!view.saveFrame((out / name).string(), &error)) {
        std::fprintf(stderr, "slicespin: %s\n", error.c_str());
        return false;
    }
    std::printf("frame %ld (%.3f s) -> %s\n", n, seconds, (out / name).c_str());
    std::fflush(stdout);
    return true;
}

InputRouter::Hooks HostApp::inputHooks(AppDelegate& app, HostView& view) {
    return {[&app] { app.applicationDidEnterBackground(); }, [&app] { app.applicationWillEnterForeground(); },
            // The same entry point the phone's platform side calls; it needs no JNI environment.
            [] { qn::PlatformResults::backButtonDidTap(); }, [&view] { view.sizeChanged(); }};
}

bool HostApp::timeIsUp() const {
    return options_.quitAfter > 0 && secondsSince(startTicks_) >= options_.quitAfter;
}

int HostApp::run() {
    startTicks_ = SDL_GetPerformanceCounter();
    processAgeAtStart_ = processAge();
    const bool window = options_.mode == HostOptions::Mode::Window;
    // A finger that leaves the window lifts; SDL would otherwise keep reporting a captured mouse.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    std::error_code ec;
    const std::string exeDir = fs::read_symlink("/proc/self/exe", ec).parent_path().string();
    const std::string resources = findResources(options_.resourcesDir, exeDir);
    if (!fs::is_directory(fs::path(resources) / "texture", ec)) {
        std::fprintf(stderr, "slicespin: no resources in %s (use --resources DIR)\n", resources.c_str());
        return 2;
    }
    // Quiet unless asked: warnings and errors, and the screen lines below.
    engine::setMinimumLogLevel(options_.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(resources);
    const std::string dataDir = findDataDir(options_.dataDir);
    if (options_.fresh) {
        const std::vector<std::string> removed = forgetProgress(dataDir);
        std::printf("slicespin: starting over in %s (%zu item%s removed)\n", dataDir.c_str(), removed.size(),
                    removed.size() == 1 ? "" : "s");
    }
    files.setWritablePath(dataDir);
    files.setSearchPaths(AppDelegate::searchPaths());

    std::string error;
    if (!ClientConfig::shared().load(options_.configPath, &error)) {
        std::fprintf(stderr, "slicespin: client configuration: %s\n", error.c_str());
        return 2;
    }

#ifdef SLICE_HAS_DESKTOP_PLATFORM
    if (options_.platform) {
        qn::DesktopPlatform::Options platform;
        platform.dataDir = files.writablePath() + "platform";
        platform.properties.emplace_back("slicespin.verbose", options_.verbose ? "true" : "false");
        if (options_.autoplay) {
            // Short videos: the autoplay waits for each one between frames, as for the network.
            platform.properties.emplace_back("slicespin.adDelayMs", "100");
        }
        // The local account's picture is the development server's avatar, so the profile's picture
        // download runs on the desktop as it does on a phone.
        platform.properties.emplace_back("slicespin.avatarUrl",
                                         ClientConfig::shared().apiBaseUrl + "/static/avatar.png");
        const unsigned long long jvmStart = SDL_GetPerformanceCounter();
        if (!qn::DesktopPlatform::start(platform, &error)) {
            engine::logWarning("Host: running without the platform side: " + error);
        }
        jvmSeconds_ = secondsSince(jvmStart);
        if (window && !options_.autoplay) {
            // A player in a window sees each advertisement's stand-in screen and how it ended.
            kp::AdSimulation::install("Outcome switch: " + platform.dataDir +
                                      "/ad-outcome (success, fail, skip or unavailable)");
        }
    }
#endif
    qn::Bridge::getInstance(); // created on the main thread, with or without a platform side

    if (window) {
        // Without an audio device the silent backend stays: the sound files are fine, so the preload
        // logs no "cannot load" warning for each of them (the backend already said sound is off).
        auto sound = std::make_unique<engine::SdlAudioBackend>(options_.verbose);
        if (sound->isOpen()) {
            engine::AudioEngine::shared().setBackend(std::move(sound));
        }
    }

    int status = 0;
    {
        HostView view(options_.mode, options_.width, options_.height, AppDelegate::surfaceAttributes());
        AppDelegate app(view);
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "slicespin: start-up failed%s%s\n", view.lastError().empty() ? "" : ": ",
                         view.lastError().c_str());
            status = 1;
        } else {
            // The game's own first scene runs unless the engine showcase was asked for.
            if (options_.showcase) {
                engine::Director::getInstance().replaceScene(ShowcaseScene::create());
            }
            TextInputAdapter text;
            InputRouter input(view, text, inputHooks(app, view));
            if (options_.autoplay && !window) {
                status = runAutoplay(options_.mode == HostOptions::Mode::Offscreen ? &view : nullptr);
            } else {
                switch (options_.mode) {
                case HostOptions::Mode::Window:
                    status = runWindow(view, input, app);
                    break;
                case HostOptions::Mode::Offscreen:
                    status = runOffscreen(view);
                    break;
                case HostOptions::Mode::Headless:
                    status = runHeadless();
                    break;
                }
            }
        }
        // The scene goes before the view that draws it.
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::current().drain();
    }
    engine::HttpClient::shared().shutdown();
    engine::AudioEngine::shared().setBackend(nullptr);
#if !defined(__SANITIZE_ADDRESS__) // see HostView: the sanitized build keeps the drivers loaded
    SDL_Quit();
#endif
    return status;
}

int HostApp::runWindow(HostView& view, InputRouter& input, AppDelegate&) {
    auto& director = engine::Director::getInstance();
    const double interval = director.getFrameInterval();
    // Frames asked for with --frames / --at are the window's own, read back as it draws them.
    const bool capture = !options_.frames.empty() || !options_.times.empty();
    const long lastCapture = capture ? options_.lastFrame(interval) : 0;
    const fs::path out = options_.outDir.empty() ? fs::path("frames") : fs::path(options_.outDir);
    if (capture) {
        std::error_code ec;
        fs::create_directories(out, ec);
    }
    FramePacer pacer(view.displayInterval(), view.vsync());
    if (options_.pacingReportFrom >= 0) {
        pacer.measureFrom(FramePacer::now() - secondsSince(startTicks_) + options_.pacingReportFrom);
    }
    ScriptedTaps taps(scriptedTaps());
    long drawn = 0;
    unsigned long long last = SDL_GetPerformanceCounter();
    bool wasBackground = false;
    ScreenLog screens = screenLog();
    while (!timeIsUp()) {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                director.setNeedsRedraw(); // the window's picture was lost
            }
            if (!input.handle(event)) {
                quit = true;
            }
        }
        if (quit) {
            break;
        }
        const unsigned long long frameStart = SDL_GetPerformanceCounter();
        if (input.isInBackground()) {
            // Posted work still runs; nothing is drawn. Wait for events instead of spinning.
            director.step(0);
            wasBackground = true;
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (wasBackground) {
            last = frameStart; // the time away is not one long step
            wasBackground = false;
            director.setNeedsRedraw();
            pacer.restart();
        }
        const double dt = std::min(secondsSince(last), kLongestStep);
        last = frameStart;
        taps.run(director.getTotalTime());
        const bool wanted = capture && options_.wantsFrame(drawn + 1, interval);
        if (wanted) {
            director.setNeedsRedraw(); // read back before presenting: the frame must be drawn
        }
        director.step(static_cast<float>(dt));
        // A still frame (the same picture as the last) is neither drawn nor presented.
        const bool presented = director.wasFrameDrawn();
        screens.check();
        ++drawn;
        if (wanted) {
            writeFrame(view, out, drawn, director.getTotalTime());
        }
        if (presented) {
            view.present();
        }
        if (capture && drawn >= lastCapture) {
            break;
        }
        // Paced at the interval the game asks for now (it may change it while running).
        pacer.endFrame(director.getFrameInterval(), presented);
        if (pacer.vsyncRejected()) {
            view.stopVsync();
        }
    }
    if (options_.pacingReportFrom >= 0) {
        std::printf("%s\n", pacer.report().c_str());
        std::fflush(stdout);
    }
    return 0;
}

int HostApp::runOffscreen(HostView& view) {
    auto& director = engine::Director::getInstance();
    const double interval = director.getFrameInterval();
    const fs::path out = options_.outDir.empty() ? fs::path("frames") : fs::path(options_.outDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "slicespin: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // The start-up report runs until the home screen (a minute of virtual time at most).
    const long last =
        options_.startupReport ? static_cast<long>(60 / interval) : options_.lastFrame(interval);
    ScriptedTaps taps(scriptedTaps());
    NetworkWait network;
    ScreenLog screens = screenLog();
    int written = 0;
    for (long n = 1; n <= last && !timeIsUp(); ++n) {
        // Frame n shows the virtual time (n - 1) × interval: every run gives the same pictures, since
        // waits for the server and the sign-in take no virtual time.
        network.waitOnce();
        taps.run((n - 1) * interval);
        director.step(n == 1 ? 0.0f : static_cast<float>(interval));
        screens.check();
        if (options_.startupReport) {
            if (reportStartupAt(network.totalSeconds())) {
                return 0;
            }
            continue;
        }
        if (options_.wantsFrame(n, interval)) {
            if (!writeFrame(view, out, n, (n - 1) * interval)) {
                return 1;
            }
            ++written;
        }
    }
    if (options_.startupReport) {
        std::fprintf(stderr, "slicespin: the home screen was not reached (now: %s)\n", sceneName().c_str());
        return 1;
    }
    std::printf("Off-screen frames (%d) written to %s\n", written, fs::absolute(out, ec).c_str());
    return written > 0 ? 0 : 1;
}

ScreenLog HostApp::screenLog() {
    return ScreenLog([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
}

std::vector<ScriptedTaps::Tap> HostApp::scriptedTaps() const {
    std::vector<ScriptedTaps::Tap> taps;
    for (const HostOptions::Tap& t : options_.taps) {
        taps.push_back({t.name, t.at, false});
    }
    return taps;
}

bool HostApp::reportStartupAt(double networkWaitSeconds) {
    if (sceneName() != "GameScene") {
        return false;
    }
    const double total = processAgeAtStart_ + secondsSince(startTicks_);
    const double native = std::max(0.0, total - jvmSeconds_ - networkWaitSeconds);
    std::printf("startup: home screen drawn after %.1f ms: native %.1f ms, JVM %.1f ms, network and sign-in "
                "waits %.1f ms\n",
                total * 1000, native * 1000, jvmSeconds_ * 1000, networkWaitSeconds * 1000);
    std::fflush(stdout);
    return true;
}

int HostApp::runHeadless() {
    auto& director = engine::Director::getInstance();
    const double interval = director.getFrameInterval();
    const bool untilQuit = options_.quitAfter > 0 && options_.frames.empty() && options_.times.empty();
    const long last = options_.lastFrame(interval);
    const long perReport = std::max(1L, static_cast<long>(1.0 / interval));
    ScriptedTaps taps(scriptedTaps());
    NetworkWait network;
    FramePacer pacer(0, false);
    long n = 0;
    while ((untilQuit || n < last) && !timeIsUp()) {
        if (!options_.paced) {
            network.waitOnce(); // as fast as possible, yet the server's answers take no virtual time
        }
        taps.run(n * interval);
        director.step(n == 0 ? 0.0f : static_cast<float>(interval));
        ++n;
        if (n % perReport == 0) {
            std::printf("frame %ld, %.1f s, %s\n", n, director.getTotalTime(), sceneName().c_str());
            std::fflush(stdout);
        }
        if (options_.paced) {
            pacer.endFrame(interval, false);
        }
    }
    std::printf("headless run ended after %ld frames (%.1f s of game time)\n", n, director.getTotalTime());
    return 0;
}
