/*
 * Makes a kp::Button with an image, a fixed size and a white title in one call; createOk is the
 * same call with the OK button's fixed values and its own anchor.
 */
#include "kit/TitleButton.h"

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Style.h"

namespace kp {

Button* TitleButton::create(const std::string& image, const std::string& title, float fontSize,
                            const engine::Size& size, const std::string& name) {
    Button* button = Button::create(image);
    if (button == nullptr) {
        return nullptr;
    }
    button->setName(name);
    button->setUnifiedSizeEnabled(true);
    button->setLayoutComponentEnabled(true);
    button->setContentSize(size);
    button->setTitleText(title);
    button->getTitleLabel()->setTextColor(style::kWhite);
    button->getTitleLabel()->setFontSize(fontSize);
    return button;
}

Button* TitleButton::createOk(const std::string& name) {
    Button* button = create("button_bg_blue.png", "OK", 20, kDialogSize, name);
    if (button != nullptr) {
        // The anchor is at the middle of the bottom edge, so the position a screen gives is where
        // the button stands, and its 42 units of height rise from there.
        button->setAnchorPoint({0.5f, 0});
    }
    return button;
}

} // namespace kp
