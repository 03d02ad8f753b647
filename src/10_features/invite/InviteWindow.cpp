/*
 * Fills a modal panel with a prompt, a one-line field and an OK button, and hands what was typed
 * to invite::checkCode. init makes the three parts first, then places them from the top down,
 * since the field's position depends on the prompt's height. OK reads field_ and ok_, so it relies
 * on init having succeeded.
 */
#include "features/invite/InviteWindow.h"

#include "engine/graphics/Label.h"
#include "engine/ui/EditBox.h"
#include "features/invite/CodeCheck.h"
#include "kit/Button.h"
#include "kit/EditField.h"
#include "kit/ScaleSprite.h"
#include "kit/Style.h"
#include "kit/TitleButton.h"
#include "model/Store.h"
#include "scene/ContainerScene.h"

InviteWindow* InviteWindow::create() {
    return engine::createObject<InviteWindow>();
}

bool InviteWindow::init() {
    if (!Window::init(kPanelSize, "Invitation Code", false) || getBackground() == nullptr) {
        return false;
    }
    kp::ScaleSprite* panel = getBackground();
    const engine::Size size = panel->getContentSize();

    prompt_ = engine::Label::createWithTtf(
        "Input the invitation Code\n+" + std::to_string(Store::getStore()->invitationCodeBonus) + " diamond",
        kp::style::kRoundedFont, 16);
    const kp::EditField field = kp::EditField::create({187, 29}, "  Input invitation code", kFieldName);
    ok_ = kp::TitleButton::createOk(kOkButtonName);
    // Tested before the first use, because the layout below dereferences all three.
    if (prompt_ == nullptr || field.box == nullptr || ok_ == nullptr) {
        return false;
    }
    prompt_->setTextColor(kp::style::kPanelText);
    prompt_->setMaxLineWidth(size.width - 80);
    prompt_->setHorizontalAlignment(engine::TextHAlignment::Center);
    prompt_->setAnchorPoint({0.5f, 1});
    prompt_->setPosition(size.width / 2, size.height - 92);
    panel->addChild(prompt_);

    field_ = field.field;
    // The prompt is anchored at its top edge, so its y less its height is its bottom, and the
    // field goes 19 below that. Read the height only after the line width is set, as wrapping
    // changes it.
    field.box->setPosition(size.width / 2, prompt_->getPositionY() - prompt_->getContentSize().height - 19);
    panel->addChild(field.box);

    ok_->setPosition(size.width / 2, 29);
    ok_->addClickEventListener([this](engine::Widget*) { okButtonDidTap(); });
    panel->addChild(ok_);
    return true;
}

void InviteWindow::okButtonDidTap() {
    invite::checkCode(this, ok_, field_->getText(), [this] { ContainerScene::dismiss(this); });
}
