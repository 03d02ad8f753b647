/*
 * Makes the named, sized gradient layer; the direction (0, -1) points down, so the first colour
 * lies at the top. Returns null when the layer cannot be made.
 */
#include "kit/DarkBackdrop.h"

#include "engine/graphics/GradientLayer.h"
#include "kit/Style.h"

namespace kp {

engine::GradientLayer* DarkBackdrop::create(const engine::Size& size) {
    engine::GradientLayer* layer =
        engine::GradientLayer::create(style::kBackdropTop, style::kBackdropBottom, {0, -1});
    if (layer != nullptr) {
        layer->setName(kName);
        layer->setContentSize(size);
    }
    return layer;
}

} // namespace kp
