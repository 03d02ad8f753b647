/*
 * Moves and scales the button's children when its press state changes. The first press of a child
 * stores its rest and pressed states in records_, and the three state handlers work from that
 * record, never from where a running animation has brought the child. Every animation carries one
 * tag, so a handler can stop the previous one before it starts its own.
 */
#include "kit/Button.h"

#include "engine/core/MoveActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Spawn.h"
#include "engine/graphics/Label.h"
#include "kit/Label.h"

namespace kp {

Button* Button::create() {
    return engine::createObject<Button>();
}

// Deleting null does nothing, so the one failure path serves both a failed allocation and a failed
// init.
Button* Button::create(const std::string& normalImage) {
    auto* button = new (std::nothrow) Button();
    if (button != nullptr && button->initWithImage(normalImage)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() {
    return engine::Button::init();
}

bool Button::initWithImage(const std::string& normalImage) {
    return engine::Button::init(normalImage, "", "");
}

void Button::setTitleText(const std::string& text) {
    if (title_ == nullptr) {
        title_ = Label::create();
        // title_ stays null here, so the next call tries to make the label again.
        if (title_ == nullptr) {
            return;
        }
        title_->setAnchorPoint({0.5f, 0.5f});
        // Sizing the label before its first text fixes its size: the text is then centred in the
        // button's area, and the label does not shrink to the text.
        title_->setContentSize(getContentSize());
        title_->getLabelImpl()->setHorizontalAlignment(engine::TextHAlignment::Center);
        title_->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(title_);
    }
    title_->setText(text);
}

void Button::setContentSize(const engine::Size& size) {
    engine::Button::setContentSize(size);
    if (title_ != nullptr) {
        title_->setContentSize(size);
        title_->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

// Either output pointer may be null when the caller does not need that value; both outputs are
// left untouched when the answer is false.
bool Button::restStateOf(const engine::Node* child, engine::Vec2* position, float* scale) const {
    auto it = records_.find(child);
    if (it == records_.end()) {
        return false;
    }
    if (position != nullptr) {
        *position = it->second.rest;
    }
    if (scale != nullptr) {
        *scale = it->second.restScale;
    }
    return true;
}

namespace {

// Spawn runs the scaling and the move together. The tag goes on the pair, so one stopActionByTag
// ends both and spares the child's other actions.
engine::Action* pressAction(engine::Vec2 to, float scale) {
    engine::Action* action = engine::Spawn::create({engine::ScaleTo::create(Button::kPressDuration, scale),
                                                    engine::MoveTo::create(Button::kPressDuration, to)});
    action->setTag(Button::kPressActionTag);
    return action;
}

} // namespace

void Button::onPressStateChangedToPressed() {
    engine::Button::onPressStateChangedToPressed();
    const float z = getZoomScale();
    const engine::Vec2 middle{getContentSize().width * 0.5f, getContentSize().height * 0.5f};
    // A copy: running actions never change the children, but a handler might.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        // try_emplace inserts only when the child has no record yet, and `first` tells whether it
        // did. Recording again on a later press could take a half-animated position for the rest
        // position.
        auto [it, first] = records_.try_emplace(child);
        Record& record = it->second;
        if (first) {
            record.child = child;
            record.rest = child->getPosition();
            record.restScale = child->getScale();
            // The child's offset from the button's middle grows with the zoom, so the content
            // spreads as one picture. With the middle at x 50, a child at x 22, zoom 0.1 and rest
            // scale 1: 50 + (22 - 50) * 1.1 = 19.2.
            record.pressed = middle + (record.rest - middle) * ((1 + z) * record.restScale);
        }
        // A quick second press can arrive while the child is still returning. Stopping that action
        // and going back to rest first makes each press start from the same state.
        child->stopActionByTag(kPressActionTag);
        child->setScale(record.restScale);
        child->setPosition(record.rest);
        child->runAction(pressAction(record.pressed, (1 + z) * record.restScale));
    }
}

void Button::onPressStateChangedToNormal() {
    engine::Button::onPressStateChangedToNormal();
    const float z = getZoomScale();
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        auto it = records_.find(child);
        if (it == records_.end()) {
            continue; // never pressed: left alone
        }
        const Record& record = it->second;
        // The release may come before the press animation has ended; left running, that action
        // would pull against the return.
        child->stopActionByTag(kPressActionTag);
        // The return always starts from the full pressed state.
        child->setPosition(record.pressed);
        child->setScale((1 + z) * record.restScale);
        child->runAction(pressAction(record.rest, record.restScale));
    }
}

void Button::onPressStateChangedToDisabled() {
    engine::Button::onPressStateChangedToDisabled();
    for (engine::Node* child : getChildren()) {
        auto it = records_.find(child);
        if (it == records_.end()) {
            continue;
        }
        // A disabled button shows its children at rest at once, without a return animation.
        child->stopActionByTag(kPressActionTag);
        child->setPosition(it->second.rest);
        child->setScale(it->second.restScale);
    }
}

} // namespace kp
