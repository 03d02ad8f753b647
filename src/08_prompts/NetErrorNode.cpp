/*
 * Covers the screen with a mask holding a centred panel, on which a message stands above an
 * endlessly turning spinner. init makes the parts and then applies the size again, which places
 * them.
 */
#include "prompts/NetErrorNode.h"

#include "engine/core/Repeat.h"
#include "engine/core/RotateActions.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "prompts/ForcePanel.h"

NetErrorNode* NetErrorNode::create() {
    return engine::createObject<NetErrorNode>();
}

bool NetErrorNode::init() {
    if (!kp::Mask::init()) {
        return false;
    }
    background_ = prompts::createForcePanel();
    // Wraps at 312 − 84 = 228, leaving 42 on each side.
    message_ = prompts::createForceMessage(kMessage, 16, prompts::kForcePanelSize.width - 84);
    spinner_ = engine::Sprite::createFromFile("net_error.png");
    if (background_ == nullptr || message_ == nullptr || spinner_ == nullptr) {
        return false;
    }
    spinner_->setName("netErrorSpinner");
    spinner_->setAnchorPoint({0.5f, 0.5f});
    spinner_->setContentSize({37, 37});
    spinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    addChild(background_);
    background_->addChild(message_);
    background_->addChild(spinner_);
    setContentSize(getContentSize());
    return true;
}

void NetErrorNode::setContentSize(const engine::Size& size) {
    kp::Mask::setContentSize(size);
    // No children to place before init has made them; the one check stands for all three.
    if (background_ == nullptr) {
        return;
    }
    background_->setPosition(size.width * 0.5f, size.height * 0.5f);
    const engine::Size panel = background_->getContentSize();
    // On the 169-high panel the message's top is at 139, and the spinner's centre at 55.5 puts its
    // unrotated square between 37 and 74.
    message_->setPosition(panel.width * 0.5f, panel.height - 30);
    spinner_->setPosition(panel.width * 0.5f, 37 + 37 * 0.5f);
}
