// One frame step of a scene of 1,000 nodes, each running a repeat-forever spawn of a rotate-by and a
// back-and-forth move sequence, against the bare work of the same motion on plain structs (the same
// clock, progress and interpolation arithmetic), measured side by side in each iteration. Reported as
// time per node per frame and the ratio of the two.
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace engine;
constexpr int kNodes = 1000;
constexpr float kDt = 1.0f / 60;

struct Scenario {
    Scenario() {
        Director& d = Director::getInstance();
        d.reset();
        Scene* scene = Scene::create();
        d.runWithScene(scene);
        for (int i = 0; i < kNodes; ++i) {
            Node* n = Node::create();
            n->setPosition(static_cast<float>(i % 40) * 9, static_cast<float>(i / 40) * 30);
            scene->addChild(n);
            auto* moves = Sequence::create({MoveBy::create(1, {20, 0}), MoveBy::create(1, {-20, 0})});
            n->runAction(RepeatForever::create(Spawn::create({RotateBy::create(2, 360), moves})));
        }
        d.step(0);
    }
    ~Scenario() {
        Director::getInstance().reset();
        AutoreleasePool::current().drain();
    }
};

// The same motion without the engine: a two-second round per node, a spin and two half-round moves.
struct Plain {
    float x, y, rotation;
    float startX, startRotation, moveStartX;
    double elapsed;
    int half;
};

void bareStep(std::vector<Plain>& nodes, float dt) {
    for (Plain& p : nodes) {
        p.elapsed += dt;
        if (p.elapsed >= 2) {
            p.elapsed -= 2;
            p.startRotation = p.rotation = p.startRotation + 360;
            p.half = 0;
            p.moveStartX = p.x;
        }
        float t = static_cast<float>(p.elapsed / 2);
        p.rotation = p.startRotation + 360 * t;
        int half = p.elapsed >= 1 ? 1 : 0;
        if (half != p.half) {
            p.x = p.moveStartX + 20;
            p.moveStartX = p.x;
            p.half = half;
        }
        float local = static_cast<float>(p.elapsed - half);
        p.x = p.moveStartX + (half == 0 ? 20 : -20) * local;
    }
}

void BM_CoreFrameStep(benchmark::State& state) {
    Scenario scenario;
    std::vector<Plain> plain(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        plain[i] = {static_cast<float>(i % 40) * 9, static_cast<float>(i / 40) * 30, 0, 0, 0, 0, 0, 0};
        plain[i].moveStartX = plain[i].x;
    }
    Director& d = Director::getInstance();
    double engineSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        d.step(kDt);
        auto t1 = std::chrono::steady_clock::now();
        bareStep(plain, kDt);
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_node_frame"] = engineSeconds / frames / kNodes * 1e9;
    state.counters["bare_ns_per_node_frame"] = bareSeconds / frames / kNodes * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
}
BENCHMARK(BM_CoreFrameStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
