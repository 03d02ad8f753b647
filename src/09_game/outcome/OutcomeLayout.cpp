/*
 * Builds the texts and widgets the outcome screens share and places an icon beside its amount. The
 * functions that create widgets can return null, which callers must check; placeAmountRow needs
 * both nodes non-null and the label's text already set, because it measures the label.
 */
#include "game/outcome/OutcomeLayout.h"

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Style.h"

#include <engine/graphics/Label.h>
#include <engine/graphics/Sprite.h>

namespace outcome {

namespace {
constexpr float kIconSide = 19;
constexpr float kGap = 6;
} // namespace

std::string amountText(const char* prefix, int n) {
    std::string text = prefix; // appended: GCC's string-overlap warning misfires on prefix + to_string
    text += std::to_string(n);
    return text;
}

kp::Button* createTextButton(const std::string& text, engine::Size size) {
    kp::Button* button = kp::Button::create();
    if (button == nullptr) {
        return nullptr;
    }
    button->setAnchorPoint({0.5f, 0.5f});
    button->setContentAdaptation(false);
    button->setContentSize(size);
    button->setTitleText(text);
    if (kp::Label* title = button->getTitleLabel()) {
        title->setTextColor({255, 255, 255, 255});
        title->setFontSize(16);
        title->setFontName(kp::style::kRoundedFont, kp::Label::LabelType::TTF);
        title->getLabelImpl()->enableUnderline(true);
    }
    return button;
}

engine::Label* createAmountLabel(const std::string& text, float size) {
    return engine::Label::createWithTtf(text, kp::style::kRoundedFont, size);
}

void placeAmountRow(engine::Sprite* icon, engine::Label* label, float centreX, float top) {
    icon->setAnchorPoint({0, 1});
    icon->setContentSize({kIconSide, kIconSide});
    label->setAnchorPoint({0, 0.5f});
    // The pair is centred as one block: a label 41 wide with centreX 160 gives 41 + 19 + 6 = 66,
    // so x is 127, the icon covers 127 to 146 and the label 152 to 193.
    const float x = centreX - (label->getContentSize().width + kIconSide + kGap) / 2;
    icon->setPosition(x, top);
    label->setPosition(x + kIconSide + kGap, top - kIconSide / 2);
}

} // namespace outcome
