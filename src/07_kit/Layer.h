// A node with a solid background colour (transparent at first) that covers its whole size. Changing
// the colour replaces the colour layer; setting the same colour again changes nothing.
#pragma once

#include "engine/base/Color.h"
#include "engine/core/Node.h"

namespace engine {
class ColorLayer;
}

namespace kp {

class Layer : public engine::Node {
  public:
    static Layer* create();
    bool init() override;

    virtual void setBackgroundColor(const engine::Color4B& color);
    const engine::Color4B& getBackgroundColor() const { return color_; }
    // The node and its colour layer take the size.
    void setContentSize(const engine::Size& size) override;

    engine::ColorLayer* getColorLayer() const { return layer_; }

  private:
    engine::Color4B color_{0, 0, 0, 0};
    engine::ColorLayer* layer_ = nullptr; // a child of this node
};

} // namespace kp
