/*
 * Keeps a colour layer as the backmost child, at z-order 0, and makes it follow the node's size. A
 * colour change builds a new layer instead of recolouring the old one, so a pointer from
 * getColorLayer is good only until the next change.
 */
#include "kit/Layer.h"

#include "engine/graphics/ColorLayer.h"

namespace kp {

Layer* Layer::create() {
    return engine::createObject<Layer>();
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    layer_ = engine::ColorLayer::create(color_, getContentSize().width, getContentSize().height);
    if (layer_ == nullptr) {
        return false;
    }
    addChild(layer_, 0);
    return true;
}

void Layer::setBackgroundColor(const engine::Color4B& color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    // The size is read before the old layer is removed, since the removal may free it.
    const engine::Size size = layer_ != nullptr ? layer_->getContentSize() : getContentSize();
    if (layer_ != nullptr && layer_->getParent() != nullptr) {
        layer_->removeFromParent();
    }
    layer_ = engine::ColorLayer::create(color, size.width, size.height);
    if (layer_ != nullptr) {
        addChild(layer_, 0);
    }
}

void Layer::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    // There is no layer before init has made one, yet the node must still take its size.
    if (layer_ != nullptr) {
        layer_->setContentSize(size);
    }
}

} // namespace kp
