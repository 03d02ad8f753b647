/*
 * Builds the shared OK button from its image and gives the caller a named node that still needs a
 * position, a parent and a click listener.
 */
#include "features/exchange/OkButton.h"

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Style.h"

namespace exchange {

kp::Button* createOkButton(const char* name) {
    kp::Button* button = kp::Button::create("button_bg_blue.png");
    // Tested before the setters, which would otherwise dereference null.
    if (button == nullptr) {
        return nullptr;
    }
    button->setName(name);
    button->setUnifiedSizeEnabled(true);
    button->setLayoutComponentEnabled(true);
    button->setAnchorPoint({0.5f, 0});
    button->setContentSize({114, 42});
    button->setTitleText("OK");
    button->getTitleLabel()->setTextColor(kp::style::kWhite);
    button->getTitleLabel()->setFontSize(20);
    return button;
}

} // namespace exchange
