// Building a round's fruit: generate() for the largest pattern of the shipped data, and laying out a
// full round of placed, breathing fruit sprites (with the marker under each) on a turning board. Each
// runs side by side with the bare work it must do, and reports the ratio.
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/data/FileCenter.h"
#include "game/data/FruitLayoutGenerate.h"
#include "game/sprites/FruitSprite.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The result is signed, so the earlier time point goes first.
double nanos(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
}

// The search paths are set before anything is loaded, because the atlas is named by a relative
// path. Either failing load returns false, and both benchmarks then stop before they time
// anything; a failed reload also prints its reason.
bool loadResources() {
    engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/res",
                                                std::string(SLICE_SOURCE_DIR) + "/resources/texture"});
    if (!FileCenter::getInstance()->reload()) {
        std::fprintf(stderr, "%s\n", FileCenter::getInstance()->loadError().c_str());
        return false;
    }
    return engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist");
}

// Returns the index of the pattern with the most slots. The comparison is strict, so the first of
// equally large patterns wins, and with no patterns at all the result is 0.
int largestStyle() {
    const auto& styles = FileCenter::getInstance()->styleData;
    int best = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        std::size_t n = 0;
        for (const auto& group : styles[i]) {
            // An entry is either an array of slots or one bare slot number: a pattern of [5, [1,
            // 2, 3]] counts 1 + 3 = 4.
            n += group.is_array() ? group.size() : 1;
        }
        if (n > most) {
            most = n;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// One placed fruit in polar form around the board's centre, with the angle in radians.
struct Placed {
    int kind;
    double angle, radius;
};

// What generate() cannot avoid: the shuffle, one pass over the pattern's slots in the parsed document,
// and the placing arithmetic (one arc tangent and one square root per fruit) into a reused buffer.
void bareGenerate(const nlohmann::json& style, int64_t seed, std::vector<Placed>& out) {
    // Clearing keeps the capacity, so once the buffer has grown, later calls need no allocation.
    out.clear();
    int kinds[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    // The remainder brings a microsecond clock value into the range of the generator, whose
    // modulus is 2147483647.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(seed % 2147483647));
    // A Fisher-Yates shuffle: step p swaps with a position from p to 7, so seven steps settle all
    // eight kinds.
    for (int p = 0; p < 7; ++p) {
        const int j = std::uniform_int_distribution<int>(0, 7 - p)(random);
        std::swap(kinds[p], kinds[p + j]);
    }
    // A board of side 375 is cut into 11 by 11 cells of about 34.09. The radius unit is 187.5 /
    // 0.8 = 234.375, so a fruit half a board away from the centre gets radius 0.8.
    const double s = 375, e = s / 11, unit = (s / 2) / 0.8;
    for (std::size_t i = 0; i < style.size(); ++i) {
        auto place = [&](int slot) {
            // Slots count from 1, row by row from the top, while y grows upwards, hence the
            // subtraction from s. Slot 1 lands at about (-170.5, 170.5) with radius 1.03; slot 61,
            // column 5 of row 5, is the centre.
            const int cell = slot - 1;
            const double x = (cell % 11) * e + e / 2 - s / 2;
            const double y = s - ((cell / 11) * e + e / 2) - s / 2;
            // Every slot of entry i shares kinds[i], so the array serves patterns of up to eight
            // entries.
            out.push_back({kinds[i], std::atan2(y, x), std::sqrt(x * x + y * y) / unit});
        };
        if (style[i].is_number_integer()) {
            place(style[i].get<int>());
        } else {
            for (const auto& slot : style[i]) {
                place(slot.get<int>());
            }
        }
    }
}

void BM_GenerateLargestPattern(benchmark::State& state) {
    if (!loadResources()) {
        state.SkipWithError("resources did not load");
        return;
    }
    const int index = largestStyle();
    const nlohmann::json& style = FileCenter::getInstance()->styleData[static_cast<std::size_t>(index)];
    std::vector<Placed> bare;
    double realNs = 0, bareNs = 0;
    std::size_t fruit = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto models = FruitLayoutGenerate::generate(index);
        benchmark::DoNotOptimize(models.data());
        auto t1 = Clock::now();
        // The clock gives each pass a new seed, and reading it counts towards the bare time.
        bareGenerate(style, FruitLayoutGenerate::nowMicroseconds(), bare);
        benchmark::DoNotOptimize(bare.data());
        auto t2 = Clock::now();
        realNs += nanos(t0, t1);
        bareNs += nanos(t1, t2);
        fruit = models.size();
    }
    // The sums are nanoseconds over all iterations; dividing by 1000 and by n gives microseconds
    // per call.
    const auto n = static_cast<double>(state.iterations());
    state.counters["fruit"] = static_cast<double>(fruit);
    state.counters["generate_us"] = realNs / 1000 / n;
    state.counters["bare_us"] = bareNs / 1000 / n;
    state.counters["ratio_generate_to_bare"] = bareNs > 0 ? realNs / bareNs : 0;
}
BENCHMARK(BM_GenerateLargestPattern);

// What laying out a round cannot avoid: per fruit, a sprite of its frame and a marker, placed, scaled,
// each given the endless spin-and-drift action, added to the board.
void bareLayout(engine::Node* board, engine::SpriteFrame* frame, engine::SpriteFrame* marker,
                const std::vector<FruitLayoutModel>& models, float half) {
    for (const auto& m : models) {
        // With half 187.5, radius 0.8 and angle 0, p is (337.5, 187.5) and q, 1.3 times as far
        // from the centre, is (382.5, 187.5).
        const engine::Vec2 p{static_cast<float>(half + m.radius * half * std::cos(m.angle)),
                             static_cast<float>(half + m.radius * half * std::sin(m.angle))};
        const engine::Vec2 q{static_cast<float>(half + 1.3 * m.radius * half * std::cos(m.angle)),
                             static_cast<float>(half + 1.3 * m.radius * half * std::sin(m.angle))};
        for (engine::SpriteFrame* f : {marker, frame}) {
            engine::Sprite* sprite = engine::Sprite::createFromSpriteFrame(f);
            sprite->setAnchorPoint({0.5f, 0.5f});
            sprite->setScale(0.5f);
            sprite->setPosition(p);
            // The full turn takes 2 seconds, as do the two one-second moves out and back, so each
            // repeat begins from the pose where the last one ended.
            sprite->runAction(engine::RepeatForever::create(engine::Spawn::create(
                {engine::RotateBy::create(2, 360),
                 engine::Sequence::create({engine::MoveTo::create(1, q), engine::MoveTo::create(1, p)})})));
            board->addChild(sprite);
        }
    }
}

void BM_LayoutFullRound(benchmark::State& state) {
    if (!loadResources()) {
        state.SkipWithError("resources did not load");
        return;
    }
    engine::Director::getInstance().reset();
    auto* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    auto* board = engine::Node::create();
    board->setContentSize({375, 375});
    scene->addChild(board);
    auto* bareBoard = engine::Node::create();
    bareBoard->setContentSize({375, 375});
    scene->addChild(bareBoard);
    const float half = 187.5f;
    // Generated once, outside the loop, so both sides lay out the same fruit in every iteration.
    const auto models = FruitLayoutGenerate::generate(largestStyle());
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().frame("f0.png");
    double realNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const auto& m : models) {
            FruitSprite* fruit = FruitSprite::createFruitAndLayoutWithContentSize(m, half);
            // The marker under each fruit moves with it (the fruit frame stands in for its image).
            FruitSprite* marker = FruitSprite::createWithSpriteFrame(frame);
            marker->setAnchorPoint({0.5f, 0.5f});
            // The marker takes its place and its action from the fruit's position, so the fruit
            // has to be created first.
            marker->setPosition(fruit->getPosition());
            marker->runAction(FruitSprite::scaleAnimationWithModel(m, fruit->getPosition(), half));
            board->addChild(marker);
            board->addChild(fruit);
        }
        auto t1 = Clock::now();
        bareLayout(bareBoard, frame, frame, models, half);
        auto t2 = Clock::now();
        realNs += nanos(t0, t1);
        bareNs += nanos(t1, t2);
        // Clearing up comes after t2 and with the timer paused, so it counts in neither the sums
        // nor the benchmark's own time. Emptying both boards and draining the pool keeps one
        // iteration's nodes from piling up into the next.
        state.PauseTiming();
        board->removeAllChildren();
        bareBoard->removeAllChildren();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fruit"] = static_cast<double>(models.size());
    state.counters["layout_us"] = realNs / 1000 / n;
    state.counters["bare_us"] = bareNs / 1000 / n;
    state.counters["ratio_layout_to_bare"] = bareNs > 0 ? realNs / bareNs : 0;
    engine::Director::getInstance().reset();
}
BENCHMARK(BM_LayoutFullRound);

} // namespace

BENCHMARK_MAIN();
