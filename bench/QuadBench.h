// What the drawing benchmarks share: a board in a fresh scene, one 60 × 60 image in a 256 × 256 texture
// for every sprite, the grid the sprites sit on, and, for the bare sides, a node's local transform and
// the image's corners and texture coordinates written plainly.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

namespace quadbench {

struct QuadImage {
    engine::RefPtr<engine::Texture> texture =
        engine::Texture::createWithPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255));
    engine::RefPtr<engine::SpriteFrame> frame =
        engine::SpriteFrame::create(texture.get(), {10, 10, 60, 60}, false, {}, {60, 60});
    // The quad in node space and its texture coordinates, counter-clockwise from the bottom left.
    static constexpr engine::Vec2 corners[4] = {{0, 0}, {60, 0}, {60, 60}, {0, 60}};
    static constexpr engine::Vec2 uv[4] = {{10 / 256.f, 70 / 256.f},
                                           {70 / 256.f, 70 / 256.f},
                                           {70 / 256.f, 10 / 256.f},
                                           {10 / 256.f, 10 / 256.f}};
    static constexpr engine::Vec2 anchor{30, 30}; // the sprite's anchor (the centre) in points
};

// A fresh director running a new scene, with a board at (187, 400) scaled by 0.8 in it.
inline engine::Node* boardInNewScene() {
    engine::Director& d = engine::Director::getInstance();
    d.reset();
    engine::Scene* scene = engine::Scene::create();
    d.runWithScene(scene);
    engine::Node* board = engine::Node::create();
    board->setPosition(187, 400);
    board->setScale(0.8f);
    scene->addChild(board);
    return board;
}

// Sprite i's place on the board: rows of 40.
inline engine::Vec2 gridPosition(int i) {
    return {static_cast<float>(i % 40) * 9 - 180, static_cast<float>(i / 40 % 40) * 12 - 240};
}

// A node's local transform as the engine defines it: turned clockwise by `degrees` about its anchor.
inline engine::AffineTransform turned(engine::Vec2 p, float degrees, float scale, engine::Vec2 anchorPoints) {
    const float r = engine::degreesToRadians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    engine::AffineTransform t{c * scale, -s * scale, s * scale, c * scale, p.x, p.y};
    t.tx -= t.a * anchorPoints.x + t.c * anchorPoints.y;
    t.ty -= t.b * anchorPoints.x + t.d * anchorPoints.y;
    return t;
}

// Quad commands for the bare side, as the renderer takes them (a bare TrianglesCommand would be copied
// into a RenderCommand at every submit), four vertices and six indices each.
inline std::vector<engine::RenderCommand> quadCommands(std::size_t count) {
    std::vector<engine::RenderCommand> commands(count, engine::TrianglesCommand{});
    for (auto& command : commands) {
        auto& c = std::get<engine::TrianglesCommand>(command);
        c.vertices.resize(4);
        c.indices = {0, 1, 2, 0, 2, 3};
    }
    return commands;
}

// Whether two frames hold the same triangle commands in the same order (positions within a rounding
// error): the check that a bare side really does the engine's work, made once before timing.
inline bool sameQuads(const std::vector<const engine::RenderCommand*>& a,
                      const std::vector<const engine::RenderCommand*>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto* x = std::get_if<engine::TrianglesCommand>(a[i]);
        const auto* y = std::get_if<engine::TrianglesCommand>(b[i]);
        if (x == nullptr || y == nullptr || x->texture != y->texture || !(x->blend == y->blend) ||
            x->globalZ != y->globalZ || x->indices != y->indices ||
            x->vertices.size() != y->vertices.size()) {
            return false;
        }
        for (std::size_t k = 0; k < x->vertices.size(); ++k) {
            const engine::Vertex &u = x->vertices[k], &v = y->vertices[k];
            if (std::fabs(u.position.x - v.position.x) > 1e-3f ||
                std::fabs(u.position.y - v.position.y) > 1e-3f || !(u.texCoord == v.texCoord) ||
                !(u.color == v.color)) {
                return false;
            }
        }
    }
    return true;
}

// The commands a recording renderer kept, by address.
inline std::vector<const engine::RenderCommand*>
addresses(const std::vector<engine::RenderCommand>& commands) {
    std::vector<const engine::RenderCommand*> out;
    for (const auto& c : commands) {
        out.push_back(&c);
    }
    return out;
}

} // namespace quadbench
