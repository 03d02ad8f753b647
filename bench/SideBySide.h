// Times a piece of engine work and the bare work it must do side by side in every benchmark iteration
// (alternating which goes first, so that neither always finds the caches warm) and publishes the ratio
// of the two as the `ratio` counter that scripts/bench compares with bench/targets.tsv, next to the
// time per unit (node, sprite, body) of each. Small scenes run several frames per timed block, so
// that the clock's own cost does not flatten the ratio.
#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

class SideBySide {
  public:
    // `frames`: how many times each side's work runs per timed block.
    SideBySide(benchmark::State& state, int frames) : state_(state), frames_(frames < 1 ? 1 : frames) {}
    // Enough frames per block for about `units` × frames ≥ 10,000.
    static int framesFor(long units) { return units >= 10000 ? 1 : static_cast<int>(10000 / units); }

    // Runs the benchmark loop; the reported iteration time is the engine's.
    template <class Engine, class Bare> void run(Engine&& engine, Bare&& bare) {
        for (auto _ : state_) {
            double e = 0, b = 0;
            if ((iteration_++ & 1) == 0) {
                e = timed(engine);
                b = timed(bare);
            } else {
                b = timed(bare);
                e = timed(engine);
            }
            engineSeconds_ += e;
            bareSeconds_ += b;
            state_.SetIterationTime(e);
        }
    }

    // `units` is how many nodes (sprites, bodies) one frame handles; `unit` names them.
    void publish(double units, const std::string& unit) {
        const double n = static_cast<double>(state_.iterations()) * frames_ * units;
        if (n <= 0) {
            return;
        }
        state_.counters["ns_per_" + unit] = engineSeconds_ / n * 1e9;
        state_.counters["bare_ns_per_" + unit] = bareSeconds_ / n * 1e9;
        state_.counters["ratio"] = bareSeconds_ > 0 ? engineSeconds_ / bareSeconds_ : 0;
    }

  private:
    template <class Work> double timed(Work& work) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames_; ++i) {
            work();
        }
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    benchmark::State& state_;
    int frames_;
    unsigned long iteration_ = 0;
    double engineSeconds_ = 0;
    double bareSeconds_ = 0;
};
