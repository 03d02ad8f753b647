// The thin bar a scroll view draws over its content to show where the visible part lies.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class ScrollBar : public Node {
  public:
    static ScrollBar* create();
    // Places the thumb: lower-left corner and size in the scroll view's space.
    void layout(Vec2 origin, Size size);
    void setBarColor(const Color4B& color) { color_ = color; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    Color4B color_{40, 48, 56, 110};
    RenderCommand command_ = TrianglesCommand{};
};

} // namespace engine
