// A rectangle of one solid colour over the node's content size (backgrounds, dimming masks).
// The colour's alpha is the node's opacity, so fades act on it like on any node.
#pragma once

#include "engine/core/Node.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class ColorLayer : public Node {
  public:
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color, float width, float height);

    Color4B getColor4B() const { return {getColor(), getOpacity()}; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    // The four corners' colours, counter-clockwise from the bottom-left.
    virtual void cornerColors(Color4B out[4]) const;

  private:
    BlendFunc blend_ = BlendFunc::alphaBlend();
    RenderCommand command_{TrianglesCommand{}};
};

} // namespace engine
