// Drawing the engine showcase scene off-screen (750 × 1624, the software renderer the off-screen mode
// uses), frame after frame, against the bare work of a frame on the same target: clearing and flushing
// an empty frame, and replaying the same frame's recorded commands without the scene graph. Each
// iteration measures all three side by side; reported as frames per second and the two ratios.
#include "ShowcaseScene.h"
#include "app/AppDelegate.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/OffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/storage/FileUtils.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

constexpr int kWidth = 750, kHeight = 1624;
constexpr float kDt = 1.0f / 60;

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_DrawShowcase(benchmark::State& state) {
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    files.setSearchPaths(AppDelegate::searchPaths());
    auto target = engine::OffscreenTarget::create(kWidth, kHeight);
    if (target == nullptr) {
        state.SkipWithError("no off-screen target");
        return;
    }
    engine::SdlRenderer renderer(target->renderer());
    auto& director = engine::Director::getInstance();
    director.reset();
    director.setDesignResolution({AppDelegate::kDesignWidth, AppDelegate::kDesignHeight});
    director.setFrameSize({kWidth, kHeight});
    director.setContentScaleFactor(AppDelegate::contentScaleForFrameHeight(kHeight));
    director.runWithScene(ShowcaseScene::create());

    // One frame recorded, for the replay that skips the scene graph.
    engine::RecordingRenderer recorder;
    director.setRenderer(&recorder);
    director.step(0);
    const std::vector<engine::RenderCommand> recorded = recorder.commands();
    const engine::FrameInfo frame = recorder.frame();
    director.setRenderer(&renderer);
    director.step(kDt); // uploads the textures once

    double scene = 0, empty = 0, replay = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        director.step(kDt);
        auto t1 = Clock::now();
        renderer.beginFrame(frame);
        renderer.endFrame();
        auto t2 = Clock::now();
        renderer.beginFrame(frame);
        for (const auto& command : recorded) {
            renderer.submit(command);
        }
        renderer.endFrame();
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(target->pixel(kWidth / 2, kHeight / 2));
        scene += seconds(t0, t1);
        empty += seconds(t1, t2);
        replay += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = scene > 0 ? frames / scene : 0;
    state.counters["empty_frame_fps"] = empty > 0 ? frames / empty : 0;
    state.counters["ratio_to_empty"] = empty > 0 ? scene / empty : 0;
    state.counters["ratio_to_replay"] = replay > 0 ? scene / replay : 0;
    state.counters["commands"] = static_cast<double>(recorded.size());
    director.reset();
    engine::AutoreleasePool::current().drain();
}
BENCHMARK(BM_DrawShowcase)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
