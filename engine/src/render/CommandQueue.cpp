/*
 * Collects a frame's render commands and plays them to a renderer by ascending globalZ, equal
 * values in submission order. A frame runs from beginFrame through submit to flush, which empties
 * the queue again. sameAsLastFlushed may come in between, after the last submit: it encodes the
 * frame as a list of words, compares it with the frame flushed before, and leaves the encoding for
 * flush to keep.
 */
#include "engine/render/CommandQueue.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <variant>

namespace engine {
float CommandQueue::globalZOf(const RenderCommand& command) {
    // Plain branches rather than a visit: a visit's jump table costs an indirect jump per command.
    float z = 0;
    if (const auto* t = std::get_if<TrianglesCommand>(&command)) {
        z = t->globalZ;
    } else if (const auto* b = std::get_if<ClipBeginCommand>(&command)) {
        z = b->globalZ;
    } else {
        z = std::get<ClipEndCommand>(command).globalZ;
    }
    // NaN compares false with everything, which would break the ordering.
    return std::isnan(z) ? 0.0f : z;
}

void CommandQueue::beginFrame(const FrameInfo& frame) {
    frame_ = frame;
    // Commands submitted but never flushed are dropped here; flushed_ stays, as it describes what
    // was last drawn.
    discard();
}

void CommandQueue::submit(const RenderCommand& command) {
    if (slotsUsed_ < slots_.size()) {
        // Same alternative as last frame in the usual case: copy-assigning reuses the slot's buffers.
        slots_[slotsUsed_] = command;
    } else {
        slots_.push_back(command);
    }
    // The item names its slot by index, because a later push_back may move the slots in memory.
    items_.push_back({nullptr, slotsUsed_++, globalZOf(command)});
}

// The index counts in submission order; for drawing order it has to come out of order_.
const RenderCommand& CommandQueue::at(std::uint32_t index) const {
    const Item& item = items_[index];
    return item.retained != nullptr ? *item.retained : slots_[item.slot];
}

bool CommandQueue::sameKeysAsLastSort() const {
    // Never sorted yet: no keys, and an unsorted frame has at least two commands.
    if (lastKeys_.size() != items_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Keys are compared place by place, so equal keys mean that order_ still fits, even if the
        // commands themselves differ.
        if (items_[i].z != lastKeys_[i]) {
            return false;
        }
    }
    return true;
}

// True means that submission order is already drawing order and order_ must not be read, as it may
// belong to an earlier frame. False means that order_ lists the item indices to draw: z values 5,
// 0, 5 give 1, 0, 2.
bool CommandQueue::prepareOrder() {
    const auto count = static_cast<std::uint32_t>(items_.size());
    if (std::is_sorted(items_.begin(), items_.end(),
                       [](const Item& a, const Item& b) { return a.z < b.z; })) {
        return true;
    }
    if (!sameKeysAsLastSort()) {
        // Equal z keeps submission order: the index breaks ties, so an unstable sort is stable here.
        order_.resize(count);
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
            const float za = items_[a].z, zb = items_[b].z;
            return za < zb || (za == zb && a < b);
        });
        // Stored in submission order, to match the check above. A frame that arrives sorted leaves
        // both keys and order alone, so they can serve a later frame.
        lastKeys_.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            lastKeys_[i] = items_[i].z;
        }
        ++fullSorts_;
    }
    return false;
}

namespace {

// memcpy rather than std::bit_cast: the web build's standard library predates it.
std::uint32_t bits(float f) {
    std::uint32_t out = 0;
    static_assert(sizeof out == sizeof f);
    // Comparing bit patterns makes the test exact: a NaN equals itself, while 0.0 and -0.0 differ.
    std::memcpy(&out, &f, sizeof out);
    return out;
}

// Each command starts with a number for its kind, and the triangle counts precede their data, so
// that differing commands cannot run together into the same words. globalZ is left out, since it
// shows only through the order.
void describeCommand(const RenderCommand& command, std::vector<std::uint32_t>& out) {
    if (const auto* t = std::get_if<TrianglesCommand>(&command)) {
        // Id and revision stand in for the pixels: Texture::update raises the revision, so new
        // pixels under the same id still change the description.
        const std::uint64_t id = t->texture != nullptr ? t->texture->id() : 0;
        out.insert(out.end(),
                   {1u, static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(id >> 32),
                    t->texture != nullptr ? t->texture->revision() : 0u,
                    static_cast<std::uint32_t>(t->blend.src) << 8 | static_cast<std::uint32_t>(t->blend.dst),
                    static_cast<std::uint32_t>(t->vertices.size()),
                    static_cast<std::uint32_t>(t->indices.size())});
        for (const Vertex& v : t->vertices) {
            const Color4B& c = v.color;
            // The colour goes into one word with red lowest: r 255, g 0, b 0, a 255 becomes
            // 0xFF0000FF.
            out.insert(out.end(),
                       {bits(v.position.x), bits(v.position.y), bits(v.texCoord.x), bits(v.texCoord.y),
                        static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 |
                            static_cast<std::uint32_t>(c.b) << 16 | static_cast<std::uint32_t>(c.a) << 24});
        }
        for (const uint16_t i : t->indices) {
            out.push_back(i);
        }
    } else if (const auto* b = std::get_if<ClipBeginCommand>(&command)) {
        out.insert(out.end(), {2u, bits(b->worldRect.origin.x), bits(b->worldRect.origin.y),
                               bits(b->worldRect.size.width), bits(b->worldRect.size.height)});
    } else {
        out.push_back(3u);
    }
}

} // namespace

void CommandQueue::describe(std::vector<std::uint32_t>& out) {
    out.clear();
    out.insert(out.end(),
               {bits(frame_.framePixels.width), bits(frame_.framePixels.height), bits(frame_.visibleOrigin.x),
                bits(frame_.visibleOrigin.y), bits(frame_.visibleSize.width), bits(frame_.visibleSize.height),
                bits(frame_.scale)});
    const auto count = static_cast<std::uint32_t>(items_.size());
    // Written in drawing order, so two frames that draw the same sequence match even if they were
    // submitted differently.
    if (prepareOrder()) {
        for (std::uint32_t i = 0; i < count; ++i) {
            describeCommand(at(i), out);
        }
    } else {
        for (std::uint32_t i : order_) {
            describeCommand(at(i), out);
        }
    }
}

bool CommandQueue::sameAsLastFlushed() {
    describe(candidate_);
    candidateValid_ = true;
    // flushed_ can be older than the last drawn frame, when that one was flushed without being
    // described; flushedValid_ is false then and the answer is no.
    return flushedValid_ && candidate_ == flushed_;
}

void CommandQueue::discard() {
    // The slots are not cleared: their commands stay until overwritten, which lets submit reuse
    // the buffers.
    items_.clear();
    slotsUsed_ = 0;
    candidateValid_ = false;
}

void CommandQueue::flush(Renderer& target) {
    target.beginFrame(frame_);
    const auto count = static_cast<std::uint32_t>(items_.size());
    if (prepareOrder()) {
        for (std::uint32_t i = 0; i < count; ++i) {
            target.submit(at(i));
        }
    } else {
        for (std::uint32_t i : order_) {
            target.submit(at(i));
        }
    }
    target.endFrame();
    // What is on screen now is known only when this frame was described before it was drawn.
    flushedValid_ = candidateValid_;
    if (candidateValid_) {
        // The swap keeps both buffers' memory; describe clears the old contents before writing.
        flushed_.swap(candidate_);
    }
    // Has to come last, because it resets candidateValid_, which is read above.
    discard();
}

} // namespace engine
