/*
 * Makes the panel and message label for the forced prompts, leaving parent and position to the
 * caller.
 */
#include "prompts/ForcePanel.h"

#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/Style.h"

namespace prompts {

engine::Sprite* createForcePanel() {
    engine::Sprite* panel = engine::Sprite::createFromFile("force_node_bg.png");
    if (panel != nullptr) {
        panel->setName("promptPanel");
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setContentSize(kForcePanelSize);
    }
    return panel;
}

engine::Label* createForceMessage(const std::string& text, float fontSize, float wrapWidth) {
    engine::Label* message = engine::Label::createWithTtf(text, kp::style::kRoundedFont, fontSize);
    if (message != nullptr) {
        message->setName("promptMessage");
        // Longer text breaks into more lines at this width; with the anchor at the top, the added
        // lines extend downward and the first stays in place.
        message->setMaxLineWidth(wrapWidth);
        message->setHorizontalAlignment(engine::TextHAlignment::Center);
        message->setAnchorPoint({0.5f, 1});
    }
    return message;
}

} // namespace prompts
