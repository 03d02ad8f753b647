#include "modal/Mask.h"

#include "engine/graphics/ColorLayer.h"
#include "engine/ui/Button.h"

namespace kp {

Mask* Mask::create(const engine::Color4B& color) {
    auto* mask = new (std::nothrow) Mask();
    if (mask != nullptr && mask->initWithColor(color)) {
        mask->autorelease();
        return mask;
    }
    delete mask;
    return nullptr;
}

bool Mask::initWithColor(const engine::Color4B& color) {
    if (!Node::init()) {
        return false;
    }
    layer_ = engine::ColorLayer::create(color, getContentSize().width, getContentSize().height);
    // A blank button: no images, its size given by the mask (not by content), and a handler that does
    // nothing. As a widget it takes and swallows every touch inside it.
    catcher_ = engine::Button::create();
    if (catcher_ != nullptr) {
        catcher_->setName("maskTouchCatcher");
        catcher_->setContentAdaptation(false);
        catcher_->setAnchorPoint({0.5f, 0.5f});
        catcher_->addTouchEventListener([](engine::Widget*, engine::Widget::TouchEventType) {});
    }
    if (layer_ == nullptr || catcher_ == nullptr) {
        return false;
    }
    addChild(layer_);
    addChild(catcher_);
    setContentSize(getContentSize());
    return true;
}

void Mask::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (layer_ != nullptr) {
        layer_->setContentSize(size);
    }
    if (catcher_ != nullptr) {
        catcher_->setContentSize(size);
        catcher_->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

} // namespace kp
