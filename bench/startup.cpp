// The game's start-up, from process start to the first frame drawn of the home screen, for a player who
// signed in before (no touch), against the development server on loopback. Each iteration starts the
// real program (`slicespin --startup-report`, off-screen) and reads its split: native work, the JVM's
// start, and the waits for the network and the platform's sign-in. Side by side, in this process, the
// bare work any start-up must do: parsing the two game-data files, decoding the two atlases, the images
// of the loading and home screens and the two skeletal animations. Reported as the native work in ms
// (budget 200 ms), the JVM and wait figures, and the ratio of the native work to the bare work.
#include "DevServer.h"
#include "app/AppDelegate.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/storage/FileUtils.h"
#include "game/data/FileCenter.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Split {
    double total = 0, native = 0, jvm = 0, waits = 0; // milliseconds
};

// Runs the program once; the split it printed, or nothing when it did not reach the home screen.
std::optional<Split> runOnce(const std::string& arguments) {
    const std::string command =
        std::string(SLICESPIN_PROGRAM) + " --startup-report " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::optional<Split> split;
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe) != nullptr) {
        Split s;
        if (std::sscanf(line.data(),
                        "startup: home screen drawn after %lf ms: native %lf ms, JVM %lf ms, network and "
                        "sign-in waits %lf ms",
                        &s.total, &s.native, &s.jvm, &s.waits) == 4) {
            split = s;
        }
    }
    return ::pclose(pipe) == 0 ? split : std::nullopt;
}

// What any start-up must load before the home screen can be drawn, from cold caches.
double bareWork() {
    static const char* kImages[] = {"logo.png",
                                    "main_progress_bg.png",
                                    "main_progress.png",
                                    "loading.png",
                                    "loading_login_google.png",
                                    "loading_login_facebook.png",
                                    "main_bg.png",
                                    "main_top.png",
                                    "main_bottom.png",
                                    "main_armory_bg.png",
                                    "main_weapon_shadow.png",
                                    "main_weapon_rotation.png",
                                    "main_wheel.png",
                                    "main_gift.png",
                                    "main_invite.png",
                                    "main_setting.png",
                                    "main_profile.png"};
    engine::TextureCache::shared().removeAllTextures();
    engine::SpriteFrameCache::shared().removeAll();
    const auto start = Clock::now();
    FileCenter::getInstance()->reload();
    engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist");
    engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist");
    for (const char* image : kImages) {
        benchmark::DoNotOptimize(engine::TextureCache::shared().addImage(image));
    }
    engine::SkeletonFactory factory;
    factory.loadSkeletonData("LOGO_ske.json");
    factory.loadTextureAtlasData("LOGO_tex.json");
    factory.loadSkeletonData("shangdiananniu_ske.json");
    factory.loadTextureAtlasData("shangdiananniu_tex.json");
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_StartUpToHomeScreen(benchmark::State& state) {
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    files.setSearchPaths(AppDelegate::searchPaths());

    const fs::path dir = fs::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const devserver::Options options = devserver::loopbackOptions(dir.string());
    std::ostringstream log;
    devserver::DevServer server(options, log);
    std::string error;
    if (!server.start(error)) {
        state.SkipWithError(("development server: " + error).c_str());
        return;
    }
    const std::string common = "--size 375x812 --config " + options.clientConfigPath + " --data " +
                               (dir / "game").string() + " --out " + (dir / "frames").string();
    // The first launch signs in with a tap; every measured start after it is a returning player's.
    if (!runOnce(common + " --tap googleLoginButton@0.1")) {
        state.SkipWithError("the first launch did not reach the home screen");
        return;
    }

    Split sum;
    double bare = 0;
    for (auto _ : state) {
        const std::optional<Split> split = runOnce(common);
        if (!split) {
            state.SkipWithError("a start did not reach the home screen");
            break;
        }
        sum.total += split->total;
        sum.native += split->native;
        sum.jvm += split->jvm;
        sum.waits += split->waits;
        bare += bareWork();
        state.SetIterationTime(split->total / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["native_ms"] = sum.native / n;
        state.counters["jvm_ms"] = sum.jvm / n;
        state.counters["waits_ms"] = sum.waits / n;
        state.counters["bare_ms"] = bare / n;
        state.counters["ratio"] = bare > 0 ? sum.native / bare : 0;
    }
    server.stop();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_StartUpToHomeScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
