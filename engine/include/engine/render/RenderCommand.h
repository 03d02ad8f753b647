// What the scene graph hands to a renderer each frame: textured triangles in world (design) space,
// and the clip rectangles that clipping nodes push and pop around their subtrees.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

class Texture;

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaBlend() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendFunc opaque() { return {BlendFactor::One, BlendFactor::Zero}; }
};

struct Vertex {
    Vec2 position; // world space, design points
    Vec2 texCoord; // 0..1, v = 0 at the image's top row
    Color4B color; // multiplies the texel; alpha carries the node's displayed opacity
};

struct TrianglesCommand {
    const Texture* texture = nullptr; // null: untextured, the vertex colours alone
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    BlendFunc blend;
    float globalZ = 0;
};

// Starts clipping to a world-space rectangle (intersected with any clip already active).
struct ClipBeginCommand {
    Rect worldRect;
    float globalZ = 0;
};

struct ClipEndCommand {
    float globalZ = 0;
};

using RenderCommand = std::variant<TrianglesCommand, ClipBeginCommand, ClipEndCommand>;

} // namespace engine
