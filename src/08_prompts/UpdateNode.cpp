/*
 * Builds a modal mask around one centred panel that carries a message and a button, and passes a
 * tap on that button to the platform bridge as a link to open. init creates the parts, nests them
 * and then runs setContentSize, which is where the layout is worked out.
 */
#include "prompts/UpdateNode.h"

#include "bridge/Bridge.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "kit/Button.h"
#include "model/Store.h"
#include "prompts/ForcePanel.h"

UpdateNode* UpdateNode::create() {
    return engine::createObject<UpdateNode>();
}

bool UpdateNode::init() {
    if (!kp::Mask::init()) {
        return false;
    }
    background_ = prompts::createForcePanel();
    const engine::Size panel = prompts::kForcePanelSize;
    message_ = prompts::createForceMessage(kMessage, 20, panel.width - 72);
    button_ = kp::Button::create("force_node_update.png");
    // The parts are checked together before any is added, so a failed init leaves no half-built
    // panel on the mask.
    if (background_ == nullptr || message_ == nullptr || button_ == nullptr) {
        return false;
    }
    button_->setName("updateButton");
    button_->setUnifiedSizeEnabled(true);
    button_->setLayoutComponentEnabled(true);
    button_->setContentSize({133, 42});
    button_->setAnchorPoint({0.5f, 0});
    button_->addClickEventListener([this](engine::Widget*) { updateButtonDidTap(); });
    addChild(background_);
    background_->addChild(message_);
    background_->addChild(button_);
    // Sets the size the mask already has, to run the layout now that the parts exist: a call made
    // before that returns early and places nothing.
    setContentSize(getContentSize());
    return true;
}

void UpdateNode::setContentSize(const engine::Size& size) {
    kp::Mask::setContentSize(size);
    if (background_ == nullptr) {
        return;
    }
    background_->setPosition(size.width * 0.5f, size.height * 0.5f);
    const engine::Size panel = background_->getContentSize();
    message_->setPosition(panel.width * 0.5f, panel.height - 27);
    button_->setPosition(panel.width * 0.5f, 35);
}

void UpdateNode::updateButtonDidTap() {
    qn::Bridge::getInstance()->openUrl(Store::getStore()->updateUrl);
}
