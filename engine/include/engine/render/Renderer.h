// The one drawing interface of the engine. The director collects a frame's commands, orders them by
// global z (stable, so equal z keeps drawing order) and hands them to a renderer: the SDL2 backend
// draws them, the recording renderer keeps them for tests.
#pragma once

#include "engine/render/RenderCommand.h"

#include <vector>

namespace engine {

class CommandQueue;

// How design points map to the frame's pixels: pixel = (world - visibleOrigin) * scale, y up in
// world space and down in pixels.
struct FrameInfo {
    Size framePixels;
    Vec2 visibleOrigin;
    Size visibleSize;
    float scale = 1; // pixels per design point
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const FrameInfo& frame) = 0;
    // The command may be a temporary: a renderer that draws later keeps a copy.
    virtual void submit(const RenderCommand& command) = 0;
    // For a command that stays alive and unchanged until the frame has been drawn (a node's own
    // member, refilled only by its next draw): a collecting renderer may keep its address instead of
    // a copy. Drawing renderers treat it as submit().
    virtual void submitRetained(const RenderCommand& command) { submit(command); }
    // The director's command queue when this renderer is one, else null: the most numerous nodes hand
    // it their commands without a virtual call.
    CommandQueue* commandQueue() const { return queue_; }
    virtual void endFrame() = 0;

  protected:
    CommandQueue* queue_ = nullptr; // set by a CommandQueue on itself
};

// Keeps every command of the last frame, for tests that read what would be drawn.
class RecordingRenderer : public Renderer {
  public:
    void beginFrame(const FrameInfo& frame) override;
    void submit(const RenderCommand& command) override { commands_.push_back(command); }
    void endFrame() override { ++frames_; }

    const std::vector<RenderCommand>& commands() const { return commands_; }
    const FrameInfo& frame() const { return frame_; }
    int framesDrawn() const { return frames_; }
    // The triangle commands alone, in submission order.
    std::vector<const TrianglesCommand*> triangles() const;

  private:
    std::vector<RenderCommand> commands_;
    FrameInfo frame_;
    int frames_ = 0;
};

} // namespace engine
