/*
 * Keeps one on/off state and shows it by making one of two stacked images visible. A finished
 * touch on the button that covers them flips the state through changeButtonDidTap, while setOn
 * sets it from code; both end in show, but only the tap reaches the callback.
 */
#include "kit/Switch.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"

namespace kp {

Switch* Switch::create(const std::string& offImage, const std::string& onImage) {
    return engine::createObject<Switch>(offImage, onImage);
}

bool Switch::init(const std::string& offImage, const std::string& onImage) {
    if (!Node::init()) {
        return false;
    }
    onImage_ = engine::Sprite::createFromFile(onImage);
    offImage_ = engine::Sprite::createFromFile(offImage);
    catcher_ = engine::Button::create();
    if (onImage_ == nullptr || offImage_ == nullptr || catcher_ == nullptr) {
        return false;
    }
    catcher_->setName(kTouchName);
    catcher_->setContentAdaptation(false);
    catcher_->setAnchorPoint({0.5f, 0.5f});
    catcher_->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
        // Only the end of a touch counts; reacting to the other event types too would flip the
        // state more than once per tap.
        if (type == engine::Widget::TouchEventType::Ended) {
            changeButtonDidTap();
        }
    });
    for (engine::Node* part : {static_cast<engine::Node*>(onImage_), static_cast<engine::Node*>(offImage_),
                               static_cast<engine::Node*>(catcher_)}) {
        part->setAnchorPoint({0.5f, 0.5f});
        addChild(part);
    }
    return true;
}

void Switch::setOn(bool on) {
    on_ = on;
    show();
}

void Switch::changeButtonDidTap() {
    on_ = !on_;
    show();
    // The state and images are already new when the callback runs, so it can read isOn or put the
    // switch back with setOn without being called again. The callback is optional, and calling an
    // empty std::function would throw.
    if (callback_) {
        callback_(on_);
    }
}

void Switch::show() {
    onImage_->setVisible(on_);
    offImage_->setVisible(!on_);
}

void Switch::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    const engine::Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    for (engine::Node* part : {static_cast<engine::Node*>(onImage_), static_cast<engine::Node*>(offImage_),
                               static_cast<engine::Node*>(catcher_)}) {
        // The parts are null until init has made them, so a size set before that reaches only the
        // node itself.
        if (part != nullptr) {
            part->setContentSize(size);
            part->setPosition(centre);
        }
    }
}

} // namespace kp
