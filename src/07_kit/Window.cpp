/*
 * Puts a titled panel in the middle of a mask and a close button at the panel's upper right
 * corner. init creates the parts, then calls setContentSize, which does all the placing and does
 * it again whenever the window's size changes. A tap on the button goes to closeButtonDidTap,
 * which a subclass can override to close in another way.
 */
#include "kit/Window.h"

#include "engine/ui/Button.h"
#include "kit/ScaleSprite.h"
#include "kit/WindowPanel.h"

Window* Window::create(const engine::Size& panelSize, const std::string& title, bool systemFont) {
    return engine::createObject<Window>(panelSize, title, systemFont);
}

bool Window::init(const engine::Size& panelSize, const std::string& title, bool systemFont) {
    if (!kp::Mask::init()) {
        return false;
    }
    closeButton_ = engine::Button::create("window_button_close.png");
    // A missing button image or panel does not fail init: the window is then built without that
    // part, so code that needs the panel must check for it.
    if (closeButton_ != nullptr) {
        closeButton_->setName(kCloseButtonName);
        closeButton_->setUnifiedSizeEnabled(true);
        closeButton_->setLayoutComponentEnabled(true);
        closeButton_->setAnchorPoint({1.0f, 0.0f});
        closeButton_->setContentSize({kCloseButtonSize, kCloseButtonSize});
        closeButton_->addTouchEventListener([this](engine::Widget*, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::Ended) {
                closeButtonDidTap();
            }
        });
        addChild(closeButton_);
    }

    const kp::WindowPanel made = kp::WindowPanel::create(panelSize, title, systemFont);
    background_ = made.panel;
    title_ = made.title;
    if (background_ != nullptr) {
        background_->setName("windowPanel");
        background_->setAnchorPoint({0.5f, 0.5f});
        addChild(background_);
    }
    if (title_ != nullptr) {
        title_->setName("windowTitle");
    }
    // Sets the size the window already has, just to run the placing now that the panel and button
    // exist; an earlier call would have returned at the panel check.
    setContentSize(getContentSize());
    return true;
}

void Window::closeButtonDidTap() {
    removeFromParent();
}

void Window::setContentSize(const engine::Size& size) {
    kp::Mask::setContentSize(size);
    if (background_ == nullptr) {
        return;
    }
    background_->setPosition(size.width * 0.5f, size.height * 0.5f);
    if (closeButton_ != nullptr) {
        const engine::Size panel = background_->getContentSize();
        // Goes from the panel's centre to its upper right corner, then 24 left and 3 down. For a
        // panel 300 × 200 centred at (160, 240) the corner is (310, 340) and the result (286,
        // 337). The button is anchored at its lower right, so it stands on the panel's top edge,
        // overlapping it by 3.
        closeButton_->setPosition(background_->getPosition() +
                                  engine::Vec2{panel.width * 0.5f, panel.height * 0.5f} +
                                  engine::Vec2{-24, -3});
    }
}
