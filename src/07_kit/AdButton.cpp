/*
 * An image button whose text badge is placed again on every resize. setContentSize accepts a
 * missing badge, so it may run before init has made one; init then repeats it with the badge
 * attached.
 */
#include "kit/AdButton.h"

#include "engine/graphics/Label.h"
#include "kit/Style.h"

#include <string>

AdButton* AdButton::create(int32_t multiple) {
    return engine::createObject<AdButton>(multiple);
}

bool AdButton::init(int32_t multiple) {
    if (!initWithImage(kImage)) {
        return false;
    }
    setName(kName);
    badge_ = engine::Label::createWithSystemFont("", kp::style::kSystemFont, 24);
    if (badge_ == nullptr) {
        return false;
    }
    badge_->setAnchorPoint({0.5f, 0.5f});
    addChild(badge_);
    // Must follow the creation of the badge, which setMultiple uses without a null check.
    setMultiple(multiple);
    setContentSize(getContentSize());
    return true;
}

void AdButton::setMultiple(int32_t multiple) {
    multiple_ = multiple;
    // Appended rather than concatenated: GCC 12's release build warns falsely about the latter.
    std::string text = "x";
    text += std::to_string(multiple);
    badge_->setString(text);
}

void AdButton::setContentSize(const engine::Size& size) {
    Button::setContentSize(size);
    if (badge_ != nullptr) {
        // On a 200 by 100 button the badge is centred at (174, 76).
        badge_->setPosition(size.width - 26, size.height - 24);
    }
}
