// The busiest frame of a round: the largest pattern on the turning board, three weapons in flight
// cutting their way through it, juice splashes and cut halves flying to the plate, the backdrop and
// the labels — one Director::step with drawing into the recording renderer. Against it, in the same
// iteration, the bare work such a frame cannot avoid, written plainly and doing the same amount of it:
// one interpolation written to a plain record per action running on a node (the motion), the world
// transform of every node of the scene, every vertex of every command the frame drew transformed and
// written with its texture coordinate and colour into commands of the same sizes, those commands
// handed over (copied, as the recording renderer does) in an order checked by global z, and every
// fruit and weapon polygon moved to world space with every weapon-fruit pair tested. Published as the
// ratio of the two, the time per frame (the budget is 1 ms) with its p50, p90 and p99, and the label
// images rasterised per frame.
#include "app/AppDelegate.h"
#include "game/backdrop/GameBgNode.h"
#include "game/data/FileCenter.h"
#include "game/data/FruitLayoutGenerate.h"
#include "game/round/GameNode.h"
#include "game/round/PlayScene.h"
#include "game/sprites/DishNode.h"
#include "game/sprites/FruitSprite.h"
#include "game/sprites/WeaponSprite.h"
#include "model/Player.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <engine/assets/FontRegistry.h>
#include <engine/assets/SpriteFrameCache.h>
#include <engine/assets/TextRasterizer.h>
#include <engine/core/Director.h>
#include <engine/physics/PhysicsBody.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/render/Renderer.h>
#include <engine/storage/FileUtils.h>
#include <engine/storage/SettingsStore.h>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerThrow = 30; // a throw's 0.5 s

int largestPattern() {
    int best = 0;
    std::size_t most = 0;
    const auto count = static_cast<int>(FileCenter::getInstance()->styleData.size());
    for (int i = 0; i < count; ++i) {
        const std::size_t n = FruitLayoutGenerate::generate(i).size();
        if (n > most) {
            most = n;
            best = i;
        }
    }
    return best;
}

// A node's transform to its parent from its position, rotation (clockwise degrees), scale and anchor.
engine::AffineTransform plainLocal(const engine::Node& node) {
    const float radians = -node.getRotation() * static_cast<float>(M_PI) / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float sx = node.getScaleX();
    const float sy = node.getScaleY();
    const engine::Vec2 anchor = node.getAnchorPointInPoints();
    const engine::Vec2 p = node.getPosition();
    const float a = cs * sx;
    const float b = sn * sx;
    const float c = -sn * sy;
    const float d = cs * sy;
    return {a, b, c, d, p.x - (a * anchor.x + c * anchor.y), p.y - (b * anchor.x + d * anchor.y)};
}

// Every node's world transform, as drawing needs them.
void plainTransforms(const engine::Node& node, const engine::AffineTransform& parent,
                     std::vector<engine::AffineTransform>& out) {
    const engine::AffineTransform world = parent * plainLocal(node);
    out.push_back(world);
    for (const engine::Node* child : node.getChildren()) {
        plainTransforms(*child, world, out);
    }
}

// What the frame's contacts cannot do without: each body's polygon in world space and an exact test
// of each weapon against each fruit whose bounds meet it.
int bareWork(const std::vector<engine::PhysicsBody*>& fruit,
             const std::vector<engine::PhysicsBody*>& weapons) {
    auto world = [](const engine::PhysicsBody* body) {
        const engine::Node* node = body->getNode();
        const engine::Size size = node->getContentSize();
        const engine::AffineTransform centre{1, 0, 0, 1, size.width / 2, size.height / 2};
        return body->getShape().transformed(node->getNodeToWorldTransform() * centre);
    };
    std::vector<engine::ConvexPolygon> fruitShapes;
    std::vector<engine::Rect> fruitBounds;
    fruitShapes.reserve(fruit.size());
    for (const engine::PhysicsBody* body : fruit) {
        fruitShapes.push_back(world(body));
        fruitBounds.push_back(fruitShapes.back().bounds());
    }
    int hits = 0;
    for (const engine::PhysicsBody* body : weapons) {
        const engine::ConvexPolygon shape = world(body);
        const engine::Rect bounds = shape.bounds();
        for (std::size_t i = 0; i < fruitShapes.size(); ++i) {
            hits += fruitBounds[i].intersects(bounds) && fruitShapes[i].overlaps(shape) ? 1 : 0;
        }
    }
    return hits;
}

// The bare side's buffers, reused from frame to frame as the engine reuses its own.
struct BareFrame {
    struct Motion {
        engine::Vec2 position;
        float rotation = 0;
        float opacity = 0;
    };
    std::vector<const engine::Node*> moving; // one entry per running action, by its node
    std::vector<Motion> motion;
    std::vector<engine::AffineTransform> transforms;
    std::vector<engine::TrianglesCommand> commands;
    std::vector<engine::RenderCommand> handedOver;
    std::vector<float> order;
};

void collectMoving(const engine::Node& node, std::vector<const engine::Node*>& out) {
    for (std::size_t i = node.getNumberOfRunningActions(); i > 0; --i) {
        out.push_back(&node);
    }
    for (const engine::Node* child : node.getChildren()) {
        collectMoving(*child, out);
    }
}

// The same motion, transforms, vertices and hand-over as the engine's frame, written plainly.
void bareDrawing(BareFrame& bare, const engine::Node& scene, const engine::RecordingRenderer& drawn,
                 float t) {
    bare.motion.resize(bare.moving.size());
    for (std::size_t i = 0; i < bare.moving.size(); ++i) {
        const engine::Node& n = *bare.moving[i];
        BareFrame::Motion& m = bare.motion[i];
        m.position = n.getPosition() + (engine::Vec2{20, 20} - n.getPosition()) * t;
        m.rotation = n.getRotation() + (360 - n.getRotation()) * t;
        m.opacity = static_cast<float>(n.getOpacity()) * (1 - t);
    }
    bare.transforms.clear();
    plainTransforms(scene, engine::AffineTransform::identity(), bare.transforms);
    const auto triangles = drawn.triangles();
    bare.commands.resize(triangles.size());
    bare.order.resize(triangles.size());
    const std::size_t transforms = bare.transforms.size();
    for (std::size_t c = 0; c < triangles.size(); ++c) {
        const engine::TrianglesCommand& from = *triangles[c];
        engine::TrianglesCommand& to = bare.commands[c];
        const engine::AffineTransform& world = bare.transforms[c % transforms];
        to.texture = from.texture;
        to.vertices.resize(from.vertices.size());
        for (std::size_t v = 0; v < from.vertices.size(); ++v) {
            to.vertices[v] = {world.apply(from.vertices[v].position), from.vertices[v].texCoord,
                              from.vertices[v].color};
        }
        to.indices.assign(from.indices.begin(), from.indices.end());
        to.blend = from.blend;
        to.globalZ = from.globalZ;
        bare.order[c] = from.globalZ;
    }
    benchmark::DoNotOptimize(std::is_sorted(bare.order.begin(), bare.order.end()));
    bare.handedOver.clear();
    for (const engine::TrianglesCommand& command : bare.commands) {
        bare.handedOver.emplace_back(command);
    }
    benchmark::DoNotOptimize(bare.handedOver.data());
}

double percentileOf(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

void collectBodies(engine::Node* node, std::vector<engine::PhysicsBody*>& fruit,
                   std::vector<engine::PhysicsBody*>& weapons) {
    if (auto* body = node->getComponent<engine::PhysicsBody>()) {
        (dynamic_cast<FruitSprite*>(node) != nullptr ? fruit : weapons).push_back(body);
    }
    for (engine::Node* child : node->getChildren()) {
        collectBodies(child, fruit, weapons);
    }
}

void BM_RoundBusiestFrame(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("round-frame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto& files = engine::FileUtils::shared();
    files.setResourceRoot(std::string(SLICE_SOURCE_DIR) + "/resources");
    files.setSearchPaths(AppDelegate::searchPaths());
    files.setWritablePath(dir.string());
    engine::FontRegistry::shared().clear();
    engine::SettingsStore::shared().open((dir / "settings.json").string());
    Player::getPlayer()->level = 300; // the fastest dish
    auto& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize({375, 812});
    director.setDesignResolution({AppDelegate::kDesignWidth, AppDelegate::kDesignHeight});
    engine::RecordingRenderer renderer;
    director.setRenderer(&renderer);
    engine::PhysicsWorld::installSceneFactory();
    FileCenter::getInstance()->reload();
    engine::SpriteFrameCache::shared().addAtlas("packer/fruits.plist");
    engine::SpriteFrameCache::shared().addAtlas("packer/weapons.plist");

    PlayScene* scene = PlayScene::create();
    if (scene == nullptr) {
        state.SkipWithError("no scene");
        return;
    }
    director.runWithScene(scene);
    GameNode* game = scene->getGameNode();
    game->updateWeapons(3);
    const int pattern = largestPattern();
    director.step(kFrame);

    using Clock = std::chrono::steady_clock;
    double frameNs = 0;
    double bareNs = 0;
    int frame = 0;
    int fruitCount = 0;
    std::vector<engine::PhysicsBody*> fruit;
    std::vector<engine::PhysicsBody*> weapons;
    BareFrame bare;
    std::uint64_t rasterised = 0;
    std::vector<double> frameTimes;
    std::vector<double> bareTimes;
    frameTimes.reserve(static_cast<std::size_t>(state.max_iterations));
    bareTimes.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        if (frame % kFramesPerThrow == 0) {
            state.PauseTiming();
            game->getDish()->removeAllSlices();
            game->placePattern(pattern);
            fruitCount = game->currentFruitsCount();
            game->containerStartRotation(1);
            for (int i = 0; i < 3; ++i) {
                if (WeaponSprite* thrown = game->createMoveWeapon(i)) {
                    thrown->runAction(game->createWeaponMoveAction(i));
                }
            }
            state.ResumeTiming();
        }
        ++frame;
        const auto rendersBefore = engine::TextRasterizer::renderCount();
        const auto t0 = Clock::now();
        director.step(kFrame);
        const auto t1 = Clock::now();
        rasterised += engine::TextRasterizer::renderCount() - rendersBefore;
        // Which nodes move and which bodies touch is read outside the bare side's time.
        fruit.clear();
        weapons.clear();
        collectBodies(game, fruit, weapons);
        bare.moving.clear();
        collectMoving(*scene, bare.moving);
        const auto t2 = Clock::now();
        bareDrawing(bare, *scene, renderer, 0.5f);
        benchmark::DoNotOptimize(bareWork(fruit, weapons));
        const auto t3 = Clock::now();
        frameTimes.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        bareTimes.push_back(std::chrono::duration<double, std::nano>(t3 - t2).count());
        frameNs += frameTimes.back();
        bareNs += bareTimes.back();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frameNs / 1000 / frames;
    state.counters["bare_us"] = bareNs / 1000 / frames;
    state.counters["ratio"] = bareNs > 0 ? frameNs / bareNs : 0;
    state.counters["p50_us"] = percentileOf(frameTimes, 0.5) / 1000;
    state.counters["p90_us"] = percentileOf(frameTimes, 0.9) / 1000;
    state.counters["p99_us"] = percentileOf(frameTimes, 0.99) / 1000;
    state.counters["bare_p50_us"] = percentileOf(bareTimes, 0.5) / 1000;
    state.counters["p99_over_p50"] =
        percentileOf(frameTimes, 0.99) / std::max(1.0, percentileOf(frameTimes, 0.5));
    state.counters["rasterised_per_frame"] = static_cast<double>(rasterised) / frames;
    state.counters["fruit"] = fruitCount;
    state.counters["nodes"] = static_cast<double>(bare.transforms.size());
    state.counters["commands"] = static_cast<double>(bare.commands.size());
    director.setRenderer(nullptr);
    director.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoundBusiestFrame)->Iterations(3000);

} // namespace

BENCHMARK_MAIN();
