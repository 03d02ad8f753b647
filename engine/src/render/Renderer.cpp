/*
 * Keeps the recorded commands of a frame so that they can be looked at afterwards.
 */
#include "engine/render/Renderer.h"

namespace engine {

void RecordingRenderer::beginFrame(const FrameInfo& frame) {
    frame_ = frame;
    commands_.clear();
}

// The pointers lead into commands_, so they end with the next beginFrame.
std::vector<const TrianglesCommand*> RecordingRenderer::triangles() const {
    std::vector<const TrianglesCommand*> out;
    for (const auto& command : commands_) {
        if (const auto* t = std::get_if<TrianglesCommand>(&command)) {
            out.push_back(t);
        }
    }
    return out;
}

} // namespace engine
