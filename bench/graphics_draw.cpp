// Drawing N sprites through the director, per sprite, against the bare work of the same frame, side by
// side. Every sprite turns each frame (the bench sets the new angles on both sides); every eighth is
// additive and carries a global z of 1, so the director orders the frame (the others draw first, in
// tree order). The engine side is a whole Director::step: the tree walk, the sprites' commands, their
// collection and ordering and the hand-over to a renderer that reads every vertex. The bare side
// computes each quad's transform from its angle, fills the same commands and hands them to the same
// kind of renderer in the same order.
#include "QuadBench.h"
#include "ReadingRenderer.h"
#include "SideBySide.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace engine;
constexpr float kDt = 1.0f / 60;

using quadbench::QuadImage;
using quadbench::turned;

struct Quad {
    Vec2 position;
    float rotation;
    bool above; // global z 1, additive
};

void BM_SpriteDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director& d = Director::getInstance();
    const QuadImage image;
    Node* board = quadbench::boardInNewScene();
    board->setRotation(33);
    std::vector<Sprite*> sprites;
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createFromSpriteFrame(image.frame.get());
        const Vec2 p = quadbench::gridPosition(i);
        const bool above = i % 8 == 0;
        s->setPosition(p);
        s->setRotation(static_cast<float>(i % 360));
        if (above) {
            s->setGlobalZOrder(1);
            s->setBlendFunc(BlendFunc::additive());
        }
        board->addChild(s);
        sprites.push_back(s);
        quads.push_back({p, static_cast<float>(i % 360), above});
    }
    RecordingRenderer recorder; // the first frame, to check the bare side against
    d.setRenderer(&recorder);
    d.step(0);
    ReadingRenderer renderer;
    d.setRenderer(&renderer);

    // The bare side's commands in drawing order: the plain layer, then the upper one.
    std::vector<std::size_t> drawOrder;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < quads.size(); ++i) {
            if (quads[i].above == (pass == 1)) {
                drawOrder.push_back(i);
            }
        }
    }
    ReadingRenderer bareRenderer;
    // Through the renderer interface, as the director calls it (the compiler may not see the type).
    Renderer* bareTarget = &bareRenderer;
    benchmark::DoNotOptimize(bareTarget);
    std::vector<RenderCommand> commands = quadbench::quadCommands(quads.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        auto& c = std::get<TrianglesCommand>(commands[i]);
        c.texture = image.texture.get();
        c.blend = quads[i].above ? BlendFunc::additive() : BlendFunc::alphaBlend();
        c.globalZ = quads[i].above ? 1 : 0;
    }
    const Color4B white;
    const AffineTransform parent = turned({187, 400}, 33, 0.8f, {0, 0});
    float turn = 0;
    auto engineFrame = [&] {
        turn += 1.5f;
        for (int i = 0; i < count; ++i) {
            sprites[static_cast<std::size_t>(i)]->setRotation(static_cast<float>(i % 360) + turn);
        }
        d.step(kDt);
    };
    float bareTurn = 0;
    auto bare = [&] {
        bareTurn += 1.5f;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            quads[i].rotation = static_cast<float>(i % 360) + bareTurn;
            const AffineTransform world =
                parent * turned(quads[i].position, quads[i].rotation, 1, QuadImage::anchor);
            auto& c = std::get<TrianglesCommand>(commands[i]);
            for (int k = 0; k < 4; ++k) {
                c.vertices[k] = {world.apply(QuadImage::corners[k]), QuadImage::uv[k], white};
            }
        }
        bareTarget->beginFrame(FrameInfo{});
        for (std::size_t i : drawOrder) {
            bareTarget->submit(commands[i]);
        }
        bareTarget->endFrame();
    };
    bareTurn = -1.5f; // the bare side's frame at the engine's first, unturned
    bare();
    bareTurn = 0;
    std::vector<const RenderCommand*> bareDrawn;
    for (std::size_t i : drawOrder) {
        bareDrawn.push_back(&commands[i]);
    }
    if (!quadbench::sameQuads(quadbench::addresses(recorder.commands()), bareDrawn)) {
        state.SkipWithError("the bare side does not fill the engine's commands");
        return;
    }
    SideBySide sides(state, SideBySide::framesFor(count));
    sides.run(engineFrame, bare);
    sides.publish(count, "sprite");
    benchmark::DoNotOptimize(renderer.sum + bareRenderer.sum);
    d.reset();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_SpriteDraw)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
