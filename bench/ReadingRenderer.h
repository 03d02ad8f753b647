// A renderer for benchmarks: it takes each triangle command and reads one value of it, so that the
// commands must really be there, and keeps nothing; as cheap as a renderer can be, so that it hides none
// of the cost of producing the commands. The engine's frame and its bare counterpart hand their commands
// to the same kind.
#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <variant>

class ReadingRenderer : public engine::Renderer {
  public:
    void beginFrame(const engine::FrameInfo&) override {}
    void submit(const engine::RenderCommand& command) override {
        if (const auto* t = std::get_if<engine::TrianglesCommand>(&command)) {
            sum += t->vertices.size() + static_cast<std::size_t>(t->vertices[0].color.a);
        }
    }
    void endFrame() override {}
    std::size_t sum = 0;
};
