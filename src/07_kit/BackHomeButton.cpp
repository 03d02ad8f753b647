/*
 * Lays two fixed-size sprites into a corner button and moves a finished button to its usual spot.
 * Both sprites are anchored at their left middle, so half the button's height centres them
 * vertically.
 */
#include "kit/BackHomeButton.h"

#include "engine/graphics/Sprite.h"
#include "kit/CornerButton.h"

namespace kp {

Button* BackHomeButton::create() {
    Button* button = CornerButton::create();
    engine::Sprite* arrow = engine::Sprite::createFromFile("main_return.png");
    engine::Sprite* caption = engine::Sprite::createFromFile("main_home.png");
    // Nothing is attached until all three exist, so a missing image gives null, never a button
    // with half its content.
    if (button == nullptr || arrow == nullptr || caption == nullptr) {
        return nullptr;
    }
    button->setName(kName);
    button->setContentAdaptation(false);
    button->setContentSize(kSize);
    arrow->setAnchorPoint({0, 0.5f});
    arrow->setContentSize({16, 22});
    arrow->setPosition(22, kSize.height / 2);
    button->addChild(arrow);
    caption->setAnchorPoint({0, 0.5f});
    caption->setContentSize({49, 12});
    caption->setPosition(arrow->getPositionX() + arrow->getContentSize().width + 8, kSize.height / 2);
    button->addChild(caption);
    return button;
}

void BackHomeButton::place(Button* button, const engine::Vec2& topLeft) {
    if (button != nullptr) {
        button->setAnchorPoint({0, 1});
        // y grows upward, so subtracting lowers the button: a corner at y 640 puts its top edge at
        // 637.
        button->setPosition(topLeft.x, topLeft.y - 3);
    }
}

} // namespace kp
