/*
 * Draws a rectangle of the node's content size as two untextured triangles. The colour and alpha
 * given at creation become the node's colour and opacity, and draw() reads the displayed values
 * back through cornerColors(), which GradientLayer defines for itself.
 */
#include "engine/graphics/ColorLayer.h"

#include "engine/render/CommandQueue.h"
#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create() {
    return createObject<ColorLayer>();
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createObject<ColorLayer>(color, width, height);
}

// Starts fully transparent with no area, so nothing shows until a size and an opacity are set.
bool ColorLayer::init() {
    return init(Color4B(0, 0, 0, 0), 0, 0);
}

bool ColorLayer::init(const Color4B& color, float width, float height) {
    if (!Node::init()) {
        return false;
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::cornerColors(Color4B out[4]) const {
    const Color3B& c = getDisplayedColor();
    for (int i = 0; i < 4; ++i) {
        out[i] = Color4B(c, getDisplayedOpacity());
    }
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    Color4B colors[4];
    cornerColors(colors);
    auto& cmd = std::get<TrianglesCommand>(command_);
    // Runs round the box from the origin; cornerColors() must fill its array in this same order.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    cmd.texture = nullptr;
    cmd.vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
        cmd.vertices[i] = {nodeToWorld.apply(corners[i]), {0, 0}, colors[i]};
    }
    // The two triangles share the diagonal from corner 0 to corner 2.
    cmd.indices.assign({0, 1, 2, 0, 2, 3});
    cmd.blend = blend_;
    cmd.globalZ = getGlobalZOrder();
    submitRetainedTo(renderer, command_);
}

} // namespace engine
