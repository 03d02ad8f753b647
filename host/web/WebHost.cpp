/*
 * Starts the game's parts in a fixed order and then advances them once per call of frame().
 * start() returns early when the configuration or the application fails; frame() uses input_ and
 * screens_ unchecked, so it may run only after start() has returned 0. A frame handles the SDL
 * events first and then goes one of three ways: a batch of autoplay steps on a virtual clock until
 * the autoplay has finished, an empty step in the background, or an ordinary step of the measured
 * time. The last two share last_ and wasBackground_, which keep hidden time out of the game.
 */
#include "WebHost.h"

#include "AutoplaySetup.h"
#include "NetworkWait.h"
#include "PageBridge.h"
#include "bridge/Bridge.h"
#include "bridge/PlatformResults.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/MainQueue.h"
#include "engine/core/Director.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/storage/FileUtils.h"
#include "net/ClientConfig.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <emscripten.h>

namespace {

// As on the desktop: a stall (a tab that could not draw) is not one huge step.
constexpr double kLongestStep = 0.25;

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

} // namespace

int WebHost::start(const HostOptions& options) {
    // As quiet as the desktop's terminal: a line per screen change, warnings and errors.
    engine::setMinimumLogLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    // The paths come first because the configuration and everything started after it may read
    // files.
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(kResourceRoot);
    files.setWritablePath(kDataDir);
    files.setSearchPaths(AppDelegate::searchPaths());

    std::string error;
    if (!ClientConfig::shared().load(kConfigFile, &error)) {
        std::fprintf(stderr, "slicespin: client configuration: %s\n", error.c_str());
        return 2;
    }
    qn::Bridge::getInstance();

    // Browsers keep sound off until the first touch; the page resumes it then (PageBridge).
    auto sound = std::make_unique<engine::SdlAudioBackend>(options.verbose);
    // A sound device that does not open is no reason to stop: the backend is dropped and the game
    // starts without it.
    if (sound->isOpen()) {
        engine::AudioEngine::shared().setBackend(std::move(sound));
    }

    view_ = std::make_unique<HostView>(HostOptions::Mode::Window, 0, 0, AppDelegate::surfaceAttributes());
    app_ = std::make_unique<AppDelegate>(*view_);
    if (!app_->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "slicespin: start-up failed: %s\n", view_->lastError().c_str());
        return 1;
    }
    text_ = std::make_unique<TextInputAdapter>(PageBridge::editingChanged);
    // The hooks below keep these references, so both objects must outlive input_. The order of the
    // members in the class sees to it: input_ is declared later and so destroyed earlier.
    AppDelegate& app = *app_;
    HostView& view = *view_;
    input_ = std::make_unique<InputRouter>(
        view, *text_,
        InputRouter::Hooks{[&app] { app.applicationDidEnterBackground(); },
                           [&app] { app.applicationWillEnterForeground(); },
                           [] { qn::PlatformResults::backButtonDidTap(); }, [&view] { view.sizeChanged(); }});
    if (options.autoplay) {
        // The autoplay steers the page's simulated videos through this file, as on the desktop.
        files.createDirectory(files.writablePath() + "platform");
        const autoplay::Options play = autoplayOptions(options, files.writablePath() + "platform/ad-outcome");
        // Uses the same seed that is printed below, so the number in the output identifies the
        // run's choices.
        seedGameChoices(play.seed);
        autoplay_ = std::make_unique<autoplay::Autoplay>(
            play, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
        std::printf("autoplay: seed %u, %s\n", play.seed,
                    play.levels < 0 ? "no level limit" : (std::to_string(play.levels) + " levels").c_str());
    }
    screens_ =
        std::make_unique<ScreenLog>([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    PageBridge::started();
    // Taken at the very end, so the time start-up took is not part of the first frame's step.
    last_ = nowSeconds();
    return 0;
}

void WebHost::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        input_->handle(event); // a page is never "closed" from inside: SDL_QUIT changes nothing
    }
    // Checked before the background state, so an unfinished autoplay goes on stepping whatever
    // input_ says about it.
    if (autoplay_ && !autoplay_->finished()) {
        autoplayFrame();
        return;
    }
    auto& director = engine::Director::getInstance();
    const double now = nowSeconds();
    if (input_->isInBackground()) {
        director.step(0); // posted work (answers that arrived) still runs; nothing moves
        wasBackground_ = true;
        return;
    }
    if (wasBackground_) {
        // The first frame after coming back gets a step of 0, since the time spent in the
        // background is not the game's.
        last_ = now;
        wasBackground_ = false;
    }
    // After a stall of 3 s the game moves on by 0.25 s and the other 2.75 s are dropped, because
    // last_ is set to the present time all the same.
    const double dt = std::min(now - last_, kLongestStep);
    last_ = now;
    director.step(static_cast<float>(dt));
    view_->present();
    // Once kStepSamples are held, new durations are ignored until takeStepTimes() empties the
    // list. Background and autoplay frames add none.
    if (stepMs_.size() < kStepSamples) {
        stepMs_.push_back(nowSeconds() * 1000 - now * 1000);
    }
    screens_->check();
}

void WebHost::autoplayFrame() {
    auto& director = engine::Director::getInstance();
    const double interval = director.getFrameInterval();
    const double end = nowSeconds() + kAutoplayBudgetSeconds;
    engine::Renderer* renderer = director.getRenderer();
    bool drawn = false;
    for (;;) {
        // Answers that arrived since are delivered first, as the desktop's wait between frames does.
        engine::MainQueue::shared().drain();
        // Asked again before each step, because the step before may have started a transfer or a
        // video. Leaving here takes no virtual time, so the wait does not show in the game's
        // clock.
        if (autoplay_->finished() || NetworkWait::isWaiting() || autoplay::Autoplay::waitsForPlatform()) {
            break;
        }
        autoplay_->frame(static_cast<double>(autoplaySteps_) * interval);
        // Decided before the step: the first one to begin after the budget is used up gets the
        // renderer and ends the batch. The steps before it run with none, which saves the drawing
        // but not the game logic.
        drawn = nowSeconds() >= end;
        director.setRenderer(drawn ? renderer : nullptr);
        // The first step is 0 long, which keeps both clocks together: the autoplay is told n *
        // interval, and the director reaches that same time with the step that follows.
        director.step(autoplaySteps_ == 0 ? 0.0f : static_cast<float>(interval));
        ++autoplaySteps_;
        screens_->check();
        if (drawn) {
            break;
        }
    }
    // The loop can end after a step without a renderer, so it is put back here for the ordinary
    // frames.
    director.setRenderer(renderer);
    if (drawn) {
        view_->present();
    }
    if (autoplay_->finished() && !autoplayReported_) {
        autoplayReported_ = true;
        autoplay_->report();
        std::printf("autoplay: %ld frames, %.1f s of game time\n", autoplaySteps_, director.getTotalTime());
        PageBridge::autoplayFinished();
        // Real time ran on during the autoplay; without this the next ordinary frame would begin
        // with a step of up to kLongestStep.
        last_ = nowSeconds(); // the game goes on at the page's pace
    }
}

WebHost::StepTimes WebHost::takeStepTimes() {
    StepTimes out;
    // The samples are moved out and the member cleared, so the next call covers only what comes
    // after this one.
    std::vector<double> samples = std::move(stepMs_);
    stepMs_.clear();
    if (samples.empty()) {
        return out;
    }
    std::sort(samples.begin(), samples.end());
    // Takes the sample at the rounded-down position, without interpolation: of 5 samples, 0.9 * 4
    // = 3.6 picks index 3, the second longest. The list must be sorted and not empty.
    const auto at = [&](double q) {
        return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    out.count = samples.size();
    out.p50 = at(0.5);
    out.p90 = at(0.9);
    out.p99 = at(0.99);
    return out;
}
