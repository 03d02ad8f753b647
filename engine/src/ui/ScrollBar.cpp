/*
 * Draws a scroll view's thumb as an untextured quad: ScrollView works out its place and length and
 * passes them through layout, and draw fills that box with the bar's colour.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/render/Renderer.h"

namespace engine {

ScrollBar* ScrollBar::create() {
    return createObject<ScrollBar>();
}

void ScrollBar::layout(Vec2 origin, Size size) {
    setPosition(origin);
    setContentSize(size);
}

void ScrollBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    auto& cmd = std::get<TrianglesCommand>(command_);
    Color4B c = color_;
    // Scales the colour's own alpha by the node's opacity: 128 at opacity 128 gives 64.
    c.a = static_cast<uint8_t>(c.a * getDisplayedOpacity() / 255);
    cmd.texture = nullptr;
    cmd.vertices = {{nodeToWorld.apply({0, 0}), {}, c},
                    {nodeToWorld.apply({s.width, 0}), {}, c},
                    {nodeToWorld.apply({s.width, s.height}), {}, c},
                    {nodeToWorld.apply({0, s.height}), {}, c}};
    cmd.indices.assign({0, 1, 2, 0, 2, 3});
    cmd.blend = BlendFunc::alphaBlend();
    cmd.globalZ = getGlobalZOrder();
    renderer.submit(command_);
}

} // namespace engine
