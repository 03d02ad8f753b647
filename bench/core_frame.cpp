// The frame step of the director, per node, against the bare work it must do, side by side:
// - BM_DirectorStep/N: a whole Director::step with drawing: N sprites on a board that a repeat-forever
//   rotate-by turns, drawn into a renderer that reads every vertex. The bare loop turns the board by the
//   same interpolation, multiplies each sprite's fixed local transform by the board's, fills the same
//   draw commands (vertices, texture, blend, z from its own per-quad state) and hands them to the same
//   kind of renderer through the renderer interface.
// - BM_Actions/N: the action step alone: N nodes each running a repeat-forever spawn of a rotate-by and a
//   back-and-forth move sequence, against the same interpolation written plainly on plain structs, its
//   results set as plainly: the rotation and position stored, the cached transform marked stale, as
//   the node's setters do.
#include "QuadBench.h"
#include "ReadingRenderer.h"
#include "SideBySide.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace engine;
constexpr float kDt = 1.0f / 60;
constexpr float kTurnSeconds = 4; // the board's round

using quadbench::gridPosition;
using quadbench::QuadImage;
using quadbench::turned;

void BM_DirectorStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director& d = Director::getInstance();
    const QuadImage image;
    Node* board = quadbench::boardInNewScene();
    board->runAction(RepeatForever::create(RotateBy::create(kTurnSeconds, 360)));
    // The bare side's sprites: fixed on the board, each with the state its command is filled from.
    struct Quad {
        AffineTransform local;
        Color4B color;
        BlendFunc blend;
        float globalZ;
        const Texture* texture;
    };
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createFromSpriteFrame(image.frame.get());
        s->setPosition(gridPosition(i));
        s->setRotation(static_cast<float>(i % 360));
        board->addChild(s);
        quads.push_back({turned(gridPosition(i), static_cast<float>(i % 360), 1, QuadImage::anchor),
                         Color4B(), BlendFunc::alphaBlend(), 0, image.texture.get()});
    }
    RecordingRenderer recorder; // the first frame, to check the bare side against
    d.setRenderer(&recorder);
    d.step(0);
    ReadingRenderer renderer;
    d.setRenderer(&renderer);

    ReadingRenderer bareRenderer;
    // Through the renderer interface, as the director calls it (the compiler may not see the type).
    Renderer* bareTarget = &bareRenderer;
    benchmark::DoNotOptimize(bareTarget);
    std::vector<RenderCommand> commands = quadbench::quadCommands(quads.size());
    double elapsed = 0;
    auto bare = [&] {
        elapsed += kDt;
        const auto rotation = static_cast<float>(360 * (elapsed / kTurnSeconds));
        const AffineTransform parent = turned({187, 400}, rotation, 0.8f, {0, 0});
        bareTarget->beginFrame(FrameInfo{});
        for (int i = 0; i < count; ++i) {
            const Quad& q = quads[static_cast<std::size_t>(i)];
            const AffineTransform world = parent * q.local;
            RenderCommand& command = commands[static_cast<std::size_t>(i)];
            auto& c = std::get<TrianglesCommand>(command);
            for (int k = 0; k < 4; ++k) {
                c.vertices[k] = {world.apply(QuadImage::corners[k]), QuadImage::uv[k], q.color};
            }
            c.texture = q.texture;
            c.blend = q.blend;
            c.globalZ = q.globalZ;
            bareTarget->submit(command);
        }
        bareTarget->endFrame();
    };
    elapsed = -kDt; // the bare side's frame at the engine's first, unturned
    bare();
    elapsed = 0;
    if (!quadbench::sameQuads(quadbench::addresses(recorder.commands()), quadbench::addresses(commands))) {
        state.SkipWithError("the bare side does not fill the engine's commands");
        return;
    }
    SideBySide sides(state, SideBySide::framesFor(count));
    sides.run([&] { d.step(kDt); }, bare);
    sides.publish(count, "node");
    benchmark::DoNotOptimize(renderer.sum + bareRenderer.sum);
    d.reset();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_DirectorStep)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

// The motion of BM_Actions without the engine: a two-second round per node, a spin and two half-round
// moves.
struct Plain {
    float x, y, rotation;
    float startRotation, moveStartX;
    double elapsed;
    int half;
};

void plainStep(Plain& p, float dt) {
    p.elapsed += dt;
    if (p.elapsed >= 2) {
        p.elapsed -= 2;
        p.startRotation += 360;
        p.half = 0;
        p.moveStartX = p.x;
    }
    p.rotation = p.startRotation + 360 * static_cast<float>(p.elapsed / 2);
    const int half = p.elapsed >= 1 ? 1 : 0;
    if (half != p.half) {
        p.moveStartX += 20;
        p.half = half;
    }
    const auto local = static_cast<float>(p.elapsed - half);
    p.x = p.moveStartX + (half == 0 ? 20 : -20) * local;
}

// What the node's setters do for a rotation and a position, on a plain record.
struct PlainNode {
    float x = 0, y = 0, rotation = 0;
    bool transformDirty = false, linearDirty = false;
};

void BM_Actions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Director& d = Director::getInstance();
    d.reset();
    Scene* scene = Scene::create();
    d.runWithScene(scene);
    std::vector<PlainNode> plainNodes(static_cast<std::size_t>(count));
    std::vector<Plain> plain;
    for (int i = 0; i < count; ++i) {
        const Vec2 p = gridPosition(i);
        Node* n = Node::create();
        n->setPosition(p);
        scene->addChild(n);
        auto* moves = Sequence::create({MoveBy::create(1, {20, 0}), MoveBy::create(1, {-20, 0})});
        n->runAction(RepeatForever::create(Spawn::create({RotateBy::create(2, 360), moves})));
        plain.push_back({p.x, p.y, 0, 0, p.x, 0, 0});
    }
    AutoreleasePool::current().drain();
    ActionManager& actions = d.getActionManager();
    auto bare = [&] {
        for (std::size_t i = 0; i < plain.size(); ++i) {
            Plain& p = plain[i];
            plainStep(p, kDt);
            PlainNode& n = plainNodes[i];
            if (p.rotation != n.rotation) {
                n.rotation = p.rotation;
                n.transformDirty = n.linearDirty = true;
            }
            if (p.x != n.x || p.y != n.y) {
                n.x = p.x;
                n.y = p.y;
                n.transformDirty = true;
            }
        }
        benchmark::DoNotOptimize(plainNodes.data());
    };
    SideBySide sides(state, SideBySide::framesFor(count));
    sides.run([&] { actions.update(kDt); }, bare);
    sides.publish(count, "node");
    d.reset();
    AutoreleasePool::current().drain();
}
BENCHMARK(BM_Actions)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
