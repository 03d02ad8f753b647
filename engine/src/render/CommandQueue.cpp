#include "engine/render/CommandQueue.h"

#include <algorithm>
#include <cmath>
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
    items_.clear();
    slotsUsed_ = 0;
}

void CommandQueue::submit(const RenderCommand& command) {
    if (slotsUsed_ < slots_.size()) {
        // Same alternative as last frame in the usual case: copy-assigning reuses the slot's buffers.
        slots_[slotsUsed_] = command;
    } else {
        slots_.push_back(command);
    }
    items_.push_back({nullptr, slotsUsed_++, globalZOf(command)});
}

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
        if (items_[i].z != lastKeys_[i]) {
            return false;
        }
    }
    return true;
}

void CommandQueue::flush(Renderer& target) {
    target.beginFrame(frame_);
    const auto count = static_cast<std::uint32_t>(items_.size());
    const bool sorted =
        std::is_sorted(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
    if (sorted) {
        for (std::uint32_t i = 0; i < count; ++i) {
            target.submit(at(i));
        }
    } else {
        if (!sameKeysAsLastSort()) {
            // Equal z keeps submission order: the index breaks ties, so an unstable sort is stable here.
            order_.resize(count);
            std::iota(order_.begin(), order_.end(), 0u);
            std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
                const float za = items_[a].z, zb = items_[b].z;
                return za < zb || (za == zb && a < b);
            });
            lastKeys_.resize(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                lastKeys_[i] = items_[i].z;
            }
            ++fullSorts_;
        }
        for (std::uint32_t i : order_) {
            target.submit(at(i));
        }
    }
    target.endFrame();
    items_.clear();
    slotsUsed_ = 0;
}

} // namespace engine
