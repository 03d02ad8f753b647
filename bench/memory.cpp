// Resident memory as the game goes on: the real program plays by itself off-screen (the autoplay, a
// frame drawn a second) against the development server on loopback, signs in, visits every screen and
// plays 100 rounds, printing its resident memory and the texture pixels it holds at the first home
// screen, at each screen entered for the first time and every ten rounds (`--memory-report`).
//   BM_MemoryAfterEveryScreen   the ratio is the growth in MB from the first home screen to the
//                               moment the last screen not seen before was entered
//   BM_MemoryAfter100Rounds     the ratio is the growth in MB from the first home screen to the end
//                               of the 100th round
// Beside them: the resident memory and the texture pixels held (MB) at each of those points, the
// highest resident memory seen, and the screens visited.
#include "DevServer.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Point {
    double rssMb = 0, pixelsMb = 0;
    int screens = 0, rounds = 0;
};

struct Run {
    std::optional<Point> home, everyScreen, rounds100;
    double peakMb = 0;
    std::string error;
};

Run playOnce() {
    Run run;
    const fs::path dir = fs::temp_directory_path() / ("bench-memory-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const devserver::Options options = devserver::loopbackOptions(dir.string());
    std::ostringstream log;
    devserver::DevServer server(options, log);
    if (!server.start(run.error)) {
        run.error = "development server: " + run.error;
        return run;
    }
    const std::string command =
        std::string(SLICESPIN_PROGRAM) +
        " --autoplay --offscreen --size 375x812 --rounds 100 --memory-report --config " +
        options.clientConfigPath + " --data " + (dir / "game").string() + " --out " +
        (dir / "frames").string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        run.error = "cannot start the program";
        return run;
    }
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr) {
        char point[128] = "";
        double rssKb = 0, pixels = 0, cached = 0;
        Point p;
        if (std::sscanf(
                line.data(),
                "memory: %127[^:]: rss %lf kB, texture pixels %lf bytes, cached textures %lf, screens %d, "
                "rounds %d",
                point, &rssKb, &pixels, &cached, &p.screens, &p.rounds) != 6) {
            continue;
        }
        p.rssMb = rssKb / 1024;
        p.pixelsMb = pixels / (1024 * 1024);
        const std::string where = point;
        if (where == "screen Home" && !run.home) {
            run.home = p;
        }
        if (run.home && where.rfind("screen ", 0) == 0) {
            run.everyScreen = p; // the last screen seen for the first time so far
        }
        if (where == "rounds 100") {
            run.rounds100 = p;
        }
        run.peakMb = std::max(run.peakMb, p.rssMb);
    }
    if (::pclose(pipe) != 0 || !run.home || !run.rounds100) {
        run.error = "the autoplay did not reach the home screen and 100 rounds";
    }
    server.stop();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

const Run& theRun() {
    static const Run run = playOnce();
    return run;
}

void report(benchmark::State& state, bool rounds) {
    const Run& run = theRun();
    for (auto _ : state) {
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(1);
    }
    const Point& at = rounds ? *run.rounds100 : *run.everyScreen;
    state.counters["home_rss_mb"] = run.home->rssMb;
    state.counters["home_pixels_mb"] = run.home->pixelsMb;
    state.counters["rss_mb"] = at.rssMb;
    state.counters["pixels_mb"] = at.pixelsMb;
    state.counters["peak_rss_mb"] = run.peakMb;
    state.counters["screens"] = at.screens;
    state.counters["rounds"] = at.rounds;
    state.counters["ratio"] = at.rssMb - run.home->rssMb;
}

void BM_MemoryAfterEveryScreen(benchmark::State& state) {
    report(state, false);
}
BENCHMARK(BM_MemoryAfterEveryScreen)->UseManualTime()->Iterations(1);

void BM_MemoryAfter100Rounds(benchmark::State& state) {
    report(state, true);
}
BENCHMARK(BM_MemoryAfter100Rounds)->UseManualTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
