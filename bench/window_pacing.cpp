// The game in a real window, as a player sees it: the real program in a window (under Xvfb when no
// display is set) against the development server on loopback, a returning player. Each benchmark runs
// it once and reads its pacing report (`--pacing-report`) over 10 s: the frame intervals (mean, p1,
// p50, p99), the display's rate, the frames presented and left still, and the share of a core the
// process used.
//   BM_WindowFramePacing     the home screen (its weapon turns, so every frame is drawn): the ratio is
//                            1 + |mean interval − 1/60 s| ÷ (1/60 s), the drift of the frame rate
//   BM_WindowStillScreenCpu  the armory, where nothing moves: the ratio is the share of a core used
//   BM_WindowRoundCpu        a round, the dish turning: the ratio is the share of a core used
#include "DevServer.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Pacing {
    double frames = 0, seconds = 0, mean = 0, p1 = 0, p50 = 0, p99 = 0, hz = 0, presented = 0, still = 0,
           cpu = 0;
};

// The one development server and the returning player all three benchmarks share.
struct Setup {
    fs::path dir;
    devserver::Options options;
    std::unique_ptr<devserver::DevServer> server;
    std::ostringstream log;
    std::string common;
    std::string error;

    Setup() {
        dir = fs::temp_directory_path() / ("bench-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        options = devserver::loopbackOptions(dir.string());
        server = std::make_unique<devserver::DevServer>(options, log);
        if (!server->start(error)) {
            error = "development server: " + error;
            return;
        }
        common = "--size 375x812 --config " + options.clientConfigPath + " --data " +
                 (dir / "game").string() + " --out " + (dir / "frames").string();
        // The first launch signs in with a tap (off-screen); the measured runs are a returning player's.
        const std::string first = std::string(SLICESPIN_PROGRAM) + " --offscreen --startup-report " + common +
                                  " --tap googleLoginButton@0.1 >/dev/null 2>&1";
        if (std::system(first.c_str()) != 0) {
            error = "the first launch did not reach the home screen";
        }
    }
    ~Setup() {
        server->stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The window run's report, or nothing. The prompts a returning player meets (the invitation prompt,
// the day's check-in) are closed by taps first; a tap on what is not on screen is skipped.
std::optional<Pacing> runWindow(const std::string& taps) {
    constexpr double kFrom = 9, kSpan = 10;
    const char* display = std::getenv("DISPLAY");
    const std::string wrapper =
        display != nullptr && *display != '\0' ? "" : "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    char times[96];
    std::snprintf(times, sizeof times, " --pacing-report %g --quit-after %g", kFrom, kFrom + kSpan + 0.1);
    const std::string command = wrapper + SLICESPIN_PROGRAM + " " + setup().common + times +
                                " --tap closeButton@4,backHomeButton@4.6,closeButton@5.2,backHomeButton@5.8" +
                                (taps.empty() ? "" : "," + taps) + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::optional<Pacing> found;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr) {
        Pacing p;
        char rate[32] = "";
        if (std::sscanf(
                line.data(),
                "pacing: %lf frames over %lf s, interval mean %lf ms p1 %lf ms p50 %lf ms p99 %lf ms, "
                "display %31[^,], paced by %*[a-z], presented %lf, still %lf, cpu %lf",
                &p.frames, &p.seconds, &p.mean, &p.p1, &p.p50, &p.p99, rate, &p.presented, &p.still,
                &p.cpu) == 10) {
            p.hz = std::atof(rate); // "unknown" (Xvfb states no rate) reads as 0
            found = p;
        }
    }
    return ::pclose(pipe) == 0 ? found : std::nullopt;
}

void publish(benchmark::State& state, const Pacing& p, double ratio) {
    state.counters["mean_ms"] = p.mean;
    state.counters["p1_ms"] = p.p1;
    state.counters["p50_ms"] = p.p50;
    state.counters["p99_ms"] = p.p99;
    state.counters["display_hz"] = p.hz;
    state.counters["presented"] = p.presented;
    state.counters["still"] = p.still;
    state.counters["cpu_percent"] = p.cpu;
    state.counters["ratio"] = ratio;
}

template <class Ratio> void measure(benchmark::State& state, const std::string& taps, Ratio ratio) {
    if (!setup().error.empty()) {
        state.SkipWithError(setup().error.c_str());
        return;
    }
    for (auto _ : state) {
        const std::optional<Pacing> p = runWindow(taps);
        if (!p || p->frames <= 0) {
            state.SkipWithError("the window run gave no pacing report");
            return;
        }
        state.SetIterationTime(p->seconds);
        publish(state, *p, ratio(*p));
    }
}

void BM_WindowFramePacing(benchmark::State& state) {
    measure(state, "", [](const Pacing& p) {
        const double wanted = (p.hz > 0 ? 1000 / p.hz : 1000.0 / 60);
        return 1 + std::fabs(p.mean - wanted) / wanted;
    });
}
BENCHMARK(BM_WindowFramePacing)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_WindowStillScreenCpu(benchmark::State& state) {
    measure(state, "armoryButton@6.6", [](const Pacing& p) { return p.cpu / 100; });
}
BENCHMARK(BM_WindowStillScreenCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_WindowRoundCpu(benchmark::State& state) {
    measure(state, "playArea@6.6", [](const Pacing& p) { return p.cpu / 100; });
}
BENCHMARK(BM_WindowRoundCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
