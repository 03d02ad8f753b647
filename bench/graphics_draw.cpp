// Drawing 1,000 sprites (a turning board of fruit-like quads under one rotated, scaled parent) into
// a renderer that only reads the commands, against the bare work of the same frame: each quad's
// node-to-world transform, its four corners and texture coordinates written into a vertex array.
// Measured side by side in each iteration; reported per sprite and as the ratio of the two.
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace engine;
constexpr int kSprites = 1000;

// Touches every vertex so that the commands cannot be skipped, and keeps nothing.
class ReadingRenderer : public Renderer {
  public:
    void beginFrame(const FrameInfo&) override {}
    void submit(const RenderCommand& command) override {
        if (const auto* t = std::get_if<TrianglesCommand>(&command)) {
            for (const Vertex& v : t->vertices) {
                sum += v.position.x + v.texCoord.y;
            }
        }
    }
    void endFrame() override {}
    float sum = 0;
};

struct Quad {
    Vec2 position;
    float rotation;
};

AffineTransform localTransform(Vec2 p, float degrees, float scale, Vec2 anchorPoints) {
    float r = -degreesToRadians(degrees);
    float c = std::cos(r) * scale, s = std::sin(r) * scale;
    AffineTransform t{c, s, -s, c, p.x, p.y};
    t.tx -= t.a * anchorPoints.x + t.c * anchorPoints.y;
    t.ty -= t.b * anchorPoints.x + t.d * anchorPoints.y;
    return t;
}

void BM_SpriteDraw(benchmark::State& state) {
    Texture* texture = Texture::createWithPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255));
    RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, {10, 10, 60, 60}, false, {}, {60, 60});
    RefPtr<Node> board = Node::create();
    board->setPosition(187, 400);
    board->setRotation(33);
    board->setScale(0.8f);
    std::vector<Quad> quads;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createFromSpriteFrame(frame.get());
        Vec2 p{static_cast<float>(i % 40) * 9 - 180, static_cast<float>(i / 40) * 12 - 150};
        s->setPosition(p);
        s->setRotation(static_cast<float>(i % 360));
        board->addChild(s);
        quads.push_back({p, static_cast<float>(i % 360)});
    }
    AutoreleasePool::current().drain();

    ReadingRenderer renderer;
    std::vector<Vertex> bare(static_cast<std::size_t>(kSprites) * 4);
    const AffineTransform root = AffineTransform::identity();
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        board->visit(renderer, root);
        auto t1 = std::chrono::steady_clock::now();
        AffineTransform parent = localTransform({187, 400}, 33, 0.8f, {0, 0});
        for (int i = 0; i < kSprites; ++i) {
            AffineTransform world =
                parent * localTransform(quads[i].position, quads[i].rotation, 1, {30, 30});
            const Vec2 corners[4] = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
            const Vec2 uv[4] = {{10 / 256.f, 70 / 256.f},
                                {70 / 256.f, 70 / 256.f},
                                {70 / 256.f, 10 / 256.f},
                                {10 / 256.f, 10 / 256.f}};
            for (int k = 0; k < 4; ++k) {
                bare[i * 4 + k] = {world.apply(corners[k]), uv[k], {255, 255, 255, 255}};
            }
        }
        benchmark::DoNotOptimize(bare.data());
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    benchmark::DoNotOptimize(renderer.sum);
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_sprite"] = engineSeconds / frames / kSprites * 1e9;
    state.counters["bare_ns_per_sprite"] = bareSeconds / frames / kSprites * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    board->removeAllChildren();
}
BENCHMARK(BM_SpriteDraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
