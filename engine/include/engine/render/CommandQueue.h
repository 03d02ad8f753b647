// Collects one frame's render commands and hands them to the real renderer in global-z order (stable:
// equal z keeps submission order). Built to allocate nothing once a scene's frames look alike: commands
// submitted as retained are kept by address, the others are copied into slots whose buffers are
// reused frame after frame, and the order is sorted only when the sequence of z values changed. It also
// keeps what the last frame it drew looked like (every command's texture and revision, vertices,
// indices, blend and clip, in drawing order), so a frame that would draw the same picture can be
// recognised and skipped.
#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class CommandQueue : public Renderer {
  public:
    CommandQueue() { queue_ = this; }
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;
    // Starts collecting a frame (drops what the previous frame collected, keeping its buffers).
    void beginFrame(const FrameInfo& frame) override;
    void submit(const RenderCommand& command) override;
    void submitRetained(const RenderCommand& command) override { keep(command); }
    // submitRetained() without the virtual call, for a caller that found this through commandQueue().
    void keep(const RenderCommand& command) { items_.push_back({&command, 0, globalZOf(command)}); }
    void endFrame() override {}

    // Draws the collected commands through `target` (beginFrame, the commands by global z, endFrame),
    // then forgets them. A NaN global z counts as 0.
    void flush(Renderer& target);
    // Whether the collected frame draws exactly what the last flushed one drew (same frame geometry,
    // the same commands in the same order, every texture at the same revision). False before the
    // first flush.
    bool sameAsLastFlushed();
    // Forgets the collected commands without drawing them.
    void discard();
    // The next sameAsLastFlushed() answers false (the picture on screen was lost or is unknown).
    void forgetLastFlushed() { flushedValid_ = false; }

    std::size_t size() const { return items_.size(); }
    // Frames whose commands had to be sorted from scratch (tests check that unchanged frames do not).
    std::uint64_t fullSorts() const { return fullSorts_; }

  private:
    struct Item {
        const RenderCommand* retained; // null: the copy in slot `slot`
        std::uint32_t slot;
        float z; // NaN counted as 0
    };
    static float globalZOf(const RenderCommand& command);
    const RenderCommand& at(std::uint32_t index) const;
    bool sameKeysAsLastSort() const;
    // Brings order_ up to date and answers whether the items are already in drawing order.
    bool prepareOrder();
    // The collected frame flattened in drawing order into `out`.
    void describe(std::vector<std::uint32_t>& out);

    FrameInfo frame_;
    std::vector<RenderCommand> slots_; // copies; never shrunk, so their vectors keep their capacity
    std::uint32_t slotsUsed_ = 0;
    std::vector<Item> items_;
    std::vector<float> lastKeys_;      // the global z values, in submission order, that order_ was made for
    std::vector<std::uint32_t> order_; // submission indices in drawing order (when not already sorted)
    std::uint64_t fullSorts_ = 0;
    std::vector<std::uint32_t> flushed_;   // the last flushed frame, flattened by describe()
    std::vector<std::uint32_t> candidate_; // the collected frame, flattened, once compared
    bool flushedValid_ = false;
    bool candidateValid_ = false; // candidate_ describes the frame collected now
};

// Hands a node's own command to `renderer`: straight into the director's queue when the renderer is
// one (no virtual call), otherwise through submitRetained().
inline void submitRetainedTo(Renderer& renderer, const RenderCommand& command) {
    if (CommandQueue* queue = renderer.commandQueue()) {
        queue->keep(command);
    } else {
        renderer.submitRetained(command);
    }
}

} // namespace engine
