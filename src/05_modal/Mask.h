// The base of every modal node: a full-size dimming layer and, above it, a blank control that takes
// every touch inside the mask, so nothing beneath can be touched while the mask is shown. Subclasses add
// their content after these two, so their controls sit above the catcher and get touches first.
#pragma once

#include "engine/base/Color.h"
#include "engine/core/Node.h"

namespace engine {
class Button;
class ColorLayer;
} // namespace engine

namespace kp {

class Mask : public engine::Node {
  public:
    static constexpr engine::Color4B kDefaultColor{0, 0, 0, 204};

    static Mask* create() { return create(kDefaultColor); }
    static Mask* create(const engine::Color4B& color);

    // The default colour; every modal subclass uses this one.
    bool init() override { return initWithColor(kDefaultColor); }
    virtual bool initWithColor(const engine::Color4B& color);

    // The dimming layer and the catcher follow the size; the catcher stays centred.
    void setContentSize(const engine::Size& size) override;

    engine::ColorLayer* getColorLayer() const { return layer_; }
    engine::Button* getTouchCatcher() const { return catcher_; }

  private:
    engine::ColorLayer* layer_ = nullptr; // children of this node
    engine::Button* catcher_ = nullptr;
};

} // namespace kp
