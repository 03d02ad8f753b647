/*
 * Shows a text toast that removes itself after a pause. The static alert makes a toast, copies the
 * look of the shared appearance() to it, sets text and callback, and passes it to the member
 * alert, which attaches it, centres its label and starts the closing sequence. The look setters
 * store the value in look_ before touching the label, so they also work on an appearance node that
 * has no label.
 */
#include "kit/Alert.h"

#include "bridge/Bridge.h"
#include "engine/base/Log.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Sequence.h"
#include "engine/graphics/Label.h"
#include "kit/Label.h"

#include <algorithm>

namespace kp {

Alert* Alert::appearance() {
    // The initialiser runs once, on first use. A node from create() needs the retain to outlive
    // this call, while the bare one from new already has its own count.
    static Alert* shared = [] {
        Alert* made = create();
        if (made == nullptr) {
            // The look lives on in a bare node of this class; only its label is missing.
            made = new Alert();
            engine::logError("Alert appearance init failure");
            qn::Bridge::getInstance()->print("Alert appearance init failure");
        } else {
            made->retain();
        }
        return made;
    }();
    return shared;
}

Alert* Alert::create() {
    return engine::createObject<Alert>();
}

bool Alert::init() {
    if (!Node::init()) {
        return false;
    }
    label_ = Label::create();
    if (label_ == nullptr) {
        return false;
    }
    label_->setAnchorPoint({0.5f, 0.5f});
    auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    label_->setPosition(director.getVisibleOrigin() +
                        engine::Vec2{visible.width * 0.5f, visible.height * 0.5f});
    // Long text wraps so that the box keeps kEdgeGap free on both sides; the floor of 1 keeps the
    // limit positive on a very narrow visible area.
    label_->getLabelImpl()->setMaxLineWidth(std::max(1.0f, visible.width - 2 * (kMargin + kEdgeGap)));
    label_->getLabelImpl()->setHorizontalAlignment(engine::TextHAlignment::Center);
    addChild(label_, 2);
    applyLook();
    return true;
}

void Alert::applyLook() {
    if (label_ == nullptr) {
        return;
    }
    label_->setTextColor(look_.textColor);
    label_->getLabelImpl()->setSystemFontName(look_.fontName);
    label_->setFontSize(look_.fontSize);
    label_->setBackgroundColor(look_.boxColor);
}

void Alert::setText(const std::string& text) {
    if (label_ != nullptr) {
        label_->getLabelImpl()->setString(text);
    }
}

void Alert::setTextColor(const engine::Color4B& color) {
    look_.textColor = color;
    if (label_ != nullptr) {
        label_->setTextColor(color);
    }
}

void Alert::setFontSize(float size) {
    look_.fontSize = size;
    if (label_ != nullptr) {
        label_->setFontSize(size);
    }
}

void Alert::setFontName(const std::string& systemFontName) {
    look_.fontName = systemFontName;
    if (label_ != nullptr) {
        label_->setFontName(systemFontName, Label::LabelType::System);
    }
}

void Alert::setBackgroundColor(const engine::Color4B& color) {
    look_.boxColor = color;
    if (label_ != nullptr) {
        label_->setBackgroundColor(color);
    }
}

Alert* Alert::alert(const std::string& text, engine::Node* parent, Callback dismissCallback) {
    if (parent == nullptr) {
        return nullptr;
    }
    Alert* toast = create();
    if (toast == nullptr) {
        engine::logError("Alert: no toast for \"" + text + "\"");
        return nullptr;
    }
    // The look is a copy, so later changes to the appearance do not reach this toast. It is
    // applied before alert(parent), which measures the box from the text in its final font.
    toast->look_ = appearance()->getLook();
    toast->applyLook();
    toast->setText(text);
    toast->setDismissCallback(std::move(dismissCallback));
    toast->alert(parent);
    return toast;
}

void Alert::alert(engine::Node* parent) {
    if (parent == nullptr) {
        return;
    }
    auto& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    // Also sizes the label's box through the override below, so text and font must be set by now.
    setContentSize(visible);
    setPosition(0, 0);
    parent->addChild(this, kZOrder);
    if (label_ != nullptr) {
        // The visible centre in the parent's space: the parent may sit anywhere (a modal node at the
        // visible origin, a scene at the world's origin).
        const engine::Vec2 centre =
            director.getVisibleOrigin() + engine::Vec2{visible.width * 0.5f, visible.height * 0.5f};
        // Follows addChild because the conversion depends on the parent's transform.
        label_->setPosition(convertToNodeSpace(centre));
    }
    // The pause is a move by nothing, so that the toast's only action is this sequence.
    runAction(engine::Sequence::create(
        {engine::MoveBy::create(look_.duration, {0, 0}), engine::CallFunc::create([this] {
             // The callback may detach the toast, and removeFromParent may drop the last count;
             // this one keeps it alive to the end of the lambda.
             engine::RefPtr<Alert> hold(this);
             setOpacity(0);
             if (callback_) {
                 // Moved out and cleared before the call, so it runs once and a new callback set
                 // from inside it is not overwritten.
                 Callback callback = std::move(callback_);
                 callback_ = nullptr;
                 callback();
             }
             removeFromParent();
         })}));
}

void Alert::setContentSize(const engine::Size& size) {
    Node::setContentSize(size);
    if (label_ != nullptr) {
        // The box follows the text, not the size passed in: a text of 100 by 20 gets a box of 100
        // + 2 * kMargin by 20 + 2 * kMargin, while the toast itself takes the full size.
        const engine::Size text = label_->getLabelImpl()->getContentSize();
        label_->setContentSize({text.width + 2 * kMargin, text.height + 2 * kMargin});
    }
}

} // namespace kp
